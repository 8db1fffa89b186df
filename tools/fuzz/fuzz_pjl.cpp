// PJL replies and IEEE 1284 device-ID strings through novxmdl64's PatSetCentroDataTo, as a
// status monitor hands them over: a reply tree of global-heap nodes and a device record.
#include "fuzz.h"
#include <string.h>

typedef void *(WINAPI *CreateQueryFn)(void *, uint32_t, uint32_t);
typedef BOOL(WINAPI *SetCentroFn)(void *, uint32_t, void *, uint32_t);

static SetCentroFn g_setCentro;
static CreateQueryFn g_createQuery;

// The layout of a tree node as the DLL reads it.
struct FuzzNode {
    int32_t type;
    FuzzNode *parent;
    FuzzNode *firstChild;
    FuzzNode *nextSibling;
    FuzzNode *lastChild;
    uint32_t dataLength;
    uint32_t reserved;
};
static_assert(sizeof(FuzzNode) == 48, "tree node");

// Queries the monitor would have sent, made once by the DLL itself.
static const uint32_t kQueryFlags[] = {0x4 | 0x100 | 0x20000, 0x1, 0x2, 0x8, 0x10, 0x40, 0x200,
                                       0xFFFFFFFF, 0x4};
enum { FUZZ_QUERIES = sizeof kQueryFlags / sizeof kQueryFlags[0] };
static FuzzNode *g_queries[FUZZ_QUERIES];

int FuzzPjlSetUp(void)
{
    HMODULE dll = FuzzModelDataDll();
    if (!dll)
        return 0;
    g_setCentro = (SetCentroFn)GetProcAddress(dll, "PatSetCentroDataTo");
    g_createQuery = (CreateQueryFn)GetProcAddress(dll, "PatCreateQueryInfo");
    if (!g_setCentro || !g_createQuery)
        return 0;
    for (int i = 0; i < FUZZ_QUERIES; i++) {
        uint8_t record[512] = {};
        *(uint32_t *)record = 404;
        g_queries[i] = (FuzzNode *)g_createQuery(record, 2, kQueryFlags[i]);
    }
    return 1;
}

// ---- the device record ---------------------------------------------------------------------------

enum { REC_STRINGS = 6 };
static const size_t kStringOffsets[REC_STRINGS] = {24, 32, 40, 48, 56, 64};
struct ListField {
    size_t count, head;
    uint32_t nodeSize;
};
static const ListField kLists[] = {{8, 16, 280}, {88, 96, 32}, {104, 112, 16}, {124, 128, 24},
                                   {140, 144, 16}, {152, 160, 16}, {168, 176, 64}, {220, 224, 24},
                                   {232, 240, 24}, {248, 256, 0}, {264, 272, 0}};

template <class T> static T &At(uint8_t *base, size_t off) { return *(T *)(base + off); }

// Checks what the DLL left in the record: each list as long as its count, nodes of their size,
// strings ending inside their blocks. Then frees it all as the monitor would.
int FuzzCheckRecord(uint8_t *rec, char *message, size_t room)
{
    int ok = 1;
    for (size_t i = 0; i < REC_STRINGS; i++) {
        char *s = At<char *>(rec, kStringOffsets[i]);
        if (!s)
            continue;
        SIZE_T size = GlobalSize(s);
        if (ok && (!size || !memchr(s, 0, size))) {
            _snprintf(message, room, "string at record offset %u does not end in its block",
                      (unsigned)kStringOffsets[i]);
            ok = 0;
        }
        GlobalFree(s);
    }
    for (const ListField &l : kLists) {
        uint32_t count = At<uint32_t>(rec, l.count), n = 0;
        uint8_t *node = At<uint8_t *>(rec, l.head);
        while (node && n <= count + 1) {
            uint8_t *next = At<uint8_t *>(node, 0);
            if (ok && l.nodeSize && (GlobalSize(node) < l.nodeSize || At<uint32_t>(node, 8) != l.nodeSize)) {
                _snprintf(message, room, "list at record offset %u has a node of size %u",
                          (unsigned)l.head, At<uint32_t>(node, 8));
                ok = 0;
            }
            GlobalFree(node);
            node = next;
            n++;
        }
        if (ok && (n != count || node)) {
            _snprintf(message, room, "list at record offset %u: count %u, %s%u nodes", (unsigned)l.head,
                      count, node ? "more than " : "", n);
            ok = 0;
        }
        // A list longer than its count is left (and leaks): it may loop.
    }
    return ok;
}

