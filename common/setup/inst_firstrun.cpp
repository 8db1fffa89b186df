// First-run defaults (display language, paper and unit from the first-run INI or the user's
// locale) and the seeding of the per-printer INI from the printer's driver INI.
#include "inst.h"
#include "ctx.h"
#include "dm.h"
#include "file.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "pst_freesize.h"
#include "reg.h"
#include "res.h"
#include "stg.h"
#include "sys.h"
#include "sys_upper.h"
#include <string.h>
#include <wchar.h>

// Default for reading NovxInstDone. Being non-zero, it makes a missing key look the same as a
// finished run, so InstReadFirstRunIni accepts a section only where the key really is 0.
#define INST_ABSENT_INT 32767
// Stands for "no version stored" in InstSeedUserLists; a target with this value gets its lists
// copied.
#define INST_NO_VALUE 65535
#define INST_PAPER_LETTER 1
#define INST_PAPER_A4 9
#define INST_STAMP_ITEM_COUNT 27
#define INST_CMM_MAX 16

// ---- first-run INI ------------------------------------------------------------------------

static int InstFirstRunIniPath(wchar_t *path, DriverContext *ctx)
{
    // Emptied first so that the test after the build call can tell failure from success. The
    // caller's array must hold PATH_CHARS characters.
    path[0] = 0;
    PathBuildDataFile(path, PATH_CHARS, INST_FIRST_RUN_INI, ctx);
    return path[0] != 0;
}

static void InstWriteInt(const wchar_t *section, const wchar_t *key, int value, const wchar_t *file)
{
    // Sixteen characters hold the longest 32-bit value, "-2147483648", with its terminator.
    wchar_t text[16];
    swprintf(text, 16, L"%d", value);
    IniWriteString(section, key, text, file);
}

// Reduces the user's telephone country code to its first digit, and keeps that digit only if it is
// 1, 2 or 5. "1" gives 1, "55" gives 5, "20" gives 2, while "49" gives 0. A failed locale query
// also gives 0, which InstSetGroupDefaults turns into A4 and unit 0.
uint16_t InstGetCountryGroup(DriverContext *)
{
    wchar_t country[8] = {};
    if (!GetLocaleInfoW(GetUserDefaultLCID(), LOCALE_ICOUNTRY, country, 8))
        return 0;
    if (country[0] == L'1' || country[0] == L'2' || country[0] == L'5')
        return (uint16_t)(country[0] - L'0');
    return 0;
}

// Group 0 means A4 with unit 0; a non-zero group means Letter with unit 1. The results stay in the
// work area, and copying them into items is left to the callers.
static void InstSetGroupDefaults(DriverContext *ctx, uint16_t group)
{
    WorkArea *w = ctx->work;
    w->countryGroup = group;
    w->firstRunPaper = group ? INST_PAPER_LETTER : INST_PAPER_A4;
    w->firstRunUnit = group ? 1 : 0;
}

void InstApplyLocaleDefaults(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    uint16_t group = InstGetCountryGroup(ctx);
    InstSetGroupDefaults(ctx, group);
    ItmSetRaw(ctx, ITEM_ndmLocaleID, group);
}

