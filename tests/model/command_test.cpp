// Command strings and groups, font lists, substitutions and DLL names.
#include "model_support.h"
#include "itm_fonts.h"
#include "mdl.h"
#include "ctx.h"
#include "mem.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A readable form of a command chain: I<kw>:<key>, S"<text>", F, G(<cond>)[then][else].
std::string Show(const CommandNode *n);

// A null group gives "none", which keeps it apart from a group with two empty chains, "G(-)[][]".
// The condition is reduced to c or - because it is an address and would differ between runs. Show
// calls back here for nested groups, so the brackets nest as the groups do.
std::string ShowGroup(const CommandGroupList *g)
{
    if (!g)
        return "none";
    std::string s = "G(";
    s += g->condition ? "c" : "-";
    s += ")[" + Show(g->thenChain) + "][" + Show(g->elseChain) + "]";
    return s;
}

// Follows the next links and puts one space between nodes. A text is followed by its stored
// length, which counts the terminating zero: ESC, %, -12345X, @PJL, CR and LF are 15 characters
// and show as 16. A text node without text gives S0, and a kind without a case here gives F.
std::string Show(const CommandNode *n)
{
    std::string s;
    for (; n; n = n->next) {
        if (!s.empty())
            s += " ";
        switch (n->kind) {
        case CMD_NODE_ITEM: {
            const CommandItemNode *i = (const CommandItemNode *)n;
            s += "I" + std::to_string(i->keywordId) + ":" + std::to_string(i->key);
            break;
        }
        case CMD_NODE_TEXT: {
            const CommandTextNode *t = (const CommandTextNode *)n;
            s += t->text ? "S\"" + std::string(t->text) + "\"" + std::to_string(t->length) : "S0";
            break;
        }
        case CMD_NODE_GROUP:
            s += ShowGroup(((const CommandGroupNode *)n)->group);
            break;
        default:
            s += "F";
        }
    }
    return s;
}

} // namespace

TEST(ModelCommands, CommandGroups)
{
    TestNames names;
    // Several edge cases share this text. String 2 is defined twice and the first definition
    // counts, JobEnd is defined twice and the second counts, and string 9 is used but not defined.
    // Judge 1 is also named IsOn, and the groups refer to it both ways.
    CompiledModel *m = CompileText(
        "*Judge 1=IsOn: X == ON\n"
        "*CommandString 1: \"<1B>%%-12345X@PJL<0D0A>\"\n"
        "*CommandString 2: \"@PJL ENTER LANGUAGE=NOVX<0D0A>\"\n"
        "*CommandString 2: \"shadowed\"\n"
        "*CommandString 3: \"\"\n"
        "*CommandGroup: JobStart {\n"
        "  Type: StringType 1\n"
        "  Type: GroupType NPD_ndmZettora -3\n"
        "  Type: GroupType NPD_ndmScaleH\n"
        "  Command: IsOn {\n"
        "    Type: StringType 2\n"
        "  } Else {\n"
        "    Type: FontType\n"
        "  }\n"
        "  Type: StringType 9\n"
        "  Type: GroupType NOITEM\n"
        "  Type: StringType 2}\n"
        "*CommandGroup: JobEnd { Type: StringType 1 }\n"
        "*CommandGroup: JobEnd { Type: StringType 2 }\n"
        "*CommandGroup: PageStart { Command: Judge1 { Type: StringType 1 } ElseIf: Judge1 {"
        " Type: FontType } Else { Type: StringType 2 } }\n"
        "*CommandGroup: PageEnd { Command: Unknown { Type: StringType 1 } Else { Type: FontType } }\n"
        "*CommandGroup: DocReset { }\n"
        "*CommandGroup: Nowhere { Type: StringType 1 }\n"
        "*CommandGroup: JobStartX { Type: StringType 1 }\n"
        "*UIResDLLName: \"NQ48C120.dll\"\n"
        "*ExcDepDLLName: \"\"\n");
    ASSERT_TRUE(m);
    const ModelHeader *h = &m->header;
    const std::string p1 = "S\"\x1b%-12345X@PJL\r\n\"16";
    const std::string p2 = "S\"@PJL ENTER LANGUAGE=NOVX\r\n\"27";
    // The undefined string 9 still leaves a node, S0, while the unknown item NOITEM leaves none.
    // An omitted key reads as 0, as for NPD_ndmScaleH. If JobStartX were taken for JobStart, the
    // chain here would be p1 alone.
    EXPECT_EQ(ShowGroup(h->commands[MDL_CMD_JOBSTART]),
              "G(-)[" + p1 + " I" + std::to_string(T_ZETTORA_KW) + ":-3 I" + std::to_string(T_SCALE_KW) +
                  ":0 G(c)[" + p2 + "][F] S0 " + p2 + "][]");
    EXPECT_EQ(ShowGroup(h->commands[MDL_CMD_JOBEND]), "G(-)[" + p2 + "][]");
    // ElseIf becomes a second group that is the sole node of the first group's else chain, and the
    // final Else belongs to that inner group.
    EXPECT_EQ(ShowGroup(h->commands[MDL_CMD_PAGESTART]),
              "G(-)[G(c)[" + p1 + "][G(c)[F][" + p2 + "]]][]");
    // A condition naming no judge has no else part: the Else ends the outer chain.
    EXPECT_EQ(ShowGroup(h->commands[MDL_CMD_PAGEEND]), "G(-)[G(-)[" + p1 + "][]][]");
    // An empty body leaves the slot null, so readers must test it first.
    EXPECT_EQ(h->commands[MDL_CMD_DOCRESET], nullptr);
    ASSERT_TRUE(h->uiResDllName);
    EXPECT_STREQ(h->uiResDllName, L"NQ48C120.dll");
    EXPECT_EQ(h->excDepDllName, nullptr);
    // The condition of a group is the judge's cells.
    const CommandGroupList *g = ((const CommandGroupNode *)h->commands[MDL_CMD_PAGESTART]->thenChain)->group;
    // The condition is an integer field that holds an address once the model is relocated, hence
    // the cast.
    const RuleCell *c = (const RuleCell *)(uintptr_t)g->condition;
    EXPECT_EQ(c[0].kind, RULE_CELL_ITEM);
    EXPECT_EQ(c[0].value, T_X);
    DriverContext ctx = {};
    ctx.compiled = m;
    EXPECT_STREQ(MdlGetUiResDllName(&ctx), L"NQ48C120.dll");
    MemFree(m);
}

