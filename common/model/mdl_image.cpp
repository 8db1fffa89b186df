// The compiled model image: sizing, serialisation and checked relocation.
#include "mdl_compile.h"
#include "mem.h"
#include <string.h>

// Turns a finished compile state into one contiguous block whose references are offsets from its
// start. A first pass adds up the bytes; a second writes rules, then items, then strings, because
// item nodes need the offsets of rule sets and command groups need the links of judge records.
// Both passes must count alike: the writer refuses to go past the sized length, and an image that
// ends short of it is rejected too. Writing replaces pointers in the compile header with offsets,
// so a state can be serialised only once and is freed afterwards.
static inline uint32_t MdlTextSize(const char *t) { return t ? MdlPaddedText(strlen(t)) : 0; }
static inline uint32_t MdlWideSize(const wchar_t *t) { return t ? MdlPaddedWide(wcslen(t)) : 0; }

// Does this type have a value-record writer?
static int MdlHasWriter(uint16_t type)
{
    // Sizing and writing both ask this, so a type not listed takes no value bytes and its node
    // gets a values offset of 0.
    switch (type & MDL_TYPE_MASK) {
    case MDL_TYPE_PICKONE: case MDL_TYPE_PICKMANY: case MDL_TYPE_BOOLEAN: case MDL_TYPE_NUMERIC:
    case MDL_TYPE_STRING: case MDL_TYPE_PICKPAGE: case MDL_TYPE_PICKSLOT: case MDL_TYPE_FONTTBL:
        return 1;
    }
    return 0;
}

// The writer copies this many bytes from the option, so the numbers must match the option structs.
// Its local record of 48 bytes holds the largest of them.
static uint32_t MdlOptionRecordBytes(uint16_t masked)
{
    if (masked == MDL_TYPE_PICKPAGE || masked == MDL_TYPE_PICKSLOT)
        return 40;
    if (masked == MDL_TYPE_FONTTBL)
        return 48;
    return 24;
}

// ---- sizing -------------------------------------------------------------------------------------

static uint32_t MdlSizeValues(const ItemNode *n)
{
    uint16_t t = n->type & MDL_TYPE_MASK;
    if (!n->values || !MdlHasWriter(t))
        return 0;
    switch (t) {
    case MDL_TYPE_BOOLEAN: {
        const BooleanRecord *b = (const BooleanRecord *)n->values;
        return 24 + MdlTextSize(b->trueText) + MdlTextSize(b->falseText);
    }
    case MDL_TYPE_NUMERIC:
        return 24;
    case MDL_TYPE_STRING:
        return 8;
    }
    uint32_t size = 0;
    for (const OptionRecord *o = (const OptionRecord *)n->values; o; o = o->next) {
        // Texts and sub-records are added to each option's own record: a page option with two page
        // values and no text comes to 40 + 2 * 40 = 120 bytes.
        size += MdlOptionRecordBytes(t) + MdlTextSize(o->text);
        if (t == MDL_TYPE_PICKPAGE) {
            for (const PageValueRecord *p = ((const PageOptionRecord *)o)->values; p; p = p->next)
                size += 40;
        } else if (t == MDL_TYPE_PICKSLOT) {
            size += 2 * (uint32_t)((const SlotOptionRecord *)o)->paperCount;
        } else if (t == MDL_TYPE_FONTTBL) {
            const FontTblOptionRecord *f = (const FontTblOptionRecord *)o;
            // A pair takes two 8-byte offsets, one in each of the two name arrays, besides its
            // padded texts.
            size += 16 * (uint32_t)f->pairCount;
            for (int32_t i = 0; i < f->pairCount; i++)
                size += MdlTextSize(f->trueTypeNames[i]) + MdlTextSize(f->deviceNames[i]);
        }
    }
    return size;
}

uint32_t MdlSizeItems(MdlCompileState *cs)
{
    uint32_t size = 0;
    for (const ItemNode *n = cs->header->chain; n; n = n->next) {
        size += 48;
        if (n->commands)
            size += 16 + MdlTextSize(n->commands->first) + MdlTextSize(n->commands->second);
        // A node with a nonzero variant adds no value bytes: it is written with the offset of an
        // ordinary node's records.
        if (n->variant == 0)
            size += MdlSizeValues(n);
    }
    return size;
}

