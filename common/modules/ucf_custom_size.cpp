// Custom paper size module: the limit table and its lookup, the inch mirror of the custom size,
// the display-unit switch, built-in functions 200-205 and the size events.
#include "ucf_custom_size.h"
#include "cap.h"
#include "ctx.h"
#include "geo.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mdl_image.h"
#include "pst_freesize.h"
#include "rule.h"
#include "sys.h"
#include "unit.h"

// Events this module answers.
#define UCF_EVENT_NUMBER_SHOW 38
#define UCF_EVENT_NUMBER_TYPED 39
#define UCF_EVENT_NUMBER_CHECK 40
#define UCF_EVENT_NUMBER_CHANGED 41
#define UCF_EVENT_VALUE_REFUSED 42
#define UCF_EVENT_SLIDER_CHANGED 43
#define UCF_EVENT_MERGE_CUSTOM_SIZE 44
#define UCF_EVENT_CUSTOM_SIZE_FIELDS 45
#define UCF_EVENT_SLIDER_RANGE 46
#define UCF_EVENT_BEFORE_ACTIONS 47
#define UCF_EVENT_NUMBER_SHOW_SECOND 51
#define UCF_EVENT_KEY_STEP 55

// Parameter records of those events.
struct UcfNumberEvent {        // 38-41, 43, 51, 55: a control and a number (or answer)
    ControlDescriptor *control;
    int64_t value;
};
struct UcfRangeEvent {         // 46
    ControlDescriptor *control;
    int64_t maximum;
    int64_t minimum;
    // Set to 1 when maximum and minimum have been written in dots; left as the caller had it when
    // the control has no limits.
    int64_t answer;
};
struct UcfFieldsEvent {        // 45
    void *devmode;
    // Set to 1 once both paper sizes in the DEVMODE have been written from the inch mirror;
    // outside inch mode it stays as it came.
    uint32_t handled;
};
struct UcfBeforeActionsEvent { // 47
    uint64_t page;
    uint64_t node;
};

// Trays 1, 3, 2 and 256 share their limits; tray 4 takes longer and narrower paper.
#define UCF_LIMITS(lmax, lmin, wmax, wmin) {lmax, lmin, wmax, wmin, lmax, lmin, wmax, wmin}
// In dots at 1200 per inch: 28346 / 1200 * 25.4 is about 600 mm and 14030 is about 297 mm. In the
// orientation 2 rows length and width share one range, so turning a long sheet to orientation 2
// cuts its length to the width's maximum. The macro repeats the four numbers, so metric and inch
// display start from the same dots.
static const FreeSizeLimitRow kDefaultLimits[] = {
    {3, 4, 1, UCF_LIMITS(28346, 6992, 14030, 4724)},
    {3, 4, 2, UCF_LIMITS(14030, 6992, 14030, 6992)},
    {3, 1, 1, UCF_LIMITS(20408, 9920, 14030, 6992)},
    {3, 1, 2, UCF_LIMITS(14030, 9920, 14030, 9920)},
    {3, 3, 1, UCF_LIMITS(20408, 9920, 14030, 6992)},
    {3, 3, 2, UCF_LIMITS(14030, 9920, 14030, 9920)},
    {3, 2, 1, UCF_LIMITS(20408, 9920, 14030, 6992)},
    {3, 2, 2, UCF_LIMITS(14030, 9920, 14030, 9920)},
    {3, 256, 1, UCF_LIMITS(20408, 9920, 14030, 6992)},
    {3, 256, 2, UCF_LIMITS(14030, 9920, 14030, 9920)},
    {0, 0, 0, {}},
};

// Models with limits of their own: a mask of model positions (bit i-1 for the i-th name of the
// model list) and the table. None in this build.
struct FreeSizeModelTable {
    uint32_t mask;
    const FreeSizeLimitRow *rows;
};
// The search ends at the first entry with a null table, so with this list every model falls back
// to kDefaultLimits.
static const FreeSizeModelTable kModelTables[] = {{0, nullptr}};

// Trays whose small paper a lock takes away: the tray (logical value of dmDefaultSource), a
// substitute, the lock item. None in this build.
struct FreeSizeLockRow {
    uint16_t tray;
    uint16_t substitute;
    uint16_t lockItem;
};
// Tray 0 ends the list, so UcfFreeSizeSmallPaperLocked answers 0 for every tray and the row found
// first stays in force.
static const FreeSizeLockRow kSmallPaperLocks[] = {{0, 0, 0}};

// Size controls of the two dialogs.
static const uint16_t kLengthControls[] = {2220, 2221, 2392, 2393, 2400, 2401, 2682, 2683, 2684, 2685, 2686, 2687, 0};
// Both lists end with 0 and hold edits as well as spins of both dialogs. A control missing from
// both gets no table limits, so a new size control has to be entered in the list of the side it
// edits.
static const uint16_t kWidthControls[] = {2224, 2225, 2394, 2395, 2398, 2399, 2689, 2690, 2691, 2692, 2693, 2694, 0};

