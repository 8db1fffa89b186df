// The status handlers through NOVXDrvSetStatus and NOVXDrvGetStatus: one table per status family
// with legal, illegal and boundary records in each record version, the device mode after a change
// and what a refused change leaves behind.
#include "extapi_fixture.h"
#include "api_status.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "jc.h"
#include "pjl.h"
#include "reg.h"
#include <wincrypt.h>
#include <algorithm>

namespace {

struct ApiStatusTest : ExtApi {
    // A status read into a record of the given size and version; the answer in *answer.
    std::vector<BYTE> Get(int status, uint32_t version, size_t size = 32, int *answer = nullptr)
    {
        std::vector<BYTE> rec(size + 16, 0xCD);
        memset(rec.data(), 0, size);
        memcpy(rec.data(), &version, 4);
        int got = api.getStatus(handle, status, rec.data(), (int)version);
        if (answer)
            *answer = got;
        return rec;
    }
    std::vector<int32_t> List(int capability)
    {
        int n = api.getCaps(handle, capability, nullptr);
        if (n <= 0 || n > 4096)
            return {};
        std::vector<int32_t> list(n + 4);
        api.getCaps(handle, capability, list.data());
        list.resize(n);
        return list;
    }
    const DEVMODEW *Dm(std::vector<BYTE> &keep)
    {
        keep = Devmode(handle);
        return (const DEVMODEW *)keep.data();
    }
};

TEST_F(ApiStatusTest, SingleSettingsTakeLegalValuesAndShowThemInTheDeviceMode)
{
    // {status, stored values to try}: every value the model accepts reads back, the current one
    // is among them, and a value of no option is refused.
    struct { int status; std::vector<uint32_t> tries; } tables[] = {
        {2, {7, 1, 3, 2, 256, 11, 4, 261, 286}}, {3, {0, 1, 2, 3, 4, 5, 6, 7}}, {4, {0, 1, 2, 3, 4}}};
    for (auto &t : tables) {
        uint32_t current = U32(Get(t.status, 1), 4);
        int accepted = 0;
        for (uint32_t v : t.tries) {
            if (SetWords(t.status, {1, v}) != 0)
                continue;
            accepted++;
            EXPECT_EQ(U32(Get(t.status, 1), 4), v) << t.status;
        }
        EXPECT_GE(accepted, 1) << t.status;
        EXPECT_EQ(SetWords(t.status, {1, current}), 0) << t.status;
        EXPECT_REFUSED(SetWords(t.status, {1, 0xFFFF}), 7);
    }
    std::vector<BYTE> keep;
    for (uint32_t tray : {7u, 1u}) {
        ASSERT_EQ(SetWords(2, {1, tray}), 0);
        EXPECT_EQ(Dm(keep)->dmDefaultSource, (short)tray);
        EXPECT_TRUE(Dm(keep)->dmFields & DM_DEFAULTSOURCE);
    }

    int maxCopies = api.getCaps(handle, 17, nullptr);
    ASSERT_GT(maxCopies, 1);
    struct { uint32_t copies; int answer; } copies[] = {{1, 0}, {7, 0}, {(uint32_t)maxCopies, 0},
                                                         {(uint32_t)maxCopies + 1, -1}, {0, -1}};
    for (auto &c : copies) {
        EXPECT_EQ(SetWords(9, {1, c.copies}), c.answer) << c.copies;
        if (c.answer == 0) {
            EXPECT_EQ(Dm(keep)->dmCopies, (short)c.copies);
        }
    }
    EXPECT_TRUE(Dm(keep)->dmFields & DM_COPIES);
    EXPECT_EQ(SetWords(6, {1, DMORIENT_LANDSCAPE}), 0);
    EXPECT_EQ(Dm(keep)->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(SetWords(6, {1, DMORIENT_PORTRAIT}), 0);
    EXPECT_REFUSED(SetWords(6, {1, 3}), 7);
    EXPECT_EQ(api.getStatus(handle, 9, nullptr, 1), 32);
}

TEST_F(ApiStatusTest, ScalingCoversAndMarkSheetsFollowTheirSwitches)
{
    // Switch 0 with nonsense in the other fields: only the switch goes off.
    EXPECT_EQ(SetWords(11, {2, 0xBAD, 0xBAD, 0xBAD, 0xBAD, 0, 0, 0}), 0);
    EXPECT_EQ(U32(Get(11, 2), 28), 0u);
    EXPECT_REFUSED(SetWords(11, {1, 0xBAD, 100, 100, 0, 0, 0, 1}), 7);
    // Record version 2 needs level 14.
    int32_t info[2] = {0, 13};
    api.init(handle, info);
    EXPECT_REFUSED(SetWords(11, {2, 0, 100, 100, 0, 0, 0, 1}), 7);
    api.init(handle, nullptr);
    // Fixed and free scaling read back; the free one needs both values.
    EXPECT_EQ(SetWords(11, {1, 1, 150, 0, 0, 0, 0, 1}), 0);
    std::vector<BYTE> scale = Get(11, 1);
    EXPECT_EQ(U32(scale, 4), 1u);
    EXPECT_EQ(U32(scale, 8), 150u);
    EXPECT_EQ(U32(scale, 28), 1u);
    EXPECT_REFUSED(SetWords(11, {1, 1, 0xFFFF, 0, 0, 0, 0, 1}), 7);
    EXPECT_EQ(SetWords(11, {1, 0, 0, 0, 0, 0, 0, 0}), 0);

    EXPECT_EQ(SetWords(12, {1, 0xBAD, 0xBAD, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(U32(Get(12, 1), 28), 0u);
    EXPECT_REFUSED(SetWords(12, {1, 0xBAD, 0xBAD, 0, 0, 0, 0, 1}), 7);
    EXPECT_EQ(SetWords(13, {1, 0xBAD, 0xBAD, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(U32(Get(13, 1), 28), 0u);
    EXPECT_REFUSED(SetWords(13, {1, 0xBAD, 0xBAD, 0, 0, 0, 0, 1}), 7);
}

TEST_F(ApiStatusTest, PageSizesAndCustomSizes)
{
    std::vector<int32_t> papers = List(10);
    ASSERT_FALSE(papers.empty());
    std::vector<BYTE> keep;
    for (int32_t code : papers) {
        if (code == 256)
            continue;
        EXPECT_EQ(SetWords(7, {1, (uint32_t)code}), 0) << code;
        EXPECT_EQ(Dm(keep)->dmPaperSize, (short)code);
        EXPECT_EQ(U32(Get(7, 1), 4), (uint32_t)code);
    }
    EXPECT_REFUSED(SetWords(7, {1, 0xFFFF}), 7);
    bool custom = std::find(papers.begin(), papers.end(), 256) != papers.end();
    if (custom) {
        // Width above length: stored swapped, the caller's record untouched.
        std::vector<BYTE> rec(32, 0);
        uint32_t words[5] = {2, 256, 2970, 2100, 1};
        memcpy(rec.data(), words, sizeof words);
        EXPECT_EQ(Set(7, rec), 0);
        EXPECT_EQ(U32(rec, 8), 2970u);
        std::vector<BYTE> back = Get(7, 2);
        EXPECT_EQ(U32(back, 4), 256u);
        EXPECT_EQ(U32(back, 8), 2100u);
        EXPECT_EQ(U32(back, 12), 2970u);
        EXPECT_TRUE(Dm(keep)->dmFields & DM_PAPERWIDTH);
        EXPECT_FALSE(Dm(keep)->dmFields & DM_PAPERSIZE);
        EXPECT_EQ(U32(back, 16), 1u);
        EXPECT_EQ(Dm(keep)->dmPaperWidth, 2100);
        EXPECT_EQ(Dm(keep)->dmPaperLength, 2970);
        EXPECT_REFUSED(SetWords(7, {2, 256, 2100, 2970, 0}), 7);          // no such orientation
        EXPECT_REFUSED(SetWords(7, {1, 256, 0, 2970}), 7);
        EXPECT_REFUSED(SetWords(7, {1, 256, 1, 99999}), 7);
        EXPECT_EQ(SetWords(7, {1, (uint32_t)papers[0]}), 0);
    }
    // Version 0 is answered with size 0 and the first version's fields.
    int answer = -2;
    std::vector<BYTE> v0 = Get(7, 0, 32, &answer);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(U32(v0, 0), 2u);
    EXPECT_EQ(U32(v0, 4), (uint32_t)papers[0]);
    Get(7, 3, 32, &answer);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(api.lastError(handle), 6);
}

TEST_F(ApiStatusTest, OutputPaper)
{
    std::vector<int32_t> outputs = List(15);
    ASSERT_FALSE(outputs.empty());
    for (int32_t code : outputs) {
        int answer = SetWords(8, {3, (uint32_t)code, 2100, 2970, 0});
        if (code == 448)
            continue;
        EXPECT_EQ(answer, 0) << code;
        EXPECT_EQ(U32(Get(8, 3), 4), (uint32_t)code);
    }
    EXPECT_REFUSED(SetWords(8, {1, 448, 2100, 2970}), 7);   // a custom output size needs version 2
    EXPECT_REFUSED(SetWords(8, {1, 0xFFFF}), 7);
    EXPECT_EQ(SetWords(8, {1, 1024}), 0);
    EXPECT_EQ(U32(Get(8, 1), 4), 1024u);
}

TEST_F(ApiStatusTest, NupAndDuplex)
{
    EXPECT_EQ(SetWords(14, {2, 0xBAD, 0xBAD, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(U32(Get(14, 2), 28), 0u);
    EXPECT_REFUSED(SetWords(14, {2, 0xBAD, 0, 0, 0, 0, 0, 1}), 7);
    // Two pages on a sheet; version 1 leaves the frame line out, version 2 sets it as the model
    // describes it (a frame around each page, or none) and refuses any other value.
    EXPECT_EQ(SetWords(14, {1, 1, 0xBAD, 0, 0, 0, 0, 1}), 0);
    std::vector<BYTE> nup = Get(14, 2);
    EXPECT_EQ(U32(nup, 4), 1u);
    EXPECT_EQ(U32(nup, 8), 0u);
    EXPECT_EQ(U32(nup, 28), 1u);
    EXPECT_EQ(SetWords(14, {2, 2, 1, 0, 0, 0, 0, 1}), 0);
    nup = Get(14, 2);
    EXPECT_EQ(U32(nup, 4), 2u);
    EXPECT_EQ(U32(nup, 8), 1u);
    EXPECT_REFUSED(SetWords(14, {2, 2, 2, 0, 0, 0, 0, 1}), 7);
    EXPECT_EQ(U32(Get(14, 2), 8), 1u) << "a refused line leaves the frame as it was";
    // Layout codes of kinds 10 and 11 need level 15.
    int32_t info[2] = {0, 14};
    api.init(handle, info);
    EXPECT_REFUSED(SetWords(14, {2, 130, 0, 0, 0, 0, 0, 1}), 7);
    api.init(handle, nullptr);
    EXPECT_EQ(SetWords(14, {1, 0, 0, 0, 0, 0, 0, 0}), 0);

    // This model has no duplex unit: the rules disable the switch and every change is refused.
    EXPECT_EQ(api.getCaps(handle, 25, nullptr), 0);
    EXPECT_REFUSED(SetWords(15, {1, 1, 50, 0, 0, 0, 0, 1}), 7);
    EXPECT_REFUSED(SetWords(15, {1, 0, 0, 0, 0, 0, 0, 0}), 7);
    std::vector<BYTE> keep;
    EXPECT_EQ(Dm(keep)->dmDuplex, DMDUP_SIMPLEX);
    EXPECT_EQ(U32(Get(15, 1), 28), 0u);
}

TEST_F(ApiStatusTest, FinishingFunctions)
{
    // Without a stapler the rules disable stapling: refused on and off. Without a punch unit
    // every punch type is disabled: switch 0 ignores the type, switching on fails the trial and
    // punching stays off (the queue with the units takes them, see ApiOptionsTest). Fold and
    // folding are not among this model's statuses.
    EXPECT_REFUSED(SetWords(20, {1, 1, 0, 0, 0, 0, 0, 1}), 7);
    EXPECT_REFUSED(SetWords(20, {1, 0, 0, 0, 0, 0, 0, 0}), 7);
    EXPECT_EQ(SetWords(21, {1, 0xBAD, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(U32(Get(21, 1), 28), 0u);
    EXPECT_REFUSED(SetWords(21, {1, 0xBAD, 0, 0, 0, 0, 0, 1}), 7);
    EXPECT_EQ(SetWords(21, {1, 1, 0, 0, 0, 0, 0, 1}), -1);
    EXPECT_EQ(U32(Get(21, 1), 28), 0u);
    EXPECT_REFUSED(SetWords(51, {1, 1, 0, 0, 0, 0, 0, 1}), 2);
    EXPECT_REFUSED(SetWords(79, {1, 255}), 2);
    // Sorting: switch 0 ignores the type; a type of no option is refused.
    EXPECT_EQ(SetWords(19, {1, 0xBAD, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(U32(Get(19, 1), 28), 0u);
    EXPECT_REFUSED(SetWords(19, {1, 0xBAD, 0, 0, 0, 0, 0, 1}), 7);
    EXPECT_EQ(SetWords(19, {2, 1, 0xBAD, 0xBAD, 0, 0, 0, 1}), 0);   // no separation sheets offered
    std::vector<BYTE> sort = Get(19, 2);
    EXPECT_EQ(U32(sort, 4), 1u);
    EXPECT_EQ(U32(sort, 8), 0u);
    EXPECT_EQ(U32(sort, 28), 1u);
    int32_t info[2] = {0, 9};
    api.init(handle, info);
    int answer = 0;
    Get(19, 2, 32, &answer);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(api.lastError(handle), 6);
    api.init(handle, nullptr);
    // The margin shift turns the margin function on; its shifts read back in 0.1 mm.
    EXPECT_EQ(SetWords(18, {1, 1, 50, 25}), 0);
    std::vector<BYTE> shift = Get(18, 1);
    EXPECT_EQ(U32(shift, 4), 1u);
    EXPECT_EQ(U32(shift, 8), 50u);
    EXPECT_EQ(U32(shift, 12), 25u);
    EXPECT_REFUSED(SetWords(18, {1, 0xBAD, 50, 25}), 7);
    // Creep margins need the margin switch that this model does not show: refused, and read
    // back as none.
    EXPECT_REFUSED(SetWords(71, {1, 25, 10}), 7);
    std::vector<BYTE> creep = Get(71, 1);
    EXPECT_EQ(U32(creep, 4), 0u);
    EXPECT_EQ(U32(creep, 8), 0u);
}

// A handle of this process on a queue of its own, at level 16, through the library.
struct ApiOwnQueueTest : testing::Test {
    std::string name;
    std::wstring queue;
    int keep = 0, h = 0;
    DriverContext *ctx = nullptr;

    explicit ApiOwnQueueTest(const char *printer) : name(printer), queue(name.begin(), name.end()) {}
    void SetUp() override
    {
        ASSERT_TRUE(NovxInstallTestPrinter(queue.c_str()));
        SysLibraryAttach();
        keep = ApiGetLevel();
        h = ApiEnableHandle(name.c_str());
        ASSERT_NE(h, 0);
        ApiSetLevel(16);
        ctx = ApiFindContext(h);
        ASSERT_NE(ctx, nullptr);
    }
    void TearDown() override
    {
        if (h) {
            EXPECT_EQ(ApiDisableHandle(h), 1);
        }
        ApiSetLevel(keep);
        SysLibraryDetach();
        NovxDeleteTestPrinter(queue.c_str());
    }
};

// The statuses whose functions need a unit of the device: a handle of this process on a queue of
// its own whose device reports a duplex unit, a stapler, a punch unit and a finisher (the
// installed-option items as the device query leaves them in the settings).
struct ApiOptionsTest : ApiOwnQueueTest {
    ApiOptionsTest() : ApiOwnQueueTest("NOVX ExtApi Options") {}
    void SetUp() override
    {
        ApiOwnQueueTest::SetUp();
        ASSERT_NE(ctx, nullptr);
        for (uint16_t id : {ITEM_ndmSourceOptionTypeDuplex, ITEM_ndmOutputOptionTypeStaple,
                            ITEM_ndmOutputOptionTypePunch, ITEM_ndmOutputOptionTypeFin2000NA})
            ItmSetRaw(ctx, id, 1);
    }
    int Set(uint32_t status, std::initializer_list<uint32_t> words)
    {
        uint32_t rec[8] = {};
        int i = 0;
        for (uint32_t w : words)
            rec[i++] = w;
        return ApiSetStatus(ctx, status, rec, nullptr, 0) == 0 ? 0 : -1;
    }
    std::vector<uint32_t> Get(uint32_t status)
    {
        std::vector<uint32_t> rec(8, 0);
        rec[0] = 1;
        EXPECT_EQ(ApiGetStatus(ctx, status, rec.data(), 1), 32) << status;
        return rec;
    }
    std::vector<int32_t> List(uint32_t capability)
    {
        int n = ApiAskCapability(ctx, capability, nullptr);
        if (n <= 0)
            return {};
        std::vector<int32_t> list(n + 4);
        ApiAskCapability(ctx, capability, list.data());
        list.resize(n);
        return list;
    }
    const DEVMODEW *Dm() { return (const DEVMODEW *)ctx->settings; }
    uint32_t Error() { return (uint32_t)ApiGetContextError(ctx); }
};

TEST_F(ApiOptionsTest, DuplexStapleAndPunchTakeTheirChangesWithTheirUnits)
{
    // Duplex with binding margins of 5.0 mm and 0: the margin function goes on.
    ASSERT_NE(ApiAskCapability(ctx, 25, nullptr), 0);
    ASSERT_EQ(Set(15, {1, 2, 50, 0, 0, 0, 0, 1}), 0) << Error();
    std::vector<uint32_t> duplex = Get(15);
    EXPECT_EQ(duplex[1], 2u);
    EXPECT_EQ(duplex[2], 50u);
    EXPECT_EQ(duplex[3], 0u);
    EXPECT_EQ(duplex[7], 1u);
    EXPECT_NE(Dm()->dmDuplex, DMDUP_SIMPLEX);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_ndmFuncSelectMargin), 1u);
    EXPECT_EQ(Set(15, {1, 0, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(Get(15)[7], 0u);
    EXPECT_EQ(Dm()->dmDuplex, DMDUP_SIMPLEX);

    // Stapling into the finisher: every staple type the capability lists is taken (0 is the
    // command's row for no stapling, which cannot switch stapling on).
    std::vector<int32_t> staples = List(40);
    ASSERT_GT(staples.size(), 1u);
    ASSERT_EQ(Set(4, {1, 3}), 0) << Error();               // the finisher's tray
    EXPECT_EQ(Set(20, {1, 0, 0, 0, 0, 0, 0, 1}), -1);
    for (int32_t type : staples) {
        if (type == 0)
            continue;
        EXPECT_EQ(Set(20, {1, (uint32_t)type, 0, 0, 0, 0, 0, 1}), 0) << type << " " << Error();
        std::vector<uint32_t> back = Get(20);
        EXPECT_EQ(back[1], (uint32_t)type);
        EXPECT_EQ(back[7], 1u);
    }
    EXPECT_EQ(Set(20, {1, 0xBAD, 0, 0, 0, 0, 0, 1}), -1);
    EXPECT_EQ(Set(20, {1, 0xBAD, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(Get(20)[7], 0u);

    std::vector<int32_t> punches = List(41);
    ASSERT_FALSE(punches.empty());
    ASSERT_EQ(Set(21, {1, (uint32_t)punches.back(), 0, 0, 0, 0, 0, 1}), 0) << Error();
    std::vector<uint32_t> punch = Get(21);
    EXPECT_EQ(punch[1], (uint32_t)punches.back());
    EXPECT_EQ(punch[7], 1u);
    EXPECT_EQ(Set(21, {1, 0, 0, 0, 0, 0, 0, 0}), 0);
}

// Memory the caller can name by a 32-bit address: two pages below 4 GB.
static BYTE *AllocLowPages()
{
    for (uintptr_t at = 0x100000; at < 0xF0000000u; at += 0x10000) {
        void *p = VirtualAlloc((void *)at, 2 * 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (p)
            return (BYTE *)p;
    }
    return nullptr;
}

// Status 50 sub-code 248: mode 0 reports the size of the punch-hole texts, mode 1 fills exactly
// that many bytes into the buffer whose address the caller puts at offset 28, and refuses an
// address whose memory cannot take them.
TEST_F(ApiOptionsTest, PunchTextsFillTheBufferTheCallerNames)
{
    std::vector<BYTE> rec(300 + 16, 0);
    auto put = [&](size_t offset, uint32_t value) { memcpy(rec.data() + offset, &value, 4); };
    auto at = [&](size_t offset) { uint32_t v; memcpy(&v, rec.data() + offset, 4); return v; };
    put(0, 1);
    put(4, 248);
    put(24, 0);
    ASSERT_EQ(ApiGetStatus(ctx, 50, rec.data(), 1), 300) << Error();
    uint32_t size = at(28);
    int32_t needed = 0;
    ASSERT_EQ(PjlListItemValueTexts(ctx, 723, 0, nullptr, &needed), 1);
    ASSERT_EQ(size, (uint32_t)needed);
    ASSERT_GT(size, 2u);
    std::vector<char> expected(size);
    ASSERT_EQ(PjlListItemValueTexts(ctx, 723, (int32_t)size, expected.data(), &needed), 0);

    BYTE *low = AllocLowPages();
    ASSERT_NE(low, nullptr);
    memset(low, 0xEE, 2 * 4096);
    put(24, 1);
    put(28, (uint32_t)(uintptr_t)(low + 16));
    memset(rec.data() + 40, 0x77, 260);
    ASSERT_EQ(ApiGetStatus(ctx, 50, rec.data(), 1), 300) << Error();
    EXPECT_EQ(memcmp(low + 16, expected.data(), size), 0);
    EXPECT_EQ(low[16 + size - 1], 0);
    EXPECT_EQ(low[16 + size - 2], 0);                       // the closing extra NUL
    EXPECT_EQ(low[16 + size], 0xEE);                         // exactly the size reported
    EXPECT_EQ(low[15], 0xEE);
    EXPECT_EQ(rec[40], 0x77);                                 // the record's text is not the buffer

    // A buffer that runs into a page it cannot write, and one on a read-only page: refused,
    // nothing written.
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(low + 4096, 4096, PAGE_NOACCESS, &old));
    memset(low, 0xEE, 4096);
    put(28, (uint32_t)(uintptr_t)(low + 4096 - size / 2));
    EXPECT_EQ(ApiGetStatus(ctx, 50, rec.data(), 1), -1);
    EXPECT_EQ(Error(), 7u);
    ASSERT_TRUE(VirtualProtect(low, 4096, PAGE_READONLY, &old));
    put(28, (uint32_t)(uintptr_t)(low + 16));
    EXPECT_EQ(ApiGetStatus(ctx, 50, rec.data(), 1), -1);
    EXPECT_EQ(Error(), 7u);
    for (int i = 0; i < 4096; i++)
        ASSERT_EQ(low[i], 0xEE) << i;
    VirtualFree(low, 0, MEM_RELEASE);
}

// Status 50 sub-code 246 at level 13 with the job-control module's stand-in in the driver
// folder: a module without a code is sent the new one; a module that holds one keeps it, and
// the new code is left on the printer protected, never in clear.
TEST_F(ApiOptionsTest, UserCodeGoesToTheModuleOrProtectedOntoThePrinter)
{
    NovxPrinter p(queue.c_str());
    DWORD needed = 0;
    GetPrinterDriverW(p.handle, NULL, 2, NULL, 0, &needed);
    std::vector<BYTE> info(needed ? needed : 1);
    ASSERT_TRUE(GetPrinterDriverW(p.handle, NULL, 2, info.data(), needed, &needed));
    std::wstring driverPath = ((DRIVER_INFO_2W *)info.data())->pDriverPath;
    std::wstring module = driverPath.substr(0, driverPath.rfind(L'\\') + 1) + JC_MODULE_FILE;
    CopyFileW((NovxBinDir() + L"\\jc_module.dll").c_str(), module.c_str(), FALSE);
    HMODULE held = LoadLibraryW(module.c_str());                // what the test seeds stays
    ASSERT_NE(held, nullptr);
    auto getInterface = (JcGetInterfaceFn)(void *)GetProcAddress(held, "JCGetInterface");
    ASSERT_NE(getInterface, nullptr);
    JobControlInterface *jc = nullptr;
    ASSERT_EQ(getInterface(JC_INTERFACE_VERSION, &jc), 0u);
    uint64_t session = 0;
    ASSERT_EQ(jc->Open(L"seed", &session), 0u);
    auto moduleCode = [&]() {
        wchar_t text[32] = {};
        uint32_t got = 0;
        return jc->GetItem(session, 1, JC_KIND_TEXT, text, sizeof text, &got) == 0 ? std::wstring(text) : L"<none>";
    };
    auto set = [&](const char *code) {
        std::vector<BYTE> rec(300 + 16, 0);
        uint32_t head[2] = {1, 246};
        memcpy(rec.data(), head, sizeof head);
        memcpy(rec.data() + 40, code, strlen(code) + 1);
        return ApiSetStatus(ctx, 50, rec.data(), nullptr, 0);
    };
    auto item = [&]() {
        ItemRecord *r = ItmFindRecord(ctx, ITEM_ndmUserCode);
        return std::string((const char *)ItmGetValuePtr(ctx, r));
    };

    // The texts the handler refuses, and their last errors.
    struct { const char *code; uint32_t error; } refused[] = {{"123456789", 7}, {"12a4", 11}, {"", 7}};
    for (auto &r : refused) {
        EXPECT_EQ(set(r.code), -1) << r.code;
        EXPECT_EQ(Error(), r.error) << r.code;
    }

    jc->Request(session, 1);                                      // the module holds no code
    ASSERT_EQ(set("12345678"), 0) << Error();
    EXPECT_EQ(item(), "12345678");
    EXPECT_EQ(moduleCode(), L"12345678");
    BYTE stored[512];
    EXPECT_FALSE(RegGetPrinterData(p.handle, stored, sizeof stored, L"JCUserCode"));
    std::vector<BYTE> back(300 + 16, 0);
    uint32_t head[2] = {1, 246};
    memcpy(back.data(), head, sizeof head);
    ASSERT_EQ(ApiGetStatus(ctx, 50, back.data(), 1), 300);
    EXPECT_EQ(back[24], 1);                                       // the user-code control is offered
    EXPECT_STREQ((const char *)back.data() + 40, "12345678");

    jc->SetItem(session, 1, JC_KIND_TEXT, L"4711", 10);           // the module holds a code
    ASSERT_EQ(set("5678"), 0) << Error();
    EXPECT_EQ(item(), "5678");
    EXPECT_EQ(moduleCode(), L"4711");
    DWORD type = 0, size = 0;
    memset(stored, 0, sizeof stored);
    ASSERT_EQ(GetPrinterDataW(p.handle, (LPWSTR)L"JCUserCode", &type, stored, sizeof stored, &size), (DWORD)ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    std::string bytes((const char *)stored, size);
    EXPECT_EQ(bytes.find(std::string("5\0" "6\0" "7\0" "8\0", 8)), std::string::npos) << "the code is in clear";
    EXPECT_EQ(bytes.find("5678"), std::string::npos);
    DATA_BLOB sealed = {size, stored}, plain = {0, nullptr};
    ASSERT_TRUE(CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, 0, &plain));
    EXPECT_EQ(std::wstring((const wchar_t *)plain.pbData, plain.cbData / 2), std::wstring(L"5678", 5));
    LocalFree(plain.pbData);

    // Below level 13 the sub-code changes nothing.
    ApiSetLevel(12);
    EXPECT_EQ(set("1111"), 0);
    EXPECT_EQ(item(), "5678");
    jc->Request(session, 1);
    jc->Close(session);
    FreeLibrary(held);
    DeleteFileW(module.c_str());
}

TEST_F(ApiStatusTest, SingleItemStatusesAndPageSeparation)
{
    EXPECT_EQ(api.getStatus(handle, 22, nullptr, 1), 32);
    // Page separation needs bit 9 of the driver INI's feature value, and then only 0 or 1.
    EXPECT_REFUSED(SetWords(73, {1, 1}), 7);
    WritePrivateProfileStringW(L"NOVXAPI", L"NOVXAPIFunc1", L"512", driverIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, driverIni.c_str());
    EXPECT_EQ(SetWords(73, {1, 1}), 0);
    EXPECT_EQ(U32(Get(73, 1), 4), 1u);
    EXPECT_REFUSED(SetWords(73, {1, 2}), 7);
    EXPECT_EQ(SetWords(73, {1, 0}), 0);
    WritePrivateProfileStringW(L"NOVXAPI", L"NOVXAPIFunc1", NULL, driverIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, driverIni.c_str());
    int answer = 0;
    Get(73, 1, 32, &answer);
    EXPECT_EQ(answer, -1);
}

} // namespace

namespace {

// A job-type record of version 3 with the given type, flags and texts.
std::vector<BYTE> JobRecord(uint32_t version, uint32_t type, uint32_t flags,
                            std::initializer_list<std::pair<size_t, const char *>> texts)
{
    std::vector<BYTE> rec(484 + 16, 0);
    memcpy(rec.data(), &version, 4);
    memcpy(rec.data() + 4, &type, 4);
    memcpy(rec.data() + 8, &flags, 4);
    for (auto &t : texts)
        memcpy(rec.data() + t.first, t.second, strlen(t.second) + 1);
    return rec;
}

TEST_F(ApiStatusTest, JobTypeWithItsTexts)
{
    // Capability 83 answers 8 for this model: record version 1 is refused both ways.
    ASSERT_EQ(api.getCaps(handle, 83, nullptr), 8);
    std::vector<BYTE> v1 = JobRecord(1, 0, 1, {{12, "abc"}});
    EXPECT_REFUSED(Set(10, v1), 7);
    int answer = 0;
    Get(10, 1, 392, &answer);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(api.lastError(handle), 6);

    struct { uint32_t type, flags; std::vector<std::pair<size_t, const char *>> texts; int answer, error; } cases[] = {
        {0, 0x1, {{12, "user01"}}, 0, 0},
        {0, 0x1, {{12, ""}}, 0, 0},                           // an empty user ID passes type 0
        {0, 0x1, {{12, "us-er"}}, -1, 7},
        {2, 0x1, {{12, ""}}, -1, 7},                          // type 2 needs a user ID
        {1, 0x3, {{12, "user01"}, {21, "12a4"}}, -1, 7},      // four digits
        {1, 0x3, {{12, "user01"}, {21, "1234"}}, 0, 0},
        {1, 0x81, {{12, "user01"}, {390, "123"}}, -1, 7},     // four to eight digits
        {1, 0x81, {{12, "user01"}, {390, "12345678"}}, 0, 0},
        {1, 0x81, {{12, "user01"}, {390, "123456789"}}, -1, 7},
        {3, 0x19, {{12, "u1"}, {31, "own\"er"}, {48, "doc"}}, -1, 7},
        {3, 0x19, {{12, "u1"}, {31, "owner"}, {48, "doc"}}, 0, 0},
        {5, 0x20, {{65, "merge.csv"}}, 0, 0},
        {5, 0x20, {{65, "dir\\merge.csv"}}, -1, 7},
        {8, 0x201, {{12, "u1"}, {48, "doc"}}, 0, 0},         // hold: user ID and document name
        {9, 0x401, {{12, "u1"}, {48, "doc"}}, 0, 0},         // save
        {4, 0x1, {{12, "u1"}}, -1, 7},                         // not a type SET takes
        {0xFFFF, 0, {}, -1, 7},
    };
    for (auto &c : cases) {
        std::vector<BYTE> rec = JobRecord(3, c.type, c.flags, {});
        for (auto &t : c.texts)
            memcpy(rec.data() + t.first, t.second, strlen(t.second) + 1);
        std::vector<BYTE> copy = rec;
        std::vector<BYTE> before = Devmode(handle);
        EXPECT_EQ(Set(10, rec), c.answer) << c.type << " " << c.flags;
        EXPECT_EQ(rec, copy);                                  // the caller's record is only read
        if (c.answer == -1) {
            EXPECT_EQ(api.lastError(handle), c.error) << c.type;
            EXPECT_EQ(Devmode(handle), before);
        } else {
            EXPECT_EQ(U32(Get(10, 3, 484), 4), c.type);
        }
    }
    // The job type goes to the per-printer INI; the passwords never come back.
    std::vector<BYTE> job = JobRecord(3, 1, 0x3, {{12, "user02"}, {21, "4321"}});
    EXPECT_EQ(Set(10, job), 0);
    EXPECT_NE(PrinterIniSection(L"NOVX Test Printer").find(L"PrnMethod=1"), std::wstring::npos);
    std::vector<BYTE> got = Get(10, 3, 484, &answer);
    EXPECT_EQ(answer, 484);
    EXPECT_EQ(U32(got, 4), 1u);
    EXPECT_EQ(U32(got, 8) & (0x2 | 0x4 | 0x80 | 0x100 | 0x800 | 0x2000), 0u);
    EXPECT_STREQ((const char *)got.data() + 12, "user02");
    for (size_t offset : {21, 26, 390, 399, 442, 468})
        EXPECT_EQ(got[offset], 0) << offset;
    EXPECT_EQ(got[484], 0xCD);                                  // nothing past the record
    Get(10, 2, 408, &answer);
    EXPECT_EQ(answer, 408);
    job = JobRecord(3, 0, 0x1, {{12, "user01"}});
    EXPECT_EQ(Set(10, job), 0);
}

TEST_F(ApiStatusTest, UserIdActionsNotificationsAndAuthentication)
{
    std::vector<BYTE> rec(392 + 16, 0);
    uint32_t one = 1;
    memcpy(rec.data(), &one, 4);
    struct { const char *id; int answer; } ids[] = {{"abc123", 0}, {"ab-c", -1}, {"123456789", -1}, {"", 0}};
    for (auto &c : ids) {
        memset(rec.data() + 12, 0, 10);
        memcpy(rec.data() + 12, c.id, strlen(c.id));
        EXPECT_EQ(Set(26, rec), c.answer) << c.id;
    }
    memcpy(rec.data() + 12, "abc123", 7);
    ASSERT_EQ(Set(26, rec), 0);
    int answer = 0;
    std::vector<BYTE> got = Get(26, 1, 392, &answer);
    EXPECT_EQ(answer, 392);
    EXPECT_EQ(U32(got, 8), 1u);
    EXPECT_STREQ((const char *)got.data() + 12, "abc123");

    // This model describes no job actions: every value is refused, and the action word stays.
    for (int status : {30, 31, 32, 33}) {
        uint32_t now = U32(Get(status, 1), 4);
        EXPECT_REFUSED(SetWords(status, {1, now}), 7);
        EXPECT_REFUSED(SetWords(status, {1, 0xBAD}), 7);
        EXPECT_EQ(U32(Get(status, 1), 4), now);
    }
    // Without the capabilities of this model the notification, preview and authentication
    // statuses are refused; their reads answer -1 and never hand back a secret.
    for (int status : {52, 53, 57, 54}) {
        Get(status, 1, 32, &answer);
        EXPECT_EQ(answer, -1) << status;
    }
    std::vector<BYTE> auth(524 + 16, 0);
    memcpy(auth.data(), &one, 4);
    memcpy(auth.data() + 8, "name", 5);
    memcpy(auth.data() + 265, "secret", 7);
    EXPECT_REFUSED(Set(59, auth), 7);
    got = Get(59, 1, 524, &answer);
    EXPECT_EQ(answer, 524);
    EXPECT_EQ(got[8], 0);
    EXPECT_EQ(got[265], 0);
    EXPECT_EQ(api.getStatus(handle, 60, nullptr, 1), 44);
}

// The frame on a queue of its own, through the library: a change that passes its SET and fails
// its VERIFY leaves the device mode, the printer's data and its INI section as they were, and the
// same change once kept writes what it stores outside.
struct ApiStatusFrame : ApiOwnQueueTest {
    ApiStatusFrame() : ApiOwnQueueTest("NOVX Status Frame") {}
    // Read here with the handle's own context: a second context of this process would free the
    // shared model when it goes.
    std::wstring IniSection()
    {
        std::vector<wchar_t> buf(65536);
        DWORD n = GetPrivateProfileSectionW(queue.c_str(), buf.data(), (DWORD)buf.size(), PathGetPrinterIni(ctx));
        return std::wstring(buf.data(), n);
    }
};

TEST_F(ApiStatusFrame, VerifyFailureLeavesEverythingAsItWas)
{
    std::vector<BYTE> rec = JobRecord(3, 0, 0x1, {{12, "first"}});
    ASSERT_EQ(ApiSetStatus(ctx, 10, rec.data(), nullptr, 0), 0) << ApiGetContextError(ctx);

    std::vector<BYTE> dm((BYTE *)ctx->settings, (BYTE *)ctx->settings + 1236);
    auto data = PrinterDataOf(queue.c_str());
    std::wstring ini = IniSection();
    ASSERT_NE(ini.find(L"PrnMethod=0"), std::wstring::npos);
    uint8_t bits[64];
    memset(bits, 0xEE, sizeof bits);
    std::vector<BYTE> change = JobRecord(3, 5, 0x20, {{65, "merge.csv"}});
    ApiSetVerifyFailureForTest(10);
    EXPECT_EQ(ApiSetStatus(ctx, 10, change.data(), bits, 0), -1);
    ApiSetVerifyFailureForTest(0);
    EXPECT_EQ(ApiGetContextError(ctx), 7);
    for (uint8_t b : bits)
        ASSERT_EQ(b, 0);
    EXPECT_EQ(std::vector<BYTE>((BYTE *)ctx->settings, (BYTE *)ctx->settings + 1236), dm);
    EXPECT_EQ(PrinterDataOf(queue.c_str()), data);
    EXPECT_EQ(IniSection(), ini);

    EXPECT_EQ(ApiSetStatus(ctx, 10, change.data(), nullptr, 0), 0);
    EXPECT_NE(IniSection().find(L"PrnMethod=5"), std::wstring::npos);
}

// A chapter row that its SET adds and its VERIFY then refuses never reaches the INI section;
// the same row once kept is there for the next context to read.
TEST_F(ApiStatusFrame, ChapterRowOfARefusedVerifyIsNotStored)
{
    // No rows left by an earlier run; then switch on and add a row: page 5, kind 1.
    uint32_t clear[10] = {2, 0, 3};
    ASSERT_EQ(ApiSetStatus(ctx, 67, clear, nullptr, 0), 0) << ApiGetContextError(ctx);
    for (const wchar_t *key : {L"wdmChapterPage1", L"wdmChapterKind1", L"wdmChapterTray1", L"wdmChapterPrint1",
                               L"wdmChapterPageRange1"})
        WritePrivateProfileStringW(queue.c_str(), key, nullptr, PathGetPrinterIni(ctx));
    uint32_t add[10] = {2, 1, 1, 0, 0, 5, 1, 0, 0, 0};
    std::wstring ini = IniSection();
    uint8_t bits[64];
    ApiSetVerifyFailureForTest(67);
    EXPECT_EQ(ApiSetStatus(ctx, 67, add, bits, 0), -1);
    ApiSetVerifyFailureForTest(0);
    EXPECT_EQ(IniSection(), ini);
    EXPECT_EQ(ItmGetRaw(ctx, ITEM_wdmChapterNum), 0u);

    ASSERT_EQ(ApiSetStatus(ctx, 67, add, nullptr, 0), 0) << ApiGetContextError(ctx);
    ini = IniSection();
    EXPECT_NE(ini.find(L"wdmChapterPage1=5"), std::wstring::npos);
    EXPECT_NE(ini.find(L"wdmChapterNum=1"), std::wstring::npos);
}

} // namespace
