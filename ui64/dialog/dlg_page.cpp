// The page procedure shared by every page and dialog: binds the page's records to its windows,
// offers each message to the feature modules first, fans messages out to the controls, and
// carries the page-level rules: closing dialogs, the sheet's Apply, the deferred conflict
// message and the first layout.
#include "dlg.h"
#include "dlg_help.h"
#include "ctl.h"
#include "ctl_apply.h"
#include "ctl_edit.h"
#include "dlg_apply.h"
#include "dlg_refresh.h"
#include "dlg_builtin.h"
#include "dlg_launch.h"
#include "dlg_file.h"
#include "dlg_preset.h"
#include "dm.h"
#include "prv_bitmap.h"
#include "ctl_draw.h"
#include "ctl_tip.h"
#include "pst_freesize.h"
#include "res.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_predicates.h"
#include "path.h"
#include "perm.h"
#include "pst.h"
#include "rule.h"
#include "stg.h"
#include "stg_apply.h"
#include "sys.h"
#include "ctx_types.h"
#include "ucf_presets.h"
#include <commctrl.h>
#include <prsht.h>
#include <string.h>
#include <wchar.h>

// Handles the window messages of property sheet pages and modal dialogs through one procedure,
// with the context kept in the window's user slot. Creation ties page and control records to their
// windows and posts a layout message, which later scales, shows and enables the page. Each later
// message finds its page by window, goes to the modules, then to a page-level handler or to the
// controls in turn. Changes end in a page refresh, and closing clears the window handles again.
// The work area carries shared state such as dialogAccepted, layoutPending and applyInProgress
// across these steps.
#define DLG_PRESET_LIST 2001
#define DLG_PRESET_FIRST 119
#define DLG_PAGE_PRESET 1001
#define DLG_FLAG_REGISTER_PRESET 0x2000000u
#define DLG_EVENT_DIALOG_END 25
#define DLG_EVENT_APPLY_DOCUMENT 28
#define DLG_EVENT_LOCK_PRESETS 59
#define DLG_EVENT_LOCK_QUALITY 60
#define DLG_EVENT_LOCK_STAMPS_WRITE 61
#define DLG_EVENT_LOCK_STAMPS_CLEAR 62
#define DLG_BUILTIN_LOCK_DOCUMENT 326
#define DLG_PAGE_OPTION_CONFIG 1011
#define DLG_PAGE_FREE_SIZE 1017
#define DLG_PAGE_STAMP_IMAGE 1023
#define DLG_PAGE_FREE_SIZE_INPUT 1041
#define DLG_CONTROL_STAMP_PATH 2341
#define DLG_STRING_BAD_FILE 10043
#define DLG_CHANGE_FREE_SIZES_VALID 0x4000000u
#define DLG_FEATURE_SETTING_LOCKS 2
#define DLG_PAGE_PRESET_MAINTENANCE 1007
#define DLG_PAGE_OVERLAY 1037
#define DLG_CONTROL_OVERLAY_PATH 2586
#define DLG_CONTROL_MAINTENANCE_LIST 2139
#define DLG_CONTROL_PRESET_NAME 2145
#define DLG_FLAG_HIDDEN_GESTURE 0x20000000u
#define DLG_EVENT_HIDDEN_FUNCTION 14

// Uses the work area's scratch buffer, so anything kept there is lost. The text is emptied first,
// so a string that cannot be loaded gives an empty message rather than old scratch contents.
static void DlgShowPageMessage(DriverContext *ctx, HWND window, uint32_t stringId)
{
    wchar_t *text = ctx->work->scratch;
    text[0] = 0;
    ResLoadString(ctx, stringId, text, CTX_TEXT_CHARS, 0);
    MessageBoxW(window, text, SysGetPrinterName(ctx), MB_OK | MB_ICONWARNING);
}

// A dialog procedure's own return value only says whether it handled the message; the answer to a
// notification is read from this slot, and only when the procedure returns TRUE.
static void DlgSetResult(HWND window, LONG_PTR result)
{
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
}

// ---- the first layout ----------------------------------------------------------------------

static int DlgIsPageControl(const PageDescriptor *page, HWND child)
{
    for (uint16_t c = 0; page && page->controls && c < page->controlCount; c++)
        if (page->controls[c].window == child)
            return 1;
    return 0;
}

// A client area of at most 1 x 1 marks a window as hidden by its size; a null window or a failed
// size query counts as not shrunk.
int DlgIsShrunkAway(HWND window)
{
    RECT r;
    return window && GetClientRect(window, &r) && r.right <= 1 && r.bottom <= 1;
}

