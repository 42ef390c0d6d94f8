// The natives the simulated game knows, by hash.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

class Host;

struct NativeHandler {
    const char* name;
    size_t argCount;  // a call with any other count is an error
    void (*run)(Host& host, const uint64_t* args, uint64_t* result);
};

// The handler for `hash`, or nullptr for a native the simulated game does not know.
const NativeHandler* findNative(uint64_t hash);

// The game's name hash (Jenkins one-at-a-time over the lower-cased name).
uint32_t hashKey(const char* name);

}  // namespace sim
