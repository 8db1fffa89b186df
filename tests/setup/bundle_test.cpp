// Settings bundles: the counter, the layout of an export, and deletion only inside the bundle
// folder; the path macros and conditions of installable files.
#include "setup_fixture.h"
#include "sys.h"
#include "itm_ids.h"
#include "path.h"
#include "pst.h"
#include "stg.h"
#include "ucf_presets.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Fixture for the tests of settings bundles. The lists are built in the printer INI first, then an
// export turns them into files, so a test that exports must call PrepareLists() before it. Lang()
// gives the suffix that per-language section names such as "FreeSize0" + Lang() need.
struct Bundles : SetupTest {
    std::wstring Lang() { return ctx->work->langSection; }
    // A printer with the user-size and stamp sections an export carries, two presets and a
    // quality set.
    void PrepareLists()
    {
        std::wstring ini = PrinterIni();
        const wchar_t *section = SysGetPrinterName(ctx);
        // A NULL key removes the whole section, so list entries left by an earlier test cannot
        // shift the slot numbers used below.
        WritePrivateProfileStringW(section, NULL, NULL, ini.c_str());
        for (int n = 0; n < 10; n++) {
            std::wstring s = L"FreeSize" + std::to_wstring(n) + Lang();
            WritePrivateProfileStringW(s.c_str(), L"wdmFreeSizeWidth", L"2100", ini.c_str());
        }
        WritePrivateProfileStringW(Lang().c_str(), L"StampCount", L"0", ini.c_str());
        SetText(929, L"DRAFT");
        PstSaveStampAt(ctx, 0);
        for (int n = 0; n < 2; n++) {
            std::wstring file = File(n ? L"p1.nst" : L"p0.nst");
            // The media type is set before the preset is saved, so the two presets differ: 3 in
            // the first, 4 in the second. The export test looks for that 4 in the second preset's
            // file.
            Set(ITEM_ndmMediaType, 3 + n);
            SetText(ITEM_wdmPresetName, n ? L"Second" : L"First");
            SetText(ITEM_wdmPresetComment, L"note");
            UcfPresetAppend(ctx, file.c_str(), n ? L"Second" : L"First", L"note");
            PstSavePresetAt(ctx, n);
        }
        std::wstring q = File(L"q0.nst");
        StgAppendQualityEntry(ctx, q.c_str(), L"Fine");
        SetText(ITEM_wdmUserSetName, L"Fine");
        PstSaveQualitySetAt(ctx, 0);
    }
};

TEST_F(Bundles, TheCounterIsBase36WithCarry)
{
    struct {
        // Digits run 0-9 then A-Z. "00000Z" carries to "000010", and "ZZZZZZ" wraps round to
        // "000000" instead of growing a seventh digit.
        const wchar_t *from, *next, *prev;
    } cases[] = {{L"00000Z", L"000010", L"00000Y"}, {L"000099", L"00009A", L"000098"},
                 {L"000010", L"000011", L"00000Z"}, {L"ZZZZZZ", L"000000", L"ZZZZZY"}};
    for (const auto &c : cases) {
        wchar_t t[7];
        wcscpy(t, c.from);
        StgNextBundleCounter(t);
        EXPECT_STREQ(t, c.next) << c.from;
        // Both functions change the text in place, so the start value is copied in again before
        // stepping back.
        wcscpy(t, c.from);
        StgPrevBundleCounter(t);
        EXPECT_STREQ(t, c.prev) << c.from;
    }
    SYSTEMTIME t = {};
    t.wYear = 2010, t.wMonth = 9, t.wDay = 27, t.wHour = 14, t.wMinute = 5, t.wSecond = 9;
    int64_t v = StgBundleTimeValue(&t);
    // Each month counts as 31 days (744 hours) and a year as twelve of them (8928), so values keep
    // calendar order but are not true elapsed seconds. Here the hours come to 363710, and the
    // result is 1309356309.
    EXPECT_EQ(v, ((2010LL * 8928 + 9 * 744 + 27 * 24 + 14 - 17588928) * 60 + 5) * 60 + 9);
    wchar_t text[7];
    StgBundleCounterText(v, text);
    int64_t back = 0;
    // Decodes the text independently, most significant digit first, to prove that no digit is
    // lost.
    for (int i = 0; i < 6; i++)
        back = back * 36 + (text[i] <= L'9' ? text[i] - L'0' : text[i] - L'A' + 10);
    EXPECT_EQ(back, v);
    // Past 2037 the value needs more than 32 bits and still gives six digits.
    t.wYear = 2040;
    v = StgBundleTimeValue(&t);
    EXPECT_GT(v, 0x7FFFFFFFLL);
    StgBundleCounterText(v, text);
    // The 2040 value, 2273580309, is also above 36^6 = 2176782336, so six digits cannot hold it in
    // full. That is why only the length is checked here and not the way back.
    EXPECT_EQ(wcslen(text), 6u);
}

