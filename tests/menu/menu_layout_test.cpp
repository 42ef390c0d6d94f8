/*
 * Checks where the menus' bars and texts land on screen. It covers the root tree stacked under its
 * title, a titled menu lifted by a full page, a sub-menu pushed up from the bottom edge, and the
 * separator strips between rows. Bars are told apart from strips by height: rowBars keeps the
 * rectangles that are kRow tall, and separators those that are kGap tall. The literal sums in the
 * expectations, such as 0.05f + 1.0f / 180.0f, must equal kRow + kGap for the tests to pass.
 */
#include <gtest/gtest.h>

#include "catalogue/animal_infos_by_type.h"
#include "menu/menu_tick.h"
#include "menu/root_menu.h"
#include "tests/menu/menu_world.h"

namespace {

using namespace menu_test;

// menuTick with no controls only draws. The root's title bar runs from y 0.05 to 0.10 in black.
// Each row after it is one gap lower than the bar above, stepping by kRow + kGap, at left 0 and
// width 0.3.
TEST(MenuLayout, RootMenuStandsBelowItsTitleRowByRow) {
    RecordingPersister persister;
    std::vector<std::unique_ptr<IInfo>> infos;
    for (const char* name : {"Amphibians", "Birds", "Fish", "Mammals", "Reptiles"}) {
        infos.push_back(category(name, name, {"animal"}, persister));
    }
    AnimalInfosByType byType;
    auto root = buildMenuTree(infos, "en", byType);
    MenuStack stack{root.get()};
    sim::host().beginFrame();
    menuTick(stack, {});

    const auto bars = rowBars();
    // Six bars: the title plus one per category.
    ASSERT_EQ(bars.size(), 6u);
    EXPECT_NEAR(topOf(bars[0]), 0.05f, kTolerance) << "title";
    EXPECT_NEAR(topOf(bars[0]) + bars[0].height, 0.10f, kTolerance) << "title";
    EXPECT_EQ(bars[0].color, (sim::Rgba8{0, 0, 0, 255}));
    for (size_t row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const auto& bar = bars[row + 1];
        EXPECT_NEAR(topOf(bar), 0.10f + kGap + static_cast<float>(row) * (kRow + kGap), kTolerance);
        EXPECT_NEAR(leftOf(bar), 0.0f, kTolerance);
        EXPECT_NEAR(bar.width, 0.3f, kTolerance);
    }
    // The fifth row's bottom is 0.10 + 5 × (kRow + kGap) ≈ 0.3778.
    EXPECT_NEAR(topOf(bars[5]) + kRow, 0.05f + 0.05f + 5 * (0.05f + 1.0f / 180.0f), kTolerance);

    const auto title = drawn<sim::DisplayText>().front();
    EXPECT_EQ(title.text, "BRUSHWATCH");
    EXPECT_NEAR(title.x, 0.08f, kTolerance);
    EXPECT_NEAR(title.y, 0.05f + 0.05f / 4.5f, kTolerance);
    EXPECT_EQ(title.color, (sim::Rgba8{100, 0, 0, 255}));
}

// A page holds 11 rows, and the menu's height always counts the title plus all 11, even on a page
// showing fewer. Its height is 0.05 + 11 × (0.05 + 1/180) ≈ 0.6611, so placed at y 1.0 its top
// lands at about 0.3389.
TEST(MenuLayout, TitledMenuCountsAFullPageOfRowsWhateverThePageHolds) {
    struct Row {
        const char* name;
        int items;
        int downs;  // DOWN presses before drawing
        size_t rowsShown;
    };
    const Row rows[] = {
        {"eleven items", 11, 0, 11},
        {"twelve items, first page", 12, 0, 11},
        {"twelve items, second page", 12, 11, 1},
    };
    const float height = 0.05f + 11 * (0.05f + 1.0f / 180.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnimalMenu menu(row.items, true);
        // Eleven DOWNs move the selection to item 11, the first row of the second page.
        menu.press({Control::DOWN}, row.downs);
        // Placed at the bottom edge, the menu moves up by exactly its height.
        menu.menu.setPosition(0.0f, 1.0f);
        sim::host().beginFrame();
        menu.menu.draw();
        const auto bars = rowBars();
        // The +1 is the title bar, which each page draws.
        ASSERT_EQ(bars.size(), row.rowsShown + 1);
        EXPECT_NEAR(topOf(bars.front()), 1.0f - height, kTolerance);
    }
}

// A sub-menu starts level with the row that opened it, unless its bottom would pass y 1.0. Three
// rows opened at 0.9 would end at 0.9 + 0.15 + 2/180 ≈ 1.061, so the sub-menu moves up to 1 -
// 0.1611 ≈ 0.8389. Opened at 0.3, it stays there.
TEST(MenuLayout, SubMenuNearTheBottomEdgeMovesUpUntilItsBottomIsOnScreen) {
    struct Row {
        float rowTop;
        float expectedTop;
    };
    const Row rows[] = {
        {0.9f, 1.0f - (3 * (0.05f + 1.0f / 180.0f) - 1.0f / 180.0f)},
        {0.3f, 0.3f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rowTop);
        RecordingPersister persister;
        auto info = category("CA_DEER", "Deer", {"Elk", "Moose", "Whitetail"}, persister);
        CategoryMenu parent(nullptr, 0.3f, 0.05f);
        parent.addItem(info->createMenuItem(byteOrder()));
        parent.setPosition(0.0f, row.rowTop);
        MenuStack stack{&parent};
        parent.handleInput(controlsOf({Control::RIGHT}), stack);
        ASSERT_EQ(stack.size(), 2u);

        sim::host().beginFrame();
        // The parent is drawn first, so bars[0] is its row and bars[1..3] are the sub-menu's rows.
        parent.draw();
        stack.back()->draw();
        const auto bars = rowBars();
        ASSERT_EQ(bars.size(), 4u);
        EXPECT_NEAR(topOf(bars[0]), row.rowTop, kTolerance) << "the parent's row";
        EXPECT_NEAR(topOf(bars[1]), row.expectedTop, kTolerance) << "the sub-menu's first row";
        // The sub-menu starts one gap right of the parent's right edge at 0.3.
        EXPECT_NEAR(leftOf(bars[1]), 0.3f + 1.0f / 180.0f, kTolerance);
        EXPECT_NEAR(topOf(bars[3]) + kRow, std::min(1.0f, row.rowTop + 3 * kRow + 2 * kGap), kTolerance);
    }
}

// A strip kGap tall lies just above each row, at the menu's left and width, in translucent black.
// An untitled menu has no strip above its first row, so 3 rows give 2 strips; titled, the first
// row gets one under the title, giving 3.
TEST(MenuLayout, SeparatorsStandAboveEveryRowButTheFirstOfAnUntitledMenu) {
    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled ? "titled" : "untitled");
        AnimalMenu menu(3, titled);
        menu.menu.setPosition(0.1f, 0.2f);
        sim::host().beginFrame();
        menu.menu.draw();
        const auto bars = rowBars();
        const auto strips = separators();
        const size_t firstRow = titled ? 1 : 0;
        ASSERT_EQ(bars.size(), 3 + firstRow);
        ASSERT_EQ(strips.size(), 3 - (titled ? 0 : 1));
        for (size_t i = 0; i < strips.size(); ++i) {
            SCOPED_TRACE(i);
            // The strips pair with the last strips.size() bars, which skips the title bar and,
            // when untitled, the first row.
            const auto& rowBelow = bars[bars.size() - strips.size() + i];
            EXPECT_NEAR(topOf(strips[i]), topOf(rowBelow) - kGap, kTolerance);
            EXPECT_NEAR(leftOf(strips[i]), 0.1f, kTolerance);
            EXPECT_NEAR(strips[i].width, 0.3f, kTolerance);
            EXPECT_EQ(strips[i].color, (sim::Rgba8{0, 0, 0, 80}));
        }
    }
}

}  // namespace
