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

// Items with a header kind of their own are written by the special formatters; non-zero when
// one wrote the item. Stand-in until the special formatters are built: no item has a header
// kind, so the ordinary formatting always runs.
int GrHdrFormatSpecial(DriverContext *ctx, const ItemRecord *rec, uint64_t value, const ItemNode *node,
                       int32_t *pos, char *buffer);
// A group's condition: non-zero selects the then-chain. Stand-in until the rule evaluator is in
// the library: every condition is false (the groups' else-chains are the plain case).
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
