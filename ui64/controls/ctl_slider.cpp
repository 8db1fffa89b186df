// Spin sliders, scroll-info controls, the trackbar, the tab control and the tree control.
#include "ctl_slider.h"
#include "ctl.h"
#include "ctl_apply.h"
#include "ctl_draw.h"
#include "dlg_refresh.h"
#include "prv_draw.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "res.h"
#include "unit.h"
#include <commctrl.h>
#include <stdio.h>
#include <string.h>

// Runs the value-moving controls of a page (spin sliders, scroll bars, a trackbar) plus a tab
// control and a tree. The create handlers load the window's range, the update handlers copy the
// item's value into the window, and the message handlers read the window's position back and store
// it in the item. Between the two, lengths change between dots and displayed units, and a scroll
// bar that a module reports as reversed has its position flipped, so both directions must apply
// the same conversion. Modules take part through broadcast events, whose structs carry their
// answers back to the sender.
#define CTL_EVENT_SLIDER_CHANGED 43
#define CTL_EVENT_SLIDER_RANGE 46
#define CTL_EVENT_SCROLL_REVERSED 58
// Marks a control whose item is stored in dots but shown in display units. Its window range and
// position are in display units, so values are converted on the way in and on the way out.
#define CTL_FLAG_LENGTH 0x80000000u

// Sent only for length controls, before the conversion to dots, so value is in display units.
struct CtlSliderChangedEvent {
    void *control;
    int64_t value;
};
// The sender zeroes the answer. A listener must set it to exactly 1 for its maximum and minimum to
// replace the computed range, and it must then fill in both.
struct CtlSliderRangeEvent {
    void *control;
    int64_t maximum;
    int64_t minimum;
    int64_t answer;
};
// Any nonzero answer means reversed. With no listener the zero stays and the bar runs forwards.
struct CtlScrollReversedEvent {
    void *control;
    int64_t answer;
};

// Either of the two bits 4 and 8 is enough: state 5 counts as greyed, state 3 does not.
static int CtlIsGreyed(const ControlDescriptor *control)
{
    return (control->state & 0xC) != 0;
}

// The values pointer is read as a NumericRange only after the masked type proves the node numeric.
// Null tells the callers to use their own default range.
static const NumericRange *CtlRangeOf(const ControlDescriptor *control)
{
    const ItemNode *node = control->node;
    if (!node || (node->type & MDL_TYPE_MASK) != MDL_TYPE_NUMERIC || !node->values)
        return nullptr;
    return (const NumericRange *)node->values;
}

// Callers must test for null and also for a zero trackBitmap: the block's steps are used only when
// a track bitmap is set.
static const CtlDataArrows *CtlArrowsOf(const ControlDescriptor *control)
{
    return (const CtlDataArrows *)CtlGetTypeData(control, CTL_DATA_ARROWS);
}

// The item a spin slider steps: its own, else that of the edit it belongs to (the page table
// binds spin sliders to their edits by relatedId only).
static ItemRecord *CtlSliderItem(DriverContext *ctx, PageDescriptor *page, const ControlDescriptor *control)
{
    // The control's own item wins. Without one, the lookup needs both a relatedId and a page, else
    // the result is null and the slider handlers do nothing.
    if (control->item || !control->relatedId || !page)
        return control->item;
    ControlDescriptor *related = ItmFindControl(ctx, page, (uint16_t)control->relatedId);
    return related && related != control ? related->item : nullptr;
}

// Works one way only: it disables a greyed control's window and does not enable it again when the
// grey state ends.
static void CtlGreyWindow(const ControlDescriptor *control)
{
    if (CtlIsGreyed(control) && IsWindowEnabled(control->window))
        EnableWindow(control->window, FALSE);
}

// Limits a position to the range the window holds now, in the window's units and not the item's.
// The low end is tested last, so it wins if the two ends are ever crossed. With -100 to 100, a
// position of 101 becomes 100.
static int32_t CtlClampToRange(HWND window, int32_t p)
{
    int lo = 0, hi = 0;
    SendMessageW(window, SBM_GETRANGE, (WPARAM)&lo, (LPARAM)&hi);
    if (p > hi)
        p = hi;
    if (p < lo)
        p = lo;
    return p;
}

