#!/usr/bin/env python3
"""Writes content/scenes/*.json from the Python data in this folder.

    python3 content/tools/build_scenes.py          # write the scene files
    python3 content/tools/build_scenes.py --check  # exit 1 when a committed file is stale
"""
import json
import pathlib
import sys

import gameplay
import menu
import splash
import validate
from lib import flatten

SCENES = pathlib.Path(__file__).resolve().parent.parent / "scenes"


def check_ids(scene):
    seen = set()

    def walk(o):
        if "id" in o:
            if o["id"] in seen:
                raise SystemExit(f"{scene['name']}: id '{o['id']}' used twice")
            seen.add(o["id"])
        for c in o.get("children", []):
            walk(c)

    for o in scene["objects"]:
        walk(o)


def render(scene):
    scene["objects"] = flatten(scene["objects"])
    check_ids(scene)
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


def main(argv):
    check = "--check" in argv
    stale = []
    for module in (splash, menu, gameplay):
        scene = module.scene()
        path = SCENES / f"{scene['name']}.json"
        text = render(scene)
        if scene["name"] == "gameplay":
            problems = validate.check(scene)
            if problems:
                raise SystemExit("layout problems:\n  " + "\n  ".join(problems))
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(SCENES.parent.parent)} ({len(text) // 1024} KiB)")
    if stale:
        print("stale (run content/tools/build_scenes.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
