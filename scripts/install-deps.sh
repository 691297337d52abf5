#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the content tools need.
# The web build needs emscripten (and tcl, dpkg-dev for its libraries), binaryen's wasm-opt, fonttools
# to cut the font down, its browser test chromium and npm. Idempotent: only missing packages are installed; uses sudo when not root.
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libfmt-dev
  libglm-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libimgui-dev libstb-dev
  fonts-dejavu-core default-jdk-headless xvfb xauth sqlite3 librsvg2-bin sox python3
  clang libclang-rt-14-dev libc++-dev libc++abi-dev file desktop-file-utils
  emscripten dpkg-dev tcl binaryen fonttools chromium time)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A machine whose node came with its own npm keeps it; Debian's npm would clash with that node.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
