// The colour-matching module on a context of the test queue: the ICC header test against real
// and damaged profiles written here, the user entries in the per-printer INI and the module's
// events; the colour controls bound to the adjusted object by the built-in functions, and the
// adjust record put back by the job-type module.
#include "setup_fixture.h"
#include "module_pages.h"
#include "ucf_cmm.h"
#include "ucf_job.h"
#include "ucf_modules.h"
#include "hook.h"
#include "ini.h"
#include "pst.h"
#include "rule.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "path.h"
#include "res.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A printer profile header of this maker: CMM type, class, connection space, signature, maker.
std::vector<unsigned char> Profile(size_t size = 128)
{
    std::vector<unsigned char> h(size < 52 ? 52 : size, 0);
    auto put = [&](size_t at, const char *four) { memcpy(&h[at], four, 4); };
    put(4, "NVXC");
    put(12, "prtr");
    put(20, "RGB ");
    put(36, "acsp");
    put(48, "NOVX");
    h.resize(size);
    return h;
}

struct Cmm : SetupTest {
    std::wstring lang;
    void SetUp() override
    {
        SetupTest::SetUp();
        lang = ResGetLanguageCode(ctx);
        // The profile dialog's name and path edits and the colour-matching choice.
        PutModuleControl(ctx, 4011, 2823, ITEM_wdmFreeSizeName, 61);
        PutModuleControl(ctx, 4011, 2825, ITEM_wdmChapterPage, 61);
        PutModuleControl(ctx, 4010, 2256, ITEM_ndmColorMatchingMode, 48);
        Ini(L"CmmCount", L"0");
        Ini(L"CmmMax", L"16");
        Ini(L"CmmDefault", L"0");
    }
    void Ini(const wchar_t *key, const wchar_t *value)
    {
        IniWriteString(lang.c_str(), key, value, PathGetPrinterIni(ctx));
    }
    std::wstring Write(const wchar_t *name, const std::vector<unsigned char> &bytes)
    {
        std::wstring path = File(name);
        HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD put = 0;
        if (f != INVALID_HANDLE_VALUE) {
            if (!bytes.empty())
                WriteFile(f, bytes.data(), (DWORD)bytes.size(), &put, nullptr);
            CloseHandle(f);
        }
        return path;
    }
    // Adds an entry as the add button does: the name and path items of the profile dialog.
    void Add(const wchar_t *name, const wchar_t *path)
    {
        ControlDescriptor *n = UcfCmmGetModeControl(ctx), *p = UcfCmmGetProfileControl(ctx);
        ASSERT_NE(n, nullptr);
        ASSERT_NE(p, nullptr);
        ItmSetText(ctx, n->item ? n->item : ItmFindRecordByKeyword(ctx, (uint16_t)n->keywordId), name);
        ItmSetText(ctx, p->item ? p->item : ItmFindRecordByKeyword(ctx, (uint16_t)p->keywordId), path);
        int32_t count = UcfCmmGetCount(ctx);
        UcfCmmSetCount(ctx, count + 1);
        UcfCmmStoreEntry(ctx, count);
    }
    std::wstring EntryName(int n)
    {
        wchar_t section[64], text[300] = L"";
        UcfCmmSectionName(ctx, section, 64, n);
        IniReadString(section, L"ndmColorMatchingMode", L"<none>", text, 300, PathGetPrinterIni(ctx));
        return text;
    }
};

TEST_F(Cmm, ProfileHeaderTest)
{
    auto with = [](const char *four, size_t at) {
        std::vector<unsigned char> p = Profile();
        memcpy(&p[at], four, 4);
        return p;
    };
    struct Case {
        const wchar_t *name;
        std::vector<unsigned char> bytes;
        int valid;
    };
    const Case cases[] = {
        {L"good.icm", Profile(), 1},
        {L"exact.icm", Profile(52), 1},
        {L"lab.icm", with("Lab ", 20), 0},
        {L"xyz.icm", with("XYZ ", 20), 0},
        {L"monitor.icm", with("mntr", 12), 0},
        {L"other-cmm.icm", with("ABCD", 4), 0},
        {L"other-maker.icm", with("ABCD", 48), 0},
        {L"no-signature.icm", with("ascp", 36), 0},
        {L"short.icm", Profile(51), 0},
        {L"tiny.icm", Profile(8), 0},
        {L"empty.icm", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)));
        EXPECT_EQ(UcfCmmIsValidProfile(Write(c.name, c.bytes).c_str()), c.valid);
    }
    // A folder name outside the 8-bit code page: the path is opened as it is.
    std::wstring folder = dir + L"\\profil\x00e9\x4e2d\x0416";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring wide = folder + L"\\\x03a9.icm";
    HANDLE f = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    std::vector<unsigned char> good = Profile();
    DWORD put = 0;
    WriteFile(f, good.data(), (DWORD)good.size(), &put, nullptr);
    CloseHandle(f);
    EXPECT_EQ(UcfCmmIsValidProfile(wide.c_str()), 1);
    EXPECT_EQ(UcfCmmIsValidProfile((folder + L"\\missing.icm").c_str()), 0);
    EXPECT_EQ(UcfCmmIsValidProfile(L""), 0);
    EXPECT_EQ(UcfCmmIsValidProfile(nullptr), 0);
    // A folder is not a profile.
    EXPECT_EQ(UcfCmmIsValidProfile(folder.c_str()), 0);

    // Judge hook 1294 asks the same of the path being edited.
    ItemRecord *rec = UcfCmmPathItem(ctx, 0);
    ASSERT_NE(rec, nullptr);
    ItmSetText(ctx, rec, Write(L"good2.icm", Profile()).c_str());
    EXPECT_EQ(UcfGetJudgeHookValue(ctx, ITEM_wdmJudgeHookUcf22), 1u);
    ItmSetText(ctx, rec, Write(L"lab2.icm", with("Lab ", 20)).c_str());
    EXPECT_EQ(UcfGetJudgeHookValue(ctx, ITEM_wdmJudgeHookUcf22), 0u);
}