static int UcfFreeSizeInList(const uint16_t *list, uint16_t id)
{
    // The 0 at the end stops the walk, so an ID of 0 is not found in any list.
    for (; *list; list++)
        if (*list == id)
            return 1;
    return 0;
}

static int UcfFreeSizeInRange(const ControlDescriptor *control, uint16_t first, uint16_t last)
{
    return control && control->controlId >= first && control->controlId <= last;
}

// Finds the model by comparing the driver's name with the display names of the model list, then
// returns the first table whose mask has that model's bit. Null is a normal answer and makes the
// lookup use kDefaultLimits.
const FreeSizeLimitRow *UcfFreeSizeFindModelTable(DriverContext *ctx)
{
    const ModelList *list = ctx && ctx->model ? (const ModelList *)ctx->model->slot[MI_MODEL_LIST] : nullptr;
    const wchar_t *name = ctx ? SysGetDriverName(ctx) : nullptr;
    if (!list || !list->rows || !name)
        return nullptr;
    int position = -1;
    for (uint16_t i = 0; i < list->count; i++)
        if (list->rows[i].displayName && !wcscmp(list->rows[i].displayName, name)) {
            position = i;
            break;
        }
    // A name not found (-1) and index 0 have no bit. Index 1 tests bit 0 and index 32 tests bit
    // 31, so the shift below stays inside the 32-bit mask.
    if (position <= 0 || position > 32)
        return nullptr;
    for (const FreeSizeModelTable *t = kModelTables; t->rows; t++)
        if (t->mask & (1u << (position - 1)))
            return t->rows;
    return nullptr;
}

// The first row from `from` on that fits the tray, orientation and platform, or null.
static const FreeSizeLimitRow *UcfFreeSizeFindRow(const FreeSizeLimitRow *from, int32_t tray, int32_t orientation,
                                                  int platform)
{
    // Rows are tried in table order and the first fit wins, so a row for one platform has to stand
    // before a row with platform 3 for the same tray and orientation.
    for (const FreeSizeLimitRow *r = from; r->tray; r++)
        if (r->tray == tray && r->orientation == orientation && (r->platform == 3 || r->platform == platform))
            return r;
    return nullptr;
}

// A lock that takes the tray's small paper away: the next row applies instead.
static int UcfFreeSizeSmallPaperLocked(DriverContext *ctx, int32_t tray)
{
    ItemRecord *source = ItmFindRecord(ctx, ITEM_dmDefaultSource);
    for (const FreeSizeLockRow *l = kSmallPaperLocks; l->tray; l++) {
        // The lock table names trays by logical value while the caller passes a raw one, so the
        // entry is converted before the comparison. Without the item's record no lock can be
        // matched.
        if (!source || (int32_t)ItmValueToRaw(ctx, source, l->tray) != tray)
            continue;
        uint16_t lock = l->lockItem;
        // With the module feature on and the info bit set, the small paper tray lock item is asked
        // instead of the one named in the row.
        if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmGetRaw(ctx, ITEM_ndmLock000InfoBitTray))
            lock = ITEM_ndmLockInfoLockSmallPaperTray;
        if (ItmGetRaw(ctx, lock))
            return 1;
    }
    return 0;
}

// Picks the table, then the row, then one pair of its eight limits, and finally rounds that pair
// to what the display unit can show. Both outputs may be null when the caller needs just one of
// them.
int UcfFreeSizeLookupLimits(DriverContext *ctx, int32_t tray, int32_t orientation, int32_t *outMax,
                            int32_t *outMin, int length)
{
    if (!ctx)
        return 0;
    int platform = SysIsWin9x() ? 1 : 2;
    const FreeSizeLimitRow *table = UcfFreeSizeFindModelTable(ctx);
    if (!table)
        table = kDefaultLimits;
    const FreeSizeLimitRow *row = UcfFreeSizeFindRow(table, tray, orientation, platform);
    if (row && CapHasFeature15())
        while (row && UcfFreeSizeSmallPaperLocked(ctx, tray))
            row = UcfFreeSizeFindRow(row + 1, tray, orientation, platform);
    if (!row)
        return 0;
    int unit = UnitGetDisplayKind(ctx);
    // The first four limits serve tenths of a millimetre, the next four the inch display; inside
    // each group length comes before width. Width in inch display is 4 + 2, so the maximum is
    // limits[6] and the minimum limits[7].
    const int32_t *pair = row->limits + (unit == UNIT_10TH_MM ? 0 : 4) + (length ? 0 : 2);
    int32_t mx = pair[0], mn = pair[1];
    // Inward to whole display units.
    uint32_t shownMax = UnitFromDots(unit, (uint32_t)(mx < 0 ? 0 : mx), 1200);
    // The limit is turned into display units and back. If the result lies above the maximum, one
    // display unit less is taken; otherwise the table's dots stay unchanged. The test for 0 keeps
    // the unsigned subtraction from wrapping.
    if ((int64_t)UnitToDots(unit, shownMax, 1200) > mx && shownMax > 0)
        mx = (int32_t)UnitToDots(unit, shownMax - 1, 1200);
    uint32_t shownMin = UnitFromDots(unit, (uint32_t)(mn < 0 ? 0 : mn), 1200);
    // The minimum is treated the other way round: if the round trip lands below it, one display
    // unit more is taken. On a very narrow range the two roundings can cross, which
    // UcfFreeSizeKeepInLimits checks for.
    if ((int64_t)UnitToDots(unit, shownMin, 1200) < mn)
        mn = (int32_t)UnitToDots(unit, shownMin + 1, 1200);
    if (outMax)
        *outMax = mx;
    if (outMin)
        *outMin = mn;
    return 1;
}

