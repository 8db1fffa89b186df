// The watermark module's page logic: the stamp list of EditTab with its edit, add and delete
// buttons, the three stamp dialogs' start, the font combos of the stamp, margin and anti-copy
// dialogs, the margin dialog's compaction, and the control-state and overlay events.
#include "ucf_wmk.h"
#include "ucf_events.h"
#include "ucf_font_sub.h"
#include "ctx.h"
#include "hook.h"
#include "ucf_dialog.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_predicates.h"
#include "prv_watermark.h"
#include "pst.h"
#include "res.h"
#include "stg.h"
#include "sys.h"
#include "ui_message.h"
#include "rule.h"
#include <string.h>

// Keeps the stamp list, the watermark items and the font combos in step with what the user does on
// the tab and its dialogs. UcfWmkOnControlMessage routes a message by page, then by control, to
// the list, font or margin code; UcfWmkOnEvent greys buttons and draws the overlay. An entry's
// position in the list is also its stamp index, so both must change together. Change flags tell an
// opening dialog whether its stamp is new or edited, and dialogAccepted brings the result back.
#define UCF_PAGE_EDIT_TAB 1003
#define UCF_PAGE_STAMP_TEXT 1022
#define UCF_PAGE_STAMP_IMAGE 1023
#define UCF_PAGE_MARGIN 1024
#define UCF_PAGE_OVERLAY 1037
#define UCF_PAGE_ANTI_COPY 4017

#define UCF_WMK_CHECK 2088
#define UCF_WMK_LIST 2089
#define UCF_WMK_EDIT 2090
#define UCF_WMK_ADD_TEXT 2091
#define UCF_WMK_ADD_IMAGE 2092
#define UCF_WMK_DEFAULT 2093
#define UCF_WMK_DELETE 2406
#define UCF_WMK_ADD_OVERLAY 2407
#define UCF_WMK_TEXT_FONT 2314
#define UCF_WMK_TEXT_DEFAULT 2330
#define UCF_WMK_IMAGE_DEFAULT 2347
#define UCF_WMK_OVERLAY_DEFAULT 2581
#define UCF_WMK_MARGIN_FONT 2647
#define UCF_WMK_MARGIN_DEFAULT 2357
#define UCF_WMK_ANTI_COPY_FONT 2948
#define UCF_WMK_ANTI_COPY_DEFAULT 2973
#define UCF_WMK_PREVIEW 2039

// Both flags are raised together with an ID in the low 16 bits: the default button for a new
// stamp, the caption string for an edit. Editing a text stamp raises 0x2000000 with 5005, which is
// 0x200138D, and UcfWmkInitDialog takes the two apart again.
#define UCF_FLAG_NEW_STAMP 0x20000000u
#define UCF_FLAG_CAPTION 0x2000000u
#define UCF_FEATURE_LOCKS 2
#define UCF_DLG_MODAL 4
#define UCF_MSG_FIXED_STAMP 10041
#define UCF_MSG_DELETE_STAMP 10029
#define UCF_MSG_DELETE_STAMP_OVERLAY 10063
#define UCF_NAME_CHARS 1025

namespace {

// Ties a stamp kind to the dialog that edits it, the button whose actions give a new stamp its
// defaults, and the string shown as the title when an existing stamp is edited.
struct UcfStampKind {
    uint16_t pageId;
    uint16_t nameField;
    uint16_t defaultButton;
    uint16_t captionId;
};
// Kinds 1 text, 2 image, 3 overlay.
const UcfStampKind kKinds[3] = {
    {UCF_PAGE_STAMP_TEXT, 2310, UCF_WMK_TEXT_DEFAULT, 5005},
    {UCF_PAGE_STAMP_IMAGE, 2339, UCF_WMK_IMAGE_DEFAULT, 5006},
    {UCF_PAGE_OVERLAY, 2584, UCF_WMK_OVERLAY_DEFAULT, 5007},
};

const UcfStampKind *UcfWmkKind(uint32_t kind)
{
    // Kinds count from 1 and the array from 0, so kind 3 gives the last row. Kind 0 or 4 gives
    // null, which a caller that reads the kind from an item has to expect.
    return kind >= 1 && kind <= 3 ? &kKinds[kind - 1] : nullptr;
}

HWND UcfWmkItem(PageDescriptor *page, uint16_t id)
{
    return page && page->window ? GetDlgItem(page->window, id) : NULL;
}

LRESULT UcfWmkSend(PageDescriptor *page, uint16_t id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND w = UcfWmkItem(page, id);
    // A missing window answers like a failed combo message, so callers test for CB_ERR alone.
    return w ? SendMessageW(w, message, wParam, lParam) : CB_ERR;
}

// Makes the item data of the list entries equal their positions again. Item data travels with its
// entry: after entry 5 of 8 is deleted the data reads 0 to 4, 6, 7 until this pass writes 5 and 6
// in the last two places.
void UcfWmkRenumber(PageDescriptor *page)
{
    LRESULT n = UcfWmkSend(page, UCF_WMK_LIST, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n && n != CB_ERR; i++)
        UcfWmkSend(page, UCF_WMK_LIST, CB_SETITEMDATA, (WPARAM)i, (LPARAM)i);
}

void UcfWmkRepaintButtons(PageDescriptor *page)
{
    // The grey state of these buttons follows the number of stamps, which may just have changed,
    // so they are drawn anew.
    static const uint16_t kButtons[] = {UCF_WMK_EDIT, UCF_WMK_ADD_TEXT, UCF_WMK_ADD_IMAGE, UCF_WMK_ADD_OVERLAY};
    for (uint16_t id : kButtons) {
        HWND w = UcfWmkItem(page, id);
        if (w)
            InvalidateRect(w, NULL, FALSE);
    }
}

int UcfWmkOpen(DriverContext *ctx, PageDescriptor *page, uint16_t pageId)
{
    // Cleared first, so that an acceptance left by an earlier dialog is not taken for this one's.
    // The modal call returns after the dialog has closed, and the field is read then.
    ctx->work->dialogAccepted = 0;
    HookOpenDialog(ctx, UCF_DLG_MODAL, pageId, page->window);
    return ctx->work->dialogAccepted != 0;
}

// ---- font combos ---------------------------------------------------------------------------

LRESULT UcfWmkFindEntry(HWND combo, const wchar_t *name)
{
    // A start of -1 searches from the first entry. The whole name must match, but upper and lower
    // case count as equal.
    return SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name);
}

