// The external driver API's test fixture: the installed novxexc loaded with LoadLibrary, its
// twelve exports, a handle on the test queue at level 16 for every test, and readers of what a
// printer keeps outside its device mode.
#pragma once
#include "novx_test.h"
#include "ctx.h"
#include "path.h"
#include "sys.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <stdint.h>
#include <string.h>
#include <map>
#include <string>
#include <thread>
#include <vector>


// GetProcAddress returns an untyped pointer, so the compiler cannot compare these signatures with
// the DLL. A wrong parameter list here shows up only when the call is made.
typedef int(WINAPI *CheckApiVerFn)(const char *);
typedef int(WINAPI *EnableFn)(const char *);
typedef int(WINAPI *InitFn)(int, void *);
typedef int(WINAPI *GetCapsFn)(int, int, void *);
typedef int(WINAPI *GetStatusFn)(int, int, void *, int);
typedef int(WINAPI *SetStatusFn)(int, int, void *, void *, int);
typedef int(WINAPI *GetDevmodeFn)(int, int, void *);
typedef int(WINAPI *GetDevmodeExFn)(int, int, void *, void *);
typedef int(WINAPI *HandleFn)(int);

inline const char kPrinter[] = "NOVX Test Printer";
// The spooler and INI helpers take the wide name and the API takes the narrow one, so the two
// spellings must stay the same.
inline const wchar_t kSecondW[] = L"NOVX ExtApi Second";
inline const char kSecond[] = "NOVX ExtApi Second";
// Bytes of a whole device mode, public part and driver extra together: 220 for DEVMODEW leaves
// 1016 for dmDriverExtra.
inline const int kDevmodeSize = 1236;

// Filled once by the suite's setup and then shared by its tests. The last four exports take
// nothing but a handle, hence their common type.
struct Api {
    HMODULE dll = nullptr;
    CheckApiVerFn checkApiVer;
    EnableFn enable;
    InitFn init;
    GetCapsFn getCaps;
    GetStatusFn getStatus;
    SetStatusFn setStatus;
    GetDevmodeFn getDevmode;
    GetDevmodeExFn getDevmodeEx;
    HandleFn saveQuality, restoreQuality, lastError, disable;
};

// Every value of the printer's data, by name.
inline std::map<std::wstring, std::vector<BYTE>> PrinterDataOf(const wchar_t *printer)
{
    std::map<std::wstring, std::vector<BYTE>> values;
    NovxPrinter p(printer);
    // The first call passes no buffer and only learns the size; the second fetches the values. If
    // that fails the map stays empty, so a test that compares two maps should first assert that
    // one is not empty.
    DWORD needed = 0, count = 0;
    EnumPrinterDataExW(p.handle, L"PrinterDriverData", NULL, 0, &needed, &count);
    std::vector<BYTE> buf(needed ? needed : 1);
    if (EnumPrinterDataExW(p.handle, L"PrinterDriverData", buf.data(), needed, &needed, &count)
        != ERROR_SUCCESS)
        return values;
    // The names and data of the entries point into buf, so they are copied into the map before buf
    // goes away.
    const PRINTER_ENUM_VALUESW *v = (const PRINTER_ENUM_VALUESW *)buf.data();
    for (DWORD i = 0; i < count; i++)
        values[v[i].pValueName] = std::vector<BYTE>(v[i].pData, v[i].pData + v[i].cbData);
    return values;
}

// The per-printer INI file of a printer (a file the queues share, a section each).
inline std::wstring PrinterIniPath(const wchar_t *printer)
{
    NovxPrinter p(printer);
    // The context is opened and destroyed between attach and detach, in this process rather than
    // through the loaded DLL. If no context opens, the path stays empty and PrinterIniSection
    // answers with an empty section.
    SysLibraryAttach();
    std::wstring path;
    DriverContext *ctx = CtxOpen(p.handle, p.handle, CTX_KIND_API);
    if (ctx) {
        path = PathGetPrinterIni(ctx);
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
    }
    SysLibraryDetach();
    return path;
}

