#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
if [ -x build/dev/ui/RTF2Qastor11 ]; then
  exec build/dev/ui/RTF2Qastor11 "$@"
else
  exec build/dev/batch/rtf2qastor11-batch "$@"
fi
