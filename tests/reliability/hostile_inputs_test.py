#!/usr/bin/env python3
"""Damaged and hostile inputs, one row each: the program must say which file is wrong and how,
exit with the row's status, never crash, and keep every saved value the damage did not touch.

    hostile_inputs_test.py DRIFTLINE RESOURCES_DIR
"""
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Optional

TABLE_SQL = ("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
             "WITHOUT ROWID")
INT, TEXT = 0, 2
# The saved progress every row starts from: (key, kind, value).
SAVED = [("gold", INT, 100), ("score", INT, 42), ("total_score", INT, 420),
         ("LevelsComplete", TEXT, "2," + "0," * 29)]


@dataclass
class Run:
    """What a row's setup hands back: the program's arguments and where its store lives."""
    args: list
    data: Path
    wrapper: list = field(default_factory=list)  # a command the program runs under
    program: str = ""  # another copy of the program to run; empty: the one under test
    keep: list = field(default_factory=lambda: ["gold", "score", "total_score"])
    moved_aside: Optional[bytes] = None  # the bytes a damaged file must keep beside the fresh one


@dataclass
class Row:
    name: str
    setup: Callable[[Path], Run]
    status: int
    message: str  # a regular expression: the file and what is wrong with it


def write_store(path: Path, entries=SAVED, wal=True):
    db = sqlite3.connect(path)
    if wal:
        db.execute("PRAGMA journal_mode=WAL")
    db.execute(TABLE_SQL)
    db.executemany("INSERT INTO entries VALUES (?, ?, ?)", entries)
    db.commit()
    db.close()


def stored(path: Path) -> dict:
    uri = "file:" + str(path) + "?mode=ro"
    try:
        db = sqlite3.connect(uri, uri=True)
        try:
            return {key: value for key, value in db.execute("SELECT key, value FROM entries")}
        finally:
            db.close()
    except sqlite3.Error:
        return {}  # no store there, or not ours: every kept value counts as lost


def data_dir(tmp: Path, entries=SAVED) -> Path:
    data = tmp / "data"
    data.mkdir()
    write_store(data / "driftline.db", entries)
    return data


def headless(data: Path, *more) -> list:
    return ["--headless", "--frames", "30", "--data-dir", str(data), *more]


def with_resources(tmp: Path, change: Callable[[Path], None]) -> list:
    copy = tmp / "resources"
    shutil.copytree(RESOURCES, copy)
    change(copy)
    return ["--resources", str(copy)]


