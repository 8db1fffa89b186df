// Page initialisation: the one-time binding of every control of a context to its item and
// compiled node, the work area's cursors and brushes, the preset texts, the watermark and the
// quality set the settings select; and the texts two pages set when they are created.
#include "dlg.h"
#include "ctl.h"
#include "ctx.h"
#include "dlg_attr.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "path.h"
#include "pst.h"
#include "pst_freesize.h"
#include "res.h"
#include "rule.h"
#include "stg_apply.h"
#include "sys.h"
#include "ucf_chapter.h"
#include <string.h>

#define DLG_CURSOR_HOVER 8000
#define DLG_CURSOR_PRESSED 8001
#define DLG_PRESET_FIRST 119
#define DLG_QUALITY_FIRST 32
#define DLG_TYPE_SPIN 23
#define DLG_TYPE_LABEL 1
#define DLG_TYPE_BUTTON 21

// The stored preset name or comment of preset n, as 8-bit text in its item's place.
static void DlgReadPresetText(DriverContext *ctx, int n, int kind, uint16_t item)
{
    ItemRecord *rec = ItmFindRecord(ctx, item);
    char *place = (char *)ItmGetValuePtr(ctx, rec);
    if (!place)
        return;
    wchar_t key[PST_KEY_CHARS + 16];
    wchar_t *text = ctx->work->scratch;
    text[0] = 0;
    IniReadString(IniGetPrinterSection(ctx), PstPresetKeyName(key, n, kind), L"", text, CTX_TEXT_CHARS,
                  PathGetPrinterIni(ctx));
    ResWideToAnsi(place, text, (int)ITM_SIZE(rec->storage));
}

static void DlgBindControls(DriverContext *ctx)
{
    for (uint16_t p = 0; p < ctx->pages->count; p++) {
        PageDescriptor *pg = &ctx->pages->pages[p];
        for (uint16_t c = 0; pg->controls && c < pg->controlCount; c++) {
            ControlDescriptor *ctl = &pg->controls[c];
            uint16_t keyword = (uint16_t)ctl->keywordId;
            ctl->item = keyword ? ItmFindRecordByKeyword(ctx, keyword) : nullptr;
            ctl->node = keyword && ctx->compiled ? RuleGetKeywordNode(ctx, keyword) : nullptr;
            // A spin slider steps its edit, and follows the edit's rules.
            if (ctl->controlType == DLG_TYPE_SPIN && ctl->relatedId) {
                ControlDescriptor *related = ItmFindControl(ctx, pg, (uint16_t)ctl->relatedId);
                if (related && related != ctl && ctx->compiled)
                    ctl->node = RuleGetKeywordNode(ctx, (uint16_t)related->keywordId);
            }
            if (!ctl->aliasId)
                ctl->aliasId = ctl->controlId;
        }
    }
}

static void DlgInitWorkArea(DriverContext *ctx)
{
    WorkArea *w = ctx->work;
    HMODULE language = ctx->languageDll ? ctx->languageDll : ResLoadLanguageDll(ctx);
    w->hoverCursor = language ? LoadCursorW(language, MAKEINTRESOURCEW(DLG_CURSOR_HOVER)) : nullptr;
    w->pressedCursor = language ? LoadCursorW(language, MAKEINTRESOURCEW(DLG_CURSOR_PRESSED)) : nullptr;
    w->savedCursor = nullptr;
    w->pictureBackColour = GetSysColor(COLOR_BTNFACE);
    // A context without a compiled model passes here on every page creation.
    if (!w->greyBrush)
        w->greyBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (!w->whiteBrush)
        w->whiteBrush = CreateSolidBrush(RGB(255, 255, 255));
}

// The watermark the settings select is loaded from its stamp; one that no longer exists is
// switched off.
static void DlgInitWatermark(DriverContext *ctx)
{
    uint32_t id = (uint32_t)ItmGetRaw(ctx, ITEM_ndmWmID);
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectWaterMark) && id < (uint32_t)PstGetStampCount(ctx)) {
        uint32_t kind = (uint32_t)ItmGetRaw(ctx, ITEM_ndmWmKind);
        if (kind >= 1 && kind <= 3) {
            PstLoadStampAt(ctx, (int)id);
            ItmSetRaw(ctx, ITEM_ndmWmID, id);
        }
        return;
    }
    ItmSetRaw(ctx, ITEM_ndmFuncSelectWaterMark, 0);
    ItmSetRaw(ctx, ITEM_ndmWmID, 0);
}

