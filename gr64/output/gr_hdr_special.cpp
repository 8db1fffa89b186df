// Header items written by what they stand for rather than by their value type: date and time,
// lengths in printer units, names, installation paths, the chapter plan, localized list texts
// and colour-matching file names. The item dictionary marks them with a header kind (the
// record's tag).
#include "gr_hdr.h"
#include "sys.h"
#include "ctx_types.h"
#include "reg.h"
#include "gr_esc.h"
#include "hook.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mdl_image.h"
#include "mem.h"
#include "path.h"
#include "res.h"
#include "ucf_chapter.h"
#include "ucf_cmm.h"
#include <stdio.h>
#include <string.h>
#include <wchar.h>

// ---- the clock (replaceable by tests) --------------------------------

static void WINAPI GrHdrSystemClock(SYSTEMTIME *time) { GetLocalTime(time); }
// One pointer for the whole process: a clock set here serves every device context. It is never
// null, so it is called without a check.
static GrHdrClockProc g_grHdrClock = GrHdrSystemClock;

void GrHdrSetClock(GrHdrClockProc clock) { g_grHdrClock = clock ? clock : GrHdrSystemClock; }


// ---- support ----------------------------------------------------------------------------------

static ItmRaw GrHdrRaw(DriverContext *ctx, uint16_t id) { return ItmGetRaw(ctx, id); }

void GrHdrLocalTimeText(char *buffer, int date)
{
    SYSTEMTIME t;
    memset(&t, 0, sizeof t);
    g_grHdrClock(&t);
    // The remainders and padded fields fix the width at 12 characters for the date and 10 for the
    // time, quotes included. The clock may tick between the measuring and the writing pass, but
    // the length stays the same.
    if (date)
        wsprintfA(buffer, "\"%04d/%02d/%02d\"", t.wYear % 10000, t.wMonth % 100, t.wDay % 100);
    else
        wsprintfA(buffer, "\"%02d:%02d:%02d\"", t.wHour % 100, t.wMinute % 100, t.wSecond % 100);
}

size_t GrHdrAnsiOrEmpty(char *buffer, const wchar_t *text, size_t size)
{
    buffer[0] = 0;
    if (!text || !*text || !size)
        return 0;
    // With -1 the terminator is converted too, so success leaves a complete string. The call fails
    // when the text does not fit, and then the loop below takes over.
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, (int)size, NULL, NULL);
    // Too long for the room: the longest head that fits with its NUL.
    for (int units = (int)wcsnlen(text, size - 1); n <= 0 && units > 0; units--) {
        // One unit fewer is tried each time until the bytes fit in size - 1. The units passed
        // carry no terminator, so it is set by hand afterwards.
        n = WideCharToMultiByte(CP_ACP, 0, text, units, buffer, (int)size - 1, NULL, NULL);
        buffer[n > 0 ? n : 0] = 0;
    }
    buffer[size - 1] = 0;
    GrHdrMakePjlSafe(buffer);
    return strlen(buffer);
}

size_t GrHdrQuoted(char *buffer, const wchar_t *text, size_t size)
{
    // An empty text gives an empty string, not a pair of quotes, so callers can leave the item
    // out.
    buffer[0] = 0;
    if (!text || !*text)
        return 0;
    buffer[0] = '"';
    // The inner text takes at most size - 1 bytes plus its NUL. The two quotes around it are why
    // the buffer needs size + 2 bytes.
    size_t n = GrHdrAnsiOrEmpty(buffer + 1, text, size);
    buffer[n + 1] = '"';
    buffer[n + 2] = 0;
    return n + 2;
}

void GrHdrNumberedKey(char *buffer, const char *name, int32_t n) { wsprintfA(buffer, "%s%d", name, n); }

int GrHdrItemIn(DriverContext *ctx, uint16_t id, uint32_t count, const uint32_t *values)
{
    // The list holds raw values, compared with the item's low 32 bits; an empty list matches
    // nothing.
    uint32_t raw = (uint32_t)GrHdrRaw(ctx, id);
    for (uint32_t i = 0; i < count; i++)
        if (values[i] == raw)
            return 1;
    return 0;
}

