// A context built by hand for the rule tests: the item table cloned from the dictionary, a
// work area with the evaluator's stack, three settings blocks and, when asked, a compiled model
// from a file of tests/rules/data.
#pragma once
#include "hand_context.h"
#include "mdl_image.h"
#include <stdint.h>

struct RulesContext {
    HandContext hand;
    DriverContext *ctx = hand.ctx;
    explicit RulesContext(const wchar_t *modelFile = nullptr);
    ~RulesContext();
    RulesContext(const RulesContext &) = delete;
    RulesContext &operator=(const RulesContext &) = delete;
    // Option ID of an option name of the name tables (0 when unknown).
    static uint16_t Option(const char *name);
    // Model keyword of an item or resource name ("NPD_..." or "ID...").
    static uint16_t Keyword(const char *name);
    ItemNode *Node(uint16_t id) const;
    uint16_t Depth() const { return ctx->work->ruleStackIndex; }
};
