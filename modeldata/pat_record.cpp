// Accessors of the device information record by field name, and the merge of the common and
// per-function records that the status exports receive as an info tree.
#include "pat_record.h"
#include <string.h>

// Looks up the lists and strings of a PrnInfoEx by member name, through tables that pair each name
// with byte offsets, so one set of functions can read, extend, clear or replace them.
// PatAddInfoItem appends a single node, while InfoTails remembers the last node of each list for
// longer intakes; both change head and count together. The same tables drive PatGetPrnInfoBlock,
// which builds one record for a class from two records held by an info tree.
struct InfoListField {
    const char *name;
    size_t headOffset;
    size_t countOffset;
};

#define PAT_LIST(field, count) {#field, offsetof(PrnInfoEx, field), offsetof(PrnInfoEx, count)}
// A row's position is also its slot in InfoTails.last, so a new list needs PAT_INFO_LISTS raised
// with it.
static const InfoListField kInfoLists[] = {
    PAT_LIST(pEngineStatus, engineStatusCount),
    PAT_LIST(pLoadedEmul, loadedEmulCount),
    PAT_LIST(pLoadedFont, loadedFontCount),
    PAT_LIST(pTrayInfo, trayCount),
    PAT_LIST(pOutBinInfo, outBinCount),
    PAT_LIST(pDeviceInfo, deviceInfoCount),
    PAT_LIST(pEmulUniqInfo, emulUniqCount),
    PAT_LIST(pCounterInfo, counterCount),
    PAT_LIST(pSupplyInfo, supplyCount),
    PAT_LIST(pColorCorrection, colorCorrectionCount),
    PAT_LIST(pCustomMediaInfo, customMediaCount),
    {NULL, 0, 0},
};
#undef PAT_LIST
static_assert(sizeof kInfoLists / sizeof kInfoLists[0] == PAT_INFO_LISTS + 1, "one tail per list");

struct InfoStringField {
    const char *name;
    size_t offset;
};

static const InfoStringField kInfoStrings[] = {
    {"pModelName", offsetof(PrnInfoEx, pModelName)},
    {"pMakerName", offsetof(PrnInfoEx, pMakerName)},
    {"pDescription", offsetof(PrnInfoEx, pDescription)},
    {"pSYSVersion", offsetof(PrnInfoEx, pSYSVersion)},
    {"pMainProgVersion", offsetof(PrnInfoEx, pMainProgVersion)},
    {"pNPSVersion", offsetof(PrnInfoEx, pNPSVersion)},
    {NULL, 0},
};

// On success the view holds the head as it is now plus the addresses of the head and count
// members; writing through the slots changes the record but not view->head. An unknown name
// returns 0 and leaves the view untouched.
int PatGetInfoList(PrnInfoEx *r, const char *name, InfoListView *view)
{
    for (const InfoListField *f = kInfoLists; f->name; f++) {
        if (strcmp(f->name, name) == 0) {
            view->headSlot = (ListNode **)((uint8_t *)r + f->headOffset);
            view->countSlot = (uint32_t *)((uint8_t *)r + f->countOffset);
            view->head = *view->headSlot;
            return 1;
        }
    }
    return 0;
}

static int PatInfoListIndex(const char *name)
{
    for (int i = 0; kInfoLists[i].name; i++)
        if (strcmp(kInfoLists[i].name, name) == 0)
            return i;
    return -1;
}

void PatTailsInit(InfoTails *t, PrnInfoEx *r)
{
    memset(t, 0, sizeof *t);
    t->record = r;
}

// Returns 0 for a null node or an unknown name, and the node then still belongs to the caller.
// With a list A, B and no tail recorded, the walk starts at A, links the node after B and records
// it, so the next append starts at the end.
int PatTailsAdd(InfoTails *t, const char *name, ListNode *node)
{
    int i = PatInfoListIndex(name);
    InfoListView v;
    if (!node || i < 0 || i >= PAT_INFO_LISTS || !PatGetInfoList(t->record, name, &v))
        return 0;
    ListNode *last = v.head ? (t->last[i] ? t->last[i] : v.head) : NULL;
    while (last && last->next) // catches up with nodes appended by the slow path
        last = last->next;
    if (last)
        last->next = node;
    else
        *v.headSlot = node;
    node->next = NULL;
    t->last[i] = node;
    (*v.countSlot)++;
    return 1;
}

// The tail is forgotten along with the nodes: if the list grew again by another path, a kept tail
// would point at a freed node.
int PatTailsClear(InfoTails *t, const char *name)
{
    int i = PatInfoListIndex(name);
    if (i >= 0 && i < PAT_INFO_LISTS)
        t->last[i] = NULL;
    return PatClearInfoList(t->record, name);
}

int PatAddInfoItem(PrnInfoEx *r, const char *name, ListNode *node)
{
    InfoListView v;
    if (!node || !PatGetInfoList(r, name, &v))
        return 0;
    *v.headSlot = PatListAppend(v.head, node);
    (*v.countSlot)++;
    return 1;
}

