// A row that opens a sub-menu: an arrow at its right end, and the sub-menu
// placed beside it every time the row is drawn.
#pragma once

#include <memory>
#include <string>

#include "menu/menu_item_default.h"

class MenuItemMenu : public MenuItemDefault {
public:
    void draw(float top, float left, bool selected) override;
    // Opens the sub-menu with the page and selection it had when last closed.
    void enter(MenuStack& menuStack) override;

protected:
    // Takes over `subMenu`.
    MenuItemMenu(std::string text, std::unique_ptr<IMenu> subMenu);

private:
    std::unique_ptr<IMenu> subMenu_;
};
