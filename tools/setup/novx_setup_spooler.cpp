// The spooler fixture: installs the built driver the way a setup program does, so that the
// spooler (Wine's here) calls the interface DLL as Windows would.
#include "novx_setup.h"
#include <winspool.h>
#include <setupapi.h>
#include <vector>

const wchar_t kNovxTestPrinter[] = L"NOVX Test Printer";
const wchar_t kNovxTestDriver[] = L"NOVX MF4520 NX";
const wchar_t kNovxTestModelPrinter[] = L"NOVX Test Model Printer";
const wchar_t kNovxTestModelDriver[] = L"NOVX MF4520 NX (Test Model)";
static const wchar_t kTestModelFile[] = L"NQ48T170.dat";

static const wchar_t kEnvironment[] = L"Windows x64";

std::wstring NovxDriverDir()
{
    wchar_t dir[MAX_PATH] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryW(NULL, (LPWSTR)kEnvironment, 1, (LPBYTE)dir, sizeof dir, &needed))
        return std::wstring();
    return dir;
}

std::wstring NovxPackageDir()
{
    std::wstring relative = NovxBinDir() + L"\\..\\package";
    wchar_t full[MAX_PATH] = {};
    DWORD n = GetFullPathNameW(relative.c_str(), MAX_PATH, full, NULL);
    return n && n < MAX_PATH ? std::wstring(full) : relative;
}

// A string field of an INF line, or "".
static std::wstring InfField(INFCONTEXT *line, DWORD field)
{
    wchar_t text[MAX_PATH] = {};
    return SetupGetStringFieldW(line, field, text, MAX_PATH, NULL) ? std::wstring(text) : std::wstring();
}

// The value of a key of an INF section, or "".
static std::wstring InfValue(HINF inf, const std::wstring &section, const wchar_t *key)
{
    INFCONTEXT line;
    return SetupFindFirstLineW(inf, section.c_str(), key, &line) ? InfField(&line, 1) : std::wstring();
}

bool NovxReadPackage(NovxPackage *package)
{
    *package = NovxPackage();
    package->dir = NovxPackageDir();
    HINF inf = SetupOpenInfFileW((package->dir + L"\\novx.inf").c_str(), NULL, INF_STYLE_WIN4, NULL);
    if (inf == INVALID_HANDLE_VALUE)
        return false;
    // Every model installs the same section: the first model's names it.
    INFCONTEXT line;
    std::wstring install;
    if (SetupFindFirstLineW(inf, L"Manufacturer", NULL, &line)) {
        std::wstring models = InfField(&line, 1) + L"." + InfField(&line, 2);
        if (SetupFindFirstLineW(inf, models.c_str(), NULL, &line))
            install = InfField(&line, 1);
    }
    if (!install.empty()) {
        package->driverFile = InfValue(inf, install, L"DriverFile");
        package->configFile = InfValue(inf, install, L"ConfigFile");
        package->dataFile = InfValue(inf, install, L"DataFile");
        std::wstring files = InfValue(inf, install, L"CopyFiles");
        for (BOOL more = SetupFindFirstLineW(inf, files.c_str(), NULL, &line); more;
             more = SetupFindNextLine(&line, &line)) {
            wchar_t name[MAX_PATH] = {};
            if (SetupGetLineTextW(&line, NULL, NULL, NULL, name, MAX_PATH, NULL) && name[0])
                package->files.push_back(name);
        }
    }
    SetupCloseInfFile(inf);
    return !package->driverFile.empty() && !package->configFile.empty() && !package->dataFile.empty() &&
           !package->files.empty();
}

static bool CopyPackage(const NovxPackage &package, const std::wstring &driverDir)
{
    for (const std::wstring &name : package.files)
        if (!CopyFileW((package.dir + L"\\" + name).c_str(), (driverDir + L"\\" + name).c_str(), FALSE))
            return false;
    return true;
}

bool NovxRefreshDriverFiles()
{
    NovxPackage package;
    std::wstring dir = NovxDriverDir();
    if (dir.empty() || !NovxReadPackage(&package) || !CopyPackage(package, dir))
        return false;
    // The spooler installed its own copies in the version folder: replace them all (a driver
    // installed by an older package lacks some).
    std::wstring versionDir = dir + L"\\3";
    if (GetFileAttributesW(versionDir.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    return CopyPackage(package, versionDir);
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

// Adds the package, as its INF describes it, as a driver of that name, with a help file that names
// its display language when one is given, and another data file (a file of the driver folder) when
// one is named.
static bool AddDriver(const std::wstring &dir, const wchar_t *driverName, const wchar_t *helpFile,
                      const wchar_t *dataFile = nullptr)
{
    if (DriverInstalled(driverName))
        return true;
    NovxPackage package;
    if (!NovxReadPackage(&package) || !CopyPackage(package, dir))
        return false;
    std::wstring driverPath = dir + L"\\" + package.driverFile;
    std::wstring dataPath = dir + L"\\" + (dataFile ? std::wstring(dataFile) : package.dataFile);
    std::wstring configPath = dir + L"\\" + package.configFile;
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
    // The other files of the package travel with the driver into its version folder.
    std::wstring dependent;
    for (const std::wstring &name : package.files)
        if (name != package.driverFile && name != package.configFile && (dataFile || name != package.dataFile))
            dependent += name + L'\0';
    dependent += L'\0';
    di.pDependentFiles = (LPWSTR)dependent.c_str();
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

std::wstring NovxTestModelPath() { return NovxBinDir() + L"\\..\\testmodel\\" + kTestModelFile; }

bool NovxInstallTestModelPrinter(const wchar_t *printerName)
{
    std::wstring dir = NovxDriverDir();
    if (dir.empty())
        return false;
    std::wstring versionDir = dir + L"\\3";
    if (!CopyFileW(NovxTestModelPath().c_str(), (dir + L"\\" + kTestModelFile).c_str(), FALSE))
        return false;
    if (GetFileAttributesW(versionDir.c_str()) != INVALID_FILE_ATTRIBUTES
        && !CopyFileW(NovxTestModelPath().c_str(), (versionDir + L"\\" + kTestModelFile).c_str(), FALSE))
        return false;
    HANDLE h = NULL;
    if (OpenPrinterW((LPWSTR)printerName, &h, NULL)) {
        ClosePrinter(h);
        return true;
    }
    return AddDriver(dir, kNovxTestModelDriver, nullptr, kTestModelFile) && AddQueue(printerName, kNovxTestModelDriver);
}

bool NovxInitialisePrinter(const wchar_t *printerName)
{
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
