// Controls of the driver's pages and dialogs given back their own window procedures while an
// outside application that subclasses every dialog control it meets is running.
#include "stg_apply.h"
#include "ini.h"
#include "path.h"
#include <wchar.h>

#define STG_HOST_SECTION L"WindowProcRestore"
#define STG_HOST_KEY L"HostClasses"
#define STG_HOST_LIST_CHARS 1024
#define STG_CLASS_NAME_CHARS 48

int StgRestoreChildWindowProcs(HWND parent)
{
    if (!parent)
        return 0; // GetTopWindow(NULL) would walk the desktop's windows
    int restored = 0;
    for (HWND child = GetTopWindow(parent); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[STG_CLASS_NAME_CHARS];
        if (!GetClassNameW(child, name, STG_CLASS_NAME_CHARS))
            continue;
        WNDCLASSEXW info = {};
        info.cbSize = sizeof info;
        if (!GetClassInfoExW(NULL, name, &info) || !info.lpfnWndProc)
            continue;
        SetWindowLongPtrW(child, GWLP_WNDPROC, (LONG_PTR)info.lpfnWndProc);
        restored++;
    }
    return restored;
}

int StgRestoreForeignWindowProcs(DriverContext *ctx, HWND parent)
{
    if (!ctx || !parent)
        return 0;
    const wchar_t *ini = PathGetDriverIni(ctx);
    if (!ini || !ini[0])
        return 0;
    wchar_t list[STG_HOST_LIST_CHARS] = {};
    IniReadString(STG_HOST_SECTION, STG_HOST_KEY, L"", list, STG_HOST_LIST_CHARS, ini);
    wchar_t *name = list;
    while (*name) {
        wchar_t *end = wcschr(name, L';');
        if (end)
            *end = 0;
        while (*name == L' ')
            name++;
        if (*name && FindWindowW(name, NULL))
            return StgRestoreChildWindowProcs(parent);
        if (!end)
            break;
        name = end + 1;
    }
    return 0;
}
