// The game's hash of a name (Jenkins one-at-a-time over the lower-cased
// bytes), as its scripts name control actions and its GET_HASH_KEY answers.
#pragma once

#include <cctype>
#include <cstdint>
#include <string_view>

inline uint32_t gameHash(std::string_view name) {
    uint32_t hash = 0;
    for (const char c : name) {
        hash += static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(c)));
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}
