// Units of length: 0.1 mm (device mode, metric display), 0.01 inch (inch display), dots at
// 1200 dpi (model limits, user paper sizes) and dots at the output resolution (geometry items).
#pragma once
#include <stdint.h>

struct DriverContext;
struct ControlDescriptor;

// Unit flags of UnitToDots and UnitFromDots.
enum UnitKind { UNIT_10TH_MM = 1, UNIT_100TH_INCH = 2 };

// 1 when the display unit (ndmDspUnit) is millimetres.
int UnitIsMetric(DriverContext *ctx);
// The display unit as a UnitKind.
int UnitGetDisplayKind(DriverContext *ctx);

// Conversions with the driver's rounding; r is a resolution in dpi, and a resolution of 0
// gives 0.
uint32_t UnitInchToMm(uint32_t v);
uint32_t UnitMmToInch(uint32_t v);
uint32_t UnitDotsTo10thMm(uint32_t a, uint32_t r);
uint32_t UnitDotsTo100thInch(uint32_t a, uint32_t r);
uint32_t Unit10thMmToDots(uint32_t a, uint32_t r);
uint32_t Unit100thInchToDots(uint32_t a, uint32_t r);
uint32_t UnitRescaleDots(uint32_t a, uint32_t from, uint32_t to);
// The largest even 1200-dpi count that does not exceed the value, at resolution r.
uint32_t UnitToDots(int unit, uint32_t value, uint32_t r);
// The smallest unit value whose 1200-dpi count reaches the dots.
uint32_t UnitFromDots(int unit, uint32_t dots, uint32_t r);

// 1200-dpi counts to and from the display unit; a negative value gives 0. With an item, the
// first reads the item's logical value and the second stores its result into the item.
int32_t UnitDotsToDisplay(DriverContext *ctx, uint16_t item, int32_t value);
int32_t UnitDisplayToDots(DriverContext *ctx, uint16_t item, int32_t value);

// Custom width (916) or length (917) limits in display units, rounded inward; 0 for other items.
int UnitGetFreeSizeLimits(DriverContext *ctx, uint16_t item, int32_t *outMin, int32_t *outMax);
// Range of a length control in display units, rounded inward: a size control of the custom-size
// dialogs by its tray and orientation, else from the numeric range of its model node (1200-dpi
// units); 1 when written.
int UnitGetControlRange(DriverContext *ctx, const ControlDescriptor *control, int32_t *outMin,
                        int32_t *outMax);
// a * b / c in 32-bit signed arithmetic; -1 when c is 0.
int32_t UnitMulDiv(int32_t a, int32_t b, int32_t c);
// 1 when the display language writes numbers with a decimal comma.
int UnitUsesDecimalComma(DriverContext *ctx);
