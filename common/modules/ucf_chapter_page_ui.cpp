// The chapters module's page logic: the chapter dialog's and the covers tab's row lists (filled
// with one entry per table row and drawn from the table), the chapters switch, and the tray
// combos of the chapter and cover dialogs with the device's default trays marked.
#include "ucf_chapter.h"
#include "ucf_dialog.h"
#include "ucf_events.h"
#include "ucf_modules_ui.h"
#include "cap.h"
#include "ctx_types.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_events.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "res.h"
#include "rule.h"
#include "ui_message.h"

// Answers control messages for the chapter dialog, the covers tab and four cover and mark dialogs.
// UcfChapterOnControlMessage picks one of two handlers by page id; on the dialogs each handler
// tries the tray captions first, then looks at the control's id. Combos and lists are filled on
// WM_INITDIALOG. The list boxes hold just row numbers, and the drawing reads the chapter table
// again each time, so a changed table needs a repaint rather than a refill. Trays are compared as
// raw item values, while the combo entries carry option values.
#define UCF_CHAPTER_ROWS_TAB 2813
#define UCF_CHAPTER_ROWS_DIALOG 2800
#define UCF_CHAPTER_SWITCH 2726
#define UCF_CHAPTER_TRAY_COMBO 2771
#define UCF_MSG_CHAPTER_MAIN_TRAY 10074
// Compared with the raw value of ITEM_dmDefaultSource, not with an option value or a tray index.
#define UCF_TRAY_AUTO 7
// The caption's tray index for no tray.
#define UCF_CAPTION_NO_TRAY 29

// ---- tray captions --------------------------------------------------------------------------------

// The captions of the chapter and cover dialogs that show the tray of their own item's value:
// paper, feed direction and media (mode 0), without the media (1), or the text alone (2).
struct UcfTrayCaption {
    uint16_t controlId;
    int mode;
};
static const UcfTrayCaption kChapterCaptions[] = {{2772, 0}, {2462, 0}, {2782, 1}, {2463, 2}};
static const UcfTrayCaption kCoverCaptions[] = {{2458, 0}, {2462, 0}, {2518, 0}, {2754, 0}, {2847, 0},
                                                {2459, 1}, {2519, 1}, {2760, 1}, {2848, 1}, {2463, 2}};

// The caption's answer, or -1 when the control is none of the table's.
static LRESULT UcfPaintTrayCaption(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                                   const UcfTrayCaption *table, size_t count)
{
    // Both callers take any answer of 0 or more as final, so a control listed in the table never
    // reaches the rest of their handling; -1 alone lets them go on.
    for (size_t i = 0; i < count; i++) {
        if (table[i].controlId != control->controlId)
            continue;
        // The control's value is an option value and has to be turned into a tray index first. A
        // control without an item uses index 0.
        uint32_t index = control->item ? UcfChapterTrayIndexOf((uint16_t)ItmGetControlValue(ctx, control)) : 0;
        // An index beyond the tray items names no tray: the caption shows no tray part.
        if (index >= UCF_CHAPTER_TRAY_ITEMS)
            index = UCF_CAPTION_NO_TRAY;
        return UcfDlgPaintCaption(ctx, page, control, message, (uint16_t)index, table[i].mode);
    }
    return -1;
}

// ---- tray combos ----------------------------------------------------------------------------------

// The mark of one option of a tray combo (0 for none).


struct UcfCoverTray {
    uint16_t controlId;
    // Item whose raw value is the device's default tray for this control.
    uint16_t defaultItem;
    // Bit that must be set in DmGetBidiFuncBits before the default is marked at all.
    uint32_t functionBit;
    // String id of the text appended to the default tray's name.
    uint16_t mark;
};
static const UcfCoverTray kCoverTrays[] = {
    {2440, ITEM_ndmCoverDefTray, 1, 916},
    {2752, ITEM_ndmCoverDefTray, 1, 916},
    {2443, ITEM_ndmMPDefTray, 2, 911},
    {2846, ITEM_ndmReverseCoverDefTray, 64, 919},
};

