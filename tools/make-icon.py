#!/usr/bin/env python3
"""Draws the application icon: two poles with a cable sagging between them,
32 x 32 pixels in the 16 colours of the classic palette, written as XPM
(a C array the window library compiles in). Usage: tools/make-icon.py ui/cablesel.xpm"""
import sys

SIZE = 32
# Classic 16-colour palette: one character per colour.
PALETTE = {
    ".": "#FFFFFF",  # white sky
    "c": "#00FFFF",  # cyan glint
    "b": "#0000FF",  # blue frame
    "n": "#000080",  # navy cable
    "g": "#808080",  # grey pole
    "s": "#C0C0C0",  # silver pole light side
    "k": "#000000",  # black outline
    "r": "#FF0000",  # red warning mark on the pole tops
    "o": "#808000",  # olive ground
    "G": "#008000",  # green grass
}

pixels = [["." for _ in range(SIZE)] for _ in range(SIZE)]


def put(x, y, colour):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        pixels[y][x] = colour


# Ground.
for y in range(27, 32):
    for x in range(SIZE):
        put(x, y, "G" if y < 29 else "o")

# Poles with cross-arms.
for left in (3, 26):
    for y in range(6, 27):
        put(left, y, "k")
        put(left + 1, y, "s")
        put(left + 2, y, "g")
        put(left + 3, y, "k")
    for x in range(left - 2, left + 6):
        put(x, 8, "k")
        put(x, 9, "g")
    put(left + 1, 5, "r")
    put(left + 2, 5, "r")

# The cable: a parabola from pole top to pole top, two pixels thick.
x0, x1, top, sag = 6, 26, 10, 9
for x in range(x0, x1 + 1):
    t = (x - x0) / (x1 - x0)
    y = round(top + 4 * sag * t * (1 - t))
    put(x, y, "n")
    put(x, y + 1, "b")
# A glint of light along the fibre.
for x in (13, 14, 15):
    t = (x - x0) / (x1 - x0)
    put(x, round(top + 4 * sag * t * (1 - t)) - 1, "c")

# Frame.
for i in range(SIZE):
    put(i, 0, "b")
    put(i, SIZE - 1, "b")
    put(0, i, "b")
    put(SIZE - 1, i, "b")

used = sorted({c for row in pixels for c in row})
out = sys.stdout if len(sys.argv) < 2 else open(sys.argv[1], "w")
out.write("/* XPM */\nstatic const char *cablesel_icon[] = {\n")
out.write(f'"{SIZE} {SIZE} {len(used)} 1",\n')
for c in used:
    out.write(f'"{c} c {PALETTE[c]}",\n')
out.write(",\n".join('"' + "".join(row) + '"' for row in pixels))
out.write("\n};\n")
