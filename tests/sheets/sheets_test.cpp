// The property sheets of the interface DLL on a real display, and the page table against the
// dialog templates of the language resource DLL.
#include "novx_test.h"
#include "dlg_types.h"
#include "dm.h"
#include "ucf_modules.h"
#include "ucf_cmm.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <commctrl.h>
#include <prsht.h>
#include <map>
#include <set>
#include <string.h>

namespace {

struct SheetTest : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
};

const PageDescriptor *TemplatePage(uint16_t id)
{
    for (uint16_t i = 0; i < g_pageTemplate.count; i++)
        if (g_pageTemplate.pages[i].pageId == id)
            return &g_pageTemplate.pages[i];
    return nullptr;
}

bool PageHasControl(const PageDescriptor *page, uint16_t id, int16_t type = 0)
{
    for (uint16_t c = 0; page && c < page->controlCount; c++)
        if (page->controls[c].controlId == id && (!type || page->controls[c].controlType == type))
            return true;
    return false;
}

// ---- the page table -------------------------------------------------------------------------

TEST(PageTable, PagesInOrderWithTheirKeywordsAndSheetFlags)
{
    ASSERT_EQ(g_pageTemplate.count, 79);
    std::set<uint16_t> ids;
    for (uint16_t i = 0; i < g_pageTemplate.count; i++) {
        const PageDescriptor &p = g_pageTemplate.pages[i];
        EXPECT_EQ(p.gateKeywordId, 379 + i) << p.pageId;
        EXPECT_TRUE(ids.insert(p.pageId).second) << "page twice: " << p.pageId;
        EXPECT_GE(p.controlCount, 1) << p.pageId;
        EXPECT_NE(p.templateName, nullptr);
    }
    EXPECT_EQ(g_pageTemplate.pages[0].pageId, 1001);
    EXPECT_EQ(g_pageTemplate.pages[78].pageId, 4013);
    // The document sheet's pages and the device sheet's, in table order.
    std::vector<uint16_t> doc, dev;
    for (uint16_t i = 0; i < g_pageTemplate.count; i++) {
        if (g_pageTemplate.pages[i].flags & PAGE_DOCUMENT_TAB)
            doc.push_back(g_pageTemplate.pages[i].pageId);
        if (g_pageTemplate.pages[i].flags & PAGE_DEVICE_TAB)
            dev.push_back(g_pageTemplate.pages[i].pageId);
    }
    EXPECT_EQ(doc, (std::vector<uint16_t>{1001, 1002, 1003, 1004, 1042, 1005, 1006, 1010, 4023}));
    EXPECT_EQ(dev, (std::vector<uint16_t>{1011, 1008, 1015, 4019}));
    EXPECT_STREQ(TemplatePage(1002)->templateName, "NPD_IDD_BASIC");
    EXPECT_EQ(TemplatePage(1002)->helpId, 22001u);
    EXPECT_EQ(TemplatePage(4002)->flags, 0x200u);
}

