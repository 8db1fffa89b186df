// Stand-in of the job-control module NESJC64.DLL for the tests and the main job: it keeps the
// items it is sent in memory (per loaded copy) and records every call in the log file named by
// NOVX_JC_LOG. NOVX_JC_MODE makes it misbehave: "no-interface" refuses every version,
// "null-interface" answers success without an interface, "refuse-open" refuses Open,
// "no-secure" refuses the secure interface, "fail-second-transform" fails the transform of mode 1.
// The secure interface (642) transforms a text t into "<mode>(t)", so a test can read which
// transforms a password went through.
#include "stub_log.h"
#include <stdint.h>
#include <string.h>

// JCGetInterface hands out one of two static procedure tables according to the version asked for,
// and the caller then reaches the functions by slot position. Job items live in parallel arrays
// indexed by item number, where the presence flag decides whether a reader gets a value. Both
// handles are plain constants with no object behind them; a secure handle also carries its mode.
// The misbehaviour setting is read from the environment at the moment of each call that honours
// it, so a test can change it between calls.
#define LOG(...) StubLog(L"NOVX_JC_LOG", __VA_ARGS__)

struct JobLanguageRecord {
    uint32_t size;
    uint16_t primary;
    uint16_t sublanguage;
};

struct Interface {
    void *slot[9];
};

#define ITEM_SLOTS 300
static wchar_t g_text[ITEM_SLOTS][256];
static uint32_t g_number[ITEM_SLOTS];
static bool g_present[ITEM_SLOTS];
static const uint64_t kHandle = 0x4A43;

// Checked before the arrays are indexed: items 0 to 299 pass, 300 does not. The item is unsigned,
// so no lower bound is needed.
static bool Known(uint64_t h, uint32_t item) { return h == kHandle && item < ITEM_SLOTS; }

static uint32_t Open(const wchar_t *printer, uint64_t *handle)
{
    LOG(L"Open %ls", printer ? printer : L"(null)");
    if (StubSetting(L"NOVX_JC_MODE", L"refuse-open"))
        return 0x20000000;
    *handle = kHandle;
    return 0;
}

static uint32_t Close(uint64_t h)
{
    LOG(L"Close");
    return h == kHandle ? 0 : 0x20000000;
}

// Works as a two-step query: a null or short buffer still gets the byte count in *needed, with an
// error code, and a second call fetches the text. "abc" needs (3 + 1) * 2 = 8 bytes, terminator
// included.
static uint32_t GetItem(uint64_t h, uint32_t item, uint32_t kind, void *buffer, uint32_t size,
                        uint32_t *needed)
{
    LOG(L"GetItem %u %u %u", item, kind, size);
    if (!Known(h, item) || kind != 1)
        return 0x20000002;
    // An absent item differs from an empty text: the first answers 13 and needs 0 bytes, the
    // second succeeds and needs 2.
    if (!g_present[item]) {
        *needed = 0;
        return 13;   // the item has no value
    }
    uint32_t bytes = (uint32_t)(wcslen(g_text[item]) + 1) * 2;
    *needed = bytes;
    if (!buffer || size < bytes)
        return 0x20000001;
    memcpy(buffer, g_text[item], bytes);
    return 0;
}

static uint32_t SetItem(uint64_t h, uint32_t item, uint32_t kind, const void *value, uint32_t size)
{
    if (!Known(h, item))
        return 0x20000002;
    // Numbers go to their own array, which no function hands back; the log line is where a test
    // sees them.
    if (kind == 4 && size == 4) {
        g_number[item] = *(const uint32_t *)value;
        LOG(L"SetItem %u 4 %u", item, g_number[item]);
    } else {
        // The size counts bytes, two per character. The cap of 255 keeps the last element for the
        // terminator, which wcsncpy does not write when the source fills the count: 600 bytes
        // become 300 characters, cut to 255.
        size_t chars = size / 2 < 255 ? size / 2 : 255;
        wcsncpy(g_text[item], (const wchar_t *)value, chars);
        g_text[item][chars] = 0;
        LOG(L"SetItem %u 1 %u [%ls]", item, size, g_text[item]);
    }
    g_present[item] = true;
    return 0;
}

static uint32_t Request(uint64_t h, uint32_t item)
{
    LOG(L"Request %u", item);
    if (!Known(h, item))
        return 0x20000002;
    // Drops only the flag. The old text stays in its slot, but GetItem answers 13 until the next
    // SetItem.
    g_present[item] = false;
    return 0;
}

static uint32_t SetLanguage(uint64_t, uint32_t code, const JobLanguageRecord *language)
{
    LOG(L"SetLanguage %u %u %u %u", code, language->size, language->primary, language->sublanguage);
    return 0;
}

static uint32_t BeginEnd(uint64_t, uint32_t begin, uint32_t end)
{
    LOG(L"BeginEnd %u %u", begin, end);
    return 0;
}

