// The model description file that ships with the driver, compiled with the driver's own names.
#include "model_support.h"
#include "novx_test.h"
#include "rule.h"
#include "itm_fonts.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "dlg_types.h"
#include "ctx.h"
#include "itm_ids.h"
#include "mem.h"
#include <gtest/gtest.h>
#include <string.h>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Shipped() { return ReadFileBytes(NovxSourcePath(L"common/data/NQ48C170.dat")); }

uint16_t Option(const char *name)
{
    const OptionNameEntry *e = ItmFindOptionEntryByName(name);
    return e ? e->optionId : 0;
}

uint16_t Keyword(const char *name)
{
    const ItemNameEntry *e = ItmFindNameEntry(name);
    return e ? e->keywordId : 0;
}

size_t Count(const std::string &text, const char *what)
{
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        n++;
    return n;
}

} // namespace

TEST(ShippedModel, EveryStatementCompiles)
{
    std::string text = Shipped();
    ASSERT_FALSE(text.empty());
    std::wstring path = WriteTextFile(ModelTempDir(L"shipped") + L"\\NQ48C170.dat", text);
    MdlCompileState *cs = MdlCompile(path.c_str());
    ASSERT_TRUE(cs);
    // Every item block names an item of the name tables, and every rule compiles.
    size_t nodes = 0;
    for (ItemNode *n = cs->header->chain; n; n = n->next)
        nodes++;
    EXPECT_EQ(nodes, Count(text, "\n*OpenUI "));
    size_t judges = 0;
    for (MdlJudgeRecord *j = cs->judges; j; j = j->next)
        judges++;
    EXPECT_EQ(judges, Count(text, "\n*Judge "));
    size_t strings = 0;
    for (MdlCommandString *s = cs->strings; s; s = s->next)
        strings++;
    EXPECT_EQ(strings, Count(text, "\n*CommandString "));
    for (int k = MDL_RK_ITEM; k < MDL_RK_COUNT; k++) {
        static const char *const kKeywords[] = {"", "\n*Item ", "\n*Action ", "\n*Transact ",
                                                "\n*AlertAction ", "\n*Alert "};
        size_t n = 0;
        for (MdlRuleStatement *s = cs->rules[k]; s; s = s->next) {
            n++;
            EXPECT_GT(s->count, 0u) << kKeywords[k] << s->number;
        }
        EXPECT_EQ(n, Count(text, kKeywords[k])) << kKeywords[k];
    }
    // Every pick list has its options, the font table's included.
    for (ItemNode *n = cs->header->chain; n; n = n->next) {
        if ((n->type & 3) && n->variant == 0) {
            EXPECT_TRUE(n->values) << "item " << n->itemId;
        }
    }
    MdlFreeCompileState(cs);
}

