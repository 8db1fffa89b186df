// Exports of the model data DLL: argument checks, last-error codes and the small exports that
// need nothing but fixed model facts.
#include "pat_record.h"
#include "pat_exports.h"
#include <string.h>

// Implements the DLL's exported calls, which check their arguments, do the work and pass the
// result code through PatFinish or PatFinishPtr to the thread's last error. The two bitmap loaders
// set the last error themselves. DllMain stores the module handle that version and resource
// lookups depend on. Query creation and reply handling only validate and allocate here, then hand
// over to the builders and the reply table.
HINSTANCE g_patModule;
// Starts as the neutral language with the default sublanguage until PatSetLocale succeeds.
LANGID g_patLanguage = 0x0400;

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_patModule = module;
    return TRUE;
}

// Ends an export: the code becomes the thread's last error; TRUE only for 0.
BOOL PatFinish(DWORD code)
{
    // Written on success too, so no code from an earlier call is left behind.
    SetLastError(code);
    return code == 0;
}

// A non-zero code drops the pointer without freeing it, so the caller must have released the
// object already.
void *PatFinishPtr(void *result, DWORD code)
{
    SetLastError(code);
    return code == 0 ? result : NULL;
}

// The model hook: a per-model extension point; this model changes nothing.
DWORD PatModelHook(int, void *, void *, void *) { return 0; }

struct LocaleEntry {
    const char *code;
    uint16_t primary;
    uint16_t sub;
};

static const LocaleEntry kLocales[] = {
    {"JP", 0x11, 1}, {"EN", 0x09, 1}, {"DE", 0x07, 1}, {"FR", 0x0C, 1}, {"IT", 0x10, 1},
    {"ES", 0x0A, 1}, {"NL", 0x13, 1}, {"SV", 0x1D, 1}, {"DA", 0x06, 1}, {"NO", 0x14, 1},
    {"CS", 0x05, 1}, {"HU", 0x0E, 1}, {"PT", 0x16, 1}, {"PL", 0x15, 1}, {"FI", 0x0B, 1},
    {"ZH_CN", 0x04, 2}, {"ZH_TW", 0x04, 1}, {NULL, 0, 0},
};

struct DllVersionInfo {
    uint32_t size;
    uint32_t fileVersion;
    uint32_t queryVersion;
    uint32_t statusVersion;
    uint8_t zero[16];
};

