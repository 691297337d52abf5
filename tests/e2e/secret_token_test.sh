#!/usr/bin/env bash
# The ads account token never leaves the process: a recognisable token, given once through the
# variable and once through a file others may read, goes through every scripted session, the
# advertising sample, --help and a few errors; no output channel and no written file holds it.
set -uo pipefail
driftline=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
token="drift-c4n4ry-7Q9Z-token"
marker="c4n4ry"  # a piece of it: a token cut short or split is still a leak
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p "$XDG_CONFIG_HOME/driftline" "$HOME"
out="$work/out"
mkdir -p "$out"
fail=0

session() {  # name, then how the token is given: "env" or "file"
    local name=$1 data="$work/data-$1"
    if [ "$2" = env ]; then export DRIFTLINE_ADS_ACCOUNT_TOKEN=$token; else unset DRIFTLINE_ADS_ACCOUNT_TOKEN; fi
    local n=0
    for script in "$here"/prepare.script "$here"/full_run.script "$here"/*.script; do
        n=$((n + 1))
        "$driftline" --headless --seed 1 --data-dir "$data" --script "$script" >"$out/$name-$n.stdout" 2>"$out/$name-$n.stderr"
    done
    "$driftline" --ads-sample --frames 30 --data-dir "$data" --screenshot "$out/$name-sample.png" \
        >"$out/$name-sample.stdout" 2>"$out/$name-sample.stderr"
    # A recorded bot session, and its replay.
    "$driftline" --headless --autoplay --runs 1 --seed 2 --data-dir "$data" --record "$out/$name.rec" \
        >"$out/$name-record.stdout" 2>"$out/$name-record.stderr"
    "$driftline" --replay "$out/$name.rec" >"$out/$name-replay.stdout" 2>"$out/$name-replay.stderr"
    "$driftline" --help >"$out/$name-help.stdout" 2>"$out/$name-help.stderr"
    "$driftline" --frames never >"$out/$name-usage.stdout" 2>"$out/$name-usage.stderr"
    printf 'expect GameCore.user_cristals == -1\n' >"$work/failing.script"
    "$driftline" --headless --data-dir "$data" --script "$work/failing.script" \
        >"$out/$name-failing.stdout" 2>"$out/$name-failing.stderr"
    "$driftline" --headless --data-dir "$data" --font "$work/none.ttf" --scene scenes/none \
        >"$out/$name-error.stdout" 2>"$out/$name-error.stderr"
}

session env env
printf '%s\n' "$token" >"$XDG_CONFIG_HOME/driftline/ads-account-token"
chmod 644 "$XDG_CONFIG_HOME/driftline/ads-account-token"
session file file

# The one file that is meant to hold it.
leaks=$(grep -rlaF "$marker" "$work" | grep -v "/config/driftline/ads-account-token$")
if [ -n "$leaks" ]; then
    echo "the token leaked into:"; echo "$leaks" | sed "s|$work/||"; fail=1
fi
if ! grep -q "ads account token file .*ads-account-token may be used by others (permissions 644)" "$out"/file-1.stderr; then
    echo "no warning about the token file that others may read"; fail=1
fi
if grep -q "may be used by others" "$out"/env-1.stderr; then
    echo "a warning about a token file that was never read"; fail=1
fi
[ -s "$work/data-env/driftline.db" ] || { echo "the session wrote no store: nothing was checked"; fail=1; }
[ -s "$out/env.rec" ] || { echo "the session wrote no recording: nothing was checked"; fail=1; }
[ "$fail" -eq 0 ] && echo "token found in none of $(find "$work" -type f | wc -l) files and outputs"
exit "$fail"
