// The sheet walker on an English, a German and a French queue: both sheets, every tab, every
// window a "..." button opens, each checked as a user would look at it and pictured into
// build/pictures/. A finding fails the test unless the table of known defects below lists it;
// an entry of that table that is no longer found fails too, so the table only ever shrinks.
#include "walker.h"
#include "novx_test.h"
#include "dm.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <sstream>

namespace {

struct Language {
    const wchar_t *code;     // picture names
    const wchar_t *queue;
    const wchar_t *driver;   // null: the test queue on the test driver
    const wchar_t *helpFile; // names the driver's language
    char letter;             // its letter in the table of known defects
};

const Language kLanguages[] = {
    {L"en", kNovxTestPrinter, nullptr, nullptr, 'e'},
    {L"gm", L"NOVX Walker Deutsch", L"NOVX MF4520 NX (Deutsch)", L"NQ48UIGM.hlp", 'g'},
    {L"fr", L"NOVX Walker Fran\u00e7ais", L"NOVX MF4520 NX (Fran\u00e7ais)", L"NQ48UIFR.hlp", 'f'},
};

// Defects the walker finds that are still to be mended: check, page ID, control ID (0 for any
// control of the page), the languages ("egf") and sheets ("d" preferences, "p" properties) it is
// found in. Every entry must go once its defect is mended.
struct KnownDefect {
    WalkCheck check;
    int page;
    int control;
    const char *langs;
    const char *sheets;
};

const std::vector<KnownDefect> kKnownDefects = {
    // Buttons that rightly change nothing on a fresh queue, where the walker presses them: the
    // default buttons of pages already at their defaults,
    {WALK_DOES_NOTHING, 1024, 2357, "e", "d"}, // binding margin
    {WALK_DOES_NOTHING, 1022, 2330, "e", "d"}, // text watermark
    {WALK_DOES_NOTHING, 1023, 2347, "e", "d"}, // image watermark
    {WALK_DOES_NOTHING, 1037, 2581, "e", "d"}, // overlay
    {WALK_DOES_NOTHING, 4017, 2973, "e", "d"}, // copy protection
    {WALK_DOES_NOTHING, 1009, 2386, "e", "d"}, // font substitution: the default table is shown
    {WALK_DOES_NOTHING, 1011, 2176, "e", "p"}, // installable options
    // the custom size's save into the chosen slot, which already holds that size,
    {WALK_DOES_NOTHING, 1017, 2437, "e", "d"},
    // the chapters' add with an empty page list, the colour profiles' delete with no profile of
    // the user's, the locks' refresh of the pages-per-sheet text that has not changed,
    {WALK_DOES_NOTHING, 1044, 2792, "e", "d"},
    {WALK_DOES_NOTHING, 1036, 2754, "e", "d"},
    {WALK_DOES_NOTHING, 4031, 3158, "e", "d"},
    // the settings-file buttons while the name is the "*.nst" pattern (they list the folder's
    // files again, and it holds none),
    {WALK_DOES_NOTHING, 4002, 5001, "e", "d"},
    {WALK_DOES_NOTHING, 4002, 5002, "e", "d"},
    {WALK_DOES_NOTHING, 4002, 5003, "e", "d"},
    // and the status dialog's update, which asks a printer that a queue on FILE: does not have.
    {WALK_DOES_NOTHING, 1020, 2477, "e", "d"},
};

bool Listed(const KnownDefect &k, const WalkFinding &f, char lang, char sheet)
{
    return k.check == f.check && k.page == f.page && (k.control == 0 || k.control == f.control) &&
           strchr(k.langs, lang) && strchr(k.sheets, sheet);
}

BOOL CALLBACK DescribeTop(HWND w, LPARAM p)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w)) {
        wchar_t text[256] = {}, cls[64] = {};
        GetWindowTextW(w, text, 256);
        GetClassNameW(w, cls, 64);
        *(std::string *)p += " [" + WalkNarrow(cls) + " \"" + WalkNarrow(text) + "\" page " +
                             std::to_string(WalkIdentifyPage(w)) + "]";
    }
    return TRUE;
}

// The windows still open, for a message.
std::string OpenWindows()
{
    std::string out;
    EnumWindows(DescribeTop, (LPARAM)&out);
    return out;
}

