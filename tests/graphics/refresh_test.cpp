// The job settings refresh at document start: collate to sort, the strings set before the job,
// the preview flag.
#include "gr_test_support.h"
#include "gr_job.h"
#include "novx_queue_test.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <gtest/gtest.h>
#include <string.h>
#include <string>

// Runs GrJobRefreshSettings and the output-set calls on a context opened from the test queue, and
// reads the settings back item by item. Each test sets items to values that the expected result
// contradicts or must preserve, makes the call and compares. Text reads string items straight from
// their place in the settings block. Tests that store a CoverTray value on the queue write the
// earlier value back at their end, because printer data outlives the context.
struct RefreshTest : NovxQueueTest {
    DriverContext *ctx = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        ctx = CtxOpen(handle(), handle(), CTX_KIND_PDEV);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use ctx->settings
        // without checking it again.
        ASSERT_TRUE(ctx && ctx->settings);
    }
    void TearDown() override
    {
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    std::string Text(uint16_t id)
    {
        ItemRecord *rec = ItmFindRecord(ctx, id);
        const char *place = (const char *)ItmGetValuePtr(ctx, rec);
        // The storage size bounds the scan, so a string that fills its whole item without a
        // terminator is still read within the item.
        return std::string(place, strnlen(place, ITM_SIZE(rec->storage)));
    }
};

TEST_F(RefreshTest, CollateDecidesSorting)
{
    // The sort item ends as 1 just where the field bit is on and the value is DMCOLLATE_TRUE. The
    // value before the call doesn't count: {false, DMCOLLATE_TRUE, 1} goes to 0.
    struct { bool field; short collate; uint32_t before, after; } cases[] = {
        {true, DMCOLLATE_TRUE, 0, 1}, {true, DMCOLLATE_TRUE, 1, 1},
        // The application's explicit "no collation" holds.
        {true, DMCOLLATE_FALSE, 1, 0}, {true, DMCOLLATE_FALSE, 0, 0},
        {false, DMCOLLATE_TRUE, 1, 0}, {false, DMCOLLATE_FALSE, 0, 0},
    };
    for (auto &c : cases) {
        DEVMODEW *dm = (DEVMODEW *)ctx->settings;
        // Field bit and value are set independently, so one row carries DMCOLLATE_TRUE without
        // dmFields announcing it.
        if (c.field)
            dm->dmFields |= DM_COLLATE;
        else
            dm->dmFields &= ~DM_COLLATE;
        dm->dmCollate = c.collate;
        ItmSetRaw(ctx, ITEM_ndmFuncSelectSort, c.before);
        // With a NULL device mode the refresh has just the context's own block to work from, which
        // is why the collate fields are written there.
        ASSERT_TRUE(GrJobRefreshSettings(ctx, NULL, GR_MERGE_START_DOC, handle(), 0));
        EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmFuncSelectSort), c.after)
            << c.field << " " << c.collate << " " << c.before;
    }
}

TEST_F(RefreshTest, StringsSetBeforeTheJobSurviveAndThePreviewFlagIsSet)
{
    // A string item is set by passing a pointer as its raw value, but Text later reads characters
    // at the item's place, not a pointer.
    ItmSetRaw(ctx, ITEM_ndmUserCode, (ItmRaw)(uintptr_t) "4711");
    ItmSetRaw(ctx, ITEM_ndmOwnerName, (ItmRaw)(uintptr_t) "Ann Lee");
    ItmSetRaw(ctx, ITEM_ndmTelLine, 3);
    // Cleared first, so that the 1 read afterwards must come from the refresh.
    ItmSetRaw(ctx, ITEM_ndmFunc2SelectPreviewFlag, 0);
    ASSERT_TRUE(GrJobRefreshSettings(ctx, NULL, GR_MERGE_START_DOC, handle(), 0));
    EXPECT_EQ(Text(ITEM_ndmUserCode), "4711");
    EXPECT_EQ(Text(ITEM_ndmOwnerName), "Ann Lee");
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmTelLine), 3u);
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmFunc2SelectPreviewFlag), 1u);
    EXPECT_FALSE(GrJobRefreshSettings(NULL, NULL, 0, NULL, 0));
}

