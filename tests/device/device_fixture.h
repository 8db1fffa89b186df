// Shared pieces of the device tests: a queue of their own, contexts opened on it with the
// compiled model, the stand-ins of the outside modules installed where the driver looks for
// them, and the stand-ins' call logs.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "ctx.h"
#include "itm_access.h"
#include "novx_log.h"
#include <gtest/gtest.h>

extern const wchar_t kDevicePrinter[];

// Copies a built stand-in from the bin folder into the printer-driver directory (or, with
// system set, the system directory) under its module name; true on success.
bool DeviceInstallStub(const wchar_t *builtName, const wchar_t *moduleName, bool system = false);
// Removes it again.
void DeviceRemoveStub(const wchar_t *moduleName, bool system = false);
// The printer-driver directory of the test queue, with a trailing backslash.
std::wstring DeviceDriverDir();

// A fresh empty log bound to the variable (read with NovxReadLog).
std::wstring DeviceFreshLog(const wchar_t *variable, const wchar_t *name);
size_t DeviceLogCount(const std::vector<std::wstring> &lines, const std::wstring &prefix);

// Text of an item as a wide string.
std::wstring DeviceItemText(DriverContext *ctx, uint16_t id);
void DeviceSetItemText(DriverContext *ctx, uint16_t id, const wchar_t *text);

struct DeviceTest : testing::Test {
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    // A context with the compiled model and settings on the device queue.
    DriverContext *Open();
    HANDLE printer = NULL;
    std::vector<DriverContext *> opened;
};
