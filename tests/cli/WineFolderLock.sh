#!/bin/sh
# Two real runs of the Windows program into one folder under wine. The stop child holds its run
# after the first report and creates a file to say so; a second run is then refused at once,
# changes nothing and names the first. The first is killed: the system closes its lock file,
# and the next run, given every name in the folder as "rtf2qastor11-batch *" gives them,
# removes the killed run's temporary file, refuses the files that are no reports, and keeps
# the old import file as the backup.
#   WineFolderLock.sh <wine-run.sh> <prefix> <stop_child.exe> <rtf2qastor11-batch.exe> <report>
set -eu
run=$1 prefix=$2 child=$3 batch=$4 report=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/r"
cp "$report" "$work/r/a.rtf"
cp "$report" "$work/r/b.rtf"
printf OLD > "$work/r/QASTOR11.TMP"

. "$(dirname "$0")/WineHeldChild.sh"
start_held_child "$run" "$prefix" "$child" "$work/r"

fail=0
status=0
"$run" "$prefix" "$batch" "Z:$work/r/b.rtf" >"$work/second.out" 2>"$work/second.err" || status=$?
[ "$status" -eq 1 ] || { echo "second run: exit status $status, not 1" >&2; fail=1; }
grep -q "^rtf2qastor11-batch: another run (.*, process .*, since [0-9][0-9]:[0-9][0-9]:[0-9][0-9]) is writing into this folder; nothing was changed" "$work/second.err" ||
  { echo "second run:" >&2; cat "$work/second.err" >&2; fail=1; }
[ "$(cat "$work/r/QASTOR11.TMP")" = OLD ] || { echo "the second run changed the import file" >&2; fail=1; }

kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
ls "$work/r" | grep -q '^rtf2q-unfinished-.*\.part$' || { echo "the killed run left no temporary file" >&2; fail=1; }

status=0
(cd "$work/r" && "$run" "$prefix" "$batch" *) >"$work/next.out" 2>"$work/next.err" || status=$?
# The tool's own files that "*" brings in are passed over, so the run succeeds.
[ "$status" -eq 0 ] || { echo "next run: exit status $status, not 0" >&2; fail=1; }
for words in "note: passed over 'QASTOR11.TMP': it is the import file itself" \
    "it is an unfinished import file, not a report" \
    "note: removed 1 unfinished import file of runs that ended early, which freed "; do
  grep -qF "$words" "$work/next.err" || { echo "next run does not say '$words':" >&2; cat "$work/next.err" >&2; fail=1; }
done
for words in "2 reports converted into ./QASTOR11.TMP" "the previous import file is kept as QASTOR11.TMP.previous"; do
  grep -qF "$words" "$work/next.out" || { echo "next run does not say '$words':" >&2; cat "$work/next.out" >&2; fail=1; }
done
[ "$(cat "$work/r/QASTOR11.TMP.previous")" = OLD ] || { echo "the old import file is not the backup" >&2; fail=1; }
# The run log holds the line of each run that took the lock.
left=$(cd "$work/r" && ls | grep -v -e '^a.rtf$' -e '^b.rtf$' -e '^QASTOR11.TMP$' -e '^QASTOR11.TMP.previous$' \
  -e '^RTF2Qastor11-runs.jsonl$' || true)
[ -z "$left" ] || { echo "left behind: $left" >&2; fail=1; }
exit $fail
