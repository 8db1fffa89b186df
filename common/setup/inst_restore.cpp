// Restore files and bundles of the installation: a settings file whose values, user paper
// sizes, stamps, presets and quality sets become the printer's defaults.
#include "inst.h"
#include "dm.h"
#include "file.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "pst_freesize.h"
#include "res.h"
#include "stg.h"
#include "sys.h"
#include "jc_types.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include <string.h>
#include <wchar.h>

// Turns a restore file named by an INI's DefaultNst key into the printer's defaults. Three readers
// fetch the name from the installer, driver or printer INI; the path is then expanded in place in
// a buffer of PATH_CHARS and checked, and the loaders bring settings, presets, quality sets, paper
// sizes and stamps into the open context. InstApplySystemIniRestore handles the installer's file
// and InstApplyDriverIniBundle the driver's own bundle, which the set-up uses when the first
// yields nothing. Both record their outcome in INI keys, which decide whether a later run applies
// the file again.
int InstCompleteDriverPath(wchar_t *path, DriverContext *ctx)
{
    if (!path || !path[0] || !ctx)
        return 0;
    return StgExpandPathMacros(path, PATH_CHARS, 1, ctx);
}

int InstIsUsableFile(const wchar_t *path)
{
    if (!path || !path[0])
        return 0;
    const wchar_t *name = PathFindFileName(path);
    const wchar_t *dot = name ? wcsrchr(name, L'.') : NULL;
    // A name needs at least one character before its last dot, so ".nsb" is refused.
    if (!dot || dot == name)
        return 0;
    size_t ext = wcslen(dot + 1);
    // The extension must have one to three characters: "a.nst" passes if the file exists, while
    // "a." and "a.conf" do not.
    return ext >= 1 && ext <= 3 && FileExists(path);
}

int InstIsBundleFile(const wchar_t *path)
{
    if (!InstIsUsableFile(path))
        return 0;
    // InstIsUsableFile has already made sure that there is a dot, so the result needs no test.
    const wchar_t *dot = wcsrchr(PathFindFileName(path), L'.');
    return _wcsicmp(dot + 1, L"nsb") == 0;
}

// "DefaultNst" of an INI whose path is absolute.
static int InstReadRestoreKey(wchar_t *buffer, const wchar_t *ini, const wchar_t *section)
{
    // The buffer is emptied first, so a caller that gets 0 finds an empty text and not an old
    // path.
    buffer[0] = 0;
    if (!PathHasDriveLetter(ini) || !section)
        return 0;
    IniReadString(section, L"DefaultNst", L"", buffer, PATH_CHARS, ini);
    return buffer[0] != 0;
}

int InstReadSystemIniRestore(wchar_t *buffer, DriverContext *ctx)
{
    // The installer INI and the printer INI keep the key under the printer's name, whereas the
    // driver INI keeps it under the language section.
    return buffer && ctx && InstReadRestoreKey(buffer, InstGetSystemIniPath(ctx), SysGetPrinterName(ctx));
}

int InstReadDriverIniRestore(wchar_t *buffer, DriverContext *ctx)
{
    if (!buffer || !ctx)
        return 0;
    wchar_t lang[32] = {};
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    return InstReadRestoreKey(buffer, PathGetDriverIni(ctx), lang);
}

int InstReadPrinterIniRestore(wchar_t *buffer, DriverContext *ctx)
{
    return buffer && ctx && InstReadRestoreKey(buffer, PathGetPrinterIni(ctx), SysGetPrinterName(ctx));
}

int InstLoadRestoreFile(const wchar_t *file, const wchar_t *section, uint32_t flags, DriverContext *ctx)
{
    if (!file || !section || !ctx)
        return 0;
    StgLoadDeviceSection(file, STG_RESTORE, ctx);
    // The two results are held apart so that quality sets are installed even when the presets
    // failed. The caller sees success only if both succeeded.
    int presets = InstInstallDefaultPresets(file, section, flags | 1, ctx, 0, NULL);
    int quality = InstInstallDefaultQualitySets(file, section, flags | 1, ctx);
    return presets && quality;
}