int PatClearInfoList(PrnInfoEx *r, const char *name)
{
    InfoListView v;
    if (!PatGetInfoList(r, name, &v))
        return 0;
    PatFreeList(v.head);
    *v.headSlot = NULL;
    *v.countSlot = 0;
    return 1;
}

// The old text is freed before the new one is copied, so text must not point into the field being
// set. Null is stored as an empty string; if the copy fails, the field is left null and 0 is
// returned.
int PatSetInfoString(PrnInfoEx *r, const char *field, const char *text)
{
    for (const InfoStringField *f = kInfoStrings; f->name; f++) {
        if (strcmp(f->name, field) == 0) {
            char **slot = (char **)((uint8_t *)r + f->offset);
            PatFree(*slot);
            *slot = PatDupText(text ? text : "");
            return *slot != NULL;
        }
    }
    return 0;
}

int PatListHasId(const ListNode *head, uint16_t id)
{
    return PatListFind((ListNode *)head, id) != NULL;
}

int PatHasDeviceOption(const PrnInfoEx *r, uint16_t id) { return PatListHasId(r->pDeviceInfo, id); }

int PatHasDeviceOptions(const PrnInfoEx *r, const uint16_t *ids, int n)
{
    for (int i = 0; i < n; i++)
        if (PatHasDeviceOption(r, ids[i]))
            return 1;
    return 0;
}

// The id keeps only the low 16 bits: code 0x12345 gets id 0x2345.
ListNode *PatNewEngineStatus(int32_t code)
{
    EngineStatusNode *n = (EngineStatusNode *)PatAllocNode(PAT_NODE_SIZE_ENGINE);
    if (n) {
        n->id = (uint16_t)code;
        n->code = code;
    }
    return (ListNode *)n;
}

void PatAddEngineStatus(PrnInfoEx *r, int32_t code)
{
    PatAddInfoItem(r, "pEngineStatus", PatNewEngineStatus(code));
}

int PatClassValid(uint32_t cls)
{
    switch (cls & 0xFFFF) {
    case PAT_CLASS_PRINTER:
    case PAT_CLASS_SCANNER:
    case PAT_CLASS_FAX:
    case PAT_CLASS_COPIER:
    case PAT_CLASS_CONFIG:
        return 1;
    default:
        return 0;
    }
}

// Node type under an info tree root that carries the record of a class.
static int32_t PatInfoChildType(uint32_t cls, const QueryNode *root)
{
    switch (cls & 0xFFFF) {
    case PAT_CLASS_PRINTER: return 1;
    case PAT_CLASS_SCANNER: return 3;
    case PAT_CLASS_FAX: return 5;
    case PAT_CLASS_COPIER: return 4;
    default: return (int32_t)root->dataLength;
    }
}

// The node's data is a pointer to the record, not the record itself, so the caller gets the
// original.
static PrnInfoEx *PatInfoChildRecord(QueryNode *root, int32_t type)
{
    QueryNode *n = PatNodeFind(PatNodeChild(root), type);
    PrnInfoEx *r = NULL;
    if (!PatNodeCopyData(n, &r, sizeof r, 0))
        return NULL;
    return r;
}

// Starts from the class's own record and lets the common one override it where that has a
// non-empty list or a non-null string. The counter, supply, color correction and custom media
// lists stay the class's own, while memoryKB and modelIndex are taken from the common record in
// every case.
DWORD PatGetPrnInfoBlock(uint32_t cls, QueryNode *root, PrnInfoEx *out)
{
    if (!PatClassValid(cls) || !root || root->type != PAT_NODE_INFO)
        return ERROR_INVALID_PARAMETER;
    PrnInfoEx *common = PatInfoChildRecord(root, 2);
    PrnInfoEx *own = PatInfoChildRecord(root, PatInfoChildType(cls, root));
    if (!common || !own || common->size < PAT_MIN_RECORD_SIZE || own->size < PAT_MIN_RECORD_SIZE)
        return ERROR_INVALID_PARAMETER;
    // The copy is shallow: out shares nodes and strings with the source records, so it must not be
    // freed as a record of its own.
    memcpy(out, own, sizeof *out);
    static const char *const kMergedLists[] = {"pEngineStatus", "pLoadedEmul", "pLoadedFont",
                                               "pTrayInfo", "pOutBinInfo", "pDeviceInfo",
                                               "pEmulUniqInfo"};
    for (const char *name : kMergedLists) {
        InfoListView from = {}, to = {};
        if (PatGetInfoList(common, name, &from) && PatGetInfoList(out, name, &to) && from.head) {
            *to.headSlot = from.head;
            *to.countSlot = *from.countSlot;
        }
    }
    for (const InfoStringField *f = kInfoStrings; f->name; f++) {
        char *s = *(char **)((uint8_t *)common + f->offset);
        if (s)
            *(char **)((uint8_t *)out + f->offset) = s;
    }
    out->memoryKB = common->memoryKB;
    out->modelIndex = common->modelIndex;
    return 0;
}
