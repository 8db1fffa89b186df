// Benchmark of what applications call most and of a job's start, each side by side with its
// yardstick in the same run: DocumentPropertiesW and DeviceCapabilitiesW against one
// GetPrinterW level 2 on the same queue, a context open that cannot reuse a released context
// against a reused one, and a job's fixed cost through our engine against the same job through
// GDI on a queue of Wine's PostScript driver. Rounds interleave the figures, so that a busy
// machine weighs on all of them alike; each figure is the median over the rounds.
//   novx_call_bench [rounds]
#include "novx_setup.h"
#include "novx_engine.h"
#include "ctx.h"
#include "sys.h"
#include <winspool.h>
#include <stdio.h>
#include <algorithm>
#include <string>
#include <vector>
#include "bench_clock.h"
#include "ucf_bind.h"

static const wchar_t kBenchPrinter[] = L"NOVX Bench Printer";
static const wchar_t kPeerPrinter[] = L"NOVX Bench PostScript";
static const wchar_t kPeerDriver[] = L"NOVX Bench PostScript Driver";

// A queue of Wine's PostScript driver on FILE:, the peer of the job figures.
static bool InstallPeerPrinter()
{
    HANDLE h = NULL;
    if (OpenPrinterW((LPWSTR)kPeerPrinter, &h, NULL)) {
        ClosePrinter(h);
        return true;
    }
    DRIVER_INFO_3W di = {};
    di.cVersion = 3;
    di.pName = (LPWSTR)kPeerDriver;
    di.pEnvironment = (LPWSTR)L"Windows x64";
    di.pDriverPath = (LPWSTR)L"wineps.drv";
    di.pDataFile = (LPWSTR)L"wineps.drv";
    di.pConfigFile = (LPWSTR)L"wineps.drv";
    AddPrinterDriverW(NULL, 3, (LPBYTE)&di);
    PRINTER_INFO_2W pi = {};
    pi.pPrinterName = (LPWSTR)kPeerPrinter;
    pi.pPortName = (LPWSTR)L"FILE:";
    pi.pDriverName = (LPWSTR)kPeerDriver;
    pi.pPrintProcessor = (LPWSTR)L"WinPrint";
    pi.pDatatype = (LPWSTR)L"RAW";
    h = AddPrinterW(NULL, 2, (LPBYTE)&pi);
    if (!h)
        return GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
    ClosePrinter(h);
    return true;
}

// One figure: its samples and how it is printed.
struct Figure {
    const char *name;
    std::vector<double> ms;
    double median() const { return Median(ms); }
};

static void Print(const Figure &f) { printf("  %-58s %9.3f ms\n", f.name, f.median()); }

static void PrintRatio(const char *what, double ratio, double limit, bool atMost)
{
    bool met = atMost ? ratio <= limit : ratio >= limit;
    printf("  %-58s %9.2f  (target %s %.1f: %s)\n", what, ratio, atMost ? "at most" : "at least", limit,
           met ? "met" : "NOT met");
}