int CtlScrollIsReversed(DriverContext *ctx, ControlDescriptor *control)
{
    CtlScrollReversedEvent event = {control, 0};
    HookBroadcastEvent(ctx, CTL_EVENT_SCROLL_REVERSED, &event);
    return event.answer != 0;
}

// ---- spin sliders (23, 81) ----------------------------------------------------------------

LRESULT CtlSliderOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!ctx || !control->window || !CtlSliderItem(ctx, page, control))
        return 0;
    // The range is settled in layers, each replacing the one before: -100 to 100, then the node's
    // numeric range, then that range in display units for a length control, and last a module's
    // answer.
    int32_t lo = -100, hi = 100;
    const NumericRange *range = CtlRangeOf(control);
    if (range) {
        lo = range->minimum;
        hi = range->maximum;
        if (control->flags & CTL_FLAG_LENGTH)
            UnitGetControlRange(ctx, control, &lo, &hi);
    }
    CtlSliderRangeEvent event = {control, 0, 0, 0};
    HookBroadcastEvent(ctx, CTL_EVENT_SLIDER_RANGE, &event);
    if (event.answer == 1) {
        hi = (int32_t)event.maximum;
        lo = (int32_t)event.minimum;
    }
    SendMessageW(control->window, SBM_SETRANGE, (WPARAM)lo, (LPARAM)hi);
    // The range has to be in the window before the value is, as a scroll bar limits its position
    // to its current range.
    CtlUpdateControl(ctx, page, control);
    return 0;
}

LRESULT CtlSliderOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    ItemRecord *item = ctx && control->window ? CtlSliderItem(ctx, page, control) : nullptr;
    if (!item)
        return 0;
    int32_t v = (int32_t)ItmGetRecordValue(ctx, item);
    // The display range is worked out anew at each update, so a range that has changed since
    // creation reaches the window before the new position does. It is sent only if an end differs.
    if (control->flags & CTL_FLAG_LENGTH) {
        int32_t lo = 0, hi = 0;
        int have = 0, now = 0;
        if (UnitGetControlRange(ctx, control, &lo, &hi)) {
            SendMessageW(control->window, SBM_GETRANGE, (WPARAM)&have, (LPARAM)&now);
            if (have != lo || now != hi)
                SendMessageW(control->window, SBM_SETRANGE, (WPARAM)lo, (LPARAM)hi);
        }
        v = UnitDotsToDisplay(ctx, (uint16_t)item->id, v);
    }
    SendMessageW(control->window, SBM_SETPOS, (WPARAM)v, TRUE);
    CtlGreyWindow(control);
    return 0;
}

LRESULT CtlSliderOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam)
{
    // A scroll message is sent to the parent, so lParam is checked to make sure it came from this
    // control's window. A greyed control ignores it.
    if (message != WM_VSCROLL || !ctx || !control->window || (HWND)lParam != control->window ||
        CtlIsGreyed(control))
        return 0;
    ItemRecord *item = CtlSliderItem(ctx, page, control);
    if (!item)
        return 0;
    const CtlDataArrows *arrows = CtlArrowsOf(control);
    // Without a track bitmap the page step is 0, so page requests leave the position where it is.
    int32_t pageStep = arrows && arrows->trackBitmap ? arrows->pageStep : 0;
    int32_t p = (int32_t)SendMessageW(control->window, SBM_GETPOS, 0, 0);
    switch (LOWORD(wParam)) {
    // Up raises the value and down lowers it, as on a spin button, which is the opposite of a
    // normal vertical scroll bar.
    case SB_LINEUP: p += 1; break;
    case SB_LINEDOWN: p -= 1; break;
    case SB_PAGEUP: p += pageStep; break;
    case SB_PAGEDOWN: p -= pageStep; break;
    case SB_THUMBPOSITION:
    // The thumb position arrives as an unsigned 16-bit word. The int16_t cast restores the sign:
    // 0xFFCE becomes -50, where a plain HIWORD would give 65486 and be clamped to the top of the
    // range.
    case SB_THUMBTRACK: p = (int16_t)HIWORD(wParam); break;
    default: break;
    }
    p = CtlClampToRange(control->window, p);
    // The spin moves at once: a spin bound through its edit is not refreshed by its own item.
    SendMessageW(control->window, SBM_SETPOS, (WPARAM)p, TRUE);
    // Listeners get the position in display units, so the event has to go out before p is turned
    // into dots for storing.
    if (control->flags & CTL_FLAG_LENGTH) {
        CtlSliderChangedEvent event = {control, p};
        HookBroadcastEvent(ctx, CTL_EVENT_SLIDER_CHANGED, &event);
        p = UnitDisplayToDots(ctx, (uint16_t)item->id, p);
    }
    // The item may be the related edit's, as found by CtlSliderItem, so this can change a value
    // the slider does not own.
    ItmStoreValue(ctx, item, (ItmRaw)(int64_t)p);
    ControlDescriptor *related = control->relatedId ? ItmFindControl(ctx, page, (uint16_t)control->relatedId) : nullptr;
    if (related && related->window)
        PostMessageW(related->window, WM_PAINT, 0, 0);
    // Tells the property sheet that this page has unsaved changes, which enables its Apply button.
    if (page && page->window)
        SendMessageW(GetParent(page->window), PSM_CHANGED, (WPARAM)page->window, 0);
    return 1;
}

