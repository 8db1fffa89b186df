// Installer INI keys: an administrator prepares printers in "NOVX.ini" of the system
// directory (one section per printer); the printer's driver INI carries the folder keys too.
// The set-up applies every key once and deletes it.
#include "inst.h"
#include "file.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "dm.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include "stg.h"
#include "sys.h"
#include "jc_types.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include <string.h>
#include <wchar.h>

// Turns one-time keys, read from the section named after a printer, into item values, printer data
// and driver registry values. The pending queries and InstApplySystemIniKeys share
// InstAreInstallKeysConsumed, which looks at the keys still present, so it has to be asked before
// the apply methods delete them. InstApplySystemIniKeys takes the user code first, then the job
// identity, then the spool folders; the data folder keys have entry points of their own. Results
// pass on through userCodeApplied, authInstallBits and userCodeInstalled in the work area, and
// through the markers BatchInstallDone and DrvInstSet. INST_ABSENT is the read default where an
// empty key has a meaning of its own.
#define INST_ABSENT L"*"

const wchar_t *InstGetSystemIniName(void) { return INST_SYSTEM_INI; }

int InstBuildSystemIniPath(wchar_t *buffer, size_t size)
{
    // A buffer shorter than PATH_CHARS is refused outright and left untouched, so the caller must
    // go by the result and not by the buffer.
    if (!buffer || size < PATH_CHARS)
        return 0;
    // Emptied first because the result of the next call is not looked at: a buffer that is still
    // empty afterwards means failure.
    buffer[0] = 0;
    PathBuildSystemFile(buffer, size, INST_SYSTEM_INI);
    return buffer[0] != 0;
}

const wchar_t *InstGetSystemIniPath(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return L"";
    // The path is built on first use and kept in the work area. A failed build leaves it empty, so
    // the next call tries again. The returned pointer belongs to the work area.
    if (!ctx->work->systemIniPath[0])
        InstBuildSystemIniPath(ctx->work->systemIniPath, CTX_PATH_CHARS);
    return ctx->work->systemIniPath;
}

// A key read with the default "*": present (1) unless it reads "*".
static int InstKeyGiven(const wchar_t *ini, const wchar_t *section, const wchar_t *key, wchar_t *value,
                        uint32_t size)
{
    value[0] = 0;
    IniReadString(section, key, INST_ABSENT, value, size, ini);
    return wcscmp(value, INST_ABSENT) != 0;
}

// Unlike InstKeyGiven, this counts a key with an empty value as missing.
static int InstKeyNonEmpty(const wchar_t *ini, const wchar_t *section, const wchar_t *key)
{
    wchar_t value[PATH_CHARS] = {};
    IniReadString(section, key, L"", value, PATH_CHARS, ini);
    return value[0] != 0;
}

static const wchar_t *const kAuthKeys[] = {L"SetAuthenticationMode", L"SetAuthenticationSecureMode",
                                           L"SetAuthenticationNetworkKey", L"SetAuthenticationUserName"};

// Returns 1 when none of the listed keys is left. Missing arguments give 0, which reads as "still
// pending", so callers rule them out first. The spool folder keys are not looked at and do not
// make a set-up pending by themselves.
int InstAreInstallKeysConsumed(const wchar_t *ini, const wchar_t *section)
{
    if (!ini || !section)
        return 0;
    wchar_t value[PATH_CHARS];
    // An empty SetUserCode still counts, since it asks for the code to be cleared. An empty
    // SetUserID or SetOwnerID does not: InstApplySetJobIdentity neither applies nor deletes one,
    // so counting it would keep the section pending for good.
    if (InstKeyNonEmpty(ini, section, L"DefaultNst") || InstKeyGiven(ini, section, L"SetUserCode", value, PATH_CHARS) ||
        InstKeyNonEmpty(ini, section, L"SetUserID") || InstKeyNonEmpty(ini, section, L"SetOwnerID"))
        return 0;
    // InstApplySetJobIdentity reads and deletes these keys only with the feature enabled. Counting
    // them without it would report work that no run completes.
    if (SysIsModuleFeatureEnabled(NULL, 0, 0))
        for (const wchar_t *key : kAuthKeys)
            if (InstKeyGiven(ini, section, key, value, PATH_CHARS))
                return 0;
    return !InstKeyGiven(ini, section, L"NOVXDirectory", value, PATH_CHARS) &&
           !InstKeyGiven(ini, section, L"NOVXDirectoryClient", value, PATH_CHARS);
}

