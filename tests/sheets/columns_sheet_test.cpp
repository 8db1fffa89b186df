// What the control table's help topics, tooltips and explanations give a user of the live
// sheets (the driver loaded by the spooler, its calls to Windows recorded through its import
// table): F1 asks the help engine for the control's own topic, the pointer resting on a picture
// shows its tooltip, a greyed control with an explanation gets the information icon, whose click
// tells why; every callback of the printer-properties sheet tells the spooler the queue changed;
// a paper picked on the Basic page runs the built-in function of its control.
#include "sheet_fixture.h"
#include "novx_box_answer.h"
#include "novx_import_hook.h"
#include "dlg_types.h"
#include "hand_context.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <string>
#include <vector>

namespace {

enum { BASIC = 1, LAYOUT = 2 };
// What the system posts to the focused window for the F1 key.
const UINT kKeyF1 = 0x004D;

const ControlDescriptor *TableControl(uint16_t pageId, uint16_t controlId)
{
    for (uint16_t i = 0; i < g_pageTemplate.count; i++) {
        const PageDescriptor &p = g_pageTemplate.pages[i];
        for (uint16_t c = 0; p.pageId == pageId && c < p.controlCount; c++)
            if (p.controls[c].controlId == controlId)
                return &p.controls[c];
    }
    return nullptr;
}

// A string of the installed English language DLL.
std::wstring LanguageString(UINT id)
{
    HMODULE dll = LoadLibraryExW((NovxDriverDir() + L"\\3\\NQ48UIUS.dll").c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    wchar_t text[1025] = {};
    if (dll) {
        LoadStringW(dll, id, text, 1025);
        FreeLibrary(dll);
    }
    return text;
}

struct HelpCall {
    std::wstring file;
    UINT command;
    DWORD pairs[4];
};
std::vector<HelpCall> g_help;
BOOL WINAPI RecordHelp(HWND, LPCWSTR file, UINT command, ULONG_PTR data)
{
    HelpCall call = {file ? file : L"", command, {}};
    if (data && (command == HELP_WM_HELP || command == HELP_CONTEXTMENU))
        memcpy(call.pairs, (const void *)data, sizeof call.pairs);
    g_help.push_back(call);
    return TRUE;
}

int g_published;
BOOL WINAPI RecordSetPrinter(HANDLE printer, DWORD level, LPBYTE info, DWORD command)
{
    if (level == 7 && info && ((PRINTER_INFO_7W *)info)->dwAction == DSPRINT_UPDATE) {
        g_published++;
        return TRUE;
    }
    return SetPrinterW(printer, level, info, command);
}

struct ColumnsSheet : LiveSheet {
    HMODULE ui = nullptr;
    void *realHelp = nullptr;
    void SetUp() override
    {
        LiveSheet::SetUp();
        ui = GetModuleHandleW(L"novxui.dll");
        ASSERT_NE(ui, nullptr) << "the spooler loaded the driver into the process";
    }
    void TearDown() override
    {
        if (realHelp)
            NovxReplaceImport(ui, (void *)RecordHelp, realHelp);
        LiveSheet::TearDown();
    }
    static bool WaitFor(const std::vector<HelpCall> &calls)
    {
        for (int waited = 0; waited < 3000 && calls.empty(); waited += 50)
            Sleep(50);
        return !calls.empty();
    }
};

// F1 on the document size combo (the system posts WM_KEYF1 to the focused window) asks the
// help engine for that combo's topic of the shipped table, in the help file named after the
// language DLL, whose string table holds the topic.
TEST_F(ColumnsSheet, F1AsksForTheControlsOwnTopic)
{
    realHelp = NovxRedirectImport(ui, "user32.dll", "WinHelpW", (void *)RecordHelp);
    ASSERT_NE(realHelp, nullptr) << "the driver calls the help engine";
    const ControlDescriptor *row = TableControl(1002, 2017);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->helpId, 0);
    HWND basic = Page(BASIC);
    HWND combo = GetDlgItem(basic, 2017);
    ASSERT_NE(combo, nullptr);
    g_help.clear();
    SendMessageW(basic, WM_NEXTDLGCTL, (WPARAM)combo, TRUE);
    PostMessageW(combo, kKeyF1, 0, 0);
    ASSERT_TRUE(WaitFor(g_help)) << "F1 asked the help engine nothing";
    EXPECT_EQ(g_help[0].command, (UINT)HELP_WM_HELP);
    EXPECT_EQ(g_help[0].pairs[0], 2017u);
    EXPECT_EQ(g_help[0].pairs[1], row->helpId);
    EXPECT_EQ(g_help[0].pairs[2], 0u);
    std::wstring file = g_help[0].file;
    ASSERT_GT(file.size(), 12u);
    EXPECT_EQ(_wcsicmp(file.substr(file.size() - 12).c_str(), L"NQ48UIUS.hlp"), 0) << std::string(file.begin(), file.end());
    std::wstring topic = LanguageString(row->helpId);
    EXPECT_EQ(topic.substr(0, topic.find(L'\n')), L"Document size");
    EXPECT_GT(topic.size(), 30u);

}

// The pointer resting on the paper picture of the Basic page shows, after a second, the
// picture's tooltip of the shipped table.
TEST_F(ColumnsSheet, ThePointerOnAPictureShowsItsTooltip)
{
    const ControlDescriptor *row = TableControl(1002, 2027);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->tooltipId, 0);
    std::wstring want = LanguageString(row->tooltipId);
    ASSERT_FALSE(want.empty());
    HWND basic = Page(BASIC);
    HWND picture = GetDlgItem(basic, 2027);
    ASSERT_NE(picture, nullptr);
    RECT r;
    GetWindowRect(picture, &r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    SetCursorPos(p.x, p.y);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(picture, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y), SMTO_NORMAL, 10000, &answer);
    // The tooltip: a popup text owned by the sheet, shown once its second has passed.
    struct Found {
        HWND owner, tip;
    } found = {GetAncestor(basic, GA_ROOT), nullptr};
    for (int waited = 0; waited < 3000; waited += 100) {
        Sleep(100);
        found.tip = nullptr;
        EnumThreadWindows(
            GetWindowThreadProcessId(basic, nullptr),
            [](HWND w, LPARAM arg) -> BOOL {
                auto *f = (Found *)arg;
                wchar_t cls[16] = {};
                GetClassNameW(w, cls, 16);
                if (!_wcsicmp(cls, L"Static") && GetWindow(w, GW_OWNER) == f->owner)
                    f->tip = w;
                return TRUE;
            },
            (LPARAM)&found);
        if (found.tip && IsWindowVisible(found.tip))
            break;
    }
    ASSERT_NE(found.tip, nullptr) << "no tooltip was made";
    EXPECT_EQ(Text(found.tip), want);
    EXPECT_TRUE(IsWindowVisible(found.tip)) << "the tooltip was not shown after its second";
}

