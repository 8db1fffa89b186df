// Default preset and quality files: copied into place from the driver directory, their stored
// copies kept current, registered in the printer's lists, and merged into an existing preset
// list once after an installation.
#include "inst.h"
#include "stg.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "rule.h"
#include "pst.h"
#include "dm.h"
#include "file.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "sys.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include "ui_message.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Puts a driver's default preset and quality files in place and keeps the printer's lists in step
// with them. InstInstallDefaultFiles finds the driver INI and the restore file it names, then both
// kinds of file go through InstInstallDefaults, where the flag bits choose between registering,
// copying, installing and deleting. InstRefreshPresets decides whether an existing list is to be
// renewed and calls InstMergeInstallPresets, which reads the list into memory, clears it, puts
// back the entries that still fit and adds new defaults through the same installer. Entries added
// by the installer name the stored copies, not the driver's files.
#define INST_PATH_CHARS 261
#define INST_TEXT_CHARS 513
#define INST_NO_VALUE 65535
#define INST_MSG_MERGE_PRESETS 10017

int InstReadFileKey(const wchar_t *file, const wchar_t *section, const wchar_t *key, wchar_t *buffer)
{
    if (!buffer)
        return 0;
    // The buffer is emptied before the other arguments are tested, so a caller can look at its
    // first character whatever the answer. It must hold 260 characters.
    buffer[0] = 0;
    if (!file || !section || !key)
        return 0;
    return (int)IniReadString(section, key, L"", buffer, 260, file);
}

int InstReadPresetTitle(const wchar_t *file, const wchar_t *section, wchar_t *name, wchar_t *comment)
{
    InstReadFileKey(file, section, L"setname", name);
    InstReadFileKey(file, section, L"setcomment", comment);
    if (!name[0]) {
        wcscpy(name, L"NoName");
        comment[0] = 0;
    }
    return 1;
}

int InstFindPresetInList(const wchar_t *file, int count, const wchar_t *const *oldList, int *index)
{
    if (!file || !oldList)
        return 0;
    const wchar_t *name = PathFindFileName(file);
    for (int i = 0; i < count; i++) {
        // Only the first eight characters of the file names count, without regard to case:
        // preset01_v2 matches PRESET01.nsr. In a shorter name the extension falls within those
        // eight and has to match too.
        if (oldList[i] && _wcsnicmp(name, PathFindFileName(oldList[i]), 8) == 0) {
            if (index)
                *index = i;
            return 1;
        }
    }
    return 0;
}

// The stored copy of a default file: its name with the stored-settings extension in the data
// folder (per user on a terminal server).
static int InstStoredCopy(const wchar_t *file, wchar_t *stored, DriverContext *ctx)
{
    return PathBuildStoredSettingsPath(stored, file, INST_PATH_CHARS, ctx);
}

// The file's header matches this model and the printer's display language exactly.
static int InstHeaderMatches(const wchar_t *file, DriverContext *ctx)
{
    const wchar_t *section = SysGetPrinterName(ctx);
    return IniReadInt(section, L"NstVersion", INST_NO_VALUE, file) == (int)ctx->model->slot[MI_SETTINGS_VERSION] &&
        IniReadInt(section, L"NstMachine", INST_NO_VALUE, file) == (int)ctx->model->slot[MI_MACHINE_ID] &&
        IniReadInt(section, L"NstLanguage", INST_NO_VALUE, file) == (int)ItmGetRaw(ctx, ITEM_ndmLanguageID);
}

