// The device-query decisions of the build without a user interface: the command constraint API
// opens a printer without a window, and the external driver API learns why a query failed.
#include "bidi.h"
#include "ctx_types.h"
#include "dm.h"
#include "inst.h"
#include "itm_access.h"
#include "itm_ids.h"

int32_t BidiDecideOnExclusiveOpen(DriverContext *ctx, int refresh)
{
    if (!ctx)
        return 0;
    int valid = (DmGetRemoteQueueFlag(ctx) == 1 || !BidiHasCache(ctx)) ? BidiIsFlagValid(ctx->printer)
                                                                         : BidiIsCacheValid(ctx);
    if (valid)
        return BidiSetDataAvailable(ctx);
    if (refresh)
        return BidiQuerySilent(ctx);
    DmSetBidiSupportFlag(ctx, 0);
    return 0;
}

int BidiApplyTrayDefaultsDirect(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    if (int batch = InstHasBatchInstNst(ctx))
        return batch;
    uint32_t cover = (uint32_t)ItmGetRaw(ctx, ITEM_ndmCoverDefTray);
    ItmSetRaw(ctx, ITEM_ndmCoverInputTray, cover);
    ItmSetRaw(ctx, ITEM_ndmBackCoverInputTray, cover);
    ItmSetRaw(ctx, ITEM_ndmMPInputTray, ItmGetRaw(ctx, ITEM_ndmMPDefTray));
    ItmSetRaw(ctx, ITEM_ndmReverseCoverInputTray, ItmGetRaw(ctx, ITEM_ndmReverseCoverDefTray));
    ItmSetRaw(ctx, ITEM_wdmChapterTray, ItmGetRaw(ctx, ITEM_ndmChapterDefTray1));
    return 0;
}

// Windows errors of a failed query and the API's last errors: 201 the device cannot be
// reached, 202 it answered nothing usable, 200 any other failure.
static const BidiErrorRow kBidiApiErrors[] = {
    {14, 201}, {56, 201}, {10, 202}, {102, 200}, {2, 200}, {7, 200}, {5, 200}, {103, 200},
    {59, 200}, {101, 200}, {55, 200}, {57, 200}, {8, 200}, {9, 200}, {58, 200}, {60, 200},
    {1, 200}, {6, 200}, {17, 200}, {18, 200}, {0, 0}};

int32_t BidiMapErrorCode(int32_t code, const BidiErrorRow *table)
{
    for (const BidiErrorRow *row = table ? table : kBidiApiErrors; row->key != 0; row++)
        if (row->key == code)
            return row->value;
    return 200;
}

void BidiStoreApiError(DriverContext *ctx)
{
    DWORD error = GetLastError();
    if (ctx && ctx->work && ctx->work->apiArea)
        ctx->work->apiArea->lastError = BidiMapErrorCode((int32_t)error, kBidiApiErrors);
}
