// Relocation of a stored image, with every offset, link, count and text checked first.
//
// A cache file comes from disk and may be damaged or planted, so nothing in it is trusted: each
// record it names must lie inside the image after the header, must not overlap any other record
// (a record reached twice must be the very same record of the same kind, and no chain may lead
// back into itself), every text must end inside the image, and every pointer field is turned into an address exactly once. Any failure
// rejects the whole image.
#include "mdl_compile.h"
#include "mem.h"
#include <stddef.h>
#include <string.h>

enum MdlRegionKind : uint8_t {
    RK_NONE, RK_NODE, RK_OPT, RK_OPTPAGE, RK_OPTSLOT, RK_OPTFONT, RK_PAGEVAL, RK_BOOL, RK_NUMERIC,
    RK_STRINGREC, RK_PAIR, RK_TEXT, RK_WIDE, RK_PAPERS, RK_NAMES, RK_CELLS, RK_ITEMRULE, RK_ACTION,
    RK_TRANSACT, RK_ALERTACTION, RK_ALERT, RK_RULESET, RK_GROUP, RK_CMD1, RK_CMD2, RK_CMD3, RK_CMD4,
    RK_FONTENTRY, RK_FONTARRAY
};

enum { CLAIM_FAIL, CLAIM_NEW, CLAIM_SEEN };

struct MdlReloc {
    uint8_t *base;
    uint32_t size;
    uint8_t *used;                     // one bit per byte: part of a claimed region
    uint8_t *kindAt;                   // region kind at each region start
    int ok;
};

static int MdlFail(MdlReloc *r)
{
    r->ok = 0;
    return CLAIM_FAIL;
}

static int MdlInRange(const MdlReloc *r, uint64_t off, uint64_t len)
{
    return off >= MDL_HEADER_SIZE && off <= r->size && len <= r->size - off && len > 0;
}

// Tests (set 0) or marks (set 1) the bits of a byte range; whole bytes of the map at a time.
static int MdlRangeBits(uint8_t *map, uint64_t off, uint64_t len, int set)
{
    uint64_t end = off + len;
    while (off < end && (off & 7)) {
        uint8_t bit = (uint8_t)(1u << (off & 7));
        if (set)
            map[off >> 3] |= bit;
        else if (map[off >> 3] & bit)
            return 0;
        off++;
    }
    uint64_t whole = (end - off) >> 3;
    if (whole) {
        if (set) {
            memset(map + (off >> 3), 0xFF, (size_t)whole);
        } else {
            for (uint64_t i = 0; i < whole; i++)
                if (map[(off >> 3) + i])
                    return 0;
        }
        off += whole << 3;
    }
    while (off < end) {
        uint8_t bit = (uint8_t)(1u << (off & 7));
        if (set)
            map[off >> 3] |= bit;
        else if (map[off >> 3] & bit)
            return 0;
        off++;
    }
    return 1;
}

static int MdlClaim(MdlReloc *r, uint64_t off, uint64_t len, uint8_t kind)
{
    if (!r->ok || !MdlInRange(r, off, len))
        return MdlFail(r);
    if (r->kindAt[off] == kind)
        return CLAIM_SEEN; // the same record reached once more
    if (!MdlRangeBits(r->used, off, len, 0))
        return MdlFail(r);
    MdlRangeBits(r->used, off, len, 1);
    r->kindAt[off] = kind;
    return CLAIM_NEW;
}

static inline uint64_t *MdlField(void *p) { return (uint64_t *)p; }

// A plain offset field: claims its record and stores the address. Returns the claim result and
// the record's offset.
static int MdlPlain(MdlReloc *r, void *field, uint64_t len, uint8_t kind, uint32_t *offOut)
{
    uint64_t v = *MdlField(field);
    *offOut = 0;
    if (!v)
        return CLAIM_SEEN; // none: nothing to follow
    int rc = MdlClaim(r, v, len, kind);
    if (rc == CLAIM_FAIL)
        return rc;
    *MdlField(field) = (uint64_t)(uintptr_t)(r->base + v);
    *offOut = (uint32_t)v;
    return rc;
}

