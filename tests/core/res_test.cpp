// Resource DLLs (the stand-ins), string decoration, languages and text conversions.
#include <gtest/gtest.h>
#include "core_fixture.h"
#include "novx_test.h"
#include "hook.h"
#include "path.h"
#include "res.h"
#include "itm_format.h"
#include "sys_upper.h"
#include "ucf_bind.h"
#include "ini.h"
#include "ucf_modules.h"
#include <string.h>
#include <string>

TEST(ResText, ConversionsAlwaysEndInsideTheBuffer)
{
    char ansi[6];
    memset(ansi, 0x5A, sizeof ansi);
    ResWideToAnsi(ansi, L"abcdefgh", 4);
    EXPECT_STREQ(ansi, "abc");
    EXPECT_EQ(ansi[4], 0x5A); // nothing written past size
    char whole[16];
    ResWideToAnsi(whole, L"hello", 0); // length plus one
    EXPECT_STREQ(whole, "hello");
    wchar_t wide[5];
    ResAnsiToWide(wide, "abcdefgh", 5);
    EXPECT_STREQ(wide, L"abcd");
    wchar_t full[16];
    ResAnsiToWide(full, "xyz", 0);
    EXPECT_STREQ(full, L"xyz");
}

TEST(ResLanguages, CodesIndexesAndLanguageIds)
{
    struct CodeCase {
        const wchar_t *code;
        uint16_t index;
        const wchar_t *normal;
    } codes[] = {{L"US", 1, L"us"}, {L"gm", 4, L"gm"}, {L"xx", 1, L"us"}, {NULL, 1, L"us"}, {L"CT", 17, L"ct"}};
    for (const CodeCase &c : codes) {
        EXPECT_EQ(ResLangIndexFromCode(c.code), c.index);
        EXPECT_STREQ(ResNormalizeLangCode(c.code), c.normal);
    }
    EXPECT_STREQ(ResLangCodeFromIndex(15), L"ru");
    EXPECT_STREQ(ResLangCodeFromIndex(99), L"us");
    struct LcidCase {
        LCID lcid;
        uint16_t index;
    } lcids[] = {
        {0x0804, 16}, {0x0404, 17}, {0x0411, 0}, {0x0409, 1}, {0x0809, 1}, {0x0407, 4},
        {0x0C0C, 6},  {0x0419, 15}, {0x0C04, 0xFFFF}, {0x0436, 0xFFFF},
    };
    for (const LcidCase &c : lcids)
        EXPECT_EQ(ResLangIndexFromLcid(c.lcid), c.index) << std::hex << c.lcid;
    EXPECT_EQ(ResLangIndexFromLangId(0x04, 0), 16); // no sublanguage asked: the first row
    uint16_t sub = 9;
    EXPECT_EQ(ResGetLangIdOfIndex(17, &sub), 4);
    EXPECT_EQ(sub, 1);
    EXPECT_EQ(ResGetLangIdOfIndex(99, &sub), 0);
    EXPECT_EQ(sub, 0);
    EXPECT_EQ(ResGetPrimaryLangId(4), 7);
    EXPECT_EQ(ResLangIndexExists(18), 1);
    EXPECT_EQ(ResLangIndexExists(19), 0);
    EXPECT_EQ(ResLangIndexFromFileName(L"C:\\d\\NQ48HLgm.chm"), 4);
    EXPECT_STREQ(ResLangCodeFromFileName(L"NQ48HLGM.chm"), L"gm");
    EXPECT_EQ(ResLangIndexFromFileName(L"a.chm"), 1);
    EXPECT_EQ(ResLangIndexFromFileName(L"noextension"), 1);
    const LanguageEntry *t = ResGetLanguageTable();
    int rows = 0;
    while (t[rows].index != 0xFFFF)
        rows++;
    EXPECT_EQ(rows, 19);
}

