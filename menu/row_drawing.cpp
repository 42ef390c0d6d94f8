#include "menu/row_drawing.h"

#include <array>

#include "catalogue/info.h"

namespace {

// Text height follows the row's: the game's text scale is about 1/8 of a row.
constexpr float kTextScalePerRowHeight = 8.0f;
// The text's top stands this fraction of a row below the row's top.
constexpr float kTextDropPerRowHeight = 1.0f / 4.5f;
// The arrow stands one icon width left of the row's right edge.
constexpr float kArrowFromRight = 1.0f / 60.0f;

// One icon per ped quality, the best quality rightmost.
struct QualityIcon {
    int quality;
    const char* texture;
    float stepsFromRight;  // centre distance from the row's right edge, in icon widths
    Rgba color;            // while the filter is set
};
constexpr std::array kQualityIcons{
    QualityIcon{2, "blip_animal_quality_03", 2.0f, {255, 245, 145, 255}},
    QualityIcon{1, "blip_animal_quality_02", 3.0f, {80, 165, 215, 255}},
    QualityIcon{0, "blip_animal_quality_01", 4.0f, {230, 230, 230, 255}},
};
constexpr float kIconWidth = 1.0f / 60.0f;
constexpr float kIconHeight = 4.0f / 135.0f;
// An unset filter shows every icon in this colour.
constexpr Rgba kUnsetIconColor{100, 100, 100, 200};

// Scale and colour for a text on `row`, then the text `indent` in from its left edge.
void drawRowText(const RowBox& row, float indent, const std::string& text, const RowColors& colors, bool selected) {
    setTextScale(0.0f, row.height * kTextScalePerRowHeight);
    setTextColor(selected ? colors.selectedText : colors.text);
    drawText({.left = row.at.left + indent, .top = row.at.top + row.height * kTextDropPerRowHeight}, text);
}

}  // namespace

void drawRowBar(const RowBox& row, const std::string& text, float textIndent, const RowColors& colors, bool selected) {
    drawRowText(row, textIndent, text, colors, selected);
    fillRect(row.at, row.width, row.height, selected ? colors.selectedBackground : colors.background);
}

void drawRowArrow(const RowBox& row, const RowColors& colors, bool selected) {
    drawRowText(row, row.width - kArrowFromRight, ">", colors, selected);
}

void drawQualityIcons(const RowBox& row, const IInfo& info) {
    const float right = row.at.left + row.width;
    const float centerY = row.at.top + row.height - kIconHeight;
    const bool set = info.isQualitySet();
    for (const QualityIcon& icon : kQualityIcons) {
        if (set && !info.acceptsQuality(icon.quality)) {
            continue;
        }
        drawBlipSprite(icon.texture, {.left = right - icon.stepsFromRight * kIconWidth, .top = centerY}, kIconWidth,
                       kIconHeight, set ? icon.color : kUnsetIconColor);
    }
}