// Two passes over the child windows: the first finds how far they reach to the right and bottom,
// the second scales them back when they reach past the client area. It then ends the waiting state
// that DlgBindPage began.
void DlgRescaleControls(DriverContext *ctx, HWND window)
{
    PageDescriptor *page = ctx ? ItmFindPageByWindow(ctx, window) : nullptr;
    RECT client;
    GetClientRect(window, &client);
    int w = client.right - 3, h = client.bottom - 3;
    // Starting from the usable area means the extents can only exceed it; when no child does, both
    // stay equal and nothing is moved.
    int right = w, bottom = h;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, (POINT *)&r, 2);
        right = r.right > right ? r.right : right;
        bottom = r.bottom > bottom ? r.bottom : bottom;
    }
    // Controls only shrink toward the client area, never grow.
    if ((right != w || bottom != h) && w > 0 && h > 0) {
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            MapWindowPoints(nullptr, window, (POINT *)&r, 2);
            // Edges are scaled rather than widths, so controls that touch still touch afterwards.
            // With a client width of 403, w is 400; if the farthest child ends at 500, a control
            // from 450 to 500 moves to 360 to 400. A direction without overflow has a ratio of 1
            // and keeps its positions.
            int left = MulDiv(r.left, w, right), top = MulDiv(r.top, h, bottom);
            MoveWindow(child, left, top, MulDiv(r.right, w, right) - left, MulDiv(r.bottom, h, bottom) - top, TRUE);
        }
    }
    // The template's own windows (group boxes, texts without a row) appear now; the page's
    // controls are shown or hidden by the refresh.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!DlgIsPageControl(page, child) && !DlgIsShrunkAway(child))
            ShowWindow(child, SW_SHOWNA);
    EnableWindow(window, TRUE);
    if (!ctx || !ctx->work)
        return;
    // The pending mark is dropped and the change bits are cleared before the full refresh, so what
    // initialisation did to the items does not count as a change by the user.
    ctx->work->layoutPending = 0;
    DlgClearChangeBits(ctx);
    DlgRefreshPage(ctx, page, 1);
}

// ---- WM_INITDIALOG ------------------------------------------------------------------------------

static void DlgBindPage(DriverContext *ctx, PageDescriptor *page, HWND window)
{
    // From here to DlgRescaleControls the page is marked as waiting for its layout and disabled,
    // so it takes no mouse or keyboard input with controls still in their template positions.
    ctx->work->layoutPending = 1;
    EnableWindow(window, FALSE);
    if (SysIsVistaOrLater())
        SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) & ~(LONG_PTR)WS_EX_CONTEXTHELP);
    // Only a template without a caption gets the printer's name as its title.
    if (GetWindowTextLengthW(window) == 0)
        if (const wchar_t *name = SysGetPrinterName(ctx))
            SetWindowTextW(window, name);
    DlgInitPage(ctx, page);
    StgRestoreForeignWindowProcs(ctx, window);
    for (uint16_t c = 0; page->controls && c < page->controlCount; c++) {
        ControlDescriptor *ctl = &page->controls[c];
        ctl->window = GetDlgItem(window, ctl->controlId);
        // The record outlives the window, so a window procedure saved for an earlier window must
        // not carry over to the new one.
        ctl->savedWndProc = nullptr;
        CtlInitControl(ctx, page, ctl);
    }
    // Posted rather than called, so the layout runs from the message queue after the creation
    // message has been dealt with.
    PostMessageW(window, DLG_MSG_LAYOUT, 0, 0);
}

// ---- the control fan-out ------------------------------------------------------------------------

static INT_PTR DlgFanOut(DriverContext *ctx, PageDescriptor *page, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam)
{
    if (!ctx || !page)
        return FALSE;
    for (uint16_t c = 0; page->controls && c < page->controlCount; c++) {
        ControlDescriptor *ctl = &page->controls[c];
        // Measure and draw requests name one control in wParam, so they go to that record alone.
        // Measuring is let through without a window handle, because it can arrive before
        // DlgBindPage has stored one; drawing needs the handle.
        if (message == WM_MEASUREITEM || message == WM_DRAWITEM) {
            if (ctl->controlId != LOWORD(wParam) || (message == WM_DRAWITEM && !ctl->window))
                continue;
        } else if (!ctl->window) {
            continue;
        }
        // The first control that answers 1 ends the walk; the ones after it do not see the
        // message.
        if (CtlOnMessage(ctx, page, ctl, message, wParam, lParam) != 1)
            continue;
        // For colour messages the dialog manager takes the procedure's return value itself as the
        // brush, so the result left in the window's slot is returned instead of a plain TRUE.
        if (message == WM_CTLCOLORSCROLLBAR || message == WM_CTLCOLORLISTBOX)
            return (INT_PTR)GetWindowLongPtrW(window, DWLP_MSGRESULT);
        return TRUE;
    }
    return FALSE;
}

// ---- WM_COMMAND -----------------------------------------------------------------------------------