// ---- reply trees ---------------------------------------------------------------------------------

// Input layout of both targets: byte 0 root kind (even: reply, odd: unique reply with kind 15 or
// another), byte 1 query choice (0xFF none), byte 2 NUL handling, then the text.
static int FuzzRunTree(const std::string &input, int32_t textType, char *message, size_t room)
{
    if (input.size() < 3)
        return 1;
    uint8_t rootKind = (uint8_t)input[0], queryChoice = (uint8_t)input[1], nul = (uint8_t)input[2];
    std::string text = input.substr(3);
    if (nul % 4 != 0)
        text += '\0'; // mostly terminated; sometimes the data ends without a NUL
    int unique = rootKind & 1;
    FuzzNode *root = (FuzzNode *)GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(FuzzNode) + 4);
    root->type = unique ? 3 : 2;
    if (unique) {
        root->dataLength = 4;
        *(int32_t *)(root + 1) = rootKind & 2 ? 15 : (int32_t)rootKind;
    }
    // The text node sits right before a no-access page.
    uint8_t *guarded = FuzzGuardedCopy(NULL, sizeof(FuzzNode) + text.size());
    FuzzNode *node = (FuzzNode *)guarded;
    memset(node, 0, sizeof *node);
    node->type = textType;
    node->dataLength = (uint32_t)text.size();
    memcpy(node + 1, text.data(), text.size());
    node->parent = root;
    FuzzNode *query = queryChoice < FUZZ_QUERIES ? g_queries[queryChoice] : NULL;
    if (query) {
        query->parent = root;
        query->nextSibling = node;
        root->firstChild = query;
    } else {
        root->firstChild = node;
    }
    root->lastChild = node;
    uint8_t rec[512] = {};
    At<uint32_t>(rec, 0) = 404;
    g_setCentro(root, 0, rec, 2);
    if (query)
        query->nextSibling = NULL;
    GlobalFree(root);
    return FuzzCheckRecord(rec, message, room);
}

int FuzzPjlRun(const std::string &input, char *message, size_t room)
{
    return FuzzRunTree(input, 1000, message, room);
}

int FuzzDevIdRun(const std::string &input, char *message, size_t room)
{
    return FuzzRunTree(input, 1002, message, room);
}

// ---- PJL reply grammar ---------------------------------------------------------------------------

static const char kPjlSpecials[] = "\r\n\t\f\"[]=:@ PJL0123456789-/ENUMERATED\x1B";

static const char *const kCommands[] = {"INFO", "INQUIRE", "DINQUIRE", "USTATUS", "ECHO", "SET",
                                        "INFOX", ""};
static const char *const kSeconds[] = {
    "CONFIG", "STATUS", "OUTBINSTATUS", "NOVX", "ID", "MEMORY", "VARIABLES", "INTRAY1", "INTRAY2",
    "INTRAY3", "INTRAY4", "INTRAYLCT", "INTRAYMULTI", "INTRAY1SIZE", "INTRAY2SIZE", "INTRAYMSIZE",
    "INTRAY1QUANT", "INTRAYLCTQUANT", "INTRAY1MEDIA", "INTRAYMMEDIA", "FRONTCOVERPRINTTRAY",
    "SLIPSHEETPRINTTRAY", "CHAPTERPRINTTRAY1", "DEVICE", "JOB", "TIMED"};
static const char *const kKeys[] = {
    "CODE", "DISPLAY", "ONLINE", "MEMORY", "UPPER", "INNER", "LOWER", "FINISHERPROOF",
    "FINISHERSHIFT", "FINISHERBOOKLET", "OPTIONALOUTPUTBIN1", "OPTIONALOUTPUTBIN10",
    "MEMORYUSAGE", "OTHER", "IMAGEROTATION", "DUPLEX", "DISK", "FOO", "IN TRAYS", "OUT TRAYS",
    "VERSION", "PUNCH"};
