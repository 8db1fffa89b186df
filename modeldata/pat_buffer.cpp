// Growable buffers, element arrays, list nodes and query nodes, all on the global heap so
// that what crosses the export boundary can be freed by the monitor with GlobalFree.
#include "pat.h"
#include <string.h>

// Provides the memory, containers and text helpers of the DLL. Blocks come zeroed from PatAlloc,
// and the code relies on it: links, lengths and data pointers of new objects are not set one by
// one. A GrowBuffer keeps a used length and one cursor, which reads, writes, inserts and deletes
// all share. An ElementArray lays equal-sized elements, numbered from 1, over such a buffer by
// moving that cursor, so a pointer to an element holds only until the buffer grows or shifts.
// Lists and query trees are linked blocks of their own.
void *PatAlloc(size_t size)
{
    return (void *)GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
}

void PatFree(void *p)
{
    if (p)
        GlobalFree((HGLOBAL)p);
}

// ---- Byte buffer ------------------------------------------------------------------------

GrowBuffer *PatNewBuffer(uint32_t step, uint32_t initialSteps)
{
    GrowBuffer *b = (GrowBuffer *)PatAlloc(sizeof(GrowBuffer));
    if (!b)
        return NULL;
    // A step of 0 becomes 1 because PatBufferReserve divides by it. The product below uses the
    // step as passed, so 0 means no initial block.
    b->step = step ? step : 1;
    // Computed in 64 bits: 0x10000 times 0x10000 would wrap to 0 in 32 bits and slip past the
    // limit.
    uint64_t bytes = (uint64_t)step * initialSteps;
    if (bytes) {
        if (bytes > 0x7FFFFFFF || !(b->data = (uint8_t *)PatAlloc((size_t)bytes))) {
            PatFree(b);
            return NULL;
        }
    }
    return b;
}

void PatFreeBuffer(GrowBuffer *b)
{
    if (!b)
        return;
    PatFree(b->data);
    PatFree(b);
}

uint32_t PatBufferLength(const GrowBuffer *b) { return b ? b->used : 0; }

// The block now belongs to the caller, who must take the length beforehand because it is reset
// here. The buffer keeps its step and can be written again, starting a new block.
uint8_t *PatBufferDetach(GrowBuffer *b)
{
    uint8_t *d = b->data;
    b->data = NULL;
    b->used = 0;
    b->cursor = 0;
    return d;
}

// Capacity is not stored but asked from the heap, which may have rounded the block up.
static uint64_t PatCapacity(const GrowBuffer *b)
{
    return b->data ? (uint64_t)GlobalSize((HGLOBAL)b->data) : 0;
}

// Grows the block in whole steps above its capacity until it holds `needed` bytes.
static int PatBufferReserve(GrowBuffer *b, uint64_t needed)
{
    uint64_t cap = PatCapacity(b);
    if (needed <= cap)
        return 1;
    // With step 16, capacity 32 and 40 bytes needed, (8 + 15) / 16 is one step and the block grows
    // to 48.
    uint64_t steps = (needed - cap + b->step - 1) / b->step;
    uint64_t size = cap + steps * b->step;
    if (size > 0x7FFFFFFF)
        return 0;
    uint8_t *p;
    // GMEM_MOVEABLE lets a fixed block change its address when it cannot grow in place, so
    // pointers into the old one may die. On failure the old block is still valid and stays in
    // b->data.
    if (b->data)
        p = (uint8_t *)GlobalReAlloc((HGLOBAL)b->data, (SIZE_T)size, GMEM_MOVEABLE | GMEM_ZEROINIT);
    else
        p = (uint8_t *)PatAlloc((size_t)size);
    if (!p)
        return 0;
    b->data = p;
    return 1;
}

