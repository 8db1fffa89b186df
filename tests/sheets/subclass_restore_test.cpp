// The driver's controls given back their own window procedures while an outside application
// listed in the driver INI, which subclasses every dialog control it meets, is running.
#include "novx_queue_test.h"
#include "ctx.h"
#include "path.h"
#include "stg_apply.h"
#include <gtest/gtest.h>
#include <string>

namespace {

const wchar_t kHostClass[] = L"NovxTestSubclassingHost";

LRESULT CALLBACK Foreign(HWND window, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(window, message, w, l);
}

struct SubclassRestore : NovxQueueTest {
    DriverContext *ctx = nullptr;
    HWND parent = NULL, host = NULL;
    HWND children[2] = {};
    std::wstring ini;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        ctx = CtxOpen(handle(), handle(), CTX_KIND_GENERAL);
        ASSERT_TRUE(ctx && ctx->work);
        ASSERT_TRUE(PathGetDriverIni(ctx));
        ini = PathGetDriverIni(ctx);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(NULL);
        wc.lpszClassName = kHostClass;
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, L"STATIC", L"page", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL, NULL, NULL);
        ASSERT_TRUE(parent);
        children[0] = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD, 0, 0, 50, 20, parent, NULL, NULL, NULL);
        children[1] = CreateWindowExW(0, L"EDIT", L"e", WS_CHILD, 0, 30, 50, 20, parent, NULL, NULL, NULL);
        ASSERT_TRUE(children[0] && children[1]);
        Subclass();
    }
    void TearDown() override
    {
        WritePrivateProfileStringW(L"WindowProcRestore", L"HostClasses", L"", ini.c_str());
        if (host)
            DestroyWindow(host);
        if (parent)
            DestroyWindow(parent);
        if (ctx)
            CtxRelease(ctx);
        NovxQueueTest::TearDown();
    }
    void Subclass()
    {
        for (HWND c : children)
            SetWindowLongPtrW(c, GWLP_WNDPROC, (LONG_PTR)Foreign);
    }
    bool Subclassed(HWND c) { return GetWindowLongPtrW(c, GWLP_WNDPROC) == (LONG_PTR)Foreign; }
    // The child runs its class's own procedure again.
    bool Restored(HWND c, const wchar_t *cls)
    {
        WNDCLASSEXW info = {};
        info.cbSize = sizeof info;
        return GetClassInfoExW(NULL, cls, &info) && GetWindowLongPtrW(c, GWLP_WNDPROC) == (LONG_PTR)info.lpfnWndProc;
    }
    void List(const wchar_t *classes)
    {
        ASSERT_TRUE(WritePrivateProfileStringW(L"WindowProcRestore", L"HostClasses", classes, ini.c_str()));
    }
};

TEST_F(SubclassRestore, ChildrenGetTheirClassProceduresOnlyWhileAListedHostRuns)
{
    // The shipped list is empty: nothing changes, whatever runs.
    host = CreateWindowExW(0, kHostClass, L"host", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, NULL, NULL,
                           GetModuleHandleW(NULL), NULL);
    ASSERT_TRUE(host);
    EXPECT_EQ(StgRestoreForeignWindowProcs(ctx, parent), 0);
    EXPECT_TRUE(Subclassed(children[0]) && Subclassed(children[1]));

    // Listed, but no window of the class exists.
    List(L"Some Other Host 1.0");
    EXPECT_EQ(StgRestoreForeignWindowProcs(ctx, parent), 0);
    EXPECT_TRUE(Subclassed(children[0]) && Subclassed(children[1]));

    // A listed host runs: every child of the parent runs its own class's procedure again.
    List(L"Some Other Host 1.0; NovxTestSubclassingHost");
    EXPECT_EQ(StgRestoreForeignWindowProcs(ctx, parent), 2);
    EXPECT_TRUE(Restored(children[0], L"BUTTON"));
    EXPECT_TRUE(Restored(children[1], L"EDIT"));

    // The host ended: the controls keep what they are given.
    Subclass();
    DestroyWindow(host);
    host = NULL;
    EXPECT_EQ(StgRestoreForeignWindowProcs(ctx, parent), 0);
    EXPECT_TRUE(Subclassed(children[0]) && Subclassed(children[1]));

    // Without a parent nothing is walked (never the desktop's windows).
    EXPECT_EQ(StgRestoreChildWindowProcs(NULL), 0);
    EXPECT_EQ(StgRestoreForeignWindowProcs(ctx, NULL), 0);
    EXPECT_EQ(StgRestoreForeignWindowProcs(NULL, parent), 0);
}

} // namespace
