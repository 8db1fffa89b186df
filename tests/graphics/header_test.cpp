// The PJL job header, page header and trailer templates.
#include "gr_test_support.h"
#include "gr_hdr.h"
#include "gr_job.h"
#include "novx_queue_test.h"
#include "ctx.h"
#include "dm_merge.h"
#include "font.h"
#include "pst_freesize.h"
#include "unit.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_fonts.h"
#include "rule.h"
#include "mdl.h"
#include "mdl_image.h"
#include <gtest/gtest.h>
#include <string.h>

// Checks the command templates of the PJL job and page headers, the formatters that fill in their
// items, and the font, substitution and job name lines. Run sends a group through GrHdrRunList
// twice, first without a buffer to measure it and then to write it, and the two lengths have to
// agree. Tests change settings in the fixture's context and look for the lines that result, or
// build small groups and nodes by hand to reach single rules. Several tests go through DmMerge,
// because the settings that a header prints come from a merged device mode. The context is opened
// anew for each test and destroyed before the queue's own TearDown.
struct HeaderTest : NovxQueueTest {
    DriverContext *ctx = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        ctx = CtxOpen(handle(), handle(), CTX_KIND_PDEV);
        ASSERT_TRUE(ctx && ctx->compiled && ctx->settings);
    }
    void TearDown() override
    {
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    // Both passes over a group: the text, with the measured length checked against it.
    std::string Run(const CommandGroupList *group, int32_t *measureResult = nullptr, int32_t *writeResult = nullptr)
    {
        // Starts at -1, so a call that leaves the output alone counts as no text.
        int32_t length = -1;
        int32_t m = GrHdrRunList(ctx, group, 0, NULL, &length);
        // Holds at least one byte even for an empty group. The second pass then gets a non-null
        // pointer and really writes, since a null one would only measure again.
        std::vector<char> buffer((size_t)(length > 0 ? length : 0) + 1, 'x');
        int32_t written = -1;
        int32_t w = GrHdrRunList(ctx, group, length, buffer.data(), &written);
        if (measureResult)
            *measureResult = m;
        if (writeResult)
            *writeResult = w;
        // The lengths are compared only when both passes succeeded, because a walk that stops
        // early gives no complete text.
        if (m >= 0 && w >= 0 && length > 0) {
            EXPECT_EQ(written, length) << "measured and written lengths differ";
        }
        return length > 0 ? std::string(buffer.data(), (size_t)written) : std::string();
    }
    // Returns the first node of the item in the compiled model's own chain, or null. It is not a
    // copy, so a test that changes a field has to restore it.
    ItemNode *NodeOf(uint16_t item)
    {
        for (ItemNode *n = ctx->compiled->header.chain; n; n = n->next)
            if (n->itemId == item)
                return n;
        return nullptr;
    }
};

// The length includes the NUL: Text("A") has 2, and a literal of length 1 is empty. The node only
// points at the characters, so the text has to outlive it.
static CommandTextNode Text(const char *t) { return CommandTextNode{{nullptr, CMD_NODE_TEXT}, strlen(t) + 1, (char *)t}; }

TEST_F(HeaderTest, ShippedModelTemplatesMeasureWhatTheyWrite)
{
    const CommandGroupList *groups[] = {ctx->compiled->header.commands[MDL_CMD_JOBSTART],
                                        ctx->compiled->header.commands[MDL_CMD_PAGESTART],
                                        ctx->compiled->header.commands[MDL_CMD_PAGEEND]};
    // A missing group has to stop the test here, because Run treats a null group as an empty text
    // and would hide it.
    for (const CommandGroupList *g : groups)
        ASSERT_TRUE(g);
    int32_t m = 0, w = 0;
    std::string job = Run(groups[0], &m, &w);
    EXPECT_EQ(m, 1) << "a measured text that is not empty answers 1";
    EXPECT_GE(w, 0);
    // rfind with position 0 can match only at the very start, so this checks the beginning of the
    // text and not merely that it occurs.
    EXPECT_EQ(job.rfind("\x1b%-12345X@PJL\r\n@PJL JOB NAME=\"NOVX\"\r\n", 0), 0u) << job;
    EXPECT_NE(job.find("@PJL ENTER LANGUAGE=NOVX\r\n"), std::string::npos) << job;
    // The copies line in the node's own command format, as the command constraint API writes it.
    EXPECT_NE(job.find("\r\n@PJL SET COPIES = 1 \r\n"), std::string::npos) << job;
    EXPECT_EQ(Run(groups[1]), "\x1b*p0x0Y");
    EXPECT_EQ(Run(groups[2]), "\x0c");
    // The list entries run the same groups.
    int32_t length = 0;
    EXPECT_EQ(GrHdrJobStartList(ctx, 0, NULL, &length), 1);
    // Compared with the length from Run under unchanged settings, so the list entry must neither
    // add nor drop text.
    EXPECT_EQ(length, (int32_t)job.size());
}

