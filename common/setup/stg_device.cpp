// Items kept outside the device mode: device and installation items in the queue's printer
// data, a few job and page items in the per-printer INI; read and written an area at a time.
#include "stg.h"
#include "perm.h"
#include "dm.h"
#include "font.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include "val.h"
#include <string.h>
#include <wchar.h>

// Walks the item records and moves those kept outside the device mode between the settings block,
// the printer data and the per-printer INI. A read and a write walk do the work under the install
// mutex; the functions around them choose areas and add the font lists. Some groups travel as one
// packed value, for which a record lends its key name and storage type for one call and gets them
// back. Module rows are the exception, since they keep the key and store kind that a mode 2 walk
// gives them. Hooks can take over module rows and are told when an area is finished.
#define STG_HOOK_LOCK_ITEMS 312
#define STG_VALUE_SET_FONT_ITEMS 2
#define STG_CONTEXT_KINDS_WITHOUT_INI (CTX_KIND_PDEV | CTX_KIND_DEVCAPS | CTX_KIND_DOCUMENT)

// Where a packed value lives.
enum StgPackStore { STG_PACK_INI = 1, STG_PACK_PRINTER_DATA = 2 };

int StgRefreshDeviceSettings(DriverContext *ctx)
{
    // A context without work data or settings has nothing to refresh, which counts as success;
    // only a null context answers 0.
    if (!ctx || !ctx->work || !ctx->settings)
        return ctx != NULL;
    if (!StgReadDeviceSettings(ctx->printer, -1, ctx))
        return 0; // the install mutex was not had: the context is not made
    // The cached device data plays no part for a remote queue or when the cache is not valid.
    if (DmGetRemoteQueueFlag(ctx) || !SYS_UPCALL(bidiIsCacheValid, 0, ctx))
        return 1;
    (void)SYS_UPCALL(bidiLoadCache, 0, ctx);
    if (SYS_UPCALL(bidiRewriteFlag, 0, ctx)) {
        // Bit 31 writes items even if they equal the saved copy, and bit 0 limits the walk to
        // device items. The cache is cleared only after this write.
        StgWritePrinterDataItems(ctx->printer, ctx, 2, 0x80000001u);
        (void)SYS_UPCALL(bidiClearCache, 0, ctx);
    }
    return 1;
}

// 0 only when the install mutex was not had (the walks then read nothing, and the font lists,
// which may write the model's lists, are not read either).
int StgReadDeviceSettings(HANDLE printer, int kind, DriverContext *ctx)
{
    if (!ctx)
        return 1;
    int ok = 1;
    if (kind == -1) {
        ok = StgReadDeviceItems(printer, ctx, -1, 0);
        if (ok)
            StgReadFontLists(printer, ctx);
    } else if (kind == 1) {
        // Area 3 comes before area 1, and a missed mutex in the first walk keeps the second from
        // starting. A kind other than -1, 1 and 2 reads nothing and answers 1.
        ok = StgReadDeviceItems(printer, ctx, 3, 0) && StgReadDeviceItems(printer, ctx, 1, 0);
    } else if (kind == 2) {
        ok = StgReadDeviceItems(printer, ctx, 2, 0);
        if (ok)
            StgReadFontLists(printer, ctx);
    }
    return ok;
}

int StgReadDeviceItems(HANDLE printer, DriverContext *ctx, int area, uint32_t mode)
{
    return StgReadPrinterDataItems(printer, ctx, area, mode, NULL);
}

// Reads a store-kind-2 item from the per-printer INI, in its own section or the printer's.
static int StgReadIniItem(DriverContext *ctx, ItemRecord *rec, const wchar_t *ini)
{
    const wchar_t *oldSection = rec->section;
    // The section is lent for this one read. It is put back below, so that the record does not
    // stay tied to the present printer name.
    if (!rec->section)
        rec->section = SysGetPrinterName(ctx);
    int ok = StgReadItemText(ctx, rec, ini, NULL, NULL);
    rec->section = oldSection;
    return ok;
}

static int StgMayReadIni(DriverContext *ctx)
{
    return ctx->work->openMode != 1 && !(ctx->work->kind & STG_CONTEXT_KINDS_WITHOUT_INI);
}