// Mode 1 counts from the start, 2 from the cursor and 3 from the end; other modes do nothing.
// Negative offsets work through unsigned wrap: cursor 10 and offset -4 give 6. The range is not
// checked here but by the calls that use the cursor.
void PatBufferSeek(GrowBuffer *b, int32_t offset, int mode)
{
    switch (mode) {
    case 1: b->cursor = (uint32_t)offset; break;
    case 2: b->cursor += (uint32_t)offset; break;
    case 3: b->cursor = b->used + (uint32_t)offset; break;
    default: break;
    }
}

// Returns a pointer into the buffer, not a copy. When fewer than n bytes remain it returns NULL
// and leaves the cursor alone.
uint8_t *PatBufferRead(GrowBuffer *b, uint32_t n)
{
    if ((uint64_t)b->cursor + n > b->used || !b->data)
        return NULL;
    uint8_t *p = b->data + b->cursor;
    b->cursor += n;
    return p;
}

// Overwrites from the cursor on and lengthens the buffer only past its end: with 10 bytes used and
// the cursor at 6, writing 2 keeps 10 and writing 8 makes it 14. The data must not lie in this
// buffer, whose block may move first.
int PatBufferWrite(GrowBuffer *b, const void *data, uint32_t n)
{
    if (n == 0)
        return 1;
    uint64_t end = (uint64_t)b->cursor + n;
    if (!PatBufferReserve(b, end))
        return 0;
    memcpy(b->data + b->cursor, data, n);
    if (end > b->used)
        b->used = (uint32_t)end;
    b->cursor = (uint32_t)end;
    return 1;
}

int PatBufferInsert(GrowBuffer *b, const void *data, uint32_t n)
{
    if (n == 0)
        return 1;
    // Past the end there is no tail to shift, and the length computed below would wrap.
    if (b->cursor > b->used)
        return 0;
    if (!PatBufferReserve(b, (uint64_t)b->used + n))
        return 0;
    // The tail moves before its place is overwritten: with 10 bytes used, cursor 4 and n 3, six
    // bytes go from offset 4 to 7.
    memmove(b->data + b->cursor + n, b->data + b->cursor, b->used - b->cursor);
    memcpy(b->data + b->cursor, data, n);
    b->used += n;
    b->cursor += n;
    return 1;
}

// Removes the n bytes after the cursor, which then stands at what followed them. The block keeps
// its capacity.
int PatBufferDelete(GrowBuffer *b, uint32_t n)
{
    if ((uint64_t)b->cursor + n > b->used)
        return 0;
    if (n)
        memmove(b->data + b->cursor, b->data + b->cursor + n, b->used - b->cursor - n);
    b->used -= n;
    return 1;
}

// ---- Element array ----------------------------------------------------------------------

ElementArray *PatNewElementArray(uint32_t elementSize, uint32_t growCount, uint32_t initialSteps)
{
    if (!elementSize)
        return NULL;
    ElementArray *a = (ElementArray *)PatAlloc(sizeof(ElementArray));
    if (!a)
        return NULL;
    a->elementSize = elementSize;
    a->data = PatNewBuffer(elementSize * (growCount ? growCount : 1), initialSteps);
    if (!a->data) {
        PatFree(a);
        return NULL;
    }
    return a;
}

void PatFreeElementArray(ElementArray *a)
{
    if (!a)
        return;
    PatFreeBuffer(a->data);
    PatFree(a);
}

uint32_t PatArrayCount(const ElementArray *a) { return a ? a->data->used / a->elementSize : 0; }

int PatArrayAppend(ElementArray *a, const void *element)
{
    // Lookups leave the cursor anywhere, so it is put at the end before each append.
    PatBufferSeek(a->data, 0, 3);
    return PatBufferWrite(a->data, element, a->elementSize);
}

// The new element takes place n and the old one moves up. In an array of three, 2 puts it second,
// while 0 or 4 appends it.
int PatArrayInsert(ElementArray *a, const void *element, uint32_t n)
{
    if (n == 0 || n > PatArrayCount(a))
        return PatArrayAppend(a, element);
    PatBufferSeek(a->data, (int32_t)((n - 1) * a->elementSize), 1);
    return PatBufferInsert(a->data, element, a->elementSize);
}