static void MdlText(MdlReloc *r, void *field)
{
    uint64_t v = *MdlField(field);
    if (!v || !r->ok)
        return;
    if (!MdlInRange(r, v, 1)) {
        MdlFail(r);
        return;
    }
    const uint8_t *nul = (const uint8_t *)memchr(r->base + v, 0, r->size - v);
    uint32_t off;
    if (!nul)
        MdlFail(r);
    else
        MdlPlain(r, field, (uint64_t)(nul - (r->base + v)) + 1, RK_TEXT, &off);
}

static void MdlWide(MdlReloc *r, void *field)
{
    uint64_t v = *MdlField(field);
    if (!v || !r->ok)
        return;
    if (!MdlInRange(r, v, 2) || (v & 1)) {
        MdlFail(r);
        return;
    }
    uint64_t n = 0, max = (r->size - v) / 2;
    const uint8_t *p = r->base + v;
    while (n < max && (p[2 * n] | p[2 * n + 1]))
        n++;
    uint32_t off;
    if (n == max)
        MdlFail(r);
    else
        MdlPlain(r, field, 2 * n + 2, RK_WIDE, &off);
}

// A link field ((offset << 4) | 1).
static int MdlLinkField(MdlReloc *r, void *field, uint64_t len, uint8_t kind, uint32_t *offOut)
{
    uint64_t v = *MdlField(field);
    *offOut = 0;
    if (!v)
        return CLAIM_SEEN;
    if (!(v & 1) || (v >> 4) > 0xFFFFFFFFull)
        return MdlFail(r);
    uint64_t off = v >> 4;
    int rc = MdlClaim(r, off, len, kind);
    if (rc == CLAIM_FAIL)
        return rc;
    *MdlField(field) = (uint64_t)(uintptr_t)(r->base + off);
    *offOut = (uint32_t)off;
    return rc;
}

// Judge cells: a run of cells closed by the end cell inside the image.
static void MdlCells(MdlReloc *r, void *field)
{
    uint64_t v = *MdlField(field);
    if (!v || !r->ok)
        return;
    if (!(v & 1) || (v >> 4) > 0xFFFFFFFFull) {
        MdlFail(r);
        return;
    }
    uint64_t off = v >> 4;
    if (!MdlInRange(r, off, sizeof(RuleCell))) {
        MdlFail(r);
        return;
    }
    uint64_t n = 0, max = (r->size - off) / sizeof(RuleCell);
    const RuleCell *c = (const RuleCell *)(r->base + off);
    while (n < max && !(c[n].kind == RULE_CELL_OP && c[n].value == RULE_OP_END))
        n++;
    uint32_t o;
    if (n == max)
        MdlFail(r);
    else
        MdlLinkField(r, field, (n + 1) * sizeof(RuleCell), RK_CELLS, &o);
}

// ---- rule section ------------------------------------------------------------------------------

// One walk along a rule chain. A record met again ends the walk: legal when it belongs to a
// chain walked before (a shared tail, which ends where that chain ended), a cycle when it is a
// record of this very walk. No walk of a kind ever runs inside another walk of the same kind, so
// the records claimed by the walk are exactly those from its first to its last.
struct MdlChainWalk {
    uint64_t len;
    uint8_t kind;
    uint8_t *first;
    uint8_t *last;
};

// Every rule entry starts with its link to the next entry.
static_assert(offsetof(ActionEntry, next) == 0 && offsetof(TransactEntry, next) == 0 &&
                  offsetof(AlertActionEntry, next) == 0 && offsetof(AlertEntry, next) == 0 &&
                  offsetof(ItemRuleEntry, next) == 0,
              "rule entries begin with their link");

static void MdlWalkBegin(MdlChainWalk *w, uint64_t len, uint8_t kind)
{
    w->len = len;
    w->kind = kind;
    w->first = w->last = NULL;
}

