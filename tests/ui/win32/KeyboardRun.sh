#!/bin/sh
# The Windows dialog program end to end, by keys only, as a user at the keyboard would:
#   KeyboardRun.sh <xvfb state folder> <RTF2Qastor11.exe> <window_text_probe.exe> <report>
#                  <second report> [<screenshot.png>] -- <wine-run.sh> <prefix>
# From an empty registry: type the report folder and the database folder, Browse and pick the
# report in the common file dialog, Process, which asks first (the report has warnings) and
# takes Alt+R (Replace), read the message box, run again by Enter (the focus is back on
# Process), which must bring the findings window again, not convert silently: Enter there is
# Cancel, and the folder keeps its bytes (all but the run log, which records the run); close.
# The registry then holds the three values, and a second start shows both folders again and
# converts both reports picked at once, replacing the waiting file. With a screenshot path the
# main dialog is photographed with its report listed (wine's own desktop draws a title bar),
# the message of its run beside it as <screenshot>-message.png, and the findings window of the
# run again as <screenshot>-findings.png (xwd and scripts/xwd2png.py, no image tools).
set -eu
state=$1
program=$2
probe=$3
report=$4
second_report=$5
shift 5
screenshot=
if [ "$1" != "--" ]; then
  screenshot=$1
  shift
fi
shift # --
DISPLAY=$(cat "$state/display")
export DISPLAY

wine_run=$1
wine_prefix=$2
desktop="rtf2qastor11-keys-$$"
started=
. "$(dirname "$0")/WineDesktop.sh"

work=$(mktemp -d)
findings_caption='Before QASTOR11.TMP changes'
converter="$(dirname "$0")/../../../scripts/xwd2png.py"
# The whole screen as a PNG.
photograph() {
  xwd -root -silent -out "$work/screen.xwd"
  python3 "$converter" "$work/screen.xwd" "$1"
}
# Every file of the report folder but the run log, with its bytes' digest.
folder_bytes() {
  (cd "$work/reports" && for name in *; do
    [ "$name" = RTF2Qastor11-runs.jsonl ] || printf '%s %s\n' "$(sha256sum <"$name" | cut -c1-64)" "$name"
  done)
}
trap 'close_windows Status "$findings_caption" "Choose the reports to convert" RTF2Qastor11; rm -rf "$work"' EXIT
mkdir "$work/reports" "$work/db"
cp "$report" "$second_report" "$work/reports/"
report_name=$(basename "$report")
second_name=$(basename "$second_report")
reports_win=$(win_path "$work/reports")
db_win="$(win_path "$work/db")\\"

run reg delete 'HKCU\software\Marrowick' /f >/dev/null 2>&1 || true

# First start. Nothing is listed, so Process is disabled and the focus is on the list, where
# Enter does nothing; the tab order runs on to Browse, the report folder, the checked naming
# choice, the database folder, DB Path, Reading..., Process (once enabled), Complete.
on_desktop "$program" &
first=$!
started="$first"
main=$(window RTF2Qastor11) || fail "the dialog did not open"
focus "$main"
keys Return
sleep 0.5
if xdotool search --name "^Status\$" >/dev/null 2>&1; then
  fail "Enter on a fresh start showed a message"
fi
keys Tab Tab
type_text "$reports_win"
keys Tab Tab
type_text "$db_win"
keys shift+Tab shift+Tab shift+Tab space

# The file dialog opens in the typed report folder; the report's name is enough.
picker=$(window "Choose the reports to convert") || fail "Browse opened no file dialog"
focus "$picker"
type_text "$report_name"
keys Return
gone "Choose the reports to convert"
focus "$main"
[ "$(control_text RTF2Qastor11 1002)" = "$reports_win\\" ] || fail "the report folder is not the chosen file's folder"
[ "$(control_text RTF2Qastor11 1005)" = "$db_win" ] || fail "the typed database folder is gone"
if [ -n "$screenshot" ]; then
  xdotool mousemove 1000 750
  sleep 0.5
  photograph "$screenshot"
fi

# From Browse to Process: the report folder, the naming choice, the database folder, DB Path,
# Reading....
keys Tab Tab Tab Tab Tab Tab Return
# The report has warnings: the run asks before it writes anything.
findings=$(window "$findings_caption") || fail "Process with warnings showed no findings window"
[ ! -e "$work/reports/QASTOR11.TMP" ] || fail "the import file was written before the answer"
focus "$findings"
keys alt+r
gone "$findings_caption"
status=$(window Status) || fail "Process showed no message"
if [ -n "$screenshot" ]; then
  xdotool mousemove 1000 750
  sleep 0.5
  photograph "${screenshot%.png}-message.png"
