// PJL status queries as the monitor receives them.
#include "mdl_test.h"

// Builds the query trees that ask a device for its state and compares their PJL text with text
// assembled here. Inq and TrayLines make the expected inquiry lines, and Shape checks the tree's
// structure and lifts out its text. The tests frame the expected lines with kHead and kExitSeq.
// Shape copies the text, so a tree can be freed with FreeTree while the result stays usable.
static std::string Inq(const char *v) { return std::string("@PJL INQUIRE ") + v + "\r\n"; }

// A tray without a case adds nothing to the expected query. Tray 1 has no QUANT line and ends with
// INTRAYMULTI, where the others end with the bare tray name.
static std::string TrayLines(int tray)
{
    switch (tray) {
    case 3: return Inq("INTRAY1SIZE") + Inq("INTRAY1QUANT") + Inq("INTRAY1MEDIA") + Inq("INTRAY1");
    case 4: return Inq("INTRAY2SIZE") + Inq("INTRAY2QUANT") + Inq("INTRAY2MEDIA") + Inq("INTRAY2");
    case 5: return Inq("INTRAY3SIZE") + Inq("INTRAY3QUANT") + Inq("INTRAY3MEDIA") + Inq("INTRAY3");
    case 6: return Inq("INTRAY4SIZE") + Inq("INTRAY4QUANT") + Inq("INTRAY4MEDIA") + Inq("INTRAY4");
    case 7: return Inq("INTRAYLCTSIZE") + Inq("INTRAYLCTQUANT") + Inq("INTRAYLCTMEDIA") + Inq("INTRAYLCT");
    case 1: return Inq("INTRAYMSIZE") + Inq("INTRAYMMEDIA") + Inq("INTRAYMULTI");
    default: return "";
    }
}

static const std::string kHead = kExitSeq + "@PJL\r\n";
static const std::string kPrintTrays =
    Inq("FRONTCOVERPRINTTRAY") + Inq("SLIPSHEETPRINTTRAY") + Inq("CHAPTERPRINTTRAY1");

struct QueryShape {
    bool deviceId;
    bool pjl;
    std::string text;
};

// Walks the children with one index: an optional 1002 node, then an optional 1000 node. The index
// moves only on a match, so a swapped order, a duplicate or a foreign node leaves it short of
// kids.size() and fails the last check.
static QueryShape Shape(Node *root)
{
    QueryShape s = {false, false, ""};
    EXPECT_EQ(NodeType(root), 1);
    std::vector<Node *> kids = Children(root);
    size_t i = 0;
    if (i < kids.size() && NodeType(kids[i]) == 1002) {
        s.deviceId = true;
        EXPECT_EQ(NodeLength(kids[i]), 0u);
        EXPECT_EQ(NodeParent(kids[i]), root);
        i++;
    }
    if (i < kids.size() && NodeType(kids[i]) == 1000) {
        s.pjl = true;
        s.text = NodeText(kids[i]);
        EXPECT_EQ(NodeLength(kids[i]), s.text.size() + 1); // the NUL is counted
        i++;
    }
    EXPECT_EQ(i, kids.size()) << "unexpected children";
    return s;
}

TEST(MdlQuery, TextPerFlags)
{
    struct Case { uint32_t flags; bool deviceId; bool pjl; std::string body; };
    // 0x100 and 0x20000 together give one CONFIG line, as 0x4 does alone. The 0x8 row has an empty
    // record and still asks for trays 3 and 4. Flags that ask nothing give a root without
    // children, not a failure.
    const Case cases[] = {
        {0x10, false, true, "@PJL INFO OUTBINSTATUS\r\n"},
        {0x200, false, false, ""},
        {0x400, true, false, ""},
        {0x2, true, false, ""},
        {0x80000, true, false, ""},
        {0x4, false, true, "@PJL INFO CONFIG\r\n"},
        {0x100 | 0x20000, false, true, "@PJL INFO CONFIG\r\n"},
        {0x8, false, true, kPrintTrays + TrayLines(3) + TrayLines(4)},
        {0x4 | 0x10 | 0x400, true, true, "@PJL INFO CONFIG\r\n@PJL INFO OUTBINSTATUS\r\n"},
        {0, false, false, ""},
    };
    for (const Case &c : cases) {
        Record r;
        // A nonzero start shows that success sets the last error to 0 rather than leaving it
        // alone.
        SetLastError(0xDEAD);
        Node *q = (Node *)Mdl().CreateQueryInfo(r.p(), 2, c.flags);
        ASSERT_TRUE(q) << c.flags;
        EXPECT_EQ(GetLastError(), 0u);
        QueryShape s = Shape(q);
        EXPECT_EQ(s.deviceId, c.deviceId) << std::hex << c.flags;
        EXPECT_EQ(s.pjl, c.pjl) << std::hex << c.flags;
        if (c.pjl) {
            EXPECT_EQ(s.text, kHead + c.body + kExitSeq) << std::hex << c.flags;
        }
        FreeTree(q);
    }
}

