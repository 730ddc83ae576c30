#!/bin/sh
# A virtual X display for the tests of the Windows dialogs, which wine can only create on a
# display:
#   xvfb.sh start <state folder> <wine-run.sh> <prefix>
#       starts Xvfb on a free display (its name goes to <state folder>/display, its process id
#       to .../pid) and restarts the prefix's wine server on it: wine's desktop process takes
#       its display when it starts, and without one no program of the prefix can make a window
#   xvfb.sh stop <state folder>    stops Xvfb
set -eu
command=$1
state=$2
case "$command" in
  start)
    mkdir -p "$state"
    if [ -f "$state/pid" ]; then
      kill "$(cat "$state/pid")" 2>/dev/null || true
    fi
    rm -f "$state/display" "$state/pid" "$state/fd"
    # Xvfb writes the display number it took to descriptor 3 once it accepts connections.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$state/fd" >/dev/null 2>&1 &
    echo $! >"$state/pid"
    tries=0
    while [ ! -s "$state/fd" ]; do
      tries=$((tries + 1))
      if [ "$tries" -gt 100 ]; then
        echo "Xvfb did not start" >&2
        exit 1
      fi
      sleep 0.1
    done
    printf ':%s\n' "$(tr -d '\n' <"$state/fd")" >"$state/display"
    DISPLAY=$(cat "$state/display")
    export DISPLAY
    shift 2
    "$@" --stop
    "$@" --start
    ;;
  stop)
    if [ -f "$state/pid" ]; then
      kill "$(cat "$state/pid")" 2>/dev/null || true
      rm -f "$state/pid" "$state/display" "$state/fd"
    fi
    ;;
  *)
    echo "usage: xvfb.sh start|stop <state folder>" >&2
    exit 2
    ;;
esac
