// Header-footer (status 47) and copy protection (status 55): a text and a font with their
// placement settings.
#include "api_status.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "rule.h"

// Moves two groups of settings between caller records and the driver's items, through three
// handlers at the end that send status 47 to the header-footer code and any other id to the copy
// protection code. A set checks record fields and puts them into items, a verify compares the
// items with the same record, and a get fills a record from the items. Fields are read and written
// at fixed byte offsets, so the set, verify and get of one status must agree on the layout. Set
// and verify answer 1 or -1, while a get answers the record size or -1.
static const ApiRecordVersion kHeaderFooterVersions[] = {{104, 8}, {108, 10}};

// The value lies within the numeric range the model gives the item; no range fails.
static int ApiIsInItemRange(DriverContext *ctx, uint16_t item, uint32_t value)
{
    // The low byte of the node type must be checked before the cast, because the values pointer
    // leads to a NumericRange only for a numeric item. The comparison is signed: a field of
    // 0xFFFFFFFF counts as -1 and passes only if the minimum is -1 or lower.
    const ItemNode *node = RuleFindNodeForItem(item, ctx);
    if (!node || (node->type & 0xFF) != MDL_TYPE_NUMERIC || !node->values)
        return 0;
    const NumericRange *r = (const NumericRange *)node->values;
    return (int32_t)value >= r->minimum && (int32_t)value <= r->maximum;
}

// The font face of a field: not empty, and installed (last error 8 when it is not).
static int ApiCheckFontField(DriverContext *ctx, const char *field)
{
    // The field may fill all 32 bytes without a terminator, so the zeroed 33rd byte ends the
    // string.
    char face[33] = {};
    memcpy(face, field, 32);
    // An empty name is refused without setting a context error, unlike a font that is not
    // installed.
    if (!face[0])
        return 0;
    if (!ApiIsFontInstalled(ctx, face)) {
        ApiSetContextError(ctx, API_ERR_FONT);
        return 0;
    }
    return 1;
}

// ---- header and footer -------------------------------------------------------------------------

struct ApiHeaderPart {
    uint32_t bit;
    uint16_t onOff, position, format;
    // Offset of the position word in the record; the format word follows it 4 bytes later, so the
    // date has its position at 44 and its format at 48.
    uint32_t positionOffset;
};
// The three pairs of words fill offsets 44 to 67, and the free text starts right behind them at
// 68.
static const ApiHeaderPart kParts[3] = {
    {1, ITEM_ndmHFFuncSelectDate, ITEM_ndmHFDatePosi, ITEM_ndmHFDateForm, 44},
    {2, ITEM_ndmHFFuncSelectPage, ITEM_ndmHFPagePosi, ITEM_ndmHFPageForm, 52},
    {4, ITEM_ndmHFFuncSelectString, ITEM_ndmHFStrPosi, ITEM_ndmHFStrForm, 60},
};
#define API_HF_FREE_TEXT 2

// The order word sits at offset 104, which only records from version 2 on have, so the version is
// tested before anything reads it. Set, verify and get share this test and therefore agree on when
// the order counts.
static int ApiHeaderOrderApplies(DriverContext *ctx, uint32_t version)
{
    return version >= 2 && ApiIsCapabilityOffered(ctx, 79);
}

