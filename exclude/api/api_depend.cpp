// After a status change: the rule actions the status touches, the device mode re-derived, and
// the change bits of the statuses whose items followed.
#include "api.h"
#include "api_status.h"
#include "dm.h"
#include "dm_public.h"
#include "itm_access.h"
#include "itm_events.h"
#include "itm_ids.h"
#include "mdl.h"
#include "mdl_compile.h"
#include "mem.h"
#include "path.h"
#include "rule.h"
#include "stg.h"
#include <string.h>

// Carries one status change through to everything that depends on it and reports which other
// statuses moved. ApiApplyStatusDependents runs the rule actions tied to the status, re-derives
// the device mode, repairs a custom paper size and merges the result. Only then are the items
// compared with the saved settings, and a bit is raised for each status that has to be reported.
// The saved settings are the baseline, so they must have been taken before the change. Running the
// comparison earlier would miss what the actions and the resync altered.
static uint64_t Raw(DriverContext *ctx, uint16_t item) { return ItmGetRaw(ctx, item); }
static uint64_t Saved(DriverContext *ctx, uint16_t item) { return ItmGetSavedRaw(ctx, item); }

static void StoreRaw(DriverContext *ctx, uint16_t item, uint64_t value)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    if (rec)
        ItmStoreRaw(ctx, rec, value);
}

// Runs the action list of every compiled node of the item.
void ApiRunItemNodeActions(DriverContext *ctx, uint16_t item)
{
    if (!ctx || !ctx->compiled || !item)
        return;
    int steps = 0;
    // The step limit ends the walk even if the chain loops back on itself. The walk does not stop
    // at the first match, because several nodes may carry the same item.
    for (ItemNode *n = ctx->compiled->header.chain; n && steps < RULE_CHAIN_LIMIT; n = n->next, steps++)
        if (n->itemId == item)
            RuleRunActions(n, ctx);
}

// Word 1 of the record is the type and word 2 its flags. A row applies when the type is equal and
// at least one mask bit is set, so several rows can run: type 3 with flags 0x9 runs items 202 and
// 204.
static void ApiRunJobTypeActions(DriverContext *ctx, const uint32_t *rec)
{
    uint32_t t = rec[1], f = rec[2];
    struct Pick {
        uint32_t type, mask;
        uint16_t item;
    };
    static const Pick kPicks[] = {
        {0, 0x1, 202}, {2, 0x1, 202}, {1, 0x1, 202}, {1, 0x82, 207},
        {3, 0x1, 202}, {3, 0x104, 208}, {3, 0x8, 204}, {3, 0x10, 206},
        {5, 0x20, 205}, {7, 0x40, 953},
        {8, 0x1, 202}, {8, 0x200, 206},
        {9, 0x1, 202}, {9, 0x400, 206}, {9, 0x800, 208}, {9, 0x4000, 607},
        {10, 0x1, 202}, {10, 0x1000, 206}, {10, 0x2000, 208}, {10, 0x4000, 607},
    };
    for (const Pick &p : kPicks)
        if (p.type == t && (f & p.mask))
            ApiRunItemNodeActions(ctx, p.item);
}

// Step 4: the further items whose actions each status re-runs.
static void ApiRunStatusActions(DriverContext *ctx, uint32_t id, const uint32_t *rec)
{
    switch (id) {
    case 3:
        // The item is 1 only while the media type actions run, so rules can tell this run from
        // others. It is left at 0 afterwards, whatever it held before.
        StoreRaw(ctx, ITEM_wdmUIStart, 1);
        ApiRunItemNodeActions(ctx, ITEM_ndmMediaType);
        StoreRaw(ctx, ITEM_wdmUIStart, 0);
        break;
    case 10: ApiRunJobTypeActions(ctx, rec); break;
    case 11: {
        ApiRunItemNodeActions(ctx, ITEM_ndmScaleType);
        // Read after the scale type's own actions, since they may change it. Type 3 runs the
        // vertical and then the horizontal item, type 1 only the horizontal, other types neither.
        uint64_t type = Raw(ctx, ITEM_ndmScaleType);
        if (type == 1 || type == 3) {
            if (type == 3)
                ApiRunItemNodeActions(ctx, ITEM_ndmScaleV);
            ApiRunItemNodeActions(ctx, ITEM_ndmScaleH);
        }
        break;
    }
    case 14: ApiRunItemNodeActions(ctx, 91); ApiRunItemNodeActions(ctx, 92); break;
    case 15: ApiRunItemNodeActions(ctx, 94); break;
    case 19: ApiRunItemNodeActions(ctx, 119); break;
    case 20: ApiRunItemNodeActions(ctx, 121); break;
    case 21: ApiRunItemNodeActions(ctx, 120); break;
    case 35: for (uint16_t i = 145; i <= 147; i++) ApiRunItemNodeActions(ctx, i); break;
    case 51: ApiRunItemNodeActions(ctx, 511); break;
    case 79: {
        static const uint16_t kItems[] = {544, 545, 693, 694, 695, 696};
        for (uint16_t i : kItems)
            ApiRunItemNodeActions(ctx, i);
        break;
    }
    case 262:
        // Raised around the four item runs only and then set to 0, in the same way as for status
        // 3.
        StoreRaw(ctx, ITEM_wdmCtrlWorkPrompt, 1);
        for (uint16_t i = 176; i <= 179; i++)
            ApiRunItemNodeActions(ctx, i);
        StoreRaw(ctx, ITEM_wdmCtrlWorkPrompt, 0);
        break;
    default: break;
    }
}

