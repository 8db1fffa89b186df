// Context help: the help topic of a control, through the help engine with the pairs of the
// control's ID and its help context.
#include "dlg_help.h"
#include "ctl_draw.h"
#include "ctx_types.h"
#include "dlg_types.h"
#include "itm_names.h"
#include "path.h"

// A control whose right click on the page asks for no help of its own.
#define DLG_FLAG_NO_POINT_HELP 0x20000000u
// The group frame: its context-menu help belongs to the page.
#define DLG_TYPE_GROUP_FRAME 4

// Null: WinHelpW, looked up at each call as every other import of the DLL.
static DlgHelpEngine g_helpEngine = nullptr;

DlgHelpEngine DlgSetHelpEngine(DlgHelpEngine engine)
{
    DlgHelpEngine before = g_helpEngine ? g_helpEngine : WinHelpW;
    g_helpEngine = engine;
    return before;
}

static BOOL DlgCallHelpEngine(HWND window, LPCWSTR file, UINT command, ULONG_PTR data)
{
    return g_helpEngine ? g_helpEngine(window, file, command, data) : WinHelpW(window, file, command, data);
}

void DlgShowContextHelp(HWND pageWindow, HWND controlWindow, UINT message)
{
    if (!pageWindow || !controlWindow || (message != WM_HELP && message != WM_CONTEXTMENU))
        return;
    DriverContext *ctx = (DriverContext *)GetWindowLongPtrW(pageWindow, DWLP_USER);
    PageDescriptor *page = ctx ? ItmFindPageByWindow(ctx, pageWindow) : nullptr;
    ControlDescriptor *control = page ? ItmFindControlByWindow(ctx, page, controlWindow) : nullptr;
    if (!control || (control->state & 3) != 0)
        return;
    const wchar_t *file = PathGetHelpFile(ctx);
    if (!file)
        return;
    DWORD pairs[4] = {control->controlId, control->helpId, 0, 0};
    if (message == WM_HELP) {
        DlgCallHelpEngine(controlWindow, file, HELP_WM_HELP, (ULONG_PTR)pairs);
        return;
    }
    HWND owner = control->controlType == DLG_TYPE_GROUP_FRAME ? pageWindow : controlWindow;
    DlgCallHelpEngine(owner, file, HELP_CONTEXTMENU, (ULONG_PTR)pairs);
}

// The topmost control of the page under the screen point that is not removed.
static ControlDescriptor *DlgControlAtPoint(PageDescriptor *page, POINT pt)
{
    for (int c = (int)page->controlCount - 1; page->controls && c >= 0; c--) {
        ControlDescriptor *ctl = &page->controls[c];
        RECT r;
        if (ctl->window && (ctl->state & 3) == 0 && GetWindowRect(ctl->window, &r) && PtInRect(&r, pt))
            return ctl;
    }
    return nullptr;
}

INT_PTR DlgOnHelpRequest(DriverContext *ctx, PageDescriptor *page, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam)
{
    CtlTrackTooltip(ctx, nullptr, window, 0, 0);
    if (message == WM_HELP) {
        const HELPINFO *info = (const HELPINFO *)lParam;
        if (info && info->cbSize >= sizeof(HELPINFO) && info->iContextType == HELPINFO_WINDOW)
            DlgShowContextHelp(window, (HWND)info->hItemHandle, WM_HELP);
        return TRUE;
    }
    if ((HWND)wParam != window) {
        DlgShowContextHelp(window, (HWND)wParam, WM_CONTEXTMENU);
        return TRUE;
    }
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    ControlDescriptor *ctl = page ? DlgControlAtPoint(page, pt) : nullptr;
    if (ctl && !(ctl->flags & DLG_FLAG_NO_POINT_HELP))
        DlgShowContextHelp(window, ctl->window, WM_CONTEXTMENU);
    return TRUE;
}
