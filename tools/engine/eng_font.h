// The engine's own font: a small bitmap design scaled and turned to any size and angle, given
// to the driver as metrics, glyph bitmaps and glyph outlines.
#pragma once
#include <windows.h>
#include <winddi.h>
#include <vector>

#define ENG_FONT_FIRST 0x20
#define ENG_FONT_LAST 0x7E
#define ENG_FONT_COLS 5
#define ENG_FONT_ROWS 9
#define ENG_FONT_ASCENT 7         // design rows above the baseline
#define ENG_FONT_ADVANCE 6        // design pixels from one character to the next
#define ENG_FONT_UNITS 100        // font units per design pixel

extern const char *const g_engFontRows[ENG_FONT_LAST - ENG_FONT_FIRST + 1];

// How a realized font maps the design: k device pixels per design pixel, turned by angle
// degrees counter-clockwise.
struct EngFontScale {
    double k;
    double cosA, sinA;
    double mirror;            // -1: the design mirrored along its baseline
};
void EngFontScaleFor(LONG emHeight, LONG angle, EngFontScale *scale);

// Ink of a character at a design pixel; a character the design lacks is an open box.
int EngFontInk(wchar_t ch, int col, int row);
// A GLYPHBITS of the character (origin relative to the glyph's position on the baseline,
// bitmap cut to its ink; 1 x 1 without ink) into bytes.
void EngFontGlyphBits(wchar_t ch, const EngFontScale *scale, std::vector<BYTE> *out);
// The character's outline: one closed figure per run of ink in a design row, points in 28.4
// device units relative to the glyph's position.
void EngFontOutline(wchar_t ch, const EngFontScale *scale, std::vector<std::vector<POINTFIX>> *figures);
// Device offset of a design point (design pixels, y down from the baseline).
void EngFontMap(const EngFontScale *scale, double u, double v, double *dx, double *dy);
// IFIMETRICS with its names after it.
void EngFontMetrics(const wchar_t *family, const wchar_t *face, FSHORT fsType, USHORT weight,
                    std::vector<BYTE> *out);
