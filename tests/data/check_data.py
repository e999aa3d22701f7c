#!/usr/bin/python3
"""Checks the game's data folder: every file the program opens is there with its exact letter
case and in a form the game reads, every name the code asks for is defined, and the
definitions hold together.

Usage: check_data.py <data folder>
Prints one line per fault and exits with 1 when there is any.
"""

import array
import ctypes
import hashlib
import os
import re
import struct
import sys
import wave
import xml.etree.ElementTree as ET

from PIL import Image

SCREEN_W, SCREEN_H = 800, 600


class Report:
    def __init__(self):
        self.faults = []

    def fault(self, where, message):
        self.faults.append(f"{where}: {message}")

    def check(self, condition, where, message):
        if not condition:
            self.fault(where, message)
        return condition


# --- files and XML ---------------------------------------------------------------------------

def exact_path(root, relative):
    """The file's full path when every part of `relative` exists with exactly that case."""
    path = root
    for part in relative.split("/"):
        if not os.path.isdir(path) or part not in os.listdir(path):
            return None
        path = os.path.join(path, part)
    return path if os.path.isfile(path) else None


def check_latin1(report, path, data):
    """The game reads each byte as one character: files must be Latin-1, not UTF-8."""
    name = os.path.basename(path)
    high = [b for b in data if b >= 0x80]
    if not high:
        return
    report.check(not any(0x80 <= b <= 0x9F for b in high), name,
                 "holds bytes 0x80-0x9F (not Latin-1 text; UTF-8 written as Latin-1?)")
    try:
        data.decode("utf-8")
        report.fault(name, "non-ASCII text is UTF-8; the game's files are Latin-1")
    except UnicodeDecodeError:
        pass
    declaration = re.match(rb'<\?xml[^>]*encoding="([^"]+)"', data)
    report.check(declaration is not None and declaration.group(1).upper() in
                 (b"ISO-8859-1", b"LATIN-1", b"LATIN1"), name,
                 "non-ASCII text needs the declaration encoding=\"ISO-8859-1\"")


def load_xml(report, root, relative):
    """Parses a data file; returns its root element or None after reporting why not."""
    path = exact_path(root, relative)
    if not report.check(path is not None, relative, "missing (or wrong letter case)"):
        return None
    with open(path, "rb") as f:
        data = f.read()
    check_latin1(report, path, data)
    try:
        return ET.fromstring(data)
    except ET.ParseError as error:
        report.fault(relative, f"not well-formed XML: {error}")
        return None


def definitions(document):
    """The file's top-level definitions: the children of its top-level element."""
    return list(document) if document is not None else []


def to_int(text):
    """The game's integer reading: decimal, or hexadecimal after a leading '#'."""
    if text is None:
        return None
    text = text.strip()
    if re.fullmatch(r"#[0-9A-Fa-f]+", text):
        return int(text[1:], 16)
    if re.fullmatch(r"-?[0-9]+", text):
        return int(text)
    return None


# --- texts -----------------------------------------------------------------------------------

CATEGORIES, LEVELS, COLLECTION_GROUPS = 9, 5, 10

# Every text key the program asks for, with the printf conversions its text must hold in order
# (an empty string: the text is shown as it is and may hold no conversion at all).
def required_texts():
    keys = {
        "TEXT_LOADING": "", "TEXT_CLICK_TO_START": "",
        "TITLESCREEN_WELKOM": "s", "TOOLTIP_TITLESCREEN_COLLECTION": "",
        "COLLECTION_LOCKED": "", "CAT_LOCKED_CHALLENGE": "", "CAT_FINISHED": "",
        "CAT_LOCKED": "", "CAT_UNLOCKED": "s", "CAT_LAST": "", "CHALLENGE_LEVEL": "d",
        "TOOLTIP_COPYRIGHT": "", "TOOLTIP_SAVEGAME": "", "TOOLTIP_OPGELOST": "",
        "TOOLTIP_LAST_PLAYED": "", "CAT_PUZZLE_SOLVED": "d", "CAT_PUZZLE_SAVE": "",
        "CAT_PUZZLE_LAST": "", "CHALLENGE_NAME": "", "COLLECTION_NAME": "",
        "STARTUPSETTINGS_DIALOG_SIZE": "d", "STARTUPSETTINGS_DIALOG_PUZZLEMODE_C": "",
        "STARTUPSETTINGS_DIALOG_PUZZLEMODE_E": "", "STARTUPSETTINGS_DIALOG_ROTATION_ON": "",
        "STARTUPSETTINGS_DIALOG_ROTATION_OFF": "", "STARTUPSETTINGS_DIALOG_EXTRABORDER_ON": "",
        "STARTUPSETTINGS_DIALOG_DUMMYPIECES_ON": "", "TEXT_NOPIECES_HELP": "",
        "TEXT_DRAWERS_HELP": "", "TEXT_BORDERS_HELP": "",
    }
    for n in range(1, CATEGORIES + 1):
        keys[f"CAT_{n}_BOX"] = ""
        keys[f"CATEGORY_FINISHED_CAT{n}"] = ""
        keys[f"PUZZLE_EXPLANATION_CAT{n}"] = ""
        keys[f"PUZZLE_EXPLANATION_CAT{n}_HEADER"] = ""
    for n in range(1, LEVELS + 1):
        keys[f"LEVEL{n}"] = ""
    for n in (2, 3, 4):
        keys[f"LEVEL_FINISHED_LEV{n}"] = ""
        keys[f"LEVEL_NOTFINISHED_LEV{n}"] = ""
    return keys


