// Strings of the language resource DLL, and their decoration with the current settings.
#include "res.h"
#include "ctx.h"
#include "hook.h"
#include "itm_access.h"
#include "mem.h"
#include "ucf_modules.h"
#include "sys.h"
#include "unit.h"
#include <wchar.h>

enum ResDecorationKind {
    RES_DECO_TRAY_NAME = 1,    // ":" and the tray's user-given name
    RES_DECO_PAPER_SIZE = 2,   // dimensions and unit of a user or custom paper size
    RES_DECO_UNIT_NAME = 3,    // the current unit's name
    RES_DECO_MODULES = 4,      // handed to the feature modules
    RES_DECO_SIZE_LIMITS = 5,  // the limits of the custom paper size
    RES_DECO_MEDIA_NAME = 6    // a custom media's user-given name
};

// Rows of the decoration table, written as runs of consecutive string IDs; the argument
// (an item ID) advances with the string ID where the kind uses one.
struct StringDecorationRun {
    uint32_t firstId, lastId;
    int16_t firstItem;
    uint32_t kind;
};
static const StringDecorationRun kDecorations[] = {
    {29, 37, 1453, RES_DECO_TRAY_NAME},        {813, 821, 1453, RES_DECO_TRAY_NAME},
    {50017, 50025, 1453, RES_DECO_TRAY_NAME},  {109, 118, 0, RES_DECO_PAPER_SIZE},
    {752, 752, 0, RES_DECO_PAPER_SIZE},        {13379, 13379, 0, RES_DECO_PAPER_SIZE},
    {753, 753, 0, RES_DECO_PAPER_SIZE},        {13383, 13383, 0, RES_DECO_PAPER_SIZE},
    {153, 154, 0, RES_DECO_UNIT_NAME},         {565, 580, 0, RES_DECO_MODULES},
    {13273, 13276, 0, RES_DECO_SIZE_LIMITS},   {13708, 13723, 1512, RES_DECO_MEDIA_NAME},
    {0, 0, 0, 0},
};

#define RES_STRING_METRIC_UNIT 153
#define RES_STRING_INCH_UNIT 154
#define RES_UNIT_NAME_CHARS 16
#define RES_MEDIA_NAME_CHARS 257

void ResLoadString(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size, int decorate)
{
    if (!buffer || !size)
        return;
    // The DLL's path is built in the scratch text, which may be this buffer: empty it after.
    HMODULE dll = ResLoadLanguageDll(ctx);
    buffer[0] = 0;
    if (!dll)
        return;
    if (LoadStringW(dll, id, buffer, (int)size) <= 0)
        buffer[0] = 0;
    if (decorate)
        ResDecorateString(ctx, id, buffer, size);
}

// Appends within size characters (the terminator included); what does not fit is cut.
static void ResAppend(wchar_t *buffer, uint32_t size, const wchar_t *text)
{
    size_t n = wcslen(buffer);
    if (n + 1 >= size)
        return;
    wcsncpy(buffer + n, text, size - 1 - n);
    buffer[size - 1] = 0;
}

static void ResReplace(wchar_t *buffer, uint32_t size, const wchar_t *text)
{
    buffer[0] = 0;
    ResAppend(buffer, size, text);
}

// The item's text into a block of its own place size; null when it has none.
static wchar_t *ResItemText(DriverContext *ctx, uint16_t id)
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

static void ResAppendUnitName(DriverContext *ctx, wchar_t *buffer, uint32_t size, int replace)
{
    wchar_t unit[RES_UNIT_NAME_CHARS] = {};
    ResLoadString(ctx, UnitIsMetric(ctx) ? RES_STRING_METRIC_UNIT : RES_STRING_INCH_UNIT, unit,
                  RES_UNIT_NAME_CHARS, 0);
    if (replace)
        ResReplace(buffer, size, unit);
    else
        ResAppend(buffer, size, unit);
}

void ResDecorateString(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size)
{
    if (!ctx || !buffer || !size)
        return;
    buffer[size - 1] = 0;
    const StringDecorationRun *run = kDecorations;
    while (run->firstId && !(id >= run->firstId && id <= run->lastId))
        run++;
    if (!run->firstId)
        return;
    uint16_t item = (uint16_t)(run->firstItem + (id - run->firstId));
    switch (run->kind) {
    case RES_DECO_TRAY_NAME: {
        wchar_t *text = ResItemText(ctx, item);
        ResAppend(buffer, size, L":");
        if (text)
            ResAppend(buffer, size, text);
        MemFree(text);
        break;
    }
    case RES_DECO_UNIT_NAME:
        ResAppendUnitName(ctx, buffer, size, 1);
        break;
    case RES_DECO_MODULES: {
        ResDecorateEvent event = {id, buffer, size};
        HookBroadcastEvent(ctx, HOOK_EVENT_DECORATE_STRING, &event);
        buffer[size - 1] = 0;
        break;
    }
    case RES_DECO_MEDIA_NAME:
        if (UcfIsFeatureEnabled(ctx, 5, 0) && SysFeatureEnabled(12) && CtxTestModelFlags(ctx, 1)) {
            wchar_t *text = ResItemText(ctx, item);
            if (text && text[0]) {
                text[RES_MEDIA_NAME_CHARS - 1 < wcslen(text) ? RES_MEDIA_NAME_CHARS - 1 : wcslen(text)] = 0;
                ResReplace(buffer, size, text);
            }
            MemFree(text);
        }
        break;
    default:
        // Paper-size dimensions and custom-size limits need the paper geometry; until it is
        // there these strings keep their loaded text.
        break;
    }
}

void ResDecimalPointToComma(wchar_t *text)
{
    if (!text || !text[0])
        return;
    for (size_t i = wcslen(text); i-- > 0;) {
        if (text[i] == L'(')
            break;
        if (text[i] == L'.')
            text[i] = L',';
    }
}
