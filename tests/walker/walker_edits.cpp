// What a user mistypes into the edits of a page or dialog: a number above or below a numeric
// edit's range, letters typed or pasted into it, an emptied one, a text longer than its item
// holds. Each is typed as a user types it (the focus into the edit, the keys or a paste, the
// focus out again, which is when the edits take their value), the driver's message boxes are
// answered, and the page is made to show its items again: what the edit then shows is what the
// item holds, and it must be a good value, the one before the mistake (or the nearest limit),
// with the driver's message wherever what the user left in the edit was not taken. The edit
// gets its good value back before the next case.
#include "walker.h"
#include "novx_test.h"
#include "novx_clipboard.h"
#include "ctx.h"
#include "dlg_types.h"
#include "itm_access.h"
#include "mdl_image.h"
#include "rule.h"
#include "unit.h"
#include "val.h"
#include <map>

namespace {

// An edit's item as the model and the item table describe it, in the units the edit shows: the
// node's range, else the range the device mode's check keeps the item in, else what its value
// type holds; a text's room in characters.
struct EditFacts {
    bool numeric = false;
    int decimals = 0;       // of the shown number
    int64_t low = 0, high = 0; // the range, scaled by the decimals
    int room = 0;           // characters a text item holds
};

// The walked queue's context: the compiled model and the item table the sheets bind.
DriverContext *FactsContext(const wchar_t *printer)
{
    static std::map<std::wstring, DriverContext *> contexts;
    auto found = contexts.find(printer);
    if (found != contexts.end())
        return found->second;
    HANDLE handle = nullptr;
    DriverContext *ctx = nullptr;
    if (OpenPrinterW((LPWSTR)printer, &handle, nullptr))
        ctx = CtxOpen(handle, handle, CTX_KIND_GENERAL);
    contexts[printer] = ctx; // kept (with its printer handle) for the run
    return ctx;
}

int Power(int decimals)
{
    int p = 1;
    while (decimals-- > 0)
        p *= 10;
    return p;
}

int DecimalsOf(int scale)
{
    int d = 0;
    for (; scale >= 10; scale /= 10)
        d++;
    return d;
}

// The bounds of an item's value type (what its storage can hold at all), as the signed 32-bit
// numbers the edits show.
void TypeBounds(uint32_t type, int64_t *low, int64_t *high)
{
    switch (type) {
    case ITM_T_S8: *low = -128; *high = 127; break;
    case ITM_T_S16: *low = -32768; *high = 32767; break;
    case ITM_T_U8: *low = 0; *high = 255; break;
    case ITM_T_U16: *low = 0; *high = 65535; break;
    default: *low = INT32_MIN; *high = INT32_MAX; break;
    }
}

bool Facts(const wchar_t *printer, const ControlDescriptor &row, EditFacts *facts)
{
    DriverContext *ctx = FactsContext(printer);
    if (!ctx)
        return false;
    ItemRecord *rec = ItmFindRecordByKeyword(ctx, (uint16_t)row.keywordId);
    if (!rec)
        return false;
    uint32_t type = ITM_TYPE(rec->storage), size = ITM_SIZE(rec->storage);
    const ItemNode *node = RuleFindNodeByKeyword((uint16_t)row.keywordId, ctx);
    if (row.controlType != 63) {
        if (!ITM_IS_TEXT8_TYPE(type) && !ITM_IS_WTEXT_TYPE(type))
            return false;
        facts->room = (int)(ITM_IS_WTEXT_TYPE(type) ? size / 2 : size) - 1;
        return facts->room > 0;
    }
    if (type < ITM_T_S8 || type > ITM_T_U32)
        return false;
    facts->numeric = true;
    const NumericRange *range = node && node->values && (node->type & 0xFF) == MDL_TYPE_NUMERIC
                                    ? (const NumericRange *)node->values : nullptr;
    bool length = (row.flags & 0x80000000u) != 0;
    if (length) {
        // Shown in the display unit: tenths of a millimetre or hundredths of an inch.
        facts->decimals = UnitIsMetric(ctx) ? 1 : 2;
        ControlDescriptor control = row;
        control.node = (ItemNode *)node;
        control.item = rec;
        int32_t low = 0, high = 0;
        if (range && UnitGetControlRange(ctx, &control, &low, &high)) {
            facts->low = low;
            facts->high = high;
            return true;
        }
        TypeBounds(type, &facts->low, &facts->high);
        facts->low = 0;
        facts->high = UnitDotsToDisplay(ctx, 0, (int32_t)std::min<int64_t>(facts->high, INT32_MAX));
        return true;
    }
    if (range) {
        facts->decimals = DecimalsOf(range->fifth);
        facts->low = range->minimum;
        facts->high = range->maximum;
        return true;
    }
    int32_t low = 0, high = 0;
    if (ValGetDefaultRange((uint16_t)rec->id, &low, &high)) {
        facts->low = low;
        facts->high = high;
        return true;
    }
    TypeBounds(type, &facts->low, &facts->high);
    return true;
}

std::wstring Format(int64_t value, int decimals)
{
    std::wstring sign = value < 0 ? L"-" : L"";
    int64_t v = value < 0 ? -value : value;
    std::wstring text = sign + std::to_wstring(v / Power(decimals));
    if (decimals) {
        std::wstring fraction = std::to_wstring(v % Power(decimals));
        text += L"." + std::wstring(decimals - fraction.size(), L'0') + fraction;
    }
    return text;
}

// The number a text shows, scaled by the decimals; false for an empty text or one that is no
// number (a unit text after the number is allowed).
bool Parse(const std::wstring &text, int decimals, int64_t *value)
{
    size_t i = 0;
    bool negative = i < text.size() && text[i] == L'-';
    if (negative)
        i++;
    int64_t whole = 0, fraction = 0;
    int digits = 0, fractionDigits = 0;
    for (; i < text.size() && iswdigit(text[i]); i++, digits++)
        whole = whole * 10 + (text[i] - L'0');
    if (i < text.size() && (text[i] == L'.' || text[i] == L',')) {
        for (i++; i < text.size() && iswdigit(text[i]); i++)
            if (fractionDigits < decimals) {
                fraction = fraction * 10 + (text[i] - L'0');
                fractionDigits++;
            }
    }
    if (!digits || (i < text.size() && iswdigit(text[i])))
        return false;
    for (; i < text.size(); i++)
        if (iswdigit(text[i]) || text[i] == L'.' || text[i] == L',' || text[i] == L'-')
            return false;
    while (fractionDigits < decimals) {
        fraction *= 10;
        fractionDigits++;
    }
    *value = (whole * Power(decimals) + fraction) * (negative ? -1 : 1);
    return true;
}

std::wstring TextOf(HWND w)
{
    wchar_t text[1100] = {};
    GetWindowTextW(w, text, 1100);
    return text;
}

// Waits until the sheet's thread has handled what was sent and posted to it (a message box it
// shows answers from its own loop).
void Settle(HWND window)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r);
    Sleep(15);
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r);
}

