#!/usr/bin/env python3
"""Gives every new message of an English catalogue its source text as translation.

An entry that already has an English rendering keeps it: that is where a
slip in a source text is put right for English readers."""
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tscatalogue  # noqa: E402


def main(path):
    tree = ET.parse(path)
    for message in tree.getroot().iter("message"):
        source = message.find("source")
        translation = message.find("translation")
        if source is None or translation is None:
            continue
        if message.get("numerus") == "yes":
            continue
        if translation.text and translation.get("type") != "unfinished":
            continue
        translation.text = source.text
        translation.attrib.pop("type", None)
    tscatalogue.write(tree, path)


if __name__ == "__main__":
    main(sys.argv[1])
