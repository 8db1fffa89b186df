// Item lookup, places in the settings blocks, raw and logical access, change words.
#include "itm_access.h"
#include "cond.h"
#include "ctx_types.h"
#include "dm.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "res.h"
#include "itm_ids.h"
#include "sys.h"
#include <string.h>
#include <wchar.h>

// ---- lookup ------------------------------------------------------------------------

// Index of the first record that does not follow its predecessor: items above 10000 are
// found at ID - 10000 + this index. Every context's table has the dictionary's layout, so
// concurrent first computations all write the same number.
static volatile long s_highBase = -1;

// With IDs 1 to 1200 followed by 10001, the first gap is at index 1200, so 10001 is expected at
// position 10001 - 10000 + 1200 = 1201, counted from 1. A table without a gap gives its record
// count.
static long ItmHighBase(const ItemTable *table)
{
    // The shared value is read once into a local, so the test and the returned number cannot
    // differ if another thread writes in between.
    long g = s_highBase;
    if (g >= 0)
        return g;
    g = table->count;
    for (uint16_t i = 1; i < table->count; i++) {
        if (table->records[i].id != table->records[i - 1].id + 1) {
            g = i;
            break;
        }
    }
    s_highBase = g;
    return g;
}

// Computes where the ID should stand and checks the ID found there, so a wrong guess costs only
// the slower searches below. The pointer leads into the context's own table, and changes made
// through it affect that item everywhere.
ItemRecord *ItmFindRecord(DriverContext *ctx, uint16_t id)
{
    if (!ctx || !ctx->items || !ctx->items->records || ctx->items->count == 0)
        return nullptr;
    ItemTable *table = ctx->items;
    ItemRecord *rec = table->records;
    uint32_t count = table->count;
    long pos = id;
    if (id > 10000)
        pos = (long)id - 10000 + ItmHighBase(table);
    // ID 0 would point before the first record.
    if (pos <= 0)
        return nullptr;
    if ((uint32_t)pos <= count && rec[pos - 1].id == id)
        return &rec[pos - 1];

    // Not at its place: search the sorted table, then scan it.
    if (rec[0].id == id)
        return &rec[0];
    if (rec[count - 1].id == id)
        return &rec[count - 1];
    // Both ends were tested above, because the bisection treats low and high as already excluded
    // and never probes them. With one or two records the loop does not run at all.
    uint32_t low = 0, high = count - 1;
    while (low + 1 < high) {
        uint32_t mid = (low + high) / 2;
        if (rec[mid].id == id)
            return &rec[mid];
        if (rec[mid].id < id)
            low = mid;
        else
            high = mid;
    }
    // Finds a record that stands out of order, which the bisection can miss.
    for (uint32_t i = count; i-- > 0;)
        if (rec[i].id == id)
            return &rec[i];
    return nullptr;
}

ItemRecord *ItmFindRecordByKeyword(DriverContext *ctx, uint16_t keywordId)
{
    // Keyword 0 names nothing (items the model file does not describe carry it).
    if (!ctx || !ctx->items || !ctx->items->records || keywordId == 0)
        return nullptr;
    // The context's own records come first; the static name table is asked only for a keyword that
    // none of them carries.
    for (uint16_t i = 0; i < ctx->items->count; i++)
        if (ctx->items->records[i].keywordId == keywordId)
            return &ctx->items->records[i];
    const ItemNameEntry *entry = ItmFindNameEntryByKeyword(keywordId);
    if (!entry || entry->itemId <= 0)
        return nullptr;
    return ItmFindRecord(ctx, (uint16_t)entry->itemId);
}

const wchar_t *ItmGetName(DriverContext *ctx, uint16_t id)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    return (rec && rec->info) ? rec->info->name : nullptr;
}

// ---- places ------------------------------------------------------------------------

