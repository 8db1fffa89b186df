// The PDEV: DrvEnablePDEV, DrvCompletePDEV, DrvDisablePDEV and the device settings a PDEV
// reads from its context.
#include "gr_pdev.h"
#include "gr_eng.h"
#include "gr_job.h"
#include "gr_draw.h"
#include "ctx.h"
#include "dm_merge.h"
#include "geo.h"
#include "grctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "sys.h"
#include <string.h>

// Builds, checks and tears down the state that every driver hook works on. The enable path takes a
// pool, places the PDEV inside it, opens the context, merges the caller's device mode into it and
// only then reads the settings, which in turn feed the structures handed back to GDI. Each failure
// on that path unwinds what was made so far and returns null. GrSetModule has to run first,
// because enabling gives up without a module handle. Teardown releases what lies outside the pool
// before the pool, since the PDEV itself disappears with it.
static HMODULE g_grModule;

HMODULE GrGetModule(void) { return g_grModule; }
void GrSetModule(HMODULE module) { g_grModule = module; }

// The two marks are the first and last fields, so damage at either end of the structure is
// noticed. The pointer is read through, so it must be null or point to readable memory.
BOOL GrPdevIsValid(const PdevState *pdev)
{
    return pdev && pdev->magic == GR_PDEV_MAGIC && pdev->trailingMagic == GR_PDEV_MAGIC;
}

