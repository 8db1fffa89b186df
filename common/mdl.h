// Compiled models: the process-wide list and the cache file beside the data file.
#pragma once
struct DriverContext;
struct CompiledModel;

CompiledModel *MdlLoadForContext(DriverContext *ctx);
void MdlCacheFreeAll(void);
