// Rule statements: names and numbers, references, expressions and the rule lists.
#include "mdl_compile.h"
#include "mem.h"
#include <string.h>

// ---- rule name lists (one per statement kind, alive for one compile) ----------------------------

void MdlResetRuleNames(MdlCompileState *cs)
{
    // Head and tail must be cleared together: MdlAddRuleName looks at the tail to decide whether a
    // list is empty, so a stale tail would link the new entry behind an old one and leave the head
    // NULL.
    for (int k = 0; k < MDL_RK_COUNT; k++)
        cs->names[k] = cs->namesLast[k] = NULL; // entries live in the arena
}

// Appends at the tail, so lookups meet names in statement order. Neither next nor the name's
// terminator is written here, so the arena has to hand out zeroed memory. When the allocation
// fails the name is dropped and later lookups of it give 0.
static void MdlAddRuleName(MdlCompileState *cs, int kind, const char *name, int32_t number)
{
    size_t n = strlen(name);
    MdlNameEntry *e = (MdlNameEntry *)MdlArenaAlloc(cs, sizeof(MdlNameEntry) + n);
    if (!e)
        return;
    e->number = number;
    memcpy(e->name, name, n);
    if (cs->namesLast[kind])
        cs->namesLast[kind]->next = e;
    else
        cs->names[kind] = e;
    cs->namesLast[kind] = e;
}

// The first match wins when a name is registered twice. 0 can mean "not found" because
// MdlStatementNumber refuses a statement numbered 0 before its name is added.
int32_t MdlFindRuleName(MdlCompileState *cs, int kind, const char *name)
{
    for (MdlNameEntry *e = cs->names[kind]; e; e = e->next)
        if (strcmp(e->name, name) == 0)
            return e->number;
    return 0;
}

// ---- references ---------------------------------------------------------------------------------------

#define MDL_REF_NONE_PREFIX 7

struct MdlRefPrefix {
    const char *text;
    uint32_t length;
    int32_t kind;
};

// The first matching row wins, so "AlertAction" must stay before "Alert", which is a prefix of it.
// "NULL" has kind 0, which belongs to no statement kind, so MdlReadReference turns it into 0
// without a name lookup.
static const MdlRefPrefix kRefPrefixes[] = {
    {"Judge", 5, 1}, {"Item", 4, 2}, {"Action", 6, 3}, {"Transact", 8, 4},
    {"AlertAction", 11, 6}, {"Alert", 5, 5}, {"NULL", 4, 0},
};

// Only the start of the text is compared, and case matters: a token such as "ItemColor" counts as
// an Item reference and is not looked up as a rule name.
static int32_t MdlReferenceKind(const char *text)
{
    for (const MdlRefPrefix &p : kRefPrefixes)
        if (strncmp(text, p.text, p.length) == 0)
            return p.kind;
    return MDL_REF_NONE_PREFIX;
}

// Packs the kind into the upper 16 bits and the number into the lower ones: kind 1 with number 3
// gives 65539 (0x10003). A number of 65536 or more would carry into the kind.
int32_t MdlParseReference(const char *text)
{
    return MdlReferenceKind(text) * 65536 + MdlParseLooseNumber(text);
}

// Reference kinds by statement kind (the prefix kinds of the table above).
static const int32_t kRefKindOf[MDL_RK_COUNT] = {1, 2, 3, 4, 6, 5};

// A reference to a statement of one kind: kept whole when it names that kind, looked up as a name
// when it has no prefix, 0 otherwise.
static int32_t MdlReadReference(MdlCompileState *cs, int kind, const char *token)
{
    if (!token || !token[0])
        return 0;
    // kRefKindOf is needed because the two numberings differ at the end: the AlertAction statement
    // kind comes before Alert, while their prefix kinds are 6 and 5.
    int32_t refKind = MdlReferenceKind(token);
    if (refKind == kRefKindOf[kind])
        return MdlParseReference(token);
    if (refKind == MDL_REF_NONE_PREFIX)
        return MdlFindRuleName(cs, kind, token);
    return 0;
}

// ---- tokens of rule values ---------------------------------------------------------------------------

enum MdlTokenKind { MDL_TOK_NUMBER, MDL_TOK_NAME, MDL_TOK_BRACKET, MDL_TOK_OPERATOR, MDL_TOK_OTHER };

