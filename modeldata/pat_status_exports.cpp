// Exports of the status texts, pictures and device information conversions.
#include "pat_record.h"
#include "pat_exports.h"

extern "C" {
void *WINAPI PatCreateBitmapInfo(uint32_t, void *, uint32_t) { return PatFinishPtr(NULL, ERROR_CALL_NOT_IMPLEMENTED); }
BOOL WINAPI PatGetStatusString(uint32_t, void *, uint32_t, uint32_t, char *, uint32_t *) { return PatFinish(ERROR_CALL_NOT_IMPLEMENTED); }
BOOL WINAPI PatGetDeviceName(uint32_t, void *, uint32_t, char *, uint32_t *) { return PatFinish(ERROR_CALL_NOT_IMPLEMENTED); }
BOOL WINAPI PatPMInfoToPrnInfoEx(uint32_t, void *, uint32_t, uint32_t, void *) { return PatFinish(ERROR_CALL_NOT_IMPLEMENTED); }
BOOL WINAPI PatPrnInfoExToPrnInfo(void *, void *, uint32_t) { return PatFinish(ERROR_CALL_NOT_IMPLEMENTED); }
BOOL WINAPI PatGetStatusHelpFileName(uint32_t, void *, uint32_t, char *, uint32_t *) { return PatFinish(ERROR_CALL_NOT_IMPLEMENTED); }
}
