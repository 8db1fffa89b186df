// Driving the driver's property sheets from a program, as a user would: the sheet runs on a
// thread of its own, the caller finds its window, switches pages and presses its buttons.
#include "novx_setup.h"
#include <winspool.h>
#include <commctrl.h>
#include <prsht.h>
#include <compstui.h>
#include <vector>

static const wchar_t *SheetPrinterName(const NovxSheetRun *run)
{
    return run->name ? run->name : kNovxTestPrinter;
}

static DWORD WINAPI DocumentSheetThread(void *param)
{
    NovxSheetRun *run = (NovxSheetRun *)param;
    DWORD mode = run->result; // the extra mode bits travel in the result field until here
    run->result = 0;
    if (!run->direct) {
        run->answer = DocumentPropertiesW(NULL, run->printer, (LPWSTR)SheetPrinterName(run), run->out,
                                          (DEVMODEW *)run->in,
                                          DM_OUT_BUFFER | DM_IN_PROMPT | (run->in ? DM_IN_BUFFER : 0) | mode);
        return 0;
    }
    // The interface DLL's own export, as the spooler of Windows calls it.
    std::wstring dll = NovxDriverDir() + L"\\3\\novxui.dll";
    HMODULE ui = LoadLibraryW(dll.c_str());
    typedef LONG(WINAPI * PropsFn)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW, DWORD);
    PropsFn props = ui ? (PropsFn)(void *)GetProcAddress(ui, "DrvDocumentProperties") : NULL;
    run->answer = props ? props(NULL, run->printer, (LPWSTR)SheetPrinterName(run), run->out, (DEVMODEW *)run->in,
                                DM_OUT_BUFFER | DM_IN_PROMPT | (run->in ? DM_IN_BUFFER : 0) | mode)
                        : -2;
    if (ui)
        FreeLibrary(ui);
    return 0;
}

bool NovxStartDocumentSheet(NovxSheetRun *run, HANDLE printer, DWORD extraMode, bool direct)
{
    run->direct = direct;
    LONG size = DocumentPropertiesW(NULL, printer, (LPWSTR)SheetPrinterName(run), NULL, NULL, 0);
    if (size <= 0)
        return false;
    run->printer = printer;
    run->device = false;
    run->out = (DEVMODEW *)calloc(1, (size_t)size);
    run->result = extraMode;
    run->thread = CreateThread(NULL, 0, DocumentSheetThread, run, 0, NULL);
    return run->thread != NULL;
}

struct DeviceHeader {
    WORD cbSize;
    WORD Flags;
    HANDLE hPrinter;
    LPWSTR pszPrinterName;
};

static DWORD WINAPI DeviceSheetThread(void *param)
{
    NovxSheetRun *run = (NovxSheetRun *)param;
    std::wstring dll = NovxDriverDir() + L"\\3\\novxui.dll";
    HMODULE ui = LoadLibraryW(dll.c_str());
    HMODULE compstui = LoadLibraryW(L"compstui.dll");
    typedef LONG(WINAPI * RunFn)(HWND, PFNPROPSHEETUI, LPARAM, LPDWORD);
    RunFn runSheet = compstui ? (RunFn)(void *)GetProcAddress(compstui, "CommonPropertySheetUIW") : NULL;
    PFNPROPSHEETUI callback = ui ? (PFNPROPSHEETUI)(void *)GetProcAddress(ui, "DrvDevicePropertySheets") : NULL;
    DeviceHeader header = {sizeof(DeviceHeader), 0, run->printer, (LPWSTR)SheetPrinterName(run)};
    run->answer = runSheet && callback ? runSheet(NULL, callback, (LPARAM)&header, &run->result) : -2;
    if (compstui)
        FreeLibrary(compstui);
    if (ui)
        FreeLibrary(ui);
    return 0;
}

bool NovxStartDeviceSheet(NovxSheetRun *run, HANDLE printer)
{
    run->printer = printer;
    run->device = true;
    run->thread = CreateThread(NULL, 0, DeviceSheetThread, run, 0, NULL);
    return run->thread != NULL;
}

static std::vector<std::wstring> g_answeredBoxes;

// A message box of the driver (its text in the static control 0xFFFF, no tab control): a
// sheet may ask something once before it opens, such as the first preset refresh of a queue.
static bool IsMessageBox(HWND window)
{
    return GetDlgItem(window, 0xFFFF) != NULL && FindWindowExW(window, NULL, L"SysTabControl32", NULL) == NULL &&
           GetDlgItem(window, IDOK) != NULL;
}

static BOOL CALLBACK FindSheet(HWND window, LPARAM param)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    if (pid == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpW(cls, L"#32770") == 0) {
        if (IsMessageBox(window)) {
            // Answered with OK, as a user would; the tests read what was asked.
            wchar_t text[1025] = {};
            GetDlgItemTextW(window, 0xFFFF, text, 1025);
            g_answeredBoxes.push_back(text);
            PostMessageW(window, WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        *(HWND *)param = window;
        return FALSE;
    }
    return TRUE;
}

HWND NovxWaitForSheet(DWORD milliseconds)
{
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        HWND found = NULL;
        EnumWindows(FindSheet, (LPARAM)&found);
        if (found) {
            Sleep(300); // let the first page finish its layout
            return found;
        }
        Sleep(50);
    }
    return NULL;
}

std::vector<std::wstring> NovxTakeAnsweredBoxes()
{
    std::vector<std::wstring> taken;
    taken.swap(g_answeredBoxes);
    return taken;
}

bool NovxFinishSheet(NovxSheetRun *run, DWORD milliseconds)
{
    if (!run->thread)
        return false;
    bool done = WaitForSingleObject(run->thread, milliseconds) == WAIT_OBJECT_0;
    CloseHandle(run->thread);
    run->thread = NULL;
    return done;
}

void NovxPressSheetButton(HWND sheet, int id)
{
    PostMessageW(GetDlgItem(sheet, id), BM_CLICK, 0, 0);
}

int NovxSheetTabCount(HWND sheet)
{
    HWND tab = (HWND)SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0);
    return tab ? (int)SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0) : -1;
}

std::wstring NovxSheetTabText(HWND sheet, int index)
{
    HWND tab = (HWND)SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0);
    wchar_t text[128] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 128;
    if (!tab || !SendMessageW(tab, TCM_GETITEMW, (WPARAM)index, (LPARAM)&item))
        return std::wstring();
    return text;
}

HWND NovxSelectSheetPage(HWND sheet, int index)
{
    SendMessageW(sheet, PSM_SETCURSEL, (WPARAM)index, 0);
    Sleep(200);
    return (HWND)SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
}

bool NovxSaveWindowBmp(HWND window, const std::wstring &path)
{
    RECT r;
    if (!GetWindowRect(window, &r))
        return false;
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return false;
    RedrawWindow(window, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(200);
    HDC screen = GetDC(NULL);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void *bits = NULL;
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    DWORD stride = ((DWORD)w * 3 + 3) & ~3u;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4d42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + stride * (DWORD)h;
    bool ok = false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD n = 0;
        ok = WriteFile(file, &fh, sizeof fh, &n, NULL) && WriteFile(file, &bi.bmiHeader, sizeof bi.bmiHeader, &n, NULL) &&
             WriteFile(file, bits, stride * (DWORD)h, &n, NULL);
        CloseHandle(file);
    }
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(NULL, screen);
    return ok;
}
