#!/usr/bin/env python3
"""Fills the unfinished messages of a catalogue from other versions of it.

    scripts/merge-translations.py translations/zh_Hans.ts OTHER.ts [MORE.ts ...]

After a merge of two branches that both added texts: take either side's
translations/zh_Hans.ts, run scripts/update-translations.sh, then run this
with the other versions (e.g. `git show BRANCH:translations/zh_Hans.ts`
saved to a file). For a conflict in a catalogue, the sides are
`git show :2:translations/zh_Hans.ts` and `git show :3:...`: check out one,
then the same two steps with the other.

A message is matched by its context, source text and disambiguation
comment; the first other file with a finished translation gives it,
plural forms included. Finished translations of the target stay as they are."""
import copy
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tscatalogue  # noqa: E402


def known(paths):
    table = {}
    for path in paths:
        for key, message in tscatalogue.messages(ET.parse(path).getroot()):
            if key not in table and tscatalogue.finished(message):
                table[key] = message.find("translation")
    return table


def main(target, others):
    if not others:
        print(__doc__)
        return 2
    table = known(others)
    tree = ET.parse(target)
    left = 0
    for key, message in tscatalogue.messages(tree.getroot()):
        translation = message.find("translation")
        if translation is None or translation.get("type") != "unfinished":
            continue
        found = table.get(key)
        if found is None:
            left += 1
            continue
        filled = copy.deepcopy(found)
        filled.tail = translation.tail
        filled.attrib.pop("type", None)
        message[list(message).index(translation)] = filled
    tscatalogue.write(tree, target)
    print(f"{left} messages still without a translation")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "", sys.argv[2:]))
