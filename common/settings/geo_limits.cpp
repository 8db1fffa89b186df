// Custom paper size limits and the automatic output papers of the model.
#include "geo.h"
#include "itm_tables.h"

static const FreeSizeLimits kDefaultFreeSizeLimits = {4724, 14030, 6992, 28346};
static const FreeSizeLimits kModelFreeSizeLimits = {0, 0, 0, 0};

const FreeSizeLimits *GeoGetDefaultFreeSizeLimits(void) { return &kDefaultFreeSizeLimits; }
const FreeSizeLimits *GeoGetModelFreeSizeLimits(void) { return &kModelFreeSizeLimits; }

int GeoIsAutoOutputPaper(DriverContext *ctx, int32_t paper)
{
    // The list holds the papers of automatic output A4 and Letter, then the marker 1027, then
    // those of the others; it ends with 0 (and is empty in this model).
    const int32_t *list = ItmGetAutoOutputPaperList();
    if (!list || list[0] == 0)
        return 0;
    int32_t automatic = GeoGetAutoOutputPaper(ctx);
    int firstPart = automatic == 1 || automatic == 9;
    int inFirst = 1;
    for (const int32_t *p = list; *p != 0; p++) {
        if (*p == 1027) {
            inFirst = 0;
            continue;
        }
        if (*p == paper && inFirst == firstPart)
            return 1;
    }
    return 0;
}
