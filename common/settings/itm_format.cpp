// The display text of an item's current value, for the settings summary and the tooltips.
#include "itm_format.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_names.h"
#include "res.h"
#include "unit.h"
#include "rule.h"
#include "itm_ids.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Option strings that are shown with another string.
struct DisplayStringRow {
    uint16_t option;
    uint16_t display;
};
// The row with option 0 ends the table, so option 0 can't be given a display string. Options may
// share one, as 2669 and 2672 both show 92.
static const DisplayStringRow kDisplayStrings[] = {
    {2284, 261}, {2285, 262}, {2286, 263}, {2431, 1012}, {2435, 1013}, {2436, 1014},
    {2447, 1018}, {2448, 1019}, {2747, 1130}, {2746, 1131}, {2745, 1132}, {2856, 1143},
    {2857, 1144}, {2122, 60401}, {2126, 60402}, {2127, 60403}, {2128, 60404}, {2481, 491},
    {2565, 60405}, {2883, 13014}, {2131, 60407}, {2132, 60405}, {2026, 13479}, {2027, 13480},
    {2701, 13463}, {2702, 13464}, {2514, 13467}, {2515, 13468}, {3087, 13469}, {3088, 13470},
    {2669, 92}, {2670, 13471}, {2671, 13472}, {2672, 92}, {2673, 13471}, {2674, 13473},
    {2184, 13474}, {2186, 13475}, {2185, 13476}, {2840, 13463}, {2841, 13464}, {3053, 13477},
    {3055, 13478}, {3197, 13537}, {3169, 13493}, {3170, 13494}, {3171, 13495}, {2001, 13376},
    {3217, 13644}, {3218, 13645}, {3219, 13646}, {3220, 13647}, {3221, 13648}, {3222, 13649},
    {3224, 13650}, {3226, 13651}, {3228, 13652}, {0, 0},
};

// An ID without a row comes back unchanged, so a caller can pass an ordinary string ID: 2284 gives
// 261, while 2287 stays 2287.
uint32_t ItmGetDisplayStringId(uint32_t option)
{
    // Rows are tried in order; a replaced value may match a later row.
    for (const DisplayStringRow *row = kDisplayStrings; row->option; row++)
        if (row->option == option)
            option = row->display;
    return option;
}

enum { STRING_TRUE = 370, STRING_FALSE = 371, STRING_NONE = 96 };

// A length in 1200-dpi dots in display units: tenths of a millimetre or hundredths of an
// inch, the smallest display value that covers the dots.
static uint32_t ItmDotsToDisplay(uint32_t dots, int metric)
{
    if (metric) {
        // Whole inches are converted apart from the rest so that the product stays small for long
        // lengths. The division rounds down, and the loop then steps up until converting back
        // reaches the dots: 100 dots start at 21, which is only 99 dots, and end at 22 (2.2 mm).
        uint32_t u = dots / 1200 * 254 + (dots % 1200) * 254 / 1200;
        while (1200 * (u / 254) + 1200 * (u % 254) / 254 < dots)
            u++;
        return u;
    }
    // One hundredth of an inch is 12 dots, so 100 dots start at 8 (96 dots) and are raised to 9,
    // shown as 0.09.
    uint32_t u = dots / 12;
    while (u * 12 < dots)
        u++;
    return u;
}

// The size must be at least 1, since size - 1 would wrap at 0; ItmFormatValueOf turns such buffers
// away first. wcsncpy writes no terminator when the text fills its count, hence the explicit one.
static void ItmCopyCut(wchar_t *buffer, uint32_t size, const wchar_t *text)
{
    wcsncpy(buffer, text, size - 1);
    buffer[size - 1] = 0;
}

static void ItmFormatNumber(DriverContext *ctx, const ItemRecord *rec, uint16_t unitStringId,
                            ItmRaw value, wchar_t *buffer, uint32_t size)
{
    // Only the low 32 bits count, read as signed.
    int32_t number = (int32_t)(uint32_t)value;
    if (rec && (rec->attributes & ITM_ATTR_LENGTH_1200)) {
        // Negative lengths (margins shifted the other way) keep their sign.
        int metric = UnitIsMetric(ctx);
        // Negating in unsigned arithmetic also holds for the lowest 32-bit value, whose positive
        // counterpart doesn't fit an int32_t.
        uint32_t magnitude = number < 0 ? 0u - (uint32_t)number : (uint32_t)number;
        uint32_t display = ItmDotsToDisplay(magnitude, metric);
        const wchar_t *sign = number < 0 ? L"-" : L"";
        if (metric)
            _snwprintf(buffer, size, L"%ls%lu.%01lu", sign, (unsigned long)(display / 10),
                       (unsigned long)(display % 10));
        else
            _snwprintf(buffer, size, L"%ls%lu.%02lu", sign, (unsigned long)(display / 100),
                       (unsigned long)(display % 100));
        // _snwprintf leaves the text unterminated when it fills the buffer, so the last character
        // is set by hand after each call.
        buffer[size - 1] = 0;
        // The point is replaced before the unit is appended, so the unit's own text is not
        // touched.
        if (UnitUsesDecimalComma(ctx))
            ResDecimalPointToComma(buffer);
    } else {
        _snwprintf(buffer, size, L"%d", number);
        buffer[size - 1] = 0;
    }
    // The unit goes directly behind the number, and only when at least one character fits besides
    // the terminator; otherwise the number stands alone.
    size_t used = wcslen(buffer);
    if (unitStringId && used + 1 < size)
        ResLoadString(ctx, unitStringId, buffer + used, size - (uint32_t)used, 0);
}