uint32_t MdlSizeRules(MdlCompileState *cs)
{
    // Bytes per entry by rule kind. MdlWriteRules has the same table, and the two must stay equal.
    // The 0 stands for judge records, which bring their own byteLength.
    static const uint32_t kEntryBytes[MDL_RK_COUNT] = {0, 40, 24, 24, 32, 32};
    uint32_t size = 0;
    for (MdlRuleSetEntry *r = cs->ruleSets; r; r = r->next)
        size += 72;
    for (MdlJudgeRecord *j = cs->judges; j; j = j->next)
        size += j->byteLength;
    // Relies on count being the length of the entry chain. The writer follows the chain itself, so
    // a difference ends in a size mismatch.
    for (int k = MDL_RK_ITEM; k < MDL_RK_COUNT; k++)
        for (MdlRuleStatement *s = cs->rules[k]; s; s = s->next)
            size += kEntryBytes[k] * s->count;
    return size;
}

// Chains hold groups and groups hold chains, so the two sizing functions call each other, one
// level deeper for each nested group.
static uint32_t MdlSizeGroup(const CommandGroupList *g);

static uint32_t MdlSizeChain(const CommandNode *n)
{
    uint32_t size = 0;
    for (; n; n = n->next) {
        switch (n->kind) {
        case CMD_NODE_ITEM: size += 24; break;
        // Only the node is counted here. Its text is counted once in MdlSizeStrings, however many
        // nodes refer to it.
        case CMD_NODE_TEXT: size += 32; break;
        case CMD_NODE_GROUP: size += 24 + MdlSizeGroup(((const CommandGroupNode *)n)->group); break;
        default: size += 16; break;
        }
    }
    return size;
}

static uint32_t MdlSizeGroup(const CommandGroupList *g)
{
    // An absent group takes no bytes, but a group whose two chains are empty still takes 24.
    return g ? 24 + MdlSizeChain(g->thenChain) + MdlSizeChain(g->elseChain) : 0;
}

static uint32_t MdlSizeFonts(FontEntry **list, int32_t count)
{
    if (!list || count <= 0)
        return 0;
    // The offset array takes the full count even if the list has a null earlier: a count of 4 with
    // two entries gives 32 + 2 * 16 bytes plus the names.
    uint32_t size = 8 * (uint32_t)count;
    for (int32_t i = 0; i < count && list[i]; i++)
        size += 16 + MdlTextSize(list[i]->name);
    return size;
}

// Has to run before MdlWriteStrings, which overwrites the header's names, groups and font lists
// with offsets.
uint32_t MdlSizeStrings(MdlCompileState *cs)
{
    const ModelHeader *h = cs->header;
    uint32_t size = 0;
    for (MdlCommandString *s = cs->strings; s; s = s->next)
        size += MdlTextSize(s->text);
    size += MdlWideSize(h->uiResDllName) + MdlWideSize(h->excDepDllName);
    for (int i = 0; i < MDL_CMD_SLOTS; i++)
        size += MdlSizeGroup(h->commands[i]);
    size += MdlSizeFonts(h->deviceFonts, h->deviceFontCount);
    size += MdlSizeFonts(h->cartridgeFonts, h->cartridgeFontCount);
    return size;
}

// ---- serialisation --------------------------------------------------------------------------------

struct MdlWriter {
    uint8_t *base;
    // Next free offset. It starts behind the header, which leaves 0 free to mean that there is no
    // record.
    uint32_t pos;
    MdlCompileState *cs;
    uint32_t limit;                    // the sized length: nothing is written past it
};

static int MdlRoom(MdlWriter *w, uint32_t len)
{
    // Written as a subtraction so that it cannot wrap: pos stays at or below limit, whereas pos +
    // len could overflow 32 bits.
    if (len > w->limit - w->pos) {
        w->cs->outOfMemory = 1; // sizing and writing disagree: the image is not used
        return 0;
    }
    return 1;
}

