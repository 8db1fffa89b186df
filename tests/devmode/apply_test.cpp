// Finishing a request: the settings copied into the application's output device mode with
// the collate rule, the sheet apply without a sheet, the chapter limits.
#include "devmode_fixture.h"
#include "dm_public.h"
#include "ini.h"
#include "path.h"
#include "stg_apply.h"
#include <string.h>
#include <string>
#include <vector>

namespace {

struct ApplyTest : DevmodeTest {
    std::vector<BYTE> in = std::vector<BYTE>(1236 + 64, 0);
    std::vector<BYTE> out = std::vector<BYTE>(1236 + 64, 0xCC);
    DEVMODEW *In() { return (DEVMODEW *)in.data(); }
    DEVMODEW *Out() { return (DEVMODEW *)out.data(); }
    void Request(uint32_t fMode)
    {
        memcpy(in.data(), ctx->settings, 1236);
        ctx->work->requestIn = In();
        ctx->work->requestOut = Out();
        ctx->work->requestFMode = fMode;
    }
};

TEST_F(ApplyTest, CopyRequestFillsTheOutputWithTheCollateRule)
{
    Request(DM_COPY);
    dm()->dmCopies = 7;
    In()->dmFields |= DM_COLLATE;
    In()->dmCollate = DMCOLLATE_TRUE;
    EXPECT_EQ(StgUpdatePreviewFlag(ctx), 1);
    EXPECT_EQ(Out()->dmCopies, 7);
    EXPECT_EQ(Out()->dmSize, 220);
    EXPECT_EQ(Out()->dmDriverExtra, 1016);
    EXPECT_EQ(memcmp(out.data() + 220, bytes() + 220, 1016 - 64), 0);
    EXPECT_EQ(out[1236], 0xCC);
    if (DmSortAvailablePending(ctx)) {
        // The application's own request for collation stands.
        EXPECT_TRUE(Out()->dmFields & DM_COLLATE);
        EXPECT_EQ(Out()->dmCollate, DMCOLLATE_TRUE);
    } else {
        // Without sorting the output never claims collation.
        EXPECT_FALSE(Out()->dmFields & DM_COLLATE);
        EXPECT_EQ(Out()->dmCollate, DMCOLLATE_FALSE);
    }
}

TEST_F(ApplyTest, RequestsWithoutUpdateOrCopyLeaveTheOutput)
{
    Request(DM_IN_BUFFER);
    ctx->work->kind &= ~CTX_KIND_DOCUMENT;
    EXPECT_EQ(StgUpdatePreviewFlag(ctx), 1);
    EXPECT_EQ(out, std::vector<BYTE>(1236 + 64, 0xCC));
}

// A foreign input shapes nothing: the output is the full device mode.
TEST_F(ApplyTest, AForeignInputStillGetsTheFullDeviceMode)
{
    Request(DM_COPY);
    In()->dmDriverExtra = 12;
    EXPECT_EQ(StgUpdatePreviewFlag(ctx), 1);
    EXPECT_EQ(Out()->dmSize, 220);
    EXPECT_EQ(Out()->dmDriverExtra, 1016);
}

TEST_F(ApplyTest, ApplyWithoutASheetCommitsAndCopies)
{
    Request(DM_COPY);
    dm()->dmCopies = 5;
    ctx->work->sheetCallback = NULL;
    EXPECT_EQ(StgApplyDocumentSheet(ctx), 1);
    EXPECT_EQ(ctx->work->sheetResultReported, 1);
    EXPECT_EQ(Out()->dmCopies, 5);
    EXPECT_EQ(StgFinishDocumentSheet(ctx), 1);
    EXPECT_EQ(StgFinishDeviceSheet(ctx), 1);
    EXPECT_EQ(StgQueryHookEvent12(ctx), 1u); // no module changes the answer word
}

TEST_F(ApplyTest, ChapterLimitsComeFromThePrinterIni)
{
    const wchar_t *ini = PathGetPrinterIni(ctx);
    ASSERT_TRUE(ini);
    std::wstring path = ini;
    std::wstring section = IniGetPrinterSection(ctx);
    CreateDirectoryW(path.substr(0, path.find_last_of(L'\\')).c_str(), NULL);
    ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), L"ChapterMax", L"12", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), L"ChapterTrayMax", L"3", path.c_str()));
    StgLoadChapterLimits(ctx);
    EXPECT_EQ(Raw(ITEM_wdmChapterMax), 12);
    EXPECT_EQ(Raw(ITEM_wdmChapterTrayMax), 3);
    WritePrivateProfileStringW(section.c_str(), L"ChapterMax", NULL, path.c_str());
    WritePrivateProfileStringW(section.c_str(), L"ChapterTrayMax", NULL, path.c_str());
    StgLoadChapterLimits(ctx);
    EXPECT_EQ(Raw(ITEM_wdmChapterMax), 0);
}

} // namespace
