// Benchmark of the compiled model: compile time, cache-file load time, and the time to open a
// context with its model cold (compiled), from the cache file, and with the model listed in the
// process. Each figure is the median of repeated runs.
//
// Usage: novx_model_bench.exe [runs] [data file]   (default: 25 runs, the shipped model file)
#include "novx_setup.h"
#include "mdl.h"
#include "mdl_compile.h"
#include "ctx.h"
#include "sys.h"
#include "mem.h"
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <vector>
#include "bench_clock.h"
#include "ucf_bind.h"

static bool CopyTo(const std::wstring &from, const std::wstring &to)
{
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

static void DeleteCache(const std::wstring &data)
{
    MdlDeleteCacheFile(data.c_str());
}

int wmain(int argc, wchar_t **argv)
{
    UcfBindLibrary();
    int runs = argc > 1 ? _wtoi(argv[1]) : 25;
    if (runs < 1)
        runs = 25;
    std::wstring source = argc > 2 ? argv[2] : NovxSourcePath(L"common/data/NQ48C170.dat");
    SysInitLocks();

    // A private copy of the data file, so that its cache file can be made and removed freely.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + L"novx_model_bench";
    CreateDirectoryW(dir.c_str(), NULL);
    std::wstring data = dir + L"\\NQ48C170.dat";
    if (!CopyTo(source, data)) {
        fwprintf(stderr, L"cannot copy %ls\n", source.c_str());
        return 1;
    }

    std::vector<double> compile, cacheRead, cacheLoad, openCold, openCache, openListed;
    uint32_t imageSize = 0, nodes = 0;
    for (int i = 0; i < runs; i++) {
        double t0 = Now();
        uint8_t *image = MdlBuildImage(MdlCompile(data.c_str()));
        CompiledModel *m = MdlRelocate(image);
        double t1 = Now();
        if (!m) {
            fwprintf(stderr, L"the data file does not compile\n");
            return 1;
        }
        compile.push_back(t1 - t0);
        imageSize = m->header.size;
        nodes = 0;
        for (const ItemNode *n = m->header.chain; n; n = n->next)
            nodes++;
        MemFree(m);
    }

    // Cache file: reading and relocating alone, then the whole load of an unlisted model.
    DeleteCache(data);
    MdlCacheFreeAll();
    if (!MdlLoadForPath(NULL, data.c_str())) {
        fwprintf(stderr, L"the model does not load\n");
        return 1;
    }
    for (int i = 0; i < runs; i++) {
        double t0 = Now();
        uint8_t *image = MdlLoadCacheFile(data.c_str());
        CompiledModel *m = MdlRelocate(image);
        double t1 = Now();
        if (!m) {
            fwprintf(stderr, L"the cache file does not load\n");
            return 1;
        }
        cacheRead.push_back(t1 - t0);
        MemFree(m);
        MdlCacheFreeAll();
        t0 = Now();
        m = MdlLoadForPath(NULL, data.c_str());
        t1 = Now();
        cacheLoad.push_back(t1 - t0);
    }

    // Parts of a load from the cache file.
    std::vector<double> readOnly, relocOnly, versionOnly;
    for (int i = 0; i < runs; i++) {
        double t0 = Now();
        uint8_t *image = MdlLoadCacheFile(data.c_str());
        double t1 = Now();
        CompiledModel *m = MdlRelocate(image);
        double t2 = Now();
        wchar_t version[15] = {0};
        MdlReadFileVersion(data.c_str(), version);
        double t3 = Now();
        readOnly.push_back(t1 - t0);
        relocOnly.push_back(t2 - t1);
        versionOnly.push_back(t3 - t2);
        MemFree(m);
    }

    // Context opens on the installed queue (mode 0: the model and the settings).
    if (!NovxInstallTestPrinter()) {
        fwprintf(stderr, L"cannot install the test queue\n");
        return 1;
    }
    NovxPrinter printer;
    wchar_t *installed = printer.handle ? MdlGetDataFilePath(printer.handle) : NULL;
    if (!installed) {
        fwprintf(stderr, L"cannot open the test queue\n");
        return 1;
    }
    CopyTo(source, installed); // the data file of this tree
    for (int i = 0; i < runs; i++) {
        MdlCacheFreeAll();
        DeleteCache(installed);
        double t0 = Now();
        DriverContext *c = CtxOpenWithFlags(printer.handle, NULL, 0, CTX_KIND_GENERAL);
        double t1 = Now();
        if (!c || !c->compiled) {
            fwprintf(stderr, L"the context does not open\n");
            return 1;
        }
        openCold.push_back(t1 - t0);
        CtxDestroy(c, CTX_RELEASE_DESTROY);

        MdlCacheFreeAll();
        t0 = Now();
        c = CtxOpenWithFlags(printer.handle, NULL, 0, CTX_KIND_GENERAL);
        t1 = Now();
        openCache.push_back(t1 - t0);
        CtxDestroy(c, CTX_RELEASE_DESTROY);

        t0 = Now();
        c = CtxOpenWithFlags(printer.handle, NULL, 0, CTX_KIND_GENERAL);
        t1 = Now();
        openListed.push_back(t1 - t0);
        CtxDestroy(c, CTX_RELEASE_DESTROY);
    }
    // A context released and opened again within the context cache's lifetime.
    std::vector<double> openCachedContext;
    for (int i = 0; i < runs; i++) {
        DriverContext *c = CtxOpenWithFlags(printer.handle, NULL, 0, CTX_KIND_GENERAL);
        CtxRelease(c);
        double t0 = Now();
        c = CtxOpenWithFlags(printer.handle, NULL, 0, CTX_KIND_GENERAL);
        double t1 = Now();
        openCachedContext.push_back(t1 - t0);
        CtxDestroy(c, CTX_RELEASE_DESTROY);
    }
    // Finding the listed model alone (what a listed open pays for its model), and the spooler
    // query for the data file's path within it.
    std::vector<double> listed, pathQuery;
    for (int i = 0; i < runs; i++) {
        DriverContext ctx = {};
        ctx.printer = printer.handle;
        double t0 = Now();
        MdlLoadForContext(&ctx);
        double t1 = Now();
        MemFree(MdlGetDataFilePath(printer.handle));
        double t2 = Now();
        listed.push_back(t1 - t0);
        pathQuery.push_back(t2 - t1);
    }
    MemFree(installed);
    MdlCacheFreeAll();

    double c = Median(compile), r = Median(cacheRead);
    wprintf(L"model file: %ls (%u nodes, image %u bytes), %d runs, medians in milliseconds\n",
            source.c_str(), nodes, imageSize, runs);
    wprintf(L"compile (read, compile, build image, relocate): %9.3f\n", c);
    wprintf(L"cache file read and relocate:                   %9.3f  (%.1fx faster)\n", r, r > 0 ? c / r : 0);
    wprintf(L"  of which reading the cache file:              %9.3f\n", Median(readOnly));
    wprintf(L"  of which relocating:                          %9.3f\n", Median(relocOnly));
    wprintf(L"data file version probe:                        %9.3f\n", Median(versionOnly));
    wprintf(L"load of an unlisted model from the cache file:  %9.3f\n", Median(cacheLoad));
    wprintf(L"context open, cold (compile):                   %9.3f\n", Median(openCold));
    wprintf(L"context open, model from the cache file:        %9.3f\n", Median(openCache));
    wprintf(L"context open, model listed in the process:      %9.3f\n", Median(openListed));
    wprintf(L"context open, released context reused:         %9.3f\n", Median(openCachedContext));
    wprintf(L"model of a context, listed:                     %9.3f\n", Median(listed));
    wprintf(L"  of which the spooler query for the data file: %9.3f\n", Median(pathQuery));
    return 0;
}
