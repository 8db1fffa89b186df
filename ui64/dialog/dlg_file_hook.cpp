// The hook of the file dialogs: typed names checked and completed, settings files trial-loaded
// inside a snapshot before they are accepted, the settings-file dialog's save, load and delete
// buttons, and the folder dialog that stores the folder for intermediate files.
#include "dlg_file.h"
#include "dlg_apply.h"
#include "dlg_launch.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "prv_bitmap.h"
#include "pst.h"
#include "reg.h"
#include "stg.h"
#include "stg_apply.h"
#include "sys.h"
#include "ucf_cmm.h"
#include "ui_message.h"
#include <string.h>
#include <wchar.h>

#define DLG_MAX_PRESETS 16
#define DLG_PATH_LIMIT 259 // a full path of this many characters or more is refused
#define DLG_TRIAL_FLAGS (STG_PRESET | STG_DRIVER_FIRST)
#define DLG_SPOOL_VALUE L"SpoolDirectory"

#define DLG_MSG_LOAD_MISSING 10023
#define DLG_MSG_BAD_NAME 10024
#define DLG_MSG_OTHER_EXTENSION 10025
#define DLG_MSG_EXISTS 10026
#define DLG_MSG_DELETE_MISSING 10027
#define DLG_MSG_CONFIRM_DELETE 10028
#define DLG_MSG_READ_ONLY 374
#define DLG_MSG_PRESET_IN_USE 375
#define DLG_MSG_NO_BITMAP 10043
#define DLG_MSG_NOT_A_PROFILE 10077
#define DLG_MSG_TOO_MANY_PRESETS 10049
#define DLG_MSG_OVERLAY_EXTENSION 10060
#define DLG_MSG_FOLDER_NOT_STORED 10903

static DriverContext *DlgHookContext(HWND dialog)
{
    return (DriverContext *)GetWindowLongPtrW(dialog, DWLP_USER);
}

static int DlgHasWildcard(const wchar_t *text)
{
    return wcspbrk(text, L"*?") != nullptr;
}

// Text of a row of the folder list, bounded; 0 when it does not fit.
static int DlgFolderRow(HWND list, int row, wchar_t *out, size_t chars)
{
    LRESULT n = SendMessageW(list, LB_GETTEXTLEN, (WPARAM)row, 0);
    if (n == LB_ERR || (size_t)n >= chars)
        return 0;
    out[0] = 0;
    SendMessageW(list, LB_GETTEXT, (WPARAM)row, (LPARAM)out);
    out[n] = 0;
    return 1;
}

static int DlgIsDriveRoot(const wchar_t *text)
{
    return text[0] && text[1] == L':' && text[2] == L'\\';
}

// The folder the dialog lists, with a closing backslash: the folder list's first row (the
// drive's root) and each row down to the selected one. A list that does not show the path
// that way (a dialog whose folder list names subfolders instead) gives the current folder,
// which the classic dialog keeps at the listed one. 0 when it does not fit.
static int DlgDialogFolder(HWND dialog, wchar_t *out, size_t chars, int *selected)
{
    HWND list = GetDlgItem(dialog, DLG_FILE_FOLDER_LIST);
    wchar_t row[MAX_PATH + 1];
    out[0] = 0;
    *selected = 0;
    if (list && DlgFolderRow(list, 0, row, MAX_PATH + 1) && DlgIsDriveRoot(row)) {
        if (wcslen(row) >= chars)
            return 0;
        wcscpy(out, row);
        LRESULT sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
        *selected = sel == LB_ERR ? 0 : (int)sel;
        for (int i = 1; i <= *selected; i++) {
            if (!DlgFolderRow(list, i, row, MAX_PATH + 1) || wcslen(out) + wcslen(row) + 2 > chars)
                return 0;
            wcscat(out, row);
            wcscat(out, L"\\");
        }
        return 1;
    }
    DWORD n = GetCurrentDirectoryW((DWORD)chars, out);
    if (!n || n + 2 > chars)
        return 0;
    if (out[n - 1] != L'\\')
        wcscat(out, L"\\");
    *selected = n > 3 ? 1 : 0;
    return 1;
}