# Texts of our own that the dialog definitions fill with numbers.
FORMATTED_OWN_TEXTS = {"HELP_PAGE_FOOTER": "dd", "DIALOG_FINISHED_TEXT": "dddd",
                       "CONFIG_PIECES": "d"}

PLAYER_NAME_LENGTH = 20  # the longest name the new-player dialog is meant to take


def drawable(character):
    """The fonts draw printable Latin-1; the space and line breaks need no glyph."""
    code = ord(character)
    return character in " \n" or 0x21 <= code <= 0x7E or 0xA1 <= code <= 0xFF


TEXT_FILES = ["default.xml", "properties/default.xml", "properties/text_nl-NL.xml"]


def conversions(text):
    """The printf conversion letters of a text, in order ('%%' is a plain percent sign)."""
    found = re.findall(r"%(%|[-+ #0]*\d*(?:\.\d+)?[a-zA-Z])", text)
    return "".join(c[-1] for c in found if c != "%")


def read_texts(report, root, relative):
    texts = {}
    for element in definitions(load_xml(report, root, relative)):
        if element.tag != "Text":
            continue
        key = element.get("id")
        if not report.check(key and key not in texts, relative, f"text {key!r} defined twice"
                            if key else "a text without an id"):
            continue
        value = element.get("value")
        texts[key] = value if value is not None else " ".join((element.text or "").split())
    return texts


def check_texts(report, root):
    required = required_texts()
    files = {name: read_texts(report, root, name) for name in TEXT_FILES}
    group_names = [g.get("screenName", "") for g in check_collection(Report(), root)[0]]
    expected = dict(FORMATTED_OWN_TEXTS, **required)
    for name, texts in files.items():
        for key in sorted(required):
            report.check(key in texts, name, f"text {key} is missing")
        for key, text in texts.items():
            report.check(re.fullmatch(r"[A-Z][A-Z0-9_]*", key) is not None, name,
                         f"text id {key!r} is not upper case with underscores")
            want = expected.get(key, "")
            report.check(conversions(text) == want, name,
                         f"text {key} has the conversions {conversions(text)!r}, "
                         f"the game fills {want!r}")
        level = texts.get("CHALLENGE_LEVEL", "").replace("%d", str(LEVELS))
        report.check(len(level) <= 9, name,
                     f"CHALLENGE_LEVEL filled in ({level!r}) is longer than 9 characters")
        welcome = texts.get("TITLESCREEN_WELKOM", "").replace("%s", "W" * PLAYER_NAME_LENGTH)
        report.check(len(welcome) <= 149, name,
                     "TITLESCREEN_WELKOM with a long player name is longer than 149 characters")
        for group in group_names:
            tooltip = texts.get("CAT_UNLOCKED", "").replace("%s", group)
            report.check(len(tooltip) <= 199, name,
                         f"CAT_UNLOCKED with the group {group!r} is longer than 199 characters")
        for key, text in texts.items():
            undrawable = sorted({c for c in text.replace("\\n", "\n") if not drawable(c)})
            report.check(not undrawable, name,
                         f"text {key} holds characters no font draws: {undrawable}")
    english, dutch = files["properties/default.xml"], files["properties/text_nl-NL.xml"]
    report.check(files["default.xml"] == english, "default.xml",
                 "its texts differ from properties/default.xml: run tools/make_texts.py")
    report.check(set(english) == set(dutch), "properties/text_nl-NL.xml",
                 f"keys differ from English: {sorted(set(english) ^ set(dutch))}")

    strings = {e.get("id"): e.get("value") for e in
               definitions(load_xml(report, root, "default.xml")) if e.tag == "String"}
    report.check(strings.get("GAME_NAME") == "Vantry Jigsaw", "default.xml",
                 "String GAME_NAME must be 'Vantry Jigsaw'")
    report.check(strings.get("GAME_ID") == "VantryJigsaw", "default.xml",
                 "String GAME_ID must be 'VantryJigsaw'")
    return files


# --- game definitions ------------------------------------------------------------------------

# The challenge's levels, as the unlock rules join the categories.
LEVEL_OF_CATEGORY = [0, 1, 1, 2, 2, 2, 3, 3, 4]
PIECES_OF_SIZE = {1: 108, 2: 60, 3: 40, 4: 30}

