// The rules of the shipped model on a context opened on the test queue: what an installed
// option, a paper or a medium allows, the alerts and the actions that put things right.
#include "novx_queue_test.h"
#include "sys.h"
#include "ctx.h"
#include "dlg_builtin.h"
#include "dm.h"
#include "dm_common.h"
#include "dm_merge.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "rule.h"
#include <string.h>
#include "cap.h"
#include "dlg_types.h"
#include "geo.h"
#include "ini.h"
#include "path.h"
#include "pst_freesize.h"
#include "res.h"
#include "stg.h"
#include "ucf_cmm.h"
#include "ucf_modules.h"
#include "val_conditions.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

uint16_t Option(const char *name)
{
    const OptionNameEntry *e = ItmFindOptionEntryByName(name);
    return e ? e->optionId : 0;
}

struct ShippedRules : NovxQueueTest {
    DriverContext *c = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        c = CtxOpenWithFlags(handle(), handle(), 0, CTX_KIND_GENERAL);
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->compiled);
        ASSERT_TRUE(c->settings);
    }
    void TearDown() override
    {
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    const ItemNode *Node(uint16_t id) { return RuleFindNodeForItem(id, c); }
};

TEST_F(ShippedRules, DuplexNeedsTheUnitAndAPaperThatTurns)
{
    const ItemNode *duplex = Node(ITEM_ndmFuncSelectDuplex);
    ASSERT_TRUE(duplex);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 0);
    EXPECT_EQ(RuleIsDisabled(duplex, 0, c), 1);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 1);
    EXPECT_EQ(RuleIsDisabled(duplex, 0, c), 0);

    // Duplex on a postcard: the alert, and its actions turn duplex off.
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_POSTCARD"));
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    const MessageRow *message = ItmFindMessageByName(c, "NPD_DuplexSetMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(RuleGetResultValue(duplex, c), (uint32_t)(uint16_t)message->key);
    EXPECT_EQ(RuleRunActions(duplex, c), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 0u);
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A4"));
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    EXPECT_EQ(RuleGetResultValue(duplex, c), 0u);
}

// The duplex picture of the Basic page (keyword 3079) shows the edge the sheet turns on: a
// portrait page bound at its left side turns on the long edge, bound at its top on the short
// edge; a landscape page the other way round. Exactly one picture is shown.
TEST_F(ShippedRules, DuplexPictureShowsTheEdgeOfTheBinding)
{
    const ItemNode *pictures = RuleGetKeywordNode(c, 3079);
    ASSERT_TRUE(pictures);
    const uint16_t kOffP = 6051, kLongP = 6052, kShortP = 6053, kOffL = 6054, kLongL = 6055, kShortL = 6056;
    struct { int duplex, orientation; const char *type; uint16_t shown; } cases[] = {
        {1, DMORIENT_PORTRAIT, "NDMDUPLEXTYPE_LONGLEFT", kLongP},
        {1, DMORIENT_PORTRAIT, "NDMDUPLEXTYPE_LONGRIGHT", kLongP},
        {1, DMORIENT_PORTRAIT, "NDMDUPLEXTYPE_SHORTTOP", kShortP},
        {1, DMORIENT_LANDSCAPE, "NDMDUPLEXTYPE_SHORTLEFT_L", kShortL},
        {1, DMORIENT_LANDSCAPE, "NDMDUPLEXTYPE_LONGTOP_L", kLongL},
        {0, DMORIENT_PORTRAIT, "NDMDUPLEXTYPE_LONGLEFT", kOffP},
        {0, DMORIENT_LANDSCAPE, "NDMDUPLEXTYPE_LONGTOP_L", kOffL},
    };
    for (auto &k : cases) {
        const OptionNameEntry *type = ItmFindOptionEntryByName(k.type);
        ASSERT_TRUE(type) << k.type;
        ItmSetRaw(c, ITEM_dmOrientation, (ItmRaw)k.orientation);
        ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, (ItmRaw)k.duplex);
        ItmSetRaw(c, ITEM_ndmDuplexType, (ItmRaw)(uint32_t)type->value);
        for (uint16_t p : {kOffP, kLongP, kShortP, kOffL, kLongL, kShortL})
            EXPECT_EQ(RuleIsDisabled(pictures, p, c), p == k.shown ? 0 : 1) << k.type << " " << k.orientation << " " << p;
    }
}

