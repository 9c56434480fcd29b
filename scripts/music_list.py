#!/usr/bin/env python3
"""Lists every music track of assets/music with its loop length and sections.

    scripts/music_list.py [--markdown]

Parts are the different patterns its lead (first) channel plays, a pattern
played in another key counting as a part of its own; notes written straight
into the channel count as one part.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MUSIC = os.path.join(HERE, "..", "assets", "music")
TICKS_PER_WHOLE = 192


def note_ticks(length):
    dotted = length.endswith(".")
    n = int(length.rstrip("."))
    t = TICKS_PER_WHOLE // n
    return t + t // 2 if dotted else t


def notes_ticks(text):
    w = text.split()
    return sum(note_ticks(w[i + 1]) for i in range(0, len(w) - 1, 2))


def read(path):
    """Yields (name, tempo, [tracks of [(pattern or None, times, ticks)]], about)."""
    lines = open(path).read().split("\n")
    about = " ".join(l.lstrip("# ").strip() for l in lines if l.startswith("#"))
    out = []
    name, tempo, patterns, tracks, cur_pat, cur_track = None, 120, {}, [], None, None
    for raw in lines:
        l = "" if raw.strip().startswith("#") else raw.strip()
        if not l:
            continue
        w = l.split()
        if w[0] == "music":
            name, tempo, patterns, tracks, cur_pat, cur_track = w[1], 120, {}, [], None, None
        elif w[0] == "tempo":
            tempo = float(w[1])
        elif w[0] == "pattern":
            cur_pat, cur_track = w[1], None
            patterns[cur_pat] = ""
        elif w[0] == "track":
            cur_pat = None
            cur_track = []
            tracks.append(cur_track)
        elif w[0] == "play":
            times = int(w[2]) if len(w) > 2 else 1
            cur_track.append((w[1], times, notes_ticks(patterns[w[1]]) * times))
        elif w[0] == "end":
            out.append((name, tempo, tracks, about))
        elif cur_track is not None:
            cur_track.append((None, 1, notes_ticks(l)))
        elif cur_pat is not None:
            patterns[cur_pat] += " " + l
    return out


def seconds(tempo, ticks):
    return ticks / TICKS_PER_WHOLE * 4 * 60 / tempo


def parts(track):
    return len({pat for pat, _, _ in track})


def main():
    md = "--markdown" in sys.argv
    rows = []
    for f in sorted(os.listdir(MUSIC)):
        if f.endswith(".txt"):
            for name, tempo, tracks, about in read(os.path.join(MUSIC, f)):
                ticks = max((sum(t for _, _, t in tr) for tr in tracks), default=0)
                rows.append((name, seconds(tempo, ticks), parts(tracks[0]) if tracks else 0, about))
    if md:
        print("| Track | Length | Parts | What it is |")
        print("|---|---|---|---|")
    for name, secs, secs_n, about in rows:
        if md:
            print(f"| `{name}` | {secs:.1f} s | {secs_n} | {about} |")
        else:
            print(f"{name:24} {secs:6.1f} s  {secs_n} parts")


if __name__ == "__main__":
    main()
