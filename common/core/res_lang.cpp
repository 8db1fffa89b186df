// The language table: display-language item values, two-letter codes, Windows language IDs
// and the language part of file names.
#include "res.h"
#include "ctx_types.h"
#include "mem.h"
#include "reg.h"
#include "sys.h"
#include "sys_upper.h"
#include "itm_ids.h"
#include <wchar.h>


// Converts between four ways of naming a display language: the item value (index), the two-letter
// code, the Windows language ID and the two letters that end a help file's name. The lookups walk
// one constant table, and the returned codes point into that table or to the default, so callers
// neither free them nor depend on the text they passed in. The name-based lookups first obtain a
// help file name, cut out its letters and then search by code. Unrecognised codes and names fall
// back to a default, while a language ID without a row gives RES_LANG_NONE.
static const wchar_t kDefaultCode[] = L"us";

// Columns are index, primary language, sublanguage and code. Rows are not in index order (15 comes
// last), so a row's position can't stand in for its index. The two 0x04 rows differ only by
// sublanguage, and the first of them answers a request that gives none.
static const LanguageEntry kLanguages[] = {
    {0, 0x11, 0, L"jp"}, {1, 0x09, 0, L"us"}, {2, 0x05, 0, L"cz"}, {3, 0x06, 0, L"dn"},
    {4, 0x07, 0, L"gm"}, {5, 0x0A, 0, L"sp"}, {6, 0x0C, 0, L"fr"}, {7, 0x10, 0, L"it"},
    {8, 0x0E, 0, L"hn"}, {9, 0x13, 0, L"dt"}, {10, 0x14, 0, L"nw"}, {11, 0x15, 0, L"pl"},
    {12, 0x16, 0, L"pr"}, {13, 0x0B, 0, L"fn"}, {14, 0x1D, 0, L"sw"}, {16, 0x04, 2, L"cs"},
    {17, 0x04, 1, L"ct"}, {18, 0x12, 0, L"kr"}, {15, 0x19, 0, L"ru"},
    {0xFFFF, 0, 0, nullptr},
};

const LanguageEntry *ResGetLanguageTable(void) { return kLanguages; }

// The table's rows in search order; the end row has index 0xFFFF and no code.
#define RES_FOR_EACH_LANGUAGE(e) \
    for (const LanguageEntry *e = ResGetLanguageTable(); e->index != RES_LANG_NONE && e->code; e++)

static const LanguageEntry *ResFindCode(const wchar_t *code)
{
    if (!code)
        return nullptr;
    RES_FOR_EACH_LANGUAGE(e)
        if (_wcsicmp(e->code, code) == 0)
            return e;
    return nullptr;
}

uint16_t ResLangIndexFromCode(const wchar_t *code)
{
    const LanguageEntry *e = ResFindCode(code);
    return e ? e->index : RES_LANG_DEFAULT;
}

const wchar_t *ResLangCodeFromIndex(uint16_t index)
{
    RES_FOR_EACH_LANGUAGE(e)
        if (e->index == index)
            return e->code;
    return kDefaultCode;
}

// Returns the table's own spelling rather than the argument, so "FR" gives the static "fr" and the
// caller's buffer may go away afterwards.
const wchar_t *ResNormalizeLangCode(const wchar_t *code)
{
    const LanguageEntry *e = ResFindCode(code);
    return e ? e->code : kDefaultCode;
}

const wchar_t *ResGetLanguageCode(DriverContext *ctx)
{
    return ResLangCodeFromIndex((uint16_t)SYS_UPCALL(itmGetRaw, RES_LANG_DEFAULT, ctx, ITEM_ndmLanguageID, nullptr));
}

const wchar_t *ResGetLanguageCodeFwd(DriverContext *ctx)
{
    return ResGetLanguageCode(ctx);
}

// The two characters before the last "." of the file-name part; null when there are none.
static int ResCodeOfFileName(const wchar_t *fileName, wchar_t code[3])
{
    if (!fileName)
        return 0;
    const wchar_t *slash = wcsrchr(fileName, L'\\');
    // Searching for the dot only after the last backslash keeps a dot in a folder name from
    // counting: "C:\drv.v2\helpfr.hlp" yields "fr".
    const wchar_t *name = slash ? slash + 1 : fileName;
    const wchar_t *dot = wcsrchr(name, L'.');
    // At least two characters must precede the dot, otherwise dot[-2] would lie before the name:
    // "a.hlp" is refused.
    if (!dot || dot - name < 2)
        return 0;
    code[0] = dot[-2];
    code[1] = dot[-1];
    code[2] = 0;
    return 1;
}