// The text could be what the user entered with keys left out (a filter refused them); else
// the driver changed it under the user's hands.
bool LeftOut(const std::wstring &shown, const std::wstring &typed)
{
    size_t t = 0;
    for (wchar_t c : shown) {
        while (t < typed.size() && typed[t] != c)
            t++;
        if (t++ >= typed.size())
            return false;
    }
    return true;
}

// The boxes the edit's last step brought, answered.
int AnswerBoxes(WalkRun *run, HWND window)
{
    int boxes = 0;
    for (int round = 0; round < 4; round++) {
        Settle(window);
        int now = WalkAnswerBoxesAndWait(run);
        if (!now)
            break;
        boxes += now;
    }
    return boxes;
}

// The control the focus moves to when the user leaves the edit.
HWND NextControl(HWND window, HWND edit)
{
    HWND next = GetNextDlgTabItem(window, edit, FALSE);
    if (next && next != edit)
        return next;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (c != edit && IsWindowVisible(c) && IsWindowEnabled(c))
            return c;
    return nullptr;
}

// Keys typed; a text deleted; a text pasted and then keys typed after it (FILL: the text's last
// `keys` characters are typed); the keys typed and then pasted (BOTH).
enum Entry { KEYS, EMPTY, FILL, BOTH };

struct Mistake {
    const char *what;
    Entry entry;
    std::wstring text;
    size_t keys; // FILL: the characters typed after the paste
};

