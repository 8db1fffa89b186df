// DrvResetPDEV: an application changed the device mode in the middle of a job; the new PDEV
// goes on with the old one's job (output, page count, job name) and may keep its print functions.
#include "gr_pdev.h"
#include "gr_text.h"
#include "gr_rec.h"
#include "ctx_types.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <string.h>

// How a field is taken from the new device mode into the rewritten copy.
enum GrResetTake {
    GR_TAKE_WHOLE = 0,    // the item's whole place
    GR_TAKE_BIT = 1,      // only the item's own bit
    GR_TAKE_BYTE = 2,     // the byte that holds the item's bit
    GR_TAKE_WORD = 3,     // the 16-bit word from the byte that holds the item's bit
    GR_TAKE_OUT_PAPER = 4 // a whole place, only when the rewritten output paper is automatic
};
struct GrResetField {
    uint16_t item;
    uint16_t take;
};

// The page and image settings of the new device mode, in the order they are taken.
static const GrResetField kGrResetFields[] = {
    {ITEM_ndmExtPrintArea, GR_TAKE_WHOLE}, {ITEM_dmOrientation, GR_TAKE_WHOLE}, {ITEM_dmPaperSize, GR_TAKE_WHOLE},
    {ITEM_dmCopies, GR_TAKE_WHOLE}, {ITEM_ndmScaleH, GR_TAKE_WHOLE}, {ITEM_ndmScaleV, GR_TAKE_WHOLE},
    {ITEM_ndmOutPaperSize, GR_TAKE_OUT_PAPER}, {ITEM_dmDefaultSource, GR_TAKE_OUT_PAPER},
    {ITEM_dmMediaType, GR_TAKE_OUT_PAPER}, {ITEM_ndmMediaType, GR_TAKE_OUT_PAPER},
    {ITEM_ndmOutputTrayID, GR_TAKE_OUT_PAPER},
    {ITEM_ndmImagePrint, GR_TAKE_WHOLE}, {ITEM_ndmColorProcess, GR_TAKE_WHOLE},
    {ITEM_ndmExtOutputEMFSpool, GR_TAKE_BIT}, {ITEM_ndmColorMatching, GR_TAKE_WHOLE},
    {ITEM_ndmColorMatchingMode, GR_TAKE_WHOLE}, {ITEM_ndmICMType, GR_TAKE_WHOLE}, {ITEM_ndmICMIntent, GR_TAKE_WHOLE},
    {ITEM_ndmAdjustMode, GR_TAKE_WHOLE}, {ITEM_ndmAdjustObject, GR_TAKE_WHOLE}, {ITEM_ndmColorMode, GR_TAKE_WHOLE},
    {ITEM_ndmCharBlack, GR_TAKE_BYTE}, {ITEM_ndmAutoCorrectPhoto, GR_TAKE_WHOLE}, {ITEM_ndmDitherType, GR_TAKE_WHOLE},
    {ITEM_ndmBrightness, GR_TAKE_WHOLE}, {ITEM_ndmContrast, GR_TAKE_WHOLE}, {ITEM_ndmSaturation, GR_TAKE_WHOLE},
    {ITEM_ndmColorBalanceR, GR_TAKE_WHOLE}, {ITEM_ndmColorBalanceG, GR_TAKE_WHOLE},
    {ITEM_ndmColorBalanceB, GR_TAKE_WHOLE}, {ITEM_ndmPlaneUseCMYKCyan, GR_TAKE_BYTE},
    {ITEM_ndmDstResolutionBoth, GR_TAKE_WHOLE}, {ITEM_ndmQualityFunc168Line, GR_TAKE_WORD},
    {ITEM_ndmUseUserMacro, GR_TAKE_BYTE}, {ITEM_ndmPrintMacro, GR_TAKE_WHOLE}, {ITEM_ndmBalanceMacro, GR_TAKE_WHOLE},
    {ITEM_ndmUserPrintMacro, GR_TAKE_WHOLE}, {ITEM_ndmTTFont, GR_TAKE_WHOLE}, {ITEM_ndmResBorder, GR_TAKE_WHOLE},
    {ITEM_ndmSmoothing, GR_TAKE_WHOLE}, {ITEM_ndmExtOutputprinterSide, GR_TAKE_BIT},
    {ITEM_ndmCosmeticLine, GR_TAKE_WHOLE}, {ITEM_ndmFuncSelectTonerSave, GR_TAKE_BIT},
    {ITEM_ndmTonerSave, GR_TAKE_WHOLE}, {ITEM_ndmTonerSaveDensityType, GR_TAKE_WHOLE},
    {ITEM_ndmTonerSaveDensityText, GR_TAKE_WHOLE}, {ITEM_ndmTonerSaveDensityLine, GR_TAKE_WHOLE},
    {ITEM_ndmTonerSaveDensityImage, GR_TAKE_WHOLE},
};

