#!/usr/bin/env bash
# The real program read through AT-SPI, as a screen reader reads it: on a private D-Bus session
# with its own accessibility bus, in an X server, with Qt's accessibility on from the start.
# usage: accessibility.sh <program> <folder holding the logo clip> <exercise_answer>
set -euo pipefail
program=$1
clipdir=$2
answer=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
program=$1; clipdir=$2; work=$3; here=$4; answer=$5
source "$here/window_session.sh"
start_accessibility_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The language the check chooses is remembered here, not in the user's settings.
export XDG_CONFIG_HOME="$work/config"
start_program "$work/program.log" "$clipdir" "$program"
trap 'stop_program; kill $bus 2>/dev/null || true' EXIT
wait_window "$work/program.log"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
/usr/bin/python3 "$here/atspi_check.py" "$answer"
INSIDE
chmod +x "$work/inside.sh"
dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$program" "$clipdir" "$work" "$here" "$answer"
