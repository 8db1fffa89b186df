// Reading the model description file: mapping, statements, value scanning, the compile loop.
#include "mdl_compile.h"
#include "file.h"
#include "mem.h"
#include "sys.h"
#include <winspool.h>
#include <string.h>

// ---- character classes ------------------------------------------------------------

struct MdlClassTable {
    // A set of MDL_CC_ bits per byte value. The classes overlap: a digit is also a keyword
    // character, and a slash is both a delimiter and a keyword character.
    uint8_t c[256];
};

// Bytes from 0x80 up get no class, so they cannot occur in a keyword or option run; inside values
// they pass as ordinary text.
static constexpr MdlClassTable MdlBuildClasses()
{
    MdlClassTable t = {};
    const char delims[] = "\t\n\r \"#$%&'()*,./:;<=>?{|}";
    for (const char *p = delims; *p; p++)
        t.c[(uint8_t)*p] |= MDL_CC_DELIM;
    const char kwExtra[] = "/@[\\]^_`";
    for (const char *p = kwExtra; *p; p++)
        t.c[(uint8_t)*p] |= MDL_CC_KEYWORD;
    for (int b = '0'; b <= '9'; b++)
        t.c[b] |= MDL_CC_KEYWORD | MDL_CC_DIGIT;
    for (int b = 'A'; b <= 'Z'; b++)
        t.c[b] |= MDL_CC_KEYWORD;
    for (int b = 'a'; b <= 'z'; b++)
        t.c[b] |= MDL_CC_KEYWORD;
    for (int b = 'A'; b <= 'F'; b++)
        t.c[b] |= MDL_CC_HEX;
    for (int b = 'a'; b <= 'f'; b++)
        t.c[b] |= MDL_CC_HEX;
    // Blanks, the slash and the colon stay outside this class, so each of them ends an option run.
    for (int b = 0x21; b <= 0x7E; b++)
        if (b != '/' && b != ':')
            t.c[b] |= MDL_CC_OPTION;
    t.c[(uint8_t)'\t'] |= MDL_CC_BLANK;
    t.c[(uint8_t)' '] |= MDL_CC_BLANK;
    t.c[(uint8_t)'\r'] |= MDL_CC_EOL;
    t.c[(uint8_t)'\n'] |= MDL_CC_EOL;
    return t;
}

static constexpr MdlClassTable kClasses = MdlBuildClasses();
// An array cannot be initialised from another array, so the macros spell out the 256 elements as
// constants, and no code has to run at load time to fill the table.
const uint8_t g_mdlCharClass[256] = {
#define R8(i) kClasses.c[i], kClasses.c[i + 1], kClasses.c[i + 2], kClasses.c[i + 3], \
              kClasses.c[i + 4], kClasses.c[i + 5], kClasses.c[i + 6], kClasses.c[i + 7]
#define R64(i) R8(i), R8(i + 8), R8(i + 16), R8(i + 24), R8(i + 32), R8(i + 40), R8(i + 48), R8(i + 56)
    R64(0), R64(64), R64(128), R64(192)
#undef R64
#undef R8
};

// Empty and NULL text both pass, so a caller that needs at least one digit must test for that
// itself.
int MdlIsDigits(const char *text)
{
    for (const uint8_t *p = (const uint8_t *)text; p && *p; p++)
        if (*p < '0' || *p > '9')
            return 0;
    return 1;
}

// Fixed ASCII ranges keep the answer independent of the locale. As in MdlIsDigits, empty and NULL
// text count as a match.
int MdlIsAlnum(const char *text)
{
    for (const uint8_t *p = (const uint8_t *)text; p && *p; p++)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')))
            return 0;
    return 1;
}

// ---- the data file ----------------------------------------------------------------------

wchar_t *MdlGetDataFilePath(HANDLE printer)
{
    const DRIVER_INFO_2W *info = (const DRIVER_INFO_2W *)SysGetPrinterDriverInfo(printer, 2);
    wchar_t *path = NULL;
    if (info && info->pDataFile) {
        size_t n = wcslen(info->pDataFile);
        // The path is copied because the info block is freed below. Only n characters are copied,
        // so the zeroed allocation supplies the terminator. The caller owns the result.
        path = (wchar_t *)MemAllocZero((n + 1) * sizeof(wchar_t));
        if (path)
            memcpy(path, info->pDataFile, n * sizeof(wchar_t));
    }
    MemFree((void *)info);
    return path;
}

