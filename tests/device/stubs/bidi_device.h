// A simulated device behind the bidirectional library's procedure table: the answers a test
// sets (or, in the library stand-in, those of the shipped model's printer).
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

struct SimDevice {
    std::wstring model = L"NOVX MF4520";
    int ready = 1;
    int connectResult = 1;
    DWORD connectError = 0;
    std::vector<uint32_t> trays, papers, media, attributes, options;
    int32_t trayResult = -2;          // return value of code 1 (-2: the entry count)
    std::vector<uint32_t> memory;     // code 11
    int32_t memoryResult = 1;
    std::string systemVersion, emulationVersion, other;
    int memoryTypeBytes = 4;          // -1: the call fails
    uint32_t memoryType = 1;
    int32_t customCount = 0;          // code 80
    std::vector<uint32_t> customCodes, customCharsets;
    std::string customNames;          // code 82: the bytes as they are
    std::vector<std::string> calls;
};

// The device the table's procedures answer for.
SimDevice &SimGetDevice();
// Fills a procedure table (the layout of the driver's BidiApiTable) with the simulation.
void SimFillTable(void *table);
