#!/usr/bin/env bash
# Refreshes both catalogues from the sources. English gets every new text as its
# own translation: the English catalogue is consulted before the Chinese one,
# and an empty English entry would let the Chinese text through.
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=(platform core shell widgets api realtime signin interpretation chat voice mainwindow resources)
lupdate -silent -locations none -no-obsolete "${dirs[@]}" -ts translations/zh_Hans.ts translations/en.ts
python3 scripts/fill-english.py translations/en.ts
