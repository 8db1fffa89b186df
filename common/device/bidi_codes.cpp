// Device codes into item numbers and values, tray attributes, the default-tray picks and the
// default trays applied to the job settings.
#include "bidi.h"
#include "ctx_types.h"
#include "hook.h"
#include "ini.h"
#include "inst.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "path.h"
#include <stdio.h>

// Tray codes in order of preference when several trays are named as a default.
static const uint32_t kTrayPriority[] = {3, 4, 5, 6, 7, 8, 9, 11, 2, 1, 10, 12, 51, 52, 53, 54, 60, 61, 101};
// The device code of the tray taken when none is named.
#define BIDI_FIRST_TRAY_CODE 3u

// The list ends at the first row with value 0, so 0 can only mean "not found", also for a null
// list. With duplicate codes the first row wins.
uint16_t BidiLookupCode(uint32_t code, const DeviceCodeRow *list)
{
    for (const DeviceCodeRow *row = list; row && row->value != 0; row++)
        if (row->code == code)
            return row->value;
    return 0;
}

// The model's own list, or the default list when the model's is empty.
static uint16_t BidiLookupTray(uint32_t code, const DeviceCodeRow *model, const DeviceCodeRow *fallback)
{
    // The first row decides for the whole list: a code missing from a filled model list gives 0
    // and is not looked up in the default list.
    return BidiLookupCode(code, model && model->value ? model : fallback);
}

uint16_t BidiInstalledItemOfCode(uint32_t code)
{
    return BidiLookupTray(code, ItmGetModelDeviceCodeList1(), ItmGetDeviceCodeList1());
}
uint16_t BidiOrientItemOfCode(uint32_t code)
{
    return BidiLookupTray(code, ItmGetModelDeviceCodeList2(), ItmGetDeviceCodeList2());
}
uint16_t BidiPaperItemOfCode(uint32_t code)
{
    return BidiLookupTray(code, ItmGetModelDeviceCodeList3(), ItmGetDeviceCodeList3());
}
uint16_t BidiMediaItemOfCode(uint32_t code)
{
    return BidiLookupTray(code, ItmGetModelDeviceCodeList4(), ItmGetDeviceCodeList4());
}
uint16_t BidiLockItemOfCode(uint32_t code)
{
    return BidiLookupTray(code, ItmGetModelDeviceCodeList5(), ItmGetDeviceCodeList5());
}
// Unlike the item numbers from the lookups above, this result is stored as the value of the
// default-tray items.
uint16_t BidiTrayItemOfCode(uint32_t code)
{
    return BidiLookupTray(code, ItmGetModelDeviceCodeList6(), ItmGetDeviceCodeList6());
}

uint16_t BidiOptionItemOfCode(uint32_t code, DriverContext *ctx)
{
    // Without a context or model the lookup uses the list for machine 0.
    uint32_t machine = ctx && ctx->model ? (uint32_t)ctx->model->slot[MI_MACHINE_ID] : 0;
    return BidiLookupCode(code, ItmGetMachineDeviceCodeList(machine));
}

// "None" in the paper and media lists.
static uint16_t BidiNoneToZero(uint16_t value)
{
    return value == 2048 || value == 2049 ? 0 : value;
}

// The list searched first decides the orientation, 0 for a match there and 1 otherwise. A code in
// neither list returns 0 with orientation 1, so callers must test the paper before trusting the
// orientation.
uint16_t BidiPaperOfCode(uint32_t code, uint32_t *orientation)
{
    const DeviceCodeRow *upright = ItmGetDeviceCodeList7();
    for (const DeviceCodeRow *row = upright; row->value != 0; row++) {
        if (row->code == code) {
            *orientation = 0;
            return BidiNoneToZero(row->value);
        }
    }
    *orientation = 1;
    return BidiNoneToZero(BidiLookupCode(code, ItmGetDeviceCodeList8()));
}

// An unknown code and "none" both come back as 0; callers cannot tell them apart.
uint16_t BidiMediaOfCode(uint32_t code)
{
    return BidiNoneToZero(BidiLookupCode(code, ItmGetDeviceCodeList9()));
}

// Each test looks at its own bit, so one tray can have several roles: 0x205 is locked and the
// default for cover and reverse cover, but not for slip sheets.
int BidiIsTrayLocked(uint32_t attributes) { return (attributes & 0x1) != 0; }
int BidiIsCoverDefault(uint32_t attributes) { return (attributes & 0x4) != 0; }
int BidiIsSlipSheetDefault(uint32_t attributes) { return (attributes & 0x8) != 0; }
int BidiIsReverseCoverDefault(uint32_t attributes) { return (attributes & 0x200) != 0; }

