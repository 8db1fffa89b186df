// Default preset and quality files: registered from a restore file, stored copies made, and a
// new driver's defaults merged into an existing list once; the driver's own default files.
#include "setup_fixture.h"
#include "sys.h"
#include "inst.h"
#include "itm_ids.h"
#include "novx_test.h"
#include "path.h"
#include "pst.h"
#include "stg.h"
#include "ucf_presets.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct Defaults : SetupTest {
    std::wstring Lang() { return ctx->work->langSection; }
    std::wstring Key(const wchar_t *key)
    {
        wchar_t buf[1100] = {};
        GetPrivateProfileStringW(SysGetPrinterName(ctx), key, L"", buf, 1100, PrinterIni().c_str());
        return buf;
    }
    // A default preset file: its values and title in the language section.
    std::wstring DefaultFile(const wchar_t *name, const char *title, int media)
    {
        std::wstring f = File(name);
        std::wstring l = Lang();
        WriteText(f, "[" + std::string(l.begin(), l.end()) + "]\r\nsetname=" + title + "\r\nsetcomment=shipped\r\n" +
                         "qualityname=" + title + "\r\nndmMediaType=" + std::to_string(media) + "\r\n");
        return f;
    }
    std::wstring Restore(const std::vector<std::wstring> &presets, const std::vector<std::wstring> &qualities)
    {
        std::wstring r = File(L"restore.nst");
        std::wstring l = Lang();
        WritePrivateProfileStringW(l.c_str(), L"NumDeficonfiles", std::to_wstring(presets.size()).c_str(), r.c_str());
        for (size_t i = 0; i < presets.size(); i++)
            WritePrivateProfileStringW(l.c_str(), (L"Deficonfiles" + std::to_wstring(i + 1)).c_str(),
                                       presets[i].c_str(), r.c_str());
        WritePrivateProfileStringW(l.c_str(), L"NumDefqualityfiles", std::to_wstring(qualities.size()).c_str(), r.c_str());
        for (size_t i = 0; i < qualities.size(); i++)
            WritePrivateProfileStringW(l.c_str(), (L"Defqualityfiles" + std::to_wstring(i + 1)).c_str(),
                                       qualities[i].c_str(), r.c_str());
        WritePrivateProfileStringW(NULL, NULL, NULL, r.c_str());
        return r;
    }
    void SetUp() override
    {
        SetupTest::SetUp();
        WritePrivateProfileStringW(SysGetPrinterName(ctx), NULL, NULL, PrinterIni().c_str());
    }
};

TEST_F(Defaults, ARestoreFileRegistersItsPresetsAndQualitySets)
{
    std::wstring a = DefaultFile(L"eco.nsd", "Eco", 3), b = DefaultFile(L"thick.nsd", "", 5);
    std::wstring q = DefaultFile(L"photo.nsq", "Photo", 9);
    std::wstring r = Restore({a, b}, {q});
    ASSERT_EQ(InstInstallDefaultPresets(r.c_str(), Lang().c_str(), 0x11, ctx, 0, NULL), 1);
    ASSERT_EQ(InstInstallDefaultQualitySets(r.c_str(), Lang().c_str(), 0x11, ctx), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 2);
    EXPECT_EQ(Key(L"PresetList0Name"), L"Eco");
    EXPECT_EQ(Key(L"PresetList0Comment"), L"shipped");
    EXPECT_EQ(Key(L"PresetList1Name"), L"NoName");
    EXPECT_EQ(Key(L"PresetList1Comment"), L"");
    EXPECT_EQ(Key(L"QualityList0Name"), L"Photo");

    // The stored copies hold the values with a full header: the presets load.
    std::wstring stored = Key(L"PresetList0");
    ASSERT_NE(stored, L"");
    EXPECT_EQ(stored.substr(stored.size() - 4), L".nsr");
    Set(ITEM_ndmMediaType, 1);
    PstLoadPresetAt(ctx, 0);
    EXPECT_EQ(SysGetSettingsStatus(ctx), 0);
    EXPECT_EQ(Raw(ITEM_ndmMediaType), 3u);

    // Nothing listed: nothing installed, success.
    std::wstring none = Restore({}, {});
    EXPECT_EQ(InstInstallDefaultPresets(none.c_str(), Lang().c_str(), 0x1, ctx, 0, NULL), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 0);
}

TEST_F(Defaults, AMergeAddsNewDefaultsOnceAndNeverTheFirst)
{
    std::wstring a = DefaultFile(L"first.nsd", "First", 3), b = DefaultFile(L"second.nsd", "Second", 4);
    std::wstring c = DefaultFile(L"third.nsd", "Third", 5);
    std::wstring r = Restore({a, b, c}, {});
    // The user's list already has the second default.
    wchar_t stored[261];
    ASSERT_EQ(PathBuildStoredSettingsPath(stored, b.c_str(), 261, ctx), 1);
    UcfPresetAppend(ctx, stored, L"Mine", L"");
    const wchar_t *old[] = {stored};
    ASSERT_EQ(InstInstallDefaultPresets(r.c_str(), Lang().c_str(), 0xC1, ctx, 1, old), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 2);
    EXPECT_EQ(Key(L"PresetList0Name"), L"Mine");
    EXPECT_EQ(Key(L"PresetList1Name"), L"Third");
}

