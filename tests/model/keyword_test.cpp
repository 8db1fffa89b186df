// Keywords of items, options and values.
#include "model_support.h"
#include "mem.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Owns one compiled model for the length of a test: the constructor compiles the text and the
// destructor frees the result, so nodes, records and strings reached through it must not be used
// after it goes out of scope. Both h() and slot() dereference m unchecked, so assert m before
// using them. Do not copy a Model, because both copies would free the same m.
struct Model {
    CompiledModel *m;
    explicit Model(const std::string &text) : m(CompileText(text)) {}
    ~Model() { MemFree(m); }
    const ModelHeader *h() const { return &m->header; }
    // Goes from an item id to its position in the header's slot table. An item that got no node
    // gives null, as the refused *Z block below shows.
    ItemNode *slot(uint32_t id) const { return m->header.slots[MdlSlotIndex(id)]; }
};

// Valid for nodes whose values hold an option list. Numeric, String and Boolean nodes keep a
// different record behind the same pointer, and the cast would then read its fields as links. A
// null values pointer gives an empty vector.
std::vector<uint16_t> OptionIds(const ItemNode *n)
{
    std::vector<uint16_t> ids;
    for (const OptionRecord *o = (const OptionRecord *)n->values; o; o = o->next)
        ids.push_back((uint16_t)o->optionId);
    return ids;
}

// Returns the nodes in link order, which can differ from file order because variant and identity
// nodes are put at the head.
std::vector<const ItemNode *> Chain(const ModelHeader *h)
{
    std::vector<const ItemNode *> v;
    for (const ItemNode *n = h->chain; n; n = n->next)
        v.push_back(n);
    return v;
}

} // namespace

TEST(ModelKeywords, PickOneBlock)
{
    // Has to exist before the text is compiled, since that is when names in the text become the T_
    // and O_ ids compared below.
    TestNames names;
    Model m("*FileVersion: 8.64\n"
            "*OpenUI *NPD_ndmZettora: PickOne\n"
            "*DefaultNPD_ndmZettora: ON\n"
            "*NPD_ndmZettora OFF: \"@PJL SET ZETTORA=OFF\"\n"
            "*NPD_ndmZettora ON: \"@PJL SET ZETTORA=ON\"\n"
            "*NPD_ndmZettora ON: \"repeated\"\n"
            "*NPD_ndmZettora UNKNOWN: \"x\"\n"
            "*NPD_ndmZettora AUTO:\n"
            "*CloseUI: *NPD_ndmZettora\n");
    ASSERT_TRUE(m.m);
    EXPECT_STREQ(m.h()->fileVersion, L"8.64");
    ItemNode *n = m.slot(T_ZETTORA);
    ASSERT_TRUE(n);
    EXPECT_EQ(m.h()->chain, n);
    EXPECT_EQ(n->keywordId, T_ZETTORA_KW);
    EXPECT_EQ(n->itemId, T_ZETTORA);
    EXPECT_EQ(n->type, MDL_TYPE_PICKONE);
    // The default is a position in the option list, not an option id: OFF is 0, so ON is 1. The
    // default line stands before both options in the text, so its name must be matched after the
    // options are known.
    EXPECT_EQ(n->defaultIndex, 1);
    // The second ON line adds no option and leaves the first text in place. UNKNOWN names no
    // option and is dropped without stopping the AUTO line after it.
    EXPECT_EQ(OptionIds(n), (std::vector<uint16_t>{O_OFF, O_ON, O_AUTO}));
    const OptionRecord *o = (const OptionRecord *)n->values;
    EXPECT_STREQ(o->text, "@PJL SET ZETTORA=OFF");
    EXPECT_STREQ(o->next->text, "@PJL SET ZETTORA=ON");
    // An option line with nothing after the colon keeps a null text, not an empty string.
    EXPECT_EQ(o->next->next->text, nullptr);
}

