// Entry discipline of the exports that answer without a printer: loaded the way GDI, the
// spooler and outside applications load them, through LoadLibrary and GetProcAddress.
#include "novx_test.h"
#include "ctx.h"
#include "sys.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <winddi.h>
#include <winspool.h>
#include <string.h>
#include <wchar.h>

// A loaded DLL for the length of a test.
struct Dll {
    HMODULE h;
    // A failed load leaves h null, and the destructor then has nothing to give back.
    explicit Dll(const wchar_t *name) : h(LoadLibraryW(name)) {}
    // Gives back the one reference the constructor took, also when a failed ASSERT returns from
    // the test early. Function pointers got from this object must not be called after it goes out
    // of scope.
    ~Dll() { if (h) FreeLibrary(h); }
    // The compiler can't check F against the export, so each caller has to spell out the exact
    // parameters and calling convention. The step through void * keeps the cast between unrelated
    // function types quiet.
    template <class F> F get(const char *name) const { return (F)(void *)GetProcAddress(h, name); }
};

TEST(GraphicsEntry, QueryDriverInfoCases)
{
    Dll dll(L"novxgr.dll");
    ASSERT_TRUE(dll.h);
    auto query = dll.get<BOOL(APIENTRY *)(DWORD, PVOID, DWORD, PDWORD)>("DrvQueryDriverInfo");
    ASSERT_TRUE(query);
    struct Case { DWORD mode; DWORD size; bool withBuffer; BOOL ok; DWORD error; DWORD needed; };
    // A buffer larger than needed still reports 4, and a missing buffer counts as one that is too
    // small, whatever size is passed with it. The last row refuses the mode itself and leaves the
    // needed size alone.
    const Case cases[] = {
        {DRVQUERY_USERMODE, 4, true, TRUE, 0, 4},
        {DRVQUERY_USERMODE, 8, true, TRUE, 0, 4},
        {DRVQUERY_USERMODE, 3, true, FALSE, ERROR_INSUFFICIENT_BUFFER, 4},
        {DRVQUERY_USERMODE, 4, false, FALSE, ERROR_INSUFFICIENT_BUFFER, 4},
        {2, 4, true, FALSE, ERROR_INVALID_PARAMETER, 0xEEEE},
    };
    for (const Case &c : cases) {
        // The 0xEEEE mark shows whether the call wrote the needed size: it must survive the
        // unknown mode and be replaced by 4 in the other rows.
        DWORD value = 0, needed = 0xEEEE;
        // Clears the thread's error code so that one left by an earlier call can't satisfy the
        // check below.
        SetLastError(0);
        BOOL ok = query(c.mode, c.withBuffer ? &value : NULL, c.size, &needed);
        EXPECT_EQ(ok, c.ok) << "mode " << c.mode << " size " << c.size;
        EXPECT_EQ(needed, c.needed) << "mode " << c.mode << " size " << c.size;
        if (ok)
            EXPECT_EQ(value, 1u);
        else
            EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST(GraphicsEntry, EnableDriverGivesThirtyHooksInOrder)
{
    Dll dll(L"novxgr.dll");
    auto enable = dll.get<BOOL(APIENTRY *)(ULONG, ULONG, DRVENABLEDATA *)>("DrvEnableDriver");
    ASSERT_TRUE(enable);
    DRVENABLEDATA data = {};
    SetLastError(0);
    // 0x2FFFF is one below 0x30000, the version accepted further down, so the two calls pin the
    // lower limit from both sides.
    EXPECT_FALSE(enable(0x2FFFF, sizeof data, &data));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_BAD_DRIVER_LEVEL);
    // With eight-byte pointers DRVENABLEDATA takes 4 + 4 + 8 = 16 bytes, so 15 is one byte short.
    EXPECT_FALSE(enable(0x30101, 15, &data));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    // The driver reports its own version, 0x30101, even when the caller asks with the lower
    // 0x30000.
    ASSERT_TRUE(enable(0x30000, sizeof data, &data));
    EXPECT_EQ(data.iDriverVersion, 0x30101u);
    // Has to be an ASSERT: the loop below reads 30 table entries, and a shorter table would be
    // read past its end.
    ASSERT_EQ(data.c, 30u);
    const ULONG order[30] = {0, 2, 1, 7, 3, 4, 33, 32, 35, 34, 57, 58, 18, 20, 14, 15, 16, 12, 24,
                             37, 13, 19, 26, 28, 27, 64, 65, 69, 53, 23};
    // Compares position by position, so a hook that is present but moved fails as well as a
    // missing one.
    for (int i = 0; i < 30; i++) {
        EXPECT_EQ(data.pdrvfn[i].iFunc, order[i]) << "hook " << i;
        EXPECT_NE((void *)data.pdrvfn[i].pfn, nullptr);
    }
}

TEST(InterfaceEntry, DllMainAnswersOneForEveryReason)
{
    Dll dll(L"novxui.dll");
    // Called through the export, DllMain runs without the loader: the module stays mapped and its
    // reference count doesn't change, whatever reason is passed.
    auto dllMain = dll.get<BOOL(WINAPI *)(HINSTANCE, DWORD, LPVOID)>("DllMain");
    auto docProps = dll.get<LONG(WINAPI *)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW, DWORD)>(
        "DrvDocumentProperties");
    ASSERT_TRUE(dllMain && docProps);
    // The process reasons tear the library down and build it again: the DLL answers after
    // each detach and attach pair, also when the pair comes twice.
    const DWORD reasons[] = {DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH, DLL_PROCESS_ATTACH,
                             DLL_PROCESS_DETACH, DLL_PROCESS_ATTACH, 7 /* unknown */};
    for (DWORD reason : reasons) {
        EXPECT_EQ(dllMain(dll.h, reason, NULL), TRUE) << "reason " << reason;
        // Only an attach is followed by a real call, because between a detach and the next attach
        // the library is torn down. The list leaves the DLL attached, which the unload at the end
        // of the test relies on.
        if (reason == DLL_PROCESS_ATTACH) {
            EXPECT_EQ(docProps(NULL, NULL, NULL, NULL, NULL, 0), 1236) << "after a new attach";
        }
    }
    // Asked again after the unknown reason 7, which must leave the attached library working.
    EXPECT_EQ(docProps(NULL, NULL, NULL, NULL, NULL, 0), 1236);
}