// A context with a compiled model is set up once, by the first page created: its binding gives
// controls their nodes. A later page, a dialog whose controls have no node among them, finds it
// set up; setting it up again would forget the sheet's pending changes (change marks, reloaded
// watermark and quality set) and push a second snapshot that the dialog's end does not take.
// The flag is raised right after the binding, not read from the nodes later: modules rebind
// controls, nodes included, before the first page opens.
static int DlgAnyControlBound(const DriverContext *ctx)
{
    for (uint16_t p = 0; p < ctx->pages->count; p++) {
        const PageDescriptor *pg = &ctx->pages->pages[p];
        for (uint16_t c = 0; pg->controls && c < pg->controlCount; c++)
            if (pg->controls[c].node)
                return 1;
    }
    return 0;
}

LRESULT DlgInitPage(DriverContext *ctx, PageDescriptor *page)
{
    if (!ctx || !ctx->work || !ctx->pages || !ctx->pages->pages || ctx->pages->count == 0)
        return 0;
    ItemRecord *start = nullptr;
    if (ItmGetValue(ctx, ITEM_wdmUIStart, &start) == 0 && start) {
        ItmStoreRaw(ctx, start, 1);
        start->marks &= ~ITM_MARK_A_MASK;
    }
    if (!ctx->work->chapterRows && UcfChapterTable(ctx, nullptr))
        StgQueryHookEvent12(ctx);
    PageDescriptor *first = page ? page : &ctx->pages->pages[0];
    // Without a compiled model no control gets a node: such a context is set up at every page.
    if (ctx->work->controlsSetUp)
        return first->controlCount;

    DlgInitAttributeFlags(ctx);
    DlgBindControls(ctx);
    ctx->work->controlsSetUp = DlgAnyControlBound(ctx);
    ItmRaiseChangeFlags(ctx, 0);
    PstReloadFreeSizes(ctx);
    DlgInitWorkArea(ctx);
    uint16_t preset = (uint16_t)((uint16_t)ItmGetValue(ctx, ITEM_ndmPresetNo) - DLG_PRESET_FIRST);
    if (preset < PST_PRESET_MAX) {
        DlgReadPresetText(ctx, preset, 1, ITEM_wdmPresetName);
        DlgReadPresetText(ctx, preset, 2, ITEM_wdmPresetComment);
    }
    DlgInitWatermark(ctx);
    if (ItmGetRaw(ctx, ITEM_ndmUseUserMacro) == 1)
        PstLoadQualitySetAt(ctx, (int)ItmGetRaw(ctx, ITEM_ndmUserPrintMacro) - DLG_QUALITY_FIRST);
    ctx->work->settingsChanged = 0;
    for (uint16_t i = 0; ctx->items && i < ctx->items->count; i++)
        ctx->items->records[i].marks &= ~ITM_MARK_A_MASK;
    CtxPushUndo(ctx);
    return 1;
}

// ---- texts set when a page is created ---------------------------------------------------------

#define DLG_PAGE_EDIT 1003
#define DLG_PAGE_OPTION_CONFIG 1011

static void DlgSetItemText(DriverContext *ctx, HWND window, int controlId, uint32_t stringId)
{
    wchar_t text[CTX_TEXT_CHARS];
    text[0] = 0;
    ResLoadString(ctx, stringId, text, CTX_TEXT_CHARS, 0);
    SetDlgItemTextW(window, controlId, text);
}

LRESULT DlgSetPageInitTexts(DriverContext *ctx, void *pageArg, void *control, UINT message, WPARAM, LPARAM)
{
    PageDescriptor *page = (PageDescriptor *)pageArg;
    if (!ctx || !page || control || message != WM_INITDIALOG || !page->window)
        return 0;
    if (page->pageId == DLG_PAGE_EDIT) {
        // Only where 2407 is the chapter tray and 2088 its text: a page whose 2407 and 2088 are
        // the overlay button and the watermark check box keeps the check box's caption.
        ControlDescriptor *tray = ItmFindControl(ctx, page, 2407);
        ControlDescriptor *text = ItmFindControl(ctx, page, 2088);
        if (tray && tray->controlType != DLG_TYPE_BUTTON && text && text->controlType == DLG_TYPE_LABEL &&
            !RuleGetControlDisabled(ctx, tray->node, tray->controlId))
            DlgSetItemText(ctx, page->window, 2088, 563);
        if (SysFeatureEnabled(6))
            DlgSetItemText(ctx, page->window, 2082, 13500);
    } else if (page->pageId == DLG_PAGE_OPTION_CONFIG) {
        int feed = ItmGetRaw(ctx, ITEM_ndmMachineTypeFeed) != 0;
        DlgSetItemText(ctx, page->window, 2173, feed ? 13724 : 13725);
        DlgSetItemText(ctx, page->window, 2175, feed ? 13725 : 13724);
    }
    return 0;
}
