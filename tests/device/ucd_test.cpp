// User codes from the queue's printer data or the first-run INI, and the job-control fallback
// that copies the code into the job information when the module is missing.
#include "device_fixture.h"
#include "dm.h"
#include "dm_merge.h"
#include "file.h"
#include "ini.h"
#include "itm_ids.h"
#include "jc.h"
#include "path.h"
#include "reg.h"
#include "ucd.h"

namespace {

struct UserCodes : DeviceTest {
    void SetUp() override
    {
        DeviceTest::SetUp();
        c = Open();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(FileCreateDataDir(c), 1);
        wchar_t path[PATH_CHARS] = {};
        PathBuildDataFile(path, PATH_CHARS, UCD_INI_FILE, c);
        ini = path;
        ASSERT_FALSE(ini.empty());
        DeleteFileW(ini.c_str());
        wchar_t mru[PATH_CHARS] = {};
        ASSERT_EQ(UcdGetMruIniPath(c, mru), 1);
        mruIni = mru;
        ASSERT_NE(mruIni, ini);
        DeleteFileW(mruIni.c_str());
        SetServerUse(0);
    }
    void SetServerUse(BYTE value) { RegSetPrinterDataBinary(printer, &value, 1, L"ServerUse"); }
    std::wstring Read(const wchar_t *section, const wchar_t *key, const std::wstring &file)
    {
        wchar_t buf[300] = {};
        GetPrivateProfileStringW(section, key, L"<none>", buf, 300, file.c_str());
        return buf;
    }
    DriverContext *c = nullptr;
    std::wstring ini, mruIni;
};

TEST_F(UserCodes, TakenFromPrinterDataWhenTheQueueSaysSo)
{
    SetServerUse(1);
    BYTE use = 1;
    RegSetPrinterDataBinary(printer, &use, 1, L"UserCodeUse");
    RegSetPrinterDataBinary(printer, "12345678", 9, L"UserCode");
    EXPECT_EQ(UcdLoadFromQueue(c), 1);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmLogCodeUse), 1u);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmLogCode), L"12345678");
    EXPECT_EQ(GetFileAttributesW(ini.c_str()), INVALID_FILE_ATTRIBUTES); // the INI is not touched

    // Without the job-control module the code becomes the job information's user code.
    DeviceRemoveStub(JC_MODULE_FILE);
    DmRaiseProviderUserCodeFlag(c);
    DmRaiseEnvFlag719(c);
    DeviceSetItemText(c, ITEM_ndmUserCode, L"");
    JcSendDriverInfo(c);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmUserCode), L"12345678");
    EXPECT_EQ(DmGetProviderUserCodeFlag(c), 0u);
    EXPECT_EQ(ItmGetRaw(c, 719), 0u);

    // A code that is not in use is not copied.
    use = 0;
    RegSetPrinterDataBinary(printer, &use, 1, L"UserCodeUse");
    DeviceSetItemText(c, ITEM_ndmUserCode, L"");
    JcPushLogCodeAsUserCode(c);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmUserCode), L"");
    SetServerUse(0);
}

TEST_F(UserCodes, FirstRunIniIsCreatedWhenMissing)
{
    ItmSetRaw(c, ITEM_ndmLogCodeUse, 1);
    DeviceSetItemText(c, ITEM_ndmLogCode, L"old");
    EXPECT_EQ(UcdLoadFromQueue(c), 1);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmLogCodeUse), 0u);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmLogCode), L"");
    EXPECT_EQ(Read(kDevicePrinter, L"UserCode", ini), L"0");
    EXPECT_EQ(Read(kDevicePrinter, L"UserCodeString", ini), L"");
    EXPECT_EQ(Read(kDevicePrinter, L"UserCodeString", mruIni), L"");
    EXPECT_EQ(Read(UCD_MRU_SECTION, L"MRUUserCode", mruIni), L"");
    // The code used last never lands in the machine-wide file.
    EXPECT_EQ(Read(UCD_MRU_SECTION, L"MRUUserCode", ini), L"<none>");
}

