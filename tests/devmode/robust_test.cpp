// Device modes come from applications and stored files: random and mutated ones go through the
// merge and the conversions. Nothing may crash, read past the caller's bytes or write past the
// target's, and a merged context must still hold a device mode of its own shape and header.
#include "devmode_fixture.h"
#include "dm_convert.h"
#include "dm_defaults.h"
#include "dm_merge.h"
#include "novx_guarded.h"
#include <string.h>

namespace {

// Small deterministic generator.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed) {}
    uint32_t Next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return (uint32_t)s;
    }
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
    template <typename T, size_t N> T Pick(const T (&a)[N]) { return a[Below(N)]; }
};

static const uint16_t kSizes[] = {0, 1, 70, 76, 100, 187, 188, 200, 212, 219, 220, 221, 1236, 4000, 65535};
static const uint16_t kExtras[] = {0, 1, 140, 141, 500, 1015, 1016, 1017, 1024, 4096, 65535};
static const uint32_t kVersions[] = {0, 101, 221, 300, 318, 321, 322, 323, 399, 401, 0xFFFFFFFF};
static const uint32_t kLimits[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0xFFFFFFFF};

static void Put32(BYTE *p, uint32_t v) { memcpy(p, &v, 4); }

// Mutates a device mode of `bytes` bytes laid out from a copy of the context's own.
static void Mutate(Rng &r, BYTE *dm, size_t bytes)
{
    DEVMODEW *d = (DEVMODEW *)dm;
    uint32_t kind = r.Below(8);
    if (kind == 0) {                         // noise everywhere
        for (size_t i = 0; i < bytes; i++)
            dm[i] = (BYTE)r.Next();
    }
    if (r.Below(3) == 0)
        d->dmSize = r.Below(2) ? r.Pick(kSizes) : (uint16_t)r.Next();
    if (r.Below(3) == 0)
        d->dmDriverExtra = r.Below(2) ? r.Pick(kExtras) : (uint16_t)r.Next();
    if (r.Below(2))
        d->dmFields = r.Below(2) ? r.Next() : 0xFFFFFFFFu;
    if (r.Below(2))
        d->dmSpecVersion = (WORD)r.Pick(kVersions);
    // Public fields at their limits.
    for (int n = r.Below(6); n > 0; n--) {
        size_t at = 76 + r.Below(220 - 76 - 4);
        Put32(dm + at, r.Pick(kLimits));
    }
    if (bytes >= 1236) {
        if (r.Below(2))
            Put32(dm + 357, r.Pick(kVersions));
        if (r.Below(4) == 0)
            Put32(dm + 353, r.Below(2) ? 1016 : r.Next());
        if (r.Below(4) == 0)
            dm[368] = r.Below(2) ? 85 : (BYTE)r.Next();
        if (r.Below(4) == 0)
            Put32(dm + 361, r.Next());     // area bases
        if (r.Below(4) == 0)
            dm[284 + r.Below(70)] = (BYTE)r.Next();   // common block
        for (int n = r.Below(12); n > 0; n--) {       // private items at their limits
            size_t at = 368 + r.Below(1236 - 368 - 4);
            uint32_t v = r.Pick(kLimits);
            memcpy(dm + at, &v, 1 + r.Below(4));
        }
    }
}

static void CheckContext(DriverContext *ctx)
{
    const DEVMODEW *d = (const DEVMODEW *)ctx->settings;
    ASSERT_EQ(d->dmSize, 220);
    ASSERT_EQ(d->dmDriverExtra, 1016);
    // A newer minor version of this major one is taken as it stands, version included.
    ASSERT_EQ(DmIsHeaderAdoptable(ctx->settings), 1);
    ASSERT_EQ(d->dmYResolution, d->dmPrintQuality);
    ASSERT_GE(d->dmCopies, 1);
    ASSERT_EQ(d->dmFormName[CCHFORMNAME - 1], 0);
}

