// Command texts and command groups, device fonts, cartridges, font substitutions, DLL names.
#include "mdl_compile.h"
#include "mdl.h"
#include "ctx_types.h"
#include <string.h>

// The values index kPointSlot, so the two tables must change together. A NULL name ends the rows,
// and 0 is taken as an unknown word.
static const MdlEnumRow kCommandPoints[] = {
    {"JobStart", 1}, {"JobEnd", 2}, {"PageStart", 3}, {"PageEnd", 4}, {"DocReset", 5}, {NULL, 0}};
static const MdlEnumRow kGroupEntries[] = {{"Command", 1}, {"Type", 2}, {NULL, 0}};
static const MdlEnumRow kEntryTypes[] = {
    {"GroupType", 1}, {"StringType", 2}, {"FontType", 4}, {NULL, 0}};

// Header slot of each command point (JobStart, JobEnd, DocReset, PageStart, PageEnd).
static const int kPointSlot[6] = {-1, MDL_CMD_JOBSTART, MDL_CMD_JOBEND, MDL_CMD_PAGESTART,
                                  MDL_CMD_PAGEEND, MDL_CMD_DOCRESET};

// Bounds the recursion from group to chain to command entry and back. The outermost group has
// depth 0 and an entry met at depth 64 is refused, so 64 levels fit below the outermost. An ElseIf
// uses up a level too.
#define MDL_GROUP_DEPTH_MAX 64

// The buffer's length serves as the read position here: parsing moves it forward, and the text
// itself ends at a zero byte.
static uint8_t *MdlCursor(MdlTokenBuffer *v) { return v->bytes + v->length; }

// With lineEnds 0 the cursor stays on the current line, so a value on the next line is not taken
// for part of this one.
static void MdlSkipSpace(MdlTokenBuffer *v, int lineEnds)
{
    uint8_t *p = MdlCursor(v);
    uint8_t cls = lineEnds ? (MDL_CC_BLANK | MDL_CC_EOL) : MDL_CC_BLANK;
    while (*p && MdlIsClass(*p, cls))
        p++;
    v->length = (uint32_t)(p - v->bytes);
}

// Appends the string to the state's list in statement order; stringsLast saves walking the list.
// Unlike the group and font keywords below, it returns 0 when the text or the memory is missing.
int MdlKwCommandString(MdlCompileState *cs, MdlStatement *st)
{
    char *text = MdlCopyQuotedString(cs, &st->value, NULL);
    if (!text)
        return 0;
    MdlCommandString *rec = (MdlCommandString *)MdlArenaAlloc(cs, sizeof(MdlCommandString));
    if (!rec)
        return 0;
    rec->number = MdlParseLooseNumber((const char *)st->option.bytes);
    // The terminator counts: a text of three bytes gives 4.
    rec->length = (uint32_t)strlen(text) + 1;
    rec->text = text;
    if (cs->stringsLast)
        cs->stringsLast->next = rec;
    else
        cs->strings = rec;
    cs->stringsLast = rec;
    return 1;
}

// ---- command groups ------------------------------------------------------------------------------

static CommandGroupList *MdlParseGroupAt(MdlCompileState *cs, MdlTokenBuffer *v, int hasCondition,
                                         int depth);

// "Command: condition { ... }": a kind-3 node holding the nested group, or none.
static CommandNode *MdlParseCommandEntry(MdlCompileState *cs, MdlTokenBuffer *v, int depth,
                                         uint8_t *lastStop)
{
    uint8_t stop = 0;
    const char *word = MdlNextWord(v, &stop);
    *lastStop = stop;
    if (!word)
        return NULL;
    uint32_t condition = 0;
    // A word starting with "Judge" is read as a direct reference, any other is looked up among the
    // judge rules. Just the low 16 bits are kept, and a result of 0 makes the group unconditional,
    // so no Else is looked for behind it.
    if (strncmp(word, "Judge", 5) == 0)
        condition = (uint32_t)MdlParseReference(word) & 0xFFFF;
    else
        condition = (uint32_t)MdlFindRuleName(cs, MDL_RK_JUDGE, word) & 0xFFFF;
    // A stop of '{' means the word already ended on the opening brace. Otherwise the brace may
    // follow after blanks or line ends, and is stepped over here.
    if (stop != '{') {
        MdlSkipSpace(v, 1);
        if (*MdlCursor(v) != '{')
            return NULL;
        v->length++;
    }
    *lastStop = 0;
    if (depth >= MDL_GROUP_DEPTH_MAX)
        return NULL;
    CommandGroupList *g = MdlParseGroupAt(cs, v, condition != 0, depth + 1);
    if (!g)
        return NULL;
    g->condition = condition;
    CommandGroupNode *node = (CommandGroupNode *)MdlArenaAlloc(cs, sizeof(CommandGroupNode));
    if (!node)
        return NULL;
    node->base.kind = CMD_NODE_GROUP;
    node->group = g;
    return &node->base;
}