int UcfFreeSizePageItems(DriverContext *ctx, int32_t pageId, uint16_t *trayItem, uint16_t *orientItem)
{
    if (pageId == UCF_FREE_SIZE_PAGE_DIALOG) {
        *trayItem = ITEM_wdmFreeSizeTray;
        *orientItem = ITEM_wdmFreeSizeOrient;
        return 1;
    }
    if (pageId == UCF_FREE_SIZE_PAGE_INPUT) {
        // Type 1 means the input dialog edits the paper size; any other value means the print
        // size, which has its own tray and orientation items.
        int paper = ItmGetRaw(ctx, ITEM_wdmInputFreeSizeType) == 1;
        *trayItem = paper ? ITEM_ndmPaperFreeSizeTray : ITEM_ndmPrintFreeSizeTray;
        *orientItem = paper ? ITEM_ndmPaperFreeSizeOrient : ITEM_ndmPrintFreeSizeOrient;
        return 1;
    }
    return 0;
}

int UcfFreeSizeGetPageControlLimits(DriverContext *ctx, const PageDescriptor *page, const ControlDescriptor *control,
                                    int32_t *outMax, int32_t *outMin)
{
    if (!ctx || !page || !control)
        return 0;
    uint16_t trayItem, orientItem;
    // The two items are written just for the custom-size dialog and the input dialog, so nothing
    // may read them when this returns 0.
    if (!UcfFreeSizePageItems(ctx, page->pageId, &trayItem, &orientItem))
        return 0;
    int length;
    if (UcfFreeSizeInList(kLengthControls, control->controlId))
        length = 1;
    else if (UcfFreeSizeInList(kWidthControls, control->controlId))
        length = 0;
    else
        return 0;
    // Tray and orientation are read afresh on each call, so the limits follow a change of either
    // item without any cached state to renew.
    return UcfFreeSizeLookupLimits(ctx, (int32_t)ItmGetRaw(ctx, trayItem), (int32_t)ItmGetRaw(ctx, orientItem),
                                   outMax, outMin, length);
}

int UcfFreeSizeGetControlLimits(DriverContext *ctx, const ControlDescriptor *control, int32_t *outMax,
                                int32_t *outMin)
{
    // For callers that have a control but no page, such as the slider range event. The control is
    // looked up against the page now current, and page 0 means there is none.
    if (!ctx || !ctx->currentPageId)
        return 0;
    return UcfFreeSizeGetPageControlLimits(ctx, ItmFindPage(ctx, (uint16_t)ctx->currentPageId), control, outMax,
                                           outMin);
}

// Mind the argument order: the minimum comes first here, while the functions that give dots take
// the maximum first. Swapped pointers would compile and turn the range upside down.
int UcfFreeSizeGetDisplayLimits(DriverContext *ctx, const PageDescriptor *page, const ControlDescriptor *control,
                                int32_t *outMin, int32_t *outMax)
{
    int32_t mx = 0, mn = 0;
    if (UcfFreeSizeGetPageControlLimits(ctx, page, control, &mx, &mn)) {
        if (outMin)
            *outMin = UnitDotsToDisplay(ctx, 0, mn);
        if (outMax)
            *outMax = UnitDotsToDisplay(ctx, 0, mx);
        return 1;
    }
    // No table limits for this page or control, so the range of the control's own node decides.
    return UnitGetControlRange(ctx, control, outMin, outMax);
}

int UcfFreeSizeIsControlOff(const ControlDescriptor *control)
{
    // Either of the two low state bits takes the control out of use, and a null control counts as
    // off too.
    return !control || (control->state & 3) != 0;
}

