// DrvDeviceCapabilities: the DC_ queries. Simple answers come from the model profile and the
// printer's data; list answers open a device-capabilities context with the caller's device
// mode merged in.
#include "cap_query.h"
#include "ctx.h"
#include "dm.h"
#include "dm_merge.h"
#include "inst.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "mem.h"
#include "path.h"
#include "perm.h"
#include "reg.h"
#include "sys.h"
#include "mdl.h"
#include "unit.h"
#include <string.h>
#include <wchar.h>

// Answers capability queries by routing each DC_ code to one of three sources: constants and the
// compiled model's profile slots, the printer's stored data and device mode, or a temporary driver
// context. CapDeviceCapabilities is the entry; it opens the printer by name when it has no handle
// and brackets the work with SysCallEnter and SysCallLeave. Context answers go on to
// CapQueryWithContext, which checks the set-up, merges the caller's device mode and then calls a
// list worker. Several printer answers also depend on administrator lock bytes. CAP_FAIL is the
// answer for an unknown code or a failed step, while zero is an ordinary answer.
#define CAP_FAIL ((LONG)-1)

static intptr_t CapProfile(int slot)
{
    // A slot value is read as a plain number; without a template or model it is 0, so callers
    // can't tell a missing profile from a stored zero.
    const ContextTemplate *t = ItmGetTemplateContext();
    return t && t->model ? t->model->slot[slot] : 0;
}

// The printer info and the context are both owned here. The info is freed on each path that
// obtained it, and an opened context is released before the answer goes back.
LONG CapQueryWithContext(HANDLE printer, WORD capability, PVOID output, PDEVMODEW devmode)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    if (!info)
        return CAP_FAIL;
    // A printer renamed since its settings were stored goes on without the set-up check.
    if (!InstPrinterNameChanged(printer, info) && InstCheckPrinterSetup(printer, 0, info) != 1) {
        MemFree(info);
        return CAP_FAIL;
    }
    // The context is opened on the same printer info that the set-up check used, so the printer
    // isn't queried a second time here.
    DriverContext *ctx = CtxOpenWithInfo(printer, printer, CTX_KIND_DEVCAPS, info);
    if (!ctx) {
        MemFree(info);
        return CAP_FAIL;
    }
    LONG answer = CAP_FAIL;
    int merged = 1;
    // These two codes don't read the caller's settings, so they skip the merge and a device mode
    // that fails to merge can't fail them. For the other codes the merge must come first, because
    // DC_FIELDS reads ctx->settings directly and the list workers rely on the merged values.
    if (capability != DC_TRUETYPE && capability != DC_DATATYPE_PRODUCED)
        merged = DmMerge(ctx, devmode, DM_MERGE_DEVCAPS | DM_MERGE_IN_BUFFER) == 1;
    if (merged) {
        switch (capability) {
        case DC_FIELDS: answer = (LONG)((DEVMODEW *)ctx->settings)->dmFields; break;
        case DC_PAPERS: answer = CapGetPapers(ctx, (WORD *)output, ITEM_dmPaperSize); break;
        case DC_PAPERSIZE: answer = CapGetPaperSizes(ctx, (POINT *)output, ITEM_dmPaperSize); break;
        case DC_BINS: answer = CapGetBins(ctx, (WORD *)output); break;
        case DC_BINNAMES: answer = CapGetBinNames(ctx, (wchar_t *)output, CAP_BIN_NAME_CHARS); break;
        case DC_ENUMRESOLUTIONS: answer = CapGetResolutions(ctx, (LONG *)output); break;
        case DC_TRUETYPE: answer = CapGetTrueType(ctx); break;
        case DC_PAPERNAMES: answer = CapGetPaperNames(ctx, (wchar_t *)output, ITEM_dmPaperSize); break;
        case DC_COLLATE: answer = CapGetCollate(ctx); break;
        case DC_MEDIAREADY: answer = CapGetMediaReady(ctx, (wchar_t *)output); break;
        case DC_STAPLE: answer = CapGetStaple(ctx); break;
        default: break; // DC_BINADJUST, DC_EMF_COMPLIANT, DC_DATATYPE_PRODUCED
        }
    }
    MemFree(info);
    CtxReleaseAs(ctx, CTX_RELEASE_DEVCAPS);
    return answer;
}

