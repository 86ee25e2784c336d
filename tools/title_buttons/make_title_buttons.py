#!/usr/bin/env python3
"""Draws the skin engine's six built-in title-button pictures and writes them as PNG byte
arrays into a C++ include file (skin/generated/title_buttons.inc).

Each picture is a 32-bit RGBA PNG: a white glyph with a soft dark edge, so it reads on
light and dark headers alike, on a transparent background. Help, main menu, minimise,
maximise and restore are 26 x 18 pixels, close is 38 x 18. Glyphs are unions of shapes
given as signed distances and sampled 8 x 8 per pixel; straight edges lie on pixel
borders so they stay crisp. The output depends only on this file and zlib's level-9
deflate, so running it again gives the same bytes (a test compares them with the
committed include file).

usage: make_title_buttons.py <out.inc> [--review <folder>]
  --review also writes the six PNGs and preview.png (the pictures enlarged on a light,
  a middle and a dark header, and at their own size as a title strip) into <folder>.
"""
import math
import os
import struct
import sys
import zlib

HEIGHT = 18
SAMPLES = 8            # per pixel and axis
GLYPH = (255, 255, 255)
EDGE_ALPHA = 0.55      # darkness of the edge right at the glyph's outline
EDGE_REACH = 1.4       # pixels over which the edge fades out
EDGE_DROP = 0.35       # the edge sits this much lower, like a faint shadow


# ---- shapes: signed distance from a point, negative inside ----

def rect(x0, y0, x1, y1):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0)
    return d


def frame(x0, y0, x1, y1, side, top):
    """A rectangle outline `side` pixels wide, `top` pixels at the top."""
    parts = [rect(x0, y0, x1, y0 + top), rect(x0, y1 - side, x1, y1),
             rect(x0, y0, x0 + side, y1), rect(x1 - side, y0, x1, y1)]
    return lambda x, y: min(p(x, y) for p in parts)


