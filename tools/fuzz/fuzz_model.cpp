// Model description files through the compiler (compile, build the image, relocate it), and
// cache files through the loader and the relocation check. A model that relocates is then walked
// as a reader of the model would walk it: every pointer must stay inside the image and every
// chain must end.
#include "fuzz.h"
#include "mdl.h"
#include "mdl_compile.h"
#include "mem.h"
#include "sys.h"
#include <string.h>
#include <algorithm>

// ---- seeds -----------------------------------------------------------------------------------------

static std::vector<std::string> g_statements;  // every statement of the seed files
static std::vector<std::string> g_seedFiles;
// Names taken from the seeds, so that generated statements refer to things a seed file defines.
// FuzzCollectNames leaves none of the three lists empty.
static std::vector<std::string> g_items, g_options, g_ruleNames;
static std::vector<std::string> g_images;      // stored images compiled from the seeds
static std::vector<std::vector<uint32_t>> g_linkFields; // offsets of offset and link fields per image
// Both files lie in the scratch directory of this process, so children running side by side do not
// overwrite each other's cases.
static std::wstring g_modelPath, g_cacheDataPath;

// Cuts a text at each star that begins a line. "*A: 1", an indented line and "*B: 2" give two
// statements, the first with its continuation line. Text before the first star is dropped.
static void FuzzSplitStatements(const std::string &text)
{
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = text.find("\n*", pos);
        // The newline stays with the statement it ends, and the next search position is the star
        // itself.
        size_t end = next == std::string::npos ? text.size() : next + 1;
        std::string st = text.substr(pos, end - pos);
        if (!st.empty() && st[0] == '*')
            g_statements.push_back(st);
        pos = end;
    }
}

static void FuzzCollectNames(void)
{
    for (const std::string &st : g_statements) {
        // The prefix is 9 characters long, so "*OpenUI *X: PickOne" yields the item X.
        if (st.compare(0, 9, "*OpenUI *") == 0) {
            size_t end = st.find_first_of(": \r\n", 9);
            g_items.push_back(st.substr(9, end - 9));
        } else if (st.find(' ') != std::string::npos && st.find(':') > st.find(' ') &&
                   st.compare(0, 8, "*Default") != 0) {
            // The word between the first space and the colon: "*X A: ..." yields the option A.
            // Words with a space, quote or brace are left out below, because they would not form a
            // plain name in a generated statement.
            size_t sp = st.find(' '), colon = st.find(':');
            std::string opt = st.substr(sp + 1, colon - sp - 1);
            if (!opt.empty() && opt.find_first_of(" \"{") == std::string::npos)
                g_options.push_back(opt);
        }
        // Not part of the chain above, so one statement can feed several lists. In "*Judge 1=R5:
        // ..." the name between the equals sign and the colon is R5.
        size_t eq = st.find('=');
        if (eq != std::string::npos && st.find(':') != std::string::npos && eq < st.find(':') &&
            (st.compare(0, 6, "*Judge") == 0 || st.compare(0, 7, "*Action") == 0 ||
             st.compare(0, 9, "*Transact") == 0 || st.compare(0, 6, "*Alert") == 0))
            g_ruleNames.push_back(st.substr(eq + 1, st.find(':') - eq - 1));
    }
    // FuzzAny needs a list with at least one entry, so each list that stayed empty gets a stand-by
    // name.
    if (g_items.empty())
        g_items.push_back("NPD_dmOrientation");
    if (g_options.empty())
        g_options.push_back("ON");
    if (g_ruleNames.empty())
        g_ruleNames.push_back("XOn");
}

// Returns the image as it is stored, before relocation, so its references are still offsets and
// links that can be edited and written to a file. An empty string means the text could not be
// written or compiled.
static std::string FuzzCompileStored(const std::string &text)
{
    if (!FuzzWriteFile(g_modelPath, text))
        return std::string();
    uint8_t *image = MdlBuildImage(MdlCompile(g_modelPath.c_str()));
    if (!image)
        return std::string();
    std::string bytes((const char *)image, ((ModelHeader *)image)->size);
    MemFree(image);
    return bytes;
}

