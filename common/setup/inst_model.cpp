// The model database INI that a status monitor reads ("nesdb.ini" of the system directory),
// the install programs of the driver INI, the driver's model name and the batch-install mark
// of the shared per-printer INI.
#include "inst.h"
#include "file.h"
#include "ini.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include "ctx_types.h"
#include <string.h>
#include <wchar.h>

#define INST_MODEL_CHARS 33
#define INST_MODELS_MAX 1000

const wchar_t *InstGetModelName(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return nullptr;
    WorkArea *w = ctx->work;
    IniReadString(L"Models", SysGetDriverName(ctx), L"", w->modelName, INST_MODEL_CHARS, PathGetDriverIni(ctx));
    return w->modelName[0] ? w->modelName : nullptr;
}

int InstHasBatchInstNst(DriverContext *ctx)
{
    if (!ctx || !ctx->model)
        return 0;
    wchar_t path[PATH_CHARS] = {};
    const wchar_t *name = (const wchar_t *)ctx->model->slot[MI_PRINTER_INI];
    if (!name || !PathGetSharedDataDir(path, PATH_CHARS, ctx) || !PathAppend(path, PATH_CHARS, name))
        return 0;
    wchar_t value[64] = {};
    IniReadString(SysGetPrinterName(ctx), L"BatchInstNst", L"", value, 64, path);
    return value[0] != 0;
}

// ---- model database ---------------------------------------------------------------------------

static const wchar_t *InstSkipBlanks(const wchar_t *text)
{
    while (*text == L' ' || *text == L'\t')
        text++;
    return text;
}

// The model name of "Models%d" (n >= 1) or "Models" (n = 0) for the driver, in the work area's
// buffer without leading blanks (cut to 32 characters); null when there is none.
static const wchar_t *InstReadModelName(DriverContext *ctx, int n)
{
    wchar_t section[32];
    if (n)
        swprintf(section, 32, L"Models%d", n);
    else
        wcscpy(section, L"Models");
    WorkArea *w = ctx->work;
    w->modelName[0] = 0;
    IniReadString(section, SysGetDriverName(ctx), L"", w->modelName, INST_MODEL_CHARS, PathGetDriverIni(ctx));
    const wchar_t *name = InstSkipBlanks(w->modelName);
    if (!name[0])
        return nullptr;
    if (name != w->modelName)
        memmove(w->modelName, name, (wcslen(name) + 1) * sizeof(wchar_t));
    return w->modelName;
}

static const wchar_t *InstModelDataDll(DriverContext *ctx)
{
    const wchar_t *dll = ctx->model ? (const wchar_t *)ctx->model->slot[MI_MODELDATA_DLL] : nullptr;
    return dll && dll[0] ? dll : nullptr;
}

struct InstModelEntry {
    wchar_t model[INST_MODEL_CHARS];
    wchar_t loadDll[PATH_CHARS];
    wchar_t resDll[PATH_CHARS];
    wchar_t version[PATH_CHARS];
};

// What the installation says of a model: the install INI's DLL and version, the model data
// DLL from the driver INI's section of the model (or the profile's for the single model).
static void InstReadInstalled(DriverContext *ctx, InstModelEntry *e, int single)
{
    wchar_t install[PATH_CHARS] = {};
    wcsncpy(install, PathGetInstallIni(ctx), PATH_CHARS - 1);
    IniReadString(e->model, L"LoadDll32", L"", e->loadDll, PATH_CHARS, install);
    IniReadString(e->model, L"Version32", L"", e->version, PATH_CHARS, install);
    if (single)
        wcsncpy(e->resDll, InstModelDataDll(ctx), PATH_CHARS - 1);
    else
        IniReadString(e->model, L"ResDll", L"", e->resDll, PATH_CHARS, PathGetDriverIni(ctx));
}

static int InstModelDbPath(wchar_t *path)
{
    path[0] = 0;
    PathBuildSystemFile(path, PATH_CHARS, INST_MODEL_DB_INI);
    return path[0] != 0;
}

static void InstWriteModelEntry(const InstModelEntry *e)
{
    wchar_t db[PATH_CHARS];
    if (!InstModelDbPath(db))
        return;
    if (e->loadDll[0])
        IniWriteString(e->model, L"LoadDll", e->loadDll, db);
    if (e->resDll[0])
        IniWriteString(e->model, L"ResDll", e->resDll, db);
    if (e->version[0])
        IniWriteString(e->model, L"Version", e->version, db);
}

static int InstEntryDiffers(const InstModelEntry *e)
{
    wchar_t db[PATH_CHARS], value[PATH_CHARS];
    if (!InstModelDbPath(db))
        return 0;
    static const wchar_t *const keys[] = {L"LoadDll", L"ResDll", L"Version"};
    const wchar_t *mine[] = {e->loadDll, e->resDll, e->version};
    for (int i = 0; i < 3; i++) {
        value[0] = 0;
        IniReadString(e->model, keys[i], L"", value, PATH_CHARS, db);
        if (_wcsicmp(value, mine[i]) != 0)
            return 1;
    }
    return 0;
}