// Every alert of the model is tied to an item and answers only with buttons its box shows: an
// answer keyed by anything else (an item's name, say) never runs. An answer that names a control
// to focus names it on a page of the static templates, so the focus can move there.
TEST(ShippedModel, EveryAlertAnswersWithTheButtonsOfItsBox)
{
    std::string text = Shipped();
    CompiledModel *m = CompileText(text);
    ASSERT_TRUE(m);
    // The results each button style of a message box can give.
    const std::set<uint16_t> kResults[] = {{IDOK}, {IDOK, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
                                           {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO}, {IDRETRY, IDCANCEL}};
    std::set<const AlertEntry *> alerts;
    size_t answers = 0;
    for (const RuleSet *r = (const RuleSet *)(uintptr_t)m->header.firstRuleSet; r;
         r = (const RuleSet *)(uintptr_t)r->next) {
        for (const AlertEntry *a = (const AlertEntry *)(uintptr_t)r->alerts; a;
             a = (const AlertEntry *)(uintptr_t)a->next) {
            SCOPED_TRACE("alert of keyword " + std::to_string(r->keywordId) + ", message " + std::to_string(a->message));
            alerts.insert(a);
            EXPECT_TRUE(a->condition);
            EXPECT_NE(a->message, 0);
            EXPECT_NE(a->icon, 0xFFFF);
            EXPECT_NE(a->timing, 0xFFFF);
            ASSERT_LT(a->buttons, sizeof kResults / sizeof kResults[0]);
            for (const AlertActionEntry *e = (const AlertActionEntry *)(uintptr_t)a->alertAction; e;
                 e = (const AlertActionEntry *)(uintptr_t)e->next) {
                answers++;
                EXPECT_TRUE(kResults[a->buttons].count(e->keywordId)) << "answer key " << e->keywordId;
                if (e->pageId == 0 && e->controlId == 0)
                    continue; // an answer that moves no focus
                const PageDescriptor *page = nullptr;
                for (uint16_t i = 0; i < g_pageTemplate.count; i++)
                    if (g_pageTemplate.pages[i].pageId == e->pageId)
                        page = &g_pageTemplate.pages[i];
                ASSERT_TRUE(page) << "answer " << e->keywordId << " names no page of the templates";
                bool control = false;
                for (uint16_t c = 0; c < page->controlCount; c++)
                    control |= e->controlId != 0 && page->controls[c].controlId == e->controlId;
                EXPECT_TRUE(control) << "control " << e->controlId << " is not on " << page->templateName;
            }
        }
    }
    EXPECT_EQ(alerts.size(), Count(text, "\n*Alert ")) << "an alert no item carries never comes up";
    EXPECT_GE(answers, Count(text, "\n*AlertAction "));
    MemFree(m);
}

TEST(ShippedModel, ItemsRulesCommandsAndFonts)
{
    CompiledModel *m = CompileText(Shipped());
    ASSERT_TRUE(m);
    DriverContext ctx = {};
    ctx.compiled = m;
    const ModelHeader *h = &m->header;
    EXPECT_STREQ(h->fileVersion, L"8.64");
    ASSERT_TRUE(h->uiResDllName);
    EXPECT_STREQ(h->uiResDllName, L"NQ48UIUS.dll");

    EXPECT_EQ(RuleGetItemType(8, &ctx), MDL_TYPE_PICKPAGE);
    EXPECT_EQ(RuleGetOptionCount(8, &ctx), 17);
    EXPECT_EQ(RuleGetDefaultValue(8, &ctx), Option("DMPAPERSIZE_A4"));
    const ItemNode *paper = RuleFindNodeForItem(8, &ctx);
    const PageOptionRecord *a4 = (const PageOptionRecord *)MdlFindOptionRecord(
        Option("DMPAPERSIZE_A4"), (OptionRecord *)paper->values);
    ASSERT_TRUE(a4);
    EXPECT_EQ(a4->width, 2100);
    EXPECT_EQ(a4->length, 2970);
    int areas = 0;
    for (const PageValueRecord *v = a4->values; v; v = v->next)
        areas++;
    EXPECT_EQ(areas, 7);
    EXPECT_EQ(a4->values->resolution, Option("NDMDSTRESOLUTIONW_600"));
    EXPECT_EQ(a4->values->number[2], 4761); // 210 mm at 600 dpi less two margins of 100 dots

    EXPECT_EQ(RuleGetItemType(13, &ctx), MDL_TYPE_PICKSLOT);
    EXPECT_EQ(RuleGetDefaultValue(13, &ctx), Option("DMDEFAULTSOURCE_AUTO"));
    EXPECT_EQ(RuleGetItemType(12, &ctx), MDL_TYPE_NUMERIC);
    EXPECT_EQ(RuleGetDefaultValue(12, &ctx), 1);
    EXPECT_EQ(RuleGetItemTypeWord(39, &ctx), MDL_TYPE_IDENTITY | MDL_TYPE_PICKONE);
    EXPECT_EQ(RuleGetDefaultValue(39, &ctx), Option("NDMDSTRESOLUTIONW_600"));
    EXPECT_EQ(RuleGetItemType(207, &ctx), MDL_TYPE_STRING);

    // Rules: the staple switch is disabled without a finisher and has its actions.
    const RuleSet *staple = RuleFindExclusive(Keyword("NPD_ndmFuncSelectStaple"), &ctx);
    ASSERT_TRUE(staple);
    EXPECT_TRUE(staple->disabled);
    EXPECT_TRUE(staple->actions);
    EXPECT_TRUE(staple->actions2);
    const RuleSet *scale = RuleFindExclusive(Keyword("NPD_ndmScaleH"), &ctx);
    ASSERT_TRUE(scale);
    const AlertEntry *alert = (const AlertEntry *)(uintptr_t)scale->alerts;
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, ItmFindMessageByName(NULL, "NPD_ScaleIllegalMessage")->key);
    EXPECT_EQ(alert->icon, 0x30);
    // The device-mode conversion rule set is found by its own key.
    ASSERT_NE(Keyword("NPD_ConvertDevmode"), 0);
    EXPECT_TRUE(RuleFindExclusive(Keyword("NPD_ConvertDevmode"), &ctx));

    // The colour-matching mode: the model's four modes, then the sixteen user entries, which
    // only the colour-matching dialog lists (a rule disables them for every other list). The
    // per-object items are described as the mode is.
    EXPECT_EQ(RuleGetItemType(ITEM_ndmColorMatchingMode, &ctx), MDL_TYPE_PICKONE);
    EXPECT_EQ(RuleGetOptionCount(ITEM_ndmColorMatchingMode, &ctx), 20);
    EXPECT_EQ(RuleGetDefaultValue(ITEM_ndmColorMatchingMode, &ctx), Option("NDMCOLORMATCHINGMODE_AUTO"));
    for (uint16_t item : {ITEM_ndmColorMatchingMode, ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                          ITEM_wdmColorMatchingImage}) {
        SCOPED_TRACE(item);
        const ItemNode *node = RuleFindNodeForItem(item, &ctx);
        ASSERT_TRUE(node);
        EXPECT_EQ(RuleGetDefaultValue(item, &ctx), Option("NDMCOLORMATCHINGMODE_AUTO"));
        ASSERT_TRUE(node->rules);
        for (const char *mode : {"NDMCOLORMATCHINGMODE_AUTO", "NDMCOLORMATCHINGMODE_OFF"})
            EXPECT_FALSE(RuleFindChainedRecord(node->rules, Option(mode))) << mode;
        for (int n : {0, 15}) {
            std::string user = "NDMCOLORMATCHINGMODE_USER" + std::to_string(n);
            EXPECT_EQ(Option(user.c_str()), 565 + n);
            const ItemRuleEntry *rule = RuleFindChainedRecord(node->rules, Option(user.c_str()));
            ASSERT_TRUE(rule) << user;
            EXPECT_TRUE(rule->disabled) << user;
        }
    }

    // The choices of the sheets' lists: each item's node with its options in order, its default,
    // and the raw values the name table stores for them; per-object items as their base item.
    struct Listed {
        uint16_t item;
        uint16_t type;
        std::vector<std::pair<const char *, int32_t>> options; // name and stored value; the first is the default
    } listed[] = {
        {ITEM_ndmBookLayout, MDL_TYPE_PICKONE, {{"NDMBOOKLAYOUT_LEFT", 1}, {"NDMBOOKLAYOUT_RIGHT", 2}}},
        {ITEM_ndmQualityFuncDitherED, MDL_TYPE_PICKONE, {{"NDMQUALITYFUNCDITHERED_OFF", 0}, {"NDMQUALITYFUNCDITHERED_ON", 1}}},
        {ITEM_ndmDspLanguageID, MDL_TYPE_PICKONE,
         {{"NDMDSPLANGUAGEID_ENGLISH", 1}, {"NDMDSPLANGUAGEID_GERMAN", 4}, {"NDMDSPLANGUAGEID_FRENCH", 6}}},
        {ITEM_ndmTonerSaveDensityType, MDL_TYPE_PICKONE,
         {{"NDMTONERSAVEDENSITYTYPE_NORMAL", 0}, {"NDMTONERSAVEDENSITYTYPE_LIGHT", 1},
          {"NDMTONERSAVEDENSITYTYPE_LIGHTEST", 2}, {"NDMTONERSAVEDENSITYTYPE_CUSTOM", 256}}},
        {ITEM_ndmColorMode, MDL_TYPE_PICKONE, {{"NDMCOLORMODE_BLACK", 0}, {"NDMCOLORMODE_COMPOSITE", 1}}},
        {ITEM_wdmColorModeImage, MDL_TYPE_PICKONE, {{"NDMCOLORMODE_BLACK", 0}, {"NDMCOLORMODE_COMPOSITE", 1}}},
        {ITEM_ndmICMType, MDL_TYPE_PICKONE, {{"NDMICMTYPE_DRIVER", 0}, {"NDMICMTYPE_USER", 1}, {"NDMICMTYPE_PRINTER", 2}}},
        {ITEM_ndmICMIntent, MDL_TYPE_PICKONE,
         {{"NDMICMINTENT_PERCEPTUAL", 0}, {"NDMICMINTENT_SATURATION", 1}, {"NDMICMINTENT_RELATIVE", 2},
          {"NDMICMINTENT_ABSOLUTE", 3}}},
        {ITEM_wdmICMIntentText, MDL_TYPE_PICKONE,
         {{"NDMICMINTENT_PERCEPTUAL", 0}, {"NDMICMINTENT_SATURATION", 1}, {"NDMICMINTENT_RELATIVE", 2},
          {"NDMICMINTENT_ABSOLUTE", 3}}},
        {ITEM_ndmDstResolutionW, MDL_TYPE_PICKONE,
         {{"NDMDSTRESOLUTIONW_600", 600}, {"NDMDSTRESOLUTIONW_300", 300}, {"NDMDSTRESOLUTIONW_1200", 1200}}},
    };
    for (const Listed &l : listed) {
        SCOPED_TRACE(l.item);
        EXPECT_EQ(RuleGetItemType(l.item, &ctx), l.type);
        EXPECT_EQ(RuleGetOptionCount(l.item, &ctx), (int32_t)l.options.size());
        EXPECT_EQ(RuleGetDefaultValue(l.item, &ctx), Option(l.options[0].first));
        for (const auto &o : l.options) {
            // The name table lists the options under the base item of a per-object item.
            uint16_t named = l.item == ITEM_wdmColorModeImage  ? (uint16_t)ITEM_ndmColorMode
                             : l.item == ITEM_wdmICMIntentText ? (uint16_t)ITEM_ndmICMIntent
                                                               : l.item;
            const OptionNameEntry *e = ItmFindOptionEntry(named, Option(o.first));
            ASSERT_TRUE(e) << o.first;
            EXPECT_EQ(e->value, o.second) << o.first;
        }
    }
    EXPECT_EQ(RuleGetItemType(ITEM_ndmNUPLine, &ctx), MDL_TYPE_BOOLEAN);
    EXPECT_EQ(RuleGetDefaultValue(ITEM_ndmNUPLine, &ctx), 0);
    // The lists of functions a printer may lack have the rules that keep them from being offered:
    // removed (the profile matching's intent and type, the staple position) or greyed (the grey
    // mode, the display language, the booklet binding, the folding dialog's button).
    struct Ruled {
        const char *keyword;
        bool removed, greyed;
    } ruled[] = {{"NPD_ndmICMIntent", true, false}, {"NPD_wdmICMIntentLine", true, false},
                 {"NPD_ndmICMType", true, false}, {"NPD_ndmStapleType", true, false},
                 {"NPD_ndmColorMode", false, true}, {"NPD_wdmColorModeText", false, true},
                 {"NPD_ndmDspLanguageID", false, true}, {"NPD_ndmBookLayout", false, true},
                 {"NPD_IDC_FINISH_BUTTON_FOLDING", false, true}};
    for (const Ruled &r : ruled) {
        const RuleSet *set = RuleFindExclusive(Keyword(r.keyword), &ctx);
        ASSERT_TRUE(set) << r.keyword;
        EXPECT_EQ(set->disabled != 0, r.removed) << r.keyword;
        EXPECT_EQ(set->hidden != 0, r.greyed) << r.keyword;
    }
    // The density type sets the three densities through its actions.
    const RuleSet *density = RuleFindExclusive(Keyword("NPD_ndmTonerSaveDensityType"), &ctx);
    ASSERT_TRUE(density);
    EXPECT_TRUE(density->actions);

    // Job commands and fonts.
    for (int i = 0; i < MDL_CMD_SLOTS; i++)
        EXPECT_TRUE(h->commands[i]) << i;
    const CommandTextNode *uel = (const CommandTextNode *)h->commands[MDL_CMD_JOBSTART]->thenChain;
    ASSERT_EQ(uel->base.kind, (uint64_t)CMD_NODE_TEXT);
    EXPECT_STREQ(uel->text, "\x1b%-12345X@PJL\r\n");
    int32_t count = 0;
    FontListEntry *fonts = ItmGetDeviceFonts(&ctx, &count);
    EXPECT_EQ(count, 23);
    EXPECT_STREQ(fonts[0].name, L"Courier");
    MemFree(fonts);
    fonts = ItmGetCartridgeFonts(&ctx, &count);
    EXPECT_EQ(count, 4);
    MemFree(fonts);

    // The font table: no substitution, or the standard table (the default) with its pairs.
    const ItemNode *table = RuleFindNodeForItem(ITEM_ndmFontTable, &ctx);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->type, MDL_TYPE_FONTTBL);
    EXPECT_EQ(RuleGetOptionCount(ITEM_ndmFontTable, &ctx), 2);
    EXPECT_EQ(RuleGetDefaultValue(ITEM_ndmFontTable, &ctx), Option("NDMFONTTABLE_STANDARD"));
    const FontTblOptionRecord *none = (const FontTblOptionRecord *)MdlFindOptionRecord(
        Option("NDMFONTTABLE_NONE"), (OptionRecord *)table->values);
    const FontTblOptionRecord *standard = (const FontTblOptionRecord *)MdlFindOptionRecord(
        Option("NDMFONTTABLE_STANDARD"), (OptionRecord *)table->values);
    ASSERT_TRUE(none && standard);
    EXPECT_EQ(none->pairCount, 0);
    ASSERT_EQ(standard->pairCount, 11);
    EXPECT_STREQ(standard->trueTypeNames[0], "Arial");
    EXPECT_STREQ(standard->deviceNames[0], "Helvetica");
    EXPECT_STREQ(standard->trueTypeNames[10], "Wingdings");
    EXPECT_STREQ(standard->deviceNames[10], "ITC Zapf Dingbats");
    FontSubstEntry *pairs = ItmGetFontSubstitutions(&ctx, &count);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(count, 11);
    EXPECT_STREQ(pairs[6].trueTypeName, L"Century Gothic");
    EXPECT_STREQ(pairs[6].deviceName, L"ITC Avant Garde Gothic");
    // Every device font of a pair is one of the model's device fonts.
    fonts = ItmGetDeviceFonts(&ctx, &count);
    for (int i = 0; i < 11; i++) {
        bool listed = false;
        for (int j = 0; j < count && !listed; j++)
            listed = wcscmp(fonts[j].name, pairs[i].deviceName) == 0;
        EXPECT_TRUE(listed) << i;
    }
    MemFree(fonts);
    MemFree(pairs);
    MemFree(m);
}