extern "C" {

// Matches without regard to ASCII case. An unknown code leaves g_patLanguage as it was.
BOOL WINAPI PatSetLocale(const char *code)
{
    if (!code)
        return PatFinish(ERROR_INVALID_PARAMETER);
    // Room for 9 characters and the terminator; the longest code in the table has 5.
    char upper[10];
    size_t n = PatTextLength(code, 9);
    for (size_t i = 0; i < n; i++) {
        char c = code[i];
        upper[i] = (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
    }
    upper[n] = 0;
    for (const LocaleEntry *e = kLocales; e->code; e++) {
        if (strcmp(e->code, upper) == 0) {
            // Builds a Windows language id with the sublanguage above bit 10: "de" gives 1 << 10 |
            // 7 = 0x0407, and "zh_cn" gives 0x0804.
            g_patLanguage = (LANGID)(e->sub << 10 | e->primary);
            return PatFinish(0);
        }
    }
    return PatFinish(PAT_ERR_LOCALE);
}

BOOL WINAPI PatGetDllVersion(void *buffer)
{
    DllVersionInfo *info = (DllVersionInfo *)buffer;
    // The caller must fill in size before the call, since it shows how much may be written.
    if (!info || info->size < sizeof(DllVersionInfo))
        return PatFinish(ERROR_INVALID_PARAMETER);
    // Everything after size is zeroed first, so a later failure leaves zeros and not stale
    // versions.
    memset((uint8_t *)info + 4, 0, sizeof(DllVersionInfo) - 4);
    char path[MAX_PATH];
    if (!GetModuleFileNameA(g_patModule, path, sizeof path))
        return PatFinish(GetLastError());
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (!size)
        return PatFinish(GetLastError());
    void *block = PatAlloc(size);
    if (!block)
        return PatFinish(GetLastError());
    // Clearing the code lets the else branch tell a reported failure from a file without usable
    // fixed information. The latter leaves fileVersion 0 and still continues.
    SetLastError(0);
    VS_FIXEDFILEINFO *fixed = NULL;
    UINT fixedSize = 0;
    if (GetFileVersionInfoA(path, 0, size, block) &&
        VerQueryValueA(block, "\\", (void **)&fixed, &fixedSize) && fixed &&
        fixedSize >= sizeof(VS_FIXEDFILEINFO)) {
        uint32_t major = HIWORD(fixed->dwFileVersionMS), minor = LOWORD(fixed->dwFileVersionMS);
        uint32_t build = HIWORD(fixed->dwFileVersionLS), revision = LOWORD(fixed->dwFileVersionLS);
        info->fileVersion = ((((major << 8) | minor) << 8 | build) << 8) | revision;
    } else if (GetLastError() != 0) {
        // Saved before PatFree, which might change the last error.
        DWORD err = GetLastError();
        PatFree(block);
        return PatFinish(err);
    }
    PatFree(block);
    info->queryVersion = 0x02000100;
    info->statusVersion = 0x03060000;
    return PatFinish(PatModelHook(12, info, NULL, NULL));
}

// Sets *length to 20 on every path where length is given, so a caller can pass 0 with a valid
// class, get ERROR_INSUFFICIENT_BUFFER and learn the size.
BOOL WINAPI PatGetPeripheralProfile(uint32_t cls, void *buffer, uint32_t *length)
{
    if (!length)
        return PatFinish(ERROR_INVALID_PARAMETER);
    if (!PatClassValid(cls)) {
        *length = 20;
        return PatFinish(ERROR_INVALID_PARAMETER);
    }
    if (*length < 20) {
        *length = 20;
        return PatFinish(ERROR_INSUFFICIENT_BUFFER);
    }
    if (!buffer) {
        *length = 20;
        return PatFinish(ERROR_INVALID_PARAMETER);
    }
    uint32_t profile[5] = {0x00020000, 3, (cls & 0xFFFF) == PAT_CLASS_CONFIG ? 64u : 3u,
                           (cls & 0xFFFF) == PAT_CLASS_PRINTER ? 2u : 0u, 0};
    memcpy(buffer, profile, sizeof profile);
    *length = 20;
    return PatFinish(PatModelHook(13, &cls, NULL, NULL));
}

BOOL WINAPI PatGetPalette(LOGPALETTE *palette, uint32_t *length)
{
    static const PALETTEENTRY kPalette[] = {{0, 0, 0, 0xFF}}; // terminator only
    // A NULL palette is accepted only with a length of 0, the form used to ask for the size.
    if (!length || (*length && !palette))
        return PatFinish(ERROR_INVALID_PARAMETER);
    uint32_t n = 0;
    while (kPalette[n].peFlags != 0xFF)
        n++;
    // The table holds just its terminator, so n is 0 and valid calls end here with
    // PAT_ERR_NO_PALETTE.
    if (n == 0)
        return PatFinish(PAT_ERR_NO_PALETTE);
    // Four header bytes plus four per colour: 16 colours would need 68.
    uint32_t needed = 4 + 4 * n;
    if (*length < needed) {
        *length = needed;
        return PatFinish(ERROR_INSUFFICIENT_BUFFER);
    }
    palette->palVersion = 0x300;
    palette->palNumEntries = (WORD)n;
    memcpy(palette->palPalEntry, kPalette, 4 * n);
    return PatFinish(0);
}

HBITMAP WINAPI PatLoadBitmap(const char *name)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    // On failure the code set by LoadBitmapA is left for the caller. A returned bitmap belongs to
    // the caller, who releases it with DeleteObject.
    HBITMAP bitmap = LoadBitmapA(g_patModule, name);
    if (bitmap)
        SetLastError(0);
    return bitmap;
}

// Returns a pointer into the module's resource data, which the caller must not free and which is
// valid only while the module is loaded. A bitmap resource starts at its info header, without a
// file header.
void *WINAPI PatLoadDIBitmap(const char *name)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    HRSRC res = FindResourceA(g_patModule, name, (LPCSTR)RT_BITMAP);
    HGLOBAL loaded = res ? LoadResource(g_patModule, res) : NULL;
    void *bits = loaded ? LockResource(loaded) : NULL;
    if (bits)
        SetLastError(0);
    return bits;
}

