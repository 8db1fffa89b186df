// IEEE 1284 device-ID strings: KEY:value; fields into the device information record.
#include "pat_record.h"
#include <string.h>

// Splits a device-ID string into KEY:value; fields and stores the known ones in a PrnInfoEx.
// PatParseDeviceId reads a key, finds its parser in kDevIdFields and lets the parser consume the
// value and move the cursor past it, while unknown keys are skipped up to the next semicolon. The
// splitting at each level is done by PatSplitField on local copies, so the input is never changed.
// Parsing ends at the first error, and fields stored before it remain.
enum { PAT_FIELD_SIZE = 256, PAT_PART_SIZE = 30 };

// This model's tables: no model names (index 255), no command sets, no supply ids.
static const NameIdEntry kModelNames[] = {{NULL, 255}};
static const NameIdEntry kCommandSets[] = {{NULL, 0}};
static const int16_t kSupplyIds[] = {-1};

// Copies up to the first separator and returns the position after it: "12/34" split at "/" writes
// "12" and returns "34". At the end of the text it returns the terminator, which ends the callers'
// loops. A size of 0 writes nothing but still passes the field.
const char *PatSplitField(const char *src, char *out, size_t size, const char *separators)
{
    size_t n = 0;
    const char *p = src;
    for (;;) {
        char c = *p;
        if (c == 0) {
            break;
        }
        if (strchr(separators, c)) {
            p++;
            break;
        }
        if (size == 0 || n >= size - 1) {
            // Too long for the buffer: the value is cut here and the rest of the field is
            // passed over, so that it cannot be read as a field of its own.
            while (*p && !strchr(separators, *p))
                p++;
            if (*p)
                p++;
            break;
        }
        out[n++] = c;
        p++;
    }
    if (size)
        out[n] = 0;
    return p;
}

// A parser must set *cursor before any return, because PatParseDeviceId continues from there and
// would otherwise read the value as the next key.
typedef DWORD (*DevIdParser)(const char *value, PrnInfoEx *r, const char **cursor);

static DWORD PatParseDevIdString(const char *value, PrnInfoEx *r, const char **cursor,
                                 const char *fieldName)
{
    char field[PAT_FIELD_SIZE];
    *cursor = PatSplitField(value, field, sizeof field, ";");
    return PatSetInfoString(r, fieldName, field) ? 0 : ERROR_NOT_ENOUGH_MEMORY;
}

static DWORD PatParseDevIdMfg(const char *value, PrnInfoEx *r, const char **cursor)
{
    return PatParseDevIdString(value, r, cursor, "pMakerName");
}

static DWORD PatParseDevIdDes(const char *value, PrnInfoEx *r, const char **cursor)
{
    return PatParseDevIdString(value, r, cursor, "pDescription");
}

static DWORD PatParseDevIdMdl(const char *value, PrnInfoEx *r, const char **cursor)
{
    char field[PAT_FIELD_SIZE];
    *cursor = PatSplitField(value, field, sizeof field, ";");
    // Unlike the other string fields, a failed copy is not an error here; the index becomes 255
    // and parsing goes on.
    if (PatSetInfoString(r, "pModelName", field))
        r->modelIndex = (uint8_t)PatLookupNameId(field, kModelNames);
    else
        r->modelIndex = 255;
    return 0;
}

static DWORD PatParseDevIdCmd(const char *value, PrnInfoEx *r, const char **cursor)
{
    char field[PAT_FIELD_SIZE];
    *cursor = PatSplitField(value, field, sizeof field, ";");
    // With an empty table the value is read past and pLoadedEmul keeps its nodes. The test must
    // therefore stay ahead of the clear.
    if (!kCommandSets[0].name)
        return 0;
    PatClearInfoList(r, "pLoadedEmul");
    InfoTails tails;
    PatTailsInit(&tails, r);
    const char *p = field;
    while (*p) {
        char name[PAT_PART_SIZE];
        p = PatSplitField(p, name, sizeof name, ",");
        if (!name[0])
            continue;
        ListNode *n = PatAllocNode(PAT_NODE_SIZE_EMUL);
        if (!n)
            return ERROR_NOT_ENOUGH_MEMORY;
        n->id = (uint16_t)PatLookupNameId(name, kCommandSets);
        PatTailsAdd(&tails, "pLoadedEmul", n);
    }
    return 0;
}

int PatIsErrorStatusCode(int32_t code)
{
    if (code == 10002)
        return 1;
    // Counts 40001 to 49999 as errors apart from three codes in that range, so 40100 is an error
    // and 40440 is not.
    return code >= 40001 && code <= 49999 && code != 40440 && code != 40441 && code != 40342;
}