// Works in two passes over the parts: the first only checks, the second writes. A record refused
// for its last part has thus not changed the items of the first.
static int ApiSetHeaderFooter(DriverContext *ctx, const void *record)
{
    uint32_t v = ApiRecGet(record, 0);
    if (!ApiIsVersionAllowed(kHeaderFooterVersions, 2, v))
        return -1;
    // The margin is switched on further down for any selected part, so a margin hidden by the
    // rules refuses the request, even one that only turns the parts off.
    const ItemNode *margin = ApiFindItemNode(ITEM_ndmFuncSelectMargin, ctx);
    if (margin && RuleIsHidden(margin, 0, ctx) == 1)
        return -1;
    // Only the three part bits count; the caller's record keeps what it holds.
    uint32_t bits = ApiRecGet(record, 4) & 7;
    const char *text = (const char *)record + 68;
    for (const ApiHeaderPart &p : kParts) {
        // The position and format of an unselected part are not checked, so the caller may leave
        // anything there.
        if (!(bits & p.bit))
            continue;
        uint32_t pos = ApiRecGet(record, p.positionOffset), form = ApiRecGet(record, p.positionOffset + 4);
        if (!ApiIsLegal(ctx, p.position, pos) || !ApiIsLegal(ctx, p.format, form))
            return -1;
        // The text counts only for the free text format: with bit 4 and format 2 an empty text is
        // refused, with another format it is ignored.
        if (p.bit == 4 && form == API_HF_FREE_TEXT && ApiFieldTextLength(text, 33) == 0)
            return -1;
    }
    int order = ApiHeaderOrderApplies(ctx, v);
    // Font, size and order are shared by the three parts and matter only when at least one is
    // selected.
    if (bits) {
        if (!ApiCheckFontField(ctx, (const char *)record + 8))
            return -1;
        if (!ApiIsLegal(ctx, ITEM_ndmHFFontPoint, ApiRecGet(record, 40)))
            return -1;
        if (order && !ApiIsLegal(ctx, ITEM_ndmHFFuncSelectOrder, ApiRecGet(record, 104)))
            return -1;
    }
    // The mask gives the complete state, not a change: bits 5 turn date and text on and the page
    // part off. A part turned off keeps its stored position and format.
    for (const ApiHeaderPart &p : kParts) {
        if (!(bits & p.bit)) {
            ApiPutItem(ctx, p.onOff, 0);
            continue;
        }
        uint32_t form = ApiRecGet(record, p.positionOffset + 4);
        ApiPutItem(ctx, p.onOff, 1);
        ApiPutItem(ctx, p.position, ApiRecGet(record, p.positionOffset));
        ApiPutItem(ctx, p.format, form);
        // With another format the stored text stays as it was.
        if (p.bit == 4 && form == API_HF_FREE_TEXT)
            ApiPutItemText(ctx, ITEM_ndmHFString, text, 33);
    }
    // When everything is off, the margin, font and order keep their stored values.
    if (!bits)
        return 1;
    ApiPutItem(ctx, ITEM_ndmFuncSelectMargin, 1);
    ApiPutItemText(ctx, ITEM_ndmHFFontName, (const char *)record + 8, 32);
    ApiPutItem(ctx, ITEM_ndmHFFontPoint, ApiRecGet(record, 40));
    if (order)
        ApiPutItem(ctx, ITEM_ndmHFFuncSelectOrder, ApiRecGet(record, 104));
    return 1;
}

static int ApiVerifyHeaderFooter(DriverContext *ctx, const void *record)
{
    uint32_t bits = ApiRecGet(record, 4) & 7;
    for (const ApiHeaderPart &p : kParts) {
        // Reduced to 0 or 1 because it is compared directly with the stored switch, which the set
        // writes as 0 or 1.
        uint32_t on = (bits & p.bit) != 0;
        if (ApiItem(ctx, p.onOff) != on)
            return -1;
        // The set does not write the position and format of an unselected part, so comparing them
        // here would refuse a good result.
        if (!on)
            continue;
        uint32_t form = ApiRecGet(record, p.positionOffset + 4);
        if (ApiItem(ctx, p.position) != ApiRecGet(record, p.positionOffset) || ApiItem(ctx, p.format) != form)
            return -1;
        if (p.bit == 4 && form == API_HF_FREE_TEXT
            && !ApiItemTextEquals(ctx, ITEM_ndmHFString, (const char *)record + 68, 33))
            return -1;
    }
    if (!bits)
        return 1;
    if (!ApiItemTextEquals(ctx, ITEM_ndmHFFontName, (const char *)record + 8, 32)
        || ApiItem(ctx, ITEM_ndmHFFontPoint) != ApiRecGet(record, 40))
        return -1;
    // Compared under the same condition as in the set; otherwise an order that was never stored
    // would count as a mismatch.
    if (ApiHeaderOrderApplies(ctx, ApiRecGet(record, 0))
        && ApiItem(ctx, ITEM_ndmHFFuncSelectOrder) != ApiRecGet(record, 104))
        return -1;
    return 1;
}

static int ApiGetHeaderFooter(DriverContext *ctx, void *record, uint32_t version)
{
    // The version must pass before the lookup below, whose result is used without a null test.
    if (!ApiIsVersionAllowed(kHeaderFooterVersions, 2, version)) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    int size = (int)ApiFindRecordVersion(kHeaderFooterVersions, 2, version)->size;
    // A null record is a question for the size alone.
    if (!record || size == 0)
        return size;
    uint32_t bits = 0;
    // Position and format are reported for parts that are off as well; only the mask at offset 4
    // tells which are on.
    for (const ApiHeaderPart &p : kParts) {
        if (ApiItem(ctx, p.onOff))
            bits |= p.bit;
        ApiRecPut(record, p.positionOffset, ApiItem(ctx, p.position));
        ApiRecPut(record, p.positionOffset + 4, ApiItem(ctx, p.format));
    }
    ApiRecPut(record, 4, bits);
    ApiGetItemText(ctx, ITEM_ndmHFFontName, (char *)record + 8, 32);
    ApiRecPut(record, 40, ApiItem(ctx, ITEM_ndmHFFontPoint));
    ApiGetItemText(ctx, ITEM_ndmHFString, (char *)record + 68, 33);
    // A version 1 record ends before offset 104, so nothing may be written there. From version 2
    // on the word is filled, with 0 when the order does not apply.
    if (version >= 2)
        ApiRecPut(record, 104, ApiHeaderOrderApplies(ctx, version) ? ApiItem(ctx, ITEM_ndmHFFuncSelectOrder) : 0);
    return size;
}

