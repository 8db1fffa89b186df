// The presets module's page logic: the preset combos, name edits and reload buttons of the tabs,
// PresetTab's list, buttons and detailed settings, the maintenance dialog's buttons and its
// duplicate-name message, and the save dialog's proposal and checks on OK.
#include "ucf_presets.h"
#include "ucf_dialog.h"
#include "ucf_events.h"
#include "sys.h"
#include "ucf_modules_ui.h"
#include "bidi.h"
#include "ctx_types.h"
#include "inst.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "pst.h"
#include "srv_notify.h"
#include "ui_message.h"

#define UCF_PAGE_SAVE_PRESET 1032
#define UCF_PAGE_EDIT_TAB 1003
#define UCF_PAGE_MARGIN_DIALOG 1024
#define UCF_SAVE_NAME_EDIT 2452
#define UCF_PRESET_TAB_LIST 2001
#define UCF_PRESET_RELOAD 2002
#define UCF_PRESET_DETAILS 2003
#define UCF_PRESET_DETAILS_MARGIN 2004
#define UCF_PRESET_FIRST_ENTRY 2034
#define UCF_PRESET_NOTIFY_PROBE 3010
#define UCF_MENU_PRESET_LIST 20001
#define UCF_MENU_DETAILS 20002
#define UCF_MENU_RELOAD 20003
#define UCF_SUMMARY_BOX 2148
// The maintenance dialog's list, buttons and edits.
#define UCF_MAINT_LIST 2139
#define UCF_MAINT_DELETE 2140
#define UCF_MAINT_RESTORE 2141
#define UCF_MAINT_IMPORT 2142
#define UCF_MAINT_UP 2143
#define UCF_MAINT_DOWN 2144
#define UCF_MAINT_NAME 2145
#define UCF_MAINT_COMMENT 2146
// The page procedure's message when two presets share a name (WM_APP + 4).
#define UCF_MSG_DUPLICATE_PRESET 0x8004
// The margin dialog's control whose value actions run when PresetTab is next handled.
#define UCF_MARGIN_ACTIONS_CONTROL 2605
// Change-flag bits: the preset dropped before the save dialog; value actions pending for the
// control in the low 16 bits; the nested sheet offers to register and to overwrite.
#define UCF_FLAG_PRESET_CHANGED 0x10000000u
#define UCF_FLAG_PENDING_ACTIONS 0x20000000u
#define UCF_FLAG_OFFER_OVERWRITE 0x40000000u
#define UCF_FLAG_OFFER_REGISTER 0x80000000u
#define UCF_FLAG_CONTROL_MASK 0xFFFFu
#define UCF_FEATURE_PRINT_NOTIFY 1
#define UCF_NESTED_SHEET_MODE 0x10u

// Control types the handlers act on: the shipped templates reuse some of these IDs for controls
// of other kinds, which are left to the shared handling.
#define UCF_IS_COMBO(t) ((t) == 43 || (t) == 48)
#define UCF_IS_EDIT(t) ((t) == 61 || (t) == 62)
#define UCF_IS_BUTTON(t) ((t) == 21 || (t) == 24)

// The page's preset name field, where the focus goes after a resolved conflict (0 for none).
struct UcfNameField {
    uint16_t page;
    uint16_t control;
};
static const UcfNameField kNameFields[] = {
    {UCF_PAGE_SAVE_PRESET, UCF_SAVE_NAME_EDIT}, {1002, 2388}, {1003, 2389}, {1004, 2390}, {1005, 2391},
    {UCF_PAGE_COVER_MARK_TAB, 2733}, {4016, 2924}, {4030, 3113},
};
static const uint16_t kPresetCombos[] = {2036, 2078, 2095, 2921, 3112, 2109, 2713};
static const uint16_t kNameEdits[] = {2388, 2389, 2390, 2924, 3113, 2391, 2733};
static const uint16_t kReloadButtons[] = {UCF_PRESET_RELOAD, 2037, 2079, 2096, 2922, 3114, 2114, 2714};

