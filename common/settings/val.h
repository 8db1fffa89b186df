// Built-in value lists (the raw values an item may take in this model) and value sets (groups
// of items or values the model names by number).
#pragma once
#include <stdint.h>

// The raw values an item may take; item 0 ends the table.
struct BuiltinValueList {
    int16_t item;
    uint32_t count;
    const int32_t *values;
};

// A numbered set of values (the item field is -1; the final row is {0, 0, null}).
struct ValueSet {
    int16_t item;
    uint32_t count;
    const int32_t *values;
};

const BuiltinValueList *ValGetBuiltinLists(void);
const ValueSet *ValGetValueSetTable(uint32_t *count);
const BuiltinValueList *ValFindBuiltinList(int16_t item);
int ValIsInBuiltinList(int16_t item, int32_t value);
int ValIsInList(const BuiltinValueList *row, int32_t value);
const ValueSet *ValGetValueSet(uint32_t i);
int ValIsInValueSet(uint32_t i, int32_t value);