TEST_F(HeaderTest, ShippedJobHeaderFollowsItsConditions)
{
    const CommandGroupList *job = ctx->compiled->header.commands[MDL_CMD_JOBSTART];
    // Print method: 1 locked print, 2 proof, 0 normal (IsLockedPrint, ElseIf NeedsUserID, Else).
    struct { uint32_t method; bool user, password, hold; } cases[] = {
        {1, true, true, false}, {2, true, false, false}, {0, false, false, false}};
    for (auto &c : cases) {
        // The same group is run again after each change, so the conditions are evaluated on the
        // current settings at every run and not once when the context is opened.
        ItmSetRaw(ctx, ITEM_ndmPrnMethod, c.method);
        std::string text = Run(job);
        EXPECT_EQ(text.find("@PJL SET USERNAME=") != std::string::npos, c.user) << c.method << text;
        EXPECT_EQ(text.find("@PJL SET JOBPASSWORD=") != std::string::npos, c.password) << c.method;
        EXPECT_EQ(text.find("@PJL SET HOLD") != std::string::npos, c.hold) << c.method;
    }
    // A custom paper writes its width and length.
    uint64_t paper = ItmGetRaw(ctx, ITEM_dmPaperSize);
    // Run once before the change, to show that the size lines come from code 256 and are not in
    // the header anyway.
    EXPECT_EQ(Run(job).find("@PJL SET PAPERWIDTH="), std::string::npos);
    ItmSetRaw(ctx, ITEM_dmPaperSize, 256);
    std::string custom = Run(job);
    EXPECT_NE(custom.find("@PJL SET PAPERWIDTH="), std::string::npos) << custom;
    EXPECT_NE(custom.find("@PJL SET PAPERLENGTH="), std::string::npos) << custom;
    ItmSetRaw(ctx, ITEM_dmPaperSize, paper);
}

// The print quality of an application's device mode (the resolution the sheet's list and the
// device capabilities offer) is the resolution line of the job header.
TEST_F(HeaderTest, TheDeviceModesPrintQualityIsTheJobsResolution)
{
    const CommandGroupList *job = ctx->compiled->header.commands[MDL_CMD_JOBSTART];
    // A copy, so that DmMerge reads the application's device mode from a buffer other than the
    // settings it updates.
    std::vector<BYTE> bytes((BYTE *)ctx->settings, (BYTE *)ctx->settings + 1236);
    DEVMODEW *dm = (DEVMODEW *)bytes.data();
    for (short dpi : {300, 600, 1200}) {
        // The field bits mark both resolution values as set. They are given the same number, so
        // the test does not depend on which of the two is used.
        dm->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        dm->dmPrintQuality = dm->dmYResolution = dpi;
        ASSERT_TRUE(DmMerge(ctx, dm, 0x10008)) << dpi;
        std::string text = Run(job);
        // The line end is part of the search, so 300 cannot match a longer number. The merges
        // follow each other in one context, so each resolution has to replace the one before.
        EXPECT_NE(text.find("@PJL SET RESOLUTION=" + std::to_string(dpi) + "\r\n"), std::string::npos) << dpi << text;
    }
}

