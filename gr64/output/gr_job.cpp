// Document and page hooks, and the binding of the job's output.
#include "gr_job.h"
#include "gr_pdev.h"
#include "gr_text.h"
#include "gr_rec.h"
#include "gr_hdr.h"
#include "gr_draw.h"
#include "ctx_types.h"
#include "dm_convert.h"
#include "dm.h"
#include "dm_merge.h"
#include "ini.h"
#include "path.h"
#include "plg.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "rule.h"
#include "res.h"
#include "sys.h"
#include <string.h>
#include <wchar.h>

// ---- spool plug-in procedures, bound by name at each use ----------------------------------

typedef HANDLE(WINAPI *GrSplStartDocProc)(HANDLE printer, DWORD jobId);
// The shape shared by the page and document calls that take nothing but the output handle:
// DrvSplStartPage, DrvSplEndPage, DrvSplEndDoc and DrvSplClose.
typedef void(WINAPI *GrSplOutputProc)(HANDLE output);

// A missing module or a missing export makes the call a silent no-op. That is how the route
// through WritePrinter, which has no module, passes the page and document hooks.
static void GrJobCallPlugin(PdevState *pdev, const char *name)
{
    HMODULE module = pdev->stream.outputModule;
    if (!module)
        return;
    GrSplOutputProc proc = (GrSplOutputProc)(void *)GetProcAddress(module, name);
    if (proc)
        proc(pdev->stream.output);
}

// ---- driver directory and the search path --------------------------------------------------

static SRWLOCK g_grPathLock = SRWLOCK_INIT;

// 1 when one of PATH's elements names the directory (case-insensitive; a trailing backslash
// does not count).
static int GrJobPathHasDir(const wchar_t *path, const wchar_t *dir)
{
    // Both sides are compared without trailing backslashes. With the directory "C:\drv" and PATH
    // "C:\a;C:\drv\", the second element shrinks from 7 characters to 6 and matches.
    size_t dirLen = wcslen(dir);
    while (dirLen && dir[dirLen - 1] == L'\\')
        dirLen--;
    const wchar_t *at = path;
    while (*at) {
        const wchar_t *end = wcschr(at, L';');
        size_t len = end ? (size_t)(end - at) : wcslen(at);
        size_t cmp = len;
        while (cmp && at[cmp - 1] == L'\\')
            cmp--;
        // The lengths must agree before the text is compared, so "C:\drv2" does not pass for
        // "C:\drv"; an empty directory matches nothing.
        if (cmp == dirLen && dirLen && _wcsnicmp(at, dir, dirLen) == 0)
            return 1;
        if (!end)
            break;
        at = end + 1;
    }
    return 0;
}

// Appends the directory to PATH unless an element already names it; under a lock, so two
// PDEVs never append it twice.
static void GrJobAddDirToPath(const wchar_t *dir)
{
    AcquireSRWLockExclusive(&g_grPathLock);
    // With no buffer the call returns the size in characters including the NUL, or 0 when PATH is
    // not set.
    DWORD len = GetEnvironmentVariableW(L"PATH", NULL, 0);
    size_t dirLen = wcslen(dir);
    // Room for the old value, a semicolon, the directory and the NUL: a PATH of 10 characters
    // gives len 11, and with a directory of 6 the block has 19 characters where 18 are needed.
    size_t room = (size_t)len + dirLen + 2;
    wchar_t *path = (wchar_t *)GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, room * sizeof(wchar_t));
    if (path) {
        DWORD got = len ? GetEnvironmentVariableW(L"PATH", path, (DWORD)room) : 0;
        // Other code in the process can lengthen PATH between the two calls without taking this
        // lock; the second call then returns the larger size needed and PATH is left alone.
        if (got < room && !GrJobPathHasDir(path, dir)) {
            if (got)
                wcscat(path, L";");
            wcscat(path, dir);
            SetEnvironmentVariableW(L"PATH", path);
        }
        GlobalFree(path);
    }
    ReleaseSRWLockExclusive(&g_grPathLock);
}

