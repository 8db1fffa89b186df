#!/usr/bin/env python3
"""Draws the pictures of the property pages and writes them into the two resource DLLs' sources:
  ui64/res/en/bitmaps/*.bmp      + ui64/res/en/bitmaps.rc      (language resource DLL)
  ui64/res/common/bitmaps/*.bmp  + ui64/res/common/bitmaps.rc  (common resource DLL)
  ui64/controls/prv_placement.cpp  the picture placement table (one row per picture)

Which DLL holds a picture follows the bitmap ID ranges of the interface DLL. Every picture is an
uncompressed 8-bit bitmap with one shared colour table; the key colour RGB(204, 0, 51) (index 0)
marks what is transparent when a picture is drawn over a page.

Run from the repository root:  python3 tools/gen_ui_bitmaps.py
"""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PALETTE = [
    (204, 0, 51),     # 0 key: transparent
    (255, 255, 255),  # 1 white: paper
    (0, 0, 0),        # 2 black
    (212, 212, 212),  # 3 light grey: machine body
    (160, 160, 160),  # 4 mid grey: shadows, text lines
    (96, 96, 96),     # 5 dark grey: outlines
    (40, 90, 200),    # 6 blue
    (170, 200, 240),  # 7 light blue
    (40, 160, 70),    # 8 green
    (220, 30, 30),    # 9 red
    (240, 140, 20),   # 10 orange
    (250, 210, 30),   # 11 yellow
    (20, 40, 110),    # 12 dark blue
    (235, 235, 235),  # 13 near white
    (0, 170, 220),    # 14 cyan
    (210, 40, 160),   # 15 magenta
    (128, 128, 128),  # 16 grey: greyed pictures
    (190, 190, 190),  # 17 light grey: greyed fills
]
KEY, WHITE, BLACK, LIGHT, MID, DARK, BLUE, LBLUE, GREEN, RED, ORANGE, YELLOW, DBLUE, NEAR, CYAN, MAGENTA, GREY, GLIGHT = range(18)

# Bitmap ID ranges of the common resource DLL; all others named here are the language DLL's.
COMMON_RANGES = [(8213, 10000), (6229, 6238), (6401, 7954), (7973, 7982), (8000, 8100), (8170, 8183)]


class Canvas:
    def __init__(self, w, h, fill=KEY):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, outline=None):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                edge = outline is not None and (x in (x0, x1 - 1) or y in (y0, y1 - 1))
                self.px[y][x] = outline if edge else fill

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1):
            self.put(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1):
            self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(x0 + (x1 - x0) * i // n, y0 + (y1 - y0) * i // n, c)

    def disc(self, cx, cy, r, c, ring=None):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r:
                    self.put(x, y, ring if ring is not None and d > (r - 1) ** 2 else c)

    def arrow(self, x0, y0, x1, y1, c):
        """A straight arrow with a small head at (x1, y1); axis-aligned only."""
        self.line(x0, y0, x1, y1, c)
        dx = (x1 > x0) - (x1 < x0)
        dy = (y1 > y0) - (y1 < y0)
        for i in range(1, 4):
            if dx:
                self.vline(x1 - dx * i, y1 - i, y1 + i + 1, c)
            else:
                self.hline(x1 - i, x1 + i + 1, y1 - dy * i, c)

    def grey(self):
        """The greyed twin: every colour but the key turns grey."""
        g = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                v = self.px[y][x]
                g.px[y][x] = KEY if v == KEY else (GLIGHT if v in (WHITE, NEAR, LIGHT, LBLUE) else GREY)
        return g


def bmp(canvas):
    stride = (canvas.w + 3) & ~3
    rows = b"".join(bytes(canvas.px[y]) + b"\0" * (stride - canvas.w) for y in range(canvas.h - 1, -1, -1))
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 8, 0, len(rows), 2835, 2835, len(PALETTE), 0)
    offset = 14 + len(info) + len(colours)
    return struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset) + info + colours + rows


# ---- the pictures ------------------------------------------------------------------------------

