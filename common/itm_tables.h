// Small fixed tables of the model data and their lookups.
#pragma once
#include <stdint.h>

struct DriverContext;

// Logical value, its substitute and the item that gates the substitution; value 0 ends.
struct ValueSubstitutionRow {
    uint16_t value;
    uint16_t substitute;
    uint16_t gateItem;
};

const ValueSubstitutionRow *ItmGetValueSubstitutionTable(void);