// Counts the INI holds that no list can be: the 8-bit items name entries 0-55 at most.
TEST_F(Cmm, DamagedCountsAreBoundedByWhatTheItemsCanName)
{
    struct Case { const wchar_t *stored; int32_t expected; };
    const Case cases[] = {{L"2147483647", 56}, {L"57", 56}, {L"56", 56}, {L"3", 3}, {L"-1", 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(k.stored)));
        Ini(L"CmmCount", k.stored);
        Ini(L"CmmMax", k.stored);
        EXPECT_EQ(UcfCmmGetCount(ctx), k.expected);
        EXPECT_EQ(UcfCmmGetMax(ctx), k.expected);
    }
    Ini(L"CmmCount", L"0");
    Ini(L"CmmMax", L"16");
}

TEST_F(Cmm, EntriesAddDeleteAndTheirTexts)
{
    std::wstring good = Write(L"a.icm", Profile());
    Add(L"Alpha", good.c_str());
    Add(L"Beta", good.c_str());
    Add(L"Gamma", good.c_str());
    EXPECT_EQ(UcfCmmGetCount(ctx), 3);
    // Option values 565 + n show the entry's name; past the count entry 0.
    struct Case {
        uint32_t value;
        int answered;
        const wchar_t *text;
    };
    const Case cases[] = {
        {565, 1, L"Alpha"}, {567, 1, L"Gamma"}, {570, 1, L"Alpha"}, {564, 0, L"-"}, {581, 0, L"-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        wchar_t buffer[64] = L"-";
        ResDecorateEvent e = {c.value, buffer, 64};
        EXPECT_EQ(UcfCmmOnEvent(ctx, 16, &e, nullptr), c.answered);
        EXPECT_STREQ(buffer, c.text);
    }
    // A deleted entry moves the later ones down; the last section stays behind, unread.
    UcfCmmDeleteEntry(ctx, 0);
    EXPECT_EQ(UcfCmmGetCount(ctx), 2);
    EXPECT_EQ(EntryName(0), L"Beta");
    EXPECT_EQ(EntryName(1), L"Gamma");
    EXPECT_EQ(EntryName(2), L"Gamma");
    UcfCmmDeleteEntry(ctx, 5);
    UcfCmmDeleteEntry(ctx, -1);
    EXPECT_EQ(UcfCmmGetCount(ctx), 2);
    // The value of a user entry selects it while it exists.
    EXPECT_EQ(UcfCmmEntryOfValue(ctx, 201), 1);
    EXPECT_EQ(UcfCmmEntryOfValue(ctx, 202), -1);
    EXPECT_EQ(UcfCmmEntryOfValue(ctx, 199), -1);
    // A full list: judge hook 1293.
    Ini(L"CmmMax", L"2");
    EXPECT_EQ(UcfGetJudgeHookValue(ctx, ITEM_wdmJudgeHookUcf21), 1u);
    Ini(L"CmmMax", L"16");
    EXPECT_EQ(UcfGetJudgeHookValue(ctx, ITEM_wdmJudgeHookUcf21), 0u);
}

// The shipped profile dialogs bind their name and path edits to no item (the colour-matching
// items are 8-bit values): the module holds the entry being edited, and every entry operation
// stores, loads and moves entries through what it holds.
TEST_F(Cmm, UnboundFieldsKeepTheEntryInTheModule)
{
    std::vector<unsigned char> lab = Profile();
    memcpy(&lab[20], "Lab ", 4);
    std::wstring good = Write(L"held.ncm", Profile()), damaged = Write(L"held-lab.ncm", lab);
    struct Binding {
        uint16_t item;
        const char *what;
    } bindings[] = {
        {0, "no item"},
        {ITEM_ndmColorMatchingMode, "an 8-bit value item, which cannot hold a text"},
    };
    for (const Binding &b : bindings) {
        SCOPED_TRACE(b.what);
        Ini(L"CmmCount", L"0");
        PutModuleControl(ctx, 4011, 2823, b.item, 61);
        PutModuleControl(ctx, 4011, 2825, b.item, 61);
        ItmSetRaw(ctx, ITEM_ndmColorMatchingMode, 2);
        const wchar_t *names[] = {L"Proof", L"Photo", L"Draft"};
        for (int n = 0; n < 3; n++) {
            EXPECT_EQ(UcfCmmSetEditText(ctx, UCF_CMM_FIELD_NAME, 0, names[n]), 1);
            EXPECT_EQ(UcfCmmSetEditText(ctx, UCF_CMM_FIELD_PATH, 0, good.c_str()), 1);
            UcfCmmSetCount(ctx, n + 1);
            UcfCmmStoreEntry(ctx, n);
        }
        EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmColorMatchingMode), 2u) << "the item's value is not touched";
        EXPECT_EQ(EntryName(2), L"Draft");
        // Loading fills both fields, also through the controls' keywords; -1 empties them.
        struct Load {
            int32_t n;
            int byKeyword;
            const wchar_t *name;
            bool path;
        } loads[] = {{1, 0, L"Photo", true}, {0, 1, L"Proof", true}, {7, 0, L"Proof", true}, {-1, 0, L"", false}};
        for (const Load &l : loads) {
            SCOPED_TRACE(l.n);
            if (l.byKeyword)
                UcfCmmLoadEntryToItems(ctx, l.n);
            else
                UcfCmmLoadEntry(ctx, l.n);
            wchar_t text[UCF_CMM_NAME_CHARS];
            EXPECT_EQ(UcfCmmGetEditText(ctx, UCF_CMM_FIELD_NAME, 0, text, UCF_CMM_NAME_CHARS), 1);
            EXPECT_STREQ(text, l.name);
            UcfCmmGetEditText(ctx, UCF_CMM_FIELD_PATH, 1, text, UCF_CMM_NAME_CHARS);
            EXPECT_EQ(std::wstring(text), l.path ? good : L"");
        }
        // Judge hook 1294 reads the path being edited.
        UcfCmmSetEditText(ctx, UCF_CMM_FIELD_PATH, 0, good.c_str());
        EXPECT_EQ(UcfGetJudgeHookValue(ctx, ITEM_wdmJudgeHookUcf22), 1u);
        UcfCmmSetEditText(ctx, UCF_CMM_FIELD_PATH, 0, damaged.c_str());
        EXPECT_EQ(UcfGetJudgeHookValue(ctx, ITEM_wdmJudgeHookUcf22), 0u);
        // A path longer than the entry keeps is cut there, never past the module's place.
        std::wstring longPath(2000, L'p');
        UcfCmmSetEditText(ctx, UCF_CMM_FIELD_PATH, 0, longPath.c_str());
        wchar_t text[UCF_CMM_NAME_CHARS];
        UcfCmmGetEditText(ctx, UCF_CMM_FIELD_PATH, 0, text, UCF_CMM_NAME_CHARS);
        EXPECT_EQ(wcslen(text), (size_t)UCF_CMM_PATH_CHARS - 1);
        // Deleting moves the later entries down through the held texts.
        UcfCmmDeleteEntry(ctx, 0);
        EXPECT_EQ(UcfCmmGetCount(ctx), 2);
        EXPECT_EQ(EntryName(0), L"Photo");
        EXPECT_EQ(EntryName(1), L"Draft");
        // The option texts read the INI and leave the entry being edited alone.
        UcfCmmSetEditText(ctx, UCF_CMM_FIELD_NAME, 0, L"typed");
        wchar_t buffer[64] = L"";
        ResDecorateEvent e = {566, buffer, 64};
        EXPECT_EQ(UcfCmmOnEvent(ctx, 16, &e, nullptr), 1);
        EXPECT_STREQ(buffer, L"Draft");
        UcfCmmGetEditText(ctx, UCF_CMM_FIELD_NAME, 0, text, UCF_CMM_NAME_CHARS);
        EXPECT_STREQ(text, L"typed");
    }
    // Only the two fields are held.
    wchar_t text[8] = L"x";
    EXPECT_EQ(UcfCmmGetEditText(ctx, 2826, 0, text, 8), 0);
    EXPECT_STREQ(text, L"");
    EXPECT_EQ(UcfCmmSetEditText(ctx, 2826, 0, L"x"), 0);
}

