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
#include "res.h"
#include "novx_box_answer.h"
#include <algorithm>
#include <climits>

namespace {

enum { LAYOUT = 2 };
enum { ID_CHECK = 2088, ID_LIST = 2089, ID_EDIT = 2090, ID_ADD_TEXT = 2091, ID_ADD_IMAGE = 2092, ID_DELETE = 2406,
       ID_ADD_OVERLAY = 2407 };
// The text stamp dialog's name, text and font; the image stamp dialog's name and file.
enum { ID_NAME = 2310, ID_TEXT = 2312, ID_FONT = 2314, ID_IMAGE_NAME = 2339, ID_IMAGE_FILE = 2341 };
const int kFixedStamps = 5;
const int kStamps = 7;  // the queue's stamps while a test runs: the fixed five and two of the user's

std::wstring StampName(int n) { return L"Stamp " + std::to_wstring(n); }

// A bitmap file of one red pixel in the temporary folder, for an image stamp; its path in path.
bool WritePixelBitmap(const wchar_t *name, wchar_t (&path)[MAX_PATH])
{
    GetTempPathW(MAX_PATH, path);
    wcscat(path, name);
    BITMAPFILEHEADER fh = {0x4D42, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 4, 0, 0,
                           sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    BITMAPINFOHEADER ih = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 24, BI_RGB, 4, 0, 0, 0, 0};
    const BYTE pixel[4] = {0, 0, 255, 0};
    HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(f, &fh, sizeof fh, &written, nullptr) && WriteFile(f, &ih, sizeof ih, &written, nullptr) &&
              WriteFile(f, pixel, sizeof pixel, &written, nullptr);
    CloseHandle(f);
    return ok;
}

struct WatermarkSheet : LiveSheet {
    HandContext h;  // item records to read the returned device mode with
    std::wstring ini, lang;
    // The queue's stamps while the test runs.
    virtual int Stamps() const { return kStamps; }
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
        for (int n = 0; n < Stamps(); n++) {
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
    // Stamp n of the queue as the text at the size, upright, centred, once, in a density that
    // shows on the small preview.
    void Restyle(int n, const wchar_t *text, ItmRaw points)
    {
        SysLibraryAttach();
        DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        EXPECT_EQ(PstLoadStampAt(ctx, n), 1);
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmChar), text);
        ItmSetRaw(ctx, ITEM_wdmWmFontPoint, points);
        ItmSetRaw(ctx, ITEM_wdmWmDensity, 60);
        const uint16_t upright[] = {ITEM_wdmWmAngle, ITEM_wdmWmEffect, ITEM_wdmWmPosi, ITEM_wdmWmPosiTile};
        for (uint16_t id : upright)
            ItmSetRaw(ctx, id, 0);
        EXPECT_EQ(PstSaveStampAt(ctx, n), 1);
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
    // Chooses a combo's entry by its option value, as a user does.
    static void ChooseOption(HWND dialog, int id, LRESULT option)
    {
        SheetChooseByData(dialog, GetDlgItem(dialog, id), option);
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
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, ID_EDIT))) << "a stamp to edit";
}

// A queue without stamps: the edit button, which has nothing to open, is greyed; the add buttons
// are not.
struct NoStampsSheet : WatermarkSheet {
    int Stamps() const override { return 0; }
};

TEST_F(NoStampsSheet, EditIsGreyedWhileTheListHoldsNoStamp)
{
    HWND page = Page(LAYOUT);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(SendMessageW(GetDlgItem(page, ID_LIST), CB_GETCOUNT, 0, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, ID_EDIT)));
    for (int id : {ID_ADD_TEXT, ID_ADD_IMAGE, ID_ADD_OVERLAY}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, id)));
    }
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
    ASSERT_TRUE(WritePixelBitmap(L"novx_stamp_logo.bmp", image));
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
    ASSERT_NO_FATAL_FAILURE(Restyle(3, L"WWWW", 200));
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


// Where two shots of a preview differ: the box around the differing pixels and their number.
struct Change {
    RECT box;
    int n;
};
Change Changed(const std::vector<COLORREF> &a, const std::vector<COLORREF> &b, int width)
{
    Change c = {{width, INT_MAX, -1, -1}, 0};
    for (size_t i = 0; i < a.size() && i < b.size(); i++) {
        if (a[i] == b[i])
            continue;
        int x = (int)(i % (size_t)width), y = (int)(i / (size_t)width);
        c.box.left = std::min<LONG>(c.box.left, x);
        c.box.top = std::min<LONG>(c.box.top, y);
        c.box.right = std::max<LONG>(c.box.right, x);
        c.box.bottom = std::max<LONG>(c.box.bottom, y);
        c.n++;
    }
    return c;
}

