#!/usr/bin/env python3
"""Generates platform/screen/glyph_table.cpp: the 256 character glyphs of
code page 437 in cells of 8 x 8, 8 x 14 and 8 x 16 pixels.

Most glyphs come from the console fonts of Debian's console-setup-linux
package (/usr/share/consolefonts/*.psf.gz). Only regenerating the table
needs that package (scripts/install-deps.sh --glyphs); the build uses the
committed table.

Each code is mapped to its Unicode character and looked up in the fonts of
its cell height, in order. The fonts' Unicode tables map many characters onto
approximations (the double box lines onto the single ones, the arrows onto
the solid triangles, letters onto look-alikes), so a font's glyph is taken
only when the font maps that exact character to a glyph that no other of
the 256 characters gets from the same font (and the character is not among
the few, listed in MISMAPPED, that the fonts of a cell height map onto some
other picture). The box-drawing characters are always drawn here, from their
four arms, so that all of them join; the codes that no font holds faithfully
are drawn here as well. The output lists which codes are drawn and which
font gives the others.

Usage: scripts/gen_glyphs.py [output.cpp]
"""
import argparse
import collections
import gzip
import os
import sys
import unicodedata

FONT_DIR = "/usr/share/consolefonts"
# Searched in order for each cell height.
FONTS = {
    8: ["Uni2-VGA8", "Uni1-VGA8", "Lat15-VGA8", "FullGreek-VGA8"],
    14: ["Uni2-VGA14", "Uni1-VGA14", "Lat15-VGA14", "FullGreek-VGA14"],
    16: ["Uni2-VGA16", "FullGreek-VGA16", "FullCyrSlav-VGA16", "Lat15-VGA16"],
}
HEIGHTS = (8, 14, 16)
BLANKS = (0, 32, 255)  # the only codes without a pixel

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

# Characters whose font glyphs in a cell height show another picture: the
# 8-row fonts give most Greek letters the shapes of other characters (pi the
# identity sign, sigma the less-or-equal sign, ...), the 14-row ones give the
# superscript n a copyright sign.
MISMAPPED = {
    8: "\u03B1\u0393\u03C0\u03A3\u03C3\u03C4\u03A6\u0398\u03A9\u03B4\u03C6\u03B5",
    14: "\u207F",
}

