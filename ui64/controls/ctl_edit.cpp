// Edit boxes and numeric edits: the item's text or scaled number in an edit control, lengths in
// the display unit, and what a typed character or a paste may add.
#include "ctl_edit.h"
#include "ctl_fixed.h"
#include "ctl_text.h"
#include "ctl_apply.h"
#include "ctl.h"
#include "ctx_types.h"
#include "dlg.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "mem.h"
#include "res.h"
#include "rule.h"
#include "ui_message.h"
#include "unit.h"
#include "val.h"
#include <prsht.h>
#include <string.h>

#define CTL_TEXT_CHARS 1025
#define CTL_UNIT_CHARS 16
// "Enter a number in the range %s.": the message of a typed number the item cannot take.
#define CTL_MSG_NUMBER_RANGE 10097
// The custom paper size dialogs: a size typed outside its limits goes to the nearer limit.
#define CTL_PAGE_FREE_SIZE 1017
#define CTL_PAGE_FREE_SIZE_INPUT 1041

const NumericRange *CtlNumericRange(const ControlDescriptor *control)
{
    const ItemNode *node = control ? control->node : nullptr;
    if (!node || !node->values || (node->type & 0xFF) != MDL_TYPE_NUMERIC)
        return nullptr;
    return (const NumericRange *)node->values;
}

const StringValueRecord *CtlStringRange(const ControlDescriptor *control)
{
    const ItemNode *node = control ? control->node : nullptr;
    if (!node || !node->values || (node->type & 0xFF) != MDL_TYPE_STRING)
        return nullptr;
    return (const StringValueRecord *)node->values;
}

int CtlItemHasStore(const ControlDescriptor *control)
{
    return control && control->item && ITM_AREA(control->item->storage) != 0;
}

static int CtlIsMultiLine(HWND window)
{
    return (GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE) != 0;
}

static wchar_t *CtlAllocText(size_t chars)
{
    return (wchar_t *)MemAllocZero(chars * sizeof(wchar_t));
}

// ---- edit boxes --------------------------------------------------------------------------------

LRESULT CtlEditOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)ctx;
    (void)page;
    if (!control || !control->item || !control->window)
        return 0;
    if (const StringValueRecord *range = CtlStringRange(control)) {
        uint32_t limit = (uint16_t)range->number;
        if (limit > 260 && (control->flags & CTL_FLAG_PATH_LIMIT))
            limit = 260;
        SendMessageW(control->window, EM_LIMITTEXT, limit, 0);
        if (range->display == CTL_SHOW_PASSWORD && SendMessageW(control->window, EM_GETPASSWORDCHAR, 0, 0) != L'*')
            SendMessageW(control->window, EM_SETPASSWORDCHAR, L'*', 0);
        return 0;
    }
    uint32_t size = ITM_SIZE(control->item->storage);
    uint32_t type = ITM_TYPE(control->item->storage);
    uint32_t limit = type == ITM_T_WTEXT || type == ITM_T_WTEXTB ? size / 2 - 1 : size - 1;
    if (size >= 2)
        SendMessageW(control->window, EM_LIMITTEXT, limit, 0);
    return 0;
}

LRESULT CtlEditOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)page;
    if (!control || !control->item || !control->window || CtlGetTypeData(control, 4))
        return 0;
    size_t chars = ITM_SIZE(control->item->storage) + 1;
    if (chars < CTL_TEXT_CHARS)
        chars = CTL_TEXT_CHARS;
    wchar_t *item = CtlAllocText(chars);
    wchar_t *shown = CtlAllocText(chars * 2);
    wchar_t *window = CtlAllocText(chars * 2);
    if (item && shown && window) {
        GetWindowTextW(control->window, window, (int)(chars * 2));
        if (CtlItemHasStore(control) && ItmGetText(ctx, control->item, item)) {
            if (CtlIsMultiLine(control->window))
                CtlBreaksToShown(item, shown, chars * 2);
            else
                wcsncpy(shown, item, chars * 2 - 1);
            if (wcscmp(shown, window) != 0)
                SetWindowTextW(control->window, shown);
        }
    }
    MemFree(item);
    MemFree(shown);
    MemFree(window);
    return 0;
}

