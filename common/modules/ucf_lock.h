// The setting-locks module: the administrator's locks carried into the user's preset and
// quality files (the file's own value kept under the item's key with "Lock" appended), the
// stamps' lock sections, the locked values restored by built-in functions.
#pragma once
#include <stdint.h>
#include <wchar.h>

struct DriverContext;

// Built-in functions and events of the module that need no window (both builds).
int UcfLockHandleBuiltInFunc(DriverContext *ctx, uint16_t function);
int UcfLockHandleEvent(DriverContext *ctx, int event, void *data);

// The locked values kept in their work items (built-in function 312).
void UcfLockSnapshotItems(DriverContext *ctx);
// One item set to the administrator's default by its built-in function number (10000-11976);
// 0 for a number without an item.
int UcfLockApplyItemMap(DriverContext *ctx, uint16_t function);
void UcfLockReloadSettings(DriverContext *ctx);
void UcfLockCopyPrintMethod(DriverContext *ctx);

// Events 59 and 60: every preset file, every quality file.
void UcfLockApplyToPresets(DriverContext *ctx);
void UcfLockApplyToQualitySets(DriverContext *ctx);
// One item's lock set or lifted in the first count files of the preset list.
int UcfLockApplyToFile(DriverContext *ctx, uint16_t item, int lockSet, int count, const wchar_t *ini);
// The same over the quality list; in pair mode (ndmDstResolutionBoth) the width and height
// follow. 0 when, in pair mode, a quality file has no ndmDstResolutionBoth key.
int UcfLockApplyResolutionFile(DriverContext *ctx, uint16_t item, int lockSet, int count, const wchar_t *ini);
// Removes the item's "Lock" key from a section of a file.
int UcfLockWriteKey(DriverContext *ctx, const wchar_t *file, const wchar_t *section, uint16_t item);

// Events 63 and 64: the "Lock" keys removed from the files of an exported bundle (the path
// names the bundle file whose name the members follow).
void UcfLockExportPresetFiles(DriverContext *ctx, const wchar_t *pattern);
void UcfLockExportQualityFiles(DriverContext *ctx, const wchar_t *pattern);

// Stamps under their lock sections of the per-printer INI ("Stamp%d<language>Lock").
wchar_t *UcfLockStampSectionName(DriverContext *ctx, wchar_t *buffer, int n);
void UcfLockWriteStampSections(DriverContext *ctx);
void UcfLockClearStampSections(DriverContext *ctx);
int UcfLockLoadStampLock(DriverContext *ctx, int n);
