// Font substitution module, page logic: the family list filled by enumerating the installed
// TrueType families, the device-font list, and the table stored from the family list.
#include "ucf_font_sub.h"
#include "ucf_dialog.h"
#include "ctx.h"
#include "dlg_types.h"
#include "font.h"
#include "itm_names.h"
#include "mem.h"
#include <wchar.h>

// Runs the two font substitution pages, whose family list is both the display and the working copy
// of the table. Filling it enumerates the TrueType families and writes one line for each with its
// current substitute. Picking a family shows its name and selects its device font; picking a
// device font rewrites the selected family line and stores the whole list again. Messages enter
// through the control handler, which checks the page, and are then routed by control. Line text
// passes through the context's one scratch buffer, which drawing a row also overwrites, so no text
// may be expected to survive there once a list can repaint.
#define UCF_FONT_SUB_SELECTED_EDIT 2383
#define UCF_FONT_SUB_SELECTED_SHOW 2291
#define UCF_FONT_SUB_DEFAULT 2386

// Returns 1 on every path, since 0 would end the enumeration; fonts that are skipped and families
// already listed simply go on to the next. The font must be TrueType and its name must not begin
// with @, which marks the vertical variant.
int CALLBACK UcfFontSubEnumProc(const LOGFONTW *font, const TEXTMETRICW *, DWORD type, LPARAM param)
{
    UcfFontSubEnumParam *p = (UcfFontSubEnumParam *)param;
    ControlDescriptor *control = p ? (ControlDescriptor *)p->control : nullptr;
    if (!font || !control || !control->window || !(type & TRUETYPE_FONTTYPE) || font->lfFaceName[0] == L'@')
        return 1;
    // A family is listed once: some systems report it once per character set (face names are
    // compared as GDI compares them, without case).
    if (control->controlId == UCF_FONT_SUB_FAMILY_LIST) {
        if (!p->line)
            return 1;
        UcfFontSubFormatLine(p->line, CTX_TEXT_CHARS, font->lfFaceName, L"");
        // The probe is the line with an empty device font, and LB_FINDSTRING matches prefixes.
        // "Arial" is padded with 26 blanks and followed by " > ", so it finds an Arial row
        // whatever its device font, but not "Arial Black".
        if (SendMessageW(control->window, LB_FINDSTRING, (WPARAM)-1, (LPARAM)p->line) != LB_ERR)
            return 1;
        // The probe and the final line share one buffer, so the line is built again, now with the
        // substitute the context holds for the family.
        UcfFontSubFormatLine(p->line, CTX_TEXT_CHARS, font->lfFaceName,
                             CtxFindFontSubstitute(p->ctx, font->lfFaceName));
        SendMessageW(control->window, LB_ADDSTRING, 0, (LPARAM)p->line);
    } else {
        if (SendMessageW(control->window, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)font->lfFaceName) != CB_ERR)
            return 1;
        LRESULT at = SendMessageW(control->window, CB_ADDSTRING, 0, (LPARAM)font->lfFaceName);
        // The item data records the position the name got when it was added.
        if (at >= 0)
            SendMessageW(control->window, CB_SETITEMDATA, (WPARAM)at, (LPARAM)at);
    }
    return 1;
}

// Reads every row back and passes the texts to UcfFontSubStoreLines, which replaces the whole
// table. A failure to get the count or the pointer array leaves the present table as it was.
void UcfFontSubStoreList(DriverContext *ctx, HWND list)
{
    LRESULT n = list ? SendMessageW(list, LB_GETCOUNT, 0, 0) : LB_ERR;
    if (n == LB_ERR || n < 0)
        return;
    // The extra element keeps the request above zero bytes for an empty list, which then still
    // stores an empty table.
    wchar_t **lines = (wchar_t **)MemAllocZero(((size_t)n + 1) * sizeof(wchar_t *));
    if (!lines)
        return;
    for (LRESULT i = 0; i < n; i++) {
        LRESULT len = SendMessageW(list, LB_GETTEXTLEN, (WPARAM)i, 0);
        // A row that cannot be measured or allocated keeps its null pointer, and
        // UcfFontSubStoreLines passes over null lines.
        if (len == LB_ERR || len < 0)
            continue;
        lines[i] = (wchar_t *)MemAllocZero(((size_t)len + 1) * sizeof(wchar_t));
        if (lines[i])
            SendMessageW(list, LB_GETTEXT, (WPARAM)i, (LPARAM)lines[i]);
    }
    UcfFontSubStoreLines(ctx, lines, (int32_t)n);
    for (LRESULT i = 0; i < n; i++)
        MemFree(lines[i]);
    MemFree(lines);
}

