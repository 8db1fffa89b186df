// The main job asks the interface DLL what a word processor asks: the device capabilities,
// the default device mode and a document-properties round trip.
#include "mainjob.h"
#include "novx_setup.h"
#include <winspool.h>
#include <stdio.h>
#include <string>
#include <vector>

// Asks the test printer's interface DLL through the winspool calls and reports each answer as a
// step or as information. MainJobAskInterfaceDll asks for the size of the device mode first and
// stops if it is not positive, because both device mode buffers are made from it. It then fetches
// the default device mode, lets ShowCapabilities list papers, bins and resolutions, and finally
// changes the fetched device mode and sends it back in. Caps and DocProps put in the printer name,
// so both routes ask the same queue.
static int Caps(WORD cap, void *out = NULL)
{
    return DeviceCapabilitiesW(kNovxTestPrinter, L"FILE:", cap, (LPWSTR)out, NULL);
}

static void ShowCapabilities()
{
    char detail[160];
    int papers = Caps(DC_PAPERS);
    // The count query before this passes no buffer. One element is kept even for a count of 0 or
    // -1, so data() and the sizes stay valid while ok turns false.
    std::vector<WORD> codes(papers > 0 ? papers : 1);
    // Paper names come in fixed slots of 64 characters, so the name of paper 2 starts at index
    // 128.
    std::vector<wchar_t> names((papers > 0 ? papers : 1) * 64);
    std::vector<POINT> sizes(papers > 0 ? papers : 1);
    bool ok = papers > 0 && Caps(DC_PAPERS, codes.data()) == papers
        && Caps(DC_PAPERNAMES, names.data()) == papers && Caps(DC_PAPERSIZE, sizes.data()) == papers;
    snprintf(detail, sizeof detail, "%d papers", papers);
    MainJobStep("DeviceCapabilities papers, names and sizes", ok, detail);
    for (int i = 0; ok && i < papers; i++)
        printf("    paper %3u %-24ls %5ld x %5ld (0.1 mm)\n", codes[i], &names[i * 64], sizes[i].x, sizes[i].y);

    int bins = Caps(DC_BINS);
    std::vector<WORD> binCodes(bins > 0 ? bins : 1);
    // Bin names use slots of 24 characters, not the 64 of paper names.
    std::vector<wchar_t> binNames((bins > 0 ? bins : 1) * 24);
    ok = bins > 0 && Caps(DC_BINS, binCodes.data()) == bins && Caps(DC_BINNAMES, binNames.data()) == bins;
    snprintf(detail, sizeof detail, "%d bins", bins);
    MainJobStep("DeviceCapabilities bins and bin names", ok, detail);
    for (int i = 0; ok && i < bins; i++)
        printf("    bin %3u %ls\n", binCodes[i], &binNames[i * 24]);

    int res = Caps(DC_ENUMRESOLUTIONS);
    // Each resolution is a pair of LONGs, x then y: two resolutions fill indexes 0 to 3.
    std::vector<LONG> pairs((res > 0 ? res : 1) * 2);
    ok = res > 0 && Caps(DC_ENUMRESOLUTIONS, pairs.data()) == res;
    std::string list;
    for (int i = 0; ok && i < res; i++)
        list += (i ? ", " : "") + std::to_string(pairs[2 * i]) + "x" + std::to_string(pairs[2 * i + 1]);
    MainJobStep("DeviceCapabilities resolutions", ok, list.c_str());

    snprintf(detail, sizeof detail, "copies %d, duplex %d, collate %d, orientation %d, N-up %d",
             Caps(DC_COPIES), Caps(DC_DUPLEX), Caps(DC_COLLATE), Caps(DC_ORIENTATION), Caps(DC_NUP));
    MainJobInfo("DeviceCapabilities small answers", detail);
}

static LONG DocProps(HANDLE printer, DEVMODEW *out, DEVMODEW *in, DWORD mode)
{
    return DocumentPropertiesW(NULL, printer, (LPWSTR)kNovxTestPrinter, out, in, mode);
}

void MainJobAskInterfaceDll(HANDLE printer)
{
    char detail[160];
    LONG size = DocProps(printer, NULL, NULL, 0);
    snprintf(detail, sizeof detail, "%ld bytes", size);
    // Another positive size fails this step, but the later questions still run with the size the
    // driver gave.
    MainJobStep("DocumentProperties size query (device mode size)", size == 1236, detail);
    if (size <= 0)
        return;

    // The driver's private data follow the public DEVMODEW, so the buffer takes the reported size
    // and not sizeof(DEVMODEW).
    std::vector<BYTE> dm(size);
    DEVMODEW *d = (DEVMODEW *)dm.data();
    LONG r = DocProps(printer, d, NULL, DM_OUT_BUFFER);
    snprintf(detail, sizeof detail, "paper %d, %s, copies %d, duplex %d, colour %d, %dx%d dpi",
             d->dmPaperSize, d->dmOrientation == DMORIENT_LANDSCAPE ? "landscape" : "portrait",
             d->dmCopies, d->dmDuplex, d->dmColor, d->dmPrintQuality, d->dmYResolution);
    MainJobStep("DocumentProperties default device mode", r == IDOK, detail);

    ShowCapabilities();

    // The round trip of a word processor: change paper, copies and duplex, read them back.
    d->dmFields |= DM_PAPERSIZE | DM_COPIES | DM_DUPLEX;
    d->dmPaperSize = DMPAPER_A3;
    d->dmCopies = 3;
    d->dmDuplex = DMDUP_VERTICAL;
    // A second buffer keeps the answer apart from the request; the values checked below can then
    // only come from the driver.
    std::vector<BYTE> back(size);
    DEVMODEW *b = (DEVMODEW *)back.data();
    r = DocProps(printer, b, d, DM_IN_BUFFER | DM_OUT_BUFFER);
    bool ok = r == IDOK && b->dmPaperSize == DMPAPER_A3 && b->dmCopies == 3 && b->dmDuplex == DMDUP_VERTICAL;
    snprintf(detail, sizeof detail, "paper %d, copies %d, duplex %d", b->dmPaperSize, b->dmCopies, b->dmDuplex);
    MainJobStep("DocumentProperties round trip (A3, 3 copies, long-edge duplex)", ok, detail);
}