// The full path of a typed name: the name itself when it is absolute, else the dialog's
// folder and the name. 0 when it does not fit.
static int DlgFullPath(HWND dialog, const PageDescriptor *page, const wchar_t *name, wchar_t *out)
{
    size_t n = wcslen(name);
    if ((name[0] == L'\\' && !(page->flags & DLG_FILE_SETTINGS_SAVE)) || (n > 1 && name[1] == L':')) {
        if (n >= DLG_FILE_CHARS)
            return 0;
        wcscpy(out, name);
        return 1;
    }
    int selected = 0;
    if (!DlgDialogFolder(dialog, out, DLG_FILE_CHARS, &selected))
        return 0;
    if (name[0] == L'\\')
        out[2] = 0; // a name from the root of the dialog's drive
    if (wcslen(out) + n >= DLG_FILE_CHARS)
        return 0;
    wcscat(out, name);
    return 1;
}

// Appends the pattern's extension to a name without one; 0 when it does not fit.
static int DlgAddDefaultExtension(const PageDescriptor *page, wchar_t *text, size_t chars)
{
    for (size_t i = wcslen(text); i > 0; i--) {
        if (text[i - 1] == L'.')
            return 1;
        if (text[i - 1] == L'\\')
            break;
    }
    const wchar_t *extension = DlgGetFileFilter(page) + 1;
    if (wcslen(text) + wcslen(extension) >= chars)
        return 0;
    wcscat(text, extension);
    return 1;
}

// Puts the dialog's extension in place of the typed one in the edit field (and in text).
static int DlgUseOwnExtension(HWND dialog, const PageDescriptor *page, wchar_t *text)
{
    GetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, text, DLG_FILE_CHARS);
    const wchar_t *pattern = DlgGetFileFilter(page) + 1; // ".nst"
    wchar_t *dot = wcsrchr(text, L'.');
    wchar_t *slash = wcsrchr(text, L'\\');
    if (dot && dot > text && (!slash || dot > slash))
        dot[1] = 0;
    else if (wcslen(text) + 1 < DLG_FILE_CHARS)
        wcscat(text, L".");
    if (wcslen(text) + wcslen(pattern + 1) >= DLG_FILE_CHARS)
        return 0;
    wcscat(text, pattern + 1);
    SetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, text);
    return 1;
}

static int DlgHasOwnExtension(const PageDescriptor *page, const wchar_t *path)
{
    size_t n = wcslen(path);
    return n >= 4 && DlgFileMatchesFilter(page, path + n - 4);
}

// Loads the file into the settings inside a snapshot that is always restored; the settings-file
// status. With writeBack, a file that loaded on a queue not named after the driver (one saved
// under the driver's name, as the settings-file dialog's export saves) gets what it holds saved
// under this queue's name too, where the queue's presets are read from: picked to be opened or
// imported as a preset, it then loads as one.
static int32_t DlgTrialLoad(DriverContext *ctx, const wchar_t *path, uint32_t flags, int writeBack)
{
    CtxPushUndo(ctx);
    SysSetSettingsStatus(ctx, 0);
    StgLoadSettings(ctx->printer, path, flags, ctx);
    int32_t status = SysGetSettingsStatus(ctx);
    const wchar_t *printer = SysGetPrinterName(ctx), *driver = SysGetDriverName(ctx);
    if (writeBack && status == 0 && printer && driver && wcscmp(printer, driver) != 0)
        StgSaveSettings(ctx->printer, path, flags, ctx);
    CtxPopUndo(ctx, 1);
    return status;
}

// 1 when the whole path fits the item the kind stores it in (nothing is cut there).
static int DlgPathFitsItem(DriverContext *ctx, const PageDescriptor *page, const wchar_t *path)
{
    uint16_t control = (page->flags & DLG_FILE_IMAGE) ? 2341 : (page->flags & DLG_FILE_OVERLAY_OPEN) ? 2586 : 0;
    ItemRecord *rec = nullptr;
    if (page->flags & DLG_FILE_OVERLAY_SAVE) {
        rec = ItmFindRecord(ctx, ITEM_wdmOvlPath);
    } else if (control) {
        ControlDescriptor *c = ItmFindControl(ctx, nullptr, control);
        rec = c ? ItmFindRecordByKeyword(ctx, (uint16_t)c->keywordId) : nullptr;
    }
    if (!rec)
        return 1;
    uint32_t size = ITM_SIZE(rec->storage);
    uint32_t type = ITM_TYPE(rec->storage);
    if (ITM_IS_WTEXT_TYPE(type))
        return wcslen(path) < size / sizeof(wchar_t);
    if (ITM_IS_TEXT8_TYPE(type)) {
        int bytes = WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
        return bytes > 0 && (uint32_t)bytes <= size;
    }
    return 1;
}

