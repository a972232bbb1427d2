#!/usr/bin/env python3
"""Generates text/codepage_tables.cpp: the Big5 <-> GB2312 conversion tables.

The tables are built offline from Debian's Unicode data and glibc's iconv and
committed; the build needs neither. Sources, in order of precedence:

  GB2312 -> Big5
    1. the fixed list below (named characters and the rules for kana, heavy box
       drawing, fillers and the positions D7FA-D7FE);
    2. the same character in Big5 (glibc BIG5, round trip required);
    3. Unihan kGB1: the GB/T 12345 character at the same position, in Big5;
    4. Unihan kTraditionalVariant, in Big5;
    5. for radicals only (Unihan kRSUnicode with no residual strokes): a
       traditional form, then the character itself, in glibc BIG5-HKSCS,
       never with a lead byte FA-FE (those rows are outside what the rest of
       the client steps over as a character);
    6. otherwise the filler 2020. Rare ideographs that standard Big5 lacks
       become fillers too.
  Big5 -> GB2312
    1. the fixed list below (named characters, small and vertical forms to the
       full-width form, light box drawing to heavy, the three GBK results,
       fillers);
    2. the same character in GB2312 (glibc GB2312, round trip required);
    3. Unihan kGB1 read backwards: the simplified character whose position
       holds this traditional one;
    4. Unihan kSimplifiedVariant, in GB2312;
    5. otherwise the filler 2020.

Usage: tools/gen/gen_codepage_tables.py [output.cpp]
(default: text/codepage_tables.cpp of the repository holding this script)

Python's own big5/big5hkscs codecs are not used: they differ from glibc (kana
in the ETEN layout, no F9xx box drawing), and glibc is what the tests check.

Needs: Python 3 standard library, glibc (iconv through ctypes) and the Debian
package unicode-data (/usr/share/unicode).
"""

import bz2
import ctypes
import ctypes.util
import os
import sys

UNICODE_DIR = "/usr/share/unicode"
FILLER = 0x2020

GB_ROWS = 87  # leads A1..F7
GB_COLS = 94  # trails A1..FE
B5_ROWS = 94  # leads A1..FE
B5_COLS = 157  # trails 40..7E, A1..FE

# ---------------------------------------------------------------------------
# Fixed list, GB2312 -> Big5. Every value here wins over the data sources.

GB_TO_BIG5_FIXED = {
    # Same character.
    0xB0A1: 0xB0DA,  # 啊
    0xD6D0: 0xA4A4,  # 中
    0xB5C4: 0xAABA,  # 的
    0xBAF3: 0xA65A,  # 后 stays 后, not 後
    # Traditional forms.
    0xB7A2: 0xB56F,  # 发 -> 發
    0xB0AE: 0xB752,  # 爱 -> 愛
    0xC1FA: 0xC073,  # 龙 -> 龍
    0xCCA8: 0xBB4F,  # 台 -> 臺
    0xCBB5: 0xBBA1,  # 说 -> 說
    # Look-alike symbols.
    0xA1C3: 0xA14A,  # ∶ -> ︰
    0xA1DC: 0xA1D8,  # ≤ -> ≦
    0xA3A4: 0xA244,  # ￥
    # Radicals and rare ideographs in Big5-HKSCS.
    0xD8D6: 0xC87D,  # 刂
    0xD8E9: 0x8BC7,  # 亻
    0xDCB3: 0x994A,  # 艹
    0xF6D3: 0x916D,  # 鲇 -> 鮎
    # Assigned characters without a counterpart.
    0xA1A1: FILLER,  # ideographic space
    0xA2B1: FILLER,  # ⒈
    0xA8A1: FILLER,  # ā
    0xF7FE: FILLER,  # 齄, the last entry
}
# The five unassigned positions at the end of row D7.
for _i in range(5):
    GB_TO_BIG5_FIXED[0xD7FA + _i] = 0x9657 + _i

# Rows of GB2312 that hold nothing but fillers.
GB_FILLER_LEADS = range(0xAA, 0xB0)
# Row 2: the numbered symbols ⒈..⒛, ⑴..⒇, ①..⑩, ㈠..㈩ have no counterpart.
GB_FILLER_RANGES = [(0xA2B1, 0xA2EE)]
# Row 8: the pinyin letters.
GB_FILLER_RANGES.append((0xA8A1, 0xA8BA))