int InstLoadRestoreSettings(const wchar_t *file, const wchar_t *, DriverContext *ctx)
{
    if (!file || !ctx)
        return 0;
    StgLoadSettings(ctx->printer, file, STG_RESTORE | STG_QUIET, ctx);
    StgLoadDeviceSection(file, STG_RESTORE, ctx);
    // The flag is derived from an item that the two loads above may have changed, so it is set
    // after them and reduced to 0 or 1.
    DmSetUiModeFlag(ctx, ItmGetRaw(ctx, ITEM_ndmUIModeChange) != 0 ? 1 : 0);
    return 1;
}

int InstLoadRestoreFreeSizes(const wchar_t *file, const wchar_t *section, DriverContext *ctx)
{
    if (!file || !section || !ctx || !ctx->work)
        return 0;
    int count = IniReadInt(section, L"FreeSizeCount", 0, file);
    // A file may announce more sizes than there are slots; the surplus is ignored. A negative
    // count simply skips the loop.
    if (count > PST_FREE_SIZE_SLOTS)
        count = PST_FREE_SIZE_SLOTS;
    wchar_t kept[CTX_PATH_CHARS];
    // The work area's name slot is borrowed for section names such as "FreeSize0us" during each
    // load. The printer's own name is kept here and put back before the size is saved.
    wcscpy(kept, ctx->work->printerName);
    for (int n = 0; n < count; n++) {
        wchar_t name[PST_FREE_SIZE_SECTION_CHARS + 32];
        swprintf(name, sizeof name / sizeof *name, L"FreeSize%d%ls", n, section);
        // The free size items are emptied before each load, so a key missing from section 1 does
        // not inherit the value of section 0. The loop relies on the item ids from name to
        // orientation being consecutive.
        for (uint16_t id = ITEM_wdmFreeSizeName; id <= ITEM_wdmFreeSizeOrient; id++) {
            ItemRecord *rec = ItmFindRecord(ctx, id);
            if (rec && id == ITEM_wdmFreeSizeName)
                ItmSetText(ctx, rec, L"");
            else if (rec)
                ItmStoreRaw(ctx, rec, 0);
        }
        if (StgPutNameSlot(ctx, name))
            StgLoadSettings(ctx->printer, file, STG_FREESIZE | STG_QUIET, ctx);
        StgPutNameSlot(ctx, kept);
        // The slot is saved even if nothing could be loaded, in which case it receives the blank
        // values.
        PstSaveFreeSizeAt(ctx, n);
    }
    return 1;
}

int InstLoadRestoreStamps(const wchar_t *file, const wchar_t *section, DriverContext *ctx)
{
    if (!file || !section || !ctx)
        return 0;
    int count = PstGetFileStampCount(file, section, ctx);
    // The stamp count is only ever raised here: with 5 stamps present and 3 in the file, the first
    // slots are overwritten and the count stays 5.
    if (count > PstGetStampCount(ctx))
        PstSetStampCount(ctx, count);
    // The selected stamp is put back after the loop, since each file stamp passes through the
    // context's current items on its way to its slot.
    ItmRaw id = ItmGetRaw(ctx, ITEM_ndmWmID);
    for (int n = 0; n < count; n++)
        if (PstLoadFileStampAt(file, NULL, n, ctx))
            PstSaveStampAt(ctx, n);
    ItmSetRaw(ctx, ITEM_ndmWmID, id);
    return 1;
}

// Deletes the printer section's keys in the installer INI (only when the INI is there).
static void InstSystemIniWrite(DriverContext *ctx, const wchar_t *key, const wchar_t *value)
{
    const wchar_t *ini = InstGetSystemIniPath(ctx);
    if (!ini[0] || !FileExists(ini))
        return;
    // The read-only attribute would make the write fail, so it is cleared first. A null value
    // removes the key.
    FileClearReadOnly(ini);
    IniWriteString(SysGetPrinterName(ctx), key, value, ini);
}

// Texts and values the installer gave that a restore file must not overwrite.
struct InstKeptIdentity {
    // These texts include a network key, so the block is wiped before it is freed.
    wchar_t userId[64];
    wchar_t owner[64];
    wchar_t networkKey[64];
    wchar_t userName[160];
    ItmRaw mode, secure;
};

static void InstGetItemText(DriverContext *ctx, uint16_t id, wchar_t *buffer)
{
    // The buffer is empty when the item has no record, which the caller reads as nothing to keep.
    // It must be large enough for the item's text.
    buffer[0] = 0;
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (rec)
        ItmGetText(ctx, rec, buffer);
}

