#!/usr/bin/env bash
# Builds the libFuzzer target of the engine with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and fuzzes it for a bounded time.
#
#   fuzz/run.sh [SECONDS]      default 60; the build goes to build/fuzz
#
# Seeds: fuzz/corpus/, examples/*.rtf and fuzz/regressions/. New inputs that widen coverage
# stay in build/fuzz/corpus (not committed). An input that makes the target fail is written to
# build/fuzz/artifacts/; keep it in fuzz/regressions/ once the fault is fixed, and the normal
# test run (fuzz_replay_tests) replays it from then on. Exit status: 0 when no failure was found.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build/fuzz"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRTF_FUZZ=ON -DRTF_SANITIZE=ON -DRTF_BUILD_UI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target convert_fuzz

corpus="$build/corpus"
artifacts="$build/artifacts"
work="$build/tmp"
mkdir -p "$corpus" "$artifacts" "$work"
rm -rf "${work:?}"/*
seeds=("$root/fuzz/corpus" "$root/fuzz/regressions")
[ -d "$root/examples" ] && seeds+=("$root/examples")

# Replay the kept failures first: a fault that came back is found at once.
regressions=()
for f in "$root"/fuzz/regressions/*; do
  [ -f "$f" ] && [ "$(basename "$f")" != README ] && regressions+=("$f")
done
if [ "${#regressions[@]}" -gt 0 ]; then
  TMPDIR="$work" "$build/fuzz/convert_fuzz" "${regressions[@]}"
fi

status=0
TMPDIR="$work" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "$build/fuzz/convert_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -dict="$root/fuzz/convert.dict" -print_final_stats=1 -artifact_prefix="$artifacts/" \
  "$corpus" "${seeds[@]}" || status=$?
rm -rf "$work"
if [ "$status" -ne 0 ]; then
  echo "fuzz/run.sh: the fuzz target failed; the input is in $artifacts/" >&2
fi
exit "$status"
