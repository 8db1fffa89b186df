// Typed access to the items of a context's settings.
#pragma once
#include <stdint.h>
struct DriverContext;

intptr_t ItmGetRaw(DriverContext *ctx, uint32_t id);
intptr_t ItmGetSavedRaw(DriverContext *ctx, uint32_t id);
int ItmSetSavedRaw(DriverContext *ctx, uint32_t id, intptr_t value);