static int UcfIdIn(uint16_t id, const uint16_t *ids, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (ids[i] == id)
            return 1;
    return 0;
}
#define UCF_ID_IN(id, table) UcfIdIn((id), (table), sizeof(table) / sizeof((table)[0]))

static int UcfIsGreyed(DriverContext *ctx, PageDescriptor *page, uint16_t id)
{
    ControlDescriptor *c = ItmFindControl(ctx, page, id);
    return !c || (c->state & UCF_STATE_GREY_MASK) != 0;
}

static int UcfPresetCount(DriverContext *ctx)
{
    int n = PstGetPresetCount(ctx);
    return n < 0 ? 0 : n > PST_PRESET_MAX ? PST_PRESET_MAX : n;
}

static int UcfCurrentPreset(DriverContext *ctx)
{
    return (int)(int32_t)ItmGetValue(ctx, ITEM_ndmPresetNo) - UCF_PRESET_NO_BASE;
}

// Loads preset n with the value cache dropped first; nothing for an index outside the list.
static int UcfLoadPreset(DriverContext *ctx, int n)
{
    if (n < 0 || n >= UcfPresetCount(ctx))
        return 0;
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    int ok = PstLoadPresetAt(ctx, n);
    UcfPresetDropMissing(ctx);
    return ok;
}

// PresetTab's list takes the current preset.
static void UcfApplyPresetList(DriverContext *ctx)
{
    PageDescriptor *tab = ItmFindPage(ctx, UCF_PAGE_PRESET_TAB);
    ControlDescriptor *list = tab ? ItmFindControl(ctx, tab, UCF_PRESET_TAB_LIST) : NULL;
    if (list)
        UcfDlgApplyValue(ctx, tab, list, 0, 0);
}

static ControlDescriptor *UcfMaintenanceList(DriverContext *ctx, PageDescriptor **page)
{
    PageDescriptor *p = ItmFindPage(ctx, UCF_PAGE_PRESET_MAINTENANCE);
    if (page)
        *page = p;
    return p ? ItmFindControl(ctx, p, UCF_MAINT_LIST) : NULL;
}

// The item of the maintenance dialog's list (the current preset's number).
static void UcfSetMaintenanceItem(DriverContext *ctx, ControlDescriptor *list, int presetNo)
{
    if (list && list->item)
        ItmStoreValue(ctx, list->item, (ItmRaw)(uint32_t)presetNo);
    else
        ItmSetValue(ctx, ITEM_ndmPresetNo, (ItmRaw)(uint32_t)presetNo);
}

// Set while one of the module's warnings is shown: the box takes the focus from an edit, and that
// focus loss is not the user leaving the field (no second warning). UI thread only.
static int g_warningShown;

static void UcfShowWarning(DriverContext *ctx, HWND owner, uint16_t id, uint16_t focus)
{
    g_warningShown = 1;
    UiWarn(ctx, owner, id);
    g_warningShown = 0;
    HWND field = owner && focus ? GetDlgItem(owner, focus) : NULL;
    if (field)
        SetFocus(field);
}

// ---- the list operations that need a window ---------------------------------------------------

int UcfPresetCheckDuplicateName(DriverContext *ctx, HWND page)
{
    int index = UcfPresetFindDuplicate(ctx);
    if (index >= 0 && page)
        PostMessageW(page, UCF_MSG_DUPLICATE_PRESET, (WPARAM)index, 0);
    return index;
}

int UcfPresetRequireName(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *list, int row)
{
    wchar_t name[UCF_PRESET_TEXT_CHARS] = L"";
    ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), name);
    if (name[0])
        return 0;
    if (g_warningShown)
        return 1;
    UcfShowWarning(ctx, page ? page->window : NULL, UCF_MSG_PRESET_EMPTY_NAME, UCF_MAINT_NAME);
    if (list && list->window)
        SendMessageW(list->window, LB_SETCURSEL, (WPARAM)row, 0);
    return 1;
}

