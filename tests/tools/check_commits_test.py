#!/usr/bin/env python3
"""tools/check-commits on a table of subjects, and on a small repository whose history breaks the
form after the commit the check starts from."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../tools/check-commits")


def check(*subjects):
    args = [sys.executable, TOOL]
    for s in subjects:
        args += ["--message", s]
    return subprocess.run(args, capture_output=True, text=True)


class Subjects(unittest.TestCase):
    def test_table(self):
        cases = [
            ("Pick the software renderer where GL is llvmpipe", True),
            ("docs: add what the web host must send", True),
            ("Bring the glow down to half resolution", True),
            ("Focus the store tile on a press", True),
            ("Embed the font subset in the page", True),
            ("Adds a lock on the data folder", False),
            ("Added a lock on the data folder", False),
            ("Adding a lock on the data folder", False),
            ("The store takes a lock on its folder", False),
            ("Numbers in JSON arrays are read without a path each", False),
            ("Fix the lock.", False),
            ("Fix " + "x" * 69, False),
            ("Fix " + "x" * 68, True),
            ("", False),
        ]
        for subject, good in cases:
            with self.subTest(subject=subject):
                result = check(subject)
                self.assertEqual(result.returncode == 0, good, result.stdout)


class History(unittest.TestCase):
    def test_only_commits_after_the_start_are_held_to_the_form(self):
        with tempfile.TemporaryDirectory() as repo:
            def git(*args):
                return subprocess.run(["git", "-C", repo, "-c", "user.name=t", "-c", "user.email=t@t",
                                       *args], check=True, capture_output=True, text=True).stdout.strip()
            git("init", "-q")
            os.makedirs(os.path.join(repo, "tools"))
            tool = os.path.join(repo, "tools", "check-commits")
            with open(TOOL) as src, open(tool, "w") as dst:
                dst.write(src.read())
            git("add", ".")
            git("commit", "-q", "-m", "The old history narrates and is left alone")
            with open(os.path.join(repo, "tools", "commits-checked-since"), "w") as f:
                f.write(git("rev-parse", "HEAD") + "\n")
            git("add", ".")
            git("commit", "-q", "-m", "Start checking commit subjects")
            self.assertEqual(subprocess.run([sys.executable, tool], capture_output=True).returncode, 0)
            # A merge's subject is held to the same form.
            git("checkout", "-q", "-b", "side")
            git("commit", "-q", "--allow-empty", "-m", "Add a side change")
            git("checkout", "-q", "-")
            git("merge", "-q", "--no-ff", "side", "-m", "Merge the side branch under a subject that is far too long for a one-line log view")
            result = subprocess.run([sys.executable, tool], capture_output=True, text=True)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("Merge the side", result.stdout)
            git("reset", "-q", "--hard", "HEAD~1")
            git("commit", "-q", "--allow-empty", "-m", "Fixed things and also wrote a very long subject line")
            result = subprocess.run([sys.executable, tool], capture_output=True, text=True)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("Fixed", result.stdout)
            self.assertNotIn("narrates", result.stdout)


if __name__ == "__main__":
    unittest.main()