// The data pointer is the kCoverTrays row that UcfChapterCoverControl matched to the control. Both
// sides of the comparison are raw values, so the option's own value is not needed.
static uint16_t UcfCoverTrayMark(DriverContext *ctx, uint16_t, ItmRaw stored, const void *data)
{
    const UcfCoverTray *t = (const UcfCoverTray *)data;
    if (!(DmGetBidiFuncBits(ctx) & t->functionBit))
        return 0;
    return stored == ItmGetRaw(ctx, t->defaultItem) ? t->mark : 0;
}

// Tries three slots in order and the first match decides the mark. A slot matches when the tray is
// its default and its function bit is set, or when the tray's bit is in the slot's set item; the
// second way does not ask for the function bit. A tray that is in sets 1 and 3 gets mark 912, not
// 914.
static uint16_t UcfChapterTrayMark(DriverContext *ctx, uint16_t value, ItmRaw stored, const void *)
{
    static const uint16_t kDefaults[3] = {ITEM_ndmChapterDefTray1, ITEM_ndmChapterDefTray2, ITEM_ndmChapterDefTray3};
    static const uint16_t kSets[3] = {ITEM_ndmTrayChapterSep1, ITEM_ndmTrayChapterSep2, ITEM_ndmTrayChapterSep3};
    static const uint32_t kBits[3] = {4, 8, 16};
    static const uint16_t kMarks[3] = {912, 913, 914};
    int32_t trays = (int32_t)ItmGetValue(ctx, ITEM_wdmChapterTrayMax);
    uint32_t functions = DmGetBidiFuncBits(ctx);
    uint32_t bit = UcfChapterTrayBit(UcfChapterTrayIndexOf(value));
    for (int i = 0; i < 3; i++) {
        ItmRaw def = trays > i ? ItmGetRaw(ctx, kDefaults[i]) : 0;
        // With the reserved switch set, every matching slot gives the same string, 921, instead of
        // its own.
        if ((stored == def && (functions & kBits[i])) || ((uint32_t)ItmGetRaw(ctx, kSets[i]) & bit))
            return CapIsReservedSwitchSet() ? 921 : kMarks[i];
    }
    return 0;
}

// Lists every option of the control's item that the rules allow, marked where the device says,
// and selects the item's current value.
int UcfChapterFillTrayCombo(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control, UcfTrayMarkFn mark,
                            const void *data)
{
    // Answers 1 even when there is nothing to fill, so the caller reports the message as handled
    // either way.
    if (!control || !control->window)
        return 1;
    // Emptied before the record and node are looked up: if either lookup fails, the combo stays
    // empty rather than keeping old entries.
    SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
    ItemRecord *rec = ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId);
    // The node attached to the control takes precedence; the keyword lookup is the fallback.
    const ItemNode *node = control->node ? control->node : RuleGetKeywordNode(ctx, (uint32_t)control->keywordId);
    if (!rec || !node || ((node->type & 0xFF) != 1 && (node->type & 0xFF) != 2))
        return 1;
    // Shared work buffer: it holds the option's name from ResLoadString until CB_ADDSTRING, so a
    // mark function, called in between, must not write to it.
    wchar_t *text = ctx->work->scratch;
    ItmRaw current = ItmLoadRaw(ctx, rec);
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = RuleGetNodeOptions(node, o)) {
        uint16_t value = (uint16_t)RuleGetNodeValue(node, o, NULL);
        // A disabled option is left out even if it is the current value; the combo then ends up
        // with no selection.
        if (RuleIsDisabled(node, value, ctx))
            continue;
        ResLoadString(ctx, value, text, CTX_TEXT_CHARS, 1);
        // Converted so that it can be compared with the current value and the device defaults,
        // which are raw.
        ItmRaw stored = ItmValueToRaw(ctx, rec, value);
        uint16_t markId = mark ? mark(ctx, value, stored, data) : 0;
        if (markId) {
            size_t n = wcslen(text);
            // Leaves room for three spaces, at least one character of the mark and the terminator.
            // A longer name is still listed, but without its mark.
            if (n + 4 < CTX_TEXT_CHARS) {
                wcscat(text, L"   ");
                ResLoadString(ctx, markId, text + n + 3, (uint32_t)(CTX_TEXT_CHARS - n - 3), 1);
            }
        }
        // The returned position is used instead of a counter, because disabled options are skipped
        // and a sorting combo may insert anywhere. A negative answer is an error, and the option
        // gets no data.
        LRESULT at = SendMessageW(control->window, CB_ADDSTRING, 0, (LPARAM)text);
        if (at >= 0) {
            // The option value is stored with the entry, so the choice can be read back without
            // relying on its text or position.
            SendMessageW(control->window, CB_SETITEMDATA, (WPARAM)at, (LPARAM)value);
            if (stored == current)
                SendMessageW(control->window, CB_SETCURSEL, (WPARAM)at, 0);
        }
    }
    return 1;
}

