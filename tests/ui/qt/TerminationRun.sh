#!/bin/sh
# A termination signal to the real dialog program in the middle of a run, on a virtual display
# (run under xvfb-run):
#   TerminationRun.sh <RTF2Qastor11> <signal name: TERM or HUP>
# (SIGINT is handled the same, but a background job of a script has it ignored, and an ignored
# signal stays ignored.)
# The report is listed from the command line, so Process has the focus and Enter starts the
# run. The report is one part followed by a hole of 64 GiB that takes no disk: read as NUL
# bytes (empty lines), it keeps the run going for far longer than the test needs. Once the
# run's unfinished import file exists the signal is sent; the program must stop the run, remove
# that file, leave no new import file (the old one, where the run has not yet removed it, as it
# was), write its settings as at Complete and end by the same signal.
set -eu
program=$1
signal=$2
unset QT_QPA_PLATFORM
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED ($signal): $*" >&2
  [ ! -s "$work/err.txt" ] || { echo "the program said:" >&2; cat "$work/err.txt" >&2; }
  exit 1
}
export XDG_CONFIG_HOME="$work/config"
mkdir "$work/reports"
report="$work/reports/big.rtf"
printf 'PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX NOM\r\nX 1 2 3 4\r\n\r\n' >"$report"
truncate -s 64G "$report"
printf OLD >"$work/reports/QASTOR11.TMP"

"$program" "$report" 2>"$work/err.txt" &
pid=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^RTF2Qastor11$' | head -n 1) || true
[ -n "$main" ] || fail "the dialog did not open"
tries=0
until timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null; do
  tries=$((tries + 1))
  [ "$tries" -lt 10 ] || fail "the dialog did not take the keyboard focus"
  sleep 0.2
done
xdotool key --clearmodifiers Return

tries=0
until ls "$work/reports/" | grep -q '^rtf2q-unfinished-.*\.part$'; do
  tries=$((tries + 1))
  [ "$tries" -lt 600 ] || fail "the run did not begin"
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the signal"
  sleep 0.05
done
kill "-$signal" "$pid"
# A program that does not stop fails the test, and is ended, well within the test's time.
tries=0
while kill -0 "$pid" 2>/dev/null && [ -z "$(ps -o stat= -p "$pid" | grep Z)" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 600 ] || fail "the program did not end within a minute of SIG$signal"
  sleep 0.1
done
status=0
wait "$pid" || status=$?
pid=

case "$signal" in
  TERM) number=15 ;;
  HUP) number=1 ;;
  *) fail "no test for SIG$signal" ;;
esac
expected=$((128 + number))
[ "$status" -eq "$expected" ] || fail "exit status $status, not $expected (ended by SIG$signal)"
# The stopped run held the folder's lock, so its line is in the run log.
left=$(cd "$work/reports" && ls | grep -v -e '^big\.rtf$' -e '^QASTOR11\.TMP$' -e '^RTF2Qastor11-runs\.jsonl$' || true)
[ -z "$left" ] || fail "left behind: $left"
grep -q '"outcome":"nothing changed"' "$work/reports/RTF2Qastor11-runs.jsonl" ||
  fail "the run log has no line of the stopped run"
if [ -e "$work/reports/QASTOR11.TMP" ]; then
  [ "$(cat "$work/reports/QASTOR11.TMP")" = OLD ] || fail "QASTOR11.TMP is not the old import file"
fi
grep -q "Process Cancelled." "$work/err.txt" || fail "the stopped run's message was not written"
settings="$XDG_CONFIG_HOME/Marrowick/RTF2QASTOR22/RTF2Qastor11.ini"
grep -q "^EditPath=$work/reports/" "$settings" || fail "the settings were not written: $(cat "$settings" 2>&1)"
echo "SIG$signal mid-run: the run stopped and cleaned up"
