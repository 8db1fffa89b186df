// The built-in value lists of the items (written by tools/gen_builtin_lists.py).
#pragma once
#include <stdint.h>

// The raw values an item may take; item 0 ends the table.
struct BuiltinValueList {
    int16_t item;
    uint32_t count;
    const int32_t *values;
};

const BuiltinValueList *ValGetBuiltinLists(void);
