// Locks, the install mutex, spooler queries, printer facts and the OS probes.
#include <gtest/gtest.h>
#include "core_fixture.h"
#include "inst.h"
#include "novx_test.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "sys.h"
#include "sys_upper.h"
#include <string>
#include <vector>

// Another thread takes lock n and gives it back; Done() tells whether it got through.
struct LockProbe {
    int n;
    HANDLE done = CreateEventW(NULL, TRUE, FALSE, NULL);
    HANDLE thread = NULL;
    explicit LockProbe(int lock) : n(lock)
    {
        thread = CreateThread(NULL, 0, Run, this, 0, NULL);
    }
    ~LockProbe()
    {
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
        CloseHandle(done);
    }
    static DWORD WINAPI Run(void *p)
    {
        LockProbe *probe = (LockProbe *)p;
        SysEnterLock(probe->n);
        SetEvent(probe->done);
        SysLeaveLock(probe->n);
        return 0;
    }
    bool Done(DWORD wait) const { return WaitForSingleObject(done, wait) == WAIT_OBJECT_0; }
};

TEST(SysLocks, OnlyLocksOneAndTwoExist)
{
    // Numbers other than 1 and 2 lock nothing: another thread passes while this one "holds" them.
    for (int n : {0, 3, -1}) {
        SysEnterLock(n);
        LockProbe probe(n);
        EXPECT_TRUE(probe.Done(5000)) << "lock " << n;
        SysLeaveLock(n);
    }
    // Locks 1 and 2 exclude other threads, each on its own, and count recursive entries.
    for (int n : {1, 2}) {
        SysEnterLock(n);
        SysEnterLock(n);
        {
            LockProbe other(3 - n);
            EXPECT_TRUE(other.Done(5000)) << "lock " << 3 - n << " is not lock " << n;
        }
        LockProbe probe(n);
        EXPECT_FALSE(probe.Done(150)) << "lock " << n << " held twice";
        SysLeaveLock(n);
        EXPECT_FALSE(probe.Done(150)) << "lock " << n << " still held once";
        SysLeaveLock(n);
        EXPECT_TRUE(probe.Done(5000)) << "lock " << n << " released";
    }
}

struct MutexHolder {
    HANDLE ready = CreateEventW(NULL, TRUE, FALSE, NULL);
    HANDLE release = CreateEventW(NULL, TRUE, FALSE, NULL);
    HANDLE thread = NULL;
    bool releaseAtEnd = true;
    int took = 0;
    static DWORD WINAPI Run(void *p)
    {
        MutexHolder *h = (MutexHolder *)p;
        h->took = SysLockInstallMutex(NULL);
        SetEvent(h->ready);
        WaitForSingleObject(h->release, INFINITE);
        if (h->releaseAtEnd)
            SysUnlockInstallMutex(NULL);
        return 0;
    }
    explicit MutexHolder(bool releaseIt)
    {
        releaseAtEnd = releaseIt;
        thread = CreateThread(NULL, 0, Run, this, 0, NULL);
        WaitForSingleObject(ready, INFINITE);
    }
    void Finish()
    {
        SetEvent(release);
        WaitForSingleObject(thread, INFINITE);
    }
    ~MutexHolder()
    {
        Finish();
        CloseHandle(thread);
        CloseHandle(ready);
        CloseHandle(release);
    }
};

TEST(SysInstallMutex, IsTheGlobalNamedMutexAndCountsRecursiveTakes)
{
    ASSERT_EQ(SysLockInstallMutex(NULL), 1);
    HANDLE seen = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\NovxMutexTse");
    EXPECT_NE(seen, (HANDLE)NULL);
    ASSERT_EQ(SysLockInstallMutex(NULL), 1);
    SysUnlockInstallMutex(NULL);
    SysUnlockInstallMutex(NULL);
    // Fully released: another handle of the same mutex can take it. Other test programs on the
    // same server take this global mutex too (settings reads in merges), so allow them a moment.
    EXPECT_EQ(WaitForSingleObject(seen, 10000), (DWORD)WAIT_OBJECT_0);
    ReleaseMutex(seen);
    CloseHandle(seen);
}