// With two-sided printing on, only a paper type that cannot be turned goes back to plain paper;
// one-sided, every paper type stays.
TEST_F(ShippedRules, OnlyPaperThatCannotBeTurnedGoesBackToPlain)
{
    const ItemNode *media = Node(ITEM_ndmMediaType);
    ASSERT_TRUE(media);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 1);
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A4"));
    struct {
        const char *type;
        bool turns;
    } cases[] = {
        {"NDMMEDIATYPE_THICK", true}, {"NDMMEDIATYPE_RECYCLED", true}, {"NDMMEDIATYPE_CARDSTOCK", true},
        {"NDMMEDIATYPE_OHP", false},  {"NDMMEDIATYPE_LABEL", false},   {"NDMMEDIATYPE_ENVELOPE", false},
    };
    for (const auto &k : cases) {
        for (int duplex = 0; duplex < 2; duplex++) {
            ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, (uint32_t)duplex);
            ItmSetValue(c, ITEM_ndmMediaType, Option(k.type));
            EXPECT_EQ(RuleRunActions(media, c), 0);
            uint16_t expected = duplex && !k.turns ? Option("NDMMEDIATYPE_PLAIN") : Option(k.type);
            EXPECT_EQ(ItmGetValue(c, ITEM_ndmMediaType), expected) << k.type << " duplex " << duplex;
        }
    }
}

TEST_F(ShippedRules, StaplingNeedsAFinisherAndAPaperItCanStaple)
{
    const ItemNode *staple = Node(ITEM_ndmFuncSelectStaple);
    ASSERT_TRUE(staple);
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A4"));
    ItmSetValue(c, ITEM_ndmOutputTrayID, Option("NDMOUTPUTTRAYID_FINISHER"));
    EXPECT_EQ(RuleIsDisabled(staple, 0, c), 1); // no finisher installed
    ItmSetRaw(c, ITEM_ndmOutputOptionTypeStaple, 1);
    EXPECT_EQ(RuleIsDisabled(staple, 0, c), 0);
    ItmSetValue(c, ITEM_ndmMediaType, Option("NDMMEDIATYPE_OHP"));
    EXPECT_EQ(RuleIsDisabled(staple, 0, c), 1);
    ItmSetValue(c, ITEM_ndmMediaType, Option("NDMMEDIATYPE_PLAIN"));
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A6"));
    EXPECT_EQ(RuleIsDisabled(staple, 0, c), 1);
}

TEST_F(ShippedRules, TraysOffersOnlyWhatTheyCanFeed)
{
    const ItemNode *source = Node(ITEM_dmDefaultSource);
    ASSERT_TRUE(source);
    uint16_t tray1 = Option("DMDEFAULTSOURCE_TRAY1"), tray3 = Option("DMDEFAULTSOURCE_TRAY3");
    uint16_t lct = Option("DMDEFAULTSOURCE_LCT"), manual = Option("DMDEFAULTSOURCE_MANUAL");
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A4"));
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 0);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeLCT1, 0);
    EXPECT_EQ(RuleGetControlDisabled(c, source, tray1), 0);
    EXPECT_EQ(RuleGetControlDisabled(c, source, tray3), 1);
    EXPECT_EQ(RuleGetControlDisabled(c, source, lct), 1);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeBank, 1);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeLCT1, 1);
    EXPECT_EQ(RuleGetControlDisabled(c, source, tray3), 0);
    EXPECT_EQ(RuleGetControlDisabled(c, source, lct), 0);
    // A postcard comes only from the manual feed.
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_POSTCARD"));
    EXPECT_EQ(RuleGetControlDisabled(c, source, tray1), 1);
    EXPECT_EQ(RuleGetControlDisabled(c, source, lct), 1);
    EXPECT_EQ(RuleGetControlDisabled(c, source, manual), 0);
}

