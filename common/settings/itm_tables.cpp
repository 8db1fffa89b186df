// Small fixed tables of the model data and the lookups over them.
#include "itm_tables.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "mem.h"
#include "itm_ids.h"
#include <string.h>

// ---- value substitution ----------------------------------------------------------------

// No substitutions in this model.
static const ValueSubstitutionRow kValueSubstitutions[] = {{0, 0, 0}};

// The single row has value 0, which ends the table, so a walk over it finds nothing.
const ValueSubstitutionRow *ItmGetValueSubstitutionTable(void)
{
    return kValueSubstitutions;
}

// ---- items, controls, N-up, machines, finishers ------------------------------------------------

static const ItemControlRow kItemControls[] = {
    {13, 1002, 2007}, {54, 1002, 2064}, {53, 1002, 2066}, {8, 1002, 2017}, {46, 1002, 2053},
    {209, 1002, 2041}, {65, 1042, 2071}, {64, 1042, 2073}, {128, 1038, 2633}, {129, 1038, 2635},
    {37, 1001, 2001},
};

const ItemControlRow *ItmGetItemControlTable(void) { return kItemControls; }
// The control table has no end row, so a walk over it must use this count.
uint32_t ItmGetItemControlCount(void) { return sizeof kItemControls / sizeof kItemControls[0]; }

// Returns the first row of the item, or null when the item has no control listed.
const ItemControlRow *ItmFindItemControl(uint16_t item)
{
    for (const ItemControlRow &row : kItemControls)
        if (row.item == item)
            return &row;
    return nullptr;
}

static const NupRow kNup[] = {{0, 1}, {1, 2}, {2, 4}, {3, 9}, {4, 16}};

// The count may be null, but the table has no end row, so a caller that walks it needs the count.
// Kind 3, for example, is 9 pages per sheet.
const NupRow *ItmGetNupTable(uint32_t *count)
{
    if (count)
        *count = sizeof kNup / sizeof kNup[0];
    return kNup;
}

int ItmIsListedMachineId(uint32_t machineId)
{
    static const uint32_t kIds[] = {132, 133, 134, 142, 137, 138, 12, 145};
    for (uint32_t id : kIds)
        if (id == machineId)
            return 1;
    return 0;
}

// Row order matters: ItmGetInstalledFinisherTrays takes the first row whose option item is set.
static const FinisherTrayRow kFinisherTrays[] = {
    {10049, -1, 5}, {10050, -1, 7}, {10058, 31, 32}, {10059, 33, 34}, {10060, -1, 36},
    {10061, 37, 38}, {10074, 31, 32}, {10075, 31, 32}, {10076, 31, 32}, {10077, 31, 32},
    {10078, 6, 7}, {10079, 6, 7}, {10080, 6, 7}, {10081, 6, 7}, {10082, 39, 40},
    {10083, 42, 43}, {10084, 44, 45}, {10086, 39, 40}, {10087, 39, 40}, {10088, 39, 40},
    {10089, 39, 40}, {10090, 42, 43}, {10091, 42, 43}, {10092, 42, 43}, {10093, 42, 43},
    {10094, 44, 45}, {10095, 44, 45}, {10096, 44, 45}, {10097, 44, 45}, {10098, -1, 33},
    {10099, -1, 33}, {10100, -1, 33}, {10101, -1, 33}, {10102, -1, 33}, {10103, -1, 33},
    {-1, 0, 0},
};

const FinisherTrayRow *ItmGetFinisherTrayTable(void) { return kFinisherTrays; }

const FinisherTrayRow *ItmGetInstalledFinisherTrays(DriverContext *ctx)
{
    const FinisherTrayRow *row = kFinisherTrays;
    for (; row->item != -1; row++)
        if (ItmGetRaw(ctx, (uint16_t)row->item))
            return row;
    // With no finisher installed this is the end row, not null; callers must test for item -1
    // before they use the tray values.
    return row;
}

