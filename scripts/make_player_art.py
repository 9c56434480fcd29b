#!/usr/bin/env python3
"""Writes the player art of the four characters (assets/sprites/player/*.txt).

Each character is put together from hand-drawn heads and a shared rig: legs
and arms are short thick strokes between joints, the core (head, torso, hips)
is one piece, and every piece gets the dark one-pixel outline, drawn over the
pieces behind it so that limbs stay readable in front of the body. The poses
are tables of joints below; run this script after changing them and commit
its output. `--preview FILE.png` also writes an enlarged sheet to look at.

Strips: CHAR_FORM_POSE (pelko_small_walk, dorvan_fire_jump, ...) for the
newer look (appearance 2) and CHAR_FORM_POSE_v1 for the style-one look
(appearance 1). The idle strip (breathing) is drawn while the player stands.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.environ.get("PELKO_ART_OUT") or os.path.join(HERE, "..", "assets", "sprites", "player")

W, H = 16, 32

# ---------------------------------------------------------------- characters
# Heads are drawn facing right, fill only (the outline comes from the rig).
# Letters: h/H/g hair (base, light, dark), q/Q hat, r/R band or bow, s/S skin,
# k eye. `top` is the row of the first line at rest.

HEADS = {
    "pelko": {
        "small": (17, [
            "......hhhhh.....",
            "....hhHHHhhh....",
            "...hhhhhhhhhh...",
            "...hhhsssksss...",
            "...hhssssksss...",
            "....hSsssssS....",
            ".....SSsssS.....",
        ]),
        "big": (5, [
            ".....hhhhhh.....",
            "...hhHHHHhhh....",
            "..hhhHhhhhhhh...",
            "..hhhhhhhhhhhh..",
            "..hhhhssssksss..",
            "..hhhsssssksss..",
            "..ghhssssssssss.",
            "...ghSsssssSS...",
            "....SSssssS.....",
        ]),
    },
    "dorvan": {
        "small": (16, [
            "......qqqqq.....",
            "....qqQQqqqq....",
            "...qqqqqqqqqq...",
            "...rrrrrrrrrrrr.",
            "...ggsssksss....",
            "...gsssskssS....",
            "....gSsssssS....",
            ".....SSsssS.....",
        ]),
        "big": (4, [
            ".....qqqqqq.....",
            "...qqQQQqqqqq...",
            "..qqQqqqqqqqqq..",
            "..qqqqqqqqqqqq..",
            "..rrrrrrrrrrrrrr",
            "..ggsssssksss...",
            "..ggsssssksss...",
            "..gssssssssssss.",
            "...gSsssssSS....",
            "....SSssssS.....",
        ]),
    },
    "quillo": {
        "small": (14, [
            "...h.....h......",
            "...hh...hh..h...",
            "...hhh.hhh.hh...",
            "...hhhhhhhhhh...",
            "..hhHHHhhhhhhh..",
            "..hhhhhhhhhhhh..",
            "...hhhsssksss...",
            "...hhssssksss...",
            "....hSsssssS....",
            ".....SSsssS.....",
        ]),
        "big": (2, [
            "..h......h......",
            "..hh....hh...h..",
            "..hhh..hhh..hh..",
            "...hhhhhhhhhhh..",
            "..hhHHHHhhhhhh..",
            "..hhhHhhhhhhhhh.",
            "..hhhhhhhhhhhh..",
            "..hhhhssssksss..",
            "..hhhsssssksss..",
            "..ghhssssssssss.",
            "...ghSsssssSS...",
            "....SSssssS.....",
        ]),
    },
    "quilloette": {
        "small": (15, [
            "...rr.rr........",
            "...rRrRrhhh.....",
            "....rrhhhhhh....",
            "..hhhhhHHhhhh...",
            "..hhhhhhhhhhhh..",
            "..hhhhsssksss...",
            "..hhhssssksss...",
            "..hhhhSsssssS...",
            "..hhh..SsssS....",
            "..hh............",
        ]),
        "big": (3, [
            "..rr..rr........",
            "..rRrrRr.hh.....",
            "...rrhrhhhhhh...",
            "..hhhhhHHHhhhh..",
            ".hhhhHhhhhhhhhh.",
            ".hhhhhhhhhhhhhh.",
            ".hhhhhssssksss..",
            ".hhhhsssssksss..",
            ".hhhhsssssssssss",
            ".hhhhhSsssssSS..",
            ".hhhh..SsssS....",
            ".hhh............",
            ".hh.............",
        ]),
    },
}

# Colours: skin and outline are shared; each character has hair, hat, band,
# shirt (t L T), trousers (p P) and boots (b B).
SKIN = {"s": "f4c89e", "S": "cf9471", "k": "1b1b2f", "w": "ffffff"}
CHARS = {
    "pelko": {"h": "6e3f22", "H": "a0643a", "g": "4a2814", "t": "3f9e4f", "L": "76c978",
              "T": "276b35", "p": "3b5bb5", "P": "263a7c", "b": "8a4b2a", "B": "55301a"},
    "dorvan": {"h": "3a2418", "H": "5a3a26", "g": "2a180e", "q": "2c2c3c", "Q": "4a4a62",
               "r": "d83a3a", "R": "8a1c2c", "t": "d86a2a", "L": "f29a52", "T": "98421a",
               "p": "3a3a4c", "P": "24242e", "b": "1f1f28", "B": "101016"},
    "quillo": {"h": "e8b020", "H": "ffe070", "g": "b07a10", "t": "3a64c8", "L": "6a94ee",
               "T": "243e86", "p": "ece4d2", "P": "b8ae98", "b": "c03030", "B": "7a1a22"},
    "quilloette": {"h": "ff80c0", "H": "ffb8dc", "g": "b04880", "r": "d83a3a", "R": "8a1c2c",
                   "t": "34b4a0", "L": "7ee0cc", "T": "1f7a6c", "p": "f4f0f8", "P": "c0b8d0",
                   "b": "c03050", "B": "7a1a36"},
}
DRESS = {"quilloette"}  # a skirt instead of trousers at the hips

# Forms change the outfit and add a piece: fire a scarf and gloves, cap a cape.
FORM_COLOURS = {
    "fire": {"t": "f2f0ea", "L": "ffffff", "T": "c4c0cf", "p": "d8443a", "P": "982621",
             "c": "f6a020", "C": "ffd24a", "d": "c0601a", "G": "ffffff", "F": "c4c0cf"},
    "cap": {"t": "8a58c8", "L": "b487e6", "T": "5c3890", "p": "3b3f58", "P": "25283a",
            "c": "e8b020", "C": "ffe070", "d": "a06a10"},
}
# Style one: an older, flatter look with no highlights and a warm outline.
def style_one(pal):
    p = dict(pal)
    for light, base in (("H", "h"), ("L", "t"), ("Q", "q"), ("C", "c")):
        if base in p:
            p[light] = p[base]
    p["k"] = "2a1a14"
    p["t"], p["p"] = pal.get("p", p["t"]), pal.get("t", p["p"])
    p["T"], p["P"] = pal.get("P", p["T"]), pal.get("T", p["P"])
    p["L"] = p["t"]
    return p


# ---------------------------------------------------------------------- rig
class Canvas:
    def __init__(self):
        self.px = {}  # (x, y) -> (letter, owner)

    def put(self, part, owner, over):
        """Outline then fill one piece; the outline covers owners in `over`."""
        cells = part
        for (x, y) in cells:
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if (nx, ny) in cells or not (0 <= nx < W and 0 <= ny < H):
                    continue
                cur = self.px.get((nx, ny))
                if cur is None or cur[1] in over:
                    self.px[(nx, ny)] = ("k", owner + "_ring")
        for (x, y), c in cells.items():
            if 0 <= x < W and 0 <= y < H:
                self.px[(x, y)] = (c, owner)

    def rows(self):
        return ["".join(self.px.get((x, y), (".",))[0] for x in range(W)) for y in range(H)]


def line(a, b):
    (x0, y0), (x1, y1) = a, b
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    return [(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)) for i in range(n + 1)]


def stroke(points, width):
    """Cells along a polyline, `width` wide (sideways for steep, down for flat)."""
    out = []
    for a, b in zip(points, points[1:]):
        steep = abs(b[1] - a[1]) >= abs(b[0] - a[0])
        for (x, y) in line(a, b):
            for k in range(width):
                c = (x + k, y) if steep else (x, y + k)
                if c not in out:
                    out.append(c)
    return out


SIZES = {
    # hips: the row the legs start; hip x of back and front leg; leg width;
    # boot rows; torso rows and columns; shoulder points; arm width.
    "small": dict(leg_top=29, hips=(5, 8), leg_w=2, boot=2, torso=(24, 27), tx=(5, 10),
                  pelvis=(28, 28), sh=((5, 24), (9, 24)), arm_w=2, scale=1),
    "big": dict(leg_top=24, hips=(4, 8), leg_w=3, boot=4, torso=(14, 21), tx=(4, 11),
                pelvis=(22, 23), sh=((4, 15), (10, 15)), arm_w=2, scale=2),
}


def leg_cells(size, hip, pts, toe, by):
    """A leg from the hip through the given points; the lowest `boot` rows are boots."""
    z = SIZES[size]
    base = [(hip + x, z["leg_top"] + by + y) for (x, y) in pts]
    cells = stroke(base, z["leg_w"])
    low = max(y for _, y in cells)
    out = {}
    for (x, y) in cells:
        out[(x, y)] = "b" if y > low - z["boot"] else "p"
    # The toe points the way the foot does; the sole is darker.
    fx, fy = base[-1]
    if toe:
        tx = fx + z["leg_w"] if toe > 0 else fx - 1
        for yy in range(fy - (1 if size == "big" else 0), fy + 1):
            out[(tx, yy)] = "b"
    for (x, y) in list(out):
        if out[(x, y)] == "b" and (x, y + 1) not in out:
            out[(x, y)] = "B"
        elif out[(x, y)] == "p" and (x + 1, y) not in out:
            out[(x, y)] = "P"
    return out


def arm_cells(size, shoulder, pts, glove, by):
    z = SIZES[size]
    sx, sy = shoulder
    base = [(sx + x, sy + by + y) for (x, y) in pts]
    cells = stroke(base, z["arm_w"])
    hand = "G" if glove else "s"
    out = {c: "t" for c in cells}
    hx, hy = base[-1]
    for c in [(hx, hy), (hx + 1, hy)] if z["arm_w"] > 1 else [(hx, hy)]:
        out[c] = hand
    if size == "big":
        for c in [(hx, hy + 1), (hx + 1, hy + 1)] if hy >= sy + by else [(hx, hy - 1), (hx + 1, hy - 1)]:
            out[c] = hand
        if glove:
            # Fire gloves have wide cuffs.
            cy = hy - 1 if hy >= sy + by else hy + 1
            for c in [(hx - 1, cy), (hx + 2, cy)]:
                if c not in out:
                    out[c] = "F"
    return out


def head_cells(char, size, view, dx, dy, duck):
    top, rows = HEADS[char][size]
    cells = {}
    for j, r in enumerate(rows):
        for i, c in enumerate(r):
            if c != ".":
                cells[(i, top + j)] = c
    if view == "back":
        cells = back_view(cells)
    elif view == "front":
        cells = front_view(cells)
    return {(x + dx, y + dy + duck): c for (x, y), c in cells.items()}


def first_face_row(cells):
    ys = [y for _, y in cells]
    return min((y for (x, y), c in cells.items() if c in "sS"), default=max(ys))


def mirror_row(cells, xs, y, out):
    """Rows above the face (spikes, bows) keep their shape, mirrored."""
    for x in xs:
        out[(x, y)] = out[(15 - x, y)] = cells[(x, y)]


def back_view(cells):
    """Seen from behind: each row takes the letter of its back-most pixel, centred."""
    out = {}
    ys = sorted({y for _, y in cells})
    first_face = first_face_row(cells)
    for y in ys:
        xs = [x for (x, yy) in cells if yy == y]
        if y < first_face - 1:
            mirror_row(cells, xs, y, out)
            continue
        back = cells[(min(xs), y)]
        if back in "sS":
            back = "S"
        if back == "k":
            back = "g"
        half = min(6, (max(xs) - min(xs) + 2) // 2)
        for x in range(8 - half, 8 + half):
            out[(x, y)] = back if not (back in "hq" and x == 8 - half + 1) else back.upper() if back != "h" else "H"
    return out


def front_view(cells):
    """Seen from the front: hair or hat around a centred face with two eyes.
    Rows above the face keep their shape, mirrored (spikes, bows)."""
    out = {}
    ys = sorted({y for _, y in cells})
    eye_rows = [y for y in ys if any(cells.get((x, y)) == "k" for x in range(W))]
    first_face = first_face_row(cells)
    for y in ys:
        xs = [x for (x, yy) in cells if yy == y]
        row = [cells[(x, y)] for x in sorted(xs)]
        if y < first_face - 1:
            mirror_row(cells, xs, y, out)
            continue
        skin = [c for c in row if c in "sS"]
        half = min(6, (max(xs) - min(xs) + 2) // 2)
        hair = next((c for c in row if c not in "sSk"), "h")
        for x in range(8 - half, 8 + half):
            if skin and len(skin) >= 3 and 8 - half + 1 <= x < 8 + half - 1:
                c = "s"
                if y == ys[-1] or y == ys[-2] and x in (8 - half + 1, 8 + half - 2):
                    c = "S"
                if y in eye_rows and x in (6, 9):
                    c = "k"
            else:
                c = hair
            out[(x, y)] = c
    return out


def core_cells(char, size, f):
    """Head, torso and hips as one piece."""
    z = SIZES[size]
    by, lean, duck = f.get("by", 0), f.get("lean", 0), f.get("duck", 0)
    view = f.get("view", "side")
    cells = {}
    t0, t1 = z["torso"]
    x0, x1 = z["tx"]
    p0, p1 = z["pelvis"]
    # Ducking folds the torso: fewer torso rows, everything above moves down.
    t0d = t0 + duck
    for y in range(t0d, t1 + 1):
        for x in range(x0, x1 + 1):
            c = "t"
            if x == x0 + 1 and view != "back":
                c = "L"
            if x == x1:
                c = "T"
            cells[(x + f.get("bx", 0), y + by)] = c
    breath = f.get("breath", 0)
    if breath:
        for x in range(x0 + 1, x1):
            cells[(x + f.get("bx", 0), t0d + by - 1)] = "t"
    skirt = char in DRESS
    for y in range(p0, p1 + 1):
        grow = (y - p0 + 1) if skirt else 0
        for x in range(x0 - grow, x1 + 1 + grow):
            c = ("t" if skirt else "p")
            if x == x1 + grow:
                c = "T" if skirt else "P"
            cells[(x + f.get("bx", 0), y + by)] = c
    if skirt and size == "big":
        for x in range(x0 - 2, x1 + 3):
            cells[(x + f.get("bx", 0), p1 + by + 1)] = "T" if x > x1 else "t"
    if f.get("belt") and not skirt:
        for x in range(x0, x1 + 1):
            cells[(x + f.get("bx", 0), p0 + by)] = "d"
    head = head_cells(char, size, view, lean + f.get("bx", 0), by + f.get("hy", 0), duck)
    cells.update(head)
    return cells


def cape_cells(size, f):
    """The cap form's cape hangs from the shoulders behind the back."""
    z = SIZES[size]
    by = f.get("by", 0) + f.get("duck", 0)
    flow = f.get("cape", 0)  # 0 hanging, 1 blown back, 2 lifted high
    sx = z["tx"][0] + f.get("bx", 0)
    top = z["torso"][0] + by
    length = (z["pelvis"][1] - z["torso"][0] + 3) - f.get("duck", 0)
    cells = {}
    for j in range(max(3, length)):
        y = top + j
        if flow == 0:
            xs = range(sx - 2 - j // 3, sx + 1)
        elif flow == 1:
            xs = range(sx - 2 - (j * 2) // 3, sx + 1 - j // 4)
        else:
            y = top + 1 - j // 2
            xs = range(sx - 2 - j, sx + 1 - j // 2)
        for x in xs:
            cells[(x, y)] = "d" if x == min(xs) else "c" if (x + j) % 3 else "C"
    return cells


def scarf_cells(size, f):
    """The fire form's scarf: a knot at the neck and a tail that flutters behind."""
    z = SIZES[size]
    by = f.get("by", 0) + f.get("duck", 0)
    y = z["torso"][0] + by
    x0, x1 = z["tx"]
    x0 += f.get("bx", 0)
    x1 += f.get("bx", 0)
    cells = {(x, y): "c" for x in range(x0, x1 + 1)}
    cells[(x1, y)] = "d"
    wave = f.get("scarf", 0)
    n = 3 if size == "small" else 4
    for i in range(1, n + 1):
        if wave == 0:  # hanging down the back
            x, yy = x0 - (i + 1) // 2, y + i
        elif wave == 1:  # fluttering
            x, yy = x0 - i, y + (i + 1) % 2 + i // 3
        else:  # streaming out behind
            x, yy = x0 - i, y + 1 + i // 2
        cells[(x, yy)] = "C" if i % 2 else "c"
    return cells


def draw(char, size, form, f):
    cv = Canvas()
    glove = form == "fire"
    z = SIZES[size]
    by = f.get("by", 0)
    bx = f.get("bx", 0)
    duck = f.get("duck", 0)
    if form == "cap":
        cv.put(cape_cells(size, f), "cape", set())
    legs = f.get("legs", [[(0, 0), (0, 2 if size == "small" else 7)]] * 2)
    arms = f.get("arms")
    sh = z["sh"]
    front_arms = f.get("view") == "back"
    if arms and arms[0] is not None and not front_arms:
        cv.put(arm_cells(size, (sh[0][0] + bx, sh[0][1] + duck), arms[0], glove, by),
               "ba", {"cape"})
    if legs[0] is not None:
        cv.put(leg_cells(size, z["hips"][0] + bx, legs[0], f.get("toe", (1, 1))[0], by), "bl", {"cape"})
    scarf = scarf_cells(size, f) if form == "fire" else {}
    knot_y = min((y for _, y in scarf), default=0)
    x_knot = z["tx"][0] + bx
    knot = {c: v for c, v in scarf.items() if c[0] >= x_knot}
    tail = {c: v for c, v in scarf.items() if c[0] < x_knot}
    if knot:
        cv.put(knot, "scarf", {"cape"})
    cv.put(core_cells(char, size, f), "core", {"cape", "ba", "scarf"})
    if tail:
        # The tail flies over the back of the hair.
        cv.put(tail, "scarf", {"cape", "core", "ba"})
    if legs[1] is not None:
        cv.put(leg_cells(size, z["hips"][1] + bx, legs[1], f.get("toe", (1, 1))[1], by), "fl",
               {"cape", "ba", "bl", "scarf"})
    if front_arms:
        cv.put(arm_cells(size, (sh[0][0] + bx, sh[0][1] + duck), arms[0], glove, by), "ba",
               {"cape", "bl", "core", "fl", "scarf"})
    if arms and arms[1] is not None:
        cv.put(arm_cells(size, (sh[1][0] + bx, sh[1][1] + duck), arms[1], glove, by), "fa",
               {"cape", "ba", "bl", "core", "fl", "scarf"})
    if form == "fire" and f.get("view") == "side" or form == "fire" and "view" not in f:
        # The flame badge on the chest.
        ex = z["tx"][0] + 2 + bx
        ey = z["torso"][0] + 2 + by + duck
        if cv.px.get((ex, ey), ("", ""))[1] == "core":
            cv.px[(ex, ey)] = ("c", "core")
            if size == "big":
                cv.px[(ex, ey + 1)] = ("d", "core")
                cv.px[(ex + 1, ey + 1)] = ("c", "core")
    for (x, y), c in f.get("dots", {}).items():
        if (x, y) not in cv.px:
            cv.px[(x, y)] = (c, "fx")
    return cv.rows()


# -------------------------------------------------------------------- poses
# Joints: legs are points from the hip (x, y below the leg top), arms points
# from the shoulder. Small legs are 3 rows long, big ones 8.

def L(*p):
    return list(p)


def poses(size):
    s = size == "small"
    n = 2 if s else 7  # leg length to the foot row
    arm_down = L((0, 0), (0, 2)) if s else L((0, 0), (0, 4))
    arm_fwd = L((0, 0), (2, 1)) if s else L((0, 0), (2, 3), (3, 4))
    arm_back = L((0, 0), (-2, 1)) if s else L((0, 0), (-2, 3), (-3, 4))
    arm_up = L((0, 0), (1, -3)) if s else L((0, 0), (1, -3), (2, -6))
    arm_out = L((0, 0), (3, -1)) if s else L((0, 0), (3, -1), (5, -2))
    arm_hold = L((0, 0), (3, 0)) if s else L((0, 0), (2, 2), (4, 2))
    dust = {(1, 30): "w", (0, 31): "w", (2, 31): "w"} if s else {(0, 29): "w", (1, 30): "w", (0, 31): "w", (2, 31): "w"}

    def leg(x1, y1, kx=None, ky=None):
        if kx is None:
            return L((0, 0), (x1, y1))
        return L((0, 0), (kx, ky), (x1, y1))

    stand = dict(legs=[leg(0, n), leg(0, n)], arms=[arm_down, arm_down])
    # Walk: rest, stride, passing (the body rises a pixel), opposite stride.
    if s:
        stride_a = [leg(-2, n), leg(2, n)]
        stride_b = [leg(2, n), leg(-2, n)]
        pass_a = [leg(1, n - 1, 1, 0), leg(0, n + 1)]
        pass_b = [leg(0, n + 1), leg(1, n - 1, 1, 0)]
    else:
        stride_a = [leg(-3, n, -1, 4), leg(3, n, 2, 4)]
        stride_b = [leg(3, n, 2, 4), leg(-3, n, -1, 4)]
        pass_a = [leg(1, n - 2, 2, 3), leg(0, n + 1)]
        pass_b = [leg(0, n + 1), leg(1, n - 2, 2, 3)]
    walk = [
        dict(stand),
        dict(legs=stride_a, arms=[arm_fwd, arm_back]),
        dict(legs=pass_a, arms=[arm_down, arm_down], by=-1, scarf=1, cape=1),
        dict(legs=stride_b, arms=[arm_back, arm_fwd], scarf=1, cape=1),
    ]
    # Run: leaning forward, longer strides, arms pumping, the cape streams.
    if s:
        run_legs = [[leg(-3, n - 1), leg(3, n)], [leg(1, n - 1, 1, 0), leg(-1, n + 1)],
                    [leg(3, n), leg(-3, n - 1)], [leg(-1, n + 1), leg(1, n - 1, 1, 0)]]
    else:
        run_legs = [[leg(-4, n - 1, -2, 4), leg(4, n, 3, 3)], [leg(2, n - 3, 3, 3), leg(-1, n + 1, 0, 4)],
                    [leg(4, n, 3, 3), leg(-4, n - 1, -2, 4)], [leg(-1, n + 1, 0, 4), leg(2, n - 3, 3, 3)]]
    run_arms = [[arm_fwd, arm_back], [arm_down, arm_out], [arm_back, arm_fwd], [arm_out, arm_down]]
    run = [dict(legs=run_legs[i], arms=run_arms[i], lean=1, by=-(i % 2), scarf=2, cape=1, bx=0)
           for i in range(4)]
    jump = [dict(legs=[leg(-1, n), leg(2, n - (1 if s else 4), 2, 0 if s else 2)],
                 arms=[arm_back, arm_up], by=-1, scarf=2, cape=1)]
    runjump = [dict(legs=[leg(-3, n - 1), leg(3, n - 1, 2, 0 if s else 3)],
                    arms=[arm_back, arm_out], lean=1, by=-1, scarf=2, cape=1)]
    drop = [dict(legs=[leg(-2, n - 1), leg(1, n)], arms=[arm_up, arm_up], scarf=0, cape=2, by=-1,
                 toe=(-1, 1))]
    skid = [dict(legs=[leg(-3, n), leg(-5, n) if s else leg(-5, n, -2, 4)],
                 arms=[arm_back, arm_fwd], lean=1, bx=1, toe=(1, -1),
                 dots=dust, scarf=1, cape=1)]
    climb_up_l = L((0, 0), (0, -3)) if s else L((0, 0), (0, -3), (0, -6))
    climb_mid = L((0, 0), (0, -2)) if s else L((0, 0), (0, -3), (0, -4))
    climb = [
        dict(view="back", legs=[leg(0, n), leg(0, n - 1)], arms=[climb_up_l, climb_mid], toe=(0, 0)),
        dict(view="back", legs=[leg(0, n - 1), leg(0, n - 1)], arms=[climb_mid, climb_mid], toe=(0, 0)),
        dict(view="back", legs=[leg(0, n - 1), leg(0, n)], arms=[climb_mid, climb_up_l], toe=(0, 0)),
        dict(view="back", legs=[leg(0, n - 1), leg(0, n - 1)], arms=[climb_mid, climb_mid], toe=(0, 0)),
    ]
    for c in climb:
        c["arms"] = [c["arms"][0], [(x + (2 if s else 3), y) for x, y in c["arms"][1]]]
        c["legs"] = [c["legs"][0], c["legs"][1]]
    # Swim: a low stretched stroke, arms sweeping, legs kicking behind.
    sw_kick_a = [leg(-3, n - 1), leg(-1, n)]
    sw_kick_b = [leg(-2, n), leg(-4, n - 1)]
    bubble = {(14, 18 if s else 6): "w", (15, 16 if s else 4): "w"}
    swim = [
        dict(legs=sw_kick_a, arms=[arm_fwd, arm_out], lean=1, by=1, cape=1, scarf=1, toe=(-1, -1)),
        dict(legs=sw_kick_b, arms=[arm_out, arm_up], lean=1, by=0, cape=1, scarf=2, toe=(-1, -1), dots=bubble),
        dict(legs=sw_kick_a, arms=[arm_up, arm_fwd], lean=1, by=1, cape=1, scarf=0, toe=(-1, -1)),
    ]
    hold = [dict(w, arms=[arm_hold, arm_hold]) for w in walk]
    duck_d = 2 if s else 8
    duck_legs = [leg(-1, n - duck_d + 2), leg(1, n - duck_d + 2)] if s else [leg(-1, 0), leg(2, 0)]
    duck = [dict(legs=duck_legs, arms=[arm_down, arm_down], by=duck_d, duck=0 if s else 3, cape=0)]
    duck_hold = [dict(duck[0], arms=[arm_hold, arm_hold])]
    warp = [
        dict(stand, arms=[arm_out, arm_out]),
        dict(stand, view="front", arms=[L((0, 0), (-3, -1)) if s else L((0, 0), (-3, -1), (-4, -2)), arm_out]),
        dict(stand, arms=[arm_back, arm_back], mirror=True),
        dict(stand, view="back", arms=[L((0, 0), (-3, -1)) if s else L((0, 0), (-3, -1), (-4, -2)), arm_out]),
    ]
    kick = [dict(legs=[leg(0, n), leg(3, n - 1 if s else n - 3, 2, 0 if s else 3)],
                 arms=[arm_fwd, arm_back], lean=-1, toe=(1, 1), cape=1, scarf=1)]
    goal = [dict(view="front", legs=[leg(-1, n), leg(1, n)], toe=(0, 0),
                 arms=[L((0, 0), (-2, 1)) if s else L((0, 0), (-2, 2), (-2, 4)),
                       L((0, 0), (1, -3)) if s else L((0, 0), (1, -3), (1, -6))])]
    slide = [dict(legs=[leg(3, n - 1), leg(4, n)] if s else [leg(4, n - 4, 2, 3), leg(5, n - 3, 3, 4)],
                  arms=[arm_back, L((0, 0), (-2, 2)) if s else L((0, 0), (-3, 4))], by=1 if s else 3, lean=-1,
                  bx=-1, cape=1, scarf=1, dots=dust)]
    shoot = [
        dict(stand, arms=[arm_fwd, arm_back], lean=-1),
        dict(stand, arms=[arm_back, arm_out], lean=1, legs=[leg(-1, n), leg(1, n)]),
    ]
    idle = [dict(stand), dict(stand, by=0, breath=1, arms=[L((0, 0), (0, 2)) if s else L((0, 0), (0, 4))] * 2)]
    # Breathing: the chest lifts a pixel, head and shoulders with it.
    idle[1] = dict(stand, hy=-1)
    return {
        "walk": walk, "run": run, "jump": jump, "runjump": runjump, "jump_drop": drop,
        "skid": skid, "climb": climb, "swim": swim, "hold": hold, "duck": duck,
        "duck_hold": duck_hold, "warp": warp, "kick": kick, "goal": goal, "slide": slide,
        "shoot": shoot, "idle": idle,
    }


def mirrored(rows):
    return ["".join(reversed(r)) for r in rows]


FORMS = ["small", "big", "fire", "cap"]


def strips(char, form):
    size = "small" if form == "small" else "big"
    out = []
    for pose, frames in poses(size).items():
        if pose == "shoot" and form != "fire":
            continue
        fs = []
        for f in frames:
            rows = draw(char, size, form, f)
            if f.get("mirror"):
                rows = mirrored(rows)
            fs.append(rows)
        out.append((pose, fs))
    return out


def palette(char, form, style):
    p = dict(SKIN)
    p.update(CHARS[char])
    if form in FORM_COLOURS:
        p.update(FORM_COLOURS[form])
    if "c" not in p:
        p.update({"c": "e8842a", "C": "f7b45a", "d": "a3561b"})
    p.setdefault("G", "ffffff")
    for k in "qQrR":
        p.setdefault(k, p["h"])
    if style == 1:
        p = style_one(p)
    return p


def write_all(preview=None):
    sheet = []
    for char in CHARS:
        for style in (2, 1):
            suffix = "" if style == 2 else "_v1"
            name = f"{char}{suffix}.txt"
            lines = [f"# {char.capitalize()}{' (style one)' if style == 1 else ''}: every form and pose.",
                     "# Made by scripts/make_player_art.py from its rig and hand-drawn heads; edit there.", ""]
            for form in FORMS:
                pal = palette(char, form, style)
                pname = f"{char}_{form}{suffix}"
                lines.append(f"palette {pname}")
                for k in sorted(pal):
                    lines.append(f"{k} {pal[k]}")
                lines.append("end")
                lines.append("")
                for pose, frames in strips(char, form):
                    lines.append(f"sprite {char}_{form}_{pose}{suffix} 16 32 origin 8 0")
                    lines.append(f"use {pname}")
                    for rows in frames:
                        lines.append("frame")
                        lines.extend(rows)
                    lines.append("end")
                    lines.append("")
                    if preview:
                        sheet.append((char, form, style, pose, frames, pal))
            with open(os.path.join(OUT, name), "w") as f:
                f.write("\n".join(lines))
    if preview:
        write_preview(preview, sheet)


def write_preview(path, sheet):
    sys.path.insert(0, HERE)
    import pngio
    z = 3
    # One row per character, form and style; poses left to right.
    rows_spec = {}
    for char, form, style, pose, frames, pal in sheet:
        rows_spec.setdefault((char, form, style), []).append((pose, frames, pal))
    width = max(sum(len(fr) for _, fr, _ in v) + len(v) for v in rows_spec.values()) * 17 * z
    height = len(rows_spec) * 33 * z
    img = [[(90, 140, 200)] * width for _ in range(height)]
    for ri, (key, items) in enumerate(rows_spec.items()):
        col = 0
        for pose, frames, pal in items:
            for fr in frames:
                for y, r in enumerate(fr):
                    for x, c in enumerate(r):
                        if c == ".":
                            continue
                        hx = pal[c]
                        rgb = (int(hx[0:2], 16), int(hx[2:4], 16), int(hx[4:6], 16))
                        for dy in range(z):
                            for dx in range(z):
                                img[ri * 33 * z + y * z + dy][(col * 17 + x) * z + dx] = rgb
                col += 1
            col += 1
    pngio.write(path, width, height, img)


if __name__ == "__main__":
    prev = None
    if len(sys.argv) > 2 and sys.argv[1] == "--preview":
        prev = sys.argv[2]
    write_all(prev)