LRESULT CtlEditOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                         LPARAM lParam)
{
    (void)page;
    (void)lParam;
    if (!control || !control->item || !control->window)
        return 0;
    WORD code = HIWORD(wParam);
    if (code != EN_KILLFOCUS && code != EN_CHANGE && code != EN_UPDATE)
        return 0;
    if (!CtlItemHasStore(control))
        return code == EN_KILLFOCUS ? 0 : 1;
    int multiLine = CtlIsMultiLine(control->window);
    size_t chars = ITM_SIZE(control->item->storage) + 2;
    if (chars < CTL_TEXT_CHARS)
        chars = CTL_TEXT_CHARS;
    wchar_t *text = CtlAllocText(chars);
    wchar_t *stored = CtlAllocText(chars);
    if (!text || !stored) {
        MemFree(text);
        MemFree(stored);
        return 0;
    }
    LRESULT result = 0;
    if (code == EN_KILLFOCUS) {
        GetWindowTextW(control->window, text, (int)(ITM_SIZE(control->item->storage) + 2));
        if (multiLine)
            CtlBreaksToStored(text);
        if (!(control->flags & CTL_FLAG_KEEP_BLANKS)) {
            size_t n = wcslen(text);
            size_t start = 0;
            while (start < n && text[start] == L' ')
                start++;
            size_t end = n;
            while (end > start && text[end - 1] == L' ')
                end--;
            if (start > 0 || end < n) {
                memmove(text, text + start, (end - start) * sizeof(wchar_t));
                text[end - start] = 0;
                ItmSetText(ctx, control->item, text);
                wchar_t *shown = CtlAllocText(chars * 2);
                if (shown) {
                    CtlBreaksToShown(text, shown, chars * 2);
                    SetWindowTextW(control->window, multiLine ? shown : text);
                    MemFree(shown);
                }
            }
        }
    } else {
        GetWindowTextW(control->window, text, CTL_TEXT_CHARS);
        CtlBreaksToStored(text);
        CtlFitTextToItem(control->item, text, chars);
        if (ItmGetText(ctx, control->item, stored) && wcscmp(text, stored) != 0)
            ItmSetText(ctx, control->item, text);
        result = 1;
    }
    MemFree(text);
    MemFree(stored);
    return result;
}

// ---- numeric edits -----------------------------------------------------------------------------

static int CtlIsLength(const ControlDescriptor *control)
{
    return (control->flags & CTL_FLAG_LENGTH) != 0;
}

static int32_t CtlDisplayScale(DriverContext *ctx)
{
    return UnitIsMetric(ctx) ? 10 : 100;
}

static int32_t CtlRangeScale(const NumericRange *range)
{
    return range ? range->fifth : 0;
}

static int32_t CtlItemNumber(DriverContext *ctx, const ControlDescriptor *control)
{
    return (int32_t)(uint32_t)ItmGetRecordValue(ctx, control->item);
}

// The unit text the range record names (empty without one).
static void CtlUnitText(DriverContext *ctx, const NumericRange *range, wchar_t *unit)
{
    unit[0] = 0;
    if (range && range->lead)
        ResLoadString(ctx, range->lead, unit, CTL_UNIT_CHARS, 0);
}

static int64_t CtlAskNumber(DriverContext *ctx, int event, ControlDescriptor *control, int64_t value)
{
    CtlNumberEvent block = {control, value};
    HookBroadcastEvent(ctx, event, &block);
    return block.value;
}

static int CtlHasFocus(const ControlDescriptor *control)
{
    return GetFocus() == control->window;
}

LRESULT CtlNumberOnCreate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)page;
    if (!control || !control->item || !control->window)
        return 0;
    const NumericRange *range = CtlNumericRange(control);
    uint32_t limit = 6;
    if (range) {
        wchar_t unit[CTL_UNIT_CHARS];
        CtlUnitText(ctx, range, unit);
        limit = range->first + (uint32_t)wcslen(unit);
    }
    SendMessageW(control->window, EM_LIMITTEXT, limit, 0);
    return 0;
}

