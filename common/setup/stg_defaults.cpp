// The administrator's default settings: the per-printer INI's default section and its twin in
// printer data; the driver's default preset and quality files filled from their pack file.
#include "stg.h"
#include "perm.h"
#include "sys.h"
#include "ctx_types.h"
#include "dm.h"
#include "file.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "mem.h"
#include "path.h"
#include "val.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Moves default settings between the context, a default section of the per-printer INI and the
// copy in work->lockDefaults, and spreads sections of a pack file over the default files it
// serves. StgTransferDefaultSection carries both directions of the INI part by lending the
// section's name to the printer-name slot. StgRefreshDefaultData uses the current settings as a
// workspace and puts them back at the end. The bundle functions share the lookup in
// StgDefaultBundle, and StgRefreshStoredDefault uses it to find the file from which a stored copy
// is made anew.
#define STG_PATH_CHARS 261
#define STG_SECTION_COPY_CHARS 30720

void StgResetCustomMediaItems(DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return;
    // Every slot of the table in use, none named: the count never claims more slots than the
    // table has.
    const CustomMediaGateRow *row = ItmGetCustomMediaGateTable();
    uint32_t rows = 0;
    // A row whose optionId is zero ends the table, and rows ends up as the number of slots before
    // it.
    for (; row->optionId; row++, rows++) {
        ItmSetRaw(ctx, row->valueItem, 1);
        ItmSetText(ctx, ItmFindRecord(ctx, row->nameItem), L"");
        ItmSetRaw(ctx, row->charSetItem, 0);
    }
    uint32_t max = (uint32_t)ItmGetRaw(ctx, ITEM_wdmCustomMediaMaxNum);
    // The smaller number wins: with a maximum of 10 and 8 rows the count becomes 8, with a maximum
    // of 5 it becomes 5.
    ItmSetRaw(ctx, ITEM_wdmCustomMediaDataNum, max < rows ? max : rows);
}

void StgRepairItemRange(DriverContext *ctx, uint16_t first, uint16_t last)
{
    // The counter is wider than the ids, so a last of 65535 still ends the loop where a 16-bit
    // counter would wrap to 0. A null context ends it before the first round.
    for (uint32_t id = first; ctx && id <= last; id++)
        if (ItmFindRecord(ctx, (uint16_t)id))
            ValRepairItemValue((uint16_t)id, (int32_t)ItmGetRaw(ctx, (uint16_t)id), ctx);
}

static void StgDefaultSectionName(DriverContext *ctx, wchar_t *section)
{
    // The name is cut at 240 characters. With the 15 of the suffix and the terminator that makes
    // 256, which fits the 261 of the buffer.
    swprintf(section, STG_PATH_CHARS, L"%.240ls.DefaultSection", SysGetPrinterName(ctx));
}

// Puts the default section into the printer-name slot for one transfer of the base items,
// then moves the device items of the section.
static int StgTransferDefaultSection(DriverContext *ctx, uint32_t flags)
{
    wchar_t section[STG_PATH_CHARS], printer[CTX_PATH_CHARS], key[STG_PATH_CHARS];
    const wchar_t *ini = PathGetPrinterIni(ctx);
    StgDefaultSectionName(ctx, section);
    // The printer's name must be copied out before the slot is overwritten, since the slot is
    // given it back after the transfer.
    wcscpy(printer, SysGetPrinterName(ctx));
    // A section name too long for the slot is refused, and then nothing is moved.
    if (!StgPutNameSlot(ctx, section))
        return 0;
    // A plain load or save takes its INI section from the printer name, which at this moment is
    // the default section. The name goes back directly afterwards, so that later calls see the
    // real printer again.
    StgTransferItems(ctx->printer, ini, flags, ctx);
    StgPutNameSlot(ctx, printer);
    uint32_t rangeFlags = flags == STG_LOAD ? (STG_RESTORE | STG_LOAD) : (STG_RESTORE | STG_SAVE);
    // The device items are given the section by name, so they do not depend on the slot.
    StgTransferItemRange(ini, rangeFlags, ctx, section, key, 10001, 10434);
    StgTransferItemRange(ini, rangeFlags, ctx, section, key, ITEM_wdmPrintPostTray1Name, 1543);
    return 1;
}