TEST(PageTable, ControlsTheFrameworkNames)
{
    struct { uint16_t page, control; int16_t type; } rows[] = {
        {1001, 2007, 48}, {1001, 2017, 48}, {1002, 2007, 48}, {1002, 2017, 48}, {1002, 2036, 48},
        {1002, 2039, 2},  {1003, 2039, 2},  {1004, 2039, 2},  {1005, 2039, 2},  {1022, 2039, 2},
        {1023, 2039, 2},  {1007, 2145, 61}, {1007, 2146, 61}, {1001, 2408, 61}, {1032, 2452, 61},
        {1032, 2453, 61}, {1003, 2078, 48}, {1004, 2095, 48}, {1005, 2109, 48}, {1042, 2713, 48},
        {4016, 2921, 48}, {4030, 3112, 48}, {1002, 2038, 21}, {1001, 2001, 50}, {1007, 2139, 50},
        {4019, 2988, 61}, {4002, 5001, 21}, {4002, 5002, 21}, {4002, 5003, 21}, {4007, 5003, 21},
        {1032, 1, 21},    {1032, 2, 21},    {1032, 9, 21},    {1011, 2173, 41}, {1011, 2175, 41},
        {1003, 2088, 22}, {1003, 2407, 21}, {1023, 2341, 61}, {1037, 2586, 61}, {1025, 2361, 2},
        {4027, 3085, 2},  {1009, 2384, 42}, {4004, 2384, 42}, {1065, 2457, 49}, {4001, 1136, 43},
        {4001, 1152, 61},
    };
    for (auto &r : rows)
        EXPECT_TRUE(PageHasControl(TemplatePage(r.page), r.control, r.type)) << r.page << "/" << r.control;
    // A dialog's buttons carry the keywords of IDOK, IDCANCEL and IDHELP; a bound control the
    // keyword of its item (paper size: 1007).
    const PageDescriptor *save = TemplatePage(1032);
    for (uint16_t c = 0; c < save->controlCount; c++)
        if (save->controls[c].controlId <= 9) {
            EXPECT_EQ(save->controls[c].keywordId, save->controls[c].controlId);
        }
    const PageDescriptor *basic = TemplatePage(1002);
    for (uint16_t c = 0; c < basic->controlCount; c++)
        if (basic->controls[c].controlId == 2017) {
            EXPECT_EQ(basic->controls[c].keywordId, 1007);
        }
}

// The control lists hold the 1384 controls of the pages (fewer than the original's 1397: its
// spare rows that stood for no setting and its spare buttons without a function are gone). The
// columns keep the counts of the original's table: every control a user sets or presses has a
// help topic (at most the original's 853: its spare rows that stood for no
// setting are gone), 48 a tooltip, 12 an explanation, 58 a built-in function (1 on 20, 100 on 12, 104 to
// 109 on 18, 205 on 2, 250 on 3, 300, 301 and 302 on one each), 32 type data (by kind) and the
// second service-switch check list's rows, which the original's table did not have. The pages
// with a help ID are the sixteen sheet pages with the original's IDs and seventeen dialogs. IDs
// are unique on a page and a spin slider steps an edit of its page.
TEST(PageTable, ControlColumnsKeepTheirCounts)
{
    int help = 0, tips = 0, explanations = 0, total = 0;
    std::map<int, int> builtIns, kinds;
    std::map<uint16_t, uint32_t> pageHelp;
    for (uint16_t i = 0; i < g_pageTemplate.count; i++) {
        const PageDescriptor &p = g_pageTemplate.pages[i];
        if (p.helpId)
            pageHelp[p.pageId] = p.helpId;
        std::set<uint16_t> ids;
        for (uint16_t c = 0; c < p.controlCount; c++) {
            const ControlDescriptor &ctl = p.controls[c];
            total++;
            help += ctl.helpId != 0;
            tips += ctl.tooltipId != 0;
            explanations += ctl.explanationId != 0;
            if (ctl.builtInFunc)
                builtIns[ctl.builtInFunc >= 104 && ctl.builtInFunc <= 109 ? 104 : ctl.builtInFunc]++;
            if (ctl.typeData)
                kinds[ctl.controlType == 49 ? 0 : *(const uint16_t *)ctl.typeData]++;
            EXPECT_TRUE(ids.insert(ctl.controlId).second) << p.pageId << ": control " << ctl.controlId << " twice";
            if (ctl.controlType == 23) {
                EXPECT_TRUE(PageHasControl(&p, (uint16_t)ctl.relatedId, 63)) << p.pageId << "/" << ctl.controlId;
            }
        }
    }
    EXPECT_GE(total, 1384);
    EXPECT_LE(help, 853);
    // The controls a user sets or presses, on every page but the common file dialogs and the
    // progress window: a topic each.
    static const std::set<int> kSetOrPressed = {21, 22, 23, 41, 42, 43, 47, 48, 49, 50, 61, 63, 81, 82, 84, 105};
    for (uint16_t i = 0; i < g_pageTemplate.count; i++) {
        const PageDescriptor &p = g_pageTemplate.pages[i];
        if ((p.flags & 0xFF00) || p.pageId == 4006)
            continue;
        for (uint16_t c = 0; c < p.controlCount; c++)
            if (kSetOrPressed.count(p.controls[c].controlType)) {
                EXPECT_NE(p.controls[c].helpId, 0) << p.pageId << "/" << p.controls[c].controlId;
            }
    }
    EXPECT_EQ(tips, 48);
    EXPECT_EQ(explanations, 12);
    EXPECT_EQ(builtIns, (std::map<int, int>{{1, 20}, {100, 12}, {104, 18}, {205, 2}, {250, 3}, {300, 1},
                                            {301, 1}, {302, 1}}));
    // Kind 0 here: the check lists' plain lists of row items (the service switches of both words).
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 2}, {1, 1}, {3, 14}, {4, 8}, {5, 2}, {8, 6}}));
    EXPECT_EQ(pageHelp.size(), 33u);
    std::map<uint16_t, uint32_t> sheetPages = {
        {1001, 20101}, {1002, 22001}, {1003, 22301}, {1004, 22701}, {1042, 24001}, {1005, 22801},
        {1006, 21401}, {1010, 20301}, {4023, 25101}, {1011, 21001}, {1015, 20801}, {1008, 23301},
        {4019, 26101}, {1021, 21601}, {1038, 23601}, {1029, 21801}};
    for (const auto &p : sheetPages)
        EXPECT_EQ(pageHelp[p.first], p.second) << p.first;
    // Where the framework and the modules look for them.
    struct { uint16_t page, control; int16_t builtIn; } named[] = {
        {1002, 2017, 1}, {1044, 2792, 300}, {1044, 2802, 301}, {1044, 2803, 302}, {1038, 2267, 100},
        {1021, 2385, 104}, {1038, 2386, 105}, {4010, 2387, 106}, {1021, 2382, 108}, {1038, 2383, 109},
    };
    for (auto &n : named) {
        const PageDescriptor *page = TemplatePage(n.page);
        for (uint16_t c = 0; page && c < page->controlCount; c++)
            if (page->controls[c].controlId == n.control) {
                EXPECT_EQ(page->controls[c].builtInFunc, n.builtIn) << n.page << "/" << n.control;
            }
    }
}

