// The common control window procedure: the feature modules' first chance at every message of a
// subclassed control, then what the framework adds to all controls (keyboard stepping, input
// filters, the held repeat of step buttons, the click cycle) before the control's own procedure.
#include "ctl_wndproc.h"
#include "ctl.h"
#include "ctl_button.h"
#include "ctl_edit.h"
#include "ctl_hotspot.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "unit.h"
#include "ctl_draw.h"
#include "ctl_slider.h"
#include "prv_draw.h"
#include "rule.h"

// Controls with a role of their own here: the settings preview, the icon list that shows no
// hover cursor (the printer pictures with hot spots: ctl_hotspot.h).
#define CTL_ID_PREVIEW 2039
#define CTL_ID_PLAIN_ICON_LIST 2164

int CtlIsStepButton(const ControlDescriptor *control)
{
    return control && control->controlType == 21 && CtlGetTypeData(control, CTL_DATA_STEP_LIST) != nullptr;
}

static void CtlRepaintPage(PageDescriptor *page)
{
    if (page && page->window)
        PostMessageW(page->window, WM_PAINT, 0, 0);
}

int CtlStepNumber(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, int direction)
{
    const NumericRange *range = CtlNumericRange(control);
    if (!control->item || !range)
        return 0;
    int64_t v = (int32_t)(uint32_t)ItmGetRecordValue(ctx, control->item);
    int64_t max = range->maximum, min = range->minimum, step = 1;
    if (control->flags & CTL_FLAG_LENGTH) {
        step = UnitDisplayToDots(ctx, 0, 1);
        // The custom paper size's own limits, in display units, where the page has them.
        int32_t low = 0, high = 0;
        if (UnitGetFreeSizeLimits(ctx, control->item ? (uint16_t)control->item->id : 0, &low, &high)) {
            max = UnitDisplayToDots(ctx, 0, high);
            min = UnitDisplayToDots(ctx, 0, low);
        }
    }
    if (direction > 0) {
        if (v + step > max) {
            if (v == max)
                return 0;
            v = max;
        } else {
            v += step;
        }
    } else {
        if (v - step < min) {
            if (v == min)
                return 0;
            v = min;
        } else {
            v -= step;
        }
    }
    CtlNumberEvent block = {control, v};
    HookBroadcastEvent(ctx, CTL_EVENT_KEY_STEP, &block);
    ItmStoreValue(ctx, control->item, (uint32_t)(int32_t)v);
    // The stepped value is the one a later mistyped text gives back.
    if (ctx->work && ctx->work->typedNumberControl == control)
        ctx->work->typedNumberControl = nullptr;
    // The edit shows the stepped value at once: a focus change that comes before the page's
    // repaint would otherwise read the old text back into the item.
    if (control->window)
        CtlUpdateControl(ctx, page, control);
    CtlRepaintPage(page);
    return 1;
}

static int CtlPointInWindow(HWND window, LPARAM lParam, int screen)
{
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (!screen)
        ClientToScreen(window, &pt);
    RECT r;
    return GetWindowRect(window, &r) && pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom;
}

// The held press ends when the button lost what the press holds: the mouse capture for a press
// of the mouse, the keyboard focus for a press of Space.
static int CtlHeldPressLost(HWND window, int keyboard)
{
    if (!IsWindow(window))
        return 1;
    return keyboard ? GetFocus() != window : GetCapture() != window;
}

