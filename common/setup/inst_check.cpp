// The lazy set-up check of every entry point: first use and refresh of a connection to a
// server printer, and on a terminal server the user's own copy of the printer's settings.
#include "inst.h"
#include "ctx.h"
#include "dm_convert.h"
#include "file.h"
#include "ini.h"
#include "itm_predicates.h"
#include "itm_tables.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "stg.h"
#include "sys.h"
#include "jc_types.h"
#include "sys_upper.h"
#include <wchar.h>

// Brings a printer's stored settings up to date when it is about to be used, and decides from the
// result whether it can be used. InstCheckPrinterSetup drives the work: a remote queue may first
// go through its first-use set-up, then the path splits into the client data folder check or, on a
// terminal server, the comparison of the user's INI with the shared one. Stamps in those INI files
// (BatchInstallDone, DrvInstVersion, NstVersion and the installation times) carry the state from
// one call to the next, so it matters when they are written. The install mutex guards the
// correction steps and the stamp comparisons.
#define INST_NO_VALUE 65535
#define INST_TIME_CHARS 14

static const ModelInfo *InstProfile(void) { return ItmGetTemplateContext()->model; }

static const wchar_t *InstInstallVersion(void)
{
    const wchar_t *v = (const wchar_t *)InstProfile()->slot[MI_MODEL_VERSION];
    return v ? v : L"";
}

static int InstSettingsVersion(void) { return (int)InstProfile()->slot[MI_SETTINGS_VERSION]; }

int InstGetPrinterName(HANDLE printer, const PRINTER_INFO_2W *info, wchar_t *name)
{
    name[0] = 0;
    if (info && info->pPrinterName && wcslen(info->pPrinterName) < CTX_PATH_CHARS)
        wcscpy(name, info->pPrinterName);
    else
        SysGetPrinterNameOf(printer, name, CTX_PATH_CHARS);
    return name[0] != 0;
}

static int InstSameVersion(const wchar_t *ini, const wchar_t *section)
{
    wchar_t stored[64] = {};
    IniReadString(section, L"DrvInstVersion", L"", stored, 64, ini);
    return _wcsicmp(stored, InstInstallVersion()) == 0;
}

// First use of a connection to a server printer, and its refresh after a driver update.
static int InstCheckClientFirstUse(HANDLE printer, PRINTER_INFO_2W *info)
{
    wchar_t name[CTX_PATH_CHARS], ini[PATH_CHARS] = {};
    // A printer whose name or INI path cannot be found passes the check, because there is no place
    // to read or write a stamp.
    if (!InstGetPrinterName(printer, info, name) || !PathGetPrinterIniForInfo(ini, 0, printer, info) || !ini[0])
        return 1;
    // The set-up ran before, so only a changed driver version calls for work. Flag 0x1000
    // refreshes the driver's files but leaves existing stored copies as they are.
    if (IniReadInt(name, L"BatchInstallDone", 0, ini) != 0) {
        if (!InstSameVersion(ini, name)) {
            DriverContext *ctx = CtxOpenWithFlags(printer, printer, CTX_OPEN_NO_ADMIN_TEST, CTX_KIND_GENERAL);
            if (ctx) {
                if (ctx->compiled) {
                    InstInstallDefaultFiles(ctx, 0x1000);
                    DmRefreshAfterConvert(printer, ctx);
                    FileSecureDataDir(ctx);
                }
                CtxRelease(ctx);
            }
            IniWriteString(name, L"DrvInstVersion", InstInstallVersion(), ini);
        }
        return 1;
    }
    // On a terminal server the shared INI is only stamped as done; the user's own copy is dealt
    // with later by the caller, which compares the installation times.
    if (SysIsTerminalServer(printer)) {
        IniWriteString(name, L"BatchInstallDone", L"1", ini);
        IniWriteString(name, L"DrvInstVersion", InstInstallVersion(), ini);
        return 1;
    }
    // The flag covers just the set-up call and is cleared before the result is looked at, so a
    // failed set-up does not leave it on.
    CtxSetSetupInProgress(1);
    int ok = InstSetupPrinter(printer, NULL, INST_SETUP_FIRST_USE);
    CtxSetSetupInProgress(0);
    if (!ok)
        return 0;
    InstRecordInstallation(printer, 1, 0);
    // The first set-up of the connection is done: it runs once, not at every entry.
    IniWriteString(name, L"BatchInstallDone", L"1", ini);
    IniWriteString(name, L"DrvInstVersion", InstInstallVersion(), ini);
    // The shared stamps are written by now, so a failed copy or upgrade still lets the printer be
    // used. InstReinstallPerUser answers 1 for failure, hence the swap to 0.
    if (!InstCopyPresetFilesPerUser(printer) || !InstUpgradePrinterSettings(printer, 1))
        return 1;
    return InstReinstallPerUser(printer, info) == 1 ? 0 : 1;
}

