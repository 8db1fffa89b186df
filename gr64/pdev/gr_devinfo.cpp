// GDIINFO and DEVINFO of a PDEV, the default palette, halftone size and charset table.
#include "gr_pdev.h"
#include "gr_eng.h"
#include <string.h>

// Describes the printer to the graphics engine from the settings held in a PdevState.
// GrPdevFillGdiInfo reports sizes, resolution, colour depth and halftoning, and also stores the
// surface size in the PDEV. GrPdevFillDevInfo reports capabilities, default font and dither
// format, and replaces the PDEV's palette. Small table lookups supply the charset and the halftone
// pattern. Both fill functions build a zeroed local structure and copy out no more bytes than the
// caller's size allows.
struct GrCharsetRow {
    BYTE charset;
    UINT codePage;
};
static const GrCharsetRow kGrCharsets[] = {
    {0, 1252}, {128, 932}, {129, 949}, {130, 1361}, {134, 936}, {136, 950}, {177, 1255},
    {178, 1256}, {161, 1253}, {162, 1254}, {186, 1257}, {238, 1250}, {204, 1251}, {222, 874},
};

// A code page missing from the table gives 0, the same charset as 1252.
BYTE GrPdevCharsetFromCodePage(UINT codePage)
{
    for (const GrCharsetRow &row : kGrCharsets)
        if (row.codePage == codePage)
            return row.charset;
    return 0;
}

struct GrHalftoneRow {
    ULONG minDpi;
    ULONG size;
};
// Must stay in descending order, because the lookup takes the first row whose minimum is reached.
static const GrHalftoneRow kGrHalftone[] = {
    {2400, HT_PATSIZE_16x16_M}, {1800, HT_PATSIZE_14x14_M}, {1200, HT_PATSIZE_12x12_M},
    {900, HT_PATSIZE_10x10_M}, {400, HT_PATSIZE_8x8_M}, {180, HT_PATSIZE_6x6_M},
};

// The lower of the two resolutions decides: 600 by 1200 looks up 600 and gets the 8x8 pattern.
// Below 180 the 4x4 pattern is used.
ULONG GrPdevHalftoneSize(ULONG xdpi, ULONG ydpi)
{
    ULONG r = xdpi < ydpi ? xdpi : ydpi;
    for (const GrHalftoneRow &row : kGrHalftone)
        if (r >= row.minDpi)
            return row.size;
    return HT_PATSIZE_4x4_M;
}

int GrPdevIsMonoRaster(const PdevState *pdev) { return pdev->colorProcess == 1 && pdev->color == 1; }

static const COLORINFO kGrColorInfo = {
    {6380, 3350, 0}, {2345, 6075, 0}, {1410, 932, 0}, {2000, 2450, 0}, {5210, 2100, 0},
    {4750, 5100, 0}, {3127, 3290, 0}, 12500, 12500, 12500, 585, 120, 0, 0, 0, 10000,
};

#define GR_GDIINFO_MAX 320u

// The print area must already be set in the PDEV. With a NULL out the function returns early and
// leaves the surface size unset too.
void GrPdevFillGdiInfo(PdevState *pdev, ULONG size, GDIINFO *out)
{
    if (!out)
        return;
    GDIINFO info;
    memset(&info, 0, sizeof info);
    info.ulVersion = 0x500;
    info.ulTechnology = DT_RASPRINTER;
    if (pdev->printArea == 2) {
        info.ulHorzSize = (ULONG)(pdev->printWidthMm10 / 10);
        info.ulVertSize = (ULONG)(pdev->printLengthMm10 / 10);
    } else {
        // A negative size tells the engine that the unit is micrometres. A width of 2100 tenths of
        // a millimetre becomes -210000 here and 210 in the branch above.
        info.ulHorzSize = (ULONG)(-pdev->printWidthMm10 * 100);
        info.ulVertSize = (ULONG)(-pdev->printLengthMm10 * 100);
    }
    info.ulHorzRes = (ULONG)pdev->printWidthDots;
    info.ulVertRes = (ULONG)pdev->printLengthDots;
    pdev->surfaceWidth = pdev->printWidthDots;
    pdev->surfaceHeight = pdev->printLengthDots;
    info.szlPhysSize.cx = pdev->paperWidthDots;
    info.szlPhysSize.cy = pdev->paperLengthDots;
    info.ptlPhysOffset.x = pdev->offsetXDots;
    info.ptlPhysOffset.y = pdev->offsetYDots;

    int mono = GrPdevIsMonoRaster(pdev);
    // These defaults, three planes of 8 bits, remain for colour banding and for a colorProcess
    // other than 1 and 2.
    ULONG bits = 8, planes = 3, colors = 0xFFFFFF, palRegs = 0xFFFFFF;
    if (pdev->bandingMode) {
        if (mono)
            bits = 1, planes = 1, colors = 2, palRegs = 2;
    } else if (pdev->colorProcess == 1) {
        bits = 1, planes = 1;
        if (pdev->color == 2)
            colors = 8, palRegs = 20;
        else
            colors = 2, palRegs = 2;
    } else if (pdev->colorProcess == 2) {
        bits = 24, planes = 1;
    }
    info.cBitsPixel = bits;
    info.cPlanes = planes;
    info.ulNumColors = colors;
    info.ulNumPalReg = palRegs;

    ULONG dpi = pdev->resolution;
    info.ulLogPixelsX = info.ulLogPixelsY = dpi;
    info.ulAspectX = info.ulAspectY = dpi;
    // Approximates the diagonal, dpi times the square root of 2, in integers: 600 gives 848.
    info.ulAspectXY = dpi * 1414 / 1000;
    info.flTextCaps = 0x581F;
    info.xStyleStep = info.yStyleStep = 1;
    info.denStyleStep = dpi / 25;
    info.ciDevice = kGrColorInfo;
    info.ulDevicePelsDPI = 0;
    info.ulHTPatternSize = GrPdevHalftoneSize(dpi, dpi);
    info.flHTFlags = HT_FLAG_HAS_BLACK_DYE;
    info.ulPrimaryOrder = PRIMARY_ORDER_CBA;
    // Being monochrome is not enough for 1-bit halftone output; banding or oneBitVector is needed
    // as well.
    int oneBit = mono && (pdev->bandingMode || pdev->oneBitVector);
    info.ulHTOutputFormat = oneBit ? HT_FORMAT_1BPP : HT_FORMAT_24BPP;

    size_t bytes = size;
    // Copies the smallest of the caller's size, the fixed cap and the structure, so neither buffer
    // is overrun.
    if (bytes > GR_GDIINFO_MAX)
        bytes = GR_GDIINFO_MAX;
    if (bytes > sizeof info)
        bytes = sizeof info;
    memcpy(out, &info, bytes);
}

