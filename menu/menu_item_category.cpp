/*
 * Links a category row to its CategoryInfo: it draws as a sub-menu row and then adds the
 * category's quality icons. SELECT rotates the info's quality, while RIGHT, taken from
 * MenuItemMenu, opens the sub-menu.
 */
#include "menu/menu_item_category.h"

#include <utility>

#include "catalogue/category_info.h"

MenuItemCategory::MenuItemCategory(CategoryInfo* info, std::unique_ptr<IMenu> subMenu)
    : MenuItemMenu(info->getName(), std::move(subMenu)), info_(info) {}

int MenuItemCategory::getKind() const { return menu_item_kind::kCategory; }

void MenuItemCategory::draw(float top, float left, bool selected) {
    MenuItemMenu::draw(top, left, selected);
    // The icons are drawn after the bar and arrow so they appear on top of them.
    drawQualityIcons(boxAt(top, left), *info_);
}

void MenuItemCategory::select() { info_->rotateQuality(); }

IInfo* MenuItemCategory::getInfo() const { return info_; }