// Every help ID of the table has its topic in the language DLLs (the help-string DLL of a help
// file named after the language DLL): a title line and a text. Every tooltip and explanation has
// its text in each of the three DLLs, in that language.
TEST_F(SheetTest, HelpTooltipAndExplanationTextsAreInTheLanguageDlls)
{
    const wchar_t *dlls[] = {L"NQ48UIUS.dll", L"NQ48UIGM.dll", L"NQ48UIFR.dll"};
    HMODULE res[3];
    for (int d = 0; d < 3; d++) {
        res[d] = LoadLibraryExW((NovxDriverDir() + L"\\3\\" + dlls[d]).c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(res[d], nullptr) << "language DLL not installed with the driver";
    }
    auto text = [](HMODULE m, UINT id) {
        wchar_t buffer[1025] = {};
        LoadStringW(m, id, buffer, 1025);
        return std::wstring(buffer);
    };
    std::set<UINT> topics, strings;
    for (uint16_t i = 0; i < g_pageTemplate.count; i++) {
        const PageDescriptor &p = g_pageTemplate.pages[i];
        if (p.helpId)
            topics.insert(p.helpId);
        for (uint16_t c = 0; c < p.controlCount; c++) {
            const ControlDescriptor &ctl = p.controls[c];
            if (ctl.helpId)
                topics.insert(ctl.helpId);
            if (ctl.tooltipId)
                strings.insert(ctl.tooltipId);
            if (ctl.explanationId)
                strings.insert(ctl.explanationId);
        }
    }
    for (UINT id : topics)
        for (int d = 0; d < 3; d++) {
            std::wstring topic = text(res[d], id);
            size_t line = topic.find(L'\n');
            EXPECT_TRUE(line != std::wstring::npos && line > 0 && topic.size() > line + 16)
                << "topic " << id << " of " << std::string(dlls[d], dlls[d] + 12);
        }
    for (UINT id : strings) {
        std::wstring english = text(res[0], id);
        EXPECT_GT(english.size(), 10u) << id;
        for (int d = 1; d < 3; d++) {
            std::wstring translated = text(res[d], id);
            EXPECT_FALSE(translated.empty()) << id;
            EXPECT_NE(translated, english) << id << " is English in " << std::string(dlls[d], dlls[d] + 12);
        }
    }
    for (HMODULE m : res)
        FreeLibrary(m);
}

// Every page's template exists in the language DLL and holds a dialog item for every row.
TEST_F(SheetTest, EveryTemplateHoldsItsPageControls)
{
    std::wstring dll = NovxDriverDir() + L"\\3\\NQ48UIUS.dll";
    HMODULE res = LoadLibraryExW(dll.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(res, nullptr) << "language DLL not installed with the driver";
    for (uint16_t i = 0; i < g_pageTemplate.count; i++) {
        const PageDescriptor &p = g_pageTemplate.pages[i];
        ASSERT_NE(FindResourceW(res, MAKEINTRESOURCEW(p.pageId), (LPCWSTR)RT_DIALOG), nullptr) << p.pageId;
    }
    FreeLibrary(res);
    // Dialogs made from the templates: every control ID of the table is an item of its page.
    HMODULE live = LoadLibraryW(dll.c_str());
    ASSERT_NE(live, nullptr);
    // The sheet pages are child templates: they need a parent window.
    HWND parent = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 600, 500, NULL, NULL, NULL, NULL);
    ASSERT_NE(parent, nullptr);
    for (uint16_t i = 0; i < g_pageTemplate.count; i++) {
        const PageDescriptor &p = g_pageTemplate.pages[i];
        HWND page = CreateDialogParamW(live, MAKEINTRESOURCEW(p.pageId), parent,
                                       [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
        ASSERT_NE(page, nullptr) << p.pageId;
        for (uint16_t c = 0; c < p.controlCount; c++)
            EXPECT_NE(GetDlgItem(page, p.controls[c].controlId), nullptr) << p.pageId << "/" << p.controls[c].controlId;
        DestroyWindow(page);
    }
    DestroyWindow(parent);
    FreeLibrary(live);
}

// The persistence messages name the settings file they are about: each text of the language DLL
// holds exactly one %s, which the message builder fills with the path.
TEST_F(SheetTest, PersistenceMessagesHaveTheirTexts)
{
    std::wstring dll = NovxDriverDir() + L"\\3\\NQ48UIUS.dll";
    HMODULE res = LoadLibraryExW(dll.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(res, nullptr);
    struct Case { UINT id; int pathArgs; } cases[] = {{7004, 0}, {10017, 0}, {10023, 1}, {12041, 1}};
    for (const Case &c : cases) {
        wchar_t text[1025] = {};
        ASSERT_GT(LoadStringW(res, c.id, text, 1025), 20) << c.id;
        int args = 0;
        for (const wchar_t *p = text; (p = wcschr(p, L'%')) != nullptr; p++)
            args += p[1] == L's' ? 1 : 100;
        EXPECT_EQ(args, c.pathArgs) << c.id;
    }
    FreeLibrary(res);
}

// The interface build's module table: ten records in dispatch order, every handler slot filled
// (a dispatch walks them all), private data only for the colour-matching module's entry being
// edited and the chapters module's snapshot pointer.
TEST(ModuleTable, TenRecordsWithTheirHandlers)
{
    uint32_t count = 0;
    const UcfModuleRecord *t = UcfGetModuleTable(&count);
    ASSERT_EQ(count, 10u);
    for (uint32_t m = 0; m < count; m++) {
        EXPECT_NE(t[m].builtIn, nullptr) << m;
        EXPECT_NE(t[m].controlMessage, nullptr) << m;
        EXPECT_NE(t[m].event, nullptr) << m;
        EXPECT_EQ(t[m].privateData, nullptr) << m;
        EXPECT_EQ(t[m].privateSize, m == 4 ? 8 : m == UCF_CMM_MODULE ? UCF_CMM_PRIVATE_SIZE : 0) << m;
        EXPECT_EQ(t[m].builtIn(nullptr, 9999, nullptr), 0) << m;
        EXPECT_EQ(t[m].controlMessage(nullptr, nullptr, nullptr, WM_COMMAND, 0, 0, nullptr), 0) << m;
    }
}

// ---- the sheets through the spooler ------------------------------------------------------------

TEST_F(SheetTest, PrintingPreferencesShowsTheDocumentPagesAndOkReturnsTheDeviceMode)
{
    NovxPrinter printer;
    NovxSheetRun run;
    ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr) << "no sheet appeared";
    const wchar_t *tabs[] = {L"Presets", L"Basic", L"Layout", L"Finishing", L"Covers", L"Job",
                             L"Print Quality", L"Initial Settings", L"Utility"};
    EXPECT_EQ(NovxSheetTabCount(sheet), 9);
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(NovxSheetTabText(sheet, i), tabs[i]) << i;
    // The Basic page: its paper-size and tray combos and the preview.
    HWND basic = NovxSelectSheetPage(sheet, 1);
    ASSERT_NE(basic, nullptr);
    for (int id : {2017, 2007, 2039, 2036})
        EXPECT_NE(GetDlgItem(basic, id), nullptr) << id;
    // A click on a check box of another page goes through the page procedure.
    HWND finish = NovxSelectSheetPage(sheet, 3);
    ASSERT_NE(finish, nullptr);
    PostMessageW(GetDlgItem(finish, 2090), BM_CLICK, 0, 0);
    Sleep(200);
    NovxPressSheetButton(sheet, IDOK);
    ASSERT_TRUE(NovxFinishSheet(&run));
    EXPECT_EQ(run.answer, IDOK);
    ASSERT_NE(run.out, nullptr);
    EXPECT_EQ(run.out->dmSize, DM_PUBLIC_SIZE);
    EXPECT_EQ(run.out->dmDriverExtra, DM_PRIVATE_SIZE);
    EXPECT_TRUE(DmIsHeaderCurrent(run.out)) << "private part of the device mode";
    free(run.out);
}

// Cancel writes nothing into the output device mode. Wine's DocumentPropertiesW answers IDOK
// for any sheet that ran; the driver's own DrvDocumentProperties answers IDCANCEL, and IDOK
// with the device mode after OK.
TEST_F(SheetTest, PrintingPreferencesCancelLeavesTheOutputUntouched)
{
    for (bool direct : {false, true}) {
        NovxPrinter printer;
        NovxSheetRun run;
        ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle, 0, direct));
        HWND sheet = NovxWaitForSheet();
        ASSERT_NE(sheet, nullptr) << direct;
        NovxPressSheetButton(sheet, IDCANCEL);
        ASSERT_TRUE(NovxFinishSheet(&run));
        EXPECT_EQ(run.out->dmSize, 0) << "a cancelled sheet wrote the output device mode";
        if (direct) {
            EXPECT_EQ(run.answer, IDCANCEL);
        }
        free(run.out);
    }
}

TEST_F(SheetTest, DriverDocumentPropertiesPromptsAndOkFillsTheOutput)
{
    NovxPrinter printer;
    NovxSheetRun run;
    ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle, 0, true));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(NovxSheetTabCount(sheet), 9);
    NovxPressSheetButton(sheet, IDOK);
    ASSERT_TRUE(NovxFinishSheet(&run));
    EXPECT_EQ(run.answer, IDOK);
    EXPECT_EQ(run.out->dmSize, DM_PUBLIC_SIZE);
    EXPECT_TRUE(DmIsHeaderCurrent(run.out));
    free(run.out);
}

