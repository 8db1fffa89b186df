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

// Decorates a loaded resource string with the current settings (the string IDs that a tray's
// name, a paper size's dimensions, the unit, the custom size's limits, a custom media's name or
// a feature module complete); other strings stay as they are.
void ItmDecorateString(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size);
// The engine build's decoration: as ItmDecorateString, except that a custom media's name goes
// through the system code page and is cut to the buffer without splitting a two-byte character.
void ItmDecorateStringWithValue(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size);
