#!/usr/bin/env python3
"""Writes the theme backdrops (assets/sprites/backgrounds/bg_*.txt).

Each backdrop is one 384 x 432 picture that repeats sideways. Levels stand on
the ground near the bottom of the scene, so the band the camera shows most
is rows 216 to 432 with the level's own ground over its lower part: the
picture keeps its detail in rows 220 to 350 and a calmer sky above for tall
levels. The night look is a second sprite, `bg_X_night`, made `like` the day
picture with other colours for the same letters: letters that are sky by day
become stars, the sun becomes the moon, dark glass becomes a lit window.
Rules that ask for a theme compare the day picture's name, which stays.

Run after changing a theme and commit the output; `--preview DIR` also writes
PNGs to look at.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.environ.get("PELKO_ART_OUT") or os.path.join(HERE, "..", "assets", "sprites", "backgrounds")
W, H = 384, 432


class Pic:
    def __init__(self, fill):
        self.px = [[fill] * W for _ in range(H)]

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= y < H:
            self.px[y][x % W] = c

    def get(self, x, y):
        x, y = int(x), int(y)
        return self.px[y][x % W] if 0 <= y < H else None

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c)

    def bands(self, rows):
        """Sky bands: [(first row, letter)], with a dithered row between."""
        for i, (y0, c) in enumerate(rows):
            y1 = rows[i + 1][0] if i + 1 < len(rows) else H
            for y in range(y0, y1):
                for x in range(W):
                    self.px[y][x] = c
            if i > 0:
                prev = rows[i - 1][1]
                for x in range(W):
                    if x % 2 == 0:
                        self.px[y0][x] = prev
                    if x % 4 == 1 and y0 + 1 < y1:
                        self.px[y0 + 1][x] = prev

    def ellipse(self, cx, cy, rx, ry, c, only=None):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x - cx) / max(rx, 0.5)) ** 2 + ((y - cy) / max(ry, 0.5)) ** 2 <= 1.0:
                    if only is None or self.get(x, y) in only:
                        self.set(x, y, c)

    def outline(self, inside, c, over):
        """A one-pixel line of `c` on pixels of `over` next to letters of `inside`."""
        marks = []
        for y in range(H):
            for x in range(W):
                if self.px[y][x] in over:
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        n = self.get(x + dx, y + dy)
                        if n is not None and n in inside:
                            marks.append((x, y))
                            break
        for x, y in marks:
            self.set(x, y, c)

    def ridge(self, f, fill, top=None, edge=None):
        """Fills below the curve y = f(x); `top` colours the first row."""
        for x in range(W):
            y0 = int(round(f(x)))
            for y in range(max(0, y0), H):
                self.set(x, y, fill)
            if top:
                self.set(x, y0, top)
            if edge:
                self.set(x, y0 - 1, edge)

    def text(self):
        return ["".join(r) for r in self.px]


def wave(x, parts):
    """A tiling curve: a sum of sines whose periods divide the width."""
    return sum(a * math.sin(2 * math.pi * (k * x / W) + p) for a, k, p in parts)


def scatter(rng, n, y0, y1):
    return [(rng.randrange(W), rng.randrange(y0, y1)) for _ in range(n)]


def stars(pic, rng, n, y0, y1, star_of):
    """Star letters: the sky's own colour by day (see the palettes)."""
    for x, y in scatter(rng, n, y0, y1):
        c = pic.get(x, y)
        if c in star_of:
            pic.set(x, y, star_of[c])