// The text is always terminated and holds at most 255 bytes; a longer token is cut, but its kind
// is still set from all its characters.
struct MdlToken {
    int kind;
    char text[256];
};

static int MdlIsOperatorChar(uint8_t c)
{
    return c == '=' || c == '!' || c == '&' || c == '|' || c == '>' || c == '<';
}

// Takes the next token and blanks its bytes in the value.
static void MdlScanExprToken(MdlTokenBuffer *v, MdlToken *t)
{
    // length is the read cursor here: each call starts there and leaves it just behind the token
    // taken. The bytes must end in a zero, as nothing else stops the scan.
    uint8_t *p = v->bytes + v->length;
    while (*p && MdlIsClass(*p, MDL_CC_BLANK | MDL_CC_EOL))
        p++;
    uint8_t *start = p;
    // The end of the value is reported as MDL_TOK_OTHER with empty text, which sets it apart from
    // an unknown character, whose text is one byte long. The cursor stays on the zero, so further
    // calls report the end again.
    if (!*p) {
        t->kind = MDL_TOK_OTHER;
        t->text[0] = 0;
        v->length = (uint32_t)(p - v->bytes);
        return;
    }
    if (MdlIsClass(*p, MDL_CC_DIGIT)) {
        uint8_t *q = p;
        while (MdlIsClass(*q, MDL_CC_DIGIT))
            q++;
        // Digits that run straight into keyword characters form a name, so "12" is a number but
        // "12ab" is one name, not a number followed by a name.
        if (MdlIsClass(*q, MDL_CC_KEYWORD)) {
            while (MdlIsClass(*q, MDL_CC_KEYWORD))
                q++;
            t->kind = MDL_TOK_NAME;
        } else {
            t->kind = MDL_TOK_NUMBER;
        }
        p = q;
    } else if (MdlIsClass(*p, MDL_CC_KEYWORD)) {
        while (MdlIsClass(*p, MDL_CC_KEYWORD))
            p++;
        t->kind = MDL_TOK_NAME;
    } else if (*p == '(' || *p == ')' || *p == '{' || *p == '}') {
        p++;
        t->kind = MDL_TOK_BRACKET;
    } else if (MdlIsOperatorChar(*p)) {
        // The whole run of operator characters becomes one token. Two operators in a row need a
        // blank or bracket between them, since "&&!" matches no row of kOperators.
        while (MdlIsOperatorChar(*p))
            p++;
        t->kind = MDL_TOK_OPERATOR;
    } else {
        p++;
        t->kind = MDL_TOK_OTHER;
    }
    size_t n = (size_t)(p - start);
    // Only the stored copy is cut to fit; the cursor and the blanking below still cover all n
    // bytes, so the tail of a long token is not read as another one.
    size_t keep = n < sizeof t->text - 1 ? n : sizeof t->text - 1;
    memcpy(t->text, start, keep);
    t->text[keep] = 0;
    memset(start, ' ', n);
    v->length = (uint32_t)(p - v->bytes);
}

// ---- expressions ----------------------------------------------------------------------------------------

struct MdlOperatorRow {
    const char *text;
    uint16_t code;
};

// Whole strings are compared, so row order does not matter here, unlike in kRefPrefixes. Code 0 is
// kept free, as MdlCompileLevel uses it for "no operator pending".
static const MdlOperatorRow kOperators[] = {
    {"==", 1}, {"!=", 2}, {"&&", 3}, {"||", 4}, {"!", 5}, {">=", 8}, {"<=", 9}, {">", 6}, {"<", 7},
};

static uint16_t MdlOperatorCode(const char *text)
{
    for (const MdlOperatorRow &r : kOperators)
        if (strcmp(r.text, text) == 0)
            return r.code;
    return 0;
}

// Growing heap buffer for one expression. failed is sticky: after the first error pushes do
// nothing, so callers may push several cells and test it once. MdlCompileExpression frees cells.
struct MdlCellVec {
    RuleCell *cells;
    uint32_t count, capacity;
    int failed;
};

#define MDL_EXPR_CELLS_MAX 65536

