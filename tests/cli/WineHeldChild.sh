# Sourced by the wine tests: starts the stop child under wine on a.rtf and b.rtf of a folder,
# its output in out.txt and err.txt of $work, and waits until it holds its run after the first
# report (it creates $work/ready then). Sets pid to the child's, which is wine's own process
# (wine-run.sh execs wine).
#   start_held_child <wine-run.sh> <prefix> <stop_child.exe> <folder of the reports>
start_held_child() {
  "$1" "$2" "$3" "Z:$work/ready" "Z:$4/a.rtf" "Z:$4/b.rtf" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  tries=0
  while [ ! -e "$work/ready" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "the child never reached the moment" >&2
      kill -KILL "$pid" 2>/dev/null || true
      exit 1
    fi
    sleep 0.1
  done
}