// Follows one link; 1 with the record's offset when it is new to the image, else 0.
static int MdlWalkStep(MdlReloc *r, MdlChainWalk *w, uint64_t *field, uint32_t *off)
{
    if (!r->ok)
        return 0;
    int rc = MdlLinkField(r, field, w->len, w->kind, off);
    if (rc == CLAIM_NEW) {
        uint8_t *rec = r->base + *off;
        if (!w->first)
            w->first = rec;
        w->last = rec;
        return 1;
    }
    if (rc == CLAIM_SEEN && *off && w->first) {
        const uint8_t *seen = r->base + *off;
        // The walk's own records are linked by addresses already: from the first to the last.
        for (const uint8_t *p = w->first;; p = *(uint8_t *const *)p) {
            if (p == seen) {
                MdlFail(r); // the chain returns into itself
                break;
            }
            if (p == w->last)
                break;
        }
    }
    return 0;
}

static void MdlActionChain(MdlReloc *r, uint64_t *field)
{
    MdlChainWalk w;
    uint32_t off;
    MdlWalkBegin(&w, sizeof(ActionEntry), RK_ACTION);
    while (MdlWalkStep(r, &w, field, &off))
        field = &((ActionEntry *)(r->base + off))->next;
}

static void MdlTransactChain(MdlReloc *r, uint64_t *field)
{
    MdlChainWalk w;
    uint32_t off;
    MdlWalkBegin(&w, sizeof(TransactEntry), RK_TRANSACT);
    while (MdlWalkStep(r, &w, field, &off)) {
        TransactEntry *e = (TransactEntry *)(r->base + off);
        MdlCells(r, &e->condition);
        MdlActionChain(r, &e->action);
        field = &e->next;
    }
}

static void MdlAlertActionChain(MdlReloc *r, uint64_t *field)
{
    MdlChainWalk w;
    uint32_t off;
    MdlWalkBegin(&w, sizeof(AlertActionEntry), RK_ALERTACTION);
    while (MdlWalkStep(r, &w, field, &off)) {
        AlertActionEntry *e = (AlertActionEntry *)(r->base + off);
        MdlTransactChain(r, &e->transact);
        field = &e->next;
    }
}

static void MdlAlertChain(MdlReloc *r, uint64_t *field)
{
    MdlChainWalk w;
    uint32_t off;
    MdlWalkBegin(&w, sizeof(AlertEntry), RK_ALERT);
    while (MdlWalkStep(r, &w, field, &off)) {
        AlertEntry *e = (AlertEntry *)(r->base + off);
        MdlCells(r, &e->condition);
        MdlAlertActionChain(r, &e->alertAction);
        field = &e->next;
    }
}

static void MdlItemRuleChain(MdlReloc *r, uint64_t *field)
{
    MdlChainWalk w;
    uint32_t off;
    MdlWalkBegin(&w, sizeof(ItemRuleEntry), RK_ITEMRULE);
    while (MdlWalkStep(r, &w, field, &off)) {
        ItemRuleEntry *e = (ItemRuleEntry *)(r->base + off);
        MdlCells(r, &e->disabled);
        MdlCells(r, &e->hidden);
        MdlCells(r, &e->lock);
        field = &e->next;
    }
}

static void MdlRelocateRuleSets(MdlReloc *r, ModelHeader *h)
{
    uint64_t first = h->firstRuleSet;
    if (!first)
        return;
    for (uint64_t off = first; r->ok;) {
        if (MdlClaim(r, off, sizeof(RuleSet), RK_RULESET) != CLAIM_NEW) {
            MdlFail(r);
            return;
        }
        RuleSet *rs = (RuleSet *)(r->base + off);
        uint64_t next = rs->next;
        if (next && next != off + sizeof(RuleSet)) {
            MdlFail(r); // the records are contiguous
            return;
        }
        MdlCells(r, &rs->disabled);
        MdlCells(r, &rs->hidden);
        MdlCells(r, &rs->lock);
        MdlItemRuleChain(r, &rs->itemRules);
        MdlAlertChain(r, &rs->alerts);
        MdlTransactChain(r, &rs->actions);
        MdlTransactChain(r, &rs->actions2);
        if (!next)
            break;
        rs->next = (uint64_t)(uintptr_t)(r->base + next);
        off = next;
    }
}