CATEGORY_INTS = ["levelID", "categoryID", "btX", "btY", "btWidth", "btHeight", "difficulty",
                 "numBigOnePieces", "pieceSize", "pieceShape", "puzzleType", "offsetX",
                 "offsetY"]
CATEGORY_BOOLS = ["rotation", "dummyPieces", "extraBorder"]
CATEGORY_NAMES = ["screenName", "thumbFile", "selectBackgroundFile", "backgroundFile"]
GROUP_INTS = ["btX", "btY", "offsetX", "offsetY", "collectionGroupID"]
GROUP_NAMES = ["collectionGroupName", "screenName", "thumbFile", "selectBackgroundFile"]
PUZZLE_INTS = ["levelID", "categoryID", "puzzleID", "btX", "btY", "btWidth", "btHeight",
               "puzzleType"]
PUZZLE_NAMES = ["screenName", "thumbFile", "previewImage", "imageFile", "dataFile"]
BUTTON_INTS = ["cancelButtonX", "cancelButtonY", "helpButtonX", "helpButtonY"]


def read_fields(report, where, element, ints, bools=(), names=()):
    """The element's attributes the game reads, converted; reports absent or bad ones."""
    fields = {}
    for name in ints:
        value = to_int(element.get(name))
        if report.check(value is not None, where, f"{name} is missing or not an integer"):
            fields[name] = value
    for name in bools:
        text = element.get(name)
        if report.check(text in ("true", "false"), where, f"{name} must be true or false"):
            fields[name] = text == "true"
    for name in names:
        text = element.get(name)
        if report.check(bool(text), where, f"{name} is missing or empty"):
            fields[name] = text
    return fields


def find_definition(report, document, relative, tag, ident):
    matches = [e for e in definitions(document) if e.tag == tag and e.get("id") == ident]
    report.check(len(matches) == 1, relative, f"needs exactly one {tag} with id {ident!r}")
    return matches[0] if matches else None


def vector(report, where, element, ident):
    found = [v for v in element if v.tag == "Vector" and v.get("id") == ident]
    report.check(len(found) == 1, where, f"needs one Vector {ident!r}")
    return list(found[0]) if found else []


def read_puzzles(report, where, element, first_id, category_id, level_id):
    puzzles = []
    items = vector(report, where, element, "puzzles")
    report.check(len(items) == 5, where, f"holds {len(items)} puzzles, not 5")
    for position, item in enumerate(items):
        place = f"{where}, puzzle {position}"
        fields = read_fields(report, place, item, PUZZLE_INTS, names=PUZZLE_NAMES)
        report.check(fields.get("puzzleID") == first_id + position, place,
                     f"puzzleID {fields.get('puzzleID')} should be {first_id + position}")
        report.check(fields.get("categoryID") == category_id, place,
                     f"categoryID {fields.get('categoryID')} should be {category_id}")
        if level_id is not None:
            report.check(fields.get("levelID") == level_id, place,
                         f"levelID {fields.get('levelID')} should be {level_id}")
        report.check(re.fullmatch(r"[a-z0-9_]+", fields.get("dataFile", "")) is not None, place,
                     "dataFile names a save-game file: lower-case letters, digits and _ only")
        puzzles.append(fields)
    return puzzles


def check_buttons(report, where, element):
    fields = read_fields(report, where, element, BUTTON_INTS)
    for side in ("cancel", "help"):
        x, y = fields.get(side + "ButtonX", 0), fields.get(side + "ButtonY", 0)
        report.check(0 <= x < SCREEN_W and 0 <= y < SCREEN_H, where,
                     f"the {side} button lies off the screen")


def check_challenge(report, root):
    relative = "challenge.xml"
    document = load_xml(report, root, relative)
    challenge = find_definition(report, document, relative, "Challenge", "challenge")
    if challenge is None:
        return [], []
    check_buttons(report, relative, challenge)
    categories, puzzles = [], []
    items = vector(report, relative, challenge, "categories")
    report.check(len(items) == CATEGORIES, relative, f"holds {len(items)} categories, not 9")
    for position, item in enumerate(items):
        where = f"{relative}, category {position}"
        fields = read_fields(report, where, item, CATEGORY_INTS, CATEGORY_BOOLS, CATEGORY_NAMES)
        level = LEVEL_OF_CATEGORY[position] if position < CATEGORIES else None
        report.check(fields.get("categoryID") == position, where,
                     f"categoryID {fields.get('categoryID')} should equal its position")
        report.check(fields.get("levelID") == level, where,
                     f"levelID {fields.get('levelID')} should be {level}")
        report.check(fields.get("pieceSize") in PIECES_OF_SIZE, where, "pieceSize must be 1-4")
        report.check(fields.get("pieceShape") in (2, 5), where, "pieceShape must be 2 or 5")
        report.check(fields.get("puzzleType") in (1, 2), where,
                     "puzzleType must be 2 (classic) or 1 (express)")
        report.check(not (fields.get("puzzleType") == 1 and fields.get("dummyPieces")), where,
                     "express play cannot finish with decoy pieces: they never find a place")
        x, y = fields.get("btX", -1), fields.get("btY", -1)
        report.check(0 <= x and x + fields.get("btWidth", 0) <= SCREEN_W and 0 <= y and
                     y + fields.get("btHeight", 0) <= SCREEN_H, where, "tile lies off the screen")
        fields["puzzles"] = read_puzzles(report, where, item, 5 * position, position, level)
        puzzles += fields["puzzles"]
        categories.append(fields)
    check_difficulty(report, categories)
    return categories, puzzles


