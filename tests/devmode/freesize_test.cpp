// User paper sizes: slots and codes, defaults, storage per display language, and their use in
// a merge.
#include "devmode_fixture.h"
#include "dm_merge.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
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

// The shipped English strings decorated with the sizes: a user size's name with its dimensions in
// the display unit (held within its tray's limits), the custom size behind its caption, and the
// limit texts of the custom-size dialogs.
TEST_F(FreeSizeTest, DecoratedNamesCarryTheSizesInTheDisplayUnit)
{
    auto load = [&](uint32_t id) {
        wchar_t buf[260] = {};
        ResLoadString(ctx, id, buf, 260, 1);
        return std::wstring(buf);
    };
    ItmSetRaw(ctx, ITEM_ndmDspUnit, 0);
    ItmSetRaw(ctx, ITEM_ndmLanguageID, 1);
    PstLoadFreeSizeDefaults(ctx);
    UserPaperSlot &s = ctx->work->freeSizes[3];
    EXPECT_EQ(load(112), L"User Size 4(210.0 x 297.0mm)");     // an A4 slot of the defaults
    strcpy(s.userName, "Flyer");
    s.width = 11000;
    s.length = 15000;
    s.tray = 1;
    s.orientation = 1;
    EXPECT_EQ(load(112), L"Flyer(232.9 x 317.5mm)");
    ItmSetRaw(ctx, ITEM_ndmDspUnit, 1);
    EXPECT_EQ(load(112), L"Flyer(9.17 x 12.50inch)");
    // The text is held within the tray's limits; the slot keeps its size.
    s.width = 6000;
    s.length = 30000;
    EXPECT_EQ(load(112), L"Flyer(5.83 x 17.00inch)");
    EXPECT_EQ(s.width, 6000);
    // A decimal-comma language writes its commas inside the parentheses only.
    ItmSetRaw(ctx, ITEM_ndmDspUnit, 0);
    ItmSetRaw(ctx, ITEM_ndmLanguageID, 4);
    strcpy(s.userName, "A.5");
    EXPECT_EQ(load(112), L"A.5(148,0 x 432,0mm)");
    ItmSetRaw(ctx, ITEM_ndmLanguageID, 1);
    // A slot never stored has no name and no size: it keeps its default name.
    memset(&s, 0, sizeof s);
    EXPECT_EQ(load(112), L"User Size 4(0.0 x 0.0mm)");

    ItmSetValue(ctx, ITEM_ndmPaperFreeSizeWidth, 9921);
    ItmSetValue(ctx, ITEM_ndmPaperFreeSizeLength, 14031);
    EXPECT_EQ(load(752), L"Custom Size (210.0 x 297.0mm)");
    EXPECT_EQ(load(13379), L"Custom paper size (210.0 x 297.0mm)");

    // The limits of the custom-size dialog's tray and orientation, the minimum first.
    ItmSetRaw(ctx, ITEM_wdmFreeSizeTray, 4);
    ItmSetRaw(ctx, ITEM_wdmFreeSizeOrient, 1);
    int16_t page = ctx->currentPageId;
    ctx->currentPageId = 1017;
    EXPECT_EQ(load(13273), L"Length: 148 to 600");
    EXPECT_EQ(load(13275), L"Width: 100 to 297");
    ItmSetRaw(ctx, ITEM_ndmDspUnit, 1);
    EXPECT_EQ(load(13276), L"(3.94 - 11.69)");
    // On any other page there are no limits to tell.
    ctx->currentPageId = 0;
    EXPECT_EQ(load(13274), L"(0.00 - 0.00)");
    ItmSetRaw(ctx, ITEM_ndmDspUnit, 0);
    EXPECT_EQ(load(13274), L"(0 - 0)");
    ctx->currentPageId = page;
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
