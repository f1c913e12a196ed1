#!/usr/bin/env python3
"""Fails when folders of game/ include each other, directly or round a longer loop.

Each folder of game/ is one subsystem; its includes of other folders must point one way, so
that any folder can be read, built and tested with only those below it. game/tests and
game/GameTypes.* (the registration of every type) sit above all of them and are left out.
Prints the include lines between the folders of each loop. `--graph` prints the folder graph
instead; `--root DIR` checks another tree than this one.
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^/"]+)/[^"]+"')


def folder_of(path, game):
    parts = path.relative_to(game).parts
    return parts[0] if len(parts) > 1 and parts[0] != "tests" else None


def include_lines(root):
    """(from folder, to folder) -> ["file:line: text", ...] for includes across folders."""
    game = root / "game"
    edges = defaultdict(list)
    for path in sorted(game.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        source = folder_of(path, game)
        if source is None:
            continue
        for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(text)
            if match and match.group(1) != source:
                where = f"{path.relative_to(root)}:{number}: {text.strip()}"
                edges[(source, match.group(1))].append(where)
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


def main(argv):
    root = Path(argv[argv.index("--root") + 1]) if "--root" in argv else Path(__file__).resolve().parent.parent
    edges = include_lines(root)
    if "--graph" in argv:
        for (source, target), lines in sorted(edges.items()):
            print(f"{source} -> {target}: {len(lines)}")
        return 0
    failed = 0
    for group in loops(edges):
        failed = 1
        print("folders of game/ that include each other: " + ", ".join(group))
        for (source, target), lines in sorted(edges.items()):
            if source in group and target in group:
                print("\n".join("  " + line for line in lines))
    return failed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