// The whole file in one read: fewer system calls than a mapping, which matters for the small
// files read on every first load in a process.
int MdlMapFile(const wchar_t *path, const uint8_t **view, uint32_t *size)
{
    if (!path || !view || !size)
        return 0;
    uint32_t length = 0;
    uint8_t *buf = FileReadWhole(path, 0x7FFFFFF0u, 0, &length, NULL);
    if (buf && length == 0) {
        MemFree(buf); // an empty file has nothing to read; a huge one is not a model
        buf = NULL;
    }
    if (!buf)
        return 0;
    *view = buf;
    *size = length;
    return 1;
}

// The view is a heap block made by MdlMapFile and not a real mapping, so it goes back through
// MemFree.
void MdlUnmapFile(const uint8_t *view)
{
    MemFree((void *)view);
}

MdlReader *MdlOpenReader(const wchar_t *path)
{
    const uint8_t *view;
    uint32_t size;
    if (!MdlMapFile(path, &view, &size))
        return NULL;
    MdlReader *r = (MdlReader *)MemAllocZero(sizeof(MdlReader));
    if (!r) {
        MdlUnmapFile(view);
        return NULL;
    }
    // From here on the reader owns the view, and MdlCloseReader releases both.
    r->view = view;
    r->pos = 0;
    r->left = size;
    return r;
}

// At the end of the data *byte is left as it was, so a caller's current byte still holds the last
// one read.
int MdlReadByte(MdlReader *r, uint8_t *byte)
{
    if (r->left == 0)
        return MDL_READ_EOF;
    *byte = r->view[r->pos++];
    r->left--;
    return MDL_READ_OK;
}

void MdlCloseReader(MdlReader *r)
{
    if (!r)
        return;
    MdlUnmapFile(r->view);
    MemFree(r);
}

// ---- token buffers and statements ---------------------------------------------------------

static int MdlBufInit(MdlTokenBuffer *b)
{
    b->capacity = 1024;
    b->length = 0;
    // The extra byte is room for the NUL and is not counted in capacity; zeroed memory makes the
    // new buffer an empty string.
    b->bytes = (uint8_t *)MemAllocZero(b->capacity + 1);
    return b->bytes != NULL;
}

// Keeps a NUL right behind the text after each append, so the bytes can be used as a C string at
// once. The append of byte 1025 grows a fresh buffer from 1024 to 2048. On failure the old
// contents stay intact.
static int MdlBufAppend(MdlTokenBuffer *b, uint8_t c)
{
    if (b->length >= b->capacity) {
        // Doubling keeps a long value from being copied over and over.
        uint32_t more = b->capacity >= 1024 ? b->capacity : 1024;
        // Tested before the addition, so that capacity stays within 0x7FFFFFFF and the sum cannot
        // wrap.
        if (b->capacity > 0x7FFFFFFFu - more)
            return 0;
        uint8_t *grown = (uint8_t *)MemAllocZero((size_t)b->capacity + more + 1);
        if (!grown)
            return 0;
        memcpy(grown, b->bytes, b->length);
        MemFree(b->bytes);
        b->bytes = grown;
        b->capacity += more;
    }
    b->bytes[b->length++] = c;
    b->bytes[b->length] = 0;
    return 1;
}

// The allocation is kept, so a buffer that grew for one long value is reused by the statements
// that follow.
static void MdlBufClear(MdlTokenBuffer *b)
{
    b->length = 0;
    b->bytes[0] = 0;
}

MdlStatement *MdlNewStatement(void)
{
    MdlStatement *st = (MdlStatement *)MemAllocZero(sizeof(MdlStatement));
    if (!st)
        return NULL;
    // The structure starts zeroed, so buffers not yet reached are NULL and the ordinary free
    // function can take a half-built statement.
    if (!MdlBufInit(&st->keyword) || !MdlBufInit(&st->option) || !MdlBufInit(&st->translation) ||
        !MdlBufInit(&st->value)) {
        MdlFreeStatement(st);
        return NULL;
    }
    UINT acp = GetACP();
    // In a double-byte code page the second byte of a character may equal an ASCII brace or bar.
    // MdlReadValue uses this table to take such a pair whole instead of counting the second byte
    // as a bracket.
    for (int c = 0x80; c < 256; c++)
        st->leadByte[c] = IsDBCSLeadByteEx(acp, (BYTE)c) ? 1 : 0;
    return st;
}

