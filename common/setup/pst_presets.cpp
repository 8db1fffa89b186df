// User presets: "PresetList%d" in the printer section of the per-printer INI names each
// preset's settings file; a per-context cache keeps the preset values of loaded presets.
#include "pst.h"
#include "stg.h"
#include "ctx.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "file.h"
#include "sys.h"
#include "res.h"
#include "ui_message.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#define PST_PATH_CHARS 261
#define PST_TEXT_CHARS 1025
#define PST_MSG_FILE_MISMATCH 10023
#define PST_HOOK_SETTINGS_LOADED 11

// Keeps a damaged or oversized stored count from driving the list loops: -3 becomes 0, and
// anything above PST_LIST_MAX becomes PST_LIST_MAX. The quality sets use it too.
int PstClampListCount(int stored)
{
    return stored < 0 ? 0 : stored > PST_LIST_MAX ? PST_LIST_MAX : stored;
}

int PstGetPresetCount(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    return PstClampListCount(IniReadInt(IniGetPrinterSection(ctx), L"Count", 0, PathGetPrinterIni(ctx)));
}

// Kind 1 gives "PresetList4Name", kind 2 "PresetList4Comment" and any other kind plain
// "PresetList4", the entry that holds the file path. The buffer needs PST_KEY_CHARS characters; a
// null buffer is returned as null.
wchar_t *PstPresetKeyName(wchar_t *buffer, int n, int kind)
{
    if (buffer)
        swprintf(buffer, PST_KEY_CHARS, L"PresetList%d%ls", n, kind == 1 ? L"Name" : kind == 2 ? L"Comment" : L"");
    return buffer;
}

void *PstGetPresetNameField(DriverContext *ctx)
{
    return ItmGetValuePtr(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName));
}

void *PstGetPresetCommentField(DriverContext *ctx)
{
    return ItmGetValuePtr(ctx, ItmFindRecord(ctx, ITEM_wdmPresetComment));
}

// The key is cut at 60 characters so that a long one cannot push the suffix out. out needs
// PST_KEY_CHARS + 16 characters.
static void PstKeyWith(wchar_t *out, const wchar_t *key, const wchar_t *suffix)
{
    swprintf(out, PST_KEY_CHARS + 16, L"%.60ls%ls", key, suffix);
}

// out is emptied first, so callers may use it even when 0 comes back. A missing key and an empty
// value both give 0. size must be at least 1, since size - 1 is handed on.
static int PstReadKey(DriverContext *ctx, const wchar_t *key, wchar_t *out, uint32_t size)
{
    out[0] = 0;
    return IniReadString(IniGetPrinterSection(ctx), key, L"", out, size - 1, PathGetPrinterIni(ctx)) > 0;
}

// ---- the preset cache -------------------------------------------------------------------------

// The items a preset carries: selection mark B or D.
static int PstIsCachedItem(const ItemRecord *rec)
{
    return ITM_MARK_B(rec->marks) || ITM_MARK_D(rec->marks);
}

// Adds up the items that capture and apply will visit: storage sizes of 2, 4 and 4 give 10. All
// three loops must use the same test and order, because the cached block holds bare values with no
// item ids.
static size_t PstCacheSize(DriverContext *ctx)
{
    size_t size = 0;
    for (uint16_t i = 0; i < ctx->items->count; i++)
        if (PstIsCachedItem(&ctx->items->records[i]) && ItmGetValuePtr(ctx, &ctx->items->records[i]))
            size += ITM_SIZE(ctx->items->records[i].storage);
    return size;
}

// Works backwards by building each "PresetList%d" and comparing. A null key, a foreign key or a
// "...Name" key gives -1, so such a preset is never cached.
static int PstFindPresetByKey(DriverContext *ctx, const wchar_t *key)
{
    wchar_t name[PST_KEY_CHARS];
    for (int n = 0; n < PST_PRESET_MAX; n++)
        if (key && wcscmp(PstPresetKeyName(name, n, 0), key) == 0)
            return n;
    return -1;
}

