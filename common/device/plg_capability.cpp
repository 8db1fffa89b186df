// The queue's mark that its printer-properties sheet shows the tint-block plug-in's page.
#include "plg.h"
#include "reg.h"

int PlgWriteCapabilityValue(HANDLE printer, const uint32_t *value, DriverContext *)
{
    return value && RegSetPrinterDataTyped(printer, value, sizeof *value, REG_DWORD, L"NCapability");
}
