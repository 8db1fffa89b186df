// Pages of a context the test holds itself, run by the page procedure on the test's own thread:
// page initialisation, applying a value under the rules with its conflict messages, the page
// refresh that follows, and the closing of a dialog. Message boxes are answered by a helper
// thread, as a user would.
#include "novx_box_answer.h"
#include "novx_queue_test.h"
#include "ctl.h"
#include "ctl_apply.h"
#include "ctx.h"
#include "dlg.h"
#include "dlg_apply.h"
#include "dlg_refresh.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "path.h"
#include "pst.h"
#include "res.h"
#include "rule.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace {

uint16_t Option(const char *name)
{
    const OptionNameEntry *e = ItmFindOptionEntryByName(name);
    return e ? e->optionId : 0;
}

int16_t KeywordOf(const char *name)
{
    const ItemNameEntry *e = ItmFindNameEntry(name);
    return e ? (int16_t)e->keywordId : 0;
}

void Pump()
{
    MSG m;
    for (int round = 0; round < 3; round++) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(10);
    }
}

struct PageFixture : NovxQueueTest {
    DriverContext *c = nullptr;
    HWND parent = nullptr;
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        HookSetFirstChanceHandler(DlgSetPageInitTexts);
        c = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->compiled, nullptr);
        ASSERT_NE(c->pages, nullptr);
        ASSERT_NE(ResLoadLanguageDll(c), nullptr);
        parent = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 700, 600, NULL, NULL, NULL, NULL);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override
    {
        if (parent)
            DestroyWindow(parent);
        Pump();
        if (c)
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        HookSetFirstChanceHandler(nullptr);
        NovxQueueTest::TearDown();
    }
    // A page window made from its template and run by the page procedure, after its first layout.
    PageDescriptor *Open(uint16_t pageId)
    {
        c->currentPageId = (int16_t)pageId;
        HWND w = CreateDialogParamW(c->languageDll, MAKEINTRESOURCEW(pageId), parent, DlgPageProc, (LPARAM)c);
        EXPECT_NE(w, nullptr) << pageId;
        Pump();
        PageDescriptor *page = ItmFindPage(c, pageId);
        EXPECT_EQ(page->window, w);
        EXPECT_EQ(c->work->layoutPending, 0);
        return page;
    }
    ControlDescriptor *Control(PageDescriptor *page, uint16_t id)
    {
        ControlDescriptor *ctl = ItmFindControl(c, page, id);
        EXPECT_NE(ctl, nullptr) << id;
        return ctl;
    }
    // A control of the given type bound to an item, as a type handler sees it.
    ControlDescriptor Bound(const char *keyword, int16_t type)
    {
        ControlDescriptor ctl = {};
        ctl.keywordId = KeywordOf(keyword);
        ctl.controlId = 2999;
        ctl.controlType = type;
        ctl.item = ItmFindRecordByKeyword(c, (uint16_t)ctl.keywordId);
        ctl.node = RuleGetKeywordNode(c, (uint16_t)ctl.keywordId);
        EXPECT_NE(ctl.node, nullptr) << keyword;
        return ctl;
    }
    static bool Shown(const ControlDescriptor *ctl)
    {
        return (GetWindowLongW(ctl->window, GWL_STYLE) & WS_VISIBLE) != 0;
    }
};

// ---- initialisation ------------------------------------------------------------------------