ControlDescriptor *UcfFreeSizeFirstSizeControl(DriverContext *ctx, int length)
{
    PageDescriptor *page = ItmFindPage(ctx, UCF_FREE_SIZE_PAGE_INPUT);
    if (!page)
        return nullptr;
    // Three edits are tried for each side, 2682 to 2684 for length and 2689 to 2691 for width. The
    // spins that follow them, from 2685 and 2692, are left out.
    uint16_t first = length ? 2682 : 2689;
    for (uint16_t id = first; id < first + 3; id++) {
        ControlDescriptor *c = ItmFindControl(ctx, page, id);
        if (c && !UcfFreeSizeIsControlOff(c))
            return c;
    }
    return nullptr;
}

int UcfFreeSizeIsInchMode(DriverContext *ctx)
{
    // The mirror belongs to the paper size alone. While the input dialog edits the print size
    // (type other than 1) this is 0 even with inch display, and the dots are used directly.
    return PstIsCustomSizeInch(ctx) && ItmGetRaw(ctx, ITEM_wdmInputFreeSizeType) == 1;
}

static const NumericRange *UcfFreeSizeNodeRange(DriverContext *ctx, const ControlDescriptor *control)
{
    const ItemNode *node = control->node;
    // A control without a node of its own borrows the one found by its keyword. A node that is not
    // numeric or has no values gives null, since its values could not be read as a range.
    if (!node && control->keywordId > 0)
        node = RuleFindNodeByKeyword((uint16_t)control->keywordId, ctx);
    if (!node || (node->type & MDL_TYPE_MASK) != MDL_TYPE_NUMERIC || !node->values)
        return nullptr;
    return (const NumericRange *)node->values;
}

// The inch value of a size in dots, kept inside the control's shown limits where the dots are
// inside the node's range.
static int32_t UcfFreeSizeInchOf(DriverContext *ctx, ControlDescriptor *control, int32_t dots)
{
    int32_t shown = UnitDotsToDisplay(ctx, 0, dots);
    const NumericRange *range = UcfFreeSizeNodeRange(ctx, control);
    int32_t lo = 0, hi = 0;
    if (!range || !UnitGetControlRange(ctx, control, &lo, &hi))
        return shown;
    // Rounding can push a size that is exactly the node's maximum one display unit above the shown
    // limit; it is pulled back. A size whose dots really lie outside the range keeps its own
    // figure, so the excess stays visible.
    if (dots <= range->maximum && shown > hi)
        shown = hi;
    if (dots >= range->minimum && shown < lo)
        shown = lo;
    return shown;
}

void UcfFreeSizeSyncInchItems(DriverContext *ctx)
{
    ControlDescriptor *lc = UcfFreeSizeFirstSizeControl(ctx, 1);
    ControlDescriptor *wc = UcfFreeSizeFirstSizeControl(ctx, 0);
    // Both sides must have a usable edit, or neither mirror item is touched; length and width are
    // not brought in line separately.
    if (!lc || !wc)
        return;
    int32_t length = UcfFreeSizeInchOf(ctx, lc, (int32_t)ItmGetRaw(ctx, ITEM_ndmPaperFreeSizeLength));
    int32_t width = UcfFreeSizeInchOf(ctx, wc, (int32_t)ItmGetRaw(ctx, ITEM_ndmPaperFreeSizeWidth));
    if ((int32_t)ItmGetRaw(ctx, ITEM_ndmPaperINCHLength) != length)
        ItmSetRaw(ctx, ITEM_ndmPaperINCHLength, (uint32_t)length);
    if ((int32_t)ItmGetRaw(ctx, ITEM_ndmPaperINCHWidth) != width)
        ItmSetRaw(ctx, ITEM_ndmPaperINCHWidth, (uint32_t)width);
}

static int32_t UcfFreeSizeClamp(int32_t v, int32_t lo, int32_t hi)
{
    // The low limit is tested first, so callers have to make sure that lo does not exceed hi for
    // the result to lie inside both.
    return v < lo ? lo : v > hi ? hi : v;
}