static void InstSetItemText(DriverContext *ctx, uint16_t id, const wchar_t *text)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (rec)
        ItmSetText(ctx, rec, text);
}

static void InstSetItemValue(DriverContext *ctx, uint16_t id, ItmRaw value)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (rec)
        ItmStoreValue(ctx, rec, value);
}

int InstApplySystemIniRestore(uint32_t flags, DriverContext *ctx, int upgrade)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return 0;
    const wchar_t *sys = InstGetSystemIniPath(ctx);
    const wchar_t *section = SysGetPrinterName(ctx);
    int exists = sys[0] && FileExists(sys);
    int consumed = !exists || InstAreInstallKeysConsumed(sys, section);
    int terminal = SysIsTerminalServer(ctx->printer);
    // Used-up install keys normally end the call. The exception is an upgrade on a terminal server
    // whose installer INI records a finished batch installation: there the restore file is applied
    // again.
    if (consumed && !(upgrade && terminal && exists && IniReadInt(section, L"BatchInstallDone", 0, sys) != 0))
        return 0;
    wchar_t restore[PATH_CHARS] = {}, named[PATH_CHARS] = {};
    // In the repeated case the name comes from the printer INI, because the first run removed
    // DefaultNst from the installer INI.
    int found = terminal && consumed ? InstReadPrinterIniRestore(restore, ctx) : InstReadSystemIniRestore(restore, ctx);
    if (!found) {
        InstWritePrinterKeys(ctx, 4, NULL);
        return 0;
    }
    // The name is kept as it was written, since the expansion below changes restore in place;
    // DefaultNstName later records this unexpanded form.
    wcscpy(named, restore);
    int result = 0;
    wchar_t lang[32] = {};
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    if (!InstCompleteDriverPath(restore, ctx) || !InstIsUsableFile(restore)) {
        InstWritePrinterKeys(ctx, 4, NULL);
    } else {
        WorkArea *w = ctx->work;
        int auth = SysIsModuleFeatureEnabled(ctx, 0, 0);
        uint32_t blockSize = DmGetSettingsBlockSize();
        SettingsBlock *copy = (SettingsBlock *)MemAllocZero(blockSize);
        InstKeptIdentity *kept = (InstKeptIdentity *)MemAllocZero(sizeof(InstKeptIdentity));
        if (!copy || !kept) {
            MemFree(copy);
            MemFree(kept);
            return 0;
        }
        // The snapshot is taken before the first load, so putting it back undoes what both loads
        // changed in the settings block.
        memcpy(copy, ctx->settings, blockSize);
        InstGetItemText(ctx, ITEM_ndmUserID, kept->userId);
        InstGetItemText(ctx, ITEM_ndmOwnerName, kept->owner);
        if (auth) {
            kept->mode = ItmGetValue(ctx, ITEM_ndmPrnFuncAuthenticationMode);
            kept->secure = ItmGetValue(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode);
            InstGetItemText(ctx, ITEM_wdmAuthenticationNetworkKey, kept->networkKey);
            InstGetItemText(ctx, ITEM_wdmAuthenticationUserName, kept->userName);
        }
        InstLoadRestoreSettings(restore, lang, ctx);
        // User ID and owner are put back whenever they were set before. The authentication texts
        // depend on authInstallBits instead, so a value marked there is restored even when it is
        // empty.
        if (kept->userId[0])
            InstSetItemText(ctx, ITEM_ndmUserID, kept->userId);
        if (kept->owner[0])
            InstSetItemText(ctx, ITEM_ndmOwnerName, kept->owner);
        if (auth && (w->authInstallBits & 0x04))
            InstSetItemText(ctx, ITEM_wdmAuthenticationNetworkKey, kept->networkKey);
        if (auth && (w->authInstallBits & 0x10))
            InstSetItemText(ctx, ITEM_wdmAuthenticationUserName, kept->userName);
        if (!InstLoadRestoreFile(restore, lang, flags | 0x100, ctx)) {
            memcpy(ctx->settings, copy, blockSize);
        } else {
            // The two authentication modes are put back only after presets and quality sets are
            // installed. On the failure branch the snapshot is used instead.
            if (auth && (w->authInstallBits & 0x01))
                InstSetItemValue(ctx, ITEM_ndmPrnFuncAuthenticationMode, kept->mode);
            if (auth && (w->authInstallBits & 0x02))
                InstSetItemValue(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode, kept->secure);
            InstWritePrinterKeys(ctx, 3, restore);
            result = 1;
        }
        // SecureZeroMemory is used because a plain memset just before a free may be dropped by the
        // optimiser.
        SecureZeroMemory(kept, sizeof *kept);
        MemFree(kept);
        MemFree(copy);
    }
    if (result) {
        InstLoadRestoreFreeSizes(restore, lang, ctx);
        InstLoadRestoreStamps(restore, lang, ctx);
        uint32_t jobs = JC_MASK_FIRST_RUN;
        wchar_t sysRestore[PATH_CHARS] = {};
        // The installer's DefaultNst is read a second time here, so it must not be removed until
        // the end of the function.
        if (!ctx->work->userCodeApplied && InstReadSystemIniRestore(sysRestore, ctx)) {
            const wchar_t *key = ItmGetName(ctx, ITEM_ndmUserCode);
            wchar_t code[9] = {};
            if (key)
                IniReadString(lang, key, L"", code, 9, sysRestore);
            char text[32] = {};
            ResWideToAnsi(text, code, sizeof text);
            // Only a non-empty text made of the digits 0 to 9 counts as a user code: "1234"
            // passes, "12a4" and "" do not. The nine-character buffer limits the code to eight.
            int digits = text[0] != 0;
            for (const char *p = text; *p; p++)
                digits = digits && *p >= '0' && *p <= '9';
            if (digits) {
                DmSetInstalledUserCodeFlag(ctx, 0);
                jobs |= JC_MASK_USER_CODE;
            }
        }
        (void)SYS_UPCALL(jcPushItems, 0u, ctx, jobs);
        (void)SYS_UPCALL(jcLoadItemsFromQueue, 0u, ctx, jobs);
        InstSystemIniWrite(ctx, L"DrvInstSet", L"1");
        if (jobs & JC_MASK_USER_CODE) {
            StgWriteItemPrinterData(ctx->printer, ctx, ItmFindRecord(ctx, ITEM_ndmLogCodeUse));
            StgWriteItemPrinterData(ctx->printer, ctx, ItmFindRecord(ctx, ITEM_ndmLogCode));
        }
    }
    // These records are written after a failed load or an unusable file too. Only the early
    // returns above skip them.
    InstSystemIniWrite(ctx, L"BatchInstallDone", L"1");
    InstRecordBatchInstallDone(PathGetPrinterIni(ctx), section, 1, 1, ctx);
    InstSystemIniWrite(ctx, L"DefaultNstName", named);
    // DefaultNst is removed last, after its text has been saved under DefaultNstName.
    InstSystemIniWrite(ctx, L"DefaultNst", NULL);
    return result;
}

