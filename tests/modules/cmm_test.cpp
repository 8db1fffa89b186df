// The colour-matching module on a context of the test queue: the ICC header test against real
// and damaged profiles written here, the user entries in the per-printer INI and the module's
// events.
#include "setup_fixture.h"
#include "module_pages.h"
#include "ucf_cmm.h"
#include "ucf_modules.h"
#include "ini.h"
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

} // namespace
