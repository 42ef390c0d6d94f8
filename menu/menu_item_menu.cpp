#include "menu/menu_item_menu.h"

#include <utility>

#include "menu/drawing.h"
#include "menu/menu_layout.h"

namespace {

// The arrow stands one icon width left of the row's right edge.
constexpr float kArrowFromRight = 1.0f / 60.0f;

}  // namespace

MenuItemMenu::MenuItemMenu(std::string text, std::unique_ptr<IMenu> subMenu)
    : MenuItemDefault(std::move(text)), subMenu_(std::move(subMenu)) {}

void MenuItemMenu::draw(float top, float left, bool selected) {
    MenuItemBase::draw(top, left, selected);
    setRowTextStyle(selected);
    drawText(left + getWidth() - kArrowFromRight, textTop(top), ">");
    // Every frame, open or not, so an open sub-menu follows its row; parents draw first.
    subMenu_->setPosition(left + getWidth() + menu_layout::kRowGap, top);
}

void MenuItemMenu::enter(MenuStack& menuStack) { pushMenu(menuStack, subMenu_.get()); }
