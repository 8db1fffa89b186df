// Permissions of the optional functions: "Function%d" of the section of a user-information
// file that the driver INI names for the printer.
#include "perm.h"
#include "stg.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "path.h"
#include "sys.h"
#include "ctx_types.h"
#include <stdio.h>
#include <wchar.h>

// Fills the optional-function items from a user-information file and from a per-user registry
// value. PermLoadUserFunctions asks PermFindSection for the file and section, then walks the
// functions in order, and one denial carries over to the rest. PermLoadSettingsEnabled writes the
// second function's item from the registry instead, so the later of the two calls decides that
// item.
#define PERM_FUNCTIONS 16
#define PERM_PATH_CHARS 261

// The section of the user-information file that applies; 0 when none can be named.
static int PermFindSection(DriverContext *ctx, wchar_t *file, wchar_t *section)
{
    const wchar_t *ini = PathGetDriverIni(ctx);
    if (!ini || !ini[0])
        return 0;
    if (!IniReadString(SysGetPrinterName(ctx), L"UserInfomationFile", L"", file, PERM_PATH_CHARS - 1, ini) ||
        !StgExpandSystemMacros(file, PERM_PATH_CHARS, ctx))
        return 0;
    // The file itself says whether its sections are named after the logged-on user, the driver or
    // the printer; another or a missing kind gives 0.
    wchar_t kind[32] = {};
    IniReadString(L"Common", L"SectionName", L"", kind, 32, file);
    if (_wcsicmp(kind, L"User") == 0) {
        DWORD n = PERM_PATH_CHARS - 1;
        return GetUserNameW(section, &n) && section[0];
    }
    const wchar_t *name = NULL;
    if (_wcsicmp(kind, L"Driver") == 0)
        name = SysGetDriverName(ctx);
    else if (_wcsicmp(kind, L"Printer") == 0)
        name = SysGetPrinterName(ctx);
    // A name of up to 260 characters fits the section buffer with its terminator; a longer one is
    // refused, not cut.
    if (!name || !name[0] || wcslen(name) >= PERM_PATH_CHARS)
        return 0;
    wcscpy(section, name);
    return 1;
}

int PermLoadUserFunctions(DriverContext *ctx)
{
    if (!ctx || !ctx->settings)
        return 0;
    wchar_t file[PERM_PATH_CHARS] = {}, section[PERM_PATH_CHARS] = {};
    int looked = 0, found = 0, denied = 0;
    for (int i = 1; i <= PERM_FUNCTIONS; i++) {
        uint16_t item = (uint16_t)(ITEM_wdmSpecial1 + i - 1);
        // A function the build does not offer gets 0 without denying later ones. If Function3 is
        // missing, though, items 3 to 16 become 0 even where Function4 is set.
        if (denied || !SysFeatureEnabled((uint32_t)(i - 1))) {
            ItmSetRaw(ctx, item, 0);
            continue;
        }
        // The file is looked up once, at the first offered function, and not at all when none is
        // offered.
        if (!looked) {
            looked = 1;
            found = PermFindSection(ctx, file, section);
        }
        wchar_t key[16];
        swprintf(key, 16, L"Function%d", i);
        // Since -1 marks a missing key, a stored -1 denies as well.
        int value = found ? IniReadInt(section, key, -1, file) : -1;
        if (value == -1) {
            // A missing file or key denies this function and every later one.
            denied = 1;
            value = 0;
        }
        ItmSetRaw(ctx, item, (uint32_t)value);
    }
    return 1;
}

int PermReadSettingsEnabled(DWORD *value)
{
    if (!value)
        return 0;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\NESTA\\DRIVER\\SETTINGS", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD type = 0, size = sizeof *value;
    LONG rc = RegQueryValueExW(key, L"Enabled", NULL, &type, (LPBYTE)value, &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && size == 4;
}

int PermLoadSettingsEnabled(DriverContext *ctx)
{
    if (!ctx || !SysFeatureEnabled(1))
        return 0;
    DWORD value = 0;
    uint32_t v = 0;
    // Maps a stored 1 to 2 and a stored 0 to 1, leaving 0 for an unreadable or different value.
    if (PermReadSettingsEnabled(&value))
        v = value == 1 ? 2 : value == 0 ? 1 : 0;
    ItmSetRaw(ctx, ITEM_wdmSpecial2, v);
    return 1;
}
