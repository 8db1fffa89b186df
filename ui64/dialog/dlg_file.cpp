// File dialogs: the kind of each file-dialog page, the dialog's structure and buffers, running
// it, where the picked path goes, and the remembered folder of each kind.
#include "dlg_file.h"
#include "dlg_apply.h"
#include "ctx_types.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include "sys.h"
#include "ucf_cmm.h"
#include "ucf_presets.h"
#include <shlobj.h>
#include <string.h>
#include <wchar.h>

#define DLG_FOLDER_CHARS 260
#define DLG_IMAGE_PATH_CONTROL 2341
#define DLG_OVERLAY_PATH_CONTROL 2586
#define DLG_PROFILE_PATH_CONTROL 2825
#define DLG_OVERLAY_DIALOG_PAGE 1037
#define DLG_SPOOL_VALUE L"SpoolDirectory"
#define DLG_ITEM_TEXT_CHARS 2049

// One row per kind: the pattern, the filter name and title strings, the control whose item
// gives the initial name and takes the picked path (0 none), the remembered-folder key.
struct DlgFileKind {
    uint32_t flag;
    const wchar_t *pattern;
    uint16_t filterName;
    uint16_t title;
    uint16_t pathControl;
    const wchar_t *folderKey;
    int save; // GetSaveFileNameW
};

static_assert(sizeof(OPENFILENAMEW) + 4 * DLG_FILE_CHARS * sizeof(wchar_t) == DLG_FILE_BLOCK_BYTES,
              "the dialog's block holds the structure and its four buffers");

static const DlgFileKind kFileKinds[] = {
    {DLG_FILE_SETTINGS_OPEN, L"*.nst", 376, 5002, 0, L"OpenFilePath", 0},
    {DLG_FILE_SETTINGS, L"*.nst", 376, 5003, 0, L"SaveFilePath", 1},
    {DLG_FILE_IMAGE, L"*.bmp", 377, 5004, DLG_IMAGE_PATH_CONTROL, L"RefFilePath", 0},
    {DLG_FILE_OVERLAY_SAVE, L"*.npo", 433, 5008, 0, nullptr, 0},
    {DLG_FILE_OVERLAY_OPEN, L"*.npo", 433, 5009, DLG_OVERLAY_PATH_CONTROL, L"NporefPath", 0},
    {DLG_FILE_SETTINGS_SAVE, L"*.nst", 376, 5010, 0, L"NstSavePath", 1},
    {DLG_FILE_FOLDER, nullptr, 0, 0, 0, nullptr, 0},
};
// A colour-profile page: its settings take precedence over those of its other bit.
static const DlgFileKind kProfileKind = {DLG_FILE_PROFILE, L"*.ncm", 918, 917, DLG_PROFILE_PATH_CONTROL,
                                         L"RefFile2Path", 0};

static const DlgFileKind *DlgFileKindOf(const PageDescriptor *page)
{
    if (!page)
        return nullptr;
    uint32_t flags = page->flags;
    if ((flags & DLG_FILE_PROFILE) && !(flags & (DLG_FILE_SETTINGS_OPEN | DLG_FILE_SETTINGS)) &&
        (flags & PAGE_FILE_DIALOG_MASK))
        return &kProfileKind;
    for (const DlgFileKind &k : kFileKinds)
        if (flags & k.flag)
            return &k;
    return nullptr;
}

int DlgIsFileDialogPage(const PageDescriptor *page)
{
    return page && (page->flags & PAGE_FILE_DIALOG_MASK) ? 1 : 0;
}

int DlgIsPlainPage(const PageDescriptor *page)
{
    return !DlgIsFileDialogPage(page);
}

const wchar_t *DlgGetFileFilter(const PageDescriptor *page)
{
    if (DlgFileKindOf(page) == &kProfileKind)
        return kProfileKind.pattern;
    if (page && (page->flags & DLG_FILE_IMAGE))
        return L"*.bmp";
    if (page && ((page->flags & (DLG_FILE_OVERLAY_SAVE | DLG_FILE_OVERLAY_OPEN)) || page->pageId == DLG_OVERLAY_DIALOG_PAGE))
        return L"*.npo";
    return L"*.nst";
}

