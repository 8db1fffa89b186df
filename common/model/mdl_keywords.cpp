// Compile state, keyword dispatch, item blocks, options, defaults and value keywords.
#include "mdl_compile.h"
#include "mem.h"
#include <string.h>

// ---- arena: every compile-time record lives here and goes at once ---------------------------

struct MdlArenaBlock {
    MdlArenaBlock *next;
    // Bytes already handed out, counted from the first byte behind this header; it never exceeds
    // `size`, so the free room `size - used` cannot wrap.
    size_t used;
    size_t size;
    // Keeps the header a multiple of 16 bytes with 64-bit pointers (four fields of 8), so the
    // records behind it keep the 16-byte steps that MdlArenaAlloc hands out.
    size_t pad;
};

#define MDL_ARENA_CHUNK (64 * 1024)

// Returns zero-filled memory that lives until MdlFreeCompileState; nothing from here is freed on
// its own. On failure it returns null and also sets `outOfMemory`, which stays set, so a handler
// may drop the line and still leave a trace of the failure.
void *MdlArenaAlloc(MdlCompileState *st, size_t size)
{
    // Rounds up to 16, so a request of 20 bytes takes 32 and the next record starts aligned.
    size = (size + 15) & ~(size_t)15;
    MdlArenaBlock *b = st->arena;
    // Only the newest block is tried. Room left in older blocks stays unused, which keeps the
    // allocation short at the price of some waste.
    if (!b || b->size - b->used < size) {
        // A request above the chunk size gets a block of exactly its own size.
        size_t room = size > MDL_ARENA_CHUNK ? size : MDL_ARENA_CHUNK;
        MdlArenaBlock *nb = (MdlArenaBlock *)MemAllocZero(sizeof(MdlArenaBlock) + room);
        if (!nb) {
            st->outOfMemory = 1;
            return NULL;
        }
        nb->size = room;
        nb->next = st->arena;
        st->arena = nb;
        b = nb;
    }
    void *p = (uint8_t *)(b + 1) + b->used;
    b->used += size;
    return p; // blocks are zero-filled when made and never reused
}

// Only the characters are copied; the closing NUL comes from the zero-filled arena, which is why
// one byte more is asked for.
char *MdlArenaString(MdlCompileState *st, const char *text)
{
    size_t n = strlen(text);
    char *copy = (char *)MdlArenaAlloc(st, n + 1);
    if (copy)
        memcpy(copy, text, n);
    return copy;
}

MdlCompileState *MdlNewCompileState(void)
{
    MdlCompileState *cs = (MdlCompileState *)MemAllocZero(sizeof(MdlCompileState));
    if (!cs)
        return NULL;
    // The header is a separate allocation outside the arena, so it has to be freed on its own,
    // both here on failure and in MdlFreeCompileState.
    cs->header = (ModelHeader *)MemAllocZero(sizeof(ModelHeader));
    if (!cs->header) {
        MemFree(cs);
        return NULL;
    }
    cs->lookup = MdlGetNameTables();
    return cs;
}

// Ends the life of every node, option, text and value record at once. Pointers taken from the
// chain or the slots are dead afterwards. Null is accepted.
void MdlFreeCompileState(MdlCompileState *cs)
{
    if (!cs)
        return;
    MdlArenaBlock *b = cs->arena;
    while (b) {
        // The link has to be read before its block is freed.
        MdlArenaBlock *next = b->next;
        MemFree(b);
        b = next;
    }
    MemFree(cs->header);
    MemFree(cs);
}

// Value records and option records are made at the largest record size, so that a record read
// back through another type's layout never reaches outside its block.
#define MDL_RECORD_ROOM 48

// ---- enumeration tables -----------------------------------------------------------------------

static const MdlEnumRow kBooleanValues[] = {{"True", 1}, {"False", 0}, {NULL, 0}};
static const MdlEnumRow kItemTypes[] = {
    {"PickOne", 0x1}, {"PickMany", 0x2}, {"Boolean", 0x4}, {"Numeric", 0x8}, {"String", 0x10},
    {"PickPage", 0x101}, {"PickSlot", 0x201}, {"FontTbl", 0x401}, {"Identity", 0x1000},
    {"TypeUnknown", 0x2000}, {NULL, 0x1}};
static const MdlEnumRow kStringCharsets[] = {
    {"MultiByte", 0x1}, {"ASCII", 0x2}, {"Numeric", 0x4}, {"Capital", 0x8}, {"Small", 0x10},
    {NULL, 0x1}};