static void MdlSkipRestOfLine(MdlTokenBuffer *v)
{
    uint8_t *p = MdlCursor(v);
    while (*p && !MdlIsClass(*p, MDL_CC_EOL))
        p++;
    v->length = (uint32_t)(p - v->bytes);
}

// Reads one "Type:" entry into an item, text or fonts node. Null is no error for the caller:
// MdlParseChain leaves the entry out and carries on from the cursor and lastStop.
static CommandNode *MdlParseTypeEntry(MdlCompileState *cs, MdlTokenBuffer *v, uint8_t *lastStop)
{
    uint8_t stop = 0;
    const char *word = MdlNextWord(v, &stop);
    *lastStop = stop;
    int32_t type = word ? MdlEnumLookup(kEntryTypes, word) : 0;
    if (type == 1) {
        // Reading on after a line end would take the first word of the next entry for the item
        // name.
        if (stop && MdlIsClass(stop, MDL_CC_EOL)) {
            *lastStop = 0;
            return NULL; // the item name is missing from the line
        }
        const char *name = stop ? MdlNextWord(v, &stop) : NULL;
        *lastStop = stop;
        uint16_t itemId, kw;
        if (!name || !cs->lookup->findItem(name, &itemId, &kw)) {
            // The rest of an unknown item's line, such as its key, is skipped so that the chain
            // does not read it as an entry. If the line has already ended or the brace has closed,
            // skipping would swallow text that belongs to what follows.
            if (stop && !MdlIsClass(stop, MDL_CC_EOL) && stop != '}')
                MdlSkipRestOfLine(v);
            return NULL;
        }
        CommandItemNode *n = (CommandItemNode *)MdlArenaAlloc(cs, sizeof(CommandItemNode));
        if (!n)
            return NULL;
        n->base.kind = CMD_NODE_ITEM;
        n->keywordId = kw;
        // The key is optional and must stand on the same line: a name followed by " -1" gives key
        // -1, while a digit on the next line is left alone.
        if (stop && MdlIsClass(stop, MDL_CC_BLANK)) {
            MdlSkipSpace(v, 0);
            uint8_t c = *MdlCursor(v);
            if (c == '-' || (c >= '0' && c <= '9')) {
                int used = 0;
                n->key = (int16_t)MdlParseInt((const char *)MdlCursor(v), &used);
                v->length += (uint32_t)used;
            }
        }
        return &n->base;
    }
    if (type == 2) {
        // The number too must stand on the entry's own line and inside its braces. A number of 0
        // counts as none and gives no node.
        const char *num = stop && !MdlIsClass(stop, MDL_CC_EOL) && stop != '}' ? MdlNextWord(v, &stop) : NULL;
        if (num)
            *lastStop = stop;
        int32_t number = num ? MdlParseLooseNumber(num) : 0;
        if (!number)
            return NULL;
        CommandTextNode *n = (CommandTextNode *)MdlArenaAlloc(cs, sizeof(CommandTextNode));
        if (!n)
            return NULL;
        n->base.kind = CMD_NODE_TEXT;
        n->length = (uint64_t)(int64_t)number; // the command-string number until serialised
        return &n->base;
    }
    if (type == 4) {
        CommandNode *n = (CommandNode *)MdlArenaAlloc(cs, sizeof(CommandNode));
        if (n)
            n->kind = CMD_NODE_FONTS;
        return n;
    }
    return NULL;
}

// Fills one chain with entries up to its closing brace or the end of the value.
static void MdlParseChain(MdlCompileState *cs, MdlTokenBuffer *v, CommandNode **head, int depth)
{
    // The tail points at the link to fill next, first the head itself and then the last node's
    // next, so entries keep their order and an entry without a node leaves no gap.
    CommandNode **tail = head;
    for (;;) {
        uint8_t stop = 0;
        const char *word = MdlNextWord(v, &stop);
        int32_t entry = word ? MdlEnumLookup(kGroupEntries, word) : 0;
        // A word that is neither "Command" nor "Type" ends the chain; the nodes read so far stay.
        if (!entry)
            return;
        if (stop != ':' && !MdlSkipPast(v, ':'))
            return;
        CommandNode *node = entry == 1 ? MdlParseCommandEntry(cs, v, depth, &stop)
                                       : MdlParseTypeEntry(cs, v, &stop);
        if (node) {
            *tail = node;
            tail = &node->next;
        }
        // A nested command group reads its own closing brace and reports 0 from then on, so '}'
        // here is this chain's brace. Looking for another one would run into the enclosing group.
        if (stop == '}')
            return; // the entry's last word ended on the closing brace
        MdlSkipSpace(v, 1);
        uint8_t c = *MdlCursor(v);
        // The brace is consumed here, so MdlParseGroupAt finds the cursor behind it when it looks
        // for an Else.
        if (c == '}') {
            v->length++;
            return;
        }
        if (!c)
            return;
    }
}

