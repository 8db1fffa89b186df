// Exports of the device information conversions, status texts and status pictures.
#include "pat_status.h"

static int PatVersionLetterFits(uint32_t cls, uint32_t letter)
{
    switch (cls & 0xFFFF) {
    case PAT_CLASS_PRINTER: return (letter & 0xFF) == 'd';
    case PAT_CLASS_SCANNER: return (letter & 0xFF) == 'e';
    case PAT_CLASS_FAX: return (letter & 0xFF) == 'g';
    case PAT_CLASS_COPIER: return (letter & 0xFF) == 'f';
    case PAT_CLASS_CONFIG: return (letter & 0xFF) == 'h';
    default: return 0;
    }
}

extern "C" {

BOOL WINAPI PatPMInfoToPrnInfoEx(uint32_t cls, void *pmInfo, uint32_t letter, uint32_t flags,
                                 void *record)
{
    PrnInfoEx *r = (PrnInfoEx *)record;
    if (!pmInfo || !r || !PatClassValid(cls) || r->size < PAT_MIN_RECORD_SIZE ||
        !PatVersionLetterFits(cls, letter))
        return PatFinish(ERROR_INVALID_PARAMETER);
    return PatFinish(PatConvertPmInfo(cls, (const uint8_t *)pmInfo, flags, r));
}

BOOL WINAPI PatPrnInfoExToPrnInfo(void *record, void *flat, uint32_t flags)
{
    PrnInfoEx *r = (PrnInfoEx *)record;
    if (!r || !flat || r->size < PAT_MIN_RECORD_SIZE)
        return PatFinish(ERROR_INVALID_PARAMETER);
    return PatFinish(PatConvertToPrnInfo(r, (uint8_t *)flat, flags));
}

void *WINAPI PatCreateBitmapInfo(uint32_t, void *, uint32_t) { return PatFinishPtr(NULL, ERROR_CALL_NOT_IMPLEMENTED); }
BOOL WINAPI PatGetStatusString(uint32_t, void *, uint32_t, uint32_t, char *, uint32_t *) { return PatFinish(ERROR_CALL_NOT_IMPLEMENTED); }
BOOL WINAPI PatGetDeviceName(uint32_t, void *, uint32_t, char *, uint32_t *) { return PatFinish(ERROR_CALL_NOT_IMPLEMENTED); }
BOOL WINAPI PatGetStatusHelpFileName(uint32_t, void *, uint32_t, char *, uint32_t *) { return PatFinish(ERROR_CALL_NOT_IMPLEMENTED); }

} // extern "C"