// ---- the tabs: preset combos, name edits, reload buttons ---------------------------------------

// Fills a preset combo with the names of the stored presets (item data 119 + index) and selects
// the current one.
static void UcfFillPresetCombo(DriverContext *ctx, ControlDescriptor *combo)
{
    HWND window = combo->window;
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    int count = UcfPresetCount(ctx);
    wchar_t key[PST_KEY_CHARS], name[UCF_PRESET_TEXT_CHARS];
    for (int i = 0; i < count; i++) {
        name[0] = 0;
        UcfPresetReadKeyText(ctx, PstPresetKeyName(key, i, 0), 1, name);
        LRESULT at = SendMessageW(window, CB_ADDSTRING, 0, (LPARAM)name);
        if (at >= 0)
            SendMessageW(window, CB_SETITEMDATA, (WPARAM)at, (LPARAM)(i + UCF_PRESET_NO_BASE));
    }
    int current = UcfCurrentPreset(ctx);
    SendMessageW(window, CB_SETCURSEL, current >= 0 && current < count ? (WPARAM)current : (WPARAM)-1, 0);
}

static LRESULT UcfPresetComboMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *combo,
                                     UINT message, WPARAM wParam)
{
    if (!combo->window)
        return 0;
    if (message == WM_INITDIALOG || message == WM_PAINT) {
        if (message == WM_INITDIALOG || SendMessageW(combo->window, CB_GETCOUNT, 0, 0) != UcfPresetCount(ctx))
            UcfFillPresetCombo(ctx, combo);
        else {
            int current = UcfCurrentPreset(ctx);
            if (SendMessageW(combo->window, CB_GETCURSEL, 0, 0) != current)
                SendMessageW(combo->window, CB_SETCURSEL, current >= 0 ? (WPARAM)current : (WPARAM)-1, 0);
        }
        return 1;
    }
    if (message != WM_COMMAND || LOWORD(wParam) != combo->controlId)
        return 0;
    if (HIWORD(wParam) != CBN_SELCHANGE)
        return 1;
    LRESULT s = SendMessageW(combo->window, CB_GETCURSEL, 0, 0);
    if (s < 0 || s >= PST_PRESET_MAX)
        return 1;
    int32_t data = (int32_t)SendMessageW(combo->window, CB_GETITEMDATA, (WPARAM)s, 0);
    if (data == (int32_t)ItmGetValue(ctx, ITEM_ndmPresetNo))
        return 1;
    UcfLoadPreset(ctx, (int)s);
    ItmSetValue(ctx, ITEM_ndmPresetNo, (ItmRaw)(uint32_t)data);
    UcfApplyPresetList(ctx);
    UcfDlgRefreshPresetControls(ctx);
    UcfDlgRefreshPage(ctx, page, 1);
    UcfDlgMarkSheetChanged(page);
    return 1;
}

static LRESULT UcfNameEditMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *edit, UINT message,
                                  WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND || LOWORD(wParam) != edit->controlId || HIWORD(wParam) != EN_KILLFOCUS)
        return 0;
    UcfDlgRunCommand(ctx, page, edit, wParam, lParam);
    UcfDlgRefreshPresetControls(ctx);
    return 1;
}

