// The PJL job header, page header and page trailer: the model's command groups turned into
// 8-bit text, and the blocks that carry them.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;
struct DrawingRecordStream;
struct CommandGroupList;
struct CommandNode;
struct CommandItemNode;
struct ItemNode;
struct ItemRecord;
struct OptionCommandPair;

// Runs a command group: a measuring pass (flag 0 or no buffer) adds up the length, a writing
// pass (flag not 0 and a buffer with room for the length and a NUL) writes the text.
// Negative: no text could be built.
int32_t GrHdrJobStartList(DriverContext *ctx, int32_t flag, char *buffer, int32_t *length);
int32_t GrHdrPageStartList(DriverContext *ctx, int32_t flag, char *buffer, int32_t *length);
int32_t GrHdrPageEndList(DriverContext *ctx, int32_t flag, char *buffer, int32_t *length);
int32_t GrHdrRunList(DriverContext *ctx, const CommandGroupList *group, int32_t flag, char *buffer,
                     int32_t *length);

// The walk; each returns 0, or -1 to stop it. The position is a byte count.
int32_t GrHdrRunConditional(DriverContext *ctx, const CommandGroupList *group, int32_t *pos, char *buffer);
int32_t GrHdrWalkNodes(DriverContext *ctx, const CommandNode *first, int32_t *pos, char *buffer);
int32_t GrHdrFormatItem(DriverContext *ctx, const CommandItemNode *ref, int32_t *pos, char *buffer);
int32_t GrHdrDeviceFontIds(DriverContext *ctx, int32_t *pos, char *buffer);
int32_t GrHdrSubFontTable(DriverContext *ctx, uint64_t value, const ItemNode *node, int32_t *pos, char *buffer);

// Formatters by item type.
typedef int32_t (*GrHdrFormatter)(DriverContext *ctx, uint64_t value, const ItemNode *node,
                                  const ItemRecord *rec, int32_t *pos, char *buffer);
struct HeaderFormatterEntry {
    uint16_t type;
    GrHdrFormatter format;
};
int32_t GrHdrFormatListValue(DriverContext *, uint64_t, const ItemNode *, const ItemRecord *, int32_t *, char *);
int32_t GrHdrFormatBoolean(DriverContext *, uint64_t, const ItemNode *, const ItemRecord *, int32_t *, char *);
int32_t GrHdrFormatNumber(DriverContext *, uint64_t, const ItemNode *, const ItemRecord *, int32_t *, char *);
int32_t GrHdrFormatString(DriverContext *, uint64_t, const ItemNode *, const ItemRecord *, int32_t *, char *);

// A group's condition (compiled judge cells) on the current settings: non-zero selects the
// then-chain.
int GrHdrCondition(DriverContext *ctx, uint64_t condition);

// Writers: add the text's length to the position, and with a buffer copy it NUL-terminated.
void GrHdrPut(const char *text, size_t length, int32_t *pos, char *buffer);
int32_t GrHdrPutText(const OptionCommandPair *pair, const char *text, int32_t *pos, char *buffer);
int32_t GrHdrPutPjlSet(const char *key, const char *value, int32_t *pos, char *buffer);

// The first item node of the compiled model with the keyword and variant; a node with the
// Identity bit matches any variant.
ItemNode *GrHdrFindItemNode(DriverContext *ctx, uint16_t keywordId, uint16_t variant);

// The blocks.
BOOL GrHdrSendJobHeader(DrawingRecordStream *stream, DriverContext *ctx);
BOOL GrHdrSendPageHeader(DrawingRecordStream *stream, DriverContext *ctx);
BOOL GrHdrSendPageTrailer(DrawingRecordStream *stream, DriverContext *ctx);

// ---- items with a header kind of their own -------------------------------------------------------

// Header kinds (the tag of an item record); 0 and every kind not listed format by value type.
enum GrHdrKind {
    GR_HDR_KIND_DATE_TIME = 1, GR_HDR_KIND_LENGTH = 2, GR_HDR_KIND_DRIVER_NAME = 3, GR_HDR_KIND_INI_PATH = 5,
    GR_HDR_KIND_LOG_FILE = 6, GR_HDR_KIND_DRIVER_FILE = 7, GR_HDR_KIND_FILTERED = 8, GR_HDR_KIND_SHIFT_X = 9,
    GR_HDR_KIND_SHIFT_Y = 10, GR_HDR_KIND_CHAPTER = 11, GR_HDR_KIND_DRIVER_DIR = 12, GR_HDR_KIND_LOCALIZED = 13,
    GR_HDR_KIND_CMM_MODE = 101, GR_HDR_KIND_CMM_OBJECT = 102
};

// Items with a header kind are written here; 1 when the item is done (whether or not anything
// was written), 0 when the ordinary formatting is to run.
int GrHdrFormatSpecial(DriverContext *ctx, const ItemRecord *rec, uint64_t value, const ItemNode *node,
                       int32_t *pos, char *buffer);

typedef void(WINAPI *GrHdrClockProc)(SYSTEMTIME *time);
// The clock of the date and time items (the local time; tests set a fixed one, null restores).
void GrHdrSetClock(GrHdrClockProc clock);

int32_t GrHdrDateTime(const ItemNode *node, int32_t *pos, char *buffer);
int32_t GrHdrFormatLength(DriverContext *ctx, uint64_t value, const ItemNode *node, uint32_t kind, int32_t *pos,
                          char *buffer);
int32_t GrHdrDriverName(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer);
int32_t GrHdrPrinterIniPath(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer);
int32_t GrHdrLogFileName(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer);
int32_t GrHdrDriverFileName(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer);
int32_t GrHdrFilteredText(DriverContext *ctx, uint64_t value, const ItemNode *node, int32_t *pos, char *buffer);
int32_t GrHdrChapterKeys(DriverContext *ctx, uint64_t value, const ItemNode *node, int32_t *pos, char *buffer);
int32_t GrHdrDriverDir(DriverContext *ctx, const ItemNode *node, int32_t *pos, char *buffer);
int32_t GrHdrLocalizedListText(DriverContext *ctx, uint64_t value, const ItemNode *node, int32_t *pos,
                               char *buffer);
int32_t GrHdrColorProfileName(DriverContext *ctx, const ItemNode *node, uint32_t kind, int32_t *pos, char *buffer);

// Support: the date ("yyyy/mm/dd") or time ("hh:mm:ss") in double quotes; a wide text in the
// system code page within size bytes (made safe for a quoted PJL value; empty for an empty
// text), the same in double quotes (size + 2 bytes of room); name and number; whether an
// item's raw value is one of a list; the command text of a list or Boolean item's raw value;
// the queue's "LogFileName" printer data within size bytes.
void GrHdrLocalTimeText(char *buffer, int date);
size_t GrHdrAnsiOrEmpty(char *buffer, const wchar_t *text, size_t size);
size_t GrHdrQuoted(char *buffer, const wchar_t *text, size_t size);
void GrHdrNumberedKey(char *buffer, const char *name, int32_t n);
int GrHdrItemIn(DriverContext *ctx, uint16_t id, uint32_t count, const uint32_t *values);
const char *GrHdrChapterTrayText(DriverContext *ctx, uint16_t id, uint32_t raw);
int GrHdrReadLogFileName(wchar_t *buffer, uint32_t size, DriverContext *ctx);
// Application texts in a quoted PJL value: quotes become apostrophes, control bytes spaces.
void GrHdrMakePjlSafe(char *text);
