#!/usr/bin/env bash
# clang-tidy over the product's sources (.clang-tidy says which checks), with the compile
# commands of a configured build (default build/ci); fails on any finding. The Windows-only
# files are left out: clang-tidy cannot read the mingw-w64 headers of the cross build.
#   scripts/tidy.sh [BUILD_DIR] [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
shift || true
[ -f "$build/compile_commands.json" ] || { echo "tidy.sh: no $build/compile_commands.json; configure that build first" >&2; exit 2; }
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  # Found by name, not by git: a CI machine may have the tree without git.
  mapfile -t files < <(find convert codec platform runlog batch preview cli settings dialog ui/qt res \
    -maxdepth 1 -name '*.cpp' ! -name '*-win32.cpp' | sort)
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 8 -P "$(nproc)" clang-tidy -p "$build" --quiet 2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