static LRESULT UcfReloadMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *button, UINT message,
                                WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND || LOWORD(wParam) != button->controlId)
        return 0;
    ControlDescriptor *list = UcfMaintenanceList(ctx, NULL);
    UcfSetMaintenanceItem(ctx, list, (int)(int32_t)ItmGetValue(ctx, ITEM_ndmPresetNo));
    UcfLoadPreset(ctx, UcfCurrentPreset(ctx));
    UcfApplyPresetList(ctx);
    UcfDlgRunCommand(ctx, page, button, wParam, lParam);
    // The device items kept across a restore of the installation's presets come back.
    if (UcfPresetRestoreDeviceItems(ctx))
        UcfDlgRefreshDeviceControls(ctx);
    int n = (int)(int32_t)(list && list->item ? ItmGetRecordValue(ctx, list->item) : ItmGetValue(ctx, ITEM_ndmPresetNo)) -
            UCF_PRESET_NO_BASE;
    if (n < 0 || n >= UcfPresetCount(ctx))
        n = 0;
    UcfLoadPreset(ctx, n);
    ItmSetValue(ctx, ITEM_ndmPresetNo, (ItmRaw)(uint32_t)(n + UCF_PRESET_NO_BASE));
    UcfApplyPresetList(ctx);
    UcfDlgRefreshPresetControls(ctx);
    UcfDlgRefreshPage(ctx, page, 1);
    return 1;
}

// ---- PresetTab ------------------------------------------------------------------------------

// The nested sheet of the detailed settings at EditTab, offering to register the settings and,
// while the current preset may be written, to overwrite it.
static void UcfOpenDetails(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *button)
{
    int count = UcfPresetCount(ctx);
    if (PstIsPresetWritableAt(ctx, UcfCurrentPreset(ctx)))
        ItmRaiseChangeFlags(ctx, count >= PST_PRESET_MAX ? UCF_FLAG_OFFER_OVERWRITE
                                                         : UCF_FLAG_OFFER_OVERWRITE | UCF_FLAG_OFFER_REGISTER);
    else
        ItmRaiseChangeFlags(ctx, UCF_FLAG_OFFER_REGISTER);
    if (button->controlId == UCF_PRESET_DETAILS_MARGIN) {
        ItmClearChangeFlags(ctx, UCF_FLAG_CONTROL_MASK);
        ItmRaiseChangeFlags(ctx, UCF_FLAG_PENDING_ACTIONS | UCF_MARGIN_ACTIONS_CONTROL);
    }
    if ((int32_t)ItmGetValue(ctx, ITEM_ndmPresetNo) < UCF_PRESET_NO_BASE) {
        ControlDescriptor *list = ItmFindControl(ctx, page, UCF_PRESET_TAB_LIST);
        if (list)
            UcfDlgRunValueActions(ctx, page, list->node, list->builtInFunc);
    }
    ctx->work->dialogAccepted = 0;
    UcfDlgOpenDialog(ctx, UCF_NESTED_SHEET_MODE, UCF_PAGE_EDIT_TAB, page->window);
    if (!ctx->work->dialogAccepted) {
        // The stamp the cancelled sheet may have changed is read again, or dropped.
        uint32_t stamp = (uint32_t)ItmGetRaw(ctx, ITEM_ndmWmID);
        if (ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark) && (int)stamp < PstGetStampCount(ctx)) {
            uint32_t kind = (uint32_t)ItmGetRaw(ctx, ITEM_ndmWmKind);
            if (kind >= 1 && kind <= 3)
                PstLoadStampAt(ctx, (int)stamp);
        } else {
            ItmSetRaw(ctx, ITEM_ndmFuncSelectWaterMark, 0);
            ItmSetRaw(ctx, ITEM_ndmWmID, 0);
        }
    }
    int now = UcfPresetCount(ctx);
    if (now == count + 1) {
        // The sheet registered a preset: it becomes the current one.
        UcfLoadPreset(ctx, now - 1);
        ItmSetValue(ctx, ITEM_ndmPresetNo, (ItmRaw)(uint32_t)(now - 1 + UCF_PRESET_NO_BASE));
        UcfApplyPresetList(ctx);
    }
    if (button->window)
        InvalidateRect(button->window, NULL, TRUE);
}

