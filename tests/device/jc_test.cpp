// The job-control bridge against the recording stand-in of the module: what it loads, opens,
// sends and fetches, in which order, and how it fails.
#include "device_fixture.h"
#include "sys.h"
#include "dm.h"
#include "itm_ids.h"
#include "jc.h"
#include "path.h"
#include "stg_apply.h"
#include "reg.h"
#include "ucd.h"
#include <string>

namespace {

// The fixture talks to the module twice over: directly through its own interface and handle, to
// seed items, and through the bridge under test. Its own JCGetInterface and Open come before the
// log is bound, so a test's log starts with the bridge's first call.
struct JobControl : DeviceTest {
    void SetUp() override
    {
        DeviceTest::SetUp();
        ASSERT_TRUE(DeviceInstallStub(L"jc_module.dll", JC_MODULE_FILE));
        // A NULL value deletes the variable, so a failure mode left set in the environment cannot
        // reach this test.
        SetEnvironmentVariableW(L"NOVX_JC_MODE", NULL);
        // Hold the module so that what it keeps survives the bridge's unloads.
        held = LoadLibraryW((DeviceDriverDir() + JC_MODULE_FILE).c_str());
        ASSERT_NE(held, nullptr);
        auto get = (JcGetInterfaceFn)(void *)GetProcAddress(held, "JCGetInterface");
        ASSERT_NE(get, nullptr);
        ASSERT_EQ(get(JC_INTERFACE_VERSION, &iface), 0u);
        ASSERT_EQ(iface->Open(kDevicePrinter, &handle), 0u);
        log = DeviceFreshLog(L"NOVX_JC_LOG", L"jc_log.txt");
    }
    void TearDown() override
    {
        // The range covers the highest item number used here, 258. The calls go through the held
        // module's interface, so they must come before FreeLibrary.
        for (uint32_t item = 0; item < 300; item++)
            iface->Request(handle, item);
        FreeLibrary(held);
        SetEnvironmentVariableW(L"NOVX_JC_MODE", NULL);
        DeviceTest::TearDown();
    }
    // Puts a text into the module as if another program had set it. The size is in bytes with the
    // terminator, so "Doc" is passed as 8.
    void Seed(uint32_t item, const wchar_t *text)
    {
        iface->SetItem(handle, item, JC_KIND_TEXT, text, (uint32_t)(wcslen(text) + 1) * 2);
    }
    std::wstring log;
    HMODULE held = NULL;
    JobControlInterface *iface = nullptr;
    uint64_t handle = 0;
};

// The log is compared whole, so an extra, missing or reordered call fails the test. The user code
// is filled in too, but no SetItem 1 is expected because the mask leaves it out. The last number
// before the text is the size of the whole field, not of the text: "Owner" goes out as 34 bytes,
// room for 16 characters and the terminator.
TEST_F(JobControl, OpenPushCloseSendsTheMaskedItemsInTableOrder)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    DeviceSetItemText(c, ITEM_ndmUserCode, L"1234");
    DeviceSetItemText(c, ITEM_ndmOwnerName, L"Owner");
    DeviceSetItemText(c, ITEM_ndmJOBPassword, L"9876");
    DeviceSetItemText(c, ITEM_ndmUserID, L"user1");
    DeviceSetItemText(c, ITEM_ndmDocumentName, L"Report");
    DeviceSetItemText(c, ITEM_ndmStoredPassword, L"5555");
    DeviceSetItemText(c, ITEM_wdmAuthenticationUserName, L"alice");
    DeviceSetItemText(c, ITEM_wdmAuthenticationPassword, L"secret");
    DeviceSetItemText(c, ITEM_wdmAuthenticationNetworkKey, L"key");
    EXPECT_EQ(JcOpenPushClose(c, JC_MASK_FIRST_RUN), 0u);

    std::vector<std::wstring> expected = {
        L"JCGetInterface 517", L"Open NOVX Device Printer", L"SetItem 2 1 34 [Owner]",
        L"SetItem 3 1 18 [9876]", L"SetItem 4 1 18 [user1]", L"SetItem 5 1 34 [Report]",
        L"SetItem 8 1 18 [5555]", L"SetItem 9 1 258 [alice]", L"SetItem 10 1 386 [secret]",
        L"SetItem 11 1 66 [key]", L"Close", L"JCDisposeInterface",
    };
    EXPECT_EQ(NovxReadLog(log), expected);
    // The one-call form leaves nothing bound.
    EXPECT_EQ(c->work->jobControl.module, nullptr);
    EXPECT_EQ(c->work->jobControl.openHandle, 0u);
    EXPECT_EQ(c->work->jobControl.iface, nullptr);
}