static void MdlCellPush(MdlCellVec *v, uint16_t kind, uint16_t value)
{
    if (v->failed)
        return;
    if (v->count >= MDL_EXPR_CELLS_MAX) {
        v->failed = 1; // judges copied into judges can double an expression at every step
        return;
    }
    if (v->count == v->capacity) {
        // Capacity doubles from 32 and, given the cell limit above, ends at 65536 at most, so
        // neither the doubling nor the byte size can overflow.
        uint32_t cap = v->capacity ? v->capacity * 2 : 32;
        RuleCell *grown = (RuleCell *)MemAllocZero(cap * sizeof(RuleCell));
        if (!grown) {
            v->failed = 1;
            return;
        }
        // On the first growth cells is still NULL, and memcpy must not be given a null pointer
        // even for zero bytes.
        if (v->count)
            memcpy(grown, v->cells, v->count * sizeof(RuleCell));
        MemFree(v->cells);
        v->cells = grown;
        v->capacity = cap;
    }
    v->cells[v->count].kind = kind;
    v->cells[v->count].value = value;
    v->count++;
}

static MdlJudgeRecord *MdlFindJudge(MdlCompileState *cs, int32_t number)
{
    for (MdlJudgeRecord *j = cs->judges; j; j = j->next)
        if (j->number == number)
            return j;
    return NULL;
}

// INNER_DONE means a closing bracket ended a nested level; COMPLETE means the whole expression
// ended and its end cell is already written.
enum { MDL_EXPR_FAIL, MDL_EXPR_INNER_DONE, MDL_EXPR_COMPLETE };

// One level of an expression, strictly left to right: an operator follows its right operand.
static int MdlCompileLevel(MdlCompileState *cs, MdlTokenBuffer *v, MdlCellVec *out, int depth)
{
    // The operator waiting for its right operand. There is no precedence: "A == 1 && B == 2" gives
    // A 1 == B && 2 ==, that is ((A == 1) && B) == 2. Brackets give the usual meaning: "(A == 1)
    // && (B == 2)" becomes A 1 == B 2 == &&.
    uint16_t pending = 0;
    MdlToken t;
    for (;;) {
        if (out->failed)
            return MDL_EXPR_FAIL;
        MdlScanExprToken(v, &t);
        if (t.kind == MDL_TOK_NAME) {
            uint16_t itemId, kw, optionId;
            // Items are tried before options and options before judge names, so a judge that
            // shares its name with either cannot be reached from an expression. A name that is
            // none of them fails the whole expression.
            if (cs->lookup->findItem(t.text, &itemId, &kw)) {
                MdlCellPush(out, RULE_CELL_ITEM, itemId);
            } else if (cs->lookup->findOption(t.text, &optionId)) {
                MdlCellPush(out, RULE_CELL_CONST, optionId);
            } else {
                int32_t number = MdlFindRuleName(cs, MDL_RK_JUDGE, t.text);
                // A judge's name is registered before its expression is compiled, but its record
                // is linked only afterwards. A judge that names itself therefore finds no record
                // and fails, unless an earlier judge has the same number.
                MdlJudgeRecord *j = number ? MdlFindJudge(cs, number) : NULL;
                if (!j)
                    return MDL_EXPR_FAIL;
                uint32_t n = j->byteLength / sizeof(RuleCell);
                // The judge's cells are copied in place without the last one, its end cell, which
                // would otherwise stop the surrounding expression early.
                for (uint32_t i = 0; i + 1 < n; i++)
                    MdlCellPush(out, j->cells[i].kind, j->cells[i].value);
            }
            if (pending)
                MdlCellPush(out, RULE_CELL_OP, pending);
            pending = 0;
        } else if (t.kind == MDL_TOK_NUMBER) {
            // A constant has 16 bits in its cell, so 65537 is stored as 1.
            MdlCellPush(out, RULE_CELL_CONST, (uint16_t)MdlParseInt(t.text, NULL));
            if (pending)
                MdlCellPush(out, RULE_CELL_OP, pending);
            pending = 0;
        } else if (t.kind == MDL_TOK_OPERATOR) {
            // An operator still pending here either waited for a bracketed group, which is now
            // written, or follows another operator directly. In the second case it goes out with
            // too few values, which MdlCheckExpression can then refuse.
            if (pending)
                MdlCellPush(out, RULE_CELL_OP, pending);
            pending = MdlOperatorCode(t.text);
        } else if (t.kind == MDL_TOK_BRACKET && t.text[0] == '(') {
            if (depth >= 64)
                return MDL_EXPR_FAIL; // deeper nesting than any rule needs
            int rc = MdlCompileLevel(cs, v, out, depth + 1);
            // After INNER_DONE this level's own pending operator is still held and goes out at the
            // next operator, closing bracket or end. COMPLETE from inside means the bracket was
            // never closed; it is passed up at once so no second end cell is written. "B && (A"
            // then yields B A without its &&, and the check refuses the two leftover values.
            if (rc != MDL_EXPR_INNER_DONE)
                return rc;
        } else if (t.kind == MDL_TOK_BRACKET && t.text[0] == ')' && depth > 0) {
            if (pending)
                MdlCellPush(out, RULE_CELL_OP, pending);
            return out->failed ? MDL_EXPR_FAIL : MDL_EXPR_INNER_DONE;
        } else {
            // Anything else ends the expression: the end of the value, a brace, an unknown
            // character or a ')' with no open bracket. What follows it is not read.
            if (pending)
                MdlCellPush(out, RULE_CELL_OP, pending);
            MdlCellPush(out, RULE_CELL_OP, RULE_OP_END);
            return out->failed ? MDL_EXPR_FAIL : MDL_EXPR_COMPLETE;
        }
    }
}

