// Job statuses: the job type with its user texts (10), the user ID (26), the job actions (29-33,
// 76-78), the job notifications (52, 53), preview printing (57) and user authentication (54, 59,
// 60). What goes outside the settings (INI keys, printer data, job items for the job-control
// module) is written only when the set frame keeps the change; secrets are never read back.
#include "api_status.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "itm_predicates.h"
#include "path.h"
#include "reg.h"
#include "stg.h"
#include "sys.h"
#include "val.h"
#include <string.h>

// Job items of the job-control module.
enum {
    // Bit masks for ApiFetchJobItems, which brings a job item up to date before it is read, and
    // ApiDeferPushJobItem, which sends it out later.
    API_JOB_USER_CODE = 0x1, API_JOB_OWNER = 0x2, API_JOB_PASSWORD = 0x4, API_JOB_USER_ID = 0x8,
    API_JOB_DOCUMENT = 0x10, API_JOB_STORED_PASSWORD = 0x80, API_JOB_AUTH_USER = 0x800,
    API_JOB_AUTH_PASSWORD = 0x1000, API_JOB_NETWORK_KEY = 0x2000
};

// Type 3 with custom paper is refused when the trial in ApiSetJobType raises this alert.
#define API_ALERT_CUSTOM_STORED 10075

// ---- status 10: the record ---------------------------------------------------------------------------

enum {
    // Bits of the flags word at JO_FLAGS. A set bit says that the caller filled in the matching
    // field; without it the field is ignored, and some types fall back on the text already held.
    JT_USER = 0x1, JT_PASS4 = 0x2, JT_STORED4 = 0x4, JT_OWNER = 0x8, JT_DOC = 0x10, JT_MERGE = 0x20,
    JT_OVERLAY = 0x40, JT_PASS8 = 0x80, JT_STORED8 = 0x100, JT_DOC8 = 0x200, JT_DOC9 = 0x400,
    JT_STORED9 = 0x800, JT_DOC10 = 0x1000, JT_STORED10 = 0x2000, JT_SHARED = 0x4000
};
enum {
    // Byte offsets. Text widths include the ending null: JO_USER runs from 12 to 21, eight
    // characters and the null, and JO_OVERLAY from 130 to 390, which is MAX_PATH bytes. The
    // offsets are the callers' record layout and must not move.
    JO_TYPE = 4, JO_FLAGS = 8, JO_USER = 12, JO_PASS4 = 21, JO_STORED4 = 26, JO_OWNER = 31, JO_DOC = 48,
    JO_MERGE = 65, JO_OVERLAY = 130, JO_PASS8 = 390, JO_STORED8 = 399, JO_DOC8 = 408, JO_DOC9 = 425,
    JO_STORED9 = 442, JO_DOC10 = 451, JO_STORED10 = 468, JO_SHARED = 480
};
// The size of the largest version; the working copy in ApiSetJobType depends on it.
#define API_JOB_RECORD_MAX 484

// Version 1 ends at 392, too early for the nine bytes at JO_PASS8. Version 2 ends at 408, where
// JO_DOC8 starts, and version 3 at 484, after the four bytes of JO_SHARED.
static const ApiRecordVersion kJobVersions[] = {{392, 1}, {408, 10}, {484, 14}};

// The longest job password the model takes (capability 83; none or a failure counts as 4).
static int ApiMaxJobPassword(DriverContext *ctx)
{
    // The handle is saved and put back, so the context keeps its printer whatever the query does
    // to it.
    HANDLE printer = ctx->printer;
    int n = ApiAskCapability(ctx, 83, nullptr);
    ctx->printer = printer;
    return n == 0 || n == -1 ? 4 : n;
}

// A field whose text does not end within it is malformed, never cut.
static int ApiIsTerminated(const char *field, size_t width) { return memchr(field, 0, width) != nullptr; }

// The width includes the ending null. With width 5 and both limits 4, "1234" has the right length,
// "123" is too short, and five characters without a null fail at the first test.
static int ApiDigitsBetween(const char *field, size_t width, size_t lo, size_t hi)
{
    if (!ApiIsTerminated(field, width))
        return 0;
    size_t n = ApiFieldTextLength(field, width);
    return n >= lo && n <= hi && ApiFieldIsPlain(field, width, 1);
}

