#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, builds the program alone
# as scripts/play.sh does (Release, without GoogleTest or Google Benchmark) and plays it briefly,
# then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
cmake --preset ci-play
cmake --build --preset ci-play -j "$(nproc)"
play_data=$(mktemp -d)
trap 'rm -rf "$play_data"' EXIT
build/ci-play/app/driftline --headless --seconds 2 --data-dir "$play_data"
ctest --preset ci
# The thread tests once more under ThreadSanitizer: only their own targets are built there.
cmake --preset tsan
cmake --build --preset tsan -j "$(nproc)" --target thread_tests quit_while_reporting
ctest --preset tsan -R '^(MainThreadHandoff|threads)\.'
