// Device modes for applications: the builds of NOVXDrvGetDevmode and NOVXDrvGetDevmodeEx, the
// merge around them and the quality-data copy of a handle.
#include "api.h"
#include "bidi.h"
#include "dm.h"
#include "dm_defaults.h"
#include "dm_merge.h"
#include "dm_public.h"
#include "cond.h"
#include "geo.h"
#include "inst.h"
#include "itm_access.h"
#include "itm_events.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "itm_tables.h"
#include "jc.h"
#include "mem.h"
#include "pst.h"
#include "rule.h"
#include "srv_notify.h"
#include "stg.h"
#include "sys.h"
#include <string.h>

// Builds a device mode in a context's settings block and copies it out to the caller.
// ApiGetDevmode and ApiGetDevmodeEx open the printer, run one build or an input merge, and close
// the printer again; ApiBuildDevmode picks the build from the mode bits. The builds lay down or
// adjust items first and end with ApiMergeDevmode, except when locked defaults are the whole
// answer. The steps share state only through the context, so each one works on what the steps
// before it stored. The quality-data pair at the end copies the whole settings block aside but
// brings back only selected items.
static uint64_t Raw(DriverContext *ctx, uint16_t item) { return ItmGetRaw(ctx, item); }

// An item without a record is skipped silently, so callers can store to a fixed list of items
// without testing each one first.
static void StoreRaw(DriverContext *ctx, uint16_t item, uint64_t value)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    if (rec)
        ItmStoreRaw(ctx, rec, value);
}

// The rule's default depends on the context as it stands at the call. It passes through uint32_t,
// so a negative default is not sign-extended on its way to ItmRaw.
static void StoreDefault(DriverContext *ctx, uint16_t item)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    if (rec)
        ItmStoreValue(ctx, rec, (ItmRaw)(uint32_t)RuleGetDefaultValue(item, ctx));
}

// The DEVMODEW lies at the start of the settings block. This is a view and not a copy: writing
// through it changes the settings at once, and it goes stale when ApiRebuild replaces the block.
static DEVMODEW *Devmode(DriverContext *ctx) { return (DEVMODEW *)ctx->settings; }

// ---- pieces of the builds ---------------------------------------------------------------------------

void ApiFetchJobItems(DriverContext *ctx, uint32_t mask) { JcOpenFetchClose(ctx, mask); }

void ApiSetupApiDefaults(DriverContext *ctx) { ApiSetOsKind(ctx); }

void ApiResetShiftMargins(DriverContext *ctx)
{
    // Only an answer of 0 resets the shift items; a failure answer of -1 leaves them as they are.
    if (ApiAskCapability(ctx, 34, nullptr) != 0)
        return;
    StoreDefault(ctx, ITEM_ndmShiftDir);
    StoreDefault(ctx, ITEM_ndmShiftMarginX);
}

void ApiClearMarginItems(DriverContext *ctx)
{
    static const uint16_t kCleared[] = {96, 97, 98, 99, 100, 101, 102, ITEM_ndmFunc2SelectEdgeCorner,
                                        ITEM_ndmFuncSelectCrops, 82, ITEM_ndmCreepMarginInside,
                                        ITEM_ndmCreepMarginOutside};
    // The shift direction goes back to its rule default, while the listed items are set to a plain
    // 0 whatever their defaults are.
    StoreDefault(ctx, ITEM_ndmShiftDir);
    for (uint16_t item : kCleared)
        StoreRaw(ctx, item, 0);
}

void ApiRunResolutionActions(DriverContext *ctx)
{
    // The prompt item is 1 only while the actions run. It ends at 0 even when there is no node,
    // and its earlier value is not kept.
    StoreRaw(ctx, ITEM_wdmCtrlWorkPrompt, 1);
    const ItemNode *node = RuleFindNodeForItem(ITEM_ndmDstResolutionBoth, ctx);
    if (node)
        RuleRunActions(node, ctx);
    StoreRaw(ctx, ITEM_wdmCtrlWorkPrompt, 0);
}

// More than a test: it recomputes the source and output geometry in the settings before it judges
// them. The resolution is synced first, then the source paper, then the output paper, and the size
// conditions are read from the result.
int ApiCheckDefaultGeometry(DriverContext *ctx)
{
    DEVMODEW *dm = Devmode(ctx);
    GeoSyncResolution(dm, ctx);
    // Both dimension bits must be set for a custom size. With only one of them the paper ID
    // decides.
    if ((dm->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH))
        GeoRecomputeSourceDots(dm, ctx);
    else
        GeoApplySourcePaper((uint16_t)dm->dmPaperSize, ITEM_dmPaperSize, ctx, dm);
    GeoApplyOutputPaper((uint16_t)Raw(ctx, ITEM_ndmOutPaperSize), ITEM_ndmOutPaperSize, ctx, dm);
    // At 600 the two size conditions are not asked at all.
    if (Raw(ctx, ITEM_dmPrintQuality) == 600)
        return 1;
    return CondOutputFitsMaxDots(ctx) && CondSourceFitsMaxDots(ctx);
}

