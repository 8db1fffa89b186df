// DrvEscape. Every escape checks the sizes GDI passes with its buffers: an input is read only
// within its size, and an output given with less room than the escape writes is refused
// (result 0, ERROR_INSUFFICIENT_BUFFER) with nothing done.
#include "gr_esc.h"
#include "gr_pdev.h"
#include "gr_rec.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

static const char kGrVersionBanner[GR_ESC_VERSION_BYTES] = "NOVX Graphics Core v1.0.0";
static_assert(sizeof(kGrVersionBanner) == GR_ESC_VERSION_BYTES, "banner of 25 characters");

// ---- the process-wide localized string table ------------------------------------------------

static LocalizedStringEntry g_grLocTable[GR_LOC_ROWS + 1] = {
    {731, 15000, {0}}, {733, 15001, {0}}, {735, 15002, {0}}, {0, 0, {0}}
};
static SRWLOCK g_grLocLock = SRWLOCK_INIT;

BOOL GrEscGetLocalizedRow(uint32_t row, LocalizedStringEntry *out)
{
    if (row >= GR_LOC_ROWS || !out)
        return FALSE;
    AcquireSRWLockShared(&g_grLocLock);
    *out = g_grLocTable[row];
    ReleaseSRWLockShared(&g_grLocLock);
    return TRUE;
}

static void GrEscCopyRowText(wchar_t *dest, const wchar_t *src, size_t srcChars)
{
    size_t n = wcsnlen(src, srcChars < GR_LOC_TEXT_CHARS - 1 ? srcChars : GR_LOC_TEXT_CHARS - 1);
    memcpy(dest, src, n * sizeof(wchar_t));
    memset(dest + n, 0, (GR_LOC_TEXT_CHARS - n) * sizeof(wchar_t));
}

BOOL GrEscSetLocalizedText(uint32_t row, const wchar_t *text)
{
    if (row >= GR_LOC_ROWS || !text)
        return FALSE;
    AcquireSRWLockExclusive(&g_grLocLock);
    GrEscCopyRowText(g_grLocTable[row].text, text, GR_LOC_TEXT_CHARS);
    ReleaseSRWLockExclusive(&g_grLocLock);
    return TRUE;
}

int32_t GrEscFindLocalizedKey(uint16_t key)
{
    for (int32_t i = 0; g_grLocTable[i].key; i++)
        if (g_grLocTable[i].key == key)
            return i;
    return -1;
}

void GrEscResetLocalizedTable(void)
{
    AcquireSRWLockExclusive(&g_grLocLock);
    for (int i = 0; i < GR_LOC_ROWS; i++)
        memset(g_grLocTable[i].text, 0, sizeof(g_grLocTable[i].text));
    ReleaseSRWLockExclusive(&g_grLocLock);
}

// The caller's rows by position (their keys and IDs are not compared); only rows wholly inside
// the input are taken, and a text without its NUL ends at the row.
static ULONG GrEscStringTable(const void *in, ULONG cjIn)
{
    if (!in)
        return 1;
    const BYTE *rows = (const BYTE *)in;
    AcquireSRWLockExclusive(&g_grLocLock);
    for (uint32_t k = 0; g_grLocTable[k].key && (k + 1) * sizeof(LocalizedStringEntry) <= cjIn; k++) {
        LocalizedStringEntry row;
        memcpy(&row, rows + k * sizeof(LocalizedStringEntry), sizeof(row));
        GrEscCopyRowText(g_grLocTable[k].text, row.text, GR_LOC_TEXT_CHARS);
    }
    ReleaseSRWLockExclusive(&g_grLocLock);
    return 1;
}

// ---- escapes of one device context -------------------------------------------------------

BOOL GrEscIsSupported(const PdevState *pdev, ULONG escape)
{
    switch (escape) {
    case GR_ESC_QUERYESCSUPPORT: case GR_ESC_SETCOPYCOUNT: case GR_ESC_GETTECHNOLOGY:
    case GR_ESC_GETDEVICEUNITS: case GR_ESC_VERSION: case GR_ESC_SPOOL_PLUGIN:
        return TRUE;
    case GR_ESC_PASSTHROUGH:
        return pdev && pdev->passThrough;
    default:
        return escape >= GR_ESC_USER_CODE && escape <= GR_ESC_GET_API_USE;
    }
}

static ULONG GrEscShortOutput(void)
{
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
}

static ULONG GrEscBadInput(void)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

