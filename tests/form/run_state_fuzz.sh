#!/usr/bin/env bash
# Runs the state reader's fuzzer briefly from a fresh corpus seeded with documents of our own.
set -euo pipefail
fuzzer=$1 seeds=$2 dict=$3 work=$4 seconds=${5:-20}
rm -rf "$work"
mkdir -p "$work/seeds" "$work/corpus"
"$seeds" "$work/seeds"
# A document is at most 64 KiB: reading one may cost a few times that, never 32 MiB.
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=32 \
  -max_len=70000 -dict="$dict" -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" "$work/seeds"
