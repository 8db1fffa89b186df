// Device contexts of our engine: the conversation GDI has with a printer graphics DLL.
#include "eng_internal.h"
#include <winspool.h>
#include <string.h>

// Plays GDI's side of the printer graphics DDI: it opens a queue, gets a driver's hook table, and
// drives the driver through documents, pages, bands and device mode changes. Opening fills the
// hook table, then creates the PDEV and then the surface; later calls look up their hook in that
// table and pass the surface or PDEV kept in the device. A document brackets its pages, and its
// spool job id stays in the device so that a reset in mid-document can go on with the same job.
// Closing undoes the opening in reverse order. The device pointer itself serves as the HDEV given
// to the driver, and a magic value tells it from other handles.
EngDevice *EngDeviceFromHandle(HDEV hdev)
{
    EngDevice *d = (EngDevice *)hdev;
    return d && d->magic == ENG_DEVICE_MAGIC ? d : NULL;
}

// Searches the table that DrvEnableDriver filled; the first entry with the index wins, and NULL
// means that the driver does not offer the hook.
PFN EngDeviceHook(EngDevice *d, ULONG index)
{
    for (ULONG i = 0; i < d->enable.c; i++)
        if (d->enable.pdrvfn[i].iFunc == index)
            return d->enable.pdrvfn[i].pfn;
    return NULL;
}

// The result is called through the given type, so the type must match the DDI prototype of that
// index exactly; the compiler cannot check it.
#define ENG_CALL(dev, index, type) ((type)(void *)EngDeviceHook(dev, index))

// The SURFOBJ is embedded in the engine's surface, so the pointer is good only as long as that
// surface exists. NULL when the handle gives no surface.
static SURFOBJ *EngDeviceSurface(EngDevice *d)
{
    EngSurface *s = EngSurfaceFromHandle(d->surface);
    return s ? &s->so : NULL;
}

// The queue's graphics DLL, from the driver path the spooler gives.
static HMODULE EngLoadDriver(HANDLE printer)
{
    DWORD needed = 0;
    // The first call passes no buffer and only learns the size; the strings of the structure lie
    // in the same block, so it is larger than DRIVER_INFO_2W itself.
    GetPrinterDriverW(printer, NULL, 2, NULL, 0, &needed);
    if (!needed)
        return NULL;
    BYTE *info = (BYTE *)calloc(1, needed);
    HMODULE module = NULL;
    if (info && GetPrinterDriverW(printer, NULL, 2, info, needed, &needed))
        module = LoadLibraryW(((DRIVER_INFO_2W *)info)->pDriverPath);
    // The driver path points into this block, so it is freed only after the library is loaded.
    free(info);
    return module;
}

// Also cleans up a half-finished open: the device starts zeroed, so each step that was not reached
// is skipped. The surface goes before the PDEV it belongs to, and the driver is unloaded only
// after its last hook has run.
NOVXENG_API void NovxEngClose(NovxEngDevice *handle)
{
    EngDevice *d = (EngDevice *)handle;
    if (!d)
        return;
    if (d->surface)
        ENG_CALL(d, INDEX_DrvDisableSurface, VOID(APIENTRY *)(DHPDEV))(d->pdev);
    if (d->pdev)
        ENG_CALL(d, INDEX_DrvDisablePDEV, VOID(APIENTRY *)(DHPDEV))(d->pdev);
    // Set only when the library was loaded here. With an entry point given by the caller there is
    // no module, and DrvDisableDriver is not called.
    if (d->driver) {
        VOID(APIENTRY *disable)(VOID) = (VOID(APIENTRY *)(VOID))(void *)GetProcAddress(d->driver, "DrvDisableDriver");
        if (disable)
            disable();
        FreeLibrary(d->driver);
    }
    if (d->printer)
        ClosePrinter(d->printer);
    // Cleared before the memory is released, as EngDeviceFromHandle checks this value.
    d->magic = 0;
    free(d);
}

NOVXENG_API NovxEngDevice *NovxEngOpen(const wchar_t *printerName, const DEVMODEW *devmode)
{
    return NovxEngOpenWith(printerName, devmode, NULL);
}

