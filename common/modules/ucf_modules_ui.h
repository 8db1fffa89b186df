// Handlers the interface build's module table names for the presets, chapters, summary and
// setting-locks modules (the window-free parts are in the modules' own headers).
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

int UcfChapterOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfChapterOnEvent(DriverContext *ctx, int event, void *data, void *privateData);
// Built-in function 300 on the chapter dialog: 0 added, 1 refused (after its message), -1
// nothing to add.
int UcfChapterAddFromPageList(DriverContext *ctx, PageDescriptor *page);

int UcfLockOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);
int UcfLockOnEvent(DriverContext *ctx, int event, void *data, void *privateData);

// Rebuilds a summary box's text (the box's summary list, else its item's text, else its own
// text, with "\n" sequences as line breaks in a multi-line box) and sets it only when changed.
void UcfSummaryBuild(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
// Control messages: each module rebuilds its summary box as it paints and lets the paint go on
// (0).
LRESULT UcfSummaryOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                   LPARAM lParam, void *privateData);
// The presets module's page logic: the save dialog's proposal, the focus after a resolved
// conflict, PresetTab's list menu and double-click, the maintenance dialog's summary box.
LRESULT UcfPresetOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                  LPARAM lParam, void *privateData);
// The first repeated preset name: its index, posted to the page window as the duplicate-name
// message (WM_APP + 4); -1 when all names differ.
int UcfPresetCheckDuplicateName(DriverContext *ctx, HWND page);
// An empty name of the current settings: warning, the focus back into the name edit, the row
// selected again, and 1; else 0.
int UcfPresetRequireName(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *list, int row);
// The setting-locks module's page logic: the limitation dialog's locked values, check boxes and
// OK, the limitation status box.
LRESULT UcfLockOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                LPARAM lParam, void *privateData);

// The chapters module's page logic (chapter dialog, covers tab, cover dialogs).
LRESULT UcfChapterOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                   LPARAM lParam, void *privateData);
// Draws one row of a chapter row list from the table; 0 (the list answers the message).
int UcfChapterDrawRows(DriverContext *ctx, PageDescriptor *page, const DRAWITEMSTRUCT *item);
// The mark a tray option gets in its combo (a string ID, 0 for none).
typedef uint16_t (*UcfTrayMarkFn)(DriverContext *ctx, uint16_t value, uint64_t stored, const void *data);
int UcfChapterFillTrayCombo(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UcfTrayMarkFn mark,
                            const void *data);