void *ItmGetBlockValuePtr(const SettingsBlock *block, const ItemRecord *rec)
{
    if (!block || !rec)
        return nullptr;
    // The bases are kept in the device mode at 361/363/365, but a device mode from outside
    // may carry anything there: the place is always computed from the fixed bases, so no
    // incoming bytes can steer where an item is read or written.
    static const uint32_t kBase[4] = {0, ITM_AREA1_BASE, ITM_AREA2_BASE, ITM_AREA3_BASE};
    uint32_t area = ITM_AREA(rec->storage);
    // Area 0 means the item has no place in the block. The null return makes loads give 0 and
    // stores do nothing.
    if (area == 0)
        return nullptr;
    // The whole value must fit, not just its first byte; ending exactly at the block size is
    // allowed.
    uint64_t end = kBase[area] + rec->offset + ITM_SIZE(rec->storage);
    if (end > DM_SETTINGS_BLOCK_SIZE)
        return nullptr;
    return (BYTE *)block + kBase[area] + rec->offset;
}

void *ItmGetValuePtr(DriverContext *ctx, const ItemRecord *rec)
{
    return ctx ? ItmGetBlockValuePtr(ctx->settings, rec) : nullptr;
}

// The saved settings and the lock defaults have the same layout as the current settings, so one
// record finds its item in all three blocks.
void *ItmGetSavedValuePtr(DriverContext *ctx, const ItemRecord *rec)
{
    return (ctx && ctx->work) ? ItmGetBlockValuePtr(ctx->work->savedSettings, rec) : nullptr;
}

void *ItmGetLockDefaultValuePtr(DriverContext *ctx, const ItemRecord *rec)
{
    return (ctx && ctx->work) ? ItmGetBlockValuePtr(ctx->work->lockDefaults, rec) : nullptr;
}

// ---- raw load and store ---------------------------------------------------------------

// Bit types address bit (type-16) % 8 of byte (type-16) / 8 of the place.
static BYTE *ItmBitByte(BYTE *place, uint32_t type, BYTE *mask)
{
    // Type 27 is bit 11, which gives byte 1 of the place and mask 0x08.
    uint32_t bit = type - ITM_T_BIT0;
    *mask = (BYTE)(1u << (bit % 8));
    return place + bit / 8;
}

static ItmRaw ItmLoadFrom(void *placePtr, const ItemRecord *rec)
{
    // A missing place reads as 0, which callers cannot tell from a stored 0.
    if (!placePtr)
        return 0;
    BYTE *place = (BYTE *)placePtr;
    uint32_t type = ITM_TYPE(rec->storage);
    if (ITM_IS_BIT_TYPE(type)) {
        BYTE mask;
        BYTE *b = ItmBitByte(place, type, &mask);
        return (*b & mask) ? 1 : 0;
    }
    switch (type) {
    // Signed values are extended to 32 bits and no further: -4 in a 16-bit place is returned as
    // 0xFFFFFFFC, so callers cast the result back to a signed type. The copies through memcpy are
    // needed because a place may be unaligned.
    case ITM_T_S8: { int8_t v; memcpy(&v, place, 1); return (uint32_t)(int32_t)v; }
    case ITM_T_S16: { int16_t v; memcpy(&v, place, 2); return (uint32_t)(int32_t)v; }
    case ITM_T_S32:
    case ITM_T_U32:
        { uint32_t v; memcpy(&v, place, 4); return v; }
    case ITM_T_U8: return place[0];
    case ITM_T_U16: { uint16_t v; memcpy(&v, place, 2); return v; }
    // Text and blocks are not copied: the result is the address inside the settings block, so it
    // follows later changes and lives only as long as the block.
    default: return (ItmRaw)(uintptr_t)place;
    }
}

ItmRaw ItmLoadBlockRaw(const SettingsBlock *block, const ItemRecord *rec)
{
    return ItmLoadFrom(ItmGetBlockValuePtr(block, rec), rec);
}

ItmRaw ItmLoadRaw(DriverContext *ctx, const ItemRecord *rec)
{
    return ItmLoadFrom(ItmGetValuePtr(ctx, rec), rec);
}

ItmRaw ItmLoadSavedRaw(DriverContext *ctx, const ItemRecord *rec)
{
    return ItmLoadFrom(ItmGetSavedValuePtr(ctx, rec), rec);
}