// ---- the row lists ----------------------------------------------------------------------------

static void UcfChapterFillRowList(DriverContext *ctx, ControlDescriptor *control)
{
    if (!control->window)
        return;
    SendMessageW(control->window, LB_RESETCONTENT, 0, 0);
    // Sent before wdmChapterMax is read, so the list is sized by the value that stands after the
    // event.
    ItmSendHookEvent11(ctx);
    // Sizes the list by the rows allowed, not the rows in use; unused rows appear with just their
    // number. Zero or less leaves the list empty.
    int32_t max = (int32_t)ItmGetRaw(ctx, ITEM_wdmChapterMax);
    // One entry per table row, named by the row's number as its first column shows it (what a
    // screen reader reads and the keyboard finds); the drawing takes the row's texts from the
    // table.
    for (int32_t i = 0; i < max && i < UCF_CHAPTER_MAX_ROWS; i++) {
        wchar_t number[16];
        swprintf(number, 16, L"%d", (int)(i + 1));
        SendMessageW(control->window, LB_ADDSTRING, 0, (LPARAM)number);
    }
    // Setting the selection by message sends no LBN_SELCHANGE, so the page refresh in
    // UcfChapterPageControl does not run from here.
    SendMessageW(control->window, LB_SETCURSEL, 0, 0);
    InvalidateRect(control->window, NULL, TRUE);
}

// The caption string of a row's tray: its raw value through the tray combo's item.
static uint16_t UcfChapterTrayCaption(DriverContext *ctx, const ChapterRow *row)
{
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmChapterTray);
    // The 16-bit cast stops sign extension: a tray of -1 becomes 65535, the same form
    // UcfChapterCheckTrays stores. Without a record the answer is 0, and the tray column stays
    // blank.
    return rec ? (uint16_t)ItmRawToValue(ctx, rec, (ItmRaw)(uint32_t)(uint16_t)row->tray) : 0;
}

