// Scanner of PJL texts: one token at a time, with a kind that says where in the reply grammar
// the token stands. Never reads past the terminating NUL.
#include "pat_pjl.h"
#include <string.h>

// Splits a PJL text into tokens with a state machine whose position lives in the caller's
// PjlLexer. After PatLexInit, each PatLexNextToken call reads one token through PatLexReadToken,
// then looks at the character behind it to choose the next state. States 1 to 6 cover the command
// line, 7 to 11 the body lines, 12 to 14 the lines indented by a tab. The lexer keeps a pointer
// into the text, which must outlive it. For "@PJL INFO STATUS", a line end, "CODE=10001", a line
// end and a form feed, the states run 1, 2, 3, 6, 7, 8, 11, 12 and back to 1.
DWORD PatLexInit(PjlLexer *lx, const char *text)
{
    lx->cursor = text;
    lx->state = 1;
    return 0;
}

// Carriage returns count as blanks, so a CR LF pair reaches the state machine as a plain line
// feed.
void PatLexSkipBlanks(PjlLexer *lx)
{
    while (*lx->cursor == ' ' || *lx->cursor == '\r')
        lx->cursor++;
}

static void PatLexStore(char *buffer, size_t size, const char *text, size_t length)
{
    if (!size)
        return;
    // A long token is cut without an error; the cursor still passes the whole of it.
    if (length > size - 1)
        length = size - 1;
    memcpy(buffer, text, length);
    // Body words may contain blanks, so "KEY =" is read as "KEY " and trimmed here. Quoted text
    // loses its trailing blanks as well.
    while (length && buffer[length - 1] == ' ')
        length--;
    buffer[length] = 0;
}

static int PatIsWordEnd(char c, int expected)
{
    switch (c) {
    case 0: case '\r': case '\n': case ':': case '=': case '[': case ']':
        return 1;
    case ' ':
        // Names in the reply body may consist of several words, so a blank ends the other kinds of
        // token but not this one.
        return expected != PJL_BODY_WORD;
    default:
        return 0;
    }
}

// Returns `expected` unless the cursor stands on the terminator, a line feed, a form feed or a
// tab, which have kinds of their own. On a delimiter such as '=' the token is empty and the cursor
// stays there.
int PatLexReadToken(PjlLexer *lx, char *buffer, size_t size, int expected)
{
    const char *p = lx->cursor;
    int single = 0;
    switch (*p) {
    case 0:
        PatLexStore(buffer, size, p, 0);
        return PJL_END; // the cursor stays on the terminator
    case '\n': single = PJL_LINE_END; break;
    case '\f': single = PJL_FORM_FEED; break;
    case '\t': single = PJL_TAB; break;
    default: break;
    }
    if (single) {
        PatLexStore(buffer, size, p, 1);
        lx->cursor++;
        PatLexSkipBlanks(lx);
        return single;
    }
    // Inside quotes delimiters and line ends are plain text. Without a closing quote the token
    // runs to the terminator, and the cursor stops on it.
    if (*p == '"') {
        const char *start = p + 1, *end = start;
        while (*end && *end != '"')
            end++;
        PatLexStore(buffer, size, start, (size_t)(end - start));
        lx->cursor = *end ? end + 1 : end;
    } else {
        const char *end = p;
        while (!PatIsWordEnd(*end, expected))
            end++;
        PatLexStore(buffer, size, p, (size_t)(end - p));
        lx->cursor = end;
    }
    PatLexSkipBlanks(lx);
    return expected;
}

static void PatLexSkip(PjlLexer *lx, int blanks)
{
    if (*lx->cursor)
        lx->cursor++;
    if (blanks)
        PatLexSkipBlanks(lx);
}

