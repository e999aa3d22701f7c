#!/usr/bin/python3
"""The data check must notice the faults that would break the game: each case copies the real
data, breaks one thing and expects the matching fault from the check that covers it.

Usage: test_check_data.py <data folder>
"""

import os
import re
import shutil
import struct
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_data  # noqa: E402
from PIL import Image  # noqa: E402

DATA = None


def edit(relative, pattern, replacement, count=1):
    """A mutation that rewrites one file (read and written as Latin-1)."""
    def apply(root):
        path = os.path.join(root, relative)
        with open(path, "rb") as f:
            text = f.read().decode("latin-1")
        changed, made = re.subn(pattern, replacement, text, count=count)
        assert made, f"fixture: {pattern!r} not found in {relative}"
        with open(path, "wb") as f:
            f.write(changed.encode("latin-1"))
    return apply


def reencode_utf8(relative):
    def apply(root):
        path = os.path.join(root, relative)
        with open(path, "rb") as f:
            text = f.read().decode("latin-1")
        with open(path, "wb") as f:
            f.write(text.encode("utf-8"))
    return apply


def resave(relative, **options):
    """A mutation that saves a picture again in another form (mode, size, encoding)."""
    def apply(root):
        path = os.path.join(root, relative)
        image = Image.open(path)
        if "mode" in options:
            image = image.convert(options.pop("mode"))
        if "size" in options:
            image = image.resize(options.pop("size"))
        image.save(path, **options)
    return apply


def stereo_wav(relative):
    """A mutation that replaces a sample by a stereo one, which the game cannot play."""
    def apply(root):
        with wave.open(os.path.join(root, relative), "wb") as sound:
            sound.setnchannels(2)
            sound.setsampwidth(2)
            sound.setframerate(22050)
            sound.writeframes(struct.pack("<4h", 1000, -1000, 2000, -2000) * 2000)
    return apply


def truncate(relative, size):
    def apply(root):
        with open(os.path.join(root, relative), "r+b") as f:
            f.truncate(size)
    return apply


def rename(relative, new_name):
    def apply(root):
        os.rename(os.path.join(root, relative),
                  os.path.join(root, os.path.dirname(relative), new_name))
    return apply