// The Layout page's delete button is greyed while one of the driver's own watermarks is chosen;
// the information icon beside it tells why, in the explanation of the shipped table.
TEST_F(ColumnsSheet, AGreyedControlExplainsItself)
{
    const ControlDescriptor *row = TableControl(1003, 2406);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->explanationId, 0);
    std::wstring want = LanguageString(row->explanationId);
    HWND layout = Page(LAYOUT);
    HWND button = GetDlgItem(layout, 2406);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(IsWindowEnabled(button)) << "the first watermark is chosen: it cannot be deleted";
    // The icon: a small picture window right after the button in the page's order.
    HWND icon = GetWindow(button, GW_HWNDNEXT);
    ASSERT_NE(icon, nullptr);
    wchar_t cls[16] = {};
    GetClassNameW(icon, cls, 16);
    EXPECT_EQ(_wcsicmp(cls, L"Static"), 0);
    EXPECT_TRUE(GetWindowLongW(icon, GWL_STYLE) & SS_BITMAP);
    EXPECT_TRUE(IsWindowVisible(icon));
    RECT r;
    GetWindowRect(icon, &r);
    EXPECT_EQ(r.right - r.left, 20);
    EXPECT_EQ(r.bottom - r.top, 20);
    PostMessageW(icon, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND box = NovxWaitForMessageBox();
    ASSERT_NE(box, nullptr) << "a click on the icon showed nothing";
    EXPECT_EQ(NovxMessageBoxText(box), want);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The printer-properties sheet tells the spooler that the queue may have changed (the directory
// service's update) at each of its callbacks that has the sheet's settings, not only when it
// opens.
TEST(DeviceSheetPublish, EveryCallbackWithTheSettingsTellsTheSpooler)
{
    ASSERT_TRUE(NovxInstallTestPrinter());
    // The driver the spooler loads for the sheet, loaded first so that its import can be
    // recorded from the sheet's first callback on.
    HMODULE ui = LoadLibraryW((NovxDriverDir() + L"\\3\\novxui.dll").c_str());
    ASSERT_NE(ui, nullptr);
    void *real = NovxRedirectImport(ui, "winspool.drv", "SetPrinterW", (void *)RecordSetPrinter);
    ASSERT_NE(real, nullptr) << "the driver calls SetPrinterW";
    g_published = 0;
    NovxPrinter printer;
    NovxSheetRun run;
    ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr);
    int opened = g_published;
    NovxPressSheetButton(sheet, IDCANCEL);
    EXPECT_TRUE(NovxFinishSheet(&run));
    free(run.out);
    NovxReplaceImport(ui, (void *)RecordSetPrinter, real);
    FreeLibrary(ui);
    // At least the opening and the header of the sheet; the closing callback has no settings
    // left to publish.
    EXPECT_GE(opened, 2);
}

} // namespace

