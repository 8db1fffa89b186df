// The dialog launcher: every dialog beyond the sheets' own tabs runs inside a settings snapshot
// that OK keeps and Cancel rolls back, shown as a file dialog, as a nested or own property sheet
// of a group of pages, or as a modal dialog.
#include "dlg_launch.h"
#include "dlg.h"
#include "dlg_preset.h"
#include "dlg_refresh.h"
#include "ctx.h"
#include "hook.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "mem.h"
#include "res.h"
#include "rule.h"
#include "sys.h"
#include <commctrl.h>
#include <prsht.h>
#include <wchar.h>

#ifndef PSH_NOCONTEXTHELP
#define PSH_NOCONTEXTHELP 0x02000000
#endif

#define DLG_EVENT_DIALOG_CANCELLED 34
#define DLG_EVENT_DIALOG_ACCEPTED 35
#define DLG_STRING_OWN_SHEET_CAPTION 5001
#define DLG_CAPTION_CHARS 260

// Events 34 and 35 tell the modules which page's dialog ended.
struct DlgDialogResultEvent {
    void *page; // PageDescriptor
};

// The pages of a nested or own sheet: every page sharing a bit with the group, in table order;
// an own-sheet page whose keyword the rules disable stays out. Their windows are remembered so
// that pages also shown by the calling sheet get theirs back when this sheet ends.
struct DlgSheetPages {
    PROPSHEETPAGEW *records;
    PageDescriptor **pages;
    HWND *callerWindows;
    UINT count;
    UINT start;
};

static int DlgCollectSheetPages(DriverContext *ctx, uint32_t group, uint16_t pageId, HMODULE resources,
                                DlgSheetPages *out)
{
    uint16_t total = ctx->pages->count;
    out->records = (PROPSHEETPAGEW *)MemAllocZero(sizeof(PROPSHEETPAGEW) * (total ? total : 1));
    out->pages = (PageDescriptor **)MemAllocZero(sizeof(PageDescriptor *) * (total ? total : 1));
    out->callerWindows = (HWND *)MemAllocZero(sizeof(HWND) * (total ? total : 1));
    if (!out->records || !out->pages || !out->callerWindows)
        return 0;
    for (uint16_t i = 0; ctx->pages->pages && i < total; i++) {
        PageDescriptor *page = &ctx->pages->pages[i];
        if (!(page->flags & group))
            continue;
        if ((page->flags & PAGE_OWN_SHEET) && page->gateKeywordId &&
            RuleIsKeywordDisabled(ctx, (uint16_t)page->gateKeywordId))
            continue;
        if (page->pageId == pageId)
            out->start = out->count;
        PROPSHEETPAGEW *record = &out->records[out->count];
        record->dwSize = sizeof(PROPSHEETPAGEW);
        record->dwFlags = PSP_HASHELP;
        record->hInstance = resources;
        record->pszTemplate = MAKEINTRESOURCEW(page->pageId);
        record->pfnDlgProc = DlgSheetPageProc;
        record->lParam = (LPARAM)ctx;
        out->pages[out->count] = page;
        out->callerWindows[out->count] = page->window;
        page->window = nullptr;
        out->count++;
    }
    return 1;
}

static void DlgFreeSheetPages(DlgSheetPages *sheet)
{
    MemFree(sheet->records);
    MemFree(sheet->pages);
    MemFree(sheet->callerWindows);
}

