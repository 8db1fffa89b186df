// The per-PDEV pool: every block of a PDEV is a global-heap block linked to the one taken
// before it, so the whole PDEV is freed at once.
#include "gr_pdev.h"

struct GrPoolBlock {
    GrPoolBlock *older;
    // the caller's bytes follow, 16-byte aligned
    uint64_t pad;
};

PdevPool *GrPoolCreate(void)
{
    PdevPool *pool = (PdevPool *)GlobalAlloc(GMEM_FIXED, sizeof(PdevPool));
    if (pool) {
        pool->newest = NULL;
        pool->failAfter = -1;
    }
    return pool;
}

void *GrPoolAlloc(PdevPool *pool, size_t bytes)
{
    if (!pool || bytes > ((size_t)-1) - sizeof(GrPoolBlock))
        return NULL;
    if (pool->failAfter == 0)
        return NULL;
    if (pool->failAfter > 0)
        pool->failAfter--;
    GrPoolBlock *block = (GrPoolBlock *)GlobalAlloc(GMEM_FIXED, sizeof(GrPoolBlock) + bytes);
    if (!block)
        return NULL;
    block->older = (GrPoolBlock *)pool->newest;
    pool->newest = block;
    return block + 1;
}

void GrPoolFree(PdevPool *pool, void *p)
{
    if (!pool || !p)
        return;
    GrPoolBlock **link = (GrPoolBlock **)&pool->newest;
    while (*link) {
        GrPoolBlock *block = *link;
        if (block + 1 == p) {
            *link = block->older;
            GlobalFree(block);
            return;
        }
        link = &block->older;
    }
}

void GrPoolDestroy(PdevPool *pool)
{
    if (!pool)
        return;
    GrPoolBlock *block = (GrPoolBlock *)pool->newest;
    while (block) {
        GrPoolBlock *older = block->older;
        GlobalFree(block);
        block = older;
    }
    GlobalFree(pool);
}

void GrPoolFailAfter(PdevPool *pool, int32_t allocations)
{
    if (pool)
        pool->failAfter = allocations;
}
