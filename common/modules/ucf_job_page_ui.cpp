// The job-type module's page logic: the print-type dialog with its job passwords and the
// job-merge file check, user authentication and the network key, the typing and paste filters
// of the job texts, the hidden-function, disk-limit, version and user-code dialogs, the
// initial-settings tab, the tray and paper combos of the preset and basic tabs, the finishing
// tab's default button and the output-tray name edits.
#include "ucf_job.h"
#include "bidi.h"
#include "dm.h"
#include "geo.h"
#include "hook.h"
#include "ucf_dialog.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_predicates.h"
#include "jc.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include "rule.h"
#include "sys.h"
#include "ctx_types.h"
#include "ucf_modules_ui.h"
#include "ui_message.h"
#include <prsht.h>
#include <string.h>

// These ids are what UcfJobPageMessage and UcfJobControlMessage compare with page->pageId; the
// input and confirmation ids are also passed to UcfJobOpen to raise those dialogs.
#define UCF_PAGE_PRESET_TAB 1001
#define UCF_PAGE_BASIC_TAB 1002
#define UCF_PAGE_FINISH_TAB 1004
#define UCF_PAGE_INITIAL_TAB 1010
#define UCF_PAGE_PRINT_POST 1015
#define UCF_PAGE_PRINT_TYPE 1019
#define UCF_PAGE_VERSION 1025
#define UCF_PAGE_USER_CODE_INPUT 1027
#define UCF_PAGE_USER_CODE_CONFIRM 1028
#define UCF_PAGE_HIDDEN_FUNCTION 1065
#define UCF_PAGE_PASSWORD_INPUT 4005
#define UCF_PAGE_ADVANCED_TAB 4019
#define UCF_PAGE_AUTH_PASSWORD_INPUT 4020
#define UCF_PAGE_NETWORK_KEY_INPUT 4021
#define UCF_PAGE_AUTHENTICATION 4022
#define UCF_PAGE_VERSION2 4027
#define UCF_PAGE_DISK_LIMIT 4029

// Carries a message id in the low word of wParam. UcfJobOnControlMessage answers it ahead of its
// checks of the work block and the page.
#define UCF_MSG_CONFLICT_RESOLVED (WM_APP + 7)
#define UCF_DLG_MODAL 4
#define UCF_FEATURE_AUTH 0
#define UCF_FEATURE_LOCKS 2
// The character sizes here count the terminating null: 9 leaves room for 8 password characters,
// 193 for 192 and 33 for 32.
#define UCF_TEXT_CHARS 1025
#define UCF_PASSWORD_CHARS 9
#define UCF_AUTH_PASSWORD_CHARS 193
#define UCF_KEY_CHARS 33
#define UCF_VERSION_BYTES 9
#define UCF_VERSION_BOX 3086
#define UCF_OPTIONS_GROUP 2159

