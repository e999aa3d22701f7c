#!/usr/bin/python3
"""The art check must catch the faults that would leave a picture missing or wrong in the game.
Each case builds a small data folder with one image and a resource list naming it."""

import sys
import tempfile
import unittest
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_art  # noqa: E402


def write_png(path, image, **options):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, **options)


def rgba(w, h, colour=(200, 120, 60, 255)):
    return Image.new("RGBA", (w, h), colour)


def palette(w, h, colours=256):
    im = Image.new("RGB", (w, h))
    im.putdata([(i % colours, (i * 7) % 256, 90) for i in range(w * h)])
    return im.quantize(colors=colours)


class Fixture:
    """A repository with data/art and a resource list of the given entries."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)
        self.entries = []

    def add(self, section, name, rel, image=None, frames=1, **options):
        if image is not None:
            write_png(self.root / "data" / rel, image, **options)
        self.entries.append((section, name, rel, frames))

    def check(self, sections_xml=None):
        """The check over the entries, or over the given Section elements as they stand."""
        sections = {}
        for section, name, rel, frames in self.entries:
            note = f' frames="{frames}"' if frames != 1 else ""
            sections.setdefault(section, []).append(f'<Image id="{name}" file="{rel}"{note}/>')
        if sections_xml is None:
            sections_xml = "".join(f'<Section name="{s}">{"".join(items)}</Section>'
                                   for s, items in sections.items())
        xml = "<root><Vector id=\"Sections\">" + sections_xml + "</Vector></root>"
        resources = self.root / "resources.xml"
        resources.write_text(xml)
        return check_art.ArtCheck(self.root, resources)

    def close(self):
        self.dir.cleanup()


class ImageKinds(unittest.TestCase):
    """What the game's decoder reads: 8-bit palette without transparency, RGB, RGBA."""

    CASES = [
        # (description, image factory, save options, expected problem or None)
        ("RGBA strip", lambda: rgba(20, 40), {}, None),
        ("8-bit palette", lambda: palette(20, 40), {"bits": 8}, None),
        ("RGB", lambda: rgba(20, 40).convert("RGB"), {}, None),
        ("grey", lambda: rgba(20, 40).convert("L"), {}, "colour type grey"),
        ("grey with alpha", lambda: rgba(20, 40).convert("LA"), {}, "grey with alpha"),
        ("4-bit palette", lambda: palette(20, 40, 16), {}, "4-bit samples"),
        ("16-bit grey", lambda: Image.new("I;16", (20, 40)), {}, "16-bit samples"),
        ("palette with transparency", lambda: palette(20, 40), {"bits": 8, "transparency": 0},
         "transparency chunk"),
    ]

    def test_kinds(self):
        for description, factory, options, expected in self.CASES:
            with self.subTest(description):
                fx = Fixture()
                try:
                    fx.add("icons", "ICON", "art/icon.png", factory(), frames=4, **options)
                    check = fx.check()
                    check.check_image("ICON", check_art.strip("icons", 4))
                    if expected is None:
                        self.assertEqual(check.problems, [])
                    else:
                        self.assertTrue(any(expected in p for p in check.problems),
                                        check.problems)
                finally:
                    fx.close()

    def test_jpeg_pictures_must_be_baseline(self):
        for description, options, expected in [("baseline", {}, None),
                                               ("progressive", {"progressive": True},
                                                "not a baseline JPEG")]:
            with self.subTest(description):
                fx = Fixture()
                try:
                    picture = rgba(110, 150).convert("RGB")
                    fx.add("categoryImages", "TILE", "media/tile.jpg", picture, frames=2,
                           quality=85, **options)
                    check = fx.check()
                    png = check.check_image("TILE", check_art.strip("categoryImages", 2))
                    if expected is None:
                        self.assertEqual(check.problems, [])
                        self.assertEqual((png.width, png.height), (110, 150))
                    else:
                        self.assertTrue(any(expected in p for p in check.problems),
                                        check.problems)
                finally:
                    fx.close()

    def test_truncated_file_does_not_decode(self):
        fx = Fixture()
        try:
            fx.add("icons", "ICON", "art/icon.png", rgba(20, 20))
            path = fx.root / "data" / "art" / "icon.png"
            path.write_bytes(path.read_bytes()[:60])
            check = fx.check()
            check.check_image("ICON", check_art.single("icons"))
            self.assertTrue(any("does not decode" in p for p in check.problems), check.problems)
        finally:
            fx.close()


