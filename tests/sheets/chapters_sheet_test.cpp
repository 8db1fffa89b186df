// The chapter dialog of the live Covers page: a page list typed into the dialog and added,
// deleted and cleared through its buttons reaches the queue's chapter rows and items after OK,
// and the chapters switch the device mode.
#include "sheet_fixture.h"
#include "ctx.h"
#include "hand_context.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "res.h"
#include "sys.h"
#include "novx_box_answer.h"
#include <string>
#include <vector>

namespace {

enum { ID_CHAPTERS_ON = 2726, ID_CHAPTERS = 2705, ID_TAB_ROWS = 2813 };
enum { ID_PAGES = 2776, ID_KIND = 2781, ID_ROWS = 2800, ID_ADD = 2792, ID_DELETE = 2802, ID_DELETE_ALL = 2803 };
enum { MSG_DELETE = 10064, MSG_DELETE_ALL = 12001, MSG_NOT_A_PAGE = 12049 };

// What a user does in the chapter dialog.
enum Step { TYPE_AND_ADD, TYPE_REFUSED, DELETE_ROW, DELETE_ALL };

struct ChaptersSheet : LiveSheet {
    HandContext h;
    std::wstring ini, section;
    std::wstring deleteText, deleteAllText, refusedText;
    static const wchar_t *const kRowKeys[];