// These values use the high byte while the charset values use the low one, so the two sets never
// overlap.
static const MdlEnumRow kStringDisplay[] = {
    {"Password", 0x100}, {"ShowCapital", 0x200}, {"ShowSmall", 0x400}, {NULL, 0}};

// ---- nodes ------------------------------------------------------------------------------------

ItemNode *MdlFindNode(MdlCompileState *cs, uint16_t keywordId, int withVariant, uint16_t variant)
{
    // The chain is in file order, so without a variant the first node opened for the keyword is
    // found, and with one the earliest node that has both.
    for (ItemNode *n = cs->header->chain; n; n = n->next)
        if (n->keywordId == keywordId && (!withVariant || n->variant == variant))
            return n;
    return NULL;
}

// The first node of the open item's keyword, even while a later variant is open. Option lines and
// most value keywords store here, so an option list is built up on one node.
static ItemNode *MdlBaseNode(MdlCompileState *cs)
{
    return cs->openItem ? MdlFindNode(cs, cs->openKeyword, 0, 0) : NULL;
}

// The node of the open item with its own variant number. Defaults and option commands go here,
// because they may differ between variants.
static ItemNode *MdlOpenNode(MdlCompileState *cs)
{
    return cs->openItem ? MdlFindNode(cs, cs->openKeyword, 1, cs->openVariant) : NULL;
}

OptionRecord *MdlFindOptionRecord(uint16_t optionId, OptionRecord *list)
{
    for (OptionRecord *o = list; o; o = o->next)
        if ((uint16_t)o->optionId == optionId)
            return o;
    return NULL;
}

// True for PickOne, PickMany, PickPage, PickSlot and FontTbl: each has bit 0 or bit 1 set, while
// Boolean, Numeric and String have neither.
static int MdlIsListType(uint16_t type) { return (type & 0x3) != 0; }

// What a node's value slot holds, decided by the item's type alone: the option chain of a list
// type, or the one value record of a Boolean, Numeric or String item. A line that would store
// another kind is refused, so nothing ever reads a record through another record's layout.
enum MdlSlotKind { MDL_SLOT_NONE, MDL_SLOT_OPTIONS, MDL_SLOT_BOOLEAN, MDL_SLOT_NUMERIC, MDL_SLOT_STRING };

static int MdlSlotKindOf(uint16_t type)
{
    if (MdlIsListType(type))
        return MDL_SLOT_OPTIONS;
    // The mask drops the Identity and TypeUnknown flags, so an identity of a numeric item, 0x1008,
    // is still treated as 0x0008. A mix such as 0x000C matches no case and holds nothing.
    switch (type & MDL_TYPE_MASK) {
    case MDL_TYPE_BOOLEAN: return MDL_SLOT_BOOLEAN;
    case MDL_TYPE_NUMERIC: return MDL_SLOT_NUMERIC;
    case MDL_TYPE_STRING: return MDL_SLOT_STRING;
    }
    return MDL_SLOT_NONE;
}

// The node's value record of the given kind, made on first use; null when the item's type holds
// another kind (or out of memory).
static void *MdlValueRecord(MdlCompileState *cs, ItemNode *node, int kind)
{
    if (MdlSlotKindOf(node->type) != kind)
        return NULL;
    // A fresh record is all zero, so fields that no line sets read as 0. Later calls return the
    // same record, which lets a default line and a value line fill it in either order.
    if (!node->values)
        node->values = MdlArenaAlloc(cs, MDL_RECORD_ROOM);
    return node->values;
}

// The value from its first byte, whatever position the cursor in `length` has reached.
static const char *MdlValueText(MdlStatement *st) { return (const char *)st->value.bytes; }

// ---- FileVersion, OpenUI, CloseUI --------------------------------------------------------------

static int MdlKwFileVersion(MdlCompileState *cs, MdlStatement *st)
{
    wchar_t *v = cs->header->fileVersion;
    // Clears what an earlier FileVersion line left, so a shorter version has no old characters
    // behind it.
    memset(v, 0, sizeof cs->header->fileVersion);
    const char *text = MdlValueText(st);
    // At most 14 bytes are converted into 14 places, which leaves the fifteenth for the NUL. If
    // the conversion fails, the next line makes the version empty.
    int n = MultiByteToWideChar(CP_ACP, 0, text, (int)strnlen(text, 14), v, 14);
    v[n > 0 && n <= 14 ? n : 0] = 0;
    return 1;
}

static const char *MdlSkipBlankText(const char *p)
{
    while (*p == ' ' || *p == '\t')
        p++;
    return p;
}

