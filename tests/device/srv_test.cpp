// The server settings synchronisation against the stand-in synchronisation module: when it is
// available, its binding, the server kinds, the printer-data copy, the server device mode and
// the clearing of saved information.
#include "device_fixture.h"
#include "bidi.h"
#include "dm.h"
#include "dm_convert.h"
#include "ini.h"
#include "novx_test.h"
#include "path.h"
#include "pst.h"
#include "stg.h"
#include "inst.h"
#include "itm_ids.h"
#include "reg.h"
#include "srv_state.h"
#include "srv_sync.h"
#include "sys.h"
#include <string.h>
#include <string>
#include <vector>

namespace {

typedef void (*StubResetFn)(void);
typedef void (*StubSetTypeFn)(int);
typedef void (*StubSetFailFn)(const char *);
typedef void (*StubSetValueFn)(const char *, const void *, DWORD);
typedef void (*StubSetDevmodeFn)(const void *, DWORD);
typedef const char *(*StubLogFn)(void);

// The function pointers are valid between a successful LoadFullStub and the next UnloadStub.
// UnloadStub resets just the module handle, so a NULL module is the sign that the pointers must
// not be called.
struct SyncStub {
    HMODULE module = NULL;
    StubResetFn reset;
    StubSetTypeFn setType;
    StubSetFailFn setFail;
    StubSetValueFn setValue;
    StubSetDevmodeFn setDevmode;
    StubLogFn log;
};
SyncStub g_stub;

// A full path makes LoadLibraryW take the file in the system directory instead of searching for a
// DLL of that name elsewhere.
std::wstring SystemPlace()
{
    wchar_t dir[MAX_PATH];
    GetSystemDirectoryW(dir, MAX_PATH);
    return std::wstring(dir) + L"\\" + SRV_SYNC_DLL_EXTENDED;
}

// The full stand-in under the module's name, held loaded so the driver's calls share its state.
bool LoadFullStub()
{
    if (!DeviceInstallStub(L"sync_module.dll", SRV_SYNC_DLL_EXTENDED, true))
        return false;
    g_stub.module = LoadLibraryW(SystemPlace().c_str());
    if (!g_stub.module)
        return false;
    g_stub.reset = (StubResetFn)GetProcAddress(g_stub.module, "StubReset");
    g_stub.setType = (StubSetTypeFn)GetProcAddress(g_stub.module, "StubSetType");
    g_stub.setFail = (StubSetFailFn)GetProcAddress(g_stub.module, "StubSetFail");
    g_stub.setValue = (StubSetValueFn)GetProcAddress(g_stub.module, "StubSetValue");
    g_stub.setDevmode = (StubSetDevmodeFn)GetProcAddress(g_stub.module, "StubSetDevmode");
    g_stub.log = (StubLogFn)GetProcAddress(g_stub.module, "StubLog");
    // One missing export fails the whole load, so the tests can call these pointers without
    // checking them.
    return g_stub.reset && g_stub.setType && g_stub.setFail && g_stub.setValue && g_stub.setDevmode && g_stub.log;
}

void UnloadStub()
{
    // The reference is given back before the file is removed, because Windows does not delete a
    // DLL that is still mapped into a process.
    if (g_stub.module)
        FreeLibrary(g_stub.module);
    // Clearing the handle lets a test unload the module itself: the UnloadStub in TearDown then
    // finds NULL and does not free the same reference twice.
    g_stub.module = NULL;
    DeviceRemoveStub(SRV_SYNC_DLL_EXTENDED, true);
}

void SetSyncFlag(DWORD value)
{
    RegWriteMachineValue(SRV_SYNC_REG_KEY, SRV_SYNC_FLAG_EXTENDED, &value, sizeof value, REG_DWORD);
}

void SetTerminalServer(bool on)
{
    // A NULL value deletes the variable. The cached answer has to be dropped after the change, or
    // the driver would go on with the state it saw before.
    SetEnvironmentVariableW(L"NOVX_TEST_TSE", on ? L"1" : NULL);
    SysResetTerminalServerCache();
}

// The text is copied into a string, so a result kept by a test does not change when the module
// logs further calls.
std::string Log() { return g_stub.log(); }

} // namespace

// Each test starts with the full module loaded and reset, the registry flag at 1, a terminal
// server simulated and the test printer marked as not connected. By the availability test below
// that is connection state 2, from which a connect can be made.
struct ServerSyncTest : DeviceTest {
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        ASSERT_TRUE(DeviceInstallStub(L"NQ00C150.dll", SYS_TSE_PROBE_DLL));
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        ASSERT_TRUE(LoadFullStub());
        g_stub.reset();
        SetSyncFlag(1);
        SetTerminalServer(true);
        // A 1 left behind by an earlier test would make the printer count as connected, so the
        // mark is written back to 0 and not assumed.
        uint32_t zero = 0;
        RegSetPrinterDataBinary(printer, &zero, sizeof zero, L"MolvexConnection");
    }
    void TearDown() override
    {
        // The flag is in the machine's registry and the terminal server switch in the process
        // environment. Both outlive the test object, so they are put back by hand before the next
        // test runs.
        SetTerminalServer(false);
        SetSyncFlag(0);
        UnloadStub();
        DeviceTest::TearDown();
    }
    // A binding as a connected session leaves it.
    ServerSyncBinding *Connected(uint8_t type)
    {
        // The binding starts zeroed, with no module and no procedures. The caller owns the block
        // and gives it to Release, which has to unbind before it frees the memory.
        ServerSyncBinding *b = (ServerSyncBinding *)calloc(1, sizeof *b);
        EXPECT_EQ(SrvBindAll(b, NULL), 1);
        b->serverType = type;
        strcpy(b->serverPrinterA, "PrintServer Queue 7");
        // The handle is made up and no connect call is made for it. It only lets the binding pass
        // for a connected one, and Release makes no disconnect call of its own.
        b->connection = (HANDLE)(uintptr_t)0x5150;
        return b;
    }
    void Release(ServerSyncBinding *b)
    {
        SrvUnbind(b);
        free(b);
    }
};

