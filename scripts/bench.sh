#!/usr/bin/env bash
# Builds the release preset, runs the benchmarks of the drawn frame, the game logic, the sprite
# path, the launch and the real window (on a virtual X server window_bench starts), and prints one
# table of their figures with their goals; the table is also written into docs/performance.md,
# between its marker lines. Takes about ten minutes.
set -euo pipefail
cd "$(dirname "$0")/.."

log=$(mktemp)
out=$(mktemp -d)
trap 'rm -rf "$log" "$out"' EXIT
if ! { cmake --preset release && cmake --build --preset release -j"$(nproc)"; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "bench.sh: the release build failed" >&2
  exit 1
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
bench=build/release/bench
run() {  # name, then its arguments: its JSON goes to $out/name.json, what it prints to $out/name.txt
  local name=$1
  shift
  echo "running $name ..." >&2
  if ! "$bench/$name" "$@" >"$out/$name.txt" 2>&1; then
    tail -n 20 "$out/$name.txt" >&2
    echo "bench.sh: $name failed" >&2
    exit 1
  fi
}
# The two fast ones run five times each: the table takes each one's median run, since single runs
# on a busy machine swing by a third.
run game_render_bench --benchmark_repetitions=5 --benchmark_out="$out/game_render_bench.json" --benchmark_out_format=json
run game_frame_bench --benchmark_filter=MovingRunFrame --benchmark_repetitions=5 \
  --benchmark_out="$out/game_frame_bench.json" --benchmark_out_format=json
run render_bench --benchmark_out="$out/render_bench.json" --benchmark_out_format=json
run launch_bench
run window_bench

# The launches and the real window sessions as they printed them, for the figures beside the table.
cat "$out/launch_bench.txt" "$out/window_bench.txt"
echo
python3 tools/bench_table.py --render "$out/game_render_bench.json" --frame "$out/game_frame_bench.json" \
  --sprites "$out/render_bench.json" --launch "$out/launch_bench.txt" --window "$out/window_bench.txt" \
  --doc docs/performance.md
