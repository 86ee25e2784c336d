#!/usr/bin/env python3
"""Draws the main window's title-bar button that opens the skin window: a 26 x 18 RGBA PNG
of a shirt, in the look of the skin engine's own title buttons (a white glyph with a soft
dark edge on a transparent background, drawn by make_title_buttons.py's renderer).

usage: make_skin_button.py <out.png>
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_title_buttons as tb  # noqa: E402

WIDTH = 26


def shirt_glyph(w):
    c = w / 2
    body = tb.rect(c - 4, 5, c + 4, 15)
    shoulders = tb.rect(c - 5, 4, c + 5, 7)
    sleeves = tb.union(tb.stroke(c - 5.2, 5.2, c - 8.2, 9.0, 2.6), tb.stroke(c + 5.2, 5.2, c + 8.2, 9.0, 2.6))
    neck = tb.disc(c, 3.6, 2.2)
    return tb.subtract(tb.union(body, shoulders, sleeves), neck)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "wb") as out:
        out.write(tb.png_bytes(tb.render(WIDTH, shirt_glyph(WIDTH))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
