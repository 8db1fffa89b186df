// The command constraint API as an outside application uses it: the installed novxexc loaded
// with LoadLibrary, every call through its exports on the test queue.
#include "novx_queue_test.h"
#include "novx_exc_api.h"
#include "ctx.h"
#include "dm.h"
#include "pjl_engine.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

NovxExcApi g_exc;

const char *const kBase = "@PJL SET APLPAGESIZE = A4\r\n"
                          "@PJL SET APLPAGELAYOUT = PORTRAIT\r\n"
                          "@PJL SET PAPER = A4\r\n"
                          "@PJL SET TRAY = TRAY1\r\n"
                          "@PJL SET COPIES = 2\r\n"
                          "@PJL SET DUPLEX = OFF\r\n"
                          "@PJL SET NOSUCHCOMMAND = 1\r\n";

// The texts of a NUL-separated list that ends with an extra NUL.
std::vector<std::string> Texts(const std::vector<char> &list)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size() && list[i]; i += out.back().size() + 1)
        out.emplace_back(&list[i]);
    return out;
}

struct ExcTest : NovxQueueTest {
    static void SetUpTestSuite()
    {
        NovxQueueTest::SetUpTestSuite();
        if (g_exc.dll)
            return;
        ASSERT_TRUE(NovxLoadExcApi(&g_exc, NovxDriverDir() + L"\\novxexc.dll"));
    }
    void SetUp() override
    {
        NovxQueueTest::SetUp();
        char narrow[MAX_PATH] = {};
        WideCharToMultiByte(CP_ACP, 0, kNovxTestPrinter, -1, narrow, MAX_PATH, nullptr, nullptr);
        name = narrow;
    }
    void TearDown() override
    {
        if (exc)
            g_exc.freeExclusive(exc);
        NovxQueueTest::TearDown();
    }
    void Open()
    {
        exc = g_exc.getExclusive(name.c_str());
        ASSERT_NE(exc, nullptr);
    }
    std::string Base()
    {
        int size = 0;
        int first = g_exc.getBase(exc, 0, nullptr, &size);
        EXPECT_EQ(first, size ? 1 : 0);
        std::vector<char> text(size + 1);
        EXPECT_EQ(g_exc.getBase(exc, size, text.data(), &size), 0);
        return size ? std::string(text.data()) : std::string();
    }
    // A listing by one of the query exports, fetched with the size it asks for.
    template <typename F> std::vector<std::string> List(F call)
    {
        int size = -1;
        int first = call(0, nullptr, &size);
        EXPECT_GE(size, 0);
        if (size == 0) {
            EXPECT_EQ(first, 0);
            return {};
        }
        EXPECT_EQ(first, 1);
        std::vector<char> buffer(size, 'x');
        EXPECT_EQ(call(size, buffer.data(), &size), 0);
        EXPECT_EQ(buffer[size - 1], 0);
        return Texts(buffer);
    }
    std::string name;
    void *exc = nullptr;
};

TEST_F(ExcTest, BadArgumentsAndBufferSizes)
{
    int size = 7;
    char buffer[64];
    EXPECT_EQ(g_exc.getExclusive(nullptr), nullptr);
    EXPECT_EQ(g_exc.getExclusive(""), nullptr);
    EXPECT_EQ(g_exc.getExclusive("No Such NOVX Printer"), nullptr);
    g_exc.freeExclusive(nullptr);
    EXPECT_EQ(g_exc.setBase(nullptr, kBase, &size), -1);
    EXPECT_EQ(g_exc.getBase(nullptr, 64, buffer, &size), -1);
    EXPECT_EQ(g_exc.update(nullptr, "@PJL SET COPIES = 1\r\n", &size), -1);
    EXPECT_EQ(g_exc.getChange(nullptr, 64, buffer, &size), -1);
    EXPECT_EQ(g_exc.getValue(nullptr, "COPIES", 0, 64, buffer, &size), -1);
    EXPECT_EQ(g_exc.getOption(nullptr, "TRAY", 64, buffer, &size), -1);
    EXPECT_EQ(g_exc.getPrinterValue(nullptr, "MEMORYSIZE", 64, buffer, &size), -1);
    EXPECT_EQ(g_exc.getWatermarks(nullptr, 0, 64, buffer, &size), -1);
    EXPECT_EQ(g_exc.getIni("No Such NOVX Printer", 64, buffer, &size), -1);
    EXPECT_EQ(g_exc.getIni(nullptr, 64, buffer, &size), -1);

    // The device mode's size is known before anything is opened.
    DEVMODEA *dm = (DEVMODEA *)calloc(1, 1172);
    size = 0;
    EXPECT_EQ(g_exc.getDevmode(name.c_str(), 1, 1171, dm, &size), 1);
    EXPECT_EQ(size, 1172);
    EXPECT_EQ(g_exc.getDevmode(name.c_str(), 1, 1172, nullptr, &size), 1);
    EXPECT_EQ(g_exc.getDevmode(name.c_str(), 2, 1172, dm, &size), -1);
    EXPECT_EQ(g_exc.getDevmode("No Such NOVX Printer", 1, 1172, dm, &size), -1);
    free(dm);
}

