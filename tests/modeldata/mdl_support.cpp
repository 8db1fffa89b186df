/*
 * Gives the model data tests their access to the DLL and the heap structures it exchanges with
 * them. Mdl() resolves the exports once into a shared table, and FeedReply builds a reply tree,
 * passes it with a Record to the DLL and then frees the tree. Records and query nodes are raw
 * bytes read through At at fixed offsets. Everything hung on them must come from GlobalAlloc,
 * because the cleanup here uses GlobalFree.
 */
#include "mdl_test.h"


template <class F> static void Bind(HMODULE h, F &f, const char *name)
{
    f = (F)(void *)GetProcAddress(h, name);
}

const MdlDll &Mdl()
{
    static MdlDll dll;
    // The handle doubles as the loaded flag, so a failed load is tried again on the next call.
    if (!dll.h) {
        dll.h = LoadLibraryW(L"novxmdl64.dll");
        HMODULE h = dll.h;
        Bind(h, dll.CreateBitmapInfo, "PatCreateBitmapInfo");
        Bind(h, dll.DisposeBitmapInfo, "PatDisposeBitmapInfo");
        Bind(h, dll.LoadBitmap, "PatLoadBitmap");
        Bind(h, dll.GetStatusString, "PatGetStatusString");
        Bind(h, dll.GetDeviceName, "PatGetDeviceName");
        Bind(h, dll.PMInfoToPrnInfoEx, "PatPMInfoToPrnInfoEx");
        Bind(h, dll.PrnInfoExToPrnInfo, "PatPrnInfoExToPrnInfo");
        Bind(h, dll.CreateQueryInfo, "PatCreateQueryInfo");
        Bind(h, dll.CreateEmulUniqQueryInfo, "PatCreateEmulUniqQueryInfo");
        Bind(h, dll.SetCentroDataTo, "PatSetCentroDataTo");
        Bind(h, dll.GetDllVersion, "PatGetDllVersion");
        Bind(h, dll.GetPeripheralProfile, "PatGetPeripheralProfile");
        Bind(h, dll.SetLocale, "PatSetLocale");
        Bind(h, dll.GetStatusHelpFileName, "PatGetStatusHelpFileName");
        Bind(h, dll.LoadDIBitmap, "PatLoadDIBitmap");
        Bind(h, dll.GetPalette, "PatGetPalette");
    }
    return dll;
}

Record::Record(uint32_t size)
{
    // Zeroing makes every string and list head null, which the destructor relies on to skip fields
    // nobody filled.
    memset(bytes, 0, sizeof bytes);
    At<uint32_t>(bytes, RX_SIZE) = size;
}

static void FreeChain(uint8_t *node)
{
    while (node) {
        // The link sits at offset 0 and must be read before the node is freed.
        uint8_t *next = At<uint8_t *>(node, 0);
        GlobalFree(node);
        node = next;
    }
}

Record::~Record()
{
    for (size_t off : {RX_MODEL, RX_MAKER, RX_DESC, RX_SYS, RX_MAINPROG, RX_NPS})
        if (At<void *>(bytes, off))
            GlobalFree(At<void *>(bytes, off));
    for (size_t off : {RX_ENGINE, RX_EMUL, RX_FONT, RX_TRAY, RX_BIN, RX_OPTION, RX_UNIQ, RX_COUNTER,
                       RX_SUPPLY})
        FreeChain(At<uint8_t *>(bytes, off));
}

std::string Record::str(size_t off)
{
    const char *s = At<const char *>(bytes, off);
    return s ? std::string(s) : std::string("<null>");
}

std::vector<uint8_t *> Record::list(size_t off)
{
    std::vector<uint8_t *> v;
    // The cap ends the walk if a damaged chain loops back on itself.
    for (uint8_t *n = At<uint8_t *>(bytes, off); n && v.size() < 100000; n = At<uint8_t *>(n, 0))
        v.push_back(n);
    return v;
}

