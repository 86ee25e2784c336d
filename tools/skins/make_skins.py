#!/usr/bin/env python3
"""Draws the picture skins and packs the skin archive that the first start unpacks.

Every skin is a 1024 x 768 background (bk.jpg), its 95 x 60 thumbnail (small.jpg) and a
conf.ini with its id, its Chinese name and four text colours that read well on it. The
pictures are painted by ImageMagick from shapes, gradients and noise laid out here with a
seeded random generator, so the same script always paints the same skins.

usage: make_skins.py --out DIR --zip FILE [--sheet FILE] [--convert PROG] [--montage PROG] [--font FILE]

DIR receives the unpacked layout (DIR/Dskin/Dskin.xml, DIR/Dskin/<id>/...); FILE is the
ZIP archive of that layout; the optional sheet is a PNG of every thumbnail with its name.
Standard library only, plus ImageMagick's convert and montage.
"""
import argparse
import concurrent.futures
import math
import os
import random
import re
import subprocess
import sys
import zipfile

W, H = 1024, 768


def colorref(hex_rgb):
    """'#RRGGBB' -> the decimal COLORREF (0x00BBGGRR) the skin window reads."""
    r, g, b = int(hex_rgb[1:3], 16), int(hex_rgb[3:5], 16), int(hex_rgb[5:7], 16)
    return r | (g << 8) | (b << 16)


# ---------------------------------------------------------------------------------------------
# Building blocks: each returns convert arguments that act on the picture on the stack.


def vgrad(stops):
    """A full-size vertical gradient through (position 0..1, colour) stops, top to bottom."""
    args = ["("]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        h = round(p1 * H) - round(p0 * H)
        if h > 0:
            args += ["(", "-size", f"{W}x{h}", f"gradient:{c0}-{c1}", ")"]
    return args + ["-append", ")"]


def layer(mvg, blur=0.0, opacity=None):
    """Shapes laid over the picture, their edges softened by a blur.

    The shapes are drawn twice on opaque sheets: in colour (on the colour of the first fill,
    so a soft edge fades in that colour) and in white on black as the mask through which the
    colour is laid on; only the mask's softness shapes the edge. (Blurring a transparent sheet
    in ImageMagick 6 leaves dark fringes.) Wide blurs are done at a quarter of the size and
    scaled back up, which looks the same and is many times faster."""
    fill = re.search(r"fill (#[0-9a-fA-F]{6}|white)", mvg)
    ground = fill.group(1) if fill else "white"
    mask = re.sub(r"(fill|stroke) (#[0-9a-fA-F]{6}|white)", r"\1 white", mvg)
    small = blur >= 6
    size = f"{W // 4}x{H // 4}" if small else f"{W}x{H}"
    head = "scale 0.25,0.25 stroke none " if small else "stroke none "
    soften = ["-blur", f"0x{blur / 4 if small else blur:.2f}"] if blur else []
    grow = ["-resize", f"{W}x{H}!"] if small else []
    args = ["(", "-size", size, f"xc:{ground}", "-draw", head + mvg] + (["-blur", "0x1"] if small else []) + grow
    args += [")", "(", "-size", size, "xc:black", "-draw", head + mask] + soften + grow
    if opacity is not None:
        args += ["-evaluate", "multiply", str(opacity)]
    return args + [")", "-compose", "Over", "-composite"]


def grain(seed, strength, blur=0.6, stretch=None):
    """Fine noise laid over the picture in soft light: paper, fabric or film grain."""
    args = ["(", "-size", f"{W}x{H}", "xc:gray50", "-seed", str(seed), "-attenuate", str(strength),
            "+noise", "Gaussian", "-colorspace", "Gray"]
    if stretch:
        args += ["-motion-blur", stretch]
    if blur:
        args += ["-blur", f"0x{blur}"]
    return args + [")", "-compose", "SoftLight", "-composite"]


def vignette(colour, opacity):
    """Edges darkened (or tinted) toward a colour, the middle left clear for text."""
    return ["(", "-size", f"{W}x{H}", f"radial-gradient:none-{colour}", "-channel", "A", "-evaluate", "multiply",
            str(opacity), "+channel", ")", "-compose", "Over", "-composite"]