// Takes the defaults from the INI section once: NovxInstDone must be present as 0 and is set to 1
// at the end, so a second call returns 0 until InstWriteFirstRunIni resets it. On a 0 return the
// work area is unchanged.
int InstReadFirstRunIni(const wchar_t *name, DriverContext *ctx)
{
    if (!name || !ctx || !ctx->work)
        return 0;
    wchar_t ini[PATH_CHARS];
    if (!InstFirstRunIniPath(ini, ctx) || !FileExists(ini))
        return 0;
    // DispLang is read with -1 as default to detect a section without a language. Such a section
    // is refused before any field is overwritten.
    if (IniReadInt(name, L"NovxInstDone", INST_ABSENT_INT, ini) != 0 || IniReadInt(name, L"DispLang", -1, ini) == -1)
        return 0;
    WorkArea *w = ctx->work;
    w->firstRunUserCodeUse = (uint8_t)IniReadInt(name, L"UserCode", 0, ini);
    w->firstRunUserCodeFixed = (uint8_t)IniReadInt(name, L"UserCodeFIX", 0, ini);
    (void)SYS_UPCALL(ucdReadStoredCode, 0, ctx, name, w->firstRunUserCode, 9);
    w->firstRunLanguage = (uint16_t)IniReadInt(name, L"DispLang", 0, ini);
    w->firstRunPaper = (uint16_t)IniReadInt(name, L"DefPaper", 0, ini);
    w->firstRunUnit = (uint16_t)IniReadInt(name, L"DefUnit", 0, ini);
    IniWriteString(name, L"NovxInstDone", L"1", ini);
    return 1;
}

// The package ships the resource DLL of the language: a language without one is shown in
// English rather than without texts.
static int InstLanguageShipped(DriverContext *ctx, uint16_t index)
{
    const wchar_t *code = ResLangCodeFromIndex(index);
    const wchar_t *model = MdlGetUiResDllName(ctx);
    wchar_t name[PATH_CHARS] = {}, path[PATH_CHARS] = {};
    if (!code || !model || !ResMakeLanguageDllName(name, PATH_CHARS, model, code))
        return 0;
    wcsncpy(path, PathGetDriverDir(ctx), PATH_CHARS - 1);
    return path[0] && PathAppend(path, PATH_CHARS, name) && FileExists(path);
}

// Picks the language in three steps: the user's default, then the language of the driver help,
// then RES_LANG_DEFAULT if the chosen one has no resource DLL in the driver directory. Paper and
// unit follow from the country group, not from the language.
int InstComputeLocaleDefaults(const wchar_t *, DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    uint16_t lang = ResUserDefaultLangIndex();
    if (lang == RES_LANG_NONE)
        lang = ResLangIndexFromDriverHelp(ctx);
    if (!InstLanguageShipped(ctx, lang))
        lang = RES_LANG_DEFAULT;
    ctx->work->firstRunLanguage = lang;
    InstSetGroupDefaults(ctx, InstGetCountryGroup(ctx));
    return 1;
}

