#!/usr/bin/python3
"""Builds the puzzle pictures, their region masks and the tile images from tools/pictures.txt.

For every picture line of the list it writes, under data/media/puzzles/:
  <key>_<n>.jpg       the picture, cropped and scaled to the play size (baseline JPEG)
  <key>_<n>_mask.png  its region mask: a handful of flat colours (8-bit palette PNG), one per
                      colour region of the picture, which the classic sort groups pieces by
and under data/media/tiles/ one two-frame tile strip per block (enabled above, greyed below).
data/CREDITS is rewritten: every file of data/ with what made it and its licence, the game's
own work, the fonts, and each puzzle picture with its mask, its tile and the package, file,
authors and licence of its source.

Run from anywhere: /usr/bin/python3 tools/make_pictures.py [--credits-only]
"""

import fnmatch
import os
import subprocess
import sys
import textwrap
import unicodedata

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_list import read_list  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
LIST = os.path.join(ROOT, "tools", "pictures.txt")

PICTURE_SIZE = (640, 400)   # the play screens' picture: 12 x 9 down to 6 x 5 pieces
TILE_SIZE = (110, 75)       # category and collection-group tiles
JPEG_QUALITY = 80
REGIONS = 5                 # colour regions per mask

# Flat mask colours, far apart so that no two regions share a key.
REGION_COLOURS = [
    (0x3C, 0x8D, 0xDC), (0x2E, 0x7D, 0x32), (0x8D, 0x5A, 0x3B), (0xF2, 0xB1, 0x1A),
    (0x9E, 0x9E, 0x9E), (0xAB, 0x47, 0xBC), (0xE5, 0x39, 0x35), (0x1F, 0xB5, 0xA5),
]


def open_opaque(source):
    image = Image.open(source)
    image.draft("RGB", (PICTURE_SIZE[0] * 4, PICTURE_SIZE[1] * 4))
    if image.mode in ("RGBA", "LA", "PA") or "transparency" in image.info:
        image = image.convert("RGBA")
        backdrop = Image.new("RGBA", image.size, (128, 128, 128, 255))
        backdrop.alpha_composite(image)
        image = backdrop
    return image.convert("RGB")


def crop_to(image, size, focus_x=0.5, focus_y=0.5, zoom=1.0):
    """The largest crop of the target's aspect, shrunk by zoom, centred on the focus point."""
    width, height = image.size
    aspect = size[0] / size[1]
    crop_w = min(width, height * aspect) / zoom
    crop_h = crop_w / aspect
    left = min(max(focus_x * width - crop_w / 2, 0), width - crop_w)
    top = min(max(focus_y * height - crop_h / 2, 0), height - crop_h)
    box = (round(left), round(top), round(left + crop_w), round(top + crop_h))
    return image.resize(size, Image.LANCZOS, box=box)


def region_labels(picture):
    """Splits the picture into REGIONS colour regions with smooth outlines."""
    small = np.asarray(picture.resize((160, 100), Image.BILINEAR).filter(
        ImageFilter.GaussianBlur(1.5)), dtype=np.float64) / 255.0
    r, g, b = small[..., 0], small[..., 1], small[..., 2]
    # Opponent colour axes separate sky, foliage and ground better than plain RGB.
    features = np.stack([(r + g + b) / 3, (r - g) * 0.8, (r + g - 2 * b) * 0.5], axis=-1)
    ys, xs = np.mgrid[0:100, 0:160]
    features = np.concatenate(
        [features, np.stack([xs / 160.0, ys / 100.0], axis=-1) * 0.15], axis=-1)
    points = features.reshape(-1, features.shape[-1])

    # Deterministic start: centres at evenly spaced brightness quantiles.
    order = np.argsort(points[:, 0])
    centres = points[order[((np.arange(REGIONS) + 0.5) / REGIONS * len(points)).astype(int)]]
    for _ in range(20):
        distances = ((points[:, None, :] - centres[None, :, :]) ** 2).sum(axis=2)
        labels = distances.argmin(axis=1)
        for k in range(REGIONS):
            members = points[labels == k]
            if len(members):
                centres[k] = members.mean(axis=0)
    labels = labels.reshape(100, 160)

    # Smooth outlines: each region's membership is blurred at full size and the strongest wins.
    strengths = []
    for k in range(REGIONS):
        plane = Image.fromarray((labels == k).astype(np.uint8) * 255, "L")
        plane = plane.resize(PICTURE_SIZE, Image.BILINEAR).filter(ImageFilter.GaussianBlur(6))
        strengths.append(np.asarray(plane, dtype=np.int16))
    full = np.argmax(np.stack(strengths), axis=0).astype(np.uint8)

    # Number the regions that survived 0, 1, 2... by their first appearance, top to bottom.
    _, first = np.unique(full, return_index=True)
    present = full.ravel()[np.sort(first)]
    renumber = np.zeros(REGIONS, dtype=np.uint8)
    for index, label in enumerate(present):
        renumber[label] = index
    return renumber[full]