# Hiragana (row 4) and katakana (row 5) go in order to the kana of extended
# Big5 as Big5-HKSCS lays it out.
HIRAGANA = (0xA4A1, 83, 0xC6E7)
KATAKANA = (0xA5A1, 86, 0xC77B)

# ---------------------------------------------------------------------------
# Fixed list, Big5 -> GB2312.

BIG5_TO_GB_FIXED = {
    # Same character.
    0xA4A4: 0xD6D0,  # 中
    0xA4E5: 0xCEC4,  # 文
    0xAC4F: 0xCAC7,  # 是
    # Simplified forms, many to one.
    0xB0EA: 0xB9FA,  # 國 -> 国
    0xC073: 0xC1FA,  # 龍 -> 龙
    0xB752: 0xB0AE,  # 愛 -> 爱
    0xA578: 0xCCA8,  # 台
    0xBB4F: 0xCCA8,  # 臺 -> 台
    0xBBE4: 0xCCA8,  # 颱 -> 台
    0xC269: 0xCCA8,  # 檯 -> 台
    0xA47A: 0xB8C9,  # 干
    0xB746: 0xB8C9,  # 幹 -> 干
    0xBA6D: 0xB8C9,  # 榦 -> 干
    0xB56F: 0xB7A2,  # 發 -> 发
    0xBE76: 0xB7A2,  # 髮 -> 发
    # Small and vertical forms, light box drawing (also produced by the rules
    # below; listed so a change of the data cannot move them).
    0xA14D: 0xA3AC,  # ﹐ -> ，
    0xA151: 0xA3BB,  # ﹔ -> ；
    0xA17D: 0xA3A8,  # ﹙ -> （
    0xA271: 0xA9EF,  # ┼ -> ╋
    0xA27A: 0xA9B3,  # ┌ -> ┏
    # The three results outside GB2312: GBK codes.
    0xA970: 0x8A85,  # 妳
    0xC274: 0xA060,  # 燻
    0xCDA2: 0xB56B,  # 祂
    # No counterpart.
    0xA140: FILLER,  # ideographic space
}
BIG5_FILLER_LEADS = [0xC7, 0xC8, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE]

# The special table: GBK codes outside GB2312 that convert to Big5.
GB_SPECIAL = [(0xA060, 0xC274), (0x8A85, 0xA970), (0xB56B, 0xCDA2)]
GB_SPECIAL_SIZE = 12

# ---------------------------------------------------------------------------
# glibc iconv through ctypes.

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [
    ctypes.c_void_p,
    ctypes.POINTER(ctypes.c_char_p),
    ctypes.POINTER(ctypes.c_size_t),
    ctypes.POINTER(ctypes.c_char_p),
    ctypes.POINTER(ctypes.c_size_t),
]
_ERR = ctypes.c_size_t(-1).value


class Iconv:
    def __init__(self, to_code, from_code):
        self.cd = _libc.iconv_open(to_code.encode(), from_code.encode())
        if self.cd is None or self.cd == _ERR:
            sys.exit("iconv has no %s -> %s" % (from_code, to_code))

    def __call__(self, data):
        """The whole input converted, or None when any of it fails."""
        _libc.iconv(self.cd, None, None, None, None)
        inb = ctypes.create_string_buffer(data, len(data))
        inp = ctypes.cast(inb, ctypes.c_char_p)
        inl = ctypes.c_size_t(len(data))
        outb = ctypes.create_string_buffer(64)
        outp = ctypes.cast(outb, ctypes.c_char_p)
        outl = ctypes.c_size_t(64)
        if _libc.iconv(self.cd, ctypes.byref(inp), ctypes.byref(inl), ctypes.byref(outp),
                       ctypes.byref(outl)) == _ERR or inl.value:
            return None
        if _libc.iconv(self.cd, None, None, ctypes.byref(outp), ctypes.byref(outl)) == _ERR:
            return None
        return outb.raw[:64 - outl.value]


class CodePage:
    """One double-byte code page: code <-> single character, round trips only."""

    def __init__(self, name):
        self.name = name
        self._dec = Iconv("UTF-32LE", name)
        self._enc = Iconv(name, "UTF-32LE")

    def decode(self, code):
        out = self._dec(bytes([code >> 8, code & 0xFF]))
        if out is None or len(out) != 4:
            return None
        return out.decode("utf-32le")

    def encode(self, ch):
        """The double-byte code of one character, only when it decodes back."""
        if ch is None:
            return None
        out = self._enc(ch.encode("utf-32le"))
        if out is None or len(out) != 2 or out[0] < 0x81:
            return None
        code = (out[0] << 8) | out[1]
        return code if self.decode(code) == ch else None


