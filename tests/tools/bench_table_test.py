#!/usr/bin/env python3
"""tools/bench_table.py on small benchmark outputs: the figures and verdicts of the table, and the
section of the Markdown file it replaces while the prose around it stays."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../tools/bench_table.py")
BEGIN = "<!-- scripts/bench.sh writes the table below; edit around it -->"
END = "<!-- end of the table scripts/bench.sh writes -->"


def run(name, ms, unit="ms", **counters):
    return {"name": name, "run_name": name, "run_type": "iteration", "iterations": 400,
            "real_time": ms, "cpu_time": ms, "time_unit": unit, **counters}


RENDER = [run("ClearAndPresent/540x960", 0.2), run("PlayFrame/540x960/iterations:400", 4.8, draw_calls=31, textures_bound=22,
          overdraw=2.9, allocs_per_frame=0.0, frames_allocating=0.0),
          run("ClearAndPresent/1080x1920", 0.25), run("PlayFrame/1080x1920/iterations:400", 1.9, draw_calls=31,
          textures_bound=22, overdraw=2.9, allocs_per_frame=0.0, frames_allocating=0.0)]
FRAME = [run("BM_MovingRunFrame", 6.2, unit="us", allocs_per_frame=0.0)]
SPRITES = [run("ClearAndPresent", 0.7), run("EngineFrame", 3.12), run("StraightSdlFrame", 3.0)]
LAUNCH = """Launches of driftline, median of 10 runs each:
  run                                   1st frame       exit        CPU     peak RSS
  --frames 1 --mute                       0.066 s    0.074 s    0.073 s     34.2 MiB
  --frames 1 (with sound)                 0.045 s    0.124 s    0.073 s     34.5 MiB
  first launch (with sound)               0.141 s    0.215 s    0.148 s     33.0 MiB
  drawn session, 2 s, 540x960             0.070 s    2.009 s    0.719 s     40.7 MiB
  drawn session, first launch             0.143 s    2.098 s    0.830 s     37.7 MiB
  goals: launch to first frame <= 0.050 s with sound, peak RSS of a drawn session <= 30 MB (28.6 MiB)
"""
WINDOW = """Sessions of 8 s in a real window (Xvfb 1200x2000x24, display :5), renderer auto, median of 3 runs:
  session                                       1st frame CPU, settled  CPU, all     peak RSS
  bare SDL2, SDL's default renderer, 540x960      0.161 s      0.6 %      1.9 %     85.2 MiB
  bare SDL2, software renderer, 540x960           0.050 s      0.3 %      0.5 %     11.6 MiB
  waiting screen, 540x960, muted                  0.069 s      2.4 %      6.3 %     41.1 MiB
  waiting screen, 540x960, sound (dummy device)    0.072 s      2.7 %      5.5 %     41.0 MiB
  bot playing, 540x960, muted                     0.070 s     14.0 %     15.0 %     52.5 MiB
  bot playing, 1080x1920, muted                   0.300 s     29.0 %     31.0 %     99.0 MiB
