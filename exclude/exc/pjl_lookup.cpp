// PJL commands found by keyword or item, recorded items and the application of one command.
#include "pjl_engine.h"
#include "pjl.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "rule.h"
#include <stdlib.h>
#include <string.h>

// Number record of a number command outside node mode (in the value-list field).
struct PjlNumberRecord {
    // This order is a memory layout: the value field of a number entry is cast to this record, so
    // moving a field changes what PjlTextToValue reads as factorA and factorB.
    int32_t maximum, minimum, field, factorA, factorB;
    const ConditionLink *conditions;
};

// One family of finishing types. A type number is the base plus a position from PjlPosition, so
// kind 3 with base 17 covers 17 (top), 18 (right) and 19 (left).
struct PjlKindBase {
    int32_t kind, base;
};
// Kinds 1 and 2 share base 1, so a type alone cannot tell them apart and PjlPunchKindOfType
// settles it with the recorded kind. Kind 6 has the single type 66, which both conversions treat
// apart from the base arithmetic.
static const PjlKindBase kPjlPunchTable[] = {{1, 1}, {2, 1}, {3, 17}, {4, 33}, {5, 49}, {6, 66}};
static const PjlKindBase kPjlBindingTable[] = {{0, 1}, {1, 17}, {2, 20}};

// Every bit of the map has to be present; a plain non-zero test would also accept an entry that
// shares just some of the bits.
static int PjlMapping(const ConditionEntry *e, uint64_t map) { return (e->testBits & map) == map; }

// An entry without a keyword of its own is found through the names of its value rows, so several
// keywords can lead to one entry. NULL stands alike for an unknown keyword, a kind outside
// kindMask and an option whose gate conditions fail.
const ConditionEntry *PjlFindCommandByName(ExcExclusive *exc, const char *keyword, uint64_t kindMask)
{
    if (!exc || !exc->context || !keyword)
        return NULL;
    const ConditionTable *t = ValGetConditionTable(exc->context);
    for (uint64_t i = 0; t && i < t->count; i++) {
        const ConditionEntry *e = &t->rows[i];
        int match = 0;
        if (e->keyword) {
            match = strcmp(e->keyword, keyword) == 0;
        } else if ((e->valueType == PJL_VALUE_LIST || e->valueType == PJL_VALUE_BOOL) && e->values) {
            for (uint64_t r = 0; !match && r < e->values->count; r++)
                match = e->values->rows[r].name && strcmp(e->values->rows[r].name, keyword) == 0;
        }
        if (!match)
            continue;
        // The first row of the keyword decides; the walk does not go on.
        if (!(e->kindMask & kindMask))
            return NULL;
        if ((e->kindMask & PJL_KIND_OPTION) && e->gate && !ValConditionsHoldMapped(exc->context, e->gate))
            return NULL;
        return e;
    }
    return NULL;
}

// The first row with the item decides here too: if its kind is not in kindMask the result is NULL,
// even when a later row of the same item would fit.
const ConditionEntry *PjlFindCommandByItem(uint32_t item, uint64_t kindMask, DriverContext *ctx)
{
    const ConditionTable *t = ValGetConditionTable(ctx);
    for (uint64_t i = 0; t && i < t->count; i++)
        if (t->rows[i].item == item)
            return (t->rows[i].kindMask & kindMask) ? &t->rows[i] : NULL;
    return NULL;
}

// Returns 0 for an item without an alias, which cannot be mistaken for a recordable item because
// those ids start at 1.
uint32_t PjlAliasItem(uint32_t item)
{
    const PjlAliasTable *t = PjlGetItemAliasTable();
    for (uint32_t i = 0; t && i < t->count; i++)
        if (t->pairs[i].item == item)
            return t->pairs[i].alias;
    return 0;
}

// Several rows can carry the same text under different conditions. The first one whose conditions
// hold wins; if none holds, the first text match is returned all the same, so a caller that
// depends on the conditions tests them again, as PjlApplyCommand does for PJL_MAP_PUNCHHOLE.
const ConditionValue *PjlFindValueRow(DriverContext *ctx, const ConditionEntry *entry, const char *keyword,
                                      const char *text)
{
    if (!entry || !entry->values || !text)
        return NULL;
    const ConditionValue *first = NULL;
    for (uint64_t r = 0; r < entry->values->count; r++) {
        const ConditionValue *row = &entry->values->rows[r];
        if (!row->pjlText || strcmp(row->pjlText, text) != 0)
            continue;
        // The rows of an entry without a keyword may belong to different keywords, so the same
        // text under another name must not match.
        if (!entry->keyword && (!row->name || !keyword || strcmp(row->name, keyword) != 0))
            continue;
        if (ValConditionsHold(ctx, row->conditions))
            return row;
        if (!first)
            first = row;
    }
    return first;
}

