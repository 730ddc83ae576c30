#!/usr/bin/env bash
# Runs two builds of the command-line converter on the same reports and compares everything
# they give: the import file, standard output, standard error, the exit status, the preview
# table and the run log's lines (their times and the report files' dates taken out), for every
# reading choice. A change to the hot path must leave all of it as it was.
#
#   bench/same-output.sh [--data DIR] CLI_BEFORE CLI_AFTER REPORT_OR_FOLDER...
#
# Each REPORT_OR_FOLDER is one run (a folder stands for its *.rtf files). Prints one line per
# run and choice, "same" or "DIFFERS" with the first lines that differ; the exit status is 1
# when anything differs.
set -uo pipefail

if [ $# -lt 3 ]; then
  echo "usage: bench/same-output.sh CLI_BEFORE CLI_AFTER REPORT_OR_FOLDER..." >&2
  exit 2
fi
before="$1"
after="$2"
shift 2
work="$(mktemp -d "${TMPDIR:-/tmp}/same-output.XXXXXX")"
trap 'rm -rf "$work"' EXIT

choices=(
  ""
  "--name-by dimension"
  "--fill by-name"
  "--decimal-comma"
  "--decode-names"
  "--fill by-name --decimal-comma --decode-names"
  "--preview"
)

# run CLI OUT INPUT CHOICE...: everything the run gives, into OUT/. Both builds write into
# the same folder, whose name the messages carry.
run() {
  local cli="$1" out="$2" input="$3" folder="$work/folder"
  shift 3
  rm -rf "$out" "$folder"
  mkdir -p "$out" "$folder"
  "$cli" --database-folder 'D:\QUALITY\DB1\' --report-folder "$folder/" "$@" "$input" \
    >"$out/stdout" 2>"$out/stderr"
  echo "$?" >"$out/status"
  if [ -f "$folder/RTF2Qastor11-runs.jsonl" ]; then
    sed -E 's/"(time|modified)":"[^"]*"/"\1":""/g; s/"(seconds|milliseconds|duration)":[0-9.]+/"\1":0/g' \
      "$folder/RTF2Qastor11-runs.jsonl" >"$out/runlog"
    rm -f "$folder/RTF2Qastor11-runs.jsonl"
  fi
  mv "$folder" "$out/folder"
}

status=0
for input in "$@"; do
  for choice in "${choices[@]}"; do
    # shellcheck disable=SC2086 # the choice is several words
    run "$before" "$work/a" "$input" $choice
    # shellcheck disable=SC2086
    run "$after" "$work/b" "$input" $choice
    if diff -r "$work/a" "$work/b" >"$work/diff" 2>&1; then
      echo "same     $input ${choice:-(default)}"
    else
      echo "DIFFERS  $input ${choice:-(default)}"
      head -n 20 "$work/diff"
      status=1
    fi
  done
done
exit "$status"