// The four PresetTab settings outlive a reload of the selected preset, which stays the base of
// every change made on that page.
static void DlgReloadPresetAround(DriverContext *ctx, PageDescriptor *page)
{
    ControlDescriptor *list = ItmFindControl(ctx, page, DLG_PRESET_LIST);
    // The subtraction is cut to 16 bits, so a value below 119 turns into a large index: 118
    // becomes 65535 and the range check refuses it along with values past the end.
    uint16_t i = (uint16_t)((uint16_t)ItmGetValue(ctx, ITEM_ndmPresetNo) - DLG_PRESET_FIRST);
    if (!list || i >= PST_PRESET_MAX)
        return;
    static const uint16_t kKept[] = {ITEM_dmDefaultSource, ITEM_ndmMediaType, ITEM_ndmOutputTrayID, ITEM_dmColor};
    ItmRaw kept[4];
    // These values are read before the load overwrites them and written back after it.
    for (int k = 0; k < 4; k++)
        kept[k] = ItmGetValue(ctx, kKept[k]);
    PstLoadPresetAt(ctx, i);
    UcfPresetDropMissing(ctx);
    for (int k = 0; k < 4; k++)
        ItmSetValue(ctx, kKept[k], kept[k]);
    // The selection is stored again: the refresh that follows then keeps the preset the reload
    // just made the base, though the reload changed the items it covers.
    ItmSetValue(ctx, ITEM_ndmPresetNo, (uint16_t)(i + DLG_PRESET_FIRST));
    // Runs the actions tied to the preset list as if the selection had been made there, now that
    // the stored values are complete.
    DlgRunValueActions(ctx, page, list->node, list->builtInFunc);
}

// The preset maintenance dialog closes only with every preset named apart: the first entry that
// repeats an earlier name is selected and loaded, its name edit focused. Close (8) first needs
// the focus, so that a name being edited is taken.
static int DlgMaintenanceMayClose(DriverContext *ctx, PageDescriptor *page, HWND window, uint16_t id)
{
    if (id == IDCLOSE) {
        HWND close = GetDlgItem(window, IDCLOSE);
        // Moving the focus makes an edit that holds it lose it, which is when its text is taken.
        // If the focus does not arrive at the button, something took it back and the dialog stays
        // open.
        SetFocus(close);
        if (GetFocus() != close)
            return 0;
    }
    int index = UcfPresetFindDuplicate(ctx);
    if (index < 0)
        return 1;
    // The presets module hears of it too.
    PostMessageW(window, DLG_MSG_DUPLICATE_PRESET, (WPARAM)index, 0);
    ControlDescriptor *list = ItmFindControl(ctx, page, DLG_CONTROL_MAINTENANCE_LIST);
    if (list && list->window)
        SendMessageW(list->window, LB_SETCURSEL, (WPARAM)index, 0);
    // The whole name is selected, so typing replaces the duplicate at once.
    if (HWND name = GetDlgItem(window, DLG_CONTROL_PRESET_NAME)) {
        SetFocus(name);
        SendMessageW(name, EM_SETSEL, 0, -1);
    }
    PstLoadPresetAt(ctx, index);
    UcfPresetDropMissing(ctx);
    if (list && list->item) {
        // The list's value is set to match the entry loaded above: index 3 is stored as 122.
        // Applying it then runs the control's own handling of the new value.
        ItmStoreValue(ctx, list->item, (ItmRaw)(uint32_t)(index + DLG_PRESET_FIRST));
        CtlApplyValue(ctx, page, list, 0, 0);
    }
    DlgRefreshPage(ctx, page, 1);
    // DlgClose had already set the accepted mark before asking, so a refusal has to take it back.
    ctx->work->dialogAccepted = 0;
    return 0;
}

// The rules of particular pages when they close; 0 keeps the dialog open.
static int DlgPageClosingRules(DriverContext *ctx, PageDescriptor *page, HWND window, ControlDescriptor *ctl,
                               uint16_t id)
{
    switch (page->pageId) {
    case DLG_PAGE_FREE_SIZE_INPUT:
        if (id == IDOK && ctl)
            DlgRunValueActions(ctx, page, ctl->node, ctl->builtInFunc);
        return 1;
    case DLG_PAGE_FREE_SIZE:
        if (id == IDOK) {
            if (ctl)
                DlgRunValueActions(ctx, page, ctl->node, ctl->builtInFunc);
            // OK writes the free sizes out before the open pages' paper size lists are rebuilt
            // from them.
            PstSaveAllFreeSizes(ctx);
            DlgRunBuiltInFunc(ctx, 1);
            DlgRefreshPaperSizeControls(ctx);
        } else {
            // Any other way out drops the change mark and reads the free sizes again, which undoes
            // the edits made in the dialog.
            ItmClearChangeFlags(ctx, DLG_CHANGE_FREE_SIZES_VALID);
            PstReloadFreeSizes(ctx);
        }
        return 1;
    case DLG_PAGE_OPTION_CONFIG:
        // With the bidi flag at 1 even Cancel counts as accepted, overriding the 0 that DlgClose
        // stored for it; DlgClose uses the OK control in that case too.
        if (id == IDOK || DmGetBidiSupportFlag(ctx) == 1) {
            ctx->work->dialogAccepted = 1;
            DlgRefreshTrayControls(ctx);
            DlgRefreshOutputTrayControls(ctx);
        }
        return 1;
    case DLG_PAGE_PRESET_MAINTENANCE:
        return DlgMaintenanceMayClose(ctx, page, window, id);
    case DLG_PAGE_OVERLAY:
        if (id == IDOK) {
            // The overlay must be an existing file of the page's own kind.
            wchar_t path[MAX_PATH + 1] = {};
            GetDlgItemTextW(window, DLG_CONTROL_OVERLAY_PATH, path, MAX_PATH + 1);
            size_t length = wcslen(path);
            // The length test must stand before the filter test: with fewer than 4 characters,
            // path + length - 4 would point before the buffer. For a longer path it points at the
            // last four characters, the dot and a three-letter extension.
            if (!DlgFileExists(path) || length < 4 || !DlgFileMatchesFilter(page, path + length - 4)) {
                DlgShowPageMessage(ctx, window, DLG_STRING_BAD_FILE);
                ctx->work->dialogAccepted = 0;
                return 0;
            }
        }
        return 1;
    case DLG_PAGE_STAMP_IMAGE:
        if (id == IDOK) {
            // The picture must be a bitmap file with the 40-byte info header.
            wchar_t path[MAX_PATH + 1] = {};
            GetDlgItemTextW(window, DLG_CONTROL_STAMP_PATH, path, MAX_PATH + 1);
            HANDLE file = INVALID_HANDLE_VALUE;
            if (!PrvOpenBmpFile(path, &file)) {
                DlgShowPageMessage(ctx, window, DLG_STRING_BAD_FILE);
                ctx->work->dialogAccepted = 0;
                return 0;
            }
            // The file was opened only to check it, so the handle is released here; the dialog's
            // result does not depend on it.
            if (file && file != INVALID_HANDLE_VALUE)
                CloseHandle(file);
        }
        return 1;
    default: {
        // Pages without a rule here still announce their end to the modules, with page, control
        // and button id. The structure lives on the stack, so it is valid only during the
        // broadcast.
        struct { uint64_t page, control, id; } end = {(uint64_t)(uintptr_t)page, (uint64_t)(uintptr_t)ctl, id};
        HookBroadcastEvent(ctx, DLG_EVENT_DIALOG_END, &end);
        return 1;
    }
    }
}

