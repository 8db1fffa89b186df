// Setting locks carried into the user's files: while a lock is in force every preset (or
// quality) file holds the locked value under the item's key and its own value under the key
// with "Lock" appended, so that lifting the lock gives the file its value back. Also the stamps'
// lock sections and the built-in functions that restore locked values.
#include "ucf_lock.h"
#include "sys.h"
#include "ucf_events.h"
#include "cap.h"
#include "ctx.h"
#include "dm.h"
#include "dm_merge.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "itm_tables.h"
#include "path.h"
#include "pst.h"
#include "stg.h"
#include "stg_apply.h"
#include <string.h>

#define UCF_LOCK_VALUE_CHARS 260
#define UCF_LOCK_KEY_CHARS 128
#define UCF_LOCK_SECTION_CHARS 80

// The lock bits and the items each locks, in the order they are processed.
struct UcfLockGroup {
    // Holds the lock bit that is asked and up to three items that follow it. A 0 fills an unused
    // place and is skipped by the loops.
    uint16_t lockBit;
    uint16_t items[3];
};
static const UcfLockGroup kPresetGroups[] = {
    {ITEM_ndmLock000InfoBitTray, {ITEM_dmDefaultSource, 0, 0}},
    {ITEM_ndmLock000InfoBitMedia, {ITEM_ndmMediaType, 0, 0}},
    {ITEM_ndmLock000InfoBitNupKind, {ITEM_ndmFuncSelectNup, ITEM_ndmNUPPOSTKind, ITEM_ndmNUPType}},
    {ITEM_ndmLock000InfoBitDuplex, {ITEM_ndmFuncSelectDuplex, ITEM_ndmDuplexType, 0}},
    {ITEM_ndmLock000InfoBitPrintType, {ITEM_ndmPrnMethod, 0, 0}},
    {ITEM_ndmLock001InfoBitColor, {ITEM_dmColor, 0, 0}},
};
// The combined resolution code and the separate width and height. They are cleared together when
// quality files are exported.
static const uint16_t kResolutionItems[] = {ITEM_ndmDstResolutionBoth, ITEM_ndmDstResolutionW,
                                            ITEM_ndmDstResolutionH};

// ---- keys of one file ----------------------------------------------------------------------

// The section settings files keep the printer's values in.
static void UcfLockFileSection(DriverContext *ctx, wchar_t *section)
{
    // A missing printer name gives an empty section name. The escaping comes last because it works
    // on the complete, terminated text.
    wcsncpy(section, SysGetPrinterName(ctx) ? SysGetPrinterName(ctx) : L"", UCF_LOCK_VALUE_CHARS - 1);
    section[UCF_LOCK_VALUE_CHARS - 1] = 0;
    IniEscapeSectionName(section);
}

// Builds an item's key and its "Lock" key. It answers 0 for an item without a name or with one
// that is too long, and callers then leave that item alone.
static int UcfLockKeyNames(DriverContext *ctx, uint16_t item, wchar_t *key, wchar_t *lockKey)
{
    const wchar_t *name = ItmGetName(ctx, item);
    // The 5 stands for "Lock" and the terminator. The longest accepted name has 122 characters.
    if (!name || !name[0] || wcslen(name) + 5 >= UCF_LOCK_KEY_CHARS)
        return 0;
    wcscpy(key, name);
    swprintf(lockKey, UCF_LOCK_KEY_CHARS, L"%lsLock", name);
    return 1;
}

// A key's value; a missing or empty key answers 0.
static int UcfLockRead(const wchar_t *file, const wchar_t *section, const wchar_t *key, wchar_t *value)
{
    // Emptied first, so the caller finds a defined string even when the key is missing.
    value[0] = 0;
    return IniReadString(section, key, L"", value, UCF_LOCK_VALUE_CHARS, file) > 0;
}