TEST(SysInstallMutex, BusyMutexTimesOutReportedAndContextsWithFlag0x100PassThrough)
{
    MutexHolder holder(true);
    ASSERT_EQ(holder.took, 1);
    SysSetInstallMutexWait(150);
    SetLastError(0);
    EXPECT_EQ(SysLockInstallMutex(NULL), 0);
    EXPECT_EQ(GetLastError(), (DWORD)WAIT_TIMEOUT);
    // An unlock without a successful take must not release anything.
    SysUnlockInstallMutex(NULL);

    HandContext h;
    h.ctx->work->useInstallMutex = 0;
    EXPECT_EQ(SysLockInstallMutex(h.ctx), 1); // no wait at all
    SysUnlockInstallMutex(h.ctx);
    h.ctx->work->useInstallMutex = 1;
    EXPECT_EQ(SysLockInstallMutex(h.ctx), 0);

    holder.Finish();
    SysSetInstallMutexWait(0);
    EXPECT_EQ(SysLockInstallMutex(h.ctx), 1);
    SysUnlockInstallMutex(h.ctx);
}

TEST(SysInstallMutex, DeadHolderDoesNotHangTheNextTake)
{
    {
        MutexHolder holder(false); // ends its thread still holding the mutex
        ASSERT_EQ(holder.took, 1);
    }
    SysSetInstallMutexWait(2000);
    EXPECT_EQ(SysLockInstallMutex(NULL), 1);
    SysUnlockInstallMutex(NULL);
    SysSetInstallMutexWait(0);
}

class SysPrinter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CoreInstallPrinter()); }
};

TEST_F(SysPrinter, SpoolerQueriesAnswerBlocksOrNull)
{
    NovxPrinter p(kCorePrinter);
    ASSERT_TRUE(p.handle);
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(p.handle, 2);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->pPrinterName, kCorePrinter);
    MemFree(info);
    DRIVER_INFO_3W *drv = (DRIVER_INFO_3W *)SysGetPrinterDriverInfo(p.handle, 3);
    ASSERT_NE(drv, nullptr);
    std::wstring path = drv->pDriverPath;
    EXPECT_NE(path.find(L"novxgr.dll"), std::wstring::npos);
    MemFree(drv);
    EXPECT_EQ(SysGetPrinterInfo(NULL, 2), nullptr);
    EXPECT_EQ(SysGetPrinterDriverInfo(NULL, 3), nullptr);
    wchar_t *name = SysGetPrinterNameAlloc(p.handle);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, kCorePrinter);
    MemFree(name);
}

TEST_F(SysPrinter, PrinterFactsAreCachedInTheContext)
{
    NovxPrinter p(kCorePrinter);
    CoreLightContext c(p.handle);
    ASSERT_NE(c.ctx, nullptr);
    WorkArea *w = c.ctx->work;
    EXPECT_EQ(w->remote, 2); // filled at creation from the PRINTER_INFO_2
    EXPECT_EQ(SysIsRemotePrinter(c.ctx), 0);
    EXPECT_EQ(w->attributesKnown, 1);
    w->attributes |= PRINTER_ATTRIBUTE_ENABLE_BIDI; // the cached value answers
    EXPECT_EQ(SysIsBidiEnabled(c.ctx), 1);
    EXPECT_EQ(SysTestPrinterAttribute(0, c.ctx), 0);
    EXPECT_EQ(SysIsLocalPrinterOf(p.handle), 1);
    EXPECT_EQ(SysIsLocalPrinterOf((HANDLE)(INT_PTR)0x1234), 1); // a failed query counts as local
    EXPECT_EQ(SysIsRemotePrinterOf(NULL), 0);
    PRINTER_INFO_2W remote = {};
    remote.pServerName = (LPWSTR)L"\\\\server";
    EXPECT_EQ(SysInfoIsRemote(&remote), 1);
    EXPECT_EQ(SysInfoIsRemote(NULL), 0);
}

