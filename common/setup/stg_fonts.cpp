// The font lists of a queue in printer data: device fonts and option fonts (records of 68
// bytes) and the font substitution table (entries of 128 bytes kept as two halves).
#include "stg.h"
#include "ctx.h"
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
#define STG_FONT_MAX 0xFFFF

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
            uint16_t n = (uint16_t)count;
            ok = RegSetPrinterDataBinary(printer, &n, 2, list->countName) &&
                RegSetPrinterDataBinary(printer, rows, count * STG_FONT_RECORD, list->dataName);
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
    if (n == 0)
        return 0;
    void *block = MemAllocZero((size_t)n * STG_FONT_RECORD);
    if (!block)
        return 0;
    if (RegGetPrinterData(printer, block, (uint32_t)n * STG_FONT_RECORD, list->dataName)) {
        uint32_t ref = FontTableRegister(block);
        if (ref) {
            StgSetFontItems(ctx, list->countItem, list->blockItem, n, ref);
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

int StgReadFontTablePairs(HANDLE printer, BYTE *block, uint32_t count, int defaults)
{
    int ok = 1;
    for (uint32_t i = 1; i <= count; i++) {
        BYTE *entry = block + (size_t)(i - 1) * STG_FONT_ENTRY;
        wchar_t tt[32], dev[32];
        StgPairNames(tt, dev, i, defaults);
        if (!RegGetPrinterData(printer, entry, STG_FONT_HALF, tt) ||
            !RegGetPrinterData(printer, entry + STG_FONT_HALF, STG_FONT_HALF, dev)) {
            entry[0] = 0;
            entry[STG_FONT_HALF] = 0;
            ok = 0;
        }
    }
    return ok;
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

int StgDeleteFontTablePairs(HANDLE printer)
{
    uint16_t m = 0;
    if (!RegGetPrinterData(printer, &m, 2, L"LastFontTableNum"))
        return 1;
    for (uint32_t i = 1; i <= m; i++) {
        wchar_t tt[32], dev[32];
        StgPairNames(tt, dev, i, 0);
        DeletePrinterDataExW(printer, (LPWSTR)L"PrinterDriverData", (LPWSTR)tt);
        DeletePrinterDataExW(printer, (LPWSTR)L"PrinterDriverData", (LPWSTR)dev);
    }
    return 1;
}

int StgWriteFontTablePairs(HANDLE printer, const BYTE *rows, uint32_t count, int defaults)
{
    // The engine builds leave the pairs of a longer earlier table: LastFontTableNum bounds what
    // is read.
    if (!defaults && NOVX_WITH_UI)
        StgDeleteFontTablePairs(printer);
    int ok = 1;
    for (uint32_t i = 1; i <= count && ok; i++) {
        const BYTE *entry = rows + (size_t)(i - 1) * STG_FONT_ENTRY;
        wchar_t tt[32], dev[32];
        StgPairNames(tt, dev, i, defaults);
        ok = RegSetPrinterDataBinary(printer, entry, STG_FONT_HALF, tt) &&
            RegSetPrinterDataBinary(printer, entry + STG_FONT_HALF, STG_FONT_HALF, dev);
    }
    uint16_t n = (uint16_t)count;
    if (ok)
        ok = RegSetPrinterDataBinary(printer, &n, 2, defaults ? L"DefFontTableNum" : L"LastFontTableNum");
    return ok;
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
        uint16_t n = (uint16_t)count;
        ok = RegSetPrinterDataBinary(printer, &n, 2, L"DefFontTableNum") &&
            StgWriteFontTablePairs(printer, rows, count, 1);
    } else {
        int write = ctx->work->openMode != 0 || !(flags & 0x2);
        if (!write) {
            uint32_t savedCount = (uint32_t)ItmGetSavedRaw(ctx, ITEM_ndmFontTableNum);
            const void *saved = FontTableRows((uint32_t)ItmGetSavedRaw(ctx, ITEM_ndmFontTable));
            write = savedCount != count || !saved || (count && memcmp(saved, rows, (size_t)count * STG_FONT_ENTRY) != 0);
        }
        if (write) {
            uint16_t n = (uint16_t)count;
            ok = RegSetPrinterDataBinary(printer, &n, 2, L"FontTableNum") &&
                StgWriteFontTablePairs(printer, rows, count, 0);
        }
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

int StgWriteFontLists(HANDLE printer, DriverContext *ctx)
{
    StgWriteDeviceFonts(printer, ctx, 0x2);
    StgWriteOptionFonts(printer, ctx, 0x2);
    StgWriteFontTable(printer, ctx, 0x2);
    return 1;
}

int StgInstallFontLists(HANDLE printer, DriverContext *ctx)
{
    StgWriteDeviceFonts(printer, ctx, 0x1);
    StgWriteOptionFonts(printer, ctx, 0x1);
    StgWriteFontTable(printer, ctx, 0x1);
    return 1;
}
