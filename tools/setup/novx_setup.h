// Driver set-up on a printer queue, shared by the main job and the test programs: where the
// built DLLs and the source tree are, and installing the driver on a FILE: queue.
#pragma once
#include <windows.h>
#include <string>

// Folder of the running test program (the build's bin folder, beside the DLLs).
std::wstring NovxBinDir();
// A file of the source tree, as a Windows path (the tree is reached through Wine's Z: drive).
std::wstring NovxSourcePath(const wchar_t *relative);
// Folder for files a test writes (created on demand, inside the build tree).
std::wstring NovxOutputDir();

// Default names of the test queue and the driver.
extern const wchar_t kNovxTestPrinter[];
extern const wchar_t kNovxTestDriver[];

// Copies the DLLs and data files into the spooler's driver folder, adds the driver and a
// printer on FILE: (or reuses them). Returns true when the printer exists afterwards.
bool NovxInstallTestPrinter(const wchar_t *printerName = kNovxTestPrinter);
// Copies the freshly built package over an installed driver's files (a prefix kept from an
// earlier build would otherwise go on loading the old DLLs).
bool NovxRefreshDriverFiles();
// Removes the printer again; the driver stays.
bool NovxDeleteTestPrinter(const wchar_t *printerName = kNovxTestPrinter);
// The spooler's driver directory (…\spool\drivers\x64).
std::wstring NovxDriverDir();

// A printer handle opened for the test; closed by the destructor.
struct NovxPrinter {
    HANDLE handle = NULL;
    explicit NovxPrinter(const wchar_t *name = kNovxTestPrinter, DWORD access = PRINTER_ALL_ACCESS);
    ~NovxPrinter();
    NovxPrinter(const NovxPrinter &) = delete;
    NovxPrinter &operator=(const NovxPrinter &) = delete;
};
