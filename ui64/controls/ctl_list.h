// Lists, combo boxes, icon lists, the check list and the preset list.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// Check-list pictures: off, off greyed, on, on greyed.
#define CTL_CHECK_OFF 7001
#define CTL_CHECK_OFF_GREY 7002
#define CTL_CHECK_ON 7003
#define CTL_CHECK_ON_GREY 7004

// The check list's control type: each row switches an item of its own.
#define CTL_TYPE_CHECK_LIST 49

// The ControlFlags bit of an icon list whose rows are pictures.
#define CTL_FLAG_PICTURE_ROWS 0x8000000u

LRESULT CtlListOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlListOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlListOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                         LPARAM lParam);
LRESULT CtlComboOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlComboSelectValue(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlComboOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                          LPARAM lParam);
LRESULT CtlDrawnComboOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlDrawnComboOnDraw(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            WPARAM wParam, LPARAM lParam);
LRESULT CtlIconListOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlIconListOnDraw(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                          WPARAM wParam, LPARAM lParam);
LRESULT CtlIconList2OnDraw(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam);
LRESULT CtlPresetListOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlPresetListOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                               WPARAM wParam, LPARAM lParam);
LRESULT CtlPresetListOnDraw(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            WPARAM wParam, LPARAM lParam);
// The INI key of a preset-list row's preset, taken from the row's option (its item data), into
// a buffer of size characters. 0 when the row holds no preset option or the key does not fit.
int CtlPresetRowKey(HWND list, int row, wchar_t *key, int size);
// The name of the preset an option of the preset number stands for (119 + its index), or its
// key when it has none; size must hold PST_KEY_CHARS at least.
int CtlPresetOptionName(DriverContext *ctx, uint16_t option, wchar_t *text, uint32_t size);
// The Name (kind 1) or Comment (kind 2) of a preset-list row's entry, into size characters.
int CtlPresetRowText(DriverContext *ctx, HWND list, int row, int kind, wchar_t *text, uint32_t size);
