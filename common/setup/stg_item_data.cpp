// One item in printer data: numbers as REG_BINARY of their size, bits as 4 bytes, text
// places as their bytes, byte blocks as REG_SZ; ndmLogging as REG_DWORD.
#include "stg.h"
#include "sys.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include <string.h>
#include <wchar.h>

// Places up to this size are read through a scratch buffer on the stack.
#define STG_SCRATCH_BYTES 1044

// Stores the item's current value under the given name. A null or blank name means there is
// nothing to store and counts as success, while an item with no value place, a text or block of
// size 0, or a type outside the handled ranges returns 0 without writing.
static int StgWriteNamed(HANDLE printer, DriverContext *ctx, ItemRecord *rec, const wchar_t *name)
{
    if (!name || !name[0])
        return 1;
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t size = ITM_SIZE(rec->storage);
    const BYTE *place = (const BYTE *)ItmGetValuePtr(ctx, rec);
    if (!place)
        return 0;
    // This type serves bits, numbers and text places; the block branch below passes REG_SZ itself.
    uint32_t regType = rec->id == ITEM_ndmLogging ? REG_DWORD : REG_BINARY;
    if (ITM_IS_BIT_TYPE(type)) {
        uint32_t v = ItmLoadRaw(ctx, rec) ? 1 : 0;
        return RegSetPrinterDataTyped(printer, &v, 4, regType, name);
    }
    if (type >= ITM_T_S8 && type <= ITM_T_U32) {
        // The width comes from the type code, not from the size field: an S16 or U16 item writes 2
        // bytes, and types in the range that are neither 8 nor 16 bits wide write 4.
        uint32_t bytes = (type == ITM_T_S8 || type == ITM_T_U8) ? 1 : (type == ITM_T_S16 || type == ITM_T_U16) ? 2 : 4;
        return RegSetPrinterDataTyped(printer, place, bytes, regType, name);
    }
    if (type >= ITM_T_TEXT8 && type <= ITM_T_RAWTEXTB)
        return size ? RegSetPrinterDataTyped(printer, place, size, regType, name) : 0;
    if (type >= ITM_T_BLOCK13 && type <= ITM_T_BLOCK15) {
        if (!size)
            return 0;
        // Only BLOCK14 is converted to wide text; the other blocks go out exactly as they lie in
        // memory, at their full size.
        if (type != ITM_T_BLOCK14)
            return RegSetPrinterDataTyped(printer, place, size, REG_SZ, name);
        // The extra element keeps the text terminated even when the block fills all its bytes. A
        // block of 4 holding ABCD becomes four wide characters plus the terminator, so 5 *
        // sizeof(wchar_t) bytes are written. Text after an earlier zero byte is dropped, since
        // wcslen stops there.
        wchar_t *wide = (wchar_t *)MemAllocZero((size + 1) * sizeof(wchar_t));
        char *text = (char *)MemAllocZero(size + 1);
        int ok = 0;
        if (wide && text) {
            memcpy(text, place, size);
            ResAnsiToWide(wide, text, (int)size + 1);
            ok = RegSetPrinterDataTyped(printer, wide, (uint32_t)(wcslen(wide) + 1) * sizeof(wchar_t), REG_SZ, name);
        }
        MemFree(wide);
        MemFree(text);
        return ok;
    }
    return 0;
}

// Loads the named value into the item. A null or blank name returns 1 and leaves the item as it
// was; a failed read returns 0 and also keeps the old value.
static int StgReadNamed(HANDLE printer, DriverContext *ctx, ItemRecord *rec, const wchar_t *name)
{
    if (!name || !name[0])
        return 1;
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t size = ITM_SIZE(rec->storage);
    BYTE *place = (BYTE *)ItmGetValuePtr(ctx, rec);
    if (!place)
        return 0;
    if (ITM_IS_BIT_TYPE(type)) {
        uint32_t v = 0;
        if (!RegGetPrinterData(printer, &v, 4, name))
            return 0;
        // Any nonzero stored number becomes 1, so a stored 4 sets the bit just as 1 does.
        ItmStoreRaw(ctx, rec, v ? 1 : 0);
        return 1;
    }
    if (size == 0)
        return 0;
    BYTE scratch[STG_SCRATCH_BYTES];
    // A size of 1044 still fits the stack buffer; 1045 is the first to need an allocation, which
    // is released at the end.
    BYTE *buffer = size > STG_SCRATCH_BYTES ? (BYTE *)MemAllocZero(size) : scratch;
    if (!buffer)
        return 0;
    // Bytes the read does not fill reach the item as zeros instead of stack leftovers.
    memset(buffer, 0, size);
    int ok = RegGetPrinterData(printer, buffer, size, name);
    if (ok) {
        // The item is touched only after the read succeeded, which is why the value goes through a
        // buffer and not straight into its place.
        memcpy(place, buffer, size);
        // Replaces the bits under ITM_MARK_A_MASK with 1 and keeps the other marks.
        rec->marks = (rec->marks & ~ITM_MARK_A_MASK) | 1;
    }
    if (buffer != scratch)
        MemFree(buffer);
    return ok;
}