// With a given entry point no driver library is loaded, but the queue is still opened, because the
// PDEV needs its printer handle. On failure the result is NULL and the last error is set.
NOVXENG_API NovxEngDevice *NovxEngOpenWith(const wchar_t *printerName, const DEVMODEW *devmode,
                                           NovxEngEnableDriverProc given)
{
    EngDevice *d = (EngDevice *)calloc(1, sizeof(EngDevice));
    if (!d)
        return NULL;
    d->magic = ENG_DEVICE_MAGIC;
    DWORD error = 0;
    if (!OpenPrinterW((LPWSTR)printerName, &d->printer, NULL)) {
        error = GetLastError();
        goto fail;
    }
    if (!given) {
        d->driver = EngLoadDriver(d->printer);
        if (!d->driver) {
            error = GetLastError();
            goto fail;
        }
    }
    {
        NovxEngEnableDriverProc enable =
            given ? given : (NovxEngEnableDriverProc)(void *)GetProcAddress(d->driver, "DrvEnableDriver");
        // Must come before any ENG_CALL, since it fills the hook table they search.
        if (!enable || !enable(DDI_DRIVER_VERSION_NT5_01, sizeof d->enable, &d->enable)) {
            error = GetLastError();
            goto fail;
        }
        wchar_t deviceName[] = L"NOVXENG";
        DEVMODEW *copy = NULL;
        if (devmode) {
            // The driver's private data follows the public part, so both sizes count: 220 public
            // and 1000 private bytes make a copy of 1220. The driver gets this copy and not the
            // caller's const structure.
            size_t bytes = (size_t)devmode->dmSize + devmode->dmDriverExtra;
            copy = (DEVMODEW *)calloc(1, bytes);
            if (copy)
                memcpy(copy, devmode, bytes);
        }
        d->pdev = ENG_CALL(d, INDEX_DrvEnablePDEV,
                           DHPDEV(APIENTRY *)(DEVMODEW *, LPWSTR, ULONG, HSURF *, ULONG, ULONG *, ULONG,
                                              DEVINFO *, HDEV, LPWSTR, HANDLE))(
            copy, NULL, 0, NULL, sizeof d->gdiInfo, (ULONG *)&d->gdiInfo, sizeof d->devInfo, &d->devInfo,
            (HDEV)d, deviceName, d->printer);
        free(copy);
        if (!d->pdev) {
            error = GetLastError();
            goto fail;
        }
        ENG_CALL(d, INDEX_DrvCompletePDEV, VOID(APIENTRY *)(DHPDEV, HDEV))(d->pdev, (HDEV)d);
        d->surface = ENG_CALL(d, INDEX_DrvEnableSurface, HSURF(APIENTRY *)(DHPDEV))(d->pdev);
        if (!d->surface) {
            error = GetLastError();
            goto fail;
        }
    }
    return (NovxEngDevice *)d;
fail:
    NovxEngClose((NovxEngDevice *)d);
    // The error was saved before the cleanup, whose calls may change it. ERROR_GEN_FAILURE stands
    // in when a step failed without setting one.
    SetLastError(error ? error : ERROR_GEN_FAILURE);
    return NULL;
}

// Opens the spool job first, because DrvStartDoc takes its job id. Refused while a document is
// already open.
NOVXENG_API BOOL NovxEngStartDoc(NovxEngDevice *handle, const wchar_t *docName, const wchar_t *outputFile)
{
    EngDevice *d = (EngDevice *)handle;
    if (!d || d->docOpen)
        return FALSE;
    // Windows' spooler replaces an output file; Wine's writes over it and leaves the tail of a
    // longer earlier job, so the file goes first.
    if (outputFile && outputFile[0])
        DeleteFileW(outputFile);
    DOC_INFO_1W info = {(LPWSTR)docName, (LPWSTR)outputFile, (LPWSTR)L"RAW"};
    d->jobId = StartDocPrinterW(d->printer, 1, (LPBYTE)&info);
    if (!d->jobId)
        return FALSE;
    d->docOpen = 1;
    BOOL ok = ENG_CALL(d, INDEX_DrvStartDoc, BOOL(APIENTRY *)(SURFOBJ *, LPWSTR, DWORD))(
        EngDeviceSurface(d), (LPWSTR)docName, d->jobId);
    if (!ok) {
        // Kept across AbortPrinter, so that the caller sees the driver's error.
        DWORD error = GetLastError();
        AbortPrinter(d->printer);
        d->docOpen = 0;
        SetLastError(error);
    }
    return ok;
}

