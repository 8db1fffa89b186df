// Settings bundles: a folder of the data directory's "novx" folder holding a bundle file with
// the printer's lists and device items, one file per preset and quality set, and a file list
// beside the exported settings file.
#include "stg.h"
#include "pst.h"
#include "file.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "res.h"
#include "sys.h"
#include "ctx_types.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Exports a printer's settings as a bundle and deletes bundles again. StgMakeBundlePath creates a
// time-stamped folder and composes the bundle file's path; StgExportBundle then writes the bundle
// file, the preset files, the quality-set files and finally the file list, stopping at the first
// step that fails. The writers each derive the member file names anew from the bundle path, so
// numbering and limits have to agree between them. StgDeleteBundle goes the other way, from the
// file list to the folder it names.
#define STG_PATH_CHARS 261
#define STG_SECTION_CHARS 32767
#define STG_FREE_SIZE_SLOTS 10
#define STG_HOOK_BUNDLE_PRESETS 63
#define STG_HOOK_BUNDLE_QUALITY 64
#define STG_BUNDLE_FOLDER L"novx"
#define STG_SCENARIO L"ScenarioInstallData"
// Six base-36 digits.
#define STG_COUNTER_DIGITS 6
// This is 36 to the sixth power and has to change together with STG_COUNTER_DIGITS.
#define STG_COUNTER_RANGE 2176782336LL

// The index of a character is its digit value; StgDigitValue is the inverse and depends on this
// order.
static const wchar_t kDigits36[] = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// ---- the bundle counter -----------------------------------------------------------------------

int64_t StgBundleTimeValue(const SYSTEMTIME *time)
{
    if (!time)
        return 0;
    // A month counts as 31 days (744 hours) and a year as 12 such months (8928 hours), so the
    // value rises with the time but is no true count of seconds. The constant is 1970 * 8928 + 744
    // + 24, which makes 1 January 1970, 00:00:00 the value 0; 1 February 1970 gives 744 hours,
    // that is 2678400.
    int64_t hours = (int64_t)time->wYear * 8928 + (int64_t)time->wMonth * 744 + (int64_t)time->wDay * 24 +
        time->wHour - 17588928;
    return (hours * 60 + time->wMinute) * 60 + time->wSecond;
}

// Writes six digits and the terminator, so out needs room for 7 characters. The digits are filled
// from the right and unused places become "0": 37 gives "000011".
void StgBundleCounterText(int64_t value, wchar_t *out)
{
    if (!out)
        return;
    // Six digits hold about 69 years of this calendar: earlier times count as 0, later ones
    // start again from 0 (the folder's time stamp still tells bundles apart).
    if (value < 0)
        value = 0;
    value %= STG_COUNTER_RANGE;
    for (int i = STG_COUNTER_DIGITS - 1; i >= 0; i--) {
        out[i] = kDigits36[value % 36];
        value /= 36;
    }
    out[STG_COUNTER_DIGITS] = 0;
}

// Small letters are read too, although the counter functions write capitals only. A character that
// is no base-36 digit counts as 0.
static int StgDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'Z')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 10;
    return 0;
}

// Adds one in place and carries to the left while a digit overflows: "00000Z" becomes "000010",
// and "ZZZZZZ" wraps round to "000000". NULL, which StgCounterOf gives for a short file name, is
// accepted and changes nothing.
void StgNextBundleCounter(wchar_t *counter)
{
    for (int i = STG_COUNTER_DIGITS - 1; counter && i >= 0; i--) {
        int v = StgDigitValue(counter[i]) + 1;
        counter[i] = kDigits36[v % 36];
        if (v < 36)
            return;
    }
}

// Takes one away in place, borrowing from the left: "000010" becomes "00000Z", and "000000" wraps
// round to "ZZZZZZ".
void StgPrevBundleCounter(wchar_t *counter)
{
    for (int i = STG_COUNTER_DIGITS - 1; counter && i >= 0; i--) {
        int v = StgDigitValue(counter[i]) - 1;
        // v is -1 when a "0" has to borrow; adding 36 first keeps the index positive, because % of
        // a negative number is not positive in C++.
        counter[i] = kDigits36[(v + 36) % 36];
        if (v >= 0)
            return;
    }
}

