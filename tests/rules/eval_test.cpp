// The evaluator on cells written here: operators, item references of every kind, signed and
// unsigned values, and expressions that would run the stack over or under.
#include "rules_fixture.h"
#include "itm_ids.h"
#include "rule.h"
#include "mem.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs RuleEvaluate on hand-written cell lists and checks both the result and the depth of the
// value stack that evaluations share through the context. I, C and Op build the item, constant and
// operator cells; a list is in postfix order, operands first, and closes with END. The first two
// tests cover what items and operators yield. The last swaps in a larger stack with marked entries
// past the end, to show that a failing evaluation returns 0, restores the depth it started from
// and writes nothing beyond its limit.
RuleCell I(uint16_t id) { return {RULE_CELL_ITEM, id}; }
RuleCell C(uint16_t v) { return {RULE_CELL_CONST, v}; }
RuleCell Op(uint16_t op) { return {RULE_CELL_OP, op}; }
// Numbered from 1 without gaps, which makes END 10 and lets the table use 11 as an unknown
// operator.
enum { EQ = 1, NE, AND, OR, NOT, GT, LT, GE, LE, END };

void SetText(DriverContext *ctx, uint16_t id, const wchar_t *text)
{
    ItmSetText(ctx, ItmFindRecord(ctx, id), text);
}

TEST(RuleEvaluator, ExpressionsOverItemValues)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    // The left operand is pushed first: 5, then a margin of -1, then GT asks whether 5 > -1 and
    // gives 1, while an unsigned reading of the margin would give 0. The unknown item has two
    // constants below it on purpose: 1 compared with its 0 gives 0, but if it pushed nothing, EQ
    // would compare 1 with 1 and give 1.
    struct Case {
        const char *what;
        std::vector<RuleCell> cells;
        std::vector<std::pair<uint16_t, int64_t>> raws; // raw values stored first
        uint32_t expected;
    } cases[] = {
        {"colour compares by its logical value", {I(ITEM_dmColor), C(2069), Op(EQ), Op(END)}, {{ITEM_dmColor, 2}}, 1},
        {"monochrome is not colour", {I(ITEM_dmColor), C(2069), Op(EQ), Op(END)}, {{ITEM_dmColor, 1}}, 0},
        {"not equal", {I(ITEM_dmColor), C(2069), Op(NE), Op(END)}, {{ITEM_dmColor, 1}}, 1},
        {"a negative margin is below 5", {C(5), I(ITEM_ndmMarginOdd), Op(GT), Op(END)}, {{ITEM_ndmMarginOdd, (uint32_t)-1}}, 1},
        {"a negative margin is below 0", {I(ITEM_ndmMarginOdd), C(0), Op(LT), Op(END)}, {{ITEM_ndmMarginOdd, (uint32_t)-5}}, 1},
        {"a negative margin is not at least 0", {I(ITEM_ndmMarginOdd), C(0), Op(GE), Op(END)}, {{ITEM_ndmMarginOdd, (uint32_t)-5}}, 0},
        {"an unsigned value stays large", {I(ITEM_ndmScaleH), C(5), Op(GT), Op(END)}, {{ITEM_ndmScaleH, 65535}}, 1},
        {"at least", {I(ITEM_ndmScaleH), C(100), Op(GE), Op(END)}, {{ITEM_ndmScaleH, 100}}, 1},
        {"at most", {I(ITEM_ndmScaleH), C(99), Op(LE), Op(END)}, {{ITEM_ndmScaleH, 100}}, 0},
        {"less", {I(ITEM_ndmScaleH), C(101), Op(LT), Op(END)}, {{ITEM_ndmScaleH, 100}}, 1},
        {"and of a bit and a number", {I(ITEM_ndmFuncSelectDuplex), I(ITEM_ndmScaleH), Op(AND), Op(END)}, {{ITEM_ndmFuncSelectDuplex, 1}, {ITEM_ndmScaleH, 3}}, 1},
        {"and with a zero", {I(ITEM_ndmFuncSelectDuplex), I(ITEM_ndmScaleH), Op(AND), Op(END)}, {{ITEM_ndmFuncSelectDuplex, 0}, {ITEM_ndmScaleH, 3}}, 0},
        {"or", {I(ITEM_ndmFuncSelectDuplex), I(ITEM_ndmScaleH), Op(OR), Op(END)}, {{ITEM_ndmFuncSelectDuplex, 0}, {ITEM_ndmScaleH, 3}}, 1},
        {"not takes one value", {I(ITEM_ndmFuncSelectDuplex), Op(NOT), Op(END)}, {{ITEM_ndmFuncSelectDuplex, 0}}, 1},
        {"the same item twice", {I(ITEM_dmColor), I(ITEM_dmColor), Op(EQ), Op(END)}, {{ITEM_dmColor, 2}}, 1},
        {"a constant alone", {C(7), Op(END)}, {}, 7},
        {"unknown cells and operators are skipped", {C(7), {9, 1}, Op(11), Op(END)}, {}, 7},
        {"an unknown item gives 0", {C(1), C(1), I(1600), Op(EQ), Op(END)}, {}, 0},
        {"item 0 gives 0", {I(0), Op(END)}, {}, 0},
        {"an operator without operands gives 0", {C(1), Op(EQ), Op(END)}, {}, 0},
        {"an end without a value gives 0", {Op(END)}, {}, 0},
        {"separation sheets need more copies than their cycle", {I(ITEM_wdmJudgeHookUcf90), Op(END)}, {{ITEM_dmCopies, 1}, {ITEM_ndmSeparationSheetCycle, 3}}, 1},
        {"enough copies", {I(ITEM_wdmJudgeHookUcf90), Op(END)}, {{ITEM_dmCopies, 3}, {ITEM_ndmSeparationSheetCycle, 3}}, 0},
        {"other judge hooks give 0", {I(1260), C(0), Op(EQ), Op(END)}, {}, 1},
        {"core hook 1420", {I(ITEM_wdmJudgeHookCore00), Op(END)},
         {{ITEM_ndmFrontFunc, 0x100}, {ITEM_ndmAPIUseFlag, 0}, {ITEM_ndmZettora, 0}, {ITEM_ndmPreviewPrint, 1}, {ITEM_ndmGAInstalled, 1}}, 1},
        {"core hook 1420 in pass-through", {I(ITEM_wdmJudgeHookCore00), Op(END)},
         {{ITEM_ndmFrontFunc, 0x100}, {ITEM_ndmAPIUseFlag, 0}, {ITEM_ndmZettora, 1}, {ITEM_ndmPreviewPrint, 1}, {ITEM_ndmGAInstalled, 1}}, 0},
        {"other core hooks give 0", {I(1421), C(0), Op(EQ), Op(END)}, {}, 1},
    };
    for (const Case &k : cases) {
        // Clears what the previous case stored, so a case depends on its own raws alone.
        memset(c->settings, 0, 1236);
        for (const auto &p : k.raws)
            ItmSetRaw(c, p.first, (ItmRaw)p.second);
        // The evaluator gets a copy, so the table cannot be altered by the call.
        std::vector<RuleCell> cells = k.cells;
        EXPECT_EQ(RuleEvaluate(cells.data(), c), k.expected) << k.what;
        // Holds for the failing cases too: EQ after a single constant must not leave that constant
        // behind.
        EXPECT_EQ(r.Depth(), 0) << k.what;
    }
    EXPECT_EQ(RuleEvaluate(nullptr, c), 0u);
}

