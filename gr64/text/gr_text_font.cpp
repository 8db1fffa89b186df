// The font description of a text call: the two font selections (fonts drawn by the driver's
// own glyph output, and printer-resident fonts chosen by name when device fonts are on), the
// font record sent only when the font or text mode changes, the text converter and the
// integer geometry of the metrics.
#include "gr_text.h"
#include "gr_draw.h"
#include "gr_pdev.h"
#include <math.h>
#include <stdio.h>
#include <string.h>

uint32_t GrTextWideLength(const wchar_t *text)
{
    uint32_t n = 0;
    if (text)
        while (text[n])
            n++;
    return n;
}

uint32_t GrTextToDeviceCode(uint8_t *out, const wchar_t *text, uint32_t byteLength, uint32_t)
{
    if (!out || !text)
        return 0;
    uint32_t units = byteLength / 2, written = 0;
    for (uint32_t i = 0; i < units; i++) {
        wchar_t c = text[i];
        if (c <= 0x80) {
            out[written++] = (uint8_t)c;
            continue;
        }
        char bytes[2];
        int n = WideCharToMultiByte(CP_ACP, 0, &c, 1, bytes, 2, NULL, NULL);
        for (int k = 0; k < n && k < 2; k++)
            out[written++] = (uint8_t)bytes[k];
    }
    return written;
}

uint8_t GrTextMixToRop3(uint32_t rop2)
{
    if (rop2 == 0 || rop2 > 16)
        return 0xCC;
    if (rop2 == 1)
        return 0xFF;
    if (rop2 == 16)
        return 0x00;
    return (uint8_t)(0x11 * (rop2 - 1));
}

int32_t GrGeoHypot(int32_t a, int32_t b)
{
    int64_t x = a < 0 ? -(int64_t)a : a, y = b < 0 ? -(int64_t)b : b;
    if (x == 0)
        return (int32_t)y;
    if (y == 0)
        return (int32_t)x;
    int64_t big = x > y ? x : y, sum = x * x + y * y;
    int64_t r = (int64_t)sqrt((double)sum);
    if (r < big)
        r = big;
    while (r > big && (r - 1) * (r - 1) >= sum)
        r--;
    while (r * r < sum)
        r++;
    return (int32_t)r;
}

// Rounded to the nearest pixel, halves away from zero: a turned or mirrored font (negative
// factors) gets the same sizes as an upright one.
int32_t GrTextScale(float factor, int32_t units)
{
    int32_t tenths = GrGeoMulFloat(factor, units * 10);
    return tenths < 0 ? (tenths - 5) / 10 : (tenths + 5) / 10;
}

BOOL GrTextIsMirrored(const GrFontXform *xf)
{
    int32_t a = GrGeoMulFloat(xf->eM11, 5000), d = GrGeoMulFloat(xf->eM22, 5000);
    return (a < 0 && d > 0) || (a > 0 && d < 0);
}

// A name of the metrics: its UTF-16 text within the metrics' own bytes, at most limit units
// (a name that runs past the metrics ends there); empty when its offset lies outside.
static uint32_t GrTextIfiName(IFIMETRICS *ifi, PTRDIFF offset, uint32_t limit, const wchar_t **name)
{
    static const wchar_t empty[1] = {0};
    *name = empty;
    if (offset < (PTRDIFF)sizeof(IFIMETRICS) || (ULONG)offset >= ifi->cjThis)
        return 0;
    const wchar_t *text = (const wchar_t *)((const BYTE *)ifi + offset);
    uint32_t room = (uint32_t)((ifi->cjThis - (ULONG)offset) / sizeof(wchar_t));
    if (room > limit)
        room = limit;
    uint32_t n = 0;
    while (n < room && text[n])
        n++;
    *name = text;
    return n;
}

// Converts units of a name into a zero-filled field (at most 128 units: 256 bytes and the
// terminator always fit the 260-byte field).
static void GrTextNameField(char *field, const wchar_t *name, uint32_t units)
{
    memset(field, 0, GR_FONT_NAME_BYTES);
    if (units > GR_FONT_NAME_UNITS)
        units = GR_FONT_NAME_UNITS;
    GrTextToDeviceCode((uint8_t *)field, name, units * 2, GR_TEXT_SYSTEM_CODE);
}

static int GrTextContains(const wchar_t *name, uint32_t units, const wchar_t *part)
{
    uint32_t n = GrTextWideLength(part);
    for (uint32_t i = 0; i + n <= units; i++)
        if (!memcmp(name + i, part, n * sizeof(wchar_t)))
            return 1;
    return 0;
}

static int GrTextAllDigits(const wchar_t *name, uint32_t units)
{
    if (!units)
        return 0;
    for (uint32_t i = 0; i < units; i++)
        if (name[i] < L'0' || name[i] > L'9')
            return 0;
    return 1;
}

