// Services the API's frames and handlers share: printer access, the driver INI switches,
// checks of caller's file names and texts, installed fonts, item availability, single job
// items of the job-control module, settings snapshots and typed reads of saved settings.
#include "api.h"
#include "dm.h"
#include "file.h"
#include "geo.h"
#include "hook.h"
#include "ini.h"
#include "itm_access.h"
#include "itm_names.h"
#include "itm_ids.h"
#include "itm_tables.h"
#include "jc.h"
#include "mem.h"
#include "path.h"
#include "prv_bitmap.h"
#include "rule.h"
#include "stg.h"
#include "sys.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// ---- printer access -------------------------------------------------------------------------------

int ApiOpenPrinter(DriverContext *ctx, HANDLE *out, PRINTER_DEFAULTSW *defaults)
{
    *out = nullptr;
    // The name is filled in by ApiEnableHandle; a context without one can't be opened here.
    if (!ctx || !ctx->work || !ctx->work->printerName[0])
        return 0;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(ctx->work->printerName, &printer, defaults))
        return 0;
    *out = printer;
    // The context changes only after a successful open. On failure it keeps its earlier handles
    // and the caller gets null.
    ctx->printer = ctx->queryHandle = printer;
    return 1;
}

// Closes what ApiOpenPrinter opened and gives the context back the handle it had before.
void ApiClosePrinter(DriverContext *ctx, HANDLE printer, HANDLE before)
{
    // A null printer skips the close, but the context's handles are still set to the earlier one.
    if (printer)
        ClosePrinter(printer);
    if (ctx)
        ctx->printer = ctx->queryHandle = before;
}

// ---- driver INI switches -------------------------------------------------------------------------

int ApiReadDriverIniInt(HANDLE printer, const wchar_t *key)
{
    wchar_t path[MAX_PATH + 1];
    // A missing INI and a missing key both read as 0, so a switch that is not set counts as off.
    if (!ApiGetDriverIniPath(printer, path))
        return 0;
    return IniReadInt(L"NOVXAPI", key, 0, path);
}

static uint32_t ApiFunc1(DriverContext *ctx)
{
    // The INI is read anew on each query and through ctx->printer, so the context needs an open
    // printer. A value of 5 turns on bits 0 and 2 and leaves bit 1 off.
    return ctx ? (uint32_t)ApiReadDriverIniInt(ctx->printer, L"NOVXAPIFunc1") : 0;
}

int ApiFunc1Bit0(DriverContext *ctx) { return (ApiFunc1(ctx) & 1) != 0; }
int ApiFunc1Bit1(DriverContext *ctx) { return (ApiFunc1(ctx) & 2) != 0; }
int ApiFunc1Bit2(DriverContext *ctx) { return (ApiFunc1(ctx) & 4) != 0; }
// One matching bit is enough: a mask of 3 against a value of 2 gives 1.
int ApiFunc1Test(DriverContext *ctx, uint32_t mask) { return (ApiFunc1(ctx) & mask) != 0; }

// ---- file names and texts of callers ----------------------------------------------------------------

int ApiIsPathTextValid(const char *text, int allowBackslash)
{
    // Null is refused, but an empty text passes because the loop finds nothing to object to.
    if (!text)
        return 0;
    for (const char *p = text; *p; p++) {
        if (IsDBCSLeadByte((BYTE)*p)) {
            // A lead byte with nothing after it ends the text, and what came before has already
            // passed.
            if (!p[1])
                break;
            continue;          // the trail byte is tested like any other
        }
        if (strchr("/:;,*?\"<>|", *p) || (*p == '\\' && !allowBackslash))
            return 0;
    }
    return 1;
}

int ApiIsFileNameValid(const char *text) { return ApiIsPathTextValid(text, 0); }

int ApiIsPathValid(const char *path)
{
    if (!path)
        return 0;
    // Skips a drive prefix such as C: because the colon is refused everywhere else in the text.
    if (strlen(path) > 1 && path[1] == ':')
        path += 2;
    return ApiIsPathTextValid(path, 1);
}

const char *ApiFindExtension(const char *path, int *length)
{
    if (length)
        *length = 0;
    if (!path)
        return path;
    const char *slash = strrchr(path, '\\');
    const char *file = slash ? slash + 1 : path;
    const char *dot = strrchr(file, '.');
    // Without a backslash or a dot in the file name the whole path comes back with length 0, so
    // callers must look at the length. C:\a\b.npo gives npo and 3, while plain b.npo gives itself
    // and 0.
    if (!slash || !dot)
        return path;
    if (length)
        *length = (int)strlen(dot + 1);
    return dot + 1;
}

