// The presets module's page logic: the save dialog's name proposal, the focus after
// a resolved conflict, the preset list's context menu and double-click on PresetTab, and the
// maintenance dialog's summary box.
#include "ucf_presets.h"
#include "ucf_events.h"
#include "ucf_modules_ui.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "pst.h"

#define UCF_PAGE_SAVE_PRESET 1032
#define UCF_SAVE_NAME_EDIT 2452
#define UCF_PRESET_TAB_LIST 2001
#define UCF_PRESET_RELOAD 2002
#define UCF_PRESET_DETAILS 2003
#define UCF_MENU_PRESET_LIST 20001
#define UCF_MENU_DETAILS 20002
#define UCF_MENU_RELOAD 20003
#define UCF_SUMMARY_BOX 2148
// The change-flag bit that drops the current preset before the save dialog.
#define UCF_FLAG_PRESET_CHANGED 0x10000000u

// The page's preset name field, where the focus goes after a resolved conflict (0 for none).
struct UcfNameField {
    uint16_t page;
    uint16_t control;
};
static const UcfNameField kNameFields[] = {
    {UCF_PAGE_SAVE_PRESET, UCF_SAVE_NAME_EDIT}, {1002, 2388}, {1003, 2389}, {1004, 2390}, {1005, 2391},
    {UCF_PAGE_COVER_MARK_TAB, 2733}, {4016, 2924}, {4030, 3113},
};

static int UcfIsGreyed(DriverContext *ctx, PageDescriptor *page, uint16_t id)
{
    ControlDescriptor *c = ItmFindControl(ctx, page, id);
    return !c || (c->state & UCF_STATE_GREY_MASK) != 0;
}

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
    if (page->pageId == UCF_PAGE_PRESET_TAB && message == WM_COMMAND && page->window) {
        // The preset list's context menu.
        WORD id = LOWORD(wParam);
        if (id == UCF_MENU_DETAILS || id == UCF_MENU_RELOAD) {
            PostMessageW(page->window, WM_COMMAND, id == UCF_MENU_DETAILS ? UCF_PRESET_DETAILS : UCF_PRESET_RELOAD, 0);
            return 1;
        }
        return 0;
    }
    if (page->pageId != UCF_PAGE_SAVE_PRESET)
        return 0;
    if (ctx->work->changeFlags & UCF_FLAG_PRESET_CHANGED) {
        ItmSetRaw(ctx, ITEM_ndmPresetNo, UCF_PRESET_NO_CHANGED);
        ctx->work->changeFlags &= ~UCF_FLAG_PRESET_CHANGED;
    }
    // The checks of OK (UcfPresetSaveCheck) are the preset register step's, as the dialog closes.
    if (message == WM_INITDIALOG)
        UcfPresetProposeName(ctx);
    return 0;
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

LRESULT UcfPresetOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                  LPARAM lParam, void *)
{
    PageDescriptor *p = (PageDescriptor *)page;
    ControlDescriptor *c = (ControlDescriptor *)control;
    if (!ctx || !ctx->work || !p)
        return 0;
    if (!c)
        return UcfPresetPageMessage(ctx, p, message, wParam);
    // The maintenance dialog's summary box is rebuilt as it paints; the paint goes on.
    if (p->pageId == UCF_PAGE_PRESET_MAINTENANCE && c->controlId == UCF_SUMMARY_BOX && message == WM_PAINT)
        UcfSummaryBuild(ctx, p, c);
    if (p->pageId == UCF_PAGE_PRESET_TAB && c->controlId == UCF_PRESET_TAB_LIST)
        return UcfPresetListMessage(ctx, p, c, message, lParam);
    return 0;
}