int DlgFileMatchesFilter(const PageDescriptor *page, const wchar_t *lastFour)
{
    const wchar_t *pattern = DlgGetFileFilter(page) + 1; // ".nst"
    if (!lastFour || wcsnlen(lastFour, 4) < 4 || lastFour[0] != L'.')
        return 0;
    for (int i = 1; i < 4; i++)
        if (lastFour[i] != pattern[i] && lastFour[i] != towupper(pattern[i]))
            return 0;
    return 1;
}

void DlgCutAtLastBackslash(wchar_t *path)
{
    wchar_t *slash = path ? wcsrchr(path, L'\\') : nullptr;
    if (!slash)
        return;
    // The root of a drive keeps its backslash.
    if (slash - path == 2)
        slash[1] = 0;
    else
        *slash = 0;
}

const wchar_t *DlgLastFolderKey(const PageDescriptor *page)
{
    const DlgFileKind *k = DlgFileKindOf(page);
    return k ? k->folderKey : nullptr;
}

static void DlgWriteLastFolder(DriverContext *ctx, const wchar_t *key, const wchar_t *folder)
{
    const wchar_t *ini = PathGetPrinterIni(ctx);
    if (key && ini)
        IniWriteString(IniGetPrinterSection(ctx), key, folder, ini);
}

void DlgSaveLastFolder(DriverContext *ctx, const PageDescriptor *page, const wchar_t *path)
{
    const wchar_t *key = DlgLastFolderKey(page);
    if (!ctx || !key || !path)
        return;
    wchar_t folder[DLG_FILE_CHARS];
    if (wcsnlen(path, DLG_FILE_CHARS) >= DLG_FILE_CHARS)
        return;
    wcscpy(folder, path);
    DlgCutAtLastBackslash(folder);
    DlgWriteLastFolder(ctx, key, folder);
}

uint32_t DlgLoadLastFolder(DriverContext *ctx, const PageDescriptor *page, wchar_t *out)
{
    const wchar_t *key = DlgLastFolderKey(page);
    if (!out)
        return 0;
    out[0] = 0;
    const wchar_t *ini = ctx ? PathGetPrinterIni(ctx) : nullptr;
    if (!key || !ini)
        return 0;
    return IniReadString(IniGetPrinterSection(ctx), key, L"", out, DLG_FOLDER_CHARS, ini);
}

// The item a kind's path control is bound to (null when none).
static ItemRecord *DlgPathItem(DriverContext *ctx, const DlgFileKind *kind, const PageDescriptor *page)
{
    if (page && (page->flags & DLG_FILE_OVERLAY_SAVE) && kind != &kProfileKind)
        return ItmFindRecord(ctx, ITEM_wdmOvlPath);
    if (!kind->pathControl)
        return nullptr;
    ControlDescriptor *c = ItmFindControl(ctx, nullptr, kind->pathControl);
    return c ? ItmFindRecordByKeyword(ctx, (uint16_t)c->keywordId) : nullptr;
}

// The documents folder on Windows Vista or later, else the system directory.
static void DlgDefaultFolder(wchar_t *folder)
{
    folder[0] = 0;
    if (SysIsVistaOrLater() && SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, folder)))
        return;
    if (!GetSystemDirectoryW(folder, DLG_FOLDER_CHARS))
        folder[0] = 0;
}

static int DlgIsFile(const wchar_t *path)
{
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// The Windows directory with "\temp", or the Windows directory when that folder is missing.
void DlgDefaultSpoolFolder(wchar_t *out, size_t chars)
{
    out[0] = 0;
    if (!PathGetSystemWindowsDir(out, chars))
        return;
    size_t n = wcslen(out);
    if (n + 6 > chars)
        return;
    wcscat(out, L"\\temp");
    DWORD a = GetFileAttributesW(out);
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY))
        out[n] = 0;
}