static LRESULT DlgSendCommand(HWND dialog, WORD id)
{
    return SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

static INT_PTR DlgAccept(DriverContext *ctx)
{
    ctx->work->dialogAccepted = 1;
    return 0;
}

// Several names of the multi-select dialog, separated by blanks: refused before any file is
// read when they would bring the presets to 16; each name must trial-load.
static INT_PTR DlgCheckSeveralNames(DriverContext *ctx, HWND dialog, const PageDescriptor *page, wchar_t *text)
{
    int count = PstGetPresetCount(ctx);
    for (const wchar_t *p = text; *p; p++)
        if (*p == L' ' && ++count >= DLG_MAX_PRESETS) {
            UiWarn(ctx, dialog, DLG_MSG_TOO_MANY_PRESETS);
            return 1;
        }
    wchar_t *path = (wchar_t *)MemAllocZero(2 * DLG_FILE_CHARS * sizeof(wchar_t));
    if (!path)
        return 1;
    wchar_t *name = path + DLG_FILE_CHARS;
    INT_PTR result = 0;
    for (wchar_t *start = text; *start && !result;) {
        wchar_t *end = wcschr(start, L' ');
        size_t n = end ? (size_t)(end - start) : wcslen(start);
        if (n) {
            wcsncpy(name, start, n);
            name[n] = 0;
            if (DlgHasWildcard(name))
                break; // the dialog lists the pattern
            if (!DlgAddDefaultExtension(page, name, DLG_FILE_CHARS) || !DlgFullPath(dialog, page, name, path)) {
                UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
                result = 1;
            } else if (DlgTrialLoad(ctx, path, DLG_TRIAL_FLAGS, 0)) {
                result = 1;
            }
        }
        if (!end)
            break;
        start = end + 1;
    }
    MemFree(path);
    if (!result)
        ctx->work->dialogAccepted = 1;
    return result;
}

// OK of the folder dialog: stores the listed folder for intermediate files (for all printers
// under the driver's key, else for this queue) and ends the dialog as cancelled. A write the
// user may not make is reported and the dialog stays open.
static INT_PTR DlgStoreSpoolFolder(DriverContext *ctx, HWND dialog, wchar_t *text)
{
    if (!wcscmp(text, L"*.*")) {
        text[0] = 0;
        SetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, L"");
    }
    if (text[0])
        return 0;
    wchar_t *folder = (wchar_t *)MemAllocZero(2 * DLG_FILE_CHARS * sizeof(wchar_t));
    if (!folder) {
        DlgSendCommand(dialog, IDCANCEL);
        return 1;
    }
    wchar_t *def = folder + DLG_FILE_CHARS;
    int selected = 0;
    int stored = 0;
    if (DlgDialogFolder(dialog, folder, DLG_FILE_CHARS, &selected)) {
        size_t n = wcslen(folder);
        if (selected >= 1 && n > 3 && folder[n - 1] == L'\\')
            folder[n - 1] = 0;
        DlgDefaultSpoolFolder(def, DLG_FILE_CHARS);
        const wchar_t *value = _wcsicmp(folder, def) ? folder : L"";
        uint32_t bytes = (uint32_t)(wcslen(value) + 1) * sizeof(wchar_t);
        if (ItmGetRaw(ctx, ITEM_wdmSpoolDirectoryAll) == 1)
            stored = RegWriteDriverKeyString(DLG_SPOOL_VALUE, value, bytes);
        else
            stored = RegSetPrinterDataTyped(ctx->printer, value, bytes, REG_SZ, DLG_SPOOL_VALUE);
    }
    MemFree(folder);
    if (!stored) {
        UiWarn(ctx, dialog, DLG_MSG_FOLDER_NOT_STORED);
        return 1;
    }
    DlgSendCommand(dialog, IDCANCEL);
    return 1;
}

