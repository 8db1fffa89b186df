// The per-printer set-up: one fixed sequence brings a queue's stored state to the driver's
// installation state; the rename handling and the installation record.
#include "inst.h"
#include "ctx.h"
#include "dm.h"
#include "file.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "itm_tables.h"
#include "mem.h"
#include "path.h"
#include "perm.h"
#include "reg.h"
#include "rule.h"
#include "stg.h"
#include "sys.h"
#include "sys_upper.h"
#include "jc_types.h"
#include "srv_types.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Brings a print queue to its installed state in one long sequence, InstSetupPrinter, which opens
// one context, settles the data folder, loads defaults and restore files, and then writes printer
// data from the result. The set-up type is narrowed at the start and selects the optional steps.
// InstHandleNameChange repeats a smaller part for a renamed queue and finishes with
// InstRecordInstallation, which stamps time, kind and version into an INI on terminal servers. The
// order of steps matters throughout, since later ones read what earlier ones left in the context,
// the registry or the INI files.
#define INST_HOOK_REGISTER 49
#define INST_HOOK_LISTS_CHECKED 48
#define INST_HOOK_LOCKS_QUALITY 60
#define INST_HOOK_LOCKS_PRESETS 59
// Used both for the list of section names in the data folder test and for copying a section of the
// bidi cache.
#define INST_CACHE_SECTION_CHARS 30720
#define INST_BIDI_CACHE_INI L"NQ00C171.ini"

// Parameter of extension-hook event 49: may a set-up of this type register the model?
struct InstRegisterQuery {
    // Holds the type after InstSetupPrinter has narrowed it, so an upgrade or a first use arrives
    // here as INST_SETUP_AGAIN.
    int64_t type;
    // Starts at 0, and a hook has to set it to 1; without an answer the model is not registered.
    int64_t answer;
};

static const wchar_t *InstVersionText(DriverContext *ctx)
{
    // A missing context, model or version gives an empty string, so the result can go straight
    // into an INI write.
    const wchar_t *v = ctx && ctx->model ? (const wchar_t *)ctx->model->slot[MI_MODEL_VERSION] : NULL;
    return v ? v : L"";
}

static void InstClearBidiData(HANDLE printer)
{
    (void)SYS_UPCALL(bidiWriteFlag, 0, printer, 0);
    (void)SYS_UPCALL(bidiWriteExFlag, 0, printer, 0);
    (void)SYS_UPCALL(bidiWriteFunc, 0, printer, 0);
}

// The default shared data folder is removed only when no other printer keeps its settings
// there: the per-printer INI in it names no section but this printer's.
static int InstDefaultDataDirUnused(DriverContext *ctx)
{
    wchar_t ini[PATH_CHARS] = {};
    // Whatever cannot be found out, be it a path, a name or memory, is answered with 0, which
    // keeps the folder.
    if (!PathGetDefaultDataDir(ini, PATH_CHARS))
        return 0;
    const wchar_t *name = (const wchar_t *)ctx->model->slot[MI_PRINTER_INI];
    if (!name || !PathAppend(ini, PATH_CHARS, name))
        return 0;
    // Without the INI no printer has settings recorded in the folder, so it counts as unused.
    if (!FileExists(ini))
        return 1;
    wchar_t *names = (wchar_t *)MemAllocZero(INST_CACHE_SECTION_CHARS * sizeof(wchar_t));
    if (!names)
        return 0;
    DWORD n = IniReadSectionNames(names, INST_CACHE_SECTION_CHARS, ini);
    // A list that fills the buffer may be cut off and hide another printer, so it counts as in
    // use. The limit is 30718 of the 30720 characters.
    int unused = n < INST_CACHE_SECTION_CHARS - 2;
    wchar_t own[CTX_PATH_CHARS];
    wcsncpy(own, SysGetPrinterName(ctx), CTX_PATH_CHARS - 1);
    own[CTX_PATH_CHARS - 1] = 0;
    // Section names are stored in escaped form, so the printer's own name has to be escaped before
    // it is compared.
    IniEscapeSectionName(own);
    // The names follow one another, each ended by a zero, and an empty one ends the list. With
    // "us", "A" and "Office" in the file and "Office" as this printer, the first two are passed
    // over for their length and the third as its own, so the folder is unused.
    for (const wchar_t *p = names; unused && *p; p += wcslen(p) + 1) {
        // Language sections ("us", "jp", ...) hold no printer.
        if (wcslen(p) <= 2 || _wcsicmp(p, own) == 0)
            continue;
        unused = 0;
    }
    MemFree(names);
    return unused;
}