// One direction of the unit switch: the size item (dots) and its inch mirror.
static void UcfFreeSizeSwitchOne(DriverContext *ctx, uint16_t sizeItem, uint16_t inchItem, int length, int toInch)
{
    ControlDescriptor *control = UcfFreeSizeFirstSizeControl(ctx, length);
    const NumericRange *range = control ? UcfFreeSizeNodeRange(ctx, control) : nullptr;
    int32_t dots = (int32_t)ItmGetRaw(ctx, sizeItem);
    // The model default is told apart because converting it through rounded units and back could
    // move it off its exact dots.
    int isDefault = range && dots == range->defaultValue;
    int32_t lo = 0, hi = 0;
    int limited = control && UcfFreeSizeGetDisplayLimits(ctx, ItmFindPage(ctx, UCF_FREE_SIZE_PAGE_INPUT), control,
                                                         &lo, &hi);
    if (toInch) {
        int32_t inch;
        if (isDefault) {
            inch = UnitDotsToDisplay(ctx, 0, dots);
        } else {
            // Goes through whole tenths of a millimetre, so the inch figure derives from the
            // metric one and not straight from the dots. Negative dots count as 0 because the
            // conversion takes an unsigned number.
            inch = (int32_t)UnitMmToInch(UnitFromDots(UNIT_10TH_MM, (uint32_t)(dots < 0 ? 0 : dots), 1200));
            if (limited)
                inch = UcfFreeSizeClamp(inch, lo, hi);
        }
        ItmSetRaw(ctx, inchItem, (uint32_t)inch);
        return;
    }
    // The size item still holds the default in dots, so leaving it alone keeps it exact.
    if (isDefault)
        return;
    int32_t inch = (int32_t)ItmGetRaw(ctx, inchItem);
    int32_t value = UnitDisplayToDots(ctx, 0, (int32_t)UnitInchToMm((uint32_t)(inch < 0 ? 0 : inch)));
    // lo and hi are in display units while value is in dots, so both limits are converted before
    // the clamp.
    if (limited)
        value = UcfFreeSizeClamp(value, UnitDisplayToDots(ctx, 0, lo), UnitDisplayToDots(ctx, 0, hi));
    ItmSetRaw(ctx, sizeItem, (uint32_t)value);
}

void UcfFreeSizeOnUnitChanged(DriverContext *ctx)
{
    ItmRaw unit = ItmGetRaw(ctx, ITEM_ndmDspUnit);
    // wdmDspUnit holds the unit this function last applied. Accepting the dialog again with the
    // same unit ends here, so the size is not converted and rounded a second time.
    if (unit == ItmGetRaw(ctx, ITEM_wdmDspUnit))
        return;
    ItmSetRaw(ctx, ITEM_wdmDspUnit, unit);
    // Entering inch fills the mirror from the dots. The metric branch below does the reverse and
    // takes the size from the mirror. In both, a dialog that edits the print size (type not 1)
    // leaves the sizes as they are.
    if (UcfFreeSizeIsInchMode(ctx)) {
        UcfFreeSizeSwitchOne(ctx, ITEM_ndmPaperFreeSizeLength, ITEM_ndmPaperINCHLength, 1, 1);
        UcfFreeSizeSwitchOne(ctx, ITEM_ndmPaperFreeSizeWidth, ITEM_ndmPaperINCHWidth, 0, 1);
    } else if (PstIsCustomSizeMetric(ctx) && ItmGetRaw(ctx, ITEM_wdmInputFreeSizeType) == 1) {
        UcfFreeSizeSwitchOne(ctx, ITEM_ndmPaperFreeSizeLength, ITEM_ndmPaperINCHLength, 1, 0);
        UcfFreeSizeSwitchOne(ctx, ITEM_ndmPaperFreeSizeWidth, ITEM_ndmPaperINCHWidth, 0, 0);
    }
}

// ---- built-in functions ---------------------------------------------------------------------

// The input dialog's controls by the size they edit; the default of an item without a model
// node of its own is that of the model item given last (the second orientation defaults as the
// orientation does).
struct UcfFreeSizeBinding {
    uint16_t first, last;      // controls
    uint16_t paperItem, printItem;
    uint16_t defaultItem;
};
// The control ranges include both ends, and a first control of 0 ends the table. The controls of
// one row share one item, which lets UcfFreeSizeRestoreDefaults ask just the first of them.
static const UcfFreeSizeBinding kBindings[] = {
    {2682, 2687, ITEM_ndmPaperFreeSizeLength, ITEM_ndmPrintFreeSizeLength, ITEM_ndmPaperFreeSizeLength},
    {2689, 2694, ITEM_ndmPaperFreeSizeWidth, ITEM_ndmPrintFreeSizeWidth, ITEM_ndmPaperFreeSizeWidth},
    {2697, 2697, ITEM_ndmPaperFreeSizeTray, ITEM_ndmPrintFreeSizeTray, ITEM_ndmPaperFreeSizeTray},
    {2701, 2702, ITEM_ndmPaperFreeSizeOrient, ITEM_ndmPrintFreeSizeOrient, ITEM_ndmPaperFreeSizeOrient},
    {3073, 3074, ITEM_wdmPaperFreeSizeOrient2, ITEM_wdmPrintFreeSizeOrient2, ITEM_ndmPaperFreeSizeOrient},
    {0, 0, 0, 0, 0},
};

