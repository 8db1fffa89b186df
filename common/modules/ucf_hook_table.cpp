// A context's copy of the feature modules' records, through which the hook table dispatches.
#include "ucf_modules.h"
#include "ctx_types.h"
#include "hook.h"
#include "mem.h"
#include "pst.h"
#include <string.h>

// Gives each context its own module table, copied from the shared records, and takes it down
// again. Loading gives each record a zeroed private block of the size it asks for, publishes the
// table in the work area and only then announces it, so handlers find it in place. Freeing runs
// the other way round: the event goes out while the private blocks still exist.
void UcfLoadHookTable(DriverContext *ctx)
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
    // The copy is flat, so each privateData pointer is set afresh in the loop below.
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

void UcfFreeHookTable(DriverContext *ctx)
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
    // Cleared so that a second call finds no table and frees nothing twice.
    w->modules = NULL;
}
