// One row of a menu: the interface menus draw and hand SELECT and RIGHT to.
//
// The classes are MenuItemTitle, MenuItemAnimal and MenuItemCategory; the info
// tree creates them while the menu tree is built.
#pragma once

#include <string>

#include "menu/menu_stack.h"
#include "menu/rgba.h"

class IInfo;
class IMenu;

// What getKind answers for each kind of row.
namespace menu_item_kind {
inline constexpr int kTitle = 0;
inline constexpr int kCategory = 1;
inline constexpr int kAnimal = 3;
}  // namespace menu_item_kind

class IMenuItem {
public:
    virtual ~IMenuItem() = default;
    // One of menu_item_kind.
    virtual int getKind() const = 0;
    // Draws the row with its top-left corner at (left, top), screen fractions.
    virtual void draw(float top, float left, bool selected) = 0;
    // The SELECT control on this row.
    virtual void select() = 0;
    // The RIGHT control on this row.
    virtual void enter(MenuStack& menuStack) = 0;
    // UTF-8 text shown on the row, fixed at creation: new names make new rows.
    virtual const std::string& getText() const = 0;
    // The holding menu's row width, screen fraction.
    virtual float getWidth() const = 0;
    // The holding menu's row height, screen fraction.
    virtual float getHeight() const = 0;
    virtual const Rgba& getBackgroundColor() const = 0;
    virtual const Rgba& getTextColor() const = 0;
    virtual const Rgba& getSelectedBackgroundColor() const = 0;
    virtual const Rgba& getSelectedTextColor() const = 0;
    // The menu that holds the item, not owned.
    virtual void setMenu(IMenu* menu) = 0;
    virtual IMenu* getMenu() const = 0;
    // The info the row shows, not owned; null for the title.
    virtual IInfo* getInfo() const = 0;
};