// The colour-matching choice of UserIcmModeDialog: user entry n is its option 565 + n and is
// stored as 200 + n in the item of the adjusted object; an entry out of range selects the first
// value the choice lists; deleting the selected entry selects what takes its place, or that
// first value when none does.
TEST_F(Cmm, TheChoiceSelectsEntriesInTheItemOfTheAdjustedObject)
{
    std::wstring good = Write(L"choice.icm", Profile());
    Add(L"Office", good.c_str());
    Add(L"Photo", good.c_str());
    ControlDescriptor *choice = ModuleControl(ctx, 4010, 2256), *sheetChoice = ModuleControl(ctx, 1021, 2256);
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(sheetChoice, nullptr) << "the quality sheet's colour-matching choice";
    ASSERT_NE(choice->node, nullptr) << "the model describes the colour-matching mode";
    const ItmRaw automatic = 128;
    struct Column {
        uint16_t function, item;
    } columns[] = {{101, ITEM_wdmColorMatchingText}, {102, ITEM_wdmColorMatchingLine},
                   {103, ITEM_wdmColorMatchingImage}, {107, ITEM_ndmColorMatchingMode}};
    for (const Column &col : columns) {
        SCOPED_TRACE(col.item);
        for (uint16_t other : {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                               ITEM_wdmColorMatchingImage})
            Set(other, automatic);
        EXPECT_EQ(UcfCmmOnBuiltInFunc(ctx, col.function, nullptr), 1);
        ASSERT_EQ(choice->item, ItmFindRecord(ctx, col.item));
        EXPECT_EQ(sheetChoice->item, choice->item);
        // What the choice stores goes into the column's item, through the control.
        ItmSetControlValue(ctx, choice, 566);
        EXPECT_EQ(Raw(col.item), 201u);
        EXPECT_EQ(ItmGetControlValue(ctx, choice), 566u);
        EXPECT_EQ(UcfCmmCurrentEntry(ctx), 1);
        UcfCmmSelectEntry(ctx, 0);
        EXPECT_EQ(Raw(col.item), 200u);
        EXPECT_EQ(UcfCmmCurrentEntry(ctx), 0);
        UcfCmmSelectEntry(ctx, 2);
        EXPECT_EQ(Raw(col.item), automatic);
        EXPECT_EQ(UcfCmmCurrentEntry(ctx), -1);
        // The other items are left alone.
        for (uint16_t other : {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                               ITEM_wdmColorMatchingImage})
            if (other != col.item) {
                EXPECT_EQ(Raw(other), automatic) << other;
            }
    }
    // Deleting the selected entry: the entry that moves into its place stays selected; the
    // last one gone selects the first value listed.
    UcfCmmSelectEntry(ctx, 0);
    EXPECT_EQ(UcfCmmOnBuiltInFunc(ctx, 112, nullptr), 1);
    EXPECT_EQ(UcfCmmGetCount(ctx), 1);
    EXPECT_EQ(EntryName(0), L"Photo");
    EXPECT_EQ(Raw(ITEM_ndmColorMatchingMode), 200u);
    EXPECT_EQ(UcfCmmOnBuiltInFunc(ctx, 112, nullptr), 1);
    EXPECT_EQ(UcfCmmGetCount(ctx), 0);
    EXPECT_EQ(Raw(ITEM_ndmColorMatchingMode), automatic);
    // With no entry selected nothing is deleted.
    Add(L"Proof", good.c_str());
    EXPECT_EQ(UcfCmmOnBuiltInFunc(ctx, 112, nullptr), 1);
    EXPECT_EQ(UcfCmmGetCount(ctx), 1);
}

