// Allowed values of the items of the PJL command table: condition chains over the installed
// options, administrator locks, the N-up lock and the trial of a value on the settings.
#include "val_conditions.h"
#include "cond.h"
#include "ctx_types.h"
#include "dm.h"
#include "geo.h"
#include "geo_quality.h"
#include "itm_access.h"
#include "itm_actions.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "mem.h"
#include "sys.h"
#include <string.h>

// Chains are short; the bound only keeps a damaged table from running on.
#define VAL_CHAIN_LIMIT 1024

// ValListAllowedValues matches a row by its item: while the lock-bit item is non-zero, the list
// can narrow to the value held by the third column's item. The row with item 0 is never matched
// there, as item 0 has no condition entry.
static const LockValueRow kLockValues[] = {
    {ITEM_dmDefaultSource, ITEM_ndmLock000InfoBitTray, ITEM_wdmLock001Info, 0},
    {ITEM_ndmMediaType, ITEM_ndmLock000InfoBitMedia, ITEM_wdmLock002Info, 0},
    {ITEM_ndmNUPPOSTKind, ITEM_ndmLock000InfoBitNupKind, ITEM_wdmLock003Info, 0},
    {0, ITEM_ndmLock000InfoBitNupKindAll, ITEM_wdmLock004Info, 0},
    {ITEM_ndmFuncSelectDuplex, ITEM_ndmLock000InfoBitDuplex, ITEM_wdmLock005Info, 0},
    {ITEM_ndmLockPrnMethod, ITEM_ndmLock000InfoBitPrintType, ITEM_wdmLock006Info, 0},
    {ITEM_ndmLockDstResolutionBoth, ITEM_ndmLock000InfoBitResolution, ITEM_wdmLock007Info, 0},
    {ITEM_dmColor, ITEM_ndmLock001InfoBitColor, ITEM_wdmLock008Info, 0},
};

const LockValueRow *ValGetLockValueTable(void) { return kLockValues; }
uint32_t ValGetLockValueCount(void) { return sizeof kLockValues / sizeof kLockValues[0]; }

const ConditionTable *ValGetConditionTable(DriverContext *) { return &g_conditionTable; }
// ValRowCount uses this number as the loop bound when feature 23 is on, so it must not exceed the
// rows of g_conditionTable.
uint32_t ValGetConditionTableCount(DriverContext *) { return 48; }

uint64_t ValGetValueListLength(const ConditionValueList *list)
{
    if (!list)
        return 0;
    // A list is recognised by its rows pointer. One that is not in the table gives 0, and with
    // feature 23 on its item then has no allowed values.
    for (uint64_t i = 0; i < g_conditionTable.count; i++)
        if (g_conditionTable.rows[i].values && g_conditionTable.rows[i].values->rows == list->rows &&
            list->rows)
            return g_conditionTable.rows[i].values->count;
    return 0;
}

// The rows of the table, by the count this build uses.
static uint64_t ValRowCount(DriverContext *ctx)
{
    return SysFeatureEnabled(23) ? ValGetConditionTableCount(ctx) : g_conditionTable.count;
}

static uint64_t ValListCount(const ConditionValueList *list)
{
    return SysFeatureEnabled(23) ? ValGetValueListLength(list) : list->count;
}

// ---- chains --------------------------------------------------------------------------------------

// Installed-option items read through the option-support items of the device mode.
static const struct { uint16_t first, target; } kOptionRemap[] = {
    {10014, 244}, {10046, 276}, {10078, 308}, {10290, 412}, {10322, 479}, {0, 0},
};

static int ValMapItem(uint32_t item, uint16_t *mapped)
{
    // Each block covers 32 consecutive items: 10020 is 6 past 10014 and maps to 250. An item
    // outside the blocks leaves *mapped untouched.
    for (int i = 0; kOptionRemap[i].first; i++)
        if (item >= kOptionRemap[i].first && item <= kOptionRemap[i].first + 31u) {
            *mapped = (uint16_t)(kOptionRemap[i].target + (item - kOptionRemap[i].first));
            return 1;
        }
    return 0;
}

// The walk of a chain; mapped: items go through the remap and unmapped links are passed over.
static int ValWalkChain(DriverContext *ctx, const ConditionLink *link, int mapped)
{
    // An empty chain holds. Bit 2 joins a link to the next by AND; flags of 0 end one alternative,
    // and the next link starts another. With flags 2, 0, 0 the chain reads (a and b) or c: if a
    // fails, b is passed over and c decides.
    int result = 1;
    for (int steps = 0; link && steps < VAL_CHAIN_LIMIT; steps++) {
        uint16_t item = (uint16_t)link->item;
        // A link passed over here leaves the result as it was, so a chain without a mappable item
        // holds.
        if (mapped && !ValMapItem(link->item, &item)) {
            link = link->next;
            continue;
        }
        int holds = (int32_t)(uint32_t)ItmGetRaw(ctx, item) == link->value;
        if (holds) {
            result = 1;
            if (link->flags & 2) {
                link = link->next;
                continue;
            }
            // The group holds: pass over the rest of it.
            const ConditionLink *l = link->next;
            while (l && (l->flags == 0 || (l->flags & 2)))
                l = l->next;
            if (!l)
                return 1;
            link = l->next;
        } else {
            result = 0;
            const ConditionLink *l = link;
            while (l && (l->flags & 2))
                l = l->next;
            // A failed run ends the walk unless its last link has flags of 0 and so offers another
            // alternative.
            if (!l || l->flags != 0)
                return 0;
            link = l->next;
        }
    }
    return result;
}