const ConditionValue *PjlFindSatisfiedValue(DriverContext *ctx, const ConditionEntry *entry)
{
    for (uint64_t r = 0; entry && entry->values && r < entry->values->count; r++)
        if (ValConditionsHold(ctx, entry->values->rows[r].conditions))
            return &entry->values->rows[r];
    return NULL;
}

// Looks for the best node in three grades: the right variant with commands ends the walk at once,
// then the last node of the right variant without commands, then the first node of the item in any
// variant. The result can therefore have a variant other than the one asked for.
ItemNode *PjlFindItemNode(DriverContext *ctx, uint32_t item, uint32_t variant)
{
    if (!ctx || !ctx->compiled)
        return NULL;
    ItemNode *first = NULL, *plain = NULL;
    int steps = 0;
    // The step limit ends the walk even when the chain leads back into itself.
    for (ItemNode *n = ctx->compiled->header.chain; n && steps < 65536; n = n->next, steps++) {
        if (n->itemId != item)
            continue;
        if (!first)
            first = n;
        if (n->variant != variant)
            continue;
        if (n->commands)
            return n;
        plain = n;
    }
    return plain ? plain : first;
}

// Item ids start at 1 and the arrays at 0, hence the item - 1. Id 0 and ids above PJL_ITEM_COUNT
// count as not recorded, so callers may pass them.
int PjlIsRecorded(const ExcExclusive *exc, uint32_t item)
{
    return exc && exc->itemFlags && item >= 1 && item <= PJL_ITEM_COUNT && exc->itemFlags[item - 1];
}

// An item that is not recorded gives 0, the same as a recorded 0; ask PjlIsRecorded where the
// difference matters.
int32_t PjlRecorded(const ExcExclusive *exc, uint32_t item)
{
    return PjlIsRecorded(exc, item) ? exc->values[item - 1] : 0;
}

// An entry without an item is decided by its PJL_SPECIAL_MAPPED bit alone. Otherwise its own item
// and every item of its side list must be recorded; the values in the side list are not compared
// here.
int PjlIsCommandApplicable(ExcExclusive *exc, const ConditionEntry *entry)
{
    if (!entry)
        return 0;
    if (!entry->item)
        return (entry->testBits & PJL_SPECIAL_MAPPED) != 0;
    if (!PjlIsRecorded(exc, (uint32_t)entry->item))
        return 0;
    for (const ConditionLink *l = entry->sideList; l; l = l->next)
        if (!PjlIsRecorded(exc, l->item))
            return 0;
    return 1;
}

int PjlCheckRequiredItems(ExcExclusive *exc)
{
    const PjlItemList *req = PjlGetRequiredItemList();
    for (uint32_t i = 0; i < req->count; i++)
        if (!PjlIsRecorded(exc, req->items[i]))
            return -1;
    return 0;
}

// Changes the record only, not the settings. The flag stays set afterwards, so recording a new
// item also makes PjlRegenerate consider it for a line.
int PjlRecordItem(ExcExclusive *exc, uint32_t item, int32_t value)
{
    if (!exc || !exc->itemFlags || item < 1 || item > PJL_ITEM_COUNT)
        return -1;
    exc->itemFlags[item - 1] = 1;
    exc->values[item - 1] = value;
    return 0;
}

// An item not yet recorded counts as changed whatever the value, so PjlSetItem stores it the first
// time.
int PjlIsItemChanged(ExcExclusive *exc, uint32_t item, int32_t value)
{
    if (!exc || !exc->itemFlags || item < 1 || item > PJL_ITEM_COUNT)
        return 0;
    return !exc->itemFlags[item - 1] || exc->values[item - 1] != value;
}

void PjlReevaluateItem(DriverContext *ctx, uint32_t item)
{
    ItemNode *node = PjlFindItemNode(ctx, item, 0);
    if (node)
        RuleRunActions(node, ctx);
}

