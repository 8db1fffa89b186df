// Capability predicates: small tests of fixed build switches and item values used across the
// driver, and the store of a device's tray answers.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;
struct ResolutionRow;

// Stores the value into the item (the reserved switch that would store 0 for tray code 1 is
// off in this build).
void CapStoreTrayValue(uint32_t trayCode, uint16_t item, uint32_t value, DriverContext *ctx);
int CapIsReservedSwitchSet(void);                             // 0
// The raw value of a custom-function item (wdmCustomFunc0-31), 0 for any other item.
uint32_t CapGetCustomFunction(DriverContext *ctx, uint16_t item);
// 1 when the values the rules allow for the sort type offer more than the single value 0
// (no sorting); 0 when only 0 is allowed, the list cannot be built or memory runs out.
int CapCanSort(DriverContext *ctx);
// Switches 1-8 of the fixed switch table (only 1 is on); 0 for any other number.
int CapIsFeatureSwitchOn(int16_t number);
int CapHasFeature15(void);                                    // 0

// 1 when a duplex unit is installed (ndmSourceOptionTypeDuplex not 0).
int CapDuplexInstalled(DriverContext *ctx);
// Resolution pairs {x, y} the model offers for ndmDstResolutionW (the rules' disabled ones left
// out unless a module asks for all through event 30) into output (two LONGs each, may be null);
// the number of pairs, at least the model's own resolution.
LONG CapGetResolutions(DriverContext *ctx, LONG *output);

// The static resolution table.
const ResolutionRow *CapFindResolution(uint16_t code);
uint16_t CapResolutionCodeByDpi(uint16_t x, uint16_t y);
uint16_t CapFirstResolutionCode(uint16_t x);
uint16_t CapNextResolutionCode(uint16_t x, uint16_t code);