// Settles language, paper and unit in the work area, from the INI if it is still unread or else
// from the locale, then lets the help language and the driver type override them. The items are
// set last, so they receive the corrected values. If no INI path can be built, the items are still
// set and nothing is saved.
void InstApplyFirstRunDefaults(const wchar_t *name, DriverContext *ctx)
{
    if (!name || !ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    wchar_t ini[PATH_CHARS] = {};
    InstFirstRunIniPath(ini, ctx);
    // InstReadFirstRunIni must run before anything is written here, because the values written in
    // the other branch would replace the ones it is to read.
    if (InstReadFirstRunIni(name, ctx)) {
        ItmSetRaw(ctx, ITEM_ndmLogCodeUse, w->firstRunUserCodeUse);
        ItemRecord *code = ItmFindRecord(ctx, ITEM_ndmLogCode);
        if (code)
            ItmSetText(ctx, code, w->firstRunUserCode);
        DmSetUserCodeFlag(ctx, w->firstRunUserCodeFixed);
        // The INI holds no country group, so it is taken from the locale even when the other
        // defaults were read from the file.
        w->countryGroup = InstGetCountryGroup(ctx);
    } else {
        InstComputeLocaleDefaults(name, ctx);
        if (ini[0]) {
            InstWriteInt(name, L"DispLang", w->firstRunLanguage, ini);
            InstWriteInt(name, L"DefPaper", w->firstRunPaper, ini);
            InstWriteInt(name, L"DefUnit", w->firstRunUnit, ini);
        }
    }
    uint16_t help = ResLangIndexFromDriverHelp(ctx);
    // The installed help decides the language when the two disagree. A non-zero help index
    // replaces the language alone; index 0 also resets paper and unit. With language 3, Letter and
    // unit 1, a help index of 0 leaves 0, 9 and 0, while countryGroup keeps its value.
    if (help != w->firstRunLanguage) {
        if (help) {
            w->firstRunLanguage = help;
            if (ini[0])
                InstWriteInt(name, L"DispLang", help, ini);
        } else {
            w->firstRunLanguage = 0;
            w->firstRunPaper = INST_PAPER_A4;
            w->firstRunUnit = 0;
            if (ini[0]) {
                InstWriteInt(name, L"DispLang", 0, ini);
                InstWriteInt(name, L"DefPaper", INST_PAPER_A4, ini);
                InstWriteInt(name, L"DefUnit", 0, ini);
            }
        }
    }
    // Must follow the steps above, since it overrides whatever paper they chose. The unit and
    // language are left as they are.
    if (ctx->model && ctx->model->slot[MI_DRIVER_TYPE] == 0) {
        w->firstRunPaper = INST_PAPER_A4;
        if (ini[0])
            InstWriteInt(name, L"DefPaper", INST_PAPER_A4, ini);
    }
    ItmSetRaw(ctx, ITEM_ndmLanguageID, w->firstRunLanguage);
    ItmSetRaw(ctx, ITEM_ndmDspLanguageID, w->firstRunLanguage);
    ItmSetRaw(ctx, ITEM_ndmLocaleID, w->countryGroup);
    ItmSetRaw(ctx, ITEM_ndmDspUnit, w->firstRunUnit);
    ItmSetRaw(ctx, ITEM_dmPaperSize, w->firstRunPaper);
}

// Resets both flags first and raises them again only when a code is in use, so each early return
// below leaves the INI saying that there is none. A return of 0 can therefore also mean that the
// flags were reset but no code was saved.
int InstSaveUserCodeToFirstRunIni(const wchar_t *name, int mode, DriverContext *ctx)
{
    wchar_t ini[PATH_CHARS];
    if (!name || !ctx || !ctx->work || !InstFirstRunIniPath(ini, ctx))
        return 0;
    IniWriteString(name, L"UserCode", L"0", ini);
    IniWriteString(name, L"UserCodeFIX", L"0", ini);
    // Mode 2 ends with the flags reset and does not touch the stored code; the other modes go on
    // to blank it and, if one is set, write it again.
    if (mode == 2)
        return 1;
    // The code itself is kept where only this user can read it.
    (void)SYS_UPCALL(ucdWriteStoredCode, 0, ctx, name, L"");
    wchar_t code[64] = {};
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_ndmLogCode);
    if (rec)
        ItmGetText(ctx, rec, code);
    // Cuts the code to eight characters, which with the terminator makes the length of 9 that
    // InstReadFirstRunIni asks for.
    code[8] = 0;
    if (ItmGetRaw(ctx, ITEM_ndmLogCodeUse) == 0 || !code[0])
        return 0;
    IniWriteString(name, L"UserCode", L"1", ini);
    IniWriteString(name, L"UserCodeFIX", L"1", ini);
    (void)SYS_UPCALL(ucdWriteStoredCode, 0, ctx, name, code);
    return 1;
}

// Writes the current settings as first-run defaults and loads them straight back into the work
// area through InstReadFirstRunIni.
int InstWriteFirstRunIni(const wchar_t *name, DriverContext *ctx)
{
    wchar_t ini[PATH_CHARS];
    if (!name || !ctx || !ctx->work || !InstFirstRunIniPath(ini, ctx))
        return 0;
    ItmRaw group = ItmGetRaw(ctx, ITEM_ndmLocaleID);
    InstWriteInt(name, L"DispLang", (int)ItmGetRaw(ctx, ITEM_ndmLanguageID), ini);
    // Paper is derived from the country group item, not from the paper item: groups 1, 2 and 5
    // give Letter, other values A4.
    InstWriteInt(name, L"DefPaper", group == 1 || group == 2 || group == 5 ? INST_PAPER_LETTER : INST_PAPER_A4, ini);
    InstWriteInt(name, L"DefUnit", (int)ItmGetRaw(ctx, ITEM_ndmDspUnit), ini);
    InstSaveUserCodeToFirstRunIni(name, 0, ctx);
    // Must precede the read, which refuses a section whose flag is not 0. When the read succeeds
    // it sets the flag to 1 again, so the file does not keep this 0.
    IniWriteString(name, L"NovxInstDone", L"0", ini);
    InstReadFirstRunIni(name, ctx);
    return 1;
}