static void InstMaybeRemoveDataDir(DriverContext *ctx, int type, int upgrade)
{
    if (!SysIsNt5OrLater())
        return;
    // Removal is considered only if the custom function or the hidden item is on; with both off
    // the folder stays.
    if (!SYS_UPCALL(capGetCustomFunction, 0u, ctx, ITEM_wdmCustomFunc1) && ItmGetRaw(ctx, ITEM_ndmHidden2Func7) == 0)
        return;
    // The default folder is given up only when another data directory has been stored, in the
    // printer's data for type 2 or under the driver key for type 0. Other types and upgrades of
    // type 2 leave it in place.
    int moved = 0;
    if (type == 2 && !upgrade) {
        wchar_t dir[PATH_CHARS] = {};
        moved = RegResolveDataDirValue(ctx->printer, L"_NOVXDirectoryClient", dir, PATH_CHARS) == 1;
    } else if (type == 0) {
        wchar_t *value = (wchar_t *)MemAllocZero(2050 + sizeof(wchar_t));
        moved = value && RegReadDriverKeyValue(L"_NOVXDirectory", value, 2050);
        MemFree(value);
    }
    if (moved && InstDefaultDataDirUnused(ctx))
        FileRemoveDataDir();
}

// The secret job items never go to printer data or files in the clear: they are blanked in
// the settings before the set-up writes them out.
static void InstBlankSecrets(DriverContext *ctx)
{
    static const uint16_t kSecrets[] = {ITEM_ndmJOBPassword, ITEM_ndmStoredPassword, ITEM_ndmSavePrintPassword,
                                        ITEM_ndmPrintAndSavePassword, ITEM_wdmAuthenticationPassword,
                                        ITEM_wdmAuthenticationNetworkKey, ITEM_wdmChkAuthenticationPassword,
                                        ITEM_wdmChkAuthenticationNetworkKey};
    for (uint16_t id : kSecrets) {
        ItemRecord *rec = ItmFindRecord(ctx, id);
        if (rec)
            ItmSetText(ctx, rec, L"");
    }
}

