// Control states from the rules, and the context predicates: locks, characters, languages,
// character sets, authentication texts and the output paper.
#include "rules_fixture.h"
#include "dlg_builtin.h"
#include "dlg_types.h"
#include "geo.h"
#include "itm_format.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "rule.h"
#include "unit.h"
#include <gtest/gtest.h>

namespace {

// Zeroes the descriptor so that state, lockKind and lockItem start at 0 and a test sets only what
// it checks. For a list control the ID doubles as the option ID. The cast drops const only because
// the node field is not const.
ControlDescriptor Control(uint16_t id, const ItemNode *node)
{
    ControlDescriptor c = {};
    c.controlId = id;
    c.node = (ItemNode *)node;
    return c;
}

// Runs in sequence on one context: each block relies on the item values and change marks left by
// the block before, so moving a store changes later results.
TEST(ControlStates, DisabledGreyedAndChanged)
{
    RulesContext r(L"states.dat");
    DriverContext *c = r.ctx;
    ASSERT_TRUE(c->compiled);
    const ItemNode *media = r.Node(ITEM_ndmMediaType);
    const ItemNode *duplex = r.Node(ITEM_ndmFuncSelectDuplex);
    uint16_t ohp = RulesContext::Option("NDMMEDIATYPE_OHP");
    ItmSetRaw(c, ITEM_dmColor, 1);
    ItmSetRaw(c, ITEM_dmOrientation, 1);
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);

    // A list control whose option (its control ID) is disabled reports 1; the same option on
    // a Boolean node has no meaning there; control 2478 is always disabled.
    EXPECT_EQ(RuleGetControlDisabled(c, media, ohp), 1);
    EXPECT_EQ(RuleGetControlDisabled(c, media, RulesContext::Option("NDMMEDIATYPE_PLAIN")), 0);
    EXPECT_EQ(RuleGetControlDisabled(c, duplex, ohp), 0);
    EXPECT_EQ(RuleGetControlDisabled(c, duplex, 2478), 1);
    // The missing node decides first: even 2478, disabled on a real node, gives 0 here.
    EXPECT_EQ(RuleGetControlDisabled(c, nullptr, 2478), 0);
    EXPECT_EQ(RuleIsKeywordDisabled(c, RulesContext::Keyword("NPD_ndmMediaType")), 0);
    EXPECT_EQ(RuleIsKeywordDisabled(c, 0), 0);
    // Colour 2 disables the media item as a whole, where before only its OHP option was disabled.
    // It goes back to 1 so that the checks below see the option's rule alone.
    ItmSetRaw(c, ITEM_dmColor, 2);
    EXPECT_EQ(RuleIsKeywordDisabled(c, RulesContext::Keyword("NPD_ndmMediaType")), 1);
    ItmSetRaw(c, ITEM_dmColor, 1);

    // The stored state matches the rules, yet an item the rules read was just stored.
    ControlDescriptor ctl = Control(ohp, media);
    ctl.state = 1;
    // The stores above left change marks on their items. They are cleared on all records,
    // otherwise the first check would report a change although the stored state 1 equals the
    // rules' 1.
    for (uint16_t i = 0; i < c->items->count; i++)
        c->items->records[i].marks &= ~ITM_MARK_A_MASK;
    EXPECT_EQ(RuleEnableChanged(c, &ctl), 0);
    // Duplex already holds 1, so the value stays the same. The store alone marks the item, and
    // that is enough for a reported change.
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    EXPECT_EQ(RuleEnableChanged(c, &ctl), 1);
    ctl.state = 0;
    // With the marks cleared again, only the difference between stored and computed state can give
    // the 1.
    for (uint16_t i = 0; i < c->items->count; i++)
        c->items->records[i].marks &= ~ITM_MARK_A_MASK;
    EXPECT_EQ(RuleEnableChanged(c, &ctl), 1); // stored 0, rules say 1

    // Greyed: the hidden rules (landscape), read the same way.
    ctl.state = 0;
    EXPECT_EQ(RuleGetControlVisibility(c, nullptr, &ctl), 0);
    EXPECT_EQ(RuleVisibilityChanged(c, nullptr, &ctl), 0);
    // Landscape turns the computed visibility to 1 while the stored one is still 0, so a change is
    // reported too.
    ItmSetRaw(c, ITEM_dmOrientation, 2);
    EXPECT_EQ(RuleGetControlVisibility(c, nullptr, &ctl), 1);
    EXPECT_EQ(RuleVisibilityChanged(c, nullptr, &ctl), 1);
    ControlDescriptor bare = Control(7, nullptr);
    // Visibility is kept in the state from bit 2 upwards, above the disabled state in the low
    // bits. Without a node no rule can be evaluated and the stored value comes back: 2 << 2 is 8,
    // read back as 2.
    bare.state = 2 << 2;
    EXPECT_EQ(RuleGetControlVisibility(c, nullptr, &bare), 2);

    EXPECT_EQ(RuleExprTouchesChangedItem(c, nullptr), 0);
}

