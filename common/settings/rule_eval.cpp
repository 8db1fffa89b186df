// The rule evaluator: postfix expressions of the compiled model on the context's operand stack,
// the disabled, hidden and lock rules, alerts and action lists.
#include "rule.h"
#include "cond.h"
#include "dlg_builtin.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "sys.h"
#include "sys_upper.h"
#include "ctx_types.h"
#include <string.h>
#include <wchar.h>

// No expression of a model is this long; the bound only keeps a damaged image from running on.
#define RULE_CELL_LIMIT 65536

// ---- item references -----------------------------------------------------------------------------

uint32_t RuleGetCoreHookValue(DriverContext *ctx, uint16_t id)
{
    if (id != ITEM_wdmJudgeHookCore00)
        return 0;
    // Five settings must agree for a 1: bit 0x100 of ndmFrontFunc is set, ndmAPIUseFlag is 0, bit
    // 0 of ndmZettora is clear, and the low bytes of ndmPreviewPrint and ndmGAInstalled are
    // nonzero.
    return (ItmGetRaw(ctx, ITEM_ndmFrontFunc) & 0x100) && ItmGetRaw(ctx, ITEM_ndmAPIUseFlag) == 0 &&
           !(ItmGetRaw(ctx, ITEM_ndmZettora) & 1) && (ItmGetRaw(ctx, ITEM_ndmPreviewPrint) & 0xFF) &&
           (ItmGetRaw(ctx, ITEM_ndmGAInstalled) & 0xFF);
}

// Number of characters of a text item; 0 when the buffer cannot be had.
static int64_t RuleTextLength(DriverContext *ctx, const ItemRecord *rec)
{
    uint32_t size = ITM_SIZE(rec->storage);
    // Two bytes per unit of the stored size plus one wide character, all zeroed, so wcslen still
    // finds a terminator behind a text that fills its whole size.
    wchar_t *text = (wchar_t *)MemAllocZero(2 * (size_t)size + sizeof(wchar_t));
    if (!text)
        return 0;
    int64_t n = ItmGetText(ctx, rec, text) ? (int64_t)wcslen(text) : 0;
    MemFree(text);
    return n;
}

int64_t RuleGetReferenceValue(DriverContext *ctx, uint16_t id, int *found)
{
    ItemRecord *rec = id ? ItmFindRecord(ctx, id) : nullptr;
    if (found)
        *found = rec != nullptr;
    if (!rec)
        return 0;
    // The ranges are tested on the ID of the record found, before its storage type is looked at:
    // an item in one of them gets its computed or hook value even if its record holds something
    // else.
    uint16_t rid = (uint16_t)rec->id;
    if (rid >= 723 && rid <= 914)
        return CondGetComputedItem(ctx, rid);
    if (rid >= 1260 && rid <= 1419)
        return SYS_UPCALL(ucfGetJudgeHookValue, 0u, ctx, rid);
    if (rid >= 1420 && rid <= 1451)
        return RuleGetCoreHookValue(ctx, rid);
    uint32_t type = ITM_TYPE(rec->storage);
    if (ITM_IS_TEXT8_TYPE(type) || ITM_IS_WTEXT_TYPE(type))
        return RuleTextLength(ctx, rec);
    // Raw text and blocks have no number to compare: their place's address is not a value.
    if (type == ITM_T_RAWTEXT || type == ITM_T_RAWTEXTB || (type >= ITM_T_BLOCK13 && type <= ITM_T_BLOCK15))
        return 0;
    // The value is cut to 32 bits first, and the type then decides how it is widened: 0xFFFFFFFB
    // becomes -5 for a signed type and 4294967291 for the others.
    uint32_t value = (uint32_t)ItmGetRecordValue(ctx, rec);
    // Margins and shifts hold negative numbers: signed types compare as signed numbers.
    if (type == ITM_T_S8 || type == ITM_T_S16 || type == ITM_T_S32)
        return (int32_t)value;
    return value;
}