def check_difficulty(report, categories):
    """Levels grow harder, and between them the categories open every collection option."""
    where = "challenge.xml"
    if len(categories) != CATEGORIES or any("pieceSize" not in c for c in categories):
        return
    smallest = [min(PIECES_OF_SIZE[c["pieceSize"]] for c in categories if c["levelID"] == lv)
                for lv in range(LEVELS)]
    report.check(smallest == sorted(smallest), where,
                 f"the fewest pieces per level should not drop from level to level: {smallest}")
    report.check(categories[0]["puzzleType"] == 2 and not categories[0]["rotation"], where,
                 "the first category should be plain classic play")
    unlocks = {
        "rotation": any(c.get("rotation") for c in categories),
        "extra border": any(c.get("extraBorder") for c in categories),
        "decoy pieces": any(c.get("dummyPieces") for c in categories),
        "express play": any(c.get("puzzleType") == 1 for c in categories),
        "zig-zag shape": any(c.get("pieceShape") == 2 for c in categories),
        "108 pieces": any(c.get("pieceSize") == 1 for c in categories),
    }
    for option, unlocked in unlocks.items():
        report.check(unlocked, where, f"no category unlocks {option} for the collection")


def check_collection(report, root):
    relative = "collection.xml"
    document = load_xml(report, root, relative)
    collection = find_definition(report, document, relative, "Collection", "Collection")
    if collection is None:
        return [], []
    check_buttons(report, relative, collection)
    groups, puzzles = [], []
    items = vector(report, relative, collection, "collectiongroups")
    report.check(len(items) == COLLECTION_GROUPS, relative,
                 f"holds {len(items)} collection groups, not {COLLECTION_GROUPS}")
    for position, item in enumerate(items):
        where = f"{relative}, group {position}"
        fields = read_fields(report, where, item, GROUP_INTS, ["finished"], GROUP_NAMES)
        report.check(fields.get("collectionGroupID") == position, where,
                     f"collectionGroupID {fields.get('collectionGroupID')} should equal its "
                     "position")
        x, y = fields.get("btX", -1), fields.get("btY", -1)
        report.check(0 <= x < SCREEN_W and 0 <= y < SCREEN_H, where, "tile lies off the screen")
        fields["puzzles"] = read_puzzles(report, where, item, 5 * position, position, None)
        puzzles += fields["puzzles"]
        groups.append(fields)
    return groups, puzzles


def check_names(report, owners, where):
    """Shown names must be drawable."""
    for owner in owners:
        for field in ("screenName", "collectionGroupName"):
            name = owner.get(field)
            if name is None:
                continue
            report.check(all(drawable(c) for c in name), where,
                         f"{field} {name!r} holds characters no font draws")
        check_names(report, owner.get("puzzles", []), where)


def check_definitions(report, root):
    categories, challenge_puzzles = check_challenge(report, root)
    groups, collection_puzzles = check_collection(report, root)
    check_names(report, categories, "challenge.xml")
    check_names(report, groups, "collection.xml")
    seen = {}
    for puzzle in challenge_puzzles + collection_puzzles:
        name = puzzle.get("dataFile")
        report.check(name not in seen, "definitions",
                     f"dataFile {name!r} is used by two puzzles: their save games would clash")
        seen[name] = puzzle
    return categories, groups, challenge_puzzles + collection_puzzles


# --- resources -------------------------------------------------------------------------------

RESOURCE_KINDS = ("Image", "Sound", "Font", "Xmlfile")
VALUE_ELEMENTS = ("Vector", "Integer", "Double", "Boolean", "String", "Text")


def read_resources(report, root):
    """{section name: {resource id: element}} of resources.xml."""
    relative = "resources.xml"
    document = load_xml(report, root, relative)
    sections = {}
    for element in definitions(document):
        if element.tag != "Vector" or element.get("id") != "Sections":
            continue
        for section in element:
            name = section.get("name")
            where = f"{relative}, section {name}"
            if not report.check(section.tag not in VALUE_ELEMENTS and name, relative,
                                f"a <{section.tag}> in Sections is not a named section"):
                continue
            report.check(name not in sections, where, "defined twice")
            resources = sections.setdefault(name, {})
            for resource in section:
                ident = resource.get("id")
                report.check(resource.tag in RESOURCE_KINDS, where,
                             f"{ident}: <{resource.tag}> is no resource kind")
                report.check(ident and ident not in resources, where,
                             f"resource {ident!r} is unnamed or defined twice")
                resources[ident] = resource
    report.check(sections, relative, "holds no Vector 'Sections' with sections")
    return sections


