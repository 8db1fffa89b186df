// Capability handlers: the list builders they share, and the capabilities answered from one
// item by one rule (the table below); the special ones are in api_caps_special.cpp.
#include "api.h"
#include "cap.h"
#include "ucf_engine.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "mdl_image.h"
#include "mem.h"
#include "res.h"
#include "rule.h"
#include "unit.h"
#include "val.h"
#include "val_conditions.h"
#include <string.h>

// Answers numbered capability queries about the printer driver's items. The entry points at the
// end forward to one function, which looks up the capability's row in a table, checks its gate and
// runs the row's rule on the row's item. List answers work in two calls: with a null buffer the
// builders return only the count, and with a buffer they fill it and return the count again. Names
// are matched to values by position, so the paired producers must walk an item's options in the
// same order. Most failures come back as -1, while 0 means nothing is offered.
enum ApiCapRule {
    API_RULE_TRUE, API_RULE_ALLOWED, API_RULE_SELECTABLE_VALUES, API_RULE_PAPER_VALUES,
    API_RULE_TRAY_NAMES, API_RULE_OPTION_NAMES, API_RULE_PAPER_NAMES_ALLOWED, API_RULE_PAPER_NAMES,
    API_RULE_VALUE_TEXTS, API_RULE_VALUE_TEXTS_ID, API_RULE_HAS_NODE, API_RULE_SELECTABLE,
    API_RULE_MAX_COPIES, API_RULE_LENGTH_LIMIT, API_RULE_RANGE16, API_RULE_RANGE_WHEN_SELECTABLE,
    API_RULE_TEXT_LENGTH, API_RULE_RAW_WHEN_SELECTABLE, API_RULE_RAW, API_RULE_PAPER_SIZES,
    API_RULE_EXTENT16, API_RULE_SCALE_LIMITS, API_RULE_EXTENT32
};

// {capability, rule, item, argument (entry width, flags, maximum or minimum, second item),
// gating capability that must answer non-zero first (0 none)}
struct ApiCapDef {
    uint32_t id;
    uint16_t rule;
    uint16_t item;
    // What this holds depends on the rule. For the name rules it is the size of one output entry,
    // for API_RULE_SELECTABLE the flag bits of ApiIsItemSelectable, for the limit and range rules
    // non-zero for the maximum, and for the two "when selectable" rules the item whose state is
    // tested.
    uint16_t arg;
    uint16_t gate;
};

