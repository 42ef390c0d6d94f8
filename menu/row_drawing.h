// How a menu row looks: the bar with its text, the arrow of a row that opens a
// sub-menu and the quality icons, with their colours and sizes. Every drawing
// of a row is here; the row classes only choose which parts they show.
#pragma once

#include <string>

#include "menu/drawing.h"
#include "menu/rgba.h"

class IInfo;

// The colours of a row, unselected and selected.
struct RowColors {
    Rgba background;
    Rgba text;
    Rgba selectedBackground;
    Rgba selectedText;
};

// The title bar: black with dark red text, its text well in from the left.
inline constexpr RowColors kTitleRowColors{
    .background = {0, 0, 0, 255},
    .text = {100, 0, 0, 255},
    .selectedBackground = {100, 0, 0, 255},
    .selectedText = {0, 0, 0, 255},
};
inline constexpr float kTitleTextIndent = 0.08f;  // screen fraction from the row's left edge

// Animal and category rows: red with white text.
inline constexpr RowColors kDefaultRowColors{
    .background = {181, 21, 2, 135},
    .text = {255, 255, 255, 255},
    .selectedBackground = {235, 2, 2, 185},
    .selectedText = {255, 255, 255, 255},
};
inline constexpr float kDefaultTextIndent = 0.01f;  // screen fraction from the row's left edge

// Where a row stands and how large it is, screen fractions.
struct RowBox {
    ScreenPos at;  // top-left corner
    float width;
    float height;
};

// The row's text, indented by `textIndent`, then its background bar.
void drawRowBar(const RowBox& row, const std::string& text, float textIndent, const RowColors& colors, bool selected);
// The ">" at the right end of a row that opens a sub-menu.
void drawRowArrow(const RowBox& row, const RowColors& colors, bool selected);
// The icons of the qualities `info` accepts at the right end of the row, the
// best rightmost; all grey while its filter is unset.
void drawQualityIcons(const RowBox& row, const IInfo& info);
