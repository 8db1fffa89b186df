// Single fields of a device mode: the environment bytes and a few header and bit-set words,
// on the context's current block or on a device mode the caller hands in.
#include "dm.h"
#include "ctx_types.h"
#include "itm_ids.h"
#include <string.h>

// Reads and writes device mode fields at fixed byte offsets through small helpers for 1, 2 and 4
// bytes, with macros stamping out the named accessors on top. The context forms reach
// ctx->settings through DmBytes, while the others take the block handed in, so both kinds share
// the same offsets. Without a block a write does nothing and a read gives 0, so a caller cannot
// tell a stored 0 from a missing block. Values are stored without a check against the model, and
// the block must be long enough for the offset.
static BYTE *DmBytes(DriverContext *ctx) { return ctx ? (BYTE *)ctx->settings : nullptr; }

// Only the low 8 bits are kept: 0x102 is stored as 2 and 0x100 as 0.
static void DmPutByte(void *dm, uint32_t offset, uint32_t value)
{
    if (dm)
        ((BYTE *)dm)[offset] = (BYTE)value;
}
static uint32_t DmByte(const void *dm, uint32_t offset)
{
    return dm ? ((const BYTE *)dm)[offset] : 0;
}
static void DmPut16(void *dm, uint32_t offset, uint32_t value)
{
    // Narrowed before the copy, so 0x12345 is stored as 0x2345 and the two bytes after the field
    // stay as they were.
    uint16_t v = (uint16_t)value;
    if (dm)
        memcpy((BYTE *)dm + offset, &v, 2);
}
static uint32_t DmWord16(const void *dm, uint32_t offset)
{
    // Zero until filled, which is the answer for a null block; the result is zero-extended, so a
    // signed field needs the cast DmGetColor makes.
    uint16_t v = 0;
    if (dm)
        memcpy(&v, (const BYTE *)dm + offset, 2);
    return v;
}
static void DmPut32(void *dm, uint32_t offset, uint32_t value)
{
    // Copying bytes instead of writing through a uint32_t pointer keeps this valid for a caller's
    // block of any alignment.
    if (dm)
        memcpy((BYTE *)dm + offset, &value, 4);
}
static uint32_t DmWord32(const void *dm, uint32_t offset)
{
    uint32_t v = 0;
    if (dm)
        memcpy(&v, (const BYTE *)dm + offset, 4);
    return v;
}

// Environment byte of item n.
#define ENV(item) (DM_OFFSET_ENV + (item) - ITEM_ndmGAInstalled)

// ---- clear and raise ---------------------------------------------------------------------

#define DM_FLAG_PAIR(name, item)                                                    \
    void DmClear##name(DriverContext *ctx) { DmPutByte(DmBytes(ctx), ENV(item), 0); } \
    void DmRaise##name(DriverContext *ctx) { DmPutByte(DmBytes(ctx), ENV(item), 1); }

// Each flag owns a whole byte, found as its item number minus ITEM_ndmGAInstalled past
// DM_OFFSET_ENV, so that item is byte 0 and the item two above it is byte 2. Renumbering items
// moves the stored bytes.
DM_FLAG_PAIR(UserDefaultFlag, ITEM_envUserDefault)
DM_FLAG_PAIR(BatchInstallFlag, ITEM_envBatchInstall)
DM_FLAG_PAIR(InstalledUserCodeFlag, ITEM_envInstalledUserCode)
DM_FLAG_PAIR(BidiSupportFlag, ITEM_envBidiSupport)
DM_FLAG_PAIR(NoPermissionFlag, ITEM_envNoPermission)
DM_FLAG_PAIR(UiModeFlag, ITEM_envUiMode)
DM_FLAG_PAIR(QueueBidiFlag, ITEM_envQueueBidi)
DM_FLAG_PAIR(RemoteQueueFlag, ITEM_envRemoteQueue)
DM_FLAG_PAIR(UserCodeFlag, ITEM_envUserCode)
DM_FLAG_PAIR(ProviderUserCodeFlag, ITEM_envProviderUserCode)
DM_FLAG_PAIR(BindingToolFlag, ITEM_envBindingTool)
DM_FLAG_PAIR(PreviewToolFlag, ITEM_ndmGAInstalled)
DM_FLAG_PAIR(DeviceSheetFlag, ITEM_envDeviceSheet)
DM_FLAG_PAIR(EnvFlag719, ITEM_envProviderUserCode2)