// The text a numeric edit shows for a value: its number with the unit text after it.
static void CtlNumberText(DriverContext *ctx, const ControlDescriptor *control, int32_t value, wchar_t *text,
                          size_t size)
{
    const NumericRange *range = CtlNumericRange(control);
    wchar_t number[CTL_FIXED_TEXT_CHARS];
    CtlFormatFixedPoint(number, CtlIsLength(control) ? CtlDisplayScale(ctx) : CtlRangeScale(range), value, ctx);
    wchar_t unit[CTL_UNIT_CHARS];
    CtlUnitText(ctx, range, unit);
    _snwprintf(text, size, L"%ls%ls", number, unit);
    text[size - 1] = 0;
}

// The display units a length edit shows for dots: a length inside the node's range is shown
// inside the range's display limits (its ends round inward), so that the text read back stays in
// the range.
static int32_t CtlLengthShown(DriverContext *ctx, const ControlDescriptor *control, const NumericRange *range,
                              int32_t dots)
{
    int32_t shown = UnitDotsToDisplay(ctx, 0, dots);
    int32_t low = 0, high = 0;
    if (range && UnitGetControlRange(ctx, control, &low, &high)) {
        if (dots <= range->maximum && shown > high)
            shown = high;
        if (dots >= range->minimum && shown < low)
            shown = low;
    }
    return shown;
}

// The values an item of the value type can hold, as the signed 32-bit numbers a numeric edit
// reads and shows (a 32-bit item holds every one of them: its top value shows as -1).
static void CtlValueTypeBounds(uint32_t type, int32_t *low, int32_t *high)
{
    switch (type) {
    case ITM_T_S8: *low = INT8_MIN; *high = INT8_MAX; return;
    case ITM_T_S16: *low = INT16_MIN; *high = INT16_MAX; return;
    case ITM_T_U8: *low = 0; *high = UINT8_MAX; return;
    case ITM_T_U16: *low = 0; *high = UINT16_MAX; return;
    default: *low = INT32_MIN; *high = INT32_MAX; return;
    }
}

static int CtlFitsValueType(uint32_t type, int32_t value)
{
    int32_t low = 0, high = 0;
    CtlValueTypeBounds(type, &low, &high);
    return value >= low && value <= high;
}

// The numbers a numeric edit takes, in the units its text shows (display units for a length):
// the node's range, else the range the device mode's check keeps the item in, else what the
// item's value type holds.
static void CtlNumberLimits(DriverContext *ctx, const ControlDescriptor *control, int32_t *low, int32_t *high)
{
    const NumericRange *range = CtlNumericRange(control);
    uint32_t type = ITM_TYPE(control->item->storage);
    if (CtlIsLength(control)) {
        if (range && UnitGetControlRange(ctx, control, low, high))
            return;
        CtlValueTypeBounds(type, low, high);
        *low = 0;
        *high = UnitDotsToDisplay(ctx, 0, *high);
        return;
    }
    if (range) {
        *low = range->minimum;
        *high = range->maximum;
        return;
    }
    ItemRecord *own = control->keywordId ? ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId) : nullptr;
    if (ValGetDefaultRange((uint16_t)control->item->id, low, high) ||
        (own && ValGetDefaultRange((uint16_t)own->id, low, high)))
        return;
    CtlValueTypeBounds(type, low, high);
}

// The scale of the number the edit's text shows.
static int32_t CtlShownScale(DriverContext *ctx, const ControlDescriptor *control)
{
    return CtlIsLength(control) ? CtlDisplayScale(ctx) : CtlRangeScale(CtlNumericRange(control));
}

// 1 when the text is a number as the edit writes one: digits, the decimal mark with digits
// after it, a sign before them and the unit text after them.
static int CtlIsNumberText(DriverContext *ctx, const ControlDescriptor *control, const wchar_t *text)
{
    wchar_t unit[CTL_UNIT_CHARS];
    CtlUnitText(ctx, CtlNumericRange(control), unit);
    size_t n = wcslen(text), u = wcslen(unit);
    if (u && n >= u && wcscmp(text + n - u, unit) == 0)
        n -= u;
    wchar_t mark = UnitUsesDecimalComma(ctx) ? L',' : L'.';
    size_t i = 0, digits = 0;
    if (i < n && text[i] == L'-')
        i++;
    for (; i < n && text[i] >= L'0' && text[i] <= L'9'; i++)
        digits++;
    if (i < n && text[i] == mark)
        for (i++; i < n && text[i] >= L'0' && text[i] <= L'9'; i++)
            digits++;
    return digits > 0 && i == n;
}

