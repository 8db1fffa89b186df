// Rule statements: expressions, references and the rule records of the image.
#include "model_support.h"
#include "rule.h"
#include "ctx.h"
#include "mem.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Kind and value of each cell, as plain pairs that compare and print without help from RuleCell.
typedef std::vector<std::pair<int, int>> Cells;

// Copies cells up to and including the end operator. There is no other bound, so the array must
// contain one; a null pointer gives an empty list.
Cells CellsOf(const RuleCell *c)
{
    Cells v;
    for (; c; c++) {
        v.push_back({c->kind, c->value});
        if (c->kind == RULE_CELL_OP && c->value == RULE_OP_END)
            break;
    }
    return v;
}

// Takes a link of a relocated model. In a stored image the same field is an offset and must not be
// read this way.
Cells CellsAt(uint64_t address) { return CellsOf((const RuleCell *)(uintptr_t)address); }

const std::pair<int, int> I(int id) { return {1, id}; }
const std::pair<int, int> K(int v) { return {2, v}; }
// The three helpers build an item, a constant and an operator cell. Operator codes used below: 1
// is ==, 2 is !=, 3 is &&, 4 is ||, 8 is >=, 9 is <= and 10 ends the expression.
const std::pair<int, int> Op(int code) { return {3, code}; }

// Statements are referred to by their given name (J1) or by kind and number (Judge1). Lists are
// read in fixed groups: four words for an Item or AlertAction, two for an Action or Transact, six
// for an Alert. The eight words of an Exclusive are keyword, disabled, hidden, item rules, alerts,
// actions, second actions and lock. Two tests expect these statements in this order, so a change
// here moves their results.
const char kRules[] =
    "*OpenUI *X: PickOne\n*X OFF: \"\"\n*X ON: \"\"\n*CloseUI: *X\n"
    "*OpenUI *NPD_ndmScaleH: Numeric\n*NumericValue: 0 \"0 100 25 400\"\n*CloseUI: *NPD_ndmScaleH\n"
    "*Judge 1=J1: (X == 1) && ((Y == 2) || (Z == 3))\n"
    "*Judge 2: X == 1 && Y == 2\n"
    "*Judge 3: ! X\n"
    "*Judge 4: J1 || (Z != OFF)\n"
    "*Judge 5: JLater == 1\n"
    "*Judge 6=JLater: X\n"
    "*Judge 7: Judge1 && X\n"
    "*Judge 8: ((X >= 10)\n  || (Y <= 2))\n"
    "*Judge 9: X = 1\n"
    "*Item 1=IR: { OFF J1 NULL Judge2  ON NULL J1 0 }\n"
    "*Action 1=A1: { X 5 NPD_ndmScaleH Default PageSetup 0 BOGUS OFF }\n"
    "*Transact 1=T1: { J1 A1 Judge2 Action1 }\n"
    "*AlertAction 1=AA1: { X T1 PageSetup NPD_ndmScaleH }\n"
    "*Alert 1=AL1: { J1 NPD_ScaleIllegalMessage MB_ICONSTOP MB_OKCANCEL AlertDialog AA1\n"
    "  Judge2 Nothing BadIcon MB_OK AlertAtOnce NULL }\n"
    "*Alert 2: { J1 x x x x }\n" // a partial group adds no entry
    "*Exclusive: { X J1 NULL IR AL1 T1 NULL Judge2 }\n"
    "*Exclusive: { NPD_ConvertDevmode NULL NULL NULL NULL T1 Transact1 NULL }\n";

} // namespace

