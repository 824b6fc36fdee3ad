#!/usr/bin/env bash
# The real program as Orca speaks it: Debian's Orca and speech-dispatcher (its dummy voice) on a
# private D-Bus session with its own accessibility bus, in an X server. What Orca says is read from
# its debug file's "SPEECH OUTPUT" lines, in both languages: a done add and take, a failed take, a
# switch of structure, a repacking, Tab onto the count, the explanation before any repacking, the
# closed history, which must stay silent after a change of language, and the exercises answered by
# keys alone: the field's name, the check's words and the field's mark.
# usage: screen_reader.sh <program> <folder holding the logo clip>
set -euo pipefail
program=$1
clipdir=$2
here=$(cd "$(dirname "$0")" && pwd)

missing=()
command -v orca >/dev/null 2>&1 || missing+=("orca (package orca)")
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || missing+=("speech-dispatcher's dummy voice (package speech-dispatcher)")
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=("at-spi-bus-launcher (package at-spi2-core)")
for tool in dbus-run-session xvfb-run xdotool; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  printf 'FAIL: the screen reader check needs %s; scripts/setup.sh --test installs them\n' "${missing[@]}"
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
program=$1; clipdir=$2; work=$3; here=$4
source "$here/window_session.sh"
# Orca, speech-dispatcher and the program keep their settings here, not in the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No voice is installed and no sound card is there: the dummy module takes every text, and plays
# its sound through libao, whose null output needs no device (with PulseAudio, the default, the
# dispatcher refuses to start and Orca waits on it).
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF

orca=""
start_accessibility_bus
trap '[ -z "${pid:-}" ] || stop_program; [ -z "$orca" ] || kill $orca 2>/dev/null || true; kill $bus 2>/dev/null || true' EXIT

log="$work/orca.log"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The lines Orca has spoken since line MARK of its debug file.
spoken_since() {
  tail -n +"$(($1 + 1))" "$log" 2>/dev/null |
    sed -n -e "s/^.* - SPEECH OUTPUT: '\(.*\)' *{'established.*$/\1/p; t" -e "s/^.* - SPEECH OUTPUT: '\(.*\)'.*$/\1/p"
}
mark() { wc -l <"$log"; }

# wait_said MARK TEXT [SECONDS]: waits until Orca has said TEXT since MARK.
wait_said() {
  local since=$1 text=$2 deadline=$((SECONDS + ${3:-30}))
  while [ "$SECONDS" -lt "$deadline" ]; do
    spoken_since "$since" | grep -qF -- "$text" && return 0
    sleep 0.2
  done
  return 1
}

# says "WHAT" TEXT KEY...: the keys make Orca say TEXT.
says() {
  local what=$1 text=$2 since
  shift 2
  since=$(mark)
  xdotool key --delay 80 "$@"
  if ! wait_said "$since" "$text"; then
    fail "$what: Orca did not say \"$text\"; it said:"
    spoken_since "$since" | sed 's/^/    /'
  fi
}