#define GR_OUT_PAPER_AUTO 1024u

// A device-mode field of an item: its byte offset and length as a take, or 0 when the item is
// not in the device mode or does not lie inside `limit` bytes.
static uint32_t GrResetPlace(const ItemRecord *rec, uint16_t take, uint32_t limit, uint32_t *offset, uint8_t *mask)
{
    if (!rec || ITM_AREA(rec->storage) != 1)
        return 0;
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t at = (uint32_t)rec->offset;
    uint32_t length = ITM_SIZE(rec->storage);
    *mask = 0xFF;
    if (ITM_IS_BIT_TYPE(type)) {
        at += (type - ITM_T_BIT0) / 8;
        length = take == GR_TAKE_WORD ? 2 : 1;
        if (take == GR_TAKE_BIT)
            *mask = (uint8_t)(1u << ((type - ITM_T_BIT0) % 8));
    }
    if (!length || at + length > limit || at + length < at)
        return 0;
    *offset = at;
    return length;
}

static uint32_t GrResetSize(const DEVMODEW *dm) { return (uint32_t)dm->dmSize + dm->dmDriverExtra; }

static ItmRaw GrResetRead(const BYTE *dm, uint32_t limit, const ItemRecord *rec)
{
    uint32_t offset;
    uint8_t mask;
    uint32_t length = GrResetPlace(rec, GR_TAKE_WHOLE, limit, &offset, &mask);
    if (!length)
        return (ItmRaw)-1;
    if (ITM_IS_BIT_TYPE(ITM_TYPE(rec->storage)))
        return (dm[offset] >> ((ITM_TYPE(rec->storage) - ITM_T_BIT0) % 8)) & 1;
    uint32_t v = 0;
    memcpy(&v, dm + offset, length < 4 ? length : 4);
    return v;
}

BOOL GrPdevMergeResetDevmode(DriverContext *ctx, DEVMODEW *oldDm, DEVMODEW *newDm)
{
    if (!ctx || !oldDm || !newDm)
        return FALSE;
    uint32_t oldSize = GrResetSize(oldDm), newSize = GrResetSize(newDm);
    // Only what both copies hold is read or written.
    uint32_t both = oldSize < newSize ? oldSize : newSize;
    if (both < sizeof(DEVMODEW))
        return FALSE;
    static const uint16_t kMatch[] = {ITEM_dmPrintQuality, ITEM_dmColor, ITEM_ndmFuncSelectDuplex};
    for (uint16_t id : kMatch) {
        ItemRecord *rec = ItmFindRecord(ctx, id);
        if (GrResetRead((const BYTE *)oldDm, both, rec) != GrResetRead((const BYTE *)newDm, both, rec))
            return FALSE;
    }
    uint32_t scratchSize = oldSize > DmGetDevmodeSize() ? oldSize : DmGetDevmodeSize();
    if (scratchSize < newSize)
        scratchSize = newSize;
    BYTE *scratch = (BYTE *)GlobalAlloc(GPTR, scratchSize);
    if (!scratch)
        return FALSE;
    memcpy(scratch, newDm, newSize);
    // The old settings over the new copy, keeping the new copy's own size fields.
    WORD keepSize = newDm->dmSize, keepExtra = newDm->dmDriverExtra;
    memcpy(newDm, oldDm, both);
    newDm->dmSize = keepSize;
    newDm->dmDriverExtra = keepExtra;
    BYTE *target = (BYTE *)newDm;
    int autoPaper = GrResetRead(target, both, ItmFindRecord(ctx, ITEM_ndmOutPaperSize)) == GR_OUT_PAPER_AUTO;
    for (const GrResetField &f : kGrResetFields) {
        if (f.take == GR_TAKE_OUT_PAPER && !autoPaper)
            continue;
        uint32_t offset;
        uint8_t mask;
        uint32_t length = GrResetPlace(ItmFindRecord(ctx, f.item), f.take, both, &offset, &mask);
        if (!length)
            continue;
        if (mask != 0xFF)
            target[offset] = (uint8_t)((target[offset] & ~mask) | (scratch[offset] & mask));
        else
            memcpy(target + offset, scratch + offset, length);
    }
    GlobalFree(scratch);
    return TRUE;
}

