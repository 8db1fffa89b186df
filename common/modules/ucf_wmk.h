// The watermark module (module 1): the stamp list of EditTab, the three stamp dialogs, the font
// combos of the stamp, margin and anti-copy dialogs, built-in function 327 and the events of the
// control state and of the preview's overlay.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

#define UCF_EVENT_DRAW_OVERLAY 7

// Event 7: a picture control draws a value that carries an overlay.
struct UcfDrawOverlayEvent {
    ControlDescriptor *control;
    int64_t width;             // the page picture in pixels
    int64_t height;
    HDC target;                // the off-screen preview the picture is composed in
    RECT *area;                // the drawing rectangle in the target's coordinates
    int64_t placementRow;
};

// Stamps kept whatever the user does (the first five), and the list size at which adding stops.
#define UCF_WMK_FIXED_STAMPS 5
#define UCF_WMK_FULL_LIST 32

// Built-in function 327: the current watermark settings saved as the selected stamp while the
// watermark is on. 1 for 327, else 0.
int UcfWmkOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *privateData);

// Interface build.
LRESULT UcfWmkOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                               LPARAM lParam, void *privateData);
int UcfWmkOnEvent(DriverContext *ctx, int event, void *data, void *privateData);
// Fills a font combo with the installed TrueType families and selects the stored face (else
// the default interface font, else the first entry, whose name is then stored). Entry count.
int UcfWmkFillFontCombo(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *combo, uint16_t fontItem);
// The label of stamp kind in the list: the text of its dialog's name field, or "read error".
void UcfWmkStampLabel(DriverContext *ctx, wchar_t *out, size_t chars);
