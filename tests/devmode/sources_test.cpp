// What a merge and the defaults take from outside the device mode: the administrator's locked
// values, the queue's device items, the interface font, character sets and driver ID, the user's
// quality set; the re-save after a conversion; duplex bindings on landscape pages.
#include "devmode_fixture.h"
#include "sys.h"
#include "dm_convert.h"
#include "dm_defaults.h"
#include "dm_merge.h"
#include "file.h"
#include "ini.h"
#include "itm_predicates.h"
#include "itm_quality.h"
#include "path.h"
#include "pst.h"
#include "rule.h"
#include "stg.h"
#include "ucf_modules.h"
#include "val.h"
#include <string.h>
#include <string>
#include <vector>

namespace {

const wchar_t kSourcesQueue[] = L"NOVX Devmode Sources";

// A queue of its own: its printer data, INI sections and lists are changed freely.
struct SourcesTest : DevmodeTest {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter(kSourcesQueue)); }
    void SetUp() override
    {
        queue = kSourcesQueue;
        DevmodeTest::SetUp();
        // The data directory holds the per-printer INI; a fresh prefix has none until a set-up.
        ASSERT_EQ(FileCreateDataDir(ctx), 1);
    }
    // A key of the queue's section of the per-printer INI ("" when missing).
    std::wstring Key(const wchar_t *key)
    {
        wchar_t text[1100] = {};
        GetPrivateProfileStringW(IniGetPrinterSection(ctx), key, L"", text, 1100, PathGetPrinterIni(ctx));
        return text;
    }
    void PutKey(const wchar_t *key, const std::wstring &value)
    {
        WritePrivateProfileStringW(IniGetPrinterSection(ctx), key, value.empty() ? NULL : value.c_str(),
                                   PathGetPrinterIni(ctx));
    }
    void PutData(const wchar_t *name, uint32_t value)
    {
        ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)name, REG_BINARY, (BYTE *)&value, 4), (DWORD)ERROR_SUCCESS);
    }
    void Set(uint16_t id, uint32_t value) { ItmSetRaw(ctx, id, value); }
    std::wstring Text(uint16_t id)
    {
        wchar_t text[260] = {};
        ItmGetText(ctx, Rec(id), text);
        return text;
    }
    std::wstring TempFile(const wchar_t *name)
    {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        std::wstring path = std::wstring(dir) + name;
        DeleteFileW(path.c_str());
        return path;
    }
};

TEST_F(SourcesTest, TheAdministratorsLockedPrintMethodOutlivesTheDocuments)
{
    PutData(L"LockPrnMethodData", 3);
    struct {
        const char *what;
        int locked;
        uint32_t flags;
        uint32_t preview;
        uint32_t lockedMethod;  // ndmLockPrnMethod afterwards
        uint32_t method;        // ndmPrnMethod afterwards
    } cases[] = {
        // Merges that refresh the locks read the locked value into both items.
        {"query print", 1, DM_MERGE_QUERY_PRINT, 0, 3, 3},
        {"device sheet", 1, DM_MERGE_DEVICE, 0, 3, 3},
        {"prompt", 1, DM_MERGE_PROMPT, 0, 3, 3},
        // Others keep the context's locked method, unless the caller or a preview says not to.
        {"device capabilities", 1, DM_MERGE_DEVCAPS, 0, 3, 0},
        {"keep the document's", 1, DM_MERGE_DEVCAPS | DM_MERGE_KEEP_LOCKED, 0, 1, 0},
        {"preview", 1, DM_MERGE_DEVCAPS, 1, 1, 0},
        {"not locked", 0, DM_MERGE_QUERY_PRINT, 0, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DmSetDefaults(ctx);
        Set(ITEM_ndmLock000InfoBitPrintType, (uint32_t)c.locked);
        Set(ITEM_ndmPrnMethod, 0);
        Set(ITEM_ndmLockPrnMethod, 3);
        DevmodeCopy in(ctx);
        Set(ITEM_ndmLockPrnMethod, 1);
        Set(ITEM_ndmFunc2SelectPreviewFlag, c.preview);
        memcpy(in.bytes + 220, bytes() + 220, 1016);
        Set(ITEM_ndmLockPrnMethod, 3);
        Set(ITEM_ndmFunc2SelectPreviewFlag, 0);
        ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER | c.flags), 1);
        EXPECT_EQ(Raw(ITEM_ndmLockPrnMethod), (int32_t)c.lockedMethod);
        EXPECT_EQ(Raw(ITEM_ndmPrnMethod), (int32_t)c.method);
    }
    Set(ITEM_ndmLock000InfoBitPrintType, 0);
}