// A number in item units shown in the edit's units.
static int32_t CtlNumberShown(DriverContext *ctx, const ControlDescriptor *control, int32_t value)
{
    return CtlIsLength(control) ? CtlLengthShown(ctx, control, CtlNumericRange(control), value) : value;
}

// The value a refused text gives back, in item units: the item's value before the user typed,
// when the edit takes it; else the node's default, else the nearest limit.
static int32_t CtlNumberGoodValue(DriverContext *ctx, const ControlDescriptor *control)
{
    WorkArea *w = ctx->work;
    int32_t value = w && w->typedNumberControl == control ? w->typedNumberBefore : CtlItemNumber(ctx, control);
    int32_t low = 0, high = 0;
    CtlNumberLimits(ctx, control, &low, &high);
    int32_t shown = CtlNumberShown(ctx, control, value);
    if (shown >= low && shown <= high)
        return value;
    const NumericRange *range = CtlNumericRange(control);
    if (range) {
        shown = CtlNumberShown(ctx, control, range->defaultValue);
        if (shown >= low && shown <= high)
            return range->defaultValue;
    }
    shown = shown < low ? low : high;
    return CtlIsLength(control) ? UnitDisplayToDots(ctx, 0, shown) : shown;
}

// A text that is no number, or a number the item cannot take, is refused as the focus leaves:
// the page tells the user once the focus has moved (DLG_MSG_NUMBER_REFUSED), and the edit and
// its item get the value from before the typing back. Two exceptions follow the rules already
// there: a value the node's own conflict rules catch gets their message and repair, and a
// custom paper size outside its limits is moved to the nearer limit by its dialogs. 1 when the
// text was replaced.
static int CtlNumberRefuseTyped(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    uint32_t type = ITM_TYPE(control->item->storage);
    if ((control->state & 3) != 0 || !control->window || type < ITM_T_S8 || type > ITM_T_U32)
        return 0;
    wchar_t text[CTL_TEXT_CHARS];
    GetWindowTextW(control->window, text, CTL_TEXT_CHARS);
    int number = CtlIsNumberText(ctx, control, text);
    int32_t shown = CtlParseNumber(text, CtlShownScale(ctx, control), ctx);
    int32_t low = 0, high = 0;
    CtlNumberLimits(ctx, control, &low, &high);
    if (number && shown >= low && shown <= high)
        return 0;
    // The model's rules have a message and a repair of their own for the value typed.
    if (control->node && (int32_t)RuleGetResultValue(control->node, ctx) > 0)
        return 0;
    // A custom paper size outside its limits: the dialogs move it to the nearer limit.
    if (number && page && CtlIsLength(control) &&
        (page->pageId == CTL_PAGE_FREE_SIZE || page->pageId == CTL_PAGE_FREE_SIZE_INPUT))
        return 0;
    if (page && page->window)
        PostMessageW(page->window, DLG_MSG_NUMBER_REFUSED, control->controlId, 0);
    int32_t good = CtlNumberGoodValue(ctx, control);
    if (CtlItemNumber(ctx, control) != good)
        ItmStoreValue(ctx, control->item, (uint32_t)good);
    wchar_t want[CTL_TEXT_CHARS];
    CtlNumberText(ctx, control, CtlNumberShown(ctx, control, good), want, CTL_TEXT_CHARS);
    SetWindowTextW(control->window, want);
    return 1;
}