// Reads the settings back into the record, for items already recorded, and then derives the kinds
// from the types just read. With derivePunch 0 the recorded punch kind is left alone, because the
// type cannot tell kind 1 from kind 2.
int PjlRefreshRecordedValues(ExcExclusive *exc, int derivePunch)
{
    if (!exc || !exc->itemFlags || !exc->context)
        return -1;
    for (uint32_t id = 1; id <= 722; id++)
        if (exc->itemFlags[id - 1])
            exc->values[id - 1] = (int32_t)ItmGetRaw(exc->context, (uint16_t)id);
    PjlDeriveBookletKind(exc);
    if (derivePunch)
        PjlDerivePunchKind(exc);
    return 0;
}

// Mode 0 stores the value in record and settings and runs nothing else. In other modes an
// unchanged value is skipped; a changed one also runs the item's rule actions, and since those may
// alter further items the whole record is then read back. Items above 722 stay in the record and
// never reach the settings here.
void PjlSetItem(ExcExclusive *exc, uint32_t item, int32_t value, int mode)
{
    if (!exc)
        return;
    if (mode == 0) {
        if (PjlRecordItem(exc, item, value) == 0 && item <= 722)
            ItmSetRaw(exc->context, (uint16_t)item, (ItmRaw)(uint32_t)value);
        return;
    }
    if (!PjlIsItemChanged(exc, item, value))
        return;
    if (PjlRecordItem(exc, item, value) != 0 || item > 722)
        return;
    ItmSetRaw(exc->context, (uint16_t)item, (ItmRaw)(uint32_t)value);
    PjlReevaluateItem(exc->context, item);
    PjlRefreshRecordedValues(exc, 0);
}

// A type's position: 0 top, 1 right, 2 left.
static int32_t PjlPosition(int32_t type, int binding)
{
    // These lists must keep step with the kind tables: an entry is a base plus 1 for right or plus
    // 2 for left. The exception is 66, which is listed as left although it is itself the base of
    // its family.
    static const int32_t kPunchRight[] = {2, 18, 34, 50}, kPunchLeft[] = {3, 19, 35, 51, 66};
    static const int32_t kBindRight[] = {2, 18, 21}, kBindLeft[] = {3, 19, 22};
    const int32_t *right = binding ? kBindRight : kPunchRight, *left = binding ? kBindLeft : kPunchLeft;
    size_t nr = binding ? 3 : 4, nl = binding ? 3 : 5;
    for (size_t i = 0; i < nr; i++)
        if (right[i] == type)
            return 1;
    for (size_t i = 0; i < nl; i++)
        if (left[i] == type)
            return 2;
    return 0;
}

// Moves a type into the family of the recorded punch kind and keeps its position: with kind 4,
// type 3 is left, so the result is 33 + 2 = 35. Type 0 stays 0, and an unlisted kind leaves the
// type as it is.
int32_t PjlPunchTypeOfKind(ExcExclusive *exc, int32_t type)
{
    if (type == 0 || !PjlIsRecorded(exc, PJL_ITEM_PUNCH_KIND))
        return type;
    int32_t k = PjlRecorded(exc, PJL_ITEM_PUNCH_KIND);
    // Without this exit type 66, which counts as left, would come out as 66 + 2.
    if (k == 6)
        return 66;
    for (const PjlKindBase &row : kPjlPunchTable)
        if (row.kind == k)
            return row.base + PjlPosition(type, 0);
    return type;
}

// The reverse of PjlPunchTypeOfKind: type 19 is left, so its base is 17 and its kind 3. A type
// whose base is not in the table, such as 0, keeps the recorded kind.
int32_t PjlPunchKindOfType(ExcExclusive *exc, int32_t type)
{
    int32_t current = PjlRecorded(exc, PJL_ITEM_PUNCH_KIND);
    int32_t base = type - PjlPosition(type, 0);
    // The position step would have turned 66 into 64, which no row has.
    if (type == 66)
        base = 66;
    for (const PjlKindBase &row : kPjlPunchTable) {
        if (row.base != base)
            continue;
        // Base 1 matches the row of kind 1 first, so a recorded kind 2 or 3 is what makes the
        // answer 2.
        if ((current == 2 || current == 3) && row.kind == 1)
            return 2;
        return row.kind;
    }
    return current;
}