// Cuts the driver's own path down to its directory, adds that to PATH and, if asked, appends the
// spool plug-in's file name. The buffer must hold MAX_PATH characters. PATH is extended before the
// plug-in name is looked at, so a FALSE for a missing name still leaves the directory in PATH and
// in the buffer.
BOOL GrJobDriverDirToPath(PdevState *pdev, HANDLE printer, wchar_t *buffer, BOOL withFileName)
{
    DRIVER_INFO_2W *info = (DRIVER_INFO_2W *)SysGetPrinterDriverInfo(printer, 2);
    if (!info)
        return FALSE;
    const wchar_t *driverPath = info->pDriverPath;
    // The limit keeps the copy well inside the caller's MAX_PATH buffer; a longer path fails
    // instead of being cut.
    BOOL ok = driverPath && wcslen(driverPath) <= 240;
    if (ok) {
        wcscpy(buffer, driverPath);
        wchar_t *slash = wcsrchr(buffer, L'\\');
        ok = slash != NULL;
        if (ok)
            *slash = 0;
    }
    MemFree(info);
    if (!ok)
        return FALSE;
    GrJobAddDirToPath(buffer);
    if (!withFileName)
        return TRUE;
    const wchar_t *plugin = pdev->spoolPlugin;
    // The sum leaves out the NUL, hence the >=: a directory of 200 characters takes a file name of
    // 58 (259 in all), while 59 would make 260 and is refused.
    if (!plugin || !*plugin || wcslen(buffer) + 1 + wcslen(plugin) >= MAX_PATH)
        return FALSE;
    wcscat(buffer, L"\\");
    wcscat(buffer, plugin);
    return TRUE;
}

// ---- filters --------------------------------------------------------------------------------

#define GR_FILTER_CATEGORY "iNOVXFilter"

// Looks for filters in the driver directory and replaces the list of an earlier search. The two
// flags are cleared first, so a failure at any step means printing without filters.
void GrJobFindFilters(PdevState *pdev)
{
    wchar_t dir[MAX_PATH];
    pdev->filterMode = 0;
    pdev->filterForcesRaw = 0;
    if (!GrJobDriverDirToPath(pdev, pdev->printer, dir, FALSE))
        return;
    char dir8[MAX_PATH * 2];
    ResWideToAnsi(dir8, dir, (int)sizeof dir8);
    PlgFreePluginList(pdev->filterList);
    pdev->filterList = PlgFindPlugins(GR_FILTER_CATEGORY, dir8);
    if (!pdev->filterList)
        return;
    pdev->filterMode = 1;
    // One filter that asks for raw data is enough to set the flag for the whole PDEV.
    for (uint32_t i = 0; i < pdev->filterList->count; i++)
        if (pdev->filterList->records[i]->forceRaw)
            pdev->filterForcesRaw = 1;
}

// Also takes a half-built chain: the string array starts zeroed, so slots not yet filled, and the
// closing one, are null and skipped.
static void GrJobFreeChain(FilterChain *chain)
{
    if (!chain)
        return;
    if (chain->strings) {
        for (uint32_t i = 0; i < chain->count; i++)
            if (chain->strings[i])
                GlobalFree(chain->strings[i]);
        GlobalFree(chain->strings);
    }
    GlobalFree(chain);
}

// Clears both pointers, so nothing later reaches the freed list or chain. filterMode is left as it
// is; GrJobLeaveFilterMode resets it as well.
void GrJobFreeFilters(PdevState *pdev)
{
    PlgFreePluginList(pdev->filterList);
    pdev->filterList = NULL;
    GrJobFreeChain(pdev->filterChain);
    pdev->filterChain = NULL;
}

// Allocated with GlobalAlloc because GrJobFreeChain releases each string with GlobalFree.
static char *GrJobCopyText(const char *text)
{
    size_t len = strlen(text);
    char *copy = (char *)GlobalAlloc(GMEM_FIXED, len + 1);
    if (copy)
        memcpy(copy, text, len + 1);
    return copy;
}