int InstSetupPrinter(HANDLE printer, DEVMODEW *devmode, int type)
{
    // Upgrade and first use run as INST_SETUP_AGAIN, and these two flags remember the difference
    // for the steps that must be left out.
    int upgrade = 0, firstUse = 0;
    if (type == INST_SETUP_UPGRADE) {
        type = INST_SETUP_AGAIN;
        upgrade = 1;
    } else if (type == INST_SETUP_FIRST_USE) {
        type = INST_SETUP_AGAIN;
        firstUse = 1;
    }
    uint16_t flags = CTX_OPEN_NO_MUTEX | CTX_OPEN_NO_ADMIN_TEST | (type == INST_SETUP_INIT ? 3 : 1);
    // A pending set-up is turned into a first one only after the context is open, because the open
    // flags still depend on the difference.
    if (type == INST_SETUP_PENDING)
        flags |= CTX_OPEN_DEVICE_ITEMS;
    DriverContext *ctx = CtxOpenWithFlags(printer, printer, flags, CTX_KIND_GENERAL);
    if (!ctx)
        return 0;
    if (!ctx->compiled || !ctx->work) {
        CtxReleaseAs(ctx, CTX_RELEASE_KEEP_FONTS);
        return 0;
    }
    if (type == INST_SETUP_PENDING)
        type = INST_SETUP_FIRST;
    const int firstOrInit = type == INST_SETUP_FIRST || type == INST_SETUP_INIT;
    wchar_t name[CTX_PATH_CHARS] = {};
    // A copy of the name is taken for the INI section names used through the rest of the sequence.
    wcsncpy(name, SysGetPrinterName(ctx), CTX_PATH_CHARS - 1);

    // Both INI files may set the data directory, so they are read before the folder is created and
    // before the printer INI is seeded.
    InstApplyDriverIniDataDirectory(printer, name, ctx);
    InstApplySystemIniDataDirectory(printer, name);
    if (SysIsNt5OrLater())
        FileCreateDataDirOf(printer);
    // The item is set to its rule default and written out before InstMaybeRemoveDataDir, whose
    // first test asks about the same custom function.
    ItmSetRaw(ctx, ITEM_wdmCustomFunc1, (ItmRaw)(uint32_t)RuleGetDefaultValue(ITEM_wdmCustomFunc1, ctx));
    StgWritePrinterDataItems(printer, ctx, 2, 4);
    InstMaybeRemoveDataDir(ctx, type, upgrade);
    // Asked here because applying the installer INI further down changes the keys in it.
    int pending = InstHasPendingSystemIni(name);
    InstRunExpandCommands(ctx);
    if (SysIsNt5OrLater())
        DmSetOsKindNt5(ctx);
    else
        DmSetOsKindNt4(ctx);
    if (type != INST_SETUP_AGAIN)
        RegWriteHelpFileName(ctx);
    InstApplyFirstRunDefaults(name, ctx);
    InstSeedPrinterIni(printer, 0, 0, ctx);
    if (type != INST_SETUP_AGAIN) {
        RegWritePrinterNameData(printer);
        RegWriteDriverNameData(printer);
        StgInstallDefaultFontTable(printer, ctx);
    }
    (void)SYS_UPCALL(bidiClearCache, 0, ctx);

    // If the default files cannot be installed, everything up to the list check is skipped, but
    // the later steps still run and the function still returns 1.
    if (InstInstallDefaultFiles(ctx, 0)) {
        (void)SYS_UPCALL(jcResetFlags, 0u, ctx);
        (void)SYS_UPCALL(jcOpenPushClose, 0u, ctx, JC_MASK_DRIVER_INFO);
        if (type == INST_SETUP_AGAIN && !upgrade) {
            (void)SYS_UPCALL(jcOpen, 0u, ctx);
            (void)SYS_UPCALL(jcClearItems, 0u, ctx, SysIsModuleFeatureEnabled(ctx, 0, 0) ? JC_MASK_JOB : 14494);
            (void)SYS_UPCALL(jcClose, 0u, ctx);
        }
        int opened = 0;
        // The job queue stays open across the restore and the registration; opened makes sure that
        // it is closed only if it was opened here.
        if (InstHasPendingSystemIniOf(ctx)) {
            (void)SYS_UPCALL(jcOpen, 0u, ctx);
            opened = 1;
        }
        // The restore file is tried only if the installer keys were applied. If either yields
        // nothing, the driver's bundle is used, and clearing pending keeps PackInstallDone from
        // being written for it.
        if (!InstApplySystemIniKeys(ctx) || !InstApplySystemIniRestore(0, ctx, upgrade)) {
            InstApplyDriverIniBundle(0, type, ctx);
            pending = 0;
        }
        (void)SYS_UPCALL(ucdLoadIfEnabled, 0, ctx);
        InstWritePrinterKeys(ctx, 0, NULL);
        const wchar_t *ini = PathGetPrinterIni(ctx);
        if (pending && ini[0])
            IniWriteString(name, L"PackInstallDone", L"1", ini);
        if (type == INST_SETUP_AGAIN && !upgrade && ini[0])
            IniWriteString(name, L"DrvInstVersion", InstVersionText(ctx), ini);
        // A first or initial set-up registers the model by itself unless the printer is remote.
        // For the other types the extension hooks decide.
        if (firstOrInit) {
            if (!SysIsRemotePrinter(ctx))
                InstRegisterModel(ctx);
        } else {
            InstRegisterQuery query = {type, 0};
            HookBroadcastEvent(ctx, INST_HOOK_REGISTER, &query);
            if (query.answer == 1)
                InstRegisterModel(ctx);
        }
        if (opened)
            (void)SYS_UPCALL(jcClose, 0u, ctx);
        // The user lists are checked once all sources of presets and quality sets are in, and the
        // hooks are told afterwards.
        InstCheckUserLists(ctx);
        HookBroadcastEvent(ctx, INST_HOOK_LISTS_CHECKED, NULL);
    }

    if (firstOrInit) {
        if (SysIsModuleFeatureEnabled(ctx, 1, 0))
            SYS_UPCALL(srvProbePrintNotification, (void)0, ctx, 0);
        (void)SYS_UPCALL(ucdRefreshProviderFlags, 0, ctx);
        (void)SYS_UPCALL(jcClearContextItems, 0u, ctx, JC_MASK_ALL_JOB);
        // This has to come before the settings are stored, copied to the lock defaults or handed
        // out in the devmode below, since all three take them from this context.
        InstBlankSecrets(ctx);
        // With a server connection in state 1 only the font lists are installed; the device
        // settings are not written.
        if ((SysFeatureEnabled(0) || SysFeatureEnabled(7)) && SYS_UPCALL(srvGetConnectionState, 0, ctx) == 1) {
            StgInstallFontLists(printer, ctx);
        } else {
            StgInstallDeviceSettings(printer, ctx);
        }
        if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmHasLockInfo(ctx) && ItmIsDefaultLocked(ctx) &&
            ctx->work->lockDefaults) {
            // The current settings become the locked defaults, so the copy is made after the
            // restore files were applied and the secrets blanked.
            memcpy(ctx->work->lockDefaults, ctx->settings, DmGetSettingsBlockSize());
            PermSaveLockDefaultData(printer, ctx);
        }
        RegWriteDriverFileNames(printer, ctx);
        InstClearBidiData(printer);
        // "NCapability" needs static feature 8, which this build leaves off.
        if (SysFeatureEnabled(8) && SysIsModuleFeatureEnabled(ctx, 3, 0)) {
            uint32_t one = 1;
            (void)SYS_UPCALL(plgWriteCapabilityValue, 0, printer, &one, ctx);
        }
    }
    if (!upgrade)
        RegWriteLogFileName(type != INST_SETUP_AGAIN ? 1 : 0, ctx);
    // Only a first set-up, which includes a pending one, fills the caller's devmode. The buffer
    // must hold DmGetDevmodeSize() bytes, and the environment flags are set first so that they are
    // part of the copy.
    if (type == INST_SETUP_FIRST && devmode) {
        DmSetEnvFlags(ctx);
        memcpy(devmode, ctx->settings, DmGetDevmodeSize());
    }
    FileSecureDataDir(ctx);
    // The server settings synchronisation: the extended module connects a printer initialised
    // here and forgets what it saved for a connection made again; the basic module connects a
    // new connection.
    if (!upgrade) {
        if (SysFeatureEnabled(SRV_FEATURE_EXTENDED)) {
            if (type == INST_SETUP_INIT)
                (void)SYS_UPCALL(srvConnectByFeature, 0, SRV_FEATURE_EXTENDED, ctx);
            else if (type == INST_SETUP_AGAIN && !firstUse && SYS_UPCALL(srvGetConnectionState, 0, ctx) == 1)
                (void)SYS_UPCALL(srvClearSavedInformation, 0, ctx);
        } else if (SysFeatureEnabled(SRV_FEATURE_BASIC) && type == INST_SETUP_AGAIN && !firstUse) {
            (void)SYS_UPCALL(srvConnectByFeature, 0, SRV_FEATURE_BASIC, ctx);
        }
    }
    // A remote queue set up again takes over the lock state from the printer data: two packs of
    // eight items, at offsets 0 to 7 and 8 to 15, then the single item at 16. The locked values
    // are loaded after these bits, and the hooks for quality sets and presets run last.
    if (SysIsModuleFeatureEnabled(ctx, 2, 0) && type == INST_SETUP_AGAIN && !upgrade && SysIsRemotePrinter(ctx)) {
        StgReadPackedItems(printer, ctx, ItmFindRecord(ctx, ITEM_ndmLock000InfoBitDefault), 2, 0,
                           L"ndmLock000InfoBit", ITEM_ndmLock000InfoBitDefault, ITEM_ndmLock000InfoBitDefault + 7);
        StgReadPackedItems(printer, ctx, ItmFindRecord(ctx, ITEM_ndmLock000InfoBitDefault + 8), 2, 0,
                           L"ndmLock001InfoBit", ITEM_ndmLock000InfoBitDefault + 8, ITEM_ndmLock000InfoBitDefault + 15);
        StgReadItemPrinterData(printer, ctx, ItmFindRecord(ctx, ITEM_ndmLock000InfoBitDefault + 16), 0, NULL);
        PermLoadLockedValues(printer, ctx);
        HookBroadcastEvent(ctx, INST_HOOK_LOCKS_QUALITY, NULL);
        HookBroadcastEvent(ctx, INST_HOOK_LOCKS_PRESETS, NULL);
    }
    CtxReleaseAs(ctx, CTX_RELEASE_KEEP_FONTS);
    return 1;
}

