// Device-mode shapes and versions.
#include "dm_convert.h"
#include "dm.h"
#include "dm_defaults.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "rule.h"
#include "sys.h"
#include "sys_upper.h"
#include <string.h>

#define DM_SIZE_0320 188
#define DM_SIZE_0400 212
#define DM_SIZE_0401 220
// The driver version lies this far into the private part.
#define DM_PRIVATE_VERSION_OFFSET (DM_OFFSET_DRIVER_VERSION - DM_PUBLIC_SIZE)
// Printer-data write walk: every value, not only the changed ones, of the device items.
#define DM_WRITE_EVERY_DEVICE_ITEM 0x80000001u
// Key-table mode that fills the printer's INI keys the driver INI leaves empty.
#define DM_PRINTER_KEYS_FILL 2
#define DM_MIN_PUBLIC (offsetof(DEVMODEW, dmFields) + sizeof(DWORD))
// The bytes up to the end of dmDriverExtra: what a device mode's shape is read from.
#define DM_SHAPE_BYTES (offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD))

static uint16_t Size(const void *dm) { return ((const DEVMODEW *)dm)->dmSize; }
static uint16_t Extra(const void *dm) { return ((const DEVMODEW *)dm)->dmDriverExtra; }

uint16_t DmGetSpecVersion(const void *dm)
{
    if (!dm)
        return 0;
    switch (Size(dm)) {
    case DM_SIZE_0320: return 0x320;
    case DM_SIZE_0400: return 0x400;
    case DM_SIZE_0401: return 0x401;
    }
    return ((const DEVMODEW *)dm)->dmSpecVersion;
}

int DmHasPublicShape(const void *dm)
{
    if (!dm)
        return 0;
    uint16_t size = Size(dm);
    return size == DM_SIZE_0320 || size == DM_SIZE_0400 || size >= DM_SIZE_0401;
}

const DEVMODEW *DmUsableInput(const DEVMODEW *dm) { return DmHasPublicShape(dm) ? dm : nullptr; }

// The public shapes we copy from: the three known sizes, and a later, larger one only when it
// says it is a 0x320 device mode.
static int DmIsAcceptedSource(const void *source)
{
    if (!DmHasPublicShape(source))
        return 0;
    return Size(source) <= DM_SIZE_0401 || DmGetSpecVersion(source) == 0x320;
}

static void DmCopyPublic(const void *source, void *target, uint16_t *copied)
{
    DEVMODEW *t = (DEVMODEW *)target;
    WORD driverVersion = t->dmDriverVersion, size = t->dmSize, extra = t->dmDriverExtra;
    uint16_t n = Size(source) < size ? Size(source) : size;
    memmove(target, source, n);
    t->dmSize = size;
    t->dmDriverExtra = extra;
    t->dmDriverVersion = driverVersion;
    t->dmSpecVersion = DmGetSpecVersion(target);
    *copied = n;
}

static uint16_t DmCopyPrivate(const void *source, void *target)
{
    uint16_t n = Extra(source) < Extra(target) ? Extra(source) : Extra(target);
    memmove((BYTE *)target + Size(target), (const BYTE *)source + Size(source), n);
    // A whole private part carries the area bases; they sit at fixed places of the private
    // part, so for a shorter public part they move with it.
    if (n == DM_PRIVATE_SIZE) {
        BYTE *priv = (BYTE *)target + Size(target);
        const uint16_t bases[3] = {0, DM_DEVMODE_SIZE, DM_DEVMODE_SIZE + DM_CLASS2_AREA_SIZE};
        memcpy(priv + (DM_OFFSET_AREA1_BASE - DM_PUBLIC_SIZE), bases, sizeof bases);
    }
    return n;
}

int DmCopyInto(const void *source, void *target)
{
    if (!source || !target || !DmGetSpecVersion(source) || !DmGetSpecVersion(target))
        return -1;
    if (!DmIsAcceptedSource(source) || !DmHasPublicShape(target))
        return -1;
    uint16_t pub;
    DmCopyPublic(source, target, &pub);
    return pub + DmCopyPrivate(source, target);
}

int DmCopyIntoChecked(const void *source, void *target)
{
    if (!source || !target)
        return -1;
    if (DmGetSpecVersion(source) == 0x320)
        return DmCopyInto(source, target);
    if (!DmGetSpecVersion(source) || !DmGetSpecVersion(target) || !DmIsAcceptedSource(source) ||
        !DmHasPublicShape(target))
        return -1;
    uint16_t pub;
    DmCopyPublic(source, target, &pub);
    const DEVMODEW *s = (const DEVMODEW *)source;
    if (s->dmDriverExtra != DM_PRIVATE_SIZE ||
        s->dmDriverVersion != ((const DEVMODEW *)target)->dmDriverVersion)
        return -1;
    return pub + DmCopyPrivate(source, target);
}