// One typed name, by the dialog's kind. text is the edit field's text (DLG_FILE_CHARS).
static INT_PTR DlgCheckOneName(DriverContext *ctx, HWND dialog, const PageDescriptor *page, wchar_t *text, wchar_t *path)
{
    WorkArea *w = ctx->work;
    uint32_t flags = page->flags;
    if (!DlgAddDefaultExtension(page, text, DLG_FILE_CHARS)) {
        UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
        return 1;
    }
    SetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, text);
    int full = DlgFullPath(dialog, page, text, path);
    // A colour profile is taken only when it is a profile for this printer.
    if ((flags & DLG_FILE_PROFILE) && (flags & DLG_FILE_IMAGE)) {
        if (!full || !UcfCmmIsValidProfile(path)) {
            UiWarn(ctx, dialog, DLG_MSG_NOT_A_PROFILE);
            return 1;
        }
        return DlgAccept(ctx);
    }
    if (flags & (DLG_FILE_IMAGE | DLG_FILE_OVERLAY_SAVE | DLG_FILE_OVERLAY_OPEN)) {
        if (flags & DLG_FILE_IMAGE) {
            HANDLE file = nullptr;
            if (!full || !PrvOpenBmpFile(path, &file)) {
                UiWarn(ctx, dialog, DLG_MSG_NO_BITMAP);
                return 1;
            }
            CloseHandle(file);
        } else if (flags & DLG_FILE_OVERLAY_SAVE) {
            if (!text[0] || !full) {
                UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
                return 1;
            }
            if (!DlgHasOwnExtension(page, path)) {
                if (UiWarnOkCancel(ctx, dialog, DLG_MSG_OVERLAY_EXTENSION) != IDOK)
                    return 1;
                if (!DlgUseOwnExtension(dialog, page, text) || !DlgFullPath(dialog, page, text, path)) {
                    UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
                    return 1;
                }
            }
            if (DlgFileExists(path) && UiWarnOkCancel(ctx, dialog, DLG_MSG_EXISTS) != IDOK)
                return 1;
        } else {
            if (!full || !DlgFileExists(path)) {
                UiWarn(ctx, dialog, DLG_MSG_NO_BITMAP);
                return 1;
            }
            if (!DlgHasOwnExtension(page, path)) {
                UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
                return 1;
            }
        }
        // The path goes into an item: one that would be cut is refused.
        if (!DlgPathFitsItem(ctx, page, path)) {
            UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
            return 1;
        }
        return DlgAccept(ctx);
    }
    if (flags & DLG_FILE_SETTINGS_SAVE) {
        if (!full || wcslen(path) >= DLG_PATH_LIMIT) {
            UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
            return 1;
        }
        if (!DlgFileExists(path) && !DlgHasOwnExtension(page, path)) {
            if (UiWarnOkCancel(ctx, dialog, DLG_MSG_OTHER_EXTENSION) != IDOK)
                return 1;
            if (!DlgUseOwnExtension(dialog, page, text) || !DlgFullPath(dialog, page, text, path) ||
                wcslen(path) >= DLG_PATH_LIMIT) {
                UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
                return 1;
            }
        }
        if (DlgFileExists(path) && UiWarnOkCancel(ctx, dialog, DLG_MSG_EXISTS) != IDOK)
            return 1;
        w->fileDialogAction = DLG_FILE_ACTION_SAVE;
        return 0;
    }
    if ((flags & DLG_FILE_SETTINGS) && w->fileDialogAction == 0) {
        // OK acts as the save button, whose checks end the dialog when they pass.
        w->fileDialogAction = DLG_FILE_ACTION_SAVE;
        DlgSendCommand(dialog, DLG_FILE_ACTION_SAVE);
        return 1;
    }
    // The buttons checked their file already; a file to delete need not load.
    if (w->fileDialogAction == DLG_FILE_ACTION_SAVE || w->fileDialogAction == DLG_FILE_ACTION_DELETE)
        return DlgAccept(ctx);
    // A settings file to open or load: it must load into these settings.
    if (!full) {
        UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
        return 1;
    }
    if (!DlgFileExists(path)) {
        UiWarnWithText(ctx, dialog, DLG_MSG_LOAD_MISSING, path);
        return 1;
    }
    if (DlgTrialLoad(ctx, path, DLG_TRIAL_FLAGS, (flags & DLG_FILE_SETTINGS_OPEN) != 0))
        return 1;
    return DlgAccept(ctx);
}