ItmRaw ItmLoadLockDefaultRaw(DriverContext *ctx, const ItemRecord *rec)
{
    return ItmLoadFrom(ItmGetLockDefaultValuePtr(ctx, rec), rec);
}

ItmRaw ItmGetRaw(DriverContext *ctx, uint16_t id, ItemRecord **outRec)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    // Written even when the item is missing, so a caller can tell a null record from a value that
    // is really 0.
    if (outRec)
        *outRec = rec;
    return rec ? ItmLoadRaw(ctx, rec) : 0;
}

ItmRaw ItmGetSavedRaw(DriverContext *ctx, uint16_t id, ItemRecord **outRec)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (outRec)
        *outRec = rec;
    return rec ? ItmLoadSavedRaw(ctx, rec) : 0;
}

ItmRaw ItmGetLockDefaultRaw(DriverContext *ctx, uint16_t id, ItemRecord **outRec)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (outRec)
        *outRec = rec;
    return rec ? ItmLoadLockDefaultRaw(ctx, rec) : 0;
}

// Copies text from a source that may be shorter than the place: up to its terminator,
// the rest of the place zero-filled.
static void ItmCopyText(BYTE *place, uint32_t size, const void *src, uint32_t type)
{
    // Text that fills the place exactly is stored without a terminator: "abcd" in 4 bytes keeps
    // all four, "ab" is followed by two zeros. Readers must therefore limit their search to the
    // size, as ItmGetText does.
    if (ITM_IS_TEXT8_TYPE(type)) {
        size_t n = size ? strnlen((const char *)src, size) : 0;
        // The source may lie in the same block, since ItmLoadFrom hands out addresses there, so
        // the copy must allow overlap.
        memmove(place, src, n);
        memset(place + n, 0, size - n);
    } else {
        size_t chars = size / sizeof(wchar_t);
        size_t n = chars ? wcsnlen((const wchar_t *)src, chars) : 0;
        memmove(place, src, n * sizeof(wchar_t));
        memset(place + n * sizeof(wchar_t), 0, size - n * sizeof(wchar_t));
    }
}

// The item's type decides what raw means: a number for numeric types, any non-zero value as "on"
// for bits, and an address for text and blocks. Numbers are cut to the width of the place without
// a range check. Returns 0 only when there is no place.
static int ItmStoreTo(void *placePtr, const ItemRecord *rec, ItmRaw raw)
{
    if (!placePtr)
        return 0;
    BYTE *place = (BYTE *)placePtr;
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t size = ITM_SIZE(rec->storage);
    if (ITM_IS_BIT_TYPE(type)) {
        BYTE mask;
        BYTE *b = ItmBitByte(place, type, &mask);
        if (raw)
            *b |= mask;
        else
            *b &= (BYTE)~mask;
        return 1;
    }
    switch (type) {
    case ITM_T_S8:
    case ITM_T_U8: place[0] = (BYTE)raw; break;
    case ITM_T_S16:
    case ITM_T_U16: { uint16_t v = (uint16_t)raw; memcpy(place, &v, 2); break; }
    case ITM_T_S32:
    case ITM_T_U32:
        { uint32_t v = (uint32_t)raw; memcpy(place, &v, 4); break; }
    default:
        // For text and blocks 0 is no address but a request to clear the place; ItmSetText uses it
        // that way.
        if (raw == 0)
            memset(place, 0, size);
        else if (ITM_IS_TEXT8_TYPE(type) || ITM_IS_WTEXT_TYPE(type))
            ItmCopyText(place, size, (const void *)(uintptr_t)raw, type);
        else
            memmove(place, (const void *)(uintptr_t)raw, size); // blocks: callers pass size bytes
        break;
    }
    return 1;
}