int ItmIsFinisherTrayValue(int32_t value, int32_t selector)
{
    for (const FinisherTrayRow *row = kFinisherTrays; row->item != -1; row++) {
        // Tray 5 matches under selector 0x20 through item 10049, but under another selector it
        // doesn't, since no row has 5 as its proof tray.
        int32_t tray = selector == 0x20 ? row->shiftTray : row->proofTray;
        if (tray != -1 && tray == value) // -1: the finisher has no such tray
            return 1;
    }
    return 0;
}

// Automatic output papers, split by 1027 into the papers for automatic output paper 1 or 9
// and the others: none in this model.
static const int32_t kAutoOutputPapers[] = {0};

const int32_t *ItmGetAutoOutputPaperList(void) { return kAutoOutputPapers; }

// ---- custom media, locks ---------------------------------------------------------------------

static CustomMediaGateRow s_customMediaGate[17];

const CustomMediaGateRow *ItmGetCustomMediaGateTable(void)
{
    static volatile LONG filled;
    // The rows are built on the first call. Slot 1 becomes option 13708 with items 1496, 1512 and
    // 1528. The flag is raised only after the last row is written, so a caller that sees it set
    // gets a full table. The seventeenth row is left zero.
    if (!filled) {
        for (uint16_t n = 1; n <= 16; n++)
            s_customMediaGate[n - 1] = {n, (uint16_t)(13707 + n), (uint16_t)(1495 + n),
                                        (uint16_t)(1511 + n), (uint16_t)(1527 + n)};
        InterlockedExchange(&filled, 1);
    }
    return s_customMediaGate;
}

// Keys 10000 on, one per lockable item (11922 unused), in the order of the item ranges.
static LockItemRow s_lockItems[1977];

const LockItemRow *ItmGetLockItemMap(void)
{
    static volatile LONG filled;
    if (filled)
        return s_lockItems;
    struct Range { uint16_t first, last; };
    // Keys are handed out by running position, so reordering, widening or inserting a range
    // renumbers the keys of everything behind it. Items 31 and 32 appear in two ranges each and so
    // get two keys.
    static const Range kRanges[] = {
        {35, 686}, {697, 1216}, {1250, 1493}, {10001, 10434}, {1218, 1249},
        {1, 31}, {31, 32}, {32, 34}, {687, 696}, {1494, 1543},
    };
    // The ranges hold 1978 entries. With the two excluded items left out once each and the end row
    // added, they fill the 1977 rows of the array exactly, so any added item needs a larger array.
    uint32_t n = 0;
    uint16_t key = 10000;
    for (const Range &r : kRanges) {
        for (uint32_t item = r.first; item <= r.last; item++) {
            // An excluded item uses up no key; the next item takes the key it would have had.
            if (item == ITEM_wdmWmPosiTile || item == ITEM_wdmChapterUseTray8)
                continue;
            // The item due at 11922 gets 11923 instead.
            if (key == 11922)
                key++;
            s_lockItems[n++] = {key++, (uint16_t)item};
        }
    }
    s_lockItems[n] = {0, 0};
    InterlockedExchange(&filled, 1);
    return s_lockItems;
}

// ---- tables handed out ---------------------------------------------------------------------------

static const ResolutionRow kResolutions[] = {
    {6, 200, 200}, {1, 300, 300}, {2, 400, 400}, {3, 600, 600}, {4, 1200, 1200},
    {5, 2400, 2400}, {17, 600, 600}, {18, 600, 600}, {19, 600, 600}, {33, 150, 150},
    {34, 300, 300}, {35, 300, 300}, {36, 600, 600}, {37, 1200, 1200}, {20, 600, 600},
    {0, 0, 0},
};

// Code 0 ends the table. Codes are unique but resolutions are not: 3, 17 to 20 and 36 are all 600
// dpi, so a search by dpi stops at code 3.
const ResolutionRow *ItmGetResolutionTable(void) { return kResolutions; }

// Owner-drawn item heights: the rows of the dialog resources this model ships.
static const MeasureItemRow kMeasureItems[] = {{2001, 108, 107}, {0, 0, 0}};

