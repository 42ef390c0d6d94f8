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
    // Arguments that are addresses, by bit (bit i: argument i): of a text, or
    // of a slot the game writes. A record of calls shows what they point to.
    uint32_t textArgs = 0;
    uint32_t slotArgs = 0;
};

// The handler for `hash`, or nullptr for a native the simulated game does not know.
const NativeHandler* findNative(uint64_t hash);

}  // namespace sim