# ---------------------------------------------------------------------------
# Unicode data.


def read_unihan(filename, fields):
    out = {f: {} for f in fields}
    path = os.path.join(UNICODE_DIR, filename)
    opener = bz2.open if path.endswith(".bz2") else open
    with opener(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, value = line.rstrip("\n").split("\t", 2)
            if field in out:
                out[field][chr(int(cp[2:], 16))] = value
    return out


def first_existing(*names):
    for n in names:
        if os.path.exists(os.path.join(UNICODE_DIR, n)):
            return n
    sys.exit("Unihan data not found under %s (install unicode-data)" % UNICODE_DIR)


def read_unicode_data():
    """Character names and decompositions from UnicodeData.txt."""
    names, decomp = {}, {}
    with open(os.path.join(UNICODE_DIR, "UnicodeData.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.split(";")
            ch = chr(int(parts[0], 16))
            names[ch] = parts[1]
            if parts[5]:
                decomp[ch] = parts[5]
    return names, decomp


def parse_chars(value):
    """'U+767C U+9AEE' (source tags after '<' dropped) -> list of characters."""
    out = []
    for item in value.split():
        out.append(chr(int(item.split("<")[0][2:], 16)))
    return out


def gb_pos_code(pos):
    """Unihan row/column '2302' -> GB2312 code B7A2."""
    row, col = int(pos[:2]), int(pos[2:])
    return ((0xA0 + row) << 8) | (0xA0 + col)


# ---------------------------------------------------------------------------


def gb_code(index):
    return ((0xA1 + index // GB_COLS) << 8) | (0xA1 + index % GB_COLS)


def big5_code(index):
    lead, col = 0xA1 + index // B5_COLS, index % B5_COLS
    trail = 0x40 + col if col < 63 else 0xA1 + (col - 63)
    return (lead << 8) | trail


def build(stats):
    gb = CodePage("GB2312")
    big5 = CodePage("BIG5")
    hkscs = CodePage("BIG5-HKSCS")
    gbk = CodePage("GBK")
    names, decomp = read_unicode_data()
    by_name = {n: ch for ch, n in names.items()}
    other = read_unihan(first_existing("Unihan_OtherMappings.txt.bz2", "Unihan_OtherMappings.txt"),
                        ["kGB1", "kBigFive"])
    variants = read_unihan(first_existing("Unihan_Variants.txt.bz2", "Unihan_Variants.txt"),
                           ["kTraditionalVariant", "kSimplifiedVariant"])
    # Radicals: ideographs with no strokes beyond their radical.
    irg = read_unihan(first_existing("Unihan_IRGSources.txt.bz2", "Unihan_IRGSources.txt"),
                      ["kRSUnicode"])
    radicals = {ch for ch, v in irg["kRSUnicode"].items()
                if any(rs.endswith(".0") for rs in v.split())}
    big_five = {}
    for ch, v in other["kBigFive"].items():
        code = int(v, 16)
        if big5.decode(code) == ch:  # Unihan and glibc agree
            big_five[ch] = code
    gb1_char = {}  # GB position -> GB/T 12345 character
    gb1_code = {}  # character -> GB position it holds in GB/T 12345
    for ch, v in other["kGB1"].items():
        gb1_char[gb_pos_code(v)] = ch
        gb1_code[ch] = gb_pos_code(v)

    def in_big5(ch):
        return big_five.get(ch) or big5.encode(ch)

    # ---- GB2312 -> Big5 -------------------------------------------------
    fixed = dict(GB_TO_BIG5_FIXED)
    for first, count, target in (HIRAGANA, KATAKANA):
        t = target
        for i in range(count):
            fixed[first + i] = t
            t += 1
            if (t & 0xFF) == 0x7F:
                t = (t & 0xFF00) | 0xA1
            elif (t & 0xFF) == 0xFF:
                t = (t + 0x100) & 0xFF00 | 0x40
    for lo, hi in GB_FILLER_RANGES:
        for c in range(lo, hi + 1):
            fixed.setdefault(c, FILLER)
    # Heavy box drawing to the double-line codes F9xx of extended Big5.
    f9 = {}
    for c in range(0xF9DD, 0xF9FA):
        ch = big5.decode(c)
        if ch:
            f9[ch] = c
    heavy = 0
    for c in range(0xA9A1, 0xA9FF):
        ch = gb.decode(c)
        name = names.get(ch, "") if ch else ""
        if "HEAVY" not in name:
            continue
        double = by_name.get(name.replace("HEAVY", "DOUBLE").replace("LIGHT", "SINGLE"))
        if double in f9:
            fixed.setdefault(c, f9[double])
            heavy += 1
    stats["heavy box drawing to F9xx"] = heavy

    gb_to_big5 = [FILLER] * (GB_ROWS * GB_COLS)
    layer_count = {}
    for i in range(len(gb_to_big5)):
        code = gb_code(i)
        ch = gb.decode(code)
        value, layer = None, None
        if code in fixed:
            value, layer = fixed[code], "fixed"
        elif (code >> 8) in GB_FILLER_LEADS or ch is None:
            value, layer = FILLER, "unassigned"
        else:
            value = big5.encode(ch)
            layer = "same character"
            if value is None:
                trad = gb1_char.get(code)
                value, layer = (in_big5(trad) if trad else None), "kGB1"
            candidates = parse_chars(variants["kTraditionalVariant"].get(ch, ""))
            if value is None:
                for t in candidates:
                    value = in_big5(t)
                    if value:
                        break
                layer = "kTraditionalVariant"
            if value is None and ch in radicals:
                forms = ([gb1_char[code]] if code in gb1_char else []) + candidates + [ch]
                for t in forms:
                    value = hkscs.encode(t)
                    if value and (value >> 8) < 0xFA:
                        break
                    value = None
                layer = "BIG5-HKSCS"
            if value is None:
                value, layer = FILLER, "no counterpart"
        gb_to_big5[i] = value
        layer_count[layer] = layer_count.get(layer, 0) + 1
    stats["GB2312->Big5 by source"] = layer_count

    # ---- Big5 -> GB2312 -------------------------------------------------
    fixed = dict(BIG5_TO_GB_FIXED)

    def to_gb(ch):
        return gb.encode(ch) if ch else None

    wide = {}
    for ch, d in decomp.items():
        if d.startswith("<wide> "):
            wide[chr(int(d.split()[1], 16))] = ch

    big5_to_gb = [FILLER] * (B5_ROWS * B5_COLS)
    layer_count = {}
    for i in range(len(big5_to_gb)):
        code = big5_code(i)
        ch = big5.decode(code)
        value, layer = None, None
        if code in fixed:
            value, layer = fixed[code], "fixed"
        elif (code >> 8) in BIG5_FILLER_LEADS or ch is None:
            value, layer = FILLER, "unassigned"
        else:
            d = decomp.get(ch, "")
            name = names.get(ch, "")
            if d.startswith(("<small> ", "<vertical> ")) and len(d.split()) == 2:
                # Small and vertical presentation forms: the ordinary
                # full-width form.
                base = chr(int(d.split()[1], 16))
                value, layer = to_gb(wide.get(base, base)), "small/vertical form"
            elif name.startswith("BOX DRAWINGS LIGHT"):
                value = to_gb(by_name.get(name.replace("LIGHT", "HEAVY")))
                layer = "light box drawing"
            if value is None:
                value, layer = to_gb(ch), "same character"
            if value is None and ch in gb1_code and gb.decode(gb1_code[ch]):
                value, layer = gb1_code[ch], "kGB1"
            if value is None:
                for s in parse_chars(variants["kSimplifiedVariant"].get(ch, "")):
                    value = to_gb(s)
                    if value:
                        break
                layer = "kSimplifiedVariant"
            if value is None:
                value, layer = FILLER, "no counterpart"
        big5_to_gb[i] = value
        layer_count[layer] = layer_count.get(layer, 0) + 1
    stats["Big5->GB2312 by source"] = layer_count

    special = [FILLER] * GB_SPECIAL_SIZE
    for slot, (_, b5) in enumerate(GB_SPECIAL):
        special[slot] = b5

    check(gb_to_big5, big5_to_gb, special, gb, big5, hkscs, gbk)
    return big5_to_gb, gb_to_big5, special


def check(gb_to_big5, big5_to_gb, special, gb, big5, hkscs, gbk):
    """Refuses to write tables that break the fixed rules."""
    errors = []
    for i, v in enumerate(gb_to_big5):
        code = gb_code(i)
        if code in GB_TO_BIG5_FIXED and v != GB_TO_BIG5_FIXED[code]:
            errors.append("GB %04X -> %04X" % (code, v))
        if (code >> 8) in GB_FILLER_LEADS and v != FILLER:
            errors.append("GB row %02X not filler" % (code >> 8))
        if v != FILLER and big5.decode(v) is None and hkscs.decode(v) is None:
            errors.append("GB %04X -> %04X is no Big5 code" % (code, v))
    gbk_results = set()
    for i, v in enumerate(big5_to_gb):
        code = big5_code(i)
        if code in BIG5_TO_GB_FIXED and v != BIG5_TO_GB_FIXED[code]:
            errors.append("Big5 %04X -> %04X" % (code, v))
        if (code >> 8) in BIG5_FILLER_LEADS and v != FILLER:
            errors.append("Big5 lead %02X not filler" % (code >> 8))
        if v != FILLER and gb.decode(v) is None:
            if gbk.decode(v) is None:
                errors.append("Big5 %04X -> %04X is no GB code" % (code, v))
            gbk_results.add(code)
    if gbk_results != {0xA970, 0xC274, 0xCDA2}:
        errors.append("GBK results at %s" % sorted("%04X" % c for c in gbk_results))
    if gb_to_big5[(0xA9 - 0xA1) * GB_COLS + 0xA5 - 0xA1] != 0xF9F9:
        errors.append("heavy horizontal line is not F9F9")
    if sum(1 for v in gb_to_big5 if (v >> 8) == 0xF9 and 0xF9DD <= v <= 0xF9F9) != 29:
        errors.append("not 29 heavy box-drawing codes")
    for first, count, _ in (HIRAGANA, KATAKANA):
        for c in range(first, first + count):
            v = gb_to_big5[((c >> 8) - 0xA1) * GB_COLS + (c & 0xFF) - 0xA1]
            if hkscs.decode(v) != gb.decode(c):
                errors.append("kana %04X -> %04X is another character" % (c, v))
    for code, b5 in GB_SPECIAL:
        if gbk.decode(code) != big5.decode(b5):
            errors.append("special %04X" % code)
    if errors:
        sys.exit("generator check failed:\n  " + "\n  ".join(errors))


# ---------------------------------------------------------------------------


def emit_table(out, name, size_name, values, row_len, row_label):
    out.append("const uint16_t %s[%s] = {" % (name, size_name))
    for r in range(0, len(values), row_len):
        out.append("    // %s" % row_label(r // row_len))
        row = values[r:r + row_len]
        for k in range(0, len(row), 12):
            out.append("    " + " ".join("0x%04X," % v for v in row[k:k + 12]))
    out.append("};")
    out.append("")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "text", "codepage_tables.cpp")
    stats = {}
    big5_to_gb, gb_to_big5, special = build(stats)
    out = [
        "// Generated by tools/gen/gen_codepage_tables.py from Debian's Unicode data",
        "// (Unihan kGB1, kBigFive, kTraditionalVariant, kSimplifiedVariant) and glibc",
        "// iconv (GB2312, BIG5, BIG5-HKSCS). Do not edit; run the generator.",
        "// clang-format off",
        "#include \"text/codepage.h\"",
        "",
    ]
    emit_table(out, "Big5ToGBTable", "kBig5ToGBTableSize", big5_to_gb, B5_COLS,
               lambda r: "lead %02X" % (0xA1 + r))
    emit_table(out, "GBToBig5Table", "kGBToBig5TableSize", gb_to_big5, GB_COLS,
               lambda r: "lead %02X" % (0xA1 + r))
    out.append("const uint16_t GBSpecialTable[kGBSpecialTableSize] = {")
    out.append("    " + " ".join("0x%04X," % v for v in special))
    out.append("};")
    out.append("// clang-format on")
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    filled_gb = sum(1 for v in gb_to_big5 if v != FILLER)
    filled_b5 = sum(1 for v in big5_to_gb if v != FILLER)
    print("wrote %s" % target)
    print("GB2312->Big5: %d codes, %d fillers" % (filled_gb, len(gb_to_big5) - filled_gb))
    print("Big5->GB2312: %d codes, %d fillers" % (filled_b5, len(big5_to_gb) - filled_b5))
    for k, v in stats.items():
        print("%s: %s" % (k, v))


if __name__ == "__main__":
    main()
