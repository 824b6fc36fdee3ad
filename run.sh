#!/usr/bin/env bash
# Sets up, builds a release build and starts the program.
#   ./run.sh              the desktop program
#   ./run.sh --web [PORT] the web edition, served on http://127.0.0.1:PORT/ (8080 by default)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  ./scripts/setup.sh --web
  ./scripts/build_web.sh
  exec node web/serve.mjs --port "${2:-8080}" build/web/web/static
fi
./scripts/setup.sh
# The preset switches the window on explicitly: the folder may have been configured without it
# before.
cmake --preset release >/dev/null
log=$(mktemp)
if ! cmake --build --preset release --target dstructs >"$log" 2>&1; then cat "$log"; rm -f "$log"; exit 1; fi
rm -f "$log"
# The logo clip is read from the current directory, where the build put it.
cd build/release/app
exec ./dstructs "$@"
