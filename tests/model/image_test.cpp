// The byte layout of the compiled image, its round trip and the checks on a stored image.
#include "model_support.h"
#include "novx_test.h"
#include "mdl.h"
#include "mem.h"
#include <gtest/gtest.h>
#include <string.h>
#include <vector>

namespace {

// Reads through memcpy, so the offset needs no alignment. There is no bounds check: off + 8 must
// not exceed the size of the string.
uint64_t U64(const std::string &s, size_t off)
{
    uint64_t v;
    memcpy(&v, s.data() + off, 8);
    return v;
}

uint32_t U32(const std::string &s, size_t off)
{
    uint32_t v;
    memcpy(&v, s.data() + off, 4);
    return v;
}

std::string SampleText() { return ReadFileBytes(NovxSourcePath(L"tests/model/data/sample.dat")); }

// Walks everything a reader may follow in a relocated model and checks that it lies inside it.
struct Walker {
    const uint8_t *base;
    uint64_t size;
    int bad = 0;
    // One budget for the whole walk, shared by the linked chains. When it reaches 100000 the loops
    // stop without raising bad, so a looping chain shows up here and not in bad.
    int steps = 0;

    // The range may end exactly at the end of the image: with base 0x1000 and size 0x100, 16 bytes
    // at 0x10F0 pass and 24 bytes fail. The last comparison catches an address that wraps around.
    // Null counts as bad, so callers test optional pointers first.
    bool In(const void *p, uint64_t len)
    {
        uint64_t a = (uint64_t)(uintptr_t)p, b = (uint64_t)(uintptr_t)base;
        bool ok = a >= b && a + len <= b + size && a + len >= a;
        if (!ok)
            bad++;
        return ok;
    }
    // Null is allowed. The search for the terminating zero covers just the bytes left in the
    // image, so an unterminated string is counted without reading past the end.
    void Text(const char *t)
    {
        if (t && In(t, 1) && !memchr(t, 0, (size_t)((uint64_t)(uintptr_t)base + size - (uint64_t)(uintptr_t)t)))
            bad++;
    }
    // Cells are a plain array of 4-byte entries without a count, ended by the cell of kind 3 and
    // value 10. If that cell is missing, the loop runs on until In fails at the end of the image,
    // which counts as bad.
    void Cells(uint64_t a)
    {
        const RuleCell *c = (const RuleCell *)(uintptr_t)a;
        for (; c && In(c, 4); c++)
            if (c->kind == 3 && c->value == 10)
                return;
    }
    // The loop body is empty because the condition does the work: In checks the 24 bytes of the
    // entry before its next link is read.
    void Actions(uint64_t a)
    {
        for (const ActionEntry *e = (const ActionEntry *)(uintptr_t)a; e && In(e, 24) && ++steps < 100000;
             e = (const ActionEntry *)(uintptr_t)e->next) {
        }
    }
    void Transacts(uint64_t a)
    {
        for (const TransactEntry *e = (const TransactEntry *)(uintptr_t)a; e && In(e, 24) && ++steps < 100000;
             e = (const TransactEntry *)(uintptr_t)e->next) {
            Cells(e->condition);
            Actions(e->action);
        }
    }
    // Groups nest through their nodes, so the recursion has its own limit: below depth 70 it
    // returns without counting an error. The two passes of k take the then chain first and the
    // else chain second.
    void Group(const CommandGroupList *g, int depth)
    {
        if (!g || !In(g, 24) || depth > 70)
            return;
        Cells(g->condition);
        for (int k = 0; k < 2; k++)
            for (const CommandNode *n = k ? g->elseChain : g->thenChain; n && In(n, 16) && ++steps < 100000;
                 n = n->next) {
                // The 16 bytes checked by the loop cover the common head with the kind. The longer
                // record, 32 bytes for a text and 24 for a group, has to be checked before the
                // cast reads beyond that head.
                if (n->kind == 2 && In(n, 32))
                    Text(((const CommandTextNode *)n)->text);
                if (n->kind == 3 && In(n, 24))
                    Group(((const CommandGroupNode *)n)->group, depth + 1);
            }
    }
    // A count of zero or less means no list. Otherwise the array of 8-byte pointers is checked as
    // a whole before an element is read, and then the 16-byte entries behind it.
    void Fonts(FontEntry **list, int32_t count)
    {
        if (count > 0 && In(list, 8 * (uint64_t)count))
            for (int32_t i = 0; i < count; i++)
                if (In(list[i], 16))
                    Text(list[i]->name);
    }
    void Model(const ModelHeader *h)
    {
        // Slots are only checked to point at 48 bytes inside the image; the contents of nodes are
        // examined along the chain below.
        for (uint32_t s = 0; s < MDL_SLOT_COUNT; s++)
            if (h->slots[s])
                In(h->slots[s], 48);
        for (const ItemNode *n = h->chain; n && In(n, 48) && ++steps < 100000; n = n->next) {
            if (n->commands && In(n->commands, 16)) {
                Text(n->commands->first);
                Text(n->commands->second);
            }
            // Only the extent is checked here, since the contents of rule sets are walked from
            // firstRuleSet further down.
            if (n->rules)
                In(n->rules, 72);
            uint16_t t = n->type & MDL_TYPE_MASK;
            if (!n->values)
                continue;
            if (t == 4) {
                if (In(n->values, 24)) {
                    Text(((const BooleanRecord *)n->values)->trueText);
                    Text(((const BooleanRecord *)n->values)->falseText);
                }
            } else if (t == 8) {
                In(n->values, 24);
            } else if (t == 0x10) {
                // The low two bits mark the types whose values are a chain of options: 0x101,
                // 0x201 and 0x401 all have bit 0 set, while 4, 8 and 0x10 have neither bit. The 24
                // bytes common to options are checked first, and the wider records again at their
                // full size.
                In(n->values, 8);
            } else if (t & 3) {
                for (const OptionRecord *o = (const OptionRecord *)n->values; o && In(o, 24) && ++steps < 100000;
                     o = o->next) {
                    Text(o->text);
                    if (t == 0x101 && In(o, 40))
                        for (const PageValueRecord *p = ((const PageOptionRecord *)o)->values;
                             p && In(p, 40) && ++steps < 100000; p = p->next) {
                        }
                    if (t == 0x201 && In(o, 40)) {
                        const SlotOptionRecord *s = (const SlotOptionRecord *)o;
                        if (s->paperCount > 0)
                            In(s->papers, 2 * (uint64_t)s->paperCount);
                    }
                    if (t == 0x401 && In(o, 48)) {
                        const FontTblOptionRecord *f = (const FontTblOptionRecord *)o;
                        // The two name arrays run in parallel and share one count, so both must
                        // fit before either is indexed.
                        if (f->pairCount > 0 && In(f->trueTypeNames, 8 * (uint64_t)f->pairCount) &&
                            In(f->deviceNames, 8 * (uint64_t)f->pairCount))
                            for (int32_t i = 0; i < f->pairCount; i++) {
                                Text(f->trueTypeNames[i]);
                                Text(f->deviceNames[i]);
                            }
                    }
                }
            }
        }
        // Links between rule records are integer fields holding addresses after relocation, so
        // they are cast at each step. Zero ends a chain.
        for (const RuleSet *r = (const RuleSet *)(uintptr_t)h->firstRuleSet; r && In(r, 72) && ++steps < 100000;
             r = (const RuleSet *)(uintptr_t)r->next) {
            Cells(r->disabled);
            Cells(r->hidden);
            Cells(r->lock);
            for (const ItemRuleEntry *e = (const ItemRuleEntry *)(uintptr_t)r->itemRules;
                 e && In(e, 40) && ++steps < 100000; e = (const ItemRuleEntry *)(uintptr_t)e->next) {
                Cells(e->disabled);
                Cells(e->hidden);
                Cells(e->lock);
            }
            for (const AlertEntry *a = (const AlertEntry *)(uintptr_t)r->alerts; a && In(a, 32) && ++steps < 100000;
                 a = (const AlertEntry *)(uintptr_t)a->next) {
                Cells(a->condition);
                for (const AlertActionEntry *x = (const AlertActionEntry *)(uintptr_t)a->alertAction;
                     x && In(x, 32) && ++steps < 100000; x = (const AlertActionEntry *)(uintptr_t)x->next)
                    Transacts(x->transact);
            }
            Transacts(r->actions);
            Transacts(r->actions2);
        }
        for (int i = 0; i < MDL_CMD_SLOTS; i++)
            Group(h->commands[i], 0);
        Fonts(h->deviceFonts, h->deviceFontCount);
        Fonts(h->cartridgeFonts, h->cartridgeFontCount);
        if (h->uiResDllName)
            In(h->uiResDllName, 2);
    }
};

// Relocates a copy of stored bytes; returns the model (to free) or null.
CompiledModel *RelocateCopy(const std::string &stored)
{
    // Relocation turns stored offsets into addresses within the buffer, so it gets a copy and the
    // caller's bytes stay usable for the next case. A failed MdlRelocate leaves the buffer to be
    // freed here; after success it is released through the returned model.
    uint8_t *copy = (uint8_t *)MemAllocZero(stored.size());
    memcpy(copy, stored.data(), stored.size());
    CompiledModel *m = MdlRelocate(copy);
    if (!m)
        MemFree(copy);
    return m;
}

} // namespace

