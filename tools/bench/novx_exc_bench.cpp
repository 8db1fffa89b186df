// Benchmark of the command constraint API as an outside application calls it: a command base
// set on an open exclusive against opening an exclusive (which opens a driver context), and an
// update of one command. Each figure is the median of repeated runs on the installed test queue.
//
// Usage: novx_exc_bench.exe [runs]   (default: 25)
#include "novx_setup.h"
#include <stdio.h>
#include <stdlib.h>
#include <algorithm>
#include <vector>
#include "bench_clock.h"

// Resolves four exports by name at run time and times three of them in every round on one
// exclusive, which is opened, given its command base, updated and freed before the next round
// begins. GetProcAddress carries no type information, so these signatures must match the DLL's
// arguments and calling convention by hand.
typedef void *(WINAPI *GetExclusiveFn)(const char *);
typedef void(WINAPI *FreeExclusiveFn)(void *);
typedef int(WINAPI *SetBaseFn)(void *, const char *, int *);
typedef int(WINAPI *UpdateFn)(void *, const char *, int *);

// The report's label says "six lines", so it must follow a change here. DUPLEX starts as OFF so
// that the later update to ON changes a value.
static const char kBase[] = "@PJL SET APLPAGESIZE = A4\r\n"
                            "@PJL SET APLPAGELAYOUT = PORTRAIT\r\n"
                            "@PJL SET PAPER = A4\r\n"
                            "@PJL SET TRAY = TRAY1\r\n"
                            "@PJL SET COPIES = 2\r\n"
                            "@PJL SET DUPLEX = OFF\r\n";

int wmain(int argc, wchar_t **argv)
{
    int runs = argc > 1 ? _wtoi(argv[1]) : 25;
    // _wtoi gives 0 for text that is no number, so "abc", 0 and -4 all end up as 25 runs, and the
    // medians have samples.
    if (runs < 1)
        runs = 25;
    if (!NovxInstallTestPrinter()) {
        fwprintf(stderr, L"cannot install the test queue\n");
        return 1;
    }
    HMODULE dll = LoadLibraryW((NovxDriverDir() + L"\\novxexc.dll").c_str());
    // A failed load leaves all four pointers NULL, so the one test below covers a missing DLL and
    // a missing export alike.
    GetExclusiveFn getExclusive = dll ? (GetExclusiveFn)(void *)GetProcAddress(dll, "ExcGetExclusive") : NULL;
    FreeExclusiveFn freeExclusive = dll ? (FreeExclusiveFn)(void *)GetProcAddress(dll, "ExcFreeExclusive") : NULL;
    SetBaseFn setBase = dll ? (SetBaseFn)(void *)GetProcAddress(dll, "ExcSetCommandBase") : NULL;
    UpdateFn update = dll ? (UpdateFn)(void *)GetProcAddress(dll, "ExcUpdateCommand") : NULL;
    if (!getExclusive || !freeExclusive || !setBase || !update) {
        fwprintf(stderr, L"cannot load novxexc.dll from the driver folder\n");
        return 1;
    }
    char name[MAX_PATH] = {};
    // The API takes a narrow name; the length -1 converts the terminator too.
    WideCharToMultiByte(CP_ACP, 0, kNovxTestPrinter, -1, name, MAX_PATH, NULL, NULL);

    std::vector<double> open, base, change;
    for (int i = 0; i < runs; i++) {
        double t0 = Now();
        void *exc = getExclusive(name);
        double t1 = Now();
        if (!exc) {
            fwprintf(stderr, L"ExcGetExclusive failed\n");
            return 1;
        }
        open.push_back(t1 - t0);
        int length = 0;
        t0 = Now();
        int r = setBase(exc, kBase, &length);
        t1 = Now();
        // Only negative answers count as failure; zero and positive ones pass.
        if (r < 0) {
            fwprintf(stderr, L"ExcSetCommandBase answered %d\n", r);
            return 1;
        }
        base.push_back(t1 - t0);
        t0 = Now();
        update(exc, "@PJL SET DUPLEX = ON\r\n", &length);
        t1 = Now();
        change.push_back(t1 - t0);
        // Freed outside the clock, so no figure includes the release.
        freeExclusive(exc);
    }
    double o = Median(open), b = Median(base);
    wprintf(L"%d runs, medians in milliseconds\n", runs);
    wprintf(L"ExcGetExclusive (opens a context):       %9.3f\n", o);
    // With medians of 12 ms and 0.5 ms this prints 24.0x; a base median of zero prints 0.0x
    // instead of dividing by it.
    wprintf(L"ExcSetCommandBase (six lines):           %9.3f  (the open takes %.1fx as long)\n", b, b > 0 ? o / b : 0);
    wprintf(L"ExcUpdateCommand (one line):             %9.3f\n", Median(change));
    FreeLibrary(dll);
    return 0;
}
