// Preset, quality-set and stamp lists through their whole life, and the administrator's locks
// after preset and quality loads.
#include "setup_fixture.h"
#include "sys.h"
#include "itm_ids.h"
#include "pst.h"
#include "stg.h"
#include "ucf_presets.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct Lists : SetupTest {
    void SetUp() override
    {
        SetupTest::SetUp();
        const wchar_t *section = SysGetPrinterName(ctx);
        std::wstring ini = PrinterIni();
        WritePrivateProfileStringW(section, NULL, NULL, ini.c_str());
        WritePrivateProfileStringW(IniLang().c_str(), L"StampCount", L"0", ini.c_str());
    }
    std::wstring IniLang() { return ctx->work->langSection; }
    std::wstring Key(const wchar_t *section, const wchar_t *key)
    {
        wchar_t buf[1100] = {};
        GetPrivateProfileStringW(section, key, L"", buf, 1100, PrinterIni().c_str());
        return buf;
    }
    void SaveStamp(int n, const wchar_t *text)
    {
        SetText(929, text);
        ASSERT_EQ(PstSaveStampAt(ctx, n), 1);
    }
    std::wstring StampText(int n)
    {
        SetText(929, L"");
        PstLoadStampAt(ctx, n);
        return Text(929);
    }
};

TEST_F(Lists, StampsAreSavedMovedOnDeleteAndCounted)
{
    const wchar_t *texts[] = {L"ZERO", L"ONE", L"TWO", L"THREE"};
    for (int n = 0; n < 4; n++)
        SaveStamp(n, texts[n]);
    EXPECT_EQ(PstGetStampCount(ctx), 4);
    EXPECT_EQ(PstDeleteStamp(ctx, 1), 1);
    EXPECT_EQ(PstGetStampCount(ctx), 3);
    EXPECT_EQ(StampText(0), L"ZERO");
    EXPECT_EQ(StampText(1), L"TWO");
    EXPECT_EQ(StampText(2), L"THREE");
    EXPECT_EQ((int)Raw(ITEM_ndmWmID), 2);
    // The old last section stays outside the count.
    std::wstring last = L"Stamp3" + IniLang();
    EXPECT_EQ(Key(last.c_str(), L"wdmWmChar"), L"THREE");

    // Out-of-range indexes are refused and change nothing.
    EXPECT_EQ(PstDeleteStamp(ctx, 3), 0);
    EXPECT_EQ(PstDeleteStamp(ctx, -1), 0);
    EXPECT_EQ(PstGetStampCount(ctx), 3);

    SaveStamp(7, L"SEVEN");
    EXPECT_EQ(PstGetStampCount(ctx), 8);
    SaveStamp(PST_STAMP_WORKING, L"WORK");
    EXPECT_EQ(PstGetStampCount(ctx), 8);
    PstSetStampCount(ctx, 0);
    EXPECT_EQ(PstDeleteStamp(ctx, 0), 0);
    EXPECT_EQ(PstGetStampCount(ctx), 0);
}

// Stored counts that no list can be: the lists are read as at most 256 entries long (their
// entries are numbered by byte items) and never as negative; a full list takes no append.
TEST_F(Lists, DamagedCountsAreBoundedByWhatAListCanHold)
{
    const wchar_t *section = SysGetPrinterName(ctx);
    std::wstring ini = PrinterIni();
    struct Case { const wchar_t *stored; int expected; };
    const Case cases[] = {{L"2147483647", PST_LIST_MAX}, {L"65536", PST_LIST_MAX}, {L"257", PST_LIST_MAX},
                          {L"256", 256}, {L"3", 3}, {L"-5", 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(k.stored)));
        WritePrivateProfileStringW(section, L"Count", k.stored, ini.c_str());
        WritePrivateProfileStringW(section, L"QualityCount", k.stored, ini.c_str());
        WritePrivateProfileStringW(IniLang().c_str(), L"StampCount", k.stored, ini.c_str());
        EXPECT_EQ(PstGetPresetCount(ctx), k.expected);
        EXPECT_EQ(PstGetQualityCount(ctx), k.expected);
        EXPECT_EQ(PstGetStampCount(ctx), k.expected);
        EXPECT_EQ(PstGetFileStampCount(ini.c_str(), IniLang().c_str(), ctx), k.expected);
    }
    WritePrivateProfileStringW(section, L"Count", L"2147483647", ini.c_str());
    WritePrivateProfileStringW(section, L"QualityCount", L"2147483647", ini.c_str());
    EXPECT_EQ(UcfPresetAppend(ctx, L"C:\\p.nst", L"P", L""), 0);
    EXPECT_EQ(StgAppendQualityEntry(ctx, L"C:\\q.nsq", L"Q"), 0);
    EXPECT_EQ(Key(section, L"Count"), L"2147483647");
    EXPECT_EQ(Key(section, L"QualityCount"), L"2147483647");
    EXPECT_EQ(Key(section, L"PresetList256"), L"");
    WritePrivateProfileStringW(section, L"Count", L"0", ini.c_str());
    WritePrivateProfileStringW(section, L"QualityCount", L"0", ini.c_str());
    WritePrivateProfileStringW(IniLang().c_str(), L"StampCount", L"0", ini.c_str());
}

