/*
 * Builds the title row with its own indent and colours; it carries no info and ignores both SELECT
 * and RIGHT.
 */
#include "menu/menu_item_title.h"

#include <utility>

MenuItemTitle::MenuItemTitle(std::string text)
    : MenuItemBase(kTitleTextIndent, kTitleRowColors), text_(std::move(text)) {}

int MenuItemTitle::getKind() const { return menu_item_kind::kTitle; }

// Left empty on purpose: MenuBase only acts on its rows, never on the title.
void MenuItemTitle::select() {}

void MenuItemTitle::enter(MenuStack&) {}

const std::string& MenuItemTitle::getText() const { return text_; }
