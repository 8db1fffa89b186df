// Edit boxes and numeric edits: the item's text or scaled number in an edit control, lengths in
// the display unit, and what a typed character or a paste may add.
#include "ctl_edit.h"
#include "ctl_fixed.h"
#include "ctl_text.h"
#include "ctl_apply.h"
#include "ctl.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "mem.h"
#include "res.h"
#include "unit.h"
#include <string.h>

#define CTL_TEXT_CHARS 1025
#define CTL_UNIT_CHARS 16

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
    if (typed == value)
        return 0;
    CtlAskNumber(ctx, CTL_EVENT_NUMBER_TYPED, control, shown);
    ItmStoreValue(ctx, control->item, (uint32_t)typed);
    return 1;
}

LRESULT CtlNumberOnMessage(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control, UINT message,
                           WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    if (message != WM_KILLFOCUS || !control || !control->item)
        return 0;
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