// Puts an offset into a pointer-typed field of a record copy or of the header. Such a field must
// not be dereferenced afterwards.
#define MDL_OFS(T, off) ((T)(uintptr_t)(off))
// Tagged form for references between rule records: offset 1000 becomes 16001, and 0 stays 0 for no
// reference. Other fields, such as the next of a rule set, hold the plain offset.
static inline uint64_t MdlLink(uint32_t off) { return off ? (uint64_t)off * 16 + 1 : 0; }

// Returns where the data landed, or 0 with nothing written when there is no room. Callers store
// the result directly as a reference.
static uint32_t MdlPut(MdlWriter *w, const void *data, uint32_t len)
{
    uint32_t off = w->pos;
    if (!MdlRoom(w, len))
        return 0;
    memcpy(w->base + off, data, len);
    w->pos += len;
    return off;
}

// A null text and one that does not fit both give 0. The position moves by the padded size, the
// same amount that MdlTextSize counted.
static uint32_t MdlPutText(MdlWriter *w, const char *text)
{
    if (!text)
        return 0;
    uint32_t off = w->pos;
    size_t n = strlen(text);
    if (!MdlRoom(w, MdlPaddedText(n)))
        return 0;
    memcpy(w->base + off, text, n); // the padding is already zero
    w->pos += MdlPaddedText(n);
    return off;
}

static uint32_t MdlPutWide(MdlWriter *w, const wchar_t *text)
{
    if (!text)
        return 0;
    uint32_t off = w->pos;
    size_t n = wcslen(text);
    if (!MdlRoom(w, MdlPaddedWide(n)))
        return 0;
    memcpy(w->base + off, text, n * sizeof(wchar_t));
    w->pos += MdlPaddedWide(n);
    return off;
}

// Turns a reference made while compiling into an image link. The low 16 bits are the judge number;
// 0 or an unknown number gives 0. The judge records must be written already, because that is when
// imageLink is set.
static uint64_t MdlJudgeLink(MdlCompileState *cs, uint64_t ref)
{
    int32_t number = (int32_t)(ref & 0xFFFF);
    if (!number)
        return 0;
    for (MdlJudgeRecord *j = cs->judges; j; j = j->next)
        if (j->number == number)
            return j->imageLink;
    return 0;
}

// Numbers are looked up within one kind, so an action and a transact may carry the same number
// without being confused.
static uint64_t MdlStatementLink(MdlCompileState *cs, int kind, uint64_t ref)
{
    int32_t number = (int32_t)(ref & 0xFFFF);
    if (!number)
        return 0;
    for (MdlRuleStatement *s = cs->rules[kind]; s; s = s->next)
        if (s->number == number)
            return s->imageLink;
    return 0;
}