// Held and saved jobs (print methods 8 and 9) write their own hold command; raw values that name
// no print method write none.
TEST_F(HeaderTest, HeldAndSavedJobsWriteTheirHoldCommand)
{
    const CommandGroupList *job = ctx->compiled->header.commands[MDL_CMD_JOBSTART];
    struct { uint32_t method; const char *hold; } cases[] = {
        {8, "@PJL SET HOLD=STORE\r\n"}, {9, "@PJL SET HOLD=SAVE\r\n"}, {3, "@PJL SET HOLDTYPE=PUBLIC\r\n"},
        {4, nullptr}, {5, nullptr}};
    for (auto &c : cases) {
        ItmSetRaw(ctx, ITEM_ndmPrnMethod, c.method);
        std::string text = Run(job);
        // The search for no hold line leaves out the equals sign, so it rules out HOLDTYPE as well
        // as HOLD.
        if (c.hold)
            EXPECT_NE(text.find(c.hold), std::string::npos) << c.method << text;
        else
            EXPECT_EQ(text.find("@PJL SET HOLD"), std::string::npos) << c.method << text;
    }
    ItmSetRaw(ctx, ITEM_ndmPrnMethod, 0);
}

TEST_F(HeaderTest, WalkRulesOfGroupsAndLiterals)
{
    // The nodes are linked further from step to step, so the order of the steps matters: the chain
    // starting at a grows from "A" over the empty literal and the nested group to the unknown
    // item.
    CommandTextNode a = Text("A"), b = Text("B"), empty = {{nullptr, CMD_NODE_TEXT}, 1, (char *)""};
    // Conditions are judge cells evaluated on the settings.
    static const RuleCell kFalse[] = {{RULE_CELL_CONST, 0}, {RULE_CELL_OP, RULE_OP_END}};
    // A constant followed by the end operator evaluates to that constant; 3 shows that a nonzero
    // value other than 1 counts as true.
    static const RuleCell kTrue[] = {{RULE_CELL_CONST, 3}, {RULE_CELL_OP, RULE_OP_END}};
    // A group keeps its condition as a number that holds the address of the cells, and 0 means no
    // condition.
    const uint64_t no = (uint64_t)(uintptr_t)kFalse, yes = (uint64_t)(uintptr_t)kTrue;
    // A false condition without an else-chain writes nothing; both passes answer 0.
    CommandGroupList falseNoElse = {no, &a.base, nullptr};
    // Neither pass answers -5, so a result that was not stored cannot pass for 0.
    int32_t m = -5, w = -5;
    EXPECT_EQ(Run(&falseNoElse, &m, &w), "");
    EXPECT_EQ(m, 0);
    EXPECT_EQ(w, 0);
    // An "Else" chain is walked when the condition is false; no condition takes the then-chain.
    CommandGroupList withElse = {no, &a.base, &b.base};
    EXPECT_EQ(Run(&withElse), "B");
    CommandGroupList trueWithElse = {yes, &b.base, &a.base};
    EXPECT_EQ(Run(&trueWithElse), "B") << "a true condition takes the then-chain";
    a.base.next = &empty.base;
    CommandGroupList plain = {0, &a.base, nullptr};
    EXPECT_EQ(Run(&plain), "A") << "a literal of only its NUL writes nothing";
    // Nested groups.
    CommandGroupNode nested = {{nullptr, CMD_NODE_GROUP}, &withElse};
    // The nested group is withElse, whose condition is false, so it adds "B". That condition has
    // to stay false from here on: its then-chain starts at a, which now leads back to this same
    // group.
    empty.base.next = &nested.base;
    EXPECT_EQ(Run(&plain), "AB");
    // An item reference that names no item stops the walk: nothing after it is written and
    // the list fails.
    CommandItemNode unknown = {{nullptr, CMD_NODE_ITEM}, 0xFFF0, 0, 0};
    // This text exists only to stand behind the failing node.
    CommandTextNode after = Text("C");
    unknown.base.next = &after.base;
    nested.base.next = &unknown.base;
    // Set to 0, the answer of a successful empty walk, so the -1 must come from this run.
    m = w = 0;
    Run(&plain, &m, &w);
    EXPECT_EQ(m, -1);
    EXPECT_EQ(w, -1);
    // A node of an unknown kind stops it too.
    CommandNode odd = {nullptr, 9};
    CommandGroupList oddGroup = {0, &odd, nullptr};
    Run(&oddGroup, &m, &w);
    EXPECT_EQ(m, -1);
    // No group at all: an empty text.
    EXPECT_EQ(Run(nullptr, &m, &w), "");
    EXPECT_EQ(m, 0);
}

