// The per-printer set-up as it happens: fresh queues of the test spooler set up through the
// interface DLL's exports (printer events, conversion requests, document properties), the
// installer's keys, the model database, the install programs, the lazy check with its upgrade
// and the per-user copy of a terminal server.
#include "novx_test.h"
#include "setup_fixture.h"
#include "ctx.h"
#include "font.h"
#include "inst.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "pst_freesize.h"
#include "reg.h"
#include "stg.h"
#include "sys.h"
#include "ucd.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <string>
#include <vector>

namespace {

enum { EVENT_ADD_CONNECTION = 1, EVENT_DELETE_CONNECTION = 2, EVENT_INITIALIZE = 3 };
const DWORD kDriverDefault = 4; // CDM_DRIVER_DEFAULT
const LONG kFull = 1236;

typedef BOOL(WINAPI *PrinterEventFn)(LPWSTR, INT, DWORD, LPARAM);
typedef BOOL(WINAPI *ConvertFn)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD);

struct UiDll {
    HMODULE h = LoadLibraryW(L"novxui.dll");
    ~UiDll() { if (h) FreeLibrary(h); }
    BOOL Event(const std::wstring &name, int event)
    {
        auto fn = (PrinterEventFn)(void *)GetProcAddress(h, "DrvPrinterEvent");
        return fn ? fn((LPWSTR)name.c_str(), event, 0, 0) : FALSE;
    }
    BOOL DriverDefault(const std::wstring &name, std::vector<BYTE> *out)
    {
        auto fn = (ConvertFn)(void *)GetProcAddress(h, "DrvConvertDevMode");
        out->assign(kFull, 0);
        LONG size = kFull;
        return fn ? fn((LPWSTR)name.c_str(), NULL, (DEVMODEW *)out->data(), &size, kDriverDefault) : FALSE;
    }
};

std::wstring ReadIni(const std::wstring &file, const std::wstring &section, const wchar_t *key,
                     const wchar_t *def = L"")
{
    wchar_t buf[1024] = {};
    GetPrivateProfileStringW(section.c_str(), key, def, buf, 1024, file.c_str());
    return buf;
}

std::string FileText(const std::wstring &path) { return SetupTest::ReadText(path); }

std::wstring SystemIni()
{
    wchar_t path[MAX_PATH] = {};
    InstBuildSystemIniPath(path, MAX_PATH);
    return path;
}

