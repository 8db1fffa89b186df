// PJL SET lines: the growable text buffer, the line parser and writer, regeneration of the
// recorded items, the FORCEFEED line and the composition of changes after every step.
#include "pjl_engine.h"
#include "pjl.h"
#include "cond.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "mem.h"
#include "res.h"
#include "val_conditions.h"
#include <stdio.h>
#include <string.h>

// Buffers grow in whole steps. The limit keeps each length and capacity well inside int32_t.
#define PJL_BUFFER_STEP 4096
#define PJL_TEXT_LIMIT (64 * 1024 * 1024)

struct PjlNumberRecord {
    int32_t maximum, minimum, field, factorA, factorB;
    const ConditionLink *conditions;
};

// Must succeed before the other buffer calls are used. The memory is zeroed, so the new buffer
// already reads as an empty string.
int PjlBufferInit(PjlTextBuffer *b)
{
    b->length = 0;
    b->data = (char *)MemAllocZero(PJL_BUFFER_STEP);
    b->capacity = b->data ? PJL_BUFFER_STEP : 0;
    return b->data ? 0 : -1;
}

// Makes room for n more characters and one terminator. It returns -1 for a negative n, past the
// limit or without memory, and the buffer is then unchanged. Any pointer into data may be stale
// after a success.
int PjlBufferReserve(PjlTextBuffer *b, int32_t n)
{
    if (n < 0 || (int64_t)b->length + n + 1 > PJL_TEXT_LIMIT)
        return -1;
    if (b->data && b->length + n + 1 <= b->capacity)
        return 0;
    // Rounds up to a whole step: with length 4000 and n 200, 4201 bytes are needed and 8192 are
    // taken.
    int64_t want = ((int64_t)b->length + n + 1 + PJL_BUFFER_STEP - 1) / PJL_BUFFER_STEP * PJL_BUFFER_STEP;
    char *grown = (char *)MemAllocZero((size_t)want);
    if (!grown)
        return -1;
    if (b->data) {
        // The terminator need not be copied, since the new block is zeroed.
        memcpy(grown, b->data, (size_t)b->length);
        MemFree(b->data);
    }
    b->data = grown;
    b->capacity = (int32_t)want;
    return 0;
}

// Adds all of the text or none of it. The byte after the text is set to zero each time, so data
// can be read as a string between calls.
int PjlBufferAppend(PjlTextBuffer *b, const char *text)
{
    size_t n = text ? strlen(text) : 0;
    if (n > PJL_TEXT_LIMIT || PjlBufferReserve(b, (int32_t)n) != 0)
        return -1;
    memcpy(b->data + b->length, text, n);
    b->length += (int32_t)n;
    b->data[b->length] = 0;
    return 0;
}

// Also takes the character 0, which then counts in length; the value lists depend on this, and
// strlen of such a buffer is shorter than its length.
int PjlBufferPutChar(PjlTextBuffer *b, char c)
{
    if (PjlBufferReserve(b, 1) != 0)
        return -1;
    b->data[b->length++] = c;
    b->data[b->length] = 0;
    return 0;
}

void PjlBufferFree(PjlTextBuffer *b)
{
    MemFree(b->data);
    b->data = NULL;
    b->capacity = b->length = 0;
}

static int PjlIsBlank(char c) { return c == ' ' || c == '\t'; }
static const char *PjlSkipBlanks(const char *p)
{
    while (PjlIsBlank(*p))
        p++;
    return p;
}

// Returns the position after the token, or NULL if it does not fit in PJL_FIELD with its
// terminator. An empty token is accepted. The destination has no terminator after a refusal, so it
// must not be read then.
const char *PjlCopyToken(char *destination, const char *source)
{
    const char *p = PjlSkipBlanks(source);
    size_t n = 0;
    while (p[n] && !PjlIsBlank(p[n]) && p[n] != '\r' && p[n] != '\n') {
        // A token longer than its field is refused, not cut.
        if (n >= PJL_FIELD - 1)
            return NULL;
        destination[n] = p[n];
        n++;
    }
    destination[n] = 0;
    return p + n;
}

