/*
 * Gives each test a fresh context on one test printer, which is installed once per suite, and
 * answers message boxes so that a run never waits for a user. SetUp opens the printer, hooks the
 * thread and then opens the context; TearDown releases the context before the printer whose handle
 * it was opened with. The helpers work on that context, printer and test directory, so they need
 * SetUp to have succeeded.
 */
#include "setup_fixture.h"
#include "novx_log.h"
#include "novx_test.h"
#include "dm.h"
#include "file.h"
#include "path.h"
#include "sys.h"
#include <fstream>
#include <sstream>

static HHOOK g_boxHook;
static int g_boxes;

// Every message box is closed when it is activated.
static LRESULT CALLBACK CloseBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    // Other windows are activated too, so the class is compared: #32770 is the system's dialog
    // class, which message boxes use. The OK is posted, not sent, so the box handles it after its
    // activation is complete.
    if (code == HCBT_ACTIVATE) {
        wchar_t cls[32] = {};
        GetClassNameW((HWND)wParam, cls, 32);
        if (wcscmp(cls, L"#32770") == 0) {
            g_boxes++;
            PostMessageW((HWND)wParam, WM_COMMAND, IDOK, 0);
        }
    }
    // A nonzero result here would stop the window from being activated.
    return CallNextHookEx(g_boxHook, code, wParam, lParam);
}

const wchar_t kSetupPrinter[] = L"NOVX Persistence Test";

void SetupTest::SetUpTestSuite()
{
    ASSERT_TRUE(NovxInstallTestPrinter(kSetupPrinter));
}

void SetupTest::SetUp()
{
    SysLibraryAttach();
    printer = new NovxPrinter(kSetupPrinter);
    ASSERT_NE(printer->handle, nullptr);
    g_boxes = 0;
    // The hook covers this thread alone; a box raised on another thread is neither closed nor
    // counted.
    g_boxHook = SetWindowsHookExW(WH_CBT, CloseBoxes, NULL, GetCurrentThreadId());
    // Without the install mutex: other test programs check that nobody holds it meanwhile.
    ctx = CtxOpenWithFlags(handle(), handle(), CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    ASSERT_NE(ctx->settings, nullptr);
    // A per-printer INI of these tests alone: other programs change the shared one's language
    // sections (user sizes, stamps) meanwhile.
    ctx->model->slot[MI_PRINTER_INI] = (intptr_t)L"NQ48E170test.ini";
    ctx->work->printerIniPath[0] = 0;
    // The data directory holds the per-printer INI; a fresh prefix has none until a set-up.
    ASSERT_EQ(FileCreateDataDir(ctx), 1);
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    dir = NovxOutputDir() + L"\\setup_" + std::wstring(name.begin(), name.end());
    CreateDirectoryW(dir.c_str(), NULL);
}

void SetupTest::TearDown()
{
    // TearDown also runs after a failed assertion in SetUp, when the context or the hook may not
    // exist yet.
    if (ctx)
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    ctx = nullptr;
    if (g_boxHook)
        UnhookWindowsHookEx(g_boxHook);
    g_boxHook = NULL;
    SysLibraryDetach();
    delete printer;
    printer = nullptr;
}

std::wstring SetupTest::File(const wchar_t *name)
{
    std::wstring path = dir + L"\\" + name;
    // With all names NULL this flushes the profile cache for the path, so no stale contents
    // outlive the deletion.
    WritePrivateProfileStringW(NULL, NULL, NULL, path.c_str());
    DeleteFileW(path.c_str());
    return path;
}

std::string SetupTest::ReadText(const std::wstring &path)
{
    WritePrivateProfileStringW(NULL, NULL, NULL, path.c_str());
    std::string text;
    NovxReadFileBytes(path, text);
    return text;
}

void SetupTest::WriteText(const std::wstring &path, const std::string &text)
{
    WritePrivateProfileStringW(NULL, NULL, NULL, path.c_str());
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD n = 0;
    WriteFile(h, text.data(), (DWORD)text.size(), &n, NULL);
    CloseHandle(h);
}

int SetupTest::BoxCount() { return g_boxes; }

std::wstring SetupTest::Text(uint16_t id)
{
    wchar_t buf[2048] = {};
    ItmGetText(ctx, ItmFindRecord(ctx, id), buf);
    return buf;
}

void SetupTest::SetText(uint16_t id, const wchar_t *text)
{
    ItmSetText(ctx, ItmFindRecord(ctx, id), text);
}

bool SetupTest::GetData(const wchar_t *name, DWORD *type, std::string *bytes)
{
    DWORD needed = 0, t = 0;
    // A value larger than the buffer returns false, just like a missing one, and leaves both
    // outputs unchanged.
    BYTE buf[20000];
    if (GetPrinterDataW(handle(), (LPWSTR)name, &t, buf, sizeof buf, &needed) != ERROR_SUCCESS)
        return false;
    if (type)
        *type = t;
    if (bytes)
        bytes->assign((const char *)buf, needed);
    return true;
}

std::wstring SetupTest::PrinterIni()
{
    return PathGetPrinterIni(ctx);
}

void SetupTest::DeleteData(const wchar_t *name)
{
    if (DeletePrinterDataExW(handle(), (LPWSTR)L"PrinterDriverData", (LPWSTR)name) == ERROR_SUCCESS)
        return;
    // If the spooler refuses, the value is removed straight from the registry; an absent value is
    // ignored.
    std::wstring key = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") + kSetupPrinter +
        L"\\PrinterDriverData";
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name);
}
