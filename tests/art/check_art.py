#!/usr/bin/python3
"""Checks the game's art against what the program asks for.

    check_art.py REPOSITORY [--resources FILE]

Reads the game's resource list, data/resources.xml (or FILE). For every image the screens,
dialogs and play screens look up by name it checks that the list declares it in the section
the program asks, with the frame count its widget shows, that its file exists with exactly that
letter case, that it is a PNG kind the game's decoder reads (8-bit palette without
transparency, RGB or RGBA, 8 bits a channel) or a baseline JPEG, that it decodes, that its
height is a whole number of its frames and that it has the size its place on the screen needs.
The tiles and selection backgrounds that challenge.xml and collection.xml name are checked the
same way, and the tiling parts of the dialog frames must repeat without a seam. Every drawn
picture under data/art/ must be declared. Prints every problem and exits 1 when there is one.
"""

import os
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib
from pathlib import Path

SCREEN_W, SCREEN_H = 800, 600


def button(section):
    return {"sections": [section], "frames": 4}


def switch(section):
    return {"sections": [section], "frames": 8}


def single(*sections, **extra):
    return dict({"sections": list(sections), "frames": 1}, **extra)


def strip(section, frames, **extra):
    return dict({"sections": [section], "frames": frames}, **extra)


def screen(section):
    return single(section, size=(SCREEN_W, SCREEN_H))


# Images the program looks up by name: section(s), frames of the widget that shows them, and,
# where the screen layout binds it, the size.
PROGRAM_IMAGES = {
    "TITLE_B_X": button("preloading"),
    "TITLE_B_SQUARE": button("preloading"),
    "EXPRESS_LEFT_HAND": single("preloading", "defaultSection"),
    "BACKGROUND": screen("preloading_screen"),
    "LOADINGBAR": single("preloading_screen", fits_at=(320, 529)),
    "TITLE_BACKGROUND": screen("titleSection"),
    "TITLE_MOUTH": strip("titleSection", 3, fits_at=(32, 542)),
    "TITLE_GLOW": strip("titleSection", 2, fits_at=(500, 150)),
    "TITLE_TAIL": strip("titleSection", 2, fits_at=(542, 275)),
    "CHALLENGE_BACKGROUND": screen("challenge"),
    "CHALLENGE_BEAM": single("challenge"),
    "CHALLENGE_CORNER": single("challenge", fits_at=(535, 0)),
    "COLLECTION_BACKGROUND": screen("collection"),
    "COLLECTION_TV_STRIP": strip("collection", 10, fits_at=(575, 360)),
    "COLLECTION_TV_FLASH": strip("collection", 3, frame_like="COLLECTION_TV_STRIP"),
    "COLLECTION_CORNER": single("collection", fits_at=(535, 0)),
    "THUMBS_BORDER": dict(button("categoryImages"), min_frame=(12 + 136, 15 + 91)),
    "ICON_FINISHED": single("icons"),
    "ICON_PUZZLE": strip("icons", 2),
    "ICON_LAST": single("icons"),
    "ICON_SAVEGAME": single("icons"),
    "ICON_NUMBERS": single("icons"),
    "TOOLBAR_CLOCK_NUMBERS": strip("toolbar", 20),
    "TOOLBAR_CLOCK_BACK": single("toolbar"),
    "TOOLBAR_CLOCK_LINE": single("toolbar"),
    "TRANSITION_UP": single("defaultSection"),
    "TRANSITION_DOWN": single("defaultSection"),
    "SCREEN_BACK": button("defaultSection"),
    "SCREEN_HELP": button("defaultSection"),
    "ARROW_HELP": single("defaultSection"),
    # A drawer shows a 55 x 55 handle and opens to its size less 50, which must leave room
    # for a piece beyond the 55-pixel margin.
    "TRAY": single("defaultSection", min_size=(160, 160)),
    "TRAY_PUZZLE_ICON": single("defaultSection", max_size=(55, 55)),
    "TRAY_PREVIEW_ICON": single("defaultSection", max_size=(55, 55)),
    "TRAY_TOOLS_ICON": single("defaultSection", max_size=(55, 55)),
    # The express board's frame is painted at fixed offsets from the picture's corners.
    "EXPRESS_BORDER_L_UP": single("defaultSection", size=(50, 50)),
    "EXPRESS_BORDER_R_UP": single("defaultSection", size=(50, 50)),
    "EXPRESS_BORDER_L_DOWN": single("defaultSection", size=(50, 50)),
    "EXPRESS_BORDER_R_DOWN": single("defaultSection", size=(50, 50)),
    "EXPRESS_BORDER_MID_UP": single("defaultSection", size=(1, 50)),
    "EXPRESS_BORDER_MID_DOWN": single("defaultSection", size=(1, 50)),
    "EXPRESS_BORDER_MID_L": single("defaultSection", size=(50, 1)),
    "EXPRESS_BORDER_MID_R": single("defaultSection", size=(50, 1)),
    "DIALOG_BG_INPUTLABEL": single("dialogs"),
}
for _n in range(1, 10):
    PROGRAM_IMAGES[f"CAT{_n}_BOX"] = single("categoryImages")
    # The play table sits below the menu bar: the two together fill the screen.
    PROGRAM_IMAGES[f"CAT{_n}_BACKGROUND"] = single("manual", width=SCREEN_W,
                                                   stacks_with=f"CAT{_n}_BACKGROUND_MENU")
    PROGRAM_IMAGES[f"CAT{_n}_BACKGROUND_MENU"] = single("manual", width=SCREEN_W)

