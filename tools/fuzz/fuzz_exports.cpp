// Device modes through the exports a real caller uses, on the fuzz tool's own queue: an
// application's DocumentPropertiesW without a sheet (each output is fed back, which must give it
// again unchanged), and the conversion requests of the spooler and the server synchronisation
// module through the interface DLL's DrvConvertDevMode with the caller's buffer sizes. Every
// input and output buffer ends right before a no-access page; each call is timed by the watchdog.
#include "fuzz.h"
#include "dm.h"
#include "dm_convert.h"
#include <winspool.h>
#include <string.h>
#include <wchar.h>
#include <stddef.h>
#include <vector>

typedef BOOL(WINAPI *FuzzConvertFn)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD);

static HANDLE g_printer;
static FuzzConvertFn g_convert;
static LONG g_devmodeSize;           // what DocumentPropertiesW's size query announces
static std::string g_defaultDevmode; // DocumentPropertiesW's own default, the mutation seed
static std::vector<WORD> g_papers;   // DC_PAPERS of the queue

enum { FUZZ_IN_SLOT = 0, FUZZ_OUT_SLOT = 1, FUZZ_AGAIN_SLOT = 2 };
static const size_t FUZZ_SHAPE_BYTES = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);
#define FUZZ_USER_PAPER_FIRST 384
#define FUZZ_USER_PAPER_LAST 393

// The interface DLL the spooler loads for the queue: its configuration file.
static HMODULE FuzzQueueInterfaceDll(void)
{
    DWORD needed = 0;
    GetPrinterDriverW(g_printer, NULL, 2, NULL, 0, &needed);
    std::vector<BYTE> info(needed ? needed : 1);
    if (!needed || !GetPrinterDriverW(g_printer, NULL, 2, info.data(), needed, &needed))
        return NULL;
    const DRIVER_INFO_2W *d = (const DRIVER_INFO_2W *)info.data();
    return d->pConfigFile ? LoadLibraryW(d->pConfigFile) : NULL;
}

int FuzzExportsSetUp(void)
{
    if (g_convert)
        return 1;
    if (!FuzzQueueInstall() || !OpenPrinterW((LPWSTR)FuzzQueueName(), &g_printer, NULL))
        return 0;
    g_devmodeSize = DocumentPropertiesW(NULL, g_printer, (LPWSTR)FuzzQueueName(), NULL, NULL, 0);
    if (g_devmodeSize < (LONG)FUZZ_SHAPE_BYTES)
        return 0;
    g_defaultDevmode.assign((size_t)g_devmodeSize, '\0');
    if (DocumentPropertiesW(NULL, g_printer, (LPWSTR)FuzzQueueName(), (DEVMODEW *)&g_defaultDevmode[0], NULL,
                            DM_OUT_BUFFER) != IDOK)
        return 0;
    int n = DeviceCapabilitiesW(FuzzQueueName(), NULL, DC_PAPERS, NULL, NULL);
    if (n <= 0)
        return 0;
    g_papers.resize((size_t)n);
    DeviceCapabilitiesW(FuzzQueueName(), NULL, DC_PAPERS, (LPWSTR)g_papers.data(), NULL);
    HMODULE ui = FuzzQueueInterfaceDll();
    g_convert = ui ? (FuzzConvertFn)(void *)GetProcAddress(ui, "DrvConvertDevMode") : NULL;
    return g_convert != NULL;
}

static uint16_t FuzzWord(const std::string &s, size_t off)
{
    uint16_t v = 0;
    if (off + 2 <= s.size())
        memcpy(&v, &s[off], 2);
    return v;
}

// The caller's device mode as it hands it over: as many bytes as its sizes say (a device mode
// cannot say less than its size words), placed before the no-access page.
static DEVMODEW *FuzzCallerDevmode(int slot, const std::string &bytes)
{
    std::string dm = bytes;
    if (dm.size() < FUZZ_SHAPE_BYTES)
        dm.resize(FUZZ_SHAPE_BYTES, '\0');
    size_t claimed = (size_t)FuzzWord(dm, offsetof(DEVMODEW, dmSize)) + FuzzWord(dm, offsetof(DEVMODEW, dmDriverExtra));
    dm.resize(claimed > FUZZ_SHAPE_BYTES ? claimed : FUZZ_SHAPE_BYTES, '\0');
    return (DEVMODEW *)FuzzGuardedSlot(slot, dm.data(), dm.size());
}

static int FuzzIsQueuePaper(short code)
{
    if (code >= FUZZ_USER_PAPER_FIRST && code <= FUZZ_USER_PAPER_LAST)
        return 1;
    for (WORD p : g_papers)
        if (p == (WORD)code)
            return 1;
    return 0;
}

