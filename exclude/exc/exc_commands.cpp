// The command constraint API: an outside application checks a set of PJL SET commands against
// the rules of one printer and learns which commands the driver changes. 8-bit texts; 0
// success, 1 a buffer too small (or, for the base and the updates, a change text produced), -1
// failure, -2 an incomplete command base.
#include "exc_api.h"
#include "pjl_engine.h"
#include "pjl.h"
#include "api.h"
#include "bidi.h"
#include "ctx.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "path.h"
#include "pst.h"
#include "sys.h"
#include <string.h>

// Keeps one printer's settings in an exclusive, applies PJL SET commands to them and returns the
// resulting texts to the caller. ExcGetExclusive opens printer and context, and ExcSetCommandBase
// puts the opened settings back before it applies a whole command set. ExcUpdateCommand then
// applies single commands on top. Both leave their change text in the exclusive until
// ExcGetCommandChange collects it or the next command drops it. The listing calls build a text
// buffer and pass it through ExcHandOut. The device mode and ini file calls need no exclusive and
// open the printer themselves.
#define EXC_NAME_CHARS 260
#define EXC_USER_CODE_BYTES 9
// The ANSI structure is 64 bytes shorter: its device name and form name hold 32 characters each,
// at one byte instead of two.
#define EXC_DEVMODEA_SIZE (DM_DEVMODE_SIZE - 64)

// The caller's printer name as UTF-16; 0 when missing, empty or too long.
static int ExcWideName(const char *name, wchar_t *wide)
{
    if (!name || !*name)
        return 0;
    int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, name, -1, wide, EXC_NAME_CHARS);
    // The count includes the NUL, so 1 would be an empty result; 0 is a failed conversion, which
    // covers a name over 259 characters.
    return n > 1;
}

// The caller owns the handle and closes it with ClosePrinter. NULL stands for an unusable name as
// well as for a printer that does not open.
static HANDLE ExcOpenPrinter(const char *name)
{
    wchar_t wide[EXC_NAME_CHARS];
    HANDLE printer = NULL;
    if (!ExcWideName(name, wide) || !OpenPrinterW(wide, &printer, NULL))
        return NULL;
    return printer;
}

// Every command base starts from the printer's stored settings. The exclusive keeps the
// context it opened and its settings as they were after the open's device decision, and a later
// reset puts those back: reading the stored settings again through the spooler made each command
// base cost a large part of a second. A new exclusive reads settings changed since.
static int ExcOpenExclusiveContext(ExcExclusive *exc, int refresh)
{
    uint32_t blockSize = DmGetSettingsBlockSize();
    // Without the snapshot in opened there is nothing to put back, so a missing one leads to a
    // full reopen.
    int reuse = exc->context && exc->context->settings && exc->opened;
    if (reuse) {
        memcpy(exc->context->settings, exc->opened, blockSize);
    } else {
        if (exc->context) {
            CtxRelease(exc->context);
            exc->context = NULL;
            CtxCacheExpire(1);
        }
        exc->context = CtxOpen(exc->printer, exc->printer, CTX_KIND_EXCLUSIVE);
        if (!exc->context || !exc->context->settings)
            return -1;
    }
    // Runs on both paths, because the snapshot is copied only after this call on a fresh open.
    // Only ExcGetExclusive passes refresh 1; resets pass 0.
    BidiDecideOnExclusiveOpen(exc->context, refresh);
    if (!reuse) {
        // If this allocation fails the open still succeeds; opened stays null and the next reset
        // reads the settings through the spooler again.
        MemFree(exc->opened);
        exc->opened = (SettingsBlock *)MemAllocZero(blockSize);
        if (exc->opened)
            memcpy(exc->opened, exc->context->settings, blockSize);
    }
    // The user code is written after the snapshot was taken, so it is not part of it and each
    // reset reads it afresh.
    wchar_t code[64] = L"";
    if (ApiReadJobControlValue(exc->printer, 1, 1, code) && code[0]) {
        char narrow[EXC_USER_CODE_BYTES] = {};
        // The conversion may use eight of the nine zeroed bytes, which leaves the last one as the
        // NUL.
        WideCharToMultiByte(CP_ACP, 0, code, -1, narrow, EXC_USER_CODE_BYTES - 1, NULL, NULL);
        ItmSetRaw(exc->context, ITEM_ndmUserCode, (ItmRaw)(uintptr_t)narrow);
    }
    return 0;
}