void ApiApplyCustomPaper(DriverContext *ctx, const void *record)
{
    // The record is read by byte offset: the paper code at 4 and the two sides at 8 and 12.
    const BYTE *rec = (const BYTE *)record;
    StoreRaw(ctx, ITEM_dmPaperSize, *(const uint32_t *)(rec + 4));
    // The size as the status stored it: the shorter side is the width, and a size beyond the
    // 16-bit fields lives only in the dot items.
    uint32_t w = *(const uint32_t *)(rec + 8), l = *(const uint32_t *)(rec + 12);
    // Sides of 2970 and 2100 become width 2100 and length 2970, whichever order the record had.
    if (w > l) {
        uint32_t t = w;
        w = l;
        l = t;
    }
    DEVMODEW *dm = (DEVMODEW *)ctx->settings;
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectFreeShortOver)) {
        dm->dmPaperWidth = 0;
        dm->dmPaperLength = 0;
        // With the dimension flags off, the zeroed width and length are not taken for a real size,
        // and the paper code alone describes the sheet.
        dm->dmFields = (dm->dmFields & ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_PAPERSIZE;
        return;
    }
    dm->dmPaperWidth = (int16_t)w;
    dm->dmPaperLength = (int16_t)l;
    // The reverse case: the dimensions count and the paper code flag is dropped.
    // ApiOtherStatusChanged looks for exactly these two flags, with both sides nonzero, before it
    // compares the size items.
    dm->dmFields = (dm->dmFields | DM_PAPERLENGTH | DM_PAPERWIDTH) & ~(DWORD)DM_PAPERSIZE;
}

// These types are compared as blocks of bytes by ApiItemChanged; the rest are compared as numbers.
static int ApiIsTextType(uint32_t type)
{
    return type == 7 || type == 10 || type == 11 || type == 13 || type == 14 || type == 15;
}

static int ApiItemChanged(DriverContext *ctx, uint16_t item, int *isText)
{
    ItemRecord *rec = nullptr;
    uint64_t now = ItmGetRaw(ctx, item, &rec);
    *isText = 0;
    if (!rec)
        return 0;
    uint32_t type = ITM_TYPE(rec->storage);
    if (ApiIsTextType(type)) {
        *isText = 1;
        const BYTE *a = (const BYTE *)ItmGetValuePtr(ctx, rec);
        const BYTE *b = (const BYTE *)ItmGetSavedValuePtr(ctx, rec);
        // The whole field is compared, including bytes behind a terminator, so leftovers there
        // count as a change. If either value cannot be reached, the item counts as unchanged.
        return a && b && memcmp(a, b, ITM_SIZE(rec->storage)) != 0;
    }
    return now != ItmGetSavedRaw(ctx, item);
}

// Text items that report any change without regard to locks. They are the ones
// ApiRunJobTypeActions can re-run, apart from 607.
static int ApiIsImmediateText(uint16_t item)
{
    static const uint16_t kItems[] = {202, 204, 205, 206, 207, 208, 953};
    for (uint16_t i : kItems)
        if (i == item)
            return 1;
    return 0;
}

