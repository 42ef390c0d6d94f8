#include "menu/menu_item_menu.h"

#include <utility>

#include "menu/menu_layout.h"

MenuItemMenu::MenuItemMenu(std::string text, std::unique_ptr<IMenu> subMenu)
    : MenuItemDefault(std::move(text)), subMenu_(std::move(subMenu)) {}

void MenuItemMenu::draw(float top, float left, bool selected) {
    MenuItemBase::draw(top, left, selected);
    drawRowArrow(boxAt(top, left), colors(), selected);
    // Every frame, open or not, so an open sub-menu follows its row; parents draw first.
    subMenu_->setPosition(left + getWidth() + menu_layout::kRowGap, top);
}

void MenuItemMenu::enter(MenuStack& menuStack) { pushMenu(menuStack, subMenu_.get()); }
