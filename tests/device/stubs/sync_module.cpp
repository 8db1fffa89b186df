// Stand-in of the maker's server synchronisation module: one simulated print-server queue
// whose printer data, device mode and server kind the test sets through the Stub exports,
// and a log of the calls the driver made. The test keeps the module loaded, so the driver's
// load and free of each call share its state.
#include <windows.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <map>
#include <vector>

// The Stub exports fill global state that plays the print server, and the NM exports answer from
// it in the order a client works: ask for the server type and name, connect, query sizes, fetch
// data, disconnect. The connection is one constant handle, which the data calls compare before
// they answer. Calls pass through one helper that records the export name and can inject an error,
// so a test can check both the sequence and the handling of failures. StubReset puts the simulated
// server back to its defaults between tests.
static int g_type = 17;
static std::map<std::string, std::vector<BYTE>> g_values;
static std::vector<BYTE> g_devmode;
static std::string g_log;
static std::string g_fail; // export that answers an error
static std::wstring g_lastPrinter, g_lastDllPath, g_lastExport;
// Files of the simulated server by their remote path (as the driver hands it), the server's OS
// and the downloads made ("remote>local" lines, local as handed over).
static std::map<std::string, std::vector<BYTE>> g_files;
static DWORD g_osMajor = 10, g_osPlatform = VER_PLATFORM_WIN32_NT;
static std::string g_downloads;
static const HANDLE kConnection = (HANDLE)(uintptr_t)0x5150;
// NMGetServerType widens this name for the caller, and later calls compare the narrow form
// exactly, so the driver has to convert it back to the same bytes.
static const char kServerPrinter[] = "PrintServer Queue 7";

// Appends the name and a semicolon, so a size query and a fetch read "NMDevmodeSize;NMDevmode;".
// The export chosen by StubSetFail gets 5, but is logged all the same.
static int Call(const char *name)
{
    g_log += name;
    g_log += ';';
    return g_fail == name ? 5 : 0;
}

