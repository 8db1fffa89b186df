// The capabilities that need more than one list builder: several items, stored lists, or a
// trial of settings that is undone before the answer is returned.
#include "api.h"
#include "dm.h"
#include "cap.h"
#include "ini.h"
#include "itm_names.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "reg.h"
#include "rule.h"
#include "sys.h"
#include "val.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Answers the capability queries that ApiCapSpecial picks by id. A null buffer asks for the count
// alone, so a caller sizes its array with one call and fills it with a second, and both calls must
// follow the same conditions. Several answers build on other ids through ApiAskCapability. Where a
// list depends on settings, they are changed for a moment and put back by one of three means: an
// undo frame around stored sets, the adjust-mode trial, or a snapshot of the whole settings block.
// The load-share answer instead reads an array that ApiPrepareCapabilityLookups must have filled
// beforehand.
static uint64_t Raw(DriverContext *ctx, uint16_t item) { return ItmGetRaw(ctx, item); }

// An item without a record is passed over silently, so a trial on it leaves the settings as they
// were and the list that follows is simply built from them.
static void StoreRaw(DriverContext *ctx, uint16_t item, uint64_t value)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    if (rec)
        ItmStoreRaw(ctx, rec, value);
}

// The count moves on even when nothing is written, which lets one piece of code serve both the
// size query and the fill: Put(nullptr, 2, 5) stores nothing and returns 3. The array must have
// room for index n, since its length is not known here.
static int Put(int32_t *out, int n, int32_t value)
{
    if (out)
        out[n] = value;
    return n + 1;
}

// A list into the caller's array after n entries already written; the count it adds (0 for a
// failed list). The size query runs the same list.
static int Append(DriverContext *ctx, int32_t *out, int n, uint16_t item, int allowed)
{
    // The offset is added only to a real array. A null pointer plus n would no longer be null, and
    // the list builder would take the size query for a fill.
    int got = allowed ? ApiListAllowedValues(ctx, out ? out + n : nullptr, item)
                      : ApiListSelectableValues(ctx, out ? out + n : nullptr, item);
    // A negative result added by the caller would move its index back over entries already
    // written.
    return got > 0 ? got : 0;
}

// Tells whether there is a real choice of trays: at least two entries of capability 2 other than
// DMBIN_AUTO. DMBIN_AUTO with two more gives 1, DMBIN_AUTO with one more gives 0. A failed list or
// allocation counts as no choice.
static int ApiOfferedTrays(DriverContext *ctx)
{
    int n = ApiAskCapability(ctx, 2, nullptr);
    if (n <= 0)
        return 0;
    int32_t *trays = (int32_t *)MemAllocZero((size_t)n * sizeof(int32_t));
    if (!trays)
        return 0;
    int got = ApiAskCapability(ctx, 2, trays);
    int other = 0;
    // Bounded by both counts, because the second call may answer differently from the first: a
    // larger answer must not be read past the array, and a negative one runs no pass.
    for (int i = 0; i < got && i < n; i++)
        other += trays[i] != DMBIN_AUTO;
    MemFree(trays);
    return other > 1;
}

// The adjust-mode trial: the list is asked with ndmAdjustMode off and the mode put back.
struct ApiAdjustTrial {
    // Set only when the mode was exactly 1, so the end of the trial writes back 1 only where the
    // beginning took it away.
    int was;
};
// Needs its matching ApiEndAdjustTrial with the same struct before the caller returns; otherwise
// the mode stays at 0 in the live settings.
static void ApiBeginAdjustTrial(DriverContext *ctx, ApiAdjustTrial *t)
{
    t->was = Raw(ctx, ITEM_ndmAdjustMode) == 1;
    if (t->was)
        StoreRaw(ctx, ITEM_ndmAdjustMode, 0);
}
static void ApiEndAdjustTrial(DriverContext *ctx, ApiAdjustTrial *t)
{
    if (t->was)
        StoreRaw(ctx, ITEM_ndmAdjustMode, 1);
}

// Gives 0, 1 or 2, each level requiring the one below. Capability 82 returns the number itself,
// while 92 spells it out as a list from 0 up to the level.
static int ApiAuthenticationLevel(DriverContext *ctx)
{
    if (!ApiIsItemSelectable(ctx, ITEM_ndmPrnFuncAuthenticationMode, 0, 1))
        return 0;
    PageDescriptor *page = ItmFindPage(ctx, 4019);
    // A rule answer of exactly 1 blocks level 2; any other answer lets the test go on. The page is
    // checked first because its gate keyword is read from it.
    if (page && RuleIsGroupOptionDisabled((uint16_t)page->gateKeywordId, 0, ctx) != 1
        && ApiIsItemSelectable(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode, 0, 1))
        return 2;
    return 1;
}