// Copies the word at p (ended by a blank, a line end, '|' or the end) into out.
static const char *MdlTypeWord(const char *p, char *out, size_t room, int stopAtBar)
{
    // With a room of 24, a word of 23 characters fits. The next character sets `n` to `room`,
    // where it stays, while `p` still runs to the end of the word so the caller continues behind
    // it.
    size_t n = 0;
    while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && !(stopAtBar && *p == '|')) {
        if (n + 1 < room)
            out[n++] = *p;
        else
            n = room; // too long for any type word: matches no row
        p++;
    }
    // An overlong word has `n == room`, one past the buffer, so the NUL goes to index 0 before the
    // text is replaced by "?".
    out[n < room ? n : 0] = 0;
    if (n >= room)
        strcpy(out, "?");
    return p;
}

// Reads one type word, or two joined by '|', whose values are combined: "Boolean|TypeUnknown"
// gives 0x0004 | 0x2000 = 0x2004. For an Identity followed by "*NAME" it returns the plain
// Identity type and puts that item's keyword ID in `identity`, or 0 if the name is missing or
// unknown.
static uint16_t MdlParseItemType(MdlCompileState *cs, const char *value, uint16_t *identity)
{
    char word[32];
    const char *p = MdlTypeWord(value, word, 24, 1);
    uint16_t type = (uint16_t)MdlEnumLookup(kItemTypes, word);
    *identity = 0;
    if (!*p)
        return type;
    if (type == MDL_TYPE_IDENTITY) {
        p = MdlSkipBlankText(p);
        if (*p == '*') {
            char name[256];
            MdlTypeWord(p + 1, name, sizeof name, 0);
            uint16_t itemId, kw;
            if (cs->lookup->findItem(name, &itemId, &kw))
                *identity = kw;
        }
        return MDL_TYPE_IDENTITY;
    }
    const char *bar = strchr(p, '|');
    if (bar) {
        MdlTypeWord(MdlSkipBlankText(bar + 1), word, 24, 0);
        type |= (uint16_t)MdlEnumLookup(kItemTypes, word);
    }
    return type;
}

// Adds a node to the chain and makes it the open item for the lines that follow. It is refused
// while another item is open, when the option does not start with '*', or when the item name is
// unknown.
static int MdlKwOpenUI(MdlCompileState *cs, MdlStatement *st)
{
    const char *opt = (const char *)st->option.bytes;
    if (cs->openItem || opt[0] != '*')
        return 0;
    const char *name = opt + 1;
    uint16_t itemId, kw;
    if (!cs->lookup->findItem(name, &itemId, &kw))
        return 0;
    ItemNode *node = (ItemNode *)MdlArenaAlloc(cs, sizeof(ItemNode));
    char *copy = MdlArenaString(cs, name);
    if (!node || !copy)
        return 0;
    // Set before the node is linked; from here on MdlDispatchStatement compares keywords with this
    // name until CloseUI.
    cs->openItem = copy;
    // A translation makes a variant only if the keyword already has a node. Otherwise it is
    // ignored and a new node with variant 0 is built.
    ItemNode *first = st->translation.length ? MdlFindNode(cs, kw, 0, 0) : NULL;
    // The copy is shallow: a variant starts with the same option chain or value record, commands
    // and rules as the first node, and a change made through one of these pointers is seen by
    // both.
    if (first) {
        *node = *first;
        // The copied link leads into the existing chain; appending the node with it would close
        // the chain into a loop.
        node->next = NULL;
        node->variant = (uint16_t)MdlParseInt((const char *)st->translation.bytes, NULL);
    } else {
        uint16_t identity = 0;
        node->keywordId = kw;
        node->itemId = itemId;
        node->type = MdlParseItemType(cs, MdlValueText(st), &identity);
        if (node->type == MDL_TYPE_IDENTITY) {
            node->variant = identity;
            // The named item must have been opened earlier in the input. The identity then takes
            // over its type bits, default and value pointer as they are now; without such a node
            // it keeps the bare Identity type and no values.
            ItemNode *named = identity ? MdlFindNode(cs, identity, 0, 0) : NULL;
            if (named) {
                node->type |= named->type;
                node->defaultIndex = named->defaultIndex;
                node->values = named->values;
            }
        }
        // The slot gives direct access by item ID, and a later new node for the same ID replaces
        // the earlier one. Variants never enter a slot; IDs without a slot are reached by the
        // chain alone.
        int slot = MdlSlotIndex(itemId);
        if (slot >= 0)
            cs->header->slots[slot] = node;
    }
    cs->openKeyword = node->keywordId;
    cs->openVariant = node->variant;
    // Appending at the end keeps the first node of a keyword ahead of its variants, which
    // MdlFindNode and MdlBaseNode depend on.
    ItemNode **tail = &cs->header->chain;
    while (*tail)
        tail = &(*tail)->next;
    *tail = node;
    return 1;
}

