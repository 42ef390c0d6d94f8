// Bytes the process's heap holds in use, for tests that watch for growth.
#pragma once

#include <cstddef>

// On Linux the malloc arena's bytes in use; on Windows the busy blocks of
// every heap of the process. Costly on Windows: call it now and then, not per
// allocation.
std::size_t heapBytesInUse();