// Step e of one related item: 1 when its change reports the status.
static int ApiRelatedItemReports(DriverContext *ctx, uint32_t status, uint16_t item,
                                 const StatusLockEntry *lock, int onlyCompare)
{
    // The tests run from the cheapest and most general to the most specific: an unchanged item
    // never reports, compare-only and immediate text items report at once, and only the others are
    // held back by link flags, rules and locks.
    int isText = 0;
    if (!ApiItemChanged(ctx, item, &isText))
        return 0;
    if (onlyCompare)
        return 1;
    if (isText && ApiIsImmediateText(item))
        return 1;
    const StatusItemLink *link = nullptr;
    uint16_t main = ApiFindStatusItem(status, &link);
    // Link flags concern the companions of the status's main item, not the main item itself. One
    // flag silences them while the main item is disabled or hidden, the other silences items 122
    // and 124 while the main item is 0.
    if (link && main != item) {
        const ItemNode *mainNode = ApiFindItemNode(main, ctx);
        if ((link->flags & API_LINK_SKIP_WHILE_BLOCKED) && mainNode
            && (RuleIsDisabled(mainNode, 0, ctx) == 1 || RuleIsHidden(mainNode, 0, ctx) == 1))
            return 0;
        if ((link->flags & API_LINK_SKIP_COVER_TRAYS) && Raw(ctx, main) == 0
            && (item == 122 || item == 124))
            return 0;
    }
    const ItemNode *node = ApiFindItemNode(item, ctx);
    // A disabled item is silent only if a lock entry exists, and a hidden one only if that entry
    // is also marked hidden. Without an entry the change is reported either way.
    if (node && lock) {
        if (RuleIsDisabled(node, 0, ctx) == 1)
            return 0;
        if (RuleIsHidden(node, 0, ctx) == 1 && lock->hidden)
            return 0;
    }
    return 1;
}

static int ApiIsColorStatus(uint32_t id)
{
    return (id >= 39 && id <= 43) || id == 46 || id == 267 || id == 269;
}

// The bit of every other status whose related items changed.
static int ApiOtherStatusChanged(DriverContext *ctx, const StatusRecord *rec, const StatusLockEntry *locks)
{
    uint32_t id = rec->id;
    // For these two statuses a plain difference in any related item is enough; the rule and lock
    // tests are skipped.
    int compareAll = id == 265 || id == 268;
    int resolution = 0;
    if (id == 34) {
        const ItemNode *w = RuleFindNodeForItem(ITEM_ndmDstResolutionW, ctx);
        const ItemNode *b = RuleFindNodeForItem(ITEM_ndmDstResolutionBoth, ctx);
        // Only one of the two resolution items is in use. The W item takes precedence, giving 1,
        // and item 38 is then ignored; with only the other node the value is 0 and 152 is ignored.
        // With neither node there is nothing to report.
        resolution = w ? 1 : b ? 0 : -1;
        if (resolution == -1)
            return 0;
    }
    if (id == 18) {
        // A change of this item is required but not sufficient: the loop below skips it, so
        // another related item must report as well.
        if (Raw(ctx, ITEM_ndmFuncSelectMargin) == Saved(ctx, ITEM_ndmFuncSelectMargin))
            return 0;
    }
    const DEVMODEW *dm = (const DEVMODEW *)ctx->settings;
    int customSize = (dm->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH)
                     && dm->dmPaperLength && dm->dmPaperWidth;
    // The list ends at the first 0 or at its full length. The lock entries run parallel to it,
    // which is why both use the same index.
    for (uint32_t j = 0; j < API_RELATED_ITEMS && rec->related[j]; j++) {
        uint16_t item = rec->related[j];
        const StatusLockEntry *lock = locks ? &locks[j] : nullptr;
        if ((item == 388 || item == 411) && ApiGetLevel() < 10)
            continue;
        int onlyCompare = compareAll;
        if (id == 7 && (item == 9 || item == 10)) {
            // The two size items count only when a complete custom size is in force, and then by
            // plain comparison, without rules or locks.
            if (!customSize)
                continue;
            onlyCompare = 1;
        }
        if (id == 11) {
            uint64_t type = Raw(ctx, ITEM_ndmScaleType);
            // Item 90 matters only for types above 2. Item 89 is compared without rule or lock
            // tests when the type is 2.
            if (item == 90 && type <= 2)
                continue;
            if (item == 89 && type == 2)
                onlyCompare = 1;
        }
        if (id == 34 && ((resolution == 0 && item == 152) || (resolution == 1 && item == 38)))
            continue;
        if (id == 18 && item == ITEM_ndmFuncSelectMargin)
            continue;
        if (ApiRelatedItemReports(ctx, id, item, lock, onlyCompare))
            return 1;
        if (ApiIsColorStatus(id))
            for (uint32_t object = 0; object < 3; object++) {
                // Color items can have separate variants for three objects, tested with the lock
                // entry of the base item. A mapping that returns the item itself means no variant,
                // and that item has been tested already.
                uint16_t variant = ApiMapAdjustItemFor(ctx, item, object);
                if (variant != item && ApiRelatedItemReports(ctx, id, variant, lock, onlyCompare))
                    return 1;
            }
    }
    return 0;
}

