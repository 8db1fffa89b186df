// The output resolution follows the print quality.
#include "geo_quality.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_tables.h"

// A positive print quality is a dpi: 600 sets dmYResolution and both output resolutions to 600,
// then picks the balance macro. Symbolic qualities are negative and end early.
void GeoResolutionFromQuality(void *devmode, DriverContext *ctx)
{
    DEVMODEW *dm = (DEVMODEW *)devmode;
    if (!dm || dm->dmPrintQuality <= 0)
        return;
    uint32_t dpi = (uint32_t)dm->dmPrintQuality;
    dm->dmYResolution = dm->dmPrintQuality;
    ItmSetRaw(ctx, ITEM_ndmDstResolutionW, dpi);
    ItmSetRaw(ctx, ITEM_ndmDstResolutionH, dpi);
    ItmSetBalanceMacroFor(dpi, ctx);
}
