// DocumentPropertiesW without a sheet, as each kind of application calls it: the size query,
// the default device mode, and the merge of an input device mode into the output.
#include "novx_test.h"
#include "novx_guarded.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <algorithm>
#include <vector>

namespace {

const size_t kFull = 1236;
const DWORD CDM_CONVERT = 1, CDM_DRIVER_DEFAULT = 4; // the spooler's conversion requests
const size_t kVersionOffset = 357;

struct DocPropsTest : testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(NovxInstallTestPrinter()); }
    void SetUp() override
    {
        printer = new NovxPrinter();
        ASSERT_NE(printer->handle, nullptr);
    }
    void TearDown() override { delete printer; }
    LONG Call(DEVMODEW *out, DEVMODEW *in, DWORD mode)
    {
        return DocumentPropertiesW(NULL, printer->handle, (LPWSTR)kNovxTestPrinter, out, in, mode);
    }
    // The driver's default device mode, as an application first asks for it.
    std::vector<BYTE> Default()
    {
        std::vector<BYTE> dm(kFull + 64, 0xCC);
        EXPECT_EQ(Call((DEVMODEW *)dm.data(), NULL, DM_OUT_BUFFER), IDOK);
        return dm;
    }
    NovxPrinter *printer = nullptr;
};

TEST_F(DocPropsTest, DefaultDeviceModeFillsExactlyTheAnnouncedSize)
{
    LONG size = Call(NULL, NULL, 0);
    ASSERT_EQ(size, (LONG)kFull);
    std::vector<BYTE> dm = Default();
    const DEVMODEW *d = (const DEVMODEW *)dm.data();
    EXPECT_EQ(d->dmSize, 220);
    EXPECT_EQ(d->dmDriverExtra, 1016);
    EXPECT_EQ(d->dmSpecVersion, 0x401);
    EXPECT_TRUE(d->dmFields & DM_PAPERSIZE);
    EXPECT_GE(d->dmCopies, 1);
    for (size_t i = kFull; i < dm.size(); i++)
        ASSERT_EQ(dm[i], 0xCC) << "written past the device mode at " << i;
}

