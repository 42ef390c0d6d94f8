/*
 * Sums the heap bytes the process holds in use. On Windows it walks the busy blocks of every
 * process heap while holding that heap's lock; elsewhere it reads glibc's mallinfo2 count of
 * allocated arena bytes.
 */
#include "tests/support/heap_usage.h"

#if defined(_WIN32)
#include <windows.h>

#include <vector>

std::size_t heapBytesInUse() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::size_t inUse = 0;
    for (const HANDLE heap : heaps) {
        // A heap that cannot be locked is left out of the sum rather than walked while other
        // threads change it.
        if (!HeapLock(heap)) {
            continue;
        }
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                inUse += entry.cbData;
            }
        }
        HeapUnlock(heap);
    }
    return inUse;
}
#else
#include <malloc.h>

std::size_t heapBytesInUse() { return mallinfo2().uordblks; }
#endif
