// Orientation of the page on the sheet.
#include "cond.h"
#include "itm_access.h"
#include "itm_ids.h"

int CondIsEffectiveLandscape(DriverContext *ctx)
{
    uint16_t orientation = (uint16_t)ItmGetRaw(ctx, ITEM_dmOrientation);
    uint16_t nupOn = (uint16_t)ItmGetRaw(ctx, ITEM_ndmFuncSelectNup);
    uint16_t nupType = (uint16_t)ItmGetRaw(ctx, ITEM_ndmNUPType);
    uint16_t duplexOn = (uint16_t)ItmGetRaw(ctx, ITEM_ndmFuncSelectDuplex);
    uint16_t duplexType = (uint16_t)ItmGetRaw(ctx, ITEM_ndmDuplexType);
    // N-up kinds that turn the page on the sheet, and booklet-style duplex bindings.
    int turnsPage = (nupType >= 1 && nupType <= 18) || (nupType >= 129 && nupType <= 130) ||
                    (nupType >= 161 && nupType <= 164);
    if (nupOn == 1 && turnsPage)
        return orientation == 1;
    if (duplexOn == 1 && duplexType >= 17)
        return orientation == 1;
    return orientation != 1;
}
