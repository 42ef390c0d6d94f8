// What the bench binary's heap holds and how often it is asked for memory.
//
// The memory, start-up and frame benchmarks read it around the code they
// measure; the counts come from a counting global operator new in this binary.
#pragma once

#include <cstdint>

struct HeapCount {
    uint64_t allocations = 0;  // operator new calls since the process started
    uint64_t inUse = 0;        // bytes of the malloc heap in use now (mallinfo2)
};

HeapCount heapCount();