// A text stamp's look edited through its dialog on the live sheet: size, angle, effect,
// position, tile and opacity are bound to their controls, the dialog shows what the stamp holds,
// an accepted dialog writes the stamp's section of the queue's INI at once, the device mode
// names the stamp after OK, and the settings preview draws the stamp turned, framed and tiled.
TEST_F(WatermarkSheet, AStampsLookIsEditedThroughTheTextDialog)
{
    enum { ID_PREVIEW = 2039, ID_SIZE = 2572, ID_ANGLE = 2575, ID_OPAQUE = 2577, ID_TILE = 2578, ID_COLOUR = 2580,
           ID_DENSITY = 2582, ID_STYLE = 2589, ID_POSITION = 2591, ID_EFFECT = 2593 };
    // Option values of the look's combos (their entries' data).
    enum { NO_EFFECT = 2544, FRAME = 2545, TOPLEFT = 2548 };
    // Stamp 5 as "WWW" at 150 points in a density that shows on the small preview.
    ASSERT_NO_FATAL_FAILURE(Restyle(5, L"WWW", 150));
    HWND page = Page(LAYOUT);
    ASSERT_NE(page, nullptr);
    HWND check = GetDlgItem(page, ID_CHECK), preview = GetDlgItem(page, ID_PREVIEW);
    ASSERT_NE(preview, nullptr);
    RECT client;
    GetClientRect(preview, &client);
    const int width = client.right;
    if (SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED)
        SendMessageW(check, BM_CLICK, 0, 0);
    Choose(page, 5);
    std::vector<COLORREF> off = Shot(preview);
    SendMessageW(check, BM_CLICK, 0, 0);
    ASSERT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    Change upright = Changed(off, Shot(preview), width);
    ASSERT_GT(upright.n, 10) << "no watermark on the preview";
    EXPECT_GT(upright.box.right - upright.box.left, upright.box.bottom - upright.box.top) << "upright text is wide";

    // One visit of the dialog per change; each shows what the stamp holds so far.
    struct Visit {
        const wchar_t *angle;  // typed into the angle edit, or null
        LRESULT effect, position;
        bool tile;
        const wchar_t *shownAngle;
        LRESULT shownEffect;
        const char *what;
    } visits[] = {
        {L"90", 0, 0, false, L"0", NO_EFFECT, "turned a quarter"},
        {nullptr, FRAME, 0, false, L"90", NO_EFFECT, "framed"},
        {nullptr, 0, TOPLEFT, true, L"90", FRAME, "placed top left and tiled"},
    };
    std::vector<Change> seen;
    std::vector<std::vector<COLORREF>> shots;
    for (const Visit &v : visits) {
        SCOPED_TRACE(v.what);
        Press(page, ID_EDIT);
        HWND dialog = WaitForDialog(L"Edit Text Watermark");
        ASSERT_NE(dialog, nullptr) << "the edit button opened no dialog";
        for (int id : {ID_SIZE, ID_ANGLE, ID_OPAQUE, ID_TILE, ID_COLOUR, ID_DENSITY, ID_STYLE, ID_POSITION, ID_EFFECT}) {
            SCOPED_TRACE(id);
            EXPECT_NE(GetDlgItem(dialog, id), nullptr);
        }
        EXPECT_EQ(Text(GetDlgItem(dialog, ID_SIZE)), L"150");
        EXPECT_EQ(Text(GetDlgItem(dialog, ID_ANGLE)), v.shownAngle);
        HWND effect = GetDlgItem(dialog, ID_EFFECT);
        LRESULT sel = SendMessageW(effect, CB_GETCURSEL, 0, 0);
        EXPECT_EQ(SendMessageW(effect, CB_GETITEMDATA, (WPARAM)sel, 0), v.shownEffect);
        // The combos list the options the preview draws: four effects, seven places, seven
        // colours, four styles.
        EXPECT_EQ(SendMessageW(effect, CB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_POSITION), CB_GETCOUNT, 0, 0), 7);
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_COLOUR), CB_GETCOUNT, 0, 0), 7);
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_STYLE), CB_GETCOUNT, 0, 0), 4);
        if (v.angle)
            Type(dialog, ID_ANGLE, v.angle, ID_NAME);
        if (v.effect)
            ChooseOption(dialog, ID_EFFECT, v.effect);
        if (v.position)
            ChooseOption(dialog, ID_POSITION, v.position);
        if (v.tile)
            SendMessageW(GetDlgItem(dialog, ID_TILE), BM_CLICK, 0, 0);
        Press(dialog, IDOK);
        ASSERT_TRUE(Closes(dialog)) << "the stamp dialog stayed open";
        shots.push_back(Shot(preview));
        seen.push_back(Changed(off, shots.back(), width));
    }
    ASSERT_EQ(seen.size(), 3u);
    const Change &turned = seen[0], &framed = seen[1], &tiled = seen[2];
    EXPECT_GT(turned.box.bottom - turned.box.top, turned.box.right - turned.box.left) << "turned text is tall";
    // The frame adds its lines around the turned text: a full row at the top of the box.
    EXPECT_GT(framed.n, turned.n);
    int line = 0;
    for (LONG x = framed.box.left; x <= framed.box.right; x++) {
        size_t at = (size_t)framed.box.top * (size_t)width + (size_t)x;
        line += off[at] != shots[1][at];
    }
    EXPECT_GE(line * 5, (framed.box.right - framed.box.left + 1) * 4) << "no frame line at the top of the text";
    // Tiled, the framed text repeats over the page from its top left.
    EXPECT_GT(tiled.n, 2 * framed.n);
    EXPECT_LT(tiled.box.left, framed.box.left);
    EXPECT_LT(tiled.box.top, framed.box.top);

    // The accepted dialog wrote stamp 5's section at once.
    {
        SysLibraryAttach();
        DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        wchar_t section[64];
        PstStampSectionName(section, 5, ctx);
        EXPECT_EQ(GetPrivateProfileIntW(section, L"wdmWmAngle", -1, ini.c_str()), 90);
        ASSERT_EQ(PstLoadStampAt(ctx, 5), 1);
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmWmAngle), 90u);
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmWmEffect), 1u);  // a rectangle frame
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmWmPosi), 1u);    // top left
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmWmPosiTile), 1u);
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmWmFontPoint), 150u);
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
    // The device mode names the stamp (its look is the stamp's section, which the job reads).
    Ok();
    EXPECT_EQ(Out(ITEM_ndmWmID), 5u);
    EXPECT_EQ(Out(ITEM_ndmWmKind), 1u);
    EXPECT_EQ(Out(ITEM_ndmFuncSelectWaterMark), 1u);
}


