// The user's own copy of a printer's settings on a terminal server: preset and quality files
// copied into the user's data folder, paths corrected once, settings moved from the LocalLow
// folder once, and the terminal-server batch installation repeated per user.
#include "inst.h"
#include "ctx.h"
#include "file.h"
#include "ini.h"
#include "itm_tables.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "res.h"
#include "stg.h"
#include "sys.h"
#include <wchar.h>

// Gives each user a private copy of a printer's settings, kept in a per-user INI and data folder
// beside the shared ones. The list routines share one scheme: a count key, numbered path keys and
// name keys in the printer's section, with the sections of each listed file copied into a file of
// the same name in the new folder. InstGetTsCorrectionState tells a caller whether
// InstCorrectTsUserIni still has work. The one-time jobs leave a marker key in the per-user INI
// once they have run. Preset file copying and the per-user reinstallation run under the install
// mutex.
#define INST_SECTION_CHARS 61440
#define INST_KEY_CHARS 64

// A whole section copied from one INI into another (nothing when it is empty, absent or does
// not fit the buffer).
int InstCopyIniSection(const wchar_t *fromFile, const wchar_t *fromSection, const wchar_t *toFile,
                       const wchar_t *toSection, uint32_t chars)
{
    if (!fromFile || !toFile || !fromSection || !toSection || !chars)
        return 0;
    // The buffer is counted in characters, so the 61440 of INST_SECTION_CHARS takes 122880 bytes
    // on the heap, too much to put on the stack in nested calls.
    wchar_t *text = (wchar_t *)MemAllocZero((size_t)chars * sizeof(wchar_t));
    wchar_t *a = (wchar_t *)MemAllocZero(2 * CTX_PATH_CHARS * sizeof(wchar_t));
    if (!text || !a) {
        MemFree(text);
        MemFree(a);
        return 0;
    }
    // One allocation holds both section names. They are copied because IniEscapeSectionName
    // changes its argument in place and the caller's strings are const; the zeroed memory supplies
    // the terminator after CTX_PATH_CHARS - 1 characters.
    wchar_t *b = a + CTX_PATH_CHARS;
    wcsncpy(a, fromSection, CTX_PATH_CHARS - 1);
    wcsncpy(b, toSection, CTX_PATH_CHARS - 1);
    IniEscapeSectionName(a);
    IniEscapeSectionName(b);
    DWORD n = IniReadSection(a, text, chars, fromFile);
    // A count of chars - 2 or more is taken as a cut-off read. With 61440 characters a result of
    // 61437 is still written and 61438 is refused, so a partial section does not reach the target.
    int ok = n > 0 && n < chars - 2 && IniWriteSection(b, text, toFile);
    MemFree(text);
    MemFree(a);
    return ok;
}

static const wchar_t *InstProfileText(int slot)
{
    // The text comes from the template context's model, not from an open printer context. An unset
    // slot gives an empty string, which InstJoin then refuses as a name.
    const wchar_t *v = (const wchar_t *)ItmGetTemplateContext()->model->slot[slot];
    return v ? v : L"";
}

// The folder of a path, without its last backslash (buffer of PATH_CHARS).
static int InstFolderOf(const wchar_t *path, wchar_t *folder)
{
    const wchar_t *slash = wcsrchr(path, L'\\');
    // For "C:\data\a.nsd" the last backslash is at index 7, so the folder is "C:\data". A path
    // with no backslash, or with its only one at the start, gives 0 and fails.
    size_t n = slash ? (size_t)(slash - path) : 0;
    if (!n || n >= PATH_CHARS)
        return 0;
    wmemcpy(folder, path, n);
    folder[n] = 0;
    return 1;
}

static int InstJoin(wchar_t *out, const wchar_t *dir, const wchar_t *name)
{
    // The output is emptied before dir is read, so out and dir must be different buffers. A failed
    // join leaves out empty rather than half built.
    out[0] = 0;
    if (!dir[0] || !name || !name[0] || wcslen(dir) >= PATH_CHARS)
        return 0;
    wcscpy(out, dir);
    if (!PathAppend(out, PATH_CHARS, name)) {
        out[0] = 0;
        return 0;
    }
    return 1;
}

static void InstListKey(wchar_t *key, const wchar_t *list, int n, const wchar_t *suffix)
{
    // List "PresetList", number 3 and suffix "Name" give "PresetList3Name"; an empty suffix gives
    // the key that holds the path. The key buffer must have INST_KEY_CHARS characters.
    swprintf(key, INST_KEY_CHARS, L"%ls%d%ls", list, n, suffix);
}

