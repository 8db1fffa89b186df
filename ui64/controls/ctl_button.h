// Labels, pictures, buttons, check boxes and radio buttons.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

#define CTL_TYPE_RADIO 41

// Type data kind 9: a button with two lines of text.
#define CTL_DATA_TWO_LINES 9
struct CtlDataTwoLines {
    uint16_t kind;
    uint16_t firstText;
    uint16_t secondText;
    uint16_t unused;
    uint16_t separator;
};

// Formats a label's text: the format with the value when it holds exactly one integer
// conversion (d, i, u, x, X or o, with flags, width, precision and l or h), else the format's
// text as it stands. out has size characters.
void CtlFormatLabel(const wchar_t *format, int32_t value, wchar_t *out, size_t size);

LRESULT CtlLabelOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlPictureOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlPicture3OnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
// The one value a picture shows, that of its PickOne item when it shows no related control's:
// 1 with the value, else 0 (the picture then shows every allowed option).
int CtlPictureSelectedValue(DriverContext *ctx, const ControlDescriptor *control, uint16_t *value);
LRESULT CtlButtonOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlTextButtonOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlButtonOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                           LPARAM lParam);
// Owner-drawn faces of the buttons: WM_MEASUREITEM gives the client area, WM_DRAWITEM draws the
// bevelled face (with two lines of text when the type data has them) and the node's pictures.
LRESULT CtlButtonOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CtlButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CtlCheckOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlCheckOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                          LPARAM lParam);
LRESULT CtlCheckOnClick(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                        WPARAM wParam, LPARAM lParam);
// The option value a radio button stands for: its own ID, or its related control's ID where
// it has one (a radio whose value, as its ID, would clash with another page's control). Any
// other control: its ID.
uint16_t CtlRadioValue(const ControlDescriptor *control);
LRESULT CtlRadioOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlRadioOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                          LPARAM lParam);
LRESULT CtlRadioOnClick(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                        WPARAM wParam, LPARAM lParam);
// Adds each entry's step to its control's value, held inside the node's range. Always 1.
LRESULT CtlStepLinkedValues(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
// The click cycle of the picture types: the item's next allowed option. 1 when stored.
LRESULT CtlCycleValue(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                      WPARAM wParam, LPARAM lParam);
// 1 when the option may be chosen: it has no rule of its own, or its rule does not disable it.
int CtlIsOptionAllowed(DriverContext *ctx, const ItemNode *node, void *optionRules, uint16_t value);