// An image stamp's placement through its dialog: the scale, tile, position and opacity are
// bound to their controls (a new stamp starts from their defaults) and the accepted stamp keeps
// what was chosen.
TEST_F(WatermarkSheet, AnImageStampsPlacementIsSetThroughItsDialog)
{
    enum { ID_SCALE = 2600, ID_TILE = 2602, ID_POSITION = 2609, ID_OPAQUE = 2610 };
    enum { CENTRE = 2547, BOTTOM_RIGHT = 2551 };
    wchar_t image[MAX_PATH] = {};
    ASSERT_TRUE(WritePixelBitmap(L"novx_stamp_place.bmp", image));
    HWND page = Page(LAYOUT);
    ASSERT_NE(page, nullptr);
    Press(page, ID_ADD_IMAGE);
    HWND dialog = WaitForDialog(L"Image Watermark");
    ASSERT_NE(dialog, nullptr);
    // A new stamp's defaults: 100 percent, centred, neither tiled nor opaque.
    EXPECT_EQ(Text(GetDlgItem(dialog, ID_SCALE)), L"100");
    HWND position = GetDlgItem(dialog, ID_POSITION);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(SendMessageW(position, CB_GETITEMDATA, (WPARAM)SendMessageW(position, CB_GETCURSEL, 0, 0), 0), CENTRE);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_TILE), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, ID_OPAQUE), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Type(dialog, ID_IMAGE_NAME, L"Corner logo", ID_IMAGE_FILE);
    Type(dialog, ID_IMAGE_FILE, image, ID_SCALE);
    Type(dialog, ID_SCALE, L"250", ID_IMAGE_NAME);
    ChooseOption(dialog, ID_POSITION, BOTTOM_RIGHT);
    SendMessageW(GetDlgItem(dialog, ID_OPAQUE), BM_CLICK, 0, 0);
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));
    ASSERT_EQ(SendMessageW(GetDlgItem(page, ID_LIST), CB_GETCOUNT, 0, 0), kStamps + 1);

    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    ASSERT_EQ(PstLoadStampAt(ctx, kStamps), 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmWmKind), 2u);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmWmFontScale), 250u);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmWmPosi), 32u);  // bottom right
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmWmOpaque), 1u);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmWmPosiTile), 0u);
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
    DeleteFileW(image);
}

