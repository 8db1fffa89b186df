// Items kept in printer data and the per-printer INI.
#pragma once
#include <stdint.h>
struct DriverContext;
// Stub until printer set-up and persistence are built: answers 1 for a context, 0 for null,
// and refreshes nothing.
int StgRefreshDeviceSettings(DriverContext *ctx);
// Stub until the job-control module is bound: reads nothing and answers 0, so the item keeps
// its value.
int StgReadItemAltName(DriverContext *ctx, uint32_t id);
void StgFreeFontTables(DriverContext *ctx);
