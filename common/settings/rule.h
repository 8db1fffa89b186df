// Rules of the compiled model: node lookup (the read side of the compiled model), and the
// evaluator: postfix rule expressions against the context's settings, the disabled, hidden and
// lock rules of items and options, alerts and the action lists that change dependent items.
#pragma once
#include <stdint.h>
#include "mdl_image.h"
#include "itm_tables.h"

struct DriverContext;

// ---- node lookup: the read side of the compiled model -------------------------------------------

ItemNode *RuleLookupItemNode(uint32_t id, DriverContext *ctx);
ItemNode *RuleFindNodeForItem(uint32_t id, DriverContext *ctx);
// flags: bit 0 asks for a node whose disabled rule is false, bit 1 for one whose hidden rule is.
ItemNode *RuleFindUnblockedNode(uint32_t id, DriverContext *ctx, uint32_t flags);
uint16_t RuleGetItemType(uint32_t id, DriverContext *ctx);
uint16_t RuleGetItemTypeWord(uint32_t id, DriverContext *ctx);
int32_t RuleGetDefaultValue(uint32_t id, DriverContext *ctx);
void *RuleGetOptionList(uint32_t id, DriverContext *ctx, uint16_t *defaultIndex);
int32_t RuleGetOptionCount(uint32_t id, DriverContext *ctx);
int32_t RuleCountList(const void *head);
ItemNode *RuleWalkNodesByKeyword(uint32_t keywordId, DriverContext *ctx);
ItemNode *RuleFindNodeByKeyword(uint32_t keywordId, DriverContext *ctx);
ItemNode *RuleGetKeywordNode(DriverContext *ctx, uint32_t keywordId);
ItemNode *RuleGetNodeOfEntry(DriverContext *ctx, uint32_t n);
RuleSet *RuleFindExclusive(uint32_t keywordId, DriverContext *ctx);
int RuleRunExclusiveActions(uint32_t keywordId, intptr_t unused, DriverContext *ctx);
OptionRecord *RuleGetNodeOptions(const ItemNode *node, const OptionRecord *option);
int32_t RuleGetNodeValue(const ItemNode *node, const void *option, void **rules);

// ---- the evaluator ---------------------------------------------------------------------------------

// The operand stack lives in the work area: 256 entries and a depth.
#define RULE_STACK_ENTRIES 256

// 1 when the stack is allocated (depth 0), 0 without memory.
int RuleAllocStack(DriverContext *ctx);
void RuleFreeStack(DriverContext *ctx);
// 1 when pushed, 0 when the stack is full (or missing).
int RulePushValue(DriverContext *ctx, int64_t value);
// The top value, 0 when the stack is empty.
int64_t RulePopValue(DriverContext *ctx);

// The 32-bit result of an expression; 0 for a null expression, for a reference to an item
// without a record and for an expression that would overrun or underrun the stack. The stack
// depth after the call equals the depth before it.
uint32_t RuleEvaluate(const RuleCell *expression, DriverContext *ctx);
// The value an item reference of an expression reads (computed, hook, text length or the
// logical value; signed value types sign-extended). 0 and *found = 0 without a record.
int64_t RuleGetReferenceValue(DriverContext *ctx, uint16_t id, int *found);

// Option 0 asks about the item itself, any other value about that option.
int RuleEvalDisabled(DriverContext *ctx, const ItemNode *node, uint16_t option);
int RuleEvalHidden(DriverContext *ctx, const ItemNode *node, uint16_t option);
int RuleEvalLock(DriverContext *ctx, const ItemNode *node, uint16_t option);
int RuleIsDisabled(const ItemNode *node, uint16_t option, DriverContext *ctx);
int RuleIsHidden(const ItemNode *node, uint16_t option, DriverContext *ctx);
int RuleIsLocked(const ItemNode *node, uint16_t option, DriverContext *ctx);

// Alerts: the message key of the first true alert of the node, the first true alert entry.
uint32_t RuleGetResultValue(const ItemNode *node, DriverContext *ctx);
uint32_t RuleFirstResult(const AlertEntry *list, DriverContext *ctx);
const AlertEntry *RuleFindTrueCondition(const AlertEntry *list, DriverContext *ctx);

// Action lists: 0, or the page ID of the page action that ended the run.
int RuleRunActions(const ItemNode *node, DriverContext *ctx);
int RuleRunActionList(DriverContext *ctx, uint64_t actions);
// The action list of an item's node; 0 when the item has no record or no node.
int RuleRunItemActionsById(DriverContext *ctx, uint16_t id);
// Runs the actions of the alert's answer with that button key and gives the answer's control
// the keyboard focus; 0 when no answer has the key.
int RuleRunActionsAndFocus(const ItemNode *node, const AlertEntry *alert, uint16_t key,
                           DriverContext *ctx);
int RuleApplyActionsAndFocus(const AlertEntry *alert, uint16_t key, DriverContext *ctx);

// Items 1420-1451: answered by the driver core (only 1420 has a value).
uint32_t RuleGetCoreHookValue(DriverContext *ctx, uint16_t id);

const ItemRuleEntry *RuleFindChainedRecord(const RuleSet *rules, uint16_t option);
const CustomMediaGateRow *RuleFindCustomMediaGate(uint16_t optionId);
const RuleCell *RuleGetCustomMediaRule(DriverContext *ctx, const RuleSet *rules, uint16_t valueItem);

// Chains of the compiled model are walked at most this far (a corrupt model cannot loop).
#define RULE_CHAIN_LIMIT 4096

// ---- control states ---------------------------------------------------------------------------

struct ControlDescriptor;
struct PageDescriptor;

// 1 when the node of the model keyword is disabled as a whole.
int RuleIsKeywordDisabled(DriverContext *ctx, uint16_t keywordId);
// The disabled state of a control: its node's rule, for list kinds also the rule of the
// option whose value is the control ID; control 2478 is always disabled when it has a node.
int RuleGetControlDisabled(DriverContext *ctx, const ItemNode *node, uint16_t controlId);
// The greyed state: a feature module may answer (event 3); else the hidden rules likewise.
int RuleGetControlVisibility(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
// 1 when the stored state differs from the rules' or an item the rules read was just stored.
int RuleEnableChanged(DriverContext *ctx, const ControlDescriptor *control);
int RuleVisibilityChanged(DriverContext *ctx, PageDescriptor *page, ControlDescriptor *control);
int RuleExprTouchesChangedItem(DriverContext *ctx, const RuleCell *expression);
// 1 when an administrator lock holds the control (setting locks on and a lock kind given).
int RuleIsControlLocked(DriverContext *ctx, const ControlDescriptor *control);

// ---- lookups of the build without a user interface -------------------------------------------

// The rule set of the item's compiled node (slots, else a walk of the chain); null for item 0,
// no model or no node.
RuleSet *RuleFindItemNodeById(uint32_t item, DriverContext *ctx);
// -1 without a rule set; option 0 the item's own disabled rule; another option its rule in the
// per-option list, 1 when the list has no entry for it. No custom-media gates.
int RuleIsOptionDisabledById(uint32_t item, uint16_t option, DriverContext *ctx);
// The exclusion record's disabled or hidden rule of the option; -1 without a record.
int RuleIsGroupOptionDisabled(uint32_t item, uint16_t option, DriverContext *ctx);
int RuleIsGroupOptionHidden(uint32_t item, uint16_t option, DriverContext *ctx);