// Covers the three outcomes of a fetch: a text that fits replaces the old one, one that is too
// long is cut to the item's size, and an item the module lacks leaves the setting alone.
TEST_F(JobControl, FetchStoresTheModulesTextsIntoTheItems)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    Seed(1, L"00112233");
    Seed(2, L"A very long owner name that does not fit");
    Seed(5, L"Doc");
    DeviceSetItemText(c, ITEM_ndmUserID, L"keep"); // the module holds no user ID
    DeviceSetItemText(c, ITEM_ndmDocumentName, L"old");
    EXPECT_EQ(JcOpenFetchClose(c, JC_MASK_ALL_JOB | JC_MASK_DRIVER_INFO), 0u);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmUserCode), L"00112233");
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmOwnerName), L"A very long owne"); // 17 bytes with the terminator
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmUserID), L"keep");
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmDocumentName), L"Doc");
    // The log count works on prefixes, so "GetItemState 25" catches items 256, 257 and 258 in one
    // check.
    std::vector<std::wstring> lines = NovxReadLog(log);
    // Rows 8-10 are sent only: no state is asked for them.
    EXPECT_EQ(DeviceLogCount(lines, L"GetItemState 25"), 0u);
    EXPECT_TRUE(NovxLogHas(lines, L"GetItemState 4"));
    EXPECT_FALSE(NovxLogHas(lines, L"GetItem 4 1 0")); // absent: not read
}

// The setting is a number but the module holds text, so each direction converts. Leading blanks
// and a plus sign are accepted, reading stops at the first character that is no digit, and a text
// without a leading number stores 0.
TEST_F(JobControl, TelephoneLineTravelsAsDecimalText)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    struct { const wchar_t *text; ItmRaw stored; } cases[] = {
        {L"12", 12}, {L"  34abc", 34}, {L"+3", 3}, {L"x9", 0},
    };
    for (const auto &k : cases) {
        // 77 is none of the expected results, so a fetch that stored nothing would show.
        ItmSetRaw(c, ITEM_ndmTelLine, 77);
        Seed(7, k.text);
        // 0x0040 is 1 << 6, the mask bit of the row that carries module item 7.
        EXPECT_EQ(JcOpenFetchClose(c, 0x0040), 0u);
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmTelLine), k.stored) << k.text;
    }
    // An empty text changes nothing.
    Seed(7, L"");
    // Unlike "x9", which stores 0, the empty text must leave this 5 in place.
    ItmSetRaw(c, ITEM_ndmTelLine, 5);
    JcOpenFetchClose(c, 0x0040);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmTelLine), 5u);
    // Sent as its decimal text.
    ItmSetRaw(c, ITEM_ndmTelLine, 3);
    // The new log holds only the push that follows. Its arguments are those of SetUp, so log still
    // names the right file.
    DeviceFreshLog(L"NOVX_JC_LOG", L"jc_log.txt");
    JcOpenPushClose(c, 0x0040);
    EXPECT_TRUE(NovxLogHas(NovxReadLog(log), L"SetItem 7 1 32 [3]"));
}

