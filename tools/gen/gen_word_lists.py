#!/usr/bin/env python3
"""Builds text/word_lists_data.cpp from tools/gen/word_lists.txt.

Texts are converted from UTF-8 to Big5 with glibc's iconv command
(`iconv -f UTF-8 -t BIG5`); raw bytes written as \\xHH or `x HH` lines are
taken as they are. The output is passed through clang-format when it is
installed, so the committed file matches the project style.

Usage: gen_word_lists.py [--check]
  --check  compare with the committed file instead of writing it (exit 1 if
           it differs).
"""

import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "tools" / "gen" / "word_lists.txt"
OUTPUT = ROOT / "text" / "word_lists_data.cpp"

HEADER_RE = re.compile(r"^\[(\w+)((?:\s+\w+=\d+)*)\]$")


class SourceError(Exception):
    pass


class WordListSource:
    def __init__(self, name, first, count, capacity, line):
        self.name = name
        self.first = first
        self.count = count
        self.capacity = capacity
        self.line = line
        # Each entry is a list of pieces: ("text", str) or ("raw", bytes).
        self.entries = []


def split_comment(line):
    """Returns the line without a trailing # comment outside quotes."""
    in_quotes = False
    escaped = False
    for i, ch in enumerate(line):
        if escaped:
            escaped = False
        elif ch == "\\" and in_quotes:
            escaped = True
        elif ch == '"':
            in_quotes = not in_quotes
        elif ch == "#" and not in_quotes:
            return line[:i]
    return line


def parse_quoted(text, lineno):
    if len(text) < 2 or not text.startswith('"') or not text.endswith('"'):
        raise SourceError(f"line {lineno}: expected a quoted text")
    body = text[1:-1]
    pieces = []
    plain = []
    i = 0
    while i < len(body):
        ch = body[i]
        if ch == '"':
            raise SourceError(f"line {lineno}: unescaped quote")
        if ch != "\\":
            plain.append(ch)
            i += 1
            continue
        nxt = body[i + 1 : i + 2]
        if nxt in ('"', "\\"):
            plain.append(nxt)
            i += 2
        elif nxt == "x" and re.fullmatch(r"[0-9A-Fa-f]{2}", body[i + 2 : i + 4]):
            if plain:
                pieces.append(("text", "".join(plain)))
                plain = []
            pieces.append(("raw", bytes([int(body[i + 2 : i + 4], 16)])))
            i += 4
        else:
            raise SourceError(f"line {lineno}: bad escape")
    if plain:
        pieces.append(("text", "".join(plain)))
    return pieces


def parse(source_text):
    lists = []
    current = None
    for lineno, raw_line in enumerate(source_text.split("\n"), 1):
        line = split_comment(raw_line).strip()
        if not line:
            continue
        header = HEADER_RE.match(line)
        if header:
            fields = dict(f.split("=") for f in header.group(2).split())
            unknown = set(fields) - {"first", "count", "capacity"}
            if unknown or "first" not in fields or "count" not in fields:
                raise SourceError(f"line {lineno}: header needs first= and count=")
            current = WordListSource(
                header.group(1),
                int(fields["first"]),
                int(fields["count"]),
                int(fields.get("capacity", 0)),
                lineno,
            )
            lists.append(current)
            continue
        if current is None:
            raise SourceError(f"line {lineno}: entry before the first header")
        next_index = current.first + len(current.entries)
        if line.startswith("@"):
            expected_index = int(line[1:])
            if expected_index != next_index:
                raise SourceError(
                    f"line {lineno}: {current.name} is at index {next_index}, "
                    f"not {expected_index}"
                )
            continue
        if line.startswith('"'):
            current.entries.append(parse_quoted(line, lineno))
        elif line.startswith("x "):
            digits = line[2:].replace(" ", "")
            if not re.fullmatch(r"(?:[0-9A-Fa-f]{2})+", digits):
                raise SourceError(f"line {lineno}: bad hexadecimal bytes")
            current.entries.append([("raw", bytes.fromhex(digits))])
        elif re.fullmatch(r"empty(?:\s+\d+)?", line):
            repeat = int(line.split()[1]) if " " in line else 1
            current.entries.extend([] for _ in range(repeat))
        else:
            raise SourceError(f"line {lineno}: cannot read {line!r}")
    return lists


