#!/usr/bin/env bash
# Deletes the program's logo clip, then damages it, and checks that building the program puts
# the clip back each time.
# usage: logo_clip_rebuilt.sh <cmake> <build folder> <the program's clip> <the clip as drawn>
set -euo pipefail
cmake=$1 build=$2 clip=$3 drawn=$4

build_program() {
  local log
  log=$("$cmake" --build "$build" --target dstructs 2>&1) || { echo "$log"; exit 1; }
}

rm -f "$clip"
build_program
[ -f "$clip" ] || { echo "FAIL: a deleted clip was not made again"; exit 1; }
cmp -s "$clip" "$drawn" || { echo "FAIL: the clip made again is not the drawn one"; exit 1; }

printf 'RIFF' >"$clip"
build_program
cmp -s "$clip" "$drawn" || { echo "FAIL: a damaged clip was not replaced"; exit 1; }
echo "the clip came back after it was deleted and after it was damaged"