// Reads a group of items as one value through the record of its first item. If the store has no
// such value, the items from first to last are read one by one and the packed value is written
// from them. The answer is 1 on both ways, even if nothing was found.
int StgReadPackedItems(HANDLE printer, DriverContext *ctx, ItemRecord *rec, int store, uint32_t type,
                       const wchar_t *name, uint16_t first, uint16_t last)
{
    if (!ctx || !rec)
        return 0;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *oldKey = rec->keyName;
    uint32_t oldStorage = rec->storage;
    uint64_t oldStoreKind = rec->storeKind;
    // Only the type changes. Size and area stay those of the record, and the old word is put back
    // after the call.
    uint32_t packed = ITM_STORAGE(type, ITM_SIZE(oldStorage), ITM_AREA(oldStorage));
    rec->keyName = name;
    rec->storage = packed;
    int ok = store == STG_PACK_PRINTER_DATA ? StgReadItemPrinterData(printer, ctx, rec, 0, NULL)
                                            : StgReadIniItem(ctx, rec, ini);
    rec->keyName = oldKey;
    rec->storage = oldStorage;
    if (!ok) {
        // The queue lacks the packed value: gather the items under their own names, then
        // write the packed value for the next read.
        for (uint32_t id = first; id <= last; id++) {
            ItemRecord *item = ItmFindRecord(ctx, (uint16_t)id);
            if (!item || !item->keyName)
                continue;
            if (store == STG_PACK_PRINTER_DATA)
                StgReadItemPrinterData(printer, ctx, item, 0, NULL);
            else
                StgReadIniItem(ctx, item, ini);
        }
        rec->keyName = name;
        rec->storage = packed;
        // Store kind 1 is printer data and 2 the INI. It is set to match store, so that the value
        // is written where the next read will look for it.
        rec->storeKind = store == STG_PACK_PRINTER_DATA ? 1 : 2;
        StgStoreItem(printer, ctx, rec, NULL);
        rec->keyName = oldKey;
        rec->storage = oldStorage;
        rec->storeKind = oldStoreKind;
    }
    return 1;
}

// The counterpart of StgReadPackedItems. Only the first item's record goes to the store, under the
// packed name and type, and it gets its own key, storage and store kind back whether or not the
// write succeeds.
int StgWritePackedItems(HANDLE printer, DriverContext *ctx, ItemRecord *rec, int store, uint32_t type,
                        const wchar_t *name)
{
    if (!ctx || !rec)
        return 0;
    const wchar_t *oldKey = rec->keyName;
    uint32_t oldStorage = rec->storage;
    uint64_t oldStoreKind = rec->storeKind;
    rec->keyName = name;
    rec->storage = ITM_STORAGE(type, ITM_SIZE(oldStorage), ITM_AREA(oldStorage));
    rec->storeKind = store == STG_PACK_PRINTER_DATA ? 1 : 2;
    int ok = StgStoreItem(printer, ctx, rec, NULL);
    rec->keyName = oldKey;
    rec->storage = oldStorage;
    rec->storeKind = oldStoreKind;
    return ok;
}

struct StgPackedLock {
    // The id first is the one that sets off the packed transfer; last only bounds the one-by-one
    // reading when the packed value is missing.
    uint16_t first, last;
    uint32_t type;
    const wchar_t *name;
};

// The administrator lock bits travel as three packed values.
static const StgPackedLock kPackedLocks[] = {
    {ITEM_ndmLockInfoLockInfo, 10417, ITM_T_U32, L"ndmLockInfo"},
    {ITEM_ndmLock000InfoBitDefault, ITEM_ndmLock000InfoBitResolution, ITM_T_U8, L"ndmLock000InfoBit"},
    {ITEM_ndmLock001InfoBitColor, ITEM_ndmLock001InfoBit7, ITM_T_U8, L"ndmLock001InfoBit"},
};

static const StgPackedLock *StgPackedLockAt(uint64_t id)
{
    // Only the first id of a group finds its entry. The walks take NULL as a sign that the item
    // has already travelled with its group, and pass on.
    for (const StgPackedLock &p : kPackedLocks)
        if (p.first == id)
            return &p;
    return NULL;
}

// Mode 2 walks exist for the chapter module's rows; other records never change their store
// kind, even when no module is there to leave them out.
static int StgIsModuleRowItem(uint64_t id)
{
    return id >= 996 && id <= 1009;
}