TEST(ModelRules, ExpressionCells)
{
    TestNames names;
    std::wstring path = WriteTextFile(ModelTempDir(L"rules") + L"\\r.dat", kRules);
    MdlCompileState *cs = MdlCompile(path.c_str());
    ASSERT_TRUE(cs);
    std::vector<int> numbers;
    for (MdlJudgeRecord *j = cs->judges; j; j = j->next)
        numbers.push_back(j->number);
    // 3 negates alone, 5 names a judge defined later, 7 uses the Judge form inside an expression
    // and 9 uses an operator that does not exist: all refused.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4, 6, 8}));
    // Operands come before their operator: X 1 ==, then Y 2 == and Z 3 == joined by ||, and last
    // the && with the first comparison.
    const Cells j1 = {I(T_X), K(1), Op(1), I(T_Y), K(2), Op(1), I(T_Z), K(3), Op(1), Op(4), Op(3), Op(10)};
    const MdlJudgeRecord *j = cs->judges;
    EXPECT_EQ(CellsOf(j->cells), j1);
    // Twelve cells of four bytes, the end operator included.
    EXPECT_EQ(j->byteLength, 48u);
    j = j->next;
    // Strictly left to right: ((X == 1) && Y) == 2.
    EXPECT_EQ(CellsOf(j->cells), (Cells{I(T_X), K(1), Op(1), I(T_Y), Op(3), K(2), Op(1), Op(10)}));
    j = j->next;
    // A judge named in an expression is copied in place without its end operator, so the result
    // needs no link to J1. OFF becomes a constant with the option's ID.
    Cells j4(j1.begin(), j1.end() - 1);
    j4.insert(j4.end(), {I(T_Z), K(O_OFF), Op(2), Op(4), Op(10)});
    EXPECT_EQ(CellsOf(j->cells), j4);
    j = j->next;
    // A bare item is a complete expression.
    EXPECT_EQ(CellsOf(j->cells), (Cells{I(T_X), Op(10)}));
    j = j->next;
    EXPECT_EQ(CellsOf(j->cells), (Cells{I(T_X), K(10), Op(8), I(T_Y), K(2), Op(9), Op(4), Op(10)}));
    MdlFreeCompileState(cs);
}

TEST(ModelRules, ExpressionCheck)
{
    struct Case {
        Cells cells;
        int valid;
    };
    // A valid expression leaves exactly one value at its end. The refused ones have an operator
    // with a single operand, two values left over, no value at all, or a cell of kind 4.
    const Case cases[] = {
        {{I(1), Op(10)}, 1},
        {{I(1), K(2), Op(1), Op(10)}, 1},
        {{I(1), Op(5), Op(10)}, 0},
        {{I(1), K(2), Op(10)}, 0},
        {{Op(10)}, 0},
        {{I(1), K(2), {4, 0}, Op(10)}, 0},
    };
    for (const Case &c : cases) {
        std::vector<RuleCell> cells;
        for (auto &p : c.cells)
            cells.push_back({(uint16_t)p.first, (uint16_t)p.second});
        EXPECT_EQ(MdlCheckExpression(cells.data()), c.valid);
    }
    // 127 operands are waiting before the first operator comes; 126 operators, each turning two
    // values into one, then leave a single value.
    std::vector<RuleCell> many(127, RuleCell{1, 1});
    for (int i = 0; i < 126; i++)
        many.push_back({3, 3});
    many.push_back({3, 10});
    EXPECT_EQ(MdlCheckExpression(many.data()), 1);
    std::vector<RuleCell> tooMany(128, RuleCell{1, 1});
    tooMany.push_back({3, 10});
    EXPECT_EQ(MdlCheckExpression(tooMany.data()), 0);

    // The kind sits above the low 16 bits and the number in them, so AlertAction3 is 6 * 65536 + 3
    // = 393219. AlertAction must not be mistaken for Alert, which begins the same way. NULL gives
    // 0, and a name without a known kind gets kind 7 with its trailing number.
    EXPECT_EQ(MdlParseReference("Judge12"), 65536 + 12);
    EXPECT_EQ(MdlParseReference("AlertAction3"), 6 * 65536 + 3);
    EXPECT_EQ(MdlParseReference("Alert3"), 5 * 65536 + 3);
    EXPECT_EQ(MdlParseReference("NULL"), 0);
    EXPECT_EQ(MdlParseReference("Name7"), 7 * 65536 + 7);
}