// The folder dialog's initial folder: the value for all printers under the driver's key, else
// the queue's own value, else the default folder. Opening the dialog writes nothing.
static void DlgInitFolderDialog(DriverContext *ctx, OPENFILENAMEW *ofn)
{
    wchar_t *folder = (wchar_t *)ofn->lpstrInitialDir;
    ItmSetRaw(ctx, ITEM_wdmSpoolDirectoryAll, 0);
    memset(folder, 0, DLG_FILE_CHARS * sizeof(wchar_t));
    if (!RegReadDriverKeyValue(DLG_SPOOL_VALUE, folder, (DLG_FILE_CHARS - 1) * sizeof(wchar_t)))
        folder[0] = 0;
    folder[DLG_FILE_CHARS - 1] = 0;
    if (folder[0]) {
        ItmSetRaw(ctx, ITEM_wdmSpoolDirectoryAll, 1);
    } else {
        memset(folder, 0, DLG_FILE_CHARS * sizeof(wchar_t));
        if (!RegGetPrinterData(ctx->printer, folder, (DLG_FILE_CHARS - 1) * sizeof(wchar_t), DLG_SPOOL_VALUE))
            folder[0] = 0;
        folder[DLG_FILE_CHARS - 1] = 0;
        if (!folder[0])
            DlgDefaultSpoolFolder(folder, DLG_FILE_CHARS);
    }
    ofn->lpstrFile[0] = 0;
    ofn->lpstrDefExt = nullptr;
    ofn->lpstrCustomFilter = nullptr;
    ofn->lpstrFilter = nullptr;
    ofn->nFilterIndex = 0;
}

void DlgInitFileDialog(DriverContext *ctx, PageDescriptor *page, OPENFILENAMEW *ofn)
{
    const DlgFileKind *kind = DlgFileKindOf(page);
    if (!ctx || !kind || !ofn)
        return;
    ofn->Flags = (page->flags & DLG_FILE_SETTINGS_OPEN) ? 0x40264 : 0x64;
    wchar_t *title = (wchar_t *)ofn->lpstrTitle;
    title[0] = 0;
    if (kind->flag == DLG_FILE_FOLDER) {
        DlgInitFolderDialog(ctx, ofn);
        return;
    }
    // The initial name: the path the kind's item holds, else the pattern.
    wchar_t *file = ofn->lpstrFile;
    wcscpy(file, kind->pattern);
    int current = 0, folderOfCurrent = 0;
    if (ItemRecord *rec = DlgPathItem(ctx, kind, page)) {
        wchar_t *text = (wchar_t *)MemAllocZero(DLG_ITEM_TEXT_CHARS * sizeof(wchar_t));
        if (text && ItmGetText(ctx, rec, text) && text[0] && wcslen(text) < DLG_FILE_CHARS) {
            wcscpy(file, text);
            current = 1;
            folderOfCurrent = (page->flags & DLG_FILE_OVERLAY_SAVE) != 0;
        }
        MemFree(text);
    } else if (kind == &kProfileKind) {
        // The profile path being edited, which the colour-matching module holds.
        wchar_t path[UCF_CMM_PATH_CHARS];
        if (UcfCmmGetEditText(ctx, UCF_CMM_FIELD_PATH, 0, path, UCF_CMM_PATH_CHARS) && path[0] &&
            wcslen(path) < DLG_FILE_CHARS) {
            wcscpy(file, path);
            current = 1;
        }
    }
    // The filter: its name, a NUL, the pattern (the zero-filled buffer ends the list); a
    // colour profile lists all files as a second entry.
    wchar_t *filter = (wchar_t *)ofn->lpstrFilter;
    if (filter) {
        size_t room = DLG_FILE_CHARS - 16;
        ResLoadString(ctx, kind->filterName, filter, (uint32_t)(room / 2), 0);
        size_t at = wcsnlen(filter, room / 2) + 1;
        wcscpy(filter + at, kind->pattern);
        at += wcslen(kind->pattern) + 1;
        if (kind == &kProfileKind) {
            ResLoadString(ctx, 920, filter + at, (uint32_t)(room / 2 - at - 8), 0);
            at += wcslen(filter + at) + 1;
            wcscpy(filter + at, L"*.*");
        }
    }
    ResLoadString(ctx, kind->title, title, DLG_FILE_CHARS, 0);
    // The initial folder: the remembered one unless a current name chose it.
    wchar_t *folder = (wchar_t *)ofn->lpstrInitialDir;
    folder[0] = 0;
    if (!current) {
        if (!DlgLoadLastFolder(ctx, page, folder))
            DlgDefaultFolder(folder);
    } else if (folderOfCurrent || DlgIsFile(file)) {
        wcscpy(folder, file);
        DlgCutAtLastBackslash(folder);
    } else {
        DlgDefaultFolder(folder);
    }
}

