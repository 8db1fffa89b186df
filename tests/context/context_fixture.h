// Shared fixture of the context tests: the library's locks and a printer queue.
#pragma once
#include "novx_test.h"
#include "ctx.h"
#include "sys.h"
#include <gtest/gtest.h>

// Light contexts (open mode 4) carry no compiled model or settings. 0x800 lets an open
// with flags take a cached context.
constexpr uint16_t kLight = 4;
constexpr uint16_t kLightCached = CTX_OPEN_ALLOW_CACHED | 4;

struct ContextTest : testing::Test {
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