def save_palette_png(indices, colours, path):
    image = Image.fromarray(indices, "P")
    palette = [c for colour in colours for c in colour]
    image.putpalette(palette + [0] * (768 - len(palette)))
    image.save(path, optimize=True, bits=8)


def save_jpeg(image, path, quality=JPEG_QUALITY):
    image.save(path, "JPEG", quality=quality, optimize=True, progressive=False, subsampling=2)


def make_tile(picture, path):
    """A two-frame strip: the enabled tile above, the greyed (locked) tile below."""
    tile = crop_to(picture, TILE_SIZE, zoom=1.15)
    draw = ImageDraw.Draw(tile)
    draw.rectangle((0, 0, TILE_SIZE[0] - 1, TILE_SIZE[1] - 1), outline=(255, 250, 235), width=2)
    grey = tile.convert("L").point(lambda v: 60 + v * 0.45).convert("RGB")
    strip = Image.new("RGB", (TILE_SIZE[0], TILE_SIZE[1] * 2))
    strip.paste(tile, (0, 0))
    strip.paste(grey, (0, TILE_SIZE[1]))
    save_jpeg(strip, path, quality=85)


# --- credits ---------------------------------------------------------------------------------

GAME_LICENCE = "GPL-2+, the game's own licence (LICENSE)"

# Every file the game's own tools make, or its developers write by hand, entry by entry: the
# name (a file, a folder ending in "/", or a pattern in which "*" stands for any part of one
# name) and what made it. All of it is under the game's own licence.
OWN_WORK = [
    ("art/", ["tools/art/make_art.py, which draws every image in code"]),
    ("media/sounds/", ["tools/make_sounds.py, which synthesises the sound effects and",
                       "the two music loops"]),
    ("default.xml", ["tools/make_texts.py, from properties/default.xml"]),
    ("challenge.xml", ["tools/make_definitions.py, from tools/pictures.txt"]),
    ("collection.xml", ["tools/make_definitions.py, from tools/pictures.txt"]),
    ("CREDITS", ["tools/make_pictures.py"]),
    ("*.xml", ["the game's developers, by hand: the game's own definition files",
               "beside these (resources.xml, dialogs.xml and the like)"]),
    ("properties/*.xml", ["the game's developers, by hand: the game's texts, one",
                          "file per language"]),
]

ART_NOTE = [
    "the lettering of its buttons, plates and logo is drawn with Comfortaa",
    "(Copyright 2008-2017 Johan Aakerlund; SIL Open Font License 1.1; Debian",
    "package fonts-comfortaa), or with DejaVu Sans Bold where Comfortaa is not",
    "installed. No font file is shipped, only pictures of text drawn with it.",
]

FONT_ENTRY = [
    "media/fonts/",
    "    made by: tools/make_fonts.py, which renders the glyphs of DejaVu Sans and DejaVu",
    "             Sans Bold into glyph images and writes their glyph tables",
    "    package: fonts-dejavu-core",
    "    file:    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf, DejaVuSans-Bold.ttf",
    "    licence: Bitstream Vera Fonts licence, DejaVu changes in the public domain (below)",
    "    by:      Copyright (c) 2003 by Bitstream, Inc. (Bitstream Vera); the DejaVu authors",
    "             (Stepan Roh and others, see /usr/share/doc/fonts-dejavu-core/AUTHORS)",
]