namespace {

// ---- small helpers -------------------------------------------------------------------------

// A secret's copies in the work buffers are wiped once compared.
void UcfJobWipe(void *p, size_t bytes)
{
    // SecureZeroMemory is used because a plain memset on a buffer that is about to go out of scope
    // may be optimised away.
    SecureZeroMemory(p, bytes);
}

// A null page, or a page without a window, answers NULL, so the focus helper can be called before
// the window exists.
HWND UcfJobItemWindow(PageDescriptor *page, uint16_t id)
{
    return page && page->window ? GetDlgItem(page->window, id) : NULL;
}

void UcfJobFocus(PageDescriptor *page, uint16_t id)
{
    HWND w = UcfJobItemWindow(page, id);
    if (w)
        SetFocus(w);
}

ItemRecord *UcfJobRecord(DriverContext *ctx, uint16_t id)
{
    return ItmFindRecord(ctx, id);
}

// Copies an item's text into a buffer of `chars` characters, cut to fit and terminated. ItmGetText
// takes no length, so the text first goes into a full-size work buffer, which is wiped because it
// may hold a secret. An item that is not found gives an empty string. `chars` must be at least 1.
void UcfJobReadText(DriverContext *ctx, uint16_t item, wchar_t *out, size_t chars)
{
    wchar_t buffer[UCF_TEXT_CHARS] = {};
    ItemRecord *rec = UcfJobRecord(ctx, item);
    if (rec)
        ItmGetText(ctx, rec, buffer);
    wcsncpy(out, buffer, chars - 1);
    out[chars - 1] = 0;
    UcfJobWipe(buffer, sizeof(buffer));
}

// An item that is not found is passed over silently.
void UcfJobEmpty(DriverContext *ctx, uint16_t item)
{
    ItemRecord *rec = UcfJobRecord(ctx, item);
    if (rec)
        ItmSetText(ctx, rec, L"");
}

int UcfJobWarn(DriverContext *ctx, PageDescriptor *page, uint16_t id)
{
    return UiWarn(ctx, page ? page->window : NULL, id);
}

// Raises a dialog over the page and hands back its answer, which callers compare with IDCANCEL or
// IDNO. A null page gives a dialog without an owner window.
INT_PTR UcfJobOpen(DriverContext *ctx, PageDescriptor *page, uint16_t pageId)
{
    return HookOpenDialog(ctx, UCF_DLG_MODAL, pageId, page ? page->window : NULL);
}

// A secret typed a second time: the dialog opens on an empty second entry (`againItem`), which is
// compared with the secret (up to `chars` characters), then emptied and wiped. 1 when the two
// agree; 0 when the dialog was cancelled or they differ (a difference reported by `mismatch`).
int UcfJobSecondEntryAgrees(DriverContext *ctx, PageDescriptor *page, uint16_t dialogId, uint16_t againItem,
                            const wchar_t *secret, size_t chars, uint16_t mismatch)
{
    // Emptied before the dialog opens, so that text left from an earlier round can neither show
    // nor match.
    UcfJobEmpty(ctx, againItem);
    INT_PTR answer = UcfJobOpen(ctx, page, dialogId);
    wchar_t again[UCF_AUTH_PASSWORD_CHARS] = {};
    // The second entry is cut to the same length as the secret. Without that, a long text typed
    // twice would differ merely because one copy had been shortened.
    UcfJobReadText(ctx, againItem, again, chars < UCF_AUTH_PASSWORD_CHARS ? chars : UCF_AUTH_PASSWORD_CHARS);
    // A cancelled dialog counts as no agreement even when the two texts happen to be equal.
    int same = answer != IDCANCEL && wcscmp(secret, again) == 0;
    UcfJobEmpty(ctx, againItem);
    UcfJobWipe(again, sizeof(again));
    if (!same && answer != IDCANCEL)
        UcfJobWarn(ctx, page, mismatch);
    return same;
}

// The password edit of a print method.
uint16_t UcfJobPasswordEdit(uint32_t method)
{
    // Only the low byte of the method counts: 0x103 and 3 both give 2533. Methods other than 1, 3
    // and 9 share edit 3108.
    switch (method & 0xFF) {
    case 1: return 2245;
    case 3: return 2533;
    case 9: return 3060;
    default: return 3108;
    }
}

// Must list the same ids as UcfJobPasswordEdit returns. An id added only there would lose the
// paste refusal and the edited flag that asks for the second entry.
int UcfJobIsPasswordEdit(uint16_t id)
{
    return id == 2245 || id == 2533 || id == 3060 || id == 3108;
}

uint32_t UcfJobMethod(DriverContext *ctx)
{
    return (uint32_t)ItmGetRaw(ctx, ITEM_ndmPrnMethod) & 0xFFu;
}

// ---- filters ---------------------------------------------------------------------------------

int UcfJobTypingRefused(uint16_t page, uint16_t control, wchar_t ch)
{
    // Printable ASCII, 32 to 126, is let through. Backspace (8) also arrives as WM_CHAR and is let
    // through by name, otherwise the user could not delete a character.
    if ((page == UCF_PAGE_ADVANCED_TAB && control == 2988) || (page == UCF_PAGE_NETWORK_KEY_INPUT && control == 2999))
        return ch != 8 && (ch < 32 || ch > 126);
    // Class 1 is the same character test that UcfJobPasteRefused applies to pasted user names, so
    // typing and pasting follow one rule.
    if (page == UCF_PAGE_AUTHENTICATION && control == 3003)
        return !ItmIsCharAllowed(ch, 1);
    // The password and its second entry share character class 2. If they differed, a password
    // could be typed in one and be impossible to repeat in the other.
    if ((page == UCF_PAGE_AUTHENTICATION && control == 3006) || (page == UCF_PAGE_AUTH_PASSWORD_INPUT && control == 2996))
        return !ItmIsCharAllowed(ch, 2);
    // In these job texts the double quote alone is refused; the paste kinds of the same edits
    // refuse it too.
    if (page == UCF_PAGE_PRINT_TYPE && (control == 2423 || control == 2532 || control == 2243 || control == 3058 ||
                                        control == 3059 || control == 3107))
        return ch == L'"';
    return 0;
}

// Tells which paste rule an edit follows. 0 means that the module has no rule for it and the paste
// goes on; UCF_PASTE_NEVER refuses it whatever the clipboard holds. The page matters as well as
// the control: 2241 is checked on the initial-settings tab and in the print-type dialog, but not
// elsewhere.
int UcfJobPasteKindOf(uint16_t page, uint16_t control)
{
    if (control == 2241 && (page == UCF_PAGE_INITIAL_TAB || page == UCF_PAGE_PRINT_TYPE))
        return UCF_PASTE_USER_ID;
    if (page == UCF_PAGE_AUTHENTICATION)
        return control == 3003 ? UCF_PASTE_AUTH_USER : control == 3006 ? UCF_PASTE_NEVER : 0;
    if (page == UCF_PAGE_PRINT_TYPE) {
        if (control == 2423)
            return UCF_PASTE_NO_QUOTE_16;
        if (control == 2243)
            return UCF_PASTE_NO_QUOTE_65;
        if (control == 2532 || control == 3058 || control == 3059 || control == 3107)
            return UCF_PASTE_NO_QUOTE_17;
        // Secrets have to be typed, so that the second entry really tests what the user knows and
        // is not a pasted copy of the first.
        if (UcfJobIsPasswordEdit(control))
            return UCF_PASTE_NEVER;
    }
    if ((page == UCF_PAGE_ADVANCED_TAB && control == 2988) || (page == UCF_PAGE_DISK_LIMIT && control == 3110))
        return UCF_PASTE_NEVER;
    return 0;
}

// ---- print-type dialog --------------------------------------------------------------------------

LRESULT UcfJobPrintTypeOk(DriverContext *ctx, PageDescriptor *page)
{
    // A return of 1 keeps the dialog open and 0 lets OK proceed. The password is confirmed first,
    // then the merge file name is checked, and the character set is stored only once both have
    // passed.
    uint32_t method = UcfJobMethod(ctx);
    // UcfJobControlMessage raises this flag when a password edit changes, so OK on an untouched
    // password asks for no second entry.
    if (ItmGetChangeFlags(ctx) & UCF_JOB_FLAG_PASSWORD_EDITED) {
        uint16_t editId = UcfJobPasswordEdit(method);
        ControlDescriptor *ok = ItmFindControl(ctx, page, IDOK);
        // The OK control's own rules run before the second entry is asked for. When they stop the
        // OK, the flag stays raised and the confirmation still takes place at the next try.
        if (ok && UcfDlgApplyValue(ctx, page, ok, 0, 0))
            return 1;
        ControlDescriptor *edit = ItmFindControl(ctx, page, editId);
        wchar_t password[UCF_PASSWORD_CHARS] = {};
        if (edit && edit->item) {
            wchar_t buffer[UCF_TEXT_CHARS] = {};
            ItmGetText(ctx, edit->item, buffer);
            // Holds at most 8 characters; the zeroed last element is the terminator.
            wcsncpy(password, buffer, UCF_PASSWORD_CHARS - 1);
            UcfJobWipe(buffer, sizeof(buffer));
        }
        // An empty password needs no confirmation and falls through to the flag being cleared.
        if (password[0]) {
            ItmSetControlText(ctx, 2527, L"");
            INT_PTR answer = UcfJobOpen(ctx, page, UCF_PAGE_PASSWORD_INPUT);
            wchar_t again[UCF_TEXT_CHARS] = {};
            if (answer != IDCANCEL)
                ItmGetControlText(ctx, 2527, again);
            int same = answer != IDCANCEL && wcscmp(again, password) == 0;
            // The second entry is not kept once compared.
            ItmSetControlText(ctx, 2527, L"");
            UcfJobWipe(again, sizeof(again));
            UcfJobWipe(password, sizeof(password));
            if (!same) {
                if (answer != IDCANCEL)
                    UcfJobWarn(ctx, page, 10034);
                // After a cancel or a difference the first entry is emptied too, and the flag is
                // left raised, so the user starts again with both entries.
                if (edit && edit->item)
                    ItmSetText(ctx, edit->item, L"");
                UcfJobFocus(page, editId);
                return 1;
            }
        }
        // Reached when the password was confirmed or is empty. Clearing the flag keeps a later OK
        // from asking again for the same password.
        ItmClearChangeFlags(ctx, UCF_JOB_FLAG_PASSWORD_EDITED);
    }
    // Method 5 takes a file name from edit 2243. UcfJobCheckMergeFile answers the id of the
    // warning to show, or 0 when the name can be used.
    if (method == 5) {
        wchar_t name[UCF_TEXT_CHARS] = {};
        ItmGetControlText(ctx, 2243, name);
        uint16_t error = UcfJobCheckMergeFile(ctx, name);
        if (error) {
            UcfJobWarn(ctx, page, error);
            UcfJobFocus(page, 2243);
            return 1;
        }
    }
    struct Names { uint32_t method; uint16_t edits[2]; };
    // The text edits that belong to each method. A 0 fills the unused second place and is skipped
    // by the loop; a method without a row stores no character set.
    static const Names kNames[] = {
        {3, {2423, 2532}}, {5, {2243, 0}}, {8, {3058, 0}}, {9, {3059, 0}}, {10, {3107, 0}},
    };
    for (const Names &n : kNames) {
        if (n.method != method)
            continue;
        for (uint16_t id : n.edits) {
            wchar_t text[UCF_TEXT_CHARS] = {};
            // The character set is stored only when an edit holds text. With method 3, for
            // example, filling either 2423 or 2532 is enough.
            if (id && ItmGetControlText(ctx, id, text) && text[0])
                ItmStoreCharset(ctx, ITEM_ndmCharSet);
        }
    }
    return 0;
}

// Puts the user back at the edit that a conflict message was about. It answers 1 in every case,
// also for a page or a message it has no focus rule for.
LRESULT UcfJobConflictResolved(DriverContext *ctx, PageDescriptor *page, WPARAM wParam)
{
    if (!page)
        return 1;
    // The id is read as a signed 16-bit number, so a low word of 0xFFFF is looked up as -1.
    const MessageRow *row = ItmFindMessage(ctx, (int16_t)LOWORD(wParam));
    if (page->pageId == UCF_PAGE_PRINT_TYPE && row) {
        uint16_t text = row->textId;
        // These messages lead to edit 2241, whose text is kept for correction. For the other
        // messages of this dialog the password edit of the current method is emptied and gets the
        // focus.
        if (text == 10003 || text == 10004 || text == 12025 || text == 12026 || text == 12031) {
            UcfJobFocus(page, 2241);
        } else {
            uint16_t editId = UcfJobPasswordEdit(UcfJobMethod(ctx));
            ItmSetControlText(ctx, editId, L"");
            UcfJobFocus(page, editId);
        }
    } else if (page->pageId == UCF_PAGE_AUTHENTICATION && row && SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_AUTH, 0)) {
        if (row->textId == 12015)
            UcfJobFocus(page, 3003);
        else if (row->textId == 12016)
            UcfJobFocus(page, 3006);
    }
    return 1;
}

