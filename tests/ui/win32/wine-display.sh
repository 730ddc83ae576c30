#!/bin/sh
# Runs a Windows program under wine on the tests' virtual display:
#   wine-display.sh <state folder of xvfb.sh> <wine-run.sh> <prefix> <program.exe> [arguments...]
# Without a started display (listing a suite's cases at build time) the program runs without one.
set -eu
state=$1
shift
if [ -s "$state/display" ]; then
  DISPLAY=$(cat "$state/display")
  export DISPLAY
fi
exec "$@"
