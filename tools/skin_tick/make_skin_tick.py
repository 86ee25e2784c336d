#!/usr/bin/env python3
"""Draws the tick that the skin window's gallery shows on the current skin's thumbnail: a
22 x 22 RGBA PNG, a green disc with a white rim and a white check mark, anti-aliased on a
transparent background, so it reads on any thumbnail. Shapes are signed distances sampled
8 x 8 per pixel (the shapes of make_title_buttons.py). The output depends only on these
files and zlib's level-9 deflate.

usage: make_skin_tick.py <out.png>
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "title_buttons"))
import make_title_buttons as tb  # noqa: E402

SIZE = 22
SAMPLES = 8
GREEN = (0x2E, 0xA0, 0x3C)
WHITE = (255, 255, 255)


def layers():
    """(shape, colour) from the bottom up."""
    c = SIZE / 2
    rim = tb.disc(c, c, 10.4)
    body = tb.disc(c, c, 8.9)
    tick = tb.union(tb.stroke(6.0, 11.4, 9.4, 14.8, 2.4), tb.stroke(9.4, 14.8, 16.0, 7.4, 2.4))
    return [(rim, WHITE), (body, GREEN), (tick, WHITE)]


def render():
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for oy in offsets:
                for ox in offsets:
                    colour = None
                    for shape, paint in layers_cache:
                        if shape(px + ox, py + oy) <= 0:
                            colour = paint
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += colour[i]
            if not covered:
                row.append((0, 0, 0, 0))
                continue
            row.append(tuple(round(t / covered) for t in total) + (round(255 * covered / (SAMPLES * SAMPLES)),))
        rows.append(row)
    return rows


layers_cache = layers()


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "wb") as out:
        out.write(tb.png_bytes(render()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
