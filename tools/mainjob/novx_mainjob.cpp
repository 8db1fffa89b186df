// The main job: installs the freshly built driver on a printer queue of this Wine prefix and
// drives it as an application would, printing what each step answers.
#include "mainjob.h"
#include "novx_setup.h"
#include "ucf_bind.h"
#include <winspool.h>
#include <stdio.h>
#include <stdint.h>
#include <vector>

// Installs the driver and a test queue, puts the driver through its checks and returns 1 if any
// step failed. MainJobStep counts failures in g_failures, which main reads at the end, while
// MainJobInfo prints without judging. The order in main matters: installing supplies the queue and
// the DLLs, the checks that need a printer handle come next, and the cached model is looked for
// after them. The current directory then moves to the driver folder so that the last checks can
// load DLLs by plain name.
static int g_failures;

// detail must point to a string, because its first character is read; an empty one also drops the
// two spaces in front of it.
void MainJobStep(const char *what, bool ok, const char *detail)
{
    printf("%-58s %s%s%s\n", what, ok ? "ok" : "FAILED", *detail ? "  " : "", detail);
    if (!ok)
        g_failures++;
}

void MainJobInfo(const char *what, const char *detail)
{
    printf("%-58s %s\n", what, detail);
}

static void ShowDriver(HANDLE printer)
{
    DWORD needed = 0;
    // This call has no buffer and is expected to fail; it is made for the byte count in needed. If
    // that stays 0, the real query is skipped.
    GetPrinterDriverW(printer, NULL, 3, NULL, 0, &needed);
    std::vector<BYTE> buf(needed ? needed : 1);
    bool ok = needed && GetPrinterDriverW(printer, NULL, 3, buf.data(), needed, &needed);
    MainJobStep("GetPrinterDriver level 3", ok);
    if (!ok)
        return;
    // The strings of DRIVER_INFO_3W lie in the same buffer, so buf must live until they are
    // printed.
    const DRIVER_INFO_3W *di = (const DRIVER_INFO_3W *)buf.data();
    printf("    driver %ls\n    graphics DLL %ls\n    interface DLL %ls\n    data file %ls\n",
           di->pName, di->pDriverPath, di->pConfigFile, di->pDataFile);
}

static void AskGraphicsDll()
{
    HMODULE gr = LoadLibraryW(L"novxgr.dll");
    MainJobStep("LoadLibrary novxgr.dll", gr != NULL);
    if (!gr)
        return;
    typedef BOOL(APIENTRY * QueryFn)(DWORD, PVOID, DWORD, PDWORD);
    QueryFn query = (QueryFn)(void *)GetProcAddress(gr, "DrvQueryDriverInfo");
    DWORD kind = 0, needed = 0;
    bool ok = query && query(1, &kind, sizeof kind, &needed);
    MainJobStep("DrvQueryDriverInfo: user-mode driver", ok && kind == 1);
    // The layout follows DRVENABLEDATA: version, number of hooks, pointer to the hook table.
    // Zeroing it makes the detail line show zeros when the call fails or is not made.
    struct { ULONG version, count; void *hooks; } data = {};
    typedef BOOL(APIENTRY * EnableFn)(ULONG, ULONG, void *);
    EnableFn enable = (EnableFn)(void *)GetProcAddress(gr, "DrvEnableDriver");
    ok = enable && enable(0x30101, sizeof data, &data);
    char detail[64];
    snprintf(detail, sizeof detail, "DDI 0x%lx, %lu hooks", data.version, data.count);
    MainJobStep("DrvEnableDriver", ok, detail);
    // The hook table belongs to the DLL, so data.hooks must not be used from here on.
    FreeLibrary(gr);
}

