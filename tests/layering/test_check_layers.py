#!/usr/bin/env python3
"""The layering check itself, on small trees made for each case: every include against the
direction is found with its file and line, and every include along it passes."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")


def run(tree):
    """Writes {path: text} under a fresh src folder and runs the check on it."""
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for path, text in tree.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True)
        return done.returncode, done.stdout


# A tree with one file of every layer, all including downwards: the ground every case adds to.
CLEAN = {
    "engine/core/Object.h": '#pragma once\n#include <string>\n',
    "engine/core/Object.cpp": '#include "engine/core/Object.h"\n',
    "game/core/Manager.h": '#include "engine/core/Object.h"\n',
    "content/scenes/Menu.cpp": '#include "game/core/Manager.h"\n#include "engine/core/Object.h"\n',
    "app/Main.cpp": '#include "content/scenes/Menu.h"\n#include "game/core/Manager.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def test_includes_along_the_direction_pass(self):
        self.assertEqual(run(CLEAN), (0, ""))

    def test_every_include_against_the_direction_fails_naming_file_and_line(self):
        cases = [
            ("engine/render/Mesh.cpp", '#include "game/core/Manager.h"', "engine includes game/core/Manager.h (from game)"),
            ("engine/render/Mesh.h", '#include "content/levels/Course.h"', "(from content)"),
            ("engine/core/Engine.cpp", '#include <app/Options.h>', "(from app)"),
            ("engine/core/Deep.cpp", '#include "../../game/core/Manager.h"', "(from game)"),
            ("engine/core/Spaced.cpp", '  #  include "game/x.h"', "(from game)"),
            ("game/screens/Ui.cpp", '#include "content/ui/Style.h"', "game includes content/ui/Style.h"),
            ("game/screens/Ui.h", '#include "app/GameApp.h"', "(from app)"),
            ("content/menu/Rig.cpp", '#include "app/Version.h"', "content includes app/Version.h"),
        ]
        for path, include, expected in cases:
            with self.subTest(path=path, include=include):
                tree = dict(CLEAN)
                tree[path] = "// a file\n" + include + "\n"
                status, out = run(tree)
                self.assertEqual(status, 1, out)
                self.assertIn(f"{path}:2: ", out)
                self.assertIn(expected, out)
                self.assertEqual(len(out.splitlines()), 1, out)

    def test_comments_other_folders_and_similar_names_are_not_layers(self):
        tree = dict(CLEAN)
        tree["engine/core/Notes.cpp"] = ('// #include "game/core/Manager.h" was here once\n'
                                         '#include "engine/gameplay/Thing.h"\n'
                                         '#include <gamepad.h>\n'
                                         '#include "contents/x.h"\n')
        tree["engine/core/readme.txt"] = '#include "app/Main.h"\n'
        self.assertEqual(run(tree), (0, ""))

    def test_a_folder_without_layers_is_a_usage_error_not_a_pass(self):
        self.assertEqual(run({"other/x.h": "\n"})[0], 2)


if __name__ == "__main__":
    unittest.main()
