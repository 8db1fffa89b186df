// Setting locks carried into the preset and quality files of the test queue's lists, removed
// from exported bundles, the stamps' lock sections and the lock built-in functions.
#include "setup_fixture.h"
#include "sys.h"
#include "ucf_events.h"
#include "ucf_lock.h"
#include "ucf_presets.h"
#include "cap.h"
#include "hook.h"
#include "ini.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "pst.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct Locks : SetupTest {
    std::wstring section;
    void SetUp() override
    {
        SetupTest::SetUp();
        wchar_t s[INI_SECTION_CHARS];
        wcscpy(s, SysGetPrinterName(ctx));
        IniEscapeSectionName(s);
        section = s;
        UcfPresetClearList(ctx);
        IniWriteString(IniGetPrinterSection(ctx), L"QualityCount", L"0", PrinterIni().c_str());
        for (uint16_t bit = ITEM_ndmLock000InfoBitDefault; bit <= ITEM_ndmLock001InfoBitColor; bit++)
            Set(bit, 0);
    }
    std::wstring Key(const std::wstring &file, const wchar_t *key, const std::wstring &sec = L"")
    {
        wchar_t buf[300] = {};
        GetPrivateProfileStringW((sec.empty() ? section : sec).c_str(), key, L"<none>", buf, 300, file.c_str());
        return buf;
    }
    void Put(const std::wstring &file, const wchar_t *key, const wchar_t *value)
    {
        WritePrivateProfileStringW(section.c_str(), key, value, file.c_str());
        WritePrivateProfileStringW(NULL, NULL, NULL, file.c_str());
    }
    void AddQuality(int n, const std::wstring &file)
    {
        wchar_t key[PST_KEY_CHARS], count[8];
        IniWriteString(IniGetPrinterSection(ctx), PstQualityKeyName(key, n), file.c_str(), PrinterIni().c_str());
        swprintf(count, 8, L"%d", n + 1);
        IniWriteString(IniGetPrinterSection(ctx), L"QualityCount", count, PrinterIni().c_str());
    }
};

TEST_F(Locks, PresetFilesKeepTheirOwnValueWhileLocked)
{
    std::wstring a = File(L"a.nst"), b = File(L"b.nst");
    Put(a, L"dmDefaultSource", L"3");
    Put(a, L"ndmMediaType", L"4");
    Put(b, L"ndmMediaType", L"4");
    UcfPresetAppend(ctx, a.c_str(), L"A", L"");
    UcfPresetAppend(ctx, b.c_str(), L"B", L"");
    Set(ITEM_dmDefaultSource, 5);
    Set(ITEM_ndmMediaType, 4);
    Set(ITEM_ndmLock000InfoBitTray, 1);
    HookBroadcastEvent(ctx, UCF_EVENT_LOCK_PRESETS, nullptr);
    EXPECT_EQ(Key(a, L"dmDefaultSource"), L"5");
    EXPECT_EQ(Key(a, L"dmDefaultSourceLock"), L"3");
    // A file without the item, and an unlocked item, stay as they were.
    EXPECT_EQ(Key(b, L"dmDefaultSource"), L"<none>");
    EXPECT_EQ(Key(b, L"dmDefaultSourceLock"), L"<none>");
    EXPECT_EQ(Key(a, L"ndmMediaTypeLock"), L"<none>");
    // Locked twice: the file's own value from before the first lock is kept.
    Set(ITEM_dmDefaultSource, 6);
    HookBroadcastEvent(ctx, UCF_EVENT_LOCK_PRESETS, nullptr);
    EXPECT_EQ(Key(a, L"dmDefaultSource"), L"6");
    EXPECT_EQ(Key(a, L"dmDefaultSourceLock"), L"3");
    // Lifted: the file's value is back and the saved one gone.
    Set(ITEM_ndmLock000InfoBitTray, 0);
    HookBroadcastEvent(ctx, UCF_EVENT_LOCK_PRESETS, nullptr);
    EXPECT_EQ(Key(a, L"dmDefaultSource"), L"3");
    EXPECT_EQ(Key(a, L"dmDefaultSourceLock"), L"<none>");
    // A file with a saved value but no item key is skipped while locked.
    Put(b, L"dmDefaultSourceLock", L"2");
    Set(ITEM_ndmLock000InfoBitTray, 1);
    HookBroadcastEvent(ctx, UCF_EVENT_LOCK_PRESETS, nullptr);
    EXPECT_EQ(Key(b, L"dmDefaultSource"), L"<none>");
}