static LRESULT UcfPresetTabButton(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *c, WPARAM wParam,
                                  LPARAM lParam)
{
    switch (c->controlId) {
    case UCF_PRESET_FIRST_ENTRY:
        UcfLoadPreset(ctx, 0);
        ItmSetValue(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_BASE);
        UcfApplyPresetList(ctx);
        UcfDlgRefreshPresetControls(ctx);
        UcfDlgRefreshPage(ctx, page, 1);
        return 0;
    case UCF_PRESET_NOTIFY_PROBE:
        if (!SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_PRINT_NOTIFY, 0))
            return 0;
        SrvProbePrintNotification(ctx, 1);
        UcfDlgRunCommand(ctx, page, c, wParam, lParam);
        return 1;
    case UCF_PRESET_DETAILS:
    case UCF_PRESET_DETAILS_MARGIN:
        UcfOpenDetails(ctx, page, c);
        return 1;
    default:
        return 0;
    }
}

// PresetTab without a control: the value actions the detailed settings left pending.
static void UcfRunPendingActions(DriverContext *ctx)
{
    uint32_t flags = ItmGetChangeFlags(ctx);
    if (!(flags & UCF_FLAG_PENDING_ACTIONS))
        return;
    ItmClearChangeFlags(ctx, UCF_FLAG_PENDING_ACTIONS | UCF_FLAG_CONTROL_MASK);
    PageDescriptor *margin = ItmFindPage(ctx, UCF_PAGE_MARGIN_DIALOG);
    ControlDescriptor *c = margin ? ItmFindControl(ctx, margin, (uint16_t)(flags & UCF_FLAG_CONTROL_MASK)) : NULL;
    if (c)
        UcfDlgRunValueActions(ctx, margin, c->node, c->builtInFunc);
}

// PresetTab's list: a double-click opens the detailed settings; the right button selects the
// row under the mouse and shows the list's menu, its entries greyed as their buttons are.
static LRESULT UcfPresetListMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *list, UINT message,
                                    LPARAM lParam)
{
    HWND window = list->window;
    if (!window || !page->window)
        return 0;
    if (message == WM_LBUTTONDBLCLK) {
        if (!UcfIsGreyed(ctx, page, UCF_PRESET_DETAILS))
            PostMessageW(page->window, WM_COMMAND, UCF_PRESET_DETAILS, 0);
        return 0;
    }
    if (message != WM_RBUTTONDOWN || (list->state & UCF_STATE_GREY_MASK))
        return 0;
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    SendMessageW(window, WM_LBUTTONUP, 0, lParam);
    HMENU menu = ctx->languageDll ? LoadMenuW(ctx->languageDll, MAKEINTRESOURCEW(UCF_MENU_PRESET_LIST)) : NULL;
    HMENU popup = menu ? GetSubMenu(menu, 0) : NULL;
    if (popup) {
        if (UcfIsGreyed(ctx, page, UCF_PRESET_RELOAD))
            EnableMenuItem(popup, 0, MF_BYPOSITION | MF_GRAYED);
        if (UcfIsGreyed(ctx, page, UCF_PRESET_DETAILS))
            EnableMenuItem(popup, 1, MF_BYPOSITION | MF_GRAYED);
        POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ClientToScreen(window, &at);
        TrackPopupMenu(popup, TPM_LEFTBUTTON, at.x, at.y, 0, page->window, NULL);
    }
    if (menu)
        DestroyMenu(menu);
    return 0;
}

// ---- the maintenance dialog -------------------------------------------------------------------

// The row's name and comment into the edits.
static void UcfShowRowText(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *list, int row)
{
    if (!page->window || !list->window || row < 0)
        return;
    wchar_t key[PST_KEY_CHARS], text[UCF_PRESET_TEXT_CHARS];
    PstPresetKeyName(key, row, 0);
    for (int kind = 1; kind <= 2; kind++) {
        text[0] = 0;
        UcfPresetReadKeyText(ctx, key, kind, text);
        SetDlgItemTextW(page->window, kind == 1 ? UCF_MAINT_NAME : UCF_MAINT_COMMENT, text);
    }
}

