#!/usr/bin/env bash
# Sets up, builds a release build and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
# The window is switched on explicitly: the folder may have been configured without it before.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDS_BUILD_TESTS=OFF -DDS_BUILD_GUI=ON >/dev/null
log=$(mktemp)
if ! cmake --build build/release --target dstructs >"$log" 2>&1; then cat "$log"; rm -f "$log"; exit 1; fi
rm -f "$log"
# The logo clip is read from the current directory, where the build put it.
cd build/release/app
exec ./dstructs "$@"
