// Intake of the device's replies: the reply tree is checked against the query it answers,
// each PJL reply text is walked token by token and the handlers of the keyword tables store
// what they read into the device information record.
#include "pat_pjl.h"
#include <string.h>

// ---- Value tables -----------------------------------------------------------------------

static const NameIdEntry kPaperSizes[] = {
    {"A3", 5}, {"A4SRT", 9}, {"A4LONG", 8}, {"A5SRT", 13}, {"A5LONG", 12}, {"A6", 17},
    {"JISB4", 7}, {"JISB5SRT", 11}, {"JISB5LONG", 10}, {"JISB6", 15}, {"JPOST", 34},
    {"LEDGER", 58}, {"LEGAL", 21}, {"LETTERSRT", 23}, {"LETTERLONG", 22}, {"HALFLETTERS", 27},
    {"EXECUTIVES", 25}, {"EXECUTIVEL", 24}, {"FGL", 60}, {"FOOLSCAP", 62}, {"FOLIO", 28},
    {"CUSTOM", 2}, {NULL, 0},
};

static const NameIdEntry kMedia[] = {
    {"PLAIN", 1}, {"RECYCLED", 2}, {"TRANSPARENCY", 3}, {"TRANSLUCENT", 4}, {"SPECIAL", 5},
    {"THICK", 6}, {"FILM", 7}, {"TABSTOCK", 8}, {"COLOR", 9}, {"LETTERHEAD", 10},
    {"PREPRINTED", 11}, {"PREPUNCHED", 12}, {"LABELS", 13}, {"BOND", 14}, {"CARDSTOCK", 15},
    {"THICK2", 17}, {"PLAINDUPLEXBACKSIDE", 18}, {"THICKDUPLEXBACKSIDE", 19}, {"THIN", 20},
    {"GLOSSY", 21}, {"USERCOLOR1", 22}, {"USERCOLOR2", 23}, {"JPOST", 24},
    {"JPOSTDUPLEXBACKSIDE", 25}, {"YELLOW", 26}, {"GREEN", 27}, {"BLUE", 28}, {"PURPLE", 29},
    {"IVORY", 30}, {"ORANGE", 31}, {"PINK", 32}, {"RED", 33}, {"GRAY", 34}, {"USED", 35},
    {"ENVELOPE", 36}, {"INKJETJPOST", 37}, {"HGPLAIN", 38}, {"THICK3", 39}, {"SPECIAL2", 40},
    {"SPECIAL3", 41}, {"MIDDLETHICK", 42}, {"COATED", 43}, {"THICKDUPLEXBACKSIDE2", 44},
    {"THICKDUPLEXBACKSIDE3", 45}, {NULL, 0},
};

static const NameIdEntry kPaperLevels[] = {
    {"END", 0}, {"1/5", 20}, {"2/5", 40}, {"3/5", 60}, {"4/5", 80}, {"FULL", 100}, {NULL, 0},
};

static const NameIdEntry kPrintTrays[] = {
    {"TRAY1", 3}, {"TRAY2", 4}, {"TRAY3", 5}, {"TRAY4", 6}, {"LCT", 7}, {"BYPASS", 1}, {NULL, 0},
};

// FIRMWARE carries -1 because it is no emulation: PatOnConfigVersion sends it to pSYSVersion and
// adds no list node. HPGL2 and GL2 are two spellings of id 12, and NOVX has the id 15 under which
// PatOnInfoNovx keeps its node.
static const NameIdEntry kVersions[] = {
    {"FIRMWARE", -1}, {"NXDL", 1}, {"NOVX", 15}, {"POSTSCRIPT", 2}, {"V16", 4}, {"V55", 7},
    {"V98", 3}, {"HPGL2", 12}, {"GL2", 12}, {"VTIFF", 13}, {"PCL", 16}, {"PCLXL", 17}, {NULL, 0},
};

static const NameIdEntry kMemoryUsage[] = {{"USER", 2}, {"PAGE", 1}, {NULL, 0}};
static const NameIdEntry kImageRotation[] = {{"POSSIBLE", 1}, {"IMPOSSIBLE", 2}, {NULL, 0}};

enum { PAT_PUNCH_NAMES = 5 };

struct PunchUnitEntry {
    const char *names[PAT_PUNCH_NAMES];
    uint16_t optionId;
};