TEST_F(HeaderTest, FormattersByType)
{
    char prefix[] = "<", suffix[] = ">";
    OptionCommandPair pair = {prefix, suffix};
    ItemNode node = {};
    node.commands = &pair;
    ItemRecord rec = {};
    char buffer[64];
    // Calls a formatter with position 0 and a refilled buffer, and takes the text from the
    // position it reached. The formatter is not told the buffer's size, so the results must stay
    // well below 64 bytes. A negative answer is shown as "FAIL", which keeps it apart from an
    // empty text.
    auto put = [&](GrHdrFormatter f, uint64_t value) {
        int32_t pos = 0;
        memset(buffer, 'x', sizeof buffer);
        int32_t r = f(ctx, value, &node, &rec, &pos, buffer);
        return r < 0 ? std::string("FAIL") : std::string(buffer, (size_t)pos);
    };
    NumericRange scale = {};
    scale.seventh = 10;
    scale.eighth = 4;
    node.values = &scale;
    // 7 * 10 / 4 is 17.5 and is cut to 17.
    EXPECT_EQ(put(GrHdrFormatNumber, 7), "<17>");
    // With a zero denominator the numerator is left out too: 42 stays 42 and does not become 420.
    scale.eighth = 0;
    EXPECT_EQ(put(GrHdrFormatNumber, 42), "<42>") << "without scale numbers the value is written as it is";
    node.values = nullptr;
    EXPECT_EQ(put(GrHdrFormatNumber, 7), "");

    BooleanRecord yesOnly = {0, (char *)"ON", nullptr};
    node.values = &yesOnly;
    EXPECT_EQ(put(GrHdrFormatBoolean, 1), "<ON>");
    EXPECT_EQ(put(GrHdrFormatBoolean, 0), "") << "no False text: not even prefix or suffix";

    OptionRecord second = {nullptr, 2, (char *)"TWO"};
    OptionRecord first = {&second, 1, nullptr};
    node.values = &first;
    EXPECT_EQ(put(GrHdrFormatListValue, 2), "<TWO>");
    // The low 16 bits of 0x10002 are 2, so the second option is found.
    EXPECT_EQ(put(GrHdrFormatListValue, 0x10002), "<TWO>") << "compared as 16 bits";
    EXPECT_EQ(put(GrHdrFormatListValue, 1), "") << "an option without command text";
    EXPECT_EQ(put(GrHdrFormatListValue, 3), "");

    // The storage type tells the formatter how to read the address in the value, as 8-bit text
    // here and as wide text further down.
    rec.storage = ITM_STORAGE(ITM_T_TEXT8, 32, 1);
    EXPECT_EQ(put(GrHdrFormatString, 0), "FAIL") << "no text address stops the walk";
    char empty[4] = "";
    EXPECT_EQ(put(GrHdrFormatString, (uintptr_t)empty), "");
    // Application texts cannot end the PJL string or line.
    char hostile[] = "a\"b\r\n@PJL\x1b";
    EXPECT_EQ(put(GrHdrFormatString, (uintptr_t)hostile), "<a'b  @PJL >");
    rec.storage = ITM_STORAGE(ITM_T_WTEXT, 32, 1);
    wchar_t wide[] = L"Bob\n";
    EXPECT_EQ(put(GrHdrFormatString, (uintptr_t)wide), "<Bob >");
}

TEST_F(HeaderTest, ItemNodeLookupHonoursVariantsAndIdentity)
{
    ItemNode *copies = NodeOf(ITEM_dmCopies);
    ASSERT_TRUE(copies);
    EXPECT_EQ(GrHdrFindItemNode(ctx, copies->keywordId, copies->variant), copies);
    // Skipped if the model already gives the node the identity flag, because the node would then
    // match a foreign variant.
    if (!(copies->type & MDL_TYPE_IDENTITY)) {
        EXPECT_EQ(GrHdrFindItemNode(ctx, copies->keywordId, (uint16_t)(copies->variant + 77)), nullptr);
    }
    uint16_t saved = copies->type;
    // With the flag the variant is ignored, so the number that just found nothing now finds the
    // node. EXPECT does not end the test, so the saved type is put back even after a mismatch.
    copies->type |= MDL_TYPE_IDENTITY;
    EXPECT_EQ(GrHdrFindItemNode(ctx, copies->keywordId, (uint16_t)(copies->variant + 77)), copies);
    copies->type = saved;
}