TEST_F(ExcTest, IniFileNameAndDriverDevmode)
{
    int size = 0;
    EXPECT_EQ(g_exc.getIni(name.c_str(), 0, nullptr, &size), 1);
    ASSERT_GT(size, 5);
    std::vector<char> path(size);
    EXPECT_EQ(g_exc.getIni(name.c_str(), size - 1, path.data(), &size), 1);
    ASSERT_EQ(g_exc.getIni(name.c_str(), size, path.data(), &size), 0);
    std::string ini(path.data());
    EXPECT_EQ((int)ini.size() + 1, size);
    EXPECT_EQ(_stricmp(ini.substr(ini.size() - 4).c_str(), ".ini"), 0) << ini;

    std::vector<BYTE> bytes(1172 + 16, 0xCD);
    DEVMODEA *dm = (DEVMODEA *)bytes.data();
    ASSERT_EQ(g_exc.getDevmode(name.c_str(), 1, 1172, dm, &size), 0);
    EXPECT_EQ(size, 1172);
    EXPECT_EQ(dm->dmSize, 156);
    EXPECT_EQ(dm->dmDriverExtra, 1016);
    EXPECT_EQ(std::string((const char *)dm->dmDeviceName), name.substr(0, 31));
    EXPECT_EQ(bytes[1172], 0xCD); // nothing written past the caller's size
    // No common-block marker in a device mode made without a user interface.
    const BYTE *priv = bytes.data() + 156;
    EXPECT_EQ(memcmp(priv + 276 - 220, "\0\0\0\0\0\0\0\0", 8), 0);
}

TEST_F(ExcTest, IncompleteAndMalformedCommandBases)
{
    Open();
    int change = -1;
    EXPECT_EQ(g_exc.setBase(exc, nullptr, &change), -2);
    EXPECT_EQ(change, 0);
    EXPECT_EQ(g_exc.setBase(exc, "@PJL SET APLPAGESIZE = A4\r\n@PJL SET PAPER = A4\r\n", &change), -2);
    EXPECT_EQ(Base(), "");
    struct { const char *text; } malformed[] = {
        {"@PJL SET COPIES 2\r\n"},
        {"@PJL SET COPIES = 2\n"},
        {"  @PJL  SET COPIES=2 \r\n"},
        {"\r\n"},
        {"PJL SET COPIES = 2\r\n"},
    };
    for (auto &m : malformed)
        EXPECT_EQ(g_exc.setBase(exc, m.text, &change), -1) << m.text;
    // A keyword longer than its 271-byte field is refused, never cut or copied past the field.
    std::string longLine = "@PJL SET " + std::string(300, 'K') + " = 1\r\n" + kBase;
    EXPECT_EQ(g_exc.setBase(exc, longLine.c_str(), &change), -1);
    std::string longValue = std::string(kBase) + "@PJL SET COPIES = " + std::string(400, '9') + "\r\n";
    EXPECT_EQ(g_exc.setBase(exc, longValue.c_str(), &change), -1);
    // A number out of range changes nothing.
    std::string hugeCopies = std::string(kBase) + "@PJL SET COPIES = 99999999999\r\n";
    EXPECT_GE(g_exc.setBase(exc, hugeCopies.c_str(), &change), 0);
}

