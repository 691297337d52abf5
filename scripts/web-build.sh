#!/usr/bin/env bash
# Builds the web page into build/web/page: the libraries first (cached), then the game.
# DRIFTLINE_JOBS=N caps the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript optimiser needs Debian's node modules
scripts/web-deps.sh >/dev/null
mkdir -p build
emcmake cmake --preset web >build/web-configure.log 2>&1 || { cat build/web-configure.log >&2; exit 1; }
cmake --build --preset web -j "${DRIFTLINE_JOBS:-$(nproc)}"