int ApiIsOptionFileNameValid(const char *path)
{
    if (!ApiIsPathValid(path))
        return 0;
    const char *slash = strrchr(path, '\\');
    // A bare file name is refused, as at least one backslash is required. The part after the last
    // one is checked again with backslashes disallowed.
    if (!slash || !ApiIsFileNameValid(slash + 1))
        return 0;
    int length = 0;
    const char *ext = ApiFindExtension(path, &length);
    return length == 3 && _stricmp(ext, "npo") == 0;
}

int ApiCheckFileArgument(DriverContext *, int kind, const char *path)
{
    // Kind 2 is a bitmap file and kind 3 an option file; other kinds are refused.
    if (!path || (kind != 2 && kind != 3))
        return 0;
    wchar_t wide[MAX_PATH + 1] = {};
    // A path that doesn't fit in MAX_PATH characters with its terminator fails the conversion and
    // is refused, not cut short.
    if (!MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, path, -1, wide, MAX_PATH))
        return 0;
    if (!PathIsAbsolute(wide))
        return 0;
    if (kind == 3) {
        const wchar_t *dot = wcsrchr(wide, L'.');
        const wchar_t *slash = wcsrchr(wide, L'\\');
        // The option file must already exist, and its extension is compared without regard to
        // case. The last dot has to come after the last backslash, so that it belongs to the file
        // name and not to a folder.
        return FileExists(wide) && dot && dot > slash && _wcsicmp(dot + 1, L"npo") == 0;
    }
    // A bitmap file whose info header is the 40-byte one.
    HANDLE file = nullptr;
    if (!PrvOpenBmpFile(wide, &file))
        return 0;
    // The file was opened only as a test, so the handle is closed here and not passed on.
    CloseHandle(file);
    return 1;
}

int ApiIsDuplexMarginType(uint32_t value) { return value >= 1 && value <= 3; }

// Carries the wanted name into the enumeration callback and the answer back, through the LPARAM.
struct ApiFontSearch {
    wchar_t name[LF_FACESIZE + 1];
    int found;
};

static int CALLBACK ApiFontFamilyProc(const LOGFONTW *font, const TEXTMETRICW *, DWORD type,
                                      LPARAM data)
{
    ApiFontSearch *search = (ApiFontSearch *)data;
    // Only TrueType fonts count, the name must match in case as well, and names starting with @,
    // the variants for vertical writing, are passed over.
    if ((type & TRUETYPE_FONTTYPE) && font->lfFaceName[0] != L'@'
        && wcscmp(font->lfFaceName, search->name) == 0) {
        search->found = 1;
        // Zero stops the enumeration once the font is found; 1 asks for the next one.
        return 0;
    }
    return 1;
}

int ApiIsFontInstalled(DriverContext *, const char *faceName)
{
    if (!faceName || faceName[0] == '@')
        return 0;
    ApiFontSearch search = {};
    // LF_FACESIZE is 32 with the terminator, so a name longer than 31 characters fails to convert
    // and counts as not installed.
    if (!MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, faceName, -1, search.name, LF_FACESIZE))
        return 0;
    HDC dc = GetDC(GetDesktopWindow());
    if (!dc)
        return 0;
    // A null family name makes GDI report one font of each family, which is enough to compare
    // family names.
    EnumFontFamiliesW(dc, nullptr, (FONTENUMPROCW)ApiFontFamilyProc, (LPARAM)&search);
    ReleaseDC(GetDesktopWindow(), dc);
    return search.found;
}

// ---- item availability ------------------------------------------------------------------------------

static int ApiIsBoundOnPage(DriverContext *ctx, const PageDescriptor *page, uint16_t keyword)
{
    return page && ItmFindControlByKeyword(ctx, page, (int16_t)keyword) != nullptr;
}

int ApiIsItemEnabledWith(DriverContext *ctx, uint16_t item, uint16_t pageId)
{
    const ItemNode *node = RuleFindNodeForItem(item, ctx);
    if (!node || !ctx->pages)
        return 0;
    int bound = 0;
    // An item counts only if a control on a page carries its keyword. A pageId limits the search
    // to that page; 0 goes through the pages until the first hit.
    if (pageId)
        bound = ApiIsBoundOnPage(ctx, ItmFindPage(ctx, pageId), node->keywordId);
    else
        for (uint16_t i = 0; i < ctx->pages->count && !bound; i++)
            bound = ApiIsBoundOnPage(ctx, &ctx->pages->pages[i], node->keywordId);
    // Being bound is not enough: the rules must also leave option 0 of the node enabled.
    return bound && RuleIsDisabled(node, 0, ctx) == 0;
}