// Same arithmetic as for punching, with the binding table: booklet kind 2 and type 19 (left) give
// 20 + 2 = 22.
int32_t PjlBindingOfKind(ExcExclusive *exc, int32_t type)
{
    if (!PjlIsRecorded(exc, PJL_ITEM_BOOKLET_KIND))
        return type;
    int32_t k = PjlRecorded(exc, PJL_ITEM_BOOKLET_KIND);
    for (const PjlKindBase &row : kPjlBindingTable)
        if (row.kind == k)
            return row.base + PjlPosition(type, 1);
    return type;
}

void PjlDerivePunchKind(ExcExclusive *exc)
{
    if (PjlIsRecorded(exc, ITEM_ndmPunchType) && PjlIsRecorded(exc, PJL_ITEM_PUNCH_KIND))
        PjlRecordItem(exc, PJL_ITEM_PUNCH_KIND, PjlPunchKindOfType(exc, PjlRecorded(exc, ITEM_ndmPunchType)));
}

// Type 22 is left, its base is 20 and the kind becomes 2. A type outside the table leaves the
// recorded kind untouched.
void PjlDeriveBookletKind(ExcExclusive *exc)
{
    if (!PjlIsRecorded(exc, ITEM_ndmDuplexType) || !PjlIsRecorded(exc, PJL_ITEM_BOOKLET_KIND))
        return;
    int32_t type = PjlRecorded(exc, ITEM_ndmDuplexType);
    int32_t base = type - PjlPosition(type, 1);
    for (const PjlKindBase &row : kPjlBindingTable)
        if (row.base == base) {
            PjlRecordItem(exc, PJL_ITEM_BOOKLET_KIND, row.kind);
            return;
        }
}

// Compares the type now in the settings with the recorded kind. If they disagree the kind wins:
// the type moves to that family and the punch selection is set to 0. It has to run before
// PjlRefreshRecordedValues derives the kind, which would overwrite the value compared here.
void PjlFixPunch(ExcExclusive *exc)
{
    if (!PjlIsRecorded(exc, PJL_ITEM_PUNCH_KIND))
        return;
    int32_t a = (int32_t)ItmGetRaw(exc->context, ITEM_ndmPunchType);
    if (PjlPunchKindOfType(exc, a) != PjlRecorded(exc, PJL_ITEM_PUNCH_KIND)) {
        ItmSetRaw(exc->context, ITEM_ndmPunchType, (ItmRaw)(uint32_t)PjlPunchTypeOfKind(exc, a));
        ItmSetRaw(exc->context, ITEM_ndmFuncSelectPunch, 0);
    }
}

// A decimal number (optional sign and leading digits) in 64 bits; 0 *ok when it has no digit
// or lies outside the 32-bit range.
static int64_t PjlReadNumber(const char *text, int *ok)
{
    *ok = 0;
    if (!text)
        return 0;
    const char *p = text;
    int negative = 0;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int64_t n = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (*p++ - '0');
        digits++;
        // Leaving here, before the next digit is added, keeps n far from the 64-bit limit however
        // long the digit string is.
        if (n > 0xFFFFFFFFLL)
            return 0;
    }
    if (!digits)
        return 0;
    *ok = 1;
    return negative ? -n : n;
}

static const NumericRange *PjlNodeRange(const ItemNode *node)
{
    return node && (node->type & ~MDL_TYPE_FLAGS) == MDL_TYPE_NUMERIC ? (const NumericRange *)node->values
                                                                      : NULL;
}

// Has three outcomes: -1 when the item does not scale with resolution (no record, or a tag other
// than 2), 0 when it does but no positive output resolution is set, otherwise the resolution. Both
// number conversions treat 0 as a failure.
int64_t PjlNodeOutputDpi(DriverContext *ctx, const ItemNode *node)
{
    ItemRecord *rec = ctx && node ? ItmFindRecordByKeyword(ctx, node->keywordId) : NULL;
    if (!rec || rec->tag != 2)
        return -1;
    int32_t dpi = (int32_t)(uint32_t)ItmGetRaw(ctx, ITEM_ndmDstResolutionW);
    return dpi > 0 ? dpi : 0;
}