// Searches by item id, where GrHdrFindItemNode goes by keyword and variant. The first node of the
// item is taken whatever its variant.
static const ItemNode *GrHdrNodeOfItem(DriverContext *ctx, uint16_t id)
{
    if (!ctx || !ctx->compiled)
        return NULL;
    for (const ItemNode *node = ctx->compiled->header.chain; node; node = node->next)
        if (node->itemId == id)
            return node;
    return NULL;
}

// Finds the model's command text for a raw value, as the chapter rows store trays. The text
// belongs to the compiled model and must not be freed; NULL means that the model has no text for
// this tray.
const char *GrHdrChapterTrayText(DriverContext *ctx, uint16_t id, uint32_t raw)
{
    const ItemNode *node = GrHdrNodeOfItem(ctx, id);
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (!node || !rec || !node->values)
        return NULL;
    // Only the low byte selects the type, so flag bits above it do not disturb the match.
    switch (node->type & 0xFF) {
    case MDL_TYPE_PICKONE:
        // Option ids are logical values, so each is converted to its raw form before the
        // comparison.
        for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = o->next)
            if ((uint32_t)ItmValueToRaw(ctx, rec, o->optionId) == raw)
                return o->text;
        return NULL;
    case MDL_TYPE_BOOLEAN: {
        const BooleanRecord *b = (const BooleanRecord *)node->values;
        return raw ? b->trueText : b->falseText;
    }
    default:
        return NULL;
    }
}

int GrHdrReadLogFileName(wchar_t *buffer, uint32_t size, DriverContext *ctx)
{
    buffer[0] = 0;
    DWORD type = 0, needed = 0;
    if (!ctx || !ctx->printer || size < sizeof(wchar_t))
        return 0;
    // The size is in bytes, and one unit is held back because registry strings may be stored
    // without a terminator. For a 522-byte buffer the query may fill 520.
    DWORD rc = RegQueryPrinterData(ctx->printer, L"LogFileName", &type, (BYTE *)buffer, size - sizeof(wchar_t),
                               &needed);
    // A failed query may leave partial data and another value type is not text, so the buffer is
    // emptied for callers that use it regardless.
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        buffer[0] = 0;
        return 0;
    }
    // The terminator goes right behind the bytes received: 20 bytes put it at unit 10. The other
    // branch keeps the index inside the buffer.
    buffer[(needed < size ? needed : size - sizeof(wchar_t)) / sizeof(wchar_t)] = 0;
    return 1;
}

// Unlike GrHdrPutText, an empty text drops the command pair as well, so no command goes out with
// an empty value.
static void GrHdrPutIfAny(const ItemNode *node, const char *text, int32_t *pos, char *buffer)
{
    if (text && *text)
        GrHdrPutText(node->commands, text, pos, buffer);
}

// ---- the writers -------------------------------------------------------------------------------

int32_t GrHdrDateTime(const ItemNode *node, int32_t *pos, char *buffer)
{
    char text[32];
    // One item yields both values: the date goes on a fixed DATE line, the time into the item's
    // own command pair.
    GrHdrLocalTimeText(text, 1);
    GrHdrPutPjlSet("DATE", text, pos, buffer);
    GrHdrLocalTimeText(text, 0);
    GrHdrPutText(node->commands, text, pos, buffer);
    return 0;
}

// Converts a length to dots: value * scale * resolution / 1200. Without scale numbers, 600 at a
// resolution of 600 gives 300.
int32_t GrHdrFormatLength(DriverContext *ctx, uint64_t value, const ItemNode *node, uint32_t kind, int32_t *pos,
                          char *buffer)
{
    const NumericRange *range = (const NumericRange *)node->values;
    if (!range)
        return 0;
    // A scale statement without its numbers leaves the value unscaled; negative lengths (a
    // shift to the other side) keep their sign.
    int64_t numerator = range->eighth ? range->seventh : 1;
    // The factor 1200 joins the denominator so that there is a single division at the end. It
    // truncates toward zero: -5 at a resolution of 600 gives -2.
    int64_t denominator = (int64_t)(range->eighth ? range->eighth : 1) * 1200;
    int64_t dpi = (int64_t)(uint32_t)GrHdrRaw(ctx, ITEM_ndmDstResolutionW);
    // The cast through 32 bits restores the sign of a negative length, and the 64-bit product
    // leaves room for the scale and the resolution.
    int64_t v = (int64_t)(int32_t)(uint32_t)value * numerator * dpi / denominator;
    uint32_t dir = (uint32_t)GrHdrRaw(ctx, ITEM_ndmShiftDir);
    // Direction 2 reverses the horizontal shift, 3 the vertical one and 4 both. Plain lengths are
    // not affected.
    if ((kind == GR_HDR_KIND_SHIFT_X && (dir == 2 || dir == 4)) || (kind == GR_HDR_KIND_SHIFT_Y && (dir == 3 || dir == 4)))
        v = -v;
    char digits[16];
    wsprintfA(digits, "%d", (int32_t)(uint32_t)v);
    GrHdrPutIfAny(node, digits, pos, buffer);
    return 0;
}

