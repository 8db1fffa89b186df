// Model node lookup on the context's compiled model: the read side of the compiled model for
// everything but rule evaluation.
#include "rule.h"
#include "mdl_compile.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"

static const ModelHeader *RuleImage(DriverContext *ctx)
{
    return ctx && ctx->compiled ? &ctx->compiled->header : NULL;
}

ItemNode *RuleLookupItemNode(uint32_t id, DriverContext *ctx)
{
    return MdlLookupOnImage(id, RuleImage(ctx));
}

static int RuleBlocked(DriverContext *ctx, const ItemNode *n, uint32_t flags)
{
    // With both bits clear nothing counts as blocked. Option 0 asks for the node's own rules, not
    // those of its options.
    return ((flags & 1) && RuleEvalDisabled(ctx, n, 0)) || ((flags & 2) && RuleEvalHidden(ctx, n, 0));
}

ItemNode *RuleFindUnblockedNode(uint32_t id, DriverContext *ctx, uint32_t flags)
{
    ItemNode *slotNode = RuleLookupItemNode(id, ctx);
    // The node from the slot lookup is preferred and returned as it is when no test is asked for
    // or it passes.
    if (!slotNode || !(flags & 3) || !RuleBlocked(ctx, slotNode, flags))
        return slotNode;
    // An item can have several nodes in the chain, so the first one of variant 0 that passes the
    // same tests is taken. Null means that all of them are blocked. The image pointer is used
    // unchecked here, relying on the node found above having come from that image.
    for (ItemNode *n = RuleImage(ctx)->chain; n; n = n->next)
        if (n->itemId == id && n->variant == 0 && !RuleBlocked(ctx, n, flags))
            return n;
    return NULL;
}

// The free-size width and length (340, 341) have one node per input free-size type; the usable
// one is asked for with the type (item 1019) set to 1 for the length of the lookup. A lookup
// changes nothing: the item's marks, the dirty word and the change-flag word are put back
// with its value.
ItemNode *RuleFindNodeForItem(uint32_t id, DriverContext *ctx)
{
    if (id != ITEM_ndmPaperFreeSizeWidth && id != ITEM_ndmPaperFreeSizeLength)
        return RuleLookupItemNode(id, ctx);
    ItemRecord *rec = nullptr;
    ItmRaw old = ItmGetRaw(ctx, ITEM_wdmInputFreeSizeType, &rec);
    // Without the record or the work area the type cannot be switched and restored, so the search
    // runs with the type as it stands.
    if (!rec || !ctx->work)
        return RuleFindUnblockedNode(id, ctx, 1);
    // The marks and both words must be saved before the first store, which may alter them.
    uint64_t marks = rec->marks;
    int32_t dirty = ctx->work->settingsChanged;
    uint32_t changeFlags = ctx->work->changeFlags;
    // If the type was 2, the disabled rules in the next lookup see 1, and 2 is put back right
    // after it.
    ItmStoreRaw(ctx, rec, 1);
    ItemNode *n = RuleFindUnblockedNode(id, ctx, 1);
    ItmStoreRaw(ctx, rec, old);
    // The marks and words are restored after the value, since storing the old value counts as a
    // store as well.
    rec->marks = marks;
    ctx->work->settingsChanged = dirty;
    ctx->work->changeFlags = changeFlags;
    return n;
}

uint16_t RuleGetItemTypeWord(uint32_t id, DriverContext *ctx)
{
    ItemNode *n = RuleFindNodeForItem(id, ctx);
    return n ? n->type : 0;
}

uint16_t RuleGetItemType(uint32_t id, DriverContext *ctx)
{
    // Callers that compare with the MDL_TYPE constants need the word without its flag bits;
    // RuleGetItemTypeWord keeps them. An item without a node gives 0 in both.
    return (uint16_t)(RuleGetItemTypeWord(id, ctx) & ~MDL_TYPE_FLAGS);
}

int32_t RuleGetDefaultValue(uint32_t id, DriverContext *ctx)
{
    return MdlNodeDefault(RuleFindNodeForItem(id, ctx));
}