TEST(ModelRules, RuleRecordsInTheImage)
{
    TestNames names;
    CompiledModel *m = CompileText(kRules);
    ASSERT_TRUE(m);
    const ModelHeader *h = &m->header;
    // Links are 64-bit integers that hold addresses after relocation, hence the double casts; 0
    // ends a chain or marks an empty link.
    const RuleSet *rs = (const RuleSet *)(uintptr_t)h->firstRuleSet;
    ASSERT_TRUE(rs);
    const Cells j1 = {I(T_X), K(1), Op(1), I(T_Y), K(2), Op(1), I(T_Z), K(3), Op(1), Op(4), Op(3), Op(10)};
    const Cells j2 = {I(T_X), K(1), Op(1), I(T_Y), Op(3), K(2), Op(1), Op(10)};
    EXPECT_EQ(rs->keywordId, T_X_KW);
    EXPECT_EQ(CellsAt(rs->disabled), j1);
    EXPECT_EQ(rs->hidden, 0u);
    EXPECT_EQ(CellsAt(rs->lock), j2);
    EXPECT_EQ(rs->actions2, 0u);

    // Each group of four words became one entry, chained in the order of the text: option,
    // disabled, hidden, lock.
    const ItemRuleEntry *ir = (const ItemRuleEntry *)(uintptr_t)rs->itemRules;
    ASSERT_TRUE(ir);
    EXPECT_EQ(ir->optionId, O_OFF);
    EXPECT_EQ(CellsAt(ir->disabled), j1);
    EXPECT_EQ(ir->hidden, 0u);
    EXPECT_EQ(CellsAt(ir->lock), j2);
    ir = (const ItemRuleEntry *)(uintptr_t)ir->next;
    ASSERT_TRUE(ir);
    EXPECT_EQ(ir->optionId, O_ON);
    EXPECT_EQ(CellsAt(ir->hidden), j1);
    EXPECT_EQ(ir->lock, 0u);
    EXPECT_EQ(ir->next, 0u);

    const AlertEntry *al = (const AlertEntry *)(uintptr_t)rs->alerts;
    ASSERT_TRUE(al);
    EXPECT_EQ(CellsAt(al->condition), j1);
    EXPECT_EQ(al->message, 12);
    // Icon and buttons carry the Windows values of MB_ICONSTOP and MB_OKCANCEL.
    EXPECT_EQ(al->icon, 0x10);
    EXPECT_EQ(al->buttons, 1);
    EXPECT_EQ(al->timing, 3);
    const AlertActionEntry *aa = (const AlertActionEntry *)(uintptr_t)al->alertAction;
    ASSERT_TRUE(aa);
    // The answer is keyed by a keyword ID, here that of X. Its control comes from the keyword ID
    // of the scale item: 1089 + 10000 = 11089.
    EXPECT_EQ(aa->keywordId, T_X_KW);
    EXPECT_EQ(aa->pageId, 5);
    EXPECT_EQ(aa->controlId, T_SCALE_KW + 10000);
    const TransactEntry *t = (const TransactEntry *)(uintptr_t)aa->transact;
    ASSERT_TRUE(t);
    EXPECT_EQ((uint64_t)(uintptr_t)t, rs->actions); // one Transact statement, shared
    EXPECT_EQ(CellsAt(t->condition), j1);
    const ActionEntry *a = (const ActionEntry *)(uintptr_t)t->action;
    ASSERT_TRUE(a);
    // Target kind 0 goes with an item ID, kind 1 with a page ID, as for PageSetup further on.
    EXPECT_EQ(a->targetId, T_X);
    EXPECT_EQ(a->targetKind, 0);
    EXPECT_EQ(a->value, 5);
    a = (const ActionEntry *)(uintptr_t)a->next;
    EXPECT_EQ(a->targetId, T_SCALE);
    EXPECT_EQ(a->value, 100); // "Default" of a Numeric item
    a = (const ActionEntry *)(uintptr_t)a->next;
    EXPECT_EQ(a->targetId, 5);
    EXPECT_EQ(a->targetKind, 1);
    a = (const ActionEntry *)(uintptr_t)a->next;
    // An unknown target name does not drop the pair: the entry stays with target 0 and its value
    // is still resolved.
    EXPECT_EQ(a->targetId, 0);
    EXPECT_EQ(a->value, O_OFF);
    EXPECT_EQ(a->next, 0u);
    t = (const TransactEntry *)(uintptr_t)t->next;
    ASSERT_TRUE(t);
    EXPECT_EQ(CellsAt(t->condition), j2);
    // A1 and Action1 name the same statement, so both groups link to the same entries.
    EXPECT_EQ(t->action, rs->actions ? ((const TransactEntry *)(uintptr_t)rs->actions)->action : 0);

    al = (const AlertEntry *)(uintptr_t)al->next;
    ASSERT_TRUE(al);
    // Unknown names leave message 0 and icon 0xFFFF. The zeros of buttons and timing are real
    // values, those of MB_OK and AlertAtOnce.
    EXPECT_EQ(al->message, 0);
    EXPECT_EQ(al->icon, 0xFFFF);
    EXPECT_EQ(al->buttons, 0);
    EXPECT_EQ(al->timing, 0);
    EXPECT_EQ(al->alertAction, 0u);

    // The second Exclusive statement's rule set follows the first, 72 bytes on.
    const RuleSet *rs2 = (const RuleSet *)(uintptr_t)rs->next;
    ASSERT_EQ((const uint8_t *)rs2, (const uint8_t *)rs + 72);
    EXPECT_EQ(rs2->keywordId, T_CONVERT_KW);
    EXPECT_EQ(rs2->actions, rs->actions);
    EXPECT_EQ(rs2->actions2, rs->actions);
    EXPECT_EQ(rs2->next, 0u);

    // The node of X points at its rule set; lookups find rule sets by keyword.
    EXPECT_EQ((const RuleSet *)h->slots[MdlSlotIndex(T_X)]->rules, rs);
    // The lookups below need nothing from the context but the model.
    DriverContext ctx = {};
    ctx.compiled = m;
    EXPECT_EQ(RuleFindExclusive(T_CONVERT_KW, &ctx), rs2);
    EXPECT_EQ(RuleFindExclusive(T_Y_KW, &ctx), nullptr);
    void *rules = nullptr;
    const ItemNode *x = RuleFindNodeForItem(T_X, &ctx);
    // Returns the option ID of the given record and passes the item rules of X out through the
    // last argument.
    EXPECT_EQ(RuleGetNodeValue(x, x->values, &rules), O_OFF);
    EXPECT_EQ(rules, (void *)(uintptr_t)rs->itemRules);
    // The rule sets, entries and cells read above lie in the model's block, so no pointer to them
    // may be used after this.
    MemFree(m);
}

