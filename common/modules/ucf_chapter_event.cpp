// The chapters module's events that need no window (both builds), its snapshot of the rows
// around dialogs, and the media-type built-in functions.
#include "ucf_chapter.h"
#include "ucf_events.h"
#include "bidi.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "stg.h"
#include <string.h>

// The private block holds one pointer: this snapshot.
struct ChapterSnapshot {
    // Rows the block has room for, which can be more than the last push copied.
    int32_t rows;
    // First of a run of rows that goes on past the struct. The block is allocated as the struct
    // plus the wanted rows, so it has one row to spare.
    ChapterRow row[1];
};

// The private block is read as the place where the pointer is stored, so a null block gives a null
// slot, which push and pop test before use.
static ChapterSnapshot **UcfChapterSnapshotSlot(void *privateData)
{
    return (ChapterSnapshot **)privateData;
}

// Holds one level only: a second push overwrites the first. The block belongs to the private data
// and is kept for reuse until the destroy event.
static void UcfChapterPushSnapshot(DriverContext *ctx, void *privateData)
{
    ChapterSnapshot **slot = UcfChapterSnapshotSlot(privateData);
    int32_t max = 0;
    // The table pointer is tested first because UcfChapterRowsForMax would otherwise create a
    // table just to copy empty rows.
    ChapterRow *table = ctx->work->chapterRows ? UcfChapterRowsForMax(ctx, &max) : NULL;
    if (!slot || !table)
        return;
    // A block that is too small is replaced, not extended, since its old rows are about to be
    // overwritten: with room for 10 and a maximum of 20 it is freed and made anew. If that fails
    // the slot stays null and a later pop changes nothing.
    if (*slot && (*slot)->rows < max) {
        MemFree(*slot);
        *slot = NULL;
    }
    if (!*slot) {
        *slot = (ChapterSnapshot *)MemAllocZero(sizeof(ChapterSnapshot) + (size_t)max * sizeof(ChapterRow));
        if (!*slot)
            return;
        (*slot)->rows = max;
    }
    memcpy((*slot)->row, table, (size_t)max * sizeof(ChapterRow));
}

static void UcfChapterPopSnapshot(DriverContext *ctx, void *privateData)
{
    ChapterSnapshot **slot = UcfChapterSnapshotSlot(privateData);
    int32_t max = 0;
    ChapterRow *table = ctx->work->chapterRows ? UcfChapterRowsForMax(ctx, &max) : NULL;
    if (!slot || !*slot || !table)
        return;
    // The table may have grown since the push. Only rows the block has room for are copied back,
    // and the rows above them stay as they are.
    if (max > (*slot)->rows)
        max = (*slot)->rows;
    memcpy(table, (*slot)->row, (size_t)max * sizeof(ChapterRow));
}

// Settings files carry the rows: loaded after a read of the whole file or its preset group,
// written after a save of either.
static void UcfChapterSettingsFileDone(DriverContext *ctx, const StgHookTransferDone *done)
{
    uint32_t f = done->flags;
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmChapterNum);
    int presetMarked = rec && ITM_MARK_B(rec->marks) != 0;
    // A plain load takes the rows at once, a preset load only when the wdmChapterNum record is
    // marked, and a language load without that mark. The same flags go on to the row reader, where
    // bit 8 picks the language section.
    if (f == STG_LOAD || ((f & STG_PRESET) && (f & STG_LOAD) && presetMarked) ||
        ((f & UCF_CHAPTER_READ_LANG) && (f & STG_LOAD)))
        UcfChapterLoadRows(ctx, done->file, f);
    else if (f == STG_SAVE || ((f & STG_PRESET) && (f & STG_SAVE) && presetMarked))
        UcfChapterSaveRows(ctx, done->file);
}

