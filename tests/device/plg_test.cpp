// Plug-in lists: the registry's plug-ins of a category first, then the plug-in list INI's that
// the registry does not already name, with their limits.
#include "plg.h"
#include "device_fixture.h"
#include "itm_ids.h"
#include "novx_test.h"
#include "reg.h"
#include <compstui.h>
#include <wctype.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

namespace {

const char kCategory[] = "NovxTestCategory";

// Works on a scratch folder for the INI and a test category in the registry, without a printer
// queue. The keys are created under HKEY_LOCAL_MACHINE, so the tests need the right to write
// there.
struct PluginLists : testing::Test {
    std::string dir;
    std::string ini;
    std::vector<std::string> subkeys;

    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        dir = std::string(temp) + "novx_plg_test";
        CreateDirectoryA(dir.c_str(), NULL);
        ini = dir + "\\" PLG_LIST_INI;
        // An INI left by an interrupted run would add its plug-ins to the first list.
        DeleteFileA(ini.c_str());
    }
    void TearDown() override
    {
        // The order matters: RegDeleteKeyA refuses a key that still has subkeys, and
        // RemoveDirectoryA a folder that is not empty, so the plug-ins go before their category
        // and the INI before its folder.
        for (auto &k : subkeys)
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, (Key() + "\\" + k).c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, Key().c_str());
        DeleteFileA(ini.c_str());
        RemoveDirectoryA(dir.c_str());
    }
    static std::string Key() { return std::string(PLG_REGISTRY_KEY "\\") + kCategory; }
    // A null name or path leaves that value out of the key. The ID is noted only once the key
    // exists, so TearDown knows what to delete.
    void Register(const std::string &id, const char *name, const char *path, DWORD forceRaw)
    {
        HKEY key = NULL;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (Key() + "\\" + id).c_str(), 0, NULL, 0, KEY_WRITE, NULL, &key,
                                  NULL),
                  ERROR_SUCCESS);
        subkeys.push_back(id);
        if (name)
            RegSetValueExA(key, "Name", 0, REG_SZ, (const BYTE *)name, (DWORD)strlen(name) + 1);
        if (path)
            RegSetValueExA(key, "InstallPath", 0, REG_SZ, (const BYTE *)path, (DWORD)strlen(path) + 1);
        RegSetValueExA(key, "ForceRAW", 0, REG_DWORD, (const BYTE *)&forceRaw, sizeof forceRaw);
        RegCloseKey(key);
    }
    // The INI is given by its full path; the profile functions would look for a bare file name in
    // the Windows directory.
    void Ini(const char *section, const char *key, const std::string &value)
    {
        WritePrivateProfileStringA(section, key, value.c_str(), ini.c_str());
    }
    // A std::string cannot be built from a null pointer, and the substitute text keeps a missing
    // value apart from an empty one in the comparisons.
    static std::string Text(const char *t) { return t ? t : "(null)"; }
};

// Of the five INI slots, 0 is dropped because the registry has the same ID in another case, and 3
// for its length. That leaves alpha from the registry, gamma twice and delta: 1 + 2 + 1 = 4
// records, in that order.
TEST_F(PluginLists, RegistryFirstThenTheIniIdsItDoesNotName)
{
    Register("alpha", "Alpha filter", "C:\\filters\\alpha.dll", 1);
    Ini(kCategory, "Count", "5");
    Ini(kCategory, "PluginID0", "ALPHA");                 // listed by the registry: left out
    Ini(kCategory, "PluginID1", "gamma");
    Ini(kCategory, "PluginID2", "gamma");                 // twice in the INI: listed twice
    Ini(kCategory, "PluginID3", std::string(251, 'x'));   // too long: ignored
    Ini(kCategory, "PluginID4", "delta");
    Ini("gamma", "Name", "Gamma");
    Ini("gamma", "InstallPath", "sub\\gamma.dll");
    Ini("gamma", "ForceRAW", "1");
    Ini("gamma", "PerPrinter", "2");
    // The unrelated entry makes the section exist, so the test is about missing values and not
    // about a missing section.
    Ini("delta", "Other", "1");                          // no name and no install path
    PluginList *list = PlgFindPlugins(kCategory, dir.c_str());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count, 4u);
    PluginRecord *a = list->records[0];
    EXPECT_EQ(Text(a->id), "alpha");
    EXPECT_EQ(Text(a->name), "Alpha filter");
    EXPECT_EQ(Text(a->installPath), "C:\\filters\\alpha.dll") << "a registry path is used unchanged";
    EXPECT_EQ(a->forceRaw, 1u);
    // Register writes no PerPrinter value, so this is what an absent one reads as.
    EXPECT_EQ(a->perPrinter, 0u);
    for (int i : {1, 2}) {
        PluginRecord *g = list->records[i];
        EXPECT_EQ(Text(g->id), "gamma");
        EXPECT_EQ(Text(g->name), "Gamma");
        EXPECT_EQ(Text(g->installPath), dir + "\\sub\\gamma.dll") << "an INI path is made absolute";
        EXPECT_EQ(g->forceRaw, 1u);
        EXPECT_EQ(g->perPrinter, 2u);
    }
    PluginRecord *d = list->records[3];
    EXPECT_EQ(Text(d->name), "") << "an absent name is the empty text";
    // An absent INI path counts as the empty text and is still joined to the folder, which leaves
    // the folder with its backslash.
    EXPECT_EQ(Text(d->installPath), dir + "\\");
    EXPECT_EQ(PlgFreePluginList(list), 1);
}