std::vector<uint16_t> Record::ids(size_t off)
{
    std::vector<uint16_t> v;
    for (uint8_t *n : list(off))
        v.push_back(At<uint16_t>(n, 12));
    return v;
}

uint8_t *Record::add(size_t headOff, size_t countOff, uint32_t size, uint16_t id)
{
    // The size must cover the link at 0, the size at 8 and the id at 12, so at least 14 bytes.
    uint8_t *n = (uint8_t *)GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
    At<uint32_t>(n, 8) = size;
    At<uint16_t>(n, 12) = id;
    // Walking the address of each link lets an empty list and a filled one end in the same store:
    // the slot is either the head field or the last node's link.
    uint8_t **slot = &At<uint8_t *>(bytes, headOff);
    while (*slot)
        slot = &At<uint8_t *>(*slot, 0);
    *slot = n;
    At<uint32_t>(bytes, countOff)++;
    return n;
}

Node *NewNode(int32_t type, const void *data, uint32_t length, Node *parent)
{
    // The payload follows the 48-byte header in one block; the text "abc" has length 4 and takes
    // 52 bytes.
    uint8_t *n = (uint8_t *)GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, QN_DATA + length);
    At<int32_t>(n, QN_TYPE) = type;
    At<uint32_t>(n, QN_LENGTH) = length;
    if (length)
        memcpy(n + QN_DATA, data, length);
    if (parent)
        AppendChild(parent, (Node *)n);
    return (Node *)n;
}

Node *NewText(int32_t type, const std::string &text, Node *parent)
{
    return NewNode(type, text.c_str(), (uint32_t)text.size() + 1, parent);
}

int32_t NodeType(Node *n) { return At<int32_t>(n, QN_TYPE); }
uint32_t NodeLength(Node *n) { return At<uint32_t>(n, QN_LENGTH); }
Node *NodeChild(Node *n) { return At<Node *>(n, QN_CHILD); }
Node *NodeNext(Node *n) { return At<Node *>(n, QN_NEXT); }
Node *NodeParent(Node *n) { return At<Node *>(n, QN_PARENT); }

std::string NodeText(Node *n)
{
    uint32_t len = NodeLength(n);
    const char *p = (const char *)n + QN_DATA;
    // The search for the NUL stops at the stored length, so an unterminated payload is not
    // overrun.
    return len ? std::string(p, strnlen(p, len)) : std::string();
}

void AppendChild(Node *parent, Node *child)
{
    // The child's own next link is not reset, so pass a node that has no siblings yet.
    At<Node *>(child, QN_PARENT) = parent;
    Node *last = At<Node *>(parent, QN_LAST);
    if (last)
        At<Node *>(last, QN_NEXT) = child;
    else
        At<Node *>(parent, QN_CHILD) = child;
    At<Node *>(parent, QN_LAST) = child;
}

void FreeTree(Node *root)
{
    if (!root)
        return;
    Node *c = NodeChild(root);
    while (c) {
        // Freeing the child destroys its next link, so it is saved first. The root is not unlinked
        // from a parent.
        Node *next = NodeNext(c);
        FreeTree(c);
        c = next;
    }
    GlobalFree(root);
}

std::vector<Node *> Children(Node *n)
{
    std::vector<Node *> v;
    for (Node *c = NodeChild(n); c; c = NodeNext(c))
        v.push_back(c);
    return v;
}

BOOL FeedReply(Record &r, Node *query, const char *pjl, const char *deviceId, DWORD *error,
               int32_t rootType)
{
    Node *root;
    if (rootType == 3) {
        int32_t fifteen = 15;
        root = NewNode(3, &fifteen, 4);
    } else
        root = NewNode(rootType);
    if (query)
        AppendChild(root, query);
    if (pjl)
        NewText(1000, pjl, root);
    if (deviceId)
        NewText(1002, deviceId, root);
    SetLastError(0xDEAD);
    BOOL ok = Mdl().SetCentroDataTo(root, 0, r.p(), 2);
    // Read before FreeTree, since GlobalFree may change the last error.
    if (error)
        *error = GetLastError();
    FreeTree(root);
    return ok;
}
