# Helpers the end-to-end runs of the Windows dialog program share, sourced after the script has
# set: wine_run and wine_prefix (how to run a program under wine), desktop (the name of the
# desktop window the programs open on), probe (window_text_probe.exe) and started (the ids of
# the processes close_windows ends).

fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}
run() { "$wine_run" "$wine_prefix" "$@"; }
on_desktop() { run explorer "/desktop=$desktop,1024x768" "$@"; }
# The window's id once it is shown (xdotool waits for it, this bounds the wait): a window that
# exists but is not mapped yet cannot take the focus.
window() { timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
# Gives the window the keyboard focus and waits until it has it. Just after a window is shown,
# the X server may still refuse the focus (BadMatch) or never confirm it, so each attempt is
# bounded and made again, and a window that never takes the focus fails the test instead of
# leaving the keys to whichever window has it.
focus() {
  tries=0
  until timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 10 ] || fail "window $1 did not take the keyboard focus"
    sleep 0.2
  done
}
gone() {
  tries=0
  while xdotool search --name "^$1\$" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 300 ] || fail "window \"$1\" did not close"
    sleep 0.1
  done
}
keys() { xdotool key --clearmodifiers --delay 60 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 20 "$1"; }
# The text of a control of the window "<caption>", read inside wine on the same desktop:
#   control_text <caption> <control id> [items]
control_text() { on_desktop "$probe" "$@" | tr -d '\r'; }
# The same, read from a window on wine's own desktop rather than the test's desktop window.
own_desktop_text() { run "$probe" "$@" | tr -d '\r'; }
# The text of the message captioned <caption>: a short one is a message box's (its control
# 65535), a long one, by its list or its lines, is the details box's field (1100):
#   message_text <caption> [own]    with "own", on wine's own desktop
message_text() {
  reader=control_text
  [ "${2:-}" != own ] || reader=own_desktop_text
  if "$reader" "$1" | grep -q '^1100|'; then
    "$reader" "$1" 1100
  else
    "$reader" "$1" 65535
  fi
}
win_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }
# Closes the windows of the captions given by the keys a user would press, then ends the
# processes in started, so that no program of a failed test stays running (and the test
# waiting for it).
close_windows() {
  for caption in "$@"; do
    for id in $(xdotool search --name "^$caption\$" 2>/dev/null); do
      xdotool windowfocus "$id" 2>/dev/null && xdotool key Escape 2>/dev/null || true
      sleep 0.3
    done
  done
  for pid in $started; do
    kill "$pid" 2>/dev/null || true
  done
}