    // The queue's rows and chapter items, as its per-printer INI keeps them, are emptied before
    // the sheet opens and after the test (a new queue has none).
    void SetUp() override
    {
        SysLibraryAttach();
        DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        ini = PathGetPrinterIni(ctx);
        section = IniGetPrinterSection(ctx);
        wchar_t text[1100] = {};
        ResLoadString(ctx, MSG_DELETE, text, 1100, 0);
        deleteText = text;
        ResLoadString(ctx, MSG_DELETE_ALL, text, 1100, 0);
        deleteAllText = text;
        ResLoadString(ctx, MSG_NOT_A_PAGE, text, 1100, 0);
        refusedText = text;
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
        ASSERT_FALSE(deleteText.empty());
        ASSERT_FALSE(deleteAllText.empty());
        ASSERT_FALSE(refusedText.empty());
        Forget();
        LiveSheet::SetUp();
    }
    void TearDown() override
    {
        LiveSheet::TearDown();
        Forget();
    }
    void Forget()
    {
        WritePrivateProfileStringW(section.c_str(), L"wdmChapterNum", L"0", ini.c_str());
        WritePrivateProfileStringW(section.c_str(), L"wdmChapterPage", L"", ini.c_str());
        WritePrivateProfileStringW(section.c_str(), L"wdmChapterTrayNum", L"0", ini.c_str());
        for (int i = 1; i <= 16; i++)
            for (const wchar_t *key : {L"wdmChapterPage%d", L"wdmChapterKind%d", L"wdmChapterTray%d",
                                       L"wdmChapterPrint%d", L"wdmChapterPageRange%d"}) {
                wchar_t name[40];
                swprintf(name, 40, key, i);
                WritePrivateProfileStringW(section.c_str(), name, nullptr, ini.c_str());
            }
    }
    int Stored(const wchar_t *key) { return (int)GetPrivateProfileIntW(section.c_str(), key, -1, ini.c_str()); }
    // The pages of the stored rows in row order, as "1,2,3".
    std::string StoredPages()
    {
        std::string pages;
        int rows = Stored(L"wdmChapterNum");
        for (int i = 1; i <= rows; i++) {
            wchar_t key[40];
            swprintf(key, 40, L"wdmChapterPage%d", i);
            pages += (i > 1 ? "," : "") + std::to_string(Stored(key));
        }
        return pages;
    }
    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
    // The button pressed and its message (a confirmation or a refusal) answered with OK.
    void Confirm(HWND dialog, int button, const std::wstring &asked)
    {
        Press(dialog, button);
        HWND box = NovxWaitForMessageBox();
        ASSERT_NE(box, nullptr) << "the button asked nothing";
        EXPECT_EQ(NovxMessageBoxText(box), asked);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(Closes(box));
        Sleep(100);
    }
};

// Each case on a sheet of its own: the chapters switched on, the chapter dialog opened from
// the Covers page and the steps done there, the dialog and then the sheet closed as the case
// says; a refused page list is told and adds nothing. The rows the queue keeps afterwards, the
// typed page list, and the list's selection and the delete button as the dialog showed them
// after the last step. A sheet cancelled after an add leaves no rows behind, also for the next
// sheet of the same process (whose context may be the one the cancelled sheet used).
TEST_F(ChaptersSheet, PageListsAddedDeletedAndClearedReachTheQueue)
{
    struct Case {
        std::vector<std::pair<Step, const wchar_t *>> steps;
        int dialogClose, sheetClose;
        const char *pages;        // the stored rows' pages
        int selected;             // the row list's selection after the last step
        bool deletable;           // the delete button enabled after the last step
        const wchar_t *pageList;  // the stored page list text
        const char *what;
    } cases[] = {
        {{{TYPE_AND_ADD, L"1-3,5"}}, IDOK, IDOK, "1,2,3,5", 3, true, L"1-3,5", "a range and a page added"},
        {{{TYPE_AND_ADD, L"1-3,5"}, {DELETE_ROW, nullptr}}, IDOK, IDOK, "1,2,3", 2, true, L"1-3,5",
         "the selected (last) row deleted"},
        {{{TYPE_AND_ADD, L"1-3,5"}, {DELETE_ALL, nullptr}}, IDOK, IDOK, "", 0, false, L"1-3,5", "every row deleted"},
        {{{TYPE_AND_ADD, L"1-3,5"}, {DELETE_ALL, nullptr}, {TYPE_AND_ADD, L"4"}}, IDOK, IDOK, "4", 0, true, L"4",
         "a page added after the rows were cleared"},
        {{{TYPE_AND_ADD, L"1-3,5"}, {TYPE_REFUSED, L"7,x"}}, IDOK, IDOK, "1,2,3,5", 3, true, L"7,x",
         "a page list with a letter refused"},
        {{{TYPE_AND_ADD, L"1-3,5"}}, IDCANCEL, IDOK, "", 3, true, L"", "the dialog cancelled"},
        {{{TYPE_AND_ADD, L"1-3,5"}}, IDOK, IDCANCEL, "", 3, true, L"", "the sheet cancelled"},
        {{{TYPE_AND_ADD, L"4"}}, IDOK, IDOK, "4", 0, true, L"4", "a page added on the next sheet"},
    };
    bool first = true;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!first) {
            ASSERT_NO_FATAL_FAILURE(Reopen());
        }
        first = false;
        HWND covers = PageCarrying(ID_CHAPTERS_ON, ID_CHAPTERS);
        ASSERT_NE(covers, nullptr);
        ASSERT_NE(GetDlgItem(covers, ID_TAB_ROWS), nullptr);
        HWND on = GetDlgItem(covers, ID_CHAPTERS_ON);
        if (SendMessageW(on, BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageW(on, BM_CLICK, 0, 0);
        ASSERT_EQ(SendMessageW(on, BM_GETCHECK, 0, 0), BST_CHECKED);
        Press(covers, ID_CHAPTERS);
        HWND dialog = WaitForDialog(L"Chapters");
        ASSERT_NE(dialog, nullptr) << "the Chapters button opened no dialog";
        HWND rows = GetDlgItem(dialog, ID_ROWS);
        ASSERT_NE(rows, nullptr);
        // Both row lists name each row by its number, as the row's first column shows it.
        for (HWND shown : {GetDlgItem(covers, ID_TAB_ROWS), rows}) {
            LRESULT n = SendMessageW(shown, LB_GETCOUNT, 0, 0);
            EXPECT_GT(n, 0);
            for (LRESULT i = 0; i < n; i++) {
                wchar_t text[32] = {};
                ASSERT_LT(SendMessageW(shown, LB_GETTEXTLEN, (WPARAM)i, 0), 32);
                SendMessageW(shown, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
                EXPECT_EQ(std::wstring(text), std::to_wstring(i + 1)) << GetDlgCtrlID(shown);
            }
        }
        EXPECT_EQ(Text(GetDlgItem(dialog, ID_PAGES)), L"") << "the page list starts empty";
        EXPECT_EQ(Text(GetDlgItem(dialog, ID_ADD)), L"Add");
        EXPECT_EQ(Text(GetDlgItem(dialog, ID_DELETE)), L"Delete");
        EXPECT_EQ(Text(GetDlgItem(dialog, ID_DELETE_ALL)), L"Delete All");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, ID_DELETE))) << "no row to delete yet";
        for (const auto &step : k.steps) {
            if (step.first == TYPE_AND_ADD) {
                Type(dialog, ID_PAGES, step.second, ID_KIND);
                Press(dialog, ID_ADD);
                Sleep(300);
            } else if (step.first == TYPE_REFUSED) {
                Type(dialog, ID_PAGES, step.second, ID_KIND);
                ASSERT_NO_FATAL_FAILURE(Confirm(dialog, ID_ADD, refusedText));
            } else {
                ASSERT_NO_FATAL_FAILURE(Confirm(dialog, step.first == DELETE_ROW ? ID_DELETE : ID_DELETE_ALL,
                                                step.first == DELETE_ROW ? deleteText : deleteAllText));
            }
        }
        EXPECT_EQ(SendMessageW(rows, LB_GETCURSEL, 0, 0), k.selected);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, ID_DELETE)) != FALSE, k.deletable);
        Press(dialog, k.dialogClose);
        ASSERT_TRUE(Closes(dialog));
        if (k.sheetClose == IDOK) {
            ASSERT_NO_FATAL_FAILURE(Ok());
            EXPECT_EQ(Out(ITEM_ndmFuncSelectChapter), 1u);
        } else {
            NovxPressSheetButton(sheet, IDCANCEL);
            ASSERT_TRUE(NovxFinishSheet(&run));
            sheet = NULL;
        }
        EXPECT_EQ(StoredPages(), k.pages);
        wchar_t list[600] = {};
        GetPrivateProfileStringW(section.c_str(), L"wdmChapterPage", L"", list, 600, ini.c_str());
        EXPECT_STREQ(list, k.pageList);
        // Every row is a chapter start of the first kind on one divider tray.
        int count = Stored(L"wdmChapterNum");
        EXPECT_EQ(Stored(L"wdmChapterTrayNum"), count ? 1 : 0);
        for (int i = 1; i <= count; i++) {
            wchar_t key[40];
            swprintf(key, 40, L"wdmChapterKind%d", i);
            EXPECT_EQ(Stored(key), 0);
            swprintf(key, 40, L"wdmChapterTray%d", i);
            EXPECT_EQ(Stored(key), Stored(L"wdmChapterUseTray1"));
        }
        Forget();
    }
}

} // namespace
