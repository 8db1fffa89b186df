// IEEE 1284 device-ID strings handed back in the reply tree.
#include "mdl_test.h"

static BOOL FeedId(Record &r, const std::string &id, DWORD *error = NULL)
{
    return FeedReply(r, NULL, NULL, id.c_str(), error);
}

static std::string EngineText(uint8_t *node) { return std::string((const char *)node + 20); }

TEST(MdlDeviceId, FullString)
{
    Record r;
    r.add(RX_EMUL, RX_EMUL_COUNT, 32, 9); // command sets do not touch the emulations here
    DWORD error;
    ASSERT_TRUE(FeedId(r, "MFG:Maker Co;MDL:Model X 5000;DES:Office MFP;CMD:NXDL,PS,PCL;"
                          "STS:10001/40440,1,Ready to print;NIJ:12345/1,2;", &error));
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(r.str(RX_MAKER), "Maker Co");
    EXPECT_EQ(r.str(RX_MODEL), "Model X 5000");
    EXPECT_EQ(r.str(RX_DESC), "Office MFP");
    EXPECT_EQ(r.u8(RX_MODEL_INDEX), 255);
    EXPECT_EQ(r.ids(RX_EMUL), (std::vector<uint16_t>{9}));
    std::vector<uint8_t *> engine = r.list(RX_ENGINE);
    ASSERT_EQ(engine.size(), 2u);
    EXPECT_EQ(r.u32(RX_ENGINE_COUNT), 2u);
    EXPECT_EQ(At<int32_t>(engine[0], 16), 10001);
    EXPECT_EQ(At<int32_t>(engine[1], 16), 40440);
    EXPECT_EQ(At<uint32_t>(engine[0], 8), 280u);
    EXPECT_EQ(EngineText(engine[0]), "Ready to print");
    EXPECT_EQ(EngineText(engine[1]), "Ready to print");
    EXPECT_EQ(r.u8(RX_STATE), 1);
    EXPECT_EQ(r.u8(RX_NOT_READY), 0);
    EXPECT_EQ(r.u8(RX_ERROR), 0); // 40440 is not an error
    std::vector<uint8_t *> counter = r.list(RX_COUNTER);
    ASSERT_EQ(counter.size(), 1u);
    EXPECT_EQ(At<uint16_t>(counter[0], 12), 1);
    EXPECT_EQ(At<int32_t>(counter[0], 16), 12345);
    EXPECT_EQ(r.u32(RX_COUNTER_COUNT), 1u);
    EXPECT_TRUE(r.list(RX_SUPPLY).empty()); // this model names no supplies

    // A second string replaces the strings and the status list.
    ASSERT_TRUE(FeedId(r, "MFG:Other;STS:410023,3,;"));
    EXPECT_EQ(r.str(RX_MAKER), "Other");
    EXPECT_EQ(r.str(RX_MODEL), "Model X 5000");
    engine = r.list(RX_ENGINE);
    ASSERT_EQ(engine.size(), 1u);
    EXPECT_EQ(At<uint16_t>(engine[0], 12), (uint16_t)(410023 & 0xFFFF));
    EXPECT_EQ(At<int32_t>(engine[0], 16), 410023);
    EXPECT_EQ(EngineText(engine[0]), "");
    EXPECT_EQ(r.u8(RX_STATE), 3);
    EXPECT_EQ(r.u8(RX_NOT_READY), 1);
}

TEST(MdlDeviceId, StatusFieldCases)
{
    struct Case { const char *sts; size_t nodes; uint8_t state, notReady, error; };
    const Case cases[] = {
        {"40010,2,Jam", 1, 2, 1, 1},
        {"10002,1,", 1, 1, 0, 1},
        {"50101,1,", 1, 1, 0, 0},
        {"40441/40342/49999,1,", 3, 1, 0, 1},
        {"40000/50000,1,", 2, 1, 0, 0},
        {",1,Text", 0, 1, 0, 0},
        {"//,1,", 0, 1, 0, 0},
        {"  -254 ,5", 1, 5, 1, 0},
        {"", 0, 0, 1, 0},
    };
    for (const Case &c : cases) {
        Record r;
        r.add(RX_ENGINE, RX_ENGINE_COUNT, 280, 77);
        ASSERT_TRUE(FeedId(r, std::string("STS:") + c.sts + ";")) << c.sts;
        EXPECT_EQ(r.list(RX_ENGINE).size(), c.nodes) << c.sts;
        EXPECT_EQ(r.u32(RX_ENGINE_COUNT), c.nodes) << c.sts;
        EXPECT_EQ(r.u8(RX_STATE), c.state) << c.sts;
        EXPECT_EQ(r.u8(RX_NOT_READY), c.notReady) << c.sts;
        EXPECT_EQ(r.u8(RX_ERROR), c.error) << c.sts;
    }
}

TEST(MdlDeviceId, LongAndUnfamiliarFields)
{
    // A value of 300 characters is cut to 255; the rest of it does not become a field.
    std::string maker(256, 'M');
    maker += "MDL:Forged;DES:Forged";
    maker.resize(300, 'Z');
    Record r;
    ASSERT_TRUE(FeedId(r, "MFG:" + maker + ";DES:Real;"));
    EXPECT_EQ(r.str(RX_MAKER), std::string(255, 'M'));
    EXPECT_EQ(r.str(RX_MODEL), "<null>");
    EXPECT_EQ(r.str(RX_DESC), "Real");

    // Unfamiliar keys are passed over; keys are compared exactly; a field without ';' ends the
    // string.
    Record s;
    ASSERT_TRUE(FeedId(s, "XYZ:abc;mfg:lower;CLS:PRINTER;MDL:Last"));
    EXPECT_EQ(s.str(RX_MAKER), "<null>");
    EXPECT_EQ(s.str(RX_MODEL), "Last");

    // A key longer than the buffer is dropped whole with its value.
    Record t;
    ASSERT_TRUE(FeedId(t, std::string(400, 'K') + ":value;MFG:After;"));
    EXPECT_EQ(t.str(RX_MAKER), "After");
}
