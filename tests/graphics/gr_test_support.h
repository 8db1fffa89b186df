// Helpers of the graphics tests: a bare PDEV with a capturing output, and a reader of the job
// byte stream.
#pragma once
#include "gr_pdev.h"
#include "gr_rec.h"
#include <map>
#include <string>
#include <vector>
#include <stdint.h>

// Collects what the write procedure receives; can be told to fail or to report short writes.
struct CaptureOutput {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> pieces;
    int failAfter = -1;      // pieces accepted before the write procedure answers FALSE
    int shortBy = 0;         // reported bytes written = piece - shortBy
};
BOOL WINAPI CaptureWrite(HANDLE output, LPVOID data, DWORD count, LPDWORD written);

// A PDEV with a pool, magic words and an empty stream bound to a capture; no context.
struct BarePdev {
    PdevState *pdev = nullptr;
    CaptureOutput out;
    BarePdev();
    ~BarePdev();
    DrawingRecordStream *stream() { return &pdev->stream; }
};

// One block of a job stream.
struct JobBlock {
    uint8_t type;
    std::vector<uint8_t> payload;
};
// Splits a job byte stream into blocks; false when a header runs past the end.
bool SplitBlocks(const std::vector<uint8_t> &bytes, std::vector<JobBlock> *blocks);
std::string BlockTypes(const std::vector<JobBlock> &blocks);   // "F3 F3 F4 F0 F5 F1"
std::string PayloadText(const JobBlock &block);
// The records of a page (joined 0xF5 payloads), split by their lengths into opcode lists.
std::vector<uint8_t> RecordOpcodes(const std::vector<uint8_t> &records);

std::vector<uint8_t> ReadWholeFile(const std::wstring &path);

// DrvEnableDriver of the graphics code linked into the test program (for NovxEngOpenWith).
BOOL APIENTRY TestEnableDriver(ULONG version, ULONG size, DRVENABLEDATA *data);
// Items the linked DrvEnablePDEV sets in its context (then reads the settings again).
void TestSetItemOverrides(const std::map<uint16_t, uint32_t> &items);
