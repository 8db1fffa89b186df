// Settings files: one section of an INI text file holds item values keyed by item name under a
// header that ties them to the settings-format version, the model and the display language.
#include "stg.h"
#include "pst.h"
#include "dm.h"
#include "dm_convert.h"
#include "file.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "res.h"
#include "sys.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include "ui_message.h"
#include "val.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Transfers items between the settings block and one section of a settings file, after checking or
// writing the header that says whom the section belongs to. StgTransferItems does the main work:
// it picks the section from the flags, passes the header and lock checks, and then asks
// StgWalkCovers about each record. A load reads from the file's text held in memory, while a save
// collects the whole section in a buffer and replaces it in one step. During either, a record
// borrows the section and key for one item. StgTransferDeviceItems handles the few device items of
// a plain transfer and goes to the file directly.
#define STG_BUFFER_CHARS 261
#define STG_MSG_FILE_LOCKED 12041
// Custom media values lie in this range; a plain save hides them behind value 1.
#define STG_CUSTOM_MEDIA_FIRST 1025
#define STG_CUSTOM_MEDIA_LAST 1040
// Numbered value set of the user-code device items that are no device items of a file.
#define STG_VALUE_SET_USER_CODE 5

// ---- small helpers ------------------------------------------------------------------------

static int StgIsPathAccepted(const wchar_t *file)
{
    // Only paths with a drive letter pass, such as C:\a.ini; one that starts with two backslashes
    // does not. The tests run in this order so that an empty string is not read past its end.
    return file && file[0] && file[1] == L':';
}

static int StgFeatureLocks(DriverContext *ctx)
{
    return SysIsModuleFeatureEnabled(ctx, 2, 0);
}

int StgAnyLockBitSet(DriverContext *ctx)
{
    // The loop takes in every id between the two ends, so the order of these ids matters: a lock
    // bit placed outside would not be seen.
    for (uint16_t id = ITEM_ndmLock000InfoBitDefault; id <= ITEM_ndmLock001InfoBit7; id++)
        if (ItmGetRaw(ctx, id))
            return 1;
    return 0;
}

int StgPutNameSlot(DriverContext *ctx, const wchar_t *name)
{
    // The length must stay below the slot's size to leave room for the terminator. A longer name
    // is refused and not cut.
    if (!ctx || !ctx->work || !name || wcslen(name) >= CTX_PATH_CHARS)
        return 0;
    // The caller may hand in the slot itself, and copying a string onto itself is not allowed.
    if (ctx->work->printerName != name)
        wcscpy(ctx->work->printerName, name);
    return 1;
}

int StgCustomMediaCapable(DriverContext *ctx)
{
    return SysIsModuleFeatureEnabled(ctx, 5, 0) && SysFeatureEnabled(12) && SysTestModelFlags(ctx, 0x2);
}

int StgIsDeviceItem(const ItemRecord *rec)
{
    if (!rec || rec->id < 10001 || rec->id > 10434)
        return 0;
    // Being in the id range is not enough: the user-code items lie in it too and are taken out by
    // their value set.
    return !ValIsInValueSet(STG_VALUE_SET_USER_CODE, (uint16_t)rec->id);
}

int StgIsOptionalDeviceItem(DriverContext *ctx, const ItemRecord *rec)
{
    return rec && StgCustomMediaCapable(ctx) && rec->id >= ITEM_wdmCustomMediaDataNum &&
        rec->id <= 1543;
}

int StgSameVersionGroup(uint16_t a, uint16_t b)
{
    // The hundreds decide: 312 and 345 are both group 3, while 399 and 400 differ.
    return a / 100 == b / 100;
}

static uint16_t StgModelValue(DriverContext *ctx, int slot)
{
    // Without a model the value is 0, which keeps the version conversions from running.
    return ctx && ctx->model ? (uint16_t)ctx->model->slot[slot] : 0;
}

