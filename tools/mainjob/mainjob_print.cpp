// The main job prints a sample page: our DDI engine drives the installed graphics DLL as GDI
// would, the job goes through the spooler into a job file, and the job viewer lists it and
// renders its page to a PNG picture beside it.
#include "mainjob.h"
#include "novx_engine.h"
#include "novx_setup.h"
#include "view_job.h"
#include <winspool.h>
#include <stdio.h>
#include <string>
#include <vector>

static std::vector<uint8_t> MainJobReadFile(const std::wstring &path)
{
    std::vector<uint8_t> data;
    FILE *f = _wfopen(path.c_str(), L"rb");
    if (!f)
        return data;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        data.insert(data.end(), buf, buf + n);
    fclose(f);
    return data;
}

// The queue's default device mode, as an application would get it (null when the interface
// DLL cannot give one yet).
static std::vector<BYTE> MainJobDefaultDevmode(HANDLE printer)
{
    LONG size = DocumentPropertiesW(NULL, printer, (LPWSTR)kNovxTestPrinter, NULL, NULL, 0);
    std::vector<BYTE> dm(size > 0 ? (size_t)size : 0);
    if (size <= 0 || DocumentPropertiesW(NULL, printer, (LPWSTR)kNovxTestPrinter, (PDEVMODEW)dm.data(), NULL,
                                         DM_OUT_BUFFER) != IDOK)
        dm.clear();
    return dm;
}

void MainJobPrintSample(HANDLE printer)
{
    std::wstring base = NovxBinDir() + L"\\..\\mainjob-sample";
    std::wstring jobFile = base + L".job";
    DeleteFileW(jobFile.c_str());
    std::vector<BYTE> dm = MainJobDefaultDevmode(printer);
    NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, dm.empty() ? NULL : (DEVMODEW *)dm.data());
    char detail[160];
    snprintf(detail, sizeof detail, "error %lu", dev ? 0ul : GetLastError());
    MainJobStep("our DDI engine: DrvEnablePDEV, DrvCompletePDEV, DrvEnableSurface", dev != NULL, dev ? "" : detail);
    if (!dev)
        return;
    const GDIINFO *gdi = NovxEngGetGdiInfo(dev);
    snprintf(detail, sizeof detail, "%lu x %lu dots at %lu dpi, %s", gdi->ulHorzRes, gdi->ulVertRes,
             gdi->ulLogPixelsX, NovxEngIsBanding(dev) ? "banding" : "vector surface");
    MainJobInfo("page surface", detail);
    bool ok = NovxEngStartDoc(dev, L"NOVX sample page", jobFile.c_str());
    MainJobStep("DrvStartDoc (spooler job into the job file)", ok);
    // The drawing hooks are not built yet: the page holds what the page hooks write.
    if (ok) {
        ok = NovxEngStartPage(dev);
        MainJobStep("DrvStartPage", ok);
        ok = ok && NovxEngEndPage(dev);
        MainJobStep(NovxEngIsBanding(dev) ? "DrvStartBanding / DrvNextBand" : "DrvSendPage", ok);
        MainJobStep("DrvEndDoc", NovxEngEndDoc(dev));
    }
    NovxEngClose(dev);

    std::vector<uint8_t> bytes = MainJobReadFile(jobFile);
    snprintf(detail, sizeof detail, "%zu bytes", bytes.size());
    MainJobStep("job file written by the spooler (build/mainjob-sample.job)", !bytes.empty(), detail);
    ViewJob job;
    bool whole = ViewReadJob(bytes, &job);
    MainJobStep("job viewer reads every block", whole && !job.pages.empty());
    printf("%s", ViewListJob(job).c_str());
    if (job.pages.empty())
        return;
    ViewPicture pic;
    int skipped = 0;
    bool rendered = ViewRenderPage(job.pages[0].records, 0, &pic, &skipped);
    std::wstring pngFile = base + L"-1.png";
    bool saved = false;
    if (rendered) {
        std::vector<uint8_t> png = ViewEncodePng(pic);
        FILE *f = _wfopen(pngFile.c_str(), L"wb");
        saved = f && fwrite(png.data(), 1, png.size(), f) == png.size();
        if (f)
            fclose(f);
    }
    snprintf(detail, sizeof detail, "%d x %d pixels", pic.width, pic.height);
    MainJobStep("page 1 rendered to build/mainjob-sample-1.png", saved, detail);
}
