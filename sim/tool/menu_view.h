// What the menus on screen say, read back from one frame's display list: the
// plug-in draws rows as rectangles with text and quality icons inside, so the
// simulator can tell which menus are open, which row is selected and which
// filters the icons show. Used by the report, the terminal view and tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sim/records.h"

namespace sim {

enum class IconShown { None, Set, Unset };  // a quality's icon: absent, in its colour, or grey

struct MenuRowView {
    std::string text;
    bool title = false;
    bool selected = false;
    bool opensMenu = false;                // shows the ">" arrow
    std::array<IconShown, 3> icons{};      // by ped quality 0, 1, 2
    float left = 0, top = 0, width = 0, height = 0;  // screen fractions
};

struct MenuView {
    float left = 0;  // screen fraction
    std::vector<MenuRowView> rows;  // top to bottom, the title first
};

// The menus drawn in the frame, left to right (root menu first).
std::vector<MenuView> readMenus(const std::vector<DrawCommand>& displayList);

// The open path: the title, then the selected row's text in every menu.
std::vector<std::string> menuPath(const std::vector<MenuView>& menus);

// The selected row's background, the title's, and the grey of an unset filter's icons.
inline constexpr Rgba8 kSelectedRowColor{235, 2, 2, 185};
inline constexpr Rgba8 kTitleColor{0, 0, 0, 255};
inline constexpr Rgba8 kUnsetIconColor{100, 100, 100, 200};

}  // namespace sim
