#!/usr/bin/env bash
# Sets up a fresh Debian machine with only what the programs need, builds the two programs
# (no tests, tools or benchmarks) and starts the dialog program; the arguments go to it.
#
#   scripts/start.sh [REPORT...]   build, then start the dialog (it needs a graphical session)
#   scripts/start.sh --no-start    build only, as on a machine without a display
set -euo pipefail
cd "$(dirname "$0")/.."
start=yes
if [ "${1:-}" = "--no-start" ]; then
  start=no
  shift
fi
scripts/setup-debian.sh --build
cmake --preset start >/dev/null
cmake --build --preset start
if [ "$start" = no ]; then
  echo "Built build/start/ui/RTF2Qastor11 and build/start/cli/rtf2qastor11-batch."
  exit 0
fi
exec build/start/ui/RTF2Qastor11 "$@"
