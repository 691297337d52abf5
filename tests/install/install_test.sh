#!/usr/bin/env bash
# Installs the build to a fresh prefix, moves the prefix elsewhere and plays from there in an
# unrelated folder: the program finds its own resources, and no path of the source tree (the
# build tree lies inside it) is compiled into it.
set -euo pipefail
build=$1
source=$2
# "sanitized": the sanitizers' reports name source files, so such a build holds their paths by design.
sanitized=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/staged" --strip >/dev/null
mv "$work/staged" "$work/prefix"
prefix=$work/prefix
mkdir "$work/elsewhere" "$work/empty"
cd "$work/elsewhere"

fail=0
for file in bin/driftline share/driftline/scenes/game.json share/driftline/LevelPrefabs/level_block_1.json \
            share/applications/driftline.desktop share/icons/hicolor/scalable/apps/driftline.svg; do
    [ -f "$prefix/$file" ] || { echo "the install lacks $file"; fail=1; }
done
for file in share/driftline/Art/make_art.py share/driftline/Sounds/make_sounds.sh; do
    [ ! -e "$prefix/$file" ] || { echo "the install holds the generator $file"; fail=1; }
done
if [ "$sanitized" != sanitized ] && grep -qF "$source" "$prefix/bin/driftline"; then
    echo "the installed program holds the source path $source"
    fail=1
fi
desktop-file-validate "$prefix/share/applications/driftline.desktop" || fail=1

# name, expected status, text its output must hold, arguments
run_case() {
    local name=$1 status=$2 text=$3
    shift 3
    local got=0
    "$@" >"$work/out.txt" 2>&1 || got=$?
    if [ "$got" -ne "$status" ] || ! grep -qF -- "$text" "$work/out.txt"; then
        echo "case \"$name\": status $got (expected $status), output lacks \"$text\":"
        sed 's/^/    /' "$work/out.txt"
        fail=1
    fi
}
play=("$prefix/bin/driftline" --headless --frames 30 --data-dir "$work/data")
run_case "plays from the moved prefix" 0 "opening scene scenes/game" "${play[@]}"
run_case "through a link to the program" 0 "opening scene scenes/game" \
    bash -c 'ln -s "$1" ./driftline && shift && ./driftline "$@"' _ "${play[@]}"
run_case "resources named on the command line" 0 "opening scene scenes/game" \
    "${play[@]}" --resources "$prefix/share/driftline"
run_case "a resource folder that does not exist" 64 "--resources: Directory does not exist: $work/none" \
    "${play[@]}" --resources "$work/none"
run_case "a folder that is no resource folder" 1 "the resource folder $work/empty holds no scenes folder" \
    "${play[@]}" --resources "$work/empty"
# A recording made by the build tree replays under the installed program to the state hash it was
# recorded with: both read the same resources, so the build identity agrees.
for recording in "$source"/tests/replay/*.rec; do
    run_case "replays $(basename "$recording") recorded by the build tree" 0 "state hash $(cat "${recording%.rec}.hash")" \
        "$prefix/bin/driftline" --replay "$recording"
done
mv "$prefix/share/driftline" "$work/moved-resources"
run_case "resources missing beside the program" 1 "no resources at $prefix/share/driftline" "${play[@]}"
exit "$fail"