int CtlNumberTellRange(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!ctx || !control || !control->item)
        return 0;
    int32_t low = 0, high = 0;
    CtlNumberLimits(ctx, control, &low, &high);
    wchar_t from[CTL_TEXT_CHARS], to[CTL_TEXT_CHARS], range[2 * CTL_TEXT_CHARS + 4];
    CtlNumberText(ctx, control, low, from, CTL_TEXT_CHARS);
    CtlNumberText(ctx, control, high, to, CTL_TEXT_CHARS);
    _snwprintf(range, sizeof range / sizeof range[0], L"%ls \u2013 %ls", from, to);
    range[sizeof range / sizeof range[0] - 1] = 0;
    UiWarnWithText(ctx, page ? page->window : nullptr, CTL_MSG_NUMBER_RANGE, range);
    if (control->window) {
        SetFocus(control->window);
        SendMessageW(control->window, EM_SETSEL, 0, -1);
    }
    return 1;
}

LRESULT CtlNumberOnUpdate(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    (void)page;
    if (!control || !control->item || !control->window)
        return 0;
    const NumericRange *range = CtlNumericRange(control);
    int length = CtlIsLength(control);
    int32_t displayScale = CtlDisplayScale(ctx);
    wchar_t text[CTL_TEXT_CHARS];
    GetWindowTextW(control->window, text, CTL_TEXT_CHARS);
    int32_t typed;
    if (length) {
        typed = UnitDisplayToDots(ctx, 0, CtlParseNumber(text, displayScale, ctx));
        // A new display unit: the text no longer stands for the value.
        ItemRecord *unitRec = ItmFindRecord(ctx, ITEM_ndmDspUnit);
        if (unitRec && ITM_MARK_A(unitRec->marks))
            text[0] = 0;
    } else {
        typed = CtlParseNumber(text, CtlRangeScale(range), ctx);
    }
    int64_t substitute = CtlAskNumber(ctx, CTL_EVENT_NUMBER_SHOW, control, 0);
    int32_t current = substitute ? UnitDisplayToDots(ctx, 0, (int32_t)substitute) : CtlItemNumber(ctx, control);
    int secondMatch = 0;
    if (length && !UnitIsMetric(ctx) && CtlAskNumber(ctx, CTL_EVENT_NUMBER_SHOW_SECOND, control, 0))
        secondMatch = CtlParseNumber(text, 100, ctx) == UnitDotsToDisplay(ctx, 0, CtlItemNumber(ctx, control));
    int focused = CtlHasFocus(control);
    if ((text[0] || focused) && (!ITM_MARK_A(control->item->marks) || focused) && (typed == current || secondMatch))
        return 0;
    int32_t value = current;
    if (length) {
        if (range && !text[0] && (control->state & 3) == 0) {
            if (value > range->maximum)
                ItmStoreValue(ctx, control->item, (uint32_t)(value = range->maximum));
            if (value < range->minimum)
                ItmStoreValue(ctx, control->item, (uint32_t)(value = range->minimum));
        }
        value = CtlLengthShown(ctx, control, range, value);
    }
    wchar_t want[CTL_TEXT_CHARS];
    CtlNumberText(ctx, control, value, want, CTL_TEXT_CHARS);
    GetWindowTextW(control->window, text, CTL_TEXT_CHARS);
    if (wcscmp(text, want) != 0)
        SetWindowTextW(control->window, want);
    return 0;
}