// There are two ways to clear. JcClearItems runs between JcOpen and JcClose, puts the model
// defaults into the settings and sends the result to the module; JcClearContextItems runs here
// with no printer open and leaves 0 where the other put the default.
TEST_F(JobControl, ClearingTakesDefaultsOrZeroAndSendsTheEmptyValues)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    DeviceSetItemText(c, ITEM_ndmOwnerName, L"Owner");
    ItmSetRaw(c, ITEM_ndmTelLine, 4);
    ASSERT_EQ(JcOpen(c), 0u);
    EXPECT_NE(c->work->jobControl.openHandle, 0u);
    EXPECT_EQ(JcClearItems(c, JC_MASK_JOB | 0x0040 | JC_MASK_DRIVER_INFO), 0u);
    EXPECT_EQ(JcClose(c), 0u);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmOwnerName), L"");
    // The model default of the telephone line (its first option) is sent as text.
    ItmRaw telDefault = ItmGetRaw(c, ITEM_ndmTelLine);
    std::vector<std::wstring> lines = NovxReadLog(log);
    EXPECT_TRUE(NovxLogHas(lines, L"SetItem 2 1 34 []"));
    EXPECT_TRUE(NovxLogHas(lines, L"SetItem 7 1 32 [" + std::to_wstring(telDefault) + L"]"));
    // The sent-only rows keep going out unchanged.
    EXPECT_TRUE(NovxLogHas(lines, L"SetItem 256 1 32 [NOVX]"));

    // Both items get a value again, since the first clearing would otherwise hide a second one
    // that did nothing.
    ItmSetRaw(c, ITEM_ndmTelLine, 4);
    DeviceSetItemText(c, ITEM_ndmDocumentName, L"Doc");
    EXPECT_EQ(JcClearContextItems(c, JC_MASK_ALL_JOB | 0x0060), 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmTelLine), 0u);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmDocumentName), L"");
    // 256 belongs to a row that is only sent, so clearing it by number is refused with a status.
    EXPECT_EQ(JcClearJobItem(c, 256), JC_STATUS_BUFFER);
    EXPECT_EQ(JcClearJobItem(c, 12), JC_STATUS_BUFFER);
    // Without an open printer the item requests do nothing.
    EXPECT_EQ(JcRequest(c, 9), 0u);
    EXPECT_EQ(JcFetchItem(c, 1), 0u);
}

TEST_F(JobControl, DriverInformationAndLanguage)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    DeviceSetItemText(c, ITEM_wdmDriverVersion, L"1.2.3");
    ItmSetValue(c, ITEM_ndmLanguageID, 16); // simplified Chinese: primary 4, sublanguage 2
    EXPECT_EQ(JcSendDriverInfo(c), 0u);
    std::vector<std::wstring> lines = NovxReadLog(log);
    EXPECT_TRUE(NovxLogHas(lines, L"SetItem 256 1 32 [NOVX]"));
    EXPECT_TRUE(NovxLogHas(lines, L"SetItem 257 1 32 [1.2.3]"));
    // The language goes out as one number in the Windows LANGID layout, the sublanguage above the
    // ten bits of the primary language: (2 << 10) | 4 = 2052.
    EXPECT_TRUE(NovxLogHas(lines, L"SetItem 258 4 " + std::to_wstring((2u << 10) | 4u)));

    ASSERT_EQ(JcOpen(c), 0u);
    EXPECT_EQ(JcSetLanguage(c), 0u);
    EXPECT_EQ(JcRequest(c, 9), 0u);
    JcClose(c);
    lines = NovxReadLog(log);
    // Here the primary language 4 and the sublanguage 2 travel as separate arguments, not packed
    // as in item 258.
    EXPECT_TRUE(NovxLogHas(lines, L"SetLanguage 1 8 4 2"));
    EXPECT_TRUE(NovxLogHas(lines, L"Request 9"));
    // The probe does its own opening and closing, so the context must have no module bound
    // afterwards.
    EXPECT_EQ(JcCanOpenModule(c), 1);
    EXPECT_EQ(c->work->jobControl.module, nullptr);
}

