// User paper sizes. The slot sections are read and written key by key with the INI wrappers,
// one key per item named by the item's name (text items as text, others as decimal raw values).
#include "pst_freesize.h"
#include "sys.h"
#include "ctx.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "res.h"
#include "unit.h"
#include <stdio.h>
#include <string.h>

// Change-flag bit: the slots of this context are loaded.
#define PST_FREE_SIZES_LOADED 0x4000000u
// Slot n takes its string from 109 + n, so the ten slots use 109 to 118 and those strings must
// stay consecutive.
#define PST_NAME_STRING 109
#define PST_CUSTOM_NAME 752
#define PST_CUSTOM2_NAME 753
#define PST_STRING_CHARS 260

// The row index is the slot number: rows 0 to 9 are the user sizes, row 10 is code 256 and row 11
// is code 448. Both lookups below depend on this order, so moving a row would attach cached sizes
// to another paper code.
static const int32_t kSlotCodes[CTX_FREE_SIZE_SLOTS] = {384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 256, 448};

// The five working items and the five edit items.
static const uint16_t kCurrentItems[5] = {ITEM_wdmFreeSizeName, ITEM_wdmFreeSizeWidth, ITEM_wdmFreeSizeLength,
                                          ITEM_wdmFreeSizeTray, ITEM_wdmFreeSizeOrient};
// Same order as kCurrentItems, with the name first and then width, length, tray and orientation.
// The helpers treat items[0] as text and the rest as numbers, so both tables must keep it.
static const uint16_t kEditItems[5] = {ITEM_wdmSrcFreeSizeName, ITEM_wdmSrcFreeSizeWidth, ITEM_wdmSrcFreeSizeLength,
                                       ITEM_wdmSrcFreeSizeTray, ITEM_wdmSrcFreeSizeOrient};
// Key names used when an item has no name of its own. Entry k belongs to kCurrentItems[k + 1],
// because the name item has no entry here.
static const wchar_t *const kDefaultKeys[4] = {L"wdmFreeSizeWidth", L"wdmFreeSizeLength",
                                               L"wdmFreeSizeTray", L"wdmFreeSizeOrient"};
// Parallel to kDefaultKeys. The sizes are A4 at 1200 units per inch: 210 / 25.4 * 1200 is about
// 9921, and 297 / 25.4 * 1200 is about 14031.
static const int kDefaultValues[4] = {9921, 14031, 4, 1};   // A4, tray 4, portrait

// Slot n publishes into items 1118 + 4n .. 1121 + 4n.
static uint16_t PstSlotItem(int slot, int field) { return (uint16_t)(ITEM_wdmFreeSize1Width + 4 * slot + field); }

// Accepts the custom rows 10 and 11 as well as the ten user slots, so callers that work on user
// slots alone need their own limit. The result points into the work area, and writing through it
// changes the cached slot at once.
static UserPaperSlot *PstSlot(DriverContext *ctx, int slot)
{
    if (!ctx || !ctx->work || slot < 0 || slot >= CTX_FREE_SIZE_SLOTS)
        return nullptr;
    return &ctx->work->freeSizes[slot];
}

// dest must be a full name field of CTX_FREE_SIZE_NAME bytes. Clearing it first keeps the tail of
// a longer old name from staying behind, and the forced last zero ends a text that fills the
// field.
static void PstStoreName(char *dest, const wchar_t *text)
{
    memset(dest, 0, CTX_FREE_SIZE_NAME);
    ResWideToAnsi(dest, text, CTX_FREE_SIZE_NAME);
    dest[CTX_FREE_SIZE_NAME - 1] = 0;
}

int PstGetFreeSizeSlotCount(DriverContext *) { return PST_FREE_SIZE_SLOTS; }
// The two extra codes are the custom sizes 256 and 448, which gives 12.
int PstGetFreeSizeCodeCount(DriverContext *ctx) { return PstGetFreeSizeSlotCount(ctx) + 2; }

// Looks at the low 16 bits alone, so 65920 (65536 + 384) counts just as 384 does. The custom codes
// 256 and 448 give 0.
int PstIsFreeSizePaper(int32_t code)
{
    uint16_t c = (uint16_t)code;
    return c >= 384 && c <= 393;
}

// count says how much of the table the caller offers. Slot 10 gives 256 with a count of 12 but 0
// with a count of 10, and a count larger than the table is refused for any slot.
int32_t PstFreeSizeCodeOfSlot(int slot, int count, DriverContext *)
{
    if (slot < 0 || slot >= count || count > CTX_FREE_SIZE_SLOTS)
        return 0;
    return kSlotCodes[slot];
}

