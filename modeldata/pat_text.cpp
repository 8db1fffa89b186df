// Localized texts: string ids by message key, unit and option, loaded from the DLL's own string
// tables in the selected language and converted to that language's ANSI code page.
#include "pat_status.h"
#include <string.h>

// Turns message keys, unit numbers, option codes and tray names into text in the selected
// language. Tables built at compile time pair keys with string ids; PatFindStringTable picks one
// by kind and variant, PatLoadStringByKey searches it, and PatLoadLocaleString reads the string
// from the module's resources and converts it. The order of the key arrays is data: a key inserted
// in the middle moves the ids of all keys after it, in both the title and the text table, away
// from the strings in the resources.
static constexpr int32_t kMessageKeys1[] = {
    10001, -254, 10002, 10034, 10033, 10003, 610023, 10023, 10035, 630001, 50101, 50102, 50103,
    50104, 50108, 50110, 50111, 50112, 50113, 50109, 50105, 50114, 30330, 30331, 30350, 30351,
    30352, 30353, 30354, 30355, 30356, 30357, 30358, 30359, 30340, 30341, 30343, 13000, 13200,
    13300, 13400, 13500, 12201, 12301, 12401, 12501, 12001, 30260, 30540, 30510, 30301, 30744,
    30303, 30401, 10006, 30990, 30991, 30992, 30993, 30994, 30995, 40440, 40441, 40342, 10032,
    30743, 30740, 30711, 30763, 30722, 30723, 30724, 30725, 30721, 40910, 40911, 40912, 40913,
    40914, 40915, 40916, 40260, 40711, 40540, 40510, 40392, 40490, 40491, 40902, 640101, 46000,
    46100, 46200, 46300, 46400, 46500, 47000, 47100, 47200, 47300, 47400, 47500, 48000, 48100,
    48200, 48300, 48400, 48500, 640200, 45000, 640201, 41000, 41100, 41200, 41300, 41400, 41500,
    1041000, 1041200, 1041300, 1041400, 1041500, 610002, 40300, 40301, 40350, 40351, 40352,
    40353, 40354, 40355, 40356, 40357, 40358, 40359, 40340, 40341, 40343, 40010, 40011, 40200,
    40201, 40202, 40210, 40220, 40261, 40231, 40232, 40233, 40241, 40156, 40242, 40243, 40244,
    40245, 40246, 40251, 40252, 40253, 42000, 42001, 42004, 42005, 42007, 42009, 40800, 40763,
    510023, 340101, 540101, 340201, 240101, 242001, 410023, 410028, 230001, 230002, 430001,
    440101, 40722, 40723, 40724, 40725, 40906, 40721, 1030302, 50115, 30608, 30617, 30616,
    30610, 30607, 30609, 40979, 40100, 310033, 440002,
};
// With 197 keys the titles take ids 1000 to 1196 and the texts 2000 to 2196, clear of set 2, which
// starts at 1500 and 2500.
static_assert(sizeof kMessageKeys1 / sizeof kMessageKeys1[0] == 197, "message keys of set 1");

// Ids follow the position in this array, not the one in set 1: 630001 is third here and gets 1502
// and 2502, but tenth in set 1, where it gets 1009 and 2009.
static constexpr int32_t kMessageKeys2[] = {
    10001, -254, 630001, 50101, 50102, 50103, 50104, 50108, 50112, 50113, 50109, 50105, 50114,
    30744, 30401, 10006, 10032, 30743, 30740, 30711, 30763, 30722, 30723, 30724, 30725, 30721,
    40711, 40010, 40011, 40800, 40763, 430001, 40722, 40723, 40724, 40725, 40906, 40721, 50115,
    30610, 30607, 30609, 40100,
};
static_assert(sizeof kMessageKeys2 / sizeof kMessageKeys2[0] == 43, "message keys of set 2");

// Lists of {key, string id}, ended by key -1, numbered by the position of the key.
template <size_t N> struct StringIdList {
    // One row more than there are keys, for the closing -1.
    StringIdEntry rows[N + 1];
};

// The id is the base plus the index: key 10002 at index 2 with base 1000 gets 1002.
template <size_t N> constexpr StringIdList<N> PatPositional(const int32_t (&keys)[N], int32_t base)
{
    StringIdList<N> list = {};
    for (size_t i = 0; i < N; i++)
        list.rows[i] = {keys[i], base + (int32_t)i};
    // Searches stop at key -1, so that value cannot serve as a real key; -254 can.
    list.rows[N] = {-1, 0};
    return list;
}

// Units 1 to 47 without 30 make 46 rows. The id comes from the unit and not from the row, so unit
// 29 has 3028, unit 31 has 3030, and 3029 stays unused.
constexpr StringIdList<46> PatUnitStrings()
{
    StringIdList<46> list = {};
    size_t n = 0;
    for (int32_t u = 1; u <= 47; u++)
        if (u != 30)
            list.rows[n++] = {u, 2999 + u};
    list.rows[n] = {-1, 0};
    return list;
}

