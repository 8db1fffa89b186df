// The display language: a queue set up from a German or French driver (its help file names the
// language, as the set-up stores it in the queue's data) shows both sheets, the option texts
// and the messages from that language's resource DLL.
#include "novx_test.h"
#include "ctx.h"
#include "ini.h"
#include "path.h"
#include "res.h"
#include "sys.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <string>
#include <vector>

namespace {

struct LanguageCase {
    const wchar_t *queue;
    const wchar_t *helpFile;       // what the set-up writes as the queue's "HelpFileName"
    const wchar_t *dll;            // the language DLL it must load
    const wchar_t *documentTabs[9];
    const wchar_t *deviceTabs[4];
    const wchar_t *autoSelect;     // the paper source list's first option
    const wchar_t *rotate;         // the Basic page's check box 2024
    const wchar_t *refreshNotice;  // part of the preset refresh's message (7004)
};

const LanguageCase kLanguages[] = {
    {L"NOVX Sprache", L"NQ48HLGM.hlp", L"NQ48UIGM.dll",
     {L"Voreinstellungen", L"Allgemein", L"Layout", L"Endverarbeitung", L"Deckbl\u00e4tter", L"Auftrag",
      L"Druckqualit\u00e4t", L"Grundeinstellungen", L"Dienstprogramme"},
     {L"Optionen", L"Benutzercode", L"Nach dem Drucken", L"Erweitert"},
     L"Automatische Auswahl", L"Um 180 Grad drehen", L"Standard-Voreinstellungen dieser Installation"},
    {L"NOVX Langue", L"NQ48HLFR.hlp", L"NQ48UIFR.dll",
     {L"Pr\u00e9r\u00e9glages", L"G\u00e9n\u00e9ral", L"Mise en page", L"Finition", L"Couvertures", L"Travail",
      L"Qualit\u00e9 d'impression", L"Param\u00e8tres initiaux", L"Utilitaires"},
     {L"Options", L"Code utilisateur", L"Apr\u00e8s l'impression", L"Avanc\u00e9"},
     L"S\u00e9lection automatique", L"Faire pivoter de 180 degr\u00e9s",
     L"pr\u00e9r\u00e9glages par d\u00e9faut de cette installation"},
};

// A queue of its own per language, made as the set-up of that language's driver leaves it, with
// the preset refresh of its first device sheet still to come or done.
bool PrepareQueue(const LanguageCase &lang, bool refreshPending)
{
    if (!NovxInstallTestPrinter(lang.queue))
        return false;
    NovxPrinter printer(lang.queue);
    DWORD bytes = (DWORD)((wcslen(lang.helpFile) + 1) * sizeof(wchar_t));
    if (SetPrinterDataW(printer.handle, (LPWSTR)L"HelpFileName", REG_SZ, (BYTE *)lang.helpFile, bytes)
        != ERROR_SUCCESS)
        return false;
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    if (ctx) {
        std::wstring ini = PathGetPrinterIni(ctx), section = IniGetPrinterSection(ctx);
        WritePrivateProfileStringW(section.c_str(), L"PackInstallDone", NULL, ini.c_str());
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

INSTANTIATE_TEST_SUITE_P(German, LanguageSheets, testing::Values(kLanguages[0]));
INSTANTIATE_TEST_SUITE_P(French, LanguageSheets, testing::Values(kLanguages[1]));

} // namespace