// Builds in a heap buffer because the size is unknown until the end, then copies the exact cells
// to the arena. The heap buffer is freed on success and failure alike. cellCount includes the end
// cell and is written only on success.
RuleCell *MdlCompileExpression(MdlCompileState *cs, MdlTokenBuffer *v, uint32_t *cellCount)
{
    MdlCellVec out = {NULL, 0, 0, 0};
    int rc = MdlCompileLevel(cs, v, &out, 0);
    RuleCell *cells = NULL;
    if (rc == MDL_EXPR_COMPLETE && !out.failed) {
        cells = (RuleCell *)MdlArenaAlloc(cs, out.count * sizeof(RuleCell));
        if (cells) {
            memcpy(cells, out.cells, out.count * sizeof(RuleCell));
            if (cellCount)
                *cellCount = out.count;
        }
    }
    MemFree(out.cells);
    return cells;
}

// Replays the postfix cells as a stack depth: a value adds one, an operator takes two and leaves
// one, and exactly one must remain. A 1 == runs 1, 2, 1 and passes; an empty expression ends at 0
// and is refused. There is no length argument, so the cells must contain an end cell.
int MdlCheckExpression(const RuleCell *cells)
{
    if (!cells)
        return 0;
    int count = 0;
    for (const RuleCell *c = cells;; c++) {
        if (c->kind == RULE_CELL_ITEM || c->kind == RULE_CELL_CONST) {
            // At most 127 values may be waiting at once; the limit is on depth, not on the length
            // of the expression.
            if (++count >= 128)
                return 0;
        } else if (c->kind == RULE_CELL_OP) {
            if (c->value == RULE_OP_END)
                return count == 1;
            if (count < 2)
                return 0; // '!' too takes two values: a plain negation is refused
            count--;
        } else {
            return 0;
        }
    }
}

// ---- statement number and name ---------------------------------------------------------------------------

// Reads "number" or "number=name" from the option word; 0 refuses the statement.
static int32_t MdlStatementNumber(MdlCompileState *cs, MdlStatement *st, int kind)
{
    const char *opt = (const char *)st->option.bytes;
    int32_t number = MdlParseLooseNumber(opt);
    if (number == 0)
        return 0;
    // "5=Foo" registers Foo for number 5, while "5" or "5=" registers nothing. This happens before
    // the body is read, so the name stays known even when the statement is refused later.
    const char *eq = strchr(opt, '=');
    if (eq && eq[1])
        MdlAddRuleName(cs, kind, eq + 1, number);
    return number;
}

int MdlKwJudge(MdlCompileState *cs, MdlStatement *st)
{
    int32_t number = MdlStatementNumber(cs, st, MDL_RK_JUDGE);
    if (!number)
        return 0;
    uint32_t count = 0;
    RuleCell *cells = MdlCompileExpression(cs, &st->value, &count);
    if (!cells || !MdlCheckExpression(cells))
        return 0;
    MdlJudgeRecord *j = (MdlJudgeRecord *)MdlArenaAlloc(cs, sizeof(MdlJudgeRecord));
    if (!j)
        return 0;
    j->number = number;
    j->byteLength = count * (uint32_t)sizeof(RuleCell);
    j->cells = cells;
    // Linked only once the expression has compiled and passed the check, so MdlCompileLevel can
    // copy any listed judge without checking it again. With duplicate numbers MdlFindJudge returns
    // the earlier one.
    if (cs->judgesLast)
        cs->judgesLast->next = j;
    else
        cs->judges = j;
    cs->judgesLast = j;
    return 1;
}

