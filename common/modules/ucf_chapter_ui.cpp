// The chapters module of the interface build: its events and built-in functions with the
// chapter dialog's windows (the row list's selection, the messages of a refused add).
#include "ucf_chapter.h"
#include "ucf_events.h"
#include "ucf_modules_ui.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "ui_message.h"

// Links the chapter dialog's buttons and row list to the chapter table, which is changed through
// calls such as UcfChapterMergeRows and UcfChapterDeleteRowIndex. Built-in functions 300 to 302
// add, delete or clear rows: the table changes first, then the list box is given its selection and
// repainted. The list's selection index doubles as the table's row index, so the two must stay in
// step. The control-state event uses that same index to grey the delete button. Other events and
// function numbers are passed on to UcfChapterHandleEvent and UcfChapterMediaBuiltInFunc.
#define UCF_CHAPTER_PAGE_EDIT 2776
#define UCF_CHAPTER_ROW_LIST 2800
#define UCF_CHAPTER_DELETE 2802
#define UCF_MSG_CHAPTER_DELETE 10064
#define UCF_MSG_CHAPTER_CLEAR 12001

// The window recorded in the control's descriptor wins. GetDlgItem is the fallback when the
// descriptor is missing or has no window yet, and a null page gives NULL.
static HWND UcfChapterControlWindow(DriverContext *ctx, PageDescriptor *page, uint16_t id)
{
    ControlDescriptor *control = page ? ItmFindControl(ctx, page, id) : NULL;
    if (control && control->window)
        return control->window;
    return page && page->window ? GetDlgItem(page->window, id) : NULL;
}

// The selected row of the chapter dialog's row list, -1 without one.
static int32_t UcfChapterSelectedRow(DriverContext *ctx, PageDescriptor *page)
{
    HWND list = UcfChapterControlWindow(ctx, page, UCF_CHAPTER_ROW_LIST);
    // LB_GETCURSEL answers LB_ERR, which is -1, when nothing is selected, so a missing list and an
    // empty selection look the same to callers.
    return list ? (int32_t)SendMessageW(list, LB_GETCURSEL, 0, 0) : -1;
}

static void UcfChapterShowRow(DriverContext *ctx, PageDescriptor *page, int32_t row, BOOL erase)
{
    HWND list = UcfChapterControlWindow(ctx, page, UCF_CHAPTER_ROW_LIST);
    if (!list)
        return;
    // A negative row keeps the present selection. Sending -1 to the list box would clear it
    // instead.
    if (row >= 0)
        SendMessageW(list, LB_SETCURSEL, (WPARAM)row, 0);
    // No row text is sent to the list here; the repaint is what makes a changed table visible.
    InvalidateRect(list, NULL, erase);
}

// The focus moves after the message, so the user returns to the page edit with the refused text
// ready to correct.
static void UcfChapterRefuse(DriverContext *ctx, PageDescriptor *page, int32_t message)
{
    UiWarn(ctx, page ? page->window : NULL, (uint16_t)message);
    HWND edit = UcfChapterControlWindow(ctx, page, UCF_CHAPTER_PAGE_EDIT);
    if (edit)
        SetFocus(edit);
}

