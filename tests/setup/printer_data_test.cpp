// Items in printer data and the per-printer INI: the write walk's change test, value types,
// packed lock values and job-action bits, and the font lists.
#include "setup_fixture.h"
#include "font.h"
#include "itm_ids.h"
#include "mem.h"
#include "stg.h"
#include "path.h"
#include "sys.h"
#include "novx_install_mutex.h"
#include <gtest/gtest.h>
#include <string.h>

namespace {

struct PrinterData : SetupTest {
    void SaveCopyEqualsCurrent() { memcpy(ctx->work->savedSettings, ctx->settings, 10180); }
};

TEST_F(PrinterData, TheWriteWalkWritesWhatChangedOrEverythingOnRequest)
{
    Set(ITEM_ndmPrinterMemory, 3);
    Set(ITEM_ndmCoverDefTray, (uint32_t)-2);
    Set(ITEM_ndmLogging, 7);
    SaveCopyEqualsCurrent();
    for (const wchar_t *name : {L"RAM", L"CoverTray", L"Logging", L"Tray1Field"})
        DeleteData(name);
    EXPECT_EQ(StgWritePrinterDataItems(handle(), ctx, 2, 0), 1);
    EXPECT_FALSE(GetData(L"RAM", NULL, NULL));

    Set(ITEM_ndmPrinterMemory, 4); // changed against the saved copy: written alone
    EXPECT_EQ(StgWritePrinterDataItems(handle(), ctx, 2, 0), 1);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(GetData(L"RAM", &type, &bytes));
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    EXPECT_EQ(bytes, std::string("\x04\x00\x00\x00", 4));
    EXPECT_FALSE(GetData(L"CoverTray", NULL, NULL));

    EXPECT_EQ(StgWritePrinterDataItems(handle(), ctx, 2, 0x80000000u), 1);
    ASSERT_TRUE(GetData(L"CoverTray", &type, &bytes));
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    EXPECT_EQ(bytes, std::string("\xFE\xFF", 2));
    ASSERT_TRUE(GetData(L"Logging", &type, &bytes));
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    ASSERT_TRUE(GetData(L"Tray1Field", &type, &bytes));
    EXPECT_EQ(bytes.size(), 4u); // a bit as 4 bytes

    // What was written reads back.
    Set(ITEM_ndmPrinterMemory, 1);
    Set(ITEM_ndmCoverDefTray, 1);
    EXPECT_EQ(StgReadDeviceItems(handle(), ctx, 2, 0), 1);
    EXPECT_EQ(Raw(ITEM_ndmPrinterMemory), 4u);
    EXPECT_EQ((int32_t)Raw(ITEM_ndmCoverDefTray), -2);
}

TEST_F(PrinterData, AFreshContextHoldsTheQueuesStoredItems)
{
    BYTE ram[4] = {5, 0, 0, 0};
    ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)L"RAM", REG_BINARY, ram, 4), (DWORD)ERROR_SUCCESS);
    BYTE locks = 0x04; // media
    ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)L"ndmLock000InfoBit", REG_BINARY, &locks, 1), (DWORD)ERROR_SUCCESS);
    DriverContext *fresh = CtxOpenWithFlags(handle(), handle(), CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->settings, nullptr);
    EXPECT_EQ(ItmGetRaw(fresh, ITEM_ndmPrinterMemory), 5u);
    EXPECT_EQ(ItmGetRaw(fresh, ITEM_ndmLock000InfoBitMedia), 1u);
    EXPECT_EQ(ItmGetRaw(fresh, ITEM_ndmLock000InfoBitTray), 0u);
    CtxReleaseAs(fresh, CTX_RELEASE_DESTROY);
    locks = 0;
    SetPrinterDataW(handle(), (LPWSTR)L"ndmLock000InfoBit", REG_BINARY, &locks, 1);
}