# Images the game's dialog, tile and puzzle definitions name; the program shows them through
# the widget named here. Frame counts follow the widget: four for a button, eight for a
# switch, two for a tile.
DEFINITION_IMAGES = {
    "WINDOW_ICON": single("preloading"),
    "TITLE_BUTTON_MASK": single("titleSection", mask_of=[
        "TITLE_BUTTON_CHALLENGE", "TITLE_BUTTON_COLLECTION", "TITLE_BUTTON_OPTIONS",
        "TITLE_BUTTON_HELP", "TITLE_BUTTON_QUIT"]),
    "MENU_BUTTON": button("toolbar"), "MENU_PAUSE": button("toolbar"),
    "MENU_SORT": button("toolbar"), "MENU_SHOWIMAGE": button("toolbar"),
    "MENU_HINT": button("toolbar"), "MENU_EDGES": switch("toolbar"),
    "MENU_HELP": button("toolbar"), "MENU_SETTINGS": button("toolbar"),
    "MENU_EXIT": button("toolbar"), "MENU_PANEL": single("toolbar"),
    "BUTTON_MASK": single("dialogs", mask_of=[
        "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_YES", "BUTTON_NO", "BUTTON_START", "BUTTON_ADD",
        "BUTTON_REMOVE", "BUTTON_CREDITS", "BUTTON_CLOSE", "BUTTON_BLANK"]),
    "BUTTON_ROUND_MASK": single("dialogs", mask_of=["BUTTON_PREV", "BUTTON_NEXT"]),
    "BUTTON_BLANK_WIDE": button("dialogs"),
    "SWITCH_CHECKBOX": switch("dialogs"), "SWITCH_RADIO": switch("dialogs"),
    "SWITCH_SHAPE_KNOBS": switch("dialogs"), "SWITCH_SHAPE_ZIGZAG": switch("dialogs"),
    "SWITCH_CLASSIC": switch("dialogs"), "SWITCH_EXPRESS": switch("dialogs"),
    "SLIDER_TRACK": single("dialogs"), "SLIDER_KNOB": button("dialogs"),
    "SLIDER_DEC": button("dialogs"), "SLIDER_INC": button("dialogs"),
    "SCROLL_TRACK": single("dialogs"), "SCROLL_KNOB": button("dialogs"),
    "SCROLL_UP": button("dialogs"), "SCROLL_DOWN": button("dialogs"),
    "BGSLIDER_FRAME": single("dialogs"),
    "BGSLIDER_SLIDES": strip("dialogs", 9),  # one slide per play table
    "TEXT_CURSOR": single("dialogs"), "HELP_BUBBLE": single("dialogs"),
    "LOADING_PANEL": single("dialogs"), "LOADINGBAR_OVER": single("dialogs"),
    "PICTURE_FRAME": single("dialogs", min_size=(180, 118)),
    "FRAME_ORNAMENT_TOP": single("dialogs"), "FRAME_ORNAMENT": single("dialogs"),
}
for _name in ("TITLE_BUTTON_CHALLENGE", "TITLE_BUTTON_COLLECTION", "TITLE_BUTTON_OPTIONS",
              "TITLE_BUTTON_HELP", "TITLE_BUTTON_QUIT", "TITLE_BUTTON_CHANGENAME"):
    DEFINITION_IMAGES[_name] = button("titleSection")