// Fields of a stored image that hold an offset or a link to a record: the places where a
// damaged or planted cache file does the most harm.
static std::vector<uint32_t> FuzzLinkFields(const std::string &image)
{
    std::vector<uint32_t> fields;
    uint64_t size = image.size();
    // Looks at whole 8-byte words from offset 40 on. It goes by value, not by record layout, so a
    // plain number that happens to fall in the range is listed too.
    for (uint32_t off = 40; off + 8 <= size; off += 8) {
        uint64_t v;
        memcpy(&v, image.data() + off, 8);
        if (!v)
            continue;
        // A set low bit marks a link, whose target sits above the lowest four bits: 0x1231 leads
        // to 0x123, while 0x1230 is an offset and leads to 0x1230. Targets inside the header or
        // beyond the image are not listed.
        uint64_t target = (v & 1) ? v >> 4 : v;
        if (target >= MDL_HEADER_SIZE && target < size)
            fields.push_back(off);
    }
    return fields;
}

int FuzzModelSetUp(void)
{
    SysInitLocks();
    std::wstring dir = FuzzScratchDir();
    g_modelPath = dir + L"\\case.dat";
    g_cacheDataPath = dir + L"\\cached.dat";
    const wchar_t *seeds[] = {L"tests/model/data/sample.dat", L"common/data/NQ48C170.dat"};
    for (const wchar_t *s : seeds) {
        // One missing seed is tolerated; the set-up fails only when neither can be read.
        std::string text = FuzzReadFile(FuzzSourcePath(s));
        if (text.empty())
            continue;
        g_seedFiles.push_back(text);
        FuzzSplitStatements(text);
    }
    if (g_seedFiles.empty())
        return 0;
    FuzzCollectNames();
    for (const std::string &text : g_seedFiles) {
        std::string image = FuzzCompileStored(text);
        if (!image.empty()) {
            // Pushed in step with g_linkFields, so one index serves both lists.
            g_images.push_back(image);
            g_linkFields.push_back(FuzzLinkFields(image));
        }
    }
    // The data file the cache file belongs to: written once, older than every cache file.
    FuzzWriteFile(g_cacheDataPath, g_seedFiles[0]);
    // FuzzCacheGenerate picks from g_images and cannot work with none, so the target is refused in
    // that case.
    return !g_images.empty();
}

// ---- model description files --------------------------------------------------------------

static const char kModelSpecials[] = "*:\"{}()|=<>%\r\n\t ,0123456789-";
static const char *const kModelWords[] = {
    "*OpenUI *", "*CloseUI: *", ": PickOne", ": PickMany", ": Boolean", ": Numeric", ": String",
    ": PickPage", ": PickSlot", ": FontTbl", ": Identity *", ": TypeUnknown", " | ", "*NumericValue: ",
    "*StringValue: ", "*PageValue ", "*PageMMValue ", "*SlotPaper ", "*OptionCommand: {\"a\" \"b\"}",
    "IDList { ", " }", "*Default", "*Judge 1=", "*Item 1=", "*Action 1=", "*Transact 1=",
    "*AlertAction 1=", "*Alert 1=", "*Exclusive: { ", "*CommandString 1: ", "*CommandGroup: JobStart {",
    "Type: StringType 1", "Type: GroupType ", "Command: ", " Else { ", "*DeviceFonts: IDList { {\"x\" 1} }",
    "*FileVersion: 8.64\n", "NULL ", "&&", "||", "==", "!=", "\"<1B>\"", "%%", "*TTFS: ",
    "*UIResDLLName: \"x.dll\"", "*ExcDepDLLName: \"y.dll\""};
// Known types stand beside an unknown word, combinations and an empty type, so the refusing paths
// of the type parser are reached as well.
static const char *const kTypes[] = {"PickOne", "PickMany", "Boolean", "Numeric", "String",
                                     "PickPage", "PickSlot", "FontTbl", "Identity", "TypeUnknown",
                                     "Frobnicate", "PickOne | Numeric", "Numeric | String", ""};

static const std::string &FuzzAny(FuzzRng *r, const std::vector<std::string> &v)
{
    // The list must not be empty: there would be no valid index to draw.
    return v[FuzzBelow(r, (uint32_t)v.size())];
}

