// Page initialisation and the sheet page procedure.
#include "dlg.h"
#include "ctl.h"
#include "ctx.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "dlg_attr.h"
#include "rule.h"
#include "stg_apply.h"
#include <commctrl.h>
#include <prsht.h>

LRESULT DlgInitPage(DriverContext *ctx, PageDescriptor *page)
{
    if (!ctx || !ctx->pages || !ctx->pages->pages || ctx->pages->count == 0)
        return 0;
    ItemRecord *start = nullptr;
    if (ItmGetRaw(ctx, ITEM_wdmUIStart, &start) == 0 && start)
        ItmStoreRaw(ctx, start, 1);
    PageDescriptor *first = page ? page : &ctx->pages->pages[0];
    for (uint16_t c = 0; first->controls && c < first->controlCount; c++)
        if (first->controls[c].node)
            return first->controlCount;
    DlgInitAttributeFlags(ctx);
    for (uint16_t p = 0; p < ctx->pages->count; p++) {
        PageDescriptor *pg = &ctx->pages->pages[p];
        for (uint16_t c = 0; pg->controls && c < pg->controlCount; c++) {
            ControlDescriptor *ctl = &pg->controls[c];
            uint16_t keyword = (uint16_t)ctl->keywordId;
            ctl->item = keyword ? ItmFindRecordByKeyword(ctx, keyword) : nullptr;
            ctl->node = keyword && ctx->compiled ? RuleGetKeywordNode(ctx, keyword) : nullptr;
            if (ctl->controlType == 23 && ctl->relatedId) {
                ControlDescriptor *related = ItmFindControl(ctx, pg, (uint16_t)ctl->relatedId);
                if (related && related != ctl)
                    ctl->node = ctx->compiled ? RuleGetKeywordNode(ctx, (uint16_t)related->keywordId) : nullptr;
            }
            if (!ctl->aliasId)
                ctl->aliasId = ctl->controlId;
        }
    }
    ItmRaiseChangeFlags(ctx, 0);
    CtxPushUndo(ctx);
    return 1;
}

void DlgBindPageWindow(DriverContext *ctx, PageDescriptor *page, HWND window)
{
    page->window = window;
    for (uint16_t c = 0; page->controls && c < page->controlCount; c++) {
        ControlDescriptor *ctl = &page->controls[c];
        ctl->savedWndProc = nullptr;
        ctl->window = GetDlgItem(window, ctl->controlId);
    }
    for (uint16_t c = 0; page->controls && c < page->controlCount; c++)
        CtlInitControl(ctx, page, &page->controls[c]);
    for (uint16_t c = 0; page->controls && c < page->controlCount; c++)
        CtlUpdateControl(ctx, page, &page->controls[c]);
}

static PageDescriptor *DlgPageOf(DriverContext *ctx, HWND window)
{
    return ctx ? ItmFindPageByWindow(ctx, window) : nullptr;
}

static INT_PTR DlgOnNotify(DriverContext *ctx, PageDescriptor *page, HWND window, NMHDR *header)
{
    switch (header->code) {
    case PSN_APPLY:
        // Every page of the sheet gets it; the settings are committed once, and again when the
        // sheet closes (its DESTROY callback).
        if (ctx && ctx->work && !ctx->work->applied) {
            ctx->work->applied = 1;
            if (page->flags & PAGE_DOCUMENT_TAB)
                StgApplyDocumentSheet(ctx);
        }
        SetWindowLongPtrW(window, DWLP_MSGRESULT, PSNRET_NOERROR);
        return TRUE;
    case PSN_SETACTIVE:
        // Values may have changed on another page: show them again.
        for (uint16_t c = 0; page && page->controls && c < page->controlCount; c++)
            CtlUpdateControl(ctx, page, &page->controls[c]);
        SetWindowLongPtrW(window, DWLP_MSGRESULT, 0);
        return TRUE;
    case PSN_KILLACTIVE:
    case PSN_QUERYCANCEL:
        SetWindowLongPtrW(window, DWLP_MSGRESULT, FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK DlgSheetPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        PROPSHEETPAGEW *sheetPage = (PROPSHEETPAGEW *)lParam;
        DriverContext *ctx = sheetPage ? (DriverContext *)sheetPage->lParam : nullptr;
        SetWindowLongPtrW(window, DWLP_USER, (LONG_PTR)ctx);
        if (!ctx)
            return TRUE;
        PageDescriptor *page = ItmFindPage(ctx, (uint16_t)(ULONG_PTR)sheetPage->pszTemplate);
        if (!page)
            return TRUE;
        DlgInitPage(ctx, page);
        DlgBindPageWindow(ctx, page, window);
        return TRUE;
    }
    DriverContext *ctx = (DriverContext *)GetWindowLongPtrW(window, DWLP_USER);
    PageDescriptor *page = DlgPageOf(ctx, window);
    if (!page)
        return FALSE;
    // The feature modules see every message of a page first.
    if (HookWindowMessage(ctx, page, nullptr, message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_COMMAND: {
        ControlDescriptor *ctl = ItmFindControl(ctx, page, LOWORD(wParam));
        return ctl && CtlOnCommand(ctx, page, ctl, wParam, lParam) ? TRUE : FALSE;
    }
    case WM_NOTIFY:
        return DlgOnNotify(ctx, page, window, (NMHDR *)lParam);
    case WM_DESTROY:
        page->window = nullptr;
        for (uint16_t c = 0; page->controls && c < page->controlCount; c++)
            page->controls[c].window = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}
