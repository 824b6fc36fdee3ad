#!/usr/bin/env bash
# Runs the reader's fuzzer briefly from a fresh corpus seeded with our own clips.
set -euo pipefail
fuzzer=$1 makelogo=$2 seeds=$3 dict=$4 work=$5 seconds=${6:-20}
rm -rf "$work"
mkdir -p "$work/seeds" "$work/corpus"
"$makelogo" "$work/seeds/logo.avi"
"$seeds" "$work/seeds"
# A clip may cost at most 16 MiB of pixels: an allocation of twice that is a failure, as a crash is.
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=32 \
  -dict="$dict" -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" "$work/seeds"