void MdlFreeStatement(MdlStatement *st)
{
    if (!st)
        return;
    MemFree(st->keyword.bytes);
    MemFree(st->option.bytes);
    MemFree(st->translation.bytes);
    MemFree(st->value.bytes);
    MemFree(st);
}

// Skips to the end of the line: up to and including the next CR or LF.
static int MdlSkipLine(MdlReader *r)
{
    uint8_t c;
    for (;;) {
        if (MdlReadByte(r, &c))
            return MDL_READ_EOF;
        // With CR LF this stops after the CR; the LF is then passed over as an empty line by
        // MdlReadKeyword.
        if (MdlIsClass(c, MDL_CC_EOL))
            return MDL_READ_OK;
    }
}

// Reads a run of one class starting at *c into the buffer; *c is left on the byte after it.
static int MdlReadRun(MdlReader *r, MdlTokenBuffer *b, uint8_t cls, uint8_t *c)
{
    int appended = 0;
    while (MdlIsClass(*c, cls)) {
        if (!MdlBufAppend(b, *c))
            return MDL_READ_NOMEM;
        appended = 1;
        // The text read so far stays in the buffer on EOF, which lets MdlReadStatement accept a
        // keyword that ends the file.
        if (MdlReadByte(r, c))
            return MDL_READ_EOF;
    }
    if (!appended)
        return MDL_READ_SYNTAX;
    return MDL_READ_OK;
}

// A statement starts with '*' as the first byte of a line. Lines that start otherwise, and comment
// lines starting with "*%", are skipped. On success *c holds the byte after the keyword.
static int MdlReadKeyword(MdlStatement *st, MdlReader *r, uint8_t *c)
{
    for (;;) {
        if (MdlReadByte(r, c))
            return MDL_READ_EOF;
        if (MdlIsClass(*c, MDL_CC_EOL))
            continue;
        if (*c == '*') {
            if (MdlReadByte(r, c))
                return MDL_READ_EOF;
            if (*c != '%')
                break;
        }
        // This also recovers from a syntax error: reading resumes in the middle of the bad line,
        // and its rest is dropped here unless the next byte is '*'.
        if (MdlSkipLine(r))
            return MDL_READ_EOF;
    }
    if (!MdlIsClass(*c, MDL_CC_KEYWORD))
        return MDL_READ_SYNTAX;
    return MdlReadRun(r, &st->keyword, MDL_CC_KEYWORD, c);
}

static int MdlSkipBlanks(MdlReader *r, uint8_t *c)
{
    while (MdlIsClass(*c, MDL_CC_BLANK))
        if (MdlReadByte(r, c))
            return MDL_READ_EOF;
    return MDL_READ_OK;
}

// Stores the value raw, with its quotes, brackets and escapes, for the scanning functions to
// decode later. The line end closes the value only outside quotes, parentheses and braces, so a
// braced block spans lines and keeps its line ends. Braces may contain parentheses, but not the
// reverse.
static int MdlReadValue(MdlStatement *st, MdlReader *r)
{
    uint8_t c;
    if (MdlReadByte(r, &c))
        return MDL_READ_OK; // "*Key:" at the very end: an empty value
    if (MdlSkipBlanks(r, &c))
        return MDL_READ_OK;
    int inQuotes = 0, parens = 0, braces = 0;
    MdlTokenBuffer *v = &st->value;
    while (inQuotes || parens > 0 || braces > 0 || !MdlIsClass(c, MDL_CC_EOL)) {
        if (!MdlBufAppend(v, c))
            return MDL_READ_NOMEM;
        // Checked before the brackets and quotes, so that the second byte is appended without
        // being interpreted.
        if (c >= 0x80 && st->leadByte[c]) {
            if (MdlReadByte(r, &c))
                return MDL_READ_EOF;
            if (!MdlBufAppend(v, c))
                return MDL_READ_NOMEM;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '(') {
            // A parenthesis inside quotes must be escaped with '%'; a bare one makes the statement
            // a syntax error.
            if (inQuotes)
                return MDL_READ_SYNTAX;
            parens++;
        } else if (c == ')') {
            if (inQuotes || parens == 0)
                return MDL_READ_SYNTAX;
            parens--;
        } else if (c == '{') {
            if (inQuotes || parens > 0)
                return MDL_READ_SYNTAX;
            braces++;
        } else if (c == '}') {
            if (inQuotes || parens > 0 || braces == 0)
                return MDL_READ_SYNTAX;
            braces--;
        } else if (c == '%' && inQuotes) {
            // The escaped byte is consumed here so that %" does not close the string. Both bytes
            // are stored, because MdlDecodeQuoted removes the '%' later.
            if (MdlReadByte(r, &c))
                return MDL_READ_EOF;
            if (MdlIsClass(c, MDL_CC_EOL))
                return MDL_READ_SYNTAX;
            if (!MdlBufAppend(v, c))
                return MDL_READ_NOMEM;
        }
        if (MdlReadByte(r, &c)) {
            // The file ends without a final line end: the value is complete when nothing is
            // left open, and the statement is compiled like any other.
            return (inQuotes || parens || braces) ? MDL_READ_EOF : MDL_READ_OK;
        }
    }
    return MDL_READ_OK;
}