// ---- authentication -----------------------------------------------------------------------------

LRESULT UcfJobAuthenticationOk(DriverContext *ctx, PageDescriptor *page)
{
    // The order matters: the dialog's rules first, then the second password entry, and the JC
    // requests last, so that a refused OK sends nothing.
    ControlDescriptor *ok = ItmFindControl(ctx, page, IDOK);
    if (ok && UcfDlgApplyValue(ctx, page, ok, 0, 0))
        return 1;
    wchar_t password[UCF_AUTH_PASSWORD_CHARS] = {};
    UcfJobReadText(ctx, ITEM_wdmAuthenticationPassword, password, UCF_AUTH_PASSWORD_CHARS);
    // The second entry is asked for only while authentication is on and a password was typed.
    if (ItmGetRaw(ctx, ITEM_ndmPrnFuncAuthenticationMode) && password[0]) {
        if (!UcfJobSecondEntryAgrees(ctx, page, UCF_PAGE_AUTH_PASSWORD_INPUT, ITEM_wdmChkAuthenticationPassword,
                                     password, UCF_AUTH_PASSWORD_CHARS, 12013)) {
            // The first entry is emptied as well, so a password that could not be repeated is not
            // left behind in the item.
            UcfJobEmpty(ctx, ITEM_wdmAuthenticationPassword);
            UcfJobFocus(page, 3006);
            UcfJobWipe(password, sizeof(password));
            return 1;
        }
    }
    // The local copy has served its purpose; the code below works on the items themselves.
    UcfJobWipe(password, sizeof(password));
    // As used below, bit 1 stands for a user name being there and bit 2 for a password. A result
    // of 1 means a name without a password.
    uint32_t present = ItmGetAuthStringsPresent(ctx, 3);
    // The requests for both strings are gathered between one JcOpen and one JcClose. An early
    // return between them would leave the JC open.
    JcOpen(ctx);
    if (present & 1) {
        JcPushItems(ctx, 0x800);
        ItmStoreAuthCharsets(ctx, 1);
    } else {
        // Without a user name a request of its own takes the place of the item push, and no
        // character set is stored for it.
        JcRequest(ctx, 9);
        UcfJobEmpty(ctx, ITEM_wdmAuthenticationUserName);
    }
    if (present & 2) {
        JcPushItems(ctx, 0x1000);
        ItmStoreAuthCharsets(ctx, 2);
    } else {
        // Unlike the user name, an absent password is pushed too. It is emptied first, so that the
        // push finds the empty item.
        UcfJobEmpty(ctx, ITEM_wdmAuthenticationPassword);
        JcPushItems(ctx, 0x1000);
    }
    JcClose(ctx);
    return 0;
}

