#!/usr/bin/env bash
# Configures (once) and builds the web edition in build/web; quiet unless something fails.
# The page ends up in build/web/web/static, and the test page with its hooks in
# build/web/web/static-test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emcc finds its JavaScript tools only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The toolchain file itself, not emcmake: emcmake would run the build's node tools with a flag
# that newer Node.js refuses.
if ! cmake -S . -B build/web -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DDS_BUILD_WEB=ON -DDS_BUILD_GUI=OFF -DDS_BUILD_TESTS=OFF >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
if ! cmake --build build/web >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