// Code 385 gives 1 and 448 gives 11. Code 384 gives 0, the same answer as an unknown code.
int PstFreeSizeSlotOfCode(int32_t code, DriverContext *)
{
    for (int i = 0; i < CTX_FREE_SIZE_SLOTS; i++)
        if (kSlotCodes[i] == code)
            return i;
    return 0;
}

// The language suffix gives each display language its own set of sections; without a language code
// slot 3 is plain "FreeSize3". The buffer is returned so that the call can stand inside another
// call's arguments.
wchar_t *PstFreeSizeSectionName(wchar_t *buffer, int slot, int, DriverContext *ctx)
{
    const wchar_t *lang = ResGetLanguageCode(ctx);
    swprintf(buffer, PST_FREE_SIZE_SECTION_CHARS, L"FreeSize%d%ls", slot, lang ? lang : L"");
    return buffer;
}

// Covers custom code 256 alone; 448 gives 0 here and in PstIsCustomSizeMetric.
int PstIsCustomSizeInch(DriverContext *ctx)
{
    return ItmGetRaw(ctx, ITEM_dmPaperSize) == 256 && !UnitIsMetric(ctx);
}

int PstIsCustomSizeMetric(DriverContext *ctx)
{
    return ItmGetRaw(ctx, ITEM_dmPaperSize) == 256 && UnitIsMetric(ctx);
}

// ---- slots and items ----------------------------------------------------------------------

static void PstSlotToItems(DriverContext *ctx, int slot, const uint16_t *items)
{
    UserPaperSlot *s = PstSlot(ctx, slot);
    if (!s)
        return;
    // Only userName travels back to the items. The decorated and list names stay in the cache.
    wchar_t name[CTX_FREE_SIZE_NAME];
    ResAnsiToWide(name, s->userName, CTX_FREE_SIZE_NAME);
    ItemRecord *rec = ItmFindRecord(ctx, items[0]);
    if (rec)
        ItmSetText(ctx, rec, name);
    // Width and length go through ItmSetValue here and ItmGetValue in PstSlotFromItems, while tray
    // and orientation use the raw calls in both. Keep the two functions paired, or a round trip
    // could change the numbers.
    ItmSetValue(ctx, items[1], (uint32_t)s->width);
    ItmSetValue(ctx, items[2], (uint32_t)s->length);
    // The cast stops sign extension: a tray of -1 is passed as 65535, not as 4294967295.
    ItmSetRaw(ctx, items[3], (uint16_t)s->tray);
    ItmSetRaw(ctx, items[4], (uint16_t)s->orientation);
}

// Reverse of PstSlotToItems, which also refreshes the two derived names that have no item.
static void PstSlotFromItems(DriverContext *ctx, int slot, const uint16_t *items)
{
    UserPaperSlot *s = PstSlot(ctx, slot);
    if (!s)
        return;
    s->width = (int32_t)ItmGetValue(ctx, items[1]);
    s->length = (int32_t)ItmGetValue(ctx, items[2]);
    s->tray = (int16_t)ItmGetRaw(ctx, items[3]);
    s->orientation = (int16_t)ItmGetRaw(ctx, items[4]);
    wchar_t text[PST_STRING_CHARS];
    // Without a name record the text stays empty, and an empty name is stored.
    text[0] = 0;
    ItemRecord *rec = ItmFindRecord(ctx, items[0]);
    if (rec)
        ItmGetText(ctx, rec, text);
    PstStoreName(s->userName, text);
    if (SysIsGraphicsContext(ctx)) {
        // The graphics DLL loads no language strings here: every name field gets the item text.
        PstStoreName(s->decoratedName, text);
        PstStoreName(s->listName, text);
    } else if (slot < PST_FREE_SIZE_SLOTS) {
        // The buffer can be reused because the item text is already in userName. Slot 2 loads
        // string 111. Slots 10 and 11 have no string in this range, so outside the graphics DLL
        // their decorated and list names stay as they were.
        ResLoadString(ctx, PST_NAME_STRING + slot, text, PST_STRING_CHARS, 1);
        PstStoreName(s->decoratedName, text);
        PstStoreName(s->listName, text);
    }
}

