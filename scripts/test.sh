#!/usr/bin/env bash
# Installs what is missing, checks the new commits' subjects, builds everything with warnings as
# errors, builds the program alone as scripts/play.sh does (Release, without GoogleTest or Google
# Benchmark) and plays it briefly, and the jvm program (the Android ads client on a desktop VM),
# then runs every test; where clang can build libFuzzer targets, also a short run of each fuzz
# target (fuzz preset).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Subjects of new commits: at most 72 characters, in the imperative.
tools/check-commits
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
cmake --preset ci-play
cmake --build --preset ci-play -j "$(nproc)"
# The program with the Android ads client on a desktop VM and the simulated SDK, which the
# java.AdsSampleOnTheJvm test plays.
cmake --preset jvm
cmake --build --preset jvm -j "$(nproc)" --target driftline
play_data=$(mktemp -d)
trap 'rm -rf "$play_data"' EXIT
build/ci-play/app/driftline --headless --seconds 2 --data-dir "$play_data"
ctest --preset ci
# The thread tests once more under ThreadSanitizer: only their own targets are built there.
cmake --preset tsan
cmake --build --preset tsan -j "$(nproc)" --target thread_tests quit_while_reporting
ctest --preset tsan -R '^(MainThreadHandoff|threads)\.'

if echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o /dev/null 2>/dev/null; then
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$(nproc)"
  ctest --preset fuzz
else
  echo "clang++ cannot build libFuzzer targets here: the short fuzz runs are skipped"
fi
