// The command constraint API through novxexc's exports, as an outside application calls them on
// the fuzz tool's own queue: a command base, updates, the change text, value lists, printer
// options and values, watermark lists, the driver's device mode and the INI path, each with the
// caller's buffer sizes. Every text handed in and every buffer handed out ends right before a
// no-access page; a buffer is as long as the size the caller gives. Each call is timed by the
// watchdog. After every answer: a known result, a size output that tells the truth (a 1 names
// more than was given, a 0 fits, nothing written past it), and the size named answers 0 when
// given.
#include "fuzz.h"
#include "novx_setup.h"
#include "novx_exc_api.h"
#include <string.h>
#include <vector>

static NovxExcApi g_api;
static void *g_exclusive;       // one per process: opening one reads the printer's settings
static std::string g_queueName; // the queue's name in the system code page

enum { EXC_TEXT_SLOT = 0, EXC_BUFFER_SLOT = 1 };
enum { EXC_OP_BASE, EXC_OP_UPDATE, EXC_OP_GET_BASE, EXC_OP_GET_CHANGE, EXC_OP_VALUE, EXC_OP_OPTION,
       EXC_OP_PRINTER_VALUE, EXC_OP_WATERMARKS, EXC_OP_DEVMODE, EXC_OP_INI_NAME, EXC_OP_COUNT };
static const uint8_t kFiller = 0xCC;

int FuzzExcSetUp(void)
{
    if (g_exclusive)
        return 1;
    if (!FuzzQueueInstall())
        return 0;
    if (!NovxLoadExcApi(&g_api, NovxBinDir() + L"\\novxexc.dll"))
        return 0;
    char name[260] = "";
    WideCharToMultiByte(CP_ACP, 0, FuzzQueueName(), -1, name, sizeof name, NULL, NULL);
    g_queueName = name;
    g_exclusive = g_api.getExclusive(name);
    return g_exclusive != NULL;
}

// ---- inputs --------------------------------------------------------------------------------------

// The command keywords and values of the driver's command tables, and pieces of PJL syntax.
static const char *const kExcKeywords[] = {
    "APLPAGESIZE", "APLPAGELAYOUT", "PAPER", "TRAY", "COPIES", "DUPLEX", "BINDING", "BOOKLET", "COLLATE",
    "COLORSELECT", "MEDIATYPE", "OUTBIN", "PUNCH", "PUNCHHOLE", "STAPLE", "SORT", "SHIFT", "NUP", "PAPERSCALE",
    "PAPERSCALEH", "PAPERSCALEW", "PAPERDEFSCALE", "SCALETYPE", "MARGINODD", "MARGINEVEN", "MEMORYSIZE",
    "USERCODE", "DSTRESOLUTIONW", "DSTRESOLUTIONH", "SRCRESOLUTIONW", "SRCRESOLUTIONH", "TRAYPAPER1",
    "TRAYPAPERMEDIA1", "TRAYPAPERORIENT1", "MANUALPAPER", "LCTPAPER1", "FINISHERBOOKLET", "FINISHERSHIFT",
    "SIMPLEXBINDING", "NUPENCLOSURE", "OPTIONALOUTPUTBIN1", "NOSUCHCOMMAND"};
static const char *const kExcValues[] = {
    "A3", "A4", "A5", "A6", "LETTER", "LEGAL", "CUSTOM", "TRAY1", "TRAY2", "TRAY4", "MANUAL", "LCT", "AUTO",
    "PORTRAIT", "LANDSCAPE", "ON", "OFF", "NONE", "ALL", "LEFT", "RIGHT", "TOP", "LEFTTOP", "PLAIN",
    "RECYCLED", "THICK", "COLOR", "MONO", "UPPER", "SAME", "EU4", "US2", "JP2", "BOOKLETC", "0", "1", "2",
    "100", "999", "-1", "", "\"text\""};
static const char *const kExcSyntax[] = {"@PJL SET ", "@PJL ", "SET ", " = ", "=", " ", "\r\n", "\n", "\r",
                                         "\t", "\"", "@PJL SET COPIES = 2\r\n", "@PJL SET TRAY = TRAY1\r\n"};

