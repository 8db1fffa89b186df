// The device information record (PrnInfoEx) the status monitor keeps per device function,
// the payloads of its lists, and the accessors every part of the DLL goes through.
#pragma once
#include "pat.h"

struct PrnInfoEx {
    uint32_t size;
    uint32_t unused4;
    uint32_t engineStatusCount;
    ListNode *pEngineStatus;
    char *pModelName;
    char *pMakerName;
    char *pDescription;
    char *pSYSVersion;
    char *pMainProgVersion;
    char *pNPSVersion;
    int32_t memoryKB;
    uint8_t deviceState;
    uint8_t modelIndex;
    uint8_t notReady;
    uint8_t errorFlag;
    uint8_t flag80;
    uint8_t noResponse;
    uint8_t unused82[2];
    int32_t emulSummary;
    uint32_t loadedEmulCount;
    ListNode *pLoadedEmul;
    uint32_t loadedFontCount;
    ListNode *pLoadedFont;
    int32_t traySummary;
    uint32_t trayCount;
    ListNode *pTrayInfo;
    int32_t binSummary;
    uint32_t outBinCount;
    ListNode *pOutBinInfo;
    uint32_t deviceInfoCount;
    ListNode *pDeviceInfo;
    uint32_t emulUniqCount;
    ListNode *pEmulUniqInfo;
    uint8_t unused184[36];
    uint32_t counterCount;
    ListNode *pCounterInfo;
    uint32_t supplyCount;
    ListNode *pSupplyInfo;
    uint32_t colorCorrectionCount;
    ListNode *pColorCorrection;
    uint32_t customMediaCount;
    ListNode *pCustomMediaInfo;
};
static_assert(sizeof(PrnInfoEx) == 280, "PrnInfoEx layout");
static_assert(offsetof(PrnInfoEx, memoryKB) == 72 && offsetof(PrnInfoEx, emulSummary) == 84,
              "PrnInfoEx layout");
static_assert(offsetof(PrnInfoEx, pTrayInfo) == 128 && offsetof(PrnInfoEx, counterCount) == 220,
              "PrnInfoEx layout");

struct EngineStatusNode {
    ListNode *next;
    uint32_t size;
    uint16_t id;
    int32_t code;
    char text[260];
};
static_assert(sizeof(EngineStatusNode) == 280 && offsetof(EngineStatusNode, code) == 16, "node");

struct EmulNode {
    ListNode *next;
    uint32_t size;
    uint16_t id;
    char version[18];
};
static_assert(sizeof(EmulNode) == 32 && offsetof(EmulNode, version) == 14, "node");

struct TrayNode {
    ListNode *next;
    uint32_t size;
    uint16_t id;
    uint16_t paperSize;
    uint16_t paperLevel;
    uint16_t media;
    uint32_t flags;
};
static_assert(sizeof(TrayNode) == 24 && offsetof(TrayNode, flags) == 20, "node");

struct OutBinNode {
    ListNode *next;
    uint32_t size;
    uint16_t id;
    uint16_t status;
};
static_assert(sizeof(OutBinNode) == 16, "node");

struct EmulUniqNode {
    ListNode *next;
    uint32_t size;
    uint16_t id;
    int32_t memoryUsage;
    char other[33];
    int32_t imageRotation;
};
static_assert(sizeof(EmulUniqNode) == 64 && offsetof(EmulUniqNode, imageRotation) == 56, "node");

struct ValueNode { // counters and supplies
    ListNode *next;
    uint32_t size;
    uint16_t id;
    int32_t value;
};
static_assert(sizeof(ValueNode) == 24 && offsetof(ValueNode, value) == 16, "node");

enum : uint32_t {
    PAT_NODE_SIZE_ENGINE = 280,
    PAT_NODE_SIZE_EMUL = 32,
    PAT_NODE_SIZE_FONT = 16,
    PAT_NODE_SIZE_TRAY = 24,
    PAT_NODE_SIZE_BIN = 16,
    PAT_NODE_SIZE_OPTION = 16,
    PAT_NODE_SIZE_UNIQ = 64,
    PAT_NODE_SIZE_VALUE = 24,
};

// Device option ids used by the DLL's own logic.
enum : uint16_t {
    PAT_OPT_DUPLEX = 1,
    PAT_OPT_DISK = 3,
    PAT_OPT_EXTERNAL = 6,
    PAT_OPT_ONEBIN = 7,
    PAT_OPT_MAILBOX = 8,
    PAT_OPT_PUNCH_JP2 = 12,
    PAT_OPT_BOOKLET = 26,
    PAT_OPT_FIN2250 = 32,
    PAT_OPT_FIN1000 = 37,
    PAT_OPT_LCT = 104,
    PAT_OPT_BRIDGE = 131,
};

struct InfoListView {
    ListNode *head;
    ListNode **headSlot;
    uint32_t *countSlot;
};

int PatGetInfoList(PrnInfoEx *r, const char *name, InfoListView *view);

enum { PAT_INFO_LISTS = 11 };

// The last node of each list of one record while one input is taken in, so that appending
// stays constant-time however many lines or entries the input has. A slot is found by one walk
// the first time its list grows. While a set of tails is in use, the record's lists are cleared
// only through it (a node freed behind its back would leave a dangling tail).
struct InfoTails {
    PrnInfoEx *record;
    ListNode *last[PAT_INFO_LISTS];
};

void PatTailsInit(InfoTails *t, PrnInfoEx *r);
int PatTailsAdd(InfoTails *t, const char *name, ListNode *node);
int PatTailsClear(InfoTails *t, const char *name);
int PatAddInfoItem(PrnInfoEx *r, const char *name, ListNode *node);
int PatClearInfoList(PrnInfoEx *r, const char *name);
int PatSetInfoString(PrnInfoEx *r, const char *field, const char *text);
int PatListHasId(const ListNode *head, uint16_t id);
int PatHasDeviceOption(const PrnInfoEx *r, uint16_t id);
int PatHasDeviceOptions(const PrnInfoEx *r, const uint16_t *ids, int n);
ListNode *PatNewEngineStatus(int32_t code);
void PatAddEngineStatus(PrnInfoEx *r, int32_t code);
DWORD PatGetPrnInfoBlock(uint32_t cls, QueryNode *root, PrnInfoEx *out);

int PatClassValid(uint32_t cls);

// Query builder, reply intake, device-ID parser.
DWORD PatBuildPjlQuery(PrnInfoEx *r, uint32_t flags, QueryNode *root);
DWORD PatBuildEmulUniqQuery(uint32_t kind, QueryNode *root);
struct ReplyHandlerRow;
extern const ReplyHandlerRow g_patModelReplyTable[];
DWORD PatSetCentroData(const ReplyHandlerRow *modelTable, QueryNode *root, PrnInfoEx *r);
DWORD PatValidateReplyTree(QueryNode *root);
DWORD PatCheckReplyEcho(const char *query, const char *reply);
DWORD PatDispatchPjlReply(PrnInfoEx *r, const ReplyHandlerRow *modelTable, const char *reply);
DWORD PatParseDeviceId(const char *text, PrnInfoEx *r);
int PatIsErrorStatusCode(int32_t code);
const char *PatSplitField(const char *src, char *out, size_t size, const char *separators);