TEST_F(RefreshTest, StoredDeviceItemsAndTheJobsDeviceModeAreTakenAgain)
{
    // A device item stored for the printer since the context was made.
    // (The cover tray: no other test program stores it on this queue.)
    BYTE before[2] = {};
    DWORD type = 0, got = 0;
    bool had = GetPrinterDataW(handle(), (LPWSTR)L"CoverTray", &type, before, sizeof before, &got) == ERROR_SUCCESS;
    BYTE tray[2] = {5, 0};
    ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)L"CoverTray", REG_BINARY, tray, sizeof tray), (DWORD)ERROR_SUCCESS);
    // The context's item is put at 0 so that a 5 afterwards must have been read from the printer
    // data {5, 0}, low byte first.
    ItmSetRaw(ctx, ITEM_ndmCoverDefTray, 0);
    // The job's device mode: three copies.
    std::vector<BYTE> copy(((DEVMODEW *)ctx->settings)->dmSize + ((DEVMODEW *)ctx->settings)->dmDriverExtra);
    // The private part follows the public one, so the copy takes dmSize + dmDriverExtra bytes; the
    // context's own block stays unchanged by the edits below.
    memcpy(copy.data(), ctx->settings, copy.size());
    DEVMODEW *dm = (DEVMODEW *)copy.data();
    dm->dmCopies = 3;
    dm->dmFields |= DM_COPIES;
    ASSERT_TRUE(GrJobRefreshSettings(ctx, dm, GR_MERGE_START_DOC, handle(), 0));
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmCoverDefTray), 5u);
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_dmCopies), 3u);
    if (had)
        SetPrinterDataW(handle(), (LPWSTR)L"CoverTray", type, before, got);
    else
        SetPrinterDataW(handle(), (LPWSTR)L"CoverTray", REG_BINARY, (LPBYTE) "\0\0", 2);
}

TEST_F(RefreshTest, OutputPaperSetBKeepsWhatTheUserChose)
{
    // Front-function bit 0x20, output "same as document": set B is saved and in use; its values
    // come back around the device-mode block, and the set is then given up.
    uint64_t front = ItmGetRaw(ctx, ITEM_ndmFrontFunc);
    // Bit 0x8 is cleared along with setting 0x20, which leaves set B as the one that can be taken.
    ItmSetRaw(ctx, ITEM_ndmFrontFunc, (front & ~0x8ull) | 0x20);
    ItmSetRaw(ctx, ITEM_ndmOutPaperSize, 1024);
    ItmSetRaw(ctx, ITEM_ndmFuncSelectScale, 0);
    ItmSetRaw(ctx, ITEM_ndmScaleType, 2);
    GrJobAdjustOptions(ctx);
    EXPECT_TRUE(GrJobOutputSetInUse(ctx, GR_OUTPUT_SET_B));
    EXPECT_FALSE(GrJobOutputSetInUse(ctx, GR_OUTPUT_SET_A)) << "bit 0x8 is off";
    // Two of the three saved items are overwritten, as a device-mode block would do. The scale
    // type is left alone and must still read 2 after the restore.
    ItmSetRaw(ctx, ITEM_ndmOutPaperSize, 9);
    ItmSetRaw(ctx, ITEM_ndmFuncSelectScale, 1);
    GrJobRestoreAutoOutput(ctx);
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize), 1024u);
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmFuncSelectScale), 0u);
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmScaleType), 2u);
    GrJobReapplyAutoOutput(ctx);
    EXPECT_FALSE(GrJobOutputSetInUse(ctx, GR_OUTPUT_SET_B));
    // An output paper of its own: no set is taken.
    ItmSetRaw(ctx, ITEM_ndmOutPaperSize, 9);
    GrJobAdjustOptions(ctx);
    EXPECT_FALSE(GrJobOutputSetInUse(ctx, GR_OUTPUT_SET_B));
    // A restore of a set not in use changes nothing.
    GrJobRestoreOutputSet(ctx, GR_OUTPUT_SET_B);
    // The 9 stands, although 1024 was saved for this set earlier in the test.
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmOutPaperSize), 9u);
    ItmSetRaw(ctx, ITEM_ndmFrontFunc, front);
}

TEST_F(RefreshTest, ANewDeviceContextReadsTheStoredDeviceItems)
{
    BYTE before[2] = {};
    DWORD type = 0, got = 0;
    bool had = GetPrinterDataW(handle(), (LPWSTR)L"CoverTray", &type, before, sizeof before, &got) == ERROR_SUCCESS;
    BYTE tray[2] = {6, 0};
    ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)L"CoverTray", REG_BINARY, tray, sizeof tray), (DWORD)ERROR_SUCCESS);
    // The context from SetUp was made before the value was stored, so a second one is opened to
    // see the 6. TearDown knows just ctx, so this one is destroyed here.
    DriverContext *fresh = CtxOpen(handle(), handle(), CTX_KIND_PDEV);
    ASSERT_TRUE(fresh && fresh->settings);
    EXPECT_EQ((uint32_t)ItmGetRaw(fresh, ITEM_ndmCoverDefTray), 6u);
    CtxDestroy(fresh, CTX_RELEASE_DESTROY);
    if (had)
        SetPrinterDataW(handle(), (LPWSTR)L"CoverTray", type, before, got);
    else
        SetPrinterDataW(handle(), (LPWSTR)L"CoverTray", REG_BINARY, (LPBYTE) "\0\0", 2);
}
