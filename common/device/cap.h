// Capability predicates: small tests of fixed build switches and item values used across the
// driver, and the store of a device's tray answers.
#pragma once
#include <stdint.h>

struct DriverContext;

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
