// Spin sliders, scroll-info controls (one with a look of its own), the trackbar, the tab control
// and the tree control.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dlg_types.h"

struct DriverContext;

// The tab control's type, and its type data kind 6: the tabs, each with the IDs of the controls
// it shows.
#define CTL_TYPE_TAB 104
#define CTL_DATA_TAB_PAGES 6
struct CtlTab {
    uint16_t labelId;
    int16_t controlCount;
    const uint16_t *controls;
};
struct CtlDataTabPages {
    uint16_t kind;
    int16_t tabCount;
    const CtlTab *tabs;
};

LRESULT CtlSliderOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlSliderOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlSliderOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam);
LRESULT CtlScrollOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlScrollOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlScrollThemelessOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
// For WM_LBUTTONDOWN on a type-84 control (from the control window procedure) the page
// argument is the address of a window handle that receives the pressed-button indicator (the
// caller destroys it); for every other message it is the page.
LRESULT CtlScrollOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam);
LRESULT CtlTrackbarOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlTrackbarOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlTrackbarOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                             WPARAM wParam, LPARAM lParam);
LRESULT CtlTabOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlTabOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                        WPARAM wParam, LPARAM lParam);
LRESULT CtlTreeOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
LRESULT CtlTreeOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                         WPARAM wParam, LPARAM lParam);
// Shows the controls of one tab and hides those of the others: the shown tab's control count,
// or the type data's kind when it is not a tab block.
int CtlTabShowPage(PageDescriptor *page, ControlDescriptor *control, int tab);
// 1 when the control belongs to a tab of the page's tab control (its first control of type 104
// with a tab block) other than the chosen one; onTab is set when it belongs to any tab.
int CtlTabHidesControl(PageDescriptor *page, const ControlDescriptor *control, int *onTab);
void CtlPaintScroll(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
void CtlPaintScrollReversed(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
void CtlDrawScrollArrows(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, int reversed);
int CtlScrollArrowWidth(void);
// 1 when a module says the scroll-info control runs backwards (event 58).
int CtlScrollIsReversed(DriverContext *ctx, ControlDescriptor *control);