// ---- client names and the server's printers ----------------------------------------------------

int InstHasClientName(HANDLE printer)
{
    // One character more is allocated than the size passed to the read, so the zeroed memory ends
    // the text even if the value fills the buffer.
    wchar_t *name = (wchar_t *)MemAllocZero((PATH_CHARS + 1) * sizeof(wchar_t));
    if (!name)
        return 0;
    int has = RegGetPrinterData(printer, name, PATH_CHARS * sizeof(wchar_t), L"ClientName") && name[0];
    MemFree(name);
    return has;
}

int InstHasClientNameCtx(DriverContext *ctx)
{
    return ctx && InstHasClientName(ctx->printer);
}

int InstIsServerClientPrinter(HANDLE printer, const wchar_t *printerName)
{
    uint8_t type = 0;
    // The type counts only if the query succeeded; a failed one answers 0.
    return SYS_UPCALL(srvGetServerType, 0, printer, printerName, &type) && type == SRV_TYPE_CLIENT;
}

// ---- a printer whose name changed -------------------------------------------------------------

int InstHandleNameChange(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    HANDLE printer = ctx->printer;
    const wchar_t *current = SysGetPrinterName(ctx);
    // These queues carry a name given by a server, so a difference from the stored name is not
    // treated as a rename.
    if (SysIsRemotePrinter(ctx) || InstHasClientName(printer) || InstIsServerClientPrinter(printer, current))
        return 0;
    wchar_t stored[CTX_PATH_CHARS] = {};
    // Case is ignored, so "Office" and "OFFICE" are the same name. If no stored name can be read,
    // the queue is handled as renamed with stored empty.
    if (RegReadStoredPrinterName(printer, stored) && _wcsicmp(stored, current) == 0)
        return 0;
    // The set-up bit is needed only for the steps below. No return lies between here and the line
    // that puts the old kind back, and a new one would leave the bit set.
    uint32_t kind = ctx->work->kind;
    ctx->work->kind |= CTX_KIND_SETUP_BIT;
    // A queue never set up has no data folder yet: what is moved must not be written nowhere.
    if (SysIsNt5OrLater())
        FileCreateDataDirOf(printer);
    InstWritePrinterKeys(ctx, 0, NULL);
    if (stored[0]) {
        wchar_t cache[PATH_CHARS] = {};
        PathBuildDataFile(cache, PATH_CHARS, INST_BIDI_CACHE_INI, ctx);
        // The cached device answers are copied to a section with the new name in the same file;
        // the section under the old name stays.
        if (cache[0] && FileExists(cache))
            InstCopyIniSection(cache, stored, cache, current, INST_CACHE_SECTION_CHARS);
    }
    InstApplyDriverIniBundle(0x10, INST_SETUP_INIT, ctx);
    InstCheckUserLists(ctx);
    InstWriteFirstRunIni(current, ctx);
    ctx->work->kind = kind;
    // The stored name is updated only after the record succeeded. Otherwise it keeps the old name,
    // and the next call finds the change again.
    if (InstRecordInstallation(printer, 1, 2) != 1)
        return 0;
    RegWritePrinterNameData(printer);
    RegWriteDriverNameData(printer);
    return 1;
}