TEST(ModelKeywords, DefaultsAndTypes)
{
    TestNames names;
    struct Case {
        const char *typeText;
        uint16_t type;
    };
    // Type words are bits that combine over "|", with or without spaces: Numeric 0x8 and Boolean
    // 0x4 give 0xC. The page, slot and font words include the PickOne bit, as in 0x101. A word
    // that is not known, or is too long to be one, falls back to PickOne, and the stray x in
    // "PickOne x | String" adds nothing, leaving 0x1 + 0x10 = 0x11.
    const Case cases[] = {
        {"PickOne", 0x1}, {"PickMany", 0x2}, {"Boolean", 0x4}, {"Numeric", 0x8}, {"String", 0x10},
        {"PickPage", 0x101}, {"PickSlot", 0x201}, {"FontTbl", 0x401}, {"Bogus", 0x1},
        {"Numeric | Boolean", 0xC}, {"Numeric|Boolean", 0xC}, {"TypeUnknown", 0x2000},
        {"PickOne x | String", 0x11}, {"ThisTypeWordIsFarLongerThanAnyTypeWord", 0x1},
    };
    for (const Case &c : cases) {
        Model m(std::string("*OpenUI *X: ") + c.typeText + "\n*CloseUI: *X\n");
        ASSERT_TRUE(m.m) << c.typeText;
        ASSERT_TRUE(m.slot(T_X)) << c.typeText;
        EXPECT_EQ(m.slot(T_X)->type, c.type) << c.typeText;
    }
    // A default naming no option of the list gives the first position.
    Model m("*OpenUI *X: PickOne\n*DefaultX: A3\n*X OFF: \"\"\n*X ON: \"\"\n*CloseUI: *X\n");
    EXPECT_EQ(m.slot(T_X)->defaultIndex, 0);
}

TEST(ModelKeywords, IdListAndBlocks)
{
    TestNames names;
    Model m("*OpenUI *X: PickMany\n"
            "*X: IDList { OFF {ON \"on text\"}\n  AUTO UNKNOWN A4 }\n"
            "*CloseUI: *X\n"
            "*OpenUI *Y: PickOne\n"
            "*Y: IDList{A4 A3}\n"
            "*OpenUI *Z: PickOne\n" // refused: Y's block is still open
            "*Y LETTER: \"\"\n"
            "*CloseUI: *Y\n"
            "*NumericValue: 5 \"1 2 3 4\"\n"); // outside a block: no effect
    ASSERT_TRUE(m.m);
    // The nested {ON "on text"} gives an option together with its text. UNKNOWN ends the list: the
    // names before it stay, but A4 after it is not added.
    EXPECT_EQ(OptionIds(m.slot(T_X)), (std::vector<uint16_t>{O_OFF, O_ON, O_AUTO}));
    EXPECT_STREQ(((const OptionRecord *)m.slot(T_X)->values)->next->text, "on text");
    // An IDList and single option lines feed the same list, so LETTER goes after A4 and A3. It
    // also shows that Y's block was still open after the refused *Z.
    EXPECT_EQ(OptionIds(m.slot(T_Y)), (std::vector<uint16_t>{O_A4, O_A3, O_LETTER}));
    EXPECT_EQ(m.slot(T_Z), nullptr);
    EXPECT_EQ(Chain(m.h()).size(), 2u);
}

