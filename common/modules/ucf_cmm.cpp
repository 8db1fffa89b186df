// Colour-matching module: the user entries' counts in the per-printer INI, the entry a value
// selects, the ICC profile test and the judge hooks the rules read.
#include "ucf_cmm.h"
#include "ctx.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_getters.h"
#include "pst.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "path.h"
#include "res.h"
#include "rule.h"
#include "val.h"
#include "dlg_types.h"
#include "ucf_modules.h"
#include <windows.h>

// Keeps the user's colour-matching entries in the per-printer INI, one section per entry and
// language, with a count in the language's own section. A colour item selects entry n by storing
// 200 + n, and that value is turned back into an index before a section is read or written.
// Loading copies a section's name and path into the edit texts, which live in a bound text item or
// in the module's private block; storing copies them back. The count decides which entries exist,
// so it must be raised before a new entry can be stored. Judge hooks, events and built-in
// functions all work on top of these steps.
#define UCF_CMM_PAGE_MODE 4010      // UserIcmModeDialog
#define UCF_CMM_PAGE_PROFILE 4011   // CmmAddProfileDialog
#define UCF_CMM_CONTROL_MODE 2256   // colour-matching choice
#define UCF_CMM_CONTROL_FILE UCF_CMM_FIELD_PATH
#define UCF_CMM_VALUE_BASE 200      // stored value of user entry 0

// The default comes back when there is no context, INI path or language code, and also when the
// key is missing.
static int UcfCmmReadInt(DriverContext *ctx, const wchar_t *key, int def)
{
    const wchar_t *ini = ctx ? PathGetPrinterIni(ctx) : nullptr;
    const wchar_t *section = ctx ? ResGetLanguageCode(ctx) : nullptr;
    if (!ini || !*ini || !section || !*section)
        return def;
    return IniReadInt(section, key, def, ini);
}

// The 8-bit colour-matching items hold 200 + n: no list is longer than they can name, whatever
// the INI says.
static int UcfCmmReadCount(DriverContext *ctx, const wchar_t *key, int def)
{
    int n = UcfCmmReadInt(ctx, key, def);
    // A CmmCount of 300 reads as 56 and -3 as 0. Entry 55 is the last one an 8-bit item can hold,
    // as 200 + 55 = 255.
    return n < 0 ? 0 : n > UCF_CMM_ENTRY_LIMIT ? UCF_CMM_ENTRY_LIMIT : n;
}

int UcfCmmGetCount(DriverContext *ctx) { return UcfCmmReadCount(ctx, L"CmmCount", UCF_CMM_DEFAULT_COUNT); }
// Not limited like the two counts: here it serves as a threshold to compare an entry with, not as
// a list length.
int UcfCmmGetDefault(DriverContext *ctx) { return UcfCmmReadInt(ctx, L"CmmDefault", UCF_CMM_DEFAULT_DEFAULT); }
int UcfCmmGetMax(DriverContext *ctx) { return UcfCmmReadCount(ctx, L"CmmMax", UCF_CMM_DEFAULT_MAX); }

int UcfCmmEntryOfValue(DriverContext *ctx, int32_t value)
{
    int32_t n = value - UCF_CMM_VALUE_BASE;
    // With three entries, 202 gives entry 2, while 199 and 203 both give -1.
    return n >= 0 && n < UcfCmmGetCount(ctx) ? (int)n : -1;
}

// The item record a control of a page is bound to, or null.
static ItemRecord *UcfCmmControlItem(DriverContext *ctx, uint16_t pageId, uint16_t controlId)
{
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    ControlDescriptor *control = page ? ItmFindControl(ctx, page, controlId) : nullptr;
    if (!control)
        return nullptr;
    // A directly bound item takes precedence; the keyword lookup serves controls that have none,
    // and a keyword of 0 or less means there is no keyword.
    if (control->item)
        return control->item;
    return control->keywordId > 0 ? ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId) : nullptr;
}