// The three name checks of both names: "EUDC", a name beginning with the full-width letters
// D, F, G of the system code page, and a UTF-16 name holding the word for private characters.
static void GrTextNameChecks(PdevState *pdev, const char *field, const wchar_t *name, uint32_t units,
                             TextFontState *st)
{
    static const uint8_t fullWidthDfg[6] = {0x82, 0x63, 0x82, 0x65, 0x82, 0x66};
    static const wchar_t privateWord[] = {0x5916, 0x5B57, 0};
    if (!strcmp(field, "EUDC")) {
        if (pdev->textFontSwitch)
            st->kind = GR_FONT_OUTLINE;
        else if (st->kind == GR_FONT_OUTLINE)
            st->kind = GR_FONT_RUN;
    }
    if (st->kind != GR_FONT_OUTLINE && !memcmp(field, fullWidthDfg, sizeof fullWidthDfg))
        st->kind = GR_FONT_OUTLINE;
    if (pdev->textFontSwitch && GrTextContains(name, units, privateWord))
        st->kind = GR_FONT_OUTLINE;
}

// Fields both selections fill alike: style, weight, escapement and the em sizes.
static void GrTextCommonFields(STROBJ *str, FONTOBJ *font, IFIMETRICS *ifi, const GrFontXform *xf,
                               const GrEmSize *em, TextFontState *st)
{
    st->simItalic = (font->flFontType & FO_SIM_ITALIC) ? 1 : 0;
    st->simBold = (font->flFontType & FO_SIM_BOLD) ? 1 : 0;
    st->bold = st->simBold;
    st->vertical = (str->flAccel & SO_VERTICAL) ? 1 : 0;
    st->reserved = 0;
    st->weight = ifi->usWinWeight;
    int16_t x = (int16_t)GrGeoMulFloat(xf->eM11, 5000), y = (int16_t)GrGeoMulFloat(xf->eM12, 5000);
    int32_t a = GrGeoAtan(x, y);
    st->escapement = (int16_t)(a <= 0 ? -a : 360 - a);
    st->emWidth = (uint16_t)em->width;
    st->emHeight = (uint16_t)em->height;
    st->avgWidth = (uint16_t)GrGeoHypot(GrTextScale(xf->eM11, ifi->fwdAveCharWidth),
                                        GrTextScale(xf->eM12, ifi->fwdAveCharWidth));
    st->charset = ifi->jWinCharSet;
    st->pitchAndFamily = ifi->jWinPitchAndFamily;
    st->defaultChar = ifi->wcDefaultChar;
    st->textMode = (str->flAccel & SO_GLYPHINDEX_TEXTOUT) ? GR_TEXT_GLYPHS : GR_TEXT_CHARS;
}

// Appends "_" and the font id in hex to a name. The record carries at most 128 bytes of a
// name, so the name is cut (never inside a double-byte character) to leave the suffix room.
static void GrTextAppendId(char *field, uint32_t id)
{
    char suffix[16];
    int n = snprintf(suffix, sizeof suffix, "_%x", id);
    size_t keep = strnlen(field, GR_FONT_NAME_BYTES - 1);
    if (keep + (size_t)n > 128) {
        size_t cut = 128 - (size_t)n, at = 0;
        while (at < cut) {
            size_t step = IsDBCSLeadByte((BYTE)field[at]) ? 2 : 1;
            if (at + step > cut)
                break;
            at += step;
        }
        keep = at;
    }
    memcpy(field + keep, suffix, (size_t)n);
    memset(field + keep + n, 0, GR_FONT_NAME_BYTES - keep - (size_t)n);
}

BOOL GrTextSendFont(PdevState *pdev, FONTOBJ *font, const TextFontState *st, int marked)
{
    SentDrawState *sent = &pdev->sent;
    if (!marked && sent->fontValid && sent->fontId == font->iUniq && sent->fontKind == st->textMode)
        return TRUE;
    sent->fontValid = 1;
    sent->fontId = font->iUniq;
    sent->fontKind = st->textMode;
    GrFontDescription d;
    memset(&d, 0, sizeof d);
    d.italic = st->simItalic;
    d.bold = st->bold;
    d.vertical = st->vertical;
    d.glyphIndices = st->textMode == GR_TEXT_GLYPHS;
    d.kind = st->kind;
    d.charset = st->charset;
    d.pitchAndFamily = st->pitchAndFamily;
    d.weight = st->weight;
    d.escapement = (uint16_t)st->escapement;
    d.emWidth = st->emWidth;
    d.emHeight = st->emHeight;
    d.internalLeading = (uint16_t)st->internalLeading;
    d.defaultChar = st->defaultChar;
    memcpy(d.faceName, st->faceName, sizeof d.faceName);
    d.faceName[sizeof d.faceName - 1] = 0;
    uint8_t *rec = st->kind == GR_FONT_DOWNLOAD ? GrRecDeviceFont(&pdev->stream, &d) : GrRecFont(&pdev->stream, &d);
    // A string with private characters sends its font again for the next string.
    if (marked)
        sent->fontValid = 0;
    return rec != NULL;
}