int32_t GrHdrDriverName(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer)
{
    // The driver name gets a line with a fixed key and the printer name the item's own commands.
    // Each is skipped on its own, so a missing driver name does not suppress the printer name.
    const wchar_t *names[2] = {SysGetDriverName(ctx), SysGetPrinterName(ctx)};
    for (int i = 0; i < 2; i++) {
        if (!names[i] || !*names[i])
            continue;
        // Room for two bytes a unit plus the terminator, with 2 more bytes for the quotes: a name
        // of 10 units gets a room of 24 and an allocation of 26.
        size_t room = 2 * wcslen(names[i]) + 4;
        char *quoted = (char *)MemAllocZero(room + 2);
        if (!quoted)
            continue;
        GrHdrQuoted(quoted, names[i], room);
        if (i == 0)
            GrHdrPutPjlSet("NOVXDRIVERNAME", quoted, pos, buffer);
        else
            GrHdrPutText(node->commands, quoted, pos, buffer);
        MemFree(quoted);
    }
    return 0;
}

// A path too long for MAX_PATH bytes is cut to the part that fits, and an empty path writes
// nothing, not even the commands.
static void GrHdrPutPath(const ItemNode *node, const wchar_t *path, int32_t *pos, char *buffer)
{
    char text[MAX_PATH + 1];
    GrHdrAnsiOrEmpty(text, path, MAX_PATH);
    GrHdrPutIfAny(node, text, pos, buffer);
}

int32_t GrHdrPrinterIniPath(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer)
{
    if (ctx->work)
        GrHdrPutPath(node, PathGetPrinterIni(ctx), pos, buffer);
    return 0;
}

// Both items read the same printer data; the driver file differs only in its ending.
static int32_t GrHdrLogOrDriverFile(DriverContext *ctx, const ItemNode *node, int driverFile, int32_t *pos,
                                    char *buffer)
{
    wchar_t name[MAX_PATH + 1];
    if (!GrHdrReadLogFileName(name, sizeof name, ctx))
        return 0;
    char text[MAX_PATH + 1];
    size_t n = GrHdrAnsiOrEmpty(text, name, MAX_PATH);
    // The last three bytes are overwritten, so "ABC.LOG" becomes "ABC.DLL". Names of three bytes
    // or fewer stay unchanged.
    if (driverFile && n > 3)
        memcpy(text + n - 3, "DLL", 3);
    GrHdrPutIfAny(node, text, pos, buffer);
    return 0;
}

int32_t GrHdrLogFileName(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer)
{
    return GrHdrLogOrDriverFile(ctx, node, 0, pos, buffer);
}

int32_t GrHdrDriverFileName(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer)
{
    return GrHdrLogOrDriverFile(ctx, node, 1, pos, buffer);
}

// Writes an 8-bit text without hyphens and parentheses, so "12-(34)" becomes "1234". The item's
// storage size bounds the reading, and an item without a record or size writes nothing.
int32_t GrHdrFilteredText(DriverContext *ctx, uint64_t value, const ItemNode *node, int32_t *pos, char *buffer)
{
    const char *text = (const char *)(uintptr_t)value;
    ItemRecord *rec = ItmFindRecord(ctx, node->itemId);
    uint32_t n = rec ? ITM_SIZE(rec->storage) : 0;
    if (!text || !n)
        return 0;
    char *out = (char *)MemAllocZero(n);
    if (!out)
        return 0;
    uint32_t k = 0;
    // Stopping one byte before the field's end leaves the last zeroed byte of the copy as
    // terminator, even when the source fills its field.
    for (uint32_t i = 0; i + 1 < n && text[i]; i++)
        if (text[i] != '-' && text[i] != '(' && text[i] != ')')
            out[k++] = text[i];
    GrHdrMakePjlSafe(out);
    GrHdrPutIfAny(node, out, pos, buffer);
    MemFree(out);
    return 0;
}

