// The controls that key bindings produce: the seven of the menu, UNDO, which
// takes back the last change while the menu is open, and BLIPS, which
// switches all of Brushwatch's blips off and on again.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/reflected_enum.h"

#define BW_CONTROLS(X) X(SELECT, 0) X(CANCEL, 1) X(UP, 2) X(DOWN, 3) X(LEFT, 4) X(RIGHT, 5) X(MENU, 6) X(UNDO, 7) \
    X(BLIPS, 8)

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
