// Module handlers shared by the module tables of both builds.
#include "ucf_handlers.h"
#include "itm_access.h"
#include "itm_ids.h"

int UcfNullBuiltInFunc(DriverContext *, uint16_t, void *) { return 0; }
int UcfNullEvent(DriverContext *, int, void *, void *) { return 0; }

void UcfJobCopiesToSeparationCycle(DriverContext *ctx)
{
    int16_t copies = (int16_t)ItmGetRaw(ctx, ITEM_dmCopies);
    if (copies > 0)
        ItmSetRaw(ctx, ITEM_ndmSeparationSheetCycle, (uint32_t)copies);
}
