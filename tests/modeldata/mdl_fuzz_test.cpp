// Replies and device-ID strings come from a device on the network: random and mutated ones
// must never crash the DLL, overrun a record or keep it busy forever.
#include "mdl_test.h"

namespace {

// A linear congruential generator whose state wraps modulo 2^64. The tests start it from fixed
// seeds, so a failing round comes back when the same build is run again.
struct Rng {
    uint64_t s;
    uint32_t next()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so only the top 31 bits are
        // handed out.
        return (uint32_t)(s >> 33);
    }
    // An n of 0 gives 0 without a division by zero, and without advancing the state.
    uint32_t below(uint32_t n) { return n ? next() % n : 0; }
};

const char *const kReplySeeds[] = {
    "@PJL INFO CONFIG\r\nIN TRAYS [3 ENUMERATED]\r\n\tINTRAY1\r\n\tINTRAY4\r\n\tINTRAYLCT\r\n"
    "OUT TRAYS [2 ENUMERATED]\r\n\tOUTTRAYFINISH1000\r\n\tOUTTRAYMAILBOX\r\nDUPLEX\r\nDISK\r\n"
    "MEMORY=8388608\r\nVERSION [3 ENUMERATED]\r\n\tFIRMWARE=1.10\r\n\tNXDL=2.05\r\n"
    "\tPOSTSCRIPT=\"3.01\"\r\nPUNCH [2 ENUMERATED]\r\n\tUS3\r\n\tUS2\r\n\f",
    "@PJL INQUIRE INTRAY1SIZE\r\nA4LONG\r\n\f@PJL INQUIRE INTRAY1QUANT\r\n3/5\r\n\f"
    "@PJL INQUIRE INTRAY1\r\nLOCKED\r\n\f@PJL INQUIRE FRONTCOVERPRINTTRAY\r\nTRAY2\r\n\f",
    "@PJL INFO OUTBINSTATUS\r\nUPPER=READY\r\nFINISHERSHIFT=FULL\r\nOPTIONALOUTPUTBIN3=PAPEREXIST\r\n\f",
    "@PJL INFO NOVX\r\nMEMORYUSAGE=USER\r\nOTHER=\"A B C\"\r\nIMAGEROTATION=IMPOSSIBLE\r\n\f",
};

const char *const kIdSeeds[] = {
    "MFG:Maker Co;MDL:Model X;DES:Office MFP;CMD:NXDL,PS;STS:10001/40440,1,Ready;NIJ:12345/1,2;",
    "STS:40010/10002/46012,2,Paper Misfeed SC123;MFG:M;",
};

// Picks use sizeof kSpecial - 1 to leave out the terminating NUL. A NUL inside a text would end it
// early once it is passed on as c_str().
const char kSpecial[] = "\r\n\t\f\"[]=:;,/@ PJL0123456789-";

std::string Mutate(Rng &rng, std::string s)
{
    int edits = 1 + (int)rng.below(8);
    for (int e = 0; e < edits; e++) {
        // The position is at most size - 1, so insertions land before an existing character. An
        // empty string gives 0, and the cases that need a character skip it.
        size_t pos = s.empty() ? 0 : rng.below((uint32_t)s.size());
        switch (rng.below(7)) {
        case 0: if (!s.empty()) s[pos] = kSpecial[rng.below(sizeof kSpecial - 1)]; break;
        case 1: s.insert(pos, 1, kSpecial[rng.below(sizeof kSpecial - 1)]); break;
        case 2: if (!s.empty()) s.erase(pos, 1 + rng.below(8)); break;
        case 3: s.resize(pos); break;
        // A run of up to 599 equal letters is longer than the 260 bytes of an engine name and the
        // 300 that CheckRecord allows for strings.
        case 4: s.insert(pos, std::string(rng.below(600), (char)('A' + rng.below(26)))); break;
        case 5: if (!s.empty()) s.insert(pos, s.substr(rng.below((uint32_t)s.size()), rng.below(200))); break;
        case 6: if (!s.empty()) s[pos] = (char)(1 + rng.below(255)); break;
        }
    }
    return s;
}

std::string Random(Rng &rng)
{
    std::string s;
    size_t n = rng.below(400);
    // Two of three characters on average come from the special set, the rest from 1 to 255.
    for (size_t i = 0; i < n; i++)
        s += rng.below(3) ? kSpecial[rng.below(sizeof kSpecial - 1)] : (char)(1 + rng.below(255));
    // Half of the texts get a valid first line, since the scanner yields no tokens at all for a
    // text without the @PJL prefix.
    if (rng.below(2))
        s.insert(0, "@PJL INFO CONFIG\r\n");
    return s;
}