// ---- evaluation --------------------------------------------------------------------------------

// Performs one operator on the values above base; 0 when the operator lacks its operands
// or its result has no room (the evaluation then fails).
static int RuleOperate(DriverContext *ctx, uint16_t op, uint16_t base)
{
    WorkArea *w = ctx->work;
    if (op == 5) {
        // Values below base belong to an evaluation that was already under way, so an operator may
        // only take what was pushed above it.
        if (w->ruleStackIndex < base + 1)
            return 0;
        int64_t v = RulePopValue(ctx);
        return RulePushValue(ctx, (uint32_t)v == 0);
    }
    if (op < 1 || op > 9)
        return 1; // unknown operators are skipped
    if (w->ruleStackIndex < base + 2)
        return 0;
    // The right operand was pushed last and comes off first: the cells A, 5, operator 6 ask
    // whether A > 5, not 5 > A.
    int64_t right = RulePopValue(ctx);
    int64_t left = RulePopValue(ctx);
    int64_t r = 0;
    switch (op) {
    // Equality and the logical operators look at the low 32 bits only. A signed -1 therefore
    // equals an unsigned 0xFFFFFFFF here, while operator 7 on the 64-bit values finds -1 smaller.
    case 1: r = (uint32_t)left == (uint32_t)right; break;
    case 2: r = (uint32_t)left != (uint32_t)right; break;
    case 3: r = (uint32_t)left != 0 && (uint32_t)right != 0; break;
    case 4: r = (uint32_t)left != 0 || (uint32_t)right != 0; break;
    // Values are kept widened: unsigned items zero-extended, signed items sign-extended, so
    // one comparison orders both kinds correctly.
    case 6: r = left > right; break;
    case 7: r = left < right; break;
    case 8: r = left >= right; break;
    case 9: r = left <= right; break;
    }
    return RulePushValue(ctx, r);
}

// Walks the cells in order: items and constants are pushed, operators replace their operands by a
// result, and the end operator takes the top value as the answer. With an item holding 3, the
// cells item, constant 2, operator 6, end push 3 and 2, reduce them to 1 and return 1. Cells of an
// unknown kind are passed over. Each early break leaves the result at 0, so a rule that cannot be
// worked out reads as false.
uint32_t RuleEvaluate(const RuleCell *expression, DriverContext *ctx)
{
    if (!expression || !ctx || !ctx->work || !ctx->work->ruleStack)
        return 0;
    WorkArea *w = ctx->work;
    // The stack may already hold values of an outer evaluation, so this one counts its operands
    // from the current depth instead of from 0.
    uint16_t base = w->ruleStackIndex;
    uint16_t lastId = 0;
    int64_t lastValue = 0;
    uint32_t result = 0;
    for (uint32_t i = 0; i < RULE_CELL_LIMIT; i++) {
        const RuleCell *c = &expression[i];
        int ok = 1;
        if (c->kind == RULE_CELL_ITEM) {
            // Neighbouring references to one item reuse the value read last, which saves a record
            // lookup or hook call. ID 0 is excluded because lastId starts at 0 and would otherwise
            // match before anything was read.
            if (c->value == 0 || c->value != lastId) {
                int found = 0;
                int64_t v = RuleGetReferenceValue(ctx, c->value, &found);
                if (!found)
                    break;
                lastId = c->value;
                lastValue = v;
            }
            ok = RulePushValue(ctx, lastValue);
        } else if (c->kind == RULE_CELL_CONST) {
            ok = RulePushValue(ctx, c->value);
        } else if (c->kind == RULE_CELL_OP) {
            if (c->value == RULE_OP_END) {
                // An expression that left nothing of its own on the stack yields 0 instead of
                // taking a value from below base.
                if (w->ruleStackIndex > base)
                    result = (uint32_t)RulePopValue(ctx);
                break;
            }
            ok = RuleOperate(ctx, c->value, base);
        }
        if (!ok)
            break;
    }
    // Whatever the end, the depth is what it was.
    w->ruleStackIndex = base;
    return result;
}