uint16_t BidiAskChapterTray(uint32_t attributes, uint32_t kind, DriverContext *ctx)
{
    // The answer starts at 0, which is the result when no handler changes it. Only its low 16 bits
    // are returned.
    BidiTrayFlagEvent e = {attributes, kind, 0};
    HookBroadcastEvent(ctx, BIDI_EVENT_TRAY_FLAG, &e);
    return (uint16_t)e.answer;
}

void BidiSendChapterTraySet(uint32_t attributes, uint32_t trayValue, uint8_t *functionBits, DriverContext *ctx)
{
    // The event carries the pointer itself, so a handler can change the caller's function bits.
    BidiChapterTraySetEvent e = {attributes, trayValue, functionBits};
    HookBroadcastEvent(ctx, BIDI_EVENT_CHAPTER_TRAY_SET, &e);
}

void BidiSendChapterTrayReset(DriverContext *ctx)
{
    HookBroadcastEvent(ctx, BIDI_EVENT_CHAPTER_TRAY_RESET, nullptr);
}

// The order of the priority table decides, not that of the candidates: {1, 5, 0, 4} gives 4. Zeros
// are empty slots, and a code missing from the table is never picked.
uint32_t BidiPickByPriority(const uint32_t *candidates, uint32_t count)
{
    if (!candidates)
        return 0;
    for (uint32_t code : kTrayPriority)
        for (uint32_t i = 0; i < count; i++)
            if (candidates[i] != 0 && candidates[i] == code)
                return code;
    return 0;
}

static void BidiPickInto(uint16_t item, const uint32_t *candidates, uint32_t count, DriverContext *ctx)
{
    uint32_t code = BidiPickByPriority(candidates, count);
    // The item is written even when no tray was named; it then gets the tray of code 3.
    ItmSetRaw(ctx, item, BidiTrayItemOfCode(code ? code : BIDI_FIRST_TRAY_CODE));
}

void BidiPickCoverTray(const uint32_t *candidates, uint32_t count, DriverContext *ctx)
{
    BidiPickInto(ITEM_ndmCoverDefTray, candidates, count, ctx);
}
void BidiPickSlipSheetTray(const uint32_t *candidates, uint32_t count, DriverContext *ctx)
{
    BidiPickInto(ITEM_ndmMPDefTray, candidates, count, ctx);
}
void BidiPickReverseCoverTray(const uint32_t *candidates, uint32_t count, DriverContext *ctx)
{
    BidiPickInto(ITEM_ndmReverseCoverDefTray, candidates, count, ctx);
}

void BidiApplyFinisherVariant(uint32_t lastListedCode, DriverContext *ctx)
{
    ItmSetFinisherRegionVariant(lastListedCode, ctx);
}

void BidiSetUnlessExFlag(uint16_t item, uint32_t value, DriverContext *ctx)
{
    if (!BidiIsExFlagSet(ctx))
        ItmSetRaw(ctx, item, value);
}

void BidiApplyTrayDefaults(DriverContext *ctx)
{
    // A set ex flag or a batch installation keeps the job's trays as they are, and the chapter
    // tray is then not written to the ini file either.
    if (BidiIsExFlagSet(ctx) || InstHasBatchInstNst(ctx))
        return;
    uint32_t cover = (uint32_t)ItmGetRaw(ctx, ITEM_ndmCoverDefTray);
    // One device default serves both the front and the back cover.
    BidiSetUnlessExFlag(ITEM_ndmCoverInputTray, cover, ctx);
    BidiSetUnlessExFlag(ITEM_ndmBackCoverInputTray, cover, ctx);
    BidiSetUnlessExFlag(ITEM_ndmMPInputTray, (uint32_t)ItmGetRaw(ctx, ITEM_ndmMPDefTray), ctx);
    BidiSetUnlessExFlag(ITEM_ndmReverseCoverInputTray, (uint32_t)ItmGetRaw(ctx, ITEM_ndmReverseCoverDefTray), ctx);
    uint32_t chapter = (uint32_t)ItmGetRaw(ctx, ITEM_ndmChapterDefTray1);
    ItmSetRaw(ctx, ITEM_wdmChapterTray, chapter);
    if (const wchar_t *name = ItmGetName(ctx, ITEM_wdmChapterTray)) {
        wchar_t text[16];
        // The value is written as a signed 16-bit number, so a raw 0xFFFF becomes "-1"; the
        // longest text, "-32768", fits the buffer.
        swprintf(text, 16, L"%d", (int)(int16_t)ItmGetRaw(ctx, ITEM_wdmChapterTray));
        IniWriteString(IniGetPrinterSection(ctx), name, text, PathGetPrinterIni(ctx));
    }
}
