#!/usr/bin/env bash
# A lesson given on the command line: a shipped one opens beside the window at its first step and
# plays that step's operations in the real program; a broken one has each error told on stderr with
# its line and column, as --check-lesson tells it, and the window opens and lives on all the same.
#   lesson_start.sh PROGRAM CLIP_FOLDER LESSON
set -uo pipefail
program="$1" clipdir="$2" lesson="$3"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status_all=0
# The window runs until timeout ends it (status 124); the trace tells what it showed.
run() {
  (cd "$clipdir" && env -u DISPLAY -u WAYLAND_DISPLAY LANG=en_US.UTF-8 HOME="$scratch" \
    XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen DSTRUCTS_TRACE=1 \
    timeout 8 "$program" --lang en "$@" >"$scratch/out" 2>"$scratch/err")
  echo $?
}
fail() { echo "FAIL: $1"; cat "$scratch/err"; status_all=1; }

steps=$(grep -c '"text"' "$lesson")
status=$(run --lesson "$lesson")
if [ "$status" -ne 124 ]; then fail "the window with a lesson ended with status $status"
elif ! grep -q "^lesson .* steps $steps$" "$scratch/err"; then fail "no lesson of $steps steps opened"
elif ! grep -q "^lesson step 1/$steps played 2/2$" "$scratch/err"; then fail "the first step's two operations were not played"
elif ! grep -q "^history 2/2" "$scratch/err"; then fail "the history does not hold the operations played"
else echo "PASS: the lesson opens at its first step and plays its operations"
fi

broken="$scratch/broken lesson.json"
sed -e '0,/"version": 1/s//"version": 1, "author": "me"/' -e '0,/в стек"/s//в стек № 11"/' "$lesson" >"$broken"
stack_line=$(grep -n 'в стек № 11"' "$broken" | head -1 | cut -d: -f1)
status=$(run --lesson="$broken")
if [ "$status" -ne 124 ]; then fail "the window with a broken lesson ended with status $status"
elif ! grep -q "^broken lesson.json:3:.*: error: author" "$scratch/err"; then fail "the unknown field is not told with its place"
elif ! grep -q "^broken lesson.json:$stack_line:[0-9]*: error: steps\[0\].operations\[0\]" "$scratch/err"; then
  fail "the wrong operation is not told with its line"
elif ! grep -q "^lesson refused$" "$scratch/err" || grep -q "^lesson step" "$scratch/err"; then fail "the broken lesson was not refused"
else echo "PASS: a broken lesson is refused with its faults, and the window lives on"
fi

status=$(run --lesson "$scratch/none.json")
if [ "$status" -ne 124 ] || ! grep -q "cannot open the file" "$scratch/err"; then fail "a missing lesson's file: status $status"
else echo "PASS: a lesson's file that is missing is told, and the window lives on"
fi
exit $status_all
