#!/usr/bin/env python3
"""Two games on one data folder: the second, started while the bot plays in the first, must say the
game is already running and exit 1 without writing the store, and every value the first committed
must read back once it ends. A store reached through a symlink from another folder is the same store.

    two_instances_test.py DRIFTLINE [--trials N] [--seed N]
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

REFUSED = "the game is already running with the data folder"
ENV = {**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}


def last_committed(crash_log: Path) -> dict:
    """key -> the text of its last committed write ("int 120", "deleted")."""
    values = {}
    for line in crash_log.read_text().splitlines():
        parts = line.split(" ")
        if parts[0] == "committed":
            key = urllib.parse.unquote(parts[2])
            values[key] = " ".join([parts[1]] + parts[3:])
    return values


def stored(program: str, data: Path) -> dict:
    """What the game itself reads from the folder's store, as last_committed shows it."""
    out = subprocess.run([program, "--print-store", "--data-dir", str(data)], env=ENV, capture_output=True,
                         text=True, timeout=30, check=True).stdout
    values = {}
    for line in out.splitlines():
        kind, key, *value = line.split(" ")
        values[urllib.parse.unquote(key)] = " ".join([kind] + value)
    return values


def wait_for(path: Path, text: str, game: subprocess.Popen, seconds: float) -> bool:
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and game.poll() is None:
        if path.exists() and text in path.read_text(errors="replace"):
            return True
        time.sleep(0.01)
    return False


def trial(program: str, rng: random.Random, work: Path, number: int) -> list:
    """One first game and one second game on its folder; returns the faults seen."""
    data = work / f"data-{number}"
    # Every other trial the second game reaches the folder through a link to it from a folder of its own.
    second_data = data
    if number % 2:
        second_data = work / f"linked-{number}"
        second_data.mkdir()
        data.mkdir()
        (second_data / "driftline.db").symlink_to(data / "driftline.db")
    log, out = work / f"crash-{number}.log", work / f"first-{number}.out"
    with open(out, "w") as first_out:
        first = subprocess.Popen([program, "--headless", "--autoplay", "--bot-shops", "--runs", "1", "--seed",
                                  str(rng.randrange(2**32)), "--data-dir", str(data), "--crash-log", str(log)],
                                 env=ENV, stdout=first_out, stderr=subprocess.STDOUT)
        faults = []
        if not wait_for(out, "opening scene", first, 30):
            first.kill()
            return [f"the first game did not start: {out.read_text()[-1000:]}"]
        time.sleep(rng.uniform(0, 0.5))
        script = work / "spend.script"
        script.write_text("set GameCore.user_cristals 987654\n")
        # Windowed on the dummy driver every third trial: the box it shows must not hold it up.
        second_args = ["--frames", "5"] if number % 3 == 0 else ["--headless"]
        second = subprocess.run([program, *second_args, "--data-dir", str(second_data), "--script", str(script)],
                                env=ENV, capture_output=True, text=True, timeout=30)
        if second.returncode != 1 or REFUSED not in second.stderr:
            faults.append(f"second game: status {second.returncode}, output {second.stdout + second.stderr!r}")
        still_running = first.poll() is None
        if first.wait(timeout=120) != 0:
            faults.append(f"the first game failed: {out.read_text()[-1000:]}")
    if not still_running:
        faults.append("the first game had ended before the second was refused: the trial proves nothing")
    committed, kept = last_committed(log), stored(program, data)
    lost = {key: (value, kept.get(key)) for key, value in committed.items()
            if kept.get(key, "deleted") != value}
    if lost:
        faults.append(f"values committed by the first game and lost (committed, read): {lost}")
    if any("987654" in value for value in kept.values()):
        faults.append("the refused game's crystals reached the store")
    after = subprocess.run([program, "--headless", "--frames", "2", "--data-dir", str(second_data)], env=ENV,
                           capture_output=True, text=True, timeout=30)
    if after.returncode != 0:
        faults.append(f"once the first game ended the folder stayed locked: {after.stderr[-500:]}")
    return faults


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--trials", type=int, default=3)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(2**32)
    rng = random.Random(seed)
    failed = 0
    with tempfile.TemporaryDirectory(prefix="two-instances-") as name:
        for number in range(args.trials):
            faults = trial(args.program, rng, Path(name), number)
            failed += bool(faults)
            for fault in faults:
                print(f"trial {number + 1}: {fault}")
    print(f"trials {args.trials}  second games refused {args.trials - failed}  trials with a loss or a write "
          f"of the second {failed}  seed {seed}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