def stroke(ax, ay, bx, by, width):
    """A straight stroke with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def d(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return d


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def arc(cx, cy, r, start, sweep, width):
    """A stroke along a circle from angle `start` (degrees, clockwise on screen, 0 = right)
    through `sweep` degrees, with round ends."""
    ends = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in (start, start + sweep)]

    def d(x, y):
        a = math.degrees(math.atan2(y - cy, x - cx))
        if (a - start) % 360.0 <= sweep:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


# ---- the six glyphs ----

def help_glyph(w):
    c = w / 2
    cy, r = 6.7, 2.5
    end = (c + r * math.cos(math.radians(50)), cy + r * math.sin(math.radians(50)))
    return union(arc(c, cy, r, 180, 230, 1.8),
                 stroke(end[0], end[1], c, 10.0, 1.8),
                 rect(c - 1, 9.8, c + 1, 11),
                 rect(c - 1, 12, c + 1, 14))


def main_menu_glyph(w):
    c = w / 2
    return union(*[rect(c - 5, y, c + 5, y + 1) for y in (4, 8, 12)])


def minimise_glyph(w):
    c = w / 2
    return rect(c - 5, 11, c + 5, 13)


def maximise_glyph(w):
    c = w / 2
    return frame(c - 5, 4, c + 5, 14, 1, 2)


def restore_glyph(w):
    c = w / 2
    back = frame(c - 3, 4, c + 5, 11, 1, 2)
    front = frame(c - 5, 7, c + 3, 14, 1, 2)
    # the back window shows above and right of the front one, a pixel apart from it
    return union(subtract(back, rect(c - 6, 6, c + 4, 15)), front)


def close_glyph(w):
    c = w / 2
    r = 3.7
    return union(stroke(c - r, 9 - r, c + r, 9 + r, 2.0), stroke(c - r, 9 + r, c + r, 9 - r, 2.0))


PICTURES = [  # (array name, width, glyph)
    ("kHelpPng", 26, help_glyph),
    ("kMainMenuPng", 26, main_menu_glyph),
    ("kMinimisePng", 26, minimise_glyph),
    ("kMaximisePng", 26, maximise_glyph),
    ("kRestorePng", 26, restore_glyph),
    ("kClosePng", 38, close_glyph),
]


# ---- rendering ----

def render(width, shape):
    """Rows of straight-alpha RGBA pixels: the glyph in GLYPH over its dark edge."""
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    rows = []
    for py in range(HEIGHT):
        row = []
        for px in range(width):
            light = dark = 0.0  # premultiplied coverage of glyph and edge
            for oy in offsets:
                for ox in offsets:
                    x, y = px + ox, py + oy
                    if shape(x, y) <= 0:
                        light += 1.0
                        continue
                    d = shape(x, y - EDGE_DROP)
                    if d < EDGE_REACH:
                        dark += EDGE_ALPHA * (1.0 - max(d, 0.0) / EDGE_REACH)
            n = SAMPLES * SAMPLES
            alpha = (light + dark) / n
            if alpha <= 0:
                row.append((0, 0, 0, 0))
                continue
            # straight colour: light parts are GLYPH, dark parts black
            k = light / (light + dark)
            row.append(tuple(round(GLYPH[i] * k) for i in range(3)) + (round(alpha * 255),))
        rows.append(row)
    return rows


def png_bytes(rows):
    height, width = len(rows), len(rows[0])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def include_text(pictures):
    lines = ["// Generated by tools/title_buttons/make_title_buttons.py. Do not edit.",
             "// The skin engine's built-in title-button pictures, PNG bytes.",
             "// clang-format off"]
    for name, data in pictures:
        lines.append(f"static constexpr unsigned char {name}[{len(data)}] = {{")
        for i in range(0, len(data), 16):
            lines.append("  " + ",".join(f"0x{b:02X}" for b in data[i:i + 16]) + ",")
        lines.append("};")
    return "\n".join(lines) + "\n"


# ---- review sheet ----

BACKGROUNDS = [(0xE9, 0xEF, 0xF5), (0x5B, 0x8F, 0xC7), (0x23, 0x2C, 0x38)]


def blend(base, pixel):
    a = pixel[3] / 255
    return tuple(round(pixel[i] * a + base[i] * (1 - a)) for i in range(3))


def preview(rendered, scale=6, gap=6):
    """Each background gets a band: the pictures enlarged, then the strip at its own size."""
    big_width = sum(len(r[0]) * scale + gap for _, r in rendered) + gap
    band = HEIGHT * scale + HEIGHT + 3 * gap
    sheet = [[(255, 255, 255)] * big_width for _ in range(band * len(BACKGROUNDS))]
    for b, bg in enumerate(BACKGROUNDS):
        top = b * band
        for y in range(top, top + band):
            sheet[y] = [bg] * big_width
        x = gap
        for _, rows in rendered:
            w = len(rows[0])
            for y in range(HEIGHT * scale):
                for xx in range(w * scale):
                    sheet[top + gap + y][x + xx] = blend(bg, rows[y // scale][xx // scale])
            x += w * scale + gap
        x = gap
        for name, rows in rendered:
            if name == "kRestorePng":
                continue  # the strip shows either maximise or restore, as a window does
            for y in range(HEIGHT):
                for xx in range(len(rows[0])):
                    sheet[top + 2 * gap + HEIGHT * scale + y][x + xx] = blend(bg, rows[y][xx])
            x += len(rows[0])
    return [[p + (255,) for p in row] for row in sheet]


def main(argv):
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--review"):
        sys.stderr.write(__doc__)
        return 2
    rendered = [(name, render(width, glyph(width))) for name, width, glyph in PICTURES]
    pictures = [(name, png_bytes(rows)) for name, rows in rendered]
    with open(argv[1], "w", encoding="ascii", newline="\n") as out:
        out.write(include_text(pictures))
    if len(argv) == 4:
        folder = argv[3]
        os.makedirs(folder, exist_ok=True)
        for name, data in pictures:
            with open(os.path.join(folder, name[1:-3].lower() + ".png"), "wb") as out:
                out.write(data)
        with open(os.path.join(folder, "preview.png"), "wb") as out:
            out.write(png_bytes(preview(rendered)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