// Accepts a keyword, then an optional option and translation, then a colon and the value. "*Foo:
// 12" gives keyword "Foo", value "12" and two empty buffers. Clearing all four first keeps texts
// of the previous statement from showing through.
int MdlReadStatement(MdlStatement *st, MdlReader *r)
{
    MdlBufClear(&st->keyword);
    MdlBufClear(&st->option);
    MdlBufClear(&st->translation);
    MdlBufClear(&st->value);
    uint8_t c = 0;
    int rc = MdlReadKeyword(st, r, &c);
    if (rc == MDL_READ_EOF && st->keyword.length > 0)
        return MDL_READ_OK; // a keyword alone on the last line, without a line end
    if (rc != MDL_READ_OK)
        return rc;
    // A keyword followed directly by a line end is a complete statement, with the other buffers
    // empty.
    if (MdlIsClass(c, MDL_CC_EOL))
        return MDL_READ_OK;
    if (MdlSkipBlanks(r, &c))
        return MDL_READ_EOF;
    if (c != ':') {
        rc = MdlReadRun(r, &st->option, MDL_CC_OPTION, &c);
        if (rc != MDL_READ_OK)
            return rc;
        if (MdlSkipBlanks(r, &c))
            return MDL_READ_EOF;
        if (c != ':') {
            rc = MdlReadRun(r, &st->translation, MDL_CC_OPTION, &c);
            if (rc != MDL_READ_OK)
                return rc;
            if (MdlSkipBlanks(r, &c))
                return MDL_READ_EOF;
            if (c != ':')
                return MDL_READ_SYNTAX;
        }
    }
    return MdlReadValue(st, r);
}

// Stops at the first FileVersion statement and passes over statements with syntax errors. When it
// returns 0, version is untouched.
int MdlReadFileVersion(const wchar_t *path, wchar_t version[15])
{
    MdlReader *r = MdlOpenReader(path);
    if (!r)
        return 0;
    MdlStatement *st = MdlNewStatement();
    int found = 0;
    if (st) {
        int rc;
        do {
            rc = MdlReadStatement(st, r);
            if (rc == MDL_READ_OK && strcmp((const char *)st->keyword.bytes, "FileVersion") == 0) {
                wchar_t text[15] = {0};
                // At most 14 bytes are converted, giving at most 14 characters and leaving the
                // last element for the NUL. A longer value is cut; an empty or unconvertible one
                // still counts as found, with an empty version.
                int n = MultiByteToWideChar(CP_ACP, 0, (const char *)st->value.bytes,
                                            (int)strnlen((const char *)st->value.bytes, 14),
                                            text, 14);
                text[n > 0 && n <= 14 ? n : 0] = 0;
                memcpy(version, text, sizeof text);
                found = 1;
                break;
            }
        } while (rc == MDL_READ_OK || rc == MDL_READ_SYNTAX);
        MdlFreeStatement(st);
    }
    MdlCloseReader(r);
    return found;
}

// ---- value scanning ------------------------------------------------------------------------

static inline uint8_t *MdlCur(MdlTokenBuffer *b) { return b->bytes + b->length; }

