#include "menu/menu_item_title.h"

#include <utility>

namespace {

constexpr RowColors kTitleColors{
    .background = {0, 0, 0, 255},
    .text = {100, 0, 0, 255},
    .selectedBackground = {100, 0, 0, 255},
    .selectedText = {0, 0, 0, 255},
};
constexpr float kTitleTextIndent = 0.08f;

}  // namespace

MenuItemTitle::MenuItemTitle(std::string text) : MenuItemBase(kTitleTextIndent, kTitleColors), text_(std::move(text)) {}

int MenuItemTitle::getKind() const { return menu_item_kind::kTitle; }

void MenuItemTitle::select() {}

void MenuItemTitle::enter(MenuStack&) {}

const std::string& MenuItemTitle::getText() const { return text_; }
