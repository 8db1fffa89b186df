// Page size (status 7) and output paper (status 8), with custom sizes in display units, and the
// paper services other statuses share: the alert trial, the paper revalidation and the custom
// size range.
#include "api_status.h"
#include "cond.h"
#include "dm.h"
#include "geo.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_predicates.h"
#include "rule.h"
#include "sys.h"
#include "unit.h"
#include "val.h"

// 256 is a code of the page size item; 448 and 1024 are codes of the output paper item.
#define API_PAPER_USER 256
#define API_PAPER_OUTPUT_CUSTOM 448
#define API_PAPER_AS_SOURCE 1024
// Compared with the text id of the message a rule raises, not with the rule's result value.
#define API_ALERT_PAPER_LOCK 10205
#define API_COND_PAPER_REJECTED 863

// Both versions are 32 bytes long; version 2 adds the orientation at offset 16.
static const ApiRecordVersion kPageVersions[] = {{32, 1}, {32, 12}};
// The size is the same throughout: version 2 adds width and length, version 3 the orientation.
static const ApiRecordVersion kOutputVersions[] = {{32, 1}, {32, 10}, {32, 12}};

static DEVMODEW *ApiDevmode(DriverContext *ctx) { return (DEVMODEW *)DmGetCurrent(ctx); }

// Both ends count, which makes ten slots. The getters read the size of these papers from the wdm
// free size items.
static int ApiIsUserSlotCode(uint32_t code) { return code >= 384 && code <= 393; }

// ---- shared paper services ------------------------------------------------------------------------

// Record sizes are in the display unit; the extents are in 0.1 mm, so inches are converted first.
int ApiIsCustomSizeInRange(DriverContext *ctx, uint32_t width, uint32_t length)
{
    // A zero side is refused before any capability handler is called.
    if (width == 0 || length == 0)
        return 0;
    int32_t w, l;
    // A nonzero unit means hundredths of an inch. 850 gives (850 * 254 + 50) / 100 = 2159, that is
    // 215.9 mm; the 50 rounds to nearest, and the 64-bit product cannot overflow.
    if (ItmGetRaw(ctx, ITEM_ndmDspUnit) != 0) {
        w = (int32_t)(((int64_t)width * 254 + 50) / 100);
        l = (int32_t)(((int64_t)length * 254 + 50) / 100);
    } else {
        w = (int32_t)width;
        l = (int32_t)length;
    }
    // Index 0 is the width and index 1 the length. The zeros matter: if a handler fills in
    // nothing, the maximum stays 0 and a positive size is refused.
    int32_t minimum[2] = {}, maximum[2] = {};
    if (ApiGetLevel() >= 16) {
        const CapabilityRecord *mx = ApiFindCapabilityRecord(124), *mn = ApiFindCapabilityRecord(125);
        if (!mx || !mn || !mx->handler || !mn->handler)
            return 0;
        mx->handler(ctx, 124, maximum);
        mn->handler(ctx, 125, minimum);
    } else {
        // Below level 16 the 16-bit extents decide, and the record values count as 16-bit too.
        const CapabilityRecord *mx = ApiFindCapabilityRecord(13), *mn = ApiFindCapabilityRecord(14);
        int16_t lo[2] = {}, hi[2] = {};
        if (!mx || !mn || !mx->handler || !mn->handler)
            return 0;
        mx->handler(ctx, 13, hi);
        mn->handler(ctx, 14, lo);
        // Widened into the same arrays so that one comparison at the end serves both levels.
        minimum[0] = lo[0], minimum[1] = lo[1], maximum[0] = hi[0], maximum[1] = hi[1];
        // A width of 40000 becomes -25536 here and so falls below any minimum that is not
        // negative.
        w = (int16_t)w;
        l = (int16_t)l;
    }
    return w >= minimum[0] && w <= maximum[0] && l >= minimum[1] && l <= maximum[1];
}

