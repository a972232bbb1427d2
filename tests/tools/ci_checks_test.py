#!/usr/bin/env python3
"""CI's own checks: the header units of tools/gen/gen_header_check.py and the
blank-frame check of scripts/check-frame.py."""

import importlib.util
import json
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

_ROOT = pathlib.Path(__file__).resolve().parents[2]
_GEN = _ROOT / "tools" / "gen" / "gen_header_check.py"
_FRAME = _ROOT / "scripts" / "check-frame.py"


class HeaderUnitsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.tmp.name) / "src"
        self.out = pathlib.Path(self.tmp.name) / "build" / "header_check"
        self.sources = []

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        if name.endswith(".cpp"):
            self.sources.append(path)

    def generate(self, headers):
        build = self.out.parent
        build.mkdir(parents=True, exist_ok=True)
        (build / "headers.txt").write_text("\n".join(headers) + "\n")
        (build / "compile_commands.json").write_text(json.dumps(
            [{"directory": str(build), "file": str(s), "command": "c++ -c " + str(s)}
             for s in self.sources]))
        subprocess.run([sys.executable, str(_GEN), "--root", str(self.root), "--headers",
                        str(build / "headers.txt"), "--commands",
                        str(build / "compile_commands.json"), "--out", str(self.out)],
                       check=True)
        return {h: (self.out / (h + ".cpp")).read_text() for h in headers}

    def test_only_a_first_include_after_comments_proves_a_header(self):
        self.write("a/first.cpp", '// A source.\n\n/* one\n   two */\n#include "a/first.h"\n'
                   '#include "a/second.h"\n')
        self.write("a/defined.cpp", '#define X 1\n#include "a/defined.h"\n')
        self.write("a/code.cpp", 'int x;\n#include "a/code.h"\n')
        self.write("a/system.cpp", '#include <vector>\n#include "a/system.h"\n')
        self.write("a/inline.cpp", '/* c */ #include "a/inline.h"\n')
        headers = ["a/first.h", "a/second.h", "a/defined.h", "a/code.h", "a/system.h",
                   "a/inline.h", "a/none.h"]
        units = self.generate(headers)
        proven = {h for h, text in units.items() if not text.startswith("#include")}
        self.assertEqual(proven, {"a/first.h", "a/inline.h"})
        self.assertIn("a/first.cpp", units["a/first.h"])
        for h in headers:
            if h not in proven:
                self.assertEqual(units[h], '#include "%s"\n' % h)

    def test_sources_of_the_build_tree_itself_prove_nothing(self):
        self.write("a/first.cpp", '#include "a/first.h"\n')
        self.generate(["a/first.h"])
        # A unit of an earlier run includes its header first, in the build tree.
        self.sources.append(self.out / "a" / "other.h.cpp")
        (self.out / "a" / "other.h.cpp").write_text('#include "a/other.h"\n')
        units = self.generate(["a/first.h", "a/other.h"])
        self.assertEqual(units["a/other.h"], '#include "a/other.h"\n')

    def test_an_unchanged_unit_is_not_rewritten(self):
        self.write("a/first.cpp", '#include "a/first.h"\n')
        self.generate(["a/first.h", "a/none.h"])
        unit = self.out / "a" / "none.h.cpp"
        os.utime(unit, (1, 1))
        self.generate(["a/first.h", "a/none.h"])
        self.assertEqual(unit.stat().st_mtime, 1)
        # The proof gone, the unit is rewritten to include its header.
        self.sources.clear()
        self.write("a/first.cpp", '#include <vector>\n#include "a/first.h"\n')
        self.assertEqual(self.generate(["a/first.h"])["a/first.h"], '#include "a/first.h"\n')


def png(width, height, rows, filters):
    """An 8-bit RGB PNG of the given rows, each stored with its filter byte."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b""
    prev = bytes(width * 3)
    for row, kind in zip(rows, filters):
        line = bytearray(row)
        for i in range(len(line) - 1, -1, -1):
            left = row[i - 3] if i >= 3 else 0
            up = prev[i]
            if kind == 1:
                line[i] = (row[i] - left) & 0xFF
            elif kind == 2:
                line[i] = (row[i] - up) & 0xFF
            elif kind == 3:
                line[i] = (row[i] - ((left + up) >> 1)) & 0xFF
        raw += bytes([kind]) + bytes(line)
        prev = row
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def bmp(width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = b"".join((pixel * width).ljust(stride, b"\0") for _ in range(height))
    header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0)
    return header + info + rows


class FrameCheckTest(unittest.TestCase):
    def check(self, data, suffix=".png"):
        with tempfile.NamedTemporaryFile(suffix=suffix) as f:
            f.write(data)
            f.flush()
            return subprocess.run([sys.executable, str(_FRAME), f.name],
                                  capture_output=True).returncode

    def test_one_colour_fails_and_two_pass_whatever_the_row_filters(self):
        grey = bytes([90, 90, 90]) * 4
        spot = bytes([90, 90, 90]) * 3 + bytes([91, 90, 90])
        for filters in ([0, 0, 0], [1, 2, 3], [3, 1, 2], [2, 2, 1]):
            with self.subTest(filters=filters):
                self.assertEqual(self.check(png(4, 3, [grey, grey, grey], filters)), 1)
                self.assertEqual(self.check(png(4, 3, [grey, grey, spot], filters)), 0)

    def test_bitmaps_and_broken_files(self):
        self.assertEqual(self.check(bmp(5, 2, b"\x10\x20\x30"), ".bmp"), 1)
        two = bytearray(bmp(5, 2, b"\x10\x20\x30"))
        two[54] = 0x11
        self.assertEqual(self.check(bytes(two), ".bmp"), 0)
        self.assertEqual(self.check(bytes(two[:60]), ".bmp"), 1)
        self.assertEqual(self.check(png(4, 3, [bytes(12)] * 3, [0] * 3)[:40]), 1)
        self.assertEqual(self.check(b""), 1)


if __name__ == "__main__":
    unittest.main()
