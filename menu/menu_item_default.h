// A red row with white text and a text of its own: the base of animal rows and
// of rows that open a sub-menu.
#pragma once

#include <string>

#include "menu/menu_item_base.h"

class MenuItemDefault : public MenuItemBase {
public:
    const std::string& getText() const override;

protected:
    explicit MenuItemDefault(std::string text);

private:
    std::string text_;  // UTF-8, fixed at creation
};