static int InstPendingIn(const wchar_t *ini, const wchar_t *section)
{
    // The null tests must come before the negated call, which would otherwise turn its 0 for
    // missing arguments into "pending".
    return ini && ini[0] && section && FileExists(ini) && !InstAreInstallKeysConsumed(ini, section);
}

int InstHasPendingSystemIni(const wchar_t *printerName)
{
    wchar_t ini[PATH_CHARS] = {};
    return InstBuildSystemIniPath(ini, PATH_CHARS) && InstPendingIn(ini, printerName);
}

int InstHasPendingSystemIniOf(DriverContext *ctx)
{
    return ctx && ctx->work && InstPendingIn(InstGetSystemIniPath(ctx), SysGetPrinterName(ctx));
}

int InstHasPendingDriverIni(const wchar_t *printerName, HANDLE printer)
{
    wchar_t ini[PATH_CHARS] = {};
    PathGetDriverIniOf(printer, ini);
    return InstPendingIn(ini, printerName);
}

int InstHasPendingSection(HANDLE printer)
{
    wchar_t ini[PATH_CHARS] = {}, name[PATH_CHARS] = {};
    if (!InstBuildSystemIniPath(ini, PATH_CHARS) || !FileExists(ini) || !SysGetPrinterNameOf(printer, name, PATH_CHARS) ||
        !name[0])
        return 0;
    // The content of the probe is not used. A length of 0 means that the INI has nothing for this
    // printer, so a small buffer is enough.
    wchar_t probe[64] = {};
    if (IniReadSection(name, probe, 64, ini) == 0)
        return 0;
    return !InstAreInstallKeysConsumed(ini, name);
}

// ---- markers --------------------------------------------------------------------------------

static int InstWriteNumber(const wchar_t *ini, const wchar_t *section, const wchar_t *key, int value)
{
    wchar_t text[16];
    swprintf(text, 16, L"%d", value);
    return IniWriteString(section, key, text, ini);
}

int InstSetBatchInstallDone(const wchar_t *ini, const wchar_t *section, int value)
{
    return ini && section && InstWriteNumber(ini, section, L"BatchInstallDone", value);
}

int InstGetDrvInstSet(const wchar_t *ini, const wchar_t *section)
{
    if (!ini || !ini[0] || !section || !section[0])
        return 0;
    // 32767 is the default that stands for a missing key. A missing key and a stored 0 both give
    // 0; other numbers count as set.
    int v = IniReadInt(section, L"DrvInstSet", 32767, ini);
    return v != 32767 && v != 0;
}

int InstSetDrvInstSet(const wchar_t *ini, const wchar_t *section, int value)
{
    if (!ini || !ini[0] || !section || !FileExists(ini))
        return 0;
    // The read-only attribute has to go before the write, which would fail on a protected file.
    FileClearReadOnly(ini);
    return InstWriteNumber(ini, section, L"DrvInstSet", value);
}

int InstRecordBatchInstallDone(const wchar_t *ini, const wchar_t *section, int value, int toPrinterData,
                               DriverContext *ctx)
{
    int ok = InstSetBatchInstallDone(ini, section, value);
    if (toPrinterData && ctx) {
        uint32_t v = (uint32_t)value;
        // The registry call stands left of "&& ok" so that it runs even when the INI write failed;
        // the result is 1 only if both succeeded.
        ok = RegSetPrinterDataBinary(ctx->printer, &v, 4, L"BatchInstallDone") && ok;
    }
    return ok;
}

int InstIsBatchInstallDone(HANDLE printer)
{
    uint32_t v = 0;
    return RegGetPrinterData(printer, &v, 4, L"BatchInstallDone") && v != 0;
}

// The presence of LogFileName in the printer data is the sign of an earlier set-up; the name read
// is thrown away.
int InstWasSetUp(HANDLE printer)
{
    wchar_t name[PATH_CHARS + 1] = {};
    return RegGetPrinterData(printer, name, sizeof name, L"LogFileName");
}