TEST(ModelRules, ExclusiveOnlyAndNoRules)
{
    TestNames names;
    // Exclusive statements alone: records written with nothing in their links.
    std::string s = CompileToStored("*Exclusive: { X NULL NULL NULL NULL NULL NULL NULL }\n");
    // The header and a single rule set of 72 bytes, with no cells or items behind it.
    ASSERT_EQ(s.size(), MDL_HEADER_SIZE + 72u);
    const ModelHeader *h = (const ModelHeader *)s.data();
    EXPECT_EQ(h->firstRuleSet, MDL_HEADER_SIZE);
    // The image is not relocated, so the record is found by adding its offset to the start of the
    // bytes.
    const RuleSet *rs = (const RuleSet *)(s.data() + MDL_HEADER_SIZE);
    EXPECT_EQ(rs->keywordId, T_X_KW);
    // Joining the eight links with OR checks in one comparison that each is zero.
    EXPECT_EQ(rs->disabled | rs->hidden | rs->itemRules | rs->alerts | rs->actions | rs->actions2 |
                  rs->lock | rs->next, 0u);
    // No Exclusive statement: no rule set, the item section right after the judge cells.
    s = CompileToStored("*Judge 1: X\n*OpenUI *NPD_ndmScaleH: Numeric\n*NumericValue: 1 \"0 5 0 9\"\n"
                        "*CloseUI: *NPD_ndmScaleH\n");
    // The string was assigned anew, so the header pointer must be taken again.
    h = (const ModelHeader *)s.data();
    EXPECT_EQ(h->firstRuleSet, 0u);
    // The judge takes 8 bytes, two cells for X and the end. Another 24 bytes precede the item's
    // node, and 48 run from the node to the end of the image.
    EXPECT_EQ(s.size(), MDL_HEADER_SIZE + 8u + 24u + 48u);
    // With a single item, the chain and its slot lead to the same node.
    EXPECT_EQ((uint64_t)(uintptr_t)h->chain, MDL_HEADER_SIZE + 8u + 24u);
    EXPECT_EQ((uint64_t)(uintptr_t)h->slots[MdlSlotIndex(T_SCALE)], MDL_HEADER_SIZE + 8u + 24u);
}

// Judges built from judges double at every step: the compiler stops at a sane length.
TEST(ModelRules, ExpressionsThatExplodeAreRefused)
{
    TestNames names;
    std::string text = "*Judge 1=J1: X == 1\n";
    // Each judge contains the one before it twice plus an &&. Without end operators the lengths
    // run 3, 7, 15 and so on, which would bring the 24th to 33,554,431 cells.
    for (int i = 2; i <= 24; i++)
        text += "*Judge " + std::to_string(i) + "=J" + std::to_string(i) + ": (J" + std::to_string(i - 1) +
                ") && (J" + std::to_string(i - 1) + ")\n";
    std::wstring path = WriteTextFile(ModelTempDir(L"explode") + L"\\e.dat", text);
    MdlCompileState *cs = MdlCompile(path.c_str());
    ASSERT_TRUE(cs);
    int count = 0;
    uint32_t longest = 0;
    for (MdlJudgeRecord *j = cs->judges; j; j = j->next) {
        count++;
        longest = j->byteLength > longest ? j->byteLength : longest;
    }
    // The count is held between two bounds and not to one number. Once a judge is refused its name
    // stays undefined, so those built on it are refused too.
    EXPECT_GT(count, 10);
    EXPECT_LT(count, 24);
    // The longest accepted expression may have 65536 cells of four bytes, 262144 bytes in all.
    EXPECT_LE(longest, 65536u * 4);
    MdlFreeCompileState(cs);
}
