#include "device_fixture.h"
#include "novx_test.h"
#include "sys.h"
#include <winspool.h>

const wchar_t kDevicePrinter[] = L"NOVX Device Printer";

void DeviceTest::SetUpTestSuite()
{
    ASSERT_TRUE(NovxInstallTestPrinter(kDevicePrinter));
}

void DeviceTest::SetUp()
{
    SysLibraryAttach();
    PRINTER_DEFAULTSW access = {NULL, NULL, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW((LPWSTR)kDevicePrinter, &printer, &access));
}

void DeviceTest::TearDown()
{
    // The contexts were opened with the printer handle, so they go before the detach and before
    // the handle is closed.
    for (DriverContext *c : opened)
        CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    opened.clear();
    SysLibraryDetach();
    if (printer)
        ClosePrinter(printer);
}

DriverContext *DeviceTest::Open()
{
    DriverContext *c = CtxOpenWithFlags(printer, printer, 1, CTX_KIND_DOCUMENT);
    if (c)
        opened.push_back(c);
    return c;
}

std::wstring DeviceDriverDir()
{
    NovxPrinter p(kDevicePrinter);
    DWORD needed = 0;
    GetPrinterDriverW(p.handle, NULL, 3, NULL, 0, &needed);
    std::vector<BYTE> buf(needed ? needed : 1);
    if (!needed || !GetPrinterDriverW(p.handle, NULL, 3, buf.data(), needed, &needed))
        return std::wstring();
    std::wstring path = ((DRIVER_INFO_3W *)buf.data())->pDriverPath;
    // Keeps the last backslash, so a module name can be appended directly. Without a backslash,
    // npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.rfind(L'\\') + 1);
}

static std::wstring StubPlace(const wchar_t *moduleName, bool system)
{
    if (!system)
        return DeviceDriverDir() + moduleName;
    wchar_t dir[MAX_PATH];
    GetSystemDirectoryW(dir, MAX_PATH);
    return std::wstring(dir) + L"\\" + moduleName;
}

bool DeviceInstallStub(const wchar_t *builtName, const wchar_t *moduleName, bool system)
{
    std::wstring src = NovxBinDir() + L"\\" + builtName;
    // FALSE lets the copy replace a file left by an earlier run.
    return CopyFileW(src.c_str(), StubPlace(moduleName, system).c_str(), FALSE) != FALSE;
}

void DeviceRemoveStub(const wchar_t *moduleName, bool system)
{
    DeleteFileW(StubPlace(moduleName, system).c_str());
}

std::wstring DeviceFreshLog(const wchar_t *variable, const wchar_t *name)
{
    std::wstring path = NovxOutputDir() + L"\\" + name;
    DeleteFileW(path.c_str());
    SetEnvironmentVariableW(variable, path.c_str());
    return path;
}

size_t DeviceLogCount(const std::vector<std::wstring> &lines, const std::wstring &prefix)
{
    size_t n = 0;
    for (const std::wstring &l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0)
            n++;
    return n;
}

std::wstring DeviceItemText(DriverContext *ctx, uint16_t id)
{
    wchar_t buffer[600] = {};
    ItmGetText(ctx, ItmFindRecord(ctx, id), buffer);
    return buffer;
}

void DeviceSetItemText(DriverContext *ctx, uint16_t id, const wchar_t *text)
{
    ItmSetText(ctx, ItmFindRecord(ctx, id), text);
}