// Installs default files of one kind; presets when quality is 0.
static int InstInstallDefaults(const wchar_t *restore, const wchar_t *section, uint32_t flags, DriverContext *ctx,
                               int oldCount, const wchar_t *const *oldList, int quality)
{
    if (!ctx || !ctx->work || !restore || !section)
        return 0;
    uint32_t copyFlags = quality ? STG_QUALITY : 0;
    // Clearing comes before the count is taken, because counting goes on from what is left. Flag
    // 0x80, or 0x100 together with 0x40, keeps the present presets: the merge's 0xC1 (0x80, 0x40
    // and 0x1) therefore adds to the list it has just rebuilt.
    if (flags & 0x1) {
        if (quality)
            StgResetQualityCount(ctx);
        else if (!(flags & 0x80) && !((flags & 0x100) && (flags & 0x40)))
            (void)SYS_UPCALL(ucfPresetClearList, 0, ctx);
    }
    int c = PstGetPresetCount(ctx);
    int n = IniReadInt(section, quality ? L"NumDefqualityfiles" : L"NumDeficonfiles", INST_NO_VALUE, restore);
    if (n == INST_NO_VALUE || n <= 0)
        return 1;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    if (!PathHasDriveLetter(ini))
        return 0;
    int ok = 1;
    for (int i = 1; i <= n && i <= INST_DEFAULT_FILES_MAX; i++) {
        wchar_t key[40], d[INST_PATH_CHARS] = {}, s[INST_PATH_CHARS] = {};
        swprintf(key, 40, quality ? L"Defqualityfiles%u" : L"Deficonfiles%u", (unsigned)i);
        // d becomes the full path of the driver's file and s that of its stored copy. An entry
        // that cannot be read or expanded is skipped and the rest go on.
        if (!IniReadString(section, key, L"", d, INST_PATH_CHARS - 1, restore) || !d[0] ||
            !StgExpandInstallPath(d, INST_PATH_CHARS, ctx) || !InstStoredCopy(d, s, ctx))
            continue;
        if (flags & 0x1) {
            if (quality) {
                wchar_t name[INST_PATH_CHARS];
                InstReadFileKey(d, section, L"qualityname", name);
                StgAppendQualityEntry(ctx, s, name[0] ? name : L"NoName");
            } else {
                wchar_t name[INST_PATH_CHARS], comment[INST_PATH_CHARS];
                InstReadPresetTitle(d, section, name, comment);
                // next is only a candidate; c moves on after an append. A full list leaves the
                // whole loop, so the later files are not copied or installed either.
                int next = c + 1;
                if (flags & 0x40) {
                    if (StgIsFileEnabled(d, ctx) && StgCheckConditions(d, ctx) && StgTintBlockAllows(d, ctx)) {
                        // Installer mode adds each fitting preset. Otherwise 0x80 is needed, the
                        // file must not match the old list, and the first default is left out.
                        // With neither 0x100 nor 0x80 nothing is added here.
                        if (flags & 0x100) {
                            if (next > PST_PRESET_MAX)
                                break;
                            (void)SYS_UPCALL(ucfPresetAppend, 0, ctx, s, name, comment);
                            c = next;
                        } else if (!InstFindPresetInList(d, oldCount, oldList, NULL) && i != 1 && (flags & 0x80)) {
                            if (next > PST_PRESET_MAX)
                                break;
                            (void)SYS_UPCALL(ucfPresetAppend, 0, ctx, s, name, comment);
                            if (!InstHeaderMatches(s, ctx))
                                StgCopySettingsFile(s, d, copyFlags, ctx);
                            c = next;
                        }
                    }
                } else if (StgIsFileEnabled(d, ctx)) {
                    if (next > PST_PRESET_MAX)
                        break;
                    (void)SYS_UPCALL(ucfPresetAppend, 0, ctx, s, name, comment);
                    c = next;
                }
            }
            // This copy belongs to registering: 0x10 without 0x1 has no effect.
            if (flags & 0x10)
                StgCopySettingsFile(s, d, copyFlags, ctx);
        }
        // Refreshes the driver's file first, with one more try in installer mode, and then looks
        // at the stored copy. An absent copy is created only in installer mode, and an existing
        // one is overwritten unless 0x1000 is set. The lazy check's call arrives as 0x1002, so it
        // renews the driver's files and leaves both stored copies and lists alone.
        if (flags & 0x2) {
            const wchar_t *name = PathFindFileName(d);
            if (!FileInstallFromDriverDir(d, name, 2, ctx) && (flags & 0x100))
                FileInstallFromDriverDir(d, name, 2, ctx);
            if (!FileExists(s)) {
                if (flags & 0x100) {
                    FileInstallFromDriverDir(s, name, 1, ctx);
                    if (!StgFileHasVersion(s, ctx))
                        StgCopySettingsFile(s, d, copyFlags, ctx);
                }
            } else if (!(flags & 0x1000)) {
                StgCopySettingsFile(s, d, copyFlags, ctx);
            }
        }
        // Comes last, so that a copy made above in the same pass is removed as well.
        if (flags & 0x20)
            FileDelete(s);
    }
    if ((flags & 0x100) && ok)
        IniWriteString(section, quality ? L"DrvInstQualityDone" : L"DrvInstPresetDone", L"1", restore);
    return ok;
}

int InstInstallDefaultPresets(const wchar_t *restore, const wchar_t *section, uint32_t flags, DriverContext *ctx,
                              int oldCount, const wchar_t *const *oldList)
{
    return InstInstallDefaults(restore, section, flags, ctx, oldCount, oldList, 0);
}