// ---- data folders and the folder of intermediate files -----------------------------------

// A leading macro replaced: "%SYSTEMDRIVE%" by the Windows directory's drive, "%SYSTEMROOT%"
// (when allowed) by the Windows directory. 0 when the result would not fit.
static int InstExpandFolder(wchar_t *path, int allowRoot)
{
    wchar_t windows[PATH_CHARS] = {};
    // The Windows directory is fetched before the path is examined, so a failure here gives 0 even
    // for a path without a macro.
    if (!PathGetSystemWindowsDir(windows, PATH_CHARS))
        return 0;
    const wchar_t *rest = NULL;
    wchar_t prefix[PATH_CHARS] = {};
    if (_wcsnicmp(path, L"%SYSTEMDRIVE%", 13) == 0) {
        rest = path + 13;
        // Takes the drive and its colon; the zeroed prefix supplies the terminator. With Windows
        // in "C:\Windows", "%SYSTEMDRIVE%\Data" leaves the rest "\Data" and becomes "C:\Data".
        wcsncpy(prefix, windows, 2);
    } else if (allowRoot && _wcsnicmp(path, L"%SYSTEMROOT%", 12) == 0) {
        rest = path + 12;
        wcscpy(prefix, windows);
    }
    // A path without a permitted macro is a success and stays as it is.
    if (!rest)
        return 1;
    if (wcslen(prefix) + wcslen(rest) >= PATH_CHARS)
        return 0;
    // The result is put together in a second buffer because rest points into path, which would be
    // overwritten while still being read.
    wchar_t out[PATH_CHARS];
    wcscpy(out, prefix);
    wcscat(out, rest);
    wcscpy(path, out);
    return 1;
}