TEST_F(ServerSyncTest, AvailableOnlyOnATerminalServerWithTheModuleSwitchedOn)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    // The states expected are 0 for not available, 1 for available and connected, and 2 for
    // available but not connected. The last row has a flag of 2 with a connected printer and still
    // expects 0, so the flag has to be exactly 1 and not just other than zero.
    struct Case {
        bool tse;
        DWORD flag;
        uint32_t connected;
        int state;
    } cases[] = {
        {true, 1, 0, 2}, {true, 1, 1, 1}, {false, 1, 1, 0}, {true, 0, 0, 0}, {true, 2, 1, 0},
    };
    for (const Case &k : cases) {
        SetTerminalServer(k.tse);
        SetSyncFlag(k.flag);
        RegSetPrinterDataBinary(printer, &k.connected, sizeof k.connected, L"MolvexConnection");
        EXPECT_EQ(SrvGetConnectionState(c), k.state) << k.tse << " " << k.flag << " " << k.connected;
    }
    // The module file missing: not available whatever the registry says.
    SetTerminalServer(true);
    SetSyncFlag(1);
    UnloadStub();
    EXPECT_EQ(SrvGetConnectionState(c), 0);
    uint8_t type = 0;
    EXPECT_EQ(SrvGetServerType(printer, kDevicePrinter, &type), 0);
}

TEST_F(ServerSyncTest, TheBasicModuleLacksTheExtendedExports)
{
    UnloadStub();
    ASSERT_TRUE(DeviceInstallStub(L"sync_module_basic.dll", SRV_SYNC_DLL_EXTENDED, true));
    ServerSyncBinding *b = (ServerSyncBinding *)calloc(1, sizeof *b);
    EXPECT_EQ(SrvBindBasic(b, NULL), 1);
    EXPECT_EQ(b->procs[SRV_SET_DEVMODE], nullptr);
    EXPECT_NE(b->procs[SRV_GET_SERVER_TYPE], nullptr);
    SrvUnbind(b);
    EXPECT_EQ(b->module, nullptr);
    // The binding is blanked so that the outcome of SrvBindAll depends on the module alone and not
    // on pointers left by the basic bind.
    memset(b, 0, sizeof *b);
    // The same module that satisfied SrvBindBasic fails here, since SrvBindAll also wants exports
    // such as the one for SRV_SET_DEVMODE. SrvUnbind follows the failed bind too, so that a module
    // reference it may still hold is released before the memory goes.
    EXPECT_EQ(SrvBindAll(b, NULL), 0);
    SrvUnbind(b);
    free(b);
    DeviceRemoveStub(SRV_SYNC_DLL_EXTENDED, true);
}

TEST_F(ServerSyncTest, ServerKindDecidesWhetherAPrinterIsAServerClient)
{
    // SrvGetServerType has to pass on the number the module reports, even 3, while
    // InstIsServerClientPrinter says yes to 17 alone.
    struct Case {
        int type;
        int client;
    } cases[] = {{17, 1}, {18, 0}, {19, 0}, {3, 0}};
    for (const Case &k : cases) {
        g_stub.setType(k.type);
        uint8_t type = 0;
        EXPECT_EQ(SrvGetServerType(printer, kDevicePrinter, &type), 1);
        EXPECT_EQ(type, k.type);
        EXPECT_EQ(InstIsServerClientPrinter(printer, kDevicePrinter), k.client) << k.type;
    }
    // A server-client printer keeps the name its server gave it: a stored name that differs
    // does not count as a rename (its set-up check is not skipped); any other kind does.
    const wchar_t other[] = L"Name Stored Before";
    // The size is in bytes and includes the terminator: 18 characters and the null make 19 wide
    // characters, or 38 bytes.
    ASSERT_TRUE(RegSetPrinterDataString(printer, other, sizeof other, L"NOVXPrinterName"));
    PRINTER_INFO_2W info = {};
    info.pPrinterName = (LPWSTR)kDevicePrinter;
    for (const Case &k : cases) {
        g_stub.setType(k.type);
        EXPECT_EQ(InstPrinterNameChanged(printer, &info), k.client ? 0 : 1) << k.type;
    }
    // With the printer's real name stored again, kind 18, which reported a rename a moment ago,
    // reports none. The kind alone is therefore not enough; the names must differ as well.
    ASSERT_TRUE(RegWritePrinterNameData(printer));
    g_stub.setType(18);
    EXPECT_EQ(InstPrinterNameChanged(printer, &info), 0);
    // Without a place to put the kind the call gives 0, although the module is loaded and would
    // answer.
    EXPECT_EQ(SrvGetServerType(printer, kDevicePrinter, NULL), 0);
    // Not a terminal server: the module is not asked.
    SetTerminalServer(false);
    // The log is emptied after the switch and before the check, so an empty log afterwards proves
    // that the answer 0 was reached without calling the module.
    g_stub.reset();
    EXPECT_EQ(InstIsServerClientPrinter(printer, kDevicePrinter), 0);
    EXPECT_EQ(Log(), "");
}

// Group-2 printer-data items of the model: one number and one bit.
static void FindItems(DriverContext *c, ItemRecord **number, ItemRecord **bit)
{
    *number = *bit = NULL;
    // Items qualify when they have a key name, because the tests use that name as the printer-data
    // value on both the local and the server side. The logging and lock-information items are
    // passed over even if the rest fits.
    for (uint32_t i = 34; i < c->items->count; i++) {
        ItemRecord *r = &c->items->records[i];
        if (ITM_AREA(r->storage) != 2 || r->storeKind != 1 || !r->keyName || !r->keyName[0] ||
            r->id == ITEM_ndmLogging || (r->id >= ITEM_ndmLockInfoLockInfo && r->id <= ITEM_ndmLock001InfoBit7))
            continue;
        uint32_t t = ITM_TYPE(r->storage);
        // The first match of each sort is kept. If there is none the pointer stays NULL, so a
        // caller has to check the ones it uses.
        if (!*number && t == ITM_T_U32)
            *number = r;
        if (!*bit && ITM_IS_BIT_TYPE(t))
            *bit = r;
    }
}