LRESULT CtlRunHeldRepeat(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HWND window,
                         WPARAM start)
{
    CtlStepLinkedValues(ctx, page, control);
    CtlRepaintPage(page);
    if (!SetTimer(window, CTL_TIMER_HELD, CTL_HELD_PERIOD_MS, nullptr))
        return 0;
    int keyboard = start == WM_KEYDOWN;
    // Without the capture a release over another window would never reach the button, and the
    // value would go on stepping.
    if (!keyboard && GetCapture() != window)
        SetCapture(window);
    int countdown = CTL_HELD_DELAY_TICKS, inside = 1;
    for (;;) {
        if (CtlHeldPressLost(window, keyboard))
            break;
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The thread's own loop must still see it.
            PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == CTL_MSG_HELD_REPEAT)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if (msg.message == WM_MOUSEMOVE && !keyboard && msg.hwnd) {
            POINT pt = {(short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam)};
            ClientToScreen(msg.hwnd, &pt);
            inside = CtlPointInWindow(window, MAKELPARAM(pt.x, pt.y), 1);
        } else if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == CTL_TIMER_HELD) {
            if (countdown > 0) {
                countdown--;
            } else if (inside) {
                CtlStepLinkedValues(ctx, page, control);
                CtlRepaintPage(page);
            }
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (IsWindow(window)) {
        KillTimer(window, CTL_TIMER_HELD);
        if (!keyboard && GetCapture() == window)
            ReleaseCapture();
    }
    return 0;
}

// The control a click on a picture acts on: the control itself, the related control by ID, or
// the next member of the related radio group after the selected one. A radio button's related
// ID is the value it stands for, never another control to act on.
static ControlDescriptor *CtlClickTarget(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                         PageDescriptor **targetPage)
{
    *targetPage = page;
    if (control->relatedId == 0 || control->controlType == CTL_TYPE_RADIO)
        return control;
    if (ControlDescriptor *byId = ItmFindControl(ctx, nullptr, (uint16_t)control->relatedId))
        return byId;
    PageTable *pages = ctx->pages;
    for (uint16_t p = 0; pages && pages->pages && p < pages->count; p++) {
        PageDescriptor *pg = &pages->pages[p];
        int selected = -1;
        for (uint16_t c = 0; pg->controls && c < pg->controlCount && selected < 0; c++) {
            ControlDescriptor *m = &pg->controls[c];
            if (m->keywordId == control->relatedId && (uint16_t)ItmGetControlValue(ctx, m) == CtlRadioValue(m))
                selected = c;
        }
        if (selected < 0)
            continue;
        ControlDescriptor *target = nullptr;
        for (uint16_t c = (uint16_t)(selected + 1); pg->controls && c < pg->controlCount && !target; c++) {
            ControlDescriptor *m = &pg->controls[c];
            if (m->keywordId == control->relatedId && m->state == 0)
                target = m;
        }
        for (uint16_t c = 0; pg->controls && c < pg->controlCount && !target; c++) {
            ControlDescriptor *m = &pg->controls[c];
            if (m->keywordId == control->relatedId && m->state == 0 &&
                (uint16_t)ItmGetControlValue(ctx, m) != CtlRadioValue(m))
                target = m;
        }
        if (target) {
            *targetPage = pg;
            return target;
        }
    }
    return nullptr;
}

// Click rules on the release: the click cycle of the target's type. 1 when it took the click.
static int CtlRunClickCycle(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            WPARAM wParam, LPARAM lParam)
{
    PageDescriptor *targetPage = page;
    ControlDescriptor *target = CtlClickTarget(ctx, page, control, &targetPage);
    if (!target || (target->state & 0xF) != 0)
        return 0;
    const ControlTypeRecord *type = CtlFindType(target->controlType);
    if (!type || !type->clickCycle || !type->clickCycle(ctx, targetPage, target, message, wParam, lParam))
        return 0;
    if (target->window)
        SetFocus(target->window);
    CtlRepaintPage(page);
    return 1;
}

// ---- hover, cursors and tooltips ----------------------------------------------------------------