static int InstFolderExists(const wchar_t *path)
{
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// A key of an INI that may not exist is deleted only when the INI is there.
static void InstDeleteKeyKeepTime(const wchar_t *ini, const wchar_t *section, const wchar_t *key)
{
    if (FileExists(ini))
        IniWriteStringKeepTime(section, key, NULL, ini);
}

// Returns 0 only when memory runs out. A missing INI, a missing key and a rejected folder all give
// 1, so the result does not tell whether a folder was stored.
int InstApplyDataDirectoryKeys(HANDLE printer, const wchar_t *section, const wchar_t *ini)
{
    if (!section || !ini || !ini[0] || !FileExists(ini))
        return 1;
    wchar_t *value = (wchar_t *)MemAllocZero(PATH_CHARS * sizeof(wchar_t) * 2);
    if (!value)
        return 0;
    if (InstKeyGiven(ini, section, L"NOVXDirectory", value, PATH_CHARS)) {
        if (value[0]) {
            // The folder must already exist; it is not created here. A rejected one leaves the
            // registry value as it was.
            if (InstExpandFolder(value, 1) && InstFolderExists(value)) {
                size_t n = wcslen(value);
                if (n && value[n - 1] != L'\\' && n + 1 < PATH_CHARS)
                    wcscat(value, L"\\");
                if (wcslen(value) + 46 < PATH_CHARS) {
                    wcscat(value, PATH_DATA_FOLDER);
                    // The size is in bytes and includes the terminator: a path of 10 characters
                    // gives (10 + 1) * 2 = 22.
                    RegWriteDriverKeyString(L"_NOVXDirectory", value,
                                            (uint32_t)((wcslen(value) + 1) * sizeof(wchar_t)));
                }
            }
        } else {
            // A key given without a value clears the stored folder, whereas a missing key leaves
            // it alone.
            RegWriteDriverKeyString(L"_NOVXDirectory", L"", sizeof(wchar_t));
        }
        // Deleted even when the folder was rejected, so a bad value is tried once and does not
        // keep the set-up pending.
        InstDeleteKeyKeepTime(ini, section, L"NOVXDirectory");
    }
    if (InstKeyGiven(ini, section, L"NOVXDirectoryClient", value, PATH_CHARS)) {
        // The client folder is stored as written, with no macro expanded and no test that it
        // exists. An empty value, or a printer that is not local, stores nothing, but the key is
        // still consumed.
        if (value[0] && SysIsLocalPrinterOf(printer))
            RegSetPrinterDataString(printer, value, (uint32_t)((wcslen(value) + 1) * sizeof(wchar_t)),
                                    L"_NOVXDirectoryClient");
        InstDeleteKeyKeepTime(ini, section, L"NOVXDirectoryClient");
    }
    MemFree(value);
    return 1;
}

int InstApplyDriverIniDataDirectory(HANDLE printer, const wchar_t *section, DriverContext *ctx)
{
    return InstApplyDataDirectoryKeys(printer, section, PathGetDriverIni(ctx));
}

int InstApplySystemIniDataDirectory(HANDLE printer, const wchar_t *section)
{
    wchar_t ini[PATH_CHARS] = {};
    // Without a path there is nothing to apply, which counts as success like a missing INI.
    if (!InstBuildSystemIniPath(ini, PATH_CHARS))
        return 1;
    return InstApplyDataDirectoryKeys(printer, section, ini);
}

// SpoolDirectoryAll chooses the target: "ON" in any case stores the folder in the driver's
// registry key, anything else in this printer's data.
int InstApplySpoolDirectory(const wchar_t *ini, const wchar_t *section, DriverContext *ctx)
{
    if (!ini || !ini[0] || !section || !ctx || !FileExists(ini))
        return 1;
    wchar_t folder[PATH_CHARS] = {}, all[32] = {};
    int given = InstKeyGiven(ini, section, L"SpoolDirectory", folder, PATH_CHARS);
    IniReadString(section, L"SpoolDirectoryAll", L"OFF", all, 32, ini);
    int machine = _wcsicmp(all, L"ON") == 0;
    if (given && folder[0]) {
        // "%SYSTEMROOT%" is not expanded for this key, so such a path goes to the folder test with
        // the macro still in it.
        if (InstExpandFolder(folder, 0) && InstFolderExists(folder) && wcslen(folder) + 21 < PATH_CHARS) {
            uint32_t bytes = (uint32_t)((wcslen(folder) + 1) * sizeof(wchar_t));
            if (machine)
                RegWriteDriverKeyString(L"SpoolDirectory", folder, bytes);
            else
                RegSetPrinterDataString(ctx->printer, folder, bytes, L"SpoolDirectory");
        }
    } else if (given && machine) {
        // Only the driver-wide value can be cleared by an empty key; without "ON" an empty key
        // changes nothing.
        RegWriteDriverKeyString(L"SpoolDirectory", L"", sizeof(wchar_t));
    }
    // Both keys go together whatever the outcome, since a leftover "ON" would change the target of
    // a SpoolDirectory added later.
    InstDeleteKeyKeepTime(ini, section, L"SpoolDirectory");
    InstDeleteKeyKeepTime(ini, section, L"SpoolDirectoryAll");
    return 1;
}

// ---- user code and job identity ---------------------------------------------------------------

static int InstAllDigits(const char *text)
{
    // An empty text is refused here, while InstAllAlnum accepts one; its callers deal with empty
    // values beforehand.
    if (!text[0])
        return 0;
    for (const char *p = text; *p; p++)
        if (*p < '0' || *p > '9')
            return 0;
    return 1;
}

static int InstAllAlnum(const char *text)
{
    for (const char *p = text; *p; p++)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')))
            return 0;
    return 1;
}

static void InstSetTextItem(DriverContext *ctx, uint16_t id, const wchar_t *text)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (rec)
        ItmSetText(ctx, rec, text);
}

// Both code items are set before the two queue calls, which share one mask. ITEM_ndmLogCodeUse is
// also written to the printer data here, so callers must set it first.
static void InstStoreCodeItems(DriverContext *ctx, const wchar_t *code)
{
    InstSetTextItem(ctx, ITEM_ndmLogCode, code);
    InstSetTextItem(ctx, ITEM_ndmUserCode, code);
    (void)SYS_UPCALL(jcPushItems, 0u, ctx, JC_MASK_USER_CODE);
    (void)SYS_UPCALL(jcLoadItemsFromQueue, 0u, ctx, JC_MASK_USER_CODE);
    StgWriteItemPrinterData(ctx->printer, ctx, ItmFindRecord(ctx, ITEM_ndmLogCodeUse));
    StgWriteItemPrinterData(ctx->printer, ctx, ItmFindRecord(ctx, ITEM_ndmLogCode));
}

