#!/usr/bin/env bash
# The long fuzz run: builds the fuzz preset, runs every fuzz target (or those named) from its
# committed seed corpus for SECONDS, WORKERS processes a target, all at once, and prints each
# target's executions and crashes. Exits non-zero when any input crashed; the crash inputs are
# kept in build/fuzz/long/<target>/artifacts/.
#   scripts/fuzz.sh [--seconds N] [--workers N] [TARGET...]      (defaults: 600 s, cores / targets)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=600 workers=0 targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --workers) workers="$2"; shift 2 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=($(ls fuzz/corpus))
[ "$workers" -gt 0 ] || workers=$(( $(nproc) / ${#targets[@]} > 0 ? $(nproc) / ${#targets[@]} : 1 ))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
long=build/fuzz/long
for t in "${targets[@]}"; do
  [ -x "build/fuzz/fuzz/$t" ] || { echo "fuzz.sh: no fuzz target $t" >&2; exit 2; }
  rm -rf "$long/$t/artifacts" "$long/$t"/worker-*.log
  mkdir -p "$long/$t"
  for w in $(seq 1 "$workers"); do
    fuzz/run_target.sh "build/fuzz/fuzz/$t" "fuzz/corpus/$t" "$long/$t" "$seconds" \
      > "$long/$t/worker-$w.log" 2>&1 < /dev/null &
  done
done
wait || true  # a worker that found a crash exits non-zero; its artifact is counted below

printf '%-20s %14s %8s\n' target executions crashes
total_runs=0 total_crashes=0
for t in "${targets[@]}"; do
  runs=$(cat "$long/$t"/worker-*.log | sed -n 's/^stat::number_of_executed_units: //p' | awk '{s += $1} END {print s + 0}')
  crashes=$(find "$long/$t/artifacts" -type f | wc -l)
  printf '%-20s %14d %8d\n' "$t" "$runs" "$crashes"
  total_runs=$((total_runs + runs)) total_crashes=$((total_crashes + crashes))
done
printf '%-20s %14d %8d\n' total "$total_runs" "$total_crashes"
[ "$total_crashes" -eq 0 ]