// A queue of its own for one test, added now and deleted with its prepared sections after.
struct FreshPrinter {
    std::wstring name;
    HANDLE handle = NULL;
    explicit FreshPrinter(const wchar_t *tag)
    {
        name = std::wstring(L"NOVX Setup ") + tag + L" " + std::to_wstring(GetTickCount());
        if (NovxInstallTestPrinter(name.c_str())) {
            PRINTER_DEFAULTSW all = {NULL, NULL, PRINTER_ALL_ACCESS};
            OpenPrinterW((LPWSTR)name.c_str(), &handle, &all);
        }
        // Wine's AddPrinterW asks the driver for document properties before anything else,
        // which already handles the queue as a renamed one; Windows sends the initialise event
        // first. The queue starts from the state Windows has at that event.
        if (handle) {
            // Wine's spooler enumerates no printer data and deletes none: its registry key.
            HKEY key = DataKey(KEY_ALL_ACCESS);
            for (const std::wstring &v : ValueNames(key))
                RegDeleteValueW(key, v.c_str());
            if (key)
                RegCloseKey(key);
            for (const std::wstring &f : {SharedIni(), DataFile(L"NQ00C170.ini")})
                if (!f.empty())
                    WritePrivateProfileStringW(name.c_str(), NULL, NULL, f.c_str());
        }
    }
    ~FreshPrinter()
    {
        std::wstring shared = SharedIni(), user = UserIni(), first = DataFile(L"NQ00C170.ini");
        if (handle)
            ClosePrinter(handle);
        NovxDeleteTestPrinter(name.c_str());
        for (const std::wstring &f : {shared, user, first, SystemIni()})
            if (!f.empty())
                WritePrivateProfileStringW(name.c_str(), NULL, NULL, f.c_str());
    }
    HKEY DataKey(REGSAM access) const
    {
        std::wstring path = L"System\\CurrentControlSet\\Control\\Print\\Printers\\" + name + L"\\PrinterDriverData";
        HKEY key = NULL;
        return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, access, &key) == ERROR_SUCCESS ? key : NULL;
    }
    static std::vector<std::wstring> ValueNames(HKEY key)
    {
        std::vector<std::wstring> names;
        for (DWORD i = 0; key; i++) {
            wchar_t value[512];
            DWORD size = 512;
            if (RegEnumValueW(key, i, value, &size, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
                break;
            names.push_back(value);
        }
        return names;
    }
    std::wstring SharedIni() const
    {
        wchar_t p[MAX_PATH + 1] = {};
        return handle && PathGetPrinterIniFor(p, 0, handle) ? p : L"";
    }
    std::wstring UserIni() const
    {
        wchar_t p[MAX_PATH + 1] = {};
        return handle && PathGetPrinterIniFor(p, 1, handle) ? p : L"";
    }
    std::wstring DataFile(const wchar_t *file) const
    {
        wchar_t p[MAX_PATH + 1] = {};
        if (!handle || !PathGetSharedDataDirOf(p, MAX_PATH, handle))
            return L"";
        return std::wstring(p) + L"\\" + file;
    }
    bool Data(const wchar_t *value, std::vector<BYTE> *bytes = nullptr)
    {
        BYTE buf[8192];
        DWORD type = 0, needed = 0;
        if (GetPrinterDataW(handle, (LPWSTR)value, &type, buf, sizeof buf, &needed) != ERROR_SUCCESS)
            return false;
        if (bytes)
            bytes->assign(buf, buf + needed);
        return true;
    }
    std::wstring DataText(const wchar_t *value)
    {
        std::vector<BYTE> b;
        if (!Data(value, &b))
            return L"";
        b.resize(b.size() + 2, 0);
        return (const wchar_t *)b.data();
    }
    uint32_t DataNumber(const wchar_t *value)
    {
        std::vector<BYTE> b;
        uint32_t v = 0;
        if (Data(value, &b))
            memcpy(&v, b.data(), b.size() < 4 ? b.size() : 4);
        return v;
    }
    // Every printer-data value of the queue, bytes only.
    std::vector<std::vector<BYTE>> AllData()
    {
        std::vector<std::vector<BYTE>> out;
        HKEY key = DataKey(KEY_READ);
        for (const std::wstring &v : ValueNames(key)) {
            std::vector<BYTE> data(65536);
            DWORD size = (DWORD)data.size();
            if (RegQueryValueExW(key, v.c_str(), NULL, NULL, data.data(), &size) == ERROR_SUCCESS) {
                data.resize(size);
                out.push_back(data);
            }
        }
        if (key)
            RegCloseKey(key);
        return out;
    }
};

bool Contains(const std::vector<BYTE> &bytes, const std::string &ansi)
{
    std::string wide;
    for (char c : ansi) {
        wide += c;
        wide += '\0';
    }
    std::string hay(bytes.begin(), bytes.end());
    return hay.find(ansi) != std::string::npos || hay.find(wide) != std::string::npos;
}

// A context on the queue (settings included), released at the end.
struct Ctx {
    DriverContext *c;
    explicit Ctx(HANDLE printer, uint16_t flags = CTX_OPEN_NO_MUTEX)
        : c(CtxOpenWithFlags(printer, printer, flags, CTX_KIND_GENERAL)) {}
    ~Ctx() { if (c) CtxReleaseAs(c, CTX_RELEASE_DESTROY); }
    std::wstring Text(uint16_t id)
    {
        wchar_t buf[1024] = {};
        ItmGetText(c, ItmFindRecord(c, id), buf);
        return buf;
    }
};

TEST(PrinterSetup, InitializeEventSetsUpANewPrinterOnce)
{
    FreshPrinter p(L"Init");
    ASSERT_TRUE(p.handle);
    UiDll ui;
    ASSERT_TRUE(ui.h);
    std::wstring shared = p.SharedIni();
    ASSERT_FALSE(shared.empty());
    WritePrivateProfileStringW(p.name.c_str(), NULL, NULL, shared.c_str());
    WritePrivateProfileStringW(p.name.c_str(), NULL, NULL, SystemIni().c_str());
    // The language section is shared by every printer of the INI: earlier tests may have seeded it
    // already, and a seeded section of the same version is left alone.
    WritePrivateProfileStringW(L"us", L"NstVersion", NULL, shared.c_str());

    EXPECT_TRUE(ui.Event(p.name, EVENT_INITIALIZE));

    // Printer data of the set-up.
    EXPECT_EQ(p.DataText(L"NOVXPrinterName"), p.name);
    EXPECT_EQ(p.DataText(L"DriverName"), std::wstring(kNovxTestDriver));
    EXPECT_NE(p.DataText(L"DriverGRFileName").find(L"novxgr"), std::wstring::npos);
    EXPECT_TRUE(p.Data(L"BidiFlag"));
    EXPECT_EQ(p.DataNumber(L"BidiFlag"), 0u);
    // The driver INI names a bundle: its presets and quality set are the printer's lists and
    // the installation is marked done.
    EXPECT_EQ(p.DataNumber(L"BatchInstallDone"), 1u);
    EXPECT_EQ(ReadIni(shared, p.name, L"Count"), L"2");
    EXPECT_EQ(ReadIni(shared, p.name, L"QualityCount"), L"1");
    EXPECT_NE(ReadIni(shared, p.name, L"DefaultNst").find(L"NQ48R170.nsb"), std::wstring::npos);
    // The key table and the seeded language section.
    EXPECT_EQ(ReadIni(shared, p.name, L"PresetRefresh"), L"0");
    EXPECT_EQ(ReadIni(shared, p.name, L"MergeKey", L"absent"), L"");
    EXPECT_EQ(ReadIni(shared, L"us", L"NstVersion"), L"322");
    EXPECT_EQ(ReadIni(shared, L"us", L"bIsBIDISupportForNOVX"), L"1");
    // The first-run values for the printer's name.
    std::wstring first = p.DataFile(L"NQ00C170.ini");
    EXPECT_EQ(ReadIni(first, p.name, L"DispLang"), L"1");
    EXPECT_FALSE(ReadIni(first, p.name, L"DefPaper").empty());
    EXPECT_FALSE(ReadIni(first, p.name, L"DefUnit").empty());
    // The model database that status monitors read.
    wchar_t db[MAX_PATH] = {};
    PathBuildSystemFile(db, MAX_PATH, L"nesdb.ini");
    EXPECT_EQ(ReadIni(db, L"NOVX MF4520", L"ResDll"), L"novxmdl64.dll");
    EXPECT_EQ(ReadIni(db, L"NOVX MF4520", L"LoadDll"), L"novxmdl64.dll");
    EXPECT_EQ(ReadIni(db, L"NOVX MF4520", L"Version"), L"1.1.1.0");

    // A printer that was set up is not set up again by a second initialise event.
    WritePrivateProfileStringW(p.name.c_str(), L"Count", NULL, shared.c_str());
    EXPECT_TRUE(ui.Event(p.name, EVENT_INITIALIZE));
    EXPECT_EQ(ReadIni(shared, p.name, L"Count", L"absent"), L"absent");
}

// The substitution pairs of printer data: "TTFontTable%d"/"DevFontTable%d" or, for the default
// table, "TTFontDefTable%d"/"DevFontDefTable%d", as far as the count names them.
typedef std::vector<std::pair<std::wstring, std::wstring>> FontPairs;
FontPairs StoredPairs(FreshPrinter &p, const wchar_t *countName, const wchar_t *ttForm, const wchar_t *devForm)
{
    FontPairs pairs;
    if (!p.Data(countName))
        return pairs;
    for (uint32_t i = 1, n = p.DataNumber(countName) & 0xFFFF; i <= n; i++) {
        wchar_t tt[32], dev[32];
        swprintf(tt, 32, ttForm, i);
        swprintf(dev, 32, devForm, i);
        std::vector<BYTE> a, b;
        EXPECT_TRUE(p.Data(tt, &a) && p.Data(dev, &b)) << i;
        EXPECT_EQ(a.size(), 64u);
        EXPECT_EQ(b.size(), 64u);
        a.resize(66, 0);
        b.resize(66, 0);
        pairs.push_back({(const wchar_t *)a.data(), (const wchar_t *)b.data()});
    }
    return pairs;
}

FontPairs PairsOf(DriverContext *c)
{
    FontPairs pairs;
    const FontSubstEntry *rows = (const FontSubstEntry *)FontTableRows((uint32_t)ItmGetRaw(c, ITEM_ndmFontTable));
    for (uint32_t i = 0, n = (uint32_t)ItmGetRaw(c, ITEM_ndmFontTableNum); rows && i < n; i++)
        pairs.push_back({rows[i].trueTypeName, rows[i].deviceName});
    return pairs;
}

// The set-up installs the model's substitution table as the queue's default table and as its
// table; contexts read it, and the default button's reload finds it. A queue that has a default
// table keeps it.
TEST(PrinterSetup, InitializeEventInstallsTheModelsFontTable)
{
    FreshPrinter p(L"Fonts");
    ASSERT_TRUE(p.handle);
    UiDll ui;
    ASSERT_TRUE(ui.Event(p.name, EVENT_INITIALIZE));
    const FontPairs defaults = StoredPairs(p, L"DefFontTableNum", L"TTFontDefTable%u", L"DevFontDefTable%u");
    ASSERT_EQ(defaults.size(), 11u);
    EXPECT_EQ(defaults[0], std::make_pair(std::wstring(L"Arial"), std::wstring(L"Helvetica")));
    EXPECT_EQ(defaults[4], std::make_pair(std::wstring(L"Book Antiqua"), std::wstring(L"Palatino")));
    EXPECT_EQ(defaults[10], std::make_pair(std::wstring(L"Wingdings"), std::wstring(L"ITC Zapf Dingbats")));
    EXPECT_FALSE(p.Data(L"TTFontDefTable12"));
    EXPECT_EQ(StoredPairs(p, L"FontTableNum", L"TTFontTable%u", L"DevFontTable%u"), defaults);
    EXPECT_EQ(p.DataNumber(L"LastFontTableNum"), 11u);
    {
        Ctx ctx(p.handle);
        ASSERT_TRUE(ctx.c);
        EXPECT_EQ(PairsOf(ctx.c), defaults);
        // Another table, then the default table back.
        FontSubstEntry *one = (FontSubstEntry *)MemAllocZero(sizeof(FontSubstEntry));
        wcscpy(one->trueTypeName, L"Arial");
        wcscpy(one->deviceName, L"Courier");
        CtxSetFontTable(ctx.c, 1, FontTableRegister(one));
        EXPECT_EQ(PairsOf(ctx.c).size(), 1u);
        CtxSetFontTable(ctx.c, 0, 0);
        EXPECT_EQ(PairsOf(ctx.c), defaults);
    }

    FreshPrinter q(L"Fonts Kept");
    ASSERT_TRUE(q.handle);
    wchar_t face[32] = L"Kept Family", device[32] = L"Times";
    uint16_t one = 1;
    ASSERT_EQ(SetPrinterDataW(q.handle, (LPWSTR)L"TTFontDefTable1", REG_BINARY, (BYTE *)face, sizeof face), ERROR_SUCCESS);
    ASSERT_EQ(SetPrinterDataW(q.handle, (LPWSTR)L"DevFontDefTable1", REG_BINARY, (BYTE *)device, sizeof device), ERROR_SUCCESS);
    ASSERT_EQ(SetPrinterDataW(q.handle, (LPWSTR)L"DefFontTableNum", REG_BINARY, (BYTE *)&one, 2), ERROR_SUCCESS);
    ASSERT_TRUE(ui.Event(q.name, EVENT_INITIALIZE));
    const FontPairs kept = {{L"Kept Family", L"Times"}};
    EXPECT_EQ(StoredPairs(q, L"DefFontTableNum", L"TTFontDefTable%u", L"DevFontDefTable%u"), kept);
    EXPECT_FALSE(q.Data(L"TTFontDefTable2"));
}

// A restore file the administrator names: its settings become the printer's defaults.
std::wstring WriteRestoreFile(const std::wstring &name, const std::string &more = "")
{
    std::wstring path = NovxOutputDir() + L"\\" + name;
    DeleteFileW(path.c_str());
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    std::string text = "[us]\r\ndmCopies=3\r\nndmOwnerName=FromFile\r\nNumDeficonfiles=0\r\nNumDefqualityfiles=0\r\n" + more;
    DWORD n = 0;
    WriteFile(h, text.data(), (DWORD)text.size(), &n, NULL);
    CloseHandle(h);
    return path;
}

TEST(PrinterSetup, InstallerKeysAreAppliedOnceByTheFirstDriverDefault)
{
    FreshPrinter p(L"Keys");
    ASSERT_TRUE(p.handle);
    UiDll ui;
    std::wstring sys = SystemIni(), section = p.name, shared = p.SharedIni();
    WritePrivateProfileStringW(section.c_str(), NULL, NULL, shared.c_str());
    std::wstring restore = WriteRestoreFile(L"setup_restore_keys.nst");
    struct { const wchar_t *key, *value; } keys[] = {
        {L"SetUserID", L"USER42"}, {L"SetOwnerID", L"Owner7"}, {L"SetUserCode", L"1234"},
        {L"SetAuthenticationNetworkKey", L"NetKey77"}, {L"SetAuthenticationMode", L"0"},
        {L"DefaultNst", restore.c_str()}};
    for (auto &k : keys)
        ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), k.key, k.value, sys.c_str()));
    WritePrivateProfileStringW(NULL, NULL, NULL, sys.c_str());

    // The initialise event leaves a prepared printer to its first conversion request.
    EXPECT_TRUE(ui.Event(p.name, EVENT_INITIALIZE));
    EXPECT_FALSE(p.Data(L"BatchInstallDone"));
    EXPECT_EQ(ReadIni(sys, section, L"SetUserID"), L"USER42");

    std::vector<BYTE> out;
    ASSERT_TRUE(ui.DriverDefault(p.name, &out));
    const DEVMODEW *dm = (const DEVMODEW *)out.data();
    EXPECT_EQ(dm->dmSize, 220);
    EXPECT_EQ(dm->dmCopies, 3); // from the restore file
    // Job items were changed for the job-control module (until a context hands them over).
    EXPECT_EQ(ReadIni(sys, section, L"DrvInstSet"), L"1");
    {
        // The user code and the authentication mode are the queue's stored device items; the
        // job items themselves never leave in the device mode.
        Ctx c(p.handle, CTX_OPEN_NO_MUTEX | 1);
        ASSERT_TRUE(c.c);
        memcpy(c.c->settings, out.data(), kFull);
        EXPECT_EQ(c.Text(ITEM_ndmUserID), L"");
        StgReadDeviceSettings(p.handle, -1, c.c);
        EXPECT_EQ(ItmGetRaw(c.c, ITEM_ndmLogCodeUse), 1u);
        EXPECT_EQ(ItmGetValue(c.c, ITEM_ndmPrnFuncAuthenticationMode), 1u); // a key forces it on
        EXPECT_EQ(ItmGetValue(c.c, ITEM_ndmPrnFuncAuthenticationSecureMode), 1u);
    }
    // Every key was consumed once; the markers stay.
    for (auto &k : keys)
        EXPECT_EQ(ReadIni(sys, section, k.key, L"absent"), L"absent") << k.key;
    EXPECT_EQ(ReadIni(sys, section, L"BatchInstallDone"), L"1");
    EXPECT_EQ(ReadIni(sys, section, L"DefaultNstName"), restore);
    EXPECT_EQ(p.DataNumber(L"BatchInstallDone"), 1u);
    EXPECT_EQ(ReadIni(shared, section, L"PackInstallDone"), L"1");
    EXPECT_EQ(ReadIni(shared, section, L"BatchInstNst"), restore);
    // The network key is nowhere in the clear: not in the installer INI, not in printer data.
    EXPECT_EQ(FileText(sys).find("NetKey77"), std::string::npos);
    for (const auto &value : p.AllData())
        EXPECT_FALSE(Contains(value, "NetKey77"));

    // A later request sets the printer up without the keys.
    ASSERT_TRUE(ui.DriverDefault(p.name, &out));
    EXPECT_EQ(ReadIni(sys, section, L"SetUserID", L"absent"), L"absent");
}

