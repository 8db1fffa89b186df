// Bitmaps and icons of the pages, found by ID range in the language or the common resource DLL.
#include "prv_draw.h"
#include "ctx_types.h"
#include "res.h"

// Finds the resource DLL of a numeric bitmap ID and loads bitmaps, packed DIBs and icons from the
// two DLLs. Loading by ID goes through the range table first, so an ID outside its ranges ends as
// null before a DLL is asked for. Bitmaps by name come straight from the common DLL and icons from
// the language DLL. A returned HBITMAP is the caller's to delete, while the packed DIB is memory
// of the loaded DLL and must not be freed.
static const BitmapIdRange kRanges[] = {
    {8213, 10000, PRV_DLL_COMMON},  {6001, 6228, PRV_DLL_LANGUAGE}, {6239, 6400, PRV_DLL_LANGUAGE},
    {7955, 7972, PRV_DLL_LANGUAGE}, {7983, 7999, PRV_DLL_LANGUAGE}, {8101, 8169, PRV_DLL_LANGUAGE},
    {8184, 8212, PRV_DLL_LANGUAGE}, {6229, 6238, PRV_DLL_COMMON},   {6401, 7954, PRV_DLL_COMMON},
    {7973, 7982, PRV_DLL_COMMON},   {8000, 8100, PRV_DLL_COMMON},   {8170, 8183, PRV_DLL_COMMON},
    {0, 0, 0},
};

const BitmapIdRange *PrvGetBitmapRanges(void)
{
    return kRanges;
}

int PrvBitmapDllOfId(uint32_t id)
{
    // Both ends of a range belong to it, and the row whose first is 0 ends the scan. ID 6235
    // misses 6001-6228 and 6239-6400, then matches 6229-6238 and gives PRV_DLL_COMMON.
    for (const BitmapIdRange *r = kRanges; r->first; r++)
        if (id >= r->first && id <= r->last)
            return (int)r->dll;
    return -1;
}

const PicturePlacementRow *PrvFindPlacement(uint16_t element)
{
    // Element 0 is the table's end mark, so it can never name a row.
    if (!element)
        return nullptr;
    for (const PicturePlacementRow *r = PrvGetPlacementTable(); r->element; r++)
        if (r->element == element)
            return r;
    return nullptr;
}

static HMODULE PrvModuleOfId(DriverContext *ctx, uint32_t id)
{
    // A DLL that cannot be loaded ends the search: no later range holds the ID.
    int dll = PrvBitmapDllOfId(id);
    if (dll < 0)
        return nullptr;
    return dll == (int)PRV_DLL_COMMON ? ResLoadCommonDll(ctx) : ResLoadLanguageDll(ctx);
}

HBITMAP PrvLoadBitmap(DriverContext *ctx, uint32_t id)
{
    // MAKEINTRESOURCEW keeps only the low 16 bits, so a larger ID is refused before it could be
    // cut down to another one.
    HMODULE dll = id && id <= 0xFFFF ? PrvModuleOfId(ctx, id) : nullptr;
    return dll ? LoadBitmapW(dll, MAKEINTRESOURCEW(id)) : nullptr;
}

const BITMAPINFOHEADER *PrvLoadBitmapResource(DriverContext *ctx, uint32_t id, uint32_t *bytes)
{
    // Cleared first, so that every failing path leaves a size of 0.
    if (bytes)
        *bytes = 0;
    HMODULE dll = id && id <= 0xFFFF ? PrvModuleOfId(ctx, id) : nullptr;
    HRSRC found = dll ? FindResourceW(dll, MAKEINTRESOURCEW(id), (LPCWSTR)RT_BITMAP) : nullptr;
    HGLOBAL loaded = found ? LoadResource(dll, found) : nullptr;
    const BITMAPINFOHEADER *info = loaded ? (const BITMAPINFOHEADER *)LockResource(loaded) : nullptr;
    DWORD size = found ? SizeofResource(dll, found) : 0;
    // Our own DLLs, but a header that does not fit its resource is not read.
    if (!info || size < sizeof(BITMAPINFOHEADER) || info->biSize < sizeof(BITMAPINFOHEADER) || info->biSize > size)
        return nullptr;
    if (bytes)
        *bytes = size;
    return info;
}

HBITMAP PrvLoadNamedBitmap(DriverContext *ctx, const wchar_t *name)
{
    HMODULE dll = name ? ResLoadCommonDll(ctx) : nullptr;
    return dll ? LoadBitmapW(dll, name) : nullptr;
}

void PrvDrawIconAt(DriverContext *ctx, HDC dc, int x, int y, uint16_t id)
{
    HMODULE dll = dc ? ResLoadLanguageDll(ctx) : nullptr;
    HICON icon = dll ? LoadIconW(dll, MAKEINTRESOURCEW(id)) : nullptr;
    if (icon)
        DrawIcon(dc, x, y, icon);
}

void PrvDrawIcon(DriverContext *ctx, HWND window, uint16_t id)
{
    if (!window)
        return;
    HDC dc = GetDC(window);
    if (!dc)
        return;
    PrvDrawIconAt(ctx, dc, 0, 0, id);
    ReleaseDC(window, dc);
}