static void ExcFreeChanges(ExcExclusive *exc)
{
    MemFree(exc->change);
    exc->change = NULL;
    exc->changeLength = 0;
}

// Drops the recorded values, the pending change and the base. With reopen 0 it only tears down,
// leaving the context alone; the null checks let it run on an exclusive whose arrays were never
// allocated.
static int ExcResetExclusive(ExcExclusive *exc, int reopen)
{
    if (exc->itemFlags)
        memset(exc->itemFlags, 0, PJL_ITEM_COUNT);
    if (exc->values)
        memset(exc->values, 0, PJL_ITEM_COUNT * sizeof(int32_t));
    ExcFreeChanges(exc);
    MemFree(exc->base);
    exc->base = NULL;
    exc->baseLength = 0;
    return reopen ? ExcOpenExclusiveContext(exc, 0) : 0;
}

ExcExclusive *WINAPI ExcGetExclusive(const char *printerName)
{
    // Zeroed memory lets ExcFreeExclusive clean up after a failure at any later step, since it
    // tests or frees null members.
    ExcExclusive *exc = (ExcExclusive *)MemAllocZero(sizeof(ExcExclusive));
    if (!exc)
        return NULL;
    exc->printer = ExcOpenPrinter(printerName);
    if (exc->printer && ExcOpenExclusiveContext(exc, 1) == 0) {
        exc->itemCount = PJL_ITEM_COUNT;
        exc->itemFlags = (uint8_t *)MemAllocZero(PJL_ITEM_COUNT);
        exc->values = (int32_t *)MemAllocZero(PJL_ITEM_COUNT * sizeof(int32_t));
        if (exc->itemFlags && exc->values)
            return exc;
    }
    ExcFreeExclusive(exc);
    return NULL;
}

void WINAPI ExcFreeExclusive(ExcExclusive *exc)
{
    if (!exc)
        return;
    ExcResetExclusive(exc, 0);
    MemFree(exc->opened);
    MemFree(exc->itemFlags);
    MemFree(exc->values);
    // The context was opened on the printer handle, so it is released before that handle is
    // closed.
    if (exc->context) {
        CtxRelease(exc->context);
        CtxCacheExpire(1);
    }
    if (exc->printer)
        ClosePrinter(exc->printer);
    MemFree(exc);
}

int WINAPI ExcSetCommandBase(ExcExclusive *exc, const char *commands, int *changeLength)
{
    if (!exc)
        return EXC_FAILED;
    if (changeLength)
        *changeLength = 0;
    // Each base starts from the opened settings; without this reset, commands of the previous base
    // and its updates would still count.
    if (ExcResetExclusive(exc, 1) != 0)
        return EXC_FAILED;
    if (!commands)
        return EXC_INCOMPLETE;
    char keyword[PJL_FIELD], value[PJL_FIELD];
    for (const char *p = commands;;) {
        int32_t n = PjlParseSetLine(p, keyword, value);
        if (n < 0)
            return EXC_FAILED;
        if (n == 0)
            break;
        p += n;
        // Printer options are accepted here but not in ExcUpdateCommand, which looks up job
        // commands alone. A keyword with no entry is skipped and does not fail the base.
        const ConditionEntry *entry = PjlFindCommandByName(exc, keyword, PJL_KIND_JOB | PJL_KIND_OPTION);
        if (entry)
            PjlApplyCommand(exc, entry, keyword, value, 0);
    }
    // Required items can be judged only after the last command. The reset on failure removes what
    // the commands applied, so no partial base remains.
    if (PjlCheckRequiredItems(exc) != 0) {
        ExcResetExclusive(exc, 1);
        return EXC_INCOMPLETE;
    }
    size_t length = strlen(commands);
    // baseLength is 32-bit and counts the NUL: the longest text allowed, 0x7FFFFFFE bytes, gives
    // exactly 0x7FFFFFFF.
    if (length >= 0x7FFFFFFF)
        return EXC_FAILED;
    exc->base = (char *)MemAllocZero(length + 1);
    if (!exc->base)
        return EXC_FAILED;
    memcpy(exc->base, commands, length);
    exc->baseLength = (int32_t)length + 1;
    int result = PjlComposeChanges(exc, NULL, 0);
    if (changeLength)
        *changeLength = exc->changeLength;
    return result;
}

