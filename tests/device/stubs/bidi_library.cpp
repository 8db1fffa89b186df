// Stand-in of the bidirectional-communication library nq4man64.dll: a simulated printer of the
// shipped model with four trays, a duplex unit, a bank, a finisher and 256 MB of memory.
// NOVX_BIDI_MODEL replaces the model name it reports; NOVX_BIDI_MODE makes it misbehave:
// "not-ready" opens without the ready flag, "connect-busy" fails the connect with error 102
// (already connected), "connect-fails" fails it with another error, "no-trays" knows no trays.
#include "bidi_device.h"
#include "stub_log.h"

static void SimulateShippedModel()
{
    SimDevice &d = SimGetDevice();
    d = SimDevice();
    d.model = L"NOVX MF4520";
    d.trays = {3, 4, 5, 2};
    d.papers = {5, 9, 23, 1};
    d.media = {1, 1, 3, 0};
    d.attributes = {0x4, 0, 0, 0x8};
    d.options = {1, 102, 32, 133};
    d.memory = {268435456u};
    d.systemVersion = "1.20";
    d.emulationVersion = "2.05";
    d.other = "NOVX";
    wchar_t model[64];
    DWORD n = GetEnvironmentVariableW(L"NOVX_BIDI_MODEL", model, 64);
    if (n && n < 64)
        d.model = model;
    if (StubSetting(L"NOVX_BIDI_MODE", L"not-ready"))
        d.ready = 0;
    if (StubSetting(L"NOVX_BIDI_MODE", L"connect-busy"))
        d.connectResult = 0, d.connectError = ERROR_SEM_IS_SET;
    if (StubSetting(L"NOVX_BIDI_MODE", L"connect-fails"))
        d.connectResult = 0, d.connectError = ERROR_GEN_FAILURE;
    if (StubSetting(L"NOVX_BIDI_MODE", L"no-trays"))
        d.trays.clear();
}

extern "C" int NestaInitializeBidiApiV2W(void *record)
{
    SimulateShippedModel();
    SimFillTable((char *)record + 8);
    StubLog(L"NOVX_BIDI_LOG", L"initialise");
    return 1;
}