// ---- the key table of the per-printer INI ----------------------------------------------------

struct InstPrinterKey {
    const wchar_t *key;
    int kind;
};
// A key may be listed under several kinds: DefaultNst is written by modes 1 and 3, BatchInstNst by
// modes 3 and 4. Mode 3 thus sets both to the same value.
static const InstPrinterKey kPrinterKeys[] = {
    {L"MergeKey", 0}, {L"MergeSubKey", 0}, {L"MergeFilePath", 0}, {L"MergeFileName", 0},
    {L"DrvDefJobMergeFileName", 0}, {L"DrvDefJobMergeFileExt", 0}, {L"DrvDefJobMergePath", 0},
    {L"APIJobMergeFileName", 0}, {L"APIJobMergePath", 0}, {L"APIUseFlag", 0},
    {L"DriverJobMergeFileName", 0}, {L"DriverJobMergePath", 0}, {L"SAVEPrnMethod", 0},
    {L"SAVEACT_FILEMERGEPRINT", 0}, {L"APIAPLName", 0}, {L"APIAPLInfo", 0}, {L"DefaultNst", 1},
    {L"PresetRefresh", 2}, {L"DefaultNst", 3}, {L"BatchInstNst", 3}, {L"BatchInstNst", 4},
    {L"DrvDefPreviewPath", 0},
};

// Modes 0 and 2 fill the printer's section from the driver INI and then write the device items;
// modes 1, 3 and 4 store the caller's value in the keys of that kind. Returns 0 before writing
// anything if a needed path, section or buffer is missing.
int InstWritePrinterKeys(DriverContext *ctx, int mode, const wchar_t *value)
{
    if (!ctx || !ctx->work || mode < 0 || mode > 4)
        return 0;
    wchar_t ini[PATH_CHARS] = {}, section[CTX_PATH_CHARS] = {}, lang[32] = {};
    wcsncpy(ini, PathGetPrinterIni(ctx), PATH_CHARS - 1);
    wcsncpy(section, SysGetPrinterName(ctx), CTX_PATH_CHARS - 1);
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    // The language section is needed only by modes 0 and 2, which read the driver INI from it.
    if (!ini[0] || !section[0] || ((mode == 0 || mode == 2) && !lang[0]))
        return 0;
    if (mode == 1 && !value)
        return 0;
    if (mode == 0 || mode == 2) {
        wchar_t source[PATH_CHARS] = {};
        wcsncpy(source, PathGetDriverIni(ctx), PATH_CHARS - 1);
        const wchar_t *suffix = SysIsNt5OrLater() ? L"2k" : L"nt";
        wchar_t *read = (wchar_t *)MemAllocZero(PATH_CHARS * sizeof(wchar_t));
        if (!read)
            return 0;
        for (const InstPrinterKey &k : kPrinterKeys) {
            if (k.kind == 0) {
                wchar_t key[64];
                // These two paths have one entry per platform in the driver INI.
                // DrvDefJobMergePath is read as DrvDefJobMergePath2k or DrvDefJobMergePathnt but
                // written under its plain name, so readers of the printer INI need no suffix.
                int platform = wcscmp(k.key, L"DrvDefJobMergePath") == 0 || wcscmp(k.key, L"DrvDefPreviewPath") == 0;
                swprintf(key, 64, L"%ls%ls", k.key, platform ? suffix : L"");
                read[0] = 0;
                IniReadString(lang, key, L"", read, PATH_CHARS, source);
                // Mode 0 writes empty values too, which clears old entries; mode 2 keeps what the
                // printer INI has when the driver INI offers nothing.
                if (mode == 0 || !read[0])
                    IniWriteString(section, k.key, read, ini);
            } else if (k.kind == 2) {
                uint32_t refresh = 0;
                // Mode 2 switches the refresh on without looking at the registry. Mode 0 needs
                // both a successful read and a non-zero value, so absent printer data gives "0".
                int on = mode == 2 || (RegGetPrinterData(ctx->printer, &refresh, 4, L"PresetRefresh") && refresh);
                IniWriteString(section, k.key, on ? L"1" : L"0", ini);
            }
        }
        MemFree(read);
        StgWriteDeviceItems(ctx->printer, ctx);
        return 1;
    }
    for (const InstPrinterKey &k : kPrinterKeys)
        if (k.kind == mode)
            IniWriteString(section, k.key, value, ini);
    return 1;
}