DWORD CapDeviceCapabilities(HANDLE printer, PWSTR device, WORD capability, PVOID output,
                            PDEVMODEW devmode)
{
    // Some spoolers hand over only the device name: the printer is opened by it for the call.
    HANDLE opened = NULL;
    // Only a handle opened here is closed at the end; one passed in stays the caller's. When
    // opening fails, the switch still runs with a null printer, so answers that need only the
    // model profile still come out.
    if (!printer && device) {
        PRINTER_DEFAULTSW access = {NULL, NULL, PRINTER_READ};
        if (OpenPrinterW(device, &opened, &access))
            printer = opened;
    }
    SysCallScope scope;
    // No case returns directly, so the scope entered here is left on each path; a new case must
    // keep to that.
    SysCallEnter(&scope, printer);
    LONG answer = CAP_FAIL;
    switch (capability) {
    case DC_FIELDS: case DC_PAPERS: case DC_PAPERSIZE: case DC_BINS: case DC_BINNAMES:
    case DC_ENUMRESOLUTIONS: case DC_TRUETYPE: case DC_PAPERNAMES: case DC_BINADJUST:
    case DC_EMF_COMPLIANT: case DC_DATATYPE_PRODUCED: case DC_COLLATE: case DC_MEDIAREADY:
    case DC_STAPLE:
        answer = CapQueryWithContext(printer, capability, output, devmode);
        break;
    case DC_MINEXTENT: case DC_MAXEXTENT:
        answer = CapGetExtent(NULL, (POINTS *)output, capability);
        break;
    case DC_DUPLEX: answer = CapGetDuplex(printer); break;
    case DC_SIZE: answer = (LONG)DmGetPublicSize(); break;
    case DC_EXTRA: answer = (LONG)(DmGetDevmodeSize() - DmGetPublicSize()); break;
    case DC_VERSION: answer = (LONG)CapProfile(MI_SPEC_VERSION); break;
    case DC_DRIVER: answer = (LONG)CapProfile(MI_DRIVER_VERSION); break;
    case DC_FILEDEPENDENCIES: answer = 0; break;
    case DC_ORIENTATION: answer = CapGetOrientation(NULL); break;
    case DC_COPIES: answer = (LONG)CapProfile(MI_MAX_COPIES); break;
    case DC_PERSONALITY: answer = CapGetPersonality((wchar_t *)output); break;
    case DC_PRINTRATE: case DC_PRINTRATEPPM: answer = CapGetPagesPerMinute(printer); break;
    case DC_PRINTRATEUNIT: answer = PRINTRATEUNIT_PPM; break;
    case DC_COLORDEVICE: answer = CapQueryPrinterDevmode(printer, capability); break;
    case DC_NUP:
        // The lock byte is read here and passed in, which leaves CapGetNup to decide only what the
        // bits mean.
        answer = CapGetNup(printer, CapReadLockByte(printer, ITEM_ndmLock000InfoBitDefault),
                           (DWORD *)output);
        break;
    default: break; // DC_MANUFACTURER, DC_MODEL, DC_PRINTERMEM, media types and the rest
    }
    SysCallLeave(&scope);
    if (opened)
        ClosePrinter(opened);
    return (DWORD)answer;
}

// ---- answers without a context ------------------------------------------------------------

LONG CapGetOrientation(DriverContext *) { return (LONG)CapProfile(MI_LANDSCAPE); }

// A bit number outside 0 to 7 gives 0 instead of being shifted. For byte 0x28, n = 3 gives 1 and n
// = 4 gives 0.
int CapTestBit(uint8_t byte, int n) { return n >= 0 && n < 8 ? (byte >> n) & 1 : 0; }

// A lock byte of the administrator locks in printer data; 0 (nothing locked) when unreadable.
uint8_t CapReadLockByte(HANDLE printer, uint16_t item)
{
    BYTE lock = 0;
    return PermReadLockBits(printer, &lock, item) ? lock : 0;
}

// Optional feature 2 (setting locks) is on in this build.
static int CapLocksEnabled(void) { return 1; }

LONG CapGetPersonality(wchar_t *output)
{
    // A null output only asks for the count, which is 1. Otherwise the full 32-character entry is
    // cleared first, so nothing from the caller's buffer remains behind the text.
    if (output) {
        wmemset(output, 0, CAP_PERSONALITY_CHARS);
        wcscpy(output, L"NOVX");
    }
    return 1;
}

// The result packs the length into the high word and the width into the low word, the same pair
// that goes to output. A width of 2100 and a length of 2970 tenths of a millimetre give
// 0x0B9A0834. The casts to uint16_t keep a width with its top bit set from spilling into the
// length.
uint32_t CapGetExtentRaw(DriverContext *, POINTS *output, WORD capability)
{
    int min = capability == DC_MINEXTENT;
    uint32_t w = (uint32_t)CapProfile(min ? MI_MIN_WIDTH : MI_MAX_WIDTH);
    uint32_t l = (uint32_t)CapProfile(min ? MI_MIN_LENGTH : MI_MAX_LENGTH);
    int32_t width = (int32_t)UnitFromDots(UNIT_10TH_MM, w, 1200);
    int32_t length = (int32_t)UnitFromDots(UNIT_10TH_MM, l, 1200);
    if (output) {
        output->x = (SHORT)width;
        output->y = (SHORT)length;
    }
    return ((uint32_t)(uint16_t)length << 16) | (uint16_t)width;
}

LONG CapGetExtent(DriverContext *ctx, POINTS *output, WORD capability)
{
    return (LONG)CapGetExtentRaw(ctx, output, capability);
}

