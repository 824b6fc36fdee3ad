#!/usr/bin/env bash
# Started where there is no display, the program says so in its own words and exits with its own
# code instead of Qt's abort.
#   no_display.sh PROGRAM
set -uo pipefail
program="$1"
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$err" >/dev/null
status=$?
if [ "$status" -ne 3 ]; then
  echo "FAIL: exit code $status, not 3"; cat "$err"; exit 1
fi
if ! grep -q "no display to open the window on" "$err" || ! grep -q "./run.sh --web" "$err"; then
  echo "FAIL: the message does not say why or what to do instead:"; cat "$err"; exit 1
fi
echo "PASS: $(cat "$err")"