// Handles the sheet's Apply for the network key: the page's gate rule runs first, then the key is
// confirmed by a second entry. The return value says whether the message was dealt with; the sheet
// itself reads its verdict from DWLP_MSGRESULT, so a refusal has to set both.
LRESULT UcfJobAdvancedApply(DriverContext *ctx, PageDescriptor *page)
{
    // The flag is raised when the key edit gets the focus. Without it there is nothing to confirm
    // and the apply goes on untouched.
    if (!(ItmGetChangeFlags(ctx) & UCF_JOB_FLAG_KEY_EDITED))
        return 0;
    HWND sheet = page->window ? GetParent(page->window) : NULL;
    // Apply is sent to the sheet's pages, not just to the visible one, so the page the user is
    // looking at may differ from `page`. It is looked up so that the refresh reaches what is on
    // the screen.
    HWND currentWindow = sheet ? (HWND)SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0) : NULL;
    PageDescriptor *current = currentWindow ? ItmFindPageByWindow(ctx, currentWindow) : nullptr;
    if (page->gateKeywordId) {
        // UcfDlgApplyValue works on a control, but the gate keyword belongs to the page. An
        // otherwise zeroed control that carries only the keyword's node lets the rule run.
        ControlDescriptor blank = {};
        blank.node = RuleGetKeywordNode(ctx, (uint32_t)page->gateKeywordId);
        if (blank.node && UcfDlgApplyValue(ctx, page, &blank, 0, 0)) {
            UcfDlgRefreshPage(ctx, current ? current : page, 1);
            // PSNRET_INVALID_NOCHANGEPAGE stops the apply and leaves the sheet on the page it is
            // showing.
            if (page->window)
                SetWindowLongPtrW(page->window, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
            return 1;
        }
    }
    // The verdict starts as accepted; a failed second entry below overwrites it.
    if (page->window)
        SetWindowLongPtrW(page->window, DWLP_MSGRESULT, PSNRET_NOERROR);
    wchar_t key[UCF_KEY_CHARS] = {};
    UcfJobReadText(ctx, ITEM_wdmAuthenticationNetworkKey, key, UCF_KEY_CHARS);
    // The key is confirmed only while both the authentication mode and its secure mode are on and
    // a key was entered.
    if (ItmGetRaw(ctx, ITEM_ndmPrnFuncAuthenticationMode) && ItmGetRaw(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode) &&
        key[0]) {
        int same = UcfJobSecondEntryAgrees(ctx, page, UCF_PAGE_NETWORK_KEY_INPUT, ITEM_wdmChkAuthenticationNetworkKey,
                                           key, UCF_KEY_CHARS, 12014);
        UcfJobWipe(key, sizeof(key));
        if (same) {
            // The key is confirmed, so a further Apply does not ask again until the edit gets the
            // focus once more.
            ItmClearChangeFlags(ctx, UCF_JOB_FLAG_KEY_EDITED);
            return 0;
        }
        // The flag is left raised here, so the next Apply comes back to this check.
        UcfJobEmpty(ctx, ITEM_wdmAuthenticationNetworkKey);
        // Focus moves to the key edit only when its page is in front; an edit on a hidden page
        // cannot usefully take it.
        if (current == page)
            UcfJobFocus(page, 2988);
        UcfDlgRefreshPage(ctx, current ? current : page, 1);
        if (page->window)
            SetWindowLongPtrW(page->window, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
        return 1;
    }
    // Nothing needed confirming: the mode is off or the key is empty. The flag is dropped so that
    // later applies pass straight through.
    UcfJobWipe(key, sizeof(key));
    ItmClearChangeFlags(ctx, UCF_JOB_FLAG_KEY_EDITED);
    return 0;
}

// ---- device dialogs ----------------------------------------------------------------------------

DWORD UcfJobWriteDword(DriverContext *ctx, const wchar_t *name, uint32_t value)
{
    // Cleared first so that an error left by an earlier call cannot be reported as this one's.
    SetLastError(ERROR_SUCCESS);
    if (RegSetPrinterDataTyped(ctx->printer, &value, sizeof(value), REG_DWORD, name))
        return ERROR_SUCCESS;
    DWORD e = GetLastError();
    // A failure that sets no error code still has to look like one, because ERROR_SUCCESS is how
    // callers recognise a stored value.
    return e ? e : ERROR_GEN_FAILURE;
}

// A printer-data DWORD written, or removed when it is zero and `removeZero` asks for that:
// ERROR_SUCCESS or the spooler's error. Only a value that is there is deleted, so a value already
// gone is no failure. A spooler that cannot delete values (Wine's answers every delete with
// ERROR_INVALID_PARAMETER and lacks DeletePrinterDataW) gets the value 0 in its place, which
// reads as off.
DWORD UcfJobStoreDword(DriverContext *ctx, const wchar_t *name, uint32_t value, int removeZero)
{
    // Only a zero with `removeZero` set goes on to the delete; everything else is a plain write.
    if (!removeZero || value != 0)
        return UcfJobWriteDword(ctx, name, value);
    DWORD type = 0, needed = 0;
    // The data itself is not used. The query serves to find out whether the value exists, and
    // results other than ERROR_FILE_NOT_FOUND lead on to the delete.
    BYTE probe[sizeof(uint32_t)];
    DWORD e = RegQueryPrinterData(ctx->printer, name, &type, probe, sizeof(probe), &needed);
    if (e == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    // The form with the key names the same value as DeletePrinterDataW, and exists under Wine.
    e = DeletePrinterDataExW(ctx->printer, L"PrinterDriverData", name);
    // Noted whatever the delete answered, so that reads through the cache do not go on with what
    // was there before.
    RegDataCacheNoteWrite(ctx->printer);
    if (e == ERROR_SUCCESS || e == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    if (e == ERROR_INVALID_PARAMETER || e == ERROR_CALL_NOT_IMPLEMENTED || e == ERROR_NOT_SUPPORTED)
        return UcfJobWriteDword(ctx, name, 0);
    return e;
}

// A printer-data write that failed: its error shown, the dialog kept open.
LRESULT UcfJobStoreFailed(DriverContext *ctx, PageDescriptor *page, DWORD error)
{
    UiShowSystemError(ctx, error, page->window);
    return 1;
}

// Stores the two hidden-function values and then, when ndmHidden2Func5 is on, opens the disk-limit
// dialog. The first failed write ends the OK with its error; a value already written by then stays
// written.
LRESULT UcfJobHiddenFunctionOk(DriverContext *ctx, PageDescriptor *page)
{
    struct Stored { const wchar_t *name; uint16_t item; };
    static const Stored kStored[] = {{L"NMFSave", ITEM_ndmHidden2Func3}, {L"NDFSave", ITEM_ndmHidden2Func4}};
    for (const Stored &s : kStored) {
        // The last argument asks for removal: an item of 0 deletes the value rather than storing a
        // zero.
        DWORD e = UcfJobStoreDword(ctx, s.name, (uint32_t)ItmGetRaw(ctx, s.item), 1);
        if (e != ERROR_SUCCESS)
            return UcfJobStoreFailed(ctx, page, e);
    }
    // Cancelling the limit dialog keeps this one open and refreshes it. The two values above are
    // already stored at that point.
    if (ItmGetRaw(ctx, ITEM_ndmHidden2Func5) && UcfJobOpen(ctx, page, UCF_PAGE_DISK_LIMIT) == IDCANCEL) {
        UcfDlgRefreshPage(ctx, page, 1);
        return 1;
    }
    return 0;
}

// A limit of -1 is not stored; the focus goes back to edit 3110 and the dialog stays open. Other
// numbers are written as they are, and a zero is kept as a value, not removed.
LRESULT UcfJobDiskLimitOk(DriverContext *ctx, PageDescriptor *page)
{
    int32_t limit = (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmDiskSpace);
    if (limit == -1) {
        UcfJobFocus(page, 3110);
        return 1;
    }
    DWORD e = UcfJobStoreDword(ctx, L"DiskLimit", (uint32_t)limit, 0);
    return e == ERROR_SUCCESS ? 0 : UcfJobStoreFailed(ctx, page, e);
}

// The version dialogs show the driver INI's substitute version while they are open; the real
// one is kept in the module's block and put back at OK, or once the dialog has ended some other
// way (after the launcher's rollback, which would bring the substitute back).
void UcfJobVersionStart(DriverContext *ctx, char *saved)
{
    // `saved` is the module's copy of the real version text. An empty first byte means that
    // nothing is being kept, and the steps below rely on that.
    wchar_t dummy[UCF_VERSION_BYTES] = {};
    IniReadString(L"common", L"DummyVersion", L"", dummy, UCF_VERSION_BYTES, PathGetDriverIni(ctx));
    ItemRecord *rec = UcfJobRecord(ctx, ITEM_wdmDriverVersion);
    if (!saved || !rec)
        return;
    if (!dummy[0]) {
        if (saved[0]) {
            // A version dialog that was left some other way before: the real text goes back.
            memcpy(ItmGetValuePtr(ctx, rec), saved, UCF_VERSION_BYTES);
        }
        // Clears one byte more than a version text, so `saved` must have room for at least
        // UCF_VERSION_BYTES + 1 bytes, which is 10.
        memset(saved, 0, UCF_VERSION_BYTES + 1);
        return;
    }
    const char *place = (const char *)ItmGetValuePtr(ctx, rec);
    // Taken only while nothing is kept. If the dialog starts again with the substitute still in
    // the item, copying now would replace the real version with the substitute.
    if (!saved[0] && place)
        memcpy(saved, place, UCF_VERSION_BYTES);
    saved[UCF_VERSION_BYTES - 1] = 0;
    // The INI text is wide and the item holds single bytes, so it is converted first. ItmSetRaw is
    // given the address of this local buffer.
    char ansi[UCF_VERSION_BYTES] = {};
    ResWideToAnsi(ansi, dummy, UCF_VERSION_BYTES);
    ItmSetRaw(ctx, ITEM_wdmDriverVersion, (ItmRaw)(uintptr_t)ansi);
}

// ---- pages -------------------------------------------------------------------------------------

LRESULT UcfJobPageMessage(DriverContext *ctx, PageDescriptor *page, UINT message, WPARAM wParam, LPARAM lParam,
                          char *savedVersion)
{
    uint16_t id = page->pageId;
    // Stays 0 for messages other than WM_COMMAND, so the tests for IDOK and IDCANCEL below cannot
    // match by accident.
    uint16_t command = message == WM_COMMAND ? LOWORD(wParam) : 0;
    switch (id) {
    case UCF_PAGE_PRINT_TYPE:
        if (command == IDOK)
            return UcfJobPrintTypeOk(ctx, page);
        // The edits are given up, so the flag must not carry over and ask for a second entry the
        // next time the dialog is used.
        if (command == IDCANCEL)
            ItmClearChangeFlags(ctx, UCF_JOB_FLAG_PASSWORD_EDITED);
        return 0;
    case UCF_PAGE_AUTHENTICATION:
        return command == IDOK && SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_AUTH, 0) ? UcfJobAuthenticationOk(ctx, page) : 0;
    case UCF_PAGE_ADVANCED_TAB:
        // The lParam of WM_NOTIFY is read as an NMHDR pointer below, so a null one has to be
        // turned away here.
        if (message != WM_NOTIFY || !SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_AUTH, 0) || !lParam)
            return 0;
        switch (((NMHDR *)lParam)->code) {
        // The sheet was cancelled: the pending confirmation of the network key is dropped with the
        // rest.
        case PSN_RESET:
            ItmClearChangeFlags(ctx, UCF_JOB_FLAG_KEY_EDITED);
            return 0;
        case PSN_APPLY:
            return UcfJobAdvancedApply(ctx, page);
        default:
            return 0;
        }
    case UCF_PAGE_HIDDEN_FUNCTION:
        return command == IDOK ? UcfJobHiddenFunctionOk(ctx, page) : 0;
    case UCF_PAGE_DISK_LIMIT:
        return command == IDOK ? UcfJobDiskLimitOk(ctx, page) : 0;
    case UCF_PAGE_VERSION: case UCF_PAGE_VERSION2:
        if (message == WM_INITDIALOG)
            UcfJobVersionStart(ctx, savedVersion);
        else if (command == IDOK)
            UcfJobPutBackDriverVersion(ctx);
        return 0;
    case UCF_PAGE_USER_CODE_INPUT: {
        if (command != IDOK)
            return 0;
        // The confirmation answered No, or left by its Cancel: the code is not taken yet.
        INT_PTR answer = UcfJobOpen(ctx, page, UCF_PAGE_USER_CODE_CONFIRM);
        return answer == IDNO || answer == IDCANCEL ? 1 : 0;
    }
    case UCF_PAGE_INITIAL_TAB:
        // On the model with id 140, control 2411 is placed exactly over 2540 when the tab opens.
        // It takes over both position and size.
        if (message == WM_INITDIALOG && ctx->model && ctx->model->slot[MI_MODEL_ID] == 140 && page->window) {
            HWND moved = GetDlgItem(page->window, 2411), anchor = GetDlgItem(page->window, 2540);
            RECT r;
            if (moved && anchor && GetWindowRect(anchor, &r)) {
                // GetWindowRect answers in screen coordinates, while MoveWindow places a child in
                // its parent's client coordinates. Treating the RECT as two points converts both
                // corners in one call.
                MapWindowPoints(NULL, page->window, (POINT *)&r, 2);
                MoveWindow(moved, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            }
        }
        return 0;
    default:
        return 0;
    }
}

// The tray captions of the initial-settings page, repainted with their group box.
const uint16_t kUcfJobTrayCaptions[] = {2410, 2411, 2412, 2413, 2538, 2566, 2770, 2539, 2540};

// Handles the controls of the initial-settings tab one id at a time. Ids without a case fall to
// the tray caption painter, which also receives messages other than paints.
LRESULT UcfJobInitialControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                             WPARAM wParam)
{
    switch (control->controlId) {
    case UCF_OPTIONS_GROUP:
        // The group box paints over its captions: they paint again after it. A caption the page
        // lacks is skipped (without a control the table would paint its first caption instead).
        for (uint16_t id : kUcfJobTrayCaptions) {
            ControlDescriptor *caption = ItmFindControl(ctx, page, id);
            if (caption)
                UcfDlgPaintTrayCaption(ctx, page, caption, message);
        }
        return 0;
    case 2112:
        if (message == WM_COMMAND) {
            BidiQueryVersions(ctx, page->window);
            // The fetch follows the version query, so both happen on one press of the button.
            JcOpenFetchClose(ctx, 1);
        }
        return 0;
    case 2152:
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && control->window) {
            LRESULT sel = SendMessageW(control->window, CB_GETCURSEL, 0, 0);
            // CB_ERR is passed along when nothing is selected, because asking for the data of
            // entry -1 makes no sense.
            LRESULT data = sel == CB_ERR ? CB_ERR : SendMessageW(control->window, CB_GETITEMDATA, (WPARAM)sel, 0);
            // The choice is compared with the value the control still holds. Picking the entry
            // already in force therefore gives no warning.
            if (data != CB_ERR && (ItmRaw)(uint32_t)data != ItmGetControlValue(ctx, control))
                UcfJobWarn(ctx, page, 10056);
        }
        return 0;
    case 2160:
        // Only a query that failed gets here: the support flag is raised, the wait dialog is shown
        // and the message counts as handled. A successful query answers 0.
        if (message == WM_COMMAND && !BidiQueryWithProgress(ctx, page->window)) {
            DmRaiseBidiSupportFlag(ctx);
            BidiShowWaitDialog(ctx, page->window);
            return 1;
        }
        return 0;
    case 2570:
        if (message == WM_COMMAND) {
            JcOpen(ctx);
            JcSetLanguage(ctx);
            JcClose(ctx);
        }
        return 0;
    case 2877:
        if (message == WM_PAINT && control->window && IsWindowVisible(control->window)) {
            wchar_t caption[UCF_TEXT_CHARS] = {};
            // The caption depends on the paper family of the current settings, so it is set anew
            // at each paint while the control is visible.
            ResLoadString(ctx, GeoIsLetterFamily(ctx) ? 10101 : 10100, caption, UCF_TEXT_CHARS, 0);
            SetWindowTextW(control->window, caption);
        }
        return 0;
    default:
        // The tray captions show their template text, then their tray's paper, feed direction
        // and paper type.
        return UcfDlgPaintTrayCaption(ctx, page, control, message);
    }
}