ItemRecord *UcfCmmPathItem(DriverContext *ctx, int byKeyword)
{
    PageDescriptor *page = ItmFindPage(ctx, UCF_CMM_PAGE_PROFILE);
    ControlDescriptor *control = page ? ItmFindControl(ctx, page, UCF_CMM_CONTROL_FILE) : nullptr;
    // With byKeyword the bound item is passed over on purpose. Without it, the keyword is still
    // tried when nothing is bound.
    ItemRecord *rec = control && !byKeyword ? control->item : nullptr;
    if (!rec && control && control->keywordId > 0)
        rec = ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId);
    return rec;
}

int UcfCmmReadEntryPath(DriverContext *ctx, int32_t n, wchar_t *path, size_t size)
{
    if (!path || !size)
        return 0;
    // Emptied before the range test, so a refused entry leaves an empty text behind. An entry past
    // the count is refused here, whereas UcfCmmReadEntry falls back to entry 0.
    path[0] = 0;
    if (n < 0 || n >= UcfCmmGetCount(ctx))
        return 0;
    wchar_t section[64];
    UcfCmmSectionName(ctx, section, 64, n);
    IniReadString(section, L"wdmColorProfilePath", L"", path, (uint32_t)size, PathGetPrinterIni(ctx));
    path[size - 1] = 0;
    return path[0] != 0;
}

int UcfCmmCurrentEntry(DriverContext *ctx)
{
    ItemRecord *rec = UcfCmmControlItem(ctx, UCF_CMM_PAGE_MODE, UCF_CMM_CONTROL_MODE);
    if (!rec)
        return -1;
    // Built-in choices below 200 and values past the count come out as -1, the same as a missing
    // control.
    return UcfCmmEntryOfValue(ctx, (int32_t)ItmLoadRaw(ctx, rec));
}

// Header bytes an accepted profile must carry: the CMM type and the device maker are this
// maker's four-character signatures, the class a printer and the connection space RGB.
struct UcfCmmHeaderByte {
    // Position from the start of the file; a negative offset ends the table.
    int32_t offset;
    uint8_t byte;
};
static const UcfCmmHeaderByte kProfileHeader[] = {
    {4, 'N'}, {5, 'V'}, {6, 'X'}, {7, 'C'},     // preferred CMM type
    {12, 'p'}, {13, 'r'}, {14, 't'}, {15, 'r'}, // device class
    {20, 'R'}, {21, 'G'}, {22, 'B'}, {23, ' '}, // connection space
    {36, 'a'}, {37, 'c'}, {38, 's'}, {39, 'p'}, // file signature
    {48, 'N'}, {49, 'O'}, {50, 'V'}, {51, 'X'}, // device manufacturer
    {-1, 0},
};