static const char *const kValues[] = {
    "READY", "FULL", "PAPEREXIST", "USER", "PAGE", "POSSIBLE", "IMPOSSIBLE", "A4LONG", "A3",
    "LETTERSRT", "CUSTOM", "3/5", "END", "FULL", "LOCKED", "UNLOCKED", "TRAY1", "TRAY2", "LCT",
    "BYPASS", "PLAIN", "THICK3", "TRUE", "FALSE", "\"Ready\"", "\"\"", "\"A B C\"", "10001",
    "8388608"};
static const char *const kGroups[] = {"IN TRAYS", "OUT TRAYS", "VERSION", "PUNCH", "MEMORY",
                                      "PAPERS", "DUPLEX"};
static const char *const kSubKeys[] = {
    "INTRAY1", "INTRAY2", "INTRAY3", "INTRAY4", "INTRAYLCT", "INTRAYMANUAL", "OUTTRAYMULTIFUNCTION",
    "OUTTRAYJOINT", "OUTTRAYFINISH1000", "OUTTRAYFINISH2250", "OUTTRAYBOOKLET", "OUTTRAYMAILBOX",
    "FIRMWARE", "NXDL", "NOVX", "POSTSCRIPT", "V16", "PCL", "PCLXL", "HPGL2", "US2", "US3", "JP2",
    "EU4", "NEU4", "XX"};
static const char *const kPjlWords[] = {"@PJL ", "@PJL INFO CONFIG\r\n", "\r\n", "\f", "\t",
                                        " ENUMERATED]", "[", "]", "=", "\"", "@PJL INQUIRE ",
                                        "@PJL INFO OUTBINSTATUS\r\n", "\x1B%-12345X"};

static std::string FuzzPjlBodyLine(FuzzRng *r)
{
    switch (FuzzBelow(r, 6)) {
    case 0:
        return std::string(FUZZ_PICK(r, kKeys)) + "=" +
               (FuzzChance(r, 70) ? FUZZ_PICK(r, kValues) : FuzzNumberText(r)) + "\r\n";
    case 1: {
        std::string count = FuzzChance(r, 70) ? std::to_string(FuzzBelow(r, 8)) : FuzzNumberText(r);
        std::string s = std::string(FUZZ_PICK(r, kGroups)) + " [" + count + " ENUMERATED]\r\n";
        int lines = (int)FuzzBelow(r, FuzzChance(r, 5) ? 3000 : 8);
        for (int i = 0; i < lines; i++) {
            s += "\t";
            s += FUZZ_PICK(r, kSubKeys);
            if (FuzzChance(r, 40))
                s += std::string("=") + (FuzzChance(r, 50) ? FUZZ_PICK(r, kValues) : "1.05");
            s += "\r\n";
        }
        return s;
    }
    case 2: return std::string(FUZZ_PICK(r, kSubKeys)) + "\r\n";
    case 3: return std::string(FUZZ_PICK(r, kValues)) + "\r\n";
    case 4: return std::string(FUZZ_PICK(r, kKeys)) + "\r\n";
    default: return std::string(FUZZ_PICK(r, kKeys)) + "=" + FuzzNumberText(r) + " [" +
                    std::to_string(FuzzBelow(r, 4)) + " ENUMERATED]\r\n\t" + FUZZ_PICK(r, kSubKeys) + "\r\n";
    }
}

static std::string FuzzPjlReply(FuzzRng *r)
{
    std::string s;
    int sections = 1 + (int)FuzzBelow(r, 4);
    for (int i = 0; i < sections; i++) {
        s += FuzzChance(r, 90) ? "@PJL " : "@PJL";
        s += FUZZ_PICK(r, kCommands);
        s += " ";
        s += FUZZ_PICK(r, kSeconds);
        if (FuzzChance(r, 10))
            s += std::string(":") + FUZZ_PICK(r, kKeys);
        if (FuzzChance(r, 10))
            s += std::string("=") + FUZZ_PICK(r, kValues);
        s += "\r\n";
        int lines = (int)FuzzBelow(r, 10);
        for (int j = 0; j < lines; j++)
            s += FuzzPjlBodyLine(r);
        if (FuzzChance(r, 90))
            s += "\f";
    }
    return s;
}

