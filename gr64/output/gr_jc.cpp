// The job-control exchange at document start: the strings the job-control module holds for the
// user (user code, owner, passwords, authentication) go into the job's settings. The module
// is loaded and unloaded within the exchange.
#include "gr_jc.h"
#include "ctx_types.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "jc.h"
#include "mem.h"
#include "path.h"
#include "reg.h"
#include "res.h"
#include <string.h>
#include <wchar.h>

// Copies text items held by the job-control module into the settings of one job. GrJcBindModule
// enters GrJcFillJobItems, which loads the module, gets its job-control and secure interfaces,
// settles the user through GrJcJobUser and opens a handle for the printer. GrJcFetchRows walks the
// item table on that handle: ordinary text passes through GrJcGetText and GrJcStoreRow, the
// password row through GrJcTransformPassword. Teardown runs in reverse order: handle, interfaces,
// module. A failure only leaves settings unfilled, since GrJcBindModule returns TRUE regardless.
#define GR_JC_ITEM_NO_VALUE 13u
#define GR_JC_CAN_READ 0x1u
// Module items of the authentication user name, password and network key.
#define GR_JC_AUTH_USER 9u
#define GR_JC_AUTH_PASSWORD 10u
#define GR_JC_NETWORK_KEY 11u
// Secure-interface modes: with the user name and network key, password only, and the second
// transform of the result.
#define GR_JC_MODE_WITH_USER 2u
#define GR_JC_MODE_PASSWORD 4u
#define GR_JC_MODE_SECOND 1u
#define GR_JC_SET_CREDENTIALS 256u
// A count of bytes, not characters: the arrays are declared with half of it, so 258 bytes give 129
// wide characters, the last one for the NUL.
#define GR_JC_TEXT_BYTES 258u
#define GR_JC_PASSWORD_BYTES 512u
// 256 bytes of transformed password and the NUL that GrJcTransformPassword adds.
#define GR_JC_OUTPUT_BYTES 257u
#define GR_JC_USER_CHARS 257u

// The module's exports with the secure interface's extra arguments.
typedef uint32_t (*GrJcGetInterfaceFn)(uint32_t version, void **out, uint64_t reserved);
typedef uint32_t (*GrJcDisposeInterfaceFn)(void *iface, uint64_t reserved1, uint64_t reserved2);

// ---- the job's user ---------------------------------------------------------------------------

static const wchar_t *GrJcBareName(const wchar_t *name)
{
    // The result points into the argument: "CORP\anna" gives the tail "anna", and a name without a
    // backslash comes back whole.
    const wchar_t *slash = wcsrchr(name, L'\\');
    return slash ? slash + 1 : name;
}

BOOL GrJcSameUser(const wchar_t *jobUser, const wchar_t *currentUser)
{
    // A null or empty name matches nobody, so two unknown users do not count as the same one.
    if (!jobUser || !currentUser || !*jobUser || !*currentUser)
        return FALSE;
    if (_wcsicmp(jobUser, currentUser) == 0)
        return TRUE;
    // "DOMAIN\name" and "name" name the same account.
    return _wcsicmp(GrJcBareName(jobUser), GrJcBareName(currentUser)) == 0;
}

BOOL GrJcJobUser(HANDLE printer, DWORD jobId, wchar_t *user, DWORD userChars)
{
    if (!user || !userChars)
        return FALSE;
    user[0] = 0;
    wchar_t current[GR_JC_USER_CHARS] = {};
    DWORD chars = GR_JC_USER_CHARS;
    // With no logged-on name the function ends in FALSE either way: an owner fails GrJcSameUser
    // against the empty string, and without an owner there is no name to choose.
    if (!GetUserNameW(current, &chars))
        current[0] = 0;
    wchar_t owner[GR_JC_USER_CHARS] = {};
    DWORD needed = 0;
    if (jobId) {
        // This call passes no buffer and only learns the size; needed stays 0 when the job cannot
        // be read, and the owner then stays empty.
        GetJobW(printer, jobId, 1, NULL, 0, &needed);
        JOB_INFO_1W *job = needed ? (JOB_INFO_1W *)MemAllocZero(needed) : NULL;
        // pUserName points into the job block, so it is copied before MemFree. At most 256
        // characters go into the zero-filled array of 257, which keeps the last one as terminator.
        if (job && GetJobW(printer, jobId, 1, (LPBYTE)job, needed, &needed) && job->pUserName &&
            wcscmp(job->pUserName, L"UNKNOWN") != 0)
            wcsncpy(owner, job->pUserName, GR_JC_USER_CHARS - 1);
        MemFree(job);
    }
    const wchar_t *chosen = owner[0] ? owner : current;
    // A name that does not fit is refused rather than cut, because a shortened name could be that
    // of another user: a buffer of 257 takes up to 256 characters.
    if (!chosen[0] || wcslen(chosen) >= userChars)
        return FALSE;
    // The module holds the items of the user running this code: another user's job gets none.
    if (owner[0] && !GrJcSameUser(owner, current))
        return FALSE;
    wcscpy(user, chosen);
    return TRUE;
}