int InstWriteUserFolderKeys(HANDLE printer)
{
    wchar_t user[PATH_CHARS] = {}, name[CTX_PATH_CHARS], dir[PATH_CHARS] = {}, value[PATH_CHARS];
    if (!PathGetPrinterIniFor(user, 1, printer) || !user[0] || !InstGetPrinterName(printer, NULL, name) ||
        !PathGetUserDataDirOf(dir, PATH_CHARS, printer))
        return 0;
    int ok = InstJoin(value, dir, L"NMP") && IniWriteString(name, L"DrvDefJobMergePath", value, user);
    // The result of the first write is tested last, so the preview path is still written when the
    // merge path failed. The function returns 1 only when both keys were stored.
    ok = InstJoin(value, dir, L"PREVIEW") && IniWriteString(name, L"DrvDefPreviewPath", value, user) && ok;
    return ok;
}

int InstCopyPresetFilesPerUser(HANDLE printer)
{
    wchar_t *buf = (wchar_t *)MemAllocZero(6 * PATH_CHARS * sizeof(wchar_t));
    if (!buf)
        return 0;
    // Six path buffers are cut from one zeroed allocation, so a single MemFree releases them all.
    // The factor in the allocation has to grow with any buffer added here.
    wchar_t *user = buf, *shared = buf + PATH_CHARS, *dir = buf + 2 * PATH_CHARS, *value = buf + 3 * PATH_CHARS;
    wchar_t *source = buf + 4 * PATH_CHARS, *dest = buf + 5 * PATH_CHARS;
    wchar_t name[CTX_PATH_CHARS];
    int ok = PathGetPrinterIniFor(user, 1, printer) && PathGetPrinterIniFor(shared, 0, printer) &&
             PathGetUserDataDirOf(dir, PATH_CHARS, printer) && InstGetPrinterName(printer, NULL, name);
    if (ok) {
        if (SysIsNt5OrLater())
            FileCreateDir(dir);
        // Nothing is copied unserialised: without the install mutex the call fails.
        ok = SysLockInstallMutex(NULL);
    }
    if (ok) {
        struct { const wchar_t *count; const wchar_t *list; const wchar_t *extension; } kinds[] = {
            {L"Count", L"PresetList", L"nsd"}, {L"QualityCount", L"QualityList", L"nsq"}};
        for (auto &k : kinds) {
            int count = IniReadInt(name, k.count, 0, shared);
            // The count comes from a file, so the loop is also bounded by four times
            // PST_PRESET_MAX, whatever number the INI holds.
            for (int n = 0; n < count && n < PST_PRESET_MAX * 4; n++) {
                wchar_t key[INST_KEY_CHARS];
                InstListKey(key, k.list, n, L"");
                // The buffer is reused for each entry and is emptied first, so that a path from
                // the previous round cannot be taken for this one.
                value[0] = 0;
                IniReadString(name, key, L"", value, PATH_CHARS, shared);
                // The list names a settings file, but the file copied is its neighbour with the
                // extension nsd or nsq. An entry "D:\p\A.ini" leads to "D:\p\A.nsd" and to "A.nsd"
                // in the user's folder. The copy's result is not looked at, so one missing file
                // neither stops the loop nor changes the return value.
                if (value[0] && PathReplaceExtension(source, value, k.extension, PATH_CHARS) &&
                    InstJoin(dest, dir, PathFindFileName(source)))
                    FileCopyIfChanged(dest, source, 2);
            }
        }
        SysUnlockInstallMutex(NULL);
    }
    MemFree(buf);
    return ok;
}

int InstGetTsCorrectionState(HANDLE printer, PRINTER_INFO_2W *info)
{
    // The states are 0 for nothing to do, 1 when the paths or the name cannot be found, 2 for a
    // per-user INI that has a preset count but no marker, and 3 when the INI or its count is
    // missing.
    if (!info)
        return 0;
    wchar_t user[PATH_CHARS] = {}, name[CTX_PATH_CHARS], value[PATH_CHARS] = {};
    if (!PathGetPrinterIniForInfo(user, 1, printer, info) || !user[0] || !InstGetPrinterName(printer, info, name))
        return 1;
    if (!FileExists(user))
        return 3;
    IniReadString(name, L"TSIniCorrectDone", L"", value, PATH_CHARS, user);
    if (value[0])
        return 0;
    // Count is read as text so that a stored "0" differs from an absent key: "0" gives state 2, an
    // absent key gives 3.
    IniReadString(name, L"Count", L"", value, PATH_CHARS, user);
    return value[0] ? 2 : 3;
}