void DmSetOsKindNt4(DriverContext *ctx) { DmPutByte(DmBytes(ctx), ENV(ITEM_envOsKind), 1); }
// A kind rather than a flag: this byte holds 1 or 2 here, and DmSetOsKind writes the same byte by
// value.
void DmSetOsKindNt5(DriverContext *ctx) { DmPutByte(DmBytes(ctx), ENV(ITEM_envOsKind), 2); }

// ---- by value -------------------------------------------------------------------------------

#define DM_CTX_SET(name, item)                                     \
    SettingsBlock *DmSet##name(DriverContext *ctx, uint32_t value) \
    {                                                              \
        DmPutByte(DmBytes(ctx), ENV(item), value);                 \
        return ctx ? ctx->settings : nullptr;                      \
    }
#define DM_CTX_GET(name, item) \
    uint32_t DmGet##name(DriverContext *ctx) { return DmByte(DmBytes(ctx), ENV(item)); }
// Hands back the pointer it was given, null included, so calls can be chained.
#define DM_IN_SET(name, item)                        \
    void *DmSet##name##In(void *dm, uint32_t value) \
    {                                                \
        DmPutByte(dm, ENV(item), value);             \
        return dm;                                   \
    }
#define DM_IN_GET(name, item) \
    uint32_t DmGet##name##In(const void *dm) { return DmByte(dm, ENV(item)); }
#define DM_ALL(name, item) DM_CTX_SET(name, item) DM_CTX_GET(name, item) DM_IN_SET(name, item) DM_IN_GET(name, item)

// The by-value setters store the byte as given, without turning it into 0 or 1, so callers holding
// a bit mask must reduce it first. Items that need only some of the four forms name them singly
// instead of using DM_ALL.
DM_CTX_SET(PreviewToolFlag, ITEM_ndmGAInstalled)
DM_ALL(UserDefaultFlag, ITEM_envUserDefault)
DM_ALL(OsKind, ITEM_envOsKind)
DM_CTX_SET(BatchInstallFlag, ITEM_envBatchInstall)
DM_IN_SET(BatchInstallFlag, ITEM_envBatchInstall)
DM_IN_GET(BatchInstallFlag, ITEM_envBatchInstall)
DM_ALL(InstalledUserCodeFlag, ITEM_envInstalledUserCode)
DM_ALL(BidiSupportFlag, ITEM_envBidiSupport)
DM_ALL(NoPermissionFlag, ITEM_envNoPermission)
DM_CTX_SET(UiModeFlag, ITEM_envUiMode)
DM_CTX_GET(UiModeFlag, ITEM_envUiMode)
DM_CTX_SET(QueueBidiFlag, ITEM_envQueueBidi)
DM_ALL(RemoteQueueFlag, ITEM_envRemoteQueue)
DM_CTX_SET(UserCodeFlag, ITEM_envUserCode)
DM_CTX_SET(ProviderUserCodeFlag, ITEM_envProviderUserCode)
DM_CTX_GET(ProviderUserCodeFlag, ITEM_envProviderUserCode)
DM_CTX_SET(BindingToolFlag, ITEM_envBindingTool)
DM_CTX_SET(DeviceSheetFlag, ITEM_envDeviceSheet)
DM_IN_SET(DeviceSheetFlag, ITEM_envDeviceSheet)
DM_IN_GET(DeviceSheetFlag, ITEM_envDeviceSheet)
DM_CTX_SET(EnvFlag719, ITEM_envProviderUserCode2)
DM_ALL(TerminalServerFlag, ITEM_envTerminalServer)
DM_ALL(AdminFlag, ITEM_envAdministrator)
DM_ALL(BidiFuncBits, ITEM_envBidiFunctions)

// ---- header and bit-set words ----------------------------------------------------------------------

uint32_t DmGetModelIdIn(const void *dm) { return DmWord32(dm, DM_OFFSET_MODEL_ID); }
uint32_t DmGetPrivateSizeIn(const void *dm) { return DmWord32(dm, DM_OFFSET_PRIVATE_SIZE); }
uint32_t DmGetDriverVersionIn(const void *dm) { return DmWord32(dm, DM_OFFSET_DRIVER_VERSION); }