// A statement made from the grammar with names of the seed files.
static std::string FuzzModelStatement(FuzzRng *r)
{
    // Drawn even for kinds that do not use it. Adding, removing or moving a draw changes what a
    // seed and case number produce from there on; saved case files still replay, since they hold
    // the finished bytes.
    const std::string &item = FuzzAny(r, g_items);
    switch (FuzzBelow(r, 15)) {
    case 12: {
        // Command groups nested around the depth the compiler and the check allow.
        int depth = 55 + (int)FuzzBelow(r, 20);
        std::string g = "*CommandGroup: PageStart { ";
        for (int i = 0; i < depth; i++)
            g += "Command: " + FuzzAny(r, g_ruleNames) + " { ";
        g += "Type: StringType 1 ";
        // Some closing braces are left out on purpose, so unbalanced groups of 55 to 74 levels
        // occur beside balanced ones.
        for (int i = 0; i < depth; i++)
            g += FuzzChance(r, 97) ? "} " : "";
        return g + "}\n";
    }
    case 13: {
        // A judge of nested brackets, or one naming itself or a later judge.
        int depth = 58 + (int)FuzzBelow(r, 12);
        std::string name = FuzzAny(r, g_ruleNames);
        // For a name R5 this gives "R5: R5 && (R5)", a condition that depends on itself. The other
        // form puts 58 to 69 brackets around a simple comparison.
        if (FuzzChance(r, 50))
            return "*Judge " + std::to_string(FuzzBelow(r, 9)) + "=" + name + ": " + name + " && (" + name + ")\n";
        return "*Judge 9=" + name + ": " + std::string(depth, '(') + item + " == " + FuzzAny(r, g_options) +
               std::string(depth, ')') + "\n";
    }
    case 14: // a variant block of an item
        return "*OpenUI *" + item + " " + std::to_string(FuzzBelow(r, 40)) + ": " + FUZZ_PICK(r, kTypes) +
               "\n*" + item + " " + FuzzAny(r, g_options) + ": \"x\"\n*Default" + item + ": " +
               FuzzAny(r, g_options) + "\n*CloseUI: *" + item + "\n";
    case 0: return "*OpenUI *" + item + ": " + FUZZ_PICK(r, kTypes) +
                   (FuzzChance(r, 20) ? " *" + FuzzAny(r, g_items) : std::string()) + "\n";
    case 1: return "*CloseUI: *" + item + "\n";
    case 2: return "*" + item + " " + FuzzAny(r, g_options) + ": \"" + FuzzNumberText(r) + "\"\n";
    case 3: return "*Default" + item + ": " + FuzzAny(r, g_options) + "\n";
    case 4: return "*NumericValue: " + FuzzNumberText(r) + " \"" + FuzzNumberText(r) + " " +
                   FuzzNumberText(r) + " " + FuzzNumberText(r) + " " + FuzzNumberText(r) + "\"\n";
    case 5: return "*StringValue: " + FuzzNumberText(r) + " ASCII | Password\n";
    case 6: return "*" + item + ": IDList { " + FuzzAny(r, g_options) + " " + FuzzAny(r, g_options) + " }\n";
    case 7: return "*Judge " + FuzzNumberText(r) + "=" + FuzzAny(r, g_ruleNames) + ": " + item +
                   " == " + FuzzAny(r, g_options) + (FuzzChance(r, 30) ? " && " + FuzzAny(r, g_ruleNames) : "") + "\n";
    case 8: return "*Transact " + std::to_string(FuzzBelow(r, 5)) + "=" + FuzzAny(r, g_ruleNames) +
                   ": { " + FuzzAny(r, g_ruleNames) + " " + FuzzAny(r, g_ruleNames) + " }\n";
    case 9: return "*Exclusive: { " + item + " " + FuzzAny(r, g_ruleNames) + " NULL " +
                   FuzzAny(r, g_ruleNames) + " " + FuzzAny(r, g_ruleNames) + " }\n";
    case 10: return "*CommandGroup: JobStart { Type: GroupType " + item + " " + FuzzNumberText(r) +
                    " Command: " + FuzzAny(r, g_ruleNames) + " { Type: StringType 1 } }\n";
    // Reached for 11 alone, the one number below 15 without a case of its own: a seed statement
    // taken unchanged.
    default: return FuzzAny(r, g_statements);
    }
}

