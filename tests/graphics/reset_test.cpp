// DrvResetPDEV: a job whose device mode changes between pages, and the merge that keeps the
// job's print functions.
#include "gr_test_support.h"
#include "gr_ddi.h"
#include "novx_engine.h"
#include "novx_queue_test.h"
#include "view_job.h"
#include "ctx.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>

struct ResetTest : NovxQueueTest {
    DriverContext *ctx = nullptr;
    std::wstring file;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        ctx = CtxOpen(handle(), handle(), CTX_KIND_PDEV);
        ASSERT_TRUE(ctx && ctx->settings);
        file = NovxOutputDir() + L"\\reset.bin";
        DeleteFileW(file.c_str());
    }
    void TearDown() override
    {
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    // The context's settings as a whole device mode, with the given items set first.
    std::vector<BYTE> Devmode(std::initializer_list<std::pair<uint16_t, uint32_t>> items)
    {
        for (auto &kv : items)
            ItmSetRaw(ctx, kv.first, kv.second);
        std::vector<BYTE> dm(DM_DEVMODE_SIZE);
        memcpy(dm.data(), ctx->settings, dm.size());
        return dm;
    }
    // An item's value in a device-mode buffer, read the way the context reads its own block.
    uint32_t Field(const std::vector<BYTE> &dm, uint16_t id)
    {
        std::vector<BYTE> saved(DM_DEVMODE_SIZE);
        memcpy(saved.data(), ctx->settings, saved.size());
        memcpy(ctx->settings, dm.data(), dm.size() < saved.size() ? dm.size() : saved.size());
        uint32_t v = (uint32_t)ItmGetRaw(ctx, id);
        memcpy(ctx->settings, saved.data(), saved.size());
        return v;
    }
};

TEST_F(ResetTest, InvalidPdevsAndAResetBetweenJobs)
{
    SetLastError(0);
    EXPECT_FALSE(DrvResetPDEV(NULL, NULL));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    BarePdev a, b;
    EXPECT_FALSE(DrvResetPDEV((DHPDEV)a.pdev, NULL));
    a.pdev->pageCount = 4;
    EXPECT_TRUE(DrvResetPDEV((DHPDEV)a.pdev, (DHPDEV)b.pdev)) << "no document open: nothing carried";
    EXPECT_EQ(b.pdev->pageCount, 0);
    EXPECT_EQ(b.pdev->jobFlags, 0u);
    // In a job: page count, job id, name and the output binding move over; both are reset.
    a.pdev->jobFlags = GR_JOB_DOC_OPEN;
    a.pdev->jobId = 17;
    char name[] = "Report";
    a.pdev->jobName = name;
    a.pdev->jobNameLength = 6;
    a.pdev->glyphGeneration = 3;
    b.pdev->stream.write = NULL;
    b.pdev->stream.output = NULL;
    EXPECT_TRUE(DrvResetPDEV((DHPDEV)a.pdev, (DHPDEV)b.pdev));
    EXPECT_EQ(b.pdev->pageCount, 4);
    EXPECT_EQ(b.pdev->jobId, 17u);
    EXPECT_TRUE(a.pdev->jobFlags & GR_JOB_RESET);
    EXPECT_EQ(b.pdev->jobFlags, GR_JOB_RESET | GR_JOB_DOC_OPEN);
    ASSERT_TRUE(b.pdev->jobName);
    EXPECT_NE(b.pdev->jobName, name) << "a copy in the new pool";
    EXPECT_EQ(std::string(b.pdev->jobName, 6), "Report");
    EXPECT_EQ(b.pdev->stream.output, (HANDLE)&a.out);
    EXPECT_EQ(b.pdev->glyphGeneration, 4);
    // A flush that fails stops the reset.
    BarePdev c, d;
    c.pdev->jobFlags = GR_JOB_DOC_OPEN;
    GrRecReserve(c.stream(), 16);
    c.out.failAfter = 0;
    EXPECT_FALSE(DrvResetPDEV((DHPDEV)c.pdev, (DHPDEV)d.pdev));
}

