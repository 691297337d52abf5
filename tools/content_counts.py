"""The game's content numbers (base track blocks, skins), read from the one header that holds
them, so that no tool keeps a copy of its own."""
import pathlib
import re

HEADER = pathlib.Path(__file__).resolve().parent.parent / "game" / "core" / "ContentCounts.h"


def read_count(name, header=HEADER):
    found = re.search(rf"^inline constexpr int {name} = (\d+);", header.read_text(), re.MULTILINE)
    if not found:
        raise SystemExit(f"{header}: no line \"inline constexpr int {name} = N;\"")
    return int(found.group(1))


BASE_BLOCKS = read_count("kBaseBlocks")
SKIN_COUNT = read_count("kSkinCount")