static uint32_t GetItemAttribute(uint64_t, uint32_t item, uint32_t, uint32_t, uint32_t *buffer,
                                 uint32_t, uint32_t *needed)
{
    LOG(L"GetItemAttribute %u", item);
    *buffer = 0;
    *needed = 4;
    return 0;
}

static uint32_t GetItemState(uint64_t h, uint32_t item, uint32_t *flags)
{
    LOG(L"GetItemState %u", item);
    if (!Known(h, item))
        return 0x20000002;
    *flags = g_present[item] ? 1 : 0;
    return 0;
}

// The order is the calling contract. The casts remove the signatures, so the compiler cannot
// notice two swapped entries.
static Interface g_interface = {{(void *)Open, (void *)Close, (void *)GetItem, (void *)SetItem,
                                 (void *)Request, (void *)SetLanguage, (void *)BeginEnd,
                                 (void *)GetItemAttribute, (void *)GetItemState}};

// ---- the secure interface ----

struct SecureInterface {
    void *slot[4];
};
// The mode is added to this base, so mode 1 opens as 0x5301 and the other secure functions
// subtract it again.
static const uint64_t kSecureBase = 0x5300;

static uint32_t SecureOpen(uint32_t mode, uint64_t *handle)
{
    LOG(L"SecureOpen %u", mode);
    *handle = kSecureBase + mode;
    return 0;
}

static uint32_t SecureClose(uint64_t h)
{
    LOG(L"SecureClose %u", (uint32_t)(h - kSecureBase));
    return 0;
}

struct Credentials {
    const wchar_t *userName;
    const wchar_t *networkKey;
};

static uint32_t SecureSet(uint64_t h, uint32_t request, const void *data, uint32_t size)
{
    const Credentials *c = (const Credentials *)data;
    // The size is compared before the fields are read, so data of another shape is logged by its
    // numbers alone.
    if (request == 256 && size == sizeof(Credentials) && c)
        LOG(L"SecureSet %u 256 [%ls] [%ls]", (uint32_t)(h - kSecureBase), c->userName ? c->userName : L"",
            c->networkKey ? c->networkKey : L"");
    else
        LOG(L"SecureSet %u %u %u", (uint32_t)(h - kSecureBase), request, size);
    return 0;
}

static uint32_t SecureTransform(uint64_t h, const void *input, uint32_t length, void *output, uint32_t outputSize,
                                uint32_t *outputLength)
{
    uint32_t mode = (uint32_t)(h - kSecureBase);
    LOG(L"SecureTransform %u %u %u", mode, length, outputSize);
    if (mode == 1 && StubSetting(L"NOVX_JC_MODE", L"fail-second-transform"))
        return 0x20000004;
    char text[1100];
    // The input is bounded by its length and needs no terminator; the 1000-byte cap leaves room
    // for mode and brackets. "abc" through mode 0 gives "0(abc)", 6 bytes, and that through mode 1
    // gives "1(0(abc))", 9 bytes.
    int n = snprintf(text, sizeof text, "%u(%.*s)", mode, (int)(length < 1000 ? length : 1000), (const char *)input);
    uint32_t bytes = n > 0 ? (uint32_t)n : 0;
    if (!output) {
        *outputLength = bytes;
        return 0;
    }
    // A short buffer gets a cut text and still success, with the copied count as length. No
    // terminator is added.
    uint32_t copy = bytes < outputSize ? bytes : outputSize;
    memcpy(output, text, copy);
    *outputLength = copy;
    return 0;
}

static SecureInterface g_secure = {{(void *)SecureOpen, (void *)SecureClose, (void *)SecureSet,
                                    (void *)SecureTransform}};

extern "C" uint32_t JCGetInterface(uint32_t version, Interface **out)
{
    LOG(L"JCGetInterface %u", version);
    // Decided before the other settings, so "null-interface" affects only the job-control table.
    if (version == 642) {
        if (StubSetting(L"NOVX_JC_MODE", L"no-secure") || StubSetting(L"NOVX_JC_MODE", L"no-interface"))
            return 0x20000003;
        *out = (Interface *)&g_secure;
        return 0;
    }
    if (StubSetting(L"NOVX_JC_MODE", L"no-interface"))
        return 0x20000003;
    if (StubSetting(L"NOVX_JC_MODE", L"null-interface")) {
        *out = NULL;
        return 0;
    }
    if (version != 517)
        return 0x20000003;
    *out = &g_interface;
    return 0;
}

// Both tables are static, so nothing is released; the pointer only tells which interface the
// caller gave back.
extern "C" uint32_t JCDisposeInterface(Interface *iface)
{
    if (iface == (Interface *)&g_secure) {
        LOG(L"JCDisposeInterface secure");
        return 0;
    }
    LOG(L"JCDisposeInterface");
    return iface == &g_interface ? 0 : 0x20000002;
}