int StgLoadDefaultSection(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return 0;
    wchar_t section[STG_PATH_CHARS];
    StgDefaultSectionName(ctx, section);
    const wchar_t *machine = ItmGetName(ctx, ITEM_ndmMachineID);
    // The section counts as present only if it holds a value under the machine ID's item name. The
    // text read into scratch is not used further; without this test a missing section could not be
    // told from one to load.
    if (!machine || !IniReadString(section, machine, L"", ctx->work->scratch, 261, PathGetPrinterIni(ctx)))
        return 0;
    return StgTransferDefaultSection(ctx, STG_LOAD);
}

int StgSaveDefaultSection(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return 0;
    StgTransferDefaultSection(ctx, STG_SAVE);
    return 1;
}

// Brings the default section and lockDefaults to the same values. The INI section is the first
// source, the stored lock data the second; whatever the settings hold after that is written to
// both places. The printer's current settings are the same afterwards as before.
int StgRefreshDefaultData(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return 0;
    uint32_t size = DmGetSettingsBlockSize();
    SettingsBlock *kept = (SettingsBlock *)MemAllocZero(size);
    if (!kept)
        return 0;
    // Everything below loads into ctx->settings, so the current values are set aside first.
    memcpy(kept, ctx->settings, size);
    if (!StgLoadDefaultSection(ctx) && ctx->work->lockDefaults) {
        if (PermLoadLockDefaultData(ctx->printer, ctx))
            memcpy(ctx->settings, ctx->work->lockDefaults, size);
        // The repair runs even if the lock data could not be loaded; it then works on the settings
        // as they stand.
        StgRepairItemRange(ctx, ITEM_ndmMachineID, 696);
        StgRepairItemRange(ctx, 10001, 10434);
        StgRepairItemRange(ctx, ITEM_wdmPrintPostTray1Name, 1543);
    }
    if (ctx->work->lockDefaults) {
        memcpy(ctx->work->lockDefaults, ctx->settings, size);
        PermSaveLockDefaultData(ctx->printer, ctx);
    }
    StgSaveDefaultSection(ctx);
    memcpy(ctx->settings, kept, size);
    MemFree(kept);
    return 1;
}

// Writes each container section of the pack named by a kind and a file's name as that
// section of the file itself.
static void StgSpreadSections(const wchar_t *pack, const wchar_t *file, const wchar_t *const *kinds, int count,
                              wchar_t *buffer)
{
    for (int k = 0; k < count; k++) {
        wchar_t section[STG_PATH_CHARS];
        // Kind and file name are joined without a separator: condition and C:\d\a.ini give the
        // pack section conditiona.ini, which is written to a.ini as condition.
        swprintf(section, STG_PATH_CHARS, L"%ls%ls", kinds[k], PathFindFileName(file));
        memset(buffer, 0, STG_SECTION_COPY_CHARS * sizeof(wchar_t));
        // A section that the pack lacks leaves the file's own section as it is.
        if (IniReadSection(section, buffer, STG_SECTION_COPY_CHARS, pack) > 0)
            IniWriteSection(kinds[k], buffer, file);
    }
}

static void StgSpreadList(DriverContext *ctx, const wchar_t *file, const wchar_t *lang, const wchar_t *countKey,
                          const wchar_t *listKey, const wchar_t *const *kinds, int kindCount, wchar_t *buffer)
{
    wchar_t key[64], pack[STG_PATH_CHARS] = {};
    // Number 0 of the list names the pack, and numbers from 1 to the count name the files to fill.
    // Deficonfiles0 is thus the source for Deficonfiles1, Deficonfiles2 and so on.
    swprintf(key, 64, L"%ls0", listKey);
    if (!IniReadString(lang, key, L"", pack, STG_PATH_CHARS - 1, file))
        return;
    StgResolveDriverPath(pack, STG_PATH_CHARS, ctx);
    int n = IniReadInt(lang, countKey, 0, file);
    for (int i = 1; i <= n && i < 65535; i++) {
        wchar_t path[STG_PATH_CHARS] = {};
        swprintf(key, 64, L"%ls%u", listKey, (unsigned)i);
        // An entry that is missing or cannot be expanded is passed over, and the rest of the list
        // is still served.
        if (!IniReadString(lang, key, L"", path, STG_PATH_CHARS - 1, file) ||
            !StgExpandInstallPath(path, STG_PATH_CHARS, ctx))
            continue;
        StgSpreadSections(pack, path, kinds, kindCount, buffer);
    }
}