LICENCE_TEXTS = [
    "The licences named here, in full:",
    "    GPL-2+        LICENSE: the GNU General Public License, version 2, or (at your",
    "                  option) any later version",
    "    CC-BY-4.0     https://creativecommons.org/licenses/by/4.0/legalcode",
    "    CC-BY-SA-3.0  https://creativecommons.org/licenses/by-sa/3.0/legalcode",
    "    CC-BY-SA-4.0  https://creativecommons.org/licenses/by-sa/4.0/legalcode",
    "    CC0-1.0       https://creativecommons.org/publicdomain/zero/1.0/legalcode",
    "",
    "The Bitstream Vera Fonts licence, whose notice goes with every copy of the fonts made",
    "from DejaVu Sans:",
    "",
    "    Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a",
    "    trademark of Bitstream, Inc. DejaVu changes are in public domain.",
    "",
    "    Permission is hereby granted, free of charge, to any person obtaining a copy of",
    "    the fonts accompanying this license (\"Fonts\") and associated documentation files",
    "    (the \"Font Software\"), to reproduce and distribute the Font Software, including",
    "    without limitation the rights to use, copy, merge, publish, distribute, and/or",
    "    sell copies of the Font Software, and to permit persons to whom the Font Software",
    "    is furnished to do so, subject to the following conditions:",
    "",
    "    The above copyright and trademark notices and this permission notice shall be",
    "    included in all copies of one or more of the Font Software typefaces.",
    "",
    "    The Font Software may be modified, altered, or added to, and in particular the",
    "    designs of glyphs or characters in the Fonts may be modified and additional",
    "    glyphs or characters may be added to the Fonts, only if the fonts are renamed to",
    "    names not containing either the words \"Bitstream\" or the word \"Vera\".",
    "",
    "    This License becomes null and void to the extent applicable to Fonts or Font",
    "    Software that has been modified and is distributed under the \"Bitstream Vera\"",
    "    names.",
    "",
    "    The Font Software may be sold as part of a larger software package but no copy",
    "    of one or more of the Font Software typefaces may be sold by itself.",
    "",
    "    THE FONT SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR",
    "    IMPLIED, INCLUDING BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY, FITNESS",
    "    FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, OR",
    "    OTHER RIGHT. IN NO EVENT SHALL BITSTREAM OR THE GNOME FOUNDATION BE LIABLE FOR ANY",
    "    CLAIM, DAMAGES OR OTHER LIABILITY, INCLUDING ANY GENERAL, SPECIAL, INDIRECT,",
    "    INCIDENTAL, OR CONSEQUENTIAL DAMAGES, WHETHER IN AN ACTION OF CONTRACT, TORT OR",
    "    OTHERWISE, ARISING FROM, OUT OF THE USE OR INABILITY TO USE THE FONT SOFTWARE OR",
    "    FROM OTHER DEALINGS IN THE FONT SOFTWARE.",
    "",
    "    Except as contained in this notice, the names of Gnome, the Gnome Foundation, and",
    "    Bitstream Inc., shall not be used in advertising or otherwise to promote the sale,",
    "    use or other dealings in this Font Software without prior written authorization",
    "    from the Gnome Foundation or Bitstream Inc., respectively. For further",
    "    information, contact: fonts at gnome dot org.",
]


def owning_package(path):
    out = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True).stdout
    if not out:
        # Without the package its copyright file cannot be read: credits written now would
        # name no licence.
        sys.exit(f"{path} belongs to no installed package: install the picture packages "
                 "that tools/README.md lists")
    return out.split(":")[0].strip()


def clean(text):
    """A copyright line as the copyright files give it, less the stray marks some of them
    carry (an acute accent after an address, copied along with it): outside ASCII only
    letters and their accents stay."""
    kept = (c for c in text if c.isascii() or unicodedata.category(c)[0] in "LM")
    return " ".join("".join(kept).split())


def copyright_stanzas(package):
    path = f"/usr/share/doc/{package}/copyright"
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().lstrip().splitlines(keepends=True)
    if not lines or not lines[0].startswith("Format:"):
        return []  # not machine-readable: see NON_DEP5_LICENCES
    stanzas, current, key = [], {}, None
    for line in lines:
        if not line.strip():
            if current:
                stanzas.append(current)
            current, key = {}, None
        elif line[0] in " \t" and key in current:
            if key != "License":  # keep only the licence's name, not its text
                # Each line of a copyright field names one holder.
                current[key] += ("; " if key == "Copyright" else " ") + line.strip()
        elif ":" in line:
            key, value = line.split(":", 1)
            current[key.strip()] = value.strip()
    if current:
        stanzas.append(current)
    return stanzas


def gnome_backgrounds_licence(path):
    # Its copyright file is free text: the adwaita pictures are named there, with their
    # author; the others fall under the package's own licence and name nobody.
    if os.path.basename(path).startswith("adwaita"):
        return "CC-BY-SA-3.0", "2011 Jakub Steiner <jimmac@gmail.com>"
    return ("GPL-2+ (the package's licence)",
            "the gnome-backgrounds authors (maintainers: Jakub Steiner, Thomas Wood)")


NON_DEP5_LICENCES = {"gnome-backgrounds": gnome_backgrounds_licence}