int UcfChapterDrawRows(DriverContext *ctx, PageDescriptor *page, const DRAWITEMSTRUCT *item)
{
    // An itemID of -1 means an empty list. That case and a pure focus change draw no row, just the
    // focus rectangle, which is XORed: drawing it a second time in the same place removes it.
    if (!item || item->itemID == (UINT)-1 || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        if (item && ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS)))
            DrawFocusRect(item->hDC, &item->rcItem);
        return 0;
    }
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    // Away from the chapter dialog the rows are gray on the button colour, and a selection is not
    // shown.
    int dialog = page && page->pageId == UCF_PAGE_CHAPTER_DIALOG;
    int selected = dialog && (item->itemState & ODS_SELECTED);
    COLORREF fill = GetSysColor(!dialog ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF ink = GetSysColor(!dialog ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    HBRUSH brush = CreateSolidBrush(fill);
    if (brush) {
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    // The old colours are put back before returning, since the device context belongs to the list
    // box.
    COLORREF oldInk = SetTextColor(dc, ink);
    COLORREF oldBack = SetBkColor(dc, fill);
    int w = r.right + r.left;
    // Column starts scaled from a layout 320 units wide. A row from 0 to 640 gets 0, 48, 100, 284
    // and 492.
    int columns[5] = {r.left, w * 24 / 320, w * 50 / 320, w * 142 / 320, w * 246 / 320};
    const ChapterRow *row = UcfChapterGetRow(ctx, (int32_t)item->itemID);
    ChapterRow empty = {};
    if (!row) {
        // Rows beyond the ones in use draw as empty rows.
        int32_t rows = 0;
        ChapterRow *table = UcfChapterTable(ctx, &rows);
        // With no table, or an index past its end, the zeroed row stands in; its page 0 leaves
        // just the number.
        row = table && (int32_t)item->itemID < rows ? &table[item->itemID] : &empty;
    }
    // Zeroed, so the 63-character copy of a range below always ends in a terminator.
    wchar_t texts[5][64] = {};
    swprintf(texts[0], 64, L"%u", item->itemID + 1);
    if (row->page) {
        // A range row keeps only its first page in the page field: for 3-7 that is 3, so the range
        // text is shown instead.
        if (row->kind == 3 && row->range[0])
            wcsncpy(texts[1], row->range, 63);
        else
            swprintf(texts[1], 64, L"%d", row->page);
        static const uint16_t kKinds[4] = {906, 907, 908, 13535};
        static const uint16_t kPrints[3] = {915, 909, 910};
        if (row->kind < 4)
            ResLoadString(ctx, kKinds[row->kind], texts[2], 64, 1);
        // UcfChapterMergeRows stores tray and print for these two kinds alone, so the other kinds
        // leave both columns blank.
        if (row->kind == 0 || row->kind == 3) {
            uint16_t tray = UcfChapterTrayCaption(ctx, row);
            if (tray)
                ResLoadString(ctx, tray, texts[3], 64, 1);
            if (row->print < 3)
                ResLoadString(ctx, kPrints[row->print], texts[4], 64, 1);
        }
    }
    // Left to right matters: each cell is filled opaquely up to the row's right edge, so it wipes
    // whatever the previous column's text spilled over. Drawn the other way, each cell would erase
    // those to its right.
    for (int c = 0; c < 5; c++) {
        if (c > 0) {
            MoveToEx(dc, columns[c] - 1, r.top, NULL);
            LineTo(dc, columns[c] - 1, r.bottom);
        }
        RECT cell = {columns[c], r.top, r.right, r.bottom};
        SIZE extent = {};
        GetTextExtentPoint32W(dc, texts[c], (int)wcslen(texts[c]), &extent);
        // Centres the text vertically: a 20-pixel row with 16-pixel text starts 2 pixels down.
        int y = r.top + ((r.bottom - r.top) - extent.cy) / 2;
        ExtTextOutW(dc, columns[c] + 2, y, ETO_CLIPPED | ETO_OPAQUE, &cell, texts[c], (UINT)wcslen(texts[c]), NULL);
    }
    // Drawn after the cells, whose opaque background would otherwise cover the line.
    MoveToEx(dc, r.left, r.bottom - 1, NULL);
    LineTo(dc, r.right, r.bottom - 1);
    SetTextColor(dc, oldInk);
    SetBkColor(dc, oldBack);
    if ((item->itemAction & ODA_FOCUS) || (item->itemState & ODS_FOCUS))
        DrawFocusRect(dc, &r);
    return 0;
}

// The chapters switch turned on while a row uses the main input tray: said once.
static void UcfChapterCheckMainTray(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    // The button checked while the item still reads 0 is what marks a change from off to on, so
    // this has to run before the item takes the new value.
    if (!control->window || SendMessageW(control->window, BM_GETCHECK, 0, 0) != BST_CHECKED ||
        ItmGetRaw(ctx, ITEM_ndmFuncSelectChapter) != 0)
        return;
    ItmRaw main = ItmGetRaw(ctx, ITEM_dmDefaultSource);
    if (main == UCF_TRAY_AUTO)
        return;
    for (int32_t i = 0;; i++) {
        const ChapterRow *row = UcfChapterGetRow(ctx, i);
        if (!row || row->page == 0)
            return;
        // Same 16-bit form as in UcfChapterTrayCaption, so a negative tray compares without sign
        // extension.
        if ((ItmRaw)(uint32_t)(uint16_t)row->tray == main) {
            UiWarn(ctx, page ? page->window : NULL, UCF_MSG_CHAPTER_MAIN_TRAY);
            return;
        }
    }
}

static LRESULT UcfChapterPageControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                     UINT message, WPARAM wParam, LPARAM lParam)
{
    // A WM_COMMAND meant for another control is ignored; other messages are taken as belonging to
    // the control passed in.
    if (!control || (message == WM_COMMAND && LOWORD(wParam) != control->controlId))
        return 0;
    // The covers tab shares this handler but skips the captions, so its controls go straight to
    // the switch.
    if (page->pageId == UCF_PAGE_CHAPTER_DIALOG) {
        LRESULT caption = UcfPaintTrayCaption(ctx, page, control, message, kChapterCaptions,
                                              sizeof kChapterCaptions / sizeof kChapterCaptions[0]);
        if (caption >= 0)
            return caption;
    }
    switch (control->controlId) {
    case 2776:
        // The page-number text starts empty each time the dialog opens.
        if (message == WM_INITDIALOG && page->pageId == UCF_PAGE_CHAPTER_DIALOG)
            ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmChapterPage), L"");
        return 0;
    case UCF_CHAPTER_ROWS_DIALOG:
    case UCF_CHAPTER_ROWS_TAB:
        if (message == WM_DRAWITEM) {
            // lParam points to a DRAWITEMSTRUCT for this message only. The drawing function always
            // returns 0, so the handled answer of 1 is given here.
            UcfChapterDrawRows(ctx, page, (const DRAWITEMSTRUCT *)lParam);
            return 1;
        }
        if (message == WM_INITDIALOG) {
            UcfChapterFillRowList(ctx, control);
            return 1;
        }
        // A new selection: the page follows the selected row.
        if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE)
            UcfDlgRefreshPage(ctx, page, 1);
        return 0;
    case UCF_CHAPTER_SWITCH:
        if (message == WM_COMMAND)
            UcfChapterCheckMainTray(ctx, page, control);
        return 0;
    case UCF_CHAPTER_TRAY_COMBO:
        if (message != WM_INITDIALOG)
            return 0;
        return UcfChapterFillTrayCombo(ctx, page, control, UcfChapterTrayMark, NULL);
    default:
        return 0;
    }
}

