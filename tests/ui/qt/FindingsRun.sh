#!/bin/sh
# The findings window of the real dialog program by keys only, on a virtual display (run under
# xvfb-run with a 24-bit screen):
#   FindingsRun.sh <RTF2Qastor11> <report with warnings> [<screenshot.png> <xwd2png.py>]
# Three reports from the command line (one with warnings, one clean, one that is no report),
# so Process has the focus. Enter runs; the findings window asks first, and Alt+R replaces.
# Enter on the message, and Enter again, must bring the findings window again (the reports
# were converted before, and the first run's file waits), not convert silently; Enter there is
# Cancel, and afterwards every file of the folder but the run log, which records the run, holds
# the bytes it held before. With a screenshot path the screen is photographed with the second
# findings window over the dialog.
set -eu
program=$1
warned_report=$2
screenshot=${3:-}
converter=${4:-}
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
  echo "FAILED: $*" >&2
  [ ! -s "$work/err.txt" ] || { echo "the program said:" >&2; cat "$work/err.txt" >&2; }
  exit 1
}
# The newest visible window with this exact name, waiting for it up to 30 seconds.
window() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | tail -n 1
}
focus() {
  tries=0
  until timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 10 ] || fail "a window did not take the keyboard focus"
    sleep 0.2
  done
}
gone() {
  tries=0
  while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || fail "the window '$1' stayed open"
    sleep 0.2
  done
}
# Every file of the report folder but the run log, with its bytes' digest.
folder_bytes() {
  (cd "$work/reports" && for name in *; do
    [ "$name" = RTF2Qastor11-runs.jsonl ] || printf '%s %s\n' "$(sha256sum <"$name" | cut -c1-64)" "$name"
  done)
}
findings_caption='Before QASTOR11.TMP changes'

export XDG_CONFIG_HOME="$work/config"
mkdir "$work/reports"
cp "$warned_report" "$work/reports/"
printf 'PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX MEAS\r\nX 1 2 3 4\r\n\r\n' \
  >"$work/reports/clean.rtf"
printf '%%PDF-1.4\n%% a PDF saved under a report name\n' >"$work/reports/scan.rtf"

"$program" "$work/reports/$(basename "$warned_report")" "$work/reports/clean.rtf" "$work/reports/scan.rtf" \
  2>"$work/err.txt" &
pid=$!
main=$(window RTF2Qastor11) || true
[ -n "$main" ] || fail "the dialog did not open"
focus "$main"
xdotool key --clearmodifiers Return

# The first run found warnings and a file that is no report: it asks, though no file waits.
findings=$(window "$findings_caption") || true
[ -n "$findings" ] || fail "the first Process showed no findings window"
[ ! -e "$work/reports/QASTOR11.TMP" ] || fail "the import file was written before the answer"
focus "$findings"
xdotool key --clearmodifiers alt+r
gone "$findings_caption"
status=$(window Status) || true
[ -n "$status" ] || fail "Replace gave no message"
[ -f "$work/reports/QASTOR11.TMP" ] || fail "Replace wrote no import file"
focus "$status"
xdotool key --clearmodifiers Return
gone Status
folder_bytes >"$work/before.txt"
log_lines=$(wc -l <"$work/reports/RTF2Qastor11-runs.jsonl")

# Enter again: Process has the focus after the message, and the same reports with the first
# run's file waiting must bring the window, not a new import file.
focus "$main"
xdotool key --clearmodifiers Return
findings=$(window "$findings_caption") || true
[ -n "$findings" ] || fail "Enter, Enter after a run converted again without the findings window"
# Meanwhile the run holds the folder's lock and its unfinished file; the rest is as it was.
folder_bytes | grep -v -e ' QASTOR11.TMP.lock$' -e ' rtf2q-unfinished-.*\.part$' >"$work/asking.txt"
diff "$work/before.txt" "$work/asking.txt" >&2 || fail "the folder changed while the window asked"
if [ -n "$screenshot" ]; then
  sleep 0.5
  xwd -root -silent -out "$work/screen.xwd"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  right=$((X + WIDTH))
  bottom=$((Y + HEIGHT))
  left=$X
  top=$Y
  eval "$(xdotool getwindowgeometry --shell "$findings")"
  [ "$X" -ge "$left" ] || left=$X
  [ "$Y" -ge "$top" ] || top=$Y
  [ $((X + WIDTH)) -le "$right" ] || right=$((X + WIDTH))
  [ $((Y + HEIGHT)) -le "$bottom" ] || bottom=$((Y + HEIGHT))
  python3 "$converter" "$work/screen.xwd" "$screenshot" "$left" "$top" $((right - left)) $((bottom - top))
fi
focus "$findings"
xdotool key --clearmodifiers Return
gone "$findings_caption"
status=$(window Status) || true
[ -n "$status" ] || fail "Cancel gave no message"
focus "$status"
xdotool key --clearmodifiers Return
gone Status
folder_bytes >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >&2 || fail "Cancel changed the folder"
[ "$(wc -l <"$work/reports/RTF2Qastor11-runs.jsonl")" -gt "$log_lines" ] || fail "the run log has no line of the cancelled run"

focus "$main"
xdotool key --clearmodifiers Escape
wait "$pid" || fail "the program did not end cleanly"
pid=
echo "findings run passed"
