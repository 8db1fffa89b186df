// Questions about PJL commands: whether a value is offered, trials of a value against the
// command base, value listings, the current value of a printer value and the watermark lines.
#include "pjl_engine.h"
#include "pjl.h"
#include "ctx_types.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "mem.h"
#include <initializer_list>
#include <string.h>

// The same layout is declared in each file that casts the value field to it; the declarations must
// change together.
struct PjlNumberRecord {
    int32_t maximum, minimum, field, factorA, factorB;
    const ConditionLink *conditions;
};

// Everything a trial may change on the context: the whole settings block, the items' marks,
// the dirty word and the change flags.
struct PjlSnapshot {
    // The block and the marks are owned copies. A NULL block means that nothing was taken, and
    // PjlSnapshotRestore then returns at once.
    uint8_t *block;
    uint64_t *marks;
    int32_t dirty;
    uint32_t changeFlags;
};

// Returns 1 with a full copy, or 0 with an empty snapshot when the context lacks a part or memory
// runs out. Each success must be paired with one PjlSnapshotRestore, which also frees the copies.
static int PjlSnapshotTake(DriverContext *ctx, PjlSnapshot *s)
{
    *s = PjlSnapshot{};
    if (!ctx || !ctx->settings || !ctx->items || !ctx->work)
        return 0;
    s->block = (uint8_t *)MemAllocZero(DmGetSettingsBlockSize());
    s->marks = (uint64_t *)MemAllocZero(ctx->items->count * sizeof(uint64_t));
    if (!s->block || !s->marks) {
        MemFree(s->block);
        MemFree(s->marks);
        *s = PjlSnapshot{};
        return 0;
    }
    memcpy(s->block, ctx->settings, DmGetSettingsBlockSize());
    for (uint16_t i = 0; i < ctx->items->count; i++)
        s->marks[i] = ctx->items->records[i].marks;
    s->dirty = ctx->work->settingsChanged;
    s->changeFlags = ctx->work->changeFlags;
    return 1;
}

static void PjlSnapshotRestore(DriverContext *ctx, PjlSnapshot *s)
{
    if (!s->block)
        return;
    memcpy(ctx->settings, s->block, DmGetSettingsBlockSize());
    for (uint16_t i = 0; i < ctx->items->count; i++)
        ctx->items->records[i].marks = s->marks[i];
    ctx->work->settingsChanged = s->dirty;
    ctx->work->changeFlags = s->changeFlags;
    MemFree(s->block);
    MemFree(s->marks);
    *s = PjlSnapshot{};
}

// Entries with PJL_SPECIAL_TRIAL leave the whole answer to ValTrialTest, so the row flags below do
// not apply to them. For the others, a row marked conditional but without a condition list is
// refused before ValConditionsHold sees the empty list.
int PjlIsValueOffered(DriverContext *ctx, const ConditionEntry *entry, const ConditionValue *row)
{
    if (!ctx || !entry || !row)
        return 0;
    if (entry->testBits & PJL_SPECIAL_TRIAL)
        return ValTrialTest(ctx, entry, row);
    if (row->flags & PJL_ROW_NEVER)
        return 0;
    if ((row->flags & PJL_ROW_CONDITIONAL) && !row->conditions)
        return 0;
    return ValConditionsHold(ctx, row->conditions);
}