// ---- scroll-info controls (82, 84) --------------------------------------------------------

typedef HRESULT(WINAPI *CtlSetThemeFn)(HWND, LPCWSTR, LPCWSTR);

LRESULT CtlScrollOnCreate(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !control->item || !control->window)
        return 0;
    const NumericRange *range = CtlRangeOf(control);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    // Only the range is passed. The position is set later by the update handlers.
    info.fMask = SIF_RANGE;
    info.nMin = range ? range->minimum : 0;
    info.nMax = range ? range->maximum : 200;
    SendMessageW(control->window, SBM_SETSCROLLINFO, TRUE, (LPARAM)&info);
    SendMessageW(control->window, SBM_ENABLE_ARROWS, ESB_ENABLE_BOTH, 0);
    if (control->controlType == 84) {
        // The own look: the visual style is switched off for this control.
        HMODULE theme = LoadLibraryW(L"UxTheme.DLL");
        if (theme) {
            // The function is looked up at run time, so if the library or the export is absent the
            // control just keeps its visual style.
            CtlSetThemeFn set = (CtlSetThemeFn)(void *)GetProcAddress(theme, "SetWindowTheme");
            if (set)
                set(control->window, L" ", L" ");
            FreeLibrary(theme);
        }
    }
    return 1;
}

LRESULT CtlScrollOnUpdate(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !control->item || !control->window)
        return 0;
    SendMessageW(control->window, SBM_SETPOS, (WPARAM)(int32_t)ItmGetRecordValue(ctx, control->item), TRUE);
    CtlGreyWindow(control);
    return 0;
}

// Sets the position as CtlScrollOnUpdate does, but flips it for a reversed bar and then paints the
// control's own look.
LRESULT CtlScrollThemelessOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!ctx || !control->item || !control->window)
        return 0;
    int32_t v = (int32_t)ItmGetRecordValue(ctx, control->item);
    int reversed = CtlScrollIsReversed(ctx, control);
    if (reversed) {
        int lo = 0, hi = 0;
        SendMessageW(control->window, SBM_GETRANGE, (WPARAM)&lo, (LPARAM)&hi);
        // With a range of 0 to 200, a value of 30 puts the thumb at 170. CtlScrollOnMessage takes
        // the same difference to get back from 170 to 30, so the two must change together.
        v = CtlClampToRange(control->window, hi - v);
    }
    SendMessageW(control->window, SBM_SETPOS, (WPARAM)v, TRUE);
    CtlGreyWindow(control);
    // Painting comes after SBM_SETPOS, since that message redraws the standard scroll bar and
    // would cover the custom look. The drawing also reads its thumb position from the window.
    if (reversed)
        CtlPaintScrollReversed(ctx, page, control);
    else
        CtlPaintScroll(ctx, page, control);
    return 0;
}

// Drawing and the press test both take the button width from here, so the area that reacts is the
// area that shows a button.
int CtlScrollArrowWidth(void)
{
    return GetSystemMetrics(SM_CXHSCROLL);
}

