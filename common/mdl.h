// Compiled models: the process-wide list and the cache file beside the data file.
#pragma once
struct DriverContext;
struct CompiledModel;

CompiledModel *MdlLoadForContext(DriverContext *ctx);
void MdlCacheFreeAll(void);
#include <wchar.h>
// Name of the language resource DLL given by the compiled model (null when none).
const wchar_t *MdlGetUiResDllName(DriverContext *ctx);