int InstInstallDefaultQualitySets(const wchar_t *restore, const wchar_t *section, uint32_t flags, DriverContext *ctx)
{
    return InstInstallDefaults(restore, section, flags, ctx, 0, NULL, 1);
}

int InstInstallListedFiles(const wchar_t *ini, const wchar_t *section, DriverContext *ctx)
{
    if (!ini || !section || !ctx)
        return 1;
    int n = IniReadInt(section, L"NumInstallfiles", INST_NO_VALUE, ini);
    if (n == INST_NO_VALUE || n <= 0)
        return 1;
    for (int i = 1; i <= n && i <= INST_DEFAULT_FILES_MAX; i++) {
        wchar_t key[40], path[INST_PATH_CHARS] = {};
        swprintf(key, 40, L"Installfiles%u", (unsigned)i);
        if (!IniReadString(section, key, L"", path, INST_PATH_CHARS - 1, ini) || !path[0])
            continue;
        // The name is taken before expansion can change the path: it names the source in the
        // driver directory, while the expanded path is the target.
        wchar_t name[INST_PATH_CHARS];
        wcscpy(name, PathFindFileName(path));
        if (!StgExpandPath(path, INST_PATH_CHARS, ctx))
            continue;
        FileInstallFromDriverDirEx(path, name, 2, ctx, 0);
    }
    return 1;
}

// A name of the driver INI resolved the way the set-up uses driver files: an absolute path is
// refreshed from the driver directory, a name is the driver directory's file.
static int InstResolveDriverFile(wchar_t *path, DriverContext *ctx)
{
    if (!path[0])
        return 0;
    // A path with a drive letter is kept even when its refresh fails, so the answer 1 means that
    // there is a name to use, not that the file exists.
    if (path[1] == L':') {
        FileInstallFromDriverDir(path, PathFindFileName(path), 2, ctx);
        return 1;
    }
    wchar_t name[INST_PATH_CHARS];
    wcscpy(name, path);
    if (SysIsNt5OrLater()) {
        // Emptied so that a failed build leaves no old name behind and the final test answers 0.
        // On older systems the file is first put into the system directory and used from there.
        path[0] = 0;
        PathBuildDriverFileOf(path, INST_PATH_CHARS, name, ctx->printer);
    } else {
        FileInstallToSystemDir(name, name, 2, ctx);
        path[0] = 0;
        PathBuildSystemFile(path, INST_PATH_CHARS, name);
    }
    return path[0] != 0;
}

int InstInstallDefaultFiles(DriverContext *ctx, uint32_t flags)
{
    if (!ctx || !ctx->work || !ctx->model)
        return 0;
    StgSpreadDefaultFileSections(ctx);
    wchar_t ini[INST_PATH_CHARS] = {}, lang[32] = {}, restore[INST_PATH_CHARS] = {};
    const wchar_t *name = (const wchar_t *)ctx->model->slot[MI_DRIVER_INI];
    if (name)
        wcsncpy(ini, name, INST_PATH_CHARS - 1);
    if (!InstResolveDriverFile(ini, ctx))
        return 1;
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    InstInstallListedFiles(ini, lang, ctx);
    if (IniReadString(lang, L"DefaultNst", L"", restore, INST_PATH_CHARS - 1, ini) && InstResolveDriverFile(restore, ctx)) {
        InstInstallDefaultPresets(restore, lang, flags | 0x2, ctx, 0, NULL);
        InstInstallDefaultQualitySets(restore, lang, flags | 0x2, ctx);
    }
    return 1;
}

int InstIsPresetUsable(const wchar_t *file, DriverContext *ctx)
{
    if (!file || !ctx || !ctx->settings)
        return 0;
    uint32_t size = DmGetSettingsBlockSize();
    SettingsBlock *kept = (SettingsBlock *)MemAllocZero(size);
    if (!kept)
        return 0;
    // Loading overwrites the context's settings, so the whole block is set aside and put back
    // before the answer is given; a return between the two would leave the context with the tested
    // preset's settings.
    memcpy(kept, ctx->settings, size);
    StgLoadSettings(ctx->printer, file, STG_QUIET | STG_PRESET, ctx);
    // A file that does not fit now (another version, model or language, or refused by the
    // locks) is kept: it is the user's. One that loads stays while the preset-number
    // control's result rule, on its settings, raises no alert.
    int usable = 1;
    if ((SysGetSettingsStatus(ctx) & 1) == 0) {
        const ItemControlRow *row = ItmFindItemControl(ITEM_ndmPresetNo);
        const ItemNode *node = row ? RuleFindNodeForItem(row->item, ctx) : NULL;
        usable = !node || (int32_t)RuleGetResultValue(node, ctx) <= 0;
    }
    memcpy(ctx->settings, kept, size);
    MemFree(kept);
    return usable;
}