// ---- list statements --------------------------------------------------------------------------------------

static const MdlEnumRow kIcons[] = {
    {"MB_ICONEXCLAMATION", 0x30}, {"MB_ICONINFORMATION", 0x40}, {"MB_ICONQUESTION", 0x20},
    {"MB_ICONSTOP", 0x10}, {NULL, -1}};
// These are the Win32 MessageBox button values, as the icon values above are its icon flags. A
// NULL name closes each table, so new rows go before it.
static const MdlEnumRow kButtons[] = {
    {"MB_ABORTRETRYIGNORE", 2}, {"MB_OK", 0}, {"MB_OKCANCEL", 1}, {"MB_RETRYCANCEL", 5},
    {"MB_YESNO", 4}, {"MB_YESNOCANCEL", 3}, {NULL, -1}};
static const MdlEnumRow kTimings[] = {
    {"AlertAtOnce", 0}, {"AlertProperty", 1}, {"AlertOkApply", 2}, {"AlertDialog", 3}, {NULL, -1}};

// Fills one entry from its group of member tokens.
typedef int (*MdlEntryFiller)(MdlCompileState *cs, void *entry, MdlToken *members);

static int MdlFillItemRule(MdlCompileState *cs, void *e, MdlToken *m)
{
    ItemRuleEntry *r = (ItemRuleEntry *)e;
    uint16_t optionId = 0;
    // A name that is not found leaves the field as the arena delivered it, and the entry is still
    // added; the other fillers treat unknown names the same way.
    if (cs->lookup->findOption(m[0].text, &optionId))
        r->optionId = optionId;
    r->disabled = (uint32_t)MdlReadReference(cs, MDL_RK_JUDGE, m[1].text);
    r->hidden = (uint32_t)MdlReadReference(cs, MDL_RK_JUDGE, m[2].text);
    r->lock = (uint32_t)MdlReadReference(cs, MDL_RK_JUDGE, m[3].text);
    return 1;
}

static int MdlFillAction(MdlCompileState *cs, void *e, MdlToken *m)
{
    ActionEntry *a = (ActionEntry *)e;
    // Pages are tried first, so a name known both as page and item targets the page. targetKind is
    // 1 for a page and 0 for an item; an unknown name sets neither field.
    uint16_t page = cs->lookup->findPage(m[0].text);
    uint16_t itemId = 0, kw = 0;
    if (page) {
        a->targetId = page;
        a->targetKind = 1;
    } else if (cs->lookup->findItem(m[0].text, &itemId, &kw)) {
        a->targetId = itemId;
        a->targetKind = 0;
    }
    const char *value = m[1].text;
    uint16_t optionId;
    // The target must be resolved before this point, because "Default" reads the image default of
    // the item just found and gives 0 for a page or an unknown target. Digits and "Default" come
    // before option names, so an option called "Default" is never looked up.
    if (value[0] && MdlIsDigits(value))
        a->value = MdlParseInt(value, NULL);
    else if (strcmp(value, "Default") == 0)
        a->value = a->targetKind == 0 && a->targetId ? MdlGetImageDefault(a->targetId, cs->header) : 0;
    else if (cs->lookup->findOption(value, &optionId))
        a->value = optionId;
    return 1;
}

static int MdlFillTransact(MdlCompileState *cs, void *e, MdlToken *m)
{
    TransactEntry *t = (TransactEntry *)e;
    t->condition = (uint32_t)MdlReadReference(cs, MDL_RK_JUDGE, m[0].text);
    t->action = (uint32_t)MdlReadReference(cs, MDL_RK_ACTION, m[1].text);
    return 1;
}

static int MdlFillAlertAction(MdlCompileState *cs, void *e, MdlToken *m)
{
    AlertActionEntry *a = (AlertActionEntry *)e;
    uint16_t itemId, kw;
    // Both item lookups write the same kw, so keywordId has to be stored before the second one
    // replaces it. The item id itself is not used; the control is found through the keyword.
    if (cs->lookup->findItem(m[0].text, &itemId, &kw))
        a->keywordId = kw;
    a->transact = (uint32_t)MdlReadReference(cs, MDL_RK_TRANSACT, m[1].text);
    a->pageId = cs->lookup->findPage(m[2].text);
    if (cs->lookup->findItem(m[3].text, &itemId, &kw))
        a->controlId = cs->lookup->findControl(kw);
    return 1;
}

