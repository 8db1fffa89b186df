// Pictures and the bitmap files of the dialog framework: the user's .bmp files against their
// own headers, and the pictures of the two resource DLLs against the placement table.
#include "novx_test.h"
#include "prv_bitmap.h"
#include "prv_draw.h"
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

// A .bmp file in memory: file header, 40-byte info header, colour table, rows.
struct BmpSpec {
    // With these defaults MakeBmp builds a sound 8 by 4 picture of 8 bits a pixel, so a test case
    // sets just the fields it is about.
    int32_t width = 8, height = 4;
    uint16_t bits = 8, planes = 1;
    // infoSize changes the header field alone: MakeBmp lays out 40 bytes of info header whatever
    // it says. A clrUsed of 0 stands for the full table of the bit count, 256 entries at 8 bits.
    uint32_t compression = 0, clrUsed = 0, infoSize = 40;
    int64_t offBits = -1;          // -1: right after the colour table
    int64_t cut = 0;               // bytes taken off the end
    // Kept apart from clrUsed so that the header's claim and the table in the file can disagree.
    // Above 8 bits a pixel no table is written and this is ignored.
    uint32_t colours = 256;        // entries written
};

// Stores v low byte first, as .bmp fields are laid out: 40 becomes 28 00 00 00 in hex. The caller
// must have sized b to hold at + 4 bytes, as nothing is checked here.
void Put32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = (uint8_t)(v >> (8 * i));
}
void Put16(std::vector<uint8_t> &b, size_t at, uint16_t v)
{
    b[at] = (uint8_t)v;
    b[at + 1] = (uint8_t)(v >> 8);
}

// Sizes the buffer first, then writes the header fields straight from the spec without checking
// them against that size. Default spec: 14 + 40 + 1024 + 32 = 1110 bytes.
std::vector<uint8_t> MakeBmp(const BmpSpec &s)
{
    uint32_t table = s.bits <= 8 ? 4 * s.colours : 0;
    // The height is widened before it is negated, because -INT32_MIN does not fit 32 bits; here it
    // gives 2147483648 rows.
    uint64_t rows = s.height < 0 ? -(int64_t)s.height : s.height;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, 16 bytes. A width of zero or less counts as 1, since cast to unsigned it would
    // become enormous.
    uint64_t stride = ((uint64_t)(s.width > 0 ? s.width : 1) * s.bits + 31) / 32 * 4;
    uint64_t image = stride * rows;
    // 30000 by 30000 at 32 bits would need 3.6 billion bytes; past 1 MiB the test writes 64 bytes
    // of rows and leaves the header's claim as it is.
    if (image > (1u << 20))
        image = 64;   // a hostile header claims what the file does not hold
    std::vector<uint8_t> b(14 + 40 + table + image, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, (uint32_t)b.size());
    Put32(b, 10, s.offBits >= 0 ? (uint32_t)s.offBits : 14 + 40 + table);
    Put32(b, 14, s.infoSize);
    Put32(b, 18, (uint32_t)s.width);
    Put32(b, 22, (uint32_t)s.height);
    Put16(b, 26, s.planes);
    Put16(b, 28, s.bits);
    Put32(b, 30, s.compression);
    Put32(b, 46, s.clrUsed);
    // A grey ramp: entry i gets blue, green and red all equal to i, and the fourth byte 0.
    for (uint32_t i = 0; i < table / 4; i++)
        Put32(b, 54 + 4 * i, i * 0x010101u);
    for (size_t i = 54 + table; i < b.size(); i++)
        b[i] = (uint8_t)(i * 7);
    // Cutting comes last, so the size field and the offsets still describe the whole file. A cut
    // larger than the file leaves it empty instead of wrapping round.
    if (s.cut > 0)
        b.resize(b.size() > (size_t)s.cut ? b.size() - (size_t)s.cut : 0);
    return b;
}