// ---- copy protection ------------------------------------------------------------------------------

enum { CP_MODE = 4, CP_COLOR = 8, CP_DENSITY = 12, CP_MASK = 16, CP_SWITCH = 20, CP_TEXT = 24, CP_FONT = 89,
       // The text takes the 65 bytes from offset 24 to 88, so the font name starts at the odd
       // offset 89. Its 32 bytes end at 120, and the next word follows at 124.
       CP_POINT = 124, CP_STYLE = 128, CP_ANGLE = 132, CP_POSITION = 136, CP_PITCH = 140, CP_REVERSE = 144,
       CP_LOOK = 148 };
// A position code of the record only: it stands for repeated text and is kept in the repeat
// switch, not in the position item.
#define API_CP_REPEAT 64u
#define API_CP_RECORD 172

// Mode 0 turns the protection off, 1 uses the copy guard without text, 2 uses text without the
// guard, and 3 uses both.
static int ApiSetCopyProtect(DriverContext *ctx, const void *record)
{
    uint32_t mode = ApiRecGet(record, CP_MODE);
    // The other copy protection items keep their values for the next time it is turned on.
    if (mode == 0) {
        ApiPutItem(ctx, ITEM_ndmFuncSelectCopyProtect, 0);
        return 1;
    }
    ApiPutItem(ctx, ITEM_ndmFuncSelectCopyProtect, 1);
    if (mode == 1) {
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectCopyGuard, 1);
        ApiPutItemText(ctx, ITEM_ndmCopyProtectChar, "", 1);
        return 1;
    }
    if (mode != 2 && mode != 3)
        return -1;
    // Colour, density, mask and switch pattern are checked and stored in mode 2 only; mode 3
    // ignores them. A mask of 0 means no mask, so it need not be a legal tile mask.
    uint32_t mask = ApiRecGet(record, CP_MASK), pattern = ApiRecGet(record, CP_SWITCH);
    if (mode == 2
        && (!ApiIsLegal(ctx, ITEM_ndmCopyProtectColor, ApiRecGet(record, CP_COLOR))
            || !ApiIsLegal(ctx, ITEM_ndmCopyProtectDensity, ApiRecGet(record, CP_DENSITY))
            || (mask && !ApiIsLegal(ctx, ITEM_ndmCopyProtectTileMask, mask)) || pattern > 1))
        return -1;
    const char *text = (const char *)record + CP_TEXT;
    // At most 64 characters are accepted, since 64 and a terminator fill the 65 bytes before the
    // font name.
    if (ApiFieldTextLength(text, 66) > 64)
        return -1;
    if (!ApiCheckFontField(ctx, (const char *)record + CP_FONT))
        return -1;
    if (!ApiIsInItemRange(ctx, ITEM_ndmCopyProtectFontPoint, ApiRecGet(record, CP_POINT))
        || !ApiIsLegal(ctx, ITEM_ndmCopyProtectFontStyle, ApiRecGet(record, CP_STYLE)))
        return -1;
    uint32_t position = ApiRecGet(record, CP_POSITION);
    int repeat = 0;
    // The model's own positions come first; 64 is read as repeat only when it is not a legal
    // position.
    if (!ApiIsLegal(ctx, ITEM_ndmCopyProtectPosi, position)) {
        if (position != API_CP_REPEAT)
            return -1;
        repeat = 1;
    }
    uint32_t reverse = ApiRecGet(record, CP_REVERSE), angle = ApiRecGet(record, CP_ANGLE);
    if (repeat && (!ApiIsInItemRange(ctx, ITEM_ndmCopyProtectLinePitch, ApiRecGet(record, CP_PITCH)) || reverse > 1))
        return -1;
    // The angle counts for repeated text and for position 0. For another position it is neither
    // checked nor kept: position 3 with angle 45 stores angle 0.
    int angled = repeat || position == 0;
    if (angled && !ApiIsInItemRange(ctx, ITEM_ndmCopyProtectAngle, angle))
        return -1;
    // 0 is plain text, 3 an outline and 255 a white background. The last acts in mode 2 only; in
    // mode 3 it leaves both switches as they are.
    uint32_t look = ApiRecGet(record, CP_LOOK);
    if (look != 0 && look != 3 && look != 255)
        return -1;
    if (mode == 3) {
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectCopyGuard, 1);
    } else {
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectCopyGuard, 0);
        ApiPutItem(ctx, ITEM_ndmCopyProtectColor, ApiRecGet(record, CP_COLOR));
        ApiPutItem(ctx, ITEM_ndmCopyProtectDensity, ApiRecGet(record, CP_DENSITY));
        // One record word is split over two items: mask 0 clears the switch and keeps the stored
        // tile mask, while mask 5 sets the switch and stores 5.
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectMaskPattern, mask != 0);
        if (mask)
            ApiPutItem(ctx, ITEM_ndmCopyProtectTileMask, mask);
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectSwitchPattern, pattern);
        if (look == 255) {
            ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectWhiteBackground, 1);
            ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectOutline, 0);
        }
    }
    // The position item is left alone for repeated text, because 64 is not one of its values.
    if (repeat) {
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectRepeat, 1);
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectReverse, reverse);
        ApiPutItem(ctx, ITEM_ndmCopyProtectLinePitch, ApiRecGet(record, CP_PITCH));
    } else {
        ApiPutItem(ctx, ITEM_ndmCopyProtectPosi, position);
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectRepeat, 0);
    }
    ApiPutItem(ctx, ITEM_ndmCopyProtectAngle, angled ? angle : 0);
    // Outline and white background exclude each other, so each choice also writes the other
    // switch.
    if (look == 3) {
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectOutline, 1);
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectWhiteBackground, 0);
    } else if (look == 0) {
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectOutline, 0);
        ApiPutItem(ctx, ITEM_ndmCopyProtectFuncSelectWhiteBackground, 0);
    }
    ApiPutItemText(ctx, ITEM_ndmCopyProtectChar, text, 65);
    ApiPutItemText(ctx, ITEM_ndmCopyProtectFontName, (const char *)record + CP_FONT, 32);
    ApiPutItem(ctx, ITEM_ndmCopyProtectFontPoint, ApiRecGet(record, CP_POINT));
    ApiPutItem(ctx, ITEM_ndmCopyProtectFontStyle, ApiRecGet(record, CP_STYLE));
    return 1;
}

