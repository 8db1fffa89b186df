// Benchmark of the model data DLL's reply intake: replies parsed per second through
// PatSetCentroDataTo, as a status monitor hands them over (a reply tree with one PJL node and
// the device record it keeps), against a plain copy of the same bytes.
//
// Usage: novx_reply_bench.exe [seconds per figure]   (default 1)
#include "novx_setup.h"
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

typedef BOOL(WINAPI *SetCentroFn)(void *, uint32_t, void *, uint32_t);

// The full configuration reply of a device with three paper trays and its finishing options.
static const char kConfigReply[] =
    "@PJL INFO CONFIG\r\n"
    "IN TRAYS [3 ENUMERATED]\r\n"
    "\tINTRAY1\r\n"
    "\tINTRAY2\r\n"
    "\tINTRAY3\r\n"
    "OUT TRAYS [3 ENUMERATED]\r\n"
    "\tOUTTRAYFINISH1000\r\n"
    "\tOUTTRAYMAILBOX\r\n"
    "\tOUTTRAYJOINT\r\n"
    "DUPLEX\r\n"
    "DISK\r\n"
    "MEMORY=268435456\r\n"
    "VERSION [4 ENUMERATED]\r\n"
    "\tFIRMWARE=1.10\r\n"
    "\tNXDL=2.05\r\n"
    "\tPOSTSCRIPT=\"3.01 (2005)\"\r\n"
    "\tPCLXL=\"2.00\"\r\n"
    "PUNCH [2 ENUMERATED]\r\n"
    "\tUS3\r\n"
    "\tUS2\r\n"
    "\f";

static const char kStatusReply[] =
    "@PJL INFO STATUS\r\n"
    "CODE=10001\r\n"
    "DISPLAY=\"Ready\"\r\n"
    "ONLINE=TRUE\r\n"
    "\f";

struct Node {
    int32_t type;
    Node *parent, *firstChild, *nextSibling, *lastChild;
    uint32_t dataLength, reserved;
};

static double Seconds()
{
    static LARGE_INTEGER freq;
    if (!freq.QuadPart)
        QueryPerformanceFrequency(&freq);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)freq.QuadPart;
}

static void FreeRecord(uint8_t *rec)
{
    for (size_t off : {24, 32, 40, 48, 56, 64})
        if (*(void **)(rec + off))
            GlobalFree(*(void **)(rec + off));
    for (size_t off : {16, 96, 112, 128, 144, 160, 176, 224, 240})
        for (uint8_t *n = *(uint8_t **)(rec + off); n;) {
            uint8_t *next = *(uint8_t **)n;
            GlobalFree(n);
            n = next;
        }
}

// Replies per second through the export, and plain copies of the same bytes per second.
static void Measure(SetCentroFn setCentro, const char *name, const char *reply, double budget)
{
    size_t length = strlen(reply) + 1;
    Node *root = (Node *)GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(Node));
    Node *pjl = (Node *)GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(Node) + length);
    root->type = 2;
    pjl->type = 1000;
    pjl->dataLength = (uint32_t)length;
    memcpy(pjl + 1, reply, length);
    pjl->parent = root;
    root->firstChild = root->lastChild = pjl;
    uint8_t rec[512] = {};
    *(uint32_t *)rec = 404;
    if (!setCentro(root, 0, rec, 2)) {
        printf("%s: the reply was refused (error %lu)\n", name, GetLastError());
        return;
    }
    uint64_t parsed = 0;
    double start = Seconds(), now = start;
    while (now - start < budget) {
        for (int i = 0; i < 1000; i++)
            setCentro(root, 0, rec, 2);
        parsed += 1000;
        now = Seconds();
    }
    double parseRate = parsed / (now - start);

    char *copy = (char *)malloc(length);
    uint64_t copies = 0;
    start = now = Seconds();
    while (now - start < budget) {
        for (int i = 0; i < 1000; i++) {
            memcpy(copy, reply, length);
            __asm__ __volatile__("" : : "r"(copy) : "memory");
        }
        copies += 1000;
        now = Seconds();
    }
    double copyRate = copies / (now - start);
    printf("%-32s %5zu bytes  %12.0f replies/s (%6.1f MB/s)  plain copy %12.0f/s  (%.0fx the copy's time)\n",
           name, length, parseRate, parseRate * length / 1e6, copyRate, copyRate / parseRate);
    free(copy);
    FreeRecord(rec);
    GlobalFree(pjl);
    GlobalFree(root);
}

int wmain(int argc, wchar_t **argv)
{
    double budget = argc > 1 ? _wtof(argv[1]) : 1.0;
    if (budget <= 0)
        budget = 1.0;
    HMODULE dll = LoadLibraryW((NovxBinDir() + L"\\novxmdl64.dll").c_str());
    SetCentroFn setCentro = dll ? (SetCentroFn)GetProcAddress(dll, "PatSetCentroDataTo") : NULL;
    if (!setCentro) {
        printf("novxmdl64.dll or its PatSetCentroDataTo not found beside the benchmark\n");
        return 1;
    }
    Measure(setCentro, "INFO CONFIG (three trays)", kConfigReply, budget);
    Measure(setCentro, "INFO STATUS", kStatusReply, budget);
    return 0;
}
