// Plug-in lists: the registry's plug-ins of a category first, then the plug-in list INI's that
// the registry does not already name, with their limits.
#include "plg.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

namespace {

const char kCategory[] = "NovxTestCategory";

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
        DeleteFileA(ini.c_str());
    }
    void TearDown() override
    {
        for (auto &k : subkeys)
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, (Key() + "\\" + k).c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, Key().c_str());
        DeleteFileA(ini.c_str());
        RemoveDirectoryA(dir.c_str());
    }
    static std::string Key() { return std::string(PLG_REGISTRY_KEY "\\") + kCategory; }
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
    void Ini(const char *section, const char *key, const std::string &value)
    {
        WritePrivateProfileStringA(section, key, value.c_str(), ini.c_str());
    }
    static std::string Text(const char *t) { return t ? t : "(null)"; }
};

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
    Ini("delta", "Other", "1");                          // no name and no install path
    PluginList *list = PlgFindPlugins(kCategory, dir.c_str());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count, 4u);
    PluginRecord *a = list->records[0];
    EXPECT_EQ(Text(a->id), "alpha");
    EXPECT_EQ(Text(a->name), "Alpha filter");
    EXPECT_EQ(Text(a->installPath), "C:\\filters\\alpha.dll") << "a registry path is used unchanged";
    EXPECT_EQ(a->forceRaw, 1u);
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
    EXPECT_EQ(Text(d->installPath), dir + "\\");
    EXPECT_EQ(PlgFreePluginList(list), 1);
}

TEST_F(PluginLists, LimitsAndEmptySources)
{
    EXPECT_EQ(PlgFindPlugins(kCategory, dir.c_str()), nullptr) << "no source names a plug-in";
    EXPECT_EQ(PlgFindPlugins(NULL, dir.c_str()), nullptr);
    EXPECT_EQ(PlgFreePluginList(NULL), 1);
    EXPECT_EQ(PlgFreeNameList(NULL), 1);
    // A registry name of 251 bytes or more is too long for a value and reads as none.
    Register("long", std::string(251, 'n').c_str(), "C:\\l.dll", 0);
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
    EXPECT_EQ(list->records[1]->installPath, nullptr);
    PlgFreePluginList(list);
}

} // namespace