TEST_F(ServerSyncTest, PrinterDataIsTakenFromTheServerOnlyWhenItsSizeFits)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    ItemRecord *number = NULL, *bit = NULL;
    FindItems(c, &number, &bit);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(bit, nullptr);
    std::string numberName(number->keyName, number->keyName + wcslen(number->keyName));
    std::string bitName(bit->keyName, bit->keyName + wcslen(bit->keyName));
    // The local number differs from the server's, so an import that did nothing would leave 4321
    // in the registry and fail the checks.
    uint32_t local = 4321, serverValue = 0x00BEEF01;
    RegSetPrinterDataBinary(printer, &local, 4, number->keyName);
    uint32_t localBit = 0;
    RegSetPrinterDataBinary(printer, &localBit, 4, bit->keyName);

    // The bit's server value has the wrong size: it is not taken, the number is.
    g_stub.setValue(numberName.c_str(), &serverValue, 4);
    // Three bytes are offered where four are expected. The first is 1, so a partial copy over the
    // local 0 would show up as a changed value.
    uint8_t wrong[3] = {1, 0, 0};
    g_stub.setValue(bitName.c_str(), wrong, sizeof wrong);
    ServerSyncBinding *b = Connected(SRV_TYPE_CLIENT);
    EXPECT_EQ(SrvImportPrinterData(b, c), 1);
    uint32_t now = 0;
    EXPECT_TRUE(RegGetPrinterData(printer, &now, 4, number->keyName));
    EXPECT_EQ(now, serverValue);
    // The new value has to reach the open context as well as the registry, or the driver would go
    // on working with the old number until the next open.
    EXPECT_EQ((uint32_t)ItmGetRaw(c, (uint16_t)number->id), serverValue);
    EXPECT_TRUE(RegGetPrinterData(printer, &now, 4, bit->keyName));
    EXPECT_EQ(now, 0u);
    uint32_t refresh = 0;
    EXPECT_TRUE(RegGetPrinterData(printer, &refresh, 4, L"PresetRefresh"));
    EXPECT_EQ(refresh, 1u);

    // Direct copies: the expected length, a server error, and a local write that fails.
    DWORD type = 0, length = 0;
    BYTE out[8] = {};
    EXPECT_EQ(SrvCopyPrinterData(printer, number->keyName, &type, out, 4, &length, REG_BINARY, b), 1);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    EXPECT_EQ(memcmp(out, &serverValue, 4), 0);
    // The expected length of 2 does not agree with the 4 bytes the server holds. The copy is
    // refused as a whole; it is not cut down to 2 bytes.
    EXPECT_EQ(SrvCopyPrinterData(printer, number->keyName, &type, out, 2, &length, REG_BINARY, b), 0);
    EXPECT_EQ(SrvCopyPrinterData(printer, L"NoSuchServerValue", &type, out, 4, &length, REG_BINARY, b), 0);
    g_stub.setFail("NMGetPrinterData");
    EXPECT_EQ(SrvCopyPrinterData(printer, number->keyName, &type, out, 4, &length, REG_BINARY, b), 0);
    g_stub.setFail("");
    HANDLE bogus = (HANDLE)(uintptr_t)0xDEAD0;
    // This handle lets the server's answer arrive but makes the local write fail. A completed copy
    // would set the length to 4, so finding 77 untouched shows that a failed copy does not report
    // one.
    length = 77;
    EXPECT_EQ(SrvCopyPrinterData(bogus, number->keyName, &type, out, 4, &length, REG_BINARY, b), 0);
    EXPECT_EQ(length, 77u);
    Release(b);
}