static std::string FuzzExcLine(FuzzRng *r)
{
    std::string line = FuzzChance(r, 90) ? "@PJL SET " : FUZZ_PICK(r, kExcSyntax);
    line += FuzzChance(r, 95) ? FUZZ_PICK(r, kExcKeywords) : std::string(FuzzBelow(r, 400), 'K');
    line += FuzzChance(r, 80) ? " = " : FUZZ_PICK(r, kExcSyntax);
    if (FuzzChance(r, 70))
        line += FUZZ_PICK(r, kExcValues);
    else if (FuzzChance(r, 70))
        line += FuzzNumberText(r);
    else
        line += std::string(FuzzBelow(r, 400), '9');
    line += FuzzChance(r, 90) ? "\r\n" : FUZZ_PICK(r, kExcSyntax);
    return line;
}

// A command base: mostly a complete one (its required lines first) with some lines more.
static std::string FuzzExcBase(FuzzRng *r)
{
    std::string text;
    if (FuzzChance(r, 80))
        text = "@PJL SET APLPAGESIZE = A4\r\n@PJL SET APLPAGELAYOUT = PORTRAIT\r\n@PJL SET PAPER = A4\r\n"
               "@PJL SET TRAY = TRAY1\r\n";
    for (uint32_t n = FuzzBelow(r, 12); n; n--)
        text += FuzzExcLine(r);
    if (FuzzChance(r, 15))
        FuzzMutateBytes(r, &text, "\r\n =@\"\t\x80\xff", kExcSyntax, sizeof kExcSyntax / sizeof kExcSyntax[0]);
    return text;
}

// A printer name: mostly the queue's, else a changed or an invented one.
static std::string FuzzExcName(FuzzRng *r)
{
    std::string name = g_queueName;
    if (FuzzChance(r, 30))
        FuzzMutateBytes(r, &name, "\x80\xff\\,", NULL, 0);
    if (FuzzChance(r, 5))
        name.assign(260 + FuzzBelow(r, 40), 'N');
    return name;
}

// The size a caller gives: 0 (a size query), small, negative or plentiful.
static int32_t FuzzExcSize(FuzzRng *r)
{
    static const int32_t kSizes[] = {0, 0, 1, 2, 16, 64, 255, 1171, 1172, 1173, 4096, -1, -4096};
    return FuzzChance(r, 80) ? kSizes[FuzzBelow(r, sizeof kSizes / sizeof kSizes[0])] : (int32_t)FuzzBelow(r, 9000);
}

// A case is a list of calls on the process's exclusive: each is an operation byte, a flag byte
// (allowed-only, the watermark kind, the device-mode mode), the size given (4 bytes), the text's
// length (2) and the text (a command line, base, keyword or printer name).
static void FuzzExcPut(std::string *input, uint8_t op, uint8_t flag, int32_t size, const std::string &text)
{
    uint16_t length = (uint16_t)(text.size() < 0xFFFF ? text.size() : 0xFFFF);
    input->push_back((char)op);
    input->push_back((char)flag);
    input->append((const char *)&size, 4);
    input->append((const char *)&length, 2);
    input->append(text, 0, length);
}

void FuzzExcGenerate(FuzzRng *r, std::string *input)
{
    input->clear();
    // Mostly starting from a command base, as the calling order asks.
    if (FuzzChance(r, 85))
        FuzzExcPut(input, EXC_OP_BASE, 0, 0, FuzzExcBase(r));
    for (uint32_t n = 1 + FuzzBelow(r, 8); n; n--) {
        uint8_t op = (uint8_t)FuzzBelow(r, EXC_OP_COUNT);
        std::string text;
        if (op == EXC_OP_BASE)
            text = FuzzExcBase(r);
        else if (op == EXC_OP_UPDATE)
            text = FuzzExcLine(r);
        else if (op == EXC_OP_DEVMODE || op == EXC_OP_INI_NAME)
            text = FuzzExcName(r);
        else if (FuzzChance(r, 90))
            text = FUZZ_PICK(r, kExcKeywords);
        else
            text = FuzzRandomBytes(r, 300, "AZ= \x80");
        uint8_t flag = (uint8_t)(FuzzChance(r, 80) ? FuzzBelow(r, 3) : FuzzBelow(r, 256));
        FuzzExcPut(input, op, flag, FuzzExcSize(r), text);
    }
}

// ---- calls and checks ----------------------------------------------------------------------------

