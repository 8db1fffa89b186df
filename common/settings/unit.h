// Units of measure shown to the user.
#pragma once
struct DriverContext;

// 1 when the display unit (ndmDspUnit) is millimetres.
int UnitIsMetric(DriverContext *ctx);