int UcfCmmIsValidProfile(const wchar_t *path)
{
    if (!path || !*path)
        return 0;
    // Sharing read and write lets the test open a profile that another program holds open,
    // provided that program shares reading.
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    int ok = 1;
    // Stops at the first byte that differs, so ok ends as 1 only if the whole table matched.
    for (const UcfCmmHeaderByte *h = kProfileHeader; ok && h->offset >= 0; h++) {
        uint8_t byte = 0;
        DWORD got = 0;
        // Seeking past the end of a file succeeds and ReadFile then reports success with 0 bytes,
        // so got has to be checked too. In a 10-byte file the byte at offset 12 becomes 0, which
        // matches no entry in the table, and the profile is rejected.
        if (SetFilePointer(file, h->offset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
            !ReadFile(file, &byte, 1, &got, nullptr) || got != 1)
            byte = 0; // an unreadable byte counts as 0
        ok = byte == h->byte;
    }
    CloseHandle(file);
    return ok;
}

// The profile path being edited passes the profile test.
static uint32_t UcfCmmEditedProfileIsValid(DriverContext *ctx)
{
    wchar_t *path = (wchar_t *)MemAllocZero(UCF_CMM_NAME_CHARS * sizeof(wchar_t));
    if (!path)
        return 0;
    // The buffer holds 1025 characters, more than the 521 of the private path, so a path kept
    // there is tested uncut. If no text can be read the answer is 0, as for an invalid profile.
    uint32_t ok = UcfCmmGetEditText(ctx, UCF_CMM_FIELD_PATH, 0, path, UCF_CMM_NAME_CHARS)
                      ? (uint32_t)UcfCmmIsValidProfile(path) : 0;
    MemFree(path);
    return ok;
}

uint32_t UcfCmmJudgeHook(DriverContext *ctx, uint16_t id)
{
    switch (id) {
    case ITEM_wdmJudgeHookUcf20:
        // Without a current user entry the left side is -1, so with the default of 4 the hook
        // answers 1, just as it does for entries 0 to 3.
        return UcfCmmCurrentEntry(ctx) < UcfCmmGetDefault(ctx);
    case ITEM_wdmJudgeHookUcf21:
        // With a maximum of 16, a count of 15 gives 0 and a count of 16 gives 1. Both numbers are
        // capped at 56, so a larger CmmMax in the INI does not move the limit beyond that.
        return UcfCmmGetCount(ctx) >= UcfCmmGetMax(ctx);
    case ITEM_wdmJudgeHookUcf22:
        return UcfCmmEditedProfileIsValid(ctx);
    default:
        return 0;
    }
}

// ---- entry operations ---------------------------------------------------------------------

#define UCF_CMM_CONTROL_NAME UCF_CMM_FIELD_NAME
// Sized for the name, the longer of the two fields, so that one buffer can carry either text.
#define UCF_CMM_TEXT_CHARS UCF_CMM_NAME_CHARS

// Writes just the number. Sections of entries past a lowered count stay in the INI and are hidden
// by the range checks; limits are applied when the count is read back.
void UcfCmmSetCount(DriverContext *ctx, int32_t n)
{
    wchar_t text[16];
    swprintf(text, 16, L"%d", n);
    IniWriteString(ResGetLanguageCode(ctx), L"CmmCount", text, PathGetPrinterIni(ctx));
}

wchar_t *UcfCmmSectionName(DriverContext *ctx, wchar_t *buffer, size_t size, int32_t n)
{
    // Entry 2 gives "ColorMatching2" followed directly by the language code, so each language has
    // its own set of sections.
    swprintf(buffer, size, L"ColorMatching%d%ls", n, ResGetLanguageCode(ctx));
    return buffer;
}

static ControlDescriptor *UcfCmmControl(DriverContext *ctx, uint16_t pageId, uint16_t controlId)
{
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    return page ? ItmFindControl(ctx, page, controlId) : nullptr;
}

// Returns the name edit of the profile dialog, not the colour-matching choice, which is
// UCF_CMM_CONTROL_MODE on another page.
ControlDescriptor *UcfCmmGetModeControl(DriverContext *ctx)
{
    return UcfCmmControl(ctx, UCF_CMM_PAGE_PROFILE, UCF_CMM_CONTROL_NAME);
}

ControlDescriptor *UcfCmmGetProfileControl(DriverContext *ctx)
{
    return UcfCmmControl(ctx, UCF_CMM_PAGE_PROFILE, UCF_CMM_CONTROL_FILE);
}

// The item of a control found through its keyword (the engine build binds no controls).
static ItemRecord *UcfCmmKeywordItem(DriverContext *ctx, ControlDescriptor *control)
{
    return control && control->keywordId > 0 ? ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId)
                                             : nullptr;
}

// ---- the entry being edited ------------------------------------------------------------------

static UcfCmmEditTexts *UcfCmmTexts(DriverContext *ctx)
{
    // The module table may be absent or too short to contain this module; callers then get null
    // and report that no text is held.
    UcfModuleTable *table = ctx && ctx->work ? ctx->work->modules : nullptr;
    if (!table || !table->records || table->count <= UCF_CMM_MODULE)
        return nullptr;
    UcfModuleRecord *r = &table->records[UCF_CMM_MODULE];
    // The size test keeps a smaller private block from being used as the two text arrays.
    return r->privateSize >= UCF_CMM_PRIVATE_SIZE ? (UcfCmmEditTexts *)r->privateData : nullptr;
}

