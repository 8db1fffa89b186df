// The server settings synchronisation against the stand-in synchronisation module: when it is
// available, its binding, the server kinds, the printer-data copy, the server device mode and
// the clearing of saved information.
#include "device_fixture.h"
#include "dm.h"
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
    return g_stub.reset && g_stub.setType && g_stub.setFail && g_stub.setValue && g_stub.setDevmode && g_stub.log;
}

void UnloadStub()
{
    if (g_stub.module)
        FreeLibrary(g_stub.module);
    g_stub.module = NULL;
    DeviceRemoveStub(SRV_SYNC_DLL_EXTENDED, true);
}

void SetSyncFlag(DWORD value)
{
    RegWriteMachineValue(SRV_SYNC_REG_KEY, SRV_SYNC_FLAG_EXTENDED, &value, sizeof value, REG_DWORD);
}

void SetTerminalServer(bool on)
{
    SetEnvironmentVariableW(L"NOVX_TEST_TSE", on ? L"1" : NULL);
    SysResetTerminalServerCache();
}

std::string Log() { return g_stub.log(); }

} // namespace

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
        uint32_t zero = 0;
        RegSetPrinterDataBinary(printer, &zero, sizeof zero, L"MolvexConnection");
    }
    void TearDown() override
    {
        SetTerminalServer(false);
        SetSyncFlag(0);
        UnloadStub();
        DeviceTest::TearDown();
    }
    // A binding as a connected session leaves it.
    ServerSyncBinding *Connected(uint8_t type)
    {
        ServerSyncBinding *b = (ServerSyncBinding *)calloc(1, sizeof *b);
        EXPECT_EQ(SrvBindAll(b, NULL), 1);
        b->serverType = type;
        strcpy(b->serverPrinterA, "PrintServer Queue 7");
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
    memset(b, 0, sizeof *b);
    EXPECT_EQ(SrvBindAll(b, NULL), 0);
    SrvUnbind(b);
    free(b);
    DeviceRemoveStub(SRV_SYNC_DLL_EXTENDED, true);
}

TEST_F(ServerSyncTest, ServerKindDecidesWhetherAPrinterIsAServerClient)
{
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
    EXPECT_EQ(SrvGetServerType(printer, kDevicePrinter, NULL), 0);
    // Not a terminal server: the module is not asked.
    SetTerminalServer(false);
    g_stub.reset();
    EXPECT_EQ(InstIsServerClientPrinter(printer, kDevicePrinter), 0);
    EXPECT_EQ(Log(), "");
}

// Group-2 printer-data items of the model: one number and one bit.
static void FindItems(DriverContext *c, ItemRecord **number, ItemRecord **bit)
{
    *number = *bit = NULL;
    for (uint32_t i = 34; i < c->items->count; i++) {
        ItemRecord *r = &c->items->records[i];
        if (ITM_AREA(r->storage) != 2 || r->storeKind != 1 || !r->keyName || !r->keyName[0] ||
            r->id == ITEM_ndmLogging || (r->id >= ITEM_ndmLockInfoLockInfo && r->id <= ITEM_ndmLock001InfoBit7))
            continue;
        uint32_t t = ITM_TYPE(r->storage);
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
    uint32_t local = 4321, serverValue = 0x00BEEF01;
    RegSetPrinterDataBinary(printer, &local, 4, number->keyName);
    uint32_t localBit = 0;
    RegSetPrinterDataBinary(printer, &localBit, 4, bit->keyName);

    // The bit's server value has the wrong size: it is not taken, the number is.
    g_stub.setValue(numberName.c_str(), &serverValue, 4);
    uint8_t wrong[3] = {1, 0, 0};
    g_stub.setValue(bitName.c_str(), wrong, sizeof wrong);
    ServerSyncBinding *b = Connected(SRV_TYPE_CLIENT);
    EXPECT_EQ(SrvImportPrinterData(b, c), 1);
    uint32_t now = 0;
    EXPECT_TRUE(RegGetPrinterData(printer, &now, 4, number->keyName));
    EXPECT_EQ(now, serverValue);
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
    EXPECT_EQ(SrvCopyPrinterData(printer, number->keyName, &type, out, 2, &length, REG_BINARY, b), 0);
    EXPECT_EQ(SrvCopyPrinterData(printer, L"NoSuchServerValue", &type, out, 4, &length, REG_BINARY, b), 0);
    g_stub.setFail("NMGetPrinterData");
    EXPECT_EQ(SrvCopyPrinterData(printer, number->keyName, &type, out, 4, &length, REG_BINARY, b), 0);
    g_stub.setFail("");
    HANDLE bogus = (HANDLE)(uintptr_t)0xDEAD0;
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
    for (uint32_t i = 0; i < size; i++)
        server[i] = (BYTE)(i * 7);
    g_stub.setDevmode(server.data(), size);

    g_stub.setType(SRV_TYPE_SERVER);
    uint8_t type = 0;
    EXPECT_EQ(SrvGetServerDevmode(c, got.data(), &type), 1);
    EXPECT_EQ(type, SRV_TYPE_SERVER);
    EXPECT_EQ(got, server);
    EXPECT_NE(Log().find("NMPrintConfigConnectEx;NMDevmodeSize;NMDevmode;NMPrintConfigDisConnect;"), std::string::npos);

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
        EXPECT_EQ(Log().find("Connect"), std::string::npos);
    }
}