def licence_of(path, package):
    """The DEP-5 stanza that covers the file: the last one whose pattern matches wins. Source
    patterns name the source tree, so they are compared with the installed path's tail."""
    found = None
    parts = path.split("/")
    for stanza in copyright_stanzas(package):
        for pattern in stanza.get("Files", "").split():
            tail = pattern.strip("/").split("/")
            suffix = "/".join(parts[-len(tail):])
            concrete = not any(c in tail[-1] for c in "*?[")
            if pattern == "*" or fnmatch.fnmatch(suffix, pattern) or \
                    concrete and tail[-1] == parts[-1]:
                found = stanza
    if not found:
        fallback = lambda _: ("see the package's copyright file", "")
        return NON_DEP5_LICENCES.get(package, fallback)(path)
    return found.get("License", "") or "unknown", clean(found.get("Copyright", ""))


def own_work_entries():
    lines = []
    for name, made_by in OWN_WORK:
        lines.append(name)
        lines.append(f"    made by: {made_by[0]}")
        lines += [f"             {line}" for line in made_by[1:]]
        lines.append(f"    licence: {GAME_LICENCE}")
        if name == "art/":
            lines.append(f"    note:    {ART_NOTE[0]}")
            lines += [f"             {line}" for line in ART_NOTE[1:]]
    return lines


def picture_entry(picture):
    """The lines of one puzzle picture: the files made from it, its source and licence."""
    lines = [picture.output, f"    mask:    {picture.mask}"]
    if picture.tile:
        lines.append(f"    tile:    {picture.tile}")
    package = owning_package(picture.source)
    licence, holder = licence_of(picture.source, package)
    lines.append(f"    package: {package}")
    lines.append(f"    file:    {picture.source}")
    lines.append(f"    licence: {licence}")
    if holder:
        lines += textwrap.wrap(holder, 88, initial_indent="    by:      ",
                               subsequent_indent=" " * 13, break_on_hyphens=False)
    return lines


def write_credits(pictures):
    lines = [
        "Vantry Jigsaw: where every file in data/ comes from",
        "",
        "The game's own code, art and tools are free software under the GNU General Public",
        "License, version 2 or (at your option) any later version: see LICENSE. Every file in",
        "data/ is named below, alone or with its folder, with what made it and its licence;",
        "what is made from the work of others (the puzzle pictures and the fonts) keeps the",
        "licence of that work.",
        "",
        "Each entry starts at the margin with a file of data/, a folder (\"art/\" holds",
        "everything inside it) or a pattern (\"*\" stands for any part of one name), and goes",
        "on indented.",
        "",
        "The game's own work, made by its tools or written by hand for it:",
        "",
    ]
    lines += own_work_entries()
    lines += [
        "",
        "The fonts, rendered from DejaVu Sans:",
        "",
    ]
    lines += FONT_ENTRY
    lines += [
        "",
        "The puzzle pictures, cropped, scaled and lightly sharpened by tools/make_pictures.py",
        "from pictures of Debian 12 packages; each picture's region mask (its colour regions,",
        "which the classic sort groups pieces by) and, for the first picture of a category or",
        "collection group, its tile are made from it and carry its licence. The full",
        "copyright and licence terms of each are in /usr/share/doc/<package>/copyright.",
        "",
    ]
    for picture in pictures:
        lines += picture_entry(picture)
    lines += [""] + LICENCE_TEXTS + [""]
    with open(os.path.join(DATA, "CREDITS"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


class Picture:
    """One puzzle picture of the list and the files the game ships made from it."""

    def __init__(self, key, number, source):
        stem = f"{key.lower()}_{number}"
        self.source = source
        self.output = f"media/puzzles/{stem}.jpg"
        self.mask = f"media/puzzles/{stem}_mask.png"
        self.tile = f"media/tiles/tile_{key.lower()}.jpg" if number == 1 else None


def listed_pictures():
    return [(Picture(key, number, picture[0]), title, picture)
            for key, title, pictures in read_list(LIST)
            for number, picture in enumerate(pictures, 1)]


def main():
    listed = listed_pictures()
    if sys.argv[1:] == ["--credits-only"]:
        write_credits([picture for picture, _title, _line in listed])
        return
    os.makedirs(os.path.join(DATA, "media", "puzzles"), exist_ok=True)
    os.makedirs(os.path.join(DATA, "media", "tiles"), exist_ok=True)
    for picture, title, (source, fx, fy, zoom, _title) in listed:
        image = crop_to(open_opaque(source), PICTURE_SIZE, fx, fy, zoom)
        image = image.filter(ImageFilter.UnsharpMask(radius=1.0, percent=40, threshold=2))
        save_jpeg(image, os.path.join(DATA, picture.output))
        save_palette_png(region_labels(image), REGION_COLOURS, os.path.join(DATA, picture.mask))
        if picture.tile:
            make_tile(image, os.path.join(DATA, picture.tile))
        print(f"{picture.output}: {title}", flush=True)
    write_credits([picture for picture, _title, _line in listed])


if __name__ == "__main__":
    main()