// Each row is the full set of names for one unit, padded with nulls, so JP2 alone gives 12 while
// JP2 with EU4 gives 133. A match needs the same number of names, so row order does not decide
// between them.
static const PunchUnitEntry kPunchUnits[] = {
    {{"JP2"}, 12},
    {{"US2", "US3"}, 132},
    {{"JP2", "EU4"}, 133},
    {{"NEU4"}, 134},
    {{NULL}, 0},
};

// ---- Handlers ---------------------------------------------------------------------------

static DWORD PatRead(ReplyIntake *in, char *token, int *kind)
{
    return PatLexNextToken(&in->lx, token, PJL_TOKEN_SIZE, kind);
}

// Runs when CONFIG itself is read, ahead of the body. PatOnConfigOption appends without looking
// for an existing id, so the options of an earlier reply have to go first or each refresh would
// repeat them.
static DWORD PatOnInfoConfig(ReplyIntake *in, PrnInfoEx *r, int64_t)
{
    PatTailsClear(&in->tails, "pDeviceInfo");
    return 0;
}

static DWORD PatOnInfoOutBinStatus(ReplyIntake *in, PrnInfoEx *r, int64_t)
{
    PatTailsClear(&in->tails, "pOutBinInfo");
    r->binSummary = 255;
    return 0;
}

// Reads the section itself, up to the form feed or the end of the text, so its body words do not
// reach the dispatcher's slots. Each body word is taken together with the token after it; an
// unknown name is dropped along with its value.
static DWORD PatOnInfoNovx(ReplyIntake *in, PrnInfoEx *r, int64_t)
{
    EmulUniqNode *n = (EmulUniqNode *)PatListFindOrAdd(&r->pEmulUniqInfo, PAT_NODE_SIZE_UNIQ, 15,
                                                        &r->emulUniqCount);
    if (!n)
        return ERROR_NOT_ENOUGH_MEMORY;
    char token[PJL_TOKEN_SIZE], value[PJL_TOKEN_SIZE];
    int kind;
    for (;;) {
        DWORD rc = PatRead(in, token, &kind);
        if (rc)
            return rc;
        if (kind == PJL_FORM_FEED || kind == PJL_END)
            return 0;
        if (kind != PJL_BODY_WORD)
            continue;
        int valueKind;
        rc = PatRead(in, value, &valueKind);
        if (rc)
            return rc;
        if (strcmp(token, "MEMORYUSAGE") == 0)
            n->memoryUsage = (int32_t)PatLookupNameId(value, kMemoryUsage);
        else if (strcmp(token, "OTHER") == 0)
            PatCopyText(n->other, sizeof n->other, value);
        else if (strcmp(token, "IMAGEROTATION") == 0)
            n->imageRotation = (int32_t)PatLookupNameId(value, kImageRotation);
        // The token read as a value may itself be the end mark, and reading on would cross into
        // the next answer.
        if (valueKind == PJL_FORM_FEED || valueKind == PJL_END)
            return 0;
    }
}

// Expects a count after VERSION, then that many pairs of sub key and sub value. Anything but a
// count leaves the emulation list empty and is not an error. With a count of 2 followed by
// FIRMWARE and NXDL, the first value goes to pSYSVersion; the second becomes a node with id 1 and
// is also copied to pMainProgVersion.
static DWORD PatOnConfigVersion(ReplyIntake *in, PrnInfoEx *r, int64_t)
{
    PatTailsClear(&in->tails, "pLoadedEmul");
    char token[PJL_TOKEN_SIZE], value[PJL_TOKEN_SIZE];
    int kind;
    DWORD rc = PatRead(in, token, &kind);
    if (rc || kind != PJL_COUNT)
        return rc;
    int32_t count = PatParseInt(token);
    for (int32_t taken = 0; taken < count;) {
        rc = PatRead(in, token, &kind);
        if (rc)
            return rc;
        if (kind == PJL_END)
            return 0;
        if (kind != PJL_SUB_KEY)
            continue;
        rc = PatRead(in, value, &kind);
        if (rc)
            return rc;
        // Counted whether or not the token is a value, so a key without one still uses up its
        // place and does not make the loop wait for an extra entry.
        taken++;
        if (kind != PJL_SUB_VALUE)
            continue;
        int64_t id = PatLookupNameId(token, kVersions);
        if (id == -1) {
            PatSetInfoString(r, "pSYSVersion", value);
            continue;
        }
        EmulNode *n = (EmulNode *)PatAllocNode(PAT_NODE_SIZE_EMUL);
        if (!n)
            return ERROR_NOT_ENOUGH_MEMORY;
        n->id = (uint16_t)id;
        PatCopyText(n->version, 16, value);
        PatTailsAdd(&in->tails, "pLoadedEmul", (ListNode *)n);
        if (id == 1)
            PatSetInfoString(r, "pMainProgVersion", value);
        else if (id == 2)
            PatSetInfoString(r, "pNPSVersion", value);
    }
    return 0;
}