static int RecordEvent(DriverContext *, int event, void *, void *seen)
{
    ((std::vector<int> *)seen)->push_back(event);
    return 0;
}

TEST_F(SourcesTest, ARemoteQueuesLockedValuesAreSpreadToTheModules)
{
    std::vector<int> seen;
    UcfModuleRecord recorder = {};
    recorder.event = RecordEvent;
    recorder.privateData = &seen;
    UcfModuleTable table = {1, &recorder};
    UcfModuleTable *modules = ctx->work->modules;
    int32_t remote = ctx->work->remote;
    ctx->work->modules = &table;
    struct { int32_t remote; uint32_t flags; bool spread; } cases[] = {
        {1, DM_MERGE_DEVICE, true}, {2, DM_MERGE_DEVICE, false}, {1, DM_MERGE_DEVCAPS, false},
    };
    for (const auto &k : cases) {
        seen.clear();
        ctx->work->remote = k.remote;
        DevmodeCopy in(ctx);
        ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER | k.flags), 1);
        std::vector<int> spread;
        for (int e : seen)
            if (e == 60 || e == 59 || e == 52)
                spread.push_back(e);
        EXPECT_EQ(spread, k.spread ? (std::vector<int>{60, 59, 52}) : (std::vector<int>{52}))
            << k.remote << " " << k.flags;
    }
    ctx->work->remote = remote;
    ctx->work->modules = modules;
}