// A text handed over as a caller does: its bytes and a NUL, the NUL the last byte before the
// no-access page; a null text for an empty one now and then (flag bit 7).
static const char *FuzzExcText(const std::string &text, uint8_t flag)
{
    if (text.empty() && (flag & 0x80))
        return NULL;
    return (const char *)FuzzGuardedSlot(EXC_TEXT_SLOT, text.c_str(), text.size() + 1);
}

// One getter with a caller's buffer: the buffer as long as the size given, filled with a filler.
typedef int (*FuzzExcGetter)(const std::string &text, uint8_t flag, int32_t size, char *buffer, int *sizeOut);

static int FuzzExcGetBase(const std::string &, uint8_t, int32_t size, char *b, int *out)
{
    return g_api.getBase(g_exclusive, size, b, out);
}
static int FuzzExcGetChange(const std::string &, uint8_t, int32_t size, char *b, int *out)
{
    return g_api.getChange(g_exclusive, size, b, out);
}
static int FuzzExcGetValue(const std::string &text, uint8_t flag, int32_t size, char *b, int *out)
{
    return g_api.getValue(g_exclusive, FuzzExcText(text, flag), flag & 1, size, b, out);
}
static int FuzzExcGetOption(const std::string &text, uint8_t flag, int32_t size, char *b, int *out)
{
    return g_api.getOption(g_exclusive, FuzzExcText(text, flag), size, b, out);
}
static int FuzzExcGetPrinterValue(const std::string &text, uint8_t flag, int32_t size, char *b, int *out)
{
    return g_api.getPrinterValue(g_exclusive, FuzzExcText(text, flag), size, b, out);
}
static int FuzzExcGetWatermarks(const std::string &, uint8_t flag, int32_t size, char *b, int *out)
{
    return g_api.getWatermarks(g_exclusive, (int)(flag & 0x7F) - 1, size, b, out);
}
static int FuzzExcGetDevmode(const std::string &text, uint8_t flag, int32_t size, char *b, int *out)
{
    return g_api.getDevmode(FuzzExcText(text, flag), (flag & 0x7F) % 3, size, (DEVMODEA *)b, out);
}
static int FuzzExcGetIniName(const std::string &text, uint8_t flag, int32_t size, char *b, int *out)
{
    return g_api.getIni(FuzzExcText(text, flag), size, b, out);
}

// The texts of a listing end inside what the size output names.
static int FuzzExcEndsInside(const char *buffer, int sizeOut)
{
    return sizeOut == 0 || buffer[sizeOut - 1] == 0;
}

// The getters: their names, and whether what they hand out is text (a device mode is not).
static const struct {
    uint8_t op;
    const char *what;
    FuzzExcGetter get;
    int text;
} kExcGetters[] = {
    {EXC_OP_GET_BASE, "ExcGetCommandBase", FuzzExcGetBase, 1},
    {EXC_OP_GET_CHANGE, "ExcGetCommandChange", FuzzExcGetChange, 1},
    {EXC_OP_VALUE, "ExcGetCommandValue", FuzzExcGetValue, 1},
    {EXC_OP_OPTION, "ExcGetPrinterOption", FuzzExcGetOption, 1},
    {EXC_OP_PRINTER_VALUE, "ExcGetPrinterValue", FuzzExcGetPrinterValue, 1},
    {EXC_OP_WATERMARKS, "ExcGetWaterMarkList", FuzzExcGetWatermarks, 1},
    {EXC_OP_DEVMODE, "ExcGetDriverDevmode", FuzzExcGetDevmode, 0},
    {EXC_OP_INI_NAME, "ExcGetIniFileName", FuzzExcGetIniName, 1},
};