int32_t GrHdrDriverDir(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer)
{
    GrHdrPutPath(node, PathGetDriverDir(ctx), pos, buffer);
    return 0;
}

int32_t GrHdrLocalizedListText(DriverContext *ctx, uint64_t value, const ItemNode *node, int32_t *pos,
                               char *buffer)
{
    const OptionRecord *option = NULL;
    for (const OptionRecord *o = (const OptionRecord *)node->values; o; o = o->next)
        if ((uint16_t)o->optionId == (uint16_t)value) {
            option = o;
            break;
        }
    if (!option || !option->text)
        return 0;
    // Options without a row in the localized table use the text from the model; the others replace
    // it with the resource string.
    int32_t row = GrEscFindLocalizedKey((uint16_t)option->optionId);
    if (row < 0) {
        GrHdrPutText(node->commands, option->text, pos, buffer);
        return 0;
    }
    // The text comes from the language resources at every use, into a copy of this call: the
    // measuring and the writing pass see the same text whatever another device context's
    // escape puts into the shared table meanwhile.
    LocalizedStringEntry entry;
    GrEscGetLocalizedRow((uint32_t)row, &entry);
    wchar_t text[GR_LOC_TEXT_CHARS] = {0};
    ResLoadString(ctx, entry.stringId, text, GR_LOC_TEXT_CHARS - 1, 0);
    text[GR_LOC_TEXT_CHARS - 1] = 0;
    // The shared row is refreshed for other readers, while the output below uses the local array,
    // which no other thread can change.
    GrEscSetLocalizedText((uint32_t)row, text);
    char narrow[GR_LOC_TEXT_CHARS];
    // A text of up to 260 units may need more bytes than that in a double-byte code page; the
    // conversion then cuts it to the part that fits.
    GrHdrAnsiOrEmpty(narrow, text, GR_LOC_TEXT_CHARS - 1);
    GrHdrPutText(node->commands, narrow, pos, buffer);
    return 0;
}

// Page number of a decimal UTF-16 text: leading blanks, then digits up to the first other unit.
static int32_t GrHdrRangeNumber(const wchar_t *text, const wchar_t **end)
{
    while (*text == L' ' || *text == L'\t')
        text++;
    int32_t n = 0;
    // The limit is tested before another digit is added, so the largest result is 999999999 and a
    // 32-bit number cannot overflow. Text without digits gives 0.
    while (*text >= L'0' && *text <= L'9' && n < 100000000)
        n = n * 10 + (*text++ - L'0');
    if (end)
        *end = text;
    return n;
}