// Draws a two-pixel bar for minus and adds an upright for plus. For a button from 0 to 17 both
// ways, the middle is 8, so the bar covers x 3 to 13 and y 7 to 9.
static void CtlDrawSign(HDC dc, const RECT &button, int plus)
{
    int mid = (button.top + button.bottom) / 2;
    RECT bar = {button.left + 3, mid - 1, button.right - 4, mid + 1};
    CtlDrawFrame(dc, &bar, GetSysColor(COLOR_MENUTEXT));
    if (plus) {
        int cx = (button.left + button.right) / 2;
        RECT upright = {cx - 1, button.top + 4, cx + 1, button.bottom - 4};
        CtlDrawFrame(dc, &upright, GetSysColor(COLOR_MENUTEXT));
    }
}

// Paints the track, both end buttons and the thumb straight onto the window, from its current
// position and range. The end with the plus sign is the one that raises the item's value: the
// right one normally, the left one when reversed.
void CtlDrawScrollArrows(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, int reversed)
{
    if (!ctx || !control || !control->window)
        return;
    int focused = GetFocus() == control->window;
    HDC dc = CtlGetDrawDC(ctx, control->window);
    if (!dc)
        return;
    int pos = (int)SendMessageW(control->window, SBM_GETPOS, 0, 0);
    int lo = 0, hi = 0;
    SendMessageW(control->window, SBM_GETRANGE, (WPARAM)&lo, (LPARAM)&hi);
    int range = hi - lo;
    // An empty range draws nothing, which also keeps the thumb formula from dividing by zero. The
    // DC is still released below.
    if (range != 0) {
        int b = CtlScrollArrowWidth();
        RECT client;
        GetClientRect(control->window, &client);
        int L = client.left, R = client.right, T = client.top, B = client.bottom;
        RECT track = {L + b, T, R - b, B};
        const CtlDataArrows *arrows = CtlArrowsOf(control);
        if (arrows && arrows->trackBitmap && !PrvSharedPalette(nullptr, 0, 0)) {
            PrvResetOffscreen(ctx);
            PrvDrawImage(ctx, page, control, dc, &track, 0, 0, MAKEINTRESOURCEW(arrows->trackBitmap), PRV_DRAW_OWN_SIZE, 1);
            // The paint DC in ctx->work is shared state. It is replaced for the flush only and put
            // back at once, so a paint already under way keeps its own DC.
            HDC saved = ctx->work->paintDc;
            ctx->work->paintDc = dc;
            PrvFlushOffscreen(ctx, nullptr, &track);
            ctx->work->paintDc = saved;
        }
        RECT left = {L, T, L + b, B}, right = {R - b, T, R, B};
        CtlDrawButtonFace(ctx, page, control, nullptr, dc, &left, 2, 0, 0);
        CtlDrawSign(dc, left, reversed);
        CtlDrawButtonFace(ctx, page, control, nullptr, dc, &right, 2, 0, 0);
        CtlDrawSign(dc, right, !reversed);
        // The thumb's travel is the track less one thumb width. With a width of 200, buttons of 17
        // and position 50 in 0 to 100, the travel is 149 and the thumb starts at 17 + 74 = 91. At
        // 100 it starts at 166 and ends at 183, against the right button. The 64-bit product keeps
        // a wide range from overflowing.
        int thumbLeft = L + b + (int)((int64_t)(R - b - (L + b) - b) * (pos - lo) / range);
        RECT thumb = {thumbLeft, T, thumbLeft + b, B};
        CtlDrawButtonFace(ctx, page, control, nullptr, dc, &thumb, 2, focused, focused);
    }
    CtlReleaseDrawDC(ctx, control->window, dc);
}

void CtlPaintScroll(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    CtlDrawScrollArrows(ctx, page, control, 0);
}

void CtlPaintScrollReversed(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    CtlDrawScrollArrows(ctx, page, control, 1);
}