void *PatArrayAt(ElementArray *a, uint32_t n)
{
    if (n == 0 || n > PatArrayCount(a))
        return NULL;
    // Elements count from 1: the third of size 12 starts at offset 24.
    PatBufferSeek(a->data, (int32_t)((n - 1) * a->elementSize), 1);
    return PatBufferRead(a->data, a->elementSize);
}

int PatArrayCopyAt(ElementArray *a, uint32_t n, void *out)
{
    void *p = PatArrayAt(a, n);
    if (!p)
        return 0;
    memcpy(out, p, a->elementSize);
    return 1;
}

void PatIterBegin(ElementArray *a, ElementIterator *it)
{
    it->array = a;
    it->taken = 0;
}

// The place is kept in the iterator, not in the buffer's cursor, so several iterators can share an
// array. At the end the count stands still, and an element appended later is returned by the next
// call.
void *PatIterNextPtr(ElementIterator *it)
{
    void *p = PatArrayAt(it->array, (uint32_t)it->taken + 1);
    if (p)
        it->taken++;
    return p;
}

int PatIterNextCopy(ElementIterator *it, void *out)
{
    void *p = PatIterNextPtr(it);
    if (!p)
        return 0;
    memcpy(out, p, it->array->elementSize);
    return 1;
}

// ---- List nodes -------------------------------------------------------------------------

ListNode *PatAllocNode(uint32_t size)
{
    // The size covers header and payload together.
    if (size < sizeof(ListNode))
        return NULL;
    ListNode *n = (ListNode *)PatAlloc(size);
    if (n)
        n->size = size;
    return n;
}

void PatFreeList(ListNode *head)
{
    while (head) {
        // The link is read before its node is freed.
        ListNode *next = head->next;
        PatFree(head);
        head = next;
    }
}

ListNode *PatListFind(ListNode *head, uint16_t id)
{
    for (; head; head = head->next)
        if (head->id == id)
            return head;
    return NULL;
}

ListNode *PatListAppend(ListNode *head, ListNode *node)
{
    if (!head)
        return node;
    ListNode *last = head;
    while (last->next)
        last = last->next;
    last->next = node;
    return head;
}

// An existing node is returned as it is, whatever its size; size and the counter matter only when
// one is added. NULL means the node could not be allocated.
ListNode *PatListFindOrAdd(ListNode **headSlot, uint32_t size, uint16_t id, uint32_t *countSlot)
{
    ListNode *n = PatListFind(*headSlot, id);
    if (n)
        return n;
    n = PatAllocNode(size);
    if (!n)
        return NULL;
    n->id = id;
    *headSlot = PatListAppend(*headSlot, n);
    (*countSlot)++;
    return n;
}

// The table ends with an entry whose name is null, and that entry's value is the answer for
// unknown names. A null argument gives 4294967295, which is not -1 in 64 bits.
int64_t PatLookupNameId(const char *name, const NameIdEntry *table)
{
    if (!name || !table)
        return 0xFFFFFFFF;
    for (; table->name; table++)
        if (strcmp(table->name, name) == 0)
            return table->value;
    return table->value;
}

// ---- Query nodes ------------------------------------------------------------------------

QueryNode *PatNodeNew(QueryNode *parent, int32_t type, const void *data, uint32_t length)
{
    if (!data && length)
        return NULL;
    // Header and data share one block, so freeing the node frees both.
    QueryNode *n = (QueryNode *)PatAlloc(sizeof(QueryNode) + (size_t)length);
    if (!n)
        return NULL;
    n->type = type;
    n->dataLength = length;
    if (length)
        memcpy(PatNodeBytes(n), data, length);
    if (parent)
        PatNodeAppend(parent, n);
    return n;
}