// The text item a field's control is bound to, or null when it has none (the shipped pages).
static ItemRecord *UcfCmmFieldItem(DriverContext *ctx, ControlDescriptor *control, int byKeyword)
{
    ItemRecord *rec = !byKeyword && control->item ? control->item : UcfCmmKeywordItem(ctx, control);
    // An item without a storage area, or below one that is not text, counts as no item, and the
    // caller turns to the private block.
    if (!rec || ITM_AREA(rec->storage) == 0)
        return nullptr;
    uint32_t type = ITM_TYPE(rec->storage);
    return ITM_IS_TEXT8_TYPE(type) || ITM_IS_WTEXT_TYPE(type) ? rec : nullptr;
}

static wchar_t *UcfCmmFieldText(UcfCmmEditTexts *texts, uint16_t field, size_t *chars)
{
    *chars = field == UCF_CMM_FIELD_NAME ? UCF_CMM_NAME_CHARS : UCF_CMM_PATH_CHARS;
    // Whatever is not the name field is taken as the path, so callers must test the field number
    // first, as both of them do.
    return field == UCF_CMM_FIELD_NAME ? texts->name : texts->path;
}

int UcfCmmGetEditText(DriverContext *ctx, uint16_t field, int byKeyword, wchar_t *out, size_t chars)
{
    if (!out || !chars)
        return 0;
    out[0] = 0;
    ControlDescriptor *control = UcfCmmControl(ctx, UCF_CMM_PAGE_PROFILE, field);
    // The control must exist even if its text is kept in the private block: a page without the
    // field has no text to offer.
    if (!control || (field != UCF_CMM_FIELD_NAME && field != UCF_CMM_FIELD_PATH))
        return 0;
    if (ItemRecord *rec = UcfCmmFieldItem(ctx, control, byKeyword)) {
        // The item's text is read into a buffer of its own full size plus a terminator and cut
        // afterwards, because ItmGetText is given no length for the caller's buffer.
        wchar_t *text = (wchar_t *)MemAllocZero((ITM_SIZE(rec->storage) + 1) * sizeof(wchar_t));
        int ok = text && ItmGetText(ctx, rec, text);
        if (ok)
            wcsncpy(out, text, chars - 1);
        MemFree(text);
        // wcsncpy adds no terminator when the text fills the space, so it is set by hand.
        out[chars - 1] = 0;
        return ok;
    }
    UcfCmmEditTexts *texts = UcfCmmTexts(ctx);
    if (!texts)
        return 0;
    size_t size;
    const wchar_t *held = UcfCmmFieldText(texts, field, &size);
    wcsncpy(out, held, chars - 1);
    out[chars - 1] = 0;
    return 1;
}

int UcfCmmSetEditText(DriverContext *ctx, uint16_t field, int byKeyword, const wchar_t *text)
{
    ControlDescriptor *control = UcfCmmControl(ctx, UCF_CMM_PAGE_PROFILE, field);
    if (!control || !text || (field != UCF_CMM_FIELD_NAME && field != UCF_CMM_FIELD_PATH))
        return 0;
    // A bound text item replaces the private block completely: the block is not updated, and
    // UcfCmmGetEditText makes the same choice when reading.
    if (ItemRecord *rec = UcfCmmFieldItem(ctx, control, byKeyword))
        return ItmSetText(ctx, rec, text) != nullptr;
    UcfCmmEditTexts *texts = UcfCmmTexts(ctx);
    if (!texts)
        return 0;
    size_t size;
    wchar_t *held = UcfCmmFieldText(texts, field, &size);
    // Longer texts are cut, names to 1024 characters and paths to 520, which leaves room for the
    // terminator.
    wcsncpy(held, text, size - 1);
    held[size - 1] = 0;
    return 1;
}

