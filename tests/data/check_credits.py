#!/usr/bin/python3
"""Every file the game ships must say where it comes from: each file under data/ is named by
an entry of data/CREDITS, as a picture or font made from the work of others (its source, its
authors and its licence) or as the game's own work (what made it: one of the game's tools, or
its developers by hand), so that no new file can ship without its licence.

An entry of data/CREDITS starts at the margin with a file of data/, a folder ("art/" holds
everything inside it) or a pattern ("*" stands for any part of one name), and goes on with
indented "key: value" lines. A line at the margin that holds a blank is prose.

Usage: check_credits.py <data folder>
"""

import fnmatch
import os
import re
import sys
import unicodedata

CREDITS = "CREDITS"
# Fields whose value is a further file of data/ made from the entry's own (a picture's mask
# and tile).
MADE_FROM_FIELDS = ("mask", "tile")
FIELD = re.compile(r"^    (\w[\w ]*):\s+(.*)$")


class Entry:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.fields = {}

    def where(self):
        return f"{CREDITS}:{self.line} ({self.name})"

    def own_work(self):
        return "LICENSE" in self.fields.get("licence", "")

    def names(self):
        """What the entry names: its own name and the files made from it."""
        return [self.name] + [self.fields[key] for key in MADE_FROM_FIELDS if key in self.fields]


def read_entries(text):
    entries, current, field = [], None, None
    for number, line in enumerate(text.splitlines(), 1):
        if line and not line[0].isspace():
            current = Entry(line, number) if " " not in line else None
            if current:
                entries.append(current)
            field = None
        elif not line.strip():
            current, field = None, None
        elif current:
            match = FIELD.match(line)
            if match:
                field = match.group(1)
                current.fields[field] = match.group(2).strip()
            elif field:
                current.fields[field] += " " + line.strip()
    return entries


def covers(name, relative):
    """Whether an entry's name takes in the file: a folder everything inside it, a pattern
    one name for each part of the path."""
    if name.endswith("/"):
        return relative.startswith(name)
    parts, wanted = relative.split("/"), name.split("/")
    return len(parts) == len(wanted) and all(
        fnmatch.fnmatchcase(part, pattern) for part, pattern in zip(parts, wanted))


def shipped_files(root):
    for folder, _folders, files in os.walk(root):
        for name in files:
            yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check_characters(text):
    """Outside ASCII only letters and their accents belong in the credits: anything else is a
    stray mark copied along with a copyright line."""
    faults = []
    for number, line in enumerate(text.splitlines(), 1):
        for character in line:
            if not character.isascii() and unicodedata.category(character)[0] not in "LM":
                faults.append(f"{CREDITS}:{number}: stray character "
                              f"U+{ord(character):04X} ({unicodedata.name(character, '?')})")
            elif character.isascii() and not character.isprintable():
                faults.append(f"{CREDITS}:{number}: control character U+{ord(character):04X}")
    return faults


def check_entry(entry, root, files):
    faults = []
    if not entry.fields.get("licence"):
        faults.append(f"{entry.where()}: names no licence")
    if entry.own_work():
        made_by = entry.fields.get("made by", "")
        if not made_by:
            faults.append(f"{entry.where()}: the game's own work must say what made it")
        for tool in re.findall(r"tools/[\w/]+\.py", made_by):
            if not os.path.isfile(os.path.join(root, os.pardir, tool)):
                faults.append(f"{entry.where()}: made by {tool}, which does not exist")
    else:
        if not entry.fields.get("by"):
            faults.append(f"{entry.where()}: names no authors")
        if not (entry.fields.get("package") or entry.fields.get("file")):
            faults.append(f"{entry.where()}: names no source")
    for name in entry.names():
        if not any(covers(name, relative) for relative in files):
            faults.append(f"{entry.where()}: {name} names no shipped file")
    return faults


def check_credits(root):
    path = os.path.join(root, CREDITS)
    if not os.path.isfile(path):
        return [f"{CREDITS}: missing"]
    with open(path, encoding="utf-8") as f:
        text = f.read()
    entries = read_entries(text)
    files = sorted(shipped_files(root))
    faults = check_characters(text)
    for entry in entries:
        faults += check_entry(entry, root, files)
    if any(entry.own_work() for entry in entries) and \
            not os.path.isfile(os.path.join(root, os.pardir, "LICENSE")):
        faults.append(f"{CREDITS}: the game's own work is under LICENSE, which does not exist")
    named = [name for entry in entries for name in entry.names()]
    for relative in files:
        if not any(covers(name, relative) for name in named):
            faults.append(f"{relative}: shipped without a credits entry (its source, authors "
                          "and licence, or the tool that made it)")
    return faults


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check_credits.py <data folder>")
        return 2
    faults = check_credits(argv[1])
    for fault in faults:
        print(fault)
    print(f"{len(faults)} fault(s) in {os.path.join(argv[1], CREDITS)}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
