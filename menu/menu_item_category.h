// The row of a main category or a category: opens its sub-menu on RIGHT,
// shows and rotates the category's filter on SELECT.
#pragma once

#include <memory>

#include "menu/menu_item_menu.h"

class CategoryInfo;

class MenuItemCategory final : public MenuItemMenu {
public:
    // `info` is not owned and outlives the item; its name becomes the text.
    // Takes over `subMenu`.
    MenuItemCategory(CategoryInfo* info, std::unique_ptr<IMenu> subMenu);

    int getKind() const override;
    void draw(float top, float left, bool selected) override;
    void select() override;
    IInfo* getInfo() const override;

private:
    CategoryInfo* info_;  // not owned
};