// Tells whether the rule for an item answers with one given message. With trial set, the value is
// stored raw in the item while the rule runs and the old value is put back afterwards; without it
// the rule judges the item as it stands.
int ApiTrialRaisesAlert(DriverContext *ctx, uint16_t item, uint16_t textId, uint32_t value, int trial)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    // Must be read before the trial store, as it is the only copy of the old value.
    ItmRaw before = rec ? ItmLoadRaw(ctx, rec) : 0;
    if (trial && rec)
        ItmStoreRaw(ctx, rec, value);
    int answer = 0;
    const ItemNode *node = RuleFindNodeForItem(item, ctx);
    if (node) {
        uint32_t key = RuleGetResultValue(node, ctx);
        // Only a positive result is looked up as a message; zero or a negative result counts as no
        // alert.
        if ((int32_t)key > 0) {
            const MessageRow *m = ItmFindMessage(ctx, (int16_t)key);
            answer = m && m->textId == textId;
        }
    }
    // There is no earlier return, so the trial value never outlives the call. Keep it so when
    // adding exits above.
    if (trial && rec)
        ItmStoreRaw(ctx, rec, before);
    return answer;
}

// Recomputes the paper geometry from the items and the DEVMODE, then returns 1 if the combination
// is rejected. Callers must store the new code and size first and roll them back themselves on 1.
int ApiRevalidatePaper(DriverContext *ctx)
{
    DEVMODEW *dm = ApiDevmode(ctx);
    // The resolution comes first because the paper sizes computed after it are in dots.
    GeoSyncResolution(dm, ctx);
    // Both flags together mean that the DEVMODE carries an explicit size. With one or none of them
    // the paper code decides. ApiSetPageSize sets and clears them as a pair.
    if ((dm->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH))
        GeoRecomputeSourceDots(dm, ctx);
    else
        GeoApplySourcePaper((uint16_t)ItmGetRaw(ctx, ITEM_dmPaperSize), ITEM_dmPaperSize, ctx, dm);
    GeoApplyOutputPaper((uint16_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize), ITEM_ndmOutPaperSize, ctx, dm);
    return CondGetComputedItem(ctx, API_COND_PAPER_REJECTED) != 0;
}

// The value is capped before the cast, so 0xFFFFFFFF becomes 0x7FFFFFFF and not -1.
static int32_t ApiToDots(DriverContext *ctx, uint32_t display)
{
    return UnitDisplayToDots(ctx, 0, (int32_t)(display > 0x7FFFFFFF ? 0x7FFFFFFF : display));
}

// The reverse of ApiToDots; the item must be one that holds dots.
static uint32_t ApiToDisplay(DriverContext *ctx, uint16_t item)
{
    return (uint32_t)UnitDotsToDisplay(ctx, 0, (int32_t)ItmGetRaw(ctx, item));
}

// ---- status 7 -----------------------------------------------------------------------------------------

