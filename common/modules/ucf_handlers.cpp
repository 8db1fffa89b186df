// Module handlers shared by the module tables of both builds.
#include "ucf_handlers.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_tables.h"

int UcfNullBuiltInFunc(DriverContext *, uint16_t, void *) { return 0; }
int UcfNullEvent(DriverContext *, int, void *, void *) { return 0; }

int UcfWmkOnBuiltInFunc(DriverContext *, uint16_t, void *) { return 0; }
int UcfCmmOnEvent(DriverContext *, int, void *, void *) { return 0; }
int UcfFreeSizeOnEvent(DriverContext *, int, void *, void *) { return 0; }
int UcfFontSubOnEvent(DriverContext *, int, void *, void *) { return 0; }
int UcfChapterOnEvent(DriverContext *, int, void *, void *) { return 0; }
int UcfJobOnEvent(DriverContext *, int, void *, void *) { return 0; }

void UcfLockSnapshotItems(DriverContext *ctx)
{
    ItmSetRaw(ctx, ITEM_wdmLock001Info, ItmGetRaw(ctx, ITEM_dmDefaultSource));
    ItmSetRaw(ctx, ITEM_wdmLock002Info, ItmGetRaw(ctx, ITEM_ndmMediaType));
    ItmSetRaw(ctx, ITEM_wdmLock003Info, ItmGetRaw(ctx, ITEM_ndmNUPPOSTKind));
    ItmSetRaw(ctx, ITEM_wdmLock006Info, ItmGetRaw(ctx, ITEM_ndmPrnMethod));
    ItmSetRaw(ctx, ITEM_wdmLock007Info, ItmGetRaw(ctx, ITEM_ndmLockDstResolutionBoth));
    ItmSetRaw(ctx, ITEM_wdmLock008Info, ItmGetRaw(ctx, ITEM_dmColor));
}

int UcfLockApplyItemMap(DriverContext *ctx, uint16_t function)
{
    for (const LockItemRow *row = ItmGetLockItemMap(); row && row->key; row++) {
        if (row->key == function) {
            ItmSetRaw(ctx, row->item, ItmGetLockDefaultRaw(ctx, row->item));
            return 1;
        }
    }
    return 0;
}

void UcfLockApplyToPresets(DriverContext *) {}
void UcfLockApplyToQualitySets(DriverContext *) {}

void UcfJobCopiesToSeparationCycle(DriverContext *ctx)
{
    int16_t copies = (int16_t)ItmGetRaw(ctx, ITEM_dmCopies);
    if (copies > 0)
        ItmSetRaw(ctx, ITEM_ndmSeparationSheetCycle, (uint32_t)copies);
}