// Creating a file at the path is possible: a file made for the test is made new (never one that
// appeared meanwhile) and goes when it is closed; the full path goes to output.
int ApiPrepareOutputPath(const char *path, char *output)
{
    if (!path || !path[0])
        return 0;
    // The conversion is given a length without the null and so writes none. The zeroed extra
    // element is what ends the text, even when all MAX_PATH characters are used.
    wchar_t wide[MAX_PATH + 1] = {};
    if (!MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, path, (int)ApiFieldTextLength(path, MAX_PATH + 1), wide,
                             MAX_PATH))
        return 0;
    auto tryCreate = [&](DWORD *error) {
        HANDLE h = CreateFileW(wide, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            *error = GetLastError();
            // A file that appeared since the attribute test counts as success: the name can
            // evidently exist, and CREATE_NEW has left that file alone.
            return *error == ERROR_FILE_EXISTS || *error == ERROR_ALREADY_EXISTS;
        }
        CloseHandle(h);
        return true;
    };
    bool ok = true;
    // A path that already exists needs no trial, and nothing there is opened.
    if (GetFileAttributesW(wide) == INVALID_FILE_ATTRIBUTES) {
        DWORD error = 0;
        ok = tryCreate(&error);
        // A missing folder is the one failure worth a second try. Others, such as denied access,
        // refuse the path at once.
        if (!ok && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
            wchar_t dir[MAX_PATH + 1];
            wcscpy(dir, wide);
            wchar_t *slash = wcsrchr(dir, L'\\');
            // Without a backslash, or with just a leading one, there is no folder name to create.
            if (!slash || slash == dir)
                return 0;
            *slash = 0;
            // CreateDirectoryW makes one level: for C:\a\b\f.prn the folder b may be missing, but
            // not a as well.
            if (!CreateDirectoryW(dir, nullptr))
                return 0;
            ok = tryCreate(&error);
            // The folder goes again after the trial, so the check leaves nothing behind. This
            // relies on the test file having been deleted when its handle was closed, as a folder
            // must be empty to be removed.
            RemoveDirectoryW(dir);
        }
    }
    if (!ok)
        return 0;
    // The output may be null when the check alone is wanted; otherwise it must have room for
    // MAX_PATH bytes.
    if (output) {
        wchar_t full[MAX_PATH + 1] = {};
        DWORD n = GetFullPathNameW(wide, MAX_PATH, full, nullptr);
        // GetFullPathNameW returns 0 on failure and the size it needs when the buffer is too
        // small, so both ends are refused.
        if (n == 0 || n >= MAX_PATH)
            return 0;
        memset(output, 0, MAX_PATH);
        if (!WideCharToMultiByte(CP_ACP, 0, full, -1, output, MAX_PATH, nullptr, nullptr))
            return 0;
        output[MAX_PATH - 1] = 0;
    }
    return 1;
}

// Returns 1 when the user ID suits the job type. For types 8 to 10 a failure also sets stop, which
// makes the caller refuse at once; for the others the caller goes on checking and refuses at the
// end.
static int ApiCheckUserId(DriverContext *ctx, const char *rec, uint32_t type, uint32_t flags, int *stop)
{
    const char *id = rec + JO_USER;
    size_t n = ApiFieldTextLength(id, 9);
    int plain = ApiFieldIsPlain(id, 9, 0) && ApiIsTerminated(id, 9);
    if (type == 1 || type == 2) {
        // Types 1 and 2 must have a user ID: from the record if its flag is set, otherwise the one
        // already held, fetched first so that its length is current.
        if (flags & JT_USER)
            return n > 0 && plain;
        ApiFetchJobItems(ctx, API_JOB_USER_ID);
        return ApiItemTextLength(ctx, ITEM_ndmUserID) > 0;
    }
    // Here the ID is optional, and a flagged but empty field passes.
    if (type == 0 || type == 3)
        return !(flags & JT_USER) || n == 0 || plain;
    // Types 8 to 10.
    if (flags & JT_USER) {
        // An empty ID is refused without a text error; one with unsuitable characters sets
        // API_ERR_TEXT.
        if (n == 0) {
            *stop = 1;
            return 0;
        }
        if (!plain) {
            ApiSetContextError(ctx, API_ERR_TEXT);
            *stop = 1;
            return 0;
        }
        return 1;
    }
    ApiFetchJobItems(ctx, API_JOB_USER_ID);
    if (ApiItemTextLength(ctx, ITEM_ndmUserID) == 0) {
        *stop = 1;
        return 0;
    }
    return 1;
}