TEST_F(SysPrinter, StoredPrinterNameDecidesWhetherTheNameChanged)
{
    NovxPrinter p(kCorePrinter);
    PRINTER_INFO_2W info = {};
    info.pPrinterName = (LPWSTR)kCorePrinter;
    CoreClearPrinterValue(p.handle, L"NOVXPrinterName");
    EXPECT_EQ(InstPrinterNameChanged(p.handle, &info), 1);
    {
        // A queue that never had the value.
        std::wstring fresh = L"NOVX Core Fresh " + std::to_wstring(GetTickCount());
        ASSERT_TRUE(NovxInstallTestPrinter(fresh.c_str()));
        {
            NovxPrinter f(fresh.c_str());
            // Adding the queue asked the driver for its settings, which stored the name: a
            // queue set up before the name was kept is one without it.
            CoreClearPrinterValue(f.handle, L"NOVXPrinterName");
            PRINTER_INFO_2W freshInfo = {};
            freshInfo.pPrinterName = (LPWSTR)fresh.c_str();
            EXPECT_EQ(InstPrinterNameChanged(f.handle, &freshInfo), 1);
        }
        NovxDeleteTestPrinter(fresh.c_str());
    }
    const wchar_t upper[] = L"NOVX CORE SERVICES PRINTER";
    ASSERT_TRUE(RegSetPrinterDataString(p.handle, upper, sizeof upper, L"NOVXPrinterName"));
    EXPECT_EQ(InstPrinterNameChanged(p.handle, &info), 0);
    const wchar_t other[] = L"Another queue";
    ASSERT_TRUE(RegSetPrinterDataString(p.handle, other, sizeof other, L"NOVXPrinterName"));
    EXPECT_EQ(InstPrinterNameChanged(p.handle, &info), 1);
    EXPECT_EQ(InstPrinterNameChanged(p.handle, NULL), 0);
    info.pServerName = (LPWSTR)L"\\\\server";
    EXPECT_EQ(InstPrinterNameChanged(p.handle, &info), 0);
    ASSERT_TRUE(RegWritePrinterNameData(p.handle));
    info.pServerName = NULL;
    EXPECT_EQ(InstPrinterNameChanged(p.handle, &info), 0);
}

TEST(SysProbes, VersionAndAdministrator)
{
    OSVERSIONINFOW v;
    ASSERT_EQ(SysGetVersionInfo(&v), 1);
    EXPECT_EQ(v.dwOSVersionInfoSize, 276u);
    EXPECT_EQ(SysIsNt5OrLater(), 1);
    EXPECT_EQ(SysIsVistaOrLater(), v.dwMajorVersion > 5 ? 1 : 0);
    EXPECT_EQ(SysIsWin9x(), 0);
    EXPECT_EQ(SysIsWin2000PreSp4(), 0);
    EXPECT_EQ(SysIsWin2000Sp4(), 0);
    int admin = SysIsAdministrator();
    EXPECT_TRUE(admin == 0 || admin == 1);
    EXPECT_EQ(SysIsAdminIfRequired(NULL), admin);
    HandContext h;
    h.ctx->work->adminTest = 0;
    EXPECT_EQ(SysIsAdminIfRequired(h.ctx), 1);
    h.ctx->work->adminTest = 1;
    EXPECT_EQ(SysIsAdminIfRequired(h.ctx), admin);
}

