// Device-query cache file and the printer-data flags.
#include "bidi.h"
#include "sys.h"
#include "ctx_types.h"
#include "dm.h"
#include "file.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_types.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "stg.h"
#include <stdio.h>
#include <string.h>

// Keeps the outcome of a device query in two places, values stored with the printer handle and the
// printer's section of an ini-style file, and moves the device items between that file and the
// context. A store writes the items first and then the three flag keys. A load copies the class 2
// area, lets the storage code fill it, puts back each changed item whose new value is not allowed,
// and sets the function bits last. The remote-queue flag and the presence of a key in the file
// decide which place holds the ex flag.
#define BIDI_ABSENT 7             // probe default: a key that reads 7 counts as absent
#define BIDI_DEVICE_GROUP 256u    // the device items of a settings file

int BidiReadFlag(HANDLE printer, uint32_t *value)
{
    return RegGetPrinterData(printer, value, 4, L"BidiFlag");
}
int BidiWriteFlag(HANDLE printer, uint32_t value)
{
    return RegSetPrinterDataBinary(printer, &value, 4, L"BidiFlag");
}
// The function bits take one byte here, while the two flags take four; the byte count has to match
// the type behind the pointer.
int BidiReadFunc(HANDLE printer, uint8_t *value)
{
    return RegGetPrinterData(printer, value, 1, L"BidiFunc");
}
int BidiWriteFunc(HANDLE printer, uint8_t value)
{
    return RegSetPrinterDataBinary(printer, &value, 1, L"BidiFunc");
}
int BidiReadExFlag(HANDLE printer, uint32_t *value)
{
    return RegGetPrinterData(printer, value, 4, L"BidiExFlag");
}
int BidiWriteExFlag(HANDLE printer, uint32_t value)
{
    return RegSetPrinterDataBinary(printer, &value, 4, L"BidiExFlag");
}

// Needs a successful read as well as bit 0: a stored 3 is valid, while a stored 2 or an unreadable
// value is not.
int BidiIsFlagValid(HANDLE printer)
{
    uint32_t v = 0;
    return BidiReadFlag(printer, &v) && (v & 1);
}

int BidiIsPrinterExFlagSet(HANDLE printer)
{
    uint32_t v = 0;
    return BidiReadExFlag(printer, &v) && (v & 1);
}

// Writes back the value just read, so nothing changes; the result tells callers whether the
// printer data can be both read and written.
int BidiRewriteFlag(DriverContext *ctx)
{
    uint32_t v = 0;
    return ctx && BidiReadFlag(ctx->printer, &v) && BidiWriteFlag(ctx->printer, v);
}

// The buffer must hold PATH_CHARS characters. It is emptied first, so a path that could not be
// built shows as an empty text and gives 0.
int BidiGetCachePath(DriverContext *ctx, wchar_t *path)
{
    path[0] = 0;
    PathBuildDataFile(path, PATH_CHARS, BIDI_CACHE_FILE, ctx);
    return path[0] != 0;
}

static int BidiCacheInt(DriverContext *ctx, const wchar_t *key, int def)
{
    wchar_t *path = (wchar_t *)MemAllocZero(PATH_CHARS * sizeof(wchar_t));
    // Without memory the probe default still means "absent", and any other default becomes 0,
    // which reads as "not valid".
    if (!path)
        return def == BIDI_ABSENT ? BIDI_ABSENT : 0;
    int value = def;
    if (BidiGetCachePath(ctx, path))
        value = IniReadInt(SysGetPrinterName(ctx), key, def, path);
    MemFree(path);
    return value;
}

static void BidiCacheWrite(DriverContext *ctx, const wchar_t *key, const wchar_t *value)
{
    wchar_t *path = (wchar_t *)MemAllocZero(PATH_CHARS * sizeof(wchar_t));
    if (!path)
        return;
    if (BidiGetCachePath(ctx, path))
        IniWriteString(SysGetPrinterName(ctx), key, value, path);
    MemFree(path);
}