TEST_F(Lists, PresetsFromSaveToCacheAndBrokenFiles)
{
    wchar_t file0[1025], file1[1025];
    ASSERT_EQ(PstNewPresetFileName(ctx, file0), 1);
    DeleteFileW(file0);
    // A save writes the list's name and comment from the settings.
    Set(ITEM_ndmMediaType, 2);
    SetText(ITEM_wdmPresetName, L"Plain");
    SetText(ITEM_wdmPresetComment, L"first");
    ASSERT_EQ(UcfPresetAppend(ctx, file0, L"Plain", L"first"), 1);
    ASSERT_EQ(PstSavePresetAt(ctx, 0), 1);
    // The new file's printer section now has a machine ID: the next free name is another.
    ASSERT_EQ(PstNewPresetFileName(ctx, file1), 1);
    EXPECT_NE(std::wstring(file0), std::wstring(file1));
    DeleteFileW(file1);
    Set(ITEM_ndmMediaType, 5);
    SetText(ITEM_wdmPresetName, L"Thick");
    SetText(ITEM_wdmPresetComment, L"second");
    ASSERT_EQ(UcfPresetAppend(ctx, file1, L"Thick", L"second"), 1);
    ASSERT_EQ(PstSavePresetAt(ctx, 1), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 2);

    Set(ITEM_ndmMediaType, 1);
    PstLoadPresetAt(ctx, 1);
    EXPECT_EQ(Raw(ITEM_ndmMediaType), 5u);
    EXPECT_EQ(Text(ITEM_wdmPresetName), L"Thick");
    EXPECT_EQ(Text(ITEM_wdmPresetComment), L"second");

    // The second load comes from the cache: the file is not read again.
    DeleteFileW(file1);
    Set(ITEM_ndmMediaType, 1);
    EXPECT_EQ(PstLoadPresetAt(ctx, 1), 1);
    EXPECT_EQ(Raw(ITEM_ndmMediaType), 5u);

    // After a save the cache is dropped; an unreadable file keeps its entry and preset 0 is
    // loaded in its place.
    Set(ITEM_ndmMediaType, 2);
    PstSavePresetAt(ctx, 0);
    DeleteFileW(file1);
    PstLoadPresetAt(ctx, 1);
    EXPECT_EQ(Raw(ITEM_ndmMediaType), 2u);
    EXPECT_EQ(Key(SysGetPrinterName(ctx), L"PresetList1"), file1);

    // A file of another model loses its entry.
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    std::wstring section = SysGetPrinterName(ctx);
    WriteText(file1, "[" + std::string(section.begin(), section.end()) +
                         "]\r\nNstVersion=322\r\nNstMachine=99\r\nNstLanguage=0\r\nndmMediaType=7\r\n");
    PstLoadPresetAt(ctx, 1);
    EXPECT_EQ(Key(section.c_str(), L"PresetList1"), L"");
    EXPECT_EQ(Raw(ITEM_ndmMediaType), 2u);

    EXPECT_EQ(PstIsPresetWritableAt(ctx, 16), 0);
    EXPECT_EQ(PstIsPresetWritableAt(ctx, 0), 1);
    WritePrivateProfileStringW(section.c_str(), L"Readonly", L"1", file0);
    EXPECT_EQ(PstIsPresetWritableAt(ctx, 0), 0);
}

TEST_F(Lists, APresetWhoseStampIsGoneSwitchesTheWatermarkOff)
{
    for (int n = 0; n < 3; n++)
        SaveStamp(n, L"S");
    wchar_t file[1025];
    ASSERT_EQ(PstNewPresetFileName(ctx, file), 1);
    Set(ITEM_ndmFuncSelectWaterMark, 1);
    Set(ITEM_ndmWmKind, 1);
    Set(ITEM_ndmWmID, 5);
    UcfPresetAppend(ctx, file, L"Mark", L"");
    // Saved without the stamp the settings refer to (it does not exist).
    StgSaveSettings(handle(), file, STG_PRESET, ctx);
    PstUpdatePresetCache(ctx, NULL, PST_CACHE_FREE);
    PstLoadPresetAt(ctx, 0);
    EXPECT_EQ(Raw(ITEM_ndmFuncSelectWaterMark), 0u);
    EXPECT_EQ(Raw(ITEM_ndmWmID), 0u);
    DeleteFileW(file);
}