// Puts the value into the live settings and record, lets the rules settle, regenerates the text
// and compares it with the base. The result is 1 when nothing differs apart from the tried command
// itself. Settings and record are put back before returning, so the caller sees no change.
int PjlTryValue(ExcExclusive *exc, const ConditionEntry *entry, const ConditionValue *row, int64_t,
                const char *)
{
    if (!exc || !entry || !exc->base || !exc->context || !row || !PjlIsValueOffered(exc->context, entry, row))
        return 0;
    DriverContext *ctx = exc->context;
    uint8_t *flags = (uint8_t *)MemAllocZero(PJL_ITEM_COUNT);
    int32_t *values = (int32_t *)MemAllocZero(PJL_ITEM_COUNT * sizeof(int32_t));
    PjlSnapshot snap;
    PjlTextBuffer line = {}, g = {}, diff = {};
    int result = 0;
    if (!flags || !values || !PjlSnapshotTake(ctx, &snap) || PjlBufferInit(&line) || PjlBufferInit(&g) ||
        PjlBufferInit(&diff)) {
        PjlSnapshotRestore(ctx, &snap);
        goto done;
    }
    // The snapshot covers the context only; the recorded flags and values belong to exc and are
    // saved separately.
    memcpy(flags, exc->itemFlags, PJL_ITEM_COUNT);
    memcpy(values, exc->values, PJL_ITEM_COUNT * sizeof(int32_t));
    // A row that keeps the value is tried through its links alone.
    if (!(row->flags & VAL_KEEP_VALUE) && entry->item && entry->item <= 722) {
        ItmSetRaw(ctx, (uint16_t)entry->item, (ItmRaw)(uint64_t)row->driverValue);
        PjlRecordItem(exc, (uint32_t)entry->item, (int32_t)row->driverValue);
    }
    // The row's set chain comes after the entry's side list, so for an item named in both the
    // row's value stays.
    for (const ConditionLink *list : {entry->sideList, row->setChain})
        for (const ConditionLink *l = list; l; l = l->next) {
            if (l->item <= 722)
                ItmSetRaw(ctx, (uint16_t)l->item, (ItmRaw)(uint32_t)l->value);
            PjlRecordItem(exc, l->item, l->value);
        }
    // This line plays the part of the caller's line in PjlDiffAgainstBase, so the change that the
    // trial itself asks for does not count as a difference.
    PjlWriteSetLine(&line, entry->keyword ? entry->keyword : row->name ? row->name : "", row->pjlText ? row->pjlText : "");
    if ((entry->testBits & PJL_MAP_BOOKLET) == PJL_MAP_BOOKLET && PjlIsRecorded(exc, ITEM_ndmDuplexType))
        ItmSetRaw(ctx, ITEM_ndmDuplexType, (ItmRaw)(uint32_t)PjlBindingOfKind(exc, PjlRecorded(exc, ITEM_ndmDuplexType)));
    if ((entry->testBits & PJL_MAP_PUNCHHOLE) == PJL_MAP_PUNCHHOLE && PjlIsRecorded(exc, ITEM_ndmPunchType)) {
        // Tries the left position first and, if the rules do not leave it in place, falls back to
        // the top one. With kind 3 that means 19 and then 17.
        int32_t c = PjlPunchTypeOfKind(exc, 3);
        ItmSetRaw(ctx, ITEM_ndmPunchType, (ItmRaw)(uint32_t)c);
        PjlReevaluateItem(ctx, ITEM_ndmPunchType);
        if ((int32_t)ItmGetRaw(ctx, ITEM_ndmPunchType) != c)
            ItmSetRaw(ctx, ITEM_ndmPunchType, (ItmRaw)(uint32_t)PjlPunchTypeOfKind(exc, 1));
    }
    ValReresolveAfterTrial(ctx);
    // With kind, type and punch selection all recorded, the kind being tried must survive the
    // refresh; deriving it from the type would replace the value under test.
    PjlRefreshRecordedValues(exc, !(PjlIsRecorded(exc, PJL_ITEM_PUNCH_KIND) && PjlIsRecorded(exc, ITEM_ndmPunchType) &&
                                    PjlIsRecorded(exc, ITEM_ndmFuncSelectPunch)));
    if (PjlRegenerate(&g, exc) == 0) {
        PjlDiffAgainstBase(&diff, exc->base, g.data, line.data);
        // An empty difference means that no other command of the base had to move.
        result = diff.length == 0;
    }
    // Both halves go back together; otherwise the record would describe settings that no longer
    // exist.
    PjlSnapshotRestore(ctx, &snap);
    memcpy(exc->itemFlags, flags, PJL_ITEM_COUNT);
    memcpy(exc->values, values, PJL_ITEM_COUNT * sizeof(int32_t));
done:
    MemFree(flags);
    MemFree(values);
    PjlBufferFree(&line);
    PjlBufferFree(&g);
    PjlBufferFree(&diff);
    return result;
}