def page(w, h, content, seed=0):
    """A sheet of paper with a shadow, w x h with the shadow."""
    c = Canvas(w, h)
    c.rect(2, 2, w, h, MID)
    c.rect(0, 0, w - 2, h - 2, WHITE, DARK)
    content(c, 0, 0, w - 2, h - 2, seed)
    return c


def text_page(c, x0, y0, x1, y1, seed):
    # A heading, text lines and, on some pages, a picture block.
    c.rect(x0 + 5, y0 + 5, x0 + (x1 - x0) * 3 // 5, y0 + 8, DBLUE)
    y = y0 + 12
    n = 0
    while y < y1 - 5:
        end = x1 - 5 - (n * 7 + seed * 3) % 9
        c.hline(x0 + 5, end, y, MID)
        y += 4
        n += 1
    if seed % 3 == 1:
        c.rect(x1 - 20, y0 + 14, x1 - 5, y0 + 26, LBLUE, BLUE)
    elif seed % 3 == 2:
        c.disc(x1 - 12, y0 + 20, 6, ORANGE, DARK)


UPRIGHT = [6001, 6004, 6005, 6008, 6009, 6011, 6013, 6016, 6017, 6019, 6021, 6023, 6025, 6027, 6029, 6031,
           6033, 6037, 6040, 6043, 6046, 7414]
ACROSS = [6002, 6003, 6006, 6007, 6010, 6012, 6014, 6015, 6018, 6020, 6022, 6024, 6026, 6028, 6030, 6032,
          6034, 6035, 6036, 6038, 6039, 6041, 6042, 6044, 6045, 7415]


def icon(draw, w=49, h=42):
    c = Canvas(w, h)
    draw(c)
    return c


def small_sheet(c, x, y, w, h, fill=WHITE):
    c.rect(x + 1, y + 1, x + w + 1, y + h + 1, MID)
    c.rect(x, y, x + w, y + h, fill, DARK)


def orientation(portrait, turned):
    def draw(c):
        w, h = (22, 30) if portrait else (32, 22)
        x, y = (49 - w) // 2, (42 - h) // 2
        small_sheet(c, x, y, w, h)
        # A letter "A" shows which way up the page is.
        cx = x + w // 2
        top, bot = (y + 5, y + h - 5) if not turned else (y + h - 5, y + 5)
        c.line(cx, top, cx - 5, bot, DBLUE)
        c.line(cx, top, cx + 5, bot, DBLUE)
        mid = (top + bot) // 2 + (1 if not turned else -1)
        c.hline(cx - 3, cx + 4, mid, DBLUE)
    return icon(draw)


def duplex(kind, portrait):
    def draw(c):
        w, h = (20, 28) if portrait else (28, 20)
        small_sheet(c, 6, 4, w, h, NEAR)
        small_sheet(c, 16, 10, w, h)
        if kind == 1:     # long edge: bound at the side
            c.vline(17, 11, 10 + h - 1, BLUE) if portrait else c.hline(17, 16 + w - 1, 11, BLUE)
            c.arrow(24, 38, 40, 38, BLUE)
        elif kind == 2:   # short edge: bound at the top
            c.hline(17, 16 + w - 1, 11, RED) if portrait else c.vline(17, 11, 10 + h - 1, RED)
            c.arrow(44, 16, 44, 34, RED)
    return icon(draw)


def nup(n, portrait):
    cols, rows = {1: (1, 1), 2: (2, 1), 4: (2, 2), 6: (3, 2), 9: (3, 3), 16: (4, 4)}[n]
    if portrait and n in (2, 6):
        cols, rows = rows, cols

    def draw(c):
        w, h = (26, 36) if portrait else (38, 27)
        x, y = (49 - w) // 2, (42 - h) // 2
        small_sheet(c, x, y, w, h)
        cw, ch = (w - 4) // cols, (h - 4) // rows
        for r in range(rows):
            for k in range(cols):
                c.rect(x + 2 + k * cw + 1, y + 2 + r * ch + 1, x + 2 + (k + 1) * cw, y + 2 + (r + 1) * ch, LBLUE, BLUE)
    return icon(draw)


def staple(points):
    def draw(c):
        x, y, w, h = 12, 4, 25, 34
        small_sheet(c, x, y, w, h)
        for (sx, sy, vertical) in points:
            px, py = x + int(sx * w), y + int(sy * h)
            if vertical:
                c.rect(px - 1, py - 4, px + 1, py + 4, DARK)
            else:
                c.rect(px - 4, py - 1, px + 4, py + 1, DARK)
    return icon(draw)


def punch(side, holes):
    def draw(c):
        x, y, w, h = 12, 4, 25, 34
        small_sheet(c, x, y, w, h)
        for i in range(holes):
            if side in ('left', 'right'):
                px = x + 4 if side == 'left' else x + w - 5
                py = y + h * (i + 1) // (holes + 1)
            else:
                px = x + w * (i + 1) // (holes + 1)
                py = y + 4
            c.disc(px, py, 2, MID, DARK)
    return icon(draw)


def fold(kind):
    def draw(c):
        if kind == 0:    # half fold
            c.line(8, 34, 24, 10, DARK); c.line(24, 10, 40, 34, DARK)
            c.line(9, 34, 24, 12, MID); c.line(24, 12, 39, 34, MID)
        elif kind == 1:  # letter fold
            c.line(8, 30, 20, 12, DARK); c.line(20, 12, 32, 30, DARK); c.line(32, 30, 42, 16, DARK)
        else:            # Z fold
            c.line(8, 12, 40, 12, DARK); c.line(40, 12, 8, 24, DARK); c.line(8, 24, 40, 36, DARK)
    return icon(draw)


def print_size(fit):
    """The print size: the document printed on its own paper, or scaled onto the output paper."""
    def draw(c):
        if not fit:
            small_sheet(c, 13, 4, 22, 31)
            for r in range(5):
                c.hline(16, 32, 9 + r * 5, MID)
            return
        # The document's size as a dashed outline, the smaller output sheet in front of it and an
        # arrow from the outline's corner to the sheet's.
        for x in range(6, 33, 2):
            c.put(x, 2, DARK); c.put(x, 36, DARK)
        for y in range(2, 37, 2):
            c.put(6, y, DARK); c.put(32, y, DARK)
        small_sheet(c, 22, 16, 20, 24)
        for r in range(3):
            c.hline(25, 39, 22 + r * 5, MID)
        c.line(8, 4, 21, 15, BLUE); c.line(9, 4, 22, 15, BLUE)
        c.hline(16, 22, 15, BLUE); c.vline(21, 9, 16, BLUE)
    return icon(draw)


def media(kind):
    """The paper type: plain, thick, transparency, labels, envelope."""
    def draw(c):
        if kind == 4:
            small_sheet(c, 8, 10, 33, 22)
            c.line(8, 10, 24, 22, DARK); c.line(24, 22, 40, 10, DARK)
            return
        if kind == 1:
            for k in (4, 2):
                small_sheet(c, 12 + k, 4 + k, 25, 32, NEAR)
        small_sheet(c, 12, 4, 25, 32, LBLUE if kind == 2 else WHITE)
        if kind == 1:
            c.rect(12, 4, 37, 36, WHITE, BLACK); c.rect(13, 5, 36, 35, WHITE, BLACK)
        elif kind == 2:
            c.line(16, 30, 30, 8, WHITE); c.line(20, 32, 33, 12, WHITE)
        elif kind == 3:
            for r in range(4):
                for k in range(2):
                    c.rect(14 + k * 11, 6 + r * 7, 23 + k * 11, 11 + r * 7, YELLOW, ORANGE)
        else:
            for r in range(5):
                c.hline(16, 33, 10 + r * 5, MID)
    return icon(draw)


def output_bin(kind):
    """Where the printed sheets go: automatic, upper bin, lower bin, finisher, mailbox."""
    def draw(c):
        c.rect(14, 8, 40, 36, LIGHT, DARK)
        if kind == 3:
            c.rect(2, 12, 14, 36, LIGHT, DARK)
            c.arrow(13, 18, 4, 18, BLUE)
        elif kind == 4:
            for k in range(4):
                c.rect(2, 10 + k * 6, 14, 14 + k * 6, WHITE, DARK)
            c.arrow(13, 16, 4, 16, BLUE)
        elif kind in (1, 2):
            y = 14 if kind == 1 else 28
            c.rect(16, y - 2, 38, y + 2, WHITE, DARK)
            c.arrow(27, y, 6, y, BLUE)
        else:
            for y in (14, 28):
                c.rect(16, y - 2, 38, y + 2, WHITE, DARK)
            c.arrow(27, 21, 6, 21, GREEN)
    return icon(draw)


def collate(on):
    """Copies in sets (first, second, third page and again) or each page's copies together."""
    order = [BLUE, GREEN, ORANGE, BLUE, GREEN, ORANGE] if on else [BLUE, BLUE, GREEN, GREEN, ORANGE, ORANGE]
    def draw(c):
        for k, colour in enumerate(reversed(order)):
            x, y = 4 + k * 6, 4 + k * 3
            small_sheet(c, x, y, 14, 20)
            c.rect(x + 3, y + 4, x + 11, y + 10, colour)
    return icon(draw)


def printer(finisher, bank):
    c = Canvas(147, 123)
    x0 = 40
    c.rect(x0, 28, x0 + 66, 96, LIGHT, DARK)          # body
    c.rect(x0 + 4, 12, x0 + 62, 28, NEAR, DARK)        # scanner lid
    c.rect(x0 + 8, 36, x0 + 58, 42, WHITE, DARK)       # output slot
    c.rect(x0 + 46, 16, x0 + 58, 24, DBLUE)            # panel
    c.disc(x0 + 52, 20, 1, GREEN)
    for i, y in enumerate((60, 76)):                   # trays 1 and 2
        c.rect(x0 + 6, y, x0 + 60, y + 12, NEAR, DARK)
        c.rect(x0 + 28, y + 4, x0 + 38, y + 7, DARK)
    c.rect(x0 + 66, 52, x0 + 80, 56, WHITE, DARK)      # bypass tray
    if bank:
        c.rect(x0, 96, x0 + 66, 118, LIGHT, DARK)
        c.rect(x0 + 6, 100, x0 + 60, 112, NEAR, DARK)
        c.rect(x0 + 28, 104, x0 + 38, 107, DARK)
    else:
        c.rect(x0 + 4, 96, x0 + 10, 100, DARK)
        c.rect(x0 + 56, 96, x0 + 62, 100, DARK)
    if finisher:
        c.rect(4, 34, x0, 100, LIGHT, DARK)
        c.rect(0, 44, 8, 50, WHITE, DARK)
        c.rect(0, 62, 8, 68, WHITE, DARK)
        c.rect(12, 40, 32, 44, GREEN)
    return c


def tray_printer(finisher, bank, lct):
    """The printer with its trays where the page's hot spots lie: trays 1 to 4 stacked at
    x 100-140 from y 70 (7 pixels each, 3 and 4 the bank), the bypass tray at x 140-163 above
    the large-capacity tray, the upper and lower output trays at x 101-130 from y 38 and the
    finisher's tray at x 60-74 from y 30."""
    c = Canvas(166, 104)
    c.rect(98, 12, 143, 26, NEAR, DARK)                # scanner lid
    c.rect(130, 15, 140, 22, DBLUE)                    # panel
    c.disc(135, 18, 1, GREEN)
    bottom = 98 if bank else 84
    c.rect(98, 26, 143, bottom, LIGHT, DARK)           # body (with the bank under it)
    for y, colour in ((38, WHITE), (47, NEAR)):        # upper and lower output trays
        c.rect(101, y, 130, y + 9, colour, DARK)
        c.hline(104, 127, y + 6, MID)
    for k in range(4 if bank else 2):                  # trays 1 to 4
        y = 70 + 7 * k
        c.rect(100, y, 140, y + 7, NEAR, DARK)
        c.rect(116, y + 2, 124, y + 4, DARK)
    if bank:
        c.hline(98, 143, 84, DARK)
    else:
        c.rect(102, 84, 108, 88, DARK)                 # feet
        c.rect(133, 84, 139, 88, DARK)
    c.rect(140, 69, 163, 76, WHITE, DARK)              # bypass tray
    c.line(143, 72, 160, 72, MID)
    if lct:
        c.rect(143, 76, 163, 98, LIGHT, DARK)          # large-capacity tray
        c.rect(146, 80, 160, 94, NEAR, DARK)
        c.rect(150, 86, 156, 88, DARK)
    if finisher:
        c.rect(74, 28, 98, 90, LIGHT, DARK)            # finisher beside the body
        c.rect(60, 30, 74, 66, NEAR, DARK)             # its tray
        c.hline(62, 72, 48, MID)
        c.rect(80, 34, 92, 38, GREEN)
    return c


# The user quality sets: a colour card per set, its stripes of its own and as many pips as its
# number, 16 by 12 pixels.
QUALITY_SET_SIZE = (16, 12)
QUALITY_SET_STRIPES = [(CYAN, MAGENTA, YELLOW), (RED, GREEN, BLUE), (BLUE, CYAN, GREEN), (ORANGE, YELLOW, RED),
                       (MAGENTA, BLUE, CYAN), (GREEN, YELLOW, ORANGE), (DBLUE, BLUE, LBLUE), (RED, MAGENTA, ORANGE)]


def quality_set(k):
    c = Canvas(*QUALITY_SET_SIZE)
    c.rect(0, 0, 16, 12, WHITE, DARK)
    for i, colour in enumerate(QUALITY_SET_STRIPES[k]):
        c.rect(2, 2 + 2 * i, 14, 4 + 2 * i, colour)
    for i in range(k + 1):
        c.put(2 + 3 * (i % 4) + i // 4, 9 + i // 4, BLACK)
    return c


def feed(long_edge):
    c = Canvas(14, 14)
    if long_edge:
        c.rect(1, 4, 13, 12, WHITE, DARK)
        c.arrow(7, 3, 7, 0, BLUE)
    else:
        c.rect(3, 2, 11, 14, WHITE, DARK)
        c.arrow(7, 1, 7, -2, BLUE)
        c.arrow(7, 6, 7, 3, BLUE)
    return c


def track(a, b):
    c = Canvas(128, 8)
    for x in range(128):
        col = a if x < 42 else (WHITE if x < 86 else b)
        c.vline(x, 0, 8, col)
    c.hline(0, 128, 0, DARK)
    c.hline(0, 128, 7, DARK)
    return c


def check(on, greyed):
    c = Canvas(13, 13)
    c.rect(0, 0, 13, 13, GLIGHT if greyed else WHITE, GREY if greyed else DARK)
    if on:
        col = GREY if greyed else BLACK
        for i, (x, y) in enumerate([(3, 6), (4, 7), (5, 8), (6, 7), (7, 6), (8, 5), (9, 4)]):
            c.vline(x, y, y + 2, col)
    return c


def refusal():
    c = Canvas(13, 13)
    c.disc(6, 6, 6, WHITE, RED)
    c.disc(6, 6, 5, WHITE, RED)
    c.line(3, 3, 9, 9, RED)
    c.line(3, 4, 8, 9, RED)
    return c


def info():
    c = Canvas(16, 16)
    c.disc(7, 7, 7, BLUE, DBLUE)
    c.rect(7, 3, 9, 5, WHITE)
    c.rect(7, 6, 9, 12, WHITE)
    c.hline(6, 10, 12, WHITE)
    return c


def caution():
    c = Canvas(16, 16)
    for dy in range(14):
        half = dy // 2
        c.hline(8 - half, 8 + half + 1, 1 + dy, YELLOW)
        c.put(8 - half, 1 + dy, DARK)
        c.put(8 + half, 1 + dy, DARK)
    c.hline(1, 16, 14, DARK)
    c.vline(8, 5, 10, BLACK)
    c.put(8, 12, BLACK)
    return c


def density_sample(kind):
    # Mid tones, so that a lighter toner-save density shows as a lighter sample.
    c = Canvas(28, 28, WHITE)
    c.rect(0, 0, 28, 28, WHITE, MID)
    if kind == 0:
        for y in range(5, 24, 4):
            c.rect(4, y, 24 if y < 21 else 16, y + 2, MID)
    elif kind == 1:
        for k in range(4):
            c.line(3, 22 - 5 * k, 24, 6 + 5 * k, BLUE if k & 1 else MID)
    else:
        c.rect(3, 3, 25, 25, LBLUE)
        c.disc(10, 10, 4, YELLOW, ORANGE)
        for x in range(3, 25):
            c.vline(x, 25 - (x % 7) - 6, 25, GREEN if x % 3 else MID)
    return c


def level(n):
    c = Canvas(24, 11)
    for i in range(n + 1):
        c.rect(i * 3, 10 - i, i * 3 + 2, 11, BLUE if n < 6 else ORANGE)
    return c


def tray_mark(n):
    c = Canvas(13, 13)
    colours = [BLUE, GREEN, ORANGE, RED, CYAN, MAGENTA, DBLUE, YELLOW, MID, LBLUE, DARK]
    c.rect(1, 3, 12, 11, WHITE, DARK)
    c.rect(3, 6, 10, 9, colours[n % len(colours)])
    return c


def colour_mode(kind):
    c = Canvas(16, 16)
    if kind == 0:      # full colour
        c.disc(5, 6, 4, CYAN); c.disc(10, 6, 4, MAGENTA); c.disc(8, 10, 4, YELLOW)
    elif kind == 1:    # black and white
        c.disc(8, 8, 6, BLACK)
    elif kind == 2:    # two colours
        c.disc(6, 8, 5, RED); c.disc(10, 8, 5, BLACK)
    else:              # automatic
        c.rect(2, 2, 14, 14, WHITE, DARK); c.rect(4, 4, 9, 9, CYAN); c.rect(8, 8, 13, 13, BLACK)
    return c


# ---- the table of pictures ---------------------------------------------------------------------
# (ID, canvas, placement flags, x offset, y offset)
def pictures():
    out = []
    for i, pid in enumerate(UPRIGHT):
        out.append((pid, page(52, 71, text_page, i), 0x50, 0, 0))
    for i, pid in enumerate(ACROSS):
        out.append((pid, page(70, 52, text_page, i), 0x50, 0, 0))
    n = 6047
    for portrait in (True, False):
        for turned in (False, True):
            out.append((n, orientation(portrait, turned), 0x50, 0, 0)); n += 1
    for portrait in (True, False):
        for kind in (0, 1, 2):
            out.append((n, duplex(kind, portrait), 0x50, 0, 0)); n += 1
    for portrait in (True, False):
        for k in (1, 2, 4, 6, 9, 16):
            out.append((n, nup(k, portrait), 0x50, 0, 0)); n += 1
    staples = [[(0.12, 0.09, False)], [(0.88, 0.09, False)], [(0.12, 0.91, False)], [(0.88, 0.91, False)],
               [(0.1, 0.3, True), (0.1, 0.7, True)], [(0.3, 0.08, False), (0.7, 0.08, False)],
               [(0.9, 0.3, True), (0.9, 0.7, True)], [(0.5, 0.3, True), (0.5, 0.7, True)]]
    n = 6071
    for pts in staples:
        out.append((n, staple(pts), 0x50, 0, 0)); n += 1
    for side in ('left', 'top', 'right'):
        for holes in (2, 3, 4):
            out.append((n, punch(side, holes), 0x50, 0, 0)); n += 1
    out.append((n, staple([]), 0x50, 0, 0))   # no staples, no holes
    for k in range(5):
        out.append((6110 + k, media(k), 0x50, 0, 0))
    for k in range(5):
        out.append((6115 + k, output_bin(k), 0x50, 0, 0))
    out.append((6150, print_size(False), 0x50, 0, 0))
    out.append((6151, print_size(True), 0x50, 0, 0))
    out.append((6120, collate(True), 0x50, 0, 0))
    out.append((6121, collate(False), 0x50, 0, 0))
    n = 6091
    for k in range(3):
        out.append((n, fold(k), 0x50, 0, 0)); n += 1
    out.append((6162, track(CYAN, RED), 0, 0, 0))
    out.append((6163, track(MAGENTA, GREEN), 0, 0, 0))
    out.append((6193, feed(False), 0, 0, 0))
    out.append((6194, feed(True), 0, 0, 0))
    for k, (fin, bank) in enumerate([(False, False), (True, False), (False, True), (True, True)]):
        out.append((6205 + k, printer(fin, bank), 0x2, 0, 0))
    for k in range(8):
        out.append((6137 + k, quality_set(k), 0, 0, 0))
        out.append((6152 + k, quality_set(k).grey(), 0, 0, 0))
    # The printer with its trays on the basic page, one per set of installed options.
    for k in range(8):
        out.append((6209 + k, tray_printer(k & 1, k & 2, k & 4), 0x2, 0, 0))
    for k in range(9):
        out.append((6495 + k, level(k), 0, 65, 60 + 3 * k))
    for k in range(11):
        out.append((6801 + k, tray_mark(k), 0, 0, 0))
    out.append((7001, check(False, False), 0x50, 0, 0))
    out.append((7002, check(False, True), 0x50, 0, 0))
    out.append((7003, check(True, False), 0x50, 0, 0))
    out.append((7004, check(True, True), 0x50, 0, 0))
    out.append((7005, refusal(), 0x50, 0, 0))
    out.append((7006, info(), 0, 0, 0))
    out.append((7413, caution(), 0x10, 0, 0))
    # The density samples side by side: text, lines, image.
    for pid, kind in ((6982, 0), (7668, 1), (6990, 2)):
        out.append((pid, density_sample(kind), 0, 30 * kind, 0))
    for k in range(4):
        pic = colour_mode(k)
        out.append((7445 + k, pic, 0x50, 0, 0))
        out.append((7449 + k, pic.grey(), 0x50, 0, 0))
    return out


def in_common(pid):
    return any(a <= pid <= b for a, b in COMMON_RANGES)


def main():
    pics = sorted(pictures(), key=lambda p: p[0])
    ids = [p[0] for p in pics]
    assert len(ids) == len(set(ids)), 'a picture ID twice'
    places = {'en': [], 'common': []}
    for pid, canvas, flags, x, y in pics:
        places['common' if in_common(pid) else 'en'].append((pid, canvas))
    for where, rows in places.items():
        folder = os.path.join(ROOT, 'ui64', 'res', where, 'bitmaps')
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith('.bmp'):
                os.remove(os.path.join(folder, old))
        lines = ['// Pictures of the property pages. Written by tools/gen_ui_bitmaps.py: do not edit by hand.', '']
        for pid, canvas in rows:
            with open(os.path.join(folder, '%d.bmp' % pid), 'wb') as f:
                f.write(bmp(canvas))
            lines.append('%d BITMAP "bitmaps/%d.bmp"' % (pid, pid))
        with open(os.path.join(ROOT, 'ui64', 'res', where, 'bitmaps.rc'), 'w') as f:
            f.write('\n'.join(lines) + '\n')
    out = ['// The picture placement table: where each picture element goes in its control and the',
           '// rectangle it covers there. Written by tools/gen_ui_bitmaps.py with the pictures; do not',
           '// edit by hand.',
           '#include "prv_draw.h"', '',
           'static const PicturePlacementRow kPlacements[] = {']
    for pid, canvas, flags, x, y in pics:
        out.append('    {%d, 0, %d, %d, 0x%x, %d, %d, 0, 0},' % (pid, x, y, flags, canvas.w, canvas.h))
    out.append('    {0, 0, 0, 0, 0, 0, 0, 0, 0},')
    out.append('};')
    out.append('')
    out.append('const PicturePlacementRow *PrvGetPlacementTable(void)')
    out.append('{')
    out.append('    return kPlacements;')
    out.append('}')
    with open(os.path.join(ROOT, 'ui64', 'controls', 'prv_placement.cpp'), 'w') as f:
        f.write('\n'.join(out) + '\n')
    print('%d pictures (%d language, %d common)' % (len(pics), len(places['en']), len(places['common'])))


if __name__ == '__main__':
    main()
