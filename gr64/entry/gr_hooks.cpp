// The DDI hook table in the order GDI receives it.
#include "gr_ddi.h"
#include "gr_pdev.h"
#include "gr_text.h"

// Hooks whose drawing is not built yet: they test their PDEV like every hook and then answer
// that the driver does not draw (or has nothing to give).
static ULONG_PTR APIENTRY GrHookSurfaceNotBuilt(SURFOBJ *surface)
{
    GrPdevFromSurface(surface);
    return 0;
}

static ULONG_PTR APIENTRY GrHookPdevNotBuilt(DHPDEV dhpdev)
{
    if (!GrPdevIsValid((PdevState *)dhpdev))
        SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

static ULONG_PTR APIENTRY GrHookBrushNotBuilt(BRUSHOBJ *, SURFOBJ *target)
{
    GrPdevFromSurface(target);
    return 0;
}

#define GR_HOOK(index, fn) {index, (PFN)(fn)}
#define GR_HOOK_S(index) {index, (PFN)GrHookSurfaceNotBuilt}
#define GR_HOOK_P(index) {index, (PFN)GrHookPdevNotBuilt}

const DRVFN g_grHooks[GR_HOOK_COUNT] = {
    GR_HOOK(INDEX_DrvEnablePDEV, DrvEnablePDEV), GR_HOOK(INDEX_DrvDisablePDEV, DrvDisablePDEV),
    GR_HOOK(INDEX_DrvCompletePDEV, DrvCompletePDEV), GR_HOOK(INDEX_DrvResetPDEV, DrvResetPDEV),
    GR_HOOK(INDEX_DrvEnableSurface, DrvEnableSurface), GR_HOOK(INDEX_DrvDisableSurface, DrvDisableSurface),
    GR_HOOK(INDEX_DrvStartPage, DrvStartPage), GR_HOOK(INDEX_DrvSendPage, DrvSendPage),
    GR_HOOK(INDEX_DrvStartDoc, DrvStartDoc), GR_HOOK(INDEX_DrvEndDoc, DrvEndDoc),
    GR_HOOK(INDEX_DrvStartBanding, DrvStartBanding), GR_HOOK(INDEX_DrvNextBand, DrvNextBand),
    GR_HOOK_S(INDEX_DrvBitBlt), GR_HOOK_S(INDEX_DrvStretchBlt), GR_HOOK_S(INDEX_DrvStrokePath),
    GR_HOOK_S(INDEX_DrvFillPath), GR_HOOK_S(INDEX_DrvStrokeAndFillPath),
    GR_HOOK(INDEX_DrvRealizeBrush, GrHookBrushNotBuilt), GR_HOOK(INDEX_DrvEscape, DrvEscape),
    GR_HOOK(INDEX_DrvGetGlyphMode, DrvGetGlyphMode), GR_HOOK_P(INDEX_DrvDitherColor), GR_HOOK_S(INDEX_DrvCopyBits),
    GR_HOOK(INDEX_DrvQueryFont, DrvQueryFont),
    GR_HOOK(INDEX_DrvQueryFontData, DrvQueryFontData), GR_HOOK(INDEX_DrvQueryFontTree, DrvQueryFontTree),
    GR_HOOK_P(INDEX_DrvIcmCreateColorTransform), GR_HOOK_P(INDEX_DrvIcmDeleteColorTransform),
    GR_HOOK_S(INDEX_DrvStretchBltROP), GR_HOOK(INDEX_DrvQueryAdvanceWidths, DrvQueryAdvanceWidths), GR_HOOK_S(INDEX_DrvTextOut),
};