TEST(RuleEvaluator, TextItemsPushTheirLength)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    // With "abc" stored the item pushes 3, so the comparison is 3 == 3 and gives 1.
    RuleCell three[] = {I(ITEM_wdmAuthenticationUserName), C(3), Op(EQ), Op(END)};
    RuleCell alone[] = {I(ITEM_wdmAuthenticationUserName), Op(END)};
    SetText(c, ITEM_wdmAuthenticationUserName, L"abc");
    EXPECT_EQ(RuleEvaluate(three, c), 1u);
    SetText(c, ITEM_wdmAuthenticationUserName, L"");
    EXPECT_EQ(RuleEvaluate(alone, c), 0u);
}

// An expression from a damaged model may push more values than the stack holds or pop more
// than it pushed: the evaluation fails with 0 and touches nothing outside the stack.
TEST(RuleEvaluator, TheStackIsNeverOverrunOrUnderrun)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    const int64_t sentinel = 0x5A5A5A5A5A5A5A5Aull;
    // The stack proper is the first 256 entries; the 44 after it are there to catch writes past
    // the end.
    int64_t *guarded = (int64_t *)MemAllocZero(300 * sizeof(int64_t));
    for (int i = 0; i < 300; i++)
        guarded[i] = sentinel;
    // The old stack is released before its pointer is replaced. The new one comes from
    // MemAllocZero and belongs to work from here on; this test does not free it.
    MemFree(c->work->ruleStack);
    c->work->ruleStack = guarded;

    // The 257th constant no longer fits. With nothing but ones pushed, a result of 0 can only mean
    // failure.
    std::vector<RuleCell> deep(300, C(1));
    deep.push_back(Op(END));
    EXPECT_EQ(RuleEvaluate(deep.data(), c), 0u);
    EXPECT_EQ(r.Depth(), 0);
    for (int i = 256; i < 300; i++)
        EXPECT_EQ(guarded[i], sentinel) << i;

    // A nested evaluation that starts near the top fails alone and keeps the outer values.
    for (int i = 0; i < 250; i++)
        ASSERT_TRUE(RulePushValue(c, i));
    // From depth 250 six of the ten constants fit and the seventh would need entry 256, so the
    // evaluation fails and the depth goes back to 250, not to 0.
    std::vector<RuleCell> ten(10, C(1));
    ten.push_back(Op(END));
    EXPECT_EQ(RuleEvaluate(ten.data(), c), 0u);
    EXPECT_EQ(r.Depth(), 250);
    EXPECT_EQ(guarded[249], 249);
    // Operators cannot take the outer evaluation's values either.
    RuleCell steal[] = {Op(AND), Op(END)};
    EXPECT_EQ(RuleEvaluate(steal, c), 0u);
    EXPECT_EQ(r.Depth(), 250);
    // Had AND taken the outer 249 and 248, its result would have landed in entry 248, so the old
    // value there shows that it did not.
    EXPECT_EQ(guarded[248], 248);
    for (int i = 256; i < 300; i++)
        EXPECT_EQ(guarded[i], sentinel) << i;
    // The 250 values were pushed by hand and no evaluation removes them; left in place, they would
    // make the loop below fail at its seventh push.
    c->work->ruleStackIndex = 0;

    // Push and pop themselves stop at the ends.
    for (int i = 0; i < RULE_STACK_ENTRIES; i++)
        ASSERT_TRUE(RulePushValue(c, 1));
    EXPECT_FALSE(RulePushValue(c, 1));
    c->work->ruleStackIndex = 0;
    // Entry 0 still holds a 1 from the loop, so a result of 0 shows that popping an empty stack
    // does not read it, and the depth must not go negative.
    EXPECT_EQ(RulePopValue(c), 0);
    EXPECT_EQ(r.Depth(), 0);
    for (int i = 256; i < 300; i++)
        EXPECT_EQ(guarded[i], sentinel) << i;
}

} // namespace