static LRESULT UcfChapterCoverControl(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control,
                                      UINT message, WPARAM wParam, LPARAM)
{
    if (!control || (message == WM_COMMAND && LOWORD(wParam) != control->controlId))
        return 0;
    LRESULT caption = UcfPaintTrayCaption(ctx, page, control, message, kCoverCaptions,
                                          sizeof kCoverCaptions / sizeof kCoverCaptions[0]);
    if (caption >= 0)
        return caption;
    if (message != WM_INITDIALOG)
        return 0;
    // The matched row goes along as data, giving UcfCoverTrayMark its default item, bit and mark.
    // A control not in the table is left unhandled.
    for (const UcfCoverTray &t : kCoverTrays)
        if (t.controlId == control->controlId)
            return UcfChapterFillTrayCombo(ctx, page, control, UcfCoverTrayMark, &t);
    return 0;
}

// Entry point for the module's control messages, where 0 means not handled. The check on ctx->work
// is needed because the combo filling writes into its scratch buffer; a null control is caught by
// the two handlers.
LRESULT UcfChapterOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM wParam,
                                   LPARAM lParam, void *)
{
    PageDescriptor *p = (PageDescriptor *)page;
    if (!ctx || !ctx->work || !p)
        return 0;
    switch (p->pageId) {
    case UCF_PAGE_COVER_DIALOG:
    case UCF_PAGE_MARK_DIALOG:
    case UCF_PAGE_BACK_COVER_DIALOG:
    case UCF_PAGE_REVERSE_COVER_DIALOG:
        return UcfChapterCoverControl(ctx, p, (ControlDescriptor *)control, message, wParam, lParam);
    // The covers tab goes to the chapter handler because its row list and the chapters switch are
    // served there.
    case UCF_PAGE_COVER_MARK_TAB:
    case UCF_PAGE_CHAPTER_DIALOG:
        return UcfChapterPageControl(ctx, p, (ControlDescriptor *)control, message, wParam, lParam);
    default:
        return 0;
    }
}
