/*
 * Gives a context its own copy of the feature modules' records and calls their event functions in
 * table order. Loading puts the copy into the work area and then broadcasts event 1; freeing
 * broadcasts event 2 before it releases anything in the table. The modules pointer in the work
 * area is the shared state: while it is null, a broadcast does nothing.
 */
#include "hook.h"
#include "ctx.h"
#include "mem.h"
#include <string.h>

void HookLoadTable(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    w->chapterRows = NULL;
    w->chapterCount = 0;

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
        // The private block belongs to this context's copy. When its allocation fails the pointer
        // is null and loading goes on.
        r->privateData = r->privateSize > 0 ? MemAllocZero((size_t)r->privateSize) : NULL;
    }
    w->modules = table;
    HookBroadcastEvent(ctx, 1, NULL);
}

void HookFreeTable(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    MemFree(w->chapterRows);
    w->chapterRows = NULL;
    w->chapterCount = 0;
    UcfModuleTable *table = w->modules;
    if (!table)
        return;
    HookBroadcastEvent(ctx, 2, NULL);
    for (int32_t i = 0; i < table->count; i++)
        MemFree(table->records[i].privateData);
    MemFree(table->records);
    MemFree(table);
    w->modules = NULL;
}

void HookBroadcastEvent(DriverContext *ctx, int event, void *data)
{
    if (!ctx || !ctx->work || !ctx->work->modules)
        return;
    UcfModuleTable *table = ctx->work->modules;
    for (int32_t i = 0; i < table->count; i++) {
        UcfEventFunc fn = table->records[i].event;
        // A nonzero result ends the broadcast, so modules later in the table do not get the event.
        if (fn && fn(ctx, event, data))
            break;
    }
}