# Orca speaks once it is up; braille is off, or it waits for a braille display that never comes.
# Orca never flushes its debug file: it is opened line-buffered, to be read while Orca runs.
/usr/bin/python3 -c '
import builtins, runpy, sys
log = sys.argv[sys.argv.index("--debug-file") + 1]
opened = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and not args and "buffering" not in kwargs:
        return opened(file, mode, 1, **kwargs)
    return opened(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path(sys.argv[0], run_name="__main__")
' --replace -d braille --debug-file "$log" >"$work/orca.out" 2>&1 &
orca=$!
if ! wait_said 0 "" 60 || ! grep -q "SPEECH OUTPUT" "$log"; then
  echo "FAIL: Orca did not start within 60 s; its output:"
  cat "$work/orca.out"
  exit 1
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
since=$(mark)
start_program "$work/program.log" "$clipdir" "$program"
wait_window "$work/program.log"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
if ! wait_said "$since" "$Caption" 60; then
  echo "FAIL: Orca never read the window; it said:"
  spoken_since "$since"
  exit 1
fi

# The explanation before any repacking: its words have the focus, and are read.
says "Ctrl+E before any repacking" "Перепаковок ещё не было" ctrl+e
# The focus goes back where it was; Orca says the window's caption first only when it has the time.
says "Esc in the explanation" "Добавить" Escape

# The focus starts on "Добавить": off the random value, on to the value field, 17 typed.
says "Tab onto the random value" "Случайное значение" Tab
says "Space on the random value" "not checked" space
says "Tab onto the value" "Значение для добавления" Tab
xdotool key ctrl+a
xdotool type --delay 60 17

russian() {
  says "a done add" "Добавлено 17 в стек" Return
  says "a done take" "Извлечено 17 из стека" ctrl+d
  says "a failed take" "Достать из стека: Struct is empty" ctrl+d
  says "the switch to the system" "Структура: система стеков" F4
  for k in $(seq 5); do
    says "add $k to stack 1" "Добавлено 17 в стек № 1" Return
  done
  says "the repacking" "Добавить 17 в стек № 1: Перепаковка № 1" Return
}

english() {
  says "a done add in English" "Added 17 to the stack" Return
  says "a done take in English" "Took 17 from the stack" ctrl+d
  says "a failed take in English" "Take from the stack: It is empty" ctrl+d
  says "the switch to the system in English" "Structure: system of stacks" F4
  local since k
  for k in $(seq 20); do
    since=$(mark)
    xdotool key Return
    wait_said "$since" "Added 17 to stack No. 1" 10 && continue
    spoken_since "$since" | grep -qF "Add 17 to stack No. 1: Repacking 2" && break
    fail "add $k in English: Orca said neither the add nor the repacking:"
    spoken_since "$since" | sed 's/^/    /'
    break
  done
  [ "$k" -lt 20 ] || fail "twenty adds to stack 1 in English and no repacking said"
}

# exercises NAME WRONG NEXT MARK BACK: F9 opens the exercises at F, the first field of a task,
# named NAME; 0 typed and checked by Enter is said WRONG; Tab goes on to the field NEXT, and
# Shift+Tab back to F says its mark MARK; Esc goes back to the main window's field BACK.
exercises() {
  says "F9 onto the exercises' first field" "$1" F9
  xdotool key ctrl+a
  xdotool type --delay 60 0
  says "Enter checks the exercise" "$2" Return
  says "Tab off F" "$3" Tab
  says "Shift+Tab back to F" "$4" shift+Tab
  says "Esc in the exercises" "$5" Escape
}

# tab_to WHAT TEXT KEY: KEY (Tab or shift+Tab), again and again, until Orca says TEXT.
tab_to() {
  local since k
  for k in $(seq 12); do
    since=$(mark)
    xdotool key "$3"
    wait_said "$since" "$2" 3 && return 0
  done
  fail "$1: $3 never made Orca say \"$2\""
}

# The read-only count, Tab from the value and back.
tab_to "Tab onto the count" "Число эл-в С.Д.:" Tab
tab_to "Shift+Tab back to the value" "Значение для добавления" shift+Tab
russian
exercises "F, свободных ячеек" "Неверно: F, свободных ячеек" "Первая ячейка стека № 1" "неверно" \
  "Значение для добавления"

# The history opened and closed, then the language changed: nothing of it is read after.
says "F2 back to the stack" "Структура: стек" F2
says "Ctrl+H" "История" ctrl+h
# The focus goes back where it was; Orca says the window's caption first only when it has the time.
says "Esc in the history" "Значение для добавления" Escape
closed=$(mark)
# Orca does not read the caption's change: the count's English name shows the language.
xdotool key ctrl+shift+2
tab_to "Tab onto the count in English" "Elements in it:" Tab
tab_to "Shift+Tab back to the value in English" "Value to add" shift+Tab
english
exercises "F, free cells" "Wrong: F, free cells" "First cell of stack No. 1" "wrong" "Value to add"
if spoken_since "$closed" | grep -qE "the current state|текущее состояние|^(History|История)\.?$"; then
  fail "Orca read the closed history after the language changed:"
  spoken_since "$closed" | grep -E "current state|текущее|History|История" | sed 's/^/    /'
fi

[ "$failures" -eq 0 ] || { echo "screen reader: $failures failure(s)"; exit 1; }
echo "screen reader: all said"
INSIDE
chmod +x "$work/inside.sh"
dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$program" "$clipdir" "$work" "$here"