// Presses the sheet's button and waits for its thread; a window other than a message box that
// shows on the way is a finding (the sheet's OK or Cancel opens nothing) and is cancelled.
bool CloseSheet(WalkRun *run, NovxSheetRun *sheetRun, HWND sheet, int button, int page)
{
    bool told = false;
    // The button, again as a user presses it again after a window came between, then Cancel.
    for (int attempt = 0; attempt < 3; attempt++) {
        NovxPressSheetButton(sheet, attempt < 2 ? button : IDCANCEL);
        for (int i = 0; i < 50 && WaitForSingleObject(sheetRun->thread, 100) == WAIT_TIMEOUT; i++) {
            WalkAnswerBoxes(run);
            struct Other {
                HWND sheet, found;
            } other = {sheet, nullptr};
            EnumWindows([](HWND w, LPARAM p) -> BOOL {
                Other *o = (Other *)p;
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == GetCurrentProcessId() && IsWindowVisible(w) && w != o->sheet) {
                    o->found = w;
                    return FALSE;
                }
                return TRUE;
            }, (LPARAM)&other);
            if (!other.found || i < 3)
                continue;
            wchar_t text[256] = {};
            GetWindowTextW(other.found, text, 256);
            if (!told)
                run->findings.push_back({WALK_OK_AFTER_CANCEL, page, WalkIdentifyPage(other.found),
                                         "the sheet's button opened \"" + WalkNarrow(text) + "\""});
            told = true;
            WalkCancel(run, other.found);
            Sleep(300);
            break;
        }
        if (WaitForSingleObject(sheetRun->thread, 0) == WAIT_OBJECT_0)
            break;
    }
    std::string open = OpenWindows();
    bool closed = NovxFinishSheet(sheetRun, 100);
    EXPECT_TRUE(closed) << "the sheet did not close; open:" << open;
    return closed;
}

// Compares what one walk found with the table: unlisted findings and listed defects no longer
// found fail.
void Judge(const WalkRun &run, char lang, char sheet)
{
    std::vector<bool> seen(kKnownDefects.size());
    std::ostringstream unlisted;
    int fresh = 0;
    for (const WalkFinding &f : run.findings) {
        bool listed = false;
        for (size_t k = 0; k < seen.size(); k++)
            if (Listed(kKnownDefects[k], f, lang, sheet))
                listed = seen[k] = true;
        if (listed)
            continue;
        fresh++;
        unlisted << "    {WALK_" << WalkCheckName(f.check) << ", " << f.page << ", " << f.control << ", \"" << lang
                 << "\", \"" << sheet << "\"}, // " << WalkPageName(f.page, nullptr) << ": " << f.text << "\n";
    }
    EXPECT_EQ(fresh, 0) << "defects found (page, control, what was seen):\n" << unlisted.str();
    std::ostringstream gone;
    int mended = 0;
    for (size_t k = 0; k < seen.size(); k++) {
        const KnownDefect &d = kKnownDefects[k];
        if (seen[k] || !strchr(d.langs, lang) || !strchr(d.sheets, sheet))
            continue;
        mended++;
        gone << "    {WALK_" << WalkCheckName(d.check) << ", " << d.page << ", " << d.control << ", \"" << d.langs
             << "\", \"" << d.sheets << "\"}\n";
    }
    EXPECT_EQ(mended, 0) << "known defects no longer found in '" << lang << "' '" << sheet
                         << "': take them out of the table:\n" << gone.str();
    for (const std::wstring &box : run.boxes)
        printf("  [%c%c] message box on the way: %s\n", lang, sheet, WalkNarrow(box).c_str());
    printf("  [%c%c] %zu findings, %d pictures\n", lang, sheet, run.findings.size(), run.pictures);
}

// A sheet started on its thread and shown, or null.
HWND StartSheet(NovxSheetRun *sheetRun, const Language &lang, HANDLE printer, bool device, bool direct = false)
{
    sheetRun->name = lang.queue;
    bool started = device ? NovxStartDeviceSheet(sheetRun, printer)
                          : NovxStartDocumentSheet(sheetRun, printer, 0, direct);
    return started ? NovxWaitForSheet() : nullptr;
}

// The sheet's title names the printer.
void CheckTitle(WalkRun *run, HWND sheet, const Language &lang)
{
    wchar_t title[256] = {};
    GetWindowTextW(sheet, title, 256);
    if (!wcsstr(title, lang.queue))
        run->findings.push_back({WALK_TITLE, 0, 0, WalkNarrow(title)});
}

struct Walker : testing::TestWithParam<Language> {
    static void SetUpTestSuite()
    {
        // The interface DLL stays loaded between the sheets, as the spooler keeps it: the sheet of
        // DrvDocumentProperties loads and frees it itself.
        LoadLibraryW((NovxDriverDir() + L"\\3\\novxui.dll").c_str());
        for (const Language &lang : kLanguages) {
            HANDLE existing = nullptr;
            bool fresh = !OpenPrinterW((LPWSTR)lang.queue, &existing, nullptr);
            if (existing)
                ClosePrinter(existing);
            ASSERT_TRUE(lang.driver ? NovxInstallPrinterOn(lang.queue, lang.driver, lang.helpFile)
                                    : NovxInstallTestPrinter());
            if (fresh) {
                ASSERT_TRUE(NovxInitialisePrinter(lang.queue));
            }
        }
    }
};