TEST_F(ExcTest, CommandBaseRoundTripAndUpdates)
{
    Open();
    int change = -1;
    int r = g_exc.setBase(exc, kBase, &change);
    ASSERT_GE(r, 0);
    std::string base = Base();
    EXPECT_NE(base.find("@PJL SET APLPAGESIZE = A4 \r\n"), std::string::npos) << base;
    EXPECT_NE(base.find("@PJL SET TRAY = TRAY1 \r\n"), std::string::npos) << base;
    EXPECT_EQ(base.find("NOSUCHCOMMAND"), std::string::npos) << base;

    // An update of a job command lands in the base.
    r = g_exc.update(exc, "@PJL SET APLPAGESIZE = A3\r\n", &change);
    ASSERT_GE(r, 0);
    base = Base();
    EXPECT_NE(base.find("@PJL SET APLPAGESIZE = A3 \r\n"), std::string::npos) << base;
    EXPECT_EQ(base.find("APLPAGESIZE = A4"), std::string::npos) << base;
    // Commands converted through the model's item node are written in the node's command format.
    EXPECT_NE(base.find("@PJL SET COPIES = 2 \r\n"), std::string::npos) << base;
    EXPECT_GE(g_exc.update(exc, "@PJL SET COPIES = 5\r\n", &change), 0);
    base = Base();
    EXPECT_NE(base.find("@PJL SET COPIES = 5 \r\n"), std::string::npos) << base;
    EXPECT_EQ(base.find("COPIES = 2"), std::string::npos) << base;

    // Printer values, unknown keywords and blank lines change nothing.
    EXPECT_EQ(g_exc.update(exc, "@PJL SET MEMORYSIZE = 5\r\n", &change), 0);
    EXPECT_EQ(change, 0);
    EXPECT_EQ(g_exc.update(exc, "@PJL SET NOSUCH = 5\r\n", &change), 0);
    EXPECT_EQ(g_exc.update(exc, "   ", &change), 0);
    EXPECT_EQ(g_exc.update(exc, nullptr, &change), 0);
    EXPECT_EQ(g_exc.update(exc, "@PJL SET COPIES 5\r\n", &change), -1);
}

TEST_F(ExcTest, ChangeTextIsHandedOutOnce)
{
    Open();
    int change = 0;
    ASSERT_GE(g_exc.setBase(exc, (std::string(kBase) + "@PJL SET MARGINODD = 118\r\n").c_str(), &change), 0);
    // A binding margin beyond its range is turned back: the change says so.
    ASSERT_EQ(g_exc.update(exc, "@PJL SET MARGINODD = 99999\r\n", &change), 1);
    EXPECT_GT(change, 1);
    int size = -1;
    EXPECT_EQ(g_exc.getChange(exc, 0, nullptr, &size), 1);
    EXPECT_EQ(size, change);
    std::vector<char> text(size);
    EXPECT_EQ(g_exc.getChange(exc, size - 1, text.data(), &size), 1);
    ASSERT_EQ(g_exc.getChange(exc, size, text.data(), &size), 0);
    EXPECT_EQ(text[size - 1], 0);
    EXPECT_EQ(std::string(text.data()), "@PJL SET MARGINODD = 118 \r\n");
    EXPECT_EQ(g_exc.getChange(exc, 0, nullptr, &size), 0);
    EXPECT_EQ(size, 0);
}