def png_kind(data):
    """(bit depth, colour type) from the PNG header."""
    depth, colour = struct.unpack(">BB", data[24:26])
    return depth, colour


def jpeg_frame(data):
    """(start-of-frame marker, component count) of a JPEG, or None."""
    position = 2
    while position + 4 <= len(data):
        if data[position] != 0xFF:
            return None
        marker = data[position + 1]
        length = struct.unpack(">H", data[position + 2:position + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            return marker, data[position + 9]
        position += 2 + length
    return None


# Decoded pictures by content, so checking many copies of the data decodes each picture once.
DECODED = {}


def check_image(report, root, relative, cache):
    """Decodes a picture as the game does; returns its PIL image, or None."""
    if relative in cache:
        return cache[relative]
    cache[relative] = None
    path = exact_path(root, relative)
    if not report.check(path is not None, relative, "missing (or wrong letter case)"):
        return None
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        kind = png_kind(data)
        if not report.check(kind in ((8, 3), (8, 2), (8, 6)), relative,
                            f"PNG of bit depth {kind[0]} and colour type {kind[1]}: the game "
                            "reads only 8-bit palette, RGB and RGBA"):
            return None
    elif data[:2] == b"\xff\xd8":
        frame = jpeg_frame(data)
        if not report.check(frame is not None and frame == (0xC0, 3), relative,
                            "JPEG must be baseline with three colour components"):
            return None
    else:
        report.fault(relative, "neither PNG nor JPEG")
        return None
    digest = hashlib.sha1(data).digest()
    if digest not in DECODED:
        try:
            image = Image.open(path)
            image.load()
            DECODED[digest] = image
        except Exception as error:  # a decoder error of any kind
            DECODED[digest] = f"does not decode: {error}"
    image = DECODED[digest]
    if isinstance(image, str):
        report.fault(relative, image)
        return None
    cache[relative] = image
    return image


def section_image(report, root, sections, section, name, cache, where):
    """The decoded image of the named Image resource of a section, or None."""
    element = sections.get(section, {}).get(name)
    if not report.check(element is not None and element.tag == "Image", where,
                        f"image {name!r} is not in section {section!r}"):
        return None
    return check_image(report, root, element.get("file") or element.get("mask") or "", cache)


def check_resource_files(report, root, sections, cache):
    """Every file a resource names exists with its exact case and is of its kind."""
    for section, resources in sections.items():
        for ident, element in resources.items():
            where = f"resources.xml, {section}/{ident}"
            if element.tag in ("Image", "Font"):
                named = [element.get(a) for a in ("file", "mask") if element.get(a)]
                if report.check(named, where, "names no file and no mask"):
                    for relative in named:
                        check_image(report, root, relative, cache)
            elif element.tag in ("Sound", "Xmlfile"):
                relative = element.get("file", "")
                report.check(exact_path(root, relative) is not None, where,
                             f"file {relative!r} is missing (or wrong letter case)")


# Where the game reads picture rows in play: the express row's centre line, the slot spacing
# per piece size and the rows shown; the classic table below a menu bar of at most 60 pixels.
EXPRESS_ROW_Y, EXPRESS_BOARD_Y = 485, 15
ROW_CAPACITY = {1: 10, 2: 7, 3: 5, 4: 4}
GRID = {1: (12, 9), 2: (10, 6), 3: (8, 5), 4: (6, 5)}
MENU_BAR = 60


def check_play_size(report, size, categories):
    """The picture fits both play screens at every piece size."""
    width, height = size
    where = f"puzzle pictures ({width} x {height})"
    board_x = (SCREEN_W - width) // 2
    for piece_size, (columns, rows) in GRID.items():
        cell_w, cell_h = width / columns, height / rows
        margin = max(int(0.15 * cell_w), int(0.15 * cell_h))
        row_top = EXPRESS_ROW_Y - cell_h / 2 - margin
        report.check(row_top >= EXPRESS_BOARD_Y + height, where,
                     f"express pieces of size {piece_size} overlap the board")
        spacing = 34 * (piece_size + 1)
        right = board_x + (ROW_CAPACITY[piece_size] - 1) * spacing + cell_w + margin
        report.check(right <= SCREEN_W, where,
                     f"the express row of size {piece_size} runs off the screen")
    for category in categories:
        x, y = category.get("offsetX", 0), category.get("offsetY", 0)
        report.check(x + width <= SCREEN_W and y + height <= SCREEN_H - MENU_BAR, where,
                     f"category {category.get('categoryID')}: the classic board at ({x}, {y}) "
                     "runs off the table")


def region_colours(mask):
    """The mask's distinct colours (at most 64), worked out once per decoded mask."""
    if not hasattr(mask, "region_colours"):
        flat = mask if mask.mode == "P" else mask.convert("RGB")
        mask.region_colours = flat.getcolors(64)
    return mask.region_colours


def check_pictures(report, root, sections, categories, groups, puzzles, cache):
    sizes = set()
    for puzzle in puzzles:
        name = puzzle.get("imageFile", "")
        where = f"puzzle {puzzle.get('dataFile')}"
        picture = section_image(report, root, sections, "manual", name, cache, where)
        mask = section_image(report, root, sections, "manual", name + "_MASK", cache, where)
        if picture is not None:
            sizes.add(picture.size)
            report.check(picture.mode == "RGB", where, "picture is not an opaque colour image")
        if picture is not None and mask is not None:
            report.check(mask.size == picture.size, where,
                         f"mask is {mask.size}, picture {picture.size}")
            colours = region_colours(mask)
            report.check(colours is not None and 2 <= len(colours) <= 12, where,
                         "mask should mark a handful of flat-colour regions")
        for field in ("thumbFile", "previewImage"):
            report.check(puzzle.get(field) in sections.get("manual", {}), where,
                         f"{field} {puzzle.get(field)!r} is not an image of section 'manual'")
    report.check(len(sizes) == 1, "puzzle pictures", f"differ in size: {sorted(sizes)}")
    if len(sizes) == 1:
        check_play_size(report, sizes.pop(), categories)

    for kind, owners, number in (("category", categories, "categoryID"),
                                 ("group", groups, "collectionGroupID")):
        for owner in owners:
            where = f"{kind} {owner.get(number)}"
            tile = section_image(report, root, sections, "categoryImages",
                                 owner.get("thumbFile", ""), cache, where)
            if tile is not None:
                report.check(tile.size[1] % 2 == 0, where,
                             "tile is not a strip of two equal frames")
                if "btWidth" in owner:
                    report.check(tile.size == (owner["btWidth"], 2 * owner["btHeight"]), where,
                                 f"tile frames are not {owner['btWidth']} x {owner['btHeight']}")
            section = f"category{owner.get(number, -1) + 1}"
            panel = section_image(report, root, sections, section,
                                  owner.get("selectBackgroundFile", ""), cache, where)
            if panel is not None:
                for puzzle in owner.get("puzzles", []):
                    report.check(puzzle.get("btX", 0) + puzzle.get("btWidth", 0) <= panel.size[0]
                                 and puzzle.get("btY", 0) + puzzle.get("btHeight", 0)
                                 <= panel.size[1], where,
                                 f"thumbnail of puzzle {puzzle.get('puzzleID')} lies outside "
                                 "the selection dialog")


def check_media(report, root):
    categories, groups, puzzles = check_definitions(Report(), root)
    sections = read_resources(report, root)
    cache = {}
    check_resource_files(report, root, sections, cache)
    check_pictures(report, root, sections, categories, groups, puzzles, cache)
    check_fonts(report, root, sections, cache)
    check_sounds(report, root, sections)
    return sections


# --- fonts -----------------------------------------------------------------------------------

LATIN1_PRINTABLE = list(range(0x21, 0x7F)) + list(range(0xA1, 0x100))
FONTS_ASKED_FOR = {"preloading": ["FONT2", "FONTAV8", "FONTSTART"]}


def check_font(report, root, where, element, cache):
    picture_file = element.get("file") or element.get("mask") or ""
    picture = check_image(report, root, picture_file, cache)
    format_file = element.get("format", "")
    if not report.check(format_file, where, "names no font definition (\"format\")"):
        return
    document = load_xml(report, root, format_file)
    if document is None or picture is None:
        return
    tops = {e.get("id"): e for e in definitions(document)}
    info, charset = tops.get("charsetinfo"), tops.get("charset")
    if not report.check(info is not None and charset is not None, format_file,
                        "needs the definitions 'charsetinfo' and 'charset'"):
        return
    for name in ("sidepad", "toppad", "bottompad", "charspacing", "spacewidth", "lineheight"):
        report.check(info.get(name) is None or to_int(info.get(name)) is not None, format_file,
                     f"charsetinfo {name} is not an integer")
    report.check((to_int(info.get("spacewidth")) or 0) > 0, format_file, "space width is 0")
    alpha = picture.convert("L")
    defined = set()
    for glyph in charset:
        ident = glyph.get("id") or ""
        code = ident.encode("latin-1", "replace")[0] if ident else None
        box = [to_int(glyph.get(k, "0")) for k in ("x", "y", "w", "h")]
        if not report.check(code is not None and None not in box, format_file,
                            f"glyph {ident!r} has no character or a bad rectangle"):
            continue
        x, y, w, h = box
        inside = 0 <= x and 0 <= y and x + w <= picture.size[0] and y + h <= picture.size[1]
        report.check(inside, format_file, f"glyph {ident!r} lies outside the glyph image")
        report.check((to_int(glyph.get("width", "0")) or 0) > 0, format_file,
                     f"glyph {ident!r} does not advance")
        if inside and w > 0 and h > 0:
            report.check(alpha.crop((x, y, x + w, y + h)).getbbox() is not None, format_file,
                         f"glyph {ident!r} is blank in the glyph image")
        defined.add(code)
    missing = [chr(c) for c in LATIN1_PRINTABLE if c not in defined]
    report.check(not missing, format_file, f"no glyph for {''.join(missing)!r}")


def check_fonts(report, root, sections, cache):
    for section, names in FONTS_ASKED_FOR.items():
        for name in names:
            report.check(sections.get(section, {}).get(name) is not None and
                         sections[section][name].tag == "Font", "resources.xml",
                         f"font {name} is not in section {section!r}")
    for section, resources in sections.items():
        for ident, element in resources.items():
            if element.tag == "Font":
                check_font(report, root, f"resources.xml, {section}/{ident}", element, cache)


# --- sounds ----------------------------------------------------------------------------------

SOUNDS_ASKED_FOR = {
    "preloading": ["SOUNDFX_PAUSE", "SOUNDFX_UNPAUSE"],
    "defaultSection": [
        "SOUNDFX_BUTTON_CLICK", "SOUNDFX_DISABLED_BUTTON", "SOUNDFX_PIECE_PICKUP",
        "SOUNDFX_PIECE_PUTDOWN_FITS", "SOUNDFX_PIECE_PUTDOWN_STANDARD",
        "SOUNDFX_PIECE_PUTDOWN_WRONG", "SOUNDFX_PIECE_ROTATE", "SOUNDFX_PIECE_SHOOTS_BACK",
        "SOUNDFX_HINT_FADEIN", "SOUNDFX_NEXT_LEVEL", "SOUNDFX_PUZZLE_COMPLETE1",
        "SOUNDFX_PUZZLE_COMPLETE2", "SOUNDFX_SOLVED", "SOUNDFX_SORT_PIECES1",
        "SOUNDFX_SORT_PIECES2", "SOUNDFX_TRAY_EXPAND", "SOUNDFX_TRAY_SHRINK",
        "SOUNDFX_UNLOCK_PUZZLE", "SOUNDFX_BORDERS_ON", "SOUNDFX_BORDERS_OFF"],
}
MUSIC = ["media/sounds/music_menu.ogg", "media/sounds/music_ingame.ogg"]


def check_wav(report, root, relative):
    """A sample the game plays as 16-bit signed mono."""
    path = exact_path(root, relative)
    if not report.check(path is not None, relative, "missing (or wrong letter case)"):
        return
    try:
        with wave.open(path, "rb") as sound:
            channels, width, rate = sound.getnchannels(), sound.getsampwidth(), \
                sound.getframerate()
            frames = sound.readframes(sound.getnframes())
    except (wave.Error, EOFError) as error:
        report.fault(relative, f"is not a PCM WAV file: {error}")
        return
    report.check((channels, width) == (1, 2), relative,
                 f"has {channels} channel(s) of {8 * width} bits; samples are 16-bit mono")
    report.check(rate in (11025, 22050, 44100), relative, f"plays at an odd rate of {rate} Hz")
    samples = array.array("h", frames[:len(frames) // 2 * 2])
    if sys.byteorder == "big":
        samples.byteswap()
    report.check(len(samples) > rate // 100, relative, "is (nearly) empty")
    loudest = max(max(samples, default=0), -min(samples, default=0))
    report.check(0 < loudest < 32767, relative,
                 "is silent" if loudest == 0 else "clips at full scale")


def ogg_pages(data):
    """(granule position, packet data) of every Ogg page, or None for a broken stream."""
    pages, position = [], 0
    while position < len(data):
        if data[position:position + 4] != b"OggS" or position + 27 > len(data):
            return None
        granule = struct.unpack("<q", data[position + 6:position + 14])[0]
        count = data[position + 26]
        lacing = data[position + 27:position + 27 + count]
        body_start = position + 27 + count
        body_end = body_start + sum(lacing)
        if body_end > len(data):
            return None
        pages.append((granule, data[body_start:body_end]))
        position = body_end
    return pages


def check_ogg(report, root, relative, minimum_seconds=10):
    """Music the game streams: Ogg Vorbis of some length."""
    path = exact_path(root, relative)
    if not report.check(path is not None, relative, "missing (or wrong letter case)"):
        return
    with open(path, "rb") as f:
        pages = ogg_pages(f.read())
    if not report.check(pages and pages[0][1][:7] == b"\x01vorbis", relative,
                        "is not an Ogg Vorbis stream"):
        return
    channels = pages[0][1][11]
    rate = struct.unpack("<I", pages[0][1][12:16])[0]
    report.check(channels in (1, 2) and rate in (22050, 44100, 48000), relative,
                 f"has {channels} channel(s) at {rate} Hz")
    length = pages[-1][0] / rate if rate else 0
    report.check(length >= minimum_seconds, relative,
                 f"lasts {length:.1f} s; a music loop should last at least {minimum_seconds} s")


class Mixer:
    """SDL_mixer on SDL's dummy audio driver: the library the game plays its sounds with."""

    def __init__(self):
        os.environ["SDL_AUDIODRIVER"] = "dummy"
        self.sdl = ctypes.CDLL("libSDL2-2.0.so.0")
        self.mix = ctypes.CDLL("libSDL2_mixer-2.0.so.0")
        self.sdl.SDL_RWFromFile.restype = ctypes.c_void_p
        self.sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.sdl.SDL_GetError.restype = ctypes.c_char_p
        self.mix.Mix_OpenAudio.argtypes = [ctypes.c_int, ctypes.c_uint16, ctypes.c_int,
                                           ctypes.c_int]
        self.mix.Mix_LoadWAV_RW.restype = ctypes.c_void_p
        self.mix.Mix_LoadWAV_RW.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.mix.Mix_FreeChunk.argtypes = [ctypes.c_void_p]
        self.mix.Mix_LoadMUS.restype = ctypes.c_void_p
        self.mix.Mix_LoadMUS.argtypes = [ctypes.c_char_p]
        self.mix.Mix_FreeMusic.argtypes = [ctypes.c_void_p]
        audio, ogg, signed_16 = 0x10, 0x10, 0x8010
        self.ready = (self.sdl.SDL_Init(audio) == 0 and self.mix.Mix_Init(ogg) & ogg and
                      self.mix.Mix_OpenAudio(44100, signed_16, 2, 1024) == 0)

    def error(self):
        return self.sdl.SDL_GetError().decode("latin-1")

    def loads_sample(self, path):
        chunk = self.mix.Mix_LoadWAV_RW(self.sdl.SDL_RWFromFile(path.encode(), b"rb"), 1)
        if chunk:
            self.mix.Mix_FreeChunk(chunk)
        return bool(chunk)

    def loads_music(self, path):
        music = self.mix.Mix_LoadMUS(path.encode())
        if music:
            self.mix.Mix_FreeMusic(music)
        return bool(music)

    def close(self):
        self.mix.Mix_CloseAudio()
        self.mix.Mix_Quit()
        self.sdl.SDL_Quit()


# Load results by file content, so checking many copies of the data loads each sound once.
LOADED = {}


def check_sounds_load(report, root, sections):
    """Every sample and both music files load in SDL_mixer."""
    wanted = []
    files = sorted({element.get("file", "") for resources in sections.values()
                    for element in resources.values() if element.tag == "Sound"})
    for relative, music in [(f, False) for f in files] + [(f, True) for f in MUSIC]:
        path = exact_path(root, relative)
        if path:
            with open(path, "rb") as f:
                wanted.append((relative, path, music, (music, hashlib.sha1(f.read()).digest())))
    if any(key not in LOADED for *_, key in wanted):
        try:
            mixer = Mixer()
        except OSError as error:
            report.fault("sounds", f"SDL2_mixer is not available to try the sounds: {error}")
            return
        if not report.check(mixer.ready, "sounds", f"SDL_mixer does not start: {mixer.error()}"):
            mixer.close()
            return
        for relative, path, music, key in wanted:
            if key not in LOADED:
                loads = mixer.loads_music(path) if music else mixer.loads_sample(path)
                LOADED[key] = "" if loads else mixer.error()
        mixer.close()
    for relative, _path, music, key in wanted:
        report.check(not LOADED[key], relative,
                     f"SDL_mixer cannot {'stream' if music else 'load'} it: {LOADED[key]}")


def check_sounds(report, root, sections):
    for section, names in SOUNDS_ASKED_FOR.items():
        for name in names:
            element = sections.get(section, {}).get(name)
            report.check(element is not None and element.tag == "Sound", "resources.xml",
                         f"sound {name} is not in section {section!r}")
    for section, resources in sections.items():
        for ident, element in resources.items():
            if element.tag == "Sound":
                volume = element.get("volume")
                report.check(volume is None or 0 <= (to_int(volume) or -1) <= 255,
                             f"resources.xml, {section}/{ident}", "volume must be 0-255")
                check_wav(report, root, element.get("file", ""))
    for relative in MUSIC:
        check_ogg(report, root, relative)
    check_sounds_load(report, root, sections)


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check_data.py <data folder>")
        return 2
    root = argv[1]
    report = Report()
    check_texts(report, root)
    check_definitions(report, root)
    check_media(report, root)
    for fault in report.faults:
        print(fault)
    print(f"{len(report.faults)} fault(s) in {root}")
    return 1 if report.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