// One entry of the stored list, held in memory while that list is cleared and rewritten; marked
// means that it is not put back.
struct InstListedPreset {
    wchar_t path[INST_PATH_CHARS];
    wchar_t name[INST_TEXT_CHARS];
    wchar_t comment[INST_TEXT_CHARS];
    int marked;
};

int InstMergeInstallPresets(DriverContext *ctx, int ask)
{
    if (!ctx || !ctx->work)
        return 0;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *section = IniGetPrinterSection(ctx);
    int count = PstGetPresetCount(ctx);
    if (count > PST_PRESET_MAX)
        count = PST_PRESET_MAX;
    wchar_t restore[INST_PATH_CHARS] = {}, lang[32] = {};
    if (!IniReadString(section, L"DefaultNst", L"", restore, INST_PATH_CHARS - 1, ini) || !restore[0])
        return 0;
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    int d = IniReadInt(lang, L"NumDeficonfiles", INST_NO_VALUE, restore);
    if (d == INST_NO_VALUE || d < 0)
        return 0;
    // The count is outside input: never more entries than the installation reads.
    if (d > INST_DEFAULT_FILES_MAX)
        d = INST_DEFAULT_FILES_MAX;
    InstListedPreset *list = (InstListedPreset *)MemAllocZero(sizeof(InstListedPreset) * (count ? count : 1));
    // At the limit of 65534 entries this asks for 65534 x 522 = 34,208,748 bytes. At least one
    // element is requested, so null means a failed allocation, not an empty list.
    wchar_t (*defaults)[INST_PATH_CHARS] = (wchar_t (*)[INST_PATH_CHARS])MemAllocZero(sizeof(wchar_t) * INST_PATH_CHARS * (d ? d : 1));
    const wchar_t **oldList = (const wchar_t **)MemAllocZero(sizeof(wchar_t *) * (count ? count : 1));
    int result = 0;
    if (!list || !defaults || !oldList)
        goto done;
    for (int i = 0; i < count; i++) {
        wchar_t key[PST_KEY_CHARS];
        IniReadString(section, PstPresetKeyName(key, i, 0), L"", list[i].path, INST_PATH_CHARS - 1, ini);
        IniReadString(section, PstPresetKeyName(key, i, 1), L"", list[i].name, INST_TEXT_CHARS - 1, ini);
        IniReadString(section, PstPresetKeyName(key, i, 2), L"", list[i].comment, INST_TEXT_CHARS - 1, ini);
        oldList[i] = list[i].path;
    }
    for (int i = 1; i <= d; i++) {
        wchar_t key[40];
        swprintf(key, 40, L"Deficonfiles%u", (unsigned)i);
        // A restore file whose listed defaults cannot all be read is not merged at all.
        if (!IniReadString(lang, key, L"", defaults[i - 1], INST_PATH_CHARS - 1, restore) ||
            !StgExpandInstallPath(defaults[i - 1], INST_PATH_CHARS, ctx))
            goto done;
    }
    {
        // The inner block is needed because C++ does not allow goto done to jump past an
        // initialised variable of the same scope.
        int marked = 0;
        for (int i = 0; i < count; i++) {
            uint32_t extLength = 0;
            const wchar_t *ext = PathFindExtension(list[i].path, &extLength);
            if (!list[i].path[0] || !extLength)
                continue;
            // A .nsr entry is dropped only when its file name is that of a listed default and its
            // conditions no longer hold. Files with other extensions are loaded on trial by
            // InstIsPresetUsable.
            if (_wcsicmp(ext, L".nsr") == 0) {
                for (int k = 0; k < d; k++) {
                    if (_wcsicmp(PathFindFileName(defaults[k]), PathFindFileName(list[i].path)) == 0 &&
                        (!StgCheckConditions(list[i].path, ctx) || !StgTintBlockAllows(list[i].path, ctx)))
                        list[i].marked = 1;
                }
            } else if (!InstIsPresetUsable(list[i].path, ctx)) {
                list[i].marked = 1;
            }
            marked += list[i].marked;
        }
        // Asked before the list is cleared, so a cancel leaves it as it was.
        if (marked && ask && UiWarnOkCancel(ctx, NULL, INST_MSG_MERGE_PRESETS) == IDCANCEL)
            goto done;
        (void)SYS_UPCALL(ucfPresetClearList, 0, ctx);
        for (int i = 0; i < count; i++)
            if (!list[i].marked)
                (void)SYS_UPCALL(ucfPresetAppend, 0, ctx, list[i].path, list[i].name, list[i].comment);
        // oldList still holds the dropped entries, so a default just removed is not added again.
        // Example: the list is A and B with B marked, the defaults are D, B and C. A is put back,
        // D is skipped as the first default, B is found in the old list, and C is added if it
        // fits, giving A and C.
        result = InstInstallDefaultPresets(restore, lang, 0xC1, ctx, count, oldList);
    }
done:
    MemFree(list);
    MemFree(defaults);
    MemFree(oldList);
    return result;
}