// Ends the open item, whatever name the statement carries, and turns its default from an option ID
// into a position. It has to run after the option lines, since the position is counted on the
// finished list.
static int MdlKwCloseUI(MdlCompileState *cs, MdlStatement *)
{
    ItemNode *node = MdlOpenNode(cs);
    if (node && (node->type & 0x01) && MdlSlotKindOf(node->type) == MDL_SLOT_OPTIONS) {
        uint16_t count = 0, pos = 0;
        int found = 0;
        // With options 40, 52 and 61 and a default of 52, the loop leaves `pos` at 1 and `count`
        // at 3.
        for (OptionRecord *o = (OptionRecord *)node->values; o; o = o->next, count++)
            if (!found && (uint16_t)o->optionId == node->defaultIndex) {
                pos = count;
                found = 1;
            }
        // No option with that ID: a node with variant 0 falls back to the first option. A variant
        // may have inherited a position from a first node that was already closed, so its value is
        // kept while it lies below `count`.
        if (found)
            node->defaultIndex = pos;
        else if (node->variant == 0 || node->defaultIndex >= count)
            node->defaultIndex = 0;
    }
    cs->openItem = NULL;
    cs->openKeyword = 0;
    cs->openVariant = 0;
    // Handlers run after the dispatcher has noted their row, so this also wipes the entry for
    // CloseUI itself.
    cs->keywordMemory = 0;
    return 1;
}

// ---- option lines and default lines -------------------------------------------------------------

static void MdlAppendOptionRecord(ItemNode *node, OptionRecord *rec)
{
    // The first record of an option ID wins. A duplicate is not linked and simply stays in the
    // arena, and the list keeps file order, which gives the default positions their meaning.
    OptionRecord **tail = (OptionRecord **)&node->values;
    for (; *tail; tail = &(*tail)->next)
        if ((*tail)->optionId == rec->optionId)
            return;
    *tail = rec;
}

// Makes a zeroed record with only the ID set. The base fields come first in every option layout,
// so the page, slot and font fields behind them stay 0 until their own keyword fills them.
static OptionRecord *MdlNewOption(MdlCompileState *cs, uint16_t optionId)
{
    OptionRecord *rec = (OptionRecord *)MdlArenaAlloc(cs, MDL_RECORD_ROOM);
    if (rec)
        rec->optionId = optionId;
    return rec;
}

// The IDList form: IDList { NAME NAME {NAME "text"} ... }.
static void MdlReadIdList(MdlCompileState *cs, ItemNode *node, MdlTokenBuffer *v)
{
    uint8_t stop;
    const char *word = MdlNextWord(v, &stop);
    if (!word || strcmp(word, "IDList") != 0)
        return;
    // The brace may already have ended the word "IDList"; only otherwise is it searched for.
    if (stop != '{' && !MdlSkipPast(v, '{'))
        return;
    for (;;) {
        // `length` is used as the read position, so every manual step over characters must be
        // written back to it before the next word is read.
        uint8_t *p = v->bytes + v->length;
        while (*p && MdlIsClass(*p, MDL_CC_BLANK | MDL_CC_EOL))
            p++;
        v->length = (uint32_t)(p - v->bytes);
        if (!*p || *p == '}')
            return;
        uint16_t optionId;
        if (*p == '{') {
            v->length++;
            const char *name = MdlNextWord(v, &stop);
            // An unknown name ends the whole list, but the options appended before it stay on the
            // node.
            if (!name || !cs->lookup->findOption(name, &optionId))
                return;
            char *text = NULL;
            // A stop at '}' means the entry closed right after its name and has no text.
            if (stop != '}') {
                p = v->bytes + v->length;
                while (*p == ' ' || *p == '\t')
                    p++;
                v->length = (uint32_t)(p - v->bytes);
                if (*p == '"' || stop == '"') {
                    if (stop == '"')
                        v->length--; // the word ended on the quote: decode from it
                    // The quote is put back at the byte where the name ended, so the string reader
                    // finds its opening quote there.
                    if (stop == '"')
                        v->bytes[v->length] = '"';
                    text = MdlCopyQuotedString(cs, v, &stop);
                }
                p = v->bytes + v->length;
                while (*p && MdlIsClass(*p, MDL_CC_BLANK | MDL_CC_EOL))
                    p++;
                if (*p != '}')
                    return; // a braced entry not closed ends the list
                v->length = (uint32_t)(p + 1 - v->bytes);
            }
            OptionRecord *rec = MdlNewOption(cs, optionId);
            if (!rec)
                return;
            rec->text = text;
            MdlAppendOptionRecord(node, rec);
        } else {
            const char *name = MdlNextWord(v, &stop);
            if (!name || !cs->lookup->findOption(name, &optionId))
                return;
            OptionRecord *rec = MdlNewOption(cs, optionId);
            if (!rec)
                return;
            MdlAppendOptionRecord(node, rec);
            // The closing brace was consumed as the end of this word, so the loop would not see it
            // and would read on behind the list.
            if (stop == '}')
                return;
        }
    }
}

