#!/usr/bin/env bash
# Replays the committed session (every screen, by touches alone) and checks that it ends in the
# state hash it was recorded with, that neither the save named by --data-dir nor the user's own
# data folder is touched by it, and that a recording cut short is refused by name.
set -euo pipefail
driftline=$1
here=$(cd "$(dirname "$0")" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

mkdir -p "$home/save"
HOME=$home XDG_DATA_HOME=$home/data "$driftline" --headless --frames 5 --data-dir "$home/save" >/dev/null 2>&1
before=$(sha256sum "$home/save/driftline.db")

out=$(HOME=$home XDG_DATA_HOME=$home/data "$driftline" --replay "$here/full_session.rec" --data-dir "$home/save" 2>&1)
got=$(sed -n 's/^state hash //p' <<<"$out")
want=$(cat "$here/full_session.hash")
fail=0
if [ "$got" != "$want" ]; then
    echo "replay ends in state hash \"$got\", the recording was made ending in \"$want\""
    echo "$out" | tail -n 5
    fail=1
fi
if [ "$(sha256sum "$home/save/driftline.db")" != "$before" ]; then echo "the replay changed the save in --data-dir"; fail=1; fi
if [ -n "$(find "$home" -name 'driftline.db*' -not -path "$home/save/*")" ]; then
    echo "the replay wrote a store outside its own folder: $(find "$home" -name 'driftline.db*' -not -path "$home/save/*")"
    fail=1
fi
# A recording cut short is refused by name, with a non-zero status, and still touches no save.
head -c 2000 "$here/full_session.rec" >"$home/cut.rec"
if HOME=$home XDG_DATA_HOME=$home/data "$driftline" --replay "$home/cut.rec" >/dev/null 2>"$home/cut.err"; then
    echo "a truncated recording was replayed"; fail=1
fi
grep -q "driftline: recording $home/cut.rec is truncated" "$home/cut.err" || { echo "no clear message: $(cat "$home/cut.err")"; fail=1; }
if [ "$(sha256sum "$home/save/driftline.db")" != "$before" ]; then echo "a refused replay changed the save"; fail=1; fi

[ "$fail" -eq 0 ] && echo "replayed the session to state hash $got"
exit "$fail"