// The one way into the current settings that also does the bookkeeping: the record's mark, the
// changed flag and the refresh classes. A 0 return can mean that nothing was stored or only that
// the item has no refresh class, so it is no test for failure.
uint32_t ItmStoreRaw(DriverContext *ctx, ItemRecord *rec, ItmRaw raw)
{
    if (!ItmStoreTo(ItmGetValuePtr(ctx, rec), rec, raw))
        return 0;
    rec->marks = (rec->marks & ~ITM_MARK_A_MASK) | 1;
    if (ctx->work)
        ctx->work->settingsChanged = 1;
    // While the scale type is 1, the vertical scale follows the horizontal one. The nested store
    // ends there, because ndmScaleV does not meet this condition itself.
    if (rec->id == ITEM_ndmScaleH && ItmGetRaw(ctx, ITEM_ndmScaleType) == 1)
        ItmSetRaw(ctx, ITEM_ndmScaleV, raw);
    uint32_t classes = (uint32_t)(rec->attributes & ITM_REFRESH_CLASSES);
    return classes ? ItmRaiseChangeFlags(ctx, classes) : 0;
}

uint32_t ItmSetRaw(DriverContext *ctx, uint16_t id, ItmRaw raw)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    return rec ? ItmStoreRaw(ctx, rec, raw) : 0;
}

// Writes only the bytes of the saved block: no mark, no changed flag, no refresh and no coupling
// of the scales, since the current settings stay as they are. The lock-default store below works
// the same way.
int ItmStoreSavedRaw(DriverContext *ctx, const ItemRecord *rec, ItmRaw raw)
{
    return ItmStoreTo(ItmGetSavedValuePtr(ctx, rec), rec, raw);
}

int ItmSetSavedRaw(DriverContext *ctx, uint16_t id, ItmRaw raw)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    return rec ? ItmStoreSavedRaw(ctx, rec, raw) : 0;
}

int ItmStoreLockDefaultRaw(DriverContext *ctx, const ItemRecord *rec, ItmRaw raw)
{
    return ItmStoreTo(ItmGetLockDefaultValuePtr(ctx, rec), rec, raw);
}

int ItmSetLockDefaultRaw(DriverContext *ctx, uint16_t id, ItmRaw raw)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    return rec ? ItmStoreLockDefaultRaw(ctx, rec, raw) : 0;
}

// ---- raw and logical values ---------------------------------------------------------------

// The half of the value table that applies now: N-up and duplex types follow the paper
// orientation, punch and staple types the orientation of the page on the sheet.
static const ItemValuePair *ItmActiveHalf(DriverContext *ctx, const ItemRecord *rec)
{
    // Without a table, callers treat the raw value as the logical one.
    const ItemValuePair *rows = rec->info ? rec->info->values : nullptr;
    if (!rows)
        return nullptr;
    int second = 0;
    switch (rec->id) {
    case ITEM_ndmNUPType:
    case ITEM_ndmDuplexType:
        second = ItmGetRaw(ctx, ITEM_dmOrientation) == 2;
        break;
    case ITEM_ndmPunchType:
    case ITEM_ndmStapleType:
        second = CondIsEffectiveLandscape(ctx);
        break;
    default:
        break;
    }
    if (second) {
        // The halves follow each other, each closed by a row with logical 0. In A, B, 0, C, D, 0
        // this walks past the first 0 and returns the row of C.
        while (rows->logical != 0)
            rows++;
        rows++;
    }
    return rows;
}

// Limits the substitution to these items. ItmSubstituteFound and ItmValueToRaw both ask here, so a
// value replaced on reading is also turned back on writing.
static int ItmIsSubstitutedItem(uint64_t id)
{
    static const uint16_t kItems[] = {13, 123, 125, 127, 342, 346, 408, 918, 923, 997, 998, 999,
                                      1003, 1005, 1006, 1007, 1008, 1009, 1120, 1124, 1128, 1132,
                                      1136, 1140, 1144, 1148, 1152, 1156, 10276, 10277, 10278,
                                      10279, 10280, 10288};
    for (uint16_t item : kItems)
        if (item == id)
            return 1;
    return 0;
}

