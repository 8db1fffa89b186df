// Page refresh: the selected preset dropped when a setting it covers changed by hand, lists
// initialised again when what they offer changed, every control's removed and greyed state
// recomputed from the rules and the modules, windows shown, hidden, enabled and disabled, the
// information icons beside restricted controls, and each control's value shown again.
#include "dlg_refresh.h"
#include "dlg.h"
#include "dlg_launch.h"
#include "ctl.h"
#include "ctl_slider.h"
#include "ctl_tip.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "pst.h"
#include "rule.h"
#include "sys.h"

#define DLG_PRESET_FIRST 119
#define DLG_PRESET_NONE 118
#define DLG_PAGE_PRESET_MAINTENANCE 1007
#define DLG_PAGE_OPTION_CONFIG 1011
#define DLG_PAGE_SAVE_PRESET 1032
#define DLG_PAGE_FREE_SIZE 1017
#define DLG_PAGE_FREE_SIZE_INPUT 1041
#define DLG_PAGE_DENSITY 4024
#define DLG_PAGE_LIMITATION 4031
#define DLG_CONTROL_PRESET_COMMENT 2146
#define DLG_CONTROL_ALWAYS_WORKED 2406
#define DLG_CONTROL_NEVER_DISABLED 2164
#define DLG_INFO_ICON_SIZE 20
#define DLG_TYPE_LABEL 1

// ControlFlags and ControlLockFlags bits read here.
#define DLG_FLAG_REFRESH_CLASSES 0x11F0000u
#define DLG_FLAG_KEEP_LIST 0x4000000u
#define DLG_FLAG_LENGTH 0x80000000u
#define DLG_LOCK_SHOW_ICON 0x1u
#define DLG_LOCK_KEEP_LIST 0x2u

#define DLG_STATE_REMOVED(s) ((s) & 3u)
#define DLG_STATE_GREY(s) (((s) >> 2) & 3u)

static int DlgItemChanged(DriverContext *ctx, uint16_t id)
{
    ItemRecord *rec = id ? ItmFindRecord(ctx, id) : nullptr;
    return rec && ITM_MARK_A(rec->marks) != 0;
}

int DlgAnyItemChanged(DriverContext *ctx)
{
    for (uint16_t i = 0; ctx && ctx->items && i < ctx->items->count; i++)
        if (ITM_MARK_A(ctx->items->records[i].marks))
            return 1;
    return 0;
}

void DlgClearChangeBits(DriverContext *ctx)
{
    for (uint16_t i = 0; ctx && ctx->items && i < ctx->items->count; i++)
        ctx->items->records[i].marks &= ~ITM_MARK_A_MASK;
}

static void DlgMarkAllChanged(DriverContext *ctx)
{
    for (uint16_t i = 0; ctx->items && i < ctx->items->count; i++)
        ctx->items->records[i].marks = (ctx->items->records[i].marks & ~ITM_MARK_A_MASK) | 1u;
}

// 1 when the page window of OptionConfigDialog sits inside another page of this context (the
// nested case), where a change there counts like a change on that page.
static int DlgIsInsideOtherPage(DriverContext *ctx, const PageDescriptor *page)
{
    HWND parent = page->window ? GetParent(page->window) : nullptr;
    for (uint16_t p = 0; parent && p < ctx->pages->count; p++)
        if (&ctx->pages->pages[p] != page && ctx->pages->pages[p].window == parent)
            return 1;
    return 0;
}

// A change by hand of a setting that the selected preset covers drops the preset.
static void DlgFollowPreset(DriverContext *ctx, PageDescriptor *page)
{
    if (page->pageId == DLG_PAGE_PRESET_MAINTENANCE || page->pageId == DLG_PAGE_SAVE_PRESET)
        return;
    ItemRecord *presetRec = nullptr;
    uint16_t p = (uint16_t)((uint16_t)ItmGetValue(ctx, ITEM_ndmPresetNo, &presetRec) - DLG_PRESET_FIRST);
    if (p >= PST_PRESET_MAX || !presetRec || ITM_MARK_A(presetRec->marks) || ItmGetRaw(ctx, ITEM_envUiMode) != 0)
        return;
    if (page->pageId == DLG_PAGE_OPTION_CONFIG && !DlgIsInsideOtherPage(ctx, page))
        return;
    ControlDescriptor *comment = ItmFindControl(ctx, nullptr, DLG_CONTROL_PRESET_COMMENT);
    const ItemRecord *commentRec = comment ? comment->item : nullptr;
    for (uint16_t i = 0; i < ctx->items->count; i++) {
        const ItemRecord *rec = &ctx->items->records[i];
        if (!ITM_MARK_A(rec->marks) || rec == commentRec)
            continue;
        uint16_t id = (uint16_t)rec->id;
        if (id == ITEM_wdmPresetName || id == ITEM_ndmUIModeChange || id == ITEM_ndmLogCode ||
            id == ITEM_wdmChapterNum)
            continue;
        ItmSetValue(ctx, ITEM_ndmPresetNo, DLG_PRESET_NONE);
        DlgRefreshPresetControls(ctx);
        PstLoadPresetAt(ctx, -1);
        return;
    }
}

