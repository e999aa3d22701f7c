"""Reads tools/pictures.txt, the list of puzzle pictures that make_pictures.py and
make_definitions.py share."""

import re
import sys


def read_list(path):
    """Returns [(key, title, [(source, focusX, focusY, zoom, title), ...]), ...] in file order."""
    blocks = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            head = re.match(r"\[(\w+)\]\s*(.*)", line)
            if head:
                blocks.append((head.group(1), head.group(2), []))
                continue
            if not blocks:
                sys.exit(f"{path}:{number}: picture before the first block")
            place, _, title = line.partition("=")
            fields = place.split()
            if not title.strip() or len(fields) not in (1, 4):
                sys.exit(f"{path}:{number}: expected 'source [focus-x focus-y zoom] = title'")
            focus = [float(v) for v in fields[1:]] or [0.5, 0.5, 1.0]
            blocks[-1][2].append((fields[0], *focus, title.strip()))
    return blocks
