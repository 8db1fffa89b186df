// Scaling, turning and rasterizing the engine's bitmap font.
#include "eng_font.h"
#include <math.h>
#include <string.h>

// Turns a 5 by 9 character design into driver data: glyph bitmaps, outlines and metrics.
// EngFontScaleFor fills the EngFontScale that the bitmap and outline code reads, so it runs before
// them. Bitmaps take each device pixel back into the design and ask EngFontInk, while outlines
// send the corners of inked runs forward through EngFontMap. Both therefore share one ink test and
// one transform. A mirrored font needs mirror set after the setup, which resets it to 1. Metrics
// are independent of the scale.
void EngFontScaleFor(LONG emHeight, LONG angle, EngFontScale *s)
{
    const double pi = 3.14159265358979323846;
    s->k = (double)emHeight / ENG_FONT_ROWS;
    s->mirror = 1;
    double a = angle * pi / 180.0;
    s->cosA = cos(a);
    s->sinA = sin(a);
    // Exact quarter turns keep their axes exact.
    if (angle % 90 == 0) {
        // cos and sin of a quarter turn leave residues near 1e-17 instead of 0. Rounding gives
        // exactly -1, 0 or 1, so floor and ceil in EngFontGlyphBits do not widen the box by a
        // stray pixel.
        s->cosA = (double)lround(s->cosA);
        s->sinA = (double)lround(s->sinA);
    }
}

int EngFontInk(wchar_t ch, int col, int row)
{
    if (col < 0 || col >= ENG_FONT_COLS || row < 0 || row >= ENG_FONT_ROWS)
        return 0;
    if (ch < ENG_FONT_FIRST || ch > ENG_FONT_LAST)
        return row < ENG_FONT_ASCENT && (row == 0 || row == ENG_FONT_ASCENT - 1 || col == 0 || col == ENG_FONT_COLS - 1);
    // Each design row takes 5 characters plus one separator, so column 2 of row 3 is at index 3 *
    // 6 + 2 = 20.
    return g_engFontRows[ch - ENG_FONT_FIRST][row * (ENG_FONT_COLS + 1) + col] == '#';
}

void EngFontMap(const EngFontScale *s, double u, double v, double *dx, double *dy)
{
    // Mirroring comes before the turn, so it follows the baseline at any angle. With k 2 and angle
    // 90, u 3 and v 0 give dx 0 and dy -6, which is upwards.
    u *= s->mirror;
    *dx = s->k * (u * s->cosA + v * s->sinA);
    *dy = s->k * (-u * s->sinA + v * s->cosA);
}

void EngFontGlyphBits(wchar_t ch, const EngFontScale *s, std::vector<BYTE> *out)
{
    // Device box of the design cell, then every pixel whose centre maps into an inked cell.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    const double corners[4][2] = {{0, -ENG_FONT_ASCENT}, {ENG_FONT_COLS, -ENG_FONT_ASCENT},
                                  {0, ENG_FONT_ROWS - ENG_FONT_ASCENT}, {ENG_FONT_COLS, ENG_FONT_ROWS - ENG_FONT_ASCENT}};
    for (const auto &c : corners) {
        double x, y;
        EngFontMap(s, c[0], c[1], &x, &y);
        minX = fmin(minX, x);
        minY = fmin(minY, y);
        maxX = fmax(maxX, x);
        maxY = fmax(maxY, y);
    }
    // Rounding outwards keeps partly covered edge pixels in the scan.
    LONG x0 = (LONG)floor(minX), y0 = (LONG)floor(minY), x1 = (LONG)ceil(maxX), y1 = (LONG)ceil(maxY);
    LONG w = x1 - x0, h = y1 - y0;
    std::vector<char> ink((size_t)(w > 0 ? w : 0) * (size_t)(h > 0 ? h : 0), 0);
    // The ink box starts inverted, so the first inked pixel sets all four sides and inkR stays -1
    // when there is none.
    LONG inkL = w, inkT = h, inkR = -1, inkB = -1;
    for (LONG py = 0; py < h; py++)
        for (LONG px = 0; px < w; px++) {
            double dx = x0 + px + 0.5, dy = y0 + py + 0.5;
            // This is the inverse of EngFontMap: the turn is undone by its transpose, and mirror,
            // being 1 or -1, is its own inverse. A change to either must be made in both.
            double u = s->mirror * (dx * s->cosA - dy * s->sinA) / s->k, v = (dx * s->sinA + dy * s->cosA) / s->k;
            // floor matters for negative values: -0.5 must become cell -1, outside the design,
            // where a plain cast would give 0.
            if (EngFontInk(ch, (int)floor(u), (int)floor(v) + ENG_FONT_ASCENT)) {
                ink[(size_t)py * w + px] = 1;
                inkL = px < inkL ? px : inkL;
                inkT = py < inkT ? py : inkT;
                inkR = px > inkR ? px : inkR;
                inkB = py > inkB ? py : inkB;
            }
        }
    LONG gw = 1, gh = 1, ox = 0, oy = 0;
    if (inkR >= 0) {
        gw = inkR - inkL + 1;
        gh = inkB - inkT + 1;
        ox = x0 + inkL;
        oy = y0 + inkT;
    }
    // Rows are packed to whole bytes, leftmost pixel in the high bit: a width of 10 takes 2 bytes,
    // and pixel 10 of a wider row is 0x20 in byte 1.
    size_t rowBytes = ((size_t)gw + 7) / 8;
    out->assign(offsetof(GLYPHBITS, aj) + rowBytes * gh + 4, 0);
    GLYPHBITS *gb = (GLYPHBITS *)out->data();
    gb->ptlOrigin = {ox, oy};
    gb->sizlBitmap = {gw, gh};
    if (inkR < 0)
        return;
    for (LONG y = 0; y < gh; y++)
        for (LONG x = 0; x < gw; x++)
            if (ink[(size_t)(y + inkT) * w + x + inkL])
                gb->aj[y * rowBytes + x / 8] |= (BYTE)(0x80 >> (x % 8));
}

