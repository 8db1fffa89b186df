// The administrator's locks in printer data: the locked value of each lock group and the
// locked defaults block.
#include "perm.h"
#include "ctx_types.h"
#include "dm.h"
#include "dm_convert.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "reg.h"
#include <string.h>

// Moves lock state between a printer's printer data and a driver context. The lock-bit items in
// the context decide which locked values are read or written, so they must be in place before
// PermLoadLockedValues or PermSaveLockedValues runs. Loading goes through PermTake and saving
// through PermPut, which share the same value names and a raw 4-byte form. The locked defaults
// travel separately as one block, straight to and from the context's lock-default copy.
#define PERM_HOOK_LOCK_ITEMS 312

// The caller's buffer must hold at least 4 bytes; a null buffer gives 0 without a read.
int PermGetAuthenticationMode(HANDLE printer, void *out)
{
    return out ? RegGetPrinterData(printer, out, 4, L"AuthenticationMode") : 0;
}

// Items that hold secrets: the job passwords, the authentication passwords and network key.
static const uint16_t kSecretItems[] = {
    ITEM_ndmJOBPassword, ITEM_ndmStoredPassword, ITEM_ndmSavePrintPassword, ITEM_ndmPrintAndSavePassword,
    ITEM_wdmAuthenticationPassword, 1114, 1115, ITEM_wdmChkAuthenticationNetworkKey,
};

int PermLoadLockDefaultData(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->work->lockDefaults)
        return 0;
    return RegGetPrinterData(printer, ctx->work->lockDefaults, DmGetSettingsBlockSize(), L"LockDefaultData");
}

// Blanks the secrets in the context's own lock-default copy, not in a temporary one, so they are
// gone from memory too once this returns, even if the write fails.
int PermSaveLockDefaultData(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->work->lockDefaults)
        return 0;
    // Every user of the printer can read its printer data: the secrets are blanked in the
    // stored copy (and the lock-default copy keeps none either).
    uint32_t size = DmGetSettingsBlockSize();
    for (uint16_t id : kSecretItems) {
        // An item without a record or without a place in the lock-default block is skipped; for
        // the others the storage descriptor gives the number of bytes to clear.
        ItemRecord *rec = ItmFindRecord(ctx, id);
        BYTE *place = rec ? (BYTE *)ItmGetLockDefaultValuePtr(ctx, rec) : NULL;
        if (place)
            memset(place, 0, ITM_SIZE(rec->storage));
    }
    return RegSetPrinterDataBinary(printer, ctx->work->lockDefaults, size, L"LockDefaultData");
}

// Fetches one whole lock byte, chosen by an item of its group. An item other than the two tested
// gives 0 and leaves the output untouched.
int PermReadLockBits(HANDLE printer, BYTE *out, uint16_t item)
{
    if (!out)
        return 0;
    if (item == ITEM_ndmLock000InfoBitDefault)
        return RegGetPrinterData(printer, out, 1, L"ndmLock000InfoBit");
    if (item == ITEM_ndmLock001InfoBitColor)
        return RegGetPrinterData(printer, out, 1, L"ndmLock001InfoBit");
    return 0;
}

// A 4-byte locked value into an item, stored raw.
static int PermTake(HANDLE printer, DriverContext *ctx, const wchar_t *name, uint16_t item, uint16_t item2)
{
    uint32_t v = 0;
    if (!RegGetPrinterData(printer, &v, 4, name))
        return 0;
    // Renumbering comes before both stores, so the print method and its lock item receive the same
    // current number.
    if (item == ITEM_ndmPrnMethod)
        v = DmRenumberPrintMethod(v);   // a print method locked by an earlier build
    ItmSetRaw(ctx, item, v);
    if (item2)
        ItmSetRaw(ctx, item2, v);
    return 1;
}

// Stops at the first locked value that cannot be read: values taken before it stay in the items,
// and the hook is not notified. A group whose lock bit is clear is passed over and keeps its
// present value.
int PermLoadLockedValues(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitTray) && !PermTake(printer, ctx, L"LockTrayData", ITEM_dmDefaultSource, 0))
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitMedia) && !PermTake(printer, ctx, L"LockMediaData", ITEM_ndmMediaType, 0))
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitPrintType) &&
        !PermTake(printer, ctx, L"LockPrnMethodData", ITEM_ndmPrnMethod, ITEM_ndmLockPrnMethod))
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock001InfoBitColor) && !PermTake(printer, ctx, L"LockColorData", ITEM_dmColor, 0))
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitNupKind)) {
        // The N-up function is switched on before its two values are taken; duplex below follows
        // the same pattern.
        ItmSetRaw(ctx, ITEM_ndmFuncSelectNup, 1);
        if (!PermTake(printer, ctx, L"LockNUPPOSTKindData", ITEM_ndmNUPPOSTKind, 0) ||
            !PermTake(printer, ctx, L"LockNUPTypeData", ITEM_ndmNUPType, 0))
            return 0;
    }
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitDuplex)) {
        ItmSetRaw(ctx, ITEM_ndmFuncSelectDuplex, 1);
        if (!PermTake(printer, ctx, L"LockDuplexTypeData", ITEM_ndmDuplexType, 0))
            return 0;
    }
    // The resolution lock reads nothing from printer data here: its value is copied from the lock
    // item already in the context.
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitResolution))
        ItmSetRaw(ctx, ITEM_ndmDstResolutionBoth, ItmGetRaw(ctx, ITEM_ndmLockDstResolutionBoth));
    // Notified last, when the locked items hold their final values.
    HookItemNotify(ctx, PERM_HOOK_LOCK_ITEMS);
    return 1;
}

static int PermPut(HANDLE printer, DriverContext *ctx, const wchar_t *name, uint16_t item)
{
    uint32_t v = (uint32_t)ItmGetRaw(ctx, item);
    return RegSetPrinterDataBinary(printer, &v, 4, name);
}

// Counterpart of PermLoadLockedValues. A failed write ends the run, and values written before it
// stay in printer data.
int PermSaveLockedValues(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitTray) && !PermPut(printer, ctx, L"LockTrayData", ITEM_dmDefaultSource))
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitMedia) && !PermPut(printer, ctx, L"LockMediaData", ITEM_ndmMediaType))
        return 0;
    // Written from the lock item, not from the current print method; loading fills both from this
    // one value.
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitPrintType) &&
        !PermPut(printer, ctx, L"LockPrnMethodData", ITEM_ndmLockPrnMethod))
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock001InfoBitColor) && !PermPut(printer, ctx, L"LockColorData", ITEM_dmColor))
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitNupKind) &&
        (!PermPut(printer, ctx, L"LockNUPPOSTKindData", ITEM_ndmNUPPOSTKind) ||
         !PermPut(printer, ctx, L"LockNUPTypeData", ITEM_ndmNUPType)))
        return 0;
    if (ItmGetRaw(ctx, ITEM_ndmLock000InfoBitDuplex) &&
        !PermPut(printer, ctx, L"LockDuplexTypeData", ITEM_ndmDuplexType))
        return 0;
    return 1;
}