int WINAPI ExcGetCommandBase(ExcExclusive *exc, int size, char *buffer, int *sizeOut)
{
    if (!exc)
        return EXC_FAILED;
    // Without a base this reports 0 and the call succeeds without touching the buffer.
    if (sizeOut)
        *sizeOut = exc->baseLength;
    if (exc->baseLength > 0) {
        if (!buffer || size < exc->baseLength)
            return EXC_MORE_DATA;
        memcpy(buffer, exc->base, (size_t)exc->baseLength);
    }
    return EXC_OK;
}

int WINAPI ExcUpdateCommand(ExcExclusive *exc, const char *command, int *changeLength)
{
    if (!exc)
        return EXC_FAILED;
    // Returns before anything is cleared: a null command leaves both *changeLength and a pending
    // change text as they were.
    if (!command)
        return EXC_OK;
    if (changeLength)
        *changeLength = 0;
    // An uncollected change is dropped even when the new command turns out to be unknown or not
    // applicable.
    ExcFreeChanges(exc);
    char keyword[PJL_FIELD], value[PJL_FIELD];
    // Just the first SET line is used; the consumed length n is not followed further as it is in
    // ExcSetCommandBase.
    int32_t n = PjlParseSetLine(command, keyword, value);
    if (n < 0)
        return EXC_FAILED;
    if (n == 0)
        return EXC_OK;
    const ConditionEntry *entry = PjlFindCommandByName(exc, keyword, PJL_KIND_JOB);
    if (!entry || !PjlIsCommandApplicable(exc, entry))
        return EXC_OK;
    int applied = PjlApplyCommand(exc, entry, keyword, value, 1);
    int result = PjlComposeChanges(exc, command, applied);
    if (changeLength)
        *changeLength = exc->changeLength;
    return result;
}

int WINAPI ExcGetCommandChange(ExcExclusive *exc, int size, char *buffer, int *sizeOut)
{
    if (!exc)
        return EXC_FAILED;
    if (sizeOut)
        *sizeOut = exc->changeLength;
    if (size < exc->changeLength || (exc->changeLength > 0 && !buffer))
        return EXC_MORE_DATA;
    if (exc->change) {
        memcpy(buffer, exc->change, (size_t)exc->changeLength);
        // Collecting consumes the text: a second call reports length 0. A call with too small a
        // buffer returned earlier, so the caller can retry with the reported length.
        ExcFreeChanges(exc);
    }
    return EXC_OK;
}

// Hands a listing to the caller: its length (with the NULs) as the size, 1 when it does not fit.
static int ExcHandOut(const PjlTextBuffer *b, int size, char *buffer, int *sizeOut)
{
    if (sizeOut)
        *sizeOut = b->length;
    if (b->length == 0)
        return EXC_OK;
    if (!buffer || size < b->length)
        return EXC_MORE_DATA;
    memcpy(buffer, b->data, (size_t)b->length);
    return EXC_OK;
}

int WINAPI ExcGetCommandValue(ExcExclusive *exc, const char *keyword, int allowedOnly, int size, char *buffer,
                              int *sizeOut)
{
    if (!exc)
        return EXC_FAILED;
    if (sizeOut)
        *sizeOut = 0;
    const ConditionEntry *entry = PjlFindCommandByName(exc, keyword, PJL_KIND_JOB);
    // An unknown keyword, or an inapplicable command when allowedOnly is set, is no error: the
    // caller gets success and length 0.
    if (!entry || (allowedOnly && !PjlIsCommandApplicable(exc, entry)))
        return EXC_OK;
    PjlTextBuffer b;
    if (PjlBufferInit(&b) != 0)
        return EXC_FAILED;
    if (entry->valueType == PJL_VALUE_LIST)
        PjlListEnumValues(exc, entry, keyword, allowedOnly, &b);
    else if (entry->valueType == PJL_VALUE_BOOL)
        PjlListBoolValues(exc, entry, keyword, allowedOnly, &b);
    else if (entry->valueType == PJL_VALUE_NUMBER)
        PjlListNumberRange(exc, entry, allowedOnly, &b);
    int result = ExcHandOut(&b, size, buffer, sizeOut);
    PjlBufferFree(&b);
    return result;
}