// Overwrites the single set of working items, so callers that pass through several slots do it
// between CtxPushUndo and CtxPopUndo.
void PstFreeSizeToCurrent(DriverContext *ctx, int slot) { PstSlotToItems(ctx, slot, kCurrentItems); }
void PstFreeSizeToEdit(DriverContext *ctx, int slot) { PstSlotToItems(ctx, slot, kEditItems); }
void PstFreeSizeFromCurrent(DriverContext *ctx, int slot) { PstSlotFromItems(ctx, slot, kCurrentItems); }
void PstFreeSizeFromEdit(DriverContext *ctx, int slot) { PstSlotFromItems(ctx, slot, kEditItems); }

void PstFreeSizeSlotToItems(DriverContext *ctx, int slot)
{
    UserPaperSlot *s = PstSlot(ctx, slot);
    // PstSlot would let 10 and 11 through, but only ten slots have items. Slot 10 would start at
    // 1118 + 40 = 1158, past the last published item, 1157.
    if (!s || slot >= PST_FREE_SIZE_SLOTS)
        return;
    ItmSetRaw(ctx, PstSlotItem(slot, 0), (uint32_t)s->width);
    ItmSetRaw(ctx, PstSlotItem(slot, 1), (uint32_t)s->length);
    ItmSetRaw(ctx, PstSlotItem(slot, 2), (uint16_t)s->tray);
    ItmSetRaw(ctx, PstSlotItem(slot, 3), (uint16_t)s->orientation);
}

// For code 256 or 448 with a valid slot it fills the slot from that custom size's items and
// returns the orientation. In every other case the code itself comes back and the slot is
// untouched.
int32_t PstCustomSizeToSlot(DriverContext *ctx, int32_t code, int slot)
{
    UserPaperSlot *s = PstSlot(ctx, slot);
    uint16_t first;
    uint32_t nameId;
    if (code == 256) {
        first = ITEM_ndmPaperFreeSizeWidth;
        nameId = PST_CUSTOM_NAME;
    } else if (code == 448) {
        first = ITEM_ndmPrintFreeSizeWidth;
        nameId = PST_CUSTOM2_NAME;
    } else {
        return code;
    }
    if (!s)
        return code;
    wchar_t text[PST_STRING_CHARS];
    ResLoadString(ctx, nameId, text, PST_STRING_CHARS, 1);
    // Only the list name is set; userName and decoratedName keep what they held.
    PstStoreName(s->listName, text);
    s->width = (int32_t)ItmGetValue(ctx, first);
    // Relies on the four items having consecutive ids in the order width, length, tray,
    // orientation, for both custom sizes.
    s->length = (int32_t)ItmGetValue(ctx, (uint16_t)(first + 1));
    s->tray = (int16_t)ItmGetRaw(ctx, (uint16_t)(first + 2));
    s->orientation = (int16_t)ItmGetRaw(ctx, (uint16_t)(first + 3));
    return s->orientation;
}

// Fills the ten cached slots straight from the driver INI, passing by the working items. It
// neither publishes the slots nor raises the loaded flag, so a later PstReloadFreeSizes may still
// replace these values.
void PstLoadFreeSizeDefaults(DriverContext *ctx)
{
    const wchar_t *ini = PathGetDriverIni(ctx);
    for (int n = 0; n < PST_FREE_SIZE_SLOTS; n++) {
        UserPaperSlot *s = PstSlot(ctx, n);
        // For n from 0 to 9 a null slot can only mean a missing context or work area, which no
        // later slot would change, so the loop ends.
        if (!s)
            return;
        wchar_t text[PST_STRING_CHARS];
        ResLoadString(ctx, PST_NAME_STRING + n, text, PST_STRING_CHARS, 0);
        PstStoreName(s->userName, text);
        PstStoreName(s->listName, text);
        ResLoadString(ctx, PST_NAME_STRING + n, text, PST_STRING_CHARS, 1);
        PstStoreName(s->decoratedName, text);
        wchar_t section[PST_FREE_SIZE_SECTION_CHARS];
        PstFreeSizeSectionName(section, n, 0, ctx);
        int values[4];
        for (int k = 0; k < 4; k++) {
            // k + 1 skips the name item: k = 0 is the width and k = 3 the orientation.
            const wchar_t *key = ItmGetName(ctx, kCurrentItems[k + 1]);
            values[k] = ini ? IniReadInt(section, key ? key : kDefaultKeys[k], kDefaultValues[k], ini)
                            : kDefaultValues[k];
        }
        s->width = values[0];
        s->length = values[1];
        s->tray = (int16_t)values[2];
        s->orientation = (int16_t)values[3];
    }
}