static ItmRaw ItmSubstituteFound(DriverContext *ctx, const ItemRecord *rec, ItmRaw found)
{
    const ValueSubstitutionRow *row = ItmGetValueSubstitutionTable();
    if (!row || row->value == 0 || !ItmIsSubstitutedItem(rec->id))
        return found;
    for (; row->value != 0; row++) {
        // Rows without a gate item never apply. A value may have several rows, and the search goes
        // on until one of their gates is open.
        if (row->value != found || row->gateItem == 0)
            continue;
        uint64_t id = rec->id;
        int trayItem = id == ITEM_dmDefaultSource || id == ITEM_wdmFreeSizeTray ||
                       id == ITEM_ndmPaperFreeSizeTray || id == ITEM_ndmPrintFreeSizeTray;
        // With this module feature on and the tray info item non-zero, the small-paper-tray lock
        // alone decides for tray items, and the row's own gate is not consulted.
        if (SysIsModuleFeatureEnabled(ctx, 2, 0) && trayItem &&
            ItmGetRaw(ctx, ITEM_ndmLock000InfoBitTray))
            return ItmGetRaw(ctx, ITEM_ndmLockInfoLockSmallPaperTray) ? row->substitute : found;
        if (ItmGetRaw(ctx, row->gateItem))
            return row->substitute;
    }
    return found;
}

// Stored code to logical value. Rows marked 0xFFFF are skipped, and a code without a row is
// returned as it is, so plain numbers such as a resolution pass through unchanged.
ItmRaw ItmRawToValue(DriverContext *ctx, const ItemRecord *rec, ItmRaw raw)
{
    if (!rec)
        return raw;
    const ItemValuePair *row = ItmActiveHalf(ctx, rec);
    if (!row)
        return raw;
    for (; row->logical != 0; row++)
        if (row->raw == raw && row->logical != 0xFFFF)
            return ItmSubstituteFound(ctx, rec, row->logical);
    return raw;
}

ItmRaw ItmValueToRaw(DriverContext *ctx, const ItemRecord *rec, ItmRaw logical)
{
    if (!rec)
        return logical;
    const ItemValuePair *row = ItmActiveHalf(ctx, rec);
    if (!row)
        return logical;
    const ValueSubstitutionRow *sub = ItmGetValueSubstitutionTable();
    // A substitute is turned back into the value it stands for before the table search, because
    // the item's rows may know only the original. The gates are not asked here, so this works even
    // if the gate has closed in between.
    if (sub && sub->value != 0 && ItmIsSubstitutedItem(rec->id)) {
        for (; sub->value != 0; sub++) {
            if (sub->substitute == logical) {
                logical = sub->value;
                break;
            }
        }
    }
    // Table values are 16 bits wide, so only the low half of the logical value is compared.
    for (; row->logical != 0; row++)
        if (row->logical == (uint16_t)logical)
            return row->raw;
    // A value of the other orientation's half (a model default names the portrait option)
    // stands for the same stored code; the keyword number itself is no stored value.
    const ItemValuePair *all = rec->info->values;
    for (int half = 0; half < 2; half++, all++)
        for (; all->logical != 0; all++)
            if (all->logical == (uint16_t)logical)
                return all->raw;
    return logical;
}

// Tells a listed code from one that ItmRawToValue would merely pass through. An item without a
// table lists nothing, so the answer is 0 for every code.
int ItmIsRawListed(DriverContext *ctx, const ItemRecord *rec, ItmRaw raw)
{
    if (!rec)
        return 0;
    const ItemValuePair *row = ItmActiveHalf(ctx, rec);
    if (!row)
        return 0;
    for (; row->logical != 0; row++)
        if (row->raw == raw && row->logical != 0xFFFF)
            return 1;
    return 0;
}

// The cache runs parallel to the record table, one slot per index. A record from outside this
// context's table has no slot and is handled uncached.
static uint64_t *ItmCacheSlot(DriverContext *ctx, const ItemRecord *rec)
{
    if (!ctx || !ctx->work || !ctx->work->valueCache || !rec || !ctx->items)
        return nullptr;
    ptrdiff_t i = rec - ctx->items->records;
    if (i < 0 || i >= ctx->items->count)
        return nullptr;
    return &ctx->work->valueCache[i];
}

