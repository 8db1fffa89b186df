// Rules of the compiled model: node lookup (the read side of the compiled model for everything
// but rule evaluation), the evaluator's answers and its stack.
#pragma once
#include <stdint.h>
#include "mdl_image.h"

struct DriverContext;

ItemNode *RuleLookupItemNode(uint32_t id, DriverContext *ctx);
ItemNode *RuleFindNodeForItem(uint32_t id, DriverContext *ctx);
// flags: bit 0 asks for a node whose disabled rule is false, bit 1 for one whose hidden rule is.
ItemNode *RuleFindUnblockedNode(uint32_t id, DriverContext *ctx, uint32_t flags);
uint16_t RuleGetItemType(uint32_t id, DriverContext *ctx);
uint16_t RuleGetItemTypeWord(uint32_t id, DriverContext *ctx);
int32_t RuleGetDefaultValue(uint32_t id, DriverContext *ctx);
// Model default of an item read on an image or on the header under construction.
int32_t RuleGetImageDefault(uint32_t id, const ModelHeader *image);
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

// The rule evaluator's answers for a node (option 0: the item itself).
int RuleEvalDisabled(DriverContext *ctx, const ItemNode *node, uint16_t option);
int RuleEvalHidden(DriverContext *ctx, const ItemNode *node, uint16_t option);
int RuleRunActionList(DriverContext *ctx, uint64_t actions);

// The evaluator's stack.
int RuleAllocStack(DriverContext *ctx);
void RuleFreeStack(DriverContext *ctx);
