// The decoration of resource strings with the current settings: a tray's user-given name, the
// dimensions of a user or custom paper size, the unit's name, the custom size's limits, a custom
// media's name, and the strings the feature modules rewrite. The custom-size limits are the
// custom-size module's, reached through the record of upper entry points: without it a user
// size shows its own dimensions and the limits read as 0.
#include "itm_format.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "res.h"
#include "sys.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include "unit.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

enum ItmDecorationKind {
    ITM_DECO_TRAY_NAME = 1,    // ":" and the tray's user-given name
    ITM_DECO_PAPER_SIZE = 2,   // dimensions and unit of a user or custom paper size
    ITM_DECO_UNIT_NAME = 3,    // the current unit's name
    ITM_DECO_MODULES = 4,      // handed to the feature modules
    ITM_DECO_SIZE_LIMITS = 5,  // the limits of the custom paper size
    ITM_DECO_MEDIA_NAME = 6    // a custom media's user-given name
};

// Rows of the decoration table, written as runs of consecutive string IDs; the argument
// (an item ID) advances with the string ID where the kind uses one.
struct ItmDecorationRun {
    uint32_t firstId, lastId;
    int16_t firstItem;
    uint32_t kind;
};
static const ItmDecorationRun kDecorations[] = {
    {29, 37, 1453, ITM_DECO_TRAY_NAME},        {813, 821, 1453, ITM_DECO_TRAY_NAME},
    {50017, 50025, 1453, ITM_DECO_TRAY_NAME},  {109, 118, 0, ITM_DECO_PAPER_SIZE},
    {752, 752, 0, ITM_DECO_PAPER_SIZE},        {13379, 13379, 0, ITM_DECO_PAPER_SIZE},
    {753, 753, 0, ITM_DECO_PAPER_SIZE},        {13383, 13383, 0, ITM_DECO_PAPER_SIZE},
    {153, 154, 0, ITM_DECO_UNIT_NAME},         {565, 580, 0, ITM_DECO_MODULES},
    {13273, 13276, 0, ITM_DECO_SIZE_LIMITS},   {13708, 13723, 1512, ITM_DECO_MEDIA_NAME},
    {0, 0, 0, 0},
};

#define ITM_DECO_METRIC_UNIT_STRING 153
#define ITM_DECO_INCH_UNIT_STRING 154
#define ITM_DECO_UNIT_NAME_CHARS 16
#define ITM_DECO_MEDIA_NAME_CHARS 257
#define ITM_DECO_FIRST_USER_SIZE 109
#define ITM_DECO_NUMBER_CHARS 32

// Appends within size characters (the terminator included); what does not fit is cut.
static void ItmDecoAppend(wchar_t *buffer, uint32_t size, const wchar_t *text)
{
    size_t n = wcslen(buffer);
    if (n + 1 >= size)
        return;
    wcsncpy(buffer + n, text, size - 1 - n);
    buffer[size - 1] = 0;
}

static void ItmDecoReplace(wchar_t *buffer, uint32_t size, const wchar_t *text)
{
    buffer[0] = 0;
    ItmDecoAppend(buffer, size, text);
}

// The item's text into a block of its own place size; null when it has none.
static wchar_t *ItmDecoItemText(DriverContext *ctx, uint16_t id)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (!rec)
        return NULL;
    uint32_t chars = ITM_SIZE(rec->storage) + 1;
    wchar_t *text = (wchar_t *)MemAllocZero((chars + 1) * sizeof(wchar_t));
    if (text && !ItmGetText(ctx, rec, text)) {
        MemFree(text);
        return NULL;
    }
    return text;
}

static void ItmDecoAppendUnitName(DriverContext *ctx, wchar_t *buffer, uint32_t size, int replace)
{
    wchar_t unit[ITM_DECO_UNIT_NAME_CHARS] = {};
    ResLoadString(ctx, UnitIsMetric(ctx) ? ITM_DECO_METRIC_UNIT_STRING : ITM_DECO_INCH_UNIT_STRING, unit,
                  ITM_DECO_UNIT_NAME_CHARS, 0);
    if (replace)
        ItmDecoReplace(buffer, size, unit);
    else
        ItmDecoAppend(buffer, size, unit);
}

