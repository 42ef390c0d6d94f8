// The row of one animal type: its name and quality icons; SELECT and RIGHT
// both rotate its filter.
#pragma once

#include "menu/menu_item_default.h"

class AnimalInfo;

class MenuItemAnimal final : public MenuItemDefault {
public:
    // `info` is not owned and outlives the item; its name becomes the text.
    explicit MenuItemAnimal(AnimalInfo* info);

    int getKind() const override;
    void draw(float top, float left, bool selected) override;
    void select() override;
    void enter(MenuStack& menuStack) override;
    IInfo* getInfo() const override;

private:
    AnimalInfo* info_;  // not owned
};