// The printer's own section of its per-printer INI file.
inline std::wstring PrinterIniSection(const wchar_t *printer)
{
    std::wstring path = PrinterIniPath(printer);
    if (path.empty())
        return std::wstring();
    std::vector<wchar_t> buf(65536);
    DWORD n = GetPrivateProfileSectionW(printer, buf.data(), (DWORD)buf.size(), path.c_str());
    // The section comes back as key=value strings, each ended by a null. Building the string from
    // the length n keeps those inner nulls, so a comparison covers every entry and not just the
    // first.
    return std::wstring(buf.data(), n);
}

// The folder of the installed driver, with its trailing backslash so that a file name can be
// appended directly. Empty when the spooler gives no driver information.
inline std::wstring DriverFileDir()
{
    NovxPrinter p;
    DWORD needed = 0;
    GetPrinterDriverW(p.handle, NULL, 3, NULL, 0, &needed);
    std::vector<BYTE> buf(needed ? needed : 1);
    if (!GetPrinterDriverW(p.handle, NULL, 3, buf.data(), needed, &needed))
        return std::wstring();
    std::wstring path = ((const DRIVER_INFO_3W *)buf.data())->pDriverPath;
    // The cut falls just after the last backslash: C:\drv\x.dll gives C:\drv\.
    return path.substr(0, path.rfind(L'\\') + 1);
}

// A TrueType face installed on the desktop's device context (the font test of the statuses).
inline std::string InstalledFace()
{
    std::string face;
    HDC dc = GetDC(GetDesktopWindow());
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc, &lf,
                        [](const LOGFONTA *f, const TEXTMETRICA *, DWORD type, LPARAM out) -> int {
                            // Names that start with @ are the vertical variants of a face and are
                            // passed over. The length limit keeps the name and its terminator
                            // within 32 bytes.
                            if ((type & TRUETYPE_FONTTYPE) && f->lfFaceName[0] != '@'
                                && strlen(f->lfFaceName) < 32) {
                                *(std::string *)out = f->lfFaceName;
                                // Zero ends the enumeration, so the first match wins; without a
                                // match the result stays empty.
                                return 0;
                            }
                            return 1;
                        },
                        (LPARAM)&face, 0);
    ReleaseDC(GetDesktopWindow(), dc);
    return face;
}

