# Sourced by the checks that run the real program in an X server (inside xvfb-run).

# Started under the POSIX locale, Qt writes the window's legacy name (WM_NAME) as Latin-1 text
# holding UTF-8 bytes, and xdotool's search by name never matches the Cyrillic caption. So the
# window is found by the program's pid and its UTF-8 name (_NET_WM_NAME) is compared, and the
# program runs under C.UTF-8 (built into Debian's C library) whatever the caller's locale.
export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM
Caption="Работа с динамическими структурами данных"

# start_accessibility_bus: the accessibility bus of the private D-Bus session, its output in
# $work/bus.log; sets bus. The program asks the session for the bus as it starts: the bus must
# answer first.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  bus=$!
  for _ in $(seq 100); do
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && return 0
    sleep 0.1
  done
}

# start_program LOG DIR COMMAND...: starts COMMAND in DIR with its output in LOG; sets pid.
start_program() {
  local log=$1 dir=$2
  shift 2
  (cd "$dir" && exec "$@") >"$log" 2>&1 &
  pid=$!
}

# wait_window LOG [SECONDS]: waits for the program's window and sets win to its id. A program that
# ends first fails the check at once, with its output; so does one that shows no window in time.
wait_window() {
  local log=$1 deadline=$((SECONDS + ${2:-60})) status=0
  while :; do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -z "$win" ] || break
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || status=$?
      echo "FAIL: the program ended with status $status before it showed a window; its output:"
      cat "$log"
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "FAIL: no window within ${2:-60} s; the program's output:"
      cat "$log"
      return 1
    fi
    sleep 0.2
  done
  local name
  name=$(xdotool getwindowname "$win")
  if [ "$name" != "$Caption" ]; then
    echo "FAIL: the window's caption is \"$name\"; the program's output:"
    cat "$log"
    return 1
  fi
}

stop_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