TEST_F(SheetTest, PrinterPropertiesShowsTheDevicePages)
{
    NovxPrinter printer;
    NovxSheetRun run;
    ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr) << "no sheet appeared, answer " << run.answer;
    int count = NovxSheetTabCount(sheet);
    // compstui may add pages of its own after the driver's; ours come first, in table order.
    ASSERT_GE(count, 4);
    const wchar_t *tabs[] = {L"Options", L"User Code", L"After Printing", L"Advanced"};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(NovxSheetTabText(sheet, i), tabs[i]) << i;
    HWND advanced = NovxSelectSheetPage(sheet, 3);
    ASSERT_NE(advanced, nullptr);
    EXPECT_NE(GetDlgItem(advanced, 2988), nullptr);
    NovxPressSheetButton(sheet, IDOK);
    ASSERT_TRUE(NovxFinishSheet(&run));
    EXPECT_GT(run.answer, 0);
    EXPECT_EQ(run.result, 1u) << "OK of the device sheet reports result 1";
}

TEST_F(SheetTest, PrinterPropertiesCancelReportsNoResult)
{
    NovxPrinter printer;
    NovxSheetRun run;
    ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr);
    NovxPressSheetButton(sheet, IDCANCEL);
    ASSERT_TRUE(NovxFinishSheet(&run));
    EXPECT_EQ(run.result, 0u);
}

} // namespace

