// Installer settings INI keys used when a context is first opened.
#pragma once
struct DriverContext;
int InstGetDrvInstSet(const wchar_t *iniPath, const wchar_t *section);
int InstSetDrvInstSet(const wchar_t *iniPath, const wchar_t *section, int value);
const wchar_t *InstGetSystemIniPath(DriverContext *ctx);