def ridge(rng, base, amp, waves=4, step=8):
    """Points of a smooth ridge line across the picture."""
    parts = [(amp * rng.uniform(0.3, 1.0) / (k + 1), rng.uniform(0.6, 1.4) * (k + 1) * math.pi / W,
              rng.uniform(0, 2 * math.pi)) for k in range(waves)]
    pts = []
    for x in range(-20, W + 21, step):
        y = base + sum(a * math.sin(f * x + ph) for a, f, ph in parts)
        pts.append((x, y))
    return pts


def dot(x, y, r):
    """A small disc: MVG's circle takes its centre and a point on its rim."""
    return f"circle {x:.1f},{y:.1f} {x + r:.1f},{y:.1f} "


def starfield(rng, count, bottom, largest):
    """White stars of varied size and brightness above the given height."""
    stars = "".join(f"fill white fill-opacity {rng.uniform(0.35, 1):.2f} "
                    + dot(rng.uniform(0, W), rng.uniform(0, bottom), rng.uniform(0.5, largest)) for _ in range(count))
    return layer(stars, blur=0.5)


def hill(pts, colour, opacity=1.0):
    path = "M -20,%d " % (H + 20) + " ".join("L %.1f,%.1f" % p for p in pts) + " L %d,%d Z" % (W + 20, H + 20)
    return f"fill {colour} fill-opacity {opacity} path '{path}' "


def flower(x, y, r, petal, centre, rot=0.0, petals=5, opacity=1.0):
    """A five-petalled blossom: petals are ellipses turned about the centre."""
    out = [f"push graphic-context translate {x:.1f},{y:.1f} rotate {rot:.1f} fill {petal} fill-opacity {opacity} "]
    for k in range(petals):
        out.append(f"push graphic-context rotate {k * 360 / petals:.1f} ellipse 0,{-r * 0.55:.1f} "
                   f"{r * 0.42:.1f},{r * 0.58:.1f} 0,360 pop graphic-context ")
    out.append(f"fill {centre} circle 0,0 {r * 0.16:.1f},0 pop graphic-context ")
    return "".join(out)


def leaf_path(x, y, length, width, angle):
    """A pointed leaf from (x, y) along angle (degrees)."""
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)

    def at(u, v):
        return x + u * ca - v * sa, y + u * sa + v * ca

    tip = at(length, 0)
    c1, c2 = at(length * 0.3, width), at(length * 0.75, width * 0.8)
    d1, d2 = at(length * 0.75, -width * 0.8), at(length * 0.3, -width)
    return ("M %.1f,%.1f C %.1f,%.1f %.1f,%.1f %.1f,%.1f C %.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
            % (x, y, *c1, *c2, *tip, *d1, *d2, x, y))


def branch(rng, x, y, angle, length, width, depth, colour, out, tips):
    """A twig drawn as tapering strokes; the end points are collected in tips."""
    a = math.radians(angle)
    x2, y2 = x + length * math.cos(a), y + length * math.sin(a)
    mx = (x + x2) / 2 + rng.uniform(-0.12, 0.12) * length
    my = (y + y2) / 2 + rng.uniform(-0.12, 0.12) * length
    out.append(f"stroke {colour} stroke-width {width:.1f} stroke-linecap round fill none "
               f"path 'M {x:.1f},{y:.1f} Q {mx:.1f},{my:.1f} {x2:.1f},{y2:.1f}' ")
    tips.append((x2, y2))
    if depth == 0:
        return
    for turn in (-1, 1):
        if rng.random() < 0.85:
            branch(rng, x2, y2, angle + turn * rng.uniform(18, 42), length * rng.uniform(0.55, 0.75),
                   max(width * 0.62, 1.2), depth - 1, colour, out, tips)
    # a few buds along the way
    tips.append((mx, my))


# ---------------------------------------------------------------------------------------------
# The skins. Each painter returns the convert arguments of its picture.


def paint_meadow(rng):
    """Soft green meadow under a clear sky: the program's own skin. The sky is night blue
    along the top edge, where the main window's caption and help label lie (white with a
    dark glow, under the header's white wash), and pales quickly, so the navigation bar's
    dark captions and the controls below sit on a light sky; the clouds keep below the
    header."""
    args = vgrad([(0, "#06101f"), (0.035, "#0e2747"), (0.065, "#4f86bd"), (0.11, "#cde5f3"), (0.42, "#d9eef7"),
                  (0.5, "#eef8ee"), (1, "#cfe9c4")])
    args += layer("fill white fill-opacity 0.8 " + "".join(
        f"ellipse {rng.uniform(0, W):.0f},{rng.uniform(190, 300):.0f} {rng.uniform(80, 180):.0f},"
        f"{rng.uniform(18, 36):.0f} 0,360 " for _ in range(7)), blur=14)
    for base, amp, col in ((520, 50, "#b7dca6"), (590, 40, "#8fcb7c"), (670, 34, "#6fb85c")):
        args += layer(hill(ridge(rng, base, amp), col), blur=2.5)
    args += grain(rng.randrange(1 << 30), 0.25)
    return args