// A gate need not have a row here: 8 and 276 have none and are reached through ApiAskCapability.
// Example: {66, API_RULE_SELECTABLE_VALUES, ITEM_ndmStapleType, 0, 40} lists the staple values
// only if capability 40 answers something other than 0 and -1; otherwise 66 answers 0.
static const ApiCapDef kCapDefs[] = {
    {1, API_RULE_TRUE, 0, 0, 0},
    {2, API_RULE_ALLOWED, ITEM_dmDefaultSource, 0, 0},
    {3, API_RULE_TRAY_NAMES, ITEM_dmDefaultSource, 24, 0},
    {4, API_RULE_ALLOWED, ITEM_ndmMediaType, 0, 0},
    {5, API_RULE_OPTION_NAMES, ITEM_ndmMediaType, 64, 0},
    {6, API_RULE_ALLOWED, ITEM_ndmOutputTrayID, 0, 0},
    {7, API_RULE_OPTION_NAMES, ITEM_ndmOutputTrayID, 64, 0},
    {10, API_RULE_PAPER_VALUES, ITEM_dmPaperSize, 0, 0},
    {11, API_RULE_PAPER_NAMES, ITEM_dmPaperSize, 64, 0},
    {12, API_RULE_PAPER_SIZES, ITEM_dmPaperSize, 0, 0},
    {13, API_RULE_EXTENT16, 0, 5, 0},
    {14, API_RULE_EXTENT16, 0, 4, 0},
    {15, API_RULE_ALLOWED, ITEM_ndmOutPaperSize, 0, 0},
    {16, API_RULE_PAPER_NAMES_ALLOWED, ITEM_ndmOutPaperSize, 64, 0},
    {17, API_RULE_MAX_COPIES, 0, 0, 0},
    {20, API_RULE_SCALE_LIMITS, 0, 1, 0},
    {21, API_RULE_SCALE_LIMITS, 0, 0, 0},
    {24, API_RULE_TRUE, 0, 0, 0},
    {26, API_RULE_LENGTH_LIMIT, ITEM_ndmMarginOdd, 1, 0},
    {27, API_RULE_LENGTH_LIMIT, ITEM_ndmMarginOdd, 0, 0},
    {28, API_RULE_LENGTH_LIMIT, ITEM_ndmMarginEven, 1, 0},
    {29, API_RULE_LENGTH_LIMIT, ITEM_ndmMarginEven, 0, 0},
    {31, API_RULE_SELECTABLE, ITEM_ndmFuncSelectWaterMark, 1, 0},
    {35, API_RULE_LENGTH_LIMIT, ITEM_ndmShiftMarginX, 1, 0},
    {36, API_RULE_LENGTH_LIMIT, ITEM_ndmShiftMarginX, 0, 0},
    {37, API_RULE_LENGTH_LIMIT, ITEM_ndmShiftMarginY, 1, 0},
    {38, API_RULE_LENGTH_LIMIT, ITEM_ndmShiftMarginY, 0, 0},
    {39, API_RULE_ALLOWED, ITEM_ndmSortType, 0, 0},
    {40, API_RULE_ALLOWED, ITEM_ndmStapleType, 0, 0},
    {41, API_RULE_ALLOWED, ITEM_ndmPunchType, 0, 0},
    {42, API_RULE_HAS_NODE, ITEM_ndmExtOutputDirection, 0, 0},
    {43, API_RULE_SELECTABLE, ITEM_ndmExtOutputOrderly, 1, 0},
    {44, API_RULE_HAS_NODE, ITEM_ndmExtOutputWhitePaper, 0, 0},
    {46, API_RULE_HAS_NODE, ITEM_ndmUserID, 0, 0},
    {47, API_RULE_SELECTABLE_VALUES, ITEM_ndmExtPrintArea, 0, 0},
    {48, API_RULE_HAS_NODE, ITEM_ndmExtOutputPaperRotation, 0, 0},
    {52, API_RULE_SELECTABLE, ITEM_ndmActionStored, 1, 0},
    {53, API_RULE_SELECTABLE, ITEM_ndmActionOverlay, 1, 0},
    {55, API_RULE_HAS_NODE, ITEM_ndmPlaneUseCMYKCyan, 0, 0},
    {60, API_RULE_HAS_NODE, ITEM_ndmAdjustMode, 0, 0},
    {62, API_RULE_HAS_NODE, ITEM_ndmBrightness, 0, 0},
    {63, API_RULE_HAS_NODE, ITEM_ndmContrast, 0, 0},
    {64, API_RULE_HAS_NODE, ITEM_ndmSaturation, 0, 0},
    {65, API_RULE_HAS_NODE, ITEM_ndmColorBalanceR, 0, 0},
    {66, API_RULE_SELECTABLE_VALUES, ITEM_ndmStapleType, 0, 40},
    {67, API_RULE_SELECTABLE_VALUES, ITEM_ndmPunchType, 0, 41},
    {69, API_RULE_HAS_NODE, ITEM_ndmExtOutput2A4Fit, 0, 0},
    {70, API_RULE_HAS_NODE, ITEM_ndmQualityFuncColorRevision, 0, 0},
    {71, API_RULE_HAS_NODE, ITEM_ndmHFFuncSelectDate, 0, 0},
    {72, API_RULE_HAS_NODE, ITEM_ndmExtOutputEMFSpool, 0, 0},
    {73, API_RULE_HAS_NODE, ITEM_ndmImagePrint, 0, 0},
    {76, API_RULE_RANGE_WHEN_SELECTABLE, ITEM_ndmSeparationSheetCycle, ITEM_ndmExtOutput2SeparationSheet, 0},
    {78, API_RULE_SELECTABLE, ITEM_wdmWMFuncSelectOrder, 1, 0},
    {79, API_RULE_SELECTABLE, ITEM_ndmHFFuncSelectOrder, 1, 0},
    {80, API_RULE_SELECTABLE, ITEM_ndmFunc2SelectJobComplete, 3, 0},
    {81, API_RULE_SELECTABLE, ITEM_ndmFunc2SelectJobErr, 3, 0},
    {83, API_RULE_TEXT_LENGTH, ITEM_ndmJOBPassword, 0, 0},
    {84, API_RULE_SELECTABLE, ITEM_ndmFuncSelectCopyProtect, 1, 0},
    {87, API_RULE_SELECTABLE, ITEM_ndmPreviewPrint, 1, 0},
    {88, API_RULE_SELECTABLE, ITEM_ndmExtOutput2OrientationManualTray, 1, 0},
    {89, API_RULE_RAW_WHEN_SELECTABLE, ITEM_ndmPrnFuncAuthenticationMode, ITEM_ndmPrnFuncAuthenticationMode, 0},
    {90, API_RULE_TEXT_LENGTH, ITEM_wdmAuthenticationUserName, 0, 0},
    {91, API_RULE_TEXT_LENGTH, ITEM_wdmAuthenticationPassword, 0, 0},
    {94, API_RULE_SELECTABLE, ITEM_ndmExtOutputIndexRotation, 1, 0},
    {96, API_RULE_SELECTABLE, ITEM_ndmFuncSelectBack, 1, 0},
    {97, API_RULE_SELECTABLE, ITEM_ndmFuncSelectReverseCover, 1, 0},
    {99, API_RULE_SELECTABLE, ITEM_ndmFuncSelectChapter, 1, 0},
    {100, API_RULE_RAW_WHEN_SELECTABLE, ITEM_wdmChapterMax, ITEM_ndmFuncSelectChapter, 0},
    {101, API_RULE_SELECTABLE, ITEM_ndmNupLayout, 1, 0},
    {102, API_RULE_SELECTABLE, ITEM_ndmBookLayout, 1, 0},
    {107, API_RULE_ALLOWED, ITEM_dmColor, 0, 8},
    {108, API_RULE_SELECTABLE, ITEM_ndmFunc2SelectEdgeCorner, 1, 0},
    {109, API_RULE_SELECTABLE_VALUES, ITEM_ndmCornerPosi, 0, 108},
    {110, API_RULE_SELECTABLE, ITEM_ndmFuncSelectMarginOverlap, 1, 108},
    {111, API_RULE_SELECTABLE, ITEM_ndmFuncSelectCrops, 1, 0},
    {112, API_RULE_SELECTABLE, ITEM_ndmCreepMarginInside, 1, 0},
    {113, API_RULE_LENGTH_LIMIT, ITEM_ndmCreepMarginInside, 1, 0},
    {114, API_RULE_LENGTH_LIMIT, ITEM_ndmCreepMarginInside, 0, 0},
    {115, API_RULE_LENGTH_LIMIT, ITEM_ndmCreepMarginOutside, 1, 0},
    {116, API_RULE_LENGTH_LIMIT, ITEM_ndmCreepMarginOutside, 0, 0},
    {117, API_RULE_SELECTABLE, ITEM_ndmExtOutput2PaperFace, 1, 0},
    {119, API_RULE_SELECTABLE, ITEM_ndmExtOutput2NearStandard, 1, 0},
    {120, API_RULE_SELECTABLE, ITEM_ndmPrnFuncReduceFont, 1, 0},
    {121, API_RULE_SELECTABLE, ITEM_ndmActionPause, 1, 0},
    {122, API_RULE_SELECTABLE, ITEM_ndmActionSave, 1, 0},
    {123, API_RULE_SELECTABLE, ITEM_ndmActionPrintAndSave, 1, 0},
    {124, API_RULE_EXTENT32, 0, 1, 0},
    {125, API_RULE_EXTENT32, 0, 0, 0},
    {127, API_RULE_OPTION_NAMES, ITEM_ndmMediaType, 260, 0},
    {257, API_RULE_HAS_NODE, ITEM_ndmAdjustObject, 0, 0},
    {258, API_RULE_RANGE16, ITEM_ndmBrightness, 1, 0},
    {259, API_RULE_RANGE16, ITEM_ndmBrightness, 0, 0},
    {260, API_RULE_RANGE16, ITEM_ndmContrast, 1, 0},
    {261, API_RULE_RANGE16, ITEM_ndmContrast, 0, 0},
    {262, API_RULE_RANGE16, ITEM_ndmSaturation, 1, 0},
    {263, API_RULE_RANGE16, ITEM_ndmSaturation, 0, 0},
    {264, API_RULE_RANGE16, ITEM_ndmColorBalanceR, 1, 0},
    {265, API_RULE_RANGE16, ITEM_ndmColorBalanceR, 0, 0},
    {266, API_RULE_SELECTABLE_VALUES, ITEM_ndmPrintMacro, 0, 0},
    {267, API_RULE_VALUE_TEXTS, ITEM_ndmPrintMacro, 64, 0},
    {268, API_RULE_SELECTABLE_VALUES, ITEM_ndmBalanceMacro, 0, 0},
    {269, API_RULE_VALUE_TEXTS, ITEM_ndmBalanceMacro, 64, 0},
    {270, API_RULE_HAS_NODE, ITEM_ndmUseUserMacro, 0, 0},
    {273, API_RULE_HAS_NODE, ITEM_ndmQualityFuncEcoColor, 0, 0},
    {277, API_RULE_SELECTABLE_VALUES, ITEM_ndmICMType, 0, 276},
    {278, API_RULE_SELECTABLE_VALUES, ITEM_ndmICMIntent, 0, 276},
    {279, API_RULE_VALUE_TEXTS_ID, ITEM_ndmICMIntent, 64, 276},
    {280, API_RULE_HAS_NODE, ITEM_ndmExtOutputprinterSide, 0, 0},
    {0x30000, API_RULE_RAW, ITEM_ndmMachineTypeColor, 0, 0},
};

