#!/usr/bin/env python3
"""The include check sees every form of include: each row is a one-file tree checked against the
real module graph and library table, and must be flagged or pass as the row says.

    check_includes_test.py tools/check_includes.py build/ci/module_graph.txt tools/include_rules.txt
"""
import subprocess
import sys
import tempfile
from pathlib import Path

# (file, its include line, flagged?)
ROWS = [
    ("engine/core/Quoted.cpp", '#include "SDL.h"', True),
    ("engine/core/Folder.cpp", "#include <SDL2/SDL.h>", True),
    ("engine/platform/sdl/Folder.cpp", "#include <SDL2/SDL_image.h>", False),
    ("game/QuotedJni.cpp", '#include "jni.h"', True),
    ("game/ads/platforms/android/Jni.cpp", "#include <jni.h>", True),  # only engine/java talks JNI
    ("engine/java/Jni.cpp", "#include <jni.h>", False),
    ("game/QuotedSqlite.cpp", '#include "sqlite3.h"', True),
    ("engine/store/Sqlite.cpp", '#include "sqlite3.h"', False),
    ("engine/core/Relative.cpp", '#include "../scene/Scene.h"', True),
    ("engine/scene/Relative.cpp", '#include "../core/Log.h"', False),
    ("engine/core/Spaced.cpp", '  #  include   "engine/scene/Scene.h"', True),
    ("engine/core/Angled.cpp", "#include <engine/loop/Engine.h>", True),
    ("engine/core/Header.hpp", "#include <sqlite3.h>", True),
    ("engine/core/Outside.cpp", '#include "../../../secret.h"', True),
    ("game/Allowed.cpp", '#include "engine/store/Store.h"', False),
]


def main() -> int:
    checker, graph, rules = sys.argv[1:4]
    failed = 0
    for file, line, flagged in ROWS:
        with tempfile.TemporaryDirectory() as name:
            root = Path(name)
            (root / file).parent.mkdir(parents=True)
            (root / file).write_text(line + "\n")
            # The headers a relative include names exist, so that it is resolved and not guessed.
            for header in ("engine/scene/Scene.h", "engine/core/Log.h"):
                (root / header).parent.mkdir(parents=True, exist_ok=True)
                (root / header).touch()
            done = subprocess.run([sys.executable, checker, "--graph", graph, "--rules", rules, str(root)], capture_output=True, text=True)
            seen = f"{file}:1:" in done.stdout
            if seen != flagged or (done.returncode != 0) != flagged:
                failed += 1
                print(f"FAIL {file}: {line!r} {'not ' if flagged else ''}flagged (status {done.returncode}):\n"
                      f"     {done.stdout.strip()}")
    print(f"{len(ROWS) - failed} of {len(ROWS)} include forms judged right")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