void FuzzModelGenerate(FuzzRng *r, std::string *input)
{
    // Modes 0 to 3 mix whole statements without damage, 4 to 7 damage a stretch of the seeds, 8
    // damages generated statements, and 9 is made of bytes without statement structure.
    uint32_t mode = FuzzBelow(r, 10);
    std::string text;
    if (mode < 4) {
        // Statements of the seeds and of the grammar, mixed.
        int n = 3 + (int)FuzzBelow(r, 60);
        if (FuzzChance(r, 50))
            text = "*FileVersion: 8.64\n";
        for (int i = 0; i < n; i++)
            text += FuzzChance(r, 50) ? FuzzAny(r, g_statements) : FuzzModelStatement(r);
    } else if (mode < 8) {
        // A run of a seed file's statements, then damaged.
        size_t first = FuzzBelow(r, (uint32_t)g_statements.size());
        size_t count = 1 + FuzzBelow(r, 80);
        // Neighbouring statements are kept in order, so an opening statement tends to come with
        // its options and its closing one. The run is cut short at the end of the list.
        for (size_t i = first; i < g_statements.size() && i < first + count; i++)
            text += g_statements[i];
        // Now and then the whole first seed file replaces the run, so damage also falls into a
        // complete model.
        if (FuzzChance(r, 10))
            text = g_seedFiles[0];
        FuzzMutateBytes(r, &text, kModelSpecials, kModelWords, sizeof kModelWords / sizeof kModelWords[0]);
    } else if (mode < 9) {
        int n = 1 + (int)FuzzBelow(r, 30);
        for (int i = 0; i < n; i++)
            text += FuzzModelStatement(r);
        FuzzMutateBytes(r, &text, kModelSpecials, kModelWords, sizeof kModelWords / sizeof kModelWords[0]);
    } else {
        text = FuzzRandomBytes(r, 3000, kModelSpecials);
    }
    *input = text;
}

// ---- the walk of a relocated model -----------------------------------------------------------

struct FuzzWalk {
    const uint8_t *base;
    uint64_t size;
    uint64_t steps;
    // Holds the first fault found; later ones do not replace it. NULL at the end means the walk
    // found nothing wrong.
    const char *fault;
};

// One budget for the whole model, not for each chain, which also bounds the time spent on chains
// that share records.
enum : uint64_t { FUZZ_WALK_LIMIT = 4000000 };

// Checks a range without adding to the pointer, so huge values cannot wrap: in an image of 1000, a
// record of 24 passes at offset 976 and fails at 977. NULL counts as outside, so callers test for
// it first where it is allowed.
static bool FuzzIn(FuzzWalk *w, const void *p, uint64_t len)
{
    uint64_t a = (uint64_t)(uintptr_t)p, b = (uint64_t)(uintptr_t)w->base;
    if (a >= b && len <= w->size && a - b <= w->size - len)
        return true;
    if (!w->fault)
        w->fault = "a pointer leads outside the image";
    return false;
}

// A chain that loops back stays inside the image and passes FuzzIn each time; this count is what
// ends it.
static bool FuzzStep(FuzzWalk *w)
{
    if (++w->steps < FUZZ_WALK_LIMIT)
        return true;
    if (!w->fault)
        w->fault = "a chain does not end (walked four million records)";
    return false;
}

static void FuzzWalkText(FuzzWalk *w, const char *t)
{
    // The order matters: the length given to memchr runs from t to the end of the image and makes
    // sense only once FuzzIn has placed t inside it.
    if (t && FuzzIn(w, t, 1) && !memchr(t, 0, (size_t)(w->base + w->size - (const uint8_t *)t)) && !w->fault)
        w->fault = "a text does not end inside the image";
}