int ApiNeedsFixedResolution(DriverContext *ctx)
{
    if (Raw(ctx, ITEM_ndmMachineID) != 130)
        return 0;
    // A size that does not fit is reason enough, so the option and memory tests below matter only
    // when the geometry passes.
    if (!ApiCheckDefaultGeometry(ctx))
        return 1;
    // Both CF unit items must be nonzero for 160. With just one of them set the expected memory is
    // 32, and a printer memory of 160 then gives the answer 0.
    uint64_t memory = Raw(ctx, ITEM_ndmOutOptionSupportCFUnit) && Raw(ctx, ITEM_ndmOutputOptionTypeCFUnit)
                          ? 160 : 32;
    return Raw(ctx, ITEM_ndmSourceOptionTypeDuplex) != 0 && Raw(ctx, ITEM_ndmFuncSelectDuplex) != 0
           && Raw(ctx, ITEM_ndmPrinterMemory) == memory && Raw(ctx, ITEM_ndmDstResolutionBoth) == 4;
}

void ApiFoldUserMacroPreset(DriverContext *ctx)
{
    // Macros 32 to 39 map to quality sets 0 to 7, so macro 35 loads set 3. Any other number, or a
    // use switch other than 1, changes nothing.
    uint64_t macro = Raw(ctx, ITEM_ndmUserPrintMacro);
    if (Raw(ctx, ITEM_ndmUseUserMacro) != 1 || macro < 32 || macro > 39)
        return;
    uint64_t values[4];
    // The set is loaded between an undo push and pop because only items 144 to 147 are wanted from
    // it. They wait in a local array and are stored after the pop, so the pop cannot take them
    // away again.
    CtxPushUndo(ctx);
    PstLoadQualitySetAt(ctx, (int)(macro - 32));
    for (int i = 0; i < 4; i++)
        values[i] = Raw(ctx, (uint16_t)(144 + i));
    CtxPopUndo(ctx, 1);
    for (int i = 0; i < 4; i++)
        StoreRaw(ctx, (uint16_t)(144 + i), values[i]);
}

void ApiPrepareDevmode(DriverContext *ctx, int mode)
{
    // This wipes the UI mode item, which is why ApiGetDevmode and ApiGetDevmodeEx read it
    // beforehand and store it again after the build.
    StoreRaw(ctx, ITEM_ndmUIModeChange, 0);
    DmSetUiModeFlag(ctx, 0);
    ItmClearChangeFlags(ctx, 0x4000000u);
    // The finish bit protects the user macro from both branches. Without it a build from the
    // printer drops the macro, and a rebuild folds it into plain items only below level 6.
    if (!(mode & API_DEVMODE_FINISH)) {
        if (mode & API_DEVMODE_FROM_PRINTER) {
            StoreRaw(ctx, ITEM_ndmUseUserMacro, 0);
            StoreRaw(ctx, ITEM_ndmUserPrintMacro, 0);
        } else if ((mode & API_DEVMODE_REBUILD) && ApiGetLevel() < 6) {
            ApiFoldUserMacroPreset(ctx);
        }
    }
    GeoOnPaperSizeChanged(ctx, 1);
}

