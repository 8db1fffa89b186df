// Item attribute flags and the fixed wiring of items and controls of this model.
#include "dlg_attr.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_names.h"
#include "itm_ids.h"
#include "sys.h"
#include <string.h>

// Adjusts the loaded item, page and control tables of one context in place. DlgInitAttributeFlags
// drives it: item attributes and control flags come first, then controls are pointed at other
// items by copying keyword IDs, items are made to share a storage place, and two type-data blocks
// are converted to item IDs. Items behind a control are found through its current keyword, so a
// keyword copy changes what later lookups of that control return. The converted blocks are shared
// by the whole process, while the other changes stay in the tables reached from the context.
#define CLASSES_PAPER 0x1030000ull  // refresh classes 16, 17 and 24
#define CLASS_20 0x100000ull

// Both ends are inclusive, so a single item is written with first equal to last.
struct IdRange {
    uint16_t first, last;
};

// Items whose stores refresh the paper, tray and output controls.
static const IdRange kPaperClassItems[] = {
    {7, 8}, {13, 13}, {46, 46}, {54, 56}, {58, 58}, {78, 78}, {91, 91}, {94, 94}, {209, 209},
    {511, 511}, {10013, 10014}, {10018, 10018}, {10020, 10021}, {10023, 10023}, {10047, 10049},
    {10056, 10059}, {10062, 10062}, {10066, 10070}, {10143, 10206}, {10290, 10290},
};
// Both IDs also lie in the paper ranges, so these items end with 0x1030000 | 0x100000 = 0x1130000.
static const uint16_t kClass20Items[] = {10062, 10070};
static const uint16_t kLengthItems[] = {96, 97, 98, 99, 691, 692};

static void AttrItemFlags(DriverContext *ctx)
{
    // Attributes are cleared first because the passes below combine bits with OR; a second run
    // therefore gives the same result instead of keeping old bits.
    ItemTable *table = ctx->items;
    for (uint16_t i = 0; i < table->count; i++)
        table->records[i].attributes = 0;
    // The counter is 32 bits wide so that a range ending at 65535 could still finish. IDs without
    // a record in this table are skipped.
    for (const IdRange &r : kPaperClassItems)
        for (uint32_t id = r.first; id <= r.last; id++)
            if (ItemRecord *rec = ItmFindRecord(ctx, (uint16_t)id))
                rec->attributes |= CLASSES_PAPER;
    for (uint16_t id : kClass20Items)
        if (ItemRecord *rec = ItmFindRecord(ctx, id))
            rec->attributes |= CLASS_20;
    for (uint16_t id : kLengthItems)
        if (ItemRecord *rec = ItmFindRecord(ctx, id))
            rec->attributes |= ITM_ATTR_LENGTH_1200;
}

// ---- control flags -----------------------------------------------------------------------

enum { SET_FLAGS, ADD_FLAGS };
// SET_FLAGS replaces the control's flags and ADD_FLAGS keeps them and ORs in new bits. Rows apply
// in table order, so a SET row placed after an ADD row for the same control would wipe the added
// bits.
struct ControlFlagRow {
    uint16_t controlId;
    uint16_t pageId;        // 0: every page
    int op;
    uint32_t flags;
};

