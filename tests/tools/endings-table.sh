#!/bin/sh
# Prints the table of endings: for each case, the folder's names after the run, the bytes of
# QASTOR11.TMP and of every kept file (as short digests), the first words, and the exit status.
# Usage: endings.sh BATCH_EXE EXAMPLES_DIR
set -u
batch=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/db"; mkdir -p "$db"; : > "$db/DB1.DBD"
good="$examples/../tests/data/clean.rtf"
short() { [ -e "$1" ] && { head -c 8 "$1" | tr -c 'A-Za-z0-9 ' '.'; printf '…%s' "$(sha256sum < "$1" | cut -c1-6)"; } || printf -- '-'; }
row() { # name, args...
  name=$1; shift
  status=0
  (cd "$work/r" && "$batch" "$@") > "$work/out" 2> "$work/err" || status=$?
  names=$(cd "$work/r" && ls | grep -v '\.rtf$' | grep -v '\.txt$' | tr '\n' ' ')
  kept=""
  for f in "$work/r"/QASTOR11.TMP.*; do [ -e "$f" ] || continue; case "$f" in *.lock) continue;; esac; kept="$kept $(basename "$f")=$(short "$f")"; done
  words=$( (cat "$work/out"; grep -v ': warning: \|: note: ' "$work/err" | sed 's/^rtf2qastor11-batch: //') | tr '\n' ' ' | cut -c1-160)
  printf '| %s | %s | %s | %s | %s | %s |\n' "$name" "$names" "$(short "$work/r/QASTOR11.TMP")" "${kept# }" "$words" "$status"
}
fresh() {
  rm -rf "$work/r"; mkdir -p "$work/r"
  printf 'ORIGINAL WAITING RECORDS\r\n' > "$work/r/QASTOR11.TMP"
  printf 'PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX MEAS NOMINAL +TOL -TOL\r\nX 1 2 3 4\r\n\r\n' > "$work/r/clean.rtf"
  printf 'PART NAME  : P2  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D2= A B C F2 X\r\nAX MEAS NOMINAL +TOL -TOL\r\nX 5 6 7 8\r\nY n/a\r\n\r\n' > "$work/r/warn.rtf"
  : > "$work/r/empty.rtf"
  printf 'Dear colleague,\r\nthe measurements follow.\r\n' > "$work/r/letter.rtf"
  printf '{\\rtf1 \032PART NAME  : P3  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D3= A B C F3 X\r\nAX MEAS\r\nX 1 2 3 4\r\n' > "$work/r/cut.rtf"
}
echo "| case | names after | QASTOR11.TMP | kept files | words | exit |"
echo "|---|---|---|---|---|---|"
for strict in "" --strict; do
  s=${strict:+ (--strict)}
  fresh; row "nothing found$s" $strict --database-folder "$db" clean.rtf
  fresh; row "a warning$s" $strict --database-folder "$db" warn.rtf
  fresh; row "a problem (missing report)$s" $strict --database-folder "$db" clean.rtf gone.rtf
  fresh; "$batch" --database-folder "$db" --report-folder "$work/r" "$work/r/clean.rtf" >/dev/null 2>&1
         row "converted before$s" $strict --database-folder "$db" clean.rtf
  fresh; row "listed twice$s" $strict --database-folder "$db" clean.rtf clean.rtf
  fresh; row "a 0-byte report$s" $strict --database-folder "$db" empty.rtf
  fresh; row "a plain-text file$s" $strict --database-folder "$db" letter.rtf
  fresh; row "0x1A before the first record$s" $strict --database-folder "$db" cut.rtf
  fresh; row "a missing database folder$s" $strict --database-folder "$work/nodb" clean.rtf
done
fresh; row "--append" --append --database-folder "$db" clean.rtf
fresh; "$batch" --database-folder "$db" --report-folder "$work/r" "$work/r/clean.rtf" >/dev/null 2>&1
       row "--restore QASTOR11.TMP.previous" --restore QASTOR11.TMP.previous
# Ten runs into one folder: the original waiting file's bytes stand under some name.
fresh
original=$(sha256sum < "$work/r/QASTOR11.TMP" | cut -c1-64)
i=0
while [ $i -lt 10 ]; do
  printf 'PART NAME  : R%s  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX MEAS\r\nX %s 2 3 4\r\n\r\n' $i $i > "$work/r/run$i.rtf"
  "$batch" --database-folder "$db" --report-folder "$work/r" "$work/r/run$i.rtf" >/dev/null 2>&1
  i=$((i + 1))
done
holder=$(cd "$work/r" && for f in QASTOR11.TMP*; do [ "$(sha256sum < "$f" | cut -c1-64)" = "$original" ] && echo "$f"; done)
echo
echo "After ten runs the original bytes stand under: ${holder:-nothing}; the folder holds $(cd "$work/r" && ls QASTOR11.TMP* | wc -l) import and kept files."
