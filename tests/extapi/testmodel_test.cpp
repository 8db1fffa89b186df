// The changes that the shipped model gives no node to, on the queue of the test model (the
// shipped model with the nodes of testmodel_addendum.dat): fold, creep, header and footer,
// authentication, the user quality sets and colour matching with its profile type and intent,
// through the exports as an outside application calls them. Each value the model describes is
// taken and read back, also from a second handle that merges the first one's device mode (items
// kept outside the device mode, such as the per-object intents, only on the first); values it
// does not describe are refused.
#include "extapi_fixture.h"

namespace {

const char kModelQueue[] = "NOVX Test Model Printer";
const wchar_t kModelQueueW[] = L"NOVX Test Model Printer";

struct TestModelApi : ExtApi {
    static void SetUpTestSuite()
    {
        ExtApi::SetUpTestSuite();
        ASSERT_TRUE(NovxInstallTestModelPrinter());
    }
    void SetUp() override
    {
        SetLevelInIni(L"16");
        handle = api.enable(kModelQueue);
        ASSERT_NE(handle, 0);
        EXPECT_EQ(api.init(handle, nullptr), 1);
    }
    void Level(int level)
    {
        int32_t info[2] = {0, level};
        api.init(handle, level ? info : nullptr);
    }
    // The status as the handle h reads it, into a record of the size and version given.
    std::vector<BYTE> ReadOn(int h, int status, size_t size = 32, uint32_t version = 1)
    {
        std::vector<BYTE> rec = Rec(size, version);
        EXPECT_EQ(api.getStatus(h, status, rec.data(), (int)version), (int)size) << status << " " << api.lastError(h);
        return rec;
    }
    std::vector<BYTE> Read(int status, size_t size = 32, uint32_t version = 1) { return ReadOn(handle, status, size, version); }
    // The device mode an application prints with after the changes (mode 4), merged by a second
    // handle of the queue (mode 8): the status as that handle reads it.
    std::vector<BYTE> Carried(int status, size_t size = 32, uint32_t version = 1)
    {
        std::vector<BYTE> dm = Devmode(handle, 4);
        int other = api.enable(kModelQueue);
        EXPECT_NE(other, 0);
        if (!other)
            return {};
        EXPECT_EQ(api.init(other, nullptr), 1);
        std::vector<BYTE> merged(kDevmodeSize);
        EXPECT_EQ(api.getDevmodeEx(other, 8, merged.data(), dm.data()), kDevmodeSize);
        std::vector<BYTE> rec = ReadOn(other, status, size, version);
        EXPECT_EQ(api.disable(other), 1);
        return rec;
    }
};

TEST_F(TestModelApi, FoldTakesEachTypeOfTheModelAndCarriesItInTheDeviceMode)
{
    ASSERT_EQ(SetWords(51, {1, 0, 0, 0, 0, 0, 0, 0}), 0) << api.lastError(handle);
    std::vector<BYTE> off = Devmode(handle);
    // {type, answer}: the model describes fold types 1 to 3.
    struct { uint32_t type; int answer; } cases[] = {{1, 0}, {2, 0}, {3, 0}, {0, -1}, {4, -1}, {0xBAD, -1}};
    for (auto &c : cases) {
        if (c.answer == -1) {
            EXPECT_REFUSED(SetWords(51, {1, c.type, 0, 0, 0, 0, 0, 1}), 7);
            continue;
        }
        ASSERT_EQ(SetWords(51, {1, c.type, 0, 0, 0, 0, 0, 1}), 0) << c.type << " " << api.lastError(handle);
        std::vector<BYTE> back = Read(51);
        EXPECT_EQ(U32(back, 4), c.type);
        EXPECT_EQ(U32(back, 28), 1u);
        EXPECT_NE(Devmode(handle), off) << c.type;
    }
    std::vector<BYTE> carried = Carried(51);
    EXPECT_EQ(U32(carried, 4), 3u);
    EXPECT_EQ(U32(carried, 28), 1u);
    // Off with a type of no option: only the switch goes off.
    ASSERT_EQ(SetWords(51, {1, 0xBAD, 0, 0, 0, 0, 0, 0}), 0);
    std::vector<BYTE> back = Read(51);
    EXPECT_EQ(U32(back, 4), 3u);
    EXPECT_EQ(U32(back, 28), 0u);
    EXPECT_EQ(U32(Carried(51), 28), 0u);
}

TEST_F(TestModelApi, CreepMarginsRoundTripInTenthsOfAMillimetre)
{
    // {inside, outside, answer}: 0 to 5.0 mm each (236 dots at 1200 dpi).
    struct { uint32_t inside, outside; int answer; } cases[] = {
        {25, 10, 0}, {0, 0, 0}, {50, 50, 0}, {51, 0, -1}, {0, 51, -1}, {0xFFFF, 0, -1},
    };
    for (auto &c : cases) {
        if (c.answer == -1) {
            EXPECT_REFUSED(SetWords(71, {1, c.inside, c.outside}), 7);
            continue;
        }
        ASSERT_EQ(SetWords(71, {1, c.inside, c.outside}), 0) << c.inside << " " << api.lastError(handle);
        std::vector<BYTE> back = Read(71);
        EXPECT_EQ(U32(back, 4), c.inside);
        EXPECT_EQ(U32(back, 8), c.outside);
    }
    ASSERT_EQ(SetWords(71, {1, 25, 10}), 0);
    std::vector<BYTE> carried = Carried(71);
    EXPECT_EQ(U32(carried, 4), 25u);                      // the margin switch went on with it
    EXPECT_EQ(U32(carried, 8), 10u);
    // Below level 15 creep margins are not offered.
    Level(14);
    EXPECT_REFUSED(SetWords(71, {1, 10, 10}), 2);
    Level(0);
    EXPECT_EQ(U32(Read(71), 4), 25u);
}

constexpr size_t HF_BITS = 4, HF_FONT = 8, HF_SIZE = 40, HF_DATE = 44, HF_PAGE = 52, HF_STRING = 60,
                 HF_TEXT = 68, HF_ORDER = 104;

TEST_F(TestModelApi, HeaderFooterSetsItsPartsWithTheirFont)
{
    std::string face = InstalledFace();
    ASSERT_FALSE(face.empty());
    ASSERT_EQ(api.getCaps(handle, 79, nullptr), 1);      // the print order is offered
    auto record = [&](uint32_t bits, uint32_t size, const char *text) {
        std::vector<BYTE> rec = Rec(108, 2);
        Put(rec, HF_BITS, bits);
        PutText(rec, HF_FONT, face.c_str());
        Put(rec, HF_SIZE, size);
        Put(rec, HF_DATE, 1);                                // top left, day-month-year
        Put(rec, HF_DATE + 4, 1);
        Put(rec, HF_PAGE, 5);                                // bottom centre, page of total
        Put(rec, HF_PAGE + 4, 1);
        Put(rec, HF_STRING, 3);                              // top right, the free text
        Put(rec, HF_STRING + 4, 2);
        PutText(rec, HF_TEXT, text);
        Put(rec, HF_ORDER, 1);
        return rec;
    };
    // All three parts; bit 3 is dropped and the caller's record keeps it.
    std::vector<BYTE> on = record(0x0F, 12, "CONFIDENTIAL");
    std::vector<BYTE> copy = on;
    ASSERT_EQ(Set(47, on), 0) << api.lastError(handle);
    EXPECT_EQ(on, copy);
    for (int h : {0, 1}) {
        std::vector<BYTE> got = h ? Carried(47, 108, 2) : Read(47, 108, 2);
        EXPECT_EQ(U32(got, HF_BITS), 7u) << h;
        EXPECT_STREQ((const char *)got.data() + HF_FONT, face.c_str());
        EXPECT_EQ(U32(got, HF_SIZE), 12u);
        for (size_t offset : {HF_DATE, HF_DATE + 4, HF_PAGE, HF_PAGE + 4, HF_STRING, HF_STRING + 4})
            EXPECT_EQ(U32(got, offset), U32(on, offset)) << offset;
        EXPECT_STREQ((const char *)got.data() + HF_TEXT, "CONFIDENTIAL");
        EXPECT_EQ(U32(got, HF_ORDER), 1u);
    }

    // Refused, the settings as they were: a size outside 6 to 72 points, the free text empty, a
    // print order of no option, a position of none, a face that is not installed.
    struct { uint32_t size; const char *text; uint32_t order, datePosition; const char *font; uint32_t error; } bad[] = {
        {5, "x", 1, 1, nullptr, 7}, {73, "x", 1, 1, nullptr, 7}, {12, "", 1, 1, nullptr, 7},
        {12, "x", 2, 1, nullptr, 7}, {12, "x", 1, 7, nullptr, 7}, {12, "x", 1, 1, "No Such Face Name", 8},
    };
    for (auto &b : bad) {
        std::vector<BYTE> rec = record(7, b.size, b.text);
        Put(rec, HF_ORDER, b.order);
        Put(rec, HF_DATE, b.datePosition);
        if (b.font)
            PutText(rec, HF_FONT, b.font);
        EXPECT_REFUSED(Set(47, rec), b.error);
    }
    // Version 1 leaves the print order; the smallest and largest sizes are taken.
    std::vector<BYTE> v1 = record(1, 6, "");
    Put(v1, 0, 1);
    Put(v1, HF_ORDER, 0);
    ASSERT_EQ(Set(47, v1), 0) << api.lastError(handle);
    std::vector<BYTE> got = Read(47, 108, 2);
    EXPECT_EQ(U32(got, HF_BITS), 1u);
    EXPECT_EQ(U32(got, HF_SIZE), 6u);
    EXPECT_EQ(U32(got, HF_ORDER), 1u);
    std::vector<BYTE> big = record(2, 72, "");
    Put(big, HF_ORDER, 0);
    ASSERT_EQ(Set(47, big), 0);
    got = Read(47, 108, 2);
    EXPECT_EQ(U32(got, HF_BITS), 2u);
    EXPECT_EQ(U32(got, HF_SIZE), 72u);
    EXPECT_EQ(U32(got, HF_ORDER), 0u);
    // No part: the switches go off, the font and its size stay.
    std::vector<BYTE> none = record(0, 0, "");
    PutText(none, HF_FONT, "");
    ASSERT_EQ(Set(47, none), 0);
    got = Carried(47, 108, 2);
    EXPECT_EQ(U32(got, HF_BITS), 0u);
    EXPECT_STREQ((const char *)got.data() + HF_FONT, face.c_str());
    EXPECT_EQ(U32(got, HF_SIZE), 72u);
}

constexpr size_t AU_MODE = 4, AU_NAME = 8, AU_PASSWORD = 265, AU_KEY = 8;

TEST_F(TestModelApi, AuthenticationModeUserAndNetworkKey)
{
    ASSERT_EQ(api.getCaps(handle, 82, nullptr), 2);       // authentication with the secure mode
    int nameMax = api.getCaps(handle, 90, nullptr), passwordMax = api.getCaps(handle, 91, nullptr);
    ASSERT_EQ(nameMax, 32);
    ASSERT_EQ(passwordMax, 16);
    auto mode = [&](uint32_t m, const char *key) {
        std::vector<BYTE> rec = Rec(44, 1);
        Put(rec, AU_MODE, m);
        PutText(rec, AU_KEY, key);
        return Set(60, rec);
    };
    auto user = [&](const std::string &name, const std::string &password) {
        std::vector<BYTE> rec = Rec(524, 1);
        PutText(rec, AU_NAME, name.c_str());
        PutText(rec, AU_PASSWORD, password.c_str());
        return Set(59, rec);
    };
    ASSERT_EQ(mode(0, ""), 0) << api.lastError(handle);
    EXPECT_EQ(U32(Read(54), 4), 0u);
    EXPECT_EQ(user("user01", "secret"), -1);               // no authentication: no user
    EXPECT_EQ(api.lastError(handle), 7);

    // {mode, key, answer, error}: the secure mode with a key of 32 printable characters at most.
    std::string key32(32, 'k'), key33(33, 'k');
    struct { uint32_t mode; std::string key; int answer, error; } modes[] = {
        {1, "", 0, 0}, {2, key32, 0, 0}, {2, key33, -1, 7}, {2, "tab\there", -1, 11}, {3, "", -1, 7},
        {2, "network-key", 0, 0},
    };
    uint32_t current = 0;
    for (auto &m : modes) {
        if (m.answer == -1) {
            EXPECT_REFUSED(mode(m.mode, m.key.c_str()), m.error);
            EXPECT_EQ(U32(Read(54), 4), current) << m.key;
            continue;
        }
        current = m.mode;
        ASSERT_EQ(mode(m.mode, m.key.c_str()), 0) << m.mode << " " << api.lastError(handle);
        EXPECT_EQ(U32(Read(54), 4), m.mode);
        std::vector<BYTE> got = Read(60, 44);
        EXPECT_EQ(U32(got, AU_MODE), m.mode);
        EXPECT_EQ(got[AU_KEY], 0);                          // the key is never handed back
        // The modes live in the printer's data: a new handle reads them there.
        int other = api.enable(kModelQueue);
        ASSERT_NE(other, 0);
        EXPECT_EQ(U32(ReadOn(other, 54), 4), m.mode);
        EXPECT_EQ(api.disable(other), 1);
    }
    auto data = PrinterDataOf(kModelQueueW);
    ASSERT_TRUE(data.count(L"AuthenticationMode"));
    ASSERT_TRUE(data.count(L"AuthenticationSecureMode"));
    EXPECT_NE(data[L"AuthenticationSecureMode"], std::vector<BYTE>(data[L"AuthenticationSecureMode"].size(), 0));

    // {name, password, answer, error}: names and passwords up to the model's lengths.
    struct { std::string name, password; int answer, error; } users[] = {
        {"user01", "secret", 0, 0}, {std::string(32, 'n'), std::string(16, 'p'), 0, 0}, {"user01", "", 0, 0},
        {std::string(33, 'n'), "secret", -1, 7}, {"user01", std::string(17, 'p'), -1, 7}, {"", "secret", -1, 7},
        {"us\"er", "secret", -1, 11}, {"user01", "sec\tret", -1, 11},
    };
    for (auto &u : users) {
        if (u.answer == -1) {
            EXPECT_REFUSED(user(u.name, u.password), u.error);
            continue;
        }
        ASSERT_EQ(user(u.name, u.password), 0) << u.name << " " << api.lastError(handle);
        std::vector<BYTE> got = Read(59, 524);
        EXPECT_EQ(U32(got, AU_MODE), 2u);
        EXPECT_EQ(got[AU_NAME], 0);                         // neither is ever handed back
        EXPECT_EQ(got[AU_PASSWORD], 0);
    }
    // In the secure mode level 12 wants a password; level 13 does not.
    Level(12);
    EXPECT_REFUSED(user("user01", ""), 7);
    EXPECT_EQ(user("user01", "secret"), 0);
    Level(13);
    EXPECT_EQ(user("user01", ""), 0);
    Level(0);

    ASSERT_EQ(mode(0, ""), 0);
    EXPECT_EQ(U32(Read(54), 4), 0u);
    EXPECT_EQ(api.getCaps(handle, 89, nullptr), 0);
    EXPECT_EQ(user("user01", "secret"), -1);
}

TEST_F(TestModelApi, UserQualitySetsGateColourMatching)
{
    auto macro = [&](uint32_t print, uint32_t user, uint32_t on) { return SetWords(262, {1, print, 17, user, 0, 0, 0, on}); };
    // The model describes user quality sets: a colour-matching change needs the current
    // settings as the user quality set (160).
    ASSERT_EQ(api.getCaps(handle, 270, nullptr), 1);
    ASSERT_EQ(macro(0, 32, 0), 0) << api.lastError(handle);
    EXPECT_REFUSED(SetWords(265, {1, 1}), 1000);
    EXPECT_REFUSED(SetWords(268, {1, 1}), 1000);

    // {print macro, user set, switch, answer}: the sets 32 + n and 160; off takes a print macro.
    struct { uint32_t print, user, on; int answer; } macros[] = {
        {0, 33, 1, 0}, {0, 39, 1, 0}, {0, 31, 1, -1}, {0, 161, 1, -1}, {2, 0, 0, 0}, {0xBAD, 0, 0, -1}, {0, 160, 1, 0},
    };
    for (auto &m : macros) {
        if (m.answer == -1) {
            EXPECT_REFUSED(macro(m.print, m.user, m.on), 7);
            continue;
        }
        ASSERT_EQ(macro(m.print, m.user, m.on), 0) << m.user << " " << api.lastError(handle);
        std::vector<BYTE> got = Read(262);
        EXPECT_EQ(U32(got, 28), m.on);
        if (m.on) {
            EXPECT_EQ(U32(got, 12), m.user);
        } else {
            EXPECT_EQ(U32(got, 4), m.print);
        }
    }
    std::vector<BYTE> carried = Carried(262);
    EXPECT_EQ(U32(carried, 12), 160u);
    EXPECT_EQ(U32(carried, 28), 1u);

    // Colour matching on: the mode is refused while it is on, taken once it is off.
    ASSERT_EQ(SetWords(265, {1, 1}), 0) << api.lastError(handle);
    EXPECT_EQ(U32(Read(265), 4), 1u);
    EXPECT_EQ(U32(Carried(265), 4), 1u);
    EXPECT_REFUSED(SetWords(269, {1, 0, 129}), 7);
    EXPECT_REFUSED(SetWords(265, {1, 2}), 7);
    ASSERT_EQ(SetWords(265, {1, 0}), 0);
    EXPECT_EQ(U32(Read(265), 4), 0u);
    // The modes the capability lists, and none of its user entries past their count.
    int n = api.getCaps(handle, 281, nullptr);
    ASSERT_GT(n, 1);
    std::vector<int32_t> modes(n);
    ASSERT_EQ(api.getCaps(handle, 281, modes.data()), n);
    int entries = 0;
    for (int32_t m : modes) {
        entries += m >= 200;
        ASSERT_EQ(SetWords(269, {1, 0, (uint32_t)m}), 0) << m << " " << api.lastError(handle);
        EXPECT_EQ(U16(Read(269), 8), (uint16_t)m);
    }
    EXPECT_REFUSED(SetWords(269, {1, 0, 200u + (uint32_t)entries}), 7);
    ASSERT_EQ(SetWords(269, {1, 0, 129}), 0);
    EXPECT_EQ(U16(Carried(269), 8), 129);
    // The printer side: 0 or 1.
    for (uint32_t side : {1u, 0u}) {
        ASSERT_EQ(SetWords(268, {1, side}), 0) << api.lastError(handle);
        EXPECT_EQ(U32(Read(268), 4), side);
        EXPECT_EQ(U32(Carried(268), 4), side);
    }
    EXPECT_REFUSED(SetWords(268, {1, 2}), 7);
    ASSERT_EQ(SetWords(269, {1, 0, 128}), 0);
    ASSERT_EQ(macro(0, 32, 0), 0);
}

TEST_F(TestModelApi, ProfileTypeAndIntentTakeTheModelsOptionsWhileColourMatchingIsOn)
{
    auto macro = [&](uint32_t print, uint32_t user, uint32_t on) { return SetWords(262, {1, print, 17, user, 0, 0, 0, on}); };
    auto list = [&](int capability) {
        int n = api.getCaps(handle, capability, nullptr);
        std::vector<int32_t> values(n > 0 ? n : 0);
        if (n > 0) {
            EXPECT_EQ(api.getCaps(handle, capability, values.data()), n);
        }
        return values;
    };
    auto intents = [&](const std::vector<BYTE> &rec) {
        return std::vector<uint16_t>{U16(rec, 8), U16(rec, 10), U16(rec, 12), U16(rec, 14)};
    };
    ASSERT_EQ(macro(0, 160, 1), 0) << api.lastError(handle);
    ASSERT_EQ(SetWords(257, {1, 3}), 0);                     // all objects at once
    // The model's profile types and rendering intents.
    EXPECT_EQ(list(277), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(list(278), (std::vector<int32_t>{0, 1, 2, 3}));
    // Both are taken only while colour matching is on.
    ASSERT_EQ(SetWords(265, {1, 0}), 0);
    EXPECT_REFUSED(SetWords(266, {1, 1}), 7);
    EXPECT_REFUSED(SetWords(267, {1, 0, 1}), 7);
    ASSERT_EQ(SetWords(265, {1, 1}), 0) << api.lastError(handle);

    // {value, answer}: the type of each option, none past them.
    struct { uint32_t value; int answer; } types[] = {{1, 0}, {3, -1}, {0xBAD, -1}, {0, 0}, {2, 0}};
    for (auto &t : types) {
        uint32_t before = U32(Read(266), 4);
        if (t.answer == -1) {
            EXPECT_REFUSED(SetWords(266, {1, t.value}), 7);
            EXPECT_EQ(U32(Read(266), 4), before) << t.value;
            continue;
        }
        ASSERT_EQ(SetWords(266, {1, t.value}), 0) << t.value << " " << api.lastError(handle);
        EXPECT_EQ(U32(Read(266), 4), t.value);
        EXPECT_EQ(U32(Carried(266), 4), t.value);
    }

    // For all objects the intent is the base item, which the device mode carries; the objects'
    // own intents stay.
    std::vector<uint16_t> start = intents(Read(267));
    struct { uint32_t value; int answer; } all[] = {{3, 0}, {4, -1}, {0xFFFF, -1}, {1, 0}, {0, 0}, {2, 0}};
    for (auto &a : all) {
        std::vector<uint16_t> before = intents(Read(267));
        if (a.answer == -1) {
            EXPECT_REFUSED(SetWords(267, {1, 0, a.value}), 7);
            EXPECT_EQ(intents(Read(267)), before) << a.value;
            continue;
        }
        ASSERT_EQ(SetWords(267, {1, 0, a.value}), 0) << a.value << " " << api.lastError(handle);
        std::vector<uint16_t> got = intents(Read(267));
        EXPECT_EQ(got[0], a.value);
        EXPECT_EQ(std::vector<uint16_t>(got.begin() + 1, got.end()), std::vector<uint16_t>(start.begin() + 1, start.end()));
        EXPECT_EQ(U16(Carried(267), 8), a.value);
    }
    // Per object (text, line art, image) the intent goes to that object's item alone.
    const uint16_t perObject[] = {3, 1, 2};
    for (uint32_t object : {0u, 1u, 2u}) {
        ASSERT_EQ(SetWords(257, {1, object}), 0) << object;
        EXPECT_EQ(U32(Read(38), 4), 1u);                      // adjusting one object
        std::vector<uint16_t> want = intents(Read(267));
        uint16_t value = perObject[object];
        ASSERT_NE(want[1 + object], value);
        want[1 + object] = value;
        ASSERT_EQ(SetWords(267, {1, 0, value}), 0) << object << " " << api.lastError(handle);
        EXPECT_EQ(intents(Read(267)), want) << object;
        EXPECT_REFUSED(SetWords(267, {1, 0, 4}), 7);
        EXPECT_EQ(intents(Read(267)), want) << object;
    }
    std::vector<uint16_t> kept = intents(Read(267));
    EXPECT_EQ(kept, (std::vector<uint16_t>{2, 3, 1, 2}));

    // Colour matching off: both are refused again and keep what they hold.
    ASSERT_EQ(SetWords(257, {1, 3}), 0);
    ASSERT_EQ(SetWords(265, {1, 0}), 0);
    EXPECT_REFUSED(SetWords(266, {1, 0}), 7);
    EXPECT_REFUSED(SetWords(267, {1, 0, 0}), 7);
    EXPECT_EQ(U32(Read(266), 4), 2u);
    EXPECT_EQ(intents(Read(267)), kept);
    ASSERT_EQ(macro(0, 32, 0), 0);
}

} // namespace