TEST(ModelKeywords, ValueKeywords)
{
    TestNames names;
    Model m("*OpenUI *NPD_ndmScaleH: Numeric\n"
            "*NumericValue: 2001 \"1 100 25 400 5 6 7 8\"\n"
            "*CloseUI: *NPD_ndmScaleH\n"
            "*OpenUI *X: Numeric\n"
            "*NumericValue: \"3 50\"\n"
            "*CloseUI: *X\n"
            "*OpenUI *NPD_wdmUserName: String\n"
            "*StringValue: 32 ASCII | Password\n"
            "*DefaultNPD_wdmUserName: USER_NONE\n"
            "*CloseUI: *NPD_wdmUserName\n"
            "*OpenUI *NPD_ndmTonerSave: Boolean\n"
            "*DefaultNPD_ndmTonerSave: True\n"
            "*NPD_ndmTonerSave True: \"@PJL SET ECONOMODE=ON\"\n"
            "*NPD_ndmTonerSave False: \"@PJL SET ECONOMODE=OFF\"\n"
            "*OptionCommand: {\"begin\" \"end\"}\n"
            "*CloseUI: *NPD_ndmTonerSave\n");
    ASSERT_TRUE(m.m);
    // A Numeric item has one range record instead of a list. The number before the quotes goes to
    // lead, and the quoted numbers fill the remaining fields in order, so the second one, 100, is
    // the default.
    const NumericRange *r = (const NumericRange *)m.slot(T_SCALE)->values;
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lead, 2001);
    EXPECT_EQ(r->first, 1);
    EXPECT_EQ(r->defaultValue, 100);
    EXPECT_EQ(r->minimum, 25);
    EXPECT_EQ(r->maximum, 400);
    EXPECT_EQ(r->fifth, 5);
    EXPECT_EQ(r->sixth, 6);
    EXPECT_EQ(r->seventh, 7);
    EXPECT_EQ(r->eighth, 8);
    const NumericRange *x = (const NumericRange *)m.slot(T_X)->values;
    // Without a number before the quotes lead is 0, and fields past the last quoted number stay 0:
    // "3 50" sets first and defaultValue and leaves minimum at 0.
    EXPECT_EQ(x->lead, 0);
    EXPECT_EQ(x->first, 3);
    EXPECT_EQ(x->defaultValue, 50);
    EXPECT_EQ(x->minimum, 0);
    const StringValueRecord *s = (const StringValueRecord *)m.slot(T_USER)->values;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->number, 32);
    // The words of "ASCII | Password" are split over two fields: ASCII sets charset to 2 and
    // Password sets display to 0x100.
    EXPECT_EQ(s->charset, 2);
    EXPECT_EQ(s->display, 0x100);
    // A string item has no list to hold a position in, so its default is kept as the option id
    // itself.
    EXPECT_EQ(s->defaultOption, O_USER_NONE);
    const ItemNode *t = m.slot(T_TONER);
    const BooleanRecord *b = (const BooleanRecord *)t->values;
    ASSERT_TRUE(b);
    // A Boolean default is the value, not a position: True is the first option line here, so a
    // position would have been 0.
    EXPECT_EQ(b->defaultValue, 1u);
    EXPECT_STREQ(b->trueText, "@PJL SET ECONOMODE=ON");
    EXPECT_STREQ(b->falseText, "@PJL SET ECONOMODE=OFF");
    // Option commands hang on the node itself, apart from values, so they can stand beside a
    // Boolean record. The two quoted strings become first and second.
    ASSERT_TRUE(t->commands);
    EXPECT_STREQ(t->commands->first, "begin");
    EXPECT_STREQ(t->commands->second, "end");
}