static void FuzzWalkCells(FuzzWalk *w, uint64_t a)
{
    // The array carries no count and ends at its RULE_OP_END cell. If that cell is missing, the
    // walk runs on until FuzzIn reports the end of the image.
    for (const RuleCell *c = (const RuleCell *)(uintptr_t)a; c && FuzzIn(w, c, 4) && FuzzStep(w); c++)
        if (c->kind == RULE_CELL_OP && c->value == RULE_OP_END)
            return;
}

static void FuzzWalkTransacts(FuzzWalk *w, uint64_t a)
{
    // As in the other chain loops, FuzzIn comes before any field is read, so a bad link becomes a
    // reported fault and not a crash of the walk itself.
    for (const TransactEntry *e = (const TransactEntry *)(uintptr_t)a; e && FuzzIn(w, e, 24) && FuzzStep(w);
         e = (const TransactEntry *)(uintptr_t)e->next) {
        FuzzWalkCells(w, e->condition);
        // The body is empty because the loop condition does the checking.
        for (const ActionEntry *x = (const ActionEntry *)(uintptr_t)e->action; x && FuzzIn(w, x, 24) && FuzzStep(w);
             x = (const ActionEntry *)(uintptr_t)x->next) {
        }
    }
}

static void FuzzWalkGroup(FuzzWalk *w, const CommandGroupList *g, int depth)
{
    if (!g || !FuzzIn(w, g, 24))
        return;
    // Protects this function's own stack: a group that contains itself would recurse far too deep
    // before the step budget ran out. The outermost group has depth 0, so depth 100 still passes
    // and 101 is a fault.
    if (depth > 100) {
        if (!w->fault)
            w->fault = "command groups nest deeper than 100";
        return;
    }
    FuzzWalkCells(w, g->condition);
    for (int k = 0; k < 2; k++)
        for (const CommandNode *n = k ? g->elseChain : g->thenChain; n && FuzzIn(w, n, 16) && FuzzStep(w);
             n = n->next) {
            // The loop has checked only the 16 bytes common to the nodes. The larger size for each
            // kind is checked before the cast lets further fields be read.
            if (n->kind == CMD_NODE_TEXT && FuzzIn(w, n, 32))
                FuzzWalkText(w, ((const CommandTextNode *)n)->text);
            if (n->kind == CMD_NODE_GROUP && FuzzIn(w, n, 24))
                FuzzWalkGroup(w, ((const CommandGroupNode *)n)->group, depth + 1);
        }
}

static void FuzzWalkValues(FuzzWalk *w, const ItemNode *n)
{
    // The masked type decides how the untyped values pointer is read, so each branch checks the
    // size of its own record first.
    uint16_t t = n->type & MDL_TYPE_MASK;
    if (!n->values)
        return;
    if (t == MDL_TYPE_BOOLEAN) {
        if (FuzzIn(w, n->values, 24)) {
            FuzzWalkText(w, ((const BooleanRecord *)n->values)->trueText);
            FuzzWalkText(w, ((const BooleanRecord *)n->values)->falseText);
        }
    } else if (t == MDL_TYPE_NUMERIC) {
        // The result is not needed: a failed check has already noted the fault in w.
        FuzzIn(w, n->values, 24);
    } else if (t == MDL_TYPE_STRING) {
        FuzzIn(w, n->values, 8);
    } else if (t & 3) {
        for (const OptionRecord *o = (const OptionRecord *)n->values; o && FuzzIn(w, o, 24) && FuzzStep(w);
             o = o->next) {
            FuzzWalkText(w, o->text);
            // The option records checked here, in the slot branch and in the font branch start
            // with the common 24 bytes but are longer, so the full size is checked again before
            // the cast.
            if (t == MDL_TYPE_PICKPAGE && FuzzIn(w, o, 40))
                for (const PageValueRecord *p = ((const PageOptionRecord *)o)->values;
                     p && FuzzIn(w, p, 40) && FuzzStep(w); p = p->next) {
                }
            if (t == MDL_TYPE_PICKSLOT && FuzzIn(w, o, 40)) {
                const SlotOptionRecord *s = (const SlotOptionRecord *)o;
                // The count is signed. Testing it first keeps a negative one from turning into a
                // huge length, and the product is formed in 64 bits so that 0x7FFFFFFF papers do
                // not overflow it.
                if (s->paperCount > 0)
                    FuzzIn(w, s->papers, 2 * (uint64_t)s->paperCount);
            }
            if (t == MDL_TYPE_FONTTBL && FuzzIn(w, o, 48)) {
                const FontTblOptionRecord *f = (const FontTblOptionRecord *)o;
                // Both pointer arrays must lie inside the image as a whole before the loop reads
                // entries from either.
                if (f->pairCount > 0 && FuzzIn(w, f->trueTypeNames, 8 * (uint64_t)f->pairCount) &&
                    FuzzIn(w, f->deviceNames, 8 * (uint64_t)f->pairCount))
                    for (int32_t i = 0; i < f->pairCount; i++) {
                        FuzzWalkText(w, f->trueTypeNames[i]);
                        FuzzWalkText(w, f->deviceNames[i]);
                    }
            }
        }
    }
}

