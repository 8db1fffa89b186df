// The job-type module's events, built-in functions and judge hook, and the watermark module's
// built-in function, on a context of the test queue.
#include "setup_fixture.h"
#include "novx_clipboard.h"
#include "ucf_job.h"
#include "ucf_wmk.h"
#include "ucf_modules.h"
#include "bidi.h"
#include "ctx.h"
#include "hook.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "pst.h"
#include "rule.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct JobModule : SetupTest {};

TEST_F(JobModule, SeparationCycleFromCopiesAndItsJudgeHook)
{
    struct Case { int16_t copies, cycle; uint32_t over; int16_t cycleAfter901; };
    const Case cases[] = {
        {2, 3, 1, 2}, {3, 3, 0, 3}, {0, 3, 1, 3}, {-1, 3, 1, 3}, {5, -2, 0, 5},
    };
    for (const Case &c : cases) {
        Set(ITEM_dmCopies, (uint16_t)c.copies);
        Set(ITEM_ndmSeparationSheetCycle, (uint16_t)c.cycle);
        EXPECT_EQ(UcfGetJudgeHookValue(ctx, ITEM_wdmJudgeHookUcf90), c.over) << c.copies << " " << c.cycle;
        HookItemNotify(ctx, 901);
        EXPECT_EQ((int16_t)Raw(ITEM_ndmSeparationSheetCycle), c.cycleAfter901) << c.copies;
    }
    EXPECT_EQ(UcfJobJudgeHook(ctx, ITEM_wdmJudgeHookUcf90 + 1), 0u);
    EXPECT_EQ(UcfJobOnBuiltInFunc(ctx, 902, nullptr), 0);
    // 324 without a current page and 250 without a job-control module still answer.
    ctx->currentPageId = 0;
    EXPECT_EQ(UcfJobOnBuiltInFunc(ctx, 324, nullptr), 1);
}

TEST_F(JobModule, EventsAnswerTheirRecords)
{
    BidiAnswerEvent extended = {0};
    HookBroadcastEvent(ctx, UCF_EVENT_TRAY_QUERY_EXTENDED, &extended);
    EXPECT_EQ(extended.answer, 1u);

    uint32_t all = 7;
    HookBroadcastEvent(ctx, UCF_EVENT_LIST_ALL_RESOLUTIONS, &all);
    EXPECT_EQ(all, 0u);

    struct { int64_t answer; } small = {0};
    HookBroadcastEvent(ctx, UCF_EVENT_AUTO_OUTPUT_SMALL, &small);
    EXPECT_EQ(small.answer, 1);

    // The fallback resolution is the model's default, in its stored form.
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_ndmDstResolutionW);
    ASSERT_NE(rec, nullptr);
    UcfResolutionFallbackEvent fallback = {nullptr, rec, -5};
    HookBroadcastEvent(ctx, UCF_EVENT_RESOLUTION_FALLBACK, &fallback);
    int32_t want = RuleGetDefaultValue(ITEM_ndmDstResolutionW, ctx);
    if (rec->info && rec->info->values && (RuleGetItemType(ITEM_ndmDstResolutionW, ctx) & 1))
        want = (int32_t)ItmValueToRaw(ctx, rec, (uint32_t)want);
    EXPECT_EQ(fallback.value, want);

    // A combo whose item changed after the apply keeps its list through the next refresh.
    ControlDescriptor combo = {};
    UcfComboChangedEvent changed = {&combo, 3};
    HookBroadcastEvent(ctx, UCF_EVENT_COMBO_CHANGED, &changed);
    EXPECT_EQ(combo.lockFlags & UCF_LOCK_KEEP_LIST, UCF_LOCK_KEEP_LIST);
    UcfComboChangedEvent none = {nullptr, 3};
    HookBroadcastEvent(ctx, UCF_EVENT_COMBO_CHANGED, &none);

    // Events the module does not act on are left to the sender.
    EXPECT_EQ(UcfJobOnEvent(ctx, 33, nullptr, nullptr), 0);
}

