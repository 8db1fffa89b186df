// The command constraint API's exports, bound from novxexc.dll as an outside application binds
// them (the tests and the fuzz tool call it this way).
#pragma once
#include <windows.h>
#include <string>

struct NovxExcApi {
    HMODULE dll;
    void *(WINAPI *getExclusive)(const char *);
    void(WINAPI *freeExclusive)(void *);
    int(WINAPI *setBase)(void *, const char *, int *);
    int(WINAPI *getBase)(void *, int, char *, int *);
    int(WINAPI *update)(void *, const char *, int *);
    int(WINAPI *getChange)(void *, int, char *, int *);
    int(WINAPI *getValue)(void *, const char *, int, int, char *, int *);
    int(WINAPI *getOption)(void *, const char *, int, char *, int *);
    int(WINAPI *getPrinterValue)(void *, const char *, int, char *, int *);
    int(WINAPI *getWatermarks)(void *, int, int, char *, int *);
    int(WINAPI *getDevmode)(const char *, int, int, DEVMODEA *, int *);
    int(WINAPI *getIni)(const char *, int, char *, int *);
};

// Loads the DLL at the path and binds every export: false when one is missing.
bool NovxLoadExcApi(NovxExcApi *api, const std::wstring &path);