// ---- item section ----------------------------------------------------------------------------------

static uint8_t MdlValueKind(uint16_t type)
{
    switch (type & MDL_TYPE_MASK) {
    case MDL_TYPE_PICKONE: case MDL_TYPE_PICKMANY: return RK_OPT;
    case MDL_TYPE_PICKPAGE: return RK_OPTPAGE;
    case MDL_TYPE_PICKSLOT: return RK_OPTSLOT;
    case MDL_TYPE_FONTTBL: return RK_OPTFONT;
    case MDL_TYPE_BOOLEAN: return RK_BOOL;
    case MDL_TYPE_NUMERIC: return RK_NUMERIC;
    case MDL_TYPE_STRING: return RK_STRINGREC;
    }
    return RK_NONE;
}

static uint32_t MdlKindSize(uint8_t kind)
{
    switch (kind) {
    case RK_OPT: return 24;
    case RK_OPTPAGE: case RK_OPTSLOT: return 40;
    case RK_OPTFONT: return 48;
    case RK_BOOL: case RK_NUMERIC: return 24;
    case RK_STRINGREC: return 8;
    }
    return 0;
}

static void MdlRelocateValues(MdlReloc *r, ItemNode *n)
{
    uint8_t kind = MdlValueKind(n->type);
    if (!n->values)
        return;
    if (kind == RK_NONE) {
        MdlFail(r); // a type without value records has none
        return;
    }
    uint32_t off;
    if (kind == RK_BOOL) {
        if (MdlPlain(r, &n->values, 24, RK_BOOL, &off) == CLAIM_NEW) {
            BooleanRecord *b = (BooleanRecord *)(r->base + off);
            MdlText(r, &b->trueText);
            MdlText(r, &b->falseText);
        } else {
            MdlFail(r);
        }
        return;
    }
    if (kind == RK_NUMERIC || kind == RK_STRINGREC) {
        if (MdlPlain(r, &n->values, MdlKindSize(kind), kind, &off) != CLAIM_NEW)
            MdlFail(r);
        return;
    }
    void *field = &n->values;
    while (r->ok) {
        int rc = MdlPlain(r, field, MdlKindSize(kind), kind, &off);
        if (rc == CLAIM_SEEN && !off)
            break; // end of the chain
        if (rc != CLAIM_NEW) {
            MdlFail(r); // an option chain that loops or is shared
            return;
        }
        OptionRecord *o = (OptionRecord *)(r->base + off);
        MdlText(r, &o->text);
        if (kind == RK_OPTPAGE) {
            void *pf = &((PageOptionRecord *)o)->values;
            uint32_t po;
            int prc;
            while (r->ok && (prc = MdlPlain(r, pf, sizeof(PageValueRecord), RK_PAGEVAL, &po)) == CLAIM_NEW)
                pf = &((PageValueRecord *)(r->base + po))->next;
            if (r->ok && po)
                MdlFail(r);
        } else if (kind == RK_OPTSLOT) {
            SlotOptionRecord *s = (SlotOptionRecord *)o;
            uint32_t po;
            if (s->paperCount < 0 || (s->paperCount > 0 && !s->papers))
                MdlFail(r);
            else if (s->papers &&
                     MdlPlain(r, &s->papers, s->paperCount ? 2 * (uint64_t)s->paperCount : 2, RK_PAPERS,
                              &po) != CLAIM_NEW)
                MdlFail(r);
        } else if (kind == RK_OPTFONT) {
            FontTblOptionRecord *f = (FontTblOptionRecord *)o;
            if (f->pairCount < 0 || (f->pairCount > 0 && (!f->trueTypeNames || !f->deviceNames))) {
                MdlFail(r);
            } else if (f->pairCount > 0) {
                uint32_t a1, a2;
                uint64_t bytes = 8 * (uint64_t)f->pairCount;
                if (MdlPlain(r, &f->trueTypeNames, bytes, RK_NAMES, &a1) != CLAIM_NEW ||
                    MdlPlain(r, &f->deviceNames, bytes, RK_NAMES, &a2) != CLAIM_NEW) {
                    MdlFail(r);
                } else {
                    for (int32_t i = 0; i < f->pairCount && r->ok; i++) {
                        MdlText(r, (uint64_t *)(r->base + a1) + i);
                        MdlText(r, (uint64_t *)(r->base + a2) + i);
                    }
                }
            } else {
                f->trueTypeNames = NULL;
                f->deviceNames = NULL;
            }
        }
        field = &o->next;
    }
}

