// User paper sizes: slots and codes, defaults, storage per display language, and their use in
// a merge.
#include "devmode_fixture.h"
#include "dm_merge.h"
#include "ini.h"
#include "path.h"
#include "pst_freesize.h"
#include "res.h"
#include "unit.h"
#include <string.h>
#include <string>

namespace {

TEST(FreeSizeCodes, SlotsAndCodesMapBothWays)
{
    struct { int32_t code; int slot; } codes[] = {{393, 9}, {256, 10}, {448, 11}, {384, 0}, {500, 0}, {385, 1}};
    for (const auto &c : codes)
        EXPECT_EQ(PstFreeSizeSlotOfCode(c.code, nullptr), c.slot) << c.code;
    EXPECT_EQ(PstFreeSizeCodeOfSlot(11, 12, nullptr), 448);
    EXPECT_EQ(PstFreeSizeCodeOfSlot(11, 10, nullptr), 0);
    EXPECT_EQ(PstFreeSizeCodeOfSlot(0, 10, nullptr), 384);
    EXPECT_EQ(PstFreeSizeCodeOfSlot(-1, 10, nullptr), 0);
    EXPECT_EQ(PstIsFreeSizePaper(384), 1);
    EXPECT_EQ(PstIsFreeSizePaper(393), 1);
    EXPECT_EQ(PstIsFreeSizePaper(394), 0);
    EXPECT_EQ(PstIsFreeSizePaper(256), 0);
    EXPECT_EQ(PstIsFreeSizePaper(384 + 0x10000), 1);   // compared as 16 bits
}

struct FreeSizeTest : DevmodeTest {
    void SetUp() override
    {
        DevmodeTest::SetUp();
        // The per-printer INI's folder is made by the printer's set-up; make sure it is there.
        wchar_t dir[MAX_PATH];
        const wchar_t *ini = PathGetPrinterIni(ctx);
        ASSERT_NE(ini, nullptr);
        wcsncpy(dir, ini, MAX_PATH - 1);
        dir[MAX_PATH - 1] = 0;
        wchar_t *slash = wcsrchr(dir, L'\\');
        if (slash) {
            *slash = 0;
            CreateDirectoryW(dir, nullptr);
        }
    }
    void TearDown() override
    {
        // Leave no sections behind for the other tests.
        const wchar_t *ini = PathGetPrinterIni(ctx);
        for (int n = 0; ini && n < 10; n++) {
            wchar_t section[32];
            WritePrivateProfileStringW(PstFreeSizeSectionName(section, n, 0, ctx), nullptr, nullptr, ini);
        }
        DevmodeTest::TearDown();
    }
};

TEST_F(FreeSizeTest, SectionNamesCarryTheDisplayLanguage)
{
    wchar_t section[32];
    PstFreeSizeSectionName(section, 3, 0, ctx);
    std::wstring expected = std::wstring(L"FreeSize3") + ResGetLanguageCode(ctx);
    EXPECT_EQ(std::wstring(section), expected);
}

TEST_F(FreeSizeTest, DefaultsAreTenA4SlotsWithoutDriverIniSections)
{
    PstLoadFreeSizeDefaults(ctx);
    for (int n = 0; n < 10; n++) {
        const UserPaperSlot &s = ctx->work->freeSizes[n];
        EXPECT_EQ(s.width, 9921) << n;
        EXPECT_EQ(s.length, 14031) << n;
        EXPECT_EQ(s.tray, 4) << n;
        EXPECT_EQ(s.orientation, 1) << n;
        EXPECT_LT(strlen(s.userName), 64u);
    }
}

TEST_F(FreeSizeTest, SlotsAreSavedReloadedAndPublished)
{
    PstLoadFreeSizeDefaults(ctx);
    UserPaperSlot &s = ctx->work->freeSizes[3];
    s.width = 6000;
    s.length = 9000;
    s.tray = 2;
    s.orientation = 2;
    strcpy(s.userName, "Flyer");
    PstSaveAllFreeSizes(ctx);

    DriverContext *other = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
    ASSERT_NE(other, nullptr);
    ItmRaw working = ItmGetRaw(other, ITEM_wdmFreeSizeWidth);
    PstReloadFreeSizes(other);
    const UserPaperSlot &r = other->work->freeSizes[3];
    EXPECT_EQ(r.width, 6000);
    EXPECT_EQ(r.length, 9000);
    EXPECT_EQ(r.tray, 2);
    EXPECT_EQ(r.orientation, 2);
    EXPECT_STREQ(r.userName, "Flyer");
    // Published into the slot's four items; the working items keep their earlier values.
    EXPECT_EQ(ItmGetRaw(other, ITEM_wdmFreeSize1Width + 12), 6000u);
    EXPECT_EQ(ItmGetRaw(other, ITEM_wdmFreeSize1Width + 13), 9000u);
    EXPECT_EQ(ItmGetRaw(other, ITEM_wdmFreeSizeWidth), working);
    // Loaded once per context.
    other->work->freeSizes[3].width = 1;
    PstReloadFreeSizes(other);
    EXPECT_EQ(other->work->freeSizes[3].width, 1);
    CtxDestroy(other, CTX_RELEASE_DESTROY);
}

TEST_F(FreeSizeTest, FreeSizeCountIsTenOrNothing)
{
    const wchar_t *ini = PathGetDriverIni(ctx);
    const wchar_t *section = IniGetLangSection(ctx);
    ASSERT_NE(ini, nullptr);
    ASSERT_NE(section, nullptr);
    std::wstring iniPath = ini, sectionName = section;
    for (int v : {9, 10, 11}) {
        WritePrivateProfileStringW(sectionName.c_str(), L"FreeSizeCount", std::to_wstring(v).c_str(), iniPath.c_str());
        EXPECT_EQ(PstReadFreeSizeCount(ctx), v == 10 ? 10 : 0) << v;
    }
    WritePrivateProfileStringW(sectionName.c_str(), L"FreeSizeCount", nullptr, iniPath.c_str());
}

TEST_F(FreeSizeTest, MergingAUserPaperTakesTheSizeOfItsSlot)
{
    PstLoadFreeSizeDefaults(ctx);
    ctx->work->freeSizes[2].width = 6000;
    ctx->work->freeSizes[2].length = 9000;
    PstSaveAllFreeSizes(ctx);
    DevmodeCopy in(ctx);
    in.dm()->dmFields = DM_PAPERSIZE;
    in.dm()->dmPaperSize = 386;
    ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(dm()->dmPaperSize, 386);
    EXPECT_EQ(dm()->dmPaperWidth, (short)UnitFromDots(UNIT_10TH_MM, 6000, 1200));
    EXPECT_EQ(dm()->dmPaperLength, (short)UnitFromDots(UNIT_10TH_MM, 9000, 1200));
    EXPECT_TRUE(dm()->dmFields & DM_PAPERLENGTH);
    // The edit items hold the slot afterwards.
    EXPECT_EQ(ItmGetValue(ctx, ITEM_wdmSrcFreeSizeWidth), 6000u);
}

} // namespace