TEST(ModelKeywords, PaperAndSlotOptions)
{
    TestNames names;
    Model m("*OpenUI *NPD_dmPaperSize: PickPage\n"
            "*NPD_dmPaperSize A4: \"a4\"\n"
            "*NPD_dmPaperSize LETTER: \"letter\"\n"
            "*PageMMValue *NPD_dmPaperSize A4: \"2100 2970\"\n"
            "*PageValue *NPD_dmPaperSize A4: RES600 PORTRAIT \"100 120 4760 6776\"\n"
            "*PageValue *NPD_dmPaperSize A4: 300 LANDSCAPE NPD_ndmTonerSave True \"1 2 3 4 5 6 7\"\n"
            "*PageValue *NPD_dmPaperSize A4: 0 PORTRAIT \"9 9 9 9\"\n"        // key 0: dropped
            "*PageValue *NPD_dmPaperSize A4: RES600 UNKNOWN \"9 9 9 9\"\n"    // orientation not an option
            "*PageValue *NPD_dmPaperSize A4: RES600 PORTRAIT NOITEM ON \"9\"\n"
            "*PageMMValue *NPD_dmPaperSize LETTER: \"2159\"\n"
            "*DefaultNPD_dmPaperSize: LETTER\n"
            "*CloseUI: *NPD_dmPaperSize\n"
            "*OpenUI *NPD_dmDefaultSource: PickSlot\n"
            "*NPD_dmDefaultSource TRAY1: \"\"\n"
            "*NPD_dmDefaultSource TRAY2: \"\"\n"
            "*SlotPaper *NPD_dmDefaultSource TRAY1: {A4 LETTER A3}\n"
            "*SlotPaper *NPD_dmDefaultSource TRAY2: {A4 NOPAPER}\n"
            "*CloseUI: *NPD_dmDefaultSource\n"
            "*OpenUI *X: PickOne\n"
            "*X A4: \"\"\n"
            "*PageMMValue *NPD_dmPaperSize A4: \"1 2\"\n" // not a paper item: no effect, no overrun
            "*CloseUI: *X\n");
    ASSERT_TRUE(m.m);
    const ItemNode *p = m.slot(T_PAPER);
    EXPECT_EQ(p->type, 0x101);
    EXPECT_EQ(p->defaultIndex, 1);
    // Options of a PickPage item are larger records that start with the common option part, which
    // is why the link to the next one is reached through base.
    const PageOptionRecord *a4 = (const PageOptionRecord *)p->values;
    EXPECT_EQ(a4->width, 2100);
    EXPECT_EQ(a4->length, 2970);
    const PageValueRecord *v = a4->values;
    ASSERT_TRUE(v);
    // The key may be an option name, stored as its id, or a plain number, stored as it stands,
    // like the 300 of the next record. Records keep file order.
    EXPECT_EQ(v->resolution, O_RES600);
    EXPECT_EQ(v->orientation, O_PORTRAIT);
    EXPECT_EQ(v->condKeyword, 0);
    EXPECT_EQ(v->number[0], 100);
    EXPECT_EQ(v->number[3], 6776);
    // Four numbers were given, so the rest of the array stays 0.
    EXPECT_EQ(v->number[4], 0);
    v = v->next;
    ASSERT_TRUE(v);
    EXPECT_EQ(v->resolution, 300);
    EXPECT_EQ(v->orientation, O_LANDSCAPE);
    // The optional pair before the quotes makes the record conditional: the item name is stored as
    // its keyword id and True as 1. A record without such a pair has condKeyword 0.
    EXPECT_EQ(v->condKeyword, T_TONER_KW);
    EXPECT_EQ(v->condValue, 1);
    EXPECT_EQ(v->number[5], 6);
    // Three of the five PageValue lines left no record: the one with key 0, the one with an
    // unknown orientation and the one whose condition names no item.
    EXPECT_EQ(v->next, nullptr);
    const PageOptionRecord *letter = (const PageOptionRecord *)a4->base.next;
    EXPECT_EQ(letter->width, 2159);
    // A single number sets the width and leaves the length at 0.
    EXPECT_EQ(letter->length, 0);

    const SlotOptionRecord *t1 = (const SlotOptionRecord *)m.slot(T_SOURCE)->values;
    ASSERT_EQ(t1->paperCount, 3);
    EXPECT_EQ(t1->papers[0], O_A4);
    EXPECT_EQ(t1->papers[2], O_A3);
    const SlotOptionRecord *t2 = (const SlotOptionRecord *)t1->base.next;
    // One unknown paper name discards the whole slot list, including the valid A4 before it. An
    // IDList differs here, as it keeps what came before the unknown name.
    EXPECT_EQ(t2->paperCount, 0);
    EXPECT_EQ(t2->papers, nullptr);
}