TEST_F(Cmm, UpgradeCarriesTheLimits)
{
    std::wstring source = File(L"driver.ini"), target = File(L"printer.ini");
    IniWriteString(lang.c_str(), L"CmmMax", L"12", source.c_str());
    IniWriteString(lang.c_str(), L"CmmDefault", L"3", source.c_str());
    struct Event {
        const wchar_t *source, *target;
        uint64_t keep;
    };
    Event e = {source.c_str(), target.c_str(), 1};
    // Kept, but the target has no count yet: the count starts at the default.
    EXPECT_EQ(UcfCmmOnEvent(ctx, 15, &e, nullptr), 1);
    EXPECT_EQ(IniReadInt(lang.c_str(), L"CmmMax", -1, target.c_str()), 12);
    EXPECT_EQ(IniReadInt(lang.c_str(), L"CmmDefault", -1, target.c_str()), 3);
    EXPECT_EQ(IniReadInt(lang.c_str(), L"CmmCount", -1, target.c_str()), 3);
    // Kept with a count: it stays; not kept: reset to the default.
    IniWriteString(lang.c_str(), L"CmmCount", L"7", target.c_str());
    UcfCmmOnEvent(ctx, 15, &e, nullptr);
    EXPECT_EQ(IniReadInt(lang.c_str(), L"CmmCount", -1, target.c_str()), 7);
    e.keep = 0;
    UcfCmmOnEvent(ctx, 15, &e, nullptr);
    EXPECT_EQ(IniReadInt(lang.c_str(), L"CmmCount", -1, target.c_str()), 3);
    EXPECT_EQ(UcfCmmOnEvent(ctx, 15, nullptr, nullptr), 0);
    // A driver INI without the keys leaves the printer's as they are.
    std::wstring bare = File(L"bare.ini");
    IniWriteString(L"other", L"key", L"1", bare.c_str());
    Event none = {bare.c_str(), target.c_str(), 0};
    EXPECT_EQ(UcfCmmOnEvent(ctx, 15, &none, nullptr), 1);
    EXPECT_EQ(IniReadInt(lang.c_str(), L"CmmMax", -1, target.c_str()), 12);
    EXPECT_EQ(IniReadInt(lang.c_str(), L"CmmDefault", -1, target.c_str()), 3);
    EXPECT_EQ(IniReadInt(lang.c_str(), L"CmmCount", -1, target.c_str()), 3);
}

