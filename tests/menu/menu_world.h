// Small hand-made menus and infos for the menu tests, and readers of the
// simulated host's display list.
#pragma once

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "input/control_set.h"
#include "catalogue/animal_info.h"
#include "catalogue/category_info.h"
#include "menu/category_menu.h"
#include "menu/menu_item_animal.h"
#include "menu/menu_item_title.h"
#include "menu/menu_layout.h"
#include "menu/row_order.h"
#include "sim/sim_host.h"
#include "tests/support/recording_persister.h"

namespace menu_test {

inline constexpr float kGap = menu_layout::kRowGap;
inline constexpr float kRow = menu_layout::kMenuRowHeight;
// Screen fractions from different float paths agree this closely.
inline constexpr float kTolerance = 1e-5f;

inline ControlSet controlsOf(std::initializer_list<Control> controls) {
    ControlSet set;
    for (Control control : controls) {
        set.insert(control);
    }
    return set;
}

inline std::unique_ptr<AnimalInfo> animal(std::string name, QualityFilter filter, IInfoPersister& persister,
                                          AnimalType type = AnimalType::AT_BAT) {
    return std::make_unique<AnimalInfo>(type, std::move(name), filter, &persister);
}

// Rows in byte order, as without a collator: for menus whose order a test does not look at.
inline const RowOrder& byteOrder() {
    static const RowOrder order{nullptr};
    return order;
}

// A category with one animal row per name, each with the category's filter.
inline std::unique_ptr<CategoryInfo> category(std::string key, std::string name, const std::vector<std::string>& animals,
                                              IInfoPersister& persister, QualityFilter filter = QualityFilter(7)) {
    auto info = std::make_unique<CategoryInfo>(std::move(key), std::move(name), filter, &persister);
    for (const std::string& animalName : animals) {
        info->addChild(animal(animalName, filter, persister));
    }
    return info;
}

// A menu of `count` animal rows "Item 00", "Item 01", ..., with the title "TITLE" if asked.
class AnimalMenu {
public:
    explicit AnimalMenu(int count, bool titled = false)
        : menu(titled ? std::make_unique<MenuItemTitle>("TITLE") : nullptr, menu_layout::kMenuWidth,
               menu_layout::kMenuRowHeight) {
        for (int i = 0; i < count; ++i) {
            infos.push_back(animal(fmt::format("Item {:02}", i), QualityFilter(7), persister));
            menu.addItem(std::make_unique<MenuItemAnimal>(infos.back().get()));
        }
    }
    // Hands `controls` to the menu, one frame per entry.
    void press(std::initializer_list<Control> controls, int times = 1) {
        for (int i = 0; i < times; ++i) {
            menu.handleInput(controlsOf(controls), stack);
        }
    }

    RecordingPersister persister;
    std::vector<std::unique_ptr<AnimalInfo>> infos;
    CategoryMenu menu;
    MenuStack stack{&menu};
};

template <class T>
std::vector<T> drawn() {
    std::vector<T> found;
    for (const sim::DrawCommand& command : sim::host().displayList()) {
        if (const T* item = std::get_if<T>(&command)) {
            found.push_back(*item);
        }
    }
    return found;
}

inline float topOf(const sim::DrawRect& rect) { return rect.centerY - rect.height * 0.5f; }
inline float leftOf(const sim::DrawRect& rect) { return rect.centerX - rect.width * 0.5f; }

// The rectangles of one height: kRow for row and title bars, kGap for separator strips.
inline std::vector<sim::DrawRect> rectsOfHeight(float height) {
    std::vector<sim::DrawRect> found;
    for (const auto& rect : drawn<sim::DrawRect>()) {
        if (std::abs(rect.height - height) < kTolerance) {
            found.push_back(rect);
        }
    }
    return found;
}
inline std::vector<sim::DrawRect> rowBars() { return rectsOfHeight(kRow); }
inline std::vector<sim::DrawRect> separators() { return rectsOfHeight(kGap); }

// The texts drawn, without the sub-menu arrows.
inline std::vector<std::string> rowTexts() {
    std::vector<std::string> texts;
    for (const auto& text : drawn<sim::DisplayText>()) {
        if (text.text != ">") {
            texts.push_back(text.text);
        }
    }
    return texts;
}

// The texts on the rows drawn as selected, bottom menu first.
inline std::vector<std::string> selectedRowTexts() {
    constexpr sim::Rgba8 kSelectedBar{235, 2, 2, 185};
    std::vector<std::string> found;
    const auto texts = drawn<sim::DisplayText>();
    for (const auto& bar : rowBars()) {
        if (bar.color != kSelectedBar) {
            continue;
        }
        for (const auto& text : texts) {
            if (text.text != ">" && std::abs(text.x - (leftOf(bar) + 0.01f)) < kTolerance &&
                std::abs(text.y - (topOf(bar) + kRow / 4.5f)) < kTolerance) {
                found.push_back(text.text);
            }
        }
    }
    return found;
}

}  // namespace menu_test