// Builds the array of paths that the filter's Open receives: the filters in list order, then the
// spool plug-in, then a null. The caller owns the result and frees it through GrJobFreeFilters;
// null means that an argument was null or memory ran out.
FilterChain *GrJobBuildFilterChain(const PluginList *list, const char *spoolPluginPath)
{
    if (!list || !spoolPluginPath)
        return NULL;
    uint32_t withPath = 0;
    for (uint32_t i = 0; i < list->count; i++)
        if (list->records[i]->installPath)
            withPath++;
    FilterChain *chain = (FilterChain *)GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(FilterChain));
    if (!chain)
        return NULL;
    // Two more than the filters, for the plug-in and the closing null: three records of which one
    // has no path give a count of 4, with filters at 0 and 1, the plug-in at 2 and null at 3.
    chain->count = withPath + 2;
    chain->strings = (char **)GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, chain->count * sizeof(char *));
    if (!chain->strings) {
        GlobalFree(chain);
        return NULL;
    }
    uint32_t n = 0;
    for (uint32_t i = 0; i < list->count; i++) {
        if (!list->records[i]->installPath)
            continue;
        // A copy that fails gives up the whole chain, since a null in the middle would end the
        // array early and drop the entries after it.
        if (!(chain->strings[n++] = GrJobCopyText(list->records[i]->installPath))) {
            GrJobFreeChain(chain);
            return NULL;
        }
    }
    if (!(chain->strings[n] = GrJobCopyText(spoolPluginPath))) {
        GrJobFreeChain(chain);
        return NULL;
    }
    return chain;
}

// Needs the filter already loaded in stream.outputModule. The PDEV is changed only after the last
// check, so on FALSE its interface fields and write procedure are as before; unloading the module
// is left to the caller.
BOOL GrJobBindFilter(PdevState *pdev)
{
    HMODULE module = pdev->stream.outputModule;
    if (!module)
        return FALSE;
    GrFilterGetInterfaceProc get = (GrFilterGetInterfaceProc)(void *)GetProcAddress(module, "INOVXGetInterface");
    GrFilterDisposeInterfaceProc dispose =
        (GrFilterDisposeInterfaceProc)(void *)GetProcAddress(module, "INOVXDisposeInterface");
    if (!get || !dispose)
        return FALSE;
    FilterInterface *record = NULL;
    if (!get(0x100, &record) || !record || !record->Write)
        return FALSE;
    // The dispose procedure is kept because DrvEndDoc needs it to give the interface back.
    pdev->filterGetInterface = (void *)get;
    pdev->filterDisposeInterface = (void *)dispose;
    pdev->filterInterface = record;
    // From here on the stream's bytes go to the filter instead of the spool plug-in.
    pdev->stream.write = record->Write;
    return TRUE;
}

static void GrJobLeaveFilterMode(PdevState *pdev)
{
    GrJobFreeFilters(pdev);
    pdev->filterMode = 0;
}

// ---- items ----------------------------------------------------------------------------------

BOOL GrJobIsItemEnabled(DriverContext *ctx, uint16_t item, uint16_t option)
{
    // An item without a rule node counts as not enabled.
    ItemNode *node = RuleFindNodeForItem(item, ctx);
    return node && !RuleEvalDisabled(ctx, node, option);
}

// Gives 1 only when bit 0x100 of the front function is set, both items read last are non-zero, no
// API use is flagged and the job is not pass-through; otherwise 0. GrJobStartDoc keeps the result
// in previewJob, which decides whether DrvStartPage sends the settings block.
uint32_t GrJobPreviewHookValue(DriverContext *ctx)
{
    uint32_t front = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFrontFunc);
    return (front & 0x100) && !ItmGetRaw(ctx, ITEM_ndmAPIUseFlag) && !DmIsPassThrough(ctx->settings) &&
           ItmGetRaw(ctx, ITEM_ndmPreviewPrint) && ItmGetRaw(ctx, 705);
}

// ---- DrvStartDoc ----------------------------------------------------------------------------

