#!/usr/bin/env bash
# Makes the Debian package of the build and reads it back: its control fields name the runtime
# dependencies, its file list holds the program, the resources, the desktop entry and the icon,
# and the program unpacked from it plays and replays the build tree's recordings.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.txt" 2>&1 ||
    { cat "$work/cpack.txt"; exit 1; }
debs=("$work"/out/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no single package: ${debs[*]}"; exit 1; }
deb=${debs[0]}

fail=0
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = driftline ] || { echo "Package: $(field Package)"; fail=1; }
[ "$(field Section)" = games ] || { echo "Section: $(field Section)"; fail=1; }
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || { echo "Architecture: $(field Architecture)"; fail=1; }
depends=$(field Depends)
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' >"$work/depends.txt"
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libstb0 libbox2d2 \
               libsqlite3-0 fonts-dejavu-core; do
    grep -qxF "$package" "$work/depends.txt" || { echo "Depends lacks $package: $depends"; fail=1; }
done
# Only SDL2_image's SVG rasteriser is linked in: its shared library would load every codec's.
if grep -qxF libsdl2-image-2.0-0 "$work/depends.txt"; then echo "Depends has libsdl2-image-2.0-0: $depends"; fail=1; fi

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files.txt"
for file in ./usr/bin/driftline ./usr/share/driftline/scenes/game.json ./usr/share/driftline/Sounds/ \
            ./usr/share/applications/driftline.desktop ./usr/share/icons/hicolor/scalable/apps/driftline.svg; do
    grep -qxF "$file" "$work/files.txt" || { echo "the package lacks $file"; fail=1; }
done
if grep -v '^\./usr/' "$work/files.txt" | grep -qvx '\./'; then
    echo "the package installs outside /usr:"; grep -v '^\./usr/' "$work/files.txt"; fail=1
fi

dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/driftline" --headless --frames 30 --data-dir "$work/data" >"$work/play.txt" 2>&1 &&
    grep -qF "opening scene scenes/game" "$work/play.txt" ||
    { echo "the unpacked program does not play:"; cat "$work/play.txt"; fail=1; }
# And it replays the build tree's recordings as the build tree does.
source=$(cd "$(dirname "$0")/../.." && pwd)
for recording in "$source"/tests/replay/*.rec; do
    "$work/root/usr/bin/driftline" --replay "$recording" >"$work/replay.txt" 2>&1 &&
        grep -qxF "state hash $(cat "${recording%.rec}.hash")" "$work/replay.txt" ||
        { echo "the unpacked program does not replay $recording:"; tail -n 5 "$work/replay.txt"; fail=1; }
done
exit "$fail"