# (what breaks, the mutation, the check that must see it, words of the expected fault)
CASES = [
    ("Dutch texts saved as UTF-8", reencode_utf8("properties/text_nl-NL.xml"),
     "check_texts", "UTF-8"),
    ("a text key missing from one file",
     edit("properties/text_nl-NL.xml", r'\s*<Text id="CAT_LAST"[^>]*/>', ""),
     "check_texts", "text CAT_LAST is missing"),
    ("a welcome text that formats a number instead of the name",
     edit("properties/default.xml", r'(id="TITLESCREEN_WELKOM" value="[^"]*)%s', r"\1%d"),
     "check_texts", "TITLESCREEN_WELKOM has the conversions 'd'"),
    ("a stray conversion in a plain text",
     edit("properties/text_nl-NL.xml", r'(id="CAT_LAST" value=")', r"\g<1>100% "),
     "check_texts", "CAT_LAST has the conversions"),
    ("a text with a character outside Latin-1's printable range",
     edit("properties/text_nl-NL.xml", r'(id="CAT_LAST" value=")', "\\g<1>\x80 "),
     "check_texts", "text CAT_LAST holds characters no font draws"),
    ("a collection group name too long for its tooltip",
     edit("collection.xml", r'screenName="Crystal Blue"', 'screenName="' + "Blue " * 40 + '"'),
     "check_texts", "CAT_UNLOCKED with the group"),
    ("default.xml not regenerated after an edit",
     edit("properties/default.xml", r'(id="TEXT_LOADING" value=")[^"]*', r"\1Wait..."),
     "check_texts", "differ from properties/default.xml"),
    ("a level title too long for its text",
     edit("properties/text_nl-NL.xml", r'(id="CHALLENGE_LEVEL" value=")[^"]*', r"\1Moeilijkheid %d"),
     "check_texts", "longer than 9 characters"),
    ("a category out of place",
     edit("challenge.xml", r'categoryID="1" btX', 'categoryID="2" btX'),
     "check_definitions", "should equal its position"),
    ("a category on the wrong level",
     edit("challenge.xml", r'<Category levelID="2"', '<Category levelID="3"'),
     "check_definitions", "levelID 3 should be 2"),
    ("a puzzle numbered out of sequence",
     edit("collection.xml", r'puzzleID="7"', 'puzzleID="50"'),
     "check_definitions", "puzzleID 50 should be 7"),
    ("two puzzles sharing a save game",
     edit("collection.xml", r'dataFile="collection_g1_2"', 'dataFile="challenge_c1_1"'),
     "check_definitions", "used by two puzzles"),
    ("a save-game name that leaves its folder",
     edit("challenge.xml", r'dataFile="challenge_c2_1"', 'dataFile="../c2"'),
     "check_definitions", "lower-case letters, digits and _ only"),
    ("express play with decoy pieces",
     edit("challenge.xml", r'(puzzleType="1"[^>]*dummyPieces=")false', r"\1true"),
     "check_definitions", "never find a place"),
    ("a collection group without its id",
     edit("collection.xml", r' collectionGroupID="3"', ""),
     "check_definitions", "collectionGroupID is missing"),
    ("a definition file with the wrong letter case", rename("challenge.xml", "Challenge.xml"),
     "check_definitions", "missing (or wrong letter case)"),
    ("a truncated definition file", edit("collection.xml", r"</Collection>[\s\S]*", ""),
     "check_definitions", "not well-formed XML"),
    ("a grey PNG mask, which the decoder does not read",
     resave("media/puzzles/c1_2_mask.png", mode="L", format="PNG"),
     "check_media", "bit depth 8 and colour type 0"),
    ("a 4-bit palette PNG", resave("media/puzzles/g3_1_mask.png", format="PNG", bits=4),
     "check_media", "bit depth 4"),
    ("a progressive JPEG", resave("media/puzzles/c5_5.jpg", format="JPEG", progressive=True),
     "check_media", "baseline"),
    ("a mask of another size than its picture",
     resave("media/puzzles/g7_3_mask.png", size=(320, 200), format="PNG", bits=8),
     "check_media", "mask is (320, 200), picture (640, 400)"),
    ("a picture of another size than the others",
     resave("media/puzzles/c4_4.jpg", size=(600, 450), format="JPEG"),
     "check_media", "differ in size"),
    ("a picture that is not in the section the play screens load from",
     edit("resources.xml", r'\s*<Image id="PUZZLE_C3_3" [^>]*/>', ""),
     "check_media", "image 'PUZZLE_C3_3' is not in section 'manual'"),
    ("a file named with the wrong letter case",
     edit("resources.xml", r'file="media/puzzles/g2_2.jpg"', 'file="media/puzzles/G2_2.jpg"'),
     "check_media", "media/puzzles/G2_2.jpg: missing (or wrong letter case)"),
    ("a tile that is not a strip of two frames",
     resave("media/tiles/tile_c2.jpg", size=(110, 75), format="JPEG"),
     "check_media", "not a strip of two equal frames"),
    ("a classic board pushed off the table",
     edit("challenge.xml", r'offsetX="80"', 'offsetX="300"'),
     "check_media", "runs off the table"),
    ("a font the loading screen asks for that is not loaded first",
     edit("resources.xml", r'<Font id="FONTSTART"', '<Font id="FONTBIG"'),
     "check_media", "font FONTSTART is not in section 'preloading'"),
    ("a glyph whose rectangle runs out of its image",
     edit("media/fonts/font2.xml", r'(<Glyph id="A" x=")\d+', r"\g<1>600"),
     "check_media", "glyph 'A' lies outside the glyph image"),
    ("a font missing an accented letter of the Dutch texts",
     edit("media/fonts/fontav8.xml", r'\s*<Glyph id="\xe9"[^>]*/>', ""),
     "check_media", "no glyph for '\xe9'"),
    ("a font drawn from an empty glyph image",
     resave("media/fonts/fonttext.png", size=(512, 4), format="PNG", bits=8),
     "check_media", "lies outside the glyph image"),
    ("a sound effect the play screens ask for left out",
     edit("resources.xml", r'\s*<Sound id="SOUNDFX_PIECE_ROTATE"[^>]*/>', ""),
     "check_media", "sound SOUNDFX_PIECE_ROTATE is not in section 'defaultSection'"),
    ("a stereo sample", stereo_wav("media/sounds/fits.wav"),
     "check_media", "2 channel(s) of 16 bits"),
    ("a sample cut short in its header", truncate("media/sounds/pickup.wav", 30),
     "check_media", "is not a PCM WAV file"),
    ("a music file that is cut off", truncate("media/sounds/music_menu.ogg", 5000),
     "check_media", "music_menu.ogg: is not an Ogg Vorbis stream"),
    ("the in-game music missing", rename("media/sounds/music_ingame.ogg", "Music_ingame.ogg"),
     "check_media", "music_ingame.ogg: missing (or wrong letter case)"),
]


class DataCheckFindsFaults(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="data_check_")
        self.root = os.path.join(self.scratch, "data")
        shutil.copytree(DATA, self.root)

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def faults_of(self, check):
        report = check_data.Report()
        getattr(check_data, check)(report, self.root)
        return report.faults

    def test_copy_is_clean(self):
        for check in sorted({case[2] for case in CASES}):
            self.assertEqual(self.faults_of(check), [], check)

    def test_each_fault_is_reported(self):
        for what, mutate, check, expected in CASES:
            with self.subTest(what):
                shutil.rmtree(self.root)
                shutil.copytree(DATA, self.root)
                mutate(self.root)
                faults = self.faults_of(check)
                self.assertTrue(any(expected in fault for fault in faults),
                                f"expected a fault with {expected!r}, got {faults}")


if __name__ == "__main__":
    DATA = os.path.abspath(sys.argv.pop(1))
    unittest.main()