TEST_F(Cmm, DensityPictureAndScrollEvents)
{
    PutModuleControl(ctx, 4024, 3039, 0, 2);
    PutModuleControl(ctx, 4024, 3035, 0, 23);
    ControlDescriptor *sample = ModuleControl(ctx, 4024, 3039), *bar = ModuleControl(ctx, 4024, 3035);
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(bar, nullptr);
    struct Case {
        int64_t value;
        uint16_t item;
        ItmRaw density;
        int64_t answer;
    };
    const Case cases[] = {
        {6990, ITEM_ndmTonerSaveDensityImage, 0, 25}, {6982, ITEM_ndmTonerSaveDensityText, 1, 13},
        {7668, ITEM_ndmTonerSaveDensityLine, 2, 0},   {1234, ITEM_ndmTonerSaveDensityLine, 0, 0xFFFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        ItmSetValue(ctx, c.item, c.density);
        UcfCmmPictureEvent e = {sample, c.value, 0xFFFF};
        EXPECT_EQ(UcfCmmOnEvent(ctx, 56, &e, nullptr), 1);
        EXPECT_EQ(e.answer, c.answer);
    }
    UcfCmmScrollEvent reversed = {bar, 0}, other = {sample, 0};
    EXPECT_EQ(UcfCmmOnEvent(ctx, 58, &reversed, nullptr), 1);
    EXPECT_EQ(reversed.answer, 1);
    EXPECT_EQ(UcfCmmOnEvent(ctx, 58, &other, nullptr), 1);
    EXPECT_EQ(other.answer, 0);
    EXPECT_EQ(UcfCmmOnEvent(ctx, 57, &other, nullptr), 0);
}

// ---- the colour controls and the adjusted object ---------------------------------------------

// The controls of the user quality pages that follow the adjusted object, with the items of all
// objects, text, lines and images.
struct ColourRow {
    uint16_t page, control;
    uint16_t items[4];
};
const ColourRow kColourRows[] = {
    {1021, 2258, {ITEM_ndmDitherType, ITEM_wdmDitherTypeText, ITEM_wdmDitherTypeLine, ITEM_wdmDitherTypeImage}},
    {1021, 2256, {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                  ITEM_wdmColorMatchingImage}},
    {1021, 2260, {ITEM_ndmColorMode, ITEM_wdmColorModeText, ITEM_wdmColorModeLine, ITEM_wdmColorModeImage}},
    {1021, 2820, {ITEM_ndmQualityFuncColorRevision, ITEM_wdmQualityFuncTextColorRevision,
                  ITEM_wdmQualityFuncLineColorRevision, ITEM_wdmQualityFuncImageColorRevision}},
    {1038, 2264, {ITEM_ndmBrightness, ITEM_wdmBrightnessText, ITEM_wdmBrightnessLine, ITEM_wdmBrightnessImage}},
    {1038, 2270, {ITEM_ndmSaturation, ITEM_wdmSaturationText, ITEM_wdmSaturationLine, ITEM_wdmSaturationImage}},
    {1038, 2273, {ITEM_ndmColorBalanceR, ITEM_wdmColorBalanceRText, ITEM_wdmColorBalanceRLine,
                  ITEM_wdmColorBalanceRImage}},
    {1038, 2275, {ITEM_ndmColorBalanceG, ITEM_wdmColorBalanceGText, ITEM_wdmColorBalanceGLine,
                  ITEM_wdmColorBalanceGImage}},
    {1038, 2277, {ITEM_ndmColorBalanceB, ITEM_wdmColorBalanceBText, ITEM_wdmColorBalanceBLine,
                  ITEM_wdmColorBalanceBImage}},
    {4010, 2256, {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                  ITEM_wdmColorMatchingImage}},
};
// The sample picture's six items by column.
const uint16_t kSampleColumns[4][6] = {
    {ITEM_ndmBrightness, ITEM_ndmContrast, ITEM_ndmSaturation, ITEM_ndmColorBalanceR, ITEM_ndmColorBalanceG,
     ITEM_ndmColorBalanceB},
    {ITEM_wdmBrightnessText, ITEM_wdmContrastText, ITEM_wdmSaturationText, ITEM_wdmColorBalanceRText,
     ITEM_wdmColorBalanceGText, ITEM_wdmColorBalanceBText},
    {ITEM_wdmBrightnessLine, ITEM_wdmContrastLine, ITEM_wdmSaturationLine, ITEM_wdmColorBalanceRLine,
     ITEM_wdmColorBalanceGLine, ITEM_wdmColorBalanceBLine},
    {ITEM_wdmBrightnessImage, ITEM_wdmContrastImage, ITEM_wdmSaturationImage, ITEM_wdmColorBalanceRImage,
     ITEM_wdmColorBalanceGImage, ITEM_wdmColorBalanceBImage},
};
const uint16_t kIntents[4] = {ITEM_ndmICMIntent, ITEM_wdmICMIntentText, ITEM_wdmICMIntentLine,
                              ITEM_wdmICMIntentImage};

uint16_t BoundItem(DriverContext *ctx, uint16_t page, uint16_t control)
{
    ControlDescriptor *c = ModuleControl(ctx, page, control);
    return c && c->item ? (uint16_t)c->item->id : 0;
}

// Built-in functions 101-110 bind the colour controls of the shipped pages, the sample picture's
// items and the intent choice to the column of all objects or of the adjusted object, and mark
// the bound items changed so that the pages show their values.
TEST_F(Cmm, BuiltInFunctionsBindTheColourControlsToTheAdjustedObject)
{
    for (const ColourRow &r : kColourRows)
        ASSERT_NE(ModuleControl(ctx, r.page, r.control), nullptr) << r.page << "/" << r.control;
    ControlDescriptor *sample = ModuleControl(ctx, 1038, 2249);
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(sample->typeData, nullptr);
    ASSERT_EQ(*(const uint16_t *)sample->typeData, 1) << "the sample picture's colour items";
    // The intent choices of both pages: a row of the table and rebound by 110 as well.
    const uint16_t kIntentPages[] = {1021, 4010};
    for (uint16_t page : kIntentPages)
        ASSERT_NE(ModuleControl(ctx, page, 2574), nullptr) << page;
    // The adjusted object's choice on each of the three pages: a radio button per object, whose
    // built-in function binds the controls to that object.
    const struct { uint16_t control; int16_t builtIn; } kObjects[] = {{2384, 108}, {2385, 104}, {2386, 105}, {2387, 106}};
    for (uint16_t page : {1021, 1038, 4010})
        for (const auto &o : kObjects) {
            ControlDescriptor *radio = ModuleControl(ctx, page, o.control);
            ASSERT_NE(radio, nullptr) << page << "/" << o.control;
            EXPECT_EQ(radio->keywordId, (int16_t)ItmFindRecord(ctx, ITEM_ndmAdjustObject)->keywordId);
            EXPECT_EQ(radio->builtInFunc, o.builtIn) << page << "/" << o.control;
        }

    struct Case {
        uint16_t function;
        ItmRaw mode, object, icmType;
        int column;     // of the table's controls and the sample
        int intent;     // column of the intent choice
        const char *what;
    } cases[] = {
        {101, 1, 2, 0, 1, 1, "text, whatever the object"},
        {102, 0, 0, 0, 2, 2, "lines"},
        {103, 1, 0, 1, 3, 3, "images"},
        {107, 1, 1, 1, 0, 0, "all objects"},
        {104, 1, 0, 0, 1, 0, "text, the intent of all objects by the matching type 0"},
        {105, 1, 1, 1, 2, 2, "lines, the intent of lines by type 1"},
        {106, 1, 0, 2, 3, 1, "images, the intent of the adjusted object (text) by type 2"},
        {106, 0, 1, 1, 3, 3, "images; with adjust mode 0 the intent stays with the column"},
        {106, 1, 2, 3, 3, 3, "images; another matching type leaves the intent"},
        {108, 1, 1, 1, 0, 2, "all objects, the intent by the adjusted object"},
        {108, 0, 1, 1, 0, 0, "all objects in adjust mode 0"},
        {109, 1, 0, 1, 1, 1, "the adjusted object: text"},
        {109, 1, 1, 1, 2, 2, "the adjusted object: lines"},
        {109, 1, 2, 1, 3, 3, "the adjusted object: images"},
        {109, 1, 3, 1, 0, 0, "no object of its own: the binding stays"},
        {110, 1, 2, 1, 0, 3, "the intent alone"},
        {110, 1, 3, 1, 0, 0, "the intent alone, no object of its own"},
        {110, 0, 2, 1, 0, 0, "the intent alone, adjust mode 0"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.function << ": " << k.what);
        // From the binding of all objects, nothing marked changed.
        EXPECT_EQ(UcfCmmOnBuiltInFunc(ctx, 107, nullptr), 1);
        for (uint16_t i = 0; i < ctx->items->count; i++)
            ctx->items->records[i].marks &= ~ITM_MARK_A_MASK;
        Set(ITEM_ndmAdjustMode, k.mode);
        Set(ITEM_ndmAdjustObject, k.object);
        Set(ITEM_ndmICMType, k.icmType);
        HookItemNotify(ctx, k.function);
        for (const ColourRow &r : kColourRows) {
            uint16_t want = r.items[k.column];
            EXPECT_EQ(BoundItem(ctx, r.page, r.control), want) << r.page << "/" << r.control;
            // Values are read and stored through the keyword: it names the same item.
            EXPECT_EQ((uint64_t)(uint16_t)ModuleControl(ctx, r.page, r.control)->keywordId,
                      ItmFindRecord(ctx, want)->keywordId) << r.page << "/" << r.control;
            if (k.column) {
                EXPECT_NE(ITM_MARK_A(ItmFindRecord(ctx, want)->marks), 0u) << want << " marked changed";
            }
        }
        const uint16_t *words = (const uint16_t *)ModuleControl(ctx, 1038, 2249)->typeData;
        EXPECT_EQ(words[0], 1);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(words[3 + i], kSampleColumns[k.column][i]) << "sample item " << i;
        for (uint16_t page : kIntentPages)
            EXPECT_EQ(BoundItem(ctx, page, 2574), kIntents[k.intent]) << page;
    }
    // Every handled number answers 1; the next module's numbers are not this one's.
    for (uint16_t f = 100; f <= 110; f++)
        EXPECT_EQ(UcfCmmOnBuiltInFunc(ctx, f, nullptr), 1) << f;
    EXPECT_EQ(UcfCmmOnBuiltInFunc(ctx, 99, nullptr), 0);
}

// The adjust record keeps the colour-matching value of the adjusted object (of all objects in
// adjust mode 0); a cancelled page of the user quality sheet puts back only what it recorded.
TEST_F(Cmm, AdjustRecordPutsBackTheAdjustedObjectsColourMatching)
{
    PageDescriptor *balance = ItmFindPage(ctx, 1038);
    ASSERT_NE(balance, nullptr);
    const uint16_t items[4] = {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                               ITEM_wdmColorMatchingImage};
    struct Case {
        ItmRaw mode, object;
        int slot; // -1: nothing recorded
    } cases[] = {{0, 2, 0}, {1, 0, 1}, {1, 1, 2}, {1, 2, 3}, {1, 3, -1}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << " object " << k.object);
        ctx->work->cmmAdjust.flags = 0;
        for (int i = 0; i < 4; i++)
            Set(items[i], (ItmRaw)(10 + i));
        Set(ITEM_ndmAdjustMode, k.mode);
        Set(ITEM_ndmAdjustObject, k.object);
        UcfCmmRecordAdjustItem(ctx);
        EXPECT_EQ(ctx->work->cmmAdjust.flags, k.slot < 0 ? 0u : 1u << k.slot);
        for (int i = 0; i < 4; i++)
            Set(items[i], (ItmRaw)(200 + i));
        UcfJobRestoreAdjustItems(ctx, balance);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(Raw(items[i]), (ItmRaw)(i == k.slot ? 10 + i : 200 + i)) << items[i];
    }
}

