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
// Settings files and the printer-data write walk. Stubs until the persistence exists: nothing
// is loaded, saved or written, and the answer is 0.
int StgLoadSettings(HANDLE printer, const wchar_t *path, uint32_t flags, DriverContext *ctx);
int StgSaveSettings(HANDLE printer, const wchar_t *path, uint32_t flags, DriverContext *ctx);
int StgWritePrinterDataItems(HANDLE printer, DriverContext *ctx, uint32_t area, uint32_t flags);
// Custom media rows back to their empty state. Stub until the custom-media persistence exists.
void StgResetCustomMediaItems(DriverContext *ctx);