// Selects the named entry (else entry 0, whose text becomes the name) and stores both.
void UcfWmkSelectFont(DriverContext *ctx, ControlDescriptor *combo, uint16_t fontItem, wchar_t *name)
{
    LRESULT index = UcfWmkFindEntry(combo->window, name);
    if (index == CB_ERR) {
        index = 0;
        // Emptied before the read: if the combo has no entry 0 the message leaves the buffer
        // alone, and the name that was not found would otherwise be stored.
        name[0] = 0;
        SendMessageW(combo->window, CB_GETLBTEXT, 0, (LPARAM)name);
    }
    ItmSetControlValue(ctx, combo, (ItmRaw)index);
    // The index holds only for the present filling of the combo. The face name is stored as well
    // because UcfWmkFillFontCombo looks the entry up by name the next time.
    ItemRecord *rec = ItmFindRecord(ctx, fontItem);
    if (rec)
        ItmSetText(ctx, rec, name);
}

void UcfWmkTakeFontSelection(DriverContext *ctx, ControlDescriptor *combo, uint16_t fontItem)
{
    LRESULT sel = SendMessageW(combo->window, CB_GETCURSEL, 0, 0);
    if (sel == CB_ERR)
        return;
    ItmSetControlValue(ctx, combo, (ItmRaw)sel);
    LRESULT len = SendMessageW(combo->window, CB_GETLBTEXTLEN, (WPARAM)sel, 0);
    // The length leaves out the terminator: 1024 characters just fit the buffer, 1025 do not.
    if (len == CB_ERR || len >= UCF_NAME_CHARS)
        return;
    wchar_t name[UCF_NAME_CHARS] = {};
    SendMessageW(combo->window, CB_GETLBTEXT, (WPARAM)sel, (LPARAM)name);
    ItemRecord *rec = ItmFindRecord(ctx, fontItem);
    if (rec)
        ItmSetText(ctx, rec, name);
}

// The default button's follow-up: the locked default face on the margin and anti-copy dialogs,
// else the interface's default face.
void UcfWmkResetFontCombo(DriverContext *ctx, PageDescriptor *page, uint16_t fontItem, uint16_t comboId)
{
    ControlDescriptor *combo = ItmFindControl(ctx, page, comboId);
    if (!combo || !combo->window)
        return;
    wchar_t name[UCF_NAME_CHARS] = {};
    // The two dialogs with a lockable face name their item here; on another page the value is 0
    // and the interface's default face is used.
    uint16_t locked = page->pageId == UCF_PAGE_MARGIN ? ITEM_ndmHFFontName
                      : page->pageId == UCF_PAGE_ANTI_COPY ? ITEM_ndmCopyProtectFontName : 0;
    if (locked && SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_LOCKS, 0) && ItmIsDefaultLocked(ctx)) {
        char ansi[33] = {};
        ItemRecord *rec = ItmFindRecord(ctx, locked);
        const char *place = rec ? (const char *)ItmGetValuePtr(ctx, rec) : nullptr;
        // At most 32 bytes are copied, so the zeroed 33rd byte stays as the terminator even when
        // the stored face fills its room.
        if (place)
            strncpy(ansi, place, sizeof(ansi) - 1);
        ResAnsiToWide(name, ansi, 33);
    } else {
        StgGetDefaultFontName(ctx, name, UCF_NAME_CHARS);
    }
    UcfWmkSelectFont(ctx, combo, fontItem, name);
}

// ---- the stamp list ---------------------------------------------------------------------------