// Uses the record's own key name, so an item without one reports success and writes nothing.
int StgWriteItemPrinterData(HANDLE printer, DriverContext *ctx, ItemRecord *rec)
{
    if (!ctx || !rec)
        return 0;
    return StgWriteNamed(printer, ctx, rec, rec->keyName);
}

// The bytes an item takes in printer data (0 for none).
static uint32_t StgPrinterDataBytes(ItemRecord *rec)
{
    uint32_t type = ITM_TYPE(rec->storage);
    if (ITM_IS_BIT_TYPE(type))
        return 4;
    if (type >= ITM_T_S8 && type <= ITM_T_U32)
        return (type == ITM_T_S8 || type == ITM_T_U8) ? 1 : (type == ITM_T_S16 || type == ITM_T_U16) ? 2 : 4;
    return ITM_SIZE(rec->storage);
}

int StgReadItemPrinterData(HANDLE printer, DriverContext *ctx, ItemRecord *rec, uint32_t mode, void *serverState)
{
    if (!ctx || !rec)
        return 0;
    // The server's value replaces the local one when it fits; the local read then takes it.
    if ((mode & STG_READ_SERVER_COPY) && serverState && rec->keyName && rec->keyName[0]) {
        uint32_t bytes = StgPrinterDataBytes(rec);
        DWORD regType = rec->id == ITEM_ndmLogging ? REG_DWORD : REG_BINARY;
        // An item of 0 bytes skips the server copy. The copy's result is ignored, because the
        // local read below decides what the caller gets.
        if (bytes)
            (void)SYS_UPCALL(srvCopyPrinterData, 0, printer, rec->keyName, NULL, NULL, bytes, NULL, regType,
                               (ServerSyncBinding *)serverState);
    }
    return StgReadNamed(printer, ctx, rec, rec->keyName);
}

// Chooses the store by storeKind: 1 goes to printer data, but only for areas 0 and 2, and 2 goes
// to the ini file. Any other combination, such as storeKind 1 in area 1, writes nothing and
// returns 1.
int StgStoreItem(HANDLE printer, DriverContext *ctx, ItemRecord *rec, const wchar_t *iniPath)
{
    if (!ctx || !rec)
        return 0;
    uint32_t area = ITM_AREA(rec->storage);
    if ((area == 2 || area == 0) && rec->storeKind == 1)
        return StgWriteItemPrinterData(printer, ctx, rec);
    if (rec->storeKind == 2) {
        const wchar_t *ini = iniPath ? iniPath : PathGetPrinterIni(ctx);
        const wchar_t *oldSection = rec->section;
        // The printer name stands in as section for this one write. The null is put back
        // afterwards, so a later call looks the name up again instead of reusing this pointer.
        if (!rec->section)
            rec->section = SysGetPrinterName(ctx);
        int ok = StgWriteItemText(printer, ctx, rec, ini, NULL, NULL);
        rec->section = oldSection;
        return ok;
    }
    return 1;
}

// Reads under the name ItmGetName gives for the id, not under keyName. Here a missing or blank
// name is a failure (0), whereas StgReadNamed alone would return 1 for it.
int StgReadItemAltName(HANDLE printer, DriverContext *ctx, ItemRecord *rec)
{
    if (!ctx || !rec || !ctx->settings)
        return 0;
    const wchar_t *name = ItmGetName(ctx, (uint16_t)rec->id);
    return name && name[0] ? StgReadNamed(printer, ctx, rec, name) : 0;
}

// Counterpart of StgReadItemAltName with the same name lookup, so a value written here is found
// again by that read; a missing name returns 0 here too.
int StgWriteItemAltName(HANDLE printer, DriverContext *ctx, ItemRecord *rec)
{
    if (!ctx || !rec || !ctx->settings)
        return 0;
    const wchar_t *name = ItmGetName(ctx, (uint16_t)rec->id);
    return name && name[0] ? StgWriteNamed(printer, ctx, rec, name) : 0;
}
