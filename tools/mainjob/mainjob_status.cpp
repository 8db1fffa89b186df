// The main job as a status monitor: asks the model data DLL for a PJL status query, hands it a
// device's IEEE 1284 ID as reply and shows what the device information record then says.
#include "mainjob.h"
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <string>

// Query and reply trees are global-heap nodes: type, parent, child, next, last, length, data.
enum : size_t { QN_TYPE = 0, QN_PARENT = 8, QN_CHILD = 16, QN_NEXT = 24, QN_LAST = 32, QN_LENGTH = 40, QN_DATA = 48 };
enum : int32_t { QN_ROOT_REPLY = 2, QN_PJL = 1000, QN_DEVICE_ID = 1002 };
// Device information record (PrnInfoEx): size field, then the model and maker strings.
enum : size_t { RX_SIZE = 0, RX_MODEL = 24, RX_MAKER = 32, RX_MEMORY = 72, RX_TRAY_COUNT = 124, RX_MIN_SIZE = 404 };

template <class T> static T &At(void *base, size_t off) { return *(T *)((uint8_t *)base + off); }

static uint8_t *NewNode(int32_t type, const char *text, uint8_t *parent)
{
    uint32_t length = text ? (uint32_t)strlen(text) + 1 : 0;
    uint8_t *n = (uint8_t *)GlobalAlloc(GPTR, QN_DATA + length);
    if (!n)
        return NULL;
    At<int32_t>(n, QN_TYPE) = type;
    At<uint32_t>(n, QN_LENGTH) = length;
    if (length)
        memcpy(n + QN_DATA, text, length);
    if (parent) {
        At<uint8_t *>(n, QN_PARENT) = parent;
        uint8_t *last = At<uint8_t *>(parent, QN_LAST);
        if (last)
            At<uint8_t *>(last, QN_NEXT) = n;
        else
            At<uint8_t *>(parent, QN_CHILD) = n;
        At<uint8_t *>(parent, QN_LAST) = n;
    }
    return n;
}

static void FreeTree(uint8_t *n)
{
    while (n) {
        uint8_t *next = At<uint8_t *>(n, QN_NEXT);
        FreeTree(At<uint8_t *>(n, QN_CHILD));
        GlobalFree(n);
        n = next;
    }
}

// The texts of a query tree, depth first, with control characters shown escaped.
static void CollectText(uint8_t *n, std::string *out)
{
    for (; n; n = At<uint8_t *>(n, QN_NEXT)) {
        uint32_t len = At<uint32_t>(n, QN_LENGTH);
        for (uint32_t i = 0; i < len; i++) {
            unsigned char c = n[QN_DATA + i];
            if (c == 0x1b)
                *out += "<ESC>";
            else if (c == '\n')
                *out += "\n        ";
            else if (c >= 0x20 && c < 0x7f)
                *out += (char)c;
        }
        CollectText(At<uint8_t *>(n, QN_CHILD), out);
    }
}

void MainJobActAsStatusMonitor(HMODULE mdl)
{
    typedef void *(WINAPI * CreateQueryFn)(void *, uint32_t, uint32_t);
    typedef BOOL(WINAPI * SetReplyFn)(void *, uint32_t, void *, uint32_t);
    CreateQueryFn createQuery = (CreateQueryFn)(void *)GetProcAddress(mdl, "PatCreateQueryInfo");
    SetReplyFn setReply = (SetReplyFn)(void *)GetProcAddress(mdl, "PatSetCentroDataTo");
    if (!createQuery || !setReply)
        return;
    uint8_t record[512] = {};
    At<uint32_t>(record, RX_SIZE) = RX_MIN_SIZE;

    uint8_t *query = (uint8_t *)createQuery(record, 2, 0x4 | 0x400); // configuration and device ID
    MainJobStep("PatCreateQueryInfo: PJL status query", query != NULL);
    if (!query)
        return;
    std::string text;
    CollectText(query, &text);
    printf("        %s\n", text.c_str());

    // The device answers the configuration query and gives its IEEE 1284 device ID.
    uint8_t *reply = NewNode(QN_ROOT_REPLY, NULL, NULL);
    if (!reply) {
        FreeTree(query);
        return;
    }
    At<uint8_t *>(query, QN_PARENT) = reply;
    At<uint8_t *>(reply, QN_CHILD) = At<uint8_t *>(reply, QN_LAST) = query;
    NewNode(QN_PJL,
            "@PJL INFO CONFIG\r\nIN TRAYS [3 ENUMERATED]\r\n\tINTRAY1\r\n\tINTRAY2\r\n\tINTRAY3\r\n"
            "DUPLEX\r\nMEMORY=1048576\r\n\f",
            reply);
    NewNode(QN_DEVICE_ID, "MFG:NOVX;MDL:MF4520 NX;CMD:PJL,NOVX;CLS:PRINTER;DES:NOVX MF4520 NX;", reply);
    BOOL ok = setReply(reply, 0, record, 2);
    FreeTree(reply);
    char detail[160];
    const char *model = At<const char *>(record, RX_MODEL), *maker = At<const char *>(record, RX_MAKER);
    snprintf(detail, sizeof detail, "maker \"%s\", model \"%s\", %u trays, %u KB", maker ? maker : "?",
             model ? model : "?", At<uint32_t>(record, RX_TRAY_COUNT), At<uint32_t>(record, RX_MEMORY));
    MainJobStep("PatSetCentroDataTo: reply into the record", ok && model, detail);
    // The strings and lists the DLL wrote into the record go with the process.
}