// A user quality set k of the queue: its list file and the data directory's copy of it hold the
// current settings. The queue's quality list is put back as it was afterwards.
struct CmmQualitySet : Cmm {
    static const int k = 1;
    std::wstring section, printerIni, list, copy, oldList, oldName, oldCount;
    std::wstring Key(const wchar_t *key)
    {
        wchar_t text[300] = {};
        IniReadString(section.c_str(), key, L"", text, 300, printerIni.c_str());
        return text;
    }
    void Put(const wchar_t *key, const std::wstring &value)
    {
        IniWriteString(section.c_str(), key, value.empty() ? nullptr : value.c_str(), printerIni.c_str());
    }
    void SetUp() override
    {
        Cmm::SetUp();
        section = IniGetPrinterSection(ctx);
        printerIni = PathGetPrinterIni(ctx);
        oldList = Key(L"QualityList1");
        oldName = Key(L"QualityList1Name");
        oldCount = Key(L"QualityCount");
        list = File(L"cmmset.nsq");
        Put(L"QualityCount", L"2");
        Put(L"QualityList1", list);
        wchar_t stored[261] = {}, quality[261] = {};
        ASSERT_TRUE(PathBuildStoredSettingsPath(stored, list.c_str(), 261, ctx));
        ASSERT_TRUE(PathSetQualityExtension(quality, stored, 261));
        copy = quality;
    }
    void TearDown() override
    {
        Put(L"QualityList1", oldList);
        Put(L"QualityList1Name", oldName);
        Put(L"QualityCount", oldCount);
        DeleteFileW(list.c_str());
        DeleteFileW(copy.c_str());
        Set(ITEM_ndmUseUserMacro, 0);
        Cmm::TearDown();
    }
    // The current settings saved as set k; the data directory's copy of it carries the name.
    void Save(const wchar_t *name)
    {
        SetText(ITEM_wdmUserSetName, name);
        ASSERT_EQ(PstSaveQualitySetAt(ctx, k), 1);
        IniWriteString(IniGetLangSection(ctx), L"qualityname", name, copy.c_str());
    }
};

