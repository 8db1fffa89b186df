// The driver package of the build (build/package): its INF, read with the setup API as Windows'
// printer installation reads it, names every file of the package and no other, the driver's
// three files, and the models of the driver's model list; the queue installed from it carries
// the INF's files.
#include "novx_test.h"
#include "ctx.h"
#include "sys.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <setupapi.h>
#include <winspool.h>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::wstring Lower(std::wstring s)
{
    for (wchar_t &c : s)
        c = (wchar_t)towlower(c);
    return s;
}

std::wstring Field(INFCONTEXT *line, DWORD n)
{
    wchar_t text[MAX_PATH] = {};
    return SetupGetStringFieldW(line, n, text, MAX_PATH, NULL) ? std::wstring(text) : std::wstring();
}

// The keys or texts of every line of a section.
std::vector<std::wstring> SectionLines(HINF inf, const std::wstring &section, bool keys)
{
    std::vector<std::wstring> out;
    INFCONTEXT line;
    for (BOOL more = SetupFindFirstLineW(inf, section.c_str(), NULL, &line); more;
         more = SetupFindNextLine(&line, &line)) {
        wchar_t text[MAX_PATH] = {};
        if (keys)
            out.push_back(Field(&line, 0));
        else if (SetupGetLineTextW(&line, NULL, NULL, NULL, text, MAX_PATH, NULL))
            out.push_back(text);
    }
    return out;
}

struct Inf {
    HINF h = INVALID_HANDLE_VALUE;
    Inf() { h = SetupOpenInfFileW((NovxPackageDir() + L"\\novx.inf").c_str(), NULL, INF_STYLE_WIN4, NULL); }
    ~Inf() { if (h != INVALID_HANDLE_VALUE) SetupCloseInfFile(h); }
};

TEST(DriverPackage, InfNamesEveryFileOfThePackageAndNoOther)
{
    Inf inf;
    ASSERT_NE(inf.h, INVALID_HANDLE_VALUE) << "no novx.inf in " << testing::PrintToString(NovxPackageDir());
    INFCONTEXT line;
    ASSERT_TRUE(SetupFindFirstLineW(inf.h, L"Version", L"Class", &line));
    EXPECT_EQ(Field(&line, 1), L"Printer");

    // Every model section installs one driver section with the three files.
    std::set<std::wstring> installs;
    std::vector<std::wstring> models;
    for (BOOL more = SetupFindFirstLineW(inf.h, L"Manufacturer", NULL, &line); more;
         more = SetupFindNextLine(&line, &line)) {
        std::wstring section = Field(&line, 1) + L"." + Field(&line, 2);
        EXPECT_EQ(Field(&line, 2), L"NTamd64");
        INFCONTEXT model;
        for (BOOL m = SetupFindFirstLineW(inf.h, section.c_str(), NULL, &model); m;
             m = SetupFindNextLine(&model, &model)) {
            models.push_back(Field(&model, 0));
            installs.insert(Field(&model, 1));
        }
    }
    ASSERT_EQ(installs.size(), 1u);
    std::wstring install = *installs.begin();
    auto value = [&](const wchar_t *key) {
        INFCONTEXT l;
        return SetupFindFirstLineW(inf.h, install.c_str(), key, &l) ? Field(&l, 1) : std::wstring();
    };
    EXPECT_EQ(value(L"DriverFile"), L"novxgr.dll");
    EXPECT_EQ(value(L"ConfigFile"), L"novxui.dll");
    EXPECT_EQ(value(L"DataFile"), L"NQ48C170.dat");

    // The files it copies, those of the source disk and those in the folder are the same set.
    std::set<std::wstring> copied, onDisk, inFolder;
    for (const std::wstring &f : SectionLines(inf.h, value(L"CopyFiles"), false))
        EXPECT_TRUE(copied.insert(Lower(f)).second) << "named twice: " << testing::PrintToString(f);
    for (const std::wstring &f : SectionLines(inf.h, L"SourceDisksFiles.amd64", true))
        onDisk.insert(Lower(f));
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((NovxPackageDir() + L"\\*").c_str(), &fd);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && Lower(fd.cFileName) != L"novx.inf")
            inFolder.insert(Lower(fd.cFileName));
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    EXPECT_EQ(copied, inFolder);
    EXPECT_EQ(onDisk, inFolder);
    for (const wchar_t *f : {L"novxgr.dll", L"novxui.dll", L"novxexc.dll", L"novxmdl64.dll", L"nq48c170.dat",
                             L"nq48uius.dll", L"nq48uigm.dll", L"nq48uifr.dll", L"nq48cixx.dll"})
        EXPECT_TRUE(inFolder.count(Lower(f))) << testing::PrintToString(std::wstring(f));

    // The models are the display names of the driver's model list, in its order.
    SysLibraryAttach();
    ASSERT_TRUE(NovxInstallTestPrinter());
    NovxPrinter printer;
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, 4, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    std::vector<std::wstring> list;
    for (uint16_t n = 0; const ModelListEntry *row = CtxGetModelEntry(ctx, n); n++)
        list.push_back(row->displayName);
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    EXPECT_EQ(models, list);
    EXPECT_EQ(list.size(), 12u);
}

// The queue's driver, installed from the package, has the INF's files: the three roles and the
// rest as dependent files, all of them in the driver's folder.
TEST(DriverPackage, QueueIsInstalledFromThePackage)
{
    ASSERT_TRUE(NovxInstallTestPrinter());
    NovxPackage package;
    ASSERT_TRUE(NovxReadPackage(&package));
    NovxPrinter printer;
    DWORD needed = 0;
    GetPrinterDriverW(printer.handle, NULL, 3, NULL, 0, &needed);
    std::vector<BYTE> buf(needed ? needed : 1);
    ASSERT_TRUE(GetPrinterDriverW(printer.handle, NULL, 3, buf.data(), needed, &needed));
    const DRIVER_INFO_3W *di = (const DRIVER_INFO_3W *)buf.data();
    std::set<std::wstring> installed;
    for (const wchar_t *path : {di->pDriverPath, di->pConfigFile, di->pDataFile}) {
        EXPECT_NE(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << testing::PrintToString(std::wstring(path));
        installed.insert(Lower(wcsrchr(path, L'\\') + 1));
    }
    for (const wchar_t *f = di->pDependentFiles; f && *f; f += wcslen(f) + 1)
        installed.insert(Lower(wcsrchr(f, L'\\') ? wcsrchr(f, L'\\') + 1 : f));
    std::set<std::wstring> named;
    for (const std::wstring &f : package.files)
        named.insert(Lower(f));
    EXPECT_EQ(installed, named);
}

} // namespace