// The message of a numeric edit's refused text waits in the page's queue.
static int DlgNumberRefusalPending(HWND window)
{
    MSG pending;
    return PeekMessageW(&pending, window, DLG_MSG_NUMBER_REFUSED, DLG_MSG_NUMBER_REFUSED, PM_NOREMOVE) != 0;
}

// Closing a modal dialog by OK, Cancel, Yes, No or Close: the rules may keep it open.
static INT_PTR DlgClose(DriverContext *ctx, PageDescriptor *page, HWND window, uint16_t id)
{
    ControlDescriptor *ctl = ItmFindControl(ctx, page, id);
    if (page->pageId == DLG_PAGE_OPTION_CONFIG && DmGetBidiSupportFlag(ctx) == 1)
        ctl = ItmFindControl(ctx, page, IDOK);
    if (id == IDOK) {
        // Takes the focus from an edit still being typed in, so its text is processed now and any
        // refusal is already queued when the queue is checked below.
        if (ctl && ctl->window)
            SetFocus(ctl->window);
        // A conflict message still waiting comes first, as does the message of a refused number.
        MSG pending;
        if (PeekMessageW(&pending, window, DLG_MSG_DEFERRED_CONFLICT, DLG_MSG_DEFERRED_CONFLICT, PM_NOREMOVE) ||
            DlgNumberRefusalPending(window))
            return FALSE;
    }
    // A nonzero answer means the button's value was not taken; the page is refreshed and stays
    // open.
    if (ctl && CtlApplyValue(ctx, page, ctl, 0, 0)) {
        DlgRefreshPage(ctx, page, 0);
        return FALSE;
    }
    ctx->work->dialogAccepted = (id == IDCANCEL || id == IDNO) ? 0 : 1;
    if (!DlgPageClosingRules(ctx, page, window, ctl, id))
        return FALSE;
    // Cleared before the dialog ends, so a refresh or lookup during its destruction no longer
    // finds this page open.
    page->window = nullptr;
    for (uint16_t c = 0; page->controls && c < page->controlCount; c++)
        page->controls[c].window = nullptr;
    // A page hosted in a file dialog has its window ended by that dialog, so EndDialog is not
    // called on it.
    if (page->flags & PAGE_FILE_DIALOG_MASK)
        return FALSE;
    EndDialog(window, id);
    return TRUE;
}