// Reads a header key from the section text when there is one, else from the file.
static int StgReadHeaderInt(const wchar_t *file, const wchar_t *section, const char *sectionText,
                            const wchar_t *key)
{
    if (sectionText) {
        // Each header key has its own cursor starting at 0, so reading one does not move the place
        // for the next or for the item walk.
        uint32_t cursor = 0;
        return IniTextReadInt(key, STG_NO_VALUE, sectionText, &cursor);
    }
    return IniReadInt(section, key, STG_NO_VALUE, file);
}

// Runs the model's conversion steps from the file's settings version to the device mode's.
static void StgConvertFromVersion(DriverContext *ctx, int fileVersion)
{
    uint32_t current = StgModelValue(ctx, MI_PRIVATE_VERSION);
    if (DmCompareVersions((uint32_t)fileVersion, current) == 1)
        DmRunConvertSteps((uint32_t)fileVersion, current, ctx);
}

// ---- header --------------------------------------------------------------------------------

int StgWriteFileHeader(const wchar_t *file, char *writeBuffer, DriverContext *ctx, const wchar_t *section,
                       uint32_t *writeOffset, int versionOnly)
{
    // The version must stay first, because a header with versionOnly set writes just the first
    // entry.
    struct {
        const wchar_t *key;
        uint32_t value;
    } keys[4] = {
        {L"NstVersion", StgModelValue(ctx, MI_SETTINGS_VERSION)},
        {L"NstMachine", StgModelValue(ctx, MI_MACHINE_ID)},
        {L"NstLanguage", (uint32_t)ItmGetRaw(ctx, ITEM_ndmLanguageID)},
        {L"NstOSKind", (uint32_t)ItmGetRaw(ctx, ITEM_envOsKind)},
    };
    int ok = 1;
    for (int i = 0; i < (versionOnly ? 1 : 4); i++) {
        wchar_t text[16];
        swprintf(text, 16, L"%lu", (unsigned long)keys[i].value);
        if (writeBuffer)
            ok = IniTextAppendKey(writeOffset, keys[i].key, text, writeBuffer) && ok;
        else
            ok = IniWriteString(section, keys[i].key, text, file) && ok;
    }
    return ok;
}

// Decides whether a transfer may go on. A save writes the header, in full or just its version; a
// load compares it with the model and display language and may convert from the file's version.
// Which of these happens depends on flags, tested from the most special case to the plain one, so
// the order of the blocks matters.
int StgCheckFileHeader(const wchar_t *file, const wchar_t *section, uint32_t flags, int showMessage,
                       DriverContext *ctx, const char *sectionText, char *writeBuffer, uint32_t *writeOffset,
                       int relaxedVersion)
{
    int load = (flags & STG_LOAD) != 0;
    int dmVersion = StgModelValue(ctx, MI_PRIVATE_VERSION);
    // Stamps and free sizes do not depend on machine or language, so a load accepts them from any
    // file and a save writes the version alone.
    if (flags & (STG_STAMP | STG_FREESIZE)) {
        if (load) {
            if (!(flags & STG_COPY)) {
                int v = StgReadHeaderInt(file, section, sectionText, L"NstVersion");
                // Conversion needs versions of at least 300 on both sides; a missing key is ruled
                // out first, since its value is no version.
                if (v != STG_NO_VALUE && v >= 300 && dmVersion >= 300)
                    StgConvertFromVersion(ctx, v);
            }
            return 1;
        }
        return StgWriteFileHeader(file, writeBuffer, ctx, section, writeOffset, 1);
    }
    // These transfers neither read nor write a header.
    if (flags & (STG_FREESIZE_EDIT | STG_RESTORE))
        return 1;
    if (load) {
        // A copy load takes the file whatever its header says. The copy's save gets past this
        // block and writes a full header for this model.
        if (flags & STG_COPY)
            return 1;
        int version = StgReadHeaderInt(file, section, sectionText, L"NstVersion");
        int machine = StgReadHeaderInt(file, section, sectionText, L"NstMachine");
        int language = StgReadHeaderInt(file, section, sectionText, L"NstLanguage");
        uint16_t profile = StgModelValue(ctx, MI_SETTINGS_VERSION);
        int versionOk = version != STG_NO_VALUE &&
            (relaxedVersion ? StgSameVersionGroup((uint16_t)version, profile) : version == profile);
        // Each of the three keys must be there, so a file that lacks one is treated like a file
        // for another model.
        if (versionOk && machine != STG_NO_VALUE && language != STG_NO_VALUE &&
            machine == StgModelValue(ctx, MI_MACHINE_ID) &&
            (uint32_t)language == (uint32_t)ItmGetRaw(ctx, ITEM_ndmLanguageID)) {
            if (version >= 300 && dmVersion >= 300)
                StgConvertFromVersion(ctx, version);
            return 1;
        }
        // A quality file is refused without a message, even when the caller asked for one.
        if (showMessage && !(flags & STG_QUALITY))
            UiWarnWithText(ctx, NULL, STG_MSG_FILE_MISMATCH, file);
        return 0;
    }
    return StgWriteFileHeader(file, writeBuffer, ctx, section, writeOffset, 0);
}

