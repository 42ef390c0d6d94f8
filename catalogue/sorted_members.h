// Puts an enumeration's member list into ascending byte order of names at
// compile time, for enumerations whose data is kept in several lists.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "catalogue/reflected_enum.h"

template <class E, std::size_t N>
constexpr std::array<EnumMember<E>, N> sortedByName(std::array<EnumMember<E>, N> members) {
    std::sort(members.begin(), members.end(), [](const EnumMember<E>& a, const EnumMember<E>& b) {
        return std::string_view{a.name} < std::string_view{b.name};
    });
    return members;
}