TEST_F(ServerSyncTest, TheServerDeviceModeIsFetchedFromAPrintServerOnly)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    uint32_t size = DmGetDevmodeSize();
    std::vector<BYTE> server(size), got(size);
    // Neighbouring bytes differ and the pattern repeats only after 256 of them, so a shifted or
    // shortened copy is noticed. Index 36 gives 252, and index 37 gives 259, which is stored as 3.
    for (uint32_t i = 0; i < size; i++)
        server[i] = (BYTE)(i * 7);
    g_stub.setDevmode(server.data(), size);

    g_stub.setType(SRV_TYPE_SERVER);
    uint8_t type = 0;
    EXPECT_EQ(SrvGetServerDevmode(c, got.data(), &type), 1);
    EXPECT_EQ(type, SRV_TYPE_SERVER);
    EXPECT_EQ(got, server);
    // The log holds the call names in order, each closed by a semicolon. One search for the joined
    // text therefore checks that the four calls came in this order with no other call in between.
    EXPECT_NE(Log().find("NMPrintConfigConnectEx;NMDevmodeSize;NMDevmode;NMPrintConfigDisConnect;"), std::string::npos);

    // Each row spoils one condition: the first two have the wrong kind of server, the third a
    // device mode one byte short, and the last two a call that fails. The kind must be reported
    // back in all five, although the result is 0.
    struct Case {
        int type;
        uint32_t size;
        const char *fail;
    } cases[] = {{17, size, ""}, {19, size, ""}, {18, size - 1, ""}, {18, size, "NMPrintConfigConnectEx"},
                 {18, size, "NMDevmode"}};
    for (const Case &k : cases) {
        g_stub.reset();
        g_stub.setType(k.type);
        g_stub.setDevmode(server.data(), k.size);
        g_stub.setFail(k.fail);
        std::fill(got.begin(), got.end(), 0);
        type = 0;
        EXPECT_EQ(SrvGetServerDevmode(c, got.data(), &type), 0) << k.type << " " << k.size << " " << k.fail;
        EXPECT_EQ(type, k.type);
        // A connection made is always closed.
        bool connected = Log().find("NMPrintConfigConnectEx;") != std::string::npos && strcmp(k.fail, "NMPrintConfigConnectEx");
        // The comparison works in both directions: a disconnect without a connection fails the
        // test just as a missing disconnect does. A connect told to fail may still be in the log,
        // which is why that row is ruled out by its name.
        EXPECT_EQ(Log().find("NMPrintConfigDisConnect") != std::string::npos, connected) << Log();
    }
    SetTerminalServer(false);
    g_stub.reset();
    EXPECT_EQ(SrvGetServerDevmode(c, got.data(), &type), 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(ServerSyncTest, ClearingSavedInformationByServerKind)
{
    DriverContext *c = Open();
    ASSERT_NE(c, nullptr);
    // The last member separates a refusal made before the module is called from a failure after
    // it. Kind 20 gives 0 with no call, while kind 19 and the failing call give 0 although the
    // module was asked.
    struct Case {
        int type;
        const char *fail;
        int result;
        bool asked;
    } cases[] = {{17, "", 1, true}, {18, "", 1, true}, {19, "", 0, true}, {20, "", 0, false},
                 {17, "NMSaveInformationClear", 0, true}};
    for (const Case &k : cases) {
        g_stub.reset();
        g_stub.setType(k.type);
        g_stub.setFail(k.fail);
        EXPECT_EQ(SrvClearSavedInformation(c), k.result) << k.type;
        EXPECT_EQ(Log().find("NMSaveInformationClear") != std::string::npos, k.asked) << k.type;
        // Both NMPrintConfigConnectEx and NMPrintConfigDisConnect contain this text, so one search
        // shows that clearing neither opens nor closes a connection.
        EXPECT_EQ(Log().find("Connect"), std::string::npos);
    }
}

// ---- names of the downloaded files ---------------------------------------------------------

TEST(ServerSyncNames, PrinterNamesBecomeFolderNamesAndOnlyPlainFileNamesPass)
{
    // A NULL folder means that the name has to come back unchanged. The limit of 260 passed below
    // includes the terminator, so 259 characters just fit and 260 are one too many.
    struct Case {
        std::wstring name;
        const wchar_t *folder;
        int result;
    } cases[] = {
        {L"\\\\srv\\Laser|1", L"srvLaser1", 1},
        {L"a<b>c\"d*e?f/g", L"abcdefg", 1},
        {L"C:stream", L"Cstream", 1},          // no drive, no stream
        {L"Laser 4.1 (2nd)", L"Laser 4.1 (2nd)", 1},
        {L"Laser. . ", L"Laser", 1},           // Windows would drop them
        {L"..", L"", 0},
        {L"\\\\..\\..", L"", 0},
        {L"\t\x01", L"", 0},
        {std::wstring(259, L'p'), NULL, 1},
        {std::wstring(260, L'p'), L"", 0},     // too long: failed, nothing left to use
    };
    // A name that loses all its characters fails. The row with two backslashes, two dots, a
    // backslash and two dots shrinks to four dots once the separators are gone; these go as
    // trailing dots, nothing is left and the result is 0.
    for (const Case &k : cases) {
        // The buffer is larger than the size given to the function, so the name of 260 characters
        // fits into it whole and it is the function that has to enforce the limit.
        wchar_t buffer[400] = {};
        wcscpy(buffer, k.name.c_str());
        EXPECT_EQ(SrvSanitiseName(buffer, 260), k.result) << k.name.size();
        EXPECT_EQ(std::wstring(buffer), k.folder ? std::wstring(k.folder) : k.name) << k.name.size();
    }
    const wchar_t *plain[] = {L"user0001.nst", L"q 1.nsq", L".hidden"};
    for (const wchar_t *p : plain)
        EXPECT_EQ(SrvIsPlainFileName(p), 1) << p;
    // The NULL at the end is a case of its own and no end mark: the loop passes it to the function
    // like the others. The message swaps in a text for it, because a null string cannot be
    // streamed.
    const wchar_t *bad[] = {L"", L".", L"..", L"a/../../evil.nst", L"..\\x", L"c:x.nst", L"x.nst:s", L"*.nst",
                            L"name.", NULL};
    for (const wchar_t *p : bad)
        EXPECT_EQ(SrvIsPlainFileName(p), 0) << (p ? p : L"(null)");

    // The lists name only settings files of their own kind.
    EXPECT_EQ(SrvIsListedFileName(L"user0001.NST", 0), 1);
    // The second argument chooses the list: 0 accepts .nst and .nsr files, 1 accepts .nsq files.
    // The extension is compared without regard to case, as the row before shows.
    EXPECT_EQ(SrvIsListedFileName(L"NQ48P171.nsr", 0), 1);
    EXPECT_EQ(SrvIsListedFileName(L"q0001.nsq", 1), 1);
    EXPECT_EQ(SrvIsListedFileName(L"q0001.nsq", 0), 0);
    EXPECT_EQ(SrvIsListedFileName(L"NQ00C171.ini", 0), 0);
    // The check is stricter than SrvIsPlainFileName, which accepts a name such as .hidden: here
    // something has to stand before the extension.
    EXPECT_EQ(SrvIsListedFileName(L".nst", 0), 0);
    EXPECT_EQ(SrvIsListedFileName(L"a/b.nst", 0), 0);

    wchar_t out[64];
    // The drive letter depends on the machine, so just the colon and the text behind it are
    // compared. The variable is recognised in lower case too.
    EXPECT_EQ(SrvExpandSystemDrive(out, 64, L"%systemdrive%\\_novx\\x.ini"), 1);
    EXPECT_EQ(out[1], L':');
    EXPECT_EQ(std::wstring(out + 2), L"\\_novx\\x.ini");
    // A path without the variable gives 0, so the result tells whether something was expanded and
    // not whether the path is usable.
    EXPECT_EQ(SrvExpandSystemDrive(out, 64, L"C:\\_novx\\x.ini"), 0);
}

// ---- a client queue synchronised from the print server ------------------------------------------

typedef void (*StubSetFileFn)(const char *, const void *, DWORD);
typedef void (*StubSetOsFn)(DWORD, DWORD);
typedef const wchar_t *(*StubHandOverFn)(int);

static const wchar_t kClientPrinter[] = L"NOVX Sync Client";
// The server's files keep the queue's settings in a section of this name. The import has to move
// them to a section named after the client queue, which the tests look for.
static const char kServerName[] = "PrintServer Queue 7";

static std::string Narrow(const std::wstring &w)
{
    char buffer[1024] = {};
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, buffer, sizeof buffer, NULL, NULL);
    return buffer;
}

// A missing file, one that cannot be opened and an empty one all give an empty vector, so a check
// for emptiness does not tell them apart.
static std::vector<BYTE> FileBytes(const std::wstring &path)
{
    std::vector<BYTE> bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(f, NULL), got = 0;
    bytes.resize(size);
    if (size)
        ReadFile(f, bytes.data(), size, &got, NULL);
    CloseHandle(f);
    return bytes;
}

