#include "menu/menu_item_base.h"

#include "menu/drawing.h"

MenuItemBase::MenuItemBase(float textIndent, const RowColors& colors)
    : textIndent_(textIndent),
      backgroundColor_(colors.background),
      textColor_(colors.text),
      selectedBackgroundColor_(colors.selectedBackground),
      selectedTextColor_(colors.selectedText) {}

void MenuItemBase::draw(float top, float left, bool selected) {
    setRowTextStyle(selected);
    drawText(left + textIndent_, textTop(top), getText());
    fillRect(left, top, getWidth(), getHeight(), selected ? selectedBackgroundColor_ : backgroundColor_);
}

void MenuItemBase::setRowTextStyle(bool selected) const {
    setTextScale(0.0f, getHeight() * 8.0f);
    setTextColor(selected ? selectedTextColor_ : textColor_);
}

float MenuItemBase::textTop(float top) const { return top + getHeight() / 4.5f; }

float MenuItemBase::getWidth() const { return menu_->getWidth(); }

float MenuItemBase::getHeight() const { return menu_->getRowHeight(); }

const Rgba& MenuItemBase::getBackgroundColor() const { return backgroundColor_; }

const Rgba& MenuItemBase::getTextColor() const { return textColor_; }

const Rgba& MenuItemBase::getSelectedBackgroundColor() const { return selectedBackgroundColor_; }

const Rgba& MenuItemBase::getSelectedTextColor() const { return selectedTextColor_; }

void MenuItemBase::setMenu(IMenu* menu) { menu_ = menu; }

IMenu* MenuItemBase::getMenu() const { return menu_; }