// One case: a mutated device mode through the merge and the conversions.
static void RunCase(Rng &r, DriverContext *ctx, GuardedBuffer &src, GuardedBuffer &dst, const BYTE *own)
{
    size_t declared = 1236 + r.Below(64);
    BYTE *tmp = src.Tail(GuardedBuffer::kSpan);
    memcpy(tmp, own, 1236);
    memset(tmp + 1236, 0, declared - 1236);
    Mutate(r, tmp, declared);
    const DEVMODEW *d = (const DEVMODEW *)tmp;
    DEVMODEW head = *d;
    size_t whole = (size_t)d->dmSize + d->dmDriverExtra;
    // Usually the caller's bytes are what the header says; sometimes fewer (a truncated buffer).
    size_t bytes = whole < 76 ? 76 : whole;
    if (r.Below(5) == 0 && bytes > 1)
        bytes = r.Below((uint32_t)bytes);
    if (bytes > GuardedBuffer::kSpan)
        bytes = GuardedBuffer::kSpan;
    BYTE *in = src.Tail(bytes);
    memmove(in, tmp, bytes < declared ? bytes : declared);
    if (bytes > declared)
        memset(in + declared, (BYTE)r.Next(), bytes - declared);

    uint32_t flags = DM_MERGE_IN_BUFFER | (r.Below(2) ? DM_MERGE_DEVICE : 0) |
                     (r.Below(4) == 0 ? DM_MERGE_COMMON_APPLIED : 0) |
                     (r.Below(4) == 0 ? DM_MERGE_KEEP_DISABLED : 0);
    int merged = DmMergeBytes(ctx, in, bytes, flags);
    ASSERT_TRUE(merged == 1 || (merged == -1 && !DmFitsBuffer(in, bytes)));
    CheckContext(ctx);

    // Conversions into a target of its own shape, followed by canary bytes.
    static const uint16_t kTargetSizes[] = {188, 212, 220};
    uint16_t tSize = r.Pick(kTargetSizes);
    uint16_t tExtra = r.Below(2) ? 1016 : r.Pick(kExtras) % 2048;
    size_t tBytes = (size_t)tSize + tExtra;
    BYTE *out = dst.base;
    memset(out, 0xCD, tBytes + 64);
    memcpy(out, own, tBytes < 1236 ? tBytes : 1236);
    ((DEVMODEW *)out)->dmSize = tSize;
    ((DEVMODEW *)out)->dmDriverExtra = tExtra;
    int copied = r.Below(2) ? DmCopyIntoSized(in, bytes, out, tBytes)
                            : DmCopyIntoCheckedSized(in, bytes, out, tBytes);
    ASSERT_LE(copied, (int)tBytes);
    for (size_t i = tBytes; i < tBytes + 64; i++)
        ASSERT_EQ(out[i], 0xCD) << "written past the target at " << i;
    ASSERT_EQ(((DEVMODEW *)out)->dmSize, tSize);
    size_t pub = head.dmSize < tSize ? head.dmSize : tSize;
    if (copied >= 0 && (size_t)copied == pub + 1016) {
        uint16_t base;
        memcpy(&base, out + tSize + (363 - 220), 2);
        ASSERT_EQ(base, 1236);
    }

    // The spooler's request: its output size bounds every write.
    if (DmFitsBuffer(in, bytes)) {
        DWORD size = (DWORD)r.Below(1400);
        memset(out, 0xCD, 1400 + 64);
        memcpy(out, own, 220);
        ((DEVMODEW *)out)->dmSize = 220;
        ((DEVMODEW *)out)->dmDriverExtra = (WORD)r.Below(1200);
        DWORD given = size;
        DWORD mode = r.Below(2) ? CDM_CONVERT : CDM_CONVERT351;
        int answer = DmConvertForSpooler(L"p", (const DEVMODEW *)in, (DEVMODEW *)out, &size, mode);
        if (answer == 1) {
            ASSERT_LE(size, given);
        }
        size_t limit = given < 220 ? 220 : given;   // the request header itself is ours
        for (size_t i = limit; i < 1400 + 64; i++)
            ASSERT_EQ(out[i], 0xCD) << "spooler output written past its size at " << i;
    }
}

TEST_F(DevmodeTest, RandomAndMutatedDeviceModesNeverBreakTheMergeOrTheConversions)
{
    GuardedBuffer src, dst;
    ASSERT_NE(src.base, nullptr);
    ASSERT_NE(dst.base, nullptr);
    BYTE own[1236];
    memcpy(own, ctx->settings, 1236);
    // NOVX_ROBUST_CASES runs a longer campaign by hand.
    uint32_t cases = 100000;
    char env[32];
    if (GetEnvironmentVariableA("NOVX_ROBUST_CASES", env, sizeof env))
        cases = (uint32_t)strtoul(env, nullptr, 10);
    Rng r(0x5EED5EEDull);
    for (uint32_t i = 0; i < cases; i++) {
        RunCase(r, ctx, src, dst, own);
        if (HasFatalFailure()) {
            ADD_FAILURE() << "case " << i;
            return;
        }
        // Now and then start again from defaults, so mutations do not pile up.
        if (i % 997 == 0)
            DmSetDefaults(ctx);
    }
}

} // namespace
