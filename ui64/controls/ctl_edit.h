// Edit boxes (types 61 and 62) and numeric edits (type 63).
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;
struct NumericRange;
struct StringValueRecord;

// ControlFlags read by the edits.
#define CTL_FLAG_NO_ARROW_STEP 0x200000u  // the arrow keys do not step this numeric edit
#define CTL_FLAG_PATH_LIMIT 0x400000u     // an edit's text limit is capped at 260 characters
#define CTL_FLAG_KEEP_BLANKS 0x800000u    // leading and trailing blanks stay in the text
#define CTL_FLAG_LENGTH 0x80000000u       // 1200-dpi item shown in 0.1 mm or 0.01 inch

// Character types and display flags of a string range record.
#define CTL_CHARS_ASCII 2
#define CTL_SHOW_PASSWORD 256

// Largest integer part a length edit takes, in millimetres and in inches.
#define CTL_LENGTH_MAX_MM 45455070
#define CTL_LENGTH_MAX_INCH 1789569

// Parameter record of the numeric edits' events: the control and a number (an answer where the
// event asks for one, preset to 0).
struct CtlNumberEvent {
    ControlDescriptor *control;
    int64_t value;
};
// Events the numeric edits and the arrow-key step send.
#define CTL_EVENT_NUMBER_SHOW 38
#define CTL_EVENT_NUMBER_TYPED 39
#define CTL_EVENT_NUMBER_CHECK 40
#define CTL_EVENT_NUMBER_CHANGED 41
#define CTL_EVENT_NUMBER_SHOW_SECOND 51
#define CTL_EVENT_KEY_STEP 55

// The range record of the control's node: a Numeric node's, a String node's; null otherwise.
const NumericRange *CtlNumericRange(const ControlDescriptor *control);
const StringValueRecord *CtlStringRange(const ControlDescriptor *control);
// 1 when the item keeps a stored value of its own (storage class non-zero).
int CtlItemHasStore(const ControlDescriptor *control);

LRESULT CtlEditOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlEditOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlEditOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                         LPARAM lParam);
LRESULT CtlNumberOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlNumberOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlNumberOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                           LPARAM lParam);
LRESULT CtlNumberOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam);
// Tells the user the numbers the edit takes (the driver's message box, owned by the page) and
// puts the focus back into the edit with its text selected.
int CtlNumberTellRange(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);

// Keys a numeric edit takes: the digits, backspace and the language's decimal mark. 1 = pass.
int CtlFilterNumericKey(DriverContext *ctx, WPARAM character);
// Keys and pastes a text edit takes: the ASCII rule of its string range and the item's size in
// 8-bit bytes (wide items in characters). 1 = pass.
int CtlFilterTextKey(DriverContext *ctx, ControlDescriptor *control, WPARAM character);
int CtlFilterTextPaste(DriverContext *ctx, ControlDescriptor *control);
