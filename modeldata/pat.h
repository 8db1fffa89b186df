// Model data DLL: records that cross the export boundary and the internal containers.
// Everything the DLL hands out lives in fixed global-heap blocks the status monitor frees.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>

// Last-error codes of the model data exports beyond the Windows ones.
enum : DWORD {
    PAT_ERR_LOCALE = 0x20000001,     // unknown locale code, or no code page for the language
    PAT_ERR_NOT_ANSWER = 0x20000002, // the reply does not answer the query that was sent
    PAT_ERR_NO_PALETTE = 0x20000003,
    PAT_ERR_NO_TEXT = 0x2000FFFF,    // text, string table or priority table missing
};

enum : uint32_t {
    PAT_CLASS_PRINTER = 1,
    PAT_CLASS_SCANNER = 2,
    PAT_CLASS_FAX = 4,
    PAT_CLASS_COPIER = 8,
    PAT_CLASS_CONFIG = 0x8000,
    PAT_CLASS_SECOND_SET = 0x80000000u,
};

enum : uint32_t { PAT_MIN_RECORD_SIZE = 404 };

// ---- Containers -------------------------------------------------------------------------

struct GrowBuffer {
    uint32_t step;
    uint32_t used;
    uint32_t cursor;
    uint8_t *data;
};

struct ElementArray {
    uint32_t elementSize;
    GrowBuffer *data;
};

struct ElementIterator {
    ElementArray *array;
    int32_t taken;
};

// A node of a device information list; the payload follows the id.
struct ListNode {
    ListNode *next;
    uint32_t size;
    uint16_t id;
};

// A node of a query, reply or info tree.
struct QueryNode {
    int32_t type;
    QueryNode *parent;
    QueryNode *firstChild;
    QueryNode *nextSibling;
    QueryNode *lastChild;
    uint32_t dataLength;
    uint32_t reserved;
    // data follows at offset 48
};
static_assert(sizeof(QueryNode) == 48, "query node header");

inline uint8_t *PatNodeBytes(QueryNode *n) { return (uint8_t *)n + sizeof(QueryNode); }

enum : int32_t {
    PAT_NODE_QUERY = 1,
    PAT_NODE_REPLY = 2,
    PAT_NODE_REPLY_UNIQ = 3,
    PAT_NODE_INFO = 10,
    PAT_NODE_PJL = 1000,
    PAT_NODE_DEVICE_ID = 1002,
};

struct NameIdEntry {
    const char *name;
    int64_t value;
};

void *PatAlloc(size_t size);  // zero-filled fixed global-heap block
void PatFree(void *p);

GrowBuffer *PatNewBuffer(uint32_t step, uint32_t initialSteps);
void PatFreeBuffer(GrowBuffer *b);
uint32_t PatBufferLength(const GrowBuffer *b);
uint8_t *PatBufferDetach(GrowBuffer *b);
void PatBufferSeek(GrowBuffer *b, int32_t offset, int mode);
uint8_t *PatBufferRead(GrowBuffer *b, uint32_t n);
int PatBufferWrite(GrowBuffer *b, const void *data, uint32_t n);
int PatBufferInsert(GrowBuffer *b, const void *data, uint32_t n);
int PatBufferDelete(GrowBuffer *b, uint32_t n);

ElementArray *PatNewElementArray(uint32_t elementSize, uint32_t growCount, uint32_t initialSteps);
void PatFreeElementArray(ElementArray *a);
uint32_t PatArrayCount(const ElementArray *a);
int PatArrayAppend(ElementArray *a, const void *element);
int PatArrayInsert(ElementArray *a, const void *element, uint32_t n);
void *PatArrayAt(ElementArray *a, uint32_t n);
int PatArrayCopyAt(ElementArray *a, uint32_t n, void *out);
void PatIterBegin(ElementArray *a, ElementIterator *it);
void *PatIterNextPtr(ElementIterator *it);
int PatIterNextCopy(ElementIterator *it, void *out);

ListNode *PatAllocNode(uint32_t size);
void PatFreeList(ListNode *head);
ListNode *PatListFind(ListNode *head, uint16_t id);
ListNode *PatListAppend(ListNode *head, ListNode *node);
ListNode *PatListFindOrAdd(ListNode **headSlot, uint32_t size, uint16_t id, uint32_t *countSlot);
int64_t PatLookupNameId(const char *name, const NameIdEntry *table);

QueryNode *PatNodeNew(QueryNode *parent, int32_t type, const void *data, uint32_t length);
int PatNodeAppend(QueryNode *parent, QueryNode *node);
int PatNodeInfo(const QueryNode *node, int32_t *type, uint32_t *length);
QueryNode *PatNodeChild(const QueryNode *node);
QueryNode *PatNodeNext(const QueryNode *node);
QueryNode *PatNodeFind(QueryNode *node, int32_t type);
void *PatNodeData(QueryNode *node, uint32_t length, int mode);
int PatNodeCopyData(QueryNode *node, void *out, uint32_t length, int mode);

// Bounded text helpers: copy at most size - 1 bytes and always terminate (size > 0).
void PatCopyText(char *out, size_t size, const char *text);
size_t PatTextLength(const char *text, size_t max);
char *PatDupText(const char *text);
int32_t PatParseInt(const char *text);   // signed decimal, wraps at 32 bits
int64_t PatParseInt64(const char *text); // signed decimal, saturates