// Returns 1 only when an apply found a cached block and copied it to the items. Clear, free and
// capture return 0 even when they did their work, so 0 is not an error for them.
int PstUpdatePresetCache(DriverContext *ctx, const wchar_t *key, int kind)
{
    if (!ctx || !ctx->work)
        return 0;
    void **slots = ctx->work->presetCache;
    // Both kinds empty all slots and ignore the key. Only PST_CACHE_FREE releases the blocks;
    // PST_CACHE_CLEAR just forgets the pointers.
    if (kind == PST_CACHE_CLEAR || kind == PST_CACHE_FREE) {
        for (int n = 0; n < PST_PRESET_MAX; n++) {
            if (kind == PST_CACHE_FREE)
                MemFree(slots[n]);
            slots[n] = NULL;
        }
        return 0;
    }
    int n = PstFindPresetByKey(ctx, key);
    if (n < 0 || !ctx->items || !ctx->settings)
        return 0;
    if (kind == PST_CACHE_CAPTURE) {
        // A block is allocated once and refilled by later captures. The extra byte keeps the
        // request above zero even if no item qualifies.
        if (!slots[n])
            slots[n] = MemAllocZero(PstCacheSize(ctx) + 1);
        BYTE *at = (BYTE *)slots[n];
        if (!at)
            return 0;
        for (uint16_t i = 0; i < ctx->items->count; i++) {
            ItemRecord *rec = &ctx->items->records[i];
            const BYTE *place = PstIsCachedItem(rec) ? (const BYTE *)ItmGetValuePtr(ctx, rec) : NULL;
            if (!place)
                continue;
            // Bit items store all their bytes here, neighbouring bits included; the apply branch
            // picks out the one bit.
            memcpy(at, place, ITM_SIZE(rec->storage));
            at += ITM_SIZE(rec->storage);
        }
        return 0;
    }
    if (kind != PST_CACHE_APPLY || !slots[n])
        return 0;
    const BYTE *at = (const BYTE *)slots[n];
    for (uint16_t i = 0; i < ctx->items->count; i++) {
        ItemRecord *rec = &ctx->items->records[i];
        BYTE *place = PstIsCachedItem(rec) ? (BYTE *)ItmGetValuePtr(ctx, rec) : NULL;
        if (!place)
            continue;
        uint32_t size = ITM_SIZE(rec->storage);
        uint32_t type = ITM_TYPE(rec->storage);
        if (ITM_IS_BIT_TYPE(type)) {
            // Only the item's own bit follows the cached place; its neighbours keep theirs.
            uint32_t bit = type - ITM_T_BIT0;
            // Bit 10 lies in byte 1 with mask 4. A bit beyond the item's storage is left alone.
            if (bit / 8 < size) {
                BYTE mask = (BYTE)(1u << (bit % 8));
                place[bit / 8] = (BYTE)((place[bit / 8] & ~mask) | (at[bit / 8] & mask));
            }
        } else {
            memcpy(place, at, size);
        }
        // Moves by the full storage size for bit items too, matching the capture; otherwise every
        // later item would read from the wrong offset.
        at += size;
    }
    return 1;
}

// ---- load and save ------------------------------------------------------------------------------

static void PstLoadTitle(DriverContext *ctx, const wchar_t *key)
{
    wchar_t *text = (wchar_t *)MemAllocZero(PST_TEXT_CHARS * sizeof(wchar_t));
    wchar_t nameKey[PST_KEY_CHARS + 16];
    // Without memory the name and comment items keep their old text.
    if (!text)
        return;
    PstKeyWith(nameKey, key, L"Name");
    PstReadKey(ctx, nameKey, text, PST_TEXT_CHARS);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), text);
    PstKeyWith(nameKey, key, L"Comment");
    // PstReadKey empties the buffer first, so a preset without a comment shows none instead of
    // repeating its name.
    PstReadKey(ctx, nameKey, text, PST_TEXT_CHARS);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetComment), text);
    MemFree(text);
}

