#!/usr/bin/env python3
"""Lists the full-width characters the program's own texts can show.

Walks the string literals of the product's folders and of fixtures/ (the
demo server and the sample installation), joins adjacent literals, and
writes every Big5 character found to scripts/sample_cjk_chars.txt, one a
line: lead byte, trail byte and Unicode code point, in decimal, for
scripts/render_sample_cjk_glyphs.c. Run from the checkout's root:
  python3 scripts/sample_cjk_chars.py
"""
import os
import sys

SKIP = {'tests', 'bench', 'fuzz', 'scripts', 'cmake', 'User', 'sample-install'}


ESCAPES = {'n': b'\n', 't': b'\t', 'r': b'\r', 'a': b'\a', 'b': b'\b', 'f': b'\f', 'v': b'\v'}
HEX = '0123456789abcdefABCDEF'


def string_literal(src, i):
    """The bytes of the literal whose opening quote is at i, and the index
    after its closing quote."""
    out = bytearray()
    j = i + 1
    while j < len(src) and src[j] != '"':
        if src[j] != '\\':
            out += src[j].encode('utf-8', 'surrogateescape')
            j += 1
            continue
        k = src[j + 1]
        if k == 'x':
            m = j + 2
            while m < len(src) and src[m] in HEX:
                m += 1
            out.append(int(src[j + 2:m], 16) & 0xFF)
            j = m
        elif k in '01234567':
            m = j + 1
            while m < len(src) and m < j + 4 and src[m] in '01234567':
                m += 1
            out.append(int(src[j + 1:m], 8) & 0xFF)
            j = m
        else:
            out += ESCAPES.get(k, k.encode())
            j += 2
    return bytes(out), j + 1


def literals(src):
    """Yields the bytes of each run of adjacent string literals."""
    i, n = 0, len(src)
    run = None
    while i < n:
        c = src[i]
        if src.startswith('//', i):
            i = src.find('\n', i)
            i = n if i < 0 else i
            continue
        if src.startswith('/*', i):
            j = src.find('*/', i + 2)
            i = n if j < 0 else j + 2
            continue
        if c == "'" and not src[i - 1:i].isalnum():  # not a digit separator (1'000)
            j = i + 1
            while j < n and src[j] != "'":
                j += 2 if src[j] == '\\' else 1
            i = j + 1
            continue
        if c == '"':
            piece, i = string_literal(src, i)
            run = (run or b'') + piece
            continue
        if run is not None and not c.isspace():
            yield run
            run = None
        i += 1
    if run is not None:
        yield run


def big5_pairs(text):
    i = 0
    while i < len(text):
        lead = text[i]
        if lead >= 0x80 and i + 1 < len(text):
            trail = text[i + 1]
            if 0xA1 <= lead <= 0xF9 and (0x40 <= trail <= 0x7E or 0xA1 <= trail <= 0xFE):
                yield lead, trail
            i += 2
        else:
            i += 1


def main():
    root = os.getcwd()
    found = set()
    for top in sorted(os.listdir(root)):
        if top in SKIP or top.startswith(('.', 'build')) or not os.path.isdir(top):
            continue
        for folder, _, files in os.walk(top):
            for name in files:
                if not name.endswith(('.cpp', '.h', '.inc')):
                    continue
                with open(os.path.join(folder, name), encoding='utf-8',
                          errors='surrogateescape') as f:
                    for text in literals(f.read()):
                        found.update(big5_pairs(text))
    lines = []
    for lead, trail in sorted(found):
        try:
            ch = bytes([lead, trail]).decode('cp950')
        except UnicodeDecodeError:
            print('no Unicode for %02X %02X' % (lead, trail), file=sys.stderr)
            continue
        lines.append('%d %d %d\n' % (lead, trail, ord(ch)))
    with open(os.path.join('scripts', 'sample_cjk_chars.txt'), 'w') as out:
        out.writelines(lines)
    print(len(lines), 'characters')


if __name__ == '__main__':
    main()