int ApiIsItemEnabled(DriverContext *ctx, uint16_t item) { return ApiIsItemEnabledWith(ctx, item, 0); }

// The disabled and hidden state of option 0 of the command group a control names.
static int ApiGroupOptionState(DriverContext *ctx, uint16_t keyword, int hidden)
{
    return hidden ? RuleIsGroupOptionHidden(keyword, 0, ctx) : RuleIsGroupOptionDisabled(keyword, 0, ctx);
}

int ApiIsOptionSelectable(DriverContext *ctx, uint16_t pageId, uint16_t controlId, uint32_t flags)
{
    PageDescriptor *page = ItmFindPage(ctx, pageId);
    if (!page)
        return 0;
    const ControlDescriptor *control = ItmFindControl(ctx, page, controlId);
    if (!control)
        return 0;
    // Flag 1 refuses a disabled option and flag 2 a hidden one, so 3 asks for both tests and 0
    // only for the control to exist. A state other than 1 does not block.
    if ((flags & 1) && ApiGroupOptionState(ctx, (uint16_t)control->keywordId, 0) == 1)
        return 0;
    if (flags & 2)
        return ApiGroupOptionState(ctx, (uint16_t)control->keywordId, 1) != 1;
    return 1;
}

// ---- job-control values ---------------------------------------------------------------------------

void ApiPushJobItem(DriverContext *ctx, uint32_t mask) { JcOpenPushClose(ctx, mask); }

uint32_t ApiJobControlValueSize(uint32_t code)
{
    // Sizes in bytes, indexed by code. Codes outside 1 to 8 get 2 bytes, room for a single
    // character.
    static const uint32_t kSizes[9] = {2, 18, 34, 18, 18, 34, 130, 18, 18};
    return code >= 1 && code <= 8 ? kSizes[code] : 2;
}

int ApiReadJobControlValue(HANDLE printer, uint32_t code, uint32_t subCode, wchar_t *buffer)
{
    // The buffer must hold ApiJobControlValueSize(code) bytes; the function is given no length to
    // check it against.
    if (!buffer)
        return 0;
    PRINTER_INFO_2W *info = (PRINTER_INFO_2W *)SysGetPrinterInfo(printer, 2);
    if (!info)
        return 0;
    wchar_t path[MAX_PATH + 16] = {};
    PathGetDriverDirOf(printer, path);
    // The name is appended without a separator, so the directory has to end with one. The 16 extra
    // characters in path leave room for it.
    wcscat(path, L"NESJC64.DLL");
    HMODULE module = LoadLibraryW(path);
    int ok = 0;
    if (module) {
        JcGetInterfaceFn get = (JcGetInterfaceFn)(void *)GetProcAddress(module, "JCGetInterface");
        JcDisposeInterfaceFn dispose =
            (JcDisposeInterfaceFn)(void *)GetProcAddress(module, "JCDisposeInterface");
        JobControlInterface *jc = nullptr;
        // Both entry points must be present before an interface is requested, since one obtained
        // without the dispose function could not be given back.
        if (get && dispose && get(JC_INTERFACE_VERSION, &jc) == 0 && jc) {
            uint64_t session = 0;
            if (jc->Open && jc->Open(info->pPrinterName, &session) == 0) {
                uint32_t needed = 0;
                // The first call passes no buffer and only asks for the size. An answer of 13 or a
                // size of 0 ends the read without a value.
                uint32_t answer = jc->GetItem(session, code, subCode, nullptr, 0, &needed);
                if (answer != 13 && needed) {
                    uint32_t size = ApiJobControlValueSize(code);
                    // A value larger than the caller's buffer is read into a block of its own and
                    // cut. For code 1 the size is 18: of a 40-byte value 18 bytes are copied and
                    // character 8 becomes the terminator, which leaves 8 characters.
                    wchar_t *own = needed > size ? (wchar_t *)MemAllocZero(needed) : nullptr;
                    wchar_t *target = needed > size ? own : buffer;
                    if (target) {
                        uint32_t got = 0;
                        jc->GetItem(session, code, subCode, target, needed > size ? needed : size, &got);
                        if (own) {
                            memcpy(buffer, own, size);
                            buffer[size / sizeof(wchar_t) - 1] = 0;
                            MemFree(own);
                        }
                        ok = 1;
                    }
                }
                // Released in reverse order: the session, then the interface, then the library,
                // because Close and dispose are code inside that module and can't run after it is
                // unloaded.
                jc->Close(session);
            }
            dispose(jc);
        }
        FreeLibrary(module);
    }
    MemFree(info);
    return ok;
}