static int CtlHoldsPoint(const RECT &r, POINT p, int boundsIncluded)
{
    if (boundsIncluded)
        return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

static int CtlIsPageControlWindow(const PageDescriptor *page, HWND window)
{
    for (uint16_t c = 0; page->controls && c < page->controlCount; c++)
        if (page->controls[c].window == window)
            return 1;
    return 0;
}

// A group box's frame is no cover: Windows itself lets the pointer through it.
static int CtlIsGroupFrame(HWND window)
{
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    return !_wcsicmp(cls, L"Button") && (GetWindowLongW(window, GWL_STYLE) & 0x0F) == BS_GROUPBOX;
}

// 1 when the pointer is over something that lies on top of the control: a visible window that
// belongs to no control of the page, or a later control of the page's list.
static int CtlIsCovered(PageDescriptor *page, ControlDescriptor *control, HWND window, POINT p)
{
    HWND parent = GetParent(window);
    for (HWND child = parent ? GetTopWindow(parent) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == window || !IsWindowVisible(child) || CtlIsPageControlWindow(page, child) || CtlIsGroupFrame(child))
            continue;
        RECT r;
        if (GetWindowRect(child, &r) && CtlHoldsPoint(r, p, 0))
            return 1;
    }
    if (!page->controls || control < page->controls || control >= page->controls + page->controlCount)
        return 0;
    for (ControlDescriptor *later = control + 1; later < page->controls + page->controlCount; later++) {
        RECT r;
        if (later->controlType == 104 || (later->state & 3) != 0 || !later->window || !GetWindowRect(later->window, &r))
            continue;
        if (CtlHoldsPoint(r, p, 1))
            return 1;
    }
    return 0;
}

// The related control of a picture: by control ID on any page, else the first control in table
// order whose keyword is the related ID and that is neither removed nor greyed.
static ControlDescriptor *CtlFindRelated(DriverContext *ctx, const ControlDescriptor *control)
{
    if (ControlDescriptor *byId = ItmFindControl(ctx, nullptr, (uint16_t)control->relatedId))
        return byId;
    PageTable *pages = ctx->pages;
    for (uint16_t p = 0; pages && pages->pages && p < pages->count; p++) {
        PageDescriptor *pg = &pages->pages[p];
        for (uint16_t c = 0; pg->controls && c < pg->controlCount; c++) {
            ControlDescriptor *m = &pg->controls[c];
            if (m->keywordId == control->relatedId && (m->state & 0xF) == 0)
                return m;
        }
    }
    return nullptr;
}

// 1 when the point (control-relative) lies on the picture element of an option the control's
// node may show.
static int CtlPointOnOption(DriverContext *ctx, const ControlDescriptor *control, int x, int y)
{
    const ItemNode *node = control->node;
    int guard = 0;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o && guard < RULE_CHAIN_LIMIT;
         o = RuleGetNodeOptions(node, o), guard++) {
        void *rules = nullptr;
        uint16_t v = (uint16_t)RuleGetNodeValue(node, o, &rules);
        if (!v)
            break;
        if (rules && (RuleIsHidden(node, v, ctx) || RuleIsDisabled(node, v, ctx)))
            continue;
        for (const PicturePlacementRow *row = PrvGetPlacementTable(); row && row->element; row++) {
            if (row->element != v)
                continue;
            if (x >= row->x && x < row->x + row->width && y >= row->y && y < row->y + row->height)
                return 1;
        }
    }
    return 0;
}

// A scroll control's value as its arrows see it: reversed when a module says its scale runs
// backwards, held to the scroll bar's own range.
static int32_t CtlScrollPosition(DriverContext *ctx, ControlDescriptor *control, HWND window,
                                 const NumericRange *range)
{
    int32_t v = (int32_t)(uint32_t)ItmGetRecordValue(ctx, control->item);
    if (CtlScrollIsReversed(ctx, control)) {
        int low = 0, high = 0;
        SendMessageW(window, SBM_GETRANGE, (WPARAM)&low, (LPARAM)&high);
        v = range->maximum - v;
        if (v > high)
            v = high;
        if (v < low)
            v = low;
    }
    return v;
}

// 1 when the point (screen) lies on a scroll arrow that cannot step further.
static int CtlOnSpentArrow(DriverContext *ctx, ControlDescriptor *control, HWND window, POINT p)
{
    const NumericRange *range = control->item ? CtlNumericRange(control) : nullptr;
    RECT r;
    if (!range || !GetWindowRect(window, &r))
        return 0;
    int32_t v = CtlScrollPosition(ctx, control, window, range);
    int arrow = GetSystemMetrics(SM_CXHSCROLL);
    return (p.x <= r.left + arrow && v <= range->minimum) || (p.x >= r.right - arrow && v >= range->maximum);
}

