/*
 * Builds a driver context out of zeroed heap blocks and the dictionary's template, and takes it
 * apart again. The constructor copies what a test may change (model, items) and borrows the rest,
 * and the destructor frees only the copies. Place then works on the cloned records.
 */
#include "hand_context.h"
#include "dm.h"
#include "itm_tables.h"
#include "mem.h"

static SettingsBlock *NewBlock()
{
    // The size is asked for at run time, and the live, saved, lock-default and undo blocks share
    // it.
    return (SettingsBlock *)MemAllocZero(DmGetSettingsBlockSize());
}

HandContext::HandContext()
{
    const ContextTemplate *tpl = ItmGetTemplateContext();
    ctx = (DriverContext *)MemAllocZero(sizeof(DriverContext));
    ctx->work = (WorkArea *)MemAllocZero(sizeof(WorkArea));
    ctx->settings = NewBlock();
    ctx->work->savedSettings = NewBlock();
    ctx->work->lockDefaults = NewBlock();
    for (auto &u : ctx->work->undo)
        u = NewBlock();
    ctx->model = (ModelInfo *)MemAllocZero(sizeof(ModelInfo));
    *ctx->model = *tpl->model;
    // These four pointers stay the template's own, so the destructor must leave them alone.
    ctx->keyNames = tpl->keyNames;
    ctx->valueNames = tpl->valueNames;
    ctx->resourceNames = tpl->resourceNames;
    ctx->messages = tpl->messages;
    CtxCloneItems(ctx, tpl->items);
}

HandContext::~HandContext()
{
    // Freed from the inside out: each info is reached through its record, and the records through
    // items.
    for (uint16_t i = 0; ctx->items && i < ctx->items->count; i++)
        MemFree(ctx->items->records[i].info);
    if (ctx->items)
        MemFree(ctx->items->records);
    MemFree(ctx->items);
    MemFree(ctx->settings);
    MemFree(ctx->model);
    MemFree(ctx->work->savedSettings);
    MemFree(ctx->work->lockDefaults);
    for (auto &u : ctx->work->undo)
        MemFree(u);
    if (ctx->languageDll)
        FreeLibrary(ctx->languageDll);
    MemFree(ctx->work);
    MemFree(ctx);
}

ItemRecord *HandContext::Place(uint16_t id, uint32_t type, uint32_t size, uint32_t area,
                               uint64_t offset)
{
    // An unknown id gives null and changes nothing.
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (rec) {
        rec->storage = ITM_STORAGE(type, size, area);
        rec->offset = offset;
    }
    return rec;
}
