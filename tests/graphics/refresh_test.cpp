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

struct RefreshTest : NovxQueueTest {
    DriverContext *ctx = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        ctx = CtxOpen(handle(), handle(), CTX_KIND_PDEV);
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
        return std::string(place, strnlen(place, ITM_SIZE(rec->storage)));
    }
};

TEST_F(RefreshTest, CollateDecidesSorting)
{
    struct { bool field; short collate; uint32_t before, after; } cases[] = {
        {true, DMCOLLATE_TRUE, 0, 1}, {true, DMCOLLATE_TRUE, 1, 1},
        // The application's explicit "no collation" holds.
        {true, DMCOLLATE_FALSE, 1, 0}, {true, DMCOLLATE_FALSE, 0, 0},
        {false, DMCOLLATE_TRUE, 1, 0}, {false, DMCOLLATE_FALSE, 0, 0},
    };
    for (auto &c : cases) {
        DEVMODEW *dm = (DEVMODEW *)ctx->settings;
        if (c.field)
            dm->dmFields |= DM_COLLATE;
        else
            dm->dmFields &= ~DM_COLLATE;
        dm->dmCollate = c.collate;
        ItmSetRaw(ctx, ITEM_ndmFuncSelectSort, c.before);
        ASSERT_TRUE(GrJobRefreshSettings(ctx, NULL, GR_MERGE_START_DOC, handle(), 0));
        EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmFuncSelectSort), c.after)
            << c.field << " " << c.collate << " " << c.before;
    }
}

TEST_F(RefreshTest, StringsSetBeforeTheJobSurviveAndThePreviewFlagIsSet)
{
    ItmSetRaw(ctx, ITEM_ndmUserCode, (ItmRaw)(uintptr_t) "4711");
    ItmSetRaw(ctx, ITEM_ndmOwnerName, (ItmRaw)(uintptr_t) "Ann Lee");
    ItmSetRaw(ctx, ITEM_ndmTelLine, 3);
    ItmSetRaw(ctx, ITEM_ndmFunc2SelectPreviewFlag, 0);
    ASSERT_TRUE(GrJobRefreshSettings(ctx, NULL, GR_MERGE_START_DOC, handle(), 0));
    EXPECT_EQ(Text(ITEM_ndmUserCode), "4711");
    EXPECT_EQ(Text(ITEM_ndmOwnerName), "Ann Lee");
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmTelLine), 3u);
    EXPECT_EQ((uint32_t)ItmGetRaw(ctx, ITEM_ndmFunc2SelectPreviewFlag), 1u);
    EXPECT_FALSE(GrJobRefreshSettings(NULL, NULL, 0, NULL, 0));
}
