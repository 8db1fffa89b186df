// Stand-in of a filter DLL: offers the filter interface, writes what it receives into the
// spooler job of its printer handle and logs every call (NOVX_SPL_LOG). With
// NOVX_FILTER_FAIL_ENDPAGE set, its EndPage fails.
#include <windows.h>
#include <winspool.h>
#include <stdio.h>
#include <stdint.h>

// Offers a table of filter procedures that pass written bytes to WritePrinter and log their calls.
// FltOpen allocates the FilterOutput that serves as handle, FltStartDoc puts the printer into it
// and so must come before FltWrite, and FltClose frees it. The table itself is allocated by
// INOVXGetInterface and freed by INOVXDisposeInterface.
struct FilterOutput {
    HANDLE printer;
};

static void FltLog(const char *what, const char *text)
{
    char path[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("NOVX_SPL_LOG", path, sizeof path);
    // The result is 0 for an unset variable and the needed size for a path that doesn't fit; both
    // mean no log.
    if (!n || n >= sizeof path)
        return;
    FILE *f = fopen(path, "ab");
    if (!f)
        return;
    fprintf(f, "%s %s\n", what, text);
    fclose(f);
}

static BOOL WINAPI FltOpen(HANDLE *output, char **chain)
{
    FilterOutput *out = (FilterOutput *)GlobalAlloc(GPTR, sizeof(FilterOutput));
    *output = out;
    // The chain ends at a null pointer. Just the part after the last backslash is logged, so lines
    // don't depend on the folder.
    for (int i = 0; chain && chain[i]; i++) {
        const char *name = strrchr(chain[i], '\\');
        FltLog("Chain", name ? name + 1 : chain[i]);
    }
    return out != NULL;
}
static void WINAPI FltClose(HANDLE output) { FltLog("Close", ""); GlobalFree(output); }
static void WINAPI FltStartDoc(HANDLE output, HANDLE printer, DWORD)
{
    ((FilterOutput *)output)->printer = printer;
    FltLog("StartDoc", "");
}
static void WINAPI FltEndDoc(HANDLE) { FltLog("EndDoc", ""); }
static void WINAPI FltStartPage(HANDLE) { FltLog("StartPage", ""); }
static BOOL WINAPI FltEndPage(HANDLE)
{
    FltLog("EndPage", "");
    // With no buffer the call returns the size needed, so the variable's presence decides, not its
    // text.
    return GetEnvironmentVariableA("NOVX_FILTER_FAIL_ENDPAGE", NULL, 0) == 0;
}
static BOOL WINAPI FltWrite(HANDLE output, LPVOID data, DWORD count, LPDWORD written)
{
    return WritePrinter(((FilterOutput *)output)->printer, data, count, written);
}

#pragma pack(push, 4)
// Packing to 4 puts the first pointer at offset 4 in 64-bit builds too, without padding.
struct FilterInterfaceRecord {
    uint32_t reserved;
    void *procs[7];
};
#pragma pack(pop)

extern "C" BOOL WINAPI INOVXGetInterface(DWORD version, FilterInterfaceRecord **out)
{
    if (version != 0x100 || !out)
        return FALSE;
    FilterInterfaceRecord *r = (FilterInterfaceRecord *)GlobalAlloc(GPTR, sizeof(FilterInterfaceRecord));
    // Callers pick a procedure by its index, so this order is part of the interface.
    void *procs[7] = {(void *)FltOpen, (void *)FltClose, (void *)FltStartDoc, (void *)FltEndDoc,
                      (void *)FltStartPage, (void *)FltEndPage, (void *)FltWrite};
    memcpy(r->procs, procs, sizeof procs);
    *out = r;
    return TRUE;
}

extern "C" void WINAPI INOVXDisposeInterface(FilterInterfaceRecord *r)
{
    FltLog("Dispose", "");
    GlobalFree(r);
}