// A value that is too long and an ID that is too long end differently: the first leaves a null
// pointer in a record that stays in the list, the second drops the whole entry. With no plug-in at
// all the result is a null pointer, not an empty list.
TEST_F(PluginLists, LimitsAndEmptySources)
{
    EXPECT_EQ(PlgFindPlugins(kCategory, dir.c_str()), nullptr) << "no source names a plug-in";
    EXPECT_EQ(PlgFindPlugins(NULL, dir.c_str()), nullptr);
    // Freeing a null list counts as success, so a caller may pass on the result of a search that
    // found nothing.
    EXPECT_EQ(PlgFreePluginList(NULL), 1);
    EXPECT_EQ(PlgFreeNameList(NULL), 1);
    // A registry name of 251 bytes or more is too long for a value and reads as none.
    Register("long", std::string(251, 'n').c_str(), "C:\\l.dll", 0);
    // The count is the largest 32-bit signed value, so a search that tried every slot up to it
    // would practically never finish.
    Ini(kCategory, "Count", "2147483647");                   // a damaged count ends by itself
    Ini(kCategory, "PluginID0", "ini-one");
    Ini(kCategory, "PluginID1", std::string(251, 'k'));      // an ID of 251 characters: ignored
    Ini("ini-one", "InstallPath", std::string(251, 'p'));    // too long: none
    PluginList *list = PlgFindPlugins(kCategory, dir.c_str());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count, 2u);
    EXPECT_EQ(Text(list->records[0]->id), "long");
    EXPECT_EQ(list->records[0]->name, nullptr);
    EXPECT_EQ(Text(list->records[0]->installPath), "C:\\l.dll");
    EXPECT_EQ(Text(list->records[1]->id), "ini-one");
    // Null here, whereas an absent path in the test above gave the folder: too long and absent are
    // different cases.
    EXPECT_EQ(list->records[1]->installPath, nullptr);
    PlgFreePluginList(list);
}

} // namespace

// ---- the user-interface plug-ins ---------------------------------------------------------------