// ---- disabled, hidden and lock rules -----------------------------------------------------------

static const RuleCell *RuleCells(uint64_t field)
{
    // The model keeps addresses as 64-bit integers. A zero field turns into a null expression,
    // which RuleEvaluate answers with 0, so an absent rule counts as false.
    return (const RuleCell *)(uintptr_t)field;
}

const ItemRuleEntry *RuleFindChainedRecord(const RuleSet *rules, uint16_t option)
{
    if (!rules)
        return nullptr;
    // The first entry with the option's ID wins; later duplicates are not reached.
    const ItemRuleEntry *e = (const ItemRuleEntry *)(uintptr_t)rules->itemRules;
    for (int n = 0; e && n < RULE_CHAIN_LIMIT; n++, e = (const ItemRuleEntry *)(uintptr_t)e->next)
        if (e->optionId == option)
            return e;
    return nullptr;
}

const CustomMediaGateRow *RuleFindCustomMediaGate(uint16_t optionId)
{
    // A row whose slot is 0 ends the table, so a usable row has a slot of at least 1.
    for (const CustomMediaGateRow *row = ItmGetCustomMediaGateTable(); row && row->slot; row++)
        if (row->optionId == optionId)
            return row;
    return nullptr;
}

// Option ID of the name-table entry of an item's option by its raw value.
static uint16_t RuleFindOptionByValue(uint16_t itemId, uint16_t keywordId, int32_t value)
{
    const OptionNameEntry *tables[2];
    uint32_t counts[2];
    tables[0] = ItmGetValueNames(&counts[0]);
    tables[1] = ItmGetResourceNames(&counts[1]);
    // The value names are searched completely before the resource names, so an entry in the first
    // table hides an equal one in the second. Item, keyword and value must all match; 0 means that
    // no name was found.
    for (int t = 0; t < 2; t++)
        for (uint32_t i = 0; tables[t] && i < counts[t]; i++)
            if (tables[t][i].itemId == itemId && tables[t][i].keywordId == keywordId &&
                tables[t][i].value == value)
                return tables[t][i].optionId;
    return 0;
}

// Finds the disabled rule of the option that valueItem currently holds: the rule set's keyword
// leads to a control, its node and the raw value lead to an option ID, and that ID leads to the
// entry in the node's rules. Null if a step fails or the entry has no disabled rule.
const RuleCell *RuleGetCustomMediaRule(DriverContext *ctx, const RuleSet *rules, uint16_t valueItem)
{
    if (!rules)
        return nullptr;
    ControlDescriptor *control = ItmFindControlByKeyword(ctx, nullptr, (int16_t)rules->keywordId);
    const ItemNode *node = control ? control->node : nullptr;
    if (!node)
        return nullptr;
    int32_t raw = (int32_t)ItmGetRaw(ctx, valueItem);
    uint16_t optionId = RuleFindOptionByValue(node->itemId, node->keywordId, raw);
    // Kinds above 2 are turned away before values is read as a chain of option records.
    if (!optionId || (node->type & 0xFF) > 2)
        return nullptr;
    int n = 0;
    const OptionRecord *o = (const OptionRecord *)node->values;
    // The name table alone is not enough: the option must also be present in this node's own list.
    for (; o && n < RULE_CHAIN_LIMIT; o = o->next, n++)
        if ((uint16_t)o->optionId == optionId)
            break;
    // A match leaves the loop with n below the limit, so n at the limit means the walk was cut off
    // without one.
    if (!o || n >= RULE_CHAIN_LIMIT)
        return nullptr;
    const ItemRuleEntry *e = RuleFindChainedRecord(node->rules, optionId);
    return e ? RuleCells(e->disabled) : nullptr;
}

