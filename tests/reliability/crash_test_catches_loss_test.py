"""The crash test fails, naming each key, when a value logged as committed reads back older or absent."""
import subprocess
import sys

crash_test, lossy_game = sys.argv[1:3]
result = subprocess.run([sys.executable, crash_test, "--program", lossy_game, "--trials", "1", "--min-seconds", "0.5", "--max-seconds", "0.6"],
                        capture_output=True, text=True)
print(result.stdout, result.stderr)
assert result.returncode == 1, f"exit {result.returncode}"
assert "key 'gold' reads (0, 4)" in result.stdout
assert "key 'skins' reads None" in result.stdout
assert "values lost 2" in result.stdout
