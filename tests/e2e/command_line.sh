#!/usr/bin/env bash
# The command line: what the program does not know is refused with the usage text on stderr and
# exit status 2, before any window; what it knows is taken, and with no display to open the window
# on the program then says so (status 3) in the language asked for. The manual pages document
# the options it takes, in both languages alike. A lesson is checked as a compiler checks a source,
# with no window.
#   command_line.sh PROGRAM MANUAL_PAGE MANUAL_PAGE_RU LESSON
set -uo pipefail
program="$1" manual="$2" manual_ru="$3" lesson="$4"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status_all=0
# A window that opens is cut short by timeout (status 124).
# LOCALE, the expected exit status, a text stderr must hold (stdout for status 0), the arguments.
check() {
  local locale="$1" want="$2" says="$3"
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES LANG="$locale" \
    HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" timeout 10 "$program" "$@" >"$scratch/out" 2>"$scratch/err"
  local status=$? stream="$scratch/err"
  [ "$want" -eq 0 ] && stream="$scratch/out"
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$says" "$stream"; then
    echo "FAIL ($locale, $*): status $status, not $want, or no '$says' in:"; cat "$scratch/out" "$scratch/err"
    status_all=1; return
  fi
  if [ "$want" -eq 2 ] && ! grep -q "dstructs \[--lang ru|en\]" "$scratch/err"; then
    echo "FAIL ($locale, $*): refused without the usage text:"; cat "$scratch/err"; status_all=1; return
  fi
  echo "PASS ($locale, $*): status $status"
}
check en_US.UTF-8 2 "unknown option --bogus" --bogus
check ru_RU.UTF-8 2 "unknown option --bogus" --lang en --bogus
check ru_RU.UTF-8 2 "неизвестный параметр -x" -x
check en_US.UTF-8 2 "unexpected argument stacks.txt" stacks.txt
check en_US.UTF-8 2 "unexpected argument stacks.txt" --lang ru stacks.txt -reverse --lang en
check en_US.UTF-8 2 "--lang takes ru or en" --lang xx
check en_US.UTF-8 2 "--lang takes ru or en" --lang
check en_US.UTF-8 2 "-platform needs a value" -platform
# A platform chosen does not let a refused argument through to a window.
check en_US.UTF-8 2 "unknown option --bogus" -platform offscreen --bogus
check ru_RU.UTF-8 3 "no display to open the window on" --lang EN
check en_US.UTF-8 3 "нет дисплея" --lang=Ru
check en_US.UTF-8 3 "no display to open the window on" -reverse --style Fusion
check en_US.UTF-8 0 "Usage: dstructs [--lang ru|en]" --help

# Every fault of a lesson is told with its place, and the status says whether it can be opened.
check en_US.UTF-8 0 "$lesson: the lesson is good, steps: 4" --check-lesson "$lesson"
check ru_RU.UTF-8 0 "урок в порядке" --check-lesson="$lesson"
broken="$scratch/broken lesson.json"
sed -e 's/"seed": 2027/"seed": -1/' -e '0,/в стек № 1"/s//в стек № 11"/' "$lesson" >"$broken"
seed_line=$(grep -n '"seed": -1' "$broken" | cut -d: -f1)
stack_line=$(grep -n 'в стек № 11"' "$broken" | cut -d: -f1)
check en_US.UTF-8 1 "$broken:$stack_line:9: error: steps[1].operations[0] is 11, outside 1 … 10" --check-lesson "$broken"
check en_US.UTF-8 1 "$broken:$seed_line:52: error: steps[3].exercise.seed is -1, outside 0 … 4294967295" --check-lesson "$broken"
check ru_RU.UTF-8 1 "$broken:$seed_line:52: ошибка: steps[3].exercise.seed равно -1" --check-lesson "$broken"
check en_US.UTF-8 1 "cannot open the file" --check-lesson "$scratch/none.json"
check en_US.UTF-8 2 "--check-lesson needs a value" --check-lesson

# The options a manual page's section documents, one a line: "\-\-lang" in its source is --lang.
documented() { awk -v section="^\\.SH \"?$2" '/^\.SH/ { on = $0 ~ section } on' "$1" | grep -oE '\\-(\\-)?[a-z]+(\\-[a-z]+)*' | tr -d '\\' | sort -u; }
options=$(documented "$manual" OPTIONS)
if [ -z "$options" ] || [ "$options" != "$(documented "$manual_ru" ПАРАМЕТРЫ)" ]; then
  echo "FAIL: the manual pages document other options:"; diff <(echo "$options") <(documented "$manual_ru" ПАРАМЕТРЫ)
  status_all=1
fi
# Each is taken: alone, or with a value when it says it needs one; Qt may then fail on the value.
refused="unknown option|unexpected argument|needs a value|--lang takes"
for option in $options; do
  for value in "" en; do
    # In a subshell: the shell's own word on Qt's abort stays out of the log.
    (env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=en_US.UTF-8 HOME="$scratch" \
      XDG_CONFIG_HOME="$scratch/config" timeout 10 "$program" "$option" $value >/dev/null 2>"$scratch/err" || true) 2>/dev/null
    grep -qE -- "$refused" "$scratch/err" || break
  done
  if grep -qE -- "$refused" "$scratch/err"; then
    echo "FAIL: the manual page documents $option, which the program refuses:"; cat "$scratch/err"; status_all=1
  fi
done
[ $status_all = 0 ] && echo "PASS: the program takes the $(wc -w <<<"$options") options its manual pages document"
exit $status_all
