#!/usr/bin/env python3
"""Draws the nine pictures of the main window's navigation bar as RGBA PNGs.

Each picture is a rounded tile in its item's own colour, lit from above, with a white
glyph that carries a soft shadow: the glyphs say what the item does (a baby's face for
naming, a magnifier for the name test, a list for saved names, pieces for the combination
mode, a book for poems, letters for English names, a heart for nicknames, the taiji for the
birth data, a calendar page for the calendar). They are drawn on a 512 x 512 canvas by
ImageMagick's convert and scaled down to 128 x 128 (256 x 256 for the list and the
calendar), so the navigation bar's scaling finds enough detail in every one.

usage: make_nav_icons.py --out DIR [--convert PROG] --font FILE [--sheet FILE]

DIR receives nav1.png ... nav9.png in the bar's order; FONT is a bold Latin font for the
letters; the optional sheet shows all nine at the bar's size on a light and a dark ground.
Standard library only, plus ImageMagick's convert.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

S = 512             # drawing canvas
TILE = (44, 36, 468, 460)  # the rounded tile; the shadow falls below it
RADIUS = 92

# (file stem, size, top colour, bottom colour, dark accent, glyph)
ICONS = []


def icon(size, top, bottom, accent):
    def wrap(glyph):
        ICONS.append((f"nav{len(ICONS) + 1}", size, top, bottom, accent, glyph))
        return glyph
    return wrap


# Glyphs: MVG drawing commands on the 512 canvas. "W" is the glyph colour, "A" the
# item's dark accent for details cut into the glyph.


@icon(128, "#ffab91", "#f4511e", "#bf360c")
def baby(a):  # 宝宝取名: a baby's face with a curl of hair
    return [
        "fill W", "circle 256,262 256,392",
        "fill W", "circle 136,262 136,302", "circle 376,262 376,302",  # ears
        "fill none", "stroke W", "stroke-width 16", "stroke-linecap round",
        "path 'M 256,132 C 226,92 286,72 296,104'",  # curl
        "stroke none", f"fill {a}", "circle 210,252 210,272", "circle 302,252 302,272",
        "fill #ff8a80", "circle 182,306 182,322", "circle 330,306 330,322",  # cheeks
        "fill none", f"stroke {a}", "stroke-width 14", "stroke-linecap round",
        "path 'M 222,318 Q 256,352 290,318'",
    ]


@icon(128, "#81d4fa", "#0288d1", "#01579b")
def magnifier(a):  # 姓名评测: a magnifier over a score
    return [
        "fill none", "stroke W", "stroke-width 36", "circle 222,220 222,332",
        "stroke-linecap round", "stroke-width 52", "line 306,304 388,386",
        "stroke none", "fill W", "circle 222,220 222,296",
        f"fill {a}", "stroke none",
        "rectangle 176,230 196,262", "rectangle 212,204 232,262", "rectangle 248,178 268,262",
    ]


@icon(256, "#ffe082", "#ffa000", "#e65100")
def saved_list(a):  # 自选列表: a list sheet with a star
    lines = []
    for i, y in enumerate((188, 250, 312)):
        lines += [f"fill {a}", f"circle 178,{y} 178,{y + 15}", "fill #ffcc80", f"roundrectangle 212,{y - 11} 336,{y + 11} 10,10"]
    return [
        "fill W", "roundrectangle 126,108 386,404 30,30",
    ] + lines + [
        f"fill {a}", "stroke W", "stroke-width 12", "stroke-linejoin round",
        "polygon 352,306 370,352 418,354 380,384 394,430 352,404 310,430 324,384 286,354 334,352",
    ]


@icon(128, "#80cbc4", "#00897b", "#004d40")
def pieces(a):  # 组合模式: four blocks, one lifted out of the square
    return [
        "fill W", "roundrectangle 120,120 244,244 22,22", "roundrectangle 120,268 244,392 22,22",
        "roundrectangle 268,268 392,392 22,22",
        "fill none", "stroke W", "stroke-width 14", "stroke-dasharray 22 16",
        "roundrectangle 268,120 392,244 22,22",
        "stroke none", "stroke-dasharray none", "fill #ffe082", "roundrectangle 296,92 420,216 22,22",
    ]


@icon(128, "#bcaaa4", "#795548", "#3e2723")
def book(a):  # 诗词模式: an open book with lines of verse
    return [
        "fill W",
        "path 'M 256,170 C 206,130 140,124 96,138 L 96,388 C 140,374 206,380 256,420 Z'",
        "path 'M 256,170 C 306,130 372,124 416,138 L 416,388 C 372,374 306,380 256,420 Z'",
        "fill none", f"stroke {a}", "stroke-width 10", "stroke-linecap round",
        "line 256,178 256,404",
        "line 130,196 222,208", "line 130,246 222,258", "line 130,296 222,308",
        "line 290,208 382,196", "line 290,258 382,246", "line 290,308 382,296",
    ]


@icon(128, "#9fa8da", "#3949ab", "#1a237e")
def letters(a):  # 取英文名: letters
    return [
        "fill W", "font FONT", "font-size 168", "gravity center", "text 0,8 'ABC'",
    ]


@icon(128, "#f8bbd0", "#e91e63", "#880e4f")
def heart(a):  # 取小名: a heart
    return [
        "fill W",
        "path 'M 256,404 C 178,340 104,288 104,204 C 104,148 148,112 194,112 C 228,112 248,132 256,152 "
        "C 264,132 284,112 318,112 C 364,112 408,148 408,204 C 408,288 334,340 256,404 Z'",
    ]


@icon(128, "#ce93d8", "#8e24aa", "#4a148c")
def taiji(a):  # 生辰八字: the taiji
    return [
        "fill W", "circle 256,256 256,396",
        f"fill {a}", "path 'M 256,116 A 140,140 0 0,1 256,396 A 70,70 0 0,1 256,256 A 70,70 0 0,0 256,116 Z'",
        "fill W", "circle 256,326 256,348",
        f"fill {a}", "circle 256,186 256,208",
    ]


@icon(256, "#ef9a9a", "#e53935", "#b71c1c")
def calendar(a):  # 万年历: a calendar page
    cells = []
    for row in range(3):
        for col in range(4):
            x, y = 148 + col * 60, 256 + row * 46
            colour = a if (row, col) == (1, 2) else "#ffcdd2"
            cells.append(f"fill {colour}")
            cells.append(f"roundrectangle {x},{y} {x + 36},{y + 28} 6,6")
    return [
        "fill W", "roundrectangle 112,136 400,404 30,30",
        f"fill {a}", "roundrectangle 112,136 400,222 30,30", "rectangle 112,190 400,222",
        "fill W", "roundrectangle 174,100 200,170 13,13", "roundrectangle 312,100 338,170 13,13",
    ] + cells


def mvg(commands, font):
    return " ".join(c.replace("fill W", "fill white").replace("stroke W", "stroke white")
                    .replace("FONT", f"'{font}'") for c in commands)


def draw(stem, size, top, bottom, accent, glyph, out_dir, convert, font):
    x0, y0, x1, y1 = TILE
    tile = f"roundrectangle {x0},{y0} {x1},{y1} {RADIUS},{RADIUS}"
    glyph_mvg = mvg(glyph(accent), font)
    with tempfile.TemporaryDirectory() as tmp:
        layer = os.path.join(tmp, "glyph.png")
        subprocess.run([convert, "-size", f"{S}x{S}", "xc:none", "-draw", glyph_mvg, layer], check=True)
        args = [convert, "-size", f"{S}x{S}", "xc:none",
                # the tile's shadow
                "(", "-size", f"{S}x{S}", "xc:none", "-fill", "rgba(0,0,0,0.45)",
                "-draw", f"roundrectangle {x0},{y0 + 14} {x1},{y1 + 14} {RADIUS},{RADIUS}", "-blur", "0x12", ")",
                "-compose", "Over", "-composite",
                # the tile: its gradient through the rounded shape
                "(", "-size", f"{S}x{S}", f"gradient:{top}-{bottom}",
                "(", "-size", f"{S}x{S}", "xc:black", "-fill", "white", "-draw", tile, ")",
                "-alpha", "off", "-compose", "CopyOpacity", "-composite", ")",
                "-compose", "Over", "-composite",
                # light from above: a soft sheen over the upper half, and a thin bright rim
                "(", "-size", f"{S}x{S}", "xc:none", "-fill", "rgba(255,255,255,0.22)",
                "-draw", f"roundrectangle {x0 + 10},{y0 + 8} {x1 - 10},{(y0 + y1) // 2} {RADIUS - 12},{RADIUS - 12}",
                "-blur", "0x10", ")", "-compose", "Over", "-composite",
                "-fill", "none", "-stroke", "rgba(255,255,255,0.35)", "-strokewidth", "4",
                "-draw", f"roundrectangle {x0 + 3},{y0 + 3} {x1 - 3},{y1 - 3} {RADIUS - 3},{RADIUS - 3}",
                # the glyph's shadow, then the glyph
                "(", layer, "-fill", "black", "-colorize", "100", "-channel", "A", "-evaluate", "multiply", "0.35",
                "+channel", "-blur", "0x8", "-geometry", "+0+8", ")", "-compose", "Over", "-composite",
                "(", layer, ")", "-compose", "Over", "-composite",
                "-filter", "Lanczos", "-resize", f"{size}x{size}",
                "-depth", "8", "-define", "png:color-type=6", "-strip", os.path.join(out_dir, stem + ".png")]
        subprocess.run(args, check=True)


def sheet(out_dir, path, convert):
    pictures = [os.path.join(out_dir, f"{stem}.png") for stem, *_ in ICONS]
    row = lambda ground: ["(", "-size", "10x56", f"xc:{ground}"] + sum(
        [["(", p, "-resize", "48x48", "-background", ground, "-gravity", "center", "-extent", "62x56", ")"]
         for p in pictures], []) + ["+append", ")"]
    subprocess.run([convert] + row("#eef5ee") + row("#2b3a2b") + ["-append", path], check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--convert", default="convert")
    ap.add_argument("--font", required=True)
    ap.add_argument("--sheet")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        jobs = [pool.submit(draw, *i, a.out, a.convert, a.font) for i in ICONS]
        for j in jobs:
            j.result()
    if a.sheet:
        sheet(a.out, a.sheet, a.convert)
    return 0


if __name__ == "__main__":
    sys.exit(main())
