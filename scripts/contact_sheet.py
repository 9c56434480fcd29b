#!/usr/bin/env python3
"""Makes the contact sheets under docs/ from the game's own --screenshot:

  docs/sheet_characters.png  every character in every form and look, every
                             pose strip frame by frame (the pose gallery,
                             `--scene rm_gallery`)
  docs/sheet_play.png        the four characters in a level: standing,
                             walking, jumping, falling
  docs/sheet_themes.png      every theme by day and at night in a level
  docs/look.md               what the sheets show and the music list

    scripts/contact_sheet.py [path/to/pelko]     (default: build/pelko)
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import music_list  # noqa: E402
import pngio  # noqa: E402

THEMES = ["ground", "underground", "underwater", "castle", "ghost_house",
          "airship", "sky", "forest", "snow", "desert"]
CHARACTERS = ["pelko", "dorvan", "quillo", "quilloette"]
FORMS = ["small", "big", "fire", "cap"]
BLACK = (0, 0, 0)


def run(game, data, args):
    cmd = [game, "--headless", "--data-dir", data] + args
    r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.exit("the game failed: " + " ".join(cmd) + "\n" + r.stderr)


def shots(game, data, base, frames, names, extra=()):
    args = list(extra) + ["--frames", str(max(frames) + 2)]
    for f, n in zip(frames, names):
        args += ["--screenshot", f"{f}:{os.path.join(data, n)}"]
    run(game, data, args)
    return [pngio.read(os.path.join(data, n))[2] for n in names]


def crop(img, x0, y0, x1, y1):
    return [row[x0:x1] for row in img[y0:y1]]


def grid(cells, cols, gap=4):
    """Cells (lists of rows, one size) in rows of `cols`, with black gaps."""
    h, w = len(cells[0]), len(cells[0][0])
    rows = []
    for i in range(0, len(cells), cols):
        band = [[] for _ in range(h)]
        for j, c in enumerate(cells[i:i + cols]):
            for y in range(h):
                band[y] += c[y] + ([BLACK] * gap if j < cols - 1 else [])
        width = cols * w + (cols - 1) * gap
        band = [r + [BLACK] * (width - len(r)) for r in band]
        rows += band + [[BLACK] * width for _ in range(gap)]
    return rows


def zoom(img, z):
    out = []
    for row in img:
        r = [p for p in row for _ in range(z)]
        out += [r] * z
    return out


def settings(data, character):
    # Settings.dat: thirteen lines; the eighth is the character.
    lines = ["0", "1", "0", "37", "38", "40", "32", str(character), "87", "83", "65", "68", "1"]
    with open(os.path.join(data, "Settings.dat"), "w") as f:
        f.write("\n".join(lines) + "\n")


def level(data, name, theme, night):
    with open(os.path.join(ROOT, "assets", "levels", "demo.sav"), encoding="utf-8") as f:
        text = f.read()
    text = text.replace('"fondo":"bg_ground"', f'"fondo":"bg_{theme}"')
    text = text.replace('"modo_noche":0.0', f'"modo_noche":{float(night)}')
    with open(os.path.join(data, name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "pelko")
    if not os.path.exists(game):
        sys.exit(f"no game at {game}: build it first (cmake --build build --target pelko)")
    docs = os.path.join(ROOT, "docs")
    os.makedirs(docs, exist_ok=True)
    data = tempfile.mkdtemp(prefix="pelko_sheet_")
    try:
        # The gallery steps from frame 29 (after the scene's fade starts), waits
        # 40 frames and then turns a page every 10 frames.
        pages = 4 * 4 * 2
        frames = [29 + 40 + 5 + 10 * p for p in range(pages)]
        settings(data, 0)
        gallery = shots(game, data, "g", frames, [f"g{p}.png" for p in range(pages)],
                        ["--scene", "rm_gallery"])
        # Page order: character, then form, then look (2, then style one); the
        # sheet has a row per character and look, the forms across.
        cells = [crop(gallery[c * 8 + f * 2 + look], 0, 0, 384, 140)
                 for c in range(4) for look in range(2) for f in range(4)]
        pngio_write(os.path.join(docs, "sheet_characters.png"), grid(cells, 4))

        # In play: walk right, jump, fall, land and stand; each character in turn.
        script = os.path.join(data, "walk.input")
        with open(script, "w") as f:
            f.write("160 key down 68\n200 key down 38\n216 key up 38\n250 key up 68\n")
        level(data, "play.sav", "ground", 0)
        moments = [176, 182, 188, 204, 214, 226, 262, 300]
        play_cells = []
        for c in range(4):
            settings(data, c)
            imgs = shots(game, data, "p", moments, [f"p{c}_{m}.png" for m in moments], ["--play", "play.sav", "--input", script])
            play_cells += [zoom(crop(i, 56, 40, 248, 150), 2) for i in imgs]
        pngio_write(os.path.join(docs, "sheet_play.png"), grid(play_cells, 4))
        settings(data, 0)

        theme_cells = []
        for t in THEMES:
            for night in (0, 1):
                name = f"{t}_{night}.sav"
                level(data, name, t, night)
                theme_cells += shots(game, data, "t", [150], [f"{t}_{night}.png"], ["--play", name])
        pngio_write(os.path.join(docs, "sheet_themes.png"), grid(theme_cells, 4))
    finally:
        shutil.rmtree(data, ignore_errors=True)
    write_notes(docs)


def pngio_write(path, rows):
    pngio.write(path, len(rows[0]), len(rows), rows)
    print("wrote", os.path.relpath(path, ROOT))


def write_notes(docs):
    rows = []
    for f in sorted(os.listdir(os.path.join(ROOT, "assets", "music"))):
        if f.endswith(".txt"):
            for name, tempo, tracks, about in music_list.read(os.path.join(ROOT, "assets", "music", f)):
                ticks = max(sum(t for _, _, t in tr) for tr in tracks)
                rows.append(f"| `{name}` | {music_list.seconds(tempo, ticks):.1f} s | {about} |")
    text = f"""# The look and sound of Pelko

Made by `scripts/contact_sheet.py` from the game's own `--screenshot`; run it
again after changing the art.

## Characters

`sheet_characters.png`: one picture per character ({", ".join(CHARACTERS)}),
form ({", ".join(FORMS)}) and look (the newer look, then the style-one look),
four forms to a row. Each shows the idle breathing strip and then every pose
strip frame by frame: walk, run, jump, run jump, drop, skid, climb, swim,
hold, duck, duck with an object, spin, kick, goal, slide and, in the fire
form, the throw. The pictures come from the pose gallery
(`pelko --scene rm_gallery`), which turns a page every 10 frames.

![characters](sheet_characters.png)

`sheet_play.png`: each character in the sample level, one row of four
moments after another: walking, jumping, falling, landing, standing (breathing).

![play](sheet_play.png)

## Themes by day and at night

`sheet_themes.png`: the sample level in every theme ({", ".join(THEMES)}),
day then night, two themes to a row.

![themes](sheet_themes.png)

## Music

Each track's length before it repeats (`scripts/music_list.py`):

| Track | Length | What it is |
|---|---|---|
""" + "\n".join(rows) + "\n"
    with open(os.path.join(docs, "look.md"), "w") as f:
        f.write(text)
    print("wrote docs/look.md")


if __name__ == "__main__":
    main()
