// Device replies fed back through PatSetCentroDataTo, compared field by field.
#include "mdl_test.h"

// Feeds PJL replies into a Record and checks the lists, counts and strings that come out, reading
// list nodes by byte offset through At. Most tests go through FeedReply; the failure test builds
// its trees by hand and calls SetCentroDataTo itself, so that it can pass malformed ones. When the
// tree also carries a query, the reply must answer what was asked, or the call fails with the code
// below. Without a query that comparison is skipped, which lets the other tests feed any fragment.
static const DWORD kNotAnswer = 0x20000002;

// The record serves only to build the query and is gone on return, so the result must not be used
// as if it pointed into it. The caller takes over the node, here by handing it to FeedReply or
// hanging it under a root.
static Node *Query(uint32_t flags)
{
    Record r;
    return (Node *)Mdl().CreateQueryInfo(r.p(), 2, flags);
}

// A bracketed count announces the tab-indented lines that belong to a section, and the form feed
// closes the whole answer. The tests that check for a complete answer depend on that last
// character.
static const char kConfigReply[] =
    "@PJL INFO CONFIG\r\n"
    "IN TRAYS [3 ENUMERATED]\r\n"
    "\tINTRAY1\r\n"
    "\tINTRAY4\r\n"
    "\tINTRAYLCT\r\n"
    "OUT TRAYS [2 ENUMERATED]\r\n"
    "\tOUTTRAYFINISH1000\r\n"
    "\tOUTTRAYMAILBOX\r\n"
    "DUPLEX\r\n"
    "DISK\r\n"
    "MEMORY=8388608\r\n"
    "VERSION [3 ENUMERATED]\r\n"
    "\tFIRMWARE=1.10\r\n"
    "\tNXDL=2.05\r\n"
    "\tPOSTSCRIPT=\"3.01 (2005)\"\r\n"
    "PUNCH [2 ENUMERATED]\r\n"
    "\tUS3\r\n"
    "\tUS2\r\n"
    "\f";