static void FuzzWalkFonts(FuzzWalk *w, FontEntry **list, int32_t count)
{
    // Three levels are checked in turn: the array of 8-byte pointers, each entry it names, and the
    // text of that entry. A bad entry does not stop the others from being looked at.
    if (count > 0 && FuzzIn(w, list, 8 * (uint64_t)count))
        for (int32_t i = 0; i < count; i++)
            if (FuzzIn(w, list[i], 16))
                FuzzWalkText(w, list[i]->name);
}

static const char *FuzzWalkModel(const CompiledModel *m)
{
    // The bounds come from the size field of the image. On the in-memory path of FuzzCacheRun that
    // field has already been compared with the real length.
    FuzzWalk w = {(const uint8_t *)m, m->header.size, 0, NULL};
    const ModelHeader *h = &m->header;
    // The slots are a second way into the item nodes. Only the range is checked here; the contents
    // are walked along the chain below.
    for (uint32_t s = 0; s < MDL_SLOT_COUNT; s++)
        if (h->slots[s])
            FuzzIn(&w, h->slots[s], 48);
    for (const ItemNode *n = h->chain; n && FuzzIn(&w, n, 48) && FuzzStep(&w); n = n->next) {
        if (n->commands && FuzzIn(&w, n->commands, 16)) {
            FuzzWalkText(&w, n->commands->first);
            FuzzWalkText(&w, n->commands->second);
        }
        // Only the range is tested, since the contents of rule sets are walked through the chain
        // that starts at firstRuleSet.
        if (n->rules)
            FuzzIn(&w, n->rules, 72);
        FuzzWalkValues(&w, n);
    }
    for (const RuleSet *r = (const RuleSet *)(uintptr_t)h->firstRuleSet; r && FuzzIn(&w, r, 72) && FuzzStep(&w);
         r = (const RuleSet *)(uintptr_t)r->next) {
        FuzzWalkCells(&w, r->disabled);
        FuzzWalkCells(&w, r->hidden);
        FuzzWalkCells(&w, r->lock);
        for (const ItemRuleEntry *e = (const ItemRuleEntry *)(uintptr_t)r->itemRules;
             e && FuzzIn(&w, e, 40) && FuzzStep(&w); e = (const ItemRuleEntry *)(uintptr_t)e->next) {
            FuzzWalkCells(&w, e->disabled);
            FuzzWalkCells(&w, e->hidden);
            FuzzWalkCells(&w, e->lock);
        }
        // Three levels deep: an alert has a chain of actions, and each action has its own list of
        // transacts, walked like those of the rule set itself.
        for (const AlertEntry *a = (const AlertEntry *)(uintptr_t)r->alerts; a && FuzzIn(&w, a, 32) && FuzzStep(&w);
             a = (const AlertEntry *)(uintptr_t)a->next) {
            FuzzWalkCells(&w, a->condition);
            for (const AlertActionEntry *x = (const AlertActionEntry *)(uintptr_t)a->alertAction;
                 x && FuzzIn(&w, x, 32) && FuzzStep(&w); x = (const AlertActionEntry *)(uintptr_t)x->next)
                FuzzWalkTransacts(&w, x->transact);
        }
        FuzzWalkTransacts(&w, r->actions);
        FuzzWalkTransacts(&w, r->actions2);
    }
    // Each slot starts again at depth 0, while the step count carries on from what was walked
    // before.
    for (int i = 0; i < MDL_CMD_SLOTS; i++)
        FuzzWalkGroup(&w, h->commands[i], 0);
    FuzzWalkFonts(&w, h->deviceFonts, h->deviceFontCount);
    FuzzWalkFonts(&w, h->cartridgeFonts, h->cartridgeFontCount);
    // Just the first two bytes are checked; unlike in FuzzWalkText, no end of the name is looked
    // for.
    if (h->uiResDllName)
        FuzzIn(&w, h->uiResDllName, 2);
    if (h->excDepDllName)
        FuzzIn(&w, h->excDepDllName, 2);
    return w.fault;
}