// The printer's code is the one an installer put into the machine-wide file, else the user's
// own; a code the driver writes goes only into the user's copy (the machine-wide file, which
// every user can read, keeps the key empty).
TEST_F(UserCodes, PerPrinterEntryThenTheUsersLastCode)
{
    struct Case {
        const wchar_t *userCode, *codeString, *fix, *userMru, *machineMru, *userCodeString;
        ItmRaw use;
        const wchar_t *code;
        uint32_t fixFlag;
    } cases[] = {
        {L"0", L"777", nullptr, nullptr, nullptr, nullptr, 0, L"777", 0},
        {L"1", L"4321", L"1", L"555", nullptr, L"2468", 1, L"4321", 1},
        {L"1", nullptr, nullptr, nullptr, nullptr, L"2468", 1, L"2468", 0},
        {L"1", L"", nullptr, nullptr, nullptr, L"2468", 1, L"2468", 0},
        {nullptr, nullptr, nullptr, L"555", L"999", nullptr, 0, L"555", 0},
        {nullptr, L"888", nullptr, L"555", nullptr, nullptr, 0, L"555", 0},
        {nullptr, nullptr, nullptr, nullptr, L"999", nullptr, 0, L"", 0},
        {nullptr, nullptr, L"1", nullptr, nullptr, nullptr, 0, L"", 1},
    };
    for (const Case &k : cases) {
        DeleteFileW(ini.c_str());
        DeleteFileW(mruIni.c_str());
        WritePrivateProfileStringW(L"Other", L"Key", L"1", ini.c_str()); // the file exists
        if (k.userCode)
            WritePrivateProfileStringW(kDevicePrinter, L"UserCode", k.userCode, ini.c_str());
        if (k.codeString)
            WritePrivateProfileStringW(kDevicePrinter, L"UserCodeString", k.codeString, ini.c_str());
        if (k.fix)
            WritePrivateProfileStringW(kDevicePrinter, L"UserCodeFIX", k.fix, ini.c_str());
        if (k.userMru)
            WritePrivateProfileStringW(UCD_MRU_SECTION, L"MRUUserCode", k.userMru, mruIni.c_str());
        if (k.machineMru)
            WritePrivateProfileStringW(UCD_MRU_SECTION, L"MRUUserCode", k.machineMru, ini.c_str());
        if (k.userCodeString)
            WritePrivateProfileStringW(kDevicePrinter, L"UserCodeString", k.userCodeString, mruIni.c_str());
        WritePrivateProfileStringW(NULL, NULL, NULL, ini.c_str());
        WritePrivateProfileStringW(NULL, NULL, NULL, mruIni.c_str());
        DmSetUserCodeFlag(c, 7);
        EXPECT_EQ(UcdLoadFromIni(c), 1);
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmLogCodeUse), k.use) << k.code;
        EXPECT_EQ(DeviceItemText(c, ITEM_ndmLogCode), k.code);
        EXPECT_EQ(DeviceItemText(c, ITEM_ndmDllLogCode), k.code);
        EXPECT_EQ(ItmGetRaw(c, 715), k.fixFlag) << k.code;
        if (!k.userCode) { // written back for the printer, the code into the user's copy
            EXPECT_EQ(Read(kDevicePrinter, L"UserCode", ini), L"0");
            EXPECT_EQ(Read(kDevicePrinter, L"UserCodeString", ini), L"");
            EXPECT_EQ(Read(kDevicePrinter, L"UserCodeString", mruIni), k.code);
        }
    }
}

// The store, remote and provider steps are switched off in this build: the device-mode merge
// that calls them neither takes the printer's stored code nor asks a registered provider, and
// writes nothing for them.
TEST_F(UserCodes, SwitchedOffStepsLeaveTheCodeAndTheStoresAlone)
{
    const wchar_t kProviders[] = L"Software\\NESTA\\nesucode\\Providers";
    const wchar_t provider[] = L"C:\\no\\such\\provider.dll";
    ASSERT_EQ(RegWriteMachineValue(kProviders, L"ProviderDLL", provider, sizeof provider, REG_SZ), 1);
    WritePrivateProfileStringW(kDevicePrinter, L"UserCode", L"1", ini.c_str());
    WritePrivateProfileStringW(kDevicePrinter, L"UserCodeString", L"4711", ini.c_str());
    WritePrivateProfileStringW(UCD_MRU_SECTION, L"MRUUserCode", L"4712", mruIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, ini.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, mruIni.c_str());
    std::wstring data = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") + kDevicePrinter +
                        L"\\PrinterDriverData";
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, data.c_str(), L"DllUserCodeUse");
    DeviceSetItemText(c, ITEM_ndmLogCode, L"0815");
    ItmSetRaw(c, ITEM_ndmLogCodeUse, 0);
    std::wstring iniBefore = Read(kDevicePrinter, L"UserCodeString", ini);

    EXPECT_EQ(DmMerge(c, nullptr, 0), 1);
    EXPECT_EQ(DeviceItemText(c, ITEM_ndmLogCode), L"0815");
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmLogCodeUse), 0u);
    BYTE use = 0xEE;
    EXPECT_FALSE(RegGetPrinterData(printer, &use, 1, L"DllUserCodeUse")) << "the provider was asked";
    EXPECT_EQ(Read(kDevicePrinter, L"UserCodeString", ini), iniBefore);
    EXPECT_EQ(Read(kDevicePrinter, L"UserCodeFIX", ini), L"<none>");
    HKEY key = NULL;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProviders, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, L"ProviderDLL");
        RegCloseKey(key);
    }
}

} // namespace