extern "C" {
__declspec(dllexport) void StubReset(void)
{
    g_type = 17;
    g_values.clear();
    g_devmode.clear();
    g_log.clear();
    g_fail.clear();
    g_files.clear();
    g_osMajor = 10;
    g_osPlatform = VER_PLATFORM_WIN32_NT;
    g_downloads.clear();
}
__declspec(dllexport) void StubSetFile(const char *remote, const void *data, DWORD size)
{
    g_files[remote].assign((const BYTE *)data, (const BYTE *)data + size);
}
__declspec(dllexport) void StubSetOs(DWORD major, DWORD platform)
{
    g_osMajor = major;
    g_osPlatform = platform;
}
// The pointer belongs to the string and can become invalid once another download is recorded, so
// callers should copy the text. The same holds for StubLog, whose string grows with each logged
// call.
__declspec(dllexport) const char *StubDownloads(void) { return g_downloads.c_str(); }
__declspec(dllexport) void StubSetType(int type) { g_type = type; }
__declspec(dllexport) void StubSetFail(const char *name) { g_fail = name ? name : ""; }
__declspec(dllexport) void StubSetValue(const char *name, const void *data, DWORD size)
{
    g_values[name].assign((const BYTE *)data, (const BYTE *)data + size);
}
__declspec(dllexport) void StubSetDevmode(const void *data, DWORD size)
{
    g_devmode.assign((const BYTE *)data, (const BYTE *)data + size);
}
__declspec(dllexport) const char *StubLog(void) { return g_log.c_str(); }
// The printer name is written by both NMGetServerType and NMSetDevmode, so index 0 gives that of
// the later call.
__declspec(dllexport) const wchar_t *StubHandOver(int which)
{
    return which == 0 ? g_lastPrinter.c_str() : which == 1 ? g_lastDllPath.c_str() : g_lastExport.c_str();
}

__declspec(dllexport) int NMGetServerType(const wchar_t *printer, DWORD nameBytes, DWORD infoBytes, wchar_t *name,
                                          void *info)
{
    Call("NMGetServerType");
    g_lastPrinter = printer ? printer : L"";
    // Both limits are in bytes: 520 is 260 wide characters, the count given to the conversion
    // below. Smaller buffers are left untouched and get 0.
    if (nameBytes < 520 || infoBytes < 512)
        return 0;
    MultiByteToWideChar(CP_ACP, 0, kServerPrinter, -1, name, 260);
    // Fills the whole size the caller claims, so that claim must not exceed the real buffer.
    memset(info, 0x5A, infoBytes);
    return g_type;
}
__declspec(dllexport) int NMPrintConfigConnect(BYTE, HANDLE *conn, void *)
{
    int r = Call("NMPrintConfigConnect");
    if (!r)
        *conn = kConnection;
    return r;
}
__declspec(dllexport) int NMPrintConfigConnectEx(BYTE, HANDLE *conn, void *, void *, DWORD *status)
{
    int r = Call("NMPrintConfigConnectEx");
    if (!r)
        *conn = kConnection;
    if (status)
        *status = 0;
    return r;
}
__declspec(dllexport) int NMPrintConfigDisConnect(HANDLE conn, void *, BYTE)
{
    // A foreign handle gets 7 and leaves no log entry, so a logged disconnect proves the right
    // connection was closed.
    return conn == kConnection ? Call("NMPrintConfigDisConnect") : 7;
}
__declspec(dllexport) int NMSaveInformationClear(const wchar_t *, BYTE) { return Call("NMSaveInformationClear"); }
__declspec(dllexport) int NMClientOSType(HANDLE, BYTE, OSVERSIONINFOW *os)
{
    int r = Call("NMClientOSType");
    os->dwMajorVersion = g_osMajor;
    os->dwPlatformId = g_osPlatform;
    return r;
}
// Null means a wrong connection, server, key or name. A stored value of zero length still gives a
// pointer, which points into the map and is not the caller's to free.
static std::vector<BYTE> *Value(HANDLE conn, const char *server, const char *key, const char *name)
{
    if (conn != kConnection || strcmp(server, kServerPrinter) || strcmp(key, "PrinterDriverData"))
        return NULL;
    auto it = g_values.find(name);
    return it == g_values.end() ? NULL : &it->second;
}
__declspec(dllexport) int NMGetPrinterDataSize(HANDLE conn, BYTE, const char *server, const char *key,
                                               const char *name, DWORD *size)
{
    // Logged before the lookup, so failed queries show up too. A missing value answers 2 even when
    // an injected 5 is pending.
    int r = Call("NMGetPrinterDataSize");
    std::vector<BYTE> *v = Value(conn, server, key, name);
    if (!v)
        return 2;
    *size = (DWORD)v->size();
    return r;
}
__declspec(dllexport) int NMGetPrinterData(HANDLE conn, BYTE, const char *server, const char *key, const char *name,
                                           DWORD size, BYTE *out)
{
    int r = Call("NMGetPrinterData");
    std::vector<BYTE> *v = Value(conn, server, key, name);
    // A larger buffer is accepted, a smaller one is not: a 9-byte value asked for with 8 gives 2.
    // The copied count is not reported, so callers need the size query first.
    if (!v || size < v->size())
        return 2;
    memcpy(out, v->data(), v->size());
    return r;
}
__declspec(dllexport) int NMDevmodeSize(HANDLE conn, BYTE, const char *server, DWORD *size)
{
    int r = Call("NMDevmodeSize");
    if (conn != kConnection || strcmp(server, kServerPrinter))
        return 2;
    *size = (DWORD)g_devmode.size();
    return r;
}
__declspec(dllexport) int NMDevmode(HANDLE conn, BYTE, const char *, DWORD size, void *out)
{
    int r = Call("NMDevmode");
    // Unlike printer data, the size must match exactly, so the result of NMDevmodeSize has to be
    // passed on unchanged.
    if (conn != kConnection || size != g_devmode.size())
        return 2;
    memcpy(out, g_devmode.data(), size);
    return r;
}
#ifndef SYNC_STUB_BASIC
// Building with SYNC_STUB_BASIC leaves out this export and NMSaveDevmodeClear, so looking them up
// by name fails.
__declspec(dllexport) int NMSetDevmode(BYTE, const wchar_t *printer, const wchar_t *dll, const wchar_t *exportName, int,
                                       int)
{
    g_lastPrinter = printer;
    g_lastDllPath = dll;
    g_lastExport = exportName;
    return Call("NMSetDevmode");
}
__declspec(dllexport) int NMSaveDevmodeClear(void) { return Call("NMSaveDevmodeClear"); }
#endif
__declspec(dllexport) int NMRegFileGetSize(HANDLE conn, BYTE, const char *remote, BYTE, const char *, DWORD *size)
{
    int r = Call("NMRegFileGetSize");
    if (conn != kConnection)
        return 2;
    // An unknown file is reported as size 0 with the normal result, not as an error, so the caller
    // has to look at the size.
    auto it = g_files.find(remote);
    *size = it == g_files.end() ? 0 : (DWORD)it->second.size();
    return r;
}
__declspec(dllexport) int NMRegFileGetData(void) { return Call("NMRegFileGetData"); }
// The local path starts with %SystemDrive%, which the module resolves on this machine.
__declspec(dllexport) int NMGetDataFile(HANDLE conn, BYTE, const char *remote, const char *local, int, int,
                                        DWORD size)
{
    int r = Call("NMGetDataFile");
    auto it = g_files.find(remote);
    if (conn != kConnection || it == g_files.end() || size != it->second.size())
        return 2;
    // Recorded before the injected error is returned, so a download that is made to fail is listed
    // as well.
    g_downloads += std::string(remote) + ">" + local + "\n";
    if (r)
        return r;
    std::string path = local;
    const char prefix[] = "%SystemDrive%";
    // The prefix is matched without regard to case and its 13 characters are replaced: with drive
    // C:, "%SystemDrive%\a.dat" becomes "C:\a.dat". Other paths are used as they are.
    if (_strnicmp(path.c_str(), prefix, sizeof prefix - 1) == 0) {
        char drive[16] = {};
        GetEnvironmentVariableA("SystemDrive", drive, sizeof drive);
        path = std::string(drive[0] ? drive : "C:") + path.substr(sizeof prefix - 1);
    }
    // An existing file is overwritten, but directories are not created, so a missing one ends in
    // 3.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    WriteFile(f, it->second.data(), size, &written, NULL);
    CloseHandle(f);
    return written == size ? 0 : 3;
}
}