static void UcfCmmReadEntry(DriverContext *ctx, int32_t n, wchar_t *name, size_t nameChars, wchar_t *path,
                            size_t pathChars)
{
    // Both texts are emptied up front, so the early return for a negative entry hands back empty
    // strings, not old buffer contents.
    if (name && nameChars)
        name[0] = 0;
    if (path && pathChars)
        path[0] = 0;
    // With three entries, a request for entry 5 reads entry 0. A negative n is not caught here,
    // since the count is at least 0, and returns below.
    if (n >= UcfCmmGetCount(ctx))
        n = 0;
    if (n < 0)
        return;
    wchar_t section[64];
    UcfCmmSectionName(ctx, section, 64, n);
    const wchar_t *ini = PathGetPrinterIni(ctx);
    if (name && nameChars) {
        IniReadString(section, L"ndmColorMatchingMode", L"", name, (uint32_t)nameChars, ini);
        name[nameChars - 1] = 0;
    }
    if (path && pathChars) {
        IniReadString(section, L"wdmColorProfilePath", L"", path, (uint32_t)pathChars, ini);
        path[pathChars - 1] = 0;
    }
}

void UcfCmmReadEntryName(DriverContext *ctx, int32_t n, wchar_t *name, size_t chars)
{
    // The null path makes the reader skip that key, and the edit texts are not involved.
    UcfCmmReadEntry(ctx, n, name, chars, nullptr, 0);
}

// Overwrites the entry being edited. The local buffers need no initial value because
// UcfCmmReadEntry empties them first.
static void UcfCmmLoadInto(DriverContext *ctx, int32_t n, int byKeyword)
{
    wchar_t name[UCF_CMM_TEXT_CHARS], path[UCF_CMM_PATH_CHARS];
    UcfCmmReadEntry(ctx, n, name, UCF_CMM_TEXT_CHARS, path, UCF_CMM_PATH_CHARS);
    UcfCmmSetEditText(ctx, UCF_CMM_FIELD_NAME, byKeyword, name);
    UcfCmmSetEditText(ctx, UCF_CMM_FIELD_PATH, byKeyword, path);
}

void UcfCmmLoadEntryToItems(DriverContext *ctx, int32_t n)
{
    UcfCmmLoadInto(ctx, n, 1);
}

void UcfCmmLoadEntry(DriverContext *ctx, int32_t n)
{
    UcfCmmLoadInto(ctx, n, 0);
}

void UcfCmmStoreEntry(DriverContext *ctx, int32_t n)
{
    // A new entry must be counted before it is stored: with a count of 3, storing entry 3 does
    // nothing until UcfCmmSetCount has written 4. The -1 of a value that selects no entry is also
    // stopped here.
    if (n < 0 || n >= UcfCmmGetCount(ctx))
        return;
    wchar_t section[64], text[UCF_CMM_TEXT_CHARS];
    UcfCmmSectionName(ctx, section, 64, n);
    const wchar_t *ini = PathGetPrinterIni(ctx);
    // A key is written only if its text could be read, so a missing control leaves the INI value
    // alone. An empty text that was read is written as empty.
    if (UcfCmmGetEditText(ctx, UCF_CMM_FIELD_NAME, 0, text, UCF_CMM_TEXT_CHARS))
        IniWriteString(section, L"ndmColorMatchingMode", text, ini);
    if (UcfCmmGetEditText(ctx, UCF_CMM_FIELD_PATH, 0, text, UCF_CMM_TEXT_CHARS))
        IniWriteString(section, L"wdmColorProfilePath", text, ini);
}

void UcfCmmDeleteEntry(DriverContext *ctx, int32_t n)
{
    int32_t count = UcfCmmGetCount(ctx);
    if (n < 0 || n >= count)
        return;
    // Deleting entry 1 of 4 copies 2 to 1 and then 3 to 2. The order must ascend, or an entry
    // would be overwritten before it was copied. The edit texts carry the copies, so after a move
    // they hold the last entry moved, not what the user was editing.
    for (int32_t b = n + 1; b < count; b++) {
        UcfCmmLoadInto(ctx, b, 0);
        UcfCmmStoreEntry(ctx, b - 1);
    }
    // Lowered last, because loading and storing both test against the count: with 3 already
    // written, loading entry 3 would fetch entry 0 instead. The old last section stays in the INI,
    // past the count.
    UcfCmmSetCount(ctx, count - 1);
}

