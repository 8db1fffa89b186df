// A device's answers to the silent device query, through the readers that store them in the
// device items. The bidirectional library is played by a procedure table that hands out the
// case's answers in order: sizes, results and bytes as a broken or hostile device might give.
#include "fuzz.h"
#include "bidi.h"
#include "ctx.h"
#include "dm.h"
#include "sys.h"
#include "novx_setup.h"
#include <string.h>

// Input: answers one after another, each {int32 result, uint32 needed, uint16 length, bytes},
// taken by every query and configuration query in call order.
struct FuzzAnswers {
    // The cursor into the case's records. It points into the guarded copy made by FuzzBidiRun, and
    // p and left must move together so that left reaches 0 exactly at the end of the input.
    const uint8_t *p;
    size_t left;
};
static FuzzAnswers g_answers;

static int FuzzNextAnswer(int32_t *result, uint32_t *needed, const uint8_t **bytes, uint16_t *length)
{
    // A tail shorter than the 10-byte header ends the answers. The outputs stay unset then, so
    // callers must test the return value first.
    if (g_answers.left < 10)
        return 0;
    // Records have variable lengths, so a header can start at an odd address; memcpy avoids
    // unaligned loads.
    memcpy(result, g_answers.p, 4);
    memcpy(needed, g_answers.p + 4, 4);
    memcpy(length, g_answers.p + 8, 2);
    g_answers.p += 10;
    g_answers.left -= 10;
    // A length beyond the input is cut to what is left: 500 with 20 bytes remaining becomes 20,
    // and the next query finds no answer.
    if (*length > g_answers.left)
        *length = (uint16_t)g_answers.left;
    *bytes = g_answers.p;
    g_answers.p += *length;
    g_answers.left -= *length;
    return 1;
}

// Each call uses up one record, even one without a buffer, so a size request and the read after it
// take two.
static int32_t FuzzQuery(HANDLE, uint32_t, void *buffer, uint32_t size, uint32_t *needed)
{
    int32_t result;
    uint32_t need;
    const uint8_t *bytes;
    uint16_t length;
    if (!FuzzNextAnswer(&result, &need, &bytes, &length)) {
        if (needed)
            *needed = 0;
        return 0;
    }
    // Passed on as the case gives it, so it may disagree with both the buffer size and the bytes
    // copied below.
    if (needed)
        *needed = need;
    if (buffer)
        memcpy(buffer, bytes, length < size ? length : size); // the library keeps to the buffer
    return result;
}

static int FuzzConfigQuery(HANDLE connection, uint16_t, uint32_t, void *buffer, uint32_t size,
                                  uint32_t *needed)
{
    int32_t result = FuzzQuery(connection, 0, buffer, size, needed);
    // A size request with result 0 fails with this last error. Other results, negative ones
    // included, become 1.
    if (!buffer && result == 0)
        SetLastError(BIDI_ERROR_SIZE_ONLY);
    return result != 0;
}

static int FuzzConfigConnect(HANDLE, HANDLE *connection, uint16_t, uint32_t)
{
    *connection = (HANDLE)2;
    return 1;
}

static int FuzzModelName(HANDLE, uint32_t, wchar_t *buffer, uint32_t chars)
{
    // wcsncpy leaves a cut name unterminated, hence the explicit end: 4 chars give "NQ4".
    if (chars)
        wcsncpy(buffer, L"NQ48C170", chars - 1), buffer[chars - 1] = 0;
    return 1;
}

static DriverContext *g_bidiContext;
static std::string g_bidiSettings;
static const wchar_t kFuzzQueue[] = L"NOVX Fuzz Queue";

int FuzzBidiSetUp(void)
{
    SysInitLocks();
    if (!NovxInstallTestPrinter(kFuzzQueue))
        return 0;
    HANDLE printer = NULL;
    if (!OpenPrinterW((LPWSTR)kFuzzQueue, &printer, NULL))
        return 0;
    g_bidiContext = CtxOpenWithFlags(printer, printer, 1, CTX_KIND_GENERAL);
    if (!g_bidiContext || !g_bidiContext->settings)
        return 0;
    // Snapshot of the untouched settings, copied back before each run so that no case inherits
    // another's changes.
    g_bidiSettings.assign((const char *)g_bidiContext->settings, DM_SETTINGS_BLOCK_SIZE);
    return 1;
}