// The first row with the ID wins, so a second row for the same ID would never be reached. An ID
// without a row gives nullptr, which ApiCapByRule turns into -1.
static const ApiCapDef *ApiFindCapDef(uint32_t id)
{
    for (const ApiCapDef &d : kCapDefs)
        if (d.id == id)
            return &d;
    return nullptr;
}

// ---- asking other capabilities ----------------------------------------------------------------------

int ApiAskCapability(DriverContext *ctx, uint32_t id, void *buffer)
{
    int handle = ApiFindHandle(ctx);
    if (handle)
        return ApiGetCaps(handle, id, buffer);
    // A context without a handle (the constraint API's) asks the handler directly.
    const CapabilityRecord *rec = ApiFindCapabilityRecord(id);
    // A record that is absent, not available or without a handler answers 0, which
    // ApiIsCapabilityOffered reads as not offered.
    return rec && rec->available && rec->handler ? rec->handler(ctx, id, buffer) : 0;
}

int ApiIsCapabilityOffered(DriverContext *ctx, uint32_t id)
{
    // The null buffer makes list capabilities only count their entries, so no storage is needed to
    // ask. Failure (-1) and an empty answer (0) both mean not offered.
    int answer = ApiAskCapability(ctx, id, nullptr);
    return answer != 0 && answer != -1;
}

// Converts one text to a fixed-size ANSI entry padded with zeros. The width counts bytes, not
// characters, and must be at least 1 because the last byte is always written. Null or empty text
// is a success that leaves a blank entry; 0 is returned only when the conversion fails.
int ApiWideToEntry(char *entry, int width, const wchar_t *text)
{
    memset(entry, 0, (size_t)width);
    if (!text || !text[0])
        return 1;
    // The length of -1 makes the call convert the terminator too, so it must also fit. In a
    // double-byte code page, 40 two-byte characters need 81 bytes and fail for a width of 64,
    // although 40 characters seem to fit.
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, entry, width, nullptr, nullptr);
    if (n <= 0) {
        // A failed conversion may already have written part of the text, so the entry is blanked
        // again.
        memset(entry, 0, (size_t)width);
        return 0;
    }
    entry[width - 1] = 0;
    return 1;
}

// ---- nodes and items ---------------------------------------------------------------------------------

ItemNode *ApiFindItemNode(uint16_t item, DriverContext *ctx)
{
    // The node behind the item's control on a page is preferred; the item's own node is the
    // fallback. The control counts only if its page is a document tab or has its own sheet, and
    // the page's gate keyword is not disabled.
    const ItemControlRow *row = ItmFindItemControl(item);
    if (row && row->pageId && row->controlId) {
        PageDescriptor *page = ItmFindPage(ctx, row->pageId);
        ControlDescriptor *control = page ? ItmFindControl(ctx, page, row->controlId) : nullptr;
        // The order of the tests matters: control is null whenever page is null, so testing it
        // first protects the reads of page->flags and page->gateKeywordId.
        if (control && (page->flags & (PAGE_DOCUMENT_TAB | PAGE_OWN_SHEET))
            && RuleIsKeywordDisabled(ctx, (uint16_t)page->gateKeywordId) == 0) {
            ItemNode *node = RuleFindNodeByKeyword((uint16_t)control->keywordId, ctx);
            if (node)
                return node;
        }
    }
    return RuleFindNodeForItem(item, ctx);
}

// Flag bit 1 rejects a disabled option and bit 2 a hidden one. Capabilities 80 and 81 pass 3 and
// so test both, while the other selectable rows pass 1. With flags 0 it is enough that the nodes
// exist.
int ApiIsItemSelectable(DriverContext *ctx, uint16_t item, uint16_t option, uint32_t flags)
{
    // The item must have a node of its own, even if a page control would lead to one. The rules
    // are then asked about the node from ApiFindItemNode, which may be a different one.
    if (!RuleFindNodeForItem(item, ctx))
        return 0;
    const ItemNode *node = ApiFindItemNode(item, ctx);
    if (!node)
        return 0;
    if ((flags & 1) && RuleIsDisabled(node, option, ctx) == 1)
        return 0;
    if ((flags & 2) && RuleIsHidden(node, option, ctx) == 1)
        return 0;
    return 1;
}

