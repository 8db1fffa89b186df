// Words of message parameters.
#pragma once
#include <windows.h>
#include <stdint.h>

// Bits 16 to 31 of a message parameter (a notification code in a WM_COMMAND's wParam).
uint32_t DlgGetHiWord(LPARAM value);