static void MdlWriteRules(MdlWriter *w)
{
    MdlCompileState *cs = w->cs;
    // Judge records go first because the item, transact, alert, rule set and command group records
    // written later link to them.
    for (MdlJudgeRecord *j = cs->judges; j; j = j->next)
        j->imageLink = MdlLink(MdlPut(w, j->cells, j->byteLength));

    static const uint32_t kEntryBytes[MDL_RK_COUNT] = {0, 40, 24, 24, 32, 32};
    // The enum order matters: transacts link to actions, alert actions to transacts and alerts to
    // alert actions, so the kind linked to has its imageLink set by the time it is needed.
    for (int k = MDL_RK_ITEM; k < MDL_RK_COUNT; k++) {
        for (MdlRuleStatement *s = cs->rules[k]; s; s = s->next) {
            uint32_t size = kEntryBytes[k];
            uint32_t first = w->pos;
            // The entries follow without gaps from this offset, so the link can be set before the
            // first one is written.
            s->imageLink = s->count ? MdlLink(first) : 0;
            uint32_t i = 0;
            for (uint8_t *e = (uint8_t *)s->first; e; i++) {
                // The first 8 bytes of an entry hold the address of the next one in memory. Links
                // go into the copy in rec, so this chain stays intact while it is walked.
                uint8_t *next = (uint8_t *)(uintptr_t)*(uint64_t *)e;
                uint8_t rec[40];
                memcpy(rec, e, size);
                // With 40-byte item entries starting at offset 1000, entry 0 points to 1040,
                // stored as 16641; the last entry gets 0.
                uint64_t nextLink = next ? MdlLink(first + (i + 1) * size) : 0;
                switch (k) {
                case MDL_RK_ITEM: {
                    ItemRuleEntry *r = (ItemRuleEntry *)rec;
                    r->next = nextLink;
                    r->disabled = MdlJudgeLink(cs, r->disabled);
                    r->hidden = MdlJudgeLink(cs, r->hidden);
                    r->lock = MdlJudgeLink(cs, r->lock);
                    break;
                }
                case MDL_RK_ACTION:
                    ((ActionEntry *)rec)->next = nextLink;
                    break;
                case MDL_RK_TRANSACT: {
                    TransactEntry *t = (TransactEntry *)rec;
                    t->next = nextLink;
                    t->condition = MdlJudgeLink(cs, t->condition);
                    t->action = MdlStatementLink(cs, MDL_RK_ACTION, t->action);
                    break;
                }
                case MDL_RK_ALERTACTION: {
                    AlertActionEntry *a = (AlertActionEntry *)rec;
                    a->next = nextLink;
                    a->transact = MdlStatementLink(cs, MDL_RK_TRANSACT, a->transact);
                    break;
                }
                case MDL_RK_ALERT: {
                    AlertEntry *a = (AlertEntry *)rec;
                    a->next = nextLink;
                    a->condition = MdlJudgeLink(cs, a->condition);
                    a->alertAction = MdlStatementLink(cs, MDL_RK_ALERTACTION, a->alertAction);
                    break;
                }
                }
                MdlPut(w, rec, size);
                e = next;
            }
        }
    }

    uint32_t first = w->pos;
    for (MdlRuleSetEntry *e = cs->ruleSets; e; e = e->next) {
        RuleSet r = e->record;
        // MdlWriteItems points its nodes at rule sets through this offset. Rule sets lie back to
        // back, so next is the plain offset 72 bytes further on.
        e->imageOffset = w->pos;
        r.next = e->next ? w->pos + 72 : 0;
        r.disabled = MdlJudgeLink(cs, r.disabled);
        r.hidden = MdlJudgeLink(cs, r.hidden);
        r.lock = MdlJudgeLink(cs, r.lock);
        r.itemRules = MdlStatementLink(cs, MDL_RK_ITEM, r.itemRules);
        r.alerts = MdlStatementLink(cs, MDL_RK_ALERT, r.alerts);
        r.actions = MdlStatementLink(cs, MDL_RK_TRANSACT, r.actions);
        r.actions2 = MdlStatementLink(cs, MDL_RK_TRANSACT, r.actions2);
        MdlPut(w, &r, sizeof r);
    }
    cs->header->firstRuleSet = cs->ruleSets ? first : 0;
}