// "Has" and "is valid" differ when the key holds 0: the cache exists but is not valid. A missing
// key reads 7 for the first test and 0 for the second, so both say no.
int BidiHasCache(DriverContext *ctx) { return BidiCacheInt(ctx, L"BidiFlag", BIDI_ABSENT) != BIDI_ABSENT; }
int BidiIsCacheValid(DriverContext *ctx) { return BidiCacheInt(ctx, L"BidiFlag", 0) != 0; }
int BidiCacheHasExFlag(DriverContext *ctx) { return BidiCacheInt(ctx, L"BidiExFlag", BIDI_ABSENT) != BIDI_ABSENT; }
int BidiIsCacheExFlagSet(DriverContext *ctx) { return BidiCacheInt(ctx, L"BidiExFlag", 0) != 0; }

// Any nonzero flag becomes 1, so a value written here cannot be mistaken for BIDI_ABSENT.
void BidiWriteCacheFlag(DriverContext *ctx, uint32_t flag)
{
    BidiCacheWrite(ctx, L"BidiFlag", flag ? L"1" : L"0");
}
void BidiWriteCacheExFlag(DriverContext *ctx, uint32_t flag)
{
    BidiCacheWrite(ctx, L"BidiExFlag", flag ? L"1" : L"0");
}
void BidiWriteCacheFunc(DriverContext *ctx, uint32_t bits)
{
    wchar_t text[8];
    // At most three digits and the terminator, which fits the 8 characters; 0x1FF is stored as
    // 255, inside the range BidiFuncFromFile accepts.
    swprintf(text, 8, L"%u", bits & 0xFF);
    BidiCacheWrite(ctx, L"BidiFunc", text);
}

static void BidiFuncFromFile(DriverContext *ctx, const wchar_t *path)
{
    // An empty path counts as no bits, and the setter runs in either case, so bits from an earlier
    // load do not survive.
    int bits = path && path[0] ? IniReadInt(SysGetPrinterName(ctx), L"BidiFunc", 0, path) : 0;
    // Only the function bits the driver knows, and only from a number it could have written.
    DmSetBidiFuncBits(ctx, bits >= 0 && bits <= 255 ? (uint32_t)bits & BIDI_FUNC_KNOWN : 0);
}

void BidiLoadCacheFunc(DriverContext *ctx)
{
    wchar_t path[PATH_CHARS];
    BidiGetCachePath(ctx, path);
    BidiFuncFromFile(ctx, path);
}

// An item the device query fills: a value its item does not allow is refused.
static int BidiIsAllowed(DriverContext *ctx, const ItemRecord *rec, ItmRaw raw)
{
    uint32_t type = ITM_TYPE(rec->storage);
    if (ITM_IS_BIT_TYPE(type) || ITM_IS_TEXT8_TYPE(type) || ITM_IS_WTEXT_TYPE(type))
        return 1; // a bit is 0 or 1; texts are cut to their place by the loader
    if (rec->info && rec->info->values)
        return ItmIsRawListed(ctx, rec, raw);
    return 1; // a plain number: any value of its type
}

// The second argument must be a copy of the whole area taken before the load. Only items that
// differ from it are judged, so an old value outside its list stays.
uint32_t BidiRefuseInvalidItems(DriverContext *ctx, const BYTE *before)
{
    BYTE *area = DmGetClass2Area(ctx);
    if (!ctx || !ctx->items || !area || !before)
        return 0;
    uint32_t areaSize = DmGetClass2AreaSize();
    uint32_t refused = 0;
    for (uint16_t i = 0; i < ctx->items->count; i++) {
        ItemRecord *rec = &ctx->items->records[i];
        if (ITM_AREA(rec->storage) != 2 || rec->offset >= areaSize)
            continue;
        uint32_t size = ITM_SIZE(rec->storage);
        // Keeps the compare and the copy inside both buffers: with an area of 100 bytes, an item
        // at 98 of size 4 would end at 102 and is skipped.
        if (rec->offset + size > areaSize)
            continue;
        BYTE *now = area + rec->offset;
        const BYTE *was = before + rec->offset;
        if (memcmp(now, was, size) == 0)
            continue;
        if (!BidiIsAllowed(ctx, rec, ItmLoadRaw(ctx, rec))) {
            memcpy(now, was, size);
            refused++;
        }
    }
    return refused;
}