TEST_F(Defaults, APresetThatDoesNotFitNowStaysInTheList)
{
    struct {
        int machine;
        const char *what;
    } cases[] = {{86, "another model"}, {85, "this model"}};
    std::wstring p = SysGetPrinterName(ctx);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring file = File(L"mine.nsd");
        WriteText(file, "[" + std::string(p.begin(), p.end()) + "]\r\nNstVersion=322\r\nNstMachine=" +
                            std::to_string(c.machine) + "\r\nNstLanguage=" + std::to_string(Raw(ITEM_ndmLanguageID)) +
                            "\r\nndmMediaType=7\r\n");
        Set(ITEM_ndmMediaType, 1);
        // The shipped model raises no alert on the preset number: a preset that loads stays.
        EXPECT_EQ(InstIsPresetUsable(file.c_str(), ctx), 1);
        EXPECT_EQ(Raw(ITEM_ndmMediaType), 1u); // the settings are given back
    }
}

TEST_F(Defaults, TheRefreshMergesANewDriversPresetsOncePerPrinter)
{
    std::wstring a = DefaultFile(L"first.nsd", "First", 3), b = DefaultFile(L"second.nsd", "Second", 4);
    std::wstring c = DefaultFile(L"third.nsd", "Third", 5);
    std::wstring r = Restore({a, b, c}, {});
    std::wstring ini = PrinterIni();
    const wchar_t *section = SysGetPrinterName(ctx);
    WritePrivateProfileStringW(section, L"DefaultNst", r.c_str(), ini.c_str());
    DeleteData(L"PresetRefresh");
    Set(ITEM_envBidiSupport, 0);

    // The device sheet after a pack install, and the document sheet (whose own case waits for
    // the installed-options dialog): nothing merged, nothing marked done.
    WritePrivateProfileStringW(section, L"PackInstallDone", L"1", ini.c_str());
    EXPECT_EQ(InstRefreshPresets(ctx, INST_REFRESH_DEVICE_SHEET), 1);
    WritePrivateProfileStringW(section, L"PackInstallDone", NULL, ini.c_str());
    EXPECT_EQ(InstRefreshPresets(ctx, INST_REFRESH_DOCUMENT_SHEET), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 0);
    EXPECT_EQ(Key(L"PresetRefresh"), L"");

    // The device query's flag turns the document sheet's case into a merge without questions:
    // every default but the first, then marked done in the INI and in printer data.
    Set(ITEM_envBidiSupport, 1);
    EXPECT_EQ(InstRefreshPresets(ctx, INST_REFRESH_DOCUMENT_SHEET), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 2);
    EXPECT_EQ(Key(L"PresetList0Name"), L"Second");
    EXPECT_EQ(Key(L"PresetList1Name"), L"Third");
    EXPECT_EQ(Key(L"PresetRefresh"), L"1");
    std::string bytes;
    ASSERT_TRUE(GetData(L"PresetRefresh", NULL, &bytes));
    EXPECT_EQ(bytes, std::string("\x01\x00\x00\x00", 4));

    // Once per printer: a later apply merges nothing, even into an emptied list.
    UcfPresetClearList(ctx);
    EXPECT_EQ(InstRefreshPresets(ctx, INST_REFRESH_APPLIED), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 0);
    WritePrivateProfileStringW(section, L"PresetRefresh", NULL, ini.c_str());
    EXPECT_EQ(InstRefreshPresets(ctx, INST_REFRESH_APPLIED), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 2);
    // The device sheet (which tells the user first, outside a terminal server) merges too.
    WritePrivateProfileStringW(section, L"PresetRefresh", NULL, ini.c_str());
    UcfPresetClearList(ctx);
    EXPECT_EQ(InstRefreshPresets(ctx, INST_REFRESH_DEVICE_SHEET), 1);
    EXPECT_EQ(PstGetPresetCount(ctx), 2);
    Set(ITEM_envBidiSupport, 0);
}

TEST_F(Defaults, TheDriversDefaultFilesFitTheModel)
{
    for (const wchar_t *name : {L"common/data/NQ48P171.nsd", L"common/data/NQ48P172.nsd", L"common/data/NQ48Q171.nsq"}) {
        std::wstring source = NovxSourcePath(name);
        std::wstring copy = File(L"copy.nsr");
        StgCopySettingsFile(copy.c_str(), source.c_str(), wcsstr(name, L".nsq") ? STG_QUALITY : 0, ctx);
        ASSERT_NE(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES) << std::string(source.begin(), source.end());
        StgLoadSettings(handle(), copy.c_str(), STG_QUIET | (wcsstr(name, L".nsq") ? STG_QUALITY : STG_PRESET), ctx);
        EXPECT_EQ(SysGetSettingsStatus(ctx), 0) << std::string(source.begin(), source.end());
        wchar_t title[64] = {};
        GetPrivateProfileStringW(Lang().c_str(), wcsstr(name, L".nsq") ? L"qualityname" : L"setname", L"", title, 64,
                                 source.c_str());
        EXPECT_NE(title[0], 0);
    }
}

} // namespace