// An option line: 1 taken, 0 refused (a line that the item's type cannot hold).
static int MdlOptionLine(MdlCompileState *cs, MdlStatement *st)
{
    // Lines under a variant are added to the first node of the keyword, not to the variant's own.
    ItemNode *node = MdlBaseNode(cs);
    if (!node)
        return 1;
    MdlTokenBuffer *v = &st->value;
    const char *option = (const char *)st->option.bytes;
    if (option[0]) {
        if (MdlIsListType(node->type)) {
            uint16_t optionId;
            // An unknown option name is skipped but the line counts as taken, so it causes no
            // syntax error.
            if (!cs->lookup->findOption(option, &optionId))
                return 1;
            OptionRecord *rec = MdlNewOption(cs, optionId);
            if (!rec)
                return 1;
            rec->text = v->bytes[0] ? MdlCopyQuotedString(cs, v, NULL) : NULL;
            MdlAppendOptionRecord(node, rec);
            return 1;
        }
        // Command texts of a Boolean item; any other type has no place for them.
        if (MdlSlotKindOf(node->type) != MDL_SLOT_BOOLEAN)
            return 0;
        BooleanRecord *rec = (BooleanRecord *)MdlValueRecord(cs, node, MDL_SLOT_BOOLEAN);
        if (rec && v->bytes[0]) {
            char *text = MdlCopyQuotedString(cs, v, NULL);
            // Any option name other than "True" sets the false text.
            if (strcmp(option, "True") == 0)
                rec->trueText = text;
            else
                rec->falseText = text;
        }
        return 1;
    }
    if (!MdlIsListType(node->type))
        return 0; // an ID list needs an item with options
    MdlReadIdList(cs, node, v);
    return 1;
}

static void MdlDefaultLine(MdlCompileState *cs, MdlStatement *st)
{
    // Uses the variant's own node, so each variant can have its own default index.
    ItemNode *node = MdlOpenNode(cs);
    if (!node)
        return;
    char word[256];
    MdlTypeWord(MdlValueText(st), word, sizeof word, 0);
    uint16_t optionId;
    // Bit 0 covers PickOne, PickPage, PickSlot and FontTbl. The option ID is stored for now and
    // CloseUI replaces it by a position. PickMany lacks the bit, so its default line has no
    // effect, and neither has one for a Numeric item.
    if (node->type & 0x01) {
        if (cs->lookup->findOption(word, &optionId))
            node->defaultIndex = optionId;
    } else if (MdlSlotKindOf(node->type) == MDL_SLOT_BOOLEAN) {
        BooleanRecord *rec = (BooleanRecord *)MdlValueRecord(cs, node, MDL_SLOT_BOOLEAN);
        if (rec)
            rec->defaultValue = (uint64_t)(int64_t)MdlEnumLookup(kBooleanValues, word);
    } else if (MdlSlotKindOf(node->type) == MDL_SLOT_STRING) {
        if (cs->lookup->findOption(word, &optionId)) {
            StringValueRecord *rec = (StringValueRecord *)MdlValueRecord(cs, node, MDL_SLOT_STRING);
            if (rec)
                rec->defaultOption = optionId;
        }
    }
}

// ---- value keywords ---------------------------------------------------------------------------------

static int MdlIsSeparator(uint8_t stop) { return MdlIsClass(stop, MDL_CC_BLANK | MDL_CC_EOL); }

// Moves past the opening double quote, unless the last word already ended on it.
static int MdlPastQuote(MdlTokenBuffer *v, uint8_t lastStop)
{
    return lastStop == '"' ? 1 : MdlSkipPast(v, '"');
}