static void FuzzAddAnswer(std::string *s, int32_t result, uint32_t needed, const std::string &bytes)
{
    // The cap keeps the length within its 16-bit field.
    uint16_t length = (uint16_t)(bytes.size() > 60000 ? 60000 : bytes.size());
    s->append((const char *)&result, 4);
    s->append((const char *)&needed, 4);
    s->append((const char *)&length, 2);
    s->append(bytes.data(), length);
}

void FuzzBidiGenerate(FuzzRng *r, std::string *input)
{
    input->clear();
    int answers = (int)FuzzBelow(r, 40);
    for (int i = 0; i < answers; i++) {
        std::string bytes;
        uint32_t words = FuzzBelow(r, FuzzChance(r, 5) ? 3000 : 12);
        bool text = FuzzChance(r, 25);
        if (text) {
            static const char *const kTexts[] = {"1.10", "NQ48C170", "Plain", "", "Custom Media 1"};
            bytes = FuzzChance(r, 70) ? FUZZ_PICK(r, kTexts) : FuzzRandomBytes(r, 400, "A1 .\xff");
            // The other texts go without a terminator.
            if (FuzzChance(r, 70))
                bytes += '\0';
        } else {
            static const uint32_t kWords[] = {0, 1, 2, 3, 4, 5, 7, 8, 16, 255, 0xFFFF, 0x7FFFFFFF,
                                              0x80000000, 0xFFFFFFFF};
            for (uint32_t w = 0; w < words; w++) {
                uint32_t v = FuzzChance(r, 70) ? kWords[FuzzBelow(r, sizeof kWords / 4)] : (uint32_t)FuzzNext(r);
                bytes.append((const char *)&v, 4);
            }
            // Cuts one to three bytes, so the last 32-bit word is incomplete: 8 bytes become 7, 6
            // or 5.
            if (FuzzChance(r, 10) && !bytes.empty())
                bytes.resize(bytes.size() - 1 - FuzzBelow(r, 3) % bytes.size());
        }
        uint32_t needed = FuzzChance(r, 75) ? (uint32_t)bytes.size()
                          : (FuzzChance(r, 50) ? FuzzBelow(r, 100000) : (uint32_t)FuzzNext(r) % 0x1000000);
        // Mostly a plausible count: 1 for a text, otherwise the words generated, even if the cut
        // above shortened them. The rest are -1 to 3 or any 32-bit value.
        int32_t result = FuzzChance(r, 60) ? (int32_t)(text ? 1 : words)
                         : (FuzzChance(r, 50) ? (int32_t)FuzzBelow(r, 5) - 1 : (int32_t)FuzzNext(r));
        // The size request and the read of one question: mostly the same answer twice.
        FuzzAddAnswer(input, result, needed, std::string());
        // Without the second record, the read takes the next question's size answer, and all later
        // answers shift by one.
        if (FuzzChance(r, 90))
            FuzzAddAnswer(input, result, needed, bytes);
    }
}

int FuzzBidiRun(const std::string &input, char *message, size_t room)
{
    if (!g_bidiContext)
        return 1;
    memcpy(g_bidiContext->settings, g_bidiSettings.data(), DM_SETTINGS_BLOCK_SIZE);
    // The copy ends at a no-access page, so reading past the last answer faults at once.
    uint8_t *copy = FuzzGuardedCopy(input.data(), input.size());
    g_answers.p = copy;
    g_answers.left = input.size();
    BidiApiTable table = {};
    table.query = FuzzQuery;
    table.configQuery = FuzzConfigQuery;
    table.configConnect = FuzzConfigConnect;
    table.modelName = FuzzModelName;
    BidiReadAll(&table, (HANDLE)1, (HANDLE)2, g_bidiContext);
    const DEVMODEW *after = (const DEVMODEW *)g_bidiContext->settings;
    // Stored values may be anything the answers led to; only the two size fields must survive.
    if (after->dmSize != DM_PUBLIC_SIZE || after->dmDriverExtra != DM_PRIVATE_SIZE) {
        _snprintf(message, room, "the device query changed the settings' shape (%u+%u)", after->dmSize,
                  after->dmDriverExtra);
        return 0;
    }
    return 1;
}
