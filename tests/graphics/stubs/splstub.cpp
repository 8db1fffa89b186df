// Stand-in of the spool plug-in: forwards the job's bytes into the spooler job of the printer
// handle it was started with and logs every call (NOVX_SPL_LOG names the log file).
#include <windows.h>
#include <winspool.h>
#include <stdio.h>

struct SplOutput {
    HANDLE printer;
    DWORD jobId;
};

static void SplLog(const char *what, DWORD value)
{
    char path[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("NOVX_SPL_LOG", path, sizeof path);
    if (!n || n >= sizeof path)
        return;
    FILE *f = fopen(path, "ab");
    if (!f)
        return;
    fprintf(f, "%s %lu\n", what, (unsigned long)value);
    fclose(f);
}

extern "C" HANDLE WINAPI DrvSplStartDocEx(HANDLE printer, DWORD jobId)
{
    SplOutput *out = (SplOutput *)GlobalAlloc(GPTR, sizeof(SplOutput));
    out->printer = printer;
    out->jobId = jobId;
    SplLog("StartDocEx", jobId);
    return out;
}

#ifndef SPL_NO_WRITE
extern "C" BOOL WINAPI DrvSplWritePrinter(HANDLE output, LPVOID data, DWORD count, LPDWORD written)
{
    SplOutput *out = (SplOutput *)output;
    SplLog("Write", count);
    return out && WritePrinter(out->printer, data, count, written);
}
#endif

extern "C" void WINAPI DrvSplStartPage(HANDLE) { SplLog("StartPage", 0); }
extern "C" void WINAPI DrvSplEndPage(HANDLE) { SplLog("EndPage", 0); }
extern "C" void WINAPI DrvSplEndDoc(HANDLE) { SplLog("EndDoc", 0); }
extern "C" void WINAPI DrvSplClose(HANDLE output)
{
    SplLog("Close", 0);
    GlobalFree(output);
}
