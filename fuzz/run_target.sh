#!/usr/bin/env bash
# Runs one fuzz target from its committed seed corpus for a number of seconds. New inputs go to a
# scratch corpus in the build tree and crash inputs beside it, so the committed corpus is only read.
#   run_target.sh TARGET_BINARY SEED_CORPUS WORK_DIR SECONDS [libFuzzer options...]
set -euo pipefail
target="$1" seeds="$2" work="$3" seconds="$4"
shift 4
mkdir -p "$work/corpus" "$work/artifacts"
exec "$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds"