TEST_F(PrinterData, PackedValuesAreCreatedAtTheFirstRead)
{
    DeleteData(L"ndmLockInfo");
    DeleteData(L"ndmLock000InfoBit");
    EXPECT_EQ(StgReadDeviceItems(handle(), ctx, 2, 0), 1);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(GetData(L"ndmLockInfo", &type, &bytes));
    EXPECT_EQ(bytes.size(), 4u);
    ASSERT_TRUE(GetData(L"ndmLock000InfoBit", &type, &bytes));
    EXPECT_EQ(bytes.size(), 1u);

    // A stored lock byte reaches the lock bits.
    BYTE locks = 0x02 | 0x80; // tray and resolution
    ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)L"ndmLock000InfoBit", REG_BINARY, &locks, 1), (DWORD)ERROR_SUCCESS);
    StgReadDeviceItems(handle(), ctx, 2, 0);
    EXPECT_EQ(Raw(ITEM_ndmLock000InfoBitTray), 1u);
    EXPECT_EQ(Raw(ITEM_ndmLock000InfoBitResolution), 1u);
    EXPECT_EQ(Raw(ITEM_ndmLock000InfoBitMedia), 0u);
    locks = 0;
    SetPrinterDataW(handle(), (LPWSTR)L"ndmLock000InfoBit", REG_BINARY, &locks, 1);
}

TEST_F(PrinterData, OldJobActionKeysAreReadAndThePackedKeyAdded)
{
    std::wstring ini = PrinterIni();
    const wchar_t *section = SysGetPrinterName(ctx);
    WritePrivateProfileStringW(section, L"ndmAction", NULL, ini.c_str());
    WritePrivateProfileStringW(section, L"ACT_SECUREPRINT", L"1", ini.c_str());
    Set(ITEM_ndmActionSecurity, 0);
    EXPECT_EQ(StgReadDeviceItems(handle(), ctx, 1, 0), 1);
    EXPECT_EQ(Raw(ITEM_ndmActionSecurity), 1u);
    int packed = GetPrivateProfileIntW(section, L"ndmAction", -1, ini.c_str());
    ASSERT_NE(packed, -1);
    EXPECT_EQ(packed & 1, 1);
    WritePrivateProfileStringW(section, L"ACT_SECUREPRINT", NULL, ini.c_str());
}

