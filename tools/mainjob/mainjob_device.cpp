// The main job's device step: the simulated printer of the shipped model answers a device query
// through the bidirectional library stand-in, and the job-control stand-in receives the
// driver information, both installed in the driver directory as the maker's modules would be.
#include "mainjob.h"
#include "novx_setup.h"
#include "bidi.h"
#include "ctx.h"
#include "dm.h"
#include "file.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "jc.h"
#include "path.h"
#include "sys.h"
#include <winspool.h>
#include <stdio.h>
#include <string>
#include <vector>

// Copies two modules into the driver directory, switches the queue to bidirectional support, then
// runs a silent device query and checks what it stored. Trays, options, memory and firmware are
// read back from the items of one driver context, which the driver information for the job-control
// module is sent from as well. The modules are put in place before the query and the send, and the
// context lives between the library's attach and detach. A failed step is reported and the run
// goes on, except that without a context the query part is skipped.
static bool InstallModule(const std::wstring &driverDir, const wchar_t *built, const wchar_t *name)
{
    return CopyFileW((NovxBinDir() + L"\\" + built).c_str(), (driverDir + L"\\" + name).c_str(), FALSE) != FALSE;
}

// Reads the whole level 2 record, sets one attribute bit and writes it back, so the queue's other
// settings keep their values.
static bool EnableBidi(HANDLE printer)
{
    DWORD needed = 0;
    // This call is expected to fail; it only fills in the size. A size still at zero means the
    // query itself failed, and the function answers false.
    GetPrinterW(printer, 2, NULL, 0, &needed);
    std::vector<BYTE> buf(needed ? needed : 1);
    if (!needed || !GetPrinterW(printer, 2, buf.data(), needed, &needed))
        return false;
    auto *info = (PRINTER_INFO_2W *)buf.data();
    info->Attributes |= PRINTER_ATTRIBUTE_ENABLE_BIDI;
    // With NULL here SetPrinterW leaves the queue's security alone; passing the descriptor back
    // would ask for a change of permissions as well.
    info->pSecurityDescriptor = NULL;
    return SetPrinterW(printer, 2, buf.data(), 0) != FALSE;
}

// The accepted model name of the driver, written when the driver INI has none yet.
static void AcceptSimulatedModel(DriverContext *ctx)
{
    const wchar_t *ini = PathGetDriverIni(ctx);
    wchar_t model[64] = {};
    GetPrivateProfileStringW(L"Models", SysGetDriverName(ctx), L"", model, 64, ini);
    // A model name already in the INI is kept, so only an empty or absent entry is filled.
    if (!model[0]) {
        WritePrivateProfileStringW(L"Models", SysGetDriverName(ctx), L"NOVX MF4520", ini);
        // All NULLs write no value: the call flushes the INI text Windows may still hold in its
        // cache.
        WritePrivateProfileStringW(NULL, NULL, NULL, ini);
    }
}

// Joins the names of the items in the range, both ends included, whose raw value isn't zero;
// "none" if there are none. The last id must stay below 65535, or the 16-bit counter would wrap
// and the loop would not end.
static std::string ListSet(DriverContext *ctx, uint16_t first, uint16_t last)
{
    std::string out;
    for (uint16_t id = first; id <= last; id++) {
        if (!ItmGetRaw(ctx, id))
            continue;
        const wchar_t *name = ItmGetName(ctx, id);
        char narrow[64] = {};
        WideCharToMultiByte(CP_ACP, 0, name ? name : L"?", -1, narrow, sizeof narrow, NULL, NULL);
        out += out.empty() ? "" : " ";
        out += narrow;
    }
    return out.empty() ? "none" : out;
}

void MainJobQueryDevice(HANDLE printer, const std::wstring &driverDir)
{
    // The second copy is only tried when the first worked, so one result covers both.
    bool installed = InstallModule(driverDir, L"bidi_library.dll", BIDI_LIBRARY)
        && InstallModule(driverDir, L"jc_module.dll", JC_MODULE_FILE);
    MainJobStep("install the device-query and job-control stand-ins", installed);
    MainJobStep("enable bidirectional support on the queue", EnableBidi(printer));
    SysLibraryAttach();
    DriverContext *ctx = CtxOpenWithFlags(printer, printer, 1, CTX_KIND_DOCUMENT);
    MainJobStep("open a context with settings (shared library)", ctx != NULL);
    if (ctx) {
        FileCreateDataDir(ctx);
        // Done before the query, so the driver INI has a model entry by the time the device is
        // asked.
        AcceptSimulatedModel(ctx);
        char detail[256];
        int ok = BidiQuerySilent(ctx);
        MainJobStep("silent device query of the simulated printer", ok == 1);
        printf("    installed trays: %s\n", ListSet(ctx, 10111, 10142).c_str());
        printf("    installed options: %s %s\n", ListSet(ctx, 10014, 10045).c_str(),
               ListSet(ctx, 10046, 10109).c_str());
        wchar_t version[32] = {};
        ItmGetText(ctx, ItmFindRecord(ctx, ITEM_ndmSystemVersion), version);
        snprintf(detail, sizeof detail, "%u KB, firmware %ls, device data %s",
                 (unsigned)ItmGetRaw(ctx, ITEM_ndmPrinterMemory), version,
                 DmGetBidiSupportFlag(ctx) ? "available" : "not available");
        // The item counts in KB: 262144 KB are 256 MB, the amount this step expects from the
        // simulated printer.
        MainJobStep("memory and firmware from the device", ItmGetRaw(ctx, ITEM_ndmPrinterMemory) == 262144, detail);
        snprintf(detail, sizeof detail, "BidiFlag %d", BidiIsFlagValid(printer));
        MainJobStep("device data marked valid in printer data", BidiIsFlagValid(printer) == 1, detail);

        std::wstring log = NovxOutputDir() + L"\\mainjob-jobcontrol.txt";
        // Removes the log of an earlier run, so its calls can't be taken for this one's.
        DeleteFileW(log.c_str());
        SetEnvironmentVariableW(L"NOVX_JC_LOG", log.c_str());
        uint32_t status = JcSendDriverInfo(ctx);
        // The variable belongs to the whole process, so it is cleared as soon as the send is over.
        SetEnvironmentVariableW(L"NOVX_JC_LOG", NULL);
        snprintf(detail, sizeof detail, "status %u, calls in %ls", status, log.c_str());
        MainJobStep("driver information to the job-control module", status == 0, detail);
        // The last use of the context, and ahead of the detach below, which also runs when no
        // context was opened.
        CtxReleaseAs(ctx, CTX_RELEASE_DESTROY);
    }
    SysLibraryDetach();
}
