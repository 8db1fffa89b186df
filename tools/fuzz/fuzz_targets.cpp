// The table of fuzz targets and the helpers they share. A new parser of outside input is one
// more row here (with its generator and its runner).
#include "fuzz.h"
#include "novx_setup.h"
#include "ctx.h"
#include "sys.h"
#include <string.h>

// Ties each fuzz target's name to its set-up, generator and runner, and supplies the file, memory
// and queue helpers those functions share. A row with NULL in the set-up place has nothing to
// prepare. The helpers keep their results in function-local statics, so the scratch directory, the
// model DLL, the guarded regions, the test queue and its context last for the whole process.
// Targets on the queue therefore work on one context, and what one case changes in it stays until
// something restores it.
const FuzzTarget g_fuzzTargets[] = {
    {"pjl_reply", "PJL replies through PatSetCentroDataTo (novxmdl64)", 20000, FuzzPjlSetUp,
     FuzzPjlGenerate, FuzzPjlRun},
    {"device_id", "IEEE 1284 device-ID strings through PatSetCentroDataTo (novxmdl64)", 20000,
     FuzzPjlSetUp, FuzzDevIdGenerate, FuzzDevIdRun},
    {"pminfo", "PMInfo records through PatPMInfoToPrnInfoEx (novxmdl64)", 20000, NULL,
     FuzzPmInfoGenerate, FuzzPmInfoRun},
    {"model_file", "model description files through the compiler, image build and relocation",
     4000, FuzzModelSetUp, FuzzModelGenerate, FuzzModelRun},
    {"cache_file", "model cache files through the loader and the relocation check", 10000,
     FuzzModelSetUp, FuzzCacheGenerate, FuzzCacheRun},
    {"ini_text", "settings and INI file texts through the shared library's INI text reader", 20000,
     NULL, FuzzIniGenerate, FuzzIniRun},
    {"devmode", "device modes through the shape checks, version reads and sized copies", 20000,
     FuzzDevmodeSetUp, FuzzDevmodeGenerate, FuzzDevmodeRun},
    {"devmode_merge", "device modes merged into a printer's settings (a queue of the fuzz tool's own)",
     5000, FuzzMergeSetUp, FuzzMergeGenerate, FuzzMergeRun},
    {"settings_file", "settings files loaded into a printer's settings by every load kind (same queue)",
     2000, FuzzSettingsSetUp, FuzzSettingsGenerate, FuzzSettingsRun},
    {"device_query", "a device's answers to the silent device query, stored in the device items "
     "(same queue)", 2000, FuzzBidiSetUp, FuzzBidiGenerate, FuzzBidiRun},
    {"printer_data", "a queue's stored font lists and list counts (printer data, per-printer INI), then "
     "DocumentPropertiesW, DeviceCapabilitiesW and the external API's lists (same queue)", 200,
     FuzzPrinterDataSetUp, FuzzPrinterDataGenerate, FuzzPrinterDataRun},
    {"docprops", "device modes through DocumentPropertiesW without a sheet, each output fed back "
     "(same queue)", 1000, FuzzExportsSetUp, FuzzDocPropsGenerate, FuzzDocPropsRun},
    {"convert_devmode", "device modes and output buffers through the interface DLL's "
     "DrvConvertDevMode (same queue)", 500, FuzzExportsSetUp, FuzzConvertGenerate, FuzzConvertRun},
    {"exc_api", "command bases, updates and the listings of the command constraint API through novxexc's "
     "exports with the caller's buffer sizes (same queue)", 500, FuzzExcSetUp, FuzzExcGenerate, FuzzExcRun},
};
// Taken from the array itself, so a new row is counted without touching this line.
const size_t g_fuzzTargetCount = sizeof g_fuzzTargets / sizeof g_fuzzTargets[0];

// Exact, case-sensitive lookup by the first column; an unknown name gives NULL, which the caller
// has to check.
const FuzzTarget *FuzzFindTarget(const char *name)
{
    for (size_t i = 0; i < g_fuzzTargetCount; i++)
        if (strcmp(g_fuzzTargets[i].name, name) == 0)
            return &g_fuzzTargets[i];
    return NULL;
}

std::wstring FuzzSourcePath(const wchar_t *relative) { return NovxSourcePath(relative); }

// A file that can't be opened and a file of no bytes both come back as an empty string, so callers
// can't tell the two apart.
std::string FuzzReadFile(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char buffer[65536];
    DWORD got;
    // ReadFile succeeds with a count of zero at the end of the file, hence the second condition:
    // without it the loop would never end.
    while (ReadFile(h, buffer, sizeof buffer, &got, NULL) && got)
        bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

// Replaces any existing file; the answer is 1 only when every byte was written.
int FuzzWriteFile(const std::wstring &path, const std::string &bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    DWORD written = 0;
    // An empty text skips the write: written stays 0, equals the size, and the freshly truncated
    // file counts as success.
    BOOL ok = bytes.empty() || WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, NULL);
    CloseHandle(h);
    return ok && written == bytes.size();
}

