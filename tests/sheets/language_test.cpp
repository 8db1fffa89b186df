// The display language: a queue on a German or French driver (the driver's help file names the
// language, and the set-up keeps that name in the queue's data) shows both sheets, the option
// texts and the messages from that language's resource DLL.
#include "novx_test.h"
#include "novx_box_answer.h"
#include "ctx.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "pst.h"
#include "res.h"
#include "sys.h"
#include "ucf_summary.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <string>
#include <vector>

namespace {

struct LanguageCase {
    const wchar_t *queue;
    const wchar_t *driver;
    const wchar_t *helpFile;       // the driver's help file, which names its language
    const wchar_t *dll;            // the language DLL it must load
    const wchar_t *documentTabs[9];
    const wchar_t *deviceTabs[4];
    const wchar_t *autoSelect;     // the paper source list's first option
    const wchar_t *rotate;         // the Basic page's check box 2024
    const wchar_t *refreshNotice;  // part of the preset refresh's message (7004)
    const wchar_t *paperSource;    // the settings summary's caption of the paper source (1001)
};

const LanguageCase kLanguages[] = {
    {L"NOVX Sprache", L"NOVX MF4520 NX (Deutsch)", L"NQ48UIGM.hlp", L"NQ48UIGM.dll",
     {L"Voreinstellungen", L"Allgemein", L"Layout", L"Endverarbeitung", L"Deckbl\u00e4tter", L"Auftrag",
      L"Druckqualit\u00e4t", L"Grundeinstellungen", L"Dienstprogramme"},
     {L"Optionen", L"Benutzercode", L"Nach dem Drucken", L"Erweitert"},
     L"Automatische Auswahl", L"Um 180 Grad drehen", L"Standard-Voreinstellungen dieser Installation",
     L"Papierzufuhr: "},
    {L"NOVX Langue", L"NOVX MF4520 NX (Fran\u00e7ais)", L"NQ48UIFR.hlp", L"NQ48UIFR.dll",
     {L"Pr\u00e9r\u00e9glages", L"G\u00e9n\u00e9ral", L"Mise en page", L"Finition", L"Couvertures", L"Travail",
      L"Qualit\u00e9 d'impression", L"Param\u00e8tres initiaux", L"Utilitaires"},
     {L"Options", L"Code utilisateur", L"Apr\u00e8s l'impression", L"Avanc\u00e9"},
     L"S\u00e9lection automatique", L"Faire pivoter de 180 degr\u00e9s",
     L"pr\u00e9r\u00e9glages par d\u00e9faut de cette installation", L"Source du papier : "},
};

std::wstring ComboText(HWND combo, int index)
{
    LRESULT n = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (n == CB_ERR || n > 1000)
        return std::wstring();
    std::wstring text(n + 1, 0);
    SendMessageW(combo, CB_GETLBTEXT, index, (LPARAM)&text[0]);
    text.resize(n);
    return text;
}

// Closes the sheet with the button and answers what it asks on the way (OK); the texts asked.
std::vector<std::wstring> CloseSheet(HWND sheet, NovxSheetRun *run, int button)
{
    struct Seen {
        std::vector<std::wstring> texts;
    } seen;
    NovxPressSheetButton(sheet, button);
    for (int i = 0; i < 100 && WaitForSingleObject(run->thread, 100) == WAIT_TIMEOUT; i++)
        EnumWindows([](HWND w, LPARAM p) -> BOOL {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(w) && NovxIsMessageBox(w)) {
                ((Seen *)p)->texts.push_back(NovxMessageBoxText(w));
                PostMessageW(w, WM_COMMAND, IDOK, 0);
            }
            return TRUE;
        }, (LPARAM)&seen);
    return seen.texts;
}

// A queue of its own per language on that language's driver, set up as Windows does, with the
// preset refresh of its first device sheet still to come or done.
bool PrepareQueue(const LanguageCase &lang, bool refreshPending)
{
    HANDLE existing = nullptr;
    bool fresh = !OpenPrinterW((LPWSTR)lang.queue, &existing, nullptr);
    if (existing)
        ClosePrinter(existing);
    if (!NovxInstallPrinterOn(lang.queue, lang.driver, lang.helpFile))
        return false;
    if (fresh && !NovxInitialisePrinter(lang.queue))
        return false;
    NovxPrinter printer(lang.queue);
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    if (ctx) {
        std::wstring ini = PathGetPrinterIni(ctx), section = IniGetPrinterSection(ctx);
        WritePrivateProfileStringW(section.c_str(), L"PackInstallDone", refreshPending ? NULL : L"1", ini.c_str());
        WritePrivateProfileStringW(section.c_str(), L"PresetRefresh", refreshPending ? L"0" : L"1", ini.c_str());
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    }
    SysLibraryDetach();
    DWORD flag = refreshPending ? 0 : 1;
    SetPrinterDataW(printer.handle, (LPWSTR)L"PresetRefresh", REG_BINARY, (BYTE *)&flag, sizeof flag);
    // Contexts of the queue that the driver still caches expire first (500 ms).
    Sleep(700);
    return ctx != nullptr;
}