static void MdlRelocateItems(MdlReloc *r, ModelHeader *h)
{
    // Ordinary nodes first: their value records must exist before the shared ones are checked.
    void *field = &h->chain;
    uint32_t off;
    while (r->ok) {
        int rc = MdlPlain(r, field, sizeof(ItemNode), RK_NODE, &off);
        if (rc == CLAIM_SEEN && !off)
            break;
        if (rc != CLAIM_NEW) {
            MdlFail(r);
            return;
        }
        ItemNode *n = (ItemNode *)(r->base + off);
        uint32_t po;
        if (n->commands) {
            if (MdlPlain(r, &n->commands, sizeof(OptionCommandPair), RK_PAIR, &po) != CLAIM_NEW) {
                MdlFail(r);
                return;
            }
            OptionCommandPair *p = (OptionCommandPair *)(r->base + po);
            MdlText(r, &p->first);
            MdlText(r, &p->second);
        }
        if (n->rules) {
            uint64_t v = (uint64_t)(uintptr_t)n->rules;
            if (v >= r->size || r->kindAt[v] != RK_RULESET) {
                MdlFail(r);
                return;
            }
            n->rules = (RuleSet *)(r->base + v);
        }
        if (n->variant == 0)
            MdlRelocateValues(r, n);
        field = &n->next;
    }
    if (!r->ok)
        return;
    // Variants and identity nodes share the value records of an ordinary node of their layout.
    for (ItemNode *n = h->chain; n; n = n->next) {
        if (n->variant == 0 || !n->values)
            continue;
        uint64_t v = (uint64_t)(uintptr_t)n->values;
        uint8_t kind = MdlValueKind(n->type);
        if (kind != RK_NONE && v < r->size && r->kindAt[v] == kind)
            n->values = r->base + v;
        else
            n->values = NULL;
    }
    for (uint32_t s = 0; s < MDL_SLOT_COUNT; s++) {
        uint64_t v = (uint64_t)(uintptr_t)h->slots[s];
        if (!v)
            continue;
        if (v >= r->size || r->kindAt[v] != RK_NODE) {
            MdlFail(r);
            return;
        }
        h->slots[s] = (ItemNode *)(r->base + v);
    }
}

// ---- string section ---------------------------------------------------------------------------------

static void MdlRelocateGroup(MdlReloc *r, void *field, int depth);