TEST_F(JobModule, ControlRefreshRemovesEditTabControlsByPlugInItems)
{
    // EditTab's copy-guard and watermark controls and one other control.
    const uint16_t ids[] = {2928, 2929, 2974, 2088, 2089, 2090, 2091, 2092, 2406, 2407, 2039};
    ControlDescriptor controls[11] = {};
    for (int i = 0; i < 11; i++)
        controls[i].controlId = ids[i];
    PageDescriptor edit = {};
    edit.pageId = 1003;
    edit.controls = controls;
    edit.controlCount = 11;
    struct Case { uint32_t guard, wm; uint16_t page; };
    const Case cases[] = {{0, 0, 1003}, {1, 0, 1003}, {0, 1, 1003}, {1, 1, 1003}, {1, 1, 1002}};
    for (const Case &c : cases) {
        for (ControlDescriptor &ctl : controls)
            ctl.state = 0x4;
        edit.pageId = c.page;
        Set(ITEM_ndmFunc2SelectUICtrlCopyGuard, c.guard);
        Set(ITEM_ndmFunc2SelectUICtrlWaterMark, c.wm);
        UcfPageControlEvent e = {&edit, &controls[10]};
        EXPECT_EQ(UcfJobOnEvent(ctx, UCF_EVENT_CONTROL_REFRESH, &e, nullptr), 1);
        bool editTab = c.page == 1003;
        for (int i = 0; i < 11; i++) {
            uint32_t want = !editTab || i == 10 ? 0 : i < 3 ? c.guard : c.wm;
            EXPECT_EQ(controls[i].state & 3u, want) << ids[i] << " page " << c.page;
            EXPECT_EQ(controls[i].state & 0xCu, 0x4u) << ids[i];
        }
    }
    // Without a control nothing is removed.
    for (ControlDescriptor &ctl : controls)
        ctl.state = 0;
    edit.pageId = 1003;
    UcfPageControlEvent noControl = {&edit, nullptr};
    EXPECT_EQ(UcfJobOnEvent(ctx, UCF_EVENT_CONTROL_REFRESH, &noControl, nullptr), 1);
    EXPECT_EQ(controls[0].state, 0);
}

TEST_F(JobModule, CancelOfAnOwnSheetPageRestoresTheAdjustedColourItems)
{
    PageDescriptor own = {};
    own.flags = PAGE_OWN_SHEET;
    PageDescriptor dialog = {};
    dialog.flags = PAGE_DIALOG;
    Set(ITEM_ndmColorMatchingMode, 1);
    Set(ITEM_wdmColorMatchingLine, 2);
    ctx->work->cmmAdjust.flags = 0x1 | 0x4;
    ctx->work->cmmAdjust.saved[0] = 7;
    ctx->work->cmmAdjust.saved[2] = 9;

    // Not a page of its own sheet: nothing.
    UcfPageEvent e = {&dialog};
    HookBroadcastEvent(ctx, UCF_EVENT_DIALOG_CANCEL, &e);
    EXPECT_EQ(Raw(ITEM_ndmColorMatchingMode), 1u);
    EXPECT_EQ(ctx->work->cmmAdjust.flags, 0x5);

    e.page = &own;
    HookBroadcastEvent(ctx, UCF_EVENT_DIALOG_CANCEL, &e);
    EXPECT_EQ(Raw(ITEM_ndmColorMatchingMode), 7u);
    EXPECT_EQ(Raw(ITEM_wdmColorMatchingLine), 9u);
    // The cancel ends with the OK event, which drops the record.
    EXPECT_EQ(ctx->work->cmmAdjust.flags, 0);
}

