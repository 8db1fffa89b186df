// The spooler fixture: installs the built driver the way a setup program does, so that the
// spooler (Wine's here) calls the interface DLL as Windows would.
#include "novx_setup.h"
#include <winspool.h>
#include <vector>

const wchar_t kNovxTestPrinter[] = L"NOVX Test Printer";
const wchar_t kNovxTestDriver[] = L"NOVX MF4520 NX";

static const wchar_t kEnvironment[] = L"Windows x64";

std::wstring NovxDriverDir()
{
    wchar_t dir[MAX_PATH] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryW(NULL, (LPWSTR)kEnvironment, 1, (LPBYTE)dir, sizeof dir, &needed))
        return std::wstring();
    return dir;
}

// Files of the driver package: built DLLs from the bin folder (the resource DLLs from its
// package folder), data files from the tree.
enum PackageSource { FROM_BIN, FROM_PACKAGE, FROM_SOURCE };
struct PackageFile {
    const wchar_t *name;
    PackageSource from;
};
static const PackageFile kPackage[] = {
    {L"novxui.dll", FROM_BIN}, {L"novxgr.dll", FROM_BIN}, {L"novxexc.dll", FROM_BIN},
    {L"novxmdl64.dll", FROM_BIN}, {L"NQ48C170.dat", FROM_SOURCE},
    {L"NQ48UIUS.dll", FROM_PACKAGE}, {L"NQ48UIGM.dll", FROM_PACKAGE}, {L"NQ48UIFR.dll", FROM_PACKAGE},
    {L"NQ48CIXX.dll", FROM_PACKAGE},
    {L"NQ48R170.nsb", FROM_SOURCE}, {L"NQ48P171.nsd", FROM_SOURCE}, {L"NQ48P172.nsd", FROM_SOURCE},
    {L"NQ48Q171.nsq", FROM_SOURCE}, {L"NQ48E172.ini", FROM_SOURCE}, {L"NQINST.INI", FROM_SOURCE},
};

static bool CopyPackage(const std::wstring &driverDir)
{
    for (const PackageFile &f : kPackage) {
        std::wstring src = f.from == FROM_SOURCE
                               ? NovxSourcePath((std::wstring(L"common/data/") + f.name).c_str())
                               : NovxBinDir() + (f.from == FROM_PACKAGE ? L"\\package\\" : L"\\") + f.name;
        std::wstring dst = driverDir + L"\\" + f.name;
        if (!CopyFileW(src.c_str(), dst.c_str(), FALSE))
            return false;
    }
    return true;
}