int InstApplyDriverIniBundle(uint32_t flags, int type, DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 1;
    wchar_t bundle[PATH_CHARS] = {};
    if (InstReadDriverIniRestore(bundle, ctx) && InstCompleteDriverPath(bundle, ctx) && InstIsBundleFile(bundle)) {
        wchar_t lang[32] = {};
        wcsncpy(lang, IniGetLangSection(ctx), 31);
        int ok = InstLoadRestoreFile(bundle, lang, flags, ctx);
        // The outcome is recorded as 1 or 0, so a bundle that failed to load is also noted in the
        // printer INI.
        InstRecordBatchInstallDone(PathGetPrinterIni(ctx), SysGetPrinterName(ctx), ok ? 1 : 0, type != 2, ctx);
        DmSetBatchInstallFlag(ctx, ok ? 1 : 0);
        InstWritePrinterKeys(ctx, 1, bundle);
    }
    InstWritePrinterKeys(ctx, 4, NULL);
    // When this runs after a failed InstApplySystemIniRestore, it takes back the two keys just
    // written there, and the installer INI no longer shows a finished batch installation.
    InstSystemIniWrite(ctx, L"DefaultNstName", NULL);
    InstSystemIniWrite(ctx, L"BatchInstallDone", NULL);
    return 1;
}
