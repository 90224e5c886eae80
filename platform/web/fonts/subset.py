#!/usr/bin/python3
"""Cuts an IPA font down to the characters the page shows and renames it, as the IPA Font License asks of a
derived font: a name of its own, without the original's.

Usage: subset.py SOURCE.ttf OUTPUT.woff2 "FAMILY NAME" CHARACTERS_FILE
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Name records that carry the font's name: family, unique id, full name, PostScript name, typographic family.
NAME_IDS = (1, 3, 4, 6, 16, 17, 18, 21)


def main():
    source, output, family, characters_file = sys.argv[1:5]
    with open(characters_file, encoding="utf-8") as f:
        characters = f.read().replace("\n", "")

    font = TTFont(source)
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)

    names = font["name"]
    postscript = family.replace(" ", "")
    for record in list(names.names):
        if record.nameID in NAME_IDS:
            names.removeNames(nameID=record.nameID)
    names.setName(family, 1, 3, 1, 0x409)
    names.setName(postscript + "-Regular", 3, 3, 1, 0x409)
    names.setName(family, 4, 3, 1, 0x409)
    names.setName(postscript, 6, 3, 1, 0x409)
    names.setName("A subset of a font under the IPA Font License v1.0, renamed; see LICENSE-fonts.txt",
                  10, 3, 1, 0x409)
    font.save(output)


if __name__ == "__main__":
    main()
