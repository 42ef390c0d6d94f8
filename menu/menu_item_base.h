// The common part of every menu row: colours, text indent, the holding menu
// and the drawing of the bar with its text.
//
// Subclasses give the text, the kind and what SELECT and RIGHT do.
#pragma once

#include "menu/imenu.h"
#include "menu/imenu_item.h"

// The colours of a row, unselected and selected.
struct RowColors {
    Rgba background;
    Rgba text;
    Rgba selectedBackground;
    Rgba selectedText;
};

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

protected:
    // `textIndent`: x offset of the text from the row's left edge, screen fraction.
    MenuItemBase(float textIndent, const RowColors& colors);

    // Sets the text scale and colour for a text on this row.
    void setRowTextStyle(bool selected) const;
    // Top of a text on a row whose top is `top`.
    float textTop(float top) const;

private:
    float textIndent_;  // screen fraction from the row's left edge
    Rgba backgroundColor_;
    Rgba textColor_;
    Rgba selectedBackgroundColor_;
    Rgba selectedTextColor_;
    IMenu* menu_ = nullptr;  // not owned; set when the item is placed in a menu
};