// Settings changed by a store, other than the copies alone: every control is looked at.
static int DlgTakeFullUpdate(DriverContext *ctx)
{
    int dirty = ctx->work->settingsChanged != 0;
    ctx->work->settingsChanged = 0;
    if (!dirty)
        return 0;
    for (uint16_t i = 0; i < ctx->items->count; i++) {
        const ItemRecord *rec = &ctx->items->records[i];
        if (rec->id != ITEM_dmCopies && ITM_MARK_A(rec->marks) == 1)
            return 1;
    }
    return 0;
}

static int DlgAnyChanged(DriverContext *ctx, const uint16_t *ids, int count)
{
    for (int i = 0; i < count; i++)
        if (DlgItemChanged(ctx, ids[i]))
            return 1;
    return 0;
}

// 1 when an item the control shows besides its own changed: the items of its picture data, the
// copy-protection items, and the items of the pages that draw from several.
static int DlgDependsOnChange(DriverContext *ctx, const PageDescriptor *page, const ControlDescriptor *control)
{
    if (const uint16_t *pic = (const uint16_t *)CtlGetTypeData(control, 1)) {
        if (DlgAnyChanged(ctx, pic + 3, 6))
            return 1;
    } else if (const uint16_t *preview = (const uint16_t *)CtlGetTypeData(control, 8)) {
        if (DlgItemChanged(ctx, ITEM_ndmFuncSelectWaterMark) ||
            (ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark) && DlgAnyChanged(ctx, preview + 1, 14)))
            return 1;
    }
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectCopyProtect)) {
        for (uint16_t id = 512; id <= 529; id++)
            if (id != 521 && DlgItemChanged(ctx, id))
                return 1;
    }
    static const uint16_t kFreeSize[] = {918, 919, 342, 343, 346, 347, 1167, 1168, 1163, 1164, 1165, 1166};
    static const uint16_t kDensity[] = {604, 605, 606};
    static const uint16_t kLimitation[] = {ITEM_ndmLock000InfoBitNupKindAll};
    switch (page->pageId) {
    case DLG_PAGE_FREE_SIZE:
    case DLG_PAGE_FREE_SIZE_INPUT:
        return DlgAnyChanged(ctx, kFreeSize, 12);
    case DLG_PAGE_DENSITY:
        return DlgAnyChanged(ctx, kDensity, 3);
    case DLG_PAGE_LIMITATION:
        return SysIsModuleFeatureEnabled(ctx, 2, 0) && DlgAnyChanged(ctx, kLimitation, 1);
    default:
        return 0;
    }
}