def cloud(pic, x, y, w, body="w", shade="c", under="e", sky=None):
    h = max(4, w // 4)
    for i in range(max(2, w // 10)):
        cx = x + i * w / max(2, w // 10) + w / 10
        pic.ellipse(cx, y - (h // 2 if i % 2 else h // 3), w / 6 + 2, h / 1.6, body, only=sky)
    pic.ellipse(x + w / 2, y, w / 2, h / 2, body, only=sky)
    for xx in range(x, x + w + 1):
        for yy in range(y, y + h):
            if pic.get(xx, yy) == body and pic.get(xx, yy + 1) != body:
                pic.set(xx, yy, under)
                if pic.get(xx, yy - 1) == body:
                    pic.set(xx, yy - 1, shade)


def high_clouds(pic, rng, n, sky, y0=30, y1=200):
    """Clouds for tall levels, whose camera climbs into the upper sky."""
    for _ in range(n):
        cloud(pic, rng.randrange(W), rng.randrange(y0, y1), 16 + rng.randrange(30), sky=sky)


def moon(pic, cx, cy, r, disc="M", dark="N"):
    pic.ellipse(cx, cy, r, r, disc)
    pic.ellipse(cx + r * 0.35, cy - r * 0.2, r * 0.28, r * 0.28, dark)
    pic.ellipse(cx - r * 0.3, cy + r * 0.35, r * 0.2, r * 0.2, dark)


def house(pic, x, base, w, h, wall, roof, glass, door=None):
    pic.rect(x, base - h, x + w, base, wall)
    for i in range(w // 2 + 2):
        pic.rect(x - 1 + i, base - h - i, x + w + 1 - i, base - h - i + 1, roof)
    for wx in range(x + 2, x + w - 3, 5):
        pic.rect(wx, base - h + 3, wx + 2, base - h + 6, glass)
    if door:
        pic.rect(x + w // 2 - 1, base - 4, x + w // 2 + 1, base, door)


def pine(pic, x, base, h, leaf, dark, snow=None, trunk="t"):
    pic.rect(x, base - 3, x + 2, base, trunk)
    for j in range(h):
        half = 1 + (j * 5) // (h + 1) + (j % 3 == 2)
        y = base - 3 - h + j
        for xx in range(x + 1 - half, x + 1 + half + 1):
            pic.set(xx, y, dark if xx > x + 1 else leaf)
        if snow and j % 3 == 0:
            pic.set(x + 1 - half + 1, y, snow)
            pic.set(x + 1, y, snow)


def round_tree(pic, x, base, r, leaf, dark, light, trunk="t"):
    pic.rect(x - 1, base - r, x + 2, base, trunk)
    pic.ellipse(x, base - r - r * 0.6, r, r * 0.9, leaf)
    pic.ellipse(x + r * 0.35, base - r - r * 0.4, r * 0.6, r * 0.6, dark)
    pic.ellipse(x - r * 0.35, base - r - r * 0.9, r * 0.45, r * 0.4, light)


def arch_window(pic, x, y, w, h, frame, glass):
    pic.rect(x - 1, y - 1, x + w + 1, y + h + 1, frame)
    pic.ellipse(x + w / 2 - 0.5, y, w / 2 + 1, w / 2 + 1, frame)
    pic.rect(x, y, x + w, y + h, glass)
    pic.ellipse(x + w / 2 - 0.5, y, w / 2, w / 2, glass)


# ------------------------------------------------------------------ themes
# Each theme: a function drawing the picture and a palette of
# letter -> (day colour, night colour); None for night means "night of day".

def night_of(hexc, cool=1.0):
    r, g, b = int(hexc[0:2], 16), int(hexc[2:4], 16), int(hexc[4:6], 16)
    lum = 0.3 * r + 0.59 * g + 0.11 * b
    r2 = r * 0.32 + lum * 0.05
    g2 = g * 0.36 + lum * 0.08
    b2 = b * 0.45 + lum * 0.18 + 28 * cool
    return "%02x%02x%02x" % tuple(max(0, min(255, int(v))) for v in (r2, g2, b2))


def theme_ground(rng):
    p = Pic("1")
    p.bands([(0, "1"), (150, "2"), (250, "3"), (300, "4")])
    stars(p, rng, 420, 0, 320, {"1": "a", "2": "b", "3": "d", "4": "f"})
    high_clouds(p, rng, 7, sky="1234abdf")
    moon(p, 318, 230, 9)
    for x, y, w in [(20, 236, 34), (96, 262, 22), (150, 228, 46), (236, 270, 28), (300, 214, 30),
                    (40, 170, 26), (210, 150, 38), (352, 282, 20)]:
        cloud(p, x, y, w, sky="1234abdf")
    # Far blue mountains, then two rows of hills, a village on the near one.
    p.ridge(lambda x: 300 + wave(x, [(14, 3, 0.3), (7, 7, 1.1), (3, 17, 2.0)]), "m", top="n")
    p.ridge(lambda x: 322 + wave(x, [(9, 2, 1.3), (5, 5, 0.2)]), "G", top="H")
    p.outline("G", "g", "mn")
    for x in (30, 44, 70, 250, 262, 330):
        b = int(round(322 + wave(x, [(9, 2, 1.3), (5, 5, 0.2)])))
        house(p, x, b + 2, 9, 6, "y", "r", "W")
    p.ridge(lambda x: 342 + wave(x, [(7, 4, 2.2), (4, 9, 0.7)]), "h", top="l")
    p.outline("h", "k", "GHgy")
    for x in range(0, W, 23):
        b = int(round(342 + wave(x + 8, [(7, 4, 2.2), (4, 9, 0.7)])))
        round_tree(p, x + rng.randrange(8), b + 4, 5 + rng.randrange(3), "G", "g", "H")
    for y in range(352, H, 6):
        for x in range(((y // 6) % 2) * 6, W, 12):
            if p.get(x, y) == "h":
                p.set(x, y, "G")
                p.set(x + 1, y - 1, "G")
    pal = {"1": ("5c94fc", "0e1438"), "2": ("7aacfc", "141c48"), "3": ("9cc4fc", "1c2858"),
           "4": ("c0dcfc", "26345f"),
           "a": ("5c94fc", "ffffff"), "b": ("7aacfc", "e8ecff"), "d": ("9cc4fc", "c8d4ff"),
           "f": ("c0dcfc", "9aaae0"),
           "M": ("7aacfc", "f6f0c8"), "N": ("7aacfc", "d6cea0"),
           "w": ("ffffff", "5a6690"), "c": ("d4e4f8", "48547c"), "e": ("a8c0e8", "343e64"),
           "m": ("8fb0e0", "1e2a52"), "n": ("b8d0f4", "2c3a66"),
           "G": ("2c9438", None), "H": ("70d050", None), "g": ("1e7a2a", None), "h": ("3aa83a", None),
           "l": ("b8f088", None), "k": ("10401a", "061410"), "t": ("6e4a2a", None),
           "y": ("f0e0b0", None), "r": ("c84a3a", None), "W": ("3a4a6a", "ffd860")}
    return p, pal


def theme_underground(rng):
    p = Pic("1")
    p.bands([(0, "1"), (200, "2"), (300, "3")])
    # Rock texture: blocks of stone with darker seams.
    for y in range(0, H, 12):
        off = rng.randrange(24)
        for x in range(off, W + off, 24 + rng.randrange(12)):
            for yy in range(y, y + 12):
                p.set(x, yy, "s")
            for xx in range(x, x + 24):
                p.set(xx, y, "s")
    # Pillars and stalactites hanging into the band the camera shows.
    for x in range(8, W, 41 + rng.randrange(9)):
        h = 18 + rng.randrange(40)
        for j in range(h):
            half = max(0, 4 - j * 4 // h)
            for xx in range(x - half, x + half + 1):
                p.set(xx, 216 + j, "d" if xx > x else "r")
    for x in range(20, W, 57 + rng.randrange(11)):
        h = 30 + rng.randrange(50)
        for j in range(h):
            half = max(0, ((h - j) * 5) // h)
            for xx in range(x - half, x + half + 1):
                p.set(xx, 352 - j, "d" if xx > x else "r")
    p.ridge(lambda x: 348 + wave(x, [(6, 3, 0.5), (4, 8, 1.5), (2, 19, 0.1)]), "d", top="r")
    p.outline("rd", "k", "123s")
    # Crystals: they glow, more at night.
    for x, y in scatter(rng, 26, 228, 340):
        if p.get(x, y) in "123s":
            for j in range(5):
                p.set(x, y - j, "C" if j < 3 else "c")
                if j < 3:
                    p.set(x + 1, y - j + 1, "c")
            p.set(x, y + 1, "k")
    pal = {"1": ("2a2438", "141022"), "2": ("342c44", "1a1630"), "3": ("40364e", "201a38"),
           "s": ("231e30", "0e0c1a"), "r": ("6a5a78", "3a3050"), "d": ("4a3e5a", "2a2240"),
           "k": ("14101e", "06040e"), "C": ("7ae8ff", "b8fcff"), "c": ("3aa0c8", "5ad8ff")}
    return p, pal


def theme_underwater(rng):
    p = Pic("1")
    p.bands([(0, "1"), (120, "2"), (230, "3"), (300, "4")])
    # Light rays slanting down from the surface.
    for x0 in range(10, W, 64 + rng.randrange(20)):
        for y in range(0, 330):
            for k in range(6):
                x = x0 + y // 3 + k
                if p.get(x, y) in "1234" and (y + k) % 3 != 0:
                    p.set(x, y, {"1": "5", "2": "6", "3": "7", "4": "8"}[p.get(x, y)])
    p.ridge(lambda x: 318 + wave(x, [(10, 2, 0.4), (6, 6, 2.0)]), "r", top="R")
    for x in range(0, W, 9):
        base = int(round(322 + wave(x, [(10, 2, 0.4), (6, 6, 2.0)])))
        h = 16 + rng.randrange(42)
        for j in range(h):
            xx = x + int(round(2 * math.sin((j + x) / 5)))
            p.set(xx, base - j, "g" if j % 4 else "G")
            p.set(xx + 1, base - j, "G")
    p.ridge(lambda x: 346 + wave(x, [(5, 4, 1.0), (3, 11, 0.3)]), "s", top="S")
    p.outline("rRsS", "k", "12345678")
    for x, y in scatter(rng, 60, 200, 340):
        if p.get(x, y) in "12345678":
            p.set(x, y, "b")
            p.set(x + 1, y - 1, "B")
    # Fish and glowing jellyfish.
    for x, y in scatter(rng, 9, 236, 300):
        p.ellipse(x, y, 4, 2, "f")
        p.set(x - 5, y - 1, "f")
        p.set(x - 5, y + 1, "f")
        p.set(x + 2, y, "k")
    for x, y in scatter(rng, 6, 226, 290):
        p.ellipse(x, y, 4, 3, "J")
        for t in range(4):
            p.set(x - 2 + t * 1, y + 3 + t % 2, "j")
            p.set(x - 2 + t * 1, y + 5, "j")
    pal = {"1": ("1a6ab0", "061a3a"), "2": ("2a80c4", "0a2448"), "3": ("3a94d0", "0e2c54"),
           "4": ("4aa4d8", "12345e"), "5": ("3a86c8", "0a2244"), "6": ("4a9cd8", "0e2c54"),
           "7": ("5aaee0", "123460"), "8": ("68bae4", "163c68"),
           "r": ("2a6a7a", None), "R": ("4a8a90", None), "s": ("c8b070", None), "S": ("e8d090", None),
           "g": ("2aa060", None), "G": ("1a7a48", None), "k": ("0a2a3a", "020a14"),
           "b": ("a8e0ff", "6090c0"), "B": ("e0f4ff", "90b8e0"), "f": ("f09040", "704830"),
           "J": ("c088c8", "ffd8ff"), "j": ("a070b0", "ff90ff")}
    return p, pal


def theme_castle(rng):
    p = Pic("1")
    # Stone courses: bricks of varied length, a darker upper hall.
    p.bands([(0, "1"), (216, "2")])
    for y in range(0, H, 8):
        x = -(y // 8 % 2) * 7
        while x < W:
            L = 12 + rng.randrange(10)
            for xx in range(x, x + L):
                p.set(xx, y, "s")
            for yy in range(y, y + 8):
                p.set(x, yy, "s")
            if rng.random() < 0.25:
                p.rect(x + 2, y + 2, x + L - 2, y + 6, "3" if y >= 216 else "4")
            x += L
    # Arches at uneven spacing with windows (night sky seen through them).
    xs = [12, 70, 102, 180, 214, 290, 350]
    for i, x in enumerate(xs):
        wide = 14 if i % 3 == 0 else 10
        arch_window(p, x, 246, wide, 40, "f", "g")
        for yy in range(246, 286):
            for xx in range(x, x + wide):
                if p.get(xx, yy) == "g" and (xx + yy) % 7 == 0 and rng.random() < 0.4:
                    p.set(xx, yy, "z")
        p.rect(x + wide // 2, 236, x + wide // 2 + 1, 286, "f")
        p.rect(x - 1, 266, x + wide + 1, 267, "f")
    # Banners and torches between the windows.
    for x in (44, 150, 262, 326):
        p.rect(x, 232, x + 10, 262, "b")
        p.rect(x, 232, x + 10, 234, "y")
        for j in range(4):
            p.set(x + j, 262 + j, "b")
            p.set(x + 9 - j, 262 + j, "b")
        p.rect(x + 4, 242, x + 6, 252, "y")
    for x in (30, 132, 196, 240, 312, 370):
        p.rect(x, 298, x + 2, 312, "t")
        p.ellipse(x + 0.5, 294, 2, 3, "F")
        p.set(x, 293, "Y")
        p.set(x + 1, 292, "Y")
    # Pillars with their caps.
    for x in (0, 128, 256):
        p.rect(x + 56, 216, x + 64, H, "p")
        p.rect(x + 63, 216, x + 64, H, "q")
        p.rect(x + 54, 220, x + 66, 224, "P")
    p.outline("pPfb", "k", "1234s")
    pal = {"1": ("5a5a6e", "2a2a40"), "2": ("6e6e82", "343450"), "3": ("62627a", "2e2e48"),
           "4": ("525266", "26263a"), "s": ("3e3e50", "1a1a2c"), "f": ("2e2e3e", "141420"),
           "g": ("8cc0f0", "10163a"), "z": ("8cc0f0", "fff8d0"), "b": ("a8283a", "601828"),
           "y": ("e8b830", "a08020"), "t": ("5a3a22", "3a2414"), "F": ("f08020", "ffa030"),
           "Y": ("ffe060", "fff0a0"), "p": ("7a7a90", "3e3e58"), "P": ("8e8ea4", "4a4a66"),
           "q": ("5a5a6e", "2a2a40"), "k": ("1e1e2a", "0a0a12")}
    return p, pal


def theme_ghost_house(rng):
    p = Pic("1")
    # Planks of varied width, wallpaper in the upper half.
    x = 0
    while x < W:
        w = 9 + rng.randrange(8)
        for y in range(0, H):
            p.set(x, y, "d")
        for y in range(rng.randrange(40), H, 30 + rng.randrange(40)):
            p.set(x + 1 + rng.randrange(w - 2), y, "n")
        x += w
    for y in range(0, 214):
        for xx in range(W):
            c = "3" if ((xx // 8 + y // 8) % 2) else "4"
            if (xx % 8 == 4 and y % 8 == 4):
                c = "5"
            p.set(xx, y, c)
    p.rect(0, 214, W, 218, "t")
    p.rect(0, 218, W, 219, "k")
    # Windows at uneven places, the moon in one, lightning-cracked glass.
    for x, w in [(24, 26), (118, 20), (206, 30), (300, 22)]:
        p.rect(x - 2, 234, x + w + 2, 282, "f")
        p.rect(x, 236, x + w, 280, "g")
        for yy in range(236, 280):
            for xx in range(x, x + w):
                if rng.random() < 0.05:
                    p.set(xx, yy, "z")
        p.rect(x + w // 2, 236, x + w // 2 + 1, 280, "f")
        p.rect(x, 257, x + w, 258, "f")
        p.rect(x - 4, 280, x + w + 4, 284, "t")
    moon(p, 221, 248, 6)
    # Portraits, a clock, candles on shelves.
    for x, y in [(76, 240), (168, 250), (262, 236), (352, 246)]:
        p.rect(x - 1, y - 1, x + 15, y + 19, "y")
        p.rect(x + 1, y + 1, x + 13, y + 17, "e")
        p.ellipse(x + 7, y + 8, 3, 4, "h")
        p.set(x + 6, y + 7, "E")
        p.set(x + 8, y + 7, "E")
    for x in (60, 100, 190, 246, 286, 340):
        p.rect(x, 310, x + 2, 318, "c")
        p.set(x, 308, "F")
        p.set(x + 1, 307, "Y")
        p.rect(x - 3, 318, x + 5, 320, "t")
    # Cobwebs in the corners of the windows.
    for x in (24, 118, 206, 300):
        for j in range(7):
            p.set(x + j, 236 + j // 2, "w")
            p.set(x + j // 2, 236 + j, "w")
    p.outline("fty", "k", "d34n5")
    pal = {"1": ("3a2a4e", "1c1430"), "d": ("2a1c3a", "120a1e"), "n": ("1e1430", "0a0614"),
           "3": ("4a3460", "241838"), "4": ("543c6c", "2a1c40"), "5": ("6a4e84", "3a2858"),
           "t": ("5a3a2a", "2e1c16"), "k": ("140c1e", "06020c"), "f": ("3a2818", "1e140c"),
           "g": ("2a3a6a", "0c1230"), "z": ("2a3a6a", "e0e8ff"), "M": ("2a3a6a", "f0ecc0"),
           "N": ("2a3a6a", "c8c098"), "y": ("c09a40", "6a5420"), "e": ("3a2a30", "1a1018"),
           "h": ("6a5a70", "8a80a8"), "E": ("ff4040", "ff3030"), "c": ("e8e0d0", "c8c0b0"),
           "F": ("ff9a30", "ffb040"), "Y": ("ffe080", "fff0b0"), "w": ("8a7aa0", "6a5a88")}
    return p, pal


def theme_airship(rng):
    p = Pic("1")
    p.bands([(0, "1"), (160, "2"), (250, "3"), (310, "4")])
    stars(p, rng, 400, 0, 330, {"1": "a", "2": "b", "3": "d", "4": "f"})
    high_clouds(p, rng, 7, sky="1234abdf")
    for x, y, w in [(10, 300, 60), (90, 320, 80), (200, 306, 70), (300, 318, 90), (150, 200, 40),
                    (330, 180, 30)]:
        cloud(p, x, y, w, sky="1234abdf")
    # Distant airships: hulls, a balloon, portholes, propellers.
    for x, y, s in [(40, 246, 1.0), (180, 268, 0.7), (290, 232, 1.2)]:
        L = int(44 * s)
        p.ellipse(x + L / 2, y - 12 * s, L / 2.2, 9 * s, "v")
        p.ellipse(x + L / 2, y - 14 * s, L / 2.6, 4 * s, "V")
        for yy in range(int(y - 4 * s), int(y + 6 * s)):
            inset = max(0, int((yy - y) * 1.5))
            p.rect(x + inset, yy, x + L - inset, yy + 1, "h")
        p.rect(x, int(y - 4 * s), x + L, int(y - 3 * s), "H")
        for px_ in range(x + 5, x + L - 5, 7):
            p.rect(px_, int(y), px_ + 2, int(y) + 2, "W")
        p.rect(x + L, int(y - 2 * s), x + L + 2, int(y + 3 * s), "k")
        for j in range(int(3 * s) + 1):
            p.set(x + L / 2 - 6, int(y - 4 * s) - j, "k")
            p.set(x + L / 2 + 6, int(y - 4 * s) - j, "k")
    p.outline("hHvV", "k", "1234abdfwce")
    pal = {"1": ("e88a5a", "141230"), "2": ("f0a470", "1c1a40"), "3": ("f6c08a", "26244e"),
           "4": ("fad8a8", "302e5a"), "a": ("e88a5a", "ffffff"), "b": ("f0a470", "e8ecff"),
           "d": ("f6c08a", "c8d0ff"), "f": ("fad8a8", "a0a8e0"),
           "w": ("fff0e0", "4a4a78"), "c": ("f8d8c0", "3e3e68"), "e": ("e0b098", "302f58"),
           "h": ("6a4630", "2a1c18"), "H": ("8a6040", "3a2a20"), "v": ("b04838", "4a2028"),
           "V": ("d06a50", "6a3038"), "W": ("3a3040", "ffd060"), "k": ("2a1a1a", "0a0608")}
    return p, pal


def theme_sky(rng):
    p = Pic("1")
    p.bands([(0, "1"), (110, "2"), (200, "3"), (260, "4")])
    stars(p, rng, 500, 0, 300, {"1": "a", "2": "b", "3": "d", "4": "f"})
    high_clouds(p, rng, 7, sky="1234abdf")
    moon(p, 96, 236, 10)
    for x, y, w in [(150, 230, 40), (250, 250, 30), (20, 264, 26), (320, 226, 36), (200, 150, 30),
                    (60, 120, 24)]:
        cloud(p, x, y, w, sky="1234abdf")
    # Floating islands with grass tops and hanging roots.
    for x, y, w in [(40, 296, 40), (210, 280, 56), (330, 300, 30)]:
        for j in range(14):
            half = w // 2 - j * w // 30
            p.rect(x + w // 2 - half, y + j, x + w // 2 + half, y + j + 1, "r" if j > 2 else "G")
        p.rect(x + 2, y - 1, x + w - 2, y, "H")
        for k in range(x + 6, x + w - 6, 6):
            for j in range(6):
                p.set(k + (j % 2), y + 14 + j, "t")
        round_tree(p, x + w // 2, y, 5, "G", "g", "H")
    # The sea of clouds below.
    p.ridge(lambda x: 330 + wave(x, [(4, 6, 0.2), (3, 13, 1.2), (2, 29, 0.4)]), "w", top="w")
    for y in range(340, H, 9):
        for x in range(W):
            if math.sin(x / 7 + y) > 0.7:
                p.set(x, y, "c")
    p.outline("rGH", "k", "1234abdfwce")
    pal = {"1": ("4a8cf0", "0a1030"), "2": ("6aa4f6", "10183e"), "3": ("8cbcf8", "18224c"),
           "4": ("b0d4fa", "22305c"), "a": ("4a8cf0", "ffffff"), "b": ("6aa4f6", "e8ecff"),
           "d": ("8cbcf8", "c8d4ff"), "f": ("b0d4fa", "9aaae0"),
           "M": ("8cbcf8", "f6f0c8"), "N": ("8cbcf8", "d6cea0"),
           "w": ("ffffff", "4a5688"), "c": ("dceaf8", "3a4678"), "e": ("b8cce8", "2e3a66"),
           "r": ("8a6a4a", None), "G": ("3aa83a", None), "g": ("1e7a2a", None), "H": ("70d050", None),
           "t": ("6a4a2a", None), "k": ("203020", "080c10")}
    return p, pal


def theme_forest(rng):
    p = Pic("1")
    p.bands([(0, "1"), (180, "2"), (260, "3")])
    stars(p, rng, 300, 0, 280, {"1": "a", "2": "b", "3": "d"})
    moon(p, 200, 232, 8)
    # Three layers of trees, paler with distance.
    for layer, (base, letters, step) in enumerate([(300, ("u", "u", "u"), 13), (322, ("m", "n", "m"), 17),
                                                   (346, ("G", "g", "H"), 21)]):
        for x in range(rng.randrange(step), W + step, step):
            h = 18 + rng.randrange(22) + layer * 6
            if layer == 0:
                pine(p, x, base, h, "u", "u", trunk="u")
            elif layer == 1:
                pine(p, x, base, h, letters[0], letters[1], trunk="q")
            else:
                round_tree(p, x, base, 7 + rng.randrange(4), "G", "g", "H")
        p.ridge(lambda xx, base=base: base, letters[0])
    for x in range(0, W, 21):
        p.rect(x + 8, 330, x + 11, 350, "t")
    p.outline("Ggt", "k", "123abdumnq")
    # Fireflies: leaf highlights by day, lights at night.
    for x, y in scatter(rng, 90, 280, 350):
        if p.get(x, y) in "Ggmn":
            p.set(x, y, "L")
    pal = {"1": ("8ad0f0", "0a1428"), "2": ("a8e0f0", "101c34"), "3": ("c8ecf0", "182840"),
           "a": ("8ad0f0", "ffffff"), "b": ("a8e0f0", "e0e8ff"), "d": ("c8ecf0", "b8c4e8"),
           "M": ("a8e0f0", "f6f0c8"), "N": ("a8e0f0", "d6cea0"),
           "u": ("9ccaa8", "1a3040"), "m": ("5aa070", "143028"), "n": ("3a8050", "0e2420"),
           "q": ("4a6a40", "10201a"),
           "G": ("2c8a3a", "0e3020"), "g": ("1a6a2a", "08241a"), "H": ("5ac060", "1a4a30"),
           "t": ("6a4a2a", "2a1c14"), "k": ("0e301a", "040c08"), "L": ("5ac060", "f0ff90")}
    return p, pal


def theme_snow(rng):
    p = Pic("1")
    p.bands([(0, "1"), (170, "2"), (250, "3"), (300, "4")])
    stars(p, rng, 380, 0, 300, {"1": "a", "2": "b", "3": "d", "4": "f"})
    # An aurora band, faint by day (sky colours) and green at night.
    for x in range(W):
        y = int(228 + 10 * math.sin(2 * math.pi * 3 * x / W) + 4 * math.sin(2 * math.pi * 7 * x / W))
        for j in range(8):
            c = p.get(x, y + j)
            if c in "23":
                p.set(x, y + j, {"2": "AE", "3": "BF"}[c][0 if j < 5 else 1])
    # Snowy mountains with their caps.
    peaks = [(40, 250), (120, 236), (200, 262), (280, 240), (350, 256)]
    for cx, top in peaks:
        for y in range(top, 330):
            half = (y - top) * 1.3
            for x in range(int(cx - half), int(cx + half) + 1):
                c = "m" if x < cx else "n"
                if y < top + 12 + (x * 7 % 5):
                    c = "w" if x < cx else "c"
                p.set(x, y, c)
    p.ridge(lambda x: 330 + wave(x, [(5, 3, 0.4), (3, 8, 2.4)]), "w", top="w")
    p.outline("mnwc", "k", "1234abdfAB")
    for x in range(4, W, 17):
        base = int(round(346 + wave(x, [(5, 3, 0.4), (3, 8, 2.4)])))
        pine(p, x + rng.randrange(6), base, 14 + rng.randrange(12), "G", "g", snow="w")
    for x in (60, 250):
        house(p, x, 342, 14, 9, "t", "w", "W", door="k")
    for x, y in scatter(rng, 220, 200, 360):
        if p.get(x, y) in "1234abdf":
            p.set(x, y, "s")
    pal = {"1": ("8cb4e0", "0a1026"), "2": ("a4c6ea", "101834"), "3": ("bcd8f2", "162442"),
           "4": ("d4e8f8", "1e2e50"), "a": ("8cb4e0", "ffffff"), "b": ("a4c6ea", "e8f0ff"),
           "d": ("bcd8f2", "c8d4ff"), "f": ("d4e8f8", "a0b0e0"),
           "A": ("a4c6ea", "40e8a0"), "B": ("bcd8f2", "40e8a0"), "E": ("a4c6ea", "2a9a78"),
           "F": ("bcd8f2", "2a9a78"),
           "m": ("8a9ab8", "2a3450"), "n": ("6a7a98", "1e2640"), "w": ("ffffff", "a8b8e0"),
           "c": ("d8e4f0", "8898c8"), "k": ("2a3a5a", "080c1c"), "G": ("2a7a5a", "0e2a28"),
           "g": ("1a5a44", "08201e"), "t": ("8a5a3a", "3a2418"), "W": ("4a5a7a", "ffd060"),
           "s": ("ffffff", "e0e8ff")}
    return p, pal


def theme_desert(rng):
    p = Pic("1")
    p.bands([(0, "1"), (150, "2"), (240, "3"), (300, "4")])
    stars(p, rng, 420, 0, 320, {"1": "a", "2": "b", "3": "d", "4": "f"})
    high_clouds(p, rng, 7, sky="1234abdf")
    # The sun by day is the moon by night.
    p.ellipse(300, 240, 13, 13, "M")
    p.ellipse(300, 240, 10, 10, "O")
    p.ellipse(304, 236, 3, 3, "N")
    for x, y, w in [(30, 232, 30), (140, 256, 22), (220, 222, 18)]:
        cloud(p, x, y, w, sky="1234abdf")
    # Pyramids of different sizes, far dunes, a walled town with windows.
    for cx, top, base in [(70, 262, 318), (118, 286, 318), (250, 270, 322)]:
        for y in range(top, base):
            half = (y - top)
            for x in range(cx - half, cx + half + 1):
                p.set(x, y, "p" if x < cx else "P")
    p.ridge(lambda x: 314 + wave(x, [(8, 2, 0.8), (5, 5, 2.1)]), "q", top="Q")
    for x0 in (168, 176, 186, 196, 330, 340):
        b = int(round(314 + wave(x0, [(8, 2, 0.8), (5, 5, 2.1)])))
        h = 10 + (x0 * 3) % 9
        p.rect(x0, b - h, x0 + 8, b + 2, "u")
        p.rect(x0 + 2, b - h + 3, x0 + 4, b - h + 6, "W")
        if x0 % 2 == 0:
            p.ellipse(x0 + 4, b - h, 4, 3, "U")
    p.ridge(lambda x: 336 + wave(x, [(6, 3, 0.1), (4, 7, 1.7)]), "s", top="S")
    p.outline("pPqQuU", "k", "1234abdfwceMON")
    for x in range(10, W, 53):
        b = int(round(336 + wave(x, [(6, 3, 0.1), (4, 7, 1.7)])))
        p.rect(x, b - 14, x + 3, b + 1, "g")
        p.rect(x - 4, b - 9, x - 1, b - 7, "g")
        p.rect(x - 4, b - 12, x - 3, b - 7, "g")
        p.rect(x + 3, b - 7, x + 6, b - 5, "g")
        p.rect(x + 5, b - 10, x + 6, b - 5, "g")
    for y in range(344, H, 5):
        for x in range((y * 7) % 11, W, 11):
            if p.get(x, y) == "s":
                p.set(x, y, "S")
    pal = {"1": ("f0a860", "0e1030"), "2": ("f4b870", "16163c"), "3": ("f8c888", "201e48"),
           "4": ("fad8a0", "2a2852"), "a": ("f0a860", "ffffff"), "b": ("f4b870", "e8ecff"),
           "d": ("f8c888", "c8d0ff"), "f": ("fad8a0", "a8b0e0"),
           "M": ("fff0a0", "e8e4c0"), "O": ("ffe060", "f8f4d8"), "N": ("ffe060", "c8c4a0"),
           "w": ("fff4e0", "4a4a70"), "c": ("fbe4c8", "3e3e64"), "e": ("eec8a0", "302f58"),
           "p": ("e0b060", "4a3a40"), "P": ("b88840", "342838"), "q": ("d8a858", "3a3040"),
           "Q": ("e8c070", "4a3e4a"), "s": ("f0c878", "5a4a48"), "S": ("d8a858", "463a40"),
           "u": ("c89060", "3a2c30"), "U": ("e0b080", "4a3a3a"), "W": ("5a3a2a", "ffd060"),
           "g": ("3a9a4a", "1a3a2a"), "k": ("5a3a20", "100c14")}
    return p, pal


THEMES = {
    "bg_ground": (theme_ground, "ground theme: a rolling countryside with a village, mountains and clouds"),
    "bg_underground": (theme_underground, "underground theme: a cave of stone with pillars and glowing crystals"),
    "bg_underwater": (theme_underwater, "underwater theme: light rays, kelp, fish and jellyfish over the sea bed"),
    "bg_castle": (theme_castle, "castle theme: a stone hall with arched windows, banners, torches and pillars"),
    "bg_ghost_house": (theme_ghost_house, "ghost house theme: planks and wallpaper, windows on the moon, portraits, candles"),
    "bg_airship": (theme_airship, "airship theme: an evening sky with distant airships among the clouds"),
    "bg_sky": (theme_sky, "sky theme: floating islands over a sea of clouds"),
    "bg_forest": (theme_forest, "forest theme: three layers of trees under a light sky"),
    "bg_snow": (theme_snow, "snow theme: snowy peaks, pines and cabins; an aurora at night"),
    "bg_desert": (theme_desert, "desert theme: pyramids, a walled town, dunes and cacti under the sun"),
}


def write(name, pic, pal, about):
    lines = [f"# {about}.",
             "# Made by scripts/make_backdrops.py; the night picture has the same letters in other colours.",
             f"sprite {name} {W} {H}"]
    used = sorted({c for row in pic.px for c in row})
    for c in used:
        lines.append(f"{c} {pal[c][0]}")
    lines.append("frame")
    lines.extend(pic.text())
    lines.append("end")
    lines.append("")
    lines.append(f"sprite {name}_night {W} {H} like {name}")
    for c in used:
        day, night = pal[c]
        lines.append(f"{c} {night or night_of(day)}")
    lines.append("end")
    with open(os.path.join(OUT, name + ".txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return used


def preview(dirname, name, pic, pal):
    sys.path.insert(0, HERE)
    import pngio
    for night in (0, 1):
        rows = []
        for r in pic.px:
            row = []
            for c in r:
                hx = pal[c][night] or night_of(pal[c][0]) if night else pal[c][0]
                row.append((int(hx[0:2], 16), int(hx[2:4], 16), int(hx[4:6], 16)))
            rows.append(row)
        pngio.write(os.path.join(dirname, f"{name}{'_night' if night else ''}.png"), W, H, rows)


def main():
    prev = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--preview" else None
    for name, (fn, about) in THEMES.items():
        rng = random.Random(name)
        pic, pal = fn(rng)
        write(name, pic, pal, about)
        if prev:
            preview(prev, name, pic, pal)


if __name__ == "__main__":
    main()
