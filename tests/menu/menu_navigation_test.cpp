/*
 * Checks how controls move through a menu and the stack of open menus. It covers paging 11 rows at
 * a time with wrap-around, taking one control per frame, closing menus, keeping state across a
 * reopen, and drawing the whole stack. Selection is read with getSelectedIndex, and what is shown
 * is read from the display list through rowTexts and selectedRowTexts.
 */
#include <gtest/gtest.h>

#include "menu/menu_tick.h"
#include "tests/menu/menu_world.h"

namespace {

using namespace menu_test;

// Each row traces presses to a selected index and the first item shown. With 12 items, 11 DOWNs
// select index 11, which is alone on page 1. With 23 items, UP wraps to index 22 on page 2. With
// 22 items, page 1 is full, so UP shows Item 11 first.
TEST(MenuNavigation, UpAndDownPageThroughElevenRowsAndWrapAround) {
    struct Row {
        const char* name;
        int items;
        std::vector<Control> presses;
        uint64_t selected;
        const char* firstShown;
    };
    using enum Control;
    const std::vector<Control> elevenDowns(11, DOWN);
    const std::vector<Control> twentyTwoDowns(22, DOWN);
    // Takes its vector by value, so the shared elevenDowns stays unchanged.
    auto then = [](std::vector<Control> presses, Control last) {
        presses.push_back(last);
        return presses;
    };
    const Row rows[] = {
        {"11 items: DOWN on the 11th selects the 1st", 11, elevenDowns, 0, "Item 00"},
        {"11 items: UP on the 1st selects the 11th", 11, {UP}, 10, "Item 00"},
        {"12 items: DOWN from row 10 shows the 12th alone", 12, elevenDowns, 11, "Item 11"},
        {"12 items: DOWN again wraps to the 1st", 12, then(elevenDowns, DOWN), 0, "Item 00"},
        {"12 items: UP on the 1st shows the 12th", 12, {UP}, 11, "Item 11"},
        {"12 items: UP from row 0 of page 1 shows row 10 of page 0", 12, then(elevenDowns, UP), 10, "Item 00"},
        {"22 items: the last page is page 1 with 11 rows", 22, {UP}, 21, "Item 11"},
        {"22 items: DOWN on the last wraps to the 1st", 22, twentyTwoDowns, 0, "Item 00"},
        {"23 items: the last page is page 2 with one row", 23, {UP}, 22, "Item 22"},
        {"23 items: 22 DOWNs reach page 2", 23, twentyTwoDowns, 22, "Item 22"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnimalMenu menu(row.items);
        for (Control control : row.presses) {
            menu.press({control});
        }
        EXPECT_EQ(menu.menu.getSelectedIndex(), row.selected);
        sim::host().beginFrame();
        menu.menu.draw();
        ASSERT_FALSE(rowTexts().empty());
        EXPECT_EQ(rowTexts().front(), row.firstShown);
        // Exactly one row is drawn as selected, and its text is the selected index formatted as
        // "Item NN".
        EXPECT_EQ(selectedRowTexts(), std::vector<std::string>{fmt::format("Item {:02}", row.selected)});
    }
}

// When a frame holds several controls, only one acts. The rows show SELECT winning over DOWN (it
// rotates and the selection stays at 0) and DOWN winning over RIGHT (it moves to 1 and nothing
// rotates or opens).
TEST(MenuNavigation, OnlyTheLowestControlOfAFrameActs) {
    struct Row {
        const char* name;
        ControlSet controls;
        uint64_t selected;
        size_t rotations;
    };
    const Row rows[] = {
        {"SELECT with DOWN rotates and stays", controlsOf({Control::DOWN, Control::SELECT}), 0, 1},
        {"DOWN with RIGHT moves and rotates nothing", controlsOf({Control::RIGHT, Control::DOWN}), 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnimalMenu menu(3);
        menu.menu.handleInput(row.controls, menu.stack);
        EXPECT_EQ(menu.menu.getSelectedIndex(), row.selected);
        EXPECT_EQ(menu.persister.calls.size(), row.rotations);
        EXPECT_EQ(menu.stack.size(), 1u);
    }
}

// MENU, CANCEL and LEFT each pop only the top menu. Used again on the root, they leave the stack
// empty.
TEST(MenuNavigation, ClosingControlsCloseOnlyTheTopMenu) {
    for (const Control control : {Control::MENU, Control::CANCEL, Control::LEFT}) {
        SCOPED_TRACE(nameOf<Control>(toValue(control)));
        RecordingPersister persister;
        auto info = category("CA_DEER", "Deer", {"Elk"}, persister);
        CategoryMenu root(std::make_unique<MenuItemTitle>("BRUSHWATCH"), 0.3f, 0.05f);
        root.addItem(info->createMenuItem(byteOrder()));
        MenuStack stack{&root};
        menuTick(stack, controlsOf({Control::RIGHT}));
        ASSERT_EQ(stack.size(), 2u);

        menuTick(stack, controlsOf({control}));
        EXPECT_EQ(stack, MenuStack{&root}) << "the sub-menu closed, its parent stays";
        menuTick(stack, controlsOf({control}));
        EXPECT_TRUE(stack.empty()) << "from the root menu it closes the menu";
    }
}

// Closing keeps the menu's selection and page. After 12 DOWNs among 14 items it reopens on page 1
// with index 12 selected, and the title still heads that page.
TEST(MenuNavigation, ReopeningShowsThePageAndSelectionLeft) {
    AnimalMenu menu(14, true);
    menu.press({Control::DOWN}, 12);
    menuTick(menu.stack, controlsOf({Control::MENU}));
    ASSERT_TRUE(menu.stack.empty());

    pushMenu(menu.stack, &menu.menu);
    sim::host().beginFrame();
    menuTick(menu.stack, {});
    EXPECT_EQ(menu.menu.getSelectedIndex(), 12u);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"TITLE", "Item 11", "Item 12", "Item 13"}));
    EXPECT_EQ(selectedRowTexts(), std::vector<std::string>{"Item 12"});
}

