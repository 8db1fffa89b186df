// The external driver API. Handles need contexts with settings; until the settings model
// exists no handle can be enabled, so every handle-taking call sees handle 0.
#include "api_exports.h"

int WINAPI NOVXDrvCheckAPIVer(const char *) { return 0; }
int WINAPI NOVXDrvEnable(const char *) { return 0; }
int WINAPI NOVXDrvInit(int, void *) { return 0; }
int WINAPI NOVXDrvGetCaps(int, int, void *) { return -1; }
int WINAPI NOVXDrvGetStatus(int, int, void *, int) { return -1; }
int WINAPI NOVXDrvSetStatus(int, int, void *, void *, int) { return -1; }
int WINAPI NOVXDrvGetDevmode(int, int, void *) { return -1; }
int WINAPI NOVXDrvGetDevmodeEx(int, int, void *, void *) { return -1; }
int WINAPI NOVXDrvSaveQualityData(int) { return 0; }
int WINAPI NOVXDrvRestoreQualityData(int) { return 0; }
int WINAPI NOVXDrvGetLastError(int) { return -1; }
int WINAPI NOVXDrvDisable(int) { return 1; }
