#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh --test
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDS_SANITIZE=ON >/dev/null
log=$(mktemp)
if ! cmake --build build/asan >"$log" 2>&1; then cat "$log"; rm -f "$log"; exit 1; fi
rm -f "$log"
export QT_QPA_PLATFORM=offscreen
# The sanitizers split their options at spaces: the quotes keep a folder name with one whole.
export LSAN_OPTIONS="suppressions='$PWD/tests/lsan.supp':print_suppressions=0"
ctest --test-dir build/asan --output-on-failure -j"$(nproc)" "$@"