TEST(ResDlls, FileNamesOfTheTwoDlls)
{
    wchar_t out[MAX_PATH];
    ASSERT_EQ(ResMakeLanguageDllName(out, MAX_PATH, L"NQ48UIus.dll", L"gm"), 1);
    EXPECT_STREQ(out, L"NQ48UIgm.dll");
    ASSERT_EQ(ResMakeCommonDllName(out, MAX_PATH, L"NQ48UIus.dll"), 1);
    EXPECT_STREQ(out, L"NQ48CIXX.dll");
    EXPECT_EQ(ResMakeLanguageDllName(out, MAX_PATH, L"x.dll", L"gm"), 0);
    EXPECT_EQ(ResMakeCommonDllName(out, MAX_PATH, L"a.dll"), 0);
    EXPECT_EQ(ResMakeLanguageDllName(out, 6, L"NQ48UIus.dll", L"gm"), 0);
}

// A hand-built context with the stand-in language DLL and the items decoration reads.
struct ResContext : HandContext {
    ResContext()
    {
        ctx->languageDll = LoadLibraryW((NovxBinDir() + L"\\NQ48UIus.dll").c_str());
        Place(171, ITM_T_U8, 1, 2, 0);                // display unit: 0 mm, 1 inch
        Place(169, ITM_T_U8, 1, 2, 1);                // display language
        Place(1453, ITM_T_WTEXT, 64, 2, 8);           // tray 1's user name
    }
};

TEST(ResStrings, LoadAndDecorate)
{
    ResContext r;
    ASSERT_NE(r.ctx->languageDll, (HMODULE)NULL);
    wchar_t buf[260];
    ResLoadString(r.ctx, 1003, buf, 260, 0);
    EXPECT_STREQ(buf, L"Caption text");
    ResLoadString(r.ctx, 4242, buf, 260, 1);
    EXPECT_STREQ(buf, L""); // missing string
    ResLoadString(r.ctx, 154, buf, 260, 1);
    EXPECT_STREQ(buf, L"mm"); // metric display: the metric unit whichever was asked
    ItmSetRaw(r.ctx, 171, 1);
    ResLoadString(r.ctx, 153, buf, 260, 1);
    EXPECT_STREQ(buf, L"inch");
    ResLoadString(r.ctx, 153, buf, 260, 0);
    EXPECT_STREQ(buf, L"mm");

    ItmSetText(r.ctx, ItmFindRecord(r.ctx, 1453), L"Bypass");
    ResLoadString(r.ctx, 29, buf, 260, 1);
    EXPECT_STREQ(buf, L"Tray 1:Bypass");
    // The decoration stays inside the buffer it is given.
    wchar_t small[10];
    wmemset(small, L'#', 10);
    ResLoadString(r.ctx, 29, small, 8, 1);
    EXPECT_STREQ(small, L"Tray 1:");
    EXPECT_EQ(small[8], L'#');
    // Custom media names keep their text while feature 12 is off.
    ResLoadString(r.ctx, 13708, buf, 260, 1);
    EXPECT_STREQ(buf, L"Custom media 1");
    // The language code of the display-language item.
    ItmSetRaw(r.ctx, 169, 4);
    EXPECT_STREQ(ResGetLanguageCode(r.ctx), L"gm");
    EXPECT_STREQ(IniMakeLangSection(r.ctx), L"gm");
}

// The engine build's decoration differs only for custom media names, which it cuts to the
// buffer in bytes without splitting a two-byte character.
TEST(ResStrings, EngineDecorationAndTheTwoByteCut)
{
    ResContext r;
    ItmSetText(r.ctx, ItmFindRecord(r.ctx, 1453), L"Bypass");
    for (uint32_t id : {29u, 153u, 154u, 13708u}) {
        wchar_t a[260], b[260];
        ResLoadString(r.ctx, id, a, 260, 0);
        wcscpy(b, a);
        ItmDecorateString(r.ctx, id, a, 260);
        ItmDecorateStringWithValue(r.ctx, id, b, 260);
        EXPECT_STREQ(a, b) << id;
    }
    struct { const char *text; size_t limit, kept; } cuts[] = {
        {"\x82\xA0\x82\xA2", 3, 2},        // two two-byte characters in 3 bytes: one kept
        {"\x82\xA0\x82\xA2", 4, 4},        // it fits
        {"a\x82\xA0", 2, 1},               // a lead byte never ends the kept part
        {"a\xE0\x40" "b", 3, 3},
        {"abc\xFC\x40", 4, 3},
        {"ab\xA0\xA1", 3, 3},              // 0xA0-0xDF are single-byte characters
        {"", 0, 0},
    };
    for (auto &c : cuts)
        EXPECT_EQ(ResCutDbcsText(c.text, strlen(c.text), c.limit), c.kept) << c.limit;
}