// A missing file, section or key reads as an empty string, the same as a key without a value.
static std::wstring IniText(const std::wstring &file, const std::wstring &section, const wchar_t *key)
{
    wchar_t buffer[1024] = {};
    GetPrivateProfileStringW(section.c_str(), key, L"", buffer, 1024, file.c_str());
    return buffer;
}

struct ServerSyncClient : ServerSyncTest {
    HANDLE client = NULL;
    std::wstring shared, folder, iniName, userIni, sharedIni;
    StubSetFileFn setFile = NULL;
    StubSetOsFn setOs = NULL;
    StubLogFn downloads = NULL;
    StubHandOverFn handOver = NULL;

    static void SetUpTestSuite()
    {
        ServerSyncTest::SetUpTestSuite();
        ASSERT_TRUE(NovxInstallTestPrinter(kClientPrinter));
    }
    void SetUp() override
    {
        ServerSyncTest::SetUp();
        // The base set-up loads the module anew for each test, so these addresses can be looked up
        // only after it and must not be kept from one test to the next.
        setFile = (StubSetFileFn)GetProcAddress(g_stub.module, "StubSetFile");
        setOs = (StubSetOsFn)GetProcAddress(g_stub.module, "StubSetOs");
        downloads = (StubLogFn)GetProcAddress(g_stub.module, "StubDownloads");
        handOver = (StubHandOverFn)GetProcAddress(g_stub.module, "StubHandOver");
        ASSERT_TRUE(setFile && setOs && downloads && handOver);
        // Writing printer data needs administrative access to the queue; a handle opened with
        // default rights may not have it.
        PRINTER_DEFAULTSW all = {NULL, NULL, PRINTER_ALL_ACCESS};
        ASSERT_TRUE(OpenPrinterW((LPWSTR)kClientPrinter, &client, &all));
        // The queue starts unconnected, with no downloads and no user copy.
        for (const wchar_t *v : {L"MolvexConnection", L"MolvexIni", L"PresetRefresh"}) {
            uint32_t zero = 0;
            RegSetPrinterDataBinary(client, &zero, sizeof zero, v);
        }
        wchar_t p[MAX_PATH] = {};
        ASSERT_NE(PathGetSharedDataDirOf(p, MAX_PATH, client), 0u);
        shared = p;
        folder = shared + L"\\" + kClientPrinter;
        ASSERT_TRUE(PathGetPrinterIniFor(p, 0, client));
        sharedIni = p;
        // The file name is what follows the last backslash. The server's INI is offered and
        // downloaded under this same name.
        iniName = sharedIni.substr(sharedIni.rfind(L'\\') + 1);
        ASSERT_TRUE(PathGetPrinterIniFor(p, 1, client));
        userIni = p;
        // If both paths were the same, the checks on the user's INI could not show that the
        // settings reached the user and not just the shared file.
        ASSERT_NE(userIni, sharedIni);
        // Leftovers of an earlier run would pass for imported settings. The results are ignored,
        // because normally there is nothing to delete.
        DeleteFileW(userIni.c_str());
        DeleteFileW((folder + L"\\" + iniName).c_str());
    }
    void TearDown() override
    {
        if (client)
            ClosePrinter(client);
        ServerSyncTest::TearDown();
    }
    DriverContext *OpenClient()
    {
        DriverContext *c = CtxOpenWithFlags(client, client, 1, CTX_KIND_DOCUMENT);
        // A context in this list is the fixture's to release. A test that releases one itself has
        // to take it out of the list, as the first test below does.
        if (c)
            opened.push_back(c);
        return c;
    }
    // A settings file of the server queue's section, written by the driver itself.
    void ServerFile(DriverContext *c, const char *remoteName, uint32_t flags)
    {
        std::wstring temp = shared + L"\\srv_test_file.tmp";
        DeleteFileW(temp.c_str());
        // The name is copied and not just pointed to, because the slot it comes from is about to
        // be overwritten.
        wchar_t kept[CTX_PATH_CHARS];
        wcscpy(kept, SysGetPrinterName(c));
        wchar_t server[64];
        MultiByteToWideChar(CP_ACP, 0, kServerName, -1, server, 64);
        // The settings are written under the context's printer name, so the context carries the
        // server's name while the file is made and gets its own back afterwards. Otherwise the
        // section would already bear the client's name and the import would have nothing to
        // translate.
        ASSERT_TRUE(StgPutNameSlot(c, server));
        StgSaveSettings(client, temp.c_str(), flags, c);
        // The flag goes into the device cache alone. Finding it later under the client's section
        // shows that the cache was carried over.
        if (flags == STG_DEVICE)
            WritePrivateProfileStringW(server, L"BidiFlag", L"1", temp.c_str());
        StgPutNameSlot(c, kept);
        std::vector<BYTE> bytes = FileBytes(temp);
        ASSERT_FALSE(bytes.empty());
        // The file is registered under the path with the variable unexpanded, because that is how
        // the driver asks for it.
        setFile((std::string("%SystemDrive%\\_novx\\") + remoteName).c_str(), bytes.data(), (DWORD)bytes.size());
        DeleteFileW(temp.c_str());
    }
    void ServerText(const std::string &remote, const std::string &text)
    {
        setFile(remote.c_str(), text.data(), (DWORD)text.size());
    }
    uint32_t Mark(const wchar_t *name)
    {
        // Starting from 0 makes a value that cannot be read count as a mark that is not set.
        uint32_t v = 0;
        RegGetPrinterData(client, &v, sizeof v, name);
        return v;
    }
};

