// The common part of every menu: position, size, paging, drawing and input.
//
// Subclasses provide the items; CategoryMenu is the one the plug-in builds.
#pragma once

#include <cstdint>
#include <memory>

#include "menu/imenu.h"
#include "menu/imenu_item.h"

class MenuBase : public IMenu {
public:
    // Takes over `title` (may be null: only the root menu has one).
    MenuBase(std::unique_ptr<IMenuItem> title, float width, float rowHeight);
    MenuBase(const MenuBase&) = delete;
    MenuBase& operator=(const MenuBase&) = delete;

    uint64_t getSelectedIndex() const override;
    float getWidth() const override;
    float getRowHeight() const override;
    void setPosition(float left, float top) override;
    void draw() override;
    void handleInput(const ControlSet& controls, MenuStack& menuStack) override;
    void setSelectedIndex(uint64_t index) override;

private:
    void moveUp();
    void moveDown();

    std::unique_ptr<IMenuItem> title_;  // null for a menu without title
    float left_ = 0.0f;                 // left edge, screen fraction
    float top_ = 0.0f;                  // top edge before the bottom clamp, screen fraction
    float width_;                       // row width, screen fraction
    float rowHeight_;                   // row height, screen fraction
    uint64_t row_ = 0;                  // selected row within the shown page, 0 to 10
    uint64_t page_ = 0;                 // shown page; kept while the menu is closed
};
