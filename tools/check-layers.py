#!/usr/bin/env python3
"""Fails when an include or a link runs against the layers.

    tools/check-layers.py [SOURCE_DIR]

Each folder below is one library; it may use only the folders it lists. The
services (core, api, realtime) and the platform layer also may not use Qt
Widgets. See docs/architecture.md."""
import os
import re
import sys

BELOW_WIDGETS = ["platform", "core", "api", "realtime"]
KIT = BELOW_WIDGETS + ["widgets"]
FEATURES = ["signin", "interpretation", "chat", "voice", "mainwindow"]
DATA = ["resources"]

ALLOWED = {
    "platform": [],
    "core": ["platform"],
    "api": ["core", "platform"],
    "realtime": ["core", "platform"],
    "widgets": BELOW_WIDGETS,
    **{feature: KIT for feature in FEATURES},
    "shell": KIT + FEATURES,
}
NO_WIDGETS = set(BELOW_WIDGETS)
LIBRARY = {folder: "vornelle_" + folder for folder in ALLOWED}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
LINK = re.compile(r"target_link_libraries\s*\(\s*(\S+)([^)]*)\)", re.S)


def qt_widgets_headers():
    names = set()
    for root in ("/usr/include/x86_64-linux-gnu/qt5/QtWidgets", "/usr/include/qt5/QtWidgets"):
        if os.path.isdir(root):
            names.update(os.listdir(root))
    return names


def main(top):
    owner = {}
    for folder in list(ALLOWED) + DATA:
        path = os.path.join(top, folder)
        for dirpath, _, files in os.walk(path):
            for name in files:
                if name.endswith((".h", ".hpp")):
                    owner.setdefault(name, folder)
    widgets_headers = qt_widgets_headers()
    problems = []

    for folder, allowed in ALLOWED.items():
        path = os.path.join(top, folder)
        for dirpath, _, files in os.walk(path):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp")):
                    continue
                source = os.path.join(dirpath, name)
                with open(source, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                where = os.path.relpath(source, top)
                for kind, header in INCLUDE.findall(text):
                    base = os.path.basename(header)
                    if kind == "<":
                        qt_name = base if "/" not in header else header.split("/")[-1]
                        if folder in NO_WIDGETS and (header.startswith("QtWidgets") or qt_name in widgets_headers):
                            problems.append(f"{where}: includes the widget header <{header}>")
                        continue
                    if base.startswith("ui_"):
                        continue
                    home = owner.get(base)
                    if home is None or home == folder or home in DATA:
                        continue
                    if home not in allowed:
                        problems.append(f"{where}: includes {header} of {home}/, which {folder}/ may not use")

        cmake = os.path.join(path, "CMakeLists.txt")
        if not os.path.exists(cmake):
            continue
        with open(cmake, encoding="utf-8") as f:
            text = re.sub(r"#.*", "", f.read())
        targets = set(re.findall(r"add_library\s*\(\s*(\S+)", text))
        allowed_libs = {LIBRARY[d] for d in allowed} | {"vornelle_resources"}
        # api/ builds its records as a library of their own.
        if "api" in allowed:
            allowed_libs.add("vornelle_records")
        for target, args in LINK.findall(text):
            if target not in targets:
                continue
            for lib in args.split():
                if lib in ("PUBLIC", "PRIVATE", "INTERFACE"):
                    continue
                if lib.startswith("vornelle_") and lib not in allowed_libs and lib not in targets:
                    problems.append(f"{folder}/CMakeLists.txt: {target} links {lib}, which {folder}/ may not use")
                if folder in NO_WIDGETS and lib == "Qt5::Widgets":
                    problems.append(f"{folder}/CMakeLists.txt: {target} links Qt5::Widgets")

    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layering problems (see docs/architecture.md)")
        return 1
    print("layers: no include or link runs the wrong way")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
