// Status handlers built so far: the statuses that carry one item (their row's constraint item),
// and the stubs that stand for the handlers of the other statuses.
#include "api.h"
#include "itm_access.h"
#include "val.h"

#define API_VALUE_RECORD_BYTES 32

int ApiSetSingleItem(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    const StatusRecord *rec = ApiFindStatusRecord(id);
    if (!rec || !rec->constraintItem || !record)
        return -1;
    uint32_t value = ((const uint32_t *)record)[1];
    // A value the rules only hide counts as legal; an item the model does not describe is not.
    int legal = ValIsItemValueLegal(rec->constraintItem, (int32_t)value, ctx);
    if (legal != VAL_ITEM_LEGAL)
        return -1;
    ItemRecord *item = ItmFindRecord(ctx, rec->constraintItem);
    if (!item)
        return -1;
    ItmStoreRaw(ctx, item, value);
    return 1;
}

int ApiVerifySingleItem(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    const StatusRecord *rec = ApiFindStatusRecord(id);
    if (!rec || !record)
        return -1;
    return ItmGetRaw(ctx, rec->constraintItem) == ((const uint32_t *)record)[1] ? 1 : -1;
}

int ApiGetSingleItem(DriverContext *ctx, uint32_t id, void *record, uint32_t)
{
    const StatusRecord *rec = ApiFindStatusRecord(id);
    if (!rec)
        return -1;
    if (record)
        ((uint32_t *)record)[1] = (uint32_t)ItmGetRaw(ctx, rec->constraintItem);
    return API_VALUE_RECORD_BYTES;
}

int ApiSetNotBuilt(DriverContext *ctx, uint32_t, void *, uint8_t *, int)
{
    ApiSetContextError(ctx, API_ERR_UNSUPPORTED);
    return -1;
}

int ApiGetNotBuilt(DriverContext *ctx, uint32_t, void *, uint32_t)
{
    ApiSetContextError(ctx, API_ERR_UNSUPPORTED);
    return -1;
}
