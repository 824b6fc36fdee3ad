#!/usr/bin/env bash
# Configures (once) and builds the web edition in build/web; quiet unless something fails.
# The page ends up in build/web/web/static, and the test page with its hooks in
# build/web/web/static-test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emcc finds its JavaScript tools only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# The preset takes Emscripten's own toolchain file from where this Emscripten keeps it.
DS_EMSCRIPTEN_ROOT="$(em-config EMSCRIPTEN_ROOT)"
export DS_EMSCRIPTEN_ROOT
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The toolchain file itself, not emcmake: emcmake would run the build's node tools with a flag
# that newer Node.js refuses.
if ! cmake --preset web >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
if ! cmake --build --preset web >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