// An output device mode of this driver: one of the public sizes with our private part and its
// header at the current version, and a paper the queue offers.
static int FuzzCheckOutput(const DEVMODEW *out, const char *what, char *message, size_t room)
{
    WORD size = out->dmSize;
    if ((size != 188 && size != 212 && size != DM_PUBLIC_SIZE) || out->dmDriverExtra != DM_PRIVATE_SIZE) {
        _snprintf(message, room, "%s: output of shape %u+%u", what, size, out->dmDriverExtra);
        return 0;
    }
    if (DmCheckVersion(out) != 0 || (size == DM_PUBLIC_SIZE && !DmIsHeaderAdoptable(out))) {
        _snprintf(message, room, "%s: output's private header is not current (version %lu)", what,
                  (unsigned long)DmGetStoredVersion(out));
        return 0;
    }
    if (wcsncmp(out->dmDeviceName, FuzzQueueName(), CCHDEVICENAME) != 0) {
        _snprintf(message, room, "%s: output does not carry the queue's name", what);
        return 0;
    }
    if (!FuzzIsQueuePaper(out->dmPaperSize)) {
        _snprintf(message, room, "%s: output carries paper %d, not one of the queue's", what, out->dmPaperSize);
        return 0;
    }
    return 1;
}

// ---- DocumentPropertiesW -------------------------------------------------------------------------

// The modes the spooler hands to the driver (Wine's answers a mode with other bits itself).
static const DWORD kDocPropsModes[] = {
    DM_IN_BUFFER | DM_OUT_BUFFER, DM_IN_BUFFER | DM_OUT_BUFFER, DM_IN_BUFFER | DM_OUT_BUFFER,
    DM_IN_BUFFER | DM_OUT_BUFFER | DM_UPDATE, DM_OUT_BUFFER, DM_IN_BUFFER, 0};

// Input: byte 0 chooses the mode, then the caller's device mode.
void FuzzDocPropsGenerate(FuzzRng *r, std::string *input)
{
    input->assign(1, (char)FuzzBelow(r, sizeof kDocPropsModes / sizeof kDocPropsModes[0]));
    std::string dm = FuzzDevmodeBytes(r, g_defaultDevmode);
    if (FuzzChance(r, 60))
        FuzzDevmodeFields(r, &dm);
    *input += dm;
}

static LONG FuzzDocumentProperties(DEVMODEW *out, DEVMODEW *in, DWORD mode)
{
    FuzzCallStarted();
    return DocumentPropertiesW(NULL, g_printer, (LPWSTR)FuzzQueueName(), out, in, mode);
}

int FuzzDocPropsRun(const std::string &input, char *message, size_t room)
{
    if (input.empty() || !g_convert)
        return 1;
    DWORD mode = kDocPropsModes[(uint8_t)input[0] % (sizeof kDocPropsModes / sizeof kDocPropsModes[0])];
    DEVMODEW *in = FuzzCallerDevmode(FUZZ_IN_SLOT, input.substr(1));
    std::string canary((size_t)g_devmodeSize, '\xCC');
    DEVMODEW *out = (DEVMODEW *)FuzzGuardedSlot(FUZZ_OUT_SLOT, canary.data(), canary.size());
    // The output buffer is given also when the mode does not ask for it, as applications do.
    LONG answer = FuzzDocumentProperties(out, in, mode);
    if (!(mode & DM_OUT_BUFFER)) {
        if (mode == 0 ? answer != g_devmodeSize : answer != IDOK) {
            _snprintf(message, room, "mode 0x%lx answered %ld", mode, answer);
            return 0;
        }
        if (memcmp(out, canary.data(), canary.size()) != 0) {
            _snprintf(message, room, "mode 0x%lx wrote an output it was not given", mode);
            return 0;
        }
        return 1;
    }
    if (answer != IDOK) {
        _snprintf(message, room, "mode 0x%lx answered %ld", mode, answer);
        return 0;
    }
    if (!FuzzCheckOutput(out, "first call", message, room))
        return 0;
    // The output fed back unchanged is the output again.
    std::string first((const char *)out, (size_t)out->dmSize + out->dmDriverExtra);
    DEVMODEW *again = FuzzCallerDevmode(FUZZ_AGAIN_SLOT, first);
    out = (DEVMODEW *)FuzzGuardedSlot(FUZZ_OUT_SLOT, canary.data(), canary.size());
    answer = FuzzDocumentProperties(out, again, mode | DM_IN_BUFFER);
    if (answer != IDOK) {
        _snprintf(message, room, "the output fed back answered %ld", answer);
        return 0;
    }
    for (size_t i = 0; i < first.size(); i++)
        if (((const char *)out)[i] != first[i]) {
            _snprintf(message, room, "the output fed back changed at byte %u (0x%02x -> 0x%02x)", (unsigned)i,
                      (unsigned)(uint8_t)first[i], (unsigned)((const uint8_t *)out)[i]);
            return 0;
        }
    return 1;
}

