// The preset steps of a page: registering the settings as a new preset (command 11111, from the
// button a sheet gets when it is opened for it, or a control flagged for it) and overwriting the
// preset named in the name edit (command 22222, the sheet's re-labelled OK).
#include "dlg.h"
#include "dlg_launch.h"
#include "dlg_preset.h"
#include "dlg_refresh.h"
#include "sys.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "pst.h"
#include "res.h"
#include "stg_apply.h"
#include "ucf_presets.h"
#include <commctrl.h>
#include <prsht.h>

#define DLG_CHANGE_OFFER_REGISTER 0x80000000u
#define DLG_CHANGE_OFFER_OVERWRITE 0x40000000u
#define DLG_CHANGE_REGISTERED 0x10000000u
#define DLG_CHANGE_PRESET_PENDING 0x800000u
#define DLG_STRING_REGISTER 372
#define DLG_STRING_OVERWRITE 373
#define DLG_PAGE_SAVE_PRESET 1032
#define DLG_CONTROL_PRESET_NAME 2145
#define DLG_CAPTION_CHARS 260

static int DlgPresetMessage(DriverContext *ctx, HWND window, uint32_t stringId, UINT buttons)
{
    wchar_t *text = ctx->work->scratch;
    text[0] = 0;
    ResLoadString(ctx, stringId, text, CTX_TEXT_CHARS, 0);
    return MessageBoxW(window, text, SysGetPrinterName(ctx), buttons | MB_ICONWARNING);
}

// The overwrite step's checks of the name in the name edit; 1 when the step may go on (the
// preset of that name, when it is another writable one the user agreed to, is made current).
static int DlgCheckOverwriteName(DriverContext *ctx, HWND window)
{
    wchar_t name[CTX_TEXT_CHARS];
    name[0] = 0;
    ItmGetControlText(ctx, DLG_CONTROL_PRESET_NAME, name);
    if (!name[0]) {
        DlgPresetMessage(ctx, window, UCF_MSG_PRESET_EMPTY_NAME, MB_OK);
        return 0;
    }
    int current = (int)(uint32_t)ItmGetValue(ctx, ITEM_ndmPresetNo) - UCF_PRESET_NO_BASE;
    int n = UcfPresetFindByName(ctx, name, current);
    if (n == 0 || (n > 0 && !PstIsPresetWritableAt(ctx, n))) {
        DlgPresetMessage(ctx, window, UCF_MSG_PRESET_READ_ONLY, MB_OK);
        return 0;
    }
    if (n > 0 && n != current) {
        if (DlgPresetMessage(ctx, window, UCF_MSG_PRESET_OVERWRITE, MB_YESNO) != IDYES)
            return 0;
        ItmSetValue(ctx, ITEM_ndmPresetNo, (ItmRaw)(uint32_t)(n + UCF_PRESET_NO_BASE));
    }
    return 1;
}

INT_PTR DlgRunPresetStep(DriverContext *ctx, PageDescriptor *page, HWND window, uint16_t command, WPARAM wParam)
{
    if (!ctx || !ctx->work || !page)
        return FALSE;
    uint16_t sender = LOWORD(wParam);
    if (command == DLG_CMD_REGISTER_PRESET)
        ItmRaiseChangeFlags(ctx, DLG_CHANGE_REGISTERED);
    if (DlgPageRulesRefuse(ctx, page)) {
        ItmClearChangeFlags(ctx, DLG_CHANGE_REGISTERED);
        DlgRefreshPage(ctx, page, 0);
        return FALSE;
    }
    if (sender == DLG_CMD_OVERWRITE_PRESET) {
        if (!DlgCheckOverwriteName(ctx, window)) {
            // The modules move the focus to what must be corrected.
            HookWindowMessage(ctx, page, nullptr, DLG_MSG_CONFLICT_RESOLVED, 0, 0);
            return FALSE;
        }
    } else if (DlgOpenDialog(ctx, DLG_MODE_MODAL, DLG_PAGE_SAVE_PRESET, window) == IDCANCEL) {
        // Nothing was registered.
        ItmClearChangeFlags(ctx, DLG_CHANGE_REGISTERED);
        return FALSE;
    }
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // A preset that could not be registered (the list is full) leaves the sheet open.
    int registered = DlgRegisterPreset(ctx, window);
    if (registered && (sender == DLG_CMD_REGISTER_PRESET || sender == DLG_CMD_OVERWRITE_PRESET)) {
        ItmClearChangeFlags(ctx, DLG_CHANGE_PRESET_PENDING);
        PostMessageW(window, WM_COMMAND, DLG_CMD_PRESS_OK, 0);
    }
    SetCursor(cursor);
    DlgRefreshPage(ctx, page, 0);
    return FALSE;
}

