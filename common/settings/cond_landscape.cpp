// Orientation of the page on the sheet.
#include "cond.h"

int CondIsEffectiveLandscape(DriverContext *ctx)
{
    uint16_t orientation = (uint16_t)CondGetCachedRaw(ctx, CG_ORIENTATION);
    uint16_t nupOn = (uint16_t)CondGetCachedRaw(ctx, CG_NUP_ON);
    uint16_t nupType = (uint16_t)CondGetCachedRaw(ctx, CG_NUP_TYPE);
    uint16_t duplexOn = (uint16_t)CondGetCachedRaw(ctx, CG_DUPLEX_ON);
    uint16_t duplexType = (uint16_t)CondGetCachedRaw(ctx, CG_DUPLEX_TYPE);
    // N-up kinds that turn the page on the sheet, and booklet-style duplex bindings.
    int turnsPage = (nupType >= 1 && nupType <= 18) || (nupType >= 129 && nupType <= 130) ||
                    (nupType >= 161 && nupType <= 164);
    if (nupOn == 1 && turnsPage)
        return orientation == 1;
    if (duplexOn == 1 && duplexType >= 17)
        return orientation == 1;
    return orientation != 1;
}