namespace {

// The sheet callback is a plain function pointer without a place for test data, so what it
// receives goes into globals that SetUp resets.
HANDLE g_sheetHandle;
UINT g_sheetFunction;
LPARAM g_sheetPage;

// Plays the property sheet's callback: it keeps the arguments and answers 1, a nonzero result, so
// that the driver takes the page as added.
LONG_PTR CALLBACK FakeSheet(HANDLE handle, UINT function, LPARAM first, LPARAM)
{
    g_sheetHandle = handle;
    g_sheetFunction = function;
    g_sheetPage = first;
    return 1;
}

struct UiPlugins : DeviceTest {
    std::wstring log, dir;
    std::vector<std::string> keys;
    void SetUp() override
    {
        DeviceTest::SetUp();
        log = DeviceFreshLog(L"NOVX_PLG_LOG", L"plg_ui.log");
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        dir = std::wstring(temp) + L"novx_plg_ui";
        CreateDirectoryW(dir.c_str(), NULL);
        for (const wchar_t *copy : {L"tint.dll", L"tint_nohandle.dll", L"uictrl_copy.dll", L"uictrl_copymark.dll",
                                    L"uictrl_refuse.dll"})
            ASSERT_TRUE(CopyFileW((NovxBinDir() + L"\\ui_plugin.dll").c_str(), (dir + L"\\" + copy).c_str(), FALSE));
        g_sheetHandle = NULL;
        g_sheetFunction = 0;
        g_sheetPage = 0;
    }
    void TearDown() override
    {
        // Register notes a category before its plug-in, so going backwards deletes the plug-in
        // first. With two plug-ins in one category the first try at the category fails, because a
        // subkey is left, and the second try, after the last plug-in, succeeds.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, it->c_str());
        int32_t zero = 0;
        // The count of 0 takes the plug-ins off the queue again for later tests; it needs the
        // printer handle, which the base TearDown comes after.
        RegSetPrinterDataBinary(printer, &zero, sizeof zero, L"PluginIDCount");
        DeviceTest::TearDown();
    }
    void Register(const char *category, const char *id, const std::wstring &file)
    {
        std::string key = std::string(PLG_REGISTRY_KEY "\\") + category + "\\" + id;
        HKEY h = NULL;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, NULL, 0, KEY_WRITE, NULL, &h, NULL),
                  ERROR_SUCCESS);
        keys.push_back(std::string(PLG_REGISTRY_KEY "\\") + category);
        keys.push_back(key);
        char path[MAX_PATH] = {};
        // The path is converted to the ANSI code page because the value is written with the ANSI
        // registry call; -1 converts the terminator too.
        WideCharToMultiByte(CP_ACP, 0, (dir + L"\\" + file).c_str(), -1, path, MAX_PATH, NULL, NULL);
        RegSetValueExA(h, "InstallPath", 0, REG_SZ, (const BYTE *)path, (DWORD)strlen(path) + 1);
        RegCloseKey(h);
    }
    // Writes the list as the queue stores it: a binary count and one text per index, PluginID0
    // onwards, each with its size in bytes including the terminator, so "other" takes 12.
    void QueueLists(std::vector<std::wstring> ids)
    {
        int32_t count = (int32_t)ids.size();
        RegSetPrinterDataBinary(printer, &count, sizeof count, L"PluginIDCount");
        for (size_t i = 0; i < ids.size(); i++) {
            std::wstring name = L"PluginID" + std::to_wstring(i);
            SetPrinterDataW(printer, (LPWSTR)name.c_str(), REG_SZ, (BYTE *)ids[i].c_str(),
                            (DWORD)((ids[i].size() + 1) * sizeof(wchar_t)));
        }
    }
    std::vector<std::wstring> Lines() { return NovxReadLog(log); }
};

} // namespace