int ApiHasApiStamp(DriverContext *ctx)
{
    wchar_t section[64];
    swprintf(section, 64, L"Stamp%d%ls", 256, IniGetLangSection(ctx));
    // The stamp's section names its items by their dictionary names.
    const wchar_t *key = ItmGetName(ctx, ITEM_ndmWmKind);
    if (!key)
        return 0;
    wchar_t value[16] = {};
    IniReadString(section, key, L"", value, 16, PathGetPrinterIni(ctx));
    // One item stands for the whole stamp: if its key has a value in the section, the stamp is
    // taken to exist.
    return value[0] != 0;
}

// ---- snapshots ---------------------------------------------------------------------------------------

SettingsBlock *ApiSnapshotSettings(DriverContext *ctx)
{
    // The copy belongs to the caller until ApiRestoreSettings frees it. Null means there were no
    // settings or no memory, and ApiRestoreSettings accepts that null.
    if (!ctx || !ctx->settings)
        return nullptr;
    uint32_t size = DmGetSettingsBlockSize();
    SettingsBlock *copy = (SettingsBlock *)MemAllocZero(size);
    if (copy)
        memcpy(copy, ctx->settings, size);
    return copy;
}

void ApiRestoreSettings(DriverContext *ctx, SettingsBlock *copy, int restore)
{
    if (!copy)
        return;
    // Only the low 16 bits of restore decide: 1 writes the copy back, 0x10000 does not. The copy
    // is freed either way and must not be used afterwards.
    if ((restore & 0xFFFF) && ctx && ctx->settings)
        memcpy(ctx->settings, copy, DmGetSettingsBlockSize());
    MemFree(copy);
}

BYTE *ApiGetClass3Area(DriverContext *ctx)
{
    return ctx && ctx->settings ? DmGetClass3Area(ctx) : nullptr;
}

void *ApiSnapshotWorkItems(DriverContext *ctx)
{
    BYTE *area = ApiGetClass3Area(ctx);
    if (!area)
        return nullptr;
    // Works like ApiSnapshotSettings for the class 3 area alone, and the copy has to go back
    // through ApiRestoreWorkItems.
    void *copy = MemAllocZero(DmGetClass3AreaSize());
    if (copy)
        memcpy(copy, area, DmGetClass3AreaSize());
    return copy;
}

void ApiRestoreWorkItems(DriverContext *ctx, void *copy, int restore)
{
    if (!copy)
        return;
    // The address is asked for again instead of being kept with the copy, so the data goes to
    // where the area is now.
    BYTE *area = ApiGetClass3Area(ctx);
    if ((restore & 0xFFFF) && area)
        memcpy(area, copy, DmGetClass3AreaSize());
    MemFree(copy);
}

// ---- small common services ----------------------------------------------------------------------------

int ApiIsMarginChangeStatus(DriverContext *ctx, uint32_t status)
{
    // Statuses 14 and 15 count as margin changes only while the margin function is switched on.
    return (status == 14 || status == 15) && ItmGetRaw(ctx, ITEM_ndmFuncSelectMargin) != 0;
}

void ApiReapplyMargins(DriverContext *ctx)
{
    // The margin items are cleared only while the margin function is off; when it is on they stay
    // as they are.
    if (ItmGetRaw(ctx, ITEM_ndmFuncSelectMargin) == 0)
        ApiClearMarginItems(ctx);
}

void ApiNotifyItemChanged(DriverContext *ctx, uint16_t code)
{
    if (!ctx)
        return;
    // Code 1 is the paper size and takes the geometry path; other codes go to the item hook.
    if (code == 1)
        GeoOnPaperSizeChanged(ctx, 1);
    else
        HookItemNotify(ctx, code);
}

int ApiIsOnTerminalServer(DriverContext *ctx)
{
    return !SysIsWin9x() && DmGetTerminalServerFlag(ctx) != 0;
}

int ApiIsRestrictedTerminalUser(DriverContext *ctx)
{
    return ApiIsOnTerminalServer(ctx) && DmGetAdminFlag(ctx) == 0;
}

