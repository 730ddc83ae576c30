#!/usr/bin/env bash
# Benchmark of the command-line converter: against `wc -l` (or `cat`) on the same files, against
# the machine's limit for a conversion (rtf-limit), against an older build, pinned to one core,
# on a folder with a long run log, on 100,000 reports, and under wine.
#
#   bench/run.sh [--data DIR] [--out DIR] [--repeat N] [--quick] [--cases LIST] [--old CLI]
#                [--windows BUILD_DIR] [--log-runs N] [--core N] BUILD_DIR
#
# BUILD_DIR is a configured and built tree (for example build/ci); this script builds nothing.
# Reports are generated once into DIR (default build/bench-data) and reused while their
# parameters stay the same. Every figure comes from N rounds (default 7) in which the programs
# compared run one after another, in turn forwards and backwards; a time is the median of its N
# runs, a ratio the median of the N rounds' ratios, with its spread (the least and the most of
# them) beside it; peak memory is the largest ru_maxrss of the runs.
#
# The import files go to --out (default a folder in /dev/shm when there is one, else DIR): the
# batch run makes its import file durable (fsync) before renaming it into place, and on a disk
# that waits for the device, which would measure the disk rather than the converter. Each run
# starts without the import file of the run before (removed outside the timing), as the first
# run does: replacing it would add the freeing of its pages to every run but the first. The run
# log goes too, so that no run finds its reports converted before by the run before it.
#
# Cases (the default: huge sci mixed small mid oneline doubt onecore longlog windows):
#        huge     one report of 1 GiB (plain rows: five numbers with four decimals)
#        sci      one report of 1 GiB of the scientific kind (tab-separated rows of 6 to 8
#                 numbers, most in exponent form, mantissas of up to 17 digits)
#        mixed    one report of 256 MiB from gen-mixed-reports.py (headings that change,
#                 numbers in every form, exponents, control words among the cells)
#        small    10,000 reports of 2 KiB, measured against `cat` of the same files
#        mid      1,000 reports of 500 KiB
#        oneline  one report of 256 MiB on one single line
#        doubt    one report of 1 GiB in which one row in eight (over a million) cannot be read
#        onecore  the reports of huge, sci and mixed with every program pinned to one core
#                 (taskset -c, core --core, default the last one): the converter against
#                 rtf-limit and against --old
#        longlog  10,000 reports of 2 KiB into a folder whose run log holds --log-runs earlier
#                 runs of 10,000 reports (default 100; 1,000 make a log of about 4 GB), against
#                 the same run into an empty folder
#        windows  one report of 256 MiB through the Windows build of --windows under wine and
#                 through the Linux build; wine's own start (a --version run) taken off
#        many     100,000 reports of 2 KiB in one run (given as their folder): peak memory;
#                 not in the default list, it takes a while
#        instr    instructions per input byte (callgrind, both threads) on a 16 MiB report of
#                 each kind, against --old; not in the default list
# --quick divides every size and count by 16 (a smoke run, not a measurement).
# --old CLI adds an older build of the converter (its rtf2qastor11-batch) to every case it can
# run, interleaved with the converter of BUILD_DIR.
#
# Targets: CLI throughput at least 1/10 of wc -l's for huge, 1/15 for sci, 1/20 for mid and
# oneline; the 2 KiB batch no slower than cat and at least 10,000 reports/s; peak RSS under
# 8 MiB in every case but many; for doubt, the warnings on standard error under 4 KiB; the
# converter's time over rtf-limit's at most 2.0 on plain (huge), 3.0 on scientific (sci) and
# mixed; pinned to one core, at most 1.0 of the old build's; the long log's run within 1.1 of
# the empty folder's, its peak RSS within 8 MiB of it; many under 16 MiB peak RSS; under wine
# within 1.3 of the Linux build; instructions per byte at most the old build's. A missed target
# is printed as MISS; the exit status is 1 then (or when a run failed), 0 when every target is
# met, 2 for a usage error or a missing program.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
data="$root/build/bench-data"
out=""
repeat=7
quick=0
cases="huge sci mixed small mid oneline doubt onecore longlog windows"
build=""
old=""
windows=""
log_runs=100
core=""