TEST_F(ServerSyncClient, AClientQueueTakesTheServerQueueOverAndTheUserGetsItsSettings)
{
    DriverContext *c = OpenClient();
    ASSERT_NE(c, nullptr);
    std::wstring lang = IniMakeLangSection(c);
    // The server queue: a device-query cache, two presets and a quality set in their files, a
    // printer-data value, and the per-printer INI listing them among hostile entries.
    ItmSetRaw(c, ITEM_ndmMPDefTray, 4);
    ServerFile(c, "NQ00C171.ini", STG_DEVICE);
    ItmSetRaw(c, ITEM_ndmMediaType, 5);
    for (uint16_t id : {ITEM_wdmPresetName, ITEM_wdmPresetComment, ITEM_ndmHFString, ITEM_wdmChapterPage})
        DeviceSetItemText(c, id, L"1");
    ServerFile(c, "srv0001.nst", STG_PRESET);
    ServerFile(c, "srv0002.nst", STG_PRESET);
    ServerFile(c, "q0001.nsq", STG_QUALITY);
    ItemRecord *number = NULL, *bit = NULL;
    FindItems(c, &number, &bit);
    ASSERT_NE(number, nullptr);
    // The name is copied because the item record belongs to the context, which is destroyed next.
    std::wstring valueName = number->keyName;
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    // The list still holds the context just released; without this the fixture would release it a
    // second time.
    opened.clear();
    uint32_t serverValue = 0x00C0FFEE;
    g_stub.setValue(Narrow(valueName).c_str(), &serverValue, 4);
    std::string ini = std::string("[") + kServerName + "]\r\n"
                      "Count=7\r\n"
                      "PresetList0=C:\\_novx\\srv0001.nst\r\nPresetList0Name=Server A\r\nPresetList0Comment=first\r\n"
                      "PresetList1=noFolder.nst\r\n"
                      "PresetList2=C:\\_novx\\a/../../evil.nst\r\n"
                      "PresetList3=C:\\_novx\\..\r\n"
                      "PresetList4=C:\\_novx\\srv0002.nst\r\nPresetList4Name=Server B\r\n"
                      "PresetList5=C:\\_novx\\missing.nst\r\nPresetList5Name=Gone\r\n"
                      "PresetList6=C:\\_novx\\NQ00C171.ini\r\n"
                      "QualityCount=1\r\nQualityList0=C:\\_novx\\q0001.nsq\r\nQualityList0Name=Fine\r\n"
                      "[" + Narrow(lang) + "]\r\nFreeSizeCount=1\r\nStampCount=0\r\n"
                      "[FreeSize0" + Narrow(lang) + "]\r\nwdmFreeSizeName=Server card\r\nwdmFreeSizeWidth=4800\r\n";
    ServerText("%SystemDrive%\\_novx\\" + Narrow(iniName), ini);
    g_stub.setType(SRV_TYPE_SERVER);

    // The administrator's set-up connects.
    CtxSetSetupInProgress(1);
    ASSERT_EQ(InstSetupPrinter(client, NULL, INST_SETUP_INIT), 1);
    CtxSetSetupInProgress(0);
    EXPECT_EQ(Mark(L"MolvexConnection"), 1u);
    EXPECT_EQ(Mark(L"MolvexIni"), 1u);
    EXPECT_EQ(Mark(L"PresetRefresh"), 1u);
    std::string log = Log();
    size_t clear = log.find("NMSaveInformationClear;"), connect = log.find("NMPrintConfigConnectEx;"),
           os = log.find("NMClientOSType;"), bye = log.find("NMPrintConfigDisConnect;"), hand = log.find("NMSetDevmode;");
    // A search that finds nothing gives npos, the largest value, so a missing call breaks the
    // chain as well: with the last call present, a missing disconnect makes bye < hand false. Only
    // the last call needs this check of its own.
    ASSERT_NE(hand, std::string::npos) << log;
    EXPECT_TRUE(clear < connect && connect < os && os < bye && bye < hand) << log;
    // The module converts device modes through the driver's own export from now on.
    EXPECT_EQ(std::wstring(handOver(0)), kClientPrinter);
    EXPECT_EQ(std::wstring(handOver(2)), L"DrvConvertDevMode");
    std::wstring dll = handOver(1);
    EXPECT_EQ(dll, DeviceDriverDir() + L"novxui.dll");
    HMODULE ui = LoadLibraryW(dll.c_str());
    EXPECT_NE(ui ? GetProcAddress(ui, "DrvConvertDevMode") : NULL, nullptr);
    if (ui)
        FreeLibrary(ui);
    uint32_t now = 0;
    EXPECT_TRUE(RegGetPrinterData(client, &now, 4, valueName.c_str()));
    EXPECT_EQ(now, serverValue);

    // Only plain file names were fetched, each into the printer's folder.
    std::string fetched = downloads();
    // A download is logged as source, the sign >, target and a line end. Searching with both marks
    // around the path pins down the whole target name and not just a part of it.
    std::string target = std::string(">%SystemDrive%\\_novx\\") + Narrow(kClientPrinter) + "\\";
    for (const char *file : {"NQ00C171.ini", "srv0001.nst", "srv0002.nst", "q0001.nsq"})
        EXPECT_NE(fetched.find(target + file + "\n"), std::string::npos) << file << "\n" << fetched;
    EXPECT_NE(fetched.find(target + Narrow(iniName) + "\n"), std::string::npos) << fetched;
    // The last text looks for a target that ends in two dots, which is what PresetList3 would
    // produce if its name were taken as it stands.
    for (const char *hostile : {"evil", "noFolder", "\\..\n"})
        EXPECT_EQ(fetched.find(hostile), std::string::npos) << hostile << "\n" << fetched;
    // The cache once, as the cache: never again as a listed preset.
    EXPECT_EQ(fetched.find("NQ00C171.ini>"), fetched.rfind("NQ00C171.ini>")) << fetched;
    std::wstring copy = folder + L"\\" + iniName;
    // This flag in the copied INI goes together with the queue's MolvexIni value: both are 1 once
    // the server's INI has been fetched and 2 once its settings have been imported for the user.
    EXPECT_EQ(IniText(copy, L"molvex", L"MolvexFlg"), L"1");
    EXPECT_FALSE(FileBytes(folder + L"\\srv0001.nst").empty());

    // Connected: a connect again does nothing.
    g_stub.reset();
    DriverContext *again = OpenClient();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SrvConnectExtended(again), 1);
    EXPECT_EQ(Log(), "");
    g_stub.setType(SRV_TYPE_SERVER);

    // The user's first document sheet takes the server's settings as the user's own.
    EXPECT_EQ(SrvSyncAtSheetOpen(again), 1);
    EXPECT_EQ(Mark(L"MolvexIni"), 2u);
    EXPECT_EQ(IniText(copy, L"molvex", L"MolvexFlg"), L"2");
    std::wstring section = kClientPrinter;
    // Seven entries were listed. Entry 1 has no folder, 2 and 3 have no plain file name and 6 is
    // not a preset file, so these are dropped. Entries 0, 4 and 5 move up to 0, 1 and 2, which
    // makes a count of 3. The entry for missing.nst stays, because its name is acceptable even
    // though the file is not there.
    EXPECT_EQ(IniText(userIni, section, L"Count"), L"3");
    // The path is rewritten to the shared directory. It keeps neither the server's folder nor the
    // folder that the download went into.
    EXPECT_EQ(IniText(userIni, section, L"PresetList0"), shared + L"\\srv0001.nst");
    EXPECT_EQ(IniText(userIni, section, L"PresetList0Name"), L"Server A");
    EXPECT_EQ(IniText(userIni, section, L"PresetList0Comment"), L"first");
    EXPECT_EQ(IniText(userIni, section, L"PresetList1"), shared + L"\\srv0002.nst");
    EXPECT_EQ(IniText(userIni, section, L"PresetList1Name"), L"Server B");
    EXPECT_EQ(IniText(userIni, section, L"PresetList2Name"), L"Gone");
    EXPECT_EQ(IniText(userIni, section, L"QualityCount"), L"1");
    EXPECT_EQ(IniText(userIni, section, L"QualityList0Name"), L"Fine");
    EXPECT_EQ(IniText(userIni, lang, L"FreeSizeCount"), L"1");
    EXPECT_EQ(IniText(userIni, L"FreeSize0" + lang, L"wdmFreeSizeName"), L"Server card");
    // The preset's values went into the user's preset file; the missing one wrote nothing.
    EXPECT_EQ(PstLoadPresetAt(again, 0), 1);
    // The 5 was set before srv0001.nst was written, and the context that held it has been
    // destroyed since, so it comes back through the server's file.
    EXPECT_EQ((uint32_t)ItmGetRaw(again, ITEM_ndmMediaType), 5u);
    EXPECT_TRUE(FileBytes(shared + L"\\missing.nst").empty());
    // The server's device-query cache is the printer's now.
    wchar_t cache[MAX_PATH] = {};
    PathBuildDataFile(cache, MAX_PATH, L"NQ00C171.ini", again);
    EXPECT_EQ(IniText(cache, section, L"BidiFlag"), L"1");
    EXPECT_EQ(IniText(cache, section, L"ndmMPDefTray"), L"4");
    // Once only.
    EXPECT_EQ(SrvSyncAtSheetOpen(again), 0);

    // A document-properties request reaches the same import.
    SrvWriteIniCopyFlag(client, 1);
    // The queue's mark and the copy's flag are both set back to 1, which makes the import due
    // again and lets the next call show that it takes this route.
    WritePrivateProfileStringW(L"molvex", L"MolvexFlg", L"1", copy.c_str());
    std::vector<BYTE> out(DmGetDevmodeSize());
    EXPECT_EQ(DocumentPropertiesW(NULL, client, (LPWSTR)kClientPrinter, (DEVMODEW *)out.data(), NULL, DM_OUT_BUFFER),
              IDOK);
    EXPECT_EQ(Mark(L"MolvexIni"), 2u);
    EXPECT_EQ(IniText(copy, L"molvex", L"MolvexFlg"), L"2");
}