// Every list the DLL filled holds as many nodes as its count says, with sane node sizes.
void CheckRecord(Record &r, const char *what)
{
    // head and count are offsets into the record, and size is what each node of that list must
    // state at its byte 8.
    struct List { size_t head, count; uint32_t size; };
    const List lists[] = {
        {RX_ENGINE, RX_ENGINE_COUNT, 280}, {RX_EMUL, RX_EMUL_COUNT, 32}, {RX_TRAY, RX_TRAY_COUNT, 24},
        {RX_BIN, RX_BIN_COUNT, 16}, {RX_OPTION, RX_OPTION_COUNT, 16}, {RX_UNIQ, RX_UNIQ_COUNT, 64},
        {RX_COUNTER, RX_COUNTER_COUNT, 24},
    };
    for (const List &l : lists) {
        std::vector<uint8_t *> nodes = r.list(l.head);
        // ASSERT leaves only this helper, not the test that called it. That is why the callers ask
        // HasFatalFailure after every CheckRecord.
        ASSERT_EQ(nodes.size(), r.u32(l.count)) << what;
        for (uint8_t *n : nodes)
            ASSERT_EQ(At<uint32_t>(n, 8), l.size) << what;
    }
    for (size_t off : {RX_MODEL, RX_MAKER, RX_DESC, RX_SYS, RX_MAINPROG, RX_NPS})
        ASSERT_LE(r.str(off).size(), 300u) << what;
    // The name starts at byte 20 of a 280 byte node, which leaves 260 bytes. A length below 260
    // proves that the NUL lies inside the node.
    for (uint8_t *n : r.list(RX_ENGINE))
        ASSERT_LT(strnlen((const char *)n + 20, 260), 260u) << what;
}

} // namespace

TEST(MdlFuzz, RepliesAndDeviceIdsAlwaysReturn)
{
    Rng rng = {0x5EED1234ULL};
    for (int i = 0; i < 1500; i++) {
        // About four rounds in five mutate a well-formed seed, which gets deeper into the parser
        // than the fully random text of the fifth.
        std::string reply = rng.below(5) ? Mutate(rng, kReplySeeds[rng.below(4)]) : Random(rng);
        std::string id = rng.below(5) ? Mutate(rng, kIdSeeds[rng.below(2)]) : Random(rng);
        Record r;
        Node *query = NULL;
        if (rng.below(3) == 0) {
            Record q;
            query = (Node *)Mdl().CreateQueryInfo(q.p(), 2, rng.next());
        }
        bool withId = rng.below(2);
        FeedReply(r, query, reply.c_str(), withId ? id.c_str() : NULL, NULL, rng.below(4) ? 2 : 3);
        CheckRecord(r, reply.c_str());
        if (HasFatalFailure())
            return;
        // The same record again: what the DLL wrote is released and replaced.
        FeedReply(r, NULL, reply.c_str(), id.c_str(), NULL);
        CheckRecord(r, id.c_str());
        if (HasFatalFailure())
            return;
    }
}

TEST(MdlFuzz, UnterminatedAndOddNodes)
{
    Rng rng = {42};
    for (int i = 0; i < 300; i++) {
        Record r;
        // The second form is a root of type 3 holding the little-endian number 15. Its length is
        // passed explicitly because the data contains NUL bytes.
        Node *root = rng.below(2) ? NewNode(2) : NewNode(3, "\x0f\0\0\0", 4);
        int children = (int)rng.below(5);
        for (int c = 0; c < children; c++) {
            std::string data = Mutate(rng, kReplySeeds[rng.below(4)]);
            // 1000 is listed twice, so it is drawn two times in five.
            static const int32_t types[] = {1000, 1002, 1, 7, 1000};
            // Data without a terminating NUL: the DLL must stay inside the node.
            NewNode(types[rng.below(5)], data.data(), (uint32_t)data.size(), root);
        }
        SetLastError(0xDEAD);
        // The return value is ignored, since an odd tree may be refused. Either way the last error
        // must be set and the lists in the record must agree with their counts.
        Mdl().SetCentroDataTo(root, 0, r.p(), 2);
        EXPECT_NE(GetLastError(), 0xDEADu);
        CheckRecord(r, "odd nodes");
        // The tree is freed before the failure check, so an early return does not leak it.
        FreeTree(root);
        if (HasFatalFailure())
            return;
    }
}
