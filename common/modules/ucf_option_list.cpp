// Option list module: the option-rule table, switching an option with the items its rule sets,
// the machine rules, and the tray list's rows and per-tray items.
#include "ucf_option_list.h"
#include "ucf_chapter.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "itm_tables.h"
#include "mdl_image.h"
#include "rule.h"

// Keeps the installable options as table rows and turns the switching of one row into writes of
// printer items. UcfOptListSwitch tests the row's gate, writes its own items, then its on or off
// list, then runs UcfOptListApplyRules, and hands back flags that tell the page what to rebuild or
// repaint. The items are the only record of what is on: UcfOptListIsOn compares them with the row
// at each call. The second half walks the tray options of a list's node, stores which trays are
// present, and converts per-tray settings to and from the first tray's values.
#define UCF_OPT_END {0, 0}

// This list and the next keep LCT1 from staying on without the bank: switching row 273 off also
// clears LCT1, and switching row 421 on also sets the bank.
static const OptionRuleItem kBankOff[] = {{ITEM_ndmSourceOptionTypeLCT1, 0}, UCF_OPT_END};
static const OptionRuleItem kLctOn[] = {{ITEM_ndmSourceOptionTypeBank, 1}, UCF_OPT_END};
// The six Fin lists make their options exclude one another: switching one on clears the other
// five, together with Outside and Fin2000. Only this list and kFin15On also clear Mailbox1; the
// other four leave it as it was. An option added to the group needs an entry in each of the other
// lists, because nothing else clears it.
static const OptionRuleItem kFinBFOn[] = {
    {ITEM_ndmOutputOptionTypeOutside, 0},  {ITEM_ndmOutputOptionTypeFin2000, 0},
    {ITEM_ndmOutputOptionTypeFin2000NA, 0}, {ITEM_ndmOutputOptionTypeFin2000EU, 0},
    {ITEM_ndmOutputOptionTypeFin2000NE, 0}, {ITEM_ndmOutputOptionTypeFin2000NoPunch, 0},
    {ITEM_ndmOutputOptionTypeMailbox1, 0},  {ITEM_ndmOutputOptionType15, 0},
    UCF_OPT_END};
static const OptionRuleItem kFin15On[] = {
    {ITEM_ndmOutputOptionTypeMailbox1, 0},  {ITEM_ndmOutputOptionTypeFin2000, 0},
    {ITEM_ndmOutputOptionTypeFin2000NA, 0}, {ITEM_ndmOutputOptionTypeFin2000EU, 0},
    {ITEM_ndmOutputOptionTypeFin2000NE, 0}, {ITEM_ndmOutputOptionTypeFin2000NoPunch, 0},
    {ITEM_ndmOutputOptionTypeFinBF, 0},     {ITEM_ndmOutputOptionTypeOutside, 0},
    UCF_OPT_END};
static const OptionRuleItem kFinNoPunchOn[] = {
    {ITEM_ndmOutputOptionTypeOutside, 0},  {ITEM_ndmOutputOptionTypeFin2000, 0},
    {ITEM_ndmOutputOptionTypeFin2000NA, 0}, {ITEM_ndmOutputOptionTypeFin2000EU, 0},
    {ITEM_ndmOutputOptionTypeFin2000NE, 0}, {ITEM_ndmOutputOptionTypeFinBF, 0},
    {ITEM_ndmOutputOptionType15, 0},        UCF_OPT_END};
static const OptionRuleItem kFinNAOn[] = {
    {ITEM_ndmOutputOptionTypeOutside, 0},  {ITEM_ndmOutputOptionTypeFin2000, 0},
    {ITEM_ndmOutputOptionTypeFin2000EU, 0}, {ITEM_ndmOutputOptionTypeFin2000NE, 0},
    {ITEM_ndmOutputOptionTypeFin2000NoPunch, 0}, {ITEM_ndmOutputOptionTypeFinBF, 0},
    {ITEM_ndmOutputOptionType15, 0},        UCF_OPT_END};
static const OptionRuleItem kFinEUOn[] = {
    {ITEM_ndmOutputOptionTypeOutside, 0},  {ITEM_ndmOutputOptionTypeFin2000, 0},
    {ITEM_ndmOutputOptionTypeFin2000NA, 0}, {ITEM_ndmOutputOptionTypeFin2000NE, 0},
    {ITEM_ndmOutputOptionTypeFin2000NoPunch, 0}, {ITEM_ndmOutputOptionTypeFinBF, 0},
    {ITEM_ndmOutputOptionType15, 0},        UCF_OPT_END};