// ---- seeding the per-printer INI ---------------------------------------------------------

static const uint16_t kFreeSizeItems[] = {ITEM_wdmFreeSizeName, ITEM_wdmFreeSizeWidth, ITEM_wdmFreeSizeLength,
                                          ITEM_wdmFreeSizeTray, ITEM_wdmFreeSizeOrient};
static const uint16_t kStampItems[INST_STAMP_ITEM_COUNT] = {
    117, 935, 936, 937, 938, 939, 940, 941, 942, 943, 944, 118, 945, 946,
    947, 948, 949, 950, 951, 952, 929, 930, 931, 932, 933, 1081, 1098};
static const wchar_t *const kVersionKeys[] = {L"NstVersion", L"bIsBIDISupportForNOVXModel",
                                              L"bIsBIDISupportForNOVXFont", L"bIsBIDISupportForNOVX"};

// Parameter of extension-hook event 15: the colour-matching module seeds its own keys.
struct InstSeedEvent {
    const wchar_t *driverIni;
    const wchar_t *target;
    uint64_t current;
};
#define INST_HOOK_SEED 15

// A key missing from the source is still written, with an empty value, and so replaces an older
// one in the target. The buffer must hold PATH_CHARS characters.
static void InstCopyKey(const wchar_t *section, const wchar_t *key, const wchar_t *from, const wchar_t *to,
                        wchar_t *buffer)
{
    buffer[0] = 0;
    IniReadString(section, key, L"", buffer, PATH_CHARS, from);
    IniWriteString(section, key, buffer, to);
}

// Copies a counted list: the count in the language section, then one section per entry, named by
// prefix, number and language. Prefix "Stamp", entry 2 and language section "X" give "Stamp2X".
// The language section's NstVersion, if there is one, is put into each entry, and items without a
// key name are passed over.
static void InstCopyItemSections(DriverContext *ctx, const wchar_t *countKey, const wchar_t *prefix,
                                 const uint16_t *items, int itemCount, const wchar_t *lang, const wchar_t *target,
                                 const wchar_t *driverIni, wchar_t *buffer)
{
    int count = IniReadInt(lang, countKey, 0, driverIni);
    InstWriteInt(lang, countKey, count, target);
    for (int n = 0; n < count && n < 1000; n++) {
        wchar_t section[64];
        swprintf(section, 64, L"%ls%d%ls", prefix, n, lang);
        buffer[0] = 0;
        IniReadString(lang, L"NstVersion", L"", buffer, PATH_CHARS, driverIni);
        if (buffer[0])
            IniWriteString(section, L"NstVersion", buffer, target);
        for (int i = 0; i < itemCount; i++) {
            const wchar_t *key = ItmGetName(ctx, items[i]);
            if (key)
                InstCopyKey(section, key, driverIni, target, buffer);
        }
    }
}

