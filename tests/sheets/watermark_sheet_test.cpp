// The watermark controls of the live Layout page: the stamp list shows the queue's stamps, a
// chosen stamp and the watermark check come back in the device mode after OK, and the delete
// button is greyed while one of the five fixed stamps is selected.
#include "sheet_fixture.h"
#include "ctx.h"
#include "hand_context.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "pst.h"
#include "sys.h"

namespace {

enum { LAYOUT = 2 };
enum { ID_CHECK = 2088, ID_LIST = 2089, ID_EDIT = 2090, ID_ADD_TEXT = 2091, ID_ADD_IMAGE = 2092, ID_DELETE = 2406,
       ID_ADD_OVERLAY = 2407 };
const int kFixedStamps = 5;
const int kStamps = 7;  // the queue's stamps while a test runs: the fixed five and two of the user's

std::wstring StampName(int n) { return L"Stamp " + std::to_wstring(n); }

struct WatermarkSheet : LiveSheet {
    HandContext h;  // item records to read the returned device mode with
    std::wstring ini, lang;
    // Text stamps "Stamp 0" to "Stamp 6" in the queue's INI before the sheet opens; no stamps
    // again afterwards (a new queue has none).
    void SetUp() override
    {
        SysLibraryAttach();
        DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        ini = PathGetPrinterIni(ctx);
        lang = ctx->work->langSection;
        WritePrivateProfileStringW(lang.c_str(), L"StampCount", L"0", ini.c_str());
        for (int n = 0; n < kStamps; n++) {
            ItmSetRaw(ctx, ITEM_ndmWmKind, 1);
            ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmCharName), StampName(n).c_str());
            ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmChar), (L"TEXT " + std::to_wstring(n)).c_str());
            EXPECT_EQ(PstSaveStampAt(ctx, n), 1);
        }
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
        LiveSheet::SetUp();
    }
    void TearDown() override
    {
        LiveSheet::TearDown();
        if (!ini.empty())
            WritePrivateProfileStringW(lang.c_str(), L"StampCount", L"0", ini.c_str());
    }
    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
    void Reopen()
    {
        free(run.out);
        run = NovxSheetRun();
        ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
        sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr);
    }
    // Chooses the entry as a user does: the selection, then the combo's notification.
    static void Choose(HWND page, int index)
    {
        HWND list = GetDlgItem(page, ID_LIST);
        SendMessageW(list, CB_SETCURSEL, (WPARAM)index, 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(ID_LIST, CBN_SELCHANGE), (LPARAM)list);
    }
};

TEST_F(WatermarkSheet, LayoutPageCarriesTheStampControls)
{
    HWND page = Page(LAYOUT);
    ASSERT_NE(page, nullptr);
    for (int id : {ID_CHECK, ID_LIST, ID_EDIT, ID_ADD_TEXT, ID_ADD_IMAGE, ID_DELETE, ID_ADD_OVERLAY}) {
        SCOPED_TRACE(id);
        EXPECT_NE(GetDlgItem(page, id), nullptr);
    }
    // The list holds the stamps by their names, each entry's data its index.
    HWND list = GetDlgItem(page, ID_LIST);
    LRESULT n = SendMessageW(list, CB_GETCOUNT, 0, 0);
    ASSERT_EQ(n, kStamps);
    for (LRESULT i = 0; i < n; i++) {
        wchar_t label[64] = {};
        SendMessageW(list, CB_GETLBTEXT, (WPARAM)i, (LPARAM)label);
        EXPECT_EQ(label, StampName((int)i));
        EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, (WPARAM)i, 0), i);
    }
    // Opening the page twice does not list the stamps twice.
    Page(1);
    page = Page(LAYOUT);
    EXPECT_EQ(SendMessageW(GetDlgItem(page, ID_LIST), CB_GETCOUNT, 0, 0), n);
}

TEST_F(WatermarkSheet, ChosenStampAndTheCheckComeBackAfterOk)
{
    struct Case {
        int entry;
        bool check;
        const char *what;
    } cases[] = {
        {3, true, "a fixed stamp, the watermark switched on"},
        {5, false, "a stamp of the user's, the watermark left off"},
    };
    bool first = true;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!first)
            Reopen();
        first = false;
        HWND page = Page(LAYOUT);
        ASSERT_NE(page, nullptr);
        HWND check = GetDlgItem(page, ID_CHECK);
        // Start from the watermark off.
        if (SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED)
            SendMessageW(check, BM_CLICK, 0, 0);
        ASSERT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        Choose(page, k.entry);
        EXPECT_EQ(SendMessageW(GetDlgItem(page, ID_LIST), CB_GETCURSEL, 0, 0), k.entry);
        // A fixed stamp cannot be deleted: its delete button is greyed.
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, ID_DELETE)) != FALSE, k.entry >= kFixedStamps);
        if (k.check)
            SendMessageW(check, BM_CLICK, 0, 0);
        Ok();
        EXPECT_EQ(Out(ITEM_ndmWmID), (ItmRaw)k.entry);
        EXPECT_EQ(Out(ITEM_ndmFuncSelectWaterMark), k.check ? 1u : 0u);
    }
}

} // namespace
