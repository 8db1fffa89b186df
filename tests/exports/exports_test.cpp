// The four DLLs export exactly the names and ordinals their callers bind to.
#include "novx_test.h"
#include "pe_exports.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

using Exports = std::map<std::string, unsigned>;

static Exports ReadExports(const wchar_t *dll)
{
    std::vector<PeExport> list;
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one. After a failure the caller compares whatever was read.
    EXPECT_TRUE(PeReadExports(NovxBinDir() + L"\\" + dll, &list));
    // Keyed by name, so the order in the DLL's export table has no influence on the comparisons.
    // If a name came twice, the later ordinal would win.
    Exports map;
    for (const PeExport &e : list)
        map[e.name] = e.ordinal;
    return map;
}

TEST(Exports, InterfaceDllHasTwelveAlphabeticalOrdinals)
{
    // The whole map is compared: an extra export, a missing one or a shifted ordinal each fails
    // the test.
    const Exports expected = {
        {"DevQueryPrintEx", 1}, {"DllMain", 2}, {"DrvAdvancedDocumentProperties", 3},
        {"DrvConvertDevMode", 4}, {"DrvDeviceCapabilities", 5}, {"DrvDevicePropertySheets", 6},
        {"DrvDocumentEvent", 7}, {"DrvDocumentProperties", 8}, {"DrvDocumentPropertySheets", 9},
        {"DrvPrinterEvent", 10}, {"DrvUpgradePrinter", 11}, {"PrinterProperties", 12},
    };
    EXPECT_EQ(ReadExports(L"novxui.dll"), expected);
}

TEST(Exports, GraphicsDllHasFourNames)
{
    // Only the names are pinned here, not the ordinals. The map yields them sorted, so the
    // expected list has to be in alphabetical order.
    Exports got = ReadExports(L"novxgr.dll");
    std::vector<std::string> names;
    for (auto &e : got)
        names.push_back(e.first);
    EXPECT_EQ(names, (std::vector<std::string>{"DllMain", "DrvDisableDriver", "DrvEnableDriver",
                                                "DrvQueryDriverInfo"}));
}

TEST(Exports, ApiDllHasDllMainFirstThenAlphabetical)
{
    const std::vector<std::string> apis = {
        "ExcGetExclusive", "ExcFreeExclusive", "ExcSetCommandBase", "ExcGetCommandBase",
        "ExcUpdateCommand", "ExcGetCommandChange", "ExcGetCommandValue", "ExcGetPrinterOption",
        "ExcGetPrinterValue", "ExcGetWaterMarkList", "ExcGetDriverDevmode", "ExcGetIniFileName",
        "NOVXDrvCheckAPIVer", "NOVXDrvEnable", "NOVXDrvInit", "NOVXDrvGetCaps", "NOVXDrvGetStatus",
        "NOVXDrvSetStatus", "NOVXDrvGetDevmode", "NOVXDrvGetDevmodeEx", "NOVXDrvSaveQualityData",
        "NOVXDrvRestoreQualityData", "NOVXDrvGetLastError", "NOVXDrvDisable"};
    std::vector<std::string> sorted = apis;
    // Sorts by character code, which puts the Exc names before the NOVX names and a name before
    // its own longer form, such as NOVXDrvGetDevmode before NOVXDrvGetDevmodeEx.
    std::sort(sorted.begin(), sorted.end());
    Exports expected = {{"DllMain", 1}};
    // DllMain holds 1, so index 0, ExcFreeExclusive, gets 2 and index 23, NOVXDrvSetStatus, gets
    // 25. A new name in the middle moves every ordinal after it.
    for (size_t i = 0; i < sorted.size(); i++)
        expected[sorted[i]] = (unsigned)i + 2;
    EXPECT_EQ(ReadExports(L"novxexc.dll"), expected);
}

TEST(Exports, ModelDataDllHasFixedOrdinalsWithoutDllMain)
{
    // These numbers start at 2 and don't follow the alphabet, so they are written out and can't be
    // computed from a sorted list.
    const Exports expected = {
        {"PatCreateBitmapInfo", 2}, {"PatDisposeBitmapInfo", 3}, {"PatLoadBitmap", 4},
        {"PatGetStatusString", 5}, {"PatGetDeviceName", 6}, {"PatPMInfoToPrnInfoEx", 7},
        {"PatPrnInfoExToPrnInfo", 8}, {"PatCreateQueryInfo", 9}, {"PatCreateEmulUniqQueryInfo", 10},
        {"PatSetCentroDataTo", 11}, {"PatGetDllVersion", 12}, {"PatGetPeripheralProfile", 13},
        {"PatSetLocale", 14}, {"PatGetStatusHelpFileName", 15}, {"PatLoadDIBitmap", 16},
        {"PatGetPalette", 17},
    };
    EXPECT_EQ(ReadExports(L"novxmdl64.dll"), expected);
}

TEST(Exports, DllsNeedOnlySystemDlls)
{
    // A statically linked DLL imports nothing from the compiler's runtime DLLs.
    for (const wchar_t *dll : {L"novxui.dll", L"novxgr.dll", L"novxexc.dll", L"novxmdl64.dll"}) {
        HMODULE m = LoadLibraryW(dll);
        ASSERT_NE(m, nullptr) << GetLastError();
        // GetModuleHandleW looks through the whole process and loads nothing. The check therefore
        // also fails if the test program itself has brought in one of these runtime DLLs.
        EXPECT_EQ(GetModuleHandleW(L"libstdc++-6.dll"), nullptr);
        EXPECT_EQ(GetModuleHandleW(L"libgcc_s_seh-1.dll"), nullptr);
        EXPECT_EQ(GetModuleHandleW(L"libwinpthread-1.dll"), nullptr);
        FreeLibrary(m);
    }
}

// Every DLL carries a version block naming itself, with the driver's file version.
TEST(Exports, EveryDllHasItsVersionBlock)
{
    for (const wchar_t *name : {L"novxui", L"novxgr", L"novxexc", L"novxmdl64"}) {
        // Names the DLL in any failure of this turn. Copying wide characters one by one into a
        // narrow string works because the names are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(name, name + wcslen(name)));
        std::wstring path = NovxBinDir() + L"\\" + name + L".dll";
        DWORD handle = 0;
        DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
        ASSERT_GT(size, 0u);
        // Owns the memory that fixed and text point into later, so it has to outlive both.
        std::vector<BYTE> block(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", (void **)&fixed, &length));
        ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        // Each half packs two 16-bit numbers: 0x00010001 is 1.1 and 0x00010000 is 1.0, together
        // version 1.1.1.0.
        EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u);
        EXPECT_EQ(fixed->dwFileVersionLS, 0x00010000u);
        EXPECT_EQ(fixed->dwFileType, (DWORD)VFT_DLL);
        wchar_t *text = nullptr;
        // The block is looked up by language and code page: 0409 is US English and 04B0 is 1200,
        // Unicode. Under another pair the query would find nothing.
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\OriginalFilename",
                                   (void **)&text, &length));
        EXPECT_EQ(std::wstring(text), std::wstring(name) + L".dll");
    }
}
