// Spooler queries whose blocks the caller frees with MemFree, and the printer facts a context
// keeps after its first query.
#include "sys.h"
#include "ctx_types.h"
#include "mem.h"
#include "reg.h"
#include <stdlib.h>
#include <wchar.h>

// Size query first; only ERROR_INSUFFICIENT_BUFFER with a size goes on to the real call (level 2
// of a printer takes one call when the size of the last one is enough).
void *SysGetPrinterInfo(HANDLE printer, DWORD level)
{
    if (!printer)
        return NULL;
    if (level == 2) {
        // When a call scope is found for the handle, the caller gets a copy of its block,
        // otherwise a newly fetched one; either way the caller frees it.
        SysCallScope *scope = SysCallFind(printer);
        return scope ? SysCallCopyPrinterInfo(scope) : SysFetchPrinterInfo2(printer, NULL);
    }
    DWORD needed = 0;
    if (GetPrinterW(printer, level, NULL, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER
        || needed == 0)
        return NULL;
    // The strings lie in this same block behind the structure, so one MemFree releases everything
    // and pointers taken from it end with it.
    BYTE *block = (BYTE *)MemAllocZero(needed);
    if (!block)
        return NULL;
    if (!GetPrinterW(printer, level, block, needed, &needed)) {
        MemFree(block);
        return NULL;
    }
    return block;
}

void *SysGetPrinterDriverInfo(HANDLE printer, DWORD level)
{
    if (!printer)
        return NULL;
    SysCallScope *scope = SysCallFind(printer);
    // Only levels 2 and 3 are asked of the scope. If it yields no copy, the spooler is queried
    // below as if there were no scope.
    if (scope && (level == 2 || level == 3)) {
        void *copy = SysCallCopyDriverInfo(scope, level);
        if (copy)
            return copy;
    }
    DWORD needed = 0;
    if (GetPrinterDriverW(printer, NULL, level, NULL, 0, &needed)
        || GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0)
        return NULL;
    BYTE *block = (BYTE *)MemAllocZero(needed);
    if (!block)
        return NULL;
    if (!GetPrinterDriverW(printer, NULL, level, block, needed, &needed)) {
        MemFree(block);
        return NULL;
    }
    return block;
}

// The name is copied because the original lies inside the info block freed here. The caller frees
// the result, which is NULL when the query, the name or the memory is lacking.
wchar_t *SysGetPrinterNameAlloc(HANDLE printer)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    if (!info)
        return NULL;
    wchar_t *name = NULL;
    if (info->pPrinterName) {
        size_t n = wcslen(info->pPrinterName) + 1;
        name = (wchar_t *)MemAllocZero(n * sizeof(wchar_t));
        if (name)
            wcscpy(name, info->pPrinterName);
    }
    MemFree(info);
    return name;
}

int SysInfoIsRemote(const PRINTER_INFO_2W *info)
{
    return info && info->pServerName && info->pServerName[0] ? 1 : 0;
}

int SysTestPrinterAttribute(uint32_t mask, DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    WorkArea *w = ctx->work;
    if (!w->attributesKnown) {
        PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(ctx->printer, 2);
        // A failed query leaves attributesKnown at 0, so the next call asks again.
        if (!info)
            return 0;
        w->attributes = info->Attributes;
        w->attributesKnown = 1;
        // The attributes are already marked known, so this call adds only the names and the remote
        // state, sparing later queries for them.
        SysCachePrinterInfo(info, ctx);
        MemFree(info);
    }
    // One matching bit is enough when the mask holds several.
    return (w->attributes & mask) ? 1 : 0;
}

int SysIsBidiEnabled(DriverContext *ctx)
{
    return SysTestPrinterAttribute(PRINTER_ATTRIBUTE_ENABLE_BIDI, ctx);
}

// Asks for the printer info at each call; SysIsRemotePrinter is the variant that remembers. A
// result of 0 means local or that the query failed.
int SysQueryRemotePrinter(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(ctx->printer, 2);
    if (!info)
        return 0;
    SysCachePrinterInfo(info, ctx);
    int remote = SysInfoIsRemote(info);
    MemFree(info);
    return remote;
}

int SysIsRemotePrinter(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return 0;
    WorkArea *w = ctx->work;
    if (w->remote == 1)
        return 1;
    if (w->remote == 2)
        return 0;
    int remote = SysQueryRemotePrinter(ctx);
    // After a successful query SysCachePrinterInfo has already set this. The line also settles a
    // failed query as 2, so it is not repeated for this context.
    w->remote = remote ? 1 : 2;
    return remote;
}

int SysIsRemotePrinterOf(HANDLE printer)
{
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    int remote = SysInfoIsRemote(info);
    MemFree(info);
    return remote;
}

// Everything not known to be remote counts as local, including a null handle and a failed query.
int SysIsLocalPrinterOf(HANDLE printer)
{
    return SysIsRemotePrinterOf(printer) ? 0 : 1;
}

// On success the caller frees the array, whose names point into the same block. NULL always comes
// with a count of 0, also when the spooler lists no forms.
FORM_INFO_1W *SysEnumForms(HANDLE printer, DWORD *count)
{
    *count = 0;
    DWORD needed = 0, returned = 0;
    if (!printer || EnumFormsW(printer, 1, NULL, 0, &needed, &returned) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER || !needed)
        return NULL;
    FORM_INFO_1W *forms = (FORM_INFO_1W *)MemAllocZero(needed);
    if (!forms)
        return NULL;
    if (!EnumFormsW(printer, 1, (LPBYTE)forms, needed, &needed, &returned) || !returned) {
        MemFree(forms);
        return NULL;
    }
    *count = returned;
    return forms;
}

// Takes the first built-in form within the tolerance in the spooler's order, not the closest one.
// The name is cut to chars - 1 characters, so chars must be at least 1; without a match the buffer
// is left untouched.
int SysFindBuiltinFormName(HANDLE printer, int32_t width, int32_t length, wchar_t *name, size_t chars)
{
    const LONG kTolerance = 1000; // thousandths of a millimetre
    DWORD count = 0;
    FORM_INFO_1W *forms = SysEnumForms(printer, &count);
    int found = 0;
    for (DWORD i = 0; forms && i < count && !found; i++) {
        const FORM_INFO_1W *f = &forms[i];
        // Sizes come in tenths of a millimetre and forms in thousandths, hence the factor 100. A
        // width of 2100 becomes 210000 and matches forms from 209000 to 211000, one millimetre
        // either way.
        if (f->Flags != FORM_BUILTIN || !f->pName || labs(f->Size.cx - width * 100) > kTolerance ||
            labs(f->Size.cy - length * 100) > kTolerance)
            continue;
        wcsncpy(name, f->pName, chars - 1);
        name[chars - 1] = 0;
        found = 1;
    }
    MemFree(forms);
    return found;
}
