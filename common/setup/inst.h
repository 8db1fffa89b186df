// Installer settings INI keys used when a context is first opened.
#pragma once
struct DriverContext;
int InstGetDrvInstSet(const wchar_t *iniPath, const wchar_t *section);
int InstSetDrvInstSet(const wchar_t *iniPath, const wchar_t *section, int value);
const wchar_t *InstGetSystemIniPath(DriverContext *ctx);
// The driver's own model name: section "Models" of the driver INI, key the driver name (at
// most 33 characters), in the work area; null when the entry is empty.
const wchar_t *InstGetModelName(DriverContext *ctx);
// 1 when the printer's section of the shared per-printer INI holds a non-empty "BatchInstNst".
int InstHasBatchInstNst(DriverContext *ctx);
