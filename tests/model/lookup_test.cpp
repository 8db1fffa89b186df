// Model node lookup and the context's model.
#include "model_support.h"
#include "novx_test.h"
#include "rule.h"
#include "mdl.h"
#include "ctx.h"
#include "sys.h"
#include "itm_access.h"
#include "mem.h"
#include <gtest/gtest.h>

namespace {
struct SampleContext {
    DriverContext ctx = {};
    CompiledModel *m;
    SampleContext()
    {
        TestNames names;
        m = CompileText(ReadFileBytes(NovxSourcePath(L"tests/model/data/sample.dat")));
        ctx.compiled = m;
    }
    ~SampleContext() { MemFree(m); }
};
} // namespace

TEST(ModelLookup, TypesDefaultsAndOptions)
{
    SampleContext s;
    ASSERT_TRUE(s.m);
    DriverContext *c = &s.ctx;
    EXPECT_EQ(RuleGetItemType(T_PAPER, c), 0x101);
    EXPECT_EQ(RuleGetOptionCount(T_PAPER, c), 3);
    EXPECT_EQ(RuleGetDefaultValue(T_PAPER, c), O_A4);
    EXPECT_EQ(RuleGetItemType(T_ALIAS, c), 8);
    EXPECT_EQ(RuleGetItemTypeWord(T_ALIAS, c), 0x1008);
    EXPECT_EQ(RuleGetDefaultValue(T_ALIAS, c), 100);
    EXPECT_EQ(RuleGetDefaultValue(T_SCALE, c), 100);
    EXPECT_EQ(RuleGetOptionCount(T_SCALE, c), 0);
    EXPECT_EQ(RuleGetDefaultValue(T_TONER, c), 0);
    EXPECT_EQ(RuleGetDefaultValue(T_USER, c), O_USER_NONE);
    EXPECT_EQ(RuleGetDefaultValue(T_SOURCE, c), O_AUTOTRAY);
    EXPECT_EQ(RuleGetDefaultValue(T_FONTTBL, c), O_ALT);
    EXPECT_EQ(RuleGetDefaultValue(T_CHAIN, c), 0); // PickMany has no default
    EXPECT_EQ(RuleGetOptionCount(4242, c), -1);
    EXPECT_EQ(RuleGetItemType(4242, c), 0);
    uint16_t def = 99;
    const OptionRecord *o = (const OptionRecord *)RuleGetOptionList(T_ORIENT, c, &def);
    ASSERT_TRUE(o);
    EXPECT_EQ(def, 0);
    EXPECT_EQ(o->optionId, (uint64_t)O_PORTRAIT);
    const ItemNode *n = RuleFindNodeForItem(T_ORIENT, c);
    EXPECT_EQ(RuleGetNodeOptions(n, o), o->next);
    EXPECT_EQ(RuleGetNodeOptions(n, o->next), nullptr);
    EXPECT_EQ(RuleGetNodeValue(n, o->next, nullptr), O_LANDSCAPE);
    // A default index past the options gives 0.
    ItemNode *z = RuleLookupItemNode(T_ZETTORA, c);
    z->defaultIndex = 10;
    EXPECT_EQ(RuleGetDefaultValue(T_ZETTORA, c), 0);
}

TEST(ModelLookup, ChainWalksAndKeywords)
{
    SampleContext s;
    DriverContext *c = &s.ctx;
    // Item 1544 has no slot: it is found on the chain.
    const ItemNode *n = RuleLookupItemNode(T_CHAIN, c);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->itemId, T_CHAIN);
    EXPECT_EQ(RuleGetOptionCount(T_CHAIN, c), 2);
    EXPECT_EQ(RuleLookupItemNode(10435, c), nullptr);
    EXPECT_EQ(RuleLookupItemNode(0, c), nullptr);
    // The variant stands at the head of the chain, before its base node.
    const ItemNode *v = RuleWalkNodesByKeyword(T_ZETTORA_KW, c);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->variant, 2);
    EXPECT_EQ(RuleFindNodeByKeyword(T_ZETTORA_KW, c), v);
    EXPECT_EQ(RuleGetKeywordNode(c, T_ZETTORA_KW), v);
    EXPECT_EQ(RuleLookupItemNode(T_ZETTORA, c)->variant, 0);
    EXPECT_EQ(RuleFindUnblockedNode(T_ZETTORA, c, 3), RuleLookupItemNode(T_ZETTORA, c));
    const RuleSet *rs = RuleFindExclusive(T_ZETTORA_KW, c);
    ASSERT_TRUE(rs);
    EXPECT_EQ(RuleLookupItemNode(T_ZETTORA, c)->rules, rs);
    EXPECT_EQ(v->rules, rs);
    EXPECT_TRUE(RuleFindExclusive(T_CONVERT_KW, c));

    DriverContext none = {};
    EXPECT_EQ(RuleLookupItemNode(T_ORIENT, &none), nullptr);
    EXPECT_EQ(RuleWalkNodesByKeyword(T_ORIENT_KW, &none), nullptr);
    EXPECT_EQ(RuleFindExclusive(T_ZETTORA_KW, &none), nullptr);
    EXPECT_EQ(RuleGetOptionCount(T_ORIENT, &none), -1);
    EXPECT_EQ(RuleGetDefaultValue(T_ORIENT, &none), 0);
    EXPECT_EQ(RuleRunExclusiveActions(T_ZETTORA_KW, 0, &none), 0);
}

// A context opened on the test printer gets its compiled model from the shipped data file.
TEST(ModelLookup, ContextsLoadTheShippedModel)
{
    SysInitLocks(); // what the DLL entry does before any context is opened
    ASSERT_TRUE(NovxInstallTestPrinter());
    NovxPrinter printer;
    ASSERT_TRUE(printer.handle);
    // The installed data file is the one of this tree (an older prefix may hold another).
    wchar_t *dataPath = MdlGetDataFilePath(printer.handle);
    ASSERT_TRUE(dataPath);
    std::wstring installed = dataPath;
    MemFree(dataPath);
    std::string shipped = ReadFileBytes(NovxSourcePath(L"common/data/NQ48C170.dat"));
    if (ReadFileBytes(installed) != shipped)
        WriteTextFile(installed, shipped);
    DriverContext *a = CtxOpenWithFlags(printer.handle, NULL, 0, CTX_KIND_GENERAL);
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->compiled);
    EXPECT_STREQ(a->compiled->header.fileVersion, L"8.64");
    EXPECT_TRUE(a->compiled->header.uiResDllName);
    // The free-size lookups set the input free-size type only for their own length.
    ItmSetRaw(a, 1019, 2);
    RuleFindNodeForItem(340, a);
    RuleFindNodeForItem(341, a);
    EXPECT_EQ(ItmGetRaw(a, 1019), 2u);
    DriverContext *b = CtxOpenWithFlags(printer.handle, NULL, 3 | CTX_OPEN_NO_MUTEX, CTX_KIND_DOCUMENT);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->compiled, a->compiled);
    DriverContext *light = CtxOpenWithFlags(printer.handle, NULL, CTX_OPEN_LIGHT_MODE, CTX_KIND_DEVCAPS);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->compiled, nullptr);
    CtxDestroy(a, CTX_RELEASE_DESTROY);
    CtxDestroy(b, CTX_RELEASE_DESTROY);
    CtxDestroy(light, CTX_RELEASE_DESTROY);
    wchar_t cache[MDL_CACHE_NAME_CHARS];
    ASSERT_TRUE(MdlMakeCacheName(cache, installed.c_str()));
    EXPECT_NE(GetFileAttributesW(cache), INVALID_FILE_ATTRIBUTES);
}
