// Text output: the font description of a DrvTextOut call, the two font selections, glyph runs,
// placements and outlines, downloaded glyph bitmaps with their per-page cache and run-length
// coding, and the device-font queries (the driver offers no device fonts).
#pragma once
#include <windows.h>
#include <winddi.h>
#include <stdint.h>
#include "gr_rec.h"

struct PdevState;

// ---- the font description ------------------------------------------------------------------

// Font kinds.
#define GR_FONT_RUN 2             // a printer font: glyph runs
#define GR_FONT_OUTLINE 4         // glyph outlines as path data
#define GR_FONT_DOWNLOAD 5        // a device font whose glyphs are downloaded as bitmaps

// Text modes.
#define GR_TEXT_CHARS 2
#define GR_TEXT_GLYPHS 3

#define GR_FONT_NAME_BYTES 260
// Names taken from a font are cut at this many UTF-16 units before conversion, so that the
// private-character suffix ("_" and eight hex digits) always fits the field as well.
#define GR_FONT_NAME_UNITS 128

// Built afresh on every DrvTextOut call (all zero at the start).
struct TextFontState {
    uint8_t simItalic;
    uint8_t simBold;
    uint8_t kind;
    uint8_t vertical;
    uint8_t reserved;
    uint8_t charset;
    uint8_t pitchAndFamily;
    uint8_t bold;
    uint16_t weight;
    int16_t escapement;           // whole degrees 0-359, counter-clockwise
    uint16_t emHeight, emWidth, avgWidth;
    char familyName[GR_FONT_NAME_BYTES];
    char faceName[GR_FONT_NAME_BYTES];
    int16_t internalLeading;
    uint16_t defaultChar;
    uint8_t textMode;
};

// Em size of a call: width and height in device pixels.
struct GrEmSize {
    int32_t width, height;
};

// The font transform's four factors.
struct GrFontXform {
    float eM11, eM12, eM21, eM22;
};

// Mode of the text converter: system code page text.
#define GR_TEXT_SYSTEM_CODE 0x80

// UTF-16 text (byteLength bytes) into 8-bit printer text; the bytes written, no terminator.
// out must have room for byteLength bytes (each unit gives at most two).
uint32_t GrTextToDeviceCode(uint8_t *out, const wchar_t *text, uint32_t byteLength, uint32_t mode);
uint32_t GrTextWideLength(const wchar_t *text);
// Foreground ROP2 of a text call to its ROP3.
uint8_t GrTextMixToRop3(uint32_t rop2);
// Integer length of the vector (a, b): the smallest r >= max(|a|, |b|) with r*r >= a*a + b*b.
int32_t GrGeoHypot(int32_t a, int32_t b);
// A font-unit value scaled by a transform factor, rounded.
int32_t GrTextScale(float factor, int32_t units);
// TRUE when the transform mirrors (eM11 and eM22 of opposite signs).
BOOL GrTextIsMirrored(const GrFontXform *xf);

BOOL GrTextSelectDownloadFont(PdevState *pdev, STROBJ *str, FONTOBJ *font, CLIPOBJ *clip, IFIMETRICS *ifi,
                              const GrFontXform *xf, const GrEmSize *em, TextFontState *state);
BOOL GrTextSelectDeviceFont(PdevState *pdev, STROBJ *str, FONTOBJ *font, CLIPOBJ *clip, IFIMETRICS *ifi,
                            const GrFontXform *xf, const GrEmSize *em, TextFontState *state);
// Sends the font record unless the page's last one was for the same font and text mode.
BOOL GrTextSendFont(PdevState *pdev, FONTOBJ *font, const TextFontState *state, int marked);

// ---- glyph runs, placements and outlines --------------------------------------------------------

BOOL GrTextGlyphRun(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *em, int32_t ascender,
                    const TextFontState *state);