static CommandGroupList *MdlParseGroupAt(MdlCompileState *cs, MdlTokenBuffer *v, int hasCondition,
                                         int depth)
{
    CommandGroupList *g = (CommandGroupList *)MdlArenaAlloc(cs, sizeof(CommandGroupList));
    if (!g)
        return NULL;
    MdlParseChain(cs, v, &g->thenChain, depth);
    if (hasCondition) {
        MdlSkipSpace(v, 1);
        const char *p = (const char *)MdlCursor(v);
        // "ElseIf" has to be tested before "Else", which is its beginning.
        if (strncmp(p, "ElseIf", 6) == 0) {
            if (MdlSkipPast(v, ':')) {
                uint8_t stop;
                // Past the colon the text has the form of a Command entry, so the else chain
                // becomes one nested group. In A {...} ElseIf: B {...} Else {...} the last part
                // therefore belongs to B's group, not to A's.
                g->elseChain = MdlParseCommandEntry(cs, v, depth, &stop);
            }
        } else if (strncmp(p, "Else", 4) == 0) {
            if (MdlSkipPast(v, '{'))
                MdlParseChain(cs, v, &g->elseChain, depth);
        }
    }
    // A group with nothing in either chain is reported as null, so the entry that held it gets no
    // node.
    if (!g->thenChain && !g->elseChain)
        return NULL;
    return g;
}

CommandGroupList *MdlParseCommandGroup(MdlCompileState *cs, MdlTokenBuffer *v, int hasCondition)
{
    return MdlParseGroupAt(cs, v, hasCondition, 0);
}

int MdlKwCommandGroup(MdlCompileState *cs, MdlStatement *st)
{
    MdlTokenBuffer *v = &st->value;
    uint8_t stop;
    const char *word = MdlNextWord(v, &stop);
    int32_t point = word ? MdlEnumLookup(kCommandPoints, word) : 0;
    // Keeps the index within 1 to 5, past the -1 in slot 0. An unknown point is ignored, and the
    // statement still counts as handled.
    if (point <= 0 || point > 5)
        return 1;
    if (stop != '{' && !MdlSkipPast(v, '{'))
        return 1;
    // "PageEnd" looks up as 4, and kPointSlot[4] is MDL_CMD_PAGEEND. A later statement for the
    // same point replaces the group stored before.
    cs->header->commands[kPointSlot[point]] = MdlParseCommandGroup(cs, v, 0);
    return 1;
}

// ---- font lists ------------------------------------------------------------------------------------

// Counts the "{ ... }" entries from the cursor; counting ends after an entry followed by the
// list's closing brace.
static uint32_t MdlCountBraceEntries(MdlTokenBuffer *v)
{
    // Works on a pointer of its own and leaves the cursor in place, so the caller can size its
    // arrays first and then read the same entries.
    uint32_t count = 0;
    const uint8_t *p = MdlCursor(v);
    for (;;) {
        const uint8_t *open = (const uint8_t *)strchr((const char *)p, '{');
        if (!open)
            break;
        const uint8_t *close = (const uint8_t *)strchr((const char *)open + 1, '}');
        if (!close)
            break;
        count++;
        p = close + 1;
        while (*p && MdlIsClass(*p, MDL_CC_BLANK | MDL_CC_EOL))
            p++;
        if (*p == '}')
            break;
    }
    return count;
}

// The next quoted string of the current entry: none when the entry's '}' comes first.
static char *MdlEntryString(MdlCompileState *cs, MdlTokenBuffer *v, uint8_t *stop)
{
    const char *p = (const char *)MdlCursor(v);
    const char *quote = strchr(p, '"');
    const char *close = strchr(p, '}');
    if (!quote || (close && close < quote))
        return NULL;
    return MdlCopyQuotedString(cs, v, stop);
}

// Accepts exactly the word IDList and leaves the cursor behind its opening brace, where counting
// and reading the entries start.
static int MdlOpenIdList(MdlTokenBuffer *v)
{
    uint8_t stop;
    const char *word = MdlNextWord(v, &stop);
    if (!word || strcmp(word, "IDList") != 0 || !stop)
        return 0;
    return stop == '{' || MdlSkipPast(v, '{');
}