// A control's window on the page; during the page's initialisation the controls after the one
// being initialised have no window in their descriptor yet.
static HWND UcfFontSubWindow(DriverContext *ctx, PageDescriptor *page, uint16_t id)
{
    ControlDescriptor *c = ItmFindControl(ctx, page, id);
    if (c && c->window)
        return c->window;
    return c && page->window ? GetDlgItem(page->window, id) : nullptr;
}

// The family part of a list line (cut at character 32, blanks kept) shown in both family edits.
static void UcfFontSubShowFamily(DriverContext *ctx, PageDescriptor *page, const wchar_t *line)
{
    wchar_t family[FONT_NAME_CHARS];
    wcsncpy(family, line, FONT_NAME_CHARS - 1);
    family[FONT_NAME_CHARS - 1] = 0;
    HWND edit = UcfFontSubWindow(ctx, page, UCF_FONT_SUB_SELECTED_EDIT);
    if (edit)
        SetWindowTextW(edit, family);
    edit = UcfFontSubWindow(ctx, page, UCF_FONT_SUB_SELECTED_SHOW);
    if (edit)
        SetWindowTextW(edit, family);
}

// With columns 0 the row is one text, as in the device list; otherwise it is split in half, with
// the family on the left, the device font on the right and rules between and below. The colours
// saved by UcfDlgBeginRow have to reach UcfDlgEndRow, so nothing may return in between.
static void UcfFontSubDraw(DriverContext *ctx, ControlDescriptor *control, const DRAWITEMSTRUCT *item, int columns)
{
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    UcfRowColours colours;
    UcfDlgBeginRow(dc, &r, (control->state & 0xC) != 0, (item->itemState & ODS_SELECTED) != 0, &colours);
    wchar_t *line = ctx->work->scratch;
    // Emptied first so that a row whose text cannot be fetched, or would not fit the buffer with
    // its terminator, is drawn blank rather than with leftovers of earlier use.
    line[0] = 0;
    LRESULT len = SendMessageW(item->hwndItem, LB_GETTEXTLEN, item->itemID, 0);
    if (len >= 0 && len < CTX_TEXT_CHARS)
        SendMessageW(item->hwndItem, LB_GETTEXT, item->itemID, (LPARAM)line);
    int n = (int)wcslen(line);
    if (!columns) {
        // At most 32 characters are drawn.
        UcfDlgDrawCellText(dc, r.left + 2, &r, line, n < 32 ? n : 32);
    } else {
        // For a row from 0 to 200 the middle is 100, and the device text starts at 104.
        int middle = (r.left + r.right) / 2;
        RECT left = {r.left, r.top, middle, r.bottom}, right = {middle, r.top, r.right, r.bottom};
        const wchar_t *device = n > UCF_FONT_SUB_DEVICE_AT ? line + UCF_FONT_SUB_DEVICE_AT : L"";
        UcfDlgDrawCellText(dc, left.left + 2, &left, line, n < 32 ? n : 32);
        UcfDlgDrawCellText(dc, right.left + 4, &right, device, (int)wcslen(device));
        MoveToEx(dc, middle, r.top, nullptr);
        LineTo(dc, middle, r.bottom);
        MoveToEx(dc, r.left, r.bottom - 1, nullptr);
        LineTo(dc, r.right, r.bottom - 1);
    }
    UcfDlgEndRow(dc, &colours);
}