void EngFontOutline(wchar_t ch, const EngFontScale *s, std::vector<std::vector<POINTFIX>> *figures)
{
    figures->clear();
    for (int row = 0; row < ENG_FONT_ROWS; row++) {
        for (int col = 0; col < ENG_FONT_COLS;) {
            if (!EngFontInk(ch, col, row)) {
                col++;
                continue;
            }
            int end = col;
            while (end < ENG_FONT_COLS && EngFontInk(ch, end, row))
                end++;
            double v0 = row - ENG_FONT_ASCENT, v1 = v0 + 1;
            const double corners[4][2] = {{(double)col, v0}, {(double)end, v0}, {(double)end, v1}, {(double)col, v1}};
            std::vector<POINTFIX> figure;
            for (const auto &c : corners) {
                double x, y;
                EngFontMap(s, c[0], c[1], &x, &y);
                figure.push_back({(FIX)lround(x * 16), (FIX)lround(y * 16)});
            }
            figures->push_back(figure);
            col = end;
        }
    }
}

void EngFontMetrics(const wchar_t *family, const wchar_t *face, FSHORT fsType, USHORT weight, std::vector<BYTE> *out)
{
    size_t familyBytes = (wcslen(family) + 1) * sizeof(wchar_t), faceBytes = (wcslen(face) + 1) * sizeof(wchar_t);
    // The names start at the next multiple of 8 after the structure; a size of 203 would give 208.
    // They are stored as offsets from the start, so the buffer can be copied whole.
    size_t base = (sizeof(IFIMETRICS) + 7) & ~(size_t)7;
    out->assign(base + familyBytes + faceBytes, 0);
    IFIMETRICS *ifi = (IFIMETRICS *)out->data();
    ifi->cjThis = (ULONG)out->size();
    ifi->dpwszFamilyName = (PTRDIFF)base;
    ifi->dpwszStyleName = (PTRDIFF)base;
    ifi->dpwszFaceName = (PTRDIFF)(base + familyBytes);
    ifi->dpwszUniqueName = (PTRDIFF)(base + familyBytes);
    memcpy(out->data() + base, family, familyBytes);
    memcpy(out->data() + base + familyBytes, face, faceBytes);
    ifi->jWinCharSet = ANSI_CHARSET;
    ifi->jWinPitchAndFamily = FIXED_PITCH | FF_MODERN;
    ifi->usWinWeight = weight;
    ifi->fsType = fsType;
    ifi->fwdUnitsPerEm = ENG_FONT_ROWS * ENG_FONT_UNITS;
    ifi->fwdWinAscender = ENG_FONT_ASCENT * ENG_FONT_UNITS;
    ifi->fwdWinDescender = (ENG_FONT_ROWS - ENG_FONT_ASCENT) * ENG_FONT_UNITS;
    ifi->fwdAveCharWidth = ENG_FONT_ADVANCE * ENG_FONT_UNITS;
    ifi->fwdMaxCharInc = ENG_FONT_ADVANCE * ENG_FONT_UNITS;
    ifi->fwdMacAscender = ifi->fwdWinAscender;
    // The Win descender is positive (200 units), while the Mac and Typo ones are negative (-200).
    ifi->fwdMacDescender = (FWORD)-ifi->fwdWinDescender;
    ifi->fwdTypoAscender = ifi->fwdWinAscender;
    ifi->fwdTypoDescender = (FWORD)-ifi->fwdWinDescender;
    ifi->wcFirstChar = ENG_FONT_FIRST;
    ifi->wcLastChar = ENG_FONT_LAST;
    ifi->wcDefaultChar = L'?';
    ifi->wcBreakChar = L' ';
    ifi->chFirstChar = ENG_FONT_FIRST;
    ifi->chLastChar = ENG_FONT_LAST;
    ifi->chDefaultChar = '?';
    ifi->chBreakChar = ' ';
    ifi->flInfo = FM_INFO_TECH_BITMAP | FM_INFO_1BPP | FM_INFO_ARB_XFORMS;
}