int ValConditionsHold(DriverContext *ctx, const ConditionLink *chain)
{
    return ValWalkChain(ctx, chain, 0);
}

int ValConditionsHoldMapped(DriverContext *ctx, const ConditionLink *chain)
{
    return ValWalkChain(ctx, chain, 1);
}

// ---- rows ----------------------------------------------------------------------------------------

const ConditionEntry *ValFindConditionEntry(DriverContext *ctx, uint16_t item, uint64_t kindMask)
{
    uint64_t count = ValRowCount(ctx);
    for (uint64_t i = 0; i < count; i++) {
        const ConditionEntry *row = &g_conditionTable.rows[i];
        if (row->item == 0 || row->item != item)
            continue;
        // The first row with the item decides: when its kind or gate fails, later rows for the
        // same item are not tried.
        if (!(row->kindMask & kindMask))
            return nullptr;
        if ((row->kindMask & VAL_KIND_GATED) && row->gate && !ValConditionsHoldMapped(ctx, row->gate))
            return nullptr;
        return row;
    }
    return nullptr;
}

// ---- trial -------------------------------------------------------------------------------------

int ValReresolveAfterTrial(DriverContext *ctx)
{
    // A fallback of 0 leaves the print quality as it is. The resolution is settled before the
    // papers, and the actions run last, on the settings resolved so far.
    uint16_t resolution = CondResolutionFallback(ctx, 0);
    if (resolution)
        ItmSetRaw(ctx, ITEM_dmPrintQuality, resolution);
    ItmSetRaw(ctx, ITEM_dmFields, ItmGetRaw(ctx, ITEM_dmFields) | DM_PRINTQUALITY);
    GeoResolutionFromQuality(nullptr, ctx);
    GeoApplySourcePaper((uint16_t)ItmGetRaw(ctx, ITEM_dmPaperSize), ITEM_dmPaperSize, ctx, nullptr);
    GeoApplyOutputPaper((uint16_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize), ITEM_ndmOutPaperSize, ctx, nullptr);
    ItmRunAllActions(ctx);
    return 0;
}

struct ValPair {
    uint16_t item;
    int32_t value;
};

// Side values beyond this number are still stored but not compared afterwards.
#define VAL_TRIAL_PAIRS 64

// Tries a value on the live settings: stores it with its side values, re-resolves, accepts it only
// if each recorded value is still there, then puts the settings back. It returns 0 before storing
// anything when the context is incomplete or memory runs out.
int ValTrialTest(DriverContext *ctx, const ConditionEntry *row, const ConditionValue *value)
{
    if (!ctx || !ctx->settings || !ctx->items || !ctx->work)
        return 0;
    // Everything a store or an action may change: the whole settings block, every item's marks,
    // the dirty word and the change-flag word.
    uint32_t blockSize = DmGetSettingsBlockSize();
    uint8_t *block = (uint8_t *)MemAllocZero(blockSize);
    uint64_t *marks = (uint64_t *)MemAllocZero(ctx->items->count * sizeof(uint64_t));
    if (!block || !marks) {
        MemFree(block);
        MemFree(marks);
        return 0;
    }
    memcpy(block, ctx->settings, blockSize);
    for (uint16_t i = 0; i < ctx->items->count; i++)
        marks[i] = ctx->items->records[i].marks;
    int32_t dirty = ctx->work->settingsChanged;
    uint32_t changeFlags = ctx->work->changeFlags;

    ValPair pairs[VAL_TRIAL_PAIRS];
    int n = 0;
    // An entry marked VAL_KEEP_VALUE does not write the row's own item; only the side values are
    // tried.
    if (!(value->flags & VAL_KEEP_VALUE) && row->item != 0 && row->item <= 722) {
        ItmSetRaw(ctx, (uint16_t)row->item, (uint32_t)value->driverValue);
        pairs[n++] = {(uint16_t)row->item, (int32_t)value->driverValue};
    }
    // The row's list is stored before the value's own chain. If two recorded links set one item to
    // different values, the item can match only one of them afterwards and the trial fails.
    const ConditionLink *lists[2] = {row->sideList, value->setChain};
    for (const ConditionLink *list : lists) {
        int steps = 0;
        for (const ConditionLink *l = list; l && steps < VAL_CHAIN_LIMIT; l = l->next, steps++) {
            ItmSetRaw(ctx, (uint16_t)l->item, (uint32_t)l->value);
            if (n < VAL_TRIAL_PAIRS)
                pairs[n++] = {(uint16_t)l->item, l->value};
        }
    }
    ValReresolveAfterTrial(ctx);
    int result = 1;
    for (int i = n; i-- > 0;)
        if ((int32_t)(uint32_t)ItmGetRaw(ctx, pairs[i].item) != pairs[i].value)
            result = 0;

    // The saved copies go back directly instead of through ItmSetRaw, so restoring does not itself
    // leave marks or change flags behind.
    memcpy(ctx->settings, block, blockSize);
    for (uint16_t i = 0; i < ctx->items->count; i++)
        ctx->items->records[i].marks = marks[i];
    ctx->work->settingsChanged = dirty;
    ctx->work->changeFlags = changeFlags;
    MemFree(block);
    MemFree(marks);
    return result;
}

