// Hook dispatch, feature switches, undo snapshots, font tables and the page tables.
#include <gtest/gtest.h>
#include "core_fixture.h"
#include "hook.h"
#include "mem.h"
#include "font.h"
#include "itm_fonts.h"
#include "sys.h"
#include "ui_state.h"
#include "itm_ids.h"
#include "ucf_modules.h"
#include <string.h>

TEST(HookSwitches, StaticFeatureSet)
{
    // Of the listed numbers 2, 7 and 11 are on. 32 and 1000 make sure that numbers beyond 31
    // answer 0 instead of wrapping round to a lower bit.
    struct Case {
        uint32_t feature;
        int on;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 0}, {6, 0}, {7, 1}, {8, 0}, {10, 0}, {11, 1},
                 {12, 0}, {23, 0}, {31, 0}, {32, 0}, {1000, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(SysFeatureEnabled(c.feature), c.on) << c.feature;
    HandContext h;
    EXPECT_EQ(SysTestModelFlags(h.ctx, 1), 0);
    h.ctx->work->modelFlags = 4;
    // One common bit is enough: 4 & 6 is 4, and the answer is still a plain 1.
    EXPECT_EQ(SysTestModelFlags(h.ctx, 6), 1);
    EXPECT_EQ(SysTestModelFlags(NULL, 6), 0);
}

// Counts the calls of each handler, with the index being the handler's N. The handlers get it
// through privateData, so the counts stay local to one test.
struct Calls {
    int builtIn[4];
    int message[4];
    int event[4];
    int lastEvent;
};

// N picks the counter and Answer is the fixed result. Each pair makes a function of its own, whose
// address can stand in a module record.
template <int N, int Answer>
static int BuiltIn(DriverContext *, uint16_t, void *priv)
{
    ((Calls *)priv)->builtIn[N]++;
    return Answer;
}
template <int N, int Answer>
static LRESULT Message(DriverContext *, void *, void *, UINT, WPARAM, LPARAM, void *priv)
{
    ((Calls *)priv)->message[N]++;
    return Answer;
}
template <int N, int Answer>
static int Event(DriverContext *, int event, void *, void *priv)
{
    ((Calls *)priv)->event[N]++;
    ((Calls *)priv)->lastEvent = event;
    return Answer;
}

TEST(HookDispatch, WalksInOrderAndStopsAtTheFirstHandlerThatAnswers)
{
    HandContext h;
    Calls calls = {};
    UcfModuleRecord recs[4] = {};
    recs[0].privateData = &calls; // no handlers: skipped
    // Record 1 answers 0, so the walk goes on; record 2 answers and ends it; record 3 would answer
    // too and has to stay at zero calls.
    recs[1] = {0, &calls, BuiltIn<1, 0>, Message<1, 0>, Event<1, 0>};
    recs[2] = {0, &calls, BuiltIn<2, 1>, Message<2, 77>, Event<2, 1>};
    recs[3] = {0, &calls, BuiltIn<3, 1>, Message<3, 5>, Event<3, 1>};
    UcfModuleTable table = {4, recs};

    HookItemNotify(h.ctx, 124); // no table yet: nothing happens
    EXPECT_EQ(HookWindowMessage(h.ctx, NULL, NULL, WM_COMMAND, 0, 0), 0);
    h.ctx->work->modules = &table;
    HookItemNotify(h.ctx, 124);
    // The handler's own result is passed back: 77 from record 2, not 5 from record 3 and not a
    // plain 1.
    EXPECT_EQ(HookWindowMessage(h.ctx, NULL, NULL, WM_COMMAND, 1, 2), 77);
    HookBroadcastEvent(h.ctx, 30, NULL);
    EXPECT_EQ(calls.builtIn[1], 1);
    EXPECT_EQ(calls.builtIn[2], 1);
    EXPECT_EQ(calls.builtIn[3], 0);
    EXPECT_EQ(calls.message[2], 1);
    EXPECT_EQ(calls.message[3], 0);
    EXPECT_EQ(calls.event[1], 1);
    EXPECT_EQ(calls.event[3], 0);
    EXPECT_EQ(calls.lastEvent, 30);
    // The table and its records are locals that are destroyed before h, so the context must not
    // keep pointing at them.
    h.ctx->work->modules = nullptr;
}

TEST(HookDispatch, TableIsBuiltFromTheModuleRecordsAndFreed)
{
    HandContext h;
    UcfLoadHookTable(h.ctx);
    ASSERT_NE(h.ctx->work->modules, nullptr);
    uint32_t count = 0;
    UcfGetModuleTable(&count);
    EXPECT_EQ(h.ctx->work->modules->count, (int32_t)count);
    UcfFreeHookTable(h.ctx);
    EXPECT_EQ(h.ctx->work->modules, nullptr);
    UcfFreeHookTable(h.ctx); // twice is harmless
}

// Items used by the undo tests: three numbers of area 2, and the font items.
struct UndoContext : HandContext {
    UndoContext()
    {
        Place(1460, ITM_T_U32, 4, 2, 0);
        Place(ITEM_ndmFontTableNum, ITM_T_U32, 4, 2, 8);
        Place(ITEM_ndmFontTable, ITM_T_U32, 4, 2, 12);
        Place(ITEM_ndmDeviceFontNum, ITM_T_U32, 4, 2, 16);
        Place(ITEM_ndmDeviceFont, ITM_T_U32, 4, 2, 20);
        Place(ITEM_ndmOptionFontNum, ITM_T_U32, 4, 2, 24);
        Place(ITEM_ndmOptionFont, ITM_T_U32, 4, 2, 28);
    }
    uint32_t Value() { return (uint32_t)ItmGetRaw(ctx, 1460); }
};

// Each push saves the item's value together with the undo counters: 1 with 10, 2 with 20, 3 with
// 30. The value 4 is set after the last push, so the first pop throws it away and brings back 3.
TEST(HookUndo, PopsRestoreSnapshotsInReverseOrder)
{
    UndoContext u;
    for (uint32_t v = 1; v <= 3; v++) {
        ItmSetRaw(u.ctx, 1460, v);
        u.ctx->work->undoCounter[3] = (int32_t)v * 10;
        CtxPushUndo(u.ctx);
    }
    ItmSetRaw(u.ctx, 1460, 4);
    EXPECT_EQ(u.ctx->work->settingsChanged, 1);
    // The record pointer is fetched once and read again after each pop, so a pop has to restore
    // the records in place.
    ItemRecord *rec = ItmFindRecord(u.ctx, 1460);
    EXPECT_NE(rec->marks & ITM_MARK_A_MASK, 0u);
    // v is unsigned, so the loop has to end at 1: a condition of v >= 0 would always hold.
    for (uint32_t v = 3; v >= 1; v--) {
        CtxPopUndo(u.ctx, 1);
        EXPECT_EQ(u.Value(), v);
        EXPECT_EQ(u.ctx->work->undoCounter[3], (int32_t)v * 10);
        EXPECT_EQ(u.ctx->work->settingsChanged, 0);
        EXPECT_EQ(rec->marks & ITM_MARK_A_MASK, 0u);
    }
    // A pop without restore keeps the current settings.
    ItmSetRaw(u.ctx, 1460, 8);
    CtxPushUndo(u.ctx);
    // The snapshot holds 8. Popping with 0 drops it, and the later 9 stays.
    ItmSetRaw(u.ctx, 1460, 9);
    CtxPopUndo(u.ctx, 0);
    EXPECT_EQ(u.Value(), 9u);
}

// Registers a table of one substitution row and returns the reference that is stored in the font
// item. The table lives until FontTableFree or an undo step releases it.
static uint32_t SubstTable(const wchar_t *tt, const wchar_t *dev)
{
    FontSubstEntry *rows = (FontSubstEntry *)MemAllocZero(sizeof(FontSubstEntry));
    wcscpy(rows->trueTypeName, tt);
    wcscpy(rows->deviceName, dev);
    return FontTableRegister(rows);
}

TEST(HookFonts, DeviceFontsAndSubstitution)
{
    UndoContext u;
    DeviceFontEntry *dev = (DeviceFontEntry *)MemAllocZero(2 * sizeof(DeviceFontEntry));
    wcscpy(dev[0].name, L"Courier");
    wcscpy(dev[1].name, L"Letter Gothic");
    DeviceFontEntry *opt = (DeviceFontEntry *)MemAllocZero(sizeof(DeviceFontEntry));
    wcscpy(opt[0].name, L"Barcode");
    uint32_t devRef = FontTableRegister(dev), optRef = FontTableRegister(opt);
    ItmSetRaw(u.ctx, ITEM_ndmDeviceFontNum, 2);
    ItmSetRaw(u.ctx, ITEM_ndmDeviceFont, devRef);
    ItmSetRaw(u.ctx, ITEM_ndmOptionFontNum, 1);
    ItmSetRaw(u.ctx, ITEM_ndmOptionFont, optRef);
    // Two device fonts and one option font are numbered as one list: 0 and 1 are the device fonts,
    // 2 is the option font, and 3 lies past the end and gives an empty string instead of null.
    EXPECT_EQ(CtxGetDeviceFontCount(u.ctx), 3u);
    EXPECT_STREQ(CtxGetDeviceFontName(u.ctx, 1), L"Letter Gothic");
    EXPECT_STREQ(CtxGetDeviceFontName(u.ctx, 2), L"Barcode"); // first option font
    EXPECT_STREQ(CtxGetDeviceFontName(u.ctx, 3), L"");

    ItmSetRaw(u.ctx, ITEM_ndmFontTableNum, 1);
    ItmSetRaw(u.ctx, ITEM_ndmFontTable, SubstTable(L"Arial", L"Helvetica"));
    EXPECT_STREQ(CtxFindFontSubstitute(u.ctx, L"Arial"), L"Helvetica");
    // A font without a row of its own falls back to the first device font.
    EXPECT_STREQ(CtxFindFontSubstitute(u.ctx, L"Wingdings"), L"Courier");
    FontTableFree((uint32_t)ItmGetRaw(u.ctx, ITEM_ndmFontTable));
    FontTableFree(devRef);
    FontTableFree(optRef);
    // A released reference resolves to null instead of to freed rows.
    EXPECT_EQ(FontTableRows(devRef), nullptr);
    EXPECT_EQ(FontTableRows(0), nullptr);
    // A freed slot taken again answers to a new reference only.
    uint32_t again = FontTableRegister(MemAllocZero(8));
    EXPECT_NE(again, devRef);
    EXPECT_EQ(FontTableRows(devRef), nullptr);
    FontTableFree(again);
}

TEST(HookFonts, ReplacedTableAndUndo)
{
    UndoContext u;
    uint32_t original = SubstTable(L"Arial", L"Helvetica");
    ItmSetRaw(u.ctx, ITEM_ndmFontTableNum, 1);
    ItmSetRaw(u.ctx, ITEM_ndmFontTable, original);

    // Restored: the replacement goes, the original comes back.
    CtxPushUndo(u.ctx);
    uint32_t first = SubstTable(L"Arial", L"Univers");
    // The original table has to survive this call, because the open undo step may bring it back.
    // Only replacements made since the push may be freed at once.
    CtxSetFontTable(u.ctx, 1, first);
    EXPECT_STREQ(CtxFindFontSubstitute(u.ctx, L"Arial"), L"Univers");
    uint32_t second = SubstTable(L"Arial", L"Optima");
    CtxSetFontTable(u.ctx, 1, second); // frees the first replacement
    EXPECT_EQ(FontTableRows(first), nullptr);
    CtxPopUndo(u.ctx, 1);
    EXPECT_STREQ(CtxFindFontSubstitute(u.ctx, L"Arial"), L"Helvetica");
    EXPECT_EQ(FontTableRows(second), nullptr);
    EXPECT_NE(FontTableRows(original), nullptr);
    // No original is waiting to be restored any more, so the next push starts afresh.
    EXPECT_EQ(u.ctx->work->savedFontTable, 0u);

    // Kept: the original goes, the replacement stays.
    CtxPushUndo(u.ctx);
    uint32_t kept = SubstTable(L"Arial", L"Futura");
    CtxSetFontTable(u.ctx, 1, kept);
    // Popping with 0 makes the replacement final, and this is the moment when the original is
    // freed. The replacement is then released by the test itself.
    CtxPopUndo(u.ctx, 0);
    EXPECT_STREQ(CtxFindFontSubstitute(u.ctx, L"Arial"), L"Futura");
    EXPECT_EQ(FontTableRows(original), nullptr);
    FontTableFree(kept);
}

TEST(HookUndo, OptionStatesComeBack)
{
    HandContext h;
    ItemTable *copy = CtxSaveOptionStates(h.ctx);
    ASSERT_NE(copy, nullptr);
    // One record changes its marks and the other its attributes, so the restore has to bring back
    // both fields.
    h.ctx->items->records[5].marks = 0x3FF;
    h.ctx->items->records[6].attributes = 0x1234;
    CtxRestoreOptionStates(h.ctx, copy);
    EXPECT_EQ(h.ctx->items->records[5].marks, 0u);
    EXPECT_EQ(h.ctx->items->records[6].attributes, 0u);
    CtxRestoreOptionStates(h.ctx, NULL);
}

TEST(HookPages, StatePicturesAndCaptionOverrides)
{
    EXPECT_EQ(UiGetStateImageId(2937, 13137, 0), 7447);
    // The picture follows the state: 7447 for state 0 and 7447 + 4 = 7451 for state 4.
    EXPECT_EQ(UiGetStateImageId(2937, 13137, 4), 7451);
    EXPECT_EQ(UiGetStateImageId(2937, 13140, 8), 7452);
    EXPECT_EQ(UiGetStateImageId(2937, 1, 0), 0);
    EXPECT_EQ(UiGetStateImageExtra(2937, 13138), 0);
    HandContext h;
    EXPECT_EQ(UiSelectCaptionOverride(h.ctx, 2003), 13187);
    EXPECT_EQ(h.ctx->work->captionOverride, 13187);
    EXPECT_EQ(UiSelectCaptionOverride(h.ctx, 2002), 0xFFFF);
    EXPECT_EQ(UiSelectCaptionOverride(h.ctx, 3115), 0xFFFF);
    // 9999 gives 0, not the 0xFFFF of the two numbers before, and the override kept in the context
    // is 0 afterwards as well.
    EXPECT_EQ(UiSelectCaptionOverride(h.ctx, 9999), 0);
    EXPECT_EQ(h.ctx->work->captionOverride, 0);
    UiSelectCaptionOverride(h.ctx, 2803);
    UiClearCaptionOverride(h.ctx);
    EXPECT_EQ(h.ctx->work->captionOverride, 0);
}
