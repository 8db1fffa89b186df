// The command constraint API. Its PJL engine needs the settings model and rules; until they
// exist no exclusive can be opened and every call fails with -1.
#include "exc_api.h"

ExcExclusive *WINAPI ExcGetExclusive(const char *) { return NULL; }
void WINAPI ExcFreeExclusive(ExcExclusive *) {}
int WINAPI ExcSetCommandBase(ExcExclusive *, const char *, int *) { return EXC_FAILED; }
int WINAPI ExcGetCommandBase(ExcExclusive *, int, char *, int *) { return EXC_FAILED; }
int WINAPI ExcUpdateCommand(ExcExclusive *, const char *, int *) { return EXC_FAILED; }
int WINAPI ExcGetCommandChange(ExcExclusive *, int, char *, int *) { return EXC_FAILED; }
int WINAPI ExcGetCommandValue(ExcExclusive *, const char *, int, int, char *, int *) { return EXC_FAILED; }
int WINAPI ExcGetPrinterOption(ExcExclusive *, const char *, int, char *, int *) { return EXC_FAILED; }
int WINAPI ExcGetPrinterValue(ExcExclusive *, const char *, int, char *, int *) { return EXC_FAILED; }
int WINAPI ExcGetWaterMarkList(ExcExclusive *, int, int, char *, int *) { return EXC_FAILED; }
int WINAPI ExcGetDriverDevmode(const char *, int, int, DEVMODEA *, int *) { return EXC_FAILED; }
int WINAPI ExcGetIniFileName(const char *, int, char *, int *) { return EXC_FAILED; }