TEST(MdlQuery, TraysFollowTheKnownTrayList)
{
    {
        Record r;
        r.add(RX_TRAY, RX_TRAY_COUNT, 24, 7);
        r.add(RX_TRAY, RX_TRAY_COUNT, 24, 1);
        r.add(RX_TRAY, RX_TRAY_COUNT, 24, 9); // no row: asks nothing
        Node *q = (Node *)Mdl().CreateQueryInfo(r.p(), 2, 0x8);
        ASSERT_TRUE(q);
        EXPECT_EQ(Shape(q).text, kHead + kPrintTrays + TrayLines(7) + TrayLines(1) + kExitSeq);
        FreeTree(q);
    }
    {
        // Every flag and all six trays once: 762 characters.
        Record r;
        for (uint16_t t : {3, 4, 5, 6, 7, 1})
            r.add(RX_TRAY, RX_TRAY_COUNT, 24, t);
        Node *q = (Node *)Mdl().CreateQueryInfo(r.p(), 2, 0xFFFFFFFF);
        ASSERT_TRUE(q);
        QueryShape s = Shape(q);
        EXPECT_TRUE(s.deviceId);
        // Two exit sequences of 9, then 6 for the @PJL line, 18 for CONFIG, 99 for the print
        // trays, 4 x 102 for trays 3 to 6, 110 for tray 7, 79 for tray 1 and 24 for OUTBINSTATUS.
        EXPECT_EQ(s.text.size(), 762u);
        EXPECT_EQ(s.text, kHead + "@PJL INFO CONFIG\r\n" + kPrintTrays + TrayLines(3) + TrayLines(4) +
                              TrayLines(5) + TrayLines(6) + TrayLines(7) + TrayLines(1) +
                              "@PJL INFO OUTBINSTATUS\r\n" + kExitSeq);
        FreeTree(q);
    }
    {
        // A tray list naming the same tray a hundred times: whole lines only, closed properly.
        Record r;
        for (int i = 0; i < 100; i++)
            r.add(RX_TRAY, RX_TRAY_COUNT, 24, 7);
        Node *q = (Node *)Mdl().CreateQueryInfo(r.p(), 2, 0x8 | 0x10);
        ASSERT_TRUE(q);
        std::string text = Shape(q).text;
        // A hundred blocks of 110 characters would make 11000, so the list has to be cut.
        EXPECT_LT(text.size(), 1024u);
        ASSERT_GT(text.size(), kExitSeq.size());
        EXPECT_EQ(text.substr(text.size() - kExitSeq.size()), kExitSeq);
        EXPECT_EQ(text.substr(text.size() - kExitSeq.size() - 2, 2), "\r\n");
        FreeTree(q);
    }
}

TEST(MdlQuery, UniqueInformationQuery)
{
    int any = 0;
    Node *q = (Node *)Mdl().CreateEmulUniqQueryInfo(&any, 2, 15, 0);
    ASSERT_TRUE(q);
    QueryShape s = Shape(q);
    EXPECT_FALSE(s.deviceId);
    EXPECT_EQ(s.text, kHead + "@PJL INFO NOVX\r\n" + kExitSeq);
    FreeTree(q);
}