// While a value is scanned, length is the read position and no longer the end of the text, so it
// must be set to 0 before the first scan. The word points into the buffer and lasts until the
// buffer is cleared or refilled.
const char *MdlNextWord(MdlTokenBuffer *b, uint8_t *stop)
{
    uint8_t *p = MdlCur(b);
    while (*p && MdlIsClass(*p, MDL_CC_BLANK | MDL_CC_EOL))
        p++;
    if (!*p) {
        b->length = (uint32_t)(p - b->bytes);
        if (stop)
            *stop = 0;
        return NULL;
    }
    // A leading '*' is dropped, so "*Foo" and "Foo" give the same word.
    if (*p == '*')
        p++;
    uint8_t *word = p;
    while (*p && !MdlIsClass(*p, MDL_CC_BLANK | MDL_CC_EOL | MDL_CC_DELIM))
        p++;
    if (stop)
        *stop = *p;
    // The NUL overwrites the delimiter, which is why *stop is saved first. "Foo.Bar" gives "Foo"
    // with stop '.', then "Bar" with stop 0. A delimiter at the read position gives an empty word,
    // not NULL.
    if (*p) {
        *p = 0;
        p++;
    }
    b->length = (uint32_t)(p - b->bytes);
    return (const char *)word;
}

// Unlike MdlNextWord, this leaves the read position on the stop byte. After 12 from "12, 7" the
// caller must step past the comma, or the next call returns 1 with value 0 and does not move.
int MdlNextNumber(MdlTokenBuffer *b, uint8_t *stop, int32_t *value)
{
    uint8_t *p = MdlCur(b);
    while (*p && MdlIsClass(*p, MDL_CC_BLANK | MDL_CC_EOL))
        p++;
    if (!*p) {
        b->length = (uint32_t)(p - b->bytes);
        if (stop)
            *stop = 0;
        *value = 0;
        return 0;
    }
    int used = 0;
    *value = MdlParseInt((const char *)p, &used);
    p += used;
    if (stop)
        *stop = *p;
    b->length = (uint32_t)(p - b->bytes);
    return 1;
}

// Looks at raw bytes without regard to quotes or escapes. When the byte is missing, the read
// position ends up at the end of the text.
int MdlSkipPast(MdlTokenBuffer *b, uint8_t byte)
{
    uint8_t *p = MdlCur(b);
    while (*p && *p != byte)
        p++;
    if (!*p) {
        b->length = (uint32_t)(p - b->bytes);
        return 0;
    }
    b->length = (uint32_t)(p + 1 - b->bytes);
    return 1;
}

int32_t MdlParseInt(const char *text, int *used)
{
    const char *p = text;
    int neg = 0;
    if (*p == '-') {
        neg = 1;
        p++;
    }
    // Unsigned arithmetic makes too long a number wrap modulo 2^32: "4294967297" gives 1. No
    // digits give 0, and a lone '-' still counts as one used character.
    uint32_t v = 0;
    while (*p >= '0' && *p <= '9')
        v = v * 10 + (uint32_t)(*p++ - '0');
    if (used)
        *used = (int)(p - text);
    return neg ? -(int32_t)v : (int32_t)v;
}

// Characters other than digits are ignored up to a space or '=', and a '-' anywhere before that
// makes the result negative: "v1.2=7" gives 12 and "3-4" gives -34.
int32_t MdlParseLooseNumber(const char *text)
{
    uint32_t v = 0;
    int neg = 0;
    for (const char *p = text; p && *p && *p != ' ' && *p != '='; p++) {
        if (*p >= '0' && *p <= '9')
            v = v * 10 + (uint32_t)(*p - '0');
        else if (*p == '-')
            neg = 1;
    }
    return neg ? -(int32_t)v : (int32_t)v;
}

// Meant for hex digits; the mask keeps the result within 0 to 15 for other bytes too.
int MdlHexDigitValue(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return (c - 'A' + 10) & 0x0F;
}

// The hex class marks only the letters, so the digit class has to be tested with it.
static inline int MdlIsHexDigit(uint8_t c) { return MdlIsClass(c, MDL_CC_HEX | MDL_CC_DIGIT); }

// The table ends with a row whose name is NULL, and that row's value is the answer for an unknown
// or NULL name.
int32_t MdlEnumLookup(const MdlEnumRow *table, const char *name)
{
    const MdlEnumRow *row = table;
    for (; row->name; row++)
        if (name && strcmp(row->name, name) == 0)
            return row->value;
    return row->value;
}