// Row selected in the list, loaded, the list's item set to it and the list applied.
static void UcfSelectAndLoad(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *list, int row)
{
    if (list->window)
        SendMessageW(list->window, LB_SETCURSEL, (WPARAM)row, 0);
    UcfLoadPreset(ctx, row);
    UcfSetMaintenanceItem(ctx, list, row + UCF_PRESET_NO_BASE);
    UcfDlgApplyValue(ctx, page, list, 0, 0);
}

static int UcfSelectedRow(ControlDescriptor *list)
{
    return list->window ? (int)SendMessageW(list->window, LB_GETCURSEL, 0, 0) : -1;
}

static void UcfFocusName(PageDescriptor *page)
{
    HWND name = page->window ? GetDlgItem(page->window, UCF_MAINT_NAME) : NULL;
    if (name) {
        SetFocus(name);
        SendMessageW(name, EM_SETSEL, 0, -1);
    }
}

// The last entry appended by an import becomes the current one.
static void UcfTakeImported(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *list)
{
    int count = UcfPresetCount(ctx);
    if (count < 1)
        return;
    UcfLoadPreset(ctx, count - 1);
    UcfSetMaintenanceItem(ctx, list, count - 1 + UCF_PRESET_NO_BASE);
    UcfDlgApplyValue(ctx, page, list, 0, 0);
    UcfDlgRefreshPresetControls(ctx);
    UcfSetMaintenanceItem(ctx, list, count - 1 + UCF_PRESET_NO_BASE);
}

static LRESULT UcfMaintenanceButton(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *c,
                                    ControlDescriptor *list, WPARAM wParam, LPARAM lParam)
{
    int s = UcfSelectedRow(list);
    switch (c->controlId) {
    case UCF_MAINT_UP:
    case UCF_MAINT_DOWN: {
        int target = UcfPresetMove(ctx, s, c->controlId == UCF_MAINT_UP);
        if (target < 0)
            return 1;
        UcfDlgRefreshPresetControls(ctx);
        if (list->window)
            SendMessageW(list->window, LB_SETCURSEL, (WPARAM)target, 0);
        UcfSetMaintenanceItem(ctx, list, target + UCF_PRESET_NO_BASE);
        UcfShowRowText(ctx, page, list, target);
        UcfDlgRefreshPage(ctx, page, 0);
        return 1;
    }
    case UCF_MAINT_DELETE: {
        if (s < 1)
            return 0;
        // A conflict of the button's option asks first; anything but OK keeps the entry.
        int answer = c->node ? UcfDlgCheckConflictAndOpen(ctx, page, c->node) : 0;
        if (answer != 0 && answer != IDOK)
            return 1;
        int row = UcfPresetDeleteAt(ctx, s);
        if (row < 0)
            return 1;
        UcfDlgRefreshPresetControls(ctx);
        UcfSelectAndLoad(ctx, page, list, row);
        UcfShowRowText(ctx, page, list, row);
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    }
    case UCF_MAINT_RESTORE: {
        BidiQueryWithProgress(ctx, page->window);
        UcfPresetSaveDeviceItems(ctx);
        InstMergeInstallPresets(ctx, 1);
        int row = UcfPresetCheckDuplicateName(ctx, page->window);
        if (row < 0)
            row = 0;
        UcfDlgRefreshPresetControls(ctx);
        if (list->window)
            SendMessageW(list->window, LB_SETCURSEL, (WPARAM)row, 0);
        UcfFocusName(page);
        UcfSelectAndLoad(ctx, page, list, row);
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    }
    case UCF_MAINT_IMPORT: {
        if (!list->window || SendMessageW(list->window, LB_GETCOUNT, 0, 0) >= PST_PRESET_MAX)
            return 1;
        ctx->work->dialogAccepted = 0;
        UcfDlgRunCommand(ctx, page, c, wParam, lParam);
        const wchar_t *picked = UcfPresetGetPickedPath(ctx);
        if (ctx->work->dialogAccepted && picked && picked[0] &&
            UcfPresetImportPicked(ctx, picked, UcfPresetGetPickedNameOffset()) > 0)
            UcfTakeImported(ctx, page, list);
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    }
    default:
        return 0;
    }
}

