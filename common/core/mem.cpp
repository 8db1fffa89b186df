#include "mem.h"
#include <string.h>

static thread_local unsigned t_failCountdown;

void MemFailNthAlloc(unsigned n)
{
    t_failCountdown = n;
}

unsigned MemFailPending(void)
{
    return t_failCountdown;
}

void *MemAllocZero(size_t size)
{
    if (t_failCountdown && --t_failCountdown == 0)
        return NULL;
    if (size == 0)
        size = 1;
    void *block = GlobalAlloc(GPTR, size);
    if (block)
        memset(block, 0, size); // cleared once more: callers rely on it even for recycled blocks
    return block;
}

void MemFree(void *block)
{
    if (block)
        GlobalFree(block);
}
