// Built-in functions that controls and rule actions run by number.
#pragma once
#include <stdint.h>
struct DriverContext;

// 1, 3 and 4 recompute paper and scale (GeoOnPaperSizeChanged with that kind), 2 raises bit 28
// of the change-flag word, every other number goes to the feature modules. A null context
// does nothing.
void DlgRunBuiltInFunc(DriverContext *ctx, uint16_t function);