static INT_PTR DlgOnCommand(DriverContext *ctx, PageDescriptor *page, HWND window, WPARAM wParam, LPARAM lParam)
{
    // A control flagged for registering acts as the register command whatever its own id is;
    // DlgRunPresetStep still receives the original wParam.
    ControlDescriptor *named = ItmFindControl(ctx, page, LOWORD(wParam));
    uint16_t id = named && (named->flags & DLG_FLAG_REGISTER_PRESET) ? DLG_CMD_REGISTER_PRESET : LOWORD(wParam);
    switch (id) {
    // Posted, so the sheet presses OK only after the current command has been handled.
    case DLG_CMD_PRESS_OK:
        PostMessageW(GetParent(window), PSM_PRESSBUTTON, PSBTN_OK, 0);
        return FALSE;
    case IDHELP:
        if (const wchar_t *help = PathGetHelpFile(ctx))
            WinHelpW(window, help, HELP_CONTEXT, page->helpId);
        return FALSE;
    case DLG_CMD_REGISTER_PRESET:
    case DLG_CMD_OVERWRITE_PRESET:
        return DlgRunPresetStep(ctx, page, window, id, wParam);
    case IDOK:
    case IDCANCEL:
    case IDYES:
    case IDNO:
    case IDCLOSE:
        return DlgClose(ctx, page, window, id);
    default:
        break;
    }
    for (uint16_t c = 0; page->controls && c < page->controlCount; c++) {
        ControlDescriptor *ctl = &page->controls[c];
        // The first control that takes the command ends the search, and the page-level follow-up
        // below runs once for it.
        if (!ctl->window || CtlOnCommand(ctx, page, ctl, wParam, lParam) != 1)
            continue;
        // Must come before the change test and the refresh, since the reload alters items that
        // both look at.
        if (page->pageId == DLG_PAGE_PRESET)
            DlgReloadPresetAround(ctx, page);
        // Tells the sheet that this page has changes, which enables its Apply button.
        if (DlgAnyItemChanged(ctx))
            SendMessageW(GetParent(window), PSM_CHANGED, (WPARAM)window, 0);
        DlgRefreshPage(ctx, page, 0);
        return TRUE;
    }
    return FALSE;
}

// ---- WM_NOTIFY ---------------------------------------------------------------------------------------

int DlgPageRulesRefuse(DriverContext *ctx, PageDescriptor *page)
{
    ControlDescriptor scratch = {};
    scratch.node = page->gateKeywordId && ctx->compiled ? RuleGetKeywordNode(ctx, (uint16_t)page->gateKeywordId)
                                                        : nullptr;
    int32_t accepted = ctx->work->dialogAccepted;
    // Set to 1 first so that a 0 afterwards can only come from the rule. The caller's value is put
    // back, so asking leaves no trace in dialogAccepted.
    ctx->work->dialogAccepted = 1;
    int refused = CtlApplyValue(ctx, page, &scratch, 0, 0) == 1 || ctx->work->dialogAccepted == 0;
    ctx->work->dialogAccepted = accepted;
    return refused;
}

// A device tab with setting locks: the small-paper tray lock follows the locked tray.
static void DlgApplyTrayLock(DriverContext *ctx)
{
    if (!ItmIsTrayLocked(ctx)) {
        ItmSetRaw(ctx, ITEM_ndmLockInfoLockSmallPaperTray, 0);
        return;
    }
    BYTE bits[8] = {};
    PermReadLockBits(ctx->printer, bits, ITEM_ndmLockInfoLockSmallPaperTray + 1);
    // The value-substitution table is empty in this build: no row can match.
    ItmSetRaw(ctx, ITEM_ndmLockInfoLockSmallPaperTray, 1);
}

// Stores the whole sheet's settings, not just this page's; DlgOnApply calls it for the owning page
// alone. Module notices and the tray lock come before the save so that their changes are part of
// it.
static void DlgApplySheet(DriverContext *ctx, PageDescriptor *page, HWND window)
{
    WorkArea *w = ctx->work;
    int locks = SysIsModuleFeatureEnabled(ctx, DLG_FEATURE_SETTING_LOCKS, 0);
    if ((page->flags & PAGE_DOCUMENT_TAB) && locks)
        HookItemNotify(ctx, DLG_BUILTIN_LOCK_DOCUMENT);
    if ((page->flags & PAGE_DEVICE_TAB) && locks && !ItmHasLockInfo(ctx) && w->lockSettingsChanged)
        DlgApplyTrayLock(ctx);
    if (SysIsNt5OrLater()) {
        SendMessageW(GetParent(window), PSM_UNCHANGED, (WPARAM)window, 0);
        // The UI start item is 0 while the settings are stored and returns to 1 afterwards,
        // because the sheet may stay open after Apply. The branch for older systems leaves it at
        // 0.
        ItmSetRaw(ctx, ITEM_wdmUIStart, 0);
        w->applied = 1;
        // A failed save only produces the warning; the steps after it still run.
        if (!StgApplyDocumentSheet(ctx))
            DlgTellSettingsNotSaved(ctx, window);
        ItmSetRaw(ctx, ITEM_wdmUIStart, 1);
    } else {
        ItmSetRaw(ctx, ITEM_wdmUIStart, 0);
        w->applied = 1;
    }
    // The bits go first, so the full refresh shows the applied values as unchanged.
    DlgClearChangeBits(ctx);
    DlgRefreshPage(ctx, page, 1);
    if (page->flags & PAGE_DOCUMENT_TAB)
        HookBroadcastEvent(ctx, DLG_EVENT_APPLY_DOCUMENT, nullptr);
    if ((page->flags & PAGE_DEVICE_TAB) && locks) {
        // Lock data is written only when this sheet has changed the lock settings and
        // ItmHasLockInfo answers no.
        if (!ItmHasLockInfo(ctx) && w->lockSettingsChanged) {
            HookBroadcastEvent(ctx, DLG_EVENT_LOCK_QUALITY, nullptr);
            HookBroadcastEvent(ctx, DLG_EVENT_LOCK_PRESETS, nullptr);
            if (ItmIsDefaultLocked(ctx)) {
                // Keeps a copy of the settings just applied as the locked defaults, when that
                // buffer exists; it must hold a full settings block.
                if (w->lockDefaults)
                    memcpy(w->lockDefaults, ctx->settings, DmGetSettingsBlockSize());
                PermSaveLockDefaultData(ctx->printer, ctx);
                StgSaveDefaultSection(ctx);
                HookBroadcastEvent(ctx, DLG_EVENT_LOCK_STAMPS_WRITE, nullptr);
            } else {
                HookBroadcastEvent(ctx, DLG_EVENT_LOCK_STAMPS_CLEAR, nullptr);
            }
            // The locked values are not written for a remote printer.
            if (!SysIsRemotePrinter(ctx))
                PermSaveLockedValues(ctx->printer, ctx);
        }
        // Cleared whether or not anything was written, so a later Apply does not repeat the work
        // without a new change.
        w->lockSettingsChanged = 0;
    }
}

