// The settings block: sizes, places, the private header and its three checks.
#include "dm.h"
#include "ctx_types.h"
#include "mem.h"
#include "itm_tables.h"
#include <string.h>

uint32_t DmGetPublicSize(void) { return DM_PUBLIC_SIZE; }
uint32_t DmGetPrivateSize(void) { return DM_PRIVATE_SIZE; }
uint32_t DmGetDevmodeSize(void) { return DM_DEVMODE_SIZE; }
uint32_t DmGetClass2AreaSize(void) { return DM_CLASS2_AREA_SIZE; }
uint32_t DmGetSettingsBlockSize(void) { return DM_SETTINGS_BLOCK_SIZE; }

static void Put16(void *dm, uint32_t offset, uint16_t v) { memcpy((BYTE *)dm + offset, &v, 2); }
static void Put32(void *dm, uint32_t offset, uint32_t v) { memcpy((BYTE *)dm + offset, &v, 4); }
static uint16_t Get16(const void *dm, uint32_t offset)
{
    uint16_t v;
    memcpy(&v, (const BYTE *)dm + offset, 2);
    return v;
}
static uint32_t Get32(const void *dm, uint32_t offset)
{
    uint32_t v;
    memcpy(&v, (const BYTE *)dm + offset, 4);
    return v;
}

SettingsBlock *DmGetCurrent(DriverContext *ctx)
{
    return ctx ? ctx->settings : nullptr;
}

// The private part follows the public fields. The block's own dmSize says where; a dmSize
// beyond the public part (only possible for a block filled from outside) is not followed.
BYTE *DmGetPrivatePart(DriverContext *ctx)
{
    BYTE *block = (BYTE *)DmGetCurrent(ctx);
    if (!block)
        return nullptr;
    uint16_t size = Get16(block, offsetof(DEVMODEW, dmSize));
    return block + (size <= DM_PUBLIC_SIZE ? size : DM_PUBLIC_SIZE);
}

BYTE *DmFindPrivatePart(DriverContext *ctx)
{
    return DmGetPrivatePart(ctx);
}

BYTE *DmGetClass2Area(DriverContext *ctx)
{
    BYTE *block = (BYTE *)DmGetCurrent(ctx);
    if (!block)
        return nullptr;
    // Areas always start at their fixed bases; the stored number is not trusted.
    return block + DM_DEVMODE_SIZE;
}

BYTE *DmGetClass3Area(DriverContext *ctx)
{
    BYTE *block = (BYTE *)DmGetCurrent(ctx);
    return block ? block + DM_DEVMODE_SIZE + DM_CLASS2_AREA_SIZE : nullptr;
}

uint32_t DmGetClass3AreaSize(void) { return DM_CLASS3_AREA_SIZE; }

BYTE *DmGetPrivatePartIn(void *devmode)
{
    return devmode ? (BYTE *)devmode + DM_PUBLIC_SIZE : nullptr;
}

static const ModelInfo *DmModel(DriverContext *ctx)
{
    if (ctx && ctx->model)
        return ctx->model;
    return ItmGetTemplateContext()->model;
}

void DmStampClassBases(void *devmode)
{
    if (!devmode)
        return;
    Put16(devmode, DM_OFFSET_AREA1_BASE, 0);
    Put16(devmode, DM_OFFSET_AREA2_BASE, DM_DEVMODE_SIZE);
    Put16(devmode, DM_OFFSET_AREA3_BASE, DM_DEVMODE_SIZE + DM_CLASS2_AREA_SIZE);
}

void DmWriteHeader(void *devmode, DriverContext *ctx)
{
    if (!devmode)
        return;
    const ModelInfo *model = DmModel(ctx);
    BYTE *dm = (BYTE *)devmode;
    memcpy(dm + DM_OFFSET_SIGNATURE, "NOVX", 4);
    Put32(dm, DM_OFFSET_PASSTHROUGH, 0);
    Put32(dm, DM_OFFSET_MODEL_ID, (uint32_t)model->slot[MI_MODEL_ID]);
    Put32(dm, DM_OFFSET_PRIVATE_SIZE, DM_PRIVATE_SIZE);
    Put32(dm, DM_OFFSET_DRIVER_VERSION, (uint32_t)model->slot[MI_PRIVATE_VERSION]);
    DmStampClassBases(dm);
}