// Each row holds an item followed by its replacements for adjust objects 0, 1 and 2. An item
// without a row is not replaced.
static const uint16_t kAdjust[][4] = {
    {ITEM_ndmDitherType, 967, 968, 969},       {ITEM_ndmColorMatchingMode, 961, 962, 963},
    {ITEM_ndmColorMode, 964, 965, 966},        {ITEM_ndmICMIntent, 958, 959, 960},
    {ITEM_ndmQualityFuncColorRevision, 1043, 1059, 1075},
    {ITEM_ndmBrightness, 970, 971, 972},       {ITEM_ndmContrast, 973, 974, 975},
    {ITEM_ndmSaturation, 976, 977, 978},       {ITEM_ndmColorBalanceR, 979, 980, 981},
    {ITEM_ndmColorBalanceG, 982, 983, 984},    {ITEM_ndmColorBalanceB, 985, 986, 987},
};

uint16_t ApiMapAdjustItemFor(DriverContext *, uint16_t item, uint32_t object)
{
    // Only three replacement columns exist, so a larger object would read past the row. Because
    // the parameter is unsigned, a raw value of -1 is caught here as well.
    if (object > 2)
        return item;
    for (const auto &row : kAdjust)
        if (row[0] == item)
            return row[1 + object];
    return item;
}

uint16_t ApiMapAdjustItem(DriverContext *ctx, uint16_t item)
{
    // Items are replaced only while the raw adjust mode is 1; in other modes the item passes
    // through whatever the object is. With mode 1 and object 2, ITEM_ndmContrast becomes 975.
    if (ItmGetRaw(ctx, ITEM_ndmAdjustMode) != 1)
        return item;
    return ApiMapAdjustItemFor(ctx, item, (uint32_t)ItmGetRaw(ctx, ITEM_ndmAdjustObject));
}

int ApiGetCmmCount(DriverContext *ctx)
{
    UcfApiExchangeRecord r = {};
    // A failed exchange and a negative count both become 0, so callers can use the result directly
    // as a loop bound.
    return UcfApiExchange(ctx, 0, &r) && r.w[0] > 0 ? r.w[0] : 0;
}

// The caller's buffer must hold at least 64 wide characters, since wcsncpy pads short text up to
// that size. Longer names are cut to 63 characters. The buffer is written even if the exchange
// fails, so only the return value tells whether the name is valid.
int ApiLoadCmmEntryName(DriverContext *ctx, int index, wchar_t *buffer)
{
    if (!buffer)
        return 0;
    // One element longer than the exchange's text size, so that the terminator set after the call
    // stays inside the array.
    wchar_t text[UCF_EXCHANGE_TEXT_CHARS + 1] = {};
    UcfApiExchangeRecord r = {};
    r.w[0] = index;
    r.text = text;
    int ok = UcfApiExchange(ctx, 1, &r);
    text[UCF_EXCHANGE_TEXT_CHARS] = 0;
    wcsncpy(buffer, text, 64);
    buffer[63] = 0;
    return ok;
}

// ---- list builders --------------------------------------------------------------------------------------

int ApiCapabilityListFromU16(DriverContext *ctx, uint32_t, int32_t *out, uint16_t key,
                             int32_t (*producer)(DriverContext *, uint16_t *, uint16_t))
{
    // The producer is called twice, first with null for the count and then with storage of that
    // size. It must therefore count exactly what it would write.
    int32_t n = producer(ctx, nullptr, key);
    if (n < 0)
        return -1;
    if (!out || n == 0)
        return n;
    uint16_t *values = (uint16_t *)MemAllocZero((size_t)n * sizeof(uint16_t));
    if (!values)
        return -1;
    int32_t got = producer(ctx, values, key);
    // A second count below the first is accepted and returned, so the caller must use this answer
    // and not the earlier count. A higher one is a failure.
    if (got < 0 || got > n) {
        MemFree(values);
        return -1;
    }
    // The values are widened from unsigned 16 bits, so 0xFFFF arrives as 65535 and not as -1.
    for (int32_t i = 0; i < got; i++)
        out[i] = values[i];
    MemFree(values);
    return got;
}

// Works like ApiCapabilityListFromU16, but for texts. The same width serves two units: wide
// characters per entry in the temporary block and bytes per entry in the output, which must hold
// count times width bytes.
int ApiCapabilityListFromText(DriverContext *ctx, uint32_t, char *out, int width, uint16_t key,
                              int32_t (*producer)(DriverContext *, wchar_t *, int, uint16_t))
{
    int32_t n = producer(ctx, nullptr, width, key);
    if (n < 0)
        return -1;
    if (!out || n == 0)
        return n;
    wchar_t *names = (wchar_t *)MemAllocZero((size_t)n * (size_t)width * sizeof(wchar_t));
    if (!names)
        return -1;
    int32_t got = producer(ctx, names, width, key);
    int answer = got < 0 || got > n ? -1 : got;
    for (int32_t i = 0; answer > 0 && i < got; i++) {
        // The conversion reads up to a terminator, so one is forced into the last character of
        // each entry; a text filling its entry would otherwise run into the next. With width 64,
        // entry 1 ends at index 127.
        names[(size_t)(i + 1) * (size_t)width - 1] = 0;
        if (!ApiWideToEntry(out + (size_t)i * (size_t)width, width, names + (size_t)i * (size_t)width))
            answer = -1;
    }
    MemFree(names);
    return answer;
}

