// Settings built from the queue's stored device mode.
#include "devmode_fixture.h"
#include "dm_defaults.h"
#include "sys.h"
#include <string.h>
#include <vector>

namespace {

// Writes altered device modes into a print queue as its default and checks which of them a newly
// opened context takes over and which make it fall back to default settings. Each test copies a
// device mode, changes bytes at fixed offsets, stores it with Store, then opens contexts with Open
// and reads their settings. What is stored stays in the queue after a test ends, so TearDown puts
// default settings back before the next test runs.
const wchar_t kStoredQueue[] = L"NOVX Devmode Stored";

// A queue of its own: what these tests store never reaches the other tests' queue.
struct StoredDevmodeTest : DevmodeTest {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter(kStoredQueue)); }
    void SetUp() override
    {
        // The name has to be in place before the base SetUp runs.
        queue = kStoredQueue;
        DevmodeTest::SetUp();
    }
    // Stores a device mode as the queue's default; 1 when the spooler kept it.
    bool Store(const BYTE *dm)
    {
        DWORD needed = 0;
        // This call has no buffer and is expected to fail; it is made for the size it leaves in
        // needed.
        GetPrinterW(handle(), 2, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed);
        if (!GetPrinterW(handle(), 2, buffer.data(), needed, &needed))
            return false;
        PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)buffer.data();
        // The pointer leads to the caller's memory, not into buffer, so dm must stay alive until
        // SetPrinterW returns.
        info->pDevMode = (DEVMODEW *)dm;
        // A null descriptor tells the spooler to leave the queue's permissions unchanged.
        info->pSecurityDescriptor = nullptr;
        return SetPrinterW(handle(), 2, buffer.data(), 0) != 0;
    }
    void TearDown() override
    {
        // Both steps use the context or the printer handle, so they come before the base TearDown.
        DmSetDefaults(ctx);
        Store(bytes());
        DevmodeTest::TearDown();
    }
    DriverContext *Open(uint16_t mode)
    {
        return CtxOpenWithFlags(handle(), handle(), mode, CTX_KIND_GENERAL);
    }
};

TEST_F(StoredDevmodeTest, AStoredDeviceModeOfThisModelIsTakenWithTheProbesAskedAgain)
{
    DevmodeCopy stored(ctx);
    ItemRecord *scale = Rec(ITEM_ndmScaleH);
    uint16_t s = 250;
    memcpy(stored.bytes + scale->offset, &s, 2);
    stored.bytes[1218 + 711 - 705] = 1;     // no permission
    // The probes expect 0 or 1 here, so a 7 carried over from the stored bytes cannot pass for a
    // fresh answer. The offsets work out to 1233 and 1234.
    stored.bytes[1218 + 720 - 705] = 7;     // terminal services
    stored.bytes[1218 + 721 - 705] = 7;     // administrator
    stored.dm()->dmCopies = 4;
    ASSERT_TRUE(Store(stored.bytes));

    struct { uint16_t mode; } modes[] = {{1}, {2}, {3}};
    for (const auto &m : modes) {
        DriverContext *c = Open(m.mode);
        ASSERT_NE(c, nullptr);
        const DEVMODEW *d = (const DEVMODEW *)c->settings;
        EXPECT_EQ(d->dmCopies, 4) << m.mode;
        EXPECT_EQ((uint16_t)ItmGetRaw(c, ITEM_ndmScaleH), 250) << m.mode;
        const BYTE *b = (const BYTE *)c->settings;
        EXPECT_EQ(b[1218 + 711 - 705], 0) << m.mode;
        EXPECT_EQ(b[1218 + 720 - 705], SysDetectTerminalServer(handle()) ? 1 : 0) << m.mode;
        EXPECT_EQ(b[1218 + 721 - 705], SysIsAdminIfRequired(c) ? 1 : 0) << m.mode;
        EXPECT_EQ(DmIsHeaderCurrent(c->settings), 1);
        CtxDestroy(c, CTX_RELEASE_DESTROY);
    }
}

TEST_F(StoredDevmodeTest, AForeignOrNewerStoredDeviceModeGivesDefaults)
{
    // Each case spoils one header field. The stored scale of 250 must then be ignored and the
    // default of 100 appear.
    struct { const char *what; uint32_t offset; uint32_t value; int width; } cases[] = {
        {"machine", 368, 84, 1}, {"newer major", 357, 401, 4}, {"older major", 357, 221, 4},
        {"private size", 353, 1000, 4},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        DevmodeCopy stored(ctx);
        ItemRecord *scale = Rec(ITEM_ndmScaleH);
        uint16_t s = 250;
        memcpy(stored.bytes + scale->offset, &s, 2);
        // With width 1 the low byte of the value is copied, as Windows is little-endian: 84 goes
        // to offset 368 alone.
        memcpy(stored.bytes + k.offset, &k.value, k.width);
        ASSERT_TRUE(Store(stored.bytes));
        DriverContext *c = Open(1);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ((uint16_t)ItmGetRaw(c, ITEM_ndmScaleH), 100);
        EXPECT_EQ(DmIsHeaderCurrent(c->settings), 1);
        CtxDestroy(c, CTX_RELEASE_DESTROY);
    }
}

TEST_F(StoredDevmodeTest, AnOlderMinorVersionIsConvertedAndStamped)
{
    DevmodeCopy stored(ctx);
    // Same field as the major version cases above, but 318 is converted where 221 and 401 are
    // refused.
    uint32_t v = 318;
    memcpy(stored.bytes + 357, &v, 4);
    stored.dm()->dmCopies = 6;
    ASSERT_TRUE(Store(stored.bytes));
    DriverContext *c = Open(1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(((const DEVMODEW *)c->settings)->dmCopies, 6);
    EXPECT_EQ(DmIsHeaderCurrent(c->settings), 1);
    CtxDestroy(c, CTX_RELEASE_DESTROY);
    // Open mode 3 takes it only when its header is current.
    c = Open(3);
    ASSERT_NE(c, nullptr);
    // The result is 1 and not the stored 6: the open in mode 1 stamped its own settings, while the
    // queue still holds 318.
    EXPECT_EQ(((const DEVMODEW *)c->settings)->dmCopies, 1);
    CtxDestroy(c, CTX_RELEASE_DESTROY);
}

} // namespace