// The administrator answer is kept for the process token it was given for and is the answer of
// a fresh check; a check, fresh or kept, leaves the thread's own impersonation as it was (the
// check impersonates the process itself in between). The caller's SID is the process user's.
TEST(SysProbes, AdministratorAnswerKeptAndImpersonationLeftInPlace)
{
    SysForgetTokenAnswers();
    int fresh = SysIsAdministrator();
    EXPECT_EQ(SysIsAdministrator(), fresh) << "kept";

    HANDLE process = NULL;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &process));
    BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(process, TokenUser, buffer, sizeof buffer, &size));
    CloseHandle(process);
    PSID user = ((TOKEN_USER *)buffer)->User.Sid;

    ASSERT_TRUE(ImpersonateSelf(SecurityIdentification));
    HANDLE before = NULL;
    ASSERT_TRUE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &before));
    TOKEN_STATISTICS was = {};
    ASSERT_TRUE(GetTokenInformation(before, TokenStatistics, &was, sizeof was, &size));
    CloseHandle(before);
    for (int kept = 0; kept < 2; kept++) {
        if (!kept)
            SysForgetTokenAnswers();
        EXPECT_EQ(SysIsAdministrator(), fresh) << "kept " << kept;
        HANDLE after = NULL;
        ASSERT_TRUE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &after))
            << "kept " << kept << ": the thread's impersonation was dropped";
        TOKEN_STATISTICS is = {};
        ASSERT_TRUE(GetTokenInformation(after, TokenStatistics, &is, sizeof is, &size));
        CloseHandle(after);
        EXPECT_EQ(is.TokenId.LowPart, was.TokenId.LowPart) << "kept " << kept;
        EXPECT_EQ(is.ImpersonationLevel, SecurityIdentification) << "kept " << kept;
        BYTE sid[SECURITY_MAX_SID_SIZE];
        uint32_t length = 0;
        ASSERT_EQ(SysGetCallerSid(sid, sizeof sid, &length), 1);
        EXPECT_TRUE(EqualSid(sid, user)) << "impersonating";
    }
    RevertToSelf();
    BYTE sid[SECURITY_MAX_SID_SIZE];
    uint32_t length = 0;
    for (int kept = 0; kept < 2; kept++) {
        ASSERT_EQ(SysGetCallerSid(sid, sizeof sid, &length), 1);
        EXPECT_EQ(length, GetLengthSid(user));
        EXPECT_TRUE(EqualSid(sid, user)) << "kept " << kept;
    }
    EXPECT_EQ(SysGetCallerSid(sid, 4, &length), 0) << "a buffer too small for the SID";
}

// The probe DLL of the driver directory answers for the printers of that directory only; the
// null printer keeps the answer of the OS.
TEST_F(SysPrinter, TerminalServerProbeDecidesPerDriverDirectory)
{
    if (!SysIsServer2003OrLater())
        GTEST_SKIP() << "the probe DLL is asked on Server 2003 and later only";
    NovxPrinter p(kCorePrinter);
    wchar_t dir[MAX_PATH] = {};
    PathGetDriverDirOf(p.handle, dir);
    std::wstring probe = std::wstring(dir) + L"NQ00C150.dll";
    int suite = SysDetectTerminalServer(NULL);

    SysResetTerminalServerCache();
    DeleteFileW(probe.c_str());
    EXPECT_EQ(SysDetectTerminalServer(p.handle), 0); // no probe DLL

    ASSERT_TRUE(CopyFileW((NovxBinDir() + L"\\NQ00C150.dll").c_str(), probe.c_str(), FALSE));
    SetEnvironmentVariableW(L"NOVX_TEST_TSE", L"1");
    EXPECT_EQ(SysDetectTerminalServer(p.handle), 1);
    EXPECT_EQ(SysIsTerminalServer(p.handle), 1);
    EXPECT_EQ(SysIsTerminalServer(NULL), suite);

    // Terminal-server mode: per-user INI, except for contexts of the set-up.
    {
        CoreLightContext c(p.handle);
        ASSERT_NE(c.ctx, nullptr);
        wchar_t user[MAX_PATH] = {};
        ASSERT_NE(PathGetUserDataDirOf(user, MAX_PATH, p.handle), 0u);
        std::wstring expectUser = std::wstring(user) + L"\\NQ48E170.ini";
        EXPECT_EQ(std::wstring(PathGetPrinterIni(c.ctx)), expectUser);
        c.ctx->work->kind |= CTX_KIND_SETUP_BIT;
        EXPECT_EQ(std::wstring(PathGetPrinterIni(c.ctx)), std::wstring(L"C:\\_novx\\NQ48E170.ini"));
    }

    // The answer stays cached for the directory.
    SetEnvironmentVariableW(L"NOVX_TEST_TSE", NULL);
    EXPECT_EQ(SysIsTerminalServer(p.handle), 1);
    SysResetTerminalServerCache();
    EXPECT_EQ(SysIsTerminalServer(p.handle), 0);
    DeleteFileW(probe.c_str());
    SysResetTerminalServerCache();
}