// One placement record per glyph; positions from the caller (cGlyphs of them) or the string.
BOOL GrTextPlacement(PdevState *pdev, STROBJ *str, const GrEmSize *em, int32_t ascender,
                     const TextFontState *state, const POINTL *positions);
BOOL GrTextOutlineGlyphs(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *em);
// The glyph positions of a string, at most cGlyphs of them, from pgp or the enumeration;
// the count taken.
uint32_t GrTextCollectPositions(STROBJ *str, POINTL *out);
// One glyph as the engine enumerates it: its batch (default placement steps from the batch's
// first glyph), its index j in the batch and k in the string. Answers 1 to go on, 0 to stop.
typedef int (*GrGlyphVisitFn)(void *ctx, const GLYPHPOS *batch, ULONG j, ULONG k);
// Walks the string's glyphs in order, at most `limit` of them: 1 when the walk ran out (or the
// engine's enumeration failed midway), 0 when the visitor stopped it, -1 when the engine offers
// no enumeration.
int GrTextWalkGlyphs(STROBJ *str, ULONG limit, GrGlyphVisitFn visit, void *ctx);

// ---- downloaded glyphs and the glyph cache --------------------------------------------------------

struct GlyphCacheEntry {
    uint32_t fontId;
    uint16_t generation;
    uint16_t ch;
    GlyphCacheEntry *next;
    uint8_t textMode;
};

// Glyph flags of the glyph records.
#define GR_GLYPH_INDICES 0x04
#define GR_GLYPH_CHARS 0x08
#define GR_GLYPH_SENT 0x40

// Bitmap codings.
#define GR_GLYPH_RAW 0
#define GR_GLYPH_RLE 2

uint32_t GrGlyphHash(PdevState *pdev, uint32_t fontId, uint16_t generation, uint16_t ch);
GlyphCacheEntry *GrGlyphCacheAdd(PdevState *pdev, uint32_t bucket, uint32_t fontId, uint16_t generation,
                                 uint16_t ch, uint8_t textMode);
BOOL GrGlyphCacheFind(PdevState *pdev, uint32_t bucket, uint32_t fontId, uint16_t generation, uint16_t ch,
                      uint8_t textMode);
// Returns every entry to the pool, empties the buckets and moves the generation on.
BOOL GrGlyphCacheClear(PdevState *pdev);

BOOL GrTextDeviceOut(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *em, int32_t ascender,
                     int32_t descender, const GrFontXform *xf, const TextFontState *state);
BOOL GrGlyphDownloadBitmaps(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *em, int32_t ascender,
                            int caching, const TextFontState *state);
BOOL GrGlyphDownloadFontData(PdevState *pdev, FONTOBJ *font, STROBJ *str, const TextFontState *state);
BOOL GrGlyphPlace(PdevState *pdev, FONTOBJ *font, STROBJ *str, const GrEmSize *em, int32_t ascender,
                  int32_t descender, const TextFontState *state);

// Run-length coding of a glyph bitmap: the coded bytes, 0 for data without ink, -1 when the
// coding does not fit in limit bytes.
int32_t GrGlyphCompressRle(const uint8_t *data, uint32_t length, uint8_t *out, uint32_t limit);
// rows x rowBytes bytes coded; 0 when the coding does not fit (the bitmap then goes raw).
uint32_t GrGlyphCompress(PdevState *pdev, const uint8_t *bits, uint8_t *out, uint32_t limit, uint32_t rows,
                         uint32_t rowBytes);

// ---- device fonts ------------------------------------------------------------------------------

// The device-font cache is always none: the driver offers GDI no device fonts. Nothing to free.
void GrFontFreeCache(PdevState *pdev, void *cache);
// The entry of font n (1-based); none for no cache, n 0 or above the count.
void *GrFontEntryOf(void *cache, ULONG n);
// The empty kerning-pair list of DrvQueryFontTree mode 2.
extern const FD_KERNINGPAIR g_grNoKerningPairs[1];

// DrvTextOut, DrvGetGlyphMode and the four device-font queries are declared by winddi.h.