uint32_t StgGetNstOSKind(const wchar_t *file, DriverContext *ctx)
{
    if (!ctx)
        return STG_NO_VALUE;
    return (uint32_t)IniReadInt(SysGetPrinterName(ctx), L"NstOSKind", STG_NO_VALUE, file);
}

// ---- administrator locks ---------------------------------------------------------------------

struct StgLockedItem {
    // The item whose value in the file must equal the current one.
    uint16_t item;
    // The lock that binds the item while its value is not zero. Several items can share one, as
    // the three resolution items do, and are then locked together.
    uint16_t lockBit;
};

// The items a plain load must bring with their locked values, in the order they are checked.
static const StgLockedItem kLockedItems[] = {
    {ITEM_dmDefaultSource, ITEM_ndmLock000InfoBitTray},
    {ITEM_ndmMediaType, ITEM_ndmLock000InfoBitMedia},
    {ITEM_ndmFuncSelectNup, ITEM_ndmLock000InfoBitNupKind},
    {ITEM_ndmNUPPOSTKind, ITEM_ndmLock000InfoBitNupKind},
    {ITEM_ndmPrnMethod, ITEM_ndmLock000InfoBitPrintType},
    {ITEM_ndmFuncSelectDuplex, ITEM_ndmLock000InfoBitDuplex},
    {ITEM_dmColor, ITEM_ndmLock001InfoBitColor},
    {ITEM_ndmDstResolutionBoth, ITEM_ndmLock000InfoBitResolution},
    {ITEM_ndmDstResolutionW, ITEM_ndmLock000InfoBitResolution},
    {ITEM_ndmDstResolutionH, ITEM_ndmLock000InfoBitResolution},
};

static uint16_t StgLockBitOf(uint16_t id)
{
    for (const StgLockedItem &k : kLockedItems)
        if (k.item == id)
            return k.lockBit;
    // Zero means that the item has no lock, and StgCheckLockedItem lets such an item pass.
    return 0;
}

// Answers 1 if the file may be loaded as far as this item goes. It must be either unlocked or
// present with a number equal to the current value. The comparison works on 32 bits, so a negative
// number in the file matches the same bit pattern in the settings.
int StgCheckLockedItem(DriverContext *ctx, const wchar_t *file, const wchar_t *section, const wchar_t *itemName,
                       uint16_t id)
{
    uint16_t bit = StgLockBitOf(id);
    if (!bit || !ItmGetRaw(ctx, bit))
        return 1;
    // A locked item that cannot be looked up, is missing or is empty refuses the file: its value
    // could not be shown to be the locked one.
    if (!itemName || !itemName[0])
        return 0;
    wchar_t text[STG_BUFFER_CHARS];
    if (IniReadString(section, itemName, L"", text, 260, file) == 0)
        return 0;
    const wchar_t *p = text;
    int negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        p++;
    if (*p < L'0' || *p > L'9')
        return 0;
    uint64_t v = 0;
    // The limit is tested before each digit, so the largest step is 4294967295 times 10 plus 9,
    // which 64 bits hold. Reading stops at the first character that is no digit, so 12x counts as
    // 12.
    while (*p >= L'0' && *p <= L'9' && v <= 0xFFFFFFFFull)
        v = v * 10 + (uint64_t)(*p++ - L'0');
    // The text -3 gives v as 3 and value as 0xFFFFFFFD.
    uint32_t value = negative ? (uint32_t)(0u - (uint32_t)v) : (uint32_t)v;
    if (id == ITEM_ndmPrnMethod)
        value = DmRenumberPrintMethod(value);   // as the load renumbers the file's value
    // With this further lock bit set, a file may bring any value from 1 to 4, not just the current
    // one.
    if (id == ITEM_ndmNUPPOSTKind && ItmGetRaw(ctx, ITEM_ndmLock000InfoBitNupKindAll) && value >= 1 &&
        value <= 4)
        return 1;
    return value == (uint32_t)ItmGetRaw(ctx, id);
}