def paint_spring(rng):
    """Pale green air and a peach branch reaching in from the upper left, petals drifting."""
    args = vgrad([(0, "#f4fbef"), (0.6, "#e8f5e0"), (1, "#d5ecc8")])
    args += layer(hill(ridge(rng, 640, 40), "#c2e2b0") + hill(ridge(rng, 700, 30), "#a9d595"), blur=6)
    out, tips = [], []
    branch(rng, -10, 40, 24, 250, 12, 4, "#6d5447", out, tips)
    blossoms = "".join(flower(x + rng.uniform(-14, 14), y + rng.uniform(-14, 14), rng.uniform(13, 22),
                              rng.choice(["#f7a8c0", "#f9bfd0", "#f48fb1"]), "#c2185b", rng.uniform(0, 72))
                       for x, y in tips for _ in range(2))
    args += layer("".join(out), blur=0.8) + layer(blossoms, blur=0.6, opacity=0.92)
    petals = "".join(flower(rng.uniform(300, W), rng.uniform(100, H - 60), rng.uniform(6, 10), "#f7b6c8",
                            "#f7b6c8", rng.uniform(0, 72), opacity=0.55) for _ in range(26))
    args += layer(petals, blur=1.2)
    args += grain(rng.randrange(1 << 30), 0.2)
    return args


def paint_lotus(rng):
    """A summer pond: calm water, round leaves along the bottom, two pink lotus flowers."""
    args = vgrad([(0, "#e3f4f1"), (0.55, "#cde9e6"), (1, "#a8d5cf")])
    ripples = "".join(f"fill none stroke white stroke-opacity 0.45 stroke-width 2 ellipse {rng.uniform(0, W):.0f},"
                      f"{rng.uniform(250, 560):.0f} {rng.uniform(40, 140):.0f},{rng.uniform(4, 10):.0f} 0,360 "
                      for _ in range(14))
    args += layer(ripples, blur=1.5)
    leaves = []
    for _ in range(12):
        x, y, r = rng.uniform(-40, W + 40), rng.uniform(590, 760), rng.uniform(60, 120)
        start = rng.uniform(0, 360)
        leaves.append(f"fill {rng.choice(['#5c9e5a', '#6aad61', '#4f8f4f'])} ellipse {x:.0f},{y:.0f} {r:.0f},"
                      f"{r * 0.42:.0f} {start + 12:.0f},{start + 348:.0f} "
                      f"fill #7dbb70 fill-opacity 0.5 ellipse {x:.0f},{y - 4:.0f} {r * 0.5:.0f},{r * 0.18:.0f} 0,360 "
                      "fill-opacity 1 ")
    args += layer("".join(leaves), blur=1.5)
    for x, y, s in ((820, 560, 1.0), (160, 600, 0.8)):
        lotus = [f"stroke #4f8f4f stroke-width {5 * s:.0f} line {x:.0f},{y + 10:.0f} {x + 8:.0f},{H + 10} "]
        for ang, ln in ((-90, 95), (-125, 80), (-55, 80), (-150, 62), (-30, 62)):
            lotus.append(f"fill #f3a7bd stroke #e07a9a stroke-width 1.5 path '{leaf_path(x, y, ln * s, 26 * s, ang)}' ")
        args += layer("".join(lotus), blur=0.7)
    args += grain(rng.randrange(1 << 30), 0.2)
    return args


def paint_autumn(rng):
    """Warm amber light with leaves of maple colours falling across the right side."""
    args = vgrad([(0, "#fff4e0"), (0.6, "#fbe3c0"), (1, "#f2c895")])
    args += layer(hill(ridge(rng, 660, 36), "#e8b27a", 0.8), blur=8)
    leaves = []
    for _ in range(34):
        x = rng.uniform(380, W + 20) if rng.random() < 0.8 else rng.uniform(0, 380)
        y = rng.uniform(-20, H)
        col = rng.choice(["#d9622b", "#e8893a", "#c0392b", "#e2a63b", "#b5562c"])
        ln = rng.uniform(22, 48)
        leaves.append(f"fill {col} fill-opacity {rng.uniform(0.55, 0.9):.2f} "
                      f"path '{leaf_path(x, y, ln, ln * 0.38, rng.uniform(0, 360))}' ")
    args += layer("".join(leaves), blur=0.9)
    args += grain(rng.randrange(1 << 30), 0.3)
    return args


