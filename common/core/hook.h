// Extension hook table (the feature modules' handlers per context), the build's fixed feature
// switches, the undo stack of settings snapshots, font tables and two small page tables.
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;
struct ItemTable;

void HookLoadTable(DriverContext *ctx);
void HookFreeTable(DriverContext *ctx);
void HookItemNotify(DriverContext *ctx, uint16_t function);
LRESULT HookWindowMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                          LPARAM lParam);
void HookBroadcastEvent(DriverContext *ctx, int event, void *data);

// Events fired here.
#define HOOK_EVENT_TABLE_BUILT 1
#define HOOK_EVENT_TABLE_FREED 2
#define HOOK_EVENT_DECORATE_STRING 16
#define HOOK_EVENT_UNDO_PUSHED 26
#define HOOK_EVENT_UNDO_RESTORED 27

// ---- fixed switches ----------------------------------------------------------------

#define SYS_STATIC_FEATURES 0x884u
int SysFeatureEnabled(uint32_t feature);
int CtxTestModelFlags(DriverContext *ctx, uint32_t mask);

// ---- undo snapshots and item-table snapshot ----------------------------------------------

void CtxPushUndo(DriverContext *ctx);
void CtxPopUndo(DriverContext *ctx, int restore);
ItemTable *CtxSaveOptionStates(DriverContext *ctx);
void CtxRestoreOptionStates(DriverContext *ctx, ItemTable *copy);

// ---- font tables ------------------------------------------------------------------------

#define FONT_NAME_CHARS 32
struct FontSubstEntry {
    wchar_t trueTypeName[FONT_NAME_CHARS];
    wchar_t deviceName[FONT_NAME_CHARS];
};
struct DeviceFontEntry {
    uint32_t fontId;
    wchar_t name[FONT_NAME_CHARS];
};
// Items of the tables: counts and 32-bit references.
#define ITM_FONT_SUBST_COUNT 10004
#define ITM_FONT_SUBST_TABLE 10005
#define ITM_DEVICE_FONT_COUNT 10006
#define ITM_DEVICE_FONT_TABLE 10007
#define ITM_OPTION_FONT_COUNT 10008
#define ITM_OPTION_FONT_TABLE 10009

// A font table lives outside the settings block; its item holds a 32-bit reference that
// names the rows within the process for as long as any settings copy holds it.
uint32_t FontTableRegister(void *rows);   // 0 for null or when no slot is left
void *FontTableRows(uint32_t ref);        // null for 0 or a reference no longer known
void FontTableFree(uint32_t ref);         // frees the rows and forgets the reference

uint32_t CtxGetDeviceFontCount(DriverContext *ctx);
const wchar_t *CtxGetDeviceFontName(DriverContext *ctx, uint32_t n);
// Takes ownership of a table registered with FontTableRegister; 0 reloads the default table.
void CtxSetFontTable(DriverContext *ctx, uint32_t count, uint32_t tableRef);
const wchar_t *CtxFindFontSubstitute(DriverContext *ctx, const wchar_t *trueTypeName);

// ---- page tables -------------------------------------------------------------------------

uint16_t UiGetStateImageId(uint16_t control, uint16_t value, uint32_t state);
uint16_t UiGetStateImageExtra(uint16_t control, uint16_t value);
uint16_t UiSelectCaptionOverride(DriverContext *ctx, uint16_t control);
void UiClearCaptionOverride(DriverContext *ctx);
