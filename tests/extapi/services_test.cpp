// The tables and the small services of the external driver API on a context of the test queue.
#include "api.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "novx_queue_test.h"
#include <string.h>
#include <string>
#include <vector>

namespace {

// Exercises the driver API's fixed tables, its name and path checks, and the services that need an
// open context. The table and text cases are plain tests without a queue; the others get a fresh
// context from the fixture, opened on the base fixture's handle. Tests that change state outliving
// one call, such as the API level, an INI switch, files or the work area's pointer, put it back
// themselves.
struct ApiServices : NovxQueueTest {
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        ctx = CtxOpen(handle(), handle(), CTX_KIND_API);
        ASSERT_NE(ctx, nullptr);
        ASSERT_NE(ctx->settings, nullptr);
    }
    void TearDown() override
    {
        // The context was opened on the base fixture's handle, so it goes before the base releases
        // its own parts.
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
        NovxQueueTest::TearDown();
    }
    DriverContext *ctx = nullptr;
};

TEST(ApiTables, RowsAndLevelLimits)
{
    uint32_t low = 0, high = 0, keyed = 0;
    const StatusRecord *st = ApiGetStatusTable(&low, &high);
    EXPECT_EQ(low + high, 92u);
    // The low part has no gaps: the record of id n is at index n - 1.
    for (uint32_t i = 0; i < low; i++)
        EXPECT_EQ(st[i].id, i + 1);
    ApiGetCapabilityTable(&low, &high);
    EXPECT_EQ(low + high, 153u);
    EXPECT_EQ(ApiGetKeyedCapabilities(&keyed)->id, API_CAP_KEYED);
    EXPECT_EQ(keyed, 1u);

    // The level belongs to no context, so it outlives this test. The checks between here and the
    // last ApiSetLevel are mostly EXPECT, which lets a failed one still reach the restore.
    int keep = ApiGetLevel();
    ApiSetLevel(16);
    EXPECT_EQ(ApiFindStatusRecord(80), nullptr);          // the level allows it, the table ends
    EXPECT_EQ(ApiFindStatusRecord(269)->constraintItem, 133);
    EXPECT_EQ(ApiFindCapabilityRecord(58)->available, 0u);
    EXPECT_EQ(ApiFindCapabilityRecord(API_CAP_KEYED)->id, API_CAP_KEYED);
    EXPECT_EQ(ApiGetCapabilityIdLimit(2), 1u);
    // Level 5 cuts inside both parts of the status table: 36 is still found, while 37 and 257 are
    // not. The keyed capability stays visible although 58 is hidden.
    ApiSetLevel(5);
    EXPECT_EQ(ApiFindStatusRecord(37), nullptr);
    EXPECT_EQ(ApiFindStatusRecord(257), nullptr);
    EXPECT_NE(ApiFindStatusRecord(36), nullptr);
    EXPECT_EQ(ApiFindCapabilityRecord(58), nullptr);
    EXPECT_NE(ApiFindCapabilityRecord(API_CAP_KEYED), nullptr);
    ApiSetLevel(-4);
    EXPECT_EQ(ApiFindStatusRecord(1), nullptr);           // below 0 counts as 0
    ApiSetLevel(40);
    // With 79 found and 80 not, the low part ends at 79 rows, which leaves 92 - 79 = 13 for the
    // high part, where 257 and 269 lie.
    EXPECT_NE(ApiFindStatusRecord(79), nullptr);          // above 16 counts as 16
    ApiSetLevel(keep);

    EXPECT_EQ(ApiFindStatusItem(12), ITEM_ndmFuncSelectCover);
    EXPECT_EQ(ApiFindStatusLink(13)->flags, 2);
    // A status without a linked item answers 0, not an error.
    EXPECT_EQ(ApiFindStatusItem(16), 0);
    const ApiColorEntry *magenta = ApiFindColorEntry(0x105);
    ASSERT_NE(magenta, nullptr);
    EXPECT_EQ(magenta->red, 255);
    EXPECT_EQ(magenta->green, 0);
    EXPECT_EQ(ApiFindColorEntry(7), nullptr);
    EXPECT_EQ(ApiGetTraySourceTable()[13], 298u);
}