static const ControlFlagRow kControlFlags[] = {
    {2032, 0, SET_FLAGS, 0x100000}, {2041, 0, SET_FLAGS, 0x100000}, {2100, 0, SET_FLAGS, 0x10000},
    {2102, 0, SET_FLAGS, 0x20000}, {2895, 0, SET_FLAGS, 0x1000000},
    {2038, 0, ADD_FLAGS, 0x2000000}, {2080, 0, ADD_FLAGS, 0x2000000}, {2097, 0, ADD_FLAGS, 0x2000000},
    {2115, 0, ADD_FLAGS, 0x2000000}, {2715, 0, ADD_FLAGS, 0x2000000}, {2923, 0, ADD_FLAGS, 0x2000000},
    {3115, 0, ADD_FLAGS, 0x2000000},
    {2263, 0, ADD_FLAGS, 0x200000}, {2266, 0, ADD_FLAGS, 0x200000}, {2269, 0, ADD_FLAGS, 0x200000},
    {2272, 0, ADD_FLAGS, 0x200000}, {2274, 0, ADD_FLAGS, 0x200000}, {2276, 0, ADD_FLAGS, 0x200000},
    {2322, 0, ADD_FLAGS, 0x200000}, {2325, 0, ADD_FLAGS, 0x200000}, {2328, 0, ADD_FLAGS, 0x200000},
    {2344, 0, ADD_FLAGS, 0x200000}, {2419, 0, ADD_FLAGS, 0x200000}, {2421, 0, ADD_FLAGS, 0x200000},
    {2470, 0, ADD_FLAGS, 0x200000}, {2602, 0, ADD_FLAGS, 0x200000}, {2649, 0, ADD_FLAGS, 0x200000},
    {2935, 0, ADD_FLAGS, 0x200000}, {2953, 0, ADD_FLAGS, 0x200000}, {2956, 0, ADD_FLAGS, 0x200000},
    {2965, 0, ADD_FLAGS, 0x200000}, {3031, 0, ADD_FLAGS, 0x200000}, {3034, 0, ADD_FLAGS, 0x200000},
    {3037, 0, ADD_FLAGS, 0x200000},
    {2341, 0, ADD_FLAGS, 0x400000}, {2586, 0, ADD_FLAGS, 0x400000},
    {2243, 0, ADD_FLAGS, 0x800000}, {2423, 0, ADD_FLAGS, 0x800000}, {2532, 0, ADD_FLAGS, 0x800000},
    {2988, 0, ADD_FLAGS, 0x800000}, {2996, 0, ADD_FLAGS, 0x800000}, {2999, 0, ADD_FLAGS, 0x800000},
    {3003, 0, ADD_FLAGS, 0x800000}, {3006, 0, ADD_FLAGS, 0x800000}, {3058, 0, ADD_FLAGS, 0x800000},
    {3059, 0, ADD_FLAGS, 0x800000}, {3107, 0, ADD_FLAGS, 0x800000}, {2667, 1039, ADD_FLAGS, 0x800000},
};

// Linear search; n has to match the array length, which the callers below pass as a literal, so
// adding an ID there means raising that number too.
static int AttrIdIn(uint16_t id, const uint16_t *ids, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (ids[i] == id)
            return 1;
    return 0;
}

// Walks the controls page by page and applies the table first, then the conditional bits. That
// order matters: control 2100 is set to 0x10000 by its row and, if its type is 47, ends as
// 0x8010000. Run before the table, the conditional bit would be lost to the SET row.
static void AttrControlFlags(DriverContext *ctx)
{
    static const uint16_t kType47[] = {2085, 2087, 2100, 2102, 2895, 2941, 2457};
    static const uint16_t kTypes42to49[] = {2164, 2036, 2078, 2095, 2921, 3112, 2109, 2713, 2134, 2384};
    int deviceSheet = ItmGetRaw(ctx, ITEM_envDeviceSheet) != 0;
    int lockPages = SysIsModuleFeatureEnabled(ctx, 2, 0);
    PageTable *pages = ctx->pages;
    for (uint16_t p = 0; pages && pages->pages && p < pages->count; p++) {
        PageDescriptor *page = &pages->pages[p];
        for (uint16_t c = 0; page->controls && c < page->controlCount; c++) {
            ControlDescriptor *ctl = &page->controls[c];
            for (const ControlFlagRow &row : kControlFlags) {
                // A page ID of 0 in the row matches on every page; the row for control 2667
                // applies on page 1039 alone.
                if (row.controlId != ctl->controlId || (row.pageId && row.pageId != page->pageId))
                    continue;
                ctl->flags = row.op == SET_FLAGS ? row.flags : (ctl->flags | row.flags);
            }
            // Without the device sheet setting, these two controls get an extra bit. The page is
            // tested as well, so a control with the same ID elsewhere is left alone.
            if (!deviceSheet && ((ctl->controlId == 2361 && page->pageId == 1025) ||
                                 (ctl->controlId == 3085 && page->pageId == 4027)))
                ctl->flags |= 0x20000000;
            if (ctl->controlType == 47 && AttrIdIn(ctl->controlId, kType47, 7))
                ctl->flags |= 0x8000000;
            if (ctl->controlType >= 42 && ctl->controlType <= 49 &&
                AttrIdIn(ctl->controlId, kTypes42to49, 10))
                ctl->flags |= 0x4000000;
            if (lockPages && page->pageId == 4031 && ctl->lockKind != 0)
                ctl->lockFlags |= 1;
        }
    }
}

