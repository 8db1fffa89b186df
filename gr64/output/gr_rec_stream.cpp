// The chunked record buffer of a page and the writing of the job's bytes.
#include "gr_rec.h"
#include "gr_pdev.h"
#include <string.h>

// Buffers records in a list of chunks, sends them as blocks and can take back the newest ones. The
// first chunk is part of the stream itself; later ones come from the spare list or the pool.
// GrRecReserve extends the current chunk and may flush when it is full; GrRecFlush sends, frees
// and resets, and counts up flushes so that older marks are recognised as stale. GrRecReset cuts
// the list without freeing, so further chunks must be released before it runs. It leaves the
// spares and the flush count alone.
void GrRecReset(DrawingRecordStream *stream)
{
    RecordChunk *first = &stream->first.header;
    first->next = NULL;
    first->write = stream->first.space;
    first->end = stream->first.space + GR_CHUNK_SPACE;
    stream->head = stream->current = first;
    stream->pending = 0;
    stream->records = 0;
}

// A chunk of exactly that many bytes: a spare one when there is one (the newest first, whose
// memory is most likely still in the cache), else a new pool block.
static RecordChunk *GrRecTakeChunk(DrawingRecordStream *stream, size_t bytes)
{
    // Walking the links rather than the chunks lets the first spare be unlinked in the same way as
    // a later one.
    for (RecordChunk **link = &stream->spare; *link; link = &(*link)->next) {
        RecordChunk *chunk = *link;
        if ((size_t)(chunk->end - (uint8_t *)chunk) == bytes) {
            *link = chunk->next;
            stream->spareBytes -= (uint32_t)bytes;
            return chunk;
        }
    }
    return (RecordChunk *)GrPoolAlloc(stream->pdev->pool, bytes);
}

// A chunk no longer linked into the stream: kept as a spare within the limit, else freed.
static void GrRecGiveChunk(DrawingRecordStream *stream, RecordChunk *chunk)
{
    size_t bytes = (size_t)(chunk->end - (uint8_t *)chunk);
    // Chunks are kept only if they fit in what is left of the limit, so spareBytes stays within it
    // and this subtraction does not wrap.
    if (bytes > GR_SPARE_LIMIT - stream->spareBytes) {
        GrPoolFree(stream->pdev->pool, chunk);
        return;
    }
    chunk->next = stream->spare;
    stream->spare = chunk;
    stream->spareBytes += (uint32_t)bytes;
}

// Hands out n bytes that are not cleared. The call may flush, which ends the life of record
// pointers obtained earlier. NULL means a bad size, a failed flush or no memory.
uint8_t *GrRecReserve(DrawingRecordStream *stream, uint32_t n)
{
    if (n == 0 || n > 0x7FFFFFFFu - GR_CHUNK_SPACE)
        return NULL;
    RecordChunk *chunk = stream->current;
    // A record must leave at least one byte of its chunk free.
    if ((size_t)(chunk->end - chunk->write) <= n) {
        // The threshold is looked at only when a chunk is full, so pending can pass it for a
        // while. Flushing before taking a chunk lets the freed ones be reused at once.
        if (stream->pending > GR_FLUSH_THRESHOLD && !GrRecFlush(stream))
            return NULL;
        size_t bytes = GrRecChunkSize(n);
        RecordChunk *fresh = GrRecTakeChunk(stream, bytes);
        if (!fresh)
            return NULL;
        fresh->next = NULL;
        fresh->write = (uint8_t *)(fresh + 1);
        fresh->end = (uint8_t *)fresh + bytes;
        // Linked through stream->current, not through the local chunk: a flush may have freed that
        // one and gone back to the embedded chunk. The new chunk is linked only once it is
        // complete, so a failed allocation leaves the list intact.
        stream->current->next = fresh;
        stream->current = fresh;
        chunk = fresh;
    }
    uint8_t *at = chunk->write;
    chunk->write += n;
    stream->pending += n;
    stream->records++;
    return at;
}

// Gives back the unused tail of the newest record. It changes neither the record's own length
// field nor pending.
void GrRecAlignEnd(DrawingRecordStream *stream, uint8_t *recordEnd)
{
    RecordChunk *chunk = stream->current;
    uintptr_t base = (uintptr_t)(chunk == &stream->first.header ? stream->first.space
                                                                 : (uint8_t *)(chunk + 1));
    uintptr_t end = (uintptr_t)recordEnd;
    // Rounds the distance from the start of the chunk's space, not the address: an end 10 bytes in
    // becomes 12.
    end = base + ((end - base + 3) & ~(uintptr_t)3);
    // The write position can only move back here; an end beyond it is ignored.
    if (end >= base && end <= (uintptr_t)chunk->write)
        chunk->write = (uint8_t *)end;
}

void GrRecSetMark(DrawingRecordStream *stream, GrRecMark *mark)
{
    mark->chunk = stream->current;
    mark->write = stream->current->write;
    mark->pending = stream->pending;
    mark->records = stream->records;
    mark->flushes = stream->flushes;
}

// Drops everything recorded since the mark and gives back the chunks opened after it. The mark
// itself is not changed, so it can serve again.
BOOL GrRecRollback(DrawingRecordStream *stream, const GrRecMark *mark)
{
    // After a flush the marked records have left the buffer and the marked chunk may be freed, so
    // nothing is touched.
    if (stream->flushes != mark->flushes)
        return FALSE;
    RecordChunk *chunk = mark->chunk->next;
    while (chunk) {
        // Read before the chunk is given away, since that either frees it or reuses next for the
        // spare list.
        RecordChunk *next = chunk->next;
        GrRecGiveChunk(stream, chunk);
        chunk = next;
    }
    mark->chunk->next = NULL;
    mark->chunk->write = mark->write;
    stream->current = mark->chunk;
    stream->pending = mark->pending;
    stream->records = mark->records;
    return TRUE;
}

