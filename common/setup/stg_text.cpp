// One item as the text of a settings file or INI key: numbers in decimal, bits as 0 or 1,
// text items as their text.
#include "stg.h"
#include "ctx_types.h"
#include "dm_convert.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "res.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// Numbers are read into a buffer of 16 characters.
#define STG_NUMBER_CHARS 16

// Two text items whose empty value in a file is meaningful: a missing key is told apart by a
// default no file holds.
static int StgIsClearableText(uint64_t id)
{
    return id == ITEM_ndmCopyProtectChar || id == ITEM_wdmAuthenticationUserName;
}

static uint32_t StgReadKey(const ItemRecord *rec, const wchar_t *file, const char *sectionText,
                           uint32_t *cursor, const wchar_t *def, wchar_t *buffer, uint32_t size)
{
    if (sectionText)
        return IniTextReadString(rec->keyName, def, buffer, (uint16_t)(size > 0xFFFF ? 0xFFFF : size),
                                 sectionText, cursor);
    return IniReadString(rec->section, rec->keyName, def, buffer, size, file);
}

// Decimal text as the 32-bit pattern that was written: signed and unsigned forms alike.
static int StgParseNumber(const wchar_t *text, uint32_t *out)
{
    const wchar_t *p = text;
    while (*p == L' ' || *p == L'\t')
        p++;
    int negative = 0;
    if (*p == L'-' || *p == L'+')
        negative = *p++ == L'-';
    if (*p < L'0' || *p > L'9')
        return 0;
    uint64_t value = 0;
    while (*p >= L'0' && *p <= L'9') {
        value = value * 10 + (uint64_t)(*p++ - L'0');
        if (value > 0xFFFFFFFFull)
            value = 0xFFFFFFFFull + 1; // stays too large; cut to 32 bits below like the C runtime
    }
    uint32_t v = (uint32_t)value;
    *out = negative ? (uint32_t)(0u - v) : v;
    return 1;
}

int StgReadItemText(DriverContext *ctx, ItemRecord *rec, const wchar_t *file, const char *sectionText,
                    uint32_t *cursor)
{
    if (!ctx || !rec || !rec->keyName || !rec->keyName[0])
        return 0;
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t size = ITM_SIZE(rec->storage);
    if (type >= ITM_T_TEXT8 && type <= ITM_T_BLOCK15) {
        if (size == 0)
            return 0;
        uint32_t chars = size + 16;
        wchar_t *buffer = (wchar_t *)MemAllocZero(chars * sizeof(wchar_t));
        wchar_t *def = (wchar_t *)MemAllocZero(chars * sizeof(wchar_t));
        if (!buffer || !def) {
            MemFree(buffer);
            MemFree(def);
            return 0;
        }
        int clearable = StgIsClearableText(rec->id);
        if (clearable)
            for (uint32_t i = 0; i < size + 9; i++)
                def[i] = L'*';
        uint32_t n = StgReadKey(rec, file, sectionText, cursor, def, buffer, chars);
        int ok;
        if (clearable)
            ok = wcscmp(buffer, def) != 0;
        else
            ok = n > 0;
        if (ok) {
            if (type >= ITM_T_BLOCK13) {
                // Byte blocks hold text; type 14 holds it as 8-bit text.
                BYTE *place = (BYTE *)ItmGetValuePtr(ctx, rec);
                if (place) {
                    memset(place, 0, size);
                    if (type == ITM_T_BLOCK14)
                        ResWideToAnsi((char *)place, buffer, (int)size);
                    else
                        memcpy(place, buffer, size < (n + 1) * sizeof(wchar_t) ? size : (n + 1) * sizeof(wchar_t));
                    ItmStoreRaw(ctx, rec, (ItmRaw)(uintptr_t)place);
                }
            } else {
                ItmSetText(ctx, rec, buffer);
            }
        }
        MemFree(buffer);
        MemFree(def);
        return ok;
    }

    wchar_t text[STG_NUMBER_CHARS];
    if (StgReadKey(rec, file, sectionText, cursor, L"", text, STG_NUMBER_CHARS) == 0)
        return 0;
    uint32_t v;
    if (!StgParseNumber(text, &v))
        return 0;
    if (rec->id == ITEM_ndmPrnMethod || rec->id == ITEM_ndmLockPrnMethod)
        v = DmRenumberPrintMethod(v);   // a file or INI key an earlier build wrote
    if (ITM_IS_BIT_TYPE(type)) {
        // The number is cut to the size of the place, then stored as the bit.
        if (size == 1)
            v &= 0xFFu;
        else if (size == 2)
            v &= 0xFFFFu;
        else if (size != 4)
            v = 0;
        ItmStoreRaw(ctx, rec, v ? 1 : 0);
        return 1;
    }
    switch (type) {
    case ITM_T_S8: ItmStoreRaw(ctx, rec, (uint32_t)(int32_t)(int8_t)v); break;
    case ITM_T_S16: ItmStoreRaw(ctx, rec, (uint32_t)(int32_t)(int16_t)v); break;
    case ITM_T_U8: ItmStoreRaw(ctx, rec, v & 0xFFu); break;
    case ITM_T_U16: ItmStoreRaw(ctx, rec, v & 0xFFFFu); break;
    case ITM_T_S32:
    case ITM_T_U32: ItmStoreRaw(ctx, rec, v); break;
    default: return 0;
    }
    return 1;
}