// Runs in two halves: everything down to the overlay path test only checks, and the writes start
// with the job type. Nothing is refused after the first write, so a new check belongs above it.
static int ApiSetJobType(DriverContext *ctx, const void *record)
{
    uint32_t v = ApiRecGet(record, 0);
    if (!ApiIsVersionAllowed(kJobVersions, 3, v))
        return -1;
    // Work on a copy of exactly the caller's version.
    char rec[API_JOB_RECORD_MAX] = {};
    // The caller must supply this many bytes. The rest of the copy stays zero, so fields later
    // than the caller's version read as empty.
    uint32_t size = v <= 1 ? 392 : v == 2 ? 408 : 484;
    memcpy(rec, record, size);
    int maxPass = ApiMaxJobPassword(ctx);
    // A model that takes eight-digit passwords refuses version 1, which has no complete field for
    // them. ApiGetJobType refuses it likewise.
    if (maxPass == 8 && v == 1)
        return -1;
    uint32_t type = ApiRecGet(rec, JO_TYPE), flags = ApiRecGet(rec, JO_FLAGS);
    if (!ApiIsLegal(ctx, ITEM_ndmPrnMethod, type))
        return -1;
    if (type == 3) {
        uint32_t paper = ApiItem(ctx, ITEM_dmPaperSize), output = ApiItem(ctx, ITEM_ndmOutPaperSize);
        // When the output size is 1024 the paper size item can make the paper custom as well;
        // otherwise the output size decides alone.
        int custom = (output == 1024 && ValIsCustomPaperCode((int32_t)paper)) || ValIsCustomPaperCode((int32_t)output);
        if (custom && ApiTrialRaisesAlert(ctx, ITEM_ndmPrnMethod, API_ALERT_CUSTOM_STORED, 3, 1))
            return -1;
    }
    // Drops the flags of fields that the version lacks. For version 1 the mask 0x7F80 clears
    // JT_PASS8 to JT_SHARED, so flags of 0x81 become 0x01; version 2 keeps JT_PASS8 and
    // JT_STORED8.
    flags &= v <= 1 ? ~0x7F80u : v == 2 ? ~0x7E00u : ~0u;
    int ok = 1, stop = 0, storeShared = 0;
    switch (type) {
    case 0: case 2: case 3: case 1: case 8: case 9: case 10:
        ok = ApiCheckUserId(ctx, rec, type, flags, &stop);
        if (stop)
            return -1;
        break;
    // These two types take no user ID, so it is neither checked here nor stored below.
    case 5: case 7:
        break;
    default:
        return -1;
    }
    // The nine-byte password field takes 4 to 8 digits, but exactly 4 when the model's limit is 4.
    if (type == 1) {
        if (flags & JT_PASS4)
            ok &= ApiDigitsBetween(rec + JO_PASS4, 5, 4, 4);
        else if (flags & JT_PASS8)
            ok &= ApiDigitsBetween(rec + JO_PASS8, 9, 4, (size_t)(maxPass == 4 ? 4 : 8));
        else {
            // With no password in the record, one already held will do if it has at least four
            // characters.
            ApiFetchJobItems(ctx, API_JOB_PASSWORD);
            ok &= ApiItemTextLength(ctx, ITEM_ndmJOBPassword) >= 4;
        }
    } else if (type == 3) {
        // Unlike the password of type 1, a stored password may be empty.
        if (flags & JT_STORED4)
            ok &= rec[JO_STORED4] == 0 || ApiDigitsBetween(rec + JO_STORED4, 5, 4, 4);
        else if (flags & JT_STORED8)
            ok &= rec[JO_STORED8] == 0 || ApiDigitsBetween(rec + JO_STORED8, 9, 4, (size_t)(maxPass == 4 ? 4 : 8));
        // One byte longer than the field: the added null ends the search even when the text fills
        // all 17 bytes.
        char text[18];
        memcpy(text, rec + JO_OWNER, 17), text[17] = 0;
        if ((flags & JT_OWNER) && ApiTextHasChar(text, '"'))
            ok = 0;
        memcpy(text, rec + JO_DOC, 17), text[17] = 0;
        if ((flags & JT_DOC) && ApiTextHasChar(text, '"'))
            ok = 0;
    } else if (type == 5) {
        char name[66];
        memcpy(name, rec + JO_MERGE, 65), name[65] = 0;
        if ((flags & JT_MERGE) && !ApiIsFileNameValid(name))
            ok = 0;
    } else if (type == 7) {
        // Type 7 can't be combined with the watermark, so it is refused while that is switched on.
        if (ApiItem(ctx, ITEM_ndmFuncSelectWaterMark))
            ok = 0;
        char path[MAX_PATH + 1];
        memcpy(path, rec + JO_OVERLAY, MAX_PATH), path[MAX_PATH] = 0;
        // The path comes from the record or, without the flag, must already be in the settings.
        if (flags & JT_OVERLAY)
            ok &= path[0] != 0 && ApiIsOptionFileNameValid(path);
        else
            ok &= ApiItemTextLength(ctx, ITEM_wdmOvlPath) > 0;
    } else if (type >= 8) {
        // Each of the types 8 to 10 has its own document flag, so JT_DOC9 has no effect under type
        // 8.
        uint32_t docFlag = type == 8 ? JT_DOC8 : type == 9 ? JT_DOC9 : JT_DOC10;
        char text[18];
        memcpy(text, rec + JO_DOC, 17), text[17] = 0;
        if ((flags & docFlag) && ApiTextHasChar(text, '"')) {
            ApiSetContextError(ctx, API_ERR_TEXT);
            return -1;
        }
        // Type 8 has no stored password. Its flag of 0 makes the test below fail whatever the
        // caller sent.
        uint32_t storedFlag = type == 9 ? JT_STORED9 : type == 10 ? JT_STORED10 : 0;
        if (flags & storedFlag) {
            size_t n = ApiFieldTextLength(rec + JO_STORED8, 9);
            // Empty is allowed; otherwise the password needs 4 to 8 characters and an end within
            // the field.
            if (n != 0 && (n < 4 || n > 8 || !ApiIsTerminated(rec + JO_STORED8, 9)))
                return -1;
            if (n && !ApiFieldIsPlain(rec + JO_STORED8, 9, 1)) {
                ApiSetContextError(ctx, API_ERR_TEXT);
                return -1;
            }
        }
        // When the item can't be selected the shared value is ignored rather than refused.
        // storeShared carries that decision down to the writing half.
        if (type != 8 && (flags & JT_SHARED) && ApiIsItemSelectable(ctx, ITEM_ndmSharedPrnData, 0, 3)) {
            if (!ApiIsLegal(ctx, ITEM_ndmSharedPrnData, ApiRecGet(rec, JO_SHARED)))
                return -1;
            storeShared = 1;
        }
    }
    if (!ok)
        return -1;
    char fullPath[MAX_PATH] = {};
    // This check comes last because it may create and remove files on the disk, which is pointless
    // for a record already refused.
    if (type == 7 && (flags & JT_OVERLAY) && !ApiPrepareOutputPath(rec + JO_OVERLAY, fullPath))
        return -1;

    ApiPutItem(ctx, ITEM_ndmPrnMethod, type);
    ApiDeferStoreItem(ctx, ITEM_ndmPrnMethod);
    // Stores a text from the record in the settings. A job mask of 0 keeps it there; any other
    // mask also queues it for the job-control module.
    auto text = [&](uint16_t item, uint32_t offset, size_t width, uint32_t job) {
        ApiPutItemText(ctx, item, rec + offset, width);
        if (job)
            ApiDeferPushJobItem(ctx, job);
    };
    if (type != 5 && type != 7 && (flags & JT_USER))
        text(ITEM_ndmUserID, JO_USER, 9, API_JOB_USER_ID);
    switch (type) {
    case 1:
        if (flags & JT_PASS4)
            text(ITEM_ndmJOBPassword, JO_PASS4, 5, API_JOB_PASSWORD);
        if (flags & JT_PASS8)
            text(ITEM_ndmJOBPassword, JO_PASS8, 9, API_JOB_PASSWORD);
        break;
    case 3:
        if (flags & JT_STORED4)
            text(ITEM_ndmStoredPassword, JO_STORED4, 5, API_JOB_STORED_PASSWORD);
        if (flags & JT_OWNER)
            text(ITEM_ndmOwnerName, JO_OWNER, 17, API_JOB_OWNER);
        if (flags & JT_DOC)
            text(ITEM_ndmDocumentName, JO_DOC, 17, API_JOB_DOCUMENT);
        if (flags & JT_STORED8)
            text(ITEM_ndmStoredPassword, JO_STORED8, 9, API_JOB_STORED_PASSWORD);
        break;
    case 5:
        if (flags & JT_MERGE)
            text(ITEM_ndmMergeFileName, JO_MERGE, 65, 0);
        break;
    case 7:
        if (flags & JT_OVERLAY) {
            // The full path is stored instead of the caller's text, so a relative path does not
            // depend on the current directory later.
            ApiPutItemText(ctx, ITEM_wdmOvlPath, fullPath, sizeof fullPath);
            ApiDeferStoreItem(ctx, ITEM_wdmOvlPath);
        }
        break;
    case 8:
        // For types 8 to 10 the document name and stored password go to the settings with mask 0,
        // where type 3 pushes them as job items.
        if (flags & JT_DOC8)
            text(ITEM_ndmDocumentName, JO_DOC, 17, 0);
        break;
    case 9: case 10:
        if (flags & (type == 9 ? JT_DOC9 : JT_DOC10))
            text(ITEM_ndmDocumentName, JO_DOC, 17, 0);
        // The password stored is the one tested above.
        if (flags & (type == 9 ? JT_STORED9 : JT_STORED10))
            text(ITEM_ndmStoredPassword, JO_STORED8, 9, 0);
        if (storeShared) {
            ApiPutItem(ctx, ITEM_ndmSharedPrnData, ApiRecGet(rec, JO_SHARED));
            ApiDeferStoreItem(ctx, ITEM_ndmSharedPrnData);
        }
        break;
    default:
        break;
    }
    return 1;
}

