// Status 50: one record with a sub-code for small requests gated by the API level (version
// texts, the user code, the choice of a stored stamp, the punch command's PJL value texts, some
// finishing switches, the pass-through switch and the track ID).
#include "api_status.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "pjl.h"
#include "pst.h"
#include "sys.h"
#include <string.h>

// The core version the status reports is the part of this marker between "=" and the next "*".
static const char kCoreVersionMarker[] = "********CoreVersion=6.648********";

enum { SUB_CODE = 4, SUB_VERSION = 8, SUB_VALUE = 24, SUB_LIST = 28, SUB_TEXT = 40 };
#define API_SUB_RECORD 300
#define API_SUB_TEXT_BYTES 260
#define API_PAGE_INITIAL_SETTINGS 1010
#define API_CONTROL_USER_CODE 2570
#define API_JOB_USER_CODE 0x1
#define API_JOB_USER_CODE_VALUE 1
#define API_WORK_PUNCH_VALUES 723
#define API_TRACK_ID_CHARS 20
#define API_USER_CODE_CHARS 8

// The lowest level of each gated sub-code.
static int ApiSubCodeLevel(uint32_t code)
{
    if (code == 246)
        return 13;
    if (code >= 247 && code <= 254)
        return 12;
    if (code == 256)
        return 10;
    return 0;
}

static int ApiUserCodeOffered(DriverContext *ctx)
{
    return ApiIsOptionSelectable(ctx, API_PAGE_INITIAL_SETTINGS, API_CONTROL_USER_CODE, 2);
}

static uint16_t ApiSwitchOfSubCode(uint32_t code)
{
    static const uint16_t kItems[5] = {ITEM_ndmExtOutputIndexRotation, ITEM_ndmFuncSelectReverseCover,
                                       ITEM_ndmScaleCentering, ITEM_ndmFuncSelectChapter, ITEM_ndmFuncSelectBack};
    return code >= 249 && code <= 253 ? kItems[code - 249] : 0;
}

// The user code: at most eight decimal digits, and only an administrator may set it. A module
// that holds no code is sent the new one; one that holds a code keeps it, and the new code is
// left on the printer for it, protected (never in clear in printer data).
static int ApiSetUserCode(DriverContext *ctx, const char *text)
{
    if (!ApiUserCodeOffered(ctx))
        return -1;
    if (!SysIsAdministrator()) {
        ApiSetContextError(ctx, API_ERR_ADMIN);
        return -1;
    }
    size_t n = 0;
    for (; n < API_SUB_TEXT_BYTES && text[n]; n++) {
        if (n >= API_USER_CODE_CHARS)
            return -1;
        if (text[n] < '0' || text[n] > '9') {
            ApiSetContextError(ctx, API_ERR_TEXT);
            return -1;
        }
    }
    if (n == 0)
        return -1;
    wchar_t held[API_USER_CODE_CHARS + 1] = {};
    int holds = ApiReadJobControlValue(ctx->printer, API_JOB_USER_CODE_VALUE, 1, held);
    ApiPutItemText(ctx, ITEM_ndmUserCode, text, n + 1);
    if (holds)
        ApiDeferStoreUserCode(ctx);
    else
        ApiDeferPushJobItem(ctx, API_JOB_USER_CODE);
    return 1;
}

static int ApiChooseStamp(DriverContext *ctx, uint32_t number)
{
    if (number == 256)
        return -1;
    int32_t *list = nullptr;
    int count = ApiFetchCapabilityList(ctx, 32, &list);
    int listed = count > 0 && ApiListHolds(list, count, (int32_t)number);
    MemFree(list);
    if (!listed)
        return -1;
    CtxPushUndo(ctx);
    ApiPutItemText(ctx, ITEM_wdmWmChar, "", 1);
    ApiPutItemText(ctx, ITEM_wdmWmImage, "", 1);
    int ok = PstLoadStampAt(ctx, (int)number - 1) && PstSaveStampAt(ctx, 256);
    CtxPopUndo(ctx, 1);
    return ok ? 1 : -1;
}

int ApiSetSubStatus(DriverContext *ctx, uint32_t, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    uint32_t code = ApiRecGet(record, SUB_CODE);
    if (ApiGetLevel() < ApiSubCodeLevel(code))
        return 1;
    switch (code) {
    case 246: {
        char text[API_SUB_TEXT_BYTES + 1] = {};
        memcpy(text, (const char *)record + SUB_TEXT, API_SUB_TEXT_BYTES);
        return ApiSetUserCode(ctx, text);
    }
    case 247:
        return ApiChooseStamp(ctx, ApiRecGet(record, SUB_VALUE));
    case 248: case 249: case 250: case 251: case 252: case 253:
        ApiSetContextError(ctx, API_ERR_SUBCODE);
        return -1;
    case 254: {
        uint32_t value = ApiRecGet(record, SUB_VALUE);
        if (!ApiIsLegal(ctx, ITEM_ndmZettora, value))
            return -1;
        ApiPutItem(ctx, ITEM_ndmZettora, value);
        return 1;
    }
    case 256:
        ApiPutItemText(ctx, ITEM_ndmTrackID, (const char *)record + SUB_TEXT, API_TRACK_ID_CHARS + 1);
        return 1;
    default:
        return 1;
    }
}

int ApiVerifySubStatus(DriverContext *ctx, uint32_t, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    if (ApiRecGet(record, SUB_CODE) == 254 && ApiGetLevel() >= 12)
        return ApiItem(ctx, ITEM_ndmZettora) == ApiRecGet(record, SUB_VALUE) ? 1 : -1;
    return 1;
}

