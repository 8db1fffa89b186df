// The status handlers through NOVXDrvSetStatus and NOVXDrvGetStatus: one table per status family
// with legal, illegal and boundary records in each record version, the device mode after a change
// and what a refused change leaves behind.
#include "extapi_fixture.h"
#include "api_status.h"
#include "itm_access.h"
#include "itm_ids.h"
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
    // Two pages on a sheet; this model describes no frame lines, so a version-2 record that
    // carries one is refused and version 1 leaves them out.
    EXPECT_EQ(SetWords(14, {1, 1, 0xBAD, 0, 0, 0, 0, 1}), 0);
    std::vector<BYTE> nup = Get(14, 2);
    EXPECT_EQ(U32(nup, 4), 1u);
    EXPECT_EQ(U32(nup, 28), 1u);
    EXPECT_REFUSED(SetWords(14, {2, 2, 1, 0, 0, 0, 0, 1}), 7);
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
    // Punch: switch 0 ignores the type; on, the type must be legal and pass the switch-on trial.
    // Without a stapler the rules disable stapling: refused on and off. Fold and folding are
    // not among this model's statuses.
    EXPECT_REFUSED(SetWords(20, {1, 1, 0, 0, 0, 0, 0, 1}), 7);
    EXPECT_REFUSED(SetWords(20, {1, 0, 0, 0, 0, 0, 0, 0}), 7);
    for (int status : {21}) {
        EXPECT_EQ(SetWords(status, {1, 0xBAD, 0, 0, 0, 0, 0, 0}), 0) << status;
        EXPECT_EQ(U32(Get(status, 1), 28), 0u) << status;
        EXPECT_REFUSED(SetWords(status, {1, 0xBAD, 0, 0, 0, 0, 0, 1}), 7);
        EXPECT_EQ(SetWords(status, {1, 1, 0, 0, 0, 0, 0, 1}), 0) << status;
        std::vector<BYTE> back = Get(status, 1);
        EXPECT_EQ(U32(back, 4), 1u) << status;
        EXPECT_EQ(U32(back, 28), 1u) << status;
        EXPECT_EQ(SetWords(status, {1, 0, 0, 0, 0, 0, 0, 0}), 0) << status;
    }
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
    // Creep margins round-trip through dots.
    if (SetWords(71, {1, 25, 10}) == 0) {
        std::vector<BYTE> creep = Get(71, 1);
        EXPECT_EQ(U32(creep, 4), 25u);
        EXPECT_EQ(U32(creep, 8), 10u);
    }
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
struct ApiStatusFrame : testing::Test {
    const wchar_t *queue = L"NOVX Status Frame";
    int keep = 0, h = 0;
    DriverContext *ctx = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(NovxInstallTestPrinter(queue));
        SysLibraryAttach();
        keep = ApiGetLevel();
        h = ApiEnableHandle("NOVX Status Frame");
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
        NovxDeleteTestPrinter(queue);
    }
    // Read here with the handle's own context: a second context of this process would free the
    // shared model when it goes.
    std::wstring IniSection()
    {
        std::vector<wchar_t> buf(65536);
        DWORD n = GetPrivateProfileSectionW(queue, buf.data(), (DWORD)buf.size(), PathGetPrinterIni(ctx));
        return std::wstring(buf.data(), n);
    }
};

TEST_F(ApiStatusFrame, VerifyFailureLeavesEverythingAsItWas)
{
    std::vector<BYTE> rec = JobRecord(3, 0, 0x1, {{12, "first"}});
    ASSERT_EQ(ApiSetStatus(ctx, 10, rec.data(), nullptr, 0), 0) << ApiGetContextError(ctx);

    std::vector<BYTE> dm((BYTE *)ctx->settings, (BYTE *)ctx->settings + 1236);
    auto data = PrinterDataOf(queue);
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
    EXPECT_EQ(PrinterDataOf(queue), data);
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
        WritePrivateProfileStringW(queue, key, nullptr, PathGetPrinterIni(ctx));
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
