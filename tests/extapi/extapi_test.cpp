// The external driver API as an outside application uses it: the installed novxexc loaded with
// LoadLibrary, every request through its twelve exports on the test queues.
#include "extapi_fixture.h"

namespace {

TEST_F(ExtApi, LevelsComeFromTheDriverIniAndTheCaller)
{
    EXPECT_EQ(api.checkApiVer(nullptr), 0);
    EXPECT_EQ(api.checkApiVer(""), 0);
    struct { const wchar_t *ini; int level; } cases[] = {{nullptr, 3}, {L"40", 16}, {L"9", 9}, {L"16", 16}};
    for (auto &c : cases) {
        SetLevelInIni(c.ini);
        EXPECT_EQ(api.checkApiVer(kPrinter), c.level) << (c.ini ? "set" : "none");
        if (c.level == 3) {
            // The level in use follows a driver level of 3 or less at once.
            EXPECT_EQ(api.getCaps(handle, 0, nullptr), 32);
            EXPECT_EQ(api.lastError(handle), -1);
        }
    }
    EXPECT_EQ(api.checkApiVer("No Such Printer"), 3);
    SetLevelInIni(L"16");
    api.checkApiVer(kPrinter);

    int32_t info[4] = {0, 20};
    EXPECT_EQ(api.init(handle, info), 1);
    EXPECT_EQ(api.lastError(handle), 0);
    EXPECT_EQ(api.getCaps(handle, 0, nullptr), 64);
    info[1] = 5;
    EXPECT_EQ(api.init(handle, info), 1);
    EXPECT_EQ(api.lastError(handle), -1);                 // below level 9
    EXPECT_EQ(api.getCaps(handle, 0, nullptr), 32);
    uint32_t rec[8] = {1};
    EXPECT_EQ(api.getStatus(handle, 45, rec, 1), -1);    // supported at the driver level, no row at 5
    EXPECT_EQ(api.init(handle, nullptr), 1);              // back to the driver level
    EXPECT_EQ(api.getCaps(handle, 0, nullptr), 64);
}

TEST_F(ExtApi, HandleZeroAndUnknownHandlesAnswerTheDocumentedFailures)
{
    int32_t info[2] = {0, 16};
    BYTE dm[kDevmodeSize];
    uint32_t rec[8] = {1};
    for (int h : {0, handle + 1000}) {
        EXPECT_EQ(api.init(h, info), 0);
        EXPECT_EQ(api.getCaps(h, 1, nullptr), -1);
        EXPECT_EQ(api.getStatus(h, 22, rec, 1), -1);
        EXPECT_EQ(api.setStatus(h, 22, rec, nullptr, 0), -1);
        EXPECT_EQ(api.getDevmode(h, 1, dm), -1);
        EXPECT_EQ(api.getDevmodeEx(h, 8, dm, dm), -1);
        EXPECT_EQ(api.saveQuality(h), 0);
        EXPECT_EQ(api.restoreQuality(h), 0);
        EXPECT_EQ(api.lastError(h), -1);
        EXPECT_EQ(api.disable(h), 1);
    }
    EXPECT_EQ(api.enable(nullptr), 0);
    EXPECT_EQ(api.enable(""), 0);
    EXPECT_EQ(api.enable("No Such Printer"), 0);
}

// Every capability of the tables, asked for its size and then into a buffer of that size.
TEST_F(ExtApi, EveryCapabilityIsAnsweredForTheShippedModel)
{
    std::vector<BYTE> before = Devmode(handle);
    auto widthOf = [](int id) {
        switch (id) {
        case 3: return 24;
        case 5: case 7: case 11: case 16: case 33: case 86: case 267: case 269: case 272: case 279:
        case 282: return 64;
        case 127: return 260;
        case 12: case 124: case 125: return 8;
        default: return 4;
        }
    };
    std::vector<int> ids;
    for (int id = 1; id <= 127; id++)
        ids.push_back(id);
    for (int id = 257; id <= 282; id++)
        ids.push_back(id);
    ids.push_back(0x30000);
    for (int id : ids) {
        int size = api.getCaps(handle, id, nullptr);
        if (id == 58 || id == 59 || id == 68) {
            EXPECT_EQ(size, 0) << id;
            continue;
        }
        if (id == 45) {
            EXPECT_EQ(size, -1);
            EXPECT_EQ(api.lastError(handle), 3);
            continue;
        }
        if (size <= 0 || size > 4096)
            continue;      // flags, numbers and packed pairs
        std::vector<BYTE> buf((size_t)size * widthOf(id) + 16, 0xCD);
        int got = api.getCaps(handle, id, buf.data());
        EXPECT_EQ(got, size) << id;
    }
    // Fixed answers of this model.
    struct { int id, answer; } fixed[] = {{1, 1}, {24, 1}, {9, 1}, {17, 999}, {74, 1}, {95, 1},
                                           {50, 0}, {118, 0}, {57, 0}};
    for (auto &f : fixed)
        EXPECT_EQ(api.getCaps(handle, f.id, nullptr), f.answer) << f.id;
    // Value lists and their names list the same entries.
    for (auto pair : {std::make_pair(2, 3), std::make_pair(4, 5), std::make_pair(6, 7)})
        EXPECT_EQ(api.getCaps(handle, pair.first, nullptr), api.getCaps(handle, pair.second, nullptr))
            << pair.first;
    EXPECT_GT(api.getCaps(handle, 10, nullptr), 0);
    EXPECT_EQ(api.getCaps(handle, 10, nullptr), api.getCaps(handle, 12, nullptr));
    // A read-only query changes nothing.
    EXPECT_EQ(Devmode(handle), before);
}

TEST_F(ExtApi, SupportedStatusBitsFollowTheLevel)
{
    uint8_t bits[64] = {};
    ASSERT_EQ(api.getCaps(handle, 0, bits), 64);
    auto bit = [&](int id) { return (bits[(id - 1) / 8] & (0x80 >> ((id - 1) % 8))) != 0; };
    EXPECT_TRUE(bit(1));
    EXPECT_TRUE(bit(22));
    EXPECT_TRUE(bit(257));
    EXPECT_FALSE(bit(37));
    EXPECT_FALSE(bit(44));
    EXPECT_FALSE(bit(80));
    uint32_t rec[8] = {1};
    for (int id : {37, 44, 80, 126}) {
        EXPECT_EQ(api.getStatus(handle, id, rec, 1), -1) << id;
        EXPECT_EQ(api.lastError(handle), 2) << id;
    }
    EXPECT_EQ(api.setStatus(handle, 36, rec, nullptr, 0), -1);
    EXPECT_EQ(api.lastError(handle), 100);               // no SET handler
}

TEST_F(ExtApi, StatusesAreReadWithTheirRecordVersions)
{
    for (int id : {22, 23, 24, 25, 27, 45, 48, 49, 72, 74, 75}) {
        uint32_t rec[8] = {0, 0xDEAD};
        EXPECT_EQ(api.getStatus(handle, id, rec, 0), 32) << id;
        EXPECT_EQ(rec[0], 1u) << id;                       // the table's version
        EXPECT_NE(rec[1], 0xDEADu) << id;
        EXPECT_EQ(api.getStatus(handle, id, nullptr, 1), 32) << id;
    }
    uint32_t rec[8] = {};
    EXPECT_EQ(api.getStatus(handle, 22, rec, 2), -1);     // newer than the table's
    EXPECT_EQ(api.lastError(handle), 6);
    EXPECT_EQ(Single(handle, 25), 0u);                     // the model's default emulation
}

TEST_F(ExtApi, SetStatusChangesTheSettingsOrLeavesEverythingAsItWas)
{
    uint32_t rec[8] = {1, 1};
    uint8_t bits[64];
    memset(bits, 0xEE, sizeof bits);
    EXPECT_EQ(api.setStatus(handle, 25, rec, bits, 0), 0);
    EXPECT_EQ(Single(handle, 25), 1u);

    EXPECT_EQ(api.setStatus(handle, 25, nullptr, nullptr, 0), -1);
    EXPECT_EQ(api.lastError(handle), 5);
    uint32_t newer[8] = {5, 2};
    EXPECT_EQ(api.setStatus(handle, 25, newer, nullptr, 2), 1);   // mode 2: nothing changed
    EXPECT_EQ(Single(handle, 25), 1u);
    EXPECT_EQ(api.setStatus(handle, 25, newer, nullptr, 0), 1);   // other modes change it
    EXPECT_EQ(Single(handle, 25), 2u);

    // A status whose change touches only its own item reports no other status.
    for (uint8_t b : bits)
        ASSERT_EQ(b, 0);
}

// A refused change leaves the device mode, the printer's stored data and its INI section as
// they were and the change bits empty (on the second queue, which no other test writes).
TEST_F(ExtApi, RefusedChangeLeavesEverythingAsItWas)
{
    int second = api.enable(kSecond);
    ASSERT_NE(second, 0);
    uint32_t rec[8] = {1, 2};
    ASSERT_EQ(api.setStatus(second, 25, rec, nullptr, 0), 0);
    std::vector<BYTE> before = Devmode(second);
    auto storedBefore = PrinterDataOf(kSecondW);
    ASSERT_FALSE(storedBefore.empty());
    std::wstring iniBefore = PrinterIniSection(kSecondW);
    ASSERT_FALSE(iniBefore.empty());
    uint8_t bits[64];
    for (uint32_t bad : {77u, 3u, 0xFFFFFFFFu}) {
        rec[1] = bad;
        memset(bits, 0xEE, sizeof bits);
        EXPECT_EQ(api.setStatus(second, 25, rec, bits, 0), -1) << bad;
        EXPECT_EQ(api.lastError(second), 7);
        for (uint8_t b : bits)
            ASSERT_EQ(b, 0);
    }
    EXPECT_EQ(Single(second, 25), 2u);
    EXPECT_EQ(PrinterDataOf(kSecondW), storedBefore);
    EXPECT_EQ(PrinterIniSection(kSecondW), iniBefore);
    EXPECT_EQ(Devmode(second), before);
    EXPECT_EQ(api.disable(second), 1);
}

TEST_F(ExtApi, TwoHandlesOnTwoPrintersAtOnce)
{
    int second = api.enable(kSecond);
    ASSERT_NE(second, 0);
    EXPECT_NE(second, handle);
    uint32_t rec[8] = {1, 2};
    EXPECT_EQ(api.setStatus(second, 25, rec, nullptr, 0), 0);
    EXPECT_EQ(Single(second, 25), 2u);
    EXPECT_EQ(Single(handle, 25), 0u);
    // Both see the same level in use.
    int32_t info[2] = {0, 5};
    api.init(second, info);
    EXPECT_EQ(api.lastError(handle), -1);
    api.init(handle, nullptr);
    EXPECT_EQ(api.lastError(second), 0);
    // Disabling one leaves the other working.
    EXPECT_EQ(api.disable(second), 1);
    EXPECT_EQ(api.getStatus(second, 25, rec, 1), -1);
    EXPECT_EQ(Single(handle, 25), 0u);
    EXPECT_EQ(api.getCaps(handle, 1, nullptr), 1);
}

// One thread per handle, each on its own printer, at the same time.
TEST_F(ExtApi, TwoHandlesWorkOnTwoThreads)
{
    int second = api.enable(kSecond);
    ASSERT_NE(second, 0);
    int failures[2] = {};
    auto work = [&](int h, int slot, uint32_t value) {
        for (int round = 0; round < 10; round++) {
            uint32_t rec[8] = {1, value};
            if (api.setStatus(h, 25, rec, nullptr, 0) != 0)
                failures[slot]++;
            for (int id : {2, 3, 4, 5, 10, 11})
                if (api.getCaps(h, id, nullptr) <= 0)
                    failures[slot]++;
            uint32_t back[8] = {1};
            if (api.getStatus(h, 25, back, 1) != 32 || back[1] != value)
                failures[slot]++;
        }
    };
    std::thread a(work, handle, 0, 1u), b(work, second, 1, 2u);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
    EXPECT_EQ(api.disable(second), 1);
}

TEST_F(ExtApi, SnapshotHoldsEveryAnswerAndIsFreedOnlyOnce)
{
    int value = api.getCaps(handle, (int)0x80000001, nullptr);
    ASSERT_NE(value, 0);
    const BYTE *snap = (const BYTE *)(uintptr_t)(uint32_t)value;
    const uint8_t *bits = *(uint8_t *const *)snap;
    ASSERT_NE(bits, nullptr);
    EXPECT_TRUE(bits[0] & 0x80);
    EXPECT_EQ(*(const int32_t *)(snap + 8), 1);                               // capability 1
    EXPECT_EQ(*(const int32_t *)(snap + 200), api.getCaps(handle, 17, nullptr));
    // Capability 66 fails without a stapler (no staple type selectable): its field says so with
    // -1 and no buffer.
    EXPECT_EQ(api.getCaps(handle, 66, nullptr), -1);
    EXPECT_EQ(*(const int32_t *)(snap + 468), -1);
    EXPECT_EQ(*(void *const *)(snap + 472), nullptr);
    // This model has no emulation list (capability 45 fails): marked the same way.
    ASSERT_TRUE(bits[(25 - 1) / 8] & (0x80 >> ((25 - 1) % 8)));           // status 25 is supported
    EXPECT_EQ(api.getCaps(handle, 45, nullptr), -1);
    EXPECT_EQ(*(const int32_t *)(snap + 380), -1);
    EXPECT_EQ(*(void *const *)(snap + 384), nullptr);
    int32_t trays = *(const int32_t *)(snap + 12);
    EXPECT_EQ(trays, api.getCaps(handle, 2, nullptr));
    if (trays > 0) {
        std::vector<int32_t> list(trays);
        api.getCaps(handle, 2, list.data());
        EXPECT_EQ(memcmp(*(int32_t *const *)(snap + 16), list.data(), trays * 4), 0);
    }
    EXPECT_EQ(api.getCaps(handle, (int)0x80000002, (void *)snap), 1);
    EXPECT_EQ(api.getCaps(handle, (int)0x80000002, (void *)snap), 0);       // not issued any more
    BYTE own[1144] = {};
    EXPECT_EQ(api.getCaps(handle, (int)0x80000002, own), 0);                 // never issued
    EXPECT_EQ(api.getCaps(handle, (int)0x80000002, nullptr), 1);

    // Below level 6 the walk stops after capability 57.
    int32_t info[2] = {0, 5};
    api.init(handle, info);
    value = api.getCaps(handle, (int)0x80000001, nullptr);
    ASSERT_NE(value, 0);
    snap = (const BYTE *)(uintptr_t)(uint32_t)value;
    for (int off = 468; off < 1144; off++)
        ASSERT_EQ(snap[off], 0) << off;
    EXPECT_EQ(api.getCaps(handle, (int)0x80000002, (void *)snap), 1);
    api.init(handle, nullptr);
}

TEST_F(ExtApi, DevmodesAreBuiltInEveryMode)
{
    for (int mode : {1, 2, 4, 3, 6, 0x11, 0x21, 0x41}) {
        std::vector<BYTE> dm(kDevmodeSize);
        EXPECT_EQ(api.getDevmode(handle, mode, dm.data()), kDevmodeSize) << mode;
        const DEVMODEW *d = (const DEVMODEW *)dm.data();
        EXPECT_EQ(d->dmSize, sizeof(DEVMODEW)) << mode;
        EXPECT_EQ(d->dmDriverExtra, kDevmodeSize - sizeof(DEVMODEW)) << mode;
    }
    EXPECT_EQ(api.getDevmode(handle, 1, nullptr), kDevmodeSize);
    EXPECT_EQ(api.getDevmode(handle, 0x10, nullptr), -1);
    EXPECT_EQ(api.lastError(handle), 1);
    EXPECT_EQ(api.getDevmodeEx(handle, 8, nullptr, nullptr), -1);
    EXPECT_EQ(api.lastError(handle), 5);
    EXPECT_EQ(api.getDevmodeEx(handle, 9, nullptr, nullptr), kDevmodeSize);   // input not read

    // Mode 8 merges the caller's device mode.
    std::vector<BYTE> dm = Devmode(handle, 1);
    ((DEVMODEW *)dm.data())->dmCopies = 7;
    std::vector<BYTE> out(kDevmodeSize);
    EXPECT_EQ(api.getDevmodeEx(handle, 8, out.data(), dm.data()), kDevmodeSize);
    EXPECT_EQ(((DEVMODEW *)out.data())->dmCopies, 7);
}

TEST_F(ExtApi, QualityDataIsSavedAndRestored)
{
    EXPECT_EQ(api.saveQuality(handle), 1);
    EXPECT_EQ(api.restoreQuality(handle), 1);
}

} // namespace