// The string escapes and the items they store. An owner or document name longer than its item
// is cut to fit (the job still carries the name's start); any other text is refused whole.
struct GrEscTextRow {
    uint16_t escape;
    uint16_t item;
    uint16_t cut;
};
static const GrEscTextRow kGrEscTexts[] = {
    {GR_ESC_USER_CODE, ITEM_ndmUserCode, 0}, {GR_ESC_OWNER_NAME, ITEM_ndmOwnerName, 1},
    {GR_ESC_JOB_PASSWORD, ITEM_ndmJOBPassword, 0}, {GR_ESC_USER_ID, ITEM_ndmUserID, 0},
    {GR_ESC_DOCUMENT_NAME, ITEM_ndmDocumentName, 1}, {GR_ESC_TEL_NO, ITEM_ndmTelNo, 0},
    {GR_ESC_STORED_PASSWORD, ITEM_ndmStoredPassword, 0}, {GR_ESC_AUTH_USER, ITEM_wdmAuthenticationUserName, 0},
    {GR_ESC_AUTH_NETWORK_KEY, ITEM_wdmAuthenticationNetworkKey, 0},
    {GR_ESC_AUTH_PASSWORD, ITEM_wdmAuthenticationPassword, 0},
};

// The 16-bit read-back escapes and their items.
static const GrEscTextRow kGrEscReadBacks[] = {
    {GR_ESC_GET_SOURCE, ITEM_dmDefaultSource, 0}, {GR_ESC_GET_PRN_METHOD, ITEM_ndmPrnMethod, 0},
    {GR_ESC_GET_API_USE, ITEM_ndmAPIUseFlag, 0},
};

// The length of the longest start of an 8-bit text of the system code page that keeps at most
// limit bytes without splitting a two-byte character.
static size_t GrEscCutLength(const char *text, size_t n, size_t limit)
{
    size_t kept = 0;
    while (kept < n) {
        size_t step = IsDBCSLeadByte((BYTE)text[kept]) && kept + 1 < n ? 2 : 1;
        if (kept + step > limit)
            break;
        kept += step;
    }
    return kept;
}

// An 8-bit text of the input: up to its NUL or the end of the input. A text that does not fit
// its item with a NUL is refused whole unless the row cuts it: a cut password or user code would
// fail at the device.
static ULONG GrEscStoreText(PdevState *pdev, const GrEscTextRow &row, const void *in, ULONG cjIn)
{
    if (!in)
        return GrEscBadInput();
    ItemRecord *rec = ItmFindRecord(pdev->context, row.item);
    if (!rec)
        return GrEscBadInput();
    size_t n = strnlen((const char *)in, cjIn);
    uint32_t size = ITM_SIZE(rec->storage);
    if (!ITM_IS_TEXT8_TYPE(ITM_TYPE(rec->storage)) || size == 0)
        return GrEscBadInput();
    char text[1024];
    if (n + 1 > size && row.cut)
        n = GrEscCutLength((const char *)in, n, size - 1 < sizeof(text) - 1 ? size - 1 : sizeof(text) - 1);
    if (n + 1 > size || n >= sizeof(text))
        return GrEscBadInput();
    memcpy(text, in, n);
    text[n] = 0;
    ItmStoreRaw(pdev->context, rec, n ? (ItmRaw)(uintptr_t)text : 0);
    return 1;
}

static ULONG GrEscTelLine(PdevState *pdev, const void *in, ULONG cjIn)
{
    if (!in)
        return GrEscBadInput();
    char digits[32];
    size_t n = strnlen((const char *)in, cjIn);
    if (n >= sizeof(digits))
        n = sizeof(digits) - 1;
    memcpy(digits, in, n);
    digits[n] = 0;
    ItmSetRaw(pdev->context, ITEM_ndmTelLine, (ItmRaw)(uint32_t)atoi(digits));
    return 1;
}

// The per-printer INI path: only a file inside the printer data folder, named without "..",
// so an application cannot point the driver's settings at a file of its choosing.
static ULONG GrEscPrinterIni(PdevState *pdev, const void *in, ULONG cjIn)
{
    if (!in || !pdev->context->work)
        return GrEscBadInput();
    const wchar_t *path = (const wchar_t *)in;
    size_t n = wcsnlen(path, cjIn / sizeof(wchar_t));
    if (n == 0 || n > PATH_CHARS - 1)
        return GrEscBadInput();
    wchar_t given[PATH_CHARS];
    memcpy(given, path, n * sizeof(wchar_t));
    given[n] = 0;
    wchar_t dir[PATH_CHARS] = {};
    uint32_t d = PathGetDataDir(dir, PATH_CHARS, pdev->context);
    while (d && (dir[d - 1] == L'\\' || dir[d - 1] == L'/'))
        dir[--d] = 0;
    if (!d || n <= d + 1 || _wcsnicmp(given, dir, d) != 0 || given[d] != L'\\' ||
        wcsstr(given, L"..") || wcschr(given, L'/') || wcschr(given + 2, L':'))
        return GrEscBadInput();
    wcscpy(pdev->context->work->printerIniPath, given);
    return 1;
}