// On an error `kind` and the buffer are still set, but the state is back at 1, so the next call
// looks for the next "@PJL".
DWORD PatLexNextToken(PjlLexer *lx, char *buffer, size_t size, int *kind)
{
    DWORD result = 0;
    int k = PJL_END;
    int error = 0;
    const char *start = lx->cursor;
    switch (lx->state) {
    // Anything before the next "@PJL" is skipped. Finding none is the normal end of the text, not
    // an error.
    case 1: {
        const char *p = strstr(lx->cursor, "@PJL");
        if (!p) {
            lx->cursor += strlen(lx->cursor);
            PatLexStore(buffer, size, "", 0);
            k = PJL_END;
            break;
        }
        lx->cursor = p + 4;
        PatLexStore(buffer, size, p, 4);
        PatLexSkipBlanks(lx);
        k = PJL_PREFIX;
        lx->state = 2;
        break;
    }
    case 2:
        k = PatLexReadToken(lx, buffer, size, PJL_COMMAND);
        lx->state = k == PJL_LINE_END ? 1 : 3;
        break;
    case 3:
        k = PatLexReadToken(lx, buffer, size, PJL_SECOND);
        if (k == PJL_LINE_END)
            lx->state = 1;
        else if (*lx->cursor == ':') {
            PatLexSkip(lx, 1);
            k = PJL_SECOND_COLON;
            lx->state = 4;
        } else if (*lx->cursor == '=') {
            PatLexSkip(lx, 1);
            lx->state = 5;
        } else
            lx->state = 6;
        break;
    case 4:
        k = PatLexReadToken(lx, buffer, size, PJL_AFTER_COLON);
        // Going back to 3 lets "LPARM:PCL COPIES=2" deliver COPIES as another second word,
        // followed by its value.
        if (k == PJL_AFTER_COLON)
            lx->state = 3;
        else
            error = 1;
        break;
    case 5:
        k = PatLexReadToken(lx, buffer, size, PJL_COMMAND_VALUE);
        lx->state = k == PJL_LINE_END ? 1 : 6;
        break;
    case 6:
        k = PatLexReadToken(lx, buffer, size, PJL_LINE_END);
        if (k != PJL_LINE_END)
            error = 1;
        else if (*lx->cursor == '@' || *lx->cursor == 0x1B)
            lx->state = 1;
        else
            lx->state = 7;
        break;
    case 7:
        k = PatLexReadToken(lx, buffer, size, PJL_BODY_WORD);
        if (k != PJL_BODY_WORD)
            error = 1;
        else if (*lx->cursor == '\n')
            lx->state = 11;
        else if (*lx->cursor == '[') {
            PatLexSkip(lx, 0);
            lx->state = 9;
        } else if (*lx->cursor == '=') {
            PatLexSkip(lx, 0);
            lx->state = 8;
        } else
            error = 1;
        break;
    case 8:
        k = PatLexReadToken(lx, buffer, size, PJL_BODY_VALUE);
        if (k != PJL_BODY_VALUE)
            error = 1;
        else if (*lx->cursor == '[') {
            PatLexSkip(lx, 0);
            lx->state = 9;
        } else
            lx->state = 11;
        break;
    case 9:
        k = PatLexReadToken(lx, buffer, size, PJL_COUNT);
        if (k != PJL_COUNT)
            error = 1;
        else
            lx->state = 10;
        break;
    case 10:
        k = PatLexReadToken(lx, buffer, size, PJL_BRACKET_WORD);
        if (k != PJL_BRACKET_WORD)
            error = 1;
        else if (*lx->cursor == ']') {
            PatLexSkip(lx, 1);
            lx->state = 11;
        } else if (lx->cursor == start)
            error = 1; // a stray ':', '=' or '[' inside the brackets: no progress possible
        else
            lx->state = 10;
        break;
    case 11:
        k = PatLexReadToken(lx, buffer, size, PJL_LINE_END);
        if (k != PJL_LINE_END)
            error = 1;
        else if (*lx->cursor == '@')
            lx->state = 1;
        else if (*lx->cursor == '\t' || *lx->cursor == '\f')
            lx->state = 12;
        else
            lx->state = 7;
        break;
    case 12:
        k = PatLexReadToken(lx, buffer, size, PJL_TAB);
        if (k == PJL_FORM_FEED)
            lx->state = 1;
        else if (k == PJL_TAB)
            lx->state = 13;
        else
            error = 1;
        break;
    case 13:
        k = PatLexReadToken(lx, buffer, size, PJL_SUB_KEY);
        if (k != PJL_SUB_KEY)
            error = 1;
        else if (*lx->cursor == '=') {
            PatLexSkip(lx, 1);
            lx->state = 14;
        } else if (*lx->cursor == '\n')
            lx->state = 11;
        else
            lx->state = 14;
        break;
    case 14:
        k = PatLexReadToken(lx, buffer, size, PJL_SUB_VALUE);
        if (k == PJL_SUB_VALUE && *lx->cursor == '\n')
            lx->state = 11;
        else
            error = 1;
        break;
    default:
        error = 1;
        break;
    }
    if (error) {
        lx->state = 1;
        result = ERROR_INVALID_DATA;
    }
    // Catches a text that stops inside a command line: states 2, 3 and 5 move on without treating
    // the end as an error themselves.
    if (k == PJL_END && lx->state != 1) {
        lx->state = 1;
        result = ERROR_INVALID_DATA;
    }
    *kind = k;
    return result;
}
