// Spooler queries whose blocks the caller frees with MemFree.
#include "sys.h"
#include "ctx.h"
#include "mem.h"
#include <wchar.h>

// Calls GetPrinterW twice: the first call, with no buffer, must fail with
// ERROR_INSUFFICIENT_BUFFER and report the size, and the second fills a block of that size. The
// strings the structure points to lie in the same block, so they end with its MemFree.
void *SysGetPrinterInfo(HANDLE printer, DWORD level)
{
    if (!printer)
        return NULL;
    DWORD needed = 0;
    if (GetPrinterW(printer, level, NULL, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER
        || needed == 0)
        return NULL;
    BYTE *block = (BYTE *)MemAllocZero(needed);
    if (!block)
        return NULL;
    if (!GetPrinterW(printer, level, block, needed, &needed)) {
        MemFree(block);
        return NULL;
    }
    return block;
}

// Copies the name out of the level 2 block before that block is freed. NULL means a failed query,
// a printer without a name or no memory.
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

static void CopyName(wchar_t *dst, size_t cap, const wchar_t *src)
{
    if (!src)
        return;
    wcsncpy(dst, src, cap - 1);
    dst[cap - 1] = 0;
}

// The three state fields are reset first, so a NULL info leaves remote at 0 (unknown), while both
// names keep their earlier text.
void CtxCachePrinterInfo(const PRINTER_INFO_2W *info, DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    WorkArea *w = ctx->work;
    w->remote = 0;
    w->attributesKnown = 0;
    w->attributes = 0;
    if (!info)
        return;
    // 1 means a server name is present, 2 that it is NULL or empty.
    w->remote = (info->pServerName && info->pServerName[0]) ? 1 : 2;
    CopyName(w->printerName, CTX_PATH_CHARS, info->pPrinterName);
    CopyName(w->driverName, 32, info->pDriverName);
    w->attributes = info->Attributes;
    w->attributesKnown = 1;
}