TEST_F(SourcesTest, AMergeReadsTheQueuesDeviceItemsUnlessASettingsFileLoads)
{
    // A context that reads the per-printer INI (open mode 0).
    DriverContext *c = CtxOpenWithFlags(handle(), handle(), 0, CTX_KIND_GENERAL);
    ASSERT_NE(c, nullptr);
    ItmSetRaw(c, ITEM_ndmPrnMethod, 3);
    ASSERT_EQ(StgStoreItem(handle(), c, ItmFindRecord(c, ITEM_ndmPrnMethod), nullptr), 1);
    struct { const char *what; uint32_t flags; int32_t method; } cases[] = {
        {"device sheet", DM_MERGE_DEVICE, 3},
        {"document sheet with a prompt", DM_MERGE_DOC_SHEET | DM_MERGE_PROMPT, 3},
        {"settings-file load", DM_MERGE_DEVICE | DM_MERGE_FILE_LOAD, 0},
        {"device capabilities", DM_MERGE_DEVCAPS, 0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        ItmSetRaw(c, ITEM_ndmPrnMethod, 0);
        BYTE in[1236];
        memcpy(in, c->settings, sizeof in);
        ASSERT_EQ(DmMerge(c, (DEVMODEW *)in, DM_MERGE_IN_BUFFER | k.flags), 1);
        EXPECT_EQ((int32_t)ItmGetRaw(c, ITEM_ndmPrnMethod), k.method);
    }
    ItmSetRaw(c, ITEM_ndmPrnMethod, 0);
    StgStoreItem(handle(), c, ItmFindRecord(c, ITEM_ndmPrnMethod), nullptr);
    CtxDestroy(c, CTX_RELEASE_DESTROY);
}

TEST_F(SourcesTest, DefaultsCarryTheInterfaceFontCharacterSetsAndDriverId)
{
    wchar_t face[32];
    ASSERT_EQ(StgGetDefaultFontName(ctx, face, 32), 1);
    EXPECT_STREQ(face, L"Arial");
    EXPECT_EQ(StgGetDefaultFontName(ctx, face, 5), 0);   // no room for the terminator
    EXPECT_EQ(face[0], 0);
    EXPECT_EQ(StgGetDefaultFontName(ctx, nullptr, 32), 0);
    // With the Japanese language DLL (language index 0, "jp") the Japanese interface face.
    uint32_t language = (uint32_t)ItmGetRaw(ctx, ITEM_ndmLanguageID);
    Set(ITEM_ndmLanguageID, 0);
    ASSERT_EQ(StgGetDefaultFontName(ctx, face, 32), 1);
    EXPECT_STREQ(face, L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF");
    Set(ITEM_ndmLanguageID, language);

    ItemRecord *hf = Rec(ITEM_ndmHFFontName);
    ItmSetText(ctx, hf, L"Courier");
    ItmSetText(ctx, Rec(ITEM_ndmCopyProtectFontName), L"");
    Set(ITEM_ndmAuthUserNameCharSet, 99);
    Set(ITEM_ndmAuthPasswordCharSet, 99);
    Set(ITEM_ndmDriverID, 77);
    DmSetDefaults(ctx);
    EXPECT_EQ(Text(ITEM_ndmHFFontName), L"Arial");
    EXPECT_EQ(Text(ITEM_ndmCopyProtectFontName), L"Arial");
    EXPECT_EQ(Raw(ITEM_ndmAuthUserNameCharSet), (int32_t)ItmGetAnsiCharsetIndex());
    EXPECT_EQ(Raw(ITEM_ndmAuthPasswordCharSet), (int32_t)ItmGetAnsiCharsetIndex());
    // The driver INI's "DriverID" of the driver's section, 0 without one.
    const wchar_t *ini = PathGetDriverIni(ctx);
    int id = ini && ini[0] && ini[1] == L':' ? IniReadInt(SysGetDriverName(ctx), L"DriverID", 0, ini) : 0;
    EXPECT_EQ(Raw(ITEM_ndmDriverID), id);
    EXPECT_EQ(DmIsHeaderCurrent(ctx->settings), 1);
}

TEST_F(SourcesTest, TheUserMacroSelectsAQualitySet)
{
    struct { uint32_t use, macro; int set; } selections[] = {
        {1, 32, 0}, {1, 34, 2}, {1, 39, 7}, {1, 160, 128}, {1, 31, -1}, {1, 40, -1}, {1, 2, -1}, {0, 34, -1},
    };
    for (const auto &s : selections) {
        Set(ITEM_ndmUseUserMacro, s.use);
        Set(ITEM_ndmUserPrintMacro, s.macro);
        EXPECT_EQ(ItmGetUserMacroQualitySet(ctx), s.set) << s.use << " " << s.macro;
    }

    // Quality set 2 prints at 1200 dpi.
    std::wstring file = TempFile(L"novx_devmode_q2.nsq");
    const wchar_t *section = IniGetPrinterSection(ctx);
    const wchar_t *printerIni = PathGetPrinterIni(ctx);
    ASSERT_TRUE(WritePrivateProfileStringW(section, L"QualityList2", file.c_str(), printerIni));
    ASSERT_TRUE(WritePrivateProfileStringW(section, L"QualityList2Name", L"Fine", printerIni));
    Set(ITEM_ndmDstResolutionW, 1200);
    ItmSetText(ctx, Rec(ITEM_wdmUserSetName), L"Fine");
    ASSERT_EQ(PstSaveQualitySetAt(ctx, 2), 1);
    DmSetDefaults(ctx);
    ItmSetText(ctx, Rec(ITEM_wdmUserSetName), L"");

    Set(ITEM_ndmUseUserMacro, 0);
    EXPECT_EQ(PstLoadUserMacroQualitySet(ctx), 0);
    Set(ITEM_ndmUseUserMacro, 1);
    Set(ITEM_ndmUserPrintMacro, 35);                      // set 3 is not listed
    EXPECT_EQ(PstLoadUserMacroQualitySet(ctx), 0);
    Set(ITEM_ndmUserPrintMacro, 34);
    ctx->work->mergeFlags = DM_MERGE_KEEP_DISABLED;
    EXPECT_EQ(PstLoadUserMacroQualitySet(ctx), 1);
    EXPECT_EQ(Text(ITEM_wdmUserSetName), L"Fine");

    // A document sheet that opens on the set shows the resolution the set prints with; without
    // the prompt the document's quality stands.
    struct { uint32_t flags; short quality; } merges[] = {
        {DM_MERGE_DOC_SHEET | DM_MERGE_PROMPT, 1200},
        {DM_MERGE_DOC_SHEET, 600},
    };
    for (const auto &m : merges) {
        SCOPED_TRACE(m.flags);
        Set(ITEM_ndmDstResolutionW, 600);
        DevmodeCopy in(ctx);
        in.dm()->dmFields = DM_PRINTQUALITY;
        in.dm()->dmPrintQuality = 600;
        ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER | m.flags), 1);
        EXPECT_EQ(dm()->dmPrintQuality, m.quality);
        EXPECT_EQ(dm()->dmYResolution, m.quality);
    }
    WritePrivateProfileStringW(section, L"QualityList2", NULL, printerIni);
    WritePrivateProfileStringW(section, L"QualityList2Name", NULL, printerIni);
    DeleteFileW(file.c_str());
}

