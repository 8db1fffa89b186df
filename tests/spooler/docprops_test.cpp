// DocumentPropertiesW without a sheet, as each kind of application calls it: the size query,
// the default device mode, and the merge of an input device mode into the output.
#include "novx_test.h"
#include <gtest/gtest.h>
#include <winspool.h>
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
    // A printer that does not exist gives no default.
    size = (LONG)kFull;
    EXPECT_FALSE(convert((LPWSTR)L"No Such Printer 44", NULL, (DEVMODEW *)out.data(), &size,
                         CDM_DRIVER_DEFAULT));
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
