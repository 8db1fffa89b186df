// The device mode inside the settings block: header bytes, the three header checks, the
// environment bytes and the field accessors, each checked against the item places.
#include "hand_context.h"
#include "dm.h"
#include "mem.h"
#include "itm_tables.h"
#include <gtest/gtest.h>
#include <string.h>

namespace {

// Copies the bytes out because many offsets read here, such as 349, 353 and 357, are odd and a
// cast pointer would be misaligned. The bytes are taken in the machine's own order.
uint32_t U32(const BYTE *p, uint32_t offset) { uint32_t v; memcpy(&v, p + offset, 4); return v; }
uint16_t U16(const BYTE *p, uint32_t offset) { uint16_t v; memcpy(&v, p + offset, 2); return v; }

TEST(DevmodeLayout, SizesAndAreas)
{
    EXPECT_EQ(DmGetPublicSize(), 220u);
    EXPECT_EQ(DmGetPrivateSize(), 1016u);
    EXPECT_EQ(DmGetDevmodeSize(), 220u + 1016u);
    EXPECT_EQ(DmGetClass2AreaSize(), 5264u);
    // The three areas lie one behind the other: 1236 + 5264 = 6500 is where the last one of 3680
    // bytes begins, the same number the header stores at byte 365.
    EXPECT_EQ(DmGetSettingsBlockSize(), 1236u + 5264u + 3680u);
    HandContext h;
    EXPECT_EQ((BYTE *)DmGetCurrent(h.ctx), h.block());
    EXPECT_EQ(DmGetClass2Area(h.ctx), h.block() + 1236);
    EXPECT_EQ(DmGetPrivatePartIn(h.block()), h.block() + 220);
    ((DEVMODEW *)h.block())->dmSize = 220;
    EXPECT_EQ(DmGetPrivatePart(h.ctx), h.block() + 220);
    ((DEVMODEW *)h.block())->dmSize = 60000; // from outside: not followed
    // The private part still starts at 220, so an oversized dmSize of 60000 cannot move the
    // pointer out of the block.
    EXPECT_EQ(DmGetPrivatePart(h.ctx), h.block() + 220);
}

TEST(DevmodeLayout, FreshHeaderBytes)
{
    EXPECT_EQ(DmBuildDefault(nullptr, 0), nullptr);
    HandContext h;
    // The returned block belongs to the caller, hence the MemFree at the end. A null context gives
    // null instead of a block.
    SettingsBlock *block = DmBuildDefault(h.ctx, 0);
    ASSERT_NE(block, nullptr);
    const BYTE *b = (const BYTE *)block;
    // Each row names a byte offset, the width to read there and the value expected. 0x76697270
    // read low byte first is 'p', 'r', 'i', 'v', so byte 349 holds the 'p'.
    struct { uint32_t offset, width, value; } cases[] = {
        {68, 2, 220}, {70, 2, 1016}, {64, 2, 0x401}, {66, 2, 0x400},
        {224, 4, 0}, {349, 4, 0x76697270 /* "priv" */}, {353, 4, 1016}, {357, 4, 322},
        {361, 2, 0}, {363, 2, 1236}, {365, 2, 6500}, {367, 1, 0}, {284, 1, 5},
    };
    for (const auto &c : cases) {
        uint32_t v = c.width == 4 ? U32(b, c.offset) : c.width == 2 ? U16(b, c.offset) : b[c.offset];
        EXPECT_EQ(v, c.value) << "byte " << c.offset;
    }
    EXPECT_EQ(memcmp(b + 220, "NOVX", 4), 0);
    EXPECT_EQ(memcmp(b + 276, "NCOMMON", 8), 0);
    // The name has 12 characters; comparing 16 bytes also proves that the rest of its place is
    // filled with zeros.
    EXPECT_EQ(memcmp(b + 228, "NQ48E170.ini\0\0\0\0", 16), 0);
    EXPECT_EQ(memcmp(b + 244, "01.00\0", 6), 0);
    EXPECT_EQ(memcmp(b + 260, "01.00\0", 6), 0);
    // Bytes 285 to 348 are the two 32-byte binary blocks, items 702 and 703. They end right before
    // the model ID at 349.
    for (int i = 285; i < 349; i++)
        ASSERT_EQ(b[i], 0) << i;
    EXPECT_FALSE(DmIsPassThrough(block));
    MemFree(block);
}

TEST(DevmodeLayout, HeaderStringsAreCutAt16Bytes)
{
    HandContext h;
    // The profile is copied so that the long name does not reach the shared template. The context
    // then points at a local variable, which is why the pointer is cleared again at the end of the
    // test.
    ModelInfo model = *ItmGetTemplateContext()->model;
    model.slot[MI_PRINTER_INI] = (intptr_t)L"ABCDEFGHIJKLMNOPQRST"; // 20 characters
    h.ctx->model = &model;
    // The filler covers bytes 228 to 267, so a byte that was not written shows up as 0x55 and not
    // as a zero that could pass for a terminator.
    memset(h.block() + 228, 0x55, 40);
    ((DEVMODEW *)h.block())->dmSize = 220;
    DmWriteHeaderStrings(h.ctx);
    EXPECT_EQ(memcmp(h.block() + 228, "ABCDEFGHIJKLMNOP", 16), 0);
    // The name's place ends at byte 243. The version string that starts at 244 must come out whole
    // although the name was too long.
    EXPECT_EQ(memcmp(h.block() + 244, "01.00\0", 6), 0);
    wchar_t text[64];
    EXPECT_NE(ItmGetText(h.ctx, ItmFindRecord(h.ctx, 697), text), nullptr);
    // The stored 16 bytes have no terminator. Reading them as text gives 15 characters, since the
    // last position is needed for the terminator.
    EXPECT_STREQ(text, L"ABCDEFGHIJKLMNO"); // read back within the place, terminated
    h.ctx->model = nullptr;
}

TEST(DevmodeLayout, StampedBasesAndWriteHeaderLeaveStringsAlone)
{
    BYTE dm[1236];
    // A filler other than zero is needed here, because one of the stamped values is itself 0 and
    // would not be noticed in a cleared buffer.
    memset(dm, 0x77, sizeof dm);
    DmStampClassBases(dm);
    EXPECT_EQ(U16(dm, 361), 0);
    EXPECT_EQ(U16(dm, 363), 1236);
    EXPECT_EQ(U16(dm, 365), 6500);
    // The stamps fill three 16-bit places, bytes 361 to 366; the neighbours on both sides keep the
    // filler.
    EXPECT_EQ(dm[360], 0x77);
    EXPECT_EQ(dm[367], 0x77);
    // Without a context the header writer sets the signature and the word at 224 but leaves bytes
    // 228 to 348, the strings and the binary blocks, as they were.
    DmWriteHeader(dm, nullptr);
    EXPECT_EQ(memcmp(dm + 220, "NOVX", 4), 0);
    EXPECT_EQ(U32(dm, 224), 0u);
    for (int i = 228; i < 349; i++)
        ASSERT_EQ(dm[i], 0x77) << i;
}

// One damaged header: change edits a freshly written one, and the three numbers are the results
// expected from the current, of-model and adoptable checks.
struct HeaderCase {
    const char *what;
    void (*change)(BYTE *dm);
    int current, ofModel, adoptable;
};

TEST(DevmodeHeader, ChecksAgainstTheModelProfile)
{
    // The rows separate the three checks. Version 321 fails just the current check; a private size
    // of 1000 also fails the adoptable one, while the of-model check ignores both. Machine, model
    // ID and driver type count for all three, and the signature for none.
    static const HeaderCase cases[] = {
        {"fresh", [](BYTE *) {}, 1, 1, 1},
        {"older version", [](BYTE *dm) { uint32_t v = 321; memcpy(dm + 357, &v, 4); }, 0, 1, 1},
        {"other private size", [](BYTE *dm) { uint32_t v = 1000; memcpy(dm + 353, &v, 4); }, 0, 1, 0},
        {"other machine", [](BYTE *dm) { dm[368] = 86; }, 0, 0, 0},
        {"other model", [](BYTE *dm) { dm[349] = 'q'; }, 0, 0, 0},
        {"driver type 0", [](BYTE *dm) { dm[811] = 0; }, 0, 0, 0},
        {"signature", [](BYTE *dm) { memcpy(dm + 220, "XXXX", 4); }, 1, 1, 1},
    };
    for (const HeaderCase &c : cases) {
        BYTE dm[1236] = {};
        DmWriteHeader(dm, nullptr);
        // These two bytes must match the profile before a row makes its change, or the rows that
        // expect a pass would fail for a reason of their own.
        dm[368] = 85; // machine ID of the profile
        dm[811] = 1;  // driver type of the profile
        c.change(dm);
        EXPECT_EQ(DmIsHeaderCurrent(dm), c.current) << c.what;
        EXPECT_EQ(DmIsHeaderOfModel(dm), c.ofModel) << c.what;
        EXPECT_EQ(DmIsHeaderAdoptable(dm), c.adoptable) << c.what;
    }
    // A null header fails each check and is not read.
    EXPECT_EQ(DmIsHeaderCurrent(nullptr), 0);
    EXPECT_EQ(DmIsHeaderOfModel(nullptr), 0);
    EXPECT_EQ(DmIsHeaderAdoptable(nullptr), 0);
}

TEST(DevmodeHeader, DriverTypeRule)
{
    ModelInfo model = *ItmGetTemplateContext()->model;
    BYTE dm[1236] = {};
    DmWriteHeader(dm, nullptr);
    // The machine ID is made to match first, so that the driver type alone decides the result.
    dm[368] = 85;
    // Profile types 0 and 1 accept just the same type in the header. Profile type 2 accepts 0, 1
    // and even 7.
    struct { intptr_t modelType; BYTE dmType; int pass; } cases[] = {
        {0, 0, 1}, {0, 1, 0}, {1, 1, 1}, {1, 0, 0}, {2, 0, 1}, {2, 1, 1}, {2, 7, 1},
    };
    for (const auto &c : cases) {
        model.slot[MI_DRIVER_TYPE] = c.modelType;
        dm[811] = c.dmType;
        // The driver type rule is shared, so each pair must give the same answer in all three
        // checks.
        for (DmHeaderCheck check : {DM_CHECK_CURRENT, DM_CHECK_OF_MODEL, DM_CHECK_ADOPTABLE})
            EXPECT_EQ(DmCheckHeaderWith(dm, &model, check), c.pass)
                << c.modelType << "/" << (int)c.dmType << " check " << check;
    }
}

TEST(DevmodeEnvironment, SettersWriteTheItemsBytes)
{
    HandContext h;
    // The order of the rows matters: the clearing setters come after the raising ones, so they
    // meet a value that is not already 0. Item 706, for example, goes to 1 and later back to 0.
    struct { void (*set)(DriverContext *); uint16_t item; uint32_t value; } cases[] = {
        {DmRaisePreviewToolFlag, 705, 1}, {DmRaiseUserDefaultFlag, 706, 1}, {DmSetOsKindNt5, 707, 2},
        {DmRaiseBatchInstallFlag, 708, 1}, {DmRaiseInstalledUserCodeFlag, 709, 1},
        {DmRaiseBidiSupportFlag, 710, 1}, {DmRaiseNoPermissionFlag, 711, 1}, {DmRaiseUiModeFlag, 712, 1},
        {DmRaiseQueueBidiFlag, 713, 1}, {DmRaiseRemoteQueueFlag, 714, 1}, {DmRaiseUserCodeFlag, 715, 1},
        {DmRaiseProviderUserCodeFlag, 716, 1}, {DmRaiseBindingToolFlag, 717, 1},
        {DmRaiseDeviceSheetFlag, 718, 1}, {DmRaiseEnvFlag719, 719, 1},
        {DmClearUserDefaultFlag, 706, 0}, {DmSetOsKindNt4, 707, 1}, {DmClearDeviceSheetFlag, 718, 0},
        {DmClearEnvFlag719, 719, 0}, {DmClearPreviewToolFlag, 705, 0},
    };
    for (const auto &c : cases) {
        c.set(h.ctx);
        EXPECT_EQ(ItmGetRaw(h.ctx, c.item), c.value) << c.item;
        // Items 705 to 722 take one byte each from byte 1218 on, so item 719 is found at 1218 + 14
        // = 1232.
        EXPECT_EQ(h.block()[1218 + c.item - 705], c.value) << c.item;
    }
    EXPECT_EQ((BYTE *)DmSetTerminalServerFlag(h.ctx, 1), h.block());
    EXPECT_EQ(ItmGetRaw(h.ctx, 720), 1u);
    DmSetAdminFlag(h.ctx, 1);
    EXPECT_EQ(DmGetAdminFlag(h.ctx), 1u);
    // The place is one byte wide, so 0x1A5 loses its bit 8 and 0xA5 remains.
    DmSetBidiFuncBits(h.ctx, 0x1A5);
    EXPECT_EQ(ItmGetRaw(h.ctx, 722), 0xA5u);
    EXPECT_EQ(DmGetBidiFuncBitsIn(h.block()), 0xA5u);
    // The setters ending in In take a block instead of a context. This one hands the block back,
    // and the context sees the change because it is the same memory.
    EXPECT_EQ(DmSetRemoteQueueFlagIn(h.block(), 0), h.block());
    EXPECT_EQ(DmGetRemoteQueueFlag(h.ctx), 0u);
}

TEST(DevmodeFields, AccessorsLandOnTheItemPlaces)
{
    HandContext h;
    BYTE *dm = h.block();
    DmSetFrontFuncIn(dm, 0x12345678);
    EXPECT_EQ(ItmGetRaw(h.ctx, 348), 0x12345678u);
    EXPECT_EQ(DmGetFrontFuncIn(dm), 0x12345678u);

    // The word has 16 bits: bit 16 of 0x18001 is dropped, while bit 0 and bit 15 arrive as items
    // 153 and 168.
    DmSetQualityFuncBitsIn(dm, 0x18001);
    EXPECT_EQ(ItmGetRaw(h.ctx, 153), 1u);
    EXPECT_EQ(ItmGetRaw(h.ctx, 168), 1u);
    EXPECT_EQ(ItmGetRaw(h.ctx, 154), 0u);
    EXPECT_EQ(DmGetQualityFuncBitsIn(dm), 0x8001u);

    // All 32 bits of the hidden-function word are kept, items 463-478 included.
    DmSetHidden2FuncBitsIn(dm, 0x80010002);
    // 0x80010002 has bits 31, 16 and 1 set. The item is 447 plus the bit number, which gives 478,
    // 463 and 448.
    EXPECT_EQ(ItmGetRaw(h.ctx, 478), 1u);
    EXPECT_EQ(ItmGetRaw(h.ctx, 463), 1u);
    EXPECT_EQ(ItmGetRaw(h.ctx, 448), 1u);
    EXPECT_EQ(DmGetHidden2FuncBitsIn(dm), 0x80010002u);

    // The notice setters copy one bit of the value at its own position.
    EXPECT_EQ(DmSetJobCompleteNoticeIn(dm, 1), 1u);
    // Bit 1 is copied from the value 2 and the first notice stays on, so the word returned is 1 +
    // 2 = 3.
    EXPECT_EQ(DmSetJobErrorNoticeIn(dm, 2), 3u);
    EXPECT_EQ(ItmGetRaw(h.ctx, 562), 1u);
    EXPECT_EQ(ItmGetRaw(h.ctx, 563), 1u);
    EXPECT_EQ(DmSetJobErrorNoticeIn(dm, 1), 1u); // bit 1 of 1 is 0: the notice goes off
    EXPECT_EQ(ItmGetRaw(h.ctx, 563), 0u);
    EXPECT_EQ(DmGetSupportFunc2BitsIn(dm), 1u);

    DmSetLockPrnMethodIn(dm, 3);
    EXPECT_EQ(ItmGetRaw(h.ctx, 689), 3u);
    EXPECT_EQ(DmGetLockPrnMethodIn(dm), 3u);

    ItmSetRaw(h.ctx, 35, 85);
    ItmSetRaw(h.ctx, 242, 1);
    ItmSetRaw(h.ctx, 234, 1);
    ItmSetRaw(h.ctx, 236, 1);
    ItmSetRaw(h.ctx, 91, 2);
    // The detour over uint32_t keeps the sign from spreading into the upper half of a wider raw
    // value. The accessor must still give back a signed -1.
    ItmSetRaw(h.ctx, 15, (ItmRaw)(uint32_t)-1);
    EXPECT_EQ(DmGetMachineIdIn(dm), 85u);
    EXPECT_EQ(DmGetDriverTypeIn(dm), 1u);
    EXPECT_EQ(DmGetMachineTypeBits(dm), 5u);
    EXPECT_EQ(DmGetNupKind(dm), 2u);
    EXPECT_EQ(DmGetColor(dm), -1);

    // The block of a hand-built context starts as zeros, so the model ID, size and version can be
    // read only once a header has been written.
    DmWriteHeader(dm, nullptr);
    EXPECT_EQ(DmGetModelIdIn(dm), 0x76697270u);
    EXPECT_EQ(DmGetPrivateSizeIn(dm), 1016u);
    EXPECT_EQ(DmGetDriverVersionIn(dm), 322u);
    // Item 704 is the word at byte 224, which the header writer sets to 0. The flag therefore has
    // to be set after the header.
    ItmSetRaw(h.ctx, 704, 1);
    EXPECT_TRUE(DmIsPassThrough(h.ctx->settings));
}

} // namespace
