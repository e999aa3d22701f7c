#!/usr/bin/python3
"""Builds the puzzle pictures, their region masks and the tile images from tools/pictures.txt.

For every picture line of the list it writes, under data/media/puzzles/:
  <key>_<n>.jpg       the picture, cropped and scaled to the play size (baseline JPEG)
  <key>_<n>_mask.png  its region mask: a handful of flat colours (8-bit palette PNG), one per
                      colour region of the picture, which the classic sort groups pieces by
and under data/media/tiles/ one two-frame tile strip per block (enabled above, greyed below).
data/CREDITS is rewritten with the package, file, author and licence of every source picture,
and with the origin of the fonts, sounds and drawn art.

Run from anywhere: /usr/bin/python3 tools/make_pictures.py [--credits-only]
"""

import fnmatch
import os
import subprocess
import sys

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

def owning_package(path):
    out = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True).stdout
    return out.split(":")[0].strip() if out else "unknown"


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
                current[key] += " " + line.strip()
        elif ":" in line:
            key, value = line.split(":", 1)
            current[key.strip()] = value.strip()
    if current:
        stanzas.append(current)
    return stanzas


def gnome_backgrounds_licence(path):
    # Its copyright file is free text: the adwaita pictures are named there, the rest fall
    # under the package's own licence.
    if os.path.basename(path).startswith("adwaita"):
        return "CC-BY-SA-3.0", "2011 Jakub Steiner"
    return "GPL-2+ (the package's licence)", "the GNOME backgrounds authors"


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
    return found.get("License", "") or "unknown", found.get("Copyright", "")


def write_credits(entries):
    lines = [
        "Vantry Jigsaw: where the shipped pictures, fonts, sounds and art come from",
        "",
        "Puzzle pictures (data/media/puzzles/) and tiles (data/media/tiles/) are cropped and",
        "scaled from Debian 12 packages by tools/make_pictures.py; each tile is cut from the",
        "first picture of its category or group (tile_c1.jpg from c1_1.jpg, and so on). Each",
        "picture's authors and full licence terms are in /usr/share/doc/<package>/copyright.",
        "",
    ]
    for output, source in entries:
        package = owning_package(source)
        licence, holder = licence_of(source, package)
        lines.append(f"{output}")
        lines.append(f"    package: {package}")
        lines.append(f"    file:    {source}")
        lines.append(f"    licence: {licence}")
        if holder:
            lines.append(f"    by:      {holder}")
    lines += [
        "",
        "Fonts (data/media/fonts/) are rendered by tools/make_fonts.py from DejaVu Sans",
        "(package fonts-dejavu-core, /usr/share/fonts/truetype/dejavu/; licence: the DejaVu",
        "fonts licence, a free licence derived from the Bitstream Vera licence).",
        "",
        "Sound effects and music (data/media/sounds/) are synthesised by tools/make_sounds.py",
        "and are part of this game.",
        "",
        "The game's art (data/art/, docs/art.png) is drawn in code by tools/art/make_art.py for",
        "this game and is part of its own sources. The lettering baked into its buttons, plates",
        "and logo is drawn with Comfortaa (Copyright 2008-2017 Johan Aakerlund; SIL Open Font",
        "License 1.1; Debian package fonts-comfortaa); the font file itself is not shipped, only",
        "pictures of text drawn with it. DejaVu Sans Bold (fonts-dejavu-core) stands in when",
        "Comfortaa is not installed.",
        "",
    ]
    with open(os.path.join(DATA, "CREDITS"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    if sys.argv[1:] == ["--credits-only"]:
        write_credits([(f"media/puzzles/{key.lower()}_{n}.jpg", picture[0])
                       for key, _title, pictures in read_list(LIST)
                       for n, picture in enumerate(pictures, 1)])
        return
    puzzles = os.path.join(DATA, "media", "puzzles")
    tiles = os.path.join(DATA, "media", "tiles")
    os.makedirs(puzzles, exist_ok=True)
    os.makedirs(tiles, exist_ok=True)
    credits = []
    for key, title, pictures in read_list(LIST):
        for number, (source, fx, fy, zoom, _title) in enumerate(pictures, 1):
            stem = f"{key.lower()}_{number}"
            picture = crop_to(open_opaque(source), PICTURE_SIZE, fx, fy, zoom)
            picture = picture.filter(ImageFilter.UnsharpMask(radius=1.0, percent=40, threshold=2))
            save_jpeg(picture, os.path.join(puzzles, stem + ".jpg"))
            save_palette_png(region_labels(picture), REGION_COLOURS,
                             os.path.join(puzzles, stem + "_mask.png"))
            credits.append((f"media/puzzles/{stem}.jpg", source))
            if number == 1:
                make_tile(picture, os.path.join(tiles, f"tile_{key.lower()}.jpg"))
            print(f"{stem}: {title}", flush=True)
    write_credits(credits)


if __name__ == "__main__":
    main()