TEST(MdlReply, ConfigurationReplyFillsTheRecord)
{
    Record r;
    DWORD error;
    ASSERT_TRUE(FeedReply(r, Query(0x4 | 0x100 | 0x20000), kConfigReply, NULL, &error));
    EXPECT_EQ(error, 0u);
    // INTRAY1, INTRAY4 and INTRAYLCT become trays 3, 6 and 7.
    EXPECT_EQ(r.ids(RX_TRAY), (std::vector<uint16_t>{3, 6, 7}));
    EXPECT_EQ(r.u32(RX_TRAY_COUNT), 3u);
    // Trays and options in reply order: INTRAY4 gives tray 6 and then option 102.
    EXPECT_EQ(r.ids(RX_OPTION), (std::vector<uint16_t>{102, 104, 37, 8, 1, 3, 132}));
    EXPECT_EQ(r.u32(RX_OPTION_COUNT), 7u);
    // The reply gives bytes and the record holds units of 1024: 8388608 / 1024 = 8192.
    EXPECT_EQ((int32_t)r.u32(RX_MEMORY), 8192);
    EXPECT_EQ(r.str(RX_SYS), "1.10");
    EXPECT_EQ(r.str(RX_MAINPROG), "2.05");
    // The quotes around the value are dropped, while the space and parentheses inside it stay.
    EXPECT_EQ(r.str(RX_NPS), "3.01 (2005)");
    // FIRMWARE fills RX_SYS but gets no node here; NXDL gives 1 and POSTSCRIPT gives 2, each also
    // filling a string of its own.
    EXPECT_EQ(r.ids(RX_EMUL), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(r.u32(RX_EMUL_COUNT), 2u);
    std::vector<uint8_t *> emul = r.list(RX_EMUL);
    ASSERT_EQ(emul.size(), 2u);
    EXPECT_STREQ((const char *)emul[0] + 14, "2.05");
    EXPECT_STREQ((const char *)emul[1] + 14, "3.01 (2005)");
    EXPECT_EQ(At<uint32_t>(emul[0], 8), 32u);
}

TEST(MdlReply, TrayInquiries)
{
    Record r;
    // Tray 2 is already known as locked and a slip-sheet tray.
    At<uint32_t>(r.add(RX_TRAY, RX_TRAY_COUNT, 24, 4), 20) = 0x9;
    // Each answer is a section of its own, closed by a form feed. Trays not yet in the list are
    // appended when first named, so the order becomes 4 (already there), 3, 1 and 7.
    const char reply[] =
        "@PJL INQUIRE INTRAY1SIZE\r\nA4LONG\r\n\f"
        "@PJL INQUIRE INTRAY1QUANT\r\n3/5\r\n\f"
        "@PJL INQUIRE INTRAY1MEDIA\r\nRECYCLED\r\n\f"
        "@PJL INQUIRE INTRAY1\r\nLOCKED\r\n\f"
        "@PJL INQUIRE INTRAY2\r\nUNLOCKED\r\n\f"
        "@PJL INQUIRE INTRAYMSIZE\r\nNOSUCHSIZE\r\n\f"
        "@PJL INQUIRE INTRAYMQUANT\r\nFULL\r\n\f"
        "@PJL INQUIRE FRONTCOVERPRINTTRAY\r\nTRAY2\r\n\f"
        "@PJL INQUIRE SLIPSHEETPRINTTRAY\r\nOFF\r\n\f"
        "@PJL INQUIRE CHAPTERPRINTTRAY1\r\nLCT\r\n\f";
    DWORD error;
    ASSERT_TRUE(FeedReply(r, NULL, reply, NULL, &error));
    struct Tray { uint16_t id, size, level, media; uint32_t flags; };
    // Tray 4 starts at 0x9: UNLOCKED clears 0x1, TRAY2 as front cover tray sets 0x4, and OFF for
    // the slip sheet leaves 0x8 alone, giving 0xC. In the next row 3/5 becomes a level of 60
    // percent. Tray 7 exists only because the chapter answer names LCT, so it has the flag 0x20
    // and no paper data.
    const Tray expected[] = {
        {4, 0, 0, 0, 0x8 | 0x4}, // unlocked, front cover tray added, slip sheet kept
        {3, 8, 60, 2, 0x1},
        {1, 0, 0, 0, 0},         // size word not in the table; no row for the bypass quantity
        {7, 0, 0, 0, 0x20},
    };
    std::vector<uint8_t *> trays = r.list(RX_TRAY);
    ASSERT_EQ(trays.size(), 4u);
    EXPECT_EQ(r.u32(RX_TRAY_COUNT), 4u);
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(At<uint16_t>(trays[i], 12), expected[i].id) << i;
        EXPECT_EQ(At<uint16_t>(trays[i], 14), expected[i].size) << i;
        EXPECT_EQ(At<uint16_t>(trays[i], 16), expected[i].level) << i;
        EXPECT_EQ(At<uint16_t>(trays[i], 18), expected[i].media) << i;
        EXPECT_EQ(At<uint32_t>(trays[i], 20), expected[i].flags) << i;
        EXPECT_EQ(At<uint32_t>(trays[i], 8), 24u) << i;
    }
}

TEST(MdlReply, OutputBinStatus)
{
    Record r;
    r.add(RX_BIN, RX_BIN_COUNT, 16, 9); // replaced by the reply
    const char reply[] = "@PJL INFO OUTBINSTATUS\r\n"
                         "UPPER=READY\r\n"
                         "FINISHERSHIFT=FULL\r\n"
                         "OPTIONALOUTPUTBIN3=PAPEREXIST\r\n"
                         "MYSTERY=FULL\r\n"
                         "FINISHERBOOKLET=JAMMED\r\n"
                         "\f";
    DWORD error;
    ASSERT_TRUE(FeedReply(r, Query(0x10), reply, NULL, &error));
    // MYSTERY is not a known bin and gets no node, so four nodes come from five lines.
    EXPECT_EQ(r.ids(RX_BIN), (std::vector<uint16_t>{1, 4, 8, 27}));
    EXPECT_EQ(r.u32(RX_BIN_COUNT), 4u);
    EXPECT_EQ((int32_t)r.u32(RX_BIN_SUMMARY), 255);
    std::vector<uint16_t> status;
    for (uint8_t *n : r.list(RX_BIN))
        status.push_back(At<uint16_t>(n, 14));
    // READY gives 0, PAPEREXIST 1 and FULL 2. JAMMED also ends as 0: a bin with an unknown status
    // word is kept, unlike a line with an unknown bin name.
    EXPECT_EQ(status, (std::vector<uint16_t>{0, 2, 1, 0}));
}