TEST(ModelCommands, FontListsAndSubstitutions)
{
    TestNames names;
    CompiledModel *m = CompileText(
        "*DeviceFonts: IDList { {\"Courier\" 1} {\"Letter Gothic\" 2}\n"
        "  {\"A font name that is far longer than thirty-one characters\" 3} }\n"
        "*FontCartridge: IDList { {\"Cart A\" 10} {\"Cart B\" 11} { 12 } {\"Cart D\" 13} }\n"
        "*OpenUI *NPD_ndmFontTable: FontTbl\n"
        "*NPD_ndmFontTable STD: \"\"\n"
        "*NPD_ndmFontTable ALT: \"\"\n"
        "*NPD_ndmFontTable THIRD: \"\"\n"
        "*TTFS *NPD_ndmFontTable STD: IDList { }\n"
        "*TTFS *NPD_ndmFontTable ALT: IDList { {\"Arial\" \"Helvetica\"} {\"Times New Roman\" \"Times\"}\n"
        "  {\"Courier New\" \"Courier\"} {\"Symbol\" \"Symbol\"} {\"Wingdings\" \"ITC Dingbats\"} }\n"
        "*TTFS *NPD_ndmFontTable THIRD: IDList { {\"Arial\" \"Helvetica\"} {\"Lonely\"} {\"x\" \"y\"} }\n"
        "*CloseUI: *NPD_ndmFontTable\n");
    ASSERT_TRUE(m);
    DriverContext ctx = {};
    ctx.compiled = m;
    int32_t count = -1;
    // The returned array is separate from the model and is freed by the caller.
    FontListEntry *dev = ItmGetDeviceFonts(&ctx, &count);
    ASSERT_TRUE(dev);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(dev[0].fontId, 1);
    EXPECT_STREQ(dev[0].name, L"Courier");
    EXPECT_STREQ(dev[1].name, L"Letter Gothic");
    EXPECT_EQ(wcslen(dev[2].name), 31u);
    MemFree(dev);
    // The third cartridge lacks its name: the list keeps the two before it.
    FontListEntry *cart = ItmGetCartridgeFonts(&ctx, &count);
    ASSERT_TRUE(cart);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(cart[1].fontId, 11);
    MemFree(cart);
    FontSubstEntry *subst = ItmGetFontSubstitutions(&ctx, &count);
    ASSERT_TRUE(subst);
    // Five pairs can only come from ALT: STD is empty and THIRD keeps one.
    ASSERT_EQ(count, 5);
    EXPECT_STREQ(subst[0].trueTypeName, L"Arial");
    EXPECT_STREQ(subst[0].deviceName, L"Helvetica");
    EXPECT_STREQ(subst[4].deviceName, L"ITC Dingbats");
    MemFree(subst);
    // Options stay in file order, so two links from STD lead to THIRD. "Lonely" lacks its second
    // name and ends the list, which drops the valid pair after it.
    const FontTblOptionRecord *third = (const FontTblOptionRecord *)((const OptionRecord *)
        m->header.slots[MdlSlotIndex(T_FONTTBL)]->values)->next->next;
    EXPECT_EQ(third->pairCount, 1);

    // A model with no font lists, and no model at all.
    CompiledModel *empty = CompileText("*FileVersion: 1\n");
    ctx.compiled = empty;
    // The preset -1 shows whether a call wrote the count. On failure it may be 0 or untouched, so
    // callers must test the returned pointer.
    count = -1;
    EXPECT_EQ(ItmGetCartridgeFonts(&ctx, &count), nullptr);
    EXPECT_EQ(count, 0);
    count = -1;
    EXPECT_EQ(ItmGetFontSubstitutions(&ctx, &count), nullptr);
    EXPECT_EQ(count, -1);
    ctx.compiled = nullptr;
    EXPECT_EQ(ItmGetDeviceFonts(&ctx, &count), nullptr);
    EXPECT_EQ(count, -1);
    MemFree(empty);
    MemFree(m);
}
