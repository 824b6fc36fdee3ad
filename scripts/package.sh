#!/usr/bin/env bash
# Makes the Debian package to hand out: the desktop program with the web edition beside it (its
# folder for a web server and the page in one file), built in build/release. Prints the
# package's path; quiet unless something fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --web
./scripts/build_web.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
quietly() { "$@" >"$log" 2>&1 || { cat "$log"; exit 1; }; }
quietly cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDS_BUILD_TESTS=OFF \
  -DDS_BUILD_GUI=ON -DDS_WEB_BUILD=build/web
quietly cmake --build build/release
rm -f build/release/dstructs_*.deb
(cd build/release && quietly cpack -G DEB)
ls "$PWD"/build/release/dstructs_*.deb
