// The three-deep undo stack of settings snapshots and the item-table snapshot.
#include "hook.h"
#include "ctx.h"
#include "dm.h"
#include "itm_access.h"
#include "mem.h"
#include "font.h"
#include "itm_ids.h"
#include <string.h>

// Slot "to" takes slot "from" (buffer, counter and change-flag word).
static void CtxCopyUndoSlot(WorkArea *w, int to, int from, uint32_t size)
{
    // Contents are copied rather than pointers moved, so each slot keeps its own buffer for the
    // destructor to free once.
    if (w->undo[to] && w->undo[from])
        memcpy(w->undo[to], w->undo[from], size);
    w->undoCounter[to] = w->undoCounter[from];
    w->snapshotChangeFlags[to] = w->snapshotChangeFlags[from];
}

void CtxPushUndo(DriverContext *ctx)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return;
    WorkArea *w = ctx->work;
    uint32_t size = DmGetSettingsBlockSize();
    // The older slot moves first; the other order would put slot 0 into both. After pushes A, B,
    // C, D the slots hold D, C, B and A is lost.
    CtxCopyUndoSlot(w, 2, 1, size);
    CtxCopyUndoSlot(w, 1, 0, size);
    if (w->undo[0])
        memcpy(w->undo[0], ctx->settings, size);
    // Index 3 of undoCounter belongs to the live settings; 0 to 2 belong to the snapshots.
    w->undoCounter[0] = w->undoCounter[3];
    w->snapshotChangeFlags[0] = w->changeFlags;
    HookBroadcastEvent(ctx, HOOK_EVENT_UNDO_PUSHED, NULL);
}

// A non-zero restore brings slot 0 back into the settings, while 0 keeps the current settings;
// either way the top snapshot is then dropped.
void CtxPopUndo(DriverContext *ctx, int restore)
{
    if (!ctx || !ctx->work || !ctx->settings)
        return;
    WorkArea *w = ctx->work;
    uint32_t size = DmGetSettingsBlockSize();
    if (restore && w->undo[0]) {
        ItemRecord *rec = ItmFindRecord(ctx, ITEM_ndmFontTable);
        if (w->savedFontTable && rec
            && (uint32_t)ItmLoadBlockRaw(w->undo[0], rec) == w->savedFontTable) {
            // The table was replaced after the push: the replacement goes, the snapshot's
            // table comes back with the snapshot.
            FontTableFree((uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable));
            // The settings own this table again once the snapshot is copied back, so a reference
            // left here would let the destructor free it a second time. The replacement had to be
            // freed before that copy, which overwrites the only item naming it.
            w->savedFontTable = 0;
            w->savedFontCount = 0;
        }
        memcpy(ctx->settings, w->undo[0], size);
        w->undoCounter[3] = w->undoCounter[0];
        // Classes raised since the push stay raised, so the pages redraw what came back.
        w->changeFlags |= w->snapshotChangeFlags[0];
        w->settingsChanged = 0;
        for (uint16_t i = 0; ctx->items && i < ctx->items->count; i++)
            ctx->items->records[i].marks &= ~ITM_MARK_A_MASK;
        HookBroadcastEvent(ctx, HOOK_EVENT_UNDO_RESTORED, NULL);
    } else if (!restore && w->savedFontTable) {
        // The current settings stand, so the table set aside for a restore is released.
        FontTableFree(w->savedFontTable);
        w->savedFontTable = 0;
        w->savedFontCount = 0;
    }
    // Slot 2 keeps its content: D, C, B becomes C, B, B.
    CtxCopyUndoSlot(w, 0, 1, size);
    CtxCopyUndoSlot(w, 1, 2, size);
}

// The copy is shallow: its records share their ItemInfo pointers with the context, so changes
// inside an ItemInfo are not captured and the copy must not free them.
ItemTable *CtxSaveOptionStates(DriverContext *ctx)
{
    if (!ctx || !ctx->items)
        return NULL;
    ItemTable *copy = (ItemTable *)MemAllocZero(sizeof(ItemTable));
    if (!copy)
        return NULL;
    size_t bytes = (size_t)ctx->items->count * sizeof(ItemRecord);
    copy->records = (ItemRecord *)MemAllocZero(bytes ? bytes : 1);
    if (!copy->records) {
        MemFree(copy);
        return NULL;
    }
    copy->count = ctx->items->count;
    if (bytes)
        memcpy(copy->records, ctx->items->records, bytes);
    return copy;
}

// Uses up the copy even when ctx has no items to restore. It must come from the same context,
// because the ItemInfo pointers written back are those the destructor frees.
void CtxRestoreOptionStates(DriverContext *ctx, ItemTable *copy)
{
    if (!copy)
        return;
    if (ctx && ctx->items && ctx->items->records && copy->records) {
        uint16_t n = copy->count < ctx->items->count ? copy->count : ctx->items->count;
        memcpy(ctx->items->records, copy->records, (size_t)n * sizeof(ItemRecord));
    }
    MemFree(copy->records);
    MemFree(copy);
}