TEST_F(Locks, QualityFilesFollowTheLockedResolution)
{
    uint16_t code = CapResolutionCodeByDpi(600, 600);
    const ResolutionRow *row = CapFindResolution(code);
    ASSERT_NE(row, nullptr);
    std::wstring q1 = File(L"q1.nsq"), q2 = File(L"q2.nsq"), q3 = File(L"q3.nsq");
    Put(q1, L"ndmDstResolutionBoth", L"9999");
    Put(q1, L"ndmDstResolutionW", L"300");
    Put(q1, L"ndmDstResolutionH", L"301");
    // q2 has no pair key: the pair walk ends there and width and height go alone.
    Put(q2, L"ndmDstResolutionW", L"302");
    Put(q3, L"ndmDstResolutionBoth", L"9998");
    AddQuality(0, q1);
    AddQuality(1, q2);
    AddQuality(2, q3);
    Set(ITEM_ndmDstResolutionBoth, code);
    Set(ITEM_ndmDstResolutionW, 600);
    Set(ITEM_ndmDstResolutionH, 600);
    Set(ITEM_ndmLock000InfoBitResolution, 1);
    HookBroadcastEvent(ctx, UCF_EVENT_LOCK_QUALITY_SETS, nullptr);
    wchar_t text[16];
    swprintf(text, 16, L"%u", code);
    EXPECT_EQ(Key(q1, L"ndmDstResolutionBoth"), text);
    EXPECT_EQ(Key(q1, L"ndmDstResolutionBothLock"), L"9999");
    swprintf(text, 16, L"%u", row->xDpi);
    EXPECT_EQ(Key(q1, L"ndmDstResolutionW"), text);
    EXPECT_EQ(Key(q1, L"ndmDstResolutionWLock"), L"300");
    EXPECT_EQ(Key(q1, L"ndmDstResolutionHLock"), L"301");
    EXPECT_EQ(Key(q2, L"ndmDstResolutionW"), L"600");
    EXPECT_EQ(Key(q2, L"ndmDstResolutionWLock"), L"302");
    // Files after the one without the pair key see only the width and height walks.
    EXPECT_EQ(Key(q3, L"ndmDstResolutionBoth"), L"9998");

    Set(ITEM_ndmLock000InfoBitResolution, 0);
    HookBroadcastEvent(ctx, UCF_EVENT_LOCK_QUALITY_SETS, nullptr);
    EXPECT_EQ(Key(q1, L"ndmDstResolutionBoth"), L"9999");
    EXPECT_EQ(Key(q1, L"ndmDstResolutionW"), L"300");
    EXPECT_EQ(Key(q1, L"ndmDstResolutionH"), L"301");
    EXPECT_EQ(Key(q1, L"ndmDstResolutionBothLock"), L"<none>");
    EXPECT_EQ(Key(q1, L"ndmDstResolutionWLock"), L"<none>");
    EXPECT_EQ(Key(q2, L"ndmDstResolutionW"), L"302");
}

