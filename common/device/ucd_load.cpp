// User codes from printer data or the first-run INI.
#include "ucd.h"
#include "dm.h"
#include "file.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include "sys.h"
#include "ctx_types.h"

#define UCD_TEXT_CHARS 261

// Takes the user code from the printer data when ServerUse is nonzero; otherwise the result is
// whatever UcdLoadFromIni gives. A null context or a remote printer gives 0 and sets no item.
int UcdLoadFromQueue(DriverContext *ctx)
{
    if (!ctx || SysIsRemotePrinter(ctx))
        return 0;
    BYTE serverUse = 0;
    RegGetPrinterData(ctx->printer, &serverUse, 1, L"ServerUse");
    if (!serverUse)
        return UcdLoadFromIni(ctx);
    BYTE use = 0;
    RegGetPrinterData(ctx->printer, &use, 1, L"UserCodeUse");
    ItmSetRaw(ctx, ITEM_ndmLogCodeUse, use);
    // At most nine bytes go into ten zeroed ones, so a full code such as "123456789" still ends in
    // a zero.
    char code[10] = {};
    RegGetPrinterData(ctx->printer, code, 9, L"UserCode");
    wchar_t wide[10] = {};
    ResAnsiToWide(wide, code, 9);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_ndmLogCode), wide);
    return 1;
}

// The buffer must hold PATH_CHARS characters, as the final copy takes no size. It is emptied
// first, so a caller may test buffer[0] instead of the result, as UcdLoadFromIni does.
int UcdGetMruIniPath(DriverContext *ctx, wchar_t *buffer)
{
    buffer[0] = 0;
    wchar_t dir[PATH_CHARS] = {};
    // The folder is created while dir still names just the folder; the file name is appended after
    // that.
    if (!PathGetUserDataDirOf(dir, PATH_CHARS, ctx->printer) || !FileCreateDir(dir)
        || !PathAppend(dir, PATH_CHARS, UCD_INI_FILE))
        return 0;
    wcscpy(buffer, dir);
    return 1;
}

#define UCD_CODE_KEY L"UserCodeString"

// Returns 1 even when neither file holds a code; code is then empty. 0 means a bad argument.
int UcdReadStoredCode(DriverContext *ctx, const wchar_t *section, wchar_t *code, uint32_t chars)
{
    if (!ctx || !section || !code || !chars)
        return 0;
    code[0] = 0;
    wchar_t user[PATH_CHARS] = {}, shared[PATH_CHARS] = {};
    // A code in the machine-wide file was put there by an installer (or by an earlier driver):
    // it counts first, as it did; the driver itself keeps codes only in the user's copy.
    PathBuildDataFile(shared, PATH_CHARS, UCD_INI_FILE, ctx);
    if (shared[0])
        IniReadString(section, UCD_CODE_KEY, L"", code, chars, shared);
    if (!code[0] && UcdGetMruIniPath(ctx, user))
        IniReadString(section, UCD_CODE_KEY, L"", code, chars, user);
    return 1;
}

int UcdWriteStoredCode(DriverContext *ctx, const wchar_t *section, const wchar_t *code)
{
    if (!ctx || !section)
        return 0;
    wchar_t user[PATH_CHARS] = {}, shared[PATH_CHARS] = {};
    // The user's copy is written first: if that fails, the shared code stays. Once it succeeds the
    // shared one must go, since UcdReadStoredCode would prefer it to the new code.
    if (!UcdGetMruIniPath(ctx, user) || !IniWriteString(section, UCD_CODE_KEY, code ? code : L"", user))
        return 0;
    // A code an earlier driver left readable for every user goes; the key stays, empty.
    PathBuildDataFile(shared, PATH_CHARS, UCD_INI_FILE, ctx);
    if (shared[0] && FileExists(shared))
        IniWriteString(section, UCD_CODE_KEY, L"", shared);
    return 1;
}

// A section with a UserCode value is loaded as stored. One without it starts switched off with the
// most recently used code, and a missing file starts switched off with an empty code.
int UcdLoadFromIni(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    wchar_t *path = (wchar_t *)MemAllocZero(PATH_CHARS * sizeof(wchar_t));
    wchar_t *mruPath = (wchar_t *)MemAllocZero(PATH_CHARS * sizeof(wchar_t));
    wchar_t *text = (wchar_t *)MemAllocZero(UCD_TEXT_CHARS * sizeof(wchar_t));
    wchar_t *code = (wchar_t *)MemAllocZero(UCD_TEXT_CHARS * sizeof(wchar_t));
    if (!path || !mruPath || !text || !code) {
        MemFree(path);
        MemFree(mruPath);
        MemFree(text);
        MemFree(code);
        return 0;
    }
    PathBuildDataFile(path, PATH_CHARS, UCD_INI_FILE, ctx);
    UcdGetMruIniPath(ctx, mruPath);
    const wchar_t *section = SysGetPrinterName(ctx);
    int use = 0;
    if (FileExists(path)) {
        // Read as text first to tell a missing key from a stored zero: "0" is not empty and takes
        // the first branch.
        IniReadString(section, L"UserCode", L"", text, UCD_TEXT_CHARS, path);
        if (text[0]) {
            use = IniReadInt(section, L"UserCode", 0, path);
            UcdReadStoredCode(ctx, section, code, UCD_TEXT_CHARS);
        } else {
            if (mruPath[0])
                IniReadString(UCD_MRU_SECTION, L"MRUUserCode", L"", code, UCD_TEXT_CHARS, mruPath);
            // With "0" stored, the next load takes the branch above, so the recent code is taken
            // over once per section.
            IniWriteString(section, L"UserCode", L"0", path);
            UcdWriteStoredCode(ctx, section, code);
        }
    } else {
        IniWriteString(section, L"UserCode", L"0", path);
        UcdWriteStoredCode(ctx, section, L"");
        if (mruPath[0])
            IniWriteString(UCD_MRU_SECTION, L"MRUUserCode", L"", mruPath);
    }
    int fixed = IniReadInt(section, L"UserCodeFIX", 0, path);
    ItmSetRaw(ctx, ITEM_ndmLogCodeUse, (ItmRaw)(uint32_t)use);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_ndmLogCode), code);
    ItmSetText(ctx, ItmFindRecord(ctx, ITEM_ndmDllLogCode), code);
    DmSetUserCodeFlag(ctx, (uint32_t)fixed);
    MemFree(path);
    MemFree(mruPath);
    MemFree(text);
    MemFree(code);
    return 1;
}

int UcdLoadIfEnabled(DriverContext *) { return 1; }
int UcdLoadRemoteIfEnabled(DriverContext *) { return 1; }
int UcdRefreshProviderFlags(DriverContext *) { return 0; }
int UcdSaveIfEnabled(DriverContext *) { return 0; }