static int ApiVerifyCopyProtect(DriverContext *ctx, const void *record)
{
    uint32_t mode = ApiRecGet(record, CP_MODE);
    // A request to turn the protection off is accepted without looking at the items.
    if (mode == 0)
        return 1;
    if (!ApiItem(ctx, ITEM_ndmFuncSelectCopyProtect))
        return -1;
    int guard = ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectCopyGuard) != 0;
    size_t stored = ApiItemTextLength(ctx, ITEM_ndmCopyProtectChar);
    // The guard alone means that no text is stored; a text left over would make the state read
    // back as mode 3.
    if (mode == 1)
        return guard && stored == 0 ? 1 : -1;
    if ((mode == 3 && !guard) || stored == 0)
        return -1;
    uint32_t look = ApiRecGet(record, CP_LOOK), mask = ApiRecGet(record, CP_MASK);
    if (mode == 2) {
        if (ApiItem(ctx, ITEM_ndmCopyProtectColor) != ApiRecGet(record, CP_COLOR)
            || ApiItem(ctx, ITEM_ndmCopyProtectDensity) != ApiRecGet(record, CP_DENSITY)
            || ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectSwitchPattern) != ApiRecGet(record, CP_SWITCH))
            return -1;
        // Without a mask only the switch can be compared, as the tile mask item may still hold an
        // older number.
        if (mask ? ApiItem(ctx, ITEM_ndmCopyProtectTileMask) != mask
                 : ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectMaskPattern) != 0)
            return -1;
        if (look == 255 && !ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectWhiteBackground))
            return -1;
    }
    uint32_t position = ApiRecGet(record, CP_POSITION);
    // If the record asks for repeat but the switch is off, the check falls through to the position
    // item, which is then compared with 64.
    int repeat = position == API_CP_REPEAT && ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectRepeat);
    if (repeat) {
        if (ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectReverse) != ApiRecGet(record, CP_REVERSE)
            || ApiItem(ctx, ITEM_ndmCopyProtectLinePitch) != ApiRecGet(record, CP_PITCH))
            return -1;
    } else if (ApiItem(ctx, ITEM_ndmCopyProtectPosi) != position) {
        return -1;
    }
    // For other positions the set stored 0 instead of the caller's angle, so the angle is not
    // compared.
    if ((repeat || position == 0) && ApiItem(ctx, ITEM_ndmCopyProtectAngle) != ApiRecGet(record, CP_ANGLE))
        return -1;
    if (look == 3 && (!ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectOutline)
                      || ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectWhiteBackground)))
        return -1;
    if (look == 0 && (ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectOutline)
                      || ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectWhiteBackground)))
        return -1;
    if (!ApiItemTextEquals(ctx, ITEM_ndmCopyProtectChar, (const char *)record + CP_TEXT, 65)
        || !ApiItemTextEquals(ctx, ITEM_ndmCopyProtectFontName, (const char *)record + CP_FONT, 32)
        || ApiItem(ctx, ITEM_ndmCopyProtectFontPoint) != ApiRecGet(record, CP_POINT)
        || ApiItem(ctx, ITEM_ndmCopyProtectFontStyle) != ApiRecGet(record, CP_STYLE))
        return -1;
    return 1;
}

