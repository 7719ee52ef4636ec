#!/usr/bin/env python3
"""Gives every message of an English catalogue its source text as translation."""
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
        translation.text = source.text
        translation.attrib.pop("type", None)
    tscatalogue.write(tree, path)


if __name__ == "__main__":
    main(sys.argv[1])
