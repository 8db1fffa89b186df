// A dialog of the driver opened by the dialog launcher on a context of the test queue, on a
// thread of its own, while the test works it as a user would.
#pragma once
#include "sheet_fixture.h"
#include "novx_queue_test.h"
#include "ctx.h"
#include "dlg.h"
#include "dlg_launch.h"
#include "hook.h"
#include "itm_access.h"
#include "res.h"
#include "ucf_dialog.h"
#include <string>

struct OwnDialog : NovxQueueTest {
    DriverContext *c = nullptr;
    HANDLE thread = nullptr;
    INT_PTR result = 0;
    uint16_t pageId = 0;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        DlgRegisterModuleServices();
        HookSetFirstChanceHandler(DlgSetPageInitTexts);
        HookSetDialogLauncher(DlgOpenDialog);
        c = CtxOpenWithFlags(handle(), handle(), CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(ResLoadLanguageDll(c), nullptr);
    }
    void TearDown() override
    {
        if (thread) {
            WaitForSingleObject(thread, 10000);
            CloseHandle(thread);
        }
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        HookSetDialogLauncher(nullptr);
        HookSetFirstChanceHandler(nullptr);
        UcfSetDialogServices(nullptr);
        NovxQueueTest::TearDown();
    }
    static DWORD WINAPI Run(void *p)
    {
        OwnDialog *t = (OwnDialog *)p;
        t->result = DlgOpenDialog(t->c, DLG_MODE_MODAL, t->pageId, nullptr);
        return 0;
    }
    // The dialog of the page, once it shows under its caption.
    HWND Open(uint16_t page, const wchar_t *caption)
    {
        pageId = page;
        thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        return thread ? LiveSheet::WaitForDialog(caption) : nullptr;
    }
    INT_PTR Finish()
    {
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
        thread = nullptr;
        return result;
    }
    static void Type(HWND dialog, int id, const wchar_t *text, int next) { LiveSheet::Type(dialog, id, text, next); }
    static std::wstring Text(HWND w) { return LiveSheet::Text(w); }
    std::wstring Item(uint16_t id)
    {
        wchar_t text[CTX_TEXT_CHARS] = {};
        ItmGetText(c, ItmFindRecord(c, id), text);
        return text;
    }
};