// The stamp a preset selects, when it still exists; otherwise the watermark goes off.
static void PstLoadPresetStamp(DriverContext *ctx)
{
    uint32_t v = (uint32_t)ItmGetRaw(ctx, ITEM_ndmWmID);
    // The unsigned comparison also turns away a negative id, which becomes a very large number.
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark) && v < (uint32_t)PstGetStampCount(ctx)) {
        uint32_t kind = (uint32_t)ItmGetRaw(ctx, ITEM_ndmWmKind);
        // With another kind no stamp is loaded, but the watermark stays on with its id.
        if (kind >= 1 && kind <= 3)
            PstLoadStampAt(ctx, (int)v);
    } else {
        ItmSetRaw(ctx, ITEM_ndmFuncSelectWaterMark, 0);
        ItmSetRaw(ctx, ITEM_ndmWmID, 0);
    }
}

int PstLoadPreset(DriverContext *ctx, const wchar_t *key)
{
    if (!ctx || !ctx->work || !key)
        return 0;
    // A cache hit ends here: no file is read, and the title, stamp and hook steps below are
    // skipped.
    if (PstUpdatePresetCache(ctx, key, PST_CACHE_APPLY))
        return 1;
    wchar_t path[PST_PATH_CHARS], key0[PST_KEY_CHARS];
    PstPresetKeyName(key0, 0, 0);
    // Set before the load so that any other value afterwards tells that the file was refused.
    SysSetSettingsStatus(ctx, ITM_STATUS_LOADED);
    // A preset without a file entry uses the file of PresetList0, without a warning.
    if (!PstReadKey(ctx, key, path, PST_PATH_CHARS))
        PstReadKey(ctx, key0, path, PST_PATH_CHARS);
    int ok = StgLoadSettings(ctx->printer, path, STG_QUIET | STG_PRESET, ctx);
    int32_t status = SysGetSettingsStatus(ctx);
    int warn = 0;
    wchar_t refused[PST_PATH_CHARS];
    if (status != ITM_STATUS_LOADED) {
        warn = 1;
        // The message names the refused file; the path is reused for the fallback below.
        wcscpy(refused, path);
        // Only a file that belongs to another model or language loses its place in the list:
        // an unreadable file may be back later, and a lock refusal says nothing of the file.
        if (status == ITM_STATUS_MISMATCH)
            IniWriteString(IniGetPrinterSection(ctx), key, L"", PathGetPrinterIni(ctx));
        SysSetSettingsStatus(ctx, ITM_STATUS_LOADED);
        // Second try with the file of PresetList0, this time without STG_QUIET. Its result is the
        // one returned.
        PstReadKey(ctx, key0, path, PST_PATH_CHARS);
        ok = StgLoadSettings(ctx->printer, path, STG_PRESET, ctx);
    }
    // The title belongs to the requested key, even when the settings came from PresetList0.
    PstLoadTitle(ctx, key);
    PstLoadPresetStamp(ctx);
    // Runs after the title and stamp so that the block holds the finished values. After a fallback
    // these are the values of PresetList0, kept under the requested key.
    PstUpdatePresetCache(ctx, key, PST_CACHE_CAPTURE);
    if (warn)
        UiWarnWithText(ctx, GetActiveWindow(), PST_MSG_FILE_MISMATCH, refused);
    HookBroadcastEvent(ctx, PST_HOOK_SETTINGS_LOADED, NULL);
    return ok;
}

int PstLoadPresetAt(DriverContext *ctx, int n)
{
    if (!ctx)
        return 0;
    // A number outside the list means no preset, so the shown name and comment are blanked.
    if (n < 0 || n >= PST_PRESET_MAX) {
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), L"");
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetComment), L"");
        return 0;
    }
    wchar_t key[PST_KEY_CHARS];
    return PstLoadPreset(ctx, PstPresetKeyName(key, n, 0));
}

