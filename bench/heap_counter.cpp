/*
 * Replaces the global operator new and delete in this binary, so that every allocation through
 * them is counted, with malloc and free underneath so mallinfo2 sees that same heap.
 */
#include "bench/heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough: only the running total is read, never ordered against other memory.
std::atomic<uint64_t> allocations{0};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may answer null; operator new must not.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

HeapCount heapCount() {
    // Memory taken with malloc directly shows in inUse but not in the allocation count.
    return {allocations.load(std::memory_order_relaxed), static_cast<uint64_t>(mallinfo2().uordblks)};
}
