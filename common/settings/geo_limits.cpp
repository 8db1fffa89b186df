// Custom paper size limits and the automatic output papers of the model.
#include "geo.h"
#include "itm_tables.h"

static const FreeSizeLimits kDefaultFreeSizeLimits = {4724, 14030, 6992, 28346};
static const FreeSizeLimits kModelFreeSizeLimits = {0, 0, 0, 0};

const FreeSizeLimits *GeoGetDefaultFreeSizeLimits(void) { return &kDefaultFreeSizeLimits; }
const FreeSizeLimits *GeoGetModelFreeSizeLimits(void) { return &kModelFreeSizeLimits; }

int GeoIsAutoOutputPaper(DriverContext *ctx, int32_t paper)
{
    // The list is empty in this model, so no paper is an automatic output paper.
    (void)ctx;
    (void)paper;
    return 0;
}