// The custom-media gate: only with optional feature 5, static feature 12 and model flag 1.
static int RuleCustomMediaGateActive(DriverContext *ctx)
{
    return SysIsModuleFeatureEnabled(ctx, 5, 0) && SysFeatureEnabled(12) && SysTestModelFlags(ctx, 1);
}

int RuleEvalDisabled(DriverContext *ctx, const ItemNode *node, uint16_t option)
{
    const RuleSet *rs = node ? node->rules : nullptr;
    if (!rs)
        return 0;
    if (option == 0)
        return RuleEvaluate(RuleCells(rs->disabled), ctx) != 0;
    const ItemRuleEntry *e = RuleFindChainedRecord(rs, option);
    int own = e ? RuleEvaluate(RuleCells(e->disabled), ctx) != 0 : 0;
    // The option's own rule has the last word when it is true. The gate below can only disable an
    // option that its own rule leaves enabled.
    if (own || !RuleCustomMediaGateActive(ctx))
        return own;
    const CustomMediaGateRow *row = RuleFindCustomMediaGate(option);
    if (e) {
        int feature2 = SysIsModuleFeatureEnabled(ctx, 2, 0);
        // Without a gate row the option's own result stands in either case. With feature 2 on, a
        // nonzero ndmLock000InfoBitMedia also keeps the gate out, but only for an option that has
        // a rule entry.
        if ((feature2 && (!row || ItmGetRaw(ctx, ITEM_ndmLock000InfoBitMedia))) || (!feature2 && !row))
            return own;
    } else if (!row) {
        return 0;
    }
    // The option stands for a numbered slot: with 3 custom media defined, slot 4 is disabled here,
    // while slot 3 goes on to the rule of its media.
    if ((uint16_t)ItmGetRaw(ctx, ITEM_wdmCustomMediaDataNum) < row->slot)
        return 1;
    const RuleCell *media = RuleGetCustomMediaRule(ctx, rs, row->valueItem);
    if (!media)
        return own;
    // The slot is filled, so the option is disabled whenever the media option chosen through its
    // valueItem is.
    return RuleEvaluate(media, ctx) != 0;
}

int RuleEvalHidden(DriverContext *ctx, const ItemNode *node, uint16_t option)
{
    const RuleSet *rs = node ? node->rules : nullptr;
    if (!rs)
        return 0;
    if (option == 0)
        return RuleEvaluate(RuleCells(rs->hidden), ctx) != 0;
    const ItemRuleEntry *e = RuleFindChainedRecord(rs, option);
    // An option without an entry is not hidden, and no custom-media gate applies here, unlike in
    // RuleEvalDisabled.
    return e ? RuleEvaluate(RuleCells(e->hidden), ctx) != 0 : 0;
}

int RuleEvalLock(DriverContext *ctx, const ItemNode *node, uint16_t option)
{
    const RuleSet *rs = node ? node->rules : nullptr;
    if (!rs)
        return 0;
    if (option == 0)
        return RuleEvaluate(RuleCells(rs->lock), ctx) != 0;
    const ItemRuleEntry *e = RuleFindChainedRecord(rs, option);
    return e ? RuleEvaluate(RuleCells(e->lock), ctx) != 0 : 0;
}

int RuleIsDisabled(const ItemNode *node, uint16_t option, DriverContext *ctx)
{
    return RuleEvalDisabled(ctx, node, option);
}

int RuleIsHidden(const ItemNode *node, uint16_t option, DriverContext *ctx)
{
    return RuleEvalHidden(ctx, node, option);
}

int RuleIsLocked(const ItemNode *node, uint16_t option, DriverContext *ctx)
{
    return RuleEvalLock(ctx, node, option);
}

// ---- alerts ------------------------------------------------------------------------------------

