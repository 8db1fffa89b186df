// What a status monitor needs to drive the model data DLL: the exports, the records laid out
// by their byte offsets, and query/reply trees built from global-heap nodes.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>
#include <string>
#include <vector>

struct MdlDll {
    HMODULE h = NULL;
    void *(WINAPI *CreateBitmapInfo)(uint32_t, void *, uint32_t);
    BOOL(WINAPI *DisposeBitmapInfo)(void *);
    HBITMAP(WINAPI *LoadBitmap)(const char *);
    BOOL(WINAPI *GetStatusString)(uint32_t, void *, uint32_t, uint32_t, char *, uint32_t *);
    BOOL(WINAPI *GetDeviceName)(uint32_t, const void *, uint32_t, char *, uint32_t *);
    BOOL(WINAPI *PMInfoToPrnInfoEx)(uint32_t, void *, uint32_t, uint32_t, void *);
    BOOL(WINAPI *PrnInfoExToPrnInfo)(void *, void *, uint32_t);
    void *(WINAPI *CreateQueryInfo)(void *, uint32_t, uint32_t);
    void *(WINAPI *CreateEmulUniqQueryInfo)(void *, uint32_t, uint32_t, uint32_t);
    BOOL(WINAPI *SetCentroDataTo)(void *, uint32_t, void *, uint32_t);
    BOOL(WINAPI *GetDllVersion)(void *);
    BOOL(WINAPI *GetPeripheralProfile)(uint32_t, void *, uint32_t *);
    BOOL(WINAPI *SetLocale)(const char *);
    BOOL(WINAPI *GetStatusHelpFileName)(uint32_t, void *, uint32_t, char *, uint32_t *);
    void *(WINAPI *LoadDIBitmap)(const char *);
    BOOL(WINAPI *GetPalette)(LOGPALETTE *, uint32_t *);
};

// The DLL, loaded once for the whole program.
const MdlDll &Mdl();

// ---- Records by offset ------------------------------------------------------------------

template <class T> T &At(void *base, size_t offset) { return *(T *)((uint8_t *)base + offset); }

// PrnInfoEx field offsets.
enum : size_t {
    RX_SIZE = 0, RX_ENGINE_COUNT = 8, RX_ENGINE = 16, RX_MODEL = 24, RX_MAKER = 32, RX_DESC = 40,
    RX_SYS = 48, RX_MAINPROG = 56, RX_NPS = 64, RX_MEMORY = 72, RX_STATE = 76, RX_MODEL_INDEX = 77,
    RX_NOT_READY = 78, RX_ERROR = 79, RX_FLAG80 = 80, RX_NO_RESPONSE = 81, RX_EMUL_SUMMARY = 84,
    RX_EMUL_COUNT = 88, RX_EMUL = 96, RX_FONT_COUNT = 104, RX_FONT = 112, RX_TRAY_SUMMARY = 120,
    RX_TRAY_COUNT = 124, RX_TRAY = 128, RX_BIN_SUMMARY = 136, RX_BIN_COUNT = 140, RX_BIN = 144,
    RX_OPTION_COUNT = 152, RX_OPTION = 160, RX_UNIQ_COUNT = 168, RX_UNIQ = 176,
    RX_COUNTER_COUNT = 220, RX_COUNTER = 224, RX_SUPPLY_COUNT = 232, RX_SUPPLY = 240,
};

// A PrnInfoEx as the monitor allocates it: a zeroed block whose size field says 404.
struct Record {
    uint8_t bytes[512];
    explicit Record(uint32_t size = 404);
    ~Record(); // releases the strings and nodes the DLL wrote into it
    Record(const Record &) = delete;
    Record &operator=(const Record &) = delete;
    void *p() { return bytes; }
    uint32_t u32(size_t off) { return At<uint32_t>(bytes, off); }
    uint8_t u8(size_t off) { return bytes[off]; }
    std::string str(size_t off); // "<null>" for a null pointer
    std::vector<uint8_t *> list(size_t off);
    std::vector<uint16_t> ids(size_t off);
    // Adds a node of the given size and id to a list as the monitor would.
    uint8_t *add(size_t headOff, size_t countOff, uint32_t size, uint16_t id);
};

// ---- Query nodes ------------------------------------------------------------------------

struct Node; // opaque: a QueryNode
enum : size_t { QN_TYPE = 0, QN_PARENT = 8, QN_CHILD = 16, QN_NEXT = 24, QN_LAST = 32, QN_LENGTH = 40, QN_DATA = 48 };

Node *NewNode(int32_t type, const void *data = NULL, uint32_t length = 0, Node *parent = NULL);
Node *NewText(int32_t type, const std::string &text, Node *parent = NULL); // length counts NUL
int32_t NodeType(Node *n);
uint32_t NodeLength(Node *n);
Node *NodeChild(Node *n);
Node *NodeNext(Node *n);
Node *NodeParent(Node *n);
std::string NodeText(Node *n);
void AppendChild(Node *parent, Node *child);
void FreeTree(Node *root);
std::vector<Node *> Children(Node *n);

// ---- Helpers ----------------------------------------------------------------------------

static const std::string kExitSeq = "\x1b%-12345X"; // ESC %-12345X
// Runs a reply tree {type root; query (optional); PJL reply (optional); device ID (optional)}
// through PatSetCentroDataTo; the query tree is consumed. Returns the export's result, and the
// last error in *error.
BOOL FeedReply(Record &r, Node *query, const char *pjl, const char *deviceId, DWORD *error,
               int32_t rootType = 2);
