// Pictures of state controls and caption overrides of the pages.
#pragma once
#include <stdint.h>
struct DriverContext;

uint16_t UiGetStateImageId(uint16_t control, uint16_t value, uint32_t state);
uint16_t UiGetStateImageExtra(uint16_t control, uint16_t value);
uint16_t UiSelectCaptionOverride(DriverContext *ctx, uint16_t control);
void UiClearCaptionOverride(DriverContext *ctx);