// The changed status's own bit: where the driver replaced what the caller asked.
static int ApiOwnStatusReplaced(DriverContext *ctx, uint32_t id, const uint32_t *rec)
{
    // The requested value, set against what the settings hold now. In the pair tables the first
    // number is the present value and the second the requested one: for status 14, a request for 3
    // that ended as 1 is reported, while a request for 2 that ended as 1 has no pair and is not.
    uint32_t v = rec[1];
    if (id == 14) {
        static const uint32_t kPairs[][2] = {{1, 3}, {3, 1}, {3, 2}, {129, 130}, {130, 129},
                                             {161, 163}, {163, 161}, {163, 162}};
        uint64_t g = Raw(ctx, ITEM_ndmNUPType);
        for (const auto &p : kPairs)
            if (p[0] == g && p[1] == v)
                return 1;
    } else if (id == 15) {
        static const uint32_t kPairs[][2] = {{18, 17}, {17, 18}, {17, 19}, {21, 20}, {20, 21}, {20, 22}};
        uint64_t g = Raw(ctx, ITEM_ndmDuplexType);
        for (const auto &p : kPairs)
            if (p[0] == g && p[1] == v)
                return 1;
    } else if (id == 19) {
        // The cycle is compared only when capability 76 gives a real answer, neither 0 nor -1, and
        // the separation sheet unit is present.
        int cap = ApiAskCapability(ctx, 76, nullptr);
        return cap != 0 && cap != -1 && Raw(ctx, ITEM_ndmExtOutput2SeparationSheet) != 0
               && rec[3] != Raw(ctx, ITEM_ndmSeparationSheetCycle);
    } else if (id == 67) {
        return v != Raw(ctx, ITEM_ndmFuncSelectChapter);
    } else if (id == 28 && ApiGetLevel() >= 14) {
        // Both a rotation change and a change of at least one of the two layouts are needed.
        return Raw(ctx, ITEM_ndmRotationMode) != Saved(ctx, ITEM_ndmRotationMode)
               && (Raw(ctx, ITEM_ndmNupLayout) != Saved(ctx, ITEM_ndmNupLayout)
                   || Raw(ctx, ITEM_ndmBookLayout) != Saved(ctx, ITEM_ndmBookLayout));
    }
    return 0;
}

static void ApiFillChangeBits(DriverContext *ctx, const StatusRecord *changed, const uint32_t *rec,
                              uint8_t *bits, int chaptersDiffer)
{
    // Cleared in full first, so bits from an earlier call do not survive into this answer.
    memset(bits, 0, (size_t)ApiChangeBitsSize());
    ApiArea *area = ApiGetArea(ctx);
    uint32_t low = ApiGetStatusIdLimit(0), high = ApiGetStatusIdLimit(1);
    for (uint32_t i = 1; i <= API_STATUS_HIGH_LAST; i++) {
        // Status ids form two ranges, each with its own upper limit; the gap between them is
        // skipped.
        if (!(i <= low || (i >= API_STATUS_HIGH_FIRST && i <= high)))
            continue;
        const StatusRecord *s = ApiFindStatusRecord(i);
        if (!s || !s->available)
            continue;
        const StatusLockEntry *locks = nullptr;
        // The lock table is flat, with a block of API_RELATED_ITEMS entries per status: id 3
        // starts at twice that number. A block that does not fit entirely inside the table is not
        // used, and the status is then tested without locks.
        uint32_t index = (i - 1) * API_RELATED_ITEMS;
        if (area && area->locks && index + API_RELATED_ITEMS <= area->lockCount)
            locks = &area->locks[index];
        // The changed status is judged by its replaced request alone. Its related items are not
        // scanned, since they were expected to change.
        if (i == changed->id) {
            if (ApiOwnStatusReplaced(ctx, i, rec))
                ApiRaiseBit(bits, i);
            if (i == 66 && Raw(ctx, ITEM_ndmExtOutput2ReverseCoverOutside)
                               != Saved(ctx, ITEM_ndmExtOutput2ReverseCoverOutside)) {
                // At most one of the two bits is raised, and 64 takes precedence when both
                // functions are selectable.
                if (ApiIsItemSelectable(ctx, ITEM_ndmFuncSelectBack, 0, 3))
                    ApiRaiseBit(bits, 64);
                else if (ApiIsItemSelectable(ctx, ITEM_ndmFuncSelectReverseCover, 0, 3))
                    ApiRaiseBit(bits, 65);
            }
            if (chaptersDiffer)
                ApiRaiseBit(bits, 67);
            continue;
        }
        if (ApiOtherStatusChanged(ctx, s, locks))
            ApiRaiseBit(bits, i);
    }
}