static INT_PTR DlgOnOk(DriverContext *ctx, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DlgClearLinkedDialogGuard(ctx, message, wParam, lParam, 0);
    if (!ctx || !ctx->work)
        return 0;
    PageDescriptor *page = ItmFindPage(ctx, (uint16_t)ctx->currentPageId);
    if (!page)
        return 0;
    wchar_t *text = (wchar_t *)MemAllocZero(2 * DLG_FILE_CHARS * sizeof(wchar_t));
    if (!text)
        return 1;
    wchar_t *path = text + DLG_FILE_CHARS;
    GetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, text, DLG_FILE_CHARS);
    INT_PTR result;
    if (page->flags & DLG_FILE_FOLDER)
        result = DlgStoreSpoolFolder(ctx, dialog, text);
    else if (DlgHasWildcard(text) && !(page->flags & DLG_FILE_SETTINGS_OPEN && wcschr(text, L' ')))
        result = 0; // the dialog lists the pattern
    else if ((page->flags & DLG_FILE_SETTINGS_OPEN) && wcschr(text, L' '))
        result = DlgCheckSeveralNames(ctx, dialog, page, text);
    else
        result = DlgCheckOneName(ctx, dialog, page, text, path);
    MemFree(text);
    return result;
}

// The settings-file dialog's save (5001), load (5002) and delete (5003) buttons: the picked file
// is checked here and the launcher acts on it once the dialog has ended.
static INT_PTR DlgOnFileButton(DriverContext *ctx, HWND dialog, WORD button)
{
    if (!ctx || !ctx->work)
        return 0;
    PageDescriptor *page = ItmFindPage(ctx, (uint16_t)ctx->currentPageId);
    if (!page)
        return 0;
    WorkArea *w = ctx->work;
    w->fileDialogAction = 0;
    wchar_t *text = (wchar_t *)MemAllocZero(2 * DLG_FILE_CHARS * sizeof(wchar_t));
    if (!text)
        return 0;
    wchar_t *path = text + DLG_FILE_CHARS;
    INT_PTR result = 0;
    int overlay = (page->flags & DLG_FILE_OVERLAY_SAVE) != 0;
    GetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, text, DLG_FILE_CHARS);
    if (DlgHasWildcard(text)) {
        DlgSendCommand(dialog, IDOK);
        MemFree(text);
        return 0;
    }
    // A usable name has a last part that is neither empty nor only an extension.
    const wchar_t *slash = wcsrchr(text, L'\\');
    const wchar_t *last = slash ? slash + 1 : text;
    if (!text[0] || !last[0] || last[0] == L'.') {
        if (button == DLG_FILE_ACTION_SAVE)
            UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
        MemFree(text);
        return 0;
    }
    for (int pass = 0; pass < 2; pass++) {
        if (!DlgFullPath(dialog, page, text, path) || !DlgAddDefaultExtension(page, path, DLG_FILE_CHARS) ||
            wcslen(path) >= DLG_PATH_LIMIT) {
            UiWarn(ctx, dialog, DLG_MSG_BAD_NAME);
            result = 1;
            goto refused;
        }
        if (!DlgHasOwnExtension(page, path) && (DlgFileExists(path) || button == DLG_FILE_ACTION_SAVE)) {
            if (pass || UiWarnOkCancel(ctx, dialog, DLG_MSG_OTHER_EXTENSION) != IDOK ||
                !DlgUseOwnExtension(dialog, page, text))
                goto refused;
            continue; // the checks again with the dialog's extension
        }
        break;
    }
    if (!DlgFileExists(path)) {
        if (button == DLG_FILE_ACTION_DELETE)
            UiWarn(ctx, dialog, DLG_MSG_DELETE_MISSING);
        else if (button == DLG_FILE_ACTION_LOAD)
            UiWarnWithText(ctx, dialog, DLG_MSG_LOAD_MISSING, path);
        if (button != DLG_FILE_ACTION_SAVE)
            goto refused;
    } else if (!overlay) {
        if (button != DLG_FILE_ACTION_LOAD && !StgIsFileWritable(ctx, path)) {
            UiWarn(ctx, dialog, DLG_MSG_READ_ONLY);
            goto refused;
        }
        if (button == DLG_FILE_ACTION_SAVE && UiWarnOkCancel(ctx, dialog, DLG_MSG_EXISTS) != IDOK)
            goto refused;
        if (button == DLG_FILE_ACTION_DELETE && DlgIsPresetFileInUse(ctx, path)) {
            UiWarn(ctx, dialog, DLG_MSG_PRESET_IN_USE);
            goto refused;
        }
    }
    if (button == DLG_FILE_ACTION_DELETE) {
        if (UiWarnOkCancel(ctx, dialog, DLG_MSG_CONFIRM_DELETE) != IDOK)
            goto refused;
        if (overlay) {
            DeleteFileW(path);
            SetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, DlgGetFileFilter(page));
            DlgSendCommand(dialog, IDOK); // lists the folder again
            MemFree(text);
            return 0;
        }
    }
    // The name as checked goes back into the edit field, so the dialog ends with this path.
    SetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, path);
    w->fileDialogAction = button;
    DlgSendCommand(dialog, IDOK);
    MemFree(text);
    return 0;