// Tray nodes also carry size, level, media and flags from INQUIRE answers, so they are kept while
// the announced count equals trayCount. If the record holds 3 trays and the reply says 4, the list
// is dropped and PatOnConfigInTray rebuilds it from the sub keys that follow.
static DWORD PatOnConfigInTrays(ReplyIntake *in, PrnInfoEx *r, int64_t)
{
    char token[PJL_TOKEN_SIZE];
    int kind;
    DWORD rc = PatRead(in, token, &kind);
    if (rc)
        return rc;
    if (kind != PJL_COUNT)
        return ERROR_INVALID_PARAMETER;
    if ((uint32_t)PatParseInt(token) != r->trayCount)
        PatTailsClear(&in->tails, "pTrayInfo");
    return 0;
}

static DWORD PatOnConfigMemory(ReplyIntake *in, PrnInfoEx *r, int64_t)
{
    char token[PJL_TOKEN_SIZE];
    int kind;
    DWORD rc = PatRead(in, token, &kind);
    if (rc || kind != PJL_BODY_VALUE)
        return rc;
    // Parsed as 64 bits and divided before narrowing, so byte counts beyond the 32-bit range still
    // fit: 4294967296 becomes 4194304.
    r->memoryKB = (int32_t)(PatParseInt64(token) / 1024);
    return 0;
}

// Collects the announced names, then looks for a unit with the same set in any order. For a count
// of 2 with EU4 and JP2, the JP2 row fails at its missing second name, the next row at US2, and
// the third matches and adds option 133. No match adds nothing and still returns 0.
static DWORD PatOnConfigPunch(ReplyIntake *in, PrnInfoEx *r, int64_t)
{
    char token[PJL_TOKEN_SIZE];
    char names[PAT_PUNCH_NAMES][PJL_TOKEN_SIZE];
    int kind;
    DWORD rc = PatRead(in, token, &kind);
    if (rc)
        return rc;
    int32_t count = PatParseInt(token);
    // The names are kept in a fixed array: a count above its size is refused.
    if (kind != PJL_COUNT || count > PAT_PUNCH_NAMES)
        return ERROR_INVALID_PARAMETER;
    int32_t taken = 0;
    while (taken < count) {
        rc = PatRead(in, names[taken], &kind);
        if (rc)
            return rc;
        if (kind == PJL_END)
            break;
        if (kind == PJL_SUB_KEY)
            taken++;
    }
    if (count <= 0)
        return 0;
    for (const PunchUnitEntry *e = kPunchUnits; e->names[0]; e++) {
        int match = 1;
        for (int i = 0; i < PAT_PUNCH_NAMES && match; i++) {
            // Positions below count must hold a reported name and the rest must be unused. If the
            // text ended early, fewer names than count were taken and, the names within a row
            // being distinct, no row can match.
            if (i < count) {
                int found = 0;
                for (int j = 0; j < taken && !found && e->names[i]; j++)
                    found = strcmp(e->names[i], names[j]) == 0;
                match = found;
            } else
                match = e->names[i] == NULL;
        }
        if (match) {
            ListNode *n = PatAllocNode(PAT_NODE_SIZE_OPTION);
            if (!n)
                return ERROR_NOT_ENOUGH_MEMORY;
            n->id = e->optionId;
            PatTailsAdd(&in->tails, "pDeviceInfo", n);
            return 0;
        }
    }
    return 0;
}

// Reads no token, so PatOnConfigOption can run for the same sub key after it: INTRAY4 stands for
// tray 6 here and option 102 there.
static DWORD PatOnConfigInTray(ReplyIntake *, PrnInfoEx *r, int64_t tray)
{
    if (!PatListFindOrAdd(&r->pTrayInfo, PAT_NODE_SIZE_TRAY, (uint16_t)tray, &r->trayCount))
        return ERROR_NOT_ENOUGH_MEMORY;
    return 0;
}

