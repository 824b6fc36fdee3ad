#!/usr/bin/env bash
# Started where there is no display, the program says so in its own words, in the language of the
# locale (Russian unless the locale is English), and exits with its own code instead of Qt's abort.
#   no_display.sh PROGRAM
set -uo pipefail
program="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status_all=0
# LOCALE, then what the message must say: why, and what to do instead.
check() {
  local locale="$1" why="$2"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES LANG="$locale" \
    HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" "$program" 2>"$scratch/err" >/dev/null
  local status=$?
  if [ "$status" -ne 3 ]; then
    echo "FAIL ($locale): exit code $status, not 3"; cat "$scratch/err"; status_all=1; return
  fi
  if ! grep -q "$why" "$scratch/err" || ! grep -q "./run.sh --web" "$scratch/err"; then
    echo "FAIL ($locale): the message does not say why or what to do instead:"; cat "$scratch/err"; status_all=1; return
  fi
  echo "PASS ($locale): $(cat "$scratch/err")"
}
check "" "нет дисплея, на котором можно открыть окно"
check "C.UTF-8" "нет дисплея, на котором можно открыть окно"
check "ru_RU.UTF-8" "нет дисплея, на котором можно открыть окно"
check "en_GB.UTF-8" "no display to open the window on"
exit $status_all