LRESULT CtlNumberOnCommand(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, WPARAM wParam,
                           LPARAM lParam)
{
    (void)page;
    (void)lParam;
    if (!control || (control->state & 3) != 0 || !control->window)
        return 0;
    WORD code = HIWORD(wParam);
    const NumericRange *range = CtlNumericRange(control);
    if (code == EN_UPDATE) {
        if (!range || !range->lead)
            return 0;
        wchar_t unit[CTL_UNIT_CHARS], text[CTL_TEXT_CHARS];
        CtlUnitText(ctx, range, unit);
        GetWindowTextW(control->window, text, CTL_TEXT_CHARS);
        size_t n = wcslen(text), u = wcslen(unit);
        uint32_t limit = range->first;
        if (u && n >= u && wcscmp(text + n - u, unit) == 0)
            limit += (uint32_t)u;
        SendMessageW(control->window, EM_LIMITTEXT, limit, 0);
        return 0;
    }
    if (code != EN_CHANGE || !control->item)
        return 0;
    wchar_t text[CTL_TEXT_CHARS];
    GetWindowTextW(control->window, text, CTL_TEXT_CHARS);
    uint32_t type = ITM_TYPE(control->item->storage);
    if (type < ITM_T_S8 || type > ITM_T_U32)
        return 1;
    int length = CtlIsLength(control);
    int32_t displayScale = CtlDisplayScale(ctx);
    int32_t shown, typed;
    if (length && range) {
        shown = CtlParseNumber(text, displayScale, ctx);
        typed = UnitDisplayToDots(ctx, 0, shown);
    } else {
        shown = typed = CtlParseNumber(text, CtlRangeScale(range), ctx);
    }
    int32_t value = CtlItemNumber(ctx, control);
    if (length) {
        int32_t integer = CtlParseNumber(text, 0, ctx);
        int32_t limit = UnitIsMetric(ctx) ? CTL_LENGTH_MAX_MM : CTL_LENGTH_MAX_INCH;
        if (typed < 0 || (type == ITM_T_S16 && typed > 0x7FFF) || (type == ITM_T_U16 && typed > 0xFFFF) ||
            integer > limit || CtlParseNumber(text, displayScale, ctx) < 0) {
            // Takes the last typed character back.
            PostMessageW(control->window, WM_CHAR, 8, 0);
            return 0;
        }
        if (CtlParseNumber(text, displayScale, ctx) == CtlLengthShown(ctx, control, range, value))
            return 0;
    }
    // A number the item's value type cannot hold would reach it changed: the key is taken back.
    if (!length && !CtlFitsValueType(type, typed)) {
        PostMessageW(control->window, WM_CHAR, 8, 0);
        return 0;
    }
    if (typed == value)
        return 0;
    WorkArea *w = ctx->work;
    if (w && w->typedNumberControl != control) {
        w->typedNumberControl = control;
        w->typedNumberBefore = value;
    }
    CtlAskNumber(ctx, CTL_EVENT_NUMBER_TYPED, control, shown);
    ItmStoreValue(ctx, control->item, (uint32_t)typed);
    return 1;
}

LRESULT CtlNumberOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    if (!control || !control->item)
        return 0;
    // OK or another tab while the edit still has the focus (Enter): the text is checked as if
    // the focus left, and the page stays while it tells the user why.
    if (message == WM_NOTIFY && lParam && ((const NMHDR *)lParam)->code == (UINT)PSN_KILLACTIVE &&
        control->window && GetFocus() == control->window) {
        CtlNumberRefuseTyped(ctx, page, control);
        return 0;
    }
    if (message != WM_KILLFOCUS)
        return 0;
    CtlNumberRefuseTyped(ctx, page, control);
    if (ctx->work && ctx->work->typedNumberControl == control)
        ctx->work->typedNumberControl = nullptr;
    const NumericRange *range = CtlNumericRange(control);
    int length = CtlIsLength(control);
    int32_t displayScale = CtlDisplayScale(ctx);
    if (range && control->window) {
        wchar_t text[CTL_TEXT_CHARS];
        GetWindowTextW(control->window, text, CTL_TEXT_CHARS);
        int32_t typed;
        if (length) {
            wchar_t shown[32];
            CtlNumberText(ctx, control, CtlLengthShown(ctx, control, range, CtlItemNumber(ctx, control)), shown, 32);
            typed = wcscmp(text, shown) != 0 ? UnitDisplayToDots(ctx, 0, CtlParseNumber(text, displayScale, ctx))
                                             : CtlItemNumber(ctx, control);
        } else {
            typed = CtlParseNumber(text, CtlRangeScale(range), ctx);
        }
        int64_t substitute = CtlAskNumber(ctx, CTL_EVENT_NUMBER_CHECK, control, 0);
        int32_t current = substitute ? UnitDisplayToDots(ctx, 0, (int32_t)substitute) : CtlItemNumber(ctx, control);
        if (typed != current) {
            if (substitute)
                CtlAskNumber(ctx, CTL_EVENT_NUMBER_CHANGED, control, typed);
            ItmStoreValue(ctx, control->item, (uint32_t)typed);
        }
    }
    CtlApplyValue(ctx, page, control, 0, 0);
    if (page && (page->pageId == 1017 || page->pageId == 1041) && length && range) {
        int32_t low = 0, high = 0;
        int32_t shown = UnitDotsToDisplay(ctx, 0, CtlItemNumber(ctx, control));
        if (UnitGetControlRange(ctx, control, &low, &high) && (shown < low || shown > high)) {
            int32_t dots = UnitDisplayToDots(ctx, 0, shown < low ? low : high);
            CtlAskNumber(ctx, CTL_EVENT_NUMBER_CHANGED, control, dots);
            ItmStoreValue(ctx, control->item, (uint32_t)dots);
        }
    }
    control->item->marks = (control->item->marks & ~ITM_MARK_A_MASK) | 1;
    if (control->window)
        InvalidateRect(control->window, nullptr, FALSE);
    return 0;
}

