#!/bin/sh
# The command-line converter under wine as a Windows user calls it from the command prompt,
# which leaves wildcards and "/?" to the program: a pattern and a folder give the examples'
# import file byte for byte, "/?" shows the help, a report whose name the ANSI code page cannot
# hold converts, and a device path of the object manager (\??\pipe\...) is refused without
# being opened (wine's file trace shows every file the program opens).
#   WineNames.sh <wine-run.sh> <prefix> <rtf2qastor11-batch.exe> <examples folder>
set -eu
run=$1 prefix=$2 program=$3 examples=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() {
  printf 'FAILED: %s\n' "$*" >&2
  fail=1
}
win_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
examples_win=$(win_path "$examples")
mkdir "$work/out"
out_win=$(win_path "$work/out")

# A pattern and a folder stand for the reports sorted by name; FIXTURE-PLATE.rtf gives no
# records, so the name order gives the examples' import file.
for reports in "$examples_win\\*.rtf" "$examples_win" "$examples_win\\???????-PLATE.rtf $examples_win\\BRACKET-?.rtf $examples_win\\HSG-*.RTF"; do
  rm -f "$work/out/QASTOR11.TMP"
  # shellcheck disable=SC2086 # the third row is three arguments
  if ! "$run" "$prefix" "$program" --database-folder /srv/quality/db1/ --report-folder "$out_win" $reports \
    >"$work/stdout.txt" 2>"$work/stderr.txt"; then
    problem "$reports: $(cat "$work/stderr.txt")"
  fi
  [ "$reports" = "$examples_win\\???????-PLATE.rtf $examples_win\\BRACKET-?.rtf $examples_win\\HSG-*.RTF" ] && continue
  cmp -s "$work/out/QASTOR11.TMP" "$examples/expected/QASTOR11.TMP" || problem "$reports: not the examples' import file"
done
status=0
"$run" "$prefix" "$program" "$examples_win\\*.doc" >"$work/stdout.txt" 2>"$work/stderr.txt" || status=$?
[ "$status" -eq 1 ] || problem "a pattern matching nothing: exit status $status, not 1"
grep -q -F "cannot find a report matching '$examples_win\\*.doc': no file matches it" "$work/stderr.txt" \
  || problem "a pattern matching nothing: $(cat "$work/stderr.txt")"

# "/?" is the help, and the help says so.
status=0
"$run" "$prefix" "$program" "/?" >"$work/stdout.txt" 2>"$work/stderr.txt" || status=$?
[ "$status" -eq 0 ] || problem "/?: exit status $status"
grep -q "^Usage: rtf2qastor11-batch" "$work/stdout.txt" || problem "/? shows no help: $(cat "$work/stdout.txt")"
grep -q -F -- "--help              show this help and exit (also /?)" "$work/stdout.txt" \
  || problem "the help does not name /?"

# A name beyond the ANSI code page: opened by its UTF-16 name, named in UTF-8 on a redirected
# output, and its records the same as under a plain name.
cp "$examples/BRACKET-7.rtf" "$work/Ж.rtf"
cp "$examples/BRACKET-7.rtf" "$work/plain.rtf"
mkdir "$work/plain"
"$run" "$prefix" "$program" --report-folder "$(win_path "$work/plain")" "$(win_path "$work/plain.rtf")" \
  >/dev/null 2>&1 || problem "the plain name did not convert"
if ! "$run" "$prefix" "$program" "$(win_path "$work/Ж.rtf")" >"$work/stdout.txt" 2>"$work/stderr.txt"; then
  problem "Ж.rtf: $(cat "$work/stderr.txt")"
fi
cmp -s "$work/QASTOR11.TMP" "$work/plain/QASTOR11.TMP" || problem "Ж.rtf did not give the records of its report"
grep -q -F "1 report converted into $(win_path "$work")\\QASTOR11.TMP" "$work/stdout.txt" \
  || problem "Ж.rtf: $(cat "$work/stdout.txt")"
printf 'Z:%s\n' "$work/Ж.rtf" | tr '/' '\\' >"$work/list-utf8.txt"
rm -f "$work/QASTOR11.TMP"
"$run" "$prefix" "$program" --files-from "$(win_path "$work/list-utf8.txt")" >/dev/null 2>"$work/stderr.txt" \
  || problem "a UTF-8 list naming Ж.rtf: $(cat "$work/stderr.txt")"
[ -f "$work/QASTOR11.TMP" ] || problem "a UTF-8 list naming Ж.rtf wrote no import file"

# A database folder the ANSI code page cannot hold is a mistake of the command: nothing is done.
status=0
"$run" "$prefix" "$program" --database-folder 'D:\Ж' "$(win_path "$work/plain.rtf")" >/dev/null 2>"$work/stderr.txt" \
  || status=$?
[ "$status" -eq 2 ] || problem "a database folder beyond the ANSI code page: exit status $status, not 2"
grep -q -F "cannot use database folder 'D:\Ж': the import file names it in the system's ANSI code page" \
  "$work/stderr.txt" || problem "a database folder beyond the ANSI code page: $(cat "$work/stderr.txt")"
# A device as the first report gives no report folder in the device namespace.
status=0
"$run" "$prefix" "$program" '\??\pipe\rtf2q-test' >/dev/null 2>"$work/stderr.txt" || status=$?
[ "$status" -eq 2 ] || problem "the folder of \??\pipe\rtf2q-test: exit status $status, not 2"
grep -q -F "cannot use report folder '\??\pipe\': it lies in the system's device namespace" "$work/stderr.txt" \
  || problem "the folder of \??\pipe\rtf2q-test: $(cat "$work/stderr.txt")"

# \??\pipe\x is refused by its name; the trace shows the other report opened and not the pipe.
status=0
RTF_WINEDEBUG=+file "$run" "$prefix" "$program" --report-folder "$out_win" '\??\pipe\rtf2q-test' \
  "$(win_path "$work/plain.rtf")" >"$work/stdout.txt" 2>"$work/trace.txt" || status=$?
[ "$status" -eq 1 ] || problem "\\??\\pipe: exit status $status, not 1"
grep -q -F "cannot open report '\\??\\pipe\\rtf2q-test': it is not a regular file" "$work/trace.txt" \
  || problem "\\??\\pipe: no refusal in: $(grep -v '^trace:' "$work/trace.txt")"
grep '^[0-9a-f]*:trace:file:' "$work/trace.txt" | grep -q 'plain\.rtf' \
  || problem "the trace shows no file opened at all: it proves nothing"
if grep '^[0-9a-f]*:trace:file:' "$work/trace.txt" | grep -q 'rtf2q-test'; then
  problem "the pipe was looked at: $(grep 'rtf2q-test' "$work/trace.txt" | grep trace | head -n 3)"
fi
exit $fail