// Wide profile text as 8-bit text of the system code page, zero-filled, at most 16 bytes
// (a 16-byte text keeps no terminator).
static void DmPutHeaderString(BYTE *field, const wchar_t *text)
{
    memset(field, 0, DM_HEADER_STRING_BYTES);
    if (!text || !text[0])
        return;
    char buffer[64];
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
    if (n <= 0) {
        // Longer than the buffer: convert a prefix.
        n = WideCharToMultiByte(CP_ACP, 0, text, DM_HEADER_STRING_BYTES, buffer, sizeof buffer,
                                nullptr, nullptr);
        if (n <= 0)
            return;
    } else {
        n--; // without the terminator
    }
    memcpy(field, buffer, n < DM_HEADER_STRING_BYTES ? n : DM_HEADER_STRING_BYTES);
}

// Header strings, written relative to the private part (offsets count from the device mode).
#define PRIV(offset) ((offset) - DM_PUBLIC_SIZE)
static void DmWriteHeaderStringsIn(BYTE *priv, const ModelInfo *model)
{
    DmPutHeaderString(priv + PRIV(DM_OFFSET_INI_NAME), (const wchar_t *)model->slot[MI_PRINTER_INI]);
    DmPutHeaderString(priv + PRIV(DM_OFFSET_VERSION1), (const wchar_t *)model->slot[MI_HEADER_STR1]);
    DmPutHeaderString(priv + PRIV(DM_OFFSET_VERSION2), (const wchar_t *)model->slot[MI_HEADER_STR2]);
    // Device modes made without a user interface carry no common block: an empty marker and
    // version 0.
    if (NOVX_WITH_UI) {
        memcpy(priv + PRIV(DM_OFFSET_NCOM_MARK), "NCOMMON", 8);
        priv[PRIV(DM_OFFSET_NCOM_VERSION)] = DM_NCOM_VERSION;
    } else {
        memset(priv + PRIV(DM_OFFSET_NCOM_MARK), 0, 8);
        priv[PRIV(DM_OFFSET_NCOM_VERSION)] = 0;
    }
    memset(priv + PRIV(DM_OFFSET_NCOM_MEMBER), 0, 32);
    memset(priv + PRIV(DM_OFFSET_NCOM_CAPS), 0, 32);
}

void DmWriteHeaderStrings(DriverContext *ctx)
{
    BYTE *priv = DmGetPrivatePart(ctx);
    if (priv)
        DmWriteHeaderStringsIn(priv, DmModel(ctx));
}

// Driver type 0 and 1 must match the device mode's ndmDriverType; any other type passes.
static int DmDriverTypeMatches(const BYTE *dm, uint32_t driverType)
{
    if (driverType == 0)
        return dm[DM_OFFSET_DRIVER_TYPE] == 0;
    if (driverType == 1)
        return dm[DM_OFFSET_DRIVER_TYPE] == 1;
    return 1;
}

int DmCheckHeaderWith(const void *devmode, const ModelInfo *model, DmHeaderCheck check)
{
    if (!devmode || !model)
        return 0;
    const BYTE *dm = (const BYTE *)devmode;
    if (Get32(dm, DM_OFFSET_MODEL_ID) != (uint32_t)model->slot[MI_MODEL_ID])
        return 0;
    if (dm[DM_OFFSET_MACHINE_ID] != (BYTE)model->slot[MI_MACHINE_ID])
        return 0;
    if (!DmDriverTypeMatches(dm, (uint32_t)model->slot[MI_DRIVER_TYPE]))
        return 0;
    if (check != DM_CHECK_OF_MODEL && Get32(dm, DM_OFFSET_PRIVATE_SIZE) != DM_PRIVATE_SIZE)
        return 0;
    if (check == DM_CHECK_CURRENT &&
        Get32(dm, DM_OFFSET_DRIVER_VERSION) != (uint32_t)model->slot[MI_PRIVATE_VERSION])
        return 0;
    return 1;
}

int DmIsHeaderCurrent(const void *devmode)
{
    return DmCheckHeaderWith(devmode, ItmGetTemplateContext()->model, DM_CHECK_CURRENT);
}

int DmIsHeaderOfModel(const void *devmode)
{
    return DmCheckHeaderWith(devmode, ItmGetTemplateContext()->model, DM_CHECK_OF_MODEL);
}

int DmIsHeaderAdoptable(const void *devmode)
{
    return DmCheckHeaderWith(devmode, ItmGetTemplateContext()->model, DM_CHECK_ADOPTABLE);
}

int DmIsPassThrough(const SettingsBlock *settings)
{
    if (!settings)
        return 0;
    return (Get32(settings, DM_OFFSET_PASSTHROUGH) & 1u) != 0;
}