// ---- fetching one item --------------------------------------------------------------------------

// Fetches a module item's text into buffer (bytes, at least 2): a longer answer goes into a block
// of its own and is cut to the buffer with a terminating NUL. 0 on success.
static uint32_t GrJcGetText(JobControlInterface *jc, uint64_t handle, uint32_t item, wchar_t *buffer,
                            uint32_t bytes, uint32_t needed)
{
    memset(buffer, 0, bytes);
    uint32_t status;
    // Both sizes are in bytes. An answer that fits is read straight into the cleared buffer, so a
    // short one is followed by zeros.
    if (needed <= bytes) {
        status = jc->GetItem(handle, item, JC_KIND_TEXT, buffer, bytes, &needed);
    } else {
        // Room for a terminator the module may leave out.
        wchar_t *whole = (wchar_t *)MemAllocZero((size_t)needed + sizeof(wchar_t));
        if (!whole)
            return ERROR_NOT_ENOUGH_MEMORY;
        status = jc->GetItem(handle, item, JC_KIND_TEXT, whole, needed, &needed);
        // needed was greater than bytes on this branch, so the block is long enough for a copy of
        // the full buffer size.
        memcpy(buffer, whole, bytes);
        SecureZeroMemory(whole, (size_t)needed + sizeof(wchar_t));
        MemFree(whole);
    }
    // Ends the text even when it filled the buffer: with 258 bytes this is index 128, the last of
    // 129 characters.
    buffer[bytes / sizeof(wchar_t) - 1] = 0;
    return status;
}

// A module item through its capability: non-zero capability results are returned, an item that
// cannot be read gives -1.
static uint32_t GrJcFetchReadable(JobControlInterface *jc, uint64_t handle, uint32_t item, wchar_t *buffer,
                                  uint32_t bytes)
{
    // Three steps, each of which can stop the fetch: ask for the item's state, ask for its length,
    // then read it. Until the last step the buffer is not written, so a caller may not read it
    // after a failure.
    uint32_t flags = 0;
    uint32_t status = jc->GetItemState(handle, item, &flags);
    if (status != 0)
        return status;
    if (!(flags & GR_JC_CAN_READ))
        return (uint32_t)-1;
    uint32_t needed = 0;
    status = jc->GetItem(handle, item, JC_KIND_TEXT, NULL, 0, &needed);
    // The length query may answer with success or with JC_STATUS_BUFFER; both count only with a
    // length above 0. Success with length 0 becomes -1, so that an empty item is not taken for a
    // fetched one.
    if (!((status == 0 || status == JC_STATUS_BUFFER) && needed > 0))
        return status ? status : (uint32_t)-1;
    return GrJcGetText(jc, handle, item, buffer, bytes, needed);
}

// ---- the password transform -----------------------------------------------------------------------

