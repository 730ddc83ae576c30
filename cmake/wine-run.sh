#!/bin/sh
# Runs a Windows program under wine in the build's own wine prefix:
#   wine-run.sh <prefix> <program.exe> [arguments...]
#   wine-run.sh <prefix> --start    creates the prefix, starts a persistent wine server
#   wine-run.sh <prefix> --stop     stops that server
# The prefix is created on first use (under a lock, as several tests may start at once),
# with wine's first-start messages discarded so that they never reach a test's output.
set -eu
prefix=$1
shift
# wine wants an absolute prefix.
case "$prefix" in
  /*) ;;
  *) prefix="$PWD/$prefix" ;;
esac

export WINEPREFIX="$prefix"
# Quiet, unless a test asks for a trace of its own (RTF_WINEDEBUG=+file).
export WINEDEBUG="${RTF_WINEDEBUG:--all}"
# Components no test needs: the .NET and HTML runtimes wine would offer to install.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Without a UTF-8 locale wine cannot pass names in the ANSI code page.
export LC_ALL=C.UTF-8

ensure_prefix() {
  if [ ! -f "$prefix/.rtf-ready" ]; then
    mkdir -p "$prefix"
    flock "$prefix/.rtf-lock" sh -c '
      if [ ! -f "$WINEPREFIX/.rtf-ready" ]; then
        wine cmd /c exit >/dev/null 2>&1 || { echo "wine could not create $WINEPREFIX" >&2; exit 1; }
        touch "$WINEPREFIX/.rtf-ready"
      fi'
  fi
}

case "${1:-}" in
  --start)
    mkdir -p "$prefix"
    # Persistent until --stop; the timeout only ends a server that an interrupted run left.
    # A server still running from an earlier use cannot be made persistent: it is replaced.
    # The server outlives this script: it keeps none of its standard streams.
    if ! wineserver -p600 </dev/null >/dev/null 2>&1; then
      wineserver -k 2>/dev/null || true
      wineserver -w 2>/dev/null || true
      wineserver -p600 </dev/null >/dev/null 2>&1
    fi
    ensure_prefix
    wine cmd /c exit >/dev/null 2>&1
    ;;
  --stop)
    wineserver -k 2>/dev/null || true
    ;;
  *)
    ensure_prefix
    exec wine "$@"
    ;;
esac
