// States of the controls that edit items: disabled, greyed and locked, and whether they changed.
#include "rule.h"
#include "ctx_types.h"
#include "dlg_types.h"
#include "hook.h"
#include "itm_access.h"
#include "sys.h"

#define RULE_CONTROL_ALWAYS_DISABLED 2478
#define HOOK_EVENT_CONTROL_STATE 3

static int RuleIsListKind(const ItemNode *node)
{
    // Only the low byte is the kind; higher bits of the type word must not disturb the comparison.
    // The node must not be null.
    uint8_t kind = node->type & 0xFF;
    return kind == 1 || kind == 2;
}

int RuleIsKeywordDisabled(DriverContext *ctx, uint16_t keywordId)
{
    if (keywordId == 0)
        return 0;
    const ItemNode *node = RuleGetKeywordNode(ctx, keywordId);
    return node ? RuleIsDisabled(node, 0, ctx) : 0;
}

int RuleGetControlDisabled(DriverContext *ctx, const ItemNode *node, uint16_t controlId)
{
    if (!node)
        return 0;
    if (controlId == RULE_CONTROL_ALWAYS_DISABLED)
        return 1;
    // The item's own rule comes first, and a true result settles it. Otherwise, for list kinds,
    // the control ID doubles as the option ID: control 1205 would ask for the rule of option 1205.
    int disabled = RuleIsDisabled(node, 0, ctx);
    if (!disabled && RuleIsListKind(node))
        disabled = RuleIsDisabled(node, controlId, ctx);
    return disabled;
}

int RuleGetControlVisibility(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!control)
        return 0;
    // The hook receives this struct by address, so the order of its members is part of what a
    // module relies on. The answer starts at 0, meaning that nobody replied.
    struct { ControlDescriptor *control; PageDescriptor *page; int64_t answer; } ask = {control, page, 0};
    HookBroadcastEvent(ctx, HOOK_EVENT_CONTROL_STATE, &ask);
    const ItemNode *node = control->node;
    if (ask.answer || !node)
        return (control->state >> 2) & 3;
    int hidden = RuleIsHidden(node, 0, ctx);
    if (!hidden && RuleIsListKind(node))
        hidden = RuleIsHidden(node, control->controlId, ctx);
    return hidden;
}

int RuleExprTouchesChangedItem(DriverContext *ctx, const RuleCell *expression)
{
    if (!expression)
        return 0;
    for (int i = 0; i < 65536; i++) {
        // The end operator must be checked before anything else, as the cells behind it no longer
        // belong to the expression.
        const RuleCell *c = &expression[i];
        if (c->kind == RULE_CELL_OP && c->value == RULE_OP_END)
            break;
        if (c->kind != RULE_CELL_ITEM)
            continue;
        // Only the record's mark is looked at and nothing is evaluated, so a touched item counts
        // even if the rule's result stays the same.
        ItemRecord *rec = ItmFindRecord(ctx, c->value);
        if (rec && ITM_MARK_A(rec->marks) == 1)
            return 1;
    }
    return 0;
}

// 1 when an expression of the node (the item's own, chosen by pick, or any option's) reads an
// item that was just stored.
static int RuleNodeTouchesChange(DriverContext *ctx, const RuleSet *rs, int hidden)
{
    if (RuleExprTouchesChangedItem(ctx, (const RuleCell *)(uintptr_t)(hidden ? rs->hidden : rs->disabled)))
        return 1;
    // The entries of all options are checked, not just the one for the control at hand, so a
    // change may be reported for a sibling option's rule.
    const ItemRuleEntry *e = (const ItemRuleEntry *)(uintptr_t)rs->itemRules;
    for (int n = 0; e && n < RULE_CHAIN_LIMIT; n++, e = (const ItemRuleEntry *)(uintptr_t)e->next)
        if (RuleExprTouchesChangedItem(ctx, (const RuleCell *)(uintptr_t)(hidden ? e->hidden : e->disabled)))
            return 1;
    return 0;
}

int RuleEnableChanged(DriverContext *ctx, const ControlDescriptor *control)
{
    if (!control)
        return 0;
    const ItemNode *node = control->node;
    // A differing state settles it at once. If it is equal, the rules are still searched for an
    // item just stored.
    if ((control->state & 3) != (uint16_t)RuleGetControlDisabled(ctx, node, control->controlId))
        return 1;
    if (!node || !node->rules)
        return 0;
    return RuleNodeTouchesChange(ctx, node->rules, 0);
}

int RuleVisibilityChanged(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control)
{
    if (!control)
        return 0;
    if (((control->state >> 2) & 3) != (uint16_t)RuleGetControlVisibility(ctx, page, control))
        return 1;
    const ItemNode *node = control->node;
    if (!node || !node->rules)
        return 0;
    return RuleNodeTouchesChange(ctx, node->rules, 1);
}

int RuleIsControlLocked(DriverContext *ctx, const ControlDescriptor *control)
{
    if (!control || !SysIsModuleFeatureEnabled(ctx, 2, 0) || control->lockKind == 0)
        return 0;
    const ItemNode *node = control->node;
    if (node && node->rules) {
        // The most specific lock rule decides: the option's, then the node's, then the lock item.
        // A rule that exists but is false ends the search, so a nonzero lock item does not
        // override it.
        const ItemRuleEntry *e = RuleFindChainedRecord(node->rules, control->controlId);
        if (e && e->lock)
            return RuleIsLocked(node, control->controlId, ctx);
        if (node->rules->lock)
            return RuleIsLocked(node, 0, ctx);
    }
    return control->lockItem != 0 && ItmGetRaw(ctx, control->lockItem) != 0;
}