static int StgIsJobActionBit(uint64_t id)
{
    return id >= ITEM_ndmActionSecurity && id <= ITEM_ndmAction15;
}

// Goes through the records once and gives each to the source its id, area and store kind call for.
// Groups are read through one member, the others being passed over. Modes other than 2 are handed
// on to the printer data read. The answer is 0 only for a missed mutex; a single item that cannot
// be read does not change it.
int StgReadPrinterDataItems(HANDLE printer, DriverContext *ctx, int area, uint32_t mode, void *serverState)
{
    if (!ctx || !ctx->work || !ctx->items || !ctx->settings)
        return 1;
    // The walk writes too (packed values a queue lacks): without the install mutex it reads
    // nothing and answers 0, with the wait's error.
    if (!SysLockInstallMutex(ctx))
        return 0;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    int locks = SysIsModuleFeatureEnabled(ctx, 2, 0);
    int customMedia = StgCustomMediaCapable(ctx);
    int specials = 0;
    ItemRecord *action = NULL;
    // These are positions in the record array, while the ranges tested further down are item ids.
    for (uint32_t pos = 34; pos < ctx->items->count; pos++) {
        if (pos >= 696 && pos <= 721)
            continue;
        ItemRecord *rec = &ctx->items->records[pos];
        uint64_t id = rec->id;
        if (mode == 2) {
            if (!StgIsModuleRowItem(id))
                continue;
            // The modules are asked first, and the answer 1 leaves the row out of this walk.
            // Otherwise the row gets its item's name as key and the INI as store, which stay with
            // it for later walks.
            StgHookItemQuery query = {mode, rec, 0};
            HookBroadcastEvent(ctx, STG_HOOK_READ_ITEM, &query);
            if (query.answer == 1)
                continue;
            rec->keyName = ItmGetName(ctx, (uint16_t)id);
            rec->storeKind = 2;
        }
        int recArea = (int)ITM_AREA(rec->storage);
        if (area != -1 && area != recArea)
            continue;
        // These items are only counted, in area 3 and when their feature is on. One or more of
        // them makes the user functions load after the walk.
        if (id >= ITEM_wdmSpecial1 && id <= ITEM_wdmSpecial16) {
            if (recArea == 3 && SysFeatureEnabled((uint32_t)(id - ITEM_wdmSpecial1)))
                specials++;
            continue;
        }
        if (locks && id >= ITEM_wdmLock000Info && id <= ITEM_wdmLock015Info) {
            // One notice serves the whole range, sent when its first item is met.
            if (id == ITEM_wdmLock000Info)
                HookItemNotify(ctx, STG_HOOK_LOCK_ITEMS);
            continue;
        }
        if (id >= ITEM_wdmSpecial1Func0 && id <= 1200) {
            // The value comes from the feature with the same offset and from no store: the item
            // three after ITEM_wdmSpecial1Func0 becomes 1 if feature 3 is on, else 0.
            ItmStoreRaw(ctx, rec, SysFeatureEnabled((uint32_t)(id - ITEM_wdmSpecial1Func0)) ? 1 : 0);
            continue;
        }
        if (recArea == 1 || recArea == 3) {
            // Areas 1 and 3 are read from the INI alone, so a record with another store kind is
            // left as it is.
            if (rec->storeKind != 2 || !StgMayReadIni(ctx))
                continue;
            if (StgIsJobActionBit(id)) {
                if (id == ITEM_ndmActionSecurity)
                    action = rec;
                continue;
            }
            StgReadIniItem(ctx, rec, ini);
            continue;
        }
        if (rec->storeKind == 1) {
            if (locks && id >= ITEM_ndmLockInfoLockInfo && id <= ITEM_ndmLock001InfoBit7) {
                const StgPackedLock *p = StgPackedLockAt(id);
                if (p)
                    StgReadPackedItems(printer, ctx, rec, STG_PACK_PRINTER_DATA, p->type, p->name, p->first, p->last);
                continue;
            }
            if (customMedia && id >= ITEM_wdmCustomMediaDataNum && id <= 1543) {
                // The first item loads the whole custom media group, so the others must not be
                // read singly on top of it.
                if (id == ITEM_wdmCustomMediaDataNum)
                    PermLoadCustomMedia(printer, ctx);
                continue;
            }
            StgReadItemPrinterData(printer, ctx, rec, mode, serverState);
        } else if (rec->storeKind == 2 && StgMayReadIni(ctx)) {
            StgReadIniItem(ctx, rec, ini);
        }
    }
    // The record is set only if the walk met it in a wanted area and the INI may be read, so the
    // packed read needs no tests of its own.
    if (action)
        StgReadPackedItems(printer, ctx, action, STG_PACK_INI, ITM_T_U16, L"ndmAction", ITEM_ndmActionSecurity,
                           ITEM_ndmAction15);
    StgHookAreaDone done = {area, mode};
    HookBroadcastEvent(ctx, STG_HOOK_AREA_READ, &done);
    // This has to follow the walk, which is what brings in the lock bit tested here.
    if (locks && ItmGetRaw(ctx, ITEM_ndmLock000InfoBitDefault))
        PermLoadLockedValues(printer, ctx);
    if (specials)
        PermLoadUserFunctions(ctx);
    SysUnlockInstallMutex(ctx);
    return 1;
}