// ---- wiring between controls and items ------------------------------------------------------------

static ControlDescriptor *AttrControl(DriverContext *ctx, uint16_t pageId, uint16_t controlId)
{
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    return page ? ItmFindControl(ctx, page, controlId) : nullptr;
}

// Goes from control to item by keyword, not by a fixed ID. The result is null if the page, the
// control or the record is not found, and the helpers that take it accept null.
static ItemRecord *AttrControlItem(DriverContext *ctx, uint16_t pageId, uint16_t controlId)
{
    ControlDescriptor *ctl = AttrControl(ctx, pageId, controlId);
    return ctl ? ItmFindRecordByKeyword(ctx, (uint16_t)ctl->keywordId) : nullptr;
}

// Makes the target control refer to the same item as the source control. If either one is missing,
// the target keeps its own keyword.
static void AttrCopyKeyword(DriverContext *ctx, uint16_t toPage, uint16_t toControl,
                            uint16_t fromPage, uint16_t fromControl)
{
    ControlDescriptor *from = AttrControl(ctx, fromPage, fromControl);
    ControlDescriptor *to = AttrControl(ctx, toPage, toControl);
    if (from && to)
        to->keywordId = from->keywordId;
}

// Preset numbers: none (-1), then presets 0 to 15.
static const ItemValuePair kPresetValues[] = {
    {0xFFFFFFFFu, 118}, {0, 119}, {1, 120}, {2, 121}, {3, 122}, {4, 123}, {5, 124}, {6, 125},
    {7, 126}, {8, 127}, {9, 128}, {10, 129}, {11, 130}, {12, 131}, {13, 132}, {14, 133}, {15, 134},
    {0, 0}, {0, 0},
};

// Stores a pointer, not a copy, which stays valid because the table is static. It is written into
// the info block, so records sharing that block would see the same table.
static void AttrUsePresetTable(ItemRecord *rec)
{
    if (rec && rec->info)
        rec->info->values = kPresetValues;
}

// Makes one item read and write where another does. With storageToo at 0 the target keeps its own
// storage and takes over just the offset.
static void AttrSharePlace(ItemRecord *from, ItemRecord *to, int storageToo)
{
    if (!from || !to)
        return;
    if (storageToo)
        to->storage = from->storage;
    to->offset = from->offset;
}

// The two type-data blocks that several controls share. They are built once per process
// from the static control data (the same for every context) and only read afterwards.
#define TYPE_DATA1_WORDS 9   // 18 bytes, kind 1
#define TYPE_DATA2_WORDS 15  // 30 bytes, kind 8
static uint16_t s_typeData1[TYPE_DATA1_WORDS];
static uint16_t s_typeData2[TYPE_DATA2_WORDS];
static INIT_ONCE s_typeData1Once = INIT_ONCE_STATIC_INIT;
static INIT_ONCE s_typeData2Once = INIT_ONCE_STATIC_INIT;