TEST_F(HeaderTest, DeviceFontAndSubstitutionLines)
{
    struct Row { uint32_t id; wchar_t name[32]; };
    // 4 bytes for the ID plus 32 characters of 2 bytes make 68, so there is no padding between the
    // records.
    static_assert(sizeof(Row) == 68, "device-font record");
    Row *rows = (Row *)GlobalAlloc(GPTR, 3 * sizeof(Row));
    rows[0].id = 5;
    wcscpy(rows[0].name, L"Alpha");
    // 0xFFFF in the low 16 bits marks an empty record. It is skipped without ending the list,
    // since the third record still appears.
    rows[1].id = 0xFFFF;
    rows[2].id = 0x10007;     // only the low 16 bits are the ID
    wcscpy(rows[2].name, L"Beta");
    // An item value cannot hold a pointer of every size, so the settings store this 32-bit
    // reference. The registered block is used in place, because later changes through rows show up
    // in the line.
    uint32_t ref = FontTableRegister(rows);
    ASSERT_NE(ref, 0u);
    uint32_t oldCount = (uint32_t)ItmGetRaw(ctx, ITEM_ndmDeviceFontNum);
    uint32_t oldRef = (uint32_t)ItmGetRaw(ctx, ITEM_ndmDeviceFont);
    ItmSetRaw(ctx, ITEM_ndmDeviceFont, ref);
    auto line = [&]() {
        int32_t pos = 0;
        GrHdrDeviceFontIds(ctx, &pos, NULL);
        // One byte more than measured keeps the buffer non-null for an empty line, so the second
        // call writes and does not measure.
        std::vector<char> buf((size_t)pos + 1);
        int32_t written = 0;
        GrHdrDeviceFontIds(ctx, &written, buf.data());
        EXPECT_EQ(written, pos);
        return std::string(buf.data(), (size_t)written);
    };
    ItmSetRaw(ctx, ITEM_ndmDeviceFontNum, 3);
    EXPECT_EQ(line(), "@PJL SET DEVFONTID = \"5+Alpha/7+Beta\" \r\n");
    ItmSetRaw(ctx, ITEM_ndmDeviceFontNum, 0);
    EXPECT_EQ(line(), "") << "a count of 0 writes no line";
    rows[0].id = 0xFFFF;
    rows[2].id = 0xFFFF;
    ItmSetRaw(ctx, ITEM_ndmDeviceFontNum, 3);
    EXPECT_EQ(line(), "@PJL SET DEVFONTID = \" \r\n") << "only empty records";
    EXPECT_EQ(line().size(), 25u);
    // The items get their old values back before the table is freed, so the settings do not go on
    // naming a freed table.
    ItmSetRaw(ctx, ITEM_ndmDeviceFont, oldRef);
    ItmSetRaw(ctx, ITEM_ndmDeviceFontNum, oldCount);
    FontTableFree(ref);

    struct Pair { wchar_t trueType[32]; wchar_t device[32]; };
    Pair *pairs = (Pair *)GlobalAlloc(GPTR, sizeof(Pair));
    wcscpy(pairs[0].trueType, L"Arial");
    wcscpy(pairs[0].device, L"Gothic");
    uint32_t pairRef = FontTableRegister(pairs);
    uint32_t oldSub = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable);
    uint32_t oldSubCount = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTableNum);
    ItmSetRaw(ctx, ITEM_ndmFontTable, pairRef);
    ItmSetRaw(ctx, ITEM_ndmFontTableNum, 1);
    FontTblOptionRecord withPairs = {};
    withPairs.base.optionId = 1;
    withPairs.pairCount = 1;
    FontTblOptionRecord noPairs = {};
    noPairs.base.optionId = 2;
    // The option list only decides whether a line is written. The names in it come from the table
    // that the settings refer to.
    withPairs.base.next = &noPairs.base;
    ItemNode node = {};
    node.values = &withPairs;
    char buf[128];
    int32_t pos = 0;
    GrHdrSubFontTable(ctx, 1, &node, &pos, buf);
    EXPECT_EQ(std::string(buf, (size_t)pos), "@PJL SET SUBFONTTABLE = \"Arial+Gothic\" \r\n");
    // The formatter writes from the given position onwards, so this has to be 0 again for the
    // check that nothing was added.
    pos = 0;
    GrHdrSubFontTable(ctx, 2, &node, &pos, buf);
    EXPECT_EQ(pos, 0) << "an option without substitution pairs writes no line";
    ItmSetRaw(ctx, ITEM_ndmFontTable, oldSub);
    ItmSetRaw(ctx, ITEM_ndmFontTableNum, oldSubCount);
    FontTableFree(pairRef);
}