// One list of the per-user INI moved out of the shared folder: 0 done, 3 an entry is unusable.
static int InstCorrectList(const wchar_t *user, const wchar_t *name, const wchar_t *sharedDir, const wchar_t *userDir,
                           const wchar_t *countKey, const wchar_t *list, int presets, wchar_t *value, wchar_t *folder,
                           wchar_t *target)
{
    int count = IniReadInt(name, countKey, 0, user);
    for (int n = 0; n < count && n < PST_PRESET_MAX * 4; n++) {
        wchar_t key[INST_KEY_CHARS];
        InstListKey(key, list, n, L"");
        value[0] = 0;
        IniReadString(name, key, L"", value, PATH_CHARS, user);
        // An entry must hold a full path. The first one that does not ends the pass with 3, and
        // entries already rewritten stay as they are.
        if (!value[0] || !wcschr(value, L'\\'))
            return 3;
        // Only entries that still point straight into the shared folder are moved. One already in
        // another folder keeps its path, so after an interrupted pass a rerun leaves alone the
        // entries that were redirected before.
        if (InstFolderOf(value, folder) && _wcsicmp(folder, sharedDir) == 0 &&
            InstJoin(target, userDir, PathFindFileName(value))) {
            // The key is redirected first, then the sections are copied from the old path, which
            // is still in value. The read of the name key below overwrites value, so the copies
            // must come before it.
            IniWriteString(name, key, target, user);
            InstCopyIniSection(value, name, target, name, INST_SECTION_CHARS);
            if (presets) {
                InstCopyIniSection(value, L"condition", target, L"condition", INST_SECTION_CHARS);
                InstCopyIniSection(value, L"disable", target, L"disable", INST_SECTION_CHARS);
            }
        }
        InstListKey(key, list, n, L"Name");
        value[0] = 0;
        IniReadString(name, key, L"", value, PATH_CHARS, user);
        // An entry without a name counts as unusable even though its path has been corrected by
        // now. The caller then leaves the marker unset.
        if (!value[0])
            return 3;
    }
    return 0;
}

int InstCorrectTsUserIni(HANDLE printer, PRINTER_INFO_2W *info)
{
    wchar_t *buf = (wchar_t *)MemAllocZero(7 * PATH_CHARS * sizeof(wchar_t));
    if (!buf)
        return 1;
    wchar_t *user = buf, *shared = buf + PATH_CHARS, *sharedDir = buf + 2 * PATH_CHARS, *userDir = buf + 3 * PATH_CHARS;
    wchar_t *value = buf + 4 * PATH_CHARS, *folder = buf + 5 * PATH_CHARS, *target = buf + 6 * PATH_CHARS;
    wchar_t name[CTX_PATH_CHARS];
    // State 1 stands until the paths, folders and name are all known, so a failure there is told
    // apart from 3, an unusable list or a failed write.
    int state = 1;
    if (PathGetPrinterIniForInfo(user, 1, printer, info) && PathGetPrinterIniForInfo(shared, 0, printer, info) &&
        InstFolderOf(shared, sharedDir) && PathGetUserDataDirOf(userDir, PATH_CHARS, printer) &&
        InstGetPrinterName(printer, info, name)) {
        state = InstCorrectList(user, name, sharedDir, userDir, L"Count", L"PresetList", 1, value, folder, target);
        // The quality list is touched only after the whole preset list went through, and both
        // share the same three scratch buffers.
        if (state == 0)
            state = InstCorrectList(user, name, sharedDir, userDir, L"QualityCount", L"QualityList", 0, value, folder,
                                    target);
        // The marker is the last write. If a list or a folder key fails, TSIniCorrectDone stays
        // unset and InstGetTsCorrectionState goes on reporting that the correction is due.
        if (state == 0)
            state = InstWriteUserFolderKeys(printer) && IniWriteString(name, L"TSIniCorrectDone", L"1", user) ? 0 : 3;
    }
    MemFree(buf);
    return state;
}

