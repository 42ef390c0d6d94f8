// The natives the tracking tests count and answer, by hash.
#pragma once

#include <cstdint>

inline constexpr uint64_t kAddBlipForEntity = 0x23f74c2fda6e7c61;
inline constexpr uint64_t kRemoveBlip = 0xf2c3c9da47aaa54a;
inline constexpr uint64_t kSetBlipName = 0x9cb1a1623062f402;
inline constexpr uint64_t kGetHashKey = 0xfd340785adf8cfb7;
inline constexpr uint64_t kIsPedHuman = 0xb980061da992779d;
inline constexpr uint64_t kGetPedAnimalType = 0x964000d355219fc0;
