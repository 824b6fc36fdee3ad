#!/usr/bin/env bash
# The real program under openbox, driven from the keyboard and the mouse as a student would: the
# system of stacks (F4), "Добавить" until stack 1 overflows and the system repacks, the explanation
# (Ctrl+E) stepped through to its last frame with the arrow keys, a step back in the history
# (Ctrl+Z), the chain saved as PNG (Ctrl+S, a path typed into the save dialog, Enter) and the
# history saved as CSV from its window (Ctrl+H, Ctrl+S). The program tells its state on the
# standard error when DSTRUCTS_TRACE is set; the files saved are checked themselves.
# usage: explain_session.sh <program> <folder holding the logo clip>
set -euo pipefail
export LC_ALL=C.UTF-8
program=$1
clipdir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Saved files go to a folder whose name has a space in it.
mkdir "$work/saved here"

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
program=$1; clipdir=$2; work=$3
log="$work/program.log"
check=explain_session
source "$4"
saved="$work/saved here"

start_openbox
# In the program's own language, whatever the locale or a language chosen before says.
(cd "$clipdir" && exec env -u QT_QPA_PLATFORM DSTRUCTS_TRACE=1 "$program" --lang ru) >"$log" 2>&1 &
pid=$!

# The width and height in a PNG's header, or nothing when the file is no PNG.
png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8}'
}

find_window "$caption"
main=$found
await '^history 0/0'
focus "$main"

# The system of stacks; stack 1 is the active one.
xdotool key F4
await '^history 1/1'
# "Добавить": GroupBox1 at (2, 45), the button at (10, 20) inside it, 68 × 21. Ten stacks share
# 50 cells, five each: the sixth push into stack 1 repacks.
for k in $(seq 12); do
  xdotool mousemove --window "$main" 46 75 click 1
  await "^history $((k + 1))/$((k + 1)) "
  grep -q '^repackings 1$' "$log" && break
done
grep -q '^repackings 1$' "$log" || fail "twelve adds into stack 1 and no repacking"
added=$k
[ "$added" -ge 6 ] || fail "a repacking after only $added adds"
echo "repacked at add $added"

focus "$main"
xdotool key ctrl+e
find_window "Перепаковка — .+"
explain=$found
await '^explain 1/1 step 0/'
steps=$(last '^explain 1/1 step 0/' | sed 's/.*step 0\///')
[ "$steps" -ge 1 ] || fail "a repacking of stack 1 with no move"
focus "$explain"
for s in $(seq "$steps"); do
  xdotool key Right
  await "^explain 1/1 step $s/$steps\$"
done
xdotool key Left
await "^explain 1/1 step $((steps - 1))/$steps\$"
echo "stepped through $steps moves"

# Ctrl+Z from the explanation's window: the history steps back over the last add.
before=$(last '^history ')
xdotool key ctrl+z
await "^history $added/$((added + 1)) "
after=$(last '^history ')
[ "${before##* }" != "${after##* }" ] || fail "the step back left the stack's length at ${after##* }"
echo "stepped back: \"$before\" -> \"$after\""

# The chain as PNG, from the main window.
focus "$main"
xdotool key ctrl+s
save_through_dialog "Сохранить цепочку" "$saved/chain.png"
size=$(png_size "$saved/chain.png")
[ -n "$size" ] || fail "chain.png is no PNG"
picture=$(last '^picture ' | sed 's/^picture //')
[ "$size" = "$picture" ] || fail "chain.png is $size, the chain picture $picture"
echo "chain.png: PNG $size"

# The history as CSV, from its own window: a header and one line per operation, the undone one
# marked as not applied.
xdotool key ctrl+h
find_window "История"
focus "$found"
xdotool key ctrl+s
save_through_dialog "Сохранить историю" "$saved/history.csv"
csv="$saved/history.csv"
lines=$(wc -l <"$csv")
[ "$lines" = $((added + 2)) ] || fail "history.csv has $lines lines, not $((added + 2)): $(cat "$csv")"
# A spreadsheet of Russian reads it as columns: a byte-order mark and ";" between the fields.
head -n 1 "$csv" | grep -q $'^\xEF\xBB\xBF№;.*;Применено' || fail "history.csv's header: $(head -n 1 "$csv")"
sed -n 2p "$csv" | grep -q 'система стеков' || fail "history.csv's first line: $(sed -n 2p "$csv")"
grep -c 'Перепаковка' "$csv" | grep -qx 1 || fail "history.csv shows no single repacking"
tail -n 1 "$csv" | grep -q ';нет'$'\r''$' || fail "history.csv's last line is applied: $(tail -n 1 "$csv")"
sed -n "$((added + 1))p" "$csv" | grep -q ';да'$'\r''$' || fail "history.csv's line before the last is not applied"
echo "history.csv: $lines lines"
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/inside.sh" "$program" "$clipdir" "$work" \
  "$(cd "$(dirname "$0")" && pwd)/driven_session.sh"