// The item's current raw value as the settings files write it.
static void UcfLockCurrentText(DriverContext *ctx, uint16_t item, wchar_t *text)
{
    ItemRecord *rec = NULL;
    ItmRaw raw = ItmGetRaw(ctx, item, &rec);
    // The record decides how the number is written; without one it is taken as unsigned. The raw
    // value 0xFFFFFFFF becomes "-1" for a signed item and "4294967295" for an unsigned one. The
    // form matters because UcfLockOneFile compares texts, not numbers.
    uint32_t type = rec ? ITM_TYPE(rec->storage) : (uint32_t)ITM_T_U32;
    if (type == ITM_T_S8 || type == ITM_T_S16 || type == ITM_T_S32)
        swprintf(text, 32, L"%ld", (long)(int32_t)(uint32_t)raw);
    else if (ITM_IS_BIT_TYPE(type))
        swprintf(text, 32, L"%d", raw ? 1 : 0);
    else
        swprintf(text, 32, L"%lu", (unsigned long)(uint32_t)raw);
}

// Removes the item's "Lock" key from a file: the NULL value stands for deletion. The item's own
// key is left as it is.
int UcfLockWriteKey(DriverContext *ctx, const wchar_t *file, const wchar_t *section, uint16_t item)
{
    wchar_t key[UCF_LOCK_KEY_CHARS], lockKey[UCF_LOCK_KEY_CHARS];
    if (!file || !section || !UcfLockKeyNames(ctx, item, key, lockKey))
        return 0;
    return IniWriteString(section, lockKey, NULL, file);
}

// One item of one file: with the lock set the file takes the current value and keeps its own
// under the "Lock" key (taken only once); with the lock lifted it gets its own value back.
// Answers 1 when the file was changed to the current value (a fresh save is reported in *fresh).
static int UcfLockOneFile(DriverContext *ctx, const wchar_t *file, const wchar_t *section, uint16_t item,
                          int lockSet, int *fresh)
{
    wchar_t key[UCF_LOCK_KEY_CHARS], lockKey[UCF_LOCK_KEY_CHARS];
    wchar_t value[UCF_LOCK_VALUE_CHARS], saved[UCF_LOCK_VALUE_CHARS], current[32];
    *fresh = 0;
    if (!UcfLockKeyNames(ctx, item, key, lockKey))
        return 0;
    // The text is made once and serves both the comparison and the write, so the file receives
    // exactly what was compared.
    UcfLockCurrentText(ctx, item, current);
    int hasValue = UcfLockRead(file, section, key, value);
    int hasLock = UcfLockRead(file, section, lockKey, saved);
    if (lockSet) {
        // A file without the item is none of the lock's business.
        if (!hasValue)
            return 0;
        // Saved only while no "Lock" key exists. With 3 in the file and 7 in force, the first pass
        // stores 3 under the "Lock" key, writes 7 and answers 1. A second pass finds both in place
        // and changes nothing; saving again would replace the file's own 3 with 7.
        if (!hasLock) {
            IniWriteString(section, lockKey, value, file);
            *fresh = 1;
        }
        if (wcscmp(value, current) != 0) {
            IniWriteString(section, key, current, file);
            return 1;
        }
        return 0;
    }
    if (hasLock) {
        if (wcscmp(saved, current) != 0)
            IniWriteString(section, key, saved, file);
        // With the key gone the file counts as unlocked, and the next lock takes a fresh copy of
        // its value.
        IniWriteString(section, lockKey, NULL, file);
    }
    return 0;
}

// The file of list entry i ("PresetList%d" or "QualityList%d" of the printer's section).
static int UcfLockListFile(DriverContext *ctx, const wchar_t *listKey, const wchar_t *ini, wchar_t *file)
{
    file[0] = 0;
    // An entry that is missing or empty answers 0 and is passed over by the callers.
    return IniReadString(IniGetPrinterSection(ctx), listKey, L"", file, UCF_LOCK_VALUE_CHARS, ini) > 0;
}