// When the colour settings change (event 36) while a quality set is in use, a colour-matching value
// that names an entry deleted meanwhile (200 + n with n at or past the count) is repaired: a set
// keeps no colour-matching choice, so the value becomes the model's default instead of staying
// stale. Values of live entries and the built-in choices stay, and nothing of the set is loaded.
// Without a set in use nothing changes.
TEST_F(CmmQualitySet, ColourChangeRepairsStaleEntries)
{
    Add(L"Entry 0", L"C:\\p0.icc");
    Add(L"Entry 1", L"C:\\p1.icc");
    ASSERT_EQ(UcfCmmGetCount(ctx), 2);
    const uint16_t items[4] = {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                               ITEM_wdmColorMatchingImage};
    ItmRaw def[4];
    for (int i = 0; i < 4; i++) {
        ItmSetValue(ctx, items[i], (ItmRaw)(uint32_t)RuleGetDefaultValue(items[i], ctx));
        def[i] = Raw(items[i]);
        ASSERT_LT(def[i], 200u) << items[i];
    }
    Set(ITEM_ndmDstResolutionW, 1200);
    Save(L"Colour set");
    Set(ITEM_ndmDstResolutionW, 600);

    struct Case {
        ItmRaw use, macro;
        ItmRaw before[4], after[4];
        const char *what;
    } cases[] = {
        {1, 32 + k, {201, 202, 199, 5}, {201, def[1], 199, 5}, "one entry past the count"},
        {1, 32 + k, {215, 200, 255, 203}, {def[0], 200, def[2], def[3]}, "three stale entries, one live"},
        {1, 32 + 5, {215, 202, 1, 203}, {def[0], def[1], 1, def[3]}, "a set without a file"},
        {0, 32 + k, {215, 202, 255, 203}, {215, 202, 255, 203}, "no set in use"},
        {1, 40, {215, 202, 255, 203}, {215, 202, 255, 203}, "no set named"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Set(ITEM_ndmUseUserMacro, c.use);
        Set(ITEM_ndmUserPrintMacro, c.macro);
        for (int i = 0; i < 4; i++)
            Set(items[i], c.before[i]);
        SetText(ITEM_wdmUserSetName, L"");
        EXPECT_EQ(UcfCmmOnEvent(ctx, 36, nullptr, nullptr), 1);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(Raw(items[i]), c.after[i]) << items[i];
        // The set is looked at, not loaded.
        EXPECT_EQ(Raw(ITEM_ndmDstResolutionW), 600u);
        EXPECT_EQ(Raw(ITEM_ndmUseUserMacro), c.use);
        EXPECT_EQ(Raw(ITEM_ndmUserPrintMacro), c.macro);
        EXPECT_EQ(Text(ITEM_wdmUserSetName), L"");
    }
}

// The user quality set chosen on the print-quality tab: 310 loads the chosen set while sets are in
// use, 311 reads only the set's name from the data directory's copy, 325 saves the current
// settings as the chosen set while sets are in use. A choice outside the eight sets does nothing.
TEST_F(CmmQualitySet, BuiltInFunctionsLoadNameAndSaveTheChosenSet)
{
    Set(ITEM_ndmDstResolutionW, 1200);
    Save(L"Fine");
    struct Case {
        uint16_t function;
        ItmRaw use, macro;
        bool acts;
    } cases[] = {
        {310, 1, 32 + k, true}, {310, 0, 32 + k, false}, {310, 1, 40, false}, {310, 1, 31, false},
        {311, 1, 32 + k, true}, {311, 0, 32 + k, false}, {311, 1, 31, false},
        {325, 1, 32 + k, true}, {325, 0, 32 + k, false}, {325, 1, 40, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.function << " use " << c.use << " macro " << c.macro);
        Set(ITEM_ndmDstResolutionW, 1200);
        Save(L"Fine");
        Set(ITEM_ndmUseUserMacro, c.use);
        Set(ITEM_ndmUserPrintMacro, c.macro);
        Set(ITEM_ndmDstResolutionW, 600);
        SetText(ITEM_wdmUserSetName, c.function == 325 ? L"Draft" : L"");
        EXPECT_EQ(UcfCmmOnBuiltInFunc(ctx, c.function, nullptr), 1);
        switch (c.function) {
        case 310:
            EXPECT_EQ(Raw(ITEM_ndmDstResolutionW), c.acts ? 1200u : 600u);
            EXPECT_EQ(Text(ITEM_wdmUserSetName), c.acts ? L"Fine" : L"");
            break;
        case 311:
            EXPECT_EQ(Text(ITEM_wdmUserSetName), c.acts ? L"Fine" : L"");
            EXPECT_EQ(Raw(ITEM_ndmDstResolutionW), 600u);
            break;
        default:
            // What the set holds now: loaded into settings of another resolution.
            Set(ITEM_ndmDstResolutionW, 300);
            ASSERT_EQ(PstLoadQualitySetAt(ctx, k), 1);
            EXPECT_EQ(Raw(ITEM_ndmDstResolutionW), c.acts ? 600u : 1200u);
            EXPECT_EQ(Key(L"QualityList1Name"), c.acts ? L"Draft" : L"Fine");
            break;
        }
    }
}

} // namespace
