// Whether a printer named by the caller is served by another machine.
#pragma once
#include <windows.h>

// 1 when the printer, opened for reading, has a server name; 0 when it has none, cannot be
// opened or no name is given.
int SysIsRemotePrinterByName(const wchar_t *name);