// The default bundle that the driver INI names for the language, resolved in the driver
// directory.
static int StgDefaultBundle(const wchar_t *lang, wchar_t *bundle, DriverContext *ctx)
{
    const wchar_t *driverIni = PathGetDriverIni(ctx);
    // Cleared first, so that a failed lookup leaves an empty string and not what the caller's
    // buffer held.
    bundle[0] = 0;
    if (!driverIni || !driverIni[0] ||
        IniReadString(lang, L"DefaultNst", L"", bundle, STG_PATH_CHARS - 1, driverIni) == 0)
        return 0;
    StgResolveDriverPath(bundle, STG_PATH_CHARS, ctx);
    return bundle[0] != 0;
}

int StgSpreadDefaultFileSections(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    wchar_t *buffer = (wchar_t *)MemAllocZero(STG_SECTION_COPY_CHARS * sizeof(wchar_t));
    if (!buffer)
        return 0;
    wchar_t lang[32] = {}, file[STG_PATH_CHARS] = {};
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    if (StgDefaultBundle(lang, file, ctx)) {
        // The language section is itself one of the kinds. Preset files get all three sections,
        // quality files just this one.
        const wchar_t *presetKinds[3] = {L"condition", L"disable", lang};
        const wchar_t *qualityKinds[1] = {lang};
        StgSpreadList(ctx, file, lang, L"NumDeficonfiles", L"Deficonfiles", presetKinds, 3, buffer);
        StgSpreadList(ctx, file, lang, L"NumDefqualityfiles", L"Defqualityfiles", qualityKinds, 1, buffer);
    }
    MemFree(buffer);
    return 1;
}

// Works backwards from a stored copy: it builds the stored path of each file in the default list
// and looks for the one equal to stored, ignoring case. The file found is the source of that copy.
int StgFindShippedDefault(const wchar_t *stored, int quality, wchar_t *source, size_t size, DriverContext *ctx)
{
    if (!stored || !stored[0] || !source || !size || !ctx || !ctx->work)
        return 0;
    source[0] = 0;
    wchar_t lang[32] = {}, bundle[STG_PATH_CHARS];
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    if (!StgDefaultBundle(lang, bundle, ctx))
        return 0;
    int n = IniReadInt(lang, quality ? L"NumDefqualityfiles" : L"NumDeficonfiles", 0, bundle);
    for (int i = 1; i <= n && i < 65535; i++) {
        wchar_t key[64], path[STG_PATH_CHARS] = {}, copy[STG_PATH_CHARS] = {};
        swprintf(key, 64, quality ? L"Defqualityfiles%u" : L"Deficonfiles%u", (unsigned)i);
        if (!IniReadString(lang, key, L"", path, STG_PATH_CHARS - 1, bundle) ||
            !StgExpandInstallPath(path, STG_PATH_CHARS, ctx) ||
            !PathBuildStoredSettingsPath(copy, path, STG_PATH_CHARS, ctx) || _wcsicmp(copy, stored) != 0)
            continue;
        // The first match decides. If that file is gone or its path does not fit, the search ends
        // without a result.
        if (!FileExists(path) || wcslen(path) >= size)
            return 0;
        wcscpy(source, path);
        return 1;
    }
    return 0;
}

int StgRefreshStoredDefault(const wchar_t *stored, uint32_t flags, DriverContext *ctx)
{
    // StgCopySettingsFile adds STG_COPY to its own load and save, so a call made with those flags
    // is turned away here and cannot begin another copy.
    if ((flags & STG_COPY) || !(flags & (STG_PRESET | STG_QUALITY)))
        return 0;
    int quality = (flags & STG_QUALITY) != 0;
    wchar_t source[STG_PATH_CHARS], probe[8];
    if (!StgFindShippedDefault(stored, quality, source, STG_PATH_CHARS, ctx))
        return 0;
    // Without the language's section the copy would take the printer's current settings for
    // the default's values.
    if (IniReadSection(IniGetLangSection(ctx), probe, 8, source) == 0)
        return 0;
    StgCopySettingsFile(stored, source, quality ? STG_QUALITY : 0, ctx);
    return 1;
}