void ItmFormatValueOf(DriverContext *ctx, const ItemRecord *rec, uint16_t nodeType,
                      uint16_t unitStringId, ItmRaw value, wchar_t *buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return;
    buffer[0] = 0;
    // Only the low byte of the type word selects the format; higher bits are ignored. Types not
    // listed leave the switch and are told apart by item ID.
    switch (nodeType & 0xFF) {
    case 1:
    case 2: {
        ResLoadString(ctx, ItmGetDisplayStringId((uint32_t)value), buffer, size, 1);
        // An empty result means the string could not be loaded, so the number itself is shown in a
        // message.
        if (!buffer[0]) {
            _snwprintf(buffer, size, L"%d is not string-ID", (int32_t)(uint32_t)value);
            buffer[size - 1] = 0;
        }
        return;
    }
    case 4:
        ResLoadString(ctx, value ? STRING_TRUE : STRING_FALSE, buffer, size, 0);
        return;
    case 8:
        ItmFormatNumber(ctx, rec, unitStringId, value, buffer, size);
        return;
    case 16: {
        wchar_t text[CTX_TEXT_CHARS];
        text[0] = 0;
        // A text item larger than the local array is not read and shows as an empty text.
        if (rec && ITM_SIZE(rec->storage) <= CTX_TEXT_CHARS)
            ItmGetText(ctx, rec, text);
        ItmCopyCut(buffer, size, text);
        return;
    }
    default:
        break;
    }
    // Without a record the ID is 0, which leads to the plain number at the end.
    uint64_t id = rec ? rec->id : 0;
    if (id == ITEM_ndmWmKind) {
        static const wchar_t *const kKinds[] = {L"\u6587\u5b57\uff7d\uff80\uff9d\uff8c\uff9f",
                                                L"\uff72\uff92\uff70\uff7c\uff9e\uff7d\uff80\uff9d\uff8c\uff9f",
                                                L"\u5408\u6210"};
        if (value >= 1 && value <= 3)
            ItmCopyCut(buffer, size, kKinds[value - 1]);
        else
            ResLoadString(ctx, STRING_NONE, buffer, size, 0);
        return;
    }
    if (id == ITEM_ndmWmID) {
        static const uint16_t kControls[] = {2310, 2339, 2584};
        // The text is that of the control belonging to the current ndmWmKind, not one derived from
        // the value argument: kind 2 reads control 2339. An unknown kind or a failed read shows
        // the "none" string.
        ItmRaw kind = ItmGetValue(ctx, ITEM_ndmWmKind);
        wchar_t text[CTX_TEXT_CHARS];
        text[0] = 0;
        if (kind >= 1 && kind <= 3 && ItmGetControlText(ctx, kControls[kind - 1], text))
            ItmCopyCut(buffer, size, text);
        else
            ResLoadString(ctx, STRING_NONE, buffer, size, 0);
        return;
    }
    _snwprintf(buffer, size, L"%d", (int32_t)(uint32_t)value);
    buffer[size - 1] = 0;
}

void ItmFormatValue(DriverContext *ctx, uint16_t keywordId, wchar_t *buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return;
    const ItemNode *node = RuleGetKeywordNode(ctx, keywordId);
    ItemRecord *rec = nullptr;
    // The lookup also hands back the record; it may stay null, and type 0 then stands for no text
    // type.
    ItmRaw value = ItmGetValueByKeyword(ctx, keywordId, &rec);
    uint32_t type = rec ? ITM_TYPE(rec->storage) : 0;
    if (!node && (ITM_IS_TEXT8_TYPE(type) || ITM_IS_WTEXT_TYPE(type))) {
        // A text item without a node shows its text (its raw value is where the text lies).
        buffer[0] = 0;
        // A text that might not fit is not cut here: the buffer stays empty.
        if (ITM_SIZE(rec->storage) < size)
            ItmGetText(ctx, rec, buffer);
        return;
    }
    if (!node) {
        _snwprintf(buffer, size, L"%d", (int32_t)(uint32_t)value);
        buffer[size - 1] = 0;
        return;
    }
    uint16_t unit = 0;
    // Only a numeric node's values are read as a NumericRange, whose lead is the unit's string ID;
    // for other types the unit stays 0 and none is appended.
    if ((node->type & 0xFF) == MDL_TYPE_NUMERIC && node->values)
        unit = ((const NumericRange *)node->values)->lead;
    ItmFormatValueOf(ctx, rec, node->type, unit, value, buffer, size);
}