int StgCheckAdminLocks(DriverContext *ctx, const wchar_t *file, const wchar_t *section, uint32_t)
{
    for (const StgLockedItem &k : kLockedItems) {
        // The first item that fails ends the check, so the user gets one message however many
        // items differ.
        if (!StgCheckLockedItem(ctx, file, section, ItmGetName(ctx, k.item), k.item)) {
            UiWarnWithText(ctx, NULL, STG_MSG_FILE_LOCKED, file);
            return 0;
        }
    }
    return 1;
}

// ---- the walk ----------------------------------------------------------------------------------

static int StgInRange(uint64_t id, uint32_t first, uint32_t last)
{
    return id >= first && id <= last;
}

// Items a plain load never takes from a file: the header, the job passwords and file names,
// the environment and computed items, hook and device items.
static int StgPlainLoadSkips(uint64_t id)
{
    return StgInRange(id, 1, 5) || id == ITEM_ndmJOBPassword || id == ITEM_ndmStoredPassword ||
        StgInRange(id, 608, 610) || id == 682 || id == 683 || StgInRange(id, 697, 914) ||
        StgInRange(id, 1250, 1543) || StgInRange(id, 10001, 10434) || id == 562 || id == 563;
}

// Items that give the settings block its shape and tie it to this model: the public part's
// name, versions and sizes, the private part's machine ID and driver type. A load never takes
// them from a file, whatever its flags: a file edited or taken from elsewhere must not leave
// settings that no longer describe this driver's device mode.
static int StgIsShapeItem(uint64_t id)
{
    return StgInRange(id, ITEM_dmDeviceName, ITEM_dmDriverExtra) || id == ITEM_ndmMachineID ||
        id == ITEM_ndmDriverType;
}

// Secrets never travel in a settings file: the authentication passwords and network key
// always, the job passwords on every save.
static int StgIsSecretItem(uint64_t id, int save)
{
    if (StgInRange(id, ITEM_wdmAuthenticationPassword, ITEM_wdmChkAuthenticationNetworkKey))
        return 1;
    return save && (id == ITEM_ndmJOBPassword || id == ITEM_ndmStoredPassword ||
                    id == ITEM_ndmSavePrintPassword || id == ITEM_ndmPrintAndSavePassword);
}

