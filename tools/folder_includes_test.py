#!/usr/bin/env python3
"""Checks tools/folder_includes.py on small trees written for each case."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOL = Path(__file__).resolve().parent / "folder_includes.py"


def run(files):
    """Writes {path: text} under a fresh root and runs the check there."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        done = subprocess.run([sys.executable, str(TOOL), "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


class FolderIncludes(unittest.TestCase):
    def test_includes_pointing_one_way_pass(self):
        code, out = run({
            "game/a/A.cpp": '#include "game/b/B.h"\n#include "game/a/A.h"\n',
            "game/b/B.cpp": '#include "game/c/C.h"\n',
            "game/c/C.h": '#include "engine/core/Log.h"\n',
        })
        self.assertEqual((code, out), (0, ""))

    def test_loops_fail_with_their_include_lines(self):
        cases = [
            ("two folders", {
                "game/a/A.cpp": '#include "game/b/B.h"\n',
                "game/b/B.cpp": '// a comment\n#include "game/a/A.h"\n',
            }, ["a, b", "game/a/A.cpp:1: #include \"game/b/B.h\"", "game/b/B.cpp:2: #include \"game/a/A.h\""]),
            ("three folders round a loop", {
                "game/a/A.h": '#include "game/b/B.h"\n',
                "game/b/B.h": '#include "game/c/C.h"\n',
                "game/c/C.cpp": '#include "game/a/A.h"\n',
                "game/d/D.cpp": '#include "game/a/A.h"\n',
            }, ["a, b, c", "game/c/C.cpp:1:"]),
            ("two engine folders", {
                "engine/core/World.h": '#include "engine/store/Store.h"\n',
                "engine/store/Store.cpp": '#include "engine/core/Log.h"\n',
                "game/d/D.cpp": '#include "engine/core/World.h"\n',
            }, ["folders of engine/ that include each other: core, store", "engine/core/World.h:1:"]),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                code, out = run(files)
                self.assertEqual(code, 1)
                for text in expected:
                    self.assertIn(text, out)
                self.assertNotIn("game/d/", out)

    def test_tests_and_the_type_registration_are_left_out(self):
        code, out = run({
            "game/GameTypes.cpp": '#include "game/a/A.h"\n',
            "game/a/A.cpp": '#include "game/tests/Fixture.h"\n',
            "game/tests/Fixture.h": '#include "game/a/A.h"\n',
            "engine/core/World.cpp": '#include "engine/tests/LogCapture.h"\n',
            "engine/tests/LogCapture.h": '#include "engine/core/World.h"\n',
        })
        self.assertEqual((code, out), (0, ""))

    def test_engine_folders_include_only_what_their_library_links(self):
        cmake = ("precinct_engine_library(core)\n"
                 "precinct_engine_library(ui PUBLIC core)\n"
                 "precinct_engine_library(host PUBLIC core PRIVATE ui)\n")
        tree = {
            "CMakeLists.txt": cmake,
            "engine/ui/Text.h": '#include "engine/core/Component.h"\n',
            "engine/host/Host.cpp": '#include "engine/ui/Text.h"\n#include "engine/core/World.h"\n',
        }
        cases = [
            ("the links allow every include", {}, 0, []),
            ("an include its library does not link", {
                "engine/ui/Button.cpp": '#include "engine/core/Log.h"\n#include "engine/media/Audio.h"\n',
            }, 1, ["engine/ui includes engine/media, which precinct_ui does not link",
                   "engine/ui/Button.cpp:2: #include \"engine/media/Audio.h\""]),
            ("a folder without a library", {
                "engine/media/Audio.cpp": '#include "engine/core/Log.h"\n',
            }, 1, ["engine/media has no precinct_engine_library(media ...)", "engine/media/Audio.cpp:1:"]),
        ]
        for name, files, expected_code, expected in cases:
            with self.subTest(name):
                code, out = run({**tree, **files})
                self.assertEqual(code, expected_code, out)
                for text in expected:
                    self.assertIn(text, out)
                self.assertNotIn("engine/host/Host.cpp", out)


if __name__ == "__main__":
    unittest.main()