// Only the low byte of version is checked and must be 2. On success the caller receives the root
// node; if building fails it is freed here.
void *WINAPI PatCreateQueryInfo(void *record, uint32_t version, uint32_t flags)
{
    PrnInfoEx *r = (PrnInfoEx *)record;
    if (!r || (version & 0xFF) != 2)
        return PatFinishPtr(NULL, ERROR_INVALID_PARAMETER);
    QueryNode *root = PatNodeNew(NULL, PAT_NODE_QUERY, NULL, 0);
    if (!root)
        return PatFinishPtr(NULL, ERROR_NOT_ENOUGH_MEMORY);
    DWORD rc = PatBuildPjlQuery(r, flags, root);
    if (rc) {
        PatFree(root);
        return PatFinishPtr(NULL, rc);
    }
    return PatFinishPtr(root, 0);
}

// The first argument is only tested for NULL and the last is ignored; kind alone shapes the query.
void *WINAPI PatCreateEmulUniqQueryInfo(void *any, uint32_t version, uint32_t kind, uint32_t)
{
    if (!any || (version & 0xFF) != 2)
        return PatFinishPtr(NULL, ERROR_INVALID_PARAMETER);
    QueryNode *root = PatNodeNew(NULL, PAT_NODE_QUERY, NULL, 0);
    if (!root)
        return PatFinishPtr(NULL, ERROR_NOT_ENOUGH_MEMORY);
    DWORD rc = PatBuildEmulUniqQuery(kind, root);
    if (rc) {
        PatFree(root);
        return PatFinishPtr(NULL, rc);
    }
    return PatFinishPtr(root, 0);
}

BOOL WINAPI PatSetCentroDataTo(void *tree, uint32_t, void *record, uint32_t version)
{
    QueryNode *root = (QueryNode *)tree;
    PrnInfoEx *r = (PrnInfoEx *)record;
    // The NULL tests must stay first, as the later ones read through both pointers. The size check
    // keeps records that are too short away from the reply code.
    if (!root || !r || (version & 0xFF) != 2 ||
        (root->type != PAT_NODE_REPLY && root->type != PAT_NODE_REPLY_UNIQ) ||
        r->size < PAT_MIN_RECORD_SIZE)
        return PatFinish(ERROR_INVALID_PARAMETER);
    return PatFinish(PatSetCentroData(g_patModelReplyTable, root, r));
}

// The first byte tells which of two structures was passed, so both must begin with their magic
// value.
BOOL WINAPI PatDisposeBitmapInfo(void *info)
{
    uint8_t *magic = (uint8_t *)info;
    if (!magic || (*magic != PAT_MAGIC_LAYER_LIST && *magic != PAT_MAGIC_BITMAP_INFO))
        return PatFinish(ERROR_INVALID_PARAMETER);
    if (*magic == PAT_MAGIC_LAYER_LIST) {
        BitmapLayerList *list = (BitmapLayerList *)info;
        PatFree(list->layers);
        PatFree(list);
        return PatFinish(0);
    }
    BitmapInfo *bi = (BitmapInfo *)info;
    for (uint32_t i = 0; i < bi->entryCount; i++) {
        // Entries lie in one array, so only their layers are freed one by one; the array and the
        // outer structure follow after the loop.
        if (bi->entries[i].magic != PAT_MAGIC_LAYER_LIST)
            return PatFinish(ERROR_INVALID_PARAMETER);
        PatFree(bi->entries[i].layers);
        // A later entry with a wrong magic value ends the call with bi still allocated, so
        // released layers must not remain referenced in it.
        bi->entries[i].layers = NULL;
    }
    PatFree(bi->entries);
    PatFree(bi);
    return PatFinish(0);
}

} // extern "C"