static void UcfFreeSizeBind(DriverContext *ctx, int print)
{
    // The controls are the input dialog's (another page may use the same IDs for others).
    PageDescriptor *input = ItmFindPage(ctx, UCF_FREE_SIZE_PAGE_INPUT);
    for (const UcfFreeSizeBinding *b = kBindings; b->first; b++) {
        uint16_t itemId = print ? b->printItem : b->paperItem;
        ItemRecord *rec = ItmFindRecord(ctx, itemId);
        // A control's value is read and stored through its keyword, so the keyword follows the
        // item. The print size's tray lists its own options (other value IDs than the paper's):
        // the control takes the item's node where the model has one, else keeps its own.
        ItemNode *node = rec ? RuleFindNodeForItem(itemId, ctx) : nullptr;
        for (uint16_t id = b->first; id <= b->last; id++) {
            ControlDescriptor *c = input ? ItmFindControl(ctx, input, id) : nullptr;
            if (c && rec) {
                // From here on the control works on this item. UcfFreeSizeKeepInLimits and
                // UcfFreeSizeRestoreDefaults go through c->item, so they act on the paper or the
                // print size, whichever was bound last. Where the control or the record is
                // missing, the earlier binding stays.
                c->item = rec;
                c->keywordId = (int16_t)rec->keywordId;
                if (node)
                    c->node = node;
            }
        }
    }
}

// The raw default of an item of the input dialog.
static ItmRaw UcfFreeSizeDefaultRaw(DriverContext *ctx, uint16_t itemId, uint16_t defaultItem)
{
    // An item with a model node uses its own default. Without one, as can happen with
    // wdmPaperFreeSizeOrient2, the default of the row's last item is taken instead.
    uint16_t from = RuleFindNodeForItem(itemId, ctx) ? itemId : defaultItem;
    ItemRecord *rec = ItmFindRecord(ctx, from);
    if (!rec || !RuleFindNodeForItem(from, ctx))
        return 0;
    // The rule gives the default as an item value, while the callers compare and store raw values,
    // so it is converted with the record it came from.
    return ItmValueToRaw(ctx, rec, (ItmRaw)(uint32_t)RuleGetDefaultValue(from, ctx));
}

void UcfFreeSizeRestoreDefaults(DriverContext *ctx)
{
    PageDescriptor *input = ctx ? ItmFindPage(ctx, UCF_FREE_SIZE_PAGE_INPUT) : nullptr;
    if (!input)
        return;
    for (const UcfFreeSizeBinding *b = kBindings; b->first; b++) {
        ControlDescriptor *c = ItmFindControl(ctx, input, b->first);
        if (!c || !c->item)
            continue;
        // The item bound to the control decides, not the table row's paper or print column, so the
        // same loop restores either size.
        ItmRaw raw = UcfFreeSizeDefaultRaw(ctx, (uint16_t)c->item->id, b->defaultItem);
        if (ItmLoadRaw(ctx, c->item) != raw)
            ItmStoreRaw(ctx, c->item, raw);
    }
    // Comes after the loop because the limits depend on the tray and orientation just restored,
    // and those rows follow the sizes in the table.
    UcfFreeSizeKeepInLimits(ctx);
}

void UcfFreeSizeKeepInLimits(DriverContext *ctx)
{
    PageDescriptor *input = ctx ? ItmFindPage(ctx, UCF_FREE_SIZE_PAGE_INPUT) : nullptr;
    for (int length = 1; input && length >= 0; length--) {
        ControlDescriptor *c = UcfFreeSizeFirstSizeControl(ctx, length);
        int32_t mx = 0, mn = 0;
        // Without limits, or when rounding has left the minimum above the maximum, the size is
        // kept as it is.
        if (!c || !c->item || !UcfFreeSizeGetPageControlLimits(ctx, input, c, &mx, &mn) || mn > mx)
            continue;
        int32_t dots = (int32_t)ItmLoadRaw(ctx, c->item);
        // Going from tray 4 to tray 1 in orientation 1, a length of 28346 comes down to about
        // 20408 and a width of 4724 goes up to about 6992, each rounded inward.
        int32_t kept = UcfFreeSizeClamp(dots, mn, mx);
        if (kept != dots)
            ItmStoreRaw(ctx, c->item, (uint32_t)kept);
    }
    // Done even when no size had to move, so a mirror that differs from the dots is corrected here
    // as well.
    if (UcfFreeSizeIsInchMode(ctx))
        UcfFreeSizeSyncInchItems(ctx);
}

static int32_t UcfFreeSizeSlot(DriverContext *ctx)
{
    int32_t slot = ctx->work ? ctx->work->freeSizeSlot : 0;
    // A slot outside 0 to PST_FREE_SIZE_SLOTS - 1, or no work area, counts as slot 0, so the
    // result can be used as an index.
    return slot >= 0 && slot < PST_FREE_SIZE_SLOTS ? slot : 0;
}

static int UcfFreeSizeSwapPair(DriverContext *ctx, uint16_t lengthItem, uint16_t widthItem)
{
    ItmRaw l = ItmGetRaw(ctx, lengthItem), w = ItmGetRaw(ctx, widthItem);
    // Puts the longer side into the length item: 7000 by 14000 becomes 14000 by 7000. Equal sides
    // count as in order, and the answer is 1 just when something was exchanged.
    if ((uint32_t)l >= (uint32_t)w)
        return 0;
    ItmSetRaw(ctx, lengthItem, w);
    ItmSetRaw(ctx, widthItem, l);
    return 1;
}

