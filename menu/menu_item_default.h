// A red row with white text and a text of its own: the base of animal rows and
// of rows that open a sub-menu.
//
// It also draws the quality icons that animal and category rows show.
#pragma once

#include <string>

#include "menu/menu_item_base.h"

class IInfo;

class MenuItemDefault : public MenuItemBase {
public:
    const std::string& getText() const override;

    // The icons of the qualities `info` accepts, at the right end of the row at (left, top).
    void drawQualityIcons(const IInfo& info, float top, float left) const;

protected:
    explicit MenuItemDefault(std::string text);

private:
    std::string text_;  // UTF-8, fixed at creation
};
