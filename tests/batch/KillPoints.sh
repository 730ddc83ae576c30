#!/bin/sh
# Kills a run at every call that changes the report folder or its run log (each rename, link,
# fsync, write, close and unlink, the first, second, ... until the run ends unkilled), and
# checks after each kill: QASTOR11.TMP holds the old bytes or the complete new ones, no earlier
# import file is lost (each stands under some name of the folder), and the next run warns
# that the report was converted before exactly when the killed run's file had taken the name.
# Then ten runs into one folder keep the first import file's bytes.
#   KillPoints.sh <rtf2qastor11-batch> <report a> <report b> <report c>
set -u
batch=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") reportA=$2 reportB=$3 reportC=$4
# Where the system lets no process trace another, there is nothing to check (ctest: skipped).
strace -qq -o /dev/null true 2>/dev/null || { echo "strace cannot trace here" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
kills=0
summary=

# The bytes of each import file, as a run into a fresh folder gives them.
mkdir "$work/ref"
cp "$reportA" "$work/ref/a.rtf"
cp "$reportB" "$work/ref/b.rtf"
cp "$reportC" "$work/ref/c.rtf"
printf 'ORIGINAL\r\n' > "$work/original"
for r in a b c; do
  (cd "$work/ref" && rm -f QASTOR11.TMP* RTF2Qastor11-runs.jsonl && "$batch" --allow-repeat $r.rtf >/dev/null 2>&1)
  cp "$work/ref/QASTOR11.TMP" "$work/$r.import"
done

# True when some file of folder $1 holds the bytes of file $2.
held() {
  for f in "$1"/*; do
    cmp -s "$f" "$2" && return 0
  done
  return 1
}

# The folder before the killed run: the original file, then a's and b's import files.
prepare() {
  rm -rf "$work/f"
  mkdir "$work/f"
  cp "$work/ref/a.rtf" "$work/ref/b.rtf" "$work/ref/c.rtf" "$work/f/"
  cp "$work/original" "$work/f/QASTOR11.TMP"
  (cd "$work/f" && "$batch" a.rtf >/dev/null 2>&1 && "$batch" b.rtf >/dev/null 2>&1)
}

# Checks the folder after the run killed at call $1 number $2.
check() {
  at="$1 #$2"
  if cmp -s "$work/f/QASTOR11.TMP" "$work/c.import"; then
    placed=1
  elif cmp -s "$work/f/QASTOR11.TMP" "$work/b.import"; then
    placed=0
  else
    echo "kill at $at: QASTOR11.TMP holds neither the old bytes nor the complete new ones" >&2
    ls -la "$work/f" >&2
    fail=1
    return
  fi
  for r in original a.import b.import; do
    held "$work/f" "$work/$r" || { echo "kill at $at: the bytes of $r are lost" >&2; fail=1; }
  done
  status=0
  (cd "$work/f" && "$batch" c.rtf >"$work/next.out" 2>"$work/next.err") || status=$?
  [ "$status" -eq 0 ] || { echo "kill at $at: next run exit status $status" >&2; cat "$work/next.err" >&2; fail=1; }
  if grep -q "has the same content as .*, converted " "$work/next.err"; then warned=1; else warned=0; fi
  [ "$warned" -eq "$placed" ] ||
    { echo "kill at $at: placed $placed, but the next run's 'converted before' is $warned:" >&2; cat "$work/next.err" >&2; fail=1; }
  cmp -s "$work/f/QASTOR11.TMP" "$work/c.import" || { echo "kill at $at: next run left no new import file" >&2; fail=1; }
  for r in original a.import b.import; do
    held "$work/f" "$work/$r" || { echo "kill at $at: after the next run the bytes of $r are lost" >&2; fail=1; }
  done
  ls "$work/f" | grep -q '^rtf2q-unfinished-' && { echo "kill at $at: a temporary file is left" >&2; fail=1; }
  "$batch" --history "$work/f" >/dev/null 2>"$work/history.err" || { echo "kill at $at: --history failed" >&2; fail=1; }
}

for call in rename renameat renameat2 link linkat fsync fdatasync write close unlink unlinkat; do
  n=1
  while :; do
    prepare
    (cd "$work/f" && strace -f -qq -o "$work/trace" -e "trace=$call" -e "inject=$call:signal=KILL:when=$n" \
      "$batch" c.rtf >/dev/null 2>&1)
    grep -q "killed by SIGKILL" "$work/trace" || break # the run has fewer such calls: done
    kills=$((kills + 1))
    check "$call" "$n"
    n=$((n + 1))
  done
  summary="$summary $call:$((n - 1))"
done
[ "$kills" -gt 0 ] || { echo "no run was killed: is strace allowed to trace here?" >&2; fail=1; }

# Ten runs into one folder: the first import file's bytes stand under some name.
prepare
for i in 1 2 3 4 5 6 7 8 9 10; do
  (cd "$work/f" && "$batch" --allow-repeat a.rtf >/dev/null 2>&1)
done
held "$work/f" "$work/original" || { echo "after ten runs the original import file is lost" >&2; ls -la "$work/f" >&2; fail=1; }

echo "$kills kills checked (killed at each call:$summary)"
exit $fail