void UcfWmkFillList(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *list)
{
    HWND w = list->window;
    // The list is filled once: a list that already has entries keeps them, and a repeated start
    // adds no duplicates.
    if (!w || SendMessageW(w, CB_GETCOUNT, 0, 0) > 0)
        return;
    int n = PstGetStampCount(ctx);
    // A label can be read only from the current items, so the loop loads one stamp after another
    // over them. The push and the pop must enclose the whole loop, or the last stamp would be left
    // as the current settings.
    CtxPushUndo(ctx);
    for (int i = 0; i < n; i++) {
        PstLoadStampAt(ctx, i);
        if (list->item)
            ItmStoreValue(ctx, list->item, (ItmRaw)i);
        wchar_t label[UCF_NAME_CHARS];
        UcfWmkStampLabel(ctx, label, UCF_NAME_CHARS);
        LRESULT at = SendMessageW(w, CB_ADDSTRING, 0, (LPARAM)label);
        if (at != CB_ERR && at != CB_ERRSPACE)
            SendMessageW(w, CB_SETITEMDATA, (WPARAM)at, (LPARAM)at);
    }
    CtxPopUndo(ctx, 1);
    UcfWmkRenumber(page);
    // Read after the pop, because inside the loop the list's item holds the loop index instead of
    // the user's selection.
    SendMessageW(w, CB_SETCURSEL, (WPARAM)ItmGetControlValue(ctx, list), 0);
}

void UcfWmkLoadStamp(DriverContext *ctx, ControlDescriptor *list, int index)
{
    // The index is stored after the load, so the list's item ends with this index whatever the
    // stamp's own settings wrote.
    PstLoadStampAt(ctx, index);
    if (list && list->item)
        ItmStoreValue(ctx, list->item, (ItmRaw)index);
}

// Opens the stamp dialog for the edit button or one of the three add buttons. On acceptance the
// list entry is updated first, then the settings the dialog left in the items are saved under the
// entry's position. A cancelled dialog saves nothing, but the buttons are repainted all the same.
LRESULT UcfWmkEditOrAdd(DriverContext *ctx, PageDescriptor *page, uint16_t button)
{
    ControlDescriptor *list = ItmFindControl(ctx, page, UCF_WMK_LIST);
    if (!list || !list->window)
        return 0;
    HWND w = list->window;
    int sel = (int)SendMessageW(w, CB_GETCURSEL, 0, 0);
    int count = (int)SendMessageW(w, CB_GETCOUNT, 0, 0);
    int accepted = 0;
    wchar_t label[UCF_NAME_CHARS];
    if (button == UCF_WMK_EDIT) {
        if (count == 0) {
            ctx->work->dialogAccepted = 0;
        } else {
            if (SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_LOCKS, 0))
                ItmSetRaw(ctx, ITEM_wdmWorkFuncValidDefaultStamp, 1);
            // The kind comes from the current settings, not from the list. A value outside 1 to 3
            // has no dialog, and the edit then ends unaccepted.
            const UcfStampKind *k = UcfWmkKind((uint32_t)ItmGetRaw(ctx, ITEM_ndmWmKind));
            if (k) {
                ItmRaiseChangeFlags(ctx, UCF_FLAG_CAPTION | k->captionId);
                accepted = UcfWmkOpen(ctx, page, k->pageId);
                if (accepted && sel >= 0) {
                    UcfWmkStampLabel(ctx, label, UCF_NAME_CHARS);
                    // A combo box cannot change an entry's text, so the new label goes in front of
                    // the old one. With entry 2 selected, the new label becomes 2, the old one
                    // moves to 3 and is deleted there, and the count stays the same.
                    SendMessageW(w, CB_INSERTSTRING, (WPARAM)sel, (LPARAM)label);
                    SendMessageW(w, CB_DELETESTRING, (WPARAM)(sel + 1), 0);
                }
            } else {
                ctx->work->dialogAccepted = 0;
            }
        }
    } else {
        // The caller passes just the four edit and add buttons, so what is neither text nor image
        // here is the overlay. The kind is thus 1 to 3 and its row exists.
        uint32_t kind = button == UCF_WMK_ADD_TEXT ? 1 : button == UCF_WMK_ADD_IMAGE ? 2 : 3;
        const UcfStampKind *k = UcfWmkKind(kind);
        if (kind == 1 && SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_LOCKS, 0))
            ItmSetRaw(ctx, ITEM_wdmWorkFuncValidDefaultStamp, 0);
        // Raised before the dialog opens, since its start reads the flag to decide on defaults.
        // For a text stamp the value is 0x20000000 with 2330 in the low bits.
        ItmRaiseChangeFlags(ctx, UCF_FLAG_NEW_STAMP | k->defaultButton);
        accepted = UcfWmkOpen(ctx, page, k->pageId);
        if (accepted) {
            // UcfWmkStampLabel picks the name item by this kind, so it has to be set before the
            // label is read.
            ItmSetRaw(ctx, ITEM_ndmWmKind, kind);
            UcfWmkStampLabel(ctx, label, UCF_NAME_CHARS);
            LRESULT at = SendMessageW(w, CB_ADDSTRING, 0, (LPARAM)label);
            if (at != CB_ERR && at != CB_ERRSPACE) {
                SendMessageW(w, CB_SETCURSEL, (WPARAM)at, 0);
                sel = (int)at;
                // Counted here so that the first stamp added to an empty list passes the test for
                // a non-empty list below.
                count++;
            }
        }
    }
    if (count > 0 && accepted && sel >= 0) {
        if (list->item)
            ItmStoreValue(ctx, list->item, (ItmRaw)sel);
        // Selected again because an edit deleted the entry that had been selected.
        SendMessageW(w, CB_SETCURSEL, (WPARAM)sel, 0);
        PstSaveStampAt(ctx, sel);
        UcfWmkRenumber(page);
    }
    UcfWmkRepaintButtons(page);
    return 1;
}