// Three cases: digits are stored as the code, an empty key clears it, and a missing key resets
// just the installed flag. A value such as "12a4" leaves the items and userCodeApplied alone, yet
// sets changed, which reports that a key was found and not that it was accepted.
int InstApplySetUserCode(const wchar_t *ini, const wchar_t *section, int *changed, DriverContext *ctx)
{
    if (changed)
        *changed = 0;
    if (!ctx || !ctx->work)
        return 0;
    ctx->work->userCodeApplied = 0;
    wchar_t value[9] = {};
    int given = InstKeyGiven(ini, section, L"SetUserCode", value, 9);
    if (given && value[0]) {
        char code[32] = {};
        ResWideToAnsi(code, value, sizeof code);
        if (InstAllDigits(code)) {
            ItmSetRaw(ctx, ITEM_ndmLogCodeUse, 1);
            InstStoreCodeItems(ctx, value);
            ctx->work->userCodeApplied = 1;
            DmSetInstalledUserCodeFlag(ctx, 1);
        } else {
            DmSetInstalledUserCodeFlag(ctx, 0);
        }
        if (changed)
            *changed = 1;
    } else if (given) {
        // Runs while the items still hold the former code; InstStoreCodeItems empties them below.
        InstSaveUserCodeToFirstRunIni(SysGetPrinterName(ctx), 2, ctx);
        ItmSetRaw(ctx, ITEM_ndmLogCodeUse, 0);
        DmSetUserCodeFlag(ctx, 0);
        InstStoreCodeItems(ctx, L"");
        ctx->work->userCodeApplied = 1;
        DmSetInstalledUserCodeFlag(ctx, 0);
        if (changed)
            *changed = 1;
    } else {
        DmSetInstalledUserCodeFlag(ctx, 0);
    }
    if (FileExists(ini))
        IniWriteString(section, L"SetUserCode", NULL, ini);
    return 1;
}

// An authentication key read as 8-bit text: 1 valid (letters and digits within max bytes).
static int InstValidAlnum(const wchar_t *value, size_t max)
{
    // The length is checked after conversion, so the limit counts 8-bit characters.
    char text[300] = {};
    ResWideToAnsi(text, value, sizeof text);
    return strlen(text) <= max && InstAllAlnum(text);
}

// "0" or "1" of a mode key: the value, -1 otherwise.
static int InstModeValue(const wchar_t *value)
{
    if (wcscmp(value, L"0") == 0)
        return 0;
    if (wcscmp(value, L"1") == 0)
        return 1;
    return -1;
}

static void InstDeleteKey(const wchar_t *ini, const wchar_t *section, const wchar_t *key)
{
    if (FileExists(ini))
        IniWriteString(section, key, NULL, ini);
}