void ApiApplyStatusDependents(DriverContext *ctx, const StatusRecord *status, const void *record,
                              uint8_t *changeBits)
{
    // Without the saved baseline no change could be recognised, so the actions are not run either.
    if (!ctx->work || !ctx->work->savedSettings)
        return;
    const uint32_t *rec = (const uint32_t *)record;
    // The mode is switched off for the whole run and set to 1 again at the end. Any return added
    // in between would leave it off.
    int uiMode = Raw(ctx, ITEM_ndmUIModeChange) == 1;
    if (uiMode)
        StoreRaw(ctx, ITEM_ndmUIModeChange, 0);
    // The chapter table is copied only as far as it was allocated.
    ApiArea *area = ApiGetArea(ctx);
    // One row more than the chapter number: 4 chapters need 5 rows, but only 3 are copied if 3
    // were allocated. The copy is the state before the actions, used further down to tell whether
    // they changed the table.
    uint32_t rows = (uint32_t)Raw(ctx, ITEM_wdmChapterNum) + 1;
    if (area && rows > area->chapterRows)
        rows = area->chapterRows;
    size_t chapterBytes = ctx->work->chapterRows ? (size_t)rows * API_CHAPTER_ROW_BYTES : 0;
    void *chapters = chapterBytes ? MemAllocZero(chapterBytes) : nullptr;
    if (chapterBytes && chapters) {
        memcpy(chapters, ctx->work->chapterRows, chapterBytes);
        if (status->constraintItem)
            ApiRunItemNodeActions(ctx, status->constraintItem);
        ApiRunStatusActions(ctx, status->id, rec);
        ItemRecord *method = ItmFindRecord(ctx, ITEM_ndmPrnMethod);
        if (method)
            StgStoreItem(ctx->printer, ctx, method, PathGetPrinterIni(ctx));
        DEVMODEW *dm = (DEVMODEW *)ctx->settings;
        // Taken before DmResync, which may rewrite the paper fields of this same structure.
        int custom = dm->dmPaperSize == DMPAPER_USER;
        short width = dm->dmPaperWidth, length = dm->dmPaperLength;
        DmResync(dm, ctx, 3);
        // A custom size asked for by this very change comes from the record. Otherwise the earlier
        // sides are put back, provided the paper was custom before the resync and still is.
        if (status->id == 7 && rec[1] == DMPAPER_USER) {
            ApiApplyCustomPaper(ctx, record);
        } else if (dm->dmPaperSize == DMPAPER_USER && custom) {
            dm->dmPaperWidth = width;
            dm->dmPaperLength = length;
            dm->dmFields = (dm->dmFields | DM_PAPERLENGTH | DM_PAPERWIDTH) & ~(DWORD)DM_PAPERSIZE;
        }
        if (ApiGetLevel() < 6 && status->id == 35)
            StoreRaw(ctx, ITEM_ndmUseUserMacro, 1);
        ApiMergeDevmode(ctx, nullptr);
        ItmSendHookEvent11(ctx);
        // Compared after the merge and the hook event, so that row changes made by them are
        // included.
        int differ = memcmp(chapters, ctx->work->chapterRows, chapterBytes) != 0;
        if (changeBits)
            ApiFillChangeBits(ctx, status, rec, changeBits, differ);
        // Changed rows go to the store with the area's items whether or not the caller asked for
        // change bits, once the frame keeps the change.
        if (differ || status->id == 67)
            ApiDeferWriteClass3(ctx);
    }
    if (uiMode)
        StoreRaw(ctx, ITEM_ndmUIModeChange, 1);
    MemFree(chapters);
}