// Removes the selected stamp after a confirmation and selects another in its place. It returns 1
// on every path, also when the user declines or the stamp is a fixed one.
LRESULT UcfWmkDelete(DriverContext *ctx, PageDescriptor *page)
{
    ControlDescriptor *list = ItmFindControl(ctx, page, UCF_WMK_LIST);
    if (!list || !list->window)
        return 1;
    HWND w = list->window;
    int sel = (int)SendMessageW(w, CB_GETCURSEL, 0, 0);
    // Positions 0 to 4 are the fixed stamps. No selection is -1, which also lies below 5 and gets
    // the same message.
    if (sel < UCF_WMK_FIXED_STAMPS) {
        UiWarn(ctx, page->window, UCF_MSG_FIXED_STAMP);
        return 1;
    }
    ControlDescriptor *overlay = ItmFindControl(ctx, page, UCF_WMK_ADD_OVERLAY);
    // The overlay wording needs two things: the page has the overlay button, and the low two bits
    // of its state equal 1.
    uint16_t ask = overlay && (overlay->state & 3u) == 1 ? UCF_MSG_DELETE_STAMP_OVERLAY : UCF_MSG_DELETE_STAMP;
    if (UiWarnOkCancel(ctx, page->window, ask) != IDOK)
        return 1;
    // The entry and the stamp go under the same index, so the later ones move up by one on both
    // sides and former 7 becomes 6 in the list and in the store.
    SendMessageW(w, CB_DELETESTRING, (WPARAM)sel, 0);
    PstDeleteStamp(ctx, sel);
    UcfWmkRenumber(page);
    int n = (int)SendMessageW(w, CB_GETCOUNT, 0, 0);
    int next = list->item ? (int)ItmGetRecordValue(ctx, list->item) : 0;
    // The list's item may still hold the deleted position. After deleting 5 of 8 stamps, 5 names
    // the one that followed; after deleting 7, seven are left, 7 is out of range and the first
    // stamp is taken.
    if (next < 0 || next >= n)
        next = 0;
    UcfWmkLoadStamp(ctx, list, next);
    SendMessageW(w, CB_SETCURSEL, (WPARAM)next, 0);
    InvalidateRect(w, NULL, FALSE);
    // The check box is looked up on EditTab itself and cleared, so the stamp just loaded in place
    // of the deleted one does not come into use unasked.
    PageDescriptor *edit = ItmFindPage(ctx, UCF_PAGE_EDIT_TAB);
    ControlDescriptor *check = edit ? ItmFindControl(ctx, edit, UCF_WMK_CHECK) : nullptr;
    if (check)
        ItmSetControlValue(ctx, check, 0);
    return 1;
}

// A stamp dialog (or EditTab) starts: a new stamp gets its defaults, an existing one its caption.
void UcfWmkInitDialog(DriverContext *ctx, PageDescriptor *page)
{
    // Read once, before either flag is cleared: both branches below still need the ID in the low
    // bits of this copy.
    uint32_t flags = ItmGetChangeFlags(ctx);
    if (flags & UCF_FLAG_NEW_STAMP) {
        ItmClearChangeFlags(ctx, UCF_FLAG_NEW_STAMP);
        uint16_t id = (uint16_t)(flags & 0xFFFFu);
        // The default button is searched on every page in turn and the first match ends the
        // search. Its actions then run for the starting page, as though the button had been
        // pressed there.
        for (uint16_t p = 0; ctx->pages && p < ctx->pages->count; p++) {
            PageDescriptor *any = &ctx->pages->pages[p];
            ControlDescriptor *c = ItmFindControl(ctx, any, id);
            if (c) {
                UcfDlgRunValueActions(ctx, page, c->node, c->builtInFunc);
                break;
            }
        }
        // The first three are the name fields of the text, image and overlay dialogs. They are
        // emptied after the defaults have run, so no text from those actions or from the last
        // stamp remains.
        static const uint16_t kFields[] = {2310, 2339, 2584, 2312, 2341, 2586};
        for (uint16_t f : kFields)
            ItmSetControlText(ctx, f, L"");
        // A new stamp starts with the face the dialog itself is drawn in. If the window reports no
        // font or its data cannot be read, the item keeps the value it has.
        HFONT font = page->window ? (HFONT)SendMessageW(page->window, WM_GETFONT, 0, 0) : NULL;
        LOGFONTW lf = {};
        ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmWmFontName);
        if (font && GetObjectW(font, sizeof(lf), &lf) && rec)
            ItmSetText(ctx, rec, lf.lfFaceName);
    }
    if (flags & UCF_FLAG_CAPTION) {
        ItmClearChangeFlags(ctx, UCF_FLAG_CAPTION);
        wchar_t caption[UCF_NAME_CHARS] = {};
        ResLoadString(ctx, flags & 0xFFFFu, caption, UCF_NAME_CHARS, 0);
        // A string that could not be loaded leaves the buffer empty, and the dialog keeps the
        // title it has.
        if (caption[0] && page->window)
            SetWindowTextW(page->window, caption);
    }
    // The kind follows the dialog that opened. EditTab matches none of the three and leaves the
    // current stamp's kind as it is.
    if (page->pageId == UCF_PAGE_STAMP_TEXT)
        ItmSetRaw(ctx, ITEM_ndmWmKind, 1);
    else if (page->pageId == UCF_PAGE_STAMP_IMAGE)
        ItmSetRaw(ctx, ITEM_ndmWmKind, 2);
    else if (page->pageId == UCF_PAGE_OVERLAY)
        ItmSetRaw(ctx, ITEM_ndmWmKind, 3);
}

