#!/usr/bin/env python3
"""Merges Qt catalogues message by message: merge-ts.py OUT IN1 IN2 ...

For each (context, source) the first file that has a finished translation
wins. Used to settle a git conflict in translations/*.ts: take both sides
(git show :2:path and :3:path), merge them here, then run
scripts/update-translations.sh to drop what the sources no longer use.
"""
import sys
import xml.etree.ElementTree as ET


def messages(path):
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield root, name, message


def main(out, inputs):
    order, chosen, language = [], {}, None
    for path in inputs:
        for root, name, message in messages(path):
            language = language or root.get("language")
            key = (name, message.findtext("source"), message.findtext("comment"))
            translation = message.find("translation")
            finished = translation is not None and translation.get("type") is None and (translation.text or "")
            if key not in chosen:
                order.append(key)
                chosen[key] = message
            elif finished and chosen[key].find("translation").get("type") is not None:
                chosen[key] = message
    ts = ET.Element("TS", {"version": "2.1", "language": language or ""})
    contexts = {}
    for key in order:
        name = key[0]
        if name not in contexts:
            context = ET.SubElement(ts, "context")
            ET.SubElement(context, "name").text = name
            contexts[name] = context
        contexts[name].append(chosen[key])
    ET.indent(ts)
    body = ET.tostring(ts, encoding="unicode")
    with open(out, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
