// The common control window procedure: the feature modules' first chance at every message of a
// subclassed control, then what the framework adds to all controls (keyboard stepping, input
// filters, the held repeat of step buttons, the click cycle) before the control's own procedure.
#include "ctl_wndproc.h"
#include "ctl.h"
#include "ctl_button.h"
#include "ctl_edit.h"
#include "ctx.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "unit.h"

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
// the next member of the related radio group after the selected one.
static ControlDescriptor *CtlClickTarget(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                         PageDescriptor **targetPage)
{
    *targetPage = page;
    if (control->relatedId == 0)
        return control;
    if (ControlDescriptor *byId = ItmFindControl(ctx, nullptr, (uint16_t)control->relatedId))
        return byId;
    PageTable *pages = ctx->pages;
    for (uint16_t p = 0; pages && pages->pages && p < pages->count; p++) {
        PageDescriptor *pg = &pages->pages[p];
        int selected = -1;
        for (uint16_t c = 0; pg->controls && c < pg->controlCount && selected < 0; c++) {
            ControlDescriptor *m = &pg->controls[c];
            if (m->keywordId == control->relatedId && (uint16_t)ItmGetControlValue(ctx, m) == m->controlId)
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
                (uint16_t)ItmGetControlValue(ctx, m) != m->controlId)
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
    if (HookWindowMessage(ctx, page, control, message, wParam, lParam) == 1)
        return 0;
    // A removed control ignores the user; it still paints and is destroyed normally.
    if ((control->state & 3) == 1 && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        return 0;
    int16_t type = control->controlType;
    int stepButton = CtlIsStepButton(control);
    switch (message) {
    case WM_KILLFOCUS:
        if (type == 63)
            CtlRunMessage(ctx, page, control, message, wParam, lParam);
        break;
    case WM_NCHITTEST:
        if (type >= 1 && type <= 4) {
            CallWindowProcW(saved, window, message, wParam, lParam);
            return HTCLIENT;
        }
        break;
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
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (stepButton)
            PostMessageW(window, CTL_MSG_HELD_REPEAT, message, 0);
        break;
    case WM_LBUTTONUP:
        PostMessageW(window, CTL_MSG_HELD_REPEAT, 0, 0);
        if (type == 49) {
            CtlRunMessage(ctx, page, control, message, wParam, lParam);
            break;
        }
        if ((type == 2 || type == 3) && CtlPointInWindow(window, lParam, 0) &&
            CtlRunClickCycle(ctx, page, control, message, wParam, lParam))
            return 0;
        break;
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