// What a page's edit refuses as it is typed: the network key and its second entry printable
// ASCII and backspace; the authentication user name the character rule for names, its password
// and second entry the rule for texts; the job's owner, document and merge file names every
// character but the double quote. Other edits, and the same IDs on other pages, are left alone.
TEST_F(JobModule, TypingFiltersOfTheJobAndAuthenticationTexts)
{
    struct Case { uint16_t page, control; wchar_t ch; LRESULT refused; };
    const Case cases[] = {
        {4019, 2988, L' ', 0}, {4019, 2988, L'~', 0}, {4019, 2988, L'"', 0}, {4019, 2988, 8, 0},
        {4019, 2988, 31, 1}, {4019, 2988, 127, 1}, {4019, 2988, L'\r', 1}, {4019, 2988, 0xE9, 1},
        {4021, 2999, L'A', 0}, {4021, 2999, 8, 0}, {4021, 2999, 9, 1}, {4021, 2999, 0x3042, 1},
        {4022, 3003, L'a', 0}, {4022, 3003, 8, 0}, {4022, 3003, L'"', 1}, {4022, 3003, 9, 1},
        {4022, 3003, 0x100, 1},
        {4022, 3006, L'"', 0}, {4022, 3006, L'a', 0}, {4022, 3006, 0x1F, 1}, {4022, 3006, 0x100, 1},
        {4020, 2996, L'"', 0}, {4020, 2996, 8, 0}, {4020, 2996, 0x1B, 1},
        {1019, 2423, L'"', 1}, {1019, 2532, L'"', 1}, {1019, 2243, L'"', 1}, {1019, 3058, L'"', 1},
        {1019, 3059, L'"', 1}, {1019, 3107, L'"', 1},
        {1019, 2423, L'\'', 0}, {1019, 2243, 9, 0}, {1019, 3107, 0x3042, 0},
        // Not filtered: the user ID and the job passwords as typed, the IDs on other pages.
        {1019, 2241, L'"', 0}, {1019, 2245, L'"', 0}, {1019, 3108, 1, 0}, {4021, 2988, 1, 0},
        {4019, 2999, 1, 0}, {4020, 3006, 1, 0}, {1010, 2423, L'"', 0}, {4022, 2996, 1, 0},
    };
    for (const Case &k : cases) {
        PageDescriptor page = {};
        page.pageId = k.page;
        ControlDescriptor control = {};
        control.controlId = k.control;
        EXPECT_EQ(UcfJobOnControlMessage(ctx, &page, &control, WM_CHAR, k.ch, 0, nullptr), k.refused)
            << "page " << k.page << " edit " << k.control << " char " << (unsigned)k.ch;
    }
}

// The paste filters on the clipboard's text: the user ID only ASCII letters and digits, the
// authentication user name the rule for names, the job's names no double quote (a lead byte
// and its trail byte skipped); each scans only as many bytes as its edit holds. Secrets and the
// disk limit never take a paste.
TEST_F(JobModule, PasteFiltersOfTheJobAndAuthenticationTexts)
{
    const bool dbcs = IsDBCSLeadByte(0x81) != 0;
    const std::string longName(128, 'a');
    struct Case {
        int kind;
        std::string text;
        int refused; // -1: refused only where 0x81 is no lead byte of the system code page
    };
    const Case cases[] = {
        {UCF_PASTE_USER_ID, "user01", 0}, {UCF_PASTE_USER_ID, "AZaz09", 0}, {UCF_PASTE_USER_ID, "", 0},
        {UCF_PASTE_USER_ID, "user 01", 1}, {UCF_PASTE_USER_ID, "user-1", 1}, {UCF_PASTE_USER_ID, "\xE9t\xE9", 1},
        {UCF_PASTE_USER_ID, "\x81\x40", 1},
        // Only the eight bytes the edit holds are looked at.
        {UCF_PASTE_USER_ID, "ABCDEFGH!", 0}, {UCF_PASTE_USER_ID, "ABCDEFG!", 1},
        {UCF_PASTE_AUTH_USER, "alice", 0}, {UCF_PASTE_AUTH_USER, "al\"ice", 1}, {UCF_PASTE_AUTH_USER, "a\tb", 1},
        {UCF_PASTE_AUTH_USER, "\x81\x40", -1}, {UCF_PASTE_AUTH_USER, longName + "\"", 0},
        {UCF_PASTE_AUTH_USER, longName.substr(1) + "\"", 1},
        {UCF_PASTE_NO_QUOTE_16, "owner name", 0}, {UCF_PASTE_NO_QUOTE_16, "own\"er", 1},
        {UCF_PASTE_NO_QUOTE_16, std::string(15, 'o') + "\"", 1}, {UCF_PASTE_NO_QUOTE_16, std::string(16, 'o') + "\"", 0},
        // A quote as the trail byte of a double-byte character is part of that character.
        {UCF_PASTE_NO_QUOTE_16, "\x81\"", dbcs ? 0 : 1}, {UCF_PASTE_NO_QUOTE_16, "\x81\x40\"", 1},
        {UCF_PASTE_NO_QUOTE_16, "ab\x81", 0},
        {UCF_PASTE_NO_QUOTE_65, std::string(64, 'm') + "\"", 1}, {UCF_PASTE_NO_QUOTE_65, std::string(65, 'm') + "\"", 0},
        {UCF_PASTE_NO_QUOTE_65, "C:\\merge<1>", 0},
        {UCF_PASTE_NO_QUOTE_17, std::string(16, 'd') + "\"", 1}, {UCF_PASTE_NO_QUOTE_17, std::string(17, 'd') + "\"", 0},
        {UCF_PASTE_NO_QUOTE_17, "report 'final'", 0},
        {UCF_PASTE_NEVER, "", 1}, {UCF_PASTE_NEVER, "1234", 1},
        {0, "\"", 0}, {99, "\"", 0},
    };
    for (const Case &k : cases) {
        int want = k.refused >= 0 ? k.refused : dbcs ? 1 : 0;
        EXPECT_EQ(UcfJobPasteRefused(k.kind, k.text.c_str()), want) << "kind " << k.kind << " text " << k.text;
    }
}