for _name in ("OK", "CANCEL", "YES", "NO", "START", "ADD", "REMOVE", "CREDITS", "CLOSE", "BLANK",
              "PREV", "NEXT"):
    DEFINITION_IMAGES[f"BUTTON_{_name}"] = button("dialogs")

# Nine-part frames whose edges and centre are tiled by the dialog frame painters.
FRAME_SETS = {"FRAME": "dialogs", "PANEL": "dialogs"}
FRAME_PARTS = ["TL", "T", "TR", "L", "C", "R", "BL", "B", "BR"]
for _prefix, _section in FRAME_SETS.items():
    for _part in FRAME_PARTS:
        DEFINITION_IMAGES[f"{_prefix}_{_part}"] = single(_section)

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
COLOUR_TYPES = {2: ("RGB", 3), 3: ("palette", 1), 6: ("RGBA", 4)}


class Jpeg:
    """The size of a JPEG from its frame header; the pixels are the data check's business."""

    interlace = 0

    def __init__(self, data):
        if data[:2] != b"\xff\xd8":
            raise ValueError("not a JPEG file")
        pos = 2
        while pos + 4 <= len(data):
            if data[pos] != 0xFF:
                raise ValueError("broken marker")
            marker = data[pos + 1]
            (length,) = struct.unpack(">H", data[pos + 2:pos + 4])
            if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
                if pos + 9 > len(data):
                    raise ValueError("truncated frame header")
                self.marker = marker
                self.height, self.width = struct.unpack(">HH", data[pos + 5:pos + 9])
                return
            pos += 2 + length
        raise ValueError("no frame header")

    def problems(self):
        if self.marker != 0xC0:
            return ["not a baseline JPEG: the game decodes baseline only"]
        return ["empty image"] if self.width == 0 or self.height == 0 else []

    def check_data(self):
        pass


def decode_header(data):
    """A Png or a Jpeg, by the file's signature."""
    return Jpeg(data) if data[:2] == b"\xff\xd8" else Png(data)