int UcfChapterHandleEvent(DriverContext *ctx, int event, void *data, void *privateData)
{
    if (!ctx || !ctx->work)
        return 0;
    switch (event) {
    case UCF_EVENT_CREATE:
        if (privateData)
            *UcfChapterSnapshotSlot(privateData) = NULL;
        return 0;
    case UCF_EVENT_DESTROY:
        if (privateData) {
            MemFree(*UcfChapterSnapshotSlot(privateData));
            *UcfChapterSnapshotSlot(privateData) = NULL;
        }
        return 0;
    case UCF_EVENT_SKIP_ITEM_SAVE:
    case UCF_EVENT_SKIP_ITEM_LOAD: {
        StgHookItemQuery *q = (StgHookItemQuery *)data;
        // Chapter items are left to the normal course with 0. For other items the answer is set to
        // 1 and the broadcast stops here.
        if (!q || UcfChapterIsChapterItem(ctx, q->record))
            return 0;
        q->answer = 1;
        return 1;
    }
    case UCF_EVENT_SKIP_ITEM_FILE:
        return 0;
    case UCF_EVENT_TRAY_FLAG: {
        BidiTrayFlagEvent *e = (BidiTrayFlagEvent *)data;
        if (e)
            e->answer = (uint64_t)UcfChapterTestTrayFlag((uint32_t)e->attributes, (uint32_t)e->kind);
        // The event counts as handled even without data, so no later handler sees it; the other
        // tray events below do the same.
        return 1;
    }
    case UCF_EVENT_CHAPTER_TRAY_SET: {
        BidiChapterTraySetEvent *e = (BidiChapterTraySetEvent *)data;
        if (e)
            UcfChapterSetDefaultTray((uint32_t)e->attributes, (uint32_t)e->trayValue, e->functionBits, ctx);
        return 1;
    }
    case UCF_EVENT_CHAPTER_TRAY_RESET:
        UcfChapterResetDefaultTrays(ctx);
        return 1;
    case UCF_EVENT_VALIDATE_CHAPTERS:
        UcfChapterValidateRows(ctx);
        return 1;
    case UCF_EVENT_LOAD_CHAPTERS_ONCE: {
        int result = UcfChapterLoadOnce(ctx);
        // Widened through a signed type, so a negative result keeps its sign in the 64-bit slot.
        if (data)
            ((uint64_t *)data)[0] = (uint64_t)(int64_t)result;
        return 1;
    }
    case UCF_EVENT_APPLY_CHAPTERS:
        UcfChapterApplyIfOn(ctx);
        return 1;
    case UCF_EVENT_PRINTER_DATA_READ: {
        const StgHookAreaDone *done = (const StgHookAreaDone *)data;
        // Other areas and modes carry no rows, and reading on them would overwrite rows in memory
        // with those of the INI.
        if (done && done->area == 3 && done->mode == 2)
            UcfChapterLoadRows(ctx, PathGetPrinterIni(ctx), 0);
        return 0;
    }
    case UCF_EVENT_PRINTER_DATA_WRITTEN: {
        const StgHookAreaDone *done = (const StgHookAreaDone *)data;
        if (done && done->area == 3 && done->mode == 2)
            UcfChapterSaveRows(ctx, PathGetPrinterIni(ctx));
        return 0;
    }
    case UCF_EVENT_SETTINGS_FILE_DONE:
        if (data && ((const StgHookTransferDone *)data)->file)
            UcfChapterSettingsFileDone(ctx, (const StgHookTransferDone *)data);
        return 0;
    case UCF_EVENT_DIALOG_END: {
        const UcfDialogEndEvent *e = (const UcfDialogEndEvent *)data;
        const uint16_t *page = e ? (const uint16_t *)e->page : NULL;
        if (!page || *page != UCF_PAGE_CHAPTER_DIALOG)
            return 0;
        // OK rebuilds the use-tray items from the edited rows. Cancel puts back only the row count
        // saved in the work area; the rows themselves are copied back by the snapshot pop event.
        if (e->command == IDOK)
            UcfChapterCollectTrays(ctx);
        else if (e->command == IDCANCEL)
            ItmSetRaw(ctx, ITEM_wdmChapterNum, (ItmRaw)(uint32_t)ctx->work->chapterNumSaved);
        return 0;
    }
    case UCF_EVENT_SNAPSHOT_PUSH:
        UcfChapterPushSnapshot(ctx, privateData);
        return 0;
    case UCF_EVENT_SNAPSHOT_POP:
        UcfChapterPopSnapshot(ctx, privateData);
        return 0;
    default:
        return 0;
    }
}

int UcfChapterMediaBuiltInFunc(DriverContext *ctx, uint16_t function)
{
    static const uint16_t kMediaItems[] = {ITEM_ndmCoverMediaType, ITEM_ndmBackCoverMediaType,
                                           ITEM_ndmMPInputMediaType, ITEM_ndmChapterMediaType,
                                           ITEM_ndmReverseCoverMediaType};
    // The five function numbers index the list directly, so its order is fixed: 303 is the first
    // entry and 305 gives index 2, ndmMPInputMediaType. Other numbers answer 0 and leave the items
    // alone.
    if (function < 303 || function > 307)
        return 0;
    UcfChapterSetMediaTypes(ctx, kMediaItems[function - 303]);
    return 1;
}