// A text longer than the limit is left out, not cut, and the field keeps what it held, so the
// caller must clear it first. The limit leaves out the null: 8 fills the nine bytes at JO_USER.
static void ApiPutLimited(DriverContext *ctx, uint16_t item, void *record, uint32_t offset, size_t limit)
{
    char text[1024];
    ApiGetItemText(ctx, item, text, sizeof text);
    size_t n = strlen(text);
    if (n > 0 && n <= limit)
        memcpy((char *)record + offset, text, n + 1);
}

// Passwords are never handed back: their flags stay clear and their fields empty.
static int ApiGetJobType(DriverContext *ctx, void *record, uint32_t version)
{
    if (!ApiIsVersionAllowed(kJobVersions, 3, version)) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    int size = (int)ApiFindRecordVersion(kJobVersions, 3, version)->size;
    // The size query is answered before the model is asked for its password limit, so a version 1
    // size is given even where version 1 is refused.
    if (!record || size == 0)
        return size;
    if (ApiMaxJobPassword(ctx) == 8 && version == 1) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    const wchar_t *ini = PathGetPrinterIni(ctx);
    // Both items are kept in the printer's INI, so they are read from there before the settings
    // are reported.
    StgReadItemText(ctx, ItmFindRecord(ctx, ITEM_ndmPrnMethod), ini, nullptr, nullptr);
    StgReadItemText(ctx, ItmFindRecord(ctx, ITEM_ndmSharedPrnData), ini, nullptr, nullptr);
    // Starts with the flags each version knows and takes the password bits out. Versions 1 and 2
    // both end with 0x79, version 3 with 0x5679.
    uint32_t flags = version == 1 ? 0x7Fu : version == 2 ? 0x1F9u : 0x1F9u | 0x7E00u;
    flags &= ~(uint32_t)(JT_PASS4 | JT_STORED4 | JT_PASS8 | JT_STORED8 | JT_STORED9 | JT_STORED10);
    ApiRecPut(record, JO_TYPE, ApiItem(ctx, ITEM_ndmPrnMethod));
    ApiRecPut(record, JO_FLAGS, flags);
    // Clears the password fields too, and makes a text that ApiPutLimited leaves out read as
    // empty. Version 1 stops at 390, where the overlay path ends; the others go on to 408.
    memset((char *)record + JO_USER, 0, (size_t)(version >= 2 ? JO_DOC8 : 390) - JO_USER);
    if (version >= 3)
        memset((char *)record + JO_DOC8, 0, JO_SHARED - JO_DOC8);
    // Job items are kept outside the settings, so each is fetched just before its text is read.
    ApiFetchJobItems(ctx, API_JOB_USER_ID);
    ApiPutLimited(ctx, ITEM_ndmUserID, record, JO_USER, 8);
    ApiFetchJobItems(ctx, API_JOB_OWNER);
    ApiPutLimited(ctx, ITEM_ndmOwnerName, record, JO_OWNER, 16);
    ApiFetchJobItems(ctx, API_JOB_DOCUMENT);
    ApiPutLimited(ctx, ITEM_ndmDocumentName, record, JO_DOC, 16);
    ApiPutLimited(ctx, ITEM_ndmMergeFileName, record, JO_MERGE, 64);
    ApiPutLimited(ctx, ITEM_wdmOvlPath, record, JO_OVERLAY, MAX_PATH - 1);
    if (version >= 3) {
        // There is one document name item, so version 3 gets the same name in the fields of types
        // 8, 9 and 10.
        static const uint32_t kDocs[3] = {JO_DOC8, JO_DOC9, JO_DOC10};
        for (uint32_t offset : kDocs)
            ApiPutLimited(ctx, ITEM_ndmDocumentName, record, offset, 16);
        if (flags & JT_SHARED)
            ApiRecPut(record, JO_SHARED, ApiItem(ctx, ITEM_ndmSharedPrnData));
    }
    return size;
}

