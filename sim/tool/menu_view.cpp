/*
 * Rebuilds the menus from draw commands in two passes. First, rectangles tall enough to be rows
 * become rows; then every text and quality sprite whose anchor point lies inside a row is added to
 * it. Rows are then grouped into menus by left edge and sorted top to bottom, and the menus are
 * sorted left to right.
 */
#include "sim/tool/menu_view.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

// Separator strips are 1/180 high; rows are far taller.
constexpr float kMinRowHeight = 0.02f;
// Menus whose left edges differ by less than this are one menu.
constexpr float kSameColumn = 0.001f;

bool inside(const MenuRowView& row, float x, float y) {
    return x >= row.left && x <= row.left + row.width && y >= row.top && y <= row.top + row.height;
}

int iconQuality(const std::string& texture) {
    if (texture == "blip_animal_quality_01") {
        return 0;
    }
    if (texture == "blip_animal_quality_02") {
        return 1;
    }
    return texture == "blip_animal_quality_03" ? 2 : -1;
}

}  // namespace

std::vector<MenuView> readMenus(const std::vector<DrawCommand>& displayList) {
    std::vector<MenuRowView> rows;
    for (const DrawCommand& command : displayList) {
        // Rectangles are given by centre and size, so the top-left corner is the centre minus half
        // the size.
        if (const auto* rect = std::get_if<DrawRect>(&command); rect && rect->height >= kMinRowHeight) {
            MenuRowView row;
            row.left = rect->centerX - rect->width / 2;
            row.top = rect->centerY - rect->height / 2;
            row.width = rect->width;
            row.height = rect->height;
            row.selected = rect->color == kSelectedRowColor;
            row.title = rect->color == kTitleColor;
            rows.push_back(row);
        }
    }
    for (const DrawCommand& command : displayList) {
        for (MenuRowView& row : rows) {
            if (const auto* text = std::get_if<DisplayText>(&command); text && inside(row, text->x, text->y)) {
                // A lone ">" marks a submenu; any other texts inside the row are joined in
                // display-list order.
                if (text->text == ">") {
                    row.opensMenu = true;
                } else {
                    row.text += text->text;
                }
            } else if (const auto* sprite = std::get_if<DrawSprite>(&command);
                       sprite && inside(row, sprite->centerX, sprite->centerY)) {
                if (const int quality = iconQuality(sprite->texture); quality >= 0) {
                    // Only the three quality textures count. An icon drawn in the unset grey is
                    // Unset; any other colour is Set.
                    row.icons[quality] = sprite->color == kUnsetIconColor ? IconShown::Unset : IconShown::Set;
                }
            }
        }
    }
    std::vector<MenuView> menus;
    for (const MenuRowView& row : rows) {
        // Left edges within 0.001 of a menu already found join it, so slight float differences do
        // not split a column.
        auto menu = std::ranges::find_if(menus, [&](const MenuView& m) { return std::abs(m.left - row.left) < kSameColumn; });
        if (menu == menus.end()) {
            menus.push_back({row.left, {}});
            menu = menus.end() - 1;
        }
        menu->rows.push_back(row);
    }
    for (MenuView& menu : menus) {
        std::ranges::sort(menu.rows, {}, &MenuRowView::top);
    }
    std::ranges::sort(menus, {}, &MenuView::left);
    return menus;
}

// Goes menu by menu from left to right, so the root menu's title comes first.
std::vector<std::string> menuPath(const std::vector<MenuView>& menus) {
    std::vector<std::string> path;
    for (const MenuView& menu : menus) {
        for (const MenuRowView& row : menu.rows) {
            if (row.title || row.selected) {
                path.push_back(row.text);
            }
        }
    }
    return path;
}

}  // namespace sim