// Loads the list entry of the key (a preset unless another loader is given) on the test's
// thread; every box the load shows is answered (OK) from a thread of its own. The texts of the
// boxes, one a line.
std::wstring LoadPresetAnswering(DriverContext *ctx, const wchar_t *key,
                                 int (*load)(DriverContext *, const wchar_t *) = PstLoadPreset)
{
    struct Answerer {
        DWORD owner = GetCurrentThreadId();
        volatile LONG done = 0;
        std::wstring texts;
        static DWORD WINAPI Run(void *arg)
        {
            Answerer *self = (Answerer *)arg;
            while (!self->done) {
                EnumThreadWindows(self->owner, [](HWND w, LPARAM p) -> BOOL {
                    Answerer *a = (Answerer *)p;
                    if (IsWindowVisible(w) && NovxIsMessageBox(w)) {
                        a->texts += NovxMessageBoxText(w) + L"\n";
                        PostMessageW(w, WM_COMMAND, IDOK, 0);
                    }
                    return TRUE;
                }, (LPARAM)self);
                Sleep(100);
            }
            return 0;
        }
    } boxes;
    HANDLE answering = CreateThread(nullptr, 0, Answerer::Run, &boxes, 0, nullptr);
    load(ctx, key);
    Sleep(300);
    InterlockedExchange(&boxes.done, 1);
    WaitForSingleObject(answering, 5000);
    CloseHandle(answering);
    return boxes.texts;
}

struct LanguageSheets : testing::TestWithParam<LanguageCase> {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    static void TearDownTestSuite()
    {
        for (const LanguageCase &lang : kLanguages)
            NovxDeleteTestPrinter(lang.queue);
    }
};

// The language DLL the queue's contexts load is the language's own, and its strings are
// translated (a message with its placeholder kept).
TEST_P(LanguageSheets, TheQueueLoadsItsLanguageDll)
{
    const LanguageCase &lang = GetParam();
    ASSERT_TRUE(PrepareQueue(lang, false));
    NovxPrinter printer(lang.queue);
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(_wcsicmp(ResContextLangCode(ctx), std::wstring(lang.dll).substr(6, 2).c_str()), 0)
        << "the set-up keeps the help file's language in the queue's data";
    std::wstring path = ResGetLanguageDllPath(ctx);
    EXPECT_EQ(_wcsicmp(path.substr(path.rfind(L'\\') + 1).c_str(), lang.dll), 0) << path;
    ASSERT_NE(ResLoadLanguageDll(ctx), nullptr) << "the language DLL is not installed with the driver";
    wchar_t text[260];
    ResLoadString(ctx, 10023, text, 260, 0);
    std::wstring message = text;
    EXPECT_NE(message.find(L"%s"), std::wstring::npos) << "the file name's placeholder is kept";
    EXPECT_EQ(message.find(L"settings file"), std::wstring::npos) << "still English: " << message;
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
}

// The settings summaries of the preset maintenance and status dialogs name every value in the
// queue's language: each caption of a line that shows a value has its text, ending in the
// language's separator before the value; the setting-locks question has its text.
TEST_P(LanguageSheets, TheSummaryCaptionsAreTranslated)
{
    const LanguageCase &lang = GetParam();
    ASSERT_TRUE(PrepareQueue(lang, false));
    NovxPrinter printer(lang.queue);
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    ASSERT_NE(ResLoadLanguageDll(ctx), nullptr);
    wchar_t text[512];
    for (uint16_t box : {2148, 2248}) {
        int32_t count = 0;
        const UcfSummaryEntry *list = UcfSummaryListOf(box, &count);
        ASSERT_NE(list, nullptr);
        for (int32_t i = 0; i < count; i++) {
            if (!list[i].switchItem && !list[i].valueItem)
                continue;
            text[0] = 0;
            ResLoadString(ctx, list[i].caption, text, 512, 0);
            std::wstring caption = text;
            ASSERT_GT(caption.size(), 2u) << box << ": caption " << list[i].caption << " has no text";
            EXPECT_EQ(caption.substr(caption.size() - 2), L": ") << box << ": caption " << list[i].caption;
        }
    }
    ResLoadString(ctx, 1001, text, 512, 0);
    EXPECT_STREQ(text, lang.paperSource);
    text[0] = 0;
    ResLoadString(ctx, 12034, text, 512, 0);
    EXPECT_NE(wcschr(text, L'?'), nullptr) << "the setting-locks question";
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
}