TEST_F(PageFixture, InitialisationBindsTheControlsAndPreparesTheWorkArea)
{
    // The preset the settings select gives its stored name; a watermark whose stamp does not
    // exist is switched off; the interface marks itself started.
    const wchar_t *ini = PathGetPrinterIni(c);
    std::wstring section = IniGetPrinterSection(c);
    wchar_t oldName[256] = {}, oldComment[256] = {};
    IniReadString(section.c_str(), L"PresetList5Name", L"", oldName, 256, ini);
    IniReadString(section.c_str(), L"PresetList5Comment", L"", oldComment, 256, ini);
    IniWriteString(section.c_str(), L"PresetList5Name", L"Booklets", ini);
    IniWriteString(section.c_str(), L"PresetList5Comment", L"two-sided, stapled", ini);
    ItmSetValue(c, ITEM_ndmPresetNo, 119 + 5);
    ItmSetRaw(c, ITEM_wdmUIStart, 0);
    ItmSetRaw(c, ITEM_ndmFuncSelectWaterMark, 1);
    ItmSetRaw(c, ITEM_ndmWmID, 250);

    PageDescriptor *basic = Open(1002);
    IniWriteString(section.c_str(), L"PresetList5Name", oldName[0] ? oldName : nullptr, ini);
    IniWriteString(section.c_str(), L"PresetList5Comment", oldComment[0] ? oldComment : nullptr, ini);

    EXPECT_EQ(ItmGetRaw(c, ITEM_wdmUIStart), 1u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectWaterMark), 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmWmID), 0u);
    wchar_t text[600] = {};
    ItmGetText(c, ItmFindRecord(c, ITEM_wdmPresetName), text);
    EXPECT_STREQ(text, L"Booklets");
    ItmGetText(c, ItmFindRecord(c, ITEM_wdmPresetComment), text);
    EXPECT_STREQ(text, L"two-sided, stapled");
    EXPECT_NE(c->work->chapterRows, nullptr);
    EXPECT_NE(c->work->greyBrush, nullptr);
    EXPECT_NE(c->work->whiteBrush, nullptr);
    EXPECT_EQ(c->work->pictureBackColour, GetSysColor(COLOR_BTNFACE));
    EXPECT_NE(c->work->undo[0], nullptr) << "the settings snapshot of the sheet";
    EXPECT_EQ(c->work->sheetOwnerPageId, 1002);
    EXPECT_EQ(DlgAnyItemChanged(c), 0);

    // Every control of every page is bound to its item and node, and knows its own ID.
    int bound = 0;
    for (uint16_t p = 0; p < c->pages->count; p++) {
        const PageDescriptor &pg = c->pages->pages[p];
        for (uint16_t k = 0; k < pg.controlCount; k++) {
            const ControlDescriptor &ctl = pg.controls[k];
            EXPECT_EQ(ctl.aliasId, ctl.controlId);
            if (ctl.item)
                bound++;
        }
    }
    EXPECT_GE(bound, 100);
    ControlDescriptor *paper = Control(basic, 2017);
    EXPECT_EQ(paper->item, ItmFindRecord(c, ITEM_dmPaperSize));
    EXPECT_NE(paper->node, nullptr);
    EXPECT_NE(paper->savedWndProc, nullptr) << "subclassed by its type";
    // Initialised once: another page only gets its windows.
    EXPECT_EQ(DlgInitPage(c, basic), basic->controlCount);
}

// ---- applying a value and the refresh -----------------------------------------------------------

TEST_F(PageFixture, AnAcceptedValueRunsItsActionsAndTheRefreshShowsDependentControls)
{
    ItmSetValue(c, ITEM_ndmCoverType, Option("NDMCOVERTYPE_OFF"));
    PageDescriptor *covers = Open(1042);
    ControlDescriptor *source = Control(covers, 2701);
    ControlDescriptor *type = Control(covers, 2702);
    // Without a cover there is no cover source: removed (hidden, greyed), the window hidden.
    EXPECT_EQ(source->state & 3, 1);
    EXPECT_EQ((source->state >> 2) & 3, 1);
    EXPECT_FALSE(Shown(source));
    EXPECT_TRUE(Shown(type));

    // A handler stores the value and the dispatcher repaints the page: the source appears.
    EXPECT_EQ(CtlSetValueAndApply(c, covers, type, Option("NDMCOVERTYPE_BLANK")), 0);
    EXPECT_EQ(ItmGetValue(c, ITEM_ndmCoverType), Option("NDMCOVERTYPE_BLANK"));
    EXPECT_TRUE(DlgAnyItemChanged(c));
    PostMessageW(covers->window, WM_PAINT, 0, 0);
    Pump();
    EXPECT_EQ(source->state & 0xF, 0);
    EXPECT_TRUE(Shown(source));
    EXPECT_TRUE(IsWindowEnabled(source->window));
    EXPECT_FALSE(DlgAnyItemChanged(c)) << "the refresh clears the change bits";

    // And goes again when the cover is switched off.
    EXPECT_EQ(CtlSetValueAndApply(c, covers, type, Option("NDMCOVERTYPE_OFF")), 0);
    DlgRefreshPage(c, covers, 0);
    EXPECT_FALSE(Shown(source));

    // The node's action list: staples send the job to the finisher; the control's built-in
    // function runs after it (2 marks the settings as registered).
    PageDescriptor *finish = Open(1004);
    ControlDescriptor *staple = Control(finish, 2090);
    ItmSetValue(c, ITEM_ndmOutputTrayID, Option("NDMOUTPUTTRAYID_UPPER"));
    ItmClearChangeFlags(c, 0x10000000u);
    staple->builtInFunc = 2;
    EXPECT_EQ(CtlSetValueAndApply(c, finish, staple, 1), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectStaple), 1u);
    EXPECT_EQ(ItmGetValue(c, ITEM_ndmOutputTrayID), Option("NDMOUTPUTTRAYID_FINISHER"));
    EXPECT_TRUE(ItmGetChangeFlags(c) & 0x10000000u);
    // Without a page nothing is stored.
    EXPECT_EQ(CtlSetValueAndApply(c, nullptr, staple, 0), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectStaple), 1u);
}