def paint_plum(rng):
    """Red plum blossom on a dark branch over fresh snow."""
    args = vgrad([(0, "#eef2f6"), (0.7, "#f7f8fa"), (1, "#ffffff")])
    args += layer(hill(ridge(rng, 650, 30), "#ffffff") + hill(ridge(rng, 700, 24), "#e6ecf2", 0.7), blur=5)
    out, tips = [], []
    branch(rng, W + 10, 20, 150, 260, 14, 4, "#3e2f2a", out, tips)
    blossoms = "".join(flower(x + rng.uniform(-16, 16), y + rng.uniform(-16, 16), rng.uniform(12, 19),
                              rng.choice(["#c62828", "#d32f2f", "#b71c1c"]), "#ffd54f", rng.uniform(0, 72))
                       for x, y in tips for _ in range(2))
    args += layer("".join(out), blur=0.8) + layer(blossoms, blur=0.5)
    snow = "".join("fill white " + dot(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(1.5, 4)) for _ in range(160))
    args += layer(snow, blur=0.8, opacity=0.9)
    return args


def paint_dawn(rng):
    """First light: a rose and peach sky above lavender mountains and a low sun."""
    args = vgrad([(0, "#aebfe0"), (0.45, "#f6d3cf"), (0.7, "#fbe1c4"), (1, "#f4d7c2")])
    args += layer("fill #fff6e6 circle 640,470 640,405", blur=18)
    args += layer("fill #fffdf6 circle 640,470 640,432", blur=3)
    for base, amp, col in ((480, 60, "#b9a7c9"), (550, 50, "#9c8bb3"), (640, 40, "#7f7199")):
        args += layer(hill(ridge(rng, base, amp, 5), col, 0.9), blur=4)
    args += layer("fill white fill-opacity 0.35 rectangle 0,520 1024,600", blur=30)
    args += grain(rng.randrange(1 << 30), 0.2)
    return args


def paint_sunset(rng):
    """Evening over a lake: gold to violet sky, dark shores, the sun's path on the water."""
    args = vgrad([(0, "#4b3f72"), (0.35, "#b4587a"), (0.55, "#f29f5c"), (0.62, "#f7c277"),
                  (0.63, "#c97a66"), (1, "#3f345e")])
    args += layer("fill #ffe7a8 circle 512,470 512,432", blur=6)
    args += layer(hill(ridge(rng, 470, 26, 5), "#3a2e4f"), blur=1.5)
    sparkle = "".join(f"fill #ffd88a fill-opacity {rng.uniform(0.3, 0.8):.2f} rectangle "
                      f"{512 - w:.0f},{y:.0f} {512 + w:.0f},{y + 2:.0f} "
                      for y, w in ((rng.uniform(490, 760), rng.uniform(20, 140)) for _ in range(40)))
    args += layer(sparkle, blur=2.5)
    args += layer("fill #2b2240 rectangle 0,700 1024,768", blur=20)
    args += grain(rng.randrange(1 << 30), 0.2)
    return args


def paint_night(rng):
    """A still night: deep blue sky, stars, a crescent moon and dark hills."""
    args = vgrad([(0, "#0b1533"), (0.6, "#1c2f5c"), (1, "#2f4578")])
    args += starfield(rng, 260, 520, 2.0)
    args += layer("fill #fff6d5 circle 800,140 800,80", blur=24, opacity=0.6)
    args += layer("fill #fff6d5 circle 800,140 800,92 fill #0b1533 circle 824,124 824,70", blur=1)
    args += layer(hill(ridge(rng, 600, 50), "#15224a") + hill(ridge(rng, 670, 36), "#0e1838"), blur=2)
    args += grain(rng.randrange(1 << 30), 0.15)
    return args