// PSN_APPLY: the page's rules may keep the sheet on its page; the page that owns the sheet
// applies it. TRUE when the answer is final.
static int DlgOnApply(DriverContext *ctx, PageDescriptor *page, HWND window)
{
    WorkArea *w = ctx->work;
    // Every return path below sets this back to 0; a new early return must do the same.
    w->applyInProgress = 1;
    if (DlgPresetStepPending(ctx)) {
        // The sheet was opened for a preset step: OK turns into the step, which presses OK again.
        DlgSetResult(window, PSNRET_INVALID_NOCHANGEPAGE);
        // The sheet carries the overwrite button only when it was opened for overwriting, so its
        // presence selects the command. It is posted because the sheet is still inside its own OK
        // handling.
        int overwrite = GetDlgItem(GetParent(window), DLG_CMD_OVERWRITE_PRESET) != nullptr;
        PostMessageW(window, WM_COMMAND, overwrite ? DLG_CMD_OVERWRITE_PRESET : DLG_CMD_REGISTER_PRESET, 0);
        w->applyInProgress = 0;
        return 1;
    }
    if (DlgPageRulesRefuse(ctx, page)) {
        // The refusing page need not be the one on screen, so the page the user is looking at is
        // the one refreshed; this page stands in when the sheet names none.
        HWND current = (HWND)SendMessageW(GetParent(window), PSM_GETCURRENTPAGEHWND, 0, 0);
        DlgRefreshPage(ctx, current ? ItmFindPageByWindow(ctx, current) : page, 1);
        DlgSetResult(window, PSNRET_INVALID_NOCHANGEPAGE);
        w->applyInProgress = 0;
        return 1;
    }
    DlgSetResult(window, PSNRET_NOERROR);
    w->dialogAccepted = 1;
    // Document and device tabs always count as sheet pages here, a nested sheet's page only while
    // the UI mode is not 1.
    int sheetPage = (page->flags & (PAGE_DOCUMENT_TAB | PAGE_DEVICE_TAB)) ||
                    ((page->flags & PAGE_NESTED_SHEET) && ItmGetRaw(ctx, ITEM_envUiMode) != 1);
    // The sheet notifies its pages one after another, so tying the work to one owner stores the
    // settings once per OK or Apply.
    if (page->pageId == w->sheetOwnerPageId && sheetPage)
        DlgApplySheet(ctx, page, window);
    w->applyInProgress = 0;
    return 0;
}

static INT_PTR DlgOnNotify(DriverContext *ctx, PageDescriptor *page, HWND window, WPARAM wParam, LPARAM lParam)
{
    const NMHDR *header = (const NMHDR *)lParam;
    // Without a header or a work area the page-level rules cannot run; the message goes straight
    // to the fan-out, which itself refuses a null context or page.
    if (!header || !ctx || !ctx->work)
        return DlgFanOut(ctx, page, window, WM_NOTIFY, wParam, lParam);
    switch (header->code) {
    case PSN_APPLY:
        if (page && DlgOnApply(ctx, page, window))
            return TRUE;
        break;
    case PSN_RESET:
        ctx->work->dialogAccepted = 0;
        break;
    case PSN_HELP:
        if (const wchar_t *help = page ? PathGetHelpFile(ctx) : nullptr)
            WinHelpW(window, help, HELP_CONTEXT, page->helpId);
        break;
    case PSN_SETACTIVE:
        if (page) {
            // Later code that goes by the current page id follows the tab the user has just
            // switched to.
            ctx->currentPageId = (int16_t)page->pageId;
            DlgRefreshPage(ctx, page, 1);
        }
        break;
    default:
        break;
    }
    // The controls see the notification after the page's handling, except for an Apply that
    // DlgOnApply has already decided.
    INT_PTR answer = DlgFanOut(ctx, page, window, WM_NOTIFY, wParam, lParam);
    // A number typed into the page was just refused: the page stays until the user has read why.
    if (header->code == (UINT)PSN_KILLACTIVE && DlgNumberRefusalPending(window)) {
        DlgSetResult(window, TRUE);
        return TRUE;
    }
    // When no control answers, the sheet is told explicitly that this page accepts.
    if (header->code == PSN_APPLY && !answer) {
        DlgSetResult(window, PSNRET_NOERROR);
        return TRUE;
    }
    return answer;
}

