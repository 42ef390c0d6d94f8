#include "input/pad_bindings.h"

#include <cctype>

PadAction padActionHash(const char* name) {
    // Jenkins one-at-a-time over the lower-cased bytes, as the game hashes names.
    uint32_t hash = 0;
    for (const char* c = name; *c != '\0'; ++c) {
        hash += static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(*c)));
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}
