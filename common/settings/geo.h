// Paper geometry of the model: custom size limits and automatic output papers.
#pragma once
#include <stdint.h>

struct DriverContext;

// Custom paper size limits in 1200-dpi units.
struct FreeSizeLimits {
    int32_t minWidth, maxWidth, minLength, maxLength;
};

const FreeSizeLimits *GeoGetDefaultFreeSizeLimits(void);
const FreeSizeLimits *GeoGetModelFreeSizeLimits(void);
// 1 when the paper is one of the automatic output papers (none in this model).
int GeoIsAutoOutputPaper(DriverContext *ctx, int32_t paper);