// ---- the procedures -------------------------------------------------------------------------------

static INT_PTR DlgOnPaint(DriverContext *ctx, PageDescriptor *page, HWND window)
{
    if (!page || !page->window)
        return FALSE;
    // With changes waiting, the refresh is done and FALSE leaves the painting itself to the dialog
    // manager.
    if (DlgAnyItemChanged(ctx)) {
        DlgRefreshPage(ctx, page, 0);
        return FALSE;
    }
    RECT update;
    if (!GetUpdateRect(window, &update, FALSE))
        return FALSE;
    // BeginPaint validates the update area, so the refresh does not leave the same area asking for
    // another paint.
    PAINTSTRUCT ps;
    BeginPaint(window, &ps);
    DlgRefreshPage(ctx, page, 0);
    EndPaint(window, &ps);
    return FALSE;
}

// The control a mouse message is about: the one holding the capture, else the one under the point.
static ControlDescriptor *DlgMouseControl(DriverContext *ctx, PageDescriptor *page, LPARAM lParam)
{
    // With the capture held, the pointer can be outside its control, so the holder is taken
    // without a position test. If the holder is not a control of this page, the search by position
    // follows.
    HWND capture = GetCapture();
    ControlDescriptor *ctl = capture ? ItmFindControlByWindow(ctx, page, capture) : nullptr;
    for (uint16_t c = 0; !ctl && page->controls && c < page->controlCount; c++) {
        ControlDescriptor *cand = &page->controls[c];
        RECT r;
        if (!cand->window || !IsWindowVisible(cand->window) || !GetWindowRect(cand->window, &r))
            continue;
        MapWindowPoints(nullptr, page->window, (POINT *)&r, 2);
        // The halves are signed: during a capture the pointer can lie left of or above the page,
        // and 0xFFF6 must be read as -10, not 65526.
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        if (PtInRect(&r, pt))
            ctl = cand;
    }
    return ctl;
}

// A right double-click with Shift and Ctrl on a control flagged for it asks the modules for a
// hidden function: the topmost control under the point that is not removed.
static void DlgHiddenGesture(DriverContext *ctx, PageDescriptor *page, LPARAM lParam)
{
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    // The point is turned into screen coordinates once, so it can be compared directly with each
    // control's window rectangle.
    ClientToScreen(page->window, &pt);
    // Walks from the last record to the first, and the first hit ends the search even without the
    // flag, so a covered control is not reached through the one above it.
    for (int c = (int)page->controlCount - 1; page->controls && c >= 0; c--) {
        ControlDescriptor *ctl = &page->controls[c];
        RECT r;
        // State bits of exactly 1 in the low two mark the removed control; 2 and 3 are still
        // considered.
        if (!ctl->window || (ctl->state & 3) == 1 || !GetWindowRect(ctl->window, &r) || !PtInRect(&r, pt))
            continue;
        if (ctl->flags & DLG_FLAG_HIDDEN_GESTURE) {
            struct { void *page, *control; } gesture = {page, ctl};
            HookBroadcastEvent(ctx, DLG_EVENT_HIDDEN_FUNCTION, &gesture);
        }
        return;
    }
}