static DWORD PatOnConfigOption(ReplyIntake *in, PrnInfoEx *r, int64_t option)
{
    ListNode *n = PatAllocNode(PAT_NODE_SIZE_OPTION);
    if (!n)
        return ERROR_NOT_ENOUGH_MEMORY;
    n->id = (uint16_t)option;
    PatTailsAdd(&in->tails, "pDeviceInfo", n);
    return 0;
}

// An INQUIRE answer: the line end of the command line, then the value as a body word.
static DWORD PatReadInquireValue(ReplyIntake *in, char *token)
{
    int kind;
    DWORD rc = PatRead(in, token, &kind);
    if (rc)
        return rc;
    // The value is consumed here, so it does not land in the dispatcher's third slot. An answer of
    // another shape is an error that ends the walk of the whole reply text, including the answers
    // after this one.
    if (kind != PJL_LINE_END)
        return ERROR_INVALID_PARAMETER;
    rc = PatRead(in, token, &kind);
    if (rc)
        return rc;
    return kind == PJL_BODY_WORD ? 0 : ERROR_INVALID_PARAMETER;
}

enum InquireField { INQ_LOCK, INQ_SIZE, INQ_MEDIA, INQ_QUANT };

// Shared by the four wrappers below, which differ only in the field they fill. The tray node is
// found or added before the value is read, so a malformed answer can still leave a new tray in the
// list.
static DWORD PatOnInquireField(ReplyIntake *in, PrnInfoEx *r, int64_t tray, InquireField field)
{
    TrayNode *n = (TrayNode *)PatListFindOrAdd(&r->pTrayInfo, PAT_NODE_SIZE_TRAY, (uint16_t)tray,
                                               &r->trayCount);
    if (!n)
        return ERROR_NOT_ENOUGH_MEMORY;
    char token[PJL_TOKEN_SIZE];
    DWORD rc = PatReadInquireValue(in, token);
    if (rc)
        return rc;
    switch (field) {
    case INQ_LOCK:
        // Any word other than LOCKED clears the bit; the other bits of flags are set by
        // PatOnInquirePrintTray and must survive.
        if (strcmp(token, "LOCKED") == 0)
            n->flags |= 0x1;
        else
            n->flags &= ~0x1u;
        break;
    case INQ_SIZE: n->paperSize = (uint16_t)PatLookupNameId(token, kPaperSizes); break;
    case INQ_MEDIA: n->media = (uint16_t)PatLookupNameId(token, kMedia); break;
    case INQ_QUANT: n->paperLevel = (uint16_t)PatLookupNameId(token, kPaperLevels); break;
    }
    return 0;
}

static DWORD PatOnInquireTray(ReplyIntake *in, PrnInfoEx *r, int64_t v) { return PatOnInquireField(in, r, v, INQ_LOCK); }
static DWORD PatOnInquireTraySize(ReplyIntake *in, PrnInfoEx *r, int64_t v) { return PatOnInquireField(in, r, v, INQ_SIZE); }
static DWORD PatOnInquireTrayMedia(ReplyIntake *in, PrnInfoEx *r, int64_t v) { return PatOnInquireField(in, r, v, INQ_MEDIA); }
static DWORD PatOnInquireTrayQuant(ReplyIntake *in, PrnInfoEx *r, int64_t v) { return PatOnInquireField(in, r, v, INQ_QUANT); }

// The value names a tray instead of describing one, and the row's flag (4, 8 or 32) is set on that
// tray. BYPASS in answer to FRONTCOVERPRINTTRAY sets flag 4 on tray 1.
static DWORD PatOnInquirePrintTray(ReplyIntake *in, PrnInfoEx *r, int64_t flag)
{
    char token[PJL_TOKEN_SIZE];
    DWORD rc = PatReadInquireValue(in, token);
    if (rc)
        return rc;
    int64_t tray = PatLookupNameId(token, kPrintTrays);
    // No entry of kPrintTrays has id 0, so 0 is taken as no tray and no node is created for it.
    if (tray == 0)
        return 0;
    TrayNode *n = (TrayNode *)PatListFindOrAdd(&r->pTrayInfo, PAT_NODE_SIZE_TRAY, (uint16_t)tray,
                                               &r->trayCount);
    if (!n)
        return ERROR_NOT_ENOUGH_MEMORY;
    n->flags |= (uint32_t)flag;
    return 0;
}

