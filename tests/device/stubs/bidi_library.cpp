// Stand-in of the bidirectional-communication library nq4man64.dll: a simulated printer of the
// shipped model with four trays, a duplex unit, a bank and a finisher and 256 MB of memory.
#include "bidi_device.h"

static void SimulateShippedModel()
{
    SimDevice &d = SimGetDevice();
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
}

extern "C" int NestaInitializeBidiApiV2W(void *record)
{
    SimulateShippedModel();
    SimFillTable((char *)record + 8);
    return 1;
}