static int CtlIsHoverable(const ControlDescriptor *control)
{
    int16_t type = control->controlType;
    // The hot-spot printer pictures take their hover from their hot spots, not from here.
    if (control->controlId == CTL_ID_HOTSPOT_PICTURE || control->controlId == CTL_ID_HOTSPOT_PICTURE_RIGHT)
        return 0;
    return type == 2 || type == 3 || (type == 47 && control->controlId != CTL_ID_PLAIN_ICON_LIST) || type == 50;
}

// WM_NCHITTEST: the hover cursor over what a click would change, the tooltip placed below the
// control (over the preset list's cell), and the answer of the static and scroll controls.
static LRESULT CtlHitTest(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HWND window,
                          WNDPROC saved, WPARAM wParam, LPARAM lParam)
{
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    RECT r;
    if (!GetWindowRect(window, &r) || CtlIsCovered(page, control, window, p))
        return CallWindowProcW(saved, window, WM_NCHITTEST, wParam, lParam);
    int16_t type = control->controlType;
    int hot = 0, hotSpot = 0;
    POINT corner = {};
    if (CtlHasHotSpots(control)) {
        control->tooltipId = 0;
        if ((control->state & 0xF) == 0)
            hot = hotSpot = CtlHotSpotHover(ctx, page, control, p, &corner);
    } else if ((control->state & 0xF) == 0 && CtlIsHoverable(control)) {
        if (type == 47 || type == 50)
            hot = 1;
        else if (control->node && control->node->values && control->relatedId && control->controlId != CTL_ID_PREVIEW)
            hot = CtlPointOnOption(ctx, control, p.x - r.left, p.y - r.top);
    }
    if (hot && type == 2 && control->relatedId) {
        const ControlDescriptor *related = CtlFindRelated(ctx, control);
        if (related && ((related->state & 3) == 1 || ((related->state >> 2) & 3) == 1))
            hot = 0;
    }
    if (WorkArea *w = ctx->work) {
        HCURSOR now = GetCursor();
        if (hot && w->hoverCursor && now != w->hoverCursor && now != w->pressedCursor) {
            w->savedCursor = SetCursor(w->hoverCursor);
        } else if (!hot && w->savedCursor) {
            SetCursor(w->savedCursor);
            w->savedCursor = nullptr;
        }
    }
    // Disabled and greyed controls get their tooltip placed too.
    POINT t = {r.left, r.bottom + 4};
    if (hotSpot)
        t = corner;
    if (type == 50) {
        t = p;
        const CtlMeasureRow *cell = CtlFindMeasureRow((int16_t)control->controlId);
        if (cell && cell->width > 0 && p.y < r.top + cell->height)
            t.x = r.left + ((p.x - r.left) / cell->width) * cell->width + cell->width / 2;
    }
    if (page->window) {
        ScreenToClient(page->window, &t);
        CtlTrackTooltip(ctx, control, page->window, t.x, t.y);
    }
    if (type >= 1 && type <= 4)
        return HTCLIENT;
    if (type == 84 && control->node && CtlOnSpentArrow(ctx, control, window, p))
        return HTERROR;
    return CallWindowProcW(saved, window, WM_NCHITTEST, wParam, lParam);
}

// WM_PAINT of pictures and of the scroll control drawn in a look of its own: drawn into the
// paint DC, clipped by the siblings above that do not hold the whole control.
static LRESULT CtlPaint(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (!dc)
        return 0;
    RECT mine;
    GetWindowRect(window, &mine);
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        RECT r;
        if (!IsWindowVisible(above) || !GetWindowRect(above, &r))
            continue;
        if (r.left <= mine.left && r.top <= mine.top && r.right >= mine.right && r.bottom >= mine.bottom)
            continue;
        MapWindowPoints(nullptr, window, (POINT *)&r, 2);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    WorkArea *w = ctx->work;
    if (control->controlType == 2) {
        if (w)
            w->paintDc = dc;
        PrvDrawPictureControl(ctx, page, control, nullptr, nullptr);
        if (w)
            w->paintDc = nullptr;
    } else if (CtlScrollIsReversed(ctx, control)) {
        CtlPaintScrollReversed(ctx, page, control);
    } else {
        CtlPaintScroll(ctx, page, control);
    }
    EndPaint(window, &ps);
    return 0;
}