void DlgAddPresetButtons(DriverContext *ctx, HWND sheet)
{
    uint32_t offers = ItmGetChangeFlags(ctx) & (DLG_CHANGE_OFFER_REGISTER | DLG_CHANGE_OFFER_OVERWRITE);
    HWND ok = sheet ? GetDlgItem(sheet, IDOK) : nullptr;
    if (!offers || !ok)
        return;
    HMODULE resources = ResLoadLanguageDll(ctx);
    // OK grows by a third to the left; a new button would stand one button pitch left of it.
    RECT r = {}, cancel = {};
    GetWindowRect(ok, &r);
    MapWindowPoints(nullptr, sheet, (POINT *)&r, 2);
    int width = (r.right - r.left) * 4 / 3, height = r.bottom - r.top, left = r.right - width;
    MoveWindow(ok, left, r.top, width, height, TRUE);
    HWND cancelButton = GetDlgItem(sheet, IDCANCEL);
    if (cancelButton) {
        GetWindowRect(cancelButton, &cancel);
        MapWindowPoints(nullptr, sheet, (POINT *)&cancel, 2);
    } else {
        cancel.left = r.right;
        cancel.top = r.top;
    }
    wchar_t caption[DLG_CAPTION_CHARS];
    if (offers == (DLG_CHANGE_OFFER_REGISTER | DLG_CHANGE_OFFER_OVERWRITE)) {
        caption[0] = 0;
        ResLoadString(ctx, DLG_STRING_REGISTER, caption, DLG_CAPTION_CHARS, 0);
        DWORD style = (DWORD)GetWindowLongW(ok, GWL_STYLE) & ~(DWORD)BS_DEFPUSHBUTTON;
        HWND button = CreateWindowExW((DWORD)GetWindowLongW(ok, GWL_EXSTYLE), L"BUTTON", caption, style,
                                      2 * left - cancel.left, cancel.top, width, height, sheet,
                                      (HMENU)(UINT_PTR)DLG_CMD_REGISTER_PRESET, resources, nullptr);
        if (button)
            SendMessageW(button, WM_SETFONT, SendMessageW(ok, WM_GETFONT, 0, 0), TRUE);
        ItmClearChangeFlags(ctx, DLG_CHANGE_OFFER_REGISTER);
    }
    uint32_t remaining = ItmGetChangeFlags(ctx);
    uint32_t relabel = (remaining & DLG_CHANGE_OFFER_REGISTER) ? DLG_CHANGE_OFFER_REGISTER
                       : (remaining & DLG_CHANGE_OFFER_OVERWRITE) ? DLG_CHANGE_OFFER_OVERWRITE : 0;
    if (relabel) {
        caption[0] = 0;
        ResLoadString(ctx, relabel == DLG_CHANGE_OFFER_REGISTER ? DLG_STRING_REGISTER : DLG_STRING_OVERWRITE, caption,
                      DLG_CAPTION_CHARS, 0);
        SetWindowTextW(ok, caption);
        SetWindowLongPtrW(ok, GWLP_ID,
                          relabel == DLG_CHANGE_OFFER_REGISTER ? DLG_CMD_REGISTER_PRESET : DLG_CMD_OVERWRITE_PRESET);
        ItmClearChangeFlags(ctx, relabel);
    }
    ItmRaiseChangeFlags(ctx, DLG_CHANGE_PRESET_PENDING);
    StgRestoreForeignWindowProcs(ctx, sheet);
}

int DlgPresetStepPending(DriverContext *ctx)
{
    return (ItmGetChangeFlags(ctx) & DLG_CHANGE_PRESET_PENDING) ? 1 : 0;
}

void DlgEndSheetPresetStep(DriverContext *ctx, int callerPending)
{
    ItmClearChangeFlags(ctx, DLG_CHANGE_OFFER_REGISTER | DLG_CHANGE_OFFER_OVERWRITE | DLG_CHANGE_PRESET_PENDING);
    if (callerPending)
        ItmRaiseChangeFlags(ctx, DLG_CHANGE_PRESET_PENDING);
}
