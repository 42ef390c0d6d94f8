// The title bar above the root menu's rows: black with dark red text, never
// selected, doing nothing on SELECT or RIGHT.
#pragma once

#include <string>

#include "menu/menu_item_base.h"

class MenuItemTitle final : public MenuItemBase {
public:
    explicit MenuItemTitle(std::string text);

    int getKind() const override;
    void select() override;
    void enter(MenuStack& menuStack) override;
    const std::string& getText() const override;

private:
    std::string text_;  // UTF-8
};
