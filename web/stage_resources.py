#!/usr/bin/env python3
"""Stages the resources of the web page: the resource folder without its generators, the sounds
re-encoded as IMA ADPCM (a quarter of the bytes; SDL decodes it), the JSON files without the
whitespace between their tokens (the scene's canvas alone is 270 KB, more than half of it
indentation, which the start-up's parser would step over), and the font cut down to the glyphs
the game can draw: printable ASCII and every other character of its texts. Left out are
the generators and what only the desktop program opens.

    stage_resources.py RESOURCES FONT OUT_FOLDER OUT_FONT [TEXT_FOLDER...]
"""
import pathlib
import shutil
import subprocess
import sys


def characters_of(folders):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in pathlib.Path(folder).rglob('*'):
            if path.suffix in ('.json', '.cpp', '.h') and path.is_file():
                found.update(c for c in path.read_text(encoding='utf-8') if ord(c) > 0x7F and c.isprintable())
    return found


# What the page never opens: the desktop's demo and advertising sample scenes and their art.
LEFT_OUT = ('scenes/demo.json', 'scenes/ads_sample.json', 'Art/demo/')


def without_whitespace(text):
    """The JSON text with the whitespace outside its strings removed, every token kept byte for byte."""
    kept = []
    in_string = escaped = False
    for c in text:
        if in_string:
            if escaped:
                escaped = False
            elif c == '\\':
                escaped = True
            elif c == '"':
                in_string = False
        elif c in ' \t\n\r':
            continue
        elif c == '"':
            in_string = True
        kept.append(c)
    return ''.join(kept)


def stage(resources, out):
    if out.exists():
        shutil.rmtree(out)
    for path in sorted(resources.rglob('*')):
        relative = path.relative_to(resources).as_posix()
        if path.is_dir() or path.suffix in ('.py', '.sh') or relative.startswith(LEFT_OUT):
            continue
        target = out / path.relative_to(resources)
        target.parent.mkdir(parents=True, exist_ok=True)
        if path.suffix == '.wav':
            subprocess.run(['sox', str(path), '-e', 'ima-adpcm', str(target)], check=True)
        elif path.suffix == '.json':
            target.write_text(without_whitespace(path.read_text(encoding='utf-8')), encoding='utf-8')
        else:
            shutil.copyfile(path, target)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    resources, font, out, out_font = (pathlib.Path(a) for a in sys.argv[1:5])
    stage(resources, out)
    text = ''.join(sorted(characters_of([resources] + sys.argv[5:])))
    out_font.parent.mkdir(parents=True, exist_ok=True)
    # Kerning stays: the text drawer reads the font's kerning pairs.
    subprocess.run(['pyftsubset', str(font), '--text=' + text, '--layout-features=kern', '--legacy-kern',
                    '--drop-tables+=MATH,FFTM', '--output-file=' + str(out_font)], check=True)


if __name__ == '__main__':
    main()