// Goes through the failures from the latest to the earliest: the printer is refused, no interface
// is given, an interface is promised but null, and the DLL is absent. After each one the user code
// must still be "42", not the seeded "99", wherever it is checked.
TEST_F(JobControl, ModuleFailuresChangeNothing)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    DeviceSetItemText(c, ITEM_ndmUserCode, L"42");
    Seed(1, L"99");

    // Refused open: nothing exchanged, the module unloaded again, the provider flags cleared.
    SetEnvironmentVariableW(L"NOVX_JC_MODE", L"refuse-open");
    // The flag is raised first, because only a flag that was set can show whether the failure
    // clears it.
    DmRaiseProviderUserCodeFlag(c);
    EXPECT_EQ(JcOpenFetchClose(c, JC_MASK_ALL_JOB), JC_STATUS_NOT_OPEN);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmUserCode), L"42");
    EXPECT_EQ(DmGetProviderUserCodeFlag(c), 0u);
    EXPECT_EQ(c->work->jobControl.module, nullptr);
    // JcOpen keeps it loaded until JcClose.
    EXPECT_EQ(JcOpen(c), JC_STATUS_NOT_OPEN);
    EXPECT_NE(c->work->jobControl.module, nullptr);
    // With the module loaded but no printer open, a push has nothing to send to and still reports
    // 0.
    EXPECT_EQ(JcPushItems(c, JC_MASK_ALL_JOB), 0u);
    JcClose(c);
    EXPECT_EQ(c->work->jobControl.module, nullptr);
    EXPECT_EQ(JcCanOpenModule(c), 0);

    // No interface for the versions asked: the module's status, flags untouched.
    SetEnvironmentVariableW(L"NOVX_JC_MODE", L"no-interface");
    DmRaiseProviderUserCodeFlag(c);
    // The module's own status comes back unchanged instead of being turned into one of the
    // bridge's.
    EXPECT_EQ(JcOpenFetchClose(c, JC_MASK_ALL_JOB), 0x20000003u);
    // The flag survives here, while the refused open above cleared it: the two failures are told
    // apart.
    EXPECT_EQ(DmGetProviderUserCodeFlag(c), 1u);

    // Success without an interface is a failure: nothing is called through it.
    SetEnvironmentVariableW(L"NOVX_JC_MODE", L"null-interface");
    // A fresh log is needed because the refused opens above may have left Open lines that the
    // count below would find.
    DeviceFreshLog(L"NOVX_JC_LOG", L"jc_log.txt");
    EXPECT_EQ(JcOpen(c), JC_STATUS_NO_INTERFACE);
    EXPECT_EQ(JcOpenPushClose(c, JC_MASK_ALL_JOB), JC_STATUS_NO_INTERFACE);
    EXPECT_EQ(c->work->jobControl.module, nullptr);
    EXPECT_EQ(DeviceLogCount(NovxReadLog(log), L"Open"), 0u);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmUserCode), L"42");

    // No module at all: the loader's error.
    SetEnvironmentVariableW(L"NOVX_JC_MODE", NULL);
    // The fixture's own reference has to go first, since Windows does not delete a DLL file that
    // is still loaded.
    FreeLibrary(held);
    DeviceRemoveStub(JC_MODULE_FILE);
    EXPECT_EQ(JcOpen(c), (uint32_t)ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(JcCanOpenModule(c), 0);
    // TearDown calls through iface and frees held, so the module is installed and loaded again and
    // both are renewed; the old interface pointer died with the unloaded DLL.
    ASSERT_TRUE(DeviceInstallStub(L"jc_module.dll", JC_MODULE_FILE));
    held = LoadLibraryW((DeviceDriverDir() + JC_MODULE_FILE).c_str());
    auto get = (JcGetInterfaceFn)(void *)GetProcAddress(held, "JCGetInterface");
    get(JC_INTERFACE_VERSION, &iface);
}

TEST_F(JobControl, AuthenticationExtensionsAreOffInThisBuild)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(JcSupportsAuthentication(c), 0);
    JcDocumentEventProbe(printer);
    // Starting from 7 shows that the call itself writes the 0 and does not just leave the variable
    // alone.
    uint32_t value = 7;
    EXPECT_EQ(JcContextGetItemAttribute(c, 9, &value), 0u);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(JcContextBeginEnd(c, 2, 0), 0u);
    EXPECT_TRUE(NovxReadLog(log).empty()); // the module was never loaded
}