TEST_F(Lists, QualitySetsAreListedSavedAndLoaded)
{
    std::wstring file = File(L"fine.nsq");
    ASSERT_EQ(StgAppendQualityEntry(ctx, file.c_str(), L"Fine"), 1);
    EXPECT_EQ(PstGetQualityCount(ctx), 1);
    SetText(ITEM_wdmUserSetName, L"Fine");
    Set(ITEM_ndmDstResolutionW, 1200);
    ASSERT_EQ(PstSaveQualitySetAt(ctx, 0), 1);
    Set(ITEM_ndmDstResolutionW, 600);
    SetText(ITEM_wdmUserSetName, L"");
    PstLoadQualitySetAt(ctx, 0);
    EXPECT_EQ(Raw(ITEM_ndmDstResolutionW), 1200u);
    EXPECT_EQ(Text(ITEM_wdmUserSetName), L"Fine");
    EXPECT_EQ(StgResetQualityCount(ctx), 1);
    EXPECT_EQ(PstGetQualityCount(ctx), 0);
}

// A quality set registered into a slot that has no file gets a new user file of its own, and
// the count grows to cover the slot; a slot with a file keeps it and the count stays.
TEST_F(Lists, AQualitySlotWithoutAFileGetsANewOne)
{
    std::wstring file = File(L"first.nsq");
    ASSERT_EQ(StgAppendQualityEntry(ctx, file.c_str(), L"First"), 1);
    const wchar_t *section = SysGetPrinterName(ctx);
    EXPECT_EQ(PstEnsureQualityFileName(ctx, 0), 1);
    EXPECT_EQ(Key(section, L"QualityList0"), file);
    EXPECT_EQ(PstGetQualityCount(ctx), 1);

    ASSERT_EQ(PstEnsureQualityFileName(ctx, 3), 1);
    std::wstring made = Key(section, L"QualityList3");
    ASSERT_FALSE(made.empty());
    EXPECT_NE(made, file);
    EXPECT_EQ(PstGetQualityCount(ctx), 4);
    EXPECT_TRUE(Key(section, L"QualityList2").empty()) << "the slots between stay free";
    SetText(ITEM_wdmUserSetName, L"Later");
    Set(ITEM_ndmDstResolutionW, 1200);
    ASSERT_EQ(PstSaveQualitySetAt(ctx, 3), 1);
    // The saved file is taken: the next free slot gets another name.
    ASSERT_EQ(PstEnsureQualityFileName(ctx, 2), 1);
    EXPECT_NE(Key(section, L"QualityList2"), made);
    EXPECT_EQ(PstGetQualityCount(ctx), 4);
    EXPECT_EQ(PstEnsureQualityFileName(ctx, 3), 1);
    EXPECT_EQ(Key(section, L"QualityList3"), made) << "a slot with a file keeps it";
    Set(ITEM_ndmDstResolutionW, 600);
    PstLoadQualitySetAt(ctx, 3);
    EXPECT_EQ(Raw(ITEM_ndmDstResolutionW), 1200u);
    EXPECT_EQ(Text(ITEM_wdmUserSetName), L"Later");
    EXPECT_EQ(PstEnsureQualityFileName(ctx, -1), 0);
    EXPECT_EQ(PstEnsureQualityFileName(nullptr, 0), 0);
    DeleteFileW(made.c_str());
}

TEST_F(Lists, LocksHoldAfterPresetAndQualityLoads)
{
    std::wstring preset = File(L"locked.nsd");
    std::wstring quality = File(L"locked.nsq");
    Set(ITEM_ndmMediaType, 4);
    Set(ITEM_ndmDstResolutionW, 1200);
    StgSaveSettings(handle(), preset.c_str(), STG_PRESET, ctx);
    StgSaveSettings(handle(), quality.c_str(), STG_QUALITY, ctx);
    // The administrator locks media and resolution at other values.
    Set(ITEM_ndmLock000InfoBitMedia, 1);
    Set(ITEM_ndmLock000InfoBitResolution, 1);
    Set(ITEM_ndmMediaType, 2);
    Set(ITEM_ndmDstResolutionW, 600);
    StgLoadSettings(handle(), preset.c_str(), STG_QUIET | STG_PRESET, ctx);
    EXPECT_EQ(Raw(ITEM_ndmMediaType), 2u);
    StgLoadSettings(handle(), quality.c_str(), STG_QUALITY, ctx);
    EXPECT_EQ(Raw(ITEM_ndmDstResolutionW), 600u);
    Set(ITEM_ndmLock000InfoBitMedia, 0);
    StgLoadSettings(handle(), preset.c_str(), STG_QUIET | STG_PRESET, ctx);
    EXPECT_EQ(Raw(ITEM_ndmMediaType), 4u);
}

} // namespace