// ---- authentication -------------------------------------------------------------------------------

static uint32_t ApiAuthMode(DriverContext *ctx)
{
    // 0 is off, 1 on and 2 on with the secure mode, the same coding as offset 4 of a status 60
    // record. The secure item is ignored while authentication is off.
    if (!ApiItem(ctx, ITEM_ndmPrnFuncAuthenticationMode))
        return 0;
    return ApiItem(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode) ? 2 : 1;
}

// A text of at most limit characters, each allowed in a text of the kind; 11 for a character
// that is not, 7 (the frame's) for an empty or too long one.
static int ApiCheckAuthText(DriverContext *ctx, const char *field, size_t width, size_t limit, int kind,
                            int allowEmpty)
{
    size_t n = 0;
    for (; n < width && field[n]; n++) {
        // The length is tested before the character, so a text that is too long gives the frame's
        // error even if its next character is bad too.
        if (n >= limit)
            return 0;
        // Without the cast, characters above 127 could be negative and slip past the range tests.
        BYTE c = (BYTE)field[n];
        // The text is checked byte by byte, so the first half of a double-byte character is
        // refused.
        int bad = IsDBCSLeadByte(c);
        if (kind == 0)
            bad |= c < 32 || c > 126;
        else
            bad |= !ItmIsCharAllowed((wchar_t)c, kind);
        if (bad) {
            ApiSetContextError(ctx, API_ERR_TEXT);
            return 0;
        }
    }
    // The loop reached the end of the field without finding a null.
    if (n >= width)
        return 0;
    return n > 0 || allowEmpty;
}

