// The process-wide references that name font tables held by items of the settings.
#include "font.h"
#include "mem.h"
#include <windows.h>

// Reference = generation << 16 | (slot + 1): a freed slot taken again answers to a new
// reference, so a stale one finds nothing instead of another table.
struct FontTableSlot {
    // Null marks the slot as free.
    void *rows;
    // Kept when the slot is freed, so that the next registration can step it on.
    uint16_t generation;
};
// The slot number plus one must fit the low 16 bits of a reference, so the last index is 0xFFFE.
#define FONT_TABLE_SLOTS_MAX 0xFFFFu
static FontTableSlot *g_fontSlots;
static uint32_t g_fontSlotCount;
static SRWLOCK g_fontLock = SRWLOCK_INIT;

uint32_t FontTableRegister(void *rows)
{
    if (!rows)
        return 0;
    uint32_t ref = 0;
    AcquireSRWLockExclusive(&g_fontLock);
    uint32_t i = 0;
    while (i < g_fontSlotCount && g_fontSlots[i].rows)
        i++;
    // The table grows from 64 by doubling. Slots keep their index when copied, so references given
    // out earlier stay valid.
    if (i == g_fontSlotCount && g_fontSlotCount < FONT_TABLE_SLOTS_MAX) {
        uint32_t grown = g_fontSlotCount ? g_fontSlotCount * 2 : 64;
        if (grown > FONT_TABLE_SLOTS_MAX)
            grown = FONT_TABLE_SLOTS_MAX;
        FontTableSlot *slots = (FontTableSlot *)MemAllocZero(grown * sizeof(FontTableSlot));
        if (slots) {
            for (uint32_t k = 0; k < g_fontSlotCount; k++)
                slots[k] = g_fontSlots[k];
            MemFree(g_fontSlots);
            g_fontSlots = slots;
            g_fontSlotCount = grown;
        }
    }
    if (i < g_fontSlotCount) {
        FontTableSlot *s = &g_fontSlots[i];
        s->rows = rows;
        s->generation = (uint16_t)(s->generation + 1 ? s->generation + 1 : 1);
        // The first use of slot 0 gives 0x00010001; once freed and taken again it gives
        // 0x00020001.
        ref = (uint32_t)s->generation << 16 | (i + 1);
    }
    ReleaseSRWLockExclusive(&g_fontLock);
    return ref;
}

// Call with g_fontLock held: the returned pointer leads into the array, which a growing
// registration replaces.
static FontTableSlot *FontSlotOf(uint32_t ref)
{
    uint32_t i = (ref & 0xFFFFu) - 1;
    if ((ref & 0xFFFFu) == 0 || i >= g_fontSlotCount)
        return NULL;
    FontTableSlot *s = &g_fontSlots[i];
    return s->rows && s->generation == (ref >> 16) ? s : NULL;
}

// The lock covers the lookup only; the rows may be used until their reference is freed.
void *FontTableRows(uint32_t ref)
{
    AcquireSRWLockShared(&g_fontLock);
    FontTableSlot *s = FontSlotOf(ref);
    void *rows = s ? s->rows : NULL;
    ReleaseSRWLockShared(&g_fontLock);
    return rows;
}

void FontTableFree(uint32_t ref)
{
    AcquireSRWLockExclusive(&g_fontLock);
    FontTableSlot *s = FontSlotOf(ref);
    void *rows = NULL;
    if (s) {
        rows = s->rows;
        // Cleared under the lock, so a second free of the same reference finds no slot.
        s->rows = NULL;
    }
    ReleaseSRWLockExclusive(&g_fontLock);
    MemFree(rows);
}