TEST_F(SourcesTest, RefreshAfterConvertSavesAgainWithoutChangingTheSettings)
{
    // A queue's device item goes to printer data again.
    Set(ITEM_ndmPrinterMemory, 512);
    std::wstring file = TempFile(L"novx_devmode_q0.nsq");
    const wchar_t *section = IniGetPrinterSection(ctx);
    const wchar_t *printerIni = PathGetPrinterIni(ctx);
    std::wstring oldCount = Key(L"QualityCount"), oldList = Key(L"QualityList0"), oldName = Key(L"QualityList0Name");
    ASSERT_TRUE(WritePrivateProfileStringW(section, L"QualityCount", L"1", printerIni));
    ASSERT_TRUE(WritePrivateProfileStringW(section, L"QualityList0", file.c_str(), printerIni));
    // A quality set's file written by an older minor version.
    Set(ITEM_ndmDstResolutionW, 1200);
    ASSERT_EQ(PstSaveQualitySetAt(ctx, 0), 1);
    Set(ITEM_ndmDstResolutionW, 600);
    const wchar_t *fileSection = SysGetPrinterName(ctx);
    int version = (int)GetPrivateProfileIntW(fileSection, L"NstVersion", 0, file.c_str());
    ASSERT_GT(version, 0);
    ASSERT_TRUE(WritePrivateProfileStringW(fileSection, L"NstVersion", std::to_wstring(version - 1).c_str(), file.c_str()));

    // A key of the printer's INI section that the new version fills in.
    ASSERT_TRUE(WritePrivateProfileStringW(section, L"PresetRefresh", NULL, printerIni));

    DevmodeCopy before(ctx);
    EXPECT_EQ(DmRefreshAfterConvert(handle(), ctx), 1);
    EXPECT_EQ(memcmp(before.bytes, ctx->settings, 1236), 0);

    wchar_t refresh[8] = {};
    GetPrivateProfileStringW(section, L"PresetRefresh", L"", refresh, 8, printerIni);
    EXPECT_STREQ(refresh, L"1");
    Set(ITEM_ndmPrinterMemory, 0);
    StgReadDeviceItems(handle(), ctx, 2, 0);
    EXPECT_EQ(Raw(ITEM_ndmPrinterMemory), 512);
    // The set's file was written again in the current format, with its value.
    EXPECT_EQ((int)GetPrivateProfileIntW(fileSection, L"NstVersion", 0, file.c_str()), version);
    Set(ITEM_ndmDstResolutionW, 600);
    ASSERT_EQ(PstLoadQualitySetAt(ctx, 0), 1);
    EXPECT_EQ(Raw(ITEM_ndmDstResolutionW), 1200);

    PutKey(L"QualityCount", oldCount);
    PutKey(L"QualityList0", oldList);
    PutKey(L"QualityList0Name", oldName);
    DeleteFileW(file.c_str());
    EXPECT_EQ(DmRefreshAfterConvert(handle(), nullptr), 1);
}

TEST_F(SourcesTest, AMergeKeepsTheDocumentsSwitchesThatTheModelDoesNotDescribe)
{
    // Items without a node in this model, whose default-walk rows would store their default.
    // (The scaling switch follows the scale type: see the test below.)
    const uint16_t switches[] = {ITEM_ndmFuncSelectMargin, ITEM_ndmFuncSelectTonerSave, ITEM_ndmActionSecurity};
    DmSetDefaults(ctx);
    for (uint16_t id : switches)
        Set(id, 1);
    DevmodeCopy in(ctx);
    DmSetDefaults(ctx);
    ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER | DM_MERGE_DEVICE), 1);
    for (uint16_t id : switches)
        EXPECT_EQ(Raw(id), 1) << id;
    // Building defaults still gives every one its row's default (the security bit's is set).
    DmSetDefaults(ctx);
    for (uint16_t id : switches)
        EXPECT_EQ(Raw(id), id == ITEM_ndmActionSecurity ? 1 : 0) << id;
}