// Finds the nearest value the item accepts. For node and value-row entries it stores the value,
// lets the rules settle, reads the outcome and restores the settings; other entries are cut to the
// record's bounds, so 150 with a maximum of 99 gives 99. The value comes back unchanged if no
// snapshot can be taken.
int64_t PjlTrialClampNumber(DriverContext *ctx, const ConditionEntry *entry, int64_t value)
{
    if (!ctx || !entry)
        return value;
    if (entry->testBits & (PJL_SPECIAL_VALUE_ROWS | PJL_SPECIAL_NODE)) {
        PjlSnapshot snap;
        if (!PjlSnapshotTake(ctx, &snap))
            return value;
        // Chooses the same kind of store that PjlApplyCommand uses for node entries, so the trial
        // treats the value as a real command would.
        if (entry->testBits & PJL_SPECIAL_NODE)
            ItmSetValue(ctx, (uint16_t)entry->item, (ItmRaw)value);
        else
            ItmSetRaw(ctx, (uint16_t)entry->item, (ItmRaw)value);
        ValReresolveAfterTrial(ctx);
        int64_t result = (int32_t)ItmGetRaw(ctx, (uint16_t)entry->item);
        PjlSnapshotRestore(ctx, &snap);
        return result;
    }
    const PjlNumberRecord *rec = (const PjlNumberRecord *)(const void *)entry->values;
    if (!rec)
        return value;
    if (value > rec->maximum)
        value = rec->maximum;
    if (value < rec->minimum)
        value = rec->minimum;
    return value;
}

// Lists are runs of zero-terminated strings, so the terminator is counted in the buffer's length.
// A missing text adds nothing.
static void PjlListText(PjlTextBuffer *b, const char *text)
{
    if (text && PjlBufferAppend(b, text) == 0)
        PjlBufferPutChar(b, 0);
}

// A second zero closes the list, as in SEF, 0, LEF, 0, 0. An empty list stays at length 0 and gets
// no terminator.
static void PjlEndList(PjlTextBuffer *b)
{
    if (b->length > 0)
        PjlBufferPutChar(b, 0);
}

// With allowedOnly 0 it lists the texts the command knows; otherwise each row has to pass a full
// trial, which regenerates the text every time. The texts are appended to b and closed by
// PjlEndList.
int PjlListEnumValues(ExcExclusive *exc, const ConditionEntry *entry, const char *keyword, int allowedOnly,
                      PjlTextBuffer *b)
{
    DriverContext *ctx = exc->context;
    if (entry->testBits & PJL_SPECIAL_NODE) {
        ItemNode *node = PjlFindItemNode(ctx, (uint32_t)entry->item, (uint32_t)entry->nodeSelector);
        for (const OptionRecord *o = node ? (const OptionRecord *)node->values : NULL; o; o = o->next)
            if (o->text && (!allowedOnly || PjlTryValue(exc, entry, NULL, (int64_t)o->optionId, o->text)))
                PjlListText(b, o->text);
    } else if (entry->testBits == PJL_MAP_FORCEFEED) {
        static const char *const kTexts[] = {"SEF", "LEF", "ALL"};
        for (int choice = 0; choice < 3; choice++)
            if (!allowedOnly || PjlForceFeedHolds(exc, choice))
                PjlListText(b, kTexts[choice]);
    } else if (entry->item && entry->values) {
        for (uint64_t r = 0; r < entry->values->count; r++) {
            const ConditionValue *row = &entry->values->rows[r];
            // An entry without a keyword mixes the rows of several keywords; only those of the one
            // asked about belong in the list.
            if (!entry->keyword && (!row->name || !keyword || strcmp(row->name, keyword) != 0))
                continue;
            int write;
            // Without a trial, conditional rows are left out, and the rows of an option command
            // still have to meet their mapped conditions.
            if (!allowedOnly)
                write = !(row->flags & PJL_ROW_CONDITIONAL) &&
                        (!(entry->kindMask & PJL_KIND_OPTION) || ValConditionsHoldMapped(ctx, row->conditions));
            else
                write = (!(row->flags & PJL_ROW_CONDITIONAL) || row->conditions) &&
                        PjlTryValue(exc, entry, row, row->driverValue, row->pjlText);
            if (write)
                PjlListText(b, row->pjlText);
        }
    }
    PjlEndList(b);
    return 0;
}