TEST(MdlReply, UniqueInformation)
{
    const char reply[] = "@PJL INFO NOVX\r\nMEMORYUSAGE=USER\r\nOTHER=\"A B C\"\r\n"
                         "IMAGEROTATION=IMPOSSIBLE\r\n\f";
    int any;
    Record r;
    DWORD error;
    ASSERT_TRUE(FeedReply(r, (Node *)Mdl().CreateEmulUniqQueryInfo(&any, 2, 15, 0), reply, NULL,
                          &error, 3));
    // The pointers in uniq are used again after the second reply below.
    std::vector<uint8_t *> uniq = r.list(RX_UNIQ);
    ASSERT_EQ(uniq.size(), 1u);
    EXPECT_EQ(r.u32(RX_UNIQ_COUNT), 1u);
    EXPECT_EQ(At<uint16_t>(uniq[0], 12), 15);
    EXPECT_EQ(At<uint32_t>(uniq[0], 8), 64u);
    // MEMORYUSAGE is stored as a number at offset 16, USER as 2 and PAGE as 1. The text of OTHER
    // follows at 20 without its quotes, and the IMAGEROTATION value sits at 56.
    EXPECT_EQ(At<int32_t>(uniq[0], 16), 2);
    EXPECT_STREQ((const char *)uniq[0] + 20, "A B C");
    EXPECT_EQ(At<int32_t>(uniq[0], 56), 2);

    // A second answer updates the same node.
    ASSERT_TRUE(FeedReply(r, NULL, "@PJL INFO NOVX\r\nMEMORYUSAGE=PAGE\r\n\f", NULL, &error, 3));
    EXPECT_EQ(r.list(RX_UNIQ).size(), 1u);
    // Reads through the pointer taken before the second reply, so this holds only while the node
    // is updated in place. If a reply replaced the node, the list would have to be fetched again
    // first.
    EXPECT_EQ(At<int32_t>(uniq[0], 16), 1);
}