// ---- a save the printer refuses -------------------------------------------------------------------

#include "ctx.h"
#include "path.h"
#include "sys.h"
#include <compstui.h>
#include <sddl.h>
#include <string>
#include <vector>

namespace {

// The queue's printer-data key read-only for everyone while this stands, as a user without the
// right to change the printer meets it: the spooler then refuses every write of printer data.
struct ReadOnlyPrinterData {
    std::vector<BYTE> kept;
    bool ok = false;
    static HKEY Open()
    {
        std::wstring path = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") +
                            kNovxTestPrinter + L"\\PrinterDriverData";
        HKEY key = nullptr;
        return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, READ_CONTROL | WRITE_DAC, &key) ? nullptr : key;
    }
    ReadOnlyPrinterData()
    {
        HKEY key = Open();
        DWORD size = 0;
        if (!key || RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size) != ERROR_INSUFFICIENT_BUFFER)
            return;
        kept.resize(size);
        PSECURITY_DESCRIPTOR readOnly = nullptr;
        ok = RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, kept.data(), &size) == ERROR_SUCCESS &&
             ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly,
                                                                  nullptr) &&
             RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, readOnly) == ERROR_SUCCESS;
        LocalFree(readOnly);
        RegCloseKey(key);
    }
    ~ReadOnlyPrinterData()
    {
        if (HKEY key = ok ? Open() : nullptr) {
            RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, kept.data());
            RegCloseKey(key);
        }
    }
};