// The suite installs both printers and binds the DLL once, while each test opens and closes its
// own handle on the first printer. Since the DLL stays loaded between tests, SetUp has to put back
// the level that an earlier test may have changed.
struct ExtApi : testing::Test {
    static inline Api api;
    static inline std::wstring driverIni;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(NovxInstallTestPrinter());
        ASSERT_TRUE(NovxInstallTestPrinter(kSecondW));
        std::wstring dir = DriverFileDir();
        ASSERT_FALSE(dir.empty());
        // Set before the first SetUp runs, because SetLevelInIni writes to this path.
        driverIni = dir + L"NQ48E172.ini";
        // The package's copy in the spooler's driver folder, where an application finds it.
        api.dll = LoadLibraryW((NovxDriverDir() + L"\\novxexc.dll").c_str());
        ASSERT_NE(api.dll, nullptr);
// The field's own type drives the cast, so a new export needs just a field and a BIND line. A
// missing export ends the setup at once and is reported by name.
#define BIND(field, name) api.field = (decltype(api.field))(void *)GetProcAddress(api.dll, name); \
        ASSERT_NE((void *)api.field, nullptr) << name
        BIND(checkApiVer, "NOVXDrvCheckAPIVer");
        BIND(enable, "NOVXDrvEnable");
        BIND(init, "NOVXDrvInit");
        BIND(getCaps, "NOVXDrvGetCaps");
        BIND(getStatus, "NOVXDrvGetStatus");
        BIND(setStatus, "NOVXDrvSetStatus");
        BIND(getDevmode, "NOVXDrvGetDevmode");
        BIND(getDevmodeEx, "NOVXDrvGetDevmodeEx");
        BIND(saveQuality, "NOVXDrvSaveQualityData");
        BIND(restoreQuality, "NOVXDrvRestoreQualityData");
        BIND(lastError, "NOVXDrvGetLastError");
        BIND(disable, "NOVXDrvDisable");
#undef BIND
    }
    static void TearDownTestSuite()
    {
        // Removes the key, so later users of the driver find no level set. The second printer is
        // deleted too, while the first stays installed.
        SetLevelInIni(nullptr);
        NovxDeleteTestPrinter(kSecondW);
    }
    static void SetLevelInIni(const wchar_t *value)
    {
        // A null value deletes the key instead of writing an empty one.
        WritePrivateProfileStringW(L"NOVXAPI", L"NOVXAPIVer", value, driverIni.c_str());
        // The call with three nulls flushes the cached INI file, so that the DLL's next read sees
        // the new value.
        WritePrivateProfileStringW(NULL, NULL, NULL, driverIni.c_str());
    }
    void SetUp() override
    {
        // The level must be in the file before the handle is enabled and initialised.
        SetLevelInIni(L"16");
        handle = api.enable(kPrinter);
        ASSERT_NE(handle, 0);
        // Null instead of a level record returns to the driver's level. The level in use is shared
        // between handles, so without this a test that ended at level 5 would affect the next one.
        EXPECT_EQ(api.init(handle, nullptr), 1);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when the handle is still 0 and there is nothing
        // to disable.
        if (handle) {
            EXPECT_EQ(api.disable(handle), 1);
        }
    }
    std::vector<BYTE> Devmode(int h, int mode = 4)
    {
        // The buffer starts zeroed, so when two results are compared, bytes the API leaves
        // unwritten do not differ by chance.
        std::vector<BYTE> dm(kDevmodeSize);
        EXPECT_EQ(api.getDevmode(h, mode, dm.data()), kDevmodeSize);
        return dm;
    }
    // A 32-bit field of a status record.
    static uint32_t U32(const std::vector<BYTE> &rec, size_t offset)
    {
        uint32_t v;
        // Copied rather than read through a cast pointer, since a record is a plain byte vector
        // and the offset need not be aligned.
        memcpy(&v, rec.data() + offset, 4);
        return v;
    }
    static uint16_t U16(const std::vector<BYTE> &rec, size_t offset)
    {
        uint16_t v;
        memcpy(&v, rec.data() + offset, 2);
        return v;
    }
    // A status record of the size given (with room past it) that starts with its version.
    static std::vector<BYTE> Rec(size_t size, uint32_t version)
    {
        // Rec(32, 1) gives 48 bytes: the version 1 in the first four, zeros in the rest.
        std::vector<BYTE> rec(size + 16, 0);
        memcpy(rec.data(), &version, 4);
        return rec;
    }
    static void Put(std::vector<BYTE> &rec, size_t offset, uint32_t value) { memcpy(rec.data() + offset, &value, 4); }
    static void PutText(std::vector<BYTE> &rec, size_t offset, const char *text)
    {
        // Copies the terminator as well. Neither Put nor PutText checks the record's end, so the
        // caller must pick an offset that leaves room.
        memcpy(rec.data() + offset, text, strlen(text) + 1);
    }
    int Set(int status, std::vector<BYTE> &rec) { return api.setStatus(handle, status, rec.data(), nullptr, 0); }
    // A 32-byte record of the words given (the rest 0) set as the status.
    int SetWords(int status, std::initializer_list<uint32_t> words)
    {
        // Eight words fill the record, so the list may hold no more than that. The first is the
        // version: {1, 2} asks for version 1 with value 2.
        std::vector<BYTE> rec(32, 0);
        int i = 0;
        for (uint32_t w : words)
            memcpy(rec.data() + 4 * i++, &w, 4);
        return Set(status, rec);
    }
    uint32_t Single(int h, int status)
    {
        // Asks for version 1 of a 32-byte record and returns the word after the version, at byte
        // 4. The handle is a parameter so that a test can compare two open printers.
        uint32_t rec[8] = {1};
        EXPECT_EQ(api.getStatus(h, status, rec, 1), 32) << status;
        return rec[1];
    }
    int handle = 0;
};

// A refused change answers -1 with its last error and leaves the device mode as it was.
#define EXPECT_REFUSED(call, error)                                                                    \
    do {                                                                                               \
        std::vector<BYTE> before_ = Devmode(handle);                                                   \
        EXPECT_EQ((call), -1);                                                                         \
        EXPECT_EQ(api.lastError(handle), (error));                                                     \
        EXPECT_EQ(Devmode(handle), before_);                                                           \
    } while (0)