// Page 1006 is tried first and wins when both pages enable the item. Capability 275 turns the
// result back into a page, 1 into 1006 and 2 into 1029, so the two must stay in step.
static int ApiTonerSavePage(DriverContext *ctx)
{
    if (ApiIsItemEnabledWith(ctx, ITEM_ndmFuncSelectTonerSave, 1006))
        return 1;
    if (ApiIsItemEnabledWith(ctx, ITEM_ndmFuncSelectTonerSave, 1029))
        return 2;
    return 0;
}

// Entry 0 is the fixed value 256 and belongs to no stored stamp; stamp i goes to entry i + 1,
// hence n + 1 entries. The size query returns before any stamp is loaded.
static int ApiCapStampIds(DriverContext *ctx, int32_t *out)
{
    if (ApiAskCapability(ctx, 31, nullptr) == 0)
        return 0;
    int n = PstGetStampCount(ctx);
    if (!out)
        return n + 1;
    out[0] = 256;
    // Loading a stamp replaces the current watermark items, which are then read like ordinary
    // settings. The undo frame brings the user's own values back after the loop.
    CtxPushUndo(ctx);
    for (int i = 0; i < n; i++) {
        PstLoadStampAt(ctx, i);
        // Reported ids are one higher than the stored ones, so a stored 0 is answered as 1.
        out[i + 1] = (int32_t)Raw(ctx, ITEM_ndmWmID) + 1;
    }
    CtxPopUndo(ctx, 1);
    return n + 1;
}

// Fills 64-byte entries in the same order as ApiCapStampIds, so that name and id share an index.
// Entry 0 stays blank beside the fixed id 256.
static int ApiCapStampNames(DriverContext *ctx, char *out)
{
    if (ApiAskCapability(ctx, 31, nullptr) == 0)
        return 0;
    int n = PstGetStampCount(ctx);
    if (!out)
        return n + 1;
    memset(out, 0, 64);
    CtxPushUndo(ctx);
    wchar_t *text = ctx->work->scratch;
    for (int i = 0; i < n; i++) {
        PstLoadStampAt(ctx, i);
        char *entry = out + (size_t)(i + 1) * 64;
        memset(entry, 0, 64);
        uint64_t kind = Raw(ctx, ITEM_ndmWmKind);
        // The kind decides which item holds the name: 1 and 128 use the character name, 2 and 3
        // the image name. Any other kind gives item 0 and leaves the zeroed entry blank, which
        // keeps later names at their index.
        uint16_t item = kind == 1 || kind == 128 ? ITEM_wdmWmCharName
                        : kind == 2 || kind == 3 ? ITEM_wdmWmImageName : 0;
        ItemRecord *rec = item ? ItmFindRecord(ctx, item) : nullptr;
        if (!rec)
            continue;
        uint32_t type = ITM_TYPE(rec->storage);
        if (ITM_IS_TEXT8_TYPE(type)) {
            const char *p = (const char *)ItmGetValuePtr(ctx, rec);
            // The copy is limited by the item's own size as well as the entry's, since a stored
            // value may fill its field without a terminator. A 40-byte item copies at most 40
            // bytes, one of 64 or more at most 63.
            if (p)
                strncpy(entry, p, ITM_SIZE(rec->storage) < 64 ? ITM_SIZE(rec->storage) : 63);
        } else {
            // The scratch buffer is shared and still holds the previous stamp's text; clearing it
            // keeps that name out of this entry if no text is delivered.
            text[0] = 0;
            ItmGetText(ctx, rec, text);
            ApiWideToEntry(entry, 64, text);
        }
        entry[63] = 0;
    }
    CtxPopUndo(ctx, 1);
    return n + 1;
}