TEST(MdlReply, TreeAndEchoFailures)
{
    struct Case {
        const char *what;
        uint32_t queryFlags; // 0: no query node
        const char *pjl;
        const char *deviceId;
        // A negative value asks for a root of type 3 that carries the positive number as four
        // bytes of data; other values are the root type itself.
        int32_t rootType;
        DWORD error;
    };
    // With a query, every requested answer must arrive and be complete: CONFIG without its form
    // feed is refused here, yet the last row accepts the same reply because nothing was asked. The
    // syntax error row fails although a proper answer follows the bad line. A root holding 14
    // fails with a different code, since the call itself is invalid rather than the answer.
    const Case cases[] = {
        {"config section without form feed", 0x4, "@PJL INFO CONFIG\r\nDUPLEX\r\n", NULL, 2, kNotAnswer},
        {"answer to another query", 0x4, "@PJL INFO OUTBINSTATUS\r\nUPPER=READY\r\n\f", NULL, 2, kNotAnswer},
        {"no PJL answer", 0x10, NULL, NULL, 2, kNotAnswer},
        {"device ID asked, none given", 0x400, NULL, NULL, 2, kNotAnswer},
        {"bins asked, config answered", 0x4 | 0x10, kConfigReply, NULL, 2, kNotAnswer},
        {"syntax error in the reply", 0x10, "@PJL INFO ]\r\n@PJL INFO OUTBINSTATUS\r\nUPPER=READY\r\n\f", NULL, 2, kNotAnswer},
        {"unique root holding 14", 0, "@PJL INFO NOVX\r\n\f", NULL, -14, ERROR_INVALID_PARAMETER},
        {"both answered", 0x4 | 0x400, kConfigReply, "MFG:X;", 2, 0},
        {"no query: no echo check", 0, "@PJL INFO CONFIG\r\nDUPLEX\r\n", NULL, 2, 0},
    };
    for (const Case &c : cases) {
        Record r;
        Node *root;
        if (c.rootType < 0) {
            int32_t v = -c.rootType;
            root = NewNode(3, &v, 4);
        } else
            root = NewNode(c.rootType);
        // The query goes in before the reply nodes, and flags of 0 leave it out, which turns the
        // comparison off.
        if (c.queryFlags)
            AppendChild(root, Query(c.queryFlags));
        if (c.pjl)
            NewText(1000, c.pjl, root);
        if (c.deviceId)
            NewText(1002, c.deviceId, root);
        SetLastError(0xDEAD);
        EXPECT_EQ(Mdl().SetCentroDataTo(root, 0, r.p(), 2), c.error == 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        if (c.error) {
            // Nothing is written when the tree is refused.
            EXPECT_EQ(r.u32(RX_OPTION_COUNT), 0u) << c.what;
            EXPECT_EQ(r.u32(RX_BIN_COUNT), 0u) << c.what;
            EXPECT_EQ(r.u32(RX_BIN_SUMMARY), 0u) << c.what;
        }
        FreeTree(root);
    }
    // Nodes without data are malformed.
    for (int32_t type : {1000, 1002}) {
        Record r;
        Node *root = NewNode(2);
        // A length of 0 is right for the 1002 node of a query, but in a reply either node type
        // must carry data.
        NewNode(type, NULL, 0, root);
        SetLastError(0);
        EXPECT_FALSE(Mdl().SetCentroDataTo(root, 0, r.p(), 2)) << type;
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER) << type;
        FreeTree(root);
    }
}

TEST(MdlReply, SectionsAndRepeats)
{
    DWORD error;
    {
        // Unknown keys are passed over; a reply cut in the middle keeps what was read.
        Record r;
        // The reply ends inside the word MEMO, with no form feed. With no query in the tree this
        // still counts as success, and the unfinished line adds nothing.
        ASSERT_TRUE(FeedReply(r, NULL,
                              "@PJL INFO CONFIG\r\nFOO=BAR\r\nIN TRAYS [1 ENUMERATED]\r\n\tINTRAY2\r\n"
                              "DUPLEX\r\nDISK\r\nMEMO",
                              NULL, &error));
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(r.ids(RX_TRAY), (std::vector<uint16_t>{4}));
        EXPECT_EQ(r.ids(RX_OPTION), (std::vector<uint16_t>{1, 3}));
    }
    {
        // Two configuration replies: only the options of the last remain.
        Record r;
        ASSERT_TRUE(FeedReply(r, NULL,
                              "@PJL INFO CONFIG\r\nDUPLEX\r\nDISK\r\n\f@PJL INFO CONFIG\r\nDISK\r\n\f",
                              NULL, &error));
        EXPECT_EQ(r.ids(RX_OPTION), (std::vector<uint16_t>{3}));
        EXPECT_EQ(r.u32(RX_OPTION_COUNT), 1u);
    }
    {
        // A tray count equal to the known trays keeps their paper data; another count clears.
        Record r;
        // Offset 14 is the paper size. Giving the trays 8 and 9 makes it visible whether their
        // nodes survive the reply.
        At<uint16_t>(r.add(RX_TRAY, RX_TRAY_COUNT, 24, 3), 14) = 8;
        At<uint16_t>(r.add(RX_TRAY, RX_TRAY_COUNT, 24, 4), 14) = 9;
        ASSERT_TRUE(FeedReply(r, NULL,
                              "@PJL INFO CONFIG\r\nIN TRAYS [2 ENUMERATED]\r\n\tINTRAY1\r\n\tINTRAY2\r\n\f",
                              NULL, &error));
        std::vector<uint8_t *> trays = r.list(RX_TRAY);
        ASSERT_EQ(trays.size(), 2u);
        EXPECT_EQ(At<uint16_t>(trays[0], 14), 8);
        EXPECT_EQ(At<uint16_t>(trays[1], 14), 9);
        ASSERT_TRUE(FeedReply(r, NULL,
                              "@PJL INFO CONFIG\r\nIN TRAYS [1 ENUMERATED]\r\n\tINTRAY2\r\n\f", NULL,
                              &error));
        // The list is fetched again because the count of 1 differs from the two known trays, so
        // the old nodes are dropped and the earlier pointers no longer count.
        trays = r.list(RX_TRAY);
        ASSERT_EQ(trays.size(), 1u);
        EXPECT_EQ(At<uint16_t>(trays[0], 12), 4);
        // Tray 4 held 9 before; the 0 shows that it was added anew rather than kept.
        EXPECT_EQ(At<uint16_t>(trays[0], 14), 0);
        EXPECT_EQ(r.u32(RX_TRAY_COUNT), 1u);
    }
}