int InstCheckPrinterSetup(HANDLE printer, int flags, PRINTER_INFO_2W *info)
{
    PRINTER_INFO_2W *queried = NULL;
    if (!info)
        info = queried = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    int result = 1;
    if (info && (flags & 1) && SysInfoIsRemote(info))
        result = InstCheckClientFirstUse(printer, info);
    if (result) {
        if (!SysIsTerminalServer(printer)) {
            result = InstCheckClientDataDir(printer, info);
        } else {
            wchar_t profile[PATH_CHARS] = {};
            // Without a user profile folder the per-user steps are skipped and the result so far
            // stands.
            if (PathGetUserProfileDirStrict(profile, PATH_CHARS, printer)) {
                // Each step writes only under the install mutex; without it the check fails.
                if (SysIsVistaOrLater()) {
                    result = SysLockInstallMutex(NULL);
                    if (result) {
                        result = InstMoveLocalLowSettings(printer, info);
                        SysUnlockInstallMutex(NULL);
                    }
                }
                int force = 0;
                if (result) {
                    result = SysLockInstallMutex(NULL);
                    // The starting 1 stands for failure. State 2 asks for a correction, whose
                    // answer replaces it; 3, from either call, forces a full rebuild. Example: 2,
                    // corrected to 3, gives force 1, so the comparison's state is overridden with
                    // 1 below.
                    int s = 1;
                    if (result) {
                        s = InstGetTsCorrectionState(printer, info);
                        if (s == 2)
                            s = InstCorrectTsUserIni(printer, info);
                        SysUnlockInstallMutex(NULL);
                    }
                    if (s == 1)
                        result = 0;
                    force = s == 3;
                }
                uint16_t state = 0;
                if (result && !InstGetUserIniStateFor(printer, &state, info))
                    result = 0;
                if (result && force)
                    state = 1;
                // State 1 rebuilds everything, including the user's preset files. States 2 and 3
                // leave the preset files out and hand the state on: 3 goes straight to a full
                // upgrade, 2 lets the upgrade compare versions first.
                if (result && state == 1) {
                    result = InstCopyPresetFilesPerUser(printer) && InstUpgradePrinterSettings(printer, 1) &&
                             InstReinstallPerUser(printer, info) != 1;
                } else if (result && (state == 2 || state == 3)) {
                    result = InstUpgradePrinterSettings(printer, state) && InstReinstallPerUser(printer, info) != 1;
                }
            }
        }
    }
    MemFree(queried);
    return result ? 1 : 0;
}

int InstEnsurePrinterSetup(HANDLE printer) { return InstCheckPrinterSetup(printer, 1, NULL); }

int InstCheckClientDataDir(HANDLE printer, PRINTER_INFO_2W *info)
{
    int remote = info ? SysInfoIsRemote(info) : SysIsRemotePrinterOf(printer);
    if (!SysIsNt5OrLater() || !remote)
        return 1;
    wchar_t dir[PATH_CHARS] = {};
    int r = RegResolveDataDirValue(printer, L"_NOVXDirectoryClient", dir, PATH_CHARS);
    if (r == -1)
        return 0;
    return r == 1 ? InstUpgradeClientSettings(printer, NULL, NULL) : 1;
}