TEST(ModelKeywords, VariantsShareTheBaseOptions)
{
    TestNames names;
    Model m("*OpenUI *X: PickOne\n*X OFF: \"\"\n*DefaultX: OFF\n*CloseUI: *X\n"
            "*OpenUI *Y: Numeric\n*CloseUI: *Y\n"
            "*OpenUI *X 2: PickOne\n*X ON: \"\"\n*DefaultX: ON\n*OptionCommand: {\"v2\"}\n*CloseUI: *X\n"
            "*OpenUI *X 3: PickOne\n*X AUTO: \"\"\n*CloseUI: *X\n");
    ASSERT_TRUE(m.m);
    std::vector<const ItemNode *> c = Chain(m.h());
    // Variants after an ordinary node go to the head of the chain, the last of the file first.
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0]->variant, 3);
    EXPECT_EQ(c[1]->variant, 2);
    EXPECT_EQ(c[2]->itemId, T_X);
    EXPECT_EQ(c[2]->variant, 0);
    EXPECT_EQ(c[3]->itemId, T_Y);
    // The slot keeps pointing at the base node although both variants stand before it on the
    // chain, so a lookup by slot and a walk from the head can meet different nodes of X.
    EXPECT_EQ(m.slot(T_X), c[2]);
    // All three nodes point at the same list, so an option added inside a variant block also
    // becomes an option of the base: OFF, ON and AUTO come from three separate blocks.
    EXPECT_EQ(c[0]->values, c[2]->values);
    EXPECT_EQ(c[1]->values, c[2]->values);
    EXPECT_EQ(OptionIds(c[2]), (std::vector<uint16_t>{O_OFF, O_ON, O_AUTO}));
    // Each node has its own default, counted in the shared list: OFF is 0 for the base, ON is 1
    // for variant 2, and variant 3 names none and gets 0.
    EXPECT_EQ(c[2]->defaultIndex, 0);
    EXPECT_EQ(c[1]->defaultIndex, 1);
    EXPECT_EQ(c[0]->defaultIndex, 0);
    ASSERT_TRUE(c[1]->commands);
    EXPECT_STREQ(c[1]->commands->first, "v2");
    // Commands are not shared, unlike the options: the one given in variant 2 stays on that node.
    EXPECT_EQ(c[2]->commands, nullptr);
}

TEST(ModelKeywords, IdentityNodes)
{
    TestNames names;
    Model m("*OpenUI *NPD_ndmScaleH: Numeric\n*NumericValue: 0 \"0 100 25 400\"\n*CloseUI: *NPD_ndmScaleH\n"
            "*OpenUI *NPD_ndmAlias: Identity *NPD_ndmScaleH\n*CloseUI: *NPD_ndmAlias\n");
    ASSERT_TRUE(m.m);
    const ItemNode *alias = m.slot(T_ALIAS);
    ASSERT_TRUE(alias);
    // The type is the identity bit 0x1000 joined with the target's own type, here Numeric: 0x1000
    // + 0x8 = 0x1008.
    EXPECT_EQ(alias->type, 0x1008);
    // On an identity node the variant field holds the target's keyword id, not a variant number,
    // so check the type before reading it.
    EXPECT_EQ(alias->variant, T_SCALE_KW);
    // The alias refers to the target's range record and has no copy, so a change made through one
    // node shows in the other.
    EXPECT_EQ(alias->values, m.slot(T_SCALE)->values);
    EXPECT_EQ(m.h()->chain, alias);
}

// Lines that an item's type has no room for are refused and never overrun a record.
TEST(ModelKeywords, LinesTheTypeCannotHoldAreRefused)
{
    TestNames names;
    Model m("*OpenUI *NPD_wdmUserName: String\n"
            "*StringValue: 16 ASCII\n"
            "*NPD_wdmUserName ON: \"this would write a Boolean record into the string record\"\n"
            "*NPD_wdmUserName: IDList { OFF ON AUTO A4 A3 LETTER }\n"
            "*CloseUI: *NPD_wdmUserName\n"
            "*OpenUI *NPD_ndmScaleH: Numeric\n"
            "*NumericValue: 7 \"1 100 25 400\"\n"
            "*NPD_ndmScaleH True: \"x\"\n"
            "*NPD_ndmScaleH: IDList { OFF ON }\n"
            "*CloseUI: *NPD_ndmScaleH\n");
    ASSERT_TRUE(m.m);
    const StringValueRecord *s = (const StringValueRecord *)m.slot(T_USER)->values;
    EXPECT_EQ(s->number, 16);
    EXPECT_EQ(s->charset, 2);
    const NumericRange *r = (const NumericRange *)m.slot(T_SCALE)->values;
    EXPECT_EQ(r->lead, 7);
    EXPECT_EQ(r->defaultValue, 100);
    EXPECT_EQ(r->maximum, 400);

    // The dispatcher reports the refusal as a skipped statement.
    MdlCompileState *cs = MdlNewCompileState();
    MdlStatement *st = MdlNewStatement();
    std::wstring path = WriteTextFile(ModelTempDir(L"refuse") + L"\\r.dat",
                                      "*OpenUI *NPD_wdmUserName: String\n*NPD_wdmUserName ON: \"x\"\n"
                                      "*NPD_wdmUserName: IDList {ON}\n*DefaultNPD_wdmUserName: ON\n");
    MdlReader *rd = MdlOpenReader(path.c_str());
    std::vector<int> results;
    while (MdlReadStatement(st, rd) == MDL_READ_OK)
        results.push_back(MdlDispatchStatement(cs, st));
    // The default line is accepted although both lines that tried to add ON as an option were
    // refused, since a string default needs no option list.
    EXPECT_EQ(results, (std::vector<int>{MDL_READ_OK, MDL_READ_SYNTAX, MDL_READ_SYNTAX, MDL_READ_OK}));
    MdlCloseReader(rd);
    MdlFreeStatement(st);
    MdlFreeCompileState(cs);
}

