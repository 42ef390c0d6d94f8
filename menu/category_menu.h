// The menu the plug-in builds: the root menu and every sub-menu, each owning
// its rows.
//
// The menu tree is built at start-up, and anew when edited names come in;
// rows are only ever appended.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "menu/menu_base.h"

class CategoryMenu final : public MenuBase {
public:
    // Takes over `title` (may be null); `width` and `rowHeight` are screen fractions.
    CategoryMenu(std::unique_ptr<IMenuItem> title, float width, float rowHeight);
    ~CategoryMenu() override;

    // Takes over `item` and appends it as the last row.
    void addItem(std::unique_ptr<IMenuItem> item);

    IMenuItem& getItem(uint64_t index) const override;
    uint64_t getItemCount() const override;

private:
    std::vector<std::unique_ptr<IMenuItem>> items_;
};
