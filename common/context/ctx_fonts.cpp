// Font tables held by items of the settings: device-font lookups and the substitution table.
#include "font.h"
#include "sys_upper.h"
#include "ctx.h"
#include "itm_access.h"
#include "mem.h"
#include "itm_ids.h"
#include <wchar.h>

// Font tables are reached through pairs of items, one holding a row count and one a reference that
// FontTableRows turns into rows. Device and option fonts are numbered as one list, device fonts
// first, and the substitution lookup falls back to the first name of that list. CtxSetFontTable
// swaps the substitution table and sets the old one aside in the work area, where CtxPopUndo
// restores or frees it.
uint32_t CtxGetDeviceFontCount(DriverContext *ctx)
{
    return (uint32_t)ItmGetRaw(ctx, ITEM_ndmDeviceFontNum) + (uint32_t)ItmGetRaw(ctx, ITEM_ndmOptionFontNum);
}

const wchar_t *CtxGetDeviceFontName(DriverContext *ctx, uint32_t n)
{
    uint32_t device = (uint32_t)ItmGetRaw(ctx, ITEM_ndmDeviceFontNum);
    uint32_t option = (uint32_t)ItmGetRaw(ctx, ITEM_ndmOptionFontNum);
    const DeviceFontEntry *rows = NULL;
    if (n < device) {
        rows = (const DeviceFontEntry *)FontTableRows((uint32_t)ItmGetRaw(ctx, ITEM_ndmDeviceFont));
    } else if (n - device < option) {
        // Option fonts follow the device fonts: with 10 device and 3 option fonts, n = 11 becomes
        // option row 1, and n = 13 yields an empty name.
        n -= device;
        rows = (const DeviceFontEntry *)FontTableRows((uint32_t)ItmGetRaw(ctx, ITEM_ndmOptionFont));
    }
    return rows ? rows[n].name : L"";
}

void CtxSetFontTable(DriverContext *ctx, uint32_t count, uint32_t tableRef)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    if (!w->savedFontTable) {
        // The first replacement after a push keeps the table in place for the pop.
        w->savedFontTable = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable);
        w->savedFontCount = (int32_t)ItmGetRaw(ctx, ITEM_ndmFontTableNum);
        // The item must let go of the table now kept in savedFontTable, or the frees below would
        // destroy the rows the undo snapshot still refers to.
        ItmSetRaw(ctx, ITEM_ndmFontTable, 0);
    }
    if (!tableRef) {
        // The queue's default table; a queue without one (or without a printer) gets an empty
        // table.
        if (!ctx->printer || !SYS_UPCALL(stgLoadDefaultFontTable, 0, ctx->printer, ctx)) {
            FontTableFree((uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable));
            ItmSetRaw(ctx, ITEM_ndmFontTableNum, 0);
            ItmSetRaw(ctx, ITEM_ndmFontTable, 0);
        }
        return;
    }
    uint32_t current = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable);
    // Passing the reference already in place must not free it, as the item would then point at
    // released rows.
    if (current && current != tableRef)
        FontTableFree(current);
    ItmSetRaw(ctx, ITEM_ndmFontTableNum, count);
    ItmSetRaw(ctx, ITEM_ndmFontTable, tableRef);
}

const wchar_t *CtxFindFontSubstitute(DriverContext *ctx, const wchar_t *trueTypeName)
{
    uint32_t count = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTableNum);
    const FontSubstEntry *rows =
        (const FontSubstEntry *)FontTableRows((uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable));
    for (uint32_t i = 0; rows && trueTypeName && i < count; i++)
        if (wcsncmp(rows[i].trueTypeName, trueTypeName, FONT_NAME_CHARS) == 0)
            return rows[i].deviceName;
    return CtxGetDeviceFontName(ctx, 0);
}