TEST(InterfaceEntry, ReloadStartsFresh)
{
    // Attach, detach and attach again: the second load builds its locks anew.
    for (int i = 0; i < 3; i++) {
        // Declared inside the loop so that its destructor releases the DLL before the next turn
        // loads it again.
        Dll dll(L"novxui.dll");
        ASSERT_TRUE(dll.h);
        auto docProps = dll.get<LONG(WINAPI *)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW, DWORD)>(
            "DrvDocumentProperties");
        EXPECT_EQ(docProps(NULL, NULL, NULL, NULL, NULL, 0), 1236);
    }
    // What the process detach and attach run on the library: a context released into the cache
    // is gone after the detach, and the cache takes contexts again after the attach.
    SysLibraryAttach();
    NovxPrinter printer;
    ASSERT_TRUE(printer.handle);
    // Starts from an empty cache, so the count of 1 below can only come from the context released
    // in this test.
    CtxCacheClear();
    for (int round = 0; round < 2; round++) {
        DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, 4, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr) << "round " << round;
        // Releasing hands the context to the cache, which owns it from here on. The detach below
        // empties that cache, so c must not be used afterwards.
        CtxRelease(c);
        EXPECT_EQ(CtxCacheCount(), 1u) << "round " << round;
        SysLibraryDetach();
        EXPECT_EQ(CtxCacheCount(), 0u) << "round " << round << ": the detach empties the cache";
        // Makes the cache usable for the second round and, after the last round, leaves the
        // library attached for tests that run later in the same process.
        SysLibraryAttach();
    }
}

TEST(InterfaceEntry, SizeQueriesAnswerTheDevmodeSize)
{
    Dll dll(L"novxui.dll");
    auto docProps = dll.get<LONG(WINAPI *)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW, DWORD)>(
        "DrvDocumentProperties");
    auto advanced = dll.get<LONG(WINAPI *)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW)>(
        "DrvAdvancedDocumentProperties");
    ASSERT_TRUE(docProps && advanced);
    // 1236 is the 220 bytes of the public DEVMODEW plus 1016 bytes of driver data. The buffer has
    // exactly that size, though fMode 0 asks for no output into it.
    BYTE out[1236];
    EXPECT_EQ(docProps(NULL, NULL, NULL, NULL, NULL, DM_OUT_BUFFER), 1236); // no output buffer
    EXPECT_EQ(docProps(NULL, NULL, NULL, (PDEVMODEW)out, NULL, 0), 1236);   // fMode 0
    EXPECT_EQ(advanced(NULL, NULL, NULL, NULL, NULL), 1236);
}

