#!/usr/bin/env bash
# Starts the real program under a window manager that frames it and checks that the window's
# outer size, frame included, is the form's 387 × 299: the client area gets what the frame leaves.
# usage: framed_window.sh <program> <folder holding the logo clip>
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
openbox >/dev/null 2>&1 &
sleep 1
start_program "$work/program.log" "$clipdir" "$program"
trap stop_program EXIT
wait_window "$work/program.log"
sleep 4
read -r w h < <(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
read -r l r t b < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer_w=$((w + l + r))
outer_h=$((h + t + b))
echo "client ${w}x${h}, frame $l $r $t $b, outer ${outer_w}x${outer_h}"
[ $((t + b)) -gt 0 ] || { echo "FAIL: the window manager drew no frame"; exit 1; }
[ "$outer_w" = 387 ] && [ "$outer_h" = 299 ] || { echo "FAIL: outer size is not 387x299"; exit 1; }
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$program" "$clipdir" "$work" \
  "$(cd "$(dirname "$0")" && pwd)/window_session.sh"