// Items kept in the per-printer INI are read into the contexts that use them: the sheets' and
// the set-up's, and the graphics DLL's (its job header shows the chapter rows); not into those
// of device capabilities, of document properties without a sheet, of open mode 1, nor into a
// graphics context opened while a printer is being set up.
TEST_F(PrinterData, IniItemsAreReadOnlyByTheContextKindsThatUseThem)
{
    struct Case { const char *what; uint32_t kind; uint16_t mode; int setup; bool reads; };
    const Case cases[] = {
        {"general", CTX_KIND_GENERAL, 0, 0, true},
        {"general during set-up", CTX_KIND_GENERAL, 0, 1, true},
        {"graphics", CTX_KIND_PDEV, 0, 0, true},
        {"graphics during set-up", CTX_KIND_PDEV, 0, 1, false},
        {"document properties", CTX_KIND_DOCUMENT, 0, 0, false},
        {"device capabilities", CTX_KIND_DEVCAPS, 0, 0, false},
        {"open mode 1", CTX_KIND_GENERAL, 1, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        CtxSetSetupInProgress(k.setup);
        DriverContext *c = CtxOpenWithFlags(handle(), handle(), CTX_OPEN_NO_MUTEX | k.mode, k.kind);
        CtxSetSetupInProgress(0);
        ASSERT_TRUE(c && c->settings && PathGetPrinterIni(c));
        // (Written after the open: an open of the default mode writes the printer's keys.)
        std::wstring ini = PathGetPrinterIni(c);
        const wchar_t *section = SysGetPrinterName(c);
        ASSERT_TRUE(WritePrivateProfileStringW(section, L"ChapterTrayMax", L"3", ini.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringW(section, L"OverlayDataPath", L"C:\\forms", ini.c_str()));
        ItmSetRaw(c, ITEM_wdmChapterTrayMax, 0);
        ItmSetText(c, ItmFindRecord(c, ITEM_wdmOvlPath), L"");
        EXPECT_EQ(StgReadDeviceItems(handle(), c, -1, 0), 1);
        EXPECT_EQ(ItmGetRaw(c, ITEM_wdmChapterTrayMax), k.reads ? 3u : 0u);
        wchar_t path[2048] = {};
        ItmGetText(c, ItmFindRecord(c, ITEM_wdmOvlPath), path);
        EXPECT_STREQ(path, k.reads ? L"C:\\forms" : L"");
        WritePrivateProfileStringW(section, L"ChapterTrayMax", L"0", ini.c_str());
        WritePrivateProfileStringW(section, L"OverlayDataPath", L"", ini.c_str());
        CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    }
}

TEST_F(PrinterData, AShorterFontTableLeavesOnlyItsPairs)
{
    auto table = [&](uint32_t n) {
        FontSubstEntry *rows = (FontSubstEntry *)MemAllocZero(n * sizeof(FontSubstEntry));
        for (uint32_t i = 0; i < n; i++) {
            swprintf(rows[i].trueTypeName, 32, L"TT%u", i);
            swprintf(rows[i].deviceName, 32, L"Dev%u", i);
        }
        FontTableFree((uint32_t)Raw(ITEM_ndmFontTable));
        Set(ITEM_ndmFontTableNum, n);
        Set(ITEM_ndmFontTable, FontTableRegister(rows));
    };
    table(5);
    ASSERT_EQ(StgWriteFontTable(handle(), ctx, 0), 1);
    EXPECT_TRUE(GetData(L"TTFontTable5", NULL, NULL));
    table(2);
    ASSERT_EQ(StgWriteFontTable(handle(), ctx, 0), 1);
    EXPECT_TRUE(GetData(L"DevFontTable2", NULL, NULL));
    // The pairs beyond the count are deleted where the spooler deletes printer data values;
    // either way only the counted pairs are ever read.
    std::string bytes;
    ASSERT_TRUE(GetData(L"LastFontTableNum", NULL, &bytes));
    EXPECT_EQ(bytes, std::string("\x02\x00", 2));

    EXPECT_EQ(StgReadFontTable(handle(), ctx), 1);
    ASSERT_EQ(Raw(ITEM_ndmFontTableNum), 2u);
    const FontSubstEntry *rows = (const FontSubstEntry *)FontTableRows((uint32_t)Raw(ITEM_ndmFontTable));
    ASSERT_NE(rows, nullptr);
    EXPECT_STREQ(rows[1].deviceName, L"Dev1");

    // A table with a missing half is not taken at all.
    table(3);
    StgWriteFontTable(handle(), ctx, 0);
    DeleteData(L"DevFontTable3");
    EXPECT_EQ(StgReadFontTable(handle(), ctx), 0);
    EXPECT_EQ(Raw(ITEM_ndmFontTableNum), 0u);
    EXPECT_EQ(Raw(ITEM_ndmFontTable), 0u);
}

// Another thread holds the install mutex past the wait (as another process might during a
// long set-up): what needs the mutex writes nothing and fails with WAIT_TIMEOUT.
TEST_F(PrinterData, WithoutTheInstallMutexNothingIsWrittenAndTheCallFails)
{
    std::wstring file = File(L"unserialised.nsd");
    BYTE ram[4] = {2, 0, 0, 0};
    ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)L"RAM", REG_BINARY, ram, 4), (DWORD)ERROR_SUCCESS);
    {
        NovxInstallMutexHeld held;
        ASSERT_TRUE(held.Held());
        SysSetInstallMutexWait(150);
        ctx->work->useInstallMutex = 1; // this context takes the mutex
        Set(ITEM_ndmPrinterMemory, 7);
        struct Step { const char *what; int answer; };
        SetLastError(0);
        const Step steps[] = {
            {"write walk", StgWritePrinterDataItems(handle(), ctx, 2, 0x80000000u)},
            {"read walk", StgReadDeviceItems(handle(), ctx, 2, 0)},
            {"settings file save", StgSaveSettings(handle(), file.c_str(), 0, ctx)},
            {"settings file load", StgLoadSettings(handle(), file.c_str(), 0, ctx)},
        };
        for (const Step &k : steps)
            EXPECT_EQ(k.answer, 0) << k.what;
        EXPECT_EQ(GetLastError(), (DWORD)WAIT_TIMEOUT);
        EXPECT_EQ(Raw(ITEM_ndmPrinterMemory), 7u); // the read walk read nothing
        DriverContext *other = CtxOpenWithFlags(handle(), handle(), 0, CTX_KIND_GENERAL);
        EXPECT_EQ(other, nullptr);
        EXPECT_EQ(GetLastError(), (DWORD)WAIT_TIMEOUT);
        if (other)
            CtxReleaseAs(other, CTX_RELEASE_DESTROY);
        ctx->work->useInstallMutex = 0;
        SysSetInstallMutexWait(0);
    }
    std::string bytes;
    ASSERT_TRUE(GetData(L"RAM", NULL, &bytes));
    EXPECT_EQ(bytes, std::string("\x02\x00\x00\x00", 4));
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    // With the mutex free again the same calls write.
    ctx->work->useInstallMutex = 1;
    EXPECT_EQ(StgWritePrinterDataItems(handle(), ctx, 2, 0x80000000u), 1);
    ctx->work->useInstallMutex = 0;
    ASSERT_TRUE(GetData(L"RAM", NULL, &bytes));
    EXPECT_EQ(bytes, std::string("\x07\x00\x00\x00", 4));
}