def truncate_half(path: Path):
    # Cut at a line's end, so the file ends between values, as a write cut short leaves it.
    data = path.read_bytes()
    path.write_bytes(data[: data.rfind(b"\n", 0, len(data) // 2) + 1])


def edit(path: Path, old: str, new: str):
    text = path.read_text()
    assert old in text, f"{path} no longer holds {old!r}"
    path.write_text(text.replace(old, new, 1))


# --- the store file -------------------------------------------------------------------------------

def store_empty(tmp):
    data = tmp / "data"
    data.mkdir()
    (data / "driftline.db").write_bytes(b"")
    return Run(headless(data), data, keep=[])


def store_damaged(make_bytes):
    def setup(tmp):
        data = tmp / "data"
        data.mkdir()
        write_store(data / "driftline.db", wal=False)
        damaged = make_bytes(data / "driftline.db")
        (data / "driftline.db").write_bytes(damaged)
        return Run(headless(data), data, keep=[], moved_aside=damaged)
    return setup


def garbage_bytes(_):
    return bytes((i * 131 + 7) % 256 for i in range(8192))


def truncated_bytes(path):
    return path.read_bytes()[:5000]


def store_read_only(tmp):
    data = data_dir(tmp)
    # The folder stays writable: a read-only file must not be moved aside as damaged.
    os.chmod(data, 0o777)
    os.chmod(data / "driftline.db", 0o444)
    for companion in ("-wal", "-shm"):
        (data / ("driftline.db" + companion)).unlink(missing_ok=True)
    # root writes any file: run as nobody there, so the file is really read-only.
    wrapper = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] if os.geteuid() == 0 else []
    program = ""
    if wrapper:
        # nobody cannot reach a checkout in a private folder: give it a copy beside its data.
        os.chmod(tmp, 0o755)
        (tmp / "bin").mkdir()
        program = str(tmp / "bin" / "driftline")
        shutil.copy2(DRIFTLINE, program)
        shutil.copytree(RESOURCES, tmp / "share" / "driftline")
    return Run(headless(data), data, wrapper=wrapper, program=program)


def store_folder_in_place(tmp):
    data = tmp / "data"
    (data / "driftline.db").mkdir(parents=True)
    (data / "driftline.db" / "keep.txt").write_text("mine")
    return Run(headless(data), data, keep=[])


def full_disk(limit_kib, keep):
    def setup(tmp):
        data = data_dir(tmp)
        # SIGXFSZ ignored: a write past the limit fails with an error instead of killing the run.
        wrapper = ["bash", "-c", f'trap "" XFSZ; ulimit -f {limit_kib}; exec "$@"', "limited"]
        return Run(["--headless", "--seed", "1", "--data-dir", str(data), "--script",
                    str(E2E / "full_run.script")], data, wrapper=wrapper, keep=keep)
    return setup


def saved_with(key, kind, value):
    def setup(tmp):
        entries = [e for e in SAVED if e[0] != key] + [(key, kind, value)]
        data = data_dir(tmp, entries)
        return Run(headless(data), data, keep=[k for k, _, _ in SAVED if k not in (key, "LevelsComplete")])
    return setup


# --- scene and template files ---------------------------------------------------------------------

def resources_changed(change, keep=("gold", "score", "total_score")):
    def setup(tmp):
        data = data_dir(tmp)
        return Run(headless(data, *with_resources(tmp, change)), data, keep=list(keep))
    return setup


def include_cycle(res):
    edit(res / "scenes/game/camera.json", '"components"', '"children": [{"include": "scenes/game/sound"}], "components"')
    edit(res / "scenes/game/sound.json", '"components"', '"children": [{"include": "scenes/game/camera"}], "components"')


# --- scripts --------------------------------------------------------------------------------------

def script(text):
    def setup(tmp):
        data = data_dir(tmp)
        (tmp / "hostile.script").write_text(text)
        return Run(headless(data, "--script", str(tmp / "hostile.script")), data)
    return setup


# --- deep and endless inputs ---------------------------------------------------------------------

def nested(levels: int) -> str:
    return "[" * levels + "]" * levels


def deep_json(name: str, levels: int):
    """Nests `levels` arrays inside the first component of a resource file."""
    def change(res):
        edit(res / name, '"components": [', '"components": [' + nested(levels) + ", ")
    return change


def big_json(res):
    path = res / "scenes/game/camera.json"
    text = path.read_text()
    path.write_text(text[:-1].rstrip().rstrip("}") + ', "padding": "' + "x" * (5 << 20) + '"}')


def sized_file(tmp: Path, name: str, size: int) -> Path:
    """A file of `size` zero bytes that takes no room on disk."""
    path = tmp / name
    with open(path, "wb") as f:
        f.truncate(size)
    return path


def endless_fifo(tmp: Path, name: str) -> Path:
    """A FIFO that a writer holds open without ever writing or closing it."""
    path = tmp / name
    os.mkfifo(path)
    os.open(path, os.O_RDWR | os.O_NONBLOCK)  # left open: the reader would wait for ever
    return path


def replay_of(make):
    def setup(tmp):
        data = data_dir(tmp)
        return Run(["--replay", str(make(tmp))], data)
    return setup


def one_line_recording(tmp: Path) -> Path:
    path = tmp / "one-line.rec"
    path.write_bytes(b"driftline recording 1" + b"x" * (17 << 20) + b"\n")
    return path


def script_file(make):
    def setup(tmp):
        data = data_dir(tmp)
        return Run(headless(data, "--script", str(make(tmp))), data)
    return setup


def skin_list_over_the_limit(tmp):
    data = data_dir(tmp, [e for e in SAVED if e[0] != "LevelsComplete"] + [("LevelsComplete", TEXT, "1," * (3 << 20))])
    return Run(headless(data), data)


# --- fonts and pictures (drawn, on SDL's dummy driver) ----------------------------------------------

def garbage_font(tmp):
    data = data_dir(tmp)
    (tmp / "garbage.ttf").write_bytes(garbage_bytes(None))
    return Run(["--frames", "5", "--font", str(tmp / "garbage.ttf"), "--data-dir", str(data)], data)


def garbage_picture(tmp):
    data = data_dir(tmp)
    resources = with_resources(tmp, lambda res: (res / "Art/dot/glow_circle.svg").write_bytes(garbage_bytes(None)))
    return Run(["--frames", "30", "--data-dir", str(data), *resources], data)


STORE = r"Store file \S*driftline\.db"
ROWS = [
    Row("store file empty", store_empty, 0, r"^(?![\s\S]*\[error\])"),  # an empty file is an empty store
    Row("store file garbage", store_damaged(garbage_bytes), 0,
        STORE + r" is damaged \(file is not a database\); moved it to \S*driftline\.db\.damaged-1"),
    Row("store file truncated", store_damaged(truncated_bytes), 0,
        STORE + r" is damaged \(.*\); moved it to \S*driftline\.db\.damaged-1"),
    Row("store file read-only", store_read_only, 0,
        STORE + r" is read-only; its values are read but nothing changed in this run is kept"),
    Row("a folder in the store file's place", store_folder_in_place, 0,
        STORE + r" cannot be opened \(unable to open database file\); values are kept in memory"),
    Row("disk full when the store opens", full_disk(8, ["gold", "score", "total_score"]), 0,
        STORE + r" cannot be written \(disk I/O error\); its values are read"),
    # The run's own writes before the disk filled are kept: only the best score stays as saved.
    Row("disk full while playing", full_disk(64, ["score"]), 0,
        r"Store \S*driftline\.db could not write key \"\w+\" \(disk I/O error\)"),
    Row("stored number kept as text", saved_with("gold", TEXT, "lots"), 0,
        r"Store \S*driftline\.db: key \"gold\" holds a text where an integer is kept"),
    Row("stored number too large", saved_with("gold", INT, 1 << 40), 0,
        r"Store \S*driftline\.db: key \"gold\" holds 1099511627776, which does not fit an integer"),
    Row("skin list of garbage", saved_with("LevelsComplete", TEXT, "zz,@@,,"), 0,
        r"Skin list: entry 0 \"zz\" is not a decimal integer; it reads as locked"),
    Row("skin list of the wrong length", saved_with("LevelsComplete", TEXT, "2,1"), 0,
        r"Skin list: 2 entries for 30 skins; the missing ones read as locked"),
    Row("skin list of huge numbers", saved_with("LevelsComplete", TEXT, "2,99999999999999999999,7"), 0,
        r"Skin list: entry 1 \"99999999999999999999\" is not a decimal integer[\s\S]*"
        r"entry 2 holds 7, which is no skin state"),
    Row("scene file truncated", resources_changed(lambda r: truncate_half(r / "scenes/game/canvas.json")), 1,
        r"driftline: scenes/game/canvas\.json: /: invalid JSON: .*unexpected end of input"),
    Row("template missing", resources_changed(lambda r: (r / "User.json").unlink()), 0,
        r"User\.json: /: cannot read \S*User\.json"),
    Row("template truncated", resources_changed(lambda r: truncate_half(r / "LevelPrefabs/level_block_3.json")), 0,
        r"Track block template \"LevelPrefabs/level_block_3\" cannot be loaded \(LevelPrefabs/level_block_3\.json: "
        r"/: invalid JSON"),
    Row("include cycle", resources_changed(include_cycle), 1,
        r"driftline: scenes/game/\w+\.json: /children/0/include: \"scenes/game/\w+\" includes itself"),
    Row("field of the wrong type", resources_changed(
        lambda r: edit(r / "scenes/game/core.json", '"UserInstantiate": "User"', '"UserInstantiate": 12')), 1,
        r"driftline: scenes/game/core\.json: /components/1/UserInstantiate: expected a string, found a number"),
    Row("unknown component", resources_changed(
        lambda r: edit(r / "scenes/game/core.json", '{"type": "SaveGameManager"}', '{"type": "SaveGameManagr"}')), 1,
        r"driftline: scenes/game/core\.json: /components/2/type: unknown component type \"SaveGameManagr\""),
    Row("scene nested 200,000 levels deep", resources_changed(deep_json("scenes/game/core.json", 200000)), 1,
        r"driftline: scenes/game/core\.json: /: nested deeper than the limit of 64 levels"),
    Row("camera file nested 5,000 levels deep", resources_changed(deep_json("scenes/game/camera.json", 5000)), 1,
        r"driftline: scenes/game/camera\.json: /: nested deeper than the limit of 64 levels"),
    Row("template nested 200,000 levels deep",
        resources_changed(deep_json("LevelPrefabs/level_block_3.json", 200000)), 0,
        r"Track block template \"LevelPrefabs/level_block_3\" cannot be loaded \(LevelPrefabs/level_block_3\.json: "
        r"/: nested deeper than the limit of 64 levels"),
    Row("scene file over 4 MiB", resources_changed(big_json), 1,
        r"driftline: scenes/game/camera\.json: /: \S*camera\.json is \d+ bytes, over the limit of 4 MiB"),
    Row("skin list over 4 MiB", skin_list_over_the_limit, 0,
        r"Store \S*driftline\.db: key \"LevelsComplete\" holds a value over the limit of 4 MiB"),
    Row("replay of /dev/zero", replay_of(lambda tmp: Path("/dev/zero")), 1,
        r"driftline: recording /dev/zero is not a regular file"),
    Row("replay of a FIFO that never ends", replay_of(lambda tmp: endless_fifo(tmp, "endless.rec")), 1,
        r"driftline: recording \S*endless\.rec is not a regular file"),
    Row("replay of a 300 MB file", replay_of(lambda tmp: sized_file(tmp, "huge.rec", 300 << 20)), 1,
        r"driftline: recording \S*huge\.rec is 314572800 bytes, over the limit of 64 MiB"),
    Row("replay of one 17 MiB line", replay_of(one_line_recording), 1,
        r"driftline: recording \S*one-line\.rec has a line longer than the limit of 16 MiB \(line 1\)"),
    Row("script of /dev/zero", script_file(lambda tmp: Path("/dev/zero")), 1,
        r"driftline: script /dev/zero is not a regular file"),
    Row("script from a FIFO that never ends", script_file(lambda tmp: endless_fifo(tmp, "endless.script")), 1,
        r"driftline: script \S*endless\.script is not a regular file"),
    Row("script of one 100 KiB line", script("frames 1\n" + "#" * (100 << 10) + "\n"), 1,
        r"hostile\.script:2: a line longer than the limit of 64 KiB"),
    Row("script: unknown command", script("frames 2\nfly away\n"), 1, r"hostile\.script:2: unknown command \"fly\""),
    Row("script: path that does not exist", script("click Canvas/NoSuchPanel/Button\n"), 1,
        r"hostile\.script:1: click: no object \"Canvas/NoSuchPanel/Button\""),
    Row("script: frame count out of range", script("frames 99999999999999\n"), 1,
        r"hostile\.script:1: usage: frames N \(\"99999999999999\" is out of range: 0 to 2147483647\)"),
    Row("script: value out of range", script("set GameCore.user_cristals 99999999999\n"), 1,
        r"hostile\.script:1: set: \"99999999999\" is not a valid value of GameCore\.user_cristals"),
    Row("font file of garbage", garbage_font, 1,
        r"driftline: the font \S*garbage\.ttf cannot be used: Couldn't load font file"),
    Row("picture file of garbage", garbage_picture, 0,
        r"picture \"Art/dot/glow_circle\.svg\" could not be loaded: Couldn't parse SVG image"),
]


# Every row, hostile or not, runs in this much memory: an input is refused before it is held whole.
# The sanitizers' own shadow and quarantine come on top in an asan build.
MAX_RSS_MIB = int(os.environ.get("DRIFTLINE_HOSTILE_MAX_RSS_MIB", "160"))


def run_measured(command: list, env: dict, tmp: Path):
    """(exit status or None after 60 s, output, peak RSS of the program in KiB). GNU time, a small
    program, starts it: a child forked from this script would carry the script's own high-water
    mark of RSS through its exec."""
    peak = tmp / "peak-rss.txt"
    try:
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", str(peak), *command], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        return None, "", 0
    lines = peak.read_text().split()
    return done.returncode, done.stdout, int(lines[-1]) if lines else 0


PEAKS = {}  # row name -> the program's peak RSS in MiB, printed beside each row


def check(row: Row) -> list:
    faults = []
    with tempfile.TemporaryDirectory() as name:
        tmp = Path(name)
        run = row.setup(tmp)
        before = stored(run.data / "driftline.db") if run.keep else {}
        env = {**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}
        status, output, peak_kib = run_measured([*run.wrapper, run.program or DRIFTLINE, *run.args], env, tmp)
        if status is None:
            return ["still running after 60 s"]
        PEAKS[row.name] = peak_kib // 1024
        if status != row.status:
            faults.append(f"exit status {status}, expected {row.status}")
        if peak_kib > MAX_RSS_MIB * 1024 and not run.wrapper:
            faults.append(f"peak RSS {peak_kib // 1024} MiB, over the bound of {MAX_RSS_MIB} MiB")
        if not re.search(row.message, output):
            faults.append(f"no message matching {row.message!r}")
        after = stored(run.data / "driftline.db") if run.keep else {}
        for key in run.keep:
            if after.get(key) != before[key]:
                faults.append(f"saved {key} was {before[key]!r}, now {after.get(key)!r}")
        store = run.data / "driftline.db"
        if store.is_file() and store.stat().st_size > 0:
            db = sqlite3.connect("file:" + str(store) + "?mode=ro", uri=True)
            integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
            db.close()
            if integrity != "ok":
                faults.append(f"the store fails its integrity check: {integrity}")
        if run.moved_aside is not None:
            aside = run.data / "driftline.db.damaged-1"
            if not aside.is_file() or aside.read_bytes() != run.moved_aside:
                faults.append("the damaged file was not kept byte for byte beside the fresh store")
        if (run.data / "driftline.db").is_dir() and not (run.data / "driftline.db" / "keep.txt").is_file():
            faults.append("the folder in the store's place lost its contents")
        if faults:
            faults.append("output:\n" + output[-2000:])
    return faults


def main() -> int:
    failed = 0
    for row in ROWS:
        faults = check(row)
        peak = f"  (peak RSS {PEAKS[row.name]} MiB)" if row.name in PEAKS else ""
        print(f"{'ok  ' if not faults else 'FAIL'} {row.name}{peak}")
        for fault in faults:
            print("     " + fault.replace("\n", "\n     "))
        failed += bool(faults)
    print(f"{len(ROWS) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    DRIFTLINE, RESOURCES = sys.argv[1], Path(sys.argv[2])
    E2E = Path(__file__).resolve().parent.parent / "e2e"
    sys.exit(main())