TEST_F(PageFixture, ConflictMessagesAreAnsweredAndKeepOrTakeBackTheChange)
{
    PageDescriptor *finish = Open(1004);
    ItmSetValue(c, ITEM_ndmMediaType, Option("NDMMEDIATYPE_OHP"));
    ControlDescriptor duplex = Bound("NPD_ndmFuncSelectDuplex", 22);
    // OK and Cancel: OK keeps the change and runs its answer, which turns 2-sided printing off
    // again (the public duplex field with it); Cancel takes the change back and runs nothing.
    struct Case { int answer; int refused; uint32_t dmDuplex; } cases[] = {{IDOK, 0, 1}, {IDCANCEL, 1, 2}};
    for (const Case &k : cases) {
        ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 0);
        ItmSetRaw(c, ITEM_dmDuplex, 2);
        NovxBoxAnswer box(k.answer);
        EXPECT_EQ(CtlSetValueAndApply(c, finish, &duplex, 1), k.refused) << k.answer;
        box.Wait();
        EXPECT_TRUE(box.shown) << k.answer;
        EXPECT_NE(box.text.find(L"2-sided printing cannot be used"), std::wstring::npos);
        EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 0u) << k.answer;
        EXPECT_EQ(ItmGetRaw(c, ITEM_dmDuplex), k.dmDuplex) << k.answer;
    }

    // A numeric edit's conflict counts as OK at once (OK's answer has run before any box shows);
    // its message comes when the page gets to it, and that answer changes nothing any more.
    ControlDescriptor number = duplex;
    number.controlType = 63;
    number.controlId = 2090; // a control of the page, so the deferred message finds it
    ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 0);
    ItmSetRaw(c, ITEM_dmDuplex, 2);
    EXPECT_EQ(CtlSetValueAndApply(c, finish, &number, 1), 0);
    EXPECT_EQ(ItmGetRaw(c, ITEM_dmDuplex), 1u);
    MSG pending;
    EXPECT_TRUE(PeekMessageW(&pending, finish->window, DLG_MSG_DEFERRED_CONFLICT, DLG_MSG_DEFERRED_CONFLICT,
                             PM_NOREMOVE));
    {
        NovxBoxAnswer box(IDCANCEL);
        Pump();
        box.Wait();
        EXPECT_TRUE(box.shown);
    }
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 0u);
    EXPECT_EQ(ItmGetRaw(c, ITEM_dmDuplex), 1u);
    ItmSetValue(c, ITEM_ndmMediaType, Option("NDMMEDIATYPE_PLAIN"));

    // OK only: an information keeps the change, a warning takes it back.
    ItmSetValue(c, ITEM_ndmPrnMethod, Option("NDMPRNMETHOD_STORED"));
    ControlDescriptor owner = Bound("NPD_ndmOwnerName", 61);
    {
        NovxBoxAnswer box(IDOK);
        EXPECT_EQ(CtlApplyValue(c, finish, &owner, 0, 0), 0);
        box.Wait();
        EXPECT_NE(box.text.find(L"owner name"), std::wstring::npos);
    }
    ControlDescriptor scale = Bound("NPD_ndmScaleH", 22);
    ItmSetRaw(c, ITEM_ndmScaleH, 100);
    {
        NovxBoxAnswer box(IDOK);
        EXPECT_EQ(CtlSetValueAndApply(c, finish, &scale, 500), 1);
        box.Wait();
        EXPECT_NE(box.text.find(L"25 and 400"), std::wstring::npos);
    }
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 100u);
    // The same check before a dialog opens: the answer, 0 without a conflict.
    {
        NovxBoxAnswer box(IDCANCEL);
        ItmSetRaw(c, ITEM_ndmScaleH, 500);
        EXPECT_EQ(DlgCheckConflictAndOpen(c, finish, scale.node), IDCANCEL);
    }
    ItmSetRaw(c, ITEM_ndmScaleH, 100);
    EXPECT_EQ(DlgCheckConflictAndOpen(c, finish, scale.node), 0);
}