TEST_F(Locks, ExportedBundlesLoseTheSavedValues)
{
    std::wstring bundle = dir + L"\\B123456Z.nsb";
    std::wstring preset1 = dir + L"\\B1234561.nsd", quality0 = dir + L"\\B1234570.nsq";
    std::wstring lang = IniGetLangSection(ctx);
    WritePrivateProfileStringW(lang.c_str(), L"dmDefaultSourceLock", L"3", preset1.c_str());
    WritePrivateProfileStringW(lang.c_str(), L"ndmMediaTypeLock", L"2", preset1.c_str());
    WritePrivateProfileStringW(lang.c_str(), L"ndmDstResolutionWLock", L"300", quality0.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, preset1.c_str());
    UcfPresetAppend(ctx, L"x", L"X", L"");
    UcfPresetAppend(ctx, L"y", L"Y", L"");
    AddQuality(0, L"q");
    Set(ITEM_ndmLock000InfoBitTray, 1);
    Set(ITEM_ndmLock000InfoBitResolution, 1);
    HookBroadcastEvent(ctx, UCF_EVENT_EXPORT_PRESET_FILE, (void *)bundle.c_str());
    HookBroadcastEvent(ctx, UCF_EVENT_EXPORT_QUALITY_FILE, (void *)bundle.c_str());
    EXPECT_EQ(Key(preset1, L"dmDefaultSourceLock", lang), L"<none>");
    // The media type is not locked: its saved value stays.
    EXPECT_EQ(Key(preset1, L"ndmMediaTypeLock", lang), L"2");
    EXPECT_EQ(Key(quality0, L"ndmDstResolutionWLock", lang), L"<none>");
}

TEST_F(Locks, StampLockSectionsAndBuiltInFunctions)
{
    std::wstring langSection = IniGetLangSection(ctx);
    WritePrivateProfileStringW(langSection.c_str(), L"StampCount", L"0", PrinterIni().c_str());
    SetText(929, L"SECRET");
    ASSERT_EQ(PstSaveStampAt(ctx, 0), 1);
    Set(ITEM_ndmLock000InfoBitDefault, 1);
    HookBroadcastEvent(ctx, UCF_EVENT_LOCK_STAMPS_WRITE, nullptr);
    wchar_t name[80];
    UcfLockStampSectionName(ctx, name, 0);
    EXPECT_EQ(Key(PrinterIni(), L"wdmWmChar", name), L"SECRET");
    // The stamp is changed; the administrator's copy comes back by built-in function 318.
    SetText(929, L"OTHER");
    PstSaveStampAt(ctx, 0);
    HookItemNotify(ctx, 318);
    EXPECT_EQ(Text(929), L"SECRET");
    EXPECT_EQ((int)Raw(ITEM_ndmWmID), 0);
    // Without the default lock 318 does nothing; 62 deletes the sections.
    Set(ITEM_ndmLock000InfoBitDefault, 0);
    SetText(929, L"OTHER");
    HookItemNotify(ctx, 318);
    EXPECT_EQ(Text(929), L"OTHER");
    HookBroadcastEvent(ctx, UCF_EVENT_LOCK_STAMPS_CLEAR, nullptr);
    EXPECT_EQ(Key(PrinterIni(), L"wdmWmChar", name), L"<none>");

    // 326: the print method is kept for the lock unless it is 2, 5 or 7.
    Set(ITEM_ndmLockPrnMethod, 0);
    Set(ITEM_ndmPrnMethod, 5);
    HookItemNotify(ctx, 326);
    EXPECT_EQ((int)Raw(ITEM_ndmLockPrnMethod), 0);
    Set(ITEM_ndmPrnMethod, 3);
    HookItemNotify(ctx, 326);
    EXPECT_EQ((int)Raw(ITEM_ndmLockPrnMethod), 3);
    // 10000 names item 35: only with the default lock does it take its lock-default value.
    ItmSetLockDefaultRaw(ctx, 35, 7);
    ItmRaw want = ItmGetLockDefaultRaw(ctx, 35);
    Set(35, want + 1);
    HookItemNotify(ctx, 10000);
    EXPECT_EQ(Raw(35), want + 1);
    Set(ITEM_ndmLock000InfoBitDefault, 1);
    HookItemNotify(ctx, 10000);
    EXPECT_EQ(Raw(35), want);
}

} // namespace