// Writes a node's value records; returns the offset the node points at.
static uint32_t MdlWriteValues(MdlWriter *w, const ItemNode *n)
{
    uint16_t t = n->type & MDL_TYPE_MASK;
    if (!n->values || !MdlHasWriter(t))
        return 0;
    if (t == MDL_TYPE_BOOLEAN) {
        BooleanRecord b = *(const BooleanRecord *)n->values;
        // Texts are written before the record, which must already carry their offsets when it is
        // copied into the image.
        b.trueText = MDL_OFS(char *, MdlPutText(w, b.trueText));
        b.falseText = MDL_OFS(char *, MdlPutText(w, b.falseText));
        return MdlPut(w, &b, sizeof b);
    }
    if (t == MDL_TYPE_NUMERIC)
        return MdlPut(w, n->values, sizeof(NumericRange));
    if (t == MDL_TYPE_STRING)
        return MdlPut(w, n->values, sizeof(StringValueRecord));

    // Options from last to first, each pointing at the one written before it.
    const OptionRecord *opts[1024];
    const OptionRecord **list = opts;
    uint32_t count = 0;
    for (const OptionRecord *o = (const OptionRecord *)n->values; o; o = o->next)
        count++;
    // A list of up to 1024 options uses the stack array, a longer one the arena. If that
    // allocation fails, the options stay unwritten and the image ends short of its size.
    if (count > 1024) {
        list = (const OptionRecord **)MdlArenaAlloc(w->cs, count * sizeof(OptionRecord *));
        if (!list)
            return 0;
    }
    count = 0;
    for (const OptionRecord *o = (const OptionRecord *)n->values; o; o = o->next)
        list[count++] = o;
    uint32_t nextOff = 0;
    // Options A, B, C are laid out as C, B, A. A comes last, holding B's offset, and its own
    // offset is the one returned.
    for (uint32_t i = count; i-- > 0;) {
        const OptionRecord *o = list[i];
        uint8_t rec[48];
        uint32_t size = MdlOptionRecordBytes(t);
        memcpy(rec, o, size);
        // The copy in rec still has the option's memory pointers. Each branch reads its lists
        // through them, writes the contents, and only then replaces the pointers with offsets.
        if (t == MDL_TYPE_PICKPAGE) {
            PageOptionRecord *p = (PageOptionRecord *)rec;
            uint32_t pc = 0;
            for (const PageValueRecord *v = p->values; v; v = v->next)
                pc++;
            // The extra element keeps the request above 0 bytes for an option without page values.
            const PageValueRecord **pv =
                (const PageValueRecord **)MdlArenaAlloc(w->cs, (pc + 1) * sizeof(PageValueRecord *));
            if (!pv)
                return 0;
            pc = 0;
            for (const PageValueRecord *v = p->values; v; v = v->next)
                pv[pc++] = v;
            uint32_t pvNext = 0;
            for (uint32_t j = pc; j-- > 0;) {
                PageValueRecord r = *pv[j];
                r.next = MDL_OFS(PageValueRecord *, pvNext);
                pvNext = MdlPut(w, &r, sizeof r);
            }
            p->values = MDL_OFS(PageValueRecord *, pvNext);
        } else if (t == MDL_TYPE_PICKSLOT) {
            SlotOptionRecord *s = (SlotOptionRecord *)rec;
            uint32_t off = s->paperCount > 0 && s->papers
                               ? MdlPut(w, s->papers, 2 * (uint32_t)s->paperCount) : 0;
            s->papers = MDL_OFS(uint16_t *, off);
        } else if (t == MDL_TYPE_FONTTBL) {
            FontTblOptionRecord *f = (FontTblOptionRecord *)rec;
            uint32_t pairs = f->pairCount > 0 ? (uint32_t)f->pairCount : 0;
            // One scratch block serves both name arrays. With 3 pairs, indexes 0 to 2 hold the
            // TrueType offsets and 3 to 5 the device offsets; the texts precede both arrays in the
            // image.
            uint64_t *names = (uint64_t *)MdlArenaAlloc(w->cs, 2 * 8 * (pairs ? pairs : 1));
            if (!names)
                return 0;
            for (uint32_t j = 0; j < pairs; j++) {
                names[j] = MdlPutText(w, f->trueTypeNames[j]);
                names[pairs + j] = MdlPutText(w, f->deviceNames[j]);
            }
            f->trueTypeNames = MDL_OFS(char **, pairs ? MdlPut(w, names, 8 * pairs) : 0);
            f->deviceNames = MDL_OFS(char **, pairs ? MdlPut(w, names + pairs, 8 * pairs) : 0);
        }
        ((OptionRecord *)rec)->text = MDL_OFS(char *, MdlPutText(w, o->text));
        ((OptionRecord *)rec)->next = MDL_OFS(OptionRecord *, nextOff);
        nextOff = MdlPut(w, rec, size);
    }
    return nextOff;
}

