#!/usr/bin/env python3
"""Draws the status pictures of the model data DLL and writes modeldata/bitmaps/*.bmp and
modeldata/status_bitmaps.rc.

75 bitmaps, 8 bits per pixel, RLE8-compressed, each with its own colour table:
  BM_BASE, the machine, drawn opaque (white background);
  the options and signs (320 x 200, drawn over the machine at (0, 0)) and the point markers
  (12 x 12), each on a black background, with a mask twin "<name>_B": black where the picture
  has its shape, white elsewhere. The monitor ANDs the mask and ORs the picture.

Run from the repository root:  python3 tools/gen_status_bitmaps.py
"""
import os
import struct

W, H = 320, 200
POINT = 12

PALETTE = [  # index: (r, g, b)
    (0, 0, 0),        # 0 black: transparent in pictures, the shape in masks
    (255, 255, 255),  # 1 white
    (200, 200, 200),  # 2 light grey: machine body
    (96, 96, 96),     # 3 dark grey: outlines
    (150, 150, 150),  # 4 mid grey
    (40, 90, 200),    # 5 blue: paper trays
    (120, 170, 240),  # 6 light blue: paper
    (40, 160, 70),    # 7 green: finishers
    (250, 210, 30),   # 8 yellow: caution
    (220, 30, 30),    # 9 red: markers, service
    (240, 140, 20),   # 10 orange
    (20, 40, 110),    # 11 dark blue
    (130, 90, 50),    # 12 brown: table
    (170, 120, 200),  # 13 violet: mailbox
    (60, 60, 60),     # 14 very dark grey: power off
    (230, 230, 230),  # 15 near white
]


class Canvas:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, colour, outline=None):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                edge = outline is not None and (x in (x0, x1 - 1) or y in (y0, y1 - 1))
                self.px[y][x] = outline if edge else colour

    def triangle(self, cx, top, height, colour, outline):
        for dy in range(height):
            half = dy * 3 // 5
            for x in range(cx - half, cx + half + 1):
                edge = dy == height - 1 or x in (cx - half, cx + half)
                if 0 <= x < self.w and 0 <= top + dy < self.h:
                    self.px[top + dy][x] = outline if edge else colour

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x < self.w and 0 <= y < self.h:
                    self.px[y][x] = colour


def rle8(canvas):
    """Bottom-up rows, encoded runs only: (count, index) pairs, end of line, end of bitmap."""
    out = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        row = canvas.px[y]
        x = 0
        while x < canvas.w:
            run = 1
            while x + run < canvas.w and run < 255 and row[x + run] == row[x]:
                run += 1
            out += bytes((run, row[x]))
            x += run
        out += b"\x00\x00"
    out += b"\x00\x01"
    return bytes(out)


def bmp(canvas):
    data = rle8(canvas)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 8, 1, len(data), 2835, 2835,
                       len(PALETTE), 0)
    offset = 14 + len(info) + len(colours)
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return head + info + colours + data


def mask_of(canvas):
    m = Canvas(canvas.w, canvas.h, 1)
    for y in range(canvas.h):
        for x in range(canvas.w):
            if canvas.px[y][x] != 0:
                m.px[y][x] = 0
    return m


def base():
    c = Canvas(W, H, 1)
    c.rect(110, 40, 230, 160, 2, 3)    # body
    c.rect(118, 60, 222, 72, 15, 3)    # output area
    c.rect(120, 100, 220, 115, 5, 3)   # tray 1
    c.rect(120, 118, 220, 133, 5, 3)   # tray 2
    c.rect(200, 45, 225, 55, 11, 3)    # panel
    return c


def picture(draw):
    c = Canvas(W, H, 0)
    draw(c)
    return c


PICTURES = {
    "BM_1BIN": lambda c: c.rect(130, 45, 210, 56, 6, 3),
    "BM_ADF": lambda c: c.rect(112, 22, 228, 40, 4, 3),
    "BM_BANK": lambda c: c.rect(112, 160, 228, 186, 5, 3),
    "BM_BRIDGE": lambda c: c.rect(60, 40, 110, 54, 4, 3),
    "BM_BYPASS": lambda c: c.rect(230, 84, 262, 94, 6, 3),
    "BM_DUPLEX": lambda c: c.rect(226, 60, 236, 140, 4, 3),
    "BM_EXTERNAL": lambda c: c.rect(80, 68, 110, 80, 6, 3),
    "BM_FIN1000": lambda c: c.rect(30, 50, 106, 160, 7, 3),
    "BM_FIN2250": lambda c: c.rect(12, 30, 106, 165, 7, 3),
    "BM_FIN2250W": lambda c: c.rect(4, 30, 106, 165, 7, 3),
    "BM_FINBF11": lambda c: c.rect(16, 20, 106, 170, 7, 3),
    "BM_LCT": lambda c: c.rect(236, 100, 300, 160, 5, 3),
    "BM_MAILBOX": lambda c: c.rect(60, 20, 106, 140, 13, 3),
    "BM_TABLE": lambda c: c.rect(100, 186, 240, 196, 12, 3),
    "BM_CAUTION": lambda c: c.triangle(36, 8, 40, 8, 3),
    "BM_SERVICE": lambda c: (c.disc(288, 30, 20, 9), c.rect(280, 26, 296, 34, 1)),
    "BM_POWEROFF": lambda c: (c.disc(170, 100, 24, 14), c.rect(166, 84, 174, 104, 15)),
}


def point(n):
    c = Canvas(POINT, POINT, 0)
    colour = 9 if n % 2 else 10
    if n % 3 == 0:
        c.disc(5, 5, 5, colour)
    else:
        c.triangle(6, 1, 10, colour, 3)
    return c


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "modeldata", "bitmaps")
    os.makedirs(folder, exist_ok=True)
    pictures = {"BM_BASE": base()}
    for name, draw in PICTURES.items():
        pictures[name] = picture(draw)
    for n in range(1, 21):
        pictures["BM_POINT_%d" % n] = point(n)
    names = []
    for name in sorted(pictures):
        names.append(name)
        with open(os.path.join(folder, name + ".bmp"), "wb") as f:
            f.write(bmp(pictures[name]))
        if name != "BM_BASE":
            names.append(name + "_B")
            with open(os.path.join(folder, name + "_B.bmp"), "wb") as f:
                f.write(bmp(mask_of(pictures[name])))
    assert len(names) == 75, len(names)
    lines = ["// Generated by tools/gen_status_bitmaps.py: do not edit by hand.",
             "LANGUAGE 0x11, 1", ""]
    lines += ['%s BITMAP "bitmaps/%s.bmp"' % (n, n) for n in names]
    with open(os.path.join(root, "modeldata", "status_bitmaps.rc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