// The sources of covers, back covers, mark sheets and chapters offer the trays the printer has:
// trays 3 and 4 come with the bank, the large-capacity tray with its unit, the mass tray and the
// cover feeder once the device query reported their trays; trays 1 and 2 always.
TEST_F(ShippedRules, CoverMarkAndChapterSourcesOfferTheInstalledTrays)
{
    struct Tray {
        const char *suffix;
        uint16_t installed; // the item that says it is installed, 0: always there
    };
    const Tray trays[] = {{"TRAY1", 0},
                          {"TRAY2", 0},
                          {"TRAY3", ITEM_ndmSourceOptionTypeBank},
                          {"TRAY4", ITEM_ndmSourceOptionTypeBank},
                          {"LCT", ITEM_ndmSourceOptionTypeLCT1},
                          {"MASSTRAY5", ITEM_ndmTrayField5},
                          {"COVERFEEDER", ITEM_ndmTrayField29}};
    struct Source {
        uint16_t item;
        const char *prefix;
    };
    const Source sources[] = {{ITEM_ndmCoverInputTray, "NDMCOVERINPUTTRAY_"},
                              {ITEM_ndmBackCoverInputTray, "NDMBACKCOVERINPUTTRAY_"},
                              {ITEM_ndmMPInputTray, "NDMMPINPUTTRAY_"},
                              {ITEM_wdmChapterTray, "WDMCHAPTERTRAY_"}};
    // A cover is switched on, so that its source is not disabled as a whole.
    ItmSetValue(c, ITEM_ndmCoverType, Option("NDMCOVERTYPE_BLANK"));
    for (const Source &source : sources) {
        const ItemNode *node = Node(source.item);
        ASSERT_TRUE(node) << source.prefix;
        for (const Tray &tray : trays) {
            uint16_t option = Option((std::string(source.prefix) + tray.suffix).c_str());
            bool listed = false;
            for (const OptionRecord *o = (const OptionRecord *)node->values; o && option && !listed; o = o->next)
                listed = o->optionId == option;
            if (!listed)
                continue; // a source that does not offer this tray
            SCOPED_TRACE(std::string(source.prefix) + tray.suffix);
            for (ItmRaw installed : {0u, 1u}) {
                if (tray.installed)
                    ItmSetRaw(c, tray.installed, installed);
                EXPECT_EQ(RuleGetControlDisabled(c, node, option), tray.installed && !installed ? 1 : 0)
                    << "installed " << installed;
            }
        }
    }
}

TEST_F(ShippedRules, ColourOnlyOnColourModels)
{
    const ItemNode *color = Node(ITEM_dmColor);
    ASSERT_TRUE(color);
    uint16_t colour = Option("DMCOLOR_COLOR");
    ItmSetRaw(c, ITEM_ndmMachineTypeColor, 0);
    EXPECT_EQ(RuleGetControlDisabled(c, color, colour), 1);
    ItmSetRaw(c, ITEM_ndmMachineTypeColor, 1);
    EXPECT_EQ(RuleGetControlDisabled(c, color, colour), 0);
    EXPECT_EQ(RuleGetControlDisabled(c, color, Option("DMCOLOR_MONOCHROME")), 0);
}

TEST_F(ShippedRules, ConversionRulesAndPaperBuiltIns)
{
    // The device-mode conversion rule set puts an impossible scale back to its default.
    ItmSetRaw(c, ITEM_ndmScaleH, 900);
    const ItemNameEntry *convert = ItmFindNameEntry("NPD_ConvertDevmode");
    ASSERT_TRUE(convert);
    EXPECT_EQ(RuleRunExclusiveActions(convert->keywordId, 0, c), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 100u);

    // Automatic output paper from A3: the job-type module asks for the small paper of the
    // family (A4 at 600 dpi), and the scale follows the papers.
    ItmSetRaw(c, ITEM_dmOrientation, 1);
    ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A3"));
    ItmSetRaw(c, ITEM_ndmOutPaperSize, 1025);
    DlgRunBuiltInFunc(c, 1);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmSrcPaperWidthDot), 7016u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmDstPaperWidthDot), 4961u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 70u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleV), 70u);
}