// The folder part of what the dialog picked: several names of the multi-select dialog follow
// the folder after a blank; one name is cut at its last backslash.
static void DlgPickedFolder(const OPENFILENAMEW *ofn, const wchar_t *file, wchar_t *folder)
{
    wcscpy(folder, file);
    size_t offset = ofn->nFileOffset;
    if ((ofn->Flags & OFN_ALLOWMULTISELECT) && offset > 0 && offset < wcslen(file) && file[offset - 1] == L' ') {
        folder[offset - 1] = 0;
        return;
    }
    DlgCutAtLastBackslash(folder);
}

INT_PTR DlgRunFileDialog(DriverContext *ctx, PageDescriptor *page, OPENFILENAMEW *ofn, wchar_t *file)
{
    const DlgFileKind *kind = DlgFileKindOf(page);
    if (!ctx || !kind || !ofn || !file)
        return 0;
    BOOL ok = kind->save ? GetSaveFileNameW(ofn) : GetOpenFileNameW(ofn);
    DWORD error = CommDlgExtendedError();
    if (!ok) {
        if (error)
            DlgClearLinkedDialogGuard(ctx, 0, 0, 0, 1);
        return 0;
    }
    if (kind->flag == DLG_FILE_FOLDER)
        return ok;
    file[DLG_FILE_CHARS - 1] = 0;
    // The hook checked that the path fits the item before it accepted it.
    if (ItemRecord *rec = DlgPathItem(ctx, kind, page))
        ItmSetText(ctx, rec, file);
    if (kind->folderKey) {
        wchar_t folder[DLG_FILE_CHARS];
        DlgPickedFolder(ofn, file, folder);
        DlgWriteLastFolder(ctx, kind->folderKey, folder);
    }
    UcfPresetSetPickedPath(ctx, file);
    UcfPresetSetPickedNameOffset(ofn->nFileOffset);
    return ok;
}

INT_PTR DlgShowFileDialog(DriverContext *ctx, PageDescriptor *page, HWND parent, HMODULE resources, wchar_t *picked)
{
    if (picked)
        picked[0] = 0;
    if (!ctx || !ctx->work || !DlgFileKindOf(page))
        return -1;
    BYTE *block = (BYTE *)MemAllocZero(DLG_FILE_BLOCK_BYTES);
    if (!block)
        return -1;
    OPENFILENAMEW *ofn = (OPENFILENAMEW *)block;
    wchar_t *file = (wchar_t *)(block + sizeof(OPENFILENAMEW));
    wchar_t *folder = file + DLG_FILE_CHARS;
    wchar_t *title = folder + DLG_FILE_CHARS;
    wchar_t *filter = title + DLG_FILE_CHARS;
    ofn->lStructSize = sizeof(OPENFILENAMEW);
    ofn->hwndOwner = parent;
    ofn->hInstance = resources;
    ofn->lpTemplateName = MAKEINTRESOURCEW(page->pageId);
    ofn->lpfnHook = DlgFileDialogHook;
    ofn->lCustData = (LPARAM)ctx;
    ofn->lpstrFile = file;
    ofn->nMaxFile = DLG_FILE_CHARS;
    ofn->nFilterIndex = 1;
    ofn->lpstrDefExt = DlgGetFileFilter(page) + 2;
    ofn->lpstrInitialDir = folder;
    ofn->lpstrTitle = title;
    ofn->lpstrFilter = filter;
    // The hook finds the dialog's page as the context's current page.
    int16_t callerPage = ctx->currentPageId;
    ctx->currentPageId = (int16_t)page->pageId;
    DlgInitFileDialog(ctx, page, ofn);
    ctx->work->fileDialogAction = 0;
    INT_PTR result = DlgRunFileDialog(ctx, page, ofn, file);
    ctx->currentPageId = callerPage;
    if (picked && result)
        wcscpy(picked, file);
    MemFree(block);
    return result;
}
