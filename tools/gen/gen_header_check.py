#!/usr/bin/env python3
"""Writes the translation units that prove each header compiles on its own.

A header is proven already when a source this build compiles on its own
(no unity batches) includes it before anything else: nothing but comments
and blank lines come before that #include. Every other header gets a unit
that includes it alone. A proven header's unit says which source proves it
and compiles to nothing, so the unit list stays the one CMake knows at
configure time while the proofs follow the sources.

A unit is rewritten only when its text changes, so an unchanged one is not
compiled again.

Usage: gen_header_check.py --root DIR --headers LIST --commands JSON --out DIR
  LIST: one header a line, relative to DIR; JSON: the build's
  compile_commands.json (the sources it compiles).
"""

import argparse
import json
import pathlib
import re
import sys

INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')


def first_include(path):
    """The header a source includes before anything else, or None."""
    try:
        text = path.read_text(encoding="utf-8", errors="replace")
    except OSError:
        return None
    in_comment = False
    for line in text.splitlines():
        s = line.strip()
        if in_comment:
            if "*/" not in s:
                continue
            s = s.split("*/", 1)[1].strip()
            in_comment = False
        if not s or s.startswith("//"):
            continue
        if s.startswith("/*"):
            if "*/" not in s:
                in_comment = True
                continue
            s = s.split("*/", 1)[1].strip()
            if not s:
                continue
        m = INCLUDE.match(s)
        return m.group(1) if m else None
    return None


def unit_name(header):
    return header + ".cpp"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--headers", required=True)
    parser.add_argument("--commands", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    root = pathlib.Path(args.root).resolve()
    out = pathlib.Path(args.out).resolve()
    headers = [h for h in pathlib.Path(args.headers).read_text().split("\n") if h]

    proofs = {}
    for entry in json.loads(pathlib.Path(args.commands).read_text()):
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        if out in source.parents or root not in source.parents:
            continue
        included = first_include(source)
        if included and included not in proofs:
            proofs[included] = source.relative_to(root).as_posix()

    for header in headers:
        if header in proofs:
            text = f"// {header} comes first in {proofs[header]}, which compiles on its own.\n"
        else:
            text = f'#include "{header}"\n'
        unit = out / unit_name(header)
        try:
            if unit.read_text() == text:
                continue
        except OSError:
            pass
        unit.parent.mkdir(parents=True, exist_ok=True)
        unit.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
