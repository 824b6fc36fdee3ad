#!/usr/bin/env bash
# Starts the real program in a real X server (no window manager), clicks "Добавить" where the
# button stands, and checks pixels and sizes that the window must have.
# usage: real_window.sh <program> <folder holding the logo clip>
set -euo pipefail
program=$1
clipdir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
program=$1; clipdir=$2; work=$3
source "$4"
fail() { echo "FAIL: $*"; [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/real_window_failed.png"; exit 1; }
pixel() { convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }

start_program "$work/program.log" "$clipdir" "$program"
trap stop_program EXIT
wait_window "$work/program.log"
sleep 1
read -r w h < <(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$w" = 387 ] && [ "$h" = 299 ] || fail "window is ${w}x${h}, not 387x299"

# "Добавить": GroupBox1 at (2, 45), the button at (10, 20) inside it, 68 × 21.
xdotool mousemove --window "$win" 46 75 click 1
sleep 1
import -window "$win" "$work/shot.png"

# The chain picture: imgStk in ScrollBox1 at (5, 69) in GroupBox1; the background far right,
# and the fill of the single (top) box left of its text (the box spans x 20 … 45, y 10 … 42).
background=$(pixel 300 150)
[ "$background" = "160,250,200" ] || fail "chain background is $background"
box=$(pixel 35 140)
[ "$box" = "230,100,80" ] || fail "top box fill is $box"
echo "window ${w}x${h}, background $background, top box $box"
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$program" "$clipdir" "$work" \
  "$(cd "$(dirname "$0")" && pwd)/window_session.sh"