// The printing-preferences sheet: for each tab a sheet of its own, the tab and every window its
// buttons open walked and cancelled, then OK, which must still give the full device mode.
TEST_P(Walker, PrintingPreferences)
{
    const Language &lang = GetParam();
    NovxPrinter printer(lang.queue);
    ASSERT_NE(printer.handle, nullptr);
    WalkRun run(lang.code, lang.queue);
    // OK after each tab's windows on the English queue; the other languages walk all tabs on one
    // sheet (what they add is their texts), then OK.
    bool perTab = lang.letter == 'e';
    int tabs = 1;
    const char *only = getenv("NOVX_WALK_TAB"); // one tab only, when following a walk by hand
    NovxSheetRun sheetRun;
    HWND sheet = nullptr;
    for (int t = only ? atoi(only) : 0; t < tabs; t++) {
        if (!sheet) {
            sheetRun = NovxSheetRun();
            sheet = StartSheet(&sheetRun, lang, printer.handle, false);
            ASSERT_NE(sheet, nullptr) << "no sheet appeared";
        }
        tabs = only ? t + 1 : WalkTabCount(sheet);
        if (t == 0)
            WalkCheckWindow(&run, sheet, 0);
        HWND page = WalkSelectTab(sheet, t);
        int pageId = page ? WalkIdentifyPage(page) : 0;
        if (page)
            WalkPage(&run, sheet, page, pageId, "preferences-" + std::to_string(t) + "-", 0);
        WalkAnswerBoxes(&run);
        if (!perTab && t + 1 < tabs)
            continue;
        bool closed = CloseSheet(&run, &sheetRun, sheet, IDOK, perTab ? pageId : 0);
        sheet = nullptr;
        if (!closed)
            break;
        DEVMODEW *out = sheetRun.out;
        bool full = sheetRun.answer == IDOK && out && out->dmSize == DM_PUBLIC_SIZE && out->dmDriverExtra > 0 &&
                    DmIsHeaderCurrent(out) && out->dmFields != 0;
        if (!full)
            run.findings.push_back({WALK_OK_AFTER_CANCEL, perTab ? pageId : 0, 0,
                                    "answer " + std::to_string(sheetRun.answer) + " after the windows of the tab"});
        free(sheetRun.out);
    }
    // The title, on the sheet of the driver's own DrvDocumentProperties, which asks the driver
    // for it. Through DocumentPropertiesW, Wine's winspool runs compstui with a top callback of
    // its own that gives no title, and compstui shows its default caption ("Options"), which no
    // driver can change.
    NovxSheetRun direct;
    HWND own = StartSheet(&direct, lang, printer.handle, false, true);
    ASSERT_NE(own, nullptr);
    CheckTitle(&run, own, lang);
    CloseSheet(&run, &direct, own, IDCANCEL, 0);
    free(direct.out);
    Judge(run, lang.letter, 'd');
}

// The printer-properties sheet: every tab and every window its buttons open, then Cancel.
TEST_P(Walker, PrinterProperties)
{
    const Language &lang = GetParam();
    NovxPrinter printer(lang.queue);
    ASSERT_NE(printer.handle, nullptr);
    WalkRun run(lang.code, lang.queue);
    NovxSheetRun sheetRun;
    HWND sheet = StartSheet(&sheetRun, lang, printer.handle, true);
    ASSERT_NE(sheet, nullptr) << "no sheet appeared";
    CheckTitle(&run, sheet, lang);
    WalkCheckWindow(&run, sheet, 0);
    int tabs = WalkTabCount(sheet);
    for (int t = 0; t < tabs; t++) {
        HWND page = WalkSelectTab(sheet, t);
        int pageId = page ? WalkIdentifyPage(page) : 0;
        if (!page || run.walked.count(pageId))
            continue;
        WalkPage(&run, sheet, page, pageId, "properties-" + std::to_string(t) + "-", 0);
        WalkAnswerBoxes(&run);
    }
    CloseSheet(&run, &sheetRun, sheet, IDCANCEL, 0);
    Judge(run, lang.letter, 'p');
}

INSTANTIATE_TEST_SUITE_P(Languages, Walker, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language> &info) {
                             return std::string(WalkNarrow(info.param.code));
                         });

} // namespace
