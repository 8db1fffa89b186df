// The set-up of the printer's stored settings, as the spooler of Windows starts it when a
// queue is added: the initialise printer event, then what it left behind.
#include "mainjob.h"
#include "novx_setup.h"
#include "path.h"
#include <stdio.h>
#include <winspool.h>

static std::string Narrow(const wchar_t *text)
{
    char out[512] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, NULL, NULL);
    return out;
}

void MainJobSetUpPrinter(HANDLE printer, const std::wstring &driverDir)
{
    // Wine's AddPrinterW asks for document properties before anything else, which already
    // took the queue for a renamed one and marked its installation; Windows sends the
    // initialise event first. The queue goes back to the state Windows has at that event.
    std::wstring key = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") + kNovxTestPrinter +
                       L"\\PrinterDriverData";
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"BatchInstallDone");

    typedef BOOL(WINAPI * PrinterEventFn)(LPWSTR, INT, DWORD, LPARAM);
    HMODULE ui = LoadLibraryW((driverDir + L"\\novxui.dll").c_str());
    PrinterEventFn event = ui ? (PrinterEventFn)(void *)GetProcAddress(ui, "DrvPrinterEvent") : NULL;
    const int kInitialize = 3;
    BOOL ok = event && event((LPWSTR)kNovxTestPrinter, kInitialize, 0, 0);
    MainJobStep("DrvPrinterEvent initialise (printer set-up)", ok != FALSE);
    if (ui)
        FreeLibrary(ui);

    wchar_t ini[MAX_PATH + 1] = {}, value[MAX_PATH] = {}, name[MAX_PATH] = {};
    if (PathGetPrinterIniFor(ini, 0, printer)) {
        int presets = GetPrivateProfileIntW(kNovxTestPrinter, L"Count", 0, ini);
        int quality = GetPrivateProfileIntW(kNovxTestPrinter, L"QualityCount", 0, ini);
        for (int n = 0; n < presets && n < 16; n++) {
            wchar_t key[32];
            swprintf(key, 32, L"PresetList%dName", n);
            GetPrivateProfileStringW(kNovxTestPrinter, key, L"", name, MAX_PATH, ini);
            MainJobInfo("  default preset", Narrow(name).c_str());
        }
        char detail[160];
        snprintf(detail, sizeof detail, "%d presets, %d quality sets in %s", presets, quality, Narrow(ini).c_str());
        MainJobStep("default presets registered for the printer", presets > 0, detail);
    }
    DWORD type = 0, needed = 0;
    value[0] = 0;
    GetPrinterDataW(printer, (LPWSTR)L"NOVXPrinterName", &type, (LPBYTE)value, sizeof value - 2, &needed);
    MainJobStep("printer name recorded in printer data", lstrcmpW(value, kNovxTestPrinter) == 0, Narrow(value).c_str());
    wchar_t db[MAX_PATH] = {};
    PathBuildSystemFile(db, MAX_PATH, L"nesdb.ini");
    GetPrivateProfileStringW(L"NOVX MF4520", L"ResDll", L"", value, MAX_PATH, db);
    GetPrivateProfileStringW(L"NOVX MF4520", L"Version", L"", name, MAX_PATH, db);
    std::string entry = Narrow(value) + " " + Narrow(name);
    MainJobStep("model database entry for status monitors (nesdb.ini)", value[0] != 0, entry.c_str());
}
