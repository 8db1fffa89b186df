// The job byte stream: typed output blocks, the chunked buffer of drawing records and the
// builders of every drawing record.
#pragma once
#include <windows.h>
#include <stdint.h>

struct PdevState;
struct DriverContext;

// ---- output blocks ------------------------------------------------------------------

// Every block starts with this 8-byte header; the payload follows at once.
#pragma pack(push, 1)
struct OutputBlockHeader {
    uint8_t type;
    uint8_t reserved[3];
    uint32_t length;          // payload bytes, little-endian
};
#pragma pack(pop)
static_assert(sizeof(OutputBlockHeader) == 8, "block header");

enum GrBlockType : uint8_t {
    GR_BLOCK_PAGE_MARKER = 0xF0,
    GR_BLOCK_PAGE_TRAILER = 0xF1,
    GR_BLOCK_JOB_TEXT = 0xF3,
    GR_BLOCK_PAGE_HEADER = 0xF4,
    GR_BLOCK_RECORDS = 0xF5,
    GR_BLOCK_DEVMODE = 0xF7
};

// Output is handed on in pieces of at most this many bytes.
#define GR_WRITE_PIECE 4096u

// ---- the record buffer ----------------------------------------------------------------

#define GR_CHUNK_SPACE 10240u
#define GR_CHUNK_HEADER 24u
// A flush happens before a new chunk is taken once more than this is pending.
#define GR_FLUSH_THRESHOLD 0x100000u
// Chunks of a flush are kept for the records after it up to this many bytes: records then land
// in memory already touched instead of fresh pool blocks every megabyte.
#define GR_SPARE_LIMIT (2 * GR_FLUSH_THRESHOLD + 0x40000u)

struct RecordChunk {
    RecordChunk *next;
    uint8_t *write;           // where the next record goes
    uint8_t *end;             // one past the last usable byte
};
static_assert(sizeof(RecordChunk) == GR_CHUNK_HEADER, "chunk header");

// Write procedure of the bound output: (output handle, data, bytes, bytes written out).
typedef BOOL(WINAPI *GrWriteProc)(HANDLE output, LPVOID data, DWORD count, LPDWORD written);

struct DrawingRecordStream {
    HANDLE printer;
    PdevState *pdev;
    struct {
        RecordChunk header;
        uint8_t space[GR_CHUNK_SPACE];
    } first;
    RecordChunk *head;
    RecordChunk *current;
    uint32_t pending;
    uint32_t records;
    uint32_t flushes;         // flushes so far: a record begun before one can no longer be taken back
    RecordChunk *spare;       // pool blocks of sent chunks, newest first, for the next chunks
    uint32_t spareBytes;
    HMODULE outputModule;
    HANDLE output;            // handle from the output's start-document or open procedure
    GrWriteProc write;
};

// Bytes of a chunk taken for a reservation of n bytes: the header and a multiple of the chunk
// space that holds n.
static inline size_t GrRecChunkSize(uint32_t n)
{
    return (size_t)((n - 1) / GR_CHUNK_SPACE) * GR_CHUNK_SPACE + GR_CHUNK_SPACE + GR_CHUNK_HEADER;
}

void GrRecReset(DrawingRecordStream *stream);
uint8_t *GrRecReserve(DrawingRecordStream *stream, uint32_t n);
void GrRecAlignEnd(DrawingRecordStream *stream, uint8_t *recordEnd);
// A place in the stream, to give back everything reserved after it (while no flush happened).
struct GrRecMark {
    RecordChunk *chunk;
    uint8_t *write;
    uint32_t pending, records, flushes;
};
void GrRecSetMark(DrawingRecordStream *stream, GrRecMark *mark);
// Gives back what was reserved since the mark; FALSE (nothing changed) when a flush has sent
// part of it.
BOOL GrRecRollback(DrawingRecordStream *stream, const GrRecMark *mark);
// Reserves n bytes and marks the place just before them (a flush the reservation made is
// behind the mark).
uint8_t *GrRecReserveMarked(DrawingRecordStream *stream, uint32_t n, GrRecMark *mark);
BOOL GrRecFlush(DrawingRecordStream *stream);
BOOL GrRecSendChunks(DrawingRecordStream *stream);
void GrRecFreeChunks(DrawingRecordStream *stream);
BOOL GrRecWrite(DrawingRecordStream *stream, const void *data, uint32_t count);
// Writes an 8-byte block header.
BOOL GrRecWriteBlockHeader(DrawingRecordStream *stream, uint8_t type, uint32_t length);

// Template callback of a text block: (context, buffer size, buffer or null, length out);
// negative on failure, with a null buffer it only measures.
typedef int32_t (*GrTextBlockProc)(DriverContext *ctx, int32_t size, char *buffer, int32_t *length);
BOOL GrRecSendTextBlock(DrawingRecordStream *stream, DriverContext *ctx, uint8_t type,
                        GrTextBlockProc callback);

