#include "settings_fixture.h"
#include "dm.h"
#include "mem.h"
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
    ItemTable *table = (ItemTable *)MemAllocZero(sizeof(ItemTable));
    const ItemTemplateTable *dict = tpl->items;
    uint16_t count = dict->count ? dict->count : 1992;
    table->count = count;
    table->records = (ItemRecord *)MemAllocZero(count * sizeof(ItemRecord));
    for (uint16_t i = 0; i < count; i++) {
        ItemRecord *r = &table->records[i];
        r->info = (ItemInfo *)MemAllocZero(sizeof(ItemInfo));
        if (dict->count) {
            const ItemTemplateRecord *s = &dict->records[i];
            r->id = s->id;
            r->keywordId = s->keywordId;
            r->storage = s->storage;
            r->offset = s->offset;
            r->storeKind = s->storeKind;
            r->section = s->section;
            r->keyName = s->keyName;
            r->tag = s->tag;
            r->marks = s->marks & ITM_MARKS_CLONED;
            r->info->values = s->values;
            r->info->name = s->name;
        } else {
            r->id = i < 1558 ? i + 1 : 10001 + (i - 1558);
        }
    }
    ctx->items = table;
}

HandContext::~HandContext()
{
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
