// Stand-in of the outside user-interface plug-ins: the tint-block interface and the UI-control
// interface in one DLL. What a copy reports follows its own file name: a name holding "copy"
// provides the copy guard, one holding "mark" the watermark, "refuse" refuses its interface.
// Every call goes to the log named by NOVX_PLG_LOG.
#include "stub_log.h"
#include <stdint.h>
#include <string.h>
#include <wchar.h>

// Two exported getters hand out static procedure tables for version 256, and the caller then works
// through the slots. Behaviour is not configured: functions that vary ask for the path of the
// module they run in, found through its image base, so differently named copies loaded side by
// side answer differently. The two families report success in opposite ways, the tint block with 0
// and the UI control with 1.
extern "C" IMAGE_DOS_HEADER __ImageBase;

static const wchar_t *OwnName()
{
    // Static because the returned pointer points into it; each call fills it again with the same
    // path.
    static wchar_t path[MAX_PATH];
    GetModuleFileNameW((HMODULE)&__ImageBase, path, MAX_PATH);
    const wchar_t *slash = wcsrchr(path, L'\\');
    return slash ? slash + 1 : path;
}

// Case-sensitive, and tested on the file name without its directory.
static bool NameHas(const wchar_t *part) { return wcsstr(OwnName(), part) != NULL; }

#define LOG(...) StubLog(L"NOVX_PLG_LOG", __VA_ARGS__)

// Only its address matters: it serves as the handle of both interfaces, and the log shows whether
// it came back.
static int g_handle = 7;

// ---- tint block ----------------------------------------------------------------------------

#pragma pack(push, 1)
struct Request {
    // Packed to one byte, the fields take 4 + 4 + 8 + 12 + 12 = 40 bytes in a 64-bit build.
    uint32_t size;
    uint32_t reserved;
    const wchar_t *printerName;
    uint32_t mayChange, colour, authenticationMode;
    uint16_t codes[3], kind, revision, reserved2;
};
#pragma pack(pop)

// Reports success even when the handle is null, so a caller has to check both.
static int __cdecl TbOpen(void **handle)
{
    LOG(L"%ls TbuiOpen", OwnName());
    *handle = NameHas(L"nohandle") ? NULL : &g_handle;
    return 0;
}
static int __cdecl TbClose(void *handle)
{
    LOG(L"%ls TbuiClose %d", OwnName(), handle == &g_handle);
    return 0;
}
static int __cdecl TbCreatePage(void *request, HPROPSHEETPAGE *page, void *handle)
{
    const Request *r = (const Request *)request;
    // The page handed back below is a made-up value, fit for comparing but not for a real property
    // sheet.
    LOG(L"%ls TbuiCreatePage size=%u printer=%ls change=%u kind=%u rev=%u handle=%d", OwnName(), r->size,
        r->printerName, r->mayChange, r->kind, r->revision, handle == &g_handle);
    *page = (HPROPSHEETPAGE)(uintptr_t)0x7B00;
    return 0;
}
// The functions start at slot 1 here, but at slot 2 in the UI-control table.
static void *g_tbInterface[4] = {NULL, (void *)TbOpen, (void *)TbClose, (void *)TbCreatePage};

// ---- UI control ------------------------------------------------------------------------------

static int __cdecl UcOpen(HANDLE printer, void **handle)
{
    LOG(L"%ls UictrlOpen %d", OwnName(), printer != NULL);
    *handle = &g_handle;
    return 1;
}
static int __cdecl UcClose(void *)
{
    LOG(L"%ls UictrlClose", OwnName());
    return 1;
}
// The return value says only that the call worked; the answer is in *value. A copy named
// "copymark.dll" reports 1 for capabilities 1 and 2, and 0 for others.
static int __cdecl UcGetCapability(void *, uint32_t capability, uint32_t *value)
{
    LOG(L"%ls UictrlGetCapability %u", OwnName(), capability);
    *value = (capability == 1 && NameHas(L"copy")) || (capability == 2 && NameHas(L"mark")) ? 1 : 0;
    return 1;
}
static void *g_ucInterface[5] = {NULL, NULL, (void *)UcOpen, (void *)UcClose, (void *)UcGetCapability};

extern "C" {
__declspec(dllexport) int __cdecl TBUIGetInterface(uint32_t version, void **iface)
{
    LOG(L"%ls TBUIGetInterface %u", OwnName(), version);
    if (version != 256 || NameHas(L"refuse"))
        return 1;
    *iface = g_tbInterface;
    return 0;
}
__declspec(dllexport) void __cdecl TBUIDisposeInterface(void *) { LOG(L"%ls TBUIDisposeInterface", OwnName()); }
__declspec(dllexport) int __cdecl UICTRLGetInterface(uint32_t version, void **iface)
{
    LOG(L"%ls UICTRLGetInterface %u", OwnName(), version);
    // Here 0 is the refusal, and the caller's pointer stays unchanged.
    if (version != 256 || NameHas(L"refuse"))
        return 0;
    *iface = g_ucInterface;
    return 1;
}
__declspec(dllexport) void __cdecl UICTRLDisposeInterface(void *) { LOG(L"%ls UICTRLDisposeInterface", OwnName()); }
}