void ApiMergeDevmodeCore(DriverContext *ctx, const void *input)
{
    const DEVMODEW *source = (const DEVMODEW *)input;
    void *copy = nullptr;
    uint32_t flags = 0x2220000Au;
    // Without an input the settings are merged with themselves. DmMerge writes to the settings
    // while it reads the source, so the source must be a separate copy; this case also adds flag
    // 0x400000.
    if (!source) {
        copy = MemAllocZero(DM_DEVMODE_SIZE);
        if (!copy)
            return;
        memcpy(copy, ctx->settings, DM_DEVMODE_SIZE);
        source = (const DEVMODEW *)copy;
        flags = 0x2260000Au;
    }
    // A custom size is remembered before the merge can alter it. A width or length of 0 does not
    // count as one, even with both field bits set.
    int keep = (source->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH)
               && source->dmPaperLength && source->dmPaperWidth;
    short width = source->dmPaperWidth, length = source->dmPaperLength;
    DmMerge(ctx, source, flags);
    if (keep) {
        DEVMODEW *dm = Devmode(ctx);
        // Clearing DM_PAPERSIZE makes the dimensions the valid description of the paper. A source
        // of 2000 by 3000 thus ends with exactly these numbers and no paper ID in force.
        dm->dmFields = (dm->dmFields | DM_PAPERLENGTH | DM_PAPERWIDTH) & ~(DWORD)DM_PAPERSIZE;
        dm->dmPaperWidth = width;
        dm->dmPaperLength = length;
    }
    const ItemControlRow *rows = ItmGetItemControlTable();
    uint32_t count = ItmGetItemControlCount();
    const ItemNode *media = RuleFindNodeForItem(ITEM_ndmMediaType, ctx);
    // The media actions run once for each table row that names the media type, so a table without
    // such a row runs none.
    for (uint32_t i = 0; rows && i < count && media; i++)
        if (rows[i].item == ITEM_ndmMediaType)
            RuleRunActions(media, ctx);
    MemFree(copy);
}

void ApiMergeDevmode(DriverContext *ctx, const void *input)
{
    static const uint16_t kPairs[4][2] = {{ITEM_ndmFuncSelectDuplex, ITEM_ndmDuplexType},
                                          {ITEM_ndmFuncSelectStaple, ITEM_ndmStapleType},
                                          {ITEM_ndmFuncSelectPunch, ITEM_ndmPunchType},
                                          {ITEM_ndmFuncSelectFold, ITEM_ndmFoldType}};
    uint64_t kept[4] = {};
    int hidden[4] = {};
    // The type of a hidden finishing function is noted before the merge, which could otherwise
    // overwrite a value the user has no way to see or correct.
    for (int i = 0; i < 4; i++) {
        const ItemNode *node = RuleFindNodeForItem(kPairs[i][0], ctx);
        hidden[i] = node && RuleIsHidden(node, 0, ctx) == 1;
        if (hidden[i])
            kept[i] = Raw(ctx, kPairs[i][1]);
    }
    // Adjust mode is off during the merge and comes back afterwards, also when the core returned
    // early for lack of memory.
    int adjust = Raw(ctx, ITEM_ndmAdjustMode) == 1;
    if (adjust)
        StoreRaw(ctx, ITEM_ndmAdjustMode, 0);
    ApiMergeDevmodeCore(ctx, input);
    if (adjust)
        StoreRaw(ctx, ITEM_ndmAdjustMode, 1);
    for (int i = 0; i < 4; i++) {
        const ItemNode *node = RuleFindNodeForItem(kPairs[i][0], ctx);
        // Hidden is tested again because the merge can change what the rules say. If the function
        // is visible now, the merged type stands.
        if (hidden[i] && node && RuleIsHidden(node, 0, ctx) == 1)
            StoreRaw(ctx, kPairs[i][1], kept[i]);
    }
    // Collation follows the sort item and is normalised to 0 or 1, so a dmCollate value from the
    // input does not survive on its own.
    StoreRaw(ctx, ITEM_dmCollate, Raw(ctx, ITEM_ndmFuncSelectSort) ? 1 : 0);
}

static void ApiApplyAddOns(DriverContext *ctx, int mode)
{
    if (mode & API_DEVMODE_BIDI) {
        if (BidiIsCacheValid(ctx))
            BidiLoadCache(ctx);
        // Tray defaults are applied only after a successful silent query; a valid cache is loaded
        // before it.
        if (BidiQuerySilent(ctx))
            BidiApplyTrayDefaultsDirect(ctx);
    }
    if ((mode & API_DEVMODE_NOTIFY) && ApiGetLevel() >= 10)
        SrvProbePrintNotification(ctx, 1);
    if ((mode & API_DEVMODE_PRESETS) && ApiGetLevel() >= 11)
        InstMergeInstallPresets(ctx, 0);
}

// The paper of the user's locale: 1 Letter or 9 A4.
static uint16_t ApiLocalePaper(void)
{
    // The zeroed buffer makes a failed locale call read as an empty text, which gives A4. So does
    // any locale answer other than exactly "1", for example "8".
    wchar_t text[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, text, 8);
    return text[0] == L'1' && text[1] == 0 ? DMPAPER_LETTER : DMPAPER_A4;
}

