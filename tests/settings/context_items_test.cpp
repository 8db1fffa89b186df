// Items on contexts opened on a real queue: light contexts get the dictionary's table, and a
// settings block attached to them is addressed through it.
#include "novx_queue_test.h"
#include "ctx.h"
#include "dm.h"
#include "itm_access.h"
#include "dlg_attr.h"
#include "reg.h"
#include "sys.h"
#include <gtest/gtest.h>
#include <string.h>

namespace {

// Contexts are opened on the test queue's printer with a default settings block attached, so the
// items are tried against a block built by the driver code, not one laid out by hand. Each test
// opens its own context, stores through items, checks bytes or flags in the block, and releases
// the context at the end. Only the last test lets a context go into the cache.
struct ContextItems : NovxQueueTest {
    DriverContext *OpenWithSettings()
    {
        DriverContext *c = CtxOpenWithFlags(printer->handle, printer->handle, 4, CTX_KIND_GENERAL);
        if (c)
            c->settings = DmBuildDefault(c, 0);
        return c;
    }
};

TEST_F(ContextItems, LightContextAddressesItsSettingsThroughTheTable)
{
    DriverContext *c = OpenWithSettings();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->settings, nullptr);
    ASSERT_EQ(c->items->count, 1992);
    EXPECT_EQ(ItmFindRecord(c, 10001), &c->items->records[1558]);
    EXPECT_STREQ(ItmGetName(c, 121), L"ndmStapleType");
    EXPECT_EQ(ItmGetName(c, 705), nullptr);

    // The header written with the block reads back through its items.
    wchar_t text[64];
    ItmGetText(c, ItmFindRecord(c, 697), text);
    EXPECT_STREQ(text, L"NQ48E170.ini");
    // Items 4 and 5 add up to 220 + 1016 = 1236, the offset at which area 2 starts.
    EXPECT_EQ(ItmGetRaw(c, 4), 220u);
    EXPECT_EQ(ItmGetRaw(c, 5), 1016u);
    EXPECT_EQ(ItmGetRaw(c, 701), 5u);

    // Stores land at the item's byte of the right area.
    const BYTE *block = (const BYTE *)c->settings;
    // The byte column is compared for area 1 only; for the other areas the place is worked out
    // from the record's own offset.
    struct { uint16_t id; ItmRaw value; uint32_t byte; } cases[] = {
        {7, 2, 76}, {35, 85, 368}, {242, 1, 811}, {10276, 3, 1236 + 0}, {1494, 16, 1236 + 0},
    };
    for (const auto &k : cases) {
        ItemRecord *rec = ItmFindRecord(c, k.id);
        ASSERT_NE(rec, nullptr);
        ItmSetRaw(c, k.id, k.value);
        uint32_t area = ITM_AREA(rec->storage);
        // Area 1 starts at the block, area 2 at 1236 and area 3 at 6500. Only the lowest byte is
        // compared next, which is enough as each value is below 256.
        uint32_t base = area == 1 ? 0 : area == 2 ? 1236 : 6500;
        EXPECT_EQ(block[base + rec->offset], (BYTE)k.value) << k.id;
        if (area == 1) {
            EXPECT_EQ(base + rec->offset, k.byte) << k.id;
        }
        EXPECT_EQ(ItmGetRaw(c, k.id), k.value) << k.id;
    }
    EXPECT_EQ(c->work->settingsChanged, 1);

    // The saved copy is its own block.
    ItmSetSavedRaw(c, 7, 1);
    EXPECT_EQ(ItmGetSavedRaw(c, 7), 1u);
    EXPECT_EQ(ItmGetRaw(c, 7), 2u);

    // The attributes have to be filled in before the store, since the refresh classes it raises
    // come from them. The mask keeps other bits of the change word out of the comparison.
    DlgInitAttributeFlags(c);
    EXPECT_EQ(ItmSetRaw(c, 8, 9) & ITM_REFRESH_CLASSES, 0x1030000u);
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
}

TEST_F(ContextItems, EnvironmentBytesOfAFreshDeviceMode)
{
    DriverContext *c = OpenWithSettings();
    ASSERT_NE(c, nullptr);
    BYTE *env = (BYTE *)c->settings + 1218;
    // Items 705 to 722 are the 18 bytes from 1218 up to 1236. The fill makes a byte that was not
    // written show as 0x55, so a 0 in the table proves a real write.
    memset(env, 0x55, 18);
    ItmSetRaw(c, 36, 1);     // UI mode change
    ItmSetRaw(c, 10002, 1);  // user codes in use
    DmSetEnvFlags(c);
    // Answers that depend on the machine or the queue are asked for again here, so the test does
    // not assume a certain setup.
    struct { uint16_t item; int value; } cases[] = {
        {705, RegIsCompanionInstalled(REG_COMPANION_PREVIEW, c) ? 1 : 0},
        {706, 1}, {707, SysIsNt5OrLater() ? 2 : 1}, {708, 1}, {709, 0}, {710, 0}, {711, 0},
        {712, 1}, {713, (c->work->attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI) ? 1 : 0},
        {714, 0}, {715, 1}, {716, 0},
        {717, RegIsCompanionInstalled(REG_COMPANION_BINDING, c) ? 1 : 0}, {718, 0}, {719, 0},
        {720, SysDetectTerminalServer(c->printer) ? 1 : 0}, {721, SysIsAdminIfRequired(c) ? 1 : 0},
        {722, 0x55}, // left to the device query
    };
    for (const auto &k : cases)
        EXPECT_EQ(env[k.item - 705], k.value) << k.item;
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
}

TEST_F(ContextItems, PassThroughContextIsNotCached)
{
    // An empty cache at the start makes the counts below come from this test alone.
    CtxCacheClear();
    DriverContext *c = OpenWithSettings();
    ASSERT_NE(c, nullptr);
    // A non-zero item 704 turns the block into a pass-through one, and releasing its context must
    // then leave the cache empty.
    ItmSetRaw(c, 704, 1);
    EXPECT_TRUE(DmIsPassThrough(c->settings));
    CtxRelease(c);
    EXPECT_EQ(CtxCacheCount(), 0u);

    // The next context gets a new default block, so the flag set above must not carry over.
    // Released the same way, this one does stay in the cache.
    DriverContext *d = OpenWithSettings();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(DmIsPassThrough(d->settings));
    CtxRelease(d);
    EXPECT_EQ(CtxCacheCount(), 1u);
    CtxCacheClear();
}

} // namespace
