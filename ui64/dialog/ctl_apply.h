// Applying a control's new value under the rules of its compiled node.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// With setFirst the value (logical) is stored into the control's item first; with 0 the item
// holds it already. Then the node's conflict check: without a conflict the node's value actions
// and the control's built-in function run; with one the conflict message is shown (a numeric
// edit's is posted to the page and taken as OK at once) and its answer keeps the change or takes
// it back. Returns 1 when the change was refused and taken back, else 0 (also without a page).
int CtlApplyValue(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, uint32_t value,
                  int setFirst);
// CtlApplyValue with setFirst = 1: what a type handler calls with the value it read.
int CtlSetValueAndApply(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, uint32_t value);
