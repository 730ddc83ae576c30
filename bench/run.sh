#!/usr/bin/env bash
# Benchmark of the command-line converter and the engine against `wc -l` (or `cat`) on the same
# files in the same run.
#
#   bench/run.sh [--data DIR] [--out DIR] [--repeat N] [--quick] [--cases "huge sci small mid oneline doubt"]
#                BUILD_DIR
#
# BUILD_DIR is a configured and built tree (for example build/ci); this script builds nothing.
# Reports are generated once into DIR (default build/bench-data) by rtf-genreports and reused
# while their parameters stay the same. Every figure is the fastest of N runs (default 3) on
# page-cached files; peak memory is the largest ru_maxrss of those runs.
#
# The import files go to --out (default a folder in /dev/shm when there is one, else DIR): the
# batch run makes its import file durable (fsync) before renaming it into place, and on a disk
# that waits for the device, which would measure the disk rather than the converter. Each run
# starts without the import file of the run before (removed outside the timing), as the first
# run does: replacing it would add the freeing of its pages to every run but the first. The run
# log goes too, so that no run finds its reports converted before by the run before it.
#
# Cases: huge    one report of 1 GiB (plain rows: five numbers with four decimals)
#        sci     one report of 1 GiB of the scientific kind (tab-separated rows of 6 to 8
#                numbers, most in exponent form, mantissas of up to 17 digits)
#        small   10,000 reports of 2 KiB, measured against `cat` of the same files
#        mid     1,000 reports of 500 KiB
#        oneline one report of 256 MiB on one single line
#        doubt   one report of 1 GiB in which one row in eight (over a million) cannot be read
# --quick divides every size and count by 16 (a smoke run, not a measurement).
#
# Targets: CLI throughput at least 1/10 of wc -l's for huge, 1/15 for sci, 1/20 for mid and
# oneline; the 2 KiB batch no slower than cat and at least 10,000 reports/s; peak RSS under
# 8 MiB in every case; for doubt, the warnings on standard error under 4 KiB. A missed target is printed as MISS; the exit status is 1 then, 0 when
# every target is met.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
data="$root/build/bench-data"
out=""
repeat=3
quick=0
cases="huge sci small mid oneline doubt"
build=""

while [ $# -gt 0 ]; do
  case "$1" in
    --data) data="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --quick) quick=1; shift ;;
    --cases) cases="$2"; shift 2 ;;
    -h|--help) sed -n '2,30p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    *) build="$1"; shift ;;
  esac
done
if [ -z "$build" ]; then
  echo "usage: bench/run.sh [--data DIR] [--repeat N] [--quick] [--cases LIST] BUILD_DIR" >&2
  exit 2
fi
build="$(cd "$build" && pwd)"

find_exe() {
  local path
  path="$(find "$build" -type f -name "$1" -perm -u+x 2>/dev/null | head -n 1)"
  if [ -z "$path" ]; then
    echo "run.sh: $1 not found under $build: build the tree first" >&2
    exit 2
  fi
  echo "$path"
}
cli="$(find_exe rtf2qastor11-batch)"
if [ -z "$out" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    out="/dev/shm/rtf-bench-$$"
    trap 'rm -rf "$out"' EXIT
  else
    out="$data/out"
  fi
fi
mkdir -p "$out"
echo "import files written to $out" >&2
gen="$(find_exe rtf-genreports)"
bench="$(find_exe rtf-bench)"

# case -> count size one-line kind
params() {
  local div=1
  [ "$quick" = 1 ] && div=16
  case "$1" in
    huge) echo "1 $((1073741824 / div)) 0 plain" ;;
    sci) echo "1 $((1073741824 / div)) 0 scientific" ;;
    small) echo "$((10000 / div)) 2048 0 plain" ;;
    mid) echo "$((1000 / div)) $((512000 / div)) 0 plain" ;;
    oneline) echo "1 $((268435456 / div)) 1 plain" ;;
    doubt) echo "1 $((1073741824 / div)) 0 doubtful" ;;
    *) echo "run.sh: unknown case $1" >&2; exit 2 ;;
  esac
}

# case -> the reference command and the least ratio of CLI to reference throughput
reference() {
  case "$1" in
    huge|doubt) echo "wc 10" ;;
    sci) echo "wc 15" ;;
    small) echo "cat 1" ;;
    *) echo "wc 20" ;;
  esac
}

generate() {
  local name="$1" dir="$data/$1" p
  p="$(params "$name")"
  if [ -f "$dir/.params" ] && [ "$(cat "$dir/.params")" = "$p" ]; then
    return
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  local count size oneline kind
  read -r count size oneline kind <<<"$p"
  local extra=()
  [ "$oneline" = 1 ] && extra=(--one-line)
  echo "generating $name: $count report(s) of $size bytes" >&2
  "$gen" --out "$dir" --count "$count" --size "$size" --seed 20240601 --kind "$kind" "${extra[@]}"
  echo "$p" >"$dir/.params"
}