// The pressed-button indicator: a popup over the pressed arrow button with its sign.
static LRESULT CtlScrollPress(DriverContext *ctx, HWND *indicator, ControlDescriptor *control, LPARAM lParam)
{
    // Cleared before any early return, so the caller can tell from the handle alone whether a
    // popup was made. The return value is 0 in every case.
    if (indicator)
        *indicator = nullptr;
    if (!control->window)
        return 0;
    int b = CtlScrollArrowWidth();
    int x = (int16_t)LOWORD(lParam);
    RECT client;
    GetClientRect(control->window, &client);
    int width = client.right - client.left;
    // A press between the buttons makes no popup. With a width of 200 and buttons of 17, x = 10 is
    // the left button, x = 190 the right one and x = 50 neither.
    if (x > b && x < width - b)
        return 0;
    RECT wr;
    GetWindowRect(control->window, &wr);
    int onLeft = x <= b;
    PageDescriptor *current = ItmFindPage(ctx, (uint16_t)ctx->currentPageId);
    // A popup is placed in screen coordinates, hence the window rectangle here and not the client
    // one used for the hit test.
    HWND popup = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, onLeft ? wr.left : wr.right - b, wr.top, b,
                                 wr.bottom - wr.top, current ? current->window : nullptr, nullptr,
                                 ResLoadLanguageDll(ctx), nullptr);
    if (!popup)
        return 0;
    if (indicator)
        *indicator = popup;
    // Shown without activation, so the focus stays with the control being pressed.
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    int reversed = CtlScrollIsReversed(ctx, control);
    // Uses the same rule as CtlDrawScrollArrows, so the pressed button keeps the sign it had
    // before.
    int plus = onLeft ? reversed : !reversed;
    HDC dc = GetDC(popup);
    if (dc) {
        RECT all = {0, 0, b, wr.bottom - wr.top};
        CtlDrawButtonFace(ctx, nullptr, control, nullptr, dc, &all, 2, 1, 1);
        int mid = all.bottom / 2;
        RECT bar = {4, mid - 1, b - 4, mid + 1};
        CtlDrawFrame(dc, &bar, GetSysColor(COLOR_MENUTEXT));
        if (plus) {
            RECT upright = {b / 2 - 1, 4, b / 2 + 1, all.bottom - 4};
            CtlDrawFrame(dc, &upright, GetSysColor(COLOR_MENUTEXT));
        }
        ReleaseDC(popup, dc);
    }
    // Marks the popup as painted. Otherwise its pending WM_PAINT would let the static control draw
    // over the button just drawn.
    ValidateRect(popup, nullptr);
    return 0;
}

LRESULT CtlScrollOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam)
{
    if (!ctx || !control)
        return 0;
    const CtlDataArrows *arrows = CtlArrowsOf(control);
    // This test must stay ahead of every use of page, because for this message page is really the
    // address of a window handle and reading it as a page would be invalid.
    if (message == WM_LBUTTONDOWN && control->controlType == 84)
        return CtlScrollPress(ctx, (HWND *)page, control, lParam);
    if (message == WM_CTLCOLORSCROLLBAR && control->controlType == 84 && arrows && arrows->trackBitmap) {
        if (page && page->window)
            SetWindowLongPtrW(page->window, DWLP_MSGRESULT, (LONG_PTR)GetStockObject(NULL_BRUSH));
        return 1;
    }
    if (message != WM_HSCROLL || !control->item || !control->window || (HWND)lParam != control->window ||
        CtlIsGreyed(control))
        return 0;
    // Without a track bitmap the steps are 1 for a line and 10 for a page.
    int32_t line = arrows && arrows->trackBitmap ? arrows->lineStep : 1;
    int32_t pageStep = arrows && arrows->trackBitmap ? arrows->pageStep : 10;
    int32_t p = (int32_t)SendMessageW(control->window, SBM_GETPOS, 0, 0);
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: p -= line; break;
    case SB_LINERIGHT: p += line; break;
    case SB_PAGELEFT: p -= pageStep; break;
    case SB_PAGERIGHT: p += pageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = (int16_t)HIWORD(wParam); break;
    case SB_LEFT: p -= 1; break;
    case SB_RIGHT: p += 1; break;
    // Other codes, such as the end of a scroll, leave p at the current position, so the same value
    // is stored again and the page is still refreshed.
    default: break;
    }
    // The clamp works on window positions, so it must come before the flip that turns the position
    // into the item's value.
    p = CtlClampToRange(control->window, p);
    if (CtlScrollIsReversed(ctx, control)) {
        int lo = 0, hi = 0;
        SendMessageW(control->window, SBM_GETRANGE, (WPARAM)&lo, (LPARAM)&hi);
        p = hi - p;
    }
    // The handler does not move the thumb itself. The update handlers set the position from the
    // stored value.
    CtlSetValueAndApply(ctx, page, control, (uint32_t)p);
    DlgRefreshPage(ctx, page, 0);
    return 1;
}

