#!/usr/bin/env bash
# Records tests/replay/full_session.rec anew, with the state hash it ends in beside it. Run it when
# the resources or the game's rules change (a replay of an older recording then says the build differs):
#   tests/replay/record_session.sh build/ci/app/driftline
set -euo pipefail
driftline=$1
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$driftline" --headless --seed 1 --data-dir "$data" --script "$here/../e2e/prepare.script" >/dev/null
"$driftline" --headless --seed 1 --data-dir "$data" --script "$here/full_session.script" \
    --record "$here/full_session.rec" | sed -n 's/^state hash //p' >"$here/full_session.hash"
echo "recorded $(grep -c '^f ' "$here/full_session.rec") frames, state hash $(cat "$here/full_session.hash")"