refused:
    w->fileDialogAction = 0;
    MemFree(text);
    return result;
}

UINT_PTR CALLBACK DlgFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const OPENFILENAMEW *ofn = (const OPENFILENAMEW *)lParam;
        DriverContext *ctx = ofn ? (DriverContext *)ofn->lCustData : nullptr;
        SetWindowLongPtrW(dialog, DWLP_USER, (LONG_PTR)ctx);
        if (SysIsVistaOrLater())
            SetWindowLongPtrW(dialog, GWL_EXSTYLE, GetWindowLongPtrW(dialog, GWL_EXSTYLE) & ~(LONG_PTR)WS_EX_CONTEXTHELP);
        if (ctx) {
            StgRestoreForeignWindowProcs(ctx, dialog);
            PageDescriptor *page = ItmFindPage(ctx, (uint16_t)ctx->currentPageId);
            if (page && (page->flags & DLG_FILE_FOLDER))
                CheckDlgButton(dialog, DLG_FILE_ALL_PRINTERS,
                               ItmGetRaw(ctx, ITEM_wdmSpoolDirectoryAll) == 1 ? BST_CHECKED : BST_UNCHECKED);
        }
        return 1;
    }
    if (message == WM_HELP || message == WM_CONTEXTMENU)
        return 1;
    if (message != WM_COMMAND)
        return 0;
    DriverContext *ctx = DlgHookContext(dialog);
    WORD id = LOWORD(wParam);
    switch (id) {
    case IDOK:
        return DlgOnOk(ctx, dialog, message, wParam, lParam);
    case IDCANCEL:
        DlgClearLinkedDialogGuard(ctx, message, wParam, lParam, 0);
        if (ctx && ctx->work)
            ctx->work->dialogAccepted = 0;
        return 0;
    case DLG_FILE_TYPE_COMBO:
        if (HIWORD(wParam) == CBN_SELCHANGE && ctx) {
            PageDescriptor *page = ItmFindPage(ctx, (uint16_t)ctx->currentPageId);
            // A colour profile's second file type lists all files.
            const wchar_t *pattern = DlgGetFileFilter(page);
            if (page && (page->flags & DLG_FILE_PROFILE) &&
                SendDlgItemMessageW(dialog, DLG_FILE_TYPE_COMBO, CB_GETCURSEL, 0, 0) == 1)
                pattern = L"*.*";
            SetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, pattern);
            DlgSendCommand(dialog, IDOK);
        }
        return 1;
    case DLG_FILE_ALL_PRINTERS:
        if (ctx)
            ItmSetRaw(ctx, ITEM_wdmSpoolDirectoryAll, IsDlgButtonChecked(dialog, DLG_FILE_ALL_PRINTERS) == BST_CHECKED);
        return 0;
    case DLG_FILE_DEFAULT_FOLDER: {
        wchar_t folder[MAX_PATH + 8];
        DlgDefaultSpoolFolder(folder, MAX_PATH + 8);
        SetDlgItemTextW(dialog, DLG_FILE_NAME_EDIT, folder);
        if (ctx && ctx->work)
            ctx->work->dialogAccepted = 0;
        DlgSendCommand(dialog, IDOK);
        return 1;
    }
    case DLG_FILE_ACTION_SAVE:
    case DLG_FILE_ACTION_LOAD:
    case DLG_FILE_ACTION_DELETE:
        return DlgOnFileButton(ctx, dialog, id);
    default:
        return 0;
    }
}