static int ApiGetCopyProtect(DriverContext *ctx, void *record)
{
    // Tested before the null record, so even the size is refused when the capability is not
    // offered.
    if (!ApiIsCapabilityOffered(ctx, 84))
        return -1;
    if (!record)
        return API_CP_RECORD;
    int guard = ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectCopyGuard) != 0;
    int text = ApiItemTextLength(ctx, ITEM_ndmCopyProtectChar) > 0;
    uint32_t mode = 0;
    // The mode is not stored but derived: guard and text give 3, text alone 2, guard alone 1,
    // neither 0. With the main switch off it is 0 even if a text is still held.
    if (ApiItem(ctx, ITEM_ndmFuncSelectCopyProtect))
        mode = guard && text ? 3 : text ? 2 : guard ? 1 : 0;
    ApiRecPut(record, CP_MODE, mode);
    ApiRecPut(record, CP_COLOR, ApiItem(ctx, ITEM_ndmCopyProtectColor));
    ApiRecPut(record, CP_DENSITY, ApiItem(ctx, ITEM_ndmCopyProtectDensity));
    // Joins the two items again: the tile mask number is reported only while its switch is on.
    ApiRecPut(record, CP_MASK, ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectMaskPattern)
                                   ? ApiItem(ctx, ITEM_ndmCopyProtectTileMask) : 0);
    ApiRecPut(record, CP_SWITCH, ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectSwitchPattern));
    ApiRecPut(record, CP_POSITION, ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectRepeat)
                                       ? API_CP_REPEAT : ApiItem(ctx, ITEM_ndmCopyProtectPosi));
    ApiRecPut(record, CP_REVERSE, ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectReverse));
    ApiRecPut(record, CP_PITCH, ApiItem(ctx, ITEM_ndmCopyProtectLinePitch));
    // The outline wins if both switches are on.
    ApiRecPut(record, CP_LOOK, ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectOutline) ? 3
                               : ApiItem(ctx, ITEM_ndmCopyProtectFuncSelectWhiteBackground) ? 255 : 0);
    ApiGetItemText(ctx, ITEM_ndmCopyProtectChar, (char *)record + CP_TEXT, 65);
    ApiGetItemText(ctx, ITEM_ndmCopyProtectFontName, (char *)record + CP_FONT, 32);
    ApiRecPut(record, CP_POINT, ApiItem(ctx, ITEM_ndmCopyProtectFontPoint));
    ApiRecPut(record, CP_STYLE, ApiItem(ctx, ITEM_ndmCopyProtectFontStyle));
    ApiRecPut(record, CP_ANGLE, ApiItem(ctx, ITEM_ndmCopyProtectAngle));
    return API_CP_RECORD;
}

int ApiSetTextStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    return id == 47 ? ApiSetHeaderFooter(ctx, record) : ApiSetCopyProtect(ctx, record);
}

int ApiVerifyTextStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    return id == 47 ? ApiVerifyHeaderFooter(ctx, record) : ApiVerifyCopyProtect(ctx, record);
}

int ApiGetTextStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    // A null record is passed on here, unlike in the set and verify handlers, because it asks for
    // the size.
    return id == 47 ? ApiGetHeaderFooter(ctx, record, version) : ApiGetCopyProtect(ctx, record);
}