TEST(ModelKeywords, KeywordDispatch)
{
    TestNames names;
    MdlCompileState *cs = MdlNewCompileState();
    MdlStatement *st = MdlNewStatement();
    std::wstring path = WriteTextFile(ModelTempDir(L"dispatch") + L"\\d.dat",
                                      "*FileVersion: 1\n*FileVersion: 2\n*Unknown: 3\n*OpenUI NoStar: PickOne\n"
                                      "*OpenUI *Nobody: PickOne\n*CloseUI\n*Judge 0: X\n");
    MdlReader *rd = MdlOpenReader(path.c_str());
    std::vector<int> results;
    while (MdlReadStatement(st, rd) == MDL_READ_OK)
        results.push_back(MdlDispatchStatement(cs, st));
    // Accepted lines give 0 and refused ones 3. Refused are the unknown keyword, the OpenUI name
    // without a star, the name of no item and the Judge line. CloseUI is accepted even though both
    // OpenUI lines failed and no block is open.
    EXPECT_EQ(results, (std::vector<int>{0, 0, 3, 3, 3, 0, 3}));
    // A repeated FileVersion replaces the earlier one.
    EXPECT_STREQ(cs->header->fileVersion, L"2");
    MdlCloseReader(rd);
    MdlFreeStatement(st);
    MdlFreeCompileState(cs);
}

namespace {

// The result of each statement of a text dispatched into a fresh compile state.
std::vector<int> DispatchResults(const wchar_t *name, const std::string &text)
{
    MdlCompileState *cs = MdlNewCompileState();
    MdlStatement *st = MdlNewStatement();
    std::wstring path = WriteTextFile(ModelTempDir(name) + L"\\d.dat", text);
    MdlReader *rd = MdlOpenReader(path.c_str());
    std::vector<int> results;
    // The loop ends at the first read that is not OK, whether that is the end of the text or an
    // error, so a shorter result list can also mean that reading stopped early.
    while (MdlReadStatement(st, rd) == MDL_READ_OK)
        results.push_back(MdlDispatchStatement(cs, st));
    MdlCloseReader(rd);
    MdlFreeStatement(st);
    MdlFreeCompileState(cs);
    return results;
}

} // namespace