int UcfFreeSizeOnBuiltInFunc(DriverContext *ctx, uint16_t function, void *)
{
    if (!ctx)
        return 0;
    switch (function) {
    case 200:
    case 201:
        UcfFreeSizeBind(ctx, function == 201);
        return 1;
    case 202:
        // The slot takes the dialog's size again only if that pair was turned; the paper and print
        // pairs have no slot to update.
        if (UcfFreeSizeSwapPair(ctx, ITEM_wdmFreeSizeLength, ITEM_wdmFreeSizeWidth))
            PstFreeSizeFromCurrent(ctx, UcfFreeSizeSlot(ctx));
        UcfFreeSizeSwapPair(ctx, ITEM_ndmPaperFreeSizeLength, ITEM_ndmPaperFreeSizeWidth);
        UcfFreeSizeSwapPair(ctx, ITEM_ndmPrintFreeSizeLength, ITEM_ndmPrintFreeSizeWidth);
        // The mirror is stored separately from the dots, so it has to be turned too, or the inch
        // edits would go on showing the old order.
        if (UcfFreeSizeIsInchMode(ctx))
            UcfFreeSizeSwapPair(ctx, ITEM_ndmPaperINCHLength, ITEM_ndmPaperINCHWidth);
        return 1;
    case 203:
        GeoGetUserPaperTray(ctx, (uint16_t)ItmGetRaw(ctx, ITEM_dmPaperSize), 1);
        return 1;
    case 204:
        GeoGetUserPaperTray(ctx, (uint16_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize), 1);
        return 1;
    case 205:
        PstFreeSizeFromCurrent(ctx, UcfFreeSizeSlot(ctx));
        return 1;
    default:
        return 0;
    }
}

// ---- events ----------------------------------------------------------------------------------

// The inch mirror item of a size edit or spin of the input dialog (0 for other controls).
static uint16_t UcfFreeSizeInchItemOf(const ControlDescriptor *control, int spins, int edits)
{
    // The two flags let each event choose which controls count. IDs of the user paper-size dialog,
    // such as 2220, give 0, so its edits do not reach the mirror.
    if ((edits && UcfFreeSizeInRange(control, 2682, 2684)) || (spins && UcfFreeSizeInRange(control, 2685, 2687)))
        return ITEM_ndmPaperINCHLength;
    if ((edits && UcfFreeSizeInRange(control, 2689, 2691)) || (spins && UcfFreeSizeInRange(control, 2692, 2694)))
        return ITEM_ndmPaperINCHWidth;
    return 0;
}

static uint32_t UcfFreeSizeInchOfTenthMm(int16_t v)
{
    return v > 0 ? UnitMmToInch((uint32_t)v) : 0;
}

static short UcfFreeSizeTenthMmOfInch(ItmRaw v)
{
    uint32_t mm = UnitInchToMm((uint32_t)v);
    // The DEVMODE fields are shorts in tenths of a millimetre, so larger sizes stop at 32767
    // instead of turning negative.
    return (short)(mm > 32767 ? 32767 : mm);
}

static void UcfFreeSizeBeforeActions(DriverContext *ctx, const UcfBeforeActionsEvent *e)
{
    PageDescriptor *page = (PageDescriptor *)(uintptr_t)e->page;
    const ItemNode *node = (const ItemNode *)(uintptr_t)e->node;
    // When the user paper-size dialog has been accepted, the slots are written to their items
    // before the actions run, so the actions find the new sizes. The loop is bounded by the
    // model's slot count and by the array size.
    if (page && page->pageId == UCF_FREE_SIZE_PAGE_DIALOG && ctx->work && ctx->work->dialogAccepted == 1) {
        int slots = PstGetFreeSizeSlotCount(ctx);
        for (int slot = 0; slot < slots && slot < PST_FREE_SIZE_SLOTS; slot++)
            PstFreeSizeSlotToItems(ctx, slot);
    }
    // The event brings a node and no control, so the control is found by the node's keyword before
    // its ID can tell which paper item changed.
    ControlDescriptor *control = node ? ItmFindControlByKeyword(ctx, page, (int16_t)node->keywordId) : nullptr;
    if (!control)
        return;
    if (control->controlId == 2017)
        GeoOnPaperSizeChanged(ctx, 3);
    else if (control->controlId == 2023 || control->controlId == 2053)
        GeoOnPaperSizeChanged(ctx, 4);
}

