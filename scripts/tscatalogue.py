"""Reading and writing Qt's .ts catalogues the way lupdate writes them."""
import xml.etree.ElementTree as ET


def messages(root):
    """Each message with its key: (context, source, disambiguation comment)."""
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield (name, message.findtext("source"), message.findtext("comment")), message


def finished(message):
    translation = message.find("translation")
    if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
        return False
    if message.get("numerus") == "yes":
        return any((form.text or "").strip() for form in translation.iter("numerusform"))
    return bool(translation.text)


def write(tree, path):
    """Writes with the doctype line lupdate and linguist expect."""
    tree.write(path, encoding="utf-8", xml_declaration=True)
    with open(path, "r+", encoding="utf-8") as f:
        text = f.read()
        if "<!DOCTYPE TS>" not in text:
            text = text.replace("?>\n", "?>\n<!DOCTYPE TS>\n", 1)
        f.seek(0)
        f.write(text)
        f.truncate()