// A printer whose stamp list is empty gets the five watermarks the driver INI ships, with their
// texts and names, and a context of the printer loads each of them.
TEST(PrinterSetup, AnEmptyStampListGetsTheDriversWatermarks)
{
    FreshPrinter p(L"Stamps");
    ASSERT_TRUE(p.handle);
    std::wstring shared = p.SharedIni(), shipped = NovxSourcePath(L"common/data/NQ48E172.ini");
    ASSERT_FALSE(shared.empty());
    ASSERT_EQ(ReadIni(shipped, L"us", L"StampCount"), L"5");
    ASSERT_TRUE(WritePrivateProfileStringW(L"us", L"StampCount", L"0", shared.c_str()));
    UiDll ui;
    EXPECT_TRUE(ui.Event(p.name, EVENT_INITIALIZE));
    EXPECT_EQ(ReadIni(shared, L"us", L"StampCount"), L"5");
    Ctx c(p.handle);
    ASSERT_TRUE(c.c);
    EXPECT_EQ(PstGetStampCount(c.c), 5);
    for (int n = 0; n < 5; n++) {
        std::wstring section = L"Stamp" + std::to_wstring(n) + L"us";
        std::wstring text = ReadIni(shipped, section.c_str(), L"wdmWmChar"),
                     name = ReadIni(shipped, section.c_str(), L"wdmWmCharName");
        ASSERT_FALSE(text.empty() || name.empty()) << n;
        ItmSetText(c.c, ItmFindRecord(c.c, ITEM_wdmWmChar), L"");
        ASSERT_EQ(PstLoadStampAt(c.c, n), 1) << n;
        wchar_t loaded[64] = {}, loadedName[64] = {};
        ItmGetText(c.c, ItmFindRecord(c.c, ITEM_wdmWmChar), loaded);
        ItmGetText(c.c, ItmFindRecord(c.c, ITEM_wdmWmCharName), loadedName);
        EXPECT_EQ(loaded, text) << n;
        EXPECT_EQ(loadedName, name) << n;
        EXPECT_EQ(ItmGetRaw(c.c, ITEM_ndmWmKind), 1u) << n;
    }
}