// ---- sections --------------------------------------------------------------------------------

static void PstClearItems(DriverContext *ctx, const uint16_t *items, int count)
{
    for (int i = 0; i < count; i++)
        ItmSetRaw(ctx, items[i], 0);
    // The text is reset after the raw zeros, so the name item ends as an empty text. items[0] must
    // therefore be the name.
    ItemRecord *rec = ItmFindRecord(ctx, items[0]);
    if (rec)
        ItmSetText(ctx, rec, L"");
}

// Returns 0 only when the file or section is missing. Absent keys still count as success and store
// an empty name or 0.
static int PstReadItems(DriverContext *ctx, const wchar_t *file, const wchar_t *section,
                        const uint16_t *items, int count)
{
    if (!file || !section)
        return 0;
    for (int i = 0; i < count; i++) {
        ItemRecord *rec = ItmFindRecord(ctx, items[i]);
        const wchar_t *key = ItmGetName(ctx, items[i]);
        // An item without a record or key name is skipped and keeps its value, which is why the
        // callers clear the items first.
        if (!rec || !key)
            continue;
        if (i == 0) {
            wchar_t text[PST_STRING_CHARS];
            IniReadString(section, key, L"", text, PST_STRING_CHARS, file);
            ItmSetText(ctx, rec, text);
        } else {
            ItmStoreRaw(ctx, rec, (uint32_t)IniReadInt(section, key, 0, file));
        }
    }
    return 1;
}

// Mirror of PstReadItems, with the same item order and skip rule. The result 1 means that a file
// and section were given; it does not carry the outcome of the single writes.
static int PstWriteItems(DriverContext *ctx, const wchar_t *file, const wchar_t *section,
                         const uint16_t *items, int count)
{
    if (!file || !section)
        return 0;
    for (int i = 0; i < count; i++) {
        ItemRecord *rec = ItmFindRecord(ctx, items[i]);
        const wchar_t *key = ItmGetName(ctx, items[i]);
        if (!rec || !key)
            continue;
        wchar_t text[PST_STRING_CHARS];
        if (i == 0) {
            text[0] = 0;
            ItmGetText(ctx, rec, text);
        } else {
            swprintf(text, PST_STRING_CHARS, L"%u", (unsigned)ItmLoadRaw(ctx, rec));
        }
        IniWriteString(section, key, text, file);
    }
    return 1;
}

// Finds the slot by building all ten section names for the current display language and comparing
// them exactly. A section of another language matches none, so nothing is published and 0 comes
// back.
int PstPublishFreeSizeByName(DriverContext *ctx, const wchar_t *section)
{
    if (!section)
        return 0;
    for (int n = 0; n < PST_FREE_SIZE_SLOTS; n++) {
        wchar_t name[PST_FREE_SIZE_SECTION_CHARS];
        if (wcscmp(PstFreeSizeSectionName(name, n, 0, ctx), section) != 0)
            continue;
        // Copies four raw values and not the name. For slot 2 they go to items 1126 to 1129.
        for (int k = 0; k < 4; k++)
            ItmSetRaw(ctx, PstSlotItem(n, k), ItmGetRaw(ctx, kCurrentItems[k + 1]));
        return 1;
    }
    return 0;
}

int PstLoadFreeSizeSection(DriverContext *ctx, const wchar_t *section)
{
    // Clearing comes first so that values of the previously loaded section cannot survive a failed
    // read. Publishing comes last, so the per-slot items then receive the zeros too.
    PstClearItems(ctx, kCurrentItems, 5);
    int ok = PstReadItems(ctx, PathGetPrinterIni(ctx), section, kCurrentItems, 5);
    PstPublishFreeSizeByName(ctx, section);
    return ok;
}

// Unlike PstLoadFreeSizeSection it publishes nothing, so the working and per-slot items stay as
// they are while a size is edited.
int PstLoadFreeSizeEditSection(DriverContext *ctx, const wchar_t *section)
{
    PstClearItems(ctx, kEditItems, 5);
    return PstReadItems(ctx, PathGetPrinterIni(ctx), section, kEditItems, 5);
}

int PstSaveFreeSizeSection(DriverContext *ctx, const wchar_t *section)
{
    int ok = PstWriteItems(ctx, PathGetPrinterIni(ctx), section, kCurrentItems, 5);
    PstPublishFreeSizeByName(ctx, section);
    return ok;
}