int WINAPI ExcGetPrinterOption(ExcExclusive *exc, const char *keyword, int size, char *buffer, int *sizeOut)
{
    if (!exc)
        return EXC_FAILED;
    if (sizeOut)
        *sizeOut = 0;
    const ConditionEntry *entry = PjlFindCommandByName(exc, keyword, PJL_KIND_OPTION);
    if (!entry || !entry->values || !entry->values->count)
        return EXC_OK;
    PjlTextBuffer b;
    if (PjlBufferInit(&b) != 0)
        return EXC_FAILED;
    for (uint64_t r = 0; r < entry->values->count; r++) {
        const ConditionValue *row = &entry->values->rows[r];
        // An entry without a keyword of its own is shared by several names, so just the rows named
        // like the request count. An entry with a keyword lists its rows without this test.
        if (!entry->keyword && (!row->name || !keyword || strcmp(row->name, keyword) != 0))
            continue;
        if (row->pjlText && PjlIsValueOffered(exc->context, entry, row) && PjlBufferAppend(&b, row->pjlText) == 0)
            PjlBufferPutChar(&b, 0);
    }
    // A second NUL ends the list: the texts "AB" and "CDE" take 3 + 4 + 1 = 8 bytes. An empty list
    // gets none and stays at length 0.
    if (b.length > 0)
        PjlBufferPutChar(&b, 0);
    int result = ExcHandOut(&b, size, buffer, sizeOut);
    PjlBufferFree(&b);
    return result;
}

int WINAPI ExcGetPrinterValue(ExcExclusive *exc, const char *keyword, int size, char *buffer, int *sizeOut)
{
    if (!exc)
        return EXC_FAILED;
    if (sizeOut)
        *sizeOut = 0;
    const ConditionEntry *entry = PjlFindCommandByName(exc, keyword, PJL_KIND_VALUE);
    if (!entry)
        return EXC_OK;
    int32_t needed = 0;
    // A null buffer is passed on as size 0, which turns the call into a length query whatever size
    // the caller gave.
    int result = PjlGetValueText(exc->context, entry, buffer ? size : 0, buffer, &needed);
    if (sizeOut)
        *sizeOut = needed;
    return result;
}

int WINAPI ExcGetWaterMarkList(ExcExclusive *exc, int kind, int size, char *buffer, int *sizeOut)
{
    if (!exc || !exc->context || !exc->context->settings)
        return EXC_FAILED;
    DriverContext *ctx = exc->context;
    // Loading the stamps changes more than the device mode: the whole settings block goes back.
    uint32_t blockSize = DmGetSettingsBlockSize();
    uint8_t *saved = (uint8_t *)MemAllocZero(blockSize);
    PjlTextBuffer b;
    if (!saved || PjlBufferInit(&b) != 0) {
        MemFree(saved);
        return EXC_FAILED;
    }
    memcpy(saved, ctx->settings, blockSize);
    int32_t count = PstGetStampCount(ctx);
    for (int32_t i = 0; i < count; i++) {
        // Overwrites settings in the context, and the stamp's kind is then read from there. No
        // return may come between the copy into saved and its restoration below.
        PstLoadStampAt(ctx, i);
        uint32_t wmKind = (uint32_t)ItmGetRaw(ctx, ITEM_ndmWmKind);
        // A stamp of kind 1 belongs to the list for kind 0, one of kind 2 to the list for any
        // other value.
        if ((wmKind == 1 && kind == 0) || (wmKind == 2 && kind != 0))
            PjlBuildWatermarkList(&b, ctx, kind != 0 ? 1 : 0);
    }
    memcpy(ctx->settings, saved, blockSize);
    MemFree(saved);
    if (b.length > 0)
        PjlBufferPutChar(&b, 0);
    int result = ExcHandOut(&b, size, buffer, sizeOut);
    PjlBufferFree(&b);
    return result;
}

