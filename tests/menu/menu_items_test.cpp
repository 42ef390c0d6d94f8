/*
 * Checks how one menu row, made by an info's createMenuItem and held in a CategoryMenu, draws and
 * reacts to input. Each test builds infos against a RecordingPersister, adds the row, calls
 * beginFrame on the simulated host and then draws or hands in controls. It then reads back what
 * the host recorded: sprites, texts and rectangles from the display list, or the hashes of the
 * calls in order. The draw call takes the row's top first and its left second, so draw(0.4f, 0.2f,
 * ...) puts the row's top-left at x 0.2, y 0.4 and its right edge at 0.2 + 0.3 = 0.5.
 */
#include <gtest/gtest.h>

#include "tests/menu/menu_world.h"

namespace {

using namespace menu_test;

// Hashes the simulated host records for each call a row's draw makes, compared in order in
// RowDrawsStyledTextThenItsBar.
constexpr uint64_t kSetTextScale = 0xa1253a3c870b6843;
constexpr uint64_t kSetTextColor = 0x16fa5ce47f184f1e;
constexpr uint64_t kCreateVarString = 0xfa925ac00eb830b9;
constexpr uint64_t kDisplayText = 0x16794e044c9efb58;
constexpr uint64_t kDrawRectangle = 0x405224591df02025;

// The filter's value picks which quality icons appear, and each icon sits a fixed distance from
// the row's right edge: 03 at 2/60, 02 at 3/60, 01 at 4/60. An unset filter draws all three in
// grey, and a filter of 0 draws none.
TEST(MenuItems, QualityIconsShowWhatTheFilterAccepts) {
    struct Icon {
        const char* texture;
        float fromRight;
        sim::Rgba8 color;
    };
    struct Row {
        const char* name;
        QualityFilter filter;
        std::vector<Icon> icons;
    };
    constexpr sim::Rgba8 grey{100, 100, 100, 200};
    // Traced for the first row: right edge 0.5 gives centres 0.5 - 2/60 ≈ 0.4667 and 0.5 - 3/60 =
    // 0.45, each in its own colour.
    const Row rows[] = {
        {"qualities 1 and 2",
         QualityFilter(6),
         {{"blip_animal_quality_03", 2.0f / 60, {255, 245, 145, 255}},
          {"blip_animal_quality_02", 3.0f / 60, {80, 165, 215, 255}}}},
        {"unset",
         QualityFilter(QualityFilter::kUnset),
         {{"blip_animal_quality_03", 2.0f / 60, grey},
          {"blip_animal_quality_02", 3.0f / 60, grey},
          {"blip_animal_quality_01", 4.0f / 60, grey}}},
        {"nothing accepted", QualityFilter(0), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingPersister persister;
        auto info = animal("Elk", row.filter, persister);
        CategoryMenu menu(nullptr, 0.3f, 0.05f);
        menu.addItem(info->createMenuItem(byteOrder()));
        menu.setPosition(0.2f, 0.4f);
        // Selection must not change the icons, so both states expect the same sprites.
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(selected ? "selected" : "not selected");
            sim::host().beginFrame();
            menu.getItem(0).draw(0.4f, 0.2f, selected);
            const auto sprites = drawn<sim::DrawSprite>();
            // ASSERT stops the test here, so the index loop below never reads past the shorter
            // vector.
            ASSERT_EQ(sprites.size(), row.icons.size());
            for (size_t i = 0; i < sprites.size(); ++i) {
                SCOPED_TRACE(row.icons[i].texture);
                EXPECT_EQ(sprites[i].dictionary, "BLIPS");
                EXPECT_EQ(sprites[i].texture, row.icons[i].texture);
                EXPECT_NEAR(sprites[i].centerX, 0.5f - row.icons[i].fromRight, kTolerance);
                // Row top 0.4 plus row height 0.05 minus one icon height 4/135 gives about 0.4204.
                EXPECT_NEAR(sprites[i].centerY, 0.4f + 0.05f - 4.0f / 135, kTolerance);
                EXPECT_NEAR(sprites[i].width, 1.0f / 60, kTolerance);
                EXPECT_NEAR(sprites[i].height, 4.0f / 135, kTolerance);
                EXPECT_EQ(sprites[i].heading, 0.0f);
                EXPECT_EQ(sprites[i].color, row.icons[i].color);
            }
        }
    }
}

// A row issues exactly five calls: text scale, text colour, string creation, text display, and
// only then its bar. Only the bar's colour depends on selection.
TEST(MenuItems, RowDrawsStyledTextThenItsBar) {
    struct Row {
        bool selected;
        sim::Rgba8 bar;
    };
    // The first entry is the unselected bar colour and the second is the selected one.
    for (const Row& row : {Row{false, {181, 21, 2, 135}}, Row{true, {235, 2, 2, 185}}}) {
        SCOPED_TRACE(row.selected ? "selected" : "not selected");
        RecordingPersister persister;
        auto info = animal("Elk", QualityFilter(0), persister);
        CategoryMenu menu(nullptr, 0.3f, 0.05f);
        menu.addItem(info->createMenuItem(byteOrder()));
        sim::host().beginFrame();
        menu.getItem(0).draw(0.4f, 0.2f, row.selected);

        const auto& calls = sim::host().calls();
        std::vector<uint64_t> order;
        for (size_t i = 0; i < calls.size(); ++i) {
            // hash(i) is the identifier of the i-th recorded call, so order lists the calls in the
            // sequence they were made.
            order.push_back(calls.hash(i));
        }
        EXPECT_EQ(order, (std::vector<uint64_t>{kSetTextScale, kSetTextColor, kCreateVarString, kDisplayText,
                                                kDrawRectangle}));
        // args(2) is the third call, the string creation; its second argument holds a pointer,
        // which is why it is cast back to a C string.
        EXPECT_EQ(calls.args(2)[0], 10u);
        EXPECT_STREQ(reinterpret_cast<const char*>(calls.args(2)[1]), "LITERAL_STRING");

        // at(0) throws if no text was drawn, instead of reading out of range.
        const auto text = drawn<sim::DisplayText>().at(0);
        EXPECT_EQ(text.text, "Elk");
        // Text starts 0.01 right of the row's left edge 0.2, and sits 0.05 / 4.5 ≈ 0.0111 below
        // its top.
        EXPECT_NEAR(text.x, 0.21f, kTolerance);
        EXPECT_NEAR(text.y, 0.4f + 0.05f / 4.5f, kTolerance);
        EXPECT_EQ(text.scaleX, 0.0f);
        EXPECT_NEAR(text.scaleY, 0.4f, kTolerance);
        EXPECT_EQ(text.color, (sim::Rgba8{255, 255, 255, 255}));
        const auto bar = drawn<sim::DrawRect>().at(0);
        EXPECT_EQ(bar.color, row.bar);
        EXPECT_NEAR(leftOf(bar), 0.2f, kTolerance);
        EXPECT_NEAR(topOf(bar), 0.4f, kTolerance);
    }
}

// A category row draws its name and then ">" as a second text, 1/60 in from the right edge (≈
// 0.4833). Its single quality-01 icon has its centre at 0.5 - 4/60 ≈ 0.4333, so the arrow is
// nearer the right edge.
TEST(MenuItems, CategoryRowShowsAnArrowLeftOfItsIcons) {
    RecordingPersister persister;
    auto info = category("CA_DEER", "Deer", {"Elk"}, persister, QualityFilter(1));
    CategoryMenu menu(nullptr, 0.3f, 0.05f);
    menu.addItem(info->createMenuItem(byteOrder()));
    sim::host().beginFrame();
    menu.getItem(0).draw(0.4f, 0.2f, false);
    const auto texts = drawn<sim::DisplayText>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, ">");
    EXPECT_NEAR(texts[1].x, 0.5f - 1.0f / 60, kTolerance);
    EXPECT_NEAR(texts[1].y, 0.4f + 0.05f / 4.5f, kTolerance);
    const auto sprites = drawn<sim::DrawSprite>();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].texture, "blip_animal_quality_01");
    EXPECT_NEAR(sprites[0].centerX, 0.5f - 4.0f / 60, kTolerance);
}