int PstLoadFreeSizeDefaultSection(DriverContext *ctx, const wchar_t *section)
{
    // Clears name, width and length only. A read that runs sets all five, but without a file or
    // section the old tray and orientation remain.
    PstClearItems(ctx, kCurrentItems, 3);
    return PstReadItems(ctx, PathGetDriverIni(ctx), section, kCurrentItems, 5);
}

// Makes the by-slot form of a section function. The range check keeps names such as "FreeSize10"
// out of the INI, and the section buffer lives only for the length of the call.
#define PST_AT(name, call)                                              \
    int name(DriverContext *ctx, int slot)                              \
    {                                                                   \
        if (slot < 0 || slot >= PST_FREE_SIZE_SLOTS)                    \
            return 0;                                                   \
        wchar_t section[PST_FREE_SIZE_SECTION_CHARS];                   \
        return call(ctx, PstFreeSizeSectionName(section, slot, 0, ctx)); \
    }
PST_AT(PstLoadFreeSizeAt, PstLoadFreeSizeSection)
PST_AT(PstLoadFreeSizeEditAt, PstLoadFreeSizeEditSection)
PST_AT(PstSaveFreeSizeAt, PstSaveFreeSizeSection)
PST_AT(PstLoadFreeSizeDefaultAt, PstLoadFreeSizeDefaultSection)

int PstReadFreeSizeCount(DriverContext *ctx)
{
    const wchar_t *ini = PathGetDriverIni(ctx);
    const wchar_t *section = IniGetLangSection(ctx);
    if (!ini || !section)
        return 0;
    // All or nothing: a stored 10 gives 10, while 7, 12 or a missing key gives 0.
    return IniReadInt(section, L"FreeSizeCount", 0, ini) == PST_FREE_SIZE_SLOTS ? PST_FREE_SIZE_SLOTS : 0;
}

// Writes to the path from PathGetPrinterIni, whereas PstReadFreeSizeCount reads the one from
// PathGetDriverIni. The count is stored as passed, without a range check.
int PstWriteFreeSizeCount(DriverContext *ctx, int count)
{
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *section = IniGetLangSection(ctx);
    if (!ini || !section)
        return 0;
    wchar_t text[16];
    swprintf(text, 16, L"%d", count);
    return IniWriteString(section, L"FreeSizeCount", text, ini);
}

// ---- whole sets -------------------------------------------------------------------------------

void PstReloadFreeSizes(DriverContext *ctx)
{
    if (!ctx || !ctx->work || (ItmGetChangeFlags(ctx) & PST_FREE_SIZES_LOADED))
        return;
    CtxPushUndo(ctx);
    for (int n = 0; n < PST_FREE_SIZE_SLOTS; n++) {
        // There is one set of working items, so each slot must be taken into the cache before the
        // next load overwrites them.
        PstLoadFreeSizeAt(ctx, n);
        PstFreeSizeFromCurrent(ctx, n);
    }
    CtxPopUndo(ctx, 1);
    // PstLoadFreeSizeAt already publishes, but inside the undo frame. Publishing again from the
    // cache after the pop settles the per-slot items whatever the pop did to them.
    for (int n = 0; n < PST_FREE_SIZE_SLOTS; n++)
        PstFreeSizeSlotToItems(ctx, n);
    // Raised last, once slots and items are filled; from then on further calls return at the top.
    ItmRaiseChangeFlags(ctx, PST_FREE_SIZES_LOADED);
}

// Writes the cached slots to the INI by way of the working items, one slot at a time. The undo
// frame is there because each round overwrites those items.
void PstSaveAllFreeSizes(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    CtxPushUndo(ctx);
    for (int n = 0; n < PST_FREE_SIZE_SLOTS; n++) {
        PstFreeSizeToCurrent(ctx, n);
        PstSaveFreeSizeAt(ctx, n);
    }
    CtxPopUndo(ctx, 1);
}

// Reads each section and writes it straight back without touching the cached slots. Keys that were
// missing are written out as an empty name or 0.
void PstResaveAllFreeSizes(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    CtxPushUndo(ctx);
    for (int n = 0; n < PST_FREE_SIZE_SLOTS; n++) {
        PstLoadFreeSizeAt(ctx, n);
        PstSaveFreeSizeAt(ctx, n);
    }
    CtxPopUndo(ctx, 1);
}