int DmFitsBuffer(const void *dm, size_t bytes)
{
    if (!dm || bytes < DM_MIN_PUBLIC)
        return 0;
    return Size(dm) >= DM_MIN_PUBLIC && (size_t)Size(dm) + Extra(dm) <= bytes;
}

int DmCopyIntoSized(const void *source, size_t sourceBytes, void *target, size_t targetBytes)
{
    if (!DmFitsBuffer(source, sourceBytes) || !DmFitsBuffer(target, targetBytes))
        return -1;
    return DmCopyInto(source, target);
}

int DmCopyIntoCheckedSized(const void *source, size_t sourceBytes, void *target, size_t targetBytes)
{
    if (!DmFitsBuffer(source, sourceBytes) || !DmFitsBuffer(target, targetBytes))
        return -1;
    return DmCopyIntoChecked(source, target);
}

int DmCopyWithTemplate(const void *source, const void *templ, void *target)
{
    if (!target)
        return -1;
    if (!source)
        return 0;
    if (!templ) {
        memmove(target, source, (size_t)Size(source) + Extra(source));
        return 1;
    }
    const DEVMODEW *s = (const DEVMODEW *)source, *m = (const DEVMODEW *)templ;
    DEVMODEW *t = (DEVMODEW *)target;
    const DEVMODEW *bySize = m->dmSize < s->dmSize ? m : s;
    const DEVMODEW *byExtra = m->dmDriverExtra < s->dmDriverExtra ? m : s;
    t->dmSpecVersion = bySize->dmSpecVersion;
    t->dmSize = bySize->dmSize;
    t->dmDriverVersion = byExtra->dmDriverVersion;
    t->dmDriverExtra = byExtra->dmDriverExtra;
    // A refusal (-1) copied nothing.
    return DmCopyInto(source, target) > 0 ? 1 : 0;
}