TEST_F(ShippedRules, TheCapabilityBlockFollowsTheOptions)
{
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 1);
    ASSERT_EQ(DmBuildCapsBlock(c), 1);
    const uint8_t *caps = (const uint8_t *)c->settings + DM_COMMON_CAPS_OFFSET;
    EXPECT_EQ(caps[1], 7);
    EXPECT_EQ(caps[7] & 0x02, 0x02);
    EXPECT_EQ(caps[10] & 0x06, 0x06); // 600 and 1200 dpi
}

TEST_F(ShippedRules, ResolutionsAndTheDuplexUnitComeFromTheCapabilities)
{
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 0);
    EXPECT_EQ(CapDuplexInstalled(c), 0);
    EXPECT_EQ(CapDuplexInstalled(nullptr), 0);
    ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 1);
    EXPECT_EQ(CapDuplexInstalled(c), 1);

    LONG count = CapGetResolutions(c, nullptr);
    ASSERT_GT(count, 0);
    std::vector<LONG> pairs((size_t)count * 2);
    ASSERT_EQ(CapGetResolutions(c, pairs.data()), count);
    uint8_t expected = 0;
    for (LONG i = 0; i < count; i++)
        if (pairs[2 * i] == pairs[2 * i + 1])
            expected |= pairs[2 * i] == 400 ? 0x01 : pairs[2 * i] == 600 ? 0x02 : pairs[2 * i] == 1200 ? 0x04 : 0;
    ASSERT_EQ(DmBuildCapsBlock(c), 1);
    EXPECT_EQ(((const uint8_t *)c->settings + DM_COMMON_CAPS_OFFSET)[10], expected);
}

// Kind 4 resets to the defaults and then takes the device items stored in the printer data.
TEST_F(ShippedRules, CommonBlockKind4ReadsTheStoredDeviceItems)
{
    DWORD memory = 3;
    ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)L"RAM", REG_BINARY, (BYTE *)&memory, sizeof memory),
              (DWORD)ERROR_SUCCESS);
    ItmSetRaw(c, ITEM_ndmPrinterMemory, 0);
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    std::vector<uint8_t> incoming((uint8_t *)c->settings, (uint8_t *)c->settings + DM_DEVMODE_SIZE);
    incoming[DM_COMMON_BLOCK_OFFSET] = 4;
    incoming[DM_COMMON_BLOCK_OFFSET + 1] = 1;
    // The device refresh that follows has no device to ask here; what came before it stays in
    // the context, and a failed refresh leaves the incoming device mode as it was.
    const std::vector<uint8_t> before = incoming;
    if (DmApplyCommonBlock(c, incoming.data()) == 0)
        EXPECT_EQ(incoming, before);
    else
        EXPECT_EQ(memcmp(incoming.data(), c->settings, DM_DEVMODE_SIZE), 0);
    if (DeletePrinterDataExW(handle(), (LPWSTR)L"PrinterDriverData", (LPWSTR)L"RAM") != ERROR_SUCCESS) {
        std::wstring key = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") +
            SysGetPrinterName(c) + L"\\PrinterDriverData";
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"RAM");
    }
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrinterMemory), 3u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 0u); // the model default
    EXPECT_NE(c->work->mergeFlags & DM_MERGE_COMMON_APPLIED, 0u);
}