class Declarations(unittest.TestCase):
    def setUp(self):
        self.fx = Fixture()

    def tearDown(self):
        self.fx.close()

    def problems_for(self, name, need):
        check = self.fx.check()
        check.check_image(name, need)
        return check.problems

    def test_wrong_letter_case_is_missing(self):
        write_png(self.fx.root / "data" / "art" / "back.png", rgba(10, 40))
        self.fx.add("defaultSection", "SCREEN_BACK", "art/Back.png")
        problems = self.problems_for("SCREEN_BACK", check_art.button("defaultSection"))
        self.assertTrue(any("no such file" in p for p in problems), problems)

    def test_image_in_the_wrong_section(self):
        self.fx.add("dialogs", "SCREEN_BACK", "art/back.png", rgba(10, 40))
        problems = self.problems_for("SCREEN_BACK", check_art.button("defaultSection"))
        self.assertIn("SCREEN_BACK is not declared in section defaultSection", problems)

    def test_image_needed_in_two_sections(self):
        self.fx.add("preloading", "HAND", "art/hand.png", rgba(10, 10))
        problems = self.problems_for("HAND", check_art.single("preloading", "defaultSection"))
        self.assertEqual(problems, ["HAND is not declared in section defaultSection"])

    def test_strip_height_must_divide_by_frames(self):
        self.fx.add("toolbar", "DIGITS", "art/digits.png", rgba(14, 430))
        problems = self.problems_for("DIGITS", check_art.strip("toolbar", 20))
        self.assertTrue(any("not a strip of 20 frames" in p for p in problems), problems)

    def test_sizes_the_screen_binds(self):
        self.fx.add("challenge", "BG", "art/bg.png", rgba(800, 599))
        problems = self.problems_for("BG", check_art.screen("challenge"))
        self.assertTrue(any("the screen needs 800 x 600" in p for p in problems), problems)

    def test_sprite_running_off_the_screen(self):
        self.fx.add("collection", "TV", "art/tv.png", rgba(240, 100 * 10))
        problems = self.problems_for("TV", check_art.strip("collection", 10, fits_at=(575, 360)))
        self.assertTrue(any("runs off the screen" in p for p in problems), problems)

    def test_declared_frames_must_be_the_widgets(self):
        self.fx.add("defaultSection", "SCREEN_BACK", "art/back.png", rgba(10, 40), frames=2)
        problems = self.problems_for("SCREEN_BACK", check_art.button("defaultSection"))
        self.assertEqual(problems, ["SCREEN_BACK in section defaultSection is declared with 2 "
                                    "frames; its widget shows 4"])

    def test_a_second_section_of_one_name_replaces_the_first(self):
        write_png(self.fx.root / "data" / "art" / "a.png", rgba(4, 4))
        check = self.fx.check('<Section name="icons"><Image id="A" file="art/a.png"/></Section>'
                              '<Section name="icons"><Image id="B" file="art/a.png"/></Section>')
        self.assertIn("section icons appears twice: the game keeps only the last", check.problems)
        check.check_image("A", check_art.single("icons"))
        self.assertIn("A is not declared in section icons", check.problems)

    def test_declared_twice_in_one_section(self):
        self.fx.add("icons", "A", "art/a.png", rgba(4, 4))
        self.fx.add("icons", "A", "art/a.png")
        check = self.fx.check()
        self.assertIn("section icons declares A twice", check.problems)

    def test_file_not_declared_anywhere(self):
        self.fx.add("icons", "A", "art/a.png", rgba(4, 4))
        write_png(self.fx.root / "data" / "art" / "stray.png", rgba(4, 4))
        check = self.fx.check()
        check.check_unused_files()
        self.assertEqual(check.problems, ["art/stray.png: not declared in any section"])


