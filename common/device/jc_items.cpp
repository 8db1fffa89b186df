// Job-control module bridge: the item table, fetching and pushing single items, clearing them
// in the settings, the copies in the queue's printer data and the driver information.
#include "jc.h"
#include "ctx_types.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "rule.h"
#include "mem.h"
#include "res.h"
#include "stg.h"
#include "ucd.h"
#include "sys.h"
#include <stdio.h>
#include <wchar.h>

// Sent with the driver version; a feature module may rewrite the text.
#define JC_EVENT_DRIVER_VERSION 57
// Lends the version buffer to the feature modules, which may write into it in place. The capacity
// of 16 characters matches the 32 bytes of the row for module item 257.
struct JcDriverVersionEvent {
    wchar_t *buffer;
    uint64_t capacity;   // characters
};

static const wchar_t kProductSignature[] = L"NOVX";

// Each row gives the mask bit, the module's item number, the setting item, the exchange buffer in
// bytes and the kind. The bytes include the terminator: 18 bytes are 9 wide characters, so 8 of
// text. A setting item of 0 marks a value the driver makes up itself. Bits do not follow item
// numbers: item 9 has 0x0800, not 0x0100.
static const JobItemRow kRows[] = {
    {0x0001, 1, ITEM_ndmUserCode, 18, JC_KIND_TEXT},
    {0x0002, 2, ITEM_ndmOwnerName, 34, JC_KIND_TEXT},
    {0x0004, 3, ITEM_ndmJOBPassword, 18, JC_KIND_TEXT},
    {0x0008, 4, ITEM_ndmUserID, 18, JC_KIND_TEXT},
    {0x0010, 5, ITEM_ndmDocumentName, 34, JC_KIND_TEXT},
    {0x0020, 6, ITEM_ndmTelNo, 130, JC_KIND_TEXT},
    {0x0040, 7, ITEM_ndmTelLine, 32, JC_KIND_TEXT},
    {0x0080, 8, ITEM_ndmStoredPassword, 18, JC_KIND_TEXT},
    {0x0100, 256, 0, 32, JC_KIND_TEXT},
    {0x0200, 257, 0, 32, JC_KIND_TEXT},
    {0x0400, 258, 0, 4, JC_KIND_NUMBER},
    {0x0800, 9, ITEM_wdmAuthenticationUserName, 258, JC_KIND_TEXT},
    {0x1000, 10, ITEM_wdmAuthenticationPassword, 386, JC_KIND_TEXT},
    {0x2000, 11, ITEM_wdmAuthenticationNetworkKey, 66, JC_KIND_TEXT},
};

const JobItemRow *JcGetItemTable(uint32_t *count)
{
    if (count)
        *count = sizeof kRows / sizeof kRows[0];
    return kRows;
}

const JobItemRow *JcFindItemRow(uint32_t moduleItem)
{
    for (const JobItemRow &row : kRows)
        if (row.moduleItem == moduleItem)
            return &row;
    return nullptr;
}

// Takes the number of the setting item, not the module's number. The queue copies use it to leave
// passwords and the network key out of the printer data.
int JcIsSecretItem(uint16_t settingItem)
{
    return settingItem == ITEM_ndmJOBPassword || settingItem == ITEM_ndmStoredPassword
        || settingItem == ITEM_wdmAuthenticationPassword
        || settingItem == ITEM_wdmAuthenticationNetworkKey;
}

static int JcIsAuthItem(uint32_t moduleItem)
{
    return moduleItem >= 9 && moduleItem <= 11;
}

// These rows have no setting item, so fetching or clearing them would have nowhere to store a
// result.
static int JcIsSentOnly(uint32_t moduleItem)
{
    return moduleItem >= 256 && moduleItem <= 258;
}

static JobControlModule *JcOpenState(DriverContext *ctx)
{
    if (!ctx || !ctx->work)
        return nullptr;
    JobControlModule *m = &ctx->work->jobControl;
    return m->openHandle && m->iface ? m : nullptr;
}

