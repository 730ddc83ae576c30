#!/bin/sh
# Ctrl-C to the Windows program under wine, at a moment the test knows: wine hands SIGINT to a
# console program's control handler as Ctrl-C. The stop child holds its run after the first
# report and creates a file to say so; then the test sends SIGINT to it (wine-run.sh execs
# wine, so the background job's id is the program's own) and checks that the run removed what
# it wrote, left the old import file as it was, said so and ended with the status of a console
# interruption.
#   WineInterrupt.sh <wine-run.sh> <prefix> <stop_child.exe> <report>
set -eu
run=$1 prefix=$2 child=$3 report=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$report" "$work/a.rtf"
cp "$report" "$work/b.rtf"
printf OLD > "$work/QASTOR11.TMP"

. "$(dirname "$0")/WineHeldChild.sh"
start_held_child "$run" "$prefix" "$child" "$work"
kill -INT "$pid"
status=0
wait "$pid" || status=$?

fail=0
# ExitProcess(0xC000013A), the status of a console program ended by Ctrl-C, in 8 bits.
[ "$status" -eq 58 ] || { echo "exit status $status, not 58" >&2; fail=1; }
grep -q "interrupted before the end of the run" "$work/err.txt" || { echo "no word of the interruption:" >&2; cat "$work/err.txt" >&2; fail=1; }
grep -q "nothing was changed; QASTOR11.TMP is as it was" "$work/err.txt" || { echo "no word of the folder:" >&2; cat "$work/err.txt" >&2; fail=1; }
[ "$(cat "$work/QASTOR11.TMP")" = OLD ] || { echo "the old import file was changed" >&2; fail=1; }
# The interrupted run took the lock, so its line is in the run log.
left=$(cd "$work" && ls | grep -v -e '^a.rtf$' -e '^b.rtf$' -e '^out.txt$' -e '^err.txt$' -e '^ready$' -e '^QASTOR11.TMP$' \
  -e '^RTF2Qastor11-runs.jsonl$' || true)
grep -q '"outcome":"nothing changed"' "$work/RTF2Qastor11-runs.jsonl" || { echo "no line of the interrupted run in the run log" >&2; fail=1; }
[ -z "$left" ] || { echo "left behind: $left" >&2; fail=1; }
exit $fail