// Decides by version whether the target's paper sizes and stamps are kept or replaced with the
// driver's. The hook event goes out in both cases and tells its receivers which one applied.
static void InstSeedUserLists(DriverContext *ctx, const wchar_t *target, const wchar_t *driverIni, const wchar_t *lang,
                              wchar_t *buffer)
{
    int stored = FileExists(target) ? IniReadInt(lang, L"NstVersion", INST_NO_VALUE, target) : INST_NO_VALUE;
    int version = (int)ctx->model->slot[MI_SETTINGS_VERSION];
    InstSeedEvent event = {driverIni, target, 1};
    // Versions match when they agree without their last two digits: 312 and 399 both give 3 and
    // keep the lists, while 400 gives 4 and replaces them. A missing file or key also leads to the
    // copy.
    if (stored != INST_NO_VALUE && stored / 100 == version / 100) {
        HookBroadcastEvent(ctx, INST_HOOK_SEED, &event);
        return;
    }
    InstCopyItemSections(ctx, L"FreeSizeCount", L"FreeSize", kFreeSizeItems, 5, lang, target, driverIni, buffer);
    InstCopyItemSections(ctx, L"StampCount", L"Stamp", kStampItems, INST_STAMP_ITEM_COUNT, lang, target, driverIni,
                         buffer);
    event.current = 0;
    HookBroadcastEvent(ctx, INST_HOOK_SEED, &event);
    // The version keys come after the lists, so a run that stops earlier leaves the old version in
    // place and the next one copies the lists again.
    for (const wchar_t *key : kVersionKeys)
        InstCopyKey(lang, key, driverIni, target, buffer);
}

// Colour-matching entries of the installer's restore file appended to the target's list; a
// profile is always the file of that name in the printer-driver directory.
static void InstMergeColorMatching(DriverContext *ctx, const wchar_t *target, const wchar_t *lang, wchar_t *buffer)
{
    wchar_t restore[PATH_CHARS] = {};
    if (!InstReadSystemIniRestore(restore, ctx) || !InstCompleteDriverPath(restore, ctx) || !FileExists(restore))
        return;
    // Counts are read before the new total is written, because the old target count is also the
    // number of the first appended entry.
    int c = IniReadInt(lang, L"CmmCount", 0, target);
    int a = IniReadInt(lang, L"CmmCount", 0, restore);
    if (a <= 0)
        return;
    if (c < 0)
        c = 0;
    // The total is capped at 16. With 10 entries in the target and 9 in the restore file, entries
    // 0 to 5 become 10 to 15 and the last three are dropped.
    int total = a + c > INST_CMM_MAX ? INST_CMM_MAX : a + c;
    InstWriteInt(lang, L"CmmCount", total, target);
    for (int k = 0; c + k < total; k++) {
        wchar_t from[64], to[64];
        swprintf(from, 64, L"ColorMatching%d%ls", k, lang);
        swprintf(to, 64, L"ColorMatching%d%ls", c + k, lang);
        buffer[0] = 0;
        IniReadString(from, L"ndmColorMatchingMode", L"", buffer, PATH_CHARS, restore);
        IniWriteString(to, L"ndmColorMatchingMode", buffer, target);
        buffer[0] = 0;
        IniReadString(from, L"wdmColorProfilePath", L"", buffer, PATH_CHARS, restore);
        wchar_t profile[PATH_CHARS] = {};
        // Only the file name of the stored path is used, so a directory recorded in the restore
        // file has no effect. If there is no name or the joined path does not fit, an empty
        // profile is written.
        const wchar_t *name = buffer[0] ? PathFindFileName(buffer) : NULL;
        if (name && name[0]) {
            wcsncpy(profile, PathGetDriverDir(ctx), PATH_CHARS - 1);
            if (!profile[0] || !PathAppend(profile, PATH_CHARS, name))
                profile[0] = 0;
        }
        IniWriteString(to, L"wdmColorProfilePath", profile, target);
    }
}