static INT_PTR DlgRunSheet(DriverContext *ctx, uint32_t mode, PageDescriptor *page, HWND parent, HMODULE resources)
{
    uint32_t group = (page->flags & PAGE_OWN_SHEET) ? PAGE_OWN_SHEET : mode;
    DlgSheetPages sheet = {};
    INT_PTR result = -1;
    if (DlgCollectSheetPages(ctx, group, page->pageId, resources, &sheet) && sheet.count) {
        wchar_t caption[DLG_CAPTION_CHARS] = {};
        if (group == PAGE_OWN_SHEET)
            ResLoadString(ctx, DLG_STRING_OWN_SHEET_CAPTION, caption, DLG_CAPTION_CHARS, 0);
        else if (const wchar_t *name = SysGetPrinterName(ctx))
            wcsncpy(caption, name, DLG_CAPTION_CHARS - 1);
        PROPSHEETHEADERW header = {};
        header.dwSize = sizeof header;
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;
        if (SysIsVistaOrLater())
            header.dwFlags |= PSH_NOCONTEXTHELP;
        header.hwndParent = parent;
        header.hInstance = resources;
        header.pszCaption = caption;
        header.nPages = sheet.count;
        header.nStartPage = sheet.start;
        header.ppsp = sheet.records;
        int callerPending = DlgPresetStepPending(ctx);
        result = PropertySheetW(&header);
        DlgEndSheetPresetStep(ctx, callerPending);
        // The pages' own windows are gone with the sheet; a calling sheet's still stand.
        for (UINT i = 0; i < sheet.count; i++)
            if (!sheet.pages[i]->window && sheet.callerWindows[i] && IsWindow(sheet.callerWindows[i]))
                sheet.pages[i]->window = sheet.callerWindows[i];
    }
    DlgFreeSheetPages(&sheet);
    return result;
}

static INT_PTR DlgRunModal(DriverContext *ctx, PageDescriptor *page, HWND parent, HMODULE resources)
{
    ctx->currentPageId = (int16_t)page->pageId;
    page->modalOpen = 1;
    INT_PTR result = DialogBoxParamW(resources, MAKEINTRESOURCEW(page->pageId), parent, DlgPageProc, (LPARAM)ctx);
    page->modalOpen = 0;
    // A dialog opened before any sheet page does not own the sheet that comes later.
    if (ctx->work->sheetOwnerPageId == page->pageId)
        ctx->work->sheetOwnerPageId = 0;
    return result;
}

INT_PTR DlgOpenDialog(DriverContext *ctx, uint32_t mode, uint16_t pageId, HWND parent)
{
    if (!ctx || !ctx->work || !ctx->pages)
        return -1;
    HMODULE resources = ResLoadLanguageDll(ctx);
    if (!resources)
        return -1;
    WorkArea *w = ctx->work;
    // A page already open as a modal dialog is not opened over itself: the user stays in the
    // window that is open, and the copy below, whose modal loop the second copy would take over,
    // is never left stuck.
    const PageDescriptor *open = ItmFindPage(ctx, pageId);
    if (open && open->modalOpen)
        return 0;
    int16_t callerPageId = ctx->currentPageId;
    ctx->currentPageId = (int16_t)pageId;
    CtxPushUndo(ctx);
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    if (!page) {
        CtxPopUndo(ctx, 1);
        ctx->currentPageId = callerPageId;
        return 0;
    }
    // Only a dialog that ends by accepting keeps what it changed: one that could not be shown
    // rolls back.
    w->dialogAccepted = 0;
    INT_PTR result;
    if (page->flags & PAGE_FILE_DIALOG_MASK)
        result = DlgRunFileDialogPage(ctx, page, parent, resources);
    else if ((mode & DLG_MODE_SHEET_MASK) || (page->flags & PAGE_OWN_SHEET))
        result = DlgRunSheet(ctx, mode, page, parent, resources);
    else
        result = DlgRunModal(ctx, page, parent, resources);

    PageDescriptor *ended = ItmFindPage(ctx, (uint16_t)ctx->currentPageId);
    ctx->currentPageId = callerPageId;
    DlgDialogResultEvent event = {ended};
    if (w->dialogAccepted) {
        CtxPopUndo(ctx, 0);
        HookBroadcastEvent(ctx, DLG_EVENT_DIALOG_ACCEPTED, &event);
        if (parent) {
            PageDescriptor *caller = ItmFindPage(ctx, (uint16_t)callerPageId);
            if (caller && caller->window && ItmIsSettingsPage(pageId))
                SendMessageW(GetParent(caller->window), PSM_CHANGED, (WPARAM)caller->window, 0);
            DlgRefreshPage(ctx, caller, 1);
        }
    } else {
        CtxPopUndo(ctx, 1);
        HookBroadcastEvent(ctx, DLG_EVENT_DIALOG_CANCELLED, &event);
    }
    return result;
}

int DlgFileExists(const wchar_t *path)
{
    if (!path || !path[0])
        return 0;
    // Opened by its wide name: a path the code page cannot carry is found too.
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(file);
    return 1;
}