// ---- trackbar (85) ------------------------------------------------------------------------

LRESULT CtlTrackbarOnCreate(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !control->item || !control->window)
        return 0;
    const NumericRange *range = CtlRangeOf(control);
    int32_t lo = range ? range->minimum : 0, hi = range ? range->maximum : 200;
    // Both ends travel in one LPARAM as 16-bit words, so they have to fit 16 bits. The range goes
    // first without a redraw, because a trackbar limits its position to its range, and the next
    // message then draws both at once.
    SendMessageW(control->window, TBM_SETRANGE, FALSE, MAKELPARAM(lo, hi));
    SendMessageW(control->window, TBM_SETPOS, TRUE, (LPARAM)(int32_t)ItmGetRecordValue(ctx, control->item));
    return 1;
}

LRESULT CtlTrackbarOnUpdate(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !control->item || !control->window)
        return 0;
    SendMessageW(control->window, TBM_SETPOS, TRUE, (LPARAM)(int32_t)ItmGetRecordValue(ctx, control->item));
    return 0;
}

LRESULT CtlTrackbarOnMessage(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control, UINT message,
                             WPARAM, LPARAM lParam)
{
    if (message != WM_HSCROLL || !ctx || !control->item || !control->window || (HWND)lParam != control->window)
        return 0;
    // The position is asked from the trackbar because wParam carries it only for thumb codes. The
    // value is stored as it is, with no unit conversion or reversal.
    ItmStoreValue(ctx, control->item, (ItmRaw)(int64_t)(int32_t)SendMessageW(control->window, TBM_GETPOS, 0, 0));
    return 1;
}

// ---- tab control (104) --------------------------------------------------------------------

int CtlTabShowPage(PageDescriptor *page, ControlDescriptor *control, int tab)
{
    if (!control || !control->typeData)
        return 0;
    const CtlDataTabPages *tabs = (const CtlDataTabPages *)control->typeData;
    // Each kind of type data is read by its leading kind field, and the tab fields mean something
    // only after this check.
    if (tabs->kind != CTL_DATA_TAB_PAGES)
        return tabs->kind;
    if (!page || !page->window || tab < 0 || tab >= tabs->tabCount || !tabs->tabs)
        return 0;
    // All other tabs are hidden before the chosen one is shown. In the opposite order, a control
    // listed on both the chosen tab and another would end up hidden.
    for (int t = 0; t < tabs->tabCount; t++) {
        if (t == tab)
            continue;
        for (int i = 0; i < tabs->tabs[t].controlCount; i++)
            ShowWindow(GetDlgItem(page->window, tabs->tabs[t].controls[i]), SW_HIDE);
    }
    for (int i = 0; i < tabs->tabs[tab].controlCount; i++)
        ShowWindow(GetDlgItem(page->window, tabs->tabs[tab].controls[i]), SW_SHOW);
    return tabs->tabs[tab].controlCount;
}

int CtlTabHidesControl(PageDescriptor *page, const ControlDescriptor *control, int *onTab)
{
    if (onTab)
        *onTab = 0;
    if (!page || !page->controls || !control)
        return 0;
    const ControlDescriptor *tab = nullptr;
    // The search stops at the first tab control, so a second one on the page has no effect here.
    for (uint16_t i = 0; i < page->controlCount && !tab; i++)
        if (page->controls[i].controlType == CTL_TYPE_TAB)
            tab = &page->controls[i];
    const CtlDataTabPages *tabs = tab ? (const CtlDataTabPages *)CtlGetTypeData(tab, CTL_DATA_TAB_PAGES) : nullptr;
    if (!tabs || !tabs->tabs || tabs->tabCount <= 0)
        return 0;
    // Before the window exists, or when nothing is selected and the answer is -1, the first tab
    // counts as chosen. That matches CtlTabOnCreate, which shows tab 0.
    int chosen = tab->window ? (int)SendMessageW(tab->window, TCM_GETCURSEL, 0, 0) : 0;
    if (chosen < 0 || chosen >= tabs->tabCount)
        chosen = 0;
    int elsewhere = 0;
    for (int t = 0; t < tabs->tabCount; t++)
        for (int i = 0; tabs->tabs[t].controls && i < tabs->tabs[t].controlCount; i++) {
            if (tabs->tabs[t].controls[i] != control->controlId)
                continue;
            if (onTab)
                *onTab = 1;
            // Being on the chosen tab outweighs being on others. A control on tabs 0 and 2 with
            // tab 2 chosen first sets elsewhere, then returns 0 here, with onTab already set.
            if (t == chosen)
                return 0;
            elsewhere = 1;
        }
    return elsewhere;
}

