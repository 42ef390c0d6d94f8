// The menu rows of the info tree's nodes: an animal gets its own row, a
// category a row with a sub-menu of its children's rows.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "catalogue/animal_info.h"
#include "catalogue/category_info.h"
#include "menu/byte_order.h"
#include "menu/category_menu.h"
#include "menu/menu_item_animal.h"
#include "menu/menu_item_category.h"
#include "menu/menu_layout.h"
#include "log/log_text.h"

std::unique_ptr<IMenuItem> AnimalInfo::createMenuItem() { return std::make_unique<MenuItemAnimal>(this); }

std::unique_ptr<IMenuItem> CategoryInfo::createMenuItem() {
    spdlog::trace("Creating GUI item for category {}", cutForLog(getName()));
    std::vector<std::unique_ptr<IMenuItem>> items;
    items.reserve(children().size());
    for (const auto& child : children()) {
        items.push_back(child->createMenuItem());
    }
    // Sub-menus are sorted by bytes; only the root menu follows the locale.
    std::ranges::sort(items, [](const auto& a, const auto& b) { return byteLess(a->getText(), b->getText()); });
    auto subMenu = std::make_unique<CategoryMenu>(nullptr, menu_layout::kMenuWidth, menu_layout::kMenuRowHeight);
    for (auto& item : items) {
        subMenu->addItem(std::move(item));
    }
    return std::make_unique<MenuItemCategory>(this, std::move(subMenu));
}