int UcfCmmEntryOfItem(DriverContext *ctx, uint16_t item)
{
    return UcfCmmEntryOfValue(ctx, (int32_t)ItmGetRaw(ctx, item));
}

void UcfCmmRecordAdjustItem(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    uint16_t item;
    int slot;
    if (ItmGetRaw(ctx, ITEM_ndmAdjustMode) == 0) {
        item = ITEM_ndmColorMatchingMode;
        slot = 0;
    } else {
        static const uint16_t kObjects[] = {ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                                            ITEM_wdmColorMatchingImage};
        ItmRaw object = ItmGetRaw(ctx, ITEM_ndmAdjustObject);
        // The table above has three objects; for a higher number nothing is recorded.
        if (object > 2)
            return;
        item = kObjects[object];
        // Slot 0 belongs to the common item and slots 1 to 3 to text, line and image. Object 1
        // therefore uses slot 2 and sets flag 0x04.
        slot = (int)object + 1;
    }
    ctx->work->cmmAdjust.flags |= (uint8_t)(1u << slot);
    // One byte is enough for a colour item, whose entry values end at 255. Recording the same slot
    // again replaces the value saved before.
    ctx->work->cmmAdjust.saved[slot] = (uint8_t)ItmGetRaw(ctx, item);
}

// ---- events ---------------------------------------------------------------------------------

#define UCF_CMM_EVENT_UPGRADE_INI 15
#define UCF_CMM_EVENT_VALUE_TEXT 16
#define UCF_CMM_EVENT_COLOR_CHANGED 36
#define UCF_CMM_EVENT_PICTURE_OF_VALUE 56
#define UCF_CMM_EVENT_SCROLL_REVERSED 58
#define UCF_CMM_OPTION_BASE 565     // option value of user entry 0 in the choice's list
#define UCF_CMM_DENSITY_SAMPLE 3039
// Passed as the default when reading, so that a missing key can be told apart from a stored 0.
#define UCF_CMM_NO_KEY (-0x7FFFFFFF)

// Event 15: the per-printer INI is set up again from the driver's.
struct UcfCmmUpgradeEvent {
    const wchar_t *source;
    const wchar_t *target;
    // Nonzero keeps a CmmCount that the target already has.
    uint64_t keep;
};

static void UcfCmmWriteInt(const wchar_t *section, const wchar_t *key, int value, const wchar_t *ini)
{
    wchar_t text[16];
    swprintf(text, 16, L"%d", value);
    IniWriteString(section, key, text, ini);
}

static int UcfCmmUpgradeIni(DriverContext *ctx, const UcfCmmUpgradeEvent *e)
{
    const wchar_t *lang = ResGetLanguageCode(ctx);
    if (!e || !e->source || !e->target || !lang || !*lang)
        return 0;
    // A key the driver's INI does not have is left alone (it reads as its default): written as
    // 0, a missing "CmmMax" would refuse every entry.
    int max = IniReadInt(lang, L"CmmMax", UCF_CMM_NO_KEY, e->source);
    int def = IniReadInt(lang, L"CmmDefault", UCF_CMM_NO_KEY, e->source);
    if (max != UCF_CMM_NO_KEY)
        UcfCmmWriteInt(lang, L"CmmMax", max, e->target);
    // Without CmmDefault there is no number to start the count from, so CmmCount is left alone as
    // well.
    if (def == UCF_CMM_NO_KEY)
        return 1;
    UcfCmmWriteInt(lang, L"CmmDefault", def, e->target);
    // With a default of 4 and a target count of 6, the count stays 6 if keep is set and becomes 4
    // if it is not. A target without a count gets 4 in both cases.
    if (!e->keep || IniReadInt(lang, L"CmmCount", UCF_CMM_NO_KEY, e->target) == UCF_CMM_NO_KEY)
        UcfCmmWriteInt(lang, L"CmmCount", def, e->target);
    return 1;
}

