// A queue's stored lists as another program, an old driver or a damaged registry may leave them:
// the font lists and their counts in printer data, the list counts of the per-printer INI. Each
// case starts from none of these values (or from the lists the driver then writes from the model),
// stores its own, then asks the driver through the exports an application calls, with the buffer
// sizes the size queries answered (each buffer ending at a no-access page): DocumentPropertiesW,
// DeviceCapabilitiesW and the external API's lists. The watchdog finds a count that makes a call
// crawl through the registry. The cases of the child processes take turns on the queue.
#include "fuzz.h"
#include "sys.h"
#include "ctx_types.h"
#include "ini.h"
#include "path.h"
#include "novx_setup.h"
#include <string.h>
#include <wchar.h>

static const wchar_t kFuzzQueue[] = L"NOVX Fuzz Queue";

// The values a case may store. Printer data first (REG_BINARY), then INI keys (decimal texts).
enum { FUZZ_IN_PRINTER_DATA, FUZZ_IN_PRINTER_SECTION, FUZZ_IN_LANGUAGE_SECTION };
struct FuzzStoredValue {
    const wchar_t *name;
    int where;
};
static const FuzzStoredValue kValues[] = {
    {L"FontTableNum", FUZZ_IN_PRINTER_DATA}, {L"LastFontTableNum", FUZZ_IN_PRINTER_DATA},
    {L"DefFontTableNum", FUZZ_IN_PRINTER_DATA}, {L"TTFontTable1", FUZZ_IN_PRINTER_DATA},
    {L"DevFontTable1", FUZZ_IN_PRINTER_DATA}, {L"TTFontTable2", FUZZ_IN_PRINTER_DATA},
    {L"DevFontTable2", FUZZ_IN_PRINTER_DATA}, {L"TTFontDefTable1", FUZZ_IN_PRINTER_DATA},
    {L"DevFontDefTable1", FUZZ_IN_PRINTER_DATA}, {L"DeviceFontNum", FUZZ_IN_PRINTER_DATA},
    {L"DeviceFont", FUZZ_IN_PRINTER_DATA}, {L"OptionFontNum", FUZZ_IN_PRINTER_DATA},
    {L"OptionFont", FUZZ_IN_PRINTER_DATA}, {L"PluginIDCount", FUZZ_IN_PRINTER_DATA},
    {L"CustomMediaDataNum", FUZZ_IN_PRINTER_DATA}, {L"Count", FUZZ_IN_PRINTER_SECTION},
    {L"QualityCount", FUZZ_IN_PRINTER_SECTION}, {L"StampCount", FUZZ_IN_LANGUAGE_SECTION},
    {L"CmmCount", FUZZ_IN_LANGUAGE_SECTION}, {L"CmmMax", FUZZ_IN_LANGUAGE_SECTION},
    {L"FreeSizeCount", FUZZ_IN_LANGUAGE_SECTION},
};
enum { FUZZ_VALUE_COUNT = sizeof kValues / sizeof kValues[0] };

static HANDLE g_printer, g_turn;
static std::wstring g_ini, g_printerSection, g_langSection;

typedef int(WINAPI *FuzzApiEnable)(const char *);
typedef int(WINAPI *FuzzApiInit)(int, void *);
typedef int(WINAPI *FuzzApiGetCaps)(int, int, void *);
typedef int(WINAPI *FuzzApiDisable)(int);
static FuzzApiEnable g_apiEnable;
static FuzzApiInit g_apiInit;
static FuzzApiGetCaps g_apiGetCaps;
static FuzzApiDisable g_apiDisable;

static const wchar_t *FuzzSectionOf(int where)
{
    return where == FUZZ_IN_PRINTER_SECTION ? g_printerSection.c_str() : g_langSection.c_str();
}

// Wine's spooler deletes no printer-data value: its registry key is the way there.
static void FuzzDeletePrinterData(const wchar_t *name)
{
    if (DeletePrinterDataExW(g_printer, (LPWSTR)L"PrinterDriverData", (LPWSTR)name) == ERROR_SUCCESS)
        return;
    std::wstring key = std::wstring(L"System\\CurrentControlSet\\Control\\Print\\Printers\\") + kFuzzQueue +
                       L"\\PrinterDriverData";
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name);
}