// Loads the device items of the printer's section of a cache file and checks them.
static int BidiLoadFromFile(DriverContext *ctx, const wchar_t *path)
{
    uint32_t areaSize = DmGetClass2AreaSize();
    BYTE *area = DmGetClass2Area(ctx);
    // The copy is what refused items are restored from, so without an area or memory nothing is
    // loaded at all.
    BYTE *before = area ? (BYTE *)MemAllocZero(areaSize) : nullptr;
    if (!before)
        return 0;
    memcpy(before, area, areaSize);
    int result = StgLoadSettings(ctx->printer, path, BIDI_DEVICE_GROUP, ctx);
    BidiRefuseInvalidItems(ctx, before);
    MemFree(before);
    BidiFuncFromFile(ctx, path);
    return result;
}

int BidiLoadCache(DriverContext *ctx)
{
    wchar_t path[PATH_CHARS];
    if (!ctx || !BidiGetCachePath(ctx, path))
        return 0;
    return BidiLoadFromFile(ctx, path);
}

int BidiLoadCacheFrom(const wchar_t *path, DriverContext *ctx)
{
    return ctx && path ? BidiLoadFromFile(ctx, path) : 0;
}

// Returns what the item save returned. The keys written after it make later probes find a valid
// cache, with the ex flag held in the file.
int BidiStoreCache(DriverContext *ctx)
{
    wchar_t path[PATH_CHARS];
    if (!ctx || !BidiGetCachePath(ctx, path))
        return 0;
    int result = StgSaveSettings(ctx->printer, path, BIDI_DEVICE_GROUP, ctx);
    BidiWriteCacheFlag(ctx, 1);
    BidiWriteCacheFunc(ctx, DmGetBidiFuncBits(ctx));
    BidiWriteCacheExFlag(ctx, 1);
    return result;
}

int BidiClearCache(DriverContext *ctx)
{
    // A null key with a null value follows the Windows profile convention for deleting a whole
    // section.
    BidiCacheWrite(ctx, nullptr, nullptr);
    return 1;
}

void BidiCreateCacheFile(DriverContext *ctx)
{
    wchar_t path[PATH_CHARS];
    if (!ctx || !BidiGetCachePath(ctx, path))
        return;
    PSECURITY_DESCRIPTOR sd = FileBuildEveryoneDescriptor();
    if (!sd)
        return;
    // An existing file keeps its contents and only gets the access list; a new one is created with
    // it and starts with one empty line.
    if (FileExists(path)) {
        SetFileSecurityW(path, DACL_SECURITY_INFORMATION, sd);
    } else {
        SECURITY_ATTRIBUTES sa = {sizeof sa, sd, FALSE};
        HANDLE f = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(f, "\r\n", 2, &written, nullptr);
            CloseHandle(f);
        }
    }
    FileFreeDescriptor(sd);
}

// Chooses the place by the same test as BidiIsExFlagSet, so the mark is read back from where it
// was written.
void BidiSetExFlag(DriverContext *ctx)
{
    if (DmGetRemoteQueueFlag(ctx) != 1 && BidiCacheHasExFlag(ctx))
        BidiWriteCacheExFlag(ctx, 1);
    else
        BidiWriteExFlag(ctx->printer, 1);
}

int BidiIsExFlagSet(DriverContext *ctx)
{
    int set = DmGetRemoteQueueFlag(ctx) != 1 && BidiCacheHasExFlag(ctx)
        ? BidiIsCacheExFlagSet(ctx) : BidiIsPrinterExFlagSet(ctx->printer);
    // When the flag is clear but the printer data cannot be read and rewritten, the answer is
    // still 1, which makes BidiSetUnlessExFlag leave the job settings alone.
    if (!set && !BidiRewriteFlag(ctx))
        return 1;
    return set;
}