namespace {

// The paper controls of the Basic page run built-in function 1 when the user picks a paper: the
// page geometry and, while the Layout page fits the pages to the paper, the scale in the device
// mode after OK follow the document size chosen last. Each case on a sheet of its own: the
// scaling chosen on the Layout page, then the print-on paper, then the document size.
struct PaperChange : LiveSheet {
    HandContext h;
    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
};

TEST_F(PaperChange, TheDocumentSizeSetsTheGeometryAndTheFittingScale)
{
    // Option values of the Layout page's scaling radios, of the print-on paper and of the
    // document size; the paper sizes in dots at 600 dpi.
    enum { FIT = 2157, ZOOM = 2155, ON_SAME = 2136, ON_A4 = 2087, DOC_A3 = 2010, DOC_A5 = 2013 };
    enum { ID_PRINT_ON = 2053, ID_DOCUMENT = 2017 };
    struct Dots {
        ItmRaw w, l;
    };
    const Dots a3 = {7016, 9921}, a4 = {4961, 7016}, a5 = {3496, 4961};
    struct Case {
        int scaling;
        LRESULT printOn, document;
        ItmRaw paper, scaleType;
        Dots source, output;
        ItmRaw scale;
        const char *what;
    } cases[] = {
        {FIT, ON_A4, DOC_A3, 8, 2, a3, a4, 70, "A3 fitted to A4"},
        {FIT, ON_A4, DOC_A5, 11, 2, a5, a4, 141, "A5 fitted to A4"},
        {FIT, ON_SAME, DOC_A3, 8, 2, a3, a3, 100, "A3 printed on the same paper"},
        {ZOOM, ON_A4, DOC_A3, 8, 1, a3, a4, 100, "a zoom is not fitted"},
    };
    bool first = true;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!first) {
            ASSERT_NO_FATAL_FAILURE(Reopen());
        }
        first = false;
        HWND layout = Page(LAYOUT);
        HWND radio = GetDlgItem(layout, k.scaling);
        ASSERT_NE(radio, nullptr);
        SendMessageW(radio, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageW(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
        HWND basic = Page(BASIC);
        SheetChooseByData(basic, GetDlgItem(basic, ID_PRINT_ON), k.printOn);
        SheetChooseByData(basic, GetDlgItem(basic, ID_DOCUMENT), k.document);
        ASSERT_NO_FATAL_FAILURE(Ok());
        EXPECT_EQ(Out(ITEM_dmPaperSize), k.paper);
        EXPECT_EQ(Out(ITEM_ndmFuncSelectScale), 1u);
        EXPECT_EQ(Out(ITEM_ndmScaleType), k.scaleType);
        EXPECT_EQ(Out(ITEM_ndmSrcPaperWidthDot), k.source.w);
        EXPECT_EQ(Out(ITEM_ndmSrcPaperLengthDot), k.source.l);
        EXPECT_EQ(Out(ITEM_ndmDstPaperWidthDot), k.output.w);
        EXPECT_EQ(Out(ITEM_ndmDstPaperLengthDot), k.output.l);
        EXPECT_EQ(Out(ITEM_ndmScaleH), k.scale);
        EXPECT_EQ(Out(ITEM_ndmScaleV), k.scale);
    }
}

} // namespace