static void UcfFontSubFillFamilies(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    HWND list = control->window;
    if (!list)
        return;
    // Redrawing is off while the rows are added one by one, so the list repaints once at the end
    // through InvalidateRect.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    HDC dc = GetDC(GetDesktopWindow());
    // The callback formats its lines in the scratch buffer, so nothing else may be kept there
    // during the enumeration.
    UcfFontSubEnumParam param = {ctx, control, ctx->work->scratch};
    if (dc) {
        EnumFontFamiliesW(dc, nullptr, (FONTENUMPROCW)UcfFontSubEnumProc, (LPARAM)&param);
        ReleaseDC(GetDesktopWindow(), dc);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    wchar_t *line = ctx->work->scratch;
    // An empty list gives LB_ERR for the length, and the cleared buffer then blanks the family
    // edits.
    line[0] = 0;
    LRESULT len = SendMessageW(list, LB_GETTEXTLEN, 0, 0);
    if (len >= 0 && len < CTX_TEXT_CHARS)
        SendMessageW(list, LB_GETTEXT, 0, (LPARAM)line);
    UcfFontSubShowFamily(ctx, page, line);
    // The helper is needed here because the device list may be initialised after this one and have
    // no window in its descriptor yet. Its selection is cleared, as no device font has been
    // matched to the first family.
    HWND devices = UcfFontSubWindow(ctx, page, UCF_FONT_SUB_DEVICE_LIST);
    if (devices) {
        SendMessageW(devices, LB_SETTOPINDEX, 0, 0);
        SendMessageW(devices, LB_SETCURSEL, (WPARAM)-1, 0);
    }
    InvalidateRect(list, nullptr, TRUE);
}

// Fills and draws the device list, and on a new selection assigns that device font to the selected
// family. Both lists need a selection; without one the notification is consumed and nothing
// changes.
static LRESULT UcfFontSubDevices(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                                 WPARAM wParam, LPARAM lParam)
{
    HWND list = control->window;
    if (message == WM_INITDIALOG) {
        if (!list)
            return 1;
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        uint32_t count = CtxGetDeviceFontCount(ctx);
        for (uint32_t i = 0; i < count; i++) {
            const wchar_t *name = CtxGetDeviceFontName(ctx, i);
            // Skipped names make list positions differ from device font indexes, so the code below
            // works with the row's text and not with its index.
            if (name && name[0] != L'@')
                SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)name);
        }
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
        return 1;
    }
    if (message == WM_DRAWITEM)
        return UcfDlgDrawListItem(ctx, control, lParam, UcfFontSubDraw, 0);
    if (message != WM_COMMAND || HIWORD(wParam) != LBN_SELCHANGE)
        return 0;
    HWND families = UcfFontSubWindow(ctx, page, UCF_FONT_SUB_FAMILY_LIST);
    LRESULT line = families ? SendMessageW(families, LB_GETCURSEL, 0, 0) : LB_ERR;
    LRESULT device = list ? SendMessageW(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (line == LB_ERR || device == LB_ERR)
        return 1;
    wchar_t *text = ctx->work->scratch;
    wchar_t name[FONT_NAME_CHARS * 2] = L"";
    LRESULT len = SendMessageW(families, LB_GETTEXTLEN, (WPARAM)line, 0);
    LRESULT nameLen = SendMessageW(list, LB_GETTEXTLEN, (WPARAM)device, 0);
    // Both lengths are checked before any text is fetched, because LB_GETTEXT takes no buffer
    // size. The limits leave room for the terminator.
    if (len < 0 || len >= CTX_TEXT_CHARS || nameLen < 0 || nameLen >= FONT_NAME_CHARS * 2)
        return 1;
    SendMessageW(families, LB_GETTEXT, (WPARAM)line, (LPARAM)text);
    SendMessageW(list, LB_GETTEXT, (WPARAM)device, (LPARAM)name);
    // The line keeps its family part and takes the device font from character 34 on.
    while (wcslen(text) < UCF_FONT_SUB_DEVICE_AT)
        wcscat(text, L" ");
    // For "Arial" and "Courier", the first 34 characters (the name, 26 blanks and " > ") stay and
    // "Courier" follows, giving 41 characters.
    text[UCF_FONT_SUB_DEVICE_AT] = 0;
    wcsncat(text, name, FONT_NAME_CHARS - 1);
    // A list box cannot change a row's text in place. The new line is inserted at the old
    // position, which moves the old one to line + 1, where it is deleted. LB_INSERTSTRING does not
    // sort, so the family keeps its place, and the selection is then set again.
    SendMessageW(families, LB_INSERTSTRING, (WPARAM)line, (LPARAM)text);
    SendMessageW(families, LB_DELETESTRING, (WPARAM)line + 1, 0);
    SendMessageW(families, LB_SETCURSEL, (WPARAM)line, 0);
    // The table is built from the list's rows, so the changed row has to be in place first.
    UcfFontSubStoreList(ctx, families);
    UcfDlgMarkSheetChanged(page);
    (void)lParam;
    return 1;
}

