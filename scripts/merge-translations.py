#!/usr/bin/env python3
"""Fills the unfinished messages of a catalogue from other versions of it.

After a merge of two branches that both added texts: take either side's
translations/zh_Hans.ts, run scripts/update-translations.sh, then

    scripts/merge-translations.py translations/zh_Hans.ts OTHER.ts [MORE.ts ...]

with the other versions (e.g. `git show BRANCH:translations/zh_Hans.ts`
saved to a file). A message is matched by its context and source text."""
import sys
import xml.etree.ElementTree as ET


def known(paths):
    table = {}
    for path in paths:
        for context in ET.parse(path).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                translation = message.find("translation")
                if translation is None or translation.get("type") == "unfinished" or not translation.text:
                    continue
                table[(name, message.findtext("source"))] = translation.text
    return table


def main(target, others):
    table = known(others)
    tree = ET.parse(target)
    left = 0
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") != "unfinished":
                continue
            text = table.get((name, message.findtext("source")))
            if text:
                translation.text = text
                translation.attrib.pop("type", None)
            else:
                left += 1
    tree.write(target, encoding="utf-8", xml_declaration=True)
    with open(target, "r+", encoding="utf-8") as f:
        text = f.read()
        if "<!DOCTYPE TS>" not in text:
            text = text.replace("?>\n", "?>\n<!DOCTYPE TS>\n", 1)
        f.seek(0)
        f.write(text)
        f.truncate()
    print(f"{left} messages still without a translation")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