static void MdlRelocateCommandChain(MdlReloc *r, void *field, int depth)
{
    while (r->ok) {
        uint64_t v = *MdlField(field);
        if (!v)
            return;
        if (!MdlInRange(r, v, sizeof(CommandNode))) {
            MdlFail(r);
            return;
        }
        uint64_t kind = ((CommandNode *)(r->base + v))->kind;
        static const uint8_t kKinds[5] = {RK_NONE, RK_CMD1, RK_CMD2, RK_CMD3, RK_CMD4};
        static const uint32_t kSizes[5] = {0, 24, 32, 24, 16};
        if (kind < 1 || kind > 4) {
            MdlFail(r);
            return;
        }
        uint32_t off;
        if (MdlPlain(r, field, kSizes[kind], kKinds[kind], &off) != CLAIM_NEW) {
            MdlFail(r);
            return;
        }
        CommandNode *n = (CommandNode *)(r->base + off);
        if (kind == CMD_NODE_TEXT) {
            CommandTextNode *t = (CommandTextNode *)n;
            uint64_t tv = (uint64_t)(uintptr_t)t->text;
            if (!tv) {
                t->length = 0;
            } else {
                MdlText(r, &t->text);
                if (r->ok && t->length > r->size - tv)
                    MdlFail(r);
            }
        } else if (kind == CMD_NODE_GROUP) {
            if (depth >= 64)
                MdlFail(r);
            else
                MdlRelocateGroup(r, &((CommandGroupNode *)n)->group, depth + 1);
        }
        field = &n->next;
    }
}

static void MdlRelocateGroup(MdlReloc *r, void *field, int depth)
{
    uint32_t off;
    int rc = MdlPlain(r, field, sizeof(CommandGroupList), RK_GROUP, &off);
    if (rc == CLAIM_SEEN && !off)
        return;
    if (rc != CLAIM_NEW) {
        MdlFail(r);
        return;
    }
    CommandGroupList *g = (CommandGroupList *)(r->base + off);
    MdlCells(r, &g->condition);
    MdlRelocateCommandChain(r, &g->thenChain, depth);
    MdlRelocateCommandChain(r, &g->elseChain, depth);
}

static void MdlRelocateFonts(MdlReloc *r, FontEntry ***field, int32_t count)
{
    if (count < 0 || (count > 0 && !*field)) {
        MdlFail(r);
        return;
    }
    if (count == 0) {
        *field = NULL;
        return;
    }
    uint32_t off;
    if (MdlPlain(r, field, 8 * (uint64_t)count, RK_FONTARRAY, &off) != CLAIM_NEW) {
        MdlFail(r);
        return;
    }
    uint64_t *entries = (uint64_t *)(r->base + off);
    for (int32_t i = 0; i < count && r->ok; i++) {
        uint32_t eo;
        if (!entries[i] || MdlPlain(r, &entries[i], sizeof(FontEntry), RK_FONTENTRY, &eo) != CLAIM_NEW) {
            MdlFail(r);
            return;
        }
        MdlText(r, &((FontEntry *)(r->base + eo))->name);
    }
}

static void MdlRelocateStrings(MdlReloc *r, ModelHeader *h)
{
    MdlWide(r, &h->uiResDllName);
    MdlWide(r, &h->excDepDllName);
    for (int i = 0; i < MDL_CMD_SLOTS && r->ok; i++)
        MdlRelocateGroup(r, &h->commands[i], 0);
    MdlRelocateFonts(r, &h->deviceFonts, h->deviceFontCount);
    MdlRelocateFonts(r, &h->cartridgeFonts, h->cartridgeFontCount);
}

CompiledModel *MdlRelocate(uint8_t *image)
{
    if (!image)
        return NULL;
    ModelHeader *h = (ModelHeader *)image;
    MdlReloc r;
    r.base = image;
    r.size = h->size;
    r.ok = r.size >= MDL_HEADER_SIZE;
    if (!r.ok)
        return NULL;
    r.used = (uint8_t *)MemAllocZero(r.size / 8 + 1);
    r.kindAt = (uint8_t *)MemAllocZero(r.size);
    if (!r.used || !r.kindAt) {
        MemFree(r.used);
        MemFree(r.kindAt);
        return NULL;
    }
    h->fileVersion[14] = 0;
    MdlRelocateRuleSets(&r, h);
    if (r.ok)
        MdlRelocateItems(&r, h);
    if (r.ok)
        MdlRelocateStrings(&r, h);
    if (r.ok && h->firstRuleSet)
        h->firstRuleSet = (uint64_t)(uintptr_t)(image + h->firstRuleSet);
    MemFree(r.used);
    MemFree(r.kindAt);
    return r.ok ? (CompiledModel *)image : NULL;
}