// A paste reaches the filter of its page and edit, which reads the clipboard's text: a text with
// a blank and a quote is refused by the user ID, the authentication user name and the job's
// names; a plain one only by the secrets and the disk limit. Other edits let every paste go on.
TEST_F(JobModule, PasteReadsTheClipboardForTheEditsPage)
{
    struct Case { uint16_t page, control; LRESULT quoted, plain; };
    const Case cases[] = {
        {1010, 2241, 1, 0}, {1019, 2241, 1, 0}, {4022, 3003, 1, 0},
        {1019, 2423, 1, 0}, {1019, 2243, 1, 0}, {1019, 2532, 1, 0}, {1019, 3058, 1, 0}, {1019, 3059, 1, 0},
        {1019, 3107, 1, 0},
        {1019, 2245, 1, 1}, {1019, 2533, 1, 1}, {1019, 3060, 1, 1}, {1019, 3108, 1, 1}, {4022, 3006, 1, 1},
        {4019, 2988, 1, 1}, {4029, 3110, 1, 1},
        {1010, 2423, 0, 0}, {4019, 2241, 0, 0}, {4021, 2999, 0, 0}, {4020, 2996, 0, 0}, {1019, 2527, 0, 0},
    };
    for (int plain = 0; plain < 2; plain++) {
        ASSERT_TRUE(NovxPutClipboardText(plain ? "abc1" : "a \"b")) << "no clipboard";
        for (const Case &k : cases) {
            PageDescriptor page = {};
            page.pageId = k.page;
            ControlDescriptor control = {};
            control.controlId = k.control;
            EXPECT_EQ(UcfJobOnControlMessage(ctx, &page, &control, WM_PASTE, 0, 0, nullptr), plain ? k.plain : k.quoted)
                << "page " << k.page << " edit " << k.control << (plain ? " plain" : " quoted");
        }
    }
    // An empty clipboard lets the paste go on.
    ASSERT_TRUE(NovxPutClipboardText(nullptr));
    PageDescriptor page = {};
    page.pageId = 1019;
    ControlDescriptor control = {};
    control.controlId = 2241;
    EXPECT_EQ(UcfJobOnControlMessage(ctx, &page, &control, WM_PASTE, 0, 0, nullptr), 0);
}

// The output-tray name edits of the after-printing page tell which tray's name has the focus:
// the edit of tray n sets n as it gains the focus and 0 as it loses it; the labels between the
// edits, the IDs around them and the same IDs on another page change nothing.
TEST_F(JobModule, OutputTrayNameEditsTellTheTrayInFocus)
{
    struct Case { uint16_t page, control; UINT message; ItmRaw before, after; };
    const Case cases[] = {
        {1015, 2193, WM_SETFOCUS, 0, 1}, {1015, 2197, WM_SETFOCUS, 0, 3}, {1015, 2209, WM_SETFOCUS, 2, 9},
        {1015, 2197, WM_KILLFOCUS, 3, 0}, {1015, 2209, WM_KILLFOCUS, 9, 0},
        {1015, 2194, WM_SETFOCUS, 5, 5}, {1015, 2208, WM_KILLFOCUS, 5, 5}, {1015, 2192, WM_SETFOCUS, 5, 5},
        {1015, 2191, WM_SETFOCUS, 5, 5}, {1015, 2210, WM_SETFOCUS, 5, 5}, {1015, 2211, WM_SETFOCUS, 5, 5},
        {1015, 2195, WM_PAINT, 5, 5}, {1010, 2197, WM_SETFOCUS, 5, 5},
    };
    for (const Case &k : cases) {
        PageDescriptor page = {};
        page.pageId = k.page;
        ControlDescriptor control = {};
        control.controlId = k.control;
        ItmSetValue(ctx, ITEM_wdmPrintPostTrayNo, k.before);
        EXPECT_EQ(UcfJobOnControlMessage(ctx, &page, &control, k.message, 0, 0, nullptr), 0) << k.control;
        EXPECT_EQ(ItmGetValue(ctx, ITEM_wdmPrintPostTrayNo), k.after)
            << "page " << k.page << " control " << k.control << " message " << k.message;
    }
}