// Returns the number of characters used up, so a caller can step to the next line; 0 at the end of
// the text and -1 for anything that is not a complete SET line. "@PJL SET COPIES = 2 \r\n" gives
// 22. A value ends at the first blank, and only blanks may stand between it and the line end.
int32_t PjlParseSetLine(const char *text, char *keyword, char *value)
{
    keyword[0] = value[0] = 0;
    if (!text)
        return 0;
    const char *p = PjlSkipBlanks(text);
    if (!*p)
        return 0;
    if (strncmp(p, "@PJL", 4) != 0)
        return -1;
    p = PjlSkipBlanks(p + 4);
    if (strncmp(p, "SET", 3) != 0)
        return -1;
    p = PjlCopyToken(keyword, PjlSkipBlanks(p + 3));
    if (!p)
        return -1;
    p = PjlSkipBlanks(p);
    if (*p != '=')
        return -1;
    p = PjlCopyToken(value, PjlSkipBlanks(p + 1));
    if (!p)
        return -1;
    p = PjlSkipBlanks(p);
    if (p[0] != '\r' || p[1] != '\n')
        return -1;
    return (int32_t)(p + 2 - text);
}

// The first line with the keyword counts. The search ends at the first line that does not parse,
// so lines after it are not seen; value is then empty.
void PjlFindValueInText(const char *text, const char *keyword, char *value)
{
    char k[PJL_FIELD], v[PJL_FIELD];
    value[0] = 0;
    for (const char *p = text; p;) {
        int32_t n = PjlParseSetLine(p, k, v);
        if (n <= 0)
            return;
        if (strcmp(k, keyword) == 0) {
            strcpy(value, v);
            return;
        }
        p += n;
    }
}

// 1 when the text sets the keyword (its value into value).
static int PjlTextSets(const char *text, const char *keyword, char *value)
{
    // Unlike PjlFindValueInText, the result tells a keyword that is missing from one set to an
    // empty value.
    char k[PJL_FIELD], v[PJL_FIELD];
    for (const char *p = text; p;) {
        int32_t n = PjlParseSetLine(p, k, v);
        if (n <= 0)
            return 0;
        if (strcmp(k, keyword) == 0) {
            strcpy(value, v);
            return 1;
        }
        p += n;
    }
    return 0;
}

// Writes in the form that PjlParseSetLine reads back. If one part fails the buffer is cut back to
// its mark, so no half line is left to stop a later walk.
int PjlWriteSetLine(PjlTextBuffer *b, const char *keyword, const char *value)
{
    int32_t mark = b->length;
    if (PjlBufferAppend(b, "@PJL SET ") || PjlBufferAppend(b, keyword) || PjlBufferAppend(b, " = ") ||
        PjlBufferAppend(b, value) || PjlBufferAppend(b, " \r\n")) {
        b->length = mark;
        if (b->data)
            b->data[mark] = 0;
        return -1;
    }
    return 0;
}

// The row that writes the value: side lists agree with the recorded items.
static int PjlLinksAgree(const ExcExclusive *exc, const ConditionLink *chain)
{
    // An item that is not recorded does not contradict the chain, and without exc every chain
    // agrees.
    for (const ConditionLink *l = chain; exc && l; l = l->next)
        if (l->item < PJL_ITEM_COUNT && PjlIsRecorded(exc, l->item) && PjlRecorded(exc, l->item) != l->value)
            return 0;
    return 1;
}

// Finds the row that explains a value. Rows that share a driverValue are told apart by their set
// chains, which must fit the record. A VAL_KEEP_VALUE row fits any value, so its place among the
// rows decides whether a more exact row is reached first.
static const ConditionValue *PjlValueRow(const ConditionEntry *entry, int64_t value, const ExcExclusive *exc)
{
    if (!entry || !entry->values || (exc && !PjlLinksAgree(exc, entry->sideList)))
        return NULL;
    for (uint64_t r = 0; r < entry->values->count; r++) {
        const ConditionValue *row = &entry->values->rows[r];
        if ((row->driverValue == value || (row->flags & VAL_KEEP_VALUE)) && PjlLinksAgree(exc, row->setChain))
            return row;
    }
    return NULL;
}