// ---- damaged counts and failed writes of the font lists ------------------------------------

// The n-th SetPrinterDataW of this program (counted from Arm) fails as a spooler would; the
// program's import of it is pointed here.
int g_failAt = -1, g_setCalls = 0;
DWORD(WINAPI *g_realSet)(HANDLE, LPWSTR, DWORD, LPBYTE, DWORD);
DWORD WINAPI FailingSet(HANDLE printer, LPWSTR name, DWORD type, LPBYTE data, DWORD size)
{
    if (++g_setCalls == g_failAt)
        return ERROR_DISK_FULL;
    return g_realSet(printer, name, type, data, size);
}

bool RedirectSetPrinterData(bool on)
{
    void *real = (void *)GetProcAddress(GetModuleHandleW(L"winspool.drv"), "SetPrinterDataW");
    void *from = on ? real : (void *)FailingSet, *to = on ? (void *)FailingSet : real;
    g_realSet = (DWORD(WINAPI *)(HANDLE, LPWSTR, DWORD, LPBYTE, DWORD))real;
    BYTE *base = (BYTE *)GetModuleHandleW(NULL);
    auto *nt = (IMAGE_NT_HEADERS *)(base + ((IMAGE_DOS_HEADER *)base)->e_lfanew);
    IMAGE_DATA_DIRECTORY dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto *imp = (IMAGE_IMPORT_DESCRIPTOR *)(base + dir.VirtualAddress); imp->Name; imp++) {
        for (auto *thunk = (IMAGE_THUNK_DATA *)(base + imp->FirstThunk); thunk->u1.Function; thunk++) {
            if ((void *)thunk->u1.Function != from)
                continue;
            DWORD old = 0;
            VirtualProtect(&thunk->u1.Function, sizeof(void *), PAGE_READWRITE, &old);
            thunk->u1.Function = (ULONG_PTR)to;
            VirtualProtect(&thunk->u1.Function, sizeof(void *), old, &old);
            return true;
        }
    }
    return false;
}

struct FontLists : PrinterData {
    void Table(uint32_t n, const wchar_t *tag)
    {
        FontSubstEntry *rows = (FontSubstEntry *)MemAllocZero(n * sizeof(FontSubstEntry));
        for (uint32_t i = 0; i < n; i++) {
            swprintf(rows[i].trueTypeName, 32, L"%lsTT%u", tag, i);
            swprintf(rows[i].deviceName, 32, L"%lsDev%u", tag, i);
        }
        FontTableFree((uint32_t)Raw(ITEM_ndmFontTable));
        Set(ITEM_ndmFontTableNum, n);
        Set(ITEM_ndmFontTable, FontTableRegister(rows));
    }
    void SetCount(const wchar_t *name, uint16_t n)
    {
        ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)name, REG_BINARY, (BYTE *)&n, 2), (DWORD)ERROR_SUCCESS);
    }
    std::wstring DeviceName(uint32_t i)
    {
        const FontSubstEntry *rows = (const FontSubstEntry *)FontTableRows((uint32_t)Raw(ITEM_ndmFontTable));
        return rows && i < Raw(ITEM_ndmFontTableNum) ? rows[i].deviceName : L"<none>";
    }
};

