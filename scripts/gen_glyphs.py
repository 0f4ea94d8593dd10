#!/usr/bin/env python3
"""Generates platform/screen/glyph_table.cpp: the 256 character glyphs of
code page 437 in cells of 8 x 8, 8 x 14 and 8 x 16 pixels.

The glyphs come from the console fonts of Debian's console-setup-linux
package (/usr/share/consolefonts/*.psf.gz). Only regenerating the table
needs that package (apt-get install console-setup-linux); the build uses the
committed table. Each code is mapped to its Unicode character and looked up
in the fonts' Unicode tables; the few codes that no font covers are drawn
here.

Usage: scripts/gen_glyphs.py [output.cpp]
"""
import gzip
import os
import sys

FONT_DIR = "/usr/share/consolefonts"
# Searched in order for each cell height.
FONTS = {
    8: ["Uni2-VGA8", "Uni1-VGA8", "Lat15-VGA8"],
    14: ["Uni2-VGA14", "Uni1-VGA14", "Lat15-VGA14", "Uni2-Fixed14"],
    16: ["Uni2-VGA16", "FullGreek-VGA16", "FullCyrSlav-VGA16", "Lat15-VGA16"],
}

# The solid pointers, which the fonts hold only as arrows: the right-pointing
# one per cell height (rows from the top); the left one is its mirror image.
POINTER = {
    8: [0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00],
    14: [0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFE, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00],
    16: [0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00],
}


def mirror7(row):
    """Mirrors a row within the seven left pixel columns."""
    return int("{:08b}".format(row)[::-1], 2) << 1 & 0xFF

# 8 x 8 shapes of the codes that no 8-pixel font holds.
DRAWN_8 = {
    "\u20A7": [0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7],  # peseta
    "\u2310": [0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00],  # reversed not
    "\u221E": [0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00],  # infinity
    "\u2229": [0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00],  # intersection
    "\u2261": [0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00],  # identical to
}

# Codes 1-31 and 127 show pictures on the PC screen.
LOW_CODES = (
    "\u0000\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C"
    "\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC"
)


def unicode_of(code):
    if code < 32:
        return LOW_CODES[code]
    if code == 127:
        return "\u2302"
    if code < 127:
        return chr(code)
    return bytes([code]).decode("cp437")


def load_psf(name):
    path = os.path.join(FONT_DIR, name + ".psf.gz")
    with gzip.open(path, "rb") as f:
        data = f.read()
    if data[0:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height: 4 + (i + 1) * height] for i in range(count)]
        table = data[4 + count * height:]
        mapping = {}
        if mode & 2:
            glyph, pos, in_sequence = 0, 0, False
            while pos + 1 < len(table) and glyph < count:
                value = table[pos] | (table[pos + 1] << 8)
                pos += 2
                if value == 0xFFFF:
                    glyph += 1
                    in_sequence = False
                elif value == 0xFFFE:
                    in_sequence = True
                elif not in_sequence:
                    mapping.setdefault(chr(value), glyph)
        return height, glyphs, mapping
    if data[0:4] == b"\x72\xb5\x4a\x86":
        header_size = int.from_bytes(data[8:12], "little")
        flags = int.from_bytes(data[12:16], "little")
        count = int.from_bytes(data[16:20], "little")
        size = int.from_bytes(data[20:24], "little")
        height = int.from_bytes(data[24:28], "little")
        width = int.from_bytes(data[28:32], "little")
        if width != 8:
            raise ValueError(name + ": not 8 pixels wide")
        glyphs = [data[header_size + i * size: header_size + (i + 1) * size] for i in range(count)]
        mapping = {}
        if flags & 1:
            table = data[header_size + count * size:].decode("utf-8", "replace")
            for glyph, entry in enumerate(table.split("\xff")[:count]):
                for ch in entry.split("\xfe")[0]:
                    mapping.setdefault(ch, glyph)
        return height, glyphs, mapping
    raise ValueError(name + ": not a console font")


def drawn_glyph(ch, height):
    """The glyphs no console font holds, drawn here."""
    if ch == "\u0000":
        return bytes(height)
    if ch == "\u25BA":
        return bytes(POINTER[height])
    if ch == "\u25C4":
        return bytes(mirror7(r) for r in POINTER[height])
    if height == 8 and ch in DRAWN_8:
        return bytes(DRAWN_8[ch])
    return None


def build(height):
    fonts = [load_psf(name) for name in FONTS[height]
             if os.path.exists(os.path.join(FONT_DIR, name + ".psf.gz"))]
    table, missing = [], []
    for code in range(256):
        ch = unicode_of(code)
        glyph = drawn_glyph(ch, height)
        if glyph is not None:
            missing.append(code)
        else:
            wanted = ch
            for font_height, glyphs, mapping in fonts:
                if wanted in mapping and font_height == height:
                    glyph = glyphs[mapping[wanted]]
                    break
        if glyph is None:
            raise SystemExit("no glyph for code %d (U+%04X) at height %d" % (code, ord(ch), height))
        table.append(bytes(glyph))
    return table, missing


def check_joins(tables):
    """Block and box-drawing characters must meet their neighbours."""
    for height, table in tables.items():
        for code in (196, 205, 219, 220, 223):  # horizontal strokes and blocks
            for r, row in enumerate(table[code]):
                if row not in (0x00, 0xFF):
                    raise SystemExit("code %d row %d breaks across cells (height %d)" % (code, r, height))
        for code in (179, 186, 219, 221, 222):  # vertical strokes and side blocks
            rows = table[code]
            if rows[0] != rows[-1] or rows[0] == 0:
                raise SystemExit("code %d breaks between rows (height %d)" % (code, height))
        full = table[219]
        if any(row != 0xFF for row in full):
            raise SystemExit("full block not full (height %d)" % height)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "platform", "screen", "glyph_table.cpp")
    tables, drawn = {}, {}
    for height in (8, 14, 16):
        tables[height], drawn[height] = build(height)
    check_joins(tables)
    lines = [
        "// Generated by scripts/gen_glyphs.py from the console fonts of",
        "// console-setup-linux: the 256 character glyphs in cells of 8 x 8, 8 x 14",
        "// and 8 x 16 pixels, one byte per pixel row, bit 7 leftmost. Do not edit.",
        "// Drawn by the script, not taken from a font: codes %s." % sorted(set(drawn[8] + drawn[14] + drawn[16])),
        '#include "screen/glyphs.h"',
        "",
        "namespace platform::screen {",
        "",
    ]
    for height in (8, 14, 16):
        lines.append("const uint8_t kGlyphs%d[256][%d] = {" % (height, height))
        for code, rows in enumerate(tables[height]):
            lines.append("    {%s},  // %d" % (", ".join("0x%02X" % b for b in rows), code))
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace platform::screen")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
