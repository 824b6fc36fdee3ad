#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test;
# the web edition comes first, as the desktop build's package carries its page, and its page runs
# in a headless browser.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh --test --web
./scripts/build_web.sh
cmake --preset asan >/dev/null
log=$(mktemp)
if ! cmake --build --preset asan >"$log" 2>&1; then cat "$log"; rm -f "$log"; exit 1; fi
rm -f "$log"
export QT_QPA_PLATFORM=offscreen
# The sanitizers split their options at spaces: the quotes keep a folder name with one whole.
export LSAN_OPTIONS="suppressions='$PWD/tests/lsan.supp':print_suppressions=0"
status=0
ctest --test-dir build/asan --output-on-failure -j"$(nproc)" "$@" || status=$?
ctest --test-dir build/web --output-on-failure "$@" || status=$?
exit "$status"