// Expects codes split by "/", then a state, then text. "10003/40100,1,Door" gives two statuses,
// deviceState 1, notReady 0 and errorFlag 1, and both nodes get the text "Door".
static DWORD PatParseDevIdSts(const char *value, PrnInfoEx *r, const char **cursor)
{
    char field[PAT_FIELD_SIZE], codes[PAT_FIELD_SIZE], state[PAT_PART_SIZE];
    char text[PAT_FIELD_SIZE];
    *cursor = PatSplitField(value, field, sizeof field, ";");
    PatClearInfoList(r, "pEngineStatus");
    const char *rest = PatSplitField(field, codes, sizeof codes, ",");
    uint8_t error = 0;
    InfoTails tails;
    PatTailsInit(&tails, r);
    for (const char *p = codes; *p;) {
        char code[PAT_PART_SIZE];
        p = PatSplitField(p, code, sizeof code, "/");
        if (!code[0])
            continue;
        int32_t value32 = PatParseInt(code);
        PatTailsAdd(&tails, "pEngineStatus", PatNewEngineStatus(value32));
        if (!error && PatIsErrorStatusCode(value32))
            error = 1;
    }
    rest = PatSplitField(rest, state, sizeof state, ",");
    // The remainder is not split again, so the text may itself contain commas.
    PatCopyText(text, sizeof text, rest);
    r->deviceState = (uint8_t)PatParseInt(state);
    r->notReady = r->deviceState != 1;
    r->errorFlag = error;
    if (text[0]) {
        // The text follows the codes in the string, so it can be filled in only after the nodes
        // exist.
        for (ListNode *n = r->pEngineStatus; n; n = n->next) {
            EngineStatusNode *s = (EngineStatusNode *)n;
            PatCopyText(s->text, sizeof s->text, text);
        }
    }
    return 0;
}

// Reads a counter, then "/" and a comma list. For "1234/50,60" the counter node gets id 1 and
// value 1234.
static DWORD PatParseDevIdNij(const char *value, PrnInfoEx *r, const char **cursor)
{
    char field[PAT_FIELD_SIZE], part[PAT_PART_SIZE];
    *cursor = PatSplitField(value, field, sizeof field, ";");
    PatClearInfoList(r, "pCounterInfo");
    PatClearInfoList(r, "pSupplyInfo");
    const char *p = PatSplitField(field, part, sizeof part, "/");
    ValueNode *counter = (ValueNode *)PatAllocNode(PAT_NODE_SIZE_VALUE);
    if (!counter)
        return ERROR_NOT_ENOUGH_MEMORY;
    counter->id = 1;
    counter->value = PatParseInt(part);
    PatAddInfoItem(r, "pCounterInfo", (ListNode *)counter);
    InfoTails tails;
    PatTailsInit(&tails, r);
    const int16_t *id = kSupplyIds;
    // The id table limits how many values are taken. It begins with -1 here, so the loop does not
    // run and pSupplyInfo stays empty.
    while (*p && *id != -1) {
        p = PatSplitField(p, part, sizeof part, ",");
        if (!part[0])
            continue;
        ValueNode *n = (ValueNode *)PatAllocNode(PAT_NODE_SIZE_VALUE);
        if (!n)
            return ERROR_NOT_ENOUGH_MEMORY;
        n->id = (uint16_t)*id++;
        n->value = PatParseInt(part);
        PatTailsAdd(&tails, "pSupplyInfo", (ListNode *)n);
    }
    return 0;
}

struct DevIdField {
    const char *key;
    DevIdParser parse;
};

static const DevIdField kDevIdFields[] = {
    {"MFG", PatParseDevIdMfg}, {"MDL", PatParseDevIdMdl}, {"DES", PatParseDevIdDes},
    {"CMD", PatParseDevIdCmd}, {"STS", PatParseDevIdSts}, {"NIJ", PatParseDevIdNij},
    {NULL, NULL},
};

// An empty text returns 0 and leaves the record alone. Each pass consumes at least one character
// of the key, so the loop ends even when ":" or ";" is missing.
DWORD PatParseDeviceId(const char *text, PrnInfoEx *r)
{
    const char *cursor = text;
    DWORD rc = 0;
    while (*cursor && rc == 0) {
        char key[PAT_FIELD_SIZE];
        const char *value = PatSplitField(cursor, key, sizeof key, ":");
        const DevIdField *f = kDevIdFields;
        // Keys must match exactly, including case, as no spaces are trimmed.
        while (f->key && strcmp(f->key, key) != 0)
            f++;
        if (f->key) {
            rc = f->parse(value, r, &cursor);
        } else {
            char skipped[PAT_FIELD_SIZE];
            cursor = PatSplitField(value, skipped, sizeof skipped, ";");
        }
    }
    return rc;
}