// Flushes the pending records, then writes the bytes as they stand, without a block header.
BOOL GrEscPassThrough(DrawingRecordStream *stream, const void *data, uint32_t count);

// ---- drawing records ----------------------------------------------------------------------

enum GrRecordOpcode : uint8_t {
    GR_OP_RECT = 0x10, GR_OP_PATH_BEZIER = 0x11, GR_OP_PATH_LINES = 0x12, GR_OP_SPANS = 0x13,
    GR_OP_IMAGE = 0x20, GR_OP_COLOR = 0x30, GR_OP_ROP3 = 0x31, GR_OP_BACKMODE = 0x32,
    GR_OP_PEN = 0x33, GR_OP_DASH_PHASE = 0x34, GR_OP_LINE_CAP = 0x35, GR_OP_LINE_JOIN = 0x36,
    GR_OP_CLIP_OFF = 0x37, GR_OP_BRUSH = 0x40, GR_OP_FONT = 0x50, GR_OP_PLACEMENT = 0x51,
    GR_OP_TEXT_RUN = 0x52, GR_OP_GLYPH_CACHED = 0x53, GR_OP_GLYPH_DOWNLOAD = 0x54,
    GR_OP_GLYPH_POSITIONS = 0x55, GR_OP_DEVICE_FONT = 0x56, GR_OP_GLYPH_UNCACHED = 0x57,
    GR_OP_PAGE_BEGIN = 0x60, GR_OP_PAGE_END = 0x61
};

// Rectangle record modes.
#define GR_RECT_FILL 1
#define GR_RECT_CLIP 5

// Span list flags.
#define GR_SPANS_FIRST 0x02
#define GR_SPANS_MIDDLE 0x04
#define GR_SPANS_LAST 0x08
#define GR_SPANS_WIDE 0x10
#define GR_SPANS_MAX 2000

// Colour record flags.
#define GR_COLOR_FORE 0x01
#define GR_COLOR_BACK 0x08
#define GR_COLOR_THIRD 0x10
#define GR_COLOR_TEXT 0x40
#define GR_COLOR_MANAGED 0x80

// Colour modes of a drawing call.
#define GR_CMODE_FILL 0
#define GR_CMODE_STROKE 1
#define GR_CMODE_TEXT 2
#define GR_CMODE_FILL_STROKE 3
#define GR_CMODE_BLT 4

// The colours a drawing call hands to the colour record. Colours are device colours (red in
// bits 16-23) until GrDrawSwapColors turns them so that their low byte is red.
struct ColorState {
    uint8_t foreMix;          // ROP2 code 1 to 16
    int16_t backMode;         // 1 transparent, 2 opaque (background colour sent)
    uint32_t back;
    uint32_t fore;
    uint32_t third;           // pen colour of a combined fill and stroke
    int16_t thirdFlag;
    int16_t colorMode;        // GR_CMODE_*
    uint32_t hostIcm;         // colours already managed by the host
};

// Brush kinds.
#define GR_BRUSH_SOLID 0
#define GR_BRUSH_MONO 2
#define GR_BRUSH_RGB 3
#define GR_BRUSH_SIZE 32
#define GR_BRUSH_MONO_BYTES (GR_BRUSH_SIZE * GR_BRUSH_SIZE / 8)
#define GR_BRUSH_RGB_BYTES (GR_BRUSH_SIZE * GR_BRUSH_SIZE * 3)

// A realized brush: a solid colour, or a 32 x 32 pattern of 1 bit (two colours) or 24 bits
// per pixel. The pattern follows the structure in the same allocation (none for a solid one).
struct RealizedBrush {
    uint16_t kind;            // GR_BRUSH_*
    uint32_t first;           // colour of the 1 bits (device colour)
    uint32_t second;          // colour of the 0 bits
    uint16_t bitsPerPixel;    // 1 or 24
    uint16_t size;            // 32
    uint32_t hostIcm;
    uint8_t *pattern;         // rows top first; null for a solid brush
};

// The font description of the font records, in the text output's terms.
struct GrFontDescription {
    uint8_t italic, bold, vertical, glyphIndices;
    uint8_t kind;             // 1 to 4, anything else sets no kind bit
    uint8_t charset, pitchAndFamily;
    uint16_t weight, escapement, emWidth, emHeight, internalLeading, defaultChar;
    char faceName[260];
};

struct GrRect {
    int32_t left, top, right, bottom;
};

uint8_t *GrRecRect(DrawingRecordStream *s, const GrRect *rect, const GrRect *second, uint8_t mode);
uint8_t *GrRecClipRect(DrawingRecordStream *s, const GrRect *rect);
// A path record from prepared subpath bytes (count, start point, entries); the path Parts
// build the subpaths from PATHOBJs.
uint8_t *GrRecPath(DrawingRecordStream *s, int bezier, uint8_t modeAndFlags, const GrRect *bounds,
                   uint32_t complexity, const uint8_t *subpaths, uint32_t subpathBytes);