static int ApiSetAuthUser(DriverContext *ctx, const void *record)
{
    // A limit of 0 or a failed query (-1) means that the model can't take the name or password,
    // and the status is refused.
    int nameMax = ApiAskCapability(ctx, 90, nullptr), passMax = ApiAskCapability(ctx, 91, nullptr);
    if (!ApiIsCapabilityOffered(ctx, 89) || nameMax <= 0 || passMax <= 0)
        return -1;
    // The name takes 257 bytes from 8 and the password 259 from 265, which ends at 524, the size
    // ApiGetJobStatus reports for status 59.
    const char *name = (const char *)record + 8, *pass = (const char *)record + 265;
    if (!ApiCheckAuthText(ctx, name, 257, (size_t)nameMax, 1, 0))
        return -1;
    // At level 12 the secure mode insists on a password. Elsewhere the check below lets an empty
    // one through.
    if (ApiGetLevel() == 12 && ApiAuthMode(ctx) == 2 && ApiFieldTextLength(pass, 259) == 0)
        return -1;
    if (!ApiCheckAuthText(ctx, pass, 259, (size_t)passMax, 2, 1))
        return -1;
    // Name and password have both passed by now, so one is not stored without the other.
    ApiPutItemText(ctx, ITEM_wdmAuthenticationUserName, name, 257);
    ApiPutItemText(ctx, ITEM_wdmAuthenticationPassword, pass, 259);
    ApiDeferPushJobItem(ctx, API_JOB_AUTH_USER);
    ApiDeferPushJobItem(ctx, API_JOB_AUTH_PASSWORD);
    return 1;
}