// Decodes the next quoted string in place; returns its length without the NUL and the start.
static uint8_t *MdlDecodeQuoted(MdlTokenBuffer *b, uint8_t *stop, uint32_t *length)
{
    *length = 0;
    if (stop)
        *stop = 0;
    if (!MdlSkipPast(b, '"'))
        return NULL;
    // Writing over the source works because the output is never longer than the input read so far.
    // It also means that a string can be decoded only once. No NUL is added, so callers must go by
    // the length.
    uint8_t *in = MdlCur(b), *out = in, *start = in;
    int hex = 0;
    while (*in && *in != '"') {
        uint8_t c = *in++;
        // Line ends are dropped in both modes, so a string broken over several lines is joined.
        if (MdlIsClass(c, MDL_CC_EOL))
            continue;
        // '<' starts a hex section and '>' ends it: "a<41 42>b" decodes to "aABb". In the section,
        // a character that does not begin a pair of hex digits is skipped. Outside it, '%' takes
        // the next byte literally, so "%<" is a plain '<'.
        if (!hex) {
            if (c == '<') {
                hex = 1;
            } else if (c == '%' && *in) {
                *out++ = *in++;
            } else {
                *out++ = c;
            }
        } else if (c == '>') {
            hex = 0;
        } else if (MdlIsHexDigit(c) && MdlIsHexDigit(*in)) {
            *out++ = (uint8_t)(MdlHexDigitValue(c) << 4 | MdlHexDigitValue(*in));
            in++;
        }
    }
    // A string without its closing quote is accepted up to the end of the text and leaves *stop at
    // 0.
    if (*in == '"') {
        in++;
        if (stop)
            *stop = *in;
    }
    b->length = (uint32_t)(in - b->bytes);
    *length = (uint32_t)(out - start);
    // A decoded zero byte ends the string for every later use.
    uint8_t *nul = (uint8_t *)memchr(start, 0, *length);
    if (nul)
        *length = (uint32_t)(nul - start);
    return start;
}

// The copy lives in the arena of the compile state, since the buffer is reused by the next
// statement. NULL stands for a missing string, an empty one and a failed allocation alike.
char *MdlCopyQuotedString(MdlCompileState *cs, MdlTokenBuffer *b, uint8_t *stop)
{
    uint32_t n;
    uint8_t *s = MdlDecodeQuoted(b, stop, &n);
    if (!s || n == 0)
        return NULL;
    // The terminator is not written here, so this relies on the arena handing out zeroed memory.
    char *text = (char *)MdlArenaAlloc(cs, n + 1);
    if (text)
        memcpy(text, s, n);
    return text;
}

wchar_t *MdlCopyQuotedStringWide(MdlCompileState *cs, MdlTokenBuffer *b, uint8_t *stop)
{
    uint32_t n;
    uint8_t *s = MdlDecodeQuoted(b, stop, &n);
    if (!s || n == 0)
        return NULL;
    // n bytes convert to at most n wide characters, so n + 1 leaves room for the NUL.
    wchar_t *text = (wchar_t *)MdlArenaAlloc(cs, (n + 1) * sizeof(wchar_t));
    if (!text)
        return NULL;
    int w = MultiByteToWideChar(CP_ACP, 0, (const char *)s, (int)n, text, (int)n);
    text[w > 0 ? w : 0] = 0;
    // A failed conversion leaves an empty text, which is reported as NULL like an empty string.
    return text[0] ? text : NULL;
}

// ---- the compile loop ------------------------------------------------------------------------

MdlCompileState *MdlCompile(const wchar_t *path)
{
    // Both objects are requested before the test, so one branch can free whichever of them was
    // made.
    MdlStatement *st = MdlNewStatement();
    MdlCompileState *cs = MdlNewCompileState();
    if (!st || !cs) {
        MdlFreeStatement(st);
        MdlFreeCompileState(cs);
        return NULL;
    }
    MdlReader *r = MdlOpenReader(path);
    if (!r) {
        MdlFreeStatement(st);
        MdlFreeCompileState(cs);
        return NULL;
    }
    MdlResetRuleNames(cs);
    int rc;
    do {
        // A syntax error costs only its own statement; the loop goes on with the next one.
        rc = MdlReadStatement(st, r);
        if (rc == MDL_READ_OK)
            MdlDispatchStatement(cs, st);
    } while ((rc == MDL_READ_OK || rc == MDL_READ_SYNTAX) && !cs->outOfMemory);
    MdlResetRuleNames(cs);
    MdlCloseReader(r);
    MdlFreeStatement(st);
    // Only reaching the end of the file counts as success, and running out of memory discards the
    // whole model. A statement cut off by the end of the file, such as one with an open brace, is
    // left out without failing the compile.
    if (rc != MDL_READ_EOF || cs->outOfMemory) {
        MdlFreeCompileState(cs);
        return NULL;
    }
    return cs;
}