// Reads each name from the printer's ini section under the preset's key with "Name" appended. The
// keys count from 0 while capability 85 lists numbers from 1, so entry 0 goes with preset number
// 1.
static int ApiCapPresetNames(DriverContext *ctx, char *out)
{
    int n = ApiAskCapability(ctx, 85, nullptr);
    if (n <= 0 || !out)
        return n;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *section = SysGetPrinterName(ctx);
    for (int i = 0; i < n; i++) {
        wchar_t key[64] = {}, name[261] = {};
        PstPresetKeyName(key, i, 0);
        wcscat(key, L"Name");
        IniReadString(section, key, L"", name, 260, ini);
        char *entry = out + (size_t)i * 64;
        memset(entry, 0, 64);
        // A name that does not fit keeps its first 63 bytes.
        char text[1024] = {};
        // Converted into a roomy buffer first, because WideCharToMultiByte fails on a target that
        // is too small instead of shortening the text. The zeroed last byte keeps the result
        // terminated.
        WideCharToMultiByte(CP_ACP, 0, name, -1, text, sizeof text - 1, nullptr, nullptr);
        size_t length = strlen(text);
        memcpy(entry, text, length < 63 ? length : 63);
    }
    return n;
}

// The value 160 comes first in every answer, even when the item is disabled. When enabled, one
// value per stored quality set follows, so the early size answer of sets + 1 equals what the loop
// would count.
static int ApiCapUserMacros(DriverContext *ctx, int32_t *out)
{
    int n = Put(out, 0, 160);
    if (!ApiIsItemEnabled(ctx, ITEM_ndmUserPrintMacro))
        return n;
    int sets = PstGetQualityCount(ctx);
    if (!out)
        return sets + 1;
    CtxPushUndo(ctx);
    for (int i = 0; i < sets; i++) {
        PstLoadQualitySetAt(ctx, i);
        n = Put(out, n, (int32_t)Raw(ctx, ITEM_ndmUserPrintMacro));
    }
    CtxPopUndo(ctx, 1);
    return n;
}

static int ApiCapUserMacroNames(DriverContext *ctx, char *out)
{
    int n = ApiAskCapability(ctx, 271, nullptr);
    if (n <= 0 || !out)
        return n;
    int32_t *values = (int32_t *)MemAllocZero((size_t)n * sizeof(int32_t));
    if (!values)
        return -1;
    int got = ApiAskCapability(ctx, 271, values);
    // A list that grew between the two calls makes the answer -1, though the entries that fit are
    // still filled below.
    int answer = got > n ? -1 : got;
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmUserSetName);
    wchar_t *text = ctx->work->scratch;
    CtxPushUndo(ctx);
    for (int i = 0; i < got && i < n; i++) {
        char *entry = out + (size_t)i * 64;
        memset(entry, 0, 64);
        // Values from 32 up stand for stored sets, numbered from 32: value 35 loads set 3. Smaller
        // values have no stored name and keep a blank entry.
        if (values[i] < 32 || !rec)
            continue;
        PstLoadQualitySetAt(ctx, values[i] - 32);
        text[0] = 0;
        ItmGetText(ctx, rec, text);
        int width = ITM_SIZE(rec->storage) < 64 ? (int)ITM_SIZE(rec->storage) : 64;
        // The width follows the item's size up to 64, and a size of 0 is taken as 64. A name that
        // cannot be converted turns the answer into -1, but the remaining names are still written.
        if (!ApiWideToEntry(entry, width ? width : 64, text))
            answer = -1;
    }
    CtxPopUndo(ctx, 1);
    MemFree(values);
    return answer;
}

// Must keep the order of capability 281: first the driver's own modes, then the listed CMM
// entries. With 3 modes and 2 entries, the names at index 3 and 4 belong to the values 200 and
// 201.
static int ApiCapCmmNames(DriverContext *ctx, char *out)
{
    ApiAdjustTrial trial;
    ApiBeginAdjustTrial(ctx, &trial);
    int n = ApiListValueTexts(ctx, out, ITEM_ndmColorMatchingMode, 64, 1);
    ApiEndAdjustTrial(ctx, &trial);
    // The count is also the offset of the second part, so a failed list has to become 0 before it
    // is used.
    if (n < 0)
        n = 0;
    int count = ApiGetCmmCount(ctx);
    int answer = n + count;
    wchar_t name[65];
    for (int i = 0; out && i < count; i++) {
        name[0] = 0;
        ApiLoadCmmEntryName(ctx, i, name);
        name[64] = 0;
        if (!ApiWideToEntry(out + (size_t)(n + i) * 64, 64, name))
            answer = -1;
    }
    return answer;
}