NOVXENG_API BOOL NovxEngStartPage(NovxEngDevice *handle)
{
    EngDevice *d = (EngDevice *)handle;
    if (!d)
        return FALSE;
    return ENG_CALL(d, INDEX_DrvStartPage, BOOL(APIENTRY *)(SURFOBJ *))(EngDeviceSurface(d));
}

// A page is never more bands than this; a driver that never ends its page is stopped.
#define ENG_MAX_BANDS 100000

// Without banding a single DrvSendPage ends the page and the band count stays 0. With banding,
// DrvNextBand is called until it sets the origin to (-1, -1).
NOVXENG_API BOOL NovxEngEndPage(NovxEngDevice *handle)
{
    EngDevice *d = (EngDevice *)handle;
    if (!d)
        return FALSE;
    SURFOBJ *so = EngDeviceSurface(d);
    EngSurface *s = EngSurfaceFromHandle(d->surface);
    d->bands = 0;
    if (!s || !s->banding)
        return ENG_CALL(d, INDEX_DrvSendPage, BOOL(APIENTRY *)(SURFOBJ *))(so);
    BOOL(APIENTRY * start)(SURFOBJ *, POINTL *) = ENG_CALL(d, INDEX_DrvStartBanding, BOOL(APIENTRY *)(SURFOBJ *, POINTL *));
    BOOL(APIENTRY * next)(SURFOBJ *, POINTL *) = ENG_CALL(d, INDEX_DrvNextBand, BOOL(APIENTRY *)(SURFOBJ *, POINTL *));
    POINTL origin = {0, 0};
    if (!start || !next || !start(so, &origin))
        return FALSE;
    // GDI renders the page's drawing into each band here; then the driver sends the band.
    while (d->bands < ENG_MAX_BANDS) {
        // Counted before the call, so the last band is included: if the third DrvNextBand gives
        // (-1, -1), the count is 3.
        d->bands++;
        if (!next(so, &origin))
            return FALSE;
        if (origin.x == -1 && origin.y == -1)
            return TRUE;
    }
    return FALSE;
}

NOVXENG_API BOOL NovxEngEndDoc(NovxEngDevice *handle)
{
    EngDevice *d = (EngDevice *)handle;
    if (!d || !d->docOpen)
        return FALSE;
    // The driver goes first, while the spool job can still take its closing data. The job is ended
    // even if the hook fails, and success needs both.
    BOOL ok = ENG_CALL(d, INDEX_DrvEndDoc, BOOL(APIENTRY *)(SURFOBJ *, FLONG))(EngDeviceSurface(d), 0);
    BOOL spooled = EndDocPrinter(d->printer);
    d->docOpen = 0;
    return ok && spooled;
}

