// The five main categories at the top of the catalogue: the root menu's rows
// and the roots of the info tree. Member names are language-file and
// state-file keys.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/reflected_enum.h"

#define BW_MAIN_CATEGORIES(X) X(CA_BIRD, 0) X(CA_FISH, 1) X(CA_MAMMAL, 2) X(CA_REPTILE, 3) X(CA_AMPHIBIAN, 4)

enum class MainCategory : int32_t {
#define BW_ENUM_ITEM(name, value) name = value,
    BW_MAIN_CATEGORIES(BW_ENUM_ITEM)
#undef BW_ENUM_ITEM
};

template <>
struct EnumTraits<MainCategory> {
#define BW_MEMBER_ITEM(name, value) EnumMember<MainCategory>{MainCategory::name, #name},
    static constexpr std::array members{BW_MAIN_CATEGORIES(BW_MEMBER_ITEM)};
#undef BW_MEMBER_ITEM
};