static void ApiBuildFromPrinter(DriverContext *ctx, int mode)
{
    ApiSetContextError(ctx, API_ERR_NONE);
    if (ItmIsDefaultLocked(ctx)) {
        // The administrator's stored defaults are the whole answer: no model defaults, job
        // items, locale or merge on top of them.
        StgRefreshDefaultData(ctx);
        ApiApplyAddOns(ctx, mode);
        return;
    }
    DmSetDefaults(ctx);
    ApiSetupApiDefaults(ctx);
    ApiPrepareDevmode(ctx, mode);
    StgFreeFontTables(ctx);
    StgRefreshDeviceSettings(ctx);
    ApiApplyAddOns(ctx, mode);
    StgReadDeviceSettings(ctx->printer, 1, ctx);
    ApiFetchJobItems(ctx, API_JOB_ITEMS_MASK);
    // The locale paper is stored after the job items, so it wins over them, and before the merge,
    // so the merge works with it.
    if (ctx->model->slot[MI_DRIVER_TYPE] == 1)
        StoreRaw(ctx, ITEM_dmPaperSize, ApiLocalePaper());
    ApiMergeDevmode(ctx, nullptr);
}

static int ApiRebuild(DriverContext *ctx, int mode)
{
    ApiSetContextError(ctx, API_ERR_NONE);
    SettingsBlock *fresh = DmBuildDefault(ctx, 0);
    if (!fresh)
        return 0;
    // The old block is released only once the new one exists. A failed default build therefore
    // leaves the context with its settings intact.
    StgFreeFontTables(ctx);
    MemFree(ctx->settings);
    ctx->settings = fresh;
    StgRefreshDeviceSettings(ctx);
    ApiPrepareDevmode(ctx, mode);
    ApiApplyAddOns(ctx, mode);
    ApiResetShiftMargins(ctx);
    if (Raw(ctx, ITEM_ndmFuncSelectMargin) == 0)
        ApiClearMarginItems(ctx);
    ApiFetchJobItems(ctx, API_JOB_ITEMS_MASK);
    DmSetTerminalServerFlag(ctx, (uint32_t)SysDetectTerminalServer(ctx->printer));
    DmSetAdminFlag(ctx, (uint32_t)SysIsAdministrator());
    ApiMergeDevmode(ctx, nullptr);
    return 1;
}

static void ApiFinish(DriverContext *ctx, int mode)
{
    ApiPrepareDevmode(ctx, mode);
    // The bidi bit is masked out, so finishing never applies tray defaults over the choices
    // already in the settings.
    ApiApplyAddOns(ctx, mode & (API_DEVMODE_NOTIFY | API_DEVMODE_PRESETS));
    const ItemNode *res = RuleFindNodeForItem(ITEM_ndmDstResolutionW, ctx);
    if (res && (res->type & ~MDL_TYPE_FLAGS) == MDL_TYPE_NUMERIC)
        ApiRunResolutionActions(ctx);
    // The three resolution items must change together, and the resync then brings the DEVMODEW
    // into line with them before the merge reads it.
    if (ApiNeedsFixedResolution(ctx)) {
        StoreRaw(ctx, ITEM_ndmDstResolutionW, 600);
        StoreRaw(ctx, ITEM_ndmDstResolutionH, 600);
        StoreRaw(ctx, ITEM_ndmDstResolutionBoth, 3);
        DmResync(Devmode(ctx), ctx, 3);
    }
    ApiMergeDevmode(ctx, nullptr);
    // Saved after the merge, so set 128 holds the merged values.
    if (ApiIsUserMacroSelected(ctx))
        PstSaveQualitySetAt(ctx, 128);
}

int ApiBuildDevmode(DriverContext *ctx, int mode)
{
    // The first matching bit wins: from printer, then rebuild, then finish. Only a rebuild can
    // fail once a bit has matched.
    if (mode & API_DEVMODE_FROM_PRINTER)
        ApiBuildFromPrinter(ctx, mode);
    else if (mode & API_DEVMODE_REBUILD)
        return ApiRebuild(ctx, mode);
    else if (mode & API_DEVMODE_FINISH)
        ApiFinish(ctx, mode);
    else
        return 0;
    return 1;
}

// ---- the frames -------------------------------------------------------------------------------------

int ApiGetDevmode(DriverContext *ctx, int mode, void *buffer)
{
    if (!ctx || !ctx->settings)
        return -1;
    HANDLE before = ctx->printer, printer = nullptr;
    if (!ApiOpenPrinter(ctx, &printer, nullptr)) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    uint64_t uiMode = Raw(ctx, ITEM_ndmUIModeChange);
    ctx->work->storedItemsLoaded = 0;
    int answer = -1;
    if (!(mode & (API_DEVMODE_FROM_PRINTER | API_DEVMODE_REBUILD | API_DEVMODE_FINISH))) {
        ApiSetContextError(ctx, API_ERR_MODE);
    } else if (!ApiBuildDevmode(ctx, mode)) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
    } else {
        StoreRaw(ctx, ITEM_ndmUIModeChange, uiMode);
        // A null buffer still runs the build and changes the settings; only the copy is left out.
        // A buffer given must hold DM_DEVMODE_SIZE bytes.
        if (buffer)
            memcpy(buffer, ctx->settings, DM_DEVMODE_SIZE);
        answer = DM_DEVMODE_SIZE;
    }
    ApiClosePrinter(ctx, printer, before);
    return answer;
}

