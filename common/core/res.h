// Language and common resource DLLs, resource strings, the language table, and the
// conversions between wide and 8-bit text.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <stddef.h>

struct DriverContext;

HMODULE ResLoadLanguageDll(DriverContext *ctx);
HMODULE ResLoadCommonDll(DriverContext *ctx);
// The context lets go of its two DLLs; the process keeps them mapped until ResFreeAllDlls.
void ResFreeDlls(DriverContext *ctx);
void ResFreeAllDlls(void);
// Paths of the two DLLs, in the work area's scratch text.
const wchar_t *ResGetLanguageDllPath(DriverContext *ctx);
const wchar_t *ResGetCommonDllPath(DriverContext *ctx);
int ResIsJapanese(DriverContext *ctx);
// The two file names made from the model's language DLL name (into size characters):
// the language code in the two characters before the ".", or the common DLL's markers.
int ResMakeLanguageDllName(wchar_t *dest, size_t size, const wchar_t *name, const wchar_t *code);
int ResMakeCommonDllName(wchar_t *dest, size_t size, const wchar_t *name);

// With decorate, the string is decorated with the current settings (ItmDecorateString, or
// ItmDecorateStringWithValue in the engine build), through the record of upper entry points:
// without it the string stays as loaded.
void ResLoadString(DriverContext *ctx, uint32_t id, wchar_t *buffer, uint32_t size, int decorate);
// The number of bytes of an 8-bit text of length bytes kept within limit bytes, never ending on
// the first byte of a two-byte character (a byte 0x81-0x9F or 0xE0-0xFC starts one).
size_t ResCutDbcsText(const char *text, size_t length, size_t limit);
void ResDecimalPointToComma(wchar_t *text);
// Parameter block of event 16 of the decoration: a module may rewrite the string in its buffer.
struct ResDecorateEvent {
    uint32_t stringId;
    wchar_t *buffer;
    uint32_t size;
};

// Always terminated within size (characters / bytes); a size of 0 or less means the source's
// length plus one.
void ResAnsiToWide(wchar_t *dest, const char *src, int size);
void ResWideToAnsi(char *dest, const wchar_t *src, int size);

// ---- languages ----------------------------------------------------------------------

#define RES_LANG_NONE 0xFFFFu
#define RES_LANG_DEFAULT 1u

// Display languages: the language item's value, the Windows primary language and sublanguage,
// the two-letter code of file names; index 0xFFFF ends.
struct LanguageEntry {
    uint16_t index;
    uint16_t primary;
    uint16_t sublanguage;
    const wchar_t *code;
};
const LanguageEntry *ResGetLanguageTable(void);

uint16_t ResLangIndexFromCode(const wchar_t *code);
const wchar_t *ResLangCodeFromIndex(uint16_t index);
const wchar_t *ResNormalizeLangCode(const wchar_t *code);
const wchar_t *ResGetLanguageCode(DriverContext *ctx);
const wchar_t *ResGetLanguageCodeFwd(DriverContext *ctx);
uint16_t ResLangIndexFromFileName(const wchar_t *fileName);
const wchar_t *ResLangCodeFromFileName(const wchar_t *fileName);
uint16_t ResLangIndexFromDriverHelp(DriverContext *ctx);
const wchar_t *ResLangCodeFromDriverHelp(DriverContext *ctx);
uint16_t ResLangIndexFromHelpData(DriverContext *ctx);
const wchar_t *ResContextLangCode(DriverContext *ctx);
const wchar_t *ResLangCodeFromHelpData(HANDLE printer);
uint16_t ResUserDefaultLangIndex(void);
uint16_t ResLangIndexFromLcid(LCID lcid);
uint16_t ResLangIndexFromLangId(uint16_t primary, uint16_t sublanguage);
uint16_t ResGetLangIdOfIndex(uint16_t index, uint16_t *sublanguage);
uint16_t ResGetPrimaryLangId(uint16_t index);
int ResLangIndexExists(uint16_t index);