uint16_t ResLangIndexFromFileName(const wchar_t *fileName)
{
    wchar_t code[3];
    return ResCodeOfFileName(fileName, code) ? ResLangIndexFromCode(code) : RES_LANG_DEFAULT;
}

const wchar_t *ResLangCodeFromFileName(const wchar_t *fileName)
{
    wchar_t code[3];
    return ResCodeOfFileName(fileName, code) ? ResNormalizeLangCode(code) : kDefaultCode;
}

uint16_t ResLangIndexFromDriverHelp(DriverContext *ctx)
{
    // The zeroed buffer is one character longer than the size passed on, so the name stays
    // terminated even if all MAX_PATH characters are filled.
    wchar_t name[MAX_PATH + 1] = {};
    return SysGetHelpFileName(NULL, name, MAX_PATH, ctx) ? ResLangIndexFromFileName(name)
                                                         : RES_LANG_DEFAULT;
}

const wchar_t *ResLangCodeFromDriverHelp(DriverContext *ctx)
{
    wchar_t name[MAX_PATH + 1] = {};
    return SysGetHelpFileName(NULL, name, MAX_PATH, ctx) ? ResLangCodeFromFileName(name) : kDefaultCode;
}

// Printer data "HelpFileName" into the scratch text (1025 bytes, always terminated).
static const wchar_t *ResReadHelpData(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return nullptr;
    // The read overwrites the context's scratch text, so nothing still needed may be kept there
    // across a call to the two functions that use this one.
    wchar_t *scratch = ctx->work->scratch;
    ZeroMemory(scratch, 1026);
    return RegReadHelpFileName(scratch, 1024, ctx) ? scratch : nullptr;
}

uint16_t ResLangIndexFromHelpData(DriverContext *ctx)
{
    const wchar_t *name = ResReadHelpData(ctx);
    return name ? ResLangIndexFromFileName(name) : RES_LANG_DEFAULT;
}

const wchar_t *ResContextLangCode(DriverContext *ctx)
{
    const wchar_t *name = ResReadHelpData(ctx);
    return name ? ResLangCodeFromFileName(name) : kDefaultCode;
}

const wchar_t *ResLangCodeFromHelpData(HANDLE printer)
{
    wchar_t *name = (wchar_t *)MemAllocZero(2050 + sizeof(wchar_t));
    if (!name)
        return kDefaultCode;
    const wchar_t *code = RegReadHelpFileNameOf(name, 2050, printer) ? ResLangCodeFromFileName(name)
                                                                     : kDefaultCode;
    // Freeing the name before returning is fine because code points to static text, not into this
    // buffer.
    MemFree(name);
    return code;
}

uint16_t ResUserDefaultLangIndex(void)
{
    return ResLangIndexFromLcid(GetUserDefaultLCID());
}

uint16_t ResLangIndexFromLcid(LCID lcid)
{
    // The low 10 bits are the primary language and the next 6 the sublanguage: 0x0804 splits into
    // 4 and 2 and gives index 16, 0x0404 into 4 and 1 and gives 17.
    return ResLangIndexFromLangId((uint16_t)(lcid & 0x3FF), (uint16_t)((lcid >> 10) & 0x3F));
}

// A row without a sublanguage matches every sublanguage of its primary language; a row with
// one matches only that one (or a request without a sublanguage). Rows are tried in table
// order.
uint16_t ResLangIndexFromLangId(uint16_t primary, uint16_t sublanguage)
{
    RES_FOR_EACH_LANGUAGE(e) {
        if (e->primary != primary)
            continue;
        if (sublanguage == 0 || e->sublanguage == 0 || e->sublanguage == sublanguage)
            return e->index;
    }
    // Reached, for example, by primary 0x04 with sublanguage 3, which neither 0x04 row accepts.
    return RES_LANG_NONE;
}

uint16_t ResGetLangIdOfIndex(uint16_t index, uint16_t *sublanguage)
{
    if (sublanguage)
        *sublanguage = 0;
    RES_FOR_EACH_LANGUAGE(e) {
        // Only the low bytes are compared, so 0x0110 finds row 16, whereas ResLangIndexExists
        // compares all 16 bits.
        if ((e->index & 0xFF) == (index & 0xFF)) {
            if (sublanguage)
                *sublanguage = e->sublanguage;
            return e->primary & 0xFF;
        }
    }
    // No row has primary language 0, so 0 tells the caller that the index is unknown.
    return 0;
}

uint16_t ResGetPrimaryLangId(uint16_t index)
{
    return ResGetLangIdOfIndex(index, nullptr);
}

int ResLangIndexExists(uint16_t index)
{
    RES_FOR_EACH_LANGUAGE(e)
        if (e->index == index)
            return 1;
    return 0;
}