// Appends one node per bin without searching for its id, which works because PatOnInfoOutBinStatus
// emptied the list when the section began.
static DWORD PatOnOutBinStatus(ReplyIntake *in, PrnInfoEx *r, int64_t bin)
{
    char token[PJL_TOKEN_SIZE];
    int kind;
    DWORD rc = PatRead(in, token, &kind);
    OutBinNode *n = (OutBinNode *)PatAllocNode(PAT_NODE_SIZE_BIN);
    if (!n)
        return ERROR_NOT_ENOUGH_MEMORY;
    n->id = (uint16_t)bin;
    if (kind == PJL_BODY_VALUE) {
        if (strcmp(token, "PAPEREXIST") == 0)
            n->status = 1;
        else if (strcmp(token, "FULL") == 0)
            n->status = 2;
    }
    PatTailsAdd(&in->tails, "pOutBinInfo", (ListNode *)n);
    return rc;
}

// ---- Keyword tables ---------------------------------------------------------------------

static const ReplyHandlerRow kCommonReplyTable[] = {
    {{"INFO", "NOVX", "", "", ""}, PatOnInfoNovx, 0},
    {{"INFO", "CONFIG", "", "", ""}, PatOnInfoConfig, 0},
    {{"INFO", "CONFIG", "VERSION", "", ""}, PatOnConfigVersion, 0},
    {{"INFO", "CONFIG", "IN TRAYS", "", ""}, PatOnConfigInTrays, 0},
    {{"INFO", "CONFIG", "MEMORY", "", ""}, PatOnConfigMemory, 0},
    {{"INFO", "CONFIG", "PUNCH", "", ""}, PatOnConfigPunch, 0},
    {{"INFO", "OUTBINSTATUS", "", "", ""}, PatOnInfoOutBinStatus, 0},
    {{NULL}, NULL, 0},
};

// Unused keywords are empty strings, not wildcards: a row matches only while the same slots are
// empty, which makes it fire on the word that completes it.
#define INQ(word, h, v) {{"INQUIRE", word, "", "", ""}, h, v}
#define CFG(group, word, h, v) {{"INFO", "CONFIG", group, word, ""}, h, v}
#define BIN(word, v) {{"INFO", "OUTBINSTATUS", word, "", ""}, PatOnOutBinStatus, v}
// Rows are tried in order and each match runs, so one keyword can have several effects: INTRAYLCT
// under IN TRAYS adds tray 7 and option 104. Such rows share one scanner, so if the first handler
// read tokens, the second would start after them. The tray ids are those of kTrayQueries, and the
// null row ends the table.
const ReplyHandlerRow g_patModelReplyTable[] = {
    INQ("INTRAY1", PatOnInquireTray, 3), INQ("INTRAY2", PatOnInquireTray, 4),
    INQ("INTRAY3", PatOnInquireTray, 5), INQ("INTRAY4", PatOnInquireTray, 6),
    INQ("INTRAYLCT", PatOnInquireTray, 7), INQ("INTRAYMULTI", PatOnInquireTray, 1),
    INQ("INTRAY1SIZE", PatOnInquireTraySize, 3), INQ("INTRAY2SIZE", PatOnInquireTraySize, 4),
    INQ("INTRAY3SIZE", PatOnInquireTraySize, 5), INQ("INTRAY4SIZE", PatOnInquireTraySize, 6),
    INQ("INTRAYLCTSIZE", PatOnInquireTraySize, 7), INQ("INTRAYMSIZE", PatOnInquireTraySize, 1),
    INQ("INTRAY1QUANT", PatOnInquireTrayQuant, 3), INQ("INTRAY2QUANT", PatOnInquireTrayQuant, 4),
    INQ("INTRAY3QUANT", PatOnInquireTrayQuant, 5), INQ("INTRAY4QUANT", PatOnInquireTrayQuant, 6),
    INQ("INTRAYLCTQUANT", PatOnInquireTrayQuant, 7),
    INQ("INTRAY1MEDIA", PatOnInquireTrayMedia, 3), INQ("INTRAY2MEDIA", PatOnInquireTrayMedia, 4),
    INQ("INTRAY3MEDIA", PatOnInquireTrayMedia, 5), INQ("INTRAY4MEDIA", PatOnInquireTrayMedia, 6),
    INQ("INTRAYLCTMEDIA", PatOnInquireTrayMedia, 7), INQ("INTRAYMMEDIA", PatOnInquireTrayMedia, 1),
    CFG("IN TRAYS", "INTRAY1", PatOnConfigInTray, 3), CFG("IN TRAYS", "INTRAY2", PatOnConfigInTray, 4),
    CFG("IN TRAYS", "INTRAY3", PatOnConfigInTray, 5), CFG("IN TRAYS", "INTRAY4", PatOnConfigInTray, 6),
    CFG("IN TRAYS", "INTRAYLCT", PatOnConfigInTray, 7),
    CFG("IN TRAYS", "INTRAYMANUAL", PatOnConfigInTray, 1),
    INQ("FRONTCOVERPRINTTRAY", PatOnInquirePrintTray, 4),
    INQ("SLIPSHEETPRINTTRAY", PatOnInquirePrintTray, 8),
    INQ("CHAPTERPRINTTRAY1", PatOnInquirePrintTray, 32),
    BIN("UPPER", 1), BIN("INNER", 2), BIN("LOWER", 3), BIN("FINISHERPROOF", 5),
    BIN("FINISHERSHIFT", 4), BIN("FINISHERBOOKLET", 27), BIN("OPTIONALOUTPUTBIN1", 6),
    BIN("OPTIONALOUTPUTBIN2", 7), BIN("OPTIONALOUTPUTBIN3", 8), BIN("OPTIONALOUTPUTBIN4", 9),
    BIN("OPTIONALOUTPUTBIN5", 10), BIN("OPTIONALOUTPUTBIN6", 11), BIN("OPTIONALOUTPUTBIN7", 12),
    BIN("OPTIONALOUTPUTBIN8", 13), BIN("OPTIONALOUTPUTBIN9", 14), BIN("OPTIONALOUTPUTBIN10", 15),
    CFG("IN TRAYS", "INTRAY4", PatOnConfigOption, 102),
    CFG("IN TRAYS", "INTRAYLCT", PatOnConfigOption, 104),
    CFG("IN TRAYS", "INTRAYMANUAL", PatOnConfigOption, 16),
    CFG("OUT TRAYS", "OUTTRAYMULTIFUNCTION", PatOnConfigOption, 7),
    CFG("OUT TRAYS", "OUTTRAYJOINT", PatOnConfigOption, 6),
    CFG("OUT TRAYS", "OUTTRAYFINISH1000", PatOnConfigOption, 37),
    CFG("OUT TRAYS", "OUTTRAYFINISH2250", PatOnConfigOption, 32),
    CFG("OUT TRAYS", "OUTTRAYBOOKLET", PatOnConfigOption, 26),
    CFG("OUT TRAYS", "OUTTRAYMAILBOX", PatOnConfigOption, 8),
    CFG("DUPLEX", "", PatOnConfigOption, 1),
    CFG("DISK", "", PatOnConfigOption, 3),
    {{NULL}, NULL, 0},
};
#undef INQ
#undef CFG
#undef BIN

