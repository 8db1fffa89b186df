// The PJL reply scanner and the keyword tables of the reply dispatcher.
#pragma once
#include "pat_record.h"

enum : int {
    PJL_PREFIX = 1,
    PJL_COMMAND = 2,
    PJL_LINE_END = 3,
    PJL_SECOND = 4,
    PJL_SECOND_COLON = 5,
    PJL_AFTER_COLON = 6,
    PJL_COMMAND_VALUE = 7,
    PJL_BODY_WORD = 8,
    PJL_BODY_VALUE = 9,
    PJL_COUNT = 10,
    PJL_BRACKET_WORD = 11,
    PJL_SUB_KEY = 12,
    PJL_SUB_VALUE = 13,
    PJL_FORM_FEED = 14,
    PJL_TAB = 15,
    PJL_END = 255,
};

struct PjlLexer {
    const char *cursor;
    int32_t state;
};

enum { PJL_TOKEN_SIZE = 33, PJL_ECHO_TOKEN_SIZE = 100 };

DWORD PatLexInit(PjlLexer *lx, const char *text);
void PatLexSkipBlanks(PjlLexer *lx);
int PatLexReadToken(PjlLexer *lx, char *buffer, size_t size, int expected);
DWORD PatLexNextToken(PjlLexer *lx, char *buffer, size_t size, int *kind);

// One reply text being taken in: its scanner and the tails of the record's lists.
struct ReplyIntake {
    PjlLexer lx;
    InfoTails tails;
};

typedef DWORD (*ReplyHandler)(ReplyIntake *in, PrnInfoEx *r, int64_t rowValue);

struct ReplyHandlerRow {
    const char *keywords[5];
    ReplyHandler handler;
    int64_t value;
};