// The restore file's user paper sizes and stamps become the printer's, under the sections of
// the display language (a section name of the wrong form left the slots blank).
TEST(PrinterSetup, ARestoreFileBringsItsPaperSizesAndStamps)
{
    FreshPrinter p(L"Sizes");
    ASSERT_TRUE(p.handle);
    UiDll ui;
    std::wstring sys = SystemIni(), section = p.name, shared = p.SharedIni();
    std::wstring restore = WriteRestoreFile(L"setup_restore_sizes.nst",
        "FreeSizeCount=2\r\nStampCount=1\r\n"
        "[FreeSize0us]\r\nwdmFreeSizeName=Poster\r\nwdmFreeSizeWidth=6000\r\nwdmFreeSizeLength=9000\r\n"
        "wdmFreeSizeTray=2\r\nwdmFreeSizeOrient=2\r\n"
        "[FreeSize1us]\r\nwdmFreeSizeName=Flyer\r\nwdmFreeSizeWidth=7000\r\nwdmFreeSizeLength=8000\r\n"
        "wdmFreeSizeTray=4\r\nwdmFreeSizeOrient=1\r\n"
        "[Stamp0us]\r\nndmWmKind=1\r\nwdmWmChar=RESTORED\r\nwdmWmCharName=Restored\r\nwdmWmFontPoint=48\r\n");
    ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), L"DefaultNst", restore.c_str(), sys.c_str()));
    WritePrivateProfileStringW(NULL, NULL, NULL, sys.c_str());
    EXPECT_TRUE(ui.Event(p.name, EVENT_INITIALIZE));
    std::vector<BYTE> out;
    ASSERT_TRUE(ui.DriverDefault(p.name, &out));
    EXPECT_EQ(ReadIni(sys, section, L"DefaultNstName"), restore);

    EXPECT_EQ(ReadIni(shared, L"FreeSize0us", L"wdmFreeSizeName"), L"Poster");
    EXPECT_EQ(ReadIni(shared, L"FreeSize1us", L"wdmFreeSizeWidth"), L"7000");
    EXPECT_EQ(ReadIni(shared, L"Stamp0us", L"wdmWmChar"), L"RESTORED");
    EXPECT_EQ(ReadIni(shared, L"FreeSize0u", L"wdmFreeSizeName", L"absent"), L"absent");
    Ctx c(p.handle);
    ASSERT_TRUE(c.c);
    PstReloadFreeSizes(c.c);
    struct { int slot, width, length, tray, orientation; const char *name; } slots[] = {
        {0, 6000, 9000, 2, 2, "Poster"}, {1, 7000, 8000, 4, 1, "Flyer"}};
    for (auto &k : slots) {
        const UserPaperSlot &s = c.c->work->freeSizes[k.slot];
        EXPECT_EQ(s.width, k.width) << k.slot;
        EXPECT_EQ(s.length, k.length) << k.slot;
        EXPECT_EQ(s.tray, k.tray) << k.slot;
        EXPECT_EQ(s.orientation, k.orientation) << k.slot;
        EXPECT_STREQ(s.userName, k.name) << k.slot;
    }
}

TEST(PrinterSetup, InstallerKeyEdgeCases)
{
    FreshPrinter p(L"Edge");
    ASSERT_TRUE(p.handle);
    Ctx c(p.handle);
    ASSERT_TRUE(c.c);
    std::wstring ini = NovxOutputDir() + L"\\setup_install_keys.ini";
    const std::wstring s = L"Queue";
    auto reset = [&]() {
        DeleteFileW(ini.c_str());
        WritePrivateProfileStringW(L"Other", L"x", L"1", ini.c_str());
    };
    // Which keys count as pending.
    struct { const wchar_t *key, *value; int consumed; } pending[] = {
        {nullptr, nullptr, 1}, {L"DefaultNst", L"", 1}, {L"DefaultNst", L"a.nst", 0},
        {L"SetUserCode", L"", 0}, {L"SetUserID", L"", 1}, {L"SetAuthenticationMode", L"", 0},
        {L"NOVXDirectoryClient", L"", 0}, {L"SpoolDirectory", L"C:\\x", 1}};
    for (auto &k : pending) {
        reset();
        if (k.key)
            WritePrivateProfileStringW(s.c_str(), k.key, k.value, ini.c_str());
        EXPECT_EQ(InstAreInstallKeysConsumed(ini.c_str(), s.c_str()), k.consumed) << (k.key ? k.key : L"none");
    }
    EXPECT_EQ(InstAreInstallKeysConsumed(ini.c_str(), nullptr), 0);

    // "SetUserCode": digits apply, a letter applies nothing, empty clears; deleted in every case.
    struct { const wchar_t *value; int changed; int use; const wchar_t *code; } codes[] = {
        {L"5678", 1, 1, L"5678"}, {L"12a4", 1, -1, nullptr}, {L"", 1, 0, L""}, {nullptr, 0, -1, nullptr}};
    for (auto &k : codes) {
        reset();
        ItmSetRaw(c.c, ITEM_ndmLogCodeUse, 7);
        ItmSetText(c.c, ItmFindRecord(c.c, ITEM_ndmLogCode), L"9999");
        if (k.value)
            WritePrivateProfileStringW(s.c_str(), L"SetUserCode", k.value, ini.c_str());
        int changed = -1;
        InstApplySetUserCode(ini.c_str(), s.c_str(), &changed, c.c);
        EXPECT_EQ(changed, k.changed) << (k.value ? k.value : L"absent");
        EXPECT_EQ(ItmGetRaw(c.c, ITEM_ndmLogCodeUse), k.use < 0 ? 7u : (ItmRaw)k.use);
        EXPECT_EQ(c.Text(ITEM_ndmLogCode), k.code ? k.code : L"9999");
        EXPECT_EQ(ReadIni(ini, s, L"SetUserCode", L"absent"), L"absent");
    }

    // Job identity: invalid values are not applied but their keys go; a network key makes
    // authentication and secure mode 1 although the mode key says 0.
    reset();
    ItmSetText(c.c, ItmFindRecord(c.c, ITEM_ndmUserID), L"keep");
    WritePrivateProfileStringW(s.c_str(), L"SetUserID", L"bad id!", ini.c_str());
    WritePrivateProfileStringW(s.c_str(), L"SetOwnerID", L"Owner", ini.c_str());
    WritePrivateProfileStringW(s.c_str(), L"SetAuthenticationNetworkKey", L"Key1", ini.c_str());
    WritePrivateProfileStringW(s.c_str(), L"SetAuthenticationMode", L"0", ini.c_str());
    EXPECT_EQ(InstApplySetJobIdentity(ini.c_str(), s.c_str(), c.c), 1);
    EXPECT_EQ(c.Text(ITEM_ndmUserID), L"keep");
    EXPECT_EQ(c.Text(ITEM_ndmOwnerName), L"Owner");
    EXPECT_EQ(ItmGetValue(c.c, ITEM_ndmPrnFuncAuthenticationMode), 1u);
    EXPECT_EQ(ItmGetValue(c.c, ITEM_ndmPrnFuncAuthenticationSecureMode), 1u);
    EXPECT_EQ(c.c->work->authInstallBits & 0x07, 0x07);
    for (const wchar_t *key : {L"SetUserID", L"SetOwnerID", L"SetAuthenticationNetworkKey", L"SetAuthenticationMode"})
        EXPECT_EQ(ReadIni(ini, s, key, L"absent"), L"absent") << key;
    EXPECT_EQ(ReadIni(ini, s, L"DrvInstSet"), L"1");
    EXPECT_EQ(FileText(ini).find("Key1"), std::string::npos);

    // The client data folder is stored for a local printer; the key goes either way.
    reset();
    WritePrivateProfileStringW(s.c_str(), L"NOVXDirectoryClient", L"C:\\clientdata", ini.c_str());
    EXPECT_EQ(InstApplyDataDirectoryKeys(p.handle, s.c_str(), ini.c_str()), 1);
    EXPECT_EQ(p.DataText(L"_NOVXDirectoryClient"), L"C:\\clientdata");
    EXPECT_EQ(ReadIni(ini, s, L"NOVXDirectoryClient", L"absent"), L"absent");
    DeleteFileW(ini.c_str());
}