// Finds the name under which an item is kept in printer data by a linear search of the template's
// records; NULL when there is no template or no record with that id.
static const wchar_t *CapPrinterDataName(uint16_t item)
{
    const ContextTemplate *t = ItmGetTemplateContext();
    for (uint16_t i = 0; t && t->items && i < t->items->count; i++)
        if (t->items->records[i].id == item)
            return t->items->records[i].keyName;
    return NULL;
}

// A non-zero duplex option answers 1 at once. With the option at 0, lock bit 0x20 alone still
// gives 1, and without it the answer is 0. An unknown name or unreadable data gives -1, not 0.
LONG CapGetDuplex(HANDLE printer)
{
    const wchar_t *name = CapPrinterDataName(ITEM_ndmSourceOptionTypeDuplex);
    uint32_t value = 0;
    if (!name || !RegGetPrinterData(printer, &value, sizeof value, name))
        return CAP_FAIL;
    if (value)
        return 1;
    uint8_t lock = CapReadLockByte(printer, ITEM_ndmLock000InfoBitDefault);
    return CapLocksEnabled() && (lock & 0x20) ? 1 : 0;
}

// The driver's name selects the section of its INI file. A missing name, file path or PPM entry
// all end as 0.
LONG CapGetPagesPerMinute(HANDLE printer)
{
    wchar_t driver[CTX_PATH_CHARS] = {};
    wchar_t ini[CTX_PATH_CHARS] = {};
    if (!MdlGetDriverNameOf(printer, driver, CTX_PATH_CHARS) || !PathGetDriverIniOf(printer, ini))
        return 0;
    return IniReadInt(driver, L"PPM", 0, ini);
}

int CapCopyPrinterDevmode(HANDLE printer, void *buffer)
{
    DWORD size = DmGetDevmodeSize();
    memset(buffer, 0, size);
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    if (!info)
        return 0;
    int ok = 0;
    if (info->pDevMode) {
        // The stored mode may come from a different size of structure, so the smaller of both
        // sizes is copied. With 1000 bytes stored and a 1500-byte buffer, the last 500 bytes stay
        // zero from the memset.
        DWORD stored = (DWORD)info->pDevMode->dmSize + info->pDevMode->dmDriverExtra;
        memcpy(buffer, info->pDevMode, stored < size ? stored : size);
        ok = 1;
    }
    MemFree(info);
    return ok;
}

// Bit 0 of the machine type is required for colour. Lock bit 0 takes colour away only together
// with a stored monochrome setting; a locked printer stored as colour still answers 1.
int CapIsColorDevice(uint8_t lockByte, const DEVMODEW *dm)
{
    if (!(DmGetMachineTypeBits(dm) & 1))
        return 0;
    if (CapLocksEnabled() && (lockByte & 1) && dm->dmColor == DMCOLOR_MONOCHROME)
        return 0;
    return 1;
}

// Judges colour by the printer's stored default, not by a caller's device mode. The answer is -1
// when memory runs out or no default is stored.
LONG CapQueryPrinterDevmode(HANDLE printer, WORD)
{
    void *dm = MemAllocZero(DmGetDevmodeSize());
    if (!dm)
        return CAP_FAIL;
    LONG answer = CAP_FAIL;
    if (CapCopyPrinterDevmode(printer, dm))
        answer = CapIsColorDevice(CapReadLockByte(printer, ITEM_ndmLock001InfoBitColor),
                                  (const DEVMODEW *)dm);
    MemFree(dm);
    return answer;
}

LONG CapGetNup(HANDLE printer, uint8_t lockByte, DWORD *output)
{
    uint32_t rows = 0;
    const NupRow *table = ItmGetNupTable(&rows);
    // The lock counts only with 0x08 set and 0x10 clear: 0x08 locks, 0x18 does not.
    int locked = CapLocksEnabled() && (lockByte & 0x08) && !(lockByte & 0x10);
    if (!locked) {
        for (uint32_t i = 0; output && i < rows; i++)
            output[i] = table[i].pagesPerSheet;
        return (LONG)rows;
    }
    // Locked: the single page and the locked N-up kind. The answer is the number of values
    // written, so a caller sizing its buffer by it never reads past what was filled.
    void *dm = MemAllocZero(DmGetDevmodeSize());
    if (!dm)
        return 0;
    LONG count = 0;
    if (CapCopyPrinterDevmode(printer, dm)) {
        uint32_t kind = DmGetNupKind(dm);
        // Rows are counted with or without an output, so a sizing call and a filling call agree
        // while the stored mode is unchanged. For kinds 0, 1 and 2 with kind 2 stored, two values
        // result; with no stored mode the count is 0.
        for (uint32_t i = 0; i < rows; i++)
            if (table[i].kind == 0 || table[i].kind == kind) {
                if (output)
                    output[count] = table[i].pagesPerSheet;
                count++;
            }
    }
    MemFree(dm);
    return count;
}