// A folder whose name lies outside every 8-bit code page: files are opened by their wide path.
std::wstring WideFolder()
{
    // The call fails without effect when the folder exists, so each file written can ask for it
    // again.
    std::wstring dir = NovxOutputDir() + L"\\bmp \x0436\x4E2D\x20AC";
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

// CREATE_ALWAYS replaces the file of an earlier run. For empty bytes the write is skipped and a
// file of length zero remains.
std::wstring WriteTestFile(const std::wstring &name, const std::vector<uint8_t> &bytes)
{
    std::wstring path = WideFolder() + L"\\" + name;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    if (f != INVALID_HANDLE_VALUE) {
        if (!bytes.empty())
            WriteFile(f, bytes.data(), (DWORD)bytes.size(), &put, nullptr);
        CloseHandle(f);
    }
    return path;
}

TEST(BmpFiles, SoundFilesLoadFromAWidePath)
{
    // w and h are the size the loader must report; for the top-down file, whose height is -6, that
    // is 6.
    struct Case { const char *name; BmpSpec spec; int w, h; } cases[] = {
        {"8-bit", {}, 8, 4},
        {"4-bit", [] { BmpSpec s; s.bits = 4; s.colours = 16; return s; }(), 8, 4},
        {"1-bit with two colours used", [] { BmpSpec s; s.bits = 1; s.colours = 2; s.clrUsed = 2; return s; }(), 8, 4},
        {"24-bit", [] { BmpSpec s; s.bits = 24; s.width = 5; s.height = 3; return s; }(), 5, 3},
        {"32-bit top down", [] { BmpSpec s; s.bits = 32; s.height = -6; return s; }(), 8, 6},
        {"8-bit, 16 colours used", [] { BmpSpec s; s.colours = 16; s.clrUsed = 16; return s; }(), 8, 4},
        {"rows after a gap", [] { BmpSpec s; s.bits = 24; s.offBits = 14 + 40 + 8; return s; }(), 8, 4},
    };
    int n = 0;
    for (const Case &c : cases) {
        std::vector<uint8_t> bytes = MakeBmp(c.spec);
        // MakeBmp wrote the offset 62 but put the rows at 54. Inserting 8 bytes moves them to 62
        // and makes the header true; without this the last row would run 8 bytes past the end.
        if (c.spec.offBits > 54) {
            // The gap lies between the header and the rows.
            bytes.insert(bytes.begin() + 54, 8, 0xEE);
            // The insertion made the file longer, 150 to 158 bytes, so its size field is written
            // again.
            Put32(bytes, 2, (uint32_t)bytes.size());
        }
        std::wstring path = WriteTestFile(L"good" + std::to_wstring(n++) + L".bmp", bytes);
        // Starting from -1 shows that the loader itself set both values.
        int32_t w = -1, h = -1;
        HBITMAP bitmap = PrvLoadBmpFile(path.c_str(), &w, &h);
        EXPECT_NE(bitmap, nullptr) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
        if (bitmap) {
            BITMAP info = {};
            // Asks GDI for the size of the bitmap made, apart from the numbers the loader
            // reported.
            GetObjectW(bitmap, sizeof info, &info);
            EXPECT_EQ(info.bmWidth, c.w) << c.name;
            EXPECT_EQ(info.bmHeight, c.h) << c.name;
            DeleteObject(bitmap);
        }
    }
}

// Headers that do not fit their file are refused before anything is allocated or read.
TEST(BmpFiles, HostileHeadersAreRefused)
{
    // Several values are picked to wrap in 32-bit arithmetic. A stride of 8 times the height
    // 0x40000000 is 2 to the power 33, which truncates to 0, and so does 4 bytes times 0x40000000
    // colours. The cut of 600 leaves 482 of 1082 bytes, ending inside the colour table, which runs
    // from 54 to 1077.
    struct Case { const char *name; BmpSpec spec; } cases[] = {
        {"rows cut short", [] { BmpSpec s; s.cut = 5; return s; }()},
        {"colour table cut short", [] { BmpSpec s; s.width = 1; s.height = 1; s.cut = 600; return s; }()},
        {"huge width", [] { BmpSpec s; s.width = 0x7FFFFFFF; s.bits = 32; return s; }()},
        {"huge height", [] { BmpSpec s; s.height = 0x40000000; return s; }()},
        {"width times height past the file", [] { BmpSpec s; s.width = 30000; s.height = 30000; s.bits = 32; return s; }()},
        {"negative width", [] { BmpSpec s; s.width = -8; return s; }()},
        {"zero height", [] { BmpSpec s; s.height = 0; return s; }()},
        {"most negative height", [] { BmpSpec s; s.height = INT32_MIN; return s; }()},
        {"bit count 7", [] { BmpSpec s; s.bits = 7; return s; }()},
        {"bit count 0", [] { BmpSpec s; s.bits = 0; return s; }()},
        {"two planes", [] { BmpSpec s; s.planes = 2; return s; }()},
        {"compressed rows", [] { BmpSpec s; s.compression = BI_RLE8; return s; }()},
        {"more colours than the bit count holds", [] { BmpSpec s; s.bits = 4; s.colours = 16; s.clrUsed = 17; return s; }()},
        {"colour count beyond the file", [] { BmpSpec s; s.bits = 24; s.clrUsed = 0x40000000; return s; }()},
        {"rows start past the end", [] { BmpSpec s; s.offBits = 0x7FFFFFF0; return s; }()},
        {"rows start inside the header", [] { BmpSpec s; s.offBits = 20; return s; }()},
        {"core header", [] { BmpSpec s; s.infoSize = 12; return s; }()},
        {"version 5 header", [] { BmpSpec s; s.infoSize = 124; return s; }()},
    };
    int n = 0;
    for (const Case &c : cases) {
        std::vector<uint8_t> bytes = MakeBmp(c.spec);
        std::wstring path = WriteTestFile(L"bad" + std::to_wstring(n++) + L".bmp", bytes);
        int32_t w = -1, h = -1;
        HBITMAP bitmap = PrvLoadBmpFile(path.c_str(), &w, &h);
        EXPECT_EQ(bitmap, nullptr) << c.name;
        // A refusal must also clear the size, so the -1 set above may not survive.
        EXPECT_EQ(w, 0) << c.name;
        EXPECT_EQ(h, 0) << c.name;
        if (bitmap)
            DeleteObject(bitmap);
        PrvBmpLayout layout;
        // The same bytes go to the layout check directly, which shows that the header alone is
        // reason enough to refuse. 54 bytes are the file header and the info header together.
        if (bytes.size() >= 54) {
            EXPECT_EQ(PrvCheckBmpLayout(bytes.data(), bytes.size(), &layout), 0) << c.name;
        }
    }
    // Files too short for their headers, missing files, not a bitmap at all.
    EXPECT_EQ(PrvLoadBmpFile(WriteTestFile(L"empty.bmp", {}).c_str(), nullptr, nullptr), nullptr);
    // Thirty bytes hold the 14-byte file header but end inside the info header.
    EXPECT_EQ(PrvLoadBmpFile(WriteTestFile(L"short.bmp", std::vector<uint8_t>(30, 'B')).c_str(), nullptr, nullptr), nullptr);
    // A sound file but for its first letter, so the signature is the one thing that can refuse it.
    std::vector<uint8_t> notBm = MakeBmp(BmpSpec());
    notBm[0] = 'X';
    EXPECT_EQ(PrvLoadBmpFile(WriteTestFile(L"notbm.bmp", notBm).c_str(), nullptr, nullptr), nullptr);
    EXPECT_EQ(PrvLoadBmpFile((WideFolder() + L"\\missing.bmp").c_str(), nullptr, nullptr), nullptr);
    EXPECT_EQ(PrvLoadBmpFile(nullptr, nullptr, nullptr), nullptr);
}

TEST(BmpFiles, ChunkedReadsStopAtTheEnd)
{
    std::vector<uint8_t> bytes(40000);
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = (uint8_t)(i * 13);
    std::wstring path = WriteTestFile(L"chunks.bin", bytes);
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    // The spare bytes give the second read, which asks for 40001, room in the buffer.
    std::vector<uint8_t> back(bytes.size() + 10);
    EXPECT_EQ(PrvReadFileChunks(f, back.data(), (uint32_t)bytes.size()), 1);
    EXPECT_EQ(memcmp(back.data(), bytes.data(), bytes.size()), 0);
    // The first read left the file pointer at the end. Without the rewind the second read would
    // fail at once and not at the last byte.
    SetFilePointer(f, 0, nullptr, FILE_BEGIN);
    EXPECT_EQ(PrvReadFileChunks(f, back.data(), (uint32_t)bytes.size() + 1), 0) << "one byte past the end";
    CloseHandle(f);
}

// ---- the pictures of the resource DLLs -------------------------------------------------------

TEST(Pictures, BitmapRangesNameTheirDll)
{
    EXPECT_EQ(PrvBitmapDllOfId(6300), (int)PRV_DLL_LANGUAGE);
    EXPECT_EQ(PrvBitmapDllOfId(6500), (int)PRV_DLL_COMMON);
    EXPECT_EQ(PrvBitmapDllOfId(5000), -1);
    // 8213 and 8212 are neighbours in different DLLs, which pins the edge between the two ranges.
    // An ID in no range gives -1.
    EXPECT_EQ(PrvBitmapDllOfId(8213), (int)PRV_DLL_COMMON);
    EXPECT_EQ(PrvBitmapDllOfId(8212), (int)PRV_DLL_LANGUAGE);
    EXPECT_EQ(PrvBitmapDllOfId(10001), -1);
    // Element 0 ends the placement table, so looking it up must not return the end row.
    EXPECT_EQ(PrvFindPlacement(0), nullptr);
    EXPECT_EQ(PrvFindPlacement(5000), nullptr);
    ASSERT_NE(PrvFindPlacement(6001), nullptr);
    EXPECT_EQ(PrvFindPlacement(6001)->flags, PRV_DRAW_CENTRED);
    EXPECT_EQ(PrvFindPlacement(6205)->flags, PRV_DRAW_OWN_SIZE);
}

// Every row of the placement table has its picture, of the row's size, in the DLL its ID range
// names and not in the other; 8-bit pictures whose background is the key colour.
TEST(Pictures, EveryPlacedPictureIsInTheDllOfItsRange)
{
    std::wstring dir = NovxDriverDir() + L"\\3\\";
    // The order matters: the loop indexes this array with the result of PrvBitmapDllOfId and takes
    // 1 - dll as the other one. Loaded as data files, the DLLs give their resources without
    // running any code.
    HMODULE dlls[2] = {LoadLibraryExW((dir + L"NQ48UIUS.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE),
                       LoadLibraryExW((dir + L"NQ48CIXX.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)};
    if (!dlls[0] || !dlls[1]) {
        ASSERT_TRUE(NovxInstallTestPrinter());
        dlls[0] = LoadLibraryExW((dir + L"NQ48UIUS.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        dlls[1] = LoadLibraryExW((dir + L"NQ48CIXX.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    ASSERT_NE(dlls[0], nullptr);
    ASSERT_NE(dlls[1], nullptr);
    int rows = 0;
    for (const PicturePlacementRow *r = PrvGetPlacementTable(); r->element; r++, rows++) {
        int dll = PrvBitmapDllOfId(r->element);
        // Stops the test here, since -1 would index outside dlls.
        ASSERT_GE(dll, 0) << r->element;
        HRSRC found = FindResourceW(dlls[dll], MAKEINTRESOURCEW(r->element), (LPCWSTR)RT_BITMAP);
        ASSERT_NE(found, nullptr) << r->element;
        EXPECT_EQ(FindResourceW(dlls[1 - dll], MAKEINTRESOURCEW(r->element), (LPCWSTR)RT_BITMAP), nullptr) << r->element;
        // A bitmap resource has no 14-byte file header; it begins with the info header. The
        // pointer leads into the loaded module, so it holds until FreeLibrary.
        const BITMAPINFOHEADER *info = (const BITMAPINFOHEADER *)LockResource(LoadResource(dlls[dll], found));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->biWidth, r->width) << r->element;
        EXPECT_EQ(info->biHeight, r->height) << r->element;
        EXPECT_EQ(info->biBitCount, 8) << r->element;
        const RGBQUAD *table = (const RGBQUAD *)((const uint8_t *)info + info->biSize);
        EXPECT_EQ(RGB(table[0].rgbRed, table[0].rgbGreen, table[0].rgbBlue), PRV_KEY_COLOUR) << r->element;
    }
    // A table that ended early would pass the loop with little or nothing checked.
    EXPECT_GT(rows, 100);
    // The pictures the handlers name: feed icons, check-list pictures, refusal and information.
    for (uint16_t id : {6193, 6194, 6162, 6163, 7001, 7002, 7003, 7004, 7005, 7006}) {
        EXPECT_NE(PrvFindPlacement(id), nullptr) << id;
    }
    FreeLibrary(dlls[0]);
    FreeLibrary(dlls[1]);
}

} // namespace

// ---- pictures drawn at their own size ----------------------------------------------------------

#include "own_dialog.h"

namespace {

// Used for the driver context c that OwnDialog sets up; no dialog is opened.
struct OwnSizePicture : OwnDialog {};

// The printer pictures are drawn at their own size and stretched over their control: where the
// picture is transparent the background shows, never the transparent colour itself.
TEST_F(OwnSizePicture, ShowsTheBackgroundWhereThePictureIsTransparent)
{
    // Must differ from black and from PRV_KEY_COLOUR, or the pixel counts below would overlap.
    const COLORREF background = RGB(10, 200, 30);
    for (uint16_t printer : {6205, 6209}) {
        SCOPED_TRACE(printer);
        ASSERT_EQ(PrvFindPlacement(printer)->flags & PRV_DRAW_OWN_SIZE, PRV_DRAW_OWN_SIZE);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        RECT area = {0, 0, 160, 120};
        // Made to match the screen, because a new memory DC holds a monochrome bitmap and one
        // compatible with it would lose the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // A new bitmap's contents are undefined. Black marks the pixels nothing was drawn on, and
        // the drawn count leaves them out.
        PatBlt(dc, 0, 0, area.right, area.bottom, BLACKNESS);
        // The target and the background colour are set in the context before drawing, and the
        // pixels are read after the flush.
        c->work->paintDc = dc;
        c->work->pictureBackColour = background;
        PrvResetOffscreen(c);
        PrvDrawPicture(c, nullptr, nullptr, nullptr, &area, printer, 0, 1);
        PrvFlushOffscreen(c, nullptr, &area);
        // The DC is deleted below while the context lives until TearDown, so it must not keep the
        // handle.
        c->work->paintDc = nullptr;
        int key = 0, shown = 0, drawn = 0;
        for (int y = 0; y < area.bottom; y++)
            for (int x = 0; x < area.right; x++) {
                COLORREF p = GetPixel(dc, x, y);
                key += p == PRV_KEY_COLOUR;
                shown += p == background;
                drawn += p != background && p != RGB(0, 0, 0);
            }
        EXPECT_EQ(key, 0) << "pixels of the transparent colour";
        // A tenth of 160 by 120 is 1920 pixels.
        EXPECT_GT(shown, area.right * area.bottom / 10) << "the background around the printer";
        EXPECT_GT(drawn, area.right * area.bottom / 10) << "the printer itself";
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

} // namespace