// The rows of a table that can match while a section's command and second word stay the same:
// from the first to the last row with both. Found once per section, so the words of the body
// are only compared with these rows.
// Equal words (short keywords: compared in line, most differ in their first letters).
static inline int PatSameWord(const char *a, const char *b)
{
    while (*a && *a == *b) {
        a++;
        b++;
    }
    // The loop also stops where a ends, so INTRAY1 against INTRAY1SIZE compares the terminator
    // with S and is unequal; only strings that end together are the same.
    return *a == *b;
}

// The rows of a table whose command and second word are those of the current section, found
// once per section; the words of the body are then compared with these rows only. A table with
// more such rows than the list holds is searched whole.
enum { PAT_SECTION_ROWS = 48 };

struct ReplySectionRows {
    const ReplyHandlerRow *table;
    int count;                         // -1: too many, search the table
    const ReplyHandlerRow *rows[PAT_SECTION_ROWS];
};

// Keeps the matching rows in table order, since their handlers run in that order. INFO CONFIG
// selects 17 rows of g_patModelReplyTable, under the limit of 48.
static void PatNarrowRows(const ReplyHandlerRow *table, char slots[5][PJL_TOKEN_SIZE], ReplySectionRows *s)
{
    s->table = table;
    s->count = 0;
    for (const ReplyHandlerRow *row = table; row->keywords[0]; row++) {
        if (!PatSameWord(row->keywords[1], slots[1]) || !PatSameWord(row->keywords[0], slots[0]))
            continue;
        // Reached on a 49th match. A shortened list would lose rows, so -1 makes PatDispatchRows
        // go through the whole table.
        if (s->count == PAT_SECTION_ROWS) {
            s->count = -1;
            return;
        }
        s->rows[s->count++] = row;
    }
}