// When there is a cache, its slot is the answer and the settings block is not read; only without
// one is the stored code loaded and translated.
ItmRaw ItmGetRecordValue(DriverContext *ctx, const ItemRecord *rec)
{
    uint64_t *slot = ItmCacheSlot(ctx, rec);
    if (slot)
        return *slot;
    return ItmRawToValue(ctx, rec, ItmLoadRaw(ctx, rec));
}

ItmRaw ItmGetValue(DriverContext *ctx, uint16_t id, ItemRecord **outRec)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (outRec)
        *outRec = rec;
    return rec ? ItmGetRecordValue(ctx, rec) : 0;
}

ItmRaw ItmGetValueByKeyword(DriverContext *ctx, uint16_t keywordId, ItemRecord **outRec)
{
    ItemRecord *rec = ItmFindRecordByKeyword(ctx, keywordId);
    if (outRec)
        *outRec = rec;
    return rec ? ItmGetRecordValue(ctx, rec) : 0;
}

// A control edits the item that its model keyword names.
static ItemRecord *ItmControlRecord(DriverContext *ctx, const ControlDescriptor *control)
{
    // The descriptor's keyword is cut to 16 bits; keyword 0 or a null control gives no record.
    return control ? ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId) : nullptr;
}

ItmRaw ItmGetControlValue(DriverContext *ctx, const ControlDescriptor *control)
{
    ItemRecord *rec = ItmControlRecord(ctx, control);
    return rec ? ItmGetRecordValue(ctx, rec) : 0;
}

uint32_t ItmStoreValue(DriverContext *ctx, ItemRecord *rec, ItmRaw logical)
{
    if (!rec)
        return 0;
    // The code is worked out and stored before the cache is touched, so the conversion still sees
    // the old cached values of the items it depends on.
    uint32_t word = ItmStoreRaw(ctx, rec, ItmValueToRaw(ctx, rec, logical));
    uint64_t *slot = ItmCacheSlot(ctx, rec);
    // The raw store does not write the cache, so the slot is set here, with the logical value as
    // the caller gave it and not as the table would return it.
    if (slot)
        *slot = logical;
    return word;
}

uint32_t ItmSetValue(DriverContext *ctx, uint16_t id, ItmRaw logical)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    return rec ? ItmStoreValue(ctx, rec, logical) : 0;
}

uint32_t ItmSetControlValue(DriverContext *ctx, const ControlDescriptor *control, ItmRaw logical)
{
    ItemRecord *rec = ItmControlRecord(ctx, control);
    return rec ? ItmStoreValue(ctx, rec, logical) : 0;
}

int ItmSetFromResource(DriverContext *ctx, uint16_t id, uint32_t value)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (!rec)
        return 0;
    uint32_t type = ITM_TYPE(rec->storage);
    int isText = ITM_IS_TEXT8_TYPE(type) || ITM_IS_WTEXT_TYPE(type) || type == 13 || type == 14 ||
                 type == 15;
    if (!isText || !ctx->work) {
        ItmStoreValue(ctx, rec, value);
        return 1;
    }
    // The context's shared scratch buffer takes the string, so whatever it held before is lost.
    wchar_t *text = ctx->work->scratch;
    ResLoadString(ctx, value, text, CTX_TEXT_CHARS, 0);
    ItmSetText(ctx, rec, text);
    return 1;
}

// ---- text ------------------------------------------------------------------------------------

