// Installs the built driver on the test queue once, before test programs run in parallel.
#include "novx_setup.h"
#include <stdio.h>

int main()
{
    bool ok = NovxRefreshDriverFiles() && NovxInstallTestPrinter();
    printf("install test queue: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