// Binds the spool plug-in, the first filter or, where the model's plug-in is not installed,
// the spooler's job on the printer handle.
static BOOL GrJobBindOutput(PdevState *pdev)
{
    DrawingRecordStream *s = &pdev->stream;
    wchar_t path[MAX_PATH];
    BOOL havePath = GrJobDriverDirToPath(pdev, pdev->printer, path, TRUE);
    char path8[MAX_PATH * 2];
    path8[0] = 0;
    // The filter chain holds 8-bit paths, so the plug-in's path is needed in both forms.
    if (havePath)
        ResWideToAnsi(path8, path, sizeof path8);
    if (pdev->filterMode) {
        // The chain has to end in the plug-in's path, so without one the job goes on unfiltered.
        pdev->filterChain = havePath ? GrJobBuildFilterChain(pdev->filterList, path8) : NULL;
        if (!pdev->filterChain)
            GrJobLeaveFilterMode(pdev);
    }
    if (pdev->filterMode) {
        s->outputModule = LoadLibraryA(pdev->filterChain->strings[0]);
        // A first filter that does not load is no reason to fail: the job falls back to the
        // plug-in alone.
        if (!s->outputModule) {
            GrJobLeaveFilterMode(pdev);
            s->outputModule = havePath ? LoadLibraryW(path) : NULL;
        }
    } else {
        s->outputModule = havePath ? LoadLibraryW(path) : NULL;
    }
    if (pdev->filterMode) {
        // A filter that loads but gives no usable interface does fail the job; here there is no
        // fallback to the plug-in.
        if (!GrJobBindFilter(pdev)) {
            GrJobLeaveFilterMode(pdev);
            if (s->outputModule)
                FreeLibrary(s->outputModule);
            s->outputModule = NULL;
            return FALSE;
        }
        return TRUE;
    }
    if (!s->outputModule) {
        // No plug-in is installed: the bytes go into the spooler's job, as a user-mode
        // driver's do.
        s->write = (GrWriteProc)WritePrinter;
        // outputModule stays null on this route, which GrJobStartOutput and GrJobCallPlugin take
        // as having nothing to call.
        s->output = pdev->printer;
        return TRUE;
    }
    s->write = (GrWriteProc)(void *)GetProcAddress(s->outputModule, "DrvSplWritePrinter");
    if (!s->write) {
        // A plug-in that cannot take the bytes would print nothing: fail the job.
        FreeLibrary(s->outputModule);
        s->outputModule = NULL;
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

// Runs after GrJobBindOutput and fills in the output handle that the later writes and page calls
// use. A filter must have an Open that succeeds, while its StartDoc is optional.
static BOOL GrJobStartOutput(PdevState *pdev, DWORD jobId)
{
    DrawingRecordStream *s = &pdev->stream;
    if (pdev->filterMode) {
        FilterInterface *f = pdev->filterInterface;
        if (!f->Open || !f->Open(&s->output, pdev->filterChain->strings))
            return FALSE;
        if (f->StartDoc)
            f->StartDoc(s->output, pdev->printer, jobId);
        return TRUE;
    }
    if (!s->outputModule)
        return TRUE;
    // The Ex export is preferred, and the plain one serves plug-ins that lack it; both are called
    // with the same arguments.
    GrSplStartDocProc start = (GrSplStartDocProc)(void *)GetProcAddress(s->outputModule, "DrvSplStartDocEx");
    if (!start)
        start = (GrSplStartDocProc)(void *)GetProcAddress(s->outputModule, "DrvSplStartDoc");
    if (start)
        s->output = start(pdev->printer, jobId);
    return TRUE;
}

static void GrJobFreeName(PdevState *pdev)
{
    GrPoolFree(pdev->pool, pdev->jobName);
    pdev->jobName = NULL;
    pdev->jobNameLength = 0;
}

static void GrJobTakeName(PdevState *pdev, const wchar_t *docName, DWORD jobId)
{
    const wchar_t *name = docName;
    BYTE *job = NULL;
    // For an EMF-spooled job the spooler's document name, when there is one, takes the place of
    // the name passed in.
    if (pdev->emfSpool && jobId) {
        DWORD needed = 0;
        GetJobW(pdev->printer, jobId, 2, NULL, 0, &needed);
        job = needed ? (BYTE *)GrPoolAlloc(pdev->pool, needed) : NULL;
        if (job && GetJobW(pdev->printer, jobId, 2, job, needed, &needed)) {
            const wchar_t *document = ((JOB_INFO_2W *)job)->pDocument;
            // name now points into the job block, so that block is freed only at the end, after
            // the conversion.
            if (document && *document)
                name = document;
        }
    }
    if (name) {
        size_t chars = wcslen(name);
        // At two bytes a character, 16383 characters make 32766 bytes, which still fits the signed
        // 16-bit length with its maximum of 32767.
        if (chars > 0x3FFF)
            chars = 0x3FFF;           // the length is kept in 16 bits
        size_t bytes = (chars + 1) * 2;
        char *text = (char *)GrPoolAlloc(pdev->pool, bytes);
        if (text) {
            // A conversion that fails leaves an empty name of length 0, and DrvStartPage then
            // sends no name line.
            int got = WideCharToMultiByte(CP_ACP, 0, name, (int)chars, text, (int)bytes - 1, NULL, NULL);
            text[got > 0 ? got : 0] = 0;
            pdev->jobName = text;
            pdev->jobNameLength = (int16_t)(got > 0 ? got : 0);
        }
    }
    GrPoolFree(pdev->pool, job);
}

static BOOL GrJobStartDoc(PdevState *pdev, LPWSTR docName, DWORD jobId)
{
    if (jobId)
        pdev->jobId = jobId;
    // Comes first because the flags read below are taken from the refreshed settings.
    GrJobRefreshSettings(pdev->context, pdev->callerDevmode, GR_MERGE_START_DOC, pdev->printer, jobId);
    pdev->apiUseFlag = (uint32_t)ItmGetRaw(pdev->context, ITEM_ndmAPIUseFlag);
    pdev->previewJob = GrJobPreviewHookValue(pdev->context);
    if (pdev->apiUseFlag || pdev->previewJob)
        pdev->deviceStretch = 0;
    // A print method changed in the per-printer INI since the PDEV was made: merge again.
    ItemRecord *methodRec = NULL;
    int32_t current = (int32_t)(uint32_t)ItmGetRaw(pdev->context, ITEM_ndmPrnMethod, &methodRec);
    const wchar_t *ini = PathGetPrinterIni(pdev->context);
    if (methodRec && methodRec->keyName && ini && *ini) {
        int method = IniReadInt(IniGetPrinterSection(pdev->context), methodRec->keyName, 0, ini);
        // A number an earlier build stored reads as the print method it is now.
        method = (int)DmRenumberPrintMethod((uint32_t)method);
        // The merge runs only when the renumbered INI value differs from the current method. A
        // missing key reads as 0, so it differs from any other method.
        if (method != current && !DmMerge(pdev->context, NULL, GR_MERGE_START_DOC))
            return FALSE;
    }
    // After a reset the document goes on: the output bound earlier, the page count and the
    // open-page flag are all kept. Binding again would start a second document on the same output.
    if (!(pdev->jobFlags & GR_JOB_RESET)) {
        if (!GrJobBindOutput(pdev) || !GrJobStartOutput(pdev, jobId))
            return FALSE;
    }
    pdev->jobFlags |= GR_JOB_DOC_OPEN;
    if (!(pdev->jobFlags & GR_JOB_RESET)) {
        pdev->pageCount = 0;
        pdev->jobFlags &= ~GR_JOB_PAGE_OPEN;
        GrJobFreeName(pdev);
    }
    GrJobTakeName(pdev, docName, jobId);
    return TRUE;
}

BOOL APIENTRY DrvStartDoc(SURFOBJ *surface, LPWSTR docName, DWORD jobId)
{
    PdevState *pdev = GrPdevFromSurface(surface);
    if (!pdev)
        return FALSE;
    // The printer's facts are read once for the whole start of the job.
    SysCallScope scope;
    SysCallEnter(&scope, pdev->printer);
    // The work sits in a function of its own so that each of its early returns still passes
    // SysCallLeave.
    BOOL ok = GrJobStartDoc(pdev, docName, jobId);
    SysCallLeave(&scope);
    return ok;
}

// ---- job text lines ---------------------------------------------------------------------------

static const char kGrJobNamePrefix[] = "@PJL SET JOBNAME = \"";
static const char kGrJobNameSuffix[] = "\"\r\n";
#define GR_LINE_MAX 255u

// Writes at most 255 bytes and no NUL; the caller uses the returned length.
uint32_t GrJobNameLine(const char *name, uint32_t length, char *out)
{
    const uint32_t prefix = sizeof kGrJobNamePrefix - 1, suffix = sizeof kGrJobNameSuffix - 1;
    // The prefix takes 20 bytes and the suffix 3, which leaves 232 for the name.
    const uint32_t limit = GR_LINE_MAX - prefix - suffix;
    if (length > limit)
        length = limit;
    memcpy(out, kGrJobNamePrefix, prefix);
    uint32_t n = prefix;
    for (uint32_t i = 0; i < length; i++) {
        uint8_t c = (uint8_t)name[i];
        if (IsDBCSLeadByteEx(CP_ACP, c)) {
            // A lead byte and the byte after it are copied as a pair. A lead byte left last by the
            // cut is dropped, or it would swallow the closing quote as its second half; a name cut
            // at 232 that ends so gives 20 + 231 + 3 = 254 bytes.
            if (i + 1 < length) {
                out[n++] = (char)c;
                out[n++] = name[++i];
            }
            continue;
        }
        // Nothing of the name may end the string or the line: quotes become apostrophes,
        // control bytes (CR, LF, ESC ...) spaces.
        if (c == '"')
            c = '\'';
        else if (c < 0x20 || c == 0x7F)
            c = ' ';
        out[n++] = (char)c;
    }
    memcpy(out + n, kGrJobNameSuffix, suffix);
    return n + suffix;
}

static BOOL GrJobSendName(PdevState *pdev)
{
    char line[GR_LINE_MAX];
    uint32_t n = GrJobNameLine(pdev->jobName, (uint32_t)pdev->jobNameLength, line);
    // The block header announces the length, so it goes out before the text and with the same n.
    return GrRecWriteBlockHeader(&pdev->stream, GR_BLOCK_JOB_TEXT, n) && GrRecWrite(&pdev->stream, line, n);
}

uint32_t GrJobNotificationLine(DriverContext *ctx, char *out)
{
    uint32_t supported = (uint32_t)ItmGetRaw(ctx, ITEM_ndmSupportFunc2SelectJobComplete) +
                         2 * (uint32_t)ItmGetRaw(ctx, ITEM_ndmSupportFunc2SelectJobErr);
    uint32_t chosen = (uint32_t)ItmGetRaw(ctx, ITEM_ndmFunc2SelectJobComplete) +
                      2 * (uint32_t)ItmGetRaw(ctx, ITEM_ndmFunc2SelectJobErr);
    // Bit 0 stands for completion and bit 1 for errors, and a choice counts only where it is
    // supported: supported 3 with chosen 2 prints "0x02".
    uint16_t value = (uint16_t)(supported & chosen);
    return (uint32_t)wsprintfA(out, "@PJL COMMENT NOTIFICATION = \"0x%02x\" \r\n", value);
}

static BOOL GrJobSendNotification(PdevState *pdev)
{
    // Even with four hex digits the line has 39 characters and a NUL, which fits.
    char line[64];
    uint32_t n = GrJobNotificationLine(pdev->context, line);
    return GrRecWriteBlockHeader(&pdev->stream, GR_BLOCK_JOB_TEXT, n) && GrRecWrite(&pdev->stream, line, n);
}

static BOOL GrJobSendDevmode(PdevState *pdev)
{
    DriverContext *ctx = pdev->context;
    const DEVMODEW *dm = (const DEVMODEW *)ctx->settings;
    uint32_t length = (uint32_t)dm->dmSize + dm->dmDriverExtra;
    // The length is raised to the devmode size and then capped at the settings block, so the copy
    // below cannot read past the block.
    if (length < DmGetDevmodeSize())
        length = DmGetDevmodeSize();
    if (length > DmGetSettingsBlockSize())
        length = DmGetSettingsBlockSize();
    // The block leaves the printer with the job: it goes as a copy without the passwords, with
    // the output papers the user chose rather than the job's automatic ones.
    BYTE *copy = (BYTE *)GrPoolAlloc(pdev->pool, length);
    if (!copy)
        return FALSE;
    // The restore and the reapply enclose just the copy: the live settings hold the user's output
    // papers only for that moment, and the job goes on with the automatic ones.
    GrJobRestoreAutoOutput(ctx);
    memcpy(copy, ctx->settings, length);
    GrJobReapplyAutoOutput(ctx);
    static const uint16_t kSecrets[] = {ITEM_ndmJOBPassword, ITEM_ndmStoredPassword, ITEM_wdmAuthenticationPassword,
                                        ITEM_wdmAuthenticationNetworkKey};
    for (uint16_t id : kSecrets) {
        ItemRecord *rec = ItmFindRecord(ctx, id);
        BYTE *place = rec ? (BYTE *)ItmGetValuePtr(ctx, rec) : NULL;
        if (!place)
            continue;
        // The value's place in the live settings gives its offset in the copy; the settings
        // themselves keep the value.
        size_t offset = (size_t)(place - (BYTE *)ctx->settings), size = ITM_SIZE(rec->storage);
        // A value that crosses the end is cleared only up to it: with a length of 1000, an offset
        // of 990 and a size of 32, 10 bytes are cleared.
        if (offset < length)
            memset(copy + offset, 0, offset + size <= length ? size : length - offset);
    }
    BOOL ok = GrRecWriteBlockHeader(&pdev->stream, GR_BLOCK_DEVMODE, length) && GrRecWrite(&pdev->stream, copy, length);
    GrPoolFree(pdev->pool, copy);
    return ok;
}

// ---- pages ------------------------------------------------------------------------------------

static void GrJobOutputStartPage(PdevState *pdev)
{
    if (pdev->filterMode) {
        if (pdev->filterInterface && pdev->filterInterface->StartPage)
            pdev->filterInterface->StartPage(pdev->stream.output);
    } else {
        GrJobCallPlugin(pdev, "DrvSplStartPage");
    }
}

// Relies on DrvStartPage having counted the page already. Page 1 of a pass-through job gets no
// page header, page records or trailer around its data.
static int GrJobFirstPassThroughPage(const PdevState *pdev) { return pdev->passThrough && pdev->pageCount == 1; }

// Opens the page and sends what must precede its drawing, in this order: job header, job name,
// notification, settings block, page header, page start record. A step that fails returns FALSE
// with the page already marked open and counted.
BOOL APIENTRY DrvStartPage(SURFOBJ *surface)
{
    PdevState *pdev = GrPdevFromSurface(surface);
    if (!pdev)
        return FALSE;
    pdev->pageStarted = 1;
    GrJobOutputStartPage(pdev);
    if (pdev->jobFlags & GR_JOB_WRITE_ERROR)
        return FALSE;
    // A repeated start of an open page neither counts it again nor sends its headers twice.
    if (pdev->jobFlags & GR_JOB_PAGE_OPEN)
        return TRUE;
    pdev->jobFlags |= GR_JOB_PAGE_OPEN;
    pdev->pageCount++;
    // The job header goes out with the first page and again with the first page after a reset;
    // clearing the flag keeps it from repeating on the pages that follow.
    if (pdev->pageCount == 1 || (pdev->jobFlags & GR_JOB_RESET)) {
        pdev->jobFlags &= ~GR_JOB_RESET;
        GrRecReset(&pdev->stream);
        if (!GrHdrSendJobHeader(&pdev->stream, pdev->context))
            return FALSE;
        // Name and notification belong to the document, so a reset in the middle of it does not
        // send them again.
        if (pdev->pageCount == 1) {
            if (pdev->jobName && pdev->jobNameLength > 0 && !GrJobSendName(pdev))
                return FALSE;
            if ((GrJobIsItemEnabled(pdev->context, ITEM_ndmFunc2SelectJobComplete, 0) ||
                 GrJobIsItemEnabled(pdev->context, ITEM_ndmFunc2SelectJobErr, 0)) &&
                !GrJobSendNotification(pdev))
                return FALSE;
        }
        if (pdev->previewJob && !GrJobSendDevmode(pdev))
            return FALSE;
    }
    if (!GrJobFirstPassThroughPage(pdev) && !GrHdrSendPageHeader(&pdev->stream, pdev->context))
        return FALSE;
    GrDrawClipCacheClear(pdev);
    GrDrawMarkUnsent(pdev);
    if (!GrJobFirstPassThroughPage(pdev) &&
        !GrRecPageBegin(&pdev->stream, (uint32_t)pdev->printWidthDots, (uint32_t)pdev->printLengthDots,
                        pdev->resolution, pdev->resolution))
        return FALSE;
    return TRUE;
}

// Closes the page in a fixed order: the end record is added, the buffered records are flushed, and
// the trailer follows. Once a step fails, the ones after it are skipped.
BOOL APIENTRY DrvSendPage(SURFOBJ *surface)
{
    PdevState *pdev = GrPdevFromSurface(surface);
    if (!pdev)
        return FALSE;
    GrGlyphCacheClear(pdev);
    BOOL ok = TRUE;
    if (pdev->filterMode) {
        FilterInterface *f = pdev->filterInterface;
        if (f && f->EndPage && !f->EndPage(pdev->stream.output))
            ok = FALSE;
    } else {
        GrJobCallPlugin(pdev, "DrvSplEndPage");
    }
    if (ok && !GrJobFirstPassThroughPage(pdev) && !GrRecPageEnd(&pdev->stream))
        ok = FALSE;
    // Not tied to the pass-through test: page 1 of such a job is flushed too.
    if (ok && !GrRecFlush(&pdev->stream))
        ok = FALSE;
    if (ok && !GrJobFirstPassThroughPage(pdev) && !GrHdrSendPageTrailer(&pdev->stream, pdev->context))
        ok = FALSE;
    if (!ok) {
        // The page is closed either way: records of a failed page never merge into the next.
        GrRecFreeChunks(&pdev->stream);
        GrRecReset(&pdev->stream);
    }
    // A page sent without having been opened is counted here, since DrvStartPage did not do it.
    if (!(pdev->jobFlags & GR_JOB_PAGE_OPEN))
        pdev->pageCount++;
    pdev->jobFlags &= ~GR_JOB_PAGE_OPEN;
    return ok;
}

BOOL APIENTRY DrvEndDoc(SURFOBJ *surface, FLONG)
{
    PdevState *pdev = GrPdevFromSurface(surface);
    if (!pdev)
        return FALSE;
    DrawingRecordStream *s = &pdev->stream;
    if (pdev->filterMode) {
        FilterInterface *f = pdev->filterInterface;
        if (f) {
            // The filter is ended, then closed, then disposed of; Close and dispose would leave
            // nothing for an earlier step to work on.
            if (f->EndDoc)
                f->EndDoc(s->output);
            if (f->Close)
                f->Close(s->output);
            if (pdev->filterDisposeInterface)
                ((GrFilterDisposeInterfaceProc)pdev->filterDisposeInterface)(f);
        }
        pdev->filterInterface = NULL;
    } else {
        GrJobCallPlugin(pdev, "DrvSplEndDoc");
        GrJobCallPlugin(pdev, "DrvSplClose");
    }
    // Only now may the module go, since the calls above run code inside it. The handle is cleared
    // only if FreeLibrary succeeds.
    if (s->outputModule && FreeLibrary(s->outputModule))
        s->outputModule = NULL;
    // The write procedure may lie in the module just released, so it must not outlive it; the next
    // GrJobBindOutput sets it again.
    s->write = NULL;
    s->output = NULL;
    GrJobFreeName(pdev);
    // Clearing the reset flag makes the next DrvStartDoc bind an output of its own and count its
    // pages from 0.
    pdev->jobFlags &= ~(GR_JOB_DOC_OPEN | GR_JOB_RESET);
    return TRUE;
}
