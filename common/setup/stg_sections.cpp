// Device sections of settings files: the device and installation items and the area-2 work
// items, one key each through the profile functions; and the settings text file.
#include "stg.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include "ctx_types.h"
#include <string.h>
#include <wchar.h>

// Moves ranges of items between the settings in memory and a section of a settings file, one key
// per item, and writes the settings text file. The exports and the default save choose a file and
// a section, then end in the same range loop, which lends each item record a section and key name
// for a single transfer. Whole-settings text goes through StgTransferItems instead, with the
// shared name slot switched around the call and put back afterwards.
#define STG_BUFFER_CHARS 261

// The font items never travel: their lists live in printer data.
static const uint16_t kFontItems[6] = {
    ITEM_ndmFontTableNum, ITEM_ndmFontTable, ITEM_ndmDeviceFontNum,
    ITEM_ndmDeviceFont, ITEM_ndmOptionFontNum, ITEM_ndmOptionFont,
};

// Saving wins when both direction flags are set, and with neither nothing is transferred. The key
// buffer must hold 261 characters. Ids without a record or a name are passed over, and the answer
// is 1 even if single items were not read or written.
int StgTransferItemRange(const wchar_t *file, uint32_t flags, DriverContext *ctx, const wchar_t *section,
                         wchar_t *key, uint16_t first, uint16_t last)
{
    if (!ctx || !ctx->settings || !file || !section || !key)
        return 0;
    int save = (flags & STG_SAVE) != 0;
    ItmRaw fonts[6];
    // Saving zeroes the font items so that their values stay out of the file; after a load the
    // values kept here overwrite whatever the file supplied.
    for (int i = 0; i < 6; i++) {
        fonts[i] = ItmGetRaw(ctx, kFontItems[i]);
        if (save)
            ItmSetRaw(ctx, kFontItems[i], 0);
    }
    int locks = SysIsModuleFeatureEnabled(ctx, 2, 0);
    for (uint32_t id = first; id <= last; id++) {
        if ((flags & STG_RESTORE) && id >= ITEM_ndmServerLogCode && id <= ITEM_ndmLogCode)
            continue;
        ItemRecord *rec = ItmFindRecord(ctx, (uint16_t)id);
        const wchar_t *name = rec ? ItmGetName(ctx, (uint16_t)id) : NULL;
        if (!name || !name[0])
            continue;
        ItmRaw kept = 0;
        // The file gets only 1 or 0, telling whether any lock bit is set, in place of the item's
        // own value. The real value is held in kept and stored back right after the write.
        int lockInfo = save && locks && id == ITEM_ndmLockInfoLockInfo;
        if (lockInfo) {
            kept = ItmLoadRaw(ctx, rec);
            ItmStoreRaw(ctx, rec, StgAnyLockBitSet(ctx) ? 1 : 0);
        }
        wcsncpy(key, name, STG_BUFFER_CHARS - 1);
        key[STG_BUFFER_CHARS - 1] = 0;
        // The text routines take section and key from the record, so both pointers are swapped for
        // this one transfer. They must be put back before the loop goes on, because key is reused
        // for the next item and belongs to the caller.
        const wchar_t *oldSection = rec->section, *oldKey = rec->keyName;
        rec->section = section;
        rec->keyName = key;
        if (save)
            StgWriteItemText(ctx->printer, ctx, rec, file, NULL, NULL);
        else if (flags & STG_LOAD)
            StgReadItemText(ctx, rec, file, NULL, NULL);
        rec->section = oldSection;
        rec->keyName = oldKey;
        if (lockInfo)
            ItmStoreRaw(ctx, rec, kept);
        if (id == last)
            break;
    }
    for (int i = 0; i < 6; i++)
        ItmSetRaw(ctx, kFontItems[i], fonts[i]);
    return 1;
}