// menuTick moves the root to left 0, top 0.05 whatever setPosition gave it. It then draws every
// open menu, the root first, and only the top menu takes the DOWN.
TEST(MenuNavigation, TickPutsTheRootAtItsPlaceAndDrawsEveryOpenMenuBottomToTop) {
    RecordingPersister persister;
    auto info = category("CA_DEER", "Deer", {"Elk", "Moose"}, persister);
    CategoryMenu root(std::make_unique<MenuItemTitle>("BRUSHWATCH"), 0.3f, 0.05f);
    root.addItem(info->createMenuItem(byteOrder()));
    root.setPosition(0.5f, 0.5f);
    MenuStack stack{&root};
    menuTick(stack, controlsOf({Control::RIGHT}));
    ASSERT_EQ(stack.size(), 2u);

    sim::host().beginFrame();
    // beginFrame comes after opening the sub-menu, so the display list holds only this tick's
    // draw.
    menuTick(stack, controlsOf({Control::DOWN}));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"BRUSHWATCH", "Deer", "Elk", "Moose"}));
    const auto bars = rowBars();
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_NEAR(leftOf(bars[0]), 0.0f, kTolerance);
    EXPECT_NEAR(topOf(bars[0]), 0.05f, kTolerance);
    // bars[1] is the root's Deer row and bars[2] the sub-menu's first row.
    EXPECT_NEAR(topOf(bars[2]), topOf(bars[1]), kTolerance) << "the sub-menu is level with its row";
    EXPECT_EQ(root.getSelectedIndex(), 0u) << "only the top menu takes input";
    EXPECT_EQ(stack.back()->getSelectedIndex(), 1u);
}

}  // namespace