// The kind is the first 16-bit word of the block. memcpy avoids assuming alignment, and a null
// block yields 0, which matches neither kind tested below.
static uint16_t AttrKindOf(const void *typeData)
{
    uint16_t kind = 0;
    if (typeData)
        memcpy(&kind, typeData, sizeof kind);
    return kind;
}

struct AttrOnceArgs {
    DriverContext *ctx;
    const void *source;
};

// Turns the control IDs in words 3 to 8 into item IDs. A zero word takes the default of its
// position, so word 5 becomes 140; a nonzero word whose control or item is not found becomes 0,
// not the default. Word 0, the kind, stays as copied.
static BOOL CALLBACK AttrFillTypeData1(PINIT_ONCE, PVOID param, PVOID *)
{
    AttrOnceArgs *a = (AttrOnceArgs *)param;
    static const uint16_t kDefaults[6] = {138, 139, 140, 141, 142, 143};
    memcpy(s_typeData1, a->source, sizeof s_typeData1);
    for (int e = 3; e <= 8; e++) {
        uint16_t controlId = s_typeData1[e];
        uint16_t item = kDefaults[e - 3];
        if (controlId) {
            // The block holds a control ID without its page, so no page can be given here.
            ControlDescriptor *ctl = ItmFindControl(a->ctx, nullptr, controlId);
            ItemRecord *rec = ctl ? ItmFindRecordByKeyword(a->ctx, (uint16_t)ctl->keywordId) : nullptr;
            item = rec ? (uint16_t)rec->id : 0;
        }
        s_typeData1[e] = item;
    }
    return TRUE;
}

// Words 1 to 14 hold keywords and become item IDs, except word 2, which is fixed. Zero words stay
// zero, and so do words whose keyword has no record.
static BOOL CALLBACK AttrFillTypeData2(PINIT_ONCE, PVOID param, PVOID *)
{
    AttrOnceArgs *a = (AttrOnceArgs *)param;
    memcpy(s_typeData2, a->source, sizeof s_typeData2);
    for (int e = 1; e < TYPE_DATA2_WORDS; e++) {
        if (e == 2) {
            s_typeData2[e] = 945; // wdmWmFontName
            continue;
        }
        if (s_typeData2[e]) {
            ItemRecord *rec = ItmFindRecordByKeyword(a->ctx, s_typeData2[e]);
            s_typeData2[e] = rec ? (uint16_t)rec->id : 0;
        }
    }
    return TRUE;
}

// Conversion must happen once: a converted block still carries its kind, so a repeated call passes
// the kind test again, and without the once guard its item IDs would be taken for control IDs or
// keywords. InitOnceExecuteOnce runs the callback before returning and makes other threads wait,
// so the arguments can live on the stack.
static void AttrSharedTypeData(DriverContext *ctx)
{
    ControlDescriptor *balance = AttrControl(ctx, 1038, 2249);
    if (balance && AttrKindOf(balance->typeData) == 1) {
        AttrOnceArgs args = {ctx, balance->typeData};
        InitOnceExecuteOnce(&s_typeData1Once, AttrFillTypeData1, &args, nullptr);
        balance->typeData = s_typeData1;
    }
    ControlDescriptor *mark = AttrControl(ctx, 1002, 2039);
    if (mark && AttrKindOf(mark->typeData) == 8) {
        AttrOnceArgs args = {ctx, mark->typeData};
        InitOnceExecuteOnce(&s_typeData2Once, AttrFillTypeData2, &args, nullptr);
        if (ControlDescriptor *c = AttrControl(ctx, 1001, 2001))
            c->typeData = s_typeData2;
        if (ControlDescriptor *c = AttrControl(ctx, 1007, 2139))
            c->typeData = s_typeData2;
        // Control 2039 can appear on several pages, so each occurrence is redirected, including
        // the one the source block came from.
        PageTable *pages = ctx->pages;
        for (uint16_t p = 0; pages && pages->pages && p < pages->count; p++) {
            PageDescriptor *page = &pages->pages[p];
            for (uint16_t c = 0; page->controls && c < page->controlCount; c++)
                if (page->controls[c].controlId == 2039)
                    page->controls[c].typeData = s_typeData2;
        }
    }
}