int PstLoadPresetCopyAt(DriverContext *ctx, int n)
{
    if (!ctx || !ctx->work || n < 0 || n >= PST_PRESET_MAX)
        return 0;
    wchar_t key[PST_KEY_CHARS], path[PST_PATH_CHARS], copy[PST_PATH_CHARS], name[PST_PATH_CHARS];
    PstPresetKeyName(key, n, 0);
    SysSetSettingsStatus(ctx, ITM_STATUS_LOADED);
    if (!PstReadKey(ctx, key, path, PST_PATH_CHARS))
        return 0;
    // Only the extension changes: an entry ending in user0003.nst leads to user0003.nsd in the
    // data directory. The copy must exist even if the preset is cached, because this test comes
    // before the cache.
    if (!PathReplaceExtension(name, PathFindFileName(path), L"nsd", PST_PATH_CHARS) ||
        !PathBuildDataFile(copy, PST_PATH_CHARS, name, ctx) || !copy[0] || !FileExists(copy))
        return 0;
    if (PstUpdatePresetCache(ctx, key, PST_CACHE_APPLY))
        return 1;
    wchar_t printerName[CTX_PATH_CHARS];
    // The name is copied before the slot is switched to the language section, so the restore after
    // the load does not depend on the returned pointer.
    wcscpy(printerName, SysGetPrinterName(ctx));
    StgPutNameSlot(ctx, IniMakeLangSection(ctx));
    int ok = StgLoadSettings(ctx->printer, copy, STG_QUIET | STG_PRESET, ctx);
    StgPutNameSlot(ctx, printerName);
    PstLoadTitle(ctx, key);
    PstLoadPresetStamp(ctx);
    PstUpdatePresetCache(ctx, key, PST_CACHE_CAPTURE);
    HookBroadcastEvent(ctx, PST_HOOK_SETTINGS_LOADED, NULL);
    return ok;
}

// Needs an existing file entry for the key. Name and comment go to the printer section of the INI,
// and they are written even if saving the file failed.
int PstSavePreset(DriverContext *ctx, const wchar_t *key)
{
    if (!ctx || !ctx->work || !key)
        return 0;
    wchar_t path[PST_PATH_CHARS], nameKey[PST_KEY_CHARS + 16];
    if (!PstReadKey(ctx, key, path, PST_PATH_CHARS))
        return 0;
    int ok = StgSaveSettings(ctx->printer, path, STG_PRESET, ctx);
    wchar_t *text = (wchar_t *)MemAllocZero(PST_TEXT_CHARS * sizeof(wchar_t));
    if (text) {
        PstKeyWith(nameKey, key, L"Name");
        ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), text);
        IniWriteString(IniGetPrinterSection(ctx), nameKey, text, PathGetPrinterIni(ctx));
        PstKeyWith(nameKey, key, L"Comment");
        ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetComment), text);
        IniWriteString(IniGetPrinterSection(ctx), nameKey, text, PathGetPrinterIni(ctx));
        MemFree(text);
    }
    // Drops the cached blocks of all presets, not just this one, so the next loads read the files
    // again. The key is not needed for this kind.
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    return ok;
}

int PstSavePresetAt(DriverContext *ctx, int n)
{
    if (n < 0 || n >= PST_PRESET_MAX)
        return 0;
    wchar_t key[PST_KEY_CHARS];
    return PstSavePreset(ctx, PstPresetKeyName(key, n, 0));
}


int PstIsPresetWritableAt(DriverContext *ctx, int n)
{
    if (!ctx || n < 0 || n >= PST_PRESET_MAX)
        return 0;
    wchar_t key[PST_KEY_CHARS], path[PST_PATH_CHARS];
    // For an unlisted preset the path is empty, and StgIsFileWritable decides on that empty path.
    PstReadKey(ctx, PstPresetKeyName(key, n, 0), path, PST_PATH_CHARS);
    return StgIsFileWritable(ctx, path);
}

int PstResaveAllPresets(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    CtxPushUndo(ctx);
    int count = PstGetPresetCount(ctx);
    for (int n = 0; n < count && n < PST_PRESET_MAX; n++) {
        wchar_t key[PST_KEY_CHARS], path[PST_PATH_CHARS], readonly[16] = {};
        PstReadKey(ctx, PstPresetKeyName(key, n, 0), path, PST_PATH_CHARS);
        // The read-only mark is read before the save and put back after it, so it does not depend
        // on what the save writes. An empty mark is not restored.
        int kept = path[0] &&
            IniReadString(SysGetPrinterName(ctx), L"Readonly", L"", readonly, 16, path) > 0;
        // When a copy exists, its load fills the cache and the next call applies that block, so
        // the copy's values are the ones saved. Without a copy the listed file is loaded. The save
        // then frees the cache for the next round.
        PstLoadPresetCopyAt(ctx, n);
        PstLoadPresetAt(ctx, n);
        PstSavePresetAt(ctx, n);
        if (kept)
            IniWriteString(SysGetPrinterName(ctx), L"Readonly", readonly, path);
    }
    CtxPopUndo(ctx, 1);
    return 1;
}