// A preset whose file has no section of the queue's language is refused by a message that names
// the file, and loses its place in the list.
TEST_P(LanguageSheets, APresetOfAnotherLanguageIsRefusedByName)
{
    const LanguageCase &lang = GetParam();
    ASSERT_TRUE(PrepareQueue(lang, false));
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    std::wstring file = std::wstring(dir) + L"novx_english_only.nsd";
    const char body[] = "[us]\r\nsetname=English only\r\ndmDuplex=2\r\n";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, body, sizeof body - 1, &written, nullptr);
    CloseHandle(h);

    NovxPrinter printer(lang.queue);
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    std::wstring ini = PathGetPrinterIni(ctx), section = IniGetPrinterSection(ctx);
    wchar_t key[64];
    PstPresetKeyName(key, 1, 0);
    wchar_t before[520] = {};
    GetPrivateProfileStringW(section.c_str(), key, L"", before, 520, ini.c_str());
    WritePrivateProfileStringW(section.c_str(), key, file.c_str(), ini.c_str());
    std::wstring shown = LoadPresetAnswering(ctx, key);
    wchar_t after[520] = {};
    GetPrivateProfileStringW(section.c_str(), key, L"", after, 520, ini.c_str());
    WritePrivateProfileStringW(section.c_str(), key, before[0] ? before : nullptr, ini.c_str());
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
    DeleteFileW(file.c_str());
    EXPECT_NE(shown.find(L"novx_english_only.nsd"), std::wstring::npos) << shown.c_str();
    EXPECT_EQ(shown.find(L"%s"), std::wstring::npos) << shown.c_str();
    EXPECT_STREQ(after, L"") << "a file of another language keeps its place in the list";
}

// The stored copies of the default presets and quality sets live in the shared data folder,
// one section per queue. A copy whose section for this queue an English queue or an earlier
// driver wrote (in English), or that has none for it, is made anew from the shipped file in the
// queue's language when it is loaded: no message, the entry keeps its place in the list and its
// values load.
TEST_P(LanguageSheets, AStoredDefaultOfAnotherLanguageIsMadeAnew)
{
    struct StoredDefault {
        const wchar_t *listKey;   // its entry in the queue's list
        const wchar_t *copyName;  // the stored copy's file name
        int (*load)(DriverContext *, const wchar_t *);
        uint16_t item;            // an item the shipped file sets: its key, value and another value
        const wchar_t *itemKey;
        ItmRaw value, other;
        bool readonly;            // the shipped file protects the copy
    } files[] = {
        {L"PresetList0", L"NQ48P171.nsr", PstLoadPreset, ITEM_ndmFuncSelectNup, L"ndmFuncSelectNup", 1, 0, true},
        {L"QualityList0", L"NQ48Q171.nsr", PstLoadQualitySet, ITEM_ndmDstResolutionW, L"ndmDstResolutionW", 1200,
         600, false},
    };
    struct OldCopy {
        const char *what;
        bool englishSection;
    } cases[] = {{"this queue's section written in English", true}, {"no section for this queue", false}};
    const LanguageCase &lang = GetParam();
    ASSERT_TRUE(PrepareQueue(lang, false));
    NovxPrinter printer(lang.queue);
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    std::wstring ini = PathGetPrinterIni(ctx), section = IniGetPrinterSection(ctx);
    for (const StoredDefault &f : files) {
        wchar_t copy[520] = {};
        GetPrivateProfileStringW(section.c_str(), f.listKey, L"", copy, 520, ini.c_str());
        std::wstring stored = copy, name = f.copyName;
        ASSERT_GT(stored.size(), name.size());
        ASSERT_EQ(_wcsicmp(stored.substr(stored.size() - name.size()).c_str(), f.copyName), 0)
            << stored << ": the list's first entry is the stored copy of the first shipped default";
        for (const OldCopy &c : cases) {
            std::string what = std::string(c.what) + " of " + std::string(name.begin(), name.end());
            WritePrivateProfileStringW(section.c_str(), f.listKey, stored.c_str(), ini.c_str());
            if (c.englishSection) {
                WritePrivateProfileStringW(section.c_str(), L"NstLanguage", L"1", stored.c_str());
                WritePrivateProfileStringW(section.c_str(), f.itemKey, std::to_wstring(f.other).c_str(),
                                           stored.c_str());
            } else {
                WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, stored.c_str());
            }
            WritePrivateProfileStringW(nullptr, nullptr, nullptr, stored.c_str());
            PstUpdatePresetCache(ctx, nullptr, PST_CACHE_FREE);
            ItmSetRaw(ctx, f.item, f.other);
            std::wstring shown = LoadPresetAnswering(ctx, f.listKey, f.load);
            EXPECT_EQ(shown, L"") << what;
            wchar_t after[520] = {};
            GetPrivateProfileStringW(section.c_str(), f.listKey, L"", after, 520, ini.c_str());
            EXPECT_EQ(std::wstring(after), stored) << what << ": the entry keeps its place";
            EXPECT_EQ(ItmGetRaw(ctx, f.item), f.value) << what << ": the shipped values load";
            EXPECT_EQ((ItmRaw)GetPrivateProfileIntW(section.c_str(), L"NstLanguage", -1, stored.c_str()),
                      ItmGetRaw(ctx, ITEM_ndmLanguageID)) << what << ": the copy is in the queue's language";
            if (f.readonly) {
                EXPECT_EQ(GetPrivateProfileIntW(section.c_str(), L"Readonly", 0, stored.c_str()), 1) << what;
            }
        }
    }
    CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
}