// Writes the Boolean item itself and, when it is on, the chapter plan. A first pass over the rows
// collects the distinct trays, then each tray gets its lines, then a second pass writes the rows,
// which refer to trays by their place in that list. With trays 5, 7, 5 the list is 5, 7 and the
// third row names CHAPTERPRINTTRAY1.
int32_t GrHdrChapterKeys(DriverContext *ctx, uint64_t value, const ItemNode *node, int32_t *pos, char *buffer)
{
    const BooleanRecord *b = (const BooleanRecord *)node->values;
    if (!b)
        return 0;
    GrHdrPutIfAny(node, value ? b->trueText : b->falseText, pos, buffer);
    if (!value)
        return 0;
    // Both counts are 16-bit signed values. A zero or negative one ends here, after the item's own
    // text has been written.
    int32_t n = (int16_t)GrHdrRaw(ctx, ITEM_wdmChapterNum);
    int32_t m = (int16_t)GrHdrRaw(ctx, ITEM_wdmChapterTrayMax);
    if (n <= 0 || m <= 0)
        return 0;
    // Distinct trays: never more than the maximum; a further tray is not listed and its rows
    // name tray t + 1.
    int16_t *trays = (int16_t *)MemAllocZero(sizeof(int16_t) * (size_t)m);
    uint8_t *trayDuplex = (uint8_t *)MemAllocZero((size_t)m);
    if (!trays || !trayDuplex) {
        MemFree(trays);
        MemFree(trayDuplex);
        return 0;
    }
    int32_t t = 0;
    int32_t rows = 0;
    for (int32_t i = 0; i < n; i++) {
        const ChapterRow *row = UcfChapterGetRow(ctx, i);
        // A missing row ends the plan early. The second pass runs only over the rows counted here,
        // so both passes cover the same rows.
        if (!row)
            break;
        rows++;
        // Only kinds 0 and 3 print from a tray; the other rows must not add one to the list.
        if (row->kind != 0 && row->kind != 3)
            continue;
        int32_t k = 0;
        while (k < t && trays[k] != row->tray)
            k++;
        // For a tray already listed, the last non-zero print value wins; a zero leaves the earlier
        // value in place.
        if (k < t) {
            if (row->print)
                trayDuplex[k] = row->print;
        } else if (t < m) {
            trays[t] = row->tray;
            trayDuplex[t++] = row->print;
        }
    }
    uint32_t duplex = (uint32_t)GrHdrRaw(ctx, ITEM_ndmFuncSelectDuplex);
    char key[48], val[48];
    for (int32_t k = 0; k < t; k++) {
        // A tray for which the model has no text loses its tray line but keeps its duplex line, so
        // the numbering of the later trays does not shift.
        const char *trayText = GrHdrChapterTrayText(ctx, ITEM_wdmChapterTray, (uint32_t)(int32_t)trays[k]);
        GrHdrNumberedKey(key, "CHAPTERPRINTTRAY", k + 1);
        if (trayText)
            GrHdrPutPjlSet(key, trayText, pos, buffer);
        GrHdrNumberedKey(key, "CHAPTERPRINTDUPLEX", k + 1);
        // A tray is ON only when duplex is selected for the job and its collected print value is
        // 1.
        GrHdrPutPjlSet(key, duplex && trayDuplex[k] == 1 ? "ON" : "OFF", pos, buffer);
    }
    for (int32_t i = 0; i < rows; i++) {
        const ChapterRow *row = UcfChapterGetRow(ctx, i);
        if (!row)
            break;
        // Row keys are numbered from 1 and every row takes a number, breaks included, so numbers
        // match the row's position in the plan.
        int32_t j = i + 1;
        int32_t p = 0;
        while (p < t && trays[p] != row->tray)
            p++;
        GrHdrNumberedKey(val, "CHAPTERPRINTTRAY", p + 1);
        if (row->kind == 3) {
            // The extra unit terminates a range text that fills its whole field, which the number
            // parser and wcschr depend on.
            wchar_t range[17];
            memcpy(range, row->range, sizeof row->range);
            range[16] = 0;
            const wchar_t *rest = NULL;
            int32_t start = GrHdrRangeNumber(range, &rest);
            // "3-7" gives start 3 and end 7. Without a hyphen the end equals the start, so "5" is
            // a range of one page.
            const wchar_t *dash = wcschr(range, L'-');
            int32_t end = dash ? GrHdrRangeNumber(dash + 1, NULL) : start;
            char number[16];
            GrHdrNumberedKey(key, "CHAPTERPAGESTART", j);
            wsprintfA(number, "%d", start);
            GrHdrPutPjlSet(key, number, pos, buffer);
            GrHdrNumberedKey(key, "CHAPTERPAGEEND", j);
            wsprintfA(number, "%d", end);
            GrHdrPutPjlSet(key, number, pos, buffer);
            GrHdrNumberedKey(key, "CHAPTERPAGETRAY", j);
            GrHdrPutPjlSet(key, val, pos, buffer);
            continue;
        }
        char number[16];
        GrHdrNumberedKey(key, "CHAPTERPAGENUMBER", j);
        wsprintfA(number, "%d", (int32_t)row->page);
        GrHdrPutPjlSet(key, number, pos, buffer);
        GrHdrNumberedKey(key, "CHAPTERPAGE", j);
        // Print values 1 and 2 give COPY and other values BLANK, both with a tray line. A row of
        // another kind is a BREAK and names no tray.
        if (row->kind == 0) {
            GrHdrPutPjlSet(key, row->print == 1 || row->print == 2 ? "COPY" : "BLANK", pos, buffer);
            GrHdrNumberedKey(key, "CHAPTERPAGETRAY", j);
            GrHdrPutPjlSet(key, val, pos, buffer);
        } else {
            GrHdrPutPjlSet(key, "BREAK", pos, buffer);
        }
    }
    MemFree(trays);
    MemFree(trayDuplex);
    return 0;
}