// ---- allowed values ----------------------------------------------------------------------------

int ValIsCandidateAllowed(DriverContext *ctx, const ConditionEntry *row, const ConditionValue *value)
{
    if (!row || !value)
        return 0;
    // A row with VAL_TEST_TRIAL is judged by the trial alone and its value's condition chain is
    // not read; other rows only read settings.
    int holds = (row->testBits & VAL_TEST_TRIAL) ? ValTrialTest(ctx, row, value)
                                                 : ValConditionsHold(ctx, value->conditions);
    if (!holds)
        return 0;
    if (SysIsModuleFeatureEnabled(ctx, 2, 0) && ItmAnyLockSet(ctx) && row->item == ITEM_ndmNUPType &&
        ItmIsNupKindLocked(ctx)) {
        // Under an N-up kind lock the value 0 is refused. Otherwise the first link of the set
        // chain must carry the locked kind: with kind 2 locked, a candidate whose first link holds
        // 3 is dropped. The link's item is not checked, so the kind has to come first in the
        // chain.
        if (value->driverValue == 0)
            return 0;
        if (ItmIsNupKindAllLocked(ctx) || !value->setChain)
            return 1;
        return value->setChain->value == (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_wdmLock003Info);
    }
    return 1;
}

// Returns 0 when the values were copied or there are none, 1 when dest is null or too small, and
// -1 when memory runs out. On 1 nothing is copied but outCount holds the number needed, so a
// caller can ask with capacity 0 first and call again.
int ValListAllowedValues(DriverContext *ctx, uint16_t item, uint32_t capacity, int32_t *dest,
                         uint32_t *outCount, int excludeKeep)
{
    if (outCount)
        *outCount = 0;
    const ConditionEntry *row = ValFindConditionEntry(ctx, item, VAL_KIND_VALUES);
    if (!row || !row->values || !row->values->rows)
        return 0;
    uint64_t count = ValListCount(row->values);
    if (count == 0)
        return 0;
    int32_t *work = (int32_t *)MemAllocZero(count * sizeof(int32_t));
    if (!work)
        return -1;
    uint32_t found = 0;
    int locked = 0;
    if (SysIsModuleFeatureEnabled(ctx, 2, 0)) {
        for (uint32_t i = 0; i < ValGetLockValueCount() && !locked; i++) {
            const LockValueRow *lock = &kLockValues[i];
            if (lock->item != item || !ItmGetRaw(ctx, lock->lockBit))
                continue;
            int32_t wanted = (int32_t)(uint32_t)ItmGetRaw(ctx, lock->lockedValueItem);
            // The locked value is taken without testing its conditions, but only if the item's
            // list contains it; otherwise the usual candidate tests run.
            for (uint64_t k = 0; k < count; k++)
                if (row->values->rows[k].driverValue == wanted) {
                    work[found++] = wanted;
                    locked = 1;
                    break;
                }
        }
    }
    if (!locked) {
        for (uint64_t k = 0; k < count; k++) {
            const ConditionValue *value = &row->values->rows[k];
            if (excludeKeep && (value->flags & VAL_KEEP_VALUE))
                continue;
            if (ValIsCandidateAllowed(ctx, row, value))
                work[found++] = (int32_t)value->driverValue;
        }
    }
    int rc = 0;
    if (found) {
        if (outCount)
            *outCount = found;
        if (dest && capacity >= found)
            memcpy(dest, work, found * sizeof(int32_t));
        else
            rc = 1;
    }
    MemFree(work);
    return rc;
}

int ValGetAllowedValues(DriverContext *ctx, uint16_t item, uint32_t capacity, int32_t *dest,
                        uint32_t *outCount)
{
    return ValListAllowedValues(ctx, item, capacity, dest, outCount, 0);
}

int ValHasAllowedValueList(DriverContext *ctx, uint16_t item)
{
    uint32_t count = 0;
    // Without a buffer the return value only says that one is needed, so the count is used.
    // Entries that keep the value are left out, and a failed allocation also reads as no list.
    ValListAllowedValues(ctx, item, 0, nullptr, &count, 1);
    return count > 0;
}