static constexpr auto kTitles1 = PatPositional(kMessageKeys1, 1000);
static constexpr auto kTexts1 = PatPositional(kMessageKeys1, 2000);
static constexpr auto kTitles2 = PatPositional(kMessageKeys2, 1500);
static constexpr auto kTexts2 = PatPositional(kMessageKeys2, 2500);
static constexpr auto kUnitStrings = PatUnitStrings();

// The codes are not sorted (389 stands before 349), which the linear search allows.
static const StringIdEntry kOptionStrings[] = {
    {333, 4000}, {335, 4001}, {336, 4002}, {337, 4003}, {340, 4004}, {341, 4005}, {342, 4006},
    {389, 4007}, {349, 4008}, {350, 4009}, {352, 4010}, {353, 4011}, {358, 4012}, {339, 4013},
    {770, 4014}, {-1, 0},
};

struct StringIdTableRow {
    int32_t kind;
    uint8_t variant;
    const StringIdEntry *list;
};

// Kind 0 ends the index. For kinds 1 and 2, variant 1 gives titles and variant 2 texts; kinds 3
// and 4 have variant 1 alone.
static const StringIdTableRow kStringIdIndex[] = {
    {1, 1, kTitles1.rows}, {1, 2, kTexts1.rows}, {2, 1, kTitles2.rows}, {2, 2, kTexts2.rows},
    {3, 1, kUnitStrings.rows}, {4, 1, kOptionStrings}, {0, 0, NULL},
};

const StringIdEntry *PatFindStringTable(int kind, uint8_t variant)
{
    for (const StringIdTableRow *r = kStringIdIndex; r->kind; r++)
        if (r->kind == kind && r->variant == variant)
            return r->list;
    return NULL;
}

DWORD PatLoadStringByKey(const StringIdEntry *list, int32_t key, char *out, size_t size)
{
    // Emptied before the other checks, so that a failed lookup still leaves a valid string; with
    // size 0 nothing is written.
    if (size)
        out[0] = 0;
    if (!list || !size)
        return PAT_ERR_NO_TEXT;
    for (; list->key != -1; list++)
        if (list->key == key)
            return PatLoadLocaleString(list->stringId, out, size);
    return PAT_ERR_NO_TEXT;
}

