// The font lists of a queue in printer data: device fonts and option fonts (records of 68
// bytes) and the font substitution table (entries of 128 bytes kept as two halves).
#include "stg.h"
#include "ctx_types.h"
#include "font.h"
#include "itm_access.h"
#include "itm_fonts.h"
#include "itm_ids.h"
#include "mem.h"
#include "reg.h"
#include <stdio.h>
#include <string.h>

#define STG_FONT_RECORD 68
#define STG_FONT_ENTRY 128
#define STG_FONT_HALF 64
// The count items are signed 16-bit: a larger stored count is no table of ours.
#define STG_FONT_MAX 0x7FFF

struct StgFontList {
    const wchar_t *countName, *dataName;
    uint16_t countItem, blockItem;
};

static const StgFontList kDeviceFonts = {L"DeviceFontNum", L"DeviceFont", ITEM_ndmDeviceFontNum, ITEM_ndmDeviceFont};
static const StgFontList kOptionFonts = {L"OptionFontNum", L"OptionFont", ITEM_ndmOptionFontNum, ITEM_ndmOptionFont};

static void StgSetFontItems(DriverContext *ctx, uint16_t countItem, uint16_t blockItem, uint32_t count, uint32_t ref)
{
    ItmSetRaw(ctx, countItem, count);
    ItmSetRaw(ctx, blockItem, ref);
}

// The model's list as records of 68 bytes (a new block), or null.
static void *StgModelFontRecords(DriverContext *ctx, const StgFontList *list, uint32_t *count)
{
    int32_t n = 0;
    FontListEntry *rows = list == &kDeviceFonts ? ItmGetDeviceFonts(ctx, &n) : ItmGetCartridgeFonts(ctx, &n);
    *count = rows && n > 0 ? (uint32_t)n : 0;
    static_assert(sizeof(FontListEntry) == STG_FONT_RECORD, "font records are 68 bytes");
    return rows;
}

static int StgWriteFontRecords(HANDLE printer, DriverContext *ctx, const StgFontList *list, uint32_t flags)
{
    uint32_t count = 0;
    void *owned = NULL;
    const void *rows;
    if (flags & 0x1) {
        rows = owned = StgModelFontRecords(ctx, list, &count);
    } else {
        count = (uint32_t)ItmGetRaw(ctx, list->countItem);
        rows = FontTableRows((uint32_t)ItmGetRaw(ctx, list->blockItem));
    }
    int ok = 0;
    if (rows && count && count <= STG_FONT_MAX) {
        int write = ctx->work->openMode != 0 || !(flags & 0x2);
        if (!write) {
            uint32_t savedCount = (uint32_t)ItmGetSavedRaw(ctx, list->countItem);
            const void *saved = FontTableRows((uint32_t)ItmGetSavedRaw(ctx, list->blockItem));
            write = savedCount != count || !saved || memcmp(saved, rows, (size_t)count * STG_FONT_RECORD) != 0;
        }
        ok = 1;
        if (write) {
            // The records before their count, as with the substitution table.
            uint16_t n = (uint16_t)count;
            ok = RegSetPrinterDataBinary(printer, rows, count * STG_FONT_RECORD, list->dataName) &&
                RegSetPrinterDataBinary(printer, &n, 2, list->countName);
        }
    }
    MemFree(owned);
    return ok;
}

int StgWriteDeviceFonts(HANDLE printer, DriverContext *ctx, uint32_t flags)
{
    return ctx && ctx->settings ? StgWriteFontRecords(printer, ctx, &kDeviceFonts, flags) : 0;
}

int StgWriteOptionFonts(HANDLE printer, DriverContext *ctx, uint32_t flags)
{
    return ctx && ctx->settings ? StgWriteFontRecords(printer, ctx, &kOptionFonts, flags) : 0;
}

static int StgReadFontRecords(HANDLE printer, DriverContext *ctx, const StgFontList *list)
{
    if (!ctx || !ctx->settings)
        return 0;
    StgSetFontItems(ctx, list->countItem, list->blockItem, 0, 0);
    uint16_t n = 0;
    if (!RegGetPrinterData(printer, &n, 2, list->countName)) {
        if (!StgWriteFontRecords(printer, ctx, list, 0x1))
            return 1; // the queue has no such fonts
        if (!RegGetPrinterData(printer, &n, 2, list->countName))
            return 0;
    }
    if (n == 0 || n > STG_FONT_MAX)
        return 0;
    void *block = MemAllocZero((size_t)n * STG_FONT_RECORD);
    if (!block)
        return 0;
    // The count is bounded by the records the value holds: a shorter value gives fewer fonts,
    // not records of zeros.
    uint32_t got = 0;
    if (RegGetPrinterDataSized(printer, block, (uint32_t)n * STG_FONT_RECORD, list->dataName, &got) &&
        got >= STG_FONT_RECORD) {
        uint32_t ref = FontTableRegister(block);
        if (ref) {
            StgSetFontItems(ctx, list->countItem, list->blockItem, got / STG_FONT_RECORD, ref);
            return 1;
        }
    }
    MemFree(block);
    return 0;
}