int DmConvertForSpooler(const wchar_t *printer, const DEVMODEW *input, DEVMODEW *output,
                        DWORD *size, DWORD mode)
{
    (void)printer;
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    switch (mode) {
    case CDM_CONVERT: {
        if (!output) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // The output names its shape in its size words: a buffer too small to hold them, or
        // the shape they name, is answered with the size needed before anything else is read.
        DWORD needed = DM_DEVMODE_SIZE;
        if (*size >= DM_SHAPE_BYTES)
            needed = (DWORD)output->dmSize + output->dmDriverExtra;
        if (*size < DM_SHAPE_BYTES || *size < needed) {
            *size = needed;
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        if (DmCopyInto(input, output) > 0) {
            *size = needed;
            return 1;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    case CDM_CONVERT351: {
        DWORD needed = DM_SIZE_0320 + DM_PRIVATE_SIZE;
        if (!output || *size < needed) {
            *size = needed;
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        output->dmSpecVersion = 0x320;
        output->dmSize = DM_SIZE_0320;
        output->dmDriverVersion = 0x350;
        output->dmDriverExtra = DM_PRIVATE_SIZE;
        if (DmCopyInto(input, output) > 0) {
            *size = needed;
            return 1;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    case CDM_DRIVER_DEFAULT: {
        DWORD needed = DM_PUBLIC_SIZE + DM_PRIVATE_SIZE;
        if (!output || *size < needed) {
            *size = needed;
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        *size = needed;
        return 2;
    }
    }
    return 2;
}

// A newer major version has another layout: it is as foreign as an older one.
int DmCompareVersions(uint32_t stored, uint32_t current)
{
    uint32_t sMajor = stored / 100, cMajor = current / 100;
    if (sMajor <= 2 && cMajor <= 2)
        return 2;
    if (sMajor == cMajor)
        return stored % 100 < current % 100 ? 1 : 0;
    return 2;
}

uint32_t DmGetStoredVersion(const void *dm)
{
    if (!dm || Extra(dm) < DM_PRIVATE_VERSION_OFFSET + 4)
        return 0;
    uint32_t v;
    memcpy(&v, (const BYTE *)dm + Size(dm) + DM_PRIVATE_VERSION_OFFSET, 4);
    return v;
}

static uint32_t DmCurrentVersion(DriverContext *ctx)
{
    const ModelInfo *m = ctx && ctx->model ? ctx->model : ItmGetTemplateContext()->model;
    return (uint32_t)m->slot[MI_PRIVATE_VERSION];
}

int DmCheckVersion(const void *dm)
{
    if (!dm)
        return -1;
    if (Extra(dm) < DM_PRIVATE_VERSION_OFFSET + 4)
        return 2;
    return DmCompareVersions(DmGetStoredVersion(dm), DmCurrentVersion(nullptr));
}

int DmRunConvertSteps(uint32_t stored, uint32_t current, DriverContext *ctx)
{
    const ItemNameEntry *entry = ItmFindNameEntry("NPD_ConvertDevmode");
    if (!entry)
        return 0;
    uint64_t actions = 0;
    if (entry->itemId > 0) {
        ItemNode *n = RuleFindNodeForItem((uint32_t)entry->itemId, ctx);
        actions = n && n->rules ? n->rules->actions : 0;
    } else {
        RuleSet *rs = RuleFindExclusive(entry->keywordId, ctx);
        actions = rs ? rs->actions : 0;
    }
    if (!actions)
        return 0;
    for (uint32_t v = stored + 1; v <= current; v++) {
        ItmSetRaw(ctx, ITEM_wdmConvertVersion, v);
        RuleRunActionList(ctx, actions);
        // An action may move the version forward to end the steps early.
        if ((uint32_t)ItmGetRaw(ctx, ITEM_wdmConvertVersion) >= current)
            break;
    }
    return 1;
}

// Earlier builds of this driver stored the print methods hold and save as 4 and 5. 4 is no
// print method of the model any more: it is read as hold (8). 5 stays, for it is job merge in
// the device mode's own format and in everything stored since: an old save cannot be told
// from it.
#define DM_RETIRED_PRINT_HOLD 4u
#define DM_PRINT_HOLD 8u

uint32_t DmRenumberPrintMethod(uint32_t raw)
{
    return raw == DM_RETIRED_PRINT_HOLD ? DM_PRINT_HOLD : raw;
}

void DmRenumberRetiredValues(DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return;
    static const uint16_t kMethods[] = {ITEM_ndmPrnMethod, ITEM_ndmLockPrnMethod};
    for (uint16_t item : kMethods) {
        uint32_t raw = (uint32_t)ItmGetRaw(ctx, item);
        if (DmRenumberPrintMethod(raw) != raw)
            ItmSetRaw(ctx, item, DmRenumberPrintMethod(raw));
    }
}

int DmConvertVersion(void *dm, DriverContext *ctx)
{
    if (!ctx || !ctx->settings || DmCheckVersion(dm) != 1)
        return 0;
    uint32_t current = DmCurrentVersion(ctx);
    int ran = DmRunConvertSteps(DmGetStoredVersion(dm), current, ctx);
    BYTE *priv = DmGetPrivatePart(ctx);
    memcpy(priv + DM_PRIVATE_VERSION_OFFSET, &current, 4);
    return ran;
}

int DmRefreshAfterConvert(HANDLE printer, DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return 1;
    // A client's printer data belongs to the server: only a local queue's is written.
    if (!SysIsRemotePrinter(ctx))
        (void)SYS_UPCALL(stgWritePrinterDataItems, 1, printer, ctx, 2, DM_WRITE_EVERY_DEVICE_ITEM);
    // The printer's INI keys that a new version may have added.
    (void)SYS_UPCALL(instWritePrinterKeys, 0, ctx, DM_PRINTER_KEYS_FILL, NULL);
    // Each list is loaded and saved again in the current format; they restore the settings
    // they borrow.
    (void)SYS_UPCALL(pstResaveAllPresets, 0, ctx);
    (void)SYS_UPCALL(pstResaveAllQualitySets, 0, ctx);
    (void)SYS_UPCALL(pstResaveAllStamps, 0, ctx);
    SYS_UPCALL(pstResaveAllFreeSizes, (void)0, ctx);
    return 1;
}

int DmCheckSettings(DriverContext *ctx)
{
    SettingsBlock *current = DmGetCurrent(ctx);
    if (!current)
        return 1;
    const DEVMODEW *dm = (const DEVMODEW *)current;
    int sized = (uint32_t)dm->dmSize + dm->dmDriverExtra == DmGetDevmodeSize();
    if (sized && DmIsHeaderCurrent(dm))
        return 1;
    if (sized && DmIsHeaderOfModel(dm) && DmCheckVersion(dm) == 1) {
        DmConvertVersion(current, ctx);
        return 1;
    }
    DmSetDefaults(ctx);
    SYS_UPCALL(stgFreeFontTables, (void)0, ctx);
    (void)SYS_UPCALL(stgRefreshDeviceSettings, 1, ctx);
    return 0;
}
