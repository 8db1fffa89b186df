// Zero-filled global-heap blocks used by the whole shared library.
#pragma once
#include <windows.h>
#include <stddef.h>

void *MemAllocZero(size_t size);
void MemFree(void *block);