// Unchanged against the saved settings copy: nothing to write.
static int StgSameAsSaved(DriverContext *ctx, ItemRecord *rec)
{
    // A bit shares its bytes with other items, so comparing memory would also see its neighbours
    // change. Bits are compared by value instead.
    if (ITM_IS_BIT_TYPE(ITM_TYPE(rec->storage)))
        return ItmLoadRaw(ctx, rec) == ItmLoadSavedRaw(ctx, rec);
    const void *now = ItmGetValuePtr(ctx, rec);
    const void *saved = ItmGetSavedValuePtr(ctx, rec);
    // If either copy has no address for the item, it counts as changed and is written.
    return now && saved && memcmp(now, saved, ITM_SIZE(rec->storage)) == 0;
}

// Writes one area and must be called with the install mutex held. In flags, bit 31 asks for
// unchanged items too, 0x4 limits the walk to the custom function items, 0x1 to device items, and
// 2 is the pass for module rows. A failed write makes the result 0 but does not stop the walk, so
// the remaining items still reach their store.
static int StgWriteWalk(HANDLE printer, DriverContext *ctx, uint32_t area, uint32_t flags)
{
    int all = (flags & 0x80000000u) != 0;
    // For 0x80000001 this leaves mode 1, with all set.
    uint32_t mode = flags & ~0x80000000u;
    int locks = SysIsModuleFeatureEnabled(ctx, 2, 0);
    int customMedia = StgCustomMediaCapable(ctx);
    int result = 1;
    ItemRecord *action = NULL;
    for (uint32_t pos = 0; pos < ctx->items->count; pos++) {
        ItemRecord *rec = &ctx->items->records[pos];
        uint64_t id = rec->id;
        if ((mode & 0x4) && (id < ITEM_wdmCustomFunc0 || id > ITEM_wdmCustomFunc31))
            continue;
        // Custom media items not kept in the INI are left out here because PermSaveCustomMedia
        // writes them as a group after the loop.
        if ((mode & 0x1) && ((!StgIsDeviceItem(rec) && !StgIsOptionalDeviceItem(ctx, rec)) ||
                             (customMedia && id >= ITEM_wdmCustomMediaDataNum && id <= 1543 && rec->storeKind != 2)))
            continue;
        if (mode == 2) {
            if (!StgIsModuleRowItem(id))
                continue;
            StgHookItemQuery query = {mode, rec, 0};
            HookBroadcastEvent(ctx, STG_HOOK_WRITE_ITEM, &query);
            if (query.answer == 1)
                continue;
            rec->keyName = ItmGetName(ctx, (uint16_t)id);
            rec->storeKind = 2;
        }
        // The font table items are not written by this walk; StgSaveDeviceSettings and
        // StgInstallDeviceSettings handle the font lists in calls of their own.
        if (ITM_AREA(rec->storage) != area || (id >= ITEM_ndmFontTableNum && id <= ITEM_ndmOptionFont))
            continue;
        // A module row gets its key in the module-row pass, which asks the modules first; before
        // that it has nowhere to go, which is no failed write.
        if (mode != 2 && StgIsModuleRowItem(id) && !rec->keyName)
            continue;
        if (locks && id >= ITEM_ndmLockInfoLockInfo && id <= ITEM_ndmLock001InfoBit7) {
            const StgPackedLock *p = StgPackedLockAt(id);
            if (p && !StgWritePackedItems(printer, ctx, rec, STG_PACK_PRINTER_DATA, p->type, p->name))
                result = 0;
            continue;
        }
        // On a remote printer the log code items are written only if the server's log code item is
        // not zero.
        if ((id == ITEM_ndmLogCodeUse || id == ITEM_ndmLogCode) && SysIsRemotePrinter(ctx) &&
            ItmGetRaw(ctx, ITEM_ndmServerLogCode) == 0)
            continue;
        // Unchanged items are passed over only in area 2, with open mode 0 and a saved copy to
        // compare with. Bit 31 in flags switches this off.
        if (ctx->work->openMode == 0 && area == 2 && ctx->work->savedSettings && !all && StgSameAsSaved(ctx, rec))
            continue;
        if (StgIsJobActionBit(id)) {
            if (id == ITEM_ndmActionSecurity)
                action = rec;
            continue;
        }
        if (!StgStoreItem(printer, ctx, rec, NULL))
            result = 0;
    }
    // The sixteen action bits go out as one 16-bit value once the loop has found their first
    // record.
    if (action && !StgWritePackedItems(printer, ctx, action, STG_PACK_INI, ITM_T_U16, L"ndmAction"))
        result = 0;
    if ((mode & 0x1) && customMedia && !PermSaveCustomMedia(printer, ctx))
        result = 0;
    StgHookAreaDone done = {(int32_t)area, mode};
    HookBroadcastEvent(ctx, STG_HOOK_AREA_WRITTEN, &done);
    return result;
}

