// INI section names of a context: the printer's section and the language section.
#include "ini.h"
#include "sys.h"
#include "ctx_types.h"
#include "res.h"
#include <wchar.h>

// Language section names are worked out anew on each call and written to one buffer in the
// context's work area, so a later call changes the text behind pointers returned earlier.
const wchar_t *IniGetPrinterSection(DriverContext *ctx) { return SysGetPrinterName(ctx); }
const wchar_t *IniGetPrinterSectionAlt(DriverContext *ctx) { return SysGetPrinterName(ctx); }

static void CtxSetLangSection(DriverContext *ctx, const wchar_t *code)
{
    wchar_t *dst = ctx->work->langSection;
    size_t cap = sizeof ctx->work->langSection / sizeof dst[0];
    // A code of cap characters or more leaves no room for the NUL, so it is replaced whole by
    // "us", not cut short.
    if (!code || wcslen(code) >= cap)
        code = L"us";
    wcscpy(dst, code);
}

const wchar_t *IniMakeLangSection(DriverContext *ctx)
{
    CtxSetLangSection(ctx, ResGetLanguageCode(ctx));
    return ctx->work->langSection;
}

const wchar_t *IniGetLangSection(DriverContext *ctx) { return IniMakeLangSection(ctx); }
const wchar_t *IniGetLangSectionAlt(DriverContext *ctx) { return IniMakeLangSection(ctx); }

const wchar_t *IniInitLangSection(DriverContext *ctx)
{
    // This choice of source lasts only until the next IniMakeLangSection, which overwrites it with
    // ResGetLanguageCode's answer.
    const wchar_t *code = ctx->work->openMode == 1 ? ResLangCodeFromDriverHelp(ctx)
                                                   : ResContextLangCode(ctx);
    CtxSetLangSection(ctx, code);
    return ctx->work->langSection;
}

const wchar_t *IniBatchInstallSection(void)
{
    return L"BatchInstallDone";
}