const wchar_t kNotSaved[] = L"The settings could not be saved for this printer, so your changes were not kept. "
                            L"Check that you may change this printer's settings, then try again.";

struct RefusedSave : SheetTest {
    NovxPrinter printer;
    NovxSheetRun run;
    HWND sheet = nullptr;
    void TearDown() override
    {
        if (run.thread && sheet) {
            NovxPressSheetButton(sheet, IDCANCEL);
            NovxFinishSheet(&run);
        }
        free(run.out);
    }
    // OK, with the message boxes that come before the sheet closes answered as a user does;
    // their texts.
    std::vector<std::wstring> Ok()
    {
        NovxTakeAnsweredBoxes();
        NovxPressSheetButton(sheet, IDOK);
        for (int waited = 0; waited < 20000 && WaitForSingleObject(run.thread, 0) == WAIT_TIMEOUT; waited += 100)
            NovxWaitForSheet(100);
        EXPECT_TRUE(NovxFinishSheet(&run)) << "the sheet did not close";
        sheet = nullptr;
        return NovxTakeAnsweredBoxes();
    }
    std::string Stored(const wchar_t *key)
    {
        char data[64] = {};
        DWORD type = 0, needed = 0;
        if (GetPrinterDataW(printer.handle, (LPWSTR)key, &type, (BYTE *)data, sizeof data - 1, &needed))
            return "(none)";
        return data;
    }
};

