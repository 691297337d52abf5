#!/usr/bin/env python3
"""Holds every #include of engine/, game/ and app/ against the table of allowed module dependencies.

Prints "file:line: ..." for each include that crosses the layering and exits 1 if there is any.
--drop "A -> B" removes one declared dependency first; with --expect-violation FILE the run passes
only if the check then fails and names that file (the check's own negative control).
"""
import argparse
import pathlib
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


def check(root, modules, libraries):
    allowed = closure(modules)
    violations = []
    for top in ('engine', 'game', 'bot', 'driver', 'app'):
        for file in sorted((root / top).rglob('*')):
            if file.suffix not in ('.h', '.cpp'):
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
                if kind == '"':
                    target = module_of(header, modules)
                    if target is None or target == owner or target in allowed[owner]:
                        continue
                    violations.append(f'{relative}:{number}: {owner} may not include {header} ({target})')
                else:
                    for name, pattern, users in libraries:
                        if pattern.search(header) and owner not in users:
                            violations.append(f'{relative}:{number}: {owner} may not include <{header}>: '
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
