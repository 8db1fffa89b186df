// The driver upgrade: the driver's file names recorded in the printer's data.
#pragma once
#include <windows.h>
struct DriverContext;

// 1 when the driver file names were written.
int UpgWriteDriverNames(HANDLE printer, DriverContext *ctx);