// Serves the font combos of the stamp, margin and anti-copy dialogs, which differ only in the item
// that holds the face. The start fills the combo and returns 1; a command stores the selection and
// returns 0.
LRESULT UcfWmkFontComboMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                               WPARAM wParam, uint16_t fontItem)
{
    if (message == WM_INITDIALOG) {
        if (!control->window)
            return 0;
        // Emptied first, so that entries already in the combo do not appear twice after the
        // enumeration.
        SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
        UcfWmkFillFontCombo(ctx, page, control, fontItem);
        UcfDlgUpdateControl(ctx, page, control);
        return 1;
    }
    if (message == WM_COMMAND && control->window) {
        // Any notification of the combo takes the current selection, not just a selection change;
        // with nothing selected the stored face stays.
        UcfWmkTakeFontSelection(ctx, control, fontItem);
        (void)wParam;
    }
    return 0;
}

LRESULT UcfWmkDefaultButton(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                            LPARAM lParam, uint16_t fontItem, uint16_t comboId)
{
    // The button's own actions run first. The font combo is set afterwards, so its index and face
    // are the last values written.
    UcfDlgRunCommand(ctx, page, control, wParam, lParam);
    UcfWmkResetFontCombo(ctx, page, fontItem, comboId);
    return 1;
}

LRESULT UcfWmkListControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                          WPARAM wParam, LPARAM lParam)
{
    // A null control means the message is for the page itself; of these, only the start of the
    // dialog has work to do.
    if (!control) {
        if (message == WM_INITDIALOG)
            UcfWmkInitDialog(ctx, page);
        return 0;
    }
    // A command is handled only for the control whose ID it carries.
    if (message == WM_COMMAND && LOWORD(wParam) != control->controlId)
        return 0;
    switch (control->controlId) {
    case UCF_WMK_LIST:
        if (message == WM_INITDIALOG) {
            UcfWmkFillList(ctx, page, control);
            return 1;
        }
        if (message == WM_COMMAND) {
            if (HIWORD(wParam) != CBN_SELCHANGE || !control->window)
                return 0;
            LRESULT sel = SendMessageW(control->window, CB_GETCURSEL, 0, 0);
            if (sel == CB_ERR)
                return 0;
            // The stamp is loaded before the control's command runs, so whatever that command does
            // works on the new stamp's settings.
            UcfWmkLoadStamp(ctx, control, (int)sel);
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
            return 1;
        }
        return 0;
    case UCF_WMK_CHECK: {
        if (message != WM_COMMAND || !control->window)
            return 0;
        uint32_t checked = SendMessageW(control->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        // A command that leaves the box as the stored value has it is no change: a ticked box with
        // a stored value other than 0 ends here.
        if (checked == (ItmGetControlValue(ctx, control) != 0))
            return 0;
        if (checked) {
            ControlDescriptor *list = ItmFindControl(ctx, page, UCF_WMK_LIST);
            // Switching the watermark on loads the stamp selected in the list, so the settings
            // match what the user sees. Switching it off loads nothing.
            LRESULT sel = list && list->window ? SendMessageW(list->window, CB_GETCURSEL, 0, 0) : CB_ERR;
            if (sel != CB_ERR)
                UcfWmkLoadStamp(ctx, list, (int)sel);
        }
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        return 1;
    }
    case UCF_WMK_DEFAULT:
        if (message != WM_COMMAND)
            return 0;
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        // The ID is read after the command, so if the default actions changed it, the stamp loaded
        // is the one they chose.
        PstLoadStampAt(ctx, (int)(uint16_t)ItmGetRaw(ctx, ITEM_ndmWmID));
        return 1;
    case UCF_WMK_EDIT: case UCF_WMK_ADD_TEXT: case UCF_WMK_ADD_IMAGE: case UCF_WMK_ADD_OVERLAY:
        return message == WM_COMMAND ? UcfWmkEditOrAdd(ctx, page, control->controlId) : 0;
    case UCF_WMK_DELETE:
        return message == WM_COMMAND ? UcfWmkDelete(ctx, page) : 0;
    case UCF_WMK_TEXT_FONT:
        return UcfWmkFontComboMessage(ctx, page, control, message, wParam, ITEM_wdmWmFontName);
    case UCF_WMK_TEXT_DEFAULT:
        return message == WM_COMMAND
                   ? UcfWmkDefaultButton(ctx, page, control, wParam, lParam, ITEM_wdmWmFontName, UCF_WMK_TEXT_FONT)
                   : 0;
    default:
        return 0;
    }
}

// The margin dialog without its edge, crop-mark and creep groups.
void UcfWmkCompactMargin(PageDescriptor *page)
{
    HWND dlg = page->window;
    HWND point = GetDlgItem(dlg, 3199);
    HWND ok = GetDlgItem(dlg, IDOK);
    if (!dlg || !point || !ok)
        return;
    RECT pointRect, okRect, dlgRect;
    // All three rectangles are taken before anything moves: the new height and position at the end
    // are worked out from the old layout.
    GetWindowRect(point, &pointRect);
    GetWindowRect(ok, &okRect);
    GetWindowRect(dlg, &dlgRect);
    // Window rectangles are in screen coordinates, while MoveWindow places a child in its parent's
    // client area, hence the conversion here and for the moved controls below.
    POINT topLeft = {pointRect.left, pointRect.top};
    ScreenToClient(dlg, &topLeft);
    static const uint16_t kHidden[] = {3181, 3182, 3183, 3184, 3185, 3186, 3187, 3188, 3189,
                                       3190, 3191, 3192, 3193, 3194, 3195, 3198, 3209};
    for (uint16_t id : kHidden) {
        HWND c = GetDlgItem(dlg, id);
        if (c) {
            // Hidden too: a point-sized control would still take the focus and its keys.
            MoveWindow(c, topLeft.x, topLeft.y, 1, 1, TRUE);
            ShowWindow(c, SW_HIDE);
        }
    }
    // The rest of the groups below the point (their frames, texts and fields) goes with them:
    // left where it was, the first layout would squeeze the whole dialog into its cut height.
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(c);
        RECT r;
        // The buttons, 2505 and whatever begins above the point's lower edge are left alone here;
        // the buttons and 2505 are placed below. Moving and hiding does not alter the order of the
        // children, so the walk can go on from c.
        if (id == IDOK || id == IDCANCEL || id == 9 || id == UCF_WMK_MARGIN_DEFAULT || id == 2505 ||
            !GetWindowRect(c, &r) || r.top < pointRect.bottom)
            continue;
        MoveWindow(c, topLeft.x, topLeft.y, 1, 1, TRUE);
        ShowWindow(c, SW_HIDE);
    }
    static const uint16_t kMoved[] = {IDOK, IDCANCEL, 9, UCF_WMK_MARGIN_DEFAULT};
    for (uint16_t id : kMoved) {
        HWND c = GetDlgItem(dlg, id);
        RECT r;
        if (!c || !GetWindowRect(c, &r))
            continue;
        POINT at = {r.left, r.top};
        ScreenToClient(dlg, &at);
        // The buttons keep their left edge and size and rise to the top of the point, which closes
        // the gap the hidden groups leave.
        MoveWindow(c, at.x, topLeft.y, r.right - r.left, r.bottom - r.top, TRUE);
    }
    HWND unit = GetDlgItem(dlg, 2505), anchor = GetDlgItem(dlg, 2664);
    RECT ur, ar;
    if (unit && anchor && GetWindowRect(unit, &ur) && GetWindowRect(anchor, &ar)) {
        // Takes its own left edge and the top of 2664, so it ends up on that control's row.
        POINT at = {ur.left, ar.top};
        ScreenToClient(dlg, &at);
        MoveWindow(unit, at.x, at.y, ur.right - ur.left, ur.bottom - ur.top, TRUE);
    }
    HWND parent = GetParent(dlg);
    RECT pr = {0, 0, 0, 0};
    if (parent)
        GetWindowRect(parent, &pr);
    // The part above the point's lower edge plus the strip from the top of OK to the dialog's
    // lower edge. With the dialog from 100 to 540, the point ending at 300 and OK starting at 500,
    // that is 200 + 40 = 240 instead of 440.
    int height = (pointRect.bottom - dlgRect.top) + (dlgRect.bottom - okRect.top);
    // The width stays. The dialog goes to its parent's left edge, one OK button height below the
    // parent's top; without a parent the zeroed rectangle puts it near the screen's origin.
    MoveWindow(dlg, pr.left, pr.top + (okRect.bottom - okRect.top), dlgRect.right - dlgRect.left, height, TRUE);
}

