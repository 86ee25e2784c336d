#!/usr/bin/env python3
"""Draws the application icon (resources/icons/app.ico): a green rounded tile with a
white moon-like disc and a young rice sprout, the program's emblem. Pure Python:
shapes are signed-distance functions sampled 4x4 per pixel.

usage: make_icon.py <out.ico>
"""
import math
import struct
import sys
import zlib

GREEN_TOP = (0x6C, 0xC4, 0x6A)
GREEN_BOTTOM = (0x3A, 0x8E, 0x3F)
SPROUT = (0x2F, 0x7D, 0x32)


def rounded_box(x, y, half, radius):
    qx, qy = abs(x) - half + radius, abs(y) - half + radius
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def leaf(x, y, cx, cy, length, width, angle):
    # an ellipse-like leaf rotated by angle, base at (cx, cy)
    ca, sa = math.cos(angle), math.sin(angle)
    dx, dy = x - cx, y - cy
    u = dx * ca + dy * sa
    v = -dx * sa + dy * ca
    u -= length / 2
    return math.hypot(u / (length / 2), v / (width / 2)) - 1


def shade(x, y):
    """Colour (r, g, b, a) of the point (x, y) in the unit square [-1, 1]^2."""
    if rounded_box(x, y, 0.96, 0.30) > 0:
        return None
    t = (y + 1) / 2
    base = tuple(int(GREEN_TOP[i] * (1 - t) + GREEN_BOTTOM[i] * t) for i in range(3))
    colour = base
    # the disc
    if math.hypot(x, y + 0.05) < 0.62:
        colour = (0xFB, 0xFB, 0xF4)
    # the sprout: a stem and two leaves
    stem = abs(x + 0.02 * math.sin(y * 3)) < 0.055 and -0.05 < y < 0.48
    if stem or leaf(x, y, 0.0, 0.02, 0.50, 0.24, -0.75) < 0 or leaf(x, y, 0.0, 0.12, 0.44, 0.22, math.pi + 0.70) < 0:
        colour = SPROUT
    if -0.03 < y - 0.48 < 0.07 and abs(x) < 0.34 and math.hypot(x, y + 0.05) < 0.62:
        colour = SPROUT  # the ground line inside the disc
    return colour + (255,)


def render(size):
    ss = 4
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    x = ((px + (sx + 0.5) / ss) / size) * 2 - 1
                    y = ((py + (sy + 0.5) / ss) / size) * 2 - 1
                    c = shade(x, y)
                    if c:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            n = ss * ss
            a = acc[3] / n
            if acc[3]:
                rgb = [int(acc[i] / acc[3]) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append((rgb[0], rgb[1], rgb[2], int(round(a))))
        rows.append(row)
    return rows


def png_bytes(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib_bytes(pixels):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(pixels) for p in row)
    mask_row = ((size + 31) // 32) * 4
    and_mask = b""
    for row in reversed(pixels):
        bits = bytearray(mask_row)
        for i, p in enumerate(row):
            if p[3] == 0:
                bits[i // 8] |= 0x80 >> (i % 8)
        and_mask += bytes(bits)
    return header + xor + and_mask


def main():
    out = sys.argv[1]
    images = []
    for size in (16, 24, 32, 48, 256):
        pix = render(size)
        images.append((size, png_bytes(pix) if size == 256 else dib_bytes(pix)))
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(head + entries + b"".join(d for _, d in images))


if __name__ == "__main__":
    main()