TEST(JobNameLine, LengthQuotesAndControlBytes)
{
    char line[255];
    std::string longName(300, 'n');
    // The line is limited to 255 bytes: 20 for the opening, 3 for the closing quote, CR and LF,
    // and 232 of the 300 name characters. It fills the buffer without room for a NUL, so only the
    // returned length tells where it ends.
    uint32_t n = GrJobNameLine(longName.c_str(), 300, line);
    EXPECT_EQ(n, 255u);
    EXPECT_EQ(std::string(line, 20), "@PJL SET JOBNAME = \"");
    EXPECT_EQ(std::string(line + 20, 232), std::string(232, 'n'));
    EXPECT_EQ(std::string(line + 252, 3), "\"\r\n");
    const char hostile[] = "a\"b\r\n@PJL SET X=1\x1b%-12345X";
    n = GrJobNameLine(hostile, (uint32_t)strlen(hostile), line);
    EXPECT_EQ(std::string(line, n), "@PJL SET JOBNAME = \"a'b  @PJL SET X=1 %-12345X\"\r\n");
}

// The shipped model's font table: its standard option switches the substitution line on, and
// the line lists the table of the settings (here the model's own, as a queue's set-up stores it).
TEST_F(HeaderTest, ShippedFontTableWritesTheSubstitutionLine)
{
    ItemNode *node = NodeOf(ITEM_ndmFontTable);
    ASSERT_TRUE(node);
    ASSERT_EQ(node->type, MDL_TYPE_FONTTBL);
    int32_t count = 0;
    FontSubstEntry *pairs = ItmGetFontSubstitutions(ctx, &count);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(count, 11);
    uint32_t ref = FontTableRegister(pairs);
    uint32_t oldSub = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTable);
    uint32_t oldSubCount = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFontTableNum);
    ItmSetRaw(ctx, ITEM_ndmFontTable, ref);
    ItmSetRaw(ctx, ITEM_ndmFontTableNum, (uint32_t)count);
    uint16_t standard = 0, none = 0;
    // Options with pairs and options without are told apart by their pair count, so the test does
    // not depend on the model's option numbers. The cast works because the plain option record is
    // the first part of the font table record.
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = o->next)
        (((const FontTblOptionRecord *)o)->pairCount ? standard : none) = (uint16_t)o->optionId;
    // Zero here means that no such option was found.
    ASSERT_TRUE(standard && none);
    EXPECT_EQ((uint16_t)RuleGetDefaultValue(ITEM_ndmFontTable, ctx), standard);
    auto line = [&](uint16_t value) {
        char buf[1024];
        int32_t pos = 0;
        GrHdrSubFontTable(ctx, value, node, &pos, buf);
        return std::string(buf, (size_t)pos);
    };
    EXPECT_EQ(line(standard),
              "@PJL SET SUBFONTTABLE = \"Arial+Helvetica/Arial Narrow+Helvetica Narrow/Times New Roman+Times/"
              "Courier New+Courier/Book Antiqua+Palatino/Bookman Old Style+ITC Bookman/"
              "Century Gothic+ITC Avant Garde Gothic/Century Schoolbook+New Century Schoolbook/"
              "Monotype Corsiva+ITC Zapf Chancery/Symbol+Symbol/Wingdings+ITC Zapf Dingbats\" \r\n");
    EXPECT_EQ(line(none), "") << "no substitution: no line";
    // The option still has pairs, but the settings' table is now empty, and that alone is enough
    // to leave out the line.
    ItmSetRaw(ctx, ITEM_ndmFontTableNum, 0);
    EXPECT_EQ(line(standard), "") << "an empty table: no line";
    ItmSetRaw(ctx, ITEM_ndmFontTable, oldSub);
    ItmSetRaw(ctx, ITEM_ndmFontTableNum, oldSubCount);
    FontTableFree(ref);
}