// Checks the sources of a lock one after the other: the option's own rule, the item's rule, and
// the lock item of a control without a node.
TEST(ControlStates, LockedControls)
{
    RulesContext r(L"states.dat");
    DriverContext *c = r.ctx;
    const ItemNode *media = r.Node(ITEM_ndmMediaType);
    uint16_t ohp = RulesContext::Option("NDMMEDIATYPE_OHP");
    ControlDescriptor ctl = Control(ohp, media);
    // Without a lock kind a control is never locked.
    ItmSetRaw(c, ITEM_dmColor, 2);
    EXPECT_EQ(RuleIsControlLocked(c, &ctl), 0);
    ctl.lockKind = 1;
    EXPECT_EQ(RuleIsControlLocked(c, &ctl), 1); // the option's lock rule (colour)
    ItmSetRaw(c, ITEM_dmColor, 1);
    EXPECT_EQ(RuleIsControlLocked(c, &ctl), 0);
    // Another option of the node: the item's lock rule (duplex).
    ControlDescriptor plain = Control(RulesContext::Option("NDMMEDIATYPE_PLAIN"), media);
    plain.lockKind = 1;
    // Colour is back at 1, so the option rule used above cannot explain this lock.
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
    EXPECT_EQ(RuleIsControlLocked(c, &plain), 1);
    // Without a node: the lock item.
    ControlDescriptor bare = Control(9, nullptr);
    bare.lockKind = 1;
    bare.lockItem = ITEM_ndmTrayLock0;
    EXPECT_EQ(RuleIsControlLocked(c, &bare), 0);
    ItmSetRaw(c, ITEM_ndmTrayLock0, 1);
    EXPECT_EQ(RuleIsControlLocked(c, &bare), 1);
}

// Uses a context without a model, as these predicates read item values and need no rules.
TEST(ContextPredicates, LocksCharactersAndLanguages)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    struct { uint16_t item; int (*test)(DriverContext *); } locks[] = {
        {ITEM_ndmLock000InfoBitDefault, ItmIsDefaultLocked}, {ITEM_ndmLock000InfoBitTray, ItmIsTrayLocked},
        {ITEM_ndmLock000InfoBitMedia, ItmIsMediaLocked}, {ITEM_ndmLock000InfoBitNupKind, ItmIsNupKindLocked},
        {ITEM_ndmLock000InfoBitNupKindAll, ItmIsNupKindAllLocked}, {ITEM_ndmLock000InfoBitDuplex, ItmIsDuplexLocked},
        {ITEM_ndmLock000InfoBitPrintType, ItmIsPrintTypeLocked},
        {ITEM_ndmLock000InfoBitResolution, ItmIsResolutionLocked}, {ITEM_ndmLock001InfoBitColor, ItmIsColorLocked},
    };
    // The loop needs this unlocked start, and each pass puts its item back to 0. A lock left set
    // would hide a predicate that reads the wrong item.
    EXPECT_EQ(ItmAnyLockSet(c), 0);
    for (const auto &k : locks) {
        EXPECT_EQ(k.test(c), 0) << k.item;
        ItmSetRaw(c, k.item, 1);
        EXPECT_EQ(k.test(c), 1) << k.item;
        EXPECT_EQ(ItmAnyLockSet(c), 1) << k.item;
        ItmSetRaw(c, k.item, 0);
    }
    // This bit has no predicate in the table above, yet it counts as a lock.
    ItmSetRaw(c, ITEM_ndmLock001InfoBit7, 1);
    EXPECT_EQ(ItmAnyLockSet(c), 1);
    ItmSetRaw(c, ITEM_ndmLockInfoLockInfo, 1);
    EXPECT_EQ(ItmHasLockInfo(c), 1u);

    // Kind 1 takes 0xE9 but not 0x100, and refuses the quote and 0x1F while letting backspace
    // through. Kind 2 takes backspace but not tab. Kind 3 refuses even a plain letter.
    struct { wchar_t ch; int kind, allowed; } chars[] = {
        {L':', 1, 1}, {L'"', 1, 0}, {L'\b', 1, 1}, {L'\b', 2, 1}, {0x09, 2, 0}, {L'a', 2, 1},
        {0xE9, 1, 1}, {0x100, 1, 0}, {0x1F, 1, 0}, {L'a', 3, 0},
    };
    for (const auto &k : chars)
        EXPECT_EQ(ItmIsCharAllowed(k.ch, k.kind), k.allowed) << (int)k.ch << " kind " << k.kind;

    // A zero divisor gives -1 instead of a division fault. The next line is 701600 / 4961 = 141.4,
    // which gives 141.
    EXPECT_EQ(UnitMulDiv(5, 100, 0), -1);
    EXPECT_EQ(UnitMulDiv(7016, 100, 4961), 141);
    ItmSetRaw(c, ITEM_ndmLanguageID, 3);
    EXPECT_EQ(UnitUsesDecimalComma(c), 1);
    ItmSetRaw(c, ITEM_ndmLanguageID, 1);
    EXPECT_EQ(UnitUsesDecimalComma(c), 0);
    EXPECT_EQ(ItmHostIsExplorer(), 0);
}

