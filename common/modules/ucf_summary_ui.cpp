// The settings summary in its box: rebuilt at every paint and written into the edit control
// only when the text changed (a change repaints, an unchanged text must not).
#include "ucf_summary.h"
#include "ucf_events.h"
#include "ucf_modules_ui.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "mem.h"

// Rebuilds a summary box's text whenever the status dialog's box is painted. The text comes from
// the box's summary list, else from its item, else from the window itself, and is then compared
// with what the window shows. Two zeroed buffers of the same size hold the new and the shown text
// for the length of one call.
#define UCF_SUMMARY_STATUS_BOX 2248

void UcfSummaryBuild(DriverContext *ctx, PageDescriptor *, ControlDescriptor *control)
{
    if (!ctx || !ctx->work || !control || !control->window)
        return;
    int32_t count = 0;
    const UcfSummaryEntry *list = UcfSummaryListOf(control->controlId, &count);
    uint32_t size = list ? UCF_SUMMARY_CHARS : UCF_SUMMARY_PLAIN_CHARS;
    wchar_t *text = (wchar_t *)MemAllocZero(size * sizeof(wchar_t));
    wchar_t *shown = (wchar_t *)MemAllocZero(size * sizeof(wchar_t));
    if (text && shown) {
        if (list) {
            UcfSummaryBuildText(ctx, list, count, text, size);
        } else if (control->item && ITM_AREA(control->item->storage) != 0 &&
                   ITM_SIZE(control->item->storage) < size) {
            // ItmGetText gets no buffer size, so the size test above must bound it: without a list
            // the limit is 1025, and an item of that size or more falls to the window's own text.
            ItmGetText(ctx, control->item, text);
        } else {
            GetWindowTextW(control->window, text, (int)size);
        }
        // wcscmp below needs a terminator, whichever of the three sources filled the buffer.
        text[size - 1] = 0;
        if (GetWindowLongPtrW(control->window, GWL_STYLE) & ES_MULTILINE)
            UcfSummaryExpandBreaks(text, size);
        GetWindowTextW(control->window, shown, (int)size);
        if (wcscmp(text, shown) != 0)
            SetWindowTextW(control->window, text);
    }
    MemFree(text);
    MemFree(shown);
}

LRESULT UcfSummaryOnControlMessage(DriverContext *ctx, void *page, void *control, UINT message, WPARAM, LPARAM,
                                   void *)
{
    PageDescriptor *p = (PageDescriptor *)page;
    ControlDescriptor *c = (ControlDescriptor *)control;
    if (p && p->pageId == UCF_PAGE_STATUS_DIALOG && c && c->controlId == UCF_SUMMARY_STATUS_BOX &&
        message == WM_PAINT)
        UcfSummaryBuild(ctx, p, c);
    return 0;
}