TEST(PrinterSetup, ConnectionEventsSetUpAndResetTheMarkers)
{
    FreshPrinter p(L"Conn");
    ASSERT_TRUE(p.handle);
    UiDll ui;
    std::wstring shared = p.SharedIni();
    EXPECT_TRUE(ui.Event(p.name, EVENT_ADD_CONNECTION));
    EXPECT_EQ(ReadIni(shared, p.name, L"DrvInstVersion"), L"8.64");
    EXPECT_EQ(ReadIni(shared, p.name, L"Count"), L"2");
    // A connection set up again keeps the printer data it does not own.
    EXPECT_FALSE(p.Data(L"BidiFlag") && p.DataNumber(L"BidiFlag") != 0);
    EXPECT_TRUE(ui.Event(p.name, EVENT_DELETE_CONNECTION));
    EXPECT_EQ(ReadIni(shared, p.name, L"DrvInstVersion", L"absent"), L"");
    EXPECT_EQ(ReadIni(shared, p.name, L"BatchInstallDone"), L"0");
}

// A queue whose stored name differs from its name: its device-query cache section and its
// first-run values follow it when document properties are asked for.
TEST(PrinterSetup, ARenamedPrinterTakesItsStateAlong)
{
    FreshPrinter p(L"Renamed");
    ASSERT_TRUE(p.handle);
    UiDll ui;
    ASSERT_TRUE(ui.Event(p.name, EVENT_INITIALIZE));
    const wchar_t old[] = L"NOVX Setup Old Name";
    ASSERT_TRUE(RegSetPrinterDataString(p.handle, old, sizeof old, L"NOVXPrinterName"));
    std::wstring cache = p.DataFile(L"NQ00C171.ini");
    WritePrivateProfileStringW(old, L"Tray1", L"A4", cache.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, cache.c_str());

    LONG size = DocumentPropertiesW(NULL, p.handle, (LPWSTR)p.name.c_str(), NULL, NULL, 0);
    ASSERT_EQ(size, kFull);
    std::vector<BYTE> out(kFull);
    EXPECT_EQ(DocumentPropertiesW(NULL, p.handle, (LPWSTR)p.name.c_str(), (DEVMODEW *)out.data(), NULL, DM_OUT_BUFFER),
              IDOK);
    EXPECT_EQ(p.DataText(L"NOVXPrinterName"), p.name);
    EXPECT_EQ(ReadIni(cache, p.name, L"Tray1"), L"A4");
    EXPECT_EQ(ReadIni(p.DataFile(L"NQ00C170.ini"), p.name, L"NovxInstDone"), L"1");
    WritePrivateProfileStringW(old, NULL, NULL, cache.c_str());
    WritePrivateProfileStringW(p.name.c_str(), NULL, NULL, cache.c_str());
}

// ---- model database and install programs ---------------------------------------------------------

TEST(PrinterSetup, ModelDatabaseTakesTheNumberedModelsFirst)
{
    FreshPrinter p(L"Models");
    ASSERT_TRUE(p.handle);
    Ctx c(p.handle);
    ASSERT_TRUE(c.c);
    std::wstring driverIni = NovxOutputDir() + L"\\setup_models_driver.ini";
    std::wstring installIni = NovxOutputDir() + L"\\setup_models_install.ini";
    DeleteFileW(driverIni.c_str());
    DeleteFileW(installIni.c_str());
    const wchar_t *driver = SysGetDriverName(c.c);
    std::wstring tag = std::to_wstring(GetTickCount());
    std::wstring m1 = L"Setup M1 " + tag, m2 = L"Setup M2 " + tag, m0 = L"Setup M0 " + tag;
    // Quoted, so the profile functions keep its leading blanks.
    std::wstring longName = L"\"  Setup Model Name Much Longer Than Thirty-Two " + tag + L"\"";
    WritePrivateProfileStringW(L"Models1", driver, m1.c_str(), driverIni.c_str());
    WritePrivateProfileStringW(L"Models2", driver, m2.c_str(), driverIni.c_str());
    WritePrivateProfileStringW(L"Models", driver, m0.c_str(), driverIni.c_str());
    WritePrivateProfileStringW(m1.c_str(), L"ResDll", L"res1.dll", driverIni.c_str());
    for (const std::wstring &m : {m1, m2, m0}) {
        WritePrivateProfileStringW(m.c_str(), L"LoadDll32", L"load.dll", installIni.c_str());
        WritePrivateProfileStringW(m.c_str(), L"Version32", L"2.0", installIni.c_str());
    }
    WritePrivateProfileStringW(NULL, NULL, NULL, driverIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, installIni.c_str());
    c.c->model->slot[MI_DRIVER_INI] = (intptr_t)driverIni.c_str();
    c.c->model->slot[MI_INSTALL_INI] = (intptr_t)installIni.c_str();
    wchar_t db[MAX_PATH] = {};
    PathBuildSystemFile(db, MAX_PATH, L"nesdb.ini");

    EXPECT_EQ(InstRegisterModel(c.c), 1);
    EXPECT_EQ(ReadIni(db, m1, L"ResDll"), L"res1.dll");
    EXPECT_EQ(ReadIni(db, m1, L"LoadDll"), L"load.dll");
    EXPECT_EQ(ReadIni(db, m2, L"Version"), L"2.0");
    EXPECT_EQ(ReadIni(db, m2, L"ResDll", L"absent"), L"absent"); // the driver INI names none
    EXPECT_EQ(ReadIni(db, m0, L"LoadDll", L"absent"), L"absent");

    // The single-model form, with a name cut to 32 characters and its blanks skipped.
    for (const wchar_t *section : {L"Models1", L"Models2"})
        WritePrivateProfileStringW(section, NULL, NULL, driverIni.c_str());
    WritePrivateProfileStringW(L"Models", driver, longName.c_str(), driverIni.c_str());
    std::wstring cut = longName.substr(1, 32).substr(2);
    WritePrivateProfileStringW(cut.c_str(), L"Version32", L"3.0", installIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, driverIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, installIni.c_str());
    EXPECT_EQ(InstUpdateModelDatabase(c.c), 1);
    EXPECT_EQ(ReadIni(db, cut, L"Version"), L"3.0");
    EXPECT_EQ(ReadIni(db, cut, L"ResDll"), L"novxmdl64.dll");
    for (const std::wstring &m : {m1, m2, m0, cut})
        WritePrivateProfileStringW(m.c_str(), NULL, NULL, db);
    DeleteFileW(driverIni.c_str());
    DeleteFileW(installIni.c_str());
}