TEST_F(ServerSyncClient, AFailedConnectLeavesThePrinterToBeConnected)
{
    DriverContext *c = OpenClient();
    ASSERT_NE(c, nullptr);
    // The rows stop the connect at different stages: at the kind of server, at the connection,
    // during the download, at the disconnect and at the final hand-over. None of them may leave
    // the queue marked as connected.
    struct Case {
        int type;
        const char *fail;
    } cases[] = {{SRV_TYPE_NOSAVE, ""}, {SRV_TYPE_SERVER, "NMPrintConfigConnectEx"}, {SRV_TYPE_SERVER, "NMGetDataFile"},
                 {SRV_TYPE_SERVER, "NMPrintConfigDisConnect"}, {SRV_TYPE_SERVER, "NMSetDevmode"}, {20, ""}};
    for (const Case &k : cases) {
        g_stub.reset();
        g_stub.setType(k.type);
        g_stub.setFail(k.fail);
        ServerText("%SystemDrive%\\_novx\\NQ00C171.ini", "[x]\r\n");
        EXPECT_EQ(SrvConnectExtended(c), 0) << k.type << " " << k.fail;
        // State 2 means available but not connected, so a later attempt can start afresh.
        EXPECT_EQ(SrvGetConnectionState(c), 2) << k.fail;
        EXPECT_EQ(Mark(L"MolvexIni"), 0u);
        // A connection made is closed again.
        std::string log = Log();
        bool connected = log.find("NMPrintConfigConnectEx;") != std::string::npos && strcmp(k.fail, "NMPrintConfigConnectEx");
        // The row whose disconnect fails must show the call too: what counts is that closing was
        // tried, not that it worked.
        EXPECT_EQ(log.find("NMPrintConfigDisConnect;") != std::string::npos, connected) << log;
        // Kind 20 is turned away before the module is asked to clear anything. In the other rows
        // the saved information has been cleared by the time the connect fails.
        EXPECT_EQ(log.find("NMSaveInformationClear;") != std::string::npos, k.type != 20) << log;
    }
}

