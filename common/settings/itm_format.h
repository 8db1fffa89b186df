// Item values as display text.
#pragma once
#include <stdint.h>
#include <wchar.h>
#include "itm_access.h"

// The display string of an option string (the option itself when it has none).
uint32_t ItmGetDisplayStringId(uint32_t option);

// Writes the display text of a value of the item by the low byte of its node's type word
// (1, 2 list, 4 Boolean, 8 Numeric with the unit string of its range, 16 String); texts
// longer than the buffer are cut.
void ItmFormatValueOf(DriverContext *ctx, const ItemRecord *rec, uint16_t nodeType,
                      uint16_t unitStringId, ItmRaw value, wchar_t *buffer, uint32_t size);
// The display text of the current value of the item with this model keyword ("%d" of the
// value for a keyword without a node).
void ItmFormatValue(DriverContext *ctx, uint16_t keywordId, wchar_t *buffer, uint32_t size);