TEST_F(ResetTest, MergeKeepsTheJobsPrintFunctionsAndTakesThePageSettings)
{
    std::vector<BYTE> oldDm = Devmode({{ITEM_dmOrientation, 1}, {ITEM_dmPaperSize, 9}, {ITEM_ndmFuncSelectSort, 1},
                                       {ITEM_ndmFuncSelectTonerSave, 0}, {ITEM_ndmOutPaperSize, 9},
                                       {ITEM_dmDefaultSource, 7}, {ITEM_ndmColorMode, 1}});
    std::vector<BYTE> newDm = Devmode({{ITEM_dmOrientation, 2}, {ITEM_dmPaperSize, 11}, {ITEM_ndmFuncSelectSort, 0},
                                       {ITEM_ndmFuncSelectTonerSave, 1}, {ITEM_ndmOutPaperSize, 11},
                                       {ITEM_dmDefaultSource, 1}, {ITEM_ndmColorMode, 2}});
    std::vector<BYTE> merged = newDm;
    ASSERT_TRUE(GrPdevMergeResetDevmode(ctx, (DEVMODEW *)oldDm.data(), (DEVMODEW *)merged.data()));
    EXPECT_EQ(Field(merged, ITEM_dmOrientation), 2u) << "the new page settings";
    EXPECT_EQ(Field(merged, ITEM_dmPaperSize), 11u);
    EXPECT_EQ(Field(merged, ITEM_ndmFuncSelectTonerSave), 1u) << "a bit item takes its own bit";
    EXPECT_EQ(Field(merged, ITEM_ndmColorMode), 2u);
    EXPECT_EQ(Field(merged, ITEM_ndmFuncSelectSort), 1u) << "the old finishing";
    EXPECT_EQ(Field(merged, ITEM_ndmOutPaperSize), 9u) << "output paper not automatic: the old one stays";
    EXPECT_EQ(Field(merged, ITEM_dmDefaultSource), 7u);
    // With the automatic output paper in the old device mode the new paper source is taken.
    oldDm = Devmode({{ITEM_ndmOutPaperSize, 1024}, {ITEM_dmDefaultSource, 7}});
    merged = newDm;
    ASSERT_TRUE(GrPdevMergeResetDevmode(ctx, (DEVMODEW *)oldDm.data(), (DEVMODEW *)merged.data()));
    EXPECT_EQ(Field(merged, ITEM_ndmOutPaperSize), 11u);
    EXPECT_EQ(Field(merged, ITEM_dmDefaultSource), 1u);
    // Another print quality: the new device mode is used unchanged.
    oldDm = Devmode({{ITEM_dmPrintQuality, 600}});
    std::vector<BYTE> other = Devmode({{ITEM_dmPrintQuality, 1200}});
    merged = other;
    EXPECT_FALSE(GrPdevMergeResetDevmode(ctx, (DEVMODEW *)oldDm.data(), (DEVMODEW *)merged.data()));
    EXPECT_EQ(merged, other);
    // Copies of different sizes: only what both hold is touched.
    std::vector<BYTE> shortNew(DM_PUBLIC_SIZE + 8, 0xEE);
    memcpy(shortNew.data(), newDm.data(), DM_PUBLIC_SIZE);
    ((DEVMODEW *)shortNew.data())->dmDriverExtra = 0;
    ((DEVMODEW *)shortNew.data())->dmPrintQuality = ((DEVMODEW *)oldDm.data())->dmPrintQuality;
    ((DEVMODEW *)shortNew.data())->dmColor = ((DEVMODEW *)oldDm.data())->dmColor;
    GrPdevMergeResetDevmode(ctx, (DEVMODEW *)oldDm.data(), (DEVMODEW *)shortNew.data());
    for (size_t i = DM_PUBLIC_SIZE; i < shortNew.size(); i++)
        EXPECT_EQ(shortNew[i], 0xEE) << "byte " << i << " beyond the new copy";
    EXPECT_EQ(((DEVMODEW *)shortNew.data())->dmSize, DM_PUBLIC_SIZE);
    EXPECT_FALSE(GrPdevMergeResetDevmode(ctx, NULL, (DEVMODEW *)merged.data()));
}

// A job printed through our engine whose device mode changes after page 1 (ResetDC), read back
// through the job viewer: one job, the job header sent again before page 2, the job name once.
TEST_F(ResetTest, AJobGoesOnAcrossADeviceModeChange)
{
    std::vector<BYTE> portrait = Devmode({{ITEM_dmOrientation, 1}});
    std::vector<BYTE> landscape = Devmode({{ITEM_dmOrientation, 2}});
    NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, (DEVMODEW *)portrait.data());
    ASSERT_TRUE(dev) << GetLastError();
    ASSERT_TRUE(NovxEngStartDoc(dev, L"Two \"modes\"", file.c_str()));
    ASSERT_TRUE(NovxEngStartPage(dev));
    ASSERT_TRUE(NovxEngEndPage(dev));
    ASSERT_TRUE(NovxEngResetDC(dev, (DEVMODEW *)landscape.data()));
    ASSERT_TRUE(NovxEngStartPage(dev));
    ASSERT_TRUE(NovxEngEndPage(dev));
    ASSERT_TRUE(NovxEngEndDoc(dev));
    NovxEngClose(dev);
    std::vector<uint8_t> bytes = ReadWholeFile(file);
    ViewJob job;
    ASSERT_TRUE(ViewReadJob(bytes, &job));
    EXPECT_EQ(job.pages.size(), 2u);
    std::vector<JobBlock> blocks;
    ASSERT_TRUE(SplitBlocks(bytes, &blocks));
    std::string types = BlockTypes(blocks);
    size_t firstHeader = types.find("F3"), secondPage = types.find("F4", types.find("F1"));
    ASSERT_NE(secondPage, std::string::npos) << types;
    EXPECT_NE(types.substr(types.find("F1"), secondPage - types.find("F1")).find("F3"), std::string::npos)
        << "the job header again before page 2: " << types;
    EXPECT_EQ(firstHeader, 0u) << types;
    std::string listing = ViewListJob(job);
    size_t names = 0;
    for (size_t at = listing.find("JOBNAME"); at != std::string::npos; at = listing.find("JOBNAME", at + 1))
        names++;
    EXPECT_EQ(names, 1u) << "the job-name line only on page 1\n" << listing;
    // A reset with nothing printed yet (between jobs) leaves the next job as it would be.
    dev = NovxEngOpen(kNovxTestPrinter, (DEVMODEW *)portrait.data());
    ASSERT_TRUE(dev);
    EXPECT_TRUE(NovxEngResetDC(dev, (DEVMODEW *)landscape.data()));
    NovxEngClose(dev);
}