static void MdlWriteItems(MdlWriter *w)
{
    MdlCompileState *cs = w->cs;
    ModelHeader *h = cs->header;

    // Variants and identity nodes that follow an ordinary node go to the head, last first.
    ItemNode *moved = NULL, *keepHead = NULL, **keepTail = &keepHead;
    // With V for a nonzero variant and O for an ordinary node, V1, O1, V2, O2, V3 becomes V3, V2,
    // V1, O1, O2. Afterwards the variant nodes all stand before the ordinary ones, which the
    // backward writing below depends on.
    int seenOrdinary = 0;
    for (ItemNode *n = h->chain, *next; n; n = next) {
        next = n->next;
        // Each node is cut loose first; otherwise the last kept node could still lead on to one
        // that was moved.
        n->next = NULL;
        if (n->variant != 0 && seenOrdinary) {
            n->next = moved;
            moved = n;
        } else {
            if (n->variant == 0)
                seenOrdinary = 1;
            *keepTail = n;
            keepTail = &n->next;
        }
    }
    ItemNode *chain = keepHead;
    if (moved) {
        ItemNode *last = moved;
        while (last->next)
            last = last->next;
        last->next = keepHead;
        chain = moved;
    }

    // Keys whose value records the leading nodes share, with the offset remembered for each.
    uint32_t nodeCount = 0;
    for (ItemNode *n = chain; n; n = n->next)
        nodeCount++;
    struct Key { uint16_t key; uint32_t offset; };
    Key *keys = (Key *)MdlArenaAlloc(cs, (nodeCount + 1) * sizeof(Key));
    ItemNode **order = (ItemNode **)MdlArenaAlloc(cs, (nodeCount + 1) * sizeof(ItemNode *));
    if (!keys || !order)
        return;
    uint32_t keyCount = 0, i = 0;
    for (ItemNode *n = chain; n; n = n->next) {
        order[i++] = n;
        if (n->variant == 0)
            continue;
        // An identity node shares the records of the ordinary node whose keywordId equals its
        // variant; other variant nodes share those of their own keywordId. Equal keys are entered
        // once.
        uint16_t key = (n->type & MDL_TYPE_IDENTITY) ? n->variant : n->keywordId;
        uint32_t k = 0;
        while (k < keyCount && keys[k].key != key)
            k++;
        if (k == keyCount) {
            keys[keyCount].key = key;
            keys[keyCount].offset = 0;
            keyCount++;
        }
    }

    uint8_t *slotWritten = (uint8_t *)MdlArenaAlloc(cs, MDL_SLOT_COUNT);
    if (!slotWritten)
        return;
    uint32_t nextOff = 0;
    // Going backwards makes each next offset known in time. It also writes the ordinary nodes'
    // values before the variant nodes in front look up their offsets.
    for (i = nodeCount; i-- > 0;) {
        ItemNode *n = order[i];
        ItemNode rec = *n;
        if (n->variant == 0) {
            uint32_t off = MdlWriteValues(w, n);
            rec.values = MDL_OFS(void *, off);
            // If two ordinary nodes have the same keyword, the one nearer the head is written
            // later and its offset replaces the other.
            for (uint32_t k = 0; k < keyCount; k++)
                if (keys[k].key == n->keywordId)
                    keys[k].offset = off;
        } else {
            uint32_t off = 0;
            // A variant node without values gets 0 even if its key has an offset.
            if (n->values) {
                uint16_t key = (n->type & MDL_TYPE_IDENTITY) ? n->variant : n->keywordId;
                for (uint32_t k = 0; k < keyCount; k++)
                    if (keys[k].key == key)
                        off = keys[k].offset;
            }
            rec.values = MDL_OFS(void *, off);
        }
        if (n->commands) {
            OptionCommandPair pair;
            pair.first = MDL_OFS(char *, MdlPutText(w, n->commands->first));
            pair.second = MDL_OFS(char *, MdlPutText(w, n->commands->second));
            rec.commands = MDL_OFS(OptionCommandPair *, MdlPut(w, &pair, sizeof pair));
        }
        // The first rule set with the node's keywordId is taken. Its offset lies behind the header
        // and is therefore not 0, which ends the search.
        uint32_t rs = 0;
        for (MdlRuleSetEntry *e = cs->ruleSets; e && !rs; e = e->next)
            if (e->record.keywordId == n->keywordId)
                rs = e->imageOffset;
        rec.rules = MDL_OFS(RuleSet *, rs);
        rec.next = MDL_OFS(ItemNode *, nextOff);
        nextOff = MdlPut(w, &rec, sizeof rec);
        int slot = MdlSlotIndex(n->itemId);
        // An ordinary node always takes its slot; a variant or identity node only an empty slot
        // or the one that its OpenUI statement entered it in.
        if (slot >= 0 && (n->variant == 0 ||
                          (!slotWritten[slot] && (!h->slots[slot] || h->slots[slot] == n)))) {
            // From here the slot holds an offset, not a node pointer; slotWritten keeps the two
            // from being compared. Of several ordinary nodes for one slot, the one nearest the
            // head is written last and keeps it.
            h->slots[slot] = MDL_OFS(ItemNode *, nextOff);
            slotWritten[slot] = 1;
        }
    }
    // A slot that no node took may still hold a pointer from compiling, which must not reach the
    // image.
    for (uint32_t s = 0; s < MDL_SLOT_COUNT; s++)
        if (!slotWritten[s])
            h->slots[s] = NULL;
    h->chain = MDL_OFS(ItemNode *, nextOff);
}