// Takes an optional number before the quote and up to eight inside it. For 2 "10 5 1 99 3 4 6 7"
// the lead is 2, first 10, default 5, minimum 1, maximum 99, and 3, 4, 6, 7 go to fifth to eighth.
// The default, minimum and maximum keep 32 bits; the others are cut to 16.
static int MdlKwNumericValue(MdlCompileState *cs, MdlStatement *st)
{
    ItemNode *node = MdlBaseNode(cs);
    MdlTokenBuffer *v = &st->value;
    if (node && MdlSlotKindOf(node->type) != MDL_SLOT_NUMERIC)
        return 0; // a range on an item of another type
    if (!node || !v->bytes[0])
        return 1;
    NumericRange *r = (NumericRange *)MdlValueRecord(cs, node, MDL_SLOT_NUMERIC);
    if (!r)
        return 1;
    // A second line for the item replaces the first one completely, and numbers it leaves out
    // become 0.
    memset(r, 0, sizeof *r);
    uint8_t stop = 0;
    const char *p = MdlSkipBlankText(MdlValueText(st));
    // Without a leading number no word is read and `stop` stays 0, so MdlPastQuote goes on to look
    // for the quote itself.
    if (*p != '"') {
        const char *word = MdlNextWord(v, &stop);
        r->lead = word ? (uint16_t)MdlParseInt(word, NULL) : 0;
    }
    if (!MdlPastQuote(v, stop))
        return 1;
    int32_t n;
    int32_t *wide[3] = {&r->defaultValue, &r->minimum, &r->maximum};
    uint16_t *narrow[5] = {&r->first, &r->fifth, &r->sixth, &r->seventh, &r->eighth};
    for (int i = 0; i < 8; i++) {
        if (!MdlNextNumber(v, &stop, &n))
            break;
        if (i == 0)
            *narrow[0] = (uint16_t)n;
        else if (i <= 3)
            *wide[i - 1] = n;
        else
            *narrow[i - 3] = (uint16_t)n;
        // Anything but a blank or line end behind a number, such as the closing quote, ends the
        // list.
        if (!MdlIsSeparator(stop))
            break;
    }
    return 1;
}

static int MdlKwStringValue(MdlCompileState *cs, MdlStatement *st)
{
    ItemNode *node = MdlBaseNode(cs);
    MdlTokenBuffer *v = &st->value;
    if (node && MdlSlotKindOf(node->type) != MDL_SLOT_STRING)
        return 0; // a string rule on an item of another type
    if (!node || !v->bytes[0])
        return 1;
    StringValueRecord *r = (StringValueRecord *)MdlValueRecord(cs, node, MDL_SLOT_STRING);
    if (!r)
        return 1;
    // Cleared field by field, not with memset, because a default line may already have stored
    // `defaultOption` in the same record.
    r->number = 0;
    r->charset = 0;
    r->display = 0;
    uint8_t stop;
    int32_t n;
    MdlNextNumber(v, &stop, &n);
    r->number = (int16_t)n;
    // The value ended with the number, so charset and display stay 0.
    if (!stop)
        return 1;
    const char *word = MdlNextWord(v, &stop);
    if (!word)
        return 1;
    r->charset = (uint16_t)MdlEnumLookup(kStringCharsets, word);
    // The bar may touch the charset word or stand further on. For 8 ASCII|Password the record gets
    // number 8, charset 0x2 and display 0x100.
    if (stop && (stop == '|' || MdlSkipPast(v, '|'))) {
        const char *disp = MdlNextWord(v, &stop);
        if (disp)
            r->display = (uint16_t)MdlEnumLookup(kStringDisplay, disp);
    }
    return 1;
}

// The option record named by the translation, on a base node of the wanted type.
static OptionRecord *MdlTranslatedOption(MdlCompileState *cs, MdlStatement *st, uint16_t type)
{
    // The type must match exactly once the flags are masked off. This is what allows the callers
    // to cast the result to the page or slot layout. The option must already be on the list, so
    // its option line has to come first.
    ItemNode *node = MdlBaseNode(cs);
    if (!node || !st->value.bytes[0] || (node->type & MDL_TYPE_MASK) != type)
        return NULL;
    uint16_t optionId;
    if (!cs->lookup->findOption((const char *)st->translation.bytes, &optionId))
        return NULL;
    return MdlFindOptionRecord(optionId, (OptionRecord *)node->values);
}