// The code page of a language: its default ANSI code page, 0 when it has none.
static UINT PatCodePage(LANGID lang)
{
    char text[8];
    // Windows gives the code page as decimal digits, and as 0 for a language that has Unicode
    // only; PatLoadLocaleString turns 0 into PAT_ERR_LOCALE.
    if (!GetLocaleInfoA(MAKELCID(lang, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text))
        return 0;
    return (UINT)PatParseInt(text);
}

// One string of a string block of the given language, or NULL when there is none.
static BOOL CALLBACK PatLanguageSeen(HMODULE, LPCWSTR, LPCWSTR, WORD lang, LONG_PTR wanted)
{
    // TRUE lets the enumeration go on to the next language, FALSE ends it at the first match.
    if (lang != (WORD)(((LONG_PTR *)wanted)[0]))
        return TRUE;
    ((LONG_PTR *)wanted)[1] = 1;
    return FALSE;
}

// The lookup is exact: a language without its own table finds nothing (no fallback).
static int PatHasStringBlock(LANGID lang, int32_t id)
{
    // Slot 0 holds the language sought, slot 1 the found flag that the callback sets.
    LONG_PTR wanted[2] = {lang, 0};
    // String resources are stored in blocks of 16, numbered from 1: id 1002 is in block 1002 / 16
    // + 1 = 63, at place 1002 % 16 = 10.
    EnumResourceLanguagesW(g_patModule, (LPCWSTR)RT_STRING, MAKEINTRESOURCEW((uint32_t)id / 16 + 1),
                           PatLanguageSeen, (LONG_PTR)wanted);
    return wanted[1] != 0;
}

// blockFound tells a language without the block from a block without the string. The result points
// into the resource and has no terminator, so length, set on success alone, must be used with it.
static const WCHAR *PatFindString(LANGID lang, int32_t id, int *length, int *blockFound)
{
    *blockFound = 0;
    if (!PatHasStringBlock(lang, id))
        return NULL;
    HRSRC res = FindResourceExW(g_patModule, (LPCWSTR)RT_STRING,
                                MAKEINTRESOURCEW((uint32_t)id / 16 + 1), lang);
    HGLOBAL loaded = res ? LoadResource(g_patModule, res) : NULL;
    const WCHAR *p = loaded ? (const WCHAR *)LockResource(loaded) : NULL;
    if (!p)
        return NULL;
    *blockFound = 1;
    // The resource size is in bytes, the walk below in 16-bit units.
    const WCHAR *end = p + SizeofResource(g_patModule, res) / sizeof(WCHAR);
    // Each string is a length word followed by its characters, and an empty place is a single zero
    // word. Place 10 is reached by stepping over ten of them.
    for (int i = 0; i < (int)((uint32_t)id % 16); i++) {
        if (p >= end)
            return NULL;
        p += 1 + *p;
    }
    // The first test guards the reading of the length word, the second makes sure the characters
    // also end inside the block.
    if (p >= end || p + 1 + *p > end)
        return NULL;
    *length = *p;
    return p + 1;
}

DWORD PatLoadLocaleString(int32_t stringId, char *out, size_t size)
{
    if (size)
        out[0] = 0;
    if (!size || stringId < 0)
        return PAT_ERR_NO_TEXT;
    LANGID lang = g_patLanguage;
    // For 0x0400 the system takes the code page from the user's default locale, whichever language
    // supplies the text below.
    UINT codePage = PatCodePage(lang);
    if (!codePage)
        return PAT_ERR_LOCALE;
    int length = 0, found = 0;
    const WCHAR *text;
    if (lang == 0x0400) {
        // The user's default: the table of the user's interface language, else English.
        text = PatFindString(GetUserDefaultUILanguage(), stringId, &length, &found);
        // The step to English depends on the block: a string that is empty in the interface
        // language stays empty.
        if (!found)
            text = PatFindString(0x0409, stringId, &length, &found);
    } else {
        text = PatFindString(lang, stringId, &length, &found);
    }
    if (!found)
        return PAT_ERR_NO_TEXT;
    if (!text || length == 0)
        return 0; // an id that is not in its block is an empty text
    // A call without a buffer measures. As the length is given explicitly, no terminator is
    // counted, so one is added by hand after the copy.
    int needed = WideCharToMultiByte(codePage, 0, text, length, NULL, 0, NULL, NULL);
    if (needed <= 0)
        return PAT_ERR_NO_TEXT;
    char *full = (char *)PatAlloc((size_t)needed + 1);
    if (!full)
        return ERROR_NOT_ENOUGH_MEMORY;
    WideCharToMultiByte(codePage, 0, text, length, full, needed, NULL, NULL);
    // Cut at a character boundary so that no half of a double-byte character stays.
    size_t keep = 0;
    while (keep < (size_t)needed) {
        // With size 4 and two double-byte characters, the first fills bytes 0 and 1; the second
        // would end at 4, past the 3 bytes left beside the terminator, so it is dropped whole.
        size_t step = IsDBCSLeadByteEx(codePage, (BYTE)full[keep]) ? 2 : 1;
        if (keep + step > size - 1 || keep + step > (size_t)needed)
            break;
        keep += step;
    }
    memcpy(out, full, keep);
    out[keep] = 0;
    PatFree(full);
    return 0;
}

DWORD PatOptionName(uint32_t optionCode, char *out, size_t size)
{
    return PatLoadStringByKey(PatFindStringTable(4, 1), (int32_t)optionCode, out, size);
}

static DWORD PatTrayName(uint32_t kind, const char *name, char *out, size_t size)
{
    const DeviceNameEntry *e = PatFindDeviceName(kind == 1 ? g_patInputTrays : g_patOutputBins, name);
    // A null name means the tray is not in the table, a zero string id that it has no text.
    if (!e->name || !e->stringId)
        return ERROR_INVALID_PARAMETER;
    return PatLoadLocaleString(e->stringId, out, size);
}

DWORD PatLookupDeviceName(uint32_t kind, const void *nameOrCode, uint32_t check, char *out, size_t size)
{
    // Written without a look at size, so callers must pass room for at least one byte.
    out[0] = 0;
    if (!nameOrCode)
        return ERROR_INVALID_PARAMETER;
    switch (kind) {
    case 1:
    case 2:
        // Kinds 1 and 2 read the pointer as a string and kind 3 as a 32-bit code; the different
        // check values refuse a call before the pointer is read the wrong way.
        if ((check & 0xFF) != 0x97)
            return ERROR_INVALID_PARAMETER;
        return PatTrayName(kind, (const char *)nameOrCode, out, size);
    case 3:
        if ((check & 0xFF) != 0x96)
            return ERROR_INVALID_PARAMETER;
        return PatOptionName(*(const uint32_t *)nameOrCode, out, size);
    default:
        return ERROR_INVALID_PARAMETER;
    }
}

DWORD PatFinishText(const char *text, char *buffer, uint32_t *length)
{
    uint32_t needed = (uint32_t)strlen(text) + 1;
    // Saved first, because the next line overwrites it. For "A4" the needed size is 3: a null
    // buffer or a given size of 2 returns ERROR_INSUFFICIENT_BUFFER with *length at 3, so the
    // caller can allocate and call again.
    uint32_t given = *length;
    *length = needed;
    if (given < needed || !buffer)
        return ERROR_INSUFFICIENT_BUFFER;
    memcpy(buffer, text, needed);
    return 0;
}