// Runs ahead of the default handling of a control's messages: 1 means that the message is used up,
// 0 that it goes on. Branches that call UcfDlgRunCommand themselves answer 1, so that the command
// does not run a second time.
LRESULT UcfJobControlMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                             WPARAM wParam, LPARAM lParam)
{
    uint16_t pid = page->pageId, cid = control->controlId;
    // A command that names another control is not this one's business.
    if (message == WM_COMMAND && LOWORD(wParam) != cid)
        return 0;
    int auth = SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_AUTH, 0);
    int authPage = pid == UCF_PAGE_AUTHENTICATION || pid == UCF_PAGE_AUTH_PASSWORD_INPUT ||
                   pid == UCF_PAGE_NETWORK_KEY_INPUT || pid == UCF_PAGE_ADVANCED_TAB;
    // With the authentication feature off its pages get no special treatment at all, and that
    // includes the typing and paste filters below.
    if (authPage && !auth)
        return 0;
    if (message == WM_CHAR)
        return UcfJobTypingRefused(pid, cid, (wchar_t)LOWORD(wParam)) ? 1 : 0;
    if (message == WM_PASTE) {
        int kind = UcfJobPasteKindOf(pid, cid);
        // The null text makes UcfJobPasteRefused look at the clipboard.
        return kind ? UcfJobPasteRefused(kind, nullptr) : 0;
    }
    switch (pid) {
    case UCF_PAGE_PRINT_TYPE:
        if (message == WM_COMMAND && UcfJobIsPasswordEdit(cid)) {
            uint16_t n = HIWORD(wParam);
            // Of the edit's notifications only those about changed text matter; focus notices and
            // the like go on to the default handling.
            if (n != EN_CHANGE && n != EN_UPDATE)
                return 0;
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
            // The item's marks and the control's state are read after the command has run, so they
            // reflect its outcome.
            if (control->item && ITM_MARK_A(control->item->marks) && !(control->state & 0xCu))
                ItmRaiseChangeFlags(ctx, UCF_JOB_FLAG_PASSWORD_EDITED);
            return 1;
        }
        return 0;
    case UCF_PAGE_ADVANCED_TAB:
        if (cid == 2988 && message == WM_SETFOCUS) {
            // Receiving the focus is enough to raise the flag: a key that was visited but not
            // altered is also confirmed at the next Apply.
            ItmRaiseChangeFlags(ctx, UCF_JOB_FLAG_KEY_EDITED);
            return 0;
        }
        if (message != WM_COMMAND)
            return 0;
        if (cid == 2988 && (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_UPDATE)) {
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
            return 1;
        } else {
            UINT checked = page->window ? IsDlgButtonChecked(page->window, cid) : 0;
            ItmRaw value = ItmGetControlValue(ctx, control);
            // The command runs only when the button and the stored value disagree, for example
            // checked with a value of 0. If they already agree, nothing has to be applied and the
            // message goes on.
            if ((checked == 1 && value == 0) || (checked == 0 && value == 1)) {
                UcfDlgRunCommand(ctx, page, control, wParam, lParam);
                return 1;
            }
        }
        return 0;
    case UCF_PAGE_VERSION: case UCF_PAGE_VERSION2:
        // The versions box is rebuilt as it paints; the paint goes on.
        if (cid == UCF_VERSION_BOX && message == WM_PAINT)
            UcfSummaryBuild(ctx, page, control);
        return 0;
    case UCF_PAGE_INITIAL_TAB:
        return UcfJobInitialControl(ctx, page, control, message, wParam);
    case UCF_PAGE_PRESET_TAB: case UCF_PAGE_BASIC_TAB:
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE &&
            (cid == 2007 || cid == 2017 || cid == 2023 || cid == 2053 || cid == 2070)) {
            // The command must come first, so that the refresh further down shows the page with
            // the new choice applied.
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
            if (page->window)
                SendMessageW(GetParent(page->window), PSM_CHANGED, (WPARAM)page->window, 0);
            UcfDlgRefreshPage(ctx, page, 1);
            return 1;
        }
        return 0;
    case UCF_PAGE_FINISH_TAB:
        if (message == WM_COMMAND && cid == 2107 && SysIsModuleFeatureEnabled(ctx, UCF_FEATURE_LOCKS, 0)) {
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
            // With the defaults locked, the staple and punch rules run again after the default
            // button's command, each one only if its function is selected and its control has a
            // node.
            if (ItmIsDefaultLocked(ctx)) {
                ControlDescriptor *staple = ItmFindControl(ctx, page, 2100);
                ControlDescriptor *punch = ItmFindControl(ctx, page, 2102);
                if (ItmGetRaw(ctx, ITEM_ndmFuncSelectStaple) && staple && staple->node)
                    RuleRunActions(staple->node, ctx);
                if (ItmGetRaw(ctx, ITEM_ndmFuncSelectPunch) && punch && punch->node)
                    RuleRunActions(punch->node, ctx);
            }
            return 1;
        }
        return 0;
    case UCF_PAGE_PRINT_POST: {
        // The output-tray name edits have the odd ids from 2193 to 2209; even ids in between
        // belong to other controls.
        if (cid < 2193 || cid > 2209 || ((cid - 2193) & 1))
            return 0;
        // The ids step by two and trays count from 1: edit 2193 gives tray 1, 2197 gives (2197 -
        // 2193) / 2 + 1 = 3 and 2209 gives 9.
        uint32_t tray = (uint32_t)(cid - 2193) / 2 + 1;
        if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
            // The tray number is set while its edit has the focus and goes back to 0 when it
            // leaves; the refresh then redraws the page for it.
            ItmSetValue(ctx, ITEM_wdmPrintPostTrayNo, message == WM_SETFOCUS ? tray : 0);
            UcfDlgRefreshPage(ctx, page, 0);
            return 0;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
            UcfDlgRunCommand(ctx, page, control, wParam, lParam);
            // Run after the command, so that the refreshed trays pick up the name just typed.
            UcfDlgRefreshOutputTrays(ctx);
            return 1;
        }
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace

// Resolves a folder setting that may start with a placeholder. With Windows in C:\Windows,
// "<OS>\Temp\Nmp" becomes C:\Windows\Temp\Nmp and "<OSDRIVE>\Jobs" becomes C:\Jobs. Other values
// are copied unchanged, a null value gives an empty string, and a result that is too long is cut.
void UcfJobExpandMergeFolder(const wchar_t *value, wchar_t *out, size_t chars)
{
    if (!out || chars == 0)
        return;
    out[0] = 0;
    if (!value)
        return;
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    // "<OSDRIVE>" cannot be taken for "<OS>" here, because its fourth character is D and not the
    // closing bracket.
    if (wcsncmp(value, L"<OS>", 4) == 0)
        _snwprintf(out, chars - 1, L"%ls%ls", windows, value + 4);
    else if (wcsncmp(value, L"<OSDRIVE>", 9) == 0)
        _snwprintf(out, chars - 1, L"%.2ls%ls", windows, value + 9);
    else
        wcsncpy(out, value, chars - 1);
    // Neither _snwprintf nor wcsncpy adds a terminator when the text fills the space it was given.
    out[chars - 1] = 0;
}

// Answers 0 when the name can be used, 10051 when it holds a forbidden character and 10050 when a
// file of that name already exists. An empty or null name passes. The answers are the message ids
// that the caller shows.
uint16_t UcfJobCheckMergeFile(DriverContext *ctx, const wchar_t *name)
{
    if (!name || !name[0])
        return 0;
    // Separators are among the refused characters, so the name cannot lead out of the configured
    // folder.
    if (wcspbrk(name, L"\\/:;,*?\"<>|"))
        return 10051;
    const wchar_t *ini = PathGetPrinterIni(ctx);
    const wchar_t *section = SysGetPrinterName(ctx);
    wchar_t folderValue[261] = {}, ext[261] = {}, folder[UCF_TEXT_CHARS] = {}, path[UCF_TEXT_CHARS] = {};
    // The folder and the extension come from the printer's own section. With the defaults and
    // Windows in C:\Windows, the name "job1" is looked for as C:\Windows\Temp\Nmp\job1.nmp.
    IniReadString(section, L"DrvDefJobMergePath", L"<OS>\\Temp\\Nmp", folderValue, 261, ini);
    IniReadString(section, L"DrvDefJobMergeFileExt", L"nmp", ext, 261, ini);
    UcfJobExpandMergeFolder(folderValue, folder, UCF_TEXT_CHARS);
    _snwprintf(path, UCF_TEXT_CHARS - 1, L"%ls\\%ls.%ls", folder, name, ext);
    DWORD attributes = GetFileAttributesW(path);
    // A directory with the same name does not count as an existing merge file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? 10050 : 0;
}