def paint_ocean(rng):
    """Blue sky and a calm sea, a few clouds and long soft wave lines."""
    args = vgrad([(0, "#5fa8e0"), (0.55, "#cde8f7"), (0.56, "#3d8fc4"), (1, "#1e6a9e")])
    clouds = "".join(f"fill white ellipse {rng.uniform(0, W):.0f},{rng.uniform(60, 330):.0f} "
                     f"{rng.uniform(60, 160):.0f},{rng.uniform(16, 34):.0f} 0,360 " for _ in range(12))
    args += layer(clouds, blur=12, opacity=0.85)
    waves = []
    for _ in range(46):
        y = rng.uniform(440, 760)
        x = rng.uniform(-100, W)
        ln = rng.uniform(80, 260) * (0.5 + (y - 430) / 330)
        waves.append(f"stroke white stroke-opacity {rng.uniform(0.2, 0.55):.2f} stroke-width "
                     f"{1 + (y - 430) / 120:.1f} fill none path 'M {x:.0f},{y:.0f} q {ln / 2:.0f},-6 {ln:.0f},0' ")
    args += layer("".join(waves), blur=1.2)
    args += grain(rng.randrange(1 << 30), 0.15)
    return args


def paint_ink_hills(rng):
    """Hills in ink washes on rice paper, fading into mist."""
    args = vgrad([(0, "#f4f1e8"), (1, "#ebe6d8")])
    for base, amp, col, op, blur in ((330, 90, "#b9bec2", 0.5, 10), (420, 80, "#8f989e", 0.55, 6),
                                     (520, 70, "#5f6b72", 0.6, 3), (640, 50, "#39444b", 0.7, 2)):
        args += layer(hill(ridge(rng, base, amp, 6, 6), col, op), blur=blur)
        args += layer(f"fill #f4f1e8 rectangle 0,{base + 30} 1024,{base + 120}", blur=28, opacity=0.7)
    args += layer("fill #b03a2e circle 930,110 930,96 fill #f4f1e8 rectangle 924,100 936,120", blur=0.5,
                  opacity=0.75)
    args += grain(rng.randrange(1 << 30), 0.45, blur=0.8)
    return args


def paint_bamboo(rng):
    """Bamboo stems and leaves on the left, light green air elsewhere."""
    args = vgrad([(0, "#f1f8ee"), (1, "#dcefd6")])
    for depth, (col, op, blur) in enumerate((("#9cc98f", 0.5, 4), ("#5f9f57", 0.85, 0.8))):
        out = []
        for _ in range(4 - depth):
            x = rng.uniform(-20, 330)
            w = rng.uniform(12, 20) - depth * 3
            y = H + 10
            while y > -60:
                seg = rng.uniform(110, 170)
                out.append(f"fill {col} fill-opacity {op} roundrectangle {x - w / 2:.0f},{y - seg + 4:.0f} "
                           f"{x + w / 2:.0f},{y:.0f} {w / 3:.0f},{w / 3:.0f} ")
                y -= seg
            for _ in range(6):
                ly = rng.uniform(20, H - 100)
                for k in range(3):
                    ang = rng.choice([10, 25, 150, 165]) + k * 12
                    out.append(f"fill {col} fill-opacity {op} path '{leaf_path(x, ly, rng.uniform(70, 110), 9, ang)}' ")
        args += layer("".join(out), blur=blur)
    args += grain(rng.randrange(1 << 30), 0.2)
    return args


def paint_paper(rng):
    """Plain rice paper with long fibres and a faint warm border."""
    args = vgrad([(0, "#f8f2e4"), (1, "#f1e8d4")])
    fibres = "".join(f"stroke #c9b894 stroke-opacity {rng.uniform(0.15, 0.4):.2f} stroke-width "
                     f"{rng.uniform(0.6, 1.4):.1f} fill none path 'M {x:.0f},{y:.0f} q {rng.uniform(-30, 30):.0f},"
                     f"{rng.uniform(-30, 30):.0f} {rng.uniform(-70, 70):.0f},{rng.uniform(-70, 70):.0f}' "
                     for x, y in ((rng.uniform(0, W), rng.uniform(0, H)) for _ in range(380)))
    args += layer(fibres, blur=0.6)
    args += grain(rng.randrange(1 << 30), 0.5, blur=1.0)
    args += vignette("#d8c49a", 0.45)
    return args


