// PJL status queries: the text the monitor sends to the device and the request for its
// IEEE 1284 device ID, chosen by the information flags and the trays already known.
#include "pat_record.h"
#include <string.h>

static const char kExit[] = "\x1b%-12345X";

struct TrayQueryEntry {
    int16_t trayId;
    int32_t needsTrayList; // 0: asked even when no tray list is known
    const char *lines;
};

#define INQ(v) "@PJL INQUIRE " v "\r\n"
static const TrayQueryEntry kTrayQueries[] = {
    {3, 0, INQ("INTRAY1SIZE") INQ("INTRAY1QUANT") INQ("INTRAY1MEDIA") INQ("INTRAY1")},
    {4, 0, INQ("INTRAY2SIZE") INQ("INTRAY2QUANT") INQ("INTRAY2MEDIA") INQ("INTRAY2")},
    {5, 1, INQ("INTRAY3SIZE") INQ("INTRAY3QUANT") INQ("INTRAY3MEDIA") INQ("INTRAY3")},
    {6, 1, INQ("INTRAY4SIZE") INQ("INTRAY4QUANT") INQ("INTRAY4MEDIA") INQ("INTRAY4")},
    {7, 1, INQ("INTRAYLCTSIZE") INQ("INTRAYLCTQUANT") INQ("INTRAYLCTMEDIA") INQ("INTRAYLCT")},
    {1, 1, INQ("INTRAYMSIZE") INQ("INTRAYMMEDIA") INQ("INTRAYMULTI")},
    {-1, 0, NULL},
};
#undef INQ

enum : uint32_t {
    QF_STATE = 0x2,
    QF_CONFIG = 0x4,
    QF_TRAYS = 0x8,
    QF_BINS = 0x10,
    QF_EMUL = 0x100,
    QF_MODEL = 0x400,
    QF_DUPLEX = 0x20000,
    QF_ENGINE = 0x80000,
};

// The query text. It holds whole lines only: a line that would not fit (a tray list naming
// the same trays very many times) is left out together with everything after it, and the
// closing exit sequence always has room.
enum { PAT_QUERY_TEXT_SIZE = 1024 };

struct QueryText {
    char text[PAT_QUERY_TEXT_SIZE];
    size_t length;
    int full;
};

static void PatQueryAdd(QueryText *q, const char *s)
{
    size_t n = strlen(s);
    if (q->full || q->length + n + sizeof kExit > sizeof q->text) {
        q->full = 1;
        return;
    }
    memcpy(q->text + q->length, s, n + 1);
    q->length += n;
}

static void PatQueryAddTrayLines(QueryText *q, int16_t trayId)
{
    for (const TrayQueryEntry *e = kTrayQueries; e->trayId != -1; e++)
        if (e->trayId == trayId)
            PatQueryAdd(q, e->lines);
}

static void PatQueryClose(QueryText *q, QueryNode *root)
{
    memcpy(q->text + q->length, kExit, sizeof kExit); // room kept by PatQueryAdd
    q->length += sizeof kExit - 1;
    PatNodeNew(root, PAT_NODE_PJL, q->text, (uint32_t)q->length + 1);
}

DWORD PatBuildPjlQuery(PrnInfoEx *r, uint32_t flags, QueryNode *root)
{
    if (r->size < PAT_MIN_RECORD_SIZE)
        return ERROR_INVALID_PARAMETER;
    QueryText q;
    q.length = 0;
    q.full = 0;
    q.text[0] = 0;
    PatQueryAdd(&q, kExit);
    PatQueryAdd(&q, "@PJL\r\n");
    if (flags & (QF_STATE | QF_ENGINE | QF_MODEL))
        PatNodeNew(root, PAT_NODE_DEVICE_ID, NULL, 0);
    int asked = 0;
    if (flags & (QF_CONFIG | QF_EMUL | QF_DUPLEX)) {
        PatQueryAdd(&q, "@PJL INFO CONFIG\r\n");
        asked = 1;
    }
    if (flags & QF_TRAYS) {
        PatQueryAdd(&q, "@PJL INQUIRE FRONTCOVERPRINTTRAY\r\n");
        PatQueryAdd(&q, "@PJL INQUIRE SLIPSHEETPRINTTRAY\r\n");
        PatQueryAdd(&q, "@PJL INQUIRE CHAPTERPRINTTRAY1\r\n");
        if (r->pTrayInfo) {
            for (ListNode *n = r->pTrayInfo; n && !q.full; n = n->next)
                PatQueryAddTrayLines(&q, (int16_t)n->id);
        } else {
            for (const TrayQueryEntry *e = kTrayQueries; e->trayId != -1; e++)
                if (!e->needsTrayList)
                    PatQueryAdd(&q, e->lines);
        }
        asked = 1;
    }
    if (flags & QF_BINS)
        PatQueryAdd(&q, "@PJL INFO OUTBINSTATUS\r\n");
    else if (!asked)
        return 0;
    PatQueryClose(&q, root);
    return 0;
}

DWORD PatBuildEmulUniqQuery(uint32_t kind, QueryNode *root)
{
    if ((kind & 0xFFFF) != 15)
        return ERROR_INVALID_PARAMETER;
    QueryText q;
    q.length = 0;
    q.full = 0;
    PatQueryAdd(&q, kExit);
    PatQueryAdd(&q, "@PJL\r\n");
    PatQueryAdd(&q, "@PJL INFO NOVX\r\n");
    PatQueryClose(&q, root);
    return 0;
}