int ApiListAllowedValues(DriverContext *ctx, int32_t *out, uint16_t item)
{
    uint32_t count = 0;
    // In this counting call only -1 is a failure, whereas the filling call below must return
    // exactly 0.
    int r = ValGetAllowedValues(ctx, item, 0, nullptr, &count);
    if (r == -1)
        return -1;
    // This comes before the tray case, so an output tray item without allowed values answers 0 and
    // not a list holding just the automatic entry.
    if (count == 0)
        return 0;
    int32_t *values = (int32_t *)MemAllocZero(count * sizeof(int32_t));
    if (!values)
        return -1;
    uint32_t got = 0;
    if (ValGetAllowedValues(ctx, item, count, values, &got) != 0 || got > count) {
        MemFree(values);
        return -1;
    }
    int n = 0;
    // Examples: {0, 3, 5} gives 0, 3, 5; {0, 3} gives only 0; {3, 5} gives 0, 3, 5, one more than
    // was fetched. Buffers must therefore be sized from this function's own count, not from
    // ValGetAllowedValues. A null output runs through the same steps, so both calls agree.
    if (item == ITEM_ndmOutputTrayID) {
        // The output tray list starts with 0 (automatic); a single tray leaves only that.
        int nonZero = 0;
        for (uint32_t i = 0; i < got; i++)
            nonZero += values[i] != 0;
        if (out)
            out[0] = 0;
        n = 1;
        if (nonZero > 1)
            for (uint32_t i = 0; i < got; i++)
                if (values[i] != 0) {
                    if (out)
                        out[n] = values[i];
                    n++;
                }
    } else {
        for (uint32_t i = 0; i < got; i++) {
            if (out)
                out[n] = values[i];
            n++;
        }
    }
    MemFree(values);
    return n;
}

// Lists the option values of a pick-one node as 16-bit IDs. Filter bit 1 leaves out options that
// are disabled or hidden; 0 lists them all. An empty result is reported as -1, so this producer
// never returns 0.
int32_t ApiListItemValueIds(DriverContext *ctx, uint16_t *out, uint16_t item, uint32_t filter)
{
    const ItemNode *node = RuleFindNodeForItem(item, ctx);
    if (!node || (node->type & ~MDL_TYPE_FLAGS & 0xFF) != MDL_TYPE_PICKONE || !node->values)
        return -1;
    int32_t n = 0;
    int steps = 0;
    // The step limit ends the walk even if the option chain loops back on itself.
    for (const OptionRecord *o = (const OptionRecord *)node->values; o && steps < RULE_CHAIN_LIMIT;
         o = o->next, steps++) {
        // An option without a name-table entry fails the whole list instead of being skipped. The
        // lookup comes before the filter, so this holds for options the filter would drop too.
        const OptionNameEntry *e = ItmFindOptionEntry(item, (uint16_t)o->optionId);
        if (!e)
            return -1;
        if ((filter & 1) && (RuleIsDisabled(node, (uint16_t)o->optionId, ctx) == 1
                             || RuleIsHidden(node, (uint16_t)o->optionId, ctx) == 1))
            continue;
        if (out)
            out[n] = (uint16_t)e->value;
        n++;
    }
    return n ? n : -1;
}

int32_t ApiListAllValueIds(DriverContext *ctx, uint16_t *out, uint16_t item)
{
    return ApiListItemValueIds(ctx, out, item, 0);
}

// Must keep the order and filter of ApiListItemValueIds, because ApiListAllowedValueNames takes
// name k as the text of value k. The name-table lookup is absent here, as the option ID itself
// serves as the string ID.
int32_t ApiListItemValueNames(DriverContext *ctx, wchar_t *out, int width, uint16_t item,
                              uint32_t filter)
{
    const ItemNode *node = RuleFindNodeForItem(item, ctx);
    if (!node || (node->type & ~MDL_TYPE_FLAGS & 0xFF) != MDL_TYPE_PICKONE || !node->values)
        return -1;
    int32_t n = 0;
    int steps = 0;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o && steps < RULE_CHAIN_LIMIT;
         o = o->next, steps++) {
        if ((filter & 1) && (RuleIsDisabled(node, (uint16_t)o->optionId, ctx) == 1
                             || RuleIsHidden(node, (uint16_t)o->optionId, ctx) == 1))
            continue;
        if (out)
            ResLoadString(ctx, (uint32_t)o->optionId, out + (size_t)n * (size_t)width, (uint32_t)width, 0);
        n++;
    }
    return n ? n : -1;
}

int32_t ApiListAllValueNames(DriverContext *ctx, wchar_t *out, int width, uint16_t item)
{
    return ApiListItemValueNames(ctx, out, width, item, 0);
}

int ApiListSelectableValues(DriverContext *ctx, int32_t *out, uint16_t item)
{
    // The values come from CapListItemValueIds, not from the local option walk, so what is left
    // out is decided there.
    return ApiCapabilityListFromU16(ctx, 0, out, item, CapListItemValueIds);
}

// Joins three lists: the allowed values give the output order, the ID producer finds each value's
// position, and the name producer gives the text at that position. With allowed {7, 9} and IDs {9,
// 4, 7}, the output is text 2 and then text 0. Unlike ApiListAllowedValues, an empty list is
// answered with -1.
int ApiListAllowedValueNames(DriverContext *ctx, char *out, uint16_t item, int width,
                             int32_t (*ids)(DriverContext *, uint16_t *, uint16_t),
                             int32_t (*names)(DriverContext *, wchar_t *, int, uint16_t))
{
    int n = ApiListAllowedValues(ctx, nullptr, item);
    if (n <= 0)
        return -1;
    if (!out)
        return n;
    int32_t *allowed = (int32_t *)MemAllocZero((size_t)n * sizeof(int32_t));
    int d = ids(ctx, nullptr, item), e = names(ctx, nullptr, width, item);
    int32_t *values = d > 0 ? (int32_t *)MemAllocZero((size_t)d * sizeof(int32_t)) : nullptr;
    char *texts = e > 0 ? (char *)MemAllocZero((size_t)e * (size_t)width) : nullptr;
    int answer = -1;
    // The tests run from left to right, so the allocations are checked before they are filled.
    // Unequal ID and name counts would break the match by position, and a list whose length
    // changed since it was counted no longer fits its block; both end in -1.
    if (allowed && values && texts && d == e && ApiListAllowedValues(ctx, allowed, item) == n
        && ApiCapabilityListFromU16(ctx, 0, values, item, ids) == d
        && ApiCapabilityListFromText(ctx, 0, texts, width, item, names) == e) {
        answer = n;
        wchar_t *scratch = ctx->work->scratch;
        for (int i = 0; i < n; i++) {
            char *entry = out + (size_t)i * (size_t)width;
            int at = -1;
            // The search stops at the first match, so if two options share a value, the earlier
            // one supplies the name.
            for (int k = 0; k < d && at < 0; k++)
                if (values[k] == allowed[i])
                    at = k;
            if (at >= 0) {
                memcpy(entry, texts + (size_t)at * (size_t)width, (size_t)width);
            } else {
                // An allowed value that the ID list lacks gets the text of string 204, so entry i
                // still belongs to allowed value i. The context's shared scratch buffer is
                // converted at once, before anything else can reuse it.
                ResLoadString(ctx, 204, scratch, CTX_TEXT_CHARS, 0);
                if (!ApiWideToEntry(entry, width, scratch))
                    answer = -1;
            }
        }
    }
    // Success and failure both end here, so any of the three pointers may be null.
    MemFree(allowed);
    MemFree(values);
    MemFree(texts);
    return answer;
}

