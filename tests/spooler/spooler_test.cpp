// The driver installed on a queue of the real spooler and called the way applications do.
#include "novx_test.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <vector>

struct SpoolerTest : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
};

TEST_F(SpoolerTest, QueueUsesTheBuiltDriverFiles)
{
    NovxPrinter printer;
    ASSERT_NE(printer.handle, nullptr);
    DWORD needed = 0;
    // The first call passes no buffer, so it fails on purpose and only reports in needed how many
    // bytes level 3 takes. The strings di points to lie in that same buffer, so buf must outlive
    // di.
    GetPrinterDriverW(printer.handle, NULL, 3, NULL, 0, &needed);
    ASSERT_GT(needed, 0u);
    std::vector<BYTE> buf(needed);
    ASSERT_TRUE(GetPrinterDriverW(printer.handle, NULL, 3, buf.data(), needed, &needed));
    const DRIVER_INFO_3W *di = (const DRIVER_INFO_3W *)buf.data();
    EXPECT_STREQ(di->pName, kNovxTestDriver);
    EXPECT_NE(wcsstr(di->pDriverPath, L"novxgr.dll"), nullptr);
    EXPECT_NE(wcsstr(di->pConfigFile, L"novxui.dll"), nullptr);
    EXPECT_NE(wcsstr(di->pDataFile, L"NQ48C170.dat"), nullptr);
    EXPECT_NE(GetFileAttributesW(di->pConfigFile), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SpoolerTest, DocumentPropertiesSizeQueryReachesTheInterfaceDll)
{
    NovxPrinter printer;
    ASSERT_NE(printer.handle, nullptr);
    // With a mode of 0 the call returns the byte size of the whole device mode, public part plus
    // the driver's private part, so a change in the length of either shows up here as a number
    // other than 1236.
    EXPECT_EQ(DocumentPropertiesW(NULL, printer.handle, (LPWSTR)kNovxTestPrinter, NULL, NULL, 0), 1236);
}

TEST_F(SpoolerTest, SecondQueueOnTheSameDriverCanBeAddedAndDeleted)
{
    const wchar_t *name = L"NOVX Second Queue";
    ASSERT_TRUE(NovxInstallTestPrinter(name));
    {
        // The block ends this printer object before the queue is deleted, so the test does not
        // hold its own one across the delete.
        NovxPrinter printer(name);
        ASSERT_NE(printer.handle, nullptr);
        EXPECT_EQ(DocumentPropertiesW(NULL, printer.handle, (LPWSTR)name, NULL, NULL, 0), 1236);
    }
    EXPECT_TRUE(NovxDeleteTestPrinter(name));
    // Opening the queue by name again is the proof of deletion: the handle must now stay null.
    NovxPrinter gone(name);
    EXPECT_EQ(gone.handle, nullptr);
}
