// Compiled models: the process-wide list and the cache file beside the data file.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;
struct CompiledModel;

// The compiled model of the context's printer (listed, loaded from the cache file or compiled),
// or null. The model belongs to the process-wide list, not to the context.
CompiledModel *MdlLoadForContext(DriverContext *ctx);
// The same for a data file given by path; ctx may be null (no expected-version test when
// writing the cache file).
CompiledModel *MdlLoadForPath(DriverContext *ctx, const wchar_t *path);
// The driver name of the printer, or the model's fallback driver name when the spooler gives none.
wchar_t *MdlGetDriverNameOf(HANDLE printer, wchar_t *buffer, size_t size);
// Frees every listed model.
void MdlCacheFreeAll(void);

// Compiles, builds and relocates an image; writes the cache file when allowed.
CompiledModel *MdlCompileAndCache(DriverContext *ctx, const wchar_t *path, int mayWrite);

// Identity of a data file: last-write time and size.
struct MdlFileStamp {
    FILETIME writeTime;
    uint64_t size;
};
int MdlGetFileStamp(const wchar_t *path, MdlFileStamp *stamp);
CompiledModel *MdlListFind(const wchar_t *path, const MdlFileStamp *stamp);
int MdlListAdd(CompiledModel *model, const wchar_t *path, const MdlFileStamp *stamp);
uint32_t MdlListCount(void);

#define MDL_CACHE_NAME_CHARS 264
// The cache file's name: the data-file path with everything after its last '.' replaced by
// "BCS" (".BCS" appended when there is no '.'). 0 when it does not fit.
int MdlMakeCacheName(wchar_t *buffer, const wchar_t *path);
// A stored image read from the cache file when it is not older than the data file and its
// length equals its size field; null otherwise. The caller frees it with MemFree.
uint8_t *MdlLoadCacheFile(const wchar_t *path);
int MdlWriteCacheFile(const uint8_t *image, const wchar_t *path);
int MdlDeleteCacheFile(const wchar_t *path);

// The language resource DLL's name given by the model (points into the model), or null.
const wchar_t *MdlGetUiResDllName(DriverContext *ctx);