int ApiStoreActionItem(void *, DriverContext *ctx, ItemRecord *rec, const wchar_t *iniPath)
{
    if (!rec)
        return 0;
    const wchar_t *keyName = rec->keyName;
    uint32_t storage = rec->storage;
    // The record is borrowed: for one store it carries the key ndmAction and an unsigned 16-bit
    // type. The mask replaces only the six type bits from bit 24 up, so area, size and the rest
    // stay as they were.
    rec->keyName = L"ndmAction";
    rec->storage = (storage & ~(0x3Fu << 24)) | (ITM_T_U16 << 24);
    int ok = StgStoreItem(ctx->printer, ctx, rec, iniPath);
    // Put back even when the store failed, because the record goes on serving its own item.
    rec->keyName = keyName;
    rec->storage = storage;
    return ok;
}

void *ApiStoredItemAddress(const ItemRecord *rec, const void *block)
{
    if (!rec || !block)
        return nullptr;
    static const uint32_t kBaseOffsets[4] = {0, DM_OFFSET_AREA1_BASE, DM_OFFSET_AREA2_BASE,
                                             DM_OFFSET_AREA3_BASE};
    uint32_t area = ITM_AREA(rec->storage);
    // Areas 1 to 3 have a base in the table; entry 0 is only a filler that keeps the index equal
    // to the area number.
    if (area < 1 || area > 3)
        return nullptr;
    // The block itself holds the 16-bit start of each area, so the item lies at block + base +
    // offset: base 200 and offset 12 give byte 212.
    uint16_t base = *(const uint16_t *)((const BYTE *)block + kBaseOffsets[area]);
    // Summed in 64 bits so it can't wrap. A size of 0 is counted as 4 bytes, and an item that
    // would end beyond the settings block gives null.
    uint64_t end = (uint64_t)base + rec->offset + (ITM_SIZE(rec->storage) ? ITM_SIZE(rec->storage) : 4);
    if (end > DmGetSettingsBlockSize())
        return nullptr;
    return (BYTE *)block + base + rec->offset;
}

uint64_t ApiReadStoredItem(DriverContext *, const ItemRecord *rec, const void *block)
{
    const BYTE *p = (const BYTE *)ApiStoredItemAddress(rec, block);
    // An item that can't be located reads as 0, which callers can't tell from a stored 0.
    if (!p)
        return 0;
    uint32_t type = ITM_TYPE(rec->storage);
    switch (type) {
    // Signed values are extended to 32 bits only, so a stored -1 comes back as 0xFFFFFFFF with the
    // upper half zero.
    case ITM_T_S8: return (uint64_t)(uint32_t)(int32_t)*(const int8_t *)p;
    case ITM_T_S16: return (uint64_t)(uint32_t)(int32_t)*(const int16_t *)p;
    case ITM_T_S32:
    case ITM_T_U32: return *(const uint32_t *)p;
    case ITM_T_U8: return *p;
    case ITM_T_U16: return *(const uint16_t *)p;
    default:
        // The distance from ITM_T_BIT0 is the bit number: for bit 3 of 0x0A the shift leaves 1,
        // for bit 2 it leaves 2, which the mask turns into 0.
        if (ITM_IS_BIT_TYPE(type))
            return (*(const uint32_t *)p >> (type - ITM_T_BIT0)) & 1;
        // Other types return the address of the data as a number. It points into block and is good
        // only as long as block is.
        return (uint64_t)(uintptr_t)p;
    }
}

int ApiIsUserMacroSelected(DriverContext *ctx)
{
    return ItmGetRaw(ctx, ITEM_ndmUseUserMacro) != 0 && ItmGetRaw(ctx, ITEM_ndmUserPrintMacro) == 160;
}

ItemNode *ApiBindItemControlNode(uint16_t item, DriverContext *ctx)
{
    const ItemControlRow *row = ItmFindItemControl(item);
    if (!row || !row->pageId || !row->controlId)
        return nullptr;
    PageDescriptor *page = ItmFindPage(ctx, row->pageId);
    ControlDescriptor *control = page ? ItmFindControl(ctx, page, row->controlId) : nullptr;
    if (!control)
        return nullptr;
    // The node is stored in the control as well as returned. When no node has the keyword, the
    // control's earlier node is replaced by null.
    control->node = RuleFindNodeByKeyword((uint16_t)control->keywordId, ctx);
    return control->node;
}