TEST(ApiServicesText, FileNamesAndPaths)
{
    // An option file needs a full path, by drive or by share, and the npo extension in either
    // case; a semicolon or a bar anywhere refuses it, and null counts as not valid.
    struct { const char *path; int valid; } cases[] = {
        {"C:\\options\\finisher.npo", 1}, {"C:\\options\\FINISHER.NPO", 1}, {"\\\\srv\\share\\a.npo", 1},
        {"finisher.npo", 0}, {"C:\\options\\fini;sher.npo", 0}, {"C:\\options\\finisher.txt", 0},
        {"C:\\options\\finisher", 0}, {"C:\\opt|ions\\finisher.npo", 0}, {nullptr, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(ApiIsOptionFileNameValid(c.path), c.valid) << (c.path ? c.path : "(null)");
    EXPECT_EQ(ApiIsFileNameValid("name.txt"), 1);
    EXPECT_EQ(ApiIsFileNameValid("dir\\name.txt"), 0);
    EXPECT_EQ(ApiIsPathValid("C:\\dir\\name.txt"), 1);
    // A colon is accepted after the drive letter, as above, but not later in the path.
    EXPECT_EQ(ApiIsPathValid("C:\\dir:x"), 0);
    int length = 0;
    // The dot in the folder name a.b is not taken for the start of the extension.
    EXPECT_STREQ(ApiFindExtension("C:\\a.b\\name.npo", &length), "npo");
    EXPECT_EQ(length, 3);
    // Without a folder the answer is the whole text with length 0, not null, so callers must test
    // the length to learn whether an extension was found.
    EXPECT_STREQ(ApiFindExtension("name.npo", &length), "name.npo");
    EXPECT_EQ(length, 0);
    for (uint32_t v : {0u, 4u})
        EXPECT_EQ(ApiIsDuplexMarginType(v), 0);
    for (uint32_t v : {1u, 2u, 3u})
        EXPECT_EQ(ApiIsDuplexMarginType(v), 1);
    // The index is the job-control code, so the order matters and the loop bound must match the
    // number of entries.
    uint32_t sizes[] = {2, 18, 34, 18, 18, 34, 130, 18, 18, 2};
    for (uint32_t code = 0; code < 10; code++)
        EXPECT_EQ(ApiJobControlValueSize(code), sizes[code]) << code;
}

TEST_F(ApiServices, DriverIniSwitchesAreReadAnew)
{
    wchar_t ini[MAX_PATH + 1];
    ASSERT_TRUE(ApiGetDriverIniPath(handle(), ini));
    // The switch readers get only the context, while the INI path came from the handle; both must
    // mean the same queue.
    ctx->printer = handle();
    // 5 is binary 101: bits 0 and 2 are on, bit 1 and the mask 0x200 are off.
    WritePrivateProfileStringW(L"NOVXAPI", L"NOVXAPIFunc1", L"5", ini);
    EXPECT_EQ(ApiFunc1Bit0(ctx), 1);
    EXPECT_EQ(ApiFunc1Bit1(ctx), 0);
    EXPECT_EQ(ApiFunc1Bit2(ctx), 1);
    EXPECT_EQ(ApiFunc1Test(ctx, 0x200), 0);
    // 512 is 0x200, so the answers turn round. The context stays open between the writes, which
    // shows that it keeps no old value.
    WritePrivateProfileStringW(L"NOVXAPI", L"NOVXAPIFunc1", L"512", ini);
    EXPECT_EQ(ApiFunc1Test(ctx, 0x200), 1);
    EXPECT_EQ(ApiFunc1Bit0(ctx), 0);
    // A null value removes the key, which then reads as 0 and leaves no switch on for other tests.
    WritePrivateProfileStringW(L"NOVXAPI", L"NOVXAPIFunc1", NULL, ini);
    EXPECT_EQ(ApiReadDriverIniInt(handle(), L"NOVXAPIFunc1"), 0);
}

TEST_F(ApiServices, FileArgumentsAndFonts)
{
    std::wstring dir = NovxOutputDir();
    std::string file;
    // Each wide character is cut to one char, so the output folder's path has to be plain ASCII.
    for (wchar_t c : dir + L"\\api_option.npo")
        file += (char)c;
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The file is opened without sharing and would block any other open until closed. It stays
    // empty: kind 3 accepts it without looking for content.
    CloseHandle(h);
    EXPECT_EQ(ApiCheckFileArgument(ctx, 3, file.c_str()), 1);
    EXPECT_EQ(ApiCheckFileArgument(ctx, 3, "api_option.npo"), 0);    // not absolute
    EXPECT_EQ(ApiCheckFileArgument(ctx, 2, file.c_str()), 0);         // not a bitmap
    EXPECT_EQ(ApiCheckFileArgument(ctx, 4, file.c_str()), 0);
    DeleteFileA(file.c_str());
    EXPECT_EQ(ApiCheckFileArgument(ctx, 3, file.c_str()), 0);
    // A bitmap with the 40-byte info header passes, another header size does not.
    std::string bmp = file.substr(0, file.size() - 3) + "bmp";
    BYTE head[54] = {'B', 'M'};
    for (uint32_t size : {40u, 12u}) {
        // The info header follows the 14-byte file header and starts with its own size. Both
        // rounds write 54 bytes, so this field alone decides the answer.
        memcpy(head + 14, &size, 4);
        h = CreateFileA(bmp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        DWORD written = 0;
        WriteFile(h, head, sizeof head, &written, NULL);
        CloseHandle(h);
        EXPECT_EQ(ApiCheckFileArgument(ctx, 2, bmp.c_str()), size == 40 ? 1 : 0) << size;
    }
    DeleteFileA(bmp.c_str());
    EXPECT_EQ(ApiIsFontInstalled(ctx, "@Arial"), 0);
    EXPECT_EQ(ApiIsFontInstalled(ctx, "No Such Face Name"), 0);
    EXPECT_EQ(ApiIsFontInstalled(ctx, nullptr), 0);
}

TEST_F(ApiServices, SnapshotsAndStoredReads)
{
    ItemRecord *rec = ItmFindRecord(ctx, ITEM_ndmEmulation);
    ASSERT_NE(rec, nullptr);
    ItmStoreRaw(ctx, rec, 0);
    SettingsBlock *copy = ApiSnapshotSettings(ctx);
    ASSERT_NE(copy, nullptr);
    ItmStoreRaw(ctx, rec, 2);
    // The live item is 2 by now; 0 shows that the read uses the block it is given.
    EXPECT_EQ(ApiReadStoredItem(ctx, rec, copy), 0u);
    ApiRestoreSettings(ctx, copy, 0);                 // flag 0: freed, settings kept
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmEmulation), 2u);
    // Flag 0 freed the previous copy, so each restore gets a new snapshot.
    copy = ApiSnapshotSettings(ctx);
    ItmStoreRaw(ctx, rec, 1);
    ApiRestoreSettings(ctx, copy, 0x10000);           // only the low 16 bits count
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmEmulation), 1u);
    copy = ApiSnapshotSettings(ctx);
    ItmStoreRaw(ctx, rec, 2);
    // The copy holds 1 and the live item 2; flag 1 brings the 1 back.
    ApiRestoreSettings(ctx, copy, 1);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmEmulation), 1u);
    ApiRestoreSettings(ctx, nullptr, 1);

    // A bit item of type 37 is bit 21 of the word at its place.
    ItemRecord *bit = ItmFindRecord(ctx, 76);
    ASSERT_NE(bit, nullptr);
    ASSERT_EQ(ITM_TYPE(bit->storage), 37u);
    // The bit patterns go into a private copy, so the live settings stay whole.
    std::vector<BYTE> block((const BYTE *)ctx->settings, (const BYTE *)ctx->settings + DM_SETTINGS_BLOCK_SIZE);
    uint32_t *word = (uint32_t *)ApiStoredItemAddress(bit, block.data());
    ASSERT_NE(word, nullptr);
    *word = 1u << 21;
    EXPECT_EQ(ApiReadStoredItem(ctx, bit, block.data()), 1u);
    *word = ~(1u << 21);
    // Every bit but 21 is set here, so an answer of 0 proves that the neighbours are masked out.
    EXPECT_EQ(ApiReadStoredItem(ctx, bit, block.data()), 0u);
    EXPECT_EQ(ApiStoredItemAddress(nullptr, block.data()), nullptr);

    void *area3 = ApiSnapshotWorkItems(ctx);
    ASSERT_NE(area3, nullptr);
    BYTE *live = ApiGetClass3Area(ctx);
    BYTE first = live[0];
    // Flipping all bits guarantees a byte that differs from the saved one, whatever it was.
    live[0] ^= 0xFF;
    ApiRestoreWorkItems(ctx, area3, 1);
    EXPECT_EQ(live[0], first);
}

