// Typed calls of game natives through the host.
//
// Every native is a named constant next to the code that calls it; a call
// pushes each argument as one 64-bit slot and decodes the result area at once,
// before anything else can call a native and overwrite it.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host/host.h"

// A game function, called by its hash; the name reads well in traces.
struct Native {
    uint64_t hash;
    const char* name;
};

// Three floats as the game returns coordinates.
struct Vector3 {
    float x;
    float y;
    float z;
};

namespace native_detail {

// 32-bit ints, handles, hashes and booleans sit zero-extended in the slot.
template <class T>
    requires(std::integral<T> && sizeof(T) <= 4)
uint64_t encode(T value) {
    return static_cast<uint32_t>(value);
}
template <class T>
    requires std::is_enum_v<T>
uint64_t encode(T value) {
    return encode(static_cast<std::underlying_type_t<T>>(value));
}
// A 64-bit game value (such as a text handle) is passed on unchanged.
inline uint64_t encode(uint64_t value) { return value; }
// Floats travel as their IEEE single-precision bits in the low half.
inline uint64_t encode(float value) { return std::bit_cast<uint32_t>(value); }
// Strings and in/out arguments travel as addresses.
inline uint64_t encode(const char* text) { return reinterpret_cast<uintptr_t>(text); }
inline uint64_t encode(int32_t* variable) { return reinterpret_cast<uintptr_t>(variable); }
inline uint64_t encode(uint64_t* slot) { return reinterpret_cast<uintptr_t>(slot); }

template <class R>
R decode(const uint64_t* result) {
    if constexpr (std::is_same_v<R, bool>) {
        return decode<uint32_t>(result) != 0;
    } else if constexpr (std::is_same_v<R, Vector3>) {
        // The game lays the vector out as three 8-byte aligned floats.
        const auto* bytes = reinterpret_cast<const unsigned char*>(result);
        Vector3 v{};
        std::memcpy(&v.x, bytes + 0, sizeof(float));
        std::memcpy(&v.y, bytes + 8, sizeof(float));
        std::memcpy(&v.z, bytes + 16, sizeof(float));
        return v;
    } else if constexpr (sizeof(R) == 8) {
        return static_cast<R>(*result);
    } else {
        static_assert(std::integral<R> && sizeof(R) == 4, "unsupported native result type");
        R value;
        std::memcpy(&value, result, sizeof(R));
        return value;
    }
}

}  // namespace native_detail

// Calls `native` with `args` in order and returns its result as R.
template <class R = void, class... Args>
R callNative(const Native& native, Args... args) {
    nativeInit(native.hash);
    (nativePush64(native_detail::encode(args)), ...);
    const uint64_t* result = nativeCall();
    if constexpr (!std::is_void_v<R>) {
        return native_detail::decode<R>(result);
    }
}