// Capabilities 103, 105 and 106 try settings: a copy of the whole settings block is taken first
// and put back on every path; without the copy they answer -1 rather than leave a change.
static int ApiCapTrialList(DriverContext *ctx, uint32_t id, int32_t *out)
{
    SettingsBlock *copy = ApiSnapshotSettings(ctx);
    if (!copy)
        return -1;
    int n = 0;
    if (id == 103) {
        // Forces the function on, so the allowed types do not depend on whether it happens to be
        // switched on at the moment.
        StoreRaw(ctx, ITEM_ndmFuncSelectDuplex, 1);
        n = Append(ctx, out, 0, ITEM_ndmDuplexType, 1);
    } else if (id == 105) {
        // The list under the current kind must be taken before kind 9 is stored. Kind 9 then adds
        // its selectable types behind it, unless the legality check answers 0, 2 or 3.
        n = Append(ctx, out, 0, ITEM_ndmNUPType, 1);
        int legal = ValIsItemValueLegal(ITEM_ndmNUPPOSTKind, 9, ctx);
        if (legal != 0 && legal != 2 && legal != 3) {
            StoreRaw(ctx, ITEM_ndmNUPPOSTKind, 9);
            n += Append(ctx, out, n, ITEM_ndmNUPType, 0);
        }
    } else {
        if (!(SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmIsNupKindLocked(ctx)))
            n = Put(out, n, 0);
        // The kinds are collected before the loop because storing one may change which others are
        // selectable. If the two calls disagree on the count, no kind is tried and only the
        // leading entry, if present, remains.
        int kinds = ApiListSelectableValues(ctx, nullptr, ITEM_ndmNUPPOSTKind);
        int32_t *list = kinds > 0 ? (int32_t *)MemAllocZero((size_t)kinds * sizeof(int32_t)) : nullptr;
        if (list && ApiListSelectableValues(ctx, list, ITEM_ndmNUPPOSTKind) == kinds)
            for (int k = 0; k < kinds; k++) {
                StoreRaw(ctx, ITEM_ndmNUPPOSTKind, (uint32_t)list[k]);
                n += Append(ctx, out, n, ITEM_ndmNUPType, 0);
            }
        MemFree(list);
    }
    ApiRestoreSettings(ctx, copy, 1);
    return n;
}

