#!/usr/bin/env bash
# Packs a lesson into the page in one file, for a teacher to mail, or with --scorm into a course
# site's SCORM 1.2 package (imsmanifest.xml and that page). The lesson is checked first, as
# `dstructs --check-lesson` checks it, and not packed when it has errors.
#   scripts/lesson-page.sh [--scorm] [--lang ru|en] LESSON.json OUT
# Builds the web edition first where it is not built (scripts/build_web.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
packing="$root/build/web/web/packing.json"
if [ ! -f "$packing" ] || [ ! -f "$root/build/web/web/dstructs.html" ]; then
  "$root/scripts/build_web.sh"
fi
exec node "$root/web/tools/lesson-page.mjs" "$packing" "$@"
