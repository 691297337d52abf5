#!/usr/bin/env bash
# End to end: a real store file prepared with crystals, the full session script against the real
# scene, then the store file read back with sqlite3: every key the game writes, with the values
# the session printed at its end.
set -euo pipefail
driftline=$1
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$driftline" --headless --seed 1 --data-dir "$data" --script "$here/prepare.script" >/dev/null
"$driftline" --headless --seed 1 --data-dir "$data" --script "$here/full_run.script" >"$data/printed.txt"

printed() { sed -n "s/^GameCore\.$1 = //p" "$data/printed.txt" | tail -n 1; }
stored() { sqlite3 "$data/driftline.db" "select value from entries where key = '$1'"; }

fail=0
check() {  # key, expected value
    local got
    got=$(stored "$1")
    if [ "$got" != "$2" ]; then
        echo "store key \"$1\" holds \"$got\", expected \"$2\""
        fail=1
    fi
}
check gold "$(printed user_cristals)"
check score "$(printed user_best_score)"
check total_score "$(printed user_total_score)"
check level_opened 1
check level_opened_progress 0
check LevelsComplete "1,0,0,2,$(printf '0,%.0s' $(seq 26))"
# 100 prepared, +1 crystal, -5 to continue, -19 or -20 for progress, -20 for skin 3.
gold=$(stored gold)
if [ "$gold" -lt 55 ] || [ "$gold" -gt 57 ]; then echo "gold $gold is not what the session spent"; fail=1; fi
[ "$fail" -eq 0 ] && echo "store after the session: $(sqlite3 "$data/driftline.db" "select key || '=' || value from entries order by key" | tr '\n' ' ')"
exit "$fail"