TEST_F(UiPlugins, TheTintBlockPluginAddsItsPageAndIsUnloadedAgain)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    c->work->sheetCallback = (void *)FakeSheet;
    // The value is never used as a handle; FakeSheet only records it, and the test checks that it
    // arrives unchanged.
    c->work->sheetHandle = (HANDLE)(uintptr_t)0x55;
    // A second plug-in in the same category makes sure that the driver picks by ID and not simply
    // the first one it finds.
    Register(PLG_CATEGORY_TINT_BLOCK, "another.plugin", L"uictrl_copy.dll");
    Register(PLG_CATEGORY_TINT_BLOCK, PLG_TINT_BLOCK_ID, L"tint.dll");

    // Listed by the queue, found in the "OstivUI" list wherever it stands.
    QueueLists({L"other", PLG_TINT_BLOCK_ID_W});
    EXPECT_EQ(PlgQueueHasTintBlockPlugin(c), 1);
    char path[260] = {};
    EXPECT_EQ(PlgGetTintBlockPluginPath(c, path), 1);
    EXPECT_NE(strstr(path, "\\tint.dll"), nullptr) << path;
    // A null buffer is allowed and asks only whether the plug-in is there.
    EXPECT_EQ(PlgGetTintBlockPluginPath(c, NULL), 1);
    ASSERT_EQ(PlgLoadTintBlockPlugin(c), 1);
    EXPECT_EQ(g_sheetFunction, (UINT)CPSFUNC_ADD_HPROPSHEETPAGE);
    EXPECT_EQ(g_sheetHandle, (HANDLE)(uintptr_t)0x55);
    // The page is the value passed to the callback as its first parameter, after the sheet handle
    // and the function code.
    EXPECT_EQ(g_sheetPage, (LPARAM)0x7B00);
    std::vector<std::wstring> lines = Lines();
    EXPECT_TRUE(NovxLogHas(lines, L"tint.dll TBUIGetInterface 256"));
    EXPECT_TRUE(NovxLogHas(lines, std::wstring(L"tint.dll TbuiCreatePage size=40 printer=") + kDevicePrinter +
                                        L" change=1 kind=17 rev=1 handle=1"))
        << (lines.empty() ? L"" : lines.back());
    EXPECT_NE(c->work->tintBlock.module, nullptr);
    // Unloading has to undo the load in full: the handle 1 from the creation line is closed, the
    // interface disposed of and the module pointer cleared.
    PlgUnloadTintBlockPlugin(c);
    lines = Lines();
    EXPECT_TRUE(NovxLogHas(lines, L"tint.dll TbuiClose 1"));
    EXPECT_TRUE(NovxLogHas(lines, L"tint.dll TBUIDisposeInterface"));
    EXPECT_EQ(c->work->tintBlock.module, nullptr);

    // A plug-in that opens no handle is unloaded again and adds nothing.
    DeviceFreshLog(L"NOVX_PLG_LOG", L"plg_ui.log");
    g_sheetFunction = 0;
    // Registering the same ID again opens the existing key and overwrites its path, so the queue's
    // list can stay as it is.
    Register(PLG_CATEGORY_TINT_BLOCK, PLG_TINT_BLOCK_ID, L"tint_nohandle.dll");
    EXPECT_EQ(PlgLoadTintBlockPlugin(c), 0);
    EXPECT_EQ(g_sheetFunction, 0u);
    EXPECT_TRUE(NovxLogHas(Lines(), L"tint_nohandle.dll TBUIDisposeInterface"));
    EXPECT_EQ(c->work->tintBlock.module, nullptr);

    // Not listed by the queue (the identifier compares with its case): nothing is loaded.
    DeviceFreshLog(L"NOVX_PLG_LOG", L"plg_ui.log");
    // Only the case differs from the ID that worked above, so the refusal can have no other cause.
    std::wstring upper = PLG_TINT_BLOCK_ID_W;
    for (wchar_t &ch : upper)
        ch = towupper(ch);
    QueueLists({L"other", upper});
    EXPECT_EQ(PlgQueueHasTintBlockPlugin(c), 0);
    EXPECT_EQ(PlgLoadTintBlockPlugin(c), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(UiPlugins, UiControlPluginsTakeOverCopyGuardAndWatermark)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    // Without plug-ins: both marks 0, the driver's own functions as they were.
    ItmSetRaw(c, ITEM_ndmFuncSelectCopyProtect, 1);
    ItmSetRaw(c, ITEM_ndmFuncSelectWaterMark, 1);
    // Set to 1 beforehand to show that the probe resets a stale mark instead of only ever setting
    // it.
    ItmSetRaw(c, ITEM_ndmFunc2SelectUICtrlCopyGuard, 1);
    PlgProbeUiControlPlugins(c);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFunc2SelectUICtrlCopyGuard), 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFunc2SelectUICtrlWaterMark), 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectCopyProtect), 1u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectWaterMark), 1u);

    // The three plug-ins share the work: p1 is asked for both capabilities and provides 1, p2
    // refuses its interface and must not stop the search, and p3 is asked only for the missing 2.
    Register(PLG_CATEGORY_UI_CONTROL, "p1", L"uictrl_copy.dll");
    Register(PLG_CATEGORY_UI_CONTROL, "p2", L"uictrl_refuse.dll");
    Register(PLG_CATEGORY_UI_CONTROL, "p3", L"uictrl_copymark.dll");
    PlgProbeUiControlPlugins(c);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFunc2SelectUICtrlCopyGuard), 1u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFunc2SelectUICtrlWaterMark), 1u);
    // Once a plug-in provides a function, the driver's own selection of it is switched off, so the
    // two are not active together.
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectCopyProtect), 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectWaterMark), 0u);
    std::vector<std::wstring> lines = Lines();
    EXPECT_TRUE(NovxLogHas(lines, L"uictrl_copy.dll UictrlGetCapability 1"));
    EXPECT_TRUE(NovxLogHas(lines, L"uictrl_copy.dll UictrlGetCapability 2"));
    // A capability found already is not asked again; a refused interface is not opened.
    EXPECT_FALSE(NovxLogHas(lines, L"uictrl_copymark.dll UictrlGetCapability 1"));
    EXPECT_TRUE(NovxLogHas(lines, L"uictrl_copymark.dll UictrlGetCapability 2"));
    // The prefix is spelled in mixed case like the calls made on an opened interface, unlike
    // UICTRLDisposeInterface, so it counts just those calls.
    EXPECT_EQ(DeviceLogCount(lines, L"uictrl_refuse.dll Uictrl"), 0u);
    EXPECT_TRUE(NovxLogHas(lines, L"uictrl_copymark.dll UictrlClose"));
    EXPECT_TRUE(NovxLogHas(lines, L"uictrl_copymark.dll UICTRLDisposeInterface"));

    uint32_t one = 1;
    // The value goes in through a pointer and is read back from the queue below, where both its
    // type and its content must match.
    EXPECT_EQ(PlgWriteCapabilityValue(printer, &one, c), 1);
    DWORD type = 0, value = 0, needed = 0;
    EXPECT_EQ(GetPrinterDataW(printer, (LPWSTR)L"NCapability", &type, (BYTE *)&value, sizeof value, &needed),
              (DWORD)ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(value, 1u);
}