int wmain(int argc, wchar_t **argv)
{
    UcfBindLibrary();
    int rounds = argc > 1 ? _wtoi(argv[1]) : 25;
    if (rounds < 3)
        rounds = 3;
    SysInitLocks();
    // The freshly built package, as the test set-up installs it, then the printer's set-up.
    if (!NovxRefreshDriverFiles() || !NovxInstallTestPrinter(kBenchPrinter)) {
        fprintf(stderr, "cannot install the benchmark queue\n");
        return 1;
    }
    if (!NovxInitialisePrinter(kBenchPrinter)) {
        fprintf(stderr, "the benchmark queue's set-up failed\n");
        return 1;
    }
    if (!InstallPeerPrinter()) {
        fprintf(stderr, "cannot install the PostScript queue\n");
        return 1;
    }
    NovxPrinter printer(kBenchPrinter, PRINTER_READ);
    if (!printer.handle) {
        fprintf(stderr, "cannot open the benchmark queue\n");
        return 1;
    }
    HANDLE h = printer.handle;
    LPWSTR name = (LPWSTR)kBenchPrinter;
    // GDI keeps a printer's graphics DLL loaded once a DC loaded it (Wine's keeps the PostScript
    // driver for the process's life): the benchmark holds ours likewise, so that each job
    // through our engine pays what a job through GDI pays, not a fresh load of the DLL.
    HMODULE graphicsDll = NULL;
    DWORD driverBytes = 0;
    GetPrinterDriverW(h, NULL, 2, NULL, 0, &driverBytes);
    std::vector<BYTE> driverInfo(driverBytes + 16);
    if (driverBytes && GetPrinterDriverW(h, NULL, 2, driverInfo.data(), driverBytes, &driverBytes))
        graphicsDll = LoadLibraryW(((DRIVER_INFO_2W *)driverInfo.data())->pDriverPath);
    if (!graphicsDll) {
        fprintf(stderr, "cannot load the graphics DLL\n");
        return 1;
    }
    LONG dmSize = DocumentPropertiesW(NULL, h, name, NULL, NULL, 0);
    if (dmSize <= 0) {
        fprintf(stderr, "no device mode from the driver\n");
        return 1;
    }
    std::vector<BYTE> out((size_t)dmSize), in((size_t)dmSize);
    if (DocumentPropertiesW(NULL, h, name, (DEVMODEW *)in.data(), NULL, DM_OUT_BUFFER) != IDOK) {
        fprintf(stderr, "no default device mode\n");
        return 1;
    }
    // The merge: an application's device mode with its own choices.
    DEVMODEW *mine = (DEVMODEW *)in.data();
    mine->dmOrientation = DMORIENT_LANDSCAPE;
    mine->dmCopies = 2;
    std::vector<WORD> papers(256);
    DWORD needed = 0;
    GetPrinterW(h, 2, NULL, 0, &needed);
    std::vector<BYTE> info2(needed + 4096);

    Figure getPrinter = {"GetPrinterW level 2", {}};
    Figure dpDefault = {"DocumentPropertiesW, default device mode (after the first)", {}};
    Figure dpMerge = {"DocumentPropertiesW, merge of an application's device mode", {}};
    Figure dcPapers = {"DeviceCapabilitiesW DC_PAPERS (after the first)", {}};
    Figure openReused = {"context open, released context reused", {}};
    Figure openCold = {"context open, no released context (model listed)", {}};
    Figure jobOurs = {"job through the driver: open to close, one empty page", {}};
    Figure jobOpen = {"  of which the open (PDEV and surface)", {}};
    Figure jobStart = {"  of which the document's start", {}};
    Figure jobPage = {"  of which the page", {}};
    Figure jobEnd = {"  of which the document's end and the close", {}};
    Figure jobPeer = {"job through GDI on the PostScript queue, the same", {}};
    std::wstring jobFile = NovxOutputDir() + L"\\call_bench.job";
    std::wstring peerFile = NovxOutputDir() + L"\\call_bench.ps";
    for (int r = 0; r < rounds; r++) {
        double t0 = Now();
        GetPrinterW(h, 2, info2.data(), (DWORD)info2.size(), &needed);
        double t1 = Now();
        getPrinter.ms.push_back(t1 - t0);

        // Calls after the first, as applications make them: a burst of calls on one printer.
        DocumentPropertiesW(NULL, h, name, (DEVMODEW *)out.data(), NULL, DM_OUT_BUFFER);
        t0 = Now();
        LONG a = DocumentPropertiesW(NULL, h, name, (DEVMODEW *)out.data(), NULL, DM_OUT_BUFFER);
        t1 = Now();
        dpDefault.ms.push_back(t1 - t0);
        t0 = Now();
        LONG b = DocumentPropertiesW(NULL, h, name, (DEVMODEW *)out.data(), (DEVMODEW *)in.data(),
                                     DM_IN_BUFFER | DM_OUT_BUFFER);
        t1 = Now();
        dpMerge.ms.push_back(t1 - t0);
        DeviceCapabilitiesW(name, L"FILE:", DC_PAPERS, (LPWSTR)papers.data(), NULL);
        t0 = Now();
        DWORD n = DeviceCapabilitiesW(name, L"FILE:", DC_PAPERS, (LPWSTR)papers.data(), NULL);
        t1 = Now();
        dcPapers.ms.push_back(t1 - t0);
        if (a != IDOK || b != IDOK || n == (DWORD)-1 || n > papers.size()) {
            fprintf(stderr, "a call failed: %ld %ld %lu\n", (long)a, (long)b, (unsigned long)n);
            return 1;
        }

        // Opens in this process (the interface build of the shared library), each in the call
        // scope an entry point opens.
        SysCallScope scope;
        SysCallEnter(&scope, h);
        DriverContext *c = CtxOpen(h, h, CTX_KIND_GENERAL);
        SysCallLeave(&scope);
        if (!c) {
            fprintf(stderr, "the context does not open\n");
            return 1;
        }
        CtxRelease(c);
        t0 = Now();
        SysCallEnter(&scope, h);
        c = CtxOpen(h, h, CTX_KIND_GENERAL);
        SysCallLeave(&scope);
        t1 = Now();
        openReused.ms.push_back(t1 - t0);
        CtxDestroy(c, CTX_RELEASE_DESTROY);
        t0 = Now();
        SysCallEnter(&scope, h);
        c = CtxOpen(h, h, CTX_KIND_GENERAL);
        SysCallLeave(&scope);
        t1 = Now();
        openCold.ms.push_back(t1 - t0);
        CtxDestroy(c, CTX_RELEASE_DESTROY);

        // The job's fixed cost, the graphics DLL loaded already.
        t0 = Now();
        NovxEngDevice *dev = NovxEngOpen(kBenchPrinter, (const DEVMODEW *)out.data());
        double tOpen = Now();
        bool ok = dev && NovxEngStartDoc(dev, L"call bench", jobFile.c_str());
        double tStart = Now();
        ok = ok && NovxEngStartPage(dev) && NovxEngEndPage(dev);
        double tPage = Now();
        ok = ok && NovxEngEndDoc(dev);
        NovxEngClose(dev);
        t1 = Now();
        jobOurs.ms.push_back(t1 - t0);
        jobOpen.ms.push_back(tOpen - t0);
        jobStart.ms.push_back(tStart - tOpen);
        jobPage.ms.push_back(tPage - tStart);
        jobEnd.ms.push_back(t1 - tPage);
        t0 = Now();
        HDC dc = CreateDCW(NULL, kPeerPrinter, NULL, NULL);
        DOCINFOW doc = {sizeof doc, L"call bench", peerFile.c_str(), NULL, 0};
        bool peerOk = dc && StartDocW(dc, &doc) > 0 && StartPage(dc) > 0 && EndPage(dc) > 0 && EndDoc(dc) > 0;
        if (dc)
            DeleteDC(dc);
        t1 = Now();
        jobPeer.ms.push_back(t1 - t0);
        if (!ok || !peerOk) {
            fprintf(stderr, "a job failed: ours %d, PostScript %d\n", ok, peerOk);
            return 1;
        }
    }

    printf("calls and job starts, %d rounds, medians\n", rounds);
    for (const Figure *f : {&getPrinter, &dpDefault, &dpMerge, &dcPapers, &openReused, &openCold, &jobOurs, &jobOpen,
                            &jobStart, &jobPage, &jobEnd, &jobPeer})
        Print(*f);
    double g = getPrinter.median();
    printf("ratios\n");
    PrintRatio("DocumentPropertiesW default / GetPrinterW", dpDefault.median() / g, 3, true);
    PrintRatio("DocumentPropertiesW merge / GetPrinterW", dpMerge.median() / g, 3, true);
    PrintRatio("DeviceCapabilitiesW DC_PAPERS / GetPrinterW", dcPapers.median() / g, 3, true);
    PrintRatio("context open / (reused open + GetPrinterW)", openCold.median() / (openReused.median() + g), 3, true);
    PrintRatio("job fixed cost / PostScript job", jobOurs.median() / jobPeer.median(), 3, true);
    FreeLibrary(graphicsDll);
    return 0;
}
