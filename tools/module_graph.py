#!/usr/bin/env python3
"""The module graph that CMake writes at configure time (<build>/module_graph.txt, from the
driftline_module declarations of cmake/ModuleGraph.cmake): its reader, and the table of modules
and arrows in docs/architecture.md drawn from it.

    module_graph.py --graph build/ci/module_graph.txt --doc docs/architecture.md [--write]

checks that the doc's table is the one the graph gives (exit 1 when not), or rewrites it.
"""
import argparse
import pathlib
import sys
from dataclasses import dataclass, field

HEADERS = ('.h', '.hh', '.hpp', '.inl', '.ipp')
DOC_BEGIN = '<!-- module table: tools/module_graph.py --write writes it from the build\'s module graph -->'
DOC_END = '<!-- end of the module table -->'


@dataclass
class Module:
    name: str
    target: str
    folder: str | None
    depends: set = field(default_factory=set)
    # Arrows taken only under a condition, with it: {module: condition}.
    conditional: dict = field(default_factory=dict)
    sources: set = field(default_factory=set)


def read_graph(path):
    modules = {}
    current_part = None
    for number, raw in enumerate(pathlib.Path(path).read_text().splitlines(), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        head, colon, tail = line.partition(':')
        words = head.split()
        if not colon or not words:
            sys.exit(f'{path}:{number}: cannot read "{raw}"')
        kind, name = words[0], words[1] if len(words) > 1 else None
        if kind == 'module' and len(words) == 4:
            modules[name] = Module(name, words[2], None if words[3] == '-' else words[3])
        elif kind in ('part', 'sources') and name in modules:
            module = modules[name]
            if kind == 'part':
                current_part = ' '.join(words[2:])
                for dependency in tail.split():
                    if current_part == '-':
                        module.depends.add(dependency)
                    else:
                        module.conditional.setdefault(dependency, current_part)
            else:
                module.sources.update(tail.split())
        else:
            sys.exit(f'{path}:{number}: cannot read "{raw}"')
    for module in modules.values():
        for dependency in module.depends | set(module.conditional):
            if dependency not in modules:
                sys.exit(f'{path}: {module.name} depends on {dependency}, which is no module of the graph')
    return modules


def arrows(module):
    return module.depends | set(module.conditional)


def closure(modules, follow=arrows):
    """What each module may reach: itself and, through its arrows, whatever they reach."""
    reach = {}

    def visit(name, seen):
        for dependency in follow(modules[name]):
            if dependency not in seen:
                seen.add(dependency)
                visit(dependency, seen)
        return seen

    for name in modules:
        reach[name] = visit(name, {name})
    return reach


class Owners:
    """Which modules a file of the tree belongs to: the modules that compile it (or compile the
    source of the same name beside a header), else the module whose folder holds it most closely."""

    def __init__(self, modules):
        self.modules = modules
        self.by_file = {}
        for module in modules.values():
            for source in module.sources:
                stem = source.rsplit('.', 1)[0]
                self.by_file.setdefault(source, set()).add(module.name)
                for suffix in HEADERS:
                    self.by_file.setdefault(stem + suffix, set()).add(module.name)

    def __call__(self, path):
        if path in self.by_file:
            return self.by_file[path]
        best = None
        for module in self.modules.values():
            folder = module.folder
            if folder and (path == folder or path.startswith(folder + '/')):
                if best is None or len(folder) > len(best.folder):
                    best = module
        return {best.name} if best else set()


def bottom_up(modules):
    """The modules in an order where each comes after everything it links with."""
    placed, order = set(), []

    def place(name):
        if name in placed:
            return
        placed.add(name)
        for dependency in sorted(arrows(modules[name])):
            place(dependency)
        order.append(name)

    for name in modules:
        place(name)
    return order


def doc_table(modules):
    """One row a module: the modules it links with, less those another of them reaches on every build."""
    reach = closure(modules, follow=lambda module: module.depends)
    rows = ['| module | CMake target | links with (arrows that others imply left out) |', '|---|---|---|']
    for name in bottom_up(modules):
        module = modules[name]
        direct = arrows(module)
        kept = [d for d in direct if not any(d != o and d in reach[o] for o in direct)]
        shown = []
        for dependency in sorted(kept, key=lambda d: (d in module.conditional, d)):
            condition = module.conditional.get(dependency)
            shown.append(f'`{dependency}`' + (f' (where {condition})' if condition else ''))
        rows.append(f'| `{name}` | `{module.target}` | {", ".join(shown) or "nothing"} |')
    return '\n'.join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--graph', required=True)
    parser.add_argument('--doc', required=True, type=pathlib.Path)
    parser.add_argument('--write', action='store_true')
    args = parser.parse_args()

    text = args.doc.read_text()
    if DOC_BEGIN not in text or DOC_END not in text:
        sys.exit(f'{args.doc}: the module table\'s markers are missing')
    before, rest = text.split(DOC_BEGIN, 1)
    old, after = rest.split(DOC_END, 1)
    table = '\n' + doc_table(read_graph(args.graph)) + '\n'
    if args.write:
        args.doc.write_text(before + DOC_BEGIN + table + DOC_END + after)
        return 0
    if old != table:
        print(f'{args.doc}: the module table differs from the build\'s module graph; rewrite it with\n'
              f'    tools/module_graph.py --graph {args.graph} --doc {args.doc} --write\n'
              f'and redraw the pictures above it where an arrow changed. The table from the graph:{table}')
        return 1
    print(f'{args.doc}: the module table matches the module graph')
    return 0


if __name__ == '__main__':
    sys.exit(main())