// Install programs run hidden, once per printer, and only from inside the printer-driver
// directory.
TEST(PrinterSetup, InstallProgramsRunOnceFromTheDriverDirectoryOnly)
{
    FreshPrinter p(L"Expand");
    ASSERT_TRUE(p.handle);
    Ctx c(p.handle);
    ASSERT_TRUE(c.c);
    std::wstring dir = PathGetDriverDir(c.c);
    ASSERT_FALSE(dir.empty());
    std::wstring helper = NovxBinDir() + L"\\novx_expand_helper.exe";
    std::wstring inside = dir + L"novx_expand_helper.exe";
    std::wstring outside = dir + L"..\\novx_expand_outside.exe";
    ASSERT_TRUE(CopyFileW(helper.c_str(), inside.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(helper.c_str(), outside.c_str(), FALSE));
    std::wstring mark = NovxOutputDir() + L"\\setup_expand_mark.txt";
    DeleteFileW(mark.c_str());
    SetEnvironmentVariableW(L"NOVX_EXPAND_MARK", mark.c_str());
    std::wstring driverIni = NovxOutputDir() + L"\\setup_expand_driver.ini";
    DeleteFileW(driverIni.c_str());
    struct { const wchar_t *key, *value; } keys[] = {
        {L"SystemDirfiles", L"2"}, {L"SystemDir2", L"novx_expand_helper.exe"},
        {L"DriverDirfiles", L"4"}, {L"DriverDir1", L"..\\novx_expand_outside.exe"},
        {L"DriverDir2", L"C:\\windows\\system32\\hostname.exe"}, {L"DriverDir3", L"missing.exe"},
        {L"DriverDir4", L"novx_expand_helper.exe"}};
    for (auto &k : keys)
        WritePrivateProfileStringW(L"Expand File", k.key, k.value, driverIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, driverIni.c_str());
    c.c->model->slot[MI_DRIVER_INI] = (intptr_t)driverIni.c_str();

    InstRunExpandCommands(c.c);
    std::string ran = FileText(mark);
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    char systemA[MAX_PATH] = {}, dirA[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, system, -1, systemA, MAX_PATH, NULL, NULL);
    WideCharToMultiByte(CP_ACP, 0, dir.c_str(), -1, dirA, MAX_PATH, NULL, NULL);
    // Two runs: the system-directory list, then the driver-directory list, nothing outside.
    EXPECT_EQ(std::count(ran.begin(), ran.end(), '\n'), 2) << ran;
    EXPECT_NE(ran.find(std::string(systemA)), std::string::npos) << ran;
    EXPECT_NE(ran.find(std::string(dirA, strlen(dirA) - 1)), std::string::npos) << ran;
    EXPECT_EQ(ran.find("outside"), std::string::npos) << ran;

    // Not again for the same driver files and printer; once more for another printer of the
    // same data folder and driver files.
    InstRunExpandCommands(c.c);
    EXPECT_EQ(FileText(mark), ran);
    {
        FreshPrinter other(L"Expand2");
        ASSERT_TRUE(other.handle);
        Ctx o(other.handle);
        ASSERT_TRUE(o.c);
        o.c->model->slot[MI_DRIVER_INI] = (intptr_t)driverIni.c_str();
        InstRunExpandCommands(o.c);
        EXPECT_EQ(FileText(mark), ran + ran);
        InstRunExpandCommands(o.c);
        InstRunExpandCommands(c.c);
        EXPECT_EQ(FileText(mark), ran + ran);
    }
    SetEnvironmentVariableW(L"NOVX_EXPAND_MARK", NULL);
    DeleteFileW(inside.c_str());
    DeleteFileW(outside.c_str());
    DeleteFileW(driverIni.c_str());
}

// ---- the lazy check on a terminal server: the user's own copy -----------------------------------

struct TerminalServer {
    bool on = false;
    explicit TerminalServer(HANDLE printer)
    {
        wchar_t dir[MAX_PATH] = {};
        PathGetDriverDirOf(printer, dir);
        std::wstring probe = std::wstring(dir) + L"NQ00C150.dll";
        CopyFileW((NovxBinDir() + L"\\NQ00C150.dll").c_str(), probe.c_str(), TRUE);
        SetEnvironmentVariableW(L"NOVX_TEST_TSE", L"1");
        SysResetTerminalServerCache();
        on = SysIsTerminalServer(printer) == 1;
    }
    ~TerminalServer()
    {
        SetEnvironmentVariableW(L"NOVX_TEST_TSE", NULL);
        SysResetTerminalServerCache();
    }
};

TEST(PrinterSetup, TerminalServerUserGetsAndUpgradesAPerUserCopy)
{
    if (!SysIsServer2003OrLater())
        GTEST_SKIP() << "the terminal-server probe is asked on Server 2003 and later only";
    FreshPrinter p(L"TS");
    ASSERT_TRUE(p.handle);
    TerminalServer ts(p.handle);
    ASSERT_TRUE(ts.on);
    std::wstring shared = p.SharedIni(), user = p.UserIni(), name = p.name;
    ASSERT_NE(shared, user);
    WritePrivateProfileStringW(name.c_str(), NULL, NULL, shared.c_str());
    WritePrivateProfileStringW(name.c_str(), NULL, NULL, user.c_str());

    // The administrator's installation: the shared copy and its record.
    CtxSetSetupInProgress(1);
    ASSERT_EQ(InstSetupPrinter(p.handle, NULL, INST_SETUP_INIT), 1);
    CtxSetSetupInProgress(0);
    ASSERT_EQ(InstRecordInstallation(p.handle, 1, 2), 1);
    std::wstring installed = ReadIni(shared, name, L"DrvInstTime");
    EXPECT_EQ(installed.size(), 14u);
    EXPECT_EQ(ReadIni(shared, name, L"DrvFirstInstTime"), installed);
    EXPECT_EQ(ReadIni(shared, name, L"DrvInstType"), L"1");
    EXPECT_EQ(ReadIni(shared, name, L"DrvInstVersion"), L"8.64");
    EXPECT_EQ(ReadIni(shared, name, L"Count"), L"2");
    uint16_t state = 9;
    ASSERT_EQ(InstGetUserIniStateOf(p.handle, &state), 1);
    EXPECT_EQ(state, 1); // this user has no copy yet

    // The user's first entry point makes the user's own copy.
    EXPECT_EQ(InstEnsurePrinterSetup(p.handle), 1);
    wchar_t userDir[MAX_PATH] = {};
    ASSERT_NE(PathGetUserDataDirOf(userDir, MAX_PATH, p.handle), 0u);
    EXPECT_EQ(ReadIni(user, name, L"DrvInstTime").size(), 14u);
    EXPECT_EQ(ReadIni(user, name, L"DrvDefJobMergePath"), std::wstring(userDir) + L"\\NMP");
    EXPECT_EQ(ReadIni(user, name, L"DrvDefPreviewPath"), std::wstring(userDir) + L"\\PREVIEW");
    EXPECT_EQ(ReadIni(user, name, L"Count"), L"2");
    EXPECT_EQ(ReadIni(user, name, L"LocalLowCorrectDone"), L"1");
    EXPECT_EQ(ReadIni(user, L"us", L"NstVersion"), L"322");
    std::wstring preset = ReadIni(user, name, L"PresetList0");
    EXPECT_EQ(preset.compare(0, wcslen(userDir), userDir), 0) << preset;
    ASSERT_EQ(InstGetUserIniStateOf(p.handle, &state), 1);
    EXPECT_EQ(state, 0);
    // The next entry finds it current and corrected.
    EXPECT_EQ(InstEnsurePrinterSetup(p.handle), 1);
    EXPECT_EQ(ReadIni(user, name, L"TSIniCorrectDone"), L"1");

    // A later installation on the server: the copy is upgraded; an older settings major
    // makes it a full per-user set-up, which seeds the copy again.
    WritePrivateProfileStringW(name.c_str(), L"DrvInstTime", L"20000101000000", user.c_str());
    WritePrivateProfileStringW(name.c_str(), L"DrvFirstInstTime", L"19990101000000", shared.c_str());
    WritePrivateProfileStringW(L"us", L"NstVersion", L"222", user.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, user.c_str());
    ASSERT_EQ(InstGetUserIniStateOf(p.handle, &state), 1);
    EXPECT_EQ(state, 2);
    DWORD change = 1;
    ASSERT_TRUE(RegSetPrinterDataTyped(p.handle, &change, 4, REG_DWORD, L"AdminChange"));
    ASSERT_EQ(InstGetUserIniStateOf(p.handle, &state), 1);
    EXPECT_EQ(state, 3);
    change = 0;
    RegSetPrinterDataTyped(p.handle, &change, 4, REG_DWORD, L"AdminChange");
    EXPECT_EQ(InstEnsurePrinterSetup(p.handle), 1);
    EXPECT_EQ(ReadIni(user, L"us", L"NstVersion"), L"322");
    EXPECT_GT(ReadIni(user, name, L"DrvInstTime"), std::wstring(L"20000101000000"));
    ASSERT_EQ(InstGetUserIniStateOf(p.handle, &state), 1);
    EXPECT_EQ(state, 0);
}

} // namespace

