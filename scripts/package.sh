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
quietly cmake --preset package
quietly cmake --build --preset package
rm -f build/release/dstructs_*.deb
(cd build/release && quietly cpack -G DEB)
ls "$PWD"/build/release/dstructs_*.deb
