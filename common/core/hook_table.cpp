// The dispatchers over the feature modules' records of a context.
#include "hook.h"
#include "ctx_types.h"
#include "mem.h"
#include "ucf_types.h"
#include <string.h>

// Passes item notices, window messages and broadcast events to the module records of a context,
// and drops its chapter table. The dispatchers fetch the records through HookTable, call the
// handlers in table order with the record's private data, and stop at the first non-zero answer,
// so an earlier module can keep later ones from seeing a call.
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

// Set once when the interface DLL loads, before any window of it exists.
static HookFirstChanceFn g_firstChance;

void HookSetFirstChanceHandler(HookFirstChanceFn handler)
{
    g_firstChance = handler;
}

static UcfModuleTable *HookTable(DriverContext *ctx)
{
    // Null here makes the dispatch loops run zero times, so a context without a work area or
    // modules needs no check of its own.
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
    // Asked before the table is looked up, so it also gets messages that come with a null context.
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