// The API's value-name table: {value-name ID, language string ID}.
static const uint16_t kValueNames[][2] = {
    {2284, 261}, {2285, 262}, {2286, 263}, {2431, 1012}, {2435, 1013}, {2436, 1014}, {2447, 1018},
    {2448, 1019}, {2747, 1130}, {2746, 1131}, {2745, 1132}, {2856, 1143}, {2857, 1144},
    {2122, 60401}, {2126, 60402}, {2127, 60403}, {2128, 60404}, {2481, 491}, {2565, 60405},
    {2883, 13014}, {2131, 60407}, {2132, 60405}, {2026, 13479}, {2027, 13480}, {2701, 13463},
    {2702, 13464}, {2514, 13467}, {2515, 13468}, {3087, 13469}, {3088, 13470}, {2669, 92},
    {2670, 13471}, {2671, 13472}, {2672, 92}, {2673, 13471}, {2674, 13473}, {2184, 13474},
    {2186, 13475}, {2185, 13476}, {2840, 13463}, {2841, 13464}, {3053, 13477}, {3055, 13478},
    {3197, 13537}, {3169, 13493}, {3170, 13494}, {3171, 13495}, {2001, 13376}, {3217, 13644},
    {3218, 13645}, {3219, 13646}, {3220, 13647}, {3221, 13648}, {3222, 13649}, {3224, 13650},
    {3226, 13651}, {3228, 13652},
};

// Looks up texts through the item's value pairs: the raw value gives a logical ID, which leads to
// the string. Mode 1 loads the logical ID as the string ID itself; mode 0 translates it through
// kValueNames first, so 2481 loads string 491.
int ApiListValueTexts(DriverContext *ctx, char *out, uint16_t item, int width, int mode)
{
    int n = ApiListSelectableValues(ctx, nullptr, item);
    if (n == 0)
        return -1;
    // A null output returns the count before the mode is checked, so an unsupported mode fails
    // only when the list is filled.
    if (!out || n < 0)
        return n;
    if (mode != 0 && mode != 1)
        return -1;
    int32_t *values = (int32_t *)MemAllocZero((size_t)n * sizeof(int32_t));
    wchar_t *scratch = (wchar_t *)MemAllocZero((size_t)(width + 1) * sizeof(wchar_t));
    int answer = -1;
    ItemRecord *rec = ItmFindRecord(ctx, item);
    if (values && scratch && rec && rec->info && ApiListSelectableValues(ctx, values, item) == n) {
        answer = n;
        for (int i = 0; i < n; i++) {
            uint32_t nameId = 0;
            // The pair list ends at a logical ID of 0, which is why 0 can also stand for "no name
            // found" below.
            for (const ItemValuePair *p = rec->info->values; p && p->logical; p++)
                if (p->raw == (uint32_t)values[i]) {
                    nameId = p->logical;
                    break;
                }
            uint32_t stringId = mode == 1 ? nameId : 0;
            if (mode == 0)
                for (const auto &row : kValueNames)
                    if (row[0] == nameId) {
                        stringId = row[1];
                        break;
                    }
            // A value without a string ID keeps its place: entry i is not written, and later texts
            // stay in line with their values.
            if (!stringId)
                continue;
            // Emptied first, so that a load that writes nothing gives a blank entry and not the
            // previous value's text.
            scratch[0] = 0;
            ResLoadString(ctx, stringId, scratch, (uint32_t)width, 0);
            if (!ApiWideToEntry(out + (size_t)i * (size_t)width, width, scratch))
                answer = -1;
        }
    }
    MemFree(values);
    MemFree(scratch);
    return answer;
}

// ---- producers of the device-capability lists --------------------------------------------------------

// The API's list producers walk the options as the device capabilities do: trays leave out
// what the rules disable; the output papers list every option, the page sizes the enabled ones.
static int32_t ApiWalkList(DriverContext *ctx, uint16_t item, int what, void *out, int width)
{
    // Three cases follow: the paper source walks a slot list with no flags; the paper size walks a
    // pick-one list with CAP_WALK_ANY_LIST; another item, such as ITEM_ndmOutPaperSize, adds
    // CAP_WALK_ALL.
    int tray = item == ITEM_dmDefaultSource;
    uint32_t flags = tray ? 0u : CAP_WALK_ANY_LIST;
    if (!tray && item != ITEM_dmPaperSize)
        flags |= CAP_WALK_ALL;
    CapOptionWalk walk = {item, (uint16_t)(tray ? MDL_TYPE_PICKSLOT : MDL_TYPE_PICKONE), flags, width};
    return CapWalkOptions(ctx, &walk, what, out);
}

