#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the program's icon: black-and-white bitmaps, as PNGs and as a pixel-exact SVG.

The square is split along the diagonal from the lower left to the upper right corner: the upper
left half white with a black "0", the lower right half black with a white "1". The 32 x 32 bitmap
is the design; the SVG is drawn from it, and so are the larger PNGs, scaled without smoothing for
panels and scaled screens, where a 32 x 32 picture blown up would be blurred. At 16, 22 and 24
pixels a scaled-down copy would turn the digits into grey mush, so those sizes have bitmaps of
their own, the same design drawn pixel by pixel. The four designs (16, 22, 24 and 32 pixels) are
also written as PBM bitmaps, from which the program draws its window icon at any size without an
image reader. Run it again after a change.
"""
import os
import struct
import zlib

SIZE = 32
LARGER = (48, 64, 96, 128, 256)
LICENSE = "SPDX-License-Identifier: GPL-3.0-or-later"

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


# The small sizes: each with its own digits, one pixel wide at 16, two at 22 and 24, and where
# they stand (left, top of the "0"; left, top of the "1").
SMALL = {
    16: ([".###.",
          "#...#",
          "#...#",
          "#...#",
          "#...#",
          "#...#",
          ".###."], (2, 2),
         [".#.",
          "##.",
          ".#.",
          ".#.",
          ".#.",
          ".#.",
          "###"], (11, 8)),
    22: ([".####.",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          ".####."], (3, 3),
         ["..##.",
          ".###.",
          "..##.",
          "..##.",
          "..##.",
          "..##.",
          "..##.",
          "..##.",
          ".####"], (14, 11)),
    24: ([".####.",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          ".####."], (3, 3),
         ["..##.",
          ".###.",
          "..##.",
          "..##.",
          "..##.",
          "..##.",
          "..##.",
          "..##.",
          "..##.",
          ".####"], (16, 12)),
}


def drawn(size, zero, zero_at, one, one_at):
    # True = black. The diagonal runs from the lower left to the upper right corner; a pixel
    # below it is black.
    black = [[x + y >= size for x in range(size)] for y in range(size)]
    for glyph, (left, top), ink in ((zero, zero_at, True), (one, one_at, False)):
        for dy, row in enumerate(glyph):
            for dx, cell in enumerate(row):
                if cell == "#":
                    black[top + dy][left + dx] = ink
    return black


def bitmap():
    return drawn(SIZE, ZERO, (3, 3), ONE, (20, 18))


def scaled(black, size):
    # Each pixel of the larger square takes the colour of the bitmap pixel it lies in.
    return [[black[y * SIZE // size][x * SIZE // size] for x in range(size)]
            for y in range(size)]


def packed_rows(black, black_bit):
    # Each row as bytes, the most significant bit first, padded to whole bytes.
    row_bytes = (len(black) + 7) // 8
    white_bit = "1" if black_bit == "0" else "0"
    for row in black:
        bits = "".join(black_bit if b else white_bit for b in row)
        yield int(bits.ljust(row_bytes * 8, "0"), 2).to_bytes(row_bytes, "big")


def write_png(path, black):
    # 1-bit greyscale: 0 is black, 1 is white; each row behind its filter byte (none).
    size = len(black)
    raw = b"".join(b"\x00" + row for row in packed_rows(black, "0"))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 1, 0, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"tEXt", b"Copyright\0" + LICENSE.encode("ascii"))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_pbm(path, black):
    # Raw PBM: 1 is black.
    size = len(black)
    raw = b"".join(packed_rows(black, "1"))
    with open(path, "wb") as out:
        out.write(f"P4\n# {LICENSE}\n{size} {size}\n".encode("ascii") + raw)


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
        out.write(f'<!-- {LICENSE} -->\n'
                  '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
                  'viewBox="0 0 32 32" shape-rendering="crispEdges">\n'
                  '<rect width="32" height="32" fill="#fff"/>\n'
                  f'<path fill="#000" d="{"".join(runs)}"/>\n</svg>\n')


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    image = bitmap()
    for size, design in SMALL.items():
        write_png(os.path.join(here, f"telquinta-{size}.png"), drawn(size, *design))
        write_pbm(os.path.join(here, f"telquinta-{size}.pbm"), drawn(size, *design))
    write_png(os.path.join(here, "telquinta-32.png"), image)
    write_pbm(os.path.join(here, "telquinta-32.pbm"), image)
    for size in LARGER:
        write_png(os.path.join(here, f"telquinta-{size}.png"), scaled(image, size))
    write_svg(os.path.join(here, "telquinta.svg"), image)