# time_cmd [--fresh PATH]... CMD... -> "seconds maxrss_kib status". With --fresh, PATH (the import
# file the command writes, its run log) is removed before each run, outside the timing, so that
# no run pays for freeing the file of the run before.
time_cmd() {
  local fresh=()
  while [ "$1" = --fresh ]; do
    fresh+=(--fresh "$2")
    shift 2
  done
  "$bench" time --repeat "$repeat" "${fresh[@]}" -- "$@" | sed -E 's/seconds=([^ ]*) maxrss_kib=([^ ]*) status=([^ ]*)/\1 \2 \3/'
}

status=0
printf '%-8s %8s %6s | %-3s %9s | %9s %7s %10s %8s | %9s %8s\n' \
  case MB reports ref "ref MB/s" "cli MB/s" "ratio" "reports/s" "RSS KiB" "eng MB/s" "RSS KiB"
for name in $cases; do
  generate "$name"
  dir="$data/$name"
  reports=("$dir"/*.rtf)
  count=${#reports[@]}
  bytes=$(cat "${reports[@]}" | wc -c)
  cat "${reports[@]}" >/dev/null   # into the page cache
  read -r ref least < <(reference "$name")

  if [ "$ref" = cat ]; then
    read -r ref_s ref_rss ref_st < <(time_cmd cat "${reports[@]}")
  else
    read -r ref_s ref_rss ref_st < <(time_cmd wc -l "${reports[@]}")
  fi
  # The converter's warnings (counted below for doubt) would only fill the terminal here.
  read -r cli_s cli_rss cli_st < <(time_cmd --fresh "$out/QASTOR11.TMP" --fresh "$out/RTF2Qastor11-runs.jsonl" \
    "$cli" --database-folder 'D:\QUALITY\DB1\' --report-folder "$out/" "${reports[@]}" 2>/dev/null)
  rm -f "$out/QASTOR11.TMP" "$out/RTF2Qastor11-runs.jsonl"
  read -r eng_s eng_rss eng_st < <(time_cmd --fresh "$out/ENGINE.TMP" "$bench" engine --import "$out/ENGINE.TMP" \
    --database-folder 'D:\QUALITY\DB1\' "${reports[@]}")
  rm -f "$out/ENGINE.TMP"

  awk -v n="$name" -v b="$bytes" -v c="$count" -v ref="$ref" -v rs="$ref_s" -v cs="$cli_s" \
      -v cr="$cli_rss" -v es="$eng_s" -v er="$eng_rss" 'BEGIN {
    r = b / 1e6 / rs; cli = b / 1e6 / cs; eng = b / 1e6 / es
    printf "%-8s %8.1f %6d | %-3s %9.1f | %9.1f 1/%-5.2f %10.1f %8d | %9.1f %8d\n",
      n, b / 1e6, c, ref, r, cli, r / cli, c / cs, cr, eng, er }'
  if [ "$cli_st" != 0 ] || [ "$eng_st" != 0 ] || [ "$ref_st" != 0 ]; then
    echo "  MISS $name: a run failed ($ref $ref_st, cli $cli_st, engine $eng_st)"
    status=1
  fi
  misses="$(awk -v n="$name" -v c="$count" -v ref="$ref" -v least="$least" -v rs="$ref_s" \
      -v cs="$cli_s" -v cr="$cli_rss" -v er="$eng_rss" 'BEGIN {
    if (cs > rs * least) printf "  MISS %s: CLI slower than 1/%s of %s\n", n, least, ref
    if (n == "small" && c / cs < 10000) printf "  MISS %s: under 10,000 reports/s\n", n
    if (cr >= 8192) printf "  MISS %s: CLI peak RSS not under 8 MiB\n", n
    if (er >= 8192) printf "  MISS %s: engine peak RSS not under 8 MiB\n", n }')"
  if [ "$name" = doubt ]; then
    # However many rows are in doubt, the warnings stay a few lines.
    warned="$("$cli" --database-folder 'D:\QUALITY\DB1\' --report-folder "$out/" "${reports[@]}" 2>&1 >/dev/null | wc -c)"
    rm -f "$out/QASTOR11.TMP" "$out/RTF2Qastor11-runs.jsonl"
    echo "  doubt: $warned bytes of warnings"
    if [ "$warned" -ge 4096 ]; then
      misses="$misses
  MISS doubt: the warnings are not under 4 KiB"
    fi
  fi
  if [ -n "$misses" ]; then
    echo "$misses"
    status=1
  fi
done
exit "$status"