// Returns 1 when a key was found, even if its value was rejected. mask collects the items to pass
// to the queue, and changed notes a mode key with a valid value, which needs no queue call.
// Authentication keys run from the most to the least specific, and each deletes the mode keys it
// overrides.
int InstApplySetJobIdentity(const wchar_t *ini, const wchar_t *section, DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ini || !section)
        return 0;
    WorkArea *w = ctx->work;
    w->authInstallBits = 0;
    uint32_t mask = 0;
    int changed = 0, result = 0;
    wchar_t value[PATH_CHARS] = {};
    char text[PATH_CHARS] = {};

    // The sizes in this method leave room for one character beyond the limit, so a longer value is
    // recognised and refused instead of being cut to fit. Here 10 admits 9 characters against a
    // limit of 8; a mode key read with 3 shows "10" as "10" and not as "1".
    IniReadString(section, L"SetUserID", L"", value, 10, ini);
    if (value[0]) {
        ResWideToAnsi(text, value, sizeof text);
        if (strlen(text) <= 8 && InstAllAlnum(text)) {
            InstSetTextItem(ctx, ITEM_ndmUserID, value);
            mask |= 8;
        }
        result = 1;
        InstDeleteKey(ini, section, L"SetUserID");
    }
    IniReadString(section, L"SetOwnerID", L"", value, 18, ini);
    if (value[0]) {
        ResWideToAnsi(text, value, sizeof text);
        if (strlen(text) <= 16) {
            InstSetTextItem(ctx, ITEM_ndmOwnerName, value);
            mask |= 2;
        }
        result = 1;
        InstDeleteKey(ini, section, L"SetOwnerID");
    }
    if (SysIsModuleFeatureEnabled(ctx, 0, 0)) {
        ItemRecord *mode = ItmFindRecord(ctx, ITEM_ndmPrnFuncAuthenticationMode);
        ItemRecord *secure = ItmFindRecord(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode);
        if (InstKeyGiven(ini, section, L"SetAuthenticationNetworkKey", value, 34)) {
            if (!value[0]) {
                InstSetTextItem(ctx, ITEM_wdmAuthenticationNetworkKey, L"");
                // Bit 0x08 is what sets an emptied network key apart from a new one, which gets
                // 0x07; the queue step below tests it.
                w->authInstallBits |= 0x0F;
                mask |= JC_MASK_NETWORK_KEY;
            } else if (InstValidAlnum(value, 32)) {
                InstSetTextItem(ctx, ITEM_wdmAuthenticationNetworkKey, value);
                w->authInstallBits |= 0x07;
                mask |= JC_MASK_NETWORK_KEY;
            }
            // A network key implies both modes, so they are switched on and their keys deleted
            // before the branches below can read them. With SetAuthenticationMode=0 beside it, the
            // mode still ends as 1.
            if (secure)
                ItmStoreValue(ctx, secure, 1);
            if (mode)
                ItmStoreValue(ctx, mode, 1);
            InstDeleteKey(ini, section, L"SetAuthenticationSecureMode");
            InstDeleteKey(ini, section, L"SetAuthenticationMode");
            result = 1;
        }
        // The key is a secret: overwritten before it is deleted, whether it was given or not.
        if (FileExists(ini)) {
            IniWriteString(section, L"SetAuthenticationNetworkKey", L" ", ini);
            IniWriteString(section, L"SetAuthenticationNetworkKey", NULL, ini);
        }
        // Removes the key from the buffer before it is reused. SecureZeroMemory is not optimised
        // away, as a plain memset may be.
        SecureZeroMemory(value, sizeof value);
        if (InstKeyGiven(ini, section, L"SetAuthenticationSecureMode", value, 3)) {
            // An empty mode key means 0. It is stored, but does not set changed, so by itself it
            // does not lead to DrvInstSet being written. A value such as "2" gives -1 and is not
            // stored.
            int v = value[0] ? InstModeValue(value) : 0;
            if (v >= 0) {
                if (secure)
                    ItmStoreValue(ctx, secure, (ItmRaw)v);
                w->authInstallBits |= 0x03;
                if (value[0])
                    changed = 1;
            }
            // Secure mode presupposes authentication, so the mode becomes 1 even when the secure
            // value is 0.
            if (mode)
                ItmStoreValue(ctx, mode, 1);
            InstDeleteKey(ini, section, L"SetAuthenticationMode");
            result = 1;
            InstDeleteKey(ini, section, L"SetAuthenticationSecureMode");
        }
        if (InstKeyGiven(ini, section, L"SetAuthenticationUserName", value, 130)) {
            if (!value[0]) {
                InstSetTextItem(ctx, ITEM_wdmAuthenticationUserName, L"");
                // Bit 0x20 marks an emptied user name; a new one gets 0x11. An emptied network key
                // with a new user name adds up to 0x0F | 0x11 = 0x1F, where 0x08 is set and 0x20
                // is not.
                w->authInstallBits |= 0x31;
                mask |= JC_MASK_AUTH_USER;
            } else if (InstValidAlnum(value, 128)) {
                InstSetTextItem(ctx, ITEM_wdmAuthenticationUserName, value);
                w->authInstallBits |= 0x11;
                mask |= JC_MASK_AUTH_USER;
            }
            if (mode)
                ItmStoreValue(ctx, mode, 1);
            InstDeleteKey(ini, section, L"SetAuthenticationMode");
            result = 1;
            InstDeleteKey(ini, section, L"SetAuthenticationUserName");
        }
        // Reached with a value only if none of the three keys above was given, as each of them
        // deletes this one.
        if (InstKeyGiven(ini, section, L"SetAuthenticationMode", value, 3)) {
            int v = value[0] ? InstModeValue(value) : 0;
            if (v >= 0) {
                if (mode)
                    ItmStoreValue(ctx, mode, (ItmRaw)v);
                w->authInstallBits |= 0x01;
                if (value[0])
                    changed = 1;
            }
            result = 1;
            InstDeleteKey(ini, section, L"SetAuthenticationMode");
        }
    }
    if (mask || changed) {
        if (mask) {
            // An emptied network key is pushed by itself and taken out of mask, so the joint push
            // and load below do not cover it.
            if (w->authInstallBits & 0x08) {
                InstSetTextItem(ctx, ITEM_wdmAuthenticationNetworkKey, L"");
                (void)SYS_UPCALL(jcPushItems, 0u, ctx, JC_MASK_NETWORK_KEY);
                mask &= ~JC_MASK_NETWORK_KEY;
            }
            // An emptied user name goes through a request instead of a push, and its bit is
            // likewise dropped from mask.
            if (w->authInstallBits & 0x20) {
                (void)SYS_UPCALL(jcRequest, 0u, ctx, 9);
                mask &= ~JC_MASK_AUTH_USER;
            }
            (void)SYS_UPCALL(jcPushItems, 0u, ctx, mask);
            (void)SYS_UPCALL(jcLoadItemsFromQueue, 0u, ctx, mask);
        }
        // The marker that InstGetDrvInstSet reads is written only after an accepted value;
        // rejected keys are deleted without it.
        if (FileExists(ini)) {
            FileClearReadOnly(ini);
            IniWriteString(section, L"DrvInstSet", L"1", ini);
        }
    }
    return result;
}