// Puts the text into the edit as the user would (all of the old text selected first), leaves
// the edit and answers what the driver shows; the number of message boxes, and what the edit
// showed as the focus left (in *left).
int Enter(WalkRun *run, HWND window, HWND edit, const Mistake &m, std::wstring *left)
{
    SendMessageW(window, WM_NEXTDLGCTL, (WPARAM)edit, TRUE);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    size_t pasted = m.entry == FILL ? m.text.size() - m.keys : 0;
    if (m.entry == FILL) {
        std::string bytes(m.text.begin(), m.text.begin() + pasted);
        NovxPutClipboardText(bytes.c_str());
        SendMessageW(edit, WM_PASTE, 0, 0);
    }
    if (m.entry == KEYS || m.entry == FILL || m.entry == BOTH)
        for (size_t k = pasted; k < m.text.size(); k++)
            SendMessageW(edit, WM_CHAR, m.text[k], 1);
    if (m.entry == BOTH) {
        std::string bytes(m.text.begin(), m.text.end());
        NovxPutClipboardText(bytes.c_str());
        SendMessageW(edit, WM_PASTE, 0, 0);
    }
    if (m.entry == EMPTY)
        SendMessageW(edit, WM_CHAR, 8, 1);
    Settle(window); // a taken-back key arrives as a posted backspace
    *left = TextOf(edit);
    HWND next = NextControl(window, edit);
    if (next)
        SendMessageW(window, WM_NEXTDLGCTL, (WPARAM)next, TRUE);
    return AnswerBoxes(run, window);
}

// What the edit shows once the page showed its items again.
std::wstring Shown(HWND window, HWND edit)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Settle(window);
    return TextOf(edit);
}

// The edit's good text back, as a user would type it over the mistake.
void Restore(WalkRun *run, HWND window, HWND edit, const std::wstring &good)
{
    SendMessageW(window, WM_NEXTDLGCTL, (WPARAM)edit, TRUE);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    if (good.empty())
        SendMessageW(edit, WM_CHAR, 8, 1);
    else
        SendMessageW(edit, EM_REPLACESEL, TRUE, (LPARAM)good.c_str());
    HWND next = NextControl(window, edit);
    if (next)
        SendMessageW(window, WM_NEXTDLGCTL, (WPARAM)next, TRUE);
    AnswerBoxes(run, window);
}

// Each case told as it is typed (NOVX_WALK_VERBOSE=1).
void Say(int page, int control, const char *what, const std::wstring &left, const std::wstring &kept, int boxes)
{
    static const bool verbose = getenv("NOVX_WALK_VERBOSE") != nullptr;
    if (verbose)
        printf("    edit %d/%d %s: left \"%s\", holds \"%s\", %d boxes\n", page, control, what,
               WalkNarrow(left).c_str(), WalkNarrow(kept).c_str(), boxes);
}

void Report(WalkRun *run, int page, int control, const char *what, const std::wstring &typed,
            const std::wstring &kept, int boxes, const char *why)
{
    std::string text = std::string(what) + ": typed \"" + WalkNarrow(typed) + "\", holds \"" + WalkNarrow(kept) +
                       "\"" + (boxes ? ", with a message" : ", no message") + " (" + why + ")";
    run->findings.push_back({WALK_BAD_INPUT, page, control, text});
}

// The good text typed again over what the edit kept of a mistake, and checked to be taken.
void PutBack(WalkRun *run, HWND window, HWND edit, int page, int control, const std::wstring &good,
             const std::wstring &kept)
{
    if (kept == good)
        return;
    Restore(run, window, edit, good);
    std::wstring back = Shown(window, edit);
    if (back != good)
        Report(run, page, control, "the good text typed again", good, back, 0, "not taken back");
}