// Whether the walk covers this record; *rec may be replaced (user paper-size sets).
static int StgWalkCovers(DriverContext *ctx, uint32_t flags, uint32_t pos, ItemRecord **recp)
{
    // The tests run from marks over substitution and hooks to the fixed exclusions. A record must
    // pass all of them, so a new test can only narrow the walk, but where it stands decides
    // whether it sees the original or the substituted record.
    ItemRecord *rec = *recp;
    int load = (flags & STG_LOAD) != 0;
    int save = !load;
    uint64_t id = rec->id;
    // Together with the next test this asks for mark B on preset loads, driver-first transfers and
    // copies. An ordinary preset save also covers items without the mark.
    if ((flags & STG_PRESET) && (load || (flags & STG_DRIVER_FIRST)) && !ITM_MARK_B(rec->marks))
        return 0;
    if ((flags & STG_PRESET) && (flags & STG_COPY) && !ITM_MARK_B(rec->marks))
        return 0;
    if ((flags & STG_QUALITY) && !ITM_MARK_C(rec->marks))
        return 0;
    if (flags & STG_STAMP) {
        if (!ITM_MARK_D(rec->marks))
            return 0;
    } else if (save && StgInRange(id, ITEM_wdmWmLinePitch, ITEM_wdmWmSecretPattern)) {
        // Outside a stamp transfer the pattern items are kept out of saved files.
        return 0;
    }
    if ((flags & STG_RESTORE) && StgInRange(id, 1, 5))
        return 0;
    if (flags & (STG_FREESIZE | STG_FREESIZE_EDIT)) {
        // Here pos is an offset and not a record position: 0 to 4 give the five items from base
        // on, and the walk stops at 5. The tests after this one see the substituted record.
        uint16_t base = (flags & STG_FREESIZE) ? ITEM_wdmFreeSizeName : ITEM_wdmSrcFreeSizeName;
        rec = ItmFindRecord(ctx, (uint16_t)(base + pos));
        if (!rec)
            return 0;
        *recp = rec;
        id = rec->id;
    }
    StgHookItemQuery query = {flags, rec, 0};
    // An answer of 1 leaves the item out. No answer can bring one in against the tests below, so
    // modules cannot put a secret or a shape item into a transfer.
    HookBroadcastEvent(ctx, STG_HOOK_TRANSFER_ITEM, &query);
    if (query.answer == 1)
        return 0;
    if ((flags & STG_AREA3) && ITM_AREA(rec->storage) != 3)
        return 0;
    if ((flags & STG_DEVICE) && !StgIsDeviceItem(rec) && !StgIsOptionalDeviceItem(ctx, rec))
        return 0;
    // This is an equality and not a bit test: a load with any further flag is no plain load and
    // skips this list.
    if (flags == STG_LOAD && StgPlainLoadSkips(id))
        return 0;
    if (load && StgIsShapeItem(id))
        return 0;
    if ((flags & STG_NSD_SECTION) && !ITM_MARK_B(rec->marks))
        return 0;
    if (StgIsSecretItem(id, save))
        return 0;
    if ((flags & STG_RESTORE) && (id == 530 || id == 531 || id == 562 || id == 563))
        return 0;
    if (StgFeatureLocks(ctx) && StgInRange(id, ITEM_wdmLock000Info, ITEM_wdmLock015Info))
        return 0;
    if (flags == STG_SAVE && (id == 608 || id == 609 || id == 681 || id == 683))
        return 0;
    return 1;
}

// The order of the tests settles combined flags. STG_COPY comes first and beats STG_NSD_SECTION.
// With STG_RESTORE only a load goes to the language section; a save goes on to the tests after it.
static const wchar_t *StgChooseSection(DriverContext *ctx, uint32_t flags)
{
    int load = (flags & STG_LOAD) != 0;
    if ((flags & STG_COPY) && load)
        return IniGetLangSection(ctx);
    if (flags & STG_COPY)
        return SysGetPrinterName(ctx);
    if (load && (flags & STG_RESTORE))
        return IniGetLangSection(ctx);
    if (flags & STG_NSD_SECTION)
        return STG_NSD_SECTION_NAME;
    return SysGetPrinterName(ctx);
}

