// Zero-filled global-heap blocks used by the whole shared library.
#pragma once
#include <windows.h>
#include <stddef.h>

void *MemAllocZero(size_t size);
void MemFree(void *block);

// Makes the n-th following MemAllocZero on this thread fail (0 turns it off). Lets tests
// prove that every caller survives an allocation failure.
void MemFailNthAlloc(unsigned n);
// The allocations still to go before the armed failure (0 when none is armed).
unsigned MemFailPending(void);