// The name of the entry an option value stands for (entry 0 past the count, as the loader does).
static void UcfCmmValueText(DriverContext *ctx, ResDecorateEvent *e)
{
    // Option value 567 stands for entry 2, as 567 - 565 = 2.
    if (e->buffer && e->size)
        UcfCmmReadEntryName(ctx, (int32_t)e->stringId - UCF_CMM_OPTION_BASE, e->buffer, e->size);
}

// A stored value of a user entry at or past the count.
static int UcfCmmIsStale(ItmRaw value, int32_t count)
{
    // With a count of 3, 203 is stale and 202 is not. Values below 200 name no user entry and so
    // are not stale.
    return (int32_t)value >= UCF_CMM_VALUE_BASE && (int32_t)value - UCF_CMM_VALUE_BASE >= count;
}

// Colour-matching values that name an entry deleted meanwhile take the value of the quality set
// in use. A set keeps no colour-matching choice of its own (its items are the quality group), so
// its value is mostly the stale one again: a value that still names no entry becomes the model's
// default, never left pointing past the entries.
void UcfCmmRepairStaleEntries(DriverContext *ctx)
{
    static const uint16_t kItems[4] = {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText,
                                       ITEM_wdmColorMatchingLine, ITEM_wdmColorMatchingImage};
    int32_t set = ItmGetUserMacroIndex(ctx);
    if (set < 0)
        return;
    ItmRaw current[4], stored[4];
    // Read before the quality set is loaded, since loading it replaces the settings in the
    // context.
    for (int i = 0; i < 4; i++)
        current[i] = ItmGetRaw(ctx, kItems[i]);
    // The set is loaded into the live context just to read four values from it. The undo push and
    // the saved option states bracket that load, and both are put back before an item is changed.
    CtxPushUndo(ctx);
    ItemTable *states = CtxSaveOptionStates(ctx);
    PstLoadQualityFileAt(ctx, set);
    for (int i = 0; i < 4; i++)
        stored[i] = ItmGetRaw(ctx, kItems[i]);
    CtxPopUndo(ctx, 1);
    CtxRestoreOptionStates(ctx, states);
    int32_t count = UcfCmmGetCount(ctx);
    for (int i = 0; i < 4; i++) {
        if (!UcfCmmIsStale(current[i], count))
            continue;
        // With a count of 3 and a current 204, a stored 201 is taken over, while a stored 204
        // gives way to the rule's default. The stored value was read raw and goes back raw; the
        // default is set through ItmSetValue.
        if (!UcfCmmIsStale(stored[i], count))
            ItmSetRaw(ctx, kItems[i], stored[i]);
        else
            ItmSetValue(ctx, kItems[i], (ItmRaw)(uint32_t)RuleGetDefaultValue(kItems[i], ctx));
    }
}