int WINAPI ExcGetDriverDevmode(const char *printerName, int mode, int size, DEVMODEA *buffer, int *sizeOut)
{
    if (sizeOut)
        *sizeOut = EXC_DEVMODEA_SIZE;
    if (size < EXC_DEVMODEA_SIZE || !buffer)
        return EXC_MORE_DATA;
    if (mode != 1)
        return EXC_FAILED;
    DEVMODEW *wide = (DEVMODEW *)MemAllocZero(DM_DEVMODE_SIZE);
    HANDLE printer = ExcOpenPrinter(printerName);
    DriverContext *ctx = printer ? CtxOpen(printer, printer, CTX_KIND_EXCLUSIVE) : NULL;
    int result = EXC_FAILED;
    // 220 bytes is the full DEVMODEW, so every fixed field is present. The upper bound keeps the
    // copy behind the form name inside the caller's EXC_DEVMODEA_SIZE bytes.
    if (wide && ctx && ApiGetDevmode(ctx, 1, wide) != -1 && wide->dmSize >= 220 &&
        wide->dmSize + wide->dmDriverExtra <= DM_DEVMODE_SIZE) {
        BYTE *out = (BYTE *)buffer;
        memset(out, 0, EXC_DEVMODEA_SIZE);
        strncpy((char *)buffer->dmDeviceName, printerName, CCHDEVICENAME - 1);
        // dmSpecVersion through dmCollate, then the form name in the ANSI code page, then
        // everything behind it.
        memcpy(&buffer->dmSpecVersion, &wide->dmSpecVersion,
               offsetof(DEVMODEW, dmFormName) - offsetof(DEVMODEW, dmSpecVersion));
        // Must follow the copy above, which brought in the wide size: 220 becomes 156.
        buffer->dmSize = (WORD)(wide->dmSize - 64);
        WideCharToMultiByte(GetACP(), 0, wide->dmFormName, CCHFORMNAME, (char *)buffer->dmFormName,
                            CCHFORMNAME, NULL, NULL);
        // With dmSize 220 and 100 extra bytes, 320 - 166 = 154 bytes are copied to offset 102 and
        // end at 256, which is 320 - 64.
        size_t behind = (size_t)wide->dmSize + wide->dmDriverExtra - offsetof(DEVMODEW, dmLogPixels);
        memcpy(&buffer->dmLogPixels, &wide->dmLogPixels, behind);
        result = EXC_OK;
    }
    if (ctx) {
        CtxRelease(ctx);
        CtxCacheExpire(1);
    }
    MemFree(wide);
    if (printer)
        ClosePrinter(printer);
    return result;
}

int WINAPI ExcGetIniFileName(const char *printerName, int size, char *buffer, int *sizeOut)
{
    HANDLE printer = ExcOpenPrinter(printerName);
    if (!printer)
        return EXC_FAILED;
    wchar_t path[EXC_NAME_CHARS] = L"";
    int ok = PathGetPrinterIniFor(path, SysIsTerminalServer(printer) ? 1 : 0, printer);
    // Closed before ok is tested, so the failure path releases the handle too.
    ClosePrinter(printer);
    if (!ok)
        return EXC_FAILED;
    char narrow[EXC_NAME_CHARS] = "";
    if (path[0] && !WideCharToMultiByte(CP_ACP, 0, path, -1, narrow, EXC_NAME_CHARS, NULL, NULL))
        return EXC_FAILED;
    // An empty path needs 0 bytes and counts as success; a path of 20 bytes needs 21. Failures
    // above return without writing *sizeOut.
    int needed = narrow[0] ? (int)strlen(narrow) + 1 : 0;
    if (sizeOut)
        *sizeOut = needed;
    if (needed == 0)
        return EXC_OK;
    if (!buffer || size < needed)
        return EXC_MORE_DATA;
    memcpy(buffer, narrow, (size_t)needed);
    return EXC_OK;
}