// Only the number case clears *ok. A list text without a match gives 0, like an option whose id is
// 0, and the default case passes the text pointer itself through as the value.
int64_t PjlNodeTextToValue(DriverContext *ctx, const ItemNode *node, uint64_t valueType, const char *text, int *ok)
{
    *ok = 1;
    if (!node || !text)
        return 0;
    switch (valueType) {
    case PJL_VALUE_LIST:
        for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = o->next)
            if (o->text && strcmp(o->text, text) == 0)
                return (int64_t)(uint32_t)o->optionId;
        return 0;
    case PJL_VALUE_BOOL: {
        const BooleanRecord *b = (const BooleanRecord *)node->values;
        return b && b->trueText && strcmp(b->trueText, text) == 0;
    }
    case PJL_VALUE_NUMBER: {
        int64_t n = PjlReadNumber(text, ok);
        if (!*ok)
            return 0;
        const NumericRange *r = PjlNodeRange(node);
        if (!r || n == 0 || (r->seventh == 0 && r->eighth == 0))
            return n;
        // The scale pair turns the device's number into the item's; a zero denominator cannot.
        if (r->seventh == 0) {
            *ok = 0;
            return 0;
        }
        int64_t dpi = PjlNodeOutputDpi(ctx, node);
        if (dpi == 0) {
            *ok = 0;   // no output resolution to scale by
            return 0;
        }
        // With seventh and eighth both 1 and 600 dpi, a text of 10 becomes 10 * 1200 / 600 = 20.
        // PjlNodeValueToText applies the inverse.
        int64_t v = dpi > 0 ? n * r->eighth * 1200 / ((int64_t)r->seventh * dpi) : n * r->eighth / r->seventh;
        // Integer division can shrink a small number to 0, which has a meaning of its own here, so
        // a non-zero input keeps at least 1 with its sign.
        if (v == 0)
            v = n < 0 ? -1 : 1;
        if (v > 0x7FFFFFFFLL || v < -0x80000000LL) {
            *ok = 0;
            return 0;
        }
        return v;
    }
    default:
        return (int64_t)(intptr_t)text;
    }
}

// The counterpart for entries outside node mode. A number is multiplied by factorB and divided by
// factorA: 5 with factors 2 (A) and 10 (B) becomes 25, and PjlValueToText turns 25 back into 5.
int64_t PjlTextToValue(DriverContext *, const ConditionEntry *entry, const char *text, int *ok)
{
    *ok = 1;
    if (!entry || !text)
        return 0;
    if (entry->valueType == PJL_VALUE_LIST || entry->valueType == PJL_VALUE_BOOL) {
        for (uint64_t r = 0; entry->values && r < entry->values->count; r++)
            if (entry->values->rows[r].pjlText && strcmp(entry->values->rows[r].pjlText, text) == 0)
                return entry->values->rows[r].driverValue;
        return 0;
    }
    if (entry->valueType != PJL_VALUE_NUMBER)
        return 0;
    int64_t n = PjlReadNumber(text, ok);
    const PjlNumberRecord *rec = (const PjlNumberRecord *)(const void *)entry->values;
    if (!*ok || !rec)
        return n;
    if (rec->factorA == 0) {
        *ok = 0;
        return 0;
    }
    int64_t v = n * rec->factorB / rec->factorA;
    if (v > 0x7FFFFFFFLL || v < -0x80000000LL) {
        *ok = 0;
        return 0;
    }
    return v;
}