// The item's value as text; null for a type without a text form.
static wchar_t *StgFormatItem(DriverContext *ctx, ItemRecord *rec, wchar_t *number)
{
    uint32_t type = ITM_TYPE(rec->storage);
    uint32_t size = ITM_SIZE(rec->storage);
    ItmRaw raw = ItmLoadRaw(ctx, rec);
    if (ITM_IS_BIT_TYPE(type)) {
        swprintf(number, STG_NUMBER_CHARS, L"%d", raw ? 1 : 0);
        return number;
    }
    switch (type) {
    case ITM_T_S8:
    case ITM_T_S16:
    case ITM_T_S32:
        swprintf(number, STG_NUMBER_CHARS, L"%ld", (long)(int32_t)(uint32_t)raw);
        return number;
    case ITM_T_U8:
    case ITM_T_U16:
    case ITM_T_U32:
        swprintf(number, STG_NUMBER_CHARS, L"%lu", (unsigned long)(uint32_t)raw);
        return number;
    default:
        break;
    }
    if (type < ITM_T_TEXT8 || type > ITM_T_BLOCK15)
        return NULL;
    wchar_t *text = (wchar_t *)MemAllocZero((size + 2) * sizeof(wchar_t));
    if (!text)
        return NULL;
    const BYTE *place = (const BYTE *)ItmGetValuePtr(ctx, rec);
    if (!place) {
        MemFree(text);
        return NULL;
    }
    if (ITM_IS_TEXT8_TYPE(type) || ITM_IS_WTEXT_TYPE(type)) {
        ItmGetText(ctx, rec, text);
    } else if (type == ITM_T_BLOCK14 || type == ITM_T_RAWTEXT || type == ITM_T_RAWTEXTB) {
        char *copy = (char *)MemAllocZero(size + 1);
        if (copy) {
            memcpy(copy, place, size);
            ResAnsiToWide(text, copy, (int)size + 1);
            MemFree(copy);
        }
    } else {
        size_t chars = size / sizeof(wchar_t);
        memcpy(text, place, chars * sizeof(wchar_t));
        text[wcsnlen(text, chars)] = 0;
    }
    return text;
}

int StgWriteItemText(HANDLE, DriverContext *ctx, ItemRecord *rec, const wchar_t *file, char *writeBuffer,
                     uint32_t *writeOffset)
{
    if (!ctx || !rec || !rec->keyName || !rec->keyName[0])
        return 0;
    wchar_t number[STG_NUMBER_CHARS];
    wchar_t *text = StgFormatItem(ctx, rec, number);
    if (!text)
        return 0;
    int ok;
    if (writeBuffer)
        ok = IniTextAppendKey(writeOffset, rec->keyName, text, writeBuffer);
    else
        ok = IniWriteString(rec->section, rec->keyName, text, file);
    if (text != number)
        MemFree(text);
    return ok;
}