namespace {

// A context on a fresh queue whose driver INI and per-printer INI are files of the test.
struct PrivateFiles {
    std::wstring driverIni, printerIni;
    explicit PrivateFiles(DriverContext *c, const wchar_t *tag)
    {
        driverIni = NovxOutputDir() + L"\\setup_" + tag + L"_driver.ini";
        printerIni = NovxOutputDir() + L"\\setup_" + tag + L"_printer.ini";
        DeleteFileW(driverIni.c_str());
        DeleteFileW(printerIni.c_str());
        c->model->slot[MI_DRIVER_INI] = (intptr_t)driverIni.c_str();
        c->model->slot[MI_PRINTER_INI] = (intptr_t)printerIni.c_str();
        c->work->printerIniPath[0] = 0;
    }
    ~PrivateFiles()
    {
        DeleteFileW(driverIni.c_str());
        DeleteFileW(printerIni.c_str());
    }
};

TEST(PrinterSetup, FirstRunValuesAreTakenOverOnce)
{
    FreshPrinter p(L"First");
    ASSERT_TRUE(p.handle);
    Ctx c(p.handle);
    ASSERT_TRUE(c.c);
    std::wstring ini = p.DataFile(L"NQ00C170.ini");
    const std::wstring &s = p.name;
    // Which sections count: "NovxInstDone" must read 0 and "DispLang" be present.
    struct { const wchar_t *done; const wchar_t *lang; int taken; } cases[] = {
        {nullptr, L"1", 0}, {L"1", L"1", 0}, {L"0", nullptr, 0}, {L"0", L"1", 1}};
    for (auto &k : cases) {
        WritePrivateProfileStringW(s.c_str(), NULL, NULL, ini.c_str());
        WritePrivateProfileStringW(s.c_str(), L"NovxInstDone", k.done, ini.c_str());
        WritePrivateProfileStringW(s.c_str(), L"DispLang", k.lang, ini.c_str());
        WritePrivateProfileStringW(NULL, NULL, NULL, ini.c_str());
        EXPECT_EQ(InstReadFirstRunIni(s.c_str(), c.c), k.taken) << (k.done ? k.done : L"absent");
        EXPECT_EQ(ReadIni(ini, s, L"NovxInstDone", L"absent"), k.taken ? L"1" : (k.done ? k.done : L"absent"));
    }
    // A prepared section sets the user code and the defaults of the printer.
    WritePrivateProfileStringW(s.c_str(), NULL, NULL, ini.c_str());
    struct { const wchar_t *key, *value; } keys[] = {{L"NovxInstDone", L"0"}, {L"DispLang", L"1"}, {L"DefPaper", L"1"},
                                                     {L"DefUnit", L"1"}, {L"UserCode", L"1"}, {L"UserCodeFIX", L"1"},
                                                     {L"UserCodeString", L"4321"}};
    for (auto &k : keys)
        WritePrivateProfileStringW(s.c_str(), k.key, k.value, ini.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, ini.c_str());
    InstApplyFirstRunDefaults(s.c_str(), c.c);
    EXPECT_EQ(ItmGetRaw(c.c, ITEM_ndmLogCodeUse), 1u);
    EXPECT_EQ(c.Text(ITEM_ndmLogCode), L"4321");
    EXPECT_EQ(ItmGetRaw(c.c, ITEM_envUserCode), 1u);
    EXPECT_EQ(ItmGetRaw(c.c, ITEM_ndmLanguageID), 1u);
    EXPECT_EQ(ItmGetRaw(c.c, ITEM_dmPaperSize), 1u);
    EXPECT_EQ(ItmGetRaw(c.c, ITEM_ndmDspUnit), 1u);
    EXPECT_EQ(ReadIni(ini, s, L"NovxInstDone"), L"1");
    // Taken over: the next set-up computes the locale's values and writes them down.
    InstApplyFirstRunDefaults(s.c_str(), c.c);
    uint16_t group = InstGetCountryGroup(c.c);
    EXPECT_EQ(ItmGetRaw(c.c, ITEM_ndmLocaleID), group);
    EXPECT_EQ(ReadIni(ini, s, L"DefPaper"), group ? L"1" : L"9");
    EXPECT_EQ(ReadIni(ini, s, L"DefUnit"), group ? L"1" : L"0");
    EXPECT_EQ(ReadIni(ini, s, L"DispLang"), L"1"); // the package ships English only

    // The driver's own write of the first-run values (a renamed printer) keeps the code in the
    // user's copy only, and takes it back from there.
    ItmSetRaw(c.c, ITEM_ndmLogCodeUse, 1);
    ItmSetText(c.c, ItmFindRecord(c.c, ITEM_ndmLogCode), L"1357");
    wcscpy(c.c->work->firstRunUserCode, L"");
    EXPECT_EQ(InstWriteFirstRunIni(s.c_str(), c.c), 1);
    wchar_t user[PATH_CHARS] = {};
    ASSERT_EQ(UcdGetMruIniPath(c.c, user), 1);
    EXPECT_EQ(ReadIni(ini, s, L"UserCodeString"), L"");
    EXPECT_EQ(ReadIni(ini, s, L"UserCode"), L"1");
    EXPECT_EQ(ReadIni(user, s, L"UserCodeString"), L"1357");
    EXPECT_STREQ(c.c->work->firstRunUserCode, L"1357");
    WritePrivateProfileStringW(s.c_str(), NULL, NULL, user);
}

TEST(PrinterSetup, IncompleteUserListsAreRebuiltFromTheDriverDefaults)
{
    FreshPrinter p(L"Lists");
    ASSERT_TRUE(p.handle);
    Ctx c(p.handle);
    ASSERT_TRUE(c.c);
    PrivateFiles f(c.c, L"lists");
    std::wstring lang = IniGetLangSection(c.c);
    const wchar_t *width = ItmGetName(c.c, ITEM_wdmFreeSizeWidth), *length = ItmGetName(c.c, ITEM_wdmFreeSizeLength);
    const wchar_t *tray = ItmGetName(c.c, ITEM_wdmFreeSizeTray), *orient = ItmGetName(c.c, ITEM_wdmFreeSizeOrient);
    ASSERT_TRUE(width && length && tray && orient);
    WritePrivateProfileStringW(lang.c_str(), L"FreeSizeCount", L"10", f.driverIni.c_str());
    WritePrivateProfileStringW(lang.c_str(), L"StampCount", L"3", f.driverIni.c_str());
    for (int n = 0; n < 10; n++) {
        std::wstring section = L"FreeSize" + std::to_wstring(n) + lang;
        WritePrivateProfileStringW(section.c_str(), width, std::to_wstring(4000 + n).c_str(), f.driverIni.c_str());
        WritePrivateProfileStringW(section.c_str(), length, L"6000", f.driverIni.c_str());
        WritePrivateProfileStringW(section.c_str(), tray, L"0", f.driverIni.c_str());
        WritePrivateProfileStringW(section.c_str(), orient, L"0", f.driverIni.c_str());
    }
    WritePrivateProfileStringW(NULL, NULL, NULL, f.driverIni.c_str());
    // The stored slots miss their sizes and no stamp is stored.
    WritePrivateProfileStringW(lang.c_str(), L"StampCount", L"0", f.printerIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, f.printerIni.c_str());

    EXPECT_EQ(InstCheckUserLists(c.c), 1);
    EXPECT_EQ(ReadIni(f.printerIni, lang, L"FreeSizeCount"), L"10");
    EXPECT_EQ(ReadIni(f.printerIni, L"FreeSize3" + lang, width), L"4003");
    EXPECT_EQ(ReadIni(f.printerIni, L"FreeSize9" + lang, length), L"6000");
    EXPECT_EQ(ReadIni(f.printerIni, lang, L"StampCount"), L"3");

    // Complete lists are left as they are.
    WritePrivateProfileStringW((L"FreeSize3" + lang).c_str(), width, L"5555", f.printerIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, f.printerIni.c_str());
    EXPECT_EQ(InstCheckUserLists(c.c), 1);
    EXPECT_EQ(ReadIni(f.printerIni, L"FreeSize3" + lang, width), L"5555");
}

} // namespace