static int MdlFillAlert(MdlCompileState *cs, void *e, MdlToken *m)
{
    AlertEntry *a = (AlertEntry *)e;
    a->condition = (uint32_t)MdlReadReference(cs, MDL_RK_JUDGE, m[0].text);
    a->message = cs->lookup->findMessage(m[1].text);
    a->icon = (uint16_t)MdlEnumLookup(kIcons, m[2].text);
    a->buttons = (uint16_t)MdlEnumLookup(kButtons, m[3].text);
    a->timing = (uint16_t)MdlEnumLookup(kTimings, m[4].text);
    a->alertAction = (uint32_t)MdlReadReference(cs, MDL_RK_ALERTACTION, m[5].text);
    return 1;
}

// Takes all eight members of a group. Both action fields refer to Transact statements, not to
// Action statements.
static int MdlFillRuleSet(MdlCompileState *cs, void *e, MdlToken *m)
{
    RuleSet *r = &((MdlRuleSetEntry *)e)->record;
    uint16_t itemId, kw;
    if (cs->lookup->findItem(m[0].text, &itemId, &kw))
        r->keywordId = kw;
    r->disabled = (uint32_t)MdlReadReference(cs, MDL_RK_JUDGE, m[1].text);
    r->hidden = (uint32_t)MdlReadReference(cs, MDL_RK_JUDGE, m[2].text);
    r->itemRules = (uint32_t)MdlReadReference(cs, MDL_RK_ITEM, m[3].text);
    r->alerts = (uint32_t)MdlReadReference(cs, MDL_RK_ALERT, m[4].text);
    r->actions = (uint32_t)MdlReadReference(cs, MDL_RK_TRANSACT, m[5].text);
    r->actions2 = (uint32_t)MdlReadReference(cs, MDL_RK_TRANSACT, m[6].text);
    r->lock = (uint32_t)MdlReadReference(cs, MDL_RK_JUDGE, m[7].text);
    return 1;
}

struct MdlListKind {
    uint32_t group;          // members per entry
    uint32_t entrySize;
    MdlEntryFiller fill;
};

// Indexed by statement kind, so the rows must keep that order. The judge row is empty because a
// judge's value is an expression, compiled by MdlKwJudge. group must equal the number of members
// its filler reads.
static const MdlListKind kListKinds[MDL_RK_COUNT] = {
    {0, 0, NULL},
    {4, sizeof(ItemRuleEntry), MdlFillItemRule},
    {2, sizeof(ActionEntry), MdlFillAction},
    {2, sizeof(TransactEntry), MdlFillTransact},
    {4, sizeof(AlertActionEntry), MdlFillAlertAction},
    {6, sizeof(AlertEntry), MdlFillAlert},
};

// Reads the brace-enclosed member list of a statement; calls back for every complete group.
// Returns 1 when the closing brace was reached.
typedef int (*MdlGroupSink)(MdlCompileState *cs, void *ctx, MdlToken *members);

static int MdlReadGroups(MdlCompileState *cs, MdlTokenBuffer *v, uint32_t group, MdlGroupSink sink,
                         void *ctx)
{
    // Eight slots fit the largest group in use, that of the rule sets; a larger group needs a
    // larger array.
    MdlToken members[8];
    uint32_t have = 0;
    int depth = 0;
    for (;;) {
        // Each token is scanned into the next free slot. Braces do not advance have, so their slot
        // is simply overwritten by the next token.
        MdlToken *t = &members[have];
        MdlScanExprToken(v, t);
        if (t->kind == MDL_TOK_OTHER && t->text[0] == 0)
            return 0; // the value ended before its closing brace
        if (t->kind == MDL_TOK_BRACKET && t->text[0] == '{') {
            depth++;
            continue;
        }
        if (t->kind == MDL_TOK_BRACKET && t->text[0] == '}') {
            // Inner braces only change the depth and do not restart a group. Members left over at
            // the final brace are dropped: with groups of two, "{a b c}" makes one entry from a
            // and b.
            if (--depth <= 0)
                return 1;
            continue;
        }
        if (++have == group) {
            // A refusing sink gives -1, apart from the 0 for a missing brace, because
            // MdlKwExclusive cleans up differently for the two.
            if (!sink(cs, ctx, members))
                return -1;
            have = 0;
        }
    }
}

