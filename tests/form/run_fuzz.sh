#!/usr/bin/env bash
# Runs a reader's fuzzer briefly from a fresh corpus seeded with the files of the folders named.
#   run_fuzz.sh FUZZER DICTIONARY WORK SEED_FOLDER...
set -euo pipefail
fuzzer=$1 dict=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/seeds" "$work/corpus"
for folder in "$@"; do
  cp "$folder"/* "$work/seeds/"
done
# A lesson of the seeds is about 7 KiB and a link at most 8 KiB: reading one costs a few times
# that, never 32 MiB.
exec "$fuzzer" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=32 \
  -max_len=16384 -dict="$dict" -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" "$work/seeds"