// The colour-matching file names of this model: [media 2][name of mode set 1 (1, 128, 130)].
static const char *GrHdrCmmName(int glossy, int firstSet)
{
    static const char *const kNames[2][2] = {{"NQ99C152.ncm", "NQ99C151.ncm"}, {"NQ99C154.ncm", "NQ99C153.ncm"}};
    return kNames[glossy ? 1 : 0][firstSet ? 1 : 0];
}

static void GrHdrPutDriverDirFile(DriverContext *ctx, const ItemNode *node, const char *name, int32_t *pos,
                                  char *buffer)
{
    // Room for a directory of a whole path and the name after it.
    char value[MAX_PATH + 1 + 16];
    // The file name is appended directly, so any separator has to come with the directory text. At
    // most 259 bytes of directory and 13 of name, NUL included, fit the 277-byte array.
    size_t n = GrHdrAnsiOrEmpty(value, PathGetDriverDir(ctx), MAX_PATH);
    memcpy(value + n, name, strlen(name) + 1);
    GrHdrPutText(node->commands, value, pos, buffer);
}

// The profile path of a user colour-matching entry (at most 260 bytes); nothing for an empty path.
static void GrHdrPutProfilePath(DriverContext *ctx, int32_t entry, const ItemNode *node, int32_t *pos, char *buffer)
{
    wchar_t path[UCF_CMM_PATH_UNITS + 1];
    char value[MAX_PATH + 1];
    // A stored path that cannot be read is treated like an empty one: neither value nor commands
    // are written.
    if (UcfCmmReadEntryPath(ctx, entry, path, UCF_CMM_PATH_UNITS + 1) && GrHdrAnsiOrEmpty(value, path, MAX_PATH + 1) > 0)
        GrHdrPutText(node->commands, value, pos, buffer);
}

// The variant picks the object: 0 is text, 1 and 2 are lines, the rest images. The code returned
// with it is the notification number that loads a user entry for that object.
static uint16_t GrHdrCmmObjectItem(uint16_t variant, uint32_t *code)
{
    if (variant == 0) {
        *code = 115;
        return ITEM_wdmColorMatchingText;
    }
    if (variant == 1 || variant == 2) {
        *code = 116;
        return ITEM_wdmColorMatchingLine;
    }
    *code = 117;
    return ITEM_wdmColorMatchingImage;
}

