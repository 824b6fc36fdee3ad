#!/usr/bin/env bash
# The real program under a limit on the size of a file (a shell's ulimit -f 0, SIGXFSZ at its
# default disposition): the chain saved as SVG over an old file, through the save dialog and its
# question whether to replace it, and a change of language that the settings would remember. Each
# write fails; the program lives on, tells why a save failed in its usual box, leaves the old file
# and the settings as they were, with nothing beside them, and ends as usual when closed.
# usage: file_limit.sh <program> <folder holding the logo clip>
set -euo pipefail
export LC_ALL=C.UTF-8
program=$1
clipdir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/saved"

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
program=$1; clipdir=$2; work=$3
log="$work/program.log"
check=file_limit
source "$4"
target="$work/saved/chain.svg"
old="the old picture"
printf '%s' "$old" >"$target"
# The settings of a run in English; the program's own, apart from the user's.
export HOME="$work/home"
unset XDG_CONFIG_HOME
settings="$HOME/.config/dstructs"
mkdir -p "$settings"
printf '[General]\nlanguage=en\n' >"$settings/dstructs.conf"
remembered=$(cat "$settings/dstructs.conf")
# Nothing may be written to a file.
limit_blocks=0
title="Save the chain"

start_openbox
# English, whose question before a file is replaced takes "y" for its "Yes". env puts SIGXFSZ back
# to its default, should whatever started the check have ignored it; the program's output goes
# through a pipe, to a file the limit does not bind.
(ulimit -f "$limit_blocks" && cd "$clipdir" &&
  exec env --default-signal=XFSZ -u QT_QPA_PLATFORM DSTRUCTS_TRACE=1 "$program" --lang en) > >(cat >"$log") 2>&1 &
pid=$!

find_window "Working with dynamic data structures"
main=$found
await '^history 0/0'
focus "$main"
# "Add": GroupBox1 at (2, 45), the button at (10, 20) inside it.
for k in 1 2 3; do
  xdotool mousemove --window "$main" 46 75 click 1
  await "^history $k/$k "
done

xdotool key ctrl+s
type_into_dialog "$title" "$target"
# The dialog asks before it replaces the file, in a box of its own title.
deadline=$((SECONDS + settle_s))
until [ "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l)" -ge 2 ]; do
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  [ $SECONDS -lt $deadline ] || fail "no question whether to replace $target"
  sleep 0.1
done
sleep 0.3
xdotool key y
await '^picture '
await "^told Could not save the file $target: "
echo "$(last '^told ')"
grep -q "^saved " "$log" && fail "a save under the limit was taken for a whole one"

# The box that tells it; Return takes its one button, and the window goes on.
deadline=$((SECONDS + settle_s))
until [ "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l)" -ge 1 ]; do
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  [ $SECONDS -lt $deadline ] || fail "no box telling the failure"
  sleep 0.1
done
sleep 0.3
xdotool key Return
focus "$main"
xdotool mousemove --window "$main" 46 75 click 1
await '^history 4/4 '
kill -0 "$pid" 2>/dev/null || fail "the program ended after the failed save"

[ "$(cat "$target")" = "$old" ] || fail "the old file changed: $(head -c 64 "$target" | od -c | head -n 2)"
left=$(ls -A "$work/saved")
[ "$left" = chain.svg ] || fail "the folder holds $left"
echo "the program lives on; the old file is as it was"

# Russian, which the settings cannot keep: the window changes all the same.
xdotool key ctrl+shift+1
find_window "$caption"
[ "$(cat "$settings/dstructs.conf")" = "$remembered" ] || fail "the settings changed: $(cat "$settings/dstructs.conf")"
left=$(ls -A "$settings")
[ "$left" = dstructs.conf ] || fail "the settings' folder holds $left"
echo "the settings are as they were"

focus "$found"
xdotool key alt+F4
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "closed, the program ended with status $status"
pid=""
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/inside.sh" "$program" "$clipdir" "$work" \
  "$(cd "$(dirname "$0")" && pwd)/driven_session.sh"