static void InstRebuildLockedDefaults(DriverContext *ctx)
{
    if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmHasLockInfo(ctx) && ItmIsDefaultLocked(ctx))
        StgRefreshDefaultData(ctx);
}

int InstUpgradeClientSettings(HANDLE printer, const wchar_t *iniPath, const wchar_t *section)
{
    wchar_t ini[PATH_CHARS] = {}, name[CTX_PATH_CHARS] = {};
    if (iniPath)
        wcsncpy(ini, iniPath, PATH_CHARS - 1);
    else if (!PathGetPrinterIniFor(ini, 0, printer))
        return 0;
    if (section)
        wcsncpy(name, section, CTX_PATH_CHARS - 1);
    else if (!InstGetPrinterName(printer, NULL, name))
        return 0;
    int v = InstSettingsVersion();
    int stored = IniReadInt(name, L"NstVersion", INST_NO_VALUE, ini);
    // Outcome 2 means a full set-up, 1 a conversion of the settings, 0 equal versions. An absent
    // NstVersion reads 65535 and gives 2 without a comparison. With equal versions but a different
    // DrvInstVersion the default files and the INI are still refreshed, without conversion.
    int outcome = stored == INST_NO_VALUE ? 2 : DmCompareVersions((uint32_t)stored, (uint32_t)v);
    if (outcome == 0 && InstSameVersion(ini, name))
        return 1;
    // The full set-up runs before this function opens its own context, and it replaces the refresh
    // steps further down, which are skipped for outcome 2.
    if (outcome == 2 && !InstSetupPrinter(printer, NULL, INST_SETUP_AGAIN))
        return 0;
    DriverContext *ctx = CtxOpenWithFlags(printer, printer, CTX_OPEN_NO_MUTEX | CTX_OPEN_NO_ADMIN_TEST, CTX_KIND_GENERAL);
    if (!ctx || !ctx->compiled) {
        if (ctx)
            CtxRelease(ctx);
        return 0;
    }
    (void)SYS_UPCALL(jcSendDriverInfo, 0u, ctx);
    if (outcome != 2) {
        InstInstallDefaultFiles(ctx, 0x1000);
        if (outcome == 1)
            DmRefreshAfterConvert(printer, ctx);
        InstSeedPrinterIni(printer, 0, 1, ctx);
        if (outcome == 1)
            InstRebuildLockedDefaults(ctx);
    }
    // The stamps come after the work, so each early failure above leaves the old ones and the next
    // call tries again. Sixteen characters are enough: a 32-bit number with sign and terminator
    // takes twelve at most.
    wchar_t text[16];
    swprintf(text, 16, L"%d", v);
    IniWriteString(name, L"NstVersion", text, ini);
    IniWriteString(name, L"DrvInstVersion", InstInstallVersion(), ini);
    FileSecureDataDir(ctx);
    CtxRelease(ctx);
    return 1;
}