// The printing-preferences sheet: its tabs, a check box and the option texts of a list.
TEST_P(LanguageSheets, ThePrintingPreferencesShowTheLanguage)
{
    const LanguageCase &lang = GetParam();
    ASSERT_TRUE(PrepareQueue(lang, false));
    NovxPrinter printer(lang.queue);
    NovxSheetRun run;
    run.name = lang.queue;
    ASSERT_TRUE(NovxStartDocumentSheet(&run, printer.handle));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr) << "no sheet appeared";
    EXPECT_EQ(NovxSheetTabCount(sheet), 9);
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(NovxSheetTabText(sheet, i), lang.documentTabs[i]) << i;
    HWND basic = NovxSelectSheetPage(sheet, 1);
    EXPECT_NE(basic, nullptr);
    wchar_t text[128] = {};
    GetDlgItemTextW(basic, 2024, text, 128);
    EXPECT_STREQ(text, lang.rotate);
    HWND source = basic ? GetDlgItem(basic, 2007) : nullptr;
    int count = source ? (int)SendMessageW(source, CB_GETCOUNT, 0, 0) : 0;
    std::vector<std::wstring> options;
    for (int i = 0; i < count; i++)
        options.push_back(ComboText(source, i));
    EXPECT_GT(options.size(), 1u) << "the paper source list";
    EXPECT_EQ(options.empty() ? L"" : options[0], lang.autoSelect);
    for (const std::wstring &o : options)
        EXPECT_EQ(o.find(L"Tray"), std::wstring::npos) << "an English tray name: " << o;
    // OK of a fresh queue's sheet loads the default presets from their stored copies in the
    // shared data folder, which the English test queue made first: they fit this queue too.
    std::vector<std::wstring> asked = CloseSheet(sheet, &run, IDOK);
    for (const std::wstring &text : asked)
        ADD_FAILURE() << "asked at OK: " << text;
    ASSERT_TRUE(NovxFinishSheet(&run));
    free(run.out);
}

// The printer-properties sheet: the message of the queue's first preset refresh and the tabs.
TEST_P(LanguageSheets, ThePrinterPropertiesAndTheirMessageShowTheLanguage)
{
    const LanguageCase &lang = GetParam();
    ASSERT_TRUE(PrepareQueue(lang, true));
    NovxPrinter printer(lang.queue);
    NovxTakeAnsweredBoxes();
    NovxSheetRun run;
    run.name = lang.queue;
    ASSERT_TRUE(NovxStartDeviceSheet(&run, printer.handle));
    HWND sheet = NovxWaitForSheet();
    ASSERT_NE(sheet, nullptr);
    std::vector<std::wstring> boxes = NovxTakeAnsweredBoxes();
    EXPECT_GE(NovxSheetTabCount(sheet), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(NovxSheetTabText(sheet, i), lang.deviceTabs[i]) << i;
    NovxPressSheetButton(sheet, IDCANCEL);
    ASSERT_TRUE(NovxFinishSheet(&run));
    ASSERT_EQ(boxes.size(), 1u) << "the first device sheet tells about the preset refresh";
    EXPECT_NE(boxes[0].find(lang.refreshNotice), std::wstring::npos) << boxes[0];
}

INSTANTIATE_TEST_SUITE_P(German, LanguageSheets, testing::Values(kLanguages[0]));
INSTANTIATE_TEST_SUITE_P(French, LanguageSheets, testing::Values(kLanguages[1]));

} // namespace
