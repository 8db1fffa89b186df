/*
 * Allocates a zeroed driver context with its work area and settings blocks, and borrows the name
 * and message tables from the template context. The items are cloned, so a test can change its
 * records without touching the dictionary. The destructor releases what was allocated, inner parts
 * first, and leaves the borrowed tables alone.
 */
#include "settings_fixture.h"
#include "dm.h"
#include "mem.h"
#include "itm_tables.h"
#include <stdlib.h>

HandContext::HandContext()
{
    ctx = (DriverContext *)MemAllocZero(sizeof(DriverContext));
    ctx->work = (WorkArea *)MemAllocZero(sizeof(WorkArea));
    ctx->settings = (SettingsBlock *)MemAllocZero(DmGetSettingsBlockSize());
    ctx->work->savedSettings = (SettingsBlock *)MemAllocZero(DmGetSettingsBlockSize());
    ctx->work->lockDefaults = (SettingsBlock *)MemAllocZero(DmGetSettingsBlockSize());
    const ContextTemplate *tpl = ItmGetTemplateContext();
    ctx->keyNames = tpl->keyNames;
    ctx->valueNames = tpl->valueNames;
    ctx->resourceNames = tpl->resourceNames;
    ctx->messages = tpl->messages;
    CtxCloneItems(ctx, tpl->items);
}

HandContext::~HandContext()
{
    // The info pointers are kept in the records, so they must be freed before the record array.
    for (uint16_t i = 0; i < ctx->items->count; i++)
        MemFree(ctx->items->records[i].info);
    MemFree(ctx->items->records);
    MemFree(ctx->items);
    MemFree(ctx->settings);
    MemFree(ctx->work->savedSettings);
    MemFree(ctx->work->lockDefaults);
    MemFree(ctx->work);
    MemFree(ctx);
}

ItemRecord *HandContext::Place(uint16_t id, uint32_t type, uint32_t size, uint32_t area,
                               uint64_t offset)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (rec) {
        rec->storage = ITM_STORAGE(type, size, area);
        rec->offset = offset;
    }
    return rec;
}