class Png:
    """The header and pixels of a PNG, read with nothing but zlib."""

    def __init__(self, data):
        if data[:8] != PNG_SIGNATURE:
            raise ValueError("not a PNG file")
        pos, chunks = 8, []
        while pos < len(data):
            if pos + 8 > len(data):
                raise ValueError("truncated chunk header")
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            crc = data[pos + 8 + length:pos + 12 + length]
            if len(body) != length or len(crc) != 4:
                raise ValueError("truncated chunk")
            if zlib.crc32(kind + body) & 0xFFFFFFFF != struct.unpack(">I", crc)[0]:
                raise ValueError(f"bad checksum in chunk {kind.decode('latin-1')}")
            chunks.append((kind, body))
            pos += 12 + length
            if kind == b"IEND":
                break
        if not chunks or chunks[0][0] != b"IHDR":
            raise ValueError("no header chunk")
        (self.width, self.height, self.depth, self.colour_type, _, _,
         self.interlace) = struct.unpack(">IIBBBBB", chunks[0][1])
        self.kinds = [k for k, _ in chunks]
        self.palette = b"".join(b for k, b in chunks if k == b"PLTE")
        self.idat = b"".join(b for k, b in chunks if k == b"IDAT")

    def problems(self):
        """Why the game's decoder would not show this image as drawn, if it would not."""
        out = []
        if self.colour_type not in COLOUR_TYPES:
            kind = {0: "grey", 4: "grey with alpha"}.get(self.colour_type, str(self.colour_type))
            out.append(f"colour type {kind} is not decoded by the game")
        if self.depth != 8:
            out.append(f"{self.depth}-bit samples; the game decodes 8 bits only")
        if self.colour_type == 3 and not self.palette:
            out.append("palette image without a palette")
        if b"tRNS" in self.kinds and self.colour_type in (2, 3):
            out.append("transparency chunk in a palette or RGB image: the game draws it opaque")
        if self.width == 0 or self.height == 0:
            out.append("empty image")
        return out

    def check_data(self):
        """Inflates the pixel data and checks its length and row filters."""
        stride = self.width * COLOUR_TYPES[self.colour_type][1]
        raw = zlib.decompress(self.idat)
        if self.interlace:
            return
        if len(raw) != (stride + 1) * self.height:
            raise ValueError("pixel data does not match the image size")
        if any(raw[y * (stride + 1)] > 4 for y in range(self.height)):
            raise ValueError("unknown row filter")

    def rows(self):
        """The unfiltered rows, one bytes object per row (non-interlaced images only)."""
        channels = COLOUR_TYPES[self.colour_type][1]
        stride = self.width * channels
        raw = zlib.decompress(self.idat)
        if len(raw) != (stride + 1) * self.height:
            raise ValueError("pixel data does not match the image size")
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
            ftype, cur = line[0], bytearray(line[1:])
            for i in range(stride):
                a = cur[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                if ftype == 1:
                    cur[i] = (cur[i] + a) & 0xFF
                elif ftype == 2:
                    cur[i] = (cur[i] + b) & 0xFF
                elif ftype == 3:
                    cur[i] = (cur[i] + (a + b) // 2) & 0xFF
                elif ftype == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    nearest = a if pa <= pb and pa <= pc else b if pb <= pc else c
                    cur[i] = (cur[i] + nearest) & 0xFF
                elif ftype != 0:
                    raise ValueError(f"unknown filter {ftype}")
            rows.append(bytes(cur))
            prev = cur
        return rows

    def argb(self):
        """Pixels as (r, g, b, a) tuples, rows top to bottom, as the game composes them."""
        out = []
        for row in self.rows():
            if self.colour_type == 3:
                pal = self.palette
                out.append([tuple(pal[3 * i:3 * i + 3]) + (255,) for i in row])
            elif self.colour_type == 2:
                out.append([tuple(row[i:i + 3]) + (255,) for i in range(0, len(row), 3)])
            else:
                out.append([tuple(row[i:i + 4]) for i in range(0, len(row), 4)])
        return out


def exact_case_exists(root, rel):
    """True when every part of rel exists under root with exactly this letter case."""
    here = root
    for part in Path(rel).parts:
        try:
            names = os.listdir(here)
        except OSError:
            return False
        if part not in names:
            return False
        here = here / part
    return here.is_file()


def read_resources(path):
    """{section: {id: file}}, {(section, id): declared frames} and a list of problems with the
    list's form. Of two sections with one name the game keeps only the last, and so does this."""
    problems, sections, frames = [], {}, {}
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        return {}, {}, [f"{path}: cannot read the resource list: {error}"]
    vectors = [v for v in root if v.tag == "Vector" and v.get("id") == "Sections"]
    if len(vectors) != 1:
        return {}, {}, [f"{path}: expected one <Vector id=\"Sections\"> under the root"]
    for element in vectors[0]:
        if element.tag in ("Vector", "Integer", "Double", "Boolean", "String", "Text"):
            problems.append(f"{path}: a section may not be a <{element.tag}> element")
            continue
        name = element.get("name")
        if not name:
            problems.append(f"{path}: a section without a name attribute")
            continue
        if name in sections:
            problems.append(f"section {name} appears twice: the game keeps only the last")
        entries = sections[name] = {}
        for res in element:
            if res.tag != "Image":
                continue
            rid, rfile = res.get("id"), res.get("file")
            if not rid or not rfile:
                problems.append(f"{path}: an image in section {name} lacks its id or file")
                continue
            if rid in entries:
                problems.append(f"section {name} declares {rid} twice")
            entries[rid] = rfile
            try:
                frames[(name, rid)] = int(res.get("frames", "1"))
            except ValueError:
                problems.append(f"{rid} in section {name}: frames is not a number")
    return sections, frames, problems


def seam_problems(name, pixels, axis):
    """A tile repeated along axis (0: rows follow each other, 1: columns) must not show a seam:
    the step from its last line back to its first may be no larger than the steps inside it."""
    lines = pixels if axis == 0 else [list(col) for col in zip(*pixels)]
    if len(lines) < 2:
        return []

    def step(a, b):
        return max(max(abs(p[c] - q[c]) for c in range(4)) for p, q in zip(a, b))

    inner = max(step(lines[i], lines[i + 1]) for i in range(len(lines) - 1))
    wrap = step(lines[-1], lines[0])
    if wrap > inner + 24:
        direction = "vertically" if axis == 0 else "horizontally"
        return [f"{name} does not repeat {direction} without a seam ({wrap} > {inner})"]
    return []


class ArtCheck:
    def __init__(self, repo, resources):
        self.repo = Path(repo)
        self.data = self.repo / "data"
        self.sections, self.frames, self.problems = read_resources(resources)
        self.images = {}  # file -> Png or None

    def report(self, text):
        self.problems.append(text)

    def load(self, rel):
        if rel not in self.images:
            png = None
            if not exact_case_exists(self.data, rel):
                self.report(f"{rel}: no such file (letter case counts)")
            else:
                try:
                    png = decode_header((self.data / rel).read_bytes())
                    for p in png.problems():
                        self.report(f"{rel}: {p}")
                    if png.problems():
                        png = None
                    else:
                        png.check_data()
                except (ValueError, zlib.error, struct.error) as error:
                    self.report(f"{rel}: does not decode: {error}")
                    png = None
            self.images[rel] = png
        return self.images[rel]

    def lookup(self, name, section):
        rel = self.sections.get(section, {}).get(name)
        if rel is None:
            self.report(f"{name} is not declared in section {section}")
            return None, None
        return rel, self.load(rel)

    def check_image(self, name, need):
        png = None
        frames = need["frames"]
        for section in need["sections"]:
            rel, png_here = self.lookup(name, section)
            png = png or png_here
            declared = self.frames.get((section, name), frames)
            if rel is not None and declared != frames:
                self.report(f"{name} in section {section} is declared with {declared} frames; "
                            f"its widget shows {frames}")
        if png is None:
            return None
        if png.height % frames:
            self.report(f"{name}: height {png.height} is not a strip of {frames} frames")
            return png
        fw, fh = png.width, png.height // frames
        if "size" in need and (fw, fh) != need["size"]:
            self.report(f"{name}: is {fw} x {fh}, the screen needs {need['size'][0]} x "
                        f"{need['size'][1]}")
        if "width" in need and fw != need["width"]:
            self.report(f"{name}: is {fw} wide, the screen needs {need['width']}")
        if "fits_at" in need:
            x, y = need["fits_at"]
            if x + fw > SCREEN_W or y + fh > SCREEN_H:
                self.report(f"{name}: {fw} x {fh} at ({x}, {y}) runs off the screen")
        if "min_size" in need and (fw < need["min_size"][0] or fh < need["min_size"][1]):
            self.report(f"{name}: {fw} x {fh} is smaller than {need['min_size']}")
        if "max_size" in need and (fw > need["max_size"][0] or fh > need["max_size"][1]):
            self.report(f"{name}: {fw} x {fh} is larger than {need['max_size']}")
        if "min_frame" in need and (fw < need["min_frame"][0] or fh < need["min_frame"][1]):
            self.report(f"{name}: a frame of {fw} x {fh} cannot hold {need['min_frame']}")
        return png

    def frame_size(self, name, table):
        need = table[name]
        rel = self.sections.get(need["sections"][0], {}).get(name)
        png = self.images.get(rel)
        return (png.width, png.height // need["frames"]) if png else None

    def check_relations(self, table):
        for name, need in table.items():
            own = self.frame_size(name, table)
            if own is None:
                continue
            if "frame_like" in need:
                other = self.frame_size(need["frame_like"], table)
                if other and other != own:
                    self.report(f"{name}: frames of {own} do not match {need['frame_like']}'s "
                                f"{other}")
            if "stacks_with" in need:
                other = self.frame_size(need["stacks_with"], table)
                if other and own[1] + other[1] != SCREEN_H:
                    self.report(f"{name} and {need['stacks_with']} are {own[1]} + {other[1]} "
                                f"high, not the screen's {SCREEN_H}")
            for button_name in need.get("mask_of", []):
                other = self.frame_size(button_name, table)
                if other and (other[0] != own[0] or other[1] > own[1]):
                    self.report(f"{name}: a {own} hit mask does not cover {button_name}'s "
                                f"{other} frames")

    def check_clock(self):
        digits = self.frame_size("TOOLBAR_CLOCK_NUMBERS", PROGRAM_IMAGES)
        back = self.frame_size("TOOLBAR_CLOCK_BACK", PROGRAM_IMAGES)
        if digits and back:
            # The four digits stand at x 5, W + 14, 2W + 32 and 3W + 41, six pixels down.
            if back[0] < 4 * digits[0] + 41 or back[1] < digits[1] + 6:
                self.report(f"TOOLBAR_CLOCK_BACK: {back} does not hold four {digits} digits")

    def check_frame_set(self, prefix, section):
        parts = {}
        for part in FRAME_PARTS:
            rel = self.sections.get(section, {}).get(f"{prefix}_{part}")
            png = self.images.get(rel)
            if png is None or png.interlace:
                return
            parts[part] = png
        # The edges are as thick as the corners beside them, so the frame's rim is unbroken.
        for a, b in (("TL", "T"), ("T", "TR"), ("BL", "B"), ("B", "BR")):
            if parts[a].height != parts[b].height:
                self.report(f"{prefix}_{a} and {prefix}_{b} differ in height")
        for a, b in (("TL", "L"), ("L", "BL"), ("TR", "R"), ("R", "BR")):
            if parts[a].width != parts[b].width:
                self.report(f"{prefix}_{a} and {prefix}_{b} differ in width")
        for part, axes in (("T", (1,)), ("B", (1,)), ("L", (0,)), ("R", (0,)), ("C", (0, 1))):
            pixels = parts[part].argb()
            for axis in axes:
                self.problems += seam_problems(f"{prefix}_{part}", pixels, axis)

    def check_definition_files(self):
        """Names that challenge.xml and collection.xml give, when those files exist."""
        for file_name, groups in (("challenge.xml", "Category"), ("collection.xml",
                                                                  "CollectionGroup")):
            path = self.data / file_name
            if not path.exists():
                continue
            try:
                tree = ElementTree.parse(path).getroot()
            except ElementTree.ParseError as error:
                self.report(f"{file_name}: {error}")
                continue
            for group in tree.iter(groups):
                number = int(group.get("categoryID" if groups == "Category" else
                                       "collectionGroupID", "0")) + 1
                if group.get("thumbFile"):
                    self.check_image(group.get("thumbFile"), strip("categoryImages", 2))
                if group.get("selectBackgroundFile"):
                    self.check_image(group.get("selectBackgroundFile"),
                                     single(f"category{number}"))
                if group.get("backgroundFile"):
                    self.check_image(group.get("backgroundFile"), single("manual"))
                    self.check_image(group.get("backgroundFile") + "_MENU", single("manual"))

    def check_unused_files(self):
        declared = {rel for entries in self.sections.values() for rel in entries.values()}
        art = self.data / "art"
        if art.is_dir():
            for path in sorted(art.rglob("*.png")):
                rel = path.relative_to(self.data).as_posix()
                if rel not in declared:
                    self.report(f"{rel}: not declared in any section")

    def run(self):
        for table in (PROGRAM_IMAGES, DEFINITION_IMAGES):
            for name, need in table.items():
                self.check_image(name, need)
            self.check_relations(table)
        self.check_clock()
        for prefix, section in FRAME_SETS.items():
            self.check_frame_set(prefix, section)
        self.check_definition_files()
        self.check_unused_files()
        for entries in self.sections.values():
            for rel in entries.values():
                self.load(rel)
        return self.problems


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    repo = Path(argv[1])
    resources = repo / "data" / "resources.xml"
    if len(argv) == 4 and argv[2] == "--resources":
        resources = Path(argv[3])
    check = ArtCheck(repo, resources)
    problems = check.run()
    for p in problems:
        print("art check:", p)
    count = sum(len(e) for e in check.sections.values())
    print(f"art check: {count} image entries, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