// SELECT rotates the filter on both kinds of row, and each rotation persists exactly once. RIGHT
// opens a category's sub-menu without rotating, but on an animal row it rotates just like SELECT.
TEST(MenuItems, SelectRotatesRightOpensCategoriesAndRotatesAnimals) {
    struct Row {
        const char* name;
        bool onCategory;
        Control control;
        bool rotates;
        bool opens;
    };
    const Row rows[] = {
        {"SELECT on a category", true, Control::SELECT, true, false},
        {"RIGHT on a category", true, Control::RIGHT, false, true},
        {"SELECT on an animal", false, Control::SELECT, true, false},
        {"RIGHT on an animal", false, Control::RIGHT, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingPersister persister;
        std::unique_ptr<IInfo> info;
        if (row.onCategory) {
            info = category("CA_DEER", "Deer", {"Elk"}, persister, QualityFilter(1));
        } else {
            info = animal("Elk", QualityFilter(1), persister);
        }
        CategoryMenu menu(nullptr, 0.3f, 0.05f);
        menu.addItem(info->createMenuItem(byteOrder()));
        // The stack starts with only this menu; opening a sub-menu pushes it, so a stack size of 2
        // means the menu opened.
        MenuStack stack{&menu};
        menu.handleInput(controlsOf({row.control}), stack);

        // A rotation takes filter 1 to 2; without one the filter stays 1.
        EXPECT_EQ(info->getQualityFilter(), QualityFilter(row.rotates ? 2 : 1));
        EXPECT_EQ(persister.calls.size(), row.rotates ? 1u : 0u);
        EXPECT_EQ(stack.size(), row.opens ? 2u : 1u);
        if (row.opens) {
            ASSERT_EQ(stack.back()->getItemCount(), 1u);
            EXPECT_EQ(stack.back()->getItem(0).getText(), "Elk");
        }
    }
}

// Kinds are 0 for a title, 1 for a category and 3 for an animal. Row texts are the info names
// unchanged, non-ASCII letters included; every check builds a fresh item.
TEST(MenuItems, KindsAndTextsComeFromTheInfos) {
    RecordingPersister persister;
    auto deer = category("CA_DEER", "Cerf", {"Wapiti"}, persister);
    auto elk = animal("Élan", QualityFilter(1), persister);
    const MenuItemTitle title("BRUSHWATCH");
    EXPECT_EQ(title.getKind(), 0);
    EXPECT_EQ(deer->createMenuItem(byteOrder())->getKind(), 1);
    EXPECT_EQ(deer->createMenuItem(byteOrder())->getText(), "Cerf");
    EXPECT_EQ(elk->createMenuItem(byteOrder())->getKind(), 3);
    EXPECT_EQ(elk->createMenuItem(byteOrder())->getText(), "Élan");
}

}  // namespace