struct MdlStatementSink {
    MdlRuleStatement *stmt;
    const MdlListKind *kind;
};

static int MdlAppendEntry(MdlCompileState *cs, void *ctx, MdlToken *members)
{
    MdlStatementSink *s = (MdlStatementSink *)ctx;
    void *entry = MdlArenaAlloc(cs, s->kind->entrySize);
    if (!entry)
        return 0;
    s->kind->fill(cs, entry, members);
    // Every entry type in kListKinds must keep a 64-bit link as its first field, and no filler may
    // write it. The fixed width holds a pointer on 32-bit and 64-bit builds alike.
    if (s->stmt->last)
        *(uint64_t *)s->stmt->last = (uint64_t)(uintptr_t)entry; // entries chain through field 0
    else
        s->stmt->first = entry;
    s->stmt->last = entry;
    s->stmt->count++;
    return 1;
}

static int MdlListStatement(MdlCompileState *cs, MdlStatement *st, int kind)
{
    int32_t number = MdlStatementNumber(cs, st, kind);
    if (!number)
        return 0;
    MdlRuleStatement *stmt = (MdlRuleStatement *)MdlArenaAlloc(cs, sizeof(MdlRuleStatement));
    if (!stmt)
        return 0;
    stmt->number = number;
    MdlStatementSink sink = {stmt, &kListKinds[kind]};
    // Entries collect on the statement, which joins the rule list only after its closing brace was
    // read. A refused statement therefore needs no undo; its memory just stays in the arena.
    if (MdlReadGroups(cs, &st->value, kListKinds[kind].group, MdlAppendEntry, &sink) != 1)
        return 0;
    if (cs->rulesLast[kind])
        cs->rulesLast[kind]->next = stmt;
    else
        cs->rules[kind] = stmt;
    cs->rulesLast[kind] = stmt;
    return 1;
}

int MdlKwItem(MdlCompileState *cs, MdlStatement *st) { return MdlListStatement(cs, st, MDL_RK_ITEM); }
int MdlKwAction(MdlCompileState *cs, MdlStatement *st) { return MdlListStatement(cs, st, MDL_RK_ACTION); }
int MdlKwTransact(MdlCompileState *cs, MdlStatement *st) { return MdlListStatement(cs, st, MDL_RK_TRANSACT); }
int MdlKwAlertAction(MdlCompileState *cs, MdlStatement *st) { return MdlListStatement(cs, st, MDL_RK_ALERTACTION); }
int MdlKwAlert(MdlCompileState *cs, MdlStatement *st) { return MdlListStatement(cs, st, MDL_RK_ALERT); }

// Rule sets have no number or name and go straight into the shared list, so entries are visible
// there before the closing brace is seen.
static int MdlAppendRuleSet(MdlCompileState *cs, void *, MdlToken *members)
{
    MdlRuleSetEntry *e = (MdlRuleSetEntry *)MdlArenaAlloc(cs, sizeof(MdlRuleSetEntry));
    if (!e)
        return 0;
    MdlFillRuleSet(cs, e, members);
    if (cs->ruleSetsLast)
        cs->ruleSetsLast->next = e;
    else
        cs->ruleSets = e;
    cs->ruleSetsLast = e;
    return 1;
}

int MdlKwExclusive(MdlCompileState *cs, MdlStatement *st)
{
    // Remembers the tail so a cut-off value can be undone. If three sets exist and this value adds
    // two before it ends early, before is the third one, and clearing its next drops exactly those
    // two.
    MdlRuleSetEntry *before = cs->ruleSetsLast;
    int rc = MdlReadGroups(cs, &st->value, 8, MdlAppendRuleSet, NULL);
    if (rc == -1) {
        cs->ruleSets = cs->ruleSetsLast = NULL; // an entry that cannot be made empties the list
        return 0;
    }
    if (rc != 1) {
        // A value without its closing brace refuses the statement: drop what it added.
        if (before)
            before->next = NULL;
        else
            cs->ruleSets = NULL;
        cs->ruleSetsLast = before;
        return 0;
    }
    return 1;
}