def to_big5(texts):
    """Converts a list of str to Big5 bytes with one iconv run."""
    if not texts:
        return []
    if any("\n" in t for t in texts):
        raise SourceError("a text holds a line break")
    joined = "\n".join(texts).encode("utf-8")
    result = subprocess.run(
        ["iconv", "-f", "UTF-8", "-t", "BIG5"], input=joined, capture_output=True
    )
    if result.returncode != 0:
        raise SourceError("iconv: " + result.stderr.decode(errors="replace").strip())
    # 0A is never part of a Big5 double-byte character, so it splits safely.
    parts = result.stdout.split(b"\n")
    if len(parts) != len(texts):
        raise SourceError("iconv returned a different number of texts")
    return parts


def encode_lists(lists):
    texts = [p[1] for wl in lists for e in wl.entries for p in e if p[0] == "text"]
    converted = iter(to_big5(texts))
    encoded = []
    for wl in lists:
        if len(wl.entries) != wl.count:
            raise SourceError(f"{wl.name}: {len(wl.entries)} entries, expected {wl.count}")
        words = []
        for offset, entry in enumerate(wl.entries):
            data = b"".join(next(converted) if kind == "text" else value for kind, value in entry)
            if wl.capacity and len(data) > wl.capacity:
                raise SourceError(
                    f"{wl.name} {wl.first + offset}: {len(data)} bytes exceed {wl.capacity}"
                )
            words.append(data)
        encoded.append((wl, words))
    return encoded


def c_literal(data):
    """A C++ string literal for the bytes.

    Both bytes of a Big5 character are written as hex escapes (its trail byte
    may look like a letter); a hex escape is never followed by a plain hex
    digit, which the compiler would swallow into it.
    """
    out = []
    after_hex = False
    previous = None
    i = 0
    while i < len(data):
        b = data[i]
        width = 2 if b >= 0x81 and i + 1 < len(data) else 1
        ch = chr(b)
        # "??" is escaped so no compiler ever reads a trigraph.
        plain = width == 1 and 0x20 <= b < 0x7F and ch not in '"\\'
        if plain and not (ch == "?" and previous == "?"):
            if after_hex and ch in "0123456789abcdefABCDEF":
                out.append('" "')
            out.append(ch)
            after_hex = False
        else:
            out.extend(f"\\x{x:02X}" for x in data[i : i + width])
            after_hex = True
        previous = ch
        i += width
    return '"' + "".join(out) + '"'


def render(encoded):
    lines = [
        "// Generated by tools/gen/gen_word_lists.py from tools/gen/word_lists.txt",
        "// (Big5 through glibc iconv). Edit the source list and rerun the generator.",
        '#include "text/word_lists.h"',
        "",
        "namespace {",
        "",
    ]
    for wl, words in encoded:
        lines.append(f"constexpr std::string_view k{wl.name}[] = {{")
        for offset, data in enumerate(words):
            index = wl.first + offset
            lines.append(f"    {{{c_literal(data)}, {len(data)}}},  // {index}")
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    for wl, _ in encoded:
        args = f"k{wl.name}, {wl.first}"
        if wl.capacity:
            args += f", {wl.capacity}"
        lines.append(f"constinit const WordList {wl.name}{{{args}}};")
    lines.append("")
    return "\n".join(lines)


def clang_format(text):
    tool = shutil.which("clang-format")
    if tool is None:
        print("clang-format not found: output left unformatted", file=sys.stderr)
        return text
    result = subprocess.run(
        [tool, f"--assume-filename={OUTPUT}"],
        input=text.encode("utf-8"),
        capture_output=True,
        cwd=ROOT,
        check=True,
    )
    return result.stdout.decode("utf-8")


def main(argv):
    check = "--check" in argv[1:]
    try:
        encoded = encode_lists(parse(SOURCE.read_text(encoding="utf-8")))
    except SourceError as err:
        print(f"{SOURCE.name}: {err}", file=sys.stderr)
        return 1
    text = clang_format(render(encoded))
    if check:
        current = OUTPUT.read_text(encoding="utf-8") if OUTPUT.exists() else ""
        if current != text:
            print(f"{OUTPUT} is out of date; run {pathlib.Path(argv[0]).name}", file=sys.stderr)
            return 1
        return 0
    OUTPUT.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