int UcfCmmOnEvent(DriverContext *ctx, int event, void *data, void *)
{
    if (!ctx)
        return 0;
    switch (event) {
    case UCF_CMM_EVENT_UPGRADE_INI:
        return UcfCmmUpgradeIni(ctx, (const UcfCmmUpgradeEvent *)data);
    case UCF_CMM_EVENT_VALUE_TEXT: {
        ResDecorateEvent *e = (ResDecorateEvent *)data;
        // Option values 565 to 580 are answered here, 16 entries starting at UCF_CMM_OPTION_BASE;
        // others are left unhandled.
        if (!e || e->stringId < UCF_CMM_OPTION_BASE || e->stringId >= UCF_CMM_OPTION_BASE + UCF_CMM_DEFAULT_MAX)
            return 0;
        UcfCmmValueText(ctx, e);
        return 1;
    }
    case UCF_CMM_EVENT_COLOR_CHANGED:
        UcfCmmRepairStaleEntries(ctx);
        return 1;
    case UCF_CMM_EVENT_PICTURE_OF_VALUE: {
        // Lighter toner-save densities draw the density sample lighter.
        UcfCmmPictureEvent *e = (UcfCmmPictureEvent *)data;
        ControlDescriptor *control = e ? (ControlDescriptor *)e->control : nullptr;
        if (control && control->controlId == UCF_CMM_DENSITY_SAMPLE) {
            // An option value outside these three gives item 0, and the answer stays as the sender
            // preset it.
            uint16_t item = e->value == 6990 ? ITEM_ndmTonerSaveDensityImage
                            : e->value == 6982 ? ITEM_ndmTonerSaveDensityText
                            : e->value == 7668 ? ITEM_ndmTonerSaveDensityLine : 0;
            if (item) {
                ItmRaw density = ItmGetValue(ctx, item);
                // Densities 0, 1 and 2 answer 25, 13 and 0; another density keeps the preset
                // answer.
                e->answer = density == 0 ? 25 : density == 1 ? 13 : density == 2 ? 0 : e->answer;
            }
        }
        return 1;
    }
    case UCF_CMM_EVENT_SCROLL_REVERSED: {
        UcfCmmScrollEvent *e = (UcfCmmScrollEvent *)data;
        ControlDescriptor *control = e ? (ControlDescriptor *)e->control : nullptr;
        // These three scroll bars run reversed. For another control the answer is untouched,
        // though the event still counts as handled.
        if (control && (control->controlId == 3032 || control->controlId == 3035 || control->controlId == 3038))
            e->answer = 1;
        return 1;
    }
    default:
        return 0;
    }
}

// ---- built-in functions both builds share -----------------------------------------------------

// The item the adjusted object selects: all objects with adjust mode 0, else text, lines or
// images.
static uint16_t UcfCmmAdjustedColorItem(DriverContext *ctx, uint32_t mode)
{
    // Mode is passed in, not read here, so the caller can check it against the allowed values
    // first.
    if (mode == 0)
        return ITEM_ndmColorMatchingMode;
    ItmRaw object = ItmGetRaw(ctx, ITEM_ndmAdjustObject);
    return object == 0 ? ITEM_wdmColorMatchingText : object == 1 ? ITEM_wdmColorMatchingLine
                                                                 : ITEM_wdmColorMatchingImage;
}

int UcfCmmEntryBuiltInFunc(DriverContext *ctx, uint16_t function)
{
    static const uint16_t kColorItems[] = {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText,
                                           ITEM_wdmColorMatchingLine, ITEM_wdmColorMatchingImage};
    switch (function) {
    case 113:
        // Needs no test of its own: when no user entry is selected the index is -1, which
        // UcfCmmStoreEntry ignores.
        UcfCmmStoreEntry(ctx, UcfCmmCurrentEntry(ctx));
        return 1;
    case 114: case 115: case 116: case 117: {
        // Functions 114 to 117 follow the order of kColorItems, so 115 loads the entry that the
        // text item selects.
        int entry = UcfCmmEntryOfItem(ctx, kColorItems[function - 114]);
        // The test matters for loading: -1 would empty the name and path being edited, where a
        // built-in choice should leave them alone.
        if (entry >= 0)
            UcfCmmLoadEntryToItems(ctx, entry);
        return 1;
    }
    case 118: case 119: case 120: case 121:
        UcfCmmStoreEntry(ctx, UcfCmmEntryOfItem(ctx, kColorItems[function - 118]));
        return 1;
    case 124: {
        uint32_t mode = (uint32_t)ItmGetRaw(ctx, ITEM_ndmAdjustMode);
        // An adjust mode outside its list of allowed values loads nothing, but the function still
        // counts as handled.
        if (!ValIsInBuiltinList(ITEM_ndmAdjustMode, mode))
            return 1;
        int32_t entry = UcfCmmEntryOfItem(ctx, UcfCmmAdjustedColorItem(ctx, mode));
        if (entry >= 0)
            UcfCmmLoadEntryToItems(ctx, entry);
        return 1;
    }
    default:
        return 0;
    }
}