// Carries out one load or save of a whole section. A load changes the settings item by item and
// leaves those it has read in place even if others are missing. A save does not replace the
// section until all items fit the buffer. The reason for a refused load is left in the settings
// status.
int StgTransferItems(HANDLE printer, const wchar_t *file, uint32_t flags, DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->items || !ctx->settings)
        return 0;
    // The status starts as loaded; an unreadable file, a header mismatch and a lock mismatch each
    // replace it further down.
    SysSetSettingsStatus(ctx, ITM_STATUS_LOADED);
    if (!StgIsPathAccepted(file))
        return 0;
    int load = (flags & STG_LOAD) != 0;
    wchar_t *key = (wchar_t *)MemAllocZero(STG_BUFFER_CHARS * sizeof(wchar_t));
    wchar_t *section = (wchar_t *)MemAllocZero(STG_BUFFER_CHARS * sizeof(wchar_t));
    if (!key || !section) {
        MemFree(key);
        MemFree(section);
        return 0;
    }
    const wchar_t *chosen = StgChooseSection(ctx, flags);
    // The name is copied because escaping changes it in place. The buffer was zeroed and is filled
    // to one less than its size, so a cut name still ends properly.
    wcsncpy(section, chosen ? chosen : L"", STG_BUFFER_CHARS - 1);
#if NOVX_WITH_UI
    IniEscapeSectionName(section);
#else
    IniEscapeSectionNameDbcs(section);
    // Without the interface no watermark module selects the stamp's pattern items: their stamp
    // mark makes a stamp transfer take them always.
    if (flags & STG_STAMP)
        for (uint16_t id = ITEM_wdmWmLinePitch; id <= ITEM_wdmWmSecretPattern; id++) {
            ItemRecord *rec = ItmFindRecord(ctx, id);
            if (rec)
                rec->marks = (rec->marks & ~(uint64_t)ITM_MARK_D_MASK) | ITM_MARK_D_STAMP;
        }