TEST_F(ExcTest, ScalingAndMarginCommandsKeepTheirFormats)
{
    Open();
    int change = 0;
    const std::string base = std::string(kBase) + "@PJL SET PAPERSCALEW = 100\r\n@PJL SET PAPERSCALEH = 150\r\n"
                                                  "@PJL SET MARGINODD = 118\r\n@PJL SET MARGINEVEN = 0\r\n";
    ASSERT_GE(g_exc.setBase(exc, base.c_str(), &change), 0);
    std::string now = Base();
    for (const char *line : {"@PJL SET PAPERSCALEW = 100 \r\n", "@PJL SET PAPERSCALEH = 150 \r\n",
                             "@PJL SET MARGINODD = 118 \r\n", "@PJL SET MARGINEVEN = 0 \r\n"})
        EXPECT_NE(now.find(line), std::string::npos) << line << now;
    auto changeText = [&]() {
        int size = 0;
        int first = g_exc.getChange(exc, 0, nullptr, &size);
        EXPECT_EQ(first, size ? 1 : 0);
        std::vector<char> text(size + 1);
        EXPECT_EQ(g_exc.getChange(exc, size, text.data(), &size), 0);
        return std::string(text.data());
    };
    // A margin in range lands in the base; one beyond 50 mm is turned back.
    EXPECT_EQ(g_exc.update(exc, "@PJL SET MARGINODD = 236\r\n", &change), 0);
    EXPECT_NE(Base().find("@PJL SET MARGINODD = 236 \r\n"), std::string::npos) << Base();
    EXPECT_EQ(g_exc.update(exc, "@PJL SET MARGINODD = 99999\r\n", &change), 1);
    EXPECT_EQ(changeText(), "@PJL SET MARGINODD = 236 \r\n");
    // A scale beyond 400 % is turned back the same way; the other scale stays.
    EXPECT_EQ(g_exc.update(exc, "@PJL SET PAPERSCALEW = 500\r\n", &change), 1);
    EXPECT_EQ(changeText(), "@PJL SET PAPERSCALEW = 100 \r\n");
    EXPECT_NE(Base().find("@PJL SET PAPERSCALEH = 150 \r\n"), std::string::npos) << Base();
    EXPECT_EQ(g_exc.update(exc, "@PJL SET PAPERSCALEH = 25\r\n", &change), 0);
    EXPECT_NE(Base().find("@PJL SET PAPERSCALEH = 25 \r\n"), std::string::npos) << Base();
}

// Every command base starts from the printer's stored settings: what earlier bases and updates
// changed in the exclusive's context is gone. The exclusive is the DLL's own record, read here
// through its declaration.
TEST_F(ExcTest, EveryCommandBaseStartsFromTheStoredSettings)
{
    Open();
    const uint32_t blockSize = DmGetSettingsBlockSize();
    auto settings = [&]() {
        const BYTE *p = (const BYTE *)((ExcExclusive *)exc)->context->settings;
        return std::vector<BYTE>(p, p + blockSize);
    };
    const std::vector<BYTE> opened = settings();
    int change = 0;
    int first = g_exc.setBase(exc, kBase, &change);
    ASSERT_GE(first, 0);
    const int firstChange = change;
    const std::string firstBase = Base();
    const std::vector<BYTE> firstSettings = settings();
    EXPECT_TRUE(firstSettings != opened);                        // the base's own lines were applied

    const std::string other = std::string(kBase) + "@PJL SET MARGINODD = 118\r\n@PJL SET PAPERSCALEW = 100\r\n"
                                                   "@PJL SET STAPLE = OFF\r\n@PJL SET FORCEFEED = SEF\r\n";
    for (int round = 0; round < 2; round++) {
        ASSERT_GE(g_exc.setBase(exc, other.c_str(), &change), 0);
        for (const char *line : {"@PJL SET MARGINODD = 236\r\n", "@PJL SET PAPERSCALEW = 200\r\n",
                                 "@PJL SET COPIES = 5\r\n", "@PJL SET APLPAGESIZE = A3\r\n"})
            ASSERT_EQ(g_exc.update(exc, line, &change), 0) << line;
        ASSERT_TRUE(settings() != firstSettings);
        EXPECT_EQ(g_exc.setBase(exc, kBase, &change), first) << round;
        EXPECT_EQ(change, firstChange) << round;
        EXPECT_EQ(Base(), firstBase) << round;
        EXPECT_TRUE(settings() == firstSettings) << round;
    }
}