// Lays paper sizes from the installer's restore file over those in the target. The count comes
// from the driver INI and the values from the restore file; empty or missing values are skipped,
// so entries already seeded survive.
static int InstSeedFreeSizeFromRestore(DriverContext *ctx, const wchar_t *target, const wchar_t *driverIni,
                                       const wchar_t *lang, wchar_t *buffer)
{
    wchar_t restore[PATH_CHARS] = {};
    if (!lang[0] || !InstReadDriverIniRestore(restore, ctx) || !InstCompleteDriverPath(restore, ctx))
        return 0;
    int count = IniReadInt(lang, L"FreeSizeCount", 0, driverIni);
    for (int n = 0; n < count && n < 1000; n++) {
        wchar_t section[64];
        swprintf(section, 64, L"FreeSize%d%ls", n, lang);
        for (uint16_t id : kFreeSizeItems) {
            const wchar_t *key = ItmGetName(ctx, id);
            buffer[0] = 0;
            if (key && IniReadString(section, key, L"", buffer, PATH_CHARS, restore) && buffer[0])
                IniWriteString(section, key, buffer, target);
        }
    }
    // The mark is set even if no value was taken over, provided that the restore path could be
    // built and the driver INI exists.
    if (FileExists(driverIni))
        IniWriteStringKeepTime(IniBatchInstallSection(), L"BatchInstallDone", L"1", driverIni);
    return 1;
}

// Chooses the target INI and runs the seeding steps on it. Mode 0 seeds lists and colour matching,
// mode 1 copies just the version, and other modes go directly to the two closing steps. A return
// of 1 means that the buffer was obtained, not that both paths were found.
int InstSeedPrinterIniEx(HANDLE, int, int mode, DriverContext *ctx, int target)
{
    if (!ctx || !ctx->work || !ctx->model)
        return 0;
    wchar_t *buffer = (wchar_t *)MemAllocZero(4 * PATH_CHARS * sizeof(wchar_t));
    if (!buffer)
        return 0;
    // One zeroed block is cut into four parts of PATH_CHARS: scratch space, target path, driver
    // INI path and language section. The copies below stop short of the end, so the zero fill
    // terminates them, and a single free releases them together.
    wchar_t *t = buffer + PATH_CHARS, *d = buffer + 2 * PATH_CHARS, *lang = buffer + 3 * PATH_CHARS;
    // Target 1 is the printer's own INI; other values mean the model's INI in the shared data
    // directory. If that path cannot be built it is emptied, which skips the seeding below.
    if (target == 1) {
        wcsncpy(t, PathGetPrinterIni(ctx), PATH_CHARS - 1);
    } else {
        const wchar_t *name = (const wchar_t *)ctx->model->slot[MI_PRINTER_INI];
        if (!PathGetSharedDataDir(t, PATH_CHARS, ctx) || !name || !PathAppend(t, PATH_CHARS, name))
            t[0] = 0;
    }
    wcsncpy(d, PathGetDriverIni(ctx), PATH_CHARS - 1);
    wcsncpy(lang, IniGetLangSection(ctx), 31);
    if (t[0] && d[0]) {
        if (mode == 1) {
            InstCopyKey(lang, L"NstVersion", d, t, buffer);
        } else if (mode == 0) {
            InstSeedUserLists(ctx, t, d, lang, buffer);
            InstMergeColorMatching(ctx, t, lang, buffer);
        }
        StgCopyPrinterInformation(NULL, t, d);
        // Has to come after InstSeedUserLists, whose copy of the driver's paper sizes would
        // otherwise overwrite the restored ones.
        InstSeedFreeSizeFromRestore(ctx, t, d, lang, buffer);
    }
    MemFree(buffer);
    return 1;
}

int InstSeedPrinterIni(HANDLE printer, int ignored, int mode, DriverContext *ctx)
{
    return InstSeedPrinterIniEx(printer, ignored, mode, ctx, 0);
}

// ---- incomplete user paper sizes and stamps rebuilt ---------------------------------------