while [ $# -gt 0 ]; do
  case "$1" in
    --data) data="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --quick) quick=1; shift ;;
    --cases) cases="$2"; shift 2 ;;
    --old) old="$2"; shift 2 ;;
    --windows) windows="$2"; shift 2 ;;
    --log-runs) log_runs="$2"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    -h|--help) sed -n '2,57p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    *) build="$1"; shift ;;
  esac
done
if [ -z "$build" ]; then
  echo "usage: bench/run.sh [--data DIR] [--out DIR] [--repeat N] [--quick] [--cases LIST] [--old CLI]" >&2
  echo "                    [--windows BUILD_DIR] [--log-runs N] [--core N] BUILD_DIR" >&2
  exit 2
fi
build="$(cd "$build" && pwd)"
mkdir -p "$data"
data="$(cd "$data" && pwd)"
if [ -n "$old" ]; then
  [ -x "$old" ] || { echo "run.sh: the old build $old is no program" >&2; exit 2; }
  old="$(cd "$(dirname "$old")" && pwd)/$(basename "$old")"
fi

find_exe() {
  local path
  path="$(find "$1" -type f -name "$2" -perm -u+x 2>/dev/null | head -n 1)"
  if [ -z "$path" ]; then
    echo "run.sh: $2 not found under $1: build the tree first" >&2
    exit 2
  fi
  echo "$path"
}
cli="$(find_exe "$build" rtf2qastor11-batch)"
gen="$(find_exe "$build" rtf-genreports)"
bench="$(find_exe "$build" rtf-bench)"
limit="$(find_exe "$build" rtf-limit)"

wine_prefix=""
cleanup() {
  if [ -n "$wine_prefix" ]; then
    sh "$root/cmake/wine-run.sh" "$wine_prefix" --stop || true
  fi
  if [ -n "${out_made:-}" ]; then
    rm -rf "$out"
  fi
}
trap cleanup EXIT
if [ -z "$out" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    out="/dev/shm/rtf-bench-$$"
    out_made=1
  else
    out="$data/out"
  fi
fi
mkdir -p "$out"
echo "import files written to $out" >&2

div=1
[ "$quick" = 1 ] && div=16
if [ -z "$core" ]; then
  core=$(($(nproc) - 1))
fi
pin=()
if command -v taskset >/dev/null 2>&1; then
  pin=(taskset -c "$core")
fi

# data set -> count size one-line kind (kind mixed: gen-mixed-reports.py)
params() {
  case "$1" in
    huge) echo "1 $((1073741824 / div)) 0 plain" ;;
    sci) echo "1 $((1073741824 / div)) 0 scientific" ;;
    mixed) echo "1 $((268435456 / div)) 0 mixed" ;;
    small) echo "$((10000 / div)) 2048 0 plain" ;;
    mid) echo "$((1000 / div)) $((512000 / div)) 0 plain" ;;
    oneline) echo "1 $((268435456 / div)) 1 plain" ;;
    doubt) echo "1 $((1073741824 / div)) 0 doubtful" ;;
    win) echo "1 $((268435456 / div)) 0 plain" ;;
    many) echo "$((100000 / div)) 2048 0 plain" ;;
    instr-plain) echo "1 $((16777216 / div)) 0 plain" ;;
    instr-sci) echo "1 $((16777216 / div)) 0 scientific" ;;
    instr-mixed) echo "1 $((16777216 / div)) 0 mixed" ;;
    *) echo "run.sh: unknown data set $1" >&2; exit 2 ;;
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
  echo "generating $name: $count report(s) of $size bytes" >&2
  if [ "$kind" = mixed ]; then
    python3 "$root/bench/gen-mixed-reports.py" --out "$dir" --count "$count" --size "$size" --seed 3
  else
    local extra=()
    [ "$oneline" = 1 ] && extra=(--one-line)
    "$gen" --out "$dir" --count "$count" --size "$size" --seed 20240601 --kind "$kind" "${extra[@]}"
  fi
  echo "$p" >"$dir/.params"
}

