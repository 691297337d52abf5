#!/usr/bin/env bash
# Builds the web page into build/web/page: the libraries first (cached), then the game.
# DRIFTLINE_JOBS=N caps the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript optimiser needs Debian's node modules
prefix="$(scripts/web-deps.sh)"
mkdir -p build
# A tree configured against another cache of the libraries (built with other flags) keeps their
# paths in its CMake cache: it is configured afresh.
if [ -f build/web/CMakeCache.txt ] && ! grep -q "^SDL2_DIR:PATH=$prefix/" build/web/CMakeCache.txt; then
  rm build/web/CMakeCache.txt
fi
emcmake cmake --preset web >build/web-configure.log 2>&1 || { cat build/web-configure.log >&2; exit 1; }
cmake --build --preset web -j "${DRIFTLINE_JOBS:-$(nproc)}"
