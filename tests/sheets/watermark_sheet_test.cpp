// The watermark controls of the live Layout page: the stamp list shows the queue's stamps, a
// chosen stamp and the watermark check come back in the device mode after OK, the delete button
// is greyed while one of the five fixed stamps is selected, and stamps are edited and added
// through their dialogs.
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
// The text stamp dialog's name, text and font; the image stamp dialog's name and file.
enum { ID_NAME = 2310, ID_TEXT = 2312, ID_FONT = 2314, ID_IMAGE_NAME = 2339, ID_IMAGE_FILE = 2341 };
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
    static std::wstring Label(HWND page, int index)
    {
        wchar_t label[64] = {};
        SendMessageW(GetDlgItem(page, ID_LIST), CB_GETLBTEXT, (WPARAM)index, (LPARAM)label);
        return label;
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

// Stamps edited and added through their dialogs on the live page: the list follows each accepted
// dialog, a cancelled one changes nothing, and after the sheet's OK the queue's stamps hold what
// was typed and the device mode names the stamp added last.
TEST_F(WatermarkSheet, StampsEditedAndAddedThroughTheirDialogs)
{
    // The image stamp's picture: a bitmap file of one pixel (the dialog's OK opens it).
    wchar_t image[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, image);
    wcscat(image, L"novx_stamp_logo.bmp");
    {
        BITMAPFILEHEADER fh = {0x4D42, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 4, 0, 0,
                               sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
        BITMAPINFOHEADER ih = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 24, BI_RGB, 4, 0, 0, 0, 0};
        const BYTE pixel[4] = {0, 0, 255, 0};
        HANDLE f = CreateFileW(image, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(f, &fh, sizeof fh, &written, nullptr);
        WriteFile(f, &ih, sizeof ih, &written, nullptr);
        WriteFile(f, pixel, sizeof pixel, &written, nullptr);
        CloseHandle(f);
    }
    const wchar_t *kImage = image;
    HWND page = Page(LAYOUT);
    ASSERT_NE(page, nullptr);
    HWND list = GetDlgItem(page, ID_LIST);
    struct Step {
        int button;         // the page's button that opens the dialog
        int entry;          // the stamp selected first (-1: none chosen)
        const wchar_t *caption, *shownName;
        int nameId, textId; // the dialog's name field and its text or file field
        const wchar_t *name, *text;
        int close;          // OK or Cancel of the dialog
        int count, label;   // the list afterwards and the entry that shows the name
        const char *what;
    } steps[] = {
        {ID_EDIT, 5, L"Edit Text Watermark", L"Stamp 5", ID_NAME, ID_TEXT, L"Renamed", L"CHANGED", IDOK, kStamps, 5,
         "a user's stamp edited: its entry is renamed in place"},
        {ID_ADD_TEXT, -1, L"Text Watermark", L"", ID_NAME, ID_TEXT, L"Never", L"NEVER", IDCANCEL, kStamps, -1,
         "a new stamp cancelled: the list stays as it was"},
        {ID_ADD_TEXT, -1, L"Text Watermark", L"", ID_NAME, ID_TEXT, L"Draft copy", L"DRAFT", IDOK, kStamps + 1,
         kStamps, "a new text stamp accepted: appended and selected"},
        {ID_ADD_IMAGE, -1, L"Image Watermark", L"", ID_IMAGE_NAME, ID_IMAGE_FILE, L"Logo", kImage, IDOK,
         kStamps + 2, kStamps + 1, "a new image stamp accepted: listed by its name"},
    };
    for (const Step &k : steps) {
        SCOPED_TRACE(k.what);
        if (k.entry >= 0)
            Choose(page, k.entry);
        Press(page, k.button);
        HWND dialog = WaitForDialog(k.caption);
        ASSERT_NE(dialog, nullptr) << "the button opened no stamp dialog";
        // An edited stamp shows its name, a new one starts empty (a text stamp with a font chosen).
        EXPECT_EQ(Text(GetDlgItem(dialog, k.nameId)), k.shownName);
        if (k.nameId == ID_NAME) {
            HWND font = GetDlgItem(dialog, ID_FONT);
            ASSERT_NE(font, nullptr);
            EXPECT_GT(SendMessageW(font, CB_GETCOUNT, 0, 0), 0);
            EXPECT_GE(SendMessageW(font, CB_GETCURSEL, 0, 0), 0);
        }
        Type(dialog, k.nameId, k.name, k.textId);
        Type(dialog, k.textId, k.text, k.nameId);
        Press(dialog, k.close);
        ASSERT_TRUE(Closes(dialog)) << "the stamp dialog stayed open";
        EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), k.count);
        if (k.label >= 0) {
            EXPECT_EQ(Label(page, k.label), k.name);
            EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), k.label);
        }
        for (int i = 0; i < (int)SendMessageW(list, CB_GETCOUNT, 0, 0); i++)
            EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, (WPARAM)i, 0), i);
    }
    SendMessageW(GetDlgItem(page, ID_CHECK), BM_CLICK, 0, 0);
    Ok();
    EXPECT_EQ(Out(ITEM_ndmFuncSelectWaterMark), 1u);
    EXPECT_EQ(Out(ITEM_ndmWmID), (ItmRaw)(kStamps + 1));
    EXPECT_EQ(Out(ITEM_ndmWmKind), 2u);

    // The queue's stamps as a new context reads them.
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(PstGetStampCount(ctx), kStamps + 2);
    struct Stored {
        int n;
        ItmRaw kind;
        const wchar_t *name, *text;
    } stored[] = {{5, 1, L"Renamed", L"CHANGED"},
                  {kStamps, 1, L"Draft copy", L"DRAFT"},
                  {kStamps + 1, 2, L"Logo", kImage},
                  {4, 1, L"Stamp 4", L"TEXT 4"}};
    for (const Stored &k : stored) {
        SCOPED_TRACE(k.n);
        PstLoadStampAt(ctx, k.n);
        wchar_t text[CTX_TEXT_CHARS] = {};
        bool image = k.kind == 2;
        ItmGetText(ctx, ItmFindRecord(ctx, image ? ITEM_wdmWmImageName : ITEM_wdmWmCharName), text);
        EXPECT_STREQ(text, k.name);
        ItmGetText(ctx, ItmFindRecord(ctx, image ? ITEM_wdmWmImage : ITEM_wdmWmChar), text);
        EXPECT_STREQ(text, k.text);
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmWmKind), k.kind);
    }
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
    DeleteFileW(image);
}