int StgTransferDeviceSection(const wchar_t *file, uint32_t flags, DriverContext *ctx)
{
    if (!ctx || !file)
        return 0;
    wchar_t *section = (wchar_t *)MemAllocZero(STG_BUFFER_CHARS * sizeof(wchar_t));
    wchar_t *key = (wchar_t *)MemAllocZero(STG_BUFFER_CHARS * sizeof(wchar_t));
    if (!section || !key) {
        MemFree(section);
        MemFree(key);
        return 0;
    }
    // Only a load with STG_RESTORE reads the language section; a save with that flag still writes
    // STG_PRN_SECTION_NAME.
    if ((flags & STG_LOAD) && (flags & STG_RESTORE))
        wcsncpy(section, IniGetLangSectionAlt(ctx), STG_BUFFER_CHARS - 1);
    else
        wcscpy(section, STG_PRN_SECTION_NAME);
    IniEscapeSectionName(section);
    StgTransferItemRange(file, flags, ctx, section, key, 10001, 10434);
    StgTransferItemRange(file, flags, ctx, section, key, ITEM_wdmPrintPostTray1Name, 1543);
    MemFree(section);
    MemFree(key);
    return 1;
}

int StgLoadDeviceSection(const wchar_t *file, uint32_t flags, DriverContext *ctx)
{
    return StgTransferDeviceSection(file, flags | STG_LOAD, ctx);
}

int StgExportDeviceItems(const wchar_t *file, uint32_t flags, DriverContext *ctx)
{
    if (!ctx)
        return 0;
    wchar_t path[STG_BUFFER_CHARS] = {};
    // With STG_RESTORE the caller's file is ignored and the settings text file in the data
    // directory takes its place.
    if (flags & STG_RESTORE) {
        if (!PathBuildDataFile(path, STG_BUFFER_CHARS, STG_SETTINGS_TEXT_FILE, ctx) || !path[0])
            return 0;
        file = path;
    }
    return StgTransferDeviceSection(file, flags | STG_SAVE, ctx);
}

// The target is named by the DefaultNst key in the language section of the driver's INI file;
// without that entry nothing is written. The header goes in before the two item ranges, which
// share its section.
int StgSaveDefaultDeviceItems(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    const wchar_t *ini = PathGetDriverIni(ctx);
    if (!ini || !PathHasDriveLetter(ini))
        return 0;
    wchar_t name[STG_BUFFER_CHARS] = {}, key[STG_BUFFER_CHARS] = {}, section[STG_BUFFER_CHARS] = {};
    wcsncpy(section, IniGetLangSection(ctx), STG_BUFFER_CHARS - 1);
    if (!IniReadString(section, L"DefaultNst", L"", name, 260, ini) || !name[0])
        return 0;
    StgResolveDriverPath(name, STG_BUFFER_CHARS, ctx);
    StgWriteFileHeader(name, NULL, ctx, section, NULL, 0);
    StgTransferItemRange(name, STG_RESTORE | STG_SAVE, ctx, section, key, 10001, 10434);
    StgTransferItemRange(name, STG_RESTORE | STG_SAVE, ctx, section, key, ITEM_wdmPrintPostTray1Name, 1543);
    return 1;
}

// The file argument is unnamed because the target is fixed: the settings text file in the data
// directory.
int StgWriteSettingsText(HANDLE printer, const wchar_t *, uint32_t flags, DriverContext *ctx)
{
    wchar_t path[STG_BUFFER_CHARS] = {};
    if (!ctx || !PathBuildDataFile(path, STG_BUFFER_CHARS, STG_SETTINGS_TEXT_FILE, ctx) || !path[0])
        return 0;
    return StgTransferItems(printer, path, flags | STG_NSD_SECTION | STG_SAVE, ctx);
}

int StgExportSettingsText(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    // These four flag values store the settings under the driver's name instead of the printer's,
    // as StgSaveSettings does. Others, such as STG_PRESET, keep the slot as it is.
    int driverSlot = flags == 0 || flags == STG_SAVE || flags == STG_QUIET || flags == (STG_QUIET | STG_SAVE);
    wchar_t printerName[STG_BUFFER_CHARS] = {};
    // The printer's name is copied before the slot changes, so it can be put back whether or not
    // the write succeeds.
    wcsncpy(printerName, SysGetPrinterName(ctx), STG_BUFFER_CHARS - 1);
    if (driverSlot)
        StgPutNameSlot(ctx, SysGetDriverName(ctx));
    int ok = StgWriteSettingsText(printer, file, flags, ctx);
    StgPutNameSlot(ctx, printerName);
    return ok;
}
