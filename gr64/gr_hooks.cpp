// The DDI hook table in the order GDI receives it. The drawing hooks are not built yet:
// no PDEV can be enabled, so every hook sees an invalid PDEV and fails the documented way.
#include "gr_ddi.h"

static ULONG_PTR APIENTRY GrHookNoPdev(void)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

#define GR_HOOK(index) {index, (PFN)GrHookNoPdev}

const DRVFN g_grHooks[GR_HOOK_COUNT] = {
    GR_HOOK(INDEX_DrvEnablePDEV), GR_HOOK(INDEX_DrvDisablePDEV), GR_HOOK(INDEX_DrvCompletePDEV),
    GR_HOOK(INDEX_DrvResetPDEV), GR_HOOK(INDEX_DrvEnableSurface), GR_HOOK(INDEX_DrvDisableSurface),
    GR_HOOK(INDEX_DrvStartPage), GR_HOOK(INDEX_DrvSendPage), GR_HOOK(INDEX_DrvStartDoc),
    GR_HOOK(INDEX_DrvEndDoc), GR_HOOK(INDEX_DrvStartBanding), GR_HOOK(INDEX_DrvNextBand),
    GR_HOOK(INDEX_DrvBitBlt), GR_HOOK(INDEX_DrvStretchBlt), GR_HOOK(INDEX_DrvStrokePath),
    GR_HOOK(INDEX_DrvFillPath), GR_HOOK(INDEX_DrvStrokeAndFillPath), GR_HOOK(INDEX_DrvRealizeBrush),
    GR_HOOK(INDEX_DrvEscape), GR_HOOK(INDEX_DrvGetGlyphMode), GR_HOOK(INDEX_DrvDitherColor),
    GR_HOOK(INDEX_DrvCopyBits), GR_HOOK(INDEX_DrvQueryFont), GR_HOOK(INDEX_DrvQueryFontData),
    GR_HOOK(INDEX_DrvQueryFontTree), GR_HOOK(INDEX_DrvIcmCreateColorTransform),
    GR_HOOK(INDEX_DrvIcmDeleteColorTransform), GR_HOOK(INDEX_DrvStretchBltROP),
    GR_HOOK(INDEX_DrvQueryAdvanceWidths), GR_HOOK(INDEX_DrvTextOut),
};