// Decides whether a paste would bring in characters that the edit does not take: 1 refuses it, 0
// lets it go on. `text` is tested when given, otherwise the clipboard's ANSI text is. A clipboard
// that cannot be opened or holds no text answers 0, since there is nothing to object to.
int UcfJobPasteRefused(int kind, const char *text)
{
    if (kind == UCF_PASTE_NEVER)
        return 1;
    // The number of bytes looked at for each kind. The largest, 128, still leaves a place for the
    // terminator in the 129-byte buffer; a longer kind would need a larger one.
    size_t n = kind == UCF_PASTE_USER_ID ? 8 : kind == UCF_PASTE_AUTH_USER ? 128 : kind == UCF_PASTE_NO_QUOTE_16 ? 16
             : kind == UCF_PASTE_NO_QUOTE_65 ? 65 : kind == UCF_PASTE_NO_QUOTE_17 ? 17 : 0;
    if (!n)
        return 0;
    char buffer[129] = {};
    if (text) {
        strncpy(buffer, text, n);
    } else {
        if (!OpenClipboard(NULL))
            return 0;
        HANDLE data = GetClipboardData(CF_TEXT);
        const char *p = data ? (const char *)GlobalLock(data) : nullptr;
        if (!p) {
            CloseClipboard();
            return 0;
        }
        size_t size = GlobalSize(data);
        // The memory block can be larger than the text in it, so the copy is bounded by both
        // sizes, and the loop below stops at the first null.
        memcpy(buffer, p, size < n ? size : n);
        GlobalUnlock(data);
        CloseClipboard();
    }
    buffer[n] = 0;
    for (size_t i = 0; buffer[i]; i++) {
        unsigned char c = (unsigned char)buffer[i];
        int lead = IsDBCSLeadByte(c);
        switch (kind) {
        case UCF_PASTE_USER_ID:
            if (lead || !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return 1;
            break;
        case UCF_PASTE_AUTH_USER:
            if (lead || !ItmIsCharAllowed((wchar_t)c, 1))
                return 1;
            break;
        default:
            if (lead) {
                // The text was cut in the middle of a double-byte character. Its second half is
                // not there to be skipped, so the check ends here.
                if (!buffer[i + 1])
                    return 0;
                // The second byte belongs to the character before it and is not tested on its own.
                i++;
            } else if (c == '"') {
                return 1;
            }
            break;
        }
    }
    return 0;
}

// Passes the call on with no module argument, which UcfJobOnControlMessage does not use.
LRESULT UcfJobPrintTypePage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                            WPARAM wParam, LPARAM lParam)
{
    return UcfJobOnControlMessage(ctx, page, control, message, wParam, lParam, nullptr);
}

// The module's entry for dialog messages. With a control the message goes to that control's
// handling, without one to the page's. Missing context, work block or page answers 0, which leaves
// the message to others.
LRESULT UcfJobOnControlMessage(DriverContext *ctx, void *pageArg, void *controlArg, UINT message, WPARAM wParam,
                               LPARAM lParam, void *)
{
    PageDescriptor *page = (PageDescriptor *)pageArg;
    ControlDescriptor *control = (ControlDescriptor *)controlArg;
    // Comes before the checks below because a resolved conflict is answered with 1 even when there
    // is no page or context.
    if (message == UCF_MSG_CONFLICT_RESOLVED)
        return ctx ? UcfJobConflictResolved(ctx, page, wParam) : 1;
    if (!ctx || !ctx->work || !page)
        return 0;
    if (control)
        return UcfJobControlMessage(ctx, page, control, message, wParam, lParam);
    return UcfJobPageMessage(ctx, page, message, wParam, lParam, ctx->work->savedDriverVersion);
}