LRESULT CtlTabOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    const CtlDataTabPages *tabs = (const CtlDataTabPages *)CtlGetTypeData(control, CTL_DATA_TAB_PAGES);
    if (!ctx || !ctx->work || !tabs || !control->window)
        return 0;
    for (int t = 0; t < tabs->tabCount; t++) {
        // One local buffer per tab is enough, as the tab control copies the text when the item is
        // inserted.
        wchar_t label[CTX_TEXT_CHARS] = {};
        ResLoadString(ctx, tabs->tabs[t].labelId, label, CTX_TEXT_CHARS, 1);
        TCITEMW item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = label;
        item.lParam = (LPARAM)ctx;
        SendMessageW(control->window, TCM_INSERTITEMW, (WPARAM)t, (LPARAM)&item);
    }
    // Puts the page in step with the first tab, since until now the controls of every tab may be
    // visible.
    CtlTabShowPage(page, control, 0);
    return 0;
}

LRESULT CtlTabOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message, WPARAM,
                        LPARAM lParam)
{
    const NMHDR *header = (const NMHDR *)lParam;
    // Notifications from other windows can arrive here too, so the sender is compared. This code
    // is sent after the selection has changed, so TCM_GETCURSEL already gives the new tab.
    if (message == WM_NOTIFY && header && header->hwndFrom == control->window && header->code == TCN_SELCHANGE) {
        CtlTabShowPage(page, control, (int)SendMessageW(control->window, TCM_GETCURSEL, 0, 0));
        // The controls of the tab left are removed (inert), those of the tab chosen come back.
        DlgRefreshPage(ctx, page, 1);
    }
    return 0;
}

// ---- tree control (105) -------------------------------------------------------------------

static HTREEITEM CtlTreeInsert(HWND tree, HTREEITEM parent, const wchar_t *text, LPARAM param)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = (wchar_t *)text;
    insert.item.lParam = param;
    return (HTREEITEM)SendMessageW(tree, TVM_INSERTITEMW, 0, (LPARAM)&insert);
}

// Builds a two-level listing: one root row for each page, named by its template, and under it one
// row for each control with its keyword name and current value.
LRESULT CtlTreeOnCreate(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !ctx->pages || !control->window)
        return 0;
    HWND tree = control->window;
    // Emptying the tree first keeps a repeated creation from listing the pages twice.
    SendMessageW(tree, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
    // Leaves room for a name of up to 255 characters plus the separator, an 11-character number
    // and the terminator: 268 in all.
    wchar_t text[300];
    for (uint16_t p = 0; p < ctx->pages->count; p++) {
        const PageDescriptor *pg = &ctx->pages->pages[p];
        ResAnsiToWide(text, pg->templateName ? pg->templateName : "", 256);
        HTREEITEM node = CtlTreeInsert(tree, TVI_ROOT, text, (LPARAM)ctx);
        for (uint16_t c = 0; pg->controls && c < pg->controlCount; c++) {
            const ControlDescriptor *ctl = &pg->controls[c];
            const ItemNameEntry *name = ItmFindNameEntryByKeyword((uint16_t)ctl->keywordId);
            if (name && name->name) {
                wchar_t wide[256];
                ResAnsiToWide(wide, name->name, 256);
                // The separator is the full-width colon, U+FF1A. The value is cut to 32 bits to
                // suit %d.
                swprintf(text, 300, L"%ls\xFF1A%d", wide, (int)(int64_t)ItmGetControlValue(ctx, ctl));
            } else {
                wcscpy(text, L"none");
            }
            CtlTreeInsert(tree, node, text, (LPARAM)ctx);
        }
    }
    return 0;
}

// The tree is for display only: no message changes an item, and 0 reports each one as not handled.
LRESULT CtlTreeOnMessage(DriverContext *, PageDescriptor *, ControlDescriptor *, UINT, WPARAM, LPARAM)
{
    return 0;
}