static const OptionRuleItem kFinNEOn[] = {
    {ITEM_ndmOutputOptionTypeOutside, 0},  {ITEM_ndmOutputOptionTypeFin2000, 0},
    {ITEM_ndmOutputOptionTypeFin2000NA, 0}, {ITEM_ndmOutputOptionTypeFin2000EU, 0},
    {ITEM_ndmOutputOptionTypeFin2000NoPunch, 0}, {ITEM_ndmOutputOptionTypeFinBF, 0},
    {ITEM_ndmOutputOptionType15, 0},        UCF_OPT_END};
// Row 613 cannot be left off: the switch first writes 1 - 613 = -612 into the item, and this off
// list, applied afterwards, puts 613 back.
static const OptionRuleItem kMemoryBack[] = {{ITEM_ndmPrinterMemory, 613}, UCF_OPT_END};
// The telephone-line options exist only with the remote unit: while it is not installed they
// are greyed and cannot be switched.
static const OptionRuleItem kRemoteGate = {ITEM_ndmOutputOptionTypeRemote, 0};

// Rows 280 to 283 describe two items together, so they need item B. Switching 280 on writes type 0
// and memory 64; switching it off changes only the type to 1, which is exactly the state in which
// row 281 is on. Rows 282 and 283 form the same pair for 607. The source rows 272, 273 and 421 ask
// for a rebuilt tray list, and every row asks for a repaint.
static const OptionRuleRow kOptionRules[] = {
    {146, ITEM_ndmSourceOptionTypeDuplex, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 1},
    {145, ITEM_ndmOutputOptionTypeHDD, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 1},
    {273, ITEM_ndmSourceOptionTypeBank, 1, 0, 0, nullptr, nullptr, nullptr, kBankOff, 1, 1},
    {272, ITEM_ndmSourceOptionTypeManual, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, 1, 1},
    {421, ITEM_ndmSourceOptionTypeLCT1, 1, 0, 0, nullptr, nullptr, kLctOn, nullptr, 1, 1},
    {333, ITEM_ndmOutputOptionTypeUpperBin, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 1},
    {13733, ITEM_ndmOutputOptionTypeFinBF, 1, 0, 0, nullptr, nullptr, kFinBFOn, nullptr, 0, 1},
    {280, ITEM_ndmMemoryType, 0, ITEM_ndmPrinterMemory, 64, nullptr, nullptr, nullptr, nullptr, 0, 1},
    {281, ITEM_ndmMemoryType, 1, ITEM_ndmPrinterMemory, 64, nullptr, nullptr, nullptr, nullptr, 0, 1},
    {282, ITEM_ndmMemoryType, 0, ITEM_ndmPrinterMemory, 607, nullptr, nullptr, nullptr, nullptr, 0, 1},
    {283, ITEM_ndmMemoryType, 1, ITEM_ndmPrinterMemory, 607, nullptr, nullptr, nullptr, nullptr, 0, 1},
    {284, ITEM_ndmOutputOptionTypeRemote, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 1},
    {285, ITEM_ndmOutputOptionTypeTelLine4, 1, 0, 0, &kRemoteGate, nullptr, nullptr, nullptr, 0, 1},
    {286, ITEM_ndmOutputOptionTypeTelLine31, 1, 0, 0, &kRemoteGate, nullptr, nullptr, nullptr, 0, 1},
    {287, ITEM_ndmOutputOptionTypeTelLine32, 1, 0, 0, &kRemoteGate, nullptr, nullptr, nullptr, 0, 1},
    {288, ITEM_ndmOutputOptionTypeTelLine33, 1, 0, 0, &kRemoteGate, nullptr, nullptr, nullptr, 0, 1},
    {13731, ITEM_ndmOutputOptionType15, 1, 0, 0, nullptr, nullptr, kFin15On, nullptr, 0, 1},
    {613, ITEM_ndmPrinterMemory, 613, 0, 0, nullptr, nullptr, nullptr, kMemoryBack, 0, 1},
    {13732, ITEM_ndmOutputOptionTypeFin2000NoPunch, 1, 0, 0, nullptr, nullptr, kFinNoPunchOn, nullptr, 0, 1},
    {13734, ITEM_ndmOutputOptionTypeFin2000NA, 1, 0, 0, nullptr, nullptr, kFinNAOn, nullptr, 0, 1},
    {13735, ITEM_ndmOutputOptionTypeFin2000EU, 1, 0, 0, nullptr, nullptr, kFinEUOn, nullptr, 0, 1},
    {13736, ITEM_ndmOutputOptionTypeFin2000NE, 1, 0, 0, nullptr, nullptr, kFinNEOn, nullptr, 0, 1},
    {0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

const OptionRuleRow *UcfOptListFindRule(uint16_t key, uint32_t)
{
    // Every model code shares this table.
    for (const OptionRuleRow *r = kOptionRules; r->key; r++)
        if (r->key == key)
            return r;
    return nullptr;
}

static int32_t UcfOptListValue(DriverContext *ctx, int32_t item)
{
    // The item functions take 16-bit IDs, so a number outside 1 to 0xFFFF reads as 0 here instead
    // of being cut down to some other item's ID.
    return item > 0 && item <= 0xFFFF ? (int32_t)ItmGetValue(ctx, (uint16_t)item) : 0;
}

static void UcfOptListSet(DriverContext *ctx, int32_t item, int32_t value)
{
    // The same range as for reading. The step through uint32_t keeps a negative value from being
    // sign-extended into the wider ItmRaw.
    if (item > 0 && item <= 0xFFFF)
        ItmSetValue(ctx, (uint16_t)item, (ItmRaw)(uint32_t)value);
}

int UcfOptListIsOn(DriverContext *ctx, const OptionRuleRow *row)
{
    // A null row counts as off, so UcfOptListApplyRules can pass in the result of a lookup that
    // found nothing.
    if (!row || UcfOptListValue(ctx, row->itemA) != row->valueA)
        return 0;
    return !row->itemB || UcfOptListValue(ctx, row->itemB) == row->valueB;
}

int UcfOptListIsGated(DriverContext *ctx, const OptionRuleRow *row)
{
    return row && row->gate && UcfOptListValue(ctx, row->gate->item) == row->gate->value;
}

static uint32_t UcfOptListRowFlags(const OptionRuleRow *row)
{
    return (row->rebuildTrays ? UCF_OPT_LIST_REBUILD_TRAYS : 0) | (row->repaint ? UCF_OPT_LIST_REPAINT : 0);
}

static void UcfOptListTurnOn(DriverContext *ctx, const OptionRuleRow *row)
{
    UcfOptListSet(ctx, row->itemA, row->valueA);
    if (row->itemB)
        UcfOptListSet(ctx, row->itemB, row->valueB);
}

// Sees to it that a row which is on and has alternatives finds at least one of them on, switching
// one on if needed. It makes a single pass in table order: a row turned on here is seen by the
// rows after it, while the rows before it are not tested again.
uint32_t UcfOptListApplyRules(DriverContext *ctx, const OptionRuleRow *row)
{
    uint32_t flags = 0;
    for (const OptionRuleRow *q = kOptionRules; q->key; q++) {
        if (!q->alternatives || !UcfOptListIsOn(ctx, q))
            continue;
        const OptionRuleAlternative *a = q->alternatives;
        int anyOn = 0;
        for (const OptionRuleAlternative *x = a; x->marker; x++)
            if (UcfOptListIsOn(ctx, UcfOptListFindRule((uint16_t)x->key, 0)))
                anyOn = 1;
        if (anyOn || !a[0].marker)
            continue;
        const OptionRuleRow *pick = UcfOptListFindRule((uint16_t)a[0].key, 0);
        // The second alternative is taken when the first has no row or is the very row just
        // switched, so the user's own switch is not undone. Without a second one the first stays
        // the choice.
        if ((!pick || pick == row) && a[1].marker)
            pick = UcfOptListFindRule((uint16_t)a[1].key, 0);
        if (!pick)
            continue;
        UcfOptListTurnOn(ctx, pick);
        flags |= UcfOptListRowFlags(pick);
    }
    return flags;
}

uint32_t UcfOptListSwitch(DriverContext *ctx, const OptionRuleRow *row)
{
    if (!ctx || !row || UcfOptListIsGated(ctx, row))
        return 0;
    const OptionRuleItem *list;
    // The state is read before anything is written, since the writes below change the answer.
    if (!UcfOptListIsOn(ctx, row)) {
        UcfOptListTurnOn(ctx, row);
        list = row->onList;
    } else {
        // Off is the other of two values, 1 - 1 = 0 or 1 - 0 = 1. Item B keeps its value.
        UcfOptListSet(ctx, row->itemA, 1 - row->valueA);
        list = row->offList;
    }
    // The list comes after the row's own items so that it can override them, as kMemoryBack does.
    for (; list && list->item; list++)
        UcfOptListSet(ctx, list->item, list->value);
    return UcfOptListApplyRules(ctx, row) | UcfOptListRowFlags(row);
}

// A disabled tray still counts as installed when a substitution row names it and not both of
// that row's values are disabled.
static int UcfOptListSubstitutePresent(DriverContext *ctx, const ItemNode *node, uint16_t value)
{
    // The caller has already found value disabled, so in effect the other value of the row
    // decides.
    for (const ValueSubstitutionRow *r = ItmGetValueSubstitutionTable(); r && r->value; r++)
        if ((r->value == value || r->substitute == value) &&
            !(RuleIsDisabled(node, r->value, ctx) && RuleIsDisabled(node, r->substitute, ctx)))
            return 1;
    return 0;
}

int32_t UcfOptListWalkTrays(DriverContext *ctx, ControlDescriptor *list, UcfOptListTrayFn add, void *data)
{
    if (!ctx || !list)
        return 0;
    const ItemNode *node = list->node ? list->node : RuleGetKeywordNode(ctx, (uint32_t)list->keywordId);
    if (!node || ((node->type & 0xFF) != 1 && (node->type & 0xFF) != 2))
        return 0;
    // The control keeps 2 when no tray turns out to be enabled; otherwise the first enabled one
    // replaces it below.
    ItmSetControlValue(ctx, list, 2);
    int32_t enabled = 0;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = RuleGetNodeOptions(node, o)) {
        void *rules = nullptr;
        uint16_t value = (uint16_t)RuleGetNodeValue(node, o, &rules);
        uint32_t n = UcfChapterTrayIndexOf(value);
        int present;
        // An option without rules is always enabled. A disabled one is neither counted nor handed
        // to add, even when a substitution makes it present.
        if (rules && RuleIsDisabled(node, value, ctx)) {
            present = UcfOptListSubstitutePresent(ctx, node, value);
        } else {
            // Stored before add is called, so that the comparison there marks the first enabled
            // tray as selected.
            if (!enabled)
                ItmSetControlValue(ctx, list, value);
            if (add)
                add(ctx, value, (ItmRaw)value == ItmGetControlValue(ctx, list), data);
            enabled++;
            present = 1;
        }
        uint16_t field = (uint16_t)(ITEM_ndmTrayField0 + n);
        if (ItmGetRaw(ctx, field) != (ItmRaw)present)
            ItmSetRaw(ctx, field, (ItmRaw)present);
    }
    return enabled;
}

static void UcfOptListSetControl(DriverContext *ctx, PageDescriptor *page, uint16_t id, ItmRaw value)
{
    ControlDescriptor *c = ItmFindControl(ctx, page, id);
    if (c)
        ItmSetControlValue(ctx, c, value);
}

ItmRaw UcfOptListTrayShownValue(DriverContext *ctx, uint16_t firstItem, uint32_t n)
{
    // A tray's items follow one another by index, so n = 2 reads firstItem + 2, but the conversion
    // uses the first tray's record, because that is the one whose values the combos list.
    return ItmRawToValue(ctx, ItmFindRecord(ctx, firstItem), ItmGetRaw(ctx, (uint16_t)(firstItem + n)));
}

void UcfOptListStoreTrayValue(DriverContext *ctx, uint16_t firstItem, uint32_t n, ItmRaw shown)
{
    // The reverse path: the shown value becomes a raw one through the first tray's record and goes
    // into tray n's own item.
    ItmSetRaw(ctx, (uint16_t)(firstItem + n), ItmValueToRaw(ctx, ItmFindRecord(ctx, firstItem), shown));
}

// The edits show the chosen tray through work items of their own: written into the first
// tray's items, the choice of another tray would overwrite the first tray's settings (and each
// tray names its papers and types by values of its own).
void UcfOptListLoadTrayControls(DriverContext *ctx, PageDescriptor *page, uint16_t tray)
{
    if (!ctx || !page)
        return;
    uint32_t n = UcfChapterTrayIndexOf(tray);
    UcfOptListSetControl(ctx, page, 2168, UcfOptListTrayShownValue(ctx, ITEM_ndmTray1Paper, n));
    UcfOptListSetControl(ctx, page, 2170, UcfOptListTrayShownValue(ctx, ITEM_ndmTray1Media, n));
    // Control 2173 holds the choice of both feed buttons: raw 0 gives 2173, anything else 2175.
    // The page logic turns it back into 0 or 1 the same way.
    UcfOptListSetControl(ctx, page, 2173, ItmGetRaw(ctx, (uint16_t)(ITEM_ndmTrayOrient0 + n)) ? 2175 : 2173);
    UcfOptListSetControl(ctx, page, 2551, ItmGetRaw(ctx, (uint16_t)(ITEM_ndmTrayLock0 + n)) != 0);
}