#endif

    char *text = NULL;
    const char *sectionText = NULL;
    char *writeBuffer = NULL;
    uint32_t writeOffset = 0;
    int result = 1;
    if (load) {
        // The file is read once for all items. Its text has to stay until the walk is over, since
        // the items are read through sectionText.
        text = FileExists(file) ? IniLoadFileText(file) : NULL;
        if (!text) {
            SysSetSettingsStatus(ctx, ITM_STATUS_UNREADABLE);
            MemFree(key);
            MemFree(section);
            return 0;
        }
        sectionText = IniTextFindSection(section, text);
    } else {
        writeBuffer = (char *)MemAllocZero(INI_TEXT_BUFFER_SIZE);
        // The buffer begins with the section's own line, so the header check below and the walk
        // append after it at writeOffset.
        if (!writeBuffer || !IniTextAppendSection(&writeOffset, section, writeBuffer)) {
            MemFree(writeBuffer);
            MemFree(key);
            MemFree(section);
            return 0;
        }
    }

    // A refused header ends the load with no item taken and the result still 1, so the status is
    // what tells it from a finished load. The last argument asks for the relaxed version test.
    if (!StgCheckFileHeader(file, section, flags, !(flags & STG_QUIET), ctx, sectionText, writeBuffer,
                            &writeOffset, 1)) {
        SysSetSettingsStatus(ctx, ITM_STATUS_MISMATCH);
        goto done;
    }
    // This check must come before the walk, so that a refused file has not yet changed a setting.
    if (flags == STG_LOAD && StgFeatureLocks(ctx) && StgAnyLockBitSet(ctx) &&
        !StgCheckAdminLocks(ctx, file, section, flags)) {
        SysSetSettingsStatus(ctx, ITM_STATUS_LOCK_MISMATCH);
        result = 0;
        goto done;
    }

    {
        // Loads that do not check the locks (presets, quality sets and the rest) still keep
        // the locked items at their locked values.
        ItmRaw lockedValues[sizeof kLockedItems / sizeof kLockedItems[0]];
        // The values are taken before the walk, because the walk writes over them.
        int keepLocked = load && flags != STG_LOAD && StgFeatureLocks(ctx) && StgAnyLockBitSet(ctx);
        for (size_t i = 0; keepLocked && i < sizeof kLockedItems / sizeof kLockedItems[0]; i++)
            lockedValues[i] = ItmGetRaw(ctx, kLockedItems[i].item);
        uint32_t count = ctx->items->count;
        // Without STG_DEVICE the walk ends at position 1249 or at the end of the table: 2000
        // records give 1249, 800 give 800.
        uint32_t end = (flags & STG_DEVICE) ? count : (count < 1249 ? count : 1249);
        // One cursor is carried from item to item through the section text, unlike in the header
        // reads.
        uint32_t cursor = 0;
        int overflow = 0;
        for (uint32_t pos = 0; pos < end; pos++) {
            if (pos >= 696 && pos <= 913)
                continue;
            if ((flags & (STG_FREESIZE | STG_FREESIZE_EDIT)) && pos >= 5)
                break;
            ItemRecord *rec = &ctx->items->records[pos];
            if (!StgWalkCovers(ctx, flags, pos, &rec))
                continue;
            const wchar_t *name = ItmGetName(ctx, (uint16_t)rec->id);
            if (name && name[0]) {
                // wcsncpy fills the rest of the buffer with zeros, so nothing of a longer name
                // before it remains.
                wcsncpy(key, name, STG_BUFFER_CHARS - 1);
            } else if (pos <= 33) {
                // An early record without a name is keyed by its number, so id 7 is stored under
                // 7. Later ones without a name are passed over.
                swprintf(key, STG_BUFFER_CHARS, L"%u", (unsigned)rec->id);
            } else {
                continue;
            }
            // The record is about to point at two buffers that are freed at the end of this
            // function. Both pointers must be put back on every way out of this round, or the
            // record would keep dead addresses.
            const wchar_t *oldSection = rec->section;
            const wchar_t *oldKey = rec->keyName;
            rec->section = section;
            rec->keyName = key;
            if (load) {
                if (StgReadItemText(ctx, rec, file, sectionText, &cursor)) {
                    // Mark A records that the item's value came from a file.
                    rec->marks = (rec->marks & ~ITM_MARK_A_MASK) | 1;
                    ctx->work->settingsChanged = 1;
                } else {
                    // A missing item makes the result 0, but the walk goes on and takes what else
                    // the file holds.
                    result = 0;
                }
                // A plain load sets this item to 255, whether or not the file has a value for it.
                if (flags == STG_LOAD && rec->id == ITEM_ndmPresetNo)
                    ItmStoreRaw(ctx, rec, 255);
            } else if (!StgWriteItemText(printer, ctx, rec, file, writeBuffer, &writeOffset)) {
                // A section that does not fit its buffer is not written cut.
                overflow = 1;
            }
            rec->section = oldSection;
            rec->keyName = oldKey;
            // The break waits until the record has its own section and key back.
            if (overflow)
                break;
        }
        // Only items whose lock bit is set after the walk go back to their kept value; the others
        // keep what the file brought.
        for (size_t i = 0; keepLocked && i < sizeof kLockedItems / sizeof kLockedItems[0]; i++)
            if (ItmGetRaw(ctx, kLockedItems[i].lockBit) && ItmGetRaw(ctx, kLockedItems[i].item) != lockedValues[i])
                ItmSetRaw(ctx, kLockedItems[i].item, lockedValues[i]);
        if (!load) {
            if (overflow) {
                result = 0;
            } else {
                if (flags == STG_SAVE)
                    StgExportDeviceItems(file, 0x8, ctx);
                // With all names null, Windows writes its cached profile data out to the file.
                // Changes made through the profile functions must be there before the section's
                // text is replaced.
                WritePrivateProfileStringW(NULL, NULL, NULL, file);
                result = IniTextReplaceSection(ctx, file, section, writeBuffer, writeOffset);
            }
        }
    }

done:
    {
        // Modules also hear of transfers that ended in a header or lock mismatch, since those jump
        // here. The early returns above send nothing.
        StgHookTransferDone done = {flags, file};
        HookBroadcastEvent(ctx, STG_HOOK_TRANSFER_DONE, &done);
    }
    MemFree(writeBuffer);
    if (text)
        IniFreeFileText(text);
    MemFree(key);
    MemFree(section);
    return result;
}

// ---- device items of a plain load or save ----------------------------------------------------