INT_PTR CALLBACK DlgPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DriverContext *ctx;
    PageDescriptor *page = nullptr;
    // Owner-drawn lists and combos ask their item size while the dialog is being created, before
    // the context is attached: the table alone answers. A 0 x 0 row keeps the system's size.
    if (message == WM_MEASUREITEM && lParam) {
        if (const CtlMeasureRow *row = CtlFindMeasureRow((int16_t)LOWORD(wParam))) {
            MEASUREITEMSTRUCT *measure = (MEASUREITEMSTRUCT *)lParam;
            if (row->width > 0)
                measure->itemWidth = (UINT)row->width;
            if (row->height > 0)
                measure->itemHeight = (UINT)row->height;
            return TRUE;
        }
    }
    if (message == WM_INITDIALOG) {
        ctx = (DriverContext *)lParam;
        // Every later message gets its context from this slot; messages that arrive before it is
        // filled find null and end at the check below.
        SetWindowLongPtrW(window, DWLP_USER, (LONG_PTR)ctx);
        if (ctx && ctx->work) {
            page = ItmFindPage(ctx, (uint16_t)ctx->currentPageId);
            if (page) {
                page->window = window;
                // The first page created becomes the owner of the sheet, the one whose Apply
                // stores the settings. Later pages leave it as it is.
                if (!ctx->work->sheetOwnerPageId)
                    ctx->work->sheetOwnerPageId = page->pageId;
            }
            DlgInitPage(ctx, page);
        }
    } else {
        ctx = (DriverContext *)GetWindowLongPtrW(window, DWLP_USER);
        page = ctx ? ItmFindPageByWindow(ctx, window) : nullptr;
    }
    if (!ctx || !ctx->work)
        return message == WM_INITDIALOG ? TRUE : FALSE;
    if (message == WM_COMMAND)
        ctx->work->lastCommandId = LOWORD(wParam);
    DlgClearLinkedDialogGuard(ctx, message, wParam, lParam, 0);
    // Modules come before all page handling: an answer of 1 skips the switch, so for WM_INITDIALOG
    // the binding to windows would not happen either.
    if (HookWindowMessage(ctx, page, nullptr, message, wParam, lParam) == 1) {
        DlgRefreshPage(ctx, page, 0);
        // FALSE lets the default handling paint and validate the window; TRUE would leave the area
        // invalid and bring the same message again.
        return message == WM_PAINT ? FALSE : TRUE;
    }
    switch (message) {
    case WM_INITDIALOG:
        if (page)
            DlgBindPage(ctx, page, window);
        return TRUE;
    case DLG_MSG_LAYOUT:
        DlgRescaleControls(ctx, window);
        return FALSE;
    case DLG_MSG_NUMBER_REFUSED: {
        ControlDescriptor *ctl = page ? ItmFindControl(ctx, page, (uint16_t)wParam) : nullptr;
        if (ctl)
            CtlNumberTellRange(ctx, page, ctl);
        return FALSE;
    }
    // The message carries the control's id and a pointer to the alert, which must still be valid
    // when the queue delivers it. Afterwards the focus goes to the control concerned.
    case DLG_MSG_DEFERRED_CONFLICT: {
        ControlDescriptor *ctl = page ? ItmFindControl(ctx, page, (uint16_t)wParam) : nullptr;
        if (ctl && lParam) {
            DlgShowConflictMessage(ctx, (const AlertEntry *)lParam, window);
            if (ctl->window)
                SetFocus(ctl->window);
        }
        return FALSE;
    }
    // A command or notification ends the hover, so tooltip tracking is called without a control
    // first.
    case WM_COMMAND:
        CtlTrackTooltip(ctx, nullptr, window, 0, 0);
        return page ? DlgOnCommand(ctx, page, window, wParam, lParam) : FALSE;
    case WM_NOTIFY:
        CtlTrackTooltip(ctx, nullptr, window, 0, 0);
        return DlgOnNotify(ctx, page, window, wParam, lParam);
    case WM_PAINT:
        return DlgOnPaint(ctx, page, window);
    case WM_ERASEBKGND:
        CtlTrackTooltip(ctx, nullptr, window, 0, 0);
        if (page && page->window)
            DlgRefreshPage(ctx, page, 0);
        return FALSE;
    case WM_NCPAINT:
    case WM_LBUTTONDBLCLK:
        return FALSE;
    case WM_RBUTTONDBLCLK:
        if (page && page->window && (wParam & (MK_SHIFT | MK_CONTROL)) == (MK_SHIFT | MK_CONTROL))
            DlgHiddenGesture(ctx, page, lParam);
        return FALSE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (page && page->window) {
            // The hover tooltip stays while the pointer is on its own control.
            ControlDescriptor *ctl = DlgMouseControl(ctx, page, lParam);
            // The control gets the message first. Tracking is left alone when it answers 1 or
            // already owns the tooltip; otherwise a mouse move resets tracking, while a button
            // release does not.
            if (ctl && (CtlOnMessage(ctx, page, ctl, message, wParam, lParam) == 1 ||
                        ctl->controlId == ctx->work->tipOwnerId))
                return FALSE;
            if (message == WM_MOUSEMOVE)
                CtlTrackTooltip(ctx, nullptr, window, 0, 0);
        }
        return FALSE;
    case WM_HELP:
    case WM_CONTEXTMENU:
        return DlgOnHelpRequest(ctx, page, window, message, wParam, lParam);
    case WM_TIMER:
        if (ctx->work->tipTimer)
            CtlShowPendingTooltip(ctx, window);
        return FALSE;
    // The records outlive the windows, so stale handles are cleared; list refreshes from other
    // dialogs then skip this page.
    case WM_DESTROY:
        if (page) {
            page->window = nullptr;
            for (uint16_t c = 0; page->controls && c < page->controlCount; c++)
                page->controls[c].window = nullptr;
        }
        return FALSE;
    default:
        return DlgFanOut(ctx, page, window, message, wParam, lParam);
    }
}

// Adapts a property sheet page to DlgPageProc: on creation the sheet passes its page structure,
// which is turned into the current page id and the context that DlgPageProc expects.
INT_PTR CALLBACK DlgSheetPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return DlgPageProc(window, message, wParam, lParam);
    PROPSHEETPAGEW *sheetPage = (PROPSHEETPAGEW *)lParam;
    DriverContext *ctx = sheetPage ? (DriverContext *)sheetPage->lParam : nullptr;
    if (ctx && ctx->work) {
        // The template is an integer resource id equal to the page id. It must be set before the
        // call below, which looks the page up by it.
        ctx->currentPageId = (int16_t)(uint16_t)(ULONG_PTR)sheetPage->pszTemplate;
        DlgAddPresetButtons(ctx, GetParent(window));
    }
    // The page's windows appear at its first layout.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ShowWindow(child, SW_HIDE);
    return DlgPageProc(window, message, wParam, (LPARAM)ctx);
}