void DlgInitAttributeFlags(DriverContext *ctx)
{
    if (!ctx || !ctx->items || !ctx->items->records)
        return;
    AttrItemFlags(ctx);
    AttrControlFlags(ctx);

    AttrUsePresetTable(ItmFindRecord(ctx, ITEM_ndmPresetNo));
    AttrUsePresetTable(AttrControlItem(ctx, 1007, 2139));

    static const uint16_t kSameAsPaper[][2] = {
        {1003, 2078}, {1004, 2095}, {4016, 2921}, {4030, 3112}, {1005, 2109}, {1042, 2713}};
    for (const auto &t : kSameAsPaper)
        AttrCopyKeyword(ctx, t[0], t[1], 1002, 2036);

    // Bits 2 and 3 are treated as one two-bit field and set to 1; the other marks are kept. For
    // example, 0xF becomes 0x7.
    static const uint16_t kMarked[] = {2145, 2146};
    for (uint16_t id : kMarked)
        if (ItemRecord *rec = AttrControlItem(ctx, 1007, id))
            rec->marks = (rec->marks & ~0xCull) | (1ull << 2);

    // These items take the offset of the item behind control 2145 but keep their own storage.
    ItemRecord *shared = AttrControlItem(ctx, 1007, 2145);
    static const uint16_t kSharesOffset[][2] = {
        {1002, 2388}, {1003, 2389}, {1004, 2390}, {4016, 2924}, {4030, 3113}, {1005, 2391}, {1042, 2733}};
    for (const auto &t : kSharesOffset)
        AttrSharePlace(shared, AttrControlItem(ctx, t[0], t[1]), 0);

    AttrCopyKeyword(ctx, 1001, 2408, 1007, 2145);
    AttrCopyKeyword(ctx, 1032, 2452, 1007, 2145);
    AttrCopyKeyword(ctx, 1032, 2453, 1007, 2146);
    AttrCopyKeyword(ctx, 1033, 2455, 1021, 2281);

    AttrSharedTypeData(ctx);

    // Controls 2384 and 2385 exist under the same IDs on pages 4004 and 1009 but follow a
    // different source on each, so the copies are made per page.
    AttrCopyKeyword(ctx, 4004, 2385, 4004, 2289);
    AttrCopyKeyword(ctx, 1009, 2385, 1009, 2380);
    AttrCopyKeyword(ctx, 4004, 2384, 4004, 2290);
    AttrCopyKeyword(ctx, 1009, 2384, 1009, 2382);

    // Pairs are {target, source}, the reverse of the table below: the item of control 2392 moves
    // to the place of the item of 2220.
    static const uint16_t kPage1017[][2] = {{2392, 2220}, {2393, 2221}, {2394, 2224}, {2395, 2225}};
    for (const auto &t : kPage1017)
        AttrSharePlace(AttrControlItem(ctx, 1017, t[1]), AttrControlItem(ctx, 1017, t[0]), 1);

    // Work items that read the stored value of a device-mode item through their own table.
    static const uint16_t kSharedPlaces[][2] = {
        {92, 954}, {94, 955}, {120, 956}, {121, 957}, {511, 1097}, {522, 1110}, {343, 1163},
        {343, 1164}, {347, 1165}, {347, 1166}, {919, 1167}, {919, 1168}};
    // The first ID is the source and the second takes its storage and offset. A source may serve
    // two items: 1163 and 1164 both end at the place of 343.
    for (const auto &t : kSharedPlaces)
        AttrSharePlace(ItmFindRecord(ctx, t[0]), ItmFindRecord(ctx, t[1]), 1);
}