int32_t GrJcTransformPassword(HANDLE printer, char *output, uint32_t outputSize, JcSecureInterface *secure,
                              JobControlInterface *jc, uint64_t jcHandle)
{
    if (!output || outputSize < 1 || !secure || !secure->Open || !secure->Close || !secure->Set ||
        !secure->Transform || !jc)
        return -1;
    // From here on output is a valid empty string on the early returns too.
    output[0] = 0;
    uint32_t secureMode = 0;
    // Only bit 0 of the printer's value selects the mode with user name and key; a value that
    // cannot be read means password only.
    uint32_t mode = RegGetPrinterData(printer, &secureMode, sizeof secureMode, L"AuthenticationSecureMode") &&
                            (secureMode & 1)
                        ? GR_JC_MODE_WITH_USER
                        : GR_JC_MODE_PASSWORD;
    uint64_t handle = 0;
    uint32_t status = secure->Open(mode, &handle);
    if (status != 0)
        return (int32_t)status;
    if (mode == GR_JC_MODE_WITH_USER) {
        wchar_t userName[GR_JC_TEXT_BYTES / 2], networkKey[GR_JC_TEXT_BYTES / 2];
        status = GrJcFetchReadable(jc, jcHandle, GR_JC_AUTH_USER, userName, GR_JC_TEXT_BYTES);
        if (status == 0)
            status = GrJcFetchReadable(jc, jcHandle, GR_JC_NETWORK_KEY, networkKey, GR_JC_TEXT_BYTES);
        if (status == 0) {
            // The request takes an array of two pointers, and the size passed is that of the
            // array, not of the strings. The order is user name, then network key.
            const void *credentials[2] = {userName, networkKey};
            status = secure->Set(handle, GR_JC_SET_CREDENTIALS, credentials, sizeof credentials);
        }
        SecureZeroMemory(networkKey, sizeof networkKey);
        if (status != 0) {
            secure->Close(handle);
            return (int32_t)status;
        }
    }
    wchar_t password[GR_JC_PASSWORD_BYTES / 2];
    status = GrJcFetchReadable(jc, jcHandle, GR_JC_AUTH_PASSWORD, password, GR_JC_PASSWORD_BYTES);
    if (status != 0) {
        SecureZeroMemory(password, sizeof password);
        secure->Close(handle);
        return (int32_t)status;
    }
    char clear[GR_JC_PASSWORD_BYTES];
    ResWideToAnsi(clear, password, (int)sizeof clear);
    SecureZeroMemory(password, sizeof password);
    // First transform: into at most 512 bytes.
    uint32_t length = 0;
    uint32_t clearLength = (uint32_t)strlen(clear);
    // Without an output buffer this call only reports the length needed; if it stays 0, nothing is
    // allocated and the first pass yields no bytes.
    secure->Transform(handle, clear, clearLength, NULL, 0, &length);
    char *first = length ? (char *)MemAllocZero((size_t)length + 1) : NULL;
    uint32_t firstLength = 0;
    if (first && secure->Transform(handle, clear, clearLength, first, length + 1, &firstLength) != 0)
        firstLength = 0;
    // The buffer has one byte more than the reported length, so the count is held to length: with
    // 40 reported, 41 bytes are offered but at most 40 go on.
    if (firstLength > length)
        firstLength = length;
    if (firstLength > GR_JC_PASSWORD_BYTES)
        firstLength = GR_JC_PASSWORD_BYTES;
    SecureZeroMemory(clear, sizeof clear);
    // The first handle is closed before the second pass opens its own in the same variable.
    secure->Close(handle);
    int32_t result = 0;
    // With no bytes from the first pass the second is skipped, and the function returns 0 with
    // output empty.
    if (firstLength) {
        // Stands unless both the second Open and the second Transform succeed.
        result = -1;
        if (secure->Open(GR_JC_MODE_SECOND, &handle) == 0) {
            uint32_t written = 0;
            // One byte is kept back for the NUL: of 257 bytes, 256 are offered, and the terminator
            // lands at index 256 at the latest.
            if (secure->Transform(handle, first, firstLength, output, outputSize - 1, &written) == 0) {
                output[written < outputSize - 1 ? written : outputSize - 1] = 0;
                result = 0;
            } else {
                output[0] = 0;
            }
            secure->Close(handle);
        }
    }
    if (first) {
        SecureZeroMemory(first, (size_t)length + 1);
        MemFree(first);
    }
    return result;
}

// ---- the exchange ---------------------------------------------------------------------------------

// Stores a fetched text into the row's setting item; the telephone line is a number.
static void GrJcStoreRow(DriverContext *ctx, const JobItemRow *row, const wchar_t *text)
{
    ItemRecord *rec = ItmFindRecord(ctx, row->settingItem);
    if (!rec)
        return;
    // This item takes the number itself as its raw value, where the other items are handed a
    // pointer to text.
    if (row->settingItem == ITEM_ndmTelLine) {
        ItmStoreRaw(ctx, rec, (ItmRaw)(uint32_t)_wtoi(text));
        return;
    }
    char text8[GR_JC_PASSWORD_BYTES];
    ResWideToAnsi(text8, text, (int)sizeof text8);
    // text8 lives only for this call and is wiped right after it.
    ItmSetRaw(ctx, row->settingItem, (ItmRaw)(uintptr_t)text8);
    SecureZeroMemory(text8, sizeof text8);
}

