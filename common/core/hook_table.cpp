// The feature modules' records of a context and the three dispatchers over them.
#include "hook.h"
#include "ctx_types.h"
#include "mem.h"
#include "ucf_modules.h"
#include "pst.h"
#include <string.h>

void HookLoadTable(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    w->chapterRows = NULL;
    w->chapterCount = 0;
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_CLEAR);

    UcfModuleTable *table = (UcfModuleTable *)MemAllocZero(sizeof(UcfModuleTable));
    if (!table)
        return;
    uint32_t count = 0;
    const UcfModuleRecord *src = UcfGetModuleTable(&count);
    if (!src || (int32_t)count <= 0) {
        MemFree(table);
        return;
    }
    table->records = (UcfModuleRecord *)MemAllocZero(count * sizeof(UcfModuleRecord));
    if (!table->records) {
        MemFree(table);
        return;
    }
    memcpy(table->records, src, count * sizeof(UcfModuleRecord));
    table->count = (int32_t)count;
    for (uint32_t i = 0; i < count; i++) {
        UcfModuleRecord *r = &table->records[i];
        // A block that cannot be had leaves the module without one: its handlers get null.
        r->privateData = r->privateSize > 0 ? MemAllocZero((size_t)r->privateSize) : NULL;
    }
    w->modules = table;
    HookBroadcastEvent(ctx, HOOK_EVENT_TABLE_BUILT, NULL);
}

void HookDropChapterTable(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    MemFree(w->chapterRows);
    w->chapterRows = NULL;
    w->chapterCount = 0;
    w->chapterNumSaved = 0;
    w->chapterItemsLoaded = 0;
}

void HookFreeTable(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    HookDropChapterTable(ctx);
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    UcfModuleTable *table = w->modules;
    if (!table)
        return;
    HookBroadcastEvent(ctx, HOOK_EVENT_TABLE_FREED, NULL);
    for (int32_t i = 0; i < table->count; i++)
        MemFree(table->records[i].privateData);
    MemFree(table->records);
    MemFree(table);
    w->modules = NULL;
}

// Set once when the interface DLL loads, before any window of it exists.
static HookFirstChanceFn g_firstChance;

void HookSetFirstChanceHandler(HookFirstChanceFn handler)
{
    g_firstChance = handler;
}

static UcfModuleTable *HookTable(DriverContext *ctx)
{
    return ctx && ctx->work ? ctx->work->modules : NULL;
}

void HookItemNotify(DriverContext *ctx, uint16_t function)
{
    UcfModuleTable *table = HookTable(ctx);
    for (int32_t i = 0; table && i < table->count; i++) {
        UcfModuleRecord *r = &table->records[i];
        if (r->builtIn && r->builtIn(ctx, function, r->privateData))
            break;
    }
}

LRESULT HookWindowMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                          LPARAM lParam)
{
    HookFirstChanceFn first = g_firstChance;
    if (first) {
        LRESULT answer = first(ctx, page, control, message, wParam, lParam);
        if (answer)
            return answer;
    }
    UcfModuleTable *table = HookTable(ctx);
    for (int32_t i = 0; table && i < table->count; i++) {
        UcfModuleRecord *r = &table->records[i];
        if (!r->controlMessage)
            continue;
        LRESULT answer = r->controlMessage(ctx, page, control, message, wParam, lParam, r->privateData);
        if (answer)
            return answer;
    }
    return 0;
}

void HookBroadcastEvent(DriverContext *ctx, int event, void *data)
{
    UcfModuleTable *table = HookTable(ctx);
    for (int32_t i = 0; table && i < table->count; i++) {
        UcfModuleRecord *r = &table->records[i];
        if (r->event && r->event(ctx, event, data, r->privateData))
            break;
    }
}