const AlertEntry *RuleFindTrueCondition(const AlertEntry *list, DriverContext *ctx)
{
    // List order is priority, as the first true alert wins. An entry without a condition never
    // fires, because a null expression evaluates to 0; in action lists it is the other way round.
    for (int n = 0; list && n < RULE_CHAIN_LIMIT; n++, list = (const AlertEntry *)(uintptr_t)list->next)
        if (RuleEvaluate(RuleCells(list->condition), ctx))
            return list;
    return nullptr;
}

uint32_t RuleFirstResult(const AlertEntry *list, DriverContext *ctx)
{
    const AlertEntry *e = RuleFindTrueCondition(list, ctx);
    return e ? e->message : 0;
}

uint32_t RuleGetResultValue(const ItemNode *node, DriverContext *ctx)
{
    if (!node || !node->rules)
        return 0;
    return RuleFirstResult((const AlertEntry *)(uintptr_t)node->rules->alerts, ctx);
}

// ---- actions -----------------------------------------------------------------------------------

int RuleRunActionList(DriverContext *ctx, uint64_t actions)
{
    const TransactEntry *t = (const TransactEntry *)(uintptr_t)actions;
    uint64_t previous = 0;
    int previousFalse = 0;
    for (int n = 0; t && n < RULE_CHAIN_LIMIT; n++, t = (const TransactEntry *)(uintptr_t)t->next) {
        int holds;
        if (!t->condition)
            holds = 1;
        else if (n > 0 && t->condition == previous && previousFalse)
            holds = 0; // the same condition as the entry before, already false
        else
            holds = RuleEvaluate(RuleCells(t->condition), ctx) != 0;
        previous = t->condition;
        previousFalse = !holds;
        if (!holds)
            continue;
        const ActionEntry *a = (const ActionEntry *)(uintptr_t)t->action;
        for (int k = 0; a && k < RULE_CHAIN_LIMIT; k++, a = (const ActionEntry *)(uintptr_t)a->next) {
            // Actions carried out before this one stay in effect; the rest of this entry and the
            // entries after it are not run.
            if (a->targetKind == 1)
                return a->targetId; // a page to open ends the run
            // Without a user interface the built-in function is only stored: its recomputations
            // belong to the sheets, and the engine re-resolves the settings itself.
            if (NOVX_WITH_UI && a->targetId == ITEM_wdmBuiltInFunc)
                DlgRunBuiltInFunc(ctx, (uint16_t)a->value);
            else
                ItmSetFromResource(ctx, a->targetId, (uint32_t)a->value);
        }
    }
    return 0;
}

int RuleRunActions(const ItemNode *node, DriverContext *ctx)
{
    if (!node || !node->rules)
        return 0;
    return RuleRunActionList(ctx, node->rules->actions);
}

int RuleApplyActionsAndFocus(const AlertEntry *alert, uint16_t key, DriverContext *ctx)
{
    if (!alert)
        return 0;
    const AlertActionEntry *e = (const AlertActionEntry *)(uintptr_t)alert->alertAction;
    for (int n = 0; e && n < RULE_CHAIN_LIMIT; n++, e = (const AlertActionEntry *)(uintptr_t)e->next)
        if (e->keywordId == key)
            break;
    // The key is compared again because the walk can also stop at the chain limit, with e on an
    // entry that was never checked.
    if (!e || e->keywordId != key)
        return 0;
    // The answer's actions come first and the focus follows even when a page action ended the run;
    // the page ID is still handed back to the caller.
    int result = RuleRunActionList(ctx, e->transact);
    PageDescriptor *page = ItmFindPage(ctx, e->pageId);
    // A page without a window has no control to focus, and then only the actions take effect.
    if (page && page->window) {
        HWND control = GetDlgItem(page->window, e->controlId);
        if (control)
            SetFocus(control);
    }
    return result;
}

int RuleRunActionsAndFocus(const ItemNode *, const AlertEntry *alert, uint16_t key, DriverContext *ctx)
{
    return RuleApplyActionsAndFocus(alert, key, ctx);
}