static int ApiSetPageSize(DriverContext *ctx, const void *in)
{
    // The caller's record is read, never written: a swapped size lives in this copy.
    uint32_t rec[8];
    // Copies 32 bytes, the size of both versions. The words are version, code, width, length and
    // orientation.
    memcpy(rec, in, sizeof rec);
    uint32_t v = rec[0], code = rec[1];
    if (!ApiIsVersionAllowed(kPageVersions, 2, v))
        return -1;
    if (!ApiIsLegal(ctx, ITEM_dmPaperSize, code))
        return -1;
    // The code is tried in the item itself, and the trial restores it, so a refusal here leaves
    // nothing to undo.
    if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmAnyLockSet(ctx)
        && ApiTrialRaisesAlert(ctx, ITEM_dmPaperSize, API_ALERT_PAPER_LOCK, code, 1))
        return -1;
    // The range test sees width and length as the caller gave them; the sides are swapped only
    // later.
    if (code == API_PAPER_USER) {
        if (!ApiIsCustomSizeInRange(ctx, rec[2], rec[3]))
            return -1;
        if (v >= 2 && !ApiIsLegal(ctx, ITEM_ndmPaperFreeSizeOrient, rec[4]))
            return -1;
    }
    DEVMODEW *dm = ApiDevmode(ctx);
    uint32_t oldCode = ApiItem(ctx, ITEM_dmPaperSize);
    // The code goes in before the size because ApiRevalidatePaper works from the stored items.
    ApiPutItem(ctx, ITEM_dmPaperSize, code);
    if (code == API_PAPER_USER) {
        // The shorter side becomes the width: 2970 by 2100 is stored as 2100 by 2970.
        // ApiVerifyPageSize repeats this swap, so change both together.
        if (rec[2] > rec[3]) {
            uint32_t t = rec[2];
            rec[2] = rec[3];
            rec[3] = t;
        }
        // Taken before the first write to these fields and items, for the rollback after a
        // rejected size.
        short oldW = dm->dmPaperWidth, oldL = dm->dmPaperLength;
        DWORD oldFields = dm->dmFields;
        uint32_t old340 = ApiItem(ctx, ITEM_ndmPaperFreeSizeWidth), old341 = ApiItem(ctx, ITEM_ndmPaperFreeSizeLength);
        uint32_t w = (uint32_t)ApiToDots(ctx, rec[2]), l = (uint32_t)ApiToDots(ctx, rec[3]);
        // The limit applies to dots, not display units, and one side above it is enough. The
        // DEVMODE size is then zeroed, the switch is set, and the size lives only in the two dot
        // items, where the getters look for it.
        if (w > 32760 || l > 32760) {
            ApiPutItem(ctx, ITEM_ndmFuncSelectFreeShortOver, 1);
            dm->dmPaperWidth = 0;
            dm->dmPaperLength = 0;
            dm->dmFields = (dm->dmFields & ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_PAPERSIZE;
        } else {
            ApiPutItem(ctx, ITEM_ndmFuncSelectFreeShortOver, 0);
            // The DEVMODE gets the record's values unconverted, and ApiGetPageSize hands them back
            // the same way. The dots go to the items below.
            dm->dmPaperWidth = (short)(uint16_t)rec[2];
            dm->dmPaperLength = (short)(uint16_t)rec[3];
            // The size flags and the paper size flag exclude each other here: a size that fits is
            // described by its sides, anything else by its code.
            dm->dmFields = (dm->dmFields | DM_PAPERLENGTH | DM_PAPERWIDTH) & ~(DWORD)DM_PAPERSIZE;
        }
        ApiPutItem(ctx, ITEM_ndmPaperFreeSizeWidth, w);
        ApiPutItem(ctx, ITEM_ndmPaperFreeSizeLength, l);
        // Runs only once code, DEVMODE and dot items are all in place, since it judges what is
        // stored.
        if (ApiRevalidatePaper(ctx)) {
            ApiPutItem(ctx, ITEM_dmPaperSize, oldCode);
            dm->dmPaperWidth = oldW;
            dm->dmPaperLength = oldL;
            dm->dmFields = oldFields;
            ApiPutItem(ctx, ITEM_ndmPaperFreeSizeWidth, old340);
            ApiPutItem(ctx, ITEM_ndmPaperFreeSizeLength, old341);
            ApiSetContextError(ctx, API_ERR_PAPER);
            return -1;
        }
        // Stored only after the size was accepted, which is why the rollback above does not
        // mention it.
        if (v >= 2)
            ApiPutItem(ctx, ITEM_ndmPaperFreeSizeOrient, rec[4]);
    } else {
        // A standard paper is named by its code alone, so a size left from an earlier custom paper
        // must no longer be flagged as valid.
        dm->dmFields = (dm->dmFields & ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_PAPERSIZE;
    }
    ApiNotifyItemChanged(ctx, 1);
    return 1;
}

// Compares the settings with the record by repeating the steps of ApiSetPageSize.
static int ApiVerifyPageSize(DriverContext *ctx, const void *in)
{
    uint32_t rec[8];
    memcpy(rec, in, sizeof rec);
    if (ApiItem(ctx, ITEM_dmPaperSize) != rec[1])
        return -1;
    // For any other paper the code is all that was stored from the record.
    if (rec[1] != API_PAPER_USER)
        return 1;
    // The size as SET stored it: the shorter side is the width.
    uint32_t width = rec[2] > rec[3] ? rec[3] : rec[2], length = rec[2] > rec[3] ? rec[2] : rec[3];
    // The same conversion as when setting, so rounding falls the same way and the dots can be
    // compared exactly.
    uint32_t w = (uint32_t)ApiToDots(ctx, width), l = (uint32_t)ApiToDots(ctx, length);
    const DEVMODEW *dm = ApiDevmode(ctx);
    // With the switch on, the DEVMODE sides were zeroed and prove nothing, so they are skipped.
    // Otherwise the low 16 bits are compared, as the fields hold no more.
    if (ApiItem(ctx, ITEM_ndmFuncSelectFreeShortOver) == 0
        && ((uint32_t)(uint16_t)dm->dmPaperWidth != (width & 0xFFFF)
            || (uint32_t)(uint16_t)dm->dmPaperLength != (length & 0xFFFF)))
        return -1;
    if (ApiItem(ctx, ITEM_ndmPaperFreeSizeWidth) != w || ApiItem(ctx, ITEM_ndmPaperFreeSizeLength) != l)
        return -1;
    if (rec[0] >= 2 && ApiItem(ctx, ITEM_ndmPaperFreeSizeOrient) != rec[4])
        return -1;
    return 1;
}

static int ApiGetPageSize(DriverContext *ctx, void *record, uint32_t version)
{
    if (!ApiIsVersionAllowed(kPageVersions, 2, version)) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    int size = (int)ApiFindRecordVersion(kPageVersions, 2, version)->size;
    if (!record)
        return size;
    const DEVMODEW *dm = ApiDevmode(ctx);
    uint32_t code = ApiItem(ctx, ITEM_dmPaperSize);
    // The cast through 16 bits prevents sign extension: a stored 40000 reads back as 40000, not as
    // 4294941760.
    uint32_t width = (uint32_t)(uint16_t)dm->dmPaperWidth, length = (uint32_t)(uint16_t)dm->dmPaperLength;
    uint32_t orient = 0;
    // With the switch on the DEVMODE does not carry the size, so it is converted back from dots.
    // User slots have their own pair of items.
    if (ApiItem(ctx, ITEM_ndmFuncSelectFreeShortOver)) {
        if (code == API_PAPER_USER) {
            width = ApiToDisplay(ctx, ITEM_ndmPaperFreeSizeWidth);
            length = ApiToDisplay(ctx, ITEM_ndmPaperFreeSizeLength);
        } else if (ApiIsUserSlotCode(code)) {
            width = ApiToDisplay(ctx, ITEM_wdmFreeSizeWidth);
            length = ApiToDisplay(ctx, ITEM_wdmFreeSizeLength);
        }
    }
    // Papers that are neither custom nor a user slot report orientation 0.
    if (version >= 2) {
        if (code == API_PAPER_USER)
            orient = ApiItem(ctx, ITEM_ndmPaperFreeSizeOrient);
        else if (ApiIsUserSlotCode(code))
            orient = ApiItem(ctx, ITEM_wdmSrcFreeSizeOrient);
    }
    ApiRecPut(record, 4, code);
    ApiRecPut(record, 8, width);
    ApiRecPut(record, 12, length);
    if (version >= 2)
        ApiRecPut(record, 16, orient);
    return size;
}

// ---- status 8 -----------------------------------------------------------------------------------------

static int ApiSetOutputPaper(DriverContext *ctx, const void *record)
{
    uint32_t v = ApiRecGet(record, 0), code = ApiRecGet(record, 4);
    uint32_t width = ApiRecGet(record, 8), length = ApiRecGet(record, 12), orient = ApiRecGet(record, 16);
    if (!ApiIsVersionAllowed(kOutputVersions, 3, v))
        return -1;
    if (!ApiIsLegal(ctx, ITEM_ndmOutPaperSize, code))
        return -1;
    int32_t w = 0, l = 0;
    // Code 1024 takes its size from the page size, so it needs neither the value check nor a size
    // of its own.
    if (code != API_PAPER_AS_SOURCE) {
        if (ValCheckItemValue(ItmFindRecord(ctx, ITEM_ndmOutPaperSize), ITEM_ndmOutPaperSize, (int32_t)code, ctx)
            != VAL_LEGAL)
            return -1;
        // A version 1 record has no size to offer, so the custom code is refused;
        // ApiGetOutputPaper refuses to report it in version 1 likewise.
        if (code == API_PAPER_OUTPUT_CUSTOM) {
            if (v == 1)
                return -1;
            // Checked in dots because the print size items hold dots. Unlike status 7, the sides
            // are not swapped.
            w = ApiToDots(ctx, width);
            l = ApiToDots(ctx, length);
            if (ValCheckItemValue(ItmFindRecord(ctx, ITEM_ndmPrintFreeSizeWidth), ITEM_ndmPrintFreeSizeWidth, w, ctx)
                    != VAL_LEGAL
                || ValCheckItemValue(ItmFindRecord(ctx, ITEM_ndmPrintFreeSizeLength), ITEM_ndmPrintFreeSizeLength, l,
                                     ctx) != VAL_LEGAL)
                return -1;
            if (v >= 3 && !ApiIsLegal(ctx, ITEM_ndmPrintFreeSizeOrient, orient))
                return -1;
        }
    }
    // All checks on the record are done by now; only the revalidation of a custom size can still
    // refuse it.
    uint32_t oldCode = ApiItem(ctx, ITEM_ndmOutPaperSize);
    ApiPutItem(ctx, ITEM_ndmOutPaperSize, code);
    if (code == API_PAPER_OUTPUT_CUSTOM) {
        uint32_t oldW = ApiItem(ctx, ITEM_ndmPrintFreeSizeWidth), oldL = ApiItem(ctx, ITEM_ndmPrintFreeSizeLength);
        ApiPutItem(ctx, ITEM_ndmPrintFreeSizeWidth, (uint32_t)w);
        ApiPutItem(ctx, ITEM_ndmPrintFreeSizeLength, (uint32_t)l);
        // The rollback covers the three items written so far; the orientation is written only
        // after acceptance.
        if (ApiRevalidatePaper(ctx)) {
            ApiPutItem(ctx, ITEM_ndmOutPaperSize, oldCode);
            ApiPutItem(ctx, ITEM_ndmPrintFreeSizeWidth, oldW);
            ApiPutItem(ctx, ITEM_ndmPrintFreeSizeLength, oldL);
            ApiSetContextError(ctx, API_ERR_PAPER);
            return -1;
        }
        if (v >= 3)
            ApiPutItem(ctx, ITEM_ndmPrintFreeSizeOrient, orient);
    }
    ApiNotifyItemChanged(ctx, 1);
    return 1;
}

// For version 1, or for any code but the custom one, a matching code is enough.
static int ApiVerifyOutputPaper(DriverContext *ctx, const void *record)
{
    uint32_t v = ApiRecGet(record, 0), code = ApiRecGet(record, 4);
    if (ApiItem(ctx, ITEM_ndmOutPaperSize) != code)
        return -1;
    if (code != API_PAPER_OUTPUT_CUSTOM || v < 2)
        return 1;
    // Here the stored dots are converted back and compared in display units, whereas status 7
    // converts the record to dots.
    if (ApiToDisplay(ctx, ITEM_ndmPrintFreeSizeWidth) != ApiRecGet(record, 8)
        || ApiToDisplay(ctx, ITEM_ndmPrintFreeSizeLength) != ApiRecGet(record, 12))
        return -1;
    if (v >= 3 && ApiItem(ctx, ITEM_ndmPrintFreeSizeOrient) != ApiRecGet(record, 16))
        return -1;
    return 1;
}

// With a null record only the size is returned, before any item is read.
static int ApiGetOutputPaper(DriverContext *ctx, void *record, uint32_t version)
{
    if (!ApiIsVersionAllowed(kOutputVersions, 3, version)) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    int size = (int)ApiFindRecordVersion(kOutputVersions, 3, version)->size;
    if (!record)
        return size;
    uint32_t code = ApiItem(ctx, ITEM_ndmOutPaperSize);
    // Version 1 cannot carry a custom size, so this fails with the version error before anything
    // is put in the record.
    if (code == API_PAPER_OUTPUT_CUSTOM && version == 1) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    ApiRecPut(record, 4, code);
    if (version == 1)
        return size;
    uint32_t width = 0, length = 0, orient = 0;
    const DEVMODEW *dm = ApiDevmode(ctx);
    uint32_t source = ApiItem(ctx, ITEM_dmPaperSize);
    // The output follows the page size. The DEVMODE sides serve unless the page is an overlong
    // custom size or a user slot, whose sizes are in dot items. The orientation stays 0.
    if (code == API_PAPER_AS_SOURCE) {
        width = (uint32_t)(uint16_t)dm->dmPaperWidth;
        length = (uint32_t)(uint16_t)dm->dmPaperLength;
        if (ApiItem(ctx, ITEM_ndmFuncSelectFreeShortOver) && source == API_PAPER_USER) {
            width = ApiToDisplay(ctx, ITEM_ndmPaperFreeSizeWidth);
            length = ApiToDisplay(ctx, ITEM_ndmPaperFreeSizeLength);
        } else if (ApiIsUserSlotCode(source)) {
            width = ApiToDisplay(ctx, ITEM_wdmFreeSizeWidth);
            length = ApiToDisplay(ctx, ITEM_wdmFreeSizeLength);
        }
    } else if (code == API_PAPER_OUTPUT_CUSTOM) {
        width = ApiToDisplay(ctx, ITEM_ndmPrintFreeSizeWidth);
        length = ApiToDisplay(ctx, ITEM_ndmPrintFreeSizeLength);
        orient = ApiItem(ctx, ITEM_ndmPrintFreeSizeOrient);
    } else if (ValIsUserPaper((int32_t)code, ctx)) {
        width = ApiToDisplay(ctx, ITEM_wdmFreeSizeWidth);
        length = ApiToDisplay(ctx, ITEM_wdmFreeSizeLength);
        orient = ApiItem(ctx, ITEM_wdmFreeSizeOrient);
    } else {
        GeoPaperSize paper = {};
        // If the model has no size for the code, width and length stay 0 and the call still
        // succeeds.
        if (GeoGetModelPaperSize(ctx, &paper, ITEM_ndmOutPaperSize)) {
            width = (uint32_t)paper.width;
            length = (uint32_t)paper.length;
        }
    }
    ApiRecPut(record, 8, width);
    ApiRecPut(record, 12, length);
    if (version >= 3)
        ApiRecPut(record, 16, orient);
    return size;
}

// ---- the handlers ---------------------------------------------------------------------------------

int ApiSetPaperStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    // Id 7 is the page size; every other id is handled as output paper.
    return id == 7 ? ApiSetPageSize(ctx, record) : ApiSetOutputPaper(ctx, record);
}

int ApiVerifyPaperStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    return id == 7 ? ApiVerifyPageSize(ctx, record) : ApiVerifyOutputPaper(ctx, record);
}

// A null record is passed on, not refused, because the getters answer it with the record size.
int ApiGetPaperStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    return id == 7 ? ApiGetPageSize(ctx, record, version) : ApiGetOutputPaper(ctx, record, version);
}