"""


class BenchTable(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.write_outputs(RENDER)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write_outputs(self, render):
        for name, runs in (("render.json", render), ("frame.json", FRAME), ("sprites.json", SPRITES)):
            with open(self.path(name), "w") as f:
                json.dump({"context": {}, "benchmarks": runs}, f)
        with open(self.path("launch.txt"), "w") as f:
            f.write(LAUNCH)
        with open(self.path("window.txt"), "w") as f:
            f.write(WINDOW)

    def table(self, doc_text=None):
        arguments = [sys.executable, TOOL, "--render", self.path("render.json"), "--frame", self.path("frame.json"),
                     "--sprites", self.path("sprites.json"), "--launch", self.path("launch.txt"),
                     "--window", self.path("window.txt")]
        if doc_text is not None:
            with open(self.path("doc.md"), "w") as f:
                f.write(doc_text)
            arguments += ["--doc", self.path("doc.md")]
        return subprocess.run(arguments, capture_output=True, text=True)

    def doc(self):
        with open(self.path("doc.md")) as f:
            return f.read()

    def test_each_figure_against_its_goal(self):
        result = self.table()
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = {line.split(" | ")[0].lstrip("| "): line for line in result.stdout.splitlines() if line.startswith("| ")}
        cases = [  # figure, what the measured column shows, whether the goal is met
            ("drawn play frame 540x960, software, vs clear+present", "24.0x (4.80 ms", "**no**"),
            ("drawn play frame 1080x1920, software, vs clear+present", "7.6x (1.90 ms", "yes"),
            ("draw calls per play frame", "31.0", "yes"),
            ("heap allocations per drawn play frame", "0.000; 0.0 % of frames allocate", "yes"),
            ("launch to first frame, with sound (median)", "45 ms", "yes"),
            ("first launch to first frame, with sound (median; no store, no raster cache)", "141 ms", "-"),
            ("peak RSS, drawn session 540x960", "42.7 MB (40.7 MiB)", "**no**"),
            ("game logic per moving-run frame (game_frame_bench)", "6.2 us, 0.000 allocations", "**no**"),
            ("engine sprites vs straight SDL, 1080x1920 (render_bench)", "1.04", "yes"),
            ("real window, waiting screen 540x960: CPU share of a core, settled", "2.4 %", "yes"),
            ("real window, bot playing 540x960: CPU share of a core, settled", "14.0 %", "**no**"),
            ("real window, bot playing 1080x1920: CPU share of a core, settled", "29.0 %", "yes"),
            ("real window, peak RSS 540x960 (waiting, bot)", "41.1 MiB, 52.5 MiB", "**no**"),
            ("real window, launch to first frame vs bare SDL2 (software)", "1.38x (69 ms vs 50 ms)", "**no**"),
            ("real window, launch to first frame with sound vs muted", "1.04x (72 ms vs 69 ms)", "yes"),
        ]
        for figure, measured, met in cases:
            with self.subTest(figure=figure):
                self.assertIn(figure, rows)
                self.assertIn(measured, rows[figure])
                self.assertTrue(rows[figure].endswith(f"| {met} |"), rows[figure])

    def test_a_repeated_benchmark_gives_its_median_run_whole(self):
        repeated = [run("ClearAndPresent/540x960", 0.2), run("ClearAndPresent/1080x1920", 0.25)]
        for ms, calls in ((9.0, 40), (1.0, 20), (4.8, 31), (0.9, 10), (6.0, 35)):
            repeated.append(run("PlayFrame/540x960/iterations:400", ms, draw_calls=calls, textures_bound=22,
                                overdraw=2.9, allocs_per_frame=0.0, frames_allocating=0.0))
        repeated.append(RENDER[-1])
        self.write_outputs(repeated)
        result = self.table()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("24.0x (4.80 ms", result.stdout)
        self.assertIn("| draw calls per play frame | <= 40 | 31.0 |", result.stdout)

    def test_the_marked_section_is_replaced_and_the_prose_around_it_stays(self):
        before = f"# Performance\n\nProse before.\n\n{BEGIN}\n| an old table |\n{END}\n\nProse after.\n"
        self.assertEqual(self.table(before).returncode, 0)
        text = self.doc()
        self.assertTrue(text.startswith("# Performance\n\nProse before.\n\n" + BEGIN + "\n| figure | goal |"))
        self.assertTrue(text.endswith(END + "\n\nProse after.\n"))
        self.assertNotIn("an old table", text)
        self.assertEqual(self.table(text).returncode, 0)
        self.assertEqual(self.doc(), text, "a second run changes nothing else")

    def test_a_file_without_markers_gets_the_section_at_its_end_once(self):
        self.assertEqual(self.table("# Performance\n\nProse.\n").returncode, 0)
        first = self.doc()
        self.assertTrue(first.startswith("# Performance\n\nProse.\n\n" + BEGIN))
        self.assertEqual(self.table(first).returncode, 0)
        self.assertEqual(self.doc().count(BEGIN), 1)

    def test_bad_input_is_one_message_naming_it_and_writes_nothing(self):
        half = f"Prose.\n{BEGIN}\nno end marker\n"
        result = self.table(half)
        self.assertEqual(result.returncode, 1)
        self.assertIn("doc.md: only one of the table's two marker lines", result.stderr)
        self.assertEqual(self.doc(), half)

        self.write_outputs([r for r in RENDER if not r["name"].startswith("PlayFrame/1080")])
        result = self.table("Prose.\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("render.json: no result for PlayFrame/1080x1920", result.stderr)
        self.assertEqual(self.doc(), "Prose.\n")
        self.assertNotIn("Traceback", result.stderr)


if __name__ == "__main__":
    unittest.main()