// Names the colour-matching file for one object, on colour machines only. With adjust mode 1 the
// object's own setting decides, otherwise the common mode does. The mode kind always names a
// built-in file; the object kind can also name a user's profile.
int32_t GrHdrColorProfileName(DriverContext *ctx, const ItemNode *node, uint32_t kind, int32_t *pos, char *buffer)
{
    if (!GrHdrRaw(ctx, ITEM_ndmMachineTypeColor))
        return 0;
    uint32_t code = 0;
    uint16_t object = GrHdrCmmObjectItem(node->variant, &code);
    uint32_t adjust = (uint32_t)GrHdrRaw(ctx, ITEM_ndmAdjustMode);
    uint32_t c;
    if (kind == GR_HDR_KIND_CMM_MODE) {
        c = (uint32_t)GrHdrRaw(ctx, adjust == 1 ? object : (uint16_t)ITEM_ndmColorMatchingMode);
        if (c == 0 || c == 131)
            return 0;
        // Images use the second set whatever mode is selected, but a mode of 0 or 131 has already
        // returned without a name.
        if (object == ITEM_wdmColorMatchingImage)
            c = 2;
        int firstSet = c == 1 || c == 128 || c == 130;
        GrHdrPutDriverDirFile(ctx, node, GrHdrCmmName(GrHdrRaw(ctx, ITEM_ndmMediaType) == 2, firstSet), pos, buffer);
        return 0;
    }
    uint16_t variant = node->variant;
    if (adjust == 1) {
        c = (uint32_t)GrHdrRaw(ctx, object);
    } else {
        // With the common mode, a user entry is announced under 114 instead of the object's
        // number.
        code = 114;
        c = (uint32_t)GrHdrRaw(ctx, ITEM_ndmColorMatchingMode);
        // Modes 128 to 131 stand for a combination and are resolved per object. Mode 128 gives 2
        // for variant 3, 1 for lines and 6 for text; mode 129 gives 2 for every variant, and 131
        // gives 0 except for variant 3.
        if (c >= 128 && c <= 131) {
            if (variant == 3 || c == 129)
                c = 2;
            else if ((variant == 1 || variant == 2) && (c == 128 || c == 130))
                c = 1;
            else if (variant == 0 && (c == 128 || c == 130))
                c = 6;
            else
                c = 0;
        }
    }
    if (c == 0)
        return 0;
    // Values 200 to 215 are entries 0 to 15 of the user's list, so 203 is entry 3.
    if (c >= 200 && c <= 215) {
        // A user entry: the colour-matching module loads it into the profile dialog's items;
        // its profile path is the value. An entry deleted since names no profile.
        if ((int32_t)c - 200 < UcfCmmGetCount(ctx)) {
            HookItemNotify(ctx, (uint16_t)code);
            GrHdrPutProfilePath(ctx, (int32_t)c - 200, node, pos, buffer);
        }
        return 0;
    }
    // Unlike the mode kind, this choice does not look at the media type. Any value other than 2
    // and 6 takes the last name.
    GrHdrPutDriverDirFile(ctx, node, c == 2 ? "NQ99C152.ncm" : c == 6 ? "NQ99C153.ncm" : "NQ99C151.ncm", pos, buffer);
    return 0;
}

// Dispatches on the record's tag ahead of the type formatters in GrHdrFormatItem. The writers'
// results are dropped: a special item that finds no data is finished and does not stop the walk.
int GrHdrFormatSpecial(DriverContext *ctx, const ItemRecord *rec, uint64_t value, const ItemNode *node,
                       int32_t *pos, char *buffer)
{
    if (!ctx || !rec || !node || !pos)
        return 0;
    uint32_t kind = (uint32_t)rec->tag;
    switch (kind) {
    case GR_HDR_KIND_DATE_TIME: GrHdrDateTime(node, pos, buffer); return 1;
    case GR_HDR_KIND_LENGTH:
    case GR_HDR_KIND_SHIFT_X:
    case GR_HDR_KIND_SHIFT_Y: GrHdrFormatLength(ctx, value, node, kind, pos, buffer); return 1;
    case GR_HDR_KIND_DRIVER_NAME: GrHdrDriverName(ctx, node, pos, buffer); return 1;
    case GR_HDR_KIND_INI_PATH: GrHdrPrinterIniPath(ctx, node, pos, buffer); return 1;
    case GR_HDR_KIND_LOG_FILE: GrHdrLogFileName(ctx, node, pos, buffer); return 1;
    case GR_HDR_KIND_DRIVER_FILE: GrHdrDriverFileName(ctx, node, pos, buffer); return 1;
    case GR_HDR_KIND_FILTERED: GrHdrFilteredText(ctx, value, node, pos, buffer); return 1;
    case GR_HDR_KIND_CHAPTER: GrHdrChapterKeys(ctx, value, node, pos, buffer); return 1;
    case GR_HDR_KIND_DRIVER_DIR: GrHdrDriverDir(ctx, node, pos, buffer); return 1;
    case GR_HDR_KIND_LOCALIZED: GrHdrLocalizedListText(ctx, value, node, pos, buffer); return 1;
    case GR_HDR_KIND_CMM_MODE:
    case GR_HDR_KIND_CMM_OBJECT: GrHdrColorProfileName(ctx, node, kind, pos, buffer); return 1;
    // Returning 0 sends every other tag, 0 included, to the formatter for its value type. A new
    // kind needs a case here, or its item is written as a plain value.
    default: return 0;
    }
}