static int PatRowMatches(const ReplyHandlerRow *row, char slots[5][PJL_TOKEN_SIZE], int from)
{
    for (int i = from; i < 5; i++)
        if (!PatSameWord(row->keywords[i], slots[i]))
            return 0;
    return 1;
}

static DWORD PatDispatchRows(const ReplySectionRows *s, ReplyIntake *in, PrnInfoEx *r,
                             char slots[5][PJL_TOKEN_SIZE])
{
    if (s->count < 0) {
        for (const ReplyHandlerRow *row = s->table; row->keywords[0]; row++) {
            if (!PatRowMatches(row, slots, 0))
                continue;
            DWORD rc = row->handler(in, r, row->value);
            if (rc)
                return rc;
        }
        return 0;
    }
    for (int k = 0; k < s->count; k++) {
        const ReplyHandlerRow *row = s->rows[k];
        if (!PatRowMatches(row, slots, 2)) // the first two words are the section's
            continue;
        DWORD rc = row->handler(in, r, row->value);
        if (rc)
            return rc;
    }
    return 0;
}

// Keeps the words leading to the current position in five slots: command, second word, body word,
// sub key and sub value. After each stored word the rows equal to all five run, the model's before
// the common ones; INFO, CONFIG, IN TRAYS and INTRAY1 lead to tray 3. Counts and body values get
// no slot and are left to handlers that ask for them. modelTable must end with a null keyword. An
// error ends the walk, and what was stored before it stays in the record.
DWORD PatDispatchPjlReply(PrnInfoEx *r, const ReplyHandlerRow *modelTable, const char *reply)
{
    char slots[5][PJL_TOKEN_SIZE] = {};
    char token[PJL_TOKEN_SIZE];
    ReplySectionRows model, common;
    ReplyIntake in;
    PatLexInit(&in.lx, reply);
    PatTailsInit(&in.tails, r);
    model.count = common.count = 0; // narrowed at each command, before any word is dispatched
    model.table = modelTable;
    common.table = kCommonReplyTable;
    for (;;) {
        int kind;
        DWORD rc = PatLexNextToken(&in.lx, token, sizeof token, &kind);
        if (rc)
            return rc;
        if (kind == PJL_END)
            return 0;
        int slot = -1;
        switch (kind) {
        case PJL_COMMAND:
            memset(slots, 0, sizeof slots);
            slot = 0;
            break;
        case PJL_LINE_END:
            // Sub key and sub value belong to one line. The body word stays, since sub keys on the
            // following lines still hang under it.
            slots[3][0] = slots[4][0] = 0;
            break;
        case PJL_SECOND: slot = 1; break;
        case PJL_BODY_WORD: slot = 2; break;
        case PJL_SUB_KEY: slot = 3; break;
        case PJL_SUB_VALUE: slot = 4; break;
        default: break;
        }
        if (slot < 0)
            continue;
        memcpy(slots[slot], token, sizeof token);
        // Must come before the dispatch: PatDispatchRows does not compare the first two words of
        // narrowed rows, so stale lists would run handlers of another section.
        if (slot <= 1) {
            PatNarrowRows(modelTable, slots, &model);
            PatNarrowRows(kCommonReplyTable, slots, &common);
        }
        rc = PatDispatchRows(&model, &in, r, slots);
        if (!rc)
            rc = PatDispatchRows(&common, &in, r, slots);
        if (rc)
            return rc;
    }
}

// ---- Reply tree -------------------------------------------------------------------------

// The text of a PJL or device-ID node, always terminated within the node's own data.
static char *PatNodeText(QueryNode *n)
{
    // The extra byte is not written here, so the terminator relies on PatAlloc handing out zeroed
    // memory.
    char *text = (char *)PatAlloc((size_t)n->dataLength + 1);
    if (text)
        memcpy(text, PatNodeBytes(n), n->dataLength);
    return text;
}

// Nodes of the type without data are passed over, so an empty one does not hide a filled one
// behind it.
static QueryNode *PatFindWithData(QueryNode *first, int32_t type)
{
    for (QueryNode *n = PatNodeFind(first, type); n; n = PatNodeFind(n->nextSibling, type))
        if (n->dataLength)
            return n;
    return NULL;
}