// Applies or lifts one item's lock in the listed preset files. `count` is held to PST_PRESET_MAX,
// and gaps in the list are skipped without ending the loop. It answers 1 also when there was
// nothing to work on.
int UcfLockApplyToFile(DriverContext *ctx, uint16_t item, int lockSet, int count, const wchar_t *ini)
{
    if (!ctx || !ctx->work || !ini)
        return 1;
    wchar_t section[UCF_LOCK_VALUE_CHARS], listKey[PST_KEY_CHARS], file[UCF_LOCK_VALUE_CHARS];
    UcfLockFileSection(ctx, section);
    for (int i = 0; i < count && i < PST_PRESET_MAX; i++) {
        if (!UcfLockListFile(ctx, PstPresetKeyName(listKey, i, 0), ini, file))
            continue;
        int fresh = 0;
        UcfLockOneFile(ctx, file, section, item, lockSet, &fresh);
    }
    return 1;
}

// Width and height of a quality file follow its resolution code: set from the resolution table
// (their own values kept under their "Lock" keys when the lock is fresh), or given back.
static void UcfLockFollowDimensions(DriverContext *ctx, const wchar_t *file, const wchar_t *section,
                                    int lockSet, int fresh)
{
    static const uint16_t kDims[2] = {ITEM_ndmDstResolutionW, ITEM_ndmDstResolutionH};
    // The row belongs to the resolution code now in force, not to the one the file had before.
    const ResolutionRow *row = CapFindResolution((uint16_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionBoth));
    for (int d = 0; d < 2; d++) {
        wchar_t key[UCF_LOCK_KEY_CHARS], lockKey[UCF_LOCK_KEY_CHARS];
        wchar_t value[UCF_LOCK_VALUE_CHARS], saved[UCF_LOCK_VALUE_CHARS], dpi[16];
        if (!UcfLockKeyNames(ctx, kDims[d], key, lockKey))
            continue;
        int hasValue = UcfLockRead(file, section, key, value);
        int hasLock = UcfLockRead(file, section, lockKey, saved);
        if (lockSet) {
            // A file that lacks the dimension does not get one, and a code without a table row
            // leaves the dimensions as they are.
            if (!hasValue || !row)
                continue;
            // The own value is saved only in the pass that also saved the resolution code. Later
            // passes would find the locked dimension in the file and save that instead.
            if (fresh && !hasLock)
                IniWriteString(section, lockKey, value, file);
            // The first round writes the horizontal resolution under the width item, the second
            // the vertical one under the height item.
            swprintf(dpi, 16, L"%u", (unsigned)(d == 0 ? row->xDpi : row->yDpi));
            IniWriteString(section, key, dpi, file);
        } else if (hasLock) {
            // Written back before its "Lock" key is removed, so the value is not lost between the
            // two steps.
            IniWriteString(section, key, saved, file);
            IniWriteString(section, lockKey, NULL, file);
        }
    }
}

// Works through the quality files for one resolution item. For the combined code, width and height
// are brought along by UcfLockFollowDimensions. An answer of 0 means that a file without the
// combined code was met, and the caller then handles width and height as items of their own.
int UcfLockApplyResolutionFile(DriverContext *ctx, uint16_t item, int lockSet, int count, const wchar_t *ini)
{
    if (!ctx || !ctx->work || !ini)
        return 1;
    int pair = item == ITEM_ndmDstResolutionBoth;
    wchar_t section[UCF_LOCK_VALUE_CHARS], listKey[PST_KEY_CHARS], file[UCF_LOCK_VALUE_CHARS];
    wchar_t key[UCF_LOCK_KEY_CHARS], lockKey[UCF_LOCK_KEY_CHARS], value[UCF_LOCK_VALUE_CHARS];
    UcfLockFileSection(ctx, section);
    if (!UcfLockKeyNames(ctx, item, key, lockKey))
        return 1;
    for (int i = 0; i < count; i++) {
        if (!UcfLockListFile(ctx, PstQualityKeyName(listKey, i), ini, file))
            continue;
        // Stops at the first such file; files earlier in the list have been dealt with by then.
        if (pair && !UcfLockRead(file, section, key, value))
            return 0;
        int fresh = 0;
        // Has to be asked before UcfLockOneFile, which removes the "Lock" key when the lock is
        // lifted. `value` is only a scratch buffer here.
        int hadLock = UcfLockRead(file, section, lockKey, value);
        int changed = UcfLockOneFile(ctx, file, section, item, lockSet, &fresh);
        if (!pair)
            continue;
        // The dimensions follow only when the code in the file was really replaced. A file that
        // already held the locked code is left alone.
        if (lockSet && changed)
            UcfLockFollowDimensions(ctx, file, section, 1, fresh);
        else if (!lockSet && hadLock)
            UcfLockFollowDimensions(ctx, file, section, 0, 0);
    }
    return 1;
}