// The user-code dialog's OK asks for a confirmation first, in the confirmation dialog opened as a
// linked dialog over it: Yes (or OK) lets the OK go on; No keeps the user-code dialog open, and so
// does a cancelled confirmation, which must not accept the code.
struct Launched {
    int calls;
    uint32_t mode;
    uint16_t pageId;
    HWND parent;
    intptr_t answer;
};
Launched g_launched;
intptr_t AnswerDialog(DriverContext *, uint32_t mode, uint16_t pageId, HWND parent)
{
    g_launched.calls++;
    g_launched.mode = mode;
    g_launched.pageId = pageId;
    g_launched.parent = parent;
    return g_launched.answer;
}

TEST_F(JobModule, UserCodeOkWaitsForTheConfirmation)
{
    HookSetDialogLauncher(AnswerDialog);
    PageDescriptor page = {};
    page.pageId = 1027;
    page.window = (HWND)(uintptr_t)0x1234;
    struct Case { intptr_t answer; LRESULT keptOpen; } cases[] = {
        {IDYES, 0}, {IDOK, 0}, {IDNO, 1}, {IDCANCEL, 1},
    };
    for (const Case &k : cases) {
        g_launched = Launched{0, 0, 0, nullptr, k.answer};
        EXPECT_EQ(UcfJobOnControlMessage(ctx, &page, nullptr, WM_COMMAND, IDOK, 0, nullptr), k.keptOpen)
            << "answer " << k.answer;
        EXPECT_EQ(g_launched.calls, 1);
        EXPECT_EQ(g_launched.pageId, 1028);
        EXPECT_EQ(g_launched.mode, 4u);
        EXPECT_EQ(g_launched.parent, page.window);
    }
    // Cancel and the other buttons of the user-code dialog ask nothing.
    g_launched = Launched{0, 0, 0, nullptr, IDNO};
    for (WPARAM command : {(WPARAM)IDCANCEL, (WPARAM)9, (WPARAM)3106})
        EXPECT_EQ(UcfJobOnControlMessage(ctx, &page, nullptr, WM_COMMAND, command, 0, nullptr), 0) << command;
    EXPECT_EQ(g_launched.calls, 0);
    HookSetDialogLauncher(nullptr);
}

struct WatermarkModule : SetupTest {};

TEST_F(WatermarkModule, BuiltInFunctionSavesTheSelectedStampOnlyWhileOn)
{
    // Two stamps of our own.
    PstSetStampCount(ctx, 0);
    SetText(ITEM_wdmWmChar, L"ZERO");
    ASSERT_TRUE(PstSaveStampAt(ctx, 0));
    SetText(ITEM_wdmWmChar, L"ONE");
    ASSERT_TRUE(PstSaveStampAt(ctx, 1));
    int count = PstGetStampCount(ctx);
    ASSERT_EQ(count, 2);
    PstLoadStampAt(ctx, 1);
    std::wstring original = Text(ITEM_wdmWmChar);
    ASSERT_EQ(original, L"ONE");

    struct Case { uint32_t on; int index; bool saved; };
    const Case cases[] = {{0, 1, false}, {1, count, false}, {1, 1, true}};
    for (const Case &c : cases) {
        PstLoadStampAt(ctx, 1);
        SetText(ITEM_wdmWmChar, L"CHANGED");
        Set(ITEM_ndmWmID, (uint32_t)c.index);
        Set(ITEM_ndmFuncSelectWaterMark, c.on);
        EXPECT_EQ(UcfWmkOnBuiltInFunc(ctx, 327, nullptr), 1);
        PstLoadStampAt(ctx, 1);
        EXPECT_EQ(Text(ITEM_wdmWmChar), c.saved ? std::wstring(L"CHANGED") : original) << c.on << " " << c.index;
        EXPECT_EQ(PstGetStampCount(ctx), count);
    }
    EXPECT_EQ(UcfWmkOnBuiltInFunc(ctx, 326, nullptr), 0);
}

} // namespace
