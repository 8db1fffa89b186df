#include "mem.h"
#include <string.h>

void *MemAllocZero(size_t size)
{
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