# Shapes of the codes that no font of the cell height holds faithfully.
DRAWN = {
    8: {
        "\u20A7": [0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7],  # peseta
        "\u2310": [0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00],  # reversed not
        "\u03B1": [0x00, 0x00, 0x76, 0xDC, 0xC8, 0xDC, 0x76, 0x00],  # alpha
        "\u0393": [0x00, 0xFC, 0xCC, 0xC0, 0xC0, 0xC0, 0xC0, 0x00],  # capital gamma
        "\u03C0": [0x00, 0xFE, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x00],  # pi
        "\u03A3": [0xFC, 0xCC, 0x60, 0x30, 0x60, 0xCC, 0xFC, 0x00],  # capital sigma
        "\u03C3": [0x00, 0x00, 0x7E, 0xD8, 0xD8, 0xD8, 0x70, 0x00],  # sigma
        "\u03C4": [0x00, 0x76, 0xDC, 0x18, 0x18, 0x18, 0x18, 0x00],  # tau
        "\u03A6": [0xFC, 0x30, 0x78, 0xCC, 0xCC, 0x78, 0x30, 0xFC],  # capital phi
        "\u0398": [0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0x6C, 0x38, 0x00],  # capital theta
        "\u03A9": [0x38, 0x6C, 0xC6, 0xC6, 0x6C, 0x6C, 0xEE, 0x00],  # capital omega
        "\u03B4": [0x1C, 0x30, 0x18, 0x7C, 0xCC, 0xCC, 0x78, 0x00],  # delta
        "\u221E": [0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00],  # infinity
        "\u03C6": [0x06, 0x0C, 0x7E, 0xDB, 0xDB, 0x7E, 0x60, 0xC0],  # phi
        "\u03B5": [0x38, 0x60, 0xC0, 0xF8, 0xC0, 0x60, 0x38, 0x00],  # epsilon
        "\u2229": [0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00],  # intersection
        "\u2261": [0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00],  # identical to
    },
    14: {
        "\u20A7": [0x00, 0x00, 0xFC, 0x66, 0x66, 0x7C, 0x62, 0x66, 0x6F, 0x66, 0x66, 0xF3, 0x00, 0x00],
        "\u2310": [0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00],
        "\u221E": [0x00, 0x00, 0x00, 0x00, 0x00, 0x76, 0xDB, 0xDB, 0x6E, 0x00, 0x00, 0x00, 0x00, 0x00],
        "\u2229": [0x00, 0x00, 0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00],
        "\u2261": [0x00, 0x00, 0x00, 0x00, 0xFE, 0x00, 0x00, 0xFE, 0x00, 0x00, 0xFE, 0x00, 0x00, 0x00],
        "\u207F": [0x00, 0x00, 0xB0, 0xD8, 0xD8, 0xD8, 0xD8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00],
    },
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


def faithful_glyphs(name, height):
    """The glyphs a font holds faithfully, by code: the font maps the code's
    own character to a glyph that no other of the 256 characters shares, only
    the blank codes may be blank, and the character is not one the fonts of
    this height are known to mismap."""
    font_height, glyphs, mapping = load_psf(name)
    if font_height != height:
        raise SystemExit("%s: cells of %d rows, not %d" % (name, font_height, height))
    found = {code: bytes(glyphs[mapping[unicode_of(code)]])
             for code in range(256) if unicode_of(code) in mapping}
    users = collections.Counter(found.values())
    return {code: rows for code, rows in found.items()
            if code in BLANKS or (users[rows] == 1 and any(rows)
                                  and unicode_of(code) not in MISMAPPED.get(height, ""))}


# Box drawing. Each character has four arms (left, right, up, down), each
# absent (0), single (1) or double (2), read off its Unicode name. A single
# vertical line is pixel columns 3-4, a double one columns 2-3 and 5-6; a
# single horizontal line is one pixel row, a double one the rows above and
# below it. Arms run to the cell edges, so neighbouring cells join.
BOX_CODES = range(179, 219)
SINGLE_ROW = {8: 4, 14: 7, 16: 7}
COLUMN_SPANS = {"A": (2, 3), "S": (3, 4), "B": (5, 6)}


def box_arms(ch):
    """(left, right, up, down) weights of a box-drawing character."""
    words = unicodedata.name(ch).split()
    if words[:2] != ["BOX", "DRAWINGS"]:
        raise ValueError("not a box-drawing character: U+%04X" % ord(ch))
    weights = {"LIGHT": 1, "SINGLE": 1, "DOUBLE": 2}
    directions = {"LEFT": (0,), "RIGHT": (1,), "UP": (2,), "DOWN": (3,),
                  "HORIZONTAL": (0, 1), "VERTICAL": (2, 3)}
    overall = weights.get(words[2], 0)
    arms = [0, 0, 0, 0]
    for part in " ".join(words[2:]).split(" AND "):
        part_words = part.split()
        weight = next((weights[w] for w in part_words if w in weights), overall)
        for w in part_words:
            for arm in directions.get(w, ()):
                arms[arm] = weight
    return tuple(arms)


def box_lines(along, cross, my_spans, cross_spans, end):
    """The lines of one direction of a box-drawing character.

    along: weights of the arms in this direction (towards 0, towards end);
    cross: weights of the arms across it (on the side of the first line, on
    the side of the second). my_spans and cross_spans give the pixel spans of
    the line slots A, S, B of either direction. Returns (span across, first
    pixel, last pixel) per line segment. A line that meets the cross lines
    stops at the nearer one where the cross lines go on beyond it (a tee) and
    at the farther one where they do not (a corner); two double lines that
    cross are both cut; any other crossing runs straight through."""
    weight = max(along)
    if weight == 0:
        return []
    cross_weight = max(cross)
    if cross_weight == 2:
        near, far = cross_spans["A"], cross_spans["B"]
    else:
        near = far = cross_spans["S"]
    segments = []
    for slot in (("A", "B") if weight == 2 else ("S",)):
        sides = {"A": (cross[0],), "B": (cross[1],), "S": cross}[slot]
        blocked = all(sides)
        if along[0] and along[1]:
            if blocked and weight == 2 and cross_weight == 2:
                segments += [(my_spans[slot], 0, near[1]), (my_spans[slot], far[0], end)]
            else:
                segments.append((my_spans[slot], 0, end))
        elif along[0]:
            segments.append((my_spans[slot], 0, near[1] if blocked else far[1]))
        else:
            segments.append((my_spans[slot], far[0] if blocked else near[0], end))
    return segments


def box_glyph(ch, height):
    left, right, up, down = box_arms(ch)
    single = SINGLE_ROW[height]
    row_spans = {"A": (single - 1, single - 1), "S": (single, single), "B": (single + 1, single + 1)}
    pixels = [[0] * 8 for _ in range(height)]
    for (r0, r1), c0, c1 in box_lines((left, right), (up, down), row_spans, COLUMN_SPANS, 7):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                pixels[r][c] = 1
    for (c0, c1), r0, r1 in box_lines((up, down), (left, right), COLUMN_SPANS, row_spans, height - 1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                pixels[r][c] = 1
    return bytes(int("".join(map(str, row)), 2) for row in pixels)


def drawn_glyph(code, height):
    """The glyphs drawn here rather than taken from a font."""
    ch = unicode_of(code)
    if code in BOX_CODES:
        return box_glyph(ch, height)
    if code == 0:
        return bytes(height)
    if ch == "\u25BA":
        return bytes(POINTER[height])
    if ch == "\u25C4":
        return bytes(mirror7(r) for r in POINTER[height])
    return None


def fallback_glyph(code, height):
    """The shapes drawn here for codes no font holds faithfully."""
    rows = DRAWN.get(height, {}).get(unicode_of(code))
    return bytes(rows) if rows else None


def build(height):
    """The 256 glyphs of one cell height and the source of each."""
    for name in FONTS[height]:
        if not os.path.exists(os.path.join(FONT_DIR, name + ".psf.gz")):
            raise SystemExit("font %s not found in %s (scripts/install-deps.sh --glyphs installs it)"
                             % (name, FONT_DIR))
    fonts = [(name, faithful_glyphs(name, height)) for name in FONTS[height]]
    table, sources = [], []
    for code in range(256):
        glyph, source = drawn_glyph(code, height), "drawn"
        if glyph is None:
            source, glyph = next(((name, faithful[code]) for name, faithful in fonts
                                  if code in faithful), ("drawn", fallback_glyph(code, height)))
        if glyph is None:
            raise SystemExit("no glyph for code %d (U+%04X) at height %d"
                             % (code, ord(unicode_of(code)), height))
        table.append(glyph)
        sources.append(source)
    return table, sources


def edge_lines(rows, side):
    """The separate lines of a glyph along one cell edge (runs of set pixels)."""
    if side in ("left", "right"):
        bit = 0x80 if side == "left" else 0x01
        edge = [1 if row & bit else 0 for row in rows]
    else:
        row = rows[0] if side == "up" else rows[-1]
        edge = [row >> (7 - c) & 1 for c in range(8)]
    return sum(1 for i, v in enumerate(edge) if v and (i == 0 or not edge[i - 1]))


def check(tables):
    """Blocks and box-drawing characters meet their neighbours, and every
    code has a glyph of its own."""
    for height, table in tables.items():
        for code in (196, 205, 219, 220, 223):  # horizontal strokes and blocks
            for r, row in enumerate(table[code]):
                if row not in (0x00, 0xFF):
                    raise SystemExit("code %d row %d breaks across cells (height %d)" % (code, r, height))
        for code in (179, 186, 219, 221, 222):  # vertical strokes and side blocks
            rows = table[code]
            if rows[0] != rows[-1] or rows[0] == 0:
                raise SystemExit("code %d breaks between rows (height %d)" % (code, height))
        if any(row != 0xFF for row in table[219]):
            raise SystemExit("full block not full (height %d)" % height)
        for code in BOX_CODES:
            arms = box_arms(unicode_of(code))
            for side, weight in zip(("left", "right", "up", "down"), arms):
                if edge_lines(table[code], side) != weight:
                    raise SystemExit("code %d: %d lines at the %s edge, not %d (height %d)"
                                     % (code, edge_lines(table[code], side), side, weight, height))
        users = collections.defaultdict(list)
        for code, rows in enumerate(table):
            users[rows].append(code)
        for codes in users.values():
            if len(codes) > 1 and set(codes) != set(BLANKS):
                raise SystemExit("codes %s share a glyph (height %d)" % (codes, height))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0], allow_abbrev=False)
    parser.add_argument("output", nargs="?", metavar="output.cpp",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                             "platform", "screen", "glyph_table.cpp"),
                        help="the file to write (default: platform/screen/glyph_table.cpp)")
    out = parser.parse_args().output
    tables, sources = {}, {}
    for height in HEIGHTS:
        tables[height], sources[height] = build(height)
    check(tables)
    lines = [
        "// Generated by scripts/gen_glyphs.py from the console fonts of",
        "// console-setup-linux: the 256 character glyphs in cells of 8 x 8, 8 x 14",
        "// and 8 x 16 pixels, one byte per pixel row, bit 7 leftmost. Do not edit.",
        "// Drawn by the script, not taken from a font:",
    ]
    for height in HEIGHTS:
        drawn = [code for code in range(256) if sources[height][code] == "drawn"]
        lines.append("//   8 x %d: %s" % (height, ranges(drawn)))
    lines += [
        '#include "screen/glyphs.h"',
        "",
        "namespace platform::screen {",
        "",
    ]
    for height in HEIGHTS:
        lines.append("const uint8_t kGlyphs%d[256][%d] = {" % (height, height))
        for code, rows in enumerate(tables[height]):
            lines.append("    {%s},  // %d" % (", ".join("0x%02X" % b for b in rows), code))
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace platform::screen")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    for height in HEIGHTS:
        by_source = collections.defaultdict(list)
        for code, source in enumerate(sources[height]):
            by_source[source].append(code)
        for source, codes in by_source.items():
            print("8 x %d %s: %s" % (height, source, ranges(codes)))


def ranges(codes):
    """Codes as a short list of ranges: 0, 16-17, 179-218."""
    parts, start = [], None
    for i, code in enumerate(codes):
        if start is None:
            start = code
        if i + 1 == len(codes) or codes[i + 1] != code + 1:
            parts.append(str(start) if start == code else "%d-%d" % (start, code))
            start = None
    return ", ".join(parts)


if __name__ == "__main__":
    main()