static int InstKeyEmpty(DriverContext *ctx, const wchar_t *section, uint16_t id, const wchar_t *ini)
{
    const wchar_t *key = ItmGetName(ctx, id);
    wchar_t value[8] = {};
    if (!key)
        return 0;
    IniReadString(section, key, L"", value, 8, ini);
    return value[0] == 0;
}

// Reports a stamp as incomplete when a required key is empty. Character items are required for
// kind 1 and image items for kind 2; the rest are required for every kind. Without the two skips,
// a complete stamp of one kind would fail for lacking the other's keys.
static int InstStampIncomplete(DriverContext *ctx, int n, const wchar_t *ini)
{
    wchar_t section[64];
    PstStampSectionName(section, n, ctx);
    const wchar_t *kindKey = ItmGetName(ctx, ITEM_ndmWmKind);
    int kind = kindKey ? IniReadInt(section, kindKey, 0, ini) : 0;
    for (uint16_t id : kStampItems) {
        if ((id == ITEM_wdmWmChar || id == ITEM_wdmWmCharName) && kind != 1)
            continue;
        if ((id == ITEM_wdmWmImage || id == ITEM_wdmWmImageName) && kind != 2)
            continue;
        if (InstKeyEmpty(ctx, section, id, ini))
            return 1;
    }
    return 0;
}

// Looks for gaps in the stored lists and rewrites a whole list as soon as one is found. Paper
// sizes return to their defaults, whereas existing stamps are loaded over the driver's.
int InstCheckUserLists(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    wchar_t ini[PATH_CHARS] = {};
    wcsncpy(ini, PathGetPrinterIni(ctx), PATH_CHARS - 1);
    const wchar_t *name = SysGetPrinterName(ctx);
    const wchar_t *lang = IniGetLangSection(ctx);
    if (!ini[0] || !name || !name[0] || !lang || !lang[0])
        return 0;
    int n = PstReadFreeSizeCount(ctx);
    int rebuild = 0;
    for (int slot = 0; slot < PST_FREE_SIZE_SLOTS && !rebuild; slot++) {
        wchar_t section[PST_FREE_SIZE_SECTION_CHARS];
        PstFreeSizeSectionName(section, slot, 0, ctx);
        // Starts at 1 to leave out the name, so a size without a name does not count as
        // incomplete.
        for (int i = 1; i < 5 && !rebuild; i++)
            rebuild = InstKeyEmpty(ctx, section, kFreeSizeItems[i], ini);
    }
    if (rebuild) {
        // Push and pop enclose the loads and saves, so an early exit added between them would
        // leave the push unmatched. The stamp rebuild follows the same pattern.
        CtxPushUndo(ctx);
        PstWriteFreeSizeCount(ctx, n);
        for (int k = 0; k < n; k++) {
            PstLoadFreeSizeDefaultAt(ctx, k);
            PstSaveFreeSizeAt(ctx, k);
        }
        CtxPopUndo(ctx, 1);
    }
    int s = PstGetStampCount(ctx), d = PstGetDriverStampCount(ctx);
    rebuild = s <= 0;
    for (int k = 0; k < s && !rebuild; k++)
        rebuild = InstStampIncomplete(ctx, k, ini);
    if (rebuild) {
        CtxPushUndo(ctx);
        int count = s;
        // The list is extended to the driver's count but not shortened. With 2 stored and 5 driver
        // stamps, all 5 are saved; with 5 stored and 3 driver stamps, the count stays 5.
        if (s < d) {
            PstSetStampCount(ctx, d);
            count = d;
        }
        for (int k = 0; k < count; k++) {
            // The driver's stamp is loaded first and the user's own second, so that the user's has
            // the last word. Stamps beyond the driver's count start from driver stamp 0, and those
            // beyond the user's count are saved as the driver has them.
            PstLoadDriverStampAt(ctx, k < d ? k : 0);
            if (k < s)
                PstLoadStampAt(ctx, k);
            PstSaveStampAt(ctx, k);
        }
        CtxPopUndo(ctx, 1);
    }
    return 1;
}