TEST_F(ServerSyncClient, BasicConnectTakesTheServersDeviceCacheByServerGeneration)
{
    DriverContext *c = OpenClient();
    ASSERT_NE(c, nullptr);
    std::wstring section = kClientPrinter;
    wchar_t cache[MAX_PATH] = {};
    PathBuildDataFile(cache, MAX_PATH, L"NQ00C171.ini", c);
    // An older server keeps its cache under %SystemRoot%.
    ItmSetRaw(c, ITEM_ndmMPDefTray, 4);
    g_stub.setType(SRV_TYPE_CLIENT);
    setOs(4, VER_PLATFORM_WIN32_NT);
    // The same steps as in ServerFile are done by hand, because that helper registers its file
    // under %SystemDrive%\_novx and this server keeps it under %SystemRoot%.
    std::wstring temp = shared + L"\\srv_basic.tmp";
    wchar_t server[64];
    MultiByteToWideChar(CP_ACP, 0, kServerName, -1, server, 64);
    wchar_t kept[CTX_PATH_CHARS];
    wcscpy(kept, SysGetPrinterName(c));
    StgPutNameSlot(c, server);
    StgSaveSettings(client, temp.c_str(), STG_DEVICE, c);
    WritePrivateProfileStringW(server, L"BidiFlag", L"1", temp.c_str());
    StgPutNameSlot(c, kept);
    std::vector<BYTE> bytes = FileBytes(temp);
    DeleteFileW(temp.c_str());
    setFile("%SystemRoot%\\NQ00C171.ini", bytes.data(), (DWORD)bytes.size());
    // The local value is moved away from 4 after the server's file is written, so a 4 in the cache
    // later on has come from the server.
    ItmSetRaw(c, ITEM_ndmMPDefTray, 1);
    EXPECT_EQ(SrvConnectBasic(c), 1);
    EXPECT_EQ(Mark(L"MolvexConnection"), 1u);
    // The basic connect marks the queue as connected but leaves this mark at 0, so no import of
    // user settings becomes due.
    EXPECT_EQ(Mark(L"MolvexIni"), 0u);
    EXPECT_NE(std::string(downloads()).find("%SystemRoot%\\NQ00C171.ini>%SystemDrive%\\_novx\\novx\\NQ00C171.ini"),
              std::string::npos)
        << downloads();
    EXPECT_EQ(Log().find("NMSetDevmode"), std::string::npos);
    EXPECT_EQ(IniText(cache, section, L"BidiFlag"), L"1");
    EXPECT_EQ(IniText(cache, section, L"ndmMPDefTray"), L"4");

    // A server without a cache: an empty local copy, and the printer's cache section goes.
    uint32_t zero = 0;
    // The mark is put back to 0 so that the queue is open for another connect. The reset that
    // follows also takes the server's file away.
    RegSetPrinterDataBinary(client, &zero, sizeof zero, L"MolvexConnection");
    g_stub.reset();
    EXPECT_EQ(SrvConnectBasic(c), 1);
    EXPECT_EQ(IniText(cache, section, L"BidiFlag"), L"");
    EXPECT_TRUE(FileBytes(shared + L"\\novx\\NQ00C171.ini").empty());
}

TEST_F(ServerSyncClient, TheDriverDefaultIsThePrintServersDeviceMode)
{
    DriverContext *c = OpenClient();
    ASSERT_NE(c, nullptr);
    std::vector<BYTE> server(DmGetDevmodeSize());
    // Starting from real settings gives the server's device mode a valid header and size; the copy
    // count is the one field that tells it from the driver's own.
    memcpy(server.data(), c->settings, server.size());
    ((DEVMODEW *)server.data())->dmCopies = 7;
    g_stub.setDevmode(server.data(), (DWORD)server.size());
    typedef BOOL(WINAPI * ConvertFn)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD);
    HMODULE ui = LoadLibraryW((DeviceDriverDir() + L"novxui.dll").c_str());
    ASSERT_NE(ui, nullptr);
    ConvertFn convert = (ConvertFn)(void *)GetProcAddress(ui, "DrvConvertDevMode");
    ASSERT_NE(convert, nullptr);
    // A copy count of 7 can be traced to the server's device mode, while 1 is the driver's own
    // default. The client kind must end with 1 although the module holds the same device mode.
    struct Case {
        int type;
        short copies;
    } cases[] = {{SRV_TYPE_SERVER, 7}, {SRV_TYPE_CLIENT, 1}};
    for (const Case &k : cases) {
        g_stub.reset();
        g_stub.setDevmode(server.data(), (DWORD)server.size());
        g_stub.setType(k.type);
        // A queue not set up yet: the set-up runs, then the server is asked.
        std::wstring key = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") + kClientPrinter +
                           L"\\PrinterDriverData";
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"BatchInstallDone");
        std::vector<BYTE> out(server.size());
        // The size goes in as the length of the output buffer in bytes, so it has to be set before
        // each call.
        LONG size = (LONG)out.size();
        EXPECT_TRUE(convert((LPWSTR)kClientPrinter, NULL, (DEVMODEW *)out.data(), &size, CDM_DRIVER_DEFAULT));
        EXPECT_EQ(((DEVMODEW *)out.data())->dmCopies, k.copies) << k.type;
        EXPECT_EQ(Log().find("NMDevmode;") != std::string::npos, k.type == SRV_TYPE_SERVER) << Log();
    }
    FreeLibrary(ui);
}

TEST_F(ServerSyncClient, ASetUpForAConnectionAgainClearsWhatTheModuleSaved)
{
    // All three set-ups succeed and leave the queue connected, so the module's log is what tells
    // them apart: only INST_SETUP_AGAIN clears.
    struct Case {
        int type;
        bool cleared;
    } cases[] = {{INST_SETUP_AGAIN, true}, {INST_SETUP_FIRST_USE, false}, {INST_SETUP_UPGRADE, false}};
    for (const Case &k : cases) {
        // The mark is written for each row, so that a row does not depend on what the set-up
        // before it left.
        SrvWriteConnectionFlag(client, 1);
        g_stub.reset();
        g_stub.setType(SRV_TYPE_SERVER);
        CtxSetSetupInProgress(1);
        EXPECT_EQ(InstSetupPrinter(client, NULL, k.type), 1);
        CtxSetSetupInProgress(0);
        EXPECT_EQ(Log().find("NMSaveInformationClear;") != std::string::npos, k.cleared) << k.type << Log();
        EXPECT_EQ(Log().find("Connect"), std::string::npos) << k.type;
        EXPECT_EQ(Mark(L"MolvexConnection"), 1u); // the connection stays
    }
    // Not connected: nothing to clear.
    uint32_t zero = 0;
    RegSetPrinterDataBinary(client, &zero, sizeof zero, L"MolvexConnection");
    g_stub.reset();
    CtxSetSetupInProgress(1);
    // This is the set-up type that cleared above. With the mark at 0 it still succeeds but leaves
    // the module alone.
    EXPECT_EQ(InstSetupPrinter(client, NULL, INST_SETUP_AGAIN), 1);
    CtxSetSetupInProgress(0);
    EXPECT_EQ(Log().find("NMSaveInformationClear"), std::string::npos);
}
