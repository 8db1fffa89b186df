// Settings files: every item group through a save and a load, the text forms, the header
// checks, files of other printers, models and versions, and the administrator's locks.
#include "setup_fixture.h"
#include "sys.h"
#include "itm_ids.h"
#include "stg.h"
#include "inst.h"
#include "pst_freesize.h"
#include "dm.h"
#include "ini.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

struct SettingsFile : SetupTest {
    // A file whose driver-name section carries the header of this model and language.
    std::string Header(int version = 322, int machine = 85, int language = -1)
    {
        if (language < 0)
            language = (int)Raw(ITEM_ndmLanguageID);
        char text[160];
        snprintf(text, sizeof text, "NstVersion=%d\r\nNstMachine=%d\r\nNstLanguage=%d\r\nNstOSKind=4\r\n",
                 version, machine, language);
        return text;
    }
    std::string DriverSection()
    {
        std::wstring d = SysGetDriverName(ctx);
        return "[" + std::string(d.begin(), d.end()) + "]\r\n";
    }
};

struct ItemValue {
    uint16_t id;
    ItmRaw value;
};

struct GroupCase {
    const char *what;
    uint32_t saveFlags, loadFlags;
    std::vector<ItemValue> items;
};

TEST_F(SettingsFile, EveryItemGroupSurvivesASaveAndALoad)
{
    const GroupCase cases[] = {
        {"plain", 0, 0, {{ITEM_dmCopies, (uint32_t)-5}, {ITEM_ndmMediaType, 7}, {ITEM_dmPanningHeight, 3}}},
        {"preset", STG_PRESET, STG_QUIET | STG_PRESET, {{ITEM_ndmMediaType, 9}, {ITEM_dmDefaultSource, 3}}},
        {"quality", STG_QUALITY, STG_QUALITY, {{ITEM_ndmDstResolutionW, 600}, {128, 2}}},
        {"stamp", STG_STAMP, STG_STAMP, {{ITEM_ndmWmKind, 2}}},
        {"user size", STG_FREESIZE, STG_FREESIZE, {{916, 2100}, {918, 4}}},
        {"user size edit", STG_FREESIZE_EDIT, STG_FREESIZE_EDIT, {{921, 3100}}},
        {"device", STG_DEVICE, STG_DEVICE, {{10276, 3}, {10012, 1}}},
    };
    for (const GroupCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring file = File(L"group.nst");
        for (const ItemValue &v : c.items) {
            ASSERT_NE(ItmGetName(ctx, v.id), nullptr) << v.id;
            Set(v.id, v.value);
        }
        std::vector<ItmRaw> expected;
        for (const ItemValue &v : c.items)
            expected.push_back(Raw(v.id));
        ASSERT_EQ(StgSaveSettings(handle(), file.c_str(), c.saveFlags, ctx), 1);
        for (const ItemValue &v : c.items)
            Set(v.id, v.value + 1);
        // A key the file lacks (an empty text) makes the answer 0; the status tells acceptance.
        StgLoadSettings(handle(), file.c_str(), c.loadFlags, ctx);
        EXPECT_EQ(SysGetSettingsStatus(ctx), 0);
        for (size_t i = 0; i < c.items.size(); i++)
            EXPECT_EQ(Raw(c.items[i].id), expected[i]) << c.items[i].id;
    }
    // Texts of the stamp group too.
    std::wstring file = File(L"stamp.nst");
    SetText(929, L"CONFIDENTIAL");
    ASSERT_EQ(StgSaveSettings(handle(), file.c_str(), STG_STAMP, ctx), 1);
    SetText(929, L"x");
    StgLoadSettings(handle(), file.c_str(), STG_STAMP, ctx);
    EXPECT_EQ(Text(929), L"CONFIDENTIAL");
}