// Returns the space needed even when the text does not fit and was not copied; callers compare it
// with their size. 0 means no text.
static int32_t PjlPutText(const char *text, int32_t size, char *destination)
{
    if (!text || !*text)
        return 0;
    int32_t needed = (int32_t)strlen(text) + 1;
    if (destination && size >= needed)
        memcpy(destination, text, (size_t)needed);
    return needed;
}

// Turns an item's value into the text of the device, the inverse of PjlNodeTextToValue. The result
// follows PjlPutText: the size needed with terminator, or 0 when there is nothing to write.
int32_t PjlNodeValueToText(DriverContext *ctx, const ItemNode *node, int64_t value, uint64_t valueType,
                           int32_t size, char *destination)
{
    if (!node)
        return 0;
    char number[32];
    switch (valueType) {
    case PJL_VALUE_LIST:
        // Only the low 16 bits are compared, so a value that was sign-extended on the way still
        // finds its option.
        for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = o->next)
            if ((uint16_t)o->optionId == (uint16_t)value)
                return PjlPutText(o->text, size, destination);
        return 0;
    case PJL_VALUE_BOOL: {
        const BooleanRecord *b = (const BooleanRecord *)node->values;
        return b ? PjlPutText(value ? b->trueText : b->falseText, size, destination) : 0;
    }
    case PJL_VALUE_NUMBER: {
        const NumericRange *r = (node->type & ~MDL_TYPE_FLAGS) == MDL_TYPE_NUMERIC ? (const NumericRange *)node->values
                                                                                   : NULL;
        if (!r)
            return PjlPutText("0", size, destination);
        int64_t v = value;
        if (v != 0 && r->eighth != 0 && r->seventh != 0) {
            int64_t dpi = PjlNodeOutputDpi(ctx, node);
            if (dpi == 0)
                return 0;   // no output resolution to scale by
            // With both factors 1 and 600 dpi, a stored 20 becomes 20 * 600 / 1200 = 10.
            v = dpi > 0 ? v * r->seventh * dpi / ((int64_t)r->eighth * 1200) : v * r->seventh / r->eighth;
            // A non-zero value must not turn into 0 through the division, as 0 is a value of its
            // own.
            if (v == 0)
                v = 1;
        }
        snprintf(number, sizeof number, "%lld", (long long)v);
        return PjlPutText(number, size, destination);
    }
    case PJL_VALUE_TEXT: {
        ItemRecord *rec = ItmFindRecord(ctx, node->itemId);
        if (!rec)
            return 0;
        wchar_t wide[CTX_TEXT_CHARS] = L"";
        // The size is tested first so that the text fits in wide; an empty text counts as no
        // value.
        if (ITM_SIZE(rec->storage) >= CTX_TEXT_CHARS || !ItmGetText(ctx, rec, wide) || !wide[0])
            return 0;
        // The two extra places hold the quotes: the converted text starts at index 1 and is
        // limited so that the closing quote and the terminator still fit.
        char narrow[CTX_TEXT_CHARS + 2] = "\"";
        ResWideToAnsi(narrow + 1, wide, CTX_TEXT_CHARS - 1);
        strcat(narrow, "\"");
        return PjlPutText(narrow, size, destination);
    }
    default:
        return 0;
    }
}

