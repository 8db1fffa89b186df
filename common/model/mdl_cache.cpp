// The process-wide list of compiled models and the cache file beside the data file.
#include "mdl.h"
#include "mdl_compile.h"
#include "ctx_types.h"
#include "file.h"
#include "sys.h"
#include "mem.h"
#include "itm_template.h"
#include <string.h>

// A listed model is keyed by the whole data-file path and the file's time and size, so that a
// data file replaced while the process runs (a driver upgrade) gets its own model.
struct ModelListNode {
    ModelListNode *next;
    CompiledModel *model;
    wchar_t *path;
    MdlFileStamp stamp;
};

static ModelListNode *g_modelFirst;
static ModelListNode *g_modelLast;
// Contexts opened without the install mutex load models too: the list has a lock of its own.
static SRWLOCK g_modelLock = SRWLOCK_INIT;

int MdlGetFileStamp(const wchar_t *path, MdlFileStamp *stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!path || !GetFileAttributesExW(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    stamp->writeTime = data.ftLastWriteTime;
    stamp->size = (uint64_t)data.nFileSizeHigh << 32 | data.nFileSizeLow;
    return 1;
}

static int MdlSameStamp(const MdlFileStamp *a, const MdlFileStamp *b)
{
    return a->size == b->size && CompareFileTime(&a->writeTime, &b->writeTime) == 0;
}

static CompiledModel *MdlListFindLocked(const wchar_t *path, const MdlFileStamp *stamp)
{
    for (ModelListNode *n = g_modelFirst; n; n = n->next)
        if (_wcsicmp(n->path, path) == 0 && MdlSameStamp(&n->stamp, stamp))
            return n->model;
    return NULL;
}

CompiledModel *MdlListFind(const wchar_t *path, const MdlFileStamp *stamp)
{
    if (!path || !stamp)
        return NULL;
    AcquireSRWLockShared(&g_modelLock);
    CompiledModel *m = MdlListFindLocked(path, stamp);
    ReleaseSRWLockShared(&g_modelLock);
    return m;
}

static ModelListNode *MdlNewListNode(CompiledModel *model, const wchar_t *path, const MdlFileStamp *stamp)
{
    ModelListNode *n = (ModelListNode *)MemAllocZero(sizeof(ModelListNode));
    size_t len = wcslen(path);
    wchar_t *copy = (wchar_t *)MemAllocZero((len + 1) * sizeof(wchar_t));
    if (!n || !copy) {
        MemFree(n);
        MemFree(copy);
        return NULL;
    }
    memcpy(copy, path, len * sizeof(wchar_t));
    n->model = model;
    n->path = copy;
    n->stamp = *stamp;
    return n;
}

static void MdlAppendLocked(ModelListNode *n)
{
    if (g_modelLast)
        g_modelLast->next = n;
    else
        g_modelFirst = n;
    g_modelLast = n;
}

int MdlListAdd(CompiledModel *model, const wchar_t *path, const MdlFileStamp *stamp)
{
    if (!model || !path || !stamp)
        return 0;
    ModelListNode *n = MdlNewListNode(model, path, stamp);
    if (!n)
        return 0;
    AcquireSRWLockExclusive(&g_modelLock);
    MdlAppendLocked(n);
    ReleaseSRWLockExclusive(&g_modelLock);
    return 1;
}

// Lists a model unless another thread listed one for the same file meanwhile; gives the model
// that stays listed (the other one is freed).
static CompiledModel *MdlListAddOnce(CompiledModel *model, const wchar_t *path, const MdlFileStamp *stamp)
{
    ModelListNode *n = MdlNewListNode(model, path, stamp);
    if (!n) {
        MemFree(model); // nobody could ever free it
        return NULL;
    }
    AcquireSRWLockExclusive(&g_modelLock);
    CompiledModel *listed = MdlListFindLocked(path, stamp);
    if (!listed)
        MdlAppendLocked(n);
    ReleaseSRWLockExclusive(&g_modelLock);
    if (listed) {
        MemFree(n->path);
        MemFree(n);
        MemFree(model);
        return listed;
    }
    return model;
}

uint32_t MdlListCount(void)
{
    uint32_t count = 0;
    AcquireSRWLockShared(&g_modelLock);
    for (ModelListNode *n = g_modelFirst; n; n = n->next)
        count++;
    ReleaseSRWLockShared(&g_modelLock);
    return count;
}

void MdlCacheFreeAll(void)
{
    AcquireSRWLockExclusive(&g_modelLock);
    ModelListNode *n = g_modelFirst;
    g_modelFirst = g_modelLast = NULL;
    ReleaseSRWLockExclusive(&g_modelLock);
    while (n) {
        ModelListNode *next = n->next;
        MemFree(n->model);
        MemFree(n->path);
        MemFree(n);
        n = next;
    }
}

// ---- the cache file -------------------------------------------------------------------------

int MdlMakeCacheName(wchar_t *buffer, const wchar_t *path)
{
    if (!buffer || !path)
        return 0;
    size_t len = wcslen(path);
    const wchar_t *dot = wcsrchr(path, L'.');
    size_t keep = dot ? (size_t)(dot - path) + 1 : len;
    size_t need = keep + (dot ? 0 : 1) + 3;
    if (need + 1 > MDL_CACHE_NAME_CHARS) {
        buffer[0] = 0;
        return 0; // too long for the cache-name buffer: the model is simply not cached
    }
    memcpy(buffer, path, keep * sizeof(wchar_t));
    size_t pos = keep;
    if (!dot)
        buffer[pos++] = L'.';
    memcpy(buffer + pos, L"BCS", 4 * sizeof(wchar_t));
    return 1;
}

uint8_t *MdlLoadCacheFile(const wchar_t *path)
{
    wchar_t cacheName[MDL_CACHE_NAME_CHARS];
    if (!MdlMakeCacheName(cacheName, path))
        return NULL;
    MdlFileStamp data, cache;
    if (!MdlGetFileStamp(path, &data) || !MdlGetFileStamp(cacheName, &cache) ||
        CompareFileTime(&cache.writeTime, &data.writeTime) < 0)
        return NULL; // no cache file, or one older than the data file
    if (cache.size <= MDL_HEADER_SIZE || cache.size > 0x7FFFFFF0u)
        return NULL;
    uint32_t size = 0;
    uint8_t *image = FileReadWhole(cacheName, (uint32_t)cache.size, 0, &size, NULL);
    if (image && (size != cache.size || ((const ModelHeader *)image)->size != size)) {
        MemFree(image);
        return NULL;
    }
    return image;
}

int MdlWriteCacheFile(const uint8_t *image, const wchar_t *path)
{
    wchar_t cacheName[MDL_CACHE_NAME_CHARS];
    if (!image || !MdlMakeCacheName(cacheName, path))
        return 0;
    HANDLE h = CreateFileW(cacheName, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0; // a folder we may not write to: the model is used all the same
    uint32_t size = ((const ModelHeader *)image)->size;
    DWORD written = 0;
    BOOL ok = WriteFile(h, image, size, &written, NULL) && written == size;
    CloseHandle(h);
    if (!ok)
        DeleteFileW(cacheName); // never leave a short cache file behind
    return ok ? 1 : 0;
}

int MdlDeleteCacheFile(const wchar_t *path)
{
    wchar_t cacheName[MDL_CACHE_NAME_CHARS];
    if (!MdlMakeCacheName(cacheName, path))
        return 0;
    return DeleteFileW(cacheName) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

// ---- loading -----------------------------------------------------------------------------------

// The compiled-model version this build accepts, from the context's model profile.
static const wchar_t *MdlExpectedVersion(DriverContext *ctx)
{
    const ModelInfo *info = ctx && ctx->model ? ctx->model : ItmGetTemplateContext()->model;
    const wchar_t *v = info ? (const wchar_t *)info->slot[MI_MODEL_VERSION] : NULL;
    return v ? v : L"";
}

CompiledModel *MdlCompileAndCache(DriverContext *ctx, const wchar_t *path, int mayWrite)
{
    uint8_t *image = MdlBuildImage(MdlCompile(path));
    if (!image)
        return NULL;
    const ModelHeader *h = (const ModelHeader *)image;
    if (mayWrite && (!ctx || _wcsicmp(MdlExpectedVersion(ctx), h->fileVersion) == 0))
        MdlWriteCacheFile(image, path);
    CompiledModel *model = MdlRelocate(image);
    if (!model)
        MemFree(image);
    return model;
}

// Runs under the install mutex; without it (serialised 0) the model is compiled in memory and
// the cache file neither read, written nor deleted.
static CompiledModel *MdlLoadLocked(DriverContext *ctx, const wchar_t *path, int serialised)
{
    MdlFileStamp stamp;
    if (!MdlGetFileStamp(path, &stamp))
        return NULL;
    CompiledModel *model = MdlListFind(path, &stamp);
    if (model)
        return model;
    if (!serialised) {
        model = MdlCompileAndCache(ctx, path, 0);
        return model ? MdlListAddOnce(model, path, &stamp) : NULL;
    }
    int mayWrite = 1;
    uint8_t *image = MdlLoadCacheFile(path);
    if (image) {
        wchar_t version[15] = {0};
        MdlReadFileVersion(path, version);
        if (_wcsicmp(MdlExpectedVersion(ctx), version) != 0)
            mayWrite = 0;
        if (mayWrite && _wcsicmp(((ModelHeader *)image)->fileVersion, version) == 0) {
            model = MdlRelocate(image);
            if (!model) {
                // A cache file that fails the checks is discarded and the data file compiled.
                MemFree(image);
                MdlDeleteCacheFile(path);
            }
        } else {
            MemFree(image);
            MdlDeleteCacheFile(path);
        }
    }
    if (!model)
        model = MdlCompileAndCache(ctx, path, mayWrite);
    return model ? MdlListAddOnce(model, path, &stamp) : NULL;
}

CompiledModel *MdlLoadForPath(DriverContext *ctx, const wchar_t *path)
{
    if (!path)
        return NULL;
    int locked = SysLockInstallMutex(ctx);
    CompiledModel *model = MdlLoadLocked(ctx, path, locked);
    if (locked)
        SysUnlockInstallMutex(ctx);
    return model;
}

CompiledModel *MdlLoadForContext(DriverContext *ctx)
{
    if (!ctx)
        return NULL;
    CompiledModel *model = NULL;
    wchar_t *path = MdlGetDataFilePath(ctx->printer);
    // A model listed for the data file as it is now needs no loading, and so not the mutex.
    MdlFileStamp stamp;
    if (path && MdlGetFileStamp(path, &stamp))
        model = MdlListFind(path, &stamp);
    if (model) {
        MemFree(path);
        return model;
    }
    int locked = SysLockInstallMutex(ctx);
    if (path)
        model = MdlLoadLocked(ctx, path, locked);
    MemFree(path);
    if (locked)
        SysUnlockInstallMutex(ctx);
    if (!model)
        SetLastError(ERROR_FILE_NOT_FOUND);
    return model;
}