void *RuleGetOptionList(uint32_t id, DriverContext *ctx, uint16_t *defaultIndex)
{
    ItemNode *n = RuleFindNodeForItem(id, ctx);
    if (!n)
        return NULL;
    // The index is written only when bit 0 of the type is set. Otherwise the caller's variable
    // keeps its content, so it needs a value before the call.
    if (defaultIndex && (n->type & 0x01))
        *defaultIndex = n->defaultIndex;
    return n->values;
}

int32_t RuleCountList(const void *head)
{
    int32_t count = 0;
    for (const OptionRecord *o = (const OptionRecord *)head; o; o = o->next)
        count++;
    return count;
}

int32_t RuleGetOptionCount(uint32_t id, DriverContext *ctx)
{
    ItemNode *n = RuleFindNodeForItem(id, ctx);
    // -1 tells an item without a node from one that has a node but no options, which gives 0.
    if (!n)
        return -1;
    uint16_t t = n->type & ~MDL_TYPE_FLAGS;
    if (t == MDL_TYPE_BOOLEAN || t == MDL_TYPE_NUMERIC || t == MDL_TYPE_STRING)
        return 0;
    if (!(t & 0x03))
        return 0; // no option chain behind other kinds
    return RuleCountList(n->values);
}

ItemNode *RuleWalkNodesByKeyword(uint32_t keywordId, DriverContext *ctx)
{
    const ModelHeader *h = RuleImage(ctx);
    // Several nodes may carry one keyword; the first in chain order is returned.
    for (ItemNode *n = h ? h->chain : NULL; n; n = n->next)
        if (n->keywordId == keywordId)
            return n;
    return NULL;
}

ItemNode *RuleFindNodeByKeyword(uint32_t keywordId, DriverContext *ctx)
{
    return RuleWalkNodesByKeyword(keywordId, ctx);
}

ItemNode *RuleGetKeywordNode(DriverContext *ctx, uint32_t keywordId)
{
    return RuleWalkNodesByKeyword(keywordId, ctx);
}

ItemNode *RuleGetNodeOfEntry(DriverContext *ctx, uint32_t n)
{
    // n is a position in the context's item table, not an item ID; the record at that position
    // supplies the ID.
    if (!ctx || !ctx->items || n >= ctx->items->count)
        return NULL;
    return RuleFindNodeForItem((uint32_t)ctx->items->records[n].id, ctx);
}

RuleSet *RuleFindExclusive(uint32_t keywordId, DriverContext *ctx)
{
    const ModelHeader *h = RuleImage(ctx);
    // These rule sets form a list of their own, starting in the model header, and are not reached
    // through the item nodes.
    for (RuleSet *r = h ? (RuleSet *)(uintptr_t)h->firstRuleSet : NULL; r;
         r = (RuleSet *)(uintptr_t)r->next)
        if (r->keywordId == keywordId)
            return r;
    return NULL;
}

int RuleRunExclusiveActions(uint32_t keywordId, intptr_t, DriverContext *ctx)
{
    RuleSet *r = RuleFindExclusive(keywordId, ctx);
    return r ? RuleRunActionList(ctx, r->actions) : 0;
}

OptionRecord *RuleGetNodeOptions(const ItemNode *node, const OptionRecord *option)
{
    if (!node || !option)
        return NULL;
    uint8_t kind = node->type & 0xFF;
    // Gives the option after the one passed in, so a caller steps through the list with it. Only
    // kinds 1 and 2 have option records to step through.
    return (kind == 1 || kind == 2) ? option->next : NULL;
}

int32_t RuleGetNodeValue(const ItemNode *node, const void *option, void **rules)
{
    int32_t value = 0;
    if (node && option) {
        // The kind decides how option is read: as an option record for the list kinds, as a 16-bit
        // word for strings. Other kinds leave the value at 0.
        uint8_t kind = node->type & 0xFF;
        if (kind == 1 || kind == 2)
            value = (uint16_t)((const OptionRecord *)option)->optionId;
        else if (kind == MDL_TYPE_STRING)
            value = *(const uint16_t *)option;
    }
    if (rules) {
        *rules = NULL;
        // The caller gets the head of the whole per-option list, not the entry for this value, and
        // only when the value is nonzero.
        if (value && node && node->rules && node->rules->itemRules)
            *rules = (void *)(uintptr_t)node->rules->itemRules;
    }
    return value;
}