def paint_silk(rng):
    """Rose silk: broad soft folds with a sheen running across them."""
    args = vgrad([(0, "#f6dde1"), (1, "#efc9cf")])
    folds = []
    for k in range(9):
        y0 = -200 + k * 130 + rng.uniform(-20, 20)
        amp = rng.uniform(40, 90)
        colour = "#ffffff" if k % 2 else "#d99aa6"
        folds.append(f"fill {colour} fill-opacity {rng.uniform(0.35, 0.55):.2f} path 'M -40,{y0:.0f} "
                     f"C 300,{y0 + amp:.0f} 700,{y0 - amp:.0f} 1064,{y0 + amp / 2:.0f} L 1064,{y0 + 60:.0f} "
                     f"C 700,{y0 + 60 - amp:.0f} 300,{y0 + 60 + amp:.0f} -40,{y0 + 60:.0f} Z' ")
    args += layer("".join(folds), blur=26)
    args += grain(rng.randrange(1 << 30), 0.2, blur=0.4, stretch="0x6+30")
    return args


def paint_linen(rng):
    """Undyed linen: a loose weave of warp and weft threads."""
    args = vgrad([(0, "#ece3d2"), (1, "#e2d6c0")])
    seed = rng.randrange(1 << 30)
    args += grain(seed, 0.9, blur=0, stretch="0x5+0")
    args += grain(seed + 1, 0.9, blur=0, stretch="0x5+90")
    slubs = "".join(f"stroke #b9a888 stroke-opacity 0.35 stroke-width 1.5 line {x:.0f},{y:.0f} "
                    f"{x + rng.uniform(20, 60):.0f},{y:.0f} "
                    for x, y in ((rng.uniform(0, W), rng.uniform(0, H)) for _ in range(120)))
    args += layer(slubs, blur=0.4)
    args += vignette("#b8a37c", 0.35)
    return args


def paint_sakura(rng):
    """Cherry blossom time: pink haze with blurred blossoms near and far."""
    args = vgrad([(0, "#fde7ee"), (1, "#f7d0dc")])
    far = "".join(f"fill {rng.choice(['#ffffff', '#f8b8cb', '#f4a3bb'])} fill-opacity {rng.uniform(0.3, 0.6):.2f} "
                  f"circle {x:.0f},{y:.0f} {x + rng.uniform(18, 60):.0f},{y:.0f} "
                  for x, y in ((rng.uniform(0, W), rng.uniform(0, H)) for _ in range(40)))
    args += layer(far, blur=16)
    near = []
    for _ in range(22):
        corner = rng.random() < 0.5
        x = rng.uniform(0, 260) if corner else rng.uniform(W - 260, W)
        y = rng.uniform(0, 230) if rng.random() < 0.5 else rng.uniform(H - 200, H)
        near.append(flower(x, y, rng.uniform(18, 30), rng.choice(["#fbd3de", "#f7b8ca", "#ffffff"]), "#e5738f",
                           rng.uniform(0, 72), opacity=0.95))
    args += layer("".join(near), blur=1.0)
    args += grain(rng.randrange(1 << 30), 0.15)
    return args


def paint_lavender(rng):
    """Lavender rows running to a low horizon under a lilac sky."""
    args = vgrad([(0, "#ddd7f0"), (0.5, "#f1ecf7"), (0.56, "#b9a5d6"), (1, "#7e62ad")])
    rows = []
    vx, vy = 512, 420
    for k in range(-14, 15):
        xb = 512 + k * 110
        rows.append(f"fill #6a4b9c fill-opacity 0.5 path 'M {vx - 2},{vy} L {xb - 30},{H + 10} "
                    f"L {xb + 30},{H + 10} L {vx + 2},{vy} Z' ")
    args += layer("".join(rows), blur=3)
    args += layer(hill(ridge(rng, 425, 14), "#a79cc8", 0.8), blur=3)
    args += layer("fill white fill-opacity 0.5 rectangle 0,400 1024,470", blur=20)
    args += grain(rng.randrange(1 << 30), 0.25)
    return args


def paint_clouds(rng):
    """High summer clouds drifting on a clear blue sky."""
    args = vgrad([(0, "#6fb0e4"), (1, "#d8ecf8")])
    for blur, n, op, size in ((24, 6, 0.55, 1.6), (10, 7, 0.8, 1.0), (4, 5, 0.92, 0.7)):
        cl = []
        for _ in range(n):
            x, y = rng.uniform(-60, W + 60), rng.uniform(90, H - 120)
            width = rng.uniform(120, 220) * size
            for k in range(7):
                cx = x - width / 2 + k * width / 6
                r = (22 + 26 * math.sin(math.pi * k / 6) + rng.uniform(0, 10)) * size
                cl.append("fill white " + dot(cx, y - r * 0.6, r))
            cl.append(f"fill white roundrectangle {x - width / 2 - 10:.0f},{y - 24 * size:.0f} "
                      f"{x + width / 2 + 10:.0f},{y + 8 * size:.0f} 20,20 ")
        args += layer("".join(cl), blur=blur, opacity=op)
    args += grain(rng.randrange(1 << 30), 0.1)
    return args


