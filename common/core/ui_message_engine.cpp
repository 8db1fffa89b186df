// The graphics and API DLLs show no windows: every box answers 0 and no progress window opens.
#include "ui_message.h"

int UiShowMessage(DriverContext *, const MessageRequest *, HWND) { return 0; }
int UiWarn(DriverContext *, HWND, uint16_t) { return 0; }
int UiWarnOkCancel(DriverContext *, HWND, uint16_t) { return 0; }
int UiWarnWithText(DriverContext *, HWND, uint16_t, const wchar_t *) { return 0; }
int UiMessageBoxEx(DriverContext *, HWND, uint16_t, uint16_t, uint16_t) { return 0; }
int UiShowSystemError(DriverContext *, DWORD, HWND) { return 1; }
int UiIsMessageShown(void) { return 0; }
HWND UiOpenProgress(DriverContext *, uint16_t) { return NULL; }
BOOL UiCloseProgress(HWND window) { return window ? DestroyWindow(window) : FALSE; }