// The process id keeps processes running side by side out of each other's files, and lets one
// process work out another's directory. Id 1234 gives novx_fuzz_1234 under the temp path, which
// GetTempPathW already ends with a backslash.
static std::wstring FuzzScratchDirOf(DWORD processId)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"novx_fuzz_" + std::to_wstring(processId);
}

std::wstring FuzzScratchDir(void)
{
    static std::wstring dir;
    // Created on the first call only; if the directory is removed later, this process still gets
    // the path but no new directory.
    if (dir.empty()) {
        dir = FuzzScratchDirOf(GetCurrentProcessId());
        CreateDirectoryW(dir.c_str(), NULL);
    }
    return dir;
}

// Takes a process id rather than using the current one, so the directory of a process that has
// ended can be removed too.
void FuzzRemoveScratchDir(DWORD processId)
{
    std::wstring dir = FuzzScratchDirOf(processId);
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            // This also passes over the "." and ".." entries. Subdirectories are not descended
            // into.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((dir + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    // Has to come after the files are deleted and the search handle is closed, since
    // RemoveDirectoryW only takes an empty directory.
    RemoveDirectoryW(dir.c_str());
}

HMODULE FuzzModelDataDll(void)
{
    static HMODULE dll;
    // A failed load leaves NULL, so the next call tries again; a loaded module is shared and stays
    // loaded.
    if (!dll)
        dll = LoadLibraryW((NovxBinDir() + L"\\novxmdl64.dll").c_str());
    return dll;
}

// Returns room for length bytes that ends exactly where a no-access page begins, so reading or
// writing one byte too far faults at once. Each slot has one region that is reused: a later call
// for the same slot overwrites the earlier data, and a larger one may free it. Buffers needed at
// the same time must use different slots.
uint8_t *FuzzGuardedSlot(int slot, const void *data, size_t length)
{
    static uint8_t *region[FUZZ_GUARDED_SLOTS];
    static size_t room[FUZZ_GUARDED_SLOTS];
    size_t page = 4096;
    if (length > room[slot]) {
        if (region[slot])
            VirtualFree(region[slot], 0, MEM_RELEASE);
        // Rounded up to whole pages, then to at least 1 MiB so that small growth doesn't
        // reallocate: a length of 5000 gives 8192, then 1048576.
        room[slot] = (length + page - 1) / page * page;
        if (room[slot] < 1024 * 1024)
            room[slot] = 1024 * 1024;
        // Reserves one page more than is committed below; that last page stays inaccessible and is
        // the guard.
        region[slot] = (uint8_t *)VirtualAlloc(NULL, room[slot] + page, MEM_RESERVE, PAGE_NOACCESS);
        VirtualAlloc(region[slot], room[slot], MEM_COMMIT, PAGE_READWRITE);
    }
    // Counted back from the guard page: 5000 bytes in a 1048576-byte region start at offset
    // 1043576. The start is thus only as aligned as the length allows.
    uint8_t *p = region[slot] + room[slot] - length;
    if (data)
        memcpy(p, data, length);
    return p;
}

uint8_t *FuzzGuardedCopy(const void *data, size_t length) { return FuzzGuardedSlot(0, data, length); }

const wchar_t *FuzzQueueName(void) { return L"NOVX Fuzz Queue"; }

int FuzzQueueInstall(void)
{
    static int installed;
    // Three states: 0 not tried, 1 installed, -1 failed. A failure is remembered, so the
    // installation is tried once per process.
    if (!installed)
        installed = NovxInstallTestPrinter(FuzzQueueName()) ? 1 : -1;
    return installed == 1;
}

DriverContext *FuzzQueueContext(void)
{
    static DriverContext *ctx;
    if (ctx)
        return ctx;
    // Runs before the context is opened, and again on each call that finds no cached context.
    SysInitLocks();
    HANDLE printer = NULL;
    if (!FuzzQueueInstall() || !OpenPrinterW((LPWSTR)FuzzQueueName(), &printer, NULL))
        return NULL;
    ctx = CtxOpenWithFlags(printer, printer, 1, CTX_KIND_GENERAL);
    // A context without settings is of no use to the callers, which copy the settings block
    // directly, so it is reported as NULL and not cached.
    if (ctx && !ctx->settings)
        ctx = NULL;
    return ctx;
}