// Walks the "Models%d" models; check mode rewrites from the first model that differs on.
static int InstWalkModels(DriverContext *ctx, int check)
{
    if (!ctx || !ctx->work)
        return 0;
    InstModelEntry *e = (InstModelEntry *)MemAllocZero(sizeof(InstModelEntry));
    if (!e)
        return 0;
    int found = 0, rewrite = !check;
    for (int n = 1; n <= INST_MODELS_MAX; n++) {
        const wchar_t *model = InstReadModelName(ctx, n);
        if (!model)
            break;
        found = 1;
        if (!InstModelDataDll(ctx))
            continue;
        memset(e, 0, sizeof *e);
        wcsncpy(e->model, model, INST_MODEL_CHARS - 1);
        InstReadInstalled(ctx, e, 0);
        if (!rewrite && InstEntryDiffers(e))
            rewrite = 1;
        if (rewrite)
            InstWriteModelEntry(e);
    }
    MemFree(e);
    return found;
}

int InstRegisterAllModels(DriverContext *ctx) { return InstWalkModels(ctx, 0); }

int InstCheckAllModels(DriverContext *ctx) { return InstWalkModels(ctx, 1); }

// The single model of section "Models"; compare mode registers only when the database differs.
static int InstSingleModel(DriverContext *ctx, int compare)
{
    const wchar_t *model = InstReadModelName(ctx, 0);
    if (!model)
        return 0;
    if (!InstModelDataDll(ctx))
        return 1;
    InstModelEntry *e = (InstModelEntry *)MemAllocZero(sizeof(InstModelEntry));
    if (!e)
        return 0;
    wcsncpy(e->model, model, INST_MODEL_CHARS - 1);
    InstReadInstalled(ctx, e, 1);
    if (!compare || InstEntryDiffers(e))
        InstWriteModelEntry(e);
    MemFree(e);
    return 1;
}

int InstRegisterModel(DriverContext *ctx)
{
    if (InstRegisterAllModels(ctx))
        return 1;
    return ctx && ctx->work ? InstSingleModel(ctx, 0) : 0;
}

int InstUpdateModelDatabase(DriverContext *ctx)
{
    if (InstCheckAllModels(ctx))
        return 1;
    return ctx && ctx->work ? InstSingleModel(ctx, 1) : 0;
}

int InstReadInstallDllInfo(wchar_t *loadDll, size_t loadSize, wchar_t *version, size_t versionSize,
                           DriverContext *ctx)
{
    if (!ctx || !ctx->work || !loadDll || !version)
        return 0;
    const wchar_t *model = InstReadModelName(ctx, 0);
    if (!model)
        return 0;
    wchar_t name[INST_MODEL_CHARS];
    wcscpy(name, model);
    const wchar_t *install = PathGetInstallIni(ctx);
    IniReadString(name, L"LoadDll32", L"", loadDll, (uint32_t)loadSize, install);
    IniReadString(name, L"Version32", L"", version, (uint32_t)versionSize, install);
    return 1;
}

int InstReadModelDbEntry(wchar_t *loadDll, size_t loadSize, wchar_t *resDll, size_t resSize, wchar_t *version,
                         size_t versionSize, const wchar_t *dbPath, DriverContext *ctx)
{
    if (!ctx || !ctx->work || !loadDll || !resDll || !version || !dbPath)
        return 0;
    const wchar_t *model = InstReadModelName(ctx, 0);
    if (!model)
        return 0;
    wchar_t name[INST_MODEL_CHARS];
    wcscpy(name, model);
    IniReadString(name, L"LoadDll", L"", loadDll, (uint32_t)loadSize, dbPath);
    IniReadString(name, L"ResDll", L"", resDll, (uint32_t)resSize, dbPath);
    IniReadString(name, L"Version", L"", version, (uint32_t)versionSize, dbPath);
    return 1;
}

// ---- install programs ---------------------------------------------------------------------------

#define INST_EXPAND_SECTION L"Expand File"

// The program's canonical path when it is a file inside the printer-driver directory (no
// link, no stream, no step out of the folder); 0 otherwise.
static int InstProgramInDriverDir(const wchar_t *dir, const wchar_t *value, wchar_t *program)
{
    if (!value[0] || wcschr(value, L':') || wcschr(value, L'/') || value[0] == L'\\')
        return 0;
    wchar_t joined[PATH_CHARS] = {};
    if (wcslen(dir) + wcslen(value) >= PATH_CHARS)
        return 0;
    wcscpy(joined, dir);
    wcscat(joined, value);
    wchar_t full[PATH_CHARS] = {}, base[PATH_CHARS] = {};
    DWORD n = GetFullPathNameW(joined, PATH_CHARS, full, NULL);
    DWORD m = GetFullPathNameW(dir, PATH_CHARS, base, NULL);
    if (!n || n >= PATH_CHARS || !m || m >= PATH_CHARS)
        return 0;
    size_t b = wcslen(base);
    if (b && base[b - 1] != L'\\') {
        if (b + 1 >= PATH_CHARS)
            return 0;
        wcscat(base, L"\\");
        b++;
    }
    if (_wcsnicmp(full, base, b) != 0 || !full[b])
        return 0;
    DWORD attributes = GetFileAttributesW(full);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) || FileIsLinkEntry(full))
        return 0;
    wcscpy(program, full);
    return 1;
}