bool NovxRefreshDriverFiles()
{
    std::wstring dir = NovxDriverDir();
    if (dir.empty() || !CopyPackage(dir))
        return false;
    // The spooler installed its own copies in the version folder: replace those it has. The
    // driver's data files and resource DLLs go there too (a driver installed by an older
    // package lacks some).
    std::wstring versionDir = dir + L"\\3";
    if (GetFileAttributesW(versionDir.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    for (const PackageFile &f : kPackage) {
        std::wstring dst = versionDir + L"\\" + f.name;
        bool data = f.from != FROM_BIN;
        if ((data || GetFileAttributesW(dst.c_str()) != INVALID_FILE_ATTRIBUTES) &&
            !CopyFileW((dir + L"\\" + f.name).c_str(), dst.c_str(), FALSE))
            return false;
    }
    return true;
}

static bool DriverInstalled(const wchar_t *driverName)
{
    DWORD needed = 0, count = 0;
    EnumPrinterDriversW(NULL, (LPWSTR)kEnvironment, 2, NULL, 0, &needed, &count);
    if (!needed)
        return false;
    std::vector<BYTE> buf(needed);
    if (!EnumPrinterDriversW(NULL, (LPWSTR)kEnvironment, 2, buf.data(), needed, &needed, &count))
        return false;
    DRIVER_INFO_2W *info = (DRIVER_INFO_2W *)buf.data();
    for (DWORD i = 0; i < count; i++)
        if (lstrcmpW(info[i].pName, driverName) == 0)
            return true;
    return false;
}

// Adds the package in the driver folder as a driver of that name, with a help file that names
// its display language when one is given.
static bool AddDriver(const std::wstring &dir, const wchar_t *driverName, const wchar_t *helpFile)
{
    if (DriverInstalled(driverName))
        return true;
    if (!CopyPackage(dir))
        return false;
    std::wstring driverPath = dir + L"\\novxgr.dll";
    std::wstring dataPath = dir + L"\\NQ48C170.dat";
    std::wstring configPath = dir + L"\\novxui.dll";
    DRIVER_INFO_3W di = {};
    di.cVersion = 3;
    di.pName = (LPWSTR)driverName;
    di.pEnvironment = (LPWSTR)kEnvironment;
    di.pDriverPath = (LPWSTR)driverPath.c_str();
    di.pDataFile = (LPWSTR)dataPath.c_str();
    di.pConfigFile = (LPWSTR)configPath.c_str();
    std::wstring helpPath;
    if (helpFile) {
        // The package ships no help text: an empty file stands for the language's help file.
        helpPath = dir + L"\\" + helpFile;
        HANDLE f = CreateFileW(helpPath.c_str(), GENERIC_WRITE, 0, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (f == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(f);
        di.pHelpFile = (LPWSTR)helpPath.c_str();
    }
    // The resource DLLs and the data files travel with the driver into its version folder.
    static const wchar_t kDependent[] = L"NQ48UIUS.dll\0NQ48UIGM.dll\0NQ48UIFR.dll\0NQ48CIXX.dll\0"
                                        L"NQ48E172.ini\0NQINST.INI\0NQ48R170.nsb\0NQ48P171.nsd\0NQ48P172.nsd\0NQ48Q171.nsq\0";
    di.pDependentFiles = (LPWSTR)kDependent;
    return AddPrinterDriverW(NULL, 3, (LPBYTE)&di) || DriverInstalled(driverName);
}

static bool AddQueue(const wchar_t *printerName, const wchar_t *driverName)
{
    PRINTER_INFO_2W pi = {};
    pi.pPrinterName = (LPWSTR)printerName;
    pi.pPortName = (LPWSTR)L"FILE:";
    pi.pDriverName = (LPWSTR)driverName;
    pi.pPrintProcessor = (LPWSTR)L"WinPrint";
    pi.pDatatype = (LPWSTR)L"RAW";
    HANDLE h = AddPrinterW(NULL, 2, (LPBYTE)&pi);
    if (!h) // another program may have added it meanwhile
        return GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
    ClosePrinter(h);
    // Wine's AddPrinterW asks the driver for a device mode and stores it as the printer's
    // default; a printer newly added on Windows has none until it is set up. Tests start from
    // the Windows state.
    std::wstring key = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") + printerName;
    HKEY printerKey = NULL;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_SET_VALUE, &printerKey) == ERROR_SUCCESS) {
        RegDeleteValueW(printerKey, L"Default DevMode");
        RegCloseKey(printerKey);
    }
    return true;
}

bool NovxInstallPrinterOn(const wchar_t *printerName, const wchar_t *driverName, const wchar_t *helpFile)
{
    std::wstring dir = NovxDriverDir();
    if (dir.empty())
        return false;
    HANDLE h = NULL;
    if (OpenPrinterW((LPWSTR)printerName, &h, NULL)) {
        ClosePrinter(h);
        return true;
    }
    return AddDriver(dir, driverName, helpFile) && AddQueue(printerName, driverName);
}

bool NovxInstallTestPrinter(const wchar_t *printerName)
{
    return NovxInstallPrinterOn(printerName, kNovxTestDriver, nullptr);
}

bool NovxInitialisePrinter(const wchar_t *printerName)
{
    std::wstring key = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") + printerName +
                       L"\\PrinterDriverData";
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"BatchInstallDone");
    typedef BOOL(WINAPI * PrinterEventFn)(LPWSTR, INT, DWORD, LPARAM);
    HMODULE ui = LoadLibraryW((NovxDriverDir() + L"\\3\\novxui.dll").c_str());
    PrinterEventFn event = ui ? (PrinterEventFn)(void *)GetProcAddress(ui, "DrvPrinterEvent") : nullptr;
    const int kInitialize = 3; // PRINTER_EVENT_INITIALIZE
    BOOL ok = event && event((LPWSTR)printerName, kInitialize, 0, 0);
    if (ui)
        FreeLibrary(ui);
    return ok != FALSE;
}

bool NovxDeleteTestPrinter(const wchar_t *printerName)
{
    HANDLE h = NULL;
    PRINTER_DEFAULTSW access = {NULL, NULL, PRINTER_ALL_ACCESS};
    if (!OpenPrinterW((LPWSTR)printerName, &h, &access))
        return false;
    BOOL ok = DeletePrinter(h);
    ClosePrinter(h);
    return ok != FALSE;
}

NovxPrinter::NovxPrinter(const wchar_t *name, DWORD access)
{
    PRINTER_DEFAULTSW defaults = {NULL, NULL, access};
    if (!OpenPrinterW((LPWSTR)name, &handle, &defaults))
        handle = NULL;
}

NovxPrinter::~NovxPrinter()
{
    if (handle)
        ClosePrinter(handle);
}
