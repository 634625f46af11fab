#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the program's icon: a 32 x 32 black-and-white bitmap, as PNG and as pixel-exact SVG.

The square is split along the diagonal from the lower left to the upper right corner: the upper
left half white with a black "0", the lower right half black with a white "1". All files come
from the one bitmap below, so they always show the same design. The larger PNGs are the bitmap
scaled without smoothing, for screens scaled by 1.5, 2, 3 and 4, where a 32 x 32 picture blown
up by Qt would be blurred. Run it again after a change.
"""
import os
import struct
import zlib

SIZE = 32
LARGER = (48, 64, 96, 128)

ZERO = [
    "..####..",
    ".##..##.",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    "##....##",
    ".##..##.",
    "..####..",
]
ONE = [
    "...##.",
    "..###.",
    ".####.",
    "...##.",
    "...##.",
    "...##.",
    "...##.",
    "...##.",
    "...##.",
    ".######",
]


def bitmap():
    # True = black. The diagonal runs from (0, 31) to (31, 0); a pixel below it is black.
    black = [[x + y >= SIZE for x in range(SIZE)] for y in range(SIZE)]
    for glyph, left, top, ink in ((ZERO, 3, 3, True), (ONE, 20, 18, False)):
        for dy, row in enumerate(glyph):
            for dx, cell in enumerate(row):
                if cell == "#":
                    black[top + dy][left + dx] = ink
    return black


def scaled(black, size):
    # Each pixel of the larger square takes the colour of the bitmap pixel it lies in.
    return [[black[y * SIZE // size][x * SIZE // size] for x in range(size)]
            for y in range(size)]


def write_png(path, black):
    # 1-bit greyscale: 0 is black, 1 is white. Every size is a multiple of 8.
    size = len(black)
    raw = b""
    for row in black:
        bits = "".join("0" if b else "1" for b in row)
        raw += b"\x00" + int(bits, 2).to_bytes(size // 8, "big")

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 1, 0, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_svg(path, black):
    runs = []
    for y, row in enumerate(black):
        x = 0
        while x < SIZE:
            if row[x]:
                start = x
                while x < SIZE and row[x]:
                    x += 1
                runs.append(f"M{start} {y}h{x - start}v1h-{x - start}z")
            else:
                x += 1
    with open(path, "w", encoding="ascii") as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
                  'viewBox="0 0 32 32" shape-rendering="crispEdges">\n'
                  '<rect width="32" height="32" fill="#fff"/>\n'
                  f'<path fill="#000" d="{"".join(runs)}"/>\n</svg>\n')


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    image = bitmap()
    write_png(os.path.join(here, "telquinta-32.png"), image)
    for size in LARGER:
        write_png(os.path.join(here, f"telquinta-{size}.png"), scaled(image, size))
    write_svg(os.path.join(here, "telquinta.svg"), image)