// The shared list copied into the per-user INI with each file's sections in the user's folder.
static void InstCopyListPerUser(const wchar_t *shared, const wchar_t *user, const wchar_t *name, const wchar_t *userDir,
                                const wchar_t *countKey, const wchar_t *list, int presets, wchar_t *value,
                                wchar_t *target)
{
    value[0] = 0;
    // The count is carried over as text, unchanged, and read again as a number for the loop.
    // Entries skipped below therefore leave gaps in the numbering but do not shift the later ones.
    IniReadString(name, countKey, L"", value, PATH_CHARS, shared);
    IniWriteString(name, countKey, value, user);
    int count = IniReadInt(name, countKey, 0, shared);
    for (int n = 0; n < count && n < PST_PRESET_MAX * 4; n++) {
        wchar_t key[INST_KEY_CHARS];
        InstListKey(key, list, n, L"");
        value[0] = 0;
        IniReadString(name, key, L"", value, PATH_CHARS, shared);
        // Unlike InstCorrectList, this takes entries from whatever folder they are in, and an
        // unusable one is skipped instead of ending the pass.
        if (!value[0] || !InstJoin(target, userDir, PathFindFileName(value)))
            continue;
        IniWriteString(name, key, target, user);
        InstCopyIniSection(value, name, target, name, INST_SECTION_CHARS);
        if (presets) {
            InstCopyIniSection(value, L"condition", target, L"condition", INST_SECTION_CHARS);
            InstCopyIniSection(value, L"disable", target, L"disable", INST_SECTION_CHARS);
        }
        const wchar_t *suffixes[] = {L"Name", L"Comment"};
        // Presets carry a name and a comment, quality sets only a name. An absent text is not
        // written, so the user's existing key is left alone.
        for (int i = 0; i < (presets ? 2 : 1); i++) {
            InstListKey(key, list, n, suffixes[i]);
            value[0] = 0;
            IniReadString(name, key, L"", value, PATH_CHARS, shared);
            if (value[0])
                IniWriteString(name, key, value, user);
        }
    }
}

int InstReinstallPerUser(HANDLE printer, PRINTER_INFO_2W *info)
{
    wchar_t *buf = (wchar_t *)MemAllocZero(5 * PATH_CHARS * sizeof(wchar_t));
    if (!buf)
        return 1;
    wchar_t *user = buf, *shared = buf + PATH_CHARS, *restore = buf + 2 * PATH_CHARS, *userDir = buf + 3 * PATH_CHARS;
    wchar_t *value = buf + 4 * PATH_CHARS;
    wchar_t name[CTX_PATH_CHARS], target[PATH_CHARS];
    if (!PathGetPrinterIniForInfo(user, 1, printer, info) || !PathGetPrinterIniForInfo(shared, 0, printer, info) ||
        !PathGetUserDataDirOf(userDir, PATH_CHARS, printer) || !InstGetPrinterName(printer, info, name)) {
        MemFree(buf);
        return 1;
    }
    // The mutex is taken after the paths are known and before the first read of the shared INI,
    // and is held until both lists are copied.
    if (!SysLockInstallMutex(NULL)) {
        MemFree(buf);
        return 1; // nothing is reinstalled unserialised
    }
    IniReadString(name, L"BatchInstNst", L"", restore, PATH_CHARS, shared);
    int failed = 0;
    // An empty BatchInstNst means no batch installation to repeat; the function then returns 0
    // without touching the user's INI.
    if (restore[0]) {
        IniWriteString(name, L"BatchInstNst", restore, user);
        // The context is opened with CTX_OPEN_NO_MUTEX while this function holds the install mutex
        // itself.
        DriverContext *ctx = CtxOpenWithFlags(printer, printer, CTX_OPEN_NO_MUTEX | 1, CTX_KIND_GENERAL);
        if (ctx && ctx->compiled && ctx->work) {
            wchar_t lang[32] = {};
            wcsncpy(lang, IniGetLangSection(ctx), 31);
            // Settings, paper sizes and stamps are loaded into the context first, and only then
            // are the printer data items written from it.
            InstLoadRestoreSettings(restore, lang, ctx);
            InstLoadRestoreFreeSizes(restore, lang, ctx);
            InstLoadRestoreStamps(restore, lang, ctx);
            StgWritePrinterDataItems(printer, ctx, 3, 0);
        }
        // The lists need only the INI files, so they are copied even when the context could not be
        // opened or is incomplete.
        InstCopyListPerUser(shared, user, name, userDir, L"Count", L"PresetList", 1, value, target);
        InstCopyListPerUser(shared, user, name, userDir, L"QualityCount", L"QualityList", 0, value, target);
        if (ctx)
            CtxReleaseAs(ctx, CTX_RELEASE_KEEP_FONTS);
    }
    SysUnlockInstallMutex(NULL);
    MemFree(buf);
    return failed;
}