namespace {

void WriteFileText(const std::wstring &path, const std::string &text)
{
    SetupTest::WriteText(path, text);
}

// The user's copy is moved out of the LocalLow folder once and its lists are corrected once:
// entries that still point into the shared folder get files of the user's own.
TEST(PrinterSetup, TerminalServerCopyIsMovedAndCorrectedOnce)
{
    if (!SysIsServer2003OrLater() || !SysIsVistaOrLater())
        GTEST_SKIP() << "the terminal-server probe and LocalLow need Vista and later";
    FreshPrinter p(L"Move");
    ASSERT_TRUE(p.handle);
    TerminalServer ts(p.handle);
    ASSERT_TRUE(ts.on);
    std::string name(p.name.begin(), p.name.end());
    PRINTER_INFO_2W info = {};
    info.pPrinterName = (LPWSTR)p.name.c_str();
    std::wstring user = p.UserIni(), shared = p.SharedIni();
    std::wstring dir = user.substr(0, user.find_last_of(L'\\'));
    std::wstring sharedDir = shared.substr(0, shared.find_last_of(L'\\'));
    wchar_t low[MAX_PATH] = {};
    ASSERT_TRUE(PathGetLocalAppDataLow(low, MAX_PATH));
    std::wstring old = std::wstring(low) + L"\\_novx";
    CreateDirectoryW(old.c_str(), NULL);
    std::wstring oldIni = old + L"\\NQ48E170.ini", oldPreset = old + L"\\setup_move_user.nst";
    WriteFileText(oldPreset, "[" + name + "]\r\nNstVersion=322\r\n[condition]\r\nc=1\r\n");
    WritePrivateProfileStringW(p.name.c_str(), NULL, NULL, oldIni.c_str());
    struct { const wchar_t *key; std::wstring value; } keys[] = {
        {L"Count", L"1"}, {L"PresetList0", oldPreset}, {L"PresetList0Name", L"Mine"},
        {L"DrvDefJobMergePath", old + L"\\NMP"}};
    for (auto &k : keys)
        WritePrivateProfileStringW(p.name.c_str(), k.key, k.value.c_str(), oldIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, oldIni.c_str());

    EXPECT_EQ(InstMoveLocalLowSettings(p.handle, &info), 1);
    std::wstring moved = dir + L"\\setup_move_user.nst";
    EXPECT_EQ(ReadIni(user, p.name, L"PresetList0"), moved);
    EXPECT_EQ(ReadIni(user, p.name, L"PresetList0Name"), L"Mine");
    EXPECT_EQ(ReadIni(user, p.name, L"DrvDefJobMergePath"), dir + L"\\NMP");
    EXPECT_EQ(ReadIni(moved, p.name, L"NstVersion"), L"322");
    EXPECT_EQ(ReadIni(moved, L"condition", L"c"), L"1");
    EXPECT_EQ(ReadIni(user, p.name, L"LocalLowCorrectDone"), L"1");
    // Once only: a changed old copy is not taken again.
    WritePrivateProfileStringW(p.name.c_str(), L"PresetList0Name", L"Changed", oldIni.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, oldIni.c_str());
    EXPECT_EQ(InstMoveLocalLowSettings(p.handle, &info), 1);
    EXPECT_EQ(ReadIni(user, p.name, L"PresetList0Name"), L"Mine");

    // A list entry in the shared folder: the user gets a file of its own; an entry without a
    // name stops the correction, which then forces a full per-user set-up.
    std::wstring sharedPreset = sharedDir + L"\\setup_move_shared.nst";
    WriteFileText(sharedPreset, "[" + name + "]\r\nNstVersion=322\r\n");
    WritePrivateProfileStringW(p.name.c_str(), L"PresetList0", sharedPreset.c_str(), user.c_str());
    WritePrivateProfileStringW(p.name.c_str(), L"PresetList0Name", NULL, user.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, user.c_str());
    EXPECT_EQ(InstGetTsCorrectionState(p.handle, &info), 2);
    EXPECT_EQ(InstCorrectTsUserIni(p.handle, &info), 3);
    EXPECT_EQ(ReadIni(user, p.name, L"TSIniCorrectDone", L"absent"), L"absent");
    WritePrivateProfileStringW(p.name.c_str(), L"PresetList0", sharedPreset.c_str(), user.c_str());
    WritePrivateProfileStringW(p.name.c_str(), L"PresetList0Name", L"Shared", user.c_str());
    WritePrivateProfileStringW(NULL, NULL, NULL, user.c_str());
    EXPECT_EQ(InstCorrectTsUserIni(p.handle, &info), 0);
    std::wstring own = dir + L"\\setup_move_shared.nst";
    EXPECT_EQ(ReadIni(user, p.name, L"PresetList0"), own);
    EXPECT_EQ(ReadIni(own, p.name, L"NstVersion"), L"322");
    EXPECT_EQ(ReadIni(user, p.name, L"TSIniCorrectDone"), L"1");
    EXPECT_EQ(InstGetTsCorrectionState(p.handle, &info), 0);

    WritePrivateProfileStringW(p.name.c_str(), NULL, NULL, oldIni.c_str());
    for (const std::wstring &f : {oldPreset, moved, sharedPreset, own})
        DeleteFileW(f.c_str());
}

// The stored settings of a client connection are refreshed by settings version and driver
// install version.
TEST(PrinterSetup, ClientSettingsAreUpgradedByVersion)
{
    FreshPrinter p(L"Client");
    ASSERT_TRUE(p.handle);
    std::wstring ini = NovxOutputDir() + L"\\setup_client_upgrade.ini";
    const std::wstring s = L"Client";
    struct { const wchar_t *stored, *install; const wchar_t *afterInstall; } cases[] = {
        {L"322", L"8.64", L"8.64"}, {L"322", L"7.00", L"8.64"}, {L"321", L"8.64", L"8.64"}};
    for (auto &k : cases) {
        DeleteFileW(ini.c_str());
        WritePrivateProfileStringW(s.c_str(), L"NstVersion", k.stored, ini.c_str());
        WritePrivateProfileStringW(s.c_str(), L"DrvInstVersion", k.install, ini.c_str());
        WritePrivateProfileStringW(s.c_str(), L"Probe", L"kept", ini.c_str());
        WritePrivateProfileStringW(NULL, NULL, NULL, ini.c_str());
        EXPECT_EQ(InstUpgradeClientSettings(p.handle, ini.c_str(), s.c_str()), 1) << k.stored << k.install;
        EXPECT_EQ(ReadIni(ini, s, L"NstVersion"), L"322");
        EXPECT_EQ(ReadIni(ini, s, L"DrvInstVersion"), k.afterInstall);
        EXPECT_EQ(ReadIni(ini, s, L"Probe"), L"kept");
    }
    DeleteFileW(ini.c_str());
}

} // namespace