static ULONG GrEscDeviceUnits(PdevState *pdev, void *out)
{
    float units[4] = {(float)pdev->printWidthDots, (float)pdev->printLengthDots, 0.0f, 0.0f};
    if (pdev->jobFlags & GR_JOB_PAGE_OPEN) {
        units[2] = (float)pdev->offsetXDots;
        units[3] = (float)pdev->offsetYDots;
    }
    memcpy(out, units, sizeof(units));
    return 1;
}

static ULONG GrEscSpoolPlugin(PdevState *pdev, void *out, ULONG cjOut)
{
    const wchar_t *name = pdev->spoolPlugin ? pdev->spoolPlugin : L"";
    int need = WideCharToMultiByte(CP_ACP, 0, name, -1, NULL, 0, NULL, NULL);
    if (need <= 0)
        return 0;
    if ((ULONG)need > cjOut)
        return GrEscShortOutput();
    WideCharToMultiByte(CP_ACP, 0, name, -1, (char *)out, need, NULL, NULL);
    return 1;
}

static ULONG GrEscPassThroughData(PdevState *pdev, const void *in, ULONG cjIn)
{
    if (!in || cjIn < sizeof(uint16_t))
        return GrEscBadInput();
    uint16_t count;
    memcpy(&count, in, sizeof(count));
    if ((ULONG)count > cjIn - sizeof(uint16_t))
        return GrEscBadInput();
    if (!GrEscPassThrough(&pdev->stream, (const BYTE *)in + sizeof(uint16_t), count))
        return 0xFFFFFFFFu;
    return count;
}

ULONG APIENTRY DrvEscape(SURFOBJ *surface, ULONG escape, ULONG cjIn, PVOID in, ULONG cjOut,
                                   PVOID out)
{
    PdevState *pdev = GrPdevFromSurface(surface);
    if (!pdev)
        return 0;
    if (!GrEscIsSupported(pdev, escape))
        return 0;
    if (!out)
        cjOut = 0;
    if (!in)
        cjIn = 0;
    for (const GrEscTextRow &row : kGrEscTexts)
        if (row.escape == escape)
            return GrEscStoreText(pdev, row, in, cjIn);
    for (const GrEscTextRow &row : kGrEscReadBacks)
        if (row.escape == escape) {
            if (!out)
                return 1;
            if (cjOut < sizeof(uint16_t))
                return GrEscShortOutput();
            uint16_t value = (uint16_t)ItmGetRaw(pdev->context, row.item);
            memcpy(out, &value, sizeof(value));
            return 1;
        }
    switch (escape) {
    case GR_ESC_QUERYESCSUPPORT: {
        if (cjIn < sizeof(uint16_t))
            return GrEscBadInput();
        uint16_t asked;
        memcpy(&asked, in, sizeof(asked));
        if (asked == GR_ESC_SETCOPYCOUNT)
            return GR_ESC_MAX_COPIES;
        return GrEscIsSupported(pdev, asked) ? 1 : 0;
    }
    case GR_ESC_SETCOPYCOUNT: {
        if (cjIn < sizeof(uint32_t))
            return 0xFFFFFFFFu;
        if (out && cjOut < sizeof(uint32_t))
            return GrEscShortOutput();
        uint32_t count;
        memcpy(&count, in, sizeof(count));
        uint32_t copies = count >= GR_ESC_MAX_COPIES ? GR_ESC_MAX_COPIES : count == 0 ? 1 : count;
        pdev->copies = (int16_t)copies;
        ItmSetRaw(pdev->context, ITEM_dmCopies, copies);
        if (out)
            memcpy(out, &copies, sizeof(copies));
        return 1;
    }
    case GR_ESC_PASSTHROUGH:
        return GrEscPassThroughData(pdev, in, cjIn);
    case GR_ESC_GETTECHNOLOGY:
        if (!out)
            return 0;
        if (cjOut < 5)
            return GrEscShortOutput();
        memcpy(out, "NOVX", 5);
        return 1;
    case GR_ESC_GETDEVICEUNITS:
        if (!out)
            return 0;
        if (cjOut < 4 * sizeof(float))
            return GrEscShortOutput();
        return GrEscDeviceUnits(pdev, out);
    case GR_ESC_TEL_LINE:
        return GrEscTelLine(pdev, in, cjIn);
    case GR_ESC_PRINTER_INI:
        return GrEscPrinterIni(pdev, in, cjIn);
    case GR_ESC_STRING_TABLE:
        return GrEscStringTable(in, cjIn);
    case GR_ESC_VERSION:
        if (!out)
            return 0;
        if (cjOut < GR_ESC_VERSION_BYTES)
            return GrEscShortOutput();
        memcpy(out, kGrVersionBanner, GR_ESC_VERSION_BYTES);
        return 1;
    case GR_ESC_SPOOL_PLUGIN:
        if (!out)
            return 0;
        return GrEscSpoolPlugin(pdev, out, cjOut);
    }
    return 0;
}