int StgWritePrinterDataItems(HANDLE printer, DriverContext *ctx, uint32_t area, uint32_t flags)
{
    if (!ctx || !ctx->work || !ctx->items || !ctx->settings)
        return 0;
    if (!SysLockInstallMutex(ctx))
        return 0; // nothing is written unserialised
    int result = StgWriteWalk(printer, ctx, area, flags);
    SysUnlockInstallMutex(ctx);
    // A plain write of area 3 is followed by the pass for module rows. It runs after the mutex is
    // released and takes it anew, and since its mode is 2 it does not call itself again. The call
    // stands before result, so it is made even if the first walk failed.
    if (area == 3 && (flags & ~0x80000000u) == 0)
        result = StgWritePrinterDataItems(printer, ctx, 3, 2) && result;
    return result;
}

int StgWriteDeviceItems(HANDLE printer, DriverContext *ctx)
{
    // Both areas are tried before the results are joined, so a failure in area 3 does not keep
    // area 1 from being written.
    int a = StgWritePrinterDataItems(printer, ctx, 3, 0);
    int b = StgWritePrinterDataItems(printer, ctx, 1, 0);
    return a && b;
}

int StgSaveDeviceSettings(HANDLE printer, DriverContext *ctx)
{
    // Area 2 goes first and the font lists follow even if it failed; the answer is 1 only when
    // both succeed.
    int a = StgWritePrinterDataItems(printer, ctx, 2, 0);
    int b = StgWriteFontLists(printer, ctx);
    return a && b;
}

int StgInstallDeviceSettings(HANDLE printer, DriverContext *ctx)
{
    // Same order as in StgSaveDeviceSettings, but the font lists are installed and not merely
    // written.
    int a = StgWritePrinterDataItems(printer, ctx, 2, 0);
    int b = StgInstallFontLists(printer, ctx);
    return a && b;
}

// The three font tables that the current settings own.
void StgFreeFontTables(DriverContext *ctx)
{
    static const uint32_t kTables[] = {ITEM_ndmDeviceFont, ITEM_ndmOptionFont, ITEM_ndmFontTable};
    if (!ctx || !ctx->settings)
        return;
    for (uint32_t id : kTables) {
        FontTableFree((uint32_t)ItmGetRaw(ctx, id));
        // The handle is cleared with the table it named, so that the settings do not go on
        // pointing at a freed table.
        ItmSetRaw(ctx, (uint16_t)id, 0);
    }
}
