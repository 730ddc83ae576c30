#!/bin/sh
# The Windows dialog program started as Explorer's "Open with" starts it ("...\RTF2Qastor11.exe"
# "%1"), also on three reports (one start each, one dialog), with a missing report, a folder,
# a name the ANSI code page cannot hold, and with --version and an unknown option, which
# answer in a message box without opening the dialog:
#   CommandLineRun.sh <xvfb state folder> <RTF2Qastor11.exe> <window_text_probe.exe>
#                     <examples folder> -- <wine-run.sh> <prefix>
set -eu
state=$1 program=$2 probe=$3 examples=$4
shift 4
shift # --
DISPLAY=$(cat "$state/display")
export DISPLAY
wine_run=$1 wine_prefix=$2

desktop="rtf2qastor11-args-$$"
started=
. "$(dirname "$0")/WineDesktop.sh"

work=$(mktemp -d)
trap 'close_windows RTF2Qastor11; rm -rf "$work"' EXIT
mkdir "$work/reports"
cp "$examples"/*.rtf "$work/reports/"
cp "$examples/BRACKET-7.rtf" "$work/reports/Ж.rtf"
reports_win=$(win_path "$work/reports")

# Starts the program with the arguments, reads the report folder and the list, closes it.
open_with() {
  on_desktop "$program" "$@" &
  pid=$!
  started="$pid"
  main=$(window RTF2Qastor11) || fail "the dialog did not open for: $*"
  folder=$(control_text RTF2Qastor11 1002)
  listed=$(control_text RTF2Qastor11 1000 items)
  focus "$main"
  keys Escape
  wait "$pid" || fail "the program did not end cleanly after: $*"
}

open_with "$reports_win\\BRACKET-7.rtf"
[ "$folder" = "$reports_win\\" ] || fail "Open with: the report folder is '$folder'"
[ "$listed" = "$reports_win\\BRACKET-7.rtf" ] || fail "Open with: the list holds '$listed'"

open_with "$reports_win\\Ж.rtf"
[ "$listed" = "$reports_win\\Ж.rtf" ] || fail "a name beyond the ANSI code page is listed as '$listed'"

open_with "$reports_win"
expected=$(for name in BRACKET-7.rtf FIXTURE-PLATE.rtf HSG-220.rtf Ж.rtf; do printf '%s\\%s\n' "$reports_win" "$name"; done)
[ "$listed" = "$expected" ] || fail "a folder gave the list:
$listed
not:
$expected"

# "Open with" on three selected reports: Explorer starts the program once per report, one
# after another. The later starts hand their reports to the first one and end; one dialog
# lists all three.
on_desktop "$program" "$reports_win\\BRACKET-7.rtf" &
first=$!
started="$first"
main=$(window RTF2Qastor11) || fail "Open with on three: the dialog did not open"
for name in FIXTURE-PLATE.rtf HSG-220.rtf; do
  on_desktop "$program" "$reports_win\\$name" &
  later=$!
  started="$started $later"
  wait "$later" || fail "Open with on three: the start for $name did not end cleanly"
done
expected=$(for name in BRACKET-7.rtf FIXTURE-PLATE.rtf HSG-220.rtf; do printf '%s\\%s\n' "$reports_win" "$name"; done)
tries=0
until [ "$(control_text RTF2Qastor11 1000 items)" = "$expected" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 20 ] || fail "Open with on three: the list holds:
$(control_text RTF2Qastor11 1000 items)
not:
$expected"
  sleep 0.2
done
[ "$(xdotool search --onlyvisible --name '^RTF2Qastor11$' | wc -l)" -eq 1 ] || fail "Open with on three: more than one dialog"
focus "$main"
keys Escape
wait "$first" || fail "Open with on three: the program did not end cleanly"

# A missing report among those of the command line is named when the dialog opens.
on_desktop "$program" "$reports_win\\BRACKET-7.rtf" "$reports_win\\gone.rtf" &
pid=$!
started="$pid"
box=$(window RTF2Qastor11) || fail "a missing report: no message"
text=$(message_text RTF2Qastor11)
[ "$text" = "These were not added to the list of reports:
'$reports_win\\gone.rtf' does not exist" ] || fail "a missing report: the message says: $text"
focus "$box"
keys Return
main=$(window RTF2Qastor11) || fail "a missing report: the dialog did not open"
[ "$(control_text RTF2Qastor11 1000 items)" = "$reports_win\\BRACKET-7.rtf" ] || fail "a missing report: the list"
focus "$main"
keys Escape
wait "$pid" || fail "a missing report: the program did not end cleanly"

# --version and a refused option: a message box captioned like the dialog, and no dialog. They
# run on wine's own desktop rather than a desktop window of explorer, so that the exit status
# is the program's.
for case in "--version|0|RTF2Qastor11 " "--bogus|2|The dialog was not opened: unknown option '--bogus'."; do
  argument=${case%%|*}
  rest=${case#*|}
  expected_status=${rest%%|*}
  words=${rest#*|}
  run "$program" "$argument" &
  pid=$!
  started="$pid"
  box=$(window RTF2Qastor11) || fail "$argument: no message box"
  text=$(message_text RTF2Qastor11 own)
  case "$text" in
    "$words"*) ;;
    *) fail "$argument: the message box says: $text" ;;
  esac
  [ -z "$(run "$probe" RTF2Qastor11 1002 2>/dev/null)" ] || fail "$argument: the dialog opened"
  focus "$box"
  keys Return
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq "$expected_status" ] || fail "$argument: exit status $status, not $expected_status"
done
echo "command-line run passed"