LRESULT UcfWmkMarginControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            WPARAM wParam, LPARAM lParam)
{
    switch (control->controlId) {
    case UCF_WMK_MARGIN_FONT:
        return UcfWmkFontComboMessage(ctx, page, control, message, wParam, ITEM_ndmHFFontName);
    case UCF_WMK_MARGIN_DEFAULT:
        return message == WM_COMMAND ? UcfWmkDefaultButton(ctx, page, control, wParam, lParam, ITEM_ndmHFFontName,
                                                            UCF_WMK_MARGIN_FONT)
                                     : 0;
    case 2352: case 2355: case 2396: case 2605:
        // Of these fields' notifications, only a change of text or the loss of focus counts. The
        // value is taken first and the page refreshed after it, so dependent controls show the new
        // value.
        if (message != WM_COMMAND || (HIWORD(wParam) != EN_KILLFOCUS && HIWORD(wParam) != EN_CHANGE))
            return 0;
        UcfDlgRunCommand(ctx, page, control, wParam, lParam);
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    default:
        return 0;
    }
}

// The font combo gets every message, the default button just its command. The control must not be
// null, which the caller has tested.
LRESULT UcfWmkAntiCopyFontControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                  UINT message, WPARAM wParam, LPARAM lParam)
{
    if (control->controlId == UCF_WMK_ANTI_COPY_FONT)
        return UcfWmkFontComboMessage(ctx, page, control, message, wParam, ITEM_ndmCopyProtectFontName);
    if (control->controlId == UCF_WMK_ANTI_COPY_DEFAULT && message == WM_COMMAND)
        return UcfWmkDefaultButton(ctx, page, control, wParam, lParam, ITEM_ndmCopyProtectFontName,
                                   UCF_WMK_ANTI_COPY_FONT);
    return 0;
}

} // namespace