// "(w x l" of two sizes in 1200-dpi dots, in the display unit, then the unit's name and ")";
// a decimal-comma language writes its commas inside the parentheses.
static void ItmDecoAppendDimensions(DriverContext *ctx, wchar_t *buffer, uint32_t size, int32_t width, int32_t length)
{
    int32_t w = UnitDotsToDisplay(ctx, 0, width), l = UnitDotsToDisplay(ctx, 0, length);
    wchar_t text[2 * ITM_DECO_NUMBER_CHARS + 8];
    if (UnitIsMetric(ctx))
        _snwprintf(text, sizeof text / sizeof text[0], L"(%ld.%01d x %ld.%01d", (long)(w / 10), (int)(w % 10),
                   (long)(l / 10), (int)(l % 10));
    else
        _snwprintf(text, sizeof text / sizeof text[0], L"(%ld.%02d x %ld.%02d", (long)(w / 100), (int)(w % 100),
                   (long)(l / 100), (int)(l % 100));
    text[sizeof text / sizeof text[0] - 1] = 0;
    ItmDecoAppend(buffer, size, text);
    ItmDecoAppendUnitName(ctx, buffer, size, 0);
    ItmDecoAppend(buffer, size, L")");
    if (UnitUsesDecimalComma(ctx))
        ResDecimalPointToComma(buffer);
}

// A user paper size: its user name (or, without one, the loaded default name) with its
// dimensions; the dimensions shown are held within the limits of the slot's tray and
// orientation (the slot itself keeps its values).
static void ItmDecorateUserSize(DriverContext *ctx, uint32_t slot, wchar_t *buffer, uint32_t size)
{
    if (!ctx->work || slot >= CTX_FREE_SIZE_SLOTS)
        return;
    const UserPaperSlot *s = &ctx->work->freeSizes[slot];
    int32_t width = s->width, length = s->length;
    int32_t mx = 0, mn = 0;
    if (SYS_UPCALL(ucfFreeSizeLookupLimits, 0, ctx, s->tray, s->orientation, &mx, &mn, 0))
        width = width > mx ? mx : width < mn ? mn : width;
    if (SYS_UPCALL(ucfFreeSizeLookupLimits, 0, ctx, s->tray, s->orientation, &mx, &mn, 1))
        length = length > mx ? mx : length < mn ? mn : length;
    char name[CTX_FREE_SIZE_NAME + 1] = {};
    memcpy(name, s->userName, CTX_FREE_SIZE_NAME);
    wchar_t wide[CTX_FREE_SIZE_NAME + 1] = {};
    ResAnsiToWide(wide, name, CTX_FREE_SIZE_NAME + 1);
    // A slot never given a name keeps the loaded default name rather than showing none.
    if (wide[0])
        ItmDecoReplace(buffer, size, wide);
    ItmDecoAppendDimensions(ctx, buffer, size, width, length);
}

// The custom size (items 340, 341) or the second custom size (344, 345) behind the loaded text.
static void ItmDecorateCustomSize(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size)
{
    int second = id == 753 || id == 13383;
    uint16_t width = second ? ITEM_ndmPrintFreeSizeWidth : ITEM_ndmPaperFreeSizeWidth;
    uint16_t length = second ? ITEM_ndmPrintFreeSizeLength : ITEM_ndmPaperFreeSizeLength;
    ItmDecoAppendDimensions(ctx, buffer, size, (int32_t)ItmGetValue(ctx, width, NULL),
                        (int32_t)ItmGetValue(ctx, length, NULL));
}

// One limit in display units as text: one decimal in millimetres (".0" dropped), two in inches.
static void ItmDecoFormatLimit(DriverContext *ctx, int32_t dots, wchar_t *text)
{
    int32_t v = UnitDotsToDisplay(ctx, 0, dots);
    int metric = UnitIsMetric(ctx);
    if (metric)
        _snwprintf(text, ITM_DECO_NUMBER_CHARS, L"%ld.%01d", (long)(v / 10), (int)(v % 10));
    else
        _snwprintf(text, ITM_DECO_NUMBER_CHARS, L"%ld.%02d", (long)(v / 100), (int)(v % 100));
    text[ITM_DECO_NUMBER_CHARS - 1] = 0;
    if (UnitUsesDecimalComma(ctx))
        ResDecimalPointToComma(text);
    size_t n = wcslen(text);
    if (metric && n >= 2 && text[n - 1] == L'0')
        text[n - 2] = 0;
}

