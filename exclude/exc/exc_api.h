// The command constraint API: exported to outside applications, 8-bit strings.
#pragma once
#include <windows.h>

// Declares the calls an outside application makes for one printer: obtain an exclusive, set a
// command base, update or query it, collect the change text, then free it. Calls taking a size and
// sizeOut can first be made with no buffer to learn the length, which counts the NULs of a text.
struct ExcExclusive;

extern "C" {
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
ExcExclusive *WINAPI ExcGetExclusive(const char *printerName);
void WINAPI ExcFreeExclusive(ExcExclusive *exc);
int WINAPI ExcSetCommandBase(ExcExclusive *exc, const char *commands, int *changeLength);
int WINAPI ExcGetCommandBase(ExcExclusive *exc, int size, char *buffer, int *sizeOut);
int WINAPI ExcUpdateCommand(ExcExclusive *exc, const char *command, int *changeLength);
int WINAPI ExcGetCommandChange(ExcExclusive *exc, int size, char *buffer, int *sizeOut);
int WINAPI ExcGetCommandValue(ExcExclusive *exc, const char *keyword, int allowedOnly, int size,
                              char *buffer, int *sizeOut);
int WINAPI ExcGetPrinterOption(ExcExclusive *exc, const char *keyword, int size, char *buffer,
                               int *sizeOut);
int WINAPI ExcGetPrinterValue(ExcExclusive *exc, const char *keyword, int size, char *buffer,
                              int *sizeOut);
int WINAPI ExcGetWaterMarkList(ExcExclusive *exc, int kind, int size, char *buffer, int *sizeOut);
int WINAPI ExcGetDriverDevmode(const char *printerName, int mode, int size, DEVMODEA *buffer,
                               int *sizeOut);
int WINAPI ExcGetIniFileName(const char *printerName, int size, char *buffer, int *sizeOut);
}

#define EXC_OK 0
// ExcSetCommandBase and ExcUpdateCommand also return this: there it announces a change text for
// ExcGetCommandChange.
#define EXC_MORE_DATA 1
#define EXC_FAILED (-1)
// Comes from ExcSetCommandBase, for null commands as well as for missing required items.
#define EXC_INCOMPLETE (-2)
