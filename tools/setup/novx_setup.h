// Driver set-up on a printer queue, shared by the main job and the test programs: where the
// built DLLs and the source tree are, and installing the driver on a FILE: queue.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Folder of the running test program (the build's bin folder, beside the DLLs).
std::wstring NovxBinDir();
// A file of the source tree, as a Windows path (the tree is reached through Wine's Z: drive).
std::wstring NovxSourcePath(const wchar_t *relative);
// Folder for files a test writes (created on demand, inside the build tree).
std::wstring NovxOutputDir();

// Default names of the test queue and the driver.
extern const wchar_t kNovxTestPrinter[];
extern const wchar_t kNovxTestDriver[];

// The driver package of the build (build/package): its folder, and what its INF says: the
// driver's three files and every file of the package.
std::wstring NovxPackageDir();
struct NovxPackage {
    std::wstring dir, driverFile, configFile, dataFile;
    std::vector<std::wstring> files;
};
bool NovxReadPackage(NovxPackage *package);

// Copies the package's files into the spooler's driver folder, adds the driver as the INF
// describes it and a printer on FILE: (or reuses them). Returns true when the printer exists
// afterwards.
bool NovxInstallTestPrinter(const wchar_t *printerName = kNovxTestPrinter);
// The same on the package's driver added under another name, with a help file that names a
// display language (a language's driver, as its set-up installs it), or none.
bool NovxInstallPrinterOn(const wchar_t *printerName, const wchar_t *driverName, const wchar_t *helpFile);
// The test-model driver: the package's driver with the test model (the shipped model description
// and the test nodes, build/testmodel) as its data file, and its queue. Never part of the package.
extern const wchar_t kNovxTestModelPrinter[];
extern const wchar_t kNovxTestModelDriver[];
std::wstring NovxTestModelPath();
// Installs that driver and a FILE: queue on it (or reuses them); the test model is copied into the
// driver folders every time, so a prefix kept from an earlier build reads the current one.
bool NovxInstallTestModelPrinter(const wchar_t *printerName = kNovxTestModelPrinter);
// Copies the freshly built package over an installed driver's files (a prefix kept from an
// earlier build would otherwise go on loading the old DLLs).
bool NovxRefreshDriverFiles();
// The initialise event that Windows' spooler sends when a printer is added (Wine's AddPrinterW
// sends none, and asks for document properties first): it sets the new queue up, recording its
// language from the driver's help file and its installed options.
bool NovxInitialisePrinter(const wchar_t *printerName);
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

// ---- property sheets under a display (Xvfb) ---------------------------------------------------
// A sheet running on a thread of its own: printing preferences (DocumentPropertiesW with
// DM_IN_PROMPT) or printer properties (compstui's CommonPropertySheetUIW with the interface
// DLL's DrvDevicePropertySheets, as the printers folder opens it).
struct NovxSheetRun {
    HANDLE thread = NULL;
    HANDLE printer = NULL;
    const wchar_t *name = nullptr;  // the printer's name; the test queue's when null
    bool device = false;
    bool direct = false;            // the document sheet through DrvDocumentProperties itself
    DEVMODEW *out = nullptr;        // output device mode of the document sheet
    const DEVMODEW *in = nullptr;   // its input device mode (DM_IN_BUFFER), none when null
    LONG answer = 0;                // DocumentPropertiesW's or CommonPropertySheetUIW's answer
    DWORD result = 0;               // the device sheet's result
};
bool NovxStartDocumentSheet(NovxSheetRun *run, HANDLE printer, DWORD extraMode = 0, bool direct = false);
bool NovxStartDeviceSheet(NovxSheetRun *run, HANDLE printer);
// The visible top-level "#32770" window of this process that is not a message box, waited for
// up to the time given.
HWND NovxWaitForSheet(DWORD milliseconds = 20000);
// Message boxes that appeared while NovxWaitForSheet waited were answered with OK; their texts
// since the last call, oldest first.
std::vector<std::wstring> NovxTakeAnsweredBoxes();
// Waits for the sheet's thread to end; false when it did not within the time given.
bool NovxFinishSheet(NovxSheetRun *run, DWORD milliseconds = 20000);
// Presses a sheet button (IDOK, IDCANCEL) as a user's click does.
void NovxPressSheetButton(HWND sheet, int id);
// Names of the sheet's tabs, in order.
std::wstring NovxSheetTabText(HWND sheet, int index);
int NovxSheetTabCount(HWND sheet);
// Shows the page of that tab; its window.
HWND NovxSelectSheetPage(HWND sheet, int index);
// Writes what the screen shows of the window into a 24-bit .bmp file.
bool NovxSaveWindowBmp(HWND window, const std::wstring &path);