// Built-in function 300: the typed page list becomes rows.
int UcfChapterAddFromPageList(DriverContext *ctx, PageDescriptor *page)
{
    wchar_t *text = (wchar_t *)MemAllocZero(UCF_CHAPTER_LIST_MAX * 2 * sizeof(wchar_t));
    int32_t *pages = (int32_t *)MemAllocZero(UCF_CHAPTER_LIST_MAX * sizeof(int32_t));
    // Points to rows of UCF_CHAPTER_RANGE_CHARS characters, so sizeof(texts[0]) is the byte size
    // of a whole row, not of a pointer.
    wchar_t (*texts)[UCF_CHAPTER_RANGE_CHARS] =
        (wchar_t (*)[UCF_CHAPTER_RANGE_CHARS])MemAllocZero(UCF_CHAPTER_LIST_MAX * sizeof(texts[0]));
    // -1 stays the result when a buffer could not be allocated or the text yields no rows; 0 means
    // rows were merged and 1 that the input was refused with a message.
    int result = -1;
    if (text && pages && texts) {
        ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmChapterPage);
        wchar_t place[UCF_CHAPTER_LIST_MAX * 2] = L"";
        if (rec)
            ItmGetText(ctx, rec, place);
        // The forced terminator bounds the wcscpy below: both buffers hold UCF_CHAPTER_LIST_MAX *
        // 2 characters.
        place[UCF_CHAPTER_LIST_MAX * 2 - 1] = 0;
        wcscpy(text, place);
        int32_t message = 0;
        int32_t count = UcfChapterParseText(ctx, text, pages, texts, (uint32_t)ItmGetRaw(ctx, ITEM_wdmChapterKind),
                                            &message);
        // A negative count is a refusal whose reason is in message. Nothing has been merged at
        // this point, so the list needs no repaint.
        if (count < 0) {
            UcfChapterRefuse(ctx, page, message);
            result = 1;
        } else if (count > 0) {
            // Sorting returns the count to go on with, and the merge must use that one rather than
            // the parser's.
            count = UcfChapterSortRows(ctx, pages, count, texts);
            int32_t written = 0;
            message = UcfChapterMergeRows(ctx, pages, count, texts, &written);
            if (message) {
                UcfChapterRefuse(ctx, page, message);
                // The list is repainted after a refused merge too, but -1 leaves the selection
                // where it was.
                UcfChapterShowRow(ctx, page, -1, FALSE);
                result = 1;
            } else {
                // With written = 3 row 2 is selected; with 0 the index is -1 and the selection
                // stays.
                UcfChapterShowRow(ctx, page, written - 1, TRUE);
                result = 0;
            }
        }
    }
    MemFree(text);
    MemFree(pages);
    MemFree(texts);
    return result;
}

// Answers 1 on each path, also without the dialog page or after a cancelled question, so the
// function number counts as handled.
static int UcfChapterPageFunction(DriverContext *ctx, uint16_t function)
{
    PageDescriptor *page = ItmFindPage(ctx, UCF_PAGE_CHAPTER_DIALOG);
    if (!page)
        return 1;
    if (function == 300) {
        UcfChapterAddFromPageList(ctx, page);
        return 1;
    }
    // The caller lets through 300 to 302 and 300 has returned above, so the other case here is
    // 302, clearing the table.
    uint16_t question = function == 301 ? UCF_MSG_CHAPTER_DELETE : UCF_MSG_CHAPTER_CLEAR;
    if (UiWarnOkCancel(ctx, page->window, question) != IDOK)
        return 1;
    if (function == 301) {
        // The result is the row to select next; a negative one skips both the new selection and
        // the repaint.
        int32_t select = UcfChapterDeleteRowIndex(ctx, UcfChapterSelectedRow(ctx, page));
        if (select >= 0)
            UcfChapterShowRow(ctx, page, select, TRUE);
    } else {
        UcfChapterClearTable(ctx);
        UcfChapterShowRow(ctx, page, 0, TRUE);
    }
    return 1;
}

int UcfChapterOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    if (function >= 300 && function <= 302)
        return UcfChapterPageFunction(ctx, function);
    return UcfChapterMediaBuiltInFunc(ctx, function);
}

int UcfChapterOnEvent(DriverContext *ctx, int event, void *data, void *privateData)
{
    if (event != UCF_EVENT_CONTROL_STATE)
        return UcfChapterHandleEvent(ctx, event, data, privateData);
    UcfControlStateEvent *e = (UcfControlStateEvent *)data;
    ControlDescriptor *control = e ? (ControlDescriptor *)e->control : NULL;
    if (!control || control->controlId != UCF_CHAPTER_DELETE)
        return 0;
    // Delete is grey without a selected row in use.
    int32_t s = UcfChapterSelectedRow(ctx, (PageDescriptor *)e->page);
    const ChapterRow *row = UcfChapterGetRow(ctx, s);
    // The grey bits are cleared first, so a button greyed on an earlier call becomes usable again
    // once a used row is selected.
    control->state &= (uint16_t)~UCF_STATE_GREY_MASK;
    if (s < 0 || !row || row->page == 0)
        control->state |= UCF_STATE_GREYED;
    // The answer is set for the enabled case as well, because the state has been decided either
    // way.
    e->answer = 1;
    return 1;
}