static uint32_t MdlWriteGroup(MdlWriter *w, const CommandGroupList *g);

// Returns the offset of the first node, or 0 for an empty chain. Nodes are written last to first,
// and a nested group goes in before the node that refers to it.
static uint32_t MdlWriteChain(MdlWriter *w, const CommandNode *head)
{
    uint32_t count = 0;
    for (const CommandNode *n = head; n; n = n->next)
        count++;
    if (!count)
        return 0;
    const CommandNode **list = (const CommandNode **)MdlArenaAlloc(w->cs, count * sizeof(CommandNode *));
    if (!list)
        return 0;
    count = 0;
    for (const CommandNode *n = head; n; n = n->next)
        list[count++] = n;
    uint32_t nextOff = 0;
    for (uint32_t i = count; i-- > 0;) {
        const CommandNode *n = list[i];
        switch (n->kind) {
        case CMD_NODE_ITEM: {
            CommandItemNode r = *(const CommandItemNode *)n;
            r.base.next = MDL_OFS(CommandNode *, nextOff);
            nextOff = MdlPut(w, &r, sizeof r);
            break;
        }
        case CMD_NODE_TEXT: {
            CommandTextNode r = *(const CommandTextNode *)n;
            // Until now length carries the number of a command string. A match puts in the real
            // length, NUL included, and the text's offset; an unknown number leaves a length of 0
            // and a null text.
            int32_t number = (int32_t)r.length;
            r.length = 0;
            r.text = NULL;
            for (MdlCommandString *s = w->cs->strings; s; s = s->next)
                if (s->number == number) {
                    r.length = s->length;
                    r.text = MDL_OFS(char *, s->imageOffset);
                    break;
                }
            r.base.next = MDL_OFS(CommandNode *, nextOff);
            nextOff = MdlPut(w, &r, sizeof r);
            break;
        }
        case CMD_NODE_GROUP: {
            CommandGroupNode r = *(const CommandGroupNode *)n;
            r.group = MDL_OFS(CommandGroupList *, MdlWriteGroup(w, r.group));
            r.base.next = MDL_OFS(CommandNode *, nextOff);
            nextOff = MdlPut(w, &r, sizeof r);
            break;
        }
        default: {
            CommandNode r = *n;
            r.next = MDL_OFS(CommandNode *, nextOff);
            nextOff = MdlPut(w, &r, sizeof r);
            break;
        }
        }
    }
    return nextOff;
}

// Both chains are written before the group's own record, and the offset returned is that of the
// record. The condition resolves only once MdlWriteRules has run.
static uint32_t MdlWriteGroup(MdlWriter *w, const CommandGroupList *g)
{
    if (!g)
        return 0;
    CommandGroupList r;
    r.thenChain = MDL_OFS(CommandNode *, MdlWriteChain(w, g->thenChain));
    r.elseChain = MDL_OFS(CommandNode *, MdlWriteChain(w, g->elseChain));
    r.condition = MdlJudgeLink(w->cs, g->condition);
    return MdlPut(w, &r, sizeof r);
}