static int FuzzExcCallGetter(uint8_t op, const std::string &text, uint8_t flag, int32_t size, char *message,
                             size_t room)
{
    size_t g = 0;
    while (kExcGetters[g].op != op)
        g++;
    const char *what = kExcGetters[g].what;
    FuzzExcGetter get = kExcGetters[g].get;
    int isText = kExcGetters[g].text;
    size_t length = size > 0 ? (size_t)size : 0;
    std::string filler(length, (char)kFiller);
    char *buffer = (char *)FuzzGuardedSlot(EXC_BUFFER_SLOT, filler.data(), length);
    int sizeOut = -12345;
    FuzzCallStarted();
    int result = get(text, flag, size, buffer, &sizeOut);
    if (result == -1)
        return 1;
    if (result != 0 && result != 1) {
        _snprintf(message, room, "%s answered %d", what, result);
        return 0;
    }
    if (sizeOut < 0) {
        _snprintf(message, room, "%s answered %d with the size output %d", what, result, sizeOut);
        return 0;
    }
    if (result == 1 && sizeOut <= size) {
        _snprintf(message, room, "%s: a buffer of %d too small, but %d named as needed", what, size, sizeOut);
        return 0;
    }
    if (result == 0) {
        if (sizeOut > size && sizeOut > 0) {
            _snprintf(message, room, "%s answered 0 for %d bytes in a buffer of %d", what, sizeOut, size);
            return 0;
        }
        for (size_t i = (size_t)sizeOut; i < length; i++)
            if ((uint8_t)buffer[i] != kFiller) {
                _snprintf(message, room, "%s wrote byte %u past the %d bytes it named", what, (unsigned)i, sizeOut);
                return 0;
            }
        if (isText && !FuzzExcEndsInside(buffer, sizeOut)) {
            _snprintf(message, room, "%s: the %d bytes handed out do not end in a NUL", what, sizeOut);
            return 0;
        }
        return 1;
    }
    // Too small: the size named is enough (a device mode of another mode or printer is refused).
    int32_t needed = sizeOut;
    std::string again((size_t)needed, (char)kFiller);
    buffer = (char *)FuzzGuardedSlot(EXC_BUFFER_SLOT, again.data(), again.size());
    FuzzCallStarted();
    result = get(text, flag, needed, buffer, &sizeOut);
    if (result != 0 && !(result == -1 && !isText)) {
        _snprintf(message, room, "%s: the %d bytes named as needed answered %d (size %d)", what, needed, result,
                  sizeOut);
        return 0;
    }
    if (result == 0 && sizeOut != needed) {
        _snprintf(message, room, "%s: named %d, then %d", what, needed, sizeOut);
        return 0;
    }
    if (result == 0 && isText && !FuzzExcEndsInside(buffer, sizeOut)) {
        _snprintf(message, room, "%s: the %d bytes handed out do not end in a NUL", what, sizeOut);
        return 0;
    }
    return 1;
}

// A command base or an update: the change length it names is the change text's.
static int FuzzExcCallChange(int base, const std::string &text, uint8_t flag, char *message, size_t room)
{
    int change = -12345;
    FuzzCallStarted();
    const char *line = FuzzExcText(text, flag);
    int result = base ? g_api.setBase(g_exclusive, line, &change) : g_api.update(g_exclusive, line, &change);
    const char *what = base ? "ExcSetCommandBase" : "ExcUpdateCommand";
    if (result < -2 || result > 1 || (!base && result == -2)) {
        _snprintf(message, room, "%s answered %d", what, result);
        return 0;
    }
    if (!line && !base)
        return 1; // no line: the change length is left as it was
    if (change < 0 || (result == 1) != (change > 0)) {
        _snprintf(message, room, "%s answered %d with a change length of %d", what, result, change);
        return 0;
    }
    int named = -12345;
    FuzzCallStarted();
    int r = g_api.getChange(g_exclusive, 0, NULL, &named);
    if (named != change || (r != 0) != (change > 0)) {
        _snprintf(message, room, "%s named a change of %d, the change text is %d (answer %d)", what, change, named,
                  r);
        return 0;
    }
    return 1;
}

int FuzzExcRun(const std::string &input, char *message, size_t room)
{
    if (!g_exclusive)
        return 1;
    for (size_t at = 0; at + 8 <= input.size();) {
        uint8_t op = (uint8_t)input[at], flag = (uint8_t)input[at + 1];
        int32_t size;
        uint16_t length;
        memcpy(&size, &input[at + 2], 4);
        memcpy(&length, &input[at + 6], 2);
        at += 8;
        std::string text = input.substr(at, length);
        at += text.size();
        op %= EXC_OP_COUNT;
        int ok = op == EXC_OP_BASE || op == EXC_OP_UPDATE
                     ? FuzzExcCallChange(op == EXC_OP_BASE, text, flag, message, room)
                     : FuzzExcCallGetter(op, text, flag, size, message, room);
        if (!ok)
            return 0;
    }
    return 1;
}