fi
text=$(message_text Status)
case "$(printf '%s\n' "$text" | head -n 1)" in
  "Process Complete!" | "Converted with "*" warning"*) ;;
  *) fail "the message box says: $text" ;;
esac
case "$text" in
  *"1 report converted into "*) ;;
  *) fail "the message box does not say what was converted: $text" ;;
esac
printf '%s\n' "$text" | tr -d '\n' | grep -q -F "$reports_win\QASTOR11.TMP" \
  || fail "the message box does not name the import file: $text"
focus "$status"
keys Return
gone Status
[ -f "$work/reports/QASTOR11.TMP" ] || fail "no import file"
folder_bytes >"$work/before.txt"
# After the run and its message Process has the focus: Enter runs again, it does not close;
# the run converted the same report with the first one's file waiting, so it asks first.
focus "$main"
keys Return
findings=$(window "$findings_caption") \
  || fail "Enter, Enter after a run did not bring the findings window (or the focus is not on Process)"
findings_text=$(control_text "$findings_caption" 1301)
case "$findings_text" in
  *"has the same content as"*) ;;
  *) fail "the findings window does not say the report was converted before: $findings_text" ;;
esac
case "$(control_text "$findings_caption" 1302)" in
  "QASTOR11.TMP waits for the database: "*" of 1 report, written "*) ;;
  *) fail "the findings window does not say what the waiting file holds" ;;
esac
if [ -n "$screenshot" ]; then
  xdotool mousemove 1000 750
  sleep 0.5
  photograph "${screenshot%.png}-findings.png"
fi
focus "$findings"
keys Return
gone "$findings_caption"
status=$(window Status) || fail "Cancel in the findings window gave no message"
focus "$status"
keys Return
gone Status
folder_bytes >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >&2 || fail "Cancel in the findings window changed the folder"
grep -a -q "DIRECTORY: $(printf '%s' "$db_win" | sed 's/\\/\\\\/g')" "$work/reports/QASTOR11.TMP" \
  || fail "the import file does not name the database folder"

focus "$main"
keys Escape
wait "$first" || fail "the program did not end cleanly"

# The three values, each of its type.
values=$(run reg query 'HKCU\software\Marrowick\RTF2QASTOR22\RTF2Qastor11\Main' | tr -d '\r')
printf '%s\n' "$values" | grep -q -F "DatabasePath    REG_SZ    $db_win" || fail "DatabasePath: $values"
printf '%s\n' "$values" | grep -q -F "EditPath    REG_SZ    $reports_win\\" || fail "EditPath: $values"
printf '%s\n' "$values" | grep -q -F "UseDimensionName    REG_DWORD    0x0" || fail "UseDimensionName: $values"

# Second start: the folders come back. Both reports picked at once (quoted names in the file
# dialog) give their folder without a trailing separator, and both are converted.
on_desktop "$program" &
second=$!
started="$second"
main=$(window RTF2Qastor11) || fail "the dialog did not open again"
[ "$(control_text RTF2Qastor11 1002)" = "$reports_win\\" ] || fail "the report folder was not kept"
[ "$(control_text RTF2Qastor11 1005)" = "$db_win" ] || fail "the database folder was not kept"
focus "$main"
keys Tab space
picker=$(window "Choose the reports to convert") || fail "the second Browse opened no file dialog"
focus "$picker"
type_text "\"$report_name\" \"$second_name\""
keys Return
gone "Choose the reports to convert"
[ "$(control_text RTF2Qastor11 1002)" = "$reports_win" ] || fail "two reports did not give their folder"
focus "$main"
keys Tab Tab Tab Tab Tab Tab Return
findings=$(window "$findings_caption") || fail "the second Process showed no findings window"
focus "$findings"
keys alt+r
gone "$findings_caption"
status=$(window Status) || fail "the second Process showed no message"
text=$(message_text Status)
case "$text" in
  "Converted with "*"2 reports converted into "*"converted "*) ;;
  *) fail "the second message box says: $text" ;;
esac
focus "$status"
keys Return
gone Status
focus "$main"
keys Escape
wait "$second" || fail "the program did not end cleanly the second time"
echo "keyboard run passed"