// buffer must hold PST_TEXT_CHARS characters, the limit given to swprintf. The name is not
// reserved, so two calls with no save between them return the same one.
int PstNewPresetFileName(DriverContext *ctx, wchar_t *buffer)
{
    if (!ctx || !ctx->work || !buffer)
        return 0;
    wchar_t dir[PST_PATH_CHARS] = {};
    uint32_t n;
    // On a terminal server the user's own directory is used, except when the context has the setup
    // bit.
    if (SysIsTerminalServer(ctx->printer) && !(ctx->work->kind & CTX_KIND_SETUP_BIT))
        n = PathGetUserDataDir(dir, PST_PATH_CHARS, ctx);
    else
        n = PathGetDataDir(dir, PST_PATH_CHARS, ctx);
    buffer[0] = 0;
    if (!n)
        return 0;
    for (int i = 0; i < PST_NEW_FILE_LIMIT; i++) {
        swprintf(buffer, PST_TEXT_CHARS, L"%ls\\user%04d.nst", dir, i);
        // A file whose NstMachine reads 0, as a missing file does, counts as free. The first try
        // is user0000.nst, then user0001.nst.
        if (IniReadInt(SysGetPrinterName(ctx), L"NstMachine", 0, buffer) == 0)
            return 1;
    }
    // Every name is in use: a save must not overwrite one of them.
    buffer[0] = 0;
    return 0;
}

// ---- the build without a user interface ----------------------------------------------------

int PstLoadPresetSettings(DriverContext *ctx, const wchar_t *key)
{
    if (!ctx || !ctx->work || !key)
        return 0;
    wchar_t path[PST_PATH_CHARS], key0[PST_KEY_CHARS];
    // Unlike PstLoadPreset this path does not look in the cache first; it reads the file each time
    // and only captures at the end. The fallback to PresetList0 gives no message.
    if (!PstReadKey(ctx, key, path, PST_PATH_CHARS))
        PstReadKey(ctx, PstPresetKeyName(key0, 0, 0), path, PST_PATH_CHARS);
    SysSetSettingsStatus(ctx, ITM_STATUS_LOADED);
    // A missing file fails quietly; the watermark bookkeeping runs all the same.
    int ok = StgLoadSettingsNoJc(ctx->printer, path, STG_QUIET | STG_PRESET, ctx);
    uint32_t wm = (uint32_t)ItmGetRaw(ctx, ITEM_ndmWmID);
    PstLoadPresetStamp(ctx);
    // The stamp load may change the watermark id, so the preset's own id is put back. If the
    // watermark was switched off, the id stays 0.
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark))
        ItmSetRaw(ctx, ITEM_ndmWmID, wm);
    PstUpdatePresetCache(ctx, key, PST_CACHE_CAPTURE);
    HookBroadcastEvent(ctx, PST_HOOK_SETTINGS_LOADED, NULL);
    return ok;
}

int PstLoadPresetSettingsAt(DriverContext *ctx, int n)
{
    if (n < 0 || n >= PST_PRESET_MAX)
        return 0;
    wchar_t key[PST_KEY_CHARS];
    return PstLoadPresetSettings(ctx, PstPresetKeyName(key, n, 0));
}

// Writes only the settings file, with STG_QUALITY. The name and comment keys and the preset cache
// are left alone.
int PstSavePresetFileByKey(DriverContext *ctx, const wchar_t *key)
{
    if (!ctx || !ctx->work || !key)
        return 0;
    wchar_t path[PST_PATH_CHARS];
    if (!PstReadKey(ctx, key, path, PST_PATH_CHARS))
        return 0;
    return StgSaveSettings(ctx->printer, path, STG_QUALITY, ctx);
}