// Puts the sublanguage above the ten bits of the primary language: primary 9 with sublanguage 1
// gives 0x0409.
uint32_t JcGetWindowsLanguageId(DriverContext *ctx)
{
    uint16_t sub = 0;
    uint16_t primary = ResGetLangIdOfIndex((uint16_t)ItmGetValue(ctx, ITEM_ndmLanguageID), &sub);
    return ((uint32_t)sub << 10) | primary;
}

// The decimal number at the start of a text: white space and a sign allowed, 0 without digits.
static int32_t JcParseLeadingInt(const wchar_t *text)
{
    while (*text == L' ' || *text == L'\t' || *text == L'\r' || *text == L'\n')
        text++;
    int negative = 0;
    if (*text == L'+' || *text == L'-')
        negative = *text++ == L'-';
    int64_t value = 0;
    // The loop stops once the value reaches the 32-bit limit, so the 64-bit sum cannot overflow.
    // Ten nines leave 9999999999, which is then cut to 2147483647, or to -2147483647 after a minus
    // sign.
    while (*text >= L'0' && *text <= L'9' && value < 0x7FFFFFFF)
        value = value * 10 + (*text++ - L'0');
    if (value > 0x7FFFFFFF)
        value = 0x7FFFFFFF;
    return (int32_t)(negative ? -value : value);
}