int PjlListBoolValues(ExcExclusive *exc, const ConditionEntry *entry, const char *keyword, int allowedOnly,
                      PjlTextBuffer *b)
{
    if (entry->testBits & PJL_SPECIAL_NODE) {
        ItemNode *node = PjlFindItemNode(exc->context, (uint32_t)entry->item, (uint32_t)entry->nodeSelector);
        const BooleanRecord *rec = node ? (const BooleanRecord *)node->values : NULL;
        if (rec && !allowedOnly) {
            PjlListText(b, rec->falseText);
            PjlListText(b, rec->trueText);
        }
    } else if (entry->values) {
        // Unlike the enumeration list, the row flags are not looked at here when allowedOnly is 0.
        for (uint64_t r = 0; r < entry->values->count; r++) {
            const ConditionValue *row = &entry->values->rows[r];
            if (!entry->keyword && (!row->name || !keyword || strcmp(row->name, keyword) != 0))
                continue;
            if (!allowedOnly || PjlTryValue(exc, entry, row, row->driverValue, row->pjlText))
                PjlListText(b, row->pjlText);
        }
    }
    PjlEndList(b);
    return 0;
}

// Writes the bounds as text in the unit of the command, not of the item. The list has up to three
// strings: minimum, maximum and a third value. With allowedOnly the two bounds first go through
// PjlTrialClampNumber, so they show what the present settings accept.
int PjlListNumberRange(ExcExclusive *exc, const ConditionEntry *entry, int allowedOnly, PjlTextBuffer *b)
{
    DriverContext *ctx = exc->context;
    const PjlNumberRecord *rec = (entry->testBits & PJL_SPECIAL_NODE) ? NULL
                                                                       : (const PjlNumberRecord *)(const void *)entry->values;
    // If the record's conditions fail, no range is available and the buffer stays as it was.
    if (allowedOnly && rec && !ValConditionsHold(ctx, rec->conditions))
        return 0;
    char text[64];
    if (entry->testBits & PJL_SPECIAL_NODE) {
        ItemNode *node = PjlFindItemNode(ctx, (uint32_t)entry->item, (uint32_t)entry->nodeSelector);
        const NumericRange *r = node && (node->type & ~MDL_TYPE_FLAGS) == MDL_TYPE_NUMERIC
                                    ? (const NumericRange *)node->values : NULL;
        if (!r)
            return 0;
        int64_t v[3] = {r->minimum, r->maximum, r->sixth};
        if (allowedOnly) {
            v[0] = PjlTrialClampNumber(ctx, entry, v[0]);
            v[1] = PjlTrialClampNumber(ctx, entry, v[1]);
        }
        // A value that cannot be written as text, for example without an output resolution to
        // scale by, is left out rather than ending the list.
        for (int64_t value : v)
            if (PjlNodeValueToText(ctx, node, value, PJL_VALUE_NUMBER, sizeof text, text))
                PjlListText(b, text);
    } else if (rec) {
        int64_t mn = allowedOnly ? PjlTrialClampNumber(ctx, entry, rec->minimum) : rec->minimum;
        int64_t mx = allowedOnly ? PjlTrialClampNumber(ctx, entry, rec->maximum) : rec->maximum;
        // Passing exc here checks the side list against the record; the second call passes NULL
        // because that has been settled.
        if (PjlValueToText(ctx, entry, mn, sizeof text, text, exc)) {
            PjlListText(b, text);
            if (PjlValueToText(ctx, entry, mx, sizeof text, text, NULL)) {
                // The record has no third value, so the maximum is written twice to keep the list
                // at three strings.
                PjlListText(b, text);
                PjlListText(b, text);
            }
        }
    }
    PjlEndList(b);
    return 0;
}