static LRESULT UcfMaintenanceEdit(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *c,
                                  ControlDescriptor *list, WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == EN_CHANGE) {
        UcfDlgRunCommand(ctx, page, c, wParam, lParam);
        return 1;
    }
    if (HIWORD(wParam) != EN_KILLFOCUS)
        return 0;
    UcfDlgRunCommand(ctx, page, c, wParam, lParam);
    // A box of the driver taking the focus is not the user leaving the field: a row drawn with an
    // unreadable file tells so, and a save here would drop the preset cache, draw the row again
    // and tell it again after every answer.
    if (UiIsMessageShown())
        return 1;
    // The first entry is never saved from the edits; an empty name is refused.
    int s = UcfSelectedRow(list);
    if (s > 0 && s < UcfPresetCount(ctx) && !UcfPresetRequireName(ctx, page, list, s))
        PstSavePresetAt(ctx, s);
    return 1;
}

static LRESULT UcfMaintenanceMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *c, UINT message,
                                     WPARAM wParam, LPARAM lParam)
{
    ControlDescriptor *list = ItmFindControl(ctx, page, UCF_MAINT_LIST);
    if (!c) {
        if (message == WM_INITDIALOG) {
            UcfPresetFreeDeviceItems(ctx);
            return 0;
        }
        if (message != UCF_MSG_DUPLICATE_PRESET || !list)
            return 0;
        int row = (int)wParam;
        if (row < 0 || row >= UcfPresetCount(ctx))
            return 0;
        UcfShowWarning(ctx, page->window, UCF_MSG_PRESET_DUPLICATE, UCF_MAINT_NAME);
        UcfSelectAndLoad(ctx, page, list, row);
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    }
    // The summary box is rebuilt as it paints; the paint goes on.
    if (c->controlId == UCF_SUMMARY_BOX && message == WM_PAINT) {
        UcfSummaryBuild(ctx, page, c);
        return 0;
    }
    if (message != WM_COMMAND || LOWORD(wParam) != c->controlId || !list || c == list)
        return 0;
    if (UCF_IS_BUTTON(c->controlType))
        return UcfMaintenanceButton(ctx, page, c, list, wParam, lParam);
    if (UCF_IS_EDIT(c->controlType) && (c->controlId == UCF_MAINT_NAME || c->controlId == UCF_MAINT_COMMENT))
        return UcfMaintenanceEdit(ctx, page, c, list, wParam, lParam);
    return 0;
}

// ---- the save dialog --------------------------------------------------------------------------

// OK of the save dialog: 0 lets it close (ndmPresetNo names the entry the page procedure
// stores), 1 keeps it open after a warning or a No.
static LRESULT UcfSaveDialogOk(DriverContext *ctx, PageDescriptor *page)
{
    wchar_t name[UCF_PRESET_TEXT_CHARS] = L"";
    ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmPresetName), name);
    int index = -1;
    int check = UcfPresetSaveCheck(ctx, name, &index);
    if (check == 0)
        return 0;
    if (check == UCF_MSG_PRESET_OVERWRITE) {
        if (UiMessageBoxEx(ctx, page->window, UCF_MSG_PRESET_OVERWRITE, MB_ICONWARNING, MB_YESNO) == IDYES) {
            ItmSetValue(ctx, ITEM_ndmPresetNo, (ItmRaw)(uint32_t)(index + UCF_PRESET_NO_BASE));
            return 0;
        }
        HWND field = page->window ? GetDlgItem(page->window, UCF_SAVE_NAME_EDIT) : NULL;
        if (field)
            SetFocus(field);
        return 1;
    }
    UcfShowWarning(ctx, page->window, (uint16_t)check, UCF_SAVE_NAME_EDIT);
    return 1;
}