// WM_ERASEBKGND of the preset and icon lists and of the settings preview.
static LRESULT CtlEraseBackground(DriverContext *ctx, ControlDescriptor *control, HWND window, HDC dc)
{
    RECT r;
    GetClientRect(window, &r);
    WorkArea *w = ctx->work;
    HBRUSH brush = (control->state >> 2) & 3 ? (w ? w->greyBrush : nullptr)
                   : control->controlType == 47 ? (HBRUSH)GetStockObject(WHITE_BRUSH)
                                                : (w ? w->whiteBrush : nullptr);
    FillRect(dc, &r, brush ? brush : (HBRUSH)GetStockObject(WHITE_BRUSH));
    return 1;
}

// The press of a themeless scroll control: nothing on an arrow that cannot step further, else
// the type's press (with its indicator window) around the scroll bar's own tracking.
static LRESULT CtlScrollPress(DriverContext *ctx, ControlDescriptor *control, HWND window, WNDPROC saved,
                              UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((control->state & 0xF) != 0)
        return 0;
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    ClientToScreen(window, &p);
    RECT r;
    if (!control->item || !CtlNumericRange(control) || !GetWindowRect(window, &r) || !CtlHoldsPoint(r, p, 1))
        return CallWindowProcW(saved, window, message, wParam, lParam);
    if (CtlOnSpentArrow(ctx, control, window, p))
        return 0;
    HWND pageWindow = GetParent(window);
    CtlTrackTooltip(ctx, nullptr, pageWindow, 0, 0);
    HWND indicator = nullptr;
    CtlScrollOnMessage(ctx, (PageDescriptor *)&indicator, control, WM_LBUTTONDOWN, wParam, lParam);
    LRESULT result = CallWindowProcW(saved, window, message, wParam, lParam);
    if (indicator && IsWindow(indicator))
        DestroyWindow(indicator);
    return result;
}

static void CtlSwapCursor(HCURSOR from, HCURSOR to)
{
    if (from && to && GetCursor() == from)
        SetCursor(to);
}

// The modules' first chance at a message of the control; on its WM_PAINT they are told that
// the window paints itself, so that an answer of 1 (which the framework's update of the control
// may take) does not leave the window unpainted and asking for WM_PAINT again.
static LRESULT CtlOfferMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                               WPARAM wParam, LPARAM lParam)
{
    WorkArea *w = ctx->work;
    if (message != WM_PAINT || !w)
        return HookWindowMessage(ctx, page, control, message, wParam, lParam);
    const ControlDescriptor *outer = w->ownPaintControl;
    w->ownPaintControl = control;
    LRESULT answer = HookWindowMessage(ctx, page, control, message, wParam, lParam);
    w->ownPaintControl = outer;
    return answer;
}

