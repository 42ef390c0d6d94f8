// A vertical list menu: the interface the menu stack, the per-frame tick and
// the sub-menu rows use.
//
// MenuBase implements all but the item access; CategoryMenu is the one menu.
#pragma once

#include <cstdint>

#include "input/control_set.h"
#include "menu/menu_stack.h"

class IMenuItem;

class IMenu {
public:
    virtual ~IMenu() = default;
    // The selected item: page × rows per page + row.
    virtual uint64_t getSelectedIndex() const = 0;
    // Width of every row, screen fraction.
    virtual float getWidth() const = 0;
    // Height of every row, title included, screen fraction.
    virtual float getRowHeight() const = 0;
    // Left and top edge of the menu, screen fractions.
    virtual void setPosition(float left, float top) = 0;
    // Draws the title and the shown page; called every frame while open.
    virtual void draw() = 0;
    // Acts on the lowest control of the frame; only the top menu is asked.
    virtual void handleInput(const ControlSet& controls, MenuStack& menuStack) = 0;
    // The item at `index`, not owned; throws std::out_of_range past the end.
    virtual IMenuItem& getItem(uint64_t index) const = 0;
    virtual uint64_t getItemCount() const = 0;
    // Selects the item at `index` (below getItemCount), on its page: how a
    // menu rebuilt for new names stays at the row it was at.
    virtual void setSelectedIndex(uint64_t index) = 0;
};