// Without the record of upper entry points (a program that never bound it) a string stays as
// loaded and the language is the default one; bound again, both come back.
TEST(ResStrings, WithoutTheUpperLayersAStringStaysAsLoaded)
{
    ResContext r;
    ItmSetText(r.ctx, ItmFindRecord(r.ctx, 1453), L"Bypass");
    ItmSetRaw(r.ctx, 169, 4);
    static const SysUpperCalls kNone = {};
    SysSetUpperCalls(&kNone);
    wchar_t buf[260];
    ResLoadString(r.ctx, 29, buf, 260, 1);
    std::wstring undecorated = buf;
    const std::wstring code = ResGetLanguageCode(r.ctx);
    UcfBindLibrary();
    EXPECT_EQ(undecorated, L"Tray 1");
    EXPECT_EQ(code, L"us");
    ResLoadString(r.ctx, 29, buf, 260, 1);
    EXPECT_STREQ(buf, L"Tray 1:Bypass");
    EXPECT_STREQ(ResGetLanguageCode(r.ctx), L"gm");
}

static int RewriteOnEvent16(DriverContext *, int event, void *data, void *priv)
{
    if (event != HOOK_EVENT_DECORATE_STRING)
        return 0;
    ResDecorateEvent *e = (ResDecorateEvent *)data;
    wcsncpy(e->buffer, L"rewritten by a module", e->size - 1);
    (*(int *)priv)++;
    return 1;
}

TEST(ResStrings, ModuleStringsAreHandedToTheFeatureModules)
{
    ResContext r;
    int calls = 0;
    UcfModuleRecord rec = {};
    rec.event = RewriteOnEvent16;
    rec.privateData = &calls;
    UcfModuleTable table = {1, &rec};
    r.ctx->work->modules = &table;
    wchar_t buf[260];
    ResLoadString(r.ctx, 565, buf, 260, 1);
    EXPECT_STREQ(buf, L"rewritten by a module");
    EXPECT_EQ(calls, 1);
    r.ctx->work->modules = nullptr;
}

TEST(ResStrings, DecimalPointToCommaStopsAtTheLastParenthesis)
{
    wchar_t text[] = L"A4 1.5 (210.0 x 297.0 mm)";
    ResDecimalPointToComma(text);
    EXPECT_STREQ(text, L"A4 1.5 (210,0 x 297,0 mm)");
    wchar_t plain[] = L"1.2.3";
    ResDecimalPointToComma(plain);
    EXPECT_STREQ(plain, L"1,2,3");
    wchar_t empty[] = L"";
    ResDecimalPointToComma(empty);
    EXPECT_STREQ(empty, L"");
}

TEST(ResDlls, LoadsAreLazyAndFreedTogether)
{
    ASSERT_TRUE(CoreInstallPrinter());
    NovxPrinter p(kCorePrinter);
    CoreLightContext c(p.handle);
    ASSERT_NE(c.ctx, nullptr);
    // Without a compiled model there is no DLL name: nothing loads, and strings are empty.
    EXPECT_EQ(ResLoadLanguageDll(c.ctx), (HMODULE)NULL);
    EXPECT_EQ(ResLoadCommonDll(c.ctx), (HMODULE)NULL);
    wchar_t buf[16] = L"junk";
    ResLoadString(c.ctx, 1003, buf, 16, 1);
    EXPECT_STREQ(buf, L"");
    c.ctx->languageDll = LoadLibraryW((NovxBinDir() + L"\\NQ48UIus.dll").c_str());
    c.ctx->commonDll = LoadLibraryW((NovxBinDir() + L"\\NQ48CIXX.dll").c_str());
    ASSERT_NE(c.ctx->commonDll, (HMODULE)NULL);
    EXPECT_EQ(ResLoadLanguageDll(c.ctx), c.ctx->languageDll);
    ResFreeDlls(c.ctx);
    EXPECT_EQ(c.ctx->languageDll, (HMODULE)NULL);
    EXPECT_EQ(c.ctx->commonDll, (HMODULE)NULL);
}