void *ItmGetText(DriverContext *ctx, const ItemRecord *rec, wchar_t *buffer)
{
    // Returns the item's place in the settings, not the buffer; null means that nothing was
    // written to the buffer.
    if (!ctx || !rec || !buffer)
        return nullptr;
    void *place = ItmGetValuePtr(ctx, rec);
    if (!place)
        return nullptr;
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t size = ITM_SIZE(rec->storage);
    if (ITM_IS_TEXT8_TYPE(type)) {
        int n = (int)strnlen((const char *)place, size);
        // The size in bytes also serves as the buffer's length in wide characters, so for 8-bit
        // text the caller must provide at least that many. With an explicit length the call adds
        // no terminator, so it is set below.
        int got = n ? MultiByteToWideChar(CP_ACP, 0, (const char *)place, n, buffer, (int)size) : 0;
        if (got < 0)
            got = 0;
        // Text that fills its place loses its last character to make room for the terminator.
        if ((uint32_t)got >= size)
            got = size ? (int)size - 1 : 0;
        buffer[got] = 0;
    } else if (ITM_IS_WTEXT_TYPE(type)) {
        size_t chars = size / sizeof(wchar_t);
        size_t n = wcsnlen((const wchar_t *)place, chars);
        // The same for wide text: 8 characters without a terminator in a place for 8 give 7 and a
        // terminator.
        if (n == chars && n > 0)
            n--;
        memcpy(buffer, place, n * sizeof(wchar_t));
        buffer[n] = 0;
    } else {
        wcscpy(buffer, L"wrong");
    }
    return place;
}

void *ItmSetText(DriverContext *ctx, ItemRecord *rec, const wchar_t *text)
{
    if (!ctx || !rec || !text)
        return nullptr;
    BYTE *place = (BYTE *)ItmGetValuePtr(ctx, rec);
    if (!place)
        return nullptr;
    // Clears the place and, in the same step, sets the mark and the change flags for the whole
    // edit. The zeros left behind serve as the terminator of the new text. The text passed in must
    // not lie in this place, as it would be erased before the copy.
    ItmStoreRaw(ctx, rec, 0);
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t size = ITM_SIZE(rec->storage);
    if (size == 0)
        return place;
    if (ITM_IS_TEXT8_TYPE(type)) {
        // The longest prefix whose 8-bit form fits with its terminator.
        int n = (int)wcslen(text);
        // A first cut, which is enough if each character takes one byte; the loop below shortens
        // the text further for double-byte characters. With a size of 8 and five characters of two
        // bytes, three remain: four would need 8 bytes, and only 7 are free.
        if ((uint32_t)n > size - 1)
            n = (int)size - 1;
        while (n > 0 &&
               WideCharToMultiByte(CP_ACP, 0, text, n, nullptr, 0, nullptr, nullptr) > (int)size - 1)
            n--;
        if (n > 0)
            WideCharToMultiByte(CP_ACP, 0, text, n, (char *)place, (int)size - 1, nullptr, nullptr);
    } else if (ITM_IS_WTEXT_TYPE(type)) {
        size_t chars = size / sizeof(wchar_t);
        if (chars > 0) {
            // At most one character less than the place holds, so the last one stays zero.
            size_t n = wcsnlen(text, chars - 1);
            memcpy(place, text, n * sizeof(wchar_t));
        }
    }
    return place;
}

// ---- change words -------------------------------------------------------------------------------

uint32_t ItmRaiseChangeFlags(DriverContext *ctx, uint32_t mask)
{
    if (!ctx || !ctx->work)
        return 0;
    WorkArea *w = ctx->work;
    // A mask of 0 is a reset of the whole word, not an empty request; this is why ItmStoreRaw does
    // not call here for items without refresh classes.
    if (mask == 0) {
        w->changeFlags = 0;
        return 0;
    }
    // The low 16 bits are replaced as a group, while the high bits add up: 0x00010003 raised with
    // 0x4 becomes 0x00010004, and then with 0x20000 becomes 0x00030004.
    if (mask & 0xFFFFu)
        w->changeFlags &= ~0xFFFFu;
    w->changeFlags |= mask;
    return w->changeFlags;
}

uint32_t ItmGetChangeFlags(DriverContext *ctx)
{
    return (ctx && ctx->work) ? ctx->work->changeFlags : 0;
}

void ItmClearChangeFlags(DriverContext *ctx, uint32_t mask)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    w->changeFlags &= ~mask;
    // If the mask has any of the top four bits, all its bits are also removed from the snapshot
    // words; other masks leave the snapshots as they are.
    if (mask & 0xF0000000u)
        for (uint32_t &word : w->snapshotChangeFlags)
            word &= ~mask;
}