// Brings the preset files in line with the lock bits. Each bit is passed on whether set or not, so
// the same call puts locks in force and undoes lifted ones.
void UcfLockApplyToPresets(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    int count = PstGetPresetCount(ctx);
    const wchar_t *ini = PathGetPrinterIni(ctx);
    for (const UcfLockGroup &g : kPresetGroups) {
        int lockSet = ItmGetRaw(ctx, g.lockBit) != 0;
        for (uint16_t item : g.items)
            if (item)
                UcfLockApplyToFile(ctx, item, lockSet, count, ini);
    }
}

void UcfLockApplyToQualitySets(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    int count = PstGetQualityCount(ctx);
    const wchar_t *ini = PathGetPrinterIni(ctx);
    int lockSet = ItmGetRaw(ctx, ITEM_ndmLock000InfoBitResolution) != 0;
    // The combined code is tried first. Only when some file lacks it are width and height
    // processed separately.
    if (UcfLockApplyResolutionFile(ctx, ITEM_ndmDstResolutionBoth, lockSet, count, ini))
        return;
    UcfLockApplyResolutionFile(ctx, ITEM_ndmDstResolutionW, lockSet, count, ini);
    UcfLockApplyResolutionFile(ctx, ITEM_ndmDstResolutionH, lockSet, count, ini);
}

// ---- exported bundles -------------------------------------------------------------------------

static const wchar_t kDigits36[] = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Member i of a bundle: the index character five places before the end, the extension last.
static int UcfLockMemberName(const wchar_t *pattern, int i, const wchar_t *ext, wchar_t *out)
{
    size_t n = pattern ? wcslen(pattern) : 0;
    // At least 12 characters are needed for the places counted from the end, and the index has one
    // digit, which limits a bundle to 36 members.
    if (n < 12 || n >= UCF_LOCK_VALUE_CHARS || i < 0 || i >= 36)
        return 0;
    wcscpy(out, pattern);
    // For a 12-character pattern the index goes to position 7 and the extension to position 9.
    // Member 3 gets the digit 3 and member 10 the letter A.
    out[n - 5] = kDigits36[i];
    wcscpy(out + n - 3, ext);
    return 1;
}

// Goes through the bundle's preset files and clears the "Lock" keys of the items whose lock is in
// force, so an exported file does not carry the saved own values. It ends early when a member name
// cannot be built.
void UcfLockExportPresetFiles(DriverContext *ctx, const wchar_t *pattern)
{
    if (!ctx || !ctx->work || !pattern)
        return;
    int count = PstGetPresetCount(ctx);
    const wchar_t *section = IniGetLangSection(ctx);
    wchar_t file[UCF_LOCK_VALUE_CHARS];
    for (int i = 0; i < count && i < PST_PRESET_MAX; i++) {
        if (!UcfLockMemberName(pattern, i, L"nsd", file))
            return;
        for (const UcfLockGroup &g : kPresetGroups)
            if (ItmGetRaw(ctx, g.lockBit))
                for (uint16_t item : g.items)
                    if (item)
                        UcfLockWriteKey(ctx, file, section, item);
    }
}