int ApiGetDevmodeEx(DriverContext *ctx, int mode, void *buffer, const void *input)
{
    // A build bit takes precedence, and the input is then ignored.
    if (mode & (API_DEVMODE_FROM_PRINTER | API_DEVMODE_REBUILD | API_DEVMODE_FINISH))
        return ApiGetDevmode(ctx, mode, buffer);
    if (!ctx || !ctx->settings)
        return -1;
    // The comparison is exact, so the merge mode combined with an add-on bit is not a merge. It
    // goes to ApiGetDevmode and is refused there with API_ERR_MODE.
    if (mode != API_DEVMODE_MERGE_INPUT)
        return ApiGetDevmode(ctx, mode, buffer);
    HANDLE before = ctx->printer, printer = nullptr;
    if (!ApiOpenPrinter(ctx, &printer, nullptr)) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    ctx->work->storedItemsLoaded = 0;
    int answer = -1;
    if (!input) {
        ApiSetContextError(ctx, API_ERR_NO_RECORD);
    } else {
        ApiMergeDevmode(ctx, input);
        // Read after the input merge, so what is stored back below is the value that merge left
        // and not the one from before the call.
        uint64_t uiMode = Raw(ctx, ITEM_ndmUIModeChange);
        ApiPrepareDevmode(ctx, API_DEVMODE_MERGE_INPUT);
        ApiResetShiftMargins(ctx);
        if (Raw(ctx, ITEM_ndmFuncSelectMargin) == 0)
            ApiClearMarginItems(ctx);
        ApiFetchJobItems(ctx, API_JOB_ITEMS_MASK);
        // The second merge takes no input: it settles the settings after the margin resets and job
        // items have changed them.
        ApiMergeDevmode(ctx, nullptr);
        StoreRaw(ctx, ITEM_ndmUIModeChange, uiMode);
        if (buffer)
            memcpy(buffer, ctx->settings, DM_DEVMODE_SIZE);
        answer = DM_DEVMODE_SIZE;
    }
    // The printer is closed on every path, also when the input is missing.
    ApiClosePrinter(ctx, printer, before);
    return answer;
}

// ---- quality data -------------------------------------------------------------------------------------

int ApiSaveQualityData(DriverContext *ctx)
{
    ApiArea *area = ApiGetArea(ctx);
    if (!area || !area->savedSettings || !ctx->settings)
        return 0;
    // The whole block is copied, so savedSettings must have room for the full settings block and
    // not just the DEVMODEW.
    memcpy(area->savedSettings, ctx->settings, DmGetSettingsBlockSize());
    return 1;
}

int ApiRestoreQualityData(DriverContext *ctx)
{
    // Item by item, the saved block is read through the current records, so everything without the
    // quality mark keeps its present value.
    ApiArea *area = ApiGetArea(ctx);
    if (!area || !area->savedSettings || !ctx->items)
        return 0;
    for (uint16_t i = 0; i < ctx->items->count; i++) {
        ItemRecord *rec = &ctx->items->records[i];
        if (!ITM_MARK_C(rec->marks))   // the quality items
            continue;
        // Only integers up to 32 bits and bit fields are carried over; quality items of other
        // types stay as they are.
        uint32_t type = ITM_TYPE(rec->storage);
        if (!(type <= ITM_T_U32 || ITM_IS_BIT_TYPE(type)))
            continue;
        ItmStoreRaw(ctx, rec, ApiReadStoredItem(ctx, rec, area->savedSettings));
    }
    // These three come back whatever their marks say, so that the macro selection agrees with the
    // restored quality items.
    static const uint16_t kMacros[] = {ITEM_ndmPrintMacro, ITEM_ndmBalanceMacro, ITEM_ndmUseUserMacro};
    for (uint16_t item : kMacros) {
        ItemRecord *rec = ItmFindRecord(ctx, item);
        if (rec)
            ItmStoreRaw(ctx, rec, ApiReadStoredItem(ctx, rec, area->savedSettings));
    }
    return 1;
}