// A message of the driver's language DLL, as the queue's context loads it.
std::wstring Message(HANDLE printer, uint32_t id)
{
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer, printer, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    wchar_t text[1100] = {};
    if (ctx) {
        ResLoadString(ctx, id, text, 1100, 0);
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    }
    SysLibraryDetach();
    return text;
}

// Stamps deleted with the delete button on the live page: one of the five fixed stamps only
// shows the warning; a deletion asks first (Cancel keeps the stamp); a confirmed one removes the
// entry and the queue's stamp, moves the later stamps down, selects the stamp that took the
// place (stamp 0 after the last one) and switches the watermark off.
TEST_F(WatermarkSheet, StampsAreDeletedThroughTheDeleteButton)
{
    const std::wstring fixed = Message(printer.handle, 10041), ask = Message(printer.handle, 10029),
                       askOverlay = Message(printer.handle, 10063);
    ASSERT_FALSE(fixed.empty());
    HWND page = Page(LAYOUT);
    ASSERT_NE(page, nullptr);
    HWND list = GetDlgItem(page, ID_LIST), check = GetDlgItem(page, ID_CHECK);
    struct Step {
        int entry;      // chosen before the button is pressed
        int answer;     // the answer to the box
        bool fixedOne;  // the box is the warning about a fixed stamp
        int count, selected;
        const wchar_t *shown;  // the selected entry's label afterwards
        bool checkOff;
        const char *what;
    } steps[] = {
        {2, IDOK, true, kStamps, 2, L"Stamp 2", false, "a fixed stamp: only the warning"},
        {5, IDCANCEL, false, kStamps, 5, L"Stamp 5", false, "the deletion cancelled"},
        {5, IDOK, false, kStamps - 1, 5, L"Stamp 6", true, "stamp 5 deleted: stamp 6 takes its place"},
        {5, IDOK, false, kStamps - 2, 0, L"Stamp 0", true, "the last stamp deleted: stamp 0 chosen"},
    };
    for (const Step &k : steps) {
        SCOPED_TRACE(k.what);
        Choose(page, k.entry);
        if (SendMessageW(check, BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageW(check, BM_CLICK, 0, 0);
        ASSERT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
        // A fixed stamp's button is greyed; pressed anyway, it warns.
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, ID_DELETE)) != FALSE, !k.fixedOne);
        Press(page, ID_DELETE);
        HWND box = NovxWaitForMessageBox();
        ASSERT_NE(box, nullptr) << "no message box";
        std::wstring text = NovxMessageBoxText(box);
        if (k.fixedOne) {
            EXPECT_EQ(text, fixed);
        } else {
            EXPECT_TRUE(text == ask || text == askOverlay) << "the deletion was not asked";
        }
        PostMessageW(box, WM_COMMAND, k.answer, 0);
        ASSERT_TRUE(Closes(box));
        Sleep(100);
        EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), k.count);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), k.selected);
        EXPECT_EQ(Label(page, k.selected), k.shown);
        for (int i = 0; i < (int)SendMessageW(list, CB_GETCOUNT, 0, 0); i++)
            EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, (WPARAM)i, 0), i);
        EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), k.checkOff ? BST_UNCHECKED : BST_CHECKED);
    }
    Ok();
    EXPECT_EQ(Out(ITEM_ndmWmID), 0u);
    EXPECT_EQ(Out(ITEM_ndmFuncSelectWaterMark), 0u);

    // The queue keeps the stamps that are left, in their order.
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(PstGetStampCount(ctx), kStamps - 2);
    for (int n = 0; n < kStamps - 2; n++) {
        SCOPED_TRACE(n);
        ASSERT_EQ(PstLoadStampAt(ctx, n), 1);
        wchar_t name[CTX_TEXT_CHARS] = {};
        ItmGetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmCharName), name);
        EXPECT_EQ(std::wstring(name), StampName(n));
    }
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
}