void UcfLockExportQualityFiles(DriverContext *ctx, const wchar_t *pattern)
{
    size_t n = pattern ? wcslen(pattern) : 0;
    // The length is checked before the counter at n - 11 is touched; a shorter pattern would put
    // that position ahead of the buffer.
    if (!ctx || !ctx->work || n < 12 || n >= UCF_LOCK_VALUE_CHARS)
        return;
    // The quality files follow the bundle's counter advanced by one.
    wchar_t next[UCF_LOCK_VALUE_CHARS], file[UCF_LOCK_VALUE_CHARS];
    // The counter is advanced in a copy, because the pattern belongs to the caller.
    wcscpy(next, pattern);
    StgNextBundleCounter(next + n - 11);
    int count = PstGetQualityCount(ctx);
    const wchar_t *section = IniGetLangSection(ctx);
    int locked = ItmGetRaw(ctx, ITEM_ndmLock000InfoBitResolution) != 0;
    for (int i = 0; i < count; i++) {
        if (!UcfLockMemberName(next, i, L"nsq", file))
            return;
        for (uint16_t item : kResolutionItems)
            if (locked)
                UcfLockWriteKey(ctx, file, section, item);
    }
}

// ---- stamps --------------------------------------------------------------------------------------

wchar_t *UcfLockStampSectionName(DriverContext *ctx, wchar_t *buffer, int n)
{
    // The stamp's ordinary section name with "Lock" appended, which keeps the locked copy beside
    // the normal one. `buffer` needs room for UCF_LOCK_SECTION_CHARS characters and is returned so
    // that the call can be used as an argument.
    wchar_t base[UCF_LOCK_SECTION_CHARS] = L"";
    PstStampSectionName(base, n, ctx);
    swprintf(buffer, UCF_LOCK_SECTION_CHARS, L"%lsLock", base);
    return buffer;
}

void UcfLockWriteStampSections(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    // Loading each stamp overwrites the current stamp items, so the loop runs between a push and a
    // pop of the undo state.
    CtxPushUndo(ctx);
    int count = PstGetStampCount(ctx);
    wchar_t section[UCF_LOCK_SECTION_CHARS];
    for (int n = 0; n < count; n++) {
        PstLoadStampAt(ctx, n);
        // Set after the load and before the save, so the section is written with the stamp's own
        // position.
        ItmSetRaw(ctx, ITEM_ndmWmID, (ItmRaw)(uint32_t)n);
        PstSaveStampSection(ctx, UcfLockStampSectionName(ctx, section, n));
    }
    CtxPopUndo(ctx, 1);
}

void UcfLockClearStampSections(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    // With neither key nor value given, the whole section is removed. Only the sections of stamps
    // that still count are visited.
    const wchar_t *ini = PathGetPrinterIni(ctx);
    int count = PstGetStampCount(ctx);
    wchar_t section[UCF_LOCK_SECTION_CHARS];
    for (int n = 0; n < count; n++)
        IniWriteString(UcfLockStampSectionName(ctx, section, n), NULL, NULL, ini);
}

// Loads the locked copy of stamp n, counted from 0, into the current items and answers whether
// that worked. The stamp number is set to n in either case.
int UcfLockLoadStampLock(DriverContext *ctx, int n)
{
    if (!ctx || !ctx->work || n < 0)
        return 0;
    wchar_t section[UCF_LOCK_SECTION_CHARS];
    int ok = PstLoadStampSection(ctx, UcfLockStampSectionName(ctx, section, n));
    ItmSetRaw(ctx, ITEM_ndmWmID, (ItmRaw)(uint32_t)n);
    return ok;
}

// ---- built-in functions ------------------------------------------------------------------------------

void UcfLockSnapshotItems(DriverContext *ctx)
{
    // Copies the values in force into the lock information items. The resolution is taken from its
    // lock item, the others from the settings themselves.
    ItmSetRaw(ctx, ITEM_wdmLock001Info, ItmGetRaw(ctx, ITEM_dmDefaultSource));
    ItmSetRaw(ctx, ITEM_wdmLock002Info, ItmGetRaw(ctx, ITEM_ndmMediaType));
    ItmSetRaw(ctx, ITEM_wdmLock003Info, ItmGetRaw(ctx, ITEM_ndmNUPPOSTKind));
    ItmSetRaw(ctx, ITEM_wdmLock006Info, ItmGetRaw(ctx, ITEM_ndmPrnMethod));
    ItmSetRaw(ctx, ITEM_wdmLock007Info, ItmGetRaw(ctx, ITEM_ndmLockDstResolutionBoth));
    ItmSetRaw(ctx, ITEM_wdmLock008Info, ItmGetRaw(ctx, ITEM_dmColor));
}

