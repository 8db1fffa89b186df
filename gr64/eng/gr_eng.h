// The engine services (Eng* and the ...OBJ_* object services) as one table of entry points.
//
// The graphics DLL imports none of them: they are bound at run time, from gdi32 where it
// exports them (Windows), else from an engine module that the host process has already loaded
// (the DDI engine of our own that drives the DLL where gdi32 has no engine services).
#pragma once
#include <windows.h>
#include <winddi.h>

// Module name of the stand-in engine; looked up only among the modules already loaded.
#define GR_ENGINE_MODULE L"novxeng.dll"

// One row per service: the X-macro keeps the names and the typed slots in one list.
#define GR_ENG_SERVICES(X) \
    X(EngCreateBitmap) X(EngCreateDeviceSurface) X(EngAssociateSurface) \
    X(EngMarkBandingSurface) X(EngDeleteSurface) X(EngLockSurface) X(EngUnlockSurface) \
    X(EngCreatePalette) X(EngDeletePalette) X(EngGetCurrentCodePage) \
    X(CLIPOBJ_cEnumStart) X(CLIPOBJ_bEnum) X(BRUSHOBJ_ulGetBrushColor) X(BRUSHOBJ_pvAllocRbrush) \
    X(BRUSHOBJ_pvGetRbrush) X(PATHOBJ_vEnumStart) X(PATHOBJ_bEnum) X(PATHOBJ_vGetBounds) \
    X(XFORMOBJ_iGetXform) X(XLATEOBJ_iXlate) X(STROBJ_vEnumStart) X(STROBJ_bEnum) \
    X(FONTOBJ_cGetGlyphs) X(FONTOBJ_pxoGetXform) X(FONTOBJ_pifi) \
    X(CLIPOBJ_ppoGetPath) X(EngDeletePath) X(EngStrokePath) X(EngFillPath) X(EngStrokeAndFillPath) \
    X(EngBitBlt) X(EngStretchBlt) X(EngStretchBltROP) X(EngCopyBits) X(EngEraseSurface) \
    X(EngTextOut)

struct GrEngServices {
#define GR_ENG_SLOT(name) decltype(&::name) name;
    GR_ENG_SERVICES(GR_ENG_SLOT)
#undef GR_ENG_SLOT
};

// The bound table; its slots are null until GrEngBind has found a provider.
extern GrEngServices g_grEng;

// Binds the table once per process: from gdi32 when gdi32 exports EngCreateBitmap, else
// from the engine module when it is loaded. 1 when a provider was found.
int GrEngBind(void);
// Where the table came from: 1 gdi32, 2 the engine module, 0 none.
int GrEngProvider(void);