TEST_F(HeaderTest, APdevMergeKeepsTheCompanionToolFlags)
{
    // No companion tool is registered: an ordinary merge clears the flag, a PDEV's keeps it.
    ItmSetRaw(ctx, ITEM_ndmGAInstalled, 1);
    ASSERT_TRUE(DmMerge(ctx, NULL, 0x10008));
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmGAInstalled), 1u);
    // Opened with the same handles as the fixture's context and differs only in its kind, so the
    // different outcome of the same merge comes from that.
    DriverContext *general = CtxOpen(handle(), handle(), CTX_KIND_GENERAL);
    ASSERT_TRUE(general && general->settings);
    ItmSetRaw(general, ITEM_ndmGAInstalled, 1);
    ASSERT_TRUE(DmMerge(general, NULL, 0x10008));
    EXPECT_EQ(ItmGetRaw(general, ITEM_ndmGAInstalled), 0u);
    CtxDestroy(general, CTX_RELEASE_DESTROY);
}

TEST_F(HeaderTest, UserPaperSlotNamesAreTheItemTextInAPdev)
{
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_wdmFreeSizeName);
    ASSERT_TRUE(rec);
    ItmSetText(ctx, rec, L"Poster");
    // Stores the current free size in slot 2. The name goes in as wide text and is read from the
    // slot as 8-bit text, the same in its three name fields.
    PstFreeSizeFromCurrent(ctx, 2);
    const UserPaperSlot &slot = ctx->work->freeSizes[2];
    EXPECT_STREQ(slot.userName, "Poster");
    EXPECT_STREQ(slot.decoratedName, "Poster");
    EXPECT_STREQ(slot.listName, "Poster");
}

TEST_F(HeaderTest, APdevMergeTakesCustomSizesWithTheirCodeAndTurnsThemForLandscape)
{
    std::vector<BYTE> bytes((BYTE *)ctx->settings, (BYTE *)ctx->settings + 1236);
    DEVMODEW *dm = (DEVMODEW *)bytes.data();
    dm->dmFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_ORIENTATION;
    // Landscape. Both cases pass the same 210 by 297 mm, so only the paper code decides whether
    // the measures are taken.
    dm->dmOrientation = 2;
    dm->dmPaperWidth = 2100;
    dm->dmPaperLength = 2970;
    struct Case { short code; short stored; bool custom; };
    const Case cases[] = {{256, 256, true}, {9, 9, false}};
    for (const Case &c : cases) {
        dm->dmPaperSize = c.code;
        // Set anew for each case, so the length left by the custom size cannot be mistaken for a
        // result of the A4 merge.
        ItmSetRaw(ctx, ITEM_ndmPaperFreeSizeLength, 1);
        ASSERT_TRUE(DmMerge(ctx, dm, 0x10008)) << c.code;
        EXPECT_EQ(((DEVMODEW *)ctx->settings)->dmPaperSize, c.stored) << c.code;
        if (c.custom) {
            // Length item from the width and width item from the length (1200-dpi units).
            EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmPaperFreeSizeLength), UnitToDots(UNIT_10TH_MM, 2100, 1200)) << c.code;
            EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmPaperFreeSizeWidth), UnitToDots(UNIT_10TH_MM, 2970, 1200)) << c.code;
        } else {
            EXPECT_NE(ItmGetRaw(ctx, ITEM_ndmPaperFreeSizeLength), UnitToDots(UNIT_10TH_MM, 2100, 1200))
                << "A4 is no custom size";
        }
    }
}