// The limits of the custom paper size: the loaded text is a format whose two placeholders
// ("%s") take the minimum and then the maximum. The placeholders are replaced here, never
// handed to a printf, so a resource text cannot steer the formatting.
static void ItmDecorateSizeLimits(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size)
{
    wchar_t *format = (wchar_t *)MemAllocZero((size + 1) * sizeof(wchar_t));
    if (!format)
        return;
    wcsncpy(format, buffer, size);
    uint16_t trayItem = 0, orientItem = 0;
    wchar_t limits[2][ITM_DECO_NUMBER_CHARS];
    if (!SYS_UPCALL(ucfFreeSizePageItems, 0, ctx, ctx->currentPageId, &trayItem, &orientItem)) {
        wcscpy(limits[0], UnitIsMetric(ctx) ? L"0" : L"0.00");
        wcscpy(limits[1], limits[0]);
    } else {
        int32_t mx = 0, mn = 0;
        int length = id == 13273 || id == 13274;
        if (!SYS_UPCALL(ucfFreeSizeLookupLimits, 0, ctx, (int16_t)ItmGetRaw(ctx, trayItem),
                        (int16_t)ItmGetRaw(ctx, orientItem), &mx, &mn, length))
            mx = mn = 0;
        ItmDecoFormatLimit(ctx, mn, limits[0]);
        ItmDecoFormatLimit(ctx, mx, limits[1]);
    }
    buffer[0] = 0;
    int filled = 0;
    for (const wchar_t *p = format; *p;) {
        if (p[0] == L'%' && p[1] == L's' && filled < 2) {
            ItmDecoAppend(buffer, size, limits[filled++]);
            p += 2;
            continue;
        }
        wchar_t one[2] = {*p++, 0};
        ItmDecoAppend(buffer, size, one);
    }
    MemFree(format);
}

// A custom media's user-given name replaces the string (only with the feature on). The engine
// build passes it through the system code page and cuts it to the buffer without splitting a
// two-byte character.
static void ItmDecorateMediaName(DriverContext *ctx, uint16_t item, wchar_t *buffer, uint32_t size, int narrow)
{
    if (!SysIsModuleFeatureEnabled(ctx, 5, 0) || !SysFeatureEnabled(12) || !SysTestModelFlags(ctx, 1))
        return;
    wchar_t *text = ItmDecoItemText(ctx, item);
    if (text && text[0]) {
        text[ITM_DECO_MEDIA_NAME_CHARS - 1 < wcslen(text) ? ITM_DECO_MEDIA_NAME_CHARS - 1 : wcslen(text)] = 0;
        if (narrow) {
            char bytes[ITM_DECO_MEDIA_NAME_CHARS + 1] = {};
            WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, ITM_DECO_MEDIA_NAME_CHARS, NULL, NULL);
            size_t n = strlen(bytes);
            if (n >= size)
                bytes[ResCutDbcsText(bytes, n, size - 1)] = 0;
            ResAnsiToWide(text, bytes, ITM_DECO_MEDIA_NAME_CHARS);
        }
        ItmDecoReplace(buffer, size, text);
    }
    MemFree(text);
}

static void ItmDecorate(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size, int narrowMedia)
{
    if (!ctx || !buffer || !size)
        return;
    buffer[size - 1] = 0;
    const ItmDecorationRun *run = kDecorations;
    while (run->firstId && !(id >= run->firstId && id <= run->lastId))
        run++;
    if (!run->firstId)
        return;
    uint16_t item = (uint16_t)(run->firstItem + (id - run->firstId));
    switch (run->kind) {
    case ITM_DECO_TRAY_NAME: {
        wchar_t *text = ItmDecoItemText(ctx, item);
        ItmDecoAppend(buffer, size, L":");
        if (text)
            ItmDecoAppend(buffer, size, text);
        MemFree(text);
        break;
    }
    case ITM_DECO_PAPER_SIZE:
        if (id >= ITM_DECO_FIRST_USER_SIZE && id < ITM_DECO_FIRST_USER_SIZE + 10)
            ItmDecorateUserSize(ctx, id - ITM_DECO_FIRST_USER_SIZE, buffer, size);
        else
            ItmDecorateCustomSize(ctx, id, buffer, size);
        break;
    case ITM_DECO_UNIT_NAME:
        ItmDecoAppendUnitName(ctx, buffer, size, 1);
        break;
    case ITM_DECO_MODULES: {
        ResDecorateEvent event = {id, buffer, size};
        HookBroadcastEvent(ctx, HOOK_EVENT_DECORATE_STRING, &event);
        buffer[size - 1] = 0;
        break;
    }
    case ITM_DECO_SIZE_LIMITS:
        ItmDecorateSizeLimits(ctx, id, buffer, size);
        break;
    case ITM_DECO_MEDIA_NAME:
        ItmDecorateMediaName(ctx, item, buffer, size, narrowMedia);
        break;
    default:
        break;
    }
}

void ItmDecorateString(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size)
{
    ItmDecorate(ctx, id, buffer, size, 0);
}

void ItmDecorateStringWithValue(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size)
{
    ItmDecorate(ctx, id, buffer, size, 1);
}