# The reports of a data set, generated when missing, into the page cache: sets reports, count,
# bytes.
load() {
  generate "$1"
  reports=("$data/$1"/*.rtf)
  count=${#reports[@]}
  bytes=$(cat "${reports[@]}" | wc -c)
}

# Every timed run of a case goes into one file, a line "round label seconds maxrss_kib status".
times="$out/.times"
round=0

# run_once LABEL [--fresh PATH]... -- CMD...: one timed run of CMD (standard output discarded,
# standard error too: the converter's warnings would only fill the terminal). With --fresh,
# PATH is removed before the run, outside the timing.
run_once() {
  local label="$1" line
  shift
  line="$("$bench" time --repeat 1 "$@" 2>/dev/null)" || line="seconds=0 maxrss_kib=0 status=255"
  echo "$round $label $line" | sed -E 's/seconds=([^ ]*) maxrss_kib=([^ ]*) status=([^ ]*)/\1 \2 \3/' >>"$times"
}

# rounds STEP...: N rounds of the step functions, forwards in even rounds and backwards in odd
# ones, so that neither side always runs first (after the other's page-cache and heat).
rounds() {
  local steps=("$@") j
  : >"$times"
  for ((round = 0; round < repeat; round++)); do
    if ((round % 2 == 0)); then
      for ((j = 0; j < ${#steps[@]}; j++)); do "${steps[j]}"; done
    else
      for ((j = ${#steps[@]} - 1; j >= 0; j--)); do "${steps[j]}"; done
    fi
  done
}

# med LABEL, rss LABEL, st LABEL: a label's median seconds, largest peak RSS (KiB), first
# non-zero exit status.
med() {
  awk -v l="$1" '$2 == l { v[n++] = $3 } END {
    if (n == 0) { print 0; exit }
    for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    printf "%.6f\n", n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2 }' "$times"
}
rss() { awk -v l="$1" '$2 == l && $4 > m { m = $4 } END { print m + 0 }' "$times"; }
st() { awk -v l="$1" '$2 == l && $5 != 0 && s == 0 { s = $5 } END { print s + 0 }' "$times"; }

# ratio A B [C]: "median least most" of (A - C) / B over the rounds.
ratio() {
  awk -v a="$1" -v b="$2" -v c="${3:-}" '
    $2 == a { ta[$1] = $3 } $2 == b { tb[$1] = $3 } $2 == c { tc[$1] = $3 }
    END {
      for (r in ta) if ((r in tb) && tb[r] > 0) v[n++] = (ta[r] - (c == "" ? 0 : tc[r])) / tb[r]
      if (n == 0) { print "0 0 0"; exit }
      for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      printf "%.3f %.3f %.3f\n", n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v[0], v[n - 1] }' "$times"
}

status=0
miss() {
  echo "  MISS $*"
  status=1
}
# check_ratio WHAT A B [C] MOST: prints the ratio and its spread, MISS when its median is over
# MOST (no target when MOST is -).
check_ratio() {
  local what="$1" a="$2" b="$3" c="" most m lo hi
  if [ $# = 5 ]; then c="$4"; most="$5"; else most="$4"; fi
  read -r m lo hi < <(ratio "$a" "$b" "$c")
  if [ "$most" = - ]; then
    printf '  %-34s %6.2fx (%.2f-%.2f)\n' "$what:" "$m" "$lo" "$hi"
  else
    printf '  %-34s %6.2fx (%.2f-%.2f)  target at most %s\n' "$what:" "$m" "$lo" "$hi" "$most"
    if awk -v m="$m" -v t="$most" 'BEGIN { exit !(m > t) }'; then
      miss "$case_name: $what is over $most"
    fi
  fi
}
# failed LABEL...: MISS for every label whose runs did not all end with status 0.
failed() {
  local label s
  for label in "$@"; do
    s="$(st "$label")"
    if [ "$s" != 0 ]; then
      miss "$case_name: a run failed ($label: status $s)"
    fi
  done
}

db='D:\QUALITY\DB1\'
mkdir -p "$out/new" "$out/old" "$out/limit" "$out/eng"
# The steps of the rounds, over the reports of the case at hand.
step_wc() { run_once ref -- wc -l "${reports[@]}"; }
step_cat() { run_once ref -- cat "${reports[@]}"; }
# One converter's run under NAME (new or old) into its own folder, pinned with --pinned:
#   converter [--pinned] NAME CLI REPORT...
converter() {
  local launch=()
  if [ "$1" = --pinned ]; then
    launch=("${pin[@]}")
    shift
  fi
  local name="$1" exe="$2"
  shift 2
  run_once "$name" --fresh "$out/$name/QASTOR11.TMP" --fresh "$out/$name/RTF2Qastor11-runs.jsonl" -- \
    "${launch[@]}" "$exe" --database-folder "$db" --report-folder "$out/$name/" "$@"
}
step_new() { converter new "$cli" "${reports[@]}"; }
step_old() { converter old "$old" "${reports[@]}"; }
step_eng() {
  run_once eng --fresh "$out/eng/ENGINE.TMP" -- "$bench" engine --import "$out/eng/ENGINE.TMP" \
    --database-folder "$db" "${reports[@]}"
}
step_limit() { run_once limit --fresh "$out/limit/QASTOR11.TMP" -- "$limit" "${reports[0]}" "$out/limit/QASTOR11.TMP" "$import_bytes"; }
step_pin_new() { converter --pinned new "$cli" "${reports[@]}"; }
step_pin_old() { converter --pinned old "$old" "${reports[@]}"; }
step_pin_limit() {
  run_once limit --fresh "$out/limit/QASTOR11.TMP" -- \
    "${pin[@]}" "$limit" "${reports[0]}" "$out/limit/QASTOR11.TMP" "$import_bytes"
}

# The size of the import file the converter writes of the case's reports (one untimed run,
# which also brings the reports and the program into the page cache).
measure_import() {
  rm -f "$out/new/QASTOR11.TMP" "$out/new/RTF2Qastor11-runs.jsonl"
  "$cli" --database-folder "$db" --report-folder "$out/new/" "${reports[@]}" >/dev/null 2>&1 || true
  import_bytes=$(stat -c %s "$out/new/QASTOR11.TMP" 2>/dev/null || echo 0)
  rm -f "$out/new/QASTOR11.TMP" "$out/new/RTF2Qastor11-runs.jsonl"
}

header_printed=0
table_header() {
  if [ "$header_printed" = 0 ]; then
    printf '%-8s %8s %6s | %-3s %9s | %9s %7s %10s %8s | %9s %8s\n' \
      case MB reports ref "ref MB/s" "cli MB/s" "ratio" "reports/s" "RSS KiB" "eng MB/s" "RSS KiB"
    header_printed=1
  fi
}

# The cases of the throughput table: huge sci mixed small mid oneline doubt.
throughput_case() {
  local ref least steps
  case "$case_name" in
    huge|doubt) ref=wc least=10 ;;
    sci) ref=wc least=15 ;;
    mixed) ref=wc least=- ;;
    small) ref=cat least=1 ;;
    *) ref=wc least=20 ;;
  esac
  load "$case_name"
  steps=("step_$ref" step_new step_eng)
  [ -n "$old" ] && steps+=(step_old)
  local most_limit=""
  case "$case_name" in
    huge) most_limit=2.0 ;;
    sci|mixed) most_limit=3.0 ;;
  esac
  if [ -n "$most_limit" ]; then
    measure_import
    steps+=(step_limit)
  fi
  rounds "${steps[@]}"
  local ref_s cli_s eng_s
  ref_s="$(med ref)" cli_s="$(med new)" eng_s="$(med eng)"
  table_header
  awk -v n="$case_name" -v b="$bytes" -v c="$count" -v ref="$ref" -v rs="$ref_s" -v cs="$cli_s" \
      -v cr="$(rss new)" -v es="$eng_s" -v er="$(rss eng)" 'BEGIN {
    r = b / 1e6 / rs; cli = b / 1e6 / cs; eng = b / 1e6 / es
    printf "%-8s %8.1f %6d | %-3s %9.1f | %9.1f 1/%-5.2f %10.1f %8d | %9.1f %8d\n",
      n, b / 1e6, c, ref, r, cli, r / cli, c / cs, cr, eng, er }'
  failed ref new eng
  check_ratio "cli time / $ref time" new ref "$least"
  if [ -n "$most_limit" ]; then
    failed limit
    check_ratio "cli time / rtf-limit time" new limit "$most_limit"
  fi
  if [ -n "$old" ]; then
    if [ "$(st old)" != 0 ]; then
      echo "  old build: a run ended with status $(st old); not compared"
    else
      awk -v b="$bytes" -v os="$(med old)" -v orss="$(rss old)" \
        'BEGIN { printf "  old build: %.1f MB/s, %d KiB peak RSS\n", b / 1e6 / os, orss }'
      check_ratio "cli time / old build's" new old -
    fi
  fi
  if awk -v c="$count" -v cs="$cli_s" 'BEGIN { exit !(c / cs < 10000) }' && [ "$case_name" = small ]; then
    miss "$case_name: under 10,000 reports/s"
  fi
  [ "$(rss new)" -ge 8192 ] && miss "$case_name: CLI peak RSS not under 8 MiB"
  [ "$(rss eng)" -ge 8192 ] && miss "$case_name: engine peak RSS not under 8 MiB"
  if [ "$case_name" = doubt ]; then
    # However many rows are in doubt, the warnings stay a few lines.
    local warned
    warned="$("$cli" --database-folder "$db" --report-folder "$out/new/" "${reports[@]}" 2>&1 >/dev/null | wc -c)"
    rm -f "$out/new/QASTOR11.TMP" "$out/new/RTF2Qastor11-runs.jsonl"
    echo "  doubt: $warned bytes of warnings"
    [ "$warned" -ge 4096 ] && miss "doubt: the warnings are not under 4 KiB"
  fi
  return 0
}

# Every program pinned to the one core: the converter against rtf-limit and the old build.
onecore_case() {
  if [ ${#pin[@]} = 0 ]; then
    echo "onecore: taskset is not there; the programs run unpinned"
  else
    echo "onecore: every program pinned to core $core"
  fi
  local set kind steps
  for set in huge sci mixed; do
    case "$set" in huge) kind=plain ;; sci) kind=scientific ;; *) kind=mixed ;; esac
    load "$set"
    measure_import
    steps=(step_pin_new step_pin_limit)
    [ -n "$old" ] && steps+=(step_pin_old)
    rounds "${steps[@]}"
    awk -v k="$kind" -v b="$bytes" -v cs="$(med new)" -v ls="$(med limit)" \
      'BEGIN { printf "  %-10s %6.1f MB: cli %.1f MB/s, rtf-limit %.1f MB/s\n", k, b / 1e6, b / 1e6 / cs, b / 1e6 / ls }'
    failed new limit
    check_ratio "$kind, cli / rtf-limit" new limit -
    if [ -n "$old" ]; then
      if [ "$(st old)" != 0 ]; then
        echo "  $kind: the old build ended with status $(st old); not compared"
      else
        check_ratio "$kind, cli / old build" new old 1.0
      fi
    fi
  done
}

# The long log: made once by real runs of the converter, each of its own 10,000 reports, into
# DIR/longlog-N; each use copies it into the output folder, where a few runs of one report let
# the converter build the digest index beside it (the index names the log's file, which the copy
# is not), and then every timed run starts from that log and that index: the log cut back to
# its length, the index put back as it was.
longlog_case() {
  local runs=$((log_runs / div)) per=$((10000 / div))
  [ "$runs" -lt 2 ] && runs=2
  local dir="$data/longlog-$runs" p="$runs $per 2048"
  if ! [ -f "$dir/.params" ] || [ "$(cat "$dir/.params")" != "$p" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    echo "generating a run log of $runs runs of $per reports" >&2
    local scratch="$out/loggen" r
    mkdir -p "$scratch/reports" "$scratch/folder"
    for ((r = 0; r < runs; r++)); do
      rm -rf "$scratch/reports"
      mkdir -p "$scratch/reports"
      "$gen" --out "$scratch/reports" --count "$per" --size 2048 --seed $((7000 + r)) --kind plain >/dev/null
      rm -f "$scratch/folder"/QASTOR11.TMP*
      "$cli" --database-folder "$db" --report-folder "$scratch/folder/" "$scratch/reports"/*.rtf \
        >/dev/null 2>&1 || { echo "run.sh: a run that makes the long log failed" >&2; exit 2; }
    done
    cp "$scratch/folder/RTF2Qastor11-runs.jsonl" "$dir/"
    rm -rf "$scratch"
    mkdir -p "$dir/warm"
    "$gen" --out "$dir/warm" --count 1 --size 2048 --seed 6999 --kind plain >/dev/null
    echo "$p" >"$dir/.params"
  fi
  generate small
  if [ "$(params small)" != "$per 2048 0 plain" ]; then
    echo "run.sh: the small reports are not the long log's run" >&2
    exit 2
  fi
  reports=("$data/small"/*.rtf)
  count=${#reports[@]}
  bytes=$(cat "${reports[@]}" | wc -c)

  long="$out/long"
  rm -rf "$long"
  mkdir -p "$long"
  cp "$dir/RTF2Qastor11-runs.jsonl" "$long/"
  # Runs of one report, untimed, until the index covers the log (it grows no further).
  local before="" now w
  for ((w = 0; w < 100; w++)); do
    rm -f "$long"/QASTOR11.TMP*
    "$cli" --database-folder "$db" --report-folder "$long/" "$dir/warm"/*.rtf >/dev/null 2>&1 || true
    now="$(stat -c %s "$long/RTF2Qastor11-runs.index" 2>/dev/null || echo none)"
    [ "$now" = "$before" ] && break
    before="$now"
  done
  echo "longlog: the index beside the copied log made by $((w + 1)) runs of one report" >&2
  long_size=$(stat -c %s "$long/RTF2Qastor11-runs.jsonl")
  if [ -f "$long/RTF2Qastor11-runs.index" ]; then
    cp "$long/RTF2Qastor11-runs.index" "$out/long.index"
  else
    rm -f "$out/long.index"
  fi
  rm -f "$long"/QASTOR11.TMP*
  mkdir -p "$out/empty"
  rounds step_empty step_long
  printf 'longlog: %d reports (%.1f MB) into a folder whose log holds %d runs (%.0f MB, index %s bytes)\n' \
    "$count" "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')" "$runs" \
    "$(awk -v b="$long_size" 'BEGIN { print b / 1e6 }')" "$(stat -c %s "$out/long.index" 2>/dev/null || echo none)"
  awk -v e="$(med empty)" -v l="$(med long)" -v er="$(rss empty)" -v lr="$(rss long)" 'BEGIN {
    printf "  empty folder %.3f s, %d KiB peak RSS; long log %.3f s, %d KiB peak RSS\n", e, er, l, lr }'
  failed empty long
  check_ratio "long log / empty folder" long empty 1.1
  if [ $(($(rss long) - $(rss empty))) -gt 8192 ]; then
    miss "longlog: peak RSS more than 8 MiB over the empty folder's"
  fi
}
step_empty() {
  run_once empty --fresh "$out/empty/QASTOR11.TMP" --fresh "$out/empty/RTF2Qastor11-runs.jsonl" -- \
    "$cli" --database-folder "$db" --report-folder "$out/empty/" "${reports[@]}"
}
step_long() {
  # The log and its index as every timed run finds them; the converter appends to the log and
  # may extend, merge or replace the index.
  truncate -s "$long_size" "$long/RTF2Qastor11-runs.jsonl"
  rm -f "$long/RTF2Qastor11-runs.index.new" "$long"/QASTOR11.TMP* "$long"/*.part
  if [ -f "$out/long.index" ]; then
    cp "$out/long.index" "$long/RTF2Qastor11-runs.index"
  else
    rm -f "$long/RTF2Qastor11-runs.index"
  fi
  run_once long -- "$cli" --database-folder "$db" --report-folder "$long/" "${reports[@]}"
}

# 100,000 reports in one run, given as their folder: peak memory.
many_case() {
  generate many
  count=$(find "$data/many" -name '*.rtf' | wc -l)
  local folder="$data/many"
  step_many_new() { converter new "$cli" "$folder"; }
  step_many_old() { converter old "$old" "$folder"; }
  local steps=(step_many_new)
  [ -n "$old" ] && steps+=(step_many_old)
  rounds "${steps[@]}"
  awk -v c="$count" -v s="$(med new)" -v r="$(rss new)" 'BEGIN {
    printf "many: %d reports in one run: %.2f s (%.0f reports/s), %d KiB peak RSS (%.0f B a report)\n", c, s, c / s, r, r * 1024 / c }'
  failed new
  if [ -n "$old" ]; then
    awk -v c="$count" -v s="$(med old)" -v r="$(rss old)" -v st="$(st old)" 'BEGIN {
      printf "  old build: %.2f s, %d KiB peak RSS%s\n", s, r, st != 0 ? " (a run ended with status " st ")" : "" }'
  fi
  [ "$(rss new)" -ge 16384 ] && miss "many: peak RSS not under 16 MiB"
  return 0
}

# The Windows build under wine, in a wine prefix of the benchmark's own, against the Linux build
# on the same report; each round also times wine's start (--version), which is taken off.
windows_case() {
  if [ -z "$windows" ]; then
    echo "windows: no --windows BUILD_DIR given; not measured"
    return
  fi
  if ! command -v wine >/dev/null 2>&1; then
    echo "windows: wine is not there; not measured"
    return
  fi
  exe="$(find_exe "$windows" rtf2qastor11-batch.exe)"
  if [ -z "$wine_prefix" ]; then
    wine_prefix="$data/wineprefix"
    sh "$root/cmake/wine-run.sh" "$wine_prefix" --start
  fi
  load win
  mkdir -p "$out/wine"
  rounds step_new step_wine step_wine_start
  awk -v b="$bytes" -v l="$(med new)" -v w="$(med wine)" -v s="$(med winestart)" 'BEGIN {
    printf "windows: one report of %.1f MB: Linux %.3f s, wine %.3f s, wine'"'"'s start %.3f s\n", b / 1e6, l, w, s }'
  failed new wine winestart
  check_ratio "wine (start off) / Linux" wine new winestart 1.3
}
step_wine() {
  run_once wine --fresh "$out/wine/QASTOR11.TMP" --fresh "$out/wine/RTF2Qastor11-runs.jsonl" -- \
    sh "$root/cmake/wine-run.sh" "$wine_prefix" "$exe" --database-folder "$db" --report-folder "$out/wine/" "${reports[@]}"
}
step_wine_start() { run_once winestart -- sh "$root/cmake/wine-run.sh" "$wine_prefix" "$exe" --version; }

# Instructions per input byte under callgrind (all threads counted together), new and old.
instr_case() {
  if ! command -v valgrind >/dev/null 2>&1; then
    echo "instr: valgrind is not there; not measured"
    return
  fi
  local set kind n o
  echo "instr: instructions per input byte (callgrind)"
  for set in instr-plain instr-sci instr-mixed; do
    kind="${set#instr-}"
    load "$set"
    n="$(count_instr "$cli")"
    o=""
    [ -n "$old" ] && o="$(count_instr "$old")"
    awk -v k="$kind" -v b="$bytes" -v n="$n" -v o="$o" 'BEGIN {
      printf "  %-6s %6.1f MB: %.2f", k, b / 1e6, n / b
      if (o != "") printf ", old build %.2f", o / b
      printf "\n" }'
    if [ -n "$o" ] && [ "$n" -gt "$o" ]; then
      miss "instr: $kind takes more instructions than the old build's"
    fi
  done
}
count_instr() {
  local file="$out/callgrind.out"
  rm -f "$out/new/QASTOR11.TMP" "$out/new/RTF2Qastor11-runs.jsonl" "$file"
  valgrind --tool=callgrind --callgrind-out-file="$file" "$1" --database-folder "$db" \
    --report-folder "$out/new/" "${reports[@]}" >/dev/null 2>&1 || true
  rm -f "$out/new/QASTOR11.TMP" "$out/new/RTF2Qastor11-runs.jsonl"
  awk '/^(summary|totals):/ { print $2; exit }' "$file" 2>/dev/null || echo 0
}

for case_name in $cases; do
  case "$case_name" in
    huge|sci|mixed|small|mid|oneline|doubt) throughput_case ;;
    onecore) onecore_case ;;
    longlog) longlog_case ;;
    many) many_case ;;
    windows) windows_case ;;
    instr) instr_case ;;
    *) echo "run.sh: unknown case $case_name" >&2; exit 2 ;;
  esac
done
exit "$status"