LRESULT CALLBACK CtlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ControlDescriptor *control = (ControlDescriptor *)GetWindowLongPtrW(window, GWLP_USERDATA);
    WNDPROC saved = control ? control->savedWndProc : nullptr;
    if (!control)
        return 0;
    if (!saved)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, (LONG_PTR)saved);
        control->savedWndProc = nullptr;
        if (control->window == window)
            control->window = nullptr;
        return CallWindowProcW(saved, window, message, wParam, lParam);
    }
    HWND pageWindow = GetParent(window);
    DriverContext *ctx = pageWindow ? (DriverContext *)GetWindowLongPtrW(pageWindow, DWLP_USER) : nullptr;
    PageDescriptor *page = ctx ? ItmFindPageByWindow(ctx, pageWindow) : nullptr;
    if (!ctx || !page)
        return CallWindowProcW(saved, window, message, wParam, lParam);
    if (CtlOfferMessage(ctx, page, control, message, wParam, lParam) == 1)
        return 0;
    // A removed control ignores the user; it still paints and is destroyed normally.
    if ((control->state & 3) == 1 && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        return 0;
    WorkArea *w = ctx->work;
    HCURSOR hover = w ? w->hoverCursor : nullptr, pressed = w ? w->pressedCursor : nullptr;
    int16_t type = control->controlType;
    int stepButton = CtlIsStepButton(control);
    switch (message) {
    case WM_KILLFOCUS:
        if (type == 63)
            CtlRunMessage(ctx, page, control, message, wParam, lParam);
        else if (type == 84)
            InvalidateRect(window, nullptr, FALSE);
        break;
    case WM_PAINT:
        if (type == 2 || type == 84)
            return CtlPaint(ctx, page, control, window);
        break;
    case WM_ERASEBKGND:
        if (type == 50 || type == 47 || (type == 2 && control->controlId == CTL_ID_PREVIEW))
            return CtlEraseBackground(ctx, control, window, (HDC)wParam);
        break;
    case WM_SETCURSOR: {
        HCURSOR now = GetCursor();
        if (now && (now == hover || now == pressed))
            return 1;
        break;
    }
    case WM_NCHITTEST:
        return CtlHitTest(ctx, page, control, window, saved, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && stepButton) {
            PostMessageW(window, CTL_MSG_HELD_REPEAT, WM_KEYDOWN, 0);
            break;
        }
        if ((wParam == VK_UP || wParam == VK_DOWN) && type == 63 && !(control->flags & CTL_FLAG_NO_ARROW_STEP)) {
            CtlStepNumber(ctx, page, control, wParam == VK_UP ? 1 : -1);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && stepButton)
            PostMessageW(window, CTL_MSG_HELD_REPEAT, 0, 0);
        break;
    case WM_CHAR:
        if (type == 49)
            CtlRunMessage(ctx, page, control, message, wParam, lParam);
        else if (type == 63 && !CtlFilterNumericKey(ctx, wParam))
            return 0;
        else if (type == 61 && !CtlFilterTextKey(ctx, control, wParam))
            return 0;
        break;
    case WM_PASTE:
        if (type == 61 && !CtlFilterTextPaste(ctx, control))
            return 0;
        break;
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON)
            CtlSwapCursor(hover, pressed);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (message == WM_LBUTTONDOWN)
            CtlSwapCursor(hover, pressed);
        if (stepButton)
            PostMessageW(window, CTL_MSG_HELD_REPEAT, message, 0);
        if (type == 84)
            return CtlScrollPress(ctx, control, window, saved, message, wParam, lParam);
        break;
    case WM_LBUTTONUP: {
        PostMessageW(window, CTL_MSG_HELD_REPEAT, 0, 0);
        CtlSwapCursor(pressed, hover);
        if (type == 49) {
            CtlRunMessage(ctx, page, control, message, wParam, lParam);
            break;
        }
        if (type == 84 && (control->state & 0xF) != 0)
            return 0;
        int clickable = type == 2 || type == 3 || (w && w->savedCursor);
        if (!clickable || !CtlPointInWindow(window, lParam, 0))
            break;
        if (CtlHasHotSpots(control)) {
            POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            if (CtlHotSpotClick(ctx, page, control, at))
                return 0;
            break;
        }
        if (CtlRunClickCycle(ctx, page, control, message, wParam, lParam))
            return 0;
        break;
    }
    case WM_RBUTTONDOWN:
        if (wParam & MK_LBUTTON)
            PostMessageW(window, WM_LBUTTONUP, wParam, lParam);
        break;
    case CTL_MSG_HELD_REPEAT:
        if (stepButton && LOWORD(wParam))
            return CtlRunHeldRepeat(ctx, page, control, window, wParam);
        return 0;
    default:
        break;
    }
    return CallWindowProcW(saved, window, message, wParam, lParam);
}