// ---- dispatch -------------------------------------------------------------------------------

static LRESULT UcfPresetPageMessage(DriverContext *ctx, PageDescriptor *page, UINT message, WPARAM wParam)
{
    if (message == UCF_MSG_CONFLICT_RESOLVED) {
        for (const UcfNameField &f : kNameFields)
            if (f.page == page->pageId && page->window && GetDlgItem(page->window, f.control)) {
                SetFocus(GetDlgItem(page->window, f.control));
                return 1;
            }
        return 0;
    }
    if (page->pageId == UCF_PAGE_PRESET_MAINTENANCE)
        return UcfMaintenanceMessage(ctx, page, NULL, message, wParam, 0);
    if (page->pageId == UCF_PAGE_PRESET_TAB) {
        UcfRunPendingActions(ctx);
        if (message == WM_COMMAND && page->window) {
            // The preset list's context menu.
            WORD id = LOWORD(wParam);
            if (id == UCF_MENU_DETAILS || id == UCF_MENU_RELOAD) {
                PostMessageW(page->window, WM_COMMAND, id == UCF_MENU_DETAILS ? UCF_PRESET_DETAILS : UCF_PRESET_RELOAD,
                             0);
                return 1;
            }
        }
        return 0;
    }
    if (page->pageId != UCF_PAGE_SAVE_PRESET)
        return 0;
    if (ctx->work->changeFlags & UCF_FLAG_PRESET_CHANGED) {
        ItmSetValue(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_CHANGED);
        ctx->work->changeFlags &= ~UCF_FLAG_PRESET_CHANGED;
    }
    if (message == WM_INITDIALOG)
        UcfPresetProposeName(ctx);
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        return UcfSaveDialogOk(ctx, page);
    return 0;
}

LRESULT UcfPresetOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                  LPARAM lParam, void *)
{
    PageDescriptor *p = (PageDescriptor *)page;
    ControlDescriptor *c = (ControlDescriptor *)control;
    if (!ctx || !ctx->work || !p)
        return 0;
    if (!c)
        return UcfPresetPageMessage(ctx, p, message, wParam);
    if (message == WM_COMMAND && LOWORD(wParam) != c->controlId)
        return 0;
    if (p->pageId == UCF_PAGE_PRESET_MAINTENANCE)
        return UcfMaintenanceMessage(ctx, p, c, message, wParam, lParam);
    uint16_t id = c->controlId;
    int16_t type = c->controlType;
    if (p->pageId == UCF_PAGE_PRESET_TAB) {
        if (id == UCF_PRESET_TAB_LIST)
            return UcfPresetListMessage(ctx, p, c, message, lParam);
        if (message == WM_COMMAND && UCF_IS_BUTTON(type) &&
            (id == UCF_PRESET_FIRST_ENTRY || id == UCF_PRESET_NOTIFY_PROBE || id == UCF_PRESET_DETAILS ||
             id == UCF_PRESET_DETAILS_MARGIN))
            return UcfPresetTabButton(ctx, p, c, wParam, lParam);
    }
    if (UCF_IS_COMBO(type) && UCF_ID_IN(id, kPresetCombos))
        return UcfPresetComboMessage(ctx, p, c, message, wParam);
    if (UCF_IS_EDIT(type) && UCF_ID_IN(id, kNameEdits))
        return UcfNameEditMessage(ctx, p, c, message, wParam, lParam);
    if (UCF_IS_BUTTON(type) && UCF_ID_IN(id, kReloadButtons))
        return UcfReloadMessage(ctx, p, c, message, wParam, lParam);
    return 0;
}