TEST(InterfaceEntry, DocumentEventAnswers)
{
    Dll dll(L"novxui.dll");
    auto event = dll.get<int(WINAPI *)(HANDLE, HDC, int, ULONG, PVOID, ULONG, PVOID)>("DrvDocumentEvent");
    ASSERT_TRUE(event);
    struct Case { int event; int answer; };
    // Zero and negative numbers answer 0, the spooler's value for an unsupported event. The two DC
    // creation events answer 1, success, even without a printer handle or DC.
    const Case cases[] = {{0, 0}, {-1, 0}, {-100, 0}, {1 /*CREATEDCPRE*/, 1}, {2 /*CREATEDCPOST*/, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(event(NULL, NULL, c.event, 0, NULL, 0, NULL), c.answer) << "event " << c.event;
}

// The spooler's DEVQUERYPRINT_INFO (the cross headers lack it).
struct JobQueryInfo {
    // The DLL reads this block through a bare pointer, so the order and types of the members must
    // match the spooler's layout exactly.
    WORD cbSize, Level;
    HANDLE hPrinter;
    DEVMODEW *pDevMode;
    LPWSTR pszErrorStr;
    DWORD cchErrorStr, cchNeeded;
};

TEST(InterfaceEntry, DevQueryPrintExHoldsOnlyWithoutInformation)
{
    ASSERT_TRUE(NovxInstallTestPrinter());
    NovxPrinter printer;
    ASSERT_TRUE(printer.handle);
    Dll dll(L"novxui.dll");
    auto query = dll.get<BOOL(WINAPI *)(JobQueryInfo *)>("DevQueryPrintEx");
    ASSERT_TRUE(query);
    EXPECT_FALSE(query(NULL)); // no information block: the job is held

    // The job's own device mode, as the spooler hands it over.
    DEVMODEW job = {};
    wcscpy(job.dmDeviceName, kNovxTestPrinter);
    // dmDriverExtra stays 0, so the block ends with the public part and carries no driver data
    // behind it.
    job.dmSize = sizeof job;
    job.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    job.dmOrientation = DMORIENT_PORTRAIT;
    job.dmPaperSize = DMPAPER_A4;
    // A full copy taken before the first query, compared byte by byte after each case.
    const DEVMODEW before = job;

    // Every other job prints: none is refused by the form check in this build, and no error
    // text is written. The job's device mode is never changed.
    struct Case { const char *what; HANDLE printer; DEVMODEW *dm; };
    const Case cases[] = {
        {"no device mode, no printer", NULL, NULL},
        {"no device mode, the queue", printer.handle, NULL},
        {"the job's device mode on the queue", printer.handle, &job},
    };
    for (const Case &c : cases) {
        wchar_t error[64];
        // The '#' fill and the 0xBEEF in cchNeeded are marks: if either has changed after the
        // call, the DLL wrote an error text or a length for it.
        wmemset(error, L'#', 64);
        JobQueryInfo info = {};
        info.cbSize = sizeof info;
        info.Level = 1;
        info.hPrinter = c.printer;
        info.pDevMode = c.dm;
        info.pszErrorStr = error;
        info.cchErrorStr = 64;
        info.cchNeeded = 0xBEEF;
        EXPECT_TRUE(query(&info)) << c.what;
        EXPECT_EQ(error[0], L'#') << c.what;
        EXPECT_EQ(info.cchNeeded, 0xBEEFu) << c.what;
        EXPECT_EQ(memcmp(&job, &before, sizeof job), 0) << c.what;
    }
}

TEST(InterfaceEntry, UpgradePrinterRefusesBadArguments)
{
    Dll dll(L"novxui.dll");
    auto upgrade = dll.get<BOOL(WINAPI *)(DWORD, LPBYTE)>("DrvUpgradePrinter");
    ASSERT_TRUE(upgrade);
    struct { LPWSTR name; LPWSTR oldDir; } info = {(LPWSTR)L"No Such Printer 42", NULL};
    struct Case { DWORD level; void *info; };
    // The rows fail for different reasons, yet with the same error: an unsupported level, a
    // missing block, and a well-formed block that names a printer which doesn't exist.
    const Case cases[] = {{2, &info}, {1, NULL}, {1, &info}};
    for (const Case &c : cases) {
        SetLastError(0);
        EXPECT_FALSE(upgrade(c.level, (LPBYTE)c.info)) << "level " << c.level;
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER) << "level " << c.level;
    }
}

TEST(ApiEntry, CallsWithoutHandleFailTheDocumentedWay)
{
    Dll dll(L"novxexc.dll");
    ASSERT_TRUE(dll.h);
    // The failure value differs from call to call, so no single test for zero covers them: with
    // handle 0 the last-error query gives -1, while disabling gives 1.
    EXPECT_EQ(dll.get<int(WINAPI *)(const char *)>("NOVXDrvCheckAPIVer")(NULL), 0);
    EXPECT_EQ(dll.get<int(WINAPI *)(const char *)>("NOVXDrvCheckAPIVer")(""), 0);
    EXPECT_EQ(dll.get<int(WINAPI *)(int, void *)>("NOVXDrvInit")(0, NULL), 0);
    EXPECT_EQ(dll.get<int(WINAPI *)(int)>("NOVXDrvGetLastError")(0), -1);
    EXPECT_EQ(dll.get<int(WINAPI *)(int)>("NOVXDrvDisable")(0), 1);
    EXPECT_EQ(dll.get<int(WINAPI *)(int)>("NOVXDrvSaveQualityData")(0), 0);
    EXPECT_EQ(dll.get<int(WINAPI *)(int)>("NOVXDrvRestoreQualityData")(0), 0);
    EXPECT_EQ(dll.get<void *(WINAPI *)(const char *)>("ExcGetExclusive")(NULL), nullptr);
    // A null buffer with size 0 is how a caller asks for the needed size, so the -1 here comes
    // from the missing exclusive and not from the buffer.
    int size = 0;
    EXPECT_EQ(dll.get<int(WINAPI *)(void *, int, char *, int *)>("ExcGetCommandBase")(NULL, 0, NULL, &size), -1);
}