// The information icon that belongs to a control: a child of the page whose user data is the
// control and whose ID is not the control's.
static HWND DlgFindInfoIcon(HWND pageWindow, const ControlDescriptor *control)
{
    for (HWND w = GetWindow(pageWindow, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if ((const ControlDescriptor *)GetWindowLongPtrW(w, GWLP_USERDATA) == control &&
            GetDlgCtrlID(w) != control->controlId)
            return w;
    return nullptr;
}

static void DlgCreateInfoIcon(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    RECT r, client;
    GetWindowRect(control->window, &r);
    MapWindowPoints(nullptr, page->window, (POINT *)&r, 2);
    GetClientRect(page->window, &client);
    int x = r.left - DLG_INFO_ICON_SIZE;
    int y = r.bottom - r.top <= DLG_INFO_ICON_SIZE ? r.bottom - DLG_INFO_ICON_SIZE : r.top;
    x = x < 0 ? 0 : (x > client.right - DLG_INFO_ICON_SIZE ? client.right - DLG_INFO_ICON_SIZE : x);
    y = y < 0 ? 0 : (y > client.bottom - DLG_INFO_ICON_SIZE ? client.bottom - DLG_INFO_ICON_SIZE : y);
    HWND icon = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | SS_BITMAP,
                                x, y, DLG_INFO_ICON_SIZE, DLG_INFO_ICON_SIZE, page->window, nullptr,
                                ctx->languageDll, nullptr);
    if (!icon)
        return; // the control simply has no icon
    SetWindowPos(icon, control->window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CtlAttachInfoIcon(icon, control);
}

static void DlgDestroyInfoIcon(PageDescriptor *page, const ControlDescriptor *control)
{
    if (HWND icon = DlgFindInfoIcon(page->window, control))
        DestroyWindow(icon);
}

// Enables or disables the control's window by its grey state and places or removes its icon.
static void DlgApplyGreyState(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    int grey = DLG_STATE_GREY(control->state) != 0;
    int removed = DLG_STATE_REMOVED(control->state) == 1;
    int enabled = IsWindowEnabled(control->window) != 0;
    int locked = RuleIsControlLocked(ctx, control);
    if (enabled == grey) {
        if (!(grey && control->controlId == DLG_CONTROL_NEVER_DISABLED)) {
            EnableWindow(control->window, !grey);
            if (control->controlType == 23)
                EnableScrollBar(control->window, SB_CTL, grey ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
            if (control->controlType == 50 || control->controlType == 47)
                InvalidateRect(control->window, nullptr, TRUE);
        }
        if ((control->explanationId || control->lockKind) && !removed) {
            if (ItmGetRaw(ctx, ITEM_envOsKind) - 1 < 2 && ItmGetRaw(ctx, ITEM_envNoPermission) == 1 &&
                ItmGetRaw(ctx, ITEM_envUserDefault) == 1) {
                // No explanations for a user without rights on a server's queue: for good.
                control->explanationId = 0;
                control->lockKind = 0;
                control->lockItem = 0;
            } else if ((grey && (control->explanationId || (control->lockFlags & DLG_LOCK_SHOW_ICON))) || locked) {
                if (!locked || !DlgFindInfoIcon(page->window, control))
                    DlgCreateInfoIcon(ctx, page, control);
            } else {
                DlgDestroyInfoIcon(page, control);
            }
        }
        return;
    }
    if (locked) {
        if (!DlgFindInfoIcon(page->window, control))
            DlgCreateInfoIcon(ctx, page, control);
    } else if (!grey || !(control->explanationId || (control->lockFlags & DLG_LOCK_SHOW_ICON))) {
        DlgDestroyInfoIcon(page, control);
    }
}

static void DlgRefreshControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, int forced,
                              int full)
{
    if (!control->window)
        control->window = GetDlgItem(page->window, control->controlId);
    if (!control->window)
        return;
    if ((forced || full) && control->controlType == 50 && DLG_STATE_REMOVED(control->state) != 1)
        InvalidateRect(control->window, nullptr, FALSE);
    uint32_t shared = control->flags & DLG_FLAG_REFRESH_CLASSES & ItmGetChangeFlags(ctx);
    if (shared) {
        CtlInitControl(ctx, page, control);
        ItmClearChangeFlags(ctx, shared);
    } else if (RuleVisibilityChanged(ctx, page, control) || RuleEnableChanged(ctx, control)) {
        if (control->controlType >= 42 && control->controlType <= 49 && !(control->flags & DLG_FLAG_KEEP_LIST) &&
            !(control->lockFlags & DLG_LOCK_KEEP_LIST))
            CtlInitControl(ctx, page, control);
    } else if (!forced && !(control->item && ITM_MARK_A(control->item->marks)) &&
               !DlgDependsOnChange(ctx, page, control)) {
        RECT update;
        if (control->controlId != DLG_CONTROL_ALWAYS_WORKED && !GetUpdateRect(control->window, &update, FALSE))
            return;
    }
    control->lockFlags &= ~DLG_LOCK_KEEP_LIST;
    if (control->node)
        control->state = (uint16_t)((control->state & ~3u) | ((uint16_t)RuleGetControlDisabled(ctx, control->node,
                                                                                              control->controlId) & 3u));
    // A control on a tab other than the chosen one is removed; one without rules of its own comes
    // back with its tab.
    int onTab = 0;
    if (CtlTabHidesControl(page, control, &onTab))
        control->state = (uint16_t)((control->state & ~3u) | 1u);
    else if (onTab && !control->node)
        control->state = (uint16_t)(control->state & ~3u);
    // The options page's OK and Cancel close it where it opens as a dialog; the printer-properties
    // sheet has its own. The one-time preset refresh asks for the installed options: that dialog
    // cannot be cancelled.
    if (page->pageId == DLG_PAGE_OPTION_CONFIG && (control->controlId == IDOK || control->controlId == IDCANCEL) &&
        !control->node) {
        int removed = !page->modalOpen || (control->controlId == IDCANCEL && ctx->work->presetRefreshDialog);
        control->state = (uint16_t)((control->state & ~3u) | (removed ? 1u : 0u));
    }
    uint16_t grey = DLG_STATE_REMOVED(control->state) == 1 ? 1 : (uint16_t)(RuleGetControlVisibility(ctx, page, control) & 3);
    control->state = (uint16_t)((control->state & ~0xCu) | (grey << 2));
    DlgApplyGreyState(ctx, page, control);
    // A control its page shrank away to a point (the compacted margin dialog) stays hidden: shown,
    // it would still take the focus, and a key pressed there would change a setting unseen.
    int removed = DLG_STATE_REMOVED(control->state) == 1 || DlgIsShrunkAway(control->window);
    if (((GetWindowLongW(control->window, GWL_STYLE) & WS_VISIBLE) != 0) == removed)
        ShowWindow(control->window, removed ? SW_HIDE : SW_SHOWNA);
    if ((!removed || (control->flags & DLG_FLAG_LENGTH)) && !(control->controlType == 23 && grey == 1))
        CtlUpdateControl(ctx, page, control);
}

// A label that heads a control (its related ID) is shown only while that control is: a hidden
// combo or edit leaves no caption over nothing. Run after the controls, whose windows are then
// shown or hidden as their rules and modules say.
static void DlgFollowHeadedControls(DriverContext *ctx, PageDescriptor *page)
{
    for (uint16_t c = 0; page->controls && c < page->controlCount; c++) {
        ControlDescriptor *label = &page->controls[c];
        if (label->controlType != DLG_TYPE_LABEL || label->relatedId <= 0)
            continue;
        if (!label->window)
            label->window = GetDlgItem(page->window, label->controlId);
        ControlDescriptor *head = ItmFindControl(ctx, page, (uint16_t)label->relatedId);
        if (!label->window || !head || head == label || !head->window)
            continue;
        int own = label->node && (RuleGetControlDisabled(ctx, label->node, label->controlId) & 3u) == 1;
        int removed = own || !(GetWindowLongW(head->window, GWL_STYLE) & WS_VISIBLE);
        uint16_t grey = removed ? 1 : label->node ? (uint16_t)(RuleGetControlVisibility(ctx, page, label) & 3) : 0;
        label->state = (uint16_t)((label->state & ~0xFu) | (removed ? 1u : 0u) | (grey << 2));
        if ((IsWindowEnabled(label->window) != 0) == (grey != 0))
            EnableWindow(label->window, grey == 0);
        if (((GetWindowLongW(label->window, GWL_STYLE) & WS_VISIBLE) != 0) == (removed != 0))
            ShowWindow(label->window, removed ? SW_HIDE : SW_SHOWNA);
    }
}

// Gives the focus to the first enabled window from the focused one on, in sibling order.
static void DlgRepairFocus(HWND pageWindow, HWND focus)
{
    if (!focus || !IsChild(pageWindow, focus))
        return;
    HWND w = focus;
    for (int wraps = 0; w && !IsWindowEnabled(w);) {
        HWND next = GetWindow(w, GW_HWNDNEXT);
        if (!next) {
            if (++wraps > 2)
                return;
            next = GetWindow(w, GW_HWNDFIRST);
        }
        if (next == focus)
            return;
        w = next;
    }
    if (w && w != focus)
        SetFocus(w);
}

void DlgRefreshPage(DriverContext *ctx, PageDescriptor *page, int forced)
{
    if (!ctx || !ctx->work || !ctx->items || !page || ctx->work->layoutPending)
        return;
    HWND focus = GetFocus();
    WorkArea *w = ctx->work;
    if (w->refreshBusy)
        return;
    w->refreshBusy = 1;
    DlgFollowPreset(ctx, page);
    int full = DlgTakeFullUpdate(ctx);
    // EditTab's icon lists show pictures of the orientation.
    if (DlgItemChanged(ctx, ITEM_dmOrientation))
        DlgRefreshEditTabLists(ctx);
    if (forced)
        DlgMarkAllChanged(ctx);
    for (uint16_t c = 0; page->window && page->controls && c < page->controlCount; c++)
        DlgRefreshControl(ctx, page, &page->controls[c], forced, full);
    if (page->window)
        DlgFollowHeadedControls(ctx, page);
    DlgClearChangeBits(ctx);
    for (HWND child = page->window ? GetWindow(page->window, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const ControlDescriptor *owner = (const ControlDescriptor *)GetWindowLongPtrW(child, GWLP_USERDATA);
        if (owner >= page->controls && owner < page->controls + page->controlCount &&
            GetDlgCtrlID(child) != owner->controlId)
            InvalidateRect(child, nullptr, FALSE);
    }
    if (page->window)
        DlgRepairFocus(page->window, focus);
    w->refreshBusy = 0;
}
