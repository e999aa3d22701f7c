#!/usr/bin/python3
"""Draws every picture of the game's screens, dialogs and play screens.

Run from anywhere:  tools/art/make_art.py

Everything is drawn in code from one small warm palette and a handful of shared shapes
(rounded panels, soft shadows, glossy highlights, jigsaw pieces), so the set reads as one
game. The script writes
  - the images under data/art/ (PNG: 8-bit palette when opaque, RGBA when transparent;
    animation strips are vertical with equal frames),
  - docs/art.png: a contact sheet of the whole set.
Their resource entries are kept by hand in data/resources.xml; at the end the script lists
every image it drew that the file does not declare in its section, with the line to add.
The output is deterministic: running it twice gives the same files.
"""

import math
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
ART = DATA / "art"
RESOURCES = DATA / "resources.xml"
SHEET_OUT = ROOT / "docs" / "art.png"

SCREEN_W, SCREEN_H = 800, 600
MENU_BAR_H = 50  # height of the in-game menu bar; the play table fills the rest
SS = 4  # supersampling factor for anti-aliased shapes

# ---------------------------------------------------------------------------------------------
# Palette: warm creams, honey and terracotta, with teal and leaf green as cool accents.
CREAM = (251, 234, 202)
PAPER = (255, 247, 230)
SAND = (238, 214, 170)
HONEY = (245, 178, 64)
ORANGE = (234, 124, 52)
TERRA = (192, 88, 58)
BERRY = (198, 58, 82)
BROWN = (122, 74, 44)
WOOD = (160, 102, 58)
DARK = (70, 40, 26)
INK = (58, 36, 28)
TEAL = (44, 95, 77)
MINT = (118, 192, 160)
LEAF = (112, 168, 78)
SKY = (128, 186, 222)
DUSK = (96, 88, 150)
PLUM = (134, 74, 128)
LEMON = (255, 224, 102)
WHITE = (255, 255, 255)
GREY = (150, 140, 132)

# One colour per challenge category and per collection group, used on tiles, boxes, the
# television and the selection dialogs.
CATEGORY_HUES = [ORANGE, LEAF, SKY, BERRY, HONEY, TEAL, PLUM, TERRA, DUSK]
GROUP_HUES = [ORANGE, LEAF, SKY, BERRY, HONEY, TEAL, PLUM, TERRA, DUSK, MINT]


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0), t)


def grey_of(c):
    v = int(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2])
    return mix((v, v, v), SAND, 0.25)


def font_path(bold=True):
    candidates = [
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    ]
    for c in candidates:
        if Path(c).exists():
            return c
    sys.exit("make_art: no usable font; install fonts-comfortaa (see tools/art/README.md)")


_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(font_path(), size)
    return _fonts[size]


# ---------------------------------------------------------------------------------------------
# Shape primitives. Shapes are drawn into an 8-bit coverage mask at SS times the size and
# reduced, which gives smooth edges; colours are then poured through the masks.


def mask(w, h, paint):
    """Coverage mask of w x h drawn by paint(draw, s), where s scales every coordinate."""
    big = Image.new("L", (w * SS, h * SS), 0)
    paint(ImageDraw.Draw(big), SS)
    return big.resize((w, h), Image.LANCZOS)


def rounded_mask(w, h, r, inset=0):
    return mask(w, h, lambda d, s: d.rounded_rectangle(
        (inset * s, inset * s, (w - inset) * s - 1, (h - inset) * s - 1), radius=r * s, fill=255))


def ellipse_mask(w, h, box):
    x0, y0, x1, y1 = box
    return mask(w, h, lambda d, s: d.ellipse((x0 * s, y0 * s, x1 * s, y1 * s), fill=255))


def poly_mask(w, h, points):
    return mask(w, h, lambda d, s: d.polygon([(x * s, y * s) for x, y in points], fill=255))


def stroke_mask(w, h, points, width):
    """A round-capped thick line through points."""
    def paint(d, s):
        pts = [(x * s, y * s) for x, y in points]
        d.line(pts, fill=255, width=int(width * s), joint="curve")
        r = width * s / 2
        for x, y in (pts[0], pts[-1]):
            d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return mask(w, h, paint)


def solid(w, h, colour, alpha=255):
    return Image.new("RGBA", (w, h), tuple(colour) + (alpha,))


def vgradient(w, h, top, bottom):
    t = np.linspace(0.0, 1.0, h)[:, None, None]
    a = np.array(top, float)[None, None, :]
    b = np.array(bottom, float)[None, None, :]
    rows = a + (b - a) * t
    arr = np.repeat(rows, w, axis=1)
    return Image.fromarray(arr.clip(0, 255).astype(np.uint8), "RGB").convert("RGBA")


def radial(w, h, cx, cy, radius, inner, outer, power=1.0):
    y, x = np.mgrid[0:h, 0:w]
    d = np.clip(np.hypot(x - cx, y - cy) / radius, 0, 1) ** power
    a = np.array(inner, float)
    b = np.array(outer, float)
    arr = a[None, None, :] + (b - a)[None, None, :] * d[:, :, None]
    mode = "RGBA" if len(inner) == 4 else "RGB"
    return Image.fromarray(arr.clip(0, 255).astype(np.uint8), mode).convert("RGBA")


def pour(fill, m):
    """fill (an RGBA image or a colour) shown through the coverage mask m."""
    if not isinstance(fill, Image.Image):
        fill = solid(m.width, m.height, fill)
    out = fill.copy()
    a = ImageChops.multiply(out.getchannel("A"), m)
    out.putalpha(a)
    return out


def scale_alpha(im, factor):
    out = im.copy()
    out.putalpha(out.getchannel("A").point(lambda v: int(v * factor)))
    return out


def over(base, top, x=0, y=0):
    """Composites top onto base at (x, y), clipping what falls outside."""
    if x < 0 or y < 0 or x + top.width > base.width or y + top.height > base.height:
        canvas = Image.new("RGBA", base.size, (0, 0, 0, 0))
        canvas.paste(top, (x, y))
        base.alpha_composite(canvas)
    else:
        base.alpha_composite(top, (x, y))
    return base


def shadow_of(m, blur, opacity, colour=(40, 20, 10)):
    a = m.filter(ImageFilter.GaussianBlur(blur)).point(lambda v: int(v * opacity))
    sh = solid(m.width, m.height, colour)
    sh.putalpha(a)
    return sh


def shifted(m, dx, dy):
    out = Image.new(m.mode, m.size, 0)
    out.paste(m, (dx, dy))
    return out


def noise(w, h, scale, seed, octaves=3):
    """Smooth value noise in 0..1, the same for the same seed."""
    rng = np.random.default_rng(seed)
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        cw = max(2, int(w / scale) + 2)
        ch = max(2, int(h / scale) + 2)
        grid = Image.fromarray((rng.random((ch, cw)) * 255).astype(np.uint8), "L")
        layer = np.asarray(grid.resize((w, h), Image.BICUBIC), float) / 255.0
        total += layer * amp
        norm += amp
        amp *= 0.5
        scale /= 2.0
    return total / norm


def textured(w, h, base, seed, strength=18, scale=40):
    n = noise(w, h, scale, seed) - 0.5
    arr = np.array(base, float)[None, None, :] + n[:, :, None] * strength
    return Image.fromarray(arr.clip(0, 255).astype(np.uint8), "RGB").convert("RGBA")


def wood(w, h, base, seed, vertical=False):
    """Warm wood grain: stretched noise with darker rings."""
    if vertical:
        return wood(h, w, base, seed).transpose(Image.TRANSPOSE)
    n = noise(w * 4, h, 60, seed)[:, ::4]
    fine = noise(w, h, 6, seed + 1, octaves=2)
    rings = np.sin((np.arange(h)[:, None] * 0.35 + n * 18.0)) * 0.5 + 0.5
    shade = 0.84 + 0.16 * rings - 0.04 * fine
    arr = np.array(base, float)[None, None, :] * shade[:, :, None]
    return Image.fromarray(arr.clip(0, 255).astype(np.uint8), "RGB").convert("RGBA")


