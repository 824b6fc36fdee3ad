# Sourced by the checks that drive the real program under openbox from the keyboard and the mouse
# (inside xvfb-run); the program tells its state on the standard error when DSTRUCTS_TRACE is set.
# The caller sets work (a folder of its own), log (where the program's output goes) and check
# (its name, for the screenshot of a failure), and then pid, once the program is started.
caption="Работа с динамическими структурами данных"
# Generous: a machine shared by builds can take seconds for a start.
settle_s=30
pid=""; wm=""

stop() {
  for p in $pid $wm; do kill "$p" 2>/dev/null || true; done
  for p in $pid $wm; do wait "$p" 2>/dev/null || true; done
}
trap stop EXIT
fail() {
  echo "FAIL: $*"
  echo "program output:"; cat "$log"
  import -window root "${TMPDIR:-/tmp}/${check}_failed.png" 2>/dev/null || true
  exit 1
}

# A window mapped while openbox is still claiming the screen is lost: the program starts after.
start_openbox() {
  openbox >"$work/openbox.log" 2>&1 &
  wm=$!
  local deadline=$((SECONDS + settle_s))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$wm" 2>/dev/null || fail "openbox ended: $(cat "$work/openbox.log")"
    [ $SECONDS -lt $deadline ] || fail "openbox did not start"
    sleep 0.05
  done
}

# find_window NAME: the visible window of that caption, once it is there; sets found.
find_window() {
  local deadline=$((SECONDS + settle_s))
  found=""
  while [ -z "$found" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    [ $SECONDS -lt $deadline ] || fail "no window \"$1\""
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] || sleep 0.1
  done
}
# await PATTERN: waits for a line of the program's trace matching the extended regular expression.
await() {
  local deadline=$((SECONDS + settle_s))
  until grep -Eq "$1" "$log"; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$1\""
    [ $SECONDS -lt $deadline ] || fail "no \"$1\" in the program's trace"
    sleep 0.1
  done
}
last() { grep -E "$1" "$log" | tail -n 1; }
# focus WINDOW: gives the window the keyboard, as a click on its title would.
focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; sleep 0.3; }
# type_into_dialog TITLE PATH: types the path into the save dialog of that title and accepts it.
type_into_dialog() {
  find_window "$1"
  local dialog=$found
  focus "$dialog"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$2"
  sleep 0.5
  xdotool key Return
}
# save_through_dialog TITLE PATH: the same, and waits for the program to tell it saved there.
save_through_dialog() {
  type_into_dialog "$1" "$2"
  await "^saved $2\$"
}
