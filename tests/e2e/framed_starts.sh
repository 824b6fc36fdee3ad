#!/usr/bin/env bash
# Starts the real program under openbox many times in a row: with openbox started just before it,
# with openbox already running, and on a machine kept busy by spinning processes. Every start must
# settle at the outer size 387 × 299, frame included, with its outer frame centred on the screen's
# work area, and at 387 × 548 after a switch to the system of stacks; under the lower group box
# the screenshot shows only the band the height rule leaves, not a blank one. Then the window is
# maximised, switched to the system of stacks and restored: it comes back where it was, 387 × 548.
# usage: framed_starts.sh <program> <folder holding the logo clip>
set -euo pipefail
export LC_ALL=C.UTF-8
program=$1
clipdir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
program=$1; clipdir=$2; work=$3; shift 3
caption="Работа с динамическими структурами данных"
# Stack or queue: GroupBox1 ends at 45 + 224; the system of stacks: GroupBox2 at 270 + 248.
stack_h=299; system_h=548; outer_w=387
# The height rule leaves 30 outer pixels under the lower group box.
rule_band=30
# Generous: a machine shared by builds can take seconds for a start.
settle_s=20
pid=""; wm=""; spinners=()

stop() {
  for p in $pid $wm "${spinners[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in $pid $wm "${spinners[@]}"; do wait "$p" 2>/dev/null || true; done
  pid=""; wm=""
}
trap stop EXIT
fail() {
  echo "FAIL ($round): $*"
  [ -s "$work/program.log" ] && { echo "program output:"; cat "$work/program.log"; }
  [ -n "${win:-}" ] && import -window root "${TMPDIR:-/tmp}/framed_starts_failed.png" 2>/dev/null || true
  exit 1
}

# The program starts as soon as openbox has claimed the screen: a window mapped while openbox is
# still claiming it is lost by openbox, whatever the program (no frame, never shown).
start_openbox() {
  openbox >"$work/openbox.log" 2>&1 &
  wm=$!
  local deadline=$((SECONDS + settle_s))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$wm" 2>/dev/null || fail "openbox ended: $(cat "$work/openbox.log")"
    [ $SECONDS -lt $deadline ] || fail "openbox did not start"
    sleep 0.02
  done
}
stop_openbox() { kill "$wm"; wait "$wm" 2>/dev/null || true; wm=""; }

start_program() {
  (cd "$clipdir" && exec env -u QT_QPA_PLATFORM "$program") >"$work/program.log" 2>&1 &
  pid=$!
  win=""
  local deadline=$((SECONDS + settle_s))
  while [ -z "$win" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    [ $SECONDS -lt $deadline ] || fail "no window"
    win=$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] || sleep 0.05
  done
}
stop_program() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""; }

# The client area's place and size, and the frame the window manager reports around it.
measure() {
  read -r x y w h < <(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  read -r l r t b < <(xprop -id "$win" _NET_FRAME_EXTENTS | awk -F' = ' 'NF == 2 {gsub(/,/, "", $2); print $2}'; echo) || true
  l=${l:-0}; r=${r:-0}; t=${t:-0}; b=${b:-0}
  ow=$((w + l + r)); oh=$((h + t + b))
}
work_area() {
  read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA |
    awk -F' = ' 'NF == 2 {gsub(/,/, "", $2); split($2, v, " "); print v[1], v[2], v[3], v[4]}'; echo) || true
  area_x=${area_x:-0}; area_y=${area_y:-0}; area_w=${area_w:-$screen_w}; area_h=${area_h:-$screen_h}
}
# Waits until the outer frame is the given size; with "centred", also until it is centred in the
# work area, to a pixel.
settles() {
  local want_h=$1 centred=${2:-} deadline=$((SECONDS + settle_s))
  while :; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    measure
    if [ $((t + b)) -gt 0 ] && [ "$ow" = "$outer_w" ] && [ "$oh" = "$want_h" ]; then
      [ -z "$centred" ] && return
      local dx=$((2 * (x - l) + ow - 2 * area_x - area_w)) dy=$((2 * (y - t) + oh - 2 * area_y - area_h))
      [ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ] && return
    fi
    [ $SECONDS -lt $deadline ] || fail "outer ${ow}x${oh} at $((x - l)),$((y - t)) (frame $l $r $t $b), not ${outer_w}x${want_h}${centred:+ centred}"
    sleep 0.1
  done
}
# Rows of the window's background at the bottom of the client area, read in one column; the
# background is taken between the choice of structure and the structure's group box (row 44).
bottom_band() {
  import -window "$win" "$work/shot.png"
  convert "$work/shot.png" -crop "1x$h+100+0" +repage -depth 8 txt:- |
    awk '$1 ~ /^0,/ { rows[n++] = $3 } END {
      band = 0; for (k = n - 1; k > 44 && rows[k] == rows[44]; --k) ++band; print band }'
}
# A window taller than the screen's rest below it is cut in the screenshot: only its sizes count.
check_band() {
  [ $((y + h)) -le "$screen_h" ] || return 0
  local band
  band=$(bottom_band)
  [ "$band" = $((rule_band - t - b)) ] || fail "$band background rows under the lower group box, not $((rule_band - t - b))"
}
switch_to_system() { xdotool mousemove --window "$win" 244 26 click 1; }

one_start() {
  start_program
  settles "$stack_h" centred
  check_band
  switch_to_system
  settles "$system_h"
  check_band
  stop_program
}

round=setup
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')
work_area

for mode in "$@"; do
  case $mode in
  fresh=*|busy=*)
    if [ "${mode%%=*}" = busy ]; then
      for k in 1 2 3; do (while :; do :; done) & spinners+=($!); done
    fi
    for k in $(seq "${mode#*=}"); do
      round="$mode #$k"
      start_openbox
      one_start
      stop_openbox
    done
    for p in "${spinners[@]}"; do kill "$p"; wait "$p" 2>/dev/null || true; done
    spinners=()
    ;;
  running=*)
    start_openbox
    work_area
    for k in $(seq "${mode#*=}"); do
      round="$mode #$k"
      one_start
    done
    stop_openbox
    ;;
  maximise)
    round=$mode
    start_openbox
    start_program
    settles "$stack_h" centred
    before="$((x - l)),$((y - t))"
    wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
    deadline=$((SECONDS + settle_s))
    until xprop -id "$win" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && measure && [ "$ow" = "$area_w" ]; do
      [ $SECONDS -lt $deadline ] || fail "the window was not maximised: outer ${ow}x${oh}"
      sleep 0.1
    done
    switch_to_system
    sleep 1
    wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
    settles "$system_h"
    sleep 0.5
    settles "$system_h"
    [ "$((x - l)),$((y - t))" = "$before" ] || fail "restored at $((x - l)),$((y - t)), not at $before"
    check_band
    stop_program
    stop_openbox
    ;;
  esac
  echo "$mode: every start settled"
done
INSIDE
chmod +x "$work/inside.sh"

# -noreset: between two starts no client is connected, and a server that resets then refuses the
# next one for a moment.
run() {
  local screen=$1; shift
  xvfb-run -a -s "-screen 0 ${screen}x24 -noreset" "$work/inside.sh" "$program" "$clipdir" "$work" "$@"
}
run 1280x1024 fresh=6 running=6 busy=6 maximise
run 1024x768 fresh=2 running=2