int UcfFreeSizeOnEvent(DriverContext *ctx, int event, void *data, void *)
{
    // Only the size events read items (the table's build and release run without settings).
    if (!ctx || event < UCF_EVENT_NUMBER_SHOW || event > UCF_EVENT_KEY_STEP || !ctx->settings)
        return 0;
    // Reads items, which is why the test for settings has to come first. The cases below answer 1
    // even when they changed nothing, for instance outside inch mode.
    int inch = UcfFreeSizeIsInchMode(ctx);
    UcfNumberEvent *number = (UcfNumberEvent *)data;
    switch (event) {
    case UCF_EVENT_NUMBER_SHOW:
    case UCF_EVENT_NUMBER_CHECK: {
        uint16_t item = number ? UcfFreeSizeInchItemOf(number->control, 0, 1) : 0;
        // The edit gets the stored inch figure in place of the one worked out from the dots, so a
        // typed inch value does not shift through rounding when it is shown again.
        if (inch && item)
            number->value = (int64_t)(int32_t)ItmGetValue(ctx, item);
        return 1;
    }
    case UCF_EVENT_NUMBER_TYPED: {
        uint16_t item = number ? UcfFreeSizeInchItemOf(number->control, 0, 1) : 0;
        // The typed number is already in display units and goes into the mirror unconverted.
        if (inch && item)
            ItmSetValue(ctx, item, (uint32_t)number->value);
        return 1;
    }
    case UCF_EVENT_NUMBER_CHANGED:
    case UCF_EVENT_KEY_STEP: {
        uint16_t item = number ? UcfFreeSizeInchItemOf(number->control, 1, 1) : 0;
        // Here the number is in dots, unlike the typed and slider events, so it is converted
        // before it reaches the mirror. Spins count as well as edits.
        if (inch && item)
            ItmSetValue(ctx, item, (uint32_t)UnitDotsToDisplay(ctx, 0, (int32_t)number->value));
        return 1;
    }
    case UCF_EVENT_VALUE_REFUSED:
        // A refused value may already have reached the mirror when it was typed, so the mirror is
        // rebuilt from the dots.
        if (inch)
            UcfFreeSizeSyncInchItems(ctx);
        return 1;
    case UCF_EVENT_SLIDER_CHANGED: {
        uint16_t item = number ? UcfFreeSizeInchItemOf(number->control, 1, 0) : 0;
        if (inch && item)
            ItmSetValue(ctx, item, (uint32_t)number->value);
        return 1;
    }
    case UCF_EVENT_MERGE_CUSTOM_SIZE: {
        DEVMODEW *dm = (DEVMODEW *)data;
        if (inch && dm) {
            ItmSetRaw(ctx, ITEM_ndmPaperINCHLength, UcfFreeSizeInchOfTenthMm(dm->dmPaperLength));
            ItmSetRaw(ctx, ITEM_ndmPaperINCHWidth, UcfFreeSizeInchOfTenthMm(dm->dmPaperWidth));
        }
        return 1;
    }
    case UCF_EVENT_CUSTOM_SIZE_FIELDS: {
        UcfFieldsEvent *e = (UcfFieldsEvent *)data;
        if (inch && e && e->devmode) {
            DEVMODEW *dm = (DEVMODEW *)e->devmode;
            dm->dmPaperLength = UcfFreeSizeTenthMmOfInch(ItmGetRaw(ctx, ITEM_ndmPaperINCHLength));
            dm->dmPaperWidth = UcfFreeSizeTenthMmOfInch(ItmGetRaw(ctx, ITEM_ndmPaperINCHWidth));
            e->handled = 1;
        }
        return 1;
    }
    case UCF_EVENT_SLIDER_RANGE: {
        UcfRangeEvent *e = (UcfRangeEvent *)data;
        int32_t mx = 0, mn = 0;
        // Works in metric and inch mode alike, since the limits are given in dots. Without limits
        // the record is left untouched, answer included.
        if (e && UcfFreeSizeGetControlLimits(ctx, e->control, &mx, &mn)) {
            e->maximum = mx;
            e->minimum = mn;
            e->answer = 1;
        }
        return 1;
    }
    case UCF_EVENT_BEFORE_ACTIONS:
        // The graphics DLL republishes no user paper slots and runs no paper change here.
        if (SysIsGraphicsContext(ctx))
            return 0;
        if (data)
            UcfFreeSizeBeforeActions(ctx, (const UcfBeforeActionsEvent *)data);
        return 1;
    case UCF_EVENT_NUMBER_SHOW_SECOND: {
        static const uint16_t kSecond[] = {2220, 2224, 2392, 2394, 2398, 2400, 2682, 2683, 2684,
                                           2689, 2690, 2691, 0};
        // The list holds the size edits of both dialogs and no spins; for other controls the value
        // stays as the caller set it.
        if (number && number->control && UcfFreeSizeInList(kSecond, number->control->controlId))
            number->value = 1;
        return 1;
    }
    default:
        return 0;
    }
}