// Kinds 3 and 4 reload the user paper slot that dmPaperSize or ndmOutPaperSize names.
TEST_F(ShippedRules, APaperChangeReloadsTheUserPaperSlot)
{
    struct Case {
        uint32_t kind;
        uint16_t item;
        uint32_t code;
        int slot; // -1: nothing is reloaded
    } cases[] = {
        {3, ITEM_dmPaperSize, 385, 1},
        {3, ITEM_dmPaperSize, 393, 9},
        {4, ITEM_ndmOutPaperSize, 384, 0},
        {3, ITEM_dmPaperSize, 9, -1},
        {4, ITEM_ndmOutPaperSize, 394, -1},
        {5, ITEM_dmPaperSize, 385, -1},
    };
    for (const Case &k : cases) {
        int slot = k.slot >= 0 ? k.slot : 0;
        ASSERT_EQ(PstLoadFreeSizeAt(c, slot), 1);
        uint32_t stored = (uint32_t)ItmGetRaw(c, ITEM_wdmFreeSizeWidth);
        ItmSetRaw(c, ITEM_wdmFreeSizeWidth, stored + 777);
        ItmSetRaw(c, k.item, k.code);
        GeoOnPaperSizeChanged(c, k.kind);
        EXPECT_EQ(ItmGetRaw(c, ITEM_wdmFreeSizeWidth), k.slot >= 0 ? stored : stored + 777)
            << k.kind << "/" << k.code;
    }
}

// The colour-matching hooks: counts from the per-printer INI, the current entry from the
// choice of UserIcmModeDialog and the profile test of the path being edited.
struct ColourMatchingHooks : ShippedRules {
    std::wstring ini, section, dir;
    ControlDescriptor modeControls[1] = {};
    ControlDescriptor profileControls[1] = {};
    PageDescriptor pages[2] = {};
    PageTable table = {2, pages};
    PageTable *savedPages = nullptr;
    void SetUp() override
    {
        ShippedRules::SetUp();
        ini = PathGetPrinterIni(c);
        // The data folder that an installation creates.
        CreateDirectoryW(ini.substr(0, ini.rfind(L'\\')).c_str(), nullptr);
        section = ResGetLanguageCode(c);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        dir = std::wstring(temp) + L"novx_cmm_test";
        CreateDirectoryW(dir.c_str(), nullptr);
    }
    void TearDown() override
    {
        for (const wchar_t *key : {L"CmmCount", L"CmmDefault", L"CmmMax"})
            WritePrivateProfileStringW(section.c_str(), key, nullptr, ini.c_str());
        if (savedPages)
            c->pages = savedPages;
        ShippedRules::TearDown();
    }
    void SetIni(const wchar_t *key, int value)
    {
        WritePrivateProfileStringW(section.c_str(), key, std::to_wstring(value).c_str(), ini.c_str());
    }
    uint32_t Hook(uint16_t id) { return UcfGetJudgeHookValue(c, id); }
    // Pages 4010 and 4011 with the colour-matching choice and the profile path edit bound to items.
    void BindControls(uint16_t modeItem, uint16_t pathItem)
    {
        modeControls[0].controlId = 2256;
        modeControls[0].item = ItmFindRecord(c, modeItem);
        profileControls[0].controlId = 2825;
        profileControls[0].item = ItmFindRecord(c, pathItem);
        pages[0].pageId = 4010;
        pages[0].controls = modeControls;
        pages[0].controlCount = 1;
        pages[1].pageId = 4011;
        pages[1].controls = profileControls;
        pages[1].controlCount = 1;
        savedPages = c->pages;
        c->pages = &table;
    }
    std::wstring Profile(const char *name, std::string header)
    {
        std::wstring path = dir + L"\\" + std::wstring(name, name + strlen(name));
        HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD put = 0;
        WriteFile(f, header.data(), (DWORD)header.size(), &put, nullptr);
        CloseHandle(f);
        return path;
    }
    static std::string Header(const char *cmm, const char *cls, const char *space, const char *maker)
    {
        std::string h(128, '\0');
        h.replace(4, 4, cmm);
        h.replace(12, 4, cls);
        h.replace(20, 4, space);
        h.replace(36, 4, "acsp");
        h.replace(48, 4, maker);
        return h;
    }
};

