/*
 * Answers yes/no and lookup questions from the raw values of the context's items, and fills a few
 * items from the system or the driver INI. The lock tests share one helper that reduces a raw
 * value to 0 or 1. The authentication test reads each text into a temporary buffer and reports the
 * texts found as bits, and the character-set setters take the same bit positions for user name and
 * password. They store the index that the system's ANSI code page maps to.
 */
#include "itm_predicates.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "sys.h"
#include "ctx_types.h"
#include <windows.h>
#include <wchar.h>

static int ItmRawSet(DriverContext *ctx, uint16_t id) { return ItmGetRaw(ctx, id) != 0; }

int ItmIsDefaultLocked(DriverContext *ctx) { return ItmRawSet(ctx, ITEM_ndmLock000InfoBitDefault); }
int ItmIsTrayLocked(DriverContext *ctx) { return ItmRawSet(ctx, ITEM_ndmLock000InfoBitTray); }
int ItmIsMediaLocked(DriverContext *ctx) { return ItmRawSet(ctx, ITEM_ndmLock000InfoBitMedia); }
int ItmIsNupKindLocked(DriverContext *ctx) { return ItmRawSet(ctx, ITEM_ndmLock000InfoBitNupKind); }
int ItmIsNupKindAllLocked(DriverContext *ctx) { return ItmRawSet(ctx, ITEM_ndmLock000InfoBitNupKindAll); }
int ItmIsDuplexLocked(DriverContext *ctx) { return ItmRawSet(ctx, ITEM_ndmLock000InfoBitDuplex); }
int ItmIsPrintTypeLocked(DriverContext *ctx) { return ItmRawSet(ctx, ITEM_ndmLock000InfoBitPrintType); }
int ItmIsResolutionLocked(DriverContext *ctx) { return ItmRawSet(ctx, ITEM_ndmLock000InfoBitResolution); }
int ItmIsColorLocked(DriverContext *ctx) { return ItmRawSet(ctx, ITEM_ndmLock001InfoBitColor); }

int ItmAnyLockSet(DriverContext *ctx)
{
    // The loop relies on the sixteen lock items having consecutive IDs, starting with the default
    // lock.
    for (uint16_t id = ITEM_ndmLock000InfoBitDefault; id <= ITEM_ndmLock000InfoBitDefault + 15; id++)
        if (ItmRawSet(ctx, id))
            return 1;
    return 0;
}

uint32_t ItmHasLockInfo(DriverContext *ctx)
{
    return (uint32_t)ItmGetRaw(ctx, ITEM_ndmLockInfoLockInfo);
}

int ItmIsCharAllowed(wchar_t character, int kind)
{
    // Names may hold every 8-bit character where the full set is on; the colon then too.
    int wide = SysFeatureEnabled(2);
    // In the narrow set a name ends at 0x7E and may not hold a colon. A double quote is refused in
    // names under either set, by the test for kind 1.
    int printable = wide ? (character >= 0x20 && character <= 0xFF)
                         : (character >= 0x20 && character <= 0x7E && character != L':');
    if (kind == 1)
        return character == L'\b' || (printable && character != L'"');
    if (kind == 2) {
        unsigned top = wide ? 0xFF : 0x7E;
        // Backspace lies below 0x20 but is let through, as for names, so that typing can be
        // corrected. Texts may hold the colon and the quote.
        if (character < 0x20 || (unsigned)character > top)
            return character == L'\b';
        return 1;
    }
    return 0;
}

int ItmHostIsExplorer(void)
{
    wchar_t host[MAX_PATH] = {0};
    wchar_t shell[MAX_PATH] = {0};
    // Full paths are compared, ignoring case, so a program named explorer.exe in another directory
    // does not count. If either path can't be had, the answer is 0.
    if (!GetModuleFileNameW(NULL, host, MAX_PATH) || !PathBuildWindowsFile(shell, MAX_PATH, L"explorer.exe"))
        return 0;
    return lstrcmpiW(host, shell) == 0;
}

// 1 when the text item holds at least one character; a failed buffer counts as empty.
static int ItmTextPresent(DriverContext *ctx, uint16_t id, size_t chars)
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (!rec)
        return 0;
    // The buffer holds the item's storage size plus one character, or the caller's count if that
    // is larger.
    size_t need = ITM_SIZE(rec->storage) + 1;
    if (need < chars)
        need = chars;
    wchar_t *text = (wchar_t *)MemAllocZero(need * sizeof(wchar_t));
    if (!text)
        return 0;
    int present = ItmGetText(ctx, rec, text) && text[0] != 0;
    MemFree(text);
    return present;
}

uint32_t ItmGetAuthStringsPresent(DriverContext *ctx, uint32_t mask)
{
    // With authentication off nothing is reported, even if texts are stored.
    if (!ItmGetRaw(ctx, ITEM_ndmPrnFuncAuthenticationMode))
        return 0;
    uint32_t found = 0;
    if ((mask & 1) && ItmTextPresent(ctx, ITEM_wdmAuthenticationUserName, 129))
        found |= 1;
    if ((mask & 2) && ItmTextPresent(ctx, ITEM_wdmAuthenticationPassword, 193))
        found |= 2;
    if ((mask & 4) && ItmGetRaw(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode) &&
        ItmTextPresent(ctx, ITEM_wdmAuthenticationNetworkKey, 33))
        found |= 4;
    return found;
}

uint32_t ItmStoreCharset(DriverContext *ctx, uint16_t item)
{
    return ItmSetRaw(ctx, item, ItmGetAnsiCharsetIndex());
}

void ItmStoreAuthCharsets(DriverContext *ctx, uint32_t mask)
{
    // Bit 2, the network key, has no character-set item here and is ignored.
    if (mask & 1)
        ItmStoreCharset(ctx, ITEM_ndmAuthUserNameCharSet);
    if (mask & 2)
        ItmStoreCharset(ctx, ITEM_ndmAuthPasswordCharSet);
}

uint32_t ItmGetAnsiCharsetIndex(void)
{
    static const struct { uint16_t charset, index; } kCharsets[] = {
        {128, 1}, {0, 2}, {238, 3}, {161, 4}, {204, 5}, {162, 6}, {186, 7},
        {134, 8}, {136, 9}, {177, 10}, {178, 11}, {222, 12}, {130, 13}, {129, 13},
    };
    // With TCI_SRCCODEPAGE the first argument is the code page number itself, cast to a pointer.
    // The return value must be tested, because charset 0 is a valid result: code page 1252 gives
    // charset 0 and so index 2.
    CHARSETINFO info = {};
    if (!TranslateCharsetInfo((DWORD *)(uintptr_t)GetACP(), &info, TCI_SRCCODEPAGE))
        return 0;
    for (const auto &row : kCharsets)
        if (row.charset == info.ciCharset)
            return row.index;
    return 0;
}

void ItmLoadDriverId(DriverContext *ctx)
{
    const wchar_t *ini = PathGetDriverIni(ctx);
    int id = 0;
    // Only a path that starts with a drive letter is read. In any other case the ID is stored as
    // 0, replacing an earlier value.
    if (ini && ini[0] && ini[1] == L':')
        id = IniReadInt(SysGetDriverName(ctx), L"DriverID", 0, ini);
    ItmSetRaw(ctx, ITEM_ndmDriverID, (uint32_t)id);
}