BOOL GrTextSelectDownloadFont(PdevState *pdev, STROBJ *str, FONTOBJ *font, CLIPOBJ *, IFIMETRICS *ifi,
                              const GrFontXform *xf, const GrEmSize *em, TextFontState *st)
{
    GrTextCommonFields(str, font, ifi, xf, em, st);
    int modern = pdev->osVersion.dwMajorVersion >= 6;
    FLONG embed = modern ? FM_READONLY_EMBED : (FM_READONLY_EMBED | FM_EDITABLE_EMBED);
    st->kind = (ifi->fsType & embed) ? GR_FONT_OUTLINE : GR_FONT_RUN;
    if (GrTextIsMirrored(xf))
        st->kind = GR_FONT_OUTLINE;

    const wchar_t *family, *face;
    uint32_t familyUnits = GrTextIfiName(ifi, ifi->dpwszFamilyName, GR_FONT_NAME_UNITS, &family);
    uint32_t faceUnits = GrTextIfiName(ifi, ifi->dpwszFaceName, GR_FONT_NAME_UNITS, &face);
    GrTextNameField(st->familyName, family, familyUnits);
    GrTextNameChecks(pdev, st->familyName, family, familyUnits, st);
    if (st->kind != GR_FONT_OUTLINE) {
        // Names of temporary and generated fonts (embedded in documents) go as outlines.
        int temporary = GrTextContains(family, familyUnits, L".tmp") || GrTextContains(family, familyUnits, L".TMP");
        if (modern)
            temporary = temporary || GrTextContains(family, familyUnits, L"___") || GrTextAllDigits(family, familyUnits);
        if (temporary)
            st->kind = GR_FONT_OUTLINE;
    }
    GrTextNameField(st->faceName, face, faceUnits);
    GrTextNameChecks(pdev, st->faceName, face, faceUnits, st);
    if ((pdev->printMethod == 5 || pdev->apiUseFlag || pdev->previewJob) && st->kind != GR_FONT_OUTLINE &&
        (GrTextContains(face, faceUnits, L".tmp") || GrTextContains(face, faceUnits, L".TMP")))
        st->kind = GR_FONT_OUTLINE;
    if (str->flAccel & SO_GLYPHINDEX_TEXTOUT)
        st->kind = GR_FONT_OUTLINE;

    int marked = 0;
    if (pdev->textFontSwitch && str->pwszOrg) {
        for (ULONG i = 0; i < str->cGlyphs; i++)
            if (str->pwszOrg[i] >= 0xE000 && str->pwszOrg[i] <= 0xF8FF) {
                st->kind = GR_FONT_OUTLINE;
                marked = 1;
                break;
            }
    }
    if (!strcmp(st->familyName, "EUDC") || !strcmp(st->faceName, "EUDC"))
        marked = 1;
    if (marked && st->kind == GR_FONT_OUTLINE) {
        GrTextAppendId(st->familyName, font->iUniq);
        GrTextAppendId(st->faceName, font->iUniq);
        pdev->sent.fontValid = 0;
    } else {
        marked = 0;
    }
    return GrTextSendFont(pdev, font, st, marked);
}

// The printer's resident fonts, by their names in the double-byte system code page: the
// serif and the half-width sans face, and their vertical forms.
static const char *const kGrResidentFonts[] = {
    "\x96\xBE\x92\xA9", "\xBA\xDE\xBC\xAF\xB8", "@\x96\xBE\x92\xA9", "@\xBA\xDE\xBC\xAF\xB8",
};

static int GrTextIsResident(const char *name)
{
    for (const char *resident : kGrResidentFonts)
        if (!strcmp(name, resident))
            return 1;
    return 0;
}

BOOL GrTextSelectDeviceFont(PdevState *pdev, STROBJ *str, FONTOBJ *font, CLIPOBJ *, IFIMETRICS *ifi,
                            const GrFontXform *xf, const GrEmSize *em, TextFontState *st)
{
    GrTextCommonFields(str, font, ifi, xf, em, st);
    st->kind = GR_FONT_DOWNLOAD;
    const wchar_t *family, *face;
    uint32_t familyUnits = GrTextIfiName(ifi, ifi->dpwszFamilyName, GR_FONT_NAME_UNITS, &family);
    uint32_t faceUnits = GrTextIfiName(ifi, ifi->dpwszFaceName, GR_FONT_NAME_UNITS, &face);
    GrTextNameField(st->familyName, family, familyUnits);
    GrTextNameField(st->faceName, face, faceUnits);
    if (GrTextIsResident(st->familyName) || GrTextIsResident(st->faceName))
        st->kind = GR_FONT_RUN;
    return GrTextSendFont(pdev, font, st, 0);
}