// Copies one item from the module into the settings in three steps: its state, its size, its text.
// A closed session, a switched-off authentication item and an item whose state bit 0 is clear all
// return 0 with the setting unchanged, so 0 does not prove that a value arrived.
uint32_t JcFetchItem(DriverContext *ctx, uint32_t moduleItem)
{
    JobControlModule *m = JcOpenState(ctx);
    if (!m)
        return 0;
    const JobItemRow *row = JcFindItemRow(moduleItem);
    if (!row || JcIsSentOnly(moduleItem))
        return JC_STATUS_BUFFER;
    if (JcIsAuthItem(moduleItem) && !SysIsModuleFeatureEnabled(ctx, 0, 0))
        return 0;
    uint32_t flags = 0;
    uint32_t status = m->iface->GetItemState(m->openHandle, moduleItem, &flags);
    if (status != 0)
        return status;
    if (!(flags & 1))
        return 0;
    uint32_t needed = 0;
    status = m->iface->GetItem(m->openHandle, moduleItem, JC_KIND_TEXT, nullptr, 0, &needed);
    // The size query may report success or a too-small buffer; both are fine as long as a size
    // came back.
    if (!((status == 0 || status == JC_STATUS_BUFFER) && needed > 0))
        return status;
    uint32_t chars = row->bufferBytes / sizeof(wchar_t);
    wchar_t *exchange = (wchar_t *)MemAllocZero(row->bufferBytes);
    // A longer answer is read whole into a buffer of its own (with room for a terminator the
    // module may leave out) and cut to the item's capacity.
    wchar_t *separate = needed > row->bufferBytes
        ? (wchar_t *)MemAllocZero((size_t)needed + sizeof(wchar_t)) : nullptr;
    if (!exchange || (needed > row->bufferBytes && !separate)) {
        MemFree(exchange);
        MemFree(separate);
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    wchar_t *target = separate ? separate : exchange;
    status = m->iface->GetItem(m->openHandle, moduleItem, JC_KIND_TEXT, target, needed, &needed);
    // For the user code, with 18 bytes, an answer of 30 bytes is read into a separate block of 32.
    // Its first 18 bytes are copied here, and the terminator set at index 8 leaves 8 characters.
    if (separate)
        memcpy(exchange, separate, row->bufferBytes);
    exchange[chars - 1] = 0;
    // An empty answer does not erase what the setting already holds.
    if (status == 0 && exchange[0]) {
        ItemRecord *rec = ItmFindRecord(ctx, row->settingItem);
        if (row->settingItem == ITEM_ndmTelLine)
            ItmStoreRaw(ctx, rec, (ItmRaw)(uint32_t)JcParseLeadingInt(exchange));
        else
            ItmSetText(ctx, rec, exchange);
    }
    MemFree(separate);
    MemFree(exchange);
    return status;
}

// Sends one item to the module, as text or, for item 258, as a number. A clear request first
// resets the setting and then sends the reset value by the same path, so both sides change
// together.
uint32_t JcPushItem(DriverContext *ctx, uint32_t moduleItem, uint32_t request)
{
    JobControlModule *m = JcOpenState(ctx);
    if (!m)
        return 0;
    const JobItemRow *row = JcFindItemRow(moduleItem);
    if (!row)
        return JC_STATUS_BUFFER;
    if (JcIsAuthItem(moduleItem) && !SysIsModuleFeatureEnabled(ctx, 0, 0))
        return 0;
    // With the authentication extensions, a module that reads the card itself is not sent
    // the user name and password.
    if ((JC_BUILD_OPTION_FLAGS & 2u) && (moduleItem == 9 || moduleItem == 10)
        && SysIsModuleFeatureEnabled(ctx, 0, 0) && m->version >= JC_INTERFACE_VERSION) {
        uint32_t capability = 0;
        JcContextGetItemAttribute(ctx, 9, &capability);
        if (capability & JC_ITEM_CAPABILITY_CARD)
            return 0;
    }
    ItemRecord *rec = row->settingItem ? ItmFindRecord(ctx, row->settingItem) : nullptr;
    if (request == JC_REQ_CLEAR && row->settingItem) {
        if (row->settingItem == ITEM_ndmTelLine)
            ItmStoreRaw(ctx, rec, (ItmRaw)(uint32_t)RuleGetDefaultValue(ITEM_ndmTelLine, ctx));
        else
            ItmSetText(ctx, rec, L"");
    }
    if (row->kind == JC_KIND_NUMBER) {
        uint32_t value = JcGetWindowsLanguageId(ctx);
        return m->iface->SetItem(m->openHandle, moduleItem, JC_KIND_NUMBER, &value, sizeof value);
    }
    // The buffer starts zeroed and is sent at its full row size. A text that does not fit is
    // therefore sent as an empty one, not cut short.
    wchar_t *buffer = (wchar_t *)MemAllocZero(row->bufferBytes);
    if (!buffer)
        return ERROR_NOT_ENOUGH_MEMORY;
    uint32_t chars = row->bufferBytes / sizeof(wchar_t);
    if (moduleItem == 256) {
        wcsncpy(buffer, kProductSignature, chars - 1);
    } else if (moduleItem == 257) {
        ItemRecord *version = ItmFindRecord(ctx, ITEM_wdmDriverVersion);
        // A version item too large for the 16 characters is left out, and the event below then
        // starts from an empty text.
        if (version && ITM_SIZE(version->storage) <= chars)
            ItmGetText(ctx, version, buffer);
        JcDriverVersionEvent event = {buffer, 16};
        HookBroadcastEvent(ctx, JC_EVENT_DRIVER_VERSION, &event);
        // Restores the terminator in case a feature module filled all 16 characters.
        buffer[chars - 1] = 0;
    } else if (row->settingItem == ITEM_ndmTelLine) {
        swprintf(buffer, chars, L"%lld", (long long)(int64_t)ItmLoadRaw(ctx, rec));
    } else if (rec && ITM_SIZE(rec->storage) <= chars) {
        ItmGetText(ctx, rec, buffer);
    }
    uint32_t status = m->iface->SetItem(m->openHandle, moduleItem, JC_KIND_TEXT, buffer, row->bufferBytes);
    MemFree(buffer);
    return status;
}

// Changes the settings only: no module or open session is needed, unlike a clear request through
// JcPushItem. The line number becomes 0 here, while that request gives it the rule's default.
uint32_t JcClearJobItem(DriverContext *ctx, uint32_t moduleItem)
{
    const JobItemRow *row = JcFindItemRow(moduleItem);
    if (!row || JcIsSentOnly(moduleItem))
        return JC_STATUS_BUFFER;
    if (JcIsAuthItem(moduleItem) && !SysIsModuleFeatureEnabled(ctx, 0, 0))
        return 0;
    ItemRecord *rec = ItmFindRecord(ctx, row->settingItem);
    if (row->settingItem == ITEM_ndmTelLine)
        ItmStoreRaw(ctx, rec, 0);
    else
        ItmSetText(ctx, rec, L"");
    return 0;
}

uint32_t JcClearContextItems(DriverContext *ctx, uint32_t mask)
{
    for (const JobItemRow &row : kRows)
        if (mask & row.maskBit)
            JcClearJobItem(ctx, row.moduleItem);
    return 0;
}

// The rows of a queue copy: items 1-11 of the mask, the authentication rows only with feature
// 0, never a secret.
static int JcQueueRowTaken(DriverContext *ctx, const JobItemRow &row, uint32_t mask)
{
    // With a mask of 0x0005, for example, the user code is taken and the job password is skipped
    // as a secret.
    if (!(mask & row.maskBit) || JcIsSentOnly(row.moduleItem) || JcIsSecretItem(row.settingItem))
        return 0;
    return !JcIsAuthItem(row.moduleItem) || SysIsModuleFeatureEnabled(ctx, 0, 0);
}

// Works on ctx->printer and needs no job-control module. It uses the same row test as
// JcSaveItemsToQueue, so both cover the same items for a given mask and feature state.
uint32_t JcLoadItemsFromQueue(DriverContext *ctx, uint32_t mask)
{
    if (!ctx)
        return 0;
    for (const JobItemRow &row : kRows)
        if (JcQueueRowTaken(ctx, row, mask))
            StgReadItemAltName(ctx->printer, ctx, ItmFindRecord(ctx, row.settingItem));
    return 0;
}

uint32_t JcSaveItemsToQueue(DriverContext *ctx, uint32_t mask)
{
    if (!ctx)
        return 0;
    for (const JobItemRow &row : kRows)
        if (JcQueueRowTaken(ctx, row, mask))
            StgWriteItemAltName(ctx->printer, ctx, ItmFindRecord(ctx, row.settingItem));
    return 0;
}

// Puts the log code into the user code setting and sends it, provided the queue's values load and
// log code use is on. The result is 1 on every path, so it says nothing about whether a code was
// sent.
int JcPushLogCodeAsUserCode(DriverContext *ctx)
{
    if (!UcdLoadFromQueue(ctx) || !ItmGetRaw(ctx, ITEM_ndmLogCodeUse))
        return 1;
    ItemRecord *logCode = ItmFindRecord(ctx, ITEM_ndmLogCode);
    if (!logCode)
        return 1;
    wchar_t code[CTX_PATH_CHARS] = {};
    // The size is checked before the copy because ItmGetText is not told how large the buffer is.
    if (ITM_SIZE(logCode->storage) > CTX_PATH_CHARS)
        return 1;
    ItmGetText(ctx, logCode, code);
    // Keeps at most the first nine characters, indexes 0 to 8.
    code[9] = 0;
    if (code[0]) {
        ItmSetText(ctx, ItmFindRecord(ctx, ITEM_ndmUserCode), code);
        JcOpenPushClose(ctx, JC_MASK_USER_CODE);
    }
    return 1;
}

// When the trial open fails, the provider flags are reset and the log code is offered as user code
// first. The driver information is then pushed in either case, and the status of that push is the
// result.
uint32_t JcSendDriverInfo(DriverContext *ctx)
{
    if (!JcCanOpenModule(ctx)) {
        JcResetFlags(ctx);
        JcPushLogCodeAsUserCode(ctx);
    }
    return JcOpenPushClose(ctx, JC_MASK_DRIVER_INFO);
}