// The planted values test both directions at once. A save that wrote a secret would overwrite
// "planted" in the queue, and a load that read one would replace the text in the context.
TEST_F(JobControl, SecretsNeverReachThePrinterData)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    // The size 16 passed below is in bytes: seven characters and the terminator at two bytes each.
    for (const wchar_t *name : {L"ndmJOBPassword", L"ndmStoredPassword", L"wdmAuthenticationPassword",
                                L"wdmAuthenticationNetworkKey"}) {
        // Keep a planted value out of the settings, and never write one.
        SetPrinterDataW(printer, (LPWSTR)name, REG_SZ, (BYTE *)L"planted", 16);
    }
    DeviceSetItemText(c, ITEM_ndmJOBPassword, L"1111");
    DeviceSetItemText(c, ITEM_wdmAuthenticationNetworkKey, L"net");
    JcSaveItemsToQueue(c, JC_MASK_ALL_JOB);
    JcLoadItemsFromQueue(c, JC_MASK_ALL_JOB);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmJOBPassword), L"1111");
    EXPECT_EQ(DeviceItemText(c, ITEM_wdmAuthenticationNetworkKey), L"net");
    for (const wchar_t *name : {L"ndmJOBPassword", L"ndmStoredPassword", L"wdmAuthenticationPassword",
                                L"wdmAuthenticationNetworkKey"}) {
        wchar_t buf[64] = {};
        DWORD type = 0, needed = 0;
        // The value must still exist: a save that deleted it would fail here, before the text is
        // compared.
        ASSERT_EQ(GetPrinterDataW(printer, (LPWSTR)name, &type, (BYTE *)buf, sizeof buf, &needed),
                  (DWORD)ERROR_SUCCESS);
        EXPECT_STREQ(buf, L"planted") << name;
    }
    uint32_t count = 0;
    const JobItemRow *rows = JcGetItemTable(&count);
    ASSERT_EQ(count, 14u);
    for (uint32_t i = 0; i < count; i++) {
        uint32_t item = rows[i].moduleItem;
        // A row's mask bit follows from its position, so inserting or moving a row shifts the
        // meaning of the masks: row 6 has 1 << 6 = 0x0040.
        EXPECT_EQ(rows[i].maskBit, 1u << i);
        // JcIsSecretItem takes the settings item, not the module's number. The four numbers are
        // the job password, the stored password, the authentication password and the network key.
        EXPECT_EQ(JcIsSecretItem(rows[i].settingItem), item == 3 || item == 8 || item == 10 || item == 11);
    }
}

// The device sheet applied (or closed with OK): the network key goes to the module only when
// it counts, else the empty text, which the settings keep too; secure mode follows
// authentication; then the presets are refreshed once and the device settings saved.
TEST_F(JobControl, TheAppliedDeviceSheetSendsTheNetworkKey)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    c->work->sheetKind = 2; // the device sheet
    std::wstring ini = PathGetPrinterIni(c);
    // mode and secure are what the sheet holds before the commit, sent is the key text expected in
    // the module and in the settings, and secureAfter is the secure mode left behind. The key
    // passes only when both inputs are 1; with mode 0 and secure 1 the secure mode also falls to
    // 0.
    struct Case { const char *what; uint32_t mode, secure; const wchar_t *sent; uint32_t secureAfter; };
    const Case cases[] = {
        {"a key in secure mode", 1, 1, L"k3y", 1},
        {"secure mode off", 1, 0, L"", 0},
        {"authentication off", 0, 1, L"", 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Writing NULL removes the entry, so the 1 read at the end of the round comes from this
        // commit and not from an earlier one.
        WritePrivateProfileStringW(SysGetPrinterName(c), L"PresetRefresh", NULL, ini.c_str());
        ItmSetRaw(c, ITEM_ndmPrnFuncAuthenticationMode, k.mode);
        ItmSetRaw(c, ITEM_ndmPrnFuncAuthenticationSecureMode, k.secure);
        // The key is planted anew in each round, because a round in which it does not count
        // empties it.
        DeviceSetItemText(c, ITEM_wdmAuthenticationNetworkKey, L"k3y");
        // One log per round keeps the SetItem count at the end from adding up over the cases.
        DeviceFreshLog(L"NOVX_JC_LOG", L"jc_log.txt");
        EXPECT_EQ(StgCommitSheetItems(c), 1);
        std::vector<std::wstring> lines = NovxReadLog(log);
        ASSERT_TRUE(NovxLogHas(lines, L"Open " + std::wstring(kDevicePrinter)));
        EXPECT_TRUE(NovxLogHas(lines, L"SetItem 11 1 66 [" + std::wstring(k.sent) + L"]"));
        EXPECT_EQ(DeviceLogCount(lines, L"SetItem"), 1u); // the key alone
        EXPECT_TRUE(NovxLogHas(lines, L"Close"));
        EXPECT_EQ(DeviceItemText(c, ITEM_wdmAuthenticationNetworkKey), k.sent);
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrnFuncAuthenticationSecureMode), k.secureAfter);
        // The default of 0 is returned when the entry is missing, so 1 proves that the commit
        // wrote it.
        EXPECT_EQ(GetPrivateProfileIntW(SysGetPrinterName(c), L"PresetRefresh", 0, ini.c_str()), 1);
    }
    DeviceSetItemText(c, ITEM_wdmAuthenticationNetworkKey, L"");
    ItmSetRaw(c, ITEM_ndmPrnFuncAuthenticationMode, 0);
    ItmSetRaw(c, ITEM_ndmPrnFuncAuthenticationSecureMode, 0);
}

} // namespace