// ---- the installation record ---------------------------------------------------------------------

int InstRecordInstallation(HANDLE printer, int kind, int target)
{
    // Without a terminal server there is nothing to record, and 1 is returned so that callers
    // treat it as success.
    if (!SysIsTerminalServer(printer))
        return 1;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[32];
    // The fields have fixed widths with leading zeros, giving 14 digits that sort by time; 7:08:09
    // in the morning ends in "070809".
    snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
             now.wSecond);
    wchar_t time[32] = {};
    MultiByteToWideChar(CP_ACP, 0, text, -1, time, 32);
    wchar_t *ini = (wchar_t *)MemAllocZero((PATH_CHARS + 1) * sizeof(wchar_t));
    wchar_t *name = (wchar_t *)MemAllocZero((PATH_CHARS + 1) * sizeof(wchar_t));
    int ok = 0;
    // The lock is the last condition, so the block is entered only with the mutex held, and the
    // single unlock at its end matches it.
    if (ini && name && SysGetPrinterNameOf(printer, name, PATH_CHARS) && name[0] && SysLockInstallMutex(NULL)) {
        // Target 1 selects the per-user INI, any other value the shared one.
        if (PathGetPrinterIniFor(ini, target == 1 ? 1 : 0, printer) && ini[0]) {
            wchar_t kindText[16];
            swprintf(kindText, 16, L"%d", kind);
            const ModelInfo *model = ItmGetTemplateContext()->model;
            const wchar_t *version = model && model->slot[MI_MODEL_VERSION]
                                         ? (const wchar_t *)model->slot[MI_MODEL_VERSION] : L"";
            ok = IniWriteString(name, L"DrvInstTime", time, ini);
            // Target 2, which a rename passes, also sets the first installation time. Here and
            // below ok is tested after the write, so one failure does not hold back the remaining
            // keys.
            if (target == 2)
                ok = IniWriteString(name, L"DrvFirstInstTime", time, ini) && ok;
            ok = IniWriteString(name, L"DrvInstType", kindText, ini) && ok;
            ok = IniWriteString(name, L"DrvInstVersion", version, ini) && ok;
        }
        SysUnlockInstallMutex(NULL);
    }
    MemFree(ini);
    MemFree(name);
    return ok;
}
