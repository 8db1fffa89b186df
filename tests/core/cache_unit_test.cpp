// The cache's matching, storing and expiry rules on hand-built contexts.
#include "ctx.h"
#include "sys.h"
#include <gtest/gtest.h>
#include <string.h>
#include <wchar.h>

// Runs the cache's find, collect and store functions on small local arrays, so no printer or real
// open is needed. A FakeContext carries just the fields set here: handle, kind, fMode, printer
// name and caller. Slots and stamps are parallel arrays owned by the test, and a null slot is a
// free one. The contexts live on the stack and ctx.work points into the same object, so a
// FakeContext must not be copied and the functions under test may move pointers but not free them.
struct FakeContext {
    DriverContext ctx = {};
    WorkArea work = {};
    FakeContext(HANDLE printer, uint32_t kind, const wchar_t *name, uint32_t fMode = 0)
    {
        ctx.printer = printer;
        ctx.work = &work;
        work.kind = kind;
        work.requestFMode = fMode;
        wcscpy(work.printerName, name);
        CtxGetCallerIdentity(&work.caller);
    }
};

TEST(CacheFind, MatchRules)
{
    HANDLE h1 = (HANDLE)0x11, h2 = (HANDLE)0x22;
    CallerIdentity me, stranger;
    ASSERT_TRUE(CtxGetCallerIdentity(&me));
    stranger = me;
    // Only the last byte changes, and XOR with a nonzero value is sure to change it, so the
    // comparison has to cover the full SID length.
    stranger.sid[stranger.length - 1] ^= 0x5A; // another user's SID

    struct Case {
        const char *what;
        HANDLE handle;
        const wchar_t *name;
        uint16_t flags;
        uint32_t kind, storedKind, fMode, storedFMode;
        const CallerIdentity *caller;
        bool match;
    };
    // Flags of 0 may take a cached context, but nonzero flags need 0x800 as well. In the fMode
    // rows, 6 contains the bit of 2 and still matches a stored 0, so the strict rule applies to
    // the value 2 and not to the bit.
    const Case cases[] = {
        {"same handle, name, kind", h1, L"P", 0, CTX_KIND_GENERAL, CTX_KIND_GENERAL, 0, 0, &me, true},
        {"other handle", h2, L"P", 0, CTX_KIND_GENERAL, CTX_KIND_GENERAL, 0, 0, &me, false},
        {"other handle with 0x1000|0x800", h2, L"P", 0x1800, CTX_KIND_GENERAL, CTX_KIND_GENERAL, 0, 0, &me, true},
        {"flags without 0x800", h1, L"P", 0x300, CTX_KIND_GENERAL, CTX_KIND_GENERAL, 0, 0, &me, false},
        {"flags with 0x800", h1, L"P", 0xb00, CTX_KIND_GENERAL, CTX_KIND_GENERAL, 0, 0, &me, true},
        {"name differs in case", h1, L"p", 0, CTX_KIND_GENERAL, CTX_KIND_GENERAL, 0, 0, &me, false},
        {"kind differs", h1, L"P", 0, CTX_KIND_DOCUMENT, CTX_KIND_GENERAL, 0, 0, &me, false},
        {"document fMode 2 needs stored 2", h1, L"P", 0, CTX_KIND_DOCUMENT, CTX_KIND_DOCUMENT, 2, 0, &me, false},
        {"document fMode 2 with stored 2", h1, L"P", 0, CTX_KIND_DOCUMENT, CTX_KIND_DOCUMENT, 2, 2, &me, true},
        {"document other fMode", h1, L"P", 0, CTX_KIND_DOCUMENT, CTX_KIND_DOCUMENT, 6, 0, &me, true},
        {"another user", h1, L"P", 0, CTX_KIND_GENERAL, CTX_KIND_GENERAL, 0, 0, &stranger, false},
    };
    for (const Case &c : cases) {
        FakeContext fake(h1, c.storedKind, L"P", c.storedFMode);
        // The empty first slot checks that the search steps over null entries. The pair is built
        // anew for each row because a hit clears the slot.
        DriverContext *slots[2] = {nullptr, &fake.ctx};
        DriverContext *hit = CtxCacheFind(slots, 2, c.handle, c.name, c.flags, c.kind, c.fMode, c.caller);
        EXPECT_EQ(hit != nullptr, c.match) << c.what;
        EXPECT_EQ(slots[1] == nullptr, c.match) << c.what << ": a hit leaves its slot";
    }
}

TEST(CacheCollect, ExpiryUsesUnsigned32BitStamps)
{
    struct Case { uint32_t stamp, now; int all; bool collected; };
    // The rule is stamp + 500 < now in 32 bits. 0xFFFFFF00 + 500 wraps to 0xF4, which is below
    // both 0x100 and 0xFFFFFF10, so the latter expires after 16 ms. Comparing now - stamp instead
    // would break that row and the 900 one.
    const Case cases[] = {
        {1000, 1500, 0, false},       // exactly 500 ms: still kept
        {1000, 1501, 0, true},
        {1000, 900, 0, false},        // released after the pass started
        {0xFFFFFF00u, 0x100, 0, true}, // stamp + 500 wraps to 0xF4
        {0xFFFFFF00u, 0xFFFFFF10u, 0, true}, // the wrapped sum is small: expires at the next open
        {5000, 5000, 1, true},
    };
    for (const Case &c : cases) {
        FakeContext fake((HANDLE)1, CTX_KIND_GENERAL, L"P");
        DriverContext *slots[2] = {&fake.ctx, nullptr};
        uint32_t stamps[2] = {c.stamp, 0};
        DriverContext *out[2] = {};
        uint32_t n = CtxCacheCollect(slots, stamps, out, 2, c.all, c.now);
        EXPECT_EQ(n == 1, c.collected) << c.stamp << " at " << c.now;
        EXPECT_EQ(slots[0] == nullptr, c.collected);
    }
}

TEST(CacheStore, FreeSlotFirstThenOldestStamp)
{
    FakeContext a((HANDLE)1, CTX_KIND_GENERAL, L"P"), b((HANDLE)1, CTX_KIND_GENERAL, L"P"),
        c((HANDLE)1, CTX_KIND_GENERAL, L"P"), d((HANDLE)1, CTX_KIND_GENERAL, L"P");
    DriverContext *slots[2] = {};
    uint32_t stamps[2] = {};
    EXPECT_EQ(CtxCacheStore(&a.ctx, slots, stamps, 2, 300), nullptr);
    // Stored second but with the smaller stamp, so the eviction below shows that the stamp decides
    // and not the order of storing.
    EXPECT_EQ(CtxCacheStore(&b.ctx, slots, stamps, 2, 200), nullptr);
    // The return value is the context pushed out, which no slot refers to any more; null means a
    // free slot was used.
    EXPECT_EQ(CtxCacheStore(&c.ctx, slots, stamps, 2, 400), &b.ctx); // smallest stamp goes
    EXPECT_EQ(slots[1], &c.ctx);
    stamps[0] = stamps[1] = 7;
    EXPECT_EQ(CtxCacheStore(&d.ctx, slots, stamps, 2, 9), &a.ctx); // equal stamps: earlier slot
    EXPECT_EQ(slots[0], &d.ctx);
}