TEST(MdlReply, PunchUnitsAndVersions)
{
    struct Punch { const char *names; std::vector<uint16_t> options; };
    // The option depends on the whole set of names, not on each one. US2 alone gives nothing, but
    // with US3 it gives 132; JP2 alone gives 12, but with EU4 it gives 133. Listing every name
    // matches no set, so no option is added.
    const Punch punches[] = {
        {"[2 ENUMERATED]\r\n\tUS3\r\n\tUS2\r\n", {132}},
        {"[1 ENUMERATED]\r\n\tJP2\r\n", {12}},
        {"[2 ENUMERATED]\r\n\tEU4\r\n\tJP2\r\n", {133}},
        {"[1 ENUMERATED]\r\n\tNEU4\r\n", {134}},
        {"[1 ENUMERATED]\r\n\tUS2\r\n", {}},
        {"[6 ENUMERATED]\r\n\tUS2\r\n\tUS3\r\n\tJP2\r\n\tEU4\r\n\tNEU4\r\n\tXX\r\n", {}},
    };
    for (const Punch &p : punches) {
        Record r;
        std::string reply = std::string("@PJL INFO CONFIG\r\nPUNCH ") + p.names + "\f";
        DWORD error;
        EXPECT_TRUE(FeedReply(r, NULL, reply.c_str(), NULL, &error)) << p.names;
        EXPECT_EQ(r.ids(RX_OPTION), p.options) << p.names;
    }

    Record r;
    DWORD error;
    ASSERT_TRUE(FeedReply(r, NULL,
                          "@PJL INFO CONFIG\r\nVERSION [3 ENUMERATED]\r\n\tNOVX=1.0\r\n"
                          "\tSOMETHING=2.0\r\n\tFIRMWARE=0123456789ABCDEFGHIJ\r\n\f",
                          NULL, &error));
    // An unknown name still gets a node, with id 0, while FIRMWARE gets none.
    EXPECT_EQ(r.ids(RX_EMUL), (std::vector<uint16_t>{15, 0}));
    EXPECT_EQ(r.str(RX_SYS), "0123456789ABCDEFGHIJ");
    // No NXDL line has come yet, so the string is still unset.
    EXPECT_EQ(r.str(RX_MAINPROG), "<null>");
    // A version is kept to fifteen characters in its node.
    ASSERT_TRUE(FeedReply(r, NULL,
                          "@PJL INFO CONFIG\r\nVERSION [1 ENUMERATED]\r\n\tNXDL=0123456789ABCDEFGHIJ\r\n\f",
                          NULL, &error));
    std::vector<uint8_t *> emul = r.list(RX_EMUL);
    ASSERT_EQ(emul.size(), 1u);
    // Only the node's copy is cut: twenty characters go in and fifteen stay, plus the NUL. The
    // string in RX_MAINPROG keeps all twenty. The single node also shows that the earlier version
    // list was cleared.
    EXPECT_STREQ((const char *)emul[0] + 14, "0123456789ABCDE");
    EXPECT_EQ(r.str(RX_MAINPROG), "0123456789ABCDEFGHIJ");
}