void UcfWmkStampLabel(DriverContext *ctx, wchar_t *out, size_t chars)
{
    if (!out || chars == 0)
        return;
    out[0] = 0;
    const UcfStampKind *k = UcfWmkKind((uint32_t)ItmGetRaw(ctx, ITEM_ndmWmKind));
    // The name fields of the stamp dialogs are bound to these items.
    wchar_t text[UCF_NAME_CHARS] = {};
    // Kind 1 has its own name item; kinds 2 and 3 share the image name. An unknown kind gives no
    // record and ends in the error text.
    ItemRecord *rec = k ? ItmFindRecord(ctx, k == &kKinds[0] ? ITEM_wdmWmCharName : ITEM_wdmWmImageName) : nullptr;
    if (rec && ItmGetText(ctx, rec, text)) {
        wcsncpy(out, text, chars - 1);
        // wcsncpy writes no terminator when the text fills the room, so the last character is set
        // by hand: of 1025 characters, 1024 can be text.
        out[chars - 1] = 0;
    } else {
        wcsncpy(out, L"read error", chars - 1);
        out[chars - 1] = 0;
    }
}

int UcfWmkFillFontCombo(DriverContext *ctx, PageDescriptor *, ControlDescriptor *combo, uint16_t fontItem)
{
    if (!ctx || !combo || !combo->window)
        return 0;
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    if (dc) {
        // The font substitution module's enumeration in its combo mode: every TrueType family
        // once, however many character sets the system reports it with.
        UcfFontSubEnumParam param = {ctx, combo, nullptr};
        // A null family name asks for one call per installed family. The combo travels in param,
        // which is a local, so it is valid only until the enumeration returns.
        EnumFontFamiliesW(dc, NULL, (FONTENUMPROCW)UcfFontSubEnumProc, (LPARAM)&param);
        ReleaseDC(desktop, dc);
    }
    LRESULT n = SendMessageW(combo->window, CB_GETCOUNT, 0, 0);
    // The item data the enumeration may have left is replaced by the entry's position.
    for (LRESULT i = 0; i < n && n != CB_ERR; i++)
        SendMessageW(combo->window, CB_SETITEMDATA, (WPARAM)i, (LPARAM)i);
    wchar_t name[UCF_NAME_CHARS] = {};
    ItemRecord *rec = ItmFindRecord(ctx, fontItem);
    if (rec)
        ItmGetText(ctx, rec, name);
    // An empty stored name is not searched for but goes straight to the default face.
    LRESULT found = name[0] ? UcfWmkFindEntry(combo->window, name) : CB_ERR;
    if (found != CB_ERR) {
        ItmSetControlValue(ctx, combo, (ItmRaw)found);
    } else {
        // The default face need not be in the combo either; UcfWmkSelectFont then takes entry 0
        // and stores its name. In the branch above the name was found, so just the index is set.
        StgGetDefaultFontName(ctx, name, UCF_NAME_CHARS);
        UcfWmkSelectFont(ctx, combo, fontItem, name);
    }
    return n == CB_ERR ? 0 : (int)n;
}

LRESULT UcfWmkOnControlMessage(DriverContext *ctx, void *pageArg, void *controlArg, UINT message, WPARAM wParam,
                               LPARAM lParam, void *)
{
    PageDescriptor *page = (PageDescriptor *)pageArg;
    ControlDescriptor *control = (ControlDescriptor *)controlArg;
    if (!ctx || !ctx->work || !page)
        return 0;
    switch (page->pageId) {
    case UCF_PAGE_EDIT_TAB: case UCF_PAGE_STAMP_TEXT: case UCF_PAGE_STAMP_IMAGE: case UCF_PAGE_OVERLAY:
        return UcfWmkListControl(ctx, page, control, message, wParam, lParam);
    case UCF_PAGE_MARGIN:
        if (!control) {
            // The margin dialog is compacted once, at its start, and only while feature 6 is off;
            // otherwise it keeps its full layout.
            if (message == WM_INITDIALOG && !SysFeatureEnabled(6))
                UcfWmkCompactMargin(page);
            return 0;
        }
        if (message == WM_COMMAND && LOWORD(wParam) != control->controlId)
            return 0;
        return UcfWmkMarginControl(ctx, page, control, message, wParam, lParam) == 1 ? 1 : 0;
    case UCF_PAGE_ANTI_COPY:
        if (!control || (message == WM_COMMAND && LOWORD(wParam) != control->controlId))
            return 0;
        return UcfWmkAntiCopyFontControl(ctx, page, control, message, wParam, lParam);
    default:
        return 0;
    }
}