static void FuzzStoreValue(int i, const std::string *bytes)
{
    if (kValues[i].where == FUZZ_IN_PRINTER_DATA) {
        if (!bytes)
            FuzzDeletePrinterData(kValues[i].name);
        else
            SetPrinterDataW(g_printer, (LPWSTR)kValues[i].name, REG_BINARY,
                            (LPBYTE)(bytes->empty() ? "" : bytes->data()), (DWORD)bytes->size());
        return;
    }
    std::wstring text;
    if (bytes)
        text.assign((const wchar_t *)bytes->data(), bytes->size() / sizeof(wchar_t));
    IniWriteString(FuzzSectionOf(kValues[i].where), kValues[i].name, bytes ? text.c_str() : NULL, g_ini.c_str());
}

int FuzzPrinterDataSetUp(void)
{
    DriverContext *ctx = FuzzQueueContext();
    if (!ctx || !OpenPrinterW((LPWSTR)kFuzzQueue, &g_printer, NULL))
        return 0;
    g_ini = PathGetPrinterIni(ctx);
    g_printerSection = SysGetPrinterName(ctx);
    g_langSection = IniGetLangSection(ctx);
    if (g_ini.empty() || g_printerSection.empty() || g_langSection.empty())
        return 0;
    g_turn = CreateMutexW(NULL, FALSE, L"Local\\NovxFuzzPrinterDataTurn");
    HMODULE api = LoadLibraryW((NovxDriverDir() + L"\\novxexc.dll").c_str());
    if (api) {
        g_apiEnable = (FuzzApiEnable)(void *)GetProcAddress(api, "NOVXDrvEnable");
        g_apiInit = (FuzzApiInit)(void *)GetProcAddress(api, "NOVXDrvInit");
        g_apiGetCaps = (FuzzApiGetCaps)(void *)GetProcAddress(api, "NOVXDrvGetCaps");
        g_apiDisable = (FuzzApiDisable)(void *)GetProcAddress(api, "NOVXDrvDisable");
    }
    return 1;
}

