// Single fields of a device mode: the environment bytes and a few header and bit-set words,
// on the context's current block or on a device mode the caller hands in.
#include "dm.h"
#include "ctx.h"
#include <string.h>

static BYTE *DmBytes(DriverContext *ctx) { return ctx ? (BYTE *)ctx->settings : nullptr; }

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
    uint16_t v = (uint16_t)value;
    if (dm)
        memcpy((BYTE *)dm + offset, &v, 2);
}
static uint32_t DmWord16(const void *dm, uint32_t offset)
{
    uint16_t v = 0;
    if (dm)
        memcpy(&v, (const BYTE *)dm + offset, 2);
    return v;
}
static void DmPut32(void *dm, uint32_t offset, uint32_t value)
{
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
#define ENV(item) (DM_OFFSET_ENV + (item) - 705)

// ---- clear and raise ---------------------------------------------------------------------

#define DM_FLAG_PAIR(name, item)                                                    \
    void DmClear##name(DriverContext *ctx) { DmPutByte(DmBytes(ctx), ENV(item), 0); } \
    void DmRaise##name(DriverContext *ctx) { DmPutByte(DmBytes(ctx), ENV(item), 1); }

DM_FLAG_PAIR(UserDefaultFlag, 706)
DM_FLAG_PAIR(BatchInstallFlag, 708)
DM_FLAG_PAIR(InstalledUserCodeFlag, 709)
DM_FLAG_PAIR(BidiSupportFlag, 710)
DM_FLAG_PAIR(NoPermissionFlag, 711)
DM_FLAG_PAIR(UiModeFlag, 712)
DM_FLAG_PAIR(QueueBidiFlag, 713)
DM_FLAG_PAIR(RemoteQueueFlag, 714)
DM_FLAG_PAIR(UserCodeFlag, 715)
DM_FLAG_PAIR(ProviderUserCodeFlag, 716)
DM_FLAG_PAIR(BindingToolFlag, 717)
DM_FLAG_PAIR(PreviewToolFlag, 705)
DM_FLAG_PAIR(DeviceSheetFlag, 718)
DM_FLAG_PAIR(EnvFlag719, 719)

void DmSetOsKindNt4(DriverContext *ctx) { DmPutByte(DmBytes(ctx), ENV(707), 1); }
void DmSetOsKindNt5(DriverContext *ctx) { DmPutByte(DmBytes(ctx), ENV(707), 2); }

// ---- by value -------------------------------------------------------------------------------

#define DM_CTX_SET(name, item)                                     \
    SettingsBlock *DmSet##name(DriverContext *ctx, uint32_t value) \
    {                                                              \
        DmPutByte(DmBytes(ctx), ENV(item), value);                 \
        return ctx ? ctx->settings : nullptr;                      \
    }
#define DM_CTX_GET(name, item) \
    uint32_t DmGet##name(DriverContext *ctx) { return DmByte(DmBytes(ctx), ENV(item)); }
#define DM_IN_SET(name, item)                        \
    void *DmSet##name##In(void *dm, uint32_t value) \
    {                                                \
        DmPutByte(dm, ENV(item), value);             \
        return dm;                                   \
    }
#define DM_IN_GET(name, item) \
    uint32_t DmGet##name##In(const void *dm) { return DmByte(dm, ENV(item)); }
#define DM_ALL(name, item) DM_CTX_SET(name, item) DM_CTX_GET(name, item) DM_IN_SET(name, item) DM_IN_GET(name, item)

DM_CTX_SET(PreviewToolFlag, 705)
DM_ALL(UserDefaultFlag, 706)
DM_ALL(OsKind, 707)
DM_CTX_SET(BatchInstallFlag, 708)
DM_IN_SET(BatchInstallFlag, 708)
DM_IN_GET(BatchInstallFlag, 708)
DM_ALL(InstalledUserCodeFlag, 709)
DM_ALL(BidiSupportFlag, 710)
DM_ALL(NoPermissionFlag, 711)
DM_CTX_SET(UiModeFlag, 712)
DM_CTX_GET(UiModeFlag, 712)
DM_CTX_SET(QueueBidiFlag, 713)
DM_ALL(RemoteQueueFlag, 714)
DM_CTX_SET(UserCodeFlag, 715)
DM_CTX_SET(ProviderUserCodeFlag, 716)
DM_CTX_GET(ProviderUserCodeFlag, 716)
DM_CTX_SET(BindingToolFlag, 717)
DM_CTX_SET(DeviceSheetFlag, 718)
DM_IN_SET(DeviceSheetFlag, 718)
DM_IN_GET(DeviceSheetFlag, 718)
DM_CTX_SET(EnvFlag719, 719)
DM_ALL(TerminalServerFlag, 720)
DM_ALL(AdminFlag, 721)
DM_ALL(BidiFuncBits, 722)

// ---- header and bit-set words ----------------------------------------------------------------------

uint32_t DmGetModelIdIn(const void *dm) { return DmWord32(dm, DM_OFFSET_MODEL_ID); }
uint32_t DmGetPrivateSizeIn(const void *dm) { return DmWord32(dm, DM_OFFSET_PRIVATE_SIZE); }
uint32_t DmGetDriverVersionIn(const void *dm) { return DmWord32(dm, DM_OFFSET_DRIVER_VERSION); }

#define DM_OFFSET_FRONT_FUNC 852
#define DM_OFFSET_QUALITY_FUNC 576
#define DM_OFFSET_HIDDEN2_FUNC 896
#define DM_OFFSET_SUPPORT_FUNC2 1020
#define DM_OFFSET_LOCK_PRN_METHOD 1178
#define DM_OFFSET_MACHINE_TYPE 810
#define DM_OFFSET_NUP_KIND 446
#define DM_OFFSET_COLOR 92

void *DmSetFrontFuncIn(void *dm, uint32_t value)
{
    DmPut32(dm, DM_OFFSET_FRONT_FUNC, value);
    return dm;
}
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
    return DmCopyBit(dm, DM_OFFSET_SUPPORT_FUNC2, 1u, value);
}

uint32_t DmSetJobErrorNoticeIn(void *dm, uint32_t value)
{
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
int32_t DmGetColor(const void *dm) { return (int16_t)DmWord16(dm, DM_OFFSET_COLOR); }