// With exc the side list and the row chains must agree with the record; with NULL only the value
// counts. Numbers are converted by the inverse of the factors in PjlTextToValue, and a factorB of
// 0 leaves them unscaled.
int32_t PjlValueToText(DriverContext *, const ConditionEntry *entry, int64_t value, int32_t size,
                       char *destination, ExcExclusive *exc)
{
    if (!entry)
        return 0;
    if (entry->valueType == PJL_VALUE_NUMBER) {
        if (exc && !PjlLinksAgree(exc, entry->sideList))
            return 0;
        const PjlNumberRecord *rec = (const PjlNumberRecord *)(const void *)entry->values;
        int64_t v = value;
        if (rec && !(entry->testBits & PJL_SPECIAL_NODE) && rec->factorB != 0)
            v = v * rec->factorA / rec->factorB;
        char number[32];
        snprintf(number, sizeof number, "%lld", (long long)v);
        return PjlPutText(number, size, destination);
    }
    if (entry->valueType == PJL_VALUE_LIST || entry->valueType == PJL_VALUE_BOOL) {
        const ConditionValue *row = PjlValueRow(entry, value, exc);
        return row ? PjlPutText(row->pjlText, size, destination) : 0;
    }
    return 0;
}

// A node-mode line: prefix, the value as the node formats it, suffix.
static int PjlWriteNodeLine(PjlTextBuffer *b, DriverContext *ctx, const ConditionEntry *entry, int64_t value)
{
    // A missing node, missing commands or a value without text is no error: nothing is written and
    // the result is 0. The -1 below is for a failed append.
    ItemNode *node = PjlFindItemNode(ctx, (uint32_t)entry->item, (uint32_t)entry->nodeSelector);
    if (!node || !node->commands)
        return 0;
    char text[CTX_TEXT_CHARS + 4];
    if (!PjlNodeValueToText(ctx, node, value, entry->valueType, sizeof text, text))
        return 0;
    int32_t mark = b->length;
    if (PjlBufferAppend(b, node->commands->first) || PjlBufferAppend(b, text) ||
        PjlBufferAppend(b, node->commands->second)) {
        b->length = mark;
        b->data[mark] = 0;
        return -1;
    }
    return 0;
}

// Picks the form of the line. Returns 0 also when the entry has nothing to write for this value,
// so PjlRegenerate goes on; -1 stops it.
static int PjlWriteCommandLine(PjlTextBuffer *b, ExcExclusive *exc, const ConditionEntry *entry, int64_t value)
{
    if (entry->testBits & PJL_SPECIAL_NODE)
        return PjlWriteNodeLine(b, exc->context, entry, value);
    if (entry->valueType == PJL_VALUE_LIST || entry->valueType == PJL_VALUE_BOOL) {
        const ConditionValue *row = PjlValueRow(entry, value, exc);
        // An entry without a keyword takes the name from the row that fits the value.
        const char *keyword = entry->keyword ? entry->keyword : row ? row->name : NULL;
        if (!row || !keyword || !row->pjlText)
            return 0;
        return PjlWriteSetLine(b, keyword, row->pjlText);
    }
    char text[64];
    if (!entry->keyword || !PjlValueToText(exc->context, entry, value, sizeof text, text, exc))
        return 0;
    return PjlWriteSetLine(b, entry->keyword, text);
}

// Rebuilds the job's SET lines from the record in ascending item order. The text is appended to b,
// which may hold a part of it if the result is -1.
int PjlRegenerate(PjlTextBuffer *b, ExcExclusive *exc)
{
    if (!exc || !exc->itemFlags || !exc->context)
        return -1;
    // Indexed by item id, which runs from 1 to PJL_ITEM_COUNT, hence the extra place.
    uint8_t written[PJL_ITEM_COUNT + 1] = {};
    for (uint32_t id = 1; id <= PJL_ITEM_COUNT; id++) {
        if (!PjlIsRecorded(exc, id))
            continue;
        uint32_t item = id;
        const ConditionEntry *entry = PjlFindCommandByItem(item, PJL_KIND_JOB, exc->context);
        if (!entry) {
            // An item without a command of its own is written through its alias's command,
            // with its own recorded value (sort through COLLATE), unless the alias item is
            // recorded itself and writes its line with its own value.
            item = PjlAliasItem(id);
            entry = item ? PjlFindCommandByItem(item, PJL_KIND_JOB, exc->context) : NULL;
            if (!entry || PjlIsRecorded(exc, item))
                continue;
        }
        // Two items can share one alias; the lower id writes the line and the other is dropped.
        if (written[item])
            continue;
        written[item] = 1;
        if (PjlWriteCommandLine(b, exc, entry, PjlRecorded(exc, id)) != 0)
            return -1;
    }
    return 0;
}

