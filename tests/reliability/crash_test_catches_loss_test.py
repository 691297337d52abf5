"""The crash test fails, naming each key, when a value logged as committed reads back older or absent, and
when a purchase keeps its crystals spent without its skin."""
import os
import subprocess
import sys

crash_test, lossy_game = sys.argv[1:3]


def crash_test_on(mode):
    result = subprocess.run([sys.executable, crash_test, "--program", lossy_game, "--trials", "1",
                             "--min-seconds", "0.5", "--max-seconds", "0.6"],
                            capture_output=True, text=True, env=dict(os.environ, DRIFTLINE_LOSSY=mode))
    print(result.stdout, result.stderr)
    assert result.returncode == 1, f"exit {result.returncode}"
    return result.stdout


out = crash_test_on("lost")
assert "key 'gold' reads (0, 4)" in out
assert "key 'skins' reads None" in out
assert "values lost 2" in out

out = crash_test_on("torn-purchase")
assert "purchase of skin 1 kept its crystals spent without the skin" in out
assert "kills during a purchase 1 (in its writes 1)" in out
assert "values lost 0" in out
assert "commits torn 1" in out