TEST_F(Bundles, AnExportWritesTheBundleFolderAndADeleteRemovesIt)
{
    PrepareLists();
    std::wstring exported = File(L"office.nst");
    wchar_t bundle[261];
    ASSERT_EQ(StgMakeBundlePath(exported.c_str(), bundle, ctx), 1);
    std::wstring folder = bundle;
    // The bundle path ends in a file name; cutting it off leaves the folder, which is named after
    // the exported file without its extension.
    folder = folder.substr(0, folder.rfind(L'\\'));
    EXPECT_NE(folder.find(L"\\novx\\"), std::wstring::npos);
    EXPECT_EQ(folder.substr(folder.size() - 6), L"office");
    // The settings go into the bundle file first; the export then works on that same path.
    ASSERT_EQ(StgSaveSettings(handle(), bundle, STG_LANG_SECTION, ctx), 1);
    ASSERT_EQ(StgExportBundle(exported.c_str(), bundle, ctx), 1);

    std::wstring name = PathFindFileName(bundle);
    // Twelve characters: "N", six counter digits, one more character and a four-character
    // extension.
    ASSERT_EQ(name.size(), 12u);
    EXPECT_EQ(name[0], L'N');
    // Presets keep the bundle's own counter and differ in the digit after it, while the quality
    // set takes the next counter value.
    std::wstring preset0 = folder + L"\\" + name.substr(0, 7) + L"0.nsd";
    std::wstring preset1 = folder + L"\\" + name.substr(0, 7) + L"1.nsd";
    std::wstring counter = name.substr(1, 6);
    wchar_t next[7];
    wcscpy(next, counter.c_str());
    StgNextBundleCounter(next);
    std::wstring quality0 = folder + L"\\N" + next + L"0.nsq";
    for (const std::wstring &f : {preset0, preset1, quality0})
        EXPECT_NE(GetFileAttributesW(f.c_str()), INVALID_FILE_ATTRIBUTES) << std::string(f.begin(), f.end());

    std::string text = ReadText(preset1);
    EXPECT_NE(text.find("setname=Second"), std::string::npos);
    EXPECT_NE(text.find("ndmMediaType=4"), std::string::npos);
    text = ReadText(quality0);
    EXPECT_NE(text.find("qualityname=Fine"), std::string::npos);
    text = ReadText(bundle);
    EXPECT_NE(text.find("NumDeficonfiles=2"), std::string::npos);
    EXPECT_NE(text.find("[Stamp0"), std::string::npos);
    EXPECT_NE(text.find("DriverType=NOVX"), std::string::npos);
    // This item must stay out of an exported bundle.
    EXPECT_EQ(text.find("ndmServerLogCode="), std::string::npos);
    // The file list sits beside the exported file, with "nst" replaced by "lst".
    std::wstring lst = exported.substr(0, exported.size() - 3) + L"lst";
    text = ReadText(lst);
    EXPECT_NE(text.find("NESTANOVXDriverFileList=1"), std::string::npos);
    EXPECT_NE(text.find("OtherFiles3="), std::string::npos);

    // Deletion is given the exported file's path, not the bundle's, and must remove both the
    // folder and the list.
    ASSERT_EQ(StgDeleteBundle(exported.c_str(), ctx), 1);
    EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(lst.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Bundles, AFileListNamingAnotherFolderDeletesNothingThere)
{
    std::wstring victim = File(L"keep.txt");
    WriteText(victim, "keep");
    std::wstring exported = File(L"evil.nst");
    std::wstring lst = exported.substr(0, exported.size() - 3) + L"lst";
    WritePrivateProfileStringW(L"ScenarioInstallData", L"DefaultNst", victim.c_str(), lst.c_str());
    // An all-NULL call flushes the cached INI data, so the list is on disk before the deletion
    // reads it.
    WritePrivateProfileStringW(NULL, NULL, NULL, lst.c_str());
    // Skipping a foreign entry still counts as success; the proof is the victim's unchanged text.
    EXPECT_EQ(StgDeleteBundle(exported.c_str(), ctx), 1);
    EXPECT_EQ(ReadText(victim), "keep");
    // The data directory's bundle folder through "..": refused as well.
    wchar_t dir[261];
    ASSERT_GT(PathGetSharedDataDir(dir, 261, ctx), 0u);
    // The text contains "\novx\", yet the two ".." steps climb out of "x" and "novx" to the data
    // directory itself, so a plain substring test would be fooled.
    std::wstring sneaky = std::wstring(dir) + L"\\novx\\x\\..\\..\\" + L"NQ48E170.ini";
    EXPECT_EQ(StgRemoveFileFolder(sneaky.c_str(), ctx), 0);
}

TEST_F(Bundles, PathMacrosAndConditionTerms)
{
    wchar_t sys[261], win[261];
    GetSystemDirectoryW(sys, 261);
    GetWindowsDirectoryW(win, 261);
    struct {
        const wchar_t *in;
        std::wstring out;
    } plain[] = {
        {L"C:\\abs\\file.nsd", L"C:\\abs\\file.nsd"},
        {L"%WINDIR%\\a.nsd", std::wstring(win) + L"\\a.nsd"},
        {L"%sysdir%\\b.nsd", std::wstring(sys) + L"\\b.nsd"},
        {L".\\c.nsd", std::wstring(sys) + L"\\c.nsd"},
        {L"d.nsd", std::wstring(sys) + L"\\d.nsd"},
    };
    // Expansion rewrites the buffer. Macro names work in either case, absolute paths stay as they
    // are, and relative ones land in the system directory.
    for (const auto &c : plain) {
        wchar_t buf[261];
        wcscpy(buf, c.in);
        EXPECT_EQ(StgExpandPath(buf, 261, ctx), 1) << std::wstring(c.in).c_str();
        EXPECT_STREQ(buf, c.out.c_str());
    }
    // Driver-directory mode: ".\x" and "x" both land in the printer-driver directory.
    wchar_t a[261] = L".\\x.nsd", b[261] = L"x.nsd";
    StgExpandPathMacros(a, 261, 1, ctx);
    StgExpandPathMacros(b, 261, 1, ctx);
    EXPECT_STREQ(a, b);
    EXPECT_NE(wcsstr(a, L"x.nsd"), nullptr);
    std::wstring longMacro = L"%sysdir%\\" + std::wstring(260, L'a');
    wchar_t big[600];
    wcscpy(big, longMacro.c_str());
    // The result would fit in 600 characters, so the refusal comes from a limit on expanded paths,
    // not from the buffer size. The longer absolute path below needs no expansion and passes.
    EXPECT_EQ(StgExpandPath(big, 600, ctx), 0);
    std::wstring longAbs = L"C:\\" + std::wstring(300, L'a');
    wcscpy(big, longAbs.c_str());
    EXPECT_EQ(StgExpandPath(big, 600, ctx), 1);

    struct {
        const char *text;
        const char *term;
        // "used" counts the leading blanks, the "!", the term and the operator after it: "  A | B"
        // gives 2 + 1 + 1 + 1 = 5. andFlag tells whether that operator was "&".
        int notFlag, andFlag, used;
    } terms[] = {{"  A | B", "A", 0, 0, 5}, {"!Opt&C", "Opt", 1, 1, 5}, {"\tX", "X", 0, 0, 2}, {"", "", 0, 0, 0}};
    for (const auto &t : terms) {
        char term[261];
        // Starting at -1 shows that both flags are written even for empty text.
        int notFlag = -1, andFlag = -1;
        EXPECT_EQ(StgParseConditionTerm(t.text, term, &notFlag, &andFlag), t.used) << t.text;
        EXPECT_STREQ(term, t.term);
        EXPECT_EQ(notFlag, t.notFlag);
        EXPECT_EQ(andFlag, t.andFlag);
    }
    // Without the condition item in the model every file's conditions hold.
    std::wstring f = File(L"cond.nsd");
    WritePrivateProfileStringW(L"condition", L"ConditionOption0_0", L"Unknown & !Other", f.c_str());
    EXPECT_EQ(StgCheckConditions(f.c_str(), ctx), 1);
    // The conditions in this file still hold, so the "disable" entry under the driver's name is
    // enough by itself to turn the file off.
    WritePrivateProfileStringW(L"disable", SysGetDriverName(ctx), L"1", f.c_str());
    EXPECT_EQ(StgIsFileEnabled(f.c_str(), ctx), 0);
}

} // namespace
