/*
 * Stores a menu's rows in the order they were appended and gives MenuBase the item access it uses
 * for drawing and paging.
 */
#include "menu/category_menu.h"

#include <utility>

CategoryMenu::CategoryMenu(std::unique_ptr<IMenuItem> title, float width, float rowHeight)
    : MenuBase(std::move(title), width, rowHeight) {}

CategoryMenu::~CategoryMenu() = default;

void CategoryMenu::addItem(std::unique_ptr<IMenuItem> item) {
    // Each row takes its width and height from its menu, so it must know the menu before it is
    // drawn.
    item->setMenu(this);
    items_.push_back(std::move(item));
}

// at throws std::out_of_range past the end, as IMenu requires.
IMenuItem& CategoryMenu::getItem(uint64_t index) const { return *items_.at(index); }

uint64_t CategoryMenu::getItemCount() const { return items_.size(); }
