// The status handlers of watermarks, header-footer, status 50, settings files and presets,
// chapters, paper and covers and image quality, through NOVXDrvSetStatus and NOVXDrvGetStatus.
#include "extapi_fixture.h"

namespace {

struct ApiStatus2 : ExtApi {
    int Get(int status, std::vector<BYTE> &rec, uint32_t version)
    {
        return api.getStatus(handle, status, rec.data(), (int)version);
    }
    std::vector<BYTE> GetWords(int status, uint32_t version = 1)
    {
        std::vector<BYTE> rec = Rec(32, version);
        EXPECT_EQ(Get(status, rec, version), 32) << status;
        return rec;
    }
    void Level(int level)
    {
        int32_t info[2] = {0, level};
        api.init(handle, level ? info : nullptr);
    }
};

enum { WO_KIND = 4, WO_POSITION = 8, WO_COLOR = 28, WO_DENSITY = 32, WO_SIZE = 36, WO_ANGLE = 40, WO_TEXT = 44,
       WO_FONT = 77, WO_IMAGE = 109 };

TEST_F(ApiStatus2, WorkingStampAndStampChoice)
{
    std::string face = InstalledFace();
    ASSERT_FALSE(face.empty());
    auto text = [&](uint32_t size, uint32_t angle, uint32_t position) {
        std::vector<BYTE> rec = Rec(420, 3);
        Put(rec, WO_KIND, 1);
        Put(rec, WO_POSITION, position);
        Put(rec, WO_COLOR, 1);
        Put(rec, WO_DENSITY, 50);
        Put(rec, WO_SIZE, size);
        Put(rec, WO_ANGLE, angle);
        PutText(rec, WO_TEXT, "DRAFT");
        PutText(rec, WO_FONT, face.c_str());
        return rec;
    };
    // {size, angle, position, answer}: the font size from 6, an angled text at 0 or 64 only.
    struct { uint32_t size, angle, position; int answer; } cases[] = {
        {5, 0, 2, -1}, {6, 0, 2, 0}, {999, 0, 2, 0}, {1000, 0, 2, -1}, {36, 45, 2, -1}, {36, 45, 64, 0},
        {36, 360, 64, -1}, {36, 0, 3, -1},
    };
    std::vector<BYTE> before = Devmode(handle);
    for (auto &c : cases) {
        std::vector<BYTE> rec = text(c.size, c.angle, c.position);
        EXPECT_EQ(Set(16, rec), c.answer) << c.size << " " << c.angle << " " << c.position;
    }
    std::vector<BYTE> got = Rec(420, 3);
    ASSERT_EQ(Get(16, got, 3), 420) << api.lastError(handle);
    EXPECT_EQ(U32(got, WO_KIND), 1u);
    EXPECT_EQ(U32(got, WO_SIZE), 36u);
    EXPECT_EQ(U32(got, WO_ANGLE), 45u);
    EXPECT_EQ(U32(got, WO_POSITION), 64u);
    EXPECT_STREQ((const char *)got.data() + WO_TEXT, "DRAFT");
    EXPECT_STREQ((const char *)got.data() + WO_FONT, face.c_str());
    EXPECT_EQ(got[420], 0u);

    std::vector<BYTE> bad = text(36, 0, 2);
    PutText(bad, WO_FONT, "No Such Face Name");
    EXPECT_REFUSED(Set(16, bad), 8);
    bad = text(36, 0, 2);
    PutText(bad, WO_TEXT, "");
    EXPECT_REFUSED(Set(16, bad), 7);
    // A bitmap that is not there; a kind of no list; the pattern kind needs the INI feature bit.
    std::vector<BYTE> image = Rec(420, 3);
    Put(image, WO_KIND, 2);
    Put(image, WO_SIZE, 100);
    PutText(image, WO_IMAGE, "C:\\no\\such.bmp");
    EXPECT_REFUSED(Set(16, image), 10);
    Put(image, WO_KIND, 4);
    EXPECT_REFUSED(Set(16, image), 7);
    Put(image, WO_KIND, 128);
    EXPECT_REFUSED(Set(16, image), 7);
    // Record version 3 needs level 10.
    Level(9);
    std::vector<BYTE> v3 = text(36, 0, 2);
    EXPECT_REFUSED(Set(16, v3), 7);
    EXPECT_EQ(Get(16, got, 3), -1);
    EXPECT_EQ(api.lastError(handle), 6);
    Level(0);

    // Status 17: the working stamp is number 256; the switch 0 ignores the number.
    EXPECT_EQ(SetWords(17, {1, 99, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(U32(GetWords(17), 28), 0u);
    EXPECT_REFUSED(SetWords(17, {1, 99, 0, 0, 0, 0, 0, 1}), 7);
    EXPECT_EQ(SetWords(17, {1, 256, 0, 0, 0, 0, 0, 1}), 0);
    std::vector<BYTE> choice = GetWords(17);
    EXPECT_EQ(U32(choice, 4), 256u);
    EXPECT_EQ(U32(choice, 28), 1u);
    EXPECT_EQ(SetWords(17, {1, 0, 0, 0, 0, 0, 0, 0}), 0);
}

TEST_F(ApiStatus2, HeaderFooterAndCopyProtect)
{
    std::string face = InstalledFace();
    std::vector<BYTE> now = Rec(108, 2);
    ASSERT_EQ(Get(47, now, 2), 108);
    // No part: the three switches go off, the font stays.
    std::vector<BYTE> off = now;
    Put(off, 4, 0);
    EXPECT_EQ(Set(47, off), 0);
    std::vector<BYTE> got = Rec(108, 2);
    ASSERT_EQ(Get(47, got, 2), 108);
    EXPECT_EQ(U32(got, 4), 0u);
    EXPECT_STREQ((const char *)got.data() + 8, (const char *)now.data() + 8);
    // Bit 3 is dropped, the caller's record keeps it; a face that is not installed is refused.
    std::vector<BYTE> on = now;
    Put(on, 4, 0x0F);
    PutText(on, 8, "No Such Face Name");
    int answer = Set(47, on);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(api.lastError(handle), 8);
    // This model describes no header font sizes: a part with a font is refused by its size.
    PutText(on, 8, face.c_str());
    std::vector<BYTE> copy = on;
    EXPECT_REFUSED(Set(47, on), 7);
    EXPECT_EQ(on, copy);                                 // the caller's bits are only read
    // Version 2 needs level 10, version 1 level 8.
    Level(9);
    EXPECT_EQ(Get(47, got, 2), -1);
    EXPECT_EQ(api.lastError(handle), 6);
    EXPECT_EQ(Get(47, got, 1), 104);
    Level(0);
    // Copy protection is offered (the model has its switch and its pages): its read answers the
    // whole record, and the record read back is taken unchanged.
    std::vector<BYTE> guard = Rec(172, 1);
    EXPECT_EQ(Get(55, guard, 1), 172);
    EXPECT_EQ(Set(55, guard), 0) << api.lastError(handle);
    std::vector<BYTE> again = Rec(172, 1);
    EXPECT_EQ(Get(55, again, 1), 172);
    EXPECT_EQ(again, guard);
}

TEST_F(ApiStatus2, SubCodedStatus)
{
    auto sub = [&](uint32_t code, uint32_t value = 0) {
        std::vector<BYTE> rec = Rec(300, 1);
        Put(rec, 4, code);
        Put(rec, 24, value);
        return rec;
    };
    std::vector<BYTE> rec = sub(0);
    ASSERT_EQ(Get(50, rec, 1), 300);
    EXPECT_STREQ((const char *)rec.data() + 8, "8.64");
    EXPECT_STREQ((const char *)rec.data() + 40, "6.648");
    EXPECT_EQ(api.getStatus(handle, 50, nullptr, 1), 300);
    // The track ID: at most 20 characters, terminated.
    rec = sub(256);
    PutText(rec, 40, "TRACK-0123456789ABCDEFGH");
    EXPECT_EQ(Set(50, rec), 0);
    std::vector<BYTE> back = sub(256);
    ASSERT_EQ(Get(50, back, 1), 300);
    EXPECT_STREQ((const char *)back.data() + 40, "TRACK-0123456789ABCD");
    // Level gates: below its level a sub-code changes nothing and succeeds.
    Level(11);
    rec = sub(249);
    EXPECT_EQ(Set(50, rec), 0);
    rec = sub(247);
    EXPECT_EQ(Get(50, rec, 1), 300);
    Level(12);
    rec = sub(249);
    EXPECT_REFUSED(Set(50, rec), 12);
    rec = sub(246);
    PutText(rec, 40, "12345678");
    EXPECT_EQ(Set(50, rec), 0);                         // below 13: nothing
    Level(0);
    rec = sub(247);
    EXPECT_EQ(Get(50, rec, 1), -1);
    EXPECT_EQ(api.lastError(handle), 13);
    rec = sub(247, 256);
    EXPECT_REFUSED(Set(50, rec), 7);
    // The punch texts: a bad mode, a fill without a size, a size query.
    rec = sub(248, 2);
    EXPECT_EQ(Get(50, rec, 1), -1);
    EXPECT_EQ(api.lastError(handle), 7);
    rec = sub(248, 1);
    EXPECT_EQ(Get(50, rec, 1), -1);
    // Without a finisher that punches, the rules allow no punch-hole text: the size query
    // answers without writing a size (the fill is tested on a queue with the unit).
    rec = sub(248, 0);
    Put(rec, 28, 0xABCD);
    EXPECT_EQ(Get(50, rec, 1), 300);
    EXPECT_EQ(U32(rec, 28), 0xABCDu);
    // The pass-through switch: a value the model does not offer is refused.
    rec = sub(254, 0xBAD);
    EXPECT_REFUSED(Set(50, rec), 7);
}

TEST_F(ApiStatus2, SettingsFilesAndPresets)
{
    std::vector<BYTE> rec = Rec(824, 1);
    EXPECT_EQ(api.getStatus(handle, 1, nullptr, 1), 824);
    PutText(rec, 4, "relative\\file.nsd");
    EXPECT_REFUSED(Set(1, rec), 10);
    EXPECT_EQ(Get(1, rec, 1), -1);
    EXPECT_EQ(api.lastError(handle), 10);
    PutText(rec, 4, "C:\\no\\such\\file.nsd");
    EXPECT_REFUSED(Set(1, rec), 10);

    // User presets of this queue: read by number, chosen by number.
    int count = api.getCaps(handle, 85, nullptr);
    ASSERT_GE(count, 1);
    std::vector<BYTE> preset = Rec(824, 2);
    Put(preset, 816, 1);
    EXPECT_EQ(Get(56, preset, 2), 824);
    Put(preset, 816, (uint32_t)count + 1);
    EXPECT_EQ(Get(56, preset, 2), -1);
    EXPECT_EQ(api.lastError(handle), 7);
    Level(13);
    Put(preset, 816, 0);
    EXPECT_EQ(Get(56, preset, 2), -1);
    EXPECT_EQ(api.lastError(handle), 7);
    Level(0);
    std::vector<BYTE> v1 = Rec(824, 1);
    Put(v1, 816, 1);
    EXPECT_REFUSED(Set(56, v1), 7);
    Put(preset, 816, 0);
    EXPECT_REFUSED(Set(56, preset), 7);
    Put(preset, 816, (uint32_t)count + 1);
    EXPECT_REFUSED(Set(56, preset), 7);
}

TEST_F(ApiStatus2, Chapters)
{
    std::vector<BYTE> rec = Rec(40, 2);
    ASSERT_EQ(Get(67, rec, 2), 40);
    uint32_t rows = U32(rec, 12);
    // Switch on without rows leaves chapters off; version 1 needs level 13.
    std::vector<BYTE> on = Rec(40, 2);
    Put(on, 4, 1);
    if (rows == 0) {
        EXPECT_EQ(Set(67, on), 0);
        ASSERT_EQ(Get(67, rec, 2), 40);
        EXPECT_EQ(U32(rec, 4), 0u);
    }
    // Record version 2 needs level 15.
    Level(14);
    std::vector<BYTE> v2 = Rec(40, 2);
    EXPECT_REFUSED(Set(67, v2), 7);
    EXPECT_EQ(Get(67, v2, 2), -1);
    EXPECT_EQ(api.lastError(handle), 6);
    Level(0);
    // A row number above the count; an operation of no kind; a page out of range.
    std::vector<BYTE> read = Rec(40, 2);
    Put(read, 16, rows + 1);
    EXPECT_EQ(Get(67, read, 2), -1) << rows;
    EXPECT_EQ(api.lastError(handle), 7);
    std::vector<BYTE> op = Rec(40, 2);
    Put(op, 4, 1);
    Put(op, 8, 9);
    EXPECT_REFUSED(Set(67, op), 7);
    Put(op, 8, 1);
    Put(op, 20, 30001);
    EXPECT_REFUSED(Set(67, op), 7);
    Put(op, 8, 2);
    Put(op, 16, rows + 1);
    EXPECT_REFUSED(Set(67, op), 7);
}

// Rows added and removed through status 67 live in the printer's INI section, which every GET
// reads them back from; a refused change leaves the section as it was.
TEST_F(ApiStatus2, ChapterRowsKeptInPrinterIni)
{
    const wchar_t *printer = L"NOVX Test Printer";
    enum { OP_ADD = 1, OP_DELETE = 2, OP_CLEAR = 3 };
    struct Change { uint32_t op, row, page, kind, tray, side, last; };
    auto change = [&](const Change &c, uint8_t *bits) {
        std::vector<BYTE> rec = Rec(40, 2);
        const uint32_t fields[] = {1, c.op, 0, c.row, c.page, c.kind, c.tray, c.side, c.last};
        for (size_t i = 0; i < sizeof fields / sizeof fields[0]; i++)
            Put(rec, 4 + 4 * i, fields[i]);
        return api.setStatus(handle, 67, rec.data(), bits, 0);
    };
    auto read = [&](uint32_t row) {
        std::vector<BYTE> rec = Rec(40, 2);
        Put(rec, 16, row);
        EXPECT_EQ(Get(67, rec, 2), 40) << row;
        return rec;
    };
    auto has = [&](const std::wstring &ini, const wchar_t *line) {
        return (L'\0' + ini).find(L'\0' + std::wstring(line) + L'\0') != std::wstring::npos;
    };
    // The shipped limits, whatever other programs left on the queue; put back at the end.
    std::wstring path = PrinterIniPath(printer);
    ASSERT_FALSE(path.empty());
    struct { const wchar_t *key, *value; wchar_t old[16]; } limits[] = {{L"ChapterMax", L"16"},
                                                                       {L"ChapterTrayMax", L"4"}};
    for (auto &l : limits) {
        GetPrivateProfileStringW(printer, l.key, L"", l.old, 16, path.c_str());
        WritePrivateProfileStringW(printer, l.key, l.value, path.c_str());
    }
    ASSERT_EQ(change({OP_CLEAR}, nullptr), 0);
    EXPECT_TRUE(has(PrinterIniSection(printer), L"wdmChapterNum=0"));

    // With and without a change-bit buffer; the rows sorted by page.
    uint8_t bits[64] = {};
    ASSERT_EQ(change({OP_ADD, 0, 7, 1}, nullptr), 0) << api.lastError(handle);
    ASSERT_EQ(change({OP_ADD, 0, 3, 0, 1, 1}, bits), 0) << api.lastError(handle);
    ASSERT_EQ(change({OP_ADD, 0, 10, 3, 1, 0, 12}, nullptr), 0) << api.lastError(handle);
    std::wstring ini = PrinterIniSection(printer);
    for (const wchar_t *line : {L"wdmChapterNum=3", L"wdmChapterPage1=3", L"wdmChapterKind1=0",
                                L"wdmChapterPrint1=1", L"wdmChapterPage2=7", L"wdmChapterKind2=1",
                                L"wdmChapterPage3=10", L"wdmChapterKind3=3", L"wdmChapterPageRange3=10-12"})
        EXPECT_TRUE(has(ini, line)) << line;
    std::vector<BYTE> all = read(0);
    EXPECT_EQ(U32(all, 4), 1u);
    EXPECT_EQ(U32(all, 12), 3u);
    struct { uint32_t row, page, kind, last; } rows[] = {{1, 3, 0, 0}, {2, 7, 1, 0}, {3, 10, 3, 12}};
    for (const auto &r : rows) {
        std::vector<BYTE> got = read(r.row);
        EXPECT_EQ(U32(got, 20), r.page) << r.row;
        EXPECT_EQ(U32(got, 24), r.kind) << r.row;
        EXPECT_EQ(U32(got, 36), r.last) << r.row;
    }
    EXPECT_EQ(U32(read(1), 32), 1u);

    // Refusals before the module is asked, by the rules and by the module itself (a range over
    // an existing one): the section and the rows stay.
    struct { Change c; int error; } refused[] = {
        {{OP_ADD, 0, 30001, 1}, 7},
        {{OP_ADD, 0, 11, 3, 1, 0, 14}, 15},
        {{OP_ADD, 0, 13, 0, 1, 2}, 15},
        {{OP_DELETE, 4}, 7},
    };
    for (const auto &r : refused) {
        memset(bits, 0xEE, sizeof bits);
        EXPECT_EQ(change(r.c, bits), -1) << r.c.page;
        EXPECT_EQ(api.lastError(handle), r.error) << r.c.page;
        EXPECT_EQ(PrinterIniSection(printer), ini) << r.c.page;
        EXPECT_EQ(U32(read(0), 12), 3u) << r.c.page;
    }

    // Deleting the first row and clearing the rest reach the section too.
    ASSERT_EQ(change({OP_DELETE, 1}, nullptr), 0) << api.lastError(handle);
    ini = PrinterIniSection(printer);
    EXPECT_TRUE(has(ini, L"wdmChapterNum=2"));
    EXPECT_TRUE(has(ini, L"wdmChapterPage1=7"));
    EXPECT_EQ(U32(read(1), 20), 7u);
    ASSERT_EQ(change({OP_CLEAR}, nullptr), 0);
    EXPECT_TRUE(has(PrinterIniSection(printer), L"wdmChapterNum=0"));
    all = read(0);
    EXPECT_EQ(U32(all, 4), 0u);
    EXPECT_EQ(U32(all, 12), 0u);
    for (auto &l : limits)
        WritePrivateProfileStringW(printer, l.key, l.old[0] ? l.old : nullptr, path.c_str());
}

TEST_F(ApiStatus2, PaperAndCovers)
{
    // Index paper needs the index media type.
    EXPECT_REFUSED(SetWords(62, {1, 1}), 15);
    EXPECT_REFUSED(SetWords(62, {1, 3}), 7);
    // A back cover printed outside needs duplex, which this model has not.
    EXPECT_REFUSED(SetWords(64, {1, 3, 1}), 15);
    EXPECT_REFUSED(SetWords(64, {1, 4, 1}), 7);
    EXPECT_EQ(SetWords(64, {1, 0}), 0);
    EXPECT_EQ(U32(GetWords(64), 4), 0u);
    EXPECT_REFUSED(SetWords(65, {1, 3, 1}), 7);
    // All five cover media types at once; a value of no option is refused.
    uint32_t media = U32(GetWords(66), 4);
    EXPECT_EQ(SetWords(66, {1, media}), 0);
    EXPECT_REFUSED(SetWords(66, {1, 0xBAD}), 7);
    // Rotation: record version 2 needs level 12.
    Level(11);
    EXPECT_REFUSED(SetWords(28, {2, 0, 1}), 7);
    std::vector<BYTE> rec = Rec(32, 2);
    EXPECT_EQ(Get(28, rec, 2), -1);
    EXPECT_EQ(api.lastError(handle), 6);
    Level(0);
    // A paper source's description: offered sources only, limits in the display unit.
    std::vector<BYTE> source = Rec(56, 1);
    Put(source, 4, 0xBAD);
    EXPECT_EQ(Get(63, source, 1), -1);
    EXPECT_EQ(api.lastError(handle), 7);
    Put(source, 4, 1);
    ASSERT_EQ(Get(63, source, 1), 56);
    EXPECT_EQ(U32(source, 24), 4320u);                   // 20408 dots in 0.1 mm
    EXPECT_EQ(U32(source, 40), 2970u);                   // 14030 dots
    EXPECT_EQ(api.getStatus(handle, 63, nullptr, 1), 56);
}

TEST_F(ApiStatus2, ImageQuality)
{
    // The resolution reads back as it is set; a code of no row is refused.
    uint32_t code = U32(GetWords(34), 4);
    EXPECT_EQ(SetWords(34, {1, code}), 0);
    EXPECT_EQ(U32(GetWords(34), 4), code);
    EXPECT_EQ(SetWords(34, {1, 0xBAD}), -1);
    // Colour planes are not among this model's statuses.
    EXPECT_REFUSED(SetWords(35, {1, 1, 1, 1, 1}), 2);
    // Colour matching through profiles is not offered by this model: its reads answer -1.
    for (int status : {265, 266, 267, 268}) {
        std::vector<BYTE> rec = Rec(32, 1);
        EXPECT_EQ(Get(status, rec, 1), -1) << status;
    }
    // The colour-matching mode is: for all objects and each object the default mode (128); a
    // user entry the printer does not have is refused, a mode of the model taken.
    std::vector<BYTE> matching = GetWords(269);
    for (size_t at : {8, 10, 12, 14})
        EXPECT_EQ(U16(matching, at), 128) << at;
    EXPECT_EQ(SetWords(269, {1, 0, 200}), -1);
    EXPECT_EQ(SetWords(269, {1, 0, 131}), 0);
    EXPECT_EQ(U16(GetWords(269), 8), 131);
    EXPECT_EQ(SetWords(269, {1, 0, 128}), 0);
    // Toner save lives on the user quality page: without a user quality set chosen it is refused
    // with the quality-set error.
    EXPECT_REFUSED(SetWords(264, {1, 1, 0, 0, 0, 0, 0, 1}), 1000);
}

} // namespace