int StgReadDeviceFonts(HANDLE printer, DriverContext *ctx)
{
    return StgReadFontRecords(printer, ctx, &kDeviceFonts);
}

int StgReadOptionFonts(HANDLE printer, DriverContext *ctx)
{
    return StgReadFontRecords(printer, ctx, &kOptionFonts);
}

// ---- the substitution table ------------------------------------------------------------------

static void StgPairNames(wchar_t *tt, wchar_t *dev, uint32_t i, int defaults)
{
    swprintf(tt, 32, defaults ? L"TTFontDefTable%u" : L"TTFontTable%u", i);
    swprintf(dev, 32, defaults ? L"DevFontDefTable%u" : L"DevFontTable%u", i);
}

// A missing pair refuses the whole table, so the reading stops there: a damaged count does not
// cost a registry read for every pair it names.
int StgReadFontTablePairs(HANDLE printer, BYTE *block, uint32_t count, int defaults)
{
    for (uint32_t i = 1; i <= count; i++) {
        BYTE *entry = block + (size_t)(i - 1) * STG_FONT_ENTRY;
        wchar_t tt[32], dev[32];
        StgPairNames(tt, dev, i, defaults);
        if (!RegGetPrinterData(printer, entry, STG_FONT_HALF, tt) ||
            !RegGetPrinterData(printer, entry + STG_FONT_HALF, STG_FONT_HALF, dev)) {
            entry[0] = 0;
            entry[STG_FONT_HALF] = 0;
            return 0;
        }
    }
    return 1;
}

static int StgReadSubstTable(HANDLE printer, DriverContext *ctx, const wchar_t *countName, int defaults)
{
    uint16_t n = 0;
    if (!RegGetPrinterData(printer, &n, 2, countName))
        return -1;
    if (n == 0) {
        StgSetFontItems(ctx, ITEM_ndmFontTableNum, ITEM_ndmFontTable, 0, 0);
        return 1;
    }
    if (n > STG_FONT_MAX)
        return 0;
    BYTE *block = (BYTE *)MemAllocZero((size_t)n * STG_FONT_ENTRY);
    if (!block)
        return 0;
    if (StgReadFontTablePairs(printer, block, n, defaults)) {
        uint32_t ref = FontTableRegister(block);
        if (ref) {
            StgSetFontItems(ctx, ITEM_ndmFontTableNum, ITEM_ndmFontTable, n, ref);
            return 1;
        }
    }
    // A table with a missing pair is not taken at all.
    MemFree(block);
    return 0;
}

int StgReadFontTable(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return 0;
    StgSetFontItems(ctx, ITEM_ndmFontTableNum, ITEM_ndmFontTable, 0, 0);
    int r = StgReadSubstTable(printer, ctx, L"FontTableNum", 0);
    if (r != -1)
        return r;
    if (!StgWriteFontTable(printer, ctx, 0x1))
        return 1;
    r = StgReadSubstTable(printer, ctx, L"FontTableNum", 0);
    return r == -1 ? 0 : r;
}

int StgLoadDefaultFontTable(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return 0;
    FontTableFree((uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable));
    StgSetFontItems(ctx, ITEM_ndmFontTableNum, ITEM_ndmFontTable, 0, 0);
    int r = StgReadSubstTable(printer, ctx, L"DefFontTableNum", 1);
    return r == 1;
}

int StgDeleteFontTablePairs(HANDLE printer, uint32_t first, uint32_t last)
{
    for (uint32_t i = first; i <= last; i++) {
        wchar_t tt[32], dev[32];
        StgPairNames(tt, dev, i, 0);
        int a = RegDeletePrinterDataValue(printer, tt);
        int b = RegDeletePrinterDataValue(printer, dev);
        if (!a && !b)
            return 1; // no such pair: none beyond it either (or a spooler that deletes nothing)
    }
    return 1;
}

