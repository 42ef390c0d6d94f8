// The menu rows of the info tree's nodes: an animal gets its own row, a
// category a row with a sub-menu of its children's rows.
#include <memory>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "catalogue/animal_info.h"
#include "catalogue/category_info.h"
#include "menu/category_menu.h"
#include "menu/menu_item_animal.h"
#include "menu/menu_item_category.h"
#include "menu/menu_layout.h"
#include "menu/row_order.h"
#include "log/log_text.h"

std::unique_ptr<IMenuItem> AnimalInfo::createMenuItem(const RowOrder& /*order*/) {
    return std::make_unique<MenuItemAnimal>(this);
}

std::unique_ptr<IMenuItem> CategoryInfo::createMenuItem(const RowOrder& order) {
    spdlog::trace("Creating GUI item for category {}", cutForLog(getName()));
    std::vector<std::unique_ptr<IMenuItem>> items;
    items.reserve(children().size());
    for (const auto& child : children()) {
        items.push_back(child->createMenuItem(order));
    }
    order.sort(items);
    auto subMenu = std::make_unique<CategoryMenu>(nullptr, menu_layout::kMenuWidth, menu_layout::kMenuRowHeight);
    for (auto& item : items) {
        subMenu->addItem(std::move(item));
    }
    return std::make_unique<MenuItemCategory>(this, std::move(subMenu));
}