// A settings file saved by an earlier build keeps hold as 4: its load reads it as hold (8); 5 is job
// merge and stays.
TEST_F(SettingsFile, RetiredPrintMethodNumbersLoadAsTheirPrintMethod)
{
    std::wstring file = File(L"method.nst");
    struct { uint32_t stored, read; } cases[] = {{4, 8}, {5, 5}, {9, 9}};
    for (auto &c : cases) {
        Set(ITEM_ndmPrnMethod, c.stored);
        ASSERT_EQ(StgSaveSettings(handle(), file.c_str(), 0, ctx), 1);
        Set(ITEM_ndmPrnMethod, 0);
        StgLoadSettings(handle(), file.c_str(), 0, ctx);
        EXPECT_EQ(Raw(ITEM_ndmPrnMethod), c.read) << c.stored;
    }
    Set(ITEM_ndmPrnMethod, 0);
}

TEST_F(SettingsFile, NumbersAreWrittenAsTheirDecimalPatternAndSecretsNever)
{
    std::wstring file = File(L"forms.nst");
    Set(ITEM_dmPanningWidth, 4294967295u);
    Set(ITEM_dmCopies, (uint32_t)-5);
    SetText(ITEM_ndmJOBPassword, L"1234");
    SetText(ITEM_wdmAuthenticationPassword, L"secret");
    SetText(ITEM_ndmPausePrintFileName, L"pause");
    ASSERT_EQ(StgSaveSettings(handle(), file.c_str(), 0, ctx), 1);
    std::string text = ReadText(file);
    EXPECT_NE(text.find(DriverSection() + "NstVersion=322\r\nNstMachine=85\r\n"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("\r\ndmPanningWidth=4294967295\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\ndmCopies=-5\r\n"), std::string::npos);
    for (const char *absent : {"ndmJOBPassword=", "ndmStoredPassword=", "ndmSavePrintPassword=",
                               "ndmPrintAndSavePassword=", "wdmAuthenticationPassword=",
                               "wdmAuthenticationNetworkKey=", "ndmPausePrintFileName=", "ndmDiskSpace=",
                               "wdmWmLinePitch="})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;

    Set(ITEM_dmPanningWidth, 1);
    Set(ITEM_dmCopies, 1);
    StgLoadSettings(handle(), file.c_str(), 0, ctx);
    EXPECT_EQ(SysGetSettingsStatus(ctx), 0);
    EXPECT_EQ(Raw(ITEM_dmPanningWidth), 4294967295u);
    EXPECT_EQ((int32_t)Raw(ITEM_dmCopies), -5);
    EXPECT_EQ((uint8_t)Raw(ITEM_ndmPresetNo), 255u);

    // A preset save carries the stored-job file names but still no password.
    std::wstring preset = File(L"preset.nsd");
    ASSERT_EQ(StgSaveSettings(handle(), preset.c_str(), STG_PRESET, ctx), 1);
    text = ReadText(preset);
    EXPECT_NE(text.find("ndmPausePrintFileName=pause\r\n"), std::string::npos);
    EXPECT_EQ(text.find("ndmJOBPassword="), std::string::npos);
    EXPECT_EQ(text.find("wdmAuthenticationPassword="), std::string::npos);
}

TEST_F(SettingsFile, APlainSaveIsReadByAnotherPrinterOfTheDriver)
{
    std::wstring file = File(L"shared.nst");
    Set(ITEM_ndmMediaType, 5);
    ASSERT_EQ(StgSaveSettings(handle(), file.c_str(), 0, ctx), 1);
    std::wstring own = SysGetPrinterName(ctx);
    wcscpy(ctx->work->printerName, L"Another Printer");
    Set(ITEM_ndmMediaType, 2);
    StgLoadSettings(handle(), file.c_str(), 0, ctx);
    EXPECT_EQ(SysGetSettingsStatus(ctx), 0);
    EXPECT_EQ(Raw(ITEM_ndmMediaType), 5u);
    EXPECT_STREQ(ctx->work->printerName, L"Another Printer");
    wcscpy(ctx->work->printerName, own.c_str());
}

TEST_F(SettingsFile, HeaderOfOtherVersionsModelsAndLanguages)
{
    struct {
        int version, machine, language;
        int32_t status;
    } cases[] = {
        {322, 85, -1, 0}, {310, 85, -1, 0}, {399, 85, -1, 0}, {422, 85, -1, 1}, {299, 85, -1, 1},
        {322, 86, -1, 1}, {322, 85, 4711, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version * 1000 + c.machine);
        std::wstring file = File(L"header.nst");
        WriteText(file, DriverSection() + Header(c.version, c.machine, c.language) + "ndmMediaType=6\r\n");
        Set(ITEM_ndmMediaType, 1);
        int answer = StgLoadSettings(handle(), file.c_str(), STG_QUIET, ctx);
        EXPECT_EQ(SysGetSettingsStatus(ctx), c.status);
        if (c.status == 1) {
            EXPECT_EQ(answer, 1); // a mismatch is told by the status
        }
        EXPECT_EQ(Raw(ITEM_ndmMediaType), c.status ? 1u : 6u);
    }
    // A missing key fails its check; an unreadable file is status 2; a path without a drive
    // letter is neither read nor written.
    std::wstring file = File(L"nomachine.nst");
    WriteText(file, DriverSection() + "NstVersion=322\r\nNstLanguage=0\r\n");
    StgLoadSettings(handle(), file.c_str(), STG_QUIET, ctx);
    EXPECT_EQ(SysGetSettingsStatus(ctx), 1);
    EXPECT_EQ(StgLoadSettings(handle(), File(L"missing.nst").c_str(), STG_QUIET, ctx), 0);
    EXPECT_EQ(SysGetSettingsStatus(ctx), 2);
    EXPECT_EQ(GetFileAttributesW(File(L"missing.nst").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(StgTransferItems(handle(), L"relative.nst", STG_SAVE, ctx), 0);
    EXPECT_EQ(SysGetSettingsStatus(ctx), 0);
    EXPECT_EQ(GetFileAttributesW(L"relative.nst"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SettingsFile, AnEmptyValueClearsTheCopyProtectTextAMissingKeyKeepsIt)
{
    std::wstring file = File(L"clear.nst");
    SetText(ITEM_ndmCopyProtectChar, L"KEEP");
    WriteText(file, DriverSection() + Header() + "ndmMediaType=3\r\n");
    StgLoadSettings(handle(), file.c_str(), STG_QUIET, ctx);
    EXPECT_EQ(Text(ITEM_ndmCopyProtectChar), L"KEEP");
    WriteText(file, DriverSection() + Header() + "ndmCopyProtectChar=\r\n");
    StgLoadSettings(handle(), file.c_str(), STG_QUIET, ctx);
    EXPECT_EQ(Text(ITEM_ndmCopyProtectChar), L"");
}

TEST_F(SettingsFile, TheAdministratorsLocksRefuseFilesThatChangeLockedItems)
{
    Set(ITEM_ndmLock001InfoBitColor, 1);
    Set(ITEM_dmColor, 2);
    struct {
        const char *body;
        int32_t status;
    } colour[] = {{"dmColor=1\r\n", 3}, {"ndmMediaType=3\r\n", 3}, {"dmColor=2\r\nndmMediaType=3\r\n", 0}};
    for (const auto &c : colour) {
        SCOPED_TRACE(c.body);
        std::wstring file = File(L"locked.nst");
        WriteText(file, DriverSection() + Header() + c.body);
        Set(ITEM_ndmMediaType, 1);
        int answer = StgLoadSettings(handle(), file.c_str(), 0, ctx);
        EXPECT_EQ(SysGetSettingsStatus(ctx), c.status);
        if (c.status == 3) {
            EXPECT_EQ(answer, 0);
        }
        EXPECT_EQ(Raw(ITEM_dmColor), 2u);
        EXPECT_EQ(Raw(ITEM_ndmMediaType), c.status ? 1u : 3u);
    }
    Set(ITEM_ndmLock001InfoBitColor, 0);

    // With the all-kinds N-up lock any kind 1 to 4 passes.
    Set(ITEM_ndmLock000InfoBitNupKind, 1);
    Set(ITEM_ndmLock000InfoBitNupKindAll, 1);
    Set(ITEM_ndmFuncSelectNup, 1);
    Set(ITEM_ndmNUPPOSTKind, 1);
    for (int kind : {3, 5}) {
        std::wstring file = File(L"nup.nst");
        WriteText(file, DriverSection() + Header() + "ndmFuncSelectNup=1\r\nndmNUPPOSTKind=" + std::to_string(kind) + "\r\n");
        StgLoadSettings(handle(), file.c_str(), 0, ctx);
        EXPECT_EQ(SysGetSettingsStatus(ctx), kind == 3 ? 0 : 3) << kind;
    }
    Set(ITEM_ndmLock000InfoBitNupKind, 0);
    Set(ITEM_ndmLock000InfoBitNupKindAll, 0);

    // A locked hold (8): a file of an earlier build that stored hold as 4 holds it too; 5 is job
    // merge, another print method.
    Set(ITEM_ndmLock000InfoBitPrintType, 1);
    for (int stored : {4, 8, 5}) {
        Set(ITEM_ndmPrnMethod, 8);
        std::wstring file = File(L"method.nst");
        WriteText(file, DriverSection() + Header() + "ndmPrnMethod=" + std::to_string(stored) + "\r\n");
        StgLoadSettings(handle(), file.c_str(), 0, ctx);
        EXPECT_EQ(SysGetSettingsStatus(ctx), stored == 5 ? 3 : 0) << stored;
        EXPECT_EQ(Raw(ITEM_ndmPrnMethod), 8u) << stored;
    }
    Set(ITEM_ndmLock000InfoBitPrintType, 0);
    Set(ITEM_ndmPrnMethod, 0);
}

// Shapes a fuzzer found: a file (edited, or from elsewhere) that names the public part's sizes
// and versions or the private header's machine ID and driver type. The loader keeps the
// settings' own shape and header whatever the load kind, and takes the file's other values.
TEST_F(SettingsFile, TheFileNeverChangesTheSettingsShapeOrHeader)
{
    const char *bodies[] = {
        "dmSize=2\r\n", "dmSize=22=1\r\n", "dmSize=2a=1016\r\n", "dmDriverExtra=1019\r\n",
        "dmDriverExtra=10\r\n", "dmDriverExtra=163016\r\n", "dmSpecVersion=800\r\ndmDriverVersion=0\r\n",
        "dmDeviceName=Elsewhere\r\n", "ndmDriverType=11\r\n", "ndmDriverType=21\r\n", "ndmMachineID=86\r\n",
    };
    const uint32_t loads[] = {0, STG_QUIET, STG_COPY | STG_QUIET, STG_PRESET | STG_QUIET, STG_QUALITY};
    const size_t kShape = 72; // name, versions and sizes of the public part
    std::string before((const char *)ctx->settings, sizeof(DEVMODEW));
    ItmRaw machine = Raw(ITEM_ndmMachineID), type = Raw(ITEM_ndmDriverType);
    for (const char *body : bodies) {
        for (uint32_t flags : loads) {
            SCOPED_TRACE(std::string(body) + " flags " + std::to_string(flags));
            std::wstring file = File(L"shape.nst");
            // Copies read the language section, every other load the driver's.
            std::wstring lang = IniGetLangSection(ctx);
            std::string section = (flags & STG_COPY) ? "[" + std::string(lang.begin(), lang.end()) + "]\r\n"
                                                     : DriverSection();
            WriteText(file, section + Header() + body + "ndmMediaType=6\r\n");
            Set(ITEM_ndmMediaType, 1);
            StgLoadSettings(handle(), file.c_str(), flags, ctx);
            EXPECT_EQ(std::string((const char *)ctx->settings, kShape), before.substr(0, kShape));
            EXPECT_EQ(Raw(ITEM_ndmMachineID), machine);
            EXPECT_EQ(Raw(ITEM_ndmDriverType), type);
            EXPECT_EQ(DmIsHeaderAdoptable(ctx->settings), 1);
            if (flags == 0 || flags == STG_QUIET || (flags & STG_COPY)) {
                EXPECT_EQ(Raw(ITEM_ndmMediaType), 6u);
            }
        }
    }
}

TEST_F(SettingsFile, APlainLoadTakesTheFilesUserSizeAndMergesTheSettings)
{
    PstReloadFreeSizes(ctx);
    // Paper 385 is user size slot 1: a plain save carries the slot in the edit items.
    SetText(ITEM_wdmFreeSizeName, L"Card");
    Set(ITEM_wdmFreeSizeWidth, 2500);
    Set(ITEM_wdmFreeSizeLength, 3500);
    PstFreeSizeFromCurrent(ctx, 1);
    Set(ITEM_dmPaperSize, 385);
    Set(ITEM_ndmExtOutputEMFSpool, 0);
    Set(ITEM_ndmLocaleID, 7); // the locale of the machine that writes the file
    std::wstring file = File(L"usersize.nst");
    ASSERT_EQ(StgSaveSettings(handle(), file.c_str(), 0, ctx), 1);
    EXPECT_NE(ReadText(file).find("\r\nwdmSrcFreeSizeWidth=2500\r\n"), std::string::npos);
    EXPECT_NE(Raw(ITEM_wdmSrcFreeSizeWidth), 2500u); // the save gave the settings back

    // The slot changes meanwhile; the load gives it the file's size, stored in the INI too.
    Set(ITEM_wdmFreeSizeWidth, 1111);
    Set(ITEM_wdmFreeSizeLength, 2222);
    PstFreeSizeFromCurrent(ctx, 1);
    PstSaveFreeSizeAt(ctx, 1);
    StgLoadSettings(handle(), file.c_str(), 0, ctx);
    EXPECT_EQ(SysGetSettingsStatus(ctx), 0);
    EXPECT_EQ(Raw(ITEM_dmPaperSize), 385u);
    EXPECT_EQ(Raw(ITEM_wdmFreeSizeWidth), 2500u);
    EXPECT_EQ(Raw(ITEM_wdmFreeSizeLength), 3500u);
    Set(ITEM_wdmFreeSizeWidth, 1);
    PstLoadFreeSizeAt(ctx, 1);
    EXPECT_EQ(Raw(ITEM_wdmFreeSizeWidth), 2500u);
    EXPECT_EQ(Text(ITEM_wdmFreeSizeName), L"Card");
    // The loaded settings take this machine's locale and went through the merge.
    EXPECT_EQ(Raw(ITEM_ndmLocaleID), (ItmRaw)InstGetCountryGroup(ctx));
    EXPECT_EQ(Raw(ITEM_ndmExtOutputEMFSpool), 1u);
    EXPECT_EQ((uint8_t)Raw(ITEM_ndmPresetNo), 255u);
}

TEST_F(SettingsFile, TheLoaderTakesAnyBytes)
{
    std::string header = DriverSection() + Header();
    std::vector<std::string> inputs = {
        "", "[", "[]\r\n=\r\n", header, header + "ndmMediaType=99999999999999999999\r\n",
        header + "dmCopies=-\r\nndmMediaType=abc\r\nndmCopyProtectChar=" + std::string(5000, 'A') + "\r\n",
        std::string(70000, '['), header.substr(0, 20),
    };
    unsigned seed = 12345;
    for (int i = 0; i < 40; i++) {
        std::string s = header + "ndmMediaType=4\r\n";
        for (int k = 0; k < 8; k++) {
            seed = seed * 1103515245u + 12345u;
            s[(seed >> 8) % s.size()] = (char)(seed >> 16);
        }
        inputs.push_back(s);
    }
    for (const std::string &in : inputs)
        for (uint32_t flags : {(uint32_t)STG_PRESET, (uint32_t)STG_QUALITY, (uint32_t)STG_STAMP, (uint32_t)STG_DEVICE,
                               (uint32_t)STG_COPY})
            StgLoadSettingsBytes(ctx, in.data(), in.size(), flags | STG_QUIET);
    // A plain load of a file whose keys are missing: accepted, nothing read.
    EXPECT_EQ(StgLoadSettingsBytes(ctx, header.data(), header.size(), STG_QUIET), 0);
    EXPECT_EQ(SysGetSettingsStatus(ctx), 0);
}

} // namespace
