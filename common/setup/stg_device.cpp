#include "stg.h"
#include "ctx.h"
#include "itm_access.h"
#include "mem.h"
#include "font.h"
#include "itm_ids.h"

int StgRefreshDeviceSettings(DriverContext *ctx)
{
    return ctx != NULL;
}

// The three font tables that the current settings own.
void StgFreeFontTables(DriverContext *ctx)
{
    static const uint32_t kTables[] = {ITEM_ndmFontTable, ITEM_ndmDeviceFont, ITEM_ndmOptionFont};
    if (!ctx || !ctx->settings)
        return;
    for (uint32_t id : kTables) {
        FontTableFree((uint32_t)ItmGetRaw(ctx, id));
        ItmSetRaw(ctx, (uint16_t)id, 0);
    }
}

int StgReadItemAltName(HANDLE, DriverContext *, ItemRecord *) { return 0; }
int StgWriteItemAltName(HANDLE, DriverContext *, ItemRecord *) { return 0; }
int StgLoadSettings(HANDLE, const wchar_t *, uint32_t, DriverContext *) { return 0; }
int StgSaveSettings(HANDLE, const wchar_t *, uint32_t, DriverContext *) { return 0; }
int StgWritePrinterDataItems(HANDLE, DriverContext *, uint32_t, uint32_t) { return 0; }
void StgResetCustomMediaItems(DriverContext *) {}
