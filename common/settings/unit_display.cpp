// Units of measure shown to the user.
#include "unit.h"
#include "itm_access.h"
#include "itm_ids.h"

int UnitIsMetric(DriverContext *ctx)
{
    return ItmGetRaw(ctx, ITEM_ndmDspUnit) == 0;
}
