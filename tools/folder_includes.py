#!/usr/bin/env python3
"""Fails when folders of game/ or of engine/ include each other, directly or round a longer loop,
or when a folder of engine/ includes one that its library does not link.

Each folder is one subsystem; its includes of other folders must point one way, so that any
folder can be read, built and tested with only those below it. Tests (game/tests, engine/tests)
and game/GameTypes.* (the registration of every type) sit above all of them and are left out.
Each folder of engine/ is a library of its own (`precinct_engine_library(folder links...)` in
CMakeLists.txt), and it may include only the folders it links, so the build holds the layers.
Prints the include lines at fault. `--graph` prints the folder graphs instead; `--root DIR`
checks another tree than this one.
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

TREES = ("game", "engine")
INCLUDE = re.compile(r'^\s*#\s*include\s+"(game|engine)/([^/"]+)/[^"]+"')
LIBRARY = re.compile(r"^\s*precinct_engine_library\(([^)]*)\)", re.MULTILINE)


def folder_of(path, top):
    parts = path.relative_to(top).parts
    return parts[0] if len(parts) > 1 and parts[0] != "tests" else None


def include_lines(root, tree):
    """(from folder, to folder) -> ["file:line: text", ...] for includes across folders of a tree."""
    top = root / tree
    edges = defaultdict(list)
    for path in sorted(top.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        source = folder_of(path, top)
        if source is None:
            continue
        for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(text)
            if match and match.group(1) == tree and match.group(2) != source:
                where = f"{path.relative_to(root)}:{number}: {text.strip()}"
                edges[(source, match.group(2))].append(where)
    return edges


def loops(edges):
    """The groups of two or more folders that reach each other (strongly connected)."""
    targets = defaultdict(set)
    for source, target in edges:
        targets[source].add(target)

    def reach(start):
        seen, todo = set(), [start]
        while todo:
            for nxt in targets[todo.pop()]:
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        return seen

    folders = sorted({f for edge in edges for f in edge})
    reached = {f: reach(f) for f in folders}
    groups = []
    for f in folders:
        group = sorted(g for g in folders if g in reached[f] and f in reached[g])
        if len(group) > 1 and group not in groups:
            groups.append(group)
    return groups


def engine_links(root):
    """folder -> the folders its library links, from CMakeLists.txt; None when it declares none."""
    cmake = root / "CMakeLists.txt"
    if not cmake.is_file():
        return None
    links = {}
    for match in LIBRARY.finditer(cmake.read_text(encoding="utf-8")):
        words = [w for w in match.group(1).split() if w not in ("PUBLIC", "PRIVATE")]
        if words:
            links[words[0]] = set(words[1:])
    return links or None


def check_loops(tree, edges):
    failed = 0
    for group in loops(edges):
        failed = 1
        print(f"folders of {tree}/ that include each other: " + ", ".join(group))
        for (source, target), lines in sorted(edges.items()):
            if source in group and target in group:
                print("\n".join("  " + line for line in lines))
    return failed


def check_links(edges, links):
    failed = 0
    for (source, target), lines in sorted(edges.items()):
        if source not in links:
            print(f"engine/{source} has no precinct_engine_library({source} ...) in CMakeLists.txt")
        elif target not in links[source]:
            print(f"engine/{source} includes engine/{target}, which precinct_{source} does not link:")
        else:
            continue
        failed = 1
        print("\n".join("  " + line for line in lines))
    return failed


def main(argv):
    root = Path(argv[argv.index("--root") + 1]) if "--root" in argv else Path(__file__).resolve().parent.parent
    edges = {tree: include_lines(root, tree) for tree in TREES}
    if "--graph" in argv:
        for tree in TREES:
            for (source, target), lines in sorted(edges[tree].items()):
                print(f"{tree}/{source} -> {tree}/{target}: {len(lines)}")
        return 0
    failed = 0
    for tree in TREES:
        failed |= check_loops(tree, edges[tree])
    links = engine_links(root)
    if links is not None:
        failed |= check_links(edges["engine"], links)
    return failed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