// A device may answer with very long lists: each line appends one node, and the whole reply is
// taken in with every node kept in order (appending does not walk the list each time).
TEST(MdlReply, LongRepliesKeepEveryLineInOrder)
{
    const int kLines = 40000;
    std::string reply = "@PJL INFO CONFIG\r\nOUT TRAYS [" + std::to_string(kLines) + " ENUMERATED]\r\n";
    // Two alternating names make a lost or swapped line show up as a wrong id at its index.
    // Repeated names are not merged here: each line has its own node.
    for (int i = 0; i < kLines; i++)
        reply += i % 2 ? "\tOUTTRAYJOINT\r\n" : "\tOUTTRAYMAILBOX\r\n";
    reply += "VERSION [" + std::to_string(kLines) + " ENUMERATED]\r\n";
    for (int i = 0; i < kLines; i++)
        reply += i % 2 ? "\tNOVX=2.0\r\n" : "\tNXDL=1.0\r\n";
    reply += "\f@PJL INFO OUTBINSTATUS\r\n";
    for (int i = 0; i < kLines; i++)
        reply += i % 2 ? "UPPER=FULL\r\n" : "INNER=PAPEREXIST\r\n";
    reply += "\f";

    // Walking the list for every append would cost about 40000 x 40000 / 2 = 800 million steps per
    // list.
    Record r;
    r.add(RX_BIN, RX_BIN_COUNT, 16, 99); // the monitor's own node: replaced by the bin reply
    DWORD error;
    ASSERT_TRUE(FeedReply(r, NULL, reply.c_str(), NULL, &error));
    EXPECT_EQ(error, 0u);
    ASSERT_EQ(r.u32(RX_OPTION_COUNT), (uint32_t)kLines);
    ASSERT_EQ(r.u32(RX_EMUL_COUNT), (uint32_t)kLines);
    ASSERT_EQ(r.u32(RX_BIN_COUNT), (uint32_t)kLines);
    std::vector<uint16_t> options = r.ids(RX_OPTION), emul = r.ids(RX_EMUL), bins = r.ids(RX_BIN);
    ASSERT_EQ(options.size(), (size_t)kLines);
    ASSERT_EQ(emul.size(), (size_t)kLines);
    ASSERT_EQ(bins.size(), (size_t)kLines);
    for (int i = 0; i < kLines; i++) {
        // Even lines are MAILBOX, NXDL and INNER, giving 8, 1 and 2; odd lines are JOINT, NOVX and
        // UPPER, giving 6, 15 and 1.
        ASSERT_EQ(options[i], i % 2 ? 6 : 8) << i;
        ASSERT_EQ(emul[i], i % 2 ? 15 : 1) << i;
        ASSERT_EQ(bins[i], i % 2 ? 1 : 2) << i;
    }
    std::vector<uint8_t *> binNodes = r.list(RX_BIN);
    EXPECT_EQ(At<uint16_t>(binNodes[0], 14), 1);
    // The last index, 39999, is odd, so that line is UPPER=FULL with status 2; the first is
    // INNER=PAPEREXIST with status 1.
    EXPECT_EQ(At<uint16_t>(binNodes[kLines - 1], 14), 2);
    EXPECT_EQ(r.str(RX_MAINPROG), "1.0");

    // A later configuration reply starts its option list afresh.
    ASSERT_TRUE(FeedReply(r, NULL, "@PJL INFO CONFIG\r\nDUPLEX\r\nDISK\r\n\f", NULL, &error));
    EXPECT_EQ(r.ids(RX_OPTION), (std::vector<uint16_t>{1, 3}));
}
