#!/usr/bin/env bash
# Makes the Debian package from this build, unpacks it into a throwaway root and checks what a
# user gets: the files, dependencies that name Debian packages, a valid desktop entry with its
# icon and its metainfo, the copyright, changelog and manual pages Debian asks for, a hardened
# program, lintian's verdict, and that the command the entry runs shows the window from a folder
# without the clip.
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
  usr/share/doc/dstructs/copyright usr/share/doc/dstructs/changelog.gz \
  usr/share/man/man1/dstructs.1.gz usr/share/man/ru/man1/dstructs.1.gz; do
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

# Software centres find the program by its metainfo, whose id names the desktop entry.
metainfos=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfos[@]} = 1 ] && [ -f "${metainfos[0]}" ] || fail "the package has no single AppStream metainfo"
metainfo=${metainfos[0]}
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the metainfo $(basename "$metainfo") is not named by its id $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing: scripts/setup.sh --test installs it (appstream)"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
entry=$root/usr/share/applications/$id.desktop
[ -f "$entry" ] || fail "the package has no desktop entry /usr/share/applications/$id.desktop"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
for key in Keywords 'Keywords[ru]'; do
  [ -n "$(awk -F= -v key="$key" '$1 == key && $2 != ""' "$entry")" ] || fail "the desktop entry has no $key"
done
command=$(sed -n 's/^Exec=//p' "$entry")
[ "$(sed -n 's/^Icon=//p' "$entry")" = dstructs ] || fail "the entry does not name the dstructs icon"
[ -x "$root/usr/bin/$command" ] || fail "the entry runs '$command', which the package does not put in /usr/bin"

# Compressed as dpkg would (no name, no time, the best level): the same bytes from every build.
docs=$here/../../app/package
for pair in "changelog:usr/share/doc/dstructs/changelog.gz" "dstructs.1:usr/share/man/man1/dstructs.1.gz" \
  "dstructs.ru.1:usr/share/man/ru/man1/dstructs.1.gz"; do
  gzip -9nc "$docs/${pair%%:*}" | cmp -s - "$root/${pair#*:}" || fail "/${pair#*:} is not ${pair%%:*} compressed with gzip -9n"
done
version=$(dpkg-deb -f "$deb" Version)
[ "$(zcat "$root/usr/share/doc/dstructs/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
  fail "the changelog's last entry is not of version $version"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo's releases do not name version $version"
head -1 "$root/usr/share/doc/dstructs/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
for page in usr/share/man/man1/dstructs.1.gz usr/share/man/ru/man1/dstructs.1.gz; do
  said=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/$page" 2>&1 >/dev/null)
  [ -z "$said" ] || fail "/$page has errors: $said"
done

# Hardened as Debian's own packages are; the sanitized build's program leaves fortification to ASan.
# Read whole first: grep -q would stop a long listing early, and pipefail would take that as failure.
program=$root/usr/libexec/dstructs/dstructs
segments=$(readelf -lW "$program") dynamic=$(readelf -dW "$program") symbols=$(nm -D "$program")
grep -q GNU_RELRO <<<"$segments" || fail "the program is linked without -z relro"
grep -q BIND_NOW <<<"$dynamic" || fail "the program is linked without -z now"
if grep -q ' __asan_init' <<<"$symbols"; then
  echo "the sanitized program's fortification is ASan's"
else
  grep -q ' U __[a-z_]*_chk@' <<<"$symbols" || fail "the program is built without _FORTIFY_SOURCE"
fi

# Debian's own checker, every tag down to the pedantic ones; those left are explained in
# docs/TESTING.md.
command -v lintian >/dev/null || fail "lintian is missing: scripts/setup.sh --test installs it"
# By tag name; none is left to explain today.
explained=()
status=0
lintian --pedantic --info --no-cfg "$deb" >"$work/lintian.log" 2>&1 || status=$?
[ $status -le 1 ] || { cat "$work/lintian.log"; fail "lintian could not check the package"; }
unexplained=$(grep -E '^[EW]: ' "$work/lintian.log" | awk -v ok=" ${explained[*]} " 'index(ok, " " $3 " ") == 0' || true)
[ -z "$unexplained" ] || { cat "$work/lintian.log"; fail "lintian: $unexplained"; }
echo "lintian: $(grep -cE '^[EWIPX]: ' "$work/lintian.log") tags, no error or warning unexplained"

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