int FuzzModelRun(const std::string &input, char *message, size_t room)
{
    if (!FuzzWriteFile(g_modelPath, input)) {
        _snprintf(message, room, "cannot write the case's model file");
        return 0;
    }
    uint8_t *image = MdlBuildImage(MdlCompile(g_modelPath.c_str()));
    if (!image)
        return 1; // refused as a whole: sound
    // Relocation works on the image in place: on success m stands for the same memory and is the
    // one to free, on failure the image still has to be freed. A refusal is a finding here,
    // because the compiler itself built the image.
    CompiledModel *m = MdlRelocate(image);
    if (!m) {
        MemFree(image);
        _snprintf(message, room, "the compiler built an image its own relocation check refuses");
        return 0;
    }
    const char *fault = FuzzWalkModel(m);
    // The fault text is a string constant and not part of the image, so it can still be reported
    // after this.
    MemFree(m);
    if (fault) {
        _snprintf(message, room, "compiled model: %s", fault);
        return 0;
    }
    return 1;
}

// ---- cache files ---------------------------------------------------------------------------------

static void FuzzPut64(std::string *s, uint32_t off, uint64_t v)
{
    // A write that would not fit entirely is dropped. memcpy makes no demand on the alignment of
    // the string's bytes.
    if (off + 8 <= s->size())
        memcpy(&(*s)[off], &v, 8);
}