// Printer properties: a tray name typed on the after-printing page cannot reach the printer
// data. OK tells the user once and the sheet reports the failure, not OK.
TEST_F(RefusedSave, PrinterPropertiesTellTheUserAndReportTheFailure)
{
    enum { PRINT_POST_PAGE = 2, ID_TRAY1 = 2193, ID_TRAY2 = 2195 };
    ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
    sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = NovxSelectSheetPage(sheet, PRINT_POST_PAGE);
    ASSERT_NE(GetDlgItem(page, ID_TRAY1), nullptr);
    SendMessageW(page, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(page, ID_TRAY1), TRUE);
    SetDlgItemTextW(page, ID_TRAY1, L"Refused bin");
    SendMessageW(page, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(page, ID_TRAY2), TRUE);
    std::vector<std::wstring> boxes;
    {
        ReadOnlyPrinterData readOnly;
        ASSERT_TRUE(readOnly.ok);
        boxes = Ok();
    }
    EXPECT_EQ(boxes, std::vector<std::wstring>{kNotSaved});
    EXPECT_EQ((LONG)run.result, ERR_CPSUI_GETLASTERROR) << "the sheet's result";
    EXPECT_NE(Stored(L"Tray1"), "Refused bin");
}

// Printer properties as the spooler's PrinterProperties opens them for a user whose writes the
// printer refuses: the sheet opens without the right to change anything, and its OK tells
// nothing and is still OK (nothing the user could change was lost).
TEST_F(RefusedSave, WithoutTheRightToChangeThePrinterOkStaysOk)
{
    ReadOnlyPrinterData readOnly;
    ASSERT_TRUE(readOnly.ok);
    struct Call {
        HANDLE printer;
        BOOL answer;
    } call = {printer.handle, -1};
    run.thread = CreateThread(
        nullptr, 0,
        [](void *param) -> DWORD {
            Call *c = (Call *)param;
            HMODULE ui = LoadLibraryW((NovxDriverDir() + L"\\3\\novxui.dll").c_str());
            typedef BOOL(WINAPI * PropertiesFn)(HWND, HANDLE);
            PropertiesFn properties = ui ? (PropertiesFn)(void *)GetProcAddress(ui, "PrinterProperties") : nullptr;
            if (properties)
                c->answer = properties(nullptr, c->printer);
            if (ui)
                FreeLibrary(ui);
            return 0;
        },
        &call, 0, nullptr);
    sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Ok(), std::vector<std::wstring>{});
    EXPECT_EQ(call.answer, TRUE);
}

// Printing preferences through the driver's own DrvDocumentProperties: the per-printer INI held
// open by another program refuses the settings kept there. OK tells the user once and the call
// answers the failure (negative), not IDOK.
TEST_F(RefusedSave, PrintingPreferencesTellTheUserAndAnswerTheFailure)
{
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, 4, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    std::wstring ini = PathGetPrinterIni(ctx);
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
    ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle, 0, true));
    sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HANDLE held = CreateFileW(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << "the per-printer INI";
    std::vector<std::wstring> boxes = Ok();
    CloseHandle(held);
    EXPECT_EQ(boxes, std::vector<std::wstring>{kNotSaved});
    EXPECT_LT(run.answer, 0);
}

} // namespace
