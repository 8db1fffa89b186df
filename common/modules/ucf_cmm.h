// Colour-matching module (module 2): the user colour-matching entries kept in the per-printer
// INI, the judge hooks the rules ask about them, and the entry operations of the build without
// a user interface. The module's pages, its own built-in functions and events come with the
// module itself.
#pragma once
#include <stdint.h>
#include <wchar.h>

struct DriverContext;
struct ControlDescriptor;

#define UCF_CMM_DEFAULT_COUNT 0
#define UCF_CMM_DEFAULT_DEFAULT 4
#define UCF_CMM_DEFAULT_MAX 16

// "CmmCount", "CmmDefault" and "CmmMax" of the display language's section of the per-printer
// INI (missing keys and contexts without an INI read as the defaults above).
int UcfCmmGetCount(DriverContext *ctx);
int UcfCmmGetDefault(DriverContext *ctx);
int UcfCmmGetMax(DriverContext *ctx);
// The user entry a stored colour-matching value selects (value 200 + n), or -1.
int UcfCmmEntryOfValue(DriverContext *ctx, int32_t value);
// The entry of the item bound to the colour-matching choice of UserIcmModeDialog; -1 when that
// control does not exist or selects no user entry.
int UcfCmmCurrentEntry(DriverContext *ctx);
// 1 when the file is an ICC printer profile (RGB connection space) of this maker.
int UcfCmmIsValidProfile(const wchar_t *path);
// Judge hooks 1292 (current entry before CmmDefault), 1293 (CmmCount has reached CmmMax) and
// 1294 (the profile path being edited names a valid profile); 0 for every other item.
uint32_t UcfCmmJudgeHook(DriverContext *ctx, uint16_t id);

void UcfCmmSetCount(DriverContext *ctx, int32_t n);
// "ColorMatching%d%s" of the entry and the language code.
wchar_t *UcfCmmSectionName(DriverContext *ctx, wchar_t *buffer, size_t size, int32_t n);
// The name and profile-path controls of the profile dialog; null when missing.
ControlDescriptor *UcfCmmGetModeControl(DriverContext *ctx);
ControlDescriptor *UcfCmmGetProfileControl(DriverContext *ctx);
// Loads entry n (0 beyond the count, empty texts for n < 0) into the items of the name and
// path controls, found through the controls' keywords.
void UcfCmmLoadEntryToItems(DriverContext *ctx, int32_t n);
// Writes the name and path items as entry n (only 0 <= n < count).
void UcfCmmStoreEntry(DriverContext *ctx, int32_t n);
// Moves the later entries down one place and lowers the count (only 0 <= n < count).
void UcfCmmDeleteEntry(DriverContext *ctx, int32_t n);
int UcfCmmEntryOfItem(DriverContext *ctx, uint16_t item);
// Keeps the colour item that the adjusted object selects, so that a dialog left without OK
// can put it back.
void UcfCmmRecordAdjustItem(DriverContext *ctx);
