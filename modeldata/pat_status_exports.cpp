// Exports of the device information conversions, status texts and status pictures.
#include "pat_status.h"

// Checks the arguments of the exported calls, hands the work to the conversion, status and text
// functions, and reports the outcome through PatFinish or PatFinishPtr. The status string and
// bitmap exports first merge the query tree into a local PrnInfoEx and read it through a
// StatusContext; the help file name works on the caller's record directly. Text is built in a
// local buffer and delivered last by PatFinishText, which also sets the length. The version letter
// must match the low 16 bits of the class, and a class outside the five listed fits no letter.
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
    // The caller must set size before the call, because it is read here before the conversion
    // fills anything. The null tests come first so that r->size is read from a real record.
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

BOOL WINAPI PatGetStatusString(uint32_t cls, void *tree, uint32_t version, uint32_t kind,
                               char *buffer, uint32_t *length)
{
    // The low byte alone counts, so 0x0102 asks for kind 2; the version is masked in the same way.
    uint32_t textKind = kind & 0xFF;
    if (!tree || !length || (version & 0xFF) != 3 || !PatClassValid(cls) ||
        (textKind != 1 && textKind != 2))
        return PatFinish(ERROR_INVALID_PARAMETER);
    PrnInfoEx merged;
    DWORD rc = PatGetPrnInfoBlock(cls, (QueryNode *)tree, &merged);
    if (rc)
        return PatFinish(rc);
    // The merged record has to reach the same minimum size that the conversion exports demand of a
    // caller's record.
    if (merged.size < PAT_MIN_RECORD_SIZE)
        return PatFinish(ERROR_INVALID_PARAMETER);
    ElementArray *messages = PatNewElementArray(sizeof(StatusMessage), 20, 1);
    if (!messages)
        return PatFinish(ERROR_NOT_ENOUGH_MEMORY);
    StatusContext ctx = {(int32_t)cls, &merged};
    char text[512];
    // Whatever non-zero code the evaluation gives, the caller sees it as out of memory.
    rc = PatEvaluateStatus(&ctx, messages) ? ERROR_NOT_ENOUGH_MEMORY : 0;
    if (!rc)
        rc = PatFormatStatusString(&ctx, messages, (int)textKind, text, sizeof text);
    // Freed on success and on failure alike; the finished text is in the local array by now and no
    // longer needs the messages.
    PatFreeElementArray(messages);
    if (!rc)
        rc = PatFinishText(text, buffer, length);
    return PatFinish(rc);
}

BOOL WINAPI PatGetDeviceName(uint32_t kind, void *nameOrCode, uint32_t check, char *buffer,
                             uint32_t *length)
{
    if (!length)
        return PatFinish(ERROR_INVALID_PARAMETER);
    char name[256];
    DWORD rc = PatLookupDeviceName(kind, nameOrCode, check, name, sizeof name);
    if (!rc)
        rc = PatFinishText(name, buffer, length);
    return PatFinish(rc);
}

BOOL WINAPI PatGetStatusHelpFileName(uint32_t cls, void *record, uint32_t, char *buffer,
                                     uint32_t *length)
{
    if (!length || !PatClassValid(cls) || !record)
        return PatFinish(ERROR_INVALID_PARAMETER);
    StatusContext ctx = {(int32_t)cls, (PrnInfoEx *)record};
    ElementArray *codes = PatNewElementArray(sizeof(int32_t), 20, 1);
    if (!codes)
        return PatFinish(ERROR_NOT_ENOUGH_MEMORY);
    // Starts empty, so a hook that succeeds without writing a name yields an empty string with a
    // needed length of 1.
    char name[512] = "";
    DWORD rc = PatSelectTopStatuses(&ctx, codes);
    if (!rc)
        rc = PatModelHook(15, &ctx, codes, name);
    PatFreeElementArray(codes);
    if (!rc)
        rc = PatFinishText(name, buffer, length);
    return PatFinish(rc);
}

void *WINAPI PatCreateBitmapInfo(uint32_t cls, void *tree, uint32_t version)
{
    if (!tree || (version & 0xFF) != 3 || !PatClassValid(cls))
        return PatFinishPtr(NULL, ERROR_INVALID_PARAMETER);
    PrnInfoEx merged;
    DWORD rc = PatGetPrnInfoBlock(cls, (QueryNode *)tree, &merged);
    if (rc)
        return PatFinishPtr(NULL, rc);
    if (merged.size < PAT_MIN_RECORD_SIZE)
        return PatFinishPtr(NULL, ERROR_INVALID_PARAMETER);
    StatusContext ctx = {(int32_t)cls, &merged};
    // On failure the reason comes back in rc; with a bitmap in hand the reported error is 0
    // whatever rc holds.
    BitmapInfo *info = PatBuildBitmapInfo(&ctx, &rc);
    return PatFinishPtr(info, info ? 0 : rc);
}

} // extern "C"
