#!/usr/bin/env python3
"""web/stage_resources.py's JSON compaction: whitespace goes only between tokens, and every
resource of the game reads back as the same value once compacted."""
import importlib.util
import json
import os
import pathlib
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "../../web/stage_resources.py")
RESOURCES = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "../../resources")
found = importlib.util.spec_from_file_location("stage_resources", SCRIPT)
stage = importlib.util.module_from_spec(found)
found.loader.exec_module(stage)


class Compaction(unittest.TestCase):
    def test_strings_keep_their_spaces_quotes_and_backslashes(self):
        cases = [
            ('{ "a" : [ 1 , 2.50 ,\n\t-3e2 ] }', '{"a":[1,2.50,-3e2]}'),
            ('[ "two  words", " " ]', '["two  words"," "]'),
            ('[ "say \\" it \\" ", 1 ]', '["say \\" it \\" ",1]'),
            ('[ "ends in \\\\", " next " ]', '["ends in \\\\"," next "]'),
            ('{ "\\u00e9 t\u00e9" : "x" }\r\n', '{"\\u00e9 t\u00e9":"x"}'),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(stage.without_whitespace(text), expected)
                self.assertEqual(json.loads(stage.without_whitespace(text)), json.loads(text))

    def test_every_json_resource_reads_back_the_same(self):
        files = sorted(pathlib.Path(RESOURCES).rglob("*.json"))
        self.assertTrue(files, "no JSON resources found in " + RESOURCES)
        for path in files:
            text = path.read_text(encoding="utf-8")
            with self.subTest(path=str(path)):
                self.assertEqual(json.loads(stage.without_whitespace(text)), json.loads(text))


if __name__ == "__main__":
    unittest.main()
