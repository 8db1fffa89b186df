// The user-size slot of the source and output paper.
#include "geo_user_slots.h"
#include "itm_access.h"
#include "itm_ids.h"

static int GeoUserSlotOf(int32_t code)
{
    return code >= 384 && code <= 393 ? code - 384 : -1;
}

int GeoGetSourceUserSizeSlot(DriverContext *ctx)
{
    return GeoUserSlotOf((int16_t)ItmGetRaw(ctx, ITEM_dmPaperSize));
}

int GeoGetOutputUserSizeSlot(DriverContext *ctx)
{
    return GeoUserSlotOf((int32_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize));
}