// The meaning of the result depends on the id: a yes or no, a level, or a number of entries, with
// -1 for failure and for ids not handled here. The buffer is an array of 32-bit values, except for
// 33, 86, 272 and 282, which write 64-byte text entries.
int ApiCapSpecial(DriverContext *ctx, uint32_t id, void *buffer)
{
    int32_t *out = (int32_t *)buffer;
    int n = 0;
    switch (id) {
    case 8:
        if (Raw(ctx, ITEM_ndmMachineTypeColor) != 1)
            return 0;
        // A locked color setting overrides the machine type, and then only the lock value 2 means
        // yes.
        if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmIsColorLocked(ctx))
            return Raw(ctx, ITEM_wdmLock008Info) == 2;
        return 1;
    case 9: return ctx->model->slot[MI_LANDSCAPE] != 0;
    case 18:
        // Both companion flags are refreshed before the list is built, so that it is asked with
        // the present state of the installation.
        DmSetBindingToolFlag(ctx, RegIsCompanionInstalled(2, ctx) ? 1 : 0);
        DmSetPreviewToolFlag(ctx, RegIsCompanionInstalled(8, ctx) ? 1 : 0);
        return ApiListSelectableValues(ctx, out, ITEM_ndmPrnMethod);
    case 19: {
        int count = ApiListSelectableValues(ctx, nullptr, ITEM_ndmScaleType);
        if (count < 0)
            return -1;
        if (count == 0)
            return 0;
        int32_t *list = (int32_t *)MemAllocZero((size_t)count * sizeof(int32_t));
        if (!list)
            return -1;
        int got = ApiListSelectableValues(ctx, list, ITEM_ndmScaleType);
        // The answer is a yes or no, not a count: 1 as soon as one of the types 1 to 3 is
        // selectable, -1 when the second list fails.
        int answer = got < 0 ? -1 : 0;
        for (int i = 0; i < got && i < count; i++)
            if (list[i] >= 1 && list[i] <= 3)
                answer = 1;
        MemFree(list);
        return answer;
    }
    case 22: return ApiIsItemSelectable(ctx, ITEM_ndmFuncSelectCover, 0, 1) && CapCanSort(ctx);
    case 23: return ApiIsItemSelectable(ctx, ITEM_ndmFuncSelectMark, 0, 1) && ApiOfferedTrays(ctx);
    case 25:
        if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmIsDuplexLocked(ctx))
            return 1;
        return Raw(ctx, ITEM_ndmSourceOptionTypeDuplex) != 0;
    case 30: {
        if (ApiAskCapability(ctx, 31, nullptr) == 0)
            return 0;
        const uint32_t *kinds = ApiGetWatermarkKinds();
        for (int i = 0; i < 4; i++) {
            // Two of the four kinds carry extra conditions: 3 needs its option selectable, 128
            // needs level 3 and a function bit. A kind that fails is left out and the later ones
            // move up.
            if (kinds[i] == 3 && !ApiIsOptionSelectable(ctx, 1003, 2407, 1))
                continue;
            if (kinds[i] == 128 && (ApiGetLevel() < 3 || !ApiFunc1Bit0(ctx)))
                continue;
            n = Put(out, n, (int32_t)kinds[i]);
        }
        return n;
    }
    case 32: return ApiCapStampIds(ctx, out);
    case 33: return ApiCapStampNames(ctx, (char *)buffer);
    case 34: {
        int32_t maximum = 0;
        return CapGetItem96Limits(ctx, nullptr, nullptr, nullptr, &maximum);
    }
    case 45:
        if (ctx->model->slot[MI_DRIVER_TYPE] == 1) {
            ApiSetContextError(ctx, API_ERR_EMULATION);
            return -1;
        }
        return ApiListSelectableValues(ctx, out, ITEM_ndmEmulation);
    case 49: return RegIsCompanionInstalled(2, ctx) != 0;
    case 50:
    case 51: return Raw(ctx, ITEM_ndmOutputOptionTypeHDD) != 0;
    case 54: {
        // The resolution codes of the resolution item's options the rules leave enabled.
        int got = ApiListSelectableValues(ctx, out, ITEM_ndmDstResolutionW);
        // The second item is asked only when the first list fails. An empty first list is a valid
        // answer and stands.
        return got < 0 ? ApiListSelectableValues(ctx, out, ITEM_ndmDstResolutionBoth) : got;
    }
    case 56: {
        if (ApiAskCapability(ctx, 23, nullptr) == 0)
            return 0;
        const ItemNode *node = RuleFindNodeForItem(ITEM_ndmMarkPaperType, ctx);
        // Without a usable node the answer is the fixed pair 1, 0.
        if (!node || RuleIsDisabled(node, 0, ctx) != 0) {
            Put(out, 0, 1);
            Put(out, 1, 0);
            return 2;
        }
        int got = ApiListSelectableValues(ctx, out, ITEM_ndmMarkPaperType);
        // A failed size query is answered with 2, while a failed fill is an error. Otherwise a 0
        // closes the list: 4 types give 5 entries with the 0 at index 4.
        if (got == -1)
            return out ? -1 : 2;
        return Put(out, got, 0);
    }
    case 57: return ApiFunc1Bit2(ctx);
    case 61: {
        ApiAdjustTrial trial;
        ApiBeginAdjustTrial(ctx, &trial);
        n = ApiListSelectableValues(ctx, out, ITEM_ndmColorMode);
        ApiEndAdjustTrial(ctx, &trial);
        if (n < 0)
            n = 0;
        return ApiFunc1Bit1(ctx) ? Put(out, n, 255) : n;
    }
    case 74: return ApiGetLevel() >= 10;
    case 75:
        n = Put(out, 0, 0);
        if (Raw(ctx, ITEM_ndmOutputOption3TypeFoldingUnit))
            for (int32_t v = 1; v <= 3; v++)
                n = Put(out, n, v);
        return n;
    case 77:
        if (ApiIsOptionSelectable(ctx, 1022, 2878, 3))
            n = Put(out, n, 1);
        if (ApiIsOptionSelectable(ctx, 1023, 2879, 3))
            n = Put(out, n, 2);
        return n;
    case 82: return ApiAuthenticationLevel(ctx);
    case 85: {
        int count = PstGetPresetCount(ctx);
        for (int i = 1; i <= count; i++)
            n = Put(out, n, i);
        return n;
    }
    case 86: return ApiCapPresetNames(ctx, (char *)buffer);
    case 92: {
        int level = ApiAuthenticationLevel(ctx);
        if (level == 0)
            return 0;
        // The inner Put runs first, so level 1 gives 0, 1 and level 2 gives 0, 1, 2.
        n = Put(out, Put(out, 0, 0), 1);
        return level == 2 ? Put(out, n, 2) : n;
    }
    case 93: {
        ApiArea *area = ApiGetArea(ctx);
        const ApiLoadShareEntry *rows = ApiGetLoadShareTable();
        for (int i = 0; area && i < API_LOAD_SHARE_ROWS; i++)
            if (area->loadShareAvailable[i])
                n = Put(out, n, rows[i].group);
        return n;
    }
    case 95: return ApiGetLevel() >= 13;
    case 98: {
        static const uint16_t kMedia[] = {ITEM_ndmCoverMediaType, ITEM_ndmBackCoverMediaType,
                                          ITEM_ndmMPInputMediaType, ITEM_ndmChapterMediaType,
                                          ITEM_ndmReverseCoverMediaType};
        for (uint16_t item : kMedia)
            if (ApiIsItemSelectable(ctx, item, 0, 1))
                return 1;
        return 0;
    }
    case 103:
    case 104: {
        if (ApiAskCapability(ctx, 25, nullptr) == 0)
            return 0;
        // The entry 0 is offered unless duplex is locked. Both ids share it; 104 then adds the
        // types selectable now, 103 those allowed with the function forced on.
        if (!(SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmIsDuplexLocked(ctx)))
            n = Put(out, n, 0);
        if (id == 104)
            return n + Append(ctx, out, n, ITEM_ndmDuplexType, 0);
        int32_t *rest = out ? out + n : nullptr;
        int got = ApiCapTrialList(ctx, 103, rest);
        return got < 0 ? -1 : n + got;
    }
    case 105:
    case 106: return ApiCapTrialList(ctx, id, out);
    case 118: return ApiGetLevel() >= 15 && ApiFunc1Test(ctx, 0x200);
    case 126:
        return ApiIsItemSelectable(ctx, ITEM_ndmFunc2SelectFolding, 0, 1)
               && (Raw(ctx, ITEM_ndmOutputOption3TypeFoldingPunch) || Raw(ctx, ITEM_ndmOutputOption3TypeFoldingFan)
                   || Raw(ctx, ITEM_ndmOutputOption3TypeFoldingFolder));
    case 271: return ApiCapUserMacros(ctx, out);
    case 272: return ApiCapUserMacroNames(ctx, (char *)buffer);
    case 274: return ApiTonerSavePage(ctx);
    case 275: {
        int page = ApiTonerSavePage(ctx);
        if (!page)
            return 0;
        if (ApiIsItemEnabledWith(ctx, ITEM_ndmTonerSave, page == 1 ? 1006 : 1029))
            return ApiListSelectableValues(ctx, out, ITEM_ndmTonerSave);
        // When the item is not enabled on its page, the list consists of its current value alone.
        return Put(out, 0, (int32_t)Raw(ctx, ITEM_ndmTonerSave));
    }
    case 276: {
        uint32_t os = DmGetOsKind(ctx);
        return os != 0 && os != 1 && RuleFindNodeForItem(ITEM_ndmColorMatching, ctx) != nullptr;
    }
    case 281: {
        ApiAdjustTrial trial;
        ApiBeginAdjustTrial(ctx, &trial);
        n = ApiListSelectableValues(ctx, out, ITEM_ndmColorMatchingMode);
        ApiEndAdjustTrial(ctx, &trial);
        if (n < 0)
            n = 0;
        int count = ApiGetCmmCount(ctx);
        for (int i = 0; i < count; i++)
            n = Put(out, n, 200 + i);
        return n;
    }
    case 282: return ApiCapCmmNames(ctx, (char *)buffer);
    default: return -1;
    }
}

// ---- look-ups the enable prepares ------------------------------------------------------------------

void ApiInitLoadShareAvailability(DriverContext *ctx)
{
    ApiArea *area = ApiGetArea(ctx);
    if (!area)
        return;
    const ApiLoadShareEntry *rows = ApiGetLoadShareTable();
    // Only a rule answer of exactly 0 makes a row available. Capability 93 reads this array
    // without asking the rules again, so a later rule change shows there only after another run.
    for (int i = 0; i < API_LOAD_SHARE_ROWS; i++)
        area->loadShareAvailable[i] = RuleIsOptionDisabledById(ITEM_ndmLoadShare, rows[i].option, ctx) == 0;
}

void ApiPrepareCapabilityLookups(DriverContext *ctx)
{
    ApiInitLoadShareAvailability(ctx);
}
