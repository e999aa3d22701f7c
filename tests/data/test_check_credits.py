#!/usr/bin/python3
"""The credits check must notice a file shipped without its licence: each case copies the real
data (with the licence and the tools beside it), changes one thing and expects the matching
fault, or none where the change is sound.

Usage: test_check_credits.py <data folder>
"""

import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_credits  # noqa: E402

DATA = None


def edit_credits(pattern, replacement):
    """A change of data/CREDITS."""
    def apply(root):
        path = os.path.join(root, "CREDITS")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        changed, made = re.subn(pattern, replacement, text, count=1, flags=re.MULTILINE)
        assert made, f"fixture: {pattern!r} not found in CREDITS"
        with open(path, "w", encoding="utf-8") as f:
            f.write(changed)
    return apply


def add_file(relative, content=b"new"):
    def apply(root):
        with open(os.path.join(root, relative), "wb") as f:
            f.write(content)
    return apply


def remove(relative):
    def apply(root):
        os.remove(os.path.join(root, relative))
    return apply


def entry_of(name):
    """The whole entry of `name`: its line and the indented lines after it."""
    return rf"^{re.escape(name)}\n(?:    .*\n)*"


# (what changes, the change, words of every fault expected; none for a sound change)
CASES = [
    ("a picture's entry removed", edit_credits(entry_of("media/puzzles/c3_2.jpg"), ""),
     ["media/puzzles/c3_2.jpg: shipped without a credits entry",
      "media/puzzles/c3_2_mask.png: shipped without a credits entry"]),
    ("the first picture of a category removed, which its tile is made from",
     edit_credits(entry_of("media/puzzles/c4_1.jpg"), ""),
     ["media/puzzles/c4_1.jpg: shipped", "media/puzzles/c4_1_mask.png: shipped",
      "media/tiles/tile_c4.jpg: shipped"]),
    ("a new picture without an entry", add_file("media/puzzles/g3_6.jpg"),
     ["media/puzzles/g3_6.jpg: shipped without a credits entry"]),
    ("a new sound beside the synthesised ones is the game's own", add_file("media/sounds/x.wav"),
     []),
    ("a hand-written definition file needs no line of its own",
     add_file("dialogs.xml", b"<root/>"), []),
    ("a picture file beside the definition files", add_file("cover.jpg"),
     ["cover.jpg: shipped without a credits entry"]),
    ("a definition file among the pictures is not one of the game's own definitions",
     add_file("media/puzzles/notes.xml", b"<root/>"),
     ["media/puzzles/notes.xml: shipped without a credits entry"]),
    ("a picture's licence left out",
     edit_credits(r"(^media/puzzles/g5_2\.jpg\n(?:    .*\n)*?)    licence: .*\n", r"\1"),
     ["(media/puzzles/g5_2.jpg): names no licence"]),
    ("a picture's authors left out",
     edit_credits(r"(^media/puzzles/c1_4\.jpg\n(?:    .*\n)*?)    by: .*\n", r"\1"),
     ["(media/puzzles/c1_4.jpg): names no authors"]),
    ("the game's own work without what made it",
     edit_credits(r"(^media/sounds/\n)    made by: .*\n(?:             .*\n)*", r"\1"),
     ["(media/sounds/): the game's own work must say what made it"]),
    ("a tool that is not there", edit_credits(r"tools/make_sounds\.py", "tools/make_noise.py"),
     ["made by tools/make_noise.py, which does not exist"]),
    ("an entry left behind by a picture no longer shipped", remove("media/puzzles/g2_4.jpg"),
     ["(media/puzzles/g2_4.jpg): media/puzzles/g2_4.jpg names no shipped file"]),
    ("an acute accent copied along after an address",
     edit_credits(r"(<barbinch@free\.fr>)", "\\1\u00b4"),
     ["stray character U+00B4 (ACUTE ACCENT)"]),
    ("a name with its own accented letters", edit_credits(r"Jens Ansorg", "Jéns Ånsorg"), []),
    ("the game's licence missing", lambda root: os.remove(os.path.join(root, "..", "LICENSE")),
     ["the game's own work is under LICENSE, which does not exist"]),
]


class CreditsCheckFindsFaults(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="credits_check_")
        self.root = os.path.join(self.scratch, "data")
        shutil.copytree(DATA, self.root)
        source = os.path.dirname(os.path.abspath(DATA))
        shutil.copy(os.path.join(source, "LICENSE"), self.scratch)
        os.symlink(os.path.join(source, "tools"), os.path.join(self.scratch, "tools"))

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def test_copy_is_clean(self):
        self.assertEqual(check_credits.check_credits(self.root), [])

    def test_each_change(self):
        for what, change, expected in CASES:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                change(self.root)
                faults = check_credits.check_credits(self.root)
                for words in expected:
                    self.assertTrue(any(words in fault for fault in faults),
                                    f"no fault with {words!r} among {faults}")
                self.assertEqual(len(faults), len(expected), faults)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: test_check_credits.py <data folder>")
    DATA = sys.argv.pop(1)
    unittest.main()