static void InstRunProgram(const wchar_t *program, const wchar_t *currentDir)
{
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi = {};
    wchar_t commandLine[PATH_CHARS + 2] = {};
    swprintf(commandLine, PATH_CHARS + 2, L"\"%ls\"", program);
    if (!CreateProcessW(program, commandLine, NULL, NULL, FALSE, 0, NULL, currentDir, &si, &pi))
        return;
    // A program that does not end in time is left running: the set-up must not hang the
    // spooler or keep the install mutex.
    WaitForSingleObject(pi.hProcess, INST_EXPAND_WAIT_MS);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

// The programs run once per printer and installed driver files: the stamp of the driver INI
// (its time, size and folder) they were last run for is kept in the printer's own section of
// the per-printer INI, which every printer of the data folder shares.
#define INST_EXPAND_STAMP_KEY L"ExpandFileStamp"
#define INST_EXPAND_STAMP_CHARS (64 + PATH_CHARS)

static int InstExpandStamp(const wchar_t *driverIni, const wchar_t *dir, wchar_t *stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(driverIni, GetFileExInfoStandard, &data))
        return 0;
    swprintf(stamp, INST_EXPAND_STAMP_CHARS, L"%08lX%08lX-%lu %ls", data.ftLastWriteTime.dwHighDateTime,
             data.ftLastWriteTime.dwLowDateTime, data.nFileSizeLow, dir);
    return 1;
}

static int InstExpandAlreadyRun(DriverContext *ctx, const wchar_t *stamp)
{
    wchar_t done[INST_EXPAND_STAMP_CHARS] = {};
    IniReadString(IniGetPrinterSection(ctx), INST_EXPAND_STAMP_KEY, L"", done, INST_EXPAND_STAMP_CHARS,
                  PathGetPrinterIni(ctx));
    return stamp[0] && wcscmp(done, stamp) == 0;
}

// Earlier drivers kept one stamp for every printer in section "Expand File"; it is dropped.
static void InstDropSharedExpandStamp(DriverContext *ctx, const wchar_t *dir)
{
    wchar_t key[CTX_PATH_CHARS + 8];
    swprintf(key, CTX_PATH_CHARS + 8, L"Run%ls", dir);
    IniWriteString(INST_EXPAND_SECTION, key, NULL, PathGetPrinterIni(ctx));
}

void InstRunExpandCommands(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    wchar_t *buf = (wchar_t *)MemAllocZero(5 * PATH_CHARS * sizeof(wchar_t));
    if (!buf)
        return;
    wchar_t *driverIni = buf, *dir = buf + PATH_CHARS, *systemDir = buf + 2 * PATH_CHARS;
    wchar_t *value = buf + 3 * PATH_CHARS, *program = buf + 4 * PATH_CHARS;
    wcsncpy(driverIni, PathGetDriverIni(ctx), PATH_CHARS - 1);
    wcsncpy(dir, PathGetDriverDir(ctx), PATH_CHARS - 1);
    int systemCount = IniReadInt(INST_EXPAND_SECTION, L"SystemDirfiles", 0, driverIni);
    int driverCount = IniReadInt(INST_EXPAND_SECTION, L"DriverDirfiles", 0, driverIni);
    wchar_t stamp[INST_EXPAND_STAMP_CHARS] = {};
    if ((systemCount > 0 || driverCount > 0) && dir[0] && PathGetSystemDir(systemDir, PATH_CHARS, ctx) &&
        (!InstExpandStamp(driverIni, dir, stamp) || !InstExpandAlreadyRun(ctx, stamp))) {
        struct { const wchar_t *prefix; int count; const wchar_t *current; } lists[] = {
            {L"SystemDir%d", systemCount, systemDir}, {L"DriverDir%d", driverCount, dir}};
        for (auto &list : lists) {
            for (int n = 1; n <= list.count && n <= 64; n++) {
                wchar_t key[32];
                swprintf(key, 32, list.prefix, n);
                value[0] = 0;
                IniReadString(INST_EXPAND_SECTION, key, L"", value, PATH_CHARS, driverIni);
                if (InstProgramInDriverDir(dir, value, program))
                    InstRunProgram(program, list.current);
            }
        }
        if (stamp[0]) {
            IniWriteString(IniGetPrinterSection(ctx), INST_EXPAND_STAMP_KEY, stamp, PathGetPrinterIni(ctx));
            InstDropSharedExpandStamp(ctx, dir);
        }
    }
    MemFree(buf);
}