// ---- settings left in the LocalLow folder ------------------------------------------------------

static void InstMoveListFromLocalLow(const wchar_t *oldIni, const wchar_t *userIni, const wchar_t *name,
                                     const wchar_t *oldDir, const wchar_t *newDir, const wchar_t *countKey,
                                     const wchar_t *list, int presets, wchar_t *value, wchar_t *folder, wchar_t *target)
{
    int count = IniReadInt(name, countKey, 0, oldIni);
    for (int n = 0; n < count && n < PST_PRESET_MAX * 4; n++) {
        wchar_t key[INST_KEY_CHARS];
        InstListKey(key, list, n, L"");
        value[0] = 0;
        IniReadString(name, key, L"", value, PATH_CHARS, oldIni);
        // Only files lying directly in the old folder are moved. For other entries the key keeps
        // the value it got when the caller copied the whole printer section, which is why that
        // copy has to come first.
        if (!value[0] || !InstFolderOf(value, folder) || _wcsicmp(folder, oldDir) != 0 ||
            !InstJoin(target, newDir, PathFindFileName(value)))
            continue;
        IniWriteString(name, key, target, userIni);
        InstCopyIniSection(value, name, target, name, INST_SECTION_CHARS);
        InstCopyIniSection(value, L"disable", target, L"disable", INST_SECTION_CHARS);
        if (presets)
            InstCopyIniSection(value, L"condition", target, L"condition", INST_SECTION_CHARS);
    }
}

static void InstMoveNumberedSections(const wchar_t *oldIni, const wchar_t *userIni, const wchar_t *lang,
                                     const wchar_t *countKey, const wchar_t *prefix)
{
    int count = IniReadInt(lang, countKey, 0, oldIni);
    for (int n = 0; n < count && n < 1000; n++) {
        wchar_t section[64];
        // The language follows the number: prefix "Stamp", number 0 and language "us" name the
        // section "Stamp0us". The count itself is read from the language section of the old INI.
        swprintf(section, 64, L"%ls%d%ls", prefix, n, lang);
        InstCopyIniSection(oldIni, section, userIni, section, INST_SECTION_CHARS);
    }
}

// Default files named "%sysdir%..." in the restore file are copied from the old folder to the
// new one; only their file name is taken, so an entry cannot lead out of either folder.
static void InstMoveDefaultFiles(const wchar_t *userIni, const wchar_t *name, const wchar_t *lang,
                                 const wchar_t *oldDir, const wchar_t *newDir, wchar_t *value, wchar_t *target)
{
    wchar_t restore[PATH_CHARS] = {}, from[PATH_CHARS];
    // DefaultNst is read from the user's INI, so the printer section must have been moved there
    // before this is called.
    IniReadString(name, L"DefaultNst", L"", restore, PATH_CHARS, userIni);
    if (!restore[0])
        return;
    struct { const wchar_t *count; const wchar_t *key; } lists[] = {
        {L"NumDeficonfiles", L"Deficonfiles%u"}, {L"NumDefqualityfiles", L"Defqualityfiles%u"}};
    for (auto &l : lists) {
        int count = IniReadInt(lang, l.count, 0, restore);
        // These keys count from 1, unlike the preset lists: a count of 3 reads Deficonfiles1 to
        // Deficonfiles3.
        for (int n = 1; n <= count && n < 1000; n++) {
            wchar_t key[INST_KEY_CHARS];
            swprintf(key, INST_KEY_CHARS, l.key, (unsigned)n);
            value[0] = 0;
            IniReadString(lang, key, L"", value, PATH_CHARS, restore);
            if (!wcsstr(value, L"%sysdir%") && !wcsstr(value, L"%SYSDIR%"))
                continue;
            // One of the two spellings was found above, so a last percent sign exists. From
            // "%sysdir%\icons\a.ico" the text after it is "\icons\a.ico", and the name taken is
            // "a.ico".
            const wchar_t *file = PathFindFileName(wcsrchr(value, L'%') + 1);
            if (!file || !file[0] || wcscmp(file, L"..") == 0 || wcscmp(file, L".") == 0)
                continue;
            // FALSE lets the copy replace a file already in the new folder. A failed copy is
            // passed over and the next entry is tried.
            if (InstJoin(from, oldDir, file) && InstJoin(target, newDir, file))
                CopyFileW(from, target, FALSE);
        }
    }
}