class DefinitionFiles(unittest.TestCase):
    """Tile, dialog and table names that challenge.xml and collection.xml give must exist in the
    sections the screens read them from."""

    CHALLENGE = """<root><Challenge id="challenge"><Vector id="categories">
        <Category categoryID="2" thumbFile="CAT3_TILE" selectBackgroundFile="CAT3_SELECT"
                  backgroundFile="CAT3_BACKGROUND"/>
        </Vector></Challenge></root>"""

    def setUp(self):
        self.fx = Fixture()
        (self.fx.root / "data").mkdir(parents=True, exist_ok=True)
        (self.fx.root / "data" / "challenge.xml").write_text(self.CHALLENGE)

    def tearDown(self):
        self.fx.close()

    def problems(self):
        check = self.fx.check()
        check.check_definition_files()
        return check.problems

    def add_all(self, select_section="category3"):
        self.fx.add("categoryImages", "CAT3_TILE", "art/t.png", rgba(110, 152), frames=2)
        self.fx.add(select_section, "CAT3_SELECT", "art/s.png", rgba(620, 440))
        self.fx.add("manual", "CAT3_BACKGROUND", "art/b.png", rgba(800, 550))
        self.fx.add("manual", "CAT3_BACKGROUND_MENU", "art/m.png", rgba(800, 50))

    def test_every_named_image_present(self):
        self.add_all()
        self.assertEqual(self.problems(), [])

    def test_selection_background_in_the_section_of_its_number(self):
        self.add_all(select_section="category2")
        self.assertIn("CAT3_SELECT is not declared in section category3", self.problems())

    def test_menu_bar_of_a_table_missing(self):
        self.add_all()
        self.fx.entries = [e for e in self.fx.entries if e[1] != "CAT3_BACKGROUND_MENU"]
        self.assertIn("CAT3_BACKGROUND_MENU is not declared in section manual", self.problems())


class Relations(unittest.TestCase):
    def setUp(self):
        self.fx = Fixture()

    def tearDown(self):
        self.fx.close()

    def run_table(self, table):
        check = self.fx.check()
        for name, need in table.items():
            check.check_image(name, need)
        check.check_relations(table)
        return check.problems

    def test_table_and_menu_bar_fill_the_screen(self):
        self.fx.add("manual", "T", "art/t.png", rgba(800, 540))
        self.fx.add("manual", "T_MENU", "art/t_menu.png", rgba(800, 50))
        problems = self.run_table({"T": check_art.single("manual", stacks_with="T_MENU"),
                                   "T_MENU": check_art.single("manual")})
        self.assertTrue(any("not the screen's 600" in p for p in problems), problems)

    def test_hit_mask_narrower_than_its_button(self):
        self.fx.add("dialogs", "B", "art/b.png", rgba(120, 160), frames=4)
        self.fx.add("dialogs", "B_MASK", "art/m.png", rgba(100, 40))
        problems = self.run_table({"B": check_art.button("dialogs"),
                                   "B_MASK": check_art.single("dialogs", mask_of=["B"])})
        self.assertTrue(any("does not cover B" in p for p in problems), problems)

    def test_matching_hit_mask_passes(self):
        self.fx.add("dialogs", "B", "art/b.png", rgba(120, 160), frames=4)
        self.fx.add("dialogs", "B_MASK", "art/m.png", rgba(120, 40))
        self.assertEqual(self.run_table({"B": check_art.button("dialogs"),
                                         "B_MASK": check_art.single("dialogs", mask_of=["B"])}),
                         [])


class FrameTiles(unittest.TestCase):
    """The tiled parts of a dialog frame are drawn side by side: a seam shows on every dialog."""

    def make_set(self, top_tile):
        fx = Fixture()
        sizes = {"TL": (8, 8), "T": (4, 8), "TR": (8, 8), "L": (8, 4), "C": (4, 4), "R": (8, 4),
                 "BL": (8, 8), "B": (4, 8), "BR": (8, 8)}
        for part, size in sizes.items():
            image = top_tile if part == "T" else rgba(*size)
            fx.add("dialogs", f"PANEL_{part}", f"art/panel_{part.lower()}.png", image)
        return fx

    def problems(self, top_tile):
        fx = self.make_set(top_tile)
        try:
            check = fx.check()
            for part in check_art.FRAME_PARTS:
                check.check_image(f"PANEL_{part}", check_art.single("dialogs"))
            check.check_frame_set("PANEL", "dialogs")
            return check.problems
        finally:
            fx.close()

    def test_uniform_edge_repeats(self):
        self.assertEqual(self.problems(rgba(4, 8)), [])

    def test_edge_with_a_gradient_along_it_shows_a_seam(self):
        tile = Image.new("RGBA", (4, 8))
        tile.putdata([(40 + 60 * (i % 4), 90, 90, 255) for i in range(32)])
        problems = self.problems(tile)
        self.assertTrue(any("PANEL_T does not repeat horizontally" in p for p in problems),
                        problems)

    def test_edge_thinner_than_its_corners(self):
        problems = self.problems(rgba(4, 6))
        self.assertIn("PANEL_TL and PANEL_T differ in height", problems)


if __name__ == "__main__":
    unittest.main()
