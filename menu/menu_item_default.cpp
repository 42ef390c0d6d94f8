#include "menu/menu_item_default.h"

#include <array>
#include <utility>

#include "catalogue/info.h"
#include "menu/drawing.h"

namespace {

constexpr RowColors kDefaultColors{
    .background = {181, 21, 2, 135},
    .text = {255, 255, 255, 255},
    .selectedBackground = {235, 2, 2, 185},
    .selectedText = {255, 255, 255, 255},
};
constexpr float kTextIndent = 0.01f;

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

}  // namespace

MenuItemDefault::MenuItemDefault(std::string text) : MenuItemBase(kTextIndent, kDefaultColors), text_(std::move(text)) {}

const std::string& MenuItemDefault::getText() const { return text_; }

void MenuItemDefault::drawQualityIcons(const IInfo& info, float top, float left) const {
    const float right = left + getWidth();
    const float centerY = top + getHeight() - kIconHeight;
    const bool set = info.isQualitySet();
    for (const QualityIcon& icon : kQualityIcons) {
        if (set && !info.acceptsQuality(icon.quality)) {
            continue;
        }
        drawBlipSprite(icon.texture, right - icon.stepsFromRight * kIconWidth, centerY, kIconWidth, kIconHeight,
                       set ? icon.color : kUnsetIconColor);
    }
}