int InstMoveLocalLowSettings(HANDLE printer, PRINTER_INFO_2W *info)
{
    // Before Vista there is no LocalLow folder, so the job counts as done. Elsewhere 0 means that
    // memory, paths or the printer name were not available.
    if (!SysIsVistaOrLater())
        return 1;
    wchar_t *buf = (wchar_t *)MemAllocZero(7 * PATH_CHARS * sizeof(wchar_t));
    if (!buf)
        return 0;
    wchar_t *user = buf, *dir = buf + PATH_CHARS, *oldDir = buf + 2 * PATH_CHARS, *oldIni = buf + 3 * PATH_CHARS;
    wchar_t *value = buf + 4 * PATH_CHARS, *folder = buf + 5 * PATH_CHARS, *target = buf + 6 * PATH_CHARS;
    wchar_t name[CTX_PATH_CHARS], lang[8] = {};
    if (!PathGetPrinterIniForInfo(user, 1, printer, info) || !InstFolderOf(user, dir) ||
        !InstGetPrinterName(printer, info, name)) {
        MemFree(buf);
        return 0;
    }
    const wchar_t *code = ResLangCodeFromHelpData(printer);
    wcsncpy(lang, code && code[0] ? code : L"us", 7);
    // The printer section and the language section have separate markers. A second printer with
    // the same INI and language therefore moves its own section but leaves the language data that
    // is already there.
    const wchar_t *sections[2] = {name, lang};
    int check[2], moved[2] = {0, 0};
    for (int i = 0; i < 2; i++)
        check[i] = IniReadInt(sections[i], L"LocalLowCorrectDone", 0, user) == 0;
    if (!check[0] && !check[1]) {
        MemFree(buf);
        return 1;
    }
    // The new folder must exist before sections, files or markers can be written to it.
    FileCreateDir(dir);
    if (PathGetLocalAppDataLow(oldDir, PATH_CHARS) && PathAppend(oldDir, PATH_CHARS, PATH_DATA_FOLDER) &&
        InstJoin(oldIni, oldDir, InstProfileText(MI_PRINTER_INI)) && FileExists(oldIni)) {
        for (int i = 0; i < 2; i++)
            if (check[i])
                moved[i] = InstCopyIniSection(oldIni, sections[i], user, sections[i], INST_SECTION_CHARS);
        // The lists are corrected only if the printer section was really copied, since the keys to
        // be redirected arrive with it.
        if (moved[0]) {
            InstMoveListFromLocalLow(oldIni, user, name, oldDir, dir, L"Count", L"PresetList", 1, value, folder, target);
            InstMoveListFromLocalLow(oldIni, user, name, oldDir, dir, L"QualityCount", L"QualityList", 0, value, folder,
                                     target);
            const wchar_t *keys[] = {L"DrvDefJobMergePath", L"DrvDefPreviewPath"};
            for (const wchar_t *key : keys) {
                value[0] = 0;
                IniReadString(name, key, L"", value, PATH_CHARS, user);
                size_t n = wcslen(oldDir);
                // The character after the prefix must end the text or be a backslash. With the old
                // folder "C:\L\NX", the path "C:\L\NX\NMP" matches and keeps its tail "\NMP",
                // while "C:\L\NX2\NMP" does not.
                if (_wcsnicmp(value, oldDir, n) == 0 && (value[n] == 0 || value[n] == L'\\') &&
                    wcslen(dir) + wcslen(value + n) < PATH_CHARS) {
                    wcscpy(target, dir);
                    wcscat(target, value + n);
                    IniWriteString(name, key, target, user);
                }
            }
        }
        if (moved[1]) {
            InstCopyIniSection(oldIni, L"PrinterInformation", user, L"PrinterInformation", INST_SECTION_CHARS);
            InstMoveNumberedSections(oldIni, user, lang, L"StampCount", L"Stamp");
            InstMoveNumberedSections(oldIni, user, lang, L"FreeSizeCount", L"FreeSize");
            InstMoveNumberedSections(oldIni, user, lang, L"CmmCount", L"ColorMatching");
            // This runs after the printer section copy because it looks up DefaultNst in the new
            // INI.
            InstMoveDefaultFiles(user, name, lang, oldDir, dir, value, target);
        }
    }
    // The markers are set even when no old INI was found or a copy failed, so the search is made
    // once per section. They are written last, and only for the sections checked in this call.
    for (int i = 0; i < 2; i++)
        if (check[i])
            IniWriteString(sections[i], L"LocalLowCorrectDone", L"1", user);
    MemFree(buf);
    return 1;
}