// The fields an application changes in its own copy come back merged, whatever the shape of
// the device mode it hands in.
TEST_F(DocPropsTest, InputDeviceModesOfEveryKindOfApplicationAreMerged)
{
    std::vector<BYTE> ours = Default();
    uint32_t current = 0;
    memcpy(&current, ours.data() + kVersionOffset, 4);
    struct Case { const char *what; int kind; };
    const Case cases[] = {
        {"our own device mode", 0},
        {"220-byte public part without a private part", 1},
        {"220-byte public part with a foreign private part", 2},
        {"another driver's device mode (other name, other private header)", 3},
        {"an older minor version of our own", 4},
        {"a 188-byte public part of an old application", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> in(kFull + 64, 0);
        memcpy(in.data(), ours.data(), kFull);
        DEVMODEW *d = (DEVMODEW *)in.data();
        switch (c.kind) {
        case 1: d->dmDriverExtra = 0; break;
        case 2: d->dmDriverExtra = 64; memset(in.data() + 220, 0x5A, 64); break;
        case 3:
            wcscpy(d->dmDeviceName, L"Some Other Printer");
            memset(in.data() + 220, 0x33, 1016);
            break;
        case 4: { uint32_t older = current - 1; memcpy(in.data() + kVersionOffset, &older, 4); break; }
        case 5: {
            // Public part of version 0x320: the fields up to dmFormName's end and dmLogPixels ...
            d->dmSpecVersion = 0x320;
            d->dmSize = 188;
            d->dmDriverExtra = 0;
            break;
        }
        }
        d->dmFields |= DM_PAPERSIZE | DM_COPIES | DM_DUPLEX | DM_ORIENTATION;
        d->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
        d->dmPaperSize = DMPAPER_A3;
        d->dmCopies = 3;
        d->dmDuplex = DMDUP_VERTICAL;
        d->dmOrientation = DMORIENT_LANDSCAPE;
        std::vector<BYTE> out(kFull + 64, 0xCC);
        ASSERT_EQ(Call((DEVMODEW *)out.data(), d, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
        const DEVMODEW *o = (const DEVMODEW *)out.data();
        EXPECT_EQ(o->dmSize, 220);
        EXPECT_EQ(o->dmDriverExtra, 1016);
        EXPECT_EQ(o->dmPaperSize, DMPAPER_A3);
        EXPECT_EQ(o->dmCopies, 3);
        EXPECT_EQ(o->dmOrientation, DMORIENT_LANDSCAPE);
        EXPECT_EQ(o->dmDuplex, DMDUP_VERTICAL);
        EXPECT_EQ(memcmp(out.data() + 353, ours.data() + 353, 16), 0)
            << "the private header is ours";
        for (size_t i = kFull; i < out.size(); i++)
            ASSERT_EQ(out[i], 0xCC) << "written past the device mode at " << i;
        // A second round trip of the output keeps everything.
        std::vector<BYTE> again(kFull, 0);
        ASSERT_EQ(Call((DEVMODEW *)again.data(), (DEVMODEW *)out.data(), DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
        EXPECT_EQ(((const DEVMODEW *)again.data())->dmCopies, 3);
        EXPECT_EQ(((const DEVMODEW *)again.data())->dmPaperSize, DMPAPER_A3);
    }
}

TEST_F(DocPropsTest, BadFieldsAreRepairedAndTheInputIsNotChanged)
{
    std::vector<BYTE> in = Default();
    DEVMODEW *d = (DEVMODEW *)in.data();
    d->dmFields |= DM_COPIES | DM_PAPERSIZE | DM_ORIENTATION;
    d->dmCopies = -5;
    d->dmPaperSize = 31000;
    d->dmOrientation = 77;
    std::vector<BYTE> before = in;
    std::vector<BYTE> out(kFull, 0);
    ASSERT_EQ(Call((DEVMODEW *)out.data(), d, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
    const DEVMODEW *o = (const DEVMODEW *)out.data();
    EXPECT_GE(o->dmCopies, 1);
    EXPECT_NE(o->dmPaperSize, 31000);
    EXPECT_TRUE(o->dmOrientation == DMORIENT_PORTRAIT || o->dmOrientation == DMORIENT_LANDSCAPE);
    EXPECT_EQ(before, in);
}

// A dmSize of no DEVMODE version (too small, or between the public sizes) does not make a
// device mode: the request goes on as without an input and answers the printer's settings in
// full. The input ends at a no-access page: nothing past its own size is read.
TEST_F(DocPropsTest, ImpossibleSizesAreNoDeviceMode)
{
    std::vector<BYTE> def = Default();
    GuardedBuffer guard;
    ASSERT_NE(guard.base, nullptr);
    for (WORD size : {1, 100, 187, 219}) {
        SCOPED_TRACE(size);
        for (WORD extra : {0, 1016}) {
            size_t bytes = (size_t)size + extra < 76 ? 76 : (size_t)size + extra;
            DEVMODEW *in = (DEVMODEW *)guard.Tail(bytes);
            memcpy(in, def.data(), bytes < kFull ? bytes : kFull);
            in->dmSize = size;
            in->dmDriverExtra = extra;
            // Settings that a device mode would carry, where its buffer holds them: none of
            // them may be taken.
            in->dmFields = DM_COPIES | DM_PAPERSIZE;
            if (bytes >= offsetof(DEVMODEW, dmScale)) {
                in->dmCopies = 5;
                in->dmPaperSize = DMPAPER_A3;
            }
            std::vector<BYTE> out(kFull + 64, 0xCC);
            ASSERT_EQ(Call((DEVMODEW *)out.data(), in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
            EXPECT_EQ(memcmp(out.data(), def.data(), kFull), 0) << "not the printer's settings";
            for (size_t i = kFull; i < out.size(); i++)
                ASSERT_EQ(out[i], 0xCC) << "written past the device mode at " << i;
        }
    }
}

// Our own output fed back unchanged is the same output, byte for byte: the default, and outputs
// of inputs an application made (papers, a custom size, values the printer cannot take, which the
// merge replaces by its fallbacks).
TEST_F(DocPropsTest, OwnOutputFedBackIsUnchanged)
{
    struct Change { const char *what; void (*set)(DEVMODEW *); };
    const Change changes[] = {
        {"default", nullptr}, // the output of a call without input
        {"A3 landscape, 3 copies, duplex", [](DEVMODEW *d) {
             d->dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES | DM_DUPLEX;
             d->dmPaperSize = DMPAPER_A3;
             d->dmOrientation = DMORIENT_LANDSCAPE;
             d->dmCopies = 3;
             d->dmDuplex = DMDUP_VERTICAL;
         }},
        {"custom size", [](DEVMODEW *d) {
             d->dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH;
             d->dmPaperLength = 2000;
             d->dmPaperWidth = 1500;
         }},
        {"a form name alone", [](DEVMODEW *d) {
             d->dmFields = DM_FORMNAME;
             wcscpy(d->dmFormName, L"Letter");
         }},
        {"an empty form name", [](DEVMODEW *d) {
             d->dmFields = DM_FORMNAME;
             d->dmFormName[0] = 0;
         }},
        {"values the printer cannot take", [](DEVMODEW *d) {
             d->dmFields = DM_TTOPTION | DM_MEDIATYPE | DM_ICMMETHOD | DM_DITHERTYPE | DM_SCALE;
             d->dmTTOption = 9;
             d->dmMediaType = 0x7777;
             d->dmICMMethod = 0x7777;
             d->dmDitherType = 0x7777;
             d->dmScale = 5000;
         }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> in = Default(), out = in;
        if (c.set) {
            // An application sets the fields it changes and names them, nothing else.
            c.set((DEVMODEW *)in.data());
            ASSERT_EQ(Call((DEVMODEW *)out.data(), (DEVMODEW *)in.data(), DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
        }
        std::vector<BYTE> again(kFull, 0);
        ASSERT_EQ(Call((DEVMODEW *)again.data(), (DEVMODEW *)out.data(), DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
        for (size_t i = 0; i < kFull; i++)
            ASSERT_EQ(again[i], out[i]) << "changed at byte " << i;
    }
}

// The public fields of another driver's device mode are checked exactly as those of our own: a
// paper the printer does not offer never reaches the output, whether it comes by number or with
// a custom size.
TEST_F(DocPropsTest, ForeignDeviceModesGetOnlyThePrintersPapers)
{
    int n = DeviceCapabilitiesW(kNovxTestPrinter, NULL, DC_PAPERS, NULL, NULL);
    ASSERT_GT(n, 0);
    std::vector<WORD> papers((size_t)n);
    ASSERT_EQ(DeviceCapabilitiesW(kNovxTestPrinter, NULL, DC_PAPERS, (LPWSTR)papers.data(), NULL), n);
    const short kUnknown = 300; // another driver's own paper
    ASSERT_EQ(std::count(papers.begin(), papers.end(), (WORD)kUnknown), 0);
    struct Case { const char *what; DWORD fields; };
    const Case cases[] = {
        {"by number", DM_PAPERSIZE},
        {"by number with its extents", DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH},
        {"with a custom size", DM_PAPERLENGTH | DM_PAPERWIDTH},
    };
    std::vector<BYTE> def = Default();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> outs[2];
        for (int foreign = 0; foreign < 2; foreign++) {
            std::vector<BYTE> in = def;
            DEVMODEW *d = (DEVMODEW *)in.data();
            if (foreign) {
                wcscpy(d->dmDeviceName, L"Some Other Printer");
                memset(in.data() + 220, 0x33, 1016);
            }
            d->dmFields = c.fields;
            d->dmPaperSize = kUnknown;
            d->dmPaperLength = 1500;
            d->dmPaperWidth = 1000;
            outs[foreign].assign(kFull, 0);
            ASSERT_EQ(Call((DEVMODEW *)outs[foreign].data(), d, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
            const DEVMODEW *o = (const DEVMODEW *)outs[foreign].data();
            EXPECT_EQ(std::count(papers.begin(), papers.end(), (WORD)o->dmPaperSize), 1)
                << (foreign ? "foreign" : "own") << " input gave paper " << o->dmPaperSize;
        }
        const DEVMODEW *own = (const DEVMODEW *)outs[0].data(), *other = (const DEVMODEW *)outs[1].data();
        EXPECT_EQ(own->dmPaperSize, other->dmPaperSize);
        EXPECT_EQ(own->dmPaperLength, other->dmPaperLength);
        EXPECT_EQ(own->dmPaperWidth, other->dmPaperWidth);
        const DWORD kPaperBits = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
        EXPECT_EQ(own->dmFields & kPaperBits, other->dmFields & kPaperBits);
    }
}

// A paper chosen by number brings its form name, which applications and the spooler's form
// matching read: the spooler's form of that paper, or the driver's name of the custom size.
// DM_FORMNAME is as the model's validator decides (the shipped model does not describe the form
// name: cleared). Every device mode handed out carries the queue's name.
TEST_F(DocPropsTest, PaperByNumberBringsItsFormName)
{
    struct Case { DWORD fields; short paper, length, width; const wchar_t *form; };
    const Case cases[] = {
        {DM_PAPERSIZE, DMPAPER_A3, 0, 0, L"A3"},
        {DM_PAPERSIZE, DMPAPER_LETTER, 0, 0, L"Letter"},
        {DM_PAPERSIZE, DMPAPER_B5, 0, 0, L"B5 (JIS)"},
        {DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_A5, 0, 0, L"A5"},
        {DM_PAPERSIZE, DMPAPER_USER, 2000, 1500, L"Custom"},
        {DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 2000, 1500, L"Custom"},
        {DM_PAPERSIZE, DMPAPER_A4, 0, 0, L"A4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paper);
        std::vector<BYTE> in = Default();
        DEVMODEW *d = (DEVMODEW *)in.data();
        EXPECT_STREQ(d->dmDeviceName, kNovxTestPrinter);
        d->dmFields = c.fields;
        d->dmPaperSize = c.paper;
        d->dmPaperLength = c.length;
        d->dmPaperWidth = c.width;
        d->dmOrientation = DMORIENT_LANDSCAPE;
        std::vector<BYTE> out(kFull, 0);
        ASSERT_EQ(Call((DEVMODEW *)out.data(), d, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
        const DEVMODEW *o = (const DEVMODEW *)out.data();
        EXPECT_STREQ(o->dmFormName, c.form);
        EXPECT_FALSE(o->dmFields & DM_FORMNAME);
        EXPECT_STREQ(o->dmDeviceName, kNovxTestPrinter);
    }
}

// DM_IN_BUFFER without DM_OUT_BUFFER merges and writes nothing.
TEST_F(DocPropsTest, WithoutAnOutputBufferNothingIsWritten)
{
    std::vector<BYTE> in = Default();
    std::vector<BYTE> out(kFull, 0xCC);
    EXPECT_EQ(Call((DEVMODEW *)out.data(), (DEVMODEW *)in.data(), DM_IN_BUFFER), IDOK);
    EXPECT_EQ(out, std::vector<BYTE>(kFull, 0xCC));
}

} // namespace

namespace {

struct UiDll {
    HMODULE h = LoadLibraryW(L"novxui.dll");
    ~UiDll() { if (h) FreeLibrary(h); }
    template <class F> F get(const char *name) { return (F)(void *)GetProcAddress(h, name); }
};
typedef BOOL(WINAPI *ConvertFn)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD);

TEST_F(DocPropsTest, SpoolerConversionRequests)
{
    UiDll dll;
    auto convert = dll.get<ConvertFn>("DrvConvertDevMode");
    ASSERT_TRUE(convert);
    LPWSTR name = (LPWSTR)kNovxTestPrinter;

    // The driver default: too small a buffer names the size needed.
    std::vector<BYTE> out(kFull + 64, 0xCC);
    LONG size = 100;
    SetLastError(0);
    EXPECT_FALSE(convert(name, NULL, (DEVMODEW *)out.data(), &size, CDM_DRIVER_DEFAULT));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, (LONG)kFull);
    size = (LONG)kFull;
    ASSERT_TRUE(convert(name, NULL, (DEVMODEW *)out.data(), &size, CDM_DRIVER_DEFAULT));
    const DEVMODEW *d = (const DEVMODEW *)out.data();
    EXPECT_EQ(d->dmSize, 220);
    EXPECT_EQ(d->dmDriverExtra, 1016);
    EXPECT_EQ(d->dmCopies, 1);
    EXPECT_EQ(out[kFull], 0xCC);

    // A device mode converted into the caller's shape.
    std::vector<BYTE> in = Default();
    ((DEVMODEW *)in.data())->dmCopies = 4;
    std::vector<BYTE> conv(kFull, 0);
    ((DEVMODEW *)conv.data())->dmSize = 220;
    ((DEVMODEW *)conv.data())->dmDriverExtra = 1016;
    size = (LONG)kFull;
    EXPECT_TRUE(convert(name, (DEVMODEW *)in.data(), (DEVMODEW *)conv.data(), &size, CDM_CONVERT));
    EXPECT_EQ(((DEVMODEW *)conv.data())->dmCopies, 4);

    // An unknown request and a missing size fail.
    size = (LONG)kFull;
    EXPECT_FALSE(convert(name, (DEVMODEW *)in.data(), (DEVMODEW *)conv.data(), &size, 0x40));
    EXPECT_FALSE(convert(name, (DEVMODEW *)in.data(), (DEVMODEW *)conv.data(), NULL, CDM_CONVERT));
    // A negative size is no buffer at all.
    size = -1;
    SetLastError(0);
    EXPECT_FALSE(convert(name, (DEVMODEW *)in.data(), (DEVMODEW *)conv.data(), &size, CDM_CONVERT));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    // A printer that does not exist gives no default.
    size = (LONG)kFull;
    EXPECT_FALSE(convert((LPWSTR)L"No Such Printer 44", NULL, (DEVMODEW *)out.data(), &size,
                         CDM_DRIVER_DEFAULT));
}

// A conversion reads the output's size words only when the size the caller gives holds them, and
// writes nothing past that size: the output ends at a no-access page. Too small a buffer is
// answered with the size needed.
TEST_F(DocPropsTest, ConversionChecksTheOutputSizeFirst)
{
    UiDll dll;
    auto convert = dll.get<ConvertFn>("DrvConvertDevMode");
    ASSERT_TRUE(convert);
    std::vector<BYTE> in = Default();
    GuardedBuffer guard;
    ASSERT_NE(guard.base, nullptr);
    struct Case { LONG given; LONG needed; };
    const Case cases[] = {{0, (LONG)kFull}, {16, (LONG)kFull}, {71, (LONG)kFull}, {72, (LONG)kFull},
                          {1235, (LONG)kFull}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        BYTE *out = guard.Tail((size_t)c.given);
        memset(out, 0, (size_t)c.given);
        if (c.given >= 72) { // the caller asks for this driver's full shape
            ((DEVMODEW *)out)->dmSize = 220;
            ((DEVMODEW *)out)->dmDriverExtra = 1016;
        }
        LONG size = c.given;
        SetLastError(0);
        EXPECT_FALSE(convert((LPWSTR)kNovxTestPrinter, (DEVMODEW *)in.data(), (DEVMODEW *)out, &size, CDM_CONVERT));
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
        EXPECT_EQ(size, c.needed);
    }
    // The size needed is enough.
    BYTE *out = guard.Tail(kFull);
    memset(out, 0, kFull);
    ((DEVMODEW *)out)->dmSize = 220;
    ((DEVMODEW *)out)->dmDriverExtra = 1016;
    LONG size = (LONG)kFull;
    EXPECT_TRUE(convert((LPWSTR)kNovxTestPrinter, (DEVMODEW *)in.data(), (DEVMODEW *)out, &size, CDM_CONVERT));
    EXPECT_EQ(size, (LONG)kFull);
    EXPECT_EQ(memcmp(out + 220, in.data() + 220, 1016), 0);
}

// dmDeviceName holds at most 31 characters of a longer queue name and its terminator, in the
// device modes of document properties and of the driver default.
TEST_F(DocPropsTest, DeviceNameIsTheQueuesCutTo31Characters)
{
    const wchar_t *queue = L"NOVX Queue With A Name Longer Than 31";
    ASSERT_GT(wcslen(queue), 31u);
    ASSERT_TRUE(NovxInstallTestPrinter(queue));
    std::wstring expected(queue, 31);
    {
        NovxPrinter other(queue);
        ASSERT_NE(other.handle, nullptr);
        std::vector<BYTE> dm(kFull, 0xCC);
        ASSERT_EQ(DocumentPropertiesW(NULL, other.handle, (LPWSTR)queue, (DEVMODEW *)dm.data(), NULL,
                                      DM_OUT_BUFFER), IDOK);
        EXPECT_EQ(std::wstring(((const DEVMODEW *)dm.data())->dmDeviceName), expected);
    }
    UiDll dll;
    auto convert = dll.get<ConvertFn>("DrvConvertDevMode");
    ASSERT_TRUE(convert);
    std::vector<BYTE> dm(kFull, 0xCC);
    LONG size = (LONG)kFull;
    ASSERT_TRUE(convert((LPWSTR)queue, NULL, (DEVMODEW *)dm.data(), &size, CDM_DRIVER_DEFAULT));
    const DEVMODEW *d = (const DEVMODEW *)dm.data();
    EXPECT_EQ(std::wstring(d->dmDeviceName), expected);
    for (size_t i = 31; i < CCHDEVICENAME; i++)
        EXPECT_EQ(d->dmDeviceName[i], 0) << i;
    EXPECT_TRUE(NovxDeleteTestPrinter(queue));
}

TEST_F(DocPropsTest, PrinterPropertiesProbesThePermission)
{
    UiDll dll;
    auto props = dll.get<BOOL(WINAPI *)(HWND, HANDLE)>("PrinterProperties");
    ASSERT_TRUE(props);
    PRINTER_DEFAULTSW all = {NULL, NULL, PRINTER_ALL_ACCESS};
    HANDLE admin = NULL;
    ASSERT_TRUE(OpenPrinterW((LPWSTR)kNovxTestPrinter, &admin, &all));
    props(NULL, admin); // the sheet itself comes with the dialogs
    DWORD value = 0, type = 0, needed = 0;
    EXPECT_EQ(GetPrinterDataW(admin, (LPWSTR)L"Permission", &type, (LPBYTE)&value, sizeof value, &needed),
              (DWORD)ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    ClosePrinter(admin);
}

} // namespace

#include <commdlg.h>

namespace {

// The page set-up dialog of the common dialogs asks the default printer's driver for its
// default device mode without showing anything.
TEST_F(DocPropsTest, PageSetupReturnsTheDriversDefault)
{
    ASSERT_TRUE(SetDefaultPrinterW(kNovxTestPrinter));
    PAGESETUPDLGW psd = {};
    psd.lStructSize = sizeof psd;
    psd.Flags = PSD_RETURNDEFAULT;
    ASSERT_TRUE(PageSetupDlgW(&psd)) << CommDlgExtendedError();
    ASSERT_TRUE(psd.hDevMode);
    const DEVMODEW *d = (const DEVMODEW *)GlobalLock(psd.hDevMode);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dmSize, 220);
    EXPECT_EQ(d->dmDriverExtra, 1016);
    EXPECT_TRUE(d->dmFields & DM_PAPERSIZE);
    EXPECT_GT(psd.ptPaperSize.x, 0);
    EXPECT_GT(psd.ptPaperSize.y, 0);
    GlobalUnlock(psd.hDevMode);
    GlobalFree(psd.hDevMode);
    if (psd.hDevNames)
        GlobalFree(psd.hDevNames);
}

} // namespace

namespace {

// A released context waits a moment in the driver's cache for the next call; whatever the call
// before did to it, the next merge starts from the printer's stored settings.
TEST_F(DocPropsTest, AMergeDoesNotDependOnTheCallBeforeIt)
{
    std::vector<BYTE> def = Default();
    const DEVMODEW *dd = (const DEVMODEW *)def.data();
    ASSERT_EQ(dd->dmCopies, 1);
    ASSERT_EQ(dd->dmOrientation, DMORIENT_PORTRAIT);
    // Copies 3 and landscape, merged and handed out.
    auto mergeOther = [&]() {
        std::vector<BYTE> in = def, out(kFull, 0);
        DEVMODEW *d = (DEVMODEW *)in.data();
        d->dmFields |= DM_COPIES | DM_ORIENTATION;
        d->dmCopies = 3;
        d->dmOrientation = DMORIENT_LANDSCAPE;
        EXPECT_EQ(Call((DEVMODEW *)out.data(), d, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
        EXPECT_EQ(((const DEVMODEW *)out.data())->dmCopies, 3);
    };
    // The default device mode that names only its duplex field.
    auto mergeDuplexOnly = [&]() {
        std::vector<BYTE> in = def, out(kFull, 0);
        DEVMODEW *d = (DEVMODEW *)in.data();
        d->dmFields = DM_DUPLEX;
        EXPECT_EQ(Call((DEVMODEW *)out.data(), d, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
        return out;
    };
    std::vector<BYTE> alone = mergeDuplexOnly();
    Sleep(700);
    mergeOther();
    std::vector<BYTE> right = mergeDuplexOnly();
    std::vector<BYTE> again = mergeDuplexOnly();
    mergeOther();
    Sleep(700);
    std::vector<BYTE> later = mergeDuplexOnly();
    EXPECT_EQ(((const DEVMODEW *)right.data())->dmCopies, 1);
    EXPECT_EQ(((const DEVMODEW *)right.data())->dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_TRUE(right == alone) << "right after another merge";
    EXPECT_TRUE(again == alone) << "the same merge back to back";
    EXPECT_TRUE(later == alone) << "after a pause";
    // The default device mode right after a merge is the default.
    mergeOther();
    EXPECT_TRUE(Default() == def);
}

} // namespace