// A node that already has a parent or a sibling is refused, since linking it twice would tangle
// two child lists. lastChild keeps the order of adding without a walk.
int PatNodeAppend(QueryNode *parent, QueryNode *node)
{
    if (!parent || !node || node->parent || node->nextSibling)
        return 0;
    node->parent = parent;
    if (parent->lastChild)
        parent->lastChild->nextSibling = node;
    else
        parent->firstChild = node;
    parent->lastChild = node;
    return 1;
}

int PatNodeInfo(const QueryNode *node, int32_t *type, uint32_t *length)
{
    if (!node)
        return 0;
    if (type)
        *type = node->type;
    if (length)
        *length = node->dataLength;
    return 1;
}

QueryNode *PatNodeChild(const QueryNode *node) { return node ? node->firstChild : NULL; }
QueryNode *PatNodeNext(const QueryNode *node) { return node ? node->nextSibling : NULL; }

// Searches the node itself and its later siblings, not its children. To find the next match, start
// again from the sibling after the last one.
QueryNode *PatNodeFind(QueryNode *node, int32_t type)
{
    for (; node; node = node->nextSibling)
        if (node->type == type)
            return node;
    return NULL;
}

// Mode 0 wants the exact length, 1 accepts data no longer than length, 2 data at least that long.
static int PatNodeLengthFits(const QueryNode *node, uint32_t length, int mode)
{
    switch (mode) {
    case 0: return node->dataLength == length;
    case 1: return node->dataLength <= length;
    case 2: return node->dataLength >= length;
    default: return 0;
    }
}

void *PatNodeData(QueryNode *node, uint32_t length, int mode)
{
    if (!node || !PatNodeLengthFits(node, length, mode))
        return NULL;
    return PatNodeBytes(node);
}

int PatNodeCopyData(QueryNode *node, void *out, uint32_t length, int mode)
{
    if (!node || !out || !PatNodeLengthFits(node, length, mode))
        return 0;
    // Copies the smaller length: in mode 1, 6 bytes of data for a length of 10 leave the last 4
    // bytes of out untouched.
    memcpy(out, PatNodeBytes(node), length < node->dataLength ? length : node->dataLength);
    return 1;
}

// ---- Text helpers -----------------------------------------------------------------------

size_t PatTextLength(const char *text, size_t max)
{
    size_t n = 0;
    while (n < max && text[n])
        n++;
    return n;
}

void PatCopyText(char *out, size_t size, const char *text)
{
    if (!size)
        return;
    // With size 8 a text of ten characters is cut to seven plus the terminator; a null text gives
    // an empty one.
    size_t n = text ? PatTextLength(text, size - 1) : 0;
    if (n)
        memcpy(out, text, n);
    out[n] = 0;
}

char *PatDupText(const char *text)
{
    size_t n = strlen(text);
    char *p = (char *)PatAlloc(n + 1);
    if (p)
        memcpy(p, text, n + 1);
    return p;
}

static const char *PatSkipSign(const char *t, int *negative)
{
    while (*t == ' ' || *t == '\t' || *t == '\r' || *t == '\n')
        t++;
    *negative = 0;
    // One sign is taken; a second one is no digit, so "--5" parses as 0.
    if (*t == '+' || *t == '-')
        *negative = *t++ == '-';
    return t;
}

int32_t PatParseInt(const char *text)
{
    int negative;
    const char *t = PatSkipSign(text, &negative);
    uint32_t v = 0;
    for (; *t >= '0' && *t <= '9'; t++)
        v = v * 10 + (uint32_t)(*t - '0');
    // Negating as unsigned keeps the wrap defined: "4294967295" gives -1.
    return (int32_t)(negative ? 0u - v : v);
}

int64_t PatParseInt64(const char *text)
{
    int negative;
    const char *t = PatSkipSign(text, &negative);
    int64_t v = 0;
    // The bound leaves room for ten times v plus 9. Once at INT64_MAX the value is above the bound
    // and stays there, and its negation still fits.
    for (; *t >= '0' && *t <= '9'; t++)
        v = v > (INT64_MAX - 9) / 10 ? INT64_MAX : v * 10 + (*t - '0');
    return negative ? -v : v;
}
