// Fixture for tests of the shared library on the test queue: the library's locks are set up as
// a DLL's load would, and a printer handle of the queue is open for each test.
#pragma once
#include "novx_test.h"
#include "sys.h"
#include <gtest/gtest.h>

struct NovxQueueTest : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    void SetUp() override
    {
        SysLibraryAttach();
        printer = new NovxPrinter();
        ASSERT_NE(printer->handle, nullptr);
    }
    void TearDown() override
    {
        SysLibraryDetach();
        delete printer;
    }
    HANDLE handle() const { return printer->handle; }
    NovxPrinter *printer = nullptr;
};