// Input: byte 0 even: the relocation check on the bytes; odd: through the cache-file loader.
void FuzzCacheGenerate(FuzzRng *r, std::string *input)
{
    uint32_t which = FuzzBelow(r, (uint32_t)g_images.size());
    std::string image = g_images[which];
    const std::vector<uint32_t> &fields = g_linkFields[which];
    int edits = 1 + (int)FuzzBelow(r, FuzzChance(r, 20) ? 30 : 4);
    for (int e = 0; e < edits; e++) {
        uint32_t kind = FuzzBelow(r, 10);
        // The list was made from the undamaged image and stays valid throughout the loop, because
        // the edits keep the length; cutting the image comes only afterwards.
        uint32_t field = fields.empty() ? 40 : fields[FuzzBelow(r, (uint32_t)fields.size())];
        uint64_t old;
        // Read from the edited image, so a second edit of the same field builds on the first.
        memcpy(&old, image.data() + field, 8);
        bool link = (old & 1) != 0;
        uint32_t other = fields.empty() ? 40 : fields[FuzzBelow(r, (uint32_t)fields.size())];
        uint64_t otherValue;
        memcpy(&otherValue, image.data() + other, 8);
        // Decoded as in FuzzLinkFields, to give a target that can be written back in either form.
        uint64_t otherTarget = (otherValue & 1) ? otherValue >> 4 : otherValue;
        uint64_t target;
        switch (kind) {
        case 0: target = field & ~7u; break;                              // the record holding the field
        case 1: target = otherTarget; break;                              // another record
        // Moves the target by -32 to +32 bytes in steps of 8, so 0x200 becomes something from
        // 0x1E0 to 0x220: near the right record but often not at its start.
        case 2: target = (link ? old >> 4 : old) + (int64_t)(FuzzBelow(r, 9) * 8) - 32; break;
        // In this and the other cases that write for themselves, continue goes on to the next edit
        // and skips the common write after the switch.
        case 3: FuzzPut64(&image, field, 0); continue;
        // Flips the mark, so the same value is read the other way: the offset 0x200 becomes 0x201,
        // a link to 0x20.
        case 4: FuzzPut64(&image, field, link ? old & ~(uint64_t)1 : old | 1); continue;
        case 5: FuzzPut64(&image, field, FuzzNext(r)); continue;
        case 6: {                                                          // a count or a number
            // Any 4-byte position behind the header. The values to put there lie at the edges of
            // signed and unsigned counts.
            uint32_t at = MDL_HEADER_SIZE + FuzzBelow(r, (uint32_t)(image.size() - MDL_HEADER_SIZE) / 4) * 4;
            static const uint32_t kCounts[] = {0, 1, 2, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x10000};
            uint32_t v = kCounts[FuzzBelow(r, 7)];
            memcpy(&image[at], &v, 4);
            continue;
        }
        case 7: {
            uint32_t at = FuzzBelow(r, (uint32_t)image.size());
            image[at] = (char)FuzzNext(r);
            continue;
        }
        case 8: {                                                          // header fields
            // Starts at 40 so that the size field at 32 stays intact; a changed size would make
            // FuzzCacheRun turn the image away before relocation.
            uint32_t at = 40 + FuzzBelow(r, (MDL_HEADER_SIZE - 40) / 8) * 8;
            FuzzPut64(&image, at, FuzzChance(r, 50) ? otherTarget : (otherTarget << 4) | 1);
            continue;
        }
        default: target = otherTarget + 8 * FuzzBelow(r, 4); break;
        }
        // Keeps the form the field had: a target of 0x120 is stored as 0x1201 in a link and as
        // 0x120 in an offset.
        FuzzPut64(&image, field, link ? (target << 4) | 1 : target);
    }
    if (FuzzChance(r, 5)) {
        image.resize(MDL_HEADER_SIZE + FuzzBelow(r, (uint32_t)(image.size() - MDL_HEADER_SIZE)));
        if (FuzzChance(r, 50)) {
            // With the size field brought into line, the shortened image gets past the length test
            // and the relocation check meets references beyond its end. Without this it is refused
            // for its length.
            uint32_t size = (uint32_t)image.size();
            memcpy(&image[32], &size, 4);
        }
    }
    input->assign(1, (char)(FuzzChance(r, 6) ? 1 : 0));
    *input += image;
}

int FuzzCacheRun(const std::string &input, char *message, size_t room)
{
    if (input.size() < 1)
        return 1;
    std::string image = input.substr(1);
    CompiledModel *m = NULL;
    bool viaFile = input[0] & 1;
    if (viaFile) {
        wchar_t cacheName[MDL_CACHE_NAME_CHARS];
        // The loader is given the data file's path and finds the cache file by itself, so the
        // bytes must be written under the name derived from that path.
        MdlMakeCacheName(cacheName, g_cacheDataPath.c_str());
        if (!FuzzWriteFile(cacheName, image)) {
            _snprintf(message, room, "cannot write the case's cache file");
            return 0;
        }
        uint8_t *loaded = MdlLoadCacheFile(g_cacheDataPath.c_str());
        if (loaded) {
            m = MdlRelocate(loaded);
            // A refused image stays with the caller, so it is freed here; an accepted one is freed
            // after the walk.
            if (!m)
                MemFree(loaded);
        }
    } else {
        // What the loader hands over: a file at least a header long whose size field is its length.
        uint32_t size = 0;
        if (image.size() <= MDL_HEADER_SIZE)
            return 1;
        memcpy(&size, image.data() + 32, 4);
        // A refusal, and so a sound result, as the loader would not pass such a file on.
        if (size != image.size())
            return 1;
        m = MdlRelocate(FuzzGuardedCopy(image.data(), image.size()));
    }
    // Refusing a damaged image is a correct answer here, unlike in FuzzModelRun. Only an accepted
    // image goes on to the walk, which must then find no fault.
    if (!m)
        return 1;
    const char *fault = FuzzWalkModel(m);
    // Only memory from the loader goes to MemFree; the guarded copy does not come from there.
    if (viaFile)
        MemFree(m);
    if (fault) {
        _snprintf(message, room, "relocated cache file: %s", fault);
        return 0;
    }
    return 1;
}