const MeasureItemRow *ItmGetMeasureItemTable(void) { return kMeasureItems; }

// Picture areas and option rules: empty in this model data (a zero row ends each).
static const BYTE kEmptyRows[64] = {};

// Both getters hand out the same 64 zero bytes, which read as an end row for any row type up to
// that size.
const void *ItmGetPictureAreaTable(void) { return kEmptyRows; }
const void *ItmGetModelOptionRules(uint32_t) { return kEmptyRows; }

// ---- small predicates and setters ------------------------------------------------------------------

int ItmIsSettingsPage(uint16_t pageId)
{
    // Any other page ID counts as a settings page, including IDs that no page has.
    return pageId != 1020 && pageId != 1025;
}

int ItmIsSpecialTextItem(uint16_t item)
{
    return item == ITEM_ndmCopyProtectChar || item == ITEM_wdmAuthenticationUserName;
}

const char *ItmGetDriverTypeCode(uint32_t driverType)
{
    // Only the low byte of the driver type decides, so 0x100 gives the same code as 0.
    return (driverType & 0xFF) ? "w816440008p024" : "w817440508p026";
}

void ItmStoreDriverTypeCode(DriverContext *ctx)
{
    ItemRecord *other = ItmFindRecord(ctx, ITEM_ndmOther);
    if (!other)
        return;
    uint32_t size = ITM_SIZE(other->storage);
    char *buffer = (char *)MemAllocZero(size);
    if (!buffer)
        return;
    const char *code = ItmGetDriverTypeCode((uint32_t)ItmGetRaw(ctx, ITEM_ndmDriverType));
    size_t n = strlen(code);
    // The code is cut to the item's storage size. The buffer starts zeroed and at least its last
    // byte is not written, so the text stays terminated: the 14 characters need a size of 15, and
    // a size of 10 keeps the first 9.
    memcpy(buffer, code, n < size ? n : size - 1);
    // The item takes its text as the buffer's address passed in the raw value.
    ItmSetRaw(ctx, ITEM_ndmOther, (ItmRaw)(uintptr_t)buffer);
    MemFree(buffer);
}

void ItmSetBalanceMacroFor(uint32_t resolution, DriverContext *ctx)
{
    // A user macro in use takes precedence, and the balance macro is then left as it is.
    if (ItmGetRaw(ctx, ITEM_ndmUseUserMacro) != 0)
        return;
    // 600 dpi stores 17, while 1200 dpi and any other unlisted resolution store 18.
    int standard = resolution == 200 || resolution == 300 || resolution == 400 || resolution == 600;
    ItmSetRaw(ctx, ITEM_ndmBalanceMacro, standard ? 17 : 18);
}

void ItmSetFinisherRegionVariant(uint32_t machineId, DriverContext *ctx)
{
    // The general finisher item must be read before it is cleared below. If it is set, the variant
    // for the machine ID is switched on in its place, for example the NA item for 132. IDs other
    // than 0 and 132 to 134 set no variant, and the general item is cleared all the same.
    if (ItmGetRaw(ctx, ITEM_ndmOutputOptionTypeFin2000)) {
        uint16_t variant = 0;
        switch (machineId) {
        case 0: variant = ITEM_ndmOutputOptionTypeFin2000NoPunch; break;
        case 132: variant = ITEM_ndmOutputOptionTypeFin2000NA; break;
        case 133: variant = ITEM_ndmOutputOptionTypeFin2000EU; break;
        case 134: variant = ITEM_ndmOutputOptionTypeFin2000NE; break;
        default: break;
        }
        if (variant)
            ItmSetRaw(ctx, variant, 1);
    }
    ItmSetRaw(ctx, ITEM_ndmOutputOptionTypeFin2000, 0);
}

int ItmAlwaysTrue(void) { return 1; }
int ItmAlwaysFalse(void) { return 0; }
void ItmNoOpCallback(void *, void *, void *, void *) {}