// Fills and draws the family list; on a new selection it shows the family name and selects the
// matching device font. Selecting a row by message sends no LBN_SELCHANGE, so this does not run
// the assignment in UcfFontSubDevices.
static LRESULT UcfFontSubFamilies(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                                  WPARAM wParam, LPARAM lParam)
{
    HWND list = control->window;
    if (message == WM_INITDIALOG) {
        UcfFontSubFillFamilies(ctx, page, control);
        return 1;
    }
    if (message == WM_DRAWITEM)
        return UcfDlgDrawListItem(ctx, control, lParam, UcfFontSubDraw, 1);
    if (message != WM_COMMAND || HIWORD(wParam) != LBN_SELCHANGE || !list)
        return 0;
    LRESULT sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
    LRESULT len = sel == LB_ERR ? LB_ERR : SendMessageW(list, LB_GETTEXTLEN, (WPARAM)sel, 0);
    // LB_ERR is negative, so this covers a missing selection as well as a failed length query.
    if (len < 0 || len >= CTX_TEXT_CHARS)
        return 1;
    wchar_t *text = ctx->work->scratch;
    SendMessageW(list, LB_GETTEXT, (WPARAM)sel, (LPARAM)text);
    UcfFontSubShowFamily(ctx, page, text);
    ControlDescriptor *devices = ItmFindControl(ctx, page, UCF_FONT_SUB_DEVICE_LIST);
    if (devices && devices->window) {
        const wchar_t *device = wcslen(text) > UCF_FONT_SUB_DEVICE_AT ? text + UCF_FONT_SUB_DEVICE_AT : L"";
        // The search has to finish before the selection changes: device points into the scratch
        // buffer, which repainting a row overwrites. A name that is not found gives LB_ERR, that
        // is -1, and setting that index removes the selection.
        LRESULT at = SendMessageW(devices->window, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)device);
        SendMessageW(devices->window, LB_SETCURSEL, (WPARAM)at, 0);
        if (at != LB_ERR && (devices->state & 0xC))
            SendMessageW(devices->window, LB_SETTOPINDEX, (WPARAM)at, 0);
    }
    return 1;
}

// Checks the context, work area, page and control for the handlers below, which use them without
// testing again. A WM_COMMAND is taken only by the control whose ID it carries.
LRESULT UcfFontSubPage(DriverContext *ctx, void *pageArg, void *controlArg, UINT message, WPARAM wParam, LPARAM lParam)
{
    PageDescriptor *page = (PageDescriptor *)pageArg;
    ControlDescriptor *control = (ControlDescriptor *)controlArg;
    if (!ctx || !ctx->work || !page || !control || (message == WM_COMMAND && LOWORD(wParam) != control->controlId))
        return 0;
    switch (control->controlId) {
    case UCF_FONT_SUB_DEVICE_LIST:
        return UcfFontSubDevices(ctx, page, control, message, wParam, lParam);
    case UCF_FONT_SUB_FAMILY_LIST:
        return UcfFontSubFamilies(ctx, page, control, message, wParam, lParam);
    case UCF_FONT_SUB_DEFAULT: {
        if (message != WM_COMMAND)
            return 0;
        // Count 0 and reference 0 drop the stored table, unlike the registered empty table that
        // UcfFontSubStoreLines sets. This precedes the refill because the family lines look up
        // their device fonts while they are built.
        CtxSetFontTable(ctx, 0, 0);
        ControlDescriptor *families = ItmFindControl(ctx, page, UCF_FONT_SUB_FAMILY_LIST);
        if (families)
            UcfDlgInitControl(ctx, page, families);
        UcfDlgMarkSheetChanged(page);
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    }
    default:
        return 0;
    }
}

LRESULT UcfFontSubOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                   LPARAM lParam, void *)
{
    PageDescriptor *p = (PageDescriptor *)page;
    if (!p || (p->pageId != UCF_FONT_SUB_PAGE_EDIT && p->pageId != UCF_FONT_SUB_PAGE_SHOW))
        return 0;
    return UcfFontSubPage(ctx, page, control, message, wParam, lParam);
}