// A write that fails on the way leaves the queue's earlier table readable: the pairs go first,
// the count that makes them the table after them; the failure is answered.
TEST_F(FontLists, AFailedTableWriteKeepsTheEarlierCount)
{
    // The calls of a write of 5 pairs over 3: ten pair halves, FontTableNum, LastFontTableNum.
    struct Case { int failAt; const char *what; };
    const Case cases[] = {{1, "first half"}, {4, "second pair's second half"}, {10, "last half"},
                          {11, "the count"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Table(3, L"Old");
        ASSERT_EQ(StgWriteFontTable(handle(), ctx, 0), 1);
        Table(5, L"New");
        ASSERT_TRUE(RedirectSetPrinterData(true));
        g_setCalls = 0;
        g_failAt = k.failAt;
        int written = StgWriteFontTable(handle(), ctx, 0);
        g_failAt = -1;
        ASSERT_TRUE(RedirectSetPrinterData(false));
        EXPECT_EQ(written, 0);
        EXPECT_EQ(StgReadFontTable(handle(), ctx), 1);
        EXPECT_EQ(Raw(ITEM_ndmFontTableNum), 3u);
        // Pairs the write reached are the new ones, the others the old ones.
        EXPECT_EQ(DeviceName(2), k.failAt > 6 ? L"NewDev2" : L"OldDev2");
    }
    Table(5, L"New");
    ASSERT_EQ(StgWriteFontTable(handle(), ctx, 0), 1);
    EXPECT_EQ(StgReadFontTable(handle(), ctx), 1);
    EXPECT_EQ(Raw(ITEM_ndmFontTableNum), 5u);
    EXPECT_EQ(DeviceName(4), L"NewDev4");
}

// Counts in printer data that their lists do not hold: the substitution table is refused at its
// first missing pair (the pairs after it are not read) or when the count is more than its count
// item holds; a device-font count is bounded by the records its value holds.
TEST_F(FontLists, DamagedCountsAreBoundedByWhatIsStored)
{
    Table(5, L"Pair");
    ASSERT_EQ(StgWriteFontTable(handle(), ctx, 0), 1);
    DeleteData(L"TTFontTable2");
    BYTE block[5 * 128] = {};
    EXPECT_EQ(StgReadFontTablePairs(handle(), block, 5, 0), 0);
    EXPECT_STREQ((const wchar_t *)(block + 64), L"PairDev0");
    EXPECT_EQ(block[2 * 128 + 64], 0) << "pair 3 was read after the missing pair 2";

    for (uint16_t count : {(uint16_t)0xFFFF, (uint16_t)0x8000, (uint16_t)6}) {
        SCOPED_TRACE(count);
        Table(1, L"One");
        ASSERT_EQ(StgWriteFontTable(handle(), ctx, 0), 1);
        SetCount(L"FontTableNum", count);
        EXPECT_EQ(StgReadFontTable(handle(), ctx), 0);
        EXPECT_EQ(Raw(ITEM_ndmFontTableNum), 0u);
        EXPECT_EQ(Raw(ITEM_ndmFontTable), 0u);
    }

    // Two device-font records under counts of 100 and 0xFFFF.
    FontListEntry records[2] = {};
    records[0].fontId = 7;
    wcscpy(records[0].name, L"Courier");
    records[1].fontId = 9;
    wcscpy(records[1].name, L"Gothic");
    ASSERT_EQ(SetPrinterDataW(handle(), (LPWSTR)L"DeviceFont", REG_BINARY, (BYTE *)records, sizeof records),
              (DWORD)ERROR_SUCCESS);
    SetCount(L"DeviceFontNum", 100);
    EXPECT_EQ(StgReadDeviceFonts(handle(), ctx), 1);
    EXPECT_EQ(Raw(ITEM_ndmDeviceFontNum), 2u);
    EXPECT_EQ(CtxGetDeviceFontCount(ctx), (uint32_t)(2 + Raw(ITEM_ndmOptionFontNum)));
    SetCount(L"DeviceFontNum", 0xFFFF);
    EXPECT_EQ(StgReadDeviceFonts(handle(), ctx), 0);
    EXPECT_EQ(Raw(ITEM_ndmDeviceFontNum), 0u);
    // The queue gets the model's lists back for the other tests.
    DeleteData(L"DeviceFontNum");
    EXPECT_EQ(StgReadDeviceFonts(handle(), ctx), 1);
}

} // namespace