// This and the three producers below only adapt ApiWalkList to the builders' signatures. A value
// producer and its name producer pass the same item and so get the same flags, which keeps their
// positions aligned.
static int32_t ApiTrayValues(DriverContext *ctx, uint16_t *out, uint16_t item)
{
    return ApiWalkList(ctx, item, CAP_WALK_VALUES, out, 0);
}

static int32_t ApiTrayNames(DriverContext *ctx, wchar_t *out, int width, uint16_t item)
{
    return ApiWalkList(ctx, item, CAP_WALK_NAMES, out, width);
}

static int32_t ApiPaperValues(DriverContext *ctx, uint16_t *out, uint16_t item)
{
    return ApiWalkList(ctx, item, CAP_WALK_VALUES, out, 0);
}

static int32_t ApiPaperNames(DriverContext *ctx, wchar_t *out, int width, uint16_t item)
{
    return ApiWalkList(ctx, item, CAP_WALK_NAMES, out, width);
}

// Returns the number of papers, not of integers, so the buffer needs two int32_t per paper.
// Disabled papers are left out, and the sizes are copied as stored, without conversion.
static int ApiPaperSizes(DriverContext *ctx, int32_t *out)
{
    const ItemNode *node = RuleFindNodeForItem(ITEM_dmPaperSize, ctx);
    // The type must match exactly, because the cast to PageOptionRecord below is valid only for
    // options of a page list.
    if (!node || node->type != MDL_TYPE_PICKPAGE)
        return -1;
    int n = 0, steps = 0;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o && steps < RULE_CHAIN_LIMIT;
         o = o->next, steps++) {
        if (RuleIsDisabled(node, (uint16_t)o->optionId, ctx) == 1)
            continue;
        const PageOptionRecord *p = (const PageOptionRecord *)o;
        if (out) {
            // The index counts listed papers, not walked options, so skipped ones leave no gap:
            // the third listed paper fills out[4] and out[5].
            out[2 * n] = p->width;
            out[2 * n + 1] = p->length;
        }
        n++;
    }
    return n;
}

// ---- numeric ranges ------------------------------------------------------------------------------------

// The numeric range of the item's node; 0 when it has no numeric node with a range.
static int ApiGetItemRange(DriverContext *ctx, uint16_t item, int32_t *minimum, int32_t *maximum)
{
    const ItemNode *node = RuleFindNodeForItem(item, ctx);
    // The type is tested before the values pointer is read as a NumericRange. On a 0 return both
    // outputs keep what the caller put in them.
    if (!node || (node->type & 0xFF) != MDL_TYPE_NUMERIC || !node->values)
        return 0;
    const NumericRange *r = (const NumericRange *)node->values;
    *minimum = r->minimum;
    *maximum = r->maximum;
    return 1;
}

static int32_t ApiLengthTo10thMm(int32_t dots)
{
    int32_t sign = dots < 0 ? -1 : 1;
    // UnitFromDots takes an unsigned length, so the sign is removed first and put back afterwards:
    // -600 is converted as 600 and the result negated.
    return sign * (int32_t)UnitFromDots(UNIT_10TH_MM, (uint32_t)(dots * sign), 1200);
}

static int ApiExtent16(DriverContext *ctx, void *buffer, int maximum)
{
    intptr_t w = ctx->model->slot[maximum ? MI_MAX_WIDTH : MI_MIN_WIDTH];
    intptr_t l = ctx->model->slot[maximum ? MI_MAX_LENGTH : MI_MIN_LENGTH];
    int16_t pair[2] = {(int16_t)ApiLengthTo10thMm((int32_t)w), (int16_t)ApiLengthTo10thMm((int32_t)l)};
    if (buffer)
        memcpy(buffer, pair, sizeof pair);
    // Width goes into the low half and length into the high half: 2100 by 2970 gives 2970 * 65536
    // + 2100 = 194644020. The casts to uint16_t keep a negative width from setting bits in the
    // length's half.
    return (int)(((uint32_t)(uint16_t)pair[1] << 16) | (uint16_t)pair[0]);
}

// The engine build's limit queries: the items come in pairs (98 and 99, 96 and 97, 691 and 692).
static int ApiGetPairLimit(DriverContext *ctx, uint16_t item, int maximum, int32_t *value)
{
    // Exactly one of the four pointers passed on is not null, and it points at v. For
    // ITEM_ndmMarginEven with maximum 1 that is maxB, so the call fills only the second item's
    // maximum.
    int32_t v = 0;
    int32_t *mn = maximum ? nullptr : &v, *mx = maximum ? &v : nullptr;
    int second = item == ITEM_ndmMarginEven || item == ITEM_ndmShiftMarginY || item == ITEM_ndmCreepMarginOutside;
    int32_t *minA = second ? nullptr : mn, *maxA = second ? nullptr : mx;
    int32_t *minB = second ? mn : nullptr, *maxB = second ? mx : nullptr;
    int ok;
    // The last branch takes every item not named before it, so a new API_RULE_LENGTH_LIMIT row for
    // another item needs a branch of its own, and an entry in the test for second if it is the
    // second of its pair.
    if (item == ITEM_ndmMarginOdd || item == ITEM_ndmMarginEven)
        ok = CapGetMarginLimits(ctx, minA, maxA, minB, maxB);
    else if (item == ITEM_ndmShiftMarginX || item == ITEM_ndmShiftMarginY)
        ok = CapGetItem96Limits(ctx, minA, maxA, minB, maxB);
    else
        ok = CapGetItem691Limits(ctx, minA, maxA, minB, maxB);
    *value = v;
    return ok;
}

// ---- the table-driven handler ----------------------------------------------------------------------------

