#!/usr/bin/env bash
# A state given on the command line: the program opens a state's file, a link to it and a link
# given with --state exactly as they were made, and refuses a damaged link with its message on
# stderr, its window running on as it starts. Offscreen: no display is needed.
#   state_argument.sh PROGRAM PROGRAM_DIR STATE_TRIP
set -uo pipefail
program="$1" dir="$2" trip="$3"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
status_all=0
"$trip" make "$work" "https://example.org/dstructs/" || { echo "FAIL: state_trip made no state"; exit 1; }
link=$(cat "$work/link.txt")
packed=${link#*#state=}

# run LINE_START ARGUMENTS...: the program's trace, once it has a line starting so, in $work/log.
run() {
  local want=$1
  shift
  (cd "$dir" && exec env LANG=en_US.UTF-8 LC_ALL=C.UTF-8 HOME="$work" XDG_CONFIG_HOME="$work/config" DSTRUCTS_TRACE=1 \
    "$program" -platform offscreen --lang en "$@") >"$work/log" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    grep -q "^$want" "$work/log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 0.2
  alive=yes
  kill -0 "$pid" 2>/dev/null || alive=no
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}

# check NAME WANT ARGUMENTS...: the program opened the state made (WANT "opened") or told why not.
check() {
  local name=$1 want=$2
  shift 2
  run "$want" "$@"
  if [ "$alive" != yes ]; then
    echo "FAIL ($name): the program ended; its output:"; cat "$work/log"; status_all=1; return
  fi
  if [ "$want" = opened ] && ! grep -qxF "opened $packed" "$work/log"; then
    echo "FAIL ($name): not the state made; its output:"; cat "$work/log"; status_all=1; return
  fi
  if [ "$want" != opened ] && ! grep -qF "$want" "$work/log"; then
    echo "FAIL ($name): no '$want' in its output:"; cat "$work/log"; status_all=1; return
  fi
  echo "PASS ($name)"
}

check "a state's file" opened "$work/state.json"
check "a link" opened "$link"
check "a link given with --state" opened --state "$link"
check "the packed text alone with --state=" opened "--state=$packed"
# A refusal is on stderr, as the box shows it, and the window goes on.
check "a damaged link" "The state was not opened: the link is damaged" "${link%?????}"
check "a missing file" "The state was not opened: cannot open the file $work/none.json" --state "$work/none.json"
exit $status_all
