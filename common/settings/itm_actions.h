#pragma once
#include <stdint.h>
struct DriverContext;
// Runs the action list of every item with a compiled node, in item-table order; answers the
// number of records.
uint32_t ItmRunAllActions(DriverContext *ctx);