// The quality items (and the three macro items) come back from the saved copy; others stay.
TEST_F(ApiServices, QualityDataRestoresTheQualityItems)
{
    ApiArea area = {};
    area.savedSettings = ApiSnapshotSettings(ctx);
    ASSERT_NE(area.savedSettings, nullptr);
    ctx->work->apiArea = &area;
    ItmSetRaw(ctx, ITEM_ndmBrightness, 3);
    ItmSetRaw(ctx, ITEM_ndmPrintMacro, 1);
    // The snapshot was taken before brightness became 3 and the macro 1, so these values reach it
    // only through this call.
    EXPECT_EQ(ApiSaveQualityData(ctx), 1);
    // Brightness is a signed byte: -5 is stored as 0xFB and read back through int8_t.
    ItmSetRaw(ctx, ITEM_ndmBrightness, (uint32_t)-5 & 0xFF);
    ItmSetRaw(ctx, ITEM_ndmPrintMacro, 2);
    ItmSetRaw(ctx, ITEM_ndmEmulation, 2);
    EXPECT_EQ(ApiRestoreQualityData(ctx), 1);
    EXPECT_EQ((int8_t)ItmGetRaw(ctx, ITEM_ndmBrightness), 3);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmPrintMacro), 1u);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmEmulation), 2u);     // not a quality item
    // The area lives on this function's stack, so the context must let go of it before the test
    // ends; without it both calls answer 0.
    ctx->work->apiArea = nullptr;
    EXPECT_EQ(ApiSaveQualityData(ctx), 0);
    EXPECT_EQ(ApiRestoreQualityData(ctx), 0);
    MemFree(area.savedSettings);
}