// The test main binds the library's record as a driver DLL's process attach does: every entry of
// it is set (an entry the binder forgot would leave its callers on the missing path for good).
TEST(SysUpperCalls, EveryEntryIsBound)
{
    typedef void (*AnyEntry)(void);
    static_assert(sizeof(SysUpperCalls) % sizeof(AnyEntry) == 0, "the record holds entry points only");
    const SysUpperCalls *calls = SysGetUpperCalls();
    ASSERT_NE(calls, nullptr);
    const size_t count = sizeof(SysUpperCalls) / sizeof(AnyEntry);
    for (size_t i = 0; i < count; i++) {
        AnyEntry entry;
        memcpy(&entry, (const char *)calls + i * sizeof(AnyEntry), sizeof entry);
        EXPECT_NE((void *)entry, nullptr) << "entry " << i;
    }
}

typedef int(WINAPI *ExtEnableFn)(const char *);
typedef int(WINAPI *ExtInitFn)(int, void *);
typedef int(WINAPI *ExtGetCapsFn)(int, int, void *);
typedef int(WINAPI *ExtHandleFn)(int);

// The API DLL binds its own copy of the record when it is loaded, before any of its exports runs:
// the paper names of its first call come from the language DLL, whose name the model gives
// through the record (without it every name would be empty).
TEST(SysUpperCalls, TheApiDllIsBoundBeforeItsFirstExport)
{
    ASSERT_TRUE(NovxInstallTestPrinter());
    HMODULE dll = LoadLibraryW((NovxDriverDir() + L"\\novxexc.dll").c_str());
    ASSERT_NE(dll, (HMODULE)NULL);
    ExtEnableFn enable = (ExtEnableFn)(void *)GetProcAddress(dll, "NOVXDrvEnable");
    ExtInitFn init = (ExtInitFn)(void *)GetProcAddress(dll, "NOVXDrvInit");
    ExtGetCapsFn getCaps = (ExtGetCapsFn)(void *)GetProcAddress(dll, "NOVXDrvGetCaps");
    ExtHandleFn disable = (ExtHandleFn)(void *)GetProcAddress(dll, "NOVXDrvDisable");
    ASSERT_TRUE(enable && init && getCaps && disable);
    char printer[64] = {};
    WideCharToMultiByte(CP_ACP, 0, kNovxTestPrinter, -1, printer, sizeof printer - 1, NULL, NULL);
    int handle = enable(printer);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(init(handle, nullptr), 1);
    const int kPaperNames = 11, kWidth = 64;
    int count = getCaps(handle, kPaperNames, nullptr);
    ASSERT_GT(count, 0);
    std::vector<char> names((size_t)count * kWidth + 1, 0);
    ASSERT_EQ(getCaps(handle, kPaperNames, names.data()), count);
    bool a4 = false;
    for (int i = 0; i < count; i++) {
        std::string name(names.data() + (size_t)i * kWidth, strnlen(names.data() + (size_t)i * kWidth, kWidth));
        EXPECT_FALSE(name.empty()) << "paper " << i;
        a4 |= name.rfind("A4", 0) == 0;
    }
    EXPECT_TRUE(a4);
    EXPECT_EQ(disable(handle), 1);
    FreeLibrary(dll);
}