// Leaves the font all zero when banding, for a nonzero languageIndex or without a default device
// font.
static void GrPdevDefaultFont(PdevState *pdev, LOGFONTW *font)
{
    memset(font, 0, sizeof *font);
    if (pdev->bandingMode || pdev->languageIndex != 0 || !pdev->defaultDeviceFont)
        return;
    LONG dpi = pdev->resolution;
    // This is 10.5 points in device dots: at 600 dpi, (6000 + 300) / 72 = 87, and the width is
    // then 43.
    font->lfHeight = (dpi * 10 + dpi / 2) / 72;
    font->lfWidth = font->lfHeight / 2;
    font->lfWeight = FW_NORMAL;
    font->lfOutPrecision = OUT_STRING_PRECIS;
    font->lfClipPrecision = CLIP_STROKE_PRECIS;
    font->lfQuality = DEFAULT_QUALITY;
    font->lfPitchAndFamily = FIXED_PITCH | FF_ROMAN;
    static const wchar_t kFace[] = L"\u660E\u671D";
    // The size of the array includes the terminator, so the name arrives complete.
    memcpy(font->lfFaceName, kFace, sizeof kFace);
}

// On FALSE nothing has been copied to out, but the PDEV's former palette is already gone.
BOOL GrPdevFillDevInfo(PdevState *pdev, ULONG size, DEVINFO *out, ULONG patternSize)
{
    DEVINFO info;
    memset(&info, 0, sizeof info);
    info.flGraphicsCaps = pdev->bandingMode ? 0x430 : 0x1F;
    // Journaling stays allowed only when emfSpool is set and no filter forces raw data.
    if (!(pdev->emfSpool && !pdev->filterForcesRaw))
        info.flGraphicsCaps |= GCAPS_DONTJOURNAL;
    if (pdev->color == 2 && pdev->colorMatching == 1 && pdev->icmType == 1)
        info.flGraphicsCaps |= GCAPS_ICM;
    GrPdevDefaultFont(pdev, &info.lfDefaultFont);
    // Both copies are made before the charset is looked up, so only lfDefaultFont receives it.
    info.lfAnsiVarFont = info.lfDefaultFont;
    info.lfAnsiFixFont = info.lfDefaultFont;
    USHORT oem = 0, ansi = 0;
    if (g_grEng.EngGetCurrentCodePage)
        g_grEng.EngGetCurrentCodePage(&oem, &ansi);
    info.lfDefaultFont.lfCharSet = GrPdevCharsetFromCodePage(ansi);

    if (pdev->palette && g_grEng.EngDeletePalette)
        g_grEng.EngDeletePalette(pdev->palette);
    // Cleared at once, so that the failure returns below do not leave a deleted handle in the
    // PDEV.
    pdev->palette = NULL;
    if (!g_grEng.EngCreatePalette)
        return FALSE;
    HPALETTE palette;
    if (pdev->bandingMode && GrPdevIsMonoRaster(pdev)) {
        // patternSize is an HT_PATSIZE index, not a side length: HT_PATSIZE_8x8_M is 7, and 2 * (7
        // / 2 + 1) = 8.
        USHORT side = (USHORT)(2 * (patternSize / 2 + 1));
        info.cxDither = info.cyDither = side;
        info.iDitherFormat = BMF_1BPP;
        info.flGraphicsCaps |= GCAPS_FORCEDITHER;
        ULONG *entries = (ULONG *)GrPoolAlloc(pdev->pool, 2 * sizeof(ULONG));
        if (!entries)
            return FALSE;
        entries[0] = 0x000000;
        entries[1] = 0xFFFFFF;
        palette = g_grEng.EngCreatePalette(PAL_INDEXED, 2, entries, 0, 0, 0);
        GrPoolFree(pdev->pool, entries);
    } else {
        info.iDitherFormat = BMF_24BPP;
        palette = g_grEng.EngCreatePalette(PAL_BGR, 0, NULL, 0, 0, 0);
    }
    if (!palette)
        return FALSE;
    info.hpalDefault = palette;
    // Remembered so that the next call can delete it before making another.
    pdev->palette = palette;
    size_t bytes = size < sizeof info ? size : sizeof info;
    memcpy(out, &info, bytes);
    return TRUE;
}