FontEntry **MdlParseFontIdList(MdlCompileState *cs, MdlTokenBuffer *v, int32_t *count)
{
    *count = 0;
    if (!v->bytes[0] || !MdlOpenIdList(v))
        return NULL;
    uint32_t n = MdlCountBraceEntries(v);
    if (n == 0)
        return NULL;
    // Sized for the counted entries, though reading may stop sooner: with three counted and no
    // name in the second, the list is returned with a count of 1. Callers must go by the count.
    FontEntry **list = (FontEntry **)MdlArenaAlloc(cs, n * sizeof(FontEntry *));
    if (!list)
        return NULL;
    int32_t read = 0;
    for (uint32_t i = 0; i < n; i++) {
        if (!MdlSkipPast(v, '{'))
            break;
        uint8_t stop = 0;
        char *name = MdlEntryString(cs, v, &stop);
        if (!name)
            break;
        FontEntry *e = (FontEntry *)MdlArenaAlloc(cs, sizeof(FontEntry));
        if (!e)
            break;
        e->name = name;
        if (stop && stop != '}') {
            int32_t id;
            if (MdlNextNumber(v, &stop, &id))
                e->fontId = id;
        }
        list[read++] = e;
        if (!MdlSkipPast(v, '}'))
            break;
    }
    *count = read;
    return read ? list : NULL;
}

// The list and its count are stored together; a value without a usable list gives null and 0.
int MdlKwDeviceFonts(MdlCompileState *cs, MdlStatement *st)
{
    int32_t count = 0;
    cs->header->deviceFonts = MdlParseFontIdList(cs, &st->value, &count);
    cs->header->deviceFontCount = count;
    return 1;
}

int MdlKwFontCartridge(MdlCompileState *cs, MdlStatement *st)
{
    int32_t count = 0;
    cs->header->cartridgeFonts = MdlParseFontIdList(cs, &st->value, &count);
    cs->header->cartridgeFontCount = count;
    return 1;
}

// Gives font name pairs to one option of the open item, which must have a font table node; the
// option is named by the statement's translation part. Every exit returns 1, so a statement that
// does not fit is passed over.
int MdlKwTTFS(MdlCompileState *cs, MdlStatement *st)
{
    ItemNode *node = cs->openItem ? MdlFindNode(cs, cs->openKeyword, 0, 0) : NULL;
    uint16_t optionId;
    if (!node || (node->type & MDL_TYPE_MASK) != MDL_TYPE_FONTTBL ||
        !cs->lookup->findOption((const char *)st->translation.bytes, &optionId))
        return 1;
    FontTblOptionRecord *opt =
        (FontTblOptionRecord *)MdlFindOptionRecord(optionId, (OptionRecord *)node->values);
    MdlTokenBuffer *v = &st->value;
    if (!opt || !v->bytes[0] || !MdlOpenIdList(v))
        return 1;
    uint32_t n = MdlCountBraceEntries(v);
    if (n == 0)
        return 1;
    char **first = (char **)MdlArenaAlloc(cs, n * sizeof(char *));
    char **second = (char **)MdlArenaAlloc(cs, n * sizeof(char *));
    if (!first || !second)
        return 1;
    int32_t pairs = 0;
    for (uint32_t i = 0; i < n; i++) {
        if (!MdlSkipPast(v, '{'))
            break;
        uint8_t stop = 0;
        char *tt = MdlEntryString(cs, v, &stop);
        char *dev = tt && stop && stop != '}' ? MdlEntryString(cs, v, &stop) : NULL;
        // A pair is stored when both names are there, which keeps the two arrays in step: index i
        // of one belongs to index i of the other.
        if (!tt || !dev)
            break;
        first[pairs] = tt;
        second[pairs] = dev;
        pairs++;
        // If the second name already ended on the closing brace, another search would skip past
        // the next entry's brace and lose that entry.
        if (stop != '}' && !MdlSkipPast(v, '}'))
            break;
    }
    // Set after the loop, so the early returns leave the option as it was. The arrays may be
    // longer than pairCount, which tells how many pairs are filled.
    opt->trueTypeNames = first;
    opt->deviceNames = second;
    opt->pairCount = pairs;
    return 1;
}

// Fills the header field that MdlGetUiResDllName hands out; a later statement replaces the name.
int MdlKwUIResDLLName(MdlCompileState *cs, MdlStatement *st)
{
    cs->header->uiResDllName = MdlCopyQuotedStringWide(cs, &st->value, NULL);
    return 1;
}

int MdlKwExcDepDLLName(MdlCompileState *cs, MdlStatement *st)
{
    cs->header->excDepDllName = MdlCopyQuotedStringWide(cs, &st->value, NULL);
    return 1;
}

// Null when the context has no compiled model or the model names no DLL. The caller must not free
// the name or use it after the model is gone.
const wchar_t *MdlGetUiResDllName(DriverContext *ctx)
{
    if (!ctx || !ctx->compiled)
        return NULL;
    return ctx->compiled->header.uiResDllName;
}
