// The PJL texts of an item's allowed values, for the external driver API.
#include "pjl.h"
#include "mem.h"
#include "val_conditions.h"
#include <string.h>

// Writes the allowed texts one after another, each with its terminator, and a further zero at the
// end: "ON" and "OFF" need 3 + 4 + 1 = 8 bytes. Returns 0 when done or when there is nothing to
// list, 1 when the buffer is null or too small, with the size in needed, and -1 without memory.
int PjlListItemValueTexts(DriverContext *ctx, uint16_t item, int32_t size, char *buffer, int32_t *needed)
{
    if (needed)
        *needed = 0;
    const ConditionEntry *entry = ValFindConditionEntry(ctx, item, VAL_KIND_VALUES | VAL_KIND_GATED);
    if (!entry || !entry->values || !entry->values->rows || entry->values->count == 0)
        return 0;
    uint64_t count = entry->values->count;
    size_t *lengths = (size_t *)MemAllocZero((size_t)count * sizeof(size_t));
    if (!lengths)
        return -1;
    int64_t total = 0;
    for (uint64_t r = 0; r < count; r++) {
        const ConditionValue *row = &entry->values->rows[r];
        // Each row is tested once and its length kept, so the copying pass takes exactly the rows
        // that were measured. Length 0 marks a skipped row.
        if (row->pjlText && ValIsCandidateAllowed(ctx, entry, row)) {
            lengths[r] = strlen(row->pjlText) + 1;
            total += (int64_t)lengths[r];
        }
    }
    int result = 0;
    if (total > 0) {
        total += 1;
        if (needed)
            *needed = (int32_t)total;
        if (!buffer || size < total) {
            result = 1;
        } else {
            char *at = buffer;
            for (uint64_t r = 0; r < count; r++) {
                if (lengths[r]) {
                    memcpy(at, entry->values->rows[r].pjlText, lengths[r]);
                    at += lengths[r];
                }
            }
            *at = 0;
        }
    }
    MemFree(lengths);
    return result;
}