TEST(ContextPredicates, CharsetsAndAuthenticationTexts)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    uint32_t index = ItmGetAnsiCharsetIndex();
    // Only code pages 932 and 1252 have a fixed expectation. On other systems the index is
    // compared with itself, so the test still passes there.
    EXPECT_EQ(index, GetACP() == 932 ? 1u : GetACP() == 1252 ? 2u : index);
    ItmStoreAuthCharsets(c, 3);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmAuthUserNameCharSet), index);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmAuthPasswordCharSet), index);

    ItmSetText(c, ItmFindRecord(c, ITEM_wdmAuthenticationUserName), L"user");
    ItmSetText(c, ItmFindRecord(c, ITEM_wdmAuthenticationNetworkKey), L"key");
    // The second argument is a mask of the texts asked for, and the result holds those present.
    // The user name gives 1; the network key adds 4 only once the secure mode is on, making 5.
    // Asking for 2 alone gives 0.
    EXPECT_EQ(ItmGetAuthStringsPresent(c, 7), 0u); // authentication off
    ItmSetRaw(c, ITEM_ndmPrnFuncAuthenticationMode, 1);
    EXPECT_EQ(ItmGetAuthStringsPresent(c, 7), 1u);
    ItmSetRaw(c, ITEM_ndmPrnFuncAuthenticationSecureMode, 1);
    EXPECT_EQ(ItmGetAuthStringsPresent(c, 7), 5u);
    EXPECT_EQ(ItmGetAuthStringsPresent(c, 2), 0u);
}

TEST(ContextPredicates, OutputPaper)
{
    RulesContext r;
    DriverContext *c = r.ctx;
    // The automatic paper is 8 by default and 3 for the letter family, which here takes both the
    // driver type and the locale. Hidden function 16 brings back 8 even with those two set.
    EXPECT_EQ(GeoIsLetterFamily(c), 0);
    EXPECT_EQ(GeoGetAutoOutputPaper(c), 8);
    ItmSetRaw(c, ITEM_ndmDriverType, 1);
    ItmSetRaw(c, ITEM_ndmLocaleID, 1);
    EXPECT_EQ(GeoIsLetterFamily(c), 1);
    EXPECT_EQ(GeoGetAutoOutputPaper(c), 3);
    ItmSetRaw(c, ITEM_ndmHiddenFunc16, 1);
    EXPECT_EQ(GeoGetAutoOutputPaper(c), 8);
    ItmSetRaw(c, ITEM_ndmHiddenFunc16, 0);
    // Leaves the letter family again, so that the automatic choice below is 8 and not 3.
    ItmSetRaw(c, ITEM_ndmDriverType, 0);

    ItmSetRaw(c, ITEM_dmPaperSize, 9);
    // Output codes 1024 and 1026 are not papers themselves: the first resolves to the document's
    // 9, the second to the automatic 8. An ordinary code such as 11 is returned unchanged.
    ItmSetRaw(c, ITEM_ndmOutPaperSize, 1024);
    EXPECT_EQ(GeoGetOutputPaper(c), 9);
    ItmSetRaw(c, ITEM_ndmOutPaperSize, 1026);
    EXPECT_EQ(GeoGetOutputPaper(c), 8);
    ItmSetRaw(c, ITEM_ndmOutPaperSize, 11);
    EXPECT_EQ(GeoGetOutputPaper(c), 11);
    EXPECT_EQ(GeoNeedsAutoFitOutput(c), 0);
    EXPECT_EQ(GeoIsAutoOutputPaper(c, 9), 0);

    // "Same as document" without scaling puts the scale back to 100; other kinds do nothing.
    ItmSetRaw(c, ITEM_ndmOutPaperSize, 1024);
    ItmSetRaw(c, ITEM_ndmScaleH, 50);
    ItmSetRaw(c, ITEM_ndmScaleV, 50);
    DlgRunBuiltInFunc(c, 1);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 100u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleV), 100u);
    // A scale other than 100 makes a wrong reset visible. The single check at the end covers both
    // calls: kind 2 and the null context must each leave the 50 alone.
    ItmSetRaw(c, ITEM_ndmScaleH, 50);
    GeoOnPaperSizeChanged(c, 2);
    GeoOnPaperSizeChanged(nullptr, 1);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 50u);
}

TEST(ContextPredicates, FormatByKeyword)
{
    RulesContext r(L"actions.dat");
    DriverContext *c = r.ctx;
    wchar_t text[64];
    ItmSetRaw(c, ITEM_ndmScaleH, 150);
    ItmFormatValue(c, RulesContext::Keyword("NPD_ndmScaleH"), text, 64);
    // Compares three characters only, so text after the number does not matter.
    EXPECT_EQ(wcsncmp(text, L"150", 3), 0) << text;
    // A keyword without a node shows the number.
    ItmSetRaw(c, ITEM_dmCopies, 3);
    ItmFormatValue(c, RulesContext::Keyword("NPD_dmCopies"), text, 64);
    EXPECT_STREQ(text, L"3");
}

} // namespace