// ---- the refresh of the preset list after an installation ----------------------------------

#define INST_MSG_PRESETS_REFRESHED 7004
#define INST_SWITCH_PRESET_REFRESH 1
#define INST_DIALOG_MODAL 4
#define INST_PAGE_OPTIONS 1011

static int InstReadPrinterIniInt(DriverContext *ctx, const wchar_t *key)
{
    const wchar_t *ini = PathGetPrinterIni(ctx);
    return ini && ini[0] ? IniReadInt(SysGetPrinterName(ctx), key, 0, ini) : 0;
}

int InstRefreshPresets(DriverContext *ctx, int kind)
{
    if (!ctx || !ctx->work || !ctx->settings || !SYS_UPCALL(capIsFeatureSwitchOn, 0, INST_SWITCH_PRESET_REFRESH))
        return 1;
    int packDone = InstReadPrinterIniInt(ctx, L"PackInstallDone");
    if (kind == INST_REFRESH_DEVICE_SHEET && packDone == 1)
        return 1;
    // The applied case merges without a dialog and, unlike the two sheet cases, also on a terminal
    // server.
    if (kind == INST_REFRESH_DOCUMENT_SHEET && (ItmGetRaw(ctx, ITEM_envBidiSupport) == 1 || packDone == 1))
        kind = INST_REFRESH_APPLIED;
    if (InstReadPrinterIniInt(ctx, L"PresetRefresh") != 0)
        return 1;
    int terminalServer = SysDetectTerminalServer(ctx->printer);
    if (kind == INST_REFRESH_DOCUMENT_SHEET) {
        // Without the dialog framework (builds without a user interface) nothing can be asked.
        if (terminalServer || !HookHasDialogLauncher())
            return 1;
        // The installed options decide which presets fit: the user checks them first, and
        // only an OK lets the refresh go on (a Cancel leaves it for the next sheet).
        UiMessageBoxEx(ctx, NULL, INST_MSG_PRESETS_REFRESHED, MB_ICONINFORMATION, MB_OK);
        // Raised only while the dialog is open, and cleared before the answer is tested so that a
        // cancel does not leave it set.
        ctx->work->presetRefreshDialog = 1;
        intptr_t answer = HookOpenDialog(ctx, INST_DIALOG_MODAL, INST_PAGE_OPTIONS, NULL);
        ctx->work->presetRefreshDialog = 0;
        if (answer != IDOK)
            return 1;
        StgWritePrinterDataItems(ctx->printer, ctx, 2, 0);
    } else if (kind == INST_REFRESH_DEVICE_SHEET) {
        if (terminalServer)
            return 1;
        UiMessageBoxEx(ctx, NULL, INST_MSG_PRESETS_REFRESHED, MB_ICONINFORMATION, MB_OK);
    } else if (kind != INST_REFRESH_APPLIED) {
        return 1;
    }
    // The merge's answer is not used: the printer is marked even when there was nothing to merge,
    // so the next sheet does not start over.
    InstMergeInstallPresets(ctx, 0);
    const wchar_t *ini = PathGetPrinterIni(ctx);
    if (ini && ini[0])
        IniWriteString(SysGetPrinterName(ctx), L"PresetRefresh", L"1", ini);
    // The same mark goes into printer data, while the test at the top of this function reads the
    // INI one.
    DWORD done = 1;
    RegSetPrinterDataBinary(ctx->printer, &done, sizeof done, L"PresetRefresh");
    return 1;
}
