// The common part of every menu row: colours, text indent, the holding menu
// and the bar with its text (drawn as menu/row_drawing.h says a row looks).
//
// Subclasses give the text, the kind and what SELECT and RIGHT do.
#pragma once

#include "menu/imenu.h"
#include "menu/imenu_item.h"
#include "menu/row_drawing.h"

class MenuItemBase : public IMenuItem {
public:
    MenuItemBase(const MenuItemBase&) = delete;
    MenuItemBase& operator=(const MenuItemBase&) = delete;

    // The bar and its text; subclasses draw their extras after it.
    void draw(float top, float left, bool selected) override;
    float getWidth() const override;
    float getHeight() const override;
    const Rgba& getBackgroundColor() const override;
    const Rgba& getTextColor() const override;
    const Rgba& getSelectedBackgroundColor() const override;
    const Rgba& getSelectedTextColor() const override;
    void setMenu(IMenu* menu) override;
    IMenu* getMenu() const override;
    IInfo* getInfo() const override;

protected:
    // `textIndent`: x offset of the text from the row's left edge, screen fraction.
    MenuItemBase(float textIndent, const RowColors& colors);

    // This row's place and size when its top-left corner is at (left, top).
    RowBox boxAt(float top, float left) const;
    const RowColors& colors() const { return colors_; }

private:
    float textIndent_;  // screen fraction from the row's left edge
    RowColors colors_;
    IMenu* menu_ = nullptr;  // not owned; set when the item is placed in a menu
};
