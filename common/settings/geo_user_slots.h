// The user-size slot (0-9) of dmPaperSize and of ndmOutPaperSize, or -1.
#pragma once
#include <stdint.h>
struct DriverContext;
int GeoGetSourceUserSizeSlot(DriverContext *ctx);
int GeoGetOutputUserSizeSlot(DriverContext *ctx);