TEST_F(ColourMatchingHooks, CountsComeFromThePrinterIni)
{
    EXPECT_EQ(UcfCmmGetCount(c), 0);
    EXPECT_EQ(UcfCmmGetDefault(c), 4);
    EXPECT_EQ(UcfCmmGetMax(c), 16);
    EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf21), 0u);
    SetIni(L"CmmCount", 16);
    EXPECT_EQ(UcfCmmGetCount(c), 16);
    EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf21), 1u);
    SetIni(L"CmmMax", 20);
    EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf21), 0u);
    // Items of module 2 that the module does not answer, and the items around the range.
    EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf23), 0u);
    EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf215), 0u);
    EXPECT_EQ(UcfCmmJudgeHook(c, ITEM_wdmJudgeHookUcf90), 0u);
    // Without the dialogs' controls: no current entry (before CmmDefault), no profile.
    EXPECT_EQ(UcfCmmCurrentEntry(c), -1);
    EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf20), 1u);
    EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf22), 0u);
}

TEST_F(ColourMatchingHooks, TheCurrentEntryAgainstCmmDefault)
{
    BindControls(ITEM_ndmColorMatchingMode, ITEM_wdmWmImage);
    SetIni(L"CmmCount", 6);
    SetIni(L"CmmDefault", 3);
    struct {
        uint32_t value;
        int entry;
        uint32_t before;
    } cases[] = {{200, 0, 1}, {202, 2, 1}, {203, 3, 0}, {205, 5, 0}, {206, -1, 1}, {199, -1, 1}, {1, -1, 1}};
    for (auto &k : cases) {
        ItmSetRaw(c, ITEM_ndmColorMatchingMode, k.value);
        EXPECT_EQ(UcfCmmCurrentEntry(c), k.entry) << k.value;
        EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf20), k.before) << k.value;
    }
}

TEST_F(ColourMatchingHooks, TheEditedProfileMustBeAPrinterProfileOfThisMaker)
{
    BindControls(ITEM_ndmColorMatchingMode, ITEM_wdmWmImage);
    struct {
        const char *name;
        std::string header;
        uint32_t valid;
    } cases[] = {
        {"good.icc", Header("NVXC", "prtr", "RGB ", "NOVX"), 1},
        {"monitor.icc", Header("NVXC", "mntr", "RGB ", "NOVX"), 0},
        {"lab.icc", Header("NVXC", "prtr", "Lab ", "NOVX"), 0},
        {"xyz.icc", Header("NVXC", "prtr", "XYZ ", "NOVX"), 0},
        {"othercmm.icc", Header("ABCD", "prtr", "RGB ", "NOVX"), 0},
        {"othermaker.icc", Header("NVXC", "prtr", "RGB ", "ABCD"), 0},
        {"short.icc", Header("NVXC", "prtr", "RGB ", "NOVX").substr(0, 51), 0},
    };
    for (auto &k : cases) {
        std::wstring path = Profile(k.name, k.header);
        EXPECT_EQ(UcfCmmIsValidProfile(path.c_str()), (int)k.valid) << k.name;
        ItmSetText(c, ItmFindRecord(c, ITEM_wdmWmImage), path.c_str());
        EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf22), k.valid) << k.name;
        DeleteFileW(path.c_str());
    }
    EXPECT_EQ(UcfCmmIsValidProfile((dir + L"\\missing.icc").c_str()), 0);
    EXPECT_EQ(UcfCmmIsValidProfile(L""), 0);
    EXPECT_EQ(UcfCmmIsValidProfile(nullptr), 0);
    // A path control bound to an item that holds no text.
    modeControls[0].item = nullptr;
    profileControls[0].item = ItmFindRecord(c, ITEM_wdmColorProfilePath);
    EXPECT_EQ(Hook(ITEM_wdmJudgeHookUcf22), 0u);
    RemoveDirectoryW(dir.c_str());
}

} // namespace