// Reserves a record together with a mark that removes it again. On failure the mark is not
// written.
uint8_t *GrRecReserveMarked(DrawingRecordStream *stream, uint32_t n, GrRecMark *mark)
{
    uint8_t *p = GrRecReserve(stream, n);
    if (p) {
        // Marking before the reservation would go stale if it flushed. So the mark is taken
        // afterwards and moved back by one record: with pending 124 after a 24-byte record it
        // stores 100.
        GrRecSetMark(stream, mark);
        mark->write = p;
        mark->pending -= n;
        mark->records--;
    }
    return p;
}

static uint8_t *GrRecChunkSpace(DrawingRecordStream *stream, RecordChunk *chunk)
{
    return chunk == &stream->first.header ? stream->first.space : (uint8_t *)(chunk + 1);
}

// Sends each chunk as a block of its own and stops at the first failure; blocks written before
// that stay written.
BOOL GrRecSendChunks(DrawingRecordStream *stream)
{
    PdevState *pdev = stream->pdev;
    for (RecordChunk *chunk = stream->head; chunk; chunk = chunk->next) {
        // The records of a pass-through job's first page never leave the driver.
        if (pdev && pdev->passThrough && pdev->pageCount == 1)
            return TRUE;
        uint8_t *space = GrRecChunkSpace(stream, chunk);
        uint32_t used = (uint32_t)(chunk->write - space);
        if (!GrRecWriteBlockHeader(stream, GR_BLOCK_RECORDS, used))
            return FALSE;
        // A chunk can be empty, for example the embedded one when a flush came just before a new
        // chunk was linked. It then goes out as a header with length 0.
        if (used && !GrRecWrite(stream, space, used))
            return FALSE;
    }
    return TRUE;
}

// Releases all chunks but the embedded head. The current pointer may now refer to a released
// chunk, so a reset has to follow before the next reservation.
void GrRecFreeChunks(DrawingRecordStream *stream)
{
    RecordChunk *chunk = stream->head ? stream->head->next : NULL;
    while (chunk) {
        RecordChunk *next = chunk->next;
        GrRecGiveChunk(stream, chunk);
        chunk = next;
    }
    if (stream->head)
        stream->head->next = NULL;
}

BOOL GrRecFlush(DrawingRecordStream *stream)
{
    // An empty stream is not counted as a flush, so marks taken on it stay valid.
    if (stream->pending == 0)
        return TRUE;
    BOOL sent = GrRecSendChunks(stream);
    // Unsent records are lost with a failed send: the stream starts over either way.
    GrRecFreeChunks(stream);
    GrRecReset(stream);
    stream->flushes++;
    return sent;
}

// Writes in pieces of at most GR_WRITE_PIECE bytes. A short write counts as a failure and flags
// the job, though earlier pieces are already out.
BOOL GrRecWrite(DrawingRecordStream *stream, const void *data, uint32_t count)
{
    const uint8_t *at = (const uint8_t *)data;
    while (count) {
        uint32_t piece = count < GR_WRITE_PIECE ? count : GR_WRITE_PIECE;
        // Without a bound output nothing can be delivered: the job fails rather than print
        // nothing with every write reported as done.
        DWORD written = 0;
        if (!stream->write || !stream->write(stream->output, (LPVOID)at, piece, &written) ||
            written != piece) {
            if (stream->pdev)
                stream->pdev->jobFlags |= GR_JOB_WRITE_ERROR;
            return FALSE;
        }
        at += piece;
        count -= piece;
    }
    return TRUE;
}

BOOL GrRecWriteBlockHeader(DrawingRecordStream *stream, uint8_t type, uint32_t length)
{
    OutputBlockHeader header = {type, {0, 0, 0}, length};
    return GrRecWrite(stream, &header, sizeof header);
}

// Asks the callback twice, first for the length with no buffer, then for the text. The block goes
// directly to the output, ahead of records still buffered, so a caller who needs them in order
// must flush first.
BOOL GrRecSendTextBlock(DrawingRecordStream *stream, DriverContext *ctx, uint8_t type,
                        GrTextBlockProc callback)
{
    int32_t length = 0;
    if (callback(ctx, 0, NULL, &length) < 0 || length < 0)
        return FALSE;
    uint8_t *block = (uint8_t *)GrPoolAlloc(stream->pdev->pool, (size_t)length + 12);
    if (!block)
        return FALSE;
    OutputBlockHeader header = {type, {0, 0, 0}, (uint32_t)length};
    memcpy(block, &header, sizeof header);
    int32_t filled = 0;
    // The text starts after the 8-byte header. A second answer that differs from the announced
    // length is refused, because the header already holds that length.
    BOOL ok = callback(ctx, length, (char *)block + 8, &filled) >= 0 && filled == length;
    if (ok)
        ok = GrRecWrite(stream, block, (uint32_t)length + 8);
    GrPoolFree(stream->pdev->pool, block);
    return ok;
}

BOOL GrEscPassThrough(DrawingRecordStream *stream, const void *data, uint32_t count)
{
    // Buffered records must go out first, or the raw data would overtake them.
    if (!GrRecFlush(stream))
        return FALSE;
    return GrRecWrite(stream, data, count);
}