// The caller's list buffer, named by a 32-bit address: it must be committed, writable memory of
// this process for the whole size (a guard page, a read-only or unmapped page refuses it), so
// a wrong address is refused rather than written. Only an address below 4 GB can be named.
static int ApiCallerBufferWritable(uintptr_t address, size_t size)
{
    const DWORD writable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    uintptr_t end = address + size;
    if (!address || end < address)
        return 0;
    while (address < end) {
        MEMORY_BASIC_INFORMATION mbi;
        if (!VirtualQuery((const void *)address, &mbi, sizeof mbi) || mbi.State != MEM_COMMIT ||
            !(mbi.Protect & writable) || (mbi.Protect & (PAGE_GUARD | PAGE_NOACCESS)))
            return 0;
        uintptr_t regionEnd = (uintptr_t)mbi.BaseAddress + mbi.RegionSize;
        if (regionEnd <= address)
            return 0;
        address = regionEnd;
    }
    return 1;
}

// The punch command's PJL value texts: mode 0 writes the list's size at offset 28, mode 1 fills
// the caller's buffer, whose address is at offset 28, with exactly that many bytes.
static int ApiGetPunchTexts(DriverContext *ctx, void *record)
{
    uint32_t mode = ApiRecGet(record, SUB_VALUE), address = ApiRecGet(record, SUB_LIST);
    if (mode > 1 || (mode == 1 && address == 0)) {
        ApiSetContextError(ctx, API_ERR_VALUE);
        return -1;
    }
    uint16_t items[2] = {ITEM_ndmFuncSelectPunch, API_WORK_PUNCH_VALUES};
    for (uint16_t item : items) {
        int32_t needed = 0;
        int answer = PjlListItemValueTexts(ctx, item, 0, nullptr, &needed);
        if (answer == -1)
            return -1;
        if (needed <= 0) {
            // The command exists but the rules allow none of its values: ask the work item.
            if (answer == 0 && item == ITEM_ndmFuncSelectPunch)
                continue;
            return answer == 0 && item != ITEM_ndmFuncSelectPunch ? API_SUB_RECORD : -1;
        }
        if (mode == 0) {
            ApiRecPut(record, SUB_LIST, (uint32_t)needed);
            return API_SUB_RECORD;
        }
        if (!ApiCallerBufferWritable((uintptr_t)address, (size_t)needed)) {
            ApiSetContextError(ctx, API_ERR_VALUE);
            return -1;
        }
        char *list = (char *)MemAllocZero((size_t)needed + 1);
        if (!list)
            return -1;
        int got = PjlListItemValueTexts(ctx, item, needed, list, &needed);
        if (got == 0)
            memcpy((void *)(uintptr_t)address, list, (size_t)needed);
        MemFree(list);
        return got == 0 ? API_SUB_RECORD : -1;
    }
    return -1;
}

int ApiGetSubStatus(DriverContext *ctx, uint32_t, void *record, uint32_t)
{
    if (!record)
        return API_SUB_RECORD;
    uint32_t code = ApiRecGet(record, SUB_CODE);
    if (ApiGetLevel() < ApiSubCodeLevel(code))
        return API_SUB_RECORD;
    switch (code) {
    case 0: {
        char *version = (char *)record + SUB_VERSION;
        memset(version, 0, 16);
        char model[32] = {};
        const wchar_t *text = ctx->model ? (const wchar_t *)ctx->model->slot[MI_MODEL_VERSION] : nullptr;
        if (text)
            WideCharToMultiByte(CP_ACP, 0, text, -1, model, sizeof model - 1, nullptr, nullptr);
        // The version text and the value field share the record from offset 8 to 39.
        memcpy(version, model, 32);
        const char *start = strchr(kCoreVersionMarker, '=') + 1;
        size_t n = strcspn(start, "*");
        memset((char *)record + SUB_TEXT, 0, n + 1);
        memcpy((char *)record + SUB_TEXT, start, n);
        return API_SUB_RECORD;
    }
    case 246: {
        // The user code is an administrator's setting: only an administrator reads it back.
        ApiRecPut(record, SUB_VALUE, (uint32_t)ApiUserCodeOffered(ctx));
        if (!SysIsAdministrator())
            return API_SUB_RECORD;
        ApiFetchJobItems(ctx, API_JOB_USER_CODE);
        char code8[API_USER_CODE_CHARS + 2];
        ApiGetItemText(ctx, ITEM_ndmUserCode, code8, sizeof code8);
        size_t n = strlen(code8);
        if (n >= 1 && n <= API_USER_CODE_CHARS)
            memcpy((char *)record + SUB_TEXT, code8, n + 1);
        return API_SUB_RECORD;
    }
    case 247:
        ApiSetContextError(ctx, API_ERR_SUBCODE_LEVEL);
        return -1;
    case 248:
        return ApiGetPunchTexts(ctx, record);
    case 249: case 250: case 251: case 252: case 253: {
        uint16_t item = ApiSwitchOfSubCode(code);
        ApiRecPut(record, SUB_VALUE, ApiIsItemSelectable(ctx, item, 0, 3) ? ApiItem(ctx, item) : 0);
        return API_SUB_RECORD;
    }
    case 254:
        ApiRecPut(record, SUB_VALUE, ApiItem(ctx, ITEM_ndmZettora));
        return API_SUB_RECORD;
    case 256:
        ApiGetItemText(ctx, ITEM_ndmTrackID, (char *)record + SUB_TEXT, API_TRACK_ID_CHARS + 1);
        return API_SUB_RECORD;
    default:
        return API_SUB_RECORD;
    }
}
