// The device-font queries. The driver offers GDI no device fonts (DEVINFO counts none and the
// PDEV's device-font cache stays empty): every question about one is answered as for a font
// that does not exist. Printer-resident fonts are chosen by name at DrvTextOut instead.
#include "gr_text.h"
#include "gr_pdev.h"

const FD_KERNINGPAIR g_grNoKerningPairs[1] = {};

void GrFontFreeCache(PdevState *, void *) {}

void *GrFontEntryOf(void *, ULONG) { return NULL; }

PIFIMETRICS APIENTRY DrvQueryFont(DHPDEV dhpdev, ULONG_PTR, ULONG iFace, ULONG_PTR *pid)
{
    if (pid)
        *pid = 0;
    PdevState *pdev = (PdevState *)dhpdev;
    if (GrPdevIsValid(pdev) && GrFontEntryOf(pdev->deviceFontCache, iFace))
        return NULL;   // an entry would give its metrics; there are none
    SetLastError(ERROR_INVALID_PARAMETER);
    return NULL;
}

PVOID APIENTRY DrvQueryFontTree(DHPDEV dhpdev, ULONG_PTR, ULONG, ULONG iMode, ULONG_PTR *pid)
{
    if (pid)
        *pid = 0;
    if (!GrPdevIsValid((PdevState *)dhpdev)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    switch (iMode) {
    case QFT_KERNPAIRS: return (PVOID)g_grNoKerningPairs;
    case QFT_GLYPHSET: return NULL;   // no glyph set for any font; not an error
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
}

LONG APIENTRY DrvQueryFontData(DHPDEV dhpdev, FONTOBJ *pfo, ULONG, HGLYPH, GLYPHDATA *, PVOID, ULONG)
{
    PdevState *pdev = (PdevState *)dhpdev;
    if (!GrPdevIsValid(pdev) || !pfo || !GrFontEntryOf(pdev->deviceFontCache, pfo->iFace)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FD_ERROR;
    }
    return FD_ERROR;
}

BOOL APIENTRY DrvQueryAdvanceWidths(DHPDEV dhpdev, FONTOBJ *pfo, ULONG iMode, HGLYPH *, PVOID, ULONG cGlyphs)
{
    PdevState *pdev = (PdevState *)dhpdev;
    if (!GrPdevIsValid(pdev))
        return FALSE;
    if ((iMode == QAW_GETWIDTHS || iMode == QAW_GETEASYWIDTHS) && cGlyphs == 0)
        return TRUE;
    if (!pfo || !GrFontEntryOf(pdev->deviceFontCache, pfo->iFace))
        SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

ULONG APIENTRY DrvGetGlyphMode(DHPDEV, FONTOBJ *)
{
    return FO_GLYPHBITS;
}