// Reads a resolution, an orientation, an optional item and value as condition, then up to six
// quoted numbers. A page option can collect several such records, one for each line.
static int MdlKwPageValue(MdlCompileState *cs, MdlStatement *st)
{
    PageOptionRecord *opt = (PageOptionRecord *)MdlTranslatedOption(cs, st, MDL_TYPE_PICKPAGE);
    if (!opt)
        return 1;
    MdlTokenBuffer *v = &st->value;
    PageValueRecord rec;
    memset(&rec, 0, sizeof rec);
    uint8_t stop;
    uint16_t id;
    const char *word = MdlNextWord(v, &stop);
    if (!word)
        return 1;
    // A known option name is preferred; otherwise the word must be a number other than 0, or the
    // line is dropped.
    if (cs->lookup->findOption(word, &id))
        rec.resolution = id;
    else if ((rec.resolution = (uint16_t)MdlParseInt(word, NULL)) == 0)
        return 1;
    word = stop == '"' ? NULL : MdlNextWord(v, &stop);
    if (!word || !cs->lookup->findOption(word, &id))
        return 1;
    rec.orientation = id;
    if (stop != '"') {
        uint8_t *p = v->bytes + v->length;
        while (*p == ' ' || *p == '\t')
            p++;
        v->length = (uint32_t)(p - v->bytes);
        // No quote yet, so an item name and its value come first. When the quote follows directly,
        // `condKeyword` stays 0, which means no condition.
        if (*p != '"') {
            uint16_t itemId, kw;
            word = MdlNextWord(v, &stop);
            if (!word || !cs->lookup->findItem(word, &itemId, &kw))
                return 1;
            rec.condKeyword = kw;
            word = stop == '"' ? NULL : MdlNextWord(v, &stop);
            if (!word)
                return 1;
            // An option name gives its ID; other words are looked up as True or False, giving 1 or
            // 0.
            rec.condValue = cs->lookup->findOption(word, &id) ? id
                            : (uint16_t)MdlEnumLookup(kBooleanValues, word);
        }
    }
    if (MdlPastQuote(v, stop)) {
        int32_t n;
        for (int i = 0; i < 6; i++) {
            if (!MdlNextNumber(v, &stop, &n))
                break;
            rec.number[i] = n;
            if (!MdlIsSeparator(stop))
                break;
        }
    }
    // The record is built on the stack and stored only now, so a line that breaks off in its names
    // leaves the page's list unchanged. Missing numbers do not stop it; they stay 0.
    PageValueRecord *stored = (PageValueRecord *)MdlArenaAlloc(cs, sizeof rec);
    if (!stored)
        return 1;
    *stored = rec;
    PageValueRecord **tail = &opt->values;
    while (*tail)
        tail = &(*tail)->next;
    *tail = stored;
    return 1;
}

static int MdlKwPageMMValue(MdlCompileState *cs, MdlStatement *st)
{
    PageOptionRecord *opt = (PageOptionRecord *)MdlTranslatedOption(cs, st, MDL_TYPE_PICKPAGE);
    MdlTokenBuffer *v = &st->value;
    if (!opt || !MdlSkipPast(v, '"'))
        return 1;
    uint8_t stop;
    int32_t n;
    if (!MdlNextNumber(v, &stop, &n))
        return 1;
    opt->width = n;
    // A line with one number changes the width and keeps the length set before.
    if (MdlIsSeparator(stop) && MdlNextNumber(v, &stop, &n))
        opt->length = n;
    return 1;
}

static int MdlKwSlotPaper(MdlCompileState *cs, MdlStatement *st)
{
    SlotOptionRecord *opt = (SlotOptionRecord *)MdlTranslatedOption(cs, st, MDL_TYPE_PICKSLOT);
    MdlTokenBuffer *v = &st->value;
    if (!opt || !MdlSkipPast(v, '{'))
        return 1;
    uint32_t count = 0;
    // First pass: counts the words up to '}' with a pointer of its own, leaving the cursor in
    // place so that the second pass reads the same names.
    for (const uint8_t *p = v->bytes + v->length; *p && *p != '}';) {
        while (*p && MdlIsClass(*p, MDL_CC_BLANK | MDL_CC_EOL))
            p++;
        if (!*p || *p == '}')
            break;
        count++;
        while (*p && *p != '}' && !MdlIsClass(*p, MDL_CC_BLANK | MDL_CC_EOL))
            p++;
    }
    // An empty list changes nothing; papers from an earlier line stay.
    if (count == 0)
        return 1;
    uint16_t *papers = (uint16_t *)MdlArenaAlloc(cs, count * sizeof(uint16_t));
    if (!papers)
        return 1;
    uint8_t stop;
    // The names are resolved into a new array, and the option gets array and count together only
    // after the last one was found, so the two always agree.
    for (uint32_t i = 0; i < count; i++) {
        const char *name = MdlNextWord(v, &stop);
        if (!name || !cs->lookup->findOption(name, &papers[i]))
            return 1; // one unknown paper: the slot keeps what it had
    }
    opt->papers = papers;
    opt->paperCount = (int32_t)count;
    return 1;
}

