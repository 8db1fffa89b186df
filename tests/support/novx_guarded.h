// A buffer whose last byte sits right before a no-access page, so a read or write past the end
// of what a test hands over faults at once.
#pragma once
#include <windows.h>
#include <stddef.h>

struct GuardedBuffer {
    static const size_t kSpan = 160 * 1024;
    BYTE *base = nullptr;
    size_t pageSize = 4096;
    GuardedBuffer()
    {
        SYSTEM_INFO si;
        GetSystemInfo(&si);
        pageSize = si.dwPageSize;
        base = (BYTE *)VirtualAlloc(nullptr, kSpan + pageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        DWORD old;
        if (base)
            VirtualProtect(base + kSpan, pageSize, PAGE_NOACCESS, &old);
    }
    ~GuardedBuffer() { VirtualFree(base, 0, MEM_RELEASE); }
    GuardedBuffer(const GuardedBuffer &) = delete;
    GuardedBuffer &operator=(const GuardedBuffer &) = delete;
    // The last bytes before the no-access page.
    BYTE *Tail(size_t bytes) { return base + kSpan - bytes; }
};