void GrPdevCarryUserStrings(DriverContext *newCtx, DriverContext *oldCtx)
{
    static const uint16_t kItems[] = {
        ITEM_ndmUserCode, ITEM_ndmOwnerName, ITEM_ndmJOBPassword, ITEM_ndmUserID, ITEM_ndmDocumentName,
        ITEM_ndmTelNo, ITEM_ndmTelLine, ITEM_ndmStoredPassword,
        // The authentication strings belong to an optional feature that is always on here.
        ITEM_wdmAuthenticationUserName, ITEM_wdmAuthenticationNetworkKey, ITEM_wdmAuthenticationPassword,
    };
    if (!newCtx || !oldCtx)
        return;
    for (uint16_t id : kItems) {
        ItemRecord *from = ItmFindRecord(oldCtx, id), *to = ItmFindRecord(newCtx, id);
        if (!from || !to || from->storage != to->storage)
            continue;
        ItmStoreRaw(newCtx, to, ItmLoadRaw(oldCtx, from));
    }
}

BOOL APIENTRY DrvResetPDEV(DHPDEV oldHandle, DHPDEV newHandle)
{
    PdevState *oldPdev = (PdevState *)oldHandle, *newPdev = (PdevState *)newHandle;
    if (!GrPdevIsValid(oldPdev) || !GrPdevIsValid(newPdev)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!(oldPdev->jobFlags & GR_JOB_DOC_OPEN))
        return TRUE;
    newPdev->pageCount = oldPdev->pageCount;
    oldPdev->jobFlags |= GR_JOB_RESET;
    newPdev->jobFlags |= GR_JOB_RESET | (oldPdev->jobFlags & GR_JOB_DOC_OPEN);
    newPdev->jobId = oldPdev->jobId;
    if (!GrRecFlush(&oldPdev->stream))
        return FALSE;
    newPdev->stream.outputModule = oldPdev->stream.outputModule;
    newPdev->stream.output = oldPdev->stream.output;
    newPdev->stream.write = oldPdev->stream.write;
    newPdev->filterMode = oldPdev->filterMode;
    newPdev->filterInterface = oldPdev->filterInterface;
    newPdev->filterGetInterface = oldPdev->filterGetInterface;
    newPdev->filterDisposeInterface = oldPdev->filterDisposeInterface;
    // The output module now belongs to the new PDEV: the old one must not unload it.
    oldPdev->stream.outputModule = NULL;
    if (oldPdev->jobName && oldPdev->jobNameLength > 0) {
        char *copy = (char *)GrPoolAlloc(newPdev->pool, (size_t)oldPdev->jobNameLength + 1);
        if (copy) {
            memcpy(copy, oldPdev->jobName, (size_t)oldPdev->jobNameLength);
            copy[oldPdev->jobNameLength] = 0;
            newPdev->jobName = copy;
            newPdev->jobNameLength = oldPdev->jobNameLength;
        }
    }
    // The colour transforms GDI holds move to the new PDEV, which alone deletes them.
    memcpy(newPdev->icm, oldPdev->icm, sizeof newPdev->icm);
    memset(oldPdev->icm, 0, sizeof oldPdev->icm);
    if (newPdev->bandingMode)
        GrPdevCarryUserStrings(newPdev->context, oldPdev->context);
    GrGlyphCacheClear(oldPdev);
    newPdev->glyphGeneration = oldPdev->glyphGeneration;
    newPdev->printFuncTakeOver = oldPdev->printFuncTakeOver;
    if (newPdev->printFuncTakeOver &&
        GrPdevMergeResetDevmode(newPdev->context, oldPdev->callerDevmode, newPdev->callerDevmode)) {
        newPdev->passThrough = oldPdev->passThrough;
        newPdev->printMethod = oldPdev->printMethod;
    }
    return TRUE;
}
