#!/bin/sh
# Fifty runs of the program started at once into one folder, each with --wait and each with
# every flock refused (ENOLCK, injected by strace), as on a file system without locks: every
# run must succeed, one after another. Each run converts a report of its own, so the run log's
# lines give the order the runs went in: the import file and its backup must be the records
# of the last two, and the kept import files the old one and every other run's. No run may
# meet a file another removed under it ("No such file"), and nothing else may stay behind. Exit 77 (skipped) where strace cannot run.
#   NoFlockConcurrentRuns.sh <rtf2qastor11-batch> <report>
set -eu
batch=$1 report=$2
runs=50
command -v strace >/dev/null 2>&1 || { echo "no strace here" >&2; exit 77; }
# The sanitizer build's leak check cannot work under a tracer; the runs' memory is checked
# by the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
strace -f -qq -o /dev/null -e trace=none -e inject=flock:error=ENOLCK true 2>/dev/null ||
  { echo "strace cannot trace here" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/r" "$work/alone"
printf OLD > "$work/r/QASTOR11.TMP"
i=1
while [ "$i" -le "$runs" ]; do
  # The part name tells the runs' records apart.
  sed "s/^PART NAME  : [^ ]*/PART NAME  : RUN$i/" "$report" > "$work/r/r$i.rtf"
  i=$((i + 1))
done

i=1
while [ "$i" -le "$runs" ]; do
  strace -f -qq -o /dev/null -e inject=flock:error=ENOLCK \
    "$batch" --wait 240 "$work/r/r$i.rtf" >"$work/out.$i" 2>"$work/err.$i" &
  pids="${pids:-} $!"
  i=$((i + 1))
done
fail=0
i=1
for pid in $pids; do
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "run $i: exit status $status:" >&2; cat "$work/err.$i" >&2; fail=1; }
  if grep -q "No such file" "$work/err.$i"; then echo "run $i met a removed file:" >&2; cat "$work/err.$i" >&2; fail=1; fi
  i=$((i + 1))
done

# The order the runs went in, from the run log: one line each.
order=$(grep -o '"reports":\[{"path":"[^"]*"' "$work/r/RTF2Qastor11-runs.jsonl" | sed 's/.*\/\(r[0-9]*\)\.rtf"$/\1/')
[ "$(echo "$order" | sort -u | wc -l)" -eq "$runs" ] || { echo "the run log does not hold each run once: $order" >&2; fail=1; }
last=$(echo "$order" | tail -n 1)
before=$(echo "$order" | tail -n 2 | head -n 1)
records_of() {
  cp "$work/r/$1.rtf" "$work/alone/x.rtf"
  rm -f "$work/alone/QASTOR11.TMP"
  "$batch" "$work/alone/x.rtf" >/dev/null 2>&1
  cat "$work/alone/QASTOR11.TMP"
}
[ "$(cat "$work/r/QASTOR11.TMP")" = "$(records_of "$last")" ] || { echo "the import file is not $last's" >&2; fail=1; }
[ "$(cat "$work/r/QASTOR11.TMP.previous")" = "$(records_of "$before")" ] ||
  { echo "the backup is not $before's" >&2; fail=1; }
# Every replaced import file is kept: the old one and each run's but the last, once each.
kept=$(cd "$work/r" && ls | grep '^QASTOR11\.TMP\..*previous$')
[ "$(echo "$kept" | wc -l)" -eq "$runs" ] || { echo "kept $(echo "$kept" | wc -l) import files, not $runs" >&2; fail=1; }
for name in $kept; do cksum < "$work/r/$name"; done | sort > "$work/kept.sums"
{
  printf OLD | cksum
  for run in $(echo "$order" | head -n $((runs - 1))); do records_of "$run" | cksum; done
} | sort > "$work/expected.sums"
cmp -s "$work/kept.sums" "$work/expected.sums" || { echo "the kept import files are not the chain of the runs" >&2; fail=1; }
left=$(cd "$work/r" && ls | grep -v -e '^r[0-9]*\.rtf$' -e '^QASTOR11\.TMP$' -e '^QASTOR11\.TMP\..*previous$' \
  -e '^RTF2Qastor11-runs\.jsonl$' || true)
[ -z "$left" ] || { echo "left behind: $left" >&2; fail=1; }
exit $fail
