/*
 * Holds what every row shares and draws its bar through drawRowBar. Width and height come from the
 * holding menu rather than the row, so all rows of a menu line up.
 */
#include "menu/menu_item_base.h"


MenuItemBase::MenuItemBase(float textIndent, const RowColors& colors) : textIndent_(textIndent), colors_(colors) {}

void MenuItemBase::draw(float top, float left, bool selected) {
    drawRowBar(boxAt(top, left), getText(), textIndent_, colors_, selected);
}

RowBox MenuItemBase::boxAt(float top, float left) const {
    // This is the same place and size as the bar, so the extras that subclasses draw line up with
    // it.
    return {.at = {.left = left, .top = top}, .width = getWidth(), .height = getHeight()};
}

// setMenu must be called first: menu_ starts null and is dereferenced here.
float MenuItemBase::getWidth() const { return menu_->getWidth(); }

float MenuItemBase::getHeight() const { return menu_->getRowHeight(); }

const Rgba& MenuItemBase::getBackgroundColor() const { return colors_.background; }

const Rgba& MenuItemBase::getTextColor() const { return colors_.text; }

const Rgba& MenuItemBase::getSelectedBackgroundColor() const { return colors_.selectedBackground; }

const Rgba& MenuItemBase::getSelectedTextColor() const { return colors_.selectedText; }

void MenuItemBase::setMenu(IMenu* menu) { menu_ = menu; }

IMenu* MenuItemBase::getMenu() const { return menu_; }

// Rows that show an info override this; the title keeps null.
IInfo* MenuItemBase::getInfo() const { return nullptr; }