uint8_t *GrRecSpans(DrawingRecordStream *s, const uint8_t *spans, uint32_t bytes, uint8_t flags,
                    const GrRect *bounds);
// An image for the image writers: rows of its source surface (scan 0 and the distance from one
// row to the next, negative for a bottom-up surface), the format word (bits 0-3 depth code 0,
// 1, 2 or 4; 0x80 bit-block transfer; 0x800 colours managed by the host; 0x20000 reduced for
// lack of memory) and the palette (blue, green, red per entry) or none.
#define GR_IMG_BLT 0x80u
#define GR_IMG_HOST_ICM 0x800u
#define GR_IMG_REDUCED 0x20000u
struct GrImgBands;
struct GrImageDesc {
    int32_t dstX, dstY, dstWidth, dstHeight;
    int32_t srcX, srcY;
    uint32_t width, height;
    uint32_t format;
    const uint8_t *scan0;
    int32_t rowStride;
    const uint8_t *palette;
    GrImgBands *bands;        // rows made a band at a time (the batched writers only); null: from scan0
};
// Bytes of one image row of the record.
uint32_t GrRecImageRowBytes(uint32_t width, uint32_t format);
// The image record whole in one reservation (header, palette and rows).
uint8_t *GrRecImageRows(DrawingRecordStream *s, const GrImageDesc *image);
// Bits per pixel of a depth code (0 for none of 1, 4, 8, 24) and the palette bytes it carries.
uint32_t GrRecImageBits(uint32_t format);
// Fills the 56-byte header of an image record of the given total length; the format byte
// gets 0x20 without a palette, byte 3 gets 0x04 in banding mode.
void GrRecImageHeader(uint8_t *p, const GrImageDesc *image, int withPalette, uint32_t length, int banding);
uint8_t *GrRecColor(DrawingRecordStream *s, const ColorState *color);
uint8_t *GrRecRop3(DrawingRecordStream *s, uint8_t rop3);
uint8_t *GrRecBackMode(DrawingRecordStream *s, uint8_t mode);
uint8_t *GrRecPen(DrawingRecordStream *s, uint16_t width, uint32_t dash, uint8_t unit);
uint8_t *GrRecDashOffset(DrawingRecordStream *s, uint8_t phase);
uint8_t *GrRecLineCap(DrawingRecordStream *s, uint8_t cap);
uint8_t *GrRecLineJoin(DrawingRecordStream *s, uint8_t join, uint32_t miterLimit256);
uint8_t *GrRecClipReset(DrawingRecordStream *s);
uint8_t *GrRecBrushPattern(DrawingRecordStream *s, const RealizedBrush *brush);
uint8_t *GrRecFont(DrawingRecordStream *s, const GrFontDescription *font);
uint8_t *GrRecDeviceFont(DrawingRecordStream *s, const GrFontDescription *font);
uint8_t *GrRecTextPlacement(DrawingRecordStream *s, const GrRect *cell, int32_t x, int32_t y,
                            uint16_t ch);
uint8_t *GrRecTextPlacementPath(DrawingRecordStream *s, const GrRect *cell, int32_t x, int32_t y,
                                uint16_t ch, const uint8_t *outline, uint32_t outlineBytes);
uint8_t *GrRecGlyphRun(DrawingRecordStream *s, const GrRect *background, int32_t x, int32_t y,
                       const uint16_t *chars, uint16_t count, const int16_t *advances,
                       uint16_t advanceCount);
uint8_t *GrRecGlyphBitmap(DrawingRecordStream *s, int cached, const GrRect *rect, uint8_t flags,
                          uint16_t ch, int32_t refX, int32_t refY, int32_t left, int32_t top,
                          uint32_t width, uint32_t height, const uint8_t *bits, uint32_t reserved,
                          uint32_t count, uint8_t coding);
uint8_t *GrRecFontData(DrawingRecordStream *s, uint8_t flags, uint16_t ch, uint32_t width,
                       uint32_t height, const uint8_t *bits, uint32_t reserved, uint32_t count,
                       uint8_t coding);
struct GrGlyphPosition {
    int16_t dx, dy;
    uint16_t ch;
};
uint8_t *GrRecGlyphPositions(DrawingRecordStream *s, const GrRect *background, uint8_t flags,
                             int32_t x, int32_t y, const GrGlyphPosition *entries, uint16_t count);
uint8_t *GrRecPageBegin(DrawingRecordStream *s, uint32_t width, uint32_t height, uint16_t xdpi,
                        uint16_t ydpi);
uint8_t *GrRecPageEnd(DrawingRecordStream *s);