static int StgDeviceItemCovered(DriverContext *ctx, uint16_t id, uint32_t flags)
{
    // The two authentication modes are covered in both directions. Lock items need the lock
    // feature and a plain save or a restore; as StgTransferDeviceItems admits only the plain
    // flags, it writes lock items but does not load them.
    if (id == ITEM_ndmPrnFuncAuthenticationMode || id == ITEM_ndmPrnFuncAuthenticationSecureMode)
        return 1;
    if (StgFeatureLocks(ctx) && ((flags & STG_RESTORE) || flags == STG_SAVE))
        return id == ITEM_ndmLockInfoLockInfo || (id >= ITEM_ndmLock000InfoBitDefault && id <= 10434);
    return 0;
}

// Moves device items one at a time, without a text buffer. A save writes them to the file; a load
// brings them into the settings and from there on to the printer data. Records borrow section and
// key as in StgTransferItems.
int StgTransferDeviceItems(const wchar_t *file, uint32_t flags, DriverContext *ctx, uint16_t first,
                           uint16_t last)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return 0;
    // Other transfers have no device items to handle here, which is a success and not an error.
    if (flags != STG_LOAD && flags != STG_SAVE)
        return 1;
    if (!StgIsPathAccepted(file))
        return 0;
    wchar_t *key = (wchar_t *)MemAllocZero(STG_BUFFER_CHARS * sizeof(wchar_t));
    wchar_t *section = (wchar_t *)MemAllocZero(STG_BUFFER_CHARS * sizeof(wchar_t));
    if (!key || !section) {
        MemFree(key);
        MemFree(section);
        return 0;
    }
    wcsncpy(section, StgChooseSection(ctx, flags), STG_BUFFER_CHARS - 1);
    IniEscapeSectionName(section);
    int result = 1, readFailed = 0;
    for (uint32_t id = first; id <= last; id++) {
        if (!StgDeviceItemCovered(ctx, (uint16_t)id, flags))
            continue;
        // The authentication modes are taken from the file only when bidiRewriteFlag answers yes;
        // otherwise the present values stay.
        if (flags == STG_LOAD &&
            (id == ITEM_ndmPrnFuncAuthenticationMode || id == ITEM_ndmPrnFuncAuthenticationSecureMode) &&
            !SYS_UPCALL(bidiRewriteFlag, 0, ctx))
            continue;
        ItemRecord *rec = ItmFindRecord(ctx, (uint16_t)id);
        const wchar_t *name = rec ? ItmGetName(ctx, (uint16_t)id) : NULL;
        if (!name || !name[0])
            continue;
        wcsncpy(key, name, STG_BUFFER_CHARS - 1);
        const wchar_t *oldSection = rec->section;
        const wchar_t *oldKey = rec->keyName;
        rec->section = section;
        rec->keyName = key;
        if (flags == STG_SAVE) {
            ItmRaw kept = 0;
            int lockInfo = id == ITEM_ndmLockInfoLockInfo;
            if (lockInfo) {
                kept = ItmLoadRaw(ctx, rec);
                // The file gets a summary in place of the item's own value: 1 if any lock bit is
                // set, else 0. The real value was kept and goes back after the write, so the save
                // does not alter the settings.
                ItmStoreRaw(ctx, rec, StgAnyLockBitSet(ctx) ? 1 : 0);
            }
            if (!StgWriteItemText(ctx->printer, ctx, rec, file, NULL, NULL))
                result = 0;
            if (lockInfo)
                ItmStoreRaw(ctx, rec, kept);
        } else {
            if (!StgReadItemText(ctx, rec, file, NULL, NULL)) {
                readFailed = 1;
                result = 0;
            }
            // The record needs its own key again before the next call, or the printer data would
            // be written under the borrowed one.
            rec->section = oldSection;
            rec->keyName = oldKey;
            // The flag is not cleared between items: after one failed read, later items still
            // reach the settings but are no longer written to printer data.
            if (!readFailed && !StgWriteItemPrinterData(ctx->printer, ctx, rec))
                result = 0;
        }
        rec->section = oldSection;
        rec->keyName = oldKey;
    }
    MemFree(key);
    MemFree(section);
    return result;
}