int UcfWmkOnEvent(DriverContext *ctx, int event, void *data, void *)
{
    // Both events below read their structure from data, so without it neither can be answered.
    if (!ctx || !data)
        return 0;
    if (event == UCF_EVENT_CONTROL_STATE) {
        UcfControlStateEvent *e = (UcfControlStateEvent *)data;
        ControlDescriptor *control = (ControlDescriptor *)e->control;
        PageDescriptor *page = (PageDescriptor *)e->page;
        if (!control)
            return 0;
        uint16_t id = control->controlId;
        ControlDescriptor *list = page ? ItmFindControl(ctx, page, UCF_WMK_LIST) : nullptr;
        // The edit button has nothing to open while the list holds no stamp.
        if (id == UCF_WMK_EDIT && list && list->window) {
            int empty = (int)SendMessageW(list->window, CB_GETCOUNT, 0, 0) <= 0;
            // Only the grey bits are replaced; the other state bits of the control stay. The
            // answer field marks the state as decided here.
            control->state = (uint16_t)((control->state & ~UCF_STATE_GREY_MASK) | (empty ? UCF_STATE_GREYED : 0));
            e->answer = 1;
            return 1;
        }
        if (id != UCF_WMK_DELETE && id != UCF_WMK_ADD_TEXT && id != UCF_WMK_ADD_IMAGE && id != UCF_WMK_ADD_OVERLAY)
            return 0;
        if (list && list->window) {
            int grey;
            // Delete is grey on positions 0 to 4 and, as -1 is below 5, with nothing selected. The
            // add buttons are grey from 32 entries on, so the 32nd stamp can still be added at 31.
            if (id == UCF_WMK_DELETE)
                grey = (int)SendMessageW(list->window, CB_GETCURSEL, 0, 0) < UCF_WMK_FIXED_STAMPS;
            else
                grey = (int)SendMessageW(list->window, CB_GETCOUNT, 0, 0) >= UCF_WMK_FULL_LIST;
            // Both ways: a button greyed for the last selection or list size comes back once
            // they allow it again (nothing else sets these buttons' grey state).
            control->state = (uint16_t)((control->state & ~UCF_STATE_GREY_MASK) | (grey ? UCF_STATE_GREYED : 0));
            e->answer = 1;
        }
        return 1;
    }
    if (event == UCF_EVENT_DRAW_OVERLAY) {
        UcfDrawOverlayEvent *e = (UcfDrawOverlayEvent *)data;
        // The settings preview without its own watermark block draws the watermark items of the
        // stamp; other page pictures (the anti-copy previews among them) get no watermark.
        static CtlDataWatermark kStampItems = {
            CTL_DATA_WATERMARK,
            {ITEM_wdmWmChar, ITEM_wdmWmFontName, ITEM_wdmWmFontStyle, ITEM_wdmWmEffect, ITEM_wdmWmColor,
             ITEM_wdmWmDensity, ITEM_wdmWmAngle, ITEM_wdmWmFontPoint, ITEM_wdmWmImage, ITEM_wdmWmFontScale,
             ITEM_wdmWmPosi, ITEM_wdmWmPosiTile, ITEM_wdmWmOpaque, ITEM_wdmWmPage}};
        ControlDescriptor preview = {};
        ControlDescriptor *control = e->control;
        const CtlDataWatermark *own = control ? (const CtlDataWatermark *)control->typeData : nullptr;
        if (control && control->controlId == UCF_WMK_PREVIEW && (!own || own->kind != CTL_DATA_WATERMARK)) {
            // The stamp items are attached to a copy, so the real control keeps its own typeData.
            // The copy lives until the end of this event and must not be kept by the drawing code.
            preview = *control;
            preview.typeData = &kStampItems;
            control = &preview;
        }
        // The page picture is composed off-screen (the event's DC is the caller's, or none for
        // a paint of the control's own window): the overlay goes where the picture is.
        HDC into = ctx->work && ctx->work->offscreenDc ? ctx->work->offscreenDc : e->target;
        PrvDrawWatermark(ctx, control, (int32_t)e->width, (int32_t)e->height, into, e->area);
        // The anti-copy text is drawn second, over the watermark, and gets the original control,
        // not the copy that carries the stamp items.
        PrvDrawAntiCopyText(ctx, e->control, (int32_t)e->width, (int32_t)e->height, into, e->area);
        return 1;
    }
    return 0;
}