NOVXENG_API BOOL NovxEngResetDC(NovxEngDevice *handle, const DEVMODEW *devmode)
{
    EngDevice *d = (EngDevice *)handle;
    if (!d || !d->pdev)
        return FALSE;
    // GDI enables a PDEV for the new device mode, lets the driver carry the job over, then
    // disables the old PDEV; an open document goes on with DrvStartDoc on the new one.
    DEVMODEW *copy = NULL;
    if (devmode) {
        size_t bytes = (size_t)devmode->dmSize + devmode->dmDriverExtra;
        copy = (DEVMODEW *)calloc(1, bytes);
        if (copy)
            memcpy(copy, devmode, bytes);
    }
    wchar_t deviceName[] = L"NOVXENG";
    GDIINFO gdiInfo;
    DEVINFO devInfo;
    // The new PDEV's data goes into locals, so a refused mode leaves the device's own data as it
    // was.
    memset(&gdiInfo, 0, sizeof gdiInfo);
    memset(&devInfo, 0, sizeof devInfo);
    DHPDEV pdev = ENG_CALL(d, INDEX_DrvEnablePDEV,
                           DHPDEV(APIENTRY *)(DEVMODEW *, LPWSTR, ULONG, HSURF *, ULONG, ULONG *, ULONG,
                                              DEVINFO *, HDEV, LPWSTR, HANDLE))(
        copy, NULL, 0, NULL, sizeof gdiInfo, (ULONG *)&gdiInfo, sizeof devInfo, &devInfo, (HDEV)d, deviceName,
        d->printer);
    free(copy);
    if (!pdev)
        return FALSE;
    ENG_CALL(d, INDEX_DrvCompletePDEV, VOID(APIENTRY *)(DHPDEV, HDEV))(pdev, (HDEV)d);
    BOOL(APIENTRY * reset)(DHPDEV, DHPDEV) = ENG_CALL(d, INDEX_DrvResetPDEV, BOOL(APIENTRY *)(DHPDEV, DHPDEV));
    // The hook is optional. Both PDEVs are alive here, old one first, so the driver can copy its
    // job state; if it refuses, the new one is dropped and the old stays in use.
    if (reset && !reset(d->pdev, pdev)) {
        ENG_CALL(d, INDEX_DrvDisablePDEV, VOID(APIENTRY *)(DHPDEV))(pdev);
        return FALSE;
    }
    if (d->surface)
        ENG_CALL(d, INDEX_DrvDisableSurface, VOID(APIENTRY *)(DHPDEV))(d->pdev);
    ENG_CALL(d, INDEX_DrvDisablePDEV, VOID(APIENTRY *)(DHPDEV))(d->pdev);
    d->pdev = pdev;
    d->gdiInfo = gdiInfo;
    d->devInfo = devInfo;
    d->surface = ENG_CALL(d, INDEX_DrvEnableSurface, HSURF(APIENTRY *)(DHPDEV))(pdev);
    if (!d->surface)
        return FALSE;
    // The spool job was never ended, so the same job id is passed and StartDocPrinterW is not
    // called again.
    if (d->docOpen)
        return ENG_CALL(d, INDEX_DrvStartDoc, BOOL(APIENTRY *)(SURFOBJ *, LPWSTR, DWORD))(EngDeviceSurface(d), NULL,
                                                                                          d->jobId);
    return TRUE;
}

NOVXENG_API DHPDEV NovxEngGetPdev(NovxEngDevice *dev) { return dev ? ((EngDevice *)dev)->pdev : NULL; }
// Points into the device: a reset overwrites the data in place, and closing frees it.
NOVXENG_API const GDIINFO *NovxEngGetGdiInfo(NovxEngDevice *dev) { return dev ? &((EngDevice *)dev)->gdiInfo : NULL; }
NOVXENG_API const DEVINFO *NovxEngGetDevInfo(NovxEngDevice *dev) { return dev ? &((EngDevice *)dev)->devInfo : NULL; }
NOVXENG_API SURFOBJ *NovxEngGetSurface(NovxEngDevice *dev) { return dev ? EngDeviceSurface((EngDevice *)dev) : NULL; }
NOVXENG_API PFN NovxEngGetHook(NovxEngDevice *dev, ULONG index) { return dev ? EngDeviceHook((EngDevice *)dev, index) : NULL; }
NOVXENG_API HANDLE NovxEngGetPrinter(NovxEngDevice *dev) { return dev ? ((EngDevice *)dev)->printer : NULL; }
NOVXENG_API DWORD NovxEngGetJobId(NovxEngDevice *dev) { return dev ? ((EngDevice *)dev)->jobId : 0; }
NOVXENG_API ULONG NovxEngGetBandCount(NovxEngDevice *dev) { return dev ? ((EngDevice *)dev)->bands : 0; }

// Gives 0 both for a missing device or surface and for a surface without hooks.
NOVXENG_API FLONG NovxEngGetSurfaceHooks(NovxEngDevice *dev)
{
    EngSurface *s = dev ? EngSurfaceFromHandle(((EngDevice *)dev)->surface) : NULL;
    return s ? s->hooks : 0;
}

NOVXENG_API int NovxEngIsBanding(NovxEngDevice *dev)
{
    EngSurface *s = dev ? EngSurfaceFromHandle(((EngDevice *)dev)->surface) : NULL;
    return s ? s->banding : 0;
}