// *sizeOut gets the space the text needs with its terminator, 4 for a text of three characters, or
// 0 when there is no text. The return value is 1 only if size is too small, and the destination is
// then not written, so a first call with size 0 can ask for the length.
int PjlGetValueText(DriverContext *ctx, const ConditionEntry *entry, int32_t size, char *destination,
                    int32_t *sizeOut)
{
    int32_t needed = 0;
    // Here the side list is a condition on the current settings; if it fails the command has no
    // value to report.
    if (entry && ValConditionsHold(ctx, entry->sideList)) {
        if (entry->testBits & PJL_SPECIAL_NODE) {
            ItemNode *node = PjlFindItemNode(ctx, (uint32_t)entry->item, (uint32_t)entry->nodeSelector);
            needed = PjlNodeValueToText(ctx, node, (int64_t)ItmGetValue(ctx, (uint16_t)entry->item),
                                        entry->valueType, size, destination);
        } else {
            needed = PjlValueToText(ctx, entry, (int64_t)(uint32_t)ItmGetRaw(ctx, (uint16_t)entry->item), size,
                                    destination, NULL);
        }
    }
    if (sizeOut)
        *sizeOut = needed;
    return size < needed ? 1 : 0;
}

// Walks the watermark table in order and writes a line for each row of the given kind that has a
// value. A row that yields no line is passed over without its skip count taking effect, so the
// rows after it are still tried.
int PjlBuildWatermarkList(PjlTextBuffer *b, DriverContext *ctx, int kind)
{
    if (!ctx)
        return -1;
    const PjlWatermarkTable *t = PjlGetWatermarkCommandTable();
    int wrote = 0;
    for (uint32_t i = 0; i < t->count; i++) {
        const WatermarkCommandRow *row = &t->rows[i];
        // Rows with a bit of 0xF0 set in their kind belong to every kind of watermark.
        if (row->kind != kind && !(row->kind & 0xF0))
            continue;
        int64_t value = 0;
        if (row->valueType == PJL_VALUE_LITERAL) {
            const char *k = PjlGetWatermarkText(row->item), *v = PjlGetWatermarkText(row->item + 1);
            if (!k || !v || PjlWriteSetLine(b, k, v) != 0)
                continue;
        } else {
            ItemNode *node = PjlFindItemNode(ctx, (uint32_t)row->item, 0);
            if (!node)
                continue;
            // Remembers the end of the last whole line, so a prefix already written can be taken
            // back if the value has no text.
            int32_t mark = b->length;
            const char *prefix = node->commands ? node->commands->first : NULL;
            const char *suffix = node->commands ? node->commands->second : NULL;
            if (prefix) {
                size_t n = strlen(prefix);
                // A text value arrives from PjlNodeValueToText with its own quotes, so the quote
                // that ends the prefix is dropped, as is the one that starts the suffix; both
                // would otherwise be doubled.
                if (n && prefix[n - 1] == '"')
                    n--;
                for (size_t k = 0; k < n; k++)
                    PjlBufferPutChar(b, prefix[k]);
            }
            value = (int64_t)ItmGetValue(ctx, (uint16_t)row->item);
            char text[CTX_TEXT_CHARS + 4];
            if (!PjlNodeValueToText(ctx, node, value, (uint64_t)row->valueType, sizeof text, text)) {
                b->length = mark;
                b->data[mark] = 0;
                continue;
            }
            PjlBufferAppend(b, text);
            if (suffix)
                PjlBufferAppend(b, suffix[0] == '"' ? suffix + 1 : suffix);
        }
        wrote = 1;
        // A written row can make the following rows needless: at i = 4 with skip 2, i becomes 6
        // and the loop goes on with row 7. The page item does so only when its value is 0.
        if (row->skip != 0 && !(row->item == ITEM_wdmWmPage && value != 0))
            i += (uint32_t)row->skip;
    }
    if (wrote)
        PjlBufferPutChar(b, 0);
    return 0;
}