// The pairs of an earlier table of the queue: the larger of its two counts.
static uint32_t StgStoredPairCount(HANDLE printer)
{
    uint16_t last = 0, current = 0;
    RegGetPrinterData(printer, &last, 2, L"LastFontTableNum");
    RegGetPrinterData(printer, &current, 2, L"FontTableNum");
    uint32_t m = last > current ? last : current;
    return m > STG_FONT_MAX ? STG_FONT_MAX : m;
}

// The pairs first, then the count that makes them the table: a write that fails half way leaves
// the earlier count, which still finds all of its pairs. Then the pairs of a longer earlier
// table are removed (the engine builds leave them: the count bounds what is read).
int StgWriteFontTablePairs(HANDLE printer, const BYTE *rows, uint32_t count, int defaults)
{
    if (count > STG_FONT_MAX || (count && !rows))
        return 0;
    uint32_t previous = defaults ? 0 : StgStoredPairCount(printer);
    for (uint32_t i = 1; i <= count; i++) {
        const BYTE *entry = rows + (size_t)(i - 1) * STG_FONT_ENTRY;
        wchar_t tt[32], dev[32];
        StgPairNames(tt, dev, i, defaults);
        if (!RegSetPrinterDataBinary(printer, entry, STG_FONT_HALF, tt) ||
            !RegSetPrinterDataBinary(printer, entry + STG_FONT_HALF, STG_FONT_HALF, dev))
            return 0;
    }
    uint16_t n = (uint16_t)count;
    if (defaults)
        return RegSetPrinterDataBinary(printer, &n, 2, L"DefFontTableNum");
    if (!RegSetPrinterDataBinary(printer, &n, 2, L"FontTableNum") ||
        !RegSetPrinterDataBinary(printer, &n, 2, L"LastFontTableNum"))
        return 0;
    if (NOVX_WITH_UI && previous > count)
        StgDeleteFontTablePairs(printer, count + 1, previous);
    return 1;
}

int StgWriteFontTable(HANDLE printer, DriverContext *ctx, uint32_t flags)
{
    if (!ctx || !ctx->settings)
        return 0;
    uint32_t count = 0;
    void *owned = NULL;
    const BYTE *rows;
    if (flags & 0x1) {
        int32_t n = 0;
        owned = ItmGetFontSubstitutions(ctx, &n);
        static_assert(sizeof(FontSubstEntry) == STG_FONT_ENTRY, "substitution entries are 128 bytes");
        if (!owned)
            return 1;
        count = n > 0 ? (uint32_t)n : 0;
        rows = (const BYTE *)owned;
    } else {
        count = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTableNum);
        rows = (const BYTE *)FontTableRows((uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable));
        if (!rows)
            count = 0;
    }
    if (count > STG_FONT_MAX)
        count = STG_FONT_MAX;
    int ok = 1;
    if (flags & 0x100) {
        ok = StgWriteFontTablePairs(printer, rows, count, 1);
    } else {
        int write = ctx->work->openMode != 0 || !(flags & 0x2);
        if (!write) {
            uint32_t savedCount = (uint32_t)ItmGetSavedRaw(ctx, ITEM_ndmFontTableNum);
            const void *saved = FontTableRows((uint32_t)ItmGetSavedRaw(ctx, ITEM_ndmFontTable));
            write = savedCount != count || !saved || (count && memcmp(saved, rows, (size_t)count * STG_FONT_ENTRY) != 0);
        }
        if (write)
            ok = StgWriteFontTablePairs(printer, rows, count, 0);
    }
    MemFree(owned);
    return ok;
}

int StgInstallDefaultFontTable(HANDLE printer, DriverContext *ctx)
{
    uint16_t n = 0;
    if (RegGetPrinterData(printer, &n, 2, L"DefFontTableNum"))
        return 1;
    return StgWriteFontTable(printer, ctx, 0x101);
}

int StgReadFontLists(HANDLE printer, DriverContext *ctx)
{
    int a = StgReadDeviceFonts(printer, ctx);
    int b = StgReadOptionFonts(printer, ctx);
    int c = StgReadFontTable(printer, ctx);
    return a && b && c;
}

// A list the queue has none of is no failure; a failed write of a list is.
int StgWriteFontLists(HANDLE printer, DriverContext *ctx)
{
    StgWriteDeviceFonts(printer, ctx, 0x2);
    StgWriteOptionFonts(printer, ctx, 0x2);
    return StgWriteFontTable(printer, ctx, 0x2);
}

int StgInstallFontLists(HANDLE printer, DriverContext *ctx)
{
    StgWriteDeviceFonts(printer, ctx, 0x1);
    StgWriteOptionFonts(printer, ctx, 0x1);
    StgWriteFontTable(printer, ctx, 0x1);
    return 1;
}
