#!/usr/bin/env bash
# Installs what is missing, builds the program alone (Release, no tests) and opens the game's window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset play
cmake --build --preset play -j "$(nproc)"
exec build/play/app/driftline "$@"