// Each alert of the shipped model, come up on the settings it is about and answered OK: its
// answer's actions run and the focus lands on the control the answer names, on its page (or
// stays where it was).
TEST_F(PageFixture, EachAlertsOkAnswerRunsAndFocusesItsControl)
{
    PageDescriptor *basic = Open(1002), *others = Open(1005), *type = Open(1019);
    auto text = [&](uint16_t item, const wchar_t *value) { ItmSetText(c, ItmFindRecord(c, item), value); };
    struct Case {
        const char *keyword, *what;
        std::function<void()> setUp, check;
        PageDescriptor *page;
        int control;
    } cases[] = {
        {"NPD_ndmFuncSelectDuplex", "2-sided printing on A6",
         [&] {
             ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, 1); // the unit, so the check box takes the focus
             DlgRefreshPage(c, basic, 1);
             ItmSetValue(c, ITEM_dmPaperSize, Option("DMPAPERSIZE_A6"));
             ItmSetRaw(c, ITEM_ndmFuncSelectDuplex, 1);
         },
         [&] { EXPECT_EQ(ItmGetRaw(c, ITEM_ndmFuncSelectDuplex), 0u); }, basic, 2035},
        // The zoom edit gets the focus back with its own deferred message, not from the answer.
        {"NPD_ndmScaleH", "a zoom of 500", [&] { ItmSetRaw(c, ITEM_ndmScaleH, 500); },
         [&] { EXPECT_EQ(ItmGetRaw(c, ITEM_ndmScaleH), 100u); }, basic, 2030},
        {"NPD_ndmUserID", "a locked print without a user ID",
         [&] { ItmSetValue(c, ITEM_ndmPrnMethod, Option("NDMPRNMETHOD_SECURITY")); text(ITEM_ndmUserID, L""); },
         [] {}, others, 2110},
        {"NPD_ndmJOBPassword", "a sample print without a user ID",
         [&] { ItmSetValue(c, ITEM_ndmPrnMethod, Option("NDMPRNMETHOD_PROOF")); text(ITEM_ndmUserID, L""); },
         [] {}, others, 2110},
        {"NPD_ndmOwnerName", "a stored job without an owner",
         [&] { ItmSetValue(c, ITEM_ndmPrnMethod, Option("NDMPRNMETHOD_STORED")); text(ITEM_ndmOwnerName, L""); },
         [] {}, type, 2423},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ControlDescriptor bound = Bound(k.keyword, 22);
        ASSERT_TRUE(bound.node && bound.node->rules);
        k.setUp();
        const AlertEntry *alert = RuleFindTrueCondition((const AlertEntry *)(uintptr_t)bound.node->rules->alerts, c);
        ASSERT_NE(alert, nullptr) << "no alert comes up";
        SetFocus(GetDlgItem(basic->window, 2030));
        RuleApplyActionsAndFocus(alert, IDOK, c);
        k.check();
        EXPECT_EQ(GetFocus(), GetDlgItem(k.page->window, k.control)) << "focus on " << GetDlgCtrlID(GetFocus());
    }
    // The names given, the job alerts do not come up.
    ItmSetValue(c, ITEM_ndmPrnMethod, Option("NDMPRNMETHOD_SECURITY"));
    text(ITEM_ndmUserID, L"user1");
    text(ITEM_ndmOwnerName, L"owner1");
    for (const char *keyword : {"NPD_ndmUserID", "NPD_ndmJOBPassword", "NPD_ndmOwnerName"}) {
        ControlDescriptor bound = Bound(keyword, 22);
        EXPECT_EQ(RuleGetResultValue(bound.node, c), 0u) << keyword;
    }
    ItmSetValue(c, ITEM_ndmPrnMethod, Option("NDMPRNMETHOD_NORMAL"));
    text(ITEM_ndmUserID, L"");
    ControlDescriptor user = Bound("NPD_ndmUserID", 22);
    EXPECT_EQ(RuleGetResultValue(user.node, c), 0u) << "a normal print asks for no user ID";
}