def tile_noise(w, h, seed, strength):
    """Noise that repeats seamlessly every w x h pixels (for tiled dialog centres)."""
    rng = np.random.default_rng(seed)
    small = rng.random((h // 4, w // 4))
    big = np.kron(small, np.ones((4, 4)))
    big = (big + np.roll(big, 2, 0) + np.roll(big, 2, 1) + np.roll(np.roll(big, 2, 0), 2, 1)) / 4
    return (big - 0.5) * strength


def vignette(im, strength=0.35):
    w, h = im.size
    y, x = np.mgrid[0:h, 0:w]
    d = np.hypot((x - w / 2) / (w / 2), (y - h / 2) / (h / 2)) / math.sqrt(2)
    f = 1.0 - strength * d ** 2
    arr = np.asarray(im.convert("RGBA"), float)
    arr[:, :, :3] *= f[:, :, None]
    return Image.fromarray(arr.clip(0, 255).astype(np.uint8), "RGBA")


def text_size(text, size):
    box = font(size).getbbox(text)
    return box[2] - box[0], box[3] - box[1], box


def draw_text(canvas, text, cx, cy, size, fill, outline=None, outline_w=2, shade=True,
              anchor="mm"):
    """Text centred on (cx, cy) with an optional outline and a soft drop shadow."""
    w, h = canvas.size
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    kw = dict(font=font(size), anchor=anchor)
    if outline:
        d.text((cx, cy), text, fill=tuple(outline) + (255,), stroke_width=outline_w,
               stroke_fill=tuple(outline) + (255,), **kw)
    d.text((cx, cy), text, fill=tuple(fill) + (255,), **kw)
    if shade:
        m = layer.getchannel("A")
        over(canvas, shadow_of(shifted(m, 1, 2), 1.5, 0.45))
    over(canvas, layer)
    return canvas


# ---------------------------------------------------------------------------------------------
# The jigsaw piece: the game's motif, on the logo, the icons, the transition and the mascot.


def piece_outline(x, y, w, h, tabs, samples=14):
    """Outline of a jigsaw piece whose cell is (x, y, w, h). tabs gives, for the top, right,
    bottom and left edges, +1 for a knob pointing out, -1 for a hole, 0 for a flat edge."""
    corners = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    pts = []
    for e in range(4):
        (x0, y0), (x1, y1) = corners[e], corners[(e + 1) % 4]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        nx, ny = uy, -ux  # outward normal for a clockwise outline
        size = min(w, h)
        profile = [(0.0, 0.0)]
        if tabs[e]:
            t0 = 0.5 - 0.1 * size / length
            t1 = 0.5 + 0.1 * size / length
            profile.append((t0, 0.0))
            cx, cy, r = 0.5, 0.17 * size / length, 0.14 * size / length
            for i in range(samples + 1):
                a = math.radians(240 - 300 * i / samples)
                profile.append((cx + r * math.cos(a) * length / length, cy + r * math.sin(a)))
            profile.append((t1, 0.0))
        for t, o in profile:
            o *= tabs[e] if tabs[e] else 0
            px = x0 + ux * t * length + nx * o * length
            py = y0 + uy * t * length + ny * o * length
            pts.append((px, py))
    return pts


def piece_mask(w, h, box, tabs):
    x, y, pw, ph = box
    return poly_mask(w, h, piece_outline(x, y, pw, ph, tabs))


def glossy(w, h, m, colour, light=0.35, dark=0.25, border=None, border_w=2, gloss=True):
    """A body filled with a top-lit gradient, an outline and a soft highlight near the top."""
    body = pour(vgradient(w, h, lighter(colour, light), darker(colour, dark)), m)
    if border:
        edge = ImageChops.subtract(m, m.filter(ImageFilter.MinFilter(border_w * 2 + 1)))
        body.alpha_composite(pour(border, edge))
    if gloss:
        # A soft sheen over the upper part of the body, fading out towards its middle.
        inner = m.filter(ImageFilter.MinFilter(5)).filter(ImageFilter.GaussianBlur(1.5))
        fade = vgradient(w, h, (110, 0, 0), (0, 0, 0)).getchannel("R")
        box = m.getbbox() or (0, 0, w, h)
        top, bottom = box[1], box[1] + max(2, (box[3] - box[1]) // 2)
        ramp = Image.new("L", (w, h), 0)
        ramp.paste(fade.resize((w, bottom - top)), (0, top))
        body.alpha_composite(pour(solid(w, h, WHITE), ImageChops.multiply(inner, ramp)))
    return body


def panel(w, h, r, colour, border=None, shadow=True, inset=3, gloss=True, light=0.3, dark=0.2):
    """A rounded panel with a soft shadow below it, filling w x h."""
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    m = rounded_mask(w, h, r, inset)
    if shadow:
        out.alpha_composite(shadow_of(shifted(m, 0, 2), 2.0, 0.45))
    out.alpha_composite(glossy(w, h, m, colour, light, dark, border or darker(colour, 0.45),
                               gloss=gloss))
    return out


# ---------------------------------------------------------------------------------------------
# Output: every image is recorded with its sections and frame count for the comparison with
# data/resources.xml and for the contact sheet.

RECORDS = []  # (section, id, relative file, frames, image)


def is_opaque(im):
    return im.mode != "RGBA" or im.getchannel("A").getextrema()[0] == 255


def save(name, im, folder, sections, frames=1):
    """Writes im as data/art/<folder>/<name in lower case>.png and records its sections.
    Opaque pictures become 8-bit palette PNGs; pictures with transparency stay RGBA, since the
    game's decoder ignores palette transparency."""
    if isinstance(sections, str):
        sections = [sections]
    if im.height % frames:
        sys.exit(f"make_art: {name} is {im.height} high, not a strip of {frames} frames")
    rel = f"art/{folder}/{name.lower()}.png"
    path = DATA / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    if is_opaque(im):
        rgb = im.convert("RGB")
        # Pillow dithers only towards a given palette: find the palette first, then map the
        # picture onto it with error diffusion so gradients do not band.
        palette = rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT)
        rgb.quantize(palette=palette, dither=Image.Dither.FLOYDSTEINBERG).save(
            path, optimize=True, bits=8)
    else:
        im.save(path, optimize=True)
    for sec in sections:
        RECORDS.append((sec, name, rel, frames, im))
    return im


def strip(frames):
    w = max(f.width for f in frames)
    h = frames[0].height
    out = Image.new("RGBA", (w, h * len(frames)), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        out.paste(f, (0, i * h))
    return out


# ---------------------------------------------------------------------------------------------
# Little icons drawn on buttons, switches and drawers. Each paints white-ish shapes into a
# w x h mask; the caller colours them.


def icon_mask(kind, w, h):
    cx, cy = w / 2, h / 2
    u = min(w, h)
    if kind == "cross":
        k = u * 0.26
        return ImageChops.lighter(
            stroke_mask(w, h, [(cx - k, cy - k), (cx + k, cy + k)], u * 0.16),
            stroke_mask(w, h, [(cx - k, cy + k), (cx + k, cy - k)], u * 0.16))
    if kind == "square":
        k = u * 0.24
        outer = mask(w, h, lambda d, s: d.rectangle(((cx - k) * s, (cy - k) * s,
                                                     (cx + k) * s, (cy + k) * s), fill=255))
        inner = mask(w, h, lambda d, s: d.rectangle(((cx - k + 3) * s, (cy - k + 5) * s,
                                                     (cx + k - 3) * s, (cy + k - 3) * s),
                                                    fill=255))
        return ImageChops.subtract(outer, inner)
    if kind == "check":
        return stroke_mask(w, h, [(cx - u * 0.28, cy), (cx - u * 0.08, cy + u * 0.22),
                                  (cx + u * 0.3, cy - u * 0.24)], u * 0.15)
    if kind in ("left", "right", "up", "down"):
        k = u * 0.24
        pts = [(cx + k * 0.8, cy - k), (cx + k * 0.8, cy + k), (cx - k, cy)]
        m = poly_mask(w, h, pts)
        return {"left": m, "right": m.transpose(Image.FLIP_LEFT_RIGHT),
                "up": m.transpose(Image.TRANSPOSE),
                "down": m.transpose(Image.TRANSPOSE).transpose(Image.FLIP_TOP_BOTTOM)}[kind]
    if kind == "back":
        k = u * 0.26
        head = poly_mask(w, h, [(cx - k * 1.2, cy), (cx - k * 0.1, cy - k), (cx - k * 0.1, cy + k)])
        tail = stroke_mask(w, h, [(cx - k * 0.3, cy), (cx + k * 1.1, cy)], u * 0.18)
        return ImageChops.lighter(head, tail)
    if kind in ("plus", "minus"):
        k = u * 0.24
        m = stroke_mask(w, h, [(cx - k, cy), (cx + k, cy)], u * 0.16)
        if kind == "plus":
            m = ImageChops.lighter(m, stroke_mask(w, h, [(cx, cy - k), (cx, cy + k)], u * 0.16))
        return m
    if kind == "question":
        return text_mask("?", w, h, int(u * 0.62))
    if kind == "pause":
        k = u * 0.2
        return ImageChops.lighter(
            stroke_mask(w, h, [(cx - k * 0.7, cy - k), (cx - k * 0.7, cy + k)], u * 0.15),
            stroke_mask(w, h, [(cx + k * 0.7, cy - k), (cx + k * 0.7, cy + k)], u * 0.15))
    if kind == "piece":
        s = u * 0.42
        return piece_mask(w, h, (cx - s / 2, cy - s / 2 + u * 0.04, s, s), (1, 1, -1, -1))
    if kind == "edges":
        k = u * 0.26
        outer = mask(w, h, lambda d, s: d.rounded_rectangle(
            ((cx - k) * s, (cy - k) * s, (cx + k) * s, (cy + k) * s), radius=2 * s, fill=255))
        inner = mask(w, h, lambda d, s: d.rectangle(
            ((cx - k + u * 0.12) * s, (cy - k + u * 0.12) * s,
             (cx + k - u * 0.12) * s, (cy + k - u * 0.12) * s), fill=255))
        return ImageChops.subtract(outer, inner)
    if kind == "sort":
        m = Image.new("L", (w, h), 0)
        for i, hh in enumerate((0.22, 0.36, 0.5)):
            x = cx + (i - 1) * u * 0.2
            m = ImageChops.lighter(m, stroke_mask(w, h, [(x, cy + u * 0.25),
                                                         (x, cy + u * 0.25 - u * hh)], u * 0.13))
        return m
    if kind == "eye":
        k = u * 0.3
        lid = mask(w, h, lambda d, s: d.ellipse(((cx - k) * s, (cy - k * 0.6) * s,
                                                 (cx + k) * s, (cy + k * 0.6) * s), fill=255))
        pupil = ellipse_mask(w, h, (cx - k * 0.38, cy - k * 0.38, cx + k * 0.38, cy + k * 0.38))
        hole = ellipse_mask(w, h, (cx - k * 0.6, cy - k * 0.55, cx + k * 0.6, cy + k * 0.55))
        return ImageChops.lighter(ImageChops.subtract(lid, hole), pupil)
    if kind == "bulb":
        k = u * 0.2
        glass = ellipse_mask(w, h, (cx - k, cy - k * 1.35, cx + k, cy + k * 0.55))
        base = mask(w, h, lambda d, s: d.rounded_rectangle(
            ((cx - k * 0.5) * s, (cy + k * 0.45) * s, (cx + k * 0.5) * s, (cy + k * 1.1) * s),
            radius=1 * s, fill=255))
        return ImageChops.lighter(glass, base)
    if kind == "menu":
        m = Image.new("L", (w, h), 0)
        for i in (-1, 0, 1):
            y = cy + i * u * 0.18
            m = ImageChops.lighter(m, stroke_mask(w, h, [(cx - u * 0.22, y), (cx + u * 0.22, y)],
                                                  u * 0.1))
        return m
    if kind == "gear":
        k = u * 0.22
        m = ellipse_mask(w, h, (cx - k, cy - k, cx + k, cy + k))
        for i in range(8):
            a = i * math.pi / 4
            m = ImageChops.lighter(m, stroke_mask(
                w, h, [(cx + math.cos(a) * k * 0.8, cy + math.sin(a) * k * 0.8),
                       (cx + math.cos(a) * k * 1.35, cy + math.sin(a) * k * 1.35)], u * 0.12))
        hole = ellipse_mask(w, h, (cx - k * 0.42, cy - k * 0.42, cx + k * 0.42, cy + k * 0.42))
        return ImageChops.subtract(m, hole)
    if kind == "door":
        k = u * 0.24
        frame = mask(w, h, lambda d, s: d.rectangle(((cx - k * 0.8) * s, (cy - k * 1.1) * s,
                                                     (cx + k * 0.8) * s, (cy + k * 1.1) * s),
                                                    fill=255))
        inner = mask(w, h, lambda d, s: d.rectangle(((cx - k * 0.45) * s, (cy - k * 0.8) * s,
                                                     (cx + k * 0.45) * s, (cy + k * 1.1) * s),
                                                    fill=255))
        knob = ellipse_mask(w, h, (cx + k * 0.12, cy, cx + k * 0.34, cy + k * 0.22))
        return ImageChops.lighter(ImageChops.subtract(frame, inner), knob)
    if kind == "tools":
        k = u * 0.26
        return ImageChops.lighter(
            stroke_mask(w, h, [(cx - k, cy + k), (cx + k * 0.5, cy - k * 0.5)], u * 0.14),
            ellipse_mask(w, h, (cx + k * 0.1, cy - k * 1.1, cx + k * 1.1, cy - k * 0.1)))
    if kind == "picture":
        k = u * 0.28
        frame = mask(w, h, lambda d, s: d.rounded_rectangle(
            ((cx - k) * s, (cy - k * 0.8) * s, (cx + k) * s, (cy + k * 0.8) * s),
            radius=2 * s, fill=255))
        inner = mask(w, h, lambda d, s: d.rectangle(
            ((cx - k + 3) * s, (cy - k * 0.8 + 3) * s, (cx + k - 3) * s,
             (cy + k * 0.8 - 3) * s), fill=255))
        hill = poly_mask(w, h, [(cx - k + 3, cy + k * 0.8 - 3), (cx - k * 0.2, cy - k * 0.1),
                                (cx + k * 0.3, cy + k * 0.3), (cx + k * 0.6, cy + k * 0.05),
                                (cx + k - 3, cy + k * 0.4), (cx + k - 3, cy + k * 0.8 - 3)])
        return ImageChops.lighter(ImageChops.subtract(frame, inner), hill)
    raise ValueError(kind)


def text_mask(text, w, h, size, dy=0):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).text((w / 2, h / 2 + dy), text, fill=255, font=font(size), anchor="mm")
    return m


# ---------------------------------------------------------------------------------------------
# Widgets: four-frame buttons and eight-frame switches.

BUTTON_STATES = ("normal", "over", "pressed", "disabled")


def button_face(w, h, state, colour, content=None, r=None, content_colour=PAPER, round_=False):
    """One frame of a button: a glossy rounded body and its label or icon."""
    r = h // 2 - 2 if r is None else r
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body_colour = {"normal": colour, "over": lighter(colour, 0.22),
                   "pressed": darker(colour, 0.18), "disabled": grey_of(colour)}[state]
    dy = 1 if state == "pressed" else 0
    if round_:
        m = ellipse_mask(w, h, (2, 2 + dy, w - 2, h - 3 + dy))
    else:
        m = mask(w, h, lambda d, s: d.rounded_rectangle(
            (2 * s, (2 + dy) * s, (w - 2) * s - 1, (h - 3 + dy) * s - 1), radius=r * s, fill=255))
    if state != "pressed":
        out.alpha_composite(shadow_of(shifted(m, 0, 2), 1.5, 0.5))
    if state == "over":
        out.alpha_composite(shadow_of(m, 3, 0.7, colour=LEMON))
    out.alpha_composite(glossy(w, h, m, body_colour, 0.3, 0.22, darker(body_colour, 0.5),
                               gloss=state != "pressed"))
    if content is not None:
        cm = content(w, h)
        cm = shifted(cm, 0, dy)
        ink = content_colour if state != "disabled" else lighter(GREY, 0.4)
        out.alpha_composite(pour(solid(w, h, darker(body_colour, 0.55)),
                                 shifted(cm, 0, 1).point(lambda v: int(v * 0.6))))
        out.alpha_composite(pour(solid(w, h, ink), cm))
    if state == "disabled":
        out = scale_alpha(out, 0.75)
    return out


def label_content(text, size):
    return lambda w, h: text_mask(text, w, h, size, dy=-1)


def icon_content(kind, scale=1.0):
    def paint(w, h):
        k = int(min(w, h) * scale)
        m = icon_mask(kind, k, k)
        out = Image.new("L", (w, h), 0)
        out.paste(m, ((w - k) // 2, (h - k) // 2))
        return out
    return paint


def button(name, w, h, colour, content, folder, sections, round_=False, r=None):
    frames = [button_face(w, h, s, colour, content, r=r, round_=round_) for s in BUTTON_STATES]
    return save(name, strip(frames), folder, sections, 4)


def text_button(name, text, w, h, colour, folder, sections, size=None):
    return button(name, w, h, colour, label_content(text, size or int(h * 0.42)), folder,
                  sections)


def hit_mask(name, w, h, folder, sections, round_=False, r=None):
    """The shape of one button frame: white where the button takes clicks."""
    r = h // 2 - 2 if r is None else r
    if round_:
        m = ellipse_mask(w, h, (2, 2, w - 2, h - 3))
    else:
        m = rounded_mask(w, h, r, 2)
    im = Image.merge("RGB", (m, m, m)).convert("RGBA")
    return save(name, im, folder, sections)


def switch_strip(name, w, h, draw_frame, folder, sections):
    """Eight frames: unchecked normal, over, pressed, disabled, then the same checked."""
    frames = [draw_frame(w, h, s, checked) for checked in (False, True) for s in BUTTON_STATES]
    return save(name, strip(frames), folder, sections, 8)


def checkbox_frame(w, h, state, checked, round_=False):
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    box_colour = {"normal": PAPER, "over": (255, 252, 236), "pressed": SAND,
                  "disabled": (214, 206, 196)}[state]
    rim = {"normal": BROWN, "over": ORANGE, "pressed": darker(BROWN, 0.2),
           "disabled": GREY}[state]
    m = (ellipse_mask(w, h, (2, 2, w - 2, h - 2)) if round_
         else rounded_mask(w, h, 6, 2))
    out.alpha_composite(shadow_of(shifted(m, 0, 1), 1.2, 0.45))
    inner = vgradient(w, h, darker(box_colour, 0.08), box_colour)
    out.alpha_composite(pour(inner, m))
    edge = ImageChops.subtract(m, m.filter(ImageFilter.MinFilter(5)))
    out.alpha_composite(pour(rim, edge))
    if state == "over":
        out.alpha_composite(shadow_of(edge, 2, 0.8, colour=LEMON))
    if checked:
        ink = LEAF if state != "disabled" else GREY
        if round_:
            dot = ellipse_mask(w, h, (w * 0.3, h * 0.3, w * 0.7, h * 0.7))
            out.alpha_composite(glossy(w, h, dot, ink if ink != LEAF else TERRA, 0.3, 0.2,
                                       gloss=False))
        else:
            k = int(w * 0.8)
            cm = Image.new("L", (w, h), 0)
            cm.paste(icon_mask("check", k, k), ((w - k) // 2, (h - k) // 2))
            out.alpha_composite(pour(darker(ink, 0.5), shifted(cm, 0, 1)))
            out.alpha_composite(pour(ink, cm))
    return out


def picture_switch_frame(paint_picture):
    """A square tile showing a picture; checked tiles wear a honey rim and a tick."""
    def frame(w, h, state, checked):
        out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        base = {"normal": PAPER, "over": (255, 251, 236), "pressed": SAND,
                "disabled": (216, 208, 198)}[state]
        m = rounded_mask(w, h, 10, 2)
        out.alpha_composite(shadow_of(shifted(m, 0, 2), 1.5, 0.45))
        out.alpha_composite(pour(vgradient(w, h, base, darker(base, 0.06)), m))
        rim_w = 4 if checked else 2
        rim = ImageChops.subtract(m, m.filter(ImageFilter.MinFilter(rim_w * 2 + 1)))
        rim_colour = HONEY if checked else (ORANGE if state == "over" else BROWN)
        if state == "disabled":
            rim_colour = GREY
        out.alpha_composite(pour(rim_colour, rim))
        pic = paint_picture(w, h, state == "disabled")
        out.alpha_composite(shifted_rgba(pic, 0, 1 if state == "pressed" else 0))
        if checked:
            tick = Image.new("RGBA", (w, h), (0, 0, 0, 0))
            k = min(22, max(14, w // 3))
            dot = ellipse_mask(k, k, (0, 0, k - 1, k - 1))
            badge = glossy(k, k, dot, LEAF if state != "disabled" else GREY, 0.3, 0.2)
            badge.alpha_composite(pour(PAPER, icon_mask("check", k, k)))
            tick.paste(badge, (w - k - 1, 1))
            out.alpha_composite(tick)
        if state == "disabled":
            out = scale_alpha(out, 0.8)
        return out
    return frame


def shifted_rgba(im, dx, dy):
    out = Image.new("RGBA", im.size, (0, 0, 0, 0))
    out.paste(im, (dx, dy))
    return out


# ---------------------------------------------------------------------------------------------
# Scene pieces shared by the backgrounds.


def wallpaper(w, h, base, seed, motif=True):
    im = textured(w, h, base, seed, strength=10, scale=80)
    if motif:
        layer = Image.new("L", (w, h), 0)
        d = ImageDraw.Draw(layer)
        step = 48
        for j, y in enumerate(range(12, h, step)):
            for i, x in enumerate(range(12 + (j % 2) * step // 2, w, step)):
                d.ellipse((x - 3, y - 3, x + 3, y + 3), fill=40)
                d.ellipse((x - 1, y - 9, x + 1, y - 7), fill=28)
        im.alpha_composite(pour(lighter(base, 0.6), layer.filter(ImageFilter.GaussianBlur(0.6))))
    return im


def floor_table(w, h, top_y, seed, colour=WOOD):
    """A wooden table top from top_y to the bottom, with a lit front edge."""
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    top = wood(w, h - top_y, colour, seed)
    top = vignette(top, 0.25)
    im.paste(top, (0, top_y))
    edge = vgradient(w, 6, lighter(colour, 0.35), colour)
    im.alpha_composite(edge, (0, top_y))
    sh = vgradient(w, 18, (30, 16, 8), (30, 16, 8))
    sh.putalpha(vgradient(w, 18, (90, 0, 0), (0, 0, 0)).getchannel("R"))
    im.alpha_composite(sh, (0, top_y + 6))
    return im


def scattered_pieces(canvas, seed, count, area, sizes=(26, 42), hues=None, alpha=1.0):
    rng = np.random.default_rng(seed)
    x0, y0, x1, y1 = area
    hues = hues or [ORANGE, HONEY, LEAF, SKY, BERRY, TEAL, PLUM]
    for i in range(count):
        s = int(rng.integers(sizes[0], sizes[1]))
        box = s * 2
        tabs = tuple(int(v) for v in rng.choice([-1, 1], 4))
        m = piece_mask(box, box, (s / 2, s / 2, s, s), tabs)
        angle = float(rng.uniform(-35, 35))
        c = hues[i % len(hues)]
        p = Image.new("RGBA", (box, box), (0, 0, 0, 0))
        p.alpha_composite(shadow_of(shifted(m, 2, 3), 2, 0.4))
        p.alpha_composite(glossy(box, box, m, c, 0.3, 0.2, darker(c, 0.45)))
        p = p.rotate(angle, resample=Image.BICUBIC)
        if alpha < 1:
            p = scale_alpha(p, alpha)
        x = int(rng.integers(x0, max(x0 + 1, x1 - box)))
        y = int(rng.integers(y0, max(y0 + 1, y1 - box)))
        over(canvas, p, x, y)
    return canvas


def bunting(canvas, x0, x1, y, sag, hues):
    """A garland of little flags hanging in a curve from x0 to x1."""
    w, h = canvas.size
    n = max(2, int((x1 - x0) / 34))
    pts = [(x0 + (x1 - x0) * i / n, y + sag * math.sin(math.pi * i / n)) for i in range(n + 1)]
    canvas.alpha_composite(pour(BROWN, stroke_mask(w, h, pts, 2)))
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        mx, my = (ax + bx) / 2, (ay + by) / 2 + 26
        flag = poly_mask(w, h, [(ax + 3, ay + 1), (bx - 3, by + 1), (mx, my)])
        c = hues[i % len(hues)]
        canvas.alpha_composite(shadow_of(shifted(flag, 1, 2), 1.5, 0.35))
        canvas.alpha_composite(glossy(w, h, flag, c, 0.25, 0.15, darker(c, 0.4), gloss=False))
    return canvas


def logo(w, h, size):
    """The game's name in chunky letters with a jigsaw piece beside it."""
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    text = "Jigsaw"
    tw, th, _ = text_size(text, size)
    pw = int(size * 0.9)
    total = tw + pw + 12
    x0 = (w - total) // 2
    pm = piece_mask(w, h, (x0 + pw * 0.15, h / 2 - pw * 0.38, pw * 0.7, pw * 0.7), (1, 1, -1, -1))
    out.alpha_composite(shadow_of(shifted(pm, 3, 4), 3, 0.5))
    out.alpha_composite(glossy(w, h, pm, ORANGE, 0.35, 0.2, darker(ORANGE, 0.5)))
    letters = Image.new("L", (w, h), 0)
    ImageDraw.Draw(letters).text((x0 + pw + 12, h / 2), text, fill=255, font=font(size),
                                 anchor="lm")
    thick = letters.filter(ImageFilter.MaxFilter(7))
    out.alpha_composite(shadow_of(shifted(thick, 3, 5), 3, 0.55))
    out.alpha_composite(pour(DARK, thick))
    out.alpha_composite(glossy(w, h, letters, HONEY, 0.45, 0.1, gloss=True))
    return out


# ---------------------------------------------------------------------------------------------
# Start-up: the title bar buttons, the window icon and the loading screen.


def make_preloading():
    for name, kind in (("TITLE_B_X", "cross"), ("TITLE_B_SQUARE", "square")):
        frames = [button_face(32, 24, s, TERRA if kind == "cross" else TEAL,
                              icon_content(kind, 0.95), r=8) for s in BUTTON_STATES]
        save(name, strip(frames), "shell", "preloading", 4)

    icon = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    m = piece_mask(64, 64, (12, 14, 38, 38), (1, 1, -1, -1))
    icon.alpha_composite(shadow_of(shifted(m, 1, 2), 1.5, 0.5))
    icon.alpha_composite(glossy(64, 64, m, ORANGE, 0.35, 0.2, darker(ORANGE, 0.5)))
    save("WINDOW_ICON", icon, "shell", "preloading")

    hand = make_hand()
    save("EXPRESS_LEFT_HAND", hand, "play", ["preloading", "defaultSection"])


def make_hand():
    """A friendly cartoon glove reaching up, with a cuff and a striped sleeve below it."""
    w, h = 96, 180
    m_palm = ellipse_mask(w, h, (16, 34, 80, 96))
    fingers = Image.new("L", (w, h), 0)
    for i, (fx, top) in enumerate(((24, 8), (38, 2), (52, 4), (66, 14))):
        fingers = ImageChops.lighter(fingers, mask(w, h, lambda d, s, fx=fx, top=top:
                                                   d.rounded_rectangle((fx * s - 6 * s, top * s,
                                                                        fx * s + 7 * s, 64 * s),
                                                                       radius=7 * s, fill=255)))
    thumb = stroke_mask(w, h, [(78, 78), (88, 58)], 15)
    glove = ImageChops.lighter(ImageChops.lighter(m_palm, fingers), thumb)
    sleeve = mask(w, h, lambda d, s: d.rectangle((22 * s, 100 * s, 74 * s, h * s), fill=255))
    cuff = mask(w, h, lambda d, s: d.rounded_rectangle((16 * s, 88 * s, 80 * s, 110 * s),
                                                       radius=8 * s, fill=255))
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(shadow_of(shifted(ImageChops.lighter(glove, sleeve), 2, 2), 2, 0.35))
    stripes = vgradient(w, h, TEAL, darker(TEAL, 0.2))
    d = ImageDraw.Draw(stripes)
    for y in range(112, h, 16):
        d.rectangle((0, y, w, y + 6), fill=lighter(TEAL, 0.25) + (255,))
    out.alpha_composite(pour(stripes, sleeve))
    out.alpha_composite(glossy(w, h, glove, (250, 246, 238), 0.3, 0.12, (150, 130, 118)))
    lines = Image.new("L", (w, h), 0)
    ld = ImageDraw.Draw(lines)
    for fx in (31, 45, 59):
        ld.line((fx, 40, fx, 62), fill=120, width=1)
    out.alpha_composite(pour((170, 150, 136), lines))
    out.alpha_composite(glossy(w, h, cuff, HONEY, 0.3, 0.2, darker(HONEY, 0.45)))
    return out


def make_loading_screen():
    w, h = SCREEN_W, SCREEN_H
    bg = radial(w, h, w / 2, h * 0.42, 620, (255, 214, 150), (196, 100, 58), power=1.2)
    swirl = noise(w, h, 120, 11)
    arr = np.asarray(bg, float)
    arr[:, :, :3] *= (0.92 + 0.12 * swirl)[:, :, None]
    bg = Image.fromarray(arr.clip(0, 255).astype(np.uint8), "RGBA")
    scattered_pieces(bg, 5, 18, (0, 0, w, 470), hues=[HONEY, LEMON, ORANGE, TERRA, SAND],
                     alpha=0.35)
    over(bg, logo(560, 200, 96), 120, 150)
    draw_text(bg, "a cosy jigsaw-puzzle game", 400, 352, 22, PAPER, outline=TERRA, outline_w=2)
    # The bar's groove; LOADINGBAR fills it from the left as the game loads.
    groove = panel(176, 36, 12, DARK, inset=2, gloss=False, light=0.0, dark=0.2)
    over(bg, groove, 312, 521)
    # A darker band at the bottom keeps the cream status text readable.
    band = vgradient(w, 40, (60, 30, 18), (40, 20, 12))
    band.putalpha(vgradient(w, 40, (0, 0, 0), (200, 0, 0)).getchannel("R"))
    bg.alpha_composite(band, (0, h - 40))
    save("BACKGROUND", bg, "loading", "preloading_screen")

    bw, bh = 160, 20
    bar = Image.new("RGBA", (bw, bh), (0, 0, 0, 0))
    m = rounded_mask(bw, bh, 9, 0)
    bar.alpha_composite(glossy(bw, bh, m, HONEY, 0.35, 0.15, darker(HONEY, 0.4)))
    shine = Image.new("L", (bw, bh), 0)
    sd = ImageDraw.Draw(shine)
    for x in range(-bh, bw, 16):
        sd.polygon([(x, bh), (x + 7, bh), (x + 7 + bh, 0), (x + bh, 0)], fill=50)
    bar.alpha_composite(pour(WHITE, ImageChops.multiply(shine, m)))
    save("LOADINGBAR", bar, "loading", "preloading_screen")


# ---------------------------------------------------------------------------------------------
# The title screen: a cosy room with a friendly jigsaw-piece fellow peeking in at the bottom
# left (his mouth is the animated part), a cat on a stack of puzzle boxes (her tail wags) and a
# lamp (it glows).

TITLE_MOUTH_POS = (32, 542)
TITLE_MOUTH_SIZE = (80, 36)
TITLE_GLOW_POS = (500, 150)
TITLE_GLOW_SIZE = (90, 80)
TITLE_TAIL_POS = (542, 275)
TITLE_TAIL_SIZE = (70, 70)


def make_title():
    w, h = SCREEN_W, SCREEN_H
    bg = wallpaper(w, h, (246, 210, 160), 21)
    bg = vignette(bg, 0.3)
    # Window with an evening sky, upper right.
    wx, wy, ww, wh = 600, 40, 170, 150
    sky = vgradient(ww, wh, (250, 170, 110), (255, 226, 160))
    sky.alpha_composite(pour(LEMON, ellipse_mask(ww, wh, (100, 70, 140, 110))))
    sky.alpha_composite(pour((255, 244, 220), ellipse_mask(ww, wh, (20, 30, 80, 50))))
    sky.alpha_composite(pour((255, 244, 220), ellipse_mask(ww, wh, (50, 20, 100, 46))))
    hills = poly_mask(ww, wh, [(0, 120), (50, 100), (90, 112), (140, 96), (170, 108), (170, 150),
                               (0, 150)])
    sky.alpha_composite(pour((150, 120, 90), hills))
    frame = Image.new("RGBA", (ww + 24, wh + 24), (0, 0, 0, 0))
    fm = rounded_mask(ww + 24, wh + 24, 6, 0)
    frame.alpha_composite(shadow_of(shifted(fm, 0, 4), 4, 0.5))
    frame.alpha_composite(glossy(ww + 24, wh + 24, fm, (236, 226, 210), 0.2, 0.1, BROWN))
    frame.paste(sky, (12, 12))
    d = ImageDraw.Draw(frame)
    d.rectangle((12 + ww // 2 - 3, 12, 12 + ww // 2 + 3, 12 + wh), fill=(236, 226, 210, 255))
    d.rectangle((12, 12 + wh // 2 - 3, 12 + ww, 12 + wh // 2 + 3), fill=(236, 226, 210, 255))
    over(bg, frame, wx - 12, wy - 12)

    # The pendant lamp whose light is TITLE_GLOW.
    gx, gy = TITLE_GLOW_POS
    lamp_x = gx + TITLE_GLOW_SIZE[0] // 2
    cord = stroke_mask(w, h, [(lamp_x, 0), (lamp_x, gy - 38)], 3)
    bg.alpha_composite(pour(DARK, cord))
    shade = poly_mask(w, h, [(lamp_x - 14, gy - 40), (lamp_x + 14, gy - 40), (lamp_x + 40, gy - 2),
                             (lamp_x - 40, gy - 2)])
    bg.alpha_composite(shadow_of(shifted(shade, 2, 4), 3, 0.45))
    bg.alpha_composite(glossy(w, h, shade, TEAL, 0.3, 0.2, darker(TEAL, 0.5)))
    bg.alpha_composite(pour(LEMON, ellipse_mask(w, h, (lamp_x - 11, gy - 8, lamp_x + 11, gy + 10))))

    # The table and the box stack.
    bg.alpha_composite(floor_table(w, h, 470, 22))
    boxes = [(560, 410, 210, 64, LEAF), (575, 352, 180, 60, SKY), (590, 300, 150, 54, BERRY)]
    for bx, by, bw, bh, c in boxes:
        bm = mask(w, h, lambda d, s, bx=bx, by=by, bw=bw, bh=bh: d.rounded_rectangle(
            (bx * s, by * s, (bx + bw) * s, (by + bh) * s), radius=5 * s, fill=255))
        bg.alpha_composite(shadow_of(shifted(bm, 3, 4), 3, 0.5))
        bg.alpha_composite(glossy(w, h, bm, c, 0.3, 0.2, darker(c, 0.5)))
        lid = mask(w, h, lambda d, s, bx=bx, by=by, bw=bw: d.rectangle(
            (bx * s, by * s, (bx + bw) * s, (by + 12) * s), fill=255))
        bg.alpha_composite(pour(lighter(c, 0.3), ImageChops.multiply(lid, bm)))
        pm = piece_mask(w, h, (bx + bw / 2 - 12, by + 22, 24, 24), (1, 1, -1, -1))
        bg.alpha_composite(pour(lighter(c, 0.55), pm))
    draw_cat(bg)

    # The piece fellow at the bottom left, and a few loose pieces on the table.
    draw_mascot(bg)
    scattered_pieces(bg, 23, 5, (250, 480, 560, 600), sizes=(30, 40))
    over(bg, logo(440, 150, 74), 40, 30)
    save("TITLE_BACKGROUND", bg, "title", "titleSection")

    mw, mh = TITLE_MOUTH_SIZE
    mouths = []
    for k in range(3):
        f = Image.new("RGBA", (mw, mh), (0, 0, 0, 0))
        if k == 0:
            smile = stroke_mask(mw, mh, [(12, 10), (26, 20), (40, 23), (54, 20), (68, 10)], 5)
            f.alpha_composite(pour(INK, smile))
        else:
            open_h = 14 + 9 * k
            mo = mask(mw, mh, lambda d, s, oh=open_h: d.chord(
                (10 * s, (6 - oh / 2) * s, 70 * s, (6 + oh) * s), 0, 180, fill=255))
            f.alpha_composite(pour(INK, mo))
            tongue = ellipse_mask(mw, mh, (28, 4 + open_h * 0.55, 52, 8 + open_h))
            f.alpha_composite(pour(BERRY, ImageChops.multiply(tongue, mo)))
            teeth = mask(mw, mh, lambda d, s: d.rectangle((24 * s, 6 * s, 56 * s, 10 * s),
                                                          fill=255))
            f.alpha_composite(pour(PAPER, ImageChops.multiply(teeth, mo)))
        mouths.append(f)
    save("TITLE_MOUTH", strip(mouths), "title", "titleSection", 3)

    glows = []
    for k in range(2):
        gw, gh = TITLE_GLOW_SIZE
        r = 30 if k == 0 else 44
        g = radial(gw, gh, gw / 2, 0, r, (255, 236, 150, 150 if k == 0 else 220),
                   (255, 236, 150, 0), power=1.4)
        if k == 1:
            rays = Image.new("L", (gw, gh), 0)
            rd = ImageDraw.Draw(rays)
            for a in range(20, 170, 25):
                ra = math.radians(a)
                rd.line((gw / 2, 0, gw / 2 + math.cos(ra) * 60, math.sin(ra) * 60), fill=90,
                        width=3)
            g.alpha_composite(pour(LEMON, rays.filter(ImageFilter.GaussianBlur(2))))
        glows.append(g)
    save("TITLE_GLOW", strip(glows), "title", "titleSection", 2)

    tails = []
    tw, th = TITLE_TAIL_SIZE
    for k in range(2):
        pts = ([(70, 6), (50, 22), (34, 30), (22, 42), (18, 56), (26, 62)] if k == 0 else
               [(70, 6), (54, 26), (50, 44), (40, 56), (28, 60), (16, 54)])
        tm = stroke_mask(tw, th, pts, 15)
        t = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
        t.alpha_composite(shadow_of(shifted(tm, 2, 2), 2, 0.4))
        t.alpha_composite(glossy(tw, th, tm, ORANGE, 0.25, 0.2, darker(ORANGE, 0.5),
                                 gloss=False))
        tip = ImageChops.multiply(tm, ellipse_mask(tw, th, (pts[-1][0] - 9, pts[-1][1] - 9,
                                                            pts[-1][0] + 9, pts[-1][1] + 9)))
        t.alpha_composite(pour(PAPER, tip))
        tails.append(t)
    save("TITLE_TAIL", strip(tails), "title", "titleSection", 2)

    for name, text, colour in (("TITLE_BUTTON_CHALLENGE", "Challenge", ORANGE),
                               ("TITLE_BUTTON_COLLECTION", "Collection", LEAF),
                               ("TITLE_BUTTON_OPTIONS", "Options", SKY),
                               ("TITLE_BUTTON_HELP", "Help", HONEY),
                               ("TITLE_BUTTON_QUIT", "Quit", TERRA)):
        text_button(name, text, 220, 48, colour, "title", "titleSection", size=22)
    text_button("TITLE_BUTTON_CHANGENAME", "Change player", 160, 32, TEAL, "title",
                "titleSection", size=14)
    hit_mask("TITLE_BUTTON_MASK", 220, 48, "title", "titleSection")


def draw_cat(bg):
    """A ginger cat sitting on the top box; her tail is TITLE_TAIL and hangs at its left."""
    w, h = bg.size
    body = ellipse_mask(w, h, (600, 214, 700, 306))
    head = ellipse_mask(w, h, (618, 160, 690, 226))
    ears = ImageChops.lighter(poly_mask(w, h, [(624, 184), (630, 150), (650, 170)]),
                              poly_mask(w, h, [(684, 184), (678, 150), (658, 170)]))
    cat = ImageChops.lighter(ImageChops.lighter(body, head), ears)
    bg.alpha_composite(shadow_of(shifted(cat, 3, 4), 3, 0.45))
    bg.alpha_composite(glossy(w, h, cat, ORANGE, 0.25, 0.2, darker(ORANGE, 0.5)))
    chest = ellipse_mask(w, h, (628, 232, 672, 296))
    bg.alpha_composite(pour(PAPER, chest))
    stripes = Image.new("L", (w, h), 0)
    sd = ImageDraw.Draw(stripes)
    for y in (240, 256, 272):
        sd.arc((602, y - 20, 640, y + 20), 200, 260, fill=200, width=4)
        sd.arc((660, y - 20, 698, y + 20), 280, 340, fill=200, width=4)
    bg.alpha_composite(pour(darker(ORANGE, 0.3), ImageChops.multiply(stripes, body)))
    face = Image.new("L", (w, h), 0)
    fd = ImageDraw.Draw(face)
    fd.arc((630, 182, 648, 198), 200, 340, fill=255, width=3)
    fd.arc((660, 182, 678, 198), 200, 340, fill=255, width=3)
    fd.polygon([(650, 202), (658, 202), (654, 207)], fill=255)
    fd.arc((644, 202, 656, 214), 20, 160, fill=255, width=2)
    fd.arc((652, 202, 664, 214), 20, 160, fill=255, width=2)
    for side in (-1, 1):
        for dy in (-3, 3):
            x0 = 654 + side * 14
            fd.line((x0, 206 + dy, x0 + side * 22, 203 + dy * 2), fill=180, width=1)
    bg.alpha_composite(pour(INK, face))
    bg.alpha_composite(pour((240, 130, 130), ImageChops.lighter(
        ellipse_mask(w, h, (628, 198, 640, 206)), ellipse_mask(w, h, (668, 198, 680, 206)))))


def draw_mascot(bg):
    """A round orange jigsaw piece with a face, peeking in from the bottom left corner. The
    mouth is left out: TITLE_MOUTH draws it."""
    w, h = bg.size
    pm = piece_mask(w, h, (-40, 420, 210, 210), (1, 1, 0, 0))
    bg.alpha_composite(shadow_of(shifted(pm, 4, 4), 5, 0.5))
    bg.alpha_composite(glossy(w, h, pm, HONEY, 0.35, 0.22, darker(HONEY, 0.5)))
    mx, my = TITLE_MOUTH_POS
    for ex in (mx + 14, mx + 62):
        white = ellipse_mask(w, h, (ex - 14, my - 62, ex + 14, my - 26))
        bg.alpha_composite(pour(PAPER, white))
        pupil = ellipse_mask(w, h, (ex - 6, my - 48, ex + 8, my - 30))
        bg.alpha_composite(pour(INK, pupil))
        bg.alpha_composite(pour(WHITE, ellipse_mask(w, h, (ex - 1, my - 46, ex + 4, my - 41))))
    cheeks = ImageChops.lighter(ellipse_mask(w, h, (mx - 14, my - 14, mx + 6, my)),
                                ellipse_mask(w, h, (mx + 74, my - 14, mx + 94, my)))
    bg.alpha_composite(pour((240, 120, 100), cheeks.point(lambda v: v * 2 // 3)))


# ---------------------------------------------------------------------------------------------
# Challenge and collection screens, their tiles and the selection dialogs.

TILE_W, TILE_H = 110, 75  # the data set's category tiles (one frame), cut from its pictures
BOX_W, BOX_H = TILE_W + 24, TILE_H + 36  # frame behind a category tile, from (btX-12, btY-8)
BEAM_W, BEAM_H = 158, 500
CORNER_W, CORNER_H = 196, 118
TV_POS, TV_SIZE = (575, 360), (176, 132)
THUMB_W, THUMB_H = 160, 121  # the thumbnail border; its picture window is 136 x 91 at (12, 15)


def corner_plate(title, colour):
    out = Image.new("RGBA", (CORNER_W, CORNER_H), (0, 0, 0, 0))
    # Two cords from the top edge hold the sign; the right part stays clear of the title bar.
    for x in (40, 150):
        out.alpha_composite(pour(DARK, stroke_mask(CORNER_W, CORNER_H, [(x, 0), (x, 40)], 3)))
    sign = panel(CORNER_W - 8, 78, 18, colour, inset=3)
    over(out, sign, 2, 34)
    draw_text(out, title, CORNER_W // 2 - 2, 72, 26, PAPER, outline=darker(colour, 0.45))
    return out


def motif(kind, w, h, colour):
    """A small scene standing for a category or group, drawn in its colour."""
    out = vgradient(w, h, lighter(colour, 0.55), lighter(colour, 0.15))
    rng = np.random.default_rng(kind * 7 + 1)
    shapes = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(shapes)
    u = min(w, h)
    cx, cy = w / 2, h * 0.46
    if kind == 0:  # sun over hills
        d.ellipse((cx - u * .22, cy - u * .3, cx + u * .22, cy + u * .14), fill=255)
        d.polygon([(0, h * .8), (w * .3, h * .55), (w * .6, h * .75), (w, h * .5), (w, h), (0, h)],
                  fill=170)
    elif kind == 1:  # tree
        d.ellipse((cx - u * .3, cy - u * .35, cx + u * .3, cy + u * .2), fill=255)
        d.rectangle((cx - u * .05, cy + u * .1, cx + u * .05, h * .85), fill=170)
    elif kind == 2:  # waves and a boat
        for i in range(3):
            y = h * (.6 + .1 * i)
            d.arc((-10, y - 10, w * .5, y + 10), 200, 340, fill=200, width=4)
            d.arc((w * .45, y - 10, w + 10, y + 10), 200, 340, fill=200, width=4)
        d.polygon([(cx - u * .25, cy + u * .05), (cx + u * .25, cy + u * .05),
                   (cx + u * .15, cy + u * .2),
                   (cx - u * .15, cy + u * .2)], fill=255)
        d.polygon([(cx, cy - u * .35), (cx, cy), (cx + u * .2, cy)], fill=230)
    elif kind == 3:  # flower
        for i in range(6):
            a = i * math.pi / 3
            px, py = cx + math.cos(a) * u * .17, cy + math.sin(a) * u * .17
            d.ellipse((px - u * .12, py - u * .12, px + u * .12, py + u * .12), fill=230)
        d.ellipse((cx - u * .1, cy - u * .1, cx + u * .1, cy + u * .1), fill=120)
    elif kind == 4:  # house
        d.polygon([(cx - u * .3, cy), (cx, cy - u * .3), (cx + u * .3, cy)], fill=255)
        d.rectangle((cx - u * .24, cy, cx + u * .24, cy + u * .32), fill=210)
        d.rectangle((cx - u * .06, cy + u * .12, cx + u * .06, cy + u * .32), fill=120)
    elif kind == 5:  # mountains
        d.polygon([(0, h * .85), (w * .35, h * .25), (w * .6, h * .7), (w * .78, h * .4),
                   (w, h * .85)],
                  fill=230)
        d.polygon([(w * .35, h * .25), (w * .28, h * .38), (w * .42, h * .38)], fill=255)
    elif kind == 6:  # stars and moon
        d.ellipse((cx - u * .22, cy - u * .25, cx + u * .22, cy + u * .19), fill=255)
        d.ellipse((cx - u * .1, cy - u * .32, cx + u * .3, cy + u * .08), fill=0)
        for _ in range(7):
            x, y = rng.uniform(0, w), rng.uniform(0, h * .8)
            d.ellipse((x - 2, y - 2, x + 2, y + 2), fill=230)
    elif kind == 7:  # balloon
        d.ellipse((cx - u * .22, cy - u * .34, cx + u * .22, cy + u * .14), fill=255)
        d.line((cx, cy + u * .14, cx - u * .05, h * .9), fill=170, width=2)
    elif kind == 8:  # fish
        d.ellipse((cx - u * .3, cy - u * .16, cx + u * .16, cy + u * .16), fill=255)
        d.polygon([(cx + u * .12, cy), (cx + u * .34, cy - u * .16), (cx + u * .34, cy + u * .16)],
                  fill=255)
        d.ellipse((cx - u * .2, cy - u * .06, cx - u * .12, cy + u * .02), fill=60)
    else:  # heart
        d.ellipse((cx - u * .28, cy - u * .24, cx + u * .02, cy + u * .06), fill=255)
        d.ellipse((cx - u * .02, cy - u * .24, cx + u * .28, cy + u * .06), fill=255)
        d.polygon([(cx - u * .27, cy - u * .02), (cx + u * .27, cy - u * .02), (cx, cy + u * .3)],
                  fill=255)
    shapes = shapes.filter(ImageFilter.GaussianBlur(0.7))
    ink = solid(w, h, darker(colour, 0.25))
    tint = solid(w, h, PAPER)
    m_dark = shapes.point(lambda v: 255 if 100 < v < 215 else (v if v <= 100 else 0))
    out.alpha_composite(pour(tint, shapes.point(lambda v: max(0, v - 120) * 2)))
    out.alpha_composite(pour(ink, m_dark.point(lambda v: v * 3 // 4)))
    return out


def category_box(colour, number):
    w, h = BOX_W, BOX_H
    out = panel(w, h, 14, lighter(colour, 0.1), inset=2)
    hole = mask(w, h, lambda d, s: d.rounded_rectangle(
        (10 * s, 6 * s, (10 + TILE_W + 4) * s, (6 + TILE_H + 4) * s), radius=11 * s, fill=255))
    out.alpha_composite(pour(darker(colour, 0.45), hole))
    dots = Image.new("L", (w, h), 0)
    dd = ImageDraw.Draw(dots)
    for i in range(number):
        x = w / 2 + (i - (number - 1) / 2) * 11
        dd.ellipse((x - 3, h - 19, x + 3, h - 13), fill=255)
    out.alpha_composite(pour(PAPER, dots))
    return out


def make_challenge():
    w, h = SCREEN_W, SCREEN_H
    bg = wallpaper(w, h, (240, 206, 156), 31)
    bg = vignette(bg, 0.35)
    for level in range(5):
        x = 28 + 139 * level + BEAM_W // 2 - 62
        col = panel(124, 420, 16, lighter(SAND, 0.25), inset=2, gloss=False, light=0.1, dark=0.06)
        over(bg, scale_alpha(col, 0.55), x, 60)
    bunting(bg, -10, 540, 4, 26, CATEGORY_HUES)
    bg.alpha_composite(floor_table(w, h, 548, 32))
    save("CHALLENGE_BACKGROUND", bg, "challenge", "challenge")

    # A warm spotlight falling from the top onto the level plate.
    beam = Image.new("RGBA", (BEAM_W, BEAM_H), (0, 0, 0, 0))
    y, x = np.mgrid[0:BEAM_H, 0:BEAM_W]
    half = 30 + 40 * (y / BEAM_H)
    across = np.clip(1 - (np.abs(x - BEAM_W / 2) / half) ** 2, 0, 1)
    a = (across * (150 - 50 * y / BEAM_H)).astype(np.uint8)
    light = solid(BEAM_W, BEAM_H, (255, 228, 130))
    light.putalpha(Image.fromarray(a, "L"))
    beam.alpha_composite(light)
    rays = Image.new("L", (BEAM_W, BEAM_H), 0)
    rd = ImageDraw.Draw(rays)
    for k in (-0.5, 0.0, 0.5):
        rd.line((BEAM_W / 2 + k * 20, 0, BEAM_W / 2 + k * 110, BEAM_H), fill=60, width=6)
    beam.alpha_composite(pour(WHITE, ImageChops.multiply(
        rays.filter(ImageFilter.GaussianBlur(4)), Image.fromarray(a, "L"))))
    plate = panel(150, 56, 14, PAPER, border=HONEY, inset=2, light=0.0, dark=0.08)
    over(beam, plate, 4, 440)
    save("CHALLENGE_BEAM", beam, "challenge", "challenge")
    save("CHALLENGE_CORNER", corner_plate("Challenge", ORANGE), "challenge", "challenge")

    for n in range(1, 10):
        save(f"CAT{n}_BOX", category_box(CATEGORY_HUES[n - 1], n), "tiles", "categoryImages")
    save("THUMBS_BORDER", thumbs_border(), "tiles", "categoryImages", 4)
    # One puzzle-selection background per mode, in the colour of its screen's corner sign. The
    # dialog of category or group n loads it from the section category<n>: the challenge's
    # nine categories and the collection's ten groups.
    save("SELECT_BACKGROUND_CHALLENGE", select_background(ORANGE), "tiles",
         [f"category{n}" for n in range(1, 10)])
    save("SELECT_BACKGROUND_COLLECTION", select_background(LEAF), "tiles",
         [f"category{n}" for n in range(1, 11)])


# The puzzle-selection dialog takes its size from its background. Its five 160 x 121
# thumbnails stand at (40, 75), (250, 75), (460, 75), (145, 240) and (355, 240), below the
# title band; the OK button goes in the free strip at the bottom.
SELECT_W, SELECT_H = 660, 460


def group_kind(n):
    """The picture of collection group n (1-based) on the television."""
    return (n + 3) % 10


def select_background(colour):
    """The puzzle-selection dialog: a paper card in a wooden frame with a title band in the
    mode's colour over the row of thumbnails. Opaque, so its corners are filled with the
    frame's wood."""
    w, h = SELECT_W, SELECT_H
    out = wood(w, h, WOOD, 40)
    out = vignette(out, 0.2)
    card_m = rounded_mask(w, h, 20, 14)
    out.alpha_composite(shadow_of(shifted(card_m, 0, 3), 4, 0.6))
    out.alpha_composite(pour(textured(w, h, PAPER, 50, strength=10), card_m))
    ring = ImageChops.subtract(rounded_mask(w, h, 17, 20), rounded_mask(w, h, 15, 23))
    out.alpha_composite(pour(lighter(colour, 0.2), ring))
    band = mask(w, h, lambda d, s: d.rounded_rectangle((40 * s, 18 * s, (w - 40) * s, 64 * s),
                                                       radius=20 * s, fill=255))
    out.alpha_composite(shadow_of(shifted(band, 0, 2), 2, 0.4))
    out.alpha_composite(glossy(w, h, band, colour, 0.3, 0.2, darker(colour, 0.45)))
    return out.convert("RGB").convert("RGBA")


def thumbs_border():
    w, h = THUMB_W, THUMB_H
    frames = []
    for state in BUTTON_STATES:
        colour = {"normal": PAPER, "over": (255, 236, 170), "pressed": SAND,
                  "disabled": (210, 202, 194)}[state]
        rim = {"normal": BROWN, "over": ORANGE, "pressed": darker(BROWN, 0.2),
               "disabled": GREY}[state]
        f = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        outer = rounded_mask(w, h, 12, 2)
        window = mask(w, h, lambda d, s: d.rounded_rectangle(
            (12 * s, 15 * s, (12 + 136) * s - 1, (15 + 91) * s - 1), radius=4 * s, fill=255))
        ring = ImageChops.subtract(outer, window)
        if state != "pressed":
            f.alpha_composite(shadow_of(shifted(ring, 0, 2), 2, 0.5))
        if state == "over":
            f.alpha_composite(shadow_of(ring, 3, 0.8, colour=LEMON))
        f.alpha_composite(glossy(w, h, ring, colour, 0.2, 0.12, rim))
        inner_rim = ImageChops.subtract(window.filter(ImageFilter.MaxFilter(3)), window)
        f.alpha_composite(pour(darker(rim, 0.2), inner_rim))
        if state == "disabled":
            f = scale_alpha(f, 0.8)
        frames.append(f)
    return strip(frames)


def make_collection():
    w, h = SCREEN_W, SCREEN_H
    bg = wallpaper(w, h, (226, 214, 170), 41)
    bg = vignette(bg, 0.35)
    bg.alpha_composite(floor_table(w, h, 520, 42))
    bunting(bg, -10, 540, 4, 26, GROUP_HUES)
    tx, ty = TV_POS
    tw, th = TV_SIZE
    # The television around the picture that COLLECTION_TV_STRIP shows.
    body = mask(w, h, lambda d, s: d.rounded_rectangle(((tx - 26) * s, (ty - 24) * s,
                                                        (tx + tw + 26) * s, (ty + th + 34) * s),
                                                       radius=22 * s, fill=255))
    legs = ImageChops.lighter(stroke_mask(w, h, [(tx + 20, ty + th + 30),
                                                 (tx + 4, ty + th + 66)], 8),
                              stroke_mask(w, h, [(tx + tw - 20, ty + th + 30),
                                                 (tx + tw - 4, ty + th + 66)], 8))
    top = (tx + tw / 2, ty - 24)
    ant = ImageChops.lighter(stroke_mask(w, h, [top, (tx + tw / 2 - 40, ty - 80)], 4),
                             stroke_mask(w, h, [top, (tx + tw / 2 + 30, ty - 86)], 4))
    bg.alpha_composite(pour(DARK, ImageChops.lighter(legs, ant)))
    bg.alpha_composite(shadow_of(shifted(body, 4, 6), 5, 0.55))
    bg.alpha_composite(glossy(w, h, body, TERRA, 0.3, 0.25, darker(TERRA, 0.5)))
    bezel = mask(w, h, lambda d, s: d.rounded_rectangle(((tx - 8) * s, (ty - 8) * s,
                                                         (tx + tw + 8) * s, (ty + th + 8) * s),
                                                        radius=12 * s, fill=255))
    bg.alpha_composite(pour(DARK, bezel))
    for i, c in enumerate((HONEY, LEMON)):
        knob = ellipse_mask(w, h, (tx + 20 + i * 26, ty + th + 13, tx + 34 + i * 26, ty + th + 27))
        bg.alpha_composite(glossy(w, h, knob, c, 0.3, 0.2, DARK))
    scattered_pieces(bg, 43, 5, (20, 520, 520, 600), sizes=(30, 38))
    save("COLLECTION_BACKGROUND", bg, "collection", "collection")

    screens = []
    for n in range(10):
        s = motif(group_kind(n + 1), tw, th, GROUP_HUES[n])
        s = vignette(s, 0.5)
        scan = Image.new("L", (tw, th), 0)
        sd = ImageDraw.Draw(scan)
        for y in range(0, th, 3):
            sd.line((0, y, tw, y), fill=26)
        s.alpha_composite(pour((0, 0, 0), scan))
        draw_text(s, str(n + 1), tw - 16, 14, 14, PAPER, outline=DARK)
        screens.append(s)
    save("COLLECTION_TV_STRIP", strip(screens), "collection", "collection", 10)

    flashes = []
    for k in range(3):
        f = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
        rng = np.random.default_rng(60 + k)
        grain = (rng.random((th, tw)) * [14, 34, 22][k]).astype(np.uint8)
        f.putalpha(Image.fromarray(grain, "L"))
        f = Image.composite(solid(tw, th, WHITE), f, f.getchannel("A"))
        band = Image.new("L", (tw, th), 0)
        y = [30, 84, 112][k]
        ImageDraw.Draw(band).rectangle((0, y, tw, y + [4, 8, 3][k]), fill=[30, 60, 40][k])
        f.alpha_composite(pour(WHITE, band.filter(ImageFilter.GaussianBlur(1.5))))
        flashes.append(f)
    save("COLLECTION_TV_FLASH", strip(flashes), "collection", "collection", 3)
    save("COLLECTION_CORNER", corner_plate("Collection", LEAF), "collection", "collection")


# ---------------------------------------------------------------------------------------------
# Icons on tiles and thumbnails.


def make_icons():
    w, h = 48, 40
    f = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    seal = mask(w, h, lambda d, s: d.regular_polygon(((w / 2) * s, (h / 2) * s, 19 * s), 12,
                                                     fill=255))
    f.alpha_composite(shadow_of(shifted(seal, 1, 2), 1.5, 0.5))
    f.alpha_composite(glossy(w, h, seal, LEAF, 0.3, 0.2, darker(LEAF, 0.5)))
    f.alpha_composite(pour(PAPER, icon_mask("check", w, h)))
    save("ICON_FINISHED", f, "icons", "icons")

    frames = []
    for k in range(2):
        fw, fh = 18, 18
        pm = piece_mask(fw, fh, (3, 5, 10, 10), (1, 1, -1, -1))
        fr = Image.new("RGBA", (fw, fh), (0, 0, 0, 0))
        if k == 0:
            ring = ImageChops.subtract(pm, pm.filter(ImageFilter.MinFilter(3)))
            fr.alpha_composite(pour((60, 40, 30), pm.point(lambda v: v // 2)))
            fr.alpha_composite(pour(PAPER, ring))
        else:
            fr.alpha_composite(shadow_of(shifted(pm, 0, 1), 0.8, 0.5))
            fr.alpha_composite(glossy(fw, fh, pm, LEMON, 0.3, 0.05, darker(ORANGE, 0.3),
                                      border_w=1))
        frames.append(fr)
    save("ICON_PUZZLE", strip(frames), "icons", "icons", 2)

    w, h = 36, 36
    f = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ribbon = poly_mask(w, h, [(8, 2), (28, 2), (28, 33), (18, 25), (8, 33)])
    f.alpha_composite(shadow_of(shifted(ribbon, 1, 2), 1.5, 0.5))
    f.alpha_composite(glossy(w, h, ribbon, BERRY, 0.3, 0.2, darker(BERRY, 0.5)))
    star = mask(w, h, lambda d, s: d.regular_polygon((18 * s, 13 * s, 7 * s), 5, fill=255))
    f.alpha_composite(pour(LEMON, star))
    save("ICON_LAST", f, "icons", "icons")

    w, h = 32, 32
    f = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    disk = rounded_mask(w, h, 5, 3)
    f.alpha_composite(shadow_of(shifted(disk, 1, 2), 1.5, 0.5))
    f.alpha_composite(glossy(w, h, disk, SKY, 0.3, 0.25, darker(SKY, 0.55)))
    label = mask(w, h, lambda d, s: d.rectangle((8 * s, 5 * s, 24 * s, 14 * s), fill=255))
    f.alpha_composite(pour(PAPER, label))
    slot = mask(w, h, lambda d, s: d.rectangle((10 * s, 19 * s, 22 * s, 28 * s), fill=255))
    f.alpha_composite(pour(darker(SKY, 0.5), slot))
    save("ICON_SAVEGAME", f, "icons", "icons")

    w, h = 40, 30
    f = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    b = Image.new("L", (w, h), 0)
    b.paste(rounded_mask(w, 24, 10, 1), (0, 0))
    b = ImageChops.lighter(b, poly_mask(w, h, [(16, 20), (24, 20), (20, 28)]))
    f.alpha_composite(shadow_of(shifted(b, 1, 2), 1.5, 0.5))
    f.alpha_composite(glossy(w, h, b, TEAL, 0.3, 0.2, darker(TEAL, 0.5)))
    save("ICON_NUMBERS", f, "icons", "icons")


# ---------------------------------------------------------------------------------------------
# The in-game menu bar: clock and buttons.

CLOCK_DIGIT_W, CLOCK_DIGIT_H = 14, 22


def make_toolbar():
    W, H = CLOCK_DIGIT_W, CLOCK_DIGIT_H
    digits = []
    for d in range(10):
        for half in (False, True):
            f = Image.new("RGBA", (W, H), (0, 0, 0, 0))
            card = rounded_mask(W, H, 3, 0)
            f.alpha_composite(pour(vgradient(W, H, (74, 52, 40), (40, 26, 20)), card))
            if not half:
                f.alpha_composite(pour(CREAM, text_mask(str(d), W, H, 17, dy=-1)))
            else:
                # The card caught half-way through its flip to the next digit.
                top = text_mask(str(d), W, H, 17, dy=-1).crop((0, 0, W, H // 2))
                bot = text_mask(str((d + 1) % 10), W, H, 17, dy=-1).crop((0, H // 2, W, H))
                m = Image.new("L", (W, H), 0)
                m.paste(top.resize((W, H // 4)), (0, H // 4))
                m.paste(bot, (0, H // 2))
                f.alpha_composite(pour(mix(CREAM, GREY, 0.3), m))
            digits.append(f.convert("RGB").convert("RGBA"))
    save("TOOLBAR_CLOCK_NUMBERS", strip(digits), "toolbar", "toolbar", 20)

    bw = 4 * W + 41 + 6
    bh = H + 12
    back = panel(bw, bh, 9, HONEY, inset=1)
    colon = ImageChops.lighter(ellipse_mask(bw, bh, (2 * W + 20, 12, 2 * W + 25, 17)),
                               ellipse_mask(bw, bh, (2 * W + 20, 21, 2 * W + 25, 26)))
    back.alpha_composite(pour(DARK, colon))
    save("TOOLBAR_CLOCK_BACK", back, "toolbar", "toolbar")

    line = Image.new("RGBA", (bw - 4, 2), (0, 0, 0, 0))
    ImageDraw.Draw(line).rectangle((0, 0, bw - 5, 0), fill=(0, 0, 0, 150))
    ImageDraw.Draw(line).rectangle((0, 1, bw - 5, 1), fill=(255, 255, 255, 40))
    save("TOOLBAR_CLOCK_LINE", line, "toolbar", "toolbar")

    button("MENU_BUTTON", 96, 38, TEAL, label_content("Menu", 17), "toolbar", "toolbar")
    for name, kind, colour in (("MENU_PAUSE", "pause", HONEY), ("MENU_SORT", "sort", SKY),
                               ("MENU_SHOWIMAGE", "eye", LEAF), ("MENU_HINT", "bulb", LEMON)):
        button(name, 44, 38, colour, icon_content(kind, 0.95), "toolbar", "toolbar", r=12)
    switch_strip("MENU_EDGES", 44, 38, edges_switch_frame, "toolbar", "toolbar")
    for name, text, kind, colour in (("MENU_HELP", "Help", "question", HONEY),
                                     ("MENU_SETTINGS", "Settings", "gear", SKY),
                                     ("MENU_EXIT", "Quit puzzle", "door", TERRA)):
        button(name, 170, 36, colour, icon_label_content(kind, text, 15), "toolbar", "toolbar")
    mp = panel(200, 176, 16, CREAM, border=BROWN, inset=3, light=0.1, dark=0.08)
    save("MENU_PANEL", mp, "toolbar", "toolbar")


def icon_label_content(kind, text, size):
    def paint(w, h):
        m = Image.new("L", (w, h), 0)
        k = h - 8
        m.paste(icon_mask(kind, k, k), (10, 4))
        t = Image.new("L", (w, h), 0)
        ImageDraw.Draw(t).text((k + 18, h / 2 - 1), text, fill=255, font=font(size), anchor="lm")
        return ImageChops.lighter(m, t)
    return paint


def edges_switch_frame(w, h, state, checked):
    """The borders-only toggle: lit in honey when only the border pieces are shown."""
    colour = HONEY if checked else MINT
    return button_face(w, h, state, colour, icon_content("edges", 0.95), r=12)


# ---------------------------------------------------------------------------------------------
# Play: transitions, screen buttons, help arrow, drawers, the express board and backgrounds.

TRANSITION_SIZE = (400, 360)
# The preview drawer shows the picture at 0.77 of its 640 x 400 with a 55-pixel handle and the
# picture's margins: its open area is 547 x 363, and every drawer's is its image less 50.
TRAY_SIZE = (597, 413)
TRAY_ICON = 32


def make_play():
    w, h = TRANSITION_SIZE
    # A jigsaw piece whose body covers the middle 50 % each way, so that at its full size it
    # hides the whole screen.
    box = (w * 0.22, h * 0.22, w * 0.56, h * 0.56)
    pm = piece_mask(w, h, box, (1, 1, 1, 1))
    face = vgradient(w, h, lighter(HONEY, 0.2), ORANGE)
    scattered_pieces(face, 71, 9, (40, 40, w - 40, h - 40), sizes=(22, 30),
                     hues=[lighter(HONEY, 0.35), LEMON, lighter(ORANGE, 0.25)], alpha=0.45)
    up = pour(face, pm)
    rim = ImageChops.subtract(pm, pm.filter(ImageFilter.MinFilter(7)))
    up.alpha_composite(pour(darker(ORANGE, 0.35), rim))
    save("TRANSITION_UP", up, "play", "defaultSection")
    down = pour(face, ImageChops.invert(pm))
    ring = ImageChops.subtract(pm.filter(ImageFilter.MaxFilter(7)), pm)
    down.alpha_composite(pour(darker(ORANGE, 0.35), ring))
    save("TRANSITION_DOWN", down, "play", "defaultSection")

    button("SCREEN_BACK", 64, 48, TEAL, icon_content("back", 0.95), "play", "defaultSection",
           r=20)
    button("SCREEN_HELP", 64, 48, HONEY, icon_content("question", 0.95), "play",
           "defaultSection", r=20)

    # The help arrow points up and to the right; the game turns it towards each corner.
    aw = ah = 64
    shaft = stroke_mask(aw, ah, [(14, 50), (40, 24)], 12)
    head = poly_mask(aw, ah, [(58, 6), (56, 40), (24, 8)])
    am = ImageChops.lighter(shaft, head)
    arrow = Image.new("RGBA", (aw, ah), (0, 0, 0, 0))
    arrow.alpha_composite(shadow_of(shifted(am, 2, 3), 2, 0.5))
    arrow.alpha_composite(glossy(aw, ah, am, BERRY, 0.35, 0.2, darker(BERRY, 0.5)))
    save("ARROW_HELP", arrow, "play", "defaultSection")

    tw, th = TRAY_SIZE
    tray = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
    tm = rounded_mask(tw, th, 26, 2)
    tray.alpha_composite(shadow_of(shifted(tm, 0, 0), 4, 0.7))
    tray.alpha_composite(pour(wood(tw, th, WOOD, 81), tm))
    felt = rounded_mask(tw, th, 18, 16)
    tray.alpha_composite(pour(textured(tw, th, (234, 220, 190), 82, strength=14, scale=3),
                              felt))
    lip = ImageChops.subtract(felt.filter(ImageFilter.MaxFilter(5)), felt)
    tray.alpha_composite(pour(darker(WOOD, 0.45), lip))
    inner_shadow = ImageChops.subtract(felt,
                                       shifted(felt, 3, 3).filter(ImageFilter.GaussianBlur(3)))
    tray.alpha_composite(pour((0, 0, 0), inner_shadow.point(lambda v: v // 2)))
    rim = ImageChops.subtract(tm, tm.filter(ImageFilter.MinFilter(5)))
    tray.alpha_composite(pour(darker(WOOD, 0.5), rim))
    save("TRAY", tray, "play", "defaultSection")

    for name, kind, colour in (("TRAY_PUZZLE_ICON", "piece", ORANGE),
                               ("TRAY_PREVIEW_ICON", "picture", SKY),
                               ("TRAY_TOOLS_ICON", "tools", HONEY)):
        k = TRAY_ICON
        disc = ellipse_mask(k, k, (1, 1, k - 1, k - 1))
        ic = Image.new("RGBA", (k, k), (0, 0, 0, 0))
        ic.alpha_composite(shadow_of(shifted(disc, 0, 1), 1, 0.5))
        ic.alpha_composite(glossy(k, k, disc, colour, 0.3, 0.2, darker(colour, 0.5)))
        ic.alpha_composite(pour(PAPER, icon_mask(kind, k, k)))
        save(name, ic, "play", "defaultSection")

    make_express_border()

    for n in range(1, 10):
        colour = CATEGORY_HUES[n - 1]
        save(f"CAT{n}_BACKGROUND", play_table(n), "backgrounds", "manual")
        save(f"CAT{n}_BACKGROUND_MENU", menu_bar(colour, n), "backgrounds", "manual")


TABLES = [  # (surface colour, kind) of the nine play tables
    ((84, 128, 92), "felt"), ((168, 112, 66), "wood"), ((86, 118, 156), "felt"),
    ((150, 72, 80), "felt"), ((196, 160, 110), "cork"), ((60, 110, 110), "felt"),
    ((120, 92, 130), "felt"), ((128, 82, 52), "wood"), ((80, 80, 110), "felt"),
]


def play_table(n):
    """A calm table for the pieces: felt, wood or cork, darker towards the edges."""
    w, h = SCREEN_W, SCREEN_H - MENU_BAR_H
    colour, kind = TABLES[n - 1]
    if kind == "wood":
        im = wood(w, h, colour, 90 + n)
    elif kind == "cork":
        im = textured(w, h, colour, 90 + n, strength=26, scale=3)
        im = Image.blend(im, textured(w, h, colour, 91 + n, strength=20, scale=30), 0.5)
    else:
        im = textured(w, h, colour, 90 + n, strength=9, scale=5)
        im = Image.blend(im, textured(w, h, colour, 91 + n, strength=16, scale=90), 0.5)
    im = vignette(im, 0.45)
    top = vgradient(w, 12, (0, 0, 0), (0, 0, 0))
    top.putalpha(vgradient(w, 12, (120, 0, 0), (0, 0, 0)).getchannel("R"))
    im.alpha_composite(top)
    return im


def menu_bar(colour, n):
    """The menu bar above the table: a wooden shelf with a strip of the table's colour."""
    w, h = SCREEN_W, MENU_BAR_H
    im = wood(w, h, WOOD, 100 + n)
    im.alpha_composite(vgradient(w, 4, lighter(WOOD, 0.4), WOOD))
    strip_ = vgradient(w, 6, lighter(colour, 0.2), darker(colour, 0.2))
    im.alpha_composite(strip_, (0, h - 8))
    im.alpha_composite(solid(w, 2, darker(WOOD, 0.6)), (0, h - 2))
    return im


BOARD_OUT = {"left": 11, "top": 9, "right": 11, "bottom": 19}


def make_express_border():
    """The frame around the express board, cut from one frame drawn round a 200 x 200 board.
    Outside the picture it is a honey-wood moulding (11 pixels left and right, 9 on top, 19 at
    the bottom); inside, a soft shadow makes the board look set in. The middle parts are one
    pixel long and repeat along their edge."""
    pw = ph = 200
    L, T, R, B = BOARD_OUT["left"], BOARD_OUT["top"], BOARD_OUT["right"], BOARD_OUT["bottom"]
    W, H = L + pw + R, T + ph + B
    # The moulding's shade depends only on the depth into its side (a mitred frame), so the
    # one-pixel middle parts repeat along their edge without a seam.
    y, x = np.mgrid[0:H, 0:W].astype(float)
    depths = np.stack([x / L, (W - 1 - x) / R, y / T, (H - 1 - y) / B])
    side = depths.argmin(axis=0)
    u = depths.min(axis=0)
    light = np.array([1.08, 0.9, 1.12, 0.82])[side]
    base = np.array([210, 150, 84], float)
    profile = np.where(u < 0.2, 1.25, np.where(u < 0.7, 1.0 - 0.25 * (u - 0.2),
                                               np.where(u < 0.82, 0.62, 1.35)))
    rgb = base[None, None, :] * (profile * light)[:, :, None]
    lip = (u >= 0.82)[:, :, None]
    rgb = np.where(lip, np.array(LEMON, float)[None, None, :] * light[:, :, None], rgb)
    frame_rgb = Image.fromarray(rgb.clip(0, 255).astype(np.uint8), "RGB").convert("RGBA")
    outer = rounded_mask(W, H, 8, 0)
    hole = mask(W, H, lambda d, s: d.rectangle((L * s, T * s, (L + pw) * s - 1, (T + ph) * s - 1),
                                               fill=255))
    ring = ImageChops.subtract(outer, hole)
    frame = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    frame.alpha_composite(pour(frame_rgb, ring))
    # The shadow inside the board depends only on the distance to the nearest edge, so that it
    # stays the same along each edge and the one-pixel middle parts tile without a seam.
    y, x = np.mgrid[0:H, 0:W]
    dist = np.minimum.reduce([x - L, (L + pw - 1) - x, y - T, (T + ph - 1) - y]).astype(float)
    inside = (x >= L) & (x < L + pw) & (y >= T) & (y < T + ph)
    a = np.where(inside, np.clip(1 - dist / 16, 0, 1) ** 2 * 130, 0).astype(np.uint8)
    sh = solid(W, H, (30, 16, 8))
    sh.putalpha(Image.fromarray(a, "L"))
    frame.alpha_composite(sh)
    mid_x, mid_y = L + pw // 2, T + ph // 2
    parts = {
        "EXPRESS_BORDER_L_UP": (0, 0, 50, 50),
        "EXPRESS_BORDER_R_UP": (W - 50, 0, W, 50),
        "EXPRESS_BORDER_L_DOWN": (0, H - 50, 50, H),
        "EXPRESS_BORDER_R_DOWN": (W - 50, H - 50, W, H),
        "EXPRESS_BORDER_MID_UP": (mid_x, 0, mid_x + 1, 50),
        "EXPRESS_BORDER_MID_DOWN": (mid_x, H - 50, mid_x + 1, H),
        "EXPRESS_BORDER_MID_L": (0, mid_y, 50, mid_y + 1),
        "EXPRESS_BORDER_MID_R": (W - 50, mid_y, W, mid_y + 1),
    }
    for name, box in parts.items():
        save(name, frame.crop(box), "play", "defaultSection")


# ---------------------------------------------------------------------------------------------
# Dialogs: the two frame sets, buttons, switches, sliders, the text field and the rest.

FRAME_EDGE = 32  # corner size of the game's dialog frame
FRAME_TILE = 16  # length of its repeating edge and centre tiles
FRAME_TOP = 25  # rows above the frame, where the top ornament stands


def frame_source(size, r, colour):
    """A square frame from which the nine parts are cut: a cream card with a coloured rim.
    Edge bands are the same along their length, so the cut edge tiles repeat seamlessly."""
    im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    m = rounded_mask(size, size, r, 1)
    im.alpha_composite(shadow_of(m, 2, 0.5))
    inner = rounded_mask(size, size, r - 10, 12)
    rim = ImageChops.subtract(m, inner)
    y, x = np.mgrid[0:size, 0:size]
    edge_dist = np.minimum.reduce([x, size - 1 - x, y, size - 1 - y]).astype(float)
    shade = np.clip(1.15 - edge_dist / 14 * 0.35, 0.75, 1.15)
    base = np.array(colour, float)[None, None, :] * shade[:, :, None]
    rim_img = Image.fromarray(base.clip(0, 255).astype(np.uint8), "RGB").convert("RGBA")
    im.alpha_composite(pour(rim_img, rim))
    outline = ImageChops.subtract(m, m.filter(ImageFilter.MinFilter(3)))
    im.alpha_composite(pour(darker(colour, 0.5), outline))
    inner_line = ImageChops.subtract(inner.filter(ImageFilter.MaxFilter(3)), inner)
    im.alpha_composite(pour(darker(colour, 0.35), inner_line))
    card = solid(size, size, PAPER)
    im.alpha_composite(pour(card, inner))
    return im


def centre_tile(size, seed):
    n = tile_noise(size, size, seed, 10)
    arr = np.array(PAPER, float)[None, None, :] + n[:, :, None]
    return Image.fromarray(arr.clip(0, 255).astype(np.uint8), "RGB").convert("RGBA")


def cut_nine(src, edge, tile):
    S = src.width
    mid = S // 2
    return [
        src.crop((0, 0, edge, edge)),
        src.crop((mid, 0, mid + tile, edge)),
        src.crop((S - edge, 0, S, edge)),
        src.crop((0, mid, edge, mid + tile)),
        None,
        src.crop((S - edge, mid, S, mid + tile)),
        src.crop((0, S - edge, edge, S)),
        src.crop((mid, S - edge, mid + tile, S)),
        src.crop((S - edge, S - edge, S, S)),
    ]


def make_dialogs():
    sec = "dialogs"
    # The game's dialog frame (its painter uses eleven parts: nine for the frame, which starts
    # 25 pixels below the top, then an ornament on top and a second one 100 pixels down).
    src = frame_source(128, 22, HONEY)
    parts = cut_nine(src, FRAME_EDGE, FRAME_TILE)
    parts[4] = centre_tile(FRAME_TILE * 2, 131)
    names = ["FRAME_TL", "FRAME_T", "FRAME_TR", "FRAME_L", "FRAME_C", "FRAME_R", "FRAME_BL",
             "FRAME_B", "FRAME_BR"]
    for name, part in zip(names, parts):
        save(name, part, "dialogs", sec)
    ow, oh = 180, 52
    orn = Image.new("RGBA", (ow, oh), (0, 0, 0, 0))
    # The painter writes the ornament's alpha over the frame it lies on, so the part below the
    # frame's top line carries the frame's top edge under it: clear there, it would cut a
    # see-through band into the frame.
    for x in range(0, ow, FRAME_TILE):
        orn.alpha_composite(parts[1].crop((0, 0, min(FRAME_TILE, ow - x), oh - FRAME_TOP)),
                            (x, FRAME_TOP))
    rib = mask(ow, oh, lambda d, s: d.polygon([(0, 12 * s), (22 * s, 12 * s), (14 * s, 26 * s),
                                               (22 * s, 40 * s), (0, 40 * s)], fill=255))
    rib = ImageChops.lighter(rib, rib.transpose(Image.FLIP_LEFT_RIGHT))
    orn.alpha_composite(shadow_of(shifted(rib, 0, 2), 2, 0.4))
    orn.alpha_composite(glossy(ow, oh, rib, TERRA, 0.3, 0.2, darker(TERRA, 0.5)))
    body = mask(ow, oh, lambda d, s: d.rounded_rectangle((14 * s, 4 * s, (ow - 14) * s, 46 * s),
                                                         radius=18 * s, fill=255))
    orn.alpha_composite(shadow_of(shifted(body, 0, 3), 2, 0.5))
    orn.alpha_composite(glossy(ow, oh, body, ORANGE, 0.3, 0.2, darker(ORANGE, 0.5)))
    pm = piece_mask(ow, oh, (ow / 2 - 10, 15, 20, 20), (1, 1, -1, -1))
    orn.alpha_composite(pour(lighter(HONEY, 0.4), pm))
    save("FRAME_ORNAMENT_TOP", orn, "dialogs", sec)
    dw, dh = 240, 14
    div = Image.new("RGBA", (dw, dh), (0, 0, 0, 0))
    line = stroke_mask(dw, dh, [(10, 7), (dw - 10, 7)], 2)
    dots = ImageChops.lighter(ellipse_mask(dw, dh, (dw / 2 - 6, 1, dw / 2 + 6, 13)),
                              ImageChops.lighter(ellipse_mask(dw, dh, (4, 4, 10, 10)),
                                                 ellipse_mask(dw, dh, (dw - 10, 4, dw - 4, 10))))
    div.alpha_composite(pour(HONEY, line))
    div.alpha_composite(glossy(dw, dh, dots, ORANGE, 0.3, 0.2, gloss=False))
    save("FRAME_ORNAMENT", div, "dialogs", sec)

    # A plainer nine-part panel (for the framework's nine-part painter): smaller corners.
    src = frame_source(96, 16, TEAL)
    parts = cut_nine(src, 24, 12)
    parts[4] = centre_tile(24, 141)
    for name, part in zip([n.replace("FRAME", "PANEL") for n in names], parts):
        save(name, part, "dialogs", sec)

    # Buttons of the dialogs.
    for name, text, colour in (("BUTTON_OK", "OK", LEAF), ("BUTTON_CANCEL", "Cancel", TERRA),
                               ("BUTTON_YES", "Yes", LEAF), ("BUTTON_NO", "No", TERRA),
                               ("BUTTON_START", "Start", ORANGE),
                               ("BUTTON_ADD", "Add", SKY), ("BUTTON_REMOVE", "Remove", BERRY),
                               ("BUTTON_CREDITS", "Credits", HONEY),
                               ("BUTTON_CLOSE", "Close", TEAL)):
        text_button(name, text, 120, 40, colour, "dialogs", sec, size=18)
    hit_mask("BUTTON_MASK", 120, 40, "dialogs", sec)
    button("BUTTON_BLANK", 120, 40, HONEY, None, "dialogs", sec)
    button("BUTTON_BLANK_WIDE", 220, 40, HONEY, None, "dialogs", sec)
    for name, kind in (("BUTTON_PREV", "left"), ("BUTTON_NEXT", "right")):
        button(name, 40, 40, ORANGE, icon_content(kind, 0.95), "dialogs", sec, round_=True)
    hit_mask("BUTTON_ROUND_MASK", 40, 40, "dialogs", sec, round_=True)

    # Switches.
    switch_strip("SWITCH_CHECKBOX", 28, 28, lambda w, h, s, c: checkbox_frame(w, h, s, c),
                 "dialogs", sec)
    switch_strip("SWITCH_RADIO", 28, 28, lambda w, h, s, c: checkbox_frame(w, h, s, c, True),
                 "dialogs", sec)
    switch_strip("SWITCH_SHAPE_KNOBS", 64, 64, picture_switch_frame(shape_picture(5)),
                 "dialogs", sec)
    switch_strip("SWITCH_SHAPE_ZIGZAG", 64, 64, picture_switch_frame(shape_picture(2)),
                 "dialogs", sec)
    switch_strip("SWITCH_CLASSIC", 96, 64, picture_switch_frame(style_picture(True)),
                 "dialogs", sec)
    switch_strip("SWITCH_EXPRESS", 96, 64, picture_switch_frame(style_picture(False)),
                 "dialogs", sec)

    # Sliders: a horizontal track with its knob and step buttons, and a vertical scroll bar.
    track = Image.new("RGBA", (200, 20), (0, 0, 0, 0))
    tm = rounded_mask(200, 20, 6, 4)
    track.alpha_composite(pour(vgradient(200, 20, darker(SAND, 0.35), SAND), tm))
    track.alpha_composite(pour(darker(BROWN, 0.1), ImageChops.subtract(
        tm, tm.filter(ImageFilter.MinFilter(3)))))
    save("SLIDER_TRACK", track, "dialogs", sec)
    button("SLIDER_KNOB", 22, 28, ORANGE, None, "dialogs", sec, r=8)
    button("SLIDER_DEC", 24, 24, TEAL, icon_content("minus", 0.9), "dialogs", sec, round_=True)
    button("SLIDER_INC", 24, 24, TEAL, icon_content("plus", 0.9), "dialogs", sec, round_=True)
    vt = track.rotate(90, expand=True).resize((16, 200))
    save("SCROLL_TRACK", vt, "dialogs", sec)
    button("SCROLL_KNOB", 16, 32, ORANGE, None, "dialogs", sec, r=6)
    button("SCROLL_UP", 16, 16, TEAL, icon_content("up", 1.0), "dialogs", sec, r=5)
    button("SCROLL_DOWN", 16, 16, TEAL, icon_content("down", 1.0), "dialogs", sec, r=5)

    # The background chooser of the puzzle options: a frame and the nine tables as slides.
    fw, fh = 280, 200
    bgf = panel(fw, fh, 14, WOOD, inset=2, light=0.25, dark=0.2)
    hole = rounded_mask(fw, fh, 6, 12)
    bgf.alpha_composite(pour(darker(WOOD, 0.55), hole))
    save("BGSLIDER_FRAME", bgf, "dialogs", sec)
    slides = []
    for n in range(1, 10):
        t = play_table(n).resize((256, 176), Image.LANCZOS)
        bar = menu_bar(CATEGORY_HUES[n - 1], n).resize((256, 16), Image.LANCZOS)
        s = Image.new("RGBA", (256, 176 + 16))
        s.paste(bar, (0, 0))
        s.paste(t, (0, 16))
        slides.append(s.resize((256, 176), Image.LANCZOS))
    save("BGSLIDER_SLIDES", strip(slides), "dialogs", sec, 9)

    # The text field of the new-player dialog and its cursor.
    iw, ih = 260, 34
    field = Image.new("RGBA", (iw, ih), (0, 0, 0, 0))
    fm = rounded_mask(iw, ih, 10, 2)
    field.alpha_composite(pour(vgradient(iw, ih, darker(PAPER, 0.06), WHITE), fm))
    field.alpha_composite(pour(BROWN, ImageChops.subtract(fm, fm.filter(ImageFilter.MinFilter(5)))))
    field.alpha_composite(pour((0, 0, 0), ImageChops.subtract(fm, shifted(fm, 0, 2)).point(
        lambda v: v // 4)))
    save("DIALOG_BG_INPUTLABEL", field, "dialogs", sec)
    cursor = Image.new("RGBA", (3, 22), tuple(TERRA) + (255,))
    save("TEXT_CURSOR", cursor, "dialogs", sec)

    # The speech bubble of the help arrows, the in-game loading dialog and the picture frame
    # of the continue question.
    bw, bh = 300, 90
    bub = panel(bw, bh, 22, PAPER, border=HONEY, inset=3, light=0.0, dark=0.06)
    save("HELP_BUBBLE", bub, "dialogs", sec)
    lw, lh = 360, 120
    lp = panel(lw, lh, 20, CREAM, border=HONEY, inset=3, light=0.05, dark=0.08)
    groove = panel(308, 28, 12, DARK, inset=2, gloss=False, light=0.0, dark=0.2)
    over(lp, groove, 26, 66)
    save("LOADING_PANEL", lp, "dialogs", sec)
    bar = Image.new("RGBA", (300, 20), (0, 0, 0, 0))
    m = rounded_mask(300, 20, 9, 0)
    bar.alpha_composite(glossy(300, 20, m, HONEY, 0.35, 0.15, darker(HONEY, 0.4)))
    save("LOADINGBAR_OVER", bar, "dialogs", sec)
    pf = Image.new("RGBA", (196, 134), (0, 0, 0, 0))
    pm = rounded_mask(196, 134, 10, 0)
    win = mask(196, 134, lambda d, s: d.rectangle((8 * s, 8 * s, 188 * s - 1, 126 * s - 1),
                                                  fill=255))
    ring = ImageChops.subtract(pm, win)
    pf.alpha_composite(shadow_of(shifted(ring, 0, 2), 2, 0.5))
    pf.alpha_composite(glossy(196, 134, ring, WOOD, 0.3, 0.2, darker(WOOD, 0.5)))
    save("PICTURE_FRAME", pf, "dialogs", sec)


def shape_picture(shape):
    def paint(w, h, disabled):
        out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        s = w * 0.42
        x, y = (w - s) / 2, (h - s) / 2
        if shape == 5:
            m = piece_mask(w, h, (x, y, s, s), (1, 1, -1, -1))
        else:
            # Triangular tabs, as the zig-zag cut makes them: out on top and right, in below
            # and on the left.
            pts = []
            corners = [(x, y), (x + s, y), (x + s, y + s), (x, y + s)]
            for e, t in enumerate((1, 1, -1, -1)):
                (x0, y0), (x1, y1) = corners[e], corners[(e + 1) % 4]
                ux, uy = (x1 - x0) / s, (y1 - y0) / s
                nx, ny = uy, -ux
                pts.append((x0, y0))
                for f, o in ((0.3, 0.0), (0.5, 0.3 * t), (0.7, 0.0)):
                    pts.append((x0 + (x1 - x0) * f + nx * s * o, y0 + (y1 - y0) * f + ny * s * o))
            m = poly_mask(w, h, pts)
        colour = GREY if disabled else ORANGE
        out.alpha_composite(shadow_of(shifted(m, 1, 2), 1.5, 0.45))
        out.alpha_composite(glossy(w, h, m, colour, 0.3, 0.2, darker(colour, 0.5)))
        return out
    return paint


def style_picture(classic):
    def paint(w, h, disabled):
        out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        hues = [GREY] * 4 if disabled else [ORANGE, LEAF, SKY, BERRY]
        if classic:
            spots = [(18, 14, -20), (44, 26, 15), (64, 12, 35), (30, 36, -5)]
            for (px, py, a), c in zip(spots, hues):
                m = piece_mask(28, 28, (7, 7, 14, 14), (1, -1, 1, -1))
                p = Image.new("RGBA", (28, 28), (0, 0, 0, 0))
                p.alpha_composite(shadow_of(shifted(m, 1, 1), 1, 0.4))
                p.alpha_composite(glossy(28, 28, m, c, 0.3, 0.2, darker(c, 0.5)))
                over(out, p.rotate(a, resample=Image.BICUBIC), px, py)
        else:
            board = mask(w, h, lambda d, s: d.rectangle((22 * s, 10 * s, (w - 22) * s, 44 * s),
                                                        fill=255))
            out.alpha_composite(pour(darker(SAND, 0.2) if not disabled else GREY, board))
            fill = mask(w, h, lambda d, s: d.rectangle((24 * s, 12 * s, (w / 2) * s, 42 * s),
                                                       fill=255))
            out.alpha_composite(pour(hues[1], fill))
            for i, c in enumerate(hues):
                m = piece_mask(w, h, (14 + i * 18, 48, 10, 10), (1, 1, -1, -1))
                out.alpha_composite(glossy(w, h, m, c, 0.3, 0.2, darker(c, 0.5)))
        return out
    return paint


# ---------------------------------------------------------------------------------------------
# The comparison with data/resources.xml and the contact sheet.


def declared_images():
    """{(section, id): (file, frames)} of every image data/resources.xml declares."""
    declared = {}
    if not RESOURCES.exists():
        return declared
    for vector in ElementTree.parse(RESOURCES).getroot().iter("Vector"):
        if vector.get("id") != "Sections":
            continue
        for section in vector:
            for image in section.iter("Image"):
                declared[(section.get("name"), image.get("id"))] = (
                    image.get("file"), int(image.get("frames", "1")))
    return declared


def report_undeclared():
    """Lists the images drawn here that data/resources.xml does not declare as drawn, with
    the entry to put in the section; returns how many there are."""
    declared = declared_images()
    missing = 0
    for sec, name, rel, frames, _ in RECORDS:
        if declared.get((sec, name)) != (rel, frames):
            note = f' frames="{frames}"' if frames > 1 else ""
            print(f'make_art: section {sec} of data/resources.xml needs '
                  f'<Image id="{name}" file="{rel}"{note}/>')
            missing += 1
    return missing


def frames_in_rows(im, frames, per_row=10):
    """A strip laid out left to right, a few pixels between frames, so each frame shows."""
    fh = im.height // frames
    cols = min(frames, per_row)
    rows = (frames + per_row - 1) // per_row
    gap = 3
    out = Image.new("RGBA", (cols * (im.width + gap) - gap, rows * (fh + gap) - gap),
                    (0, 0, 0, 0))
    for i in range(frames):
        f = im.crop((0, i * fh, im.width, (i + 1) * fh))
        out.paste(f, ((i % per_row) * (im.width + gap), (i // per_row) * (fh + gap)))
    return out


def write_contact_sheet():
    """Every image once (an image in two sections appears once), on a checkerboard so that
    transparency shows, with its name and frame count under it."""
    seen = {}
    for sec, name, rel, frames, im in RECORDS:
        seen.setdefault(rel, (name, frames, im))
    items = list(seen.values())
    sheet_w = 1600
    cell_max = 240
    pad = 8
    label_h = 14
    rows, row, x, row_h = [], [], pad, 0
    thumbs = []
    for name, frames, im in items:
        if frames > 1:
            im = frames_in_rows(im, frames)
        if frames > 1:
            scale = min(1.0, 760 / im.width, cell_max / im.height)
        else:
            scale = min(1.0, cell_max / max(im.width, im.height))
        if name.startswith("SELECT_BACKGROUND"):
            scale = min(scale, 0.3)
        t = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))),
                      Image.LANCZOS) if scale < 1 else im
        if t.width < 40 and t.height < 40 and im.width > 1 and im.height > 1:
            k = max(1, int(40 / max(t.width, t.height)))
            t = t.resize((t.width * k, t.height * k), Image.NEAREST)
        thumbs.append((name, frames, t))
    for name, frames, t in thumbs:
        cw = max(t.width, 7 * len(name) + 14) + pad
        if x + cw > sheet_w and row:
            rows.append((row, row_h))
            row, x, row_h = [], pad, 0
        row.append((x, name, frames, t))
        x += cw
        row_h = max(row_h, t.height + label_h + pad)
    if row:
        rows.append((row, row_h))
    total_h = sum(h for _, h in rows) + pad + 40
    sheet = Image.new("RGBA", (sheet_w, total_h), (250, 244, 232, 255))
    draw_text(sheet, f"Jigsaw art: {len(thumbs)} images", 20, 20, 18, INK, shade=False,
              anchor="lm")
    y = 40
    small = ImageFont.truetype(font_path(), 10)
    d = ImageDraw.Draw(sheet)
    for row, h in rows:
        for x, name, frames, t in row:
            checker = Image.new("RGBA", t.size, (220, 220, 220, 255))
            cd = ImageDraw.Draw(checker)
            for cy in range(0, t.height, 8):
                for cx in range((cy // 8 % 2) * 8, t.width, 16):
                    cd.rectangle((cx, cy, cx + 7, cy + 7), fill=(190, 190, 190, 255))
            checker.alpha_composite(t)
            sheet.paste(checker, (x, y))
            label = name if frames == 1 else f"{name} x{frames}"
            d.text((x, y + t.height + 2), label, fill=INK + (255,), font=small)
        y += h
    SHEET_OUT.parent.mkdir(parents=True, exist_ok=True)
    sheet.convert("RGB").save(SHEET_OUT, optimize=True)


def remove_previous_output():
    """Deletes the drawn images that data/resources.xml names, so that a renamed or dropped
    image leaves no stale file behind; nothing else is touched."""
    for rel, _ in declared_images().values():
        if rel.startswith("art/"):
            (DATA / rel).unlink(missing_ok=True)


def main():
    remove_previous_output()
    make_preloading()
    make_loading_screen()
    make_title()
    make_challenge()
    make_collection()
    make_icons()
    make_toolbar()
    make_play()
    make_dialogs()
    write_contact_sheet()
    files = {rel for _, _, rel, _, _ in RECORDS}
    size = sum((DATA / rel).stat().st_size for rel in files)
    print(f"make_art: {len(files)} images, {size // 1024} KiB, {len(RECORDS)} resource entries")
    if report_undeclared():
        sys.exit(1)


if __name__ == "__main__":
    main()
