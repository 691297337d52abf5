#!/usr/bin/env bash
# The renderer in a real X window (a virtual one): `auto` on a machine whose GL would rasterise on
# the CPU takes SDL's software renderer, says why, and maps no GL library at all; `opengl` does load
# GL (so the check can see it); a name that is no renderer is refused with a message naming it.
set -euo pipefail
driftline=$1
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (package xvfb)"; exit 77; }
work=$(mktemp -d)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 640x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
unset SDL_VIDEODRIVER

# The libraries the program itself maps (a GL probe's child has a pid of its own).
own_libraries() {  # log file
    awk -F: 'NR == 1 { pid = $1 } $1 == pid && /file=/ { print }' "$1"
}
gl='file=(libGL|libGLX|libEGL|libOpenGL|libLLVM|[^ ]*_dri\.so)'
fail=0
if [ -e /dev/dri ] || [ -e /dev/nvidia0 ]; then
    echo "this machine has a GPU device: auto may rightly take GL here, its check is skipped"
else
    LD_DEBUG=files "$driftline" --renderer auto --frames 3 --mute --data-dir "$work/data" >"$work/auto.log" 2>&1
    grep -q "renderer software (no GPU device" "$work/auto.log" || { echo "auto did not say it took software and why"; fail=1; }
    if own_libraries "$work/auto.log" | grep -Eq "$gl"; then
        echo "auto mapped GL:"; own_libraries "$work/auto.log" | grep -E "$gl" | head -n 3; fail=1
    fi
fi
# Mesa's GL driver is unloaded at exit with a few allocations it never frees, from code no longer
# mapped, so no suppression can name it: leaks are not checked for this one run.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
LD_DEBUG=files "$driftline" --renderer opengl --frames 3 --mute --data-dir "$work/data" >"$work/gl.log" 2>&1
grep -q "renderer opengl (asked for)" "$work/gl.log" || { echo "--renderer opengl did not take GL"; fail=1; }
own_libraries "$work/gl.log" | grep -Eq "$gl" || { echo "no GL library seen even with --renderer opengl"; fail=1; }

status=0
"$driftline" --renderer vulkan --frames 1 >"$work/bad.log" 2>&1 || status=$?
if [ "$status" -ne 64 ] || ! grep -q -- '--renderer: must be auto, software, opengl or opengles2, not "vulkan"' "$work/bad.log"; then
    echo "--renderer vulkan: status $status, said: $(head -n 1 "$work/bad.log")"; fail=1
fi
[ "$fail" -eq 0 ] && echo "auto took software without GL, opengl took GL, a bad name was refused"
exit "$fail"