TEST_F(ApiServices, AdjustItemsAndActionWord)
{
    EXPECT_EQ(ApiMapAdjustItemFor(ctx, ITEM_ndmBrightness, 1), 971);
    EXPECT_EQ(ApiMapAdjustItemFor(ctx, ITEM_ndmColorMode, 2), 966);
    // An item with no counterpart for the given object comes back unchanged.
    EXPECT_EQ(ApiMapAdjustItemFor(ctx, ITEM_ndmColorMode, 3), ITEM_ndmColorMode);
    EXPECT_EQ(ApiMapAdjustItemFor(ctx, ITEM_dmCopies, 0), ITEM_dmCopies);
    ItmSetRaw(ctx, ITEM_ndmAdjustMode, 1);
    ItmSetRaw(ctx, ITEM_ndmAdjustObject, 0);
    // This form takes mode and object from the settings: mode 1 maps contrast to 973, mode 0
    // leaves it alone.
    EXPECT_EQ(ApiMapAdjustItem(ctx, ITEM_ndmContrast), 973);
    ItmSetRaw(ctx, ITEM_ndmAdjustMode, 0);
    EXPECT_EQ(ApiMapAdjustItem(ctx, ITEM_ndmContrast), ITEM_ndmContrast);

    ItmSetRaw(ctx, ITEM_ndmUseUserMacro, 1);
    ItmSetRaw(ctx, ITEM_ndmUserPrintMacro, 160);
    EXPECT_EQ(ApiIsUserMacroSelected(ctx), 1);
    ItmSetRaw(ctx, ITEM_ndmUserPrintMacro, 32);
    EXPECT_EQ(ApiIsUserMacroSelected(ctx), 0);

    // The pause action stores the whole action word, under "ndmAction", and gives the record
    // its own name and type back.
    ItemRecord *pause = ItmFindRecord(ctx, ITEM_ndmActionPause);
    ASSERT_NE(pause, nullptr);
    const wchar_t *name = pause->keyName;
    uint32_t storage = pause->storage;
    ctx->printer = handle();
    ApiStoreActionItem(nullptr, ctx, pause, nullptr);
    // The pointers are compared, not the texts: the record must hold its original name again,
    // because later lookups use the same record.
    EXPECT_EQ(pause->keyName, name);
    EXPECT_EQ(pause->storage, storage);
    EXPECT_EQ(ApiStoreActionItem(nullptr, ctx, nullptr, nullptr), 0);
}

} // namespace