static int ApiCapByRule(DriverContext *ctx, uint32_t id, void *buffer)
{
    const ApiCapDef *d = ApiFindCapDef(id);
    if (!d)
        return -1;
    // Asking the gate can lead back into this function, as 109 asks 108, so gates in the table
    // must never form a circle.
    if (d->gate) {
        // A gate that failed (-1) offers nothing either.
        if (!ApiIsCapabilityOffered(ctx, d->gate))
            return 0;
    }
    // The same buffer is seen as 32-bit values or as fixed-size text entries; the rule decides
    // which view is used.
    int32_t *values = (int32_t *)buffer;
    char *names = (char *)buffer;
    int32_t lo = 0, hi = 0;
    switch (d->rule) {
    case API_RULE_TRUE: return 1;
    case API_RULE_ALLOWED: return ApiListAllowedValues(ctx, values, d->item);
    case API_RULE_SELECTABLE_VALUES: return ApiListSelectableValues(ctx, values, d->item);
    case API_RULE_PAPER_VALUES: return ApiCapabilityListFromU16(ctx, id, values, d->item, ApiPaperValues);
    case API_RULE_TRAY_NAMES:
        return ApiListAllowedValueNames(ctx, names, d->item, d->arg, ApiTrayValues, ApiTrayNames);
    case API_RULE_OPTION_NAMES:
        return ApiListAllowedValueNames(ctx, names, d->item, d->arg, ApiListAllValueIds, ApiListAllValueNames);
    case API_RULE_PAPER_NAMES_ALLOWED:
        return ApiListAllowedValueNames(ctx, names, d->item, d->arg, ApiPaperValues, ApiPaperNames);
    case API_RULE_PAPER_NAMES: return ApiCapabilityListFromText(ctx, id, names, d->arg, d->item, ApiPaperNames);
    case API_RULE_VALUE_TEXTS: return ApiListValueTexts(ctx, names, d->item, d->arg, 0);
    case API_RULE_VALUE_TEXTS_ID: return ApiListValueTexts(ctx, names, d->item, d->arg, 1);
    case API_RULE_HAS_NODE: return CapItemHasNode(ctx, 0, d->item);
    case API_RULE_SELECTABLE: return ApiIsItemSelectable(ctx, d->item, 0, d->arg);
    case API_RULE_MAX_COPIES: return CapGetMaxCopies(ctx);
    case API_RULE_LENGTH_LIMIT: return ApiGetPairLimit(ctx, d->item, d->arg, &lo) ? lo : -1;
    case API_RULE_RANGE16:
        // 65535 stands for an item without a numeric range. Real limits are cut to 16 unsigned
        // bits, so a minimum of -50 comes back as 65486 and the caller must read it as a signed
        // 16-bit number.
        if (!ApiGetItemRange(ctx, d->item, &lo, &hi))
            return 65535;
        return (uint16_t)(d->arg ? hi : lo);
    case API_RULE_RANGE_WHEN_SELECTABLE:
        // Two items take part: the one in arg must be selectable, while the range belongs to the
        // row's own item. Only the maximum is returned.
        if (!ApiIsItemSelectable(ctx, d->arg, 0, 1))
            return 0;
        return ApiGetItemRange(ctx, d->item, &lo, &hi) ? hi : -1;
    case API_RULE_TEXT_LENGTH: {
        const ItemNode *node = ApiFindItemNode(d->item, ctx);
        // The type test guards the cast to StringValueRecord. An item without a string node
        // answers 0, not -1.
        if (!node || !node->values || (node->type & 0xFF) != MDL_TYPE_STRING)
            return 0;
        return (uint16_t)((const StringValueRecord *)node->values)->number;
    }
    case API_RULE_RAW_WHEN_SELECTABLE:
        // For capability 100 the raw chapter maximum is given only while ITEM_ndmFuncSelectChapter
        // is selectable; capability 89 names the same item twice and so tests the item it reads.
        return ApiIsItemSelectable(ctx, d->arg, 0, 1) ? (int)ItmGetRaw(ctx, d->item) : 0;
    case API_RULE_RAW: return (int)ItmGetRaw(ctx, d->item);
    case API_RULE_PAPER_SIZES: return ApiPaperSizes(ctx, values);
    // Capability 13 passes 5 and gets the maximum, 14 passes 4 and gets the minimum. Here arg is
    // compared with 4 and is not a zero or non-zero switch.
    case API_RULE_EXTENT16: return ApiExtent16(ctx, buffer, d->arg != 4);
    case API_RULE_SCALE_LIMITS: {
        int16_t pair[2] = {};
        // A non-zero arg asks for the second pair of the call and 0 for the first; the other
        // pointer is null. The pair is packed as in ApiExtent16, so it can be read from the return
        // value without a buffer.
        if (!CapGetScaleLimits(ctx, d->arg ? nullptr : pair, d->arg ? pair : nullptr))
            return -1;
        if (buffer)
            memcpy(buffer, pair, sizeof pair);
        return (int)(((uint32_t)(uint16_t)pair[1] << 16) | (uint16_t)pair[0]);
    }
    case API_RULE_EXTENT32: {
        int32_t pair[2] = {};
        CapGetExtentRawI32(ctx, pair, d->arg);
        if (buffer)
            memcpy(buffer, pair, sizeof pair);
        // Two 32-bit numbers do not fit the return value, so the pair is delivered only through
        // the buffer, which must hold 8 bytes; 1 just says that the capability is answered.
        return 1;
    }
    default: return -1;
    }
}

// All seven entry points have the same body, so the capability ID alone decides the behaviour and
// not the function it is called through.
int ApiCapTrue(DriverContext *ctx, uint32_t id, void *buffer) { return ApiCapByRule(ctx, id, buffer); }
int ApiCapValueList(DriverContext *ctx, uint32_t id, void *buffer) { return ApiCapByRule(ctx, id, buffer); }
int ApiCapNameList(DriverContext *ctx, uint32_t id, void *buffer) { return ApiCapByRule(ctx, id, buffer); }
int ApiCapHasNode(DriverContext *ctx, uint32_t id, void *buffer) { return ApiCapByRule(ctx, id, buffer); }
int ApiCapSelectable(DriverContext *ctx, uint32_t id, void *buffer) { return ApiCapByRule(ctx, id, buffer); }
int ApiCapNumber(DriverContext *ctx, uint32_t id, void *buffer) { return ApiCapByRule(ctx, id, buffer); }
int ApiCapExtent(DriverContext *ctx, uint32_t id, void *buffer) { return ApiCapByRule(ctx, id, buffer); }
