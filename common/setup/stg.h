// Items kept in printer data and the per-printer INI.
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;
struct ItemRecord;
// Stub until printer set-up and persistence are built: answers 1 for a context, 0 for null,
// and refreshes nothing.
int StgRefreshDeviceSettings(DriverContext *ctx);
void StgFreeFontTables(DriverContext *ctx);
// An item in the queue's printer data under the item's own name (such as "ndmOwnerName").
// Stubs until the persistence of items in printer data exists: nothing is read or written,
// the answer is 0 and the item keeps its value.
int StgReadItemAltName(HANDLE printer, DriverContext *ctx, ItemRecord *rec);
int StgWriteItemAltName(HANDLE printer, DriverContext *ctx, ItemRecord *rec);