def paint_wheat(rng):
    """Ripe wheat fields rolling under a pale gold sky."""
    args = vgrad([(0, "#fdf3d8"), (0.55, "#fae7b8"), (1, "#f0cf86")])
    args += layer("fill #fffaf0 circle 220,200 220,130", blur=30)
    for base, amp, col in ((520, 30, "#ecc978"), (590, 32, "#e0b45e"), (680, 28, "#d39f45")):
        args += layer(hill(ridge(rng, base, amp), col), blur=3)
    ears = []
    for _ in range(140):
        x, y = rng.uniform(0, W), rng.uniform(650, H + 20)
        ln = rng.uniform(40, 90)
        lean = rng.uniform(-14, 14)
        ears.append(f"stroke #b8842f stroke-opacity 0.7 stroke-width 1.5 fill none line {x:.0f},{y:.0f} "
                    f"{x + lean:.0f},{y - ln:.0f} fill #c9953a fill-opacity 0.8 stroke none "
                    f"path '{leaf_path(x + lean, y - ln, 18, 4, -90 + lean)}' ")
    args += layer("".join(ears), blur=0.7)
    args += grain(rng.randrange(1 << 30), 0.2)
    return args


def paint_aurora(rng):
    """Northern lights in green and violet over a dark snowy land."""
    args = vgrad([(0, "#071a2b"), (0.7, "#0f2e44"), (1, "#1a3d54")])
    args += starfield(rng, 180, 560, 1.6)
    for colour, y0, op in (("#38e0a0", 250, 0.55), ("#7be3c8", 300, 0.45), ("#9a6bd8", 200, 0.35)):
        pts = ridge(rng, y0, 90, 3, 16)
        top = " ".join("L %.0f,%.0f" % (x, y - 120) for x, y in pts)
        bottom = " ".join("L %.0f,%.0f" % (x, y) for x, y in reversed(pts))
        args += layer(f"fill {colour} fill-opacity {op} path 'M {pts[0][0]:.0f},{pts[0][1]:.0f} {top} {bottom} Z'",
                      blur=30)
    args += layer(hill(ridge(rng, 640, 40), "#dfe9f0") + hill(ridge(rng, 690, 30), "#b8c8d4"), blur=2)
    args += grain(rng.randrange(1 << 30), 0.15)
    return args


# (id, name, painter, title, song, time, part colours as #RRGGBB)
SKINS = [
    ("meadow", "青青草原", paint_meadow, "#1e5e2a", "#2e7d32", "#33691e", "#1b4d22"),
    ("spring", "春意盎然", paint_spring, "#2e6b30", "#ad1457", "#33691e", "#3e5a2a"),
    ("lotus", "夏日荷塘", paint_lotus, "#1f5f5b", "#c2185b", "#2e7d32", "#19504c"),
    ("autumn", "秋叶静美", paint_autumn, "#7a3410", "#a0461b", "#6d4c1f", "#5d2e0c"),
    ("plum", "红梅傲雪", paint_plum, "#8e1b1b", "#b71c1c", "#37474f", "#3e2f2a"),
    ("dawn", "晨曦微露", paint_dawn, "#5a3d6e", "#8a4a62", "#4b3f72", "#3f335a"),
    ("sunset", "暮色金辉", paint_sunset, "#fff1c9", "#ffd88a", "#ffe0b2", "#fff8e6"),
    ("night", "星夜静谧", paint_night, "#fff6d5", "#bbd3ff", "#e3ecff", "#ffffff"),
    ("ocean", "碧海蓝天", paint_ocean, "#0d3c61", "#0b4f7c", "#12507a", "#0a2f4d"),
    ("inkhills", "远山如黛", paint_ink_hills, "#262c30", "#8e2b22", "#3d474d", "#1f2427"),
    ("bamboo", "竹影清风", paint_bamboo, "#255d28", "#3b7a34", "#2f5f2b", "#1d4620"),
    ("paper", "素笺留香", paint_paper, "#4a3a22", "#7a3b2e", "#5b4a30", "#3b2f1c"),
    ("silk", "锦缎流光", paint_silk, "#7b1f3a", "#9c2a4a", "#6d3b47", "#5a1a2e"),
    ("linen", "麻布素雅", paint_linen, "#4b3b26", "#6b4e2e", "#5a4a34", "#3a2d1c"),
    ("sakura", "樱花烂漫", paint_sakura, "#8a2446", "#b03a5b", "#7a3d52", "#5e1d35"),
    ("lavender", "薰衣草香", paint_lavender, "#43286e", "#6a3d9a", "#4b3b78", "#2f1d52"),
    ("clouds", "云卷云舒", paint_clouds, "#0f3f6b", "#1565a0", "#1a4f7a", "#0c2f50"),
    ("wheat", "麦浪金秋", paint_wheat, "#6b4208", "#8a5a12", "#6d5220", "#4f3006"),
    ("aurora", "极光幻彩", paint_aurora, "#c9fff0", "#a7f3d0", "#e0e7ff", "#ffffff"),
]


