// Control types and the slot dispatchers of the dialog framework.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

typedef LRESULT (*CtlClickFn)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                              UINT message, WPARAM wParam, LPARAM lParam);
typedef LRESULT (*CtlPageFn)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
typedef LRESULT (*CtlCommandFn)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                WPARAM wParam, LPARAM lParam);
typedef LRESULT (*CtlMessageFn)(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                UINT message, WPARAM wParam, LPARAM lParam);

// One row of the control-type table: six slots, null = nothing to do.
struct ControlTypeRecord {
    int16_t type;
    CtlClickFn clickCycle;
    CtlPageFn onCreate;
    CtlPageFn onUpdate;
    CtlCommandFn onCommand;
    CtlMessageFn onMessage;
    WNDPROC windowProc;
};

#define CTL_TYPE_COUNT 34

// The table's row of a type ID, or null for an unknown type.
const ControlTypeRecord *CtlFindType(int16_t type);
// The control's type data when its first word equals the kind, else null.
void *CtlGetTypeData(const ControlDescriptor *control, uint16_t kind);

// Dispatchers: the feature modules first (hook dispatch), then the type's slot.
LRESULT CtlInitControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlUpdateControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlRunCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                      LPARAM lParam);
LRESULT CtlOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                     LPARAM lParam);
LRESULT CtlRunMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                      WPARAM wParam, LPARAM lParam);
LRESULT CtlOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                     WPARAM wParam, LPARAM lParam);
// Selects the combo entry whose item data is the value and runs the control's command slot;
// the entry count when no entry carries it, 0 when the page has no such control.
LRESULT CtlComboSelectByData(DriverContext *ctx, PageDescriptor *page, uint16_t controlId, uint32_t value);
// Window procedure of a subclassed control: the modules first, then the saved procedure.
LRESULT CALLBACK CtlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