PdevState *GrPdevFromSurface(SURFOBJ *surface)
{
    PdevState *pdev = surface ? (PdevState *)surface->dhpdev : NULL;
    if (!GrPdevIsValid(pdev)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    return pdev;
}

// Keeps the low 32 bits of the raw value, so an item with all of them set reads as -1.
static int32_t GrItem(PdevState *pdev, uint16_t id) { return (int32_t)(uint32_t)ItmGetRaw(pdev->context, id); }

// Needs the context open and the resolution already set, because the 0.1 mm sizes are derived from
// both.
void GrPdevReadPageMetrics(PdevState *pdev)
{
    pdev->paperSize = GrItem(pdev, ITEM_dmPaperSize);
    pdev->paperWidthDots = GrItem(pdev, ITEM_ndmSrcPaperWidthDot);
    pdev->paperLengthDots = GrItem(pdev, ITEM_ndmSrcPaperLengthDot);
    // The current paper in 1200-dpi units (the geometry answers 0.1 mm).
    GeoPaperSize paper = {0, 0};
    GeoGetPaperSize(pdev->context, &paper);
    // An inch is 254 tenths of a millimetre: a width of 2100 gives 2100 * 1200 / 254 = 9921,
    // rounded down. The 64-bit product keeps large sizes from overflowing.
    pdev->paperWidth = (int32_t)((int64_t)paper.width * 1200 / 254);
    pdev->paperLength = (int32_t)((int64_t)paper.length * 1200 / 254);
    pdev->printWidthDots = GrItem(pdev, ITEM_ndmSrcPaperPrnWidthDot);
    pdev->printLengthDots = GrItem(pdev, ITEM_ndmSrcPaperPrnLengthDot);
    // With no resolution the division is skipped and the old 0.1 mm sizes stay. At 600 dpi, 4800
    // dots give 4800 * 254 / 600 = 2032.
    if (pdev->resolution) {
        pdev->printWidthMm10 = (int32_t)((int64_t)pdev->printWidthDots * 254 / pdev->resolution);
        pdev->printLengthMm10 = (int32_t)((int64_t)pdev->printLengthDots * 254 / pdev->resolution);
    }
    pdev->offsetXDots = GrItem(pdev, ITEM_ndmSrcXOffset);
    pdev->offsetYDots = GrItem(pdev, ITEM_ndmSrcYOffset);
}

// The order matters: pass-through decides the banding mode, the resolution must precede the page
// metrics, and the stretch test needs the metrics and the print method. Job flags and page count
// start again from zero.
BOOL GrPdevReadSettings(PdevState *pdev)
{
    pdev->jobFlags = 0;
    pdev->pageCount = 0;

    pdev->copies = (int16_t)GrItem(pdev, ITEM_dmCopies);
    pdev->passThrough = (uint16_t)(GrItem(pdev, ITEM_ndmZettora) & 1);
    // Pass-through forces mode 0, for which DrvEnableSurface makes a device surface instead of a
    // band bitmap.
    pdev->bandingMode = pdev->passThrough ? 0 : (int16_t)GrItem(pdev, ITEM_ndmImagePrint);
    pdev->colorProcess = (int16_t)GrItem(pdev, ITEM_ndmColorProcess);
    if (pdev->bandingMode == 0 && pdev->colorProcess == 0 && GrItem(pdev, ITEM_ndmHidden2Func9))
        pdev->colorProcess = 2;
    // The device mode counts from 1 (portrait 1, landscape 2); here portrait is 0 and landscape 1.
    pdev->orientation = (int16_t)(GrItem(pdev, ITEM_dmOrientation) - 1);
    uint16_t resolution = (uint16_t)GrItem(pdev, ITEM_dmPrintQuality);
    // A missing quality becomes 600, so later divisions by the resolution never meet zero.
    pdev->resolution = resolution ? resolution : 600;
    pdev->languageIndex = (int16_t)GrItem(pdev, ITEM_ndmLanguageID);
    pdev->colorMachine = (uint32_t)GrItem(pdev, ITEM_ndmMachineTypeColor);
    pdev->emfSpool = (uint32_t)GrItem(pdev, ITEM_ndmExtOutputEMFSpool);
    pdev->color = (uint32_t)GrItem(pdev, ITEM_dmColor);
    pdev->printArea = (int16_t)GrItem(pdev, ITEM_ndmExtPrintArea);
    pdev->defaultDeviceFont = (uint32_t)GrItem(pdev, ITEM_ndmHiddenFunc4);
    pdev->textFontSwitch = (GrItem(pdev, ITEM_ndmHiddenFunc15) || (GrItem(pdev, ITEM_ndmFrontFunc) & 0x80)) ? 1 : 0;
    pdev->drawNothing = (uint32_t)GrItem(pdev, ITEM_ndmHiddenFunc18);
    pdev->oneBitVector = (int16_t)GrItem(pdev, ITEM_ndmHiddenFunc30);
    pdev->noStretchBltRop = (int16_t)GrItem(pdev, ITEM_ndmHiddenFunc5);
    pdev->pathPointLimit = (uint32_t)GrItem(pdev, ITEM_ndmHidden2Func11);
    pdev->colorMatching = (uint8_t)GrItem(pdev, ITEM_ndmColorMatching);
    pdev->icmType = (uint8_t)GrItem(pdev, ITEM_ndmICMType);
    // The support item chooses which of two items decides on device fonts; the other one is then
    // ignored.
    if (GrItem(pdev, ITEM_ndmQualityFuncTextBitmapSupport))
        pdev->deviceFonts = GrItem(pdev, ITEM_ndmQualityFuncTextBitmap) ? 1 : 0;
    else
        pdev->deviceFonts = GrItem(pdev, ITEM_ndmHiddenFunc26) ? 1 : 0;
    pdev->printMethod = GrItem(pdev, ITEM_ndmPrnMethod);
    pdev->printFuncTakeOver = GrItem(pdev, ITEM_ndmPrnFuncTakeOver) ? 1 : 0;

    GrPdevReadPageMetrics(pdev);
    pdev->printMethod7 = pdev->printMethod == 7;

    // One true condition is enough to turn device stretching off. A destination printable width of
    // 5000 dots against a source of 4800 does so, as does a scale of 101; equal sizes and a scale
    // of 100 do not.
    int noStretch = GrItem(pdev, ITEM_ndmDstPaperPrnLengthDot) > pdev->printLengthDots ||
                    GrItem(pdev, ITEM_ndmDstPaperPrnWidthDot) > pdev->printWidthDots ||
                    (GrItem(pdev, ITEM_ndmFuncSelectNup) && GrItem(pdev, ITEM_ndmNUPPOSTKind) == 9) ||
                    GrItem(pdev, ITEM_ndmScaleH) > 100 || GrItem(pdev, ITEM_ndmScaleV) > 100 ||
                    pdev->printMethod == 7 || pdev->printMethod == 5;
    pdev->deviceStretch = noStretch ? 0 : 1;

    GrJobFindFilters(pdev);
    pdev->spoolPlugin = (const wchar_t *)pdev->context->model->slot[MI_SPOOL_PLUGIN];
    pdev->stream.pdev = pdev;
    return TRUE;
}

// Accepts a partly built PDEV, as the pointers it releases are tested first. Palette, filters and
// colour transforms are not released here, so callers that may hold them must do that before.
void GrPdevFree(PdevState *pdev)
{
    if (!pdev)
        return;
    // The PDEV is itself a block of this pool, so the pool is reached through a local copy.
    PdevPool *pool = pdev->pool;
    if (pdev->callerDevmode) {
        GrPoolFree(pool, pdev->callerDevmode);
        pdev->callerDevmode = NULL;
    }
    pdev->module = NULL;
    if (pdev->context) {
        GrCtxClose(pdev->context);
        pdev->context = NULL;
    }
    GrPoolDestroy(pool);
}

static DHPDEV GrPdevEnable(DEVMODEW *devmode, ULONG patternCount, HSURF *patterns, ULONG gdiInfoSize,
                           ULONG *gdiInfo, ULONG devInfoSize, DEVINFO *devInfo, HANDLE printer)
{
    GrEngBind();
    PdevPool *pool = GrPoolCreate();
    PdevState *pdev = pool ? (PdevState *)GrPoolAlloc(pool, sizeof(PdevState)) : NULL;
    // GrPoolDestroy accepts null, so this branch serves both a missing pool and a failed first
    // block.
    if (!pdev) {
        GrPoolDestroy(pool);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    // Pool blocks are not zero-filled. Without this, GrPdevFree would act on stray pointers after
    // an early failure.
    memset(pdev, 0, sizeof *pdev);
    pdev->pool = pool;
    pdev->magic = pdev->trailingMagic = GR_PDEV_MAGIC;
    pdev->printer = printer;
    pdev->stream.printer = printer;
    pdev->module = GrGetModule();
    if (!pdev->module) {
        GrPdevFree(pdev);
        return NULL;
    }
    pdev->context = CtxOpen(printer, printer, CTX_KIND_PDEV);
    if (!pdev->context || !pdev->context->settings) {
        GrPdevFree(pdev);
        return NULL;
    }
    // The merge must come before GrPdevReadSettings, which reads its values from this context.
    if (!DmMerge(pdev->context, devmode, GR_MERGE_ENABLE)) {
        GrPdevFree(pdev);
        return NULL;
    }
    if (devmode) {
        // The driver's private data follow the public part, so both sizes count: 220 + 1000 bytes
        // make a copy of 1220. DrvResetPDEV later merges from this copy.
        size_t bytes = (size_t)devmode->dmSize + devmode->dmDriverExtra;
        pdev->callerDevmode = (DEVMODEW *)GrPoolAlloc(pool, bytes);
        if (!pdev->callerDevmode) {
            GrPdevFree(pdev);
            // Set after the cleanup, so that calls made while freeing cannot replace the error
            // code.
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return NULL;
        }
        memcpy(pdev->callerDevmode, devmode, bytes);
    }
    GrRecReset(&pdev->stream);
    if (!GrPdevReadSettings(pdev)) {
        GrPdevFree(pdev);
        return NULL;
    }
    GrPdevFillGdiInfo(pdev, gdiInfoSize, (GDIINFO *)gdiInfo);
    ULONG patternSize = GrPdevHalftoneSize(pdev->resolution, pdev->resolution);
    // A missing DEVINFO counts as failure. The palette may or may not exist by now, so it is
    // tested, and the filters found while reading settings are released before the PDEV.
    if (!devInfo || !GrPdevFillDevInfo(pdev, devInfoSize, devInfo, patternSize)) {
        if (pdev->palette && g_grEng.EngDeletePalette)
            g_grEng.EngDeletePalette(pdev->palette);
        GrJobFreeFilters(pdev);
        GrPdevFree(pdev);
        return NULL;
    }
    // The field is written only when the caller's buffer reaches past its end.
    if (devInfoSize >= offsetof(DEVINFO, cFonts) + sizeof(ULONG))
        devInfo->cFonts = 0;
    if (patterns)
        memset(patterns, 0, (size_t)patternCount * sizeof(HSURF));
    pdev->clipCache = (ClipCache *)GrPoolAlloc(pool, sizeof(ClipCache));
    if (!pdev->clipCache) {
        if (g_grEng.EngDeletePalette)
            g_grEng.EngDeletePalette(pdev->palette);
        GrJobFreeFilters(pdev);
        GrPdevFree(pdev);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    // All zero means no valid entry and clip kind GR_CLIP_NONE.
    memset(pdev->clipCache, 0, sizeof(ClipCache));
    // GetVersionExW rejects a structure whose size field is not filled in.
    pdev->osVersion.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&pdev->osVersion);
#pragma GCC diagnostic pop
    return (DHPDEV)pdev;
}

DHPDEV APIENTRY DrvEnablePDEV(DEVMODEW *devmode, LPWSTR, ULONG patternCount, HSURF *patterns,
                              ULONG gdiInfoSize, ULONG *gdiInfo, ULONG devInfoSize,
                              DEVINFO *devInfo, HDEV, LPWSTR, HANDLE printer)
{
    // The printer's facts are read once for the whole PDEV's making.
    SysCallScope scope;
    SysCallEnter(&scope, printer);
    DHPDEV pdev = GrPdevEnable(devmode, patternCount, patterns, gdiInfoSize, gdiInfo, devInfoSize, devInfo, printer);
    // Reached after failure as well, since GrPdevEnable always returns to this function.
    SysCallLeave(&scope);
    return pdev;
}

VOID APIENTRY DrvCompletePDEV(DHPDEV dhpdev, HDEV hdev)
{
    PdevState *pdev = (PdevState *)dhpdev;
    if (!GrPdevIsValid(pdev)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return;
    }
    // DrvEnableSurface needs this handle to associate its surface with the device.
    pdev->engineDevice = hdev;
}

VOID APIENTRY DrvDisablePDEV(DHPDEV dhpdev)
{
    PdevState *pdev = (PdevState *)dhpdev;
    if (!GrPdevIsValid(pdev)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return;
    }
    GrPoolFree(pdev->pool, pdev->clipCache);
    pdev->clipCache = NULL;
    GrIcmDeleteAll(pdev);
    if (pdev->palette && g_grEng.EngDeletePalette)
        g_grEng.EngDeletePalette(pdev->palette);
    pdev->palette = NULL;
    // The device-font cache belongs to the device-font hooks; none is made yet.
    pdev->deviceFontCache = NULL;
    // The filters hang on the PDEV, so they go while its memory still exists.
    GrJobFreeFilters(pdev);
    // Chunks and text buffers are pool blocks: destroying the pool frees them.
    GrPdevFree(pdev);
}