// Every layout the pages-per-sheet list offers reaches the printer as a NUP line: an order the
// printer has no word for would print one page per sheet, so the model does not offer it.
TEST(ShippedModel, EveryOfferedLayoutHasThePrintersWord)
{
    CompiledModel *m = CompileText(Shipped());
    ASSERT_TRUE(m);
    DriverContext ctx = {};
    ctx.compiled = m;
    const ItemNode *node = RuleFindNodeForItem(ITEM_ndmNUPType, &ctx);
    ASSERT_TRUE(node);
    int layouts = 0;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = o->next) {
        const OptionNameEntry *e = ItmFindOptionEntry(ITEM_ndmNUPType, (uint16_t)o->optionId);
        ASSERT_TRUE(e && e->name);
        std::string text = o->text ? o->text : "";
        if (e->value == 0) {
            EXPECT_EQ(text, "") << e->name;
            continue;
        }
        layouts++;
        EXPECT_EQ(text.rfind("@PJL SET NUP=", 0), 0u) << e->name << ": " << text;
    }
    EXPECT_GE(layouts, 2);
}

// The paper list of the options page offers the papers the driver prints, in the paper size's
// order, and every tray holds the model's default paper until the printer or the user says
// otherwise.
TEST(ShippedModel, TraysOfferAndHoldThePrintedPapers)
{
    CompiledModel *m = CompileText(Shipped());
    ASSERT_TRUE(m);
    DriverContext ctx = {};
    ctx.compiled = m;
    // An option's name after its item's part ("A4" of "NDMTRAY1PAPER_A4").
    auto paper = [](uint16_t item, uint16_t option) {
        const OptionNameEntry *e = ItmFindOptionEntry(item, option);
        const char *under = e ? strchr(e->name, '_') : nullptr;
        return std::string(under ? under + 1 : "?");
    };
    auto papers = [&](const ItemNode *node, uint16_t item) {
        std::vector<std::string> out;
        for (const OptionRecord *o = node ? (const OptionRecord *)node->values : nullptr; o; o = o->next)
            out.push_back(paper(item, (uint16_t)o->optionId));
        return out;
    };
    std::vector<std::string> printed = papers(RuleFindNodeForItem(ITEM_dmPaperSize, &ctx), ITEM_dmPaperSize);
    ASSERT_EQ(printed.size(), 17u);
    const ItemNode *shown = RuleGetKeywordNode(&ctx, Keyword("NPD_TrayPaperShown"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(papers(shown, ITEM_ndmTray1Paper), printed);

    std::string standard = paper(ITEM_dmPaperSize, (uint16_t)RuleGetDefaultValue(ITEM_dmPaperSize, &ctx));
    EXPECT_EQ(standard, "A4");
    for (uint16_t tray : {ITEM_ndmTray1Paper, ITEM_ndmTray2Paper, ITEM_ndmTray3Paper, ITEM_ndmTray4Paper,
                          ITEM_ndmTray26PaperLCT1, ITEM_ndmTray28PaperManual}) {
        SCOPED_TRACE(tray);
        EXPECT_EQ(paper(tray, (uint16_t)RuleGetDefaultValue(tray, &ctx)), standard);
    }
    MemFree(m);
}