// The feed direction matters only while stapling or punching is recorded. Choice 2 holds when
// neither direction is needed.
int PjlForceFeedHolds(ExcExclusive *exc, int choice)
{
    if (!PjlIsRecorded(exc, ITEM_ndmFuncSelectStaple) && !PjlIsRecorded(exc, ITEM_ndmFuncSelectPunch))
        return 0;
    int one = CondNeedsFeedDirection1(exc->context) != 0, two = CondNeedsFeedDirection2(exc->context) != 0;
    return choice == 0 ? one : choice == 1 ? two : (!one && !two);
}

static const char *const kForceFeedTexts[] = {"SEF", "LEF", "ALL"};

// Returns 0 only when the caller's own line sets FORCEFEED, and PjlComposeChanges then leaves the
// base alone. A value other than the base's is answered with a line that restates the base. In the
// other cases the result is 1, and with append set the line for the present direction is added.
int PjlForceFeedLine(PjlTextBuffer *b, ExcExclusive *exc, const char *callerLine, int append)
{
    char base[PJL_FIELD] = "";
    if ((!PjlIsRecorded(exc, ITEM_ndmFuncSelectStaple) && !PjlIsRecorded(exc, ITEM_ndmFuncSelectPunch)) ||
        !exc->base || !PjlTextSets(exc->base, "FORCEFEED", base))
        return 1;
    char k[PJL_FIELD], v[PJL_FIELD];
    if (callerLine && PjlParseSetLine(callerLine, k, v) > 0 && strcmp(k, "FORCEFEED") == 0) {
        if (strcmp(v, base) != 0)
            PjlWriteSetLine(b, "FORCEFEED", base);
        return 0;
    }
    for (int choice = 0; choice < 3; choice++) {
        if (!PjlForceFeedHolds(exc, choice))
            continue;
        if (append) {
            // A terminator counted in the length would hide the appended line from string
            // functions, so it is taken off first.
            if (b->length > 0 && b->data[b->length - 1] == 0)
                b->length--;
            PjlWriteSetLine(b, "FORCEFEED", kForceFeedTexts[choice]);
        }
        // The first choice that holds is used, so SEF comes before LEF if both directions are
        // needed.
        break;
    }
    return 1;
}

// Writes the lines the caller has to be told about. Say the base has COPIES = 1: if 2 is
// regenerated, a caller who set 2 gets nothing, while one who set 3 gets COPIES = 2. If 1 is
// regenerated, the caller who set 2 is told that it stayed 1.
void PjlDiffAgainstBase(PjlTextBuffer *b, const char *base, const char *regenerated, const char *callerLine)
{
    if (!base || !regenerated)
        return;
    char k[PJL_FIELD], v[PJL_FIELD], old[PJL_FIELD], mine[PJL_FIELD], ck[PJL_FIELD], cv[PJL_FIELD];
    int hasCaller = callerLine && PjlParseSetLine(callerLine, ck, cv) > 0;
    for (const char *p = regenerated;;) {
        int32_t n = PjlParseSetLine(p, k, v);
        if (n <= 0)
            break;
        p += n;
        // Keywords that the base does not set are not reported.
        if (!PjlTextSets(base, k, old))
            continue;
        int callerSets = hasCaller && strcmp(ck, k) == 0;
        if (callerSets)
            strcpy(mine, cv);
        if (strcmp(v, old) != 0) {
            if (!(callerSets && strcmp(mine, v) == 0))
                PjlWriteSetLine(b, k, v);
        } else if (callerSets && strcmp(mine, v) != 0) {
            PjlWriteSetLine(b, k, v);
        }
    }
}

