// Installs the built driver on the test queues once, before test programs run in parallel.
// Queues are added here, in a process of their own: Wine's AddPrinterW runs the interface DLL in
// the calling process, and what it keeps there (the terminal-server answer of the driver's
// folder, for one) would outlast the state a test sets up afterwards.
#include "novx_setup.h"
#include <stdio.h>

int main()
{
    // The queues of the device-communication tests and their server-synchronisation client.
    static const wchar_t *const kMoreQueues[] = {L"NOVX Device Printer", L"NOVX Sync Client"};
    bool ok = NovxRefreshDriverFiles() && NovxInstallTestPrinter();
    for (const wchar_t *name : kMoreQueues)
        ok = ok && NovxInstallTestPrinter(name);
    // The external API's queue on the test model.
    ok = ok && NovxInstallTestModelPrinter();
    printf("install test queue: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