static uint32_t MdlWriteFonts(MdlWriter *w, FontEntry **list, int32_t count)
{
    if (!list || count <= 0)
        return 0;
    uint64_t *offsets = (uint64_t *)MdlArenaAlloc(w->cs, 8 * (uint32_t)count);
    if (!offsets)
        return 0;
    // Stops at a null entry, yet the array is written with its full count, just as MdlSizeFonts
    // counted it.
    for (int32_t i = 0; i < count && list[i]; i++) {
        FontEntry e = *list[i];
        e.name = MDL_OFS(char *, MdlPutText(w, e.name));
        offsets[i] = MdlPut(w, &e, sizeof e);
    }
    return MdlPut(w, offsets, 8 * (uint32_t)count);
}

static void MdlWriteStrings(MdlWriter *w)
{
    MdlCompileState *cs = w->cs;
    ModelHeader *h = cs->header;
    // Command strings go first: the text nodes of the groups below copy imageOffset, which is set
    // here.
    for (MdlCommandString *s = cs->strings; s; s = s->next)
        s->imageOffset = MdlPutText(w, s->text);
    // These header fields are replaced in place, so after this function the names, groups and font
    // lists can no longer be reached through the header.
    h->uiResDllName = MDL_OFS(wchar_t *, MdlPutWide(w, h->uiResDllName));
    h->excDepDllName = MDL_OFS(wchar_t *, MdlPutWide(w, h->excDepDllName));
    for (int i = 0; i < MDL_CMD_SLOTS; i++)
        h->commands[i] = MDL_OFS(CommandGroupList *, MdlWriteGroup(w, h->commands[i]));
    h->deviceFonts = MDL_OFS(FontEntry **, MdlWriteFonts(w, h->deviceFonts, h->deviceFontCount));
    // Keeps the count in step with the list: without an array, readers must find no fonts to
    // index.
    if (!h->deviceFonts)
        h->deviceFontCount = 0;
    h->cartridgeFonts = MDL_OFS(FontEntry **, MdlWriteFonts(w, h->cartridgeFonts, h->cartridgeFontCount));
    if (!h->cartridgeFonts)
        h->cartridgeFontCount = 0;
}

// Expects a zero-filled target with its full length already in the header's size field. Takes over
// the compile state and frees it, whether or not the image turns out complete.
void MdlSerialize(uint8_t *target, MdlCompileState *cs)
{
    uint32_t size = ((ModelHeader *)target)->size;
    MdlWriter w = {target, MDL_HEADER_SIZE, cs, size};
    MdlWriteRules(&w);
    MdlWriteItems(&w);
    MdlWriteStrings(&w);
    cs->header->size = size;
    // The header is copied last because the steps above store the offsets of chain, slots,
    // commands and fonts in it.
    memcpy(target, cs->header, sizeof(ModelHeader));
    // MdlRoom catches writing too much; comparing the position also catches writing too little.
    // The flag is read here because the state is freed next.
    if (cs->outOfMemory || w.pos != size)
        ((ModelHeader *)target)->size = 0; // incomplete: never relocated, never cached
    MdlFreeCompileState(cs);
}

// Owns the compile state from the call on: success and failure both free it, so the caller must
// not touch it again. A null state gives a null image.
uint8_t *MdlBuildImage(MdlCompileState *cs)
{
    if (!cs)
        return NULL;
    // Adding in 64 bits keeps the total from wrapping before it is tested against the limit. The
    // block must be zero-filled, since text padding is skipped over, not written.
    uint64_t size = (uint64_t)MdlSizeItems(cs) + MdlSizeRules(cs) + MdlSizeStrings(cs) + MDL_HEADER_SIZE;
    uint8_t *image = size < 0x7FFFFFFF ? (uint8_t *)MemAllocZero((size_t)size) : NULL;
    if (!image || cs->outOfMemory) {
        MemFree(image);
        MdlFreeCompileState(cs);
        return NULL;
    }
    ((ModelHeader *)image)->size = (uint32_t)size;
    MdlSerialize(image, cs);
    // An incomplete image has its size set to 0, which cannot equal a size that includes the
    // header. Only the image is left to free here.
    if (((ModelHeader *)image)->size != size) {
        MemFree(image);
        return NULL;
    }
    return image;
}
