#!/usr/bin/env python3
"""Holds every #include of engine/, game/, bot/, driver/ and app/ against the table of allowed module
dependencies and outside libraries, in every form: quoted or angled, with a library's folder
(<SDL2/SDL.h>) or without, and relative to the including file (../store/Store.h).

Prints "file:line: ..." for each include that crosses the layering and exits 1 if there is any.
--drop "A -> B" removes one declared dependency first; with --expect-violation FILE the run passes
only if the check then fails and names that file (the check's own negative control).
"""
import argparse
import pathlib
import posixpath
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_rules(path):
    modules, libraries = {}, []
    for number, raw in enumerate(pathlib.Path(path).read_text().splitlines(), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        head, _, tail = line.partition(':')
        words = head.split()
        if words[0] == 'module' and len(words) == 2:
            modules[words[1]] = set(tail.split())
        elif words[0] == 'library' and len(words) == 3:
            libraries.append((words[1], re.compile(words[2]), set(tail.split())))
        else:
            sys.exit(f'{path}:{number}: cannot read "{raw}"')
    return modules, libraries


def closure(modules):
    allowed = {}

    def reach(name, seen):
        for dep in modules.get(name, ()):
            if dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        return seen

    for name in modules:
        allowed[name] = reach(name, set())
    return allowed


def module_of(path, modules):
    best = None
    for name in modules:
        if path == name or path.startswith(name + '/'):
            if best is None or len(name) > len(best):
                best = name
    return best


SOURCES = ('.h', '.hh', '.hpp', '.inl', '.ipp', '.c', '.cc', '.cpp', '.cxx')


def resolve(root, file, kind, header):
    """The path from the root that an include names: a quoted one is looked for beside the file
    first, as the compiler does, and ./ and ../ paths are taken from there."""
    if kind == '"' and (header.startswith(('./', '../')) or (file.parent / header).is_file()):
        return posixpath.normpath(posixpath.join(file.parent.relative_to(root).as_posix(), header))
    return posixpath.normpath(header)


def check(root, modules, libraries):
    allowed = closure(modules)
    violations = []
    for top in ('engine', 'game', 'bot', 'driver', 'app'):
        for file in sorted((root / top).rglob('*')):
            if file.suffix not in SOURCES:
                continue
            relative = file.relative_to(root).as_posix()
            owner = module_of(relative, modules)
            if owner is None:
                violations.append(f'{relative}:1: belongs to no module of the table')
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
                # A header of the tree, in either form, is held to the module table; any other to
                # the table of outside libraries, whichever quotes it is written with.
                target = module_of(path, modules)
                if target is not None:
                    if target != owner and target not in allowed[owner]:
                        violations.append(f'{relative}:{number}: {owner} may not include {shown} ({target})')
                    continue
                for name, pattern, users in libraries:
                    if pattern.search(path) and owner not in users:
                        violations.append(f'{relative}:{number}: {owner} may not include {shown}: '
                                          f'only {", ".join(sorted(users))} use {name}')
    return violations


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('root', type=pathlib.Path)
    parser.add_argument('--rules', required=True)
    parser.add_argument('--drop', help='a declared dependency "A -> B" to take away first')
    parser.add_argument('--expect-violation', metavar='FILE')
    args = parser.parse_args()

    modules, libraries = read_rules(args.rules)
    if args.drop:
        source, _, target = (part.strip() for part in args.drop.partition('->'))
        if target not in modules.get(source, ()):
            sys.exit(f'--drop: the table has no dependency "{args.drop}"')
        modules[source].discard(target)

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
