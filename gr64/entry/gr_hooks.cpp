// The DDI hook table in the order GDI receives it.
#include "gr_ddi.h"
#include "gr_pdev.h"
#include "gr_text.h"

// Pairs each DDI index with the function that serves it, as the table DrvEnableDriver gives to
// GDI; the cast to PFN drops the signature, so the compiler cannot notice a function of the wrong
// type or one set against another's index.
#define GR_HOOK(index, fn) {index, (PFN)(fn)}

// The 30 rows must match GR_HOOK_COUNT, which is also the count GDI is told. A row too many does
// not compile, but a missing one leaves a zeroed entry: a null function under index 0, the index
// of DrvEnablePDEV.
const DRVFN g_grHooks[GR_HOOK_COUNT] = {
    GR_HOOK(INDEX_DrvEnablePDEV, DrvEnablePDEV), GR_HOOK(INDEX_DrvDisablePDEV, DrvDisablePDEV),
    GR_HOOK(INDEX_DrvCompletePDEV, DrvCompletePDEV), GR_HOOK(INDEX_DrvResetPDEV, DrvResetPDEV),
    GR_HOOK(INDEX_DrvEnableSurface, DrvEnableSurface), GR_HOOK(INDEX_DrvDisableSurface, DrvDisableSurface),
    GR_HOOK(INDEX_DrvStartPage, DrvStartPage), GR_HOOK(INDEX_DrvSendPage, DrvSendPage),
    GR_HOOK(INDEX_DrvStartDoc, DrvStartDoc), GR_HOOK(INDEX_DrvEndDoc, DrvEndDoc),
    GR_HOOK(INDEX_DrvStartBanding, DrvStartBanding), GR_HOOK(INDEX_DrvNextBand, DrvNextBand),
    GR_HOOK(INDEX_DrvBitBlt, DrvBitBlt), GR_HOOK(INDEX_DrvStretchBlt, DrvStretchBlt),
    GR_HOOK(INDEX_DrvStrokePath, DrvStrokePath), GR_HOOK(INDEX_DrvFillPath, DrvFillPath),
    GR_HOOK(INDEX_DrvStrokeAndFillPath, DrvStrokeAndFillPath),
    GR_HOOK(INDEX_DrvRealizeBrush, DrvRealizeBrush), GR_HOOK(INDEX_DrvEscape, DrvEscape),
    GR_HOOK(INDEX_DrvGetGlyphMode, DrvGetGlyphMode), GR_HOOK(INDEX_DrvDitherColor, DrvDitherColor),
    GR_HOOK(INDEX_DrvCopyBits, DrvCopyBits),
    GR_HOOK(INDEX_DrvQueryFont, DrvQueryFont),
    GR_HOOK(INDEX_DrvQueryFontData, DrvQueryFontData), GR_HOOK(INDEX_DrvQueryFontTree, DrvQueryFontTree),
    GR_HOOK(INDEX_DrvIcmCreateColorTransform, DrvIcmCreateColorTransform),
    GR_HOOK(INDEX_DrvIcmDeleteColorTransform, DrvIcmDeleteColorTransform),
    GR_HOOK(INDEX_DrvStretchBltROP, DrvStretchBltROP), GR_HOOK(INDEX_DrvQueryAdvanceWidths, DrvQueryAdvanceWidths),
    GR_HOOK(INDEX_DrvTextOut, DrvTextOut),
};
