// Colour-matching module: the user entries' counts in the per-printer INI, the entry a value
// selects, the ICC profile test and the judge hooks the rules read.
#include "ucf_cmm.h"
#include "ctx.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_names.h"
#include "mem.h"
#include "path.h"
#include "res.h"
#include "dlg_types.h"
#include <windows.h>

#define UCF_CMM_PAGE_MODE 4010      // UserIcmModeDialog
#define UCF_CMM_PAGE_PROFILE 4011   // CmmAddProfileDialog
#define UCF_CMM_CONTROL_MODE 2256   // colour-matching choice
#define UCF_CMM_CONTROL_FILE 2825   // profile path edit
#define UCF_CMM_VALUE_BASE 200      // stored value of user entry 0
#define UCF_CMM_PATH_CHARS 521

static int UcfCmmReadInt(DriverContext *ctx, const wchar_t *key, int def)
{
    const wchar_t *ini = ctx ? PathGetPrinterIni(ctx) : nullptr;
    const wchar_t *section = ctx ? ResGetLanguageCode(ctx) : nullptr;
    if (!ini || !*ini || !section || !*section)
        return def;
    return IniReadInt(section, key, def, ini);
}

int UcfCmmGetCount(DriverContext *ctx) { return UcfCmmReadInt(ctx, L"CmmCount", UCF_CMM_DEFAULT_COUNT); }
int UcfCmmGetDefault(DriverContext *ctx) { return UcfCmmReadInt(ctx, L"CmmDefault", UCF_CMM_DEFAULT_DEFAULT); }
int UcfCmmGetMax(DriverContext *ctx) { return UcfCmmReadInt(ctx, L"CmmMax", UCF_CMM_DEFAULT_MAX); }

int UcfCmmEntryOfValue(DriverContext *ctx, int32_t value)
{
    int32_t n = value - UCF_CMM_VALUE_BASE;
    return n >= 0 && n < UcfCmmGetCount(ctx) ? (int)n : -1;
}

// The item record a control of a page is bound to, or null.
static ItemRecord *UcfCmmControlItem(DriverContext *ctx, uint16_t pageId, uint16_t controlId)
{
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    ControlDescriptor *control = page ? ItmFindControl(ctx, page, controlId) : nullptr;
    if (!control)
        return nullptr;
    if (control->item)
        return control->item;
    return control->keywordId > 0 ? ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId) : nullptr;
}

int UcfCmmCurrentEntry(DriverContext *ctx)
{
    ItemRecord *rec = UcfCmmControlItem(ctx, UCF_CMM_PAGE_MODE, UCF_CMM_CONTROL_MODE);
    if (!rec)
        return -1;
    return UcfCmmEntryOfValue(ctx, (int32_t)ItmLoadRaw(ctx, rec));
}

// Header bytes an accepted profile must carry: the CMM type and the device maker are this
// maker's four-character signatures, the class a printer and the connection space RGB.
struct UcfCmmHeaderByte {
    int32_t offset;
    uint8_t byte;
};
static const UcfCmmHeaderByte kProfileHeader[] = {
    {4, 'N'}, {5, 'V'}, {6, 'X'}, {7, 'C'},     // preferred CMM type
    {12, 'p'}, {13, 'r'}, {14, 't'}, {15, 'r'}, // device class
    {20, 'R'}, {21, 'G'}, {22, 'B'}, {23, ' '}, // connection space
    {36, 'a'}, {37, 'c'}, {38, 's'}, {39, 'p'}, // file signature
    {48, 'N'}, {49, 'O'}, {50, 'V'}, {51, 'X'}, // device manufacturer
    {-1, 0},
};