int InstUpgradePrinterSettings(HANDLE printer, int stateOrType)
{
    DriverContext *ctx = CtxOpenWithFlags(printer, printer, CTX_OPEN_NO_MUTEX | CTX_OPEN_NO_ADMIN_TEST, CTX_KIND_GENERAL);
    if (!ctx)
        return 0;
    if (!ctx->compiled || !ctx->work) {
        CtxRelease(ctx);
        return 0;
    }
    int outcome = 2;
    // The values 1, 3 and 4 mean a full upgrade without looking at versions; any other value, such
    // as state 2, has the user's NstVersion compared with the shared one.
    if (stateOrType != 1 && stateOrType != 3 && stateOrType != 4) {
        wchar_t user[PATH_CHARS] = {}, shared[PATH_CHARS] = {}, lang[32] = {};
        wcsncpy(lang, IniGetLangSection(ctx), 31);
        if (!SysLockInstallMutex(NULL)) {
            CtxRelease(ctx);
            return 0; // the upgrade that follows would write unserialised
        }
        int a = INST_NO_VALUE, b = INST_NO_VALUE;
        if (PathGetPrinterIniFor(user, 1, printer))
            a = IniReadInt(lang, L"NstVersion", INST_NO_VALUE, user);
        if (PathGetPrinterIniFor(shared, 0, printer))
            b = IniReadInt(lang, L"NstVersion", INST_NO_VALUE, shared);
        SysUnlockInstallMutex(NULL);
        // When either INI has no version there is nothing to compare: success is returned with no
        // settings changed, and InstCheckPrinterSetup goes on to InstReinstallPerUser.
        if (a == INST_NO_VALUE || b == INST_NO_VALUE) {
            CtxRelease(ctx);
            return 1;
        }
        outcome = DmCompareVersions((uint32_t)a, (uint32_t)b);
    }
    (void)SYS_UPCALL(jcSendDriverInfo, 0u, ctx);
    if (SysIsModuleFeatureEnabled(ctx, 1, 0))
        SYS_UPCALL(srvProbePrintNotification, (void)0, ctx, 1);
    if (outcome == 2) {
        if (!InstSetupPrinter(printer, NULL, INST_SETUP_UPGRADE)) {
            CtxRelease(ctx);
            return 0;
        }
        InstSeedPrinterIniEx(printer, 0, 0, ctx, 1);
    } else {
        InstInstallDefaultFiles(ctx, 0x1000);
        if (outcome == 1)
            DmRefreshAfterConvert(printer, ctx);
        InstSeedPrinterIni(printer, 0, 1, ctx);
        if (outcome == 1)
            InstRebuildLockedDefaults(ctx);
    }
    InstWriteUserFolderKeys(printer);
    // The record in the user's INI decides the result, and the data folder is secured only when it
    // succeeds.
    int ok = InstRecordInstallation(printer, 1, 1) == 1;
    if (ok)
        FileSecureDataDir(ctx);
    CtxRelease(ctx);
    return ok;
}

// ---- per-user state of a terminal server -------------------------------------------------------

int InstCompareUserIni(HANDLE printer, uint16_t *state, PRINTER_INFO_2W *info)
{
    if (!state)
        return 0;
    *state = 0;
    wchar_t user[PATH_CHARS] = {}, shared[PATH_CHARS] = {}, name[CTX_PATH_CHARS];
    if (!PathGetPrinterIniForInfo(user, 1, printer, info) || !user[0])
        return 0;
    if (!FileExists(user)) {
        *state = 1;
        return 1;
    }
    if (!PathGetPrinterIniForInfo(shared, 0, printer, info) || !shared[0] || !InstGetPrinterName(printer, info, name))
        return 0;
    // t is the user's installation time, f and s are the shared first and latest ones; their first
    // 14 characters are compared as text. t empty or before f gives 1; otherwise s empty or not
    // after t gives 0, and s after t gives 2 or 3. An empty f sorts before any filled t, so it
    // does not force state 1.
    wchar_t t[32] = {}, f[32] = {}, s[32] = {};
    if (!SysLockInstallMutex(NULL))
        return 0; // cannot compare: the check fails
    IniReadString(name, L"DrvInstTime", L"", t, 32, user);
    IniReadString(name, L"DrvFirstInstTime", L"", f, 32, shared);
    IniReadString(name, L"DrvInstTime", L"", s, 32, shared);
    SysUnlockInstallMutex(NULL);
    if (!t[0] || wcsncmp(t, f, INST_TIME_CHARS) < 0) {
        *state = 1;
    } else if (!s[0] || wcsncmp(s, t, INST_TIME_CHARS) <= 0) {
        *state = 0;
    } else {
        // A failed read of the change flag counts as no administrator's change and gives 2.
        DWORD change = 0;
        *state = RegReadAdminChange(printer, &change) && change ? 3 : 2;
    }
    return 1;
}

int InstGetUserIniStateFor(HANDLE printer, uint16_t *state, PRINTER_INFO_2W *info)
{
    return InstCompareUserIni(printer, state, info);
}

int InstGetUserIniStateOf(HANDLE printer, uint16_t *state)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    int ok = InstCompareUserIni(printer, state, info);
    MemFree(info);
    return ok;
}

int InstGetUserIniState(HANDLE printer, uint16_t *state) { return InstGetUserIniStateOf(printer, state); }
