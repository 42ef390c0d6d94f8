// Enumerations whose member names are known at run time.
//
// Each reflected enumeration specialises EnumTraits with its members in
// declaration order. The configuration loaders look members up by name and the
// info loader asks for names by value; nothing here runs per frame.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumMember {
    E value;
    const char* name;  // the member's name alone, without any " = value" part
};

// Specialised per enumeration with `static constexpr std::array<EnumMember<E>, N> members`.
template <class E>
struct EnumTraits;

template <class E>
constexpr auto toValue(E member) {
    return static_cast<std::underlying_type_t<E>>(member);
}

// All members in declaration order.
template <class E>
constexpr std::span<const EnumMember<E>> members() {
    return EnumTraits<E>::members;
}

// The first member whose name equals `name` exactly (case-sensitive), or none.
template <class E>
std::optional<E> fromName(std::string_view name) {
    for (const auto& member : members<E>()) {
        if (name == member.name) {
            return member.value;
        }
    }
    return std::nullopt;
}

// The first member with this value, or none.
template <class E>
std::optional<E> fromValue(std::underlying_type_t<E> value) {
    for (const auto& member : members<E>()) {
        if (toValue(member.value) == value) {
            return member.value;
        }
    }
    return std::nullopt;
}

// The name of the member with this value, or nullptr when there is none.
template <class E>
const char* nameOf(std::underlying_type_t<E> value) {
    for (const auto& member : members<E>()) {
        if (toValue(member.value) == value) {
            return member.name;
        }
    }
    return nullptr;
}