int UcfCmmIsValidProfile(const wchar_t *path)
{
    if (!path || !*path)
        return 0;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    int ok = 1;
    for (const UcfCmmHeaderByte *h = kProfileHeader; ok && h->offset >= 0; h++) {
        uint8_t byte = 0;
        DWORD got = 0;
        if (SetFilePointer(file, h->offset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
            !ReadFile(file, &byte, 1, &got, nullptr) || got != 1)
            byte = 0; // an unreadable byte counts as 0
        ok = byte == h->byte;
    }
    CloseHandle(file);
    return ok;
}

// The profile path being edited passes the profile test.
static uint32_t UcfCmmEditedProfileIsValid(DriverContext *ctx)
{
    ItemRecord *rec = UcfCmmControlItem(ctx, UCF_CMM_PAGE_PROFILE, UCF_CMM_CONTROL_FILE);
    if (!rec)
        return 0;
    // Room for the item's text whatever its size, and at least the profile path's 521.
    size_t chars = ITM_SIZE(rec->storage) + UCF_CMM_PATH_CHARS;
    wchar_t *path = (wchar_t *)MemAllocZero(chars * sizeof(wchar_t));
    if (!path)
        return 0;
    uint32_t ok = ItmGetText(ctx, rec, path) ? (uint32_t)UcfCmmIsValidProfile(path) : 0;
    MemFree(path);
    return ok;
}

uint32_t UcfCmmJudgeHook(DriverContext *ctx, uint16_t id)
{
    switch (id) {
    case ITEM_wdmJudgeHookUcf20:
        return UcfCmmCurrentEntry(ctx) < UcfCmmGetDefault(ctx);
    case ITEM_wdmJudgeHookUcf21:
        return UcfCmmGetCount(ctx) >= UcfCmmGetMax(ctx);
    case ITEM_wdmJudgeHookUcf22:
        return UcfCmmEditedProfileIsValid(ctx);
    default:
        return 0;
    }
}

// ---- entry operations ---------------------------------------------------------------------

#define UCF_CMM_CONTROL_NAME 2823   // entry name edit of the profile dialog
#define UCF_CMM_TEXT_CHARS 1025

void UcfCmmSetCount(DriverContext *ctx, int32_t n)
{
    wchar_t text[16];
    swprintf(text, 16, L"%d", n);
    IniWriteString(ResGetLanguageCode(ctx), L"CmmCount", text, PathGetPrinterIni(ctx));
}

wchar_t *UcfCmmSectionName(DriverContext *ctx, wchar_t *buffer, size_t size, int32_t n)
{
    swprintf(buffer, size, L"ColorMatching%d%ls", n, ResGetLanguageCode(ctx));
    return buffer;
}

static ControlDescriptor *UcfCmmControl(DriverContext *ctx, uint16_t pageId, uint16_t controlId)
{
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    return page ? ItmFindControl(ctx, page, controlId) : nullptr;
}

ControlDescriptor *UcfCmmGetModeControl(DriverContext *ctx)
{
    return UcfCmmControl(ctx, UCF_CMM_PAGE_PROFILE, UCF_CMM_CONTROL_NAME);
}

ControlDescriptor *UcfCmmGetProfileControl(DriverContext *ctx)
{
    return UcfCmmControl(ctx, UCF_CMM_PAGE_PROFILE, UCF_CMM_CONTROL_FILE);
}

// The item of a control found through its keyword (the engine build binds no controls).
static ItemRecord *UcfCmmKeywordItem(DriverContext *ctx, ControlDescriptor *control)
{
    return control && control->keywordId > 0 ? ItmFindRecordByKeyword(ctx, (uint16_t)control->keywordId)
                                             : nullptr;
}

static void UcfCmmLoadInto(DriverContext *ctx, int32_t n, int byKeyword)
{
    wchar_t name[UCF_CMM_TEXT_CHARS] = L"", path[UCF_CMM_PATH_CHARS] = L"";
    if (n >= UcfCmmGetCount(ctx))
        n = 0;
    if (n >= 0) {
        wchar_t section[64];
        UcfCmmSectionName(ctx, section, 64, n);
        const wchar_t *ini = PathGetPrinterIni(ctx);
        IniReadString(section, L"ndmColorMatchingMode", L"", name, UCF_CMM_TEXT_CHARS, ini);
        IniReadString(section, L"wdmColorProfilePath", L"", path, UCF_CMM_PATH_CHARS, ini);
    }
    ItemRecord *rec = byKeyword ? UcfCmmKeywordItem(ctx, UcfCmmGetModeControl(ctx))
                                : UcfCmmControlItem(ctx, UCF_CMM_PAGE_PROFILE, UCF_CMM_CONTROL_NAME);
    if (rec)
        ItmSetText(ctx, rec, name);
    rec = byKeyword ? UcfCmmKeywordItem(ctx, UcfCmmGetProfileControl(ctx))
                    : UcfCmmControlItem(ctx, UCF_CMM_PAGE_PROFILE, UCF_CMM_CONTROL_FILE);
    if (rec)
        ItmSetText(ctx, rec, path);
}

void UcfCmmLoadEntryToItems(DriverContext *ctx, int32_t n)
{
    UcfCmmLoadInto(ctx, n, 1);
}

void UcfCmmStoreEntry(DriverContext *ctx, int32_t n)
{
    if (n < 0 || n >= UcfCmmGetCount(ctx))
        return;
    wchar_t section[64], text[UCF_CMM_TEXT_CHARS];
    UcfCmmSectionName(ctx, section, 64, n);
    const wchar_t *ini = PathGetPrinterIni(ctx);
    ItemRecord *rec = UcfCmmControlItem(ctx, UCF_CMM_PAGE_PROFILE, UCF_CMM_CONTROL_NAME);
    if (rec && ITM_SIZE(rec->storage) < UCF_CMM_TEXT_CHARS && ItmGetText(ctx, rec, text))
        IniWriteString(section, L"ndmColorMatchingMode", text, ini);
    rec = UcfCmmControlItem(ctx, UCF_CMM_PAGE_PROFILE, UCF_CMM_CONTROL_FILE);
    if (rec && ITM_SIZE(rec->storage) < UCF_CMM_TEXT_CHARS && ItmGetText(ctx, rec, text))
        IniWriteString(section, L"wdmColorProfilePath", text, ini);
}

void UcfCmmDeleteEntry(DriverContext *ctx, int32_t n)
{
    int32_t count = UcfCmmGetCount(ctx);
    if (n < 0 || n >= count)
        return;
    for (int32_t b = n + 1; b < count; b++) {
        UcfCmmLoadInto(ctx, b, 0);
        UcfCmmStoreEntry(ctx, b - 1);
    }
    UcfCmmSetCount(ctx, count - 1);
}

int UcfCmmEntryOfItem(DriverContext *ctx, uint16_t item)
{
    return UcfCmmEntryOfValue(ctx, (int32_t)ItmGetRaw(ctx, item));
}

void UcfCmmRecordAdjustItem(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return;
    uint16_t item;
    int slot;
    if (ItmGetRaw(ctx, ITEM_ndmAdjustMode) == 0) {
        item = ITEM_ndmColorMatchingMode;
        slot = 0;
    } else {
        static const uint16_t kObjects[] = {ITEM_wdmColorMatchingText, ITEM_wdmColorMatchingLine,
                                            ITEM_wdmColorMatchingImage};
        ItmRaw object = ItmGetRaw(ctx, ITEM_ndmAdjustObject);
        if (object > 2)
            return;
        item = kObjects[object];
        slot = (int)object + 1;
    }
    ctx->work->cmmAdjust.flags |= (uint8_t)(1u << slot);
    ctx->work->cmmAdjust.saved[slot] = (uint8_t)ItmGetRaw(ctx, item);
}
