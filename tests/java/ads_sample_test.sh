#!/usr/bin/env bash
# Plays docs/ads_sample.script on the jvm build's program, against the simulated SDK: every "#>"
# line of the script must be printed, in the script's order, and the program must exit 0 (it exits
# 1 when the VM's JNI checker warned). Without the jvm build it says so and is skipped (77).
#   ads_sample_test.sh build/jvm/app/driftline docs/ads_sample.script
set -euo pipefail
driftline=$1 script=$2
[ -x "$driftline" ] || { echo "no jvm build at $driftline"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$driftline" --ads-sample --data-dir "$work/data" --script "$script" \
    >"$work/out.txt" 2>&1 || status=$?
fail=0
[ "$status" -eq 0 ] || { echo "the jvm program exited with status $status"; fail=1; }
# Each expected line is looked for after the one before it.
from=1
while IFS= read -r expected; do
    at=$(tail -n "+$from" "$work/out.txt" | grep -nxF -- "$expected" | head -n 1 | cut -d: -f1 || true)
    if [ -z "$at" ]; then
        echo "missing, or out of order: $expected"
        fail=1
        continue
    fi
    from=$((from + at))
done < <(sed -n 's/^#> //p' "$script")
if [ "$fail" -ne 0 ]; then sed 's/^/    /' "$work/out.txt" | tail -n 40; fi
[ "$fail" -eq 0 ] && echo "the jvm program showed the $(grep -c '^#> ' "$script") lines of $script"
exit "$fail"