// Builds the next base in the order of the old one. A regenerated value replaces the old; a
// keyword that was not regenerated stays only if there is a caller's line and it is a job command,
// with the caller's value if that line sets it. No keyword is added that the base lacked.
void PjlRewriteBase(PjlTextBuffer *b, ExcExclusive *exc, const char *base, const char *regenerated,
                    const char *callerLine)
{
    if (!base)
        return;
    char k[PJL_FIELD], o[PJL_FIELD], g[PJL_FIELD], cv[PJL_FIELD];
    for (const char *p = base;;) {
        int32_t n = PjlParseSetLine(p, k, o);
        if (n <= 0)
            break;
        p += n;
        if (regenerated && PjlTextSets(regenerated, k, g))
            PjlWriteSetLine(b, k, g);
        else if (callerLine && PjlFindCommandByName(exc, k, PJL_KIND_JOB))
            PjlWriteSetLine(b, k, PjlTextSets(callerLine, k, cv) ? cv : o);
    }
}

// The copy belongs to the caller, and its reported length includes the terminator. On failure the
// length is not written.
static char *PjlCopyText(const char *text, int32_t length, int32_t *outLength)
{
    char *copy = (char *)MemAllocZero((size_t)length + 1);
    if (copy) {
        memcpy(copy, text, (size_t)length);
        *outLength = length + 1;
    }
    return copy;
}

// Runs after a command was applied: settles the settings, regenerates the text, stores the
// differences in exc->change and brings exc->base up to date. Returns 1 when a change was stored,
// 0 when there is none and -1 on failure. With 0, exc->change keeps what it held before.
int PjlComposeChanges(ExcExclusive *exc, const char *callerLine, int applied)
{
    if (!exc || !exc->context)
        return -1;
    // After a punch-hole command the record already holds the kind and type that were set;
    // resolving and deriving again could replace them.
    if (applied != PJL_APPLIED_PUNCHHOLE) {
        ValReresolveAfterTrial(exc->context);
        // Must stand between the two calls: it needs the resolved type and the recorded kind
        // before the refresh derives a new one.
        if (applied == PJL_APPLIED_PUNCH)
            PjlFixPunch(exc);
        PjlRefreshRecordedValues(exc, 1);
    }
    PjlTextBuffer b;
    if (PjlBufferInit(&b) != 0)
        return -1;
    if (PjlRegenerate(&b, exc) != 0) {
        PjlBufferFree(&b);
        return -1;
    }
    // Added to the regenerated text so that the comparison and the new base treat FORCEFEED like
    // the recorded items.
    PjlForceFeedLine(&b, exc, NULL, 1);
    int32_t gLength = 0;
    // A separate copy, because b is emptied and used again for the differences while this text is
    // still read.
    char *g = PjlCopyText(b.data, b.length, &gLength);
    if (!g) {
        PjlBufferFree(&b);
        return -1;
    }
    b.length = 0;
    b.data[0] = 0;
    PjlDiffAgainstBase(&b, exc->base, g, callerLine);
    int f = PjlForceFeedLine(&b, exc, callerLine, 0);
    int result = 0;
    if (b.length > 0) {
        int32_t length = 0;
        char *change = PjlCopyText(b.data, b.length, &length);
        if (change) {
            // The old text is freed only once its replacement exists.
            MemFree(exc->change);
            exc->change = change;
            exc->changeLength = length;
            result = 1;
        } else {
            result = -1;
        }
        b.length = 0;
        b.data[0] = 0;
    }
    // If the change could not be stored the base stays old, so the difference is not lost and can
    // be found again.
    if (f != 0 && result != -1) {
        PjlRewriteBase(&b, exc, exc->base, g, callerLine);
        // The new base is complete in b by now; freeing the old one earlier would pull the text
        // from under PjlRewriteBase. If no line was kept the base becomes NULL with length 0.
        MemFree(exc->base);
        exc->base = NULL;
        exc->baseLength = 0;
        if (b.length > 0)
            exc->base = PjlCopyText(b.data, b.length, &exc->baseLength);
    }
    MemFree(g);
    PjlBufferFree(&b);
    return result;
}