// Offsets count from the start of the whole device mode, not from its private part.
#define DM_OFFSET_FRONT_FUNC 852
#define DM_OFFSET_QUALITY_FUNC 576
#define DM_OFFSET_HIDDEN2_FUNC 896
#define DM_OFFSET_SUPPORT_FUNC2 1020
#define DM_OFFSET_LOCK_PRN_METHOD 1178
#define DM_OFFSET_MACHINE_TYPE 810
#define DM_OFFSET_NUP_KIND 446
// This one lies in the public part: 64 bytes of device name, four words and dmFields make 76, and
// the eight shorts from dmOrientation to dmPrintQuality bring it to 92, dmColor.
#define DM_OFFSET_COLOR 92

void *DmSetFrontFuncIn(void *dm, uint32_t value)
{
    DmPut32(dm, DM_OFFSET_FRONT_FUNC, value);
    return dm;
}
// DmMerge reads this word before it overwrites the private part and writes it back afterwards, so
// the context's own value survives a merge.
uint32_t DmGetFrontFuncIn(const void *dm) { return DmWord32(dm, DM_OFFSET_FRONT_FUNC); }

void *DmSetQualityFuncBitsIn(void *dm, uint32_t value)
{
    DmPut16(dm, DM_OFFSET_QUALITY_FUNC, value);
    return dm;
}
uint32_t DmGetQualityFuncBitsIn(const void *dm) { return DmWord16(dm, DM_OFFSET_QUALITY_FUNC); }

void *DmSetHidden2FuncBitsIn(void *dm, uint32_t value)
{
    // The word holds items 447-478: every bit of it is stored, the upper half included.
    DmPut32(dm, DM_OFFSET_HIDDEN2_FUNC, value);
    return dm;
}
uint32_t DmGetHidden2FuncBitsIn(const void *dm) { return DmWord32(dm, DM_OFFSET_HIDDEN2_FUNC); }

// Takes over only the masked bits of value and returns the whole new word, not the bit; a null
// block gives 0. With word 5, mask 2 and value 3 the result is 7.
static uint32_t DmCopyBit(void *dm, uint32_t offset, uint32_t mask, uint32_t value)
{
    if (!dm)
        return 0;
    uint32_t word = (DmWord32(dm, offset) & ~mask) | (value & mask);
    DmPut32(dm, offset, word);
    return word;
}

uint32_t DmSetJobCompleteNoticeIn(void *dm, uint32_t value)
{
    // Bit 0 of value decides, so DmMerge can pass the complete word it saved earlier.
    return DmCopyBit(dm, DM_OFFSET_SUPPORT_FUNC2, 1u, value);
}

uint32_t DmSetJobErrorNoticeIn(void *dm, uint32_t value)
{
    // Bit 1 of value decides: passing 2 sets the notice, while passing 1 clears it.
    return DmCopyBit(dm, DM_OFFSET_SUPPORT_FUNC2, 2u, value);
}

uint32_t DmGetSupportFunc2BitsIn(const void *dm) { return DmWord32(dm, DM_OFFSET_SUPPORT_FUNC2); }

void *DmSetLockPrnMethodIn(void *dm, uint32_t value)
{
    DmPutByte(dm, DM_OFFSET_LOCK_PRN_METHOD, value);
    return dm;
}
uint32_t DmGetLockPrnMethodIn(const void *dm) { return DmByte(dm, DM_OFFSET_LOCK_PRN_METHOD); }

uint32_t DmGetMachineIdIn(const void *dm) { return DmByte(dm, DM_OFFSET_MACHINE_ID); }
uint32_t DmGetDriverTypeIn(const void *dm) { return DmByte(dm, DM_OFFSET_DRIVER_TYPE); }
uint32_t DmGetMachineTypeBits(const void *dm) { return DmByte(dm, DM_OFFSET_MACHINE_TYPE); }
uint32_t DmGetNupKind(const void *dm) { return DmByte(dm, DM_OFFSET_NUP_KIND); }
// The cast restores the sign that DmWord16 drops: 0xFFFF comes back as -1 instead of 65535.
int32_t DmGetColor(const void *dm) { return (int16_t)DmWord16(dm, DM_OFFSET_COLOR); }
