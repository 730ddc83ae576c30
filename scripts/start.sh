#!/usr/bin/env bash
# Sets up a fresh Debian machine with only what the programs need, builds the two programs
# (no tests, tools or benchmarks) and starts the dialog program; the arguments go to it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --build
cmake --preset start >/dev/null
cmake --build --preset start
exec build/start/ui/RTF2Qastor11 "$@"
