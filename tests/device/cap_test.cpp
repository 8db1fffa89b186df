// The print-notification probe against its stand-in module, and the capability predicates.
#include "device_fixture.h"
#include "cap.h"
#include "itm_ids.h"
#include "srv_notify.h"

namespace {

struct Notification : DeviceTest {
    void SetUp() override
    {
        DeviceTest::SetUp();
        c = Open();
        ASSERT_NE(c, nullptr);
        log = DeviceFreshLog(L"NOVX_NOTIFY_LOG", L"notify_log.txt");
    }
    void TearDown() override
    {
        DeviceRemoveStub(SRV_NOTIFY_MODULE, true);
        SetEnvironmentVariableW(L"NOVX_NOTIFY", NULL);
        DeviceTest::TearDown();
    }
    // Gives all four items one known value, so that an item the probe writes can be told from one
    // it leaves alone.
    void Preset(ItmRaw value)
    {
        for (uint16_t id : {ITEM_ndmSupportFunc2SelectJobComplete, ITEM_ndmSupportFunc2SelectJobErr,
                            ITEM_ndmFunc2SelectJobComplete, ITEM_ndmFunc2SelectJobErr})
            ItmSetRaw(c, id, value);
    }
    ItmRaw Get(uint16_t id) { return ItmGetRaw(c, id); }
    DriverContext *c = nullptr;
    std::wstring log;
};

TEST_F(Notification, AnswersOfTheModuleBecomeTheFourItems)
{
    ASSERT_TRUE(DeviceInstallStub(L"notify_module.dll", SRV_NOTIFY_MODULE, true));
    // The four numbers are the result and the bits of the capability call, then the result and the
    // bits of the value call. A result of 0 is success, bit 1 stands for completion and bit 2 for
    // errors. So "0 2 0 2" gives support 0 and 1 and selection 0 and 1. A 9 in the last columns
    // means the preset value is kept.
    struct Case {
        const wchar_t *answers;
        uint32_t flags;
        ItmRaw supportComplete, supportErr, complete, err;
    } cases[] = {
        {L"0 3 0 1", 0, 1, 1, 1, 0},
        {L"0 2 0 2", 0, 0, 1, 0, 1},
        {L"0 3 0 3", SRV_NOTIFY_CAPABILITY_ONLY, 1, 1, 9, 9}, // the value is not asked
        {L"0 1 5 3", 0, 1, 0, 9, 9},                          // a failed value answer keeps them
        {L"7 3 0 3", 0, 0, 0, 9, 9},                          // a failed capability clears support
    };
    for (const Case &k : cases) {
        SetEnvironmentVariableW(L"NOVX_NOTIFY", k.answers);
        Preset(9);
        SrvProbePrintNotification(c, k.flags);
        EXPECT_EQ(Get(ITEM_ndmSupportFunc2SelectJobComplete), k.supportComplete) << k.answers;
        EXPECT_EQ(Get(ITEM_ndmSupportFunc2SelectJobErr), k.supportErr) << k.answers;
        // Single-bit items read back as 0 or 1; a kept 9 reads as 1.
        EXPECT_EQ(Get(ITEM_ndmFunc2SelectJobComplete), k.complete == 9 ? 1 : k.complete) << k.answers;
        EXPECT_EQ(Get(ITEM_ndmFunc2SelectJobErr), k.err == 9 ? 1 : k.err) << k.answers;
    }
    std::vector<std::wstring> lines = NovxReadLog(log);
    EXPECT_EQ(DeviceLogCount(lines, L"Capability NOVX Device Printer"), 5u);
    // Rows one, two and four ask for the value. Row three is limited to the capability by its
    // flag, and row five stops at the failed capability. The count is needed because a kept 9 and
    // a written 1 both read back as 1.
    EXPECT_EQ(DeviceLogCount(lines, L"Value"), 3u);
}

TEST_F(Notification, WithoutTheModuleSupportIsCleared)
{
    DeviceRemoveStub(SRV_NOTIFY_MODULE, true);
    // All four start at 1, so the result shows that only the two support items are cleared and the
    // selections stay.
    Preset(1);
    SrvProbePrintNotification(c, 0);
    EXPECT_EQ(Get(ITEM_ndmSupportFunc2SelectJobComplete), 0u);
    EXPECT_EQ(Get(ITEM_ndmSupportFunc2SelectJobErr), 0u);
    EXPECT_EQ(Get(ITEM_ndmFunc2SelectJobComplete), 1u);
    EXPECT_EQ(Get(ITEM_ndmFunc2SelectJobErr), 1u);
}

TEST_F(Notification, Predicates)
{
    ItmSetRaw(c, ITEM_wdmCustomFunc0, 1);
    ItmSetRaw(c, ITEM_wdmCustomFunc31, 1);
    EXPECT_EQ(CapGetCustomFunction(c, ITEM_wdmCustomFunc0), 1u);
    EXPECT_EQ(CapGetCustomFunction(c, ITEM_wdmCustomFunc31), 1u);
    // The numbers just outside the block at either end answer 0 and do not read a neighbouring
    // item.
    EXPECT_EQ(CapGetCustomFunction(c, ITEM_wdmCustomFunc0 - 1), 0u);
    EXPECT_EQ(CapGetCustomFunction(c, ITEM_wdmCustomFunc31 + 1), 0u);
    // Only switch 1 is on. Zero, negative numbers down to the lowest int16_t and the other numbers
    // tried answer 0.
    struct { int16_t n; int on; } switches[] = {{1, 1}, {2, 0}, {8, 0}, {0, 0}, {9, 0}, {-1, 0}, {-32768, 0}};
    for (const auto &k : switches)
        EXPECT_EQ(CapIsFeatureSwitchOn(k.n), k.on) << k.n;
    EXPECT_EQ(CapIsReservedSwitchSet(), 0);
    EXPECT_EQ(CapHasFeature15(), 0);
    CapStoreTrayValue(1, ITEM_ndmTrayLock0, 1, c);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmTrayLock0), 1u);
}

} // namespace