static void AskApiDll()
{
    HMODULE exc = LoadLibraryW(L"novxexc.dll");
    MainJobStep("LoadLibrary novxexc.dll", exc != NULL);
    if (!exc)
        return;
    typedef int(WINAPI * CheckFn)(const char *);
    CheckFn check = (CheckFn)(void *)GetProcAddress(exc, "NOVXDrvCheckAPIVer");
    char name[128], detail[64];
    // The DLL takes a narrow string, and the length of -1 makes the conversion include the
    // terminating zero.
    WideCharToMultiByte(CP_ACP, 0, kNovxTestPrinter, -1, name, sizeof name, NULL, NULL);
    // A missing export gives -1, which is printed like any level of 0 or less: not available yet.
    int level = check ? check(name) : -1;
    snprintf(detail, sizeof detail, "level %d", level);
    MainJobInfo("NOVXDrvCheckAPIVer", level > 0 ? detail : "not available yet");
    MainJobCommandBase(exc, name);
    FreeLibrary(exc);
}

static void AskModelDataDll()
{
    HMODULE mdl = LoadLibraryW(L"novxmdl64.dll");
    MainJobStep("LoadLibrary novxmdl64.dll", mdl != NULL);
    if (!mdl)
        return;
    typedef BOOL(WINAPI * VersionFn)(void *);
    VersionFn version = (VersionFn)(void *)GetProcAddress(mdl, "PatGetDllVersion");
    // The first element gives the size of the array in bytes, 8 x 4 = 32; the other elements start
    // at zero.
    uint32_t info[8] = {32};
    char detail[96];
    if (version && version(info)) {
        snprintf(detail, sizeof detail, "file 0x%08x, query 0x%08x, status 0x%08x", info[1], info[2], info[3]);
        MainJobInfo("PatGetDllVersion", detail);
    } else {
        MainJobInfo("PatGetDllVersion", "not available yet");
    }
    // The status monitor check looks up its own exports, so it runs even without a version answer,
    // but it must come before the DLL is freed.
    MainJobActAsStatusMonitor(mdl);
    FreeLibrary(mdl);
}

int main()
{
    UcfBindLibrary();
    printf("NOVX driver main job\n");
    std::wstring driverDir = NovxDriverDir();
    MainJobInfo("spooler driver directory", driverDir.empty() ? "?" : "found");
    // The driver is installed as the package's INF describes it (build/package/novx.inf).
    NovxPackage package;
    MainJobStep("read the driver package's INF", NovxReadPackage(&package));
    bool installed = NovxInstallTestPrinter();
    MainJobStep("install driver from the package and a printer queue on FILE:", installed);
    // Everything below needs the queue or the installed files, so this failure ends the run.
    if (!installed)
        return 1;
    NovxPrinter printer;
    MainJobStep("OpenPrinter", printer.handle != NULL);
    // Without a handle these four checks are left out, but the DLL checks further down still run.
    if (printer.handle) {
        ShowDriver(printer.handle);
        // The set-up comes before the questions and the print, as the spooler would run it before
        // an application uses the queue.
        MainJobSetUpPrinter(printer.handle, driverDir + L"\\3");
        MainJobAskInterfaceDll(printer.handle);
        MainJobPrintSample(printer.handle);
    }
    // Opening a context with settings compiled the model file and cached it beside it.
    WIN32_FILE_ATTRIBUTE_DATA cache = {};
    std::wstring cachePath = driverDir + L"\\3\\NQ48C170.BCS";
    bool cached = GetFileAttributesExW(cachePath.c_str(), GetFileExInfoStandard, &cache);
    char detail[64];
    // The structure was zeroed, so a missing cache file is reported as 0 bytes.
    snprintf(detail, sizeof detail, "%lu bytes", cache.nFileSizeLow);
    MainJobStep("compiled model cached beside the data file (NQ48C170.BCS)", cached, detail);
    // Load the DLLs the spooler installed (version-3 drivers live in the "3" subfolder).
    SetCurrentDirectoryW((driverDir + L"\\3").c_str());
    AskGraphicsDll();
    AskApiDll();
    AskModelDataDll();
    if (printer.handle)
        MainJobQueryDevice(printer.handle, driverDir + L"\\3");
    printf("%s\n", g_failures ? "main job: some steps FAILED" : "main job: done");
    return g_failures ? 1 : 0;
}
