#!/usr/bin/env python3
"""Fails when a C++ source or header does not match .clang-format.

    tools/check-format.py [SOURCE_DIR]

Checks the files git tracks (every .cpp and .h below SOURCE_DIR outside the
build folders when there is no git checkout, as in an exported tree) and
names each file clang-format would change. Fix one with
`clang-format -i FILE`."""
import concurrent.futures
import os
import shutil
import subprocess
import sys

SUFFIXES = (".cpp", ".h")
# Folders that hold what a build or a tool wrote, never our sources.
SKIP_DIRS = ("build", ".git", ".run")


def tracked_files(top):
    try:
        out = subprocess.run(
            ["git", "-C", top, "ls-files", "-z", "--", "*.cpp", "*.h"],
            check=True,
            capture_output=True,
        ).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return [name for name in out.decode().split("\0") if name]


def walked_files(top):
    found = []
    for dirpath, dirs, files in os.walk(top):
        dirs[:] = sorted(d for d in dirs if not d.startswith(SKIP_DIRS))
        for name in sorted(files):
            if name.endswith(SUFFIXES):
                found.append(os.path.relpath(os.path.join(dirpath, name), top))
    return found


def generated(name):
    base = os.path.basename(name)
    return base.startswith(("ui_", "moc_", "qrc_")) or base.endswith(".moc")


def main(top):
    tool = shutil.which("clang-format")
    if not tool:
        print("clang-format is not installed (scripts/install-deps.sh installs it)")
        return 1
    # None outside a checkout; empty when the tree sits in someone else's.
    files = tracked_files(top) or walked_files(top)
    files = [name for name in files if not generated(name) and os.path.isfile(os.path.join(top, name))]
    if not files:
        print("no C++ files found below", top)
        return 1

    # A batch per clang-format keeps the command line short; batches run side
    # by side. Each file's style is found from its folder upwards.
    batches = [files[i : i + 40] for i in range(0, len(files), 40)]

    def check(chunk):
        result = subprocess.run([tool, "--dry-run", "--Werror", "--style=file", *chunk], cwd=top,
                                capture_output=True, text=True)
        if result.returncode == 0:
            return []
        # Each complaint starts "FILE:LINE:COL: error: ..."; report a file once.
        named = {}
        for line in result.stderr.splitlines():
            for name in chunk:
                if line.startswith(name + ":") and name not in named:
                    named[name] = line[len(name) + 1 :].strip()
        return sorted(named.items()) or [(" ".join(chunk), result.stderr.strip())]

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        bad = [entry for found in pool.map(check, batches) for entry in found]
    for name, where in bad:
        print(f"{name}: not formatted as .clang-format says ({where})")
    if bad:
        print(f"{len(bad)} of {len(files)} files need clang-format -i")
        return 1
    print(f"{len(files)} files match .clang-format")
    return 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))))
