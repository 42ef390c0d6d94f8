// The seven menu controls that key bindings produce.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/reflected_enum.h"

#define BW_CONTROLS(X) X(SELECT, 0) X(CANCEL, 1) X(UP, 2) X(DOWN, 3) X(LEFT, 4) X(RIGHT, 5) X(MENU, 6)

enum class Control : int32_t {
#define BW_ENUM_ITEM(name, value) name = value,
    BW_CONTROLS(BW_ENUM_ITEM)
#undef BW_ENUM_ITEM
};

template <>
struct EnumTraits<Control> {
#define BW_MEMBER_ITEM(name, value) EnumMember<Control>{Control::name, #name},
    static constexpr std::array members{BW_CONTROLS(BW_MEMBER_ITEM)};
#undef BW_MEMBER_ITEM
};