// The result tells PjlComposeChanges how to go on after a punch or punch-hole command and is 0 in
// the other cases, including those where nothing was applied.
int PjlApplyCommand(ExcExclusive *exc, const ConditionEntry *entry, const char *keyword, const char *text,
                    int mode)
{
    if (!exc || !entry)
        return 0;
    DriverContext *ctx = exc->context;
    // The side list is applied first, so its items are already in place when the conditions of the
    // value rows are tested below.
    for (const ConditionLink *l = entry->sideList; l; l = l->next)
        PjlSetItem(exc, l->item, l->value, mode);
    if (entry->testBits & PJL_SPECIAL_NODE) {
        ItemNode *node = PjlFindItemNode(ctx, (uint32_t)entry->item, (uint32_t)entry->nodeSelector);
        if (!node)
            return 0;
        int ok = 1;
        int64_t v = PjlNodeTextToValue(ctx, node, entry->valueType, text, &ok);
        if (!ok)
            return 0; // a number out of range changes nothing
        // Nor does one outside the node's range: the item would keep it, cut to its width. A 0
        // is stored as it is.
        const NumericRange *range = entry->valueType == PJL_VALUE_NUMBER ? PjlNodeRange(node) : NULL;
        // A range whose minimum lies above its maximum is taken as no limit.
        if (range && v != 0 && range->minimum <= range->maximum && (v < range->minimum || v > range->maximum))
            return 0;
        if (entry->valueType == PJL_VALUE_TEXT) {
            // The item takes the text within its size; an over-long text is cut there.
            ItemRecord *rec = ItmFindRecord(ctx, (uint16_t)entry->item);
            if (!rec)
                return 0;
            char field[PJL_FIELD] = {};
            strncpy(field, text, PJL_FIELD - 1);
            ItmSetRaw(ctx, (uint16_t)entry->item, (ItmRaw)(uintptr_t)field);
        } else {
            ItmSetValue(ctx, (uint16_t)entry->item, (ItmRaw)v);
        }
        // Read back instead of recording v, so that the record follows what the item holds after
        // the store.
        PjlRecordItem(exc, (uint32_t)entry->item, (int32_t)ItmGetRaw(ctx, (uint16_t)entry->item));
        return 0;
    }
    if (!entry->item)
        return 0;
    if (entry->valueType == PJL_VALUE_LIST || entry->valueType == PJL_VALUE_BOOL) {
        const ConditionValue *row = PjlFindValueRow(ctx, entry, keyword, text);
        if (!row)
            return 0;
        for (const ConditionLink *l = row->setChain; l; l = l->next)
            PjlSetItem(exc, l->item, l->value, mode);
        // Such a row works through its set chain alone: its driverValue is ignored and the item is
        // recorded with the value it already has.
        if (row->flags & VAL_KEEP_VALUE) {
            if (entry->item <= 722)
                PjlRecordItem(exc, (uint32_t)entry->item, (int32_t)ItmGetRaw(ctx, (uint16_t)entry->item));
            else
                PjlRecordItem(exc, (uint32_t)entry->item, PjlRecorded(exc, (uint32_t)entry->item));
            return 0;
        }
        int result = 0;
        int32_t c = (int32_t)row->driverValue;
        if (PjlMapping(entry, PJL_MAP_PUNCH)) {
            // The row gives a type as if for the first family; the recorded punch kind moves it to
            // its own.
            c = PjlPunchTypeOfKind(exc, c);
            result = PJL_APPLIED_PUNCH;
        } else if (PjlMapping(entry, PJL_MAP_PUNCHHOLE)) {
            int32_t v = (int32_t)row->driverValue;
            // The row may have been found by text alone. If its conditions fail, the first row
            // whose conditions hold supplies the kind instead.
            if (!ValConditionsHold(ctx, row->conditions))
                if (const ConditionValue *s = PjlFindSatisfiedValue(ctx, entry))
                    v = (int32_t)s->driverValue;
            if (PjlIsRecorded(exc, ITEM_ndmPunchType)) {
                // The kind has to be recorded before the type is set, because PjlPunchTypeOfKind
                // reads it from the record.
                PjlSetItem(exc, PJL_ITEM_PUNCH_KIND, v, mode);
                PjlSetItem(exc, ITEM_ndmPunchType, PjlPunchTypeOfKind(exc, PjlRecorded(exc, ITEM_ndmPunchType)), mode);
            }
            c = v;
            result = PJL_APPLIED_PUNCHHOLE;
        } else if (PjlMapping(entry, PJL_MAP_BINDING)) {
            c = PjlBindingOfKind(exc, c);
        } else if (PjlMapping(entry, PJL_MAP_BOOKLET)) {
            int32_t v = (int32_t)row->driverValue;
            if (PjlIsRecorded(exc, ITEM_ndmDuplexType)) {
                // Kind before type here as well, since PjlBindingOfKind reads the recorded booklet
                // kind.
                PjlSetItem(exc, PJL_ITEM_BOOKLET_KIND, v, mode);
                PjlSetItem(exc, ITEM_ndmDuplexType, PjlBindingOfKind(exc, PjlRecorded(exc, ITEM_ndmDuplexType)), mode);
            }
            c = v;
        }
        PjlSetItem(exc, (uint32_t)entry->item, c, mode);
        return result;
    }
    int ok = 1;
    int64_t v = PjlTextToValue(ctx, entry, text, &ok);
    if (ok && entry->valueType == PJL_VALUE_NUMBER)
        PjlSetItem(exc, (uint32_t)entry->item, (int32_t)v, mode);
    return 0;
}