TEST_F(ExcTest, ValueOptionAndPrinterValueQueries)
{
    Open();
    int change = 0;
    ASSERT_GE(g_exc.setBase(exc, kBase, &change), 0);
    auto sizes = List([&](int n, char *b, int *s) { return g_exc.getValue(exc, "APLPAGESIZE", 0, n, b, s); });
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), "A4"), sizes.end());
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), "A3"), sizes.end());
    auto layouts = List([&](int n, char *b, int *s) { return g_exc.getValue(exc, "APLPAGELAYOUT", 1, n, b, s); });
    EXPECT_NE(std::find(layouts.begin(), layouts.end(), "PORTRAIT"), layouts.end());
    auto copies = List([&](int n, char *b, int *s) { return g_exc.getValue(exc, "COPIES", 0, n, b, s); });
    EXPECT_EQ(copies.size(), 3u);
    // Printer values and unknown keywords are not job commands.
    int size = -1;
    char buffer[256];
    EXPECT_EQ(g_exc.getValue(exc, "MEMORYSIZE", 0, 256, buffer, &size), 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(g_exc.getValue(exc, "NOSUCH", 0, 256, buffer, &size), 0);

    auto trays = List([&](int n, char *b, int *s) { return g_exc.getOption(exc, "TRAY", n, b, s); });
    EXPECT_NE(std::find(trays.begin(), trays.end(), "TRAY1"), trays.end());
    EXPECT_EQ(g_exc.getOption(exc, "APLPAGESIZE", 256, buffer, &size), 0);
    EXPECT_EQ(size, 0);

    size = -1;
    int r = g_exc.getPrinterValue(exc, "MEMORYSIZE", 0, nullptr, &size);
    EXPECT_EQ(r, size > 0 ? 1 : 0);
    EXPECT_EQ(g_exc.getPrinterValue(exc, "APLPAGESIZE", 256, buffer, &size), 0);
    EXPECT_EQ(size, 0);
}

TEST_F(ExcTest, WatermarkLists)
{
    Open();
    for (int kind : {0, 1}) {
        int size = -1;
        int r = g_exc.getWatermarks(exc, kind, 0, nullptr, &size);
        ASSERT_GE(size, 0);
        EXPECT_EQ(r, size > 0 ? 1 : 0);
        if (size > 0) {
            std::vector<char> text(size);
            ASSERT_EQ(g_exc.getWatermarks(exc, kind, size, text.data(), &size), 0);
            EXPECT_EQ(text[size - 1], 0);
            EXPECT_EQ(text[size - 2], 0);
        }
    }
}

} // namespace

// FORCEFEED is derived from the finishing: with stapling recorded (off), neither feed direction
// is needed, so the base's value becomes ALL; a caller's other value is turned back and the
// base stays as it was.
TEST_F(ExcTest, ForceFeedFollowsTheFinishing)
{
    Open();
    const std::string withStaple = std::string(kBase) + "@PJL SET STAPLE = OFF\r\n@PJL SET FORCEFEED = SEF\r\n";
    int change = -1;
    ASSERT_GE(g_exc.setBase(exc, withStaple.c_str(), &change), 0);
    std::string base = Base();
    EXPECT_NE(base.find("@PJL SET FORCEFEED = ALL \r\n"), std::string::npos) << base;
    EXPECT_EQ(base.find("FORCEFEED = SEF"), std::string::npos) << base;

    int r = g_exc.update(exc, "@PJL SET FORCEFEED = SEF\r\n", &change);
    ASSERT_EQ(r, 1);
    int size = 0;
    ASSERT_EQ(g_exc.getChange(exc, 0, nullptr, &size), 1);
    std::vector<char> text(size);
    ASSERT_EQ(g_exc.getChange(exc, size, text.data(), &size), 0);
    EXPECT_NE(std::string(text.data()).find("@PJL SET FORCEFEED = ALL \r\n"), std::string::npos) << text.data();
    EXPECT_EQ(Base(), base);
}

// Pages per sheet in a command base: the API keeps the layout and frame words that a job of the
// same settings sends (the job header takes its NUP words from the model's options).
TEST_F(ExcTest, PagesPerSheetCommandsKeepTheJobsWords)
{
    Open();
    int change = 0;
    const std::string base = std::string(kBase) + "@PJL SET NUP = 4IN1P3\r\n@PJL SET NUPENCLOSURE = CHAINSTITCH\r\n";
    ASSERT_GE(g_exc.setBase(exc, base.c_str(), &change), 0);
    std::string now = Base();
    EXPECT_NE(now.find("@PJL SET NUP = 4IN1P3 \r\n"), std::string::npos) << now;
    EXPECT_NE(now.find("@PJL SET NUPENCLOSURE = CHAINSTITCH \r\n"), std::string::npos) << now;
    ASSERT_GE(g_exc.update(exc, "@PJL SET NUP = 2IN1P2\r\n", &change), 0);
    now = Base();
    EXPECT_NE(now.find("@PJL SET NUP = 2IN1P2 \r\n"), std::string::npos) << now;
    EXPECT_EQ(now.find("4IN1P3"), std::string::npos) << now;
    EXPECT_EQ(now.find("@PJL SET NUP ="), now.rfind("@PJL SET NUP =")) << now;
}
