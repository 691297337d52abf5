#!/usr/bin/env bash
# Quits a run while reports from 8 threads are still being handed to the main thread, in every
# way a run is asked to stop. Each must end by itself within the time limit, exit 0, leave a store
# that passes SQLite's integrity check, and keep every write it reported as committed.
set -uo pipefail
program=$1
limit=${QUIT_TIME_LIMIT:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

run() {  # name, mode, signal ("" for none)
    local name=$1 mode=$2 signal=$3 data="$work/$1" out="$work/$1.out"
    mkdir -p "$data"
    # A shell starts background jobs with SIGINT ignored; the run gets the signals' defaults.
    env --default-signal=INT,TERM "$program" "$data" "$mode" >"$out" 2>"$work/$name.err" &
    local pid=$!
    for _ in $(seq 100); do
        grep -q '^ready' "$out" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null && break
        sleep 0.1
    done
    sleep 0.3  # reports in flight
    [ -n "$signal" ] && kill "-$signal" "$pid"
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt $((limit * 10)) ]; do sleep 0.1; waited=$((waited + 1)); done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$name: still running ${limit} s after the quit: it hangs"
        kill -KILL "$pid"; wait "$pid" 2>/dev/null; fail=1; return
    fi
    wait "$pid"
    local status=$?
    if [ "$status" -ne 0 ]; then echo "$name: exit status $status"; cat "$work/$name.err"; fail=1; return; fi
    local integrity
    integrity=$(sqlite3 "$data/driftline.db" "PRAGMA integrity_check")
    [ "$integrity" = ok ] || { echo "$name: integrity check says $integrity"; fail=1; }
    local committed lost=0 key value stored
    committed=$(grep -c '^committed' "$out")
    [ "$committed" -gt 0 ] || { echo "$name: no report was committed before the quit"; fail=1; return; }
    while read -r key value; do
        stored=$(sqlite3 "$data/driftline.db" "select value from entries where key = '$key'")
        if [ -z "$stored" ] || [ "$stored" -lt "$value" ]; then
            echo "$name: $key was committed as $value but the store holds \"$stored\""; lost=1
        fi
    done < <(awk '$1 == "committed" { last[$2] = $3 } END { for (k in last) print k, last[k] }' "$out")
    [ "$lost" -eq 0 ] || fail=1
    echo "$name: quit after $committed committed reports, none lost"
}

run headless-sigterm headless TERM
run headless-sigint headless INT
run window-sigterm window TERM
run window-sigint window INT
run window-close window-close ""
exit "$fail"