// At 32 stamps the three add buttons are greyed; a deletion brings them back, and one more stamp
// can be added, which greys them again.
TEST_F(WatermarkSheet, AddButtonsFollowTheLimitOf32Stamps)
{
    NovxPressSheetButton(sheet, IDCANCEL);
    ASSERT_TRUE(NovxFinishSheet(&run));
    sheet = NULL;
    {
        SysLibraryAttach();
        DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(ctx, nullptr);
        for (int n = kStamps; n < 32; n++) {
            ItmSetRaw(ctx, ITEM_ndmWmKind, 1);
            ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmCharName), StampName(n).c_str());
            ItmSetText(ctx, ItmFindRecord(ctx, ITEM_wdmWmChar), L"TEXT");
            ASSERT_EQ(PstSaveStampAt(ctx, n), 1);
        }
        EXPECT_EQ(PstGetStampCount(ctx), 32);
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
    Reopen();
    HWND page = Page(LAYOUT);
    ASSERT_NE(page, nullptr);
    HWND list = GetDlgItem(page, ID_LIST);
    auto addsEnabled = [&](bool on) {
        for (int id : {ID_ADD_TEXT, ID_ADD_IMAGE, ID_ADD_OVERLAY}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, id)) != FALSE, on);
        }
    };
    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 32);
    {
        SCOPED_TRACE("32 stamps");
        addsEnabled(false);
    }
    Choose(page, 31);
    Press(page, ID_DELETE);
    HWND box = NovxWaitForMessageBox();
    ASSERT_NE(box, nullptr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));
    Sleep(100);
    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 31);
    {
        SCOPED_TRACE("31 stamps");
        addsEnabled(true);
    }
    Press(page, ID_ADD_TEXT);
    HWND dialog = WaitForDialog(L"Text Watermark");
    ASSERT_NE(dialog, nullptr);
    Type(dialog, ID_NAME, L"Last one", ID_TEXT);
    Type(dialog, ID_TEXT, L"LAST", ID_NAME);
    Press(dialog, IDOK);
    ASSERT_TRUE(Closes(dialog));
    EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 32);
    EXPECT_EQ(Label(page, 31), L"Last one");
    {
        SCOPED_TRACE("32 stamps again");
        addsEnabled(false);
    }
}

// The copy-protection dialog previews the pattern as it is set: the colour sample and the page
// with the pattern's text, both showing only the page while protection is off.
TEST_F(WatermarkSheet, CopyProtectionDialogPreviewsThePattern)
{
    enum { ID_COPY_PROTECTION = 2059, ID_PROTECT = 2877, ID_PATTERN_TEXT = 2881, ID_PATTERN_SIZE = 2885,
           ID_DENSITY = 2906, ID_SAMPLE = 2931, ID_PATTERN = 2943 };
    HWND page = Page(LAYOUT);
    ASSERT_NE(page, nullptr);
    Press(page, ID_COPY_PROTECTION);
    HWND dialog = WaitForDialog(L"Copy Protection");
    ASSERT_NE(dialog, nullptr) << "the copy-protection button opened no dialog";
    HWND sample = GetDlgItem(dialog, ID_SAMPLE), pattern = GetDlgItem(dialog, ID_PATTERN),
         protect = GetDlgItem(dialog, ID_PROTECT);
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(pattern, nullptr);
    if (SendMessageW(protect, BM_GETCHECK, 0, 0) == BST_CHECKED)
        SendMessageW(protect, BM_CLICK, 0, 0);
    Type(dialog, ID_PATTERN_TEXT, L"COPY", ID_PATTERN_SIZE);
    Type(dialog, ID_PATTERN_SIZE, L"150", ID_PATTERN_TEXT);
    // The darkest density.
    HWND density = GetDlgItem(dialog, ID_DENSITY);
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), (LPARAM)density);
    std::vector<COLORREF> sampleOff = Shot(sample), patternOff = Shot(pattern);
    EXPECT_GT(Drawn(sampleOff), 500) << "no page on the colour sample";
    EXPECT_GT(Drawn(patternOff), 500) << "no page on the pattern preview";

    SendMessageW(protect, BM_CLICK, 0, 0);
    ASSERT_EQ(SendMessageW(protect, BM_GETCHECK, 0, 0), BST_CHECKED);
    std::vector<COLORREF> sampleOn = Shot(sample), patternOn = Shot(pattern);
    int patch = Differing(sampleOff, sampleOn), text = Differing(patternOff, patternOn);
    EXPECT_GT(patch, 1000) << "the colour sample is no patch of the colour";
    EXPECT_GT(text, 10) << "no pattern text on the page";
    EXPECT_LT(text, patch) << "the pattern covers the page like the sample";
    Press(dialog, IDCANCEL);
    EXPECT_TRUE(Closes(dialog));
}

} // namespace