// A stamp of the list loads by its place, also one whose text or image file is empty; a place
// without a stamp is refused. Either way the place becomes the current stamp ID.
TEST_F(WatermarkSheet, AStampLoadsByItsPlaceAndAMissingOneIsRefused)
{
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    // An image stamp after the text stamps: its text is empty.
    ItmSetRaw(ctx, ITEM_ndmWmKind, 2);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmImageName), L"Logo");
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmChar), L"");
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmImage), L"C:\\logo.bmp");
    ASSERT_EQ(PstSaveStampAt(ctx, kStamps), 1);
    struct Case {
        int n;
        int loads;
        ItmRaw kind;
        const wchar_t *text;
    } cases[] = {
        {0, 1, 1, L"TEXT 0"}, {kStamps - 1, 1, 1, L"TEXT 6"}, {kStamps, 1, 2, L""}, {kStamps + 3, 0, 0, nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.n);
        ItmSetRaw(ctx, ITEM_ndmWmKind, 9);
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmChar), L"before");
        EXPECT_EQ(PstLoadStampAt(ctx, k.n), k.loads);
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmWmID), (ItmRaw)k.n);
        if (k.loads) {
            EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmWmKind), k.kind);
            wchar_t text[CTX_TEXT_CHARS] = {};
            ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmChar), text);
            if (k.text[0]) {
                EXPECT_STREQ(text, k.text);
            }
        }
    }
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
}

// Pixels that differ between two shots of one control.
int Differing(const std::vector<COLORREF> &a, const std::vector<COLORREF> &b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i];
    return n;
}

// The settings preview of the Layout and Basic pages draws the page and, while the watermark is
// on, the chosen stamp over it; switched off again, the page alone.
TEST_F(WatermarkSheet, SettingsPreviewShowsTheWatermarkWhileItIsOn)
{
    enum { BASIC = 1, ID_PREVIEW = 2039 };
    // Stamp 3 in a size and density that show on the small preview.
    {
        SysLibraryAttach();
        DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        ASSERT_EQ(PstLoadStampAt(ctx, 3), 1);
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmChar), L"WWWW");
        ItmSetRaw(ctx, ITEM_wdmWmFontPoint, 200);
        ItmSetRaw(ctx, ITEM_wdmWmDensity, 60);
        ItmSetRaw(ctx, ITEM_wdmWmAngle, 0);
        EXPECT_EQ(PstSaveStampAt(ctx, 3), 1);
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
    HWND basic = Page(BASIC);
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(GetDlgItem(basic, ID_PREVIEW), nullptr);
    HWND page = Page(LAYOUT);
    ASSERT_NE(page, nullptr);
    HWND check = GetDlgItem(page, ID_CHECK), preview = GetDlgItem(page, ID_PREVIEW);
    ASSERT_NE(preview, nullptr);
    if (SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED)
        SendMessageW(check, BM_CLICK, 0, 0);
    Choose(page, 3);
    std::vector<COLORREF> off = Shot(preview);
    EXPECT_GT(Drawn(off), 500) << "the preview drew no page";
    basic = Page(BASIC);
    std::vector<COLORREF> basicOff = Shot(GetDlgItem(basic, ID_PREVIEW));
    EXPECT_GT(Drawn(basicOff), 500);

    page = Page(LAYOUT);
    SendMessageW(check, BM_CLICK, 0, 0);
    ASSERT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    std::vector<COLORREF> on = Shot(preview);
    EXPECT_GT(Differing(off, on), 10) << "no watermark on the preview";
    basic = Page(BASIC);
    EXPECT_GT(Differing(basicOff, Shot(GetDlgItem(basic, ID_PREVIEW))), 10) << "no watermark on the basic page's preview";

    page = Page(LAYOUT);
    SendMessageW(check, BM_CLICK, 0, 0);
    EXPECT_EQ(Differing(off, Shot(preview)), 0) << "the watermark stayed on the preview";
}

} // namespace