// ---- DrvConvertDevMode ---------------------------------------------------------------------------

static const DWORD kConvertModes[] = {CDM_CONVERT, CDM_CONVERT, CDM_CONVERT, CDM_CONVERT351, CDM_DRIVER_DEFAULT,
                                      0, 8};
static const LONG kConvertSizes[] = {0, 1, 16, 71, 72, 75, 76, 187, 188, 212, 1203, 1204, 1235, 1236, 1237,
                                     2048, -1, -1236};
static const uint16_t kOutputSizes[] = {220, 220, 212, 188, 0, 1, 100, 219, 221, 0xFFFF};
static const uint16_t kOutputExtras[] = {1016, 1016, 0, 8, 1015, 1017, 0xFFFF};

// Input: the mode (1 byte), the size the caller gives (4), the shape it asks for in the output
// (dmSize and dmDriverExtra, 4), then the input device mode.
void FuzzConvertGenerate(FuzzRng *r, std::string *input)
{
    DWORD mode = kConvertModes[FuzzBelow(r, sizeof kConvertModes / sizeof kConvertModes[0])];
    LONG size = FuzzChance(r, 90) ? kConvertSizes[FuzzBelow(r, sizeof kConvertSizes / sizeof kConvertSizes[0])]
                                  : (LONG)FuzzBelow(r, 70000);
    uint16_t shape[2] = {kOutputSizes[FuzzBelow(r, sizeof kOutputSizes / 2)],
                         kOutputExtras[FuzzBelow(r, sizeof kOutputExtras / 2)]};
    input->assign(1, (char)mode);
    input->append((const char *)&size, 4);
    input->append((const char *)shape, 4);
    std::string dm = FuzzDevmodeBytes(r, g_defaultDevmode);
    if (FuzzChance(r, 40))
        FuzzDevmodeFields(r, &dm);
    *input += dm;
}

int FuzzConvertRun(const std::string &input, char *message, size_t room)
{
    if (input.size() < 9 || !g_convert)
        return 1;
    DWORD mode = (uint8_t)input[0];
    LONG given;
    memcpy(&given, &input[1], 4);
    uint16_t shape[2];
    memcpy(shape, &input[5], 4);
    DEVMODEW *in = FuzzCallerDevmode(FUZZ_IN_SLOT, input.substr(9));
    // The output buffer is as long as the size the caller gives (none for a negative size).
    std::string outBytes(given > 0 ? (size_t)given : 0, '\xCC');
    if (outBytes.size() >= FUZZ_SHAPE_BYTES) {
        memcpy(&outBytes[offsetof(DEVMODEW, dmSize)], &shape[0], 2);
        memcpy(&outBytes[offsetof(DEVMODEW, dmDriverExtra)], &shape[1], 2);
    }
    DEVMODEW *out = (DEVMODEW *)FuzzGuardedSlot(FUZZ_OUT_SLOT, outBytes.data(), outBytes.size());
    LONG size = given;
    FuzzCallStarted();
    SetLastError(0);
    BOOL ok = g_convert((LPWSTR)FuzzQueueName(), in, out, &size, mode);
    DWORD error = GetLastError();
    if (!ok) {
        if (error == ERROR_INSUFFICIENT_BUFFER && size <= given) {
            _snprintf(message, room, "mode %lu: too small a buffer of %ld, but %ld named as needed", mode, given,
                      size);
            return 0;
        }
        return 1;
    }
    if (mode != CDM_CONVERT && mode != CDM_CONVERT351 && mode != CDM_DRIVER_DEFAULT) {
        _snprintf(message, room, "unknown mode %lu succeeded", mode);
        return 0;
    }
    if (given < 0 || size > given) {
        _snprintf(message, room, "mode %lu succeeded with a buffer of %ld and %ld written as its size", mode,
                  given, size);
        return 0;
    }
    if (mode == CDM_CONVERT && (out->dmSize != shape[0] || out->dmDriverExtra != shape[1])) {
        _snprintf(message, room, "the conversion changed the output's shape %u+%u to %u+%u", shape[0], shape[1],
                  out->dmSize, out->dmDriverExtra);
        return 0;
    }
    if (mode == CDM_DRIVER_DEFAULT)
        return FuzzCheckOutput(out, "driver default", message, room);
    return 1;
}
