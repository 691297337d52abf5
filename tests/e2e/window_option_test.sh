#!/usr/bin/env bash
# The program's --window option: the window opens at the size asked for (read back from the
# screenshot's PNG header), and a size that is no size stops the program with a message naming it.
set -euo pipefail
driftline=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail=0
png_size() {  # WIDTHxHEIGHT from the PNG's header
    local bytes
    read -r -a bytes <<<"$(od -An -tu1 -j16 -N8 "$1")"
    echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))x$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}
for size in 960x540 720x1600; do
    "$driftline" --seed 1 --data-dir "$work/data" --window "$size" --frames 2 --screenshot "$work/$size.png" >/dev/null 2>&1
    got=$(png_size "$work/$size.png")
    if [ "$got" != "$size" ]; then echo "--window $size made a $got screenshot"; fail=1; fi
done
for bad in 0x540 960 960x540x2 abc; do
    status=0
    "$driftline" --headless --frames 1 --window "$bad" >"$work/out" 2>&1 || status=$?
    if [ "$status" -ne 64 ] || ! grep -q -- "--window: must be WIDTHxHEIGHT.*not \"$bad\"" "$work/out"; then
        echo "--window $bad: status $status, said: $(head -n 1 "$work/out")"
        fail=1
    fi
done
[ "$fail" -eq 0 ] && echo "window sizes opened as asked, bad sizes refused"
exit "$fail"
