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
        })
        self.assertEqual((code, out), (0, ""))


if __name__ == "__main__":
    unittest.main()