static void GrJcFetchRows(DriverContext *ctx, HANDLE printer, JobControlInterface *jc, uint64_t handle,
                          JcSecureInterface *secure, uint32_t requestBits)
{
    uint32_t count = 0;
    const JobItemRow *rows = JcGetItemTable(&count);
    for (uint32_t i = 0; i < count; i++) {
        const JobItemRow *row = &rows[i];
        // A row is taken when one of its mask bits was requested and it holds text; rows of
        // another kind are passed over.
        if (!(requestBits & row->maskBit) || row->kind != JC_KIND_TEXT)
            continue;
        uint32_t needed = 0;
        uint32_t status = jc->GetItem(handle, row->moduleItem, JC_KIND_TEXT, NULL, 0, &needed);
        // An item without a value leaves the setting as it was instead of emptying it.
        if (status == GR_JC_ITEM_NO_VALUE || needed == 0)
            continue;
        wchar_t *text = (wchar_t *)MemAllocZero(row->bufferBytes);
        if (!text)
            continue;
        status = GrJcGetText(jc, handle, row->moduleItem, text, row->bufferBytes, needed);
        // The text just read is not used for this row: GrJcTransformPassword reads the item again
        // itself, after checking that it may be read.
        if (row->moduleItem == GR_JC_AUTH_PASSWORD) {
            // The password goes to the job only as the secure interface's transform; empty
            // once the transform was tried and failed.
            SecureZeroMemory(text, row->bufferBytes);
            char transformed[GR_JC_OUTPUT_BYTES] = {};
            if (GrJcTransformPassword(printer, transformed, sizeof transformed, secure, jc, handle) != 0)
                transformed[0] = 0;
            ItmSetRaw(ctx, row->settingItem, (ItmRaw)(uintptr_t)transformed);
            SecureZeroMemory(transformed, sizeof transformed);
        } else if (status == 0 && row->settingItem) {
            GrJcStoreRow(ctx, row, text);
        }
        SecureZeroMemory(text, row->bufferBytes);
        MemFree(text);
    }
}

int GrJcFillJobItems(DriverContext *ctx, HANDLE printer, DWORD jobId, uint32_t requestBits)
{
    if (!ctx)
        return 0;
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)JcGetPrinterInfo(printer, 2);
    if (!info)
        return 0;
    wchar_t path[PATH_CHARS + 1] = {};
    // Without a path or a loadable module, get and dispose stay null and the code falls through to
    // the cleanup below.
    HMODULE module = PathJoinDriverDir(printer, path, JC_MODULE_FILE) && path[0] ? LoadLibraryW(path) : NULL;
    GrJcGetInterfaceFn get =
        module ? (GrJcGetInterfaceFn)(void *)GetProcAddress(module, "JCGetInterface") : NULL;
    GrJcDisposeInterfaceFn dispose =
        module ? (GrJcDisposeInterfaceFn)(void *)GetProcAddress(module, "JCDisposeInterface") : NULL;
    JobControlInterface *jc = NULL;
    JcSecureInterface *secure = NULL;
    int opened = 0;
    // get is called only when dispose exists too, so no interface is obtained that could not be
    // given back. The pointers needed later are checked here, before the first use of the
    // interface.
    if (get && dispose && get(JC_INTERFACE_VERSION, (void **)&jc, 0) == 0 && jc &&
        get(GR_JC_SECURE_INTERFACE, (void **)&secure, 0) == 0 && secure && jc->Open && jc->Close &&
        jc->GetItem && jc->GetItemState) {
        wchar_t user[GR_JC_USER_CHARS];
        uint64_t handle = 0;
        // The user is checked before the module is opened for the printer, so another user's job
        // never reaches the item table.
        if (GrJcJobUser(printer, jobId, user, GR_JC_USER_CHARS) && info->pPrinterName &&
            jc->Open(info->pPrinterName, &handle) == 0) {
            GrJcFetchRows(ctx, printer, jc, handle, secure, requestBits);
            jc->Close(handle);
            opened = 1;
        }
    }
    // dispose is code inside the module, so it has to run before FreeLibrary; jc may be set even
    // when the secure interface was refused.
    if (dispose) {
        if (jc)
            dispose(jc, 0, 0);
        if (secure)
            dispose(secure, 0, 0);
    }
    if (module)
        FreeLibrary(module);
    MemFree(info);
    return opened;
}

BOOL GrJcBindModule(DriverContext *ctx, HANDLE printer, DWORD jobId)
{
    // The result is dropped on purpose of the return value below: a job without a module still
    // prints with the settings it has.
    GrJcFillJobItems(ctx, printer, jobId, GR_JC_JOB_START_BITS);
    return TRUE;
}