// Checks that each second word of the query was echoed and its answer completed. For INFO CONFIG
// and INQUIRE INTRAY1 the words are CONFIG and INTRAY1; the reply is searched from its start for
// each, so their order does not matter, and a form feed must follow the echo. A reply cut off
// inside its last answer is thus refused with PAT_ERR_NOT_ANSWER, while a query that cannot be
// scanned gives ERROR_INVALID_DATA.
DWORD PatCheckReplyEcho(const char *query, const char *reply)
{
    PjlLexer q;
    char word[PJL_ECHO_TOKEN_SIZE], token[PJL_ECHO_TOKEN_SIZE];
    PatLexInit(&q, query);
    for (;;) {
        int kind;
        if (PatLexNextToken(&q, word, sizeof word, &kind))
            return ERROR_INVALID_DATA;
        if (kind == PJL_END)
            return 0;
        if (kind != PJL_SECOND)
            continue;
        PjlLexer a;
        PatLexInit(&a, reply);
        for (;;) {
            if (PatLexNextToken(&a, token, sizeof token, &kind) || kind == PJL_END)
                return PAT_ERR_NOT_ANSWER;
            if (kind == PJL_SECOND && strcmp(token, word) == 0)
                break;
        }
        if (!strchr(a.cursor, '\f'))
            return PAT_ERR_NOT_ANSWER;
    }
}

// Compares what was asked with what came back, so a tree with no query child is accepted as it is.
// A device ID request needs a device-ID node with data, and a PJL query needs a PJL node with data
// whose text passes PatCheckReplyEcho. Only the first filled PJL node is compared.
DWORD PatValidateReplyTree(QueryNode *root)
{
    if (root->type != PAT_NODE_REPLY && root->type != PAT_NODE_REPLY_UNIQ)
        return ERROR_INVALID_PARAMETER;
    QueryNode *query = PatNodeFind(root->firstChild, PAT_NODE_QUERY);
    if (!query)
        return 0;
    if (PatNodeFind(query->firstChild, PAT_NODE_DEVICE_ID) &&
        !PatFindWithData(root->firstChild, PAT_NODE_DEVICE_ID))
        return PAT_ERR_NOT_ANSWER;
    QueryNode *asked = PatNodeFind(query->firstChild, PAT_NODE_PJL);
    if (!asked)
        return 0;
    QueryNode *answer = PatFindWithData(root->firstChild, PAT_NODE_PJL);
    if (!answer)
        return PAT_ERR_NOT_ANSWER;
    char *q = PatNodeText(asked), *a = PatNodeText(answer);
    DWORD rc = q && a ? PatCheckReplyEcho(q, a) : ERROR_NOT_ENOUGH_MEMORY;
    PatFree(q);
    PatFree(a);
    return rc;
}

// Nothing is stored until the tree has passed validation. The children are then taken in sibling
// order, and an error leaves the record with whatever earlier nodes stored.
DWORD PatSetCentroData(const ReplyHandlerRow *modelTable, QueryNode *root, PrnInfoEx *r)
{
    DWORD rc = PatValidateReplyTree(root);
    if (rc)
        return rc;
    if (root->type == PAT_NODE_REPLY_UNIQ) {
        // A reply of this type states its kind in its own data; only 15 is accepted, the same
        // number PatBuildEmulUniqQuery demands.
        int32_t *kind = (int32_t *)PatNodeData(root, 4, 0);
        if (!kind || *kind != 15)
            return ERROR_INVALID_PARAMETER;
    }
    for (QueryNode *n = root->firstChild; n; n = n->nextSibling) {
        if (n->type != PAT_NODE_PJL && n->type != PAT_NODE_DEVICE_ID)
            continue;
        if (!n->dataLength)
            return ERROR_INVALID_PARAMETER;
        // Short texts (most replies) are terminated in a buffer of the stack.
        char small[2048];
        char *text = small;
        // Strictly less, to keep a byte for the terminator: 2047 bytes fit with small[2047] as the
        // end, while 2048 go to PatNodeText.
        if (n->dataLength < sizeof small) {
            memcpy(small, PatNodeBytes(n), n->dataLength);
            small[n->dataLength] = 0;
        } else if (!(text = PatNodeText(n))) {
            return ERROR_NOT_ENOUGH_MEMORY;
        }
        if (n->type == PAT_NODE_PJL)
            PatDispatchPjlReply(r, modelTable, text); // errors end only this reply's walk
        else
            rc = PatParseDeviceId(text, r);
        if (text != small)
            PatFree(text);
        if (rc)
            return rc;
    }
    return 0;
}
