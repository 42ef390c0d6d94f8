/*
 * Turns the info list into the root CategoryMenu. Each info builds its own row, and any sub-menu,
 * with one shared RowOrder. Its animal infos are indexed by animal-type hash along the way. The
 * root rows are then sorted with that same order and moved into the root under the title row.
 */
#include "menu/root_menu.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "catalogue/animal_info.h"
#include "catalogue/animal_infos_by_type.h"
#include "menu/category_menu.h"
#include "menu/menu_item_title.h"
#include "menu/menu_layout.h"
#include "menu/row_order.h"
#include "log/log_text.h"

std::unique_ptr<CategoryMenu> buildMenuTree(const std::vector<std::unique_ptr<IInfo>>& infos, const char* locale,
                                            AnimalInfosByType& animalInfosByType) {
    // Made before the rows: every sub-menu is sorted with it as it is built.
    const RowOrder order(createCollator(locale));
    // Each info adds exactly one row, so reserving one slot per info means the loop never
    // reallocates.
    std::vector<std::unique_ptr<IMenuItem>> items;
    items.reserve(infos.size());
    for (const auto& info : infos) {
        spdlog::debug("Info entry {} with key {}", cutForLog(info->getName()), info->getKey());
        items.push_back(info->createMenuItem(order));
        spdlog::debug("Menu item created for {}", cutForLog(info->getName()));
        const std::vector<AnimalInfo*> animals = info->getAnimalInfos();
        spdlog::debug("Read {} animal infos for entry {}", animals.size(), cutForLog(info->getName()));
        for (AnimalInfo* animal : animals) {
            animalInfosByType.insert(toValue(animal->getAnimalType()), animal);
        }
    }
    spdlog::debug("Sorting {} menu entries", items.size());
    order.sort(items);
    auto root = std::make_unique<CategoryMenu>(std::make_unique<MenuItemTitle>("BRUSHWATCH"), menu_layout::kMenuWidth,
                                               menu_layout::kMenuRowHeight);
    spdlog::debug("Adding {} items to main menu", items.size());
    // Each item is moved out, leaving an empty pointer behind in items, which is not read again.
    for (auto& item : items) {
        root->addItem(std::move(item));
    }
    return root;
}
