#!/usr/bin/env python3
"""The include check's graph is CMake's: each row configures a two-module project with the real
cmake/ModuleGraph.cmake, where engine/high/High.cpp includes engine/low/Low.h, and checks its
includes against the graph that configure wrote.

    module_graph_test.py <cmake> <source root>
"""
import subprocess
import sys
import tempfile
from pathlib import Path

PROJECT = """cmake_minimum_required(VERSION 3.25)
project(Fixture LANGUAGES CXX)
include({root}/cmake/ModuleGraph.cmake)
driftline_module(low FOLDER engine/low SOURCES engine/low/Low.cpp)
{high}
"""

# (what the row shows, how high is declared, configure succeeds?, the include check passes?)
ROWS = [
    ("a declared arrow allows the include",
     "driftline_module(high FOLDER engine/high SOURCES engine/high/High.cpp DEPENDS low)", True, True),
    ("no arrow: the include crosses the layering",
     "driftline_module(high FOLDER engine/high SOURCES engine/high/High.cpp)", True, False),
    ("an arrow of a part taken on another build still allows it",
     "driftline_module(high FOLDER engine/high SOURCES engine/high/High.cpp)\n"
     "driftline_module_part(high IF FIXTURE_NEVER_SET DEPENDS low)", True, True),
    ("a module of a build that does not make it is still held to its arrows",
     "driftline_module(high FOLDER engine/high SOURCES engine/high/High.cpp BUILT_IF FIXTURE_NEVER_SET)", True, False),
    ("a plain link to a module, undeclared, stops the configure step",
     "driftline_module(high FOLDER engine/high SOURCES engine/high/High.cpp)\n"
     "target_link_libraries(high_archive PUBLIC low)", False, None),
]


def main() -> int:
    cmake, root = sys.argv[1], Path(sys.argv[2]).resolve()
    failed = 0
    for shows, high, configures, passes in ROWS:
        with tempfile.TemporaryDirectory() as name:
            tree = Path(name)
            for path, text in {"engine/low/Low.h": "int Low();\n",
                               "engine/low/Low.cpp": '#include "engine/low/Low.h"\nint Low() { return 1; }\n',
                               "engine/high/High.cpp": '#include "engine/low/Low.h"\nint High() { return Low(); }\n',
                               "libraries.txt": "",
                               "CMakeLists.txt": PROJECT.format(root=root, high=high)}.items():
                (tree / path).parent.mkdir(parents=True, exist_ok=True)
                (tree / path).write_text(text)
            configure = subprocess.run([cmake, "-S", tree, "-B", tree / "build"], capture_output=True, text=True)
            problem = None
            if (configure.returncode == 0) != configures:
                problem = f"configure exited {configure.returncode}:\n{configure.stderr.strip()}"
            elif configures:
                check = subprocess.run([sys.executable, root / "tools/check_includes.py", "--graph",
                                        tree / "build/module_graph.txt", "--rules", tree / "libraries.txt", tree],
                                       capture_output=True, text=True)
                named = "engine/high/High.cpp:1: engine/high may not include" in check.stdout
                if (check.returncode == 0) != passes or named == passes:
                    problem = f"the check exited {check.returncode}:\n{check.stdout.strip()}{check.stderr.strip()}"
            elif "links the module low without declaring it" not in configure.stderr:
                problem = f"configure failed for another reason:\n{configure.stderr.strip()}"
            if problem:
                failed += 1
                print(f"FAIL {shows}: {problem}")
    print(f"{len(ROWS) - failed} of {len(ROWS)} declarations judged right")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
