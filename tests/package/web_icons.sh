#!/usr/bin/env bash
# The installed web page's icons (web/page/icons, kept in the sources because the web build has no
# Qt to draw them) must be what makeicon draws now: a changed window icon fails here until they are
# drawn again with `makeicon --any-size N web/page/icons/dstructs-N.png`.
# web_icons.sh <makeicon> <icons folder>
set -euo pipefail
makeicon=$1
icons=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
count=0
for icon in "$icons"/dstructs-*.png; do
  size=${icon##*/dstructs-}
  size=${size%.png}
  "$makeicon" --any-size "$size" "$scratch/icon.png"
  if ! cmp -s "$icon" "$scratch/icon.png"; then
    echo "web_icons: $icon is not what makeicon draws at $size; draw it again" >&2
    exit 1
  fi
  count=$((count + 1))
done
if [ "$count" -eq 0 ]; then
  echo "web_icons: no icons in $icons" >&2
  exit 1
fi
echo "web_icons: $count icons as makeicon draws them"
