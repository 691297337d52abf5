#!/usr/bin/env python3
"""Holds every #include of the modules' folders (engine/, game/, bot/, driver/, app/) to the module
graph CMake declares (<build>/module_graph.txt, see tools/module_graph.py) and to the table of
outside libraries (tools/include_rules.txt), in every form: quoted or angled, with a library's
folder (<SDL2/SDL.h>) or without, and relative to the including file (../store/Store.h).

A file may include the files of its own module and of every module its module reaches through the
arrows CMake declares, whichever build compiles it. Prints "file:line: ..." for each include that
crosses the layering and exits 1 if there is any. --drop "A -> B" removes one declared dependency
first; with --expect-violation FILE the run passes only if the check then fails and names that
file (the check's own negative control).
"""
import argparse
import pathlib
import posixpath
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from module_graph import Owners, closure, read_graph  # noqa: E402

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_libraries(path, modules):
    libraries = []
    for number, raw in enumerate(pathlib.Path(path).read_text().splitlines(), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        head, _, tail = line.partition(':')
        words = head.split()
        if words[0] != 'library' or len(words) != 3:
            sys.exit(f'{path}:{number}: cannot read "{raw}"')
        users = set(tail.split())
        for user in sorted(users - set(modules)):
            sys.exit(f'{path}:{number}: {user} is no module of the build\'s module graph')
        libraries.append((words[1], re.compile(words[2]), users))
    return libraries


SOURCES = ('.h', '.hh', '.hpp', '.inl', '.ipp', '.c', '.cc', '.cpp', '.cxx')


def resolve(root, file, kind, header):
    """The path from the root that an include names: a quoted one is looked for beside the file
    first, as the compiler does, and ./ and ../ paths are taken from there."""
    if kind == '"' and (header.startswith(('./', '../')) or (file.parent / header).is_file()):
        return posixpath.normpath(posixpath.join(file.parent.relative_to(root).as_posix(), header))
    return posixpath.normpath(header)


def check(root, modules, libraries):
    allowed = closure(modules)
    owners_of = Owners(modules)
    tops = sorted({m.folder.split('/', 1)[0] for m in modules.values() if m.folder})
    violations = []
    for top in tops:
        for file in sorted((root / top).rglob('*')):
            if file.suffix not in SOURCES:
                continue
            relative = file.relative_to(root).as_posix()
            owners = owners_of(relative)
            if not owners:
                violations.append(f'{relative}:1: belongs to no module of the graph')
                continue
            for number, line in enumerate(file.read_text(errors='replace').splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, header = match.groups()
                shown = f'"{header}"' if kind == '"' else f'<{header}>'
                path = resolve(root, file, kind, header)
                if path.startswith('../'):
                    violations.append(f'{relative}:{number}: {shown} reaches outside the source tree')
                    continue
                # A header of the tree, in either form, is held to the module graph; any other to
                # the table of outside libraries, whichever quotes it is written with. A file that
                # several modules compile is held to each of them.
                targets = owners_of(path)
                if targets:
                    for owner in sorted(owners):
                        if not targets & allowed[owner]:
                            violations.append(f'{relative}:{number}: {owner} may not include {shown} '
                                              f'({", ".join(sorted(targets))})')
                    continue
                for name, pattern, users in libraries:
                    for owner in sorted(owners - users if pattern.search(path) else ()):
                        violations.append(f'{relative}:{number}: {owner} may not include {shown}: '
                                          f'only {", ".join(sorted(users))} use {name}')
    return violations


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('root', type=pathlib.Path)
    parser.add_argument('--graph', required=True, help="the build's module_graph.txt")
    parser.add_argument('--rules', required=True, help='the table of outside libraries')
    parser.add_argument('--drop', help='a declared dependency "A -> B" to take away first')
    parser.add_argument('--expect-violation', metavar='FILE')
    args = parser.parse_args()

    modules = read_graph(args.graph)
    libraries = read_libraries(args.rules, modules)
    if args.drop:
        source, _, target = (part.strip() for part in args.drop.partition('->'))
        if source not in modules or target not in modules[source].depends | set(modules[source].conditional):
            sys.exit(f'--drop: the graph has no dependency "{args.drop}"')
        modules[source].depends.discard(target)
        modules[source].conditional.pop(target, None)

    violations = check(args.root.resolve(), modules, libraries)
    for v in violations:
        print(v)
    if args.expect_violation:
        named = [v for v in violations if v.startswith(args.expect_violation + ':')]
        print(f'{len(violations)} violation(s), {len(named)} in {args.expect_violation}')
        return 0 if named else 1
    print(f'{len(violations)} violation(s)')
    return 1 if violations else 0


if __name__ == '__main__':
    sys.exit(main())