// A value line of one kind on an item of another kind would leave a value record where the
// option chain belongs (and the reverse): such a line is a syntax error and the block stays sound.
TEST(ModelKeywords, ValueLinesOfAnotherTypeAreSyntaxErrors)
{
    {
        // The smallest damaged file found, with the driver's own name tables.
        Model m("*FileVersion: 8.64\n*OpenUI *NPD_ndmJOBPassword: PickOne\n"
                "*StringValue: 8 Numeric | Password\n*CloseUI: *NPD_ndmJOBPassword\n");
        ASSERT_TRUE(m.m);
        std::vector<const ItemNode *> nodes = Chain(m.h());
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0]->type, MDL_TYPE_PICKONE);
        // The refused line must leave values null: a string record stored here would later be
        // walked as an option list.
        EXPECT_EQ(nodes[0]->values, nullptr);
        EXPECT_EQ(nodes[0]->defaultIndex, 0);
    }
    // Declared after the block above so that the block compiles with the driver's own names.
    // Moving it up would change what that block tests.
    TestNames names;
    const int OK = MDL_READ_OK, SYN = MDL_READ_SYNTAX;
    struct Case {
        const char *what;
        const char *text;
        std::vector<int> results;
    };
    // Each entry lists one result per statement. In the last case the second OpenUI is refused
    // while X is open, so the range line still applies to X, a list, and is refused as well. The
    // CloseUI naming the other item is accepted all the same.
    const Case cases[] = {
        {"string rule on a list", "*OpenUI *X: PickOne\n*X ON: \"\"\n*StringValue: 8 ASCII\n*CloseUI: *X\n",
         {OK, OK, SYN, OK}},
        {"range on a list", "*OpenUI *NPD_wdmChain: PickMany\n*NumericValue: \"1 2 3 4\"\n"
                            "*NPD_wdmChain ON: \"\"\n*CloseUI: *NPD_wdmChain\n",
         {OK, SYN, OK, OK}},
        {"range on a string", "*OpenUI *NPD_wdmUserName: String\n*NumericValue: \"1 2 3 4\"\n"
                              "*StringValue: 8 ASCII\n*CloseUI: *NPD_wdmUserName\n",
         {OK, SYN, OK, OK}},
        {"string rule on a Boolean", "*OpenUI *NPD_ndmTonerSave: Boolean\n*StringValue: 8 ASCII\n"
                                     "*NumericValue: \"1 2 3 4\"\n*DefaultNPD_ndmTonerSave: True\n"
                                     "*CloseUI: *NPD_ndmTonerSave\n",
         {OK, SYN, SYN, OK, OK}},
        {"unknown type word counts as a list", "*OpenUI *X: Frobnicate\n*StringValue: 8 ASCII\n"
                                               "*NumericValue: \"1 2\"\n*X ON: \"\"\n*CloseUI: *X\n",
         {OK, SYN, SYN, OK, OK}},
        {"block left open", "*OpenUI *X: PickOne\n*X OFF: \"\"\n*OpenUI *NPD_ndmScaleH: Numeric\n"
                            "*NumericValue: 0 \"0 100 25 400\"\n*CloseUI: *NPD_ndmScaleH\n",
         {OK, OK, SYN, SYN, OK}},
    };
    for (const Case &c : cases) {
        // Each text runs twice: once to compare the result of each line, and once as a whole, to
        // show that refused lines do not make compilation fail.
        EXPECT_EQ(DispatchResults(L"valuekinds", c.text), c.results) << c.what;
        Model m(c.text);
        ASSERT_TRUE(m.m) << c.what;
    }

    // What was refused left the options and records of each block as they were.
    Model open("*OpenUI *X: PickOne\n*X OFF: \"\"\n*X ON: \"\"\n*DefaultX: ON\n*OpenUI *NPD_ndmScaleH: Numeric\n"
               "*NumericValue: 0 \"0 100 25 400\"\n*StringValue: 8 ASCII\n*CloseUI: *NPD_ndmScaleH\n");
    ASSERT_TRUE(open.m);
    EXPECT_EQ(OptionIds(open.slot(T_X)), (std::vector<uint16_t>{O_OFF, O_ON}));
    EXPECT_EQ(open.slot(T_X)->defaultIndex, 1);
    // The refused OpenUI made no node at all, so the slot is empty.
    EXPECT_EQ(open.slot(T_SCALE), nullptr);
    Model boolean("*OpenUI *NPD_ndmTonerSave: Boolean\n*NPD_ndmTonerSave True: \"on\"\n"
                  "*NumericValue: 7 \"1 2 3 4\"\n*CloseUI: *NPD_ndmTonerSave\n");
    ASSERT_TRUE(boolean.m);
    const BooleanRecord *b = (const BooleanRecord *)boolean.slot(T_TONER)->values;
    ASSERT_TRUE(b);
    // The record already held the True text when the range line came, so a refusal that still
    // wrote something would show here.
    EXPECT_STREQ(b->trueText, "on");
    EXPECT_EQ(b->falseText, nullptr);
}
