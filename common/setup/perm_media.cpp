// The queue's custom media: a count and records of 268 bytes in printer data, mapped to the
// custom-media slots of area 2.
#include "perm.h"
#include "stg.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "reg.h"
#include "res.h"
#include <string.h>
#include <winspool.h>

// Carries custom media between the context's items and two printer data values, a 2-byte count and
// an array of records. Both directions size their buffer by the context's maximum, capped at 16
// slots: a maximum of 5 gives 5, and 20 gives 16. Saving writes a record for every slot up to that
// limit, while loading fills only as many slots as the stored count, the limit and the bytes read
// allow.
static uint32_t PermMediaMax(DriverContext *ctx)
{
    uint32_t max = (uint32_t)ItmGetRaw(ctx, ITEM_wdmCustomMediaMaxNum);
    return max < PERM_CUSTOM_MEDIA_SLOTS ? max : PERM_CUSTOM_MEDIA_SLOTS;
}

// Slots count from 0 while the item names count from 1, so n = 0 is the first medium. The three
// helpers rely on consecutive item ids.
static uint16_t PermValueItem(uint32_t n) { return (uint16_t)(ITEM_wdmCustomMedia1Quot + n); }
static uint16_t PermNameItem(uint32_t n) { return (uint16_t)(ITEM_wdmCustomMedia1Name + n); }
static uint16_t PermCharSetItem(uint32_t n) { return (uint16_t)(ITEM_wdmMedia1NameCharSet + n); }

int PermSaveCustomMedia(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return 0;
    uint32_t max = PermMediaMax(ctx);
    // With a maximum of 0 one record is still allocated, so a null result means only that memory
    // ran out.
    CustomMediaRecord *records = (CustomMediaRecord *)MemAllocZero((max ? max : 1) * sizeof(CustomMediaRecord));
    if (!records)
        return 0;
    for (uint32_t n = 0; n < max; n++) {
        records[n].value = (uint32_t)ItmGetRaw(ctx, PermValueItem(n));
        records[n].charSet = (uint32_t)ItmGetRaw(ctx, PermCharSetItem(n));
        ItemRecord *rec = ItmFindRecord(ctx, PermNameItem(n));
        const char *place = rec ? (const char *)ItmGetValuePtr(ctx, rec) : NULL;
        // At most 259 bytes are copied, so the last byte of the zeroed record stays 0 and ends the
        // name. A 64-byte item is copied whole.
        if (place)
            memcpy(records[n].name, place, ITM_SIZE(rec->storage) < PERM_CUSTOM_MEDIA_NAME - 1
                                               ? ITM_SIZE(rec->storage) : PERM_CUSTOM_MEDIA_NAME - 1);
    }
    // The count is stored as the item holds it, cut to 16 bits; PermLoadCustomMedia limits it when
    // reading.
    uint16_t count = (uint16_t)ItmGetRaw(ctx, ITEM_wdmCustomMediaDataNum);
    int ok = RegSetPrinterDataBinary(printer, &count, 2, L"CustomMediaDataNum");
    if (max && !RegSetPrinterDataBinary(printer, records, max * (uint32_t)sizeof(CustomMediaRecord), L"CustomMediaData"))
        ok = 0;
    MemFree(records);
    return ok;
}

int PermLoadCustomMedia(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return 0;
    // The reset comes before any read, so an early return leaves the items as the reset set them
    // and not with an earlier queue's media.
    StgResetCustomMediaItems(ctx);
    uint16_t stored = 0;
    if (!RegGetPrinterData(printer, &stored, 2, L"CustomMediaDataNum") || stored == 0)
        return 0;
    uint32_t max = PermMediaMax(ctx);
    if (max == 0)
        return 0;
    uint32_t size = max * (uint32_t)sizeof(CustomMediaRecord);
    CustomMediaRecord *records = (CustomMediaRecord *)MemAllocZero(size);
    if (!records)
        return 0;
    DWORD type = 0, got = 0;
    if (RegQueryPrinterData(printer, L"CustomMediaData", &type, (BYTE *)records, size, &got) != ERROR_SUCCESS) {
        MemFree(records);
        return 0;
    }
    // The stored count is outside input: never more records than were read and the slots hold.
    uint32_t count = stored;
    if (count > max)
        count = max;
    // Only whole records count: 600 bytes read hold 600 / 268 = 2 records, so a stored count of 5
    // becomes 2.
    if (count > got / sizeof(CustomMediaRecord))
        count = got / sizeof(CustomMediaRecord);
    ItmSetRaw(ctx, ITEM_wdmCustomMediaDataNum, count);
    for (uint32_t n = 0; n < count; n++) {
        // A stored name may fill all 260 bytes without a terminator, so one is forced before the
        // conversion reads it.
        records[n].name[PERM_CUSTOM_MEDIA_NAME - 1] = 0;
        ItmSetRaw(ctx, PermValueItem(n), records[n].value);
        ItemRecord *rec = ItmFindRecord(ctx, PermNameItem(n));
        wchar_t name[PERM_CUSTOM_MEDIA_NAME] = {};
        ResAnsiToWide(name, records[n].name, PERM_CUSTOM_MEDIA_NAME);
        ItmSetText(ctx, rec, name);
        ItmSetRaw(ctx, PermCharSetItem(n), records[n].charSet);
    }
    MemFree(records);
    return 1;
}
