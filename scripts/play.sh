#!/usr/bin/env bash
# Installs what is missing, builds the release program and opens the game's window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/app/driftline "$@"