static void FuzzTreeHeader(FuzzRng *r, std::string *input)
{
    char head[3];
    head[0] = (char)(FuzzChance(r, 85) ? 0 : FuzzBelow(r, 256));
    head[1] = (char)(FuzzChance(r, 50) ? 0xFF : FuzzBelow(r, FUZZ_QUERIES));
    head[2] = (char)FuzzBelow(r, 256);
    input->assign(head, 3);
}

void FuzzPjlGenerate(FuzzRng *r, std::string *input)
{
    FuzzTreeHeader(r, input);
    uint32_t mode = FuzzBelow(r, 10);
    std::string text = mode < 9 ? FuzzPjlReply(r) : FuzzRandomBytes(r, 2000, kPjlSpecials);
    if (mode >= 4 && mode < 9)
        FuzzMutateBytes(r, &text, kPjlSpecials, kPjlWords, sizeof kPjlWords / sizeof kPjlWords[0]);
    *input += text;
}

// ---- device-ID grammar ---------------------------------------------------------------------------

static const char kIdSpecials[] = ":;,/ 0123456789-\r\n";
static const char *const kIdKeys[] = {"MFG", "MDL", "DES", "CMD", "STS", "NIJ", "CLS",
                                      "COMMAND SET", "MANUFACTURER", "", "sts"};
static const char *const kIdWords[] = {"MFG:", "MDL:", "STS:", "NIJ:", "CMD:", ";", ",", "/", ":"};

static std::string FuzzDevIdValue(FuzzRng *r, const char *key)
{
    std::string v;
    if (strcmp(key, "STS") == 0) {
        int codes = (int)FuzzBelow(r, FuzzChance(r, 5) ? 200 : 5);
        for (int i = 0; i < codes; i++) {
            if (i)
                v += "/";
            static const char *const kCodes[] = {"10001", "10002", "40010", "40440", "46012", "49999", "50000"};
            v += FuzzChance(r, 70) ? FUZZ_PICK(r, kCodes) : FuzzNumberText(r);
        }
        if (FuzzChance(r, 80))
            v += "," + (FuzzChance(r, 70) ? std::to_string(FuzzBelow(r, 4)) : FuzzNumberText(r));
        if (FuzzChance(r, 70))
            v += ",Paper Misfeed SC" + std::to_string(FuzzBelow(r, 999));
    } else if (strcmp(key, "NIJ") == 0) {
        v = FuzzNumberText(r);
        int n = (int)FuzzBelow(r, 6);
        for (int i = 0; i < n; i++)
            v += (i ? "," : "/") + FuzzNumberText(r);
    } else if (strcmp(key, "CMD") == 0) {
        static const char *const kSets[] = {"NXDL", "PS", "PCL", "NOVX", "PJL", ""};
        int n = (int)FuzzBelow(r, 6);
        for (int i = 0; i < n; i++)
            v += std::string(i ? "," : "") + FUZZ_PICK(r, kSets);
    } else {
        static const char *const kNames[] = {"Maker Co", "Model X", "Office MFP", "NQ48C170", ""};
        v = FuzzChance(r, 80) ? FUZZ_PICK(r, kNames) : std::string(FuzzBelow(r, 600), 'M');
    }
    return v;
}

void FuzzDevIdGenerate(FuzzRng *r, std::string *input)
{
    FuzzTreeHeader(r, input);
    uint32_t mode = FuzzBelow(r, 10);
    std::string text;
    if (mode < 9) {
        int fields = (int)FuzzBelow(r, 9);
        for (int i = 0; i < fields; i++) {
            const char *key = FUZZ_PICK(r, kIdKeys);
            text += key;
            text += ":";
            text += FuzzDevIdValue(r, key);
            if (FuzzChance(r, 90))
                text += ";";
        }
        if (mode >= 5)
            FuzzMutateBytes(r, &text, kIdSpecials, kIdWords, sizeof kIdWords / sizeof kIdWords[0]);
    } else {
        text = FuzzRandomBytes(r, 1000, kIdSpecials);
    }
    *input += text;
}
