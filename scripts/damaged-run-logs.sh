#!/bin/sh
# Runs the command-line converter into report folders whose run log is damaged in one way each
# (NUL bytes, a 1 GiB line, deep nesting, a cut line, another program's file, a link, a pipe)
# and prints a table: what the first run said of its history, whether its line went in, whether
# the run after it still found the report converted before, and the first run's peak memory.
# Nothing it makes is kept: the logs are generated in a scratch folder and removed.
#
#   scripts/damaged-run-logs.sh [build/ci/cli/rtf2qastor11-batch]
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
batch=$(realpath "${1:-$here/build/ci/cli/rtf2qastor11-batch}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
log=RTF2Qastor11-runs.jsonl

# A folder with one report and the line of a run that converted it.
fresh() {
    rm -rf "$scratch/f" && mkdir "$scratch/f" && cp "$here/examples/HSG-220.rtf" "$scratch/f/"
    (cd "$scratch/f" && "$batch" HSG-220.rtf >/dev/null 2>&1)
    line=$(cat "$scratch/f/$log")
}

# The lines of the log, when it is a regular file (a pipe is not read).
lines() {
    if [ -f "$scratch/f/$log" ] && [ ! -L "$scratch/f/$log" ]; then wc -l <"$scratch/f/$log"; else echo 0; fi
}

# One row: the case's name, then the shell command that damages the log in $scratch/f.
row() {
    name=$1
    fresh
    (cd "$scratch/f" && eval "$2")
    before=$(lines)
    note=$(cd "$scratch/f" && /usr/bin/time -f 'peak %M KiB' "$batch" HSG-220.rtf 2>&1 >/dev/null |
        grep -E 'history|peak' | sed -e 's/^rtf2qastor11-batch: note: //' -e "s|$scratch/f/||" | tr '\n' ' ')
    after=$(lines)
    repeat=$(cd "$scratch/f" && "$batch" HSG-220.rtf 2>&1 >/dev/null | grep -c 'same content' || true)
    written=no
    [ "$after" -gt "$before" ] 2>/dev/null && written=yes
    printf '| %s | %s | %s | %s |\n' "$name" "$written" "$repeat" "$note"
}

echo '| log | the run'"'"'s line went in | repeats found by the next run | what the run said |'
echo '|---|---|---|---|'
row 'NUL line in the middle' 'printf "%s\n" "$line" >>$log; head -c 4096 /dev/zero >>$log; echo >>$log; printf "%s\n" "$line" >>$log'
row 'NUL bytes at the end' 'head -c 4096 /dev/zero >>$log'
row 'NUL bytes as the first line' '{ head -c 4096 /dev/zero; echo; cat $log; } >x && mv x $log'
row 'NUL bytes alone' 'head -c 4096 /dev/zero >$log; echo >>$log'
row '1 GiB line at the end' 'head -c 1073741824 /dev/zero | tr "\0" x >>$log; echo >>$log'
row '1 GiB line of ours in the middle' '{ printf "{\"time\":\""; head -c 1073741824 /dev/zero | tr "\0" x; printf "\"}\n"; printf "%s\n" "$line"; } >>$log'
row 'deep nesting' 'python3 -c "import sys; sys.stdout.write(\"{\\\"time\\\":\" + \"[\" * 100000 + \"]\" * 100000 + \"}\\n\")" >>$log'
row 'a cut line in the middle' 'printf "%s\n" "$line" | head -c 100 >>$log; echo >>$log; printf "%s\n" "$line" >>$log'
row 'blanks before the first key' '{ echo "{ \"time\" : \"2026-12-20T14:03:00+01:00\" }"; cat $log; } >x && mv x $log'
row "another program's file" '{ echo "time,user,reports"; cat $log; } >x && mv x $log'
row 'NUL lines, then another program'"'"'s text' '{ head -c 10 /dev/zero; echo; echo "time,user"; cat $log; } >x && mv x $log'
row 'a symlink to a log' 'mv $log ../real.jsonl && ln -s ../real.jsonl $log'
row 'a FIFO' 'rm $log && mkfifo $log'
row 'a folder' 'rm $log && mkdir $log'