// Input: byte 0 says whether the case starts from the model's lists (1) or from none (0); then
// values one after another, each {uint8 value number, uint16 length, bytes}.
void FuzzPrinterDataGenerate(FuzzRng *r, std::string *input)
{
    static const uint16_t kCounts[] = {0, 1, 2, 3, 16, 255, 256, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
    input->assign(1, (char)(FuzzChance(r, 60) ? 1 : 0));
    int values = 1 + (int)FuzzBelow(r, 6);
    for (int v = 0; v < values; v++) {
        uint8_t i = (uint8_t)FuzzBelow(r, FUZZ_VALUE_COUNT);
        std::string bytes;
        const wchar_t *name = kValues[i].name;
        if (kValues[i].where != FUZZ_IN_PRINTER_DATA) {
            std::string number = FuzzNumberText(r);
            std::wstring wide(number.begin(), number.end());
            bytes.assign((const char *)wide.data(), wide.size() * sizeof(wchar_t));
        } else if (wcsstr(name, L"Num") || wcsstr(name, L"Count")) {
            uint32_t count = FuzzChance(r, 80) ? kCounts[FuzzBelow(r, sizeof kCounts / 2)] : (uint32_t)FuzzNext(r);
            // Mostly the count's own width, sometimes another.
            static const uint32_t kWidths[] = {2, 2, 2, 4, 1, 0, 3};
            uint32_t width = wcscmp(name, L"PluginIDCount") == 0 && FuzzChance(r, 80)
                                 ? 4 : kWidths[FuzzBelow(r, sizeof kWidths / sizeof kWidths[0])];
            bytes.assign((const char *)&count, width);
        } else {
            // Font records of 68 bytes, table halves of 64, or neither.
            uint32_t unit = wcsstr(name, L"Table") ? 64 : 68;
            uint32_t length = FuzzChance(r, 70) ? unit * FuzzBelow(r, 4) : FuzzBelow(r, 300);
            bytes = FuzzRandomBytes(r, length, "\x00\x41\xff");
            bytes.resize(length, 'A');
        }
        uint16_t length = (uint16_t)bytes.size();
        input->append((const char *)&i, 1);
        input->append((const char *)&length, 2);
        *input += bytes;
    }
}

static int FuzzCheckCaps(const wchar_t *name, WORD capability, size_t entryBytes, char *message, size_t room)
{
    int n = DeviceCapabilitiesW(name, L"FILE:", capability, NULL, NULL);
    if (n < -1) {
        _snprintf(message, room, "DeviceCapabilitiesW(%u) answered %d", capability, n);
        return 0;
    }
    if (n <= 0)
        return 1;
    wchar_t *out = (wchar_t *)FuzzGuardedSlot(1, NULL, (size_t)n * entryBytes);
    int again = DeviceCapabilitiesW(name, L"FILE:", capability, out, NULL);
    if (again != n) {
        _snprintf(message, room, "DeviceCapabilitiesW(%u) answered %d for its list of %d", capability, again, n);
        return 0;
    }
    return 1;
}

// An external-API list: the size from the call without a buffer, then the list in that room.
static int FuzzCheckApiList(int handle, int capability, size_t entryBytes, char *message, size_t room)
{
    int n = g_apiGetCaps(handle, capability, NULL);
    if (n <= 0)
        return 1;
    void *out = FuzzGuardedSlot(1, NULL, (size_t)n * entryBytes);
    int again = g_apiGetCaps(handle, capability, out);
    if (again != n && again != -1) {
        _snprintf(message, room, "NOVXDrvGetCaps(%d) answered %d for its list of %d", capability, again, n);
        return 0;
    }
    return 1;
}

static LONG FuzzDevmodeSize(void)
{
    return DocumentPropertiesW(NULL, g_printer, (LPWSTR)kFuzzQueue, NULL, NULL, 0);
}

static int FuzzPrinterDataCase(const std::string &input, char *message, size_t room)
{
    for (int i = 0; i < FUZZ_VALUE_COUNT; i++)
        FuzzStoreValue(i, NULL);
    if (input.empty())
        return 1;
    if (input[0] == 1)
        FuzzDevmodeSize(); // the driver stores the model's font lists where none are
    for (size_t at = 1; at + 3 <= input.size();) {
        uint8_t i = (uint8_t)input[at];
        uint16_t length;
        memcpy(&length, input.data() + at + 1, 2);
        at += 3;
        if (length > input.size() - at)
            length = (uint16_t)(input.size() - at);
        std::string bytes = input.substr(at, length);
        at += length;
        if (i < FUZZ_VALUE_COUNT)
            FuzzStoreValue(i, &bytes);
    }

    LONG size = FuzzDevmodeSize();
    if (size < (LONG)sizeof(DEVMODEW)) {
        _snprintf(message, room, "DocumentPropertiesW's size query answered %ld", size);
        return 0;
    }
    DEVMODEW *out = (DEVMODEW *)FuzzGuardedSlot(0, NULL, (size_t)size);
    memset(out, 0, (size_t)size);
    LONG rc = DocumentPropertiesW(NULL, g_printer, (LPWSTR)kFuzzQueue, out, NULL, DM_OUT_BUFFER);
    if (rc != IDOK || out->dmSize != sizeof(DEVMODEW) || out->dmSize + out->dmDriverExtra > (DWORD)size) {
        _snprintf(message, room, "DocumentPropertiesW answered %ld with a device mode of %u+%u in %ld bytes", rc,
                  out->dmSize, out->dmDriverExtra, size);
        return 0;
    }
    if (!FuzzCheckCaps(kFuzzQueue, DC_PAPERS, sizeof(WORD), message, room) ||
        !FuzzCheckCaps(kFuzzQueue, DC_PAPERNAMES, 64 * sizeof(wchar_t), message, room) ||
        !FuzzCheckCaps(kFuzzQueue, DC_BINNAMES, 24 * sizeof(wchar_t), message, room))
        return 0;

    if (g_apiEnable && g_apiInit && g_apiGetCaps && g_apiDisable) {
        char queue[64];
        WideCharToMultiByte(CP_ACP, 0, kFuzzQueue, -1, queue, sizeof queue, NULL, NULL);
        int handle = g_apiEnable(queue);
        if (handle) {
            g_apiInit(handle, NULL);
            // Stamp names, quality-set names and colour-matching names: 64 bytes each.
            int ok = FuzzCheckApiList(handle, 33, 64, message, room) &&
                     FuzzCheckApiList(handle, 272, 64, message, room) &&
                     FuzzCheckApiList(handle, 282, 64, message, room);
            g_apiDisable(handle);
            if (!ok)
                return 0;
        }
    }
    return 1;
}

int FuzzPrinterDataRun(const std::string &input, char *message, size_t room)
{
    if (!g_printer)
        return 1;
    if (g_turn)
        WaitForSingleObject(g_turn, INFINITE); // abandoned by a child that was ended: ours
    int sound = FuzzPrinterDataCase(input, message, room);
    if (g_turn)
        ReleaseMutex(g_turn);
    return sound;
}