static int MdlKwOptionCommand(MdlCompileState *cs, MdlStatement *st)
{
    ItemNode *node = MdlOpenNode(cs);
    MdlTokenBuffer *v = &st->value;
    if (!node || !v->bytes[0] || !MdlSkipPast(v, '{'))
        return 1;
    // The pair is new for each line, so a variant that inherited the first node's pair gets its
    // own here without changing that node's.
    OptionCommandPair *pair = (OptionCommandPair *)MdlArenaAlloc(cs, sizeof(OptionCommandPair));
    if (!pair)
        return 1;
    uint8_t stop = 0;
    pair->first = MdlCopyQuotedString(cs, v, &stop);
    // Nothing left after the first text leaves `second` null.
    if (stop)
        pair->second = MdlCopyQuotedString(cs, v, &stop);
    node->commands = pair;
    return 1;
}

// ---- dispatch -------------------------------------------------------------------------------------

struct MdlKeywordRow {
    const char *name;
    MdlKeywordHandler handler;
};

static const MdlKeywordRow kKeywords[] = {
    {"FileVersion", MdlKwFileVersion},     {"OpenUI", MdlKwOpenUI},
    {"CloseUI", MdlKwCloseUI},             {"NumericValue", MdlKwNumericValue},
    {"StringValue", MdlKwStringValue},     {"PageValue", MdlKwPageValue},
    {"PageMMValue", MdlKwPageMMValue},     {"SlotPaper", MdlKwSlotPaper},
    {"OptionCommand", MdlKwOptionCommand}, {"CommandGroup", MdlKwCommandGroup},
    {"DeviceFonts", MdlKwDeviceFonts},     {"FontCartridge", MdlKwFontCartridge},
    {"TTFS", MdlKwTTFS},                   {"CommandString", MdlKwCommandString},
    {"Judge", MdlKwJudge},                 {"Item", MdlKwItem},
    {"Action", MdlKwAction},               {"Transact", MdlKwTransact},
    {"AlertAction", MdlKwAlertAction},     {"Alert", MdlKwAlert},
    {"Exclusive", MdlKwExclusive},         {"UIResDLLName", MdlKwUIResDLLName},
    {"ExcDepDLLName", MdlKwExcDepDLLName},
};
#define MDL_KEYWORD_COUNT (sizeof kKeywords / sizeof kKeywords[0])
static_assert(MDL_KEYWORD_COUNT == 23, "keyword table");

// Lines of the open item are tried before the keyword table, so an item named like a keyword takes
// those lines while it is open. What is left goes to the matching handler, and any result other
// than 1 is reported as a syntax error.
int MdlDispatchStatement(MdlCompileState *cs, MdlStatement *st)
{
    const char *kw = (const char *)st->keyword.bytes;
    st->value.length = 0; // the handlers' cursor
    if (cs->openItem) {
        if (strcmp(kw, cs->openItem) == 0)
            return MdlOptionLine(cs, st) ? MDL_READ_OK : MDL_READ_SYNTAX;
        // For an open item "X" this matches exactly "DefaultX".
        if (strncmp(kw, "Default", 7) == 0 && strcmp(kw + 7, cs->openItem) == 0) {
            MdlDefaultLine(cs, st);
            return MDL_READ_OK;
        }
    }
    const MdlKeywordRow *row = NULL;
    // The memory holds a row number plus 1, with 0 for none. It only saves the search when a
    // keyword repeats; the names in the table are distinct, so the result is the same without it.
    if (cs->keywordMemory && strcmp(kKeywords[cs->keywordMemory - 1].name, kw) == 0)
        row = &kKeywords[cs->keywordMemory - 1];
    for (uint32_t i = 0; !row && i < MDL_KEYWORD_COUNT; i++)
        if (strcmp(kKeywords[i].name, kw) == 0)
            row = &kKeywords[i];
    if (!row) {
        cs->keywordMemory = 0;
        return MDL_READ_SYNTAX;
    }
    // Noted before the handler runs, because CloseUI resets it and that reset must last.
    cs->keywordMemory = (uint32_t)(row - kKeywords) + 1;
    return row->handler(cs, st) == 1 ? MDL_READ_OK : MDL_READ_SYNTAX;
}