TEST(ModelImage, ByteLayout)
{
    TestNames names;
    // The records fill the image without gaps from 15952: 8 bytes of String values, node 15960,
    // node 16008, 24 bytes of Boolean values, node 16080, 24 bytes of Numeric values, node 16152,
    // then the strings from 16200. A node takes 48 bytes, and the last string ends at 16224 + 8 =
    // 16232.
    std::string s = CompileToStored("*OpenUI *NPD_ndmScaleH: Numeric\n*NumericValue: 1 \"0 5 0 9\"\n"
                                    "*CloseUI: *NPD_ndmScaleH\n"
                                    "*OpenUI *NPD_wdmChain: Boolean\n*DefaultNPD_wdmChain: True\n"
                                    "*CloseUI: *NPD_wdmChain\n"
                                    "*OpenUI *NPD_ndmFontTable: FontTbl\n*CloseUI: *NPD_ndmFontTable\n"
                                    "*OpenUI *NPD_wdmUserName: String\n*StringValue: 8\n"
                                    "*CloseUI: *NPD_wdmUserName\n"
                                    "*CommandString 1: \"1234567\"\n*CommandString 2: \"12345678\"\n"
                                    "*UIResDLLName: \"abc\"\n*FileVersion: 8.64\n");
    ASSERT_EQ(s.size(), 16232u);
    EXPECT_EQ(U32(s, 32), 16232u);
    // Ten bytes are four wide characters and their terminator.
    EXPECT_EQ(memcmp(s.data(), L"8.64", 10), 0);
    EXPECT_EQ(U64(s, 40), 16152u);                     // chain head: the first node of the file
    EXPECT_EQ(U64(s, 40 + 8 * 89), 16152u);            // slot of item 89
    EXPECT_EQ(U64(s, 8 * (10005 - 9299)), 16008u);     // slot of item 10005
    EXPECT_EQ(U64(s, 40 + 8 * (1000 + 434)), 15960u);  // slot of item 1000
    // The node at 16080 can be reached through the chain only, so no slot between 48 and 15864 may
    // hold its offset.
    for (size_t off = 48; off < 15864; off += 8)       // item 1544 has no slot
        EXPECT_NE(U64(s, off), 16080u) << off;
    EXPECT_EQ(U64(s, 15864), 16224u);                  // UIResDLLName
    EXPECT_EQ(U64(s, 15936), 0u);                      // no rule set
    // Nodes: next, pair, rule set, values, keyword, variant, item, type, default.
    EXPECT_EQ(U64(s, 16152), 16080u);
    EXPECT_EQ(U64(s, 16152 + 24), 16128u);
    EXPECT_EQ(U32(s, 16152 + 32), (uint32_t)T_SCALE_KW);
    // Two 16-bit fields are read as one value, the item in the low half and the type in the high
    // half: item 89 of type 8 gives 8 * 65536 + 89 = 524377.
    EXPECT_EQ(U32(s, 16152 + 36), (uint32_t)(T_SCALE | 8 << 16));
    EXPECT_EQ(U64(s, 16080), 16008u);
    EXPECT_EQ(U64(s, 16080 + 24), 16056u);
    EXPECT_EQ(U64(s, 16056), 1u);                      // Boolean default True
    EXPECT_EQ(U64(s, 16008), 15960u);
    EXPECT_EQ(U64(s, 16008 + 24), 0u);
    EXPECT_EQ(U64(s, 15960), 0u);
    EXPECT_EQ(U64(s, 15960 + 24), 15952u);
    // Strings of 7 and 8 characters take 8 and 16 bytes; a wide name of 3 characters 8 bytes.
    EXPECT_EQ(s.substr(16200, 8), std::string("1234567\0", 8));
    // The terminator counts before rounding up to a multiple of 8, so 8 characters need 9 bytes
    // and take 16. The explicit lengths keep the zero bytes inside the expected strings.
    EXPECT_EQ(s.substr(16208, 16), std::string("12345678\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(s.substr(16224, 8), std::string("a\0b\0c\0\0\0", 8));
}

TEST(ModelImage, SampleModelRoundTrip)
{
    TestNames names;
    std::string text = SampleText();
    ASSERT_FALSE(text.empty());
    std::string a = CompileToStored(text), b = CompileToStored(text);
    ASSERT_GT(a.size(), MDL_HEADER_SIZE);
    EXPECT_EQ(a, b); // the same file always gives the same bytes

    // Compile, save, load: identical bytes.
    std::wstring dir = ModelTempDir(L"roundtrip");
    std::wstring data = WriteTextFile(dir + L"\\NQ48C170.dat", text);
    uint8_t *image = MdlBuildImage(MdlCompile(data.c_str()));
    ASSERT_TRUE(image);
    ASSERT_TRUE(MdlWriteCacheFile(image, data.c_str()));
    std::string file = ReadFileBytes(dir + L"\\NQ48C170.BCS");
    EXPECT_EQ(file, a);
    uint8_t *loaded = MdlLoadCacheFile(data.c_str());
    ASSERT_TRUE(loaded);
    // The bytes must be compared before MdlRelocate, which replaces offsets by addresses. The
    // string is built with the size from the header because the image contains zero bytes.
    EXPECT_EQ(std::string((const char *)loaded, ((ModelHeader *)loaded)->size), a);
    CompiledModel *m = MdlRelocate(loaded);
    ASSERT_TRUE(m);
    Walker w = {(const uint8_t *)m, m->header.size};
    w.Model(&m->header);
    EXPECT_EQ(w.bad, 0);
    EXPECT_EQ(m->header.deviceFontCount, 3);
    EXPECT_STREQ(m->header.excDepDllName, L"NQ48C121.dll");
    MemFree(m);
    MemFree(image);
}

TEST(ModelImage, DamagedImagesAreRejected)
{
    TestNames names;
    std::string good = CompileToStored(SampleText());
    ASSERT_GT(good.size(), MDL_HEADER_SIZE);
    // In a stored image the pointer fields hold offsets from its start, so they are read as
    // numbers here and must not be followed.
    const ModelHeader *h = (const ModelHeader *)good.data();
    uint64_t chain = (uint64_t)(uintptr_t)h->chain;
    uint64_t size = good.size();
    uint64_t firstRs = h->firstRuleSet;
    uint64_t uiName = (uint64_t)(uintptr_t)h->uiResDllName;
    // A relocated copy is used to find records deeper in the image by following real pointers.
    // Subtracting its base turns them back into offsets, which stay valid after the copy is freed.
    // The 24 added for the slot option skips the common option head to reach the paper count.
    CompiledModel *ref = RelocateCopy(good);
    ASSERT_TRUE(ref);
    const ItemNode *orient = ref->header.slots[MdlSlotIndex(T_ORIENT)];
    uint64_t option = (uint64_t)((const uint8_t *)orient->values - (const uint8_t *)ref);
    uint64_t slotPage = (uint64_t)((const uint8_t *)ref->header.slots[MdlSlotIndex(T_SOURCE)]->values -
                                   (const uint8_t *)ref) + 24;
    MemFree(ref);
    struct Patch {
        const char *what;
        size_t offset;
        uint64_t value;
        int width;
    };
    // Most values probe one boundary. A node at size - 16 starts inside but ends 32 bytes too far,
    // and 0x7FFFFFF fonts would need about 1 GB of pointers. Links inside rule records are stored
    // as offset * 16 + 1, so clearing the low four bits removes the mark and keeps the offset.
    // Links between rule sets are plain offsets.
    const Patch patches[] = {
        {"chain beyond the end", 40, size + 64, 8},
        {"chain inside the header", 40, 1000, 8},
        {"chain straddling the end", 40, size - 16, 8},
        {"node pointing at itself", (size_t)chain, chain, 8},
        {"slot into the middle of a node", 40 + 8 * T_ORIENT, chain + 8, 8},
        {"slot into the header", 40 + 8 * T_ORIENT, 48, 8},
        {"rule set beyond the end", 15936, size + 8, 8},
        {"rule link without its mark", (size_t)firstRs + 8, ((U64(good, firstRs + 8) >> 4) << 4), 8},
        {"rule link beyond the end", (size_t)firstRs + 8, (size + 8) * 16 + 1, 8},
        {"rule sets not contiguous", (size_t)firstRs, firstRs + 8, 8},
        {"device font count huge", 15944, 0x7FFFFFF, 4},
        {"device font count negative", 15944, 0xFFFFFFFF, 4},
        {"name without an end", 15864, size - 2, 8},
        {"name at an odd place", 15864, uiName + 1, 8},
        {"option chain looping", (size_t)option, option, 8},
        {"paper count beyond the end", (size_t)slotPage, 0x10000000, 4},
        {"option chain into a node", (size_t)option, chain, 8},
        {"size field too small", 32, MDL_HEADER_SIZE + 8, 4},
    };
    for (const Patch &p : patches) {
        std::string bad = good;
        // Copies the low bytes of the value, which relies on little-endian order when the width is
        // 4.
        memcpy(&bad[p.offset], &p.value, p.width);
        CompiledModel *m = RelocateCopy(bad);
        EXPECT_EQ(m, nullptr) << p.what;
        MemFree(m);
    }
    // The undamaged image must still load, which ties the rejections above to the patches.
    CompiledModel *m = RelocateCopy(good);
    EXPECT_TRUE(m);
    MemFree(m);
}

// Random damage either fails the checks or leaves a model whose every pointer stays inside it.
TEST(ModelImage, RandomDamageNeverEscapesTheImage)
{
    TestNames names;
    std::string good = CompileToStored(SampleText());
    ASSERT_GT(good.size(), MDL_HEADER_SIZE);
    // A fixed seed makes the rounds repeatable. The generator wraps modulo 2^32, and its low bits
    // have short periods, so the users below shift them away.
    uint32_t seed = 12345;
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u; };
    int accepted = 0, rejected = 0;
    for (int round = 0; round < 400; round++) {
        std::string bad = good;
        int flips = 1 + (int)(next() >> 16) % 4;
        for (int i = 0; i < flips; i++) {
            // Mostly the records after the header, sometimes a pointer field of the header.
            size_t off = (next() >> 8) % 4 == 0 ? 40 + ((next() >> 8) % 1990) * 8
                                                : MDL_HEADER_SIZE + (next() >> 8) % (good.size() - MDL_HEADER_SIZE);
            // One byte is replaced, possibly by the value it already had. A header offset is 40
            // plus a multiple of 8, so it hits the lowest byte of a field and moves a pointer by
            // less than 256.
            bad[off] = (char)(next() >> 16);
        }
        CompiledModel *m = RelocateCopy(bad);
        if (!m) {
            rejected++;
            continue;
        }
        accepted++;
        Walker w = {(const uint8_t *)m, m->header.size};
        w.Model(&m->header);
        EXPECT_EQ(w.bad, 0) << "round " << round;
        MemFree(m);
    }
    // Both outcomes must occur, otherwise the rounds would have tested only one side of the
    // checks.
    EXPECT_GT(rejected, 0);
    EXPECT_GT(accepted, 0);
}

// A rule chain that leads back to a record of its own walk would keep every later walker of the
// rules going forever: such an image is rejected. Chains that share a tail stay legal.
TEST(ModelImage, RuleChainsThatLoopAreRejected)
{
    TestNames names;
    std::string good = CompileToStored(SampleText());
    ASSERT_GT(good.size(), MDL_HEADER_SIZE);
    CompiledModel *ref = RelocateCopy(good);
    ASSERT_TRUE(ref);
    const uint8_t *base = (const uint8_t *)ref;
    auto Off = [base](uint64_t address) { return (uint64_t)((const uint8_t *)(uintptr_t)address - base); };
    // The rule set of NPD_ndmZettora: two item rules, an alert with one alert action, the
    // transacts FixOrientation (one entry, two actions) and FixTray (two entries).
    const RuleSet *rs = (const RuleSet *)(uintptr_t)ref->header.firstRuleSet;
    // These links are turned into offsets below, and a null one would give an offset far outside
    // the image for the patch to write to.
    ASSERT_TRUE(rs && rs->itemRules && rs->alerts && rs->actions && rs->actions2);
    const ItemRuleEntry *rule1 = (const ItemRuleEntry *)(uintptr_t)rs->itemRules;
    ASSERT_TRUE(rule1->next);
    const AlertEntry *alert = (const AlertEntry *)(uintptr_t)rs->alerts;
    ASSERT_TRUE(alert->alertAction);
    const TransactEntry *fixOrientation = (const TransactEntry *)(uintptr_t)rs->actions;
    const TransactEntry *fixTray = (const TransactEntry *)(uintptr_t)rs->actions2;
    ASSERT_TRUE(fixOrientation->action && fixTray->next);
    const ActionEntry *action1 = (const ActionEntry *)(uintptr_t)fixOrientation->action;
    ASSERT_TRUE(action1->next);
    const TransactEntry *fixTray2 = (const TransactEntry *)(uintptr_t)fixTray->next;
    // Both chains must end here, so that the last patch gives FixOrientation exactly one further
    // entry and hides no existing tail.
    ASSERT_EQ(fixTray2->next, 0u);
    ASSERT_EQ(fixOrientation->next, 0u);

    struct Patch {
        const char *what;
        uint64_t field;  // offset of the link field
        uint64_t target; // offset of the record it is made to point at
        bool accepted;
    };
    // The next link is the first field of these records, so the offset of a record is also the
    // offset of its link. The table must be filled before ref is freed because its entries read
    // links from ref.
    const Patch patches[] = {
        {"item rule to itself", Off(rs->itemRules), Off(rs->itemRules), false},
        {"second item rule back to the first", Off(rule1->next), Off(rs->itemRules), false},
        {"alert to itself", Off(rs->alerts), Off(rs->alerts), false},
        {"alert action to itself", Off(alert->alertAction), Off(alert->alertAction), false},
        {"second action back to the first", Off(action1->next), Off(fixOrientation->action), false},
        {"second transact back to the first", Off(fixTray->next), Off(rs->actions2), false},
        {"last transact to itself", Off(fixTray->next), Off(fixTray->next), false},
        // FixOrientation is walked before FixTray: its new tail is FixTray's second entry, which
        // FixTray then reaches as a tail shared with a chain already walked.
        {"transact sharing another chain's tail", Off(rs->actions), Off(fixTray->next), true},
    };
    MemFree(ref);
    for (const Patch &p : patches) {
        std::string bad = good;
        // Builds the stored form of a rule link, the offset shifted by four bits with the mark 1
        // below it: 16152 becomes 258433.
        uint64_t link = (p.target << 4) | 1;
        memcpy(&bad[p.field], &link, 8);
        CompiledModel *m = RelocateCopy(bad);
        EXPECT_EQ(m != nullptr, p.accepted) << p.what;
        if (m) {
            Walker w = {(const uint8_t *)m, m->header.size};
            w.Model(&m->header);
            EXPECT_EQ(w.bad, 0) << p.what;
            // A loop stays inside the image and would leave bad at 0, so the number of steps is
            // what shows that the walk ended by itself.
            EXPECT_LT(w.steps, 1000) << p.what;
        }
        MemFree(m);
    }
}