// ---- character filters -------------------------------------------------------------------------

int CtlFilterNumericKey(DriverContext *ctx, WPARAM character)
{
    // The whole character code is compared: full-width digits and other characters beyond the
    // 8-bit range are refused.
    if ((character >= L'0' && character <= L'9') || character == 8)
        return 1;
    return character == (WPARAM)(UnitUsesDecimalComma(ctx) ? L',' : L'.');
}

// Length of the edit's text without its selection: in 8-bit bytes, or in characters for a
// wide item. -1 when the measuring buffer cannot be had.
static int CtlMeasureText(ControlDescriptor *control, int wide, int withoutSelection)
{
    wchar_t *text = CtlAllocText(CTL_TEXT_CHARS);
    if (!text)
        return -1;
    GetWindowTextW(control->window, text, CTL_TEXT_CHARS);
    if (withoutSelection) {
        DWORD start = 0, end = 0;
        SendMessageW(control->window, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        size_t n = wcslen(text);
        if (end > n)
            end = (DWORD)n;
        if (start < end)
            memmove(text + start, text + end, (n - end + 1) * sizeof(wchar_t));
    }
    int measured = (int)wcslen(text);
    if (!wide) {
        char *bytes = (char *)MemAllocZero(CTL_TEXT_CHARS * 2);
        measured = bytes ? WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, CTL_TEXT_CHARS * 2, nullptr, nullptr) - 1 : -1;
        if (measured < -1)
            measured = -1;
        MemFree(bytes);
    }
    MemFree(text);
    return measured;
}

int CtlFilterTextKey(DriverContext *ctx, ControlDescriptor *control, WPARAM character)
{
    (void)ctx;
    const StringValueRecord *range = CtlStringRange(control);
    if (!control || !control->item || !range || !control->window)
        return 1;
    if ((range->charset & CTL_CHARS_ASCII) &&
        !((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
          (character >= '0' && character <= '9') || character == 8))
        return 0;
    if (character == 8)
        return 1;
    uint32_t type = ITM_TYPE(control->item->storage);
    int wide = ITM_IS_WTEXT_TYPE(type);
    int n = CtlMeasureText(control, wide, 1);
    if (n < 0)
        return 1;
    int room = (int)CtlItemTextRoom(control->item);
    if (wide)
        return n + 1 <= room;
    wchar_t one[2] = {(wchar_t)character, 0};
    char bytes[8];
    int width = WideCharToMultiByte(CP_ACP, 0, one, 1, bytes, sizeof bytes, nullptr, nullptr);
    return n + (width > 1 ? 2 : 1) <= room;
}

int CtlFilterTextPaste(DriverContext *ctx, ControlDescriptor *control)
{
    (void)ctx;
    if (!control || !control->item || !CtlStringRange(control) || !control->window)
        return 1;
    DWORD start = 0, end = 0;
    SendMessageW(control->window, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    if (start != end)
        return 1;
    int wide = ITM_IS_WTEXT_TYPE(ITM_TYPE(control->item->storage));
    int n = CtlMeasureText(control, wide, 0);
    return n < 0 || n < (int)CtlItemTextRoom(control->item);
}