static int ApiSetAuthMode(DriverContext *ctx, const void *record)
{
    int level = ApiAskCapability(ctx, 82, nullptr);
    if (level == 0 || level == -1)
        return -1;
    // Comes before the mode is looked at, so a user without administrator rights gets this error
    // even for a malformed record.
    if (!SysIsAdministrator()) {
        ApiSetContextError(ctx, API_ERR_ADMIN);
        return -1;
    }
    uint32_t mode = ApiRecGet(record, 4);
    // Mode 2 needs a model whose capability 82 is exactly 2.
    if (mode > 2 || (mode == 2 && level != 2))
        return -1;
    const char *key = (const char *)record + 8;
    if (mode == 2 && !ApiCheckAuthText(ctx, key, 33, 32, 0, 1))
        return -1;
    // The old values must be read before the two writes below; ApiDeferAuthModes is handed them
    // along with the context that holds the new ones.
    uint32_t oldMode = ApiItem(ctx, ITEM_ndmPrnFuncAuthenticationMode);
    uint32_t oldSecure = ApiItem(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode);
    ApiPutItem(ctx, ITEM_ndmPrnFuncAuthenticationMode, mode != 0);
    ApiPutItem(ctx, ITEM_ndmPrnFuncAuthenticationSecureMode, mode == 2);
    ApiDeferAuthModes(ctx, oldMode, oldSecure);
    // The network key belongs to mode 2. The other modes leave the stored key as it is.
    if (mode == 2) {
        ApiPutItemText(ctx, ITEM_wdmAuthenticationNetworkKey, key, 33);
        ApiDeferPushJobItem(ctx, API_JOB_NETWORK_KEY);
    }
    return 1;
}

// ---- the handlers ---------------------------------------------------------------------------------------

static int ApiIsActionStatus(uint32_t id) { return (id >= 29 && id <= 33) || (id >= 76 && id <= 78); }

// The capability a status depends on. 0 means that it has none here, and callers use it as the
// test for taking this branch.
static uint32_t ApiStatusCapability(uint32_t id)
{
    return id == 52 ? 80 : id == 53 ? 81 : id == 57 ? 87 : 0;
}

int ApiSetJobStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    // The status table names the item behind each status, which lets the actions, notifications
    // and preview share their code below.
    const StatusRecord *row = ApiFindStatusRecord(id);
    uint16_t item = row ? row->constraintItem : 0;
    uint32_t value = ApiRecGet(record, 4);
    if (id == 10)
        return ApiSetJobType(ctx, record);
    if (id == 26) {
        const char *user = (const char *)record + 12;
        // Looks one byte past the nine-byte field, so nine characters give n = 9 and are refused.
        size_t n = ApiFieldTextLength(user, 10);
        // Eight characters at most: a longer one is refused, never cut.
        if (n > 8 || !ApiFieldIsPlain(user, 9, 0))
            return -1;
        uint32_t method = ApiItem(ctx, ITEM_ndmPrnMethod);
        // Job types 1 and 2 can't do without a user ID, the same rule as in ApiCheckUserId, so it
        // can't be emptied while one of them is set.
        if (n == 0 && (method == 1 || method == 2))
            return -1;
        ApiPutItemText(ctx, ITEM_ndmUserID, user, 9);
        ApiDeferPushJobItem(ctx, API_JOB_USER_ID);
        return 1;
    }
    if (ApiIsActionStatus(id)) {
        // Status 29 also depends on a companion being installed; the other actions need just a
        // legal value.
        if (id == 29 && !RegIsCompanionInstalled(2, ctx))
            return -1;
        if (!ApiIsLegal(ctx, item, value))
            return -1;
        ApiPutItem(ctx, item, value);
        // The value goes into the settings now; what the action changes outside them waits until
        // the set frame keeps the change.
        ApiDeferActionItem(ctx, item);
        return 1;
    }
    if (uint32_t cap = ApiStatusCapability(id)) {
        if (!ApiIsCapabilityOffered(ctx, cap) || !ApiIsLegal(ctx, item, value))
            return -1;
        ApiPutItem(ctx, item, value);
        // Of these three, status 57 alone is kept in the INI, and ApiGetJobStatus reads it back
        // from there.
        if (id == 57)
            ApiDeferStoreItem(ctx, item);
        return 1;
    }
    if (id == 59)
        return ApiSetAuthUser(ctx, record);
    if (id == 60)
        return ApiSetAuthMode(ctx, record);
    return -1;
}

int ApiVerifyJobStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    // For status 10 the job type alone is compared, not the texts.
    if (id == 10)
        return ApiItem(ctx, ITEM_ndmPrnMethod) == ApiRecGet(record, 4) ? 1 : -1;
    // The mode is spread over two items, so it is put together again before the comparison.
    if (id == 60) {
        uint32_t mode = ApiRecGet(record, 4);
        return mode > 2 || ApiAuthMode(ctx) == mode ? 1 : -1;
    }
    const StatusRecord *row = ApiFindStatusRecord(id);
    return row && ApiItem(ctx, row->constraintItem) == ApiRecGet(record, 4) ? 1 : -1;
}

int ApiGetJobStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    const StatusRecord *row = ApiFindStatusRecord(id);
    uint16_t item = row ? row->constraintItem : 0;
    switch (id) {
    case 10:
        return ApiGetJobType(ctx, record, version);
    case 26: {
        if (!record)
            return 392;
        // Offset 8 tells whether an ID follows. It becomes 1 just for an ID of 1 to 8 characters;
        // an empty or longer one leaves 0 and an empty field.
        ApiRecPut(record, 8, 0);
        memset((char *)record + 12, 0, 9);
        ApiFetchJobItems(ctx, API_JOB_USER_ID);
        char text[16];
        ApiGetItemText(ctx, ITEM_ndmUserID, text, sizeof text);
        size_t n = strlen(text);
        if (n >= 1 && n <= 8) {
            memcpy((char *)record + 12, text, n + 1);
            ApiRecPut(record, 8, 1);
        }
        return 392;
    }
    // This status can be read but not set: ApiSetJobStatus has no branch for it and returns -1.
    case 54:
        if (!ApiIsCapabilityOffered(ctx, 82))
            return -1;
        if (record)
            ApiRecPut(record, 4, ApiAuthMode(ctx));
        return 32;
    case 59:
    case 60:
        // The user name, password and network key are never read back.
        if (record)
            ApiRecPut(record, 4, ApiAuthMode(ctx));
        // The sizes follow from the layouts: 265 + 259 = 524 for the user record, and 8 + 33 = 41,
        // rounded up to 44, for the mode with its key.
        return id == 59 ? 524 : 44;
    default:
        break;
    }
    if (uint32_t cap = ApiStatusCapability(id)) {
        if (!ApiIsCapabilityOffered(ctx, cap))
            return -1;
        // Brings the preview setting up to date from the INI before the common read below.
        if (id == 57)
            StgReadItemText(ctx, ItmFindRecord(ctx, item), PathGetPrinterIni(ctx), nullptr, nullptr);
    }
    if (record)
        ApiRecPut(record, 4, ApiItem(ctx, item));
    return 32;
}
