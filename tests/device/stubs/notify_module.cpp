// Stand-in of the print-notification module: the answers come from NOVX_NOTIFY ("capability
// status, capability flags, value status, value flags"); every call is logged to NOVX_NOTIFY_LOG.
#include "stub_log.h"
#include <stdint.h>

static void Answers(unsigned v[4])
{
    v[0] = 0, v[1] = 3, v[2] = 0, v[3] = 1;
    wchar_t text[128];
    if (GetEnvironmentVariableW(L"NOVX_NOTIFY", text, 128))
        swscanf(text, L"%u %u %u %u", &v[0], &v[1], &v[2], &v[3]);
}

extern "C" uint32_t NMGetPrintNotificationCapability(const char *printer, uint32_t *flags)
{
    wchar_t name[300] = {};
    MultiByteToWideChar(CP_ACP, 0, printer, -1, name, 299);
    StubLog(L"NOVX_NOTIFY_LOG", L"Capability %ls", name);
    unsigned v[4];
    Answers(v);
    *flags = v[1];
    return v[0];
}

extern "C" uint32_t NMGetPrintNotificationValue(uint32_t *flags)
{
    StubLog(L"NOVX_NOTIFY_LOG", L"Value");
    unsigned v[4];
    Answers(v);
    *flags = v[3];
    return v[2];
}
