#!/usr/bin/env python3
"""Writes tools/dlg_font_widths.py: the character widths, in pixels, of the dialog font the page
templates name ("MS Shell Dlg", 8 points at 96 dpi: 11 pixels to the em), as the screen draws
it, for the layout step of tools/gen_pages.py.

Under Wine on the build and test machines "MS Shell Dlg" is drawn in the font that fontconfig
chooses for it (DejaVu Sans), which is wider than the font Windows chooses; sizing the controls
for the wider one leaves room on Windows too. The widths are read from the TrueType file's own
tables (cmap, hmtx, head, OS/2) and rounded per character as the rasteriser advances the pen.

    python3 tools/gen_dlg_font.py [FONT.ttf]
"""
import os
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'tools', 'dlg_font_widths.py')
PIXELS_PER_EM = 11  # 8 points at 96 dpi, as a dialog template's font is made
# The characters the texts of the three languages use: Latin-1 and Latin Extended-A, the typographic
# quotes and dashes.
CHARS = list(range(0x20, 0x7f)) + list(range(0xa0, 0x180)) + [0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x2026]


def font_path():
    if len(sys.argv) > 1:
        return sys.argv[1]
    try:
        out = subprocess.run(['fc-match', '-f', '%{file}', 'MS Shell Dlg'], capture_output=True, text=True, check=True)
        if out.stdout:
            return out.stdout
    except (OSError, subprocess.CalledProcessError):
        pass
    return '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'


def tables(data):
    count = struct.unpack_from('>H', data, 4)[0]
    out = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from('>4sIII', data, 12 + 16 * i)
        out[tag.decode('latin-1')] = data[offset:offset + length]
    return out


def cmap_format4(cmap):
    """Code point -> glyph index from the Unicode BMP subtable."""
    count = struct.unpack_from('>H', cmap, 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from('>HHI', cmap, 4 + 8 * i)
        if (platform, encoding) in ((3, 1), (0, 3), (0, 4)) and struct.unpack_from('>H', cmap, offset)[0] == 4:
            break
    else:
        sys.exit('the font has no Unicode BMP character map')
    segs = struct.unpack_from('>H', cmap, offset + 6)[0] // 2
    ends = struct.unpack_from('>%dH' % segs, cmap, offset + 14)
    starts = struct.unpack_from('>%dH' % segs, cmap, offset + 16 + 2 * segs)
    deltas = struct.unpack_from('>%dh' % segs, cmap, offset + 16 + 4 * segs)
    range_at = offset + 16 + 6 * segs
    ranges = struct.unpack_from('>%dH' % segs, cmap, range_at)
    glyphs = {}
    for s in range(segs):
        for c in range(starts[s], ends[s] + 1):
            if c == 0xffff:
                continue
            if ranges[s] == 0:
                g = (c + deltas[s]) & 0xffff
            else:
                at = range_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                g = struct.unpack_from('>H', cmap, at)[0]
                g = (g + deltas[s]) & 0xffff if g else 0
            glyphs[c] = g
    return glyphs


def main():
    path = font_path()
    with open(path, 'rb') as f:
        t = tables(f.read())
    upem = struct.unpack_from('>H', t['head'], 18)[0]
    metrics = struct.unpack_from('>H', t['hhea'], 34)[0]
    advances = [struct.unpack_from('>H', t['hmtx'], 4 * i)[0] for i in range(metrics)]
    win_ascent, win_descent = struct.unpack_from('>HH', t['OS/2'], 74)
    glyphs = cmap_format4(t['cmap'])
    scale = PIXELS_PER_EM / upem

    def width(c):
        g = glyphs.get(c, 0)
        return int(advances[min(g, metrics - 1)] * scale + 0.5)

    widths = {c: width(c) for c in CHARS if c in glyphs}
    height = int(win_ascent * scale + 0.5) + int(win_descent * scale + 0.5)
    letters = sum(widths[c] for c in list(range(0x41, 0x5b)) + list(range(0x61, 0x7b)))
    base_x = (letters // 26 + 1) // 2  # the dialog base unit: the average letter, rounded
    with open(OUT, 'w') as f:
        f.write('# Written by tools/gen_dlg_font.py from %s: do not edit.\n' % os.path.basename(path))
        f.write('# Widths in pixels of the dialog font at %d pixels to the em; the dialog base units.\n'
                % PIXELS_PER_EM)
        f.write('FONT = %r\n' % os.path.basename(path))
        f.write('HEIGHT = %d\n' % height)
        f.write('BASE_X = %d\n' % base_x)
        f.write('BASE_Y = %d\n' % height)
        f.write('DEFAULT = %d\n' % width(ord('M')))
        f.write('WIDTHS = {\n')
        items = sorted(widths.items())
        for i in range(0, len(items), 10):
            f.write('    ' + ' '.join('%d: %d,' % kv for kv in items[i:i + 10]) + '\n')
        f.write('}\n')
    print('%s: height %d, base units %d x %d' % (os.path.basename(path), height, base_x, height))


if __name__ == '__main__':
    main()
