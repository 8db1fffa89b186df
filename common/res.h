// Language and common resource DLLs.
#pragma once
struct DriverContext;
void ResFreeDlls(DriverContext *ctx);