// The six counter characters of a bundle file path ("N" + counter + "1.nsb").
static wchar_t *StgCounterOf(wchar_t *bundle)
{
    // The result points into the caller's path, so stepping the counter there changes the path
    // itself. Only the length is checked, not that the characters are digits.
    wchar_t *name = PathFindFileName(bundle);
    return name && wcslen(name) >= 1 + STG_COUNTER_DIGITS ? name + 1 : NULL;
}

// ---- the bundle folder -----------------------------------------------------------------------

int StgMakeBundlePath(const wchar_t *exported, wchar_t *out, DriverContext *ctx)
{
    if (!exported || !out || !ctx)
        return 0;
    // From here on an early return leaves out empty; later failures still fill it, so the return
    // value has to be checked. out must hold 261 characters.
    out[0] = 0;
    wchar_t name[STG_PATH_CHARS] = {}, dir[STG_PATH_CHARS] = {}, folder[STG_PATH_CHARS] = {};
    const wchar_t *base = wcsrchr(exported, L'\\');
    wcsncpy(name, base ? base + 1 : exported, STG_PATH_CHARS - 1);
    wchar_t *dot = wcsrchr(name, L'.');
    if (dot)
        *dot = 0;
    uint32_t dirLength = PathGetSharedDataDir(dir, STG_PATH_CHARS, ctx);
    if (!dirLength)
        return 0;
    // Apart from the directory and the name, the finished path takes 33 characters ("\novx\" 6,
    // the stamp 14, "\N" 2, the counter 6, "1.nsb" 5) and a terminator. With a directory of 40
    // characters the name may keep 186, and the path ends at 40 + 33 + 186 = 259.
    int room = 260 - 34 - (int)dirLength;
    if (room < 0)
        room = 0;
    if ((int)wcslen(name) > room)
        name[room] = 0;
    // CreateDirectoryW makes only the last level of a path, so the data directory has to exist
    // before the bundle folder, and that one before the stamped folder.
    FileCreateDataDir(ctx);
    swprintf(folder, STG_PATH_CHARS, L"%ls\\%ls", dir, STG_BUNDLE_FOLDER);
    int ok = CreateDirectoryW(folder, NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
    SYSTEMTIME now;
    // The folder stamp and the counter come from this one reading of the clock, so they describe
    // the same second.
    GetLocalTime(&now);
    char stamp8[32];
    snprintf(stamp8, sizeof stamp8, "%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
             now.wMinute, now.wSecond);
    wchar_t stamp[32] = {}, counter[STG_COUNTER_DIGITS + 1];
    ResAnsiToWide(stamp, stamp8, 32);
    StgBundleCounterText(StgBundleTimeValue(&now), counter);
    size_t at = wcslen(folder);
    swprintf(folder + at, STG_PATH_CHARS - at, L"\\%ls%ls", stamp, name);
    // The call stands before "&& ok" so that the folder is tried even when the step above reported
    // a failure. A folder that already exists is accepted.
    ok = (CreateDirectoryW(folder, NULL) || GetLastError() == ERROR_ALREADY_EXISTS) && ok;
    swprintf(out, STG_PATH_CHARS, L"%ls\\N%ls1.nsb", folder, counter);
    return ok;
}

// The bundle's file n of a kind: the character before the extension is n in base 36.
static int StgBundleMemberPath(const wchar_t *bundle, int n, const wchar_t *ext, wchar_t *out)
{
    // One character holds the number, hence the limit of 36. For a bundle N00000Z1.nsb, member 10
    // with "nsd" is N00000ZA.nsd: the final "1" is replaced, the counter stays.
    if (n < 0 || n >= 36 || !PathReplaceExtension(out, bundle, ext, STG_PATH_CHARS))
        return 0;
    wchar_t *dot = wcsrchr(PathFindFileName(out), L'.');
    if (!dot || dot == PathFindFileName(out))
        return 0;
    dot[-1] = kDigits36[n];
    return 1;
}

// ---- section copies ------------------------------------------------------------------------

// Copies a whole section (its key lines) from source into target under another name; 0 when
// the source section is missing or empty or the write fails.
static int StgCopyWholeSection(const wchar_t *source, const wchar_t *sourceSection, const wchar_t *target,
                               const wchar_t *targetSection, wchar_t *buffer)
{
    // The buffer is shared by all copies of an export and must hold STG_SECTION_CHARS characters;
    // it is cleared so that nothing of the previous section remains.
    memset(buffer, 0, STG_SECTION_CHARS * sizeof(wchar_t));
    if (IniReadSection(sourceSection, buffer, STG_SECTION_CHARS, source) == 0)
        return 0;
    return IniWriteSection(targetSection, buffer, target);
}

int StgWriteScenarioKeys(const wchar_t *file, DriverContext *ctx)
{
    if (!file || !ctx)
        return 0;
    const wchar_t *version = ctx->model ? (const wchar_t *)ctx->model->slot[MI_MODEL_VERSION] : NULL;
    // The chain stops at the first refused write, so a 0 can leave some of the keys in the file.
    return IniWriteString(STG_SCENARIO, L"DriverType", L"NOVX", file) &&
        IniWriteString(STG_SCENARIO, L"NstFileOSVersion", L"1", file) &&
        IniWriteString(STG_SCENARIO, L"DriverVersion", version ? version : L"", file) &&
        IniWriteString(STG_SCENARIO, L"DrvInst", SysGetDriverName(ctx), file);
}

static int StgWriteNumber(const wchar_t *section, const wchar_t *key, long value, const wchar_t *file)
{
    wchar_t text[24];
    swprintf(text, 24, L"%ld", value);
    return IniWriteString(section, key, text, file);
}

// The printer's colour-matching entries travel only while user macros are in use.
static int StgColourMatchingCount(DriverContext *ctx)
{
    if (ItmGetRaw(ctx, ITEM_ndmUseUserMacro) != 1)
        return 0;
    int n = IniReadInt(SysGetPrinterName(ctx), L"CmmCount", 0, PathGetPrinterIni(ctx));
    return n > 0 ? n : 0;
}

// Answers 1 only for a path with a backslash in it; a bare file name counts as no profile. Callers
// end their loop at the first entry that fails, so entries behind a gap are not taken.
static int StgReadColourProfile(DriverContext *ctx, int n, wchar_t *path)
{
    wchar_t section[STG_PATH_CHARS];
    swprintf(section, STG_PATH_CHARS, L"ColorMatching%d%ls", n, IniGetLangSection(ctx));
    return IniReadString(section, L"wdmColorProfilePath", L"", path, STG_PATH_CHARS - 1, PathGetPrinterIni(ctx)) > 0 &&
        wcschr(path, L'\\') != NULL;
}

// Writes the bundle file itself: the names of the member files, the device items, then the
// free-size, stamp and colour sections. The member files are only named here;
// StgExportBundlePresets and StgExportBundleQualitySets write them later under the same derived
// names. A 0 leaves a partly written file behind.
int StgWriteBundleSettings(const wchar_t *bundle, wchar_t *buffer, const wchar_t *exported, DriverContext *ctx)
{
    if (!bundle || !buffer || !ctx)
        return 0;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    // key also serves as the item-name buffer of the item transfer, which fills a path-sized buffer.
    wchar_t lang[32] = {}, key[STG_PATH_CHARS], value[STG_PATH_CHARS], member[STG_PATH_CHARS], section[STG_PATH_CHARS];
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    int presets = PstGetPresetCount(ctx), qualities = PstGetQualityCount(ctx);
    // The counts are cut to the limits that the exporting loops use, so the bundle announces no
    // member that is not written.
    if (presets > PST_PRESET_MAX)
        presets = PST_PRESET_MAX;
    if (qualities > 36)
        qualities = 36;
    if (!StgWriteNumber(lang, L"NumDeficonfiles", presets, bundle))
        return 0;
    for (int n = 0; n < presets; n++) {
        if (!StgBundleMemberPath(bundle, n, L"nsd", member))
            return 0;
        // Keys count from 1 but members from 0: Deficonfiles1 names the file whose last character
        // is "0". Only the file name follows %sysdir%, not the folder of this machine.
        swprintf(key, STG_PATH_CHARS, L"Deficonfiles%u", (unsigned)(n + 1));
        swprintf(value, STG_PATH_CHARS, L"%%sysdir%%%ls", PathFindFileName(member));
        if (!IniWriteString(lang, key, value, bundle))
            return 0;
    }
    wchar_t quality[STG_PATH_CHARS];
    wcscpy(quality, bundle);
    // Quality files use the counter after the bundle's. With N00000Z1.nsb the presets start at
    // N00000Z0.nsd and the quality sets at N0000100.nsq.
    StgNextBundleCounter(StgCounterOf(quality));
    if (!StgWriteNumber(lang, L"NumDefqualityfiles", qualities, bundle))
        return 0;
    for (int n = 0; n < qualities; n++) {
        if (!StgBundleMemberPath(quality, n, L"nsq", member))
            return 0;
        swprintf(key, STG_PATH_CHARS, L"Defqualityfiles%u", (unsigned)(n + 1));
        swprintf(value, STG_PATH_CHARS, L"%%sysdir%%%ls", PathFindFileName(member));
        if (!IniWriteString(lang, key, value, bundle))
            return 0;
    }
    if (!StgWriteFileHeader(bundle, NULL, ctx, lang, NULL, 0))
        return 0;
    // The transfer uses key as its working buffer, so the text from the loops above is lost here;
    // nothing below reads it.
    StgTransferItemRange(bundle, STG_RESTORE | STG_SAVE, ctx, lang, key, 10001, 10434);
    StgTransferItemRange(bundle, STG_RESTORE | STG_SAVE, ctx, lang, key, ITEM_wdmPrintPostTray1Name, 1543);
    if (!StgWriteNumber(lang, L"FreeSizeCount", STG_FREE_SIZE_SLOTS, bundle))
        return 0;
    // All ten sections are required: one that is missing or empty in the printer's INI makes the
    // whole export fail, and the stamp sections below are treated the same way.
    for (int n = 0; n < STG_FREE_SIZE_SLOTS; n++) {
        swprintf(section, STG_PATH_CHARS, L"FreeSize%d%ls", n, lang);
        if (!StgCopyWholeSection(ini, section, bundle, section, buffer))
            return 0;
    }
    int stamps = PstGetStampCount(ctx);
    if (!StgWriteNumber(lang, L"StampCount", stamps, bundle))
        return 0;
    for (int n = 0; n < stamps; n++) {
        PstStampSectionName(section, n, ctx);
        if (!StgCopyWholeSection(ini, section, bundle, section, buffer))
            return 0;
    }
    int cmm = StgColourMatchingCount(ctx), written = 0;
    for (int n = 0; n < cmm; n++) {
        wchar_t profile[STG_PATH_CHARS] = {}, mode[64] = {};
        if (!StgReadColourProfile(ctx, n, profile))
            break;
        swprintf(section, STG_PATH_CHARS, L"ColorMatching%d%ls", n, lang);
        IniReadString(section, L"ndmColorMatchingMode", L"", mode, 64, ini);
        // Only the file name of the profile is stored, because StgWriteBundleFileList puts a copy
        // of the profile into the bundle folder.
        if (!IniWriteString(section, L"ndmColorMatchingMode", mode, bundle) ||
            !IniWriteString(section, L"wdmColorProfilePath", PathFindFileName(profile), bundle))
            return 0;
        written++;
    }
    // The count written is that of the entries really copied: with a CmmCount of 3 and an unusable
    // second entry it is 1. Without colour entries the key is not written.
    if (cmm && !StgWriteNumber(SysGetPrinterName(ctx), L"CmmCount", written, bundle))
        return 0;
    return StgWriteScenarioKeys(bundle, ctx) &&
        IniWriteString(STG_SCENARIO, L"DefaultNstName", exported ? exported : L"", bundle);
}

// size counts characters, including the terminator. out is emptied first, and a 0 means that the
// key gave no text.
static int StgReadListKey(DriverContext *ctx, const wchar_t *key, wchar_t *out, uint32_t size)
{
    out[0] = 0;
    return IniReadString(SysGetPrinterName(ctx), key, L"", out, size - 1, PathGetPrinterIni(ctx)) > 0;
}

// Writes one file per preset. The settings move from the section named after the printer to the
// language section, so the file no longer depends on this printer's name.
int StgExportBundlePresets(const wchar_t *bundle, wchar_t *buffer, DriverContext *ctx)
{
    if (!bundle || !buffer || !ctx)
        return 0;
    wchar_t lang[32] = {};
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    int presets = PstGetPresetCount(ctx);
    for (int n = 0; n < presets && n < PST_PRESET_MAX; n++) {
        wchar_t key[PST_KEY_CHARS], path[STG_PATH_CHARS], member[STG_PATH_CHARS], text[1025];
        StgReadListKey(ctx, PstPresetKeyName(key, n, 0), path, STG_PATH_CHARS);
        if (!StgBundleMemberPath(bundle, n, L"nsd", member) ||
            !StgCopyWholeSection(path, SysGetPrinterName(ctx), member, lang, buffer))
            return 0;
        // Name and comment are kept in the printer's list, so they are added here. They are
        // written after the section copy, which lets them replace values of the same keys that
        // came with it.
        StgReadListKey(ctx, PstPresetKeyName(key, n, 1), text, 1025);
        IniWriteString(lang, L"setname", text, member);
        StgReadListKey(ctx, PstPresetKeyName(key, n, 2), text, 1025);
        IniWriteString(lang, L"setcomment", text, member);
        // These two sections are optional, so the results are ignored. StgCheckConditions and
        // StgIsFileEnabled read them when a file is judged for a printer.
        StgCopyWholeSection(path, L"condition", member, L"condition", buffer);
        StgCopyWholeSection(path, L"disable", member, L"disable", buffer);
        if (!StgWriteScenarioKeys(member, ctx))
            return 0;
    }
    return 1;
}

int StgExportBundleQualitySets(const wchar_t *bundle, wchar_t *buffer, DriverContext *ctx)
{
    if (!bundle || !buffer || !ctx)
        return 0;
    wchar_t lang[32] = {}, quality[STG_PATH_CHARS];
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    wcsncpy(quality, bundle, STG_PATH_CHARS - 1);
    quality[STG_PATH_CHARS - 1] = 0;
    // The same step as in StgWriteBundleSettings and StgWriteBundleFileList; without it the files
    // would not carry the names listed there.
    StgNextBundleCounter(StgCounterOf(quality));
    int count = PstGetQualityCount(ctx);
    for (int n = 0; n < count && n < 36; n++) {
        wchar_t key[PST_KEY_CHARS + 8], path[STG_PATH_CHARS], member[STG_PATH_CHARS], name[STG_PATH_CHARS];
        StgReadListKey(ctx, PstQualityKeyName(key, n), path, STG_PATH_CHARS);
        if (!StgBundleMemberPath(quality, n, L"nsq", member) ||
            !StgCopyWholeSection(path, SysGetPrinterName(ctx), member, lang, buffer))
            return 0;
        // Turns the key of the set's path into the key of its name, as StgQualityListKey does for
        // kind 1; the 8 extra characters of key are the room for it.
        wcscat(key, L"Name");
        StgReadListKey(ctx, key, name, STG_PATH_CHARS);
        if (!IniWriteString(lang, L"qualityname", name, member) || !StgWriteScenarioKeys(member, ctx))
            return 0;
    }
    return 1;
}

// Writes the list beside the exported file, under the same name with the extension "lst".
// StgDeleteBundle later finds the bundle through the DefaultNst entry, which is why the full path
// is stored.
int StgWriteBundleFileList(const wchar_t *bundle, const wchar_t *exported, DriverContext *ctx)
{
    if (!bundle || !exported || !ctx)
        return 0;
    wchar_t lst[STG_PATH_CHARS], member[STG_PATH_CHARS], key[32], quality[STG_PATH_CHARS];
    if (!PathReplaceExtension(lst, exported, L"lst", STG_PATH_CHARS))
        return 0;
    int ok = IniWriteString(STG_SCENARIO, L"NESTANOVXDriverFileList", L"1", lst) &&
        IniWriteString(STG_SCENARIO, L"DefaultNst", bundle, lst);
    // One number runs on through presets, quality sets and profiles: with 2 presets and 1 quality
    // set, the first profile is OtherFiles4.
    int file = 1;
    int presets = PstGetPresetCount(ctx);
    for (int n = 0; ok && n < presets && n < PST_PRESET_MAX; n++) {
        swprintf(key, 32, L"OtherFiles%d", file++);
        ok = StgBundleMemberPath(bundle, n, L"nsd", member) && IniWriteString(STG_SCENARIO, key, member, lst);
    }
    wcscpy(quality, bundle);
    StgNextBundleCounter(StgCounterOf(quality));
    int qualities = PstGetQualityCount(ctx);
    for (int n = 0; ok && n < qualities && n < 36; n++) {
        swprintf(key, 32, L"OtherFiles%d", file++);
        ok = StgBundleMemberPath(quality, n, L"nsq", member) && IniWriteString(STG_SCENARIO, key, member, lst);
    }
    // Colour profiles are copied into the bundle folder.
    wchar_t folder[STG_PATH_CHARS];
    // Cutting the path at the file name keeps the final backslash, so the target below is joined
    // without another one.
    wcscpy(folder, bundle);
    *PathFindFileName(folder) = 0;
    int cmm = StgColourMatchingCount(ctx);
    // Ends at the first unusable entry just as StgWriteBundleSettings does, so both handle the
    // same profiles.
    for (int n = 0; ok && n < cmm; n++) {
        wchar_t profile[STG_PATH_CHARS] = {}, target[STG_PATH_CHARS];
        if (!StgReadColourProfile(ctx, n, profile))
            break;
        swprintf(target, STG_PATH_CHARS, L"%ls%ls", folder, PathFindFileName(profile));
        FileCopyIfChanged(target, profile, 2);
        swprintf(key, 32, L"OtherFiles%d", file++);
        ok = IniWriteString(STG_SCENARIO, key, target, lst);
    }
    return ok && StgWriteScenarioKeys(lst, ctx);
}

// Runs the whole export; bundle is a path whose folder must already exist, as StgMakeBundlePath
// leaves it. Files written before a failing step are not removed here.
int StgExportBundle(const wchar_t *exported, const wchar_t *bundle, DriverContext *ctx)
{
    if (!exported || !bundle || !ctx)
        return 0;
    wchar_t *buffer = (wchar_t *)MemAllocZero(STG_SECTION_CHARS * sizeof(wchar_t));
    if (!buffer)
        return 0;
    int locks = SysIsModuleFeatureEnabled(ctx, 2, 0) && StgAnyLockBitSet(ctx);
    int ok = StgWriteScenarioKeys(exported, ctx) && StgWriteBundleSettings(bundle, buffer, exported, ctx) &&
        StgExportBundlePresets(bundle, buffer, ctx);
    // The hook is told only after the preset files are complete and before the quality sets are
    // begun; event 64 follows in the same way after the quality files.
    if (ok && locks)
        HookBroadcastEvent(ctx, STG_HOOK_BUNDLE_PRESETS, (void *)bundle);
    ok = ok && StgExportBundleQualitySets(bundle, buffer, ctx);
    if (ok && locks)
        HookBroadcastEvent(ctx, STG_HOOK_BUNDLE_QUALITY, (void *)bundle);
    ok = ok && StgWriteBundleFileList(bundle, exported, ctx);
    MemFree(buffer);
    return ok;
}

// ---- deleting a bundle ---------------------------------------------------------------------

// The folder of a bundle file, only when it is a folder of the data directory's bundle folder:
// a file list is outside input and may name any folder.
static int StgBundleFolderOf(const wchar_t *bundle, wchar_t *folder, DriverContext *ctx)
{
    wchar_t full[STG_PATH_CHARS] = {}, root[STG_PATH_CHARS] = {}, dir[STG_PATH_CHARS] = {};
    // The full path has "." and ".." resolved, so the comparison below sees the folder that is
    // really meant.
    if (!bundle || !bundle[0] || !GetFullPathNameW(bundle, STG_PATH_CHARS, full, NULL))
        return 0;
    wchar_t *name = PathFindFileName(full);
    if (!name || name == full)
        return 0;
    // Cuts at the separator, leaving the folder without a final backslash.
    name[-1] = 0; // the folder
    if (!PathGetSharedDataDir(dir, STG_PATH_CHARS, ctx))
        return 0;
    // The final backslash belongs to the comparison: without it a neighbour such as "novx2" would
    // match too. It also rules out the bundle folder itself, whose path is one character shorter.
    swprintf(root, STG_PATH_CHARS, L"%ls\\%ls\\", dir, STG_BUNDLE_FOLDER);
    wchar_t canonical[STG_PATH_CHARS] = {};
    if (!GetFullPathNameW(root, STG_PATH_CHARS, canonical, NULL))
        return 0;
    size_t n = wcslen(canonical);
    // One level below the bundle folder, no further separator, and not a link.
    if (_wcsnicmp(full, canonical, n) != 0 || !full[n] || wcschr(full + n, L'\\') || wcschr(full + n, L'/'))
        return 0;
    if (FileIsLinkEntry(full))
        return 0;
    wcscpy(folder, full);
    return 1;
}

// path names a file in the folder, not the folder. The answer is 1 only when at least one file was
// deleted and the folder itself is gone.
int StgRemoveFileFolder(const wchar_t *path, DriverContext *ctx)
{
    wchar_t folder[STG_PATH_CHARS], pattern[STG_PATH_CHARS], file[STG_PATH_CHARS];
    if (!StgBundleFolderOf(path, folder, ctx))
        return 0;
    swprintf(pattern, STG_PATH_CHARS, L"%ls\\*", folder);
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(pattern, &found);
    int deleted = 0;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            // Subfolders and links are left alone, including "." and "..". If a real one exists,
            // RemoveDirectoryW fails because the folder is not empty.
            if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
                continue;
            swprintf(file, STG_PATH_CHARS, L"%ls\\%ls", folder, found.cFileName);
            // With three NULLs the call makes Windows flush what it has cached of this INI file,
            // before the file is deleted.
            WritePrivateProfileStringW(NULL, NULL, NULL, file);
            if (DeleteFileW(file))
                deleted = 1;
        } while (FindNextFileW(h, &found));
        // The search handle has to be closed first, since an open one keeps the folder from being
        // removed.
        FindClose(h);
    }
    return deleted && RemoveDirectoryW(folder) ? 1 : 0;
}

int StgDeleteBundle(const wchar_t *exported, DriverContext *ctx)
{
    if (!exported || !ctx)
        return 0;
    wchar_t lst[STG_PATH_CHARS], bundle[STG_PATH_CHARS] = {};
    // An export without a file list has no bundle to delete, which counts as success.
    if (!PathReplaceExtension(lst, exported, L"lst", STG_PATH_CHARS) || !FileExists(lst))
        return 1;
    IniReadString(STG_SCENARIO, L"DefaultNst", L"", bundle, STG_PATH_CHARS - 1, lst);
    // The result is not used: the list is deleted even when its folder was refused or could not be
    // removed.
    if (bundle[0])
        StgRemoveFileFolder(bundle, ctx);
    WritePrivateProfileStringW(NULL, NULL, NULL, lst);
    FileDelete(lst);
    return 1;
}

// Copies this single value and answers 1 in every case; the first argument is ignored.
int StgCopyPrinterInformation(const wchar_t *, const wchar_t *target, const wchar_t *source)
{
    wchar_t value[STG_PATH_CHARS] = {};
    IniReadString(L"PrinterInformation", L"NESTAINFO", L"", value, 260, source);
    IniWriteString(L"PrinterInformation", L"NESTAINFO", value, target);
    return 1;
}