void CheckNumber(WalkRun *run, HWND window, HWND edit, int page, int control, const EditFacts &f)
{
    std::wstring good = TextOf(edit);
    int64_t goodValue = 0;
    if (!Parse(good, f.decimals, &goodValue)) {
        Report(run, page, control, "the edit as the page shows it", good, good, 0, "no number for a numeric item");
        return;
    }
    const Mistake mistakes[] = {
        {"above the range", KEYS, Format(f.high + 1, f.decimals), 0},
        {"below the range", KEYS, Format(f.low - 1, f.decimals), 0},
        {"letters typed and pasted", BOTH, L"abc", 0},
        {"emptied", EMPTY, L"", 0},
    };
    for (const Mistake &m : mistakes) {
        std::wstring left;
        int boxes = Enter(run, window, edit, m, &left);
        std::wstring kept = Shown(window, edit);
        Say(page, control, m.what, left, kept, boxes);
        // Judged by what the user entered: what the edit showed, unless that was not typed.
        if (m.entry != EMPTY && left != good && !LeftOut(left, m.text))
            left = m.text;
        int64_t leftValue = 0, keptValue = 0;
        bool leftNumber = Parse(left, f.decimals, &leftValue);
        bool leftGood = leftNumber && leftValue >= f.low && leftValue <= f.high;
        bool keptGood = Parse(kept, f.decimals, &keptValue) && keptValue >= f.low && keptValue <= f.high;
        // The nearest limit of a number outside the range: a dialog may move the number there
        // without a message.
        int64_t limit = leftNumber ? std::max(f.low, std::min(f.high, leftValue)) : goodValue;
        bool clamped = leftNumber && !leftGood && keptGood && keptValue == limit;
        // A box that is slow to come (a busy machine) still counts.
        for (int waited = 0; !leftGood && !clamped && !boxes && waited < 1000; waited += 100) {
            Sleep(100);
            boxes = AnswerBoxes(run, window);
        }
        if (!keptGood)
            Report(run, page, control, m.what, left, kept, boxes, "a value outside the item's range");
        else if (leftGood && keptValue != leftValue)
            Report(run, page, control, m.what, left, kept, boxes, "a good value not taken");
        else if (!leftGood && keptValue != goodValue && !clamped)
            Report(run, page, control, m.what, left, kept, boxes, "neither the last good value nor the limit");
        else if (!leftGood && !clamped && !boxes)
            Report(run, page, control, m.what, left, kept, boxes, "the mistake was not told");
        PutBack(run, window, edit, page, control, good, kept);
    }
}

void CheckText(WalkRun *run, HWND window, HWND edit, int page, int control, const EditFacts &f)
{
    std::wstring good = TextOf(edit);
    std::wstring longer;
    for (int i = 0; i < f.room + 5; i++)
        longer += (wchar_t)(L'1' + i % 9);
    // The item's room filled by a paste, more typed after it.
    const Mistake m = {"a text longer than the item holds", FILL, longer, 5};
    std::wstring left;
    int boxes = Enter(run, window, edit, m, &left);
    std::wstring kept = Shown(window, edit);
    Say(page, control, m.what, left, kept, boxes);
    // What the edit showed when the user left it is what the item holds, unless the user was told
    // otherwise.
    if (kept != left && !boxes)
        Report(run, page, control, m.what, left, kept, boxes, "the text shown was not kept");
    else if ((int)kept.size() > f.room)
        Report(run, page, control, m.what, left, kept, boxes, "more than the item holds");
    PutBack(run, window, edit, page, control, good, kept);
}

} // namespace

void WalkCheckEdits(WalkRun *run, HWND window, int page)
{
    std::vector<HWND> edits;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        GetClassNameW(c, cls, 16);
        if (!_wcsicmp(cls, L"Edit") && IsWindowVisible(c) && IsWindowEnabled(c) &&
            !(GetWindowLongW(c, GWL_STYLE) & ES_READONLY))
            edits.push_back(c);
    }
    const PageDescriptor *descriptor = nullptr;
    for (int p = 0; p < g_pageTemplate.count; p++)
        if (g_pageTemplate.pages[p].pageId == page)
            descriptor = &g_pageTemplate.pages[p];
    if (!descriptor)
        return;
    for (HWND edit : edits) {
        int id = GetDlgCtrlID(edit);
        const ControlDescriptor *row = nullptr;
        for (int i = 0; i < descriptor->controlCount; i++)
            if (descriptor->controls[i].controlId == id)
                row = &descriptor->controls[i];
        if (!row || !row->keywordId || (row->controlType != 61 && row->controlType != 62 && row->controlType != 63))
            continue;
        EditFacts facts;
        if (!IsWindow(edit) || !Facts(run->printer, *row, &facts))
            continue;
        if (facts.numeric)
            CheckNumber(run, window, edit, page, id, facts);
        else
            CheckText(run, window, edit, page, id, facts);
    }
}
