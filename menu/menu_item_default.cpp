/*
 * Gives animal rows and sub-menu rows the default indent and colours, plus a text fixed at
 * creation.
 */
#include "menu/menu_item_default.h"

#include <utility>

MenuItemDefault::MenuItemDefault(std::string text)
    : MenuItemBase(kDefaultTextIndent, kDefaultRowColors), text_(std::move(text)) {}

const std::string& MenuItemDefault::getText() const { return text_; }