// Puts back the locked value of the item that belongs to a built-in function. The table ends at a
// row with key 0, and the first match decides; 0 means that no row knows the function.
int UcfLockApplyItemMap(DriverContext *ctx, uint16_t function)
{
    for (const LockItemRow *row = ItmGetLockItemMap(); row && row->key; row++) {
        if (row->key == function) {
            ItmSetRaw(ctx, row->item, ItmGetLockDefaultRaw(ctx, row->item));
            return 1;
        }
    }
    return 0;
}

void UcfLockReloadSettings(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    // Adopting the printer's DEVMODE would overwrite the two bidi values, so they are taken out
    // before and put back after it.
    ItmRaw bidi = ItmGetRaw(ctx, ITEM_envBidiSupport);
    ItmRaw functions = ItmGetRaw(ctx, ITEM_envBidiFunctions);
    StgAdoptPrinterDevmode(ctx);
    ItmSetRaw(ctx, ITEM_envBidiSupport, bidi);
    ItmSetRaw(ctx, ITEM_envBidiFunctions, functions);
    // Read after the DEVMODE has been adopted, so that the device settings have the last word
    // before the merge.
    StgReadDeviceSettings(ctx->printer, 1, ctx);
    ItmSetRaw(ctx, ITEM_envDeviceSheet, 1);
    DmMerge(ctx, NULL, 0x0408000Cu);
}

// Methods 2, 5 and 7 are not taken over; for them the lock item keeps the method it had.
void UcfLockCopyPrintMethod(DriverContext *ctx)
{
    uint8_t method = (uint8_t)ItmGetRaw(ctx, ITEM_ndmPrnMethod);
    if (method != 2 && method != 5 && method != 7)
        ItmSetRaw(ctx, ITEM_ndmLockPrnMethod, method);
}

// Answers 1 when the function was dealt with here and 0 when it was not. The stamp and item
// functions also answer 0 while the defaults are not locked.
int UcfLockHandleBuiltInFunc(DriverContext *ctx, uint16_t function)
{
    switch (function) {
    case 312:
        UcfLockSnapshotItems(ctx);
        return 1;
    case 318: case 319: case 320: case 321: case 322:
        if (!ItmIsDefaultLocked(ctx))
            return 0;
        // Functions 318 to 322 stand for stamps 0 to 4: function 320 loads the locked copy of
        // stamp 2. The call counts as handled even if the section could not be loaded.
        UcfLockLoadStampLock(ctx, function - 318);
        return 1;
    case 323:
        UcfLockReloadSettings(ctx);
        return 1;
    case 326:
        UcfLockCopyPrintMethod(ctx);
        return 1;
    default:
        if (function >= 10000 && function <= 11976 && ItmIsDefaultLocked(ctx))
            return UcfLockApplyItemMap(ctx, function);
        return 0;
    }
}

// Sends the lock events to their workers: 1 when the event is known here, 0 otherwise. `data` is
// used by the two export events alone, where it is the wide file name pattern of the bundle.
int UcfLockHandleEvent(DriverContext *ctx, int event, void *data)
{
    switch (event) {
    case UCF_EVENT_LOCK_PRESETS:
        UcfLockApplyToPresets(ctx);
        return 1;
    case UCF_EVENT_LOCK_QUALITY_SETS:
        UcfLockApplyToQualitySets(ctx);
        return 1;
    case UCF_EVENT_LOCK_STAMPS_WRITE:
        UcfLockWriteStampSections(ctx);
        return 1;
    case UCF_EVENT_LOCK_STAMPS_CLEAR:
        UcfLockClearStampSections(ctx);
        return 1;
    case UCF_EVENT_EXPORT_PRESET_FILE:
        UcfLockExportPresetFiles(ctx, (const wchar_t *)data);
        return 1;
    case UCF_EVENT_EXPORT_QUALITY_FILE:
        UcfLockExportQualityFiles(ctx, (const wchar_t *)data);
        return 1;
    default:
        return 0;
    }
}