TEST_F(PageFixture, RefreshFollowsThePresetAndNeverNests)
{
    PageDescriptor *basic = Open(1002);
    // A setting changed by hand drops the selected preset and its name; the log code and the
    // chapter count do not.
    ItmSetValue(c, ITEM_ndmPresetNo, 119);
    DlgClearChangeBits(c);
    ItmSetText(c, ItmFindRecord(c, ITEM_ndmLogCode), L"1234");
    ItmSetRaw(c, ITEM_wdmChapterNum, 2);
    DlgRefreshPage(c, basic, 0);
    EXPECT_EQ(ItmGetValue(c, ITEM_ndmPresetNo), 119u);
    ItmSetValue(c, ITEM_dmOrientation, ItmGetValue(c, ITEM_dmOrientation) == 1 ? 2 : 1);
    DlgRefreshPage(c, basic, 0);
    EXPECT_EQ(ItmGetValue(c, ITEM_ndmPresetNo), 118u);

    // A refresh asked for while one runs does nothing (its work is left to the running one).
    PageDescriptor *covers = Open(1042);
    ControlDescriptor *source = Control(covers, 2701);
    ItmSetValue(c, ITEM_ndmCoverType, Option("NDMCOVERTYPE_BLANK"));
    c->work->refreshBusy = 1;
    DlgRefreshPage(c, covers, 1);
    EXPECT_FALSE(Shown(source));
    c->work->refreshBusy = 0;
    DlgRefreshPage(c, covers, 1);
    EXPECT_TRUE(Shown(source));
    ItmSetValue(c, ITEM_ndmCoverType, Option("NDMCOVERTYPE_OFF"));
}

// ---- the page procedure ------------------------------------------------------------------------

TEST_F(PageFixture, ClosingADialogRecordsTheAnswerAndWaitsForAPendingConflict)
{
    // A name no preset has, for changed settings: the presets module's checks let OK close.
    ItmSetValue(c, ITEM_ndmPresetNo, 118);
    ItmSetText(c, ItmFindRecord(c, ITEM_wdmPresetName), L"Closing test");
    PageDescriptor *save = Open(1032);
    HWND window = save->window;
    // OK while a conflict message is still queued: the dialog stays open.
    PostMessageW(window, DLG_MSG_DEFERRED_CONFLICT, 2452, 0);
    SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(save->window, window);
    Pump();
    struct Case { int id; int accepted; } cases[] = {{IDCANCEL, 0}, {IDOK, 1}};
    for (const Case &k : cases) {
        save = Open(1032);
        c->work->linkedDialogOpen = 1;
        SendMessageW(save->window, WM_COMMAND, k.id, 0);
        EXPECT_EQ(c->work->dialogAccepted, k.accepted) << k.id;
        EXPECT_EQ(save->window, nullptr) << "the closed dialog forgets its windows";
        EXPECT_EQ(c->work->linkedDialogOpen, 0) << "closing ends the linked-dialog guard";
    }
}

TEST_F(PageFixture, TwoPagesSetTheirTextsWhenTheyAreCreated)
{
    // OptionConfigDialog names its feed radio buttons by the machine's feed: the first feeds
    // the short edge first on a machine of feed kind 1, the long edge on the others. EditTab's
    // 2088 is the watermark check box and 2407 the overlay button, not the chapter source's text
    // and tray: the check box keeps its caption.
    struct { ItmRaw feed; const wchar_t *first, *second; } feeds[] = {
        {1, L"Short edge first", L"Long edge first"}, {0, L"Long edge first", L"Short edge first"}};
    wchar_t text[64] = {};
    for (const auto &f : feeds) {
        ItmSetRaw(c, ITEM_ndmMachineTypeFeed, f.feed);
        PageDescriptor *options = Open(1011);
        GetDlgItemTextW(options->window, 2173, text, 64);
        EXPECT_STREQ(text, f.first) << f.feed;
        GetDlgItemTextW(options->window, 2175, text, 64);
        EXPECT_STREQ(text, f.second) << f.feed;
        DestroyWindow(options->window);
    }
    PageDescriptor *layout = Open(1003);
    GetDlgItemTextW(layout->window, 2088, text, 64);
    EXPECT_STREQ(text, L"Print watermark");
}

LRESULT TakeEverything(DriverContext *, void *, void *, UINT message, WPARAM, LPARAM)
{
    return message == WM_USER + 5 ? 7 : 0;
}

TEST_F(PageFixture, TheFirstChanceHandlerAnswersBeforeTheModules)
{
    HookSetFirstChanceHandler(TakeEverything);
    EXPECT_EQ(HookWindowMessage(c, nullptr, nullptr, WM_USER + 5, 0, 0), 7);
    EXPECT_EQ(HookWindowMessage(nullptr, nullptr, nullptr, WM_USER + 5, 0, 0), 7) << "also without a context";
    HookSetFirstChanceHandler(DlgSetPageInitTexts);
    EXPECT_EQ(DlgSetPageInitTexts(c, nullptr, nullptr, WM_INITDIALOG, 0, 0), 0);
    EXPECT_EQ(HookWindowMessage(c, nullptr, nullptr, WM_USER + 5, 0, 0), 0);
}

} // namespace
