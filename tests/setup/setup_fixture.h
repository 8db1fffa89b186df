// Fixture of the persistence tests: a queue of their own (its printer data and INI sections
// are changed freely), a context with settings opened on it, files in a folder of the test
// output, and message boxes closed (and counted) as soon as they open.
#pragma once
#include "novx_test.h"
#include "ctx.h"
#include "itm_access.h"
#include <gtest/gtest.h>
#include <string>

extern const wchar_t kSetupPrinter[];

struct SetupTest : testing::Test {
    static void SetUpTestSuite();
    DriverContext *ctx = nullptr;
    NovxPrinter *printer = nullptr;
    std::wstring dir;
    void SetUp() override;
    void TearDown() override;
    HANDLE handle() const { return printer->handle; }
    // A fresh file path of this test (any old file of that name deleted).
    std::wstring File(const wchar_t *name);
    // The whole text of a file as 8-bit text ("" when missing).
    static std::string ReadText(const std::wstring &path);
    static void WriteText(const std::wstring &path, const std::string &text);
    // Message boxes shown since SetUp.
    static int BoxCount();
    ItmRaw Raw(uint16_t id) { return ItmGetRaw(ctx, id); }
    void Set(uint16_t id, ItmRaw value) { ItmSetRaw(ctx, id, value); }
    std::wstring Text(uint16_t id);
    void SetText(uint16_t id, const wchar_t *text);
    // Printer data of the queue: the value's type and bytes (false when missing).
    bool GetData(const wchar_t *name, DWORD *type, std::string *bytes);
    // Removes a printer-data value (through the spooler's registry key where the spooler
    // cannot delete values).
    void DeleteData(const wchar_t *name);
    // The per-printer INI and the queue's section in it.
    std::wstring PrinterIni();
};
