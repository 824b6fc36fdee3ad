#!/usr/bin/env bash
# Makes the Debian package from this build, unpacks it into a throwaway root and checks what a
# user gets: the files, dependencies that name Debian packages, a valid desktop entry with its
# icon, and that the command the entry runs shows the window from a folder without the clip.
# With a web build named, the package must also carry that build's page, byte for byte: its folder
# for a web server and the page in one file beside it.
# usage: debian_package.sh <cpack> <CPackConfig.cmake> <work folder> <clip file name> [<web build>]
set -euo pipefail
cpack=$1 config=$2 work=$3 clipname=$4 web=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work/root" "$work/elsewhere"
log=$("$cpack" -G DEB --config "$config" -B "$work/out" 2>&1) || { echo "$log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
root=$work/root
dpkg-deb -x "$deb" "$root"

for file in usr/bin/dstructs usr/libexec/dstructs/dstructs "usr/share/dstructs/$clipname" \
  usr/share/applications/dstructs.desktop; do
  [ -f "$root/$file" ] || fail "the package has no /$file"
done
for size in 16 32 48 64; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/dstructs.png
  [ -f "$icon" ] || fail "the package has no ${size}x${size} icon"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "$icon is not a ${size}x${size} PNG"
done

if [ -n "$web" ]; then
  share=$root/usr/share/dstructs
  cmp -s "$web/web/dstructs.html" "$share/dstructs.html" || fail "the package's dstructs.html is not the web build's"
  diff -r "$web/web/static" "$share/web" >/dev/null || fail "the package's web folder is not the web build's page"
  [ -f "$share/web/index.html" ] || fail "the package's web folder has no index.html"
  echo "the package carries the web build's page and its one-file edition"
fi

# Every dependency must be met by an installed package: this machine runs the program, so a
# misspelt or missing name shows here.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 fonts-liberation; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
  met=no
  IFS='|' read -ra choices <<<"$group"
  for choice in "${choices[@]}"; do
    name=$(sed 's/(.*//; s/[[:space:]]//g' <<<"$choice")
    [ "$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null)" = "install ok installed" ] && met=yes
  done
  [ $met = yes ] || fail "no installed package meets the dependency '$group'"
done

entry=$root/usr/share/applications/dstructs.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
command=$(sed -n 's/^Exec=//p' "$entry")
[ "$(sed -n 's/^Icon=//p' "$entry")" = dstructs ] || fail "the entry does not name the dstructs icon"
[ -x "$root/usr/bin/$command" ] || fail "the entry runs '$command', which the package does not put in /usr/bin"

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
root=$1 work=$2 command=$3
source "$4"
start_program "$work/program.log" "$work/elsewhere" env "PATH=$root/usr/bin:$PATH" "$command"
trap stop_program EXIT
wait_window "$work/program.log"
exe=$(readlink "/proc/$pid/exe")
[ "$exe" = "$root/usr/libexec/dstructs/dstructs" ] || { echo "FAIL: the window is of $exe"; exit 1; }
echo "the package's '$command' showed its window"
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$root" "$work" "$command" \
  "$here/../e2e/window_session.sh"
