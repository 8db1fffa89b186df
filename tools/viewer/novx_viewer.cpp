// The job viewer: lists a job file of the graphics DLL and renders its pages to PNG files.
//   novx_viewer JOBFILE [PNGPREFIX]
// The listing goes to standard output; page n is written to PNGPREFIX-n.png.
#include "view_job.h"
#include <stdio.h>
#include <string>
#include <wchar.h>

static bool ReadFileBytes(const wchar_t *path, std::vector<uint8_t> *out)
{
    FILE *f = _wfopen(path, L"rb");
    if (!f)
        return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out->insert(out->end(), buf, buf + n);
    fclose(f);
    return true;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: novx_viewer JOBFILE [PNGPREFIX]\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(argv[1], &bytes)) {
        fprintf(stderr, "cannot read %ls\n", argv[1]);
        return 1;
    }
    ViewJob job;
    bool whole = ViewReadJob(bytes, &job);
    fputs(ViewListJob(job).c_str(), stdout);
    int status = whole ? 0 : 1;
    for (size_t i = 0; argc > 2 && i < job.pages.size(); i++) {
        ViewPicture pic;
        int skipped = 0;
        if (!ViewRenderPage(job.pages[i].records, 0, &pic, &skipped)) {
            printf("page %zu: no page-begin record, nothing rendered\n", i + 1);
            status = 1;
            continue;
        }
        std::wstring name = std::wstring(argv[2]) + L"-" + std::to_wstring(i + 1) + L".png";
        std::vector<uint8_t> png = ViewEncodePng(pic);
        FILE *f = _wfopen(name.c_str(), L"wb");
        if (!f || fwrite(png.data(), 1, png.size(), f) != png.size()) {
            fprintf(stderr, "cannot write %ls\n", name.c_str());
            status = 1;
        } else {
            printf("page %zu: %dx%d picture written to %ls%s\n", i + 1, pic.width, pic.height, name.c_str(),
                   skipped ? " (some records are not drawn by the viewer)" : "");
        }
        if (f)
            fclose(f);
    }
    return status;
}