# ---------------------------------------------------------------------------------------------


def conf_ini(skin_id, name, colours):
    keys = ("TitleColor", "SongColor", "TimeColor", "PartColor")
    lines = ["[CONF]", f"ID={skin_id}", f"Name={name}"] + [f"{k}={colorref(c)}" for k, c in zip(keys, colours)]
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def skin_list_xml():
    lines = ['<?xml version="1.0" encoding="GBK"?>', "<DSKIN>"] + [f"  <skin>{s[0]}</skin>" for s in SKINS]
    return ("\r\n".join(lines + ["</DSKIN>"]) + "\r\n").encode("gbk")


def render(skin, index, folder, convert):
    skin_id, name, painter, *colours = skin
    rng = random.Random(f"{skin_id}-{index}")
    os.makedirs(folder, exist_ok=True)
    bk, small = os.path.join(folder, "bk.jpg"), os.path.join(folder, "small.jpg")
    cmd = [convert] + painter(rng) + ["-depth", "8", "-strip", "-sampling-factor", "2x2", "-quality", "88",
                                       "-type", "TrueColor", bk]
    subprocess.run(cmd, check=True)
    subprocess.run([convert, bk, "-resize", "95x60^", "-gravity", "center", "-extent", "95x60", "-strip",
                    "-quality", "92", "-type", "TrueColor", small], check=True)
    with open(os.path.join(folder, "conf.ini"), "wb") as f:
        f.write(conf_ini(skin_id, name, colours))


def pack(out_dir, zip_path):
    """The archive: every file under Dskin, folders first, in a fixed order and date."""
    tmp = zip_path + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        def add(name, data):
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.external_attr = (0o40755 << 16) | 0x10 if name.endswith("/") else 0o100644 << 16
            info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
            z.writestr(info, data)

        add("Dskin/", b"")
        with open(os.path.join(out_dir, "Dskin", "Dskin.xml"), "rb") as f:
            add("Dskin/Dskin.xml", f.read())
        for skin in SKINS:
            add(f"Dskin/{skin[0]}/", b"")
            for leaf in ("bk.jpg", "small.jpg", "conf.ini"):
                with open(os.path.join(out_dir, "Dskin", skin[0], leaf), "rb") as f:
                    add(f"Dskin/{skin[0]}/{leaf}", f.read())
    os.replace(tmp, zip_path)


def contact_sheet(out_dir, sheet, montage, font):
    """Every thumbnail at twice its size with its name below, six to a row."""
    args = [montage]
    if font:
        args += ["-font", font]
    for skin_id, name, *_ in SKINS:
        args += ["-label", name, os.path.join(out_dir, "Dskin", skin_id, "small.jpg")]
    args += ["-resize", "190x120", "-tile", "6x", "-geometry", "+10+8", "-pointsize", "18", "-background", "#f4f4f4",
             sheet]
    subprocess.run(args, check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--zip", required=True)
    ap.add_argument("--sheet")
    ap.add_argument("--convert", default="convert")
    ap.add_argument("--montage", default="montage")
    ap.add_argument("--font")
    a = ap.parse_args()

    base = os.path.join(a.out, "Dskin")
    os.makedirs(base, exist_ok=True)
    with open(os.path.join(base, "Dskin.xml"), "wb") as f:
        f.write(skin_list_xml())
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        jobs = [pool.submit(render, s, i, os.path.join(base, s[0]), a.convert) for i, s in enumerate(SKINS)]
        for j in jobs:
            j.result()
    pack(a.out, a.zip)
    if a.sheet:
        contact_sheet(a.out, a.sheet, a.montage, a.font)
    return 0


if __name__ == "__main__":
    sys.exit(main())