int InstApplySystemIniKeys(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    const wchar_t *sys = InstGetSystemIniPath(ctx);
    if (!sys[0] || !FileExists(sys))
        return 0;
    // The path is copied because sys points into the work area, which the calls below also receive
    // through ctx.
    wchar_t ini[PATH_CHARS];
    wcscpy(ini, sys);
    const wchar_t *section = SysGetPrinterName(ctx);
    int result = 1;
    // Must be tested before the keys are applied, since applying deletes them. With a restore path
    // the default presets and quality sets are installed; without one the batch install is
    // recorded as done and the result becomes 0. The keys below are applied in both cases.
    if (!InstAreInstallKeysConsumed(ini, section)) {
        wchar_t restore[PATH_CHARS] = {};
        if (InstReadSystemIniRestore(restore, ctx) && restore[0]) {
            if (InstCompleteDriverPath(restore, ctx) && restore[0]) {
                wchar_t lang[32] = {};
                // The copy stops at 31 characters, so the zeroed buffer keeps its terminator.
                wcsncpy(lang, IniGetLangSection(ctx), 31);
                InstInstallDefaultPresets(restore, lang, 0x102, ctx, 0, NULL);
                InstInstallDefaultQualitySets(restore, lang, 0x102, ctx);
            }
        } else {
            FileClearReadOnly(ini);
            IniWriteString(section, L"BatchInstallDone", L"1", ini);
            // The mark also goes to the per-printer INI and, through the fourth argument, to the
            // printer data, where InstIsBatchInstallDone looks for it.
            InstRecordBatchInstallDone(PathGetPrinterIni(ctx), section, 1, 1, ctx);
            result = 0;
        }
    }
    int changed = 0;
    InstApplySetUserCode(ini, section, &changed, ctx);
    InstApplySetJobIdentity(ini, section, ctx);
    // changed is needed beside the flag because an emptied code leaves the flag at 0 but still
    // counts as installed.
    ctx->work->userCodeInstalled = (DmGetInstalledUserCodeFlag(ctx) || changed) ? 1 : 0;
    wchar_t driverIni[PATH_CHARS] = {};
    wcsncpy(driverIni, PathGetDriverIni(ctx), PATH_CHARS - 1);
    // The driver INI goes first so that the system INI wins: when both name a folder for the same
    // target, the second write replaces the first.
    InstApplySpoolDirectory(driverIni, section, ctx);
    InstApplySpoolDirectory(ini, section, ctx);
    return result;
}