// The scaling switch of a merged document follows its scale type: on for a zoom or a fit to the
// paper, off without a scale type, whatever the document's own switch said.
TEST_F(SourcesTest, AMergedScaleTypeSwitchesTheScaling)
{
    struct Case {
        ItmRaw type, switchIn, switchOut;
    } cases[] = {{2, 1, 1}, {2, 0, 1}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << ", switch " << k.switchIn);
        DmSetDefaults(ctx);
        Set(ITEM_ndmScaleType, k.type);
        Set(ITEM_ndmFuncSelectScale, k.switchIn);
        DevmodeCopy in(ctx);
        DmSetDefaults(ctx);
        ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER | DM_MERGE_DEVICE), 1);
        EXPECT_EQ(Raw(ITEM_ndmScaleType), k.type);
        EXPECT_EQ(Raw(ITEM_ndmFuncSelectScale), k.switchOut);
    }
}

TEST_F(SourcesTest, DuplexBindingsAreLegalOnLandscapePages)
{
    Set(ITEM_ndmFuncSelectDuplex, 1);
    struct { short orientation; uint32_t type; } legal[] = {
        {1, 1}, {1, 2}, {1, 3}, {1, 17}, {1, 18}, {1, 19}, {2, 1}, {2, 2}, {2, 3}, {2, 17}, {2, 18}, {2, 19},
    };
    for (const auto &k : legal) {
        Set(ITEM_dmOrientation, (uint32_t)k.orientation);
        EXPECT_EQ(ValIsItemValueLegal(ITEM_ndmDuplexType, (int32_t)k.type, ctx), 1) << k.orientation << " " << k.type;
    }
    EXPECT_EQ(ValIsItemValueLegal(ITEM_ndmDuplexType, 9, ctx), 0);
    // The model's default names the portrait binding: on a landscape page a repair stores the
    // same binding code, not the option's keyword.
    Set(ITEM_dmOrientation, 2);
    Set(ITEM_ndmDuplexType, 9);
    EXPECT_EQ(ValRepairItemValue(ITEM_ndmDuplexType, 9, ctx), VAL_ITEM_LEGAL);
    EXPECT_EQ(Raw(ITEM_ndmDuplexType), 3);                  // the model's default binding: left, on the long edge
    EXPECT_EQ(ValIsItemValueLegal(ITEM_ndmDuplexType, Raw(ITEM_ndmDuplexType), ctx), 1);

    // A long-edge flip on a landscape page keeps a booklet binding in its group, and the
    // repair after the merge keeps it.
    Set(ITEM_dmOrientation, 2);
    Set(ITEM_ndmDuplexType, 18);
    DevmodeCopy in(ctx);
    in.dm()->dmFields = DM_DUPLEX | DM_ORIENTATION;
    in.dm()->dmOrientation = DMORIENT_LANDSCAPE;
    in.dm()->dmDuplex = DMDUP_VERTICAL;
    ASSERT_EQ(DmMerge(ctx, in.dm(), DM_MERGE_IN_BUFFER | DM_MERGE_DEVICE), 1);
    EXPECT_EQ(Raw(ITEM_ndmFuncSelectDuplex), 1);
    EXPECT_EQ(Raw(ITEM_ndmDuplexType), 17);
    EXPECT_EQ(dm()->dmDuplex, DMDUP_VERTICAL);
}

TEST_F(SourcesTest, FinishingAndNupChoicesAreLegalWhenThePageLiesLandscape)
{
    // Landscape without N-up or booklet duplex: the page lies landscape on the sheet.
    Set(ITEM_dmOrientation, 2);
    Set(ITEM_ndmFuncSelectNup, 0);
    Set(ITEM_ndmFuncSelectDuplex, 0);
    struct { uint16_t item; uint32_t value; } legal[] = {
        {ITEM_ndmPunchType, 0}, {ITEM_ndmPunchType, 3}, {ITEM_ndmPunchType, 19},
        {ITEM_ndmStapleType, 34}, {ITEM_ndmStapleType, 67},
        {ITEM_ndmNUPType, 0}, {ITEM_ndmNUPType, 34}, {ITEM_ndmNUPType, 33},
    };
    for (const auto &k : legal)
        EXPECT_EQ(ValIsItemValueLegal(k.item, (int32_t)k.value, ctx), 1) << k.item << " " << k.value;

    // Punching is off on a landscape page too: the output tray is not moved to the finisher.
    Set(ITEM_ndmPunchType, 0);
    Set(ITEM_ndmOutputTrayID, 1);
    RuleRunItemActionsById(ctx, ITEM_ndmPunchType);
    EXPECT_EQ(Raw(ITEM_ndmOutputTrayID), 1);
    Set(ITEM_dmOrientation, 1);
}

} // namespace
