#!/usr/bin/env bash
# Builds the pinned-draws check with clang++ against libc++ and runs it. Exits 77 (skipped) where
# clang++ or libc++ is not installed.
set -euo pipefail
root="$1" out="$2"
command -v clang++ >/dev/null && [ -e /usr/lib/llvm-14/lib/libc++.so ] || { echo "clang++ with libc++ not installed"; exit 77; }
mkdir -p "$out"
clang++ -std=c++20 -stdlib=libc++ -Wall -Wextra -Werror -I "$root" \
  "$root/engine/core/Pcg32.cpp" "$root/tests/determinism/pinned_draws_check.cpp" -o "$out/pinned_draws_check"
"$out/pinned_draws_check"
# ldd's output is read whole first: with pipefail, grep -q closing the pipe early fails the pipeline.
libraries=$(ldd "$out/pinned_draws_check")
grep -q 'libc++' <<<"$libraries" || { echo "not linked against libc++"; exit 1; }
